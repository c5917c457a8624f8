// The vehicle management screen (vehicle_mgmt.h).
#include "app/vehicle/vehicle_mgmt.h"

#include <string>

#include "app/vehicle/vehicle_lists.h"
#include "app/vehicle/vehicle_load.h"
#include "app/vehicle/vehicle_screens.h"
#include "app/vehicle/vehicle_text.h"
#include "foundation/number_reader.h"
#include "foundation/program_folders.h"
#include "platform/sys/message_box.h"
#include "settings/feature_flags.h"

// Runs the vehicle management dialog. VehMgmt_Screen builds it, fills the lists from the global
// records and runs it modally, while VehMgmt_ScreenCB passes each event to a handler. The handlers
// keep the choices in the shared gVehMgmtSel, where rows count from 1 and 0 means none, and mirror
// them in the Selected Files rows. Load Files reads the chosen list row once more and hands the
// selection to VehMgmt_LoadSettingsSet. The import/export and version screens report back through
// flags that are tested and cleared here after they close.
int32_t gVehListColsDone = 0;
int32_t gGroupListColsDone = 0;

namespace {

constexpr uint32_t kVehicleMgmtList = UiS_TabStop | UiS_Border | UiS_GridLines | UiS_FullRow | UiS_ShowSelAlways;
constexpr uint32_t kSquare = UiS_ReadOnly;
constexpr int kVehicleMgmtRowY[4] = {290, 300, 310, 320};

// Expands to the five labels of file row r, each with its own id base plus r. The bases lie four
// apart, so r must stay within 0 to 3: title id 0x640 + 4 would already be the version label of
// row 0.
#define FILE_ROW(r, title, vehicle, group, file)                                                            \
  {IDC_VM_RowTitle0 + (r), UiKind_Label, 0, title, 115, kVehicleMgmtRowY[r], 90, 10, 1, PageColors_Page},               \
      {IDC_VM_RowVersion0 + (r), UiKind_Label, 0, "", 205, kVehicleMgmtRowY[r], 105, 10, 1, PageColors_Page},           \
      {IDC_VM_RowVehicle0 + (r), UiKind_Label, 0, vehicle, 310, kVehicleMgmtRowY[r], 70, 10, 1, PageColors_Page},       \
      {IDC_VM_RowGroup0 + (r), UiKind_Label, 0, group, 380, kVehicleMgmtRowY[r], 65, 10, 1, PageColors_Page},           \
      {IDC_VM_RowFile0 + (r), UiKind_Label, 0, file, 445, kVehicleMgmtRowY[r], 123, 10, 1, PageColors_Page}

// The vehicle list and the group list occupy the same rectangle, so ShowLists must show one and
// hide the other.
const PageControl kVehicleMgmtControls[] = {
    {IDC_VM_Title, UiKind_Label, UiS_Center, "Vehicle ID, Group, Settings, && VIN", 0, 0, 580, 14, 6,
     PageColors_RedOnWhite},
    {IDC_VM_Company, UiKind_Label, 0, "Company:  ", 10, 20, 230, 10, 1, PageColors_Page},
    {IDC_VM_FacilityLabel, UiKind_Label, UiS_Right, "Facility:", 295, 20, 62, 10, 1, PageColors_Page},
    {IDC_VM_Facility, UiKind_Combo, UiS_TabStop | UiS_DropDown | UiS_Sort | UiS_ExtendedUi | UiS_VScroll, "", 360,
     18, 100, 15, 1},
    {IDC_VM_Version, UiKind_Label, UiS_Right, "", 460, 20, 110, 10, 1, PageColors_Page},
    {IDC_VM_FileStatus, UiKind_Label, 0, "File Status:", 10, 35, 60, 10, 1, PageColors_Page},
    {IDC_VM_Square0 + 0, UiKind_Edit, kSquare, "", 80, 35, 10, 10},
    {IDC_VM_Square0 + 1, UiKind_Edit, kSquare, "", 160, 35, 11, 10},
    {IDC_VM_Square0 + 2, UiKind_Edit, kSquare, "", 240, 35, 10, 10},
    {IDC_VM_Square0 + 3, UiKind_Edit, kSquare, "", 320, 35, 10, 10},
    {IDC_VM_SquareLabel0 + 0, UiKind_Label, 0, "BigQuill", 92, 35, 50, 10, 1, PageColors_Page},
    {IDC_VM_SquareLabel0 + 1, UiKind_Label, 0, "QuillMini", 172, 35, 50, 10, 1, PageColors_Page},
    {IDC_VM_SquareLabel0 + 2, UiKind_Label, 0, "Ardo1", 252, 35, 50, 10, 1, PageColors_Page},
    {IDC_VM_SquareLabel0 + 3, UiKind_Label, 0, "QuillZone", 332, 35, 50, 10, 1, PageColors_Page},
    {IDC_VM_Rule, UiKind_Frame, 0, "", 3, 48, 574, 1},
    {IDC_VM_ListHeading, UiKind_Label, UiS_Center, "Vehicle/Group No List", 50, 60, 520, 10, 5},
    {IDC_VM_ListFrame, UiKind_Frame, 0, "", 50, 60, 520, 200},
    {IDC_VM_VehicleList, UiKind_ListView, kVehicleMgmtList, "", 60, 80, 500, 170, 1},
    {IDC_VM_GroupList, UiKind_ListView, kVehicleMgmtList, "", 60, 80, 500, 170, 1},
    {IDC_VM_IncludeChkLst, UiKind_CheckBox, UiS_TabStop, "Include Check List", 5, 289, 100, 10, 1, PageColors_Page},
    {IDC_VM_IncludeRfidCards, UiKind_CheckBox, UiS_TabStop, "Include RFID Cards", 5, 302, 100, 10, 1,
     PageColors_Page},
    {IDC_VM_IncludePasswords, UiKind_CheckBox, UiS_TabStop, "Include Passwords", 5, 315, 100, 10, 1,
     PageColors_Page},
    {IDC_VM_SelHeading, UiKind_Label, UiS_Center, "Selected Files", 105, 270, 465, 10, 5},
    {IDC_VM_SelFrame, UiKind_Frame, 0, "", 105, 270, 465, 65},
    FILE_ROW(0, "BigQuill Settings", "Veh ID:  nnnnn", "GrpID:  xxxxx", "BigQuill_Setngs.txt"),
    FILE_ROW(1, "BigQuill Check List", "Veh ID:  xxxxx", "GrpID:  nnnnn", "BigQuill_ChkLst_Grp_nnnnn.txt"),
    FILE_ROW(2, "BigQuill RF ID Cards", "Veh ID:  xxxxx", "GrpID:  xxxxx", "BigQuill_RFID_Cards.txt"),
    FILE_ROW(3, "BigQuill Passwords", "Veh ID:  xxxxx", "GrpID:  xxxxx", "BigQuill_Passwords.txt"),
    {0x660, UiKind_Rect, 0, "", 0, 350, 580, 30},
    {0x661, UiKind_Rect, 0, "", 0, 0, 3, 380},
    {0x662, UiKind_Rect, 0, "", 577, 0, 3, 380},
    {IDC_VM_ImportExport, UiKind_Button, kPageS_Button, "Import/Export", 10, 355, 70, 20, 2},
    {IDC_VM_VersionCtrl, UiKind_Button, kPageS_Button, "Version Ctrl", 95, 355, 70, 20, 2},
    {IDC_VM_LoadFiles, UiKind_Button, kPageS_Button, "Load Files", 415, 355, 70, 20, 2},
    {IDC_VM_Exit, UiKind_Button, kPageS_Button, "Exit", 500, 355, 70, 20, 2},
    {IDC_VM_BigQuill, UiKind_Radio, UiS_TabStop | UiS_Group, "BigQuill", 185, 360, 55, 10, 1, PageColors_White},
    {IDC_VM_QuillMini, UiKind_Radio, UiS_TabStop, "QuillMini", 240, 360, 55, 10, 1, PageColors_White},
    {IDC_VM_Ardo1, UiKind_Radio, UiS_TabStop, "Ardo1", 295, 360, 55, 10, 1, PageColors_White},
    {IDC_VM_QuillZone, UiKind_Radio, UiS_TabStop, "QuillZone", 350, 360, 55, 10, 1, PageColors_White},
};
#undef FILE_ROW

const UiDialogDef kVehicleMgmtDlg = {"Manage - Vehicle ID, VIN, Vehicle Group, Settings Version", 0, 0, 580, 380,
                          UiD_Caption | UiD_SysMenu | UiD_MinimizeBox | UiD_ModalFrame | UiD_Center, nullptr, 0};

// The x's stand where a row takes no ID, the n's where an ID still has to be chosen.
const char* const kNoVehicleId = "Veh ID:  xxxxx";
const char* const kNoGroupId = "GrpID:  xxxxx";
const char* const kChooseVehicle = "Veh ID:  nnnnn";
const char* const kChooseGroup = "GrpID:  nnnnn";

// The family of each option button and status square, in screen order.
struct FamilyRow {
  int32_t family;
  int radio;
  // A pointer to the status flag rather than a copy, so that ColourSquares sees the value of the
  // moment.
  int32_t* complete;
};
// The order is tied to the ids: entry i colours square IDC_VM_Square0 + i, so a reordered table
// would colour the wrong family's square.
const FamilyRow kFamilyRows[4] = {
    {kFamilyBigQuill, IDC_VM_BigQuill, &gSetngsOk_BigQuillSet},
    {kFamilyQuillMini, IDC_VM_QuillMini, &gSetngsOk_QuillMini},
    {kFamilyArdo1, IDC_VM_Ardo1, &gSetngsOk_ArdoGroups},
    {kFamilyQuillZone, IDC_VM_QuillZone, &gSetngsOk_QuillZone},
};

bool IsFamily(int32_t f) {
  for (const FamilyRow& r : kFamilyRows)
    if (r.family == f) return true;
  return false;
}

VehMgmtSelection& Sel() { return gVehMgmtSel; }

// Here row is the 0-based offset added to the label ids: 0 is the settings file, 1 the checklist.
void SetRow(UiHandle dlg, int row, const std::string& vehicle, const std::string& group, const std::string& file) {
  Ui_SetText(dlg, IDC_VM_RowVehicle0 + row, vehicle);
  Ui_SetText(dlg, IDC_VM_RowGroup0 + row, group);
  Ui_SetText(dlg, IDC_VM_RowFile0 + row, file);
}

std::string VehId(int32_t id) { return "Veh ID:  " + std::to_string(id); }
std::string GrpId(int32_t id) { return "GrpID:  " + std::to_string(id); }

// A number of a list row's column (the row 1-based).
int32_t Cell(UiHandle dlg, int list, int32_t row, int col) {
  // The selection counts rows from 1 and the list view from 0, so a stored row 3 reads list row 2.
  // Callers make sure the row is above 0.
  return Number_Read32(Ui_LvCell(dlg, list, row - 1, col));
}

// Adds 1 so that 0 is free to mean no selection: list row 0 gives 1. If several rows are selected,
// the front one of the returned rows counts.
int32_t FirstSelected(UiHandle dlg, int list) {
  const std::vector<int> rows = Ui_LvSelectedRows(dlg, list);
  return rows.empty() ? 0 : rows.front() + 1;
}

// VehicleMgmtOnInit and VersionCtrl call SetngsVersion_BuildLabels before this, so that the texts
// belong to the current version.
void ShowVersions(UiHandle dlg) {
  Ui_SetText(dlg, IDC_VM_Version, gSetngsVersionCaption);
  for (int r = 0; r < 4; ++r) Ui_SetText(dlg, IDC_VM_RowVersion0 + r, gSetngsVersionText);
}

// Green needs a status of exactly 1; every other value shows red.
void ColourSquares(UiHandle dlg) {
  for (int i = 0; i < 4; ++i)
    Ui_SetColors(dlg, IDC_VM_Square0 + i, *kFamilyRows[i].complete == 1 ? Ui_Rgb(0, 255, 0) : Ui_Rgb(255, 0, 0),
                 UiColor_Default);
}

void ShowLists(UiHandle dlg, bool vehicles) {
  Ui_Show(dlg, IDC_VM_VehicleList, vehicles);
  Ui_Show(dlg, IDC_VM_GroupList, !vehicles);
}

// Switching off clears and disables the boxes but leaves the stored choices alone, so going back
// to BigQuill brings the ticks back.
void IncludeBoxes(UiHandle dlg, bool on) {
  const int ids[3] = {IDC_VM_IncludeChkLst, IDC_VM_IncludeRfidCards, IDC_VM_IncludePasswords};
  const int32_t values[3] = {Sel().IncludeChkLst, Sel().IncludeRfidCards, Sel().IncludePasswords};
  for (int i = 0; i < 3; ++i) {
    Ui_SetCheck(dlg, ids[i], on && values[i] == 1);
    Ui_Enable(dlg, ids[i], on);
  }
}

// Row 0, the settings file, is not touched, as every family uses it. In the loop k = 0 is the card
// row (base + 2) and k = 1 the password row (base + 3).
void ShowRows234(UiHandle dlg, bool chkLst, bool cards, bool passwords) {
  Ui_Show(dlg, IDC_VM_RowTitle0 + 1, chkLst);
  Ui_Show(dlg, IDC_VM_RowVersion0 + 1, chkLst);
  Ui_Show(dlg, IDC_VM_RowVehicle0 + 1, chkLst);
  Ui_Show(dlg, IDC_VM_RowGroup0 + 1, chkLst);
  Ui_Show(dlg, IDC_VM_RowFile0 + 1, chkLst);
  const bool shown[2] = {cards, passwords};
  for (int k = 0; k < 2; ++k)
    for (int base : {IDC_VM_RowTitle0, IDC_VM_RowVersion0, IDC_VM_RowVehicle0, IDC_VM_RowGroup0, IDC_VM_RowFile0})
      Ui_Show(dlg, base + 2 + k, shown[k]);
}

// Row 2: the checklist of the selected vehicle's group.
void ShowChkLstRow(UiHandle dlg) {
  // The group number is taken as stored, so callers read it from the list row first, as
  // LayBigQuill and OnInclude do.
  if (Sel().SelVehicleRow > 0)
    SetRow(dlg, 1, kNoVehicleId, GrpId(Sel().SelVehicleGroupNo), SetngsFile_ChkLstName(Sel().SelVehicleGroupNo));
  else
    SetRow(dlg, 1, kNoVehicleId, kChooseGroup, "BigQuill_ChkLst_Grp_nnnnn.txt");
}

// Needs SelVehicleRow above 0. Columns 1 and 4 are the vehicle ID and group number as
// VehMgmt_FillVehicleList lays them out. Without withGroup the stored group number stays as it
// was.
void TakeVehicleRow(UiHandle dlg, bool withGroup) {
  Sel().SelVehicleId = Cell(dlg, IDC_VM_VehicleList, Sel().SelVehicleRow, 1);
  if (withGroup) Sel().SelVehicleGroupNo = Cell(dlg, IDC_VM_VehicleList, Sel().SelVehicleRow, 4);
}

// With allRows the three operator-list rows appear whatever is ticked; otherwise only ticked ones
// do. With just the passwords ticked, for example, rows 0 and 3 are visible. The vehicle row is
// read before the texts are set, because both file rows show its IDs.
void LayBigQuill(UiHandle dlg, bool allRows) {
  ShowLists(dlg, true);
  IncludeBoxes(dlg, true);
  Ui_SetText(dlg, IDC_VM_RowTitle0, "BigQuill Settings");
  if (allRows)
    ShowRows234(dlg, true, true, true);
  else
    ShowRows234(dlg, Sel().IncludeChkLst == 1, Sel().IncludeRfidCards == 1, Sel().IncludePasswords == 1);
  if (Sel().SelVehicleRow > 0) TakeVehicleRow(dlg, true);
  SetRow(dlg, 0, Sel().SelVehicleRow > 0 ? VehId(Sel().SelVehicleId) : kChooseVehicle, kNoGroupId,
         "BigQuill_Setngs.txt");
  ShowChkLstRow(dlg);
}

// Makes family the chosen one and lays out the lists, boxes and file rows for it. A code that is
// none of the four gets the BigQuill layout as a blank form and is not stored, so Load Files still
// finds no family and asks for one. atOpening matters only to that layout, where it shows all four
// rows.
void LayFamily(UiHandle dlg, int32_t family, bool atOpening) {
  if (family == kFamilyBigQuill || !IsFamily(family)) {
    if (IsFamily(family)) Sel().Family = family;
    LayBigQuill(dlg, atOpening);
    // No family chosen yet: nothing is chosen for a load either.
    if (!IsFamily(family)) {
      // These calls overwrite the IDs LayBigQuill may just have written for a vehicle row kept
      // from an earlier opening.
      SetRow(dlg, 0, kChooseVehicle, kNoGroupId, "BigQuill_Setngs.txt");
      SetRow(dlg, 1, kNoVehicleId, kChooseGroup, "BigQuill_ChkLst_Grp_nnnnn.txt");
    }
    return;
  }
  Sel().Family = family;
  // The operator lists are loaded for BigQuill alone, so the other families get neither boxes nor
  // rows for them.
  IncludeBoxes(dlg, false);
  ShowRows234(dlg, false, false, false);
  if (family == kFamilyQuillMini) {
    ShowLists(dlg, true);
    Ui_SetText(dlg, IDC_VM_RowTitle0, "QuillMini Settings");
    // The group number is left as stored, since the QuillMini row displays none.
    if (Sel().SelVehicleRow > 0) TakeVehicleRow(dlg, false);
    SetRow(dlg, 0, Sel().SelVehicleRow > 0 ? VehId(Sel().SelVehicleId) : kChooseVehicle, kNoGroupId,
           "QuillMini_Setngs.txt");
  } else if (family == kFamilyArdo1) {
    ShowLists(dlg, false);
    Ui_SetText(dlg, IDC_VM_RowTitle0, "Ardo1 Settings");
    if (Sel().SelGroupRow > 0) {
      Sel().SelGroupNo = Cell(dlg, IDC_VM_GroupList, Sel().SelGroupRow, 1);
      SetRow(dlg, 0, kNoVehicleId, GrpId(Sel().SelGroupNo), SetngsFile_ArdoName(Sel().SelGroupNo));
    } else {
      SetRow(dlg, 0, kNoVehicleId, kChooseGroup, "Ardo1_Setngs_Grp_nnnnn.txt");
    }
  } else {
    // The group list is visible here too, but QuillZone has a single file per version and
    // LoadFiles asks for no row.
    ShowLists(dlg, false);
    Ui_SetText(dlg, IDC_VM_RowTitle0, "QuillZone Settings");
    SetRow(dlg, 0, kNoVehicleId, kNoGroupId, "QuillZone_Setngs.txt");
  }
}

// Restores the choices kept in gVehMgmtSel from an earlier opening. Selecting the remembered rows
// relies on the lists being filled already, which VehMgmt_Screen does before it runs the dialog.
// LayFamily comes last because it shows the right list again after both have been hidden.
void VehicleMgmtOnInit(UiHandle dlg) {
  gHotKeyScreenOpen2 = 1;
  gVehListsReloaded = 0;
  Ui_SetText(dlg, IDC_VM_Company, "Company:  " + gCompany);
  Ui_ListSelect(dlg, IDC_VM_Facility, gVehFacility.empty() ? 0 : Ui_ListFindPrefix(dlg, IDC_VM_Facility, gVehFacility));
  SetngsVersion_BuildLabels();
  ShowVersions(dlg);
  ColourSquares(dlg);
  gSetngsVersionChanged = 0;
  IncludeBoxes(dlg, false);
  ShowRows234(dlg, false, false, false);
  // The lists may have become shorter since the row was stored: row 8 with 5 vehicles selects
  // nothing.
  if (Sel().SelVehicleRow > 0 && Sel().SelVehicleRow <= gVehicleCount)
    Ui_LvSelect(dlg, IDC_VM_VehicleList, Sel().SelVehicleRow - 1, true);
  if (Sel().SelGroupRow > 0 && Sel().SelGroupRow <= gGroupCount)
    Ui_LvSelect(dlg, IDC_VM_GroupList, Sel().SelGroupRow - 1, true);
  Ui_Show(dlg, IDC_VM_VehicleList, false);
  Ui_Show(dlg, IDC_VM_GroupList, false);
  // Replaces the remembered family only when gProducts equals one of the four codes exactly. A
  // combination such as 0x180 + 0x04 = 0x184 matches none and leaves the earlier choice standing.
  if (IsFamily(gProducts)) Sel().Family = gProducts;
  // Every button is set, so with no family chosen all four end up clear.
  for (const FamilyRow& r : kFamilyRows) Ui_SetCheck(dlg, r.radio, r.family == Sel().Family);
  LayFamily(dlg, Sel().Family, true);
}

// Stores the tick as 1 or 0, which is what the display and the load compare with 1. The closing
// call shows rows by their ticks, so the first click also ends the view of all four rows given at
// an opening.
void OnInclude(UiHandle dlg, int id) {
  const int32_t on = Ui_GetCheck(dlg, id) ? 1 : 0;
  ShowVersions(dlg);
  if (id == IDC_VM_IncludeChkLst) {
    Sel().IncludeChkLst = on;
    // Reads the group again so that ShowChkLstRow names the file of the vehicle selected now.
    if (Sel().SelVehicleRow > 0) Sel().SelVehicleGroupNo = Cell(dlg, IDC_VM_VehicleList, Sel().SelVehicleRow, 4);
    ShowChkLstRow(dlg);
  } else if (id == IDC_VM_IncludeRfidCards) {
    Sel().IncludeRfidCards = on;
  } else {
    Sel().IncludePasswords = on;
  }
  ShowRows234(dlg, Sel().IncludeChkLst == 1, Sel().IncludeRfidCards == 1, Sel().IncludePasswords == 1);
}

// A click refreshes only the stored row number; the IDs and file texts follow on an item change.
// The row comes from the list's selection rather than from the event, so a deselection ends as row
// 0 with its IDs set to 0.
void OnListNotify(UiHandle dlg, const UiEvent& ev) {
  if (ev.id == IDC_VM_VehicleList) {
    Sel().SelVehicleRow = FirstSelected(dlg, IDC_VM_VehicleList);
    if (ev.code != UiNotify_ItemChanged) return;
    const bool any = Sel().SelVehicleRow > 0;
    Sel().SelVehicleId = any ? Cell(dlg, IDC_VM_VehicleList, Sel().SelVehicleRow, 1) : 0;
    Sel().SelVehicleGroupNo = any ? Cell(dlg, IDC_VM_VehicleList, Sel().SelVehicleRow, 4) : 0;
    Ui_SetText(dlg, IDC_VM_RowVehicle0, VehId(Sel().SelVehicleId));
    // QuillMini uses the same vehicle list, but its checklist row is hidden and needs no text.
    if (Sel().Family == kFamilyBigQuill) {
      Ui_SetText(dlg, IDC_VM_RowGroup0 + 1, GrpId(Sel().SelVehicleGroupNo));
      Ui_SetText(dlg, IDC_VM_RowFile0 + 1, SetngsFile_ChkLstName(Sel().SelVehicleGroupNo));
    }
  } else if (ev.id == IDC_VM_GroupList) {
    Sel().SelGroupRow = FirstSelected(dlg, IDC_VM_GroupList);
    if (ev.code != UiNotify_ItemChanged) return;
    Sel().SelGroupNo = Sel().SelGroupRow > 0 ? Cell(dlg, IDC_VM_GroupList, Sel().SelGroupRow, 1) : 0;
    // QuillZone shows this list as well, yet its file row carries no group, so the texts change
    // for Ardo1 only.
    if (Sel().Family == kFamilyArdo1) {
      Ui_SetText(dlg, IDC_VM_RowGroup0, GrpId(Sel().SelGroupNo));
      Ui_SetText(dlg, IDC_VM_RowFile0, SetngsFile_ArdoName(Sel().SelGroupNo));
    }
  }
}

// Takes the combo's entry into gVehFacility and looks up its ID. Without a selection it shows a
// message and leaves both as they were. It returns nothing, so LoadFiles carries on with the load
// in either case.
void VehicleMgmtTakeFacility(UiHandle dlg) {
  const int i = Ui_ListSelected(dlg, IDC_VM_Facility);
  const std::string text = i < 0 ? "" : Ui_ListText(dlg, IDC_VM_Facility, i);
  // Compared before trimming, because the leading blank is part of the entry that
  // VehMgmt_FillFacilityCombo adds.
  if (text.empty() || text == " No Selection") {
    Msg_Box("No Facility is Selected", "Facility Selection", MsgBox_IconError);
    return;
  }
  gVehFacility = VehText_TrimBlanks(text);
  // Records start at index 1. Both names are trimmed so that padding cannot prevent a match, and
  // the first match wins if a name occurs twice. Without a match the facility ID keeps its
  // previous value.
  for (int32_t k = 1; k <= gFacilityCount && static_cast<size_t>(k) < gFacilityList.size(); ++k) {
    if (VehText_TrimBlanks(gFacilityList[static_cast<size_t>(k)].FacilityName) == gVehFacility) {
      gVehFacilityId = gFacilityList[static_cast<size_t>(k)].FacilityId;
      break;
    }
  }
}

// Checks that the family has the choice it needs, takes the IDs from the list row as it stands
// now, then starts the load. A missing vehicle, group or family ends in a message and a return, so
// the settings stay as they are.
void LoadFiles(UiHandle dlg) {
  VehMgmtSelection& s = Sel();
  switch (s.Family) {
    case kFamilyBigQuill:
    case kFamilyQuillMini: {
      if (s.SelVehicleRow <= 0) {
        Msg_Box("No Vehicle Selected from List", "Vehicle Selection", MsgBox_IconError);
        return;
      }
      // Ui_LvCell wants the 0-based row, while Cell takes the 1-based one and subtracts for
      // itself.
      const int row = s.SelVehicleRow - 1;
      s.SelVehicleId = Cell(dlg, IDC_VM_VehicleList, s.SelVehicleRow, 1);
      // StampIdentity copies the model, VIN and facility globals into the telematics settings, so
      // they have to be set before the load at the end.
      gVehModel = Ui_LvCell(dlg, IDC_VM_VehicleList, row, 2);
      gVehVin = Ui_LvCell(dlg, IDC_VM_VehicleList, row, 3);
      if (s.Family == kFamilyBigQuill) s.SelVehicleGroupNo = Cell(dlg, IDC_VM_VehicleList, s.SelVehicleRow, 4);
      VehicleMgmtTakeFacility(dlg);
      break;
    }
    case kFamilyArdo1:
      if (s.SelGroupRow <= 0) {
        Msg_Box("No Vehicle Type Selected from List", "Vehicle Type Selection", MsgBox_IconError);
        return;
      }
      s.SelGroupNo = Cell(dlg, IDC_VM_GroupList, s.SelGroupRow, 1);
      gVehModel = Ui_LvCell(dlg, IDC_VM_GroupList, s.SelGroupRow - 1, 2);
      break;
    // Nothing has to be picked: the file name is fixed and both stamped IDs are 0xFFFF.
    case kFamilyQuillZone: break;
    default: Msg_Box("No ECM Selected", "ECM Selection", MsgBox_IconError); return;
  }
  VehMgmt_LoadSettingsSet(dlg, s);
}

// The company, version texts and squares are renewed after every return from the screen, the lists
// only if gVehListsReloaded says that their records were replaced.
void ImportExport(UiHandle dlg) {
  ImpExp_Screen(dlg);
  Ui_SetText(dlg, IDC_VM_Company, "Company:  " + gCompany);
  ShowVersions(dlg);
  ColourSquares(dlg);
  if (gVehListsReloaded != 0) {
    VehMgmt_FillVehicleList(dlg, IDC_VM_VehicleList, gVehicleCount);
    VehMgmt_FillGroupList(dlg, IDC_VM_GroupList, gGroupCount);
    gVehListsReloaded = 0;
    // A row number of the old lists names another vehicle or group in the
    // new ones, and the refilled lists show no selection: a load waits for a
    // new choice rather than taking whatever stands in that row now.
    Sel().SelVehicleRow = 0;
    Sel().SelGroupRow = 0;
    // Laying the family out again puts the placeholders back now that the rows are 0. With no
    // family chosen the last argument is true, which keeps all four file rows visible as at the
    // opening.
    LayFamily(dlg, Sel().Family, !IsFamily(Sel().Family));
  }
  Ui_Redraw(dlg);
}

void VersionCtrl(UiHandle dlg) {
  SetngsVers_Screen(dlg);
  SetngsVersion_BuildLabels();
  ShowVersions(dlg);
  if (gSetngsVersionChanged != 0) {
    // The file names are rebuilt for the new version before the squares take their colours, and
    // the flag is cleared last so that the next visit starts afresh.
    SetngsFiles_BuildNames(gGroupCount, gEcmsFolder);
    ColourSquares(dlg);
    Ui_Redraw(dlg);
    gSetngsVersionChanged = 0;
  }
}

intptr_t VehMgmt_ScreenCB(UiHandle dlg, const UiEvent& ev) {
  switch (ev.msg) {
    case UiMsg_Init: VehicleMgmtOnInit(dlg); break;
    case UiMsg_Destroy: gHotKeyScreenOpen2 = 0; break;
    case UiMsg_Notify:
      if (ev.code == UiNotify_ItemChanged || ev.code == UiNotify_Click) OnListNotify(dlg, ev);
      break;
    case UiMsg_Command:
      // Command 2 closes the dialog whatever its code, so it is tested before other commands are
      // filtered down to clicks.
      if (ev.id == 2) {
        Ui_EndDialog(dlg, 0);
        break;
      }
      if (ev.code != UiCode_Clicked) break;
      // The option buttons' ids have no case in the switch below, so a click on one is finished
      // after this loop.
      for (const FamilyRow& r : kFamilyRows)
        if (ev.id == r.radio) LayFamily(dlg, r.family, false);
      switch (ev.id) {
        case IDC_VM_IncludeChkLst:
        case IDC_VM_IncludeRfidCards:
        case IDC_VM_IncludePasswords: OnInclude(dlg, ev.id); break;
        case IDC_VM_LoadFiles: LoadFiles(dlg); break;
        case IDC_VM_ImportExport: ImportExport(dlg); break;
        case IDC_VM_VersionCtrl: VersionCtrl(dlg); break;
        case IDC_VM_Exit: Ui_EndDialog(dlg, 0); break;
        default: break;
      }
      break;
    default: break;
  }
  return 0;
}

// The list's styles, its rows deleted, its columns added once an opening.
void PrepareList(UiHandle dlg, int list, int32_t& columnsDone,
                 std::initializer_list<std::pair<const char*, UiAlign>> columns) {
  Ui_LvAddStyle(dlg, list, UiS_GridLines | UiS_FullRow);
  Ui_LvClear(dlg, list);
  // A refill, as after an import, stops here with its rows cleared and its columns kept. Adding
  // them again would give the vehicle list twelve columns instead of six.
  if (columnsDone != 0) return;
  for (const auto& c : columns) Ui_LvAddColumn(dlg, list, c.first, 0, c.second);
  columnsDone = 1;
}

// Both callers run this after inserting the rows, so that the widths can follow the cell texts.
void AutoSize(UiHandle dlg, int list, int columns) {
  for (int c = 0; c < columns; ++c) Ui_LvAutoSizeColumn(dlg, list, c, true);
}

}  // namespace

// Record i goes into list row i - 1, which is what lets a 1-based selection row name its record.
// Index 0 is skipped and the vector's size also limits the loop: a count of 5 with 4 elements
// lists records 1 to 3. The column order is a contract, as the handlers read the ID, model, VIN
// and group back from columns 1 to 4.
void VehMgmt_FillVehicleList(UiHandle dlg, int list, int32_t count) {
  PrepareList(dlg, list, gVehListColsDone,
              {{" ", UiAlign_Center}, {"Vehicle ID", UiAlign_Right}, {"Vehicle Model", UiAlign_Left},
               {"VIN", UiAlign_Left}, {"Vehicle Group No", UiAlign_Right}, {"Description", UiAlign_Left}});
  for (int32_t i = 1; i <= count && static_cast<size_t>(i) < gVehicleList.size(); ++i) {
    const VehicleRec& v = gVehicleList[static_cast<size_t>(i)];
    const int row = Ui_LvInsertRow(dlg, list, i - 1, " ");
    Ui_LvSetCell(dlg, list, row, 1, std::to_string(v.VehId));
    Ui_LvSetCell(dlg, list, row, 2, v.VehModel);
    Ui_LvSetCell(dlg, list, row, 3, v.Vin);
    Ui_LvSetCell(dlg, list, row, 4, std::to_string(v.GroupNo));
    Ui_LvSetCell(dlg, list, row, 5, v.Description);
  }
  AutoSize(dlg, list, 6);
}

// Works like the vehicle list, with its own columns flag. The handlers read the group number from
// column 1, and LoadFiles takes the model from column 2.
void VehMgmt_FillGroupList(UiHandle dlg, int list, int32_t count) {
  PrepareList(dlg, list, gGroupListColsDone,
              {{" ", UiAlign_Center}, {"Vehicle Group No", UiAlign_Right}, {"Vehicle Model", UiAlign_Left},
               {"Description", UiAlign_Left}});
  for (int32_t i = 1; i <= count && static_cast<size_t>(i) < gGroupList.size(); ++i) {
    const GroupRec& g = gGroupList[static_cast<size_t>(i)];
    const int row = Ui_LvInsertRow(dlg, list, i - 1, " ");
    Ui_LvSetCell(dlg, list, row, 1, std::to_string(g.GroupNo));
    Ui_LvSetCell(dlg, list, row, 2, g.VehModel);
    Ui_LvSetCell(dlg, list, row, 3, g.Description);
  }
  AutoSize(dlg, list, 4);
}

// Adds entries without clearing the combo, so it is meant to run once for each dialog built; a
// second call would double the names.
void VehMgmt_FillFacilityCombo(UiHandle dlg, int combo, int32_t count) {
  Ui_ComboSetExtendedUi(dlg, combo, true);
  // The text must match the one VehicleMgmtTakeFacility tests. In the sorted combo its leading
  // blank puts it ahead of names that start with a letter or digit.
  Ui_ListAdd(dlg, combo, " No Selection");
  for (int32_t i = 1; i <= count && static_cast<size_t>(i) < gFacilityList.size(); ++i)
    Ui_ListAdd(dlg, combo, gFacilityList[static_cast<size_t>(i)].FacilityName);
}

void VehMgmt_Screen(UiHandle owner) {
  UiHandle dlg = VehScreen_Build(owner, kVehicleMgmtDlg, VehMgmt_ScreenCB, kVehicleMgmtControls, std::size(kVehicleMgmtControls),
                                 {IDC_VM_ListHeading, IDC_VM_SelHeading});
  for (int id : {0x660, 0x661, 0x662}) Ui_SetColors(dlg, id, kPageWhite, UiColor_Default);
  // Each opening creates new list views without columns. A 1 left over from the previous opening
  // would make PrepareList skip adding them.
  gVehListColsDone = 0;
  gGroupListColsDone = 0;
  VehMgmt_FillVehicleList(dlg, IDC_VM_VehicleList, gVehicleCount);
  VehMgmt_FillGroupList(dlg, IDC_VM_GroupList, gGroupCount);
  VehMgmt_FillFacilityCombo(dlg, IDC_VM_Facility, gFacilityCount);
  Ui_DialogModal(dlg);
}
