// The APPS calculators against the simulator: the fields and their clips
// per pedal kind, the joystick switch, the captures and their faults, the
// idle-switch log, the graph, the output map and the three-sensor
// calculator.
#include <cmath>
#include <string>
#include <vector>

#include "foundation/number_reader.h"
#include "platform/ui/ui_canvas.h"
#include "screens/datalog/graph_window.h"
#include "screens/datalog/log_channels.h"
#include "screens/datalog/log_store.h"
#include "screens/speed_tuning/apps_calc.h"
#include "screens/speed_tuning/apps_calc_capture.h"
#include "screens/speed_tuning/apps_calc_ids.h"
#include "settings/input_range.h"
#include "settings/module_state.h"
#include "settings/sensor_scaling.h"
#include "tuning_fixture.h"

namespace {

// Plays scripted clicks and typing into the APPS calculator windows while a simulated module
// answers them, then compares the boxes, the recorded messages, the drawn pixels and the global
// calibration with fixed expectations. A typical test calls Start with a module profile, adjusts
// the globals, and hands Run a list of steps that act on whichever window is active, the last of
// them closing the calculator. Results reach the checks through the same globals the calculator
// works on, so a flag must be set before Run if the opening is to see it. Tests that loop over
// cases mostly stop the simulator at the end of a round. The tolerance here covers voltages that
// went through a conversion; values that must stay untouched are compared exactly.
constexpr double kEps = 1e-9;

// Fixture that gives the tests the same starting calibration. The calculator keeps its state in
// globals that outlive a test, so whatever a case may leave behind and a later one may read is put
// back in SetUp.
class AppsCalc : public TuningTest {
 protected:
  // The base set-up runs first, so the values written below are the ones a test starts with.
  void SetUp() override {
    TuningTest::SetUp();
    gAppsPedalIdle1V = gAppsPedalIdle2V = gAppsPedalWot1V = gAppsPedalWot2V = 0;
    gAppsJoyIdle1V = gAppsJoyIdle2V = gAppsJoyWot1V = gAppsJoyWot2V = 0;
    gAppsAllowZeroVolt = gAppsShowOutputs = gAppsShowOutputsSaved = 0;
    // The 10 V case leaves a scale of 3 behind, which would shift the volts drawn in later graph
    // tests.
    gAppsGraphVoltScale = 1;
    gAppsPwmFreq1Hz = gAppsPwmFreq2Hz = gAppsPwmFreqResult = 0;
    // A crossed pedal: APPS1 rises from 0.5 to 4.5 V while APPS2 falls from 4.5 to 0.5 V. Both
    // pass 2.5 V at half travel, which the pixel checks at x 50 depend on.
    Pedal(0.5L, 4.5L, 4.5L, 0.5L);
  }
  // The module's calibration: the shared one of a pedal, and the
  // speed-control record's of a joystick, which the opening copies into the
  // shared one on a module without percent throttle.
  static void Pedal(Real idle1, Real wot1, Real idle2, Real wot2) {
    // Both copies get the same number, so a test starts from the same calibration whether or not
    // the opening copies one into the other. A test that has to tell them apart overwrites the
    // gArdo_ copies afterwards.
    gArdo_IdleApps1V = gIdleApps1V = idle1;
    gArdo_WOTApps1V = gWOTApps1V = wot1;
    gArdo_IdleApps2V = gIdleApps2V = idle2;
    gArdo_WOTApps2V = gWOTApps2V = wot2;
  }
  // Message texts in the order they were recorded, so back() is the latest one.
  static std::vector<std::string> Texts() {
    std::vector<std::string> t;
    for (const auto& m : Msg_Recorded()) t.push_back(m.text);
    return t;
  }
  // The command bytes of the module requests sent since the last clear.
  static std::vector<uint8_t> Commands() {
    std::vector<uint8_t> c;
    // The command is the third byte of a frame, as 0x41 is in 65 00 41 02 02 05 DC. Frames too
    // short to have one, and those that start with 0x6F, are left out.
    for (const auto& f : Sim_Received())
      if (f.size() > 2 && f[0] != 0x6F) c.push_back(f[2]);
    return c;
  }
};

// ---- Fields ----

struct BoxCase {
  const char* profile;
  int box;
  const char* typed;
  // Tick the zero-volt option before typing, which takes the lower limit down to 0.
  bool zeroVolt;
  // The box text after the clip, in the page's unit: percent for PWM sensors, volts for the
  // others.
  const char* shown;
  Real* field;
  // Expected calibration in volts, also where the box shows percent.
  double stored;
};

// Types one value per row and checks it twice: the box must show the clipped number at once, and
// the global must hold its voltage after the window has closed.
TEST_F(AppsCalc, VoltageBoxesClipByPedalKind) {
  // PWM boxes take 5 to 95 % of 5 V, so 120 becomes 95 % and is stored as 95 / 100 * 5 = 4.75 V.
  // Typing 3 gives 5 %, or 0.25 V, but stays 3 %, or 0.15 V, with zero volt allowed. Voltage
  // sensors start at 0.2 V and end at 5 V, or at 11.56 V on the 10 V module.
  const BoxCase cases[] = {
      {"ardo-apps-pwm", IDC_AC_Wot1, "50", false, "50.000", &gWOTApps1V, 2.5},
      {"ardo-apps-pwm", IDC_AC_Wot1, "3", false, "5.000", &gWOTApps1V, 0.25},
      {"ardo-apps-pwm", IDC_AC_Wot1, "3", true, "3.000", &gWOTApps1V, 0.15},
      {"ardo-apps-pwm", IDC_AC_Idle2, "-2", false, "5.000", &gIdleApps2V, 0.25},
      {"ardo-apps-pwm", IDC_AC_Idle2, "-2", true, "0.000", &gIdleApps2V, 0},
      {"ardo-apps-pwm", IDC_AC_Wot2, "120", false, "95.000", &gWOTApps2V, 4.75},
      {"ardo-apps", IDC_AC_Idle1, "0.1", false, "0.200", &gIdleApps1V, 0.2},
      {"ardo-apps", IDC_AC_Idle1, "0.1", true, "0.100", &gIdleApps1V, 0.1},
      {"ardo-apps", IDC_AC_Wot1, "12", false, "5.000", &gWOTApps1V, 5.0},
      {"ardo-apps-10v", IDC_AC_Wot1, "12", false, "11.560", &gWOTApps1V, 11.56},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(std::string(c.profile) + " " + c.typed);
    Start(c.profile);
    Run(AppsCalc_Dlg, {[&] {
                         // This has to come before the typing, because the limit is applied as the
                         // text is taken. The click toggles, so the rows rely on the calculator
                         // opening with the option off even after a row that ticked it.
                         if (c.zeroVolt) UiTest_Click(IDC_AC_ZeroVolt);
                         UiTest_Type(c.box, c.typed);
                         EXPECT_EQ(UiTest_Text(c.box), c.shown);
                         UiTest_Click(IDC_AC_Exit);
                       }});
    EXPECT_NEAR(static_cast<double>(*c.field), c.stored, kEps);
    // For a PWM sensor the entered value is kept in percent and after the clip: typing 3 without
    // zero volt leaves 5 here, while the calibration holds 0.25 V.
    if (c.box == IDC_AC_Wot1 && std::string(c.profile) == "ardo-apps-pwm") {
      EXPECT_EQ(gAppsWot1Entered, Number_Read(c.shown));
    }
    Sim_Stop();
  }
}

// Text left in a box as Esc closes the calculator is not taken: closing
// takes nothing the screen did not take while open (with a flat pedal
// calibration a late take would zero APPS 2 unseen).
TEST_F(AppsCalc, EscTakesNothingFromTheBoxesAsTheWindowCloses) {
  Start("ardo-apps");
  Run(AppsCalc_Dlg, {[] {
                       // Puts the text into the box without the entry being completed, unlike
                       // UiTest_Type, so the closing is the one moment at which it could still be
                       // taken.
                       UiTest_SetEditText(IDC_AC_Wot2, "0");
                       UiTest_Key(UiKey_Escape);
                     }});
  EXPECT_NEAR(static_cast<double>(gWOTApps2V), 0.5, kEps);
}

// The calculator works on the shared calibration. Only a joystick on a
// module without percent throttle keeps its own in the speed-control
// copies, which the opening lends to the shared one; every other module's
// calibration stays as READ left it, whatever the copies hold (0 after a
// READ of a pedal module).
TEST_F(AppsCalc, OpeningKeepsTheCalibrationOfAModuleWithoutItsOwnCopy) {
  struct Case {
    const char* profile;
    int32_t joystick;
    // Set by hand after Start, so the same profile can serve a pedal and a joystick.
    int32_t pct;  // the module read has percent throttle
  };
  // The combination of a joystick without percent throttle is absent on purpose: there the copies
  // do replace the shared calibration.
  const Case cases[] = {{"ardo-apps", 0, 0}, {"ardo-apps-pct", 0, 1}, {"ardo-apps-pct", 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.profile) + (c.joystick != 0 ? " joystick" : " pedal"));
    Start(c.profile);
    Pedal(0.5L, 4.5L, 4.5L, 0.5L);
    // Pedal has just filled these copies, so they are zeroed again: a copy made by mistake would
    // then show as 0 instead of 4.5 V.
    gArdo_IdleApps1V = gArdo_IdleApps2V = gArdo_WOTApps1V = gArdo_WOTApps2V = 0;
    gArdo_Xds1JoyStickAPPSTurnedONEnabled = c.joystick;
    gPfArdo_PctThrottleEnabled = c.pct;
    Run(AppsCalc_Dlg, {[] { UiTest_Key(UiKey_Escape); }});
    EXPECT_EQ(gWOTApps1V, 4.5L);
    EXPECT_EQ(gIdleApps2V, 4.5L);
    gArdo_Xds1JoyStickAPPSTurnedONEnabled = 0;
    Sim_Stop();
  }
}

// Tabbing through the voltage boxes types nothing: a calibration the
// module gave in counts keeps its value, which the boxes show rounded.
TEST_F(AppsCalc, FocusPassingThroughTheBoxesKeepsTheCalibration) {
  Start("ardo-apps");
  // Voltages that three decimals cannot hold: 205 counts are 1.0009765625 V and show as 1.001. If
  // a box were read back on losing focus, the calibration would become 1.001 and the exact
  // comparisons below would fail.
  const Real idle1 = 205 * 5.0L / 1024, wot1 = 922 * 5.0L / 1024, idle2 = 921 * 5.0L / 1024, wot2 = 206 * 5.0L / 1024;
  Pedal(idle1, wot1, idle2, wot2);
  Run(AppsCalc_Dlg, {[] {
                       UiTest_Focus(IDC_AC_Wot1);
                       // The focus leaves a box on each pass, which is the moment an unchanged
                       // text could be taken as if it had been typed.
                       for (int i = 0; i < 6; ++i) UiTest_Tab();
                       UiTest_Key(UiKey_Escape);
                     }});
  EXPECT_EQ(gIdleApps1V, idle1);
  EXPECT_EQ(gWOTApps1V, wot1);
  EXPECT_EQ(gIdleApps2V, idle2);
  EXPECT_EQ(gWOTApps2V, wot2);
}

TEST_F(AppsCalc, PwmPageShowsPercentAndItsScale) {
  Start("ardo-apps-pwm");
  Run(AppsCalc_Dlg, {[] {
                       // The fixture's 0.5 V as a share of 5 V.
                       EXPECT_EQ(UiTest_Text(IDC_AC_Idle1), "10.000");
                       EXPECT_EQ(UiTest_Text(IDC_AC_LabelIdle1), "Idle APPS1  [%]");
                       EXPECT_FALSE(UiTest_Enabled(IDC_AC_MappingOn));
                       EXPECT_FALSE(UiTest_Enabled(IDC_AC_JoystickOn));
                       UiTest_Type(IDC_AC_PwmFreq, "50");
                       EXPECT_EQ(UiTest_Text(IDC_AC_PwmFreq), "92.000");  // percent throttle: at least 92 Hz
                       // The upper limit is 800 Hz, so both ends of the range are covered before a
                       // value inside it is used.
                       UiTest_Type(IDC_AC_PwmFreq, "900");
                       EXPECT_EQ(UiTest_Text(IDC_AC_PwmFreq), "800.000");
                       UiTest_Type(IDC_AC_PwmFreq, "400");
                       UiTest_Click(IDC_AC_ApplyPwm);  // the second frequency is 0: the first alone
                       EXPECT_EQ(UiTest_Text(IDC_AC_SetPwmFreq), "400.000");
                       // Written straight to the global, since the box would have raised 50 to 92.
                       // This way the Apply button's own check meets a frequency below the limit,
                       // and the 400 Hz set before must stay.
                       gAppsPwmFreq1Hz = 50;  // below the limit: the second (0) is taken and refused
                       UiTest_Click(IDC_AC_ApplyPwm);
                       EXPECT_EQ(UiTest_Text(IDC_AC_SetPwmFreq), "400.000");
                       UiTest_Click(IDC_AC_Exit);
                     }});
  EXPECT_EQ(gIdleApps1V, 0.5L);
  EXPECT_EQ(gArdo_Xds1PWMAPPSPWMFrequency, 400);
}

// Follows the sense of the idle switch as APPS2 moves through ground, the band between and float,
// then the clip and the storage of the transition voltage.
TEST_F(AppsCalc, IdleSwitchOptionsPinsAndTransition) {
  Start("ardo-apps-pct");
  gArdo_EtcAcceleratorPedalIdleSwitchEnabled = 1;
  // Starts as float, so the tick after 1.5 V proves that the sense was changed by the entry.
  gArdo_EtcIdleGND = 0;
  Run(AppsCalc_Dlg, {[] {
                       UiTest_Type(IDC_AC_Idle2, "1.5");
                       EXPECT_TRUE(UiTest_Checked(IDC_AC_IdleGnd));
                       UiTest_Type(IDC_AC_Idle2, "2.5");
                       EXPECT_TRUE(UiTest_Checked(IDC_AC_IdleGnd));  // between: kept
                       // Above the band the sense turns to float, and this last entry is what the
                       // 0 checked after closing comes from.
                       UiTest_Type(IDC_AC_Idle2, "3.5");
                       EXPECT_TRUE(UiTest_Checked(IDC_AC_IdleFloat));
                       UiTest_Type(IDC_AC_IdleTransition, "6");
                       EXPECT_EQ(UiTest_Text(IDC_AC_IdleTransition), "5.000");
                       UiTest_Type(IDC_AC_IdleTransition, "1.3");
                       UiTest_Click(IDC_AC_Exit);
                     }});
  EXPECT_EQ(gArdo_EtcIdleGND, 0);
  // A percent-throttle module keeps the transition as a count: the voltage
  // is the count's.
  EXPECT_EQ(gArdo_IdleSwitchTransitionDig, Sensor_ValueToCounts_A(Number_Read("1.3")));
  // The voltage is derived from the stored count, so it need not equal the number typed: 1.3 V
  // comes back as 1.296 V on this module in the log test below.
  EXPECT_EQ(gArdo_IdleSwitchTransitionV, Sensor_CountsToValue_A(gArdo_IdleSwitchTransitionDig));
}

// The idle switch's sense reads APPS2 as its box shows it: "2.000" is
// ground and "3.000" float, however many decimals lie behind them. PWM
// sensors have no idle-switch group: a capture there leaves the sense as
// the module holds it, whatever its stored switch says.
TEST_F(AppsCalc, TheIdleSwitchSenseReadsApps2AsShown) {
  // In the first two rows the sense beforehand is the opposite of the one expected, so a rule that
  // compared the unrounded 2.0004 or 2.9996 would leave it unchanged and fail. The last row lies
  // between the limits and must keep its 1.
  const struct {
    const char* typed;
    int32_t gndBefore, gndAfter;
  } typed[] = {{"2.0004", 0, 1}, {"2.9996", 1, 0}, {"2.5", 1, 1}};
  Start("ardo-apps");
  gArdo_EtcAcceleratorPedalIdleSwitchEnabled = 1;
  for (const auto& c : typed) {
    gArdo_EtcIdleGND = c.gndBefore;
    Run(AppsCalc_Dlg, {[&] {
                         UiTest_Type(IDC_AC_Idle2, c.typed);
                         EXPECT_EQ(UiTest_Checked(IDC_AC_IdleGnd), c.gndAfter == 1) << c.typed;
                         UiTest_Click(IDC_AC_Exit);
                       }});
    EXPECT_EQ(gArdo_EtcIdleGND, c.gndAfter) << c.typed;
  }
  Start("ardo-apps-pwm");
  gArdo_Xds1PWMAPPSPWMFrequency = 102.5L;
  gArdo_EtcAcceleratorPedalIdleSwitchEnabled = 1;
  // Starts as float. The captured 1.025 % is far below the ground limit, whether taken as percent
  // or as volts, so a capture that did judge the sense would turn this to 1.
  gArdo_EtcIdleGND = 0;
  SimLiveSample sample;
  sample.pwm2 = 600;  // 1.025 %
  Sim_SetLiveSample(0x65, sample);
  Run(AppsCalc_Dlg, {[] {
                       UiTest_Click(IDC_AC_CaptureIdle);
                       EXPECT_EQ(UiTest_Text(IDC_AC_Idle2), "1.025");
                       UiTest_Click(IDC_AC_Exit);
                     }});
  EXPECT_EQ(gArdo_EtcIdleGND, 0);
  EXPECT_EQ(gArdo_EtcAcceleratorPedalIdleSwitchEnabled, 1);
}

// The three pin boxes exclude each other, but having none ticked is allowed.
TEST_F(AppsCalc, OnePinAtMost) {
  Start("ardo-apps");
  gArdo_EtcAcceleratorPedalIdleSwitchEnabled = 1;
  gPfArdo_IdleSwitchOnPins345 = 1;
  // The module's own flags come from its identification: pins 3 to 5 are a
  // feature the calculator tests only, so the boxes are enabled by hand.
  Run(AppsCalc_Dlg, {[] {
                       UiHandle d = UiTest_ActiveDialog();
                       for (int id : {IDC_AC_Pin3, IDC_AC_Pin4, IDC_AC_Pin5}) Ui_Enable(d, id, true);
                       UiTest_Click(IDC_AC_Pin3);
                       UiTest_Click(IDC_AC_Pin4);
                       EXPECT_FALSE(UiTest_Checked(IDC_AC_Pin3));
                       EXPECT_FALSE(UiTest_Checked(IDC_AC_Pin5));
                       // A second click on the ticked box clears it without bringing pin 3 back,
                       // which is why the sum after closing is 0 and not 1.
                       UiTest_Click(IDC_AC_Pin4);
                       UiTest_Click(IDC_AC_Exit);
                     }});
  EXPECT_EQ(gArdo_IdleSwitchOnPin3 + gArdo_IdleSwitchOnPin4 + gArdo_IdleSwitchOnPin5, 0);
}

// Switching between pedal and joystick swaps two sets of voltages in the shared calibration. The
// test goes back and forth twice and expects either set to return as it was left.
TEST_F(AppsCalc, JoystickParksAndRestoresThePedalExactly) {
  Start("ardo-apps-dual");
  // Differs from the fixture's calibration in all four values, so a restore from defaults cannot
  // pass for a restore of the parked pedal.
  Pedal(0.7L, 4.3L, 4.1L, 0.9L);
  // Set beforehand to show that opening the calculator on this profile clears both, which the
  // first step checks before it touches anything.
  gArdo_Xds2JoyStickAppsAsymetricAppsCompenstion = gArdo_Xds2JoyStickAppsForwRevAsymetricAppsComp5 = 1;
  Run(AppsCalc_Dlg, {[] {
                       EXPECT_EQ(gArdo_Xds2JoyStickAppsAsymetricAppsCompenstion, 0);
                       EXPECT_EQ(gArdo_Xds2JoyStickAppsForwRevAsymetricAppsComp5, 0);
                       UiTest_Click(IDC_AC_ZeroVolt);
                       UiTest_Click(IDC_AC_JoystickOn);
                       EXPECT_FALSE(UiTest_Checked(IDC_AC_ZeroVolt));  // the refresh cleared it
                       EXPECT_EQ(gAppsAllowZeroVolt, 0);
                       EXPECT_TRUE(UiTest_Shown(IDC_AC_JoyFwd));
                       EXPECT_FALSE(UiTest_Shown(IDC_AC_Wot1));
                       EXPECT_FALSE(UiTest_Shown(IDC_AC_CaptFwdSpd));
                       UiTest_Type(IDC_AC_JoyFwd, "4.8");
                       UiTest_Type(IDC_AC_JoyNeutral, "2.5");
                       UiTest_Type(IDC_AC_JoyRev, "0.4");
                       UiTest_Click(IDC_AC_DualOn);
                       EXPECT_TRUE(UiTest_Shown(IDC_AC_JoyFwd2));
                       UiTest_Shot("apps_calc_dual");
                       // Back to the pedal: the joystick voltages are put aside and the 0.7 V idle
                       // must reappear.
                       UiTest_Click(IDC_AC_JoystickOn);
                       EXPECT_EQ(UiTest_Text(IDC_AC_Idle1), "0.700");
                       UiTest_Click(IDC_AC_JoystickOn);
                       EXPECT_EQ(UiTest_Text(IDC_AC_JoyNeutral), "2.500");
                       // Ends on the pedal, because the calibration checked after closing belongs
                       // to whichever kind is active at that time.
                       UiTest_Click(IDC_AC_JoystickOn);
                       UiTest_Click(IDC_AC_Exit);
                     }});
  EXPECT_EQ(gIdleApps1V, 0.7L);
  EXPECT_EQ(gWOTApps1V, 4.3L);
  EXPECT_EQ(gIdleApps2V, 4.1L);
  EXPECT_EQ(gWOTApps2V, 0.9L);
  EXPECT_EQ(gAppsJoyIdle1V, Number_Read("2.5"));
  EXPECT_EQ(gAppsJoyIdle2V, Number_Read("2.5"));  // the neutral box sets both
}

TEST_F(AppsCalc, AZeroReverseSpanShowsNoRatio) {
  Start("ardo-apps");
  // Set before the opening, so the calculator comes up with the joystick boxes and no click is
  // needed.
  gArdo_Xds1JoyStickAPPSTurnedONEnabled = 1;
  Pedal(2.5L, 4.5L, 2.5L, 0.5L);  // neutral 2.5 V
  Run(AppsCalc_Dlg, {[] {
                       UiTest_Type(IDC_AC_JoyRev, "2.5");
                       UiHandle d = UiTest_ActiveDialog();
                       EXPECT_EQ(Ui_GetText(d, IDC_AC_AsymRatio), "N/A");
                       EXPECT_EQ(Ui_GetText(d, IDC_AC_CompRatio), "N/A");
                       UiTest_Click(IDC_AC_Exit);
                     }});
  EXPECT_EQ(gAppsAsymFwdRevRatio, 0);
  // The asymmetry ratio is stored as 0 in this case. Of the compensation ratio the test demands
  // just that it is a finite number, so no infinity or NaN is left for later calculations.
  EXPECT_TRUE(std::isfinite(static_cast<double>(gAppsFwdRevCompRatio)));
}

// ---- Captures ----

TEST_F(AppsCalc, CapturesSampleWithTheCommandOfTheGeneration) {
  const struct {
    const char* profile;
    int button;
    uint8_t cmd;
  } cases[] = {
      {"ardo-gen1", IDC_AC_CaptureIdle, 0x46}, {"ardo-gen1", IDC_AC_CaptureWot, 0x4B},
      {"ardo-capture", IDC_AC_CaptureIdle, 0x41}, {"ardo-apps", IDC_AC_CaptureWot, 0x41},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.profile);
    Start(c.profile);
    Run(AppsCalc_Dlg, {[&] {
                         // Drops the requests of the start and the opening, so that what follows
                         // belongs to the capture.
                         Sim_ClearReceived();
                         UiTest_Click(c.button);
                         UiTest_Click(IDC_AC_Exit);
                       }});
    const std::vector<uint8_t> cmds = Commands();
    ASSERT_FALSE(cmds.empty());
    // The exit click lies after the capture, so this also requires that closing sends no different
    // command.
    EXPECT_EQ(cmds.back(), c.cmd);
    EXPECT_TRUE(Msg_Recorded().empty());
    // The first-generation module's released pedal: 102 and 922 counts.
    if (c.cmd == 0x46) {
      // The released pedal reads high on APPS2: 922 * 5 / 1024 is about 4.502 V.
      EXPECT_NEAR(static_cast<double>(gIdleApps2V), 922 * 5.0 / 1024, kEps);
    }
    Sim_Stop();
  }
}

TEST_F(AppsCalc, CountsBecomeVoltsOnTheModulesScale) {
  SimLiveSample s;
  // Half of a 1024-count range, 512 * 5 / 1024 = 2.5 V. The percent-throttle module spreads 5 V
  // over 4096 counts, so the same reading is 0.625 V there.
  s.apps1 = 512;
  for (const auto& [profile, volts] : {std::pair{"ardo-apps", 2.5}, std::pair{"ardo-apps-pct", 0.625}}) {
    SCOPED_TRACE(profile);
    Start(profile);
    Sim_SetLiveSample(0x65, s);
    Run(AppsCalc_Dlg, {[] { UiTest_Click(IDC_AC_CaptureIdle); }, [] { UiTest_Click(IDC_AC_Exit); }});
    EXPECT_NEAR(static_cast<double>(gIdleApps1V), volts, kEps);
    // For a voltage sensor the entered value and the calibration are the same number, unlike the
    // percent of a PWM sensor.
    EXPECT_EQ(gAppsIdle1Entered, gIdleApps1V);
    Sim_Stop();
  }
}

TEST_F(AppsCalc, PwmCaptureTakesDutyAndFrequency) {
  Start("ardo-apps-pwm");
  gArdo_Xds1PWMAPPSPWMFrequency = 100;
  Run(AppsCalc_Dlg, {[] {
                       UiTest_Click(IDC_AC_CaptureIdle);
                       EXPECT_EQ(UiTest_Text(IDC_AC_Idle1), "10.000");
                       UiTest_Click(IDC_AC_CapturePwm);
                       EXPECT_EQ(UiTest_Text(IDC_AC_PwmFreq), "100.000");
                       UiTest_Shot("apps_calc_pwm");
                       UiTest_Click(IDC_AC_Exit);
                     }});
  EXPECT_NEAR(static_cast<double>(gIdleApps1V), 0.5, kEps);
  // 30 % of 5 V. The idle capture takes both sensors in one go, although the test looks at the
  // APPS1 box alone.
  EXPECT_NEAR(static_cast<double>(gIdleApps2V), 1.5, kEps);
  EXPECT_NEAR(static_cast<double>(gAppsPwmFreq1Hz), 100, kEps);
  // A period of 0 keeps the frequency.
  SimLiveSample s;
  // A frequency is the inverse of its period, so a period of 0 has none. The 100 Hz checked
  // afterwards is what the first capture left in the global.
  s.pwmPeriod = 0;
  Sim_SetLiveSample(0x65, s);
  Run(AppsCalc_Dlg, {[] { UiTest_Click(IDC_AC_CapturePwm); }, [] { UiTest_Click(IDC_AC_Exit); }});
  EXPECT_NEAR(static_cast<double>(gAppsPwmFreq1Hz), 100, kEps);
}

// Whatever goes wrong on the link, the box and the calibration must keep their old values and the
// user must get a message.
TEST_F(AppsCalc, AFailedCaptureChangesNothing) {
  const struct {
    SimFaultKind kind;
    uint8_t code;
    const char* text;  // the last message, nullptr: not checked
  } cases[] = {
      {SimFault_Silence, 0, nullptr},
      {SimFault_ShortReply, 0, "No Complete Reply from the Control Unit - Check Control Unit connection & cycle Ignition.  Code: 65"},  // the link's
      {SimFault_ReplyCode, 0x80, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    Start("ardo-apps");
    // Cleared after Start, so that a message from connecting cannot satisfy the check for one from
    // the capture.
    Msg_ResetRecorder();
    Run(AppsCalc_Dlg, {[&] {
                         // Injected while the window is already open, so the fault hits the
                         // capture and not the requests of the start.
                         Sim_InjectFault(c.kind, 3, kSimFaultAlways, c.code);
                         UiTest_Click(IDC_AC_CaptureWot);
                         EXPECT_EQ(UiTest_Text(IDC_AC_Wot1), "4.500");
                         UiTest_Click(IDC_AC_Exit);
                       }});
    EXPECT_EQ(gWOTApps1V, 4.5L);
    ASSERT_FALSE(Msg_Recorded().empty());
    if (c.text) {
      EXPECT_EQ(Texts().back(), c.text);
    }
    Sim_Stop();
  }
  // A reply too short for the bytes read.
  Start("ardo-apps");
  // The module answers properly here but with three bytes of data, so the link has nothing to
  // complain about and the capture's own length check has to refuse it. Hence exactly one message.
  Sim_SetBlock(0x65, 0x41, 1, std::vector<uint8_t>(3, 0));
  Msg_ResetRecorder();
  Run(AppsCalc_Dlg, {[] { UiTest_Click(IDC_AC_CaptureWot); }, [] { UiTest_Click(IDC_AC_Exit); }});
  EXPECT_EQ(gWOTApps1V, 4.5L);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0], "APPS Capture Failed - Incomplete Data from Module ");
}

TEST_F(AppsCalc, AModuleWithoutCaptureIsRefused) {
  Start("ardo-apps-nocapture");
  Run(AppsCalc_Dlg, {[] {
                       // The profile lacks the feature, so the button is greyed; the direct call
                       // in the next statement gets past that to the check inside the command.
                       EXPECT_FALSE(UiTest_Enabled(IDC_AC_CaptureIdle));
                       // The button is disabled; its command still checks.
                       Apps_Capture_Command(UiTest_ActiveDialog(), IDC_AC_CaptureIdle);
                       UiTest_Click(IDC_AC_Exit);
                     }});
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0], "APPS Capture is not available in this ECM ");
  EXPECT_EQ(gIdleApps1V, 0.5L);
}

// ---- The idle-switch log ----

TEST_F(AppsCalc, TheLogOpensTheGraphAndTakesTheGuideLine) {
  // Runs the whole log on a module that keeps the transition as a voltage and on one that keeps it
  // as a count.
  for (const char* profile : {"ardo-apps", "ardo-apps-pct"}) {
    SCOPED_TRACE(profile);
    Start(profile);
    const bool pct = std::string(profile) == "ardo-apps-pct";
    gArdo_EtcAcceleratorPedalIdleSwitchEnabled = 1;
    // Any value other than 1.3 would do: it shows that the guide line replaced the transition.
    gArdo_IdleSwitchTransitionV = 2;
    // The log click ends with the graph as the active window, so the next two steps act on the
    // graph and the last one on the calculator again, after it has taken over the guide value.
    Run(AppsCalc_Dlg, {[] { UiTest_Click(IDC_AC_LogIdleSw); },
                       [] {
                         // rfind with position 0 can match at the very start alone, so this tests
                         // for a prefix and allows for more text in the caption.
                         EXPECT_EQ(UiTest_Caption().rfind("Data Log Graph", 0), 0u) << UiTest_Caption();
                         UiTest_Type(IDC_DLG_GuideValue, "1.3");
                       },
                       [] { UiTest_Click(IDC_DLG_Exit); },
                       [&] {
                         // The refresh shows the transition; a percent-throttle module's is its count's.
                         EXPECT_EQ(UiTest_Text(IDC_AC_IdleTransition), pct ? "1.296" : "1.300");
                         EXPECT_FALSE(UiTest_Shown(IDC_AC_Logging));
                         UiTest_Click(IDC_AC_Exit);
                       }});
    if (!pct) {
      EXPECT_EQ(gArdo_IdleSwitchTransitionV, Number_Read("1.3"));
    }
    // The same number as the last two bytes of the start request searched for below: 0x05DC is
    // 1500.
    EXPECT_EQ(LogSamples.Samples(), 1500);
    // Both APPS channels are selected in both groups, so the graph has curves to show without the
    // user choosing any.
    EXPECT_EQ(gLogSelArdo_Apps1In + gLogSelArdo_Apps2In + gLogSelSd_Apps1In + gLogSelSd_Apps2In, 4);
    if (pct) {
      EXPECT_EQ(gArdo_IdleSwitchTransitionDig, Sensor_ValueToCounts_A(Number_Read("1.3")));
    }
    // Searches the whole traffic, since other requests come before and after the one that starts
    // the stream.
    bool start = false;
    for (const auto& f : Sim_Received())
      if (f == std::vector<uint8_t>{0x65, 0x00, 0x41, 0x02, 0x02, 0x05, 0xDC}) start = true;
    EXPECT_TRUE(start);
    Sim_Stop();
  }
}

TEST_F(AppsCalc, AGuideLineOutsideTheInputIsIgnored) {
  // The values sit right at the edges: 0 itself does not count as a transition, and 5.001 is just
  // above the 5 V input.
  for (const char* guide : {"0", "5.001"}) {
    SCOPED_TRACE(guide);
    Start("ardo-apps");
    gArdo_EtcAcceleratorPedalIdleSwitchEnabled = 1;
    gArdo_IdleSwitchTransitionV = 2;
    Run(AppsCalc_Dlg, {[] { UiTest_Click(IDC_AC_LogIdleSw); },
                       [&] {
                         gLogGuideValue = Number_Read(guide);  // past the graph's own clip
                         UiTest_Click(IDC_DLG_Exit);
                       },
                       [] { UiTest_Click(IDC_AC_Exit); }});
    EXPECT_EQ(gArdo_IdleSwitchTransitionV, 2);
    Sim_Stop();
  }
}

// A log can fail before or after its buffer has been set up, and the two leave different things
// behind. In either case the graph stays closed and the transition is unchanged.
TEST_F(AppsCalc, AFailedLogShowsItsMessageAndKeepsTheLastLog) {
  const struct {
    const char* profile;
    SimFaultKind kind;  // SimFault_Unplugged: none
    uint8_t code;
    const char* text;
    // True where the earlier log must survive because no new one was begun.
    bool keepsLog;
  } cases[] = {
      {"ardo-apps", SimFault_StalledStream, 250, "Idle Switch Log Failed - Communication Stalled/Timed Out ", false},
      {"ardo-apps", SimFault_ShortSample, 0, "Idle Switch Log Failed - Communication Stalled/Timed Out ", false},
      {"ardo-apps", SimFault_UnplugMidStream, 0, "Idle Switch Log Failed - Communication Stalled/Timed Out ", false},
      {"ardo-apps", SimFault_NoConfirmation, 0, "Idle Switch Log Failed - NO Confirmation ", false},
      {"ardo-apps", SimFault_BadConfirmation, 0, "Idle Switch Log Failed - Bad Confirmation Data ", false},
      // The module refuses the start and sends nothing: the last log stays.
      {"ardo-apps", SimFault_ReplyCode, 0x80, "Idle Switch Log Failed - Communication Stalled/Timed Out ", true},
      {"ardo-capture", SimFault_Unplugged, 0, "This Module/ECM Does NOT Support The Idle Switch Log Feature ", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Start(c.profile);
    Msg_ResetRecorder();
    // Stands for an earlier log. Its 5 samples cannot be confused with the 1500 of a new one, so
    // the count afterwards tells whether the buffer was replaced.
    LogSamples.Dim(5);
    gArdo_EtcAcceleratorPedalIdleSwitchEnabled = 1;
    gArdo_IdleSwitchTransitionV = 2;
    Run(AppsCalc_Dlg, {[&] {
                         if (c.kind != SimFault_Unplugged) Sim_InjectFault(c.kind, 3, kSimFaultAlways, c.code);
                         UiHandle d = UiTest_ActiveDialog();
                         // The button is enabled by hand so that the profile without the log
                         // feature also reaches the command, whose message is being tested.
                         Ui_Enable(d, IDC_AC_LogIdleSw, true);
                         UiTest_Click(IDC_AC_LogIdleSw);
                         // The caption is still the calculator's, so no graph was opened on a
                         // failed log.
                         EXPECT_EQ(UiTest_Caption(), "APPS_Calculator");
                         EXPECT_FALSE(UiTest_Shown(IDC_AC_Logging));
                         UiTest_Click(IDC_AC_Exit);
                       }});
    ASSERT_FALSE(Texts().empty());
    EXPECT_EQ(Texts().back(), c.text);
    // A stream that breaks off still leaves the full 1500, since the buffer is sized for the
    // request and not for what arrived.
    EXPECT_EQ(LogSamples.Samples(), c.keepsLog ? 5 : 1500);
    EXPECT_EQ(gArdo_IdleSwitchTransitionV, 2);
    Sim_Stop();
  }
}

// ---- The graph ----

// The pixel column and row of a world point on the calculator's graph.
struct Px {
  int w, h;
  // The graph spans x from -20 to 120, so x 50 falls on the middle column: 70 / 140 of the width.
  int X(double x) const { return static_cast<int>((x + 20) / 140 * w); }
  // Volts run from 6 at the top to -1 at the bottom and rows count downwards, so 2.5 V lies at 3.5
  // / 7, half the height.
  int Y(double y) const { return static_cast<int>((6 - y) / 7 * h); }
};

// Counts the pixels of exactly this colour between two columns, in the row of y and the ones above
// and below it, which absorbs rounding and the line's thickness. Positions outside the canvas are
// skipped, so a window at the edge is allowed.
int CountColour(const std::vector<UiColor>& px, const Px& g, int x0, int x1, double y, UiColor c) {
  int n = 0;
  for (int x = x0; x <= x1; ++x)
    for (int dy = -1; dy <= 1; ++dy) {
      const int row = g.Y(y) + dy;
      // The pixels are stored row by row, and the comparison adds 1 for a match and 0 otherwise.
      if (x >= 0 && x < g.w && row >= 0 && row < g.h) n += px[static_cast<size_t>(row * g.w + x)] == c;
    }
  return n;
}

TEST_F(AppsCalc, TheIdleSwitchStepLiesAtItsTransition) {
  Start("ardo-apps");
  gArdo_EtcAcceleratorPedalIdleSwitchEnabled = 1;
  gArdo_EtcIdleGND = 1;
  // On a pedal from 0.5 to 4.5 V this is (1.3 - 0.5) / 4 = 20 % of the travel, the x at which the
  // step is looked for.
  gArdo_IdleSwitchTransitionV = 1.3L;
  Run(AppsCalc_Dlg, {[] {
                       UiHandle d = UiTest_ActiveDialog();
                       int w = 0, h = 0;
                       const std::vector<UiColor> px = UiTest_CanvasPixels(d, IDC_APPS_Graph, w, h);
                       // Built after the pixels are fetched, because that call fills in the width
                       // and height.
                       const Px g{w, h};
                       const UiColor blue = Ui_Rgb(0, 0, 255);
                       // The riser at x = 20 crosses mid-height; 10 units either side there is none.
                       EXPECT_GT(CountColour(px, g, g.X(20) - 2, g.X(20) + 2, 2.5, blue), 0);
                       EXPECT_EQ(CountColour(px, g, g.X(30) - 2, g.X(30) + 2, 2.5, blue), 0);
                       EXPECT_EQ(CountColour(px, g, g.X(10) - 2, g.X(10) + 2, 2.5, blue), 0);
                       UiTest_Shot("apps_calc_pedal");
                       UiTest_Click(IDC_AC_Exit);
                     }});
  EXPECT_NEAR(static_cast<double>(Apps_StepPosition()), 20, 1e-9);
}

// Where the idle-switch group is not available the page shows the switch
// off, and the graph draws what the page shows: the APPS2 line (crossing
// mid-height at x 50) and the output line below it, no step at the
// transition (x 20); the module's own flag stays as it was.
TEST_F(AppsCalc, WithoutTheIdleSwitchGroupTheGraphDrawsTheApps2Line) {
  Start("ardo-apps");
  gArdo_EtcAcceleratorPedalIdleSwitchEnabled = 1;
  gArdo_EtcIdleGND = 1;
  gArdo_IdleSwitchTransitionV = 1.3L;
  const struct {
    const char* name;
    // Points to the feature flag that the case overrides; it is restored before the next case, as
    // they share one open window.
    int32_t* flag;
    int32_t value;
    // Whether the output line is checked too; the PWM case leaves it out.
    bool outputs;
  } cases[] = {{"Gen 2 ETC", &gPfArdo_Gen2ETC, 1, true},
               {"no idle switch", &gPfArdo_IdleSwitch, 0, true},
               {"PWM pedal", &gPfArdo_PWMApps, 1, false}};
  Run(AppsCalc_Dlg, {[&] {
                       const UiHandle d = UiTest_ActiveDialog();
                       for (const auto& c : cases) {
                         SCOPED_TRACE(c.name);
                         const int32_t kept = *c.flag, idleTess = gPfTess_IdleSwitch;
                         *c.flag = c.value;
                         // Set to 0 along with the case's own flag, and put back with it at the
                         // end of the round.
                         gPfTess_IdleSwitch = 0;
                         gAppsShowOutputs = gAppsShowOutputsSaved = 1;
                         // The flags were changed behind the window's back, so the page has to be
                         // shown again before its boxes and graph reflect them.
                         Apps_Show_Page(d);
                         EXPECT_FALSE(UiTest_Checked(IDC_AC_IdleSwOn));
                         int w = 0, h = 0;
                         const std::vector<UiColor> px = UiTest_CanvasPixels(d, IDC_APPS_Graph, w, h);
                         const Px g{w, h};
                         const UiColor blue = Ui_Rgb(0, 0, 255), green = Ui_Rgb(0, 255, 0);
                         EXPECT_EQ(CountColour(px, g, g.X(20) - 2, g.X(20) + 2, 2.5, blue), 0);
                         EXPECT_GT(CountColour(px, g, g.X(50) - 3, g.X(50) + 3, 2.5, blue), 0);
                         EXPECT_EQ(CountColour(px, g, g.X(20) - 2, g.X(20) + 2, 2.5, green), 0);
                         // The output line falls 4 V over 100 units like APPS2 but lies a little
                         // lower, so it reaches 2.5 V slightly earlier, near x 48 instead of 50.
                         if (c.outputs) EXPECT_GT(CountColour(px, g, g.X(48) - 3, g.X(48) + 3, 2.5, green), 0);
                         *c.flag = kept;
                         gPfTess_IdleSwitch = idleTess;
                       }
                       UiTest_Click(IDC_AC_Exit);
                     }});
  EXPECT_EQ(gArdo_EtcAcceleratorPedalIdleSwitchEnabled, 1);
}

TEST_F(AppsCalc, StepPositionWithAFlatPedal) {
  // Idle and wide open are equal, so there is no span to divide by. A transition above that
  // voltage then counts as 100 and one at or below it as 0.
  gIdleApps1V = gWOTApps1V = 2;
  for (const auto& [t, p] : {std::pair{2.5, 100.0}, std::pair{2.0, 0.0}, std::pair{1.0, 0.0}}) {
    gArdo_IdleSwitchTransitionV = t;
    EXPECT_EQ(static_cast<double>(Apps_StepPosition()), p) << t;
  }
  gIdleApps1V = 0.5L;
  gWOTApps1V = 4.5L;
  // Would be (0.1 - 0.5) / 4 = -10 % and is held at 0; 4.9 V below would be 110 % and is held at
  // 100.
  gArdo_IdleSwitchTransitionV = 0.1L;
  EXPECT_EQ(Apps_StepPosition(), 0);
  gArdo_IdleSwitchTransitionV = 4.9L;
  EXPECT_EQ(Apps_StepPosition(), 100);
}

TEST_F(AppsCalc, TenVoltSensorsAreDrawnOnAThirdOfTheScale) {
  Start("ardo-apps-10v");
  // Wide open at 9 V is beyond the graph's top of 6, so it is divided by 3 and the red line must
  // end at a height of 3.
  Pedal(0.5L, 9, 4.5L, 0.5L);
  Run(AppsCalc_Dlg, {[] {
                       int w = 0, h = 0;
                       const std::vector<UiColor> px = UiTest_CanvasPixels(UiTest_ActiveDialog(), IDC_APPS_Graph, w, h);
                       const Px g{w, h};
                       EXPECT_EQ(gAppsGraphVoltScale, 3);
                       EXPECT_GT(CountColour(px, g, g.X(100) - 2, g.X(100), 3, Ui_Rgb(255, 0, 0)), 0);
                       UiTest_Click(IDC_AC_Exit);
                     }});
}

// ---- The output map ----

TEST_F(AppsCalc, OutputMapClipsPerTrack) {
  Start("ardo-apps");
  gWOTApps1V = 7;  // outside the output range: copied as it is
  Run(AppsOutputMap_Dlg, {[] {
                            // The two tracks have different lower limits: 0.15 is raised to 0.2 in
                            // box 0x645 but stays in 0x646, and the unreadable text in 0x644 ends
                            // at 0.1. The upper limit of 5 is shown on 0x643.
                            UiTest_Type(0x643, "6");
                            EXPECT_EQ(UiTest_Text(0x643), "5.000");
                            UiTest_Type(0x645, "0.15");
                            EXPECT_EQ(UiTest_Text(0x645), "0.200");
                            UiTest_Type(0x646, "0.15");
                            EXPECT_EQ(UiTest_Text(0x646), "0.150");
                            UiTest_Type(0x644, "abc");
                            EXPECT_EQ(UiTest_Text(0x644), "0.100");
                            UiTest_Click(0x64B);
                            EXPECT_EQ(UiTest_Text(0x643), "7.000");
                            UiTest_Click(0x642);
                            UiTest_Shot("apps_output_map");
                            UiTest_Click(0x652);
                          }});
  EXPECT_EQ(gOutputWOTApps1V, 7);
  EXPECT_EQ(gXds1APPSOutputMappingTurnedONEnabled, 1);
  // With zero volt allowed the lower limits drop to 0, so 0.05 is kept and -1 becomes 0.
  gAppsAllowZeroVolt = 1;
  Run(AppsOutputMap_Dlg, {[] {
                            UiTest_Type(0x645, "0.05");
                            EXPECT_EQ(UiTest_Text(0x645), "0.050");
                            UiTest_Type(0x646, "-1");
                            EXPECT_EQ(UiTest_Text(0x646), "0.000");
                            UiTest_Key(UiKey_Escape);
                          }});
}

// ---- The three-sensor calculator ----

TEST_F(AppsCalc, ThreeSensorsCaptureAndCalculate) {
  Start("ardo-apps-3");
  // APPS2 mirrors APPS1 here: 1 to 4 V against 4 to 1 V, so the two add up to 5. That makes the
  // calculated partner of 2.5 V again 2.5 V, and that of 3 V it is 2 V.
  gIdleApps1V = 1;
  gWOTApps1V = 4;
  gIdleApps2V = 4;
  gWOTApps2V = 1;
  gAppsGraphVoltScale = 3;  // left by a 10 V module's calculator
  Run(AppsCalc3_Screen, {[] {
                           UiTest_Type(0x5EE, "2.5");
                           UiTest_Type(0x5DD, "3");
                           UiTest_Click(0x5EF);
                           EXPECT_EQ(UiTest_Text(0x5ED), "2.500");
                           EXPECT_EQ(UiTest_Text(0x5DE), "2.000");
                           UiTest_Type(0x594, "7");
                           EXPECT_EQ(UiTest_Text(0x594), "5.000");
                           EXPECT_EQ(gAppsGraphVoltScale, 1);
                           // Without any travel on APPS1 the line between the sensors has no
                           // slope, so the result is N/A in place of a number.
                           UiTest_Type(0x5E9, "1");  // WOT APPS1 = idle APPS1: no ratio
                           UiTest_Click(0x5EF);
                           EXPECT_EQ(UiTest_Text(0x5ED), "N/A");
                           UiTest_Click(0x5F3);  // Gen 2: APPS3 from bytes 17-18
                           EXPECT_EQ(UiTest_Text(0x593), "1.001");
                           UiTest_Shot("apps_calc3");
                           UiTest_Click(0x5DF);
                         }});
  // The capture replaced the idle voltage of 1 V set at the start: 614 counts are about 2.998 V.
  EXPECT_NEAR(static_cast<double>(gIdleApps1V), 614 * 5.0 / 1024, kEps);
  EXPECT_EQ(gArdo_WOTApps3V, 5);
}

TEST_F(AppsCalc, ThreeSensorOutputLegendFollowsTheMapping) {
  Start("ardo-apps-3");
  // On before the opening, so the click on 0x642 in the map window turns the mapping off.
  gXds1APPSOutputMappingTurnedONEnabled = 1;
  // This click opens the map window, so the next step acts there and the last one is back in the
  // calculator.
  Run(AppsCalc3_Screen, {[] { UiTest_Click(0x5F4); },
                         [] {
                           UiTest_Click(0x642);  // mapping off in the map dialog
                           UiTest_Click(0x652);
                         },
                         [] {
                           EXPECT_FALSE(UiTest_Checked(0x5F4));
                           int w = 0, h = 0;
                           const std::vector<UiColor> px =
                               UiTest_CanvasPixels(UiTest_ActiveDialog(), IDC_APPS_Graph, w, h);
                           const Px g{w, h};
                           // The columns lie to the right of x 100, where the travel ends, so
                           // green found there would belong to the legend and not to a curve.
                           EXPECT_EQ(CountColour(px, g, g.X(105), g.X(115), 1.3, Ui_Rgb(0, 255, 0)), 0);
                           UiTest_Click(0x5DF);
                         }});
}

}  // namespace
