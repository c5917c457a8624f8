// The report list views of the RF-ID lists: the discover list dialog shows
// the RF transmitters heard (and, beside them, the IR zones), the RF edit
// screen the main list beside the site master list, the receiver page the
// Current and New lists.
//
// Every layout starts with a hidden column 0 (empty caption, width 0, never
// resized) so that the data, from column 1 on, can be right-aligned.
//
//   full layout (6 data columns)         master layout (3 data columns)
//   1  "RF ID"       right   #,          1  "RF ID"       right   #,
//   2  "Zone No."    centre  #,          2  "Site Code"   left    as stored
//   3  "Zone/Ped"    centre  Zone/Ped.   3  "Device Location Description"
//   4  "Transition"  centre  Transition/Flood
//   5  "Site Code"   left    the 20 characters as stored
//   6  "Device Location Description"  the 30 characters as stored
//
// Numbers go through the receiver screens' mask rule, so a zone number of 0
// shows an empty cell; texts keep their padding blanks, and a text never
// assigned (NUL bytes) shows empty. The set-ups add full-row selection and
// grid lines, insert the columns 0 wide, write placeholder rows "Column #
// Row #" and size the columns to them; every fill deletes all rows first,
// so the placeholders only give the columns a first width. A fill of 0
// entries leaves the view empty with its widths as they were.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/ui/ui.h"
#include "settings/rfid_lists.h"

void RfList_SetColumns(UiHandle dlg, int id, int columns, int placeholderRows);
void RfList_SetMasterColumns(UiHandle dlg, int id, int columns, int placeholderRows);
void RfIdList_FillListView(UiHandle dlg, const RfIdList& list, int id, int columns, int count);
// The same for a list that has only grown since the view was last filled
// from it: where the view shows the list's first entries in its order, those
// rows stay and only the entries past them are written; any other view is
// filled afresh.
void RfIdList_GrowListView(UiHandle dlg, const RfIdList& list, int id, int columns, int count);
void RfMasterList_FillListView(UiHandle dlg, const RfIdList& list, int id, int columns, int count);

// A fixed text field as the views show it: its bytes up to the first NUL.
std::string RfText(const char* field, size_t width);
// The cells of the full layout's data columns 1 to 6 for one entry.
std::array<std::string, 6> RfIdRec_Cells(const RfIdRec& rec);

// One entry of the IR discover list: an IR zone heard (1 to 15) and the
// transition flag of its IR byte (1 "Transition", 0 "Flood").
struct IrDiscoverRec {
  uint8_t ZoneNo;
  uint8_t TransFlood;
};
constexpr int32_t IrDiscoverList_Capacity = 4;
// Entries 1 to IrDiscoverList_Capacity; element 0 is never used.
using IrDiscoverList = std::array<IrDiscoverRec, IrDiscoverList_Capacity + 1>;
extern IrDiscoverList RfIrDiscoverList;
extern int32_t RfIrDiscoverList_Count;

// The IR discover list view: column 1 "Zone No." and 2 "Transition", both
// centred (2 data columns).
void IrDiscoverList_SetColumns(UiHandle dlg, int id, int columns, int placeholderRows);
void IrDiscoverList_FillListView(UiHandle dlg, const IrDiscoverList& list, int id, int columns, int count);
