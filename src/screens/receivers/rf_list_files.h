// The RF-ID list files of the RF edit screen: the main list (RfMainList) as
// an "RF RECEIVER ID MAIN LIST" file, the site master list (RfMasterList)
// as an "RF RECEIVER ID MASTER LIST" file, one format for both. Windows-1252
// text, CR LF, the name ending in "txt" (an upper-case TXT is refused).
//
//   line 1   74 blanks, then the title
//   2, 3     " "
//   4        "NOTE for manual entry: There HAS TO BE A 'TAB' between each column"
//   5, 6     " "
//   7        the headings, one TAB between each: "  RFID No.   ",
//            "     SITE CODE      ", " DEVICE LOCATION DESCRIPTION  ",
//            " ZONE NO. ", " ZONE/PED ", " TRANSITION "
//   8        as many "-" as each heading has characters, TAB-joined
//   9 on     one row per entry, six fields joined by TAB:
//              RF ID     "#,###,###,###" right-aligned in 13 characters
//              site code the 20 characters (NUL bytes written as blanks)
//              location  the 30 characters, the same way
//              zone no.  5 blanks, the zone ("#": nothing for 0), 4 blanks
//              zone/ped  3 blanks, "Zone" or "Ped.", 3 blanks
//              trans.    1 blank, "Transition" or "Flood"
//
// The writer sorts the list (RfIdRec_Compare) first. The reader takes line 1
// with blanks and TABs trimmed, in any case, as either title (a master file
// opens as the main list and the reverse); skips lines 2 to 8; then splits
// every line at its TABs and trims blanks and TABs from each field, so an
// empty site code or location stays empty. A line whose ID field (up to its
// first blank; double quotes and commas removed) does not read as a number
// other than 0 is not a row. Zone: the field's number, low 8 bits; Zone/Ped
// 1 when it starts with Z or z, transition 1 for T or t; missing fields are
// blank, 0, pedestrian and flood. The rows keep their file order, and the
// reader stops at the list's 1000 entries (the first 1000 are kept). An ID
// is kept to its low 32 bits; a line whose ID is a number that then reads 0
// (0, 4294967296) is a refused row: it is named in the open's message with
// its line number, and a file whose rows were all refused leaves the list
// as it was (no value empties the list). The file is read line by line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/ui.h"
#include "settings/rfid_lists.h"

extern const char* const kRfMainListTitle;    // "RF RECEIVER ID MAIN LIST"
extern const char* const kRfMasterListTitle;  // "RF RECEIVER ID MASTER LIST"

// The file's lines for entries 1 to count, as they stand (no sort).
std::vector<std::string> RfListFile_Lines(const RfIdList& list, int32_t count, bool master);

enum RfListRead {
  RfListRead_Ok,          // the list was replaced
  RfListRead_Full,        // replaced by its first 1000 rows; more followed
  RfListRead_NotAList,    // line 1 holds neither title; the list is unchanged
  RfListRead_OpenFailed,  // the list is unchanged
  RfListRead_NoRowTaken,  // rows were there, every one refused; the list is unchanged
};
// Reads lines (line 1 first) into list and count. refused (when given)
// receives the refused rows, each "line N: " and its text.
RfListRead RfListFile_ParseLines(const std::vector<std::string>& lines, RfIdList& list, int32_t& count,
                                 std::vector<std::string>* refused = nullptr);
// Reads the file at path (a path the user chose) into list and count.
RfListRead RfListFile_Read(const std::string& path, RfIdList& list, int32_t& count,
                           std::vector<std::string>* refused = nullptr);
// Sorts entries 1 to count and writes them to path; false when the file
// could not be written (the old file then stays).
bool RfListFile_Write(const std::string& path, RfIdList& list, int32_t count, bool master);

// The RF edit screen's "Save File" and "Open File" of either list, with
// their dialogs, questions and messages; each list keeps its current path
// (gRfMainListPath, gRfMasterListPath). Open asks first for the main list,
// refills nothing itself and returns true when the list was replaced.
void RfListFile_Save(UiHandle owner, bool master);
bool RfListFile_Open(UiHandle owner, bool master);
extern std::string gRfMainListPath;
extern std::string gRfMasterListPath;
