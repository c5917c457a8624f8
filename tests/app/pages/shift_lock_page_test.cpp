// The shift-lock page (tab 1): READ of a first-generation shift-lock module
// fills the Current column, COPY the New one; New edits commit on Tab with
// their limits; the Current column stays display-only; the fillers' rules
// for the percentages and the middle slot.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/pages/shift_lock_page.h"
#include "page_fixture.h"
#include "settings/feature_flags.h"
#include "settings/input_range.h"
#include "settings/module_state.h"
#include "settings/scaling_state.h"
#include "settings/settings_copy.h"
#include "settings/tess_settings.h"
#include "settings/throttle_thresholds.h"
#include "settings/validate.h"

namespace {

class ShiftLockPage : public PageTest {
 protected:
  // READ of the shift-lock module, then the page as READ and COPY leave it.
  void ReadAndCopy() {
    ReadModule("tessarin-gen1-settings", 0x6F, Rx_Decode_Ramp);
    ASSERT_EQ(gProducts & 0x2, 0x2);
  }
  static UiHandle P() { return Page(1, 1); }
  static void Copy() {
    Copy_TessarinBlock();
    MainPage_Layout_MastLimit(P());
  }
  static std::string T(int id) { return Ui_GetText(P(), id); }
};

TEST_F(ShiftLockPage, ReadFillsTheCurrentColumnAndCopyMakesNewEqualToIt) {
  ReadAndCopy();
  Host({[] {
    MainPage1_Show(P());
    struct Box {
      int cur, neu;
      const char* text;
    };
    const Box boxes[] = {
        {0x402, 0x409, "500.000"},  // speed limit high [Hz]
        {0x416, 0x41D, "250.000"},  // speed limit low
        {0x406, 0x40D, "51.200"},   // delays [ms]
        {0x408, 0x40E, "102.400"},
        {0x420, 0x421, "2.500"},    // throttle release [V]
        {0x422, 0x423, "300.000"},  // throttle delay [ms]
        {0x42A, 0x42B, "3.750"},    // engine-brake APPS1 [V]
    };
    for (const Box& b : boxes) {
      EXPECT_EQ(T(b.cur), b.text) << b.cur;
      EXPECT_EQ(T(b.neu), "") << "the Current fill leaves New alone: " << b.neu;
    }
    EXPECT_EQ(T(0x41E), "1.250");
    EXPECT_EQ(T(0x435), "0.625");
    for (int id : {0x417, 0x418, 0x424, 0x419}) EXPECT_TRUE(Ui_GetCheck(P(), id)) << id;

    Copy();
    for (const Box& b : boxes) EXPECT_EQ(T(b.neu), T(b.cur)) << b.neu;
    for (int id : {0x41A, 0x41B, 0x425, 0x41C}) EXPECT_TRUE(Ui_GetCheck(P(), id)) << id;
    // The New APPS2 limits are the module's own, apart from the pairing of
    // their APPS1 limits: only an APPS1 limit typed sets its APPS2 one.
    EXPECT_EQ(T(0x436), T(0x434));
    EXPECT_EQ(gTessNew.EnableGearMaxThrottleApps2V, gTessCur.EnableGearMaxThrottleApps2V);
    EXPECT_NE(gTessNew.EnableGearMaxThrottleApps2V, Input_Range_Check(gTessNew.EnableGearMaxThrottleApps1V));
    Shot(P(), "shift_lock_page");
  }});
}

TEST_F(ShiftLockPage, NewEditsCommitOnTabClippedToTheirLimitsWithoutAMessage) {
  ReadAndCopy();
  Host({[] {
    Copy();
    struct Edit {
      int id;
      const char* typed;
      const char* shown;
    };
    const Edit edits[] = {
        {0x409, "4", "8.000"},           {0x409, "9000", "1798.561"},  {0x409, "100", "100.000"},
        {0x41D, "150", "100.000"},       {0x41D, "7.8", "7.800"},       {0x41D, "3", "7.800"},
        {0x41D, "", "7.800"},            {0x40D, "0.1", "0.512"},       {0x40E, "40000", "33000.000"},
        {0x423, "5", "10.000"},          {0x423, "700000", "655350.000"}, {0x423, "abc", "10.000"},
    };
    for (const Edit& e : edits) {
      UiTest_SetEditText(e.id, e.typed);
      EXPECT_EQ(T(e.id), e.typed) << "typing alone takes nothing";
      UiTest_Tab();
      EXPECT_EQ(T(e.id), e.shown) << e.id << " " << e.typed;
    }
    EXPECT_EQ(static_cast<double>(gTessNew.SpeedLimitHighHz), 100.0);
    // 7.8 Hz held within its limit: a period of 64102 ticks of 2 us.
    EXPECT_NEAR(static_cast<double>(gTessNew.SpeedLimitLowHz), 500000.0 / 64102, 1e-12);
    EXPECT_NEAR(static_cast<double>(gTessNew.SpeedLimitHighDelayMs), 0.512, 1e-12);
    EXPECT_EQ(static_cast<double>(gTessNew.IdleDelayMs), 10.0);
    // A high limit below the low one leaves the low one alone.
    UiTest_Type(0x41D, "50");
    UiTest_Type(0x409, "20");
    EXPECT_EQ(T(0x41D), "50.000");
    EXPECT_TRUE(Msg_Recorded().empty());
  }});
}

TEST_F(ShiftLockPage, PedalVoltagesKeepTheirOrderFloorsAndTwins) {
  ReadAndCopy();
  Host({[] {
    Copy();
    // The release voltage stays below the set voltage.
    UiTest_Type(0x41F, "3.0");
    UiTest_Type(0x421, "3.5");
    EXPECT_EQ(T(0x421), "3.000");
    EXPECT_EQ(static_cast<double>(gTessNew.ThrottleV), static_cast<double>(gTessNew.ThrottleV2));
    // Above 5 V on the rising scale: 5 V.
    UiTest_Type(0x41F, "7");
    EXPECT_EQ(T(0x41F), "5.000");
    // An APPS1 brake edit rewrites its APPS2 twin; an APPS2 edit touches
    // neither the APPS1 box nor the percentage.
    UiTest_Type(0x42B, "2.5");
    EXPECT_EQ(T(0x42B), "2.500");
    EXPECT_EQ(T(0x436), Format_Mask(Input_Range_Check(2.5L), "#0.000"));
    const std::string pct = T(0x44E);
    UiTest_Type(0x436, "0.1");
    EXPECT_EQ(T(0x436), Format_Mask(Input_Map2_Inv(0.2L), "#0.000"));
    EXPECT_EQ(T(0x42B), "2.500");
    EXPECT_EQ(T(0x44E), pct);
    UiTest_Type(0x437, "9");
    EXPECT_EQ(T(0x437), "5.000");
  }});
}

// A value the page clips to a limit is one PROGRAM takes: page and validator
// share each limit (the double 7.8 lies below the extended 7.8 the validator
// tests), and a pedal limit on a track that runs backwards lands inside its
// check (5 - (5 - 0.2) is below 0.2).
TEST_F(ShiftLockPage, ValuesClippedToTheirLimitsPassTheValidator) {
  struct Case {
    const char* what;
    bool apps2Backwards;
    const char* typed;
  };
  const Case cases[] = {
      {"upper limits", false, "1e9"},
      {"lower limits", false, "-1e9"},
      {"lower limits, APPS2 backwards", true, "-1e9"},
      {"upper limits, APPS2 backwards", true, "1e9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReadAndCopy();
    if (c.apps2Backwards) {
      gIdleApps2V = 4.5L;
      gWOTApps2V = 0.5L;
    }
    Host({[&c] {
      Copy();
      // Highs first, so the low limit's clip to the high one holds.
      for (int id : {0x409, 0x41D, 0x40D, 0x40E, 0x423, 0x41F, 0x421, 0x42B, 0x42D, 0x436, 0x437}) {
        UiTest_SetEditText(id, c.typed);
        UiTest_Tab();
      }
      Msg_ResetRecorder();
      EXPECT_EQ(Chk_Tessarin_Std(gTxBuf), 1);
      EXPECT_TRUE(Msg_Recorded().empty()) << (Msg_Recorded().empty() ? "" : Msg_Recorded()[0].text);
    }});
  }
}

// The module holds a speed limit as a period of whole ticks: the box shows
// the speed of the period PROGRAM sends, within the limits, and PROGRAM
// takes it (7.8 Hz is 8012.8 ticks of 16 us: 8013 would hold 7.7998).
TEST_F(ShiftLockPage, SpeedLimitsAreHeldAsThePeriodTheModuleKeeps) {
  struct Case {
    const char* what;
    int32_t gen2, wideBand;
    int id;
    const char* typed;
    const char* shown;
  };
  const Case cases[] = {
      {"2 us ticks, top", 0, 0, 0x409, "1800", "1798.561"},
      {"16 us ticks, top", 1, 0, 0x409, "1800", "1785.714"},
      {"16 us ticks, a value between periods", 1, 0, 0x409, "1010", "1008.065"},
      {"16 us ticks, low limit's floor", 1, 0, 0x41D, "7.8", "7.801"},
      {"wide band, top", 1, 1, 0x409, "9000", "7575.758"},
      {"wide band, low limit", 1, 1, 0x41D, "7000", "6944.444"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReadAndCopy();
    gGen2Product = c.gen2;
    gPfTess_WideBandSpeedSensorAMP = c.wideBand;
    Host({[&c] {
      Copy();
      UiTest_Type(0x409, "1e9");
      UiTest_Type(0x41F, "3");  // the module's release voltage lies above its set voltage
      UiTest_Type(0x421, "2");
      UiTest_Type(c.id, c.typed);
      EXPECT_EQ(T(c.id), c.shown);
      Msg_ResetRecorder();
      EXPECT_EQ(Chk_Tessarin_Std(gTxBuf), 1);
      EXPECT_TRUE(Msg_Recorded().empty()) << (Msg_Recorded().empty() ? "" : Msg_Recorded()[0].text);
    }});
  }
}

// A layout that lends the bytes of the page's values to another feature
// holds none of them: their boxes show "N/A" greyed in both columns, and a
// page filled again for a module that holds them shows them again. The set,
// release and engine-brake percentages have bytes of their own only on the
// Gen 2 standard layout, which four features take over.
TEST_F(ShiftLockPage, ValuesTheLayoutLendsToAnotherFeatureShowNA) {
  const std::vector<int> limits = {0x409, 0x41D, 0x40D, 0x40E, 0x41F, 0x421, 0x423,
                                   0x402, 0x416, 0x406, 0x408, 0x41E, 0x420, 0x422};
  const std::vector<int> brakeAndGear = {0x42B, 0x436, 0x42D, 0x437, 0x42A, 0x434, 0x42C, 0x435, 0x44F, 0x44D};
  const std::vector<int> brakePedal = {0x44A, 0x44B, 0x448, 0x449, 0x44E, 0x44C};
  struct Case {
    const char* what;
    int32_t gen2, ext, mast, soft, transBrake, wetBrake, groundSwitched;
    bool limitsHeld, brakeAndGearHeld, brakePedalHeld;
  };
  const Case cases[] = {
      {"Gen 2, mast limit", 1, 0, 1, 0, 0, 0, 0, false, false, false},
      {"Gen 2, soft stop", 1, 0, 0, 1, 0, 0, 0, true, false, false},
      {"Ext Data Struct No 1, soft stop", 1, 1, 0, 1, 0, 0, 0, false, false, false},
      {"Ext Data Struct No 1, neither", 1, 1, 0, 0, 0, 0, 0, true, true, false},
      {"first generation, mast limit", 0, 0, 1, 0, 0, 0, 0, true, true, false},
      {"Gen 2, trans brake", 1, 0, 0, 0, 1, 0, 0, true, true, false},
      {"Gen 2, ground-switched wet brake", 1, 0, 0, 0, 0, 1, 1, true, true, false},
      {"Gen 2, wet brake not ground-switched", 1, 0, 0, 0, 0, 1, 0, true, true, true},
      {"Gen 2, neither", 1, 0, 0, 0, 0, 0, 0, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReadAndCopy();
    // Mast limit first: the page shown before keeps nothing greyed.
    gGen2Product = 1;
    gPfTess_MastLimitController = 1;
    Host({[&] {
      MainPage1_Show(P());
      Copy();
      gGen2Product = c.gen2;
      gExtDataStructNo = c.ext;
      gPfTess_MastLimitController = c.mast;
      gPfTess_SoftStopController = c.soft;
      gPfTess_TransBrake = c.transBrake;
      gPfTess_WetBrakeController = c.wetBrake;
      gPfTess_GNDSwitched = c.groundSwitched;
      MainPage1_Show(P());
      Copy();
      for (const auto& [ids, held] : {std::pair{limits, c.limitsHeld}, std::pair{brakeAndGear, c.brakeAndGearHeld},
                                      std::pair{brakePedal, c.brakePedalHeld}})
        for (int id : ids) {
          EXPECT_EQ(Ui_IsEnabled(P(), id), held) << std::hex << id;
          EXPECT_EQ(T(id) == "N/A", !held) << std::hex << id << " " << T(id);
        }
      if (c.mast != 0 && c.gen2 != 0) Shot(P(), "shift_lock_page_mast_limit_values");
      if (c.transBrake != 0) {
        gPfTess_BreakPedalDeClutchEnabled = 1;
        gTessPage_ShowPercentThrottle = 1;
        MainPage1_Show(P());
        Copy();
        Shot(P(), "shift_lock_page_trans_brake_percentages");
        // A threshold typed there leaves its percentage "N/A".
        EXPECT_EQ(T(0x44E), "N/A") << "before";
        UiTest_Type(0x42B, "2.5");
        EXPECT_EQ(T(0x44E), "N/A");
        EXPECT_EQ(T(0x42B), "2.500");
        gPfTess_BreakPedalDeClutchEnabled = 0;
        gTessPage_ShowPercentThrottle = 0;
      }
    }});
  }
}

TEST_F(ShiftLockPage, CurrentCheckBoxesDoNotChangeWhenClicked) {
  ReadAndCopy();
  Host({[] {
    MainPage1_Show(P());
    Ui_SetCheck(P(), 0x419, false);  // a state the filler may leave apart from the field
    for (int id : {0x417, 0x418, 0x424, 0x419}) {
      const bool before = Ui_GetCheck(P(), id);
      UiTest_Click(id);
      EXPECT_EQ(Ui_GetCheck(P(), id), before) << id;
    }
    EXPECT_EQ(gTessCur.EnableShiftAboveThrehsoldLimitHigh, 1);
    EXPECT_EQ(gTessCur.OutputFaultDetected, 1);
    // New check boxes store their state.
    Copy();
    UiTest_Click(0x41A);
    EXPECT_EQ(gTessNew.EnableShiftAboveThrehsoldLimitHigh, 0);
    UiTest_Click(0x41C);
    EXPECT_EQ(gTessNew.OutputFaultDetected, 0);
  }});
}

TEST_F(ShiftLockPage, EngineBrakeBoxOfATransBrakeModuleGoesThroughTheTransBrakeDialog) {
  ReadAndCopy();
  gPfTess_TransBrake = 1;
  static int32_t curDlg;
  Host({[] {
         Copy();
         ASSERT_TRUE(Ui_GetCheck(P(), 0x425));
         curDlg = gTessCur.TransBrakeDlgEngineBrake;
         UiTest_Click(0x425);
       },
       [] {
         EXPECT_EQ(UiTest_Caption(), "Trans Brake");
         EXPECT_TRUE(UiTest_Checked(0x6BA));  // the page's engine-brake switch
         EXPECT_EQ(UiTest_Checked(0x6B9), gTessCur.EnableEngineBrake != 0);  // and the Current one
         UiTest_Key(UiKey_Escape);
       },
       [] {
         // The dialog left its New box as it was: so is the page's; the
         // Current working flags are as READ left them.
         EXPECT_TRUE(Ui_GetCheck(P(), 0x425));
         EXPECT_EQ(gTessNew.EnableEngineBrake, 1);
         EXPECT_EQ(gTessNew.TransBrakeDlgEngineBrake, 1);
         EXPECT_EQ(gTessCur.TransBrakeDlgEngineBrake, curDlg);
         UiTest_Click(0x425);
       },
       [] {
         UiTest_Click(0x6BA);  // engine brake off in the dialog
         UiTest_CloseBox();
       },
       [] {
         EXPECT_FALSE(Ui_GetCheck(P(), 0x425));
         EXPECT_EQ(gTessNew.EnableEngineBrake, 0);
       }});
}

TEST_F(ShiftLockPage, CurrentFillClampsTheSpeedLimitsToTheEngineSpeedScale) {
  for (int32_t wideBand : {0, 1}) {
    SCOPED_TRACE(wideBand);
    gTessCur.SpeedLimitHighHz = 2500;
    gTessCur.SpeedLimitLowHz = 1800;  // equal to the scale: stays
    gPfTess_WideBandSpeedSensorAMP = wideBand;
    Host({[&] {
      MainPage1_Show(P());
      EXPECT_EQ(T(0x402), wideBand ? "2500.000" : "1800.000");
      EXPECT_EQ(static_cast<double>(gTessCur.SpeedLimitHighHz), wideBand ? 2500.0 : 1800.0);
      EXPECT_EQ(T(0x416), "1800.000");
    }});
  }
}

TEST_F(ShiftLockPage, PercentagesShowOnlyWithTheDeClutchFeatureAndTheViewOn) {
  gGen2Product = 1;  // the layout that holds the percentages
  gTessCur.Xds1ThrottleDelaySet = 0.05L;
  gTessCur.Xds1EngineBreakMaxApps = 1;
  gTessNew.Xds1EnableGearMaxApps = 0.5L;
  const int cur[] = {0x444, 0x446, 0x448, 0x449, 0x44C, 0x44D};
  const int neu[] = {0x445, 0x447, 0x44A, 0x44B, 0x44E, 0x44F};
  struct Case {
    int32_t declutch, view;
    bool shown;
  };
  for (const Case c : {Case{0, 1, false}, Case{1, 0, false}, Case{1, 1, true}}) {
    SCOPED_TRACE(testing::Message() << c.declutch << c.view);
    gPfTess_BreakPedalDeClutchEnabled = c.declutch;
    Host({[&] {
      gTessPage_ShowPercentThrottle = c.view;
      MainPage1_Show(P());
      MainPage_Layout_MastLimit(P());
      for (int id : cur) EXPECT_EQ(Ui_IsShown(P(), id), c.shown) << id;
      for (int id : neu) EXPECT_EQ(Ui_IsShown(P(), id), c.shown) << id;
      EXPECT_EQ(Ui_IsShown(P(), IDC_TESS_ShowPct), c.declutch != 0);
      // Written whether shown or not.
      EXPECT_EQ(T(0x448), "05.0");
      EXPECT_EQ(T(0x44C), "100.0");
      EXPECT_EQ(T(0x44F), "50.0");
    }});
  }
}

// The five throttle thresholds of a record: voltages, then fractions.
std::vector<Real> ShiftLockThresholds(const TessarinSettings& s) {
  return {s.ThrottleV2,
          s.ThrottleV,
          s.EnableGearMaxThrottleApps1V,
          s.EngineBrakeMaxThrottleApps1V,
          s.Xds1BreakPedalMaxApps1V,
          s.Xds1ThrottleDelaySet,
          s.Xds1ThrottleDelayReset,
          s.Xds1EnableGearMaxApps,
          s.Xds1EngineBreakMaxApps,
          s.Xds1BreakPedalMaxApps1};
}

// COPY takes the module's throttle thresholds as it holds them, below the
// floors and with fractions apart from their voltages alike; the New page
// brings them in line with the pedal calibration once that changes after
// the COPY (the pedal calculator), and a second fill moves nothing.
TEST_F(ShiftLockPage, CopyKeepsTheModulesThrottleThresholdsUntilTheCalibrationChanges) {
  gGen2Product = 1;
  gWOTApps1V = 4;
  Real* const volts[] = {&gTessCur.ThrottleV2, &gTessCur.ThrottleV, &gTessCur.EnableGearMaxThrottleApps1V,
                         &gTessCur.EngineBrakeMaxThrottleApps1V, &gTessCur.Xds1BreakPedalMaxApps1V};
  Real* const fractions[] = {&gTessCur.Xds1ThrottleDelaySet, &gTessCur.Xds1ThrottleDelayReset,
                             &gTessCur.Xds1EnableGearMaxApps, &gTessCur.Xds1EngineBreakMaxApps,
                             &gTessCur.Xds1BreakPedalMaxApps1};
  for (int32_t declutch : {0, 1}) {
    SCOPED_TRACE(declutch);
    gPfTess_BreakPedalDeClutchEnabled = declutch;
    gIdleApps1V = 1;
    for (int k = 0; k < 5; ++k) {
      *volts[k] = 1.05L + k / 100.0L;   // below every floor
      *fractions[k] = 0.3L + k / 10.0L;  // not the voltage's fraction
    }
    Host({[] {
      Copy();
      const std::vector<Real> held = ShiftLockThresholds(gTessCur);
      EXPECT_EQ(ShiftLockThresholds(gTessNew), held);
      MainPage_Layout_MastLimit(P());
      EXPECT_EQ(ShiftLockThresholds(gTessNew), held);
      // The calibration changed: the rule applies, once.
      const TessarinSettings copied = gTessNew;
      gIdleApps1V = 1.2L;
      MainPage_Layout_MastLimit(P());
      const std::vector<Real> inLine = ShiftLockThresholds(gTessNew);
      EXPECT_NE(inLine, held);
      const TessarinSettings shown = gTessNew;
      gTessNew = copied;
      Input_Curve_Calc(0);
      EXPECT_EQ(ShiftLockThresholds(gTessNew), inLine);
      gTessNew = shown;
      MainPage_Layout_MastLimit(P());
      EXPECT_EQ(ShiftLockThresholds(gTessNew), inLine);
    }});
  }
}

TEST_F(ShiftLockPage, ShowPercentButtonTogglesBothColumnsAndHiddenBoxesStayCurrent) {
  gGen2Product = 1;  // the layout that holds the percentages
  gPfTess_BreakPedalDeClutchEnabled = 1;
  gIdleApps1V = 1;
  gWOTApps1V = 4;
  Host({[] {
    // The page's initialisation switched the view off.
    EXPECT_EQ(gTess_ShowThrottlePct, 0);
    MainPage_Layout_MastLimit(P());
    EXPECT_FALSE(Ui_IsShown(P(), 0x44A));
    UiTest_Type(0x41F, "2.5");  // half the travel from idle to WOT
    EXPECT_EQ(T(0x44A), "50.0");
    UiTest_Click(IDC_TESS_ShowPct);
    EXPECT_EQ(gTess_ShowThrottlePct, 1);
    for (int id = 0x444; id <= 0x44F; ++id) EXPECT_TRUE(Ui_IsShown(P(), id)) << id;
    EXPECT_EQ(T(0x44A), "50.0");
    Shot(P(), "shift_lock_page_percent");
    UiTest_Click(IDC_TESS_ShowPct);
    for (int id = 0x444; id <= 0x44F; ++id) EXPECT_FALSE(Ui_IsShown(P(), id)) << id;
  }});
}

TEST_F(ShiftLockPage, MiddleSlotShowsTheButtonOfTheFirstFeatureSet) {
  struct Case {
    const char* name;
    std::vector<int32_t*> flags;
    std::vector<int> shown;
  };
  const Case cases[] = {
      {"none", {}, {IDC_TESS_TransIo}},
      {"wet brake before mast limit", {&gPfTess_WetBrakeController, &gPfTess_MastLimitController}, {IDC_TESS_WetBrake}},
      {"data logging", {&gPfTess_DataLoggingEnabled, &gPfTess_SoftStopController}, {IDC_TESS_TransIo}},
      {"soft stop", {&gPfTess_SoftStopController}, {IDC_TESS_SoftStop}},
      {"mast limit", {&gPfTess_MastLimitController}, {IDC_TESS_MastLimit, IDC_TESS_MastCapture}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gPfTess_WetBrakeController = gPfTess_DataLoggingEnabled = gPfTess_SoftStopController = 0;
    gPfTess_MastLimitController = 0;
    for (int32_t* f : c.flags) *f = 1;
    std::vector<std::function<void()>> steps = {[&] {
      EXPECT_FALSE(Ui_HasControl(P(), IDC_TESS_MastLimit)) << "a page built anew has no mast-limit buttons";
      MainPage_Layout_MastLimit(P());
      MainPage_Layout_MastLimit(P());
      for (int id : {IDC_TESS_TransIo, IDC_TESS_SoftStop, IDC_TESS_WetBrake, IDC_TESS_MastLimit, IDC_TESS_MastCapture}) {
        const bool want = std::find(c.shown.begin(), c.shown.end(), id) != c.shown.end();
        EXPECT_EQ(Ui_IsShown(P(), id), want) << id;
      }
      EXPECT_TRUE(Ui_IsShown(P(), IDC_TESS_EatShift));
      if (c.shown.size() == 2) Shot(P(), "shift_lock_page_mast_limit");
    }};
    // Each button opens its screen, and Esc closes it again.
    for (int id : c.shown) {
      steps.push_back([id] { UiTest_Click(id); });
      steps.push_back([] {
        EXPECT_NE(UiTest_Caption().rfind("Corvan Device Programmer", 0), 0u);
        UiTest_Key(UiKey_Escape);
      });
    }
    Host(steps);
    Msg_ResetRecorder();  // the monitor's pass found no programmer
  }
}

}  // namespace
