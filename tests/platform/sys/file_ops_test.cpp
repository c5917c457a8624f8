// The file operations of the settings trees: a copy replaces its target
// only when complete, a failure (full disk, injected) leaves the old target
// and no temporary file; listings, removal and path containment; the reads
// that take only regular files of a sane size; writes through links.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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

// Only a regular file is read: a FIFO is refused at once (an open would
// wait for a writer forever), a device and a folder too, and a file above
// the cap; a copy from a FIFO fails without waiting.
TEST_F(FileOps, OnlyRegularFilesOfASaneSizeAreRead) {
  Write("ok.txt", "settings");
  ASSERT_EQ(mkfifo(P("pipe.txt").c_str(), 0600), 0);
  fs::create_directories(P("folder.txt"));
  {
    std::ofstream big(P("big.txt"), std::ios::binary);
  }
  fs::resize_file(P("big.txt"), static_cast<uintmax_t>(kSysReadFileMax) + 1);  // sparse: costs no disk
  struct Case {
    std::string path;
    bool read;
    int err;
  };
  const Case cases[] = {
      {P("ok.txt"), true, 0},     {P("pipe.txt"), false, EINVAL}, {"/dev/zero", false, EINVAL},
      {P("folder.txt"), false, EISDIR}, {P("big.txt"), false, EFBIG}, {P("none.txt"), false, ENOENT},
  };
  for (const Case& c : cases) {
    std::string data = "before";
    int err = 0;
    EXPECT_EQ(Sys_ReadFile(c.path, data, err), c.read) << c.path;
    if (c.read) {
      EXPECT_EQ(data, "settings");
    } else {
      EXPECT_EQ(err, c.err) << c.path;
      EXPECT_TRUE(data.empty()) << c.path;
    }
    // The bytes of a file are refused alike, and a refusal lets go of what
    // was held before.
    SysFileBytes bytes;
    ASSERT_TRUE(bytes.Read(P("ok.txt"), err));
    err = 0;
    EXPECT_EQ(bytes.Read(c.path, err), c.read) << c.path;
    EXPECT_EQ(err, c.err) << c.path;
    EXPECT_EQ(bytes.Bytes(), c.read ? "settings" : "") << c.path;
  }
  EXPECT_NE(Sys_ReadRefusalText(EINVAL), "");
  EXPECT_NE(Sys_ReadRefusalText(EFBIG), "");
  EXPECT_EQ(Sys_ReadRefusalText(ENOENT), "");
  EXPECT_FALSE(Sys_CopyFile(P("pipe.txt"), P("copy.txt")));
  EXPECT_FALSE(fs::exists(P("copy.txt")));
}

// A whole file is read as it is, an empty one too; a read that the disk
// fails on the way fails the whole read and leaves nothing.
TEST_F(FileOps, AWholeFileReadIsTheFileOrAFailure) {
  std::string text;
  for (int i = 0; text.size() < 300'000; ++i) text += std::to_string(i) + "\r\n";
  Write("whole.txt", text);
  std::string data = "before";
  int err = 0;
  EXPECT_TRUE(Sys_ReadFile(P("whole.txt"), data, err));
  EXPECT_EQ(data, text);
  Write("empty.txt", "");
  EXPECT_TRUE(Sys_ReadFile(P("empty.txt"), data, err));
  EXPECT_EQ(data, "");
  for (const long long budget : {0LL, 3LL, 65536LL, 299'999LL}) {
    Sys_Read_TestFailAfter(budget);
    data = "before";
    err = 0;
    EXPECT_FALSE(Sys_ReadFile(P("whole.txt"), data, err)) << budget;
    EXPECT_EQ(err, EIO) << budget;
    EXPECT_TRUE(data.empty()) << budget;
  }
  Sys_Read_TestFailAfter(-1);
  EXPECT_TRUE(Sys_ReadFile(P("whole.txt"), data, err));
  EXPECT_EQ(data, text);
}

// The bytes of a file are the whole file, an empty one too, and stay as
// they were read while they are held; a read that the disk fails on the
// way fails them all.
TEST_F(FileOps, FileBytesAreTheFileOrAFailure) {
  std::string text;
  for (int i = 0; text.size() < 300'000; ++i) text += std::to_string(i) + "\r\n";
  Write("whole.txt", text);
  Write("empty.txt", "");
  int err = 0;
  SysFileBytes whole, empty;
  ASSERT_TRUE(whole.Read(P("whole.txt"), err));
  ASSERT_TRUE(empty.Read(P("empty.txt"), err));
  EXPECT_EQ(whole.Bytes(), text);
  EXPECT_EQ(empty.Bytes(), "");
  Write("whole.txt", "replaced");  // the file written anew
  EXPECT_EQ(whole.Bytes(), text);
  for (const long long budget : {0LL, 7LL}) {
    Sys_Read_TestFailAfter(budget);
    SysFileBytes bytes;
    err = 0;
    EXPECT_FALSE(bytes.Read(P("whole.txt"), err)) << budget;
    EXPECT_EQ(err, EIO) << budget;
    EXPECT_EQ(bytes.Bytes(), "") << budget;
  }
  Sys_Read_TestFailAfter(100);
  SysFileBytes read;
  EXPECT_TRUE(read.Read(P("whole.txt"), err));
  Sys_Read_TestFailAfter(-1);
  EXPECT_EQ(read.Bytes(), "replaced");
}

// A write through a symbolic link replaces the file the link leads to (also
// through a chain of links, and a link whose file does not exist yet) and
// keeps the link.
TEST_F(FileOps, AWriteThroughALinkReplacesTheLinkedFile) {
  Write("real/a.txt", "old");
  fs::create_symlink("real/a.txt", P("link.txt"));
  fs::create_symlink(P("link.txt"), P("chain.txt"));
  fs::create_symlink("real/new.txt", P("dangling.txt"));
  EXPECT_EQ(Sys_WriteTarget(P("link.txt")), P("real/a.txt"));
  EXPECT_EQ(Sys_WriteTarget(P("chain.txt")), P("real/a.txt"));
  EXPECT_EQ(Sys_WriteTarget(P("dangling.txt")), P("real/new.txt"));
  EXPECT_EQ(Sys_WriteTarget(P("real/a.txt")), P("real/a.txt"));
  Write("src.txt", "new");
  ASSERT_TRUE(Sys_CopyFile(P("src.txt"), P("chain.txt")));
  EXPECT_TRUE(fs::is_symlink(P("chain.txt")));
  EXPECT_TRUE(fs::is_symlink(P("link.txt")));
  EXPECT_EQ(Read("real/a.txt"), "new");
}

}  // namespace
