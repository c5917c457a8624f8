// Both traction dialogs: the typed values with their limits, steps and
// displays, the states the feature flags and the switch give, and the
// values without a finite result.
#include "foundation/format_mask.h"
#include "screens/speed_tuning/traction_dlg.h"
#include "screens/speed_tuning/tuning_fixture.h"
#include "settings/count_scale.h"
#include "settings/speed_control_image.h"

namespace {

class Traction : public TuningTest {
 protected:
  struct Case {
    const char* what;
    int box;
    const char* typed;
    const char* shown;
    std::function<Real()> stored;
    Real expected;
  };
  // Types each case into a fresh dialog and checks the box and the setting.
  static void Check(int (*open)(UiHandle), const std::vector<Case>& cases, const std::function<void()>& before) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      before();
      Run(open, {[&] { UiTest_Type(c.box, c.typed); },
                 [&] {
                   EXPECT_EQ(UiTest_Text(c.box), c.shown);
                   UiTest_Key(UiKey_Escape);
                 }});
      EXPECT_EQ(c.stored(), c.expected);
    }
  }
};

TEST_F(Traction, FirstGenerationBoxesStoreStepsAndShowTheLimitedValue) {
  auto before = [] { return Real(gMaxSpeedDifferentialBeforeTraction); };
  auto during = [] { return Real(gMaxSpeedDifferentialDuringTraction); };
  auto noise = [] { return Real(gNoiseMargin); };
  auto onSet = [] { return Real(gMaxSpeedDifferential2OnSet); };
  auto mult = [] { return Real(gIdleMultiplier); };
  auto wot = [] { return gWOTSpeedPerHz; };
  const std::vector<Case> normal = {
      {"halves to even", 0x68C, "250", "250.00", before, 2},
      {"350", 0x68C, "350", "350.00", before, 4},
      {"above", 0x699, "7300", "7200.00", during, 72},
      {"below", 0x699, "20", "100.00", during, 1},
      {"noise 10", 0x698, "10", "12.50", noise, 2},
      {"noise 1600", 0x698, "1600", "1593.75", noise, 255},
      {"noise -5", 0x698, "-5", "0.00", noise, 0},
      {"on-set 15", 0x69F, "15", "20.00", onSet, 2},
      {"on-set 5", 0x69F, "5", "10.00", onSet, 1},
      {"on-set 400", 0x69F, "400", "320.00", onSet, 32},
      {"clip 1.6", 0x68D, "1.6", "1.500", mult, 2},
      {"clip 0.5", 0x68D, "0.5", "1.000", mult, 0},
      {"clip 5", 0x68D, "5", "4.000", mult, 12},
      // The speed of the period the module holds (2 us ticks): 15 Hz is
      // 33,333 ticks, 1,800 Hz 277.8, of which 278 lie within the limits.
      {"max speed 10", 0x694, "10", "15.00", wot, Count_Value(scale::kPeriod2us, 33333)},
      {"max speed 2000", 0x694, "2000", "1798.56", wot, Count_Value(scale::kPeriod2us, 278)},
  };
  Check(Traction_Dlg, normal, [] {
    gIdleApps1V = 1.0L;
    gWOTApps1V = 4.0L;
    gWOTSpeedPerHz = 320;
  });
  const std::vector<Case> inverted = {{"inverted 3.4", 0x68D, "3.4", "3.500", mult, 2},
                                      {"inverted 1.0", 0x68D, "1.0", "1.000", mult, 12}};
  Check(Traction_Dlg, inverted, [] {
    gIdleApps1V = 4.0L;
    gWOTApps1V = 1.0L;
  });
  // No divisor of 0: a maximum speed of 0 gives 0 steps, an idle of 0 V the
  // multiplier 0.
  const std::vector<Case> zero = {{"on-set, no maximum speed", 0x69F, "15", "0.00", onSet, 0},
                                  {"clip, idle 0 V", 0x68D, "2", "0.000", mult, 0}};
  Check(Traction_Dlg, zero, [] {
    gWOTSpeedPerHz = 0;
    gIdleApps1V = 0;
    gWOTApps1V = 4.0L;
    gMaxSpeedDifferential2OnSet = 3;
  });
}

class Gen2Traction : public Traction {
 protected:
  // A Gen 2 speed control with traction on: idle 1.0 V, full throttle
  // 4.5 V, 300 Hz, gain 460, 20 mV throttle increments.
  static void Module() {
    gPfArdo_Traction = gPfArdo_Gen2TractionEnabled = 1;
    gTractionEnabled = 1;
    gIdleApps1V = 1.0L;
    gWOTApps1V = 4.5L;
    gWOTSpeedPerHz = 300;
    gKp = 460;
    gThrottleIncrements = 20;
    gMaxSpeedDifferentialBeforeTraction = 12;
  }
};

TEST_F(Gen2Traction, BoxesStoreAndDeriveTheirValues) {
  auto before = [] { return Real(gMaxSpeedDifferentialBeforeTraction); };
  auto during = [] { return Real(gMaxSpeedDifferentialDuringTraction); };
  auto kp = [] { return gKp; };
  auto wot = [] { return gWOTSpeedPerHz; };
  auto noiseHz = [] { return gNoiseMarginHz; };
  auto incr = [] { return gThrottleIncrements; };
  const std::vector<Case> cases = {
      {"halves to even", 0x5DE, "250", "250.00", before, 2},
      {"above", 0x5E0, "30000", "25,500.00", during, 255},
      {"below", 0x5E0, "99", "100.00", during, 1},
      {"a comma keeps the value", 0x5DE, "1,500", "1,200.00", before, 12},
      {"slip 10", 0x5E2, "10", "10.00", kp, 460},
      {"slip 95", 0x5E2, "95", "90.20", kp, 51},
      {"slip 0.01", 0x5E2, "0.01", "0.07", kp, 65535},
      // Held as a period (2 us ticks here): 1,950 Hz is 256.4 ticks, 256 hold
      // 1,953.13, above the limit, 257 hold 1,945.53.
      {"maximum speed", 0x5E1, "2000", "1,945.53", wot, Count_Value(scale::kPeriod2us, 257)},
      {"maximum speed low", 0x5E1, "5", "10.00", wot, 10},
      {"noise 2000 %", 0x5E3, "2000", "1,600.00", noiseHz, 150},
      {"throttle 0", 0x5FC, "0", "1.00", incr, 1},
      {"throttle 2000", 0x5FC, "2000", "1,249.98", incr, Real(1249.98)},
  };
  Check(Gen2Traction_Dlg, cases, Module);
}

TEST_F(Gen2Traction, DerivedBoxesFollowTheCommits) {
  Module();
  gWOTApps1V = 4.0L;
  Run(Gen2Traction_Dlg, {[] {
                           EXPECT_EQ(UiTest_Text(0x5DE), "1,200.00");
                           UiTest_Type(0x5DE, "1000");
                           UiTest_Type(0x5FC, "20");
                           UiTest_Type(0x5E3, "50");
                         },
                         [] {
                           EXPECT_EQ(UiTest_Text(0x5F8), "14.89");  // band 488
                           EXPECT_EQ(UiTest_Text(0x5FD), "1.50");
                           EXPECT_EQ(UiTest_Text(0x5FE), "2.00");
                           EXPECT_EQ(UiTest_Text(0x5E4), "4.69");  // 300 x 50 % / 32
                           UiTest_Key(UiKey_Escape);
                         }});
  EXPECT_EQ(gTractionRampScale, 32767.0L / 488);
  // Speed factor 4 (an electric fork lift without joystick APPS).
  Module();
  gPfArdo_ElectricForkLift = 1;
  Run(Gen2Traction_Dlg, {[] {
                           EXPECT_EQ(UiTest_Text(0x5E1), "1,200.00");
                           UiTest_Type(0x5E1, "9000");
                         },
                         [] {
                           EXPECT_EQ(UiTest_Text(0x5E1), "7,782.10");  // 4 x 1,945.53, held
                           UiTest_Key(UiKey_Escape);
                         }});
  EXPECT_EQ(gWOTSpeedPerHz, Count_Value(scale::kPeriod2us, 257));
  // Slip with a 4.5 V full throttle: gain 460, wheel speed 111.11.
  Module();
  Run(Gen2Traction_Dlg, {[] { UiTest_Type(0x5E2, "10"); },
                         [] {
                           EXPECT_EQ(UiTest_Text(0x5E5), "460");
                           EXPECT_EQ(UiTest_Text(0x5E6), "111.11");
                           UiTest_Key(UiKey_Escape);
                         }});
}

TEST_F(Gen2Traction, StatesOfTheFeatureFlagsAndTheSwitch) {
  const int boxes[] = {0x5DE, 0x5F8, 0x5E0, 0x5F9, 0x5E1, 0x5E2, 0x5E5, 0x5E6, 0x5E3, 0x5E4, 0x5FC, 0x5FD, 0x5FE};
  auto allNA = [&] {
    for (int id : boxes) {
      EXPECT_EQ(UiTest_Text(id), "N/A") << id;
      EXPECT_FALSE(UiTest_Enabled(id)) << id;
    }
  };
  // No traction flag: everything "N/A", only "Exit" usable.
  Run(Gen2Traction_Dlg, {[&] {
    allNA();
    EXPECT_FALSE(UiTest_Enabled(0x5DF));
    EXPECT_FALSE(UiTest_Enabled(0x605));
    UiTest_Click(0x60C);
  }});
  // At opening the gain 0 shows as 47 and stays 0; the maximum speed 0
  // becomes 10.
  Module();
  gKp = 0;
  gWOTSpeedPerHz = 0;
  gPfArdo_Gen2TractionSignalSmoothingAnd3Spd = 1;
  gPfArdo_ExtendedDataStructureFlag = 1;
  gTractionForSpeed2 = 1;
  Run(Gen2Traction_Dlg, {[&] {
                           EXPECT_EQ(UiTest_Text(0x5E5), "47");
                           EXPECT_TRUE(UiTest_Checked(0x602));
                           EXPECT_FALSE(UiTest_Checked(0x601));
                           EXPECT_FALSE(UiTest_Enabled(0x605));  // no 4th speed
                           UiTest_Click(0x5DF);                  // off
                         },
                         [&] {
                           allNA();
                           EXPECT_TRUE(UiTest_Enabled(0x5DF));
                           UiTest_Click(0x5DF);  // on again
                         },
                         [] {
                           EXPECT_EQ(UiTest_Text(0x5E1), "10.00");
                           EXPECT_TRUE(UiTest_Checked(0x602));
                           EXPECT_FALSE(UiTest_Enabled(0x605));
                           UiTest_Click(0x60C);
                         }});
  EXPECT_EQ(gKp, 0);
  EXPECT_EQ(gWOTSpeedPerHz, 10);
}

// A gain the module holds stands for a slip of count / gain: with a 10 V
// pedal (five-percent count 102.4) the gains from 65535 down to 51 stand for
// slips from 0.16 % to 200.78 %. The box shows the slip within its own
// limits (0.05 to 90 %), the wheel speed follows the slip shown and is one a
// wheel can have, and the opening leaves the gain as the module holds it.
// A slip shown clipped is marked: the note under the row tells the slip
// the gain stands for, until a slip is typed (the focus passing through
// the box keeps it).
TEST_F(Gen2Traction, ASlipTheModuleHoldsOpensWithinTheBoxLimits) {
  struct SlipCase {
    Real kp;
    const char* slip;
    const char* wheel;
    const char* held;  // the slip the note tells; nullptr: no note
  };
  const SlipCase cases[] = {
      {65535, "0.16", "100.16", nullptr}, {20480, "0.50", "100.50", nullptr}, {1024, "10.00", "111.11", nullptr},
      {114, "89.82", "982.76", nullptr},  {113, "90.00", "1,000.00", "90.62"}, {103, "90.00", "1,000.00", "99.42"},
      {102, "90.00", "1,000.00", "100.39"}, {68, "90.00", "1,000.00", "150.59"}, {51, "90.00", "1,000.00", "200.78"},
  };
  const auto note = [](const char* held) {
    return std::string("The module's gain stands for a slip of ") + held +
           " %: the box shows its limit until a slip is typed.";
  };
  for (const SlipCase& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.kp));
    Module();
    gIdleApps1V = 0.5L;
    gWOTApps1V = 10.0L;
    gKp = c.kp;
    Run(Gen2Traction_Dlg, {[&] {
      EXPECT_EQ(UiTest_Text(0x5E2), c.slip);
      EXPECT_EQ(UiTest_Text(0x5E6), c.wheel);
      EXPECT_EQ(UiTest_Text(0x5E5), Format_Mask(c.kp, "##,###"));
      EXPECT_EQ(UiTest_Shown(0x60D), c.held != nullptr);
      if (c.held != nullptr) EXPECT_EQ(UiTest_Text(0x60D), note(c.held));
      UiTest_Focus(0x5E2);  // the focus passes through the slip box
      UiTest_Tab();
      EXPECT_EQ(UiTest_Shown(0x60D), c.held != nullptr);
      UiTest_Key(UiKey_Escape);
    }});
    EXPECT_EQ(gKp, c.kp);
  }
  // Switched off and on the note goes and comes back; a slip typed ends it.
  Module();
  gIdleApps1V = 0.5L;
  gWOTApps1V = 10.0L;
  gKp = 51;
  Run(Gen2Traction_Dlg, {[&] {
    UiTest_Click(0x5DF);
    EXPECT_FALSE(UiTest_Shown(0x60D));
    UiTest_Click(0x5DF);
    EXPECT_EQ(UiTest_Text(0x60D), note("200.78"));
    UiTest_Type(0x5E2, "50");
    EXPECT_FALSE(UiTest_Shown(0x60D));
    UiTest_Key(UiKey_Escape);
  }});
  EXPECT_EQ(gKp, 204);  // the whole count 102 / 50 % x 100
}

TEST_F(Gen2Traction, ValuesWithoutAFiniteResultShowNA) {
  // Idle = full throttle and a throttle increment of 0: no idle-to-WOT rate;
  // a full throttle under 0.098 V: no gain for a slip, which changes nothing.
  Module();
  gWOTApps1V = gIdleApps1V = 0.05L;
  gThrottleIncrements = 0;
  Run(Gen2Traction_Dlg, {[] {
                           EXPECT_EQ(UiTest_Text(0x5FD), "N/A");
                           EXPECT_EQ(UiTest_Text(0x5FE), "N/A");
                           UiTest_Type(0x5E2, "10");
                         },
                         [] {
                           EXPECT_EQ(UiTest_Text(0x5E2), "N/A");
                           EXPECT_EQ(UiTest_Text(0x5E6), "N/A");
                           EXPECT_EQ(UiTest_Text(0x5E5), "460");
                           UiTest_Key(UiKey_Escape);
                         }});
  EXPECT_EQ(gKp, 460);
  EXPECT_EQ(gThrottleIncrements, 0);
}

TEST_F(Gen2Traction, MenuChoosesTheDialogByTheFeatureFlags) {
  struct Case {
    int32_t gen2, traction;
    const char* caption;
  };
  const Case cases[] = {{1, 1, "Gen2 Traction Control"}, {0, 1, "Traction Control"}, {0, 0, "Gen2 Traction Control"}};
  for (const Case& c : cases) {
    gPfTess_Gen2TractionEnabled = c.gen2;
    gPfArdo_Traction = c.traction;
    UiTest_Then([&] {
      EXPECT_EQ(UiTest_Caption(), c.caption);
      UiTest_Key(UiKey_Escape);
    });
    Traction_Open(0);
  }
}

}  // namespace
