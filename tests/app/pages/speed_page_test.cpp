// The speed-control page (tab 2) in its two layouts: READ of each module
// layout fills the Current column and COPY the New one; New edits commit on
// Tab with their limits and dependent values; the fillers' rules; the
// buttons; the speed-sensor capture and the stepper start-up against the
// simulator, with good data and each fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "app/pages/speed_page_internal.h"
#include "app/pages/speed_page_state.h"
#include "link/speed_control_decode.h"
#include "page_fixture.h"
#include "screens/can/chassis_can_config.h"
#include "screens/datalog/log_store.h"
#include "screens/tuning_assistant/velomance_tuning.h"
#include "screens/speed_tuning/etc_faults.h"
#include "screens/telematics/faults_dialog.h"
#include "settings/feature_flags.h"
#include "settings/input_range.h"
#include "settings/limit_table.h"
#include "settings/scaling_state.h"
#include "settings/sensor_scaling.h"
#include "settings/setting_limits.h"
#include "settings/settings_copy.h"
#include "settings/telematics_settings.h"

namespace {

class SpeedPage : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    SpeedPage_ResetState();
    DataLog_ResetState();
    gEtcFaultFlags = {};
    gEtcFault_Count = 0;
    Limits_Init(0);  // as start-up fills it: the fillers clamp to it
  }
  // READ of the speed-control module: identification, main block and the
  // extended blocks.
  void ReadArdo(const std::string& profile) {
    Start(profile);
    EcmIdTable_Init();
    Open();
    ASSERT_EQ(Ecm_ReadIdentity(true), IdentResult::Identified) << profile;
    ASSERT_TRUE(Ardo_ReadMainBlock(nullptr));
    Ardo_ReadXdsBlocks(nullptr);
    Msg_ResetRecorder();
  }

  // Tab 2 on screen in the variant the module asks for.
  static void ShowTab2() {
    TabPage_Switch(gMainDlg, gProducts, gMainTabIndex);
    SelectTab(2);
  }
  static UiHandle P() { return Page(2, MainPageVariant[2]); }
  static std::string T(int id) { return Ui_GetText(P(), id); }
  static const PageField& Row(size_t r) { return kSpeedPage.Fields[r]; }
  static const PageField& Row(SpeedGroup g, SpeedRowPart p) { return Row(SpeedRow(g, p)); }
  static void Copy() {
    Copy_ArdoBlock();
    NewSet_Show_SpeedCtrl(P());
  }
  static std::string Fmt(Real v) { return Format_Mask(v, "####0.000"); }
  static std::vector<std::string> Boxes() {
    std::vector<std::string> t;
    for (const auto& r : Msg_Recorded()) t.push_back(r.text);
    return t;
  }

  // Everything a capture may write for one group.
  static std::vector<Real> GroupState(SpeedGroup g) {
    std::vector<Real> v;
    for (size_t p = 0; p < kSpeedParts; ++p) v.push_back(Row(g, static_cast<SpeedRowPart>(p)).New.Get());
    const SpeedGroupNew s = SpeedPage_Group(g);
    for (size_t k = 0; k < 4; ++k) {
      v.push_back(*s.algorithm[k]);
      v.push_back(*s.plain[k]);
    }
    v.push_back(s.apps1Dig);
    v.push_back(s.apps2Dig);
    v.push_back(s.sync);
    return v;
  }

  static void Calibrate(Real idle, Real wot) {
    gIdleApps1V = gIdleApps2V = idle;
    gWOTApps1V = gWOTApps2V = wot;
  }
};

// ---- Layouts ----

TEST_F(SpeedPage, ForwardAndReverseLayoutHoldsEverySpeedLimitControlAndFortySixMore) {
  auto ids = [](const PageDecl& d) {
    std::map<int, UiKind> m;
    for (size_t i = 0; i < d.ControlCount; ++i) {
      EXPECT_TRUE(m.emplace(d.Controls[i].Id, d.Controls[i].Kind).second) << "id twice: " << d.Controls[i].Id;
    }
    return m;
  };
  const auto a = ids(kSpeedPage), b = ids(kSpeedPageB);
  EXPECT_EQ(b.size(), 102u);
  EXPECT_EQ(a.size(), 148u);
  for (const auto& [id, kind] : b) {
    ASSERT_TRUE(a.count(id)) << id;
    EXPECT_EQ(a.at(id), kind) << id;
  }
  for (const auto& [id, kind] : a)
    if (!b.count(id)) {
      EXPECT_TRUE(id >= 0x8B6 && id <= 0x8E3) << id;
    }
  // Every row of the field table has its controls on layout A; the
  // Current column has no "Captr" box.
  for (size_t r = 0; r < kSpeedRows; ++r) {
    EXPECT_TRUE(a.count(Row(r).CurId)) << r;
    EXPECT_TRUE(a.count(Row(r).NewId)) << r;
  }
}

TEST_F(SpeedPage, InitialisationShowsTheButtonsAndBoxesTheModuleHas) {
  struct Case {
    const char* name;
    int32_t* flag;
    int32_t value;
    bool chassisCan, calibration, firmware;
  };
  const Case cases[] = {
      {"plain", nullptr, 0, false, true, false},
      {"T6 truck", &gPfArdo_T6Truck, 1, true, true, false},
      {"extended structure", &gPfArdo_ExtendedDataStructureFlag, 2, false, false, false},
      {"firmware readout", &gPfArdo_FirmWareVersionReadout, 1, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gProductFeatureFlags = ProductFeatureFlags{};
    if (c.flag) *c.flag = c.value;
    Host({[&] {
      for (int v : {1, 2}) {
        const UiHandle p = Page(2, v);
        EXPECT_FALSE(Ui_IsShown(p, IDC_ARDO_MovingSpeed));
        EXPECT_EQ(Ui_IsShown(p, IDC_ARDO_CanSettings), c.chassisCan);
        if (c.chassisCan) {
          EXPECT_EQ(Ui_GetText(p, IDC_ARDO_CanSettings), "Chassis CAN");
        }
        for (int id : {IDC_ARDO_Calibration, IDC_ARDO_CalibrationCap, IDC_ARDO_TransitionCur, IDC_ARDO_TransitionNew})
          EXPECT_EQ(Ui_IsShown(p, id), c.calibration) << id;
        EXPECT_EQ(Ui_IsShown(p, IDC_ARDO_Firmware), c.firmware);
      }
    }});
  }
}

// ---- READ and COPY ----

TEST_F(SpeedPage, ReadOfEachModuleLayoutFillsCurrentAndCopyMakesNewEqualToIt) {
  struct Shown {
    int id;
    const char* text;
  };
  struct Case {
    const char* profile;
    int variant;
    std::vector<Shown> texts;
    std::vector<int> checked;
  };
  const Case cases[] = {
      {"ardo-gen1-settings", 1,
       {{0x83B, "800.000"}, {0x841, "1250.000"}, {0x85A, "200.000"}, {0x84F, "250.000"},
        {IDC_ARDO_Spd1OffCapCur, " Kp - Proportional Gain "}, {IDC_ARDO_InchingCur, "Make Reverse Speed Higher"},
        {IDC_ARDO_Spd1VoltCapCur, "Speed Limit 1  [V] "}},
       {IDC_ARDO_InchingCur, 0x87B, 0x87D, 0x857}},
      {"ardo-gen2-s0-settings", 1,
       {{0x83B, "400.000"}, {0x85A, "133.333"}, {0x85D, "1003.000"}, {IDC_ARDO_ThrottleCur, "Throttle Tuning Enabled"}},
       {0x87B, 0x857, 0x842}},
      {"ardo-s1-settings", 1,
       {{0x84B, "5.780"}, {0x83B, "100.000"}, {0x84D, "512.000"}, {IDC_ARDO_Spd1OffCapCur, "Speed Limit 1 (Off) [Hz] "}},
       {0x857, 0x842}},
      {"ardo-s2-settings", 2,
       {{0x83B, "100.000"}, {0x85B, "50.000"}, {0x8CD, "100.000"}, {0x8D9, "2000.000"},
        {IDC_ARDO_Spd1OffCapCur, " Kp - Gain "}, {IDC_ARDO_Firmware, "FirmWare Version: 5.6.7"},
        {IDC_ARDO_Spd1VoltCapCur, "Spd 1  [V] "}},
       {0x87B, 0x857, 0x842, IDC_ARDO_Rev1OnCur}},
      // A joystick on a 10-bit module: the pedal voltages lie within its
      // 0.5 to 4.5 V calibration (not 5.312 and 11.626 V). The reverse
      // threshold shows the volts of its count as they are.
      {"ardo-s2-speeds", 2,
       {{0x84B, "1.143"}, {0x858, "1.208"}, {0x8C5, "2.502"}},
       {0x87B, 0x857, IDC_ARDO_Rev1OnCur}},
      // The same with a PWM pedal: percent of those volts.
      {"ardo-s2-speeds-pwm", 2,
       {{0x84B, "22.852"}, {0x858, "24.170"}, {0x8C5, "50.037"}, {IDC_ARDO_Spd1VoltCapCur, "Spd 1  [%] "}},
       {0x87B, 0x857, IDC_ARDO_Rev1OnCur}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile);
    ReadArdo(c.profile);
    Host({[&] {
      ShowTab2();
      ASSERT_EQ(MainPageVariant[2], c.variant);
      CurSet_Show_SpeedCtrl(P());
      for (const Shown& s : c.texts) EXPECT_EQ(T(s.id), s.text) << s.id;
      for (int id : c.checked) EXPECT_TRUE(Ui_GetCheck(P(), id)) << id;
      for (size_t r = 0; r < kSpeedRow_Inching; ++r)
        EXPECT_EQ(T(Row(r).NewId), "") << "the Current fill leaves New alone: " << Row(r).NewId;
      Copy();
      for (size_t r = 0; r < kSpeedRows; ++r) {
        const PageField& f = Row(r);
        EXPECT_EQ(T(f.NewId), T(f.CurId)) << f.NewId;
        EXPECT_EQ(Ui_GetCheck(P(), f.NewId), Ui_GetCheck(P(), f.CurId)) << f.NewId;
        EXPECT_EQ(Ui_IsEnabled(P(), f.NewId), Ui_IsEnabled(P(), f.CurId)) << f.NewId;
      }
      Shot(P(), std::string("speed_page_") + c.profile);
    }});
  }
}

// A dual joystick holds reverse speeds 1 and 2 on its reverse track (below
// the neutral 2.5 V): the page shows the voltages READ took from their
// counts, and neither column's filler turns them into forward voltages.
TEST_F(SpeedPage, ADualJoysticksReverseSpeedsShowTheirReverseVoltages) {
  ReadArdo("ardo-s2-settings");
  const Real read[2] = {gArdoCur.Xds2SeparateForwRevSpeedLimits[0].Apps1V,
                        gArdoCur.Xds2SeparateForwRevSpeedLimits[1].Apps1V};
  ASSERT_LT(read[0], 2.5L);
  ASSERT_LT(read[1], 2.5L);
  Host({[&] {
    ShowTab2();
    CurSet_Show_SpeedCtrl(P());
    Copy();
    for (SpeedGroup g : {kGroupRev1, kGroupRev2}) {
      const size_t n = g == kGroupRev1 ? 0 : 1;
      SCOPED_TRACE(n + 1);
      EXPECT_EQ(gArdoCur.Xds2SeparateForwRevSpeedLimits[n].Apps1V, read[n]);
      EXPECT_EQ(gArdoNew.Xds2SeparateForwRevSpeedLimits[n].Apps1V, read[n]);
    }
    // Reverse speed 1 is on in this module (reverse speed 2 shows nothing).
    EXPECT_EQ(T(Row(kGroupRev1, kSpeedApps1).CurId), Fmt(read[0]));
    EXPECT_EQ(T(Row(kGroupRev1, kSpeedApps1).NewId), Fmt(read[0]));
  }});
}

// The speed 2 activation delay at its largest, 655,350 ms, shows whole in
// the Current box of both layouts at the default screen size (the harness's
// caption check measures it).
class SpeedPageWidestDelay : public SpeedPage, public ::testing::WithParamInterface<const char*> {};

TEST_P(SpeedPageWidestDelay, ShowsWholeInTheCurrentBox) {
  ReadArdo(GetParam());
  gArdoCur.Speed2ActivationDelayMs = kArdoActivationDelayMaxMs;
  Host({[&] {
    ShowTab2();
    CurSet_Show_SpeedCtrl(P());
    EXPECT_EQ(T(0x84F), "655350.000");
    EXPECT_EQ(UiTest_CheckCaptions(0), 0);
  }});
  EXPECT_TRUE(UiTest_CutCaptions().empty()) << UiTest_CutCaptions()[0].Describe();
}

INSTANTIATE_TEST_SUITE_P(Layouts, SpeedPageWidestDelay, ::testing::Values("ardo-gen1-settings", "ardo-s2-settings"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                           return std::string(i.param) == "ardo-gen1-settings" ? "Forward" : "ForwardAndReverse";
                         });

// ---- New edits ----

TEST_F(SpeedPage, NewEditsCommitOnTabClippedToTheirLimits) {
  ReadArdo("ardo-s1-settings");
  Host({[] {
    ShowTab2();
    Copy();
    ASSERT_EQ(gArdoNew.Velomance1AlgorithmTurnedON, 0);
    struct Edit {
      int id;
      const char* typed;
      std::string shown;
    };
    const Edit edits[] = {
        {0x874, "700000", "655350.000"},
        {0x874, "3", "10.000"},
        {0x874, "abc", "10.000"},
        {0x83F, "99999", Fmt(TuningLimits[12])},
        {0x83F, "0", "1.000"},
        {0x83F, "120", "120.000"},
        {0x844, "150", "120.000"},  // above the on frequency: lowered to it
        {0x844, "110", "110.000"},
        {0x872, "40000", "33000.000"},
        {0x872, "0.1", "0.512"},
        {0x879, "700", "700.000"},
    };
    for (const Edit& e : edits) {
      UiTest_SetEditText(e.id, e.typed);
      EXPECT_EQ(T(e.id), e.typed) << "typing alone takes nothing";
      UiTest_Tab();
      EXPECT_EQ(T(e.id), e.shown) << e.id << " " << e.typed;
    }
    EXPECT_EQ(static_cast<double>(gArdoNew.Speed2ActivationDelayMs), 10.0);
    EXPECT_EQ(static_cast<double>(gArdoNew.SpeedLimit1OnHz), 120.0);
    EXPECT_EQ(static_cast<double>(gArdoNew.SpeedLimit1OffHz), 110.0);
    EXPECT_NEAR(static_cast<double>(gArdoNew.SpeedLimit1OnDelayMs), 0.512, 1e-12);
    // With the algorithm off the values are the plain limit's.
    EXPECT_EQ(static_cast<double>(gArdo_OldSpeedLimit1ONHz), 120.0);
    EXPECT_EQ(static_cast<double>(gArdo_OldSpeedLimit1OFFHz), 110.0);
    EXPECT_EQ(static_cast<double>(gArdo_OldSpeedLimit2OFFDelayMs), 700.0);
    EXPECT_TRUE(Msg_Recorded().empty());
  }});
}

TEST_F(SpeedPage, AlgorithmSwitchBringsBackThePlainValuesItKeptAside) {
  ReadArdo("ardo-s1-settings");
  Host({[] {
    ShowTab2();
    Copy();
    UiTest_Type(0x83F, "120");
    UiTest_Type(0x844, "110");
    UiTest_Type(0x872, "500");
    UiTest_Type(0x873, "600");
    UiTest_Click(IDC_ARDO_Velo1New);
    EXPECT_EQ(gArdoNew.Velomance1AlgorithmTurnedON, 1);
    EXPECT_EQ(T(IDC_ARDO_Spd1OffCapNew), " Kp - Proportional Gain ");
    // A gain is not compared with the on frequency.
    UiTest_Type(0x83F, "90");
    UiTest_Type(0x844, "5000");
    EXPECT_EQ(T(0x844), "5000.000");
    EXPECT_EQ(static_cast<double>(gArdo_Velomance1Kp), 5000.0);
    UiTest_Click(IDC_ARDO_Velo1New);
    EXPECT_EQ(T(0x83F), "120.000");
    EXPECT_EQ(T(0x844), "110.000");
    EXPECT_EQ(T(0x872), "500.000");
    EXPECT_EQ(T(0x873), "600.000");
    EXPECT_EQ(T(IDC_ARDO_Spd1OffCapNew), "Speed Limit 1 (Off) [Hz] ");
    UiTest_Click(IDC_ARDO_Velo1New);
    EXPECT_EQ(T(0x83F), "90.000");
    EXPECT_EQ(T(0x844), "5000.000");
    // The other speed's switch stayed (a Gen 2 module has one per speed).
    EXPECT_EQ(gArdoNew.Velomance2AlgorithmTurnedON, 0);
  }});
}

TEST_F(SpeedPage, FirstGenerationSwitchMovesBothSpeedsButReloadsOnlyItsOwn) {
  ReadArdo("ardo-gen1-settings");
  ASSERT_EQ(gGen2Product, 0);
  Host({[] {
    ShowTab2();
    Copy();
    gArdo_OldSpeedLimit1ONHz = 77;
    gArdo_OldSpeedLimit2ONHz = 88;
    const std::string speed2 = T(0x876);
    UiTest_Click(IDC_ARDO_Velo1New);
    EXPECT_EQ(gArdoNew.Velomance1AlgorithmTurnedON, 0);
    EXPECT_EQ(gArdoNew.Velomance2AlgorithmTurnedON, 0);
    EXPECT_EQ(gArdoNew.VelomanceAlgorithmTurnedON, 0);
    EXPECT_EQ(T(0x83F), "77.000");
    EXPECT_EQ(T(0x876), speed2);
  }});
}

TEST_F(SpeedPage, Apps1EditRewritesApps2AndTheCountsOfADigitalThrottle) {
  ReadArdo("ardo-s1-settings");
  Host({[] {
    ShowTab2();
    Copy();
    Calibrate(1.0L, 4.0L);
    gIdleApps2V = 0.5L;
    gWOTApps2V = 2.0L;  // channel 2 runs at half the rate
    UiTest_Type(0x86E, "2.5");
    EXPECT_EQ(T(0x86E), "2.500");
    EXPECT_EQ(T(0x86F), "1.250");
    EXPECT_EQ(static_cast<double>(gArdoNew.SpeedLimit1Apps2V), 1.25);
    // Above the limit-table bound on the rising scale: the bound.
    UiTest_Type(0x870, "50");
    EXPECT_EQ(T(0x870), Fmt(TuningLimits[2]));
    // An APPS2 edit stands alone.
    UiTest_Type(0x86F, "1.0");
    EXPECT_EQ(T(0x86E), "2.500");
    EXPECT_EQ(static_cast<double>(gArdoNew.SpeedLimit1Apps2V), 1.0);

    // A digital throttle: 0 to full scale, counts on the normalised scale
    // (idle 102, WOT 921).
    gPfArdo_PctThrottleEnabled = 1;
    Calibrate(1.0L, 4.0L);
    UiTest_Type(0x86E, "2.5");
    EXPECT_EQ(gArdoNew.SpeedLimit1Apps1Dig, 511);
    EXPECT_EQ(gArdoNew.SpeedLimit1Apps2Dig, 511);
    UiTest_Type(0x86E, "20");  // above the full scale (11.56 V: a 10 V pedal)
    EXPECT_EQ(T(0x86E), "11.560");
    EXPECT_EQ(gArdoNew.SpeedLimit1Apps1Dig, Sensor_ValueToCounts_A(11.56L));
    UiTest_Type(0x86F, "-1");
    EXPECT_EQ(T(0x86F), "0.000");
    EXPECT_EQ(gArdoNew.SpeedLimit1Apps2Dig, Sensor_ValueToCounts_B(0));
  }});
}

TEST_F(SpeedPage, PwmPedalTakesPercentAndStoresVolts) {
  ReadArdo("ardo-s1-settings");
  gPfArdo_PWMApps = 1;
  gPfArdo_10VAPPS = 0;
  Calibrate(1.0L, 4.0L);
  Host({[] {
    ShowTab2();
    Copy();
    UiTest_Type(0x86E, "99");
    EXPECT_EQ(T(0x86E), "95.000");
    EXPECT_EQ(static_cast<double>(gArdoNew.SpeedLimit1Apps1V), 4.75);
    EXPECT_EQ(T(0x86F), Fmt(Volts_To_Pct(Input_Range_Check(4.75L))));
    EXPECT_EQ(static_cast<double>(gArdoNew.SpeedLimit1Apps2V), static_cast<double>(Input_Range_Check(4.75L)));
    UiTest_Type(0x86F, "1");
    EXPECT_EQ(T(0x86F), "5.000");
    EXPECT_EQ(static_cast<double>(gArdoNew.SpeedLimit1Apps2V), 0.25);
    // The filler shows percent again, with "[%]" captions.
    NewSet_Show_SpeedCtrl(P());
    EXPECT_EQ(T(0x86E), "95.000");
    EXPECT_EQ(T(IDC_ARDO_Spd1VoltCapNew), "Speed Limit 1  [%] ");
  }});
}

// A PWM pedal with the joystick switch on: the boxes hold percent, the
// captions say so, and a forward APPS1 is the percent of the volts the
// joystick's scale gives back. The shown text typed again keeps the
// threshold, and a typed percentage is stored as the scaled volts of that
// percentage, not as the scale of the percentage taken for volts.
TEST_F(SpeedPage, APwmJoysticksBoxesHoldPercentOfTheVoltsTheyStandFor) {
  ReadArdo("ardo-s2-speeds-pwm");
  Host({[] {
    ShowTab2();
    ASSERT_NE(gPfArdo_PWMApps, 0);
    ASSERT_NE(gArdo_Xds1JoyStickAPPSTurnedONEnabled, 0);
    ASSERT_EQ(gPfArdo_PctThrottleEnabled, 0);
    CurSet_Show_SpeedCtrl(P());
    Copy();
    EXPECT_EQ(T(IDC_ARDO_Spd1VoltCapNew), "Spd 1  [%] ");
    const SeparateSpeedLimitRec& rev = gArdoNew.Xds2SeparateForwRevSpeedLimits[0];
    struct Box {
      int cur, box;
      const Real& volts;
      Real shownVolts;  // the volts the box shows the percent of
    };
    const Box boxes[] = {
        {0x84B, 0x86E, gArdoNew.SpeedLimit1Apps1V, Input_ScaleShown(gArdoNew.SpeedLimit1Apps1V)},
        {0x858, 0x870, gArdoNew.SpeedLimit2Apps1V, Input_ScaleShown(gArdoNew.SpeedLimit2Apps1V)},
        {0x8C5, 0x8C9, rev.Apps1V, rev.Apps1V},
    };
    for (const Box& b : boxes) {
      SCOPED_TRACE(b.box);
      EXPECT_EQ(T(b.cur), Fmt(Volts_To_Pct(b.shownVolts)));
      const std::string shown = T(b.box);
      EXPECT_EQ(shown, T(b.cur));
      const Real before = b.volts;
      UiTest_Type(b.box, shown);
      NewSet_Show_SpeedCtrl(P());
      EXPECT_EQ(b.volts, before) << shown;
      EXPECT_EQ(T(b.box), shown);
    }
    UiTest_Type(0x86E, "50");
    EXPECT_EQ(T(0x86E), "50.000");
    EXPECT_EQ(gArdoNew.SpeedLimit1Apps1V, Input_Scale(Pct_To_Volts(50)));
    EXPECT_EQ(gArdoNew.SpeedLimit1Apps2V, gArdoNew.SpeedLimit1Apps1V);
    NewSet_Show_SpeedCtrl(P());
    EXPECT_NEAR(std::stod(T(0x86E)), 50, 0.2);
  }});
}

// A reverse threshold is not clipped to a limit, but the reverse block
// carries it as a sensor count on every module: the box and the record take
// the volts of the count PROGRAM sends (20 V lies beyond the reverse
// track's end, count 0), so a typed threshold is neither lost nor shown as
// a value the module never gets.
TEST_F(SpeedPage, ReverseBoxesOfAnAnalogueModuleTakeTheirCountsAndFollowTheForwardLimits) {
  ReadArdo("ardo-s2-settings");
  Host({[] {
    ShowTab2();
    gPfArdo_PctThrottleEnabled = 0;
    gArdo_Xds1JoyStickAPPSTurnedONEnabled = 0;
    Copy();
    ASSERT_TRUE(Ui_IsEnabled(P(), 0x8C9));
    UiTest_Type(0x8C9, "2.3");
    const SpeedSetEntry& counts = gArdoNew.Xds2SpeedSetEntries.Entries[0];
    EXPECT_EQ(counts.Apps1Dig, Sensor_ReverseValueToCounts_A(2.3L));
    const SeparateSpeedLimitRec& rev = gArdoNew.Xds2SeparateForwRevSpeedLimits[0];
    EXPECT_EQ(T(0x8C9), Fmt(rev.Apps1V));
    UiTest_Type(0x8C9, "20");
    EXPECT_EQ(counts.Apps1Dig, 0);
    EXPECT_EQ(T(0x8C9), Fmt(rev.Apps1V));
    EXPECT_NE(T(0x8C9), "20.000");
    UiTest_Type(0x86E, "20");
    EXPECT_EQ(T(0x86E), Fmt(Input_Map2(TuningLimits[0])));
    // The reverse on frequency has speed 1's limits; speed 1's algorithm
    // is on, so it goes into the reverse speed's algorithm record.
    UiTest_Type(0x8CF, "99999");
    EXPECT_EQ(T(0x8CF), Fmt(TuningLimits[12]));
    EXPECT_EQ(gArdo_RevSpeedPreserve[0].VloMance[0], TuningLimits[12]);
    // The reverse speed-1 switch, the capture choice.
    UiTest_Click(IDC_ARDO_Rev1OnNew);
    EXPECT_EQ(gArdoNew.Xds2SeparateForwRevSpeedLimits[0].On, 0);
    EXPECT_FALSE(Ui_IsEnabled(P(), 0x8C9));
    UiTest_Click(IDC_ARDO_Rev1OnNew);
    EXPECT_TRUE(Ui_IsEnabled(P(), 0x8C9));
  }});
}

TEST_F(SpeedPage, CaptrBoxesStayEqualAndSwapTheStripButtons) {
  ReadArdo("ardo-s2-settings");
  Host({[] {
    ShowTab2();
    Copy();
    CurSet_Show_SpeedCtrl(P());
    const int captures[] = {IDC_ARDO_Capture1, IDC_ARDO_CaptureRev1, IDC_ARDO_Capture2, IDC_ARDO_CaptureRev2};
    const int strip[] = {IDC_ARDO_Config,   IDC_ARDO_Impact,   IDC_ARDO_ZonePriority, IDC_ARDO_CanSettings,
                         IDC_ARDO_CanDecode, IDC_ARDO_ModuleIo, IDC_ARDO_Speeds34,    IDC_ARDO_Speeds56,
                         IDC_ARDO_Velomance};
    for (int id : captures) EXPECT_FALSE(Ui_IsShown(P(), id)) << id;
    UiTest_Click(IDC_ARDO_Capture2Choice);
    EXPECT_TRUE(Ui_GetCheck(P(), IDC_ARDO_Capture1Choice));
    for (int id : captures) EXPECT_TRUE(Ui_IsShown(P(), id)) << id;
    for (int id : strip) EXPECT_FALSE(Ui_IsShown(P(), id)) << id;
    Shot(P(), "speed_page_fwd_rev_capture");
    UiTest_Click(IDC_ARDO_Capture1Choice);
    EXPECT_FALSE(Ui_GetCheck(P(), IDC_ARDO_Capture2Choice));
    for (int id : captures) EXPECT_FALSE(Ui_IsShown(P(), id)) << id;
    for (int id : strip) EXPECT_TRUE(Ui_IsShown(P(), id)) << id;
  }});
}

TEST_F(SpeedPage, CurrentCheckBoxesDoNotChangeWhenClicked) {
  ReadArdo("ardo-gen1-settings");
  Host({[] {
    ShowTab2();
    CurSet_Show_SpeedCtrl(P());
    for (int id : {int{IDC_ARDO_InchingCur}, 0x87B, 0x857, int{IDC_ARDO_Speeds34Cur}, int{IDC_ARDO_ThrottleCur}, 0x842}) {
      const bool before = Ui_GetCheck(P(), id);
      UiTest_Click(id);
      EXPECT_EQ(Ui_GetCheck(P(), id), before) << id;
    }
    EXPECT_EQ(gArdoCur.EnableInchingSpeedLimit, 1);
    // New boxes store their state.
    Copy();
    UiTest_Click(IDC_ARDO_InchingNew);
    EXPECT_EQ(gArdoNew.EnableInchingSpeedLimit, 0);
    UiTest_Click(IDC_ARDO_Speed2OnNew);
    EXPECT_EQ(gArdoNew.EnableSpeed2Limit, 0);
    EXPECT_EQ(T(0x876), "N/A");
    EXPECT_FALSE(Ui_IsEnabled(P(), IDC_ARDO_Capture2));
  }});
}

// ---- The fillers' rules ----

TEST_F(SpeedPage, SpeedTwoOffShowsNotApplicableAndReverseTwoIsDisabled) {
  gPfArdo_ForwAndRevSpeedsForSpeeds18 = 1;
  gArdoCur.Xds2SeparateForwRevSpeedLimits[1].On = 1;
  gArdoCur.Xds2SeparateForwRevSpeedLimits[1].OnHz = 50;
  Host({[] {
    const UiHandle p = Page(2, 2);
    CurSet_Show_SpeedCtrl(p);
    for (int id : {0x858, 0x859, 0x85A, 0x85B, 0x85C, 0x85D, 0x84F}) {
      EXPECT_EQ(Ui_GetText(p, id), "N/A") << id;
      EXPECT_FALSE(Ui_IsEnabled(p, id)) << id;
    }
    EXPECT_FALSE(Ui_GetCheck(p, IDC_ARDO_Rev2OnCur));
    EXPECT_FALSE(Ui_IsEnabled(p, IDC_ARDO_Rev2OnCur));
    for (int id : {0x8C7, 0x8C8, 0x8CE, 0x8D2, 0x8D6, 0x8DA, 0x8DD}) EXPECT_FALSE(Ui_IsEnabled(p, id)) << id;
    // Speed 2 on: the reverse speed follows.
    gArdoCur.EnableSpeed2Limit = 1;
    CurSet_Show_SpeedCtrl(p);
    EXPECT_TRUE(Ui_GetCheck(p, IDC_ARDO_Rev2OnCur));
    EXPECT_EQ(Ui_GetText(p, 0x8CE), "50.000");
    // The speed-limit page has no reverse rows: the fill leaves them away.
    CurSet_Show_SpeedCtrl(Page(2, 1));
    EXPECT_FALSE(Ui_HasControl(Page(2, 1), 0x8CE));
  }});
}

TEST_F(SpeedPage, FillersClampFrequenciesAndShowApps2AsHeld) {
  Limits_Init(1);
  gArdoCur.SpeedLimit1OnHz = 99999;
  gArdoNew.SpeedLimit1OnHz = 99999;
  gArdoNew.SpeedLimit2OffHz = TuningLimits[22];  // equal: stays
  Calibrate(1.0L, 4.0L);
  gArdoNew.SpeedLimit1Apps1V = 2.5L;
  gArdoNew.SpeedLimit1Apps2V = 0.1L;  // not the value the calibration gives
  gArdoCur.SpeedLimit1Apps1V = 2.5L;
  gArdoCur.SpeedLimit1Apps2V = 0.2L;
  Host({[] {
    // The Current column shows what the module holds.
    CurSet_Show_SpeedCtrl(Page(2, 1));
    EXPECT_EQ(gArdoCur.SpeedLimit1OnHz, 99999);
    EXPECT_EQ(gArdoCur.SpeedLimit1Apps2V, 0.2L);
    EXPECT_EQ(Ui_GetText(Page(2, 1), 0x83B), "99999.000");
    NewSet_Show_SpeedCtrl(Page(2, 1));
    EXPECT_EQ(gArdoNew.SpeedLimit1OnHz, TuningLimits[12]);
    EXPECT_EQ(gArdoNew.SpeedLimit2OffHz, TuningLimits[22]);
    // A module's own APPS2 stays: only an APPS1 typed sets its pairing.
    EXPECT_EQ(gArdoNew.SpeedLimit1Apps2V, 0.1L);
    EXPECT_EQ(Ui_GetText(Page(2, 1), 0x86F), "0.100");
  }});
}

TEST_F(SpeedPage, FillersShowEachFeatureTheirWay) {
  struct Case {
    const char* name;
    std::function<void()> setup;
    std::vector<std::pair<int, std::string>> texts;
    std::vector<int> disabled;
  };
  const Case cases[] = {
      {"PWM pedal of 10 V: percent of 11.56 V",
       [] {
         gPfArdo_PWMApps = gPfArdo_10VAPPS = 1;
         gArdoCur.SpeedLimit1Apps1V = 5.78L;
         Calibrate(1, 10);
       },
       {{0x84B, "50.000"}, {IDC_ARDO_Spd1VoltCapCur, "Speed Limit 1  [%] "}},
       {}},
      {"single-APPS joystick",
       [] { gArdo_Xds1JoyStickAPPSTurnedONEnabled = 1; gArdoCur.EnableSpeed2Limit = 1; },
       {{0x84C, "N/A"}, {0x859, "N/A"}},
       {0x84C, 0x859}},
      {"electronic throttle: no calibration",
       [] { gPfArdo_Gen2ETC = 1; gArdo_CalibrationFactor = 1.25L; },
       {{IDC_ARDO_Calibration, "N/A"}},
       {IDC_ARDO_Calibration}},
      {"calibration factor", [] { gArdo_CalibrationFactor = 1.25L; }, {{IDC_ARDO_Calibration, "1.2500000"}}, {}},
      {"truck: inching box inverts speed 2", [] { gPfArdo_Truck = 1; },
       {{IDC_ARDO_InchingCur, "Invert Speed 2 Signal"}}, {}},
      {"firmware version", [] {
         gPfArdo_FirmWareVersionReadout = 1;
         gFirmwareVersion = {12, 1, 6};
       },
       {{IDC_ARDO_Firmware, "FirmWare Version: 6.1.12"}}, {}},
      {"firmware version unset", [] {
         gPfArdo_FirmWareVersionReadout = 1;
         gFirmwareVersion = {255, 255, 255};
       },
       {{IDC_ARDO_Firmware, "FirmWare Version: nnn.nnn.nnn"}}, {}},
      {"speeds as mph", [] {
         gPfArdo_MaxSpdHzAndMphCapture = 1;
         gSpeedConvMul = 256;
         gSpeedConvDiv = 10;
         gArdoCur.SpeedLimit1OnHz = 100;
         gArdoCur.SpeedLimit2OnHz = 50;
       },
       {{IDC_ARDO_Speed1TitleCur, "Speed 1 - 10.0  [mph]"}, {IDC_ARDO_Speed2TitleCur, "Speed 2 - 5.0  [mph]"}}, {}},
      {"speeds as kph", [] {
         gPfArdo_MaxSpdHzAndMphCapture = 1;
         gSpeedConvMul = 256;
         gSpeedConvDiv = 10;
         gSpeedUnitKph = 1;
         gArdoCur.SpeedLimit1OnHz = 100;
       },
       {{IDC_ARDO_Speed1TitleCur, "Speed 1 - 16.1  [kph]"}}, {}},
      {"speeds in Hz", [] {
         gPfArdo_MaxSpdHzAndMphCapture = 1;
         gSpeedConvMul = 256;
         gSpeedConvDiv = 10;
         gSpeedShowHz = 1;
       },
       {{IDC_ARDO_Speed1TitleCur, "Speed 1"}}, {}},
      {"no divisor: no vehicle speed", [] {
         gPfArdo_MaxSpdHzAndMphCapture = 1;
         gSpeedConvMul = 256;
         gSpeedConvDiv = 0;
         gArdoCur.SpeedLimit1OnHz = 100;
       },
       {{IDC_ARDO_Speed1TitleCur, "Speed 1"}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gProductFeatureFlags = ProductFeatureFlags{};
    gArdoCur = ArdoSettings{};
    Ardo_ClearAllState();
    SharedInput_ClearAllState();
    SpeedPage_ResetState();
    c.setup();
    Limits_Init(1);
    Host({[&] {
      CurSet_Show_SpeedCtrl(Page(2, 1));
      for (const auto& [id, text] : c.texts) EXPECT_EQ(Ui_GetText(Page(2, 1), id), text) << id;
      for (int id : c.disabled) EXPECT_FALSE(Ui_IsEnabled(Page(2, 1), id)) << id;
    }});
  }
}

// The New refresh defaults all-zero priorities; the Current refresh leaves
// the Current ones as the module reported them.
TEST_F(SpeedPage, ZonePrioritiesDefaultOnlyWhenAllAreZero) {
  gArdoNew.Xds2ZonePriorityZoneWPriority4 = 2;
  Host({[] {
    CurSet_Show_SpeedCtrl(Page(2, 1));
    NewSet_Show_SpeedCtrl(Page(2, 1));
    const ArdoSettings& c = gArdoCur;
    EXPECT_EQ((std::vector<int32_t>{c.Xds2ZonePriorityZoneWPriority1Lowest, c.Xds2ZonePriorityZoneWPriority2,
                                    c.Xds2ZonePriorityZoneWPriority3, c.Xds2ZonePriorityZoneWPriority4,
                                    c.Xds2ZonePriorityZoneWPriority5, c.Xds2ZonePriorityZoneWPriority6}),
              (std::vector<int32_t>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(gArdoNew.Xds2ZonePriorityZoneWPriority1Lowest, 0);
    EXPECT_EQ(gArdoNew.Xds2ZonePriorityZoneWPriority4, 2);
    gArdoNew.Xds2ZonePriorityZoneWPriority4 = 0;
    NewSet_Show_SpeedCtrl(Page(2, 1));
    const ArdoSettings& n = gArdoNew;
    EXPECT_EQ((std::vector<int32_t>{n.Xds2ZonePriorityZoneWPriority1Lowest, n.Xds2ZonePriorityZoneWPriority2,
                                    n.Xds2ZonePriorityZoneWPriority3, n.Xds2ZonePriorityZoneWPriority4,
                                    n.Xds2ZonePriorityZoneWPriority5, n.Xds2ZonePriorityZoneWPriority6}),
              (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
  }});
}

TEST_F(SpeedPage, CanInformationButtonIsAddedToBothLayoutsOnce) {
  gPfArdo_MCFADPFSAEJ1939CAN = 1;
  Host({[] {
    for (int v : {1, 2}) {
      const UiHandle p = Page(2, v);
      EXPECT_FALSE(Ui_HasControl(p, IDC_ARDO_CanInfo));
      NewSet_Show_SpeedCtrl(p);
      NewSet_Show_SpeedCtrl(p);
      ASSERT_TRUE(Ui_HasControl(p, IDC_ARDO_CanInfo)) << v;
      EXPECT_TRUE(Ui_IsShown(p, IDC_ARDO_CanInfo));
      EXPECT_EQ(Ui_GetText(p, IDC_ARDO_CanInfo), "  DPF CAN Info  ");
    }
    SelectTab(2);
    UiTest_Click(IDC_ARDO_CanInfo);
  },
        [] {
          EXPECT_EQ(UiTest_Caption(), "Rd1-Dune Vale-CAN") << "the engine data monitor opens";
          UiTest_Key(UiKey_Escape);
        },
        [] {
    gPfArdo_MCFADPFSAEJ1939CAN = 0;
    NewSet_Show_SpeedCtrl(Page(2, 1));
    EXPECT_FALSE(Ui_IsShown(Page(2, 1), IDC_ARDO_CanInfo));
  }});
  EXPECT_EQ(gSpeedPage_CanInfoButtonAdded, 1);
}

// ---- Buttons and the boxes that open screens ----

// "CAN Settings" opens the chassis CAN screen and refreshes the page after it.
TEST_F(SpeedPage, CanSettingsOpensTheChassisCanScreen) {
  gPagesShowing = kPagesShowCurrent | kPagesShowNew;  // READ and COPY have filled both columns
  gProducts = 0x4;
  gPfArdo_ExtendedDataStructureFlag = 2;
  gPfArdo_ChassisCANOnCAN2Periph = 1;
  Host({[] {
          ShowTab2();
          NewSet_Show_SpeedCtrl(P());
          UiTest_Click(IDC_ARDO_CanSettings);
        },
        [] {
          EXPECT_EQ(UiTest_Caption(), "Rd1 Chassis CAN Bus Config");
          gArdoCur.SpeedLimit1OnHz = 42;
          UiTest_Click(IDC_CHCAN_Exit);
        },
        [] { EXPECT_EQ(T(0x83B), "42.000"); }});
}

// "Ardo1 I/O" opens the I/O monitor over the page.
TEST_F(SpeedPage, ModuleIoButtonOpensTheIoMonitor) {
  gPfArdo_ExtendedDataStructureFlag = 2;  // the button is there; without a programmer no poll succeeds
  gProducts = 0x4;
  Host({[&] {
          ShowTab2();
          NewSet_Show_SpeedCtrl(P());
          UiTest_Click(IDC_ARDO_ModuleIo);
        },
        [] {
          EXPECT_EQ(UiTest_Caption(), "Ardo1_10-60 - I/O Monitor");
          UiTest_Key(UiKey_Escape);
        }});
}

// "Impact" opens the impact dialog over the page.
TEST_F(SpeedPage, ImpactButtonOpensTheImpactDialog) {
  gPfArdo_ImpactSensorEnabled = 1;
  gPfArdo_ExtendedDataStructureFlag = 2;
  gProducts = 0x4;
  Host({[] {
          ShowTab2();
          NewSet_Show_SpeedCtrl(P());
          UiTest_Click(IDC_ARDO_Impact);
        },
        [] {
          EXPECT_EQ(UiTest_Caption(), "Impact Control");
          UiTest_Key(UiKey_Escape);
        }});
}

// "Config" opens the configuration screen; its APPS calculator refreshes
// the New side of the pages, and after it the page shows both columns and
// its speed 3/4 box again.
TEST_F(SpeedPage, ConfigOpensTheConfigurationScreenAndRefreshesThePage) {
  gPagesShowing = kPagesShowCurrent | kPagesShowNew;  // READ and COPY have filled both columns
  gProductFeatureFlags = ProductFeatureFlags{};
  gPfArdo_4thSpeed = 1;
  gPfArdo_ExtendedDataStructureFlag = 2;
  gProducts = 0x4;
  gArdoNew.EnableSpeed4Limit = 0;
  Host({[] {
          ShowTab2();
          NewSet_Show_SpeedCtrl(P());
          UiTest_Click(IDC_ARDO_Config);
        },
        [] {
          EXPECT_EQ(UiTest_Caption(), "Rd1_G25_Config");
          gArdoNew.SpeedLimit1OnHz = 41;
          UiTest_Click(0x13CE);  // "Apps": the two-sensor calculator
        },
        [] { UiTest_Key(UiKey_Escape); },
        [] {
          EXPECT_EQ(T(0x83F), "41.000") << "the New side refreshed after the calculator";
          gArdoNew.EnableSpeed4Limit = 1;
          gArdoCur.SpeedLimit1OnHz = 42;
          UiTest_Key(UiKey_Escape);
        },
        [] {
          EXPECT_EQ(T(0x83B), "42.000");
          EXPECT_TRUE(Ui_GetCheck(P(), IDC_ARDO_Speeds34New));
        }});
}

// "Speed 3, 4" (button and box) and "Speed 5, 6" open their screen in the
// layout the module asks for; afterwards the page's box follows speeds 3
// and 4.
TEST_F(SpeedPage, SpeedLimitButtonsOpenTheLayoutTheModuleHas) {
  struct Case {
    int id;
    bool fwdRev;
    const char* caption;
    int reverseCapture;  // present only in the layout with reverse columns
  };
  const Case cases[] = {
      {IDC_ARDO_Speeds34, false, "Ardo1 - Speed Limits 3 and 4", 0x723},
      {IDC_ARDO_Speeds34, true, "Ardo1 - Speed Limits 3 and 4", 0x723},
      {IDC_ARDO_Speeds34New, false, "Ardo1 - Speed Limits 3 and 4", 0x723},
      {IDC_ARDO_Speeds56, false, "Ardo1 - Speed Limits 5 and 6 (Limp Speed)", 0x720},
      {IDC_ARDO_Speeds56, true, "Ardo1 - Speed Limits 5 and 6  (Limp Speed)", 0x720},
  };
  for (int id : {IDC_ARDO_Spd1OnDlyCapNew, IDC_ARDO_Spd1OffDlyCapNew, IDC_ARDO_Spd2OnDlyCapNew, IDC_ARDO_Spd2OffDlyCapNew})
    UiTest_AllowCut(id);  // as in the test above: the flag changes under a built page
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    gProductFeatureFlags = ProductFeatureFlags{};
    gPfArdo_4thSpeed = gPfArdo_6SpeedSupportZoneStop = 1;
    gPfArdo_ExtendedDataStructureFlag = 2;
    gPfArdo_ForwAndRevSpeedsForSpeeds18 = c.fwdRev ? 1 : 0;
    gProducts = 0x4;
    gArdoNew.EnableSpeed3Limit = gArdoNew.EnableSpeed4Limit = 0;
    Host({[&] {
            ShowTab2();
            NewSet_Show_SpeedCtrl(P());
            UiTest_Click(c.id);
          },
          [&] {
            EXPECT_EQ(UiTest_Caption(), c.caption);
            EXPECT_EQ(Ui_HasControl(UiTest_ActiveDialog(), c.reverseCapture), c.fwdRev);
            if (c.id != IDC_ARDO_Speeds56) UiTest_Click(0x6C9);  // "Spd 4 ON" / "Enable Speed 4 Limit"
            UiTest_Key(UiKey_Escape);
          },
          [&] { EXPECT_EQ(Ui_GetCheck(P(), IDC_ARDO_Speeds34New), c.id != IDC_ARDO_Speeds56); }});
  }
}

// The throttle box opens the throttle ramp, or the throttle tuning on a
// module with it, and then shows what the dialog left; "Moving Speed" opens
// its dialog.
TEST_F(SpeedPage, ThrottleBoxAndMovingSpeedOpenTheirDialogs) {
  gProducts = 0x4;
  gPfArdo_ThrottleRampLimit = gPfArdo_Ardo1MovingSpeedEnabled = 1;
  gArdoNew.ThrottleRampLimitEnabled = 1;
  gArdoNew.ThrottleRampTimeS = 1;
  // The click returns once the dialog it opened (and the steps run in it)
  // has ended.
  auto open = [] {
    ShowTab2();
    NewSet_Show_SpeedCtrl(P());
    UiTest_Click(IDC_ARDO_ThrottleNew);
  };
  // Three "Disable" ticks leave the ramp off, and the page's box unticked.
  Host({open,
        [] {
          EXPECT_EQ(UiTest_Caption(), "Ardo1 - Throttle Ramp");
          UiTest_Click(0x6BD);
        },
        [] { UiTest_Click(0x6BE); }, [] { UiTest_Click(0x6BF); }, [] { UiTest_Key(UiKey_Escape); },
        [] {
          EXPECT_FALSE(Ui_GetCheck(P(), IDC_ARDO_ThrottleNew));
          UiTest_Click(IDC_ARDO_MovingSpeed);
        },
        [] {
          EXPECT_EQ(UiTest_Caption(), "Ardo1- Moving Speed");
          UiTest_Key(UiKey_Escape);
        }});
  EXPECT_EQ(gArdoNew.ThrottleRampLimitEnabled, 0);
  // The tuning: the box shows whether any speed's tuning is on.
  gPfArdo_ThrottleTuningEnabled = 1;
  gArdoNew.ThrottleTuning2Enabled = 1;
  Host({open,
        [] {
          EXPECT_EQ(UiTest_Caption(), "Ardo1 - Throttle Tuning");
          UiTest_Click(0x6C3);
        },
        [] { UiTest_Click(0x703); },
        [] { EXPECT_FALSE(Ui_GetCheck(P(), IDC_ARDO_ThrottleNew)); }});
  EXPECT_EQ(gArdoNew.ThrottleTuning2Enabled, 0);
}

TEST_F(SpeedPage, ZonePrioritiesMustDifferAndSixZonesAreMarked) {
  for (bool distinct : {false, true}) {
    SCOPED_TRACE(distinct);
    Msg_ResetRecorder();
    gPfArdo_ExtendedDataStructureFlag = 2;
    gPfArdo_6SpeedSupportZoneStop = 1;
    gArdoNew.Xds2SixZoneMark1 = gArdoNew.Xds2SixZoneMark2 = 0;
    gArdoNew.Xds2ZonePriorityZoneWPriority1Lowest = 1;
    gArdoNew.Xds2ZonePriorityZoneWPriority2 = 2;
    gArdoNew.Xds2ZonePriorityZoneWPriority3 = 3;
    gArdoNew.Xds2ZonePriorityZoneWPriority4 = 4;
    gArdoNew.Xds2ZonePriorityZoneWPriority5 = 5;
    gArdoNew.Xds2ZonePriorityZoneWPriority6 = distinct ? 6 : 2;
    // The dialog edits the speed-control priorities through the receiver's
    // New fields; Esc closes it and the page checks them.
    Host({[] {
            SelectTab(2);
            NewSet_Show_SpeedCtrl(Page(2, 1));
            UiTest_Click(IDC_ARDO_ZonePriority);
          },
          [] {
            EXPECT_EQ(UiTest_Caption(), "Ardo 1 - Zone Priorities");
            UiTest_Key(UiKey_Escape);
          }});
    if (distinct) {
      EXPECT_TRUE(Msg_Recorded().empty());
    } else {
      ASSERT_EQ(Msg_Recorded().size(), 1u);
      EXPECT_EQ(Msg_Recorded()[0].text, "Error: Zones cannot have the same priority.");
      EXPECT_EQ(Msg_Recorded()[0].title, "Zone Priority Error");
      EXPECT_EQ(Msg_Recorded()[0].flags, unsigned{MsgBox_IconError});
    }
    EXPECT_EQ(gArdoNew.Xds2SixZoneMark1, 6);
    EXPECT_EQ(gArdoNew.Xds2SixZoneMark2, 6);
  }
}

constexpr const char* kEtcGen1Caption = "Electronic Throttle Control Diagnostics and Initial Calibration";
constexpr const char* kEtcGen2Caption = "Gen2 Electronic Throttle Control Diagnostics and Stepper Motor Calibration";

TEST_F(SpeedPage, FaultBoxCountsTheSwitchesOfTheDiagnosticsScreen) {
  struct Case {
    const char* name;
    int32_t extended, velomance, gen2Etc;
    const char* screen;  // the caption of the screen the box opens
    std::function<void()> action;
    int32_t flag;
    int32_t group;  // the APPS fault-group switch after (it starts on)
  };
  const Case cases[] = {
      // The faults dialog (a second structure: no switch from the fault
      // word); its step ticks New CAN 1 or nothing. The group switch is
      // cleared when an APPS switch the user changed leaves one off.
      {"telematics faults", 2, 1, 0, "Faults", [] { UiTest_Click(1527); }, 1, 1},
      {"telematics faults all off", 2, 1, 0, "Faults", [] {}, 0, 1},
      {"telematics faults, APPS 1 ticked", 2, 1, 0, "Faults", [] { UiTest_Click(IDC_FLT_NewApps1); }, 1, 0},
      {"first-generation throttle", 0, 1, 0, kEtcGen1Caption, [] { gEtcFault_Encoder = 1; }, 1, 1},
      {"first generation: a Gen 2 flag is not its own", 0, 1, 0, kEtcGen1Caption, [] { gEtcFault_Can = 1; }, 0, 1},
      {"Gen 2 throttle: a first-generation flag is not its own", 1, 1, 1, kEtcGen2Caption,
       [] { gEtcFault_Motor = 1; }, 0, 1},
      {"Gen 2 throttle", 1, 1, 1, kEtcGen2Caption, [] { gEtcFault_EncoderIndexPosition = 1; }, 1, 1},
      {"no diagnostics: the box's state", 0, 0, 0, nullptr, [] {}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gPfArdo_ExtendedDataStructureFlag = c.extended;
    gPfArdo_Velomance = c.velomance;
    gPfArdo_Gen2ETC = c.gen2Etc;
    gArdo_Faults = 0x0F;  // every APPS fault reported
    gTelemNew = TelematicsSettings{};
    gTelem_AppsFaultGroupON_New = 1;
    gEtcFaultFlags = {};
    gEtcFault_Count = 0;
    gArdoNew.FaultFlag = 0;
    const bool throttle = c.screen && std::string(c.screen) != "Faults";
    std::vector<std::function<void()>> steps = {[&] {
      SelectTab(2);
      NewSet_Show_SpeedCtrl(Page(2, 1));
      UiTest_Click(IDC_ARDO_FaultNew);
    }};
    if (c.screen)
      steps.push_back([&] {
        // A throttle dialog filled the flags from the fault word; the user
        // then leaves only the action's box checked.
        EXPECT_EQ(UiTest_Caption(), c.screen);
        if (throttle) gEtcFaultFlags = {};
        c.action();
        UiTest_Key(UiKey_Escape);
      });
    steps.push_back([&] {
      EXPECT_EQ(gArdoNew.FaultFlag, c.flag);
      EXPECT_EQ(Ui_GetCheck(Page(2, 1), IDC_ARDO_FaultNew), c.flag != 0);
    });
    Host(steps);
    // The Gen 2 throttle of a first structure takes the module's APPS
    // faults; a switch nobody changed leaves the group switch as it was.
    EXPECT_EQ(gTelemNew.FaultBit8, c.group);
    EXPECT_EQ(gEtcFault_Count, c.screen ? c.flag : 0);
  }
}

TEST_F(SpeedPage, TransitionBoxOpensItsScreenOnlyWhereTheModuleHasIt) {
  for (int32_t capable : {0, 1}) {
    SCOPED_TRACE(capable);
    gPfArdo_Speed12TransitionsCapable = capable;
    gArdoNew = ArdoSettings{};
    gArdoNew.EnableSpeed2Limit = gArdoNew.Velomance1AlgorithmTurnedON = gArdoNew.Velomance2AlgorithmTurnedON = 1;
    gArdoNew.Speed1To2TransitionsTurnedON = 1;
    std::vector<std::function<void()>> steps = {[&] {
      SelectTab(2);
      const UiHandle p = Page(2, 1);
      NewSet_Show_SpeedCtrl(p);
      ASSERT_EQ(Ui_IsEnabled(p, IDC_ARDO_TransitionNew), capable != 0);
      if (capable == 0) {
        Ui_Enable(p, IDC_ARDO_TransitionNew, true);  // as a stale page could leave it
      }
      UiTest_Click(IDC_ARDO_TransitionNew);
    }};
    // The screen: its box turned off, closed by its close box.
    if (capable != 0)
      steps.push_back([] {
        EXPECT_EQ(UiTest_Caption(), "Speed 1 and 2 Transitions");
        UiTest_Click(0x753);
        UiTest_CloseBox();
      });
    steps.push_back([&] {
      EXPECT_EQ(gArdoNew.Speed1To2TransitionsTurnedON, 0);
      EXPECT_FALSE(Ui_GetCheck(Page(2, 1), IDC_ARDO_TransitionNew));
    });
    Host(steps);
  }
}

// ---- The speed-sensor capture ----

// The gains for frequency f and a throttle position as the capture works
// them out (8, 1024, 65536, 256 and the single-precision factors).
struct ExpectedGains {
  long double kp, ki, kd;
};
ExpectedGains Gains(long double f, long double toFull, long double position) {
  const long double p = 500000 / (8 * f), t = 500000 / (static_cast<long double>(0.47f) * 8 * f);
  const long double kp = 1024 * toFull / (t - p);
  return {kp, 1024 * static_cast<long double>(0.22f) * position / kp * 65536 / 65535,
          (1024 * static_cast<long double>(0.04f) * position / kp * 256) /
              (500000 * static_cast<long double>(0.05f) / (8 * f))};
}

std::vector<Real> gPageCaptureBefore;

class SpeedCapture : public SpeedPage {
 protected:
  // The module with the Gen 2 electronic throttle and APPS capture, its
  // pedal calibrated 1 V to 4 V, tab 2 on screen with New copied.
  void ReadEtcModule() {
    ReadArdo("ardo-s1-etc");
    Calibrate(1.0L, 4.0L);
  }
  static void ShowAndCopy() {
    ShowTab2();
    Copy();
    gArdoNew.EnableSpeed2Limit = 1;
    NewSet_Show_SpeedCtrl(P());
  }
  // The steady-throttle sample of the simulator: 614 and 410 counts of
  // 1024 at 5 V, 100 Hz.
  [[maybe_unused]] static constexpr long double kA1 = 5.0L * 614 / 1024, kA2 = 5.0L * 410 / 1024;
};

TEST_F(SpeedCapture, LiveSampleBecomesSpeedOnesPlainLimitAndGains) {
  ReadEtcModule();
  Host({[] {
    ShowAndCopy();
    UiTest_Click(IDC_ARDO_Capture1);
    EXPECT_TRUE(Msg_Recorded().empty()) << Boxes()[0];
    const ExpectedGains g = Gains(100, (4 - kA1) * 1024 / 5, kA1 * 1024 / 5);
    EXPECT_EQ(static_cast<double>(gArdo_Velomance1Hz), 100.0);
    EXPECT_NEAR(static_cast<double>(gArdo_Velomance1Kp), static_cast<double>(g.kp), 1e-9);
    EXPECT_NEAR(static_cast<double>(gArdo_Velomance1Ki), static_cast<double>(g.ki), 1e-9);
    EXPECT_NEAR(static_cast<double>(gArdo_Velomance1Kd), static_cast<double>(g.kd), 1e-9);
    // The algorithm is off: the page fields are the plain limit.
    EXPECT_EQ(T(0x86E), "2.998");
    EXPECT_EQ(T(0x86F), "2.002");
    EXPECT_EQ(T(0x83F), "95.000");
    EXPECT_EQ(T(0x844), "85.500");
    EXPECT_EQ(T(0x872), "100.000");
    EXPECT_EQ(T(0x873), "100.000");
    EXPECT_EQ(gArdoNew.SpeedLimit1OnHz, gArdo_OldSpeedLimit1ONHz);
    EXPECT_EQ(gArdoNew.SpeedLimit1Apps1V, kA1);
    EXPECT_EQ(gCaptureThrottleCounts, kA1 * 1024 / 5);
    EXPECT_EQ(SpeedCalcConstants, (std::array<uint32_t, 4>{8, 1024, 65536, 256}));
    // The sample was asked of the module.
    bool asked = false;
    for (const auto& f : Sim_Received()) asked = asked || (f[0] == 0x65 && f[2] == 0x41 && f[3] == 0x01);
    EXPECT_TRUE(asked);
    // Current is untouched.
    CurSet_Show_SpeedCtrl(P());
    EXPECT_EQ(T(0x83B), "0.000");
  }});
}

TEST_F(SpeedCapture, WideBandSensorStoresFourTimesTheFrequencyWithTheGainsOfItsBase) {
  ReadEtcModule();
  gXds1WideBandSpeedSensorONEnabled = 1;
  Host({[] {
    ShowAndCopy();
    gArdoNew.Velomance2AlgorithmTurnedON = 0;
    UiTest_Click(IDC_ARDO_Capture2);
    EXPECT_EQ(static_cast<double>(gArdo_Velomance2Hz), 400.0);
    EXPECT_EQ(T(0x876), "380.000");
    EXPECT_EQ(T(0x877), "342.000");
    EXPECT_EQ(T(0x878), "100.000");
    const ExpectedGains g = Gains(100, (4 - kA1) * 1024 / 5, kA1 * 1024 / 5);
    EXPECT_NEAR(static_cast<double>(gArdo_Velomance2Kp), static_cast<double>(g.kp), 1e-9);
  }});
}

TEST_F(SpeedCapture, WithTheAlgorithmOnThePageFieldsAreItsTargetAndGains) {
  ReadEtcModule();
  Host({[] {
    ShowAndCopy();
    gArdoNew.Velomance1AlgorithmTurnedON = 1;
    UiTest_Click(IDC_ARDO_Capture1);
    EXPECT_EQ(gArdoNew.SpeedLimit1OnHz, 100);
    EXPECT_EQ(gArdoNew.SpeedLimit1OffHz, gArdo_Velomance1Kp);
    EXPECT_EQ(gArdoNew.SpeedLimit1OnDelayMs, gArdo_Velomance1Ki);
    EXPECT_EQ(gArdoNew.SpeedLimit1OffDelayMs, gArdo_Velomance1Kd);
    EXPECT_EQ(T(0x844), Fmt(gArdo_Velomance1Kp));
    // The plain limit is kept beside it.
    EXPECT_NEAR(static_cast<double>(gArdo_OldSpeedLimit1ONHz), 95.0, 1e-5);
  }});
}

TEST_F(SpeedCapture, FailuresEndWithAMessageAndLeaveNewUntouched) {
  struct Case {
    const char* name;
    const char* profile;
    std::function<void()> fault;
    std::string message;  // the one box begins so
  };
  // A module silent at an exchange: the link says so, and the capture adds
  // no box of its own.
  const std::string unanswered = "Corvan is not responding - ";
  const Case cases[] = {
      {"silent module-ID query", "ardo-s1-etc", [] { Sim_InjectFault(SimFault_Silence, 1, kSimFaultAlways); },
       unanswered},
      {"silence", "ardo-s1-etc", [] { Sim_InjectFault(SimFault_Silence, 3, kSimFaultAlways); }, unanswered},
      {"short reply: the link's message", "ardo-s1-etc",
       [] { Sim_InjectFault(SimFault_ShortReply, 3, kSimFaultAlways); },
       "No Complete Reply from the Control Unit - Check Control Unit connection & cycle Ignition.  Code: 65"},
      {"refused request: the link's message", "ardo-s1-etc",
       [] { Sim_InjectFault(SimFault_ReplyCode, 3, kSimFaultAlways, 0x82); },
       "Control Unit is not connected to Corvan, or Ignition is not turned ON.  Code: 130"},
      {"no identification", "ardo-s1-etc", [] { Sim_InjectFault(SimFault_Silence, 2, kSimFaultAlways); },
       unanswered},
      {"zero period", "ardo-s1-etc", [] { Sim_SetLiveSample(0x65, SimLiveSample{614, 410, 0}); },
       "Speed Sensor Capture Failed - No Speed Sensor Signal "},
      {"short data", "ardo-s1-etc", [] { Sim_SetBlock(0x65, 0x41, 0x01, {0x02, 0x66, 0x01}); },
       "Speed Sensor Capture Failed - Incomplete Data from Module "},
      {"throttle at full: no gain", "ardo-s1-etc", [] { gWOTApps1V = kA1; },
       "Speed Sensor Capture Failed - Throttle Position Gives No Gains "},
      {"no capture in the module", "ardo-gen1-settings", [] {},
       "Speed Sensor Amplitude & Hz Capture is not available in this Module "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReadArdo(c.profile);
    Calibrate(1.0L, 4.0L);
    Host({[&] {
      ShowAndCopy();
      const std::vector<Real> before = GroupState(kGroupFwd1);
      c.fault();
      UiTest_Click(IDC_ARDO_Capture1);
      ASSERT_EQ(Boxes().size(), 1u) << ::testing::PrintToString(Boxes());
      EXPECT_EQ(Boxes().back().rfind(c.message, 0), 0u) << Boxes().back();
      EXPECT_EQ(Msg_Recorded().back().flags, unsigned{MsgBox_IconError});
      EXPECT_EQ(GroupState(kGroupFwd1), before);
      for (Real v : GroupState(kGroupFwd1)) EXPECT_TRUE(std::isfinite(v));
      // The page is still usable.
      Sim_ClearFaults();
      UiTest_Type(0x83F, "123");
      EXPECT_EQ(T(0x83F), "123.000");
    }});
  }
}

TEST_F(SpeedCapture, PwmPedalSampleAndTheTuningWindowsValues) {
  // A PWM module of structure generation 2 that captures its maximum speed
  // (capability bit 6).
  Start("ardo-gen2-noext");
  std::vector<uint8_t> id = Sim_Block(0x65, 0x80, 0);
  id[9 - 5] |= 1u << 6;
  Sim_SetBlock(0x65, 0x80, 0, id);
  Sim_SetLiveSample(0x65);
  EcmIdTable_Init();
  Open();
  ASSERT_EQ(Ecm_ReadIdentity(true), IdentResult::Identified);
  ASSERT_EQ(gPfArdo_PWMApps, 1);
  ASSERT_EQ(gPfArdo_MaxSpdHzAndMphCapture, 1);
  Calibrate(1.0L, 4.0L);
  gArdo_Xds1PWMAPPSPWMFrequency = 1000;
  gProducts = 0x4;
  Msg_ResetRecorder();
  Host({[] {
    ShowTab2();
    Copy();
    // "Stop Using": the live sample, 50 % and 30 % duty at 16 MHz.
    gSpeedConvMul = 256;
    gVelomanceCaptureStopUsing = 1;
    UiTest_Click(IDC_ARDO_Capture1);
    EXPECT_EQ(static_cast<double>(gArdoNew.SpeedLimit1Apps1V), 2.5);
    EXPECT_EQ(static_cast<double>(gArdoNew.SpeedLimit1Apps2V), 1.5);
    EXPECT_EQ(T(0x86E), "50.000");
    EXPECT_EQ(T(0x86F), "30.000");
    // The window in use, closed without a capture: nothing changes.
    gVelomanceCaptureStopUsing = 0;
    gPageCaptureBefore = GroupState(kGroupFwd1);
    UiTest_Click(IDC_ARDO_Capture1);
  },
  [] {
    // In the tuning window: it serves speed 1.
    EXPECT_EQ(UiTest_Caption(), "Land Speed x [mph/kph]");
    EXPECT_EQ(UiTest_Text(0x1711), "1");
    UiTest_Click(0x1714);
  },
  [] {
    EXPECT_EQ(gVelomanceCaptureSpeed, 1);
    EXPECT_EQ(GroupState(kGroupFwd1), gPageCaptureBefore);
    EXPECT_TRUE(Msg_Recorded().empty());
    // The window captured: its values replace the sample's.
    Sim_SetLiveSample(0x65, SimLiveSample{614, 410, 1250, 9600, 4800});
    UiTest_Click(IDC_ARDO_Capture1);
  },
  [] { UiTest_AdvanceMs(300); },  // the window's first live pass
  [] {
    UiTest_Click(0x1713);  // "Capture Spd": 60 % at 50 Hz
    UiTest_Click(0x1714);
  },
  [] {
    EXPECT_EQ(static_cast<double>(gArdo_Velomance1Hz), 50.0);
    EXPECT_NEAR(static_cast<double>(gArdoNew.SpeedLimit1Apps1V), static_cast<double>(Pct_To_Volts(60)), 1e-12);
    EXPECT_EQ(T(0x86E), "60.000");
    EXPECT_TRUE(Msg_Recorded().empty());
  }});
}

TEST_F(SpeedCapture, ReverseTargetsGoThroughTheDigitalCounts) {
  ReadArdo("ardo-s2-settings");
  Calibrate(0.5L, 4.5L);
  gArdo_Xds1JoyStickAPPSTurnedONEnabled = 0;
  gXds1WideBandSpeedSensorONEnabled = 0;
  Host({[] {
    ShowTab2();
    Copy();
    UiTest_Click(IDC_ARDO_Capture1Choice);
    UiTest_Click(IDC_ARDO_CaptureRev1);
    ASSERT_TRUE(Msg_Recorded().empty()) << Boxes()[0];
    const SpeedSetEntry& e = gArdoNew.Xds2SpeedSetEntries.Entries[0];
    const Real a1 = gInputFullScale * 614 / gAdcFullCount;
    EXPECT_EQ(e.Apps1Dig, Sensor_ValueToCounts_A(a1));
    EXPECT_EQ(gCaptureCountsToFull, 921 - static_cast<Real>(e.Apps1Dig));
    EXPECT_EQ(gArdoNew.Xds2SeparateForwRevSpeedLimits[0].Apps1V, a1);
    EXPECT_EQ(gArdo_RevSpeedPreserve[0].VloMance[0], 100);
    EXPECT_EQ(gVelomanceCaptureSpeed, 0) << "the window was not used";
  }});
}

// ---- The stepper start-up ----

class StepperStartUp : public SpeedPage {
 protected:
  void ReadEtcModule() { ReadArdo("ardo-s1-etc"); }
  static void ClickStart() {
    ShowTab2();
    Copy();
    ASSERT_TRUE(Ui_IsShown(P(), IDC_ARDO_StartWmk));
    Sim_ClearReceived();
    UiTest_Click(IDC_ARDO_StartWmk);
  }
};

TEST_F(StepperStartUp, ConfirmedStartUpLogsOneSecondSilently) {
  ReadEtcModule();
  Host({[] {
    ClickStart();
    ASSERT_EQ(Msg_Recorded().size(), 1u);
    EXPECT_EQ(Msg_Recorded()[0].text, "You are about to Power-Up the Waymark Stepper Motor System");
    EXPECT_EQ(Msg_Recorded()[0].title, "Waymark Start-Up");
    EXPECT_EQ(Msg_Recorded()[0].flags, unsigned{MsgBox_IconExclamation | MsgBox_YesNo});
    EXPECT_EQ(LogSampleCount, 100);
    EXPECT_EQ(static_cast<double>(gLogSampleCountReal), 1.0);
    EXPECT_EQ(gLogPartial, 0);
    for (int s = 1; s <= 100; ++s)
      for (int c = 1; c <= 9; ++c) ASSERT_EQ(LogSamples(s, c), Sim_CaptureValue(c - 1, s - 1)) << s << " " << c;
    bool started = false;
    for (const auto& f : Sim_Received())
      started = started || (f[0] == 0x65 && f[2] == 0x41 && f[3] == 0x02 && f[4] == 2 && f[5] == 0 && f[6] == 100);
    EXPECT_TRUE(started);
  }});
}

TEST_F(StepperStartUp, NoMeansNothingIsSent) {
  ReadEtcModule();
  Host({[] {
    Msg_QueueAnswer(MsgBox_IdNo);
    ClickStart();
    EXPECT_TRUE(Sim_Received().empty());
    EXPECT_EQ(LogSampleCount, 0);
  }});
}

TEST_F(StepperStartUp, AModuleWithoutTheFeatureIsRefused) {
  ReadArdo("ardo-gen1-settings");
  gPfArdo_Gen2ETC = 1;  // the button is on show; the module is no Gen 2 one
  Host({[] {
    ClickStart();
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"You are about to Power-Up the Waymark Stepper Motor System",
                                                 "This Module/ECM Does NOT Support The Start-Up Feature "}));
    EXPECT_EQ(LogSampleCount, 100) << "the store was prepared";
  }});
}

// A module silent at either exchange of the identification: the link's box
// alone follows the confirmation, and nothing is sent after it.
TEST_F(StepperStartUp, AnUnansweredIdentificationEndsWithTheLinksBox) {
  for (int exchange : {1, 2}) {
    SCOPED_TRACE(exchange);
    ReadEtcModule();
    Host({[exchange] {
      Sim_InjectFault(SimFault_Silence, exchange, kSimFaultAlways);
      ClickStart();
      ASSERT_EQ(Boxes().size(), 2u) << ::testing::PrintToString(Boxes());
      EXPECT_EQ(Boxes()[0], "You are about to Power-Up the Waymark Stepper Motor System");
      EXPECT_EQ(Boxes()[1].rfind("Corvan is not responding - ", 0), 0u) << Boxes()[1];
      for (const auto& f : Sim_Received()) EXPECT_FALSE(f[2] == 0x41 && f[3] == 0x02) << "the start-log request";
    }});
  }
}

TEST_F(StepperStartUp, StreamFaultsEndWithTheirMessageAndThePageStaysUsable) {
  struct Case {
    SimFaultKind fault;
    std::string message;
    bool partial;
  };
  const Case cases[] = {
      {SimFault_StalledStream, "Waymark Star-Up Failed - Transmission Stalled/Timed Out ", true},
      {SimFault_ShortSample, "Waymark Star-Up Failed - Transmission Stalled/Timed Out ", true},
      {SimFault_NoConfirmation, "Waymark Star-Up Failed - NO Confirmation ", false},
      {SimFault_BadConfirmation, "Waymark Star-Up Failed - Bad Confirmation Data ", false},
      {SimFault_UnplugMidStream, "Waymark Star-Up Failed - Transmission Stalled/Timed Out ", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message + std::to_string(c.fault));
    ReadEtcModule();
    DataLog_ResetState();
    Host({[&] {
      ShowTab2();
      Copy();
      const ArdoSettings before = gArdoNew;
      Sim_InjectFault(c.fault, 1, kSimFaultAlways);
      Sim_ClearReceived();
      UiTest_Click(IDC_ARDO_StartWmk);
      ASSERT_GE(Boxes().size(), 2u);
      EXPECT_EQ(Boxes()[1], c.message);
      EXPECT_EQ(gLogPartial, c.partial ? 1 : 0);
      if (c.partial) {
        EXPECT_LT(gLogReceivedCount, 100);
        EXPECT_EQ(gLogMaxX, static_cast<Real>(gLogReceivedCount) / 100);
        for (int s = 1; s <= gLogReceivedCount; ++s) ASSERT_EQ(LogSamples(s, 1), Sim_CaptureValue(0, s - 1)) << s;
      } else {
        EXPECT_EQ(gLogReceivedCount, 100);
      }
      EXPECT_EQ(gArdoNew.SpeedLimit1OnHz, before.SpeedLimit1OnHz);
      EXPECT_EQ(gArdoNew.FaultFlag, before.FaultFlag);
      Sim_ClearFaults();
      UiTest_Type(0x83F, "123");
      EXPECT_EQ(T(0x83F), "123.000");
    }});
  }
}

}  // namespace
