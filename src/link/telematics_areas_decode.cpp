// The structured areas of the telematics configuration memory: CAN
// reporting and the report scheduler (0x0060), the module clock, its
// daylight-saving rule, the maintenance settings and the productivity
// counters (0x00C0), and the maintenance state with its calendar dates
// (0x00C8). 16-bit values are low byte first; the 32-bit words of area
// 0x0060 are word-swapped (first word bits 16-31).
//
// Area 0x0060:
//   OFFSET  SIZE  MEANING
//   5       4     CAN select word (bits 0-22)
//   9       4     CAN alarm word (bits 0-11)
//   13      2     CAN alarms word 1 (no screen shows it; PROGRAM sends it back)
//   15-26   2x6   critical thresholds: coolant (-50), oil pressure,
//                 transmission (-50), fuel level, battery (mV), soot load
//   27      2     CAN alarms word 2 (likewise)
//   29-34   2x3   alarm thresholds: coolant level, oil level, transmission
//   69, 73  4, 4  report words A and B
//   77      2     send a report every x hours
//   79-82   4x1   day of month, day of week (1 = Sunday), minute, hour
//   85-90   2x3   number of logs, log duration, log repeat time
//
// Area 0x00C0:
//   19-22         DST start: month, weekday x 16 + week, minute, hour
//   23-26         DST end: month, weekday x 16 + week, minute, hour
//   27      2     time-zone bias (minutes, signed)
//   29      1     daylight-saving bias (minutes; 0 = no daylight saving)
//   30-35         clock: second, minute, hour, day, month, year - 2000
//   37, 39  2, 2  maintenance flags, status bits
//   41-68   2x14  per interval: trip on hour meter (0.1 h), on calendar (1/50)
//   69      2     warn at x percent
//   71-76         reference time (minute, hour) and date (day, month, year)
//   77      4     reference hour meter (1/1000 h)
//   81      2     productivity flags (bits 8-0);  83-100 the nine counters
//
// Area 0x00C8:
//   5-18    2x7   hour-meter state per interval (0.1 h)
//   19-32   2x7   packed date per interval
#include "foundation/calendar.h"
#include "settings/daylight_saving.h"
#include "foundation/packed_date.h"
#include "link/settings_decode.h"

using namespace sdec;

namespace {

TelematicsSettings& TelematicsAreasC = gTelemCur;
using T = TelematicsSettings;

template <class M, size_t N>
void Bits(const std::optional<uint32_t>& w, const M (&fields)[N]) {
  for (size_t n = 0; n < N; ++n)
    if (fields[n] != nullptr) PutBit(TelematicsAreasC.*fields[n], w, static_cast<int>(n));
}

// The seven maintenance intervals in their order in every table.
struct Interval {
  Real T::*tripHourMeter;     // area 0x00C0, 0.1 h
  Real T::*tripCalendar;      // area 0x00C0, days
  Real T::*hourMeterState;    // area 0x00C8, 0.1 h
  Real T::*packedDate;        // area 0x00C8, packed due date; then days from the reset date to it
  std::string T::*dateText;   // last reset: the due date minus the calendar interval
  Real T::*daysFromToday;     // days from today to the packed date
};
const Interval kIntervals[7] = {
    {&T::MaintenanceMonthlyTripOnHourMe, &T::MaintenanceMonthlyTripOnCalend, &T::MaintenanceMonthlyTripOnHourMe_2,
     &T::MaintenanceMonthlyTripOnCalend_2, &T::MaintenanceMonthlyResetDate,
     &T::MaintenanceMonthlyCalendarDaysFromToday},
    {&T::MaintenanceQuarterlyTripOnHour, &T::MaintenanceQuarterlyTripOnCale, &T::MaintenanceQuarterlyTripOnHour_2,
     &T::MaintenanceQuarterlyTripOnCale_2, &T::MaintenanceQuarterlyResetDate,
     &T::MaintenanceQuarterlyCalendarDaysFromToday},
    {&T::MaintenanceSemiAnnuallyTripOnH, &T::MaintenanceSemiAnnuallyTripOnC, &T::MaintenanceSemiAnnuallyTripOnH_2,
     &T::MaintenanceSemiAnnuallyTripOnC_2, &T::MaintenanceSemiAnnuallyResetDate,
     &T::MaintenanceSemiAnnuallyCalendarDaysFromToday},
    {&T::MaintenanceAnnuallyTripOnHourM, &T::MaintenanceAnnuallyTripOnCalen, &T::MaintenanceAnnuallyTripOnHourM_2,
     &T::MaintenanceAnnuallyTripOnCalen_2, &T::MaintenanceAnnuallyResetDate,
     &T::MaintenanceAnnuallyCalendarDaysFromToday},
    {&T::MaintenanceBienniallyTripOnHou, &T::MaintenanceBienniallyTripOnCal, &T::MaintenanceBienniallyTripOnHou_2,
     &T::MaintenanceBienniallyTripOnCal_2, &T::MaintenanceBienniallyResetDate,
     &T::MaintenanceBienniallyCalendarDaysFromToday},
    {&T::MaintenanceCustom1TripOnHourMe, &T::MaintenanceCustom1TripOnCalend, &T::MaintenanceCustom1TripOnHourMe_2,
     &T::MaintenanceCustom1TripOnCalend_2, &T::MaintenanceCustom1ResetDate,
     &T::MaintenanceCustom1CalendarDaysFromToday},
    {&T::MaintenanceCustom2TripOnHourMe, &T::MaintenanceCustom2TripOnCalend, &T::MaintenanceCustom2TripOnHourMe_2,
     &T::MaintenanceCustom2TripOnCalend_2, &T::MaintenanceCustom2ResetDate,
     &T::MaintenanceCustom2CalendarDaysFromToday},
};

Real Tenths(uint16_t v) { return Count_Value(scale::kTenths, v); }
Real Fiftieths(uint16_t v) { return Count_Value(scale::kFiftieths, v); }

}  // namespace

void Telem_DecodeReportArea(const LinkBuf& rx) {
  const Frame f(rx);
  int32_t T::*const select[] = {
      &T::CANCriticalTotalIdleTimeSelect, &T::CANCriticalTotalFuelUsedSelect, &T::CANCriticalOdometerSelected,
      &T::CANCriticalSootLoadSelected,    &T::CANCriticalAshLoadSelected,     &T::CANCriticalBatteryVoltageSelec,
      &T::CANCriticalInchingSwitchStatus, &T::CANCriticalFuelLevelSelected,   &T::CANCriticalCheckEngineLightSel,
      &T::CANCriticalTransmissionFluidTe, &T::CANCriticalVINNoSelected,       &T::CANCriticalEngineOilPressureSe,
      &T::CANCriticalHourMeterSelected,   &T::CANCriticalEngineCoolantTempSe, &T::CANSendOnImpactSteeringAngleSe,
      &T::CANSendOnImpactBrakePedalStatu, &T::CANSendOnImpactTransmissionGea, &T::CANSendOnImpactSeatSwitchStatu};
  Bits(f.Swapped32(5), select);
  // Bits 18 to 22 (bit 18 is held in a real field).
  const auto sel = f.Swapped32(5);
  PutBit(TelematicsAreasC.CANSendOnImpactSeatBeltStatusS, sel, 18);
  PutBit(TelematicsAreasC.CANSendOnImpactEngineRPMSelect, sel, 19);
  PutBit(TelematicsAreasC.CANSendOnImpactPercentThrottle, sel, 20);
  PutBit(TelematicsAreasC.CANSendOnImpactLandSpeedSelect, sel, 21);
  PutBit(TelematicsAreasC.CANSendOnImpactVehicleIDSelect, sel, 22);

  int32_t T::*const alarm[] = {
      &T::CANAlarmsIncludeEngineOilPress,  &T::CANAlarmsIncludeFuelLevelSelec,  &T::CANAlarmsIncludeTransmissionFl,
      &T::CANAlarmsIncludeEngineCoolantT,  &T::CANAlarmsEngineCoolantLevelLow_6, &T::CANAlarmsEngineCoolantLevelLow_5,
      &T::CANAlarmsEngineCoolantLevelLow_3, &T::CANAlarmsEngineCoolantLevelLow_4, &T::CANAlarmsEngineCoolantLevelLow_7,
      &T::CANAlarmsEngineCoolantLevelLow_2, &T::CANAlarmsEngineCoolantLevelLow,  &T::CANAlarmsIncludeVehicleIDSelec};
  Bits(f.Swapped32(9), alarm);
  Put(TelematicsAreasC.CANAlarmsWord1, f.L(13));
  Put(TelematicsAreasC.CANAlarmsWord2, f.L(27));

  const auto minus50 = By(scale::kCelsiusPlus50);
  Put(TelematicsAreasC.CANCriticalEngineCoolantTempTh, f.L(15), minus50);
  Put(TelematicsAreasC.CANCriticalEngineOilPressureTh, f.L(17));
  Put(TelematicsAreasC.CANCriticalTransmissionFluidTe_2, f.L(19), minus50);
  Put(TelematicsAreasC.CANCriticalFuelLevelThresholdP, f.L(21));
  Put(TelematicsAreasC.CANCriticalBatteryVoltageThres, f.L(23), By(scale::kThousandths));
  Put(TelematicsAreasC.CANCriticalDPFSootLoadThreshol, f.L(25));
  Put(TelematicsAreasC.CANAlarmsEngineCoolantLevelLow_8, f.L(29));
  Put(TelematicsAreasC.CANAlarmsEngineOilLevelLowThre, f.L(31));
  Put(TelematicsAreasC.CANAlarmsTransmissionFluidLeve, f.L(33));

  int32_t T::*const wordA[32] = {
      &T::ReportSchedulerSendReportEvery_5,  &T::ReportSchedulerSendReportEvery_4, &T::ReportSchedulerSendReportEvery_3,
      &T::ReportSchedulerSendReportOnXIs,    &T::ReportSchedulerSendReportEvery,   &T::ReportSchedulerSendReportToLis_2,
      &T::ReportSchedulerSendReportToLis,    &T::ReportSchedulerUseCANBasedHour,   &T::ReportSchedulerScheduleInclude_4,
      &T::ReportSchedulerScheduleInclude_3,  &T::ReportSchedulerScheduleInclude_2, &T::ReportSchedulerScheduleInclude,
      &T::ReportSchedulerCriticalInclude_4,  &T::ReportSchedulerCriticalInclude_5, &T::ReportSchedulerCriticalInclude_2,
      &T::ReportSchedulerCriticalInclude,    &T::ReportSchedulerCriticalSendSel,   &T::ReportSchedulerImpactIncludeHo,
      &T::ReportSchedulerImpactIncludeSe_2,  &T::ReportSchedulerImpactIncludeSe,   &T::ReportSchedulerImpactSendOnImp_2,
      &T::ReportSchedulerImpactSendOnImp,    nullptr,                              nullptr,
      &T::ReportSchedulerAlarmIncludeOpe,    &T::ReportSchedulerAlarmIncludeSel_2, &T::ReportSchedulerAlarmIncludeSel,
      &T::ReportSchedulerAlarmSendSelect,    &T::ReportSchedulerLogIncludeOpera,   &T::ReportSchedulerLogIncludeAccel,
      &T::ReportSchedulerLogIncludeSelec,    &T::ReportSchedulerLogSendSelected};
  Bits(f.Swapped32(69), wordA);
  int32_t T::*const wordB[9] = {
      &T::ReportSchedulerMaintenanceIncl_2, &T::ReportSchedulerMaintenanceIncl,   &T::ReportSchedulerMaintenanceSend,
      &T::ReportSchedulerProductivityInc_2, &T::ReportSchedulerProductivityInc,   &T::ReportSchedulerProductivitySen,
      &T::ReportSchedulerOSHACheckListIn_2, &T::ReportSchedulerOSHACheckListIn,   &T::ReportSchedulerOSHACheckListSe};
  Bits(f.Swapped32(73), wordB);

  Put(TelematicsAreasC.ReportSchedulerSendReportEvery_2, f.L(77));
  Put(TelematicsAreasC.ReportSchedulerSendReportOnDay, f.B(79));
  Put(TelematicsAreasC.ReportSchedulerSendReportOnDay_2, f.B(80));
  Put(TelematicsAreasC.ReportSchedulerSendReportOnMin, f.B(81));
  Put(TelematicsAreasC.ReportSchedulerSendReportOnHou, f.B(82));
  Put(TelematicsAreasC.ReportSchedulerLogNumberOfLogg, f.L(85));
  Put(TelematicsAreasC.ReportSchedulerLogLogDurationM, f.L(87));
  Put(TelematicsAreasC.ReportSchedulerLogLogRepeatTim, f.L(89));
}

void Telem_DecodeClockArea(const LinkBuf& rx) {
  const Frame f(rx);
  EcmClockTexts& k = gEcmClockTexts;

  // 1. Daylight-saving rule.
  Put(k.DstStartMonth, f.B(19));
  if (auto b = f.B(20)) {
    k.DstStartWeekday = *b >> 4;
    k.DstStartWeek = *b & 0x0F;
  }
  if (auto m = f.B(21), h = f.B(22); m && h) k.DstStartTime = TimeText(*h, *m) + ":00";
  Put(k.DstEndMonth, f.B(23));
  if (auto b = f.B(24)) {
    k.DstEndWeekday = *b >> 4;
    k.DstEndWeek = *b & 0x0F;
  }

  // 2. Time-zone and daylight-saving biases.
  if (auto w = f.L(27)) TelematicsAreasC.EcmTimeZoneBias = static_cast<int16_t>(*w);
  const auto dst = f.B(29);
  if (dst) {
    TelematicsAreasC.EcmDstBias = -static_cast<int32_t>(*dst);
    gTelem_EcmUseDaylightSaving = *dst != 0 ? 1 : 0;
  }

  // 3. Module clock.
  if (f.Has(30, 3)) {
    TelematicsAreasC.EcmTimeText = TimeTextSec(*f.B(32), *f.B(31), *f.B(30));
    TelematicsAreasC.EcmTime = TelematicsAreasC.EcmTimeText;
  }
  if (f.Has(33, 3)) {
    TelematicsAreasC.EcmDateText = DateText(*f.B(34), *f.B(33), 2000u + *f.B(35));
    TelematicsAreasC.EcmDate = TelematicsAreasC.EcmDateText;
  }
  gTelem_EcmClockSetPending = 0;

  // 4. The end transition shown in daylight time.
  if (dst && *dst != 0 && f.Has(23, 4)) {
    SysTime rec{};
    rec.wMonth = static_cast<uint16_t>(k.DstEndMonth);
    rec.wHour = *f.B(26);
    rec.wMinute = *f.B(25);
    rec.wSecond = 0;
    SysTime at{};
    Dst_TransitionDate(k.DstEndWeek, k.DstEndWeekday, rec, at);
    SysTime shown{};
    Date_AddMinutes(*dst, at, shown);
    k.DstEndTime = TimeText(shown.wHour, shown.wMinute) + ":00";
  }

  // 5. Maintenance flags.
  int32_t T::*const maint[16] = {
      &T::MaintenanceWarnAtXPctON,        &T::MaintenanceCustom2Calendar,      &T::MaintenanceCustom2HourMeter,
      &T::MaintenanceCustom1Calendar,     &T::MaintenanceCustom1HourMeter,     &T::MaintenanceBienniallyCalendar,
      &T::MaintenanceBienniallyHourMeter, &T::MaintenanceAnnuallyCalendar,     &T::MaintenanceAnnuallyHourMeter,
      &T::MaintenanceSemiAnnuallyCalenda, &T::MaintenanceSemiAnnuallyHourMet,  &T::MaintenanceQuarterlyCalendar,
      &T::MaintenanceQuarterlyHourMeter,  &T::MaintenanceMonthlyCalendar,      &T::MaintenanceMonthlyHourMeter,
      &T::MaintenanceSpeed4OnMaintExpira};
  const auto flags = f.L(37);
  Bits(flags ? std::optional<uint32_t>(*flags) : std::nullopt, maint);

  // 6. The rest.
  Put(TelematicsAreasC.MaintenanceStatusBits, f.L(39));
  for (int i = 0; i < 7; ++i) {
    Put(TelematicsAreasC.*kIntervals[i].tripHourMeter, f.L(41 + 4 * i), Tenths);
    Put(TelematicsAreasC.*kIntervals[i].tripCalendar, f.L(43 + 4 * i), Fiftieths);
  }
  Put(TelematicsAreasC.MaintenanceWarnAtXPct, f.L(69));
  if (auto m = f.B(71), h = f.B(72); m && h) TelematicsAreasC.MaintenanceMaintenanceReferenc_2 = TimeText(*h, *m);
  if (auto d = f.B(73), m = f.B(74); d && m && f.L(75)) TelematicsAreasC.MaintenanceMaintenanceReferenc = DateText(*m, *d, *f.L(75));
  Put(TelematicsAreasC.MaintenanceMaintenanceReferenc_3, f.L32(77), By(scale::kThousandths));
  int32_t T::*const prod[9] = {&T::ProductivityFlagBit0, &T::ProductivityFlagBit1, &T::ProductivityFlagBit2,
                               &T::ProductivityFlagBit3, &T::ProductivityFlagBit4, &T::ProductivityFlagBit5,
                               &T::ProductivityFlagBit6, &T::ProductivityFlagBit7, &T::ProductivityFlagBit8};
  const auto pf = f.L(81);
  Bits(pf ? std::optional<uint32_t>(*pf) : std::nullopt, prod);
  Put(TelematicsAreasC.ProductivityEngineOffTimeMin, f.L(83));
  Put(TelematicsAreasC.ProductivityEngineOnTimeMin, f.L(85));
  Put(TelematicsAreasC.ProductivityEngineAtIdleTimeMi, f.L(87));
  Put(TelematicsAreasC.ProductivityEngineAboveIdleTim, f.L(89));
  Put(TelematicsAreasC.ProductivityTransmissionInGear, f.L(91));
  Put(TelematicsAreasC.ProductivityThrottleOpsCounter, f.L(93));
  Put(TelematicsAreasC.ProductivityGearShiftCounter, f.L(95));
  Put(TelematicsAreasC.ProductivityFootBrakeCounter, f.L(97));
  Put(TelematicsAreasC.ProductivityMastOpsCounter, f.L(99));
}

void Telem_DecodeMaintenanceArea(const LinkBuf& rx) {
  const Frame f(rx);
  for (int i = 0; i < 7; ++i) {
    Put(TelematicsAreasC.*kIntervals[i].hourMeterState, f.L(5 + 2 * i), Tenths);
    Put(TelematicsAreasC.*kIntervals[i].packedDate, f.L(19 + 2 * i));
  }
  // The calendar dates: each due date minus its calendar interval (times
  // the warning share when the warning is on) is the last reset date; the
  // days from today to the due date go to a field of their own. The
  // calendar counter becomes the whole days from the reset date to the due
  // date: the block writer sends the reset date plus the counter, so a
  // module programmed without a reset gets back the due date it holds. A
  // due date that is no day of the calendar (month 0 or 13, day 0, 30
  // February) has no date so many days before it that the writer's count
  // forward would give it back: its reset date is the due date as it
  // stands, with no days to it, which the writer sends as it is.
  const Real share = TelematicsAreasC.MaintenanceWarnAtXPctON != 0 ? TelematicsAreasC.MaintenanceWarnAtXPct / 100.0L : 1.0L;
  for (int i = 0; i < 7; ++i) {
    const Interval& v = kIntervals[i];
    if (!f.Has(19 + 2 * i, 2)) continue;
    Real days = 0.0L;
    SysTime due;
    Date16_Unpack(Low16(Real_RoundEven(TelematicsAreasC.*v.packedDate)), due);
    const bool calendarDate = due.wDay >= 1 && due.wDay <= Days_In_Month(due.wMonth, due.wYear);
    const Real sinceReset = calendarDate ? TelematicsAreasC.*v.tripCalendar * share : 0.0L;
    TelematicsAreasC.*v.dateText = Date16_MinusDaysText(sinceReset, TelematicsAreasC.*v.packedDate, days);
    if (!calendarDate) TelematicsAreasC.*v.dateText = Date_Text(due);
    TelematicsAreasC.*v.daysFromToday = days;
    TelematicsAreasC.*v.packedDate = static_cast<Real>(Real_RoundEven(sinceReset));
  }
}
