#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>

#include "platform/sys/folders.h"

namespace {
class FoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/corvan_folders_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    // The three roots are not created here: mapping a path needs no folder on disk, and a test
    // that does need files makes them with Touch.
    Sys_Folders_SetRoots(dir_ + "/docs", dir_ + "/share", dir_ + "/prog");
  }
  void TearDown() override {
    Sys_Folders_SetRoots("", "");
    unsetenv("CORVAN_DOCUMENTS_DIR");
    std::filesystem::remove_all(dir_);
  }
  // Creates the parent folders first, because an ofstream does not make them and would fail
  // without a word.
  void Touch(const std::string& rel) {
    std::filesystem::create_directories(std::filesystem::path(dir_ + "/" + rel).parent_path());
    std::ofstream(dir_ + "/" + rel) << "x";
  }
  std::string dir_;
};
}  // namespace

TEST_F(FoldersTest, WindowsFoldersMapToTheRoots) {
  struct Case { const char* path; std::string native; };
  const Case cases[] = {
      {"c:\\users\\public\\documents\\Corvan_6xx", dir_ + "/docs/Corvan_6xx"},
      {"C:\\Users\\Public\\Documents\\Corvan_6xx\\Vehicles\\ECMs", dir_ + "/docs/Corvan_6xx/Vehicles/ECMs"},
      {"c:/users/public/documents/Corvan_6xx/ScrnSize.txt", dir_ + "/docs/Corvan_6xx/ScrnSize.txt"},
      {"c:\\Documents and Settings\\All Users\\Documents\\Corvan_6xx\\ECM_ReFlash",
       dir_ + "/share/Corvan_6xx/ECM_ReFlash"},
      {"C:\\Program Files\\Corvan_6xx", dir_ + "/prog/Corvan_6xx"},
      {"c:\\users\\public\\documents\\", dir_ + "/docs"},
      {"/tmp//a\\b/", "/tmp/a/b"},
      {"relative\\name.txt", "relative/name.txt"},
  };
  // Besides the roots, the cases fix the tidying of separators: "/tmp//a\\b/" turns its backslash
  // into a slash, joins the doubled slash and loses the trailing one, giving "/tmp/a/b". A
  // relative name stays relative.
  for (const auto& c : cases) EXPECT_EQ(Sys_NativePath(c.path), c.native) << c.path;
  EXPECT_EQ(Sys_DataFolder(), dir_ + "/docs/Corvan_6xx");
  EXPECT_EQ(Sys_DataFolderOld(), dir_ + "/share/Corvan_6xx");
  EXPECT_EQ(Sys_ProgramFolder(), dir_ + "/prog/Corvan_6xx");
}

TEST_F(FoldersTest, EnvironmentOverrideAndDefaults) {
  // Drops the roots set by the fixture, so that the environment variable decides the documents
  // root.
  Sys_Folders_SetRoots("", "");
  setenv("CORVAN_DOCUMENTS_DIR", (dir_ + "/envdocs/").c_str(), 1);
  EXPECT_EQ(Sys_DataFolder(), dir_ + "/envdocs/Corvan_6xx");
  unsetenv("CORVAN_DOCUMENTS_DIR");
  // The real default depends on the machine, so only its form is checked: not empty and absolute.
  EXPECT_FALSE(Sys_DocumentsRoot().empty());
  EXPECT_EQ(Sys_DocumentsRoot()[0], '/');
  EXPECT_NE(Sys_ShareRoot().find("/share/corvan-programmer"), std::string::npos);
}

// The user's data folder: XDG_DATA_HOME when it is an absolute path, else
// ~/.local/share.
TEST_F(FoldersTest, UserDataFolderFollowsXdgDataHome) {
  const char* before = std::getenv("XDG_DATA_HOME");
  // The text is copied before the loop, since setenv and unsetenv may invalidate what getenv
  // returned. Afterwards the old pointer is only compared with null, to tell a variable that was
  // unset from one that was set.
  const std::string kept = before ? before : "";
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "/tmp";
  const struct {
    const char* value;  // nullptr: unset
    std::string folder;
  } cases[] = {{"/data/me/", "/data/me"}, {"relative/path", home + "/.local/share"}, {nullptr, home + "/.local/share"}};
  for (const auto& c : cases) {
    if (c.value) setenv("XDG_DATA_HOME", c.value, 1);
    else unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Sys_UserDataFolder(), c.folder) << (c.value ? c.value : "unset");
  }
  if (before) setenv("XDG_DATA_HOME", kept.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
}

TEST_F(FoldersTest, NamesMatchWithoutRegardToCase) {
  // The file on disk has mixed case while the request below spells its folders in lower case and
  // its name in upper case; the result must carry the spelling found on disk.
  Touch("share/Corvan_6xx/ECM_ReFlash/QuillZone_ECMCode_6xx.txt");
  EXPECT_EQ(Sys_NativePath("c:\\Documents and Settings\\All Users\\Documents\\corvan_6xx\\ecm_reflash\\"
                           "QUILLZONE_ECMCODE_6XX.TXT"),
            dir_ + "/share/Corvan_6xx/ECM_ReFlash/QuillZone_ECMCode_6xx.txt");
  // A missing part keeps its spelling, so new files are created as the system names them.
  EXPECT_EQ(Sys_NativePath(dir_ + "/SHARE/corvan_6xx/New_Folder/File.txt"),
            dir_ + "/share/Corvan_6xx/New_Folder/File.txt");
}

TEST_F(FoldersTest, SearchListTriesEachFolderInTurn) {
  const std::string list = "c:\\users\\public\\documents\\Corvan_6xx;"
                           "c:\\Documents and Settings\\All Users\\Documents\\Corvan_6xx";
  EXPECT_EQ(Sys_SearchPath(list, "ScrnSize.txt"), "");
  Touch("share/Corvan_6xx/ScrnSize.txt");
  EXPECT_EQ(Sys_SearchPath(list, "ScrnSize.txt"), dir_ + "/share/Corvan_6xx/ScrnSize.txt");
  // The documents folder stands first in the list, so its copy now hides the one in the share
  // folder that was found a moment ago.
  Touch("docs/Corvan_6xx/ScrnSize.txt");
  EXPECT_EQ(Sys_SearchPath(list, "ScrnSize.txt"), dir_ + "/docs/Corvan_6xx/ScrnSize.txt");
  EXPECT_EQ(Sys_SearchPath(list, ""), "");
  // Empty entries at the front of the list are passed over, and the name is matched without regard
  // to case here too.
  EXPECT_EQ(Sys_SearchPath(";;" + list, "scrnsize.TXT"), dir_ + "/docs/Corvan_6xx/ScrnSize.txt");
  // A folder inside the list is never a match for a file name.
  std::filesystem::create_directories(dir_ + "/docs/Corvan_6xx/Vehicles");
  EXPECT_EQ(Sys_SearchPath(list, "Vehicles"), "");
}

TEST_F(FoldersTest, MakeFoldersAndCurrentFolder) {
  EXPECT_TRUE(Sys_MakeFolders("c:\\users\\public\\documents\\Corvan_6xx\\Vehicles\\ECMs"));
  EXPECT_TRUE(Sys_FolderExists(dir_ + "/docs/Corvan_6xx/Vehicles/ECMs"));
  EXPECT_TRUE(Sys_MakeFolders(dir_ + "/docs/Corvan_6xx"));  // already there
  // The current folder is shared by the whole process and is put back at the end, before TearDown
  // deletes the folder it was moved to.
  std::string before = Sys_CurrentFolder();
  ASSERT_TRUE(Sys_SetCurrentFolder("c:\\users\\public\\documents\\Corvan_6xx"));
  // Compared with the canonical path, because the system reports the current folder with links
  // resolved and the temporary folder may be reached through one.
  EXPECT_EQ(Sys_CurrentFolder(), std::filesystem::canonical(dir_ + "/docs/Corvan_6xx").string());
  EXPECT_FALSE(Sys_SetCurrentFolder(dir_ + "/nope"));
  ASSERT_TRUE(Sys_SetCurrentFolder(before));
}
