// The screens' readers of module replies and of typed values, on any input.
//
// Input: one byte choosing the reader (and, for the replies, the
// programmer: bit 3 Gen 2, else G3), then what it reads:
//   0  ReadHourMeter (the maintenance screen's hour meter from the live
//      sample) against the scripted programmer (fuzz_support.h)
//   1  RfIdList_ReadFromEcm: two bytes of entry count, then the script
//   2  ReportScheduler_ReadTime: the report scheduler's calendar time
//   3  EcmClock_ReadTime, 4 EcmClock_ReadDate: the module clock's boxes
//   5  EcmClock_ReadBias: a time-zone or daylight-saving bias box
//   6  TraceWindow_ReadScanLine: the trace console's scan result line
//      (its security code and SSID)
// Besides the sanitizers: an hour meter taken is finite and within what 32
// bits of thousandths hold; the RF-ID read sends nothing for a count of 0 or
// above 1000, fills no entry past the count and gives flags as the wire
// carries them (0x80, 0x10 or 0) and a zone of four bits; every time and
// date is in its form and range and reads back as itself; a bias stays
// within its limit; a scan result taken starts with "+EVT+SCAN=" and its
// SSID has no blank or line end at either end.
// Seeds: tests/fuzz/corpus/screen_inputs (the texts of the screens' tests,
// replies of the simulator's exchanges).
#include <cctype>
#include <cmath>
#include <string>

#include "commands/rfid_transfer.h"
#include "fuzz_support.h"
#include "screens/telematics/ecm_clock.h"
#include "screens/telematics/maint_settings.h"
#include "screens/telematics/report_scheduler.h"
#include "screens/telematics/trace_window.h"
#include "settings/rfid_lists.h"

namespace {

bool FuzzScreenDigits(const std::string& s, size_t from, size_t n) {
  for (size_t i = from; i < from + n; ++i)
    if (i >= s.size() || !std::isdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

int FuzzScreenNumber(const std::string& s, size_t from, size_t n) { return std::stoi(s.substr(from, n)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz_ResetLink();
  FuzzBytes in(data, size);
  const uint8_t op = in.Byte();
  const FuzzProgrammer kind = (op & 8) ? FuzzProg_Gen2 : FuzzProg_G3;
  switch (op % 8) {
    case 0: {
      FuzzPort_Attach(in.Rest(), kind);
      Real hours = -1;
      if (ReadHourMeter(hours)) FUZZ_CHECK(std::isfinite(hours) && hours >= 0 && hours <= 4294967.295L);
      FuzzPort_Detach();
      break;
    }
    case 1: {
      const uint16_t count = static_cast<uint16_t>(in.Word() % 1040);
      FuzzPort_Attach(in.Rest(), kind);
      static RfIdList before;
      for (size_t i = 0; i < RfEcmList.size(); ++i) {
        RfEcmList[i] = RfIdRec{};
        RfEcmList[i].RfId = 0xA5A5A5A5u;
        RfEcmList[i].ZoneNo = 0xEE;
      }
      before = RfEcmList;
      const bool ok = RfIdList_ReadFromEcm(count);
      if (count == 0 || count > RfList_Capacity) FUZZ_CHECK(!ok && FuzzPort_RequestCount() == 0);
      for (size_t i = 0; i < RfEcmList.size(); ++i) {
        const RfIdRec& r = RfEcmList[i];
        if (i == 0 || i > count) {
          FUZZ_CHECK(r.RfId == before[i].RfId && r.ZoneNo == before[i].ZoneNo);
        } else if (r.ZoneNo != 0xEE) {  // set from its packet
          FUZZ_CHECK(r.ZoneNo <= 15 && (r.ZonePed == 0 || r.ZonePed == 0x80) && (r.TransFlood == 0 || r.TransFlood == 0x10));
        }
      }
      FuzzPort_Detach();
      break;
    }
    case 2: {
      uint8_t hour = 99, minute = 99;
      ReportScheduler_ReadTime(in.RestText(), hour, minute);
      FUZZ_CHECK(hour <= 23 && minute <= 59);
      uint8_t h2 = 0, m2 = 0;
      ReportScheduler_ReadTime(std::to_string(hour) + ":" + std::to_string(minute), h2, m2);
      FUZZ_CHECK(h2 == hour && m2 == minute);
      break;
    }
    case 3: {
      const std::string t = EcmClock_ReadTime(in.RestText());
      FUZZ_CHECK(t.size() == 8 && t[2] == ':' && t[5] == ':' && FuzzScreenDigits(t, 0, 2) &&
                 FuzzScreenDigits(t, 3, 2) && FuzzScreenDigits(t, 6, 2));
      FUZZ_CHECK(FuzzScreenNumber(t, 0, 2) <= 23 && FuzzScreenNumber(t, 3, 2) <= 59 && FuzzScreenNumber(t, 6, 2) <= 59);
      FUZZ_CHECK(EcmClock_ReadTime(t) == t);
      break;
    }
    case 4: {
      const std::string d = EcmClock_ReadDate(in.RestText());
      FUZZ_CHECK(d.size() >= 10 && d[2] == '-' && d[5] == '-' && FuzzScreenDigits(d, 0, 2) &&
                 FuzzScreenDigits(d, 3, 2) && FuzzScreenDigits(d, 6, d.size() - 6));
      const int month = FuzzScreenNumber(d, 0, 2), day = FuzzScreenNumber(d, 3, 2);
      const int year = FuzzScreenNumber(d, 6, d.size() - 6);
      FUZZ_CHECK(month >= 1 && month <= 12 && day >= 1 && day <= 31 && year >= 2019 && year <= 65535);
      if (d.size() == 10) FUZZ_CHECK(EcmClock_ReadDate(d) == d);
      break;
    }
    case 5: {
      const int32_t limit = (op & 16) ? 720 : 1440;
      const int32_t bias = EcmClock_ReadBias(in.RestText(), limit);
      FUZZ_CHECK(bias >= -limit && bias <= limit);
      FUZZ_CHECK(EcmClock_ReadBias(std::to_string(bias), limit) == bias);
      break;
    }
    default: {
      const std::string line = in.RestText();
      uint16_t security = 0;
      std::string ssid = "x";
      if (!TraceWindow_ReadScanLine(line, security, ssid)) break;
      FUZZ_CHECK(line.size() >= 10);
      std::string head = line.substr(0, 10);
      for (char& c : head) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      FUZZ_CHECK(head == "+EVT+SCAN=");
      for (const char c : {' ', '\r', '\n'})
        FUZZ_CHECK(ssid.empty() || (ssid.front() != c && ssid.back() != c));
      break;
    }
  }
  return 0;
}
