// The shared list edits of the discover list and the RF edit screen
// (rf_list_edit.h).
#include "screens/receivers/rf_list_edit.h"

#include <algorithm>
#include <cctype>

#include "foundation/format_mask.h"
#include "foundation/number_reader.h"
#include "platform/sys/message_box.h"

// Edits 1-based lists of RF-ID records whose count the caller holds. Text from edit rows or view
// cells is turned into numbers and flags by the field functions, and the list functions work on
// those values. Find, merge and delete sort the lists they are given first, because the binary
// search and the one-pass deletion rely on ascending IDs; an entry index held from before such a
// call may then point at another entry. Merge and delete return the new count, which the caller
// has to store.
const char* const kRfMainListFullText = "The Main List has reached it's maximum Size ";
const char* const kRfMasterListFullText = "The Master List has reached it's maximum Size ";

namespace {

std::string RfListEditWithout(std::string_view text, std::string_view drop) {
  std::string out;
  for (char c : text)
    if (drop.find(c) == std::string_view::npos) out += c;
  return out;
}

}  // namespace

uint32_t RfField_Id(std::string_view text) {
  const size_t start = text.find_first_not_of(" \t");
  return Number_ReadLow32(start == std::string_view::npos ? "" : RfListEditWithout(text.substr(start), "\","));
}

uint8_t RfField_Zone(std::string_view text) { return Number_Read8(RfListEditWithout(text, "\", \t")); }

uint8_t RfField_Flag(std::string_view text, char letter) {
  const std::string t = RfListEditWithout(text, "\", \t");
  // letter must be given in upper case, since only the text is converted.
  return !t.empty() && std::toupper(static_cast<unsigned char>(t[0])) == letter ? 1 : 0;
}

int32_t RfIdList_SortFind(RfIdList& list, int32_t count, uint32_t id) {
  RfIdList_Sort(list, count);
  return RfIdList_BinarySearch(id, list, 1, count);
}

void RfIdRec_TakeRow(RfIdRec& rec, const RfEditRow& row) {
  rec.ZoneNo = RfField_Zone(row.Zone);
  rec.TransFlood = RfField_Flag(row.Transition, 'T');
  RfIdRec_SetSiteCode(rec, row.SiteCode);
  RfIdRec_SetDevLocation(rec, row.DevLocation);
}

int32_t RfIdList_MergeNew(RfIdList& dst, int32_t dstCount, RfIdList& src, int32_t srcCount,
                          const std::string& fullText) {
  dstCount = std::clamp<int32_t>(dstCount, 0, RfList_Capacity);
  srcCount = std::clamp<int32_t>(srcCount, 0, RfList_Capacity);
  if (srcCount == 0) return dstCount;
  RfIdList_Sort(src, srcCount);
  RfIdList_Sort(dst, dstCount);
  const int32_t before = dstCount;
  int32_t n = dstCount;
  for (int32_t i = 1; i <= srcCount; ++i) {
    const RfIdRec& rec = src[static_cast<size_t>(i)];
    // Searches only entries 1 to before, because the entries appended behind them break the sort
    // order. Merging 3, 7 into 5, 9 leaves 5, 9, 3, 7 until the next sort.
    if (RfIdList_BinarySearch(rec.RfId, dst, 1, before) != 0) continue;
    if (n >= RfList_Capacity) {
      Msg_Box(fullText + Format_Mask(RfList_Capacity, "#,###", kMaskUnits_ReceiverAccess), "", MsgBox_IconError);
      break;
    }
    dst[static_cast<size_t>(++n)] = rec;
  }
  return n;
}

int32_t RfIdList_DeleteIds(RfIdList& list, int32_t count, std::vector<uint32_t> ids) {
  count = std::clamp<int32_t>(count, 0, RfList_Capacity);
  RfIdList_Sort(list, count);
  std::sort(ids.begin(), ids.end());
  // Both sequences ascend, so one pass is enough: entries 3, 5, 5, 8 with ids 4, 5 skip the 4,
  // drop the first 5 and leave 3, 5, 8.
  size_t p = 0;
  int32_t kept = 0;
  for (int32_t i = 1; i <= count; ++i) {
    const uint32_t id = list[static_cast<size_t>(i)].RfId;
    while (p < ids.size() && ids[p] < id) ++p;  // an ID no entry has
    if (p < ids.size() && ids[p] == id) {
      ++p;
      continue;
    }
    list[static_cast<size_t>(++kept)] = list[static_cast<size_t>(i)];
  }
  return kept;
}

std::vector<uint32_t> RfList_SelectedIds(UiHandle dlg, int viewId) {
  std::vector<uint32_t> ids;
  // Rows are identified by ID, not by position, because a sort by another column reorders only the
  // view.
  for (int row : Ui_LvSelectedRows(dlg, viewId)) ids.push_back(RfField_Id(Ui_LvCell(dlg, viewId, row, 1)));
  return ids;
}

void RfList_ColumnClick(UiHandle dlg, int viewId, int column, RfIdList& list, int32_t count,
                        void (*fill)(UiHandle, const RfIdList&, int, int, int), int columns) {
  if (column == 1) {
    RfIdList_Sort(list, count);
    fill(dlg, list, viewId, columns, count);
  } else {
    Ui_LvSortRowsByText(dlg, viewId, column);
  }
}
