// The file operations of the settings trees: a copy replaces its target
// only when complete, a failure (full disk, injected) leaves the old target
// and no temporary file; listings, removal and path containment.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/sys/file_ops.h"
#include "platform/sys/folders.h"

namespace {

namespace fs = std::filesystem;

class FileOps : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/corvan_fileops_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    Sys_CopyFile_TestFailAfter(-1);
    Sys_WriteAll_TestFailAfter(-1);
    fs::remove_all(dir_);
  }
  void Write(const std::string& rel, const std::string& text) {
    fs::create_directories(fs::path(dir_ + "/" + rel).parent_path());
    std::ofstream(dir_ + "/" + rel, std::ios::binary) << text;
  }
  std::string Read(const std::string& rel) {
    std::ifstream in(dir_ + "/" + rel, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  size_t Entries() const {
    size_t n = 0;
    for (auto it = fs::recursive_directory_iterator(dir_); it != fs::recursive_directory_iterator(); ++it) ++n;
    return n;
  }
  std::string P(const std::string& rel) const { return dir_ + "/" + rel; }
  std::string dir_;
};

TEST_F(FileOps, ACopyReplacesItsTargetOnlyWhenComplete) {
  Write("a.txt", std::string(100000, 'a'));
  Write("b.txt", "old");
  ASSERT_TRUE(Sys_CopyFile(P("a.txt"), P("b.txt")));
  EXPECT_EQ(Read("b.txt"), std::string(100000, 'a'));
  Write("b.txt", "old");
  const size_t before = Entries();
  struct Case {
    const char* what;
    long long copies, bytes;
  };
  const Case cases[] = {{"an injected failure", 0, -1}, {"a full disk half-way", -1, 50000}};
  for (const Case& c : cases) {
    Sys_CopyFile_TestFailAfter(c.copies);
    Sys_WriteAll_TestFailAfter(c.bytes);
    EXPECT_FALSE(Sys_CopyFile(P("a.txt"), P("b.txt"))) << c.what;
    Sys_CopyFile_TestFailAfter(-1);
    Sys_WriteAll_TestFailAfter(-1);
    EXPECT_EQ(Read("b.txt"), "old") << c.what;
    EXPECT_EQ(Entries(), before) << c.what << ": no temporary file left";
  }
  // The budget counts successful copies.
  Sys_CopyFile_TestFailAfter(1);
  EXPECT_TRUE(Sys_CopyFile(P("a.txt"), P("c.txt")));
  EXPECT_FALSE(Sys_CopyFile(P("a.txt"), P("d.txt")));
  Sys_CopyFile_TestFailAfter(-1);
  EXPECT_FALSE(Sys_CopyFile(P("missing.txt"), P("e.txt")));
  EXPECT_FALSE(fs::exists(P("e.txt")));
  EXPECT_TRUE(Sys_CopyFile(P("a.txt"), P("a.txt"))) << "onto itself: left alone";
  EXPECT_EQ(Read("a.txt"), std::string(100000, 'a'));
}

TEST_F(FileOps, ListingsRemovalAndContainment) {
  Write("t/b.txt", "b");
  Write("t/.hidden", "h");
  Write("t/a/x.txt", "x");
  std::vector<SysFolderEntry> e;
  ASSERT_TRUE(Sys_ListFolder(P("t"), e));
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[0].name, ".hidden");
  EXPECT_TRUE(e[0].hidden);
  EXPECT_EQ(e[1].name, "a");
  EXPECT_TRUE(e[1].folder);
  EXPECT_EQ(e[2].name, "b.txt");
  EXPECT_FALSE(Sys_ListFolder(P("none"), e));
  EXPECT_FALSE(Sys_RemoveFolder(P("t/a"))) << "not empty";
  EXPECT_TRUE(Sys_PathWithin(P("t/a"), P("t")));
  EXPECT_TRUE(Sys_PathWithin(P("t"), P("t")));
  EXPECT_FALSE(Sys_PathWithin(P("t"), P("t/a")));
  Write("tt/y", "y");
  EXPECT_FALSE(Sys_PathWithin(P("tt"), P("t"))) << "a name that only begins with the other";
  EXPECT_TRUE(Sys_Rename(P("tt"), P("t/moved")));
  EXPECT_EQ(Read("t/moved/y"), "y");
  EXPECT_TRUE(Sys_RemoveTree(P("t")));
  EXPECT_FALSE(fs::exists(P("t")));
}

}  // namespace
