// The fleet's lists and "Vers.txt" as start-up reads them, the presence
// flags of the current version's settings files, and "Vers.txt" at exit.
#include "fleet_fixture.h"

namespace {

// Fixture for the lists that start-up reads. A test writes or removes files in the fixture's tree,
// runs the loader and then reads the global lists and flags, so the files must be changed before
// the load they are meant to affect.
class VehLists : public FleetTest {
 protected:
  // Replaces the vehicle list alone; the group list, the facility list and "Vers.txt" keep what
  // they held.
  void Lists(const std::string& vehicles) { fleet::Write(Vehicles() + "/Vehicle_List.txt", vehicles); }
  // One entry of five tab-separated fields: ID, model, VIN, group, description. Line(5, "B", 2)
  // gives 5, B, VIN5, 2 and Descr, ended by CR LF.
  static std::string Line(int id, const std::string& model, int group) {
    return std::to_string(id) + "\t" + model + "\tVIN" + std::to_string(id) + "\t" + std::to_string(group) +
           "\tDescr\r\n";
  }
  // Text fields are kept at a width of 32, filled up with blanks, so expected values need the same
  // filling. The argument must not be longer than 32: the subtraction is unsigned and would wrap
  // to a huge count.
  static std::string Padded(const std::string& s) { return s + std::string(32 - s.size(), ' '); }
};

TEST_F(VehLists, StartUpReadsTheListsTheCompanyAndTheVersion) {
  LoadLists();
  EXPECT_EQ(gCompany, "Acme Fleet") << "blanks trimmed, quotes removed";
  ASSERT_EQ(gVehicleCount, 2);
  // The lists count from 1, so the first line of the file is entry 1 and the last is entry
  // gVehicleCount.
  EXPECT_EQ(gVehicleList[1].VehId, 101);
  EXPECT_EQ(gVehicleList[1].VehModel, Padded("Model A"));
  EXPECT_EQ(gVehicleList[2].GroupNo, 7);
  EXPECT_EQ(gVehicleList[2].Description, Padded("Second truck"));
  ASSERT_EQ(gGroupCount, 2);
  EXPECT_EQ(gGroupList[2].GroupNo, 7);
  ASSERT_EQ(gFacilityCount, 2);
  EXPECT_EQ(gFacilityList[2].FacilityId, 5002u);
  EXPECT_EQ(gSetngsVersion, fleet::kVersion);
  EXPECT_EQ(gSetngsVersionDate, "03-04-2024");
  EXPECT_EQ(gSetngsVersionPrev, 0x01020004u);
  EXPECT_EQ(Sys_RealPath(gVersFilePath), Sys_RealPath(Ecms() + "/Vers.txt"));
  EXPECT_EQ(gSetngsOk_QuillMini, 1);
  EXPECT_EQ(gSetngsOk_ArdoGroups, 1);
  EXPECT_EQ(gSetngsOk_BigQuill, 1);
  EXPECT_EQ(gSetngsOk_BigQuillSet, 0) << "group 7 has no checklist";
  EXPECT_EQ(gGroupFileFlags[1].ChkLstOk, 1);
  EXPECT_EQ(gGroupFileFlags[2].ChkLstOk, 0);
}

// The rules of the list files, one vehicle list a case.
TEST_F(VehLists, TheVehicleListFollowsItsLineRules) {
  using fleet::Headings;
  const std::string forty(40, 'M');
  struct Case {
    const char* what;
    std::string file;
    int32_t count;
    std::string firstModel;
    std::string company;
  };
  const Case cases[] = {
      {"seven heading lines only", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n", 0, "", "3"},
      {"line 10 starts with 0", Headings() + Line(1, "A", 1) + Line(2, "B", 1) + "0\tC\r\n" + Line(4, "D", 1), 2,
       Padded("A"), "Acme Fleet"},
      {"an empty line ends the list", Headings() + Line(1, "A", 1) + "\r\n" + Line(3, "C", 1), 1, Padded("A"),
       "Acme Fleet"},
      {"a 40-character field keeps 32", Headings() + Line(5, forty, 1), 1, std::string(32, 'M'), "Acme Fleet"},
      {"blanks stay", Headings() + Line(5, "  B  ", 1), 1, Padded("  B  "), "Acme Fleet"},
      {"the last line without line end", Headings() + "6\tLast\tV\t2\tD", 1, Padded("Last"), "Acme Fleet"},
      {"a rounded number", Headings() + "7.6\tR\tV\t2\tD\r\n", 1, Padded("R"), "Acme Fleet"},
      {"two lines only", "a\r\nb\r\n", 0, "", ""},
  };
  for (const Case& c : cases) {
    Lists(c.file);
    // The recorder keeps earlier boxes; without the reset, the missing-files box of the first case
    // would still be found in the next one.
    Msg_ResetRecorder();
    StartUp_LoadVehicleLists();
    EXPECT_EQ(gVehicleCount, c.count) << c.what;
    // With no vehicles the list has no entry 1 to look at.
    if (c.count > 0) {
      EXPECT_EQ(gVehicleList[1].VehModel, c.firstModel) << c.what;
    }
    EXPECT_EQ(gCompany, c.company) << c.what;
    const bool missingBox = c.count == 0;
    EXPECT_EQ(AllTexts().find("Vehicle Settings Files Missing") != std::string::npos, missingBox) << c.what;
  }
  // The table compares only the model, so the rounding of the ID is checked here: 7.6 becomes 8.
  Lists(Headings() + "7.6\tR\tV\t2\tD\r\n");
  StartUp_LoadVehicleLists();
  EXPECT_EQ(gVehicleList[1].VehId, 8);
}

// An entry the list cannot take ends the list there with a message naming
// the file and the line; the entries above it stay, and nothing is read
// past the list.
TEST_F(VehLists, AnEntryThatCannotBeTakenEndsTheListWithAMessage) {
  using fleet::Headings;
  struct Case {
    const char* what;
    std::string file;
    int32_t count;
    const char* why;
  };
  const Case cases[] = {
      {"too few fields", Headings() + Line(1, "A", 1) + "2\tB\tV\r\n" + Line(3, "C", 1), 1, "3 of its 5 fields"},
      {"a control character", Headings() + Line(1, "A", 1) + "2\tB\x01\tV\t1\tD\r\n", 1, "control characters"},
      {"a vehicle ID above 65535", Headings() + "70000\tB\tV\t1\tD\r\n", 0, "does not fit its field"},
      {"a negative group", Headings() + Line(1, "A", 1) + Line(2, "B", -3), 1, "does not fit its field"},
  };
  for (const Case& c : cases) {
    Lists(c.file);
    Msg_ResetRecorder();
    StartUp_LoadVehicleLists();
    EXPECT_EQ(gVehicleCount, c.count) << c.what;
    // Entry 0 is the unused place in front, hence one more than the count; a refused entry must
    // not leave a half-filled one behind.
    EXPECT_EQ(gVehicleList.size(), static_cast<size_t>(c.count) + 1) << c.what;
    ASSERT_FALSE(Msg_Recorded().empty()) << c.what;
    const MsgBoxRecord& box = Msg_Recorded()[0];
    EXPECT_EQ(box.title, "Vehicle Files Error") << c.what;
    EXPECT_NE(box.text.find("Vehicle_List.txt, line " + std::to_string(8 + c.count)), std::string::npos) << box.text;
    EXPECT_NE(box.text.find(c.why), std::string::npos) << box.text;
  }
  // More entries than a list holds: the list is full, the rest is left.
  std::string big = Headings();
  // The IDs stay within 1 to 65535 (65534 gives 65535, 65535 gives 1), because a 0 would end the
  // list early and a larger ID would be refused before the list is full.
  for (int i = 1; i <= kVehListMaxEntries + 1; ++i) big += std::to_string(i % 65535 + 1) + "\tM\tV\t1\tD\r\n";
  Lists(big);
  Msg_ResetRecorder();
  StartUp_LoadVehicleLists();
  EXPECT_EQ(gVehicleCount, kVehListMaxEntries);
  ASSERT_FALSE(Msg_Recorded().empty());
  EXPECT_NE(Msg_Recorded()[0].text.find("the list is full"), std::string::npos);
}

// Without "Vers.txt" the version is 0.0.0.0 of 01-01-2000, and the exit
// writes the file there; a version with blanks around it reads the same.
TEST_F(VehLists, VersTxtDefaultsAndIsWrittenAtExit) {
  fleet::fs::remove(Ecms() + "/Vers.txt");
  LoadLists();
  EXPECT_EQ(gSetngsVersion, 0u);
  EXPECT_EQ(gSetngsVersionDate, "01-01-2000");
  EXPECT_EQ(gSetngsOk_QuillMini, 0) << "ECMs_0_0_0_0 holds nothing";
  StartUp_Exit();
  // Three lines: version, date, previous version. Each number has a blank in front.
  EXPECT_EQ(fleet::Read(Ecms() + "/Vers.txt"), " 0\r\n01-01-2000\r\n 0\r\n");
  fleet::Write(Ecms() + "/Vers.txt", "   16908293   \r\n05-06-2025\r\n");
  LoadLists();
  EXPECT_EQ(gSetngsVersion, fleet::kVersion);
  EXPECT_EQ(gSetngsVersionPrev, 0u) << "a missing line gives 0";
  EXPECT_EQ(SetngsVersion_Folder("E", gSetngsVersion), "E\\ECMs_1_2_0_5");
  // The bytes are 1, 0, 12 and 255, in decimal 16780543. The date written below is still the one
  // loaded before.
  gSetngsVersion = 0x01000CFF;
  VersFile_Write();
  EXPECT_EQ(fleet::Read(Ecms() + "/Vers.txt"), " 16780543\r\n05-06-2025\r\n 0\r\n");
  EXPECT_EQ(SetngsVersion_Underscored(gSetngsVersion), "1_0_12_255");
}

// The presence flags of one version folder, file by file.
TEST_F(VehLists, ThePresenceFlagsFollowTheFilesOfTheVersionFolder) {
  LoadLists();
  const std::string bq = Family("BigQuill_Setngs_Files") + "/";
  struct Case {
    const char* what;
    std::function<void()> change;
    int32_t set, bigQuill, cards, ardoGroups, ardo1, ardo2, result;
  };
  // The changes add up, since every case works on the tree the one before it left. The cards
  // removed in the second case are therefore still missing in the third, and the order of the
  // cases matters. The result is 1 only in the first case, where each flag is 1.
  const Case cases[] = {
      {"group 7's checklist added", [&] { fleet::Write(bq + "BigQuill_ChkLst_Grp_7.txt", "x"); }, 1, 1, 1, 1, 1, 1, 1},
      {"the cards missing", [&] { fleet::fs::remove(bq + "BigQuill_RFID_Cards.txt"); }, 0, 1, 0, 1, 1, 1, 0},
      {"group 7's Ardo1 file missing",
       [&] { fleet::fs::remove(Family("Ardo1_Setngs_Files") + "/Ardo1_Setngs_Grp_7.txt"); }, 0, 1, 0, 0, 1, 0, 0},
      {"names in other case count", [&] {
         // The cards file comes back under an upper-case name, which completes the BigQuill set
         // again; group 7's Ardo1 file is still gone, so the result stays 0.
         fleet::fs::rename(bq + "BigQuill_Setngs.txt", bq + "bigquill_setngs.TXT");
         fleet::Write(bq + "BIGQUILL_RFID_CARDS.txt", "x");
       }, 1, 1, 1, 0, 1, 0, 0},
  };
  for (const Case& c : cases) {
    c.change();
    const int32_t result = SetngsFiles_BuildNames(gGroupCount, gEcmsFolder);
    EXPECT_EQ(gSetngsOk_BigQuillSet, c.set) << c.what;
    EXPECT_EQ(gSetngsOk_BigQuill, c.bigQuill) << c.what;
    EXPECT_EQ(gSetngsOk_BigQuillCards, c.cards) << c.what;
    EXPECT_EQ(gSetngsOk_ArdoGroups, c.ardoGroups) << c.what;
    // The index is the place in the group list, not the group number: entry 2 is group 7.
    EXPECT_EQ(gGroupFileFlags[1].ArdoSetngsOk, c.ardo1) << c.what;
    EXPECT_EQ(gGroupFileFlags[2].ArdoSetngsOk, c.ardo2) << c.what;
    EXPECT_EQ(result, c.result) << c.what;
  }
  // No groups: no Ardo1 set, the BigQuill set complete with its three files.
  SetngsFiles_BuildNames(0, gEcmsFolder);
  // Having no groups counts differently in the two flags: checklists are asked for per group, so
  // none is needed, while an Ardo1 set without any group counts as absent.
  EXPECT_EQ(gSetngsOk_ArdoGroups, 0);
  EXPECT_EQ(gSetngsOk_BigQuillSet, 1);
}

}  // namespace
