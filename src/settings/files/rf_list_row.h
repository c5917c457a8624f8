// The rows of the RF ID list in the IR/RF receiver section of the settings
// text file: the row the writer prints for an entry, and the readers that
// take a row back.
//
// A row as the writer prints it (one TAB between columns):
//
//   COLUMN  WIDTH  CONTENT
//   1       13     RF ID with "#,###,###,###", right-aligned
//   2       10     5 blanks, the zone number, 4 blanks (wider for zones
//                  of two or three digits)
//   3       10     3 blanks, "Zone" or "Ped.", 3 blanks
//   4       12/11  " Transition " or "   Flood   "
//   5       20     the site code as stored
//   6       30     the device location as stored
//
// The reading rules (a person may edit the list by hand): columns 1 to 4 are
// words separated by blanks or TABs, the RF ID word read without its '"'
// and ','; column 3 gives a zone when its word begins with "Z" or "z",
// column 4 a transition when its word begins with "T" or "t"; columns 5 and
// 6 follow the TAB after the fourth word, each up to the next TAB, less
// their leading blanks, and are stored blank-padded to their width (longer
// text cut); a line whose RF ID reads as 0 (an empty line) is not a row.
//
// A settings file holds up to a thousand rows, nearly always as the writer
// printed them: RfListRow_Read takes such a row by its fixed columns and
// hands every other line to the reader of the general rules, which gives
// the same entry for a row of the writer's layout.
#pragma once

#include <string>
#include <string_view>

#include "settings/rfid_lists.h"

// The row for entry e, in place of what row held (one buffer serves every
// row of a list). Texts that would break the row (a TAB, a line end,
// Ctrl-Z) are printed as blanks.
void RfListRow_Print(std::string& row, const RfIdRec& e);

// One row by the reading rules; false when the line is no row (e is then
// cleared or left as it was).
bool RfListRow_Read(std::string_view line, RfIdRec& e);

// The two ways RfListRow_Read takes a row. RfListRow_ReadAsPrinted takes
// only a row in the writer's layout, checked column by column, and is false
// (e left as it was) for any other line, a row of RF ID 0 too;
// RfListRow_ReadAnyLayout applies the reading rules to any line.
bool RfListRow_ReadAsPrinted(std::string_view line, RfIdRec& e);
bool RfListRow_ReadAnyLayout(std::string_view line, RfIdRec& e);

// The row in the writer's layout that text begins with, taken without
// finding the line's end first (its columns tell its length): the row's
// length when the text's first line is such a row (the row then ends at a
// CR, a LF, a Ctrl-Z or the text's end), e as RfListRow_ReadAsPrinted gives
// it; else 0, e left as it was.
size_t RfListRow_TakePrinted(std::string_view text, RfIdRec& e);
