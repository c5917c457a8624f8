// The event-log text file: writer, reader and the numbering of repeats
// (see event_log_file.h for the layout).
#include "events/event_log_file.h"

#include <algorithm>

#include "foundation/format_mask.h"
#include "foundation/number_reader.h"
#include "foundation/real.h"
#include "foundation/text_file.h"
#include "foundation/text_file_dialogs.h"
#include "platform/sys/folders.h"
#include "platform/sys/message_box.h"
#include "settings/feature_flags.h"

// Saves the event log in memory as a fixed-column text report and loads such a report back into
// the same globals. EvtLog_SaveTextFile sorts the records, then WriteHead and WriteEvents write
// the lines; EvtLog_OpenTextFile hands the open file to ReadFile, which checks the title, then
// takes header, count, events and check list strictly in line order through one LineReader. The
// reader ignores columns and counts blank-separated fields, so the order and number of values in
// EventLine and TagLine must match ReadEventLine and ReadTagLine. Records, tag slots and
// check-list entries are counted from 1.
int32_t gEventChecklistNo = 0;
int32_t gEventFileChecklistLines = 0;
std::array<std::string, kEventChecklistMax + 1> gEventFileChecklistText;
int32_t gEventLogIndex = 0;

namespace {

constexpr const char* kTitle = "BigQuill/QuillMini Event Log";
// Converts raw impact data to g and back. Raw 512 gives 1.4999997, written as 1.5000; reading
// divides 1.5 by the factor, gets 512.00009 and rounds to 512.
constexpr Real kImpactG = 0.002929687L;

// ---- Writing ----

// Writes text from column (1-based), padding the line up to it; a value
// that would overlap the one before keeps one blank between them.
void PutAt(std::string& line, int column, const std::string& text) {
  const size_t at = static_cast<size_t>(column - 1);
  if (line.size() < at) line.append(at - line.size(), ' ');
  else if (line.size() > at) line += ' ';
  line += text;
}

std::string Mask(Real v, const char* mask) { return Format_Mask(v, mask); }

std::string EventLogFileDateText(const EvtRecord& r) {
  return Mask(r.Month, "00") + "-" + Mask(r.Day, "00") + "-" + Mask(2000 + r.Year, "0000");
}

// The seconds are always written as 00; after loading, EvtLog_NumberRepeats gives repeats within a
// minute their order again.
std::string TimeText(const EvtRecord& r) { return Mask(r.Hour, "00") + ":" + Mask(r.Minute, "00") + ":00"; }

// The column heads (line 14) or their dashes (line 15).
std::string HeadLine(bool dashes) {
  struct Head {
    int column;
    const char* text;
    const char* dash;
  };
  static const Head kHeads[] = {
      {1, " User Code", " ---------"},     {16, "Event No", "--------"},       {27, " Event ", "-------"},
      {38, "Event 2 No", "----------"},    {51, "  Event 2   ", "------------"}, {68, " Facility ", "----------"},
      {87, "  ID  ", "------"},            {97, "   Date   ", "----------"},   {110, "  Time  ", "--------"},
      {121, " Event Data ", "------------"}, {138, " Veh ID ", "--------"},    {150, " Hr Meter ", "----------"},
  };
  std::string line;
  for (const auto& h : kHeads) PutAt(line, h.column, dashes ? h.dash : h.text);
  return line;
}

// Column of a right-aligned number that ends at a fixed column: one to the
// left per thousands separator.
int Shift(int column, uint32_t value) { return column - (value >= 1000000 ? 2 : value >= 1000 ? 1 : 0); }

// The reader counts the two names as fields 3 and 5, so a name holding blanks, or none at all,
// would shift the values behind it.
std::string EventLine(int32_t i, const EvtRecord& r) {
  std::string line;
  PutAt(line, 3, Mask(r.UserAuth, "* ##0"));
  PutAt(line, 15, Mask(r.MainEvent, "* ###0"));
  PutAt(line, 27, EvtLog_EventNameTable(1, i, gEventRecords, 0, 0, 0));
  PutAt(line, 38, Mask(r.SubEvent, "* ###0"));
  PutAt(line, 51, EvtLog_EventNameTable(2, i, gEventRecords, 0, 0, 0));
  PutAt(line, Shift(67, r.FacilityCode), Mask(r.FacilityCode, "* ###,###,##0"));
  PutAt(line, Shift(82, r.OperatorId), Mask(r.OperatorId, "* ###,###,##0"));
  PutAt(line, 97, EventLogFileDateText(r));
  PutAt(line, 110, TimeText(r));
  // The unit becomes a field of its own, which moves the vehicle and hour meter from fields 11 and
  // 12 to 12 and 13 when the line is read.
  if (r.MainEvent == 2)
    PutAt(line, 120, Mask(static_cast<Real>(r.EventData) * kImpactG, "* ###,##0.0000") + " [g]");
  else
    PutAt(line, 120, Mask(r.EventData, "* #####0"));
  PutAt(line, r.VehicleId < 1000 ? 138 : 137, Mask(r.VehicleId, "* ###,##0"));
  // HourMeter counts thousandths of an hour: 1234567 is written as 1,234.567, one column further
  // left for the separator.
  PutAt(line, r.HourMeter < 1000 ? 150 : 149, Mask(static_cast<Real>(r.HourMeter) / 1000, "* ###,##0.000"));
  return line;
}

// ReadEvents tells this line from an event line by its first number: 0 makes it a tag, anything
// else an event.
std::string TagLine(int32_t i, const EventTag& t) {
  std::string line;
  PutAt(line, 3, Mask(t.Kind, "* ##0"));
  PutAt(line, 15, Mask(t.MainEvent, "* ###0"));
  PutAt(line, 27, EvtLog_EventNameTable(1, i, gEventRecords, t.MainEvent, 0, 0));
  for (int k = 0; k < 7; ++k) PutAt(line, 51 + 10 * k, Mask(t.Data[k], "* ###,##0"));
  return line;
}

std::string ChecklistLine(const EventChecklistEntry& e) {
  return "     " + std::string(" ") + std::to_string(e.Item.ItemClass) + " " + "     " + " " +
         std::to_string(e.Item.EngineState) + " " + "     " + Checklist_ItemText(e.Item);
}

std::string VersionText(const SettingsVersionBytes& v) {
  return Mask(v[3], "##0.") + Mask(v[2], "##0.") + Mask(v[1], "##0.") + Mask(v[0], "##0");
}

bool EndsInTxt(const std::string& path) { return path.size() >= 3 && path.compare(path.size() - 3, 3, "txt") == 0; }

void Refuse(const std::string& text) { Msg_Box(text, " ", MsgBox_IconError); }

void WriteHead(int f) {
  const EvtRecord& r1 = gEventRecords[1];
  const EventLogHeader& h = gEventLogHeader;
  TextFile_WriteLine(f, std::string(30, ' ') + kTitle);
  TextFile_WriteLine(f, " ");
  TextFile_WriteLine(f, std::string(25, ' ') + EventLogFileDateText(r1) + ", " + TimeText(r1));
  TextFile_WriteLine(f, " ");
  TextFile_WriteLine(f, "     Company Name: " + h.CompanyName);
  TextFile_WriteLine(f, "     Facility ID: " + Mask(h.FacilityId, "####0") + ", Facility Name: " + h.FacilityName);
  TextFile_WriteLine(f, "     Vehicle ID: " + Mask(h.VehicleId, "####0") + ", Group ID: " + Mask(h.GroupId, "####0") +
                            ", Settings Version: " + VersionText(h.SettingsVersion));
  TextFile_WriteLine(f, "     VIN: " + h.Vin);
  TextFile_WriteLine(f, "     Vehicle Model: " + h.VehicleModel);
  TextFile_WriteLine(f, "     Hr Meter: " + Mask(h.HourMeter, "#########0"));
  TextFile_WriteLine(f, " ");
  TextFile_WriteLine(f, "     Logged Events (Saved): " + Mask(r1.LoggedCount, "####0"));
  TextFile_WriteLine(f, " ");
}

void WriteEvents(int f) {
  TextFile_WriteLine(f, HeadLine(false));
  TextFile_WriteLine(f, HeadLine(true));
  for (gEventLogIndex = 1; gEventLogIndex <= gEventRecordCount; ++gEventLogIndex) {
    const int32_t i = gEventLogIndex;
    EvtRecord& r = gEventRecords[static_cast<size_t>(i)];
    // A month, day, hour or minute above 99 would print three digits and move the positions
    // ReadEventLine cuts from. The cap changes the records in memory, not copies.
    for (uint8_t* v : {&r.Month, &r.Day, &r.Year, &r.Hour, &r.Minute}) *v = std::min<uint8_t>(*v, 99);
    TextFile_WriteLine(f, EventLine(i, r));
    const int32_t at = EvtLog_TagIndex(r, i);
    const int tags = std::min<int>(r.TagCount, kEventTagSlots);
    for (int j = 1; j <= tags; ++j)
      TextFile_WriteLine(f, TagLine(i, gEventRecordTexts[static_cast<size_t>(at)][static_cast<size_t>(j)]));
  }
  // This blank line ends the events for ReadEvents and is the first of the two lines ReadChecklist
  // looks at, so it is written with or without a check list.
  TextFile_WriteLine(f, " ");
  if (gEventChecklistOk != 0) {
    TextFile_WriteLine(f, "<CKL>");
    TextFile_WriteLine(f, " ");
    for (int32_t j = 1; j <= std::min(gEventChecklistCount, kEventChecklistMax); ++j)
      TextFile_WriteLine(f, ChecklistLine(gEventChecklist[static_cast<size_t>(j)]));
  }
  TextFile_WriteLine(f, "<EOF>");
}

// ---- Reading ----

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string EventLogFileTrim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

std::string TrimLeft(const std::string& s) {
  size_t b = 0;
  while (b < s.size() && IsBlank(s[b])) ++b;
  return s.substr(b);
}

std::string TrimBlanks(const std::string& s) {
  size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

std::string EventLogFileUpper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

std::string Cut31(const std::string& s) { return s.substr(0, kEventHeaderTextMax); }

std::string AfterColon(const std::string& line) {
  const size_t p = line.find(':');
  return p == std::string::npos ? std::string() : line.substr(p + 1);
}

// The parts of a text split at every character of seps (empty parts kept).
std::vector<std::string> Split(const std::string& s, const char* seps) {
  std::vector<std::string> parts(1);
  for (char c : s) {
    if (std::string_view(seps).find(c) != std::string_view::npos) parts.emplace_back();
    else parts.back() += c;
  }
  return parts;
}

std::string Part(const std::vector<std::string>& parts, size_t n) { return n >= 1 && n <= parts.size() ? parts[n - 1] : ""; }

// The blank- and TAB-separated fields of a line, every "," removed first.
std::vector<std::string> Fields(const std::string& line) {
  // Dropping commas turns 1,234 into 1234 before the number is read. A run of blanks separates
  // only once, so unlike in Split no field is empty.
  std::vector<std::string> f;
  std::string cur;
  for (char c : line) {
    if (c == ',') continue;
    if (IsBlank(c)) {
      if (!cur.empty()) f.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) f.push_back(cur);
  return f;
}

struct LineReader {
  int file;
  std::string held;  // a line given back, read again next
  bool hasHeld = false;
  // The next line; false (and "") at the end of the file.
  bool Next(std::string& line) {
    if (hasHeld) {
      hasHeld = false;
      line = held;
      return true;
    }
    return TextFile_ReadLine(file, line);
  }
  void GiveBack(const std::string& line) {
    held = line;
    hasHeld = true;
  }
  void Skip(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) Next(s);
  }
};

EventLogHeader ReadHeader(LineReader& in) {
  EventLogHeader h;
  std::string line;
  in.Next(line);
  h.CompanyName = Cut31(TrimBlanks(AfterColon(line)));
  in.Next(line);
  // For "Facility ID: 12, Facility Name: Depot" the parts are the label, " 12, Facility Name" and
  // " Depot"; the id is the number that opens part 2, and the name ends at the next colon or full
  // stop.
  const auto p6 = Split(line, ":.");
  h.FacilityId = Number_ReadLow32(Part(p6, 2));
  h.FacilityName = Cut31(TrimBlanks(Part(p6, 3)));
  in.Next(line);
  const auto p7 = Split(line, ":,.");
  h.VehicleId = Number_Read16(Part(p7, 2));
  h.GroupId = Number_Read16(Part(p7, 4));
  for (size_t k = 0; k < 4; ++k) h.SettingsVersion[3 - k] = Number_Read8(Part(p7, 6 + k));
  in.Next(line);
  h.Vin = Cut31(TrimBlanks(AfterColon(line)));
  in.Next(line);
  h.VehicleModel = Cut31(TrimBlanks(AfterColon(line)));
  in.Next(line);
  h.HourMeter = Number_ReadLow32(AfterColon(line));
  return h;
}

std::string Field(const std::vector<std::string>& f, size_t n) { return n >= 1 && n <= f.size() ? f[n - 1] : ""; }

std::string Chars(const std::string& s, size_t from, size_t count) {
  return from - 1 < s.size() ? s.substr(from - 1, count) : std::string();
}

// Main codes whose first tag line carries the hour meter in its last two data words. ReadTagLine
// needs this for the older form only, as newer event lines have an hour meter of their own.
bool CarriesHourMeter(uint8_t main) { return main == 7 || main == 9 || main == 11 || main == 12 || main == 15; }

void ReadEventLine(const std::vector<std::string>& f, EvtRecord& r, int32_t n, int32_t count, bool older,
                   const EventLogHeader& h) {
  r = EvtRecord{};
  r.UserAuth = Number_Read8(Field(f, 1));
  r.MainEvent = Number_Read8(Field(f, 2));
  r.SubEvent = Number_Read8(Field(f, 4));
  r.FacilityCode = Number_ReadLow32(Field(f, 6));
  r.OperatorId = Number_ReadLow32(Field(f, 7));
  const std::string date = Field(f, 8), time = Field(f, 9);
  r.Month = Number_Read8(Chars(date, 1, 2));
  r.Day = Number_Read8(Chars(date, 4, 2));
  r.Year = older ? Number_Read8(Chars(date, 7, 2)) : Low8(Number_Read32(Chars(date, 7, 4)) - 2000);
  r.Hour = Number_Read8(Chars(time, 1, 2));
  r.Minute = Number_Read8(Chars(time, 4, 2));
  r.Second = Number_Read8(Chars(time, 7, 2));
  const Real data = Number_Read(Field(f, 10));
  r.EventData = r.MainEvent == 2 ? Real_RoundToInt32(data / kImpactG) : Real_RoundToInt32(data);
  if (older) {
    r.CompanyId = 0;
    r.VehicleId = h.VehicleId;
    r.GroupId = h.GroupId;
    r.SettingsVersion = h.SettingsVersion;
    const bool login = r.MainEvent == 3 && (r.SubEvent == 1 || r.SubEvent == 2);
    // For these events the data itself is the hour meter in whole hours: 1200 becomes 1,200,000
    // thousandths.
    if (r.MainEvent == 1 || login || r.MainEvent == 13) r.HourMeter = Low32(1000LL * static_cast<int16_t>(r.EventData));
  } else {
    size_t next = r.MainEvent == 2 ? 12 : 11;  // impacts carry their unit "[g]" first
    r.VehicleId = Number_Read16(Field(f, next));
    r.HourMeter = Low32(Real_RoundEven(1000 * Number_Read(Field(f, next + 1))));
  }
  r.TagCount = 0;
  r.RecordNo = n;
  r.LoggedCount = count;
}

void ReadTagLine(const std::vector<std::string>& f, EvtRecord& r, int32_t n, bool older) {
  if (r.TagCount < 255) ++r.TagCount;
  // From the last slot on, each further tag overwrites that slot, so it ends up with the newest
  // one while TagCount goes on rising to 255.
  const int slot = std::min<int>(r.TagCount, kEventTagSlots);
  EventTag& t = gEventRecordTexts[static_cast<size_t>(n)][static_cast<size_t>(slot)];
  t.Kind = Number_Read8(Field(f, 1));
  t.MainEvent = Number_Read8(Field(f, 2));
  for (size_t k = 0; k < 7; ++k) t.Data[k] = Number_Read16(Field(f, 4 + k));
  // Joins two words, the low one first, into whole hours: 1234 and 0 give 1234, stored as
  // 1,234,000 thousandths.
  if (older && r.TagCount == 1 && CarriesHourMeter(r.MainEvent))
    r.HourMeter = Low32(1000LL * (static_cast<uint32_t>(t.Data[5]) | static_cast<uint32_t>(t.Data[6]) << 16));
}

// The event and tag lines; returns the records read.
int32_t ReadEvents(LineReader& in, int32_t count, bool older, const EventLogHeader& h) {
  int32_t n = 0;
  bool dropped = false;
  std::string line;
  // The count limits lines, not records: an event with two tags uses up three.
  for (int32_t k = 0; k < count && in.Next(line); ++k) {
    // A count larger than the lines written (a record had more than 15
    // tags) meets the blank line and the markers after the events: they
    // end the events and stay for the check-list step.
    const std::string t = EventLogFileTrim(line);
    if (t.empty() || t[0] == '<') {
      in.GiveBack(line);
      break;
    }
    const auto f = Fields(line);
    if (Number_Read8(Field(f, 1)) == 0) {
      // Once the limit is passed, a tag line belongs to an event that was left out and must not
      // join the last one kept.
      if (n >= 1 && !dropped) ReadTagLine(f, gEventRecords[static_cast<size_t>(n)], n, older);
      continue;  // a tag line before any event belongs to none
    }
    // Goes on reading without storing, so that the reader still stands at the check list when the
    // loop ends.
    if (n == kEventRecordMax) {
      dropped = true;
      continue;
    }
    EvtRecord& r = gEventRecords[static_cast<size_t>(++n)];
    ReadEventLine(f, r, n, count, older, h);
    // Clears the slots before the tag lines arrive, otherwise tags of an earlier log would show
    // behind this event.
    gEventRecordTexts[static_cast<size_t>(n)] = EventTagBlock{};
    // ReadFile set EventRecNo to 0, which here means no check-list event yet, so only the first
    // one with main code 12 is taken.
    if (r.MainEvent == 12 && gEventChecklist[1].EventRecNo == 0) {
      gEventChecklistNo = r.SubEvent;
      gEventChecklist[1].EventRecNo = n;
    }
  }
  if (dropped)
    Msg_Box("The file holds more than 3,500 events: the first 3,500 were loaded.", " ", MsgBox_IconInformation);
  return n;
}

// Expects the reader to stand at the blank line after the events. The second line is then either
// the check-list marker or, without a check list, the end marker.
void ReadChecklist(LineReader& in) {
  std::string line, last;
  bool any = false;
  for (int k = 0; k < 2 && in.Next(line); ++k) {
    last = line;
    any = true;
  }
  last = TrimLeft(last);
  if (!any || last.compare(0, 5, "<CKL>") != 0) {
    gEventChecklistOk = 0;
    gEventChecklist[1].EventRecNo = 0;
    return;
  }
  gEventChecklistOk = 1;
  gEventFileChecklistLines = 0;
  gEventFileChecklistText.fill("");
  int32_t items = 0;
  if (in.Next(line) && TrimLeft(line).compare(0, 5, "<EOF>") != 0) {
    while (in.Next(line)) {
      const std::string t = EventLogFileTrim(line);
      if (t.compare(0, 5, "<EOF>") == 0) break;
      // Counts lines beyond kEventChecklistMax too, so this total can be larger than the number of
      // entries stored.
      ++gEventFileChecklistLines;
      if (items == kEventChecklistMax) continue;
      const auto f = Fields(t);
      // The text: what follows the two code fields.
      size_t p = 0;
      // Steps over the two codes in the line itself, because Fields has dropped the commas and
      // joined the blanks that the text needs.
      for (int field = 0; field < 2; ++field) {
        while (p < t.size() && IsBlank(t[p])) ++p;
        while (p < t.size() && !IsBlank(t[p])) ++p;
      }
      const std::string text = EventLogFileTrim(t.substr(std::min(p, t.size())));
      // The entry is filled member by member, not replaced: entry 1 still holds the EventRecNo
      // that ReadEvents found.
      EventChecklistEntry& e = gEventChecklist[static_cast<size_t>(++items)];
      e.Item.ItemClass = Number_Read8(Field(f, 1));
      e.Item.EngineState = Number_Read8(Field(f, 2));
      Checklist_SetItemText(e.Item, text);
      e.DataWindowFlag = 0;
      gEventFileChecklistText[static_cast<size_t>(items)] = text;
    }
  }
  // A first entry without text makes the whole list count as empty, even with more lines behind
  // it.
  gEventChecklistCount = Checklist_ItemText(gEventChecklist[1].Item).empty() ? 0 : items;
}

// Steps 4 to 13 of the reader on an open file; returns the records loaded.
int32_t ReadFile(int f, const std::string& path) {
  LineReader in{f, "", false};
  std::string line;
  in.Next(line);
  if (EventLogFileUpper(EventLogFileTrim(line)) != "BIGQUILL/QUILLMINI EVENT LOG") {
    Refuse("Selected File is NOT an Event Log File:  " + path);
    gEventRecordCount = 0;
    return 0;
  }
  in.Skip(3);
  const EventLogHeader h = ReadHeader(in);
  in.Skip(1);
  in.Next(line);
  const std::string countLine = EventLogFileTrim(line);
  // The two labels exclude each other: the first 14 characters of the newer one end in a blank
  // where the older has its colon.
  const bool saved = EventLogFileUpper(countLine.substr(0, 22)) == "LOGGED EVENTS (SAVED):";
  const bool older = !saved && EventLogFileUpper(countLine.substr(0, 14)) == "LOGGED EVENTS:";
  if (!saved && !older) {
    Refuse("Selected File does NOT contain Event Log Data Size:  " + path);
    gEventRecordCount = 0;
    return 0;
  }
  // A negative count passes the test for 0 but lets ReadEvents take no line, which ends in the
  // same place as a file without events.
  const int32_t count = Number_Read32(AfterColon(countLine));
  const int32_t readBefore = gEventReadCount;
  gEventReadCount = count;
  if (count == 0) {
    Msg_Box("The Opened Log File is Empty:  " + path, "Log File Empty", MsgBox_IconError);
    return 0;
  }
  in.Skip(3);
  // Kept for the case of no events below. ReadEvents needs EventRecNo at 0 beforehand, or it would
  // not note the first check-list event.
  const int32_t checklistBefore = gEventChecklistCount, recNoBefore = gEventChecklist[1].EventRecNo;
  gEventChecklistCount = 0;
  gEventChecklist[1].EventRecNo = 0;
  const int32_t n = ReadEvents(in, count, older, h);
  // A file whose count promises events but that holds no event line (cut
  // after its column heads, or lines of NUL bytes) loads nothing: the log
  // in memory stays whole, its header with it, so that the header and the
  // records always come from one source.
  if (n == 0) {
    gEventReadCount = readBefore;
    gEventChecklistCount = checklistBefore;
    gEventChecklist[1].EventRecNo = recNoBefore;
    Msg_Box("The Opened Log File holds no events:  " + path, "Log File Empty", MsgBox_IconError);
    return 0;
  }
  gEventLogHeader = h;
  EvtLog_NumberRepeats(n, gEventRecords);
  // Comes after the events are read because ReadEventLine clears the record; the header's value
  // wins over one worked out from event data or tags.
  if (older && n >= 1) gEventRecords[1].HourMeter = h.HourMeter;
  ReadChecklist(in);
  gEventRecordCount = n;
  return n;
}

}  // namespace

// An existing file the user keeps, a wrong ending or a failed open leads back to the dialog;
// cancelling there leaves without writing.
void EvtLog_SaveTextFile(UiHandle hDlg) {
  for (;;) {
    if (TextFile_SaveDialog(hDlg, gSaveFilePath) == 0) return;
    const std::string path = gSaveFilePath;
    if (Sys_FileExists(path, SysPath_AsTyped) &&
        Msg_Box("Replace Existing File ?", " ", MsgBox_YesNo | MsgBox_IconExclamation) != MsgBox_IdYes)
      continue;
    if (!EndsInTxt(path)) {
      Refuse("Selected File MUST have .txt extension - " + path);
      continue;
    }
    const int f = File_FreeNumber();
    if (f == 0 || !File_Open(f, path, FileMode_Output, SysPath_AsTyped)) {
      Refuse("Failure to Save Specified File:  " + path);
      continue;
    }
    // Must come before WriteHead, which takes the date and the count from record 1.
    EvtLog_SortRecords(gEventRecords, gEventRecordCount, EventRec_Compare1);
    WriteHead(f);
    if (gPfTelem_BigQuill == 0) {
      Refuse("This feature is only applicable to BigQuill and QuillMini" + path);
      File_Close(f);
      return;
    }
    WriteEvents(f);
    if (!File_Close(f)) Refuse("Failure to Save Specified File:  " + path);
    return;
  }
}

// Cancelling, a wrong ending or a failed open sets gEventRecordCount to 0, so records from an
// earlier log no longer count as loaded. Past that point ReadFile decides about the count, and the
// file is closed whatever it returns.
int32_t EvtLog_OpenTextFile(UiHandle hDlg) {
  std::string path;
  if (TextFile_OpenDialog(hDlg, path, "Open File") == 0) {
    gEventRecordCount = 0;
    return 0;
  }
  if (!EndsInTxt(path)) {
    Refuse("Selected File MUST have .txt extension - " + path);
    gEventRecordCount = 0;
    return 0;
  }
  const int f = File_FreeNumber();
  if (f == 0 || !File_Open(f, path, FileMode_Input, SysPath_AsTyped)) {
    Refuse("Failure to Open Specified File:  " + path);
    File_Close(f);
    gEventRecordCount = 0;
    return 0;
  }
  const int32_t n = ReadFile(f, path);
  File_Close(f);
  return n;
}

// Each record is compared with the one before after that one has got its second, so the loop must
// run upwards: three equal events at 10:15:00 become 00, 01 and 02. A different event in between
// ends the run, and the next one keeps its own second.
int32_t EvtLog_NumberRepeats(int32_t count, std::array<EvtRecord, kEventRecordMax + 1>& records) {
  for (int32_t i = 2; i <= std::min(count, kEventRecordMax); ++i) {
    EvtRecord& r = records[static_cast<size_t>(i)];
    const EvtRecord& p = records[static_cast<size_t>(i - 1)];
    if (r.MainEvent == p.MainEvent && r.SubEvent == p.SubEvent && r.Year == p.Year && r.Month == p.Month &&
        r.Day == p.Day && r.Hour == p.Hour && r.Minute == p.Minute)
      r.Second = static_cast<uint8_t>(std::min(p.Second + 1, 59));
  }
  return 1;
}
