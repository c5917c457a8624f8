// READ and PROGRAM against complete simulated modules, one per family and
// layout: READ fills the Current settings, COPY fills New, an edited New
// value is programmed with every block accepted, and a second READ gives
// that value back in Current.
#include "roads_fixture.h"

#include <functional>

#include "app/main_commands.h"
#include "commands/program_writers.h"
#include "settings/feature_flags.h"

namespace {

// One New field edited and the same field read back.
struct Edit {
  // Shown only when the read-back check fails, to tell which edit of the list was lost.
  const char* name;
  // Has to run after COPY, which fills New and would overwrite the edit.
  std::function<void()> set;
  std::function<Real()> readBack;
  Real want;
  // Largest absolute difference from want that still passes, in the field's own unit; 0 asks for
  // an exact match.
  Real tolerance;
};

// Takes both fields by reference, so set and readBack work on the live records when they are
// called, not on values from when the Edit was built; the fields must outlive the Edit, as the
// globals passed here do. The tolerance is fixed at 1 whatever the unit: 250 ms passes from 249 to
// 251, and 12 s from 11 to 13.
Edit Delay(Real& nw, Real& cur, const char* name, Real v) { return {name, [&nw, v] { nw = v; }, [&cur] { return cur; }, v, 1}; }

struct RoundTrip {
  const char* profile;
  // One bit for each product the module carries, compared for equality, so an extra bit fails as
  // well as one that is absent. The T6 truck's 0x1C is 0x04 + 0x08 + 0x10: speed control,
  // shut-down and idle control.
  int32_t products;  // gProducts after READ
  // A function rather than a ready list, so the edits are built only when the test body calls it.
  std::vector<Edit> (*edits)();
};

// GoogleTest finds this by argument lookup and prints the profile name for the parameter instead
// of its raw bytes.
void PrintTo(const RoundTrip& t, std::ostream* os) { *os << t.profile; }

std::vector<Edit> ShiftLock() {
  return {Delay(gTessNew.SpeedLimitHighDelayMs, gTessCur.SpeedLimitHighDelayMs, "speed limit (high) delay", 250)};
}
std::vector<Edit> SpeedControl() {
  return {Delay(gArdoNew.Speed2ActivationDelayMs, gArdoCur.Speed2ActivationDelayMs, "speed 2 activation delay", 120)};
}
// One edit for each of the three products in the truck, so a block that PROGRAM leaves out shows
// up as its own failed read-back.
std::vector<Edit> T6Truck() {
  return {SpeedControl()[0],
          Delay(gSdNew.BuzzerWarningTimeS, gSdCur.BuzzerWarningTimeS, "shut-down buzzer warning", 12),
          Delay(gIdleNew.AlarmTimeMinutes, gIdleCur.AlarmTimeMinutes, "idle alarm time", 4)};
}
std::vector<Edit> ShutDown() {
  return {Delay(gSdNew.BuzzerWarningTimeS, gSdCur.BuzzerWarningTimeS, "buzzer warning time", 12)};
}
std::vector<Edit> IdleCtrl() {
  return {Delay(gIdleNew.AlarmTimeMinutes, gIdleCur.AlarmTimeMinutes, "alarm time", 4)};
}
std::vector<Edit> Speedometer() {
  return {{"wheel diameter", [] { gSpeedoNew.WheelDiameterIn = 18; }, [] { return gSpeedoCur.WheelDiameterIn; }, 18,
           0.01L}};
}
std::vector<Edit> Receiver() {
  return {{"IR hold time", [] { gIrRfNew.IRHoldTimeS = 3; }, [] { return gIrRfCur.IRHoldTimeS; }, 3, 0.01L}};
}
std::vector<Edit> AccessCtrl() {
  return {{"seat-switch logout delay", [] { gAccNew.SeatSwitchLogoutDelaySecs = 12; },
           [] { return gAccCur.SeatSwitchLogoutDelaySecs; }, 12, 0.01L}};
}
std::vector<Edit> Telematics() {
  // Edit compares numbers only, so the text is compared inside readBack, which gives 1 for a match
  // and 0 otherwise; with want 1 and tolerance 0 only the exact VIN passes.
  return {{"VIN", [] { gTelemNew.VINNo = "VIN-4711"; }, [] { return gTelemCur.VINNo == "VIN-4711" ? 1.0L : 0.0L; }, 1,
           0}};
}
std::vector<Edit> BigQuill() {
  return {Telematics()[0], AccessCtrl()[0]};
}

class ModuleRoundTrip : public RoadsTest, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(ModuleRoundTrip, ReadCopyProgramReadGivesBackWhatWasProgrammed) {
  const RoundTrip& t = GetParam();
  Start(t.profile);
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
  EXPECT_EQ(gProducts, t.products);
  EXPECT_TRUE(Msg_Recorded().empty()) << FirstText();

  // COPY comes before the edits so that every other New field holds the module's own value when
  // PROGRAM writes.
  Main_Copy(0);
  const std::vector<Edit> edits = t.edits();
  for (const Edit& e : edits) e.set();
  // Drops the frames of the first READ, so the Writes() check below looks at PROGRAM alone.
  Sim_ClearReceived();
  ASSERT_TRUE(Program_Module(RoadScreens{})) << FirstText();
  EXPECT_TRUE(Msg_Recorded().empty()) << FirstText();
  EXPECT_FALSE(Writes().empty());

  // Current must be filled afresh from the module here; without this READ, readBack would compare
  // against values taken before PROGRAM.
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
  for (const Edit& e : edits)
    EXPECT_NEAR(static_cast<double>(e.readBack()), static_cast<double>(e.want), static_cast<double>(e.tolerance))
        << e.name;
}

INSTANTIATE_TEST_SUITE_P(
    Families, ModuleRoundTrip,
    ::testing::Values(RoundTrip{"tessarin-gen1-complete", 0x02, ShiftLock},
                      RoundTrip{"tessarin-gen2-complete", 0x02, ShiftLock},
                      RoundTrip{"tessarin-s1-complete", 0x02, ShiftLock},
                      RoundTrip{"tessarin-s2-complete", 0x02, ShiftLock},
                      RoundTrip{"ardo-gen1-settings", 0x04, SpeedControl},
                      RoundTrip{"ardo-gen2-s0-settings", 0x04, SpeedControl},
                      RoundTrip{"ardo-s1-settings", 0x04, SpeedControl},
                      RoundTrip{"ardo-s2-settings", 0x04, SpeedControl},
                      RoundTrip{"ardo-t6-complete", 0x1C, T6Truck},
                      RoundTrip{"shutdown-gen1-complete", 0x08, ShutDown},
                      RoundTrip{"shutdown-gen2-complete", 0x08, ShutDown},
                      RoundTrip{"shutdown-s1-complete", 0x08, ShutDown},
                      RoundTrip{"idle-gen15-complete", 0x10, IdleCtrl},
                      RoundTrip{"idle-gen2-complete", 0x10, IdleCtrl},
                      RoundTrip{"idle-s1-complete", 0x10, IdleCtrl},
                      RoundTrip{"idle-s1-iso-complete", 0x10, IdleCtrl},
                      RoundTrip{"speedo-gen1-complete", 0x20, Speedometer},
                      RoundTrip{"receiver-s1-complete", 0x40, Receiver},
                      RoundTrip{"access-s1-complete", 0x80, AccessCtrl},
                      RoundTrip{"quillmini-complete", 0x100, Telematics},
                      RoundTrip{"bigquill-complete", 0x180, BigQuill}),
    [](const ::testing::TestParamInfo<RoundTrip>& i) {
      // GoogleTest accepts only letters, digits and underscores in these names, so
      // "ardo-t6-complete" becomes "ardo_t6_complete". Names must also be unique, so a profile can
      // stand only once in the list above.
      std::string n = i.param.profile;
      for (char& c : n)
        if (c == '-') c = '_';
      return n;
    });

// A shift lock with 3-speed smoothing but classic traction holds its
// traction switches of speeds 1 to 4 in the identification's option word
// (bits 3, 4, 5, 12) and speeds 1 to 3 in the settings block's option byte
// 7: READ takes them from there, so COPY and PROGRAM give the module back
// the switches it had (speeds 1, 2 and 4 on, 3 off).
TEST_F(RoadsTest, SmoothingShiftLockKeepsItsTractionSwitchesThroughReadAndProgram) {
  Start("tessarin-s2-smoothing");
  // Both blocks are taken before anything is programmed, as the reference for the comparison at
  // the end.
  const std::vector<uint8_t> id = Sim_Block(0x6F, 0x80, 0);
  const std::vector<uint8_t> block = Sim_Block(0x6F, 0x00, 0);
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
  // These two checks make sure the profile really has smoothing without Gen 2 traction; with other
  // features the switches below would not test this case.
  ASSERT_NE(gPfTess_Gen2TractionSignalSmoothing3Spd, 0);
  ASSERT_EQ(gPfTess_Gen2TractionEnabled, 0);
  EXPECT_EQ(gTractionForSpeed1, 1);
  EXPECT_EQ(gTractionForSpeed2, 1);
  EXPECT_EQ(gTractionForSpeed3, 0);
  EXPECT_EQ(gTractionForSpeed4, 1);
  Main_Copy(0);
  ASSERT_TRUE(Program_Module(RoadScreens{})) << FirstText();
  const std::vector<uint8_t> idAfter = Sim_Block(0x6F, 0x80, 0);
  const std::vector<uint8_t> blockAfter = Sim_Block(0x6F, 0x00, 0);
  // Data byte 0 is frame byte 5, hence the - 5: frame byte 13 is index 8. Mask 0x38 keeps bits 3
  // to 5 only, so other bits of the byte may change without failing.
  EXPECT_EQ(idAfter[13 - 5] & 0x38, id[13 - 5] & 0x38) << "speeds 1 to 3";
  // Frame byte 14 is the high byte of the option word, so its bit 4 (0x10) is bit 12 of the word.
  EXPECT_EQ(idAfter[14 - 5] & 0x10, id[14 - 5] & 0x10) << "speed 4";
  EXPECT_EQ(blockAfter[7 - 5] & 0x38, block[7 - 5] & 0x38) << "speeds 1 to 3";
}

}  // namespace
