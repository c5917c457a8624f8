// The RF-ID list files (rf_list_files.h).
#include "screens/receivers/rf_list_files.h"

#include <algorithm>
#include <string_view>

#include "foundation/format_mask.h"
#include "foundation/number_reader.h"
#include "foundation/text_file.h"
#include "foundation/text_file_dialogs.h"
#include "platform/sys/folders.h"
#include "platform/sys/message_box.h"
#include "screens/receivers/rf_list_edit.h"

// Converts RF-ID lists to and from a TAB-separated text format, and runs the open and save dialogs
// around it. Reading passes each line after the heading block through one row collector, which
// parses it and either stores the record, names it as refused or skips it; both readers share that
// collector, so text in memory and a file follow the same rules. Writing sorts the list and then
// formats it into lines. The dialog functions pick the main or master list, its count and its
// remembered path from one flag, and the open function stores the new count only after a
// successful read.
const char* const kRfMainListTitle = "RF RECEIVER ID MAIN LIST";
const char* const kRfMasterListTitle = "RF RECEIVER ID MASTER LIST";
std::string gRfMainListPath;
std::string gRfMasterListPath;

namespace {

const char* const kRfRowRule = "an RF ID is a number from 1 to 4,294,967,295";
const char* const kHeadings[6] = {"  RFID No.   ", "     SITE CODE      ", " DEVICE LOCATION DESCRIPTION  ",
                                  " ZONE NO. ",    " ZONE/PED ",           " TRANSITION "};
constexpr size_t kHeaderLines = 8;

// Takes exactly width characters, so a field that fills its whole array needs no terminating NUL.
std::string Fixed(const char* field, size_t width) {
  std::string s(field, width);
  std::replace(s.begin(), s.end(), '\0', ' ');
  return s;
}

std::string_view Trim(std::string_view s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string_view::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

std::string_view FirstWord(std::string_view s) { return s.substr(0, s.find_first_of(" \t")); }

// Converts ASCII letters only, so the result does not depend on the locale.
std::string Upper(std::string_view s) {
  std::string u(s);
  for (char& c : u)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return u;
}

// letter must be an upper-case ASCII letter; its lower-case form is computed from it.
bool FirstIs(std::string_view field, char letter) {
  return !field.empty() && (field[0] == letter || field[0] == letter - 'A' + 'a');
}

// One row into rec; false when the line is not a row.
bool ParseRow(std::string_view line, RfIdRec& rec) {
  // On a blank line find_first_not_of gives npos, and the min turns that into the line's length,
  // so substr yields an empty view instead of throwing. Leading TABs go as well: the first text on
  // the line is taken as the ID, even if an empty field stood before it.
  line = line.substr(std::min(line.size(), line.find_first_not_of(" \t")));
  std::string_view fields[6];
  // Fields the line does not reach stay empty views, and anything behind a sixth TAB is ignored.
  // "12<TAB><TAB>Hall" gives the ID "12", an empty site code and the location "Hall".
  for (size_t f = 0; f < 6 && !line.empty(); ++f) {
    const size_t tab = line.find('\t');
    fields[f] = Trim(line.substr(0, tab));
    line = tab == std::string_view::npos ? std::string_view{} : line.substr(tab + 1);
  }
  const uint32_t id = RfField_Id(FirstWord(fields[0]));
  if (id == 0) return false;
  // Clears the record first, so nothing of its earlier content remains beside the parsed fields.
  rec = RfIdRec{};
  rec.RfId = id;
  RfIdRec_SetSiteCode(rec, std::string(fields[1]));
  RfIdRec_SetDevLocation(rec, std::string(fields[2]));
  rec.ZoneNo = Number_Read8(FirstWord(fields[3]));
  rec.ZonePed = FirstIs(FirstWord(fields[4]), 'Z') ? 1 : 0;
  rec.TransFlood = FirstIs(FirstWord(fields[5]), 'T') ? 1 : 0;
  return true;
}

// The rows of a list file as they are read, line by line: the accepted ones
// into the list, the refused ones named.
struct RfListRows {
  // Rows are written straight into the caller's list while n counts them apart from the caller's
  // count. The list is therefore untouched only as long as no row has been accepted.
  RfIdList& list;
  std::vector<std::string>* refused;
  int32_t n = 0;
  size_t refusedRows = 0;
  bool full = false;

  // Line lineNo (counted from 1) of the file; false once the list is full
  // and a further row came (the reading stops there).
  bool Take(std::string_view line, size_t lineNo) {
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos) return true;  // an empty line is not a row
    RfIdRec rec{};
    if (!ParseRow(line, rec)) {
      // A line whose ID is a number that reads as 0 (0 itself, or a number
      // whose low 32 bits are all 0) was meant as a row: it is named.
      std::string id(FirstWord(line.substr(start)));
      id.erase(std::remove_if(id.begin(), id.end(), [](char c) { return c == '"' || c == ','; }), id.end());
      // The order of the tests matters: refusedRows is raised only for text that starts with a
      // digit, and before refused is checked, so Finish can detect a wholly refused file even when
      // the caller wants no messages.
      if (!id.empty() && id[0] >= '0' && id[0] <= '9' && ++refusedRows && refused != nullptr) {
        std::string text(Trim(line));
        std::replace(text.begin(), text.end(), '\t', ' ');
        if (text.size() > 40) text = text.substr(0, 40) + "...";
        refused->push_back("line " + std::to_string(lineNo) + ": " + text);
      }
      return true;
    }
    // Tested only once a further valid row has been parsed: exactly 1000 rows, even with blank
    // lines after them, are not reported as full, while the 1001st row is.
    if (n == RfList_Capacity) {
      full = true;
      return false;
    }
    list[static_cast<size_t>(++n)] = rec;
    return true;
  }
  // The result: a file whose rows were all refused leaves the list.
  RfListRead Finish(int32_t& count) const {
    // With no row accepted and none refused, the read counts as successful and sets the count to
    // 0, so a file holding only the headings empties the list.
    if (n == 0 && refusedRows > 0) return RfListRead_NoRowTaken;
    count = n;
    return full ? RfListRead_Full : RfListRead_Ok;
  }
};

bool TitleIsList(std::string_view line) {
  const std::string title = Upper(Trim(line));
  return title == kRfMainListTitle || title == kRfMasterListTitle;
}

// The refused rows for a message: the first ten, then how many more.
std::string RefusedRowsText(const std::vector<std::string>& refused) {
  std::string text;
  for (size_t i = 0; i < refused.size() && i < 10; ++i) text += "\r- " + refused[i];
  // With 13 refused rows, ten are listed, followed by "and 3 more".
  if (refused.size() > 10) text += "\r- and " + std::to_string(refused.size() - 10) + " more";
  return text;
}

bool EndsTxt(const std::string& path) { return path.size() >= 3 && path.compare(path.size() - 3, 3, "txt") == 0; }

void Refuse(const std::string& text, const std::string& path) { Msg_Box(text + path, " ", MsgBox_IconError); }

}  // namespace

std::vector<std::string> RfListFile_Lines(const RfIdList& list, int32_t count, bool master) {
  std::vector<std::string> lines;
  lines.push_back(std::string(74, ' ') + (master ? kRfMasterListTitle : kRfMainListTitle));
  lines.insert(lines.end(), {" ", " ", "NOTE for manual entry: There HAS TO BE A 'TAB' between each column", " ", " "});
  std::string heads, dashes;
  for (const char* h : kHeadings) {
    // The headings are not empty, so heads is empty only before the first one and no TAB leads
    // either line.
    if (!heads.empty()) heads += '\t', dashes += '\t';
    heads += h;
    dashes += std::string(std::string_view(h).size(), '-');
  }
  lines.push_back(heads);
  lines.push_back(dashes);
  // The masks are compiled once here and reused for each row.
  const CompiledMask idMask("#,###,###,###", kMaskUnits_ReceiverAccess);
  const CompiledMask zoneMask("#", kMaskUnits_ReceiverAccess);
  count = std::clamp<int32_t>(count, 0, RfList_Capacity);
  for (int32_t i = 1; i <= count; ++i) {
    const RfIdRec& rec = list[static_cast<size_t>(i)];
    std::string id = idMask.Format(rec.RfId);
    // 13 characters hold the largest 32-bit ID, "4,294,967,295" (ten digits and three commas), so
    // the column stays aligned for every ID.
    if (id.size() < 13) id.insert(0, 13 - id.size(), ' ');
    std::string row = id + '\t' + Fixed(rec.SiteCode, sizeof rec.SiteCode) + '\t' +
                      Fixed(rec.DevLocation, sizeof rec.DevLocation) + '\t' + "     ";
    zoneMask.AppendTo(row, rec.ZoneNo);
    row += std::string("    \t   ") + (rec.ZonePed != 0 ? "Zone" : "Ped.") + "   \t " +
           (rec.TransFlood != 0 ? "Transition" : "Flood");
    lines.push_back(std::move(row));
  }
  return lines;
}

RfListRead RfListFile_ParseLines(const std::vector<std::string>& lines, RfIdList& list, int32_t& count,
                                 std::vector<std::string>* refused) {
  if (lines.empty() || !TitleIsList(lines[0])) return RfListRead_NotAList;
  RfListRows rows{list, refused};
  // Index 8 is the ninth line of the text, hence k + 1 as the line number used in the refusal
  // messages.
  for (size_t k = kHeaderLines; k < lines.size() && rows.Take(lines[k], k + 1);) ++k;
  return rows.Finish(count);
}

RfListRead RfListFile_Read(const std::string& path, RfIdList& list, int32_t& count,
                           std::vector<std::string>* refused) {
  const int f = File_FreeNumber();
  if (f == 0 || !File_Open(f, path, FileMode_Input, SysPath_AsTyped)) {
    if (f != 0) File_Close(f);
    return RfListRead_OpenFailed;
  }
  // Line by line, never the whole file at once: a file of millions of empty
  // lines is read in one pass, and the reading stops once the list is full.
  std::string line;
  TextFile_ReadLine(f, line);
  if (!TitleIsList(line)) {
    File_Close(f);
    return RfListRead_NotAList;
  }
  // Starts at 2 because the title line has already been read; the contents of the heading lines
  // are not checked.
  for (size_t k = 2; k <= kHeaderLines; ++k) TextFile_ReadLine(f, line);
  RfListRows rows{list, refused};
  // k is already the line number counted from 1, unlike the index in RfListFile_ParseLines. The
  // line is read before Take is called, and either one returning false ends the loop.
  for (size_t k = kHeaderLines + 1; TextFile_ReadLine(f, line) && rows.Take(line, k);) ++k;
  File_Close(f);
  return rows.Finish(count);
}

bool RfListFile_Write(const std::string& path, RfIdList& list, int32_t count, bool master) {
  // Sorts the caller's own list, not a copy, so its entries may change their indexes even when the
  // write fails afterwards.
  RfIdList_Sort(list, count);
  const int f = File_FreeNumber();
  if (f == 0) return false;
  bool ok = File_Open(f, path, FileMode_Output, SysPath_AsTyped);
  // The write stands before "&& ok", so the remaining lines are still attempted after a failure,
  // and one failure is enough to make the result false.
  if (ok)
    for (const std::string& l : RfListFile_Lines(list, count, master)) ok = TextFile_WriteLine(f, l) && ok;
  // File_Close comes first so that it runs whatever ok holds; a failing close also makes the
  // result false.
  return File_Close(f) && ok;
}

void RfListFile_Save(UiHandle owner, bool master) {
  std::string& path = master ? gRfMasterListPath : gRfMainListPath;
  RfIdList& list = master ? RfMasterList : RfMainList;
  const int32_t count = master ? RfMasterList_Count : RfMainList_Count;
  for (;;) {
    // The loop offers the dialog again after a declined replacement, a wrong ending or a failed
    // write; it is left by a dialog result of 0 or a successful write. path refers to the global,
    // so a name chosen in one round is what the next dialog call receives.
    if (TextFile_SaveDialog(owner, path) == 0) return;
    if (Sys_FileExists(path, SysPath_AsTyped) &&
        Msg_Box("Replace Existing File ?", " ", MsgBox_YesNo | MsgBox_IconExclamation) != MsgBox_IdYes)
      continue;
    if (!EndsTxt(path)) {
      Refuse("Selected File MUST have .txt extension - ", path);
      continue;
    }
    if (RfListFile_Write(path, list, count, master)) return;
    Refuse("Failure to Save Specified File:  ", path);
  }
}

bool RfListFile_Open(UiHandle owner, bool master) {
  // The question is asked for the main list only; for the master list the first operand already
  // ends the test.
  if (!master && Msg_Box("Opening a File in the Main List will Change all the RF Zone & Ped Alert Data in New Settings",
                         "Proceed w/ Opening File ?", MsgBox_YesNo | MsgBox_IconExclamation) != MsgBox_IdYes)
    return false;
  std::string& path = master ? gRfMasterListPath : gRfMainListPath;
  if (TextFile_OpenDialog(owner, path, "Open File") == 0) return false;
  if (!EndsTxt(path)) {
    Refuse("Selected File MUST have .txt extension - ", path);
    return false;
  }
  // The count is read into a local first: the main list's count is stored as 16 bits and cannot be
  // bound to the int32_t reference, and on the failure returns below neither global count has been
  // touched.
  int32_t count = 0;
  std::vector<std::string> refused;
  const RfListRead r = RfListFile_Read(path, master ? RfMasterList : RfMainList, count, &refused);
  if (r == RfListRead_OpenFailed) {
    Refuse("Failure to Open Specified File:  ", path);
    return false;
  }
  if (r == RfListRead_NotAList) {
    Refuse("Selected File is NOT a RF Receiver ID Main/Master List:  ", path);
    return false;
  }
  if (r == RfListRead_NoRowTaken) {
    Refuse("No Row of the Selected File was Taken, the List is Unchanged (" + std::string(kRfRowRule) + "):  ",
           path + RefusedRowsText(refused));
    return false;
  }
  // Reached only when the read replaced the list, so this message is a warning about single rows
  // and the new count is still stored.
  if (!refused.empty())
    Refuse("Rows of the Selected File were NOT Taken (" + std::string(kRfRowRule) + "):  ",
           path + RefusedRowsText(refused));
  if (master)
    RfMasterList_Count = count;
  else
    RfMainList_Count = static_cast<uint16_t>(count);
  // A full list is still a successful open: the rows that fitted are in place, and the caller gets
  // true so that it can refill its view.
  if (r == RfListRead_Full)
    Msg_Box((master ? kRfMasterListFullText : kRfMainListFullText) +
                Format_Mask(RfList_Capacity, "#,###", kMaskUnits_ReceiverAccess),
            "", MsgBox_IconError);
  return true;
}
