// Every caption whole in every variant: the complete modules hold only some
// of the feature flags and settings that choose the pages' captions, rows
// and widths, so each module is read once and then shown under other
// variants, one at a time: a feature flag turned over (on where the module
// has it off, off where on), the pairs of flags the code tests together, and
// the settings the fillers caption by. Each variant takes the road of a
// settings file opened with it (the Current pages refreshed as Open refreshes
// them), then COPY, and every tab of the main window is shown and its
// captions checked (the harness's caption check, which fails the test for a
// caption cut at the default screen size). A few variants also open every
// screen the pages and the menu open (the tour of tests/support/screen_tour.h),
// which the caption check measures as they open.
//
// The other screen sizes of the font table (sizes 1, 5 and 7: base points
// 7, 10 and 12) are swept too: there the harness only notes a cut caption
// (docs/toolkit.md), so the sweep gathers the notes and fails on each, the
// module's own reading included. The modules the cuts at those sizes were
// found on are shown there as read (kSizeCases), some with their screens
// opened too; the drawn modules open theirs at every size.
//
// The variants are sampled with a fixed seed (kSweepSeed): the modules the
// known cut captions were found on get the flags and settings they came from
// (kAlways), the pairs and the settings; modules drawn from the list get
// kSingles flags drawn from the whole list, at the default size and at each
// other size. The sanitized suite takes two of the fixed modules and one of
// kSizeCases, draws fewer flags and sweeps one other size, where its drawn
// module opens no screens (CORVAN_SWEEP_SAMPLED).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/file_commands.h"
#include "app/screen_size.h"
#include "screens/shutdown/engine_monitors.h"
#include "screens/speed_tuning/steering_angle_dlg.h"
#include "screens/telematics/impact_dialog.h"
#include "screens/speed_tuning/traction_dlg.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/shared_inputs.h"
#include "settings/speed_control_image.h"
#include "support/complete_profiles.h"
#include "support/screen_tour_test.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
#define CORVAN_SWEEP_SAMPLED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CORVAN_SWEEP_SAMPLED 1
#endif
#endif
#ifdef CORVAN_SWEEP_SAMPLED
constexpr bool kSweepSampled = true;
constexpr int kSingles = 2;
constexpr int kDrawnModules = 0;
const int kOtherSizes[] = {5};
#else
constexpr bool kSweepSampled = false;
constexpr int kSingles = 4;
constexpr int kDrawnModules = 2;
const int kOtherSizes[] = {1, 5, 7};
#endif
#undef CORVAN_SWEEP_SAMPLED
constexpr unsigned kSweepSeed = 20261218;

struct SweepFlag {
  std::string name;
  int32_t* value;
};

std::vector<SweepFlag> SweepFlags() {
  std::vector<SweepFlag> v;
  Pf_VisitAllFlags(gProductFeatureFlags, [&v](const char* n, int32_t& f) { v.push_back({n, &f}); });
  return v;
}

int32_t* SweepFlagNamed(const std::string& name) {
  static const std::vector<SweepFlag> flags = SweepFlags();
  for (const SweepFlag& f : flags)
    if (f.name == name) return f.value;
  return nullptr;
}

// The settings the fillers choose captions by, Current and New alike.
struct SweepSetting {
  const char* name;
  int32_t ArdoSettings::*field;
};
const SweepSetting kSettings[] = {
    {"Velomance1AlgorithmTurnedON", &ArdoSettings::Velomance1AlgorithmTurnedON},
    {"Velomance2AlgorithmTurnedON", &ArdoSettings::Velomance2AlgorithmTurnedON},
    {"EnableSpeed2Limit", &ArdoSettings::EnableSpeed2Limit},
};

// The flags behind the captions found cut in variants no module holds (each
// on every module), and the pairs the fillers test together.
const char* const kAlways[] = {
    "gPfArdo_Velomance",
    "gPfArdo_ForwAndRevSpeedsForSpeeds18",
    "gPfArdo_ExtendedDataStructureFlag",
    "gPfArdo_DuneValeSAEJ1939CAN",
    "gPfArdo_MCFADPFSAEJ1939CAN",
    "gPfIdle_IdleCtrlIsForForkLiftIdleCtrlShutDown",
    "gPfIdle_IdleCtrlIsForSchoolBusIdleCtrlShutDown",
};
const char* const kPairs[][2] = {
    {"gPfArdo_ForwAndRevSpeedsForSpeeds18", "gPfArdo_Truck"},
    {"gPfArdo_ForwAndRevSpeedsForSpeeds18", "gPfArdo_Ardo1TessarinCombo"},
    {"gPfArdo_ForwAndRevSpeedsForSpeeds18", "gPfArdo_Velomance"},
    {"gPfArdo_CANBasedApps", "gPfArdo_6SpeedSupportZoneStop"},
    {"gPfArdo_PluggingCapable", "gPfArdo_T6Truck"},
    {"gPfArdo_T6Truck", "gPfArdo_IGNKeyOut"},
    {"gPfArdo_IdleSwitchOnPins345", "gPfArdo_IdleSwitchIs3648VHardWired"},
    {"gPfTess_Gen2TractionSignalSmoothing3Spd", "gPfTess_TessarinArdo1Combo"},
    {"gPfIdle_IdleCtrlIsDisabled", "gPfIdle_IdleCtrlHasIdleUp1"},
};

// One variant: flags turned over and a setting turned over; tour: open every
// screen too.
struct SweepVariant {
  std::vector<std::string> flags;
  const SweepSetting* setting = nullptr;
  bool tour = false;
  std::string Name() const {
    std::string n;
    for (const std::string& f : flags) n += (n.empty() ? "" : " + ") + f;
    if (setting != nullptr) n += (n.empty() ? "" : " + ") + std::string(setting->name);
    return n.empty() ? "as read" : n;
  }
};

// The modules whose variants the known cut captions came from: each is
// shown under every flag of kAlways, every pair and every setting.
const char* const kFixedProfiles[] = {"ardo-gen1-settings", "ardo-s2-settings", "idle-s1-complete",
                                      "idle-gen15-complete"};

struct SweepCase {
  std::string profile;
  int size;
  bool fixed;      // the variants of kAlways, kPairs and kSettings
  int singles;     // flags drawn from the whole list
  unsigned seed;   // of the draw
  bool tour = false;  // the module's own reading opens every screen too
};

// The modules on which captions were found cut at the other sizes, each
// shown as read at that size: the middle strips' buttons, the shift-lock
// page's "Output Fault Detected", the DPF page's regen warning, the
// shut-down page's limp-mode labels, the telematics band's buttons, the
// speed page's delay captions in their frames, the speedometer page's
// title; with the screens opened, the traction dialogs' labels and notes,
// the throttle diagnostics' labels, Data Logging's and the APPS
// calculator's buttons, ECM Re-Flash's counters, the Report Scheduler's
// check boxes, and IR/RF Discovery's digits and captions and the receiver
// CAN monitor's count. The first is the sanitized suite's.
const struct {
  const char* profile;
  int size;
  bool tour;
} kSizeCases[] = {
    {"tessarin-wet-brake-complete", 5, false}, {"tessarin-wet-brake-complete", 1, false},
    {"tessarin-mast-only-complete", 1, false}, {"access-s1-complete", 5, false},
    {"access-s1-complete", 1, false},          {"idle-s1-dpf-complete", 1, false},
    {"shutdown-gen1-complete", 1, false},      {"bigquill-complete", 1, true},
    {"ardo-gen1-settings", 1, false},          {"speedo-gen1-complete", 1, false},
    {"ardo-s2-settings", 1, true},             {"receiver-s1-complete", 1, true},
    {"ardo-gen1-settings", 5, true},           {"tessarin-eat-complete", 5, true},
};
void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.profile << " at size " << c.size; }

// The variants of a case: the module's own reading first, then the fixed
// ones and the drawn singles; the first drawn single also tours the
// screens (in the sanitized suite only at the default size, which it does
// not draw).
std::vector<SweepVariant> SweepVariants(const SweepCase& c) {
  std::vector<SweepVariant> v(1);
  v[0].tour = c.tour;
  if (c.fixed) {
    for (const char* f : kAlways) v.push_back({{f}});
    for (const auto& p : kPairs) v.push_back({{p[0], p[1]}});
    for (const SweepSetting& s : kSettings) v.push_back({{}, &s});
  }
  static const std::vector<SweepFlag> all = SweepFlags();
  std::mt19937 draw(c.seed);
  std::uniform_int_distribution<size_t> pick(0, all.size() - 1);
  const bool tour = c.size == 3 || !kSweepSampled;
  for (int k = 0; k < c.singles; ++k) v.push_back({{all[pick(draw)].name}, nullptr, k == 0 && tour});
  return v;
}

using SweepCuts = std::set<std::string>;
SweepCuts gSweepCuts;
void SweepCollect(const UiTestCutCaption& c) {
  char id[16];
  std::snprintf(id, sizeof id, "0x%X", c.id);
  gSweepCuts.insert(std::string(id) + " \"" + c.text + "\" (" + c.why + ")");
}

// Turns the variant over (twice: back again).
void SweepTurn(const SweepVariant& v) {
  for (const std::string& f : v.flags) {
    int32_t* flag = SweepFlagNamed(f);
    ASSERT_NE(flag, nullptr) << f;
    *flag = *flag != 0 ? 0 : 1;
  }
  if (v.setting != nullptr)
    for (ArdoSettings* s : {&gArdoCur, &gArdoNew}) s->*(v.setting->field) = s->*(v.setting->field) != 0 ? 0 : 1;
}

// The cut captions of every tab (and, for a touring variant, of every
// screen) in the variant, shown as a settings file opened with it shows it
// (the module's own reading: as read).
SweepCuts SweepShow(UiHandle dlg, const SweepVariant& v, const std::string& profile) {
  gSweepCuts.clear();
  SweepTurn(v);
  Main_RefreshCurrentPages(dlg);
  UiTest_Click(IDC_BUTTON_Copy);
  Msg_ResetRecorder();
  const int pages = Ui_TabCount(dlg, IDC_TAB_Main);
  for (int page = 0; page < pages; ++page) {
    UiTest_SelectTab(IDC_TAB_Main, page);
    UiTest_CheckCaptions(0);
  }
  if (v.tour) {
    std::vector<TourOpening> openings;
    ScreenTour_OpenAll(profile, openings);
  }
  SweepTurn(v);
  return gSweepCuts;
}

class CaptionSweep : public ScreenTourTest, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(CaptionSweep, EveryVariantShowsItsCaptionsWhole) {
  static SweepCase c;
  c = GetParam();
  static std::string profile;
  profile = c.profile;
  const bool defaultSize = c.size == 3;
  // At the default size the harness's own reporter fails the test; at the
  // others the cuts are gathered and each fails it here.
  const UiTestCaptionReporter harness = defaultSize ? nullptr : UiTest_SetCaptionReporter(SweepCollect);
  Sim_Stop();
  ASSERT_TRUE(Sim_Start(profile + ":gen2"));
  TestState_ResetIdentification();
  TestState_ResetSettings();
  Link_ResetState();
  StartUp_SetStartValues();
  gScreenSizeMax = 8;
  gScreenSize = c.size;
  Msg_ResetRecorder();
  Sys_ShellOpen_SetHandler(tour_detail::DropDocument);
  static UiHandle dlg;
  dlg = MainWindow_Build();
  Ui_SetHandler(dlg, Main_Callback);
  static std::map<std::string, SweepCuts> added;
  added.clear();
  UiTest_Then([] {
    UiTest_Click(IDC_BUTTON_Read);
    Msg_ResetRecorder();
    for (const SweepVariant& v : SweepVariants(c)) {
      SCOPED_TRACE(profile + ", " + v.Name());
      for (const std::string& cut : SweepShow(dlg, v, profile)) added[v.Name()].insert(cut);
    }
    UiTest_Click(IDC_BUTTON_Exit);
  });
  Ui_DialogModal(dlg);
  UiTest_DropSteps();
  Msg_ResetRecorder();
  Sys_ShellOpen_SetHandler(nullptr);
  if (harness != nullptr) UiTest_SetCaptionReporter(harness);
  for (const auto& [variant, cuts] : added)
    for (const std::string& cut : cuts) ADD_FAILURE() << profile << ", " << variant << ": cut caption " << cut;
}

// The cases: the fixed modules at the default size, kSizeCases, then,
// drawn with kSweepSeed, kDrawnModules other modules at the default size
// and one at each other size of the font table, each with kSingles drawn
// flags.
std::vector<SweepCase> SweepCases() {
  std::vector<SweepCase> v;
  // The sanitized suite takes one module of each page the known cuts are
  // on (the speed page's forward-and-reverse layout, the idle page).
  for (const char* p : kFixedProfiles)
    if (!kSweepSampled || std::string(p) == "ardo-s2-settings" || std::string(p) == "idle-s1-complete")
      v.push_back({p, 3, true, 0, 0});
  for (const auto& s : kSizeCases) {
    v.push_back({s.profile, s.size, false, 0, 0, s.tour});
    if (kSweepSampled) break;
  }
  std::mt19937 draw(kSweepSeed);
  std::uniform_int_distribution<size_t> pick(0, complete::kProfiles.size() - 1);
  std::vector<int> sizes(kDrawnModules, 3);
  sizes.insert(sizes.end(), std::begin(kOtherSizes), std::end(kOtherSizes));
  for (int size : sizes) v.push_back({complete::kProfiles[pick(draw)], size, false, kSingles, unsigned(draw())});
  return v;
}

INSTANTIATE_TEST_SUITE_P(Complete, CaptionSweep, ::testing::ValuesIn(SweepCases()),
                         [](const ::testing::TestParamInfo<SweepCase>& i) {
                           return std::to_string(i.index) + "_" + complete::TestName(i.param.profile) + "_size" +
                                  std::to_string(i.param.size);
                         });

// The screens the tours do not open, or open only in other variants, each
// set up as its module would have it and shown at every size of the font
// table.
TEST_F(ScreenTourTest, TheScreensTheToursMissShowTheirCaptionsWholeAtEverySize) {
  const struct {
    const char* name;
    void (*module)();
    int (*open)(UiHandle owner);
  } screens[] = {
      // The traction dialog's "Enable Steering Angle" on an electric fork lift.
      {"steering angle",
       [] {
         gPfArdo_ElectricForkLift = 1;
         gSteeringAngleTractionEnabled = 1;
         gSteerMaxSpeedIncrement = 10;
         gSteerKp = 460;
         gSteerThrottleIncrements = 20;
         gIdleApps1V = 1.0L;
         gWOTApps1V = 4.5L;
         gWOTSpeedPerHz = 300;
         gTractionRampScale = Traction_RampScale(300);
         gSteerMaxLeftV = 0.5L;
         gSteerStraightV = 2.5L;
         gSteerMaxRightV = 4.5L;
       },
       SteeringAngle_Dlg},
      // The speed page's "DuneVale CAN Info" window, in both of its modes.
      {"DuneVale CAN",
       [] {
         gPfArdo_DuneValeSAEJ1939CAN = 1;
         gPfArdo_MCFADPFSAEJ1939CAN = 0;
       },
       [](UiHandle owner) {
         J1939_EngineData_Screen(owner);
         return 0;
       }},
      {"particulate-filter CAN", [] { gPfArdo_MCFADPFSAEJ1939CAN = 1; },
       [](UiHandle owner) {
         J1939_EngineData_Screen(owner);
         return 0;
       }},
      // The impact dialog where the module's data structure is not the
      // extended one ("Export Event Log" and "Set ECM Time" shown), which
      // no module the tours read has.
      {"impact", [] { gPfArdo_ExtendedDataStructureFlag = 1; },
       [](UiHandle owner) {
         Impact_Dialog(owner);
         return 0;
       }},
  };
  const UiTestCaptionReporter harness = UiTest_SetCaptionReporter(SweepCollect);
  for (const auto& screen : screens)
    for (int size : {3, 1, 5, 7}) {
      StartUp_SetStartValues();
      const DialogFontChoice font = ScreenSize_DialogFont(size);
      Ui_SetDialogFont(font.Face, font.Points);
      int32_t base = font.Points;
      Font_Sizes_By_ScreenSize(base);
      screen.module();
      gSweepCuts.clear();
      UiTest_Then([] { UiTest_Key(UiKey_Escape); });
      screen.open(0);
      UiTest_DropSteps();
      for (const std::string& cut : gSweepCuts)
        ADD_FAILURE() << screen.name << " at size " << size << ": cut caption " << cut;
    }
  UiTest_SetCaptionReporter(harness);
  const DialogFontChoice font = ScreenSize_DialogFont(3);
  Ui_SetDialogFont(font.Face, font.Points);
  int32_t base = font.Points;
  Font_Sizes_By_ScreenSize(base);
}

}  // namespace
