// The shut-down section: its three layouts of the first lines, the T6 units
// and their way back, the T6 flag carried by the section itself, and older,
// newer and hand-edited sections.
#include <gtest/gtest.h>

#include "settings/files/section_test_support.h"

namespace {

// Checks that the shut-down writer and reader agree on the text of their section. A test fills the
// New settings and flags through Example, lets Section turn them into lines, may edit those lines,
// and has Read parse them into the Current settings, where the results are checked. Settings,
// flags and recorded messages are globals, so the loops over tables of cases call ResetState first
// and then set their flags again. The line added behind the section shows whether the reader
// stopped exactly at its end.
class ShutdownSectionTest : public SectionRoundTripTest {
 protected:
  Lines Section() {
    Lines l = WriteSection(SettingsFile_WriteShutdown);
    l.push_back("next section");
    return l;
  }
  bool Read(const Lines& lines) {
    std::string next;
    const bool ok = ReadSection(SettingsFile_ReadShutdown, lines, &next);
    // On success the reader must have consumed its own lines and no more, so the added line comes
    // next; on failure nothing may be left to read. Each call of Read makes this check as well.
    EXPECT_EQ(next, ok ? "next section" : "<eof>");
    return ok;
  }
  static void Example() {
    gProducts = kProductBitShutdown;
    gSdNew.CoolantTempVoltDegC = 203;
    gSdNew.XmissionTempVoltDegC = 1.25L;
    gSdNew.FuelLevelPct = 40;
    gSdNew.EngineOilTempDegC = 212;
    gSdNew.EngineOilPressureKPa = 50;
    gLiftTruckID = 65535;
    gSdNew.Xds1VehicleTruckID = 7;
  }
};

TEST_F(ShutdownSectionTest, WithItsBitClearTheSectionIsTheFrameAndReadingChangesNothing) {
  gProducts = 0;
  Example();
  gProducts = 0;
  const Lines lines = Section();
  EXPECT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[2], std::string(32, ' ') + "ShutDown Section");
  EXPECT_EQ(lines[5], BlockMarker_EOS);
  gSdCur.CoolantTempVoltDegC = 9;
  EXPECT_TRUE(Read(lines));
  EXPECT_EQ(gSdCur.CoolantTempVoltDegC, 9);
}

// The lines a layout writes, and what reading them stores.
struct LayoutCase {
  const char* what;
  int32_t t6, can, metric;
  Real coolant, oilPressure;
  std::vector<std::string> written;  // lines 1, 2, 3, 53, 54
  Real coolantRead, oilPressureRead;
};

// A T6 file carries Celsius and kPa whatever units are held. With MetricUnits 0 the writer
// converts: (203 - 32) / 1.8 = 95, (1.25 - 32) / 1.8 = -17.08 and 50 psi * 6.895 = 344.75; with 1
// the numbers go out as they are. Reading turns them back into 203 and 50. The other two layouts
// convert nothing and write 0.00 for oil temperature and pressure despite the 212 and 50 held.
TEST_F(ShutdownSectionTest, EachLayoutWritesItsLinesAndReadsThemBackInFahrenheitAndPsi) {
  const LayoutCase cases[] = {
      {"T6, Fahrenheit and psi held", 1, 0, 0, 203, 50,
       {"Coolant Temp  [Deg C]: 95.00", "Trans Fluid Temp  [Deg C]: -17.08", "Fuel Level [%]: 40.00",
        "Engine Oil Temp  [Deg C]: 100.00", "Engine Oil Pressure  [kPa]: 344.75"},
       203, 50},
      {"T6, Celsius and kPa held", 1, 1, 1, 95, 344.75L,
       {"Coolant Temp  [Deg C]: 95.00", "Trans Fluid Temp  [Deg C]: 1.25", "Fuel Level [%]: 40.00",
        "Engine Oil Temp  [Deg C]: 212.00", "Engine Oil Pressure  [kPa]: 344.75"},
       203, 50},
      {"CAN", 0, 1, 1, 95, 50,
       {"Coolant Temp Volt [Deg C]: 95.00", "Xmission Temp Volt [Deg C]: 1.25", "Fuel Level Volt [V]: 40.000",
        "Engine Oil Temp  [Deg C]: 0.00", "Engine Oil Pressure  [kPa]: 0.00"},
       95, 0},
      {"Volt", 0, 0, 0, 2.5L, 50,
       {"Coolant Temp Volt [V]: 2.500", "Xmission Temp Volt [V]: 1.250", "Fuel Level Volt [V]: 40.000",
        "Engine Oil Temp  [Deg C]: 0.00", "Engine Oil Pressure  [kPa]: 0.00"},
       2.5L, 0},
  };
  for (const LayoutCase& c : cases) {
    ResetState();
    Example();
    // The flags must be set before Section, since the writer picks the layout from them. The T6
    // flag goes before the CAN flag: the second case sets both and gets the T6 lines.
    gPfArdo_T6Truck = c.t6;
    gPfSd_CANCapabilityFlag = c.can;
    gSdNew.MetricUnits = c.metric;
    gSdNew.CoolantTempVoltDegC = c.coolant;
    gSdNew.EngineOilPressureKPa = c.oilPressure;
    const Lines lines = Section();
    EXPECT_EQ(lines.size(), 83u) << c.what << ": 82 lines and the next section's";
    const size_t std = LineOf(lines, " ********** EOPF") + 2;
    EXPECT_EQ((Lines{lines[std], lines[std + 1], lines[std + 2], lines[std + 52], lines[std + 53]}), c.written)
        << c.what;
    // Starts at 1 so that the change to 0 by a T6 file can be seen, while the other layouts must
    // leave it alone.
    gSdCur.MetricUnits = 1;
    gSdCur.EngineOilPressureKPa = gSdCur.EngineOilTempDegC = 9;
    ASSERT_TRUE(Read(lines)) << c.what;
    EXPECT_NEAR(static_cast<double>(gSdCur.CoolantTempVoltDegC), static_cast<double>(c.coolantRead), 1e-9) << c.what;
    EXPECT_NEAR(static_cast<double>(gSdCur.EngineOilPressureKPa), static_cast<double>(c.oilPressureRead), 1e-6)
        << c.what;
    EXPECT_EQ(gSdCur.FuelLevelPct, 40) << c.what << ": never converted";
    EXPECT_EQ(gSdCur.MetricUnits, c.t6 ? 0 : 1) << c.what << ": a T6 file reads back in Fahrenheit and psi";
  }
}

TEST_F(ShutdownSectionTest, EveryLayoutSurvivesTheRoundTripAndASecondWritingIsEqual) {
  struct Case {
    void (*flags)();
    std::set<std::string> converted;
  };
  const Case cases[] = {
      {[] { gPfArdo_T6Truck = 1, gSdNew.MetricUnits = 0; },
       {"Coolant Temp  [Deg C]: ", "Trans Fluid Temp  [Deg C]: ", "Engine Oil Temp  [Deg C]: ",
        "Engine Oil Pressure  [kPa]: "}},
      {[] { gPfArdo_T6Truck = 0, gPfSd_CANCapabilityFlag = 1; }, {}},
      {[] { gPfArdo_T6Truck = 0, gPfSd_CANCapabilityFlag = 0; }, {}},
  };
  for (const Case& c : cases) {
    ResetState();
    RoundTrip(kShutdownSection, SettingsFile_WriteShutdown, SettingsFile_ReadShutdown, c.flags, c.converted);
  }
}

TEST_F(ShutdownSectionTest, TheSectionSaysItsOwnLayoutAndAnOlderFileKeepsTheSpeedControlFlag) {
  Example();
  gPfArdo_T6Truck = 1;
  Lines lines = Section();
  EXPECT_EQ(ValueOf(lines, "Product Feature for ShutDown - T6 Truck: "), "1");

  // Read by a program whose speed-control section gave no T6 flag.
  gPfArdo_T6Truck = 0;
  // The flag is 0 going in and the file's own line sets it to 1, which makes the 95.00 in the file
  // come back as 203 Fahrenheit.
  ASSERT_TRUE(Read(lines));
  EXPECT_EQ(gPfArdo_T6Truck, 1);
  EXPECT_EQ(gSdCur.CoolantTempVoltDegC, 203) << "read as the T6 layout it is";

  // An older file has no such line: the flag of the speed-control section decides.
  lines.erase(lines.begin() + static_cast<long>(LineOf(lines, "Product Feature for ShutDown - T6 Truck: ")));
  for (int32_t t6 : {0, 1}) {
    gPfArdo_T6Truck = t6;
    ASSERT_TRUE(Read(lines));
    EXPECT_EQ(gPfArdo_T6Truck, t6);
    // With the flag at 1 the file's 95.00 is converted to 203; at 0 it is stored as 95.
    EXPECT_EQ(gSdCur.CoolantTempVoltDegC == 203, t6 == 1);
  }
}

struct EditCase {
  const char* what;
  void (*edit)(Lines& l);
  void (*check)();
};

TEST_F(ShutdownSectionTest, OlderNewerAndHandEditedSectionsRead) {
  const EditCase cases[] = {
      {"an older file whose standard block ends before line 54: no conversion",
       [](Lines& l) { l.erase(l.begin() + static_cast<long>(LineOf(l, "Engine Oil Pressure  [kPa]: "))); },
       [] {
         EXPECT_EQ(gSdCur.CoolantTempVoltDegC, 95);
         EXPECT_EQ(gSdCur.EngineOilPressureKPa, 9) << "the row that did not come keeps its value";
         EXPECT_EQ(gSdCur.MetricUnits, 1);
       }},
      {"a newer file with extra lines and an extra block",
       [](Lines& l) {
         l.insert(l.begin() + static_cast<long>(LineOf(l, " ********** EOSTD")), "Oil Level [%]: 4");
         // Two from the end is the end-of-section marker, since the added line is last. The extra
         // block therefore lies inside the section and has to be skipped.
         l.insert(l.end() - 2, {" ********** EOXTRA ********** ", ""});
       },
       [] { EXPECT_EQ(gSdCur.CoolantTempVoltDegC, 203); }},
      {"a date longer than 10 characters, a lift truck ID beyond 16 bits, a switch of -1",
       [](Lines& l) {
         l[LineOf(l, "Ext Data Struct No 1 - Date Modified: ")] = "Ext Data Struct No 1 - Date Modified:   12-31-2023 late";
         l[LineOf(l, "Lift Truck ID: ")] = "Lift Truck ID: 70000";
         l[LineOf(l, "Enable Shut Down: ")] = "Enable Shut Down: -1";
       },
       [] {
         EXPECT_EQ(gSdCur.Xds1DateModified, "12-31-2023");
         // The low 16 bits survive: 70000 - 65536 = 4464.
         EXPECT_EQ(gLiftTruckID, 4464);
         EXPECT_EQ(gSdCur.EnableShutDown, -1);
       }},
      {"a short date is padded",
       [](Lines& l) { l[LineOf(l, "Ext Data Struct No 1 - Date Modified: ")] = "Ext Data Struct No 1 - Date Modified: 1-2"; },
       [] { EXPECT_EQ(gSdCur.Xds1DateModified, "1-2       "); }},
      {"the layout labels are not compared: a volt label in a T6 file is read by position",
       [](Lines& l) { l[LineOf(l, "Coolant Temp  [Deg C]: ")] = "Coolant Temp Volt [V]: 95.000"; },
       [] { EXPECT_EQ(gSdCur.CoolantTempVoltDegC, 203); }},
  };
  for (const EditCase& c : cases) {
    ResetState();
    Example();
    gPfArdo_T6Truck = 1;
    Lines lines = Section();
    c.edit(lines);
    gSdCur.MetricUnits = 1;
    gSdCur.EngineOilPressureKPa = 9;
    EXPECT_TRUE(Read(lines)) << c.what;
    EXPECT_TRUE(Messages().empty()) << c.what;
    c.check();
  }
}

TEST_F(ShutdownSectionTest, AWrongTitleOrACutSectionIsReported) {
  // A blank inside the title makes it a different title, and the cut leaves no end-of-section
  // marker; each gives one message of its own.
  const std::pair<void (*)(Lines&), const char*> cases[] = {
      {[](Lines& l) { l[2] = "Shut Down Section"; }, kMsgCorruptedData},
      {[](Lines& l) { l.resize(LineOf(l, "Enable Shut Down: ")); }, kMsgReadFailure},
  };
  for (const auto& [edit, message] : cases) {
    ResetState();
    Example();
    Lines lines = Section();
    edit(lines);
    EXPECT_FALSE(Read(lines));
    EXPECT_EQ(Messages(), (std::vector<std::string>{message}));
  }
}

}  // namespace
