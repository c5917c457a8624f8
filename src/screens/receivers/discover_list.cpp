// The discover list screen ("IR/RF Discovery" of receivers answering in the
// two-ID form, discovery.h): it collects the IR zones and the RF
// transmitters the receiver hears, lets the RF entries be completed and
// deleted, and merges them into the New list RfMainList.
//
// Every 0.1 s a pass decodes the reply: IR zone (byte 5, bit 7 transition),
// the first transmitter (RF byte 6, ID 7-10) and the second (11, 12-15; it
// counts when its zone is not 0 and its ID differs from the first's). The
// digits show the IR zone and the second transmitter if heard, else the
// first, as a zone or a pedestrian number (blank when none). A new IR zone
// joins the IR list (4 zones at most, each zone once); the transmitters
// join the RF list (1000 IDs, each ID once) only when the first one was
// heard, so a second heard alone is not recorded. The views are filled
// again only when something was added.
//
// Opening leaves both lists as they are (only "Discover ON" empties them)
// and shows both views empty; a click on the "RF ID" header shows the list.
#include "screens/receivers/discover_list.h"

#include <algorithm>

#include "app/pages/page_decl.h"
#include "foundation/format_mask.h"
#include "foundation/number_reader.h"
#include "link/corvan_commands.h"
#include "platform/sys/message_box.h"
#include "screens/receivers/receiver_layout.h"
#include "screens/receivers/receiver_screens.h"
#include "screens/receivers/rf_list_edit.h"
#include "screens/receivers/rf_list_views.h"

namespace {

constexpr unsigned DiscoverListWM_DEFERRED_START = Ui_User(998);
constexpr uint64_t kDiscoverListPassMs = 100;
constexpr int kRfColumns = 6;

constexpr UiColor kDiscoverListRed = Ui_Rgb(255, 0, 0);
constexpr UiColor kBlue = Ui_Rgb(0, 0, 255);
constexpr UiColor kDiscoverListGreen = Ui_Rgb(0, 128, 0);

int32_t gEditMode = 0;

const int kEditControls[] = {IDC_DLIST_Zone,   IDC_DLIST_Transition, IDC_DLIST_SiteCode, IDC_DLIST_Location,
                             IDC_DLIST_Update, IDC_DLIST_Merge,      IDC_DLIST_Delete};

constexpr uint32_t kViewStyle = UiS_TabStop | UiS_Border | UiS_MultiSel | UiS_ShowSelAlways;
constexpr uint8_t kBold = 0;  // the headings get their bold font before the dialog shows

const PageControl kControls[] = {
    {0x690, UiKind_Label, UiS_Center | UiS_VCenter, "Discover IR", 8, 6, 150, 12, kBold, PageColors_Page},
    {IDC_DLIST_IrView, UiKind_ListView, kViewStyle, "", 8, 20, 150, 70},
    {0x691, UiKind_Label, UiS_Center | UiS_VCenter, "Discover ON/OFF", 8, 96, 150, 12, kBold, PageColors_Page},
    {IDC_DISC_Status, UiKind_Edit, UiS_ReadOnly | UiS_Center | UiS_Border, "OFF", 53, 110, 60, 13},
    {IDC_DISC_On, UiKind_Button, kPageS_Button, "Discover ON", 8, 128, 72, 15},
    {IDC_DISC_Off, UiKind_Button, kPageS_Button, "Discover OFF", 86, 128, 72, 15},
    {0x692, UiKind_Label, UiS_Center | UiS_VCenter, "Discover Hold Time [S]", 8, 150, 150, 12, 0, PageColors_Page},
    {IDC_DISC_HoldTime, UiKind_Edit, kPageS_NewBox, "", 58, 164, 50, 13},
    {0x693, UiKind_Label, UiS_Center | UiS_VCenter, "Discover RF", 170, 6, 382, 12, kBold, PageColors_Page},
    {IDC_DLIST_RfView, UiKind_ListView, kViewStyle, "", 170, 20, 382, 196},
    {IDC_DLIST_IrDigit, UiKind_Label, UiS_Center | UiS_VCenter, "8", 8, 186, 48, 58},
    {IDC_DLIST_RfZoneDigit, UiKind_Label, UiS_Center | UiS_VCenter, "8", 59, 186, 48, 58},
    {IDC_DLIST_RfPedDigit, UiKind_Label, UiS_Center | UiS_VCenter, "8", 110, 186, 48, 58},
    {0x694, UiKind_Label, UiS_Center | UiS_VCenter, "IR Zone No", 6, 246, 52, 12, 0, PageColors_Page},
    {0x695, UiKind_Label, UiS_Center | UiS_VCenter, "RF Zone No", 57, 246, 52, 12, 0, PageColors_Page},
    {0x696, UiKind_Label, UiS_Center | UiS_VCenter, "RF Ped No", 108, 246, 52, 12, 0, PageColors_Page},
    {IDC_DLIST_Edit, UiKind_CheckBox, kPageS_NewCheck, "Edit", 170, 238, 36, 12, 0, PageColors_Page},
    {0x697, UiKind_Label, UiS_Center | UiS_VCenter, "RF ID", 210, 224, 64, 12, 0, PageColors_Page},
    {0x698, UiKind_Label, UiS_Center | UiS_VCenter, "Zone No", 278, 224, 40, 12, 0, PageColors_Page},
    {0x699, UiKind_Label, UiS_Center | UiS_VCenter, "Zone/Ped", 322, 224, 40, 12, 0, PageColors_Page},
    {0x69A, UiKind_Label, UiS_Center | UiS_VCenter, "Transition", 366, 224, 50, 12, 0, PageColors_Page},
    {0x69B, UiKind_Label, UiS_Center | UiS_VCenter, "Site Code", 420, 224, 132, 12, 0, PageColors_Page},
    {IDC_DLIST_Id, UiKind_Edit, kPageS_CurBox, "", 210, 238, 64, 13},
    {IDC_DLIST_Zone, UiKind_Edit, kPageS_NewBox, "", 278, 238, 40, 13},
    {IDC_DLIST_ZonePed, UiKind_Edit, UiS_ReadOnly | UiS_Border, "", 322, 238, 40, 13},
    {IDC_DLIST_Transition, UiKind_Edit, UiS_TabStop | UiS_Border, "", 366, 238, 50, 13},
    {IDC_DLIST_SiteCode, UiKind_Edit, UiS_TabStop | UiS_Border | UiS_AutoHScroll, "", 420, 238, 132, 13},
    {0x69C, UiKind_Label, UiS_Right | UiS_VCenter, "Device Location", 170, 258, 62, 12, 0, PageColors_Page},
    {IDC_DLIST_Location, UiKind_Edit, UiS_TabStop | UiS_Border | UiS_AutoHScroll, "", 236, 257, 316, 13},
    {IDC_DLIST_Update, UiKind_Button, kPageS_Button, "Update", 236, 278, 60, 15},
    {IDC_DLIST_Merge, UiKind_Button, kPageS_Button, "Merge w/ New Settings", 302, 278, 110, 15},
    {IDC_DLIST_Delete, UiKind_Button, kPageS_Button, "Delete Selection", 418, 278, 80, 15},
};

void SetEditMode(UiHandle dlg, int32_t on) {
  gEditMode = on;
  Ui_SetCheck(dlg, IDC_DLIST_Edit, on != 0);
  for (int id : kEditControls) Ui_Enable(dlg, id, on != 0);
}

void FillRf(UiHandle dlg) {
  RfIdList_FillListView(dlg, RfRfDiscoverList, IDC_DLIST_RfView, kRfColumns, RfRfDiscoverList_Count);
}
void FillIr(UiHandle dlg) {
  IrDiscoverList_FillListView(dlg, RfIrDiscoverList, IDC_DLIST_IrView, 2, RfIrDiscoverList_Count);
}

uint32_t Be32(size_t at) {
  return static_cast<uint32_t>(gRxBuf[at]) << 24 | static_cast<uint32_t>(gRxBuf[at + 1]) << 16 |
         static_cast<uint32_t>(gRxBuf[at + 2]) << 8 | gRxBuf[at + 3];
}

struct Heard {
  uint8_t zone, zoneFlag, transition;
  uint32_t id;
};
Heard HeardAt(size_t rfByte) {
  const uint8_t b = gRxBuf[rfByte];
  return {static_cast<uint8_t>(b & 0x0F), static_cast<uint8_t>(b >> 7), static_cast<uint8_t>((b >> 4) & 1),
          Be32(rfByte + 1)};
}

bool RfKnown(uint32_t id) {
  for (int32_t i = 1; i <= RfRfDiscoverList_Count; ++i)
    if (RfRfDiscoverList[static_cast<size_t>(i)].RfId == id) return true;
  return false;
}

void RfAppend(const Heard& h) {
  RfIdRec& rec = RfRfDiscoverList[static_cast<size_t>(++RfRfDiscoverList_Count)];
  rec = RfIdRec{};
  rec.RfId = h.id;
  rec.ZoneNo = h.zone;
  rec.ZonePed = h.zoneFlag;
  rec.TransFlood = h.transition;
}

std::string Blankable(int32_t v) { return v == 0 ? " " : Format_Mask(v, "##0", kMaskUnits_ReceiverAccess); }

void DecodeTwoIds(UiHandle dlg) {
  const DiscoverListPass p = DiscoverList_TakeTwoIds();
  Ui_SetText(dlg, IDC_DLIST_IrDigit, Blankable(p.IrZone));
  Ui_SetText(dlg, IDC_DLIST_RfZoneDigit, Blankable(p.RfZone));
  Ui_SetText(dlg, IDC_DLIST_RfPedDigit, Blankable(p.RfPed));
  if (p.IrAdded) FillIr(dlg);
  if (p.RfAdded) RfIdList_GrowListView(dlg, RfRfDiscoverList, IDC_DLIST_RfView, kRfColumns, RfRfDiscoverList_Count);
}

}  // namespace

DiscoverListPass DiscoverList_TakeTwoIds() {
  const uint8_t irZone = gRxBuf[5] & 0x0F, irTransition = gRxBuf[5] >> 7;
  const Heard first = HeardAt(6), second = HeardAt(11);
  const bool secondHeard = second.zone != 0 && second.id != first.id;

  DiscoverListPass p;
  p.IrZone = irZone;
  const Heard* shown = second.zone != 0 ? &second : first.zone != 0 ? &first : nullptr;
  p.RfZone = shown && shown->zoneFlag ? shown->zone : 0;
  p.RfPed = shown && !shown->zoneFlag ? shown->zone : 0;

  if (irZone != 0 && RfIrDiscoverList_Count < IrDiscoverList_Capacity) {
    bool known = false;
    for (int32_t i = 1; i <= RfIrDiscoverList_Count; ++i)
      known = known || RfIrDiscoverList[static_cast<size_t>(i)].ZoneNo == irZone;
    if (!known) {
      RfIrDiscoverList[static_cast<size_t>(++RfIrDiscoverList_Count)] = {irZone, irTransition};
      p.IrAdded = true;
    }
  }

  if (first.zone == 0) return p;
  const int32_t before = RfRfDiscoverList_Count;
  if (RfRfDiscoverList_Count < RfList_Capacity && !RfKnown(first.id)) RfAppend(first);
  if (secondHeard && RfRfDiscoverList_Count < RfList_Capacity && !RfKnown(second.id)) RfAppend(second);
  p.RfAdded = RfRfDiscoverList_Count != before;
  return p;
}

namespace {

RfEditRow EditRow(UiHandle dlg) {
  return {Ui_GetText(dlg, IDC_DLIST_Id),         Ui_GetText(dlg, IDC_DLIST_Zone),
          Ui_GetText(dlg, IDC_DLIST_ZonePed),    Ui_GetText(dlg, IDC_DLIST_Transition),
          Ui_GetText(dlg, IDC_DLIST_SiteCode),   Ui_GetText(dlg, IDC_DLIST_Location)};
}

void RowClicked(UiHandle dlg) {
  const std::vector<int> rows = Ui_LvSelectedRows(dlg, IDC_DLIST_RfView);
  if (rows.empty()) return;
  const int ids[6] = {IDC_DLIST_Id,         IDC_DLIST_Zone,     IDC_DLIST_ZonePed,
                      IDC_DLIST_Transition, IDC_DLIST_SiteCode, IDC_DLIST_Location};
  for (int c = 0; c < 6; ++c) Ui_SetText(dlg, ids[c], Ui_LvCell(dlg, IDC_DLIST_RfView, rows[0], c + 1));
}

void Update(UiHandle dlg) {
  const RfEditRow row = EditRow(dlg);
  const int32_t at = RfIdList_SortFind(RfRfDiscoverList, RfRfDiscoverList_Count, RfField_Id(row.Id));
  if (at != 0) RfIdRec_TakeRow(RfRfDiscoverList[static_cast<size_t>(at)], row);
  FillRf(dlg);
  SetEditMode(dlg, 0);
}

bool Confirmed(const char* text, const char* title) {
  return Msg_Box(text, title, MsgBox_YesNo | MsgBox_IconExclamation) == MsgBox_IdYes;
}

void Merge(UiHandle dlg) {
  if (!Confirmed("Do you want to proceed with Merging data into the Main List? ", "Proceed w/ Merge ?")) return;
  RfMainList_Count = static_cast<uint16_t>(
      RfIdList_MergeNew(RfMainList, RfMainList_Count, RfRfDiscoverList, RfRfDiscoverList_Count, kRfMainListFullText));
  SetEditMode(dlg, 0);
}

void Delete(UiHandle dlg) {
  if (!Confirmed("Do you want to proceed with Deleting data from the Discover List? ", "Proceed w/ Delete ?")) return;
  const std::vector<uint32_t> ids = RfList_SelectedIds(dlg, IDC_DLIST_RfView);
  if (!ids.empty()) {
    RfRfDiscoverList_Count = RfIdList_DeleteIds(RfRfDiscoverList, RfRfDiscoverList_Count, ids);
    FillRf(dlg);
  }
  SetEditMode(dlg, 0);
}

void ZoneLeft(UiHandle dlg) {
  // Rounded, then its low byte: -3 is the byte 253 and so 4, 256 the byte 0
  // and so 1.
  const uint8_t byte = Number_Read8(Ui_GetText(dlg, IDC_DLIST_Zone));
  Ui_SetText(dlg, IDC_DLIST_Zone, Format_Mask(std::clamp<int>(byte, 1, 4), "###", kMaskUnits_ReceiverAccess));
}

void TransitionLeft(UiHandle dlg) {
  const std::string t = Ui_GetText(dlg, IDC_DLIST_Transition);
  const bool transition = !t.empty() && (t[0] == 'T' || t[0] == 't');
  Ui_SetText(dlg, IDC_DLIST_Transition, transition ? "Transition" : "Flood");
}

void DiscoverOn(UiHandle dlg) {
  RfIrDiscoverList_Count = 0;
  RfRfDiscoverList_Count = 0;
  FillIr(dlg);
  FillRf(dlg);
  RfDiscovery_Switch(dlg, true);
}

void DiscoverListOpening(UiHandle dlg) {
  gRfDiscoveryPasses = 0;
  IrDiscoverList_SetColumns(dlg, IDC_DLIST_IrView, 2, 30);
  IrDiscoverList_FillListView(dlg, RfIrDiscoverList, IDC_DLIST_IrView, 2, 0);
  RfList_SetColumns(dlg, IDC_DLIST_RfView, kRfColumns, 30);
  RfIdList_FillListView(dlg, RfRfDiscoverList, IDC_DLIST_RfView, kRfColumns, 0);
  SetEditMode(dlg, 0);
  Ui_SetText(dlg, IDC_DISC_Status, "OFF");
}

void Command(UiHandle dlg, const UiEvent& ev) {
  const bool clicked = ev.code == UiCode_Clicked || ev.code == UiCode_Accel;
  if (Page_LeftTyped(dlg, ev)) {
    if (ev.id == IDC_DISC_HoldTime) RfDiscovery_TakeHoldTime(dlg);
    if (ev.id == IDC_DLIST_Zone) ZoneLeft(dlg);
    if (ev.id == IDC_DLIST_Transition) TransitionLeft(dlg);
  }
  if (ev.code == UiCode_KillFocus) return;
  if (ev.id == 2) {
    Ui_EndDialog(dlg, 0);
    return;
  }
  if (!clicked) return;
  switch (ev.id) {
    case IDC_DISC_On: DiscoverOn(dlg); break;
    case IDC_DISC_Off: RfDiscovery_Switch(dlg, false); break;
    case IDC_DLIST_Edit:
      // The list is edited with the discovery ended (its passes add to the
      // list the edit works on); the loop ends at its next turn.
      if (Ui_GetCheck(dlg, IDC_DLIST_Edit)) gRfDiscoveryRunning = 0;
      SetEditMode(dlg, Ui_GetCheck(dlg, IDC_DLIST_Edit) ? 1 : 0);
      break;
    case IDC_DLIST_Update: Update(dlg); break;
    case IDC_DLIST_Merge: Merge(dlg); break;
    case IDC_DLIST_Delete: Delete(dlg); break;
    default: break;
  }
}

void Notify(UiHandle dlg, const UiEvent& ev) {
  if (ev.id != IDC_DLIST_RfView) return;
  if (ev.code == UiNotify_Click) RowClicked(dlg);
  if (ev.code == UiNotify_ColumnClick)
    RfList_ColumnClick(dlg, IDC_DLIST_RfView, static_cast<int>(ev.lParam), RfRfDiscoverList, RfRfDiscoverList_Count,
                       RfIdList_FillListView, kRfColumns);
}

void BeforeShow(UiHandle dlg) {
  const UiFont digits{"Microsoft Sans Serif", 72, true};
  const UiFont heading{"MS Sans Serif", 8, true};
  for (int id : {0x690, 0x691, 0x693}) Ui_SetFont(dlg, id, heading);
  const std::pair<int, UiColor> colours[] = {
      {IDC_DLIST_IrDigit, kDiscoverListRed}, {IDC_DLIST_RfZoneDigit, kBlue}, {IDC_DLIST_RfPedDigit, kDiscoverListGreen}};
  for (auto [id, colour] : colours) {
    Ui_SetFont(dlg, id, digits);
    Ui_SetColors(dlg, id, UiColor_Default, colour);
  }
}

}  // namespace

intptr_t RfDiscoverList_ScreenCB(UiHandle dlg, const UiEvent& ev) {
  switch (ev.msg) {
    case UiMsg_Init: DiscoverListOpening(dlg); break;
    case DiscoverListWM_DEFERRED_START: {
      // As in the discovery window: "Discover ON" or "OFF" clicked while
      // the loop runs ends it first, then switches (no loop inside a loop).
      // "Update", "Merge" and "Delete" end it too before they change the
      // list its passes add to (and before Merge's and Delete's questions).
      UiWorkHold hold(dlg, [](UiHandle) { gRfDiscoveryRunning = 0; },
                      {IDC_DISC_On, IDC_DISC_Off, IDC_DLIST_Update, IDC_DLIST_Merge, IDC_DLIST_Delete});
      RfDiscovery_Loop(dlg, kDiscoverListPassMs, kRfTwoIdBytes, DecodeTwoIds);
      break;
    }
    case UiMsg_Destroy: gRfDiscoveryRunning = 0; break;
    case UiMsg_Command: Command(dlg, ev); break;
    case UiMsg_Notify: Notify(dlg, ev); break;
    default: break;
  }
  return 0;
}

void RfDiscoverList_Screen(UiHandle owner) {
  gRfDiscoveryRunning = 0;
  Rcvr_RunDialog(owner, "IR/RF Discovery", 560, 300,
                 std::vector<PageControl>(std::begin(kControls), std::end(kControls)), RfDiscoverList_ScreenCB,
                 BeforeShow);
}
