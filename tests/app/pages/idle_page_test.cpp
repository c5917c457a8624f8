// The idle-control page: the start-idle-timer sentence, the page kind, and
// the three layouts driven through the main window's READ, COPY and
// PROGRAM against simulated idle-control modules.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/idle_ctrl_panel.h"
#include "app/main_window_ids.h"
#include "app/pages/idle_page.h"
#include "foundation/format_mask.h"
#include "foundation/number_reader.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/idle_page_kind.h"
#include "settings/input_range.h"
#include "settings/module_state.h"
#include "../main_window_fixture.h"

namespace {

// ---- The sentence ----

struct SentenceCase {
  const char* name;
  int family;  // 0 gen 1.5, 1 fork-lift shut-down, 2 school-bus shut-down
  int th, below, thOr, a, aOr, aHigh, aInv, b, bHigh, bInv, warm;
  std::array<const char*, 4> lines;
};

class IdleSentence : public ::testing::TestWithParam<SentenceCase> {
 protected:
  void TearDown() override {
    gPfIdle_IdleCtrlGen15Flag = gPfIdle_IdleCtrlIsForForkLiftIdleCtrlShutDown = 0;
    gPfIdle_IdleCtrlIsForSchoolBusIdleCtrlShutDown = 0;
  }
};

TEST_P(IdleSentence, ReadsAsTheModuleStartsItsTimer) {
  const SentenceCase& c = GetParam();
  gPfIdle_IdleCtrlGen15Flag = c.family == 0 ? 1 : 0;
  gPfIdle_IdleCtrlIsForForkLiftIdleCtrlShutDown = c.family == 1 ? 1 : 0;
  gPfIdle_IdleCtrlIsForSchoolBusIdleCtrlShutDown = c.family == 2 ? 1 : 0;
  IdleCtrlSettings s{};
  s.AppsThresholdOn = c.th;
  s.TriggerAppsParameterBelowThreshold = c.below;
  s.APPSProportionalInputORedNextParameterSe = c.thOr;
  s.ExtraSeatSwitchOn = c.a;
  s.SeatSwitchInputAORedNextParameterParkBra = c.aOr;
  s.SeatSwitchIsActiveHighPlus12V = c.aHigh;
  s.SeatSwitchINVertParamter = c.aInv;
  s.ParkBrakeOn = c.b;
  s.ParkBrakeIsActiveHighPlus12V = c.bHigh;
  s.ParkBrakeINVertParamter = c.bInv;
  s.EnableEngineWarmUp = c.warm;
  const auto lines = IdleCtrl_StartSentence(s);
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(lines[k].size(), 46u) << k;
    std::string want = c.lines[k];
    want.resize(46, ' ');
    EXPECT_EQ(lines[k], want) << "line " << k + 1;
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, IdleSentence, ::testing::Values(
  //            name         fam th bel thOr a aOr aHi aInv b bHi bInv warm
  SentenceCase{"AllOff",       1, 0, 0, 0,   0, 0,  0,  0,   0, 0,  0,   0,
               {"Start Idle Timer = Idle Control is Turned OFF", "", "", ""}},
  SentenceCase{"WarmUpOnly",   0, 0, 0, 0,   0, 0,  0,  0,   0, 0,  0,   1,
               {"Start Idle Timer = Warm Up is Done", "", "", ""}},
  SentenceCase{"ForkLiftAll",  1, 1, 1, 0,   1, 0,  0,  0,   1, 0,  0,   1,
               {"Start Idle Timer = Apps Below Threshold", "AND Operator is Out of Seat", "AND Park Brake is Set",
                "AND Warm Up is Done"}},
  SentenceCase{"BusInvertedB", 2, 0, 0, 0,   0, 0,  0,  0,   1, 0,  1,   0,
               {"Start Idle Timer = NOT In Neutral", "", "", ""}},
  SentenceCase{"Gen15Group",   0, 1, 0, 1,   1, 0,  0,  0,   0, 0,  0,   0,
               {"Start Idle Timer = (A/D Above Threshold", " OR Input A is GND)", "", ""}},
  SentenceCase{"Gen15AOrB",    0, 1, 1, 0,   1, 1,  1,  0,   1, 1,  0,   1,
               {"Start Idle Timer = A/D Below Threshold", "AND (Input A is 12V", " OR Input B is 12V)",
                "AND Warm Up is Done"}},
  SentenceCase{"Gen15NoThr",   0, 0, 0, 0,   1, 1,  0,  0,   1, 0,  0,   0,
               {"Start Idle Timer = Input A is GND", " OR Input B is GND", "", ""}},
  SentenceCase{"Gen15InvLvl",  0, 0, 0, 0,   1, 0,  1,  1,   0, 0,  0,   0,
               {"Start Idle Timer = Input A is GND", "", "", ""}}),
  [](const ::testing::TestParamInfo<SentenceCase>& i) { return std::string(i.param.name); });
// clang-format on

// ---- The page kind ----

TEST(IdlePageKind, OneDecisionForLayoutTableAndFillers) {
  struct Case {
    int t6, dpf, gen15, iso, forkSd, busSd, gen2;
    IdlePageKind want;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0, 0, 1, IdlePage_Truck},      {1, 1, 0, 0, 0, 0, 1, IdlePage_T6},
      {0, 1, 1, 0, 0, 0, 1, IdlePage_Dpf},        {0, 0, 1, 0, 0, 0, 0, IdlePage_InputParam},
      {0, 0, 0, 1, 0, 0, 1, IdlePage_InputParam}, {0, 0, 0, 0, 1, 0, 1, IdlePage_InputParam},
      {0, 0, 0, 0, 0, 1, 1, IdlePage_InputParam}, {0, 0, 0, 0, 1, 0, 0, IdlePage_Truck},
  };
  for (const Case& c : cases) {
    gPfArdo_T6Truck = c.t6;
    gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF = c.dpf;
    gPfIdle_IdleCtrlGen15Flag = c.gen15;
    gPfIdle_IdleCtrlGen15HasISO369182012StartInterLo = c.iso;
    gPfIdle_IdleCtrlIsForForkLiftIdleCtrlShutDown = c.forkSd;
    gPfIdle_IdleCtrlIsForSchoolBusIdleCtrlShutDown = c.busSd;
    gGen2Product = c.gen2;
    EXPECT_EQ(IdleCtrl_PageKind(), c.want) << c.t6 << c.dpf << c.gen15 << c.iso << c.forkSd << c.busSd << c.gen2;
  }
  StartUp_SetStartValues();
  gGen2Product = 0;
}

// ---- The pages through READ, COPY and PROGRAM ----

class IdlePage : public MainWindowTest {
 protected:
  static UiHandle P() { return MainPageDlg[4][MainPageVariant[4]]; }
  static std::string T(int id) { return Ui_GetText(P(), id); }
  static void Shot(const std::string& name) {
    const char* dir = std::getenv("CORVAN_SHOTS");
    if (!dir || !*dir) return;
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(UiTest_Screenshot(P(), (std::filesystem::path(dir) / (name + ".png")).string()));
  }
  // The texts and check states of one column, in the order of its pairs.
  static std::vector<std::string> Side(IdlePageKind kind, bool neu) {
    static const std::vector<std::pair<int, int>> truck = {
        {0x528, 0x529}, {0x52A, 0x52B}, {0x52D, 0x52C}, {0x52E, 0x52F}, {0x530, 0x531}, {0x532, 0x533},
        {0x543, 0x54C}, {0x546, 0x54F}, {0x544, 0x54D}, {0x547, 0x550}, {0x545, 0x54E}, {0x548, 0x551},
        {0x538, 0x539}, {0x53A, 0x53B}, {0x53C, 0x53D}, {0x56E, 0x570}, {0x56D, 0x56F}, {0x540, 0x549},
        {0x541, 0x54A}, {0x542, 0x54B}, {0x55B, 0x559}, {0x55C, 0x55A}};
    static const std::vector<std::pair<int, int>> input = {
        {0x528, 0x529}, {0x52A, 0x52B}, {0x52D, 0x52C}, {0x52E, 0x52F}, {0x530, 0x531}, {0x532, 0x533},
        {0x53B, 0x53A}, {0x546, 0x547}, {0x554, 0x557}, {0x53C, 0x53E}, {0x555, 0x556}, {0x540, 0x542},
        {0x550, 0x552}, {0x53D, 0x53F}, {0x541, 0x543}, {0x551, 0x553}, {0x545, 0x544}, {0x538, 0x539},
        {0x558, 0x559}, {0x548, 0x54C}, {0x549, 0x54D}, {0x54A, 0x54E}, {0x54B, 0x54F}};
    std::vector<std::string> v;
    for (const auto& [cur, nw] : kind == IdlePage_InputParam ? input : truck) {
      const int id = neu ? nw : cur;
      if (Ui_HasControl(P(), id)) v.push_back(Ui_GetText(P(), id) + (Ui_GetCheck(P(), id) ? "[x]" : "[ ]"));
    }
    return v;
  }
  static void ShowTab4() {
    UiTest_SelectTab(IDC_TAB_Main, 3);
  }
};

struct LayoutCase {
  const char* profile;
  int variant;
  IdlePageKind kind;
  const char* shot;
  std::vector<std::pair<int, const char*>> current;  // Current controls and what READ shows there
};

class IdleLayouts : public IdlePage, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(IdleLayouts, ReadFillsCurrentCopyFillsNewAndProgramReadsBack) {
  const LayoutCase& c = GetParam();
  Start(std::string(c.profile) + ":gen2");
  std::vector<std::string> before;
  Run({[&] {
         Msg_ResetRecorder();
         UiTest_Click(IDC_BUTTON_Read);
       },
       [&] {
         EXPECT_TRUE(Msg_Recorded().empty()) << AllTexts();
         EXPECT_EQ(MainPageVariant[4], c.variant);
         EXPECT_EQ(IdleCtrl_PageKind(), c.kind);
         ShowTab4();
         for (const auto& [id, text] : c.current) EXPECT_EQ(T(id), text) << std::hex << id;
         Shot(c.shot);
         UiTest_Click(IDC_BUTTON_Copy);
       },
       [&] {
         // COPY: the New twin of each Current value shows the same text.
         EXPECT_EQ(T(0x529), T(0x528));
         EXPECT_EQ(T(0x52B), T(0x52A));
         EXPECT_EQ(T(0x52C), T(0x52D));
         EXPECT_EQ(T(0x531), T(0x530));
         EXPECT_EQ(Ui_GetCheck(P(), 0x539), Ui_GetCheck(P(), 0x538));
         if (c.kind == IdlePage_InputParam) {
           for (int k = 0; k < 4; ++k) EXPECT_EQ(T(0x54C + k), T(0x548 + k)) << "sentence line " << k + 1;
         } else {
           EXPECT_EQ(T(0x54C), T(0x543));
         }
         UiTest_Type(0x529, "12");
         EXPECT_EQ(T(0x529), "12.000");
         before = Side(c.kind, true);
         UiTest_Click(IDC_BUTTON_Program);
         EXPECT_TRUE(Msg_Recorded().empty()) << AllTexts();
         UiTest_Click(IDC_BUTTON_Read);
       },
       [&] {
         ShowTab4();
         EXPECT_EQ(T(0x528), "12.000") << "the programmed idle time came back";
         EXPECT_EQ(Side(c.kind, false), before) << "READ shows in Current what New showed at PROGRAM";
         UiTest_Click(IDC_BUTTON_Exit);
       }});
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Profiles, IdleLayouts, ::testing::Values(
    LayoutCase{"idle-gen2-complete", 1, IdlePage_Truck, "idle-truck", {{0x524, "  Idle Control for Truck"}}},
    LayoutCase{"idle-gen15-complete", 1, IdlePage_InputParam, "idle-input-parameter", {{0x524, "  Idle Control             "}}},
    LayoutCase{"idle-s1-iso-complete", 1, IdlePage_InputParam, "idle-input-parameter-iso", {}},
    LayoutCase{"ardo-t6-complete", 3, IdlePage_T6, "idle-t6", {{0x51A, "Alarm/Horn On Time  [mS]"}}}),
  [](const ::testing::TestParamInfo<LayoutCase>& i) { return std::string(i.param.shot).substr(5) == "truck" ? std::string("Truck") : std::to_string(i.index); });
// clang-format on

// READ and COPY of a profile, then the steps on tab 4.
class IdleEdits : public IdlePage {
 protected:
  void ReadCopyThen(const std::string& profile, std::function<void()> then) {
    Start(profile + ":gen2");
    Run({[] {
           Msg_ResetRecorder();
           UiTest_Click(IDC_BUTTON_Read);
         },
         [] {
           ShowTab4();
           UiTest_Click(IDC_BUTTON_Copy);
         },
         then, [] { UiTest_Click(IDC_BUTTON_Exit); }});
  }
};

// The T6 page's overrides disable only their idle-up row (its check box and
// two APPS boxes): "Capture #1" and "Capture #2" stay as the page has them,
// and a capture shows the volts of the counts the row will hold.
TEST_F(IdleEdits, T6OverridesLeaveTheCaptureButtonsAsThePageHasThem) {
  ReadCopyThen("ardo-t6-complete", [] {
    for (int override : {0x559, 0x55A})
      if (!Ui_GetCheck(MainPageDlg[4][3], override)) UiTest_Click(override);
    for (int id : {0x549, 0x54C, 0x54F, 0x54A, 0x54D, 0x550}) EXPECT_FALSE(UiTest_Enabled(id)) << std::hex << id;
    EXPECT_EQ(T(0x54D), "N/A");
    EXPECT_TRUE(UiTest_Enabled(0x556));
    EXPECT_TRUE(UiTest_Enabled(0x557));
    // A capture into a row the override left on: the row holds counts, and
    // shows what every later fill of the page shows of them.
    UiTest_Click(0x559);
    ASSERT_TRUE(UiTest_Enabled(0x54C));
    UiTest_Click(0x556);
    const std::string apps1 = T(0x54C), apps2 = T(0x54F);
    NewSet_Show_IdleCtrl(MainPageDlg[4][3]);
    EXPECT_EQ(Format_Mask(Number_Read(T(0x54C)), "#0.000"), apps1);
    EXPECT_EQ(Format_Mask(Number_Read(T(0x54F)), "#0.000"), apps2);
  });
}

TEST_F(IdleEdits, NewTimesClipToTheModuleTypeAndShowTheKeptValue) {
  ReadCopyThen("idle-gen2-complete", [] {
    struct Edit {
      int id;
      const char* typed;
      Real IdleCtrlSettings::*field;
      Real kept;
      const char* shown;
    };
    const Edit edits[] = {
        {0x529, "2000", &IdleCtrlSettings::IdleTimeMinutes, 1092.0L, "1092.000"},
        // Clipped to 0.0171 min and held as the 2 s PROGRAM sends (1 s would read back below the limit).
        {0x529, "0", &IdleCtrlSettings::IdleTimeMinutes, 2.0L / 60.0L, "0.033"},
        {0x529, "abc", &IdleCtrlSettings::IdleTimeMinutes, 2.0L / 60.0L, "0.033"},
        {0x52B, "2000", &IdleCtrlSettings::AlarmTimeMinutes, 1092.0L, "1092.000"},
        // The module holds hundredths of a second in 16 bits.
        {0x52C, "7000", &IdleCtrlSettings::HornOnTimeS, 655.0L, "655.000"},
        {0x52F, "655.01", &IdleCtrlSettings::HornOffTimeS, 655.0L, "655.000"},
        {0x52F, "0.01", &IdleCtrlSettings::HornOffTimeS, 0.05L, "0.050"},
    };
    for (const Edit& e : edits) {
      UiTest_Type(e.id, e.typed);
      EXPECT_EQ(gIdleNew.*e.field, e.kept) << std::hex << e.id << " " << e.typed;
      EXPECT_EQ(T(e.id), e.shown) << std::hex << e.id;
    }
    EXPECT_EQ(gIdleCur.IdleTimeMinutes, gIdleCur.IdleTimeMinutes) << "Current untouched";
  });
}

// The horn times come back from the module as the boxes show them, at
// their upper limit too, and PROGRAM takes what the box took: the module
// holds hundredths of a second in 16 bits (up to 655 s), the T6 truck's
// milliseconds in tens (10 to 6555 ms, 6555 held as 6550).
TEST_F(IdleEdits, HornTimesComeBackFromTheModuleAsShown) {
  struct Box {
    int id, curId;
    const char* typed;
    const char* shown;
  };
  const struct {
    const char* profile;
    std::vector<Box> boxes;
  } cases[] = {
      {"idle-gen2-complete:gen2", {{0x52C, 0x52D, "7000", "655.000"}, {0x52F, 0x52E, "0.5", "0.500"}}},
      {"ardo-t6-complete:gen2", {{0x52C, 0x52D, "6555", "6550.000"}, {0x52F, 0x52E, "3000", "3000.000"}}},
      {"ardo-t6-complete:gen2", {{0x52C, 0x52D, "7000", "6550.000"}, {0x52F, 0x52E, "15", "20.000"}}},
      {"ardo-t6-complete:gen2", {{0x52C, 0x52D, "1", "10.000"}, {0x52F, 0x52E, "656", "660.000"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.profile);
    Start(c.profile);
    Run({[] { UiTest_Click(IDC_BUTTON_Read); },
         [] {
           ShowTab4();
           UiTest_Click(IDC_BUTTON_Copy);
         },
         [&] {
           for (const Box& b : c.boxes) {
             UiTest_Type(b.id, b.typed);
             EXPECT_EQ(T(b.id), b.shown) << b.typed;
           }
           Msg_ResetRecorder();
           UiTest_Click(IDC_BUTTON_Program);
         },
         [] {
           EXPECT_TRUE(Msg_Recorded().empty()) << Msg_Recorded().front().text;
           UiTest_Click(IDC_BUTTON_Read);
         },
         [&] {
           for (const Box& b : c.boxes) EXPECT_EQ(T(b.curId), T(b.id)) << std::hex << b.id;
           UiTest_Click(IDC_BUTTON_Exit);
         }});
    Sim_Stop();
  }
}

TEST_F(IdleEdits, FirstGenerationLimitsAndApps2FollowsApps1) {
  ReadCopyThen("idle-gen2-complete", [] {
    gGen2Product = 0;  // as a first-generation module reads
    UiTest_Type(0x52B, "10");
    EXPECT_EQ(gIdleNew.AlarmTimeMinutes, 4.25L);
    UiTest_Type(0x52C, "3");
    EXPECT_EQ(T(0x52C), "2.550");
    UiTest_Type(0x531, "0.1");
    EXPECT_EQ(gIdleNew.AppsIdleThresholdApps1V, 0.208L);
    EXPECT_EQ(T(0x533), Format_Mask(Input_Range_Check(0.208L), "####0.000"));
    // An APPS 2 edit leaves APPS 1 and the other rows alone.
    const Real up1 = gIdleNew.IdleUp1Apps1V;
    UiTest_Type(0x533, "1.5");
    EXPECT_EQ(gIdleNew.AppsIdleThresholdApps1V, 0.208L);
    EXPECT_EQ(gIdleNew.IdleUp1Apps1V, up1);
    gGen2Product = 1;
  });
}

TEST_F(IdleEdits, CurrentCheckBoxesStayAsTheFillerSetThem) {
  ReadCopyThen("idle-gen2-complete", [] {
    const IdleCtrlSettings keep = gIdleCur;
    for (int id : {0x538, 0x53A, 0x53C, 0x540, 0x541, 0x542, 0x55B, 0x55C}) {
      if (!UiTest_Enabled(id)) continue;
      const bool was = UiTest_Checked(id);
      UiTest_Click(id);
      EXPECT_EQ(UiTest_Checked(id), was) << std::hex << id;
    }
    EXPECT_EQ(gIdleCur.EnableIdleUp1, keep.EnableIdleUp1);
    EXPECT_EQ(gIdleCur.OutofSeatIsGND, keep.OutofSeatIsGND);
  });
}

TEST_F(IdleEdits, PwmPedalValuesStayTheSameTypedCapturedAndShownAgain) {
  ReadCopyThen("idle-gen2-complete", [] {
    gPfArdo_PWMApps = 1;
    gPfIdle_IdleCtrlHasAppsCapture = 1;
    gArdo_Xds1PWMAPPSPWMFrequency = 200;
    // Typed: the box holds volts, the field keeps them, the filler shows them again.
    UiTest_Type(0x54C, "1.25");
    EXPECT_EQ(gIdleNew.IdleUp1Apps1V, 1.25L);
    const std::string apps2 = T(0x54F);
    NewSet_Show_IdleCtrl(P());
    EXPECT_EQ(T(0x54C), "1.250");
    EXPECT_EQ(T(0x54F), apps2);
    // Captured: duty cycles turned into volts, shown and kept as volts.
    Sim_SetLiveSample(0x82, SimLiveSample{614, 410, 625, 8000, 4800});
    Msg_ResetRecorder();
    UiTest_Click(0x556);
    EXPECT_TRUE(Msg_Recorded().empty()) << AllTexts();
    const Real want = Pct_To_Volts(200.0L * 8000 / 16000000 * 100);
    EXPECT_EQ(gIdleNew.IdleUp1Apps1V, want);
    EXPECT_EQ(T(0x54C), Format_Mask(want, "#0.000"));
    const std::string captured = T(0x54C);
    NewSet_Show_IdleCtrl(P());
    EXPECT_EQ(T(0x54C), captured) << "the filler shows what the capture showed";
    gPfArdo_PWMApps = 0;
  });
}

// The module's own live sample, as READ left the page: each capture puts
// the pedal's two tracks into its idle-up row.
TEST_F(IdleEdits, CapturesTakeTheModulesLiveSample) {
  ReadCopyThen("idle-gen2-complete", [] {
    const std::vector<uint8_t> sample = Sim_Block(0x82, 0x41, 0x01);  // what the module answers
    ASSERT_GE(sample.size(), 4u);
    const Real apps1 = 5.0L * (sample[0] << 8 | sample[1]) / 1024, apps2 = 5.0L * (sample[2] << 8 | sample[3]) / 1024;
    ASSERT_GT(apps1, 0);
    ASSERT_GT(apps2, 0);
    const struct {
      int button;
      Real IdleCtrlSettings::*apps1;
      Real IdleCtrlSettings::*apps2;
      int apps1Box;
    } rows[] = {{0x556, &IdleCtrlSettings::IdleUp1Apps1V, &IdleCtrlSettings::IdleUp1Apps2V, 0x54C},
                {0x557, &IdleCtrlSettings::IdleUp2Apps1V, &IdleCtrlSettings::IdleUp2Apps2V, 0x54D},
                {0x558, &IdleCtrlSettings::IdleUp3Apps1V, &IdleCtrlSettings::IdleUp3Apps2V, 0x54E}};
    for (const auto& r : rows) {
      Msg_ResetRecorder();
      UiTest_Click(r.button);
      EXPECT_TRUE(Msg_Recorded().empty()) << AllTexts();
      EXPECT_EQ(gIdleNew.*r.apps1, apps1) << std::hex << r.button;
      EXPECT_EQ(gIdleNew.*r.apps2, apps2) << std::hex << r.button;
      EXPECT_EQ(T(r.apps1Box), Format_Mask(apps1, "#0.000"));
    }
  });
}

TEST_F(IdleEdits, CaptureWithoutTheFeatureOrWithAFailedSampleChangesNothing) {
  ReadCopyThen("idle-gen2-complete", [] {
    gPfIdle_IdleCtrlHasAppsCapture = 1;
    Ui_Enable(P(), 0x558, true);
    const Real kept = gIdleNew.IdleUp3Apps1V;
    Sim_InjectFault(SimFault_Silence, 3, kSimFaultAlways);  // from the live sample on
    Msg_ResetRecorder();
    UiTest_Click(0x558);
    EXPECT_EQ(gIdleNew.IdleUp3Apps1V, kept);
    Sim_ClearFaults();
    Msg_ResetRecorder();
    Sim_SetLiveSample(0x82, SimLiveSample{512, 256, 0, 0, 0});
    UiTest_Click(0x558);
    EXPECT_TRUE(Msg_Recorded().empty()) << AllTexts();
    EXPECT_EQ(T(0x54E), "2.500") << "A/D bytes 5 and 6 of 1024";
    EXPECT_EQ(T(0x551), "1.250");
  });
}

// Each page keeps its own layout: a Gen 1.5 module lays the input-parameter
// layout on variant 1, a T6 module then shows its own page untouched, and
// a truck module brings variant 1 back to the truck layout.
TEST_F(IdlePage, EachPageKeepsItsOwnLayout) {
  Start("idle-gen15-complete:gen2");
  Run({[] { UiTest_Click(IDC_BUTTON_Read); },
       [&] {
         EXPECT_EQ(IdlePanel_LayoutOf(MainPageDlg[4][1]), kIdlePanelForkLift);
         Sim_Stop();
         ASSERT_TRUE(Sim_Start("ardo-t6-complete:gen2"));
         UiTest_Click(IDC_BUTTON_Read);
       },
       [&] {
         EXPECT_EQ(MainPageVariant[4], 3);
         EXPECT_TRUE(Ui_HasControl(MainPageDlg[4][3], 0x56D)) << "the T6 page keeps its layout";
         EXPECT_FALSE(Ui_HasControl(MainPageDlg[4][3], 0x53E));
         EXPECT_EQ(Ui_GetText(MainPageDlg[4][3], 0x51A), "Alarm/Horn On Time  [mS]");
         Sim_Stop();
         ASSERT_TRUE(Sim_Start("idle-gen2-complete:gen2"));
         UiTest_Click(IDC_BUTTON_Read);
       },
       [&] {
         EXPECT_EQ(MainPageVariant[4], 1);
         EXPECT_EQ(IdlePanel_LayoutOf(MainPageDlg[4][1]), kIdlePanelTruck);
         EXPECT_EQ(Ui_GetText(MainPageDlg[4][1], 0x556), "Capture #1");
         UiTest_Click(IDC_BUTTON_Exit);
       }});
}

}  // namespace
