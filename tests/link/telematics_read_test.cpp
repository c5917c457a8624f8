// The telematics reading: area 0, the requests for the further areas in
// their order and with their addresses, the structured and the text areas,
// and the stop at the first failed read.
#include "decode_fixture.h"

namespace {

// One area request as the simulator saw it, cut down to the parts that tell the areas apart. In
// the expected list byte7 is 3 except for the area at 0x00C8, where it is 1.
struct AreaRequest {
  uint16_t address;
  uint8_t byte7;
};

// The area reads the simulator received (requests to 0xBF with length 3).
std::vector<AreaRequest> AreaRequests() {
  // Keeps the order of arrival, which the tests compare index by index. The size test comes first
  // because the code reads up to f[7]. The address arrives low byte first, so 0xC8 followed by
  // 0x00 gives 0x00C8.
  std::vector<AreaRequest> v;
  for (const auto& f : Sim_Received())
    if (f.size() >= 8 && f[0] == 0xBF && f[2] == 0x0F && f[4] == 3)
      v.push_back({static_cast<uint16_t>(f[5] | f[6] << 8), f[7]});
  return v;
}

}  // namespace

class TelemTest : public DecodeTest {
 protected:
  // Reads area 0 from the given profile, ready for a decode call. The received list is cleared
  // last, so that AreaRequests afterwards returns what the decoder asked for and nothing from this
  // read.
  void ReadTelem(const std::string& profile, int32_t big) {
    ReadBlock(profile, 0xBF, 1, big != 0 ? 2 : 1);
    gPfTelem_BigQuill = big;
    Sim_ClearReceived();
  }
};

// Decodes area 0 of the smaller module and follows the nine further reads that the decoder makes
// by itself.
TEST_F(TelemTest, QuillMiniAreaZeroAndNineRequests) {
  ReadTelem("quillmini-settings", 0);
  Rx_Decode_Telem(gRxBuf);
  const TelematicsSettings& c = gTelemCur;
  // 0x250F has bits 0 to 3, 8, 10 and 13 set. The data port selections are expected to be on here,
  // whereas the BigQuill test expects the low four bits to be ignored.
  EXPECT_EQ(c.OptionBits, 0x250F);
  EXPECT_EQ(c.DataPortAccessControlECMSelect, 1);
  EXPECT_EQ(c.DataPortTessarinECMSelected_2, 1);
  EXPECT_EQ(c.CANGenericSelected, 1);
  EXPECT_EQ(c.CANSAEJ1939Selected, 0);
  EXPECT_EQ(c.CANHSGMLANSelected, 1);
  EXPECT_EQ(c.MQTTTLSSecureTurnedON, 1);
  EXPECT_EQ(c.ImpactZFaultON, 1);
  EXPECT_EQ(c.ImpactXYFaultON, 1);
  EXPECT_EQ(c.WDTFaultON, 1);
  EXPECT_EQ(c.CANFaultON, 1);
  EXPECT_EQ(c.TeleMFaultON, 1);
  EXPECT_EQ(c.Xds2ImpactXYOn, 1);
  EXPECT_EQ(c.Xds2ImpactHornOn, 1);
  EXPECT_EQ(c.Xds2ImpactXYPlaneOrientation, 2);
  // The tolerance is tight enough to fix the constant itself: 1024 x 0.002929687 is 2.999999488,
  // so a scale of exactly 3 / 1024 would give 3.0 and fail.
  EXPECT_NEAR(c.Xds2ImpactXYThreshold, 1024 * 0.002929687, 1e-12);
  EXPECT_EQ(c.Xds2ImpactHornOffTime10MSIncrements, 700);
  EXPECT_EQ(c.Xds2ImpactDateOfFileEdit, "05-06-2024");
  // The count is signed: -256 gives about -0.75, and the BigQuill profile has the same amount with
  // a plus sign.
  EXPECT_NEAR(c.Xds2ImpactZCompensation, -256 * 0.002929687, 1e-12);

  // Three structured areas come first, then six text areas 0x60 (96) bytes apart, from 0x00E0 to
  // 0x02C0.
  const std::vector<AreaRequest> want = {{0x0060, 3}, {0x00C0, 3}, {0x00C8, 1}, {0x00E0, 3}, {0x0140, 3},
                                         {0x01A0, 3}, {0x0200, 3}, {0x0260, 3}, {0x02C0, 3}};
  const auto got = AreaRequests();
  // An assertion rather than an expectation, since the loop indexes got by the size of want.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].address, want[i].address) << i;
    EXPECT_EQ(got[i].byte7, want[i].byte7) << i;
  }
  // The sample texts name their own place: the number before the point is the position of the
  // request, the one after it the slot counted from 0. T9.2 is thus the third slot of the ninth
  // request, at 0x02C0.
  EXPECT_EQ(c.VINNo, "T4.0");
  EXPECT_EQ(c.WiFiPassword, "T4.2");
  EXPECT_EQ(c.EMailBody, "T9.2");
  EXPECT_EQ(c.Company, "");
}

TEST_F(TelemTest, BigQuillAreaZeroAndElevenRequests) {
  ReadTelem("bigquill-settings", 1);
  // Preset to values that a decode of the switches could change, so that finding them unchanged
  // below means something.
  gTelemCur.Xds2ImpactZOn = 1;  // the switches are not taken from the vehicle ID
  gTelemCur.Xds2ImpactLimpSpeedPriority4On = 0;
  Rx_Decode_Telem2(gRxBuf);
  const TelematicsSettings& c = gTelemCur;
  // The same word, 0x1234, is expected in the vehicle ID and in Xds2ImpactFlags, while the single
  // switches keep their earlier values.
  EXPECT_EQ(c.AssignedVehicleID, 0x1234);
  EXPECT_EQ(c.Xds2ImpactFlags, 0x1234);
  EXPECT_EQ(c.Xds2ImpactZOn, 1);
  EXPECT_EQ(c.Xds2ImpactLimpSpeedPriority4On, 0);
  EXPECT_EQ(c.Xds2ImpactXYOn, 0);
  EXPECT_EQ(c.DataPortAccessControlECMSelect, 0);  // option bits 0-3 ignored
  EXPECT_EQ(c.DataPortArdo1ECMSelected, 0);
  EXPECT_EQ(c.EMailTLSSecureTurnedON, 1);
  EXPECT_EQ(c.ImpactZFaultFlag2, 1);
  EXPECT_EQ(c.TeleMFaultON, 0);
  EXPECT_EQ(c.WDTFaultON, 1);
  EXPECT_EQ(c.AssignedGroupID, 7);
  EXPECT_EQ(c.ServerIPXxxXxxXxxXxx, "1.2.3.4");
  EXPECT_EQ(c.ServerPortNo, 8080);
  EXPECT_EQ(c.WiFiSecurity2, 4);
  EXPECT_NEAR(c.Xds2ImpactZCompensation, 256 * 0.002929687, 1e-12);
  EXPECT_EQ(c.Xds2ImpactDateOfFileEdit, "08-09-2025");
  EXPECT_NEAR(c.Xds2ImpactSoftZThreshold, 200 * 0.002929687, 1e-12);
  EXPECT_EQ(c.DataPortIncludeVehcileTypeSele, 1);
  EXPECT_EQ(c.DataPortIncludeCurrentSpeedLim, 0);
  EXPECT_EQ(c.DataPortIncludeHourMeterSelect, 1);

  const auto got = AreaRequests();
  // The structured areas have the same addresses as on the smaller module, but the texts start at
  // 0x100 instead of 0xE0 and fill eight areas, the last at 0x100 + 7 x 0x60 = 0x3A0.
  const uint16_t want[] = {0x60, 0xC0, 0xC8, 0x100, 0x160, 0x1C0, 0x220, 0x280, 0x2E0, 0x340, 0x3A0};
  ASSERT_EQ(got.size(), 11u);
  for (size_t i = 0; i < 11; ++i) EXPECT_EQ(got[i].address, want[i]) << i;
  EXPECT_EQ(c.VINNo, "T4.0");
  EXPECT_EQ(c.WiFiPassword2, "T10.2");
  EXPECT_EQ(c.VehicleModel, "T11.2");
}

TEST_F(TelemTest, StructuredAreas) {
  ReadTelem("quillmini-settings", 0);
  // Both presets must be replaced: the text by the decoded end time, the pending flag by 0.
  gEcmClockTexts.DstEndTime = "kept";
  gTelem_EcmClockSetPending = 1;
  Rx_Decode_Telem2(gRxBuf);
  const TelematicsSettings& c = gTelemCur;
  // 0x0060
  EXPECT_EQ(c.CANSendOnImpactTransmissionGea, 1);
  EXPECT_EQ(c.CANCriticalTotalIdleTimeSelect, 1);
  EXPECT_EQ(c.CANCriticalTotalFuelUsedSelect, 0);
  EXPECT_EQ(c.CANAlarmsIncludeVehicleIDSelec, 1);
  EXPECT_NEAR(c.CANCriticalEngineCoolantTempTh, -50.0, kEps);
  EXPECT_NEAR(c.CANCriticalTransmissionFluidTe_2, 100.0, kEps);
  EXPECT_NEAR(c.CANCriticalBatteryVoltageThres, 10.0, kEps);
  EXPECT_EQ(c.ReportSchedulerLogSendSelected, 1);
  EXPECT_EQ(c.ReportSchedulerSendReportEvery_5, 1);
  EXPECT_EQ(c.ReportSchedulerOSHACheckListSe, 1);
  EXPECT_NEAR(c.ReportSchedulerSendReportEvery_2, 24.0, kEps);
  EXPECT_EQ(c.ReportSchedulerSendReportOnDay_2, 2);
  EXPECT_EQ(c.ReportSchedulerSendReportOnHou, 6);
  EXPECT_EQ(c.ReportSchedulerLogLogRepeatTim, 5);
  // 0x00C0
  const EcmClockTexts& k = gEcmClockTexts;
  EXPECT_EQ(k.DstStartMonth, 3);
  EXPECT_EQ(k.DstStartWeekday, 1);
  EXPECT_EQ(k.DstStartWeek, 2);
  EXPECT_EQ(k.DstStartTime, "02:00:00");
  EXPECT_EQ(k.DstEndMonth, 11);
  EXPECT_EQ(k.DstEndTime, "02:00:00");  // 01:00 shown one hour later
  // Both biases are in minutes, so 300 is five hours and -60 is the one hour by which the end time
  // above is shifted.
  EXPECT_EQ(c.EcmTimeZoneBias, 300);
  EXPECT_EQ(c.EcmDstBias, -60);
  EXPECT_EQ(gTelem_EcmUseDaylightSaving, 1);
  EXPECT_EQ(c.EcmTimeText, "03:04:05");
  EXPECT_EQ(c.EcmDateText, "01-02-2024");
  EXPECT_EQ(gTelem_EcmClockSetPending, 0);
  EXPECT_EQ(c.MaintenanceWarnAtXPctON, 1);
  EXPECT_EQ(c.MaintenanceMonthlyHourMeter, 1);
  EXPECT_EQ(c.MaintenanceSpeed4OnMaintExpira, 0);
  EXPECT_NEAR(c.MaintenanceMonthlyTripOnHourMe, 250.0, kEps);
  EXPECT_NEAR(c.MaintenanceCustom2TripOnHourMe, 250.6, kEps);
  EXPECT_NEAR(c.MaintenanceMonthlyTripOnCalend, 30.0, kEps);
  EXPECT_EQ(c.MaintenanceMaintenanceReferenc_2, "14:30");
  EXPECT_EQ(c.MaintenanceMaintenanceReferenc, "06-15-2024");
  EXPECT_NEAR(c.MaintenanceMaintenanceReferenc_3, 1234.567, 1e-9);
  EXPECT_EQ(c.ProductivityFlagBit8, 1);
  EXPECT_EQ(c.ProductivityFlagBit1, 0);
  EXPECT_EQ(c.ProductivityMastOpsCounter, 108);
  // 0x00C8: 1 July 2026 less 0.8 x 30 days; the counter holds the 24 days
  // from that reset date to the due date, the day count from today (1 March
  // 2026) sits beside it.
  EXPECT_NEAR(c.MaintenanceMonthlyTripOnHourMe_2, 10.0, kEps);
  EXPECT_EQ(c.MaintenanceMonthlyCalendarDate, "06-07-2026");
  EXPECT_NEAR(c.MaintenanceMonthlyTripOnCalend_2, 24.0, kEps);
  // From 1 March to 1 July is 31 + 30 + 31 + 30 = 122 days. This count starts at today's date, so
  // it holds only while the test's clock stands at 1 March 2026.
  EXPECT_NEAR(c.MaintenanceMonthlyCalendarDaysFromToday, 122.0, kEps);
  EXPECT_EQ(c.MaintenanceCustom2CalendarDate, "06-07-2026");
}

// The demo telematics modules hold a maintenance plan a fleet could have:
// targets that grow from Monthly to Biennially, and every counter in use
// within its target, none past it (the calendar counters count from the
// PC's date), nothing tripped.
TEST_F(TelemTest, TheDemoModulesHoldAMaintenancePlanNonePastItsTarget) {
  using T = TelematicsSettings;
  for (const char* profile : {"quillmini-complete", "bigquill-complete"}) {
    SCOPED_TRACE(profile);
    ReadTelem(profile, std::string(profile) == "bigquill-complete" ? 1 : 0);
    Rx_Decode_Telem2(gRxBuf);
    const TelematicsSettings& c = gTelemCur;
    // Pointers to members let one loop apply the same checks to all five periods. The first pair
    // are the switches for the hour and calendar counters, then come the targets and what is left
    // of each.
    struct Period {
      const char* name;
      int32_t T::*onHours, T::*onDays;
      Real T::*hours, T::*days, T::*hoursLeft, T::*daysLeft;
    };
    const Period periods[] = {
        {"Monthly", &T::MaintenanceMonthlyHourMeter, &T::MaintenanceMonthlyCalendar,
         &T::MaintenanceMonthlyTripOnHourMe, &T::MaintenanceMonthlyTripOnCalend, &T::MaintenanceMonthlyTripOnHourMe_2,
         &T::MaintenanceMonthlyCalendarDaysFromToday},
        {"Quarterly", &T::MaintenanceQuarterlyHourMeter, &T::MaintenanceQuarterlyCalendar,
         &T::MaintenanceQuarterlyTripOnHour, &T::MaintenanceQuarterlyTripOnCale, &T::MaintenanceQuarterlyTripOnHour_2,
         &T::MaintenanceQuarterlyCalendarDaysFromToday},
        {"Semi Ann.", &T::MaintenanceSemiAnnuallyHourMet, &T::MaintenanceSemiAnnuallyCalenda,
         &T::MaintenanceSemiAnnuallyTripOnH, &T::MaintenanceSemiAnnuallyTripOnC, &T::MaintenanceSemiAnnuallyTripOnH_2,
         &T::MaintenanceSemiAnnuallyCalendarDaysFromToday},
        {"Annually", &T::MaintenanceAnnuallyHourMeter, &T::MaintenanceAnnuallyCalendar,
         &T::MaintenanceAnnuallyTripOnHourM, &T::MaintenanceAnnuallyTripOnCalen, &T::MaintenanceAnnuallyTripOnHourM_2,
         &T::MaintenanceAnnuallyCalendarDaysFromToday},
        {"Biennially", &T::MaintenanceBienniallyHourMeter, &T::MaintenanceBienniallyCalendar,
         &T::MaintenanceBienniallyTripOnHou, &T::MaintenanceBienniallyTripOnCal, &T::MaintenanceBienniallyTripOnHou_2,
         &T::MaintenanceBienniallyCalendarDaysFromToday},
    };
    // Starting from 0 also requires the first target to be positive.
    Real before = 0;
    int inUse = 0;
    for (const Period& p : periods) {
      SCOPED_TRACE(p.name);
      EXPECT_GT(c.*p.hours, before) << "targets grow";
      before = c.*p.hours;
      EXPECT_GT(c.*p.days, 0);
      // What is left is checked only for counters that are switched on. It must be above 0, as 0
      // would mean the service is due, and no larger than the target.
      if (c.*p.onHours != 0) EXPECT_TRUE(c.*p.hoursLeft > 0 && c.*p.hoursLeft <= c.*p.hours);
      if (c.*p.onDays != 0) EXPECT_TRUE(c.*p.daysLeft > 0 && c.*p.daysLeft <= c.*p.days);
      // Adds 0, 1 or 2 per period, so at most 10. The minimum of 3 below keeps the test from
      // passing on a module with its counters switched off, where the two checks above would be
      // skipped.
      inUse += (c.*p.onHours != 0) + (c.*p.onDays != 0);
    }
    EXPECT_GE(inUse, 3) << "a plan in use";
    EXPECT_EQ(c.MaintenanceStatusBits, 0) << "nothing tripped";
  }
}

// Calls the clock decoder directly on a hand-made reply, with no simulator read, to reach values
// that the profiles do not hold.
TEST_F(TelemTest, ClockAreaEdgeBytes) {
  LinkBuf rx{};
  rx[4] = 100;
  // Two values share this byte: the high digit 7 is the weekday and the low digit 5 the week.
  rx[20] = 0x75;
  // Low byte first and signed: 0xFFC4 is -60. Read as unsigned it would be 65476.
  rx[27] = 0xC4;
  rx[28] = 0xFF;
  rx[29] = 0;
  gEcmClockTexts.DstEndTime = "kept";
  Telem_DecodeClockArea(rx);
  EXPECT_EQ(gEcmClockTexts.DstStartWeekday, 7);
  EXPECT_EQ(gEcmClockTexts.DstStartWeek, 5);
  EXPECT_EQ(gTelemCur.EcmTimeZoneBias, -60);
  EXPECT_EQ(gTelem_EcmUseDaylightSaving, 0);
  // Daylight saving comes out off for this reply, and the end time keeps its earlier text instead
  // of being rewritten.
  EXPECT_EQ(gEcmClockTexts.DstEndTime, "kept");
}

TEST_F(TelemTest, WarningShareOffUsesTheFullInterval) {
  LinkBuf rx{};
  rx[4] = 40;
  // The two bytes form 0x34E1, low byte first. The top seven bits give 26, counted from 2000, the
  // next four give month 7 and the last five give day 1.
  rx[19] = 0xE1;  // monthly packed date 2026-07-01
  rx[20] = 0x34;
  gTelemCur.MaintenanceMonthlyTripOnCalend = 30.0L;
  // The share stays at 80 although its switch is off. If it were still applied, 24 days would come
  // off and the date would be 7 June; the full 30 days lead from 1 July to 1 June.
  gTelemCur.MaintenanceWarnAtXPct = 80.0L;
  gTelemCur.MaintenanceWarnAtXPctON = 0;
  Telem_DecodeMaintenanceArea(rx);
  EXPECT_EQ(gTelemCur.MaintenanceMonthlyCalendarDate, "06-01-2026");
}

TEST_F(TelemTest, TextSlots) {
  LinkBuf rx{};
  rx[4] = 96;
  // Slots are 32 bytes wide and the data starts at byte 5, so the three slots of an area begin at
  // 5, 37 and 69. A full slot has no room for an end byte, and reading must stop at its width or
  // the Z would be added to the text.
  for (int i = 0; i < 32; ++i) rx[5 + i] = 'A';  // 32 characters, no end byte
  rx[37] = 'Z';                                  // the next slot begins at once
  const char* padded = "  abc \0";
  // Copies seven characters, the last of them the end byte. The expected text is "abc", so spaces
  // are removed on both sides.
  for (int i = 0; i < 7; ++i) rx[69 + i] = static_cast<uint8_t>(padded[i]);
  // Slot 2 is "Z"; the second area's slots begin with 0 and give empty texts.
  ReadTelem("quillmini-settings", 0);
  // These calls follow ReadTelem, which sets up the profile, and replace two of its text areas.
  // The five leading bytes of rx are left out, as the simulator is given the 96 data bytes alone.
  Sim_SetBlock(0xBF, 0x00, 0x00E0, std::vector<uint8_t>(rx.begin() + 5, rx.begin() + 101));
  Sim_SetBlock(0xBF, 0x00, 0x0140, std::vector<uint8_t>(96, 0));
  // An empty slot must overwrite the old text, not leave it standing.
  gTelemCur.EMailServer = "old";
  Rx_Decode_Telem2(gRxBuf);
  EXPECT_EQ(gTelemCur.VINNo, std::string(32, 'A'));
  EXPECT_EQ(gTelemCur.WiFiSSID, "Z");
  EXPECT_EQ(gTelemCur.WiFiPassword, "abc");
  EXPECT_EQ(gTelemCur.EMailServer, "");
}

TEST_F(TelemTest, FailedReadStopsTheReading) {
  // The clock area's read (the second) gets no reply, a reply that does not
  // echo the command, or a reply code, on every attempt.
  const struct {
    SimFaultKind kind;
    uint8_t code;
  } faults[] = {{SimFault_Silence, 0}, {SimFault_WrongEcho, 0}, {SimFault_ReplyCode, LinkErr_EcmBusy}};
  for (const auto& fault : faults) {
    // Without this the value 1 decoded from area 0x0060 for one fault would still be there for the
    // next, and the check that the area was decoded would prove nothing.
    ResetSettings();
    ReadTelem("quillmini-settings", 0);
    gTelemCur.EcmTimeText = "kept";
    gTelemCur.VINNo = "kept";
    // Set after ReadTelem, so area 0 still arrives and the second read counted from here is the
    // clock area.
    Sim_InjectFault(fault.kind, 2, kSimFaultAlways, fault.code);
    Rx_Decode_Telem2(gRxBuf);
    // The fault repeats without end, so it has to be removed before the next pass reads area 0
    // again.
    Sim_ClearFaults();
    EXPECT_EQ(gTelemCur.CANCriticalTotalIdleTimeSelect, 1) << fault.kind;  // area 0x0060 decoded
    EXPECT_EQ(gTelemCur.EcmTimeText, "kept") << fault.kind;
    EXPECT_EQ(gTelemCur.VINNo, "kept") << fault.kind;
    // Repeated requests for 0x00C0 are allowed, so this limits the address and not the number of
    // requests. Any higher address would mean that the decoder went on after the failure.
    for (const AreaRequest& r : AreaRequests()) EXPECT_LE(r.address, 0x00C0) << fault.kind;
  }
}
