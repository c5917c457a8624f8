// The impact event log export (impact_export.h).
#include "screens/access/impact_export.h"

#include <algorithm>
#include <string>

#include "events/event_records.h"
#include "foundation/format_mask.h"
#include "foundation/text_file.h"
#include "foundation/text_file_dialogs.h"
#include "link/corvan_commands.h"
#include "link/settings_decode.h"
#include "platform/sys/message_box.h"
#include "screens/access/operator_listings.h"
#include "settings/access_settings.h"
#include "settings/feature_flags.h"
#include "settings/files/settings_file.h"

// Turns the module's raw event log into a text file in three stages: ReadEvents gathers the bytes
// in gEventBytes, Decode makes one record of each event in gImpactRecords20, and WriteLog prints
// the records. ImpactLog_Export runs them in that order and picks event size and byte form from
// the feature flags. WriteLog chooses its layout from the same flags again, so they must not
// change in between. Bytes and records both count from 1.
std::array<ImpactEventRec, kImpactRecordCount + 1> gImpactRecords20{};

namespace {

constexpr int kTelemEventBytes = 16;
constexpr int kAccessRequestBytes = 96;

enum class Form { Telematics, Codes13, Codes11, Plain11 };

// One read of want bytes at offset into gEventBytes from byte at; false
// when it failed or came back short.
bool ReadAt(int offset, uint8_t request, int want, int at) {
  // Corvan_Request is handed only the two offset bytes, so the third data byte has to be in the
  // transmit buffer before the call.
  gTxBuf[7] = request;
  if (!Corvan_Request(kAddrAccessCtrl, Cmd_ReadEventLog, 3, static_cast<uint8_t>(offset >> 8),
                      static_cast<uint8_t>(offset)))
    return false;
  // The length is tested before the copy, as a short reply would otherwise put bytes into the log
  // that did not come with it.
  if (!sdec::Frame(gRxBuf).Has(5, want)) {
    Msg_Box("Impact/Reset data could not be read from the ECM", " ", MsgBox_Ok | MsgBox_IconError);
    return false;
  }
  // The last byte written is at + want - 1, which may be kEventByteMax at most. This stop shows no
  // message of its own.
  if (at + want > kEventByteMax + 1) return false;
  std::copy_n(&gRxBuf[5], want, &gEventBytes[static_cast<size_t>(at)]);
  return true;
}

bool ReadEvents(int32_t n, int size) {
  // The module's log counts from 0 and gEventBytes from 1. Both positions advance together, and
  // only after a successful read, so the pieces join without gaps.
  int offset = 0, at = 1;
  const auto read = [&](uint8_t request, int want) {
    if (!ReadAt(offset, request, want, at)) return false;
    offset += want;
    at += want;
    return true;
  };
  if (size == kTelemEventBytes) {
    for (int32_t i = 0; i < n / 7; ++i)
      if (!read(0x70, 0x70)) return false;
    // With 10 events, one full request brings 7 and the rest is 16 * 3 = 48 bytes. With 14, two
    // full requests are followed by one for 0 bytes.
    const int rest = kTelemEventBytes * (n % 7);
    return read(static_cast<uint8_t>(rest), rest);
  }
  // Rounded up: 20 events of 11 bytes are 220 bytes and take 3 requests, 288 bytes in all. An
  // event may straddle two requests, so decoding has to wait for the joined bytes, and the surplus
  // after the last event is ignored.
  const int requests = (size * n + kAccessRequestBytes - 1) / kAccessRequestBytes;
  for (int i = 0; i < requests; ++i)
    if (!read(3, kAccessRequestBytes)) return false;
  return true;
}

// First byte most significant: 01 02 gives 258.
uint32_t Hi(const uint8_t* p, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = v << 8 | p[i];
  return v;
}
uint32_t Lo(const uint8_t* p, int n) {
  // First byte least significant: 01 02 gives 513.
  uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

ImpactEventRec Decode(const uint8_t* e, Form form) {
  // Zeroed first, so a field that the form does not carry reads as 0.
  ImpactEventRec r{};
  // Index from 0 of the year byte; the other four date and time bytes follow it. The 11-byte forms
  // keep 6, the longer ones set 8.
  int date = 6;
  switch (form) {
    case Form::Telematics:
      r.EvCode = static_cast<uint16_t>(Hi(e, 2));
      r.EvCardId = Lo(e + 2, 3);
      r.EvFacility = Lo(e + 5, 3);
      r.EvAlarmKind = e[13];
      r.EvData = static_cast<uint16_t>(Lo(e + 14, 2));
      date = 8;
      break;
    case Form::Codes13:
      r.EvCode = static_cast<uint16_t>(Hi(e, 2));
      r.EvFacility = Hi(e + 2, 3);
      r.EvCardId = Hi(e + 5, 3);
      date = 8;
      break;
    case Form::Codes11:
      r.EvCode = e[0];
      r.EvFacility = Hi(e + 1, 2);
      r.EvCardId = Hi(e + 3, 3);
      break;
    case Form::Plain11:
      r.EvCode = e[0];
      r.EvExtra = static_cast<uint16_t>(Hi(e + 1, 2));
      r.EvFacility = e[3];
      r.EvCardId = Hi(e + 4, 2);
      break;
  }
  r.EvYear = e[date];
  r.EvMonth = e[date + 1];
  r.EvDay = e[date + 2];
  r.EvHour = e[date + 3];
  r.EvMinute = e[date + 4];
  return r;
}

std::string ImpactExportN(Real v, const char* mask) { return Format_Mask(v, mask, kMaskUnits_ReceiverAccess); }

// A header line and its dashes: a run of dashes under each word, as long as
// the word, a leading blank kept.
void Header(int f, std::initializer_list<std::pair<int, const char*>> words) {
  for (const auto& [column, word] : words) TextFile_WriteAt(f, column, word);
  TextFile_WriteLine(f);
  for (const auto& [column, word] : words) {
    const std::string w = word;
    // For " User Code" lead is 1, giving one blank and nine dashes. Each word needs a nonblank
    // character, or lead would be npos.
    const size_t lead = w.find_first_not_of(' ');
    TextFile_WriteAt(f, column, std::string(lead, ' ') + std::string(w.size() - lead, '-'));
  }
  TextFile_WriteLine(f);
}

// The three names are padded to eight characters. An unknown code gives an empty text, and the
// event's line is still written.
const char* Type(uint32_t code) {
  switch (code) {
    case 0: return "Reset   ";
    case 1: return "Impact  ";
    case 2: return "Operator";
    default: return "";
  }
}

// Month-day-year and hour:minute from the given columns (month, hour).
void DateTime(int f, const ImpactEventRec& r, int dateAt, int timeAt, bool cap) {
  const auto v = [cap](uint8_t x) { return cap && x > 99 ? 99 : x; };
  TextFile_WriteAt(f, dateAt, ImpactExportN(v(r.EvMonth), "00\\-"));
  TextFile_WriteAt(f, dateAt + 3, ImpactExportN(v(r.EvDay), "00\\-"));
  TextFile_WriteAt(f, dateAt + 6, ImpactExportN(v(r.EvYear), "00"));
  TextFile_WriteAt(f, timeAt, ImpactExportN(v(r.EvHour), "00\\:"));
  TextFile_WriteAt(f, timeAt + 3, ImpactExportN(v(r.EvMinute), "00"));
}

void WriteLog(int f, int32_t n) {
  TextFile_WriteLine(f, std::string(30, ' ') + "Event Log");
  TextFile_WriteLine(f, " ");
  TextFile_WriteLine(f, std::string(25, ' ') + SettingsFile_TodayText());
  TextFile_WriteLine(f, " ");
  TextFile_WriteLine(f, std::string(5, ' ') + "Logged Events: " + ImpactExportN(n, "####0"));
  TextFile_WriteLine(f, " ");
  if (gPfTelem_BigQuill != 0) {
    Header(f, {{1, " User Code"}, {16, "Event"}, {25, "Event 2"}, {35, "Facility"}, {53, "ID"}, {63, "Date"},
               {72, "Time"}, {82, "Event Data"}});
    // Entry 0 only fills the place, so that alarm kinds 1 to 4 index the table directly. For
    // another kind the column stays blank.
    static const char* const kAlarms[] = {"", "Coolant  ", "Oil Pres ", "Transm Temp", "Fuel Level"};
    for (int32_t k = 1; k <= n; ++k) {
      const ImpactEventRec& r = gImpactRecords20[static_cast<size_t>(k)];
      // The high byte is the user code and the low byte the type: 0x0504 is user 5 with type 4, an
      // alarm.
      TextFile_WriteAt(f, 5, ImpactExportN(r.EvCode / 256, "* ##0"));
      const uint32_t type = r.EvCode & 0xFF;
      TextFile_WriteAt(f, 15, type == 4 ? "Alarm" : Type(type));
      if (type == 4 && r.EvAlarmKind >= 1 && r.EvAlarmKind <= 4) TextFile_WriteAt(f, 25, kAlarms[r.EvAlarmKind]);
      TextFile_WriteAt(f, 34, ImpactExportN(r.EvFacility, "* ##,###,##0"));
      TextFile_WriteAt(f, 47, ImpactExportN(r.EvCardId, "* ##,###,##0"));
      DateTime(f, r, 61, 72, true);
      TextFile_WriteAt(f, 82, ImpactExportN(r.EvData, "* ##,###,##0.00"));
      TextFile_WriteLine(f);
    }
  } else if (gPfAcc_ProgrammableAccessCodes != 0) {
    Header(f, {{1, " User Code"}, {16, "Type"}, {25, "Facility"}, {43, "ID"}, {53, "Date"}, {62, "Time"}});
    // The user code lies above the type bits, 8 bits up or 3. With divisor 8, EvCode 42 gives user
    // 5, and 42 AND 3 gives type 2, "Operator".
    const int divisor = gPfAcc_ProgrammableAccessCodes2 != 0 ? 256 : 8;
    for (int32_t k = 1; k <= n; ++k) {
      const ImpactEventRec& r = gImpactRecords20[static_cast<size_t>(k)];
      TextFile_WriteAt(f, 5, ImpactExportN(r.EvCode / divisor, "* ##0"));
      TextFile_WriteAt(f, 15, Type(r.EvCode & 3));
      TextFile_WriteAt(f, 24, ImpactExportN(r.EvFacility, "* ##,###,##0"));
      TextFile_WriteAt(f, 37, ImpactExportN(r.EvCardId, "* ##,###,##0"));
      DateTime(f, r, 51, 62, true);
      TextFile_WriteLine(f);
    }
  } else {
    Header(f, {{1, " User Code"}, {16, "Type"}, {25, "Extra"}, {35, "Facility"}, {48, "ID"}, {55, "Date"},
               {64, "Time"}});
    for (int32_t k = 1; k <= n; ++k) {
      const ImpactEventRec& r = gImpactRecords20[static_cast<size_t>(k)];
      // Here the user code starts 4 bits up: EvCode 82 gives user 5 and type 2.
      TextFile_WriteAt(f, 6, ImpactExportN(r.EvCode / 16, "#0"));
      TextFile_WriteAt(f, 15, Type(r.EvCode & 3));
      TextFile_WriteAt(f, 27, ImpactExportN(r.EvExtra, "####0"));
      TextFile_WriteAt(f, 38, ImpactExportN(r.EvFacility, "##0"));
      TextFile_WriteAt(f, 47, ImpactExportN(r.EvCardId, "####0"));
      DateTime(f, r, 53, 64, false);
      TextFile_WriteLine(f);
    }
  }
}

}  // namespace

int32_t ImpactLog_Export(UiHandle owner) {
  if (gPfAcc_ImpactSensorEnabled == 0 || gAccNew.ImpactEventCount != gAccCur.ImpactEventCount) {
    Msg_Box("Make sure an Access CTRL ECM is connected, and data is read & copied into Corvan", " ",
            MsgBox_Ok | MsgBox_IconError);
    return 0;
  }
  if (gAccCur.ImpactEventCount <= 0) {
    Msg_Box("ECM does not have Impact/Reset data stored", " ", MsgBox_Ok | MsgBox_IconExclamation);
    return 0;
  }
  // A longer log is cut to the first kImpactExportMax events from offset 0, and the count written
  // in the file is this n.
  const int32_t n = std::min(gAccCur.ImpactEventCount, kImpactExportMax);
  Form form = Form::Telematics;
  int size = kTelemEventBytes;
  if (gPfTelem_BigQuill == 0) {
    size = gPfAcc_ProgrammableAccessCodes2 != 0 ? 13 : 11;
    form = gPfAcc_ProgrammableAccessCodes == 0 ? Form::Plain11
           : size == 13                         ? Form::Codes13
                                                : Form::Codes11;
  }
  // All bytes are read before anything is decoded, so a failed read leaves the records of the
  // previous export as they were.
  if (!ReadEvents(n, size)) return 0;
  // Event k starts at byte size * (k - 1) + 1: with 11-byte events the third starts at byte 23.
  // Records past n keep what an earlier export left there, so readers must stop at n.
  for (int32_t k = 1; k <= n; ++k)
    gImpactRecords20[static_cast<size_t>(k)] = Decode(&gEventBytes[static_cast<size_t>(size * (k - 1) + 1)], form);
  return ListFile_SaveLoop(owner, gSaveFilePath, [n](int f) { WriteLog(f, n); }) ? 1 : 0;
}
