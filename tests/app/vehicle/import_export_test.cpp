// The "Import/Export Settings" screen over a fleet tree: Export All and
// Import All round trips leave the trees byte-equal; Import All never
// writes its source, refuses a source inside the data folder's tree or
// holding it, and a copy that fails half-way leaves the tree as it was;
// Import File and Copy Files with their refusals.
#include "fleet_fixture.h"

#include "app/vehicle/import_export.h"
#include "app/vehicle/settings_tree.h"
#include "app/vehicle/vehicle_screens.h"

namespace {

using fleet::Tree;

class ImpExp : public FleetTest {
 protected:
  void SetUp() override {
    FleetTest::SetUp();
    LoadLists();
    SetngsFiles_BuildNames(gGroupCount, gEcmsFolder);
    SetngsVersion_BuildLabels();
  }
  // Runs the screen with the steps; Exit closes it.
  void OnScreen(std::vector<std::function<void()>> steps) {
    for (auto& s : steps) UiTest_Then(s);
    UiTest_Then([] { UiTest_Click(IDC_IMPEXP_Exit); });
    EXPECT_EQ(ImpExp_Screen(0), 0);
    EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
  }
  void ImportAllFrom(const std::string& S) {
    OnScreen({[S] {
      UiTest_QueueFile(S);
      UiTest_Click(IDC_IMPEXP_ImportAll);
    }});
  }
  // The boxes shown but the Import All confirmation (answered Yes).
  static std::vector<MsgBoxRecord> Told() {
    std::vector<MsgBoxRecord> told;
    for (const auto& r : Msg_Recorded())
      if (r.title != "Import All Files Warning") told.push_back(r);
    return told;
  }
  static std::string ToldTexts() {
    std::string all;
    for (const auto& r : Told()) all += "[" + r.text + "] ";
    return all;
  }
  std::string Backups() const { return Docs() + "/Corvan_Vehicles_Backup"; }
  std::string Exported() const { return dir_ + "/export/Vehicles"; }
  void Export() {
    fleet::fs::create_directories(dir_ + "/export");  // the browser's "make a new folder"
    OnScreen({[this] {
      UiTest_QueueFile(dir_ + "/export");
      UiTest_Click(IDC_IMPEXP_ExportAll);
    }});
  }
  // The leftovers an interrupted Import All could leave beside the tree.
  bool NoLeftovers() const {
    return !fleet::fs::exists(ImportAll_StagingFolder()) && !fleet::fs::exists(ImportAll_ReplacedFolder());
  }
};

// Export All copies the whole tree; Import All of that copy into a changed
// tree gives the exported tree back, keeps what the clear keeps (files
// that are not settings files), reloads the lists from the data folder's
// tree, and writes nothing into its source, not even "Vers.txt" at exit.
TEST_F(ImpExp, ExportAndImportAllRoundTripsLeaveTheTreesEqual) {
  const auto original = Tree(Vehicles());
  Export();
  EXPECT_EQ(Tree(Exported()), original);
  EXPECT_EQ(AllTexts(), "");

  // The data tree changes after the export.
  fleet::fs::remove(Family("QuillZone_Setngs_Files") + "/QuillZone_Setngs.txt");
  fleet::Write(Vehicles() + "/notes.txt", "a note");
  fleet::Write(Family("Ardo1_Setngs_Files") + "/photo.bin", "kept");
  fleet::Write(Vehicles() + "/Vehicle_List.txt", fleet::Headings("Other") + "9\tX\tY\t1\tZ\r\n");
  LoadLists();
  ASSERT_EQ(gVehicleCount, 1);
  const auto changed = Tree(Vehicles());
  const auto source = Tree(Exported());

  ImportAllFrom(Exported());
  EXPECT_EQ(ToldTexts(), "[Import All Settings Files Complete] ");
  auto expected = original;
  expected["ECMs/ECMs_1_2_0_5/Ardo1_Setngs_Files/photo.bin"] = "kept";
  EXPECT_EQ(Tree(Vehicles()), expected);
  EXPECT_EQ(Tree(Exported()), source) << "the source is read, never written";
  EXPECT_TRUE(NoLeftovers());
  EXPECT_EQ(gVehicleCount, 2) << "the lists reloaded";
  EXPECT_EQ(gCompany, "Acme Fleet");
  EXPECT_EQ(gSetngsVersion, fleet::kVersion);
  EXPECT_EQ(gVehListsReloaded, 1);
  EXPECT_EQ(gSetngsOk_QuillZone, 1);
  EXPECT_EQ(Sys_RealPath(gVersFilePath), Sys_RealPath(Ecms() + "/Vers.txt")) << "Vers.txt of the data tree";
  gSetngsVersionDate = "12-31-2030";
  VersFile_Write();
  EXPECT_EQ(Tree(Exported()), source) << "Vers.txt is written in the data tree, not in the source";
  EXPECT_EQ(fleet::Read(Ecms() + "/Vers.txt"), " 16908293\r\n12-31-2030\r\n 16908292\r\n");

  // The backup holds the tree as it was before the import (its settings
  // files: the photo stays behind, as the copies take only those).
  const std::string backup = Backups() + "/Back_Up_01-01-2024_12.00.00/Vehicles";
  auto backedUp = changed;
  backedUp.erase("ECMs/ECMs_1_2_0_5/Ardo1_Setngs_Files/photo.bin");
  EXPECT_EQ(Tree(backup), backedUp);
}

// Sources that would lose the tree or write into it are refused before
// anything is copied or deleted: the data folder's own "Vehicles", a
// "Vehicles" folder inside it and one that holds it; a folder of another
// name is refused as before, one in capitals is taken.
TEST_F(ImpExp, ImportAllRefusesASourceInsideOrAroundTheTree) {
  const std::string inside = VersionFolder() + "/Vehicles";
  fleet::Write(inside + "/Vehicle_List.txt", fleet::Headings() + "1\tA\tB\t1\tC\r\n");
  const std::string other = dir_ + "/elsewhere/Vehicles_old";
  fleet::fs::create_directories(other);
  const auto before = Tree(Vehicles());
  struct Case {
    std::string source;
    const char* text;
  };
  const Case cases[] = {
      {Vehicles(), "must not be the program's own 'Vehicles' folder"},
      {inside, "must not be the program's own 'Vehicles' folder"},
      {other, "Please Select the 'Vehicles' Folder of Files to Import"},
  };
  for (const Case& c : cases) {
    Msg_ResetRecorder();
    ImportAllFrom(c.source);
    ASSERT_EQ(Told().size(), 1u) << c.source;
    EXPECT_NE(Told()[0].text.find(c.text), std::string::npos) << Told()[0].text;
    EXPECT_EQ(Told()[0].title, "Import All Error");
    EXPECT_EQ(Tree(Vehicles()), before) << c.source;
    EXPECT_FALSE(fleet::fs::exists(Backups())) << c.source << ": refused before the backup";
  }
  // A "Vehicles" folder that holds the data folder's tree.
  fleet::fs::rename(dir_ + "/docs", dir_ + "/Vehicles");
  Sys_Folders_SetRoots(dir_ + "/Vehicles", dir_ + "/share");
  Msg_ResetRecorder();
  ImportAllFrom(dir_ + "/Vehicles");
  ASSERT_FALSE(Msg_Recorded().empty());
  EXPECT_NE(Msg_Recorded().back().text.find("hold it"), std::string::npos);
  EXPECT_EQ(Tree(dir_ + "/Vehicles/Corvan_6xx/Vehicles"), before);

  // Capitals are the same name.
  fleet::fs::rename(dir_ + "/Vehicles", dir_ + "/docs");
  Sys_Folders_SetRoots(dir_ + "/docs", dir_ + "/share");
  Export();
  fleet::fs::rename(Exported(), dir_ + "/export/VEHICLES");
  Msg_ResetRecorder();
  ImportAllFrom(dir_ + "/export/VEHICLES");
  EXPECT_EQ(ToldTexts(), "[Import All Settings Files Complete] ");
}

// A copy that fails anywhere in Import All (in the backup, while the old
// tree is staged, while the source is copied) stops it with a message that
// names the file; the tree is exactly as before, nothing is left beside it
// and the lists are not reloaded. A run cut off inside the swap is undone
// at the next start-up.
TEST_F(ImpExp, ACopyThatFailsHalfWayLeavesTheTreeWhole) {
  Export();
  const auto source = Tree(Exported());
  const auto before = Tree(Vehicles());
  const long long files = static_cast<long long>(before.size());
  const long long failAfter[] = {0, files / 2, files + 1, 2 * files + 3};
  for (long long n : failAfter) {
    fleet::fs::remove_all(Backups());
    Msg_ResetRecorder();
    gVehListsReloaded = 0;
    Sys_CopyFile_TestFailAfter(n);
    ImportAllFrom(Exported());
    Sys_CopyFile_TestFailAfter(-1);
    ASSERT_EQ(Told().size(), 1u) << n << ": " << AllTexts();
    EXPECT_NE(Told()[0].text.find("could not be copied to"), std::string::npos) << Told()[0].text;
    EXPECT_NE(Told()[0].text.find("as they were"), std::string::npos) << Told()[0].text;
    EXPECT_EQ(Told()[0].title, "Import All Error");
    EXPECT_EQ(Tree(Vehicles()), before) << "failure after " << n << " copies";
    EXPECT_EQ(Tree(Exported()), source);
    EXPECT_TRUE(NoLeftovers()) << n;
    EXPECT_EQ(gVehListsReloaded, 0) << n;
  }
  // A run that ended between the two renames of the swap: the old tree under
  // the replaced name, the staged one complete. The next start-up puts the
  // old tree back before it reads the lists.
  fleet::fs::rename(Vehicles(), ImportAll_ReplacedFolder());
  fleet::fs::create_directories(ImportAll_StagingFolder());
  fleet::Write(ImportAll_StagingFolder() + "/Vehicle_List.txt", "staged\r\n");
  VehLists_Reset();
  LoadLists();
  EXPECT_EQ(Tree(Vehicles()), before);
  EXPECT_FALSE(fleet::fs::exists(ImportAll_ReplacedFolder()));
  EXPECT_EQ(gVehicleCount, 2);
  EXPECT_EQ(gSetngsVersion, fleet::kVersion);
  // And an Import All then runs as on a whole tree.
  Msg_ResetRecorder();
  ImportAllFrom(Exported());
  EXPECT_EQ(ToldTexts(), "[Import All Settings Files Complete] ");
  EXPECT_TRUE(NoLeftovers());
}

// A folder that exists and cannot be listed stops Import All, its backup
// and Export All before anything is replaced, with a message naming the
// folder: read as empty it would drop the files it holds.
TEST_F(ImpExp, AnUnreadableFolderStopsTheOperationAndNamesIt) {
  Export();
  const auto source = Tree(Exported());
  const auto before = Tree(Vehicles());
  struct Case {
    const char* what;
    std::string folder;  // the folder whose listing fails
    bool import;         // Import All, else Export All
    const char* title;
  };
  const std::string family = "/ECMs/ECMs_1_2_0_5/BigQuill_Setngs_Files";
  const Case cases[] = {
      {"a family folder of the source", Exported() + family, true, "Import All Error"},
      {"the source's ECMs folder", Exported() + "/ECMs", true, "Import All Error"},
      {"a family folder of the data tree (the backup)", Vehicles() + family, true, "Import All Error"},
      {"a family folder of the data tree (Export All)", Vehicles() + family, false, "Export All Error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fleet::fs::remove_all(Backups());
    fleet::fs::remove_all(dir_ + "/export2");
    fleet::fs::create_directories(dir_ + "/export2");
    Msg_ResetRecorder();
    gVehListsReloaded = 0;
    Sys_ListFolder_TestFail(c.folder);
    if (c.import) {
      ImportAllFrom(Exported());
    } else {
      OnScreen({[this] {
        UiTest_QueueFile(dir_ + "/export2");
        UiTest_Click(IDC_IMPEXP_ExportAll);
      }});
    }
    Sys_ListFolder_TestFail("");
    ASSERT_EQ(Told().size(), 1u) << ToldTexts();
    EXPECT_NE(Told()[0].text.find("The folder " + c.folder + " could not be read"), std::string::npos)
        << Told()[0].text;
    EXPECT_EQ(Told()[0].title, c.title);
    EXPECT_EQ(Tree(Vehicles()), before);
    EXPECT_EQ(Tree(Exported()), source);
    EXPECT_TRUE(NoLeftovers());
    EXPECT_EQ(gVehListsReloaded, 0);
  }
}

// Export All that fails half-way says so; into the data tree it is refused.
TEST_F(ImpExp, ExportAllReportsAFailedCopyAndRefusesTheTreeItself) {
  Sys_CopyFile_TestFailAfter(3);
  Export();
  Sys_CopyFile_TestFailAfter(-1);
  ASSERT_EQ(Msg_Recorded().size(), 1u) << AllTexts();
  EXPECT_EQ(Msg_Recorded()[0].title, "Export All Error");
  EXPECT_NE(Msg_Recorded()[0].text.find("could not be copied"), std::string::npos);
  Msg_ResetRecorder();
  const auto before = Tree(Vehicles());
  OnScreen({[this] {
    UiTest_QueueFile(Ecms());
    UiTest_Click(IDC_IMPEXP_ExportAll);
  }});
  ASSERT_EQ(Msg_Recorded().size(), 1u) << AllTexts();
  EXPECT_EQ(Msg_Recorded()[0].title, "Export All Error");
  EXPECT_EQ(Tree(Vehicles()), before);
}

// Import File: the destination by kind (a group's file by the selected
// row), the "txt" test in any case, the refusals; the status follows.
TEST_F(ImpExp, ImportFileCopiesOntoTheChosenDestination) {
  const std::string src = dir_ + "/in/settings.TXT";
  fleet::Write(src, "CHECKLIST MAIN LIST\r\nnew\r\n");
  fleet::Write(dir_ + "/in/settings.csv", "x");
  struct Case {
    const char* what;
    int kind;
    int row;  // -1: none clicked
    std::string file;  // queued; "" none
    std::string dest;  // relative to the version folder; "" nothing copied
    const char* text;  // message, "" none
  };
  const Case cases[] = {
      {"checklist of the second group", 1, 1, src, "BigQuill_Setngs_Files/BigQuill_ChkLst_Grp_7.txt", ""},
      {"Ardo1 of the first group", 2, 0, src, "Ardo1_Setngs_Files/Ardo1_Setngs_Grp_3.txt", ""},
      {"QuillMini", 6, -1, src, "QuillMini_Setngs_Files/QuillMini_Setngs.txt", ""},
      {"no kind", 0, -1, "", "", "Please select a destination file"},
      {"checklist without row", 1, -1, "", "", "Please select a destination file"},
      {"not txt", 6, -1, dir_ + "/in/settings.csv", "", "Selected File MUST have .txt extension - "},
  };
  for (const Case& c : cases) {
    BuildFleet();
    SetngsFiles_BuildNames(gGroupCount, gEcmsFolder);
    const auto before = Tree(VersionFolder());
    Msg_ResetRecorder();
    std::string status;
    OnScreen({[&] {
      UiTest_Click(IDC_IMPEXP_Kind0 + c.kind);
      if (c.row >= 0) UiTest_ClickRow(c.kind == 1 ? IDC_IMPEXP_ChkLstList : IDC_IMPEXP_ArdoList, c.row, 1);
      if (!c.file.empty()) UiTest_QueueFile(c.file);
      UiTest_Click(IDC_IMPEXP_ImportFile);
      if (c.kind == 1 && c.row >= 0) status = UiTest_Text(IDC_IMPEXP_ChkLstList);
    }});
    auto expected = before;
    if (!c.dest.empty()) expected[c.dest] = fleet::Read(src);
    EXPECT_EQ(Tree(VersionFolder()), expected) << c.what;
    if (*c.text == 0) {
      EXPECT_EQ(AllTexts(), "") << c.what;
    } else {
      ASSERT_FALSE(Msg_Recorded().empty()) << c.what;
      EXPECT_EQ(Msg_Recorded()[0].text.rfind(c.text, 0), 0u) << c.what << ": " << Msg_Recorded()[0].text;
    }
  }
}

// Import File into a version whose folder does not exist copies nothing and
// says so; every status stays "File Missing".
TEST_F(ImpExp, ImportFileIntoAMissingVersionFolderSaysSo) {
  gSetngsVersion = 0x09090909;
  SetngsFiles_BuildNames(gGroupCount, gEcmsFolder);
  SetngsVersion_BuildLabels();
  const std::string src = dir_ + "/in/mini.txt";
  fleet::Write(src, "x");
  std::string status;
  OnScreen({[&] {
    UiTest_Click(IDC_IMPEXP_Kind0 + 6);
    UiTest_QueueFile(src);
    UiTest_Click(IDC_IMPEXP_ImportFile);
    status = UiTest_Text(IDC_IMPEXP_Status0 + 3);
  }});
  ASSERT_EQ(Msg_Recorded().size(), 1u) << AllTexts();
  EXPECT_EQ(Msg_Recorded()[0].title, "Import File Error");
  EXPECT_EQ(status, "File Missing");
  EXPECT_FALSE(fleet::fs::exists(Ecms() + "/ECMs_9_9_9_9"));
}

// Copy Files takes the "*.txt" files of the four family folders of a
// version folder directly inside "Vehicles/ECMs", nothing else; other
// folders are refused, a cancel says so.
TEST_F(ImpExp, CopyFilesTakesTheFamilyTextFilesOfAnEarlierVersion) {
  const std::string prev = Ecms() + "/ECMs_1_2_0_4";
  fleet::Write(prev + "/QuillZone_Setngs_Files/QuillZone_Setngs.txt", "older zone");
  fleet::Write(prev + "/QuillZone_Setngs_Files/picture.bmp", "not a settings file");
  fleet::Write(prev + "/QuillZone_Setngs_Files/sub/deep.txt", "a sub-folder");
  fleet::Write(prev + "/Other_Files/other.txt", "another folder");
  fleet::Write(prev + "/Ardo1_Setngs_Files/Ardo1_Setngs_Grp_9.TXT", "group 9");
  auto expected = Tree(VersionFolder());
  expected["QuillZone_Setngs_Files/QuillZone_Setngs.txt"] = "older zone";
  expected["Ardo1_Setngs_Files/Ardo1_Setngs_Grp_9.TXT"] = "group 9";
  OnScreen({[&] {
    UiTest_QueueFile(prev);
    UiTest_Click(IDC_IMPEXP_CopyFiles);
  }});
  EXPECT_EQ(AllTexts(), "");
  EXPECT_EQ(Tree(VersionFolder()), expected);
  ASSERT_FALSE(UiTest_FileDialogs().empty());
  EXPECT_EQ(UiTest_FileDialogs().back().title, "Open Previous Settings Folder ...\\ECMs_n_n_n_n");
  EXPECT_EQ(UiTest_FileDialogs().back().proposed, Sys_NativePath(prev));

  const std::string wrong = dir_ + "/elsewhere/ECMs_1_0_0_0";
  fleet::fs::create_directories(wrong);
  struct Case {
    std::function<void()> answer;
    const char* text;
    const char* title;
  };
  const Case cases[] = {
      {[&] { UiTest_QueueFile(wrong); }, "Invalid Folder Selected", "Wrong Folder"},
      {[] { UiTest_QueueFileCancel(); }, "No Folder Selected", "Folder Selection"},
  };
  for (const Case& c : cases) {
    Msg_ResetRecorder();
    OnScreen({[&] {
      c.answer();
      UiTest_Click(IDC_IMPEXP_CopyFiles);
    }});
    ASSERT_EQ(Msg_Recorded().size(), 1u) << AllTexts();
    EXPECT_EQ(Msg_Recorded()[0].text, c.text);
    EXPECT_EQ(Msg_Recorded()[0].title, c.title);
  }
  EXPECT_EQ(Tree(VersionFolder()), expected);
}

// The screen at opening: the kind "No Selection", the checklist list with
// its rows and file states, the five status rows.
TEST_F(ImpExp, OpensWithTheStatusOfTheCurrentVersion) {
  OnScreen({[] {
    const UiHandle dlg = UiTest_ActiveDialog();
    EXPECT_TRUE(UiTest_Checked(IDC_IMPEXP_Kind0));
    EXPECT_TRUE(UiTest_Shown(IDC_IMPEXP_ChkLstList));
    EXPECT_FALSE(UiTest_Shown(IDC_IMPEXP_ArdoList));
    ASSERT_EQ(Ui_LvRowCount(dlg, IDC_IMPEXP_ChkLstList), 2);
    EXPECT_EQ(Ui_LvCell(dlg, IDC_IMPEXP_ChkLstList, 0, 4), "BigQuill_ChkLst_Grp_3.txt");
    EXPECT_EQ(Ui_LvCell(dlg, IDC_IMPEXP_ChkLstList, 0, 5), "OK");
    EXPECT_EQ(Ui_LvCell(dlg, IDC_IMPEXP_ChkLstList, 1, 5), "File Missing");
    EXPECT_EQ(Ui_LvCell(dlg, IDC_IMPEXP_ArdoList, 1, 5), "OK");
    EXPECT_EQ(UiTest_Text(IDC_IMPEXP_Status0), "File OK");
    EXPECT_EQ(UiTest_Text(IDC_IMPEXP_Version0), "Vers.:  1.2.0.5");
    EXPECT_EQ(UiTest_Text(IDC_IMPEXP_Date0 + 4), "03-04-2024");
    UiTest_Click(IDC_IMPEXP_Kind0 + 2);
    EXPECT_TRUE(UiTest_Shown(IDC_IMPEXP_ArdoList));
    EXPECT_FALSE(UiTest_Shown(IDC_IMPEXP_ChkLstList));
  }});
}

}  // namespace
