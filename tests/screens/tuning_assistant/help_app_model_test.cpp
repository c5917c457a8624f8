// The help application's arithmetic without its window: the conversion of
// the New settings (forward and reverse, volts and digital throttle), the
// percentage and gain formulas with their worked examples, the saturation
// of computed gains and the percentages that have no value.
#include <limits>

#include "foundation/format_mask.h"
#include "help_app_fixture.h"
#include "settings/sensor_scaling.h"

namespace {

using HelpModel = HelpAppTest;

// The scale of the worked examples: P 8, C1 1024, C2 65536, C3 256, and
// speed 1 with frequency f, throttle reduction r and APPS counts a.
void Example(Real f, Real r, Real a, std::array<uint32_t, 4> constants = {8, 1024, 65536, 256}) {
  // All three inputs go into slot 0, so callers must ask the formulas for speed 1. Reduction and
  // APPS are given in counts, which lets a test pick round numbers without going through volts.
  SpeedCalcConstants = constants;
  gHelpHz[0] = f;
  gHelpThrRedCounts[0] = r;
  gHelpAppsCounts[0] = a;
}

// Compares as text with two decimals, so 80.27 stands for a rounded value, and tells a percentage
// without a value from a true zero, although both hold 0.
std::string Pct(const HelpPct& p) { return p.defined ? Format_Mask(p.value, "###0.00") : "N/A"; }

TEST_F(HelpModel, ForwardVoltsGiveWordsReductionsAndPercentages) {
  struct Case {
    const char* name;
    int32_t joystick;
    Real idle, wot, apps1V, reductionV;
  };
  // For a setting of 2.0 V the rising pedal leaves 4.5 - 2.0 = 2.5 V. The backwards one is
  // mirrored first: 0.5 + 4.5 - 2.0 = 3.0, then 4.5 - 3.0 = 1.5. The joystick gives 0.5 - 2.0 =
  // -1.5, so a reduction can be negative.
  const Case cases[] = {
      {"rising pedal", 0, 0.5L, 4.5L, 2.0L, 2.5L},
      {"backwards pedal", 0, 4.5L, 0.5L, 2.0L, 1.5L},  // idle minus the mirror of 2.0 (3.0)
      {"joystick", 1, 4.5L, 0.5L, 2.0L, -1.5L},        // WOT minus the voltage, whatever the direction
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gArdo_Xds1JoyStickAPPSTurnedONEnabled = c.joystick;
    gIdleApps1V = c.idle;
    gWOTApps1V = c.wot;
    gArdo_IdleApps1V = c.idle;
    gArdo_WOTApps1V = c.wot;
    Forward(2, 50, c.apps1V, 1000.4L, 2.5L, 3.5L);
    gArdo_Velomance2Hz = 0;
    // The speed starts with "Hot" chosen and N/C off, so the checks below show that the conversion
    // itself puts the choice back to N/C.
    gHelpBpHot[1] = 1;
    gHelpBpNC[1] = 0;
    Velomance_SetConstants();
    Velomance_ToModuleUnits(1);
    EXPECT_EQ(gHelpKpSrc[1], 1000);
    EXPECT_EQ(gHelpKiSrc[1], 2) << "halves to the even word";
    EXPECT_EQ(gHelpKdSrc[1], 4);
    EXPECT_EQ(gHelpHz[1], 50);
    EXPECT_EQ(gHelpThrRedV[1], c.reductionV);
    // Counts are volts times 1024 / 5 and keep their fraction, unlike the gains: 2.5 V is 512, and
    // the setting of 2.0 V is 409.6.
    EXPECT_EQ(gHelpThrRedCounts[1], c.reductionV * 1024 / 5.0L);
    EXPECT_EQ(gHelpAppsCounts[1], c.apps1V * 1024 / 5.0L);
    EXPECT_EQ(gHelpBpNC[1], 1);
    EXPECT_EQ(gHelpBpHot[1], 0);
    EXPECT_EQ(gHelpKpTune[1], 1000);
    EXPECT_EQ(gHelpKpOnsetPctTune[1], gHelpKpOnsetPctOrig[1]);
    EXPECT_EQ(gHelpKiModPctTune[1], gHelpKiModPctOrig[1]);
    EXPECT_EQ(gHelpKdModPctTune[1], gHelpKdModPctOrig[1]);
    EXPECT_EQ(gHelpHzClone[1], 50);
    EXPECT_EQ(gHelpApps1VClone[1], c.apps1V);
    EXPECT_EQ(gArdoNew.SpeedLimit2Apps1V, c.apps1V) << "the voltage path writes no setting";
  }
}

TEST_F(HelpModel, ForwardPercentThrottleRewritesTheVoltagesFromTheDigitalValues) {
  gPfArdo_PctThrottleEnabled = 1;
  // 9.9 V is a stale voltage that the digital values 500 and 600 must replace. The reduction comes
  // out as 921 - 500 = 421 counts.
  Forward(1, 100, 9.9L, 600, 200, 400);
  gArdoNew.SpeedLimit1Apps1Dig = 500;
  gArdoNew.SpeedLimit1Apps2Dig = 600;
  Velomance_SetConstants();
  Velomance_ToModuleUnits(1);
  EXPECT_EQ(gArdoNew.SpeedLimit1Apps1V, Sensor_CountsToValue_A(500));
  EXPECT_EQ(gArdoNew.SpeedLimit1Apps2V, Sensor_CountsToValue_B(600));
  EXPECT_EQ(gHelpApps1V[0], gArdoNew.SpeedLimit1Apps1V);
  EXPECT_EQ(gHelpThrRedCounts[0], 421);
  EXPECT_EQ(gHelpAppsCounts[0], 500);
  EXPECT_EQ(gHelpApps1Dig[0], 500);
  EXPECT_EQ(gHelpApps2Dig[0], 600);
}

TEST_F(HelpModel, ReverseReadsTheSpeedSetsAndWritesNothing) {
  gPfArdo_PctThrottleEnabled = 1;
  Forward(3, 100, 1.0L, 1, 2, 3);
  // Each gain tries one edge: 40000 fits a word but not a signed one, 70000.2 lies above 65535,
  // and 12.6 rounds up to 13. The digital 700 set below gives a reduction of 921 - 700 = 221
  // counts.
  Reverse(3, 80, 1.5L, 40000, 70000.2L, 12.6L);
  gSpeedSetAppsCounts.Entries[2].Apps1Dig = 700;
  gSpeedSetAppsCounts.Entries[2].Apps2Dig = 710;
  const ArdoSettings before = gArdoNew;
  Velomance_SetConstants();
  Velomance_ToModuleUnits(0);
  EXPECT_EQ(gHelpKpSrc[2], 40000);
  EXPECT_EQ(gHelpKiSrc[2], 65535) << "held to a word, not wrapped";
  EXPECT_EQ(gHelpKdSrc[2], 13);
  EXPECT_EQ(gHelpHz[2], 80);
  EXPECT_EQ(gHelpApps1V[2], 1.5L);
  EXPECT_EQ(gHelpApps1Dig[2], 700);
  EXPECT_EQ(gHelpThrRedCounts[2], 221);
  EXPECT_EQ(gArdoNew.Xds2SeparateForwRevSpeedLimits[2].Apps1V, before.Xds2SeparateForwRevSpeedLimits[2].Apps1V);
  EXPECT_EQ(gArdoNew.SpeedLimit3Apps1V, 1.0L) << "the forward voltages are rebuilt only forward";
}

TEST_F(HelpModel, WorkedExamplesOfThePercentagesAndGains) {
  Example(50, 300, 500);
  EXPECT_EQ(Pct(Velomance_KpOnsetPct(1, 1000)), "80.27");
  EXPECT_EQ(Pct(Velomance_KiModPct(1, 1000, 100)), "19.53");
  EXPECT_EQ(Pct(Velomance_KdModPct(1, 1000, 50)), "2.38");
  // The unrounded percentages are fed back at another Kp. At a fixed percentage Ki and Kd go
  // inversely with Kp: 100 * 1000 / 246 = 406.504 gives 407, and 50 * 1000 / 246 = 203.25 gives
  // 203.
  const Real ki = Velomance_KiModPct(1, 1000, 100).value, kd = Velomance_KdModPct(1, 1000, 50).value;
  const uint16_t kp = Velomance_KpFromOnset(1, 50);
  EXPECT_EQ(kp, 246);
  EXPECT_EQ(Velomance_KiFromMod(1, kp, ki), 407);
  EXPECT_EQ(Velomance_KdFromMod(1, kp, kd), 203);
  EXPECT_EQ(Pct(Velomance_KpOnsetPct(1, 0)), "0.00") << "Kp 0 with a positive reduction";

  struct Level {
    HelpLevel level;
    std::array<uint16_t, 3> gen2, other;
  };
  const Level levels[] = {{kHelpHot, {601, 256, 419}, {75, 64, 6711}},
                          {kHelpMedium, {436, 258, 385}, {54, 65, 6214}},
                          {kHelpSoft, {328, 234, 256}, {41, 59, 4092}}};
  Velomance_SetConstants();
  // Example puts its own constants in place on each pass, after the call above, so both scales are
  // tried in one run. Computing a level must also leave the speed off N/C.
  for (const Level& l : levels) {
    for (bool gen2 : {true, false}) {
      SCOPED_TRACE(std::to_string(l.level) + (gen2 ? " Gen 2" : " other"));
      Example(100, 300, 500, gen2 ? std::array<uint32_t, 4>{8, 1024, 65536, 256} : std::array<uint32_t, 4>{1, 1024, 2048, 4096});
      Velomance_BoilerPlateGains(1, l.level);
      EXPECT_EQ((std::array<uint16_t, 3>{gHelpKpBp[0], gHelpKiBp[0], gHelpKdBp[0]}), gen2 ? l.gen2 : l.other);
      EXPECT_EQ(gHelpBpNC[0], 0);
    }
  }
  // Each pass takes away one input and keeps the other: 0 Hz with 300 counts, then 100 Hz with no
  // reduction. Either alone must bring all three gains to 0.
  for (Real f : {0.0L, 100.0L}) {
    Example(f, f == 0 ? 300 : 0, 500);
    Velomance_BoilerPlateGains(1, kHelpHot);
    EXPECT_EQ((std::array<uint16_t, 3>{gHelpKpBp[0], gHelpKiBp[0], gHelpKdBp[0]}), (std::array<uint16_t, 3>{0, 0, 0}))
        << "0 Hz or no throttle reduction";
  }
}

TEST_F(HelpModel, ComputedGainsSaturateToAWord) {
  struct Case {
    const char* name;
    Real r, onset, kiMod;
    std::array<uint16_t, 2> kpKi;
  };
  // An onset of 100 % or more, or a negative reduction such as 921 - 950 = -29, gives Kp 0, and Ki
  // follows it to 0. At 99.9 % Kp is too large for a word instead and stops at 65535.
  const Case cases[] = {
      {"onset 100 %", 300, 100, 30, {0, 0}},
      {"onset above 100 %", 300, 120, 30, {0, 0}},
      {"digital APPS1 above 921, onset below 100 %", 921.0L - 950, 50, 30, {0, 0}},
      {"modulation giving Ki above 65535", 300, 99.9L, 65535, {65535, 65535}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Example(100, c.r, 500);
    const uint16_t kp = Velomance_KpFromOnset(1, c.onset);
    EXPECT_EQ(kp, c.kpKi[0]);
    // The last case passes Kp 1 instead of its saturated Kp. Ki goes inversely with Kp, so 65535 %
    // at Kp 65535 would give about 5120, well inside a word, and the upper bound would not be
    // reached.
    EXPECT_EQ(Velomance_KiFromMod(1, c.name[0] == 'm' ? 1 : kp, c.kiMod), c.kpKi[1]);
    if (kp == 0) {
      EXPECT_EQ(Velomance_KdFromMod(1, kp, 6), 0);
    }
  }
  // Halves go to the even word and finite values outside 0 to 65535 stop at the nearer end, but
  // infinity gives 0 like NaN, not 65535.
  const std::pair<Real, uint16_t> words[] = {{2.5L, 2}, {3.5L, 4}, {65535, 65535}, {65535.6L, 65535},
                                             {70000, 65535}, {-3, 0}, {std::numeric_limits<Real>::quiet_NaN(), 0},
                                             {std::numeric_limits<Real>::infinity(), 0}};
  for (auto [x, w] : words) EXPECT_EQ(Velomance_GainWord(x), w) << static_cast<double>(x);
}

TEST_F(HelpModel, PercentagesWithoutAValueAreUndefinedAndHeldAtZero) {
  Example(0, 300, 500);
  EXPECT_EQ(Pct(Velomance_KpOnsetPct(1, 1000)), "N/A");
  EXPECT_EQ(Pct(Velomance_KdModPct(1, 1000, 50)), "N/A");
  EXPECT_EQ(Pct(Velomance_KiModPct(1, 1000, 100)), "19.53") << "Ki's modulation does not need the frequency";
  Example(50, 300, 0);
  EXPECT_EQ(Pct(Velomance_KiModPct(1, 1000, 100)), "N/A");
  Example(50, 0, 500);
  EXPECT_EQ(Pct(Velomance_KpOnsetPct(1, 0)), "N/A") << "no reduction and Kp 0";
  EXPECT_EQ(Velomance_KpOnsetPct(1, 0).value, 0);

  // Through the conversion: a speed at 0 Hz holds 0 and marks its onset.
  Forward(1, 0, 2.0L, 1000, 100, 50);
  Velomance_SetConstants();
  Velomance_ToModuleUnits(1);
  EXPECT_EQ(gHelpKpOnsetPctTune[0], 0);
  EXPECT_EQ(gHelpKdModPctTune[0], 0);
  // The stored percentages are plain numbers, so a 0 cannot say whether it is real; these bits do.
  // Ki's bit stays clear because its modulation does not need the frequency.
  EXPECT_EQ(gHelpTunePctUndefined[0], kHelpPctKp | kHelpPctKd);
  EXPECT_EQ(gHelpKpOnsetPctOrig[0], 0);
}

}  // namespace
