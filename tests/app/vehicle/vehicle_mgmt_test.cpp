// The vehicle management screen through F1 of the real main window, over a
// fleet tree: pick a family, a vehicle or group and a facility, "Load
// Files", and the Current settings, the identity, the caption and the New
// copies are those of the chosen file; a missing file loads nothing; the
// screen's own messages.
#include <algorithm>

#include "fleet_fixture.h"

#include "app/main_window_ids.h"
#include "app/vehicle/import_export.h"
#include "app/vehicle/settings_version.h"
#include "app/vehicle/vehicle_mgmt.h"
#include "app/vehicle/vehicle_screens.h"
#include "settings/irrf_settings.h"
#include "settings/access_settings.h"
#include "settings/operator_lists.h"
#include "settings/validate.h"

namespace {

class VehMgmt : public FleetTest {
 protected:
  // Opens the screen with F1, runs the steps in it, closes it and the window.
  void OnScreen(std::vector<std::function<void()>> steps) {
    std::vector<std::function<void()>> all = {[] { UiTest_Key(UiKey_F1); }};
    for (auto& s : steps) all.push_back(s);
    all.push_back([] { UiTest_Click(IDC_VM_Exit); });
    all.push_back([] { UiTest_CloseBox(); });
    Run(all);
  }
  static std::string Row(int what, int row) { return UiTest_Text(what + row); }
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }
};

struct LoadCase {
  const char* what;
  int radio;
  int list, row;  // the row clicked (list 0: none)
  const char* file;
  int32_t products, mark;
  uint16_t vehicleId, groupId;
  bool stamped;   // the telematics stamp
};

class VehMgmtLoad : public VehMgmt, public ::testing::WithParamInterface<LoadCase> {};

// The loaded set: Current holds the file's values (each file carries a mark
// of its own), the group is copied into New, the identity is the vehicle's,
// the program mark is set and the caption names the set.
TEST_P(VehMgmtLoad, LoadsTheChosenFileIntoCurrentAndNew) {
  const LoadCase& c = GetParam();
  LoadLists();
  const std::string folder = std::string(c.file).rfind("BigQuill", 0) == 0    ? "BigQuill_Setngs_Files"
                             : std::string(c.file).rfind("QuillMini", 0) == 0 ? "QuillMini_Setngs_Files"
                             : std::string(c.file).rfind("Ardo1", 0) == 0     ? "Ardo1_Setngs_Files"
                                                                              : "QuillZone_Setngs_Files";
  const std::string path = Family(folder) + "/" + c.file;
  std::string caption;
  OnScreen({[&] {
              UiTest_Click(c.radio);
              if (c.list != 0) UiTest_ClickRow(c.list, c.row, 1);
              if (c.list == IDC_VM_VehicleList) UiTest_ChooseCombo(IDC_VM_Facility, 1);
              UiTest_Click(IDC_VM_LoadFiles);
              caption = Ui_Caption(gMainDlg);
            }});
  EXPECT_EQ(AllTexts(), "") << c.what;
  EXPECT_EQ(gProducts, c.products) << c.what;
  EXPECT_EQ(Mark(c.products, true), c.mark) << c.what;
  EXPECT_EQ(Mark(c.products, false), c.mark) << c.what << ": copied into New";
  EXPECT_EQ(gVehicleIdNo, c.vehicleId) << c.what;
  EXPECT_EQ(gGroupId, c.groupId) << c.what;
  EXPECT_EQ(gSettingsVersion[3], 1);
  EXPECT_EQ(gSettingsVersion[2], 2);
  EXPECT_EQ(gSettingsVersion[0], 5);
  EXPECT_EQ(gProgramIdsMark, 0x55);
  EXPECT_EQ(caption, std::string("Corvan Device Programmer - Vin Management - 1.2.0.5 - ") + c.file);
  if (c.stamped) {
    EXPECT_EQ(gTelemCur.Company, "Acme Fleet");
    EXPECT_EQ(gTelemCur.FacilityName, "Plant North");
    EXPECT_EQ(gTelemCur.AssignedVehicleID, c.vehicleId);
    EXPECT_EQ(gTelemCur.VINNo.size(), 32u) << "the list's 32 characters";
    EXPECT_EQ(gVehFacilityId, 5001u);
  } else {
    EXPECT_NE(gTelemCur.Company, "Acme Fleet") << "no stamp for " << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Families, VehMgmtLoad,
    ::testing::Values(
        LoadCase{"BigQuill", IDC_VM_BigQuill, IDC_VM_VehicleList, 0, "BigQuill_Setngs.txt", 0x180, 11, 101, 3, true},
        LoadCase{"QuillMini", IDC_VM_QuillMini, IDC_VM_VehicleList, 1, "QuillMini_Setngs.txt", 0x100, 12, 102, 7, true},
        LoadCase{"Ardo1", IDC_VM_Ardo1, IDC_VM_GroupList, 1, "Ardo1_Setngs_Grp_7.txt", 0x04, 15, 0xFFFF, 7, false},
        LoadCase{"QuillZone", IDC_VM_QuillZone, 0, 0, "QuillZone_Setngs.txt", 0x40, 14, 0xFFFF, 0xFFFF, false}),
    [](const ::testing::TestParamInfo<LoadCase>& i) { return std::string(i.param.what); });

// A vehicle whose settings file is missing, or cut after its header, loads
// nothing and changes nothing: the previous Current settings, the identity,
// the New copies and the caption stay, and the messages name the file or
// say why it was refused.
struct UnloadableCase {
  const char* what;
  bool cut;                         // false: the file is removed
  std::vector<std::string> starts;  // what the messages begin with
};

class VehMgmtUnloadable : public VehMgmt, public ::testing::WithParamInterface<UnloadableCase> {};

TEST_P(VehMgmtUnloadable, LoadsNothingAndChangesNothing) {
  const UnloadableCase& c = GetParam();
  LoadLists();
  const std::string path = Family("BigQuill_Setngs_Files") + "/BigQuill_Setngs.txt";
  if (c.cut) {
    std::vector<std::string> lines = Lines(fleet::Read(path));
    lines.resize(9);
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    fleet::Write(path, text);
  } else {
    fleet::fs::remove(path);
  }
  gProducts = 0x04;
  gArdoCur.Speed2ActivationDelayMs = 250;
  gArdoNew.Speed2ActivationDelayMs = 0;
  gVehicleIdNo = 55;
  gGroupId = 66;
  gProgramIdsMark = 0;
  gTelemCur.Company = "Before";
  std::string captionBefore, captionAfter;
  OnScreen({[&] {
    captionBefore = Ui_Caption(gMainDlg);
    UiTest_Click(IDC_VM_BigQuill);
    UiTest_ClickRow(IDC_VM_VehicleList, 0, 1);
    UiTest_ChooseCombo(IDC_VM_Facility, 1);
    UiTest_Click(IDC_VM_LoadFiles);
    captionAfter = Ui_Caption(gMainDlg);
  }});
  ASSERT_EQ(Msg_Recorded().size(), c.starts.size()) << AllTexts();
  for (size_t i = 0; i < c.starts.size(); ++i) EXPECT_EQ(Msg_Recorded()[i].text.rfind(c.starts[i], 0), 0u) << AllTexts();
  if (!c.cut) {
    EXPECT_NE(Msg_Recorded()[0].text.find("BigQuill_Setngs.txt"), std::string::npos);
  }
  EXPECT_EQ(gProducts, 0x04);
  EXPECT_EQ(gArdoCur.Speed2ActivationDelayMs, 250);
  EXPECT_EQ(gArdoNew.Speed2ActivationDelayMs, 0) << "nothing copied into New";
  EXPECT_EQ(gVehicleIdNo, 55);
  EXPECT_EQ(gGroupId, 66);
  EXPECT_EQ(gProgramIdsMark, 0) << "another vehicle's settings must not be armed under this identity";
  EXPECT_EQ(gTelemCur.Company, "Before");
  EXPECT_EQ(captionAfter, captionBefore);
}

INSTANTIATE_TEST_SUITE_P(Files, VehMgmtUnloadable,
                         ::testing::Values(UnloadableCase{"missing", false, {"Failure to Open Specified File:  "}},
                                           UnloadableCase{"cut", true, {kMsgReadFailure, kMsgFileNotLoaded}}),
                         [](const ::testing::TestParamInfo<UnloadableCase>& i) { return std::string(i.param.what); });

// BigQuill with the three lists included: each list file is read from the
// version folder; the checklist of a group without one is reported and the
// rest still loads.
TEST_F(VehMgmt, BigQuillReadsTheIncludedListsAndReportsAMissingChecklist) {
  LoadLists();
  OnScreen({[&] {
    UiTest_Click(IDC_VM_BigQuill);
    UiTest_Click(IDC_VM_IncludeChkLst);
    UiTest_Click(IDC_VM_IncludeRfidCards);
    UiTest_Click(IDC_VM_IncludePasswords);
    UiTest_ClickRow(IDC_VM_VehicleList, 1, 1);  // group 7: no checklist file
    UiTest_ChooseCombo(IDC_VM_Facility, 2);
    EXPECT_EQ(UiTest_Text(IDC_VM_RowFile0 + 1), "BigQuill_ChkLst_Grp_7.txt");
    EXPECT_TRUE(UiTest_Shown(IDC_VM_RowFile0 + 3));
    UiTest_Click(IDC_VM_LoadFiles);
  }});
  // The two list files read into the New lists, pending for PROGRAM.
  EXPECT_EQ(gAccessCardCount, 1);
  EXPECT_EQ(AccessCardList[1].CardId, 100u);
  EXPECT_EQ(gPasswordCount, 2);
  EXPECT_EQ(gAccessCardListPending, 1);
  EXPECT_EQ(gPasswordListPending, 1);
  EXPECT_EQ(gChecklistListPending, 0);
  ASSERT_EQ(Msg_Recorded().size(), 1u) << AllTexts();
  EXPECT_NE(Msg_Recorded()[0].text.find("BigQuill_ChkLst_Grp_7.txt"), std::string::npos);
  EXPECT_EQ(gProducts, 0x180) << "the settings file loaded all the same";
  EXPECT_EQ(gVehFacility, "Plant South");
  EXPECT_EQ(gVehFacilityId, 5002u);
}

// The screen's own refusals, and a load without facility.
TEST_F(VehMgmt, LoadFilesSaysWhatIsMissing) {
  LoadLists();
  struct Case {
    const char* what;
    std::function<void()> pick;
    const char* text;
    const char* title;
    int32_t productsAfter;
    const char* storedFacility = "";  // gVehFacility at opening, kept by the load
  };
  const Case cases[] = {
      {"no family yet", [] {}, "No ECM Selected", "ECM Selection", kProductsAtStartUp},
      {"BigQuill without vehicle", [] { UiTest_Click(IDC_VM_BigQuill); }, "No Vehicle Selected from List",
       "Vehicle Selection", kProductsAtStartUp},
      {"Ardo1 without group", [] { UiTest_Click(IDC_VM_Ardo1); }, "No Vehicle Type Selected from List",
       "Vehicle Type Selection", kProductsAtStartUp},
      {"QuillMini without facility",
       [] {
         UiTest_Click(IDC_VM_QuillMini);
         UiTest_ClickRow(IDC_VM_VehicleList, 0, 1);
       },
       "No Facility is Selected", "Facility Selection", 0x100},
      {"QuillMini with a stored facility that starts no item",
       [] {
         EXPECT_EQ(Ui_ListSelected(UiTest_ActiveDialog(), IDC_VM_Facility), -1);
         UiTest_Click(IDC_VM_QuillMini);
         UiTest_ClickRow(IDC_VM_VehicleList, 0, 1);
       },
       "No Facility is Selected", "Facility Selection", 0x100, "Plant West"},
  };
  for (const Case& c : cases) {
    gVehMgmtSel = VehMgmtSelection{};
    gProducts = kProductsAtStartUp;
    gVehFacility = c.storedFacility;
    Msg_ResetRecorder();
    OnScreen({[&] {
      c.pick();
      UiTest_Click(IDC_VM_LoadFiles);
    }});
    ASSERT_FALSE(Msg_Recorded().empty()) << c.what;
    EXPECT_EQ(Msg_Recorded()[0].text, c.text) << c.what;
    EXPECT_EQ(Msg_Recorded()[0].title, c.title) << c.what;
    EXPECT_EQ(gProducts, c.productsAfter) << c.what;
    EXPECT_EQ(gVehFacility, c.storedFacility) << c.what;
  }
}

// The first opening after start: no option set, the BigQuill layout with
// placeholders and all rows (even with a vehicle row remembered from an
// earlier opening); the status squares show which sets are complete; the
// choices survive to the next opening.
TEST_F(VehMgmt, OpensWithPlaceholdersAndRemembersTheChoices) {
  LoadLists();
  OnScreen({[] { UiTest_ClickRow(IDC_VM_VehicleList, 1); }});
  EXPECT_EQ(gVehMgmtSel.SelVehicleRow, 2);
  OnScreen({[&] {
              EXPECT_EQ(Ui_LvSelectedRows(UiTest_ActiveDialog(), IDC_VM_VehicleList), std::vector<int>{1});
              EXPECT_EQ(UiTest_Text(IDC_VM_RowGroup0 + 1), "GrpID:  nnnnn");
              EXPECT_FALSE(UiTest_Checked(IDC_VM_BigQuill));
              EXPECT_TRUE(UiTest_Shown(IDC_VM_VehicleList));
              EXPECT_EQ(UiTest_Text(IDC_VM_RowVehicle0), "Veh ID:  nnnnn");
              EXPECT_EQ(UiTest_Text(IDC_VM_RowFile0 + 1), "BigQuill_ChkLst_Grp_nnnnn.txt");
              EXPECT_TRUE(UiTest_Shown(IDC_VM_RowTitle0 + 2));
              EXPECT_EQ(UiTest_Text(IDC_VM_Company), "Company:  Acme Fleet");
              EXPECT_EQ(UiTest_Text(IDC_VM_Version), "Settings Version:  1.2.0.5");
              EXPECT_EQ(UiTest_Text(IDC_VM_RowVersion0), "Vers.:  1.2.0.5");
              const UiHandle dlg = UiTest_ActiveDialog();
              // BigQuill lacks group 7's checklist: red; the others are complete.
              EXPECT_EQ(Ui_GetBackground(dlg, IDC_VM_Square0), Ui_Rgb(255, 0, 0));
              EXPECT_EQ(Ui_GetBackground(dlg, IDC_VM_Square0 + 1), Ui_Rgb(0, 255, 0));
              EXPECT_EQ(Ui_GetBackground(dlg, IDC_VM_Square0 + 2), Ui_Rgb(0, 255, 0));
              EXPECT_EQ(Ui_GetBackground(dlg, IDC_VM_Square0 + 3), Ui_Rgb(0, 255, 0));
              EXPECT_EQ(gHotKeyScreenOpen2, 1);
              UiTest_Click(IDC_VM_Ardo1);
              UiTest_ClickRow(IDC_VM_GroupList, 1, 1);
              EXPECT_EQ(UiTest_Text(IDC_VM_RowFile0), "Ardo1_Setngs_Grp_7.txt");
            }});
  EXPECT_EQ(gHotKeyScreenOpen2, 0);
  EXPECT_EQ(gVehMgmtSel.Family, 0x04);
  EXPECT_EQ(gVehMgmtSel.SelGroupRow, 2);
  gProducts = kProductsAtStartUp;
  OnScreen({[&] {
    EXPECT_TRUE(UiTest_Checked(IDC_VM_Ardo1));
    EXPECT_TRUE(UiTest_Shown(IDC_VM_GroupList));
    EXPECT_EQ(UiTest_Text(IDC_VM_RowGroup0), "GrpID:  7");
    EXPECT_EQ(Ui_LvSelectedRows(UiTest_ActiveDialog(), IDC_VM_GroupList), std::vector<int>{1});
  }});
}

}  // namespace

namespace {

// From the vehicle management screen: Import All refills both lists (each
// keeps its one set of columns) and the company; a new version applied in
// "Version Ctrl" rebuilds the names, so every family shows as missing in the
// new, empty version.
TEST_F(VehMgmt, ImportAndVersionScreensRefreshTheScreen) {
  LoadLists();
  const std::string source = dir_ + "/other/Vehicles";
  fleet::Write(source + "/Vehicle_List.txt", fleet::Headings("New Fleet") + "201\tM\tV1\t3\tD\r\n202\tM\tV2\t3\tD\r\n" +
                                                 "203\tM\tV3\t3\tD\r\n");
  fleet::Write(source + "/Vehicle_Model_List.txt", fleet::Headings("") + "3\tM\tD\r\n");
  fleet::Write(source + "/Facility_List.txt", fleet::Headings("") + "1\tF\r\n");
  fleet::Write(source + "/ECMs/Vers.txt", " 16908293\r\n03-04-2024\r\n 0\r\n");
  OnScreen({[&] {
              UiTest_Click(IDC_VM_BigQuill);
              UiTest_ClickRow(IDC_VM_VehicleList, 1);
              EXPECT_EQ(UiTest_Text(IDC_VM_RowVehicle0), "Veh ID:  102");
              UiTest_QueueFile(source);
              UiTest_Click(IDC_VM_ImportExport);
            },
            [] { UiTest_Click(IDC_IMPEXP_ImportAll); },
            [] { UiTest_Click(IDC_IMPEXP_Exit); },
            [&] {
              const UiHandle dlg = UiTest_ActiveDialog();
              EXPECT_EQ(Ui_LvRowCount(dlg, IDC_VM_VehicleList), 3);
              EXPECT_EQ(Ui_LvColumnCount(dlg, IDC_VM_VehicleList), 6);
              EXPECT_EQ(Ui_LvRowCount(dlg, IDC_VM_GroupList), 1);
              EXPECT_EQ(Ui_LvColumnCount(dlg, IDC_VM_GroupList), 4);
              EXPECT_EQ(UiTest_Text(IDC_VM_Company), "Company:  New Fleet");
              EXPECT_EQ(gVehListsReloaded, 0);
              // Row 2 of the new list is another vehicle: the choice is gone.
              EXPECT_TRUE(Ui_LvSelectedRows(dlg, IDC_VM_VehicleList).empty());
              EXPECT_EQ(gVehMgmtSel.SelVehicleRow, 0);
              EXPECT_EQ(UiTest_Text(IDC_VM_RowVehicle0), "Veh ID:  nnnnn");
              Msg_ResetRecorder();
              UiTest_Click(IDC_VM_LoadFiles);
              EXPECT_EQ(AllTexts(), "[No Vehicle Selected from List] ");
              EXPECT_EQ(Ui_GetBackground(dlg, IDC_VM_Square0 + 1), Ui_Rgb(255, 0, 0)) << "no QuillMini file now";
              UiTest_Click(IDC_VM_VersionCtrl);
            },
            [] {
              UiTest_Click(IDC_SV_IncrArm);
              UiTest_Click(IDC_SV_Incr);
              UiTest_Click(IDC_SV_Apply);
            },
            [] { UiTest_Click(IDC_SV_Exit); },
            [&] {
              EXPECT_EQ(UiTest_Text(IDC_VM_Version), "Settings Version:  1.2.0.6");
              EXPECT_EQ(UiTest_Text(IDC_VM_RowVersion0), "Vers.:  1.2.0.6");
              EXPECT_EQ(gSetngsVersionChanged, 0);
              EXPECT_EQ(gSetngsOk_QuillZone, 0);
            }});
  EXPECT_EQ(gVehicleCount, 3);
  EXPECT_EQ(gSetngsVersion, 0x01020006u);
  EXPECT_EQ(gSetngsVersionPrev, fleet::kVersion);
}

}  // namespace
