// "Speed Change - Fast to Slow": typed amounts with their clamp, rounding
// and idle limits, the voltage column, the two modes and what each apply box
// does to the record, opened over a parent window.
#include "screens/speed_config/plugging.h"
#include "screens/speed_config/option_dialog_fixture.h"

namespace {

constexpr int kPlugApplyIdle = 0x1904, kPlugApplyPlug = 0x1909, kPlugHeader = 0x1908;
constexpr int kPlugIdleCheck = 0x1910, kPlugIdleBox = 0x1920, kPlugVoltBox = 0x1928;
constexpr int kPlugPlugCheck = 0x1930, kPlugPlugBox = 0x1940;

ByteBlock<10>& PlugRec() { return gArdo_Xds2SpdChangeFastToSlowIdlePluggingSettings; }

class PluggingDialog : public OptionDialogTest {
 protected:
  void SetUp() override {
    OptionDialogTest::SetUp();
    gIdleApps1V = 0.5L;
    gWOTApps1V = 4.5L;
    gIdleApps2V = 0.5L;
    gWOTApps2V = 4.5L;
    // Speed limits 1..6: 511 (limit 127), full pedal, below idle, above
    // full pedal (no wrap either way), half pedal twice.
    ArdoSettings& n = gArdoNew;
    n.SpeedLimit1Apps1Dig = 511;
    n.SpeedLimit2Apps1Dig = 921;
    n.SpeedLimit3Apps1Dig = 50;
    n.SpeedLimit4Apps1Dig = 1000;
    n.Xds2SpeedLimit5Apps1Dig = n.Xds2SpeedLimit6Apps1Dig = 512;
    PlugRec() = {};
  }
  static void AllowPlugging() {
    gPfArdo_PluggingCapable = 1;
    gArdo_Xds2PluggingPluggingON = 1;
    IoLogicBlock.TravelDirSource() = 2;
  }
};

TEST_F(PluggingDialog, TypedAmountsAreClampedRoundedAndHeldToTheIdleLimit) {
  AllowPlugging();
  PlugRec()[0] = 0x01;  // idle applied
  struct Case {
    int box;           // a "%" box
    int speed;
    const char* typed;
    uint8_t stored;
    const char* shown;  // in both boxes of the speed
  };
  const Case idle[] = {
      {kPlugIdleBox, 1, "60", 127, "49.61"},  // limit 127 of count 511
      {kPlugIdleBox, 2, "100", 255, "99.61"}, {kPlugIdleBox, 2, "-5", 0, "0.00"},
      {kPlugIdleBox, 2, "abc", 0, "0.00"},     {kPlugIdleBox, 5, "50", 128, "50.00"},
      {kPlugIdleBox, 0, "30", 0, "0.00"},      // speed 0: no share above idle
      {kPlugIdleBox, 3, "20", 0, "0.00"},      // a count below idle: limit 0
      {kPlugIdleBox, 4, "99", 253, "98.83"},  // a count above full pedal: limit 255
  };
  const Case plugging[] = {
      {kPlugPlugBox, 1, "60", 154, "60.16"},  // 153.6, no idle limit
      {kPlugPlugBox, 0, "30", 77, "30.08"},   {kPlugPlugBox, 3, "100", 255, "99.61"},
  };
  std::vector<std::function<void()>> steps;
  auto typeAll = [&steps](const Case* cases, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      const Case& c = cases[i];
      steps.push_back([&c] { UiTest_Type(c.box + c.speed, c.typed); });
      steps.push_back([&c] {
        SCOPED_TRACE(std::string(c.typed) + " at speed " + std::to_string(c.speed));
        EXPECT_EQ(PlugRec()[static_cast<size_t>(2 + c.speed)], c.stored);
        EXPECT_EQ(UiTest_Text(kPlugIdleBox + c.speed), c.shown);
        EXPECT_EQ(UiTest_Text(kPlugPlugBox + c.speed), c.shown);
      });
    }
  };
  typeAll(idle, std::size(idle));
  // In idle mode the V box of speed 5 shows the sensor-1 voltage of count
  // 512 (128 x 819 / 256 + 102 = 511.5, to the even count).
  steps.push_back([] {
    EXPECT_EQ(UiTest_Text(kPlugVoltBox + 5), "2.502");
    EXPECT_TRUE(UiTest_Enabled(kPlugVoltBox + 5));
    UiTest_Click(kPlugApplyPlug);
  });
  typeAll(plugging, std::size(plugging));
  steps.push_back([] {
    EXPECT_EQ(UiTest_Text(kPlugVoltBox + 5), "N/A");
    EXPECT_FALSE(UiTest_Enabled(kPlugIdleCheck + 5));
  });
  steps.push_back([] {
    UiTest_SetEditText(kPlugPlugBox + 6, "40");  // still being typed when Esc closes
    UiTest_Key(UiKey_Escape);
  });
  RunOver(Plugging_Screen, steps);
  EXPECT_EQ(PlugRec()[8], 102);  // 40 % taken as the dialog closed
  EXPECT_EQ(PlugRec()[0], 0x00);  // plugging applied: the idle bit went
  EXPECT_EQ(PlugRec()[1], 0x01);
}

TEST_F(PluggingDialog, TheModeFollowsTheApplyBitsAndThePluggingConditions) {
  struct Case {
    const char* what;
    uint8_t idleFlags, plugFlags;
    bool capable, on;
    uint8_t travel;
    // shown
    bool idleTicked, plugEnabled, plugTicked, idleRows, plugRows;
    const char* heading;
  };
  const char* kOn = "Speed Change - Plugging";
  const char* kOff = "Speed Change - Plugging  (Plugging Turned Off)";
  const Case cases[] = {
      {"neither", 0, 0, true, true, 2, false, true, false, false, false, kOn},
      {"plugging, CAN direction", 0, 1, true, true, 2, false, true, true, false, true, kOn},
      {"plugging, quadrature", 0, 1, true, true, 3, false, true, true, false, true, kOn},
      {"plugging, travel from an input", 0, 1, true, true, 1, false, false, false, false, false, kOn},
      {"plugging turned off", 0, 1, true, false, 2, false, false, false, false, false, kOff},
      {"module cannot plug", 0, 1, false, true, 2, false, false, false, false, false, kOff},
      {"both bits stored: idle", 1, 1, true, true, 2, true, true, false, true, false, kOn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlugRec() = {c.idleFlags, c.plugFlags};
    gPfArdo_PluggingCapable = c.capable;
    gArdo_Xds2PluggingPluggingON = c.on;
    IoLogicBlock.TravelDirSource() = c.travel;
    RunOver(Plugging_Screen, {[&c] {
              EXPECT_EQ(UiTest_Checked(kPlugApplyIdle), c.idleTicked);
              EXPECT_EQ(UiTest_Enabled(kPlugApplyPlug), c.plugEnabled);
              EXPECT_EQ(UiTest_Checked(kPlugApplyPlug), c.plugTicked);
              for (int n = 0; n < 7; ++n) {
                EXPECT_EQ(UiTest_Enabled(kPlugIdleBox + n), c.idleRows);
                EXPECT_EQ(UiTest_Enabled(kPlugIdleCheck + n), c.idleRows);
                EXPECT_EQ(UiTest_Enabled(kPlugPlugBox + n), c.plugRows);
                EXPECT_EQ(UiTest_Enabled(kPlugPlugCheck + n), c.plugRows);
              }
              EXPECT_EQ(UiTest_Text(kPlugHeader), c.heading);
              UiTest_Key(UiKey_Escape);
            }});
    EXPECT_EQ(PlugRec()[1], c.plugFlags);  // a bit the dialog cannot show stays stored
  }
}

TEST_F(PluggingDialog, TheApplyBoxesExcludeEachOther) {
  AllowPlugging();
  // Both bits stored, amounts above their limits, target speeds 1 and 3 of
  // the plugging section chosen.
  PlugRec() = {0x01, 0x01 | 0x04 | 0x10, 200, 200, 200, 200, 200, 200, 200, 0x5A};
  RunOver(Plugging_Screen,
          {[] {
             // Opening in idle mode lowers the amounts at once.
             EXPECT_EQ(PlugRec()[3], 127);
             EXPECT_EQ(PlugRec()[2], 0);
             EXPECT_TRUE(UiTest_Checked(kPlugPlugCheck + 1));
             UiTest_Click(kPlugApplyIdle);  // off: the stored plugging bit brings plugging mode
           },
           [] {
             EXPECT_EQ(PlugRec()[0], 0x00);
             EXPECT_TRUE(UiTest_Checked(kPlugApplyPlug));
             EXPECT_TRUE(UiTest_Enabled(kPlugPlugBox + 2));
             UiTest_Type(kPlugPlugBox + 2, "90");  // no limit in plugging mode
           },
           [] {
             EXPECT_EQ(PlugRec()[4], 230);
             UiTest_Click(kPlugPlugCheck + 3);  // a target speed: its bit only
           },
           [] {
             EXPECT_EQ(PlugRec()[1], 0x01 | 0x04);
             UiTest_Click(kPlugApplyIdle);  // on: clears plugging and lowers again
           },
           [] {
             EXPECT_EQ(PlugRec()[0], 0x01);
             EXPECT_EQ(PlugRec()[1], 0x04);
             EXPECT_EQ(PlugRec()[4], 230);  // speed 2 at full pedal: within its limit
             EXPECT_FALSE(UiTest_Checked(kPlugApplyPlug));
             EXPECT_EQ(UiTest_Text(kPlugPlugBox + 1), "49.61");
             UiTest_Click(kPlugApplyPlug);  // on: clears idle, leaves the amounts
           },
           [] {
             EXPECT_EQ(PlugRec()[0], 0x00);
             EXPECT_EQ(PlugRec()[1], 0x05);
             UiTest_Click(0x190C);  // Exit
           }});
  EXPECT_EQ(PlugRec()[4], 230);
  EXPECT_EQ(PlugRec()[9], 0x5A);  // reserved
}

}  // namespace
