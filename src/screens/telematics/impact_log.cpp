// The impact dialog's event log read and report (impact_log.h).
#include "screens/telematics/impact_log.h"

#include <algorithm>
#include <string>

#include "foundation/bytes.h"
#include "foundation/format_mask.h"
#include "foundation/packed_date.h"
#include "foundation/text_file.h"
#include "foundation/text_file_dialogs.h"
#include "link/corvan_commands.h"
#include "platform/sys/message_box.h"
#include "screens/access/impact_export.h"
#include "screens/access/operator_listings.h"
#include "settings/feature_flags.h"
#include "settings/files/settings_file.h"
#include "settings/telematics_settings.h"

namespace {

// Reads the stored events of a module in chunks and writes them out as a text report.
// ImpactLog_ReadEvents checks the counts, sets gEventLogCount and fills gEventBytes, from which
// the entries are unpacked into record arrays; ImpactLog_ExportText later prints from that count
// and those records, so it needs a successful read before it. The two kinds of module differ in
// entry size, chunk size and byte order, and only the BigQuill path fills the records the report
// lists. The byte and record arrays are used from index 1.
constexpr int32_t kImpactLogMax = 1024;
constexpr int32_t kBqEntry = 16;
// Seven entries of 16 bytes make a chunk of 112 bytes, so a BigQuill entry is never split between
// two requests.
constexpr int32_t kBqChunkEntries = 7;
constexpr int32_t kAccChunk = 96;
constexpr Real kImpactLogCountG = 0.002929687L;
constexpr const char* kNotRead = "Event data could not be read from the ECM";

// One chunk of want bytes at the module's byte address into gEventBytes
// from position address + 1. False when the exchange failed or the reply
// came back short; the bytes received are kept either way.
bool ReadChunk(uint8_t module, int32_t address, int32_t want, uint8_t byte7) {
  // Has to be in the frame buffer before Corvan_Request sends; the callers supply a different byte
  // for each kind of module.
  gTxBuf[7] = byte7;
  const auto a = static_cast<uint16_t>(address);
  const auto lo = static_cast<uint8_t>(a), hi = static_cast<uint8_t>(a >> 8);
  const bool bq = module == kAddrTelematics;
  // The modules expect the address bytes in opposite order: 224 goes to the telematics module as
  // E0 00, while 288 goes to the access module as 01 20.
  const bool accepted = Corvan_Request(module, Cmd_ReadEventLog, 3, bq ? lo : hi, bq ? hi : lo);
  if (!accepted) return false;  // the link has shown why
  // A reply longer than asked for is cut to want, so it cannot spill over the place of the next
  // chunk.
  const int32_t got = std::min<int32_t>(gReqLen, want);
  Mem_Copy(&gEventBytes[static_cast<size_t>(address) + 1], &gRxBuf[5], got);
  if (got < want) {
    Msg_Box(kNotRead, " ", MsgBox_Ok | MsgBox_IconError);
    return false;
  }
  return true;
}

// Low byte first: starts at the highest index and works down, so bytes 34 12 give 0x1234. Be below
// reads the same bytes as 0x3412. Four bytes are the most that fit the result.
uint32_t Le(size_t at, int n) {
  uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = v << 8 | gEventBytes[at + static_cast<size_t>(i)];
  return v;
}
uint32_t Be(size_t at, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = v << 8 | gEventBytes[at + static_cast<size_t>(i)];
  return v;
}

bool ReadBigQuill(int32_t n) {
  // For 30 events this is 480 / 112 = 4 full chunks with 2 entries left: four requests of 112
  // bytes and one of 32, the last at address 448. When nothing is left over, no empty request
  // follows.
  const int32_t full = kBqEntry * n / (kBqChunkEntries * kBqEntry);
  const int32_t rest = n - kBqChunkEntries * full;
  int32_t address = 0;
  for (int32_t k = 0; k < full + (rest > 0 ? 1 : 0); ++k) {
    const int32_t want = k < full ? kBqChunkEntries * kBqEntry : kBqEntry * rest;
    if (!ReadChunk(kAddrTelematics, address, want, static_cast<uint8_t>(want))) return false;
    address += want;
  }
  return true;
}

void UnpackBigQuill(int32_t n) {
  // Clears what an earlier read left behind, as only data entries are copied into this array
  // below.
  for (int32_t i = 1; i <= n; ++i) gEventAux16[static_cast<size_t>(i)].fill(0);
  // Counts the raw data entries still to come after a head entry. A head with TagCount 2 at entry
  // 1 makes entries 2 and 3 data, and entry 4 is read as a head again.
  int32_t pending = 0;
  for (int32_t i = 1; i <= n; ++i) {
    const size_t at = static_cast<size_t>(kBqEntry * (i - 1) + 1);
    EvtRecord& r = gEventRecords[static_cast<size_t>(i)];
    if (pending > 0) {
      // A UserAuth of 0 is the mark by which WriteReport picks DataLine. The remaining members are
      // not set here, and DataLine does not use them.
      r.UserAuth = 0;
      r.MainEvent = gEventBytes[at + 1];
      std::copy_n(&gEventBytes[at], kBqEntry, gEventAux16[static_cast<size_t>(i)].begin());
      --pending;
      continue;
    }
    r.UserAuth = gEventBytes[at];
    r.MainEvent = gEventBytes[at + 1];
    r.FacilityCode = Le(at + 5, 3);
    r.OperatorId = Le(at + 2, 3);
    const auto date = static_cast<uint16_t>(Le(at + 8, 2));
    r.Year = Date16_Year(date);
    r.Month = Date16_Month(date);
    r.Day = Date16_Day(date);
    r.TagCount = gEventBytes[at + 10];
    r.Hour = gEventBytes[at + 11];
    r.Minute = gEventBytes[at + 12];
    r.SubEvent = gEventBytes[at + 13];
    // The entry carries a single value word, so both members receive it; the report prints
    // ImpactWord2.
    r.ImpactWord1 = r.ImpactWord2 = static_cast<uint16_t>(Le(at + 14, 2));
    // A count that reaches past the last entry does no harm to the loop, which ends at n anyway.
    pending = r.TagCount;
  }
}

bool ReadAccess(int32_t n) {
  const int32_t size = gPfAcc_ProgrammableAccessCodes2 != 0 ? 13 : 11;
  // Rounds up: 10 events of 13 bytes are 130 bytes and take 2 chunks. The last chunk is requested
  // in full too, so 192 bytes are read.
  const int32_t chunks = (size * n + kAccChunk - 1) / kAccChunk;
  for (int32_t k = 0; k < chunks; ++k)
    if (!ReadChunk(kAddrAccessCtrl, kAccChunk * k, kAccChunk, 3)) return false;
  // Unpacking applies to the 13-byte layout with both flags set. Otherwise the raw bytes stay in
  // gEventBytes and the read still counts as successful.
  if (gPfAcc_ProgrammableAccessCodes == 0 || gPfAcc_ProgrammableAccessCodes2 == 0) return true;
  for (int32_t i = 1; i <= n; ++i) {
    // Entries run across chunk borders: the eighth covers positions 92 to 104, while the first
    // chunk ends at 96. That is why unpacking waits until the chunks are in.
    const size_t at = static_cast<size_t>(13 * (i - 1) + 1);
    ImpactEventRec& r = gImpactRecords20[static_cast<size_t>(i)];
    r.EvCode = static_cast<uint16_t>(Be(at, 2));
    r.EvFacility = Be(at + 2, 3);
    r.EvCardId = Be(at + 5, 3);
    r.EvYear = gEventBytes[at + 8];
    r.EvMonth = gEventBytes[at + 9];
    r.EvDay = gEventBytes[at + 10];
    r.EvHour = gEventBytes[at + 11];
    r.EvMinute = gEventBytes[at + 12];
  }
  return true;
}

// ---- The report ----

// The "Event" text of each main code, with the "Event 2" text of any sub
// code where one text serves them all; then the sub codes' own texts.
struct MainText {
  uint8_t Main;
  const char* Event;
  const char* AnySub;
};
struct SubText {
  uint8_t Main, Sub;
  const char* Text;
};
// clang-format off
const MainText kMainTexts[] = {
  {1, "Reset   ", "Impct Reset"}, {2, "Impact  ", nullptr}, {3, "Operator", nullptr}, {6, "Producty", "Producty   "},
  {7, "Maint   ", nullptr}, {8, "Imp Parm", "Imp Parm   "}, {9, "Crit Par", nullptr}, {10, "Crit Par", nullptr},
  {11, "Alrm Par", nullptr}, {12, "OSHA Chk", nullptr}, {13, "Schedule", nullptr}, {14, "Hr Metr", "Hour Meter"},
  {15, "Codes   ", nullptr}, {16, "I/O Ctrl", "I/O Control"},
};
const SubText kSubTexts[] = {
  {2, 1, "Impct x-y  "}, {2, 2, "Impct z    "}, {2, 3, "Soft x-y   "}, {2, 4, "Soft z     "},
  {3, 1, "Oper Login "}, {3, 2, "Oper Logiout"},
  {7, 1, "Run Monthly"}, {7, 2, "Cal Monthly"}, {7, 3, "Run Qrterly"}, {7, 4, "Cal Qrterly"}, {7, 5, "Run SemAnly"},
  {7, 6, "Cal SemAnly"}, {7, 7, "Run Annualy"}, {7, 8, "Cal Annualy"}, {7, 9, "Run Bienly "}, {7, 10, "Cal Bienly "},
  {7, 11, "Run Custom1"}, {7, 12, "Cal Custom1"}, {7, 13, "Run Custom2"}, {7, 14, "Cal Custom2"},
  {9, 1, "Coolnt Temp"}, {9, 2, "Oil Pressur"}, {9, 3, "Trans Temp "}, {9, 4, "Chk Engine "}, {9, 5, "Fuel Level "},
  {9, 6, "Battery Vlt"}, {9, 7, "Soot Load  "},
  {11, 1, "Coolant Low"}, {11, 2, "Eng Oil Low"}, {11, 3, "Trans Low  "}, {11, 4, "Air Cleaner"},
  {11, 5, "Fuel Line  "}, {11, 6, "Brake Fluid"}, {11, 7, "LPG Pressur"},
  {13, 1, "Time       "}, {13, 2, "Calendar   "},
  {15, 2, "Apps Fault "}, {15, 9, "MQTT Fault "}, {15, 10, "EMail Fault"}, {15, 11, "WiFi Fault "},
  {15, 12, "HTTP Fault "},
};
// clang-format on

const MainText* Texts(int32_t main) {
  for (const MainText& t : kMainTexts)
    if (t.Main == main) return &t;
  // Null stands for an unknown main code; the two public lookups turn it into an empty text, which
  // At then skips.
  return nullptr;
}

std::string N(Real v, const char* mask) { return Format_Mask(v, mask); }

// A field at its column; a missing text writes nothing, not even the
// blanks up to it.
void At(int f, int column, std::string_view text) {
  if (!text.empty()) TextFile_WriteAt(f, column, text);
}

void HeadLine(int f, EvtRecord& r) {
  At(f, 3, N(r.UserAuth, "* ##0"));
  At(f, 15, ImpactLog_EventText(r.MainEvent));
  At(f, 25, ImpactLog_Event2Text(r.MainEvent, r.SubEvent));
  At(f, 36, N(r.FacilityCode, "* ###,###,##0"));
  At(f, 50, N(r.OperatorId, "* ###,###,##0"));
  // Keeps the date and time to two digits so the fixed columns hold. The clip changes the record
  // itself, not a copy.
  for (uint8_t* v : {&r.Month, &r.Day, &r.Year, &r.Hour, &r.Minute})
    if (*v > 99) *v = 99;
  // The backslash makes the dash a literal of the mask, so month 3, day 7 and year 25 join up as
  // "03-07-25" across columns 64, 67 and 70.
  At(f, 64, N(r.Month, "00\\-"));
  At(f, 67, N(r.Day, "00\\-"));
  At(f, 70, N(r.Year, "00"));
  At(f, 75, N(r.Hour, "00\\:"));
  At(f, 78, N(r.Minute, "00"));
  // The word is read as signed. For main code 2 it is a count of the sensor, so 1024 prints as
  // 3.0000 [g]; other codes print the plain number.
  const auto value = static_cast<int16_t>(r.ImpactWord2);
  if (r.MainEvent == 2)
    At(f, 83, N(value * kImpactLogCountG, "* #0.0000") + " [g]");
  else
    At(f, 83, N(value, "* ###,##0"));
}

void DataLine(int f, const std::array<uint8_t, 16>& aux) {
  At(f, 3, N(aux[0], "* ##0"));
  At(f, 15, ImpactLog_EventText(aux[1]));
  // Bytes 2 to 15 form seven words, low byte first and unsigned, at columns 25 to 85. Bytes 34 12
  // print as 4,660.
  for (int k = 0; k < 7; ++k)
    At(f, 25 + 10 * k, N(aux[static_cast<size_t>(2 + 2 * k)] | aux[static_cast<size_t>(3 + 2 * k)] << 8, "* ###,##0"));
}

void WriteReport(int f, int32_t n) {
  TextFile_WriteLine(f, std::string(30, ' ') + "Event Log");
  TextFile_WriteLine(f, " ");
  TextFile_WriteLine(f, std::string(25, ' ') + SettingsFile_TodayText());
  TextFile_WriteLine(f, " ");
  TextFile_WriteLine(f, std::string(5, ' ') + "Logged Events: " + N(n, "####0"));
  TextFile_WriteLine(f, " ");
  // Without the BigQuill flag the report ends after the event count, as gEventRecords was not
  // filled by that read.
  if (gPfTelem_BigQuill == 0) return;
  static const std::pair<int, const char*> kHeader[] = {{1, " User Code"}, {16, "Event"}, {26, "Event 2"},
                                                        {38, "Facility"},  {56, "ID"},    {66, "Date"},
                                                        {75, "Time"},      {85, "Event Data"}};
  static const char* const kUnderline[] = {" ---------", "-----", "-------", "---------",
                                           "--",         "----",  "---- ",   "----------"};
  for (const auto& [column, text] : kHeader) At(f, column, text);
  TextFile_WriteLine(f);
  // The underlines are matched to the headings by index, so both arrays must keep the same length
  // and order.
  for (size_t k = 0; k < std::size(kHeader); ++k) At(f, kHeader[k].first, kUnderline[k]);
  TextFile_WriteLine(f);
  for (int32_t i = 1; i <= n; ++i) {
    EvtRecord& r = gEventRecords[static_cast<size_t>(i)];
    if (r.UserAuth != 0)
      HeadLine(f, r);
    else
      DataLine(f, gEventAux16[static_cast<size_t>(i)]);
    TextFile_WriteLine(f);
  }
}

}  // namespace

const char* ImpactLog_EventText(int32_t mainCode) {
  const MainText* t = Texts(mainCode);
  return t ? t->Event : "";
}

const char* ImpactLog_Event2Text(int32_t mainCode, int32_t subCode) {
  const MainText* t = Texts(mainCode);
  if (!t) return "";
  // A shared text wins whatever the sub code is: 14 with 5 gives "Hour Meter". Codes without one
  // go to the table, where 2 with 3 gives "Soft x-y" and an unlisted 2 with 9 gives an empty text.
  if (t->AnySub) return t->AnySub;
  for (const SubText& s : kSubTexts)
    if (s.Main == mainCode && s.Sub == subCode) return s.Text;
  return "";
}

int32_t ImpactLog_ReadEvents(UiHandle /*dlg*/) {
  // Equal event counts serve as the sign that the module's data was copied into the New record.
  if (gPfTelem_ImpactSensorEnabled == 0 || gTelemCur.EventCount != gTelemNew.EventCount) {
    Msg_Box("Make sure a BigQuill ECM is connected, and data is read & copied into Corvan", " ",
            MsgBox_Ok | MsgBox_IconError);
    return 0;
  }
  if (gTelemNew.EventCount == 0) {
    Msg_Box("ECM does not have any event data stored", " ", MsgBox_Ok | MsgBox_IconExclamation);
    return 0;
  }
  // A count of 1500 is cut to 1024, read from address 0 on. At 16 bytes each that is 16384 bytes,
  // which the 16-bit address in ReadChunk can reach.
  const int32_t n = std::min<int32_t>(gTelemNew.EventCount, kImpactLogMax);
  // Set before the transfer, so it stays set when the read fails; callers must go by the return
  // value.
  gEventLogCount = n;
  if (gPfTelem_BigQuill != 0) {
    if (!ReadBigQuill(n)) return 0;
    UnpackBigQuill(n);
  } else if (!ReadAccess(n)) {
    return 0;
  }
  return n;
}

void ImpactLog_ExportText(UiHandle dlg) {
  // Takes the count left by the last read, and the callback holds its own copy of it.
  const int32_t n = gEventLogCount;
  ListFile_SaveLoop(dlg, gEventLogFilePath, [n](int f) { WriteReport(f, n); });
}
