/*
 * Checks the installation settings, a text file of Key=Value lines read through typed getters that
 * take a default. A getter that misses its key writes the default into the file, and
 * Sys_Install_Set changes or appends one line. The fixture points the settings at a file in a
 * temporary folder; a test that writes this file itself calls Sys_Install_Reload before reading
 * values.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/sys/install_settings.h"

namespace {
class InstallSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/corvan_install_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    // Neither the file nor its folders exist yet, so the first test also proves that they are
    // created.
    path_ = dir_ + "/config/corvan-programmer/installation.conf";
    Sys_Install_SetPath(path_);
  }
  void TearDown() override {
    Sys_Install_SetPath("");
    std::filesystem::remove_all(dir_);
  }
  std::string Contents() const {
    std::ifstream in(path_);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  unsigned Mode(const std::string& p) const {
    struct stat st;
    // EXPECT and not ASSERT, since ASSERT returns without a value and cannot be used in a function
    // that returns one.
    EXPECT_EQ(stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 0777;
  }
  std::string dir_, path_;
};
}  // namespace

TEST_F(InstallSettingsTest, MissingKeysAreAddedWithTheirDefaultsOwnerOnly) {
  EXPECT_EQ(Sys_Install_GetText("IntegrityKey", "00112233"), "00112233");
  // Integers are stored in decimal: 0x1234 is written as 4660.
  EXPECT_EQ(Sys_Install_GetInt("G3IdentityValue", 0x1234), 0x1234);
  EXPECT_EQ(Contents(), "IntegrityKey=00112233\nG3IdentityValue=4660\n");
  EXPECT_EQ(Mode(path_), 0600u);
  EXPECT_EQ(Mode(dir_ + "/config/corvan-programmer"), 0700u);
  // No temporary file stays behind.
  int count = 0;
  for (auto& e : std::filesystem::directory_iterator(dir_ + "/config/corvan-programmer")) (void)e, ++count;
  EXPECT_EQ(count, 1);
}

TEST_F(InstallSettingsTest, ValuesFromTheFileAndTypedGetters) {
  std::filesystem::create_directories(dir_ + "/config/corvan-programmer");
  std::ofstream(path_) << "# installation\n"
                          "  DbPassword =  s3cret=x \n"
                          "Count=0x20\n"
                          "Bad=12abc\n"
                          "SealKey=0a 0B ff\n"
                          "BadHex=0g\n";
  // Sets the mode outright, so that the umask does not decide whether others can read the file.
  chmod(path_.c_str(), 0644);
  Sys_Install_Reload();
  // Only the first equals sign divides key from value, and blanks around both are dropped.
  EXPECT_EQ(Sys_Install_GetText("DbPassword", "x"), "s3cret=x");
  EXPECT_EQ(Sys_Install_GetInt("Count", 1), 32);
  // Digits followed by other text are not read in part: the getter gives the default 7, not 12.
  EXPECT_EQ(Sys_Install_GetInt("Bad", 7), 7);
  EXPECT_EQ(Sys_Install_GetHex("SealKey", "00"), (std::vector<uint8_t>{0x0A, 0x0B, 0xFF}));
  // One bad digit rejects the whole value, and the default is decoded in its place.
  EXPECT_EQ(Sys_Install_GetHex("BadHex", "0102"), (std::vector<uint8_t>{0x01, 0x02}));
  EXPECT_EQ(Mode(path_), 0600u);  // a file readable by others is made owner-only
  // Values that were present (even unreadable ones) are not rewritten.
  EXPECT_NE(Contents().find("Bad=12abc\n"), std::string::npos);
}

TEST_F(InstallSettingsTest, SetReplacesKeepsCommentsAndRefusesLineBreaks) {
  std::filesystem::create_directories(dir_ + "/config/corvan-programmer");
  std::ofstream(path_) << "# keep me\nA=1\nB=2\n";
  Sys_Install_Reload();
  EXPECT_TRUE(Sys_Install_Set("A", "10"));
  EXPECT_TRUE(Sys_Install_Set("C", "3"));
  // A line break in a value would begin a new line of the file, and an equals sign in a key would
  // move the point where the line is split; both are refused and leave the file unchanged.
  EXPECT_FALSE(Sys_Install_Set("D", "line\nbreak"));
  EXPECT_FALSE(Sys_Install_Set("E=F", "1"));
  EXPECT_EQ(Contents(), "# keep me\nA=10\nB=2\nC=3\n");
  // Reads the file again, so that the 10 comes from disk.
  Sys_Install_Reload();
  EXPECT_EQ(Sys_Install_GetInt("A", 0), 10);
}

TEST_F(InstallSettingsTest, DefaultPathIsInTheUsersConfigFolder) {
  Sys_Install_SetPath("");
  std::string p = Sys_Install_Path();
  EXPECT_NE(p.find("installation.conf"), std::string::npos);
}
