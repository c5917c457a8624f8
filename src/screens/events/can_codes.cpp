// The CAN diagnostic codes table of the event data window: read from the
// codes file "Generic_CAN_Diagnostics.txt" at every opening, marked from the
// shown event's diagnostic tags.
//
// The file, lines ending in CR LF: a line whose first character is a digit
// is a section heading; every other line (blank ones too) is one entry, in
// file order. An entry line, "?" removed and leading blanks and TABs
// stripped: the code is the text before the first TAB + blank (the whole
// line without one), trimmed, cut or padded to 5 characters, its first
// letter upper case; the description is the text after the first blank or
// TAB, trimmed, cut or padded to 60 characters.
//
// The diagnostic tags address entries by bit: the 64-bit mask of a tag
// (Data_1 to Data_4, little-endian) marks, per node:
//   tag  node     bits     entries
//   19   ECM_D1   1-51     1-51     (bit b -> entry b)
//   20   VCM_D2   1-50     52-101   (51 + b)
//   21   VCM_D3   0-49     102-151  (102 + b)
//   22   DCM_D1   1-50     152-201  (151 + b)
//   23   MP_D1    1-50     202-251  (201 + b)
//   24   TMS_D1   1-50     252-301  (251 + b)
//   25   OCM_D1   1-50     302-351  (301 + b)
#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/sys/folders.h"
#include "platform/sys/message_box.h"
#include "screens/events/event_data_window.h"

std::vector<CanCodeEntry> gCanCodes(1);
int32_t gCanCodeCount = 0;
int32_t gCanCodeFirstActive = 0;
int32_t gCanCodeActiveCount = 0;
std::array<EvtDiagMask, kEvtDiagLast - kEvtDiagFirst + 1> gEvtDiagMasks;

namespace {

struct NodeRange {
  int firstBit, lastBit, offset;  // entry = offset + bit
};
const NodeRange kNodes[kEvtDiagLast - kEvtDiagFirst + 1] = {
    {1, 51, 0}, {1, 50, 51}, {0, 49, 102}, {1, 50, 151}, {1, 50, 201}, {1, 50, 251}, {1, 50, 301},
};

std::string Trim(const std::string& s, const char* set) {
  const size_t a = s.find_first_not_of(set);
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(set) - a + 1);
}

std::string Fit(std::string s, size_t width) {
  s.resize(width, ' ');
  return s;
}

CanCodeEntry Entry(std::string line) {
  std::erase(line, '?');
  line = line.substr(std::min(line.size(), line.find_first_not_of(" \t")));
  CanCodeEntry e;
  const size_t split = line.find("\t ");
  e.CodeKey = Fit(Trim(line.substr(0, split), " "), 5);
  if (e.CodeKey[0] >= 'a' && e.CodeKey[0] <= 'z') e.CodeKey[0] = static_cast<char>(e.CodeKey[0] - 'a' + 'A');
  const size_t gap = line.find_first_of(" \t");
  e.CodeText = Fit(gap == std::string::npos ? std::string() : Trim(line.substr(gap + 1), " \t"), 60);
  return e;
}

}  // namespace

void CanCodes_FromLines(const std::vector<std::string>& lines) {
  gCanCodes.assign(1, CanCodeEntry{});
  for (const std::string& line : lines) {
    if (!line.empty() && line[0] >= '0' && line[0] <= '9') continue;
    gCanCodes.push_back(Entry(line));
  }
  gCanCodeCount = static_cast<int32_t>(gCanCodes.size()) - 1;
}

bool CanCodes_Load() {
  const std::string path = Sys_SearchPath(Sys_DataFolder() + ";" + Sys_DataFolderOld(), kCanCodesFile);
  std::ifstream in;
  if (!path.empty()) in.open(path, std::ios::binary);
  if (!in.is_open()) {
    // The table of the last opening stays, but not the marks of its event.
    for (CanCodeEntry& e : gCanCodes) e.Active = 0;
    Msg_Box("CAN Codes File Not Found", " ", MsgBox_IconError);
    return false;
  }
  std::stringstream all;
  all << in.rdbuf();
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(all, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  CanCodes_FromLines(lines);
  return true;
}

void CanCodes_MarkEvent(UiHandle page3) {
  gCanCodeFirstActive = 0;
  gCanCodeActiveCount = 0;
  for (size_t n = 0; n < gEvtDiagMasks.size(); ++n) {
    const EvtDiagMask& m = gEvtDiagMasks[n];
    if (!m.Present) continue;
    uint64_t mask = 0;
    for (int b = 0; b < 8; ++b) mask |= static_cast<uint64_t>(m.Bytes[static_cast<size_t>(2 + b)]) << (8 * b);
    for (int bit = kNodes[n].firstBit; bit <= kNodes[n].lastBit; ++bit) {
      if (!((mask >> bit) & 1)) continue;
      const int32_t entry = kNodes[n].offset + bit;
      // A code the file does not list has no row to mark and is not counted.
      if (entry > gCanCodeCount) continue;
      gCanCodes[static_cast<size_t>(entry)].Active = 1;
      ++gCanCodeActiveCount;
      if (gCanCodeFirstActive == 0) gCanCodeFirstActive = entry;
    }
  }
  CanFaultList_Fill(page3, gCanCodeCount);
  EvtList_ShowMarks(page3, IDC_LISTVIEW_EvtP3_Codes, IDC_EDIT_EvtP3_Total, gCanCodeFirstActive, gCanCodeActiveCount);
}
