// The telematics section: both layouts (with and without the large module's
// optional lines), the packed hour-meter and productivity rows, the texts read
// whole, the rows that are not taken back or are stamped on reading, and the
// end of the file.
#include <gtest/gtest.h>

#include "settings/files/section_test_support.h"

namespace {

// Tests the section that closes the settings file, in a long layout for the large module and a
// short one without its optional lines. A test fills gTelemNew, writes the lines, may edit them,
// and reads them into gTelemCur for comparison. Rows are told apart by position, so the flag that
// selects the layout also decides which field a later row belongs to. Flags are globals shared by
// writer and reader, so values that reading must keep or replace are set after the lines are
// written.
class TelematicsSectionTest : public SectionRoundTripTest {
 protected:
  // Adds no line of its own, unlike a section in the middle of the file: the writer already ends
  // with the end-of-file marker.
  Lines Section() { return WriteSection(SettingsFile_WriteTelematics); }
  // Reads the lines; true when the reader stopped at the end-of-file line.
  bool Read(const Lines& lines) {
    std::string next;
    const bool ok = ReadSection(SettingsFile_ReadTelematics, lines, &next);
    return ok && next == BlockMarker_EOF;
  }
  // Counts the lines of a block from its first row up to, but not including, its end marker. The
  // first row must come before the marker, as the difference is unsigned.
  static size_t BlockLines(const Lines& lines, std::string_view first, std::string_view marker) {
    const size_t from = LineOf(lines, std::string(first)), to = LineOf(lines, std::string(marker));
    return to - from;
  }
};

TEST_F(TelematicsSectionTest, WithItsBitClearTheSectionIsTheFrameAndTheEndOfTheFile) {
  gProducts = 0;
  const Lines lines = Section();
  const Lines expected = {"", "", std::string(33, ' ') + "TeleMatics Section", "", "",
                          std::string(BlockMarker_EOS), std::string(BlockMarker_EOF)};
  EXPECT_EQ(lines, expected);
  gTelemCur.WiFiSSID = "kept";
  EXPECT_TRUE(Read(lines));
  EXPECT_EQ(gTelemCur.WiFiSSID, "kept");
  EXPECT_TRUE(Messages().empty());
}

TEST_F(TelematicsSectionTest, TheLargeModuleFlagBringsInItsOptionalLines) {
  for (int32_t bigQuill : {0, 1}) {
    ResetState();
    gProducts = kProductBitTelematics;
    gPfTelem_BigQuill = bigQuill;
    const Lines lines = Section();
    EXPECT_EQ(BlockLines(lines, "Product Feature for TeleMatics - Gen 2 Product: ", " ********** EOPF"), 13u);
    // The flag adds 12 standard rows (220 to 232) and, in the next check, 6 text rows (19 to 25);
    // the product-feature block has 13 rows either way.
    EXPECT_EQ(BlockLines(lines, "TeleMatics - Impact X-Y Fault ON: ", " ********** EOSTD"), bigQuill ? 232u : 220u);
    EXPECT_EQ(BlockLines(lines, "TeleMatics - VIN No : ", " ********** EO_TELEM_ASCII_PARAM"), bigQuill ? 25u : 19u);
    EXPECT_EQ(LineOf(lines, "TeleMatics - WiFi Security2: ") < lines.size(), bigQuill == 1);
    EXPECT_EQ(LineOf(lines, "TeleMatics - Company : ") < lines.size(), bigQuill == 1);
    EXPECT_EQ(lines.back(), BlockMarker_EOF);
  }
}

TEST_F(TelematicsSectionTest, BothLayoutsSurviveTheRoundTripAndASecondWritingIsEqual) {
  // The plus turns each lambda into a plain function pointer. Two lambdas have two different
  // types, and the braced list needs one common type to loop over.
  for (void (*flags)() : {+[] { gPfTelem_BigQuill = 1; }, +[] { gPfTelem_BigQuill = 0; }}) {
    ResetState();
    RoundTrip(kTelematicsSection, SettingsFile_WriteTelematics, SettingsFile_ReadTelematics, flags);
  }
}

struct PackedCase {
  const char* what;
  const char* row;  // the packed row's label
  void (*set)(int32_t on);
  int32_t (*count)();  // how many Current switches are on
  const char* written;
  // Value put in place of the written one before reading; null reads the row back as written.
  const char* read;
  int32_t onAfterRead;
};

// Adds the 13 switches up instead of testing for nonzero, so a switch that came back as 5 rather
// than 1 would spoil the count. Bit 4 is not among them, which is why the full word is 16383 - 16
// = 16367.
int32_t HourMeterSwitchesOn() {
  int32_t n = 0;
  for (int32_t s : {gTelemCur.HourMeterFlagBit0, gTelemCur.HourMeterFlagBit1, gTelemCur.HourMeterFlagBit2,
                    gTelemCur.HourMeterFlagBit3, gTelemCur.HourMeterFlagBit5, gTelemCur.HourMeterFlagBit6,
                    gTelemCur.HourMeterFlagBit7, gTelemCur.HourMeterFlagBit8, gTelemCur.HourMeterFlagBit9,
                    gTelemCur.HourMeterFlagBit10, gTelemCur.HourMeterFlagBit11, gTelemCur.HourMeterFlagBit12,
                    gTelemCur.HourMeterFlagBit13})
    n += s;
  return n;
}
void SetHourMeterSwitches(int32_t on) {
  for (int32_t* s : {&gTelemNew.HourMeterFlagBit0, &gTelemNew.HourMeterFlagBit1, &gTelemNew.HourMeterFlagBit2,
                     &gTelemNew.HourMeterFlagBit3, &gTelemNew.HourMeterFlagBit5, &gTelemNew.HourMeterFlagBit6,
                     &gTelemNew.HourMeterFlagBit7, &gTelemNew.HourMeterFlagBit8, &gTelemNew.HourMeterFlagBit9,
                     &gTelemNew.HourMeterFlagBit10, &gTelemNew.HourMeterFlagBit11, &gTelemNew.HourMeterFlagBit12,
                     &gTelemNew.HourMeterFlagBit13})
    *s = on;
}
int32_t ProductivitySwitchesOn() {
  const TelematicsSettings& c = gTelemCur;
  return c.ProductivityEngineOffTimeEnabled + c.ProductivityEngineOnTimeEnabled +
         c.ProductivityEngineAtIdleTimeEnabled + c.ProductivityEngineAboveIdleTimeEnabled +
         c.ProductivityTransmissionInGearTimeEnabled + c.ProductivityThrottleOpsCounterEnabled +
         c.ProductivityGearShiftCounterEnabled + c.ProductivityFootBrakeCounterEnabled +
         c.ProductivityMastOpsCounterEnabled;
}
void SetProductivitySwitches(int32_t on) {
  TelematicsSettings& n = gTelemNew;
  n.ProductivityEngineOffTimeEnabled = n.ProductivityEngineOnTimeEnabled = n.ProductivityEngineAtIdleTimeEnabled =
      n.ProductivityEngineAboveIdleTimeEnabled = n.ProductivityTransmissionInGearTimeEnabled =
          n.ProductivityThrottleOpsCounterEnabled = n.ProductivityGearShiftCounterEnabled =
              n.ProductivityFootBrakeCounterEnabled = n.ProductivityMastOpsCounterEnabled = on;
}

TEST_F(TelematicsSectionTest, PackedRowsWriteEverySwitchAsItsBitAndReadOnlyTheirOwnBits) {
  // 32767 has bits 4 and 14 on top of the written word: 16367 + 16 + 16384. Those two must not
  // turn anything on, so the count stays 13. Productivity has nine switches in bits 0 to 8,
  // together 511, and the extra 512 in 1023 belongs to none of them.
  const PackedCase cases[] = {
      {"hour meter, all on", "TeleMatics - Hour Meter Flags: ", SetHourMeterSwitches, HourMeterSwitchesOn, "16367",
       nullptr, 13},
      {"hour meter, bit 4 and bit 14 ignored", "TeleMatics - Hour Meter Flags: ", SetHourMeterSwitches,
       HourMeterSwitchesOn, "16367", "32767", 13},
      {"hour meter, 0 clears", "TeleMatics - Hour Meter Flags: ", SetHourMeterSwitches, HourMeterSwitchesOn, "16367",
       "0", 0},
      {"productivity, all on", "TeleMatics - Productivity, Productivity Flags : ", SetProductivitySwitches,
       ProductivitySwitchesOn, "511", nullptr, 9},
      {"productivity, bit 9 ignored", "TeleMatics - Productivity, Productivity Flags : ", SetProductivitySwitches,
       ProductivitySwitchesOn, "511", "1023", 9},
      {"productivity, 0 clears", "TeleMatics - Productivity, Productivity Flags : ", SetProductivitySwitches,
       ProductivitySwitchesOn, "511", "0", 0},
  };
  for (const PackedCase& c : cases) {
    ResetState();
    gProducts = kProductBitTelematics;
    c.set(5);  // any value but 0 is on
    Lines lines = Section();
    EXPECT_EQ(ValueOf(lines, c.row), c.written) << c.what;
    if (c.set == SetHourMeterSwitches) {
      EXPECT_EQ(gTelem_HourMeterFlags, 16367) << "the writer leaves the packed word";
    }
    if (c.read) lines[LineOf(lines, c.row)] = std::string(c.row) + c.read;
    ASSERT_TRUE(Read(lines)) << c.what;
    EXPECT_EQ(c.count(), c.onAfterRead) << c.what;
  }
}

TEST_F(TelematicsSectionTest, ABlockEndingAfterTheHourMeterFlagsKeepsTheSwitchesAndAfterRow221KeepsTheStatus) {
  gProducts = kProductBitTelematics;
  SetHourMeterSwitches(1);
  Lines lines = Section();
  const size_t hourMeter = LineOf(lines, "TeleMatics - Hour Meter: ");
  // Stops just before the hour-meter row, so the flags row has come but the row after which the
  // switches are unpacked has not. The copy then gets its own end markers and a line for the
  // reader to stop at.
  Lines early(lines.begin(), lines.begin() + static_cast<long>(hourMeter));
  early.insert(early.end(), {" ********** EOSTD ********** ", "", " ********** EOS ********** ", "end"});
  gTelemCur.HourMeterFlagBit0 = 0;
  std::string next;
  ASSERT_TRUE(ReadSection(SettingsFile_ReadTelematics, early, &next));
  EXPECT_EQ(gTelemCur.HourMeterFlags, 16367);
  EXPECT_EQ(gTelemCur.HourMeterFlagBit0, 0) << "unpacked only once the hour-meter row has come";

  // One row before the productivity flags. Cutting from here up to the block's end marker means
  // that the row the maintenance status depends on does not come, and the status keeps its old
  // value.
  const size_t row222 = LineOf(lines, "TeleMatics - Productivity, Productivity Flags : ") - 1;
  for (bool cut : {true, false}) {
    Lines l = lines;
    if (cut) l.erase(l.begin() + static_cast<long>(row222), l.begin() + static_cast<long>(LineOf(l, " ********** EOSTD")));
    gTelemCur.MaintenanceStatus = 0x5555;
    ASSERT_TRUE(Read(l));
    EXPECT_EQ(gTelemCur.MaintenanceStatus, cut ? 0x5555 : 0);
  }
}

TEST_F(TelematicsSectionTest, TheHourMeterIsTheModulesAndTheEditDateIsTheDayOfReading) {
  gProducts = kProductBitTelematics;
  // This value is written, yet it may not come back: reading leaves the Current hour meter as it
  // was. The edit date also goes out as held, but reading replaces it with the current day.
  gTelemNew.HourMeter = 1234.5L;
  gTelemNew.Xds2ImpactDateOfFileEdit = "01-01-1999";
  const Lines lines = Section();
  EXPECT_EQ(ValueOf(lines, "TeleMatics - Hour Meter: "), "1234.500000");
  EXPECT_EQ(ValueOf(lines, "TeleMatics - Impact Parameters Edit Date: "), "01-01-1999");
  // Differs from the file's value, so the check can tell which one stayed. Exact comparison works
  // because 20000.25 has a finite binary form and does not pass through text.
  gTelemCur.HourMeter = 20000.25L;
  ASSERT_TRUE(Read(lines));
  EXPECT_EQ(gTelemCur.HourMeter, 20000.25L) << "the file's hour meter is not taken";
  EXPECT_EQ(gTelemCur.Xds2ImpactDateOfFileEdit, SettingsFile_TodayText());
}

TEST_F(TelematicsSectionTest, OpenKeepsTheHourMeterTheModuleGaveSoCopyAndProgramGiveItBack) {
  gProducts = kProductBitTelematics;
  gTelemNew.HourMeter = 1;
  Save();
  gTelemCur.HourMeter = 4321.125L;  // as the last READ decoded it
  ASSERT_TRUE(Open());
  EXPECT_EQ(gTelemCur.HourMeter, 4321.125L);
  EXPECT_EQ(gProducts, kProductBitTelematics);
}

TEST_F(TelematicsSectionTest, TextsAreReadWholeWithTheirColonsAndBlanks) {
  struct Case {
    const char* label;
    std::string* field;
    std::string* current;
    std::string text;
  };
  // Between them the texts hold colons, a leading blank, a trailing blank and nothing at all, the
  // things a splitting or trimming reader would lose.
  const Case cases[] = {
      {"TeleMatics - Server URL : ", &gTelemNew.ServerURL, &gTelemCur.ServerURL, "mqtts://broker.example:8883"},
      {"TeleMatics - E-Mail Subject : ", &gTelemNew.EMailSubject, &gTelemCur.EMailSubject, "Truck 7: impact"},
      {"TeleMatics - E-Mail Body : ", &gTelemNew.EMailBody, &gTelemCur.EMailBody, ""},
      {"TeleMatics - VIN No : ", &gTelemNew.VINNo, &gTelemCur.VINNo, " 1FT"},
      {"TeleMatics - WiFi Password : ", &gTelemNew.WiFiPassword, &gTelemCur.WiFiPassword, "p:w d "},
      {"TeleMatics - Maintenance, Maintenance Reference (Reset) Time : ",
       &gTelemNew.MaintenanceMaintenanceReferenc_2, &gTelemCur.MaintenanceMaintenanceReferenc_2, "14:30"},
      {"TeleMatics - Maintenance, Maintenance Reference (Reset) Date : ", &gTelemNew.MaintenanceMaintenanceReferenc,
       &gTelemCur.MaintenanceMaintenanceReferenc, "03-15-2024"},
  };
  gProducts = kProductBitTelematics;
  for (const Case& c : cases) *c.field = c.text;
  Lines lines = Section();
  for (const Case& c : cases) EXPECT_EQ(lines[LineOf(lines, c.label)], c.label + c.text);
  // Saving and opening again and again changes no text.
  for (int round = 0; round < 3; ++round) {
    // Has to be overwritten even by the empty mail body; a reader that skipped empty texts would
    // leave this word behind.
    for (const Case& c : cases) *c.current = "old";
    ASSERT_TRUE(Read(lines));
    for (const Case& c : cases) {
      EXPECT_EQ(*c.current, c.text) << c.label;
      *c.field = *c.current;
    }
    // The texts just read were copied into New, so each round writes what it has read; a blank
    // gained or lost would show here.
    EXPECT_EQ(Section(), lines);
  }
}

TEST_F(TelematicsSectionTest, TheServerAddressOfTheTextBlockWinsAndLinesWithoutAColonAreWhole) {
  gProducts = kProductBitTelematics;
  gTelemNew.ServerIPXxxXxxXxxXxx = "10.0.0.1";
  Lines lines = Section();
  EXPECT_EQ(ValueOf(lines, "TeleMatics - Server IP (xxx.xxx.xxx.xxx): "), "10.0.0.1");
  ASSERT_TRUE(Read(lines));
  EXPECT_EQ(gTelemCur.ServerIPXxxXxxXxxXxx, "10.0.0.1");
  // Changes the text block's copy of the address while the standard row still holds the first one;
  // the text block's value is the one that stays.
  lines[LineOf(lines, "TeleMatics - Server IP : ")] = "TeleMatics - Server IP : 192.168.1.9";
  lines[LineOf(lines, "TeleMatics - E-Mail From : ")] = "no colon here";
  ASSERT_TRUE(Read(lines));
  EXPECT_EQ(gTelemCur.ServerIPXxxXxxXxxXxx, "192.168.1.9");
  EXPECT_EQ(gTelemCur.EMailFrom, "no colon here");
}

TEST_F(TelematicsSectionTest, WithoutTheLargeModuleFlagTheOptionalFieldsKeepTheirValues) {
  gProducts = kProductBitTelematics;
  gPfTelem_BigQuill = 0;
  gTelemNew.WiFiSecurity2 = 3;
  gTelemNew.Company = "Acme";
  gTelemNew.SoftImpactZFaultON = 1;
  const Lines lines = Section();
  gTelemCur.Company = "kept";
  gTelemCur.WiFiSecurity2 = 2;
  gTelemCur.SoftImpactZFaultON = 0;
  gPfTelem_BigQuill = 1;  // the file's own flag decides
  ASSERT_TRUE(Read(lines));
  // Reading sets the flag back to 0 before it matters for the optional rows. A reader that went by
  // the 1 held in memory would look for rows that are not there and shift the ones behind them.
  EXPECT_EQ(gPfTelem_BigQuill, 0);
  EXPECT_EQ(gTelemCur.Company, "kept");
  EXPECT_EQ(gTelemCur.WiFiSecurity2, 2);
  EXPECT_EQ(gTelemCur.SoftImpactZFaultON, 0);
}

TEST_F(TelematicsSectionTest, RowsOfOneLabelAreToldApartByPositionIntoOneFieldEach) {
  gProducts = kProductBitTelematics;
  gTelemNew.CANAlarmsAirCleaner = 1;          // row 94, printed as the second alarm line
  gTelemNew.CANAlarmsEngineOilLevelLow = 1;   // row 99
  gTelemNew.CANAlarmsCoolantLevelLowThre = 12.5L;
  gTelemNew.DataPortShutDownECMSelected = 1;  // row 111
  const Lines lines = Section();
  const std::string alarm = "TeleMatics - CAN Alarms, Engine Coolant Level Low Selected : ";
  std::string alarms;
  // LineOf with n finds the nth row with this label. Seven rows share it, and the digits of all
  // seven make 0100001: the second is row 94 and the seventh row 99, the two set above.
  for (int n = 1; n <= 7; ++n) alarms += lines[LineOf(lines, alarm, n)].substr(alarm.size());
  EXPECT_EQ(alarms, "0100001");
  EXPECT_EQ(ValueOf(lines, "TeleMatics - CAN Alarms, Engine Coolant Level Low Threshold [%]: "), "12.500");
  // Two data-port rows share a label too. The first is the shut-down setting and the second the _2
  // field, so position alone separates the 1 from the 0.
  EXPECT_EQ(lines[LineOf(lines, "TeleMatics - Data Port, Tessarin ECM Selected: ", 1)],
            "TeleMatics - Data Port, Tessarin ECM Selected: 1");
  EXPECT_EQ(lines[LineOf(lines, "TeleMatics - Data Port, Tessarin ECM Selected: ", 2)],
            "TeleMatics - Data Port, Tessarin ECM Selected: 0");
  ASSERT_TRUE(Read(lines));
  EXPECT_EQ(gTelemCur.CANAlarmsEngineCoolantLevelLow_2, 1);
  EXPECT_EQ(&gTelemCur.CANAlarmsAirCleaner, &gTelemCur.CANAlarmsEngineCoolantLevelLow_2);
  EXPECT_EQ(gTelemCur.CANAlarmsEngineOilLevelLow, 1);
  EXPECT_EQ(gTelemCur.CANAlarmsCoolantLevelLowThre, 12.5L);
  EXPECT_EQ(gTelemCur.DataPortShutDownECMSelected, 1);
  EXPECT_EQ(gTelemCur.DataPortTessarinECMSelected_2, 0);

  // A copy of the record is a record of its own: its second names are its own fields.
  TelematicsSettings copy = gTelemCur;
  copy.CANAlarmsAirCleaner = 0;
  // The second name in the copy has to lead to the copy's own field. If it still led to the
  // original, this would be 1 and the original in the next check would have become 0.
  EXPECT_EQ(copy.CANAlarmsEngineCoolantLevelLow_2, 0);
  EXPECT_EQ(gTelemCur.CANAlarmsEngineCoolantLevelLow_2, 1);
}

TEST_F(TelematicsSectionTest, FailuresShowTheirFixedTextAndNeverAValue) {
  const std::pair<void (*)(Lines&), const char*> cases[] = {
      {[](Lines& l) { l[2] = "TeleMatics Sections"; }, kMsgCorruptedData},
      {[](Lines& l) { l.pop_back(); }, kMsgReadFailure},  // ends with the end-of-section line
      {[](Lines& l) { l.resize(LineOf(l, "TeleMatics - E-Mail Password : ") + 1); }, kMsgReadFailure},
  };
  for (const auto& [edit, message] : cases) {
    ResetState();
    gProducts = kProductBitTelematics;
    // The last case cuts the file just behind this value's row; the comparison with one fixed text
    // then shows that the value did not get into the message.
    gTelemNew.EMailPassword = "s3cret";
    Lines lines = Section();
    edit(lines);
    std::string next;
    EXPECT_FALSE(ReadSection(SettingsFile_ReadTelematics, lines, &next));
    EXPECT_EQ(Messages(), (std::vector<std::string>{message}));
  }
  // A title line that is the file's last: no message.
  ResetState();
  // Three lines and no more: with nothing behind the title the reader returns true, unlike the
  // cuts above.
  EXPECT_TRUE(ReadSection(SettingsFile_ReadTelematics, {"", "", "  TeleMatics Section"}));
  EXPECT_TRUE(Messages().empty());
}

}  // namespace
