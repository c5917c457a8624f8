/*
 * Checks the user, computer and network address queries, the opening of documents, the running of
 * programs and child processes, and the beep. Handlers installed by a test stand in for the
 * desktop, and they record their calls in globals that SetUp clears. TearDown takes the handlers,
 * the test identity and the roots away again, as they would otherwise carry over into the next
 * test of the process.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/sys/folders.h"
#include "platform/sys/identity.h"
#include "platform/sys/shell.h"

namespace {
// Global because RecordOpen is a plain function and has no fixture to write to.
std::vector<std::string> gOpened;
int RecordOpen(const std::string& path) {
  gOpened.push_back(path);
  return kSysShell_Ok;
}
int gBeeps = 0;
void CountBeep() { ++gBeeps; }

class SysShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/corvan_shell_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    gOpened.clear();
    gBeeps = 0;
    Sys_Folders_SetRoots(dir_ + "/docs", dir_ + "/share");
  }
  void TearDown() override {
    Sys_ShellOpen_SetHandler(nullptr);
    Sys_ShellOpen_SetProgram("");
    Sys_SetBeepHandler(nullptr);
    Sys_Identity_ClearTest();
    Sys_Folders_SetRoots("", "");
    std::filesystem::remove_all(dir_);
  }
  std::string dir_;
};
}  // namespace

TEST_F(SysShellTest, IdentityOfThisPc) {
  EXPECT_FALSE(Sys_UserName().empty());
  EXPECT_FALSE(Sys_ComputerName().empty());
  EXPECT_EQ(Sys_ComputerName().find('.'), std::string::npos);
  SysMacAddress mac;
  // A machine may have no usable address, so both outcomes pass; a failure must leave the address
  // all zero.
  if (!Sys_MacAddress(mac)) {
    EXPECT_EQ(mac, SysMacAddress{});
  }

  Sys_Identity_SetTest("technician", "SHOP-PC", {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E});
  EXPECT_EQ(Sys_UserName(), "technician");
  EXPECT_EQ(Sys_ComputerName(), "SHOP-PC");
  ASSERT_TRUE(Sys_MacAddress(mac));
  EXPECT_EQ(mac, (SysMacAddress{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}));
  // The last argument makes the address query fail although an address is given. Since mac still
  // holds the one read above, the zero check proves that a failure clears it.
  Sys_Identity_SetTest("u", "c", {1, 2, 3, 4, 5, 6}, false);
  EXPECT_FALSE(Sys_MacAddress(mac));
  EXPECT_EQ(mac, SysMacAddress{});
}

TEST_F(SysShellTest, ShellOpenResults) {
  Sys_ShellOpen_SetHandler(RecordOpen);
  std::filesystem::create_directories(dir_ + "/docs/Corvan_6xx/Quick_Start_Guides");
  // The name holds a semicolon and spaces, which a shell would split into commands; the handler
  // must get it as one path.
  std::ofstream(dir_ + "/docs/Corvan_6xx/Quick_Start_Guides/Guide; rm -rf x.pdf") << "%PDF";
  EXPECT_EQ(Sys_ShellOpen("c:\\users\\public\\documents\\Corvan_6xx\\Quick_Start_Guides\\Guide; rm -rf x.pdf"),
            kSysShell_Ok);
  ASSERT_EQ(gOpened.size(), 1u);
  EXPECT_EQ(gOpened[0], dir_ + "/docs/Corvan_6xx/Quick_Start_Guides/Guide; rm -rf x.pdf");
  EXPECT_EQ(Sys_ShellOpen(dir_ + "/missing.pdf"), kSysShell_FileNotFound);
  // Still one call: a missing file is reported without reaching the handler.
  EXPECT_EQ(gOpened.size(), 1u);

  // Without a handler the configured program is used, and one that cannot be found counts as no
  // association, not as a missing file.
  Sys_ShellOpen_SetHandler(nullptr);
  Sys_ShellOpen_SetProgram("no-such-viewer-program");
  EXPECT_EQ(Sys_ShellOpen(dir_ + "/docs/Corvan_6xx/Quick_Start_Guides/Guide; rm -rf x.pdf"),
            kSysShell_NoAssociation);
}

TEST_F(SysShellTest, ArgumentsReachTheProgramUnchanged) {
  // A helper that writes its arguments, one a line, into a file.
  std::string script = dir_ + "/echo-args";
  // The quoted "$@" keeps each argument whole, so "a b" comes out as one line and not two.
  std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$OUT\"\n";
  chmod(script.c_str(), 0755);
  std::string out = dir_ + "/args.txt";
  // The script learns its output file from the environment, which keeps the argument list free for
  // the texts under test.
  setenv("OUT", out.c_str(), 1);
  EXPECT_EQ(Sys_RunAndWait({script, "a b", "$(touch pwned)", "x;y", "'q'"}), 0);
  unsetenv("OUT");
  std::ifstream in(out);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_EQ(ss.str(), "a b\n$(touch pwned)\nx;y\n'q'\n");
  // Had a shell expanded the second argument, touch would have left this file in the current
  // folder.
  EXPECT_FALSE(std::filesystem::exists("pwned"));
  EXPECT_EQ(Sys_RunAndWait({"no-such-program-here"}), -1);
  EXPECT_FALSE(Sys_RunDetached({"no-such-program-here"}));
  EXPECT_TRUE(Sys_ProgramExists("sh"));
  EXPECT_TRUE(Sys_RunDetached({"true"}));
}

// Work in a child process: its result comes back as the exit code, and
// nothing it changes in memory reaches this process.
static int gTouchedByChild = 0;
TEST_F(SysShellTest, WorkInAChildKeepsItsMemoryToItself) {
  gTouchedByChild = 1;
  // The child computes 2 * 20 + 1 = 41 from its own changed copy, while the value here must stay
  // 1.
  EXPECT_EQ(Sys_RunInChild([]() -> int {
              gTouchedByChild = 2;
              return gTouchedByChild * 20 + 1;
            }),
            41);
  EXPECT_EQ(gTouchedByChild, 1);
  EXPECT_EQ(Sys_RunInChild([]() -> int { return 0; }), 0);
  EXPECT_EQ(Sys_RunInChild(nullptr), -1);
}

TEST_F(SysShellTest, BeepGoesToTheInstalledHandler) {
  Sys_SetBeepHandler(CountBeep);
  Sys_Beep();
  Sys_Beep();
  EXPECT_EQ(gBeeps, 2);
  Sys_SetBeepHandler(nullptr);
  Sys_Beep();  // the fallback rings the terminal bell or does nothing
  EXPECT_EQ(gBeeps, 2);
}
