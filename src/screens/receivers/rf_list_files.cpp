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

const char* const kRfMainListTitle = "RF RECEIVER ID MAIN LIST";
const char* const kRfMasterListTitle = "RF RECEIVER ID MASTER LIST";
std::string gRfMainListPath;
std::string gRfMasterListPath;

namespace {

const char* const kHeadings[6] = {"  RFID No.   ", "     SITE CODE      ", " DEVICE LOCATION DESCRIPTION  ",
                                  " ZONE NO. ",    " ZONE/PED ",           " TRANSITION "};
constexpr size_t kHeaderLines = 8;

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

std::string Upper(std::string_view s) {
  std::string u(s);
  for (char& c : u)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return u;
}

bool FirstIs(std::string_view field, char letter) {
  return !field.empty() && (field[0] == letter || field[0] == letter - 'A' + 'a');
}

// One row into rec; false when the line is not a row.
bool ParseRow(std::string_view line, RfIdRec& rec) {
  line = line.substr(std::min(line.size(), line.find_first_not_of(" \t")));
  std::string_view fields[6];
  for (size_t f = 0; f < 6 && !line.empty(); ++f) {
    const size_t tab = line.find('\t');
    fields[f] = Trim(line.substr(0, tab));
    line = tab == std::string_view::npos ? std::string_view{} : line.substr(tab + 1);
  }
  const uint32_t id = RfField_Id(FirstWord(fields[0]));
  if (id == 0) return false;
  rec = RfIdRec{};
  rec.RfId = id;
  RfIdRec_SetSiteCode(rec, std::string(fields[1]));
  RfIdRec_SetDevLocation(rec, std::string(fields[2]));
  rec.ZoneNo = Number_Read8(FirstWord(fields[3]));
  rec.ZonePed = FirstIs(FirstWord(fields[4]), 'Z') ? 1 : 0;
  rec.TransFlood = FirstIs(FirstWord(fields[5]), 'T') ? 1 : 0;
  return true;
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
    if (!heads.empty()) heads += '\t', dashes += '\t';
    heads += h;
    dashes += std::string(std::string_view(h).size(), '-');
  }
  lines.push_back(heads);
  lines.push_back(dashes);
  const CompiledMask idMask("#,###,###,###", kMaskUnits_ReceiverAccess);
  const CompiledMask zoneMask("#", kMaskUnits_ReceiverAccess);
  count = std::clamp<int32_t>(count, 0, RfList_Capacity);
  for (int32_t i = 1; i <= count; ++i) {
    const RfIdRec& rec = list[static_cast<size_t>(i)];
    std::string id = idMask.Format(rec.RfId);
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

RfListRead RfListFile_ParseLines(const std::vector<std::string>& lines, RfIdList& list, int32_t& count) {
  const std::string title = lines.empty() ? std::string() : Upper(Trim(lines[0]));
  if (title != kRfMainListTitle && title != kRfMasterListTitle) return RfListRead_NotAList;
  int32_t n = 0;
  RfIdRec rec{};
  for (size_t k = kHeaderLines; k < lines.size(); ++k) {
    if (!ParseRow(lines[k], rec)) continue;
    if (n == RfList_Capacity) {
      count = n;
      return RfListRead_Full;
    }
    list[static_cast<size_t>(++n)] = rec;
  }
  count = n;
  return RfListRead_Ok;
}

RfListRead RfListFile_Read(const std::string& path, RfIdList& list, int32_t& count) {
  const int f = File_FreeNumber();
  if (f == 0 || !File_Open(f, path, FileMode_Input, SysPath_AsTyped)) {
    if (f != 0) File_Close(f);
    return RfListRead_OpenFailed;
  }
  std::vector<std::string> lines;
  std::string line;
  while (!File_Eof(f)) {
    TextFile_ReadLine(f, line);
    lines.push_back(line);
  }
  File_Close(f);
  return RfListFile_ParseLines(lines, list, count);
}

bool RfListFile_Write(const std::string& path, RfIdList& list, int32_t count, bool master) {
  RfIdList_Sort(list, count);
  const int f = File_FreeNumber();
  if (f == 0) return false;
  bool ok = File_Open(f, path, FileMode_Output, SysPath_AsTyped);
  if (ok)
    for (const std::string& l : RfListFile_Lines(list, count, master)) ok = TextFile_WriteLine(f, l) && ok;
  return File_Close(f) && ok;
}

void RfListFile_Save(UiHandle owner, bool master) {
  std::string& path = master ? gRfMasterListPath : gRfMainListPath;
  RfIdList& list = master ? RfMasterList : RfMainList;
  const int32_t count = master ? RfMasterList_Count : RfMainList_Count;
  for (;;) {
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
  if (!master && Msg_Box("Opening a File in the Main List will Change all the RF Zone & Ped Alert Data in New Settings",
                         "Proceed w/ Opening File ?", MsgBox_YesNo | MsgBox_IconExclamation) != MsgBox_IdYes)
    return false;
  std::string& path = master ? gRfMasterListPath : gRfMainListPath;
  if (TextFile_OpenDialog(owner, path, "Open File") == 0) return false;
  if (!EndsTxt(path)) {
    Refuse("Selected File MUST have .txt extension - ", path);
    return false;
  }
  int32_t count = 0;
  const RfListRead r = RfListFile_Read(path, master ? RfMasterList : RfMainList, count);
  if (r == RfListRead_OpenFailed) {
    Refuse("Failure to Open Specified File:  ", path);
    return false;
  }
  if (r == RfListRead_NotAList) {
    Refuse("Selected File is NOT a RF Receiver ID Main/Master List:  ", path);
    return false;
  }
  if (master)
    RfMasterList_Count = count;
  else
    RfMainList_Count = static_cast<uint16_t>(count);
  if (r == RfListRead_Full)
    Msg_Box((master ? kRfMasterListFullText : kRfMainListFullText) +
                Format_Mask(RfList_Capacity, "#,###", kMaskUnits_ReceiverAccess),
            "", MsgBox_IconError);
  return true;
}
