// "RF Edit Data" (rf_edit_screen.h).
#include "screens/receivers/rf_edit_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/pages/page_decl.h"
#include "foundation/format_mask.h"
#include "foundation/number_reader.h"
#include "platform/sys/message_box.h"
#include "screens/receivers/receiver_layout.h"
#include "screens/receivers/rf_list_edit.h"
#include "screens/receivers/rf_list_files.h"
#include "screens/receivers/rf_list_views.h"

// Lets the user edit two RF lists held in memory, the main list on the left and the master list on
// the right. A clicked row is copied into the boxes below its view; Update looks the record up
// again by the RF ID in the box, writes the boxes into it and refills the view. Merge carries main
// records into the master list, and Append carries master texts back to matching main records.
// Both lists count their records from index 1, so a search result of 0 means not found. The flags
// here mirror the check boxes, decide which controls are enabled, and are cleared again when an
// edit is carried out.
int32_t RfEdit_MainEditFlag = 0;
int32_t RfEdit_ManualAddFlag = 0;
int32_t RfEdit_MasterEditFlag = 0;
// While 1, AppendToMain copies zone number and transition flag as well as the texts. It cannot
// outlast master editing: MasterEnabling clears it as soon as that goes off.
int32_t RfEdit_UpdateZoneFlag = 0;

namespace {

// MainRowClicked and MasterRowClicked loop over literal counts of 6 and 3, which have to change
// along with these.
constexpr int kMainColumns = 6, kMasterColumns = 3;
// Multiple selection is what lets DeleteRows take several records at once.
constexpr uint32_t kRfEditViewStyle = UiS_TabStop | UiS_Border | UiS_MultiSel | UiS_ShowSelAlways;
constexpr uint32_t kBox = UiS_TabStop | UiS_Border | UiS_AutoHScroll;
constexpr int kHeadingMain = 0x6C0, kHeadingMaster = 0x6C1;

// A caption label and its box.
constexpr PageControl Caption(int id, const char* text, int x, int y, int w) {
  return {id, UiKind_Label, UiS_Right | UiS_VCenter, text, x, y, w, 13, 0, PageColors_Page};
}

// The master RF ID box is read-only and is filled by a row click, so MasterUpdate addresses a
// record picked from the view. The main RF ID box can be typed into, but just while Manual Add is
// in force.
const PageControl kRfEditControls[] = {
    {kHeadingMain, UiKind_Label, UiS_VCenter, "Main List - New Settings", 8, 6, 390, 12, 0, PageColors_Page},
    {IDC_RFED_MainView, UiKind_ListView, kRfEditViewStyle, "", 8, 20, 396, 200},
    {IDC_RFED_MainEdit, UiKind_CheckBox, kPageS_NewCheck, "Edit", 8, 226, 34, 12, 0, PageColors_Page},
    {IDC_RFED_ManualAdd, UiKind_CheckBox, kPageS_NewCheck, "Manual Add", 48, 226, 60, 12, 0, PageColors_Page},
    Caption(0x6C2, "RF ID", 8, 244, 36),
    {IDC_RFED_Id, UiKind_Edit, kBox | UiS_Right, "", 46, 244, 76, 13},
    Caption(0x6C3, "Zone No", 126, 244, 36),
    {IDC_RFED_Zone, UiKind_Edit, kBox | UiS_Right, "", 164, 244, 30, 13},
    Caption(0x6C4, "Zone/Ped", 198, 244, 40),
    {IDC_RFED_ZonePed, UiKind_Edit, kBox, "", 240, 244, 44, 13},
    Caption(0x6C5, "Transition", 288, 244, 46),
    {IDC_RFED_Transition, UiKind_Edit, kBox, "", 336, 244, 68, 13},
    Caption(0x6C6, "Site Code", 8, 262, 36),
    {IDC_RFED_SiteCode, UiKind_Edit, kBox, "", 46, 262, 110, 13},
    Caption(0x6C7, "Device Location", 160, 262, 62),
    {IDC_RFED_Location, UiKind_Edit, kBox, "", 224, 262, 180, 13},
    {IDC_RFED_Update, UiKind_Button, kPageS_Button, "Update", 8, 282, 50, 15},
    {IDC_RFED_Merge, UiKind_Button, kPageS_Button, "Merge w/ Master List", 62, 282, 96, 15},
    {IDC_RFED_Delete, UiKind_Button, kPageS_Button, "Delete Selection", 162, 282, 76, 15},
    {IDC_RFED_Open, UiKind_Button, kPageS_Button, "Open File", 290, 282, 54, 15},
    {IDC_RFED_Save, UiKind_Button, kPageS_Button, "Save File", 350, 282, 54, 15},

    {kHeadingMaster, UiKind_Label, UiS_VCenter, "Master List - RFID - Site Code - Device Location", 418, 6, 300, 12,
     0, PageColors_Page},
    {IDC_RFED_MasterView, UiKind_ListView, kRfEditViewStyle, "", 418, 20, 300, 200},
    {IDC_RFED_MasterEdit, UiKind_CheckBox, kPageS_NewCheck, "Edit", 418, 226, 34, 12, 0, PageColors_Page},
    Caption(0x6C8, "RF ID", 418, 244, 36),
    {IDC_RFED_MasterId, UiKind_Edit, UiS_ReadOnly | UiS_Border | UiS_Right, "", 456, 244, 76, 13},
    Caption(0x6C9, "Site Code", 536, 244, 40),
    {IDC_RFED_MasterSiteCode, UiKind_Edit, kBox, "", 578, 244, 140, 13},
    Caption(0x6CA, "Dev Location", 418, 262, 50),
    {IDC_RFED_MasterLocation, UiKind_Edit, kBox, "", 470, 262, 248, 13},
    {IDC_RFED_MasterUpdate, UiKind_Button, kPageS_Button, "Update", 418, 282, 44, 15},
    {IDC_RFED_Append, UiKind_Button, kPageS_Button, "Append New Settings", 466, 282, 90, 15},
    {IDC_RFED_MasterDelete, UiKind_Button, kPageS_Button, "Delete Selection", 560, 282, 76, 15},
    {IDC_RFED_UpdateZone, UiKind_CheckBox, kPageS_NewCheck, "Update Zone Info", 458, 226, 80, 12, 0,
     PageColors_Page},
    {IDC_RFED_MasterOpen, UiKind_Button, kPageS_Button, "Open File", 640, 282, 38, 15},
    {IDC_RFED_MasterSave, UiKind_Button, kPageS_Button, "Save File", 680, 282, 38, 15},
};

// RF ID and Zone/Ped are left out because they need Manual Add as well as Edit. The Open and Save
// buttons are in none of these tables, so they stay usable with editing off.
const int kMainBoxes[] = {IDC_RFED_Zone, IDC_RFED_Transition, IDC_RFED_SiteCode, IDC_RFED_Location};
const int kMainButtons[] = {IDC_RFED_Update, IDC_RFED_Merge, IDC_RFED_Delete};
const int kMasterControls[] = {IDC_RFED_UpdateZone,   IDC_RFED_MasterId, IDC_RFED_MasterSiteCode,
                               IDC_RFED_MasterLocation, IDC_RFED_MasterUpdate, IDC_RFED_Append,
                               IDC_RFED_MasterDelete};

void EnableAll(UiHandle dlg, const int* ids, size_t n, bool on) {
  for (size_t k = 0; k < n; ++k) Ui_Enable(dlg, ids[k], on);
}

// The main side's boxes and buttons from the two check boxes.
void MainEnabling(UiHandle dlg) {
  // Manual Add counts only together with Edit: ticked alone, it leaves RF ID and Zone/Ped
  // disabled.
  const bool edit = RfEdit_MainEditFlag != 0, manual = edit && RfEdit_ManualAddFlag != 0;
  EnableAll(dlg, kMainBoxes, std::size(kMainBoxes), edit);
  EnableAll(dlg, kMainButtons, std::size(kMainButtons), edit);
  Ui_Enable(dlg, IDC_RFED_Id, manual);
  Ui_Enable(dlg, IDC_RFED_ZonePed, manual);
}

// Ends a main-side edit. Flags, ticks and enabling change together, so the next Update, Merge or
// Delete needs Edit ticked again.
void MainDone(UiHandle dlg) {
  RfEdit_MainEditFlag = RfEdit_ManualAddFlag = 0;
  Ui_SetCheck(dlg, IDC_RFED_MainEdit, false);
  Ui_SetCheck(dlg, IDC_RFED_ManualAdd, false);
  MainEnabling(dlg);
}

void MasterEnabling(UiHandle dlg) {
  const bool edit = RfEdit_MasterEditFlag != 0;
  // Agreement to copy zone data holds for one editing session; ticking Edit again does not bring
  // it back.
  if (!edit) {
    RfEdit_UpdateZoneFlag = 0;
    Ui_SetCheck(dlg, IDC_RFED_UpdateZone, false);
  }
  EnableAll(dlg, kMasterControls, std::size(kMasterControls), edit);
}

// AppendToMain must call this last, since it clears the zone flag that the copying loop reads.
void MasterDone(UiHandle dlg) {
  RfEdit_MasterEditFlag = 0;
  Ui_SetCheck(dlg, IDC_RFED_MasterEdit, false);
  MasterEnabling(dlg);
}

void FillMain(UiHandle dlg) {
  RfIdList_FillListView(dlg, RfMainList, IDC_RFED_MainView, kMainColumns, RfMainList_Count);
}
void FillMaster(UiHandle dlg) {
  RfMasterList_FillListView(dlg, RfMasterList, IDC_RFED_MasterView, kMasterColumns, RfMasterList_Count);
}

bool RfEditConfirmed(const std::string& text, const char* title) {
  return Msg_Box(text, title, MsgBox_YesNo | MsgBox_IconExclamation) == MsgBox_IdYes;
}

// Works on its own copy of the text, so the caller's string stays as it was.
std::string Without(std::string text, std::string_view drop) {
  std::erase_if(text, [drop](char c) { return drop.find(c) != std::string_view::npos; });
  return text;
}

// ---- The main side's boxes on loss of focus ----

void IdLeft(UiHandle dlg) {
  std::string t = Ui_GetText(dlg, IDC_RFED_Id);
  // For an all-blank text the search gives npos, which min turns into the text's length, so the
  // whole text is erased.
  t.erase(0, std::min(t.size(), t.find_first_not_of(" \t")));
  // Quotes and commas are dropped first, so "1,234" is read as 1234. The limits are those of an
  // unsigned 32-bit ID without 0, because MainUpdate refuses to add ID 0.
  const Real v = std::clamp<Real>(Number_Read(Without(t, "\",")), 1.0L, 4294967295.0L);
  Ui_SetText(dlg, IDC_RFED_Id, Format_Mask(v, "###.00", kMaskUnits_ReceiverAccess));
}

void RfEditZoneLeft(UiHandle dlg) {
  // Zones run from 1 to 4: an entry of 0 becomes 1 and an entry of 7 becomes 4.
  const Real v = std::clamp<Real>(Number_Read(Ui_GetText(dlg, IDC_RFED_Zone)), 1.0L, 4.0L);
  Ui_SetText(dlg, IDC_RFED_Zone, Format_Mask(v, "###", kMaskUnits_ReceiverAccess));
}

// Only the first character decides, in either case: "zebra" becomes "Zone", while an empty text or
// one starting with a blank becomes "Ped.".
void FlagLeft(UiHandle dlg, int id, char letter, const char* yes, const char* no) {
  const std::string t = Ui_GetText(dlg, id);
  const bool on = !t.empty() && (t[0] == letter || t[0] == letter - 'A' + 'a');
  Ui_SetText(dlg, id, on ? yes : no);
}

// ---- The commands ----

void MainRowClicked(UiHandle dlg, int row) {
  // The order follows view columns 1 to 6. Disabled boxes are filled too, which is how the RF ID
  // that MainUpdate searches for gets there without Manual Add.
  const int ids[6] = {IDC_RFED_Id, IDC_RFED_Zone, IDC_RFED_ZonePed, IDC_RFED_Transition, IDC_RFED_SiteCode,
                      IDC_RFED_Location};
  for (int c = 0; c < 6; ++c) Ui_SetText(dlg, ids[c], Ui_LvCell(dlg, IDC_RFED_MainView, row, c + 1));
}

void MasterRowClicked(UiHandle dlg, int row) {
  const int ids[3] = {IDC_RFED_MasterId, IDC_RFED_MasterSiteCode, IDC_RFED_MasterLocation};
  for (int c = 0; c < 3; ++c) Ui_SetText(dlg, ids[c], Ui_LvCell(dlg, IDC_RFED_MasterView, row, c + 1));
}

// An ID already in the list has its record overwritten from the boxes, even under Manual Add, so
// no duplicate arises. An unknown ID is added if Manual Add is on and the ID is not 0; otherwise
// the list keeps its contents.
void MainUpdate(UiHandle dlg) {
  const RfEditRow row{Ui_GetText(dlg, IDC_RFED_Id),         Ui_GetText(dlg, IDC_RFED_Zone),
                      Ui_GetText(dlg, IDC_RFED_ZonePed),    Ui_GetText(dlg, IDC_RFED_Transition),
                      Ui_GetText(dlg, IDC_RFED_SiteCode),   Ui_GetText(dlg, IDC_RFED_Location)};
  const uint32_t id = RfField_Id(row.Id);
  const int32_t at = RfIdList_SortFind(RfMainList, RfMainList_Count, id);
  if (at != 0) {
    RfIdRec_TakeRow(RfMainList[static_cast<size_t>(at)], row);
  } else if (RfEdit_ManualAddFlag != 0 && id != 0) {
    // The last record that fits goes to index RfList_Capacity itself, because index 0 is not used
    // for records.
    if (RfMainList_Count >= RfList_Capacity) {
      Msg_Box(kRfMainListFullText + Format_Mask(RfList_Capacity, "#,###", kMaskUnits_ReceiverAccess), "",
              MsgBox_IconError);
    } else {
      RfIdRec& rec = RfMainList[static_cast<size_t>(++RfMainList_Count)];
      // The slot may still hold values of a record deleted earlier, so it is blanked before the
      // fields are set.
      rec = RfIdRec{};
      rec.RfId = id;
      rec.ZonePed = RfField_Flag(row.ZonePed, 'Z');
      RfIdRec_TakeRow(rec, row);
      // The new record was put at the end: adding 150 to 100 and 200 places it at index 3, and
      // sorting moves it to 2.
      RfIdList_Sort(RfMainList, RfMainList_Count);
    }
  }
  FillMain(dlg);
  // Editing ends in each case, also after the list-full message or when no record matched.
  MainDone(dlg);
}

// Changes site code and location of an existing record and nothing else. An unknown ID adds no
// record; the master list grows through Merge or is loaded by Open File.
void MasterUpdate(UiHandle dlg) {
  const int32_t at =
      RfIdList_SortFind(RfMasterList, RfMasterList_Count, RfField_Id(Ui_GetText(dlg, IDC_RFED_MasterId)));
  if (at != 0) {
    RfIdRec& rec = RfMasterList[static_cast<size_t>(at)];
    RfIdRec_SetSiteCode(rec, Ui_GetText(dlg, IDC_RFED_MasterSiteCode));
    RfIdRec_SetDevLocation(rec, Ui_GetText(dlg, IDC_RFED_MasterLocation));
  }
  FillMaster(dlg);
  MasterDone(dlg);
}

void MergeIntoMaster(UiHandle dlg) {
  // Answering no returns before MainDone, so Edit stays ticked and the boxes keep their contents.
  if (!RfEditConfirmed("Do you want to proceed with Merging data into the Master List? ", "Proceed w/ Merge ?")) return;
  // An empty main list leaves the master list alone, but the edit still ends below.
  if (RfMainList_Count != 0) {
    RfMasterList_Count =
        RfIdList_MergeNew(RfMasterList, RfMasterList_Count, RfMainList, RfMainList_Count, kRfMasterListFullText);
    FillMaster(dlg);
  }
  MainDone(dlg);
}

// Adds no records, despite the button's wording: it overwrites site code and location in those
// main records whose RF ID is also in the master list.
void AppendToMain(UiHandle dlg) {
  if (!RfEditConfirmed("Do you want to proceed with Appending Site and Location data to the Main List? ",
                 "Proceed w/ Appending Site and Location Data ?"))
    return;
  if (RfMasterList_Count != 0) {
    // The binary search below depends on the master list being in RF ID order.
    RfIdList_Sort(RfMasterList, RfMasterList_Count);
    RfIdList_Sort(RfMainList, RfMainList_Count);
    for (int32_t i = 1; i <= RfMainList_Count; ++i) {
      RfIdRec& rec = RfMainList[static_cast<size_t>(i)];
      const int32_t m = RfIdList_BinarySearch(rec.RfId, RfMasterList, 1, RfMasterList_Count);
      // With main IDs 5 and 7 and master IDs 7 and 9, record 5 is skipped and keeps its texts,
      // while 7 takes those of master record 1.
      if (m == 0) continue;
      const RfIdRec& from = RfMasterList[static_cast<size_t>(m)];
      // The arrays are copied whole, so a blank master text also replaces a filled one in the main
      // record.
      std::copy(std::begin(from.SiteCode), std::end(from.SiteCode), rec.SiteCode);
      std::copy(std::begin(from.DevLocation), std::end(from.DevLocation), rec.DevLocation);
      // The zone/pedestrian flag is not copied even here, so it can differ between the two lists.
      if (RfEdit_UpdateZoneFlag != 0) {
        rec.ZoneNo = from.ZoneNo;
        rec.TransFlood = from.TransFlood;
      }
    }
    FillMain(dlg);
  }
  MasterDone(dlg);
}

void DeleteRows(UiHandle dlg, bool master) {
  if (!RfEditConfirmed(master ? "Do you want to proceed with Deleting data From the Master List? "
                        : "Do you want to proceed with Deleting data from the Main List? ",
                 "Proceed w/ Delete ?"))
    return;
  const int view = master ? IDC_RFED_MasterView : IDC_RFED_MainView;
  // The selection is turned into RF IDs before anything is removed, because record positions shift
  // during deletion: with rows 2 and 3 selected, removing 2 would make 3 the new 2.
  const std::vector<uint32_t> ids = RfList_SelectedIds(dlg, view);
  if (!ids.empty()) {
    if (master) {
      RfMasterList_Count = RfIdList_DeleteIds(RfMasterList, RfMasterList_Count, ids);
      FillMaster(dlg);
    } else {
      RfMainList_Count = static_cast<uint16_t>(RfIdList_DeleteIds(RfMainList, RfMainList_Count, ids));
      FillMain(dlg);
    }
  }
  // Reached with an empty selection too, so confirming ends the edit even if nothing was deleted.
  // Answering no leaves it on.
  if (master)
    MasterDone(dlg);
  else
    MainDone(dlg);
}

void UpdateZoneClicked(UiHandle dlg) {
  RfEdit_UpdateZoneFlag = Ui_GetCheck(dlg, IDC_RFED_UpdateZone) ? 1 : 0;
  // The question comes when the box is ticked, not when it is cleared. A refusal takes back flag
  // and tick together; agreement copies nothing yet, as that waits for Append.
  if (RfEdit_UpdateZoneFlag != 0 &&
      !RfEditConfirmed("Do you want to proceed with also Appending Zone data to the Main List? ",
                 "Proceed w/ Appending Zone Data ?")) {
    RfEdit_UpdateZoneFlag = 0;
    Ui_SetCheck(dlg, IDC_RFED_UpdateZone, false);
  }
}

void Clicked(UiHandle dlg, int id) {
  switch (id) {
    case IDC_RFED_MainEdit:
      // Clearing Edit leaves the Manual Add flag and tick as they are, so ticking Edit again
      // enables RF ID and Zone/Ped at once. On the master side, Update Zone Info is cleared
      // instead.
      RfEdit_MainEditFlag = Ui_GetCheck(dlg, id) ? 1 : 0;
      MainEnabling(dlg);
      break;
    case IDC_RFED_ManualAdd:
      RfEdit_ManualAddFlag = Ui_GetCheck(dlg, id) ? 1 : 0;
      MainEnabling(dlg);
      break;
    case IDC_RFED_MasterEdit:
      RfEdit_MasterEditFlag = Ui_GetCheck(dlg, id) ? 1 : 0;
      MasterEnabling(dlg);
      break;
    case IDC_RFED_UpdateZone: UpdateZoneClicked(dlg); break;
    case IDC_RFED_Update: MainUpdate(dlg); break;
    case IDC_RFED_Merge: MergeIntoMaster(dlg); break;
    case IDC_RFED_Delete: DeleteRows(dlg, false); break;
    case IDC_RFED_MasterUpdate: MasterUpdate(dlg); break;
    case IDC_RFED_Append: AppendToMain(dlg); break;
    case IDC_RFED_MasterDelete: DeleteRows(dlg, true); break;
    case IDC_RFED_Open:
      // The view is refilled only when the open reports success; otherwise it keeps showing the
      // rows it had.
      if (RfListFile_Open(dlg, false)) FillMain(dlg);
      break;
    case IDC_RFED_Save: RfListFile_Save(dlg, false); break;
    case IDC_RFED_MasterOpen:
      if (RfListFile_Open(dlg, true)) FillMaster(dlg);
      break;
    case IDC_RFED_MasterSave: RfListFile_Save(dlg, true); break;
    default: break;
  }
}

void RfEditCommand(UiHandle dlg, const UiEvent& ev) {
  // Id 2 is Esc and the close box. It is tested first, so closing does not run the box corrections
  // below.
  if (ev.id == 2) {
    Ui_EndDialog(dlg, 0);
    return;
  }
  // Boxes are corrected when they are left, so a following click on Update reads limited numbers
  // and full words such as "Transition".
  if (Page_LeftTyped(dlg, ev)) {
    switch (ev.id) {
      case IDC_RFED_Id: IdLeft(dlg); break;
      case IDC_RFED_Zone: RfEditZoneLeft(dlg); break;
      case IDC_RFED_ZonePed: FlagLeft(dlg, ev.id, 'Z', "Zone", "Ped."); break;
      case IDC_RFED_Transition: FlagLeft(dlg, ev.id, 'T', "Transition", "Flood"); break;
      default: break;
    }
  }
  if (ev.code == UiCode_KillFocus) return;
  if (ev.code == UiCode_Clicked || ev.code == UiCode_Accel) Clicked(dlg, ev.id);
}

void RfEditNotify(UiHandle dlg, const UiEvent& ev) {
  const bool master = ev.id == IDC_RFED_MasterView;
  if (!master && ev.id != IDC_RFED_MainView) return;
  if (ev.code == UiNotify_Click) {
    int row = static_cast<int>(ev.wParam);
    // A negative row means the click names no row; the first selected one is used instead, and
    // with no selection the boxes stay unchanged.
    if (row < 0) {
      const std::vector<int> rows = Ui_LvSelectedRows(dlg, ev.id);
      if (rows.empty()) return;
      row = rows[0];
    }
    if (master)
      MasterRowClicked(dlg, row);
    else
      MainRowClicked(dlg, row);
  } else if (ev.code == UiNotify_ColumnClick) {
    const int column = static_cast<int>(ev.lParam);
    if (master)
      RfList_ColumnClick(dlg, ev.id, column, RfMasterList, RfMasterList_Count, RfMasterList_FillListView,
                         kMasterColumns);
    else
      RfList_ColumnClick(dlg, ev.id, column, RfMainList, RfMainList_Count, RfIdList_FillListView, kMainColumns);
  }
}

// Columns are set up before each fill, since the rows' cells need columns to go into.
void RfEditBeforeShow(UiHandle dlg) {
  const UiFont heading{"MS Sans Serif", 8, true};
  Ui_SetFont(dlg, kHeadingMain, heading);
  Ui_SetFont(dlg, kHeadingMaster, heading);
  RfList_SetMasterColumns(dlg, IDC_RFED_MasterView, kMasterColumns, 30);
  FillMaster(dlg);
  RfList_SetColumns(dlg, IDC_RFED_MainView, kMainColumns, 30);
  FillMain(dlg);
}

}  // namespace

intptr_t RfEdit_ScreenCB(UiHandle dlg, const UiEvent& ev) {
  switch (ev.msg) {
    case UiMsg_Init:
      // The flags are globals and outlive the dialog: closing with Edit ticked leaves 1 behind,
      // which would disagree with the fresh, unticked boxes.
      RfEdit_MainEditFlag = RfEdit_ManualAddFlag = RfEdit_MasterEditFlag = RfEdit_UpdateZoneFlag = 0;
      for (int id : {IDC_RFED_MainEdit, IDC_RFED_ManualAdd, IDC_RFED_MasterEdit, IDC_RFED_UpdateZone})
        Ui_SetCheck(dlg, id, false);
      MainEnabling(dlg);
      MasterEnabling(dlg);
      break;
    case UiMsg_Command: RfEditCommand(dlg, ev); break;
    case UiMsg_Notify: RfEditNotify(dlg, ev); break;
    default: break;
  }
  return 0;
}

// Returns 0 once the dialog has closed. Edits went straight into the lists in memory, so closing
// undoes nothing, and files change only through the Save buttons.
int RfEdit_Screen(UiHandle owner) {
  Rcvr_RunDialog(owner, "RF Edit Data", 726, 304, std::vector<PageControl>(std::begin(kRfEditControls), std::end(kRfEditControls)),
                 RfEdit_ScreenCB, RfEditBeforeShow);
  return 0;
}
