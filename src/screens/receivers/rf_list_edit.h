// The list edits the discover list and the RF edit screen share: the text
// rules of their edit rows, the update of one entry, the merge of new IDs
// into another list and the deletion of selected rows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/ui.h"
#include "settings/rfid_lists.h"

// An ID typed or taken from a cell: blanks and TABs at the start dropped,
// every double quote and comma removed, read as a number, rounded and kept
// to its low 32 bits ("1,234,567" and "\"1234567\"" read 1234567).
uint32_t RfField_Id(std::string_view text);
// A zone box: double quotes, commas, blanks and TABs removed, read, rounded
// and kept to its low 8 bits.
uint8_t RfField_Zone(std::string_view text);
// A flag box: the same characters removed, 1 when the first character,
// upper-cased, is letter, else 0.
uint8_t RfField_Flag(std::string_view text, char letter);

// Sorts entries 1 to count and finds id; the index, 0 when it is not there.
int32_t RfIdList_SortFind(RfIdList& list, int32_t count, uint32_t id);

// The edit row's values written into one entry: ZoneNo, TransFlood and
// the two texts (padded or cut to their widths); RfId and ZonePed stay.
struct RfEditRow {
  std::string Id, Zone, ZonePed, Transition, SiteCode, DevLocation;
};
void RfIdRec_TakeRow(RfIdRec& rec, const RfEditRow& row);

// Appends to dst every entry of src (1 to srcCount, all 57 bytes) whose RfId
// is not among dst's entries as they were before the merge (so two new
// entries of one ID both go in). Both lists are sorted first. At
// RfList_Capacity the merge stops with fullText followed by "1,000" (error
// icon, no title of its own); what was appended stays. Returns the new
// count of dst.
int32_t RfIdList_MergeNew(RfIdList& dst, int32_t dstCount, RfIdList& src, int32_t srcCount,
                          const std::string& fullText);

// Deletes the entries of the selected rows: one entry per ID in ids (the
// cells' IDs), an ID that no entry has is passed over. Sorts the list; the
// kept entries close up in order. Returns the new count.
int32_t RfIdList_DeleteIds(RfIdList& list, int32_t count, std::vector<uint32_t> ids);

// The IDs in the RF ID column (data column 1) of the view's selected rows.
std::vector<uint32_t> RfList_SelectedIds(UiHandle dlg, int viewId);

// Sorts a view by a clicked column: the RF ID column (1) sorts the list
// itself and refills the view with fill; any other sorts only the view's
// rows by their text.
void RfList_ColumnClick(UiHandle dlg, int viewId, int column, RfIdList& list, int32_t count,
                        void (*fill)(UiHandle, const RfIdList&, int, int, int), int columns);

extern const char* const kRfMainListFullText;    // "The Main List has reached it's maximum Size "
extern const char* const kRfMasterListFullText;  // "The Master List has reached it's maximum Size "
