// The APPS calculator identifies the connected module to work with its
// features, but the settings in hand stay those READ or Open gave: a
// settings file opened with another module connected keeps its own feature
// flags after the calculator, and the idle page stays laid out for the flags
// its fillers use (every caption whole). Driven from the main window against
// the simulator: READ, COPY, Save As; the file edited in the flags that
// choose the idle page's layout and opened; COPY; the idle tab; the APPS
// calculator from the menu, closed with Esc.
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/idle_ctrl_panel.h"
#include "app/main_commands.h"
#include "app/main_window_ids.h"
#include "main_window_fixture.h"
#include "settings/feature_flags.h"
#include "settings/idle_page_kind.h"
#include "settings/module_state.h"
#include "support/sanitized.h"
#include "support/settings_sides.h"

namespace {

// Opens the APPS calculator from the menu and closes it with Esc; its
// caption, and whether the three-sensor layout showed.
std::string OpenTheCalculatorAndEsc() {
  static std::string opened;
  opened.clear();
  UiTest_Then([] {
    opened = UiTest_Caption() + (UiTest_Shown(0x594) ? " (three sensors)" : "");
    UiTest_Key(UiKey_Escape);
  });
  UiTest_Menu(IDM_AppsCalculator);
  return opened;
}


class AppsCalcModuleInHand : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    char tmpl[] = "/tmp/corvan_apps_hand_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    MainWindowTest::TearDown();
    std::filesystem::remove_all(dir_);
  }
  std::string dir_;
};

// Flag lines of the idle-control section and the value the edited file
// gives them, on a module whose own flags differ; threeSensors: the
// settings in hand have a third pedal sensor, so the menu opens the
// three-sensor calculator.
struct FlagLine {
  const char* label;  // the file's label, up to ": "
  int32_t* flag;
};
struct HandCase {
  const char* name;
  const char* profile;
  std::vector<FlagLine> lines;
  int32_t value;
  bool threeSensors = false;
};
void PrintTo(const HandCase& c, std::ostream* os) { *os << c.name; }

#define IDLE_FLAG(text) "Product Feature for IdleCtrl - " text
const FlagLine kSchoolBus{IDLE_FLAG("IdleCtrl is for (School) Bus (IdleCtrl ShutDown)"),
                          &gPfIdle_IdleCtrlIsForSchoolBusIdleCtrlShutDown};
const FlagLine kForkLift{IDLE_FLAG("IdleCtrl is for Fork Lift (IdleCtrl ShutDown)"),
                         &gPfIdle_IdleCtrlIsForForkLiftIdleCtrlShutDown};
const FlagLine kGen15{IDLE_FLAG("IdleCtrl Gen1.5 Flag"), &gPfIdle_IdleCtrlGen15Flag};
const FlagLine kGen15Iso{IDLE_FLAG("IdleCtrl Gen1.5 has ISO3691-8 2012 Start InterLock Enabled Flag"),
                         &gPfIdle_IdleCtrlGen15HasISO369182012StartInterLo};
const FlagLine kFilter{IDLE_FLAG("IdleCtrl Gen2 is MCFA IdleCTRL DPF"), &gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF};
#undef IDLE_FLAG

const HandCase kCases[] = {
    {"SchoolBus", "idle-gen2-complete", {kSchoolBus}, 1},
    {"ForkLift", "idle-gen2-complete", {kForkLift}, 1},
    {"Gen15", "idle-gen2-complete", {kGen15}, 1},
    {"ParticulateFilter", "idle-gen2-complete", {kFilter}, 1},
    // The other way: the module's own flags choose the input-parameter
    // layout, the file's the truck layout.
    {"Gen15Off", "idle-gen15-complete", {kGen15, kGen15Iso}, 0},
    {"SchoolBusThreeSensors", "idle-gen2-complete", {kSchoolBus}, 1, true},
};

// text with the value of the line labelled `label` replaced by v; "" when
// the text has no such line.
std::string WithLine(const std::string& text, const std::string& label, int32_t v) {
  const size_t at = text.find("\n" + label + ": ");
  if (at == std::string::npos) return "";
  const size_t value = at + 1 + label.size() + 2;
  const size_t end = text.find_first_of("\r\n", value);
  return text.substr(0, value) + std::to_string(v) + text.substr(end);
}

// The feature flags that differ between two sets, by name.
std::string FlagsApart(ProductFeatureFlags a, ProductFeatureFlags b) {
  std::vector<int32_t> before;
  Pf_VisitAllFlags(a, [&before](const char*, int32_t& f) { before.push_back(f); });
  std::string apart;
  size_t i = 0;
  Pf_VisitAllFlags(b, [&](const char* name, int32_t& f) {
    if (before[i++] != f) apart += std::string(apart.empty() ? "" : ", ") + name;
  });
  return apart;
}

class FlagsInHand : public AppsCalcModuleInHand, public ::testing::WithParamInterface<HandCase> {};

// The file's flags, the product bits and the tab variants stay as Open
// gave them after the calculator, and the idle page stays laid out for the
// flags its fillers then use, every caption whole.
TEST_P(FlagsInHand, StayAsTheFileGaveThemAndTheIdlePageAgreesWithThem) {
  static HandCase c;
  static std::string dir;
  c = GetParam();
  dir = dir_;
  Start(std::string(c.profile) + ":gen2");
  Run({[] {
    UiTest_Click(IDC_BUTTON_Read);
    const IdlePageKind read = IdleCtrl_PageKind();
    UiTest_Click(IDC_BUTTON_Copy);
    const std::string saved = dir + "/read.txt", edited = dir + "/edited.txt";
    UiTest_QueueFile(saved);
    UiTest_Menu(IDM_SaveAs);
    std::ifstream in(saved, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    for (const FlagLine& l : c.lines) {
      text = WithLine(text, l.label, c.value);
      ASSERT_NE(text, "") << l.label;
    }
    std::ofstream(edited, std::ios::binary) << text;
    UiTest_QueueFile(edited);
    UiTest_Menu(IDM_Open);
    UiTest_Click(IDC_BUTTON_Copy);
    Msg_ResetRecorder();
    for (const FlagLine& l : c.lines) ASSERT_EQ(*l.flag, c.value) << l.label;
    ASSERT_NE(IdleCtrl_PageKind(), read) << "the file's flags choose another idle page than the module's";
    if (c.threeSensors) gPfArdo_3APPS = 1;
    UiTest_SelectTab(IDC_TAB_Main, 3);
    UiTest_Shot(std::string(c.name) + "-idle-page-before-the-calculator");
    const ProductFeatureFlags flags = gProductFeatureFlags;
    const int32_t products = gProducts;
    const uint16_t variant = MainPageVariant[4];
    const std::string opened = OpenTheCalculatorAndEsc();
    EXPECT_EQ(opened, c.threeSensors ? "APPS_Calculator (three sensors)" : "APPS_Calculator");
    EXPECT_EQ(FlagsApart(flags, gProductFeatureFlags), "") << "the calculator leaves the flags of the settings in hand";
    EXPECT_EQ(gProducts, products);
    EXPECT_EQ(MainPageVariant[4], variant);
    if (gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF == 0) {
      const int32_t want = IdleCtrl_PageKind() == IdlePage_InputParam ? kIdlePanelForkLift : kIdlePanelTruck;
      EXPECT_EQ(IdlePanel_LayoutOf(MainPageDlg[4][1]), want) << "the panel is laid for the flags its fillers use";
    }
    UiTest_CheckCaptions(0);
    EXPECT_TRUE(UiTest_CutCaptions().empty())
        << UiTest_CutCaptions().size() << " cut, the first: " << UiTest_CutCaptions()[0].Describe();
    UiTest_Shot(std::string(c.name) + "-idle-page-after-the-calculator");
    UiTest_Click(IDC_BUTTON_Exit);
  }});
}

// The sanitized suite takes the school bus and the other way round.
std::vector<HandCase> HandCases() {
  if (!kTestsSanitized) return {std::begin(kCases), std::end(kCases)};
  return {kCases[0], kCases[4]};
}

INSTANTIATE_TEST_SUITE_P(IdleLayout, FlagsInHand, ::testing::ValuesIn(HandCases()),
                         [](const ::testing::TestParamInfo<HandCase>& i) { return std::string(i.param.name); });

// ---- Another module connected after READ ----

// The module read, the module connected when the calculator opens, and
// which calculator the menu opens.
struct SwapCase {
  const char* read;
  const char* connected;
  bool threeSensors = false;
};
void PrintTo(const SwapCase& c, std::ostream* os) { *os << c.read << " read, " << c.connected << " connected"; }

// What the settings in hand know of their module beyond the fields of
// sides::All: the products, the generation and structure, the
// identification block's head and the tabs' page variants.
std::string ModuleFields() {
  std::ostringstream o;
  o << "products " << gProducts << ", gen2 " << gGen2Product << ", structure " << gExtDataStructNo << ", head "
    << gEcmIdByte5 << " " << gEcmOptionBits << " " << gEcmOptionByte_Cur << " " << gEcmOptionBits2 << " "
    << gEcmSettingBits2_Cur << " " << gEcmOptionBits3 << " " << gEcmIdKeptWord << ", zones " << gIrRfZoneCount
    << ", variants";
  for (int t = 1; t <= kMainTabs; ++t) o << " " << MainPageVariant[t];
  return o.str();
}

const SwapCase kSwaps[] = {
    {"idle-gen2-complete", "ardo-s2-settings"},       {"ardo-s2-settings", "idle-s1-iso-complete"},
    {"ardo-s2-settings", "bigquill-complete"},   // the telematics page's variant
    {"idle-s1-complete", "ardo-gen1-settings"},  // structure 0: the frame positions
    {"idle-gen2-complete", "ardo-s2-settings", true},
};

// What the calculator sets by a rule of its own: the page refresh on a
// percent-throttle module gives the idle-switch transition the volts of its
// count.
const std::set<std::string> kCalculatorRules = {"single.gArdo_IdleSwitchTransitionV"};

class AnotherModule : public AppsCalcModuleInHand, public ::testing::WithParamInterface<SwapCase> {};

// READ and COPY one module, then another connected: the calculator opened
// and closed with Esc leaves every setting, feature flag and what the
// settings know of their module as READ gave them.
TEST_P(AnotherModule, LeavesTheSettingsInHandAsReadGaveThem) {
  static SwapCase c;
  c = GetParam();
  Start(std::string(c.read) + ":gen2");
  Run({[] {
    UiTest_Click(IDC_BUTTON_Read);
    UiTest_Click(IDC_BUTTON_Copy);
    Msg_ResetRecorder();
    if (c.threeSensors) gPfArdo_3APPS = 1;
    const sides::Snapshot before = sides::All();
    const ProductFeatureFlags flags = gProductFeatureFlags;
    const std::string module = ModuleFields();
    Sim_Stop();
    ASSERT_TRUE(Sim_Start(std::string(c.connected) + ":gen2"));
    const std::string opened = OpenTheCalculatorAndEsc();
    Msg_ResetRecorder();
    EXPECT_EQ(opened, c.threeSensors ? "APPS_Calculator (three sensors)" : "APPS_Calculator");
    EXPECT_EQ(FlagsApart(flags, gProductFeatureFlags), "");
    EXPECT_EQ(ModuleFields(), module);
    EXPECT_EQ(sides::Join(sides::Differences(before, sides::All(), kCalculatorRules)), "");
    UiTest_Click(IDC_BUTTON_Exit);
  }});
}

// The sanitized suite takes a structure-2 and a structure-0 module.
std::vector<SwapCase> Swaps() {
  if (!kTestsSanitized) return {std::begin(kSwaps), std::end(kSwaps)};
  return {kSwaps[0], kSwaps[3]};
}

INSTANTIATE_TEST_SUITE_P(Connected, AnotherModule, ::testing::ValuesIn(Swaps()),
                         [](const ::testing::TestParamInfo<SwapCase>& i) {
                           std::string n = std::string(i.param.read) + "_" + i.param.connected +
                                           (i.param.threeSensors ? "_three" : "");
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

}  // namespace
