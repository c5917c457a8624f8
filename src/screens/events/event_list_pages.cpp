// The two list pages of the event data window: page 3 lists every entry of
// the CAN codes table with a red X on the entries the event marks, page 4
// the inspection check list with a red X on failed critical items and a
// caution sign on failed service items; each with its "Total Faults".
#include <algorithm>
#include <array>

#include "app/app_state.h"
#include "foundation/format_mask.h"
#include "screens/events/event_data_window.h"

namespace {

// Builds two look-alike pages through one template: it adds four controls, sets fonts and columns,
// installs the page's callback and then calls that callback with an init event. The init branch
// attaches the icons, fills the list from the global code or check-list table, scrolls to the
// first marked row and writes the total. Both tables count their entries from 1 while list rows
// count from 0, so the fills shift by one. The callbacks also keep the keyboard focus of their
// page while another window is active.
constexpr UiColor kEventListPagesGrey = Ui_Rgb(219, 219, 219);
constexpr UiColor kEventListPagesTitleBlue = Ui_Rgb(165, 187, 255);

constexpr uint32_t kList = UiS_TabStop | UiS_Border | UiS_ShowSelAlways | UiS_FullRow | UiS_GridLines;
constexpr uint32_t kTotal = UiS_Border | UiS_ReadOnly | UiS_Right;

// The order of the four entries matters: EventListPagesBuild takes entry 0 as the title, 1 as the
// list and 2 as the total's caption. kPage4 keeps the same order.
const UiControl kPage3[] = {
    {IDC_LABEL_EvtP3_Title, UiKind_Label, UiS_Center, "CAN 2 (Chassis) Faults/Codes", 45, 4, 460, 11},
    {IDC_LISTVIEW_EvtP3_Codes, UiKind_ListView, kList, "", 45, 17, 460, 252},
    {IDC_LABEL_EvtP3_Total, UiKind_Label, UiS_Center, "Total Faults", 510, 240, 70, 10},
    {IDC_EDIT_EvtP3_Total, UiKind_Edit, kTotal, "", 515, 252, 60, 12},
};
const UiControl kPage4[] = {
    {IDC_LABEL_EvtP4_Title, UiKind_Label, UiS_Center, "Check List", 45, 4, 460, 11},
    {IDC_LISTVIEW_EvtP4_Items, UiKind_ListView, kList, "", 45, 17, 460, 252},
    {IDC_LABEL_EvtP4_Total, UiKind_Label, UiS_Center, "Total Faults", 510, 240, 70, 10},
    {IDC_EDIT_EvtP4_Total, UiKind_Edit, kTotal, "", 515, 252, 60, 12},
};

// Slot 0 belongs to page 3 and slot 1 to page 4; a zero handle means no focus is waiting to be
// restored.
std::array<UiHandle, 2> gListPageFocus = {};

void EventListPagesKeepFocus(int slot, const UiEvent& ev) {
  if (ev.msg != UiMsg_Activate) return;
  UiHandle& f = gListPageFocus[static_cast<size_t>(slot)];
  // Code 0 is the loss of activation, when the focused control is noted. The next activation puts
  // the focus back and clears the slot, so one note is used once.
  if (ev.code == 0) {
    f = Ui_FocusHandle();
  } else if (f) {
    Ui_SetFocusHandle(f);
    f = 0;
  }
}

// The list's columns: each as wide as its header, the last takes the rest.
void Columns(UiHandle page, int listId, std::initializer_list<const char*> headers) {
  Ui_LvAddStyle(page, listId, UiS_FullRow | UiS_GridLines);
  int used = 0, col = 0;
  // 460 is the list width in both page tables, in dialog units, and must change with them.
  const int total = Ui_DuToPxX(page, 460) - 4;
  for (const char* h : headers) {
    const bool last = col + 1 == static_cast<int>(headers.size());
    const bool description = std::string(h) == "Description";
    Ui_LvAddColumn(page, listId, h, 0, description ? UiAlign_Left : UiAlign_Center);
    Ui_LvAutoSizeColumn(page, listId, col, true);
    // The last column takes what is left but never less than its own header needs. With 700 pixels
    // in total and 60 and 90 used, it gets 550.
    if (last) Ui_LvSetColumnWidth(page, listId, col, std::max(total - used, Ui_LvColumnWidth(page, listId, col)));
    used += Ui_LvColumnWidth(page, listId, col);
    ++col;
  }
}

// An image number (1-based, 0 none) as the list's image index.
int ImageIndex(int32_t number) { return number > 0 ? number - 1 : -1; }

template <size_t N>
void EventListPagesBuild(UiHandle page, const UiControl (&table)[N], UiHandler handler) {
  Ui_AddControls(page, table);
  const UiFont body{"Arial", gFont1Points, gFont1Bold != 0};
  const UiFont heading{"Arial", gFont5Points, gFont5Bold != 0};
  Ui_SetFont(page, table[0].id, heading);
  Ui_SetColors(page, table[0].id, kEventListPagesTitleBlue, UiColor_Default);
  for (size_t i = 1; i < N; ++i) Ui_SetFont(page, table[i].id, body);
  Ui_SetColors(page, table[2].id, kEventListPagesGrey, UiColor_Default);
  // The handler tells which page is being built. The columns must exist before the init call
  // below, which writes cells into them.
  if (handler == EvtPage_CanFaults_Callback)
    CanFaultList_Columns(page, table[1].id);
  else
    ChkList_Columns(page, table[1].id);
  Ui_SetHandler(page, handler);
  handler(page, UiEvent{UiMsg_Init});
}

}  // namespace

void CanFaultList_Columns(UiHandle page, int listId) { Columns(page, listId, {"Fault", "CAN Code", "Description"}); }
void ChkList_Columns(UiHandle page, int listId) { Columns(page, listId, {"Fault", "Description"}); }

void CanFaultList_Fill(UiHandle page, int32_t count) {
  constexpr int id = IDC_LISTVIEW_EvtP3_Codes;
  Ui_LvAddStyle(page, id, UiS_FullRow | UiS_GridLines);
  Ui_LvClear(page, id);
  // Entry 0 of the table is unused, so a vector of 101 holds 100 codes. An empty vector gives -1,
  // which the next line raises to 0 and the loop skips.
  const int32_t rows = std::min(count, static_cast<int32_t>(gCanCodes.size()) - 1);
  Ui_LvSetRowCount(page, id, std::max(rows, 0));
  // Drawing stays off during the loop, so a long code table is painted once, at the end.
  Ui_LvSetRedraw(page, id, false);
  for (int32_t k = 1; k <= rows; ++k) {
    const CanCodeEntry& e = gCanCodes[static_cast<size_t>(k)];
    const int row = k - 1;
    if (e.Active) Ui_LvSetImage(page, id, row, ImageIndex(gEvtIconRedX));
    Ui_LvSetCell(page, id, row, 1, e.CodeKey);
    Ui_LvSetCell(page, id, row, 2, e.CodeText);
  }
  Ui_LvSetRedraw(page, id, true);
}

void ChkList_Fill(UiHandle page, int32_t count) {
  constexpr int id = IDC_LISTVIEW_EvtP4_Items;
  Ui_LvAddStyle(page, id, UiS_FullRow | UiS_GridLines);
  Ui_LvClear(page, id);
  for (int32_t i = 1; i <= count && i <= kEventChecklistMax; ++i) {
    const EventChecklistEntry& e = gEventChecklist[static_cast<size_t>(i)];
    // The icon needs both the flag and item class 1 or 2; a flagged item of another class is
    // listed without one.
    int image = -1;
    if (e.DataWindowFlag != 0 && e.Item.ItemClass == 1) image = ImageIndex(gEvtIconRedX);
    if (e.DataWindowFlag != 0 && e.Item.ItemClass == 2) image = ImageIndex(gEvtIconCaution);
    const int row = Ui_LvInsertRow(page, id, -1, "", image);
    Ui_LvSetCell(page, id, row, 1, Checklist_ItemText(e.Item));
  }
}

void EvtList_ShowMarks(UiHandle page, int listId, int totalId, int32_t firstMarked, int32_t marked) {
  // The number is 1-based, so entry 12 scrolls to row 11; 0 leaves the scroll position alone.
  if (firstMarked > 0) Ui_LvEnsureVisible(page, listId, firstMarked - 1);
  Ui_SetText(page, totalId, Format_Mask(marked, "####0"));
}

void EvtPage_CanFaults_Build(UiHandle page) { EventListPagesBuild(page, kPage3, EvtPage_CanFaults_Callback); }
void EvtPage_ChkList_Build(UiHandle page) { EventListPagesBuild(page, kPage4, EvtPage_ChkList_Callback); }

intptr_t EvtPage_CanFaults_Callback(UiHandle page, const UiEvent& ev) {
  if (ev.msg == UiMsg_Init) {
    Ui_LvSetImageList(page, IDC_LISTVIEW_EvtP3_Codes, gEvtImageList);
    CanFaultList_Fill(page, gCanCodeCount);
    EvtList_ShowMarks(page, IDC_LISTVIEW_EvtP3_Codes, IDC_EDIT_EvtP3_Total, gCanCodeFirstActive, gCanCodeActiveCount);
  }
  EventListPagesKeepFocus(0, ev);
  return 0;
}

intptr_t EvtPage_ChkList_Callback(UiHandle page, const UiEvent& ev) {
  if (ev.msg == UiMsg_Init) {
    Ui_LvSetImageList(page, IDC_LISTVIEW_EvtP4_Items, gEvtImageList);
    ChkList_Fill(page, gEventChecklistCount);
    EvtList_ShowMarks(page, IDC_LISTVIEW_EvtP4_Items, IDC_EDIT_EvtP4_Total, gChkListFirstFlagged,
                      gChkListFlaggedCount);
  }
  EventListPagesKeepFocus(1, ev);
  return 0;
}
