// The screens keep the module's bytes: over every complete simulated module,
// after a first plain round (READ, COPY, PROGRAM, READ, which settles the
// bytes PROGRAM writes by its layout), every screen the pages and the menu
// open (the tour of tests/support/screen_tour.h) is opened after COPY with
// each of its boxes' shown texts typed back, closed, and the module
// programmed and read; then every screen is opened and closed again after
// COPY, and the module programmed and read once more. The module holds the
// bytes the first round left: a value nobody typed, or a text typed back as
// it was shown, goes back as the module held it. (The sanitized suite tours
// a fixed sample of the modules: ScreenRoundsProfiles.)
#include <fnmatch.h>
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "support/complete_profiles.h"
#include "support/module_blocks.h"
#include "support/sanitized.h"
#include "app/pages/speed_page.h"
#include "support/screen_tour_test.h"

namespace {

using RoundsBlocks = ModuleBlocks;

RoundsBlocks ScreenRoundsBytes() { return ModuleBlocks_Stored(); }

// Module bytes the tour moves by design: "Capture #1" to "Capture #3" of
// the idle page (the T6 page's #1 and #2) open no screen; a click takes the pedal's position now from
// the module into its idle-up row's New voltages, which is what they are
// for. The configuration screen's speed-input refresh sets the
// independent-mode flag from the inputs whenever it runs, as its rule says
// (a module holding neither mode gets the independent one).
struct ScreenRoundsWaiting {
  const char* profile;
  const char* block;
  int first, last;
  const char* fault;
};
constexpr const char* kRoundsCapture = "idle page's Capture #1 to #3: the pedal's position taken (by design)";
constexpr const char* kRoundsIndep = "configuration screen: the independent-mode flag from the inputs (by design)";
const ScreenRoundsWaiting kScreenRoundsWaiting[] = {
    {"idle-gen2-complete", "0x82/0x80/0", 53, 64, kRoundsCapture},
    {"idle-s1-complete", "0x82/0x0/0", 23, 34, kRoundsCapture},
    {"idle-s1-warmup-complete", "0x82/0x0/0", 23, 34, kRoundsCapture},
    {"ardo-s2-settings", "0x65/0x0/1", 11, 11, kRoundsIndep},
    {"ardo-t6-complete", "0x65/0x0/1", 11, 11, kRoundsIndep},
    {"ardo-t6-complete", "0x82/0x0/0", 27, 30, kRoundsCapture},
    {"ardo-s2-enhanced", "0x65/0x0/1", 11, 11, kRoundsIndep},
};

bool ScreenRoundsIsWaiting(const std::string& profile, const std::string& block, size_t frameByte) {
  for (const ScreenRoundsWaiting& w : kScreenRoundsWaiting)
    if (profile == w.profile && block == w.block && frameByte >= size_t(w.first) && frameByte <= size_t(w.last))
      return true;
  return false;
}

// The blocks and frame bytes (data byte 0 is frame byte 5) that differ,
// but those the tour moves by design.
std::string ScreenRoundsChanged(const RoundsBlocks& was, const RoundsBlocks& now, const std::string& profile = "") {
  std::ostringstream s;
  for (const auto& [key, bytes] : now) {
    const auto it = was.find(key);
    if (it == was.end()) {
      s << "\n  " << key << ": new block";
      continue;
    }
    if (it->second.size() != bytes.size()) s << "\n  " << key << ": " << it->second.size() << " -> " << bytes.size();
    for (size_t i = 0; i < std::min(bytes.size(), it->second.size()); ++i)
      if (bytes[i] != it->second[i] && !ScreenRoundsIsWaiting(profile, key, i + 5))
        s << "\n  " << key << " frame byte " << i + 5 << ": " << std::hex << int(it->second[i]) << " -> "
          << int(bytes[i]) << std::dec;
  }
  return s.str();
}

// The boxes of the active window the user can type into, as the focus
// reaches them going round from the first tab stop.
std::vector<int> ScreenRoundsBoxes() {
  std::vector<int> boxes;
  UiTest_Tab();
  const UiHandle start = Ui_FocusHandle();
  if (start == 0) return boxes;
  for (int i = 0; i < 400; ++i) {
    const int id = Ui_ControlId(Ui_FocusHandle());
    if (UiTest_IsTypingBox(id) && UiTest_Shown(id) && UiTest_Enabled(id) &&
        std::find(boxes.begin(), boxes.end(), id) == boxes.end())
      boxes.push_back(id);
    UiTest_Tab();
    if (Ui_FocusHandle() == start) break;
  }
  return boxes;
}

// The boxes of the opening under way whose text typed back came back
// otherwise ("0xID: typed -> shown").
std::string gScreenRoundsMoved;

// Boxes that show a value the module holds outside what the box takes
// (the simulated modules' seeds): typed back, the box brings it within its
// limits, as it does any typed value, and shows so. They are not typed
// into, by opening ('*' for any run of characters) and box.
struct ScreenRoundsClip {
  const char* opening;
  int box;
  const char* why;
};
const ScreenRoundsClip kScreenRoundsClips[] = {
    {"* / menu 209", 0x5E1, "a turn-off delay of 1.2 or 1.5 s, below the box's 2 s"},
    {"tessarin-s1-complete / menu 209", 0x5EF, "a noise filter maximum speed of 0, below the box's 10 Hz"},
    {"ardo-gen1-settings / page 1 / V*", 0x71D, "a tuning range of 71,410 Hz, above the box's 65,535"},
    {"ardo-t6-complete / page 1 / CAN Decode", 0x6E3, "a CAN message with no scale factor (0), below the box's lowest"},
};

bool ScreenRoundsClips(const std::string& opening, int box) {
  for (const ScreenRoundsClip& c : kScreenRoundsClips)
    if (c.box == box && fnmatch(c.opening, opening.c_str(), 0) == 0) return true;
  return false;
}

// Each box's shown text typed back, in the order the focus reaches them.
void ScreenRoundsTypeBack(const std::string& opening) {
  for (int id : ScreenRoundsBoxes()) {
    if (!UiTest_Shown(id) || !UiTest_Enabled(id) || ScreenRoundsClips(opening, id)) continue;
    const std::string shown = UiTest_Text(id);
    UiTest_Type(id, shown);
    if (UiTest_Text(id) != shown) {
      char b[16];
      std::snprintf(b, sizeof b, "0x%X", id);
      gScreenRoundsMoved += std::string(" ") + b + ": '" + shown + "' -> '" + UiTest_Text(id) + "'";
    }
  }
  Msg_ResetRecorder();
}


class ScreenRounds : public ScreenTourTest, public ::testing::WithParamInterface<std::string> {};

void ScreenRoundsProgramAndRead() {
  Msg_ResetRecorder();
  UiTest_Click(IDC_BUTTON_Program);
  Msg_ResetRecorder();
  UiTest_Click(IDC_BUTTON_Read);
  Msg_ResetRecorder();
}

TEST_P(ScreenRounds, TwoVisitsAndTheShownTextsTypedBackKeepTheModuleBytes) {
  const UiHandle dlg = ScreenTour_Start(GetParam() + ":gen2");
  ASSERT_NE(dlg, 0);
  static RoundsBlocks settled, after;
  static std::vector<TourOpening> openings;
  static std::string name;
  openings.clear();
  name = GetParam();
  UiTest_Then([] {
    UiTest_Click(IDC_BUTTON_Read);
    UiTest_Click(IDC_BUTTON_Copy);
    ScreenRoundsProgramAndRead();
    settled = ScreenRoundsBytes();
    const TourWatch typeBack{[] { gScreenRoundsMoved.clear(); }, [](const std::string&) { return gScreenRoundsMoved; },
                             ScreenRoundsTypeBack};
    UiTest_Click(IDC_BUTTON_Copy);
    ScreenTour_OpenAll(name, openings, 1, &typeBack);
    ScreenRoundsProgramAndRead();
    UiTest_Click(IDC_BUTTON_Copy);
    ScreenTour_OpenAll(name, openings);
    ScreenRoundsProgramAndRead();
    after = ScreenRoundsBytes();
    UiTest_Click(IDC_BUTTON_Exit);
  });
  ScreenTour_RunExpectingNothingWatched(dlg, openings);
  EXPECT_EQ(ScreenRoundsChanged(settled, after, GetParam()), "");
}

// One screen opened after COPY and closed with Esc, twice, with PROGRAM and
// READ after each visit; on the first, one of its boxes gets its shown text
// typed back. The module keeps the bytes a first plain round left.
struct VisitRow {
  const char* name;
  const char* profile;
  int tab;     // the page of the opener
  int opener;  // a page button, or 0 for the menu entry
  int menu;
  int box;  // the box typed back on the first visit, or 0
};

void PrintTo(const VisitRow& r, std::ostream* os) { *os << r.name; }

class VisitedTwice : public ScreenTourTest, public ::testing::WithParamInterface<VisitRow> {};

TEST_P(VisitedTwice, TheModuleKeepsItsBytes) {
  static VisitRow r;
  r = GetParam();
  const UiHandle dlg = ScreenTour_Start(std::string(r.profile) + ":gen2");
  ASSERT_NE(dlg, 0);
  static RoundsBlocks settled, after;
  static std::string typed, shown;
  typed.clear();
  shown.clear();
  UiTest_Then([] {
    UiTest_Click(IDC_BUTTON_Read);
    UiTest_Click(IDC_BUTTON_Copy);
    ScreenRoundsProgramAndRead();
    settled = ScreenRoundsBytes();
    for (int visit = 0; visit < 2; ++visit) {
      UiTest_Click(IDC_BUTTON_Copy);
      UiTest_SelectTab(IDC_TAB_Main, r.tab - 1);
      UiTest_Then([visit] {
        if (r.box != 0 && visit == 0) {
          EXPECT_TRUE(UiTest_Shown(r.box) && UiTest_Enabled(r.box));
          typed = UiTest_Text(r.box);
          UiTest_Type(r.box, typed);
          shown = UiTest_Text(r.box);
        }
        UiTest_Key(UiKey_Escape);
      });
      if (r.menu != 0)
        UiTest_Menu(r.menu);
      else
        UiTest_Click(r.opener);
      ScreenRoundsProgramAndRead();
    }
    after = ScreenRoundsBytes();
    UiTest_Click(IDC_BUTTON_Exit);
  });
  Ui_DialogModal(dlg);
  Sys_ShellOpen_SetHandler(nullptr);
  EXPECT_TRUE(UiTest_Failures().empty());
  EXPECT_EQ(shown, typed);
  EXPECT_EQ(ScreenRoundsChanged(settled, after), "") << "typed " << typed;
}

const VisitRow kVisitRows[] = {
    // A module that holds no maximum-speed period (0): the sensors dialog
    // shows the longest and keeps none, and the noise filter's 500 Hz.
    {"SensorsNoPeriodHeld", "ardo-s2-enhanced", 2, 0, IDM_Sensors, 0},
    // A module without the idle-switch feature holding the switch on: the
    // calculator, the configuration screen and the speed 3 and 4 screen
    // show their corrections (switch off, APPS2 from APPS1) and store none.
    {"AppsCalculatorIdleSwitch", "ardo-gen2-s0-settings", 2, 0, IDM_AppsCalculator, 0},
    {"ConfigIdleSwitch", "ardo-gen2-s0-settings", 2, IDC_ARDO_Config, 0, 0},
    {"Speeds34Apps2", "ardo-gen2-s0-settings", 2, IDC_ARDO_Speeds34, 0, 0},
    // The fault screens closed as they opened: the module's fault flag
    // (which its fault switches need not match) and fault word stay.
    {"FaultBoxGen1", "ardo-gen1-settings", 2, IDC_ARDO_FaultNew, 0, 0},
    {"FaultBoxGen2S0", "ardo-gen2-s0-settings", 2, IDC_ARDO_FaultNew, 0, 0},
    {"FaultsMenuShutdownGen2", "shutdown-gen2-complete", 1, 0, IDM_Faults, 0},
    // Shown texts typed back. Speed 3's forward APPS1 of a dual joystick:
    // 3.032 shown from count 320.
    {"Speeds34DualJoystickApps1", "ardo-s2-settings", 2, IDC_ARDO_Speeds34, 0, 0x6BB},
    {"Speeds34DualJoystickApps1Enhanced", "ardo-s2-enhanced", 2, IDC_ARDO_Speeds34, 0, 0x6BB},
    // The traction clipping voltage in quarter steps of the idle voltage.
    {"TractionClipVoltage", "tessarin-gen1-complete", 1, 0, IDM_TractionControl, 0x68D},
    // The gen 2 traction's wheel slip from its gain.
    {"Gen2TractionSlip", "tessarin-gen2-complete", 1, 0, IDM_TractionControl, 0x5E2},
};

INSTANTIATE_TEST_SUITE_P(Screens, VisitedTwice, ::testing::ValuesIn(kVisitRows),
                         [](const ::testing::TestParamInfo<VisitRow>& i) { return std::string(i.param.name); });


// The modules the table tours: every complete module in the plain suite.
// The sanitized suite runs this program too, where a tour costs four times
// as much: there it tours a fixed sample, every third module of the list
// from the first (the speed-control modules, with the most screens, lead
// it); the plain suite tours them all.
std::vector<std::string> ScreenRoundsProfiles() {
  if (!kTestsSanitized) return complete::kProfiles;
  std::vector<std::string> sample;
  for (size_t i = 0; i < complete::kProfiles.size(); i += 3) sample.push_back(complete::kProfiles[i]);
  return sample;
}

INSTANTIATE_TEST_SUITE_P(Complete, ScreenRounds, ::testing::ValuesIn(ScreenRoundsProfiles()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return complete::TestName(i.param); });

}  // namespace
