// Data bytes of the telematics module's four numeric parameter blocks.
// Every multi-byte value goes low byte first; reals are truncated toward
// zero in extended precision and their low 16 (or 32) bits stored.
#include "settings/telematics_blocks.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "foundation/calendar.h"
#include "foundation/packed_date.h"
#include "settings/encode_bytes.h"
#include "settings/feature_flags.h"
#include "settings/telematics_settings.h"
#include "settings/validate.h"

namespace {

// A number read from characters [first, first + count) of text (positions
// from 1): leading blanks skipped, reading stops at the first character
// that cannot continue the number, 0 without a number; rounded to the
// nearest integer, ties to even.
int64_t TextNumber(const std::string& text, size_t first, size_t count) {
  if (first < 1 || first > text.size()) return 0;
  std::string part = text.substr(first - 1, count);
  size_t i = 0;
  while (i < part.size() && part[i] == ' ') ++i;
  const char* s = part.c_str() + i;
  char* end = nullptr;
  const long double v = std::strtold(s, &end);
  if (end == s || !std::isfinite(v)) return 0;
  return Real_RoundEven(v);
}
int64_t TextNumber(const std::string& text) { return TextNumber(text, 1, text.size()); }

// The year of a date text MM-DD-YYYY for a 16-bit year field: the number
// from character 7 on, so that a year of five digits the module holds (READ
// shows 11496) goes back as it stands.
int64_t YearOfDate(const std::string& date) { return TextNumber(date, 7, 5); }

bool IsIpSeparator(char c) { return std::strchr("-+*/:;,.?", c) != nullptr && c != '\0'; }

// The four numbers of an IP text, first to fourth; the fourth takes
// everything after the third separator.
void IpNumbers(const std::string& ip, int64_t out[4]) {
  std::string parts[4];
  int n = 0;
  for (char c : ip) {
    if (n < 3 && IsIpSeparator(c))
      ++n;
    else
      parts[n] += c;
  }
  for (int k = 0; k < 4; ++k) out[k] = TextNumber(parts[k]);
}

// A scaled value at its nearest count (count_scale.h).
void Put16(LinkBuf& img, int at, const CountScale& s, Real v) { Image_Le16(img, at, Count_Of16(s, v)); }
void PutInt16(LinkBuf& img, int at, int64_t v) { Image_Le16(img, at, Low16(v)); }

// A 32-bit word of block 0x060 as the module keeps it and READ takes it:
// word-swapped, bits 16-31 in the first two bytes (each half low byte first).
void PutSwapped32(LinkBuf& img, int at, uint32_t v) {
  Image_Le16(img, at, static_cast<uint16_t>(v >> 16));
  Image_Le16(img, at + 2, static_cast<uint16_t>(v));
}

// The words of switches: the image holds the block as the module sent it,
// and only the bits a switch owns (owned) are written over it; a bit no
// switch owns goes back as the module holds it.
uint32_t Owned(uint32_t held, uint32_t owned, uint32_t bits) { return (held & ~owned) | (bits & owned); }
void PutSwitches16(LinkBuf& img, int at, uint32_t owned, uint32_t bits) {
  Image_Le16(img, at, Owned(Image_GetLe16(img, at), owned, bits));
}
void PutSwitches32(LinkBuf& img, int at, uint32_t owned, uint32_t bits) {
  Image_Le32(img, at, Owned(Image_GetLe32(img, at), owned, bits));
}
void PutSwappedSwitches32(LinkBuf& img, int at, uint32_t owned, uint32_t bits) {
  const uint32_t held = Image_GetLe16(img, at) << 16 | Image_GetLe16(img, at + 2);
  PutSwapped32(img, at, Owned(held, owned, bits));
}


}  // namespace

void Telem_Build_Block000(LinkBuf& img) {
  TelematicsSettings& n = gTelemNew;
  const bool bigQuill = gPfTelem_BigQuill != 0;
  // OFFSET SIZE MEANING
  //  8     4   feature word as decoded from the module
  // 12     4   selection word (bits 0-3 and 8-13; bits 0-3 0 on BigQuill)
  // 16     2   fault word (layout-dependent)
  // 18..59     impact, vehicle and server fields (layout-dependent)
  // 72     4   data-port include word (bits 0-7)
  // The other bits of these words go back as the module holds them.
  Image_Le32(img, 8, static_cast<uint32_t>(gTelem_FeatureWord));
  uint32_t select = Img_Bit(n.CANGenericSelected, 8) | Img_Bit(n.CANSAEJ1939Selected, 9) |
                    Img_Bit(n.CANHSGMLANSelected, 10) | Img_Bit(n.CANFordSelected, 11) |
                    Img_Bit(n.EMailTLSSecureTurnedON, 12) | Img_Bit(n.MQTTTLSSecureTurnedON, 13);
  if (!bigQuill)
    select |= Img_Bit(n.DataPortAccessControlECMSelect, 0) | Img_Bit(n.DataPortArdo1ECMSelected, 1) |
              Img_Bit(n.DataPortTessarinECMSelected, 2) | Img_Bit(n.DataPortTessarinECMSelected_2, 3);
  PutSwitches32(img, 12, 0x3F0Fu, select);

  if (bigQuill) {
    if (n.ImpactZFaultON == 0) n.ImpactZFault2 = 0;
    if (n.ImpactXYFaultON == 0) n.ImpactXYFault2 = 0;
    const uint32_t fault = Img_Bit(n.ImpactZFault2, 15) | Img_Bit(n.ImpactXYFault2, 14) |
                           Img_Bit(n.TeleMFaultON, 8) | Img_Bit(n.WDTFaultON, 7) | Img_Bit(n.MQTTFaultON, 6) |
                           Img_Bit(n.EMailFaultON, 5) | Img_Bit(n.WiFiFaultON, 4) |
                           Img_Bit(n.SoftImpactZFaultON, 3) | Img_Bit(n.SoftImpactXYFaultON, 2) |
                           Img_Bit(n.ImpactZFaultON, 1) | Img_Bit(n.ImpactXYFaultON, 0);
    PutSwitches16(img, 16, 0xC1FFu, fault);
    PutInt16(img, 18, n.AssignedVehicleID);
    // The group number New holds comes only from the vehicle identity
    // dialog (1 to 65535; COPY leaves it): until that has set one, the
    // module keeps the group it reported (or vehicle management gave).
    PutInt16(img, 20, n.AssignedVehicleGroupNo != 0 ? n.AssignedVehicleGroupNo : gTelemCur.AssignedVehicleGroupNo);
    PutInt16(img, 22, n.EMailPortNo);
    int64_t ip[4];
    IpNumbers(n.ServerIPXxxXxxXxxXxx, ip);
    img[24] = Low8(ip[3]);
    img[25] = Low8(ip[2]);
    img[26] = Low8(ip[1]);
    img[27] = Low8(ip[0]);
    PutInt16(img, 28, n.ServerPortNo);
    Image_Le16(img, 30, n.WiFiSecurity);
    Image_Le16(img, 32, n.WiFiSecurity2);
    PutInt16(img, 40, n.Xds2ImpactXYPlaneOrientation);
    Put16(img, 42, scale::kImpactG, n.Xds2ImpactXYThreshold);
    Put16(img, 44, scale::kImpactG, n.Xds2ImpactZThreshold);
    Put16(img, 46, scale::kImpactGSigned, n.Xds2ImpactZCompensation);
    PutInt16(img, 48, n.Xds2ImpactHornOnTime10MSIncrements / 10);
    PutInt16(img, 50, n.Xds2ImpactHornOffTime10MSIncrements / 10);
    img[52] = Low8(TextNumber(n.Xds2ImpactDateOfFileEdit, 1, 2));
    img[53] = Low8(TextNumber(n.Xds2ImpactDateOfFileEdit, 4, 2));
    PutInt16(img, 54, YearOfDate(n.Xds2ImpactDateOfFileEdit));
    Put16(img, 56, scale::kImpactG, n.Xds2ImpactSoftXYThreshold);
    Put16(img, 58, scale::kImpactG, n.Xds2ImpactSoftZThreshold);
  } else {
    const uint32_t fault = Img_Bit(n.ImpactZFaultON, 7) | Img_Bit(n.ImpactXYFaultON, 6) |
                           Img_Bit(n.WDTFaultON, 2) | Img_Bit(n.CANFaultON, 1) | Img_Bit(n.TeleMFaultON, 0);
    PutSwitches16(img, 16, 0xC7u, fault);
    gTelem_Xds2ImpactFlagsWord = static_cast<uint16_t>(
        Img_Bit(n.Xds2ImpactXYOn, 0) | Img_Bit(n.Xds2ImpactZOn, 1) | Img_Bit(n.Xds2ImpactHornOn, 2));
    PutSwitches16(img, 18, 0x07u, gTelem_Xds2ImpactFlagsWord);
    PutInt16(img, 22, n.Xds2ImpactXYPlaneOrientation);
    Put16(img, 24, scale::kImpactG, n.Xds2ImpactXYThreshold);
    Put16(img, 26, scale::kImpactG, n.Xds2ImpactZThreshold);
    PutInt16(img, 28, n.Xds2ImpactHornOnTime10MSIncrements / 10);
    PutInt16(img, 30, n.Xds2ImpactHornOffTime10MSIncrements / 10);
    img[32] = Low8(TextNumber(n.Xds2ImpactDateOfFileEdit, 1, 2));
    img[33] = Low8(TextNumber(n.Xds2ImpactDateOfFileEdit, 4, 2));
    PutInt16(img, 34, YearOfDate(n.Xds2ImpactDateOfFileEdit));
    Put16(img, 36, scale::kImpactGSigned, n.Xds2ImpactZCompensation);
  }
  const uint32_t include =
      Img_Bit(n.DataPortIncludeVehcileTypeSele, 0) | Img_Bit(n.DataPortIncludeCurrentSpeedLim, 1) |
      Img_Bit(n.DataPortIncludeSeatSwitchSelec, 2) | Img_Bit(n.DataPortIncludeZImpactsSelecte, 3) |
      Img_Bit(n.DataPortIncludeXYImpactsSelect, 4) | Img_Bit(n.DataPortIncludeLandSpeedHzSele, 5) |
      Img_Bit(n.DataPortIncludePercentThrottle, 6) | Img_Bit(n.DataPortIncludeHourMeterSelect, 7);
  PutSwitches32(img, 72, 0xFFu, include);
}

void Telem_Build_Block060(LinkBuf& img) {
  const TelematicsSettings& n = gTelemNew;
  // OFFSET SIZE MEANING (the 32-bit words word-swapped)
  //  8     4   CAN critical word
  // 12     4   CAN alarm word
  // 16     2   CAN alarms word 1 (the module's own value)
  // 18..29     critical thresholds (temperatures + 50, battery in mV)
  // 30     2   CAN alarms word 2 (the module's own value)
  // 32..37     alarm thresholds [%]
  // 72     4   report word 1 (bits 22-23 always 0)
  // 76     4   report word 2
  // 80..93     report schedule and logging
  // A bit of the critical, alarm and report words that no switch owns goes
  // back as the module holds it.
  const uint32_t critical =
      Img_Bit(n.CANCriticalTotalIdleTimeSelect, 0) | Img_Bit(n.CANCriticalTotalFuelUsedSelect, 1) |
      Img_Bit(n.CANCriticalOdometerSelected, 2) | Img_Bit(n.CANCriticalSootLoadSelected, 3) |
      Img_Bit(n.CANCriticalAshLoadSelected, 4) | Img_Bit(n.CANCriticalBatteryVoltageSelec, 5) |
      Img_Bit(n.CANCriticalInchingSwitchStatus, 6) | Img_Bit(n.CANCriticalFuelLevelSelected, 7) |
      Img_Bit(n.CANCriticalCheckEngineLightSel, 8) | Img_Bit(n.CANCriticalTransmissionFluidTe, 9) |
      Img_Bit(n.CANCriticalVINNoSelected, 10) | Img_Bit(n.CANCriticalEngineOilPressureSe, 11) |
      Img_Bit(n.CANCriticalHourMeterSelected, 12) | Img_Bit(n.CANCriticalEngineCoolantTempSe, 13) |
      Img_Bit(n.CANSendOnImpactSteeringAngleSe, 14) | Img_Bit(n.CANSendOnImpactBrakePedalStatu, 15) |
      Img_Bit(n.CANSendOnImpactTransmissionGea, 16) | Img_Bit(n.CANSendOnImpactSeatSwitchStatu, 17) |
      Img_Bit(n.CANSendOnImpactSeatBeltStatusS, 18) | Img_Bit(n.CANSendOnImpactEngineRPMSelect, 19) |
      Img_Bit(n.CANSendOnImpactPercentThrottle, 20) | Img_Bit(n.CANSendOnImpactLandSpeedSelect, 21) |
      Img_Bit(n.CANSendOnImpactVehicleIDSelect, 22);
  PutSwappedSwitches32(img, 8, 0x7FFFFFu, critical);
  const uint32_t alarm =
      Img_Bit(n.CANAlarmsIncludeEngineOilPress, 0) | Img_Bit(n.CANAlarmsIncludeFuelLevelSelec, 1) |
      Img_Bit(n.CANAlarmsIncludeTransmissionFl, 2) | Img_Bit(n.CANAlarmsIncludeEngineCoolantT, 3) |
      Img_Bit(n.CANAlarmsEngineCoolantLevelLow_6, 4) | Img_Bit(n.CANAlarmsEngineCoolantLevelLow_5, 5) |
      Img_Bit(n.CANAlarmsEngineCoolantLevelLow_3, 6) | Img_Bit(n.CANAlarmsEngineCoolantLevelLow_4, 7) |
      Img_Bit(n.CANAlarmsEngineCoolantLevelLow_7, 8) | Img_Bit(n.CANAlarmsEngineCoolantLevelLow_2, 9) |
      Img_Bit(n.CANAlarmsEngineCoolantLevelLow, 10) | Img_Bit(n.CANAlarmsIncludeVehicleIDSelec, 11);
  PutSwappedSwitches32(img, 12, 0xFFFu, alarm);
  PutInt16(img, 16, n.CANAlarmsWord1);
  Put16(img, 18, scale::kCelsiusPlus50, n.CANCriticalEngineCoolantTempTh);
  Put16(img, 20, scale::kWhole, n.CANCriticalEngineOilPressureTh);
  Put16(img, 22, scale::kCelsiusPlus50, n.CANCriticalTransmissionFluidTe_2);
  Put16(img, 24, scale::kWhole, n.CANCriticalFuelLevelThresholdP);
  Put16(img, 26, scale::kThousandths, n.CANCriticalBatteryVoltageThres);
  Put16(img, 28, scale::kWhole, n.CANCriticalDPFSootLoadThreshol);
  PutInt16(img, 30, n.CANAlarmsWord2);
  Put16(img, 32, scale::kWhole, n.CANAlarmsEngineCoolantLevelLow_8);
  Put16(img, 34, scale::kWhole, n.CANAlarmsEngineOilLevelLowThre);
  Put16(img, 36, scale::kWhole, n.CANAlarmsTransmissionFluidLeve);
  const uint32_t report1 =
      Img_Bit(n.ReportSchedulerLogSendSelected, 31) | Img_Bit(n.ReportSchedulerLogIncludeSelec, 30) |
      Img_Bit(n.ReportSchedulerLogIncludeAccel, 29) | Img_Bit(n.ReportSchedulerLogIncludeOpera, 28) |
      Img_Bit(n.ReportSchedulerAlarmSendSelect, 27) | Img_Bit(n.ReportSchedulerAlarmIncludeSel, 26) |
      Img_Bit(n.ReportSchedulerAlarmIncludeSel_2, 25) | Img_Bit(n.ReportSchedulerAlarmIncludeOpe, 24) |
      Img_Bit(n.ReportSchedulerImpactSendOnImp, 21) | Img_Bit(n.ReportSchedulerImpactSendOnImp_2, 20) |
      Img_Bit(n.ReportSchedulerImpactIncludeSe, 19) | Img_Bit(n.ReportSchedulerImpactIncludeSe_2, 18) |
      Img_Bit(n.ReportSchedulerImpactIncludeHo, 17) | Img_Bit(n.ReportSchedulerCriticalSendSel, 16) |
      Img_Bit(n.ReportSchedulerCriticalInclude, 15) | Img_Bit(n.ReportSchedulerCriticalInclude_2, 14) |
      Img_Bit(n.ReportSchedulerCriticalInclude_5, 13) | Img_Bit(n.ReportSchedulerCriticalInclude_4, 12) |
      Img_Bit(n.ReportSchedulerScheduleInclude, 11) | Img_Bit(n.ReportSchedulerScheduleInclude_2, 10) |
      Img_Bit(n.ReportSchedulerScheduleInclude_3, 9) | Img_Bit(n.ReportSchedulerScheduleInclude_4, 8) |
      Img_Bit(n.ReportSchedulerUseCANBasedHour, 7) | Img_Bit(n.ReportSchedulerSendReportToLis, 6) |
      Img_Bit(n.ReportSchedulerSendReportToLis_2, 5) | Img_Bit(n.ReportSchedulerSendReportEvery, 4) |
      Img_Bit(n.ReportSchedulerSendReportOnXIs, 3) | Img_Bit(n.ReportSchedulerSendReportEvery_3, 2) |
      Img_Bit(n.ReportSchedulerSendReportEvery_4, 1) | Img_Bit(n.ReportSchedulerSendReportEvery_5, 0);
  PutSwapped32(img, 72, report1);
  const uint32_t report2 =
      Img_Bit(n.ReportSchedulerOSHACheckListSe, 8) | Img_Bit(n.ReportSchedulerOSHACheckListIn, 7) |
      Img_Bit(n.ReportSchedulerOSHACheckListIn_2, 6) | Img_Bit(n.ReportSchedulerProductivitySen, 5) |
      Img_Bit(n.ReportSchedulerProductivityInc, 4) | Img_Bit(n.ReportSchedulerProductivityInc_2, 3) |
      Img_Bit(n.ReportSchedulerMaintenanceSend, 2) | Img_Bit(n.ReportSchedulerMaintenanceIncl, 1) |
      Img_Bit(n.ReportSchedulerMaintenanceIncl_2, 0);
  PutSwappedSwitches32(img, 76, 0x1FFu, report2);
  Put16(img, 80, scale::kWhole, n.ReportSchedulerSendReportEvery_2);
  img[82] = Low8(n.ReportSchedulerSendReportOnDay);
  img[83] = Low8(n.ReportSchedulerSendReportOnDay_2);
  img[84] = Low8(n.ReportSchedulerSendReportOnMin);
  img[85] = Low8(n.ReportSchedulerSendReportOnHou);
  PutInt16(img, 88, n.ReportSchedulerLogNumberOfLogg);
  Put16(img, 90, scale::kWhole, n.ReportSchedulerLogLogDurationM);
  PutInt16(img, 92, n.ReportSchedulerLogLogRepeatTim);
}

// A clock the zone sets (no manual configuration) is sent as it stands at
// this PROGRAM, in the New UTC bias, not as the dialog's snapshot of its last
// press; the New date and time then show what went out. A clock set by hand
// goes out as typed.
namespace {
void TakeClockOfProgram() {
  if (gTelem_ProgramEcmClock == 0 || gTelem_ManualTimeZoneConfig != 0) return;
  SysTime utc, t;
  Sys_UtcTime(utc);
  const int32_t bias = std::clamp<int32_t>(gTelemNew.EcmTimeZoneBias, -1440, 1440);
  if (bias >= 0)
    Date_SubMinutes(static_cast<uint16_t>(bias), utc, t);
  else
    Date_AddMinutes(static_cast<uint16_t>(-bias), utc, t);
  gTelemNew.EcmDate = gTelemNew.EcmDateText = Date_Text(t);
  gTelemNew.EcmTime = gTelemNew.EcmTimeText = Time_Text(t);
}
}  // namespace

void Telem_Build_Block0C0(LinkBuf& img) {
  TakeClockOfProgram();
  const TelematicsSettings& n = gTelemNew;
  // OFFSET SIZE MEANING
  // 22..25     daylight-saving start: month, weekday/week, minute, hour
  // 26..29     daylight-saving end: month, weekday/week, minute, hour (shifted)
  // 30     2   the module's time-zone bias [min], as READ took it
  // 32     1   its daylight-saving bias [min], negated
  // 33..38     module clock: s, min, h, day, month, year - 2000
  // 39     1   0x55 when the clock is to be set (request consumed)
  // 40..83     maintenance
  // 84..103    productivity (enable word: bits 0-8; the others go back as
  //            the module holds them)
  img[22] = Low8(gTelem_DstStartMonth);
  img[23] = Low8(16 * gTelem_DstStartWeekday + gTelem_DstStartWeek);
  img[24] = Low8(TextNumber(gTelem_DstStartTime, 4, 2));
  img[25] = Low8(TextNumber(gTelem_DstStartTime, 1, 2));
  img[26] = Low8(gTelem_DstEndMonth);
  img[27] = Low8(16 * gTelem_DstEndWeekday + gTelem_DstEndWeek);
  // The end time moves by the daylight-saving offset, on the 24-hour clock.
  int64_t hour = TextNumber(gTelem_DstEndTime, 1, 2);
  int64_t minute = TextNumber(gTelem_DstEndTime, 4, 2);
  const int64_t offset = n.EcmDstBias;
  if (offset != 0) {
    int64_t m = (60 * hour + minute + offset) % 1440;
    if (m < 0) m += 1440;
    hour = m / 60;
    minute = m % 60;
  }
  img[28] = Low8(minute);
  img[29] = Low8(hour);
  PutInt16(img, 30, n.EcmTimeZoneBias);
  img[32] = Low8(-offset);
  // The clock time is a text HH:MM:SS, the date a text MM-DD-YYYY: the New
  // module clock that READ fills, COPY carries and the clock dialog sets.
  img[33] = Low8(TextNumber(n.EcmTime, 7, 2));
  img[34] = Low8(TextNumber(n.EcmTime, 4, 2));
  img[35] = Low8(TextNumber(n.EcmTime, 1, 2));
  img[36] = Low8(TextNumber(n.EcmDate, 4, 2));
  img[37] = Low8(TextNumber(n.EcmDate, 1, 2));
  img[38] = Low8(TextNumber(n.EcmDate, 7, 4) - 2000);
  img[39] = gTelem_ProgramEcmClock != 0 ? 0x55 : 0x00;
  gTelem_ProgramEcmClock = 0;
  const uint32_t maint =
      Img_Bit(n.MaintenanceSpeed4OnMaintExpira, 15) | Img_Bit(n.MaintenanceMonthlyHourMeter, 14) |
      Img_Bit(n.MaintenanceMonthlyCalendar, 13) | Img_Bit(n.MaintenanceQuarterlyHourMeter, 12) |
      Img_Bit(n.MaintenanceQuarterlyCalendar, 11) | Img_Bit(n.MaintenanceSemiAnnuallyHourMet, 10) |
      Img_Bit(n.MaintenanceSemiAnnuallyCalenda, 9) | Img_Bit(n.MaintenanceAnnuallyHourMeter, 8) |
      Img_Bit(n.MaintenanceAnnuallyCalendar, 7) | Img_Bit(n.MaintenanceBienniallyHourMeter, 6) |
      Img_Bit(n.MaintenanceBienniallyCalendar, 5) | Img_Bit(n.MaintenanceCustom1HourMeter, 4) |
      Img_Bit(n.MaintenanceCustom1Calendar, 3) | Img_Bit(n.MaintenanceCustom2HourMeter, 2) |
      Img_Bit(n.MaintenanceCustom2Calendar, 1) | Img_Bit(n.MaintenanceWarnAtXPctON, 0);
  Image_Le16(img, 40, static_cast<uint16_t>(maint));
  Image_Le16(img, 42, n.MaintenanceStatus);
  // Each interval's hour-meter trip in tenths of an hour, then its calendar
  // trip in fiftieths of a day.
  const Real trips[7][2] = {
      {n.MaintenanceMonthlyTripOnHourMe, n.MaintenanceMonthlyTripOnCalend},
      {n.MaintenanceQuarterlyTripOnHour, n.MaintenanceQuarterlyTripOnCale},
      {n.MaintenanceSemiAnnuallyTripOnH, n.MaintenanceSemiAnnuallyTripOnC},
      {n.MaintenanceAnnuallyTripOnHourM, n.MaintenanceAnnuallyTripOnCalen},
      {n.MaintenanceBienniallyTripOnHou, n.MaintenanceBienniallyTripOnCal},
      {n.MaintenanceCustom1TripOnHourMe, n.MaintenanceCustom1TripOnCalend},
      {n.MaintenanceCustom2TripOnHourMe, n.MaintenanceCustom2TripOnCalend},
  };
  for (int k = 0; k < 7; ++k) {
    Put16(img, 44 + 4 * k, scale::kTenths, trips[k][0]);
    Put16(img, 46 + 4 * k, scale::kFiftieths, trips[k][1]);
  }
  Put16(img, 72, scale::kWhole, n.MaintenanceWarnAtXPct);
  img[74] = Low8(TextNumber(n.MaintenanceMaintenanceReferenc_2, 4, 2));
  img[75] = Low8(TextNumber(n.MaintenanceMaintenanceReferenc_2, 1, 2));
  img[76] = Low8(TextNumber(n.MaintenanceMaintenanceReferenc, 4, 2));
  img[77] = Low8(TextNumber(n.MaintenanceMaintenanceReferenc, 1, 2));
  PutInt16(img, 78, YearOfDate(n.MaintenanceMaintenanceReferenc));
  Image_Le32(img, 80, Count_Of32(scale::kThousandths, n.MaintenanceMaintenanceReferenc_3));
  const uint32_t prod =
      Img_Bit(n.ProductivityEngineOffTimeOn, 8) | Img_Bit(n.ProductivityEngineOnTimeOn, 7) |
      Img_Bit(n.ProductivityEngineIdleTimeOn, 6) | Img_Bit(n.ProductivityAboveIdleTimeOn, 5) |
      Img_Bit(n.ProductivityGearEngagedTimeOn, 4) | Img_Bit(n.ProductivityThrottleOpsOn, 3) |
      Img_Bit(n.ProductivityGearChangesOn, 2) | Img_Bit(n.ProductivityServiceBrakeOpsOn, 1) |
      Img_Bit(n.ProductivityMastOpsOn, 0);
  PutSwitches16(img, 84, 0x1FFu, prod);
  PutInt16(img, 86, n.ProductivityEngineOffTimeMin);
  PutInt16(img, 88, n.ProductivityEngineOnTimeMin);
  PutInt16(img, 90, n.ProductivityEngineAtIdleTimeMi);
  PutInt16(img, 92, n.ProductivityEngineAboveIdleTim);
  PutInt16(img, 94, n.ProductivityTransmissionInGear);
  PutInt16(img, 96, n.ProductivityThrottleOpsCounter);
  PutInt16(img, 98, n.ProductivityGearShiftCounter);
  PutInt16(img, 100, n.ProductivityFootBrakeCounter);
  PutInt16(img, 102, n.ProductivityMastOpsCounter);
}

namespace {
// A due date: the reset date plus the counter's days (the reference text
// trimmed in place). With no days to add the reset date is the due date as
// it stands, one that is no day of the calendar too (READ shows a module's
// month 13 so): counting it forward would make it another date.
uint16_t DueDate(const Real& days, std::string& resetDate) {
  const uint16_t due = Date_Pack16_PlusDays(days, resetDate);
  return Real_RoundEven(days) == 0 ? Date_Pack16(resetDate) : due;
}
}  // namespace

void Telem_Build_Block0C8(LinkBuf& img) {
  TelematicsSettings& n = gTelemNew;
  // All seven due dates first (they trim their reference texts in place).
  const uint16_t due[7] = {
      DueDate(n.MaintenanceMonthlyTripOnCalend_2, n.MaintenanceMonthlyRefDate),
      DueDate(n.MaintenanceQuarterlyTripOnCale_2, n.MaintenanceQuarterlyRefDate),
      DueDate(n.MaintenanceSemiAnnuallyTripOnC_2, n.MaintenanceSemiAnnuallyRefDate),
      DueDate(n.MaintenanceAnnuallyTripOnCalen_2, n.MaintenanceAnnuallyRefDate),
      DueDate(n.MaintenanceBienniallyTripOnCal_2, n.MaintenanceBienniallyRefDate),
      DueDate(n.MaintenanceCustom1TripOnCalend_2, n.MaintenanceCustom1RefDate),
      DueDate(n.MaintenanceCustom2TripOnCalend_2, n.MaintenanceCustom2RefDate),
  };
  // OFFSET SIZE MEANING
  //  8..21 2x7 second hour-meter trip set, 0.1 h
  // 22..35 2x7 due dates, packed (year - 2000) * 512 + month * 32 + day
  const Real hours[7] = {n.MaintenanceMonthlyTripOnHourMe_2, n.MaintenanceQuarterlyTripOnHour_2,
                         n.MaintenanceSemiAnnuallyTripOnH_2, n.MaintenanceAnnuallyTripOnHourM_2,
                         n.MaintenanceBienniallyTripOnHou_2, n.MaintenanceCustom1TripOnHourMe_2,
                         n.MaintenanceCustom2TripOnHourMe_2};
  for (int k = 0; k < 7; ++k) Put16(img, 8 + 2 * k, scale::kTenths, hours[k]);
  for (int k = 0; k < 7; ++k) Image_Le16(img, 22 + 2 * k, due[k]);
}

void Telem_Put_TextField(LinkBuf& img, int at, const std::string& text) {
  const size_t n = text.size() < 32 ? text.size() : 32;
  for (size_t k = 0; k < 32; ++k) img[at + k] = k < n ? static_cast<uint8_t>(text[k]) : 0;
}

void Telem_Put_ImpactRows(LinkBuf& img, int at, const TelematicsSettings& t) {
  const int32_t on[6] = {t.Xds2ImpactXYOn,     t.Xds2ImpactZOn,     t.Xds2ImpactHornOn, t.Xds2ImpactLimpSpeedPriority4On,
                         t.Xds2ImpactSoftXYOn, t.Xds2ImpactSoftZOn};
  uint16_t w = 0;
  for (int i = 0; i < 6; ++i)
    if (on[i] != 0) w = static_cast<uint16_t>(w | (1u << (i + 1)));
  gTelem_Xds2ImpactFlagsWord = w;
  Image_Le16(img, at, w);
  Image_Le16(img, at + 2, Low16(t.Xds2ImpactXYPlaneOrientation));
  Image_Le16(img, at + 4, Count_Of16(scale::kImpactG, t.Xds2ImpactXYThreshold));
  Image_Le16(img, at + 6, Count_Of16(scale::kImpactG, t.Xds2ImpactZThreshold));
  Image_Le16(img, at + 8, Count_Of16(scale::kImpactGSigned, t.Xds2ImpactZCompensation));
  Image_Le16(img, at + 10, Count_Of16(scale::kImpactG, t.Xds2ImpactSoftXYThreshold));
  Image_Le16(img, at + 12, Count_Of16(scale::kImpactG, t.Xds2ImpactSoftZThreshold));
  Image_Le16(img, at + 14, Low16(gTelem_Xds2ImpactMaxSoftImpactEventsPerMin));
  Image_Le16(img, at + 16, Count_Of16(scale::kTensOfMs, static_cast<Real>(t.Xds2ImpactHornOnTime10MSIncrements)));
  Image_Le16(img, at + 18, Count_Of16(scale::kTensOfMs, static_cast<Real>(t.Xds2ImpactHornOffTime10MSIncrements)));
}
