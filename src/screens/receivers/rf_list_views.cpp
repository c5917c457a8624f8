// The RF-ID and IR discover list views (rf_list_views.h).
#include "screens/receivers/rf_list_views.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/format_mask.h"

// Sets up list views and fills them from RF-ID and IR record lists. Every view gets an untitled
// column 0 in front, so data columns count from 1; list entries also count from 1, while view rows
// count from 0, so entry i stands in row i - 1. The column functions are meant to run before the
// fill functions, which only write cells and adjust widths. The fill functions share one template
// that clears the view and asks a callback for each cell's text, and they limit the count to the
// list's capacity before any entry is read.
IrDiscoverList RfIrDiscoverList{};
int32_t RfIrDiscoverList_Count = 0;

namespace {

struct Column {
  const char* caption;
  UiAlign align;
};
const Column kFull[] = {{"RF ID", UiAlign_Right},     {"Zone No.", UiAlign_Center},
                        {"Zone/Ped", UiAlign_Center}, {"Transition", UiAlign_Center},
                        {"Site Code", UiAlign_Left},  {"Device Location Description", UiAlign_Left}};
const Column kRfListViewsMaster[] = {
    {"RF ID", UiAlign_Right}, {"Site Code", UiAlign_Left}, {"Device Location Description", UiAlign_Left}};
const Column kIr[] = {{"Zone No.", UiAlign_Center}, {"Transition", UiAlign_Center}};

constexpr uint32_t kRfListViewsViewStyle = UiS_FullRow | UiS_GridLines;

std::string Number(Real v) { return Format_Mask(v, "#,", kMaskUnits_ReceiverAccess); }

// All columns of layout are added whatever columns says; columns limits only the placeholder cells
// and the width adjustment. The placeholder text counts column 0 as the first, so data column 1 of
// the first row reads "Column 2 Row 1".
template <size_t N>
void SetUp(UiHandle dlg, int id, const Column (&layout)[N], int columns, int placeholderRows) {
  Ui_LvAddStyle(dlg, id, kRfListViewsViewStyle);
  Ui_LvAddColumn(dlg, id, "", 0, UiAlign_Left);
  for (const Column& c : layout) Ui_LvAddColumn(dlg, id, c.caption, 0, c.align);
  for (int r = 1; r <= placeholderRows; ++r) {
    const int row = Ui_LvInsertRow(dlg, id, -1, "");
    for (int c = 2; c <= columns + 1; ++c)
      Ui_LvSetCell(dlg, id, row, c - 1, "Column " + std::to_string(c) + " Row " + std::to_string(r));
  }
  for (int c = 1; c <= columns; ++c) Ui_LvAutoSizeColumn(dlg, id, c, true);
}

// Deletes every row; then, for count > 0, writes count rows of cells(i, c)
// (i from 1, data column c from 1 to columns) in one step.
template <typename Cells>
bool Fill(UiHandle dlg, int id, int columns, int count, Cells cells) {
  Ui_LvAddStyle(dlg, id, kRfListViewsViewStyle);
  Ui_LvClear(dlg, id);
  // False tells the caller that the view is now empty, so it leaves the column widths as they are.
  if (count <= 0) return false;
  Ui_LvSetRowCount(dlg, id, count);
  // Drawing is suspended while the cells are written, and must be switched on again before
  // returning or the view would stay frozen.
  Ui_LvSetRedraw(dlg, id, false);
  for (int i = 1; i <= count; ++i)
    for (int c = 1; c <= columns; ++c) Ui_LvSetCell(dlg, id, i - 1, c, cells(i, c));
  Ui_LvSetRedraw(dlg, id, true);
  return true;
}

// Keeps a negative or too large count from indexing outside the list.
int Entries(int count) { return std::clamp(count, 0, static_cast<int>(RfList_Capacity)); }

}  // namespace

// The field need not end in a NUL: without one inside width, the whole width is taken, and the
// search never reads past it.
std::string RfText(const char* field, size_t width) {
  const void* nul = std::memchr(field, 0, width);
  return std::string(field, nul ? static_cast<size_t>(static_cast<const char*>(nul) - field) : width);
}

// The order of the cells must match the captions in kFull, since both are addressed by the same
// data column.
std::array<std::string, 6> RfIdRec_Cells(const RfIdRec& rec) {
  return {Number(rec.RfId),
          Number(rec.ZoneNo),
          rec.ZonePed != 0 ? "Zone" : "Ped.",
          rec.TransFlood != 0 ? "Transition" : "Flood",
          RfText(rec.SiteCode, sizeof rec.SiteCode),
          RfText(rec.DevLocation, sizeof rec.DevLocation)};
}

void RfList_SetColumns(UiHandle dlg, int id, int columns, int placeholderRows) {
  SetUp(dlg, id, kFull, std::min(columns, 6), placeholderRows);
}

void RfList_SetMasterColumns(UiHandle dlg, int id, int columns, int placeholderRows) {
  SetUp(dlg, id, kRfListViewsMaster, std::min(columns, 3), placeholderRows);
}

void RfIdList_FillListView(UiHandle dlg, const RfIdList& list, int id, int columns, int count) {
  // A record has six cells, so a larger columns would index past the array.
  columns = std::min(columns, 6);
  std::array<std::string, 6> row;
  int rowOf = 0;
  const bool filled = Fill(dlg, id, columns, Entries(count), [&](int i, int c) {
    // Fill asks for the cells row by row, so keeping the last record's texts formats each record
    // once instead of once per column. rowOf starts at 0, which no entry has, so the first call
    // always loads.
    if (rowOf != i) {
      row = RfIdRec_Cells(list[static_cast<size_t>(i)]);
      rowOf = i;
    }
    return row[static_cast<size_t>(c - 1)];
  });
  if (!filled) return;
  for (int c = 1; c <= columns; ++c) Ui_LvAutoSizeColumn(dlg, id, c, true);
  Ui_LvAutoSizeColumn(dlg, id, 1, false);
}

void RfIdList_GrowListView(UiHandle dlg, const RfIdList& list, int id, int columns, int count) {
  const int shown = Ui_LvRowCount(dlg, id);
  count = Entries(count);
  // The rows shown must be the list's first entries in its order (a view
  // sorted by a column click is filled afresh, as before).
  bool inOrder = shown > 0 && shown < count;
  // The formatted IDs are compared, as the cells hold text. With 3 rows shown and a count of 5,
  // rows 0 to 2 are checked against entries 1 to 3, and then only entries 4 and 5 are written,
  // into rows 3 and 4.
  for (int i = 1; inOrder && i <= shown; ++i)
    inOrder = Ui_LvCell(dlg, id, i - 1, 1) == Number(list[static_cast<size_t>(i)].RfId);
  if (!inOrder) {
    RfIdList_FillListView(dlg, list, id, columns, count);
    return;
  }
  columns = std::min(columns, 6);
  // A few rows at a time, each cell asking for a repaint of its own place
  // only (none below the visible part); a refill, or suspending the
  // drawing, would draw every visible row again.
  Ui_LvSetRowCount(dlg, id, count);
  for (int i = shown + 1; i <= count; ++i) {
    const std::array<std::string, 6> row = RfIdRec_Cells(list[static_cast<size_t>(i)]);
    for (int c = 1; c <= columns; ++c) Ui_LvSetCell(dlg, id, i - 1, c, row[static_cast<size_t>(c - 1)]);
  }
  for (int c = 1; c <= columns; ++c) Ui_LvAutoSizeColumn(dlg, id, c, true);
  Ui_LvAutoSizeColumn(dlg, id, 1, false);
}

void RfMasterList_FillListView(UiHandle dlg, const RfIdList& list, int id, int columns, int count) {
  // The master layout has three columns; without this limit, columns from 4 on would repeat the
  // location text.
  columns = std::min(columns, 3);
  const bool filled = Fill(dlg, id, columns, Entries(count), [&](int i, int c) {
    const RfIdRec& rec = list[static_cast<size_t>(i)];
    if (c == 1) return Number(rec.RfId);
    return c == 2 ? RfText(rec.SiteCode, sizeof rec.SiteCode) : RfText(rec.DevLocation, sizeof rec.DevLocation);
  });
  if (!filled) return;
  for (int c = 1; c <= columns; ++c) Ui_LvAutoSizeColumn(dlg, id, c, false);
}

void IrDiscoverList_SetColumns(UiHandle dlg, int id, int columns, int placeholderRows) {
  SetUp(dlg, id, kIr, std::min(columns, 2), placeholderRows);
}

void IrDiscoverList_FillListView(UiHandle dlg, const IrDiscoverList& list, int id, int columns, int count) {
  columns = std::min(columns, 2);
  // This list has its own capacity, so the count is limited by that instead of by Entries.
  const bool filled =
      Fill(dlg, id, columns, std::clamp(count, 0, static_cast<int>(IrDiscoverList_Capacity)), [&](int i, int c) {
        const IrDiscoverRec& rec = list[static_cast<size_t>(i)];
        return c == 1 ? Number(rec.ZoneNo) : std::string(rec.TransFlood != 0 ? "Transition" : "Flood");
      });
  if (!filled) return;
  for (int c = 1; c <= columns; ++c) Ui_LvAutoSizeColumn(dlg, id, c, true);
  Ui_LvAutoSizeColumn(dlg, id, columns, false);
}
