// A screen opened again gives back what was programmed: after a first
// plain round (READ, COPY, PROGRAM, READ), a screen is opened after COPY, a
// box gets its texts typed, the screen is closed and the module programmed
// and read; then the screen is opened again and closed with Esc, and the
// module programmed and read once more. The module holds what the first
// PROGRAM wrote; where the last text typed is the one the box showed at
// the opening, that is what the first round left.
#include <gtest/gtest.h>

#include <sstream>

#include "app/pages/speed_page.h"
#include "app/pages/telematics_page.h"
#include "app/vehicle/vehicle_ids.h"
#include "support/complete_profiles.h"
#include "support/module_blocks.h"
#include "support/sanitized.h"
#include "support/screen_tour_test.h"

namespace {

using ReopenBlocks = ModuleBlocks;

ReopenBlocks ReopenBytes() { return ModuleBlocks_Stored(); }

// The frame bytes (data byte 0 is frame byte 5) that differ.
std::string ReopenChanged(const ReopenBlocks& was, const ReopenBlocks& now) {
  std::ostringstream s;
  for (const auto& [key, bytes] : now) {
    const auto it = was.find(key);
    if (it == was.end() || it->second.size() != bytes.size()) {
      s << "\n  " << key << ": other block";
      continue;
    }
    for (size_t i = 0; i < bytes.size(); ++i)
      if (bytes[i] != it->second[i])
        s << "\n  " << key << " frame byte " << i + 5 << ": " << std::hex << int(it->second[i]) << " -> "
          << int(bytes[i]) << std::dec;
  }
  return s.str();
}

void ReopenProgramAndRead() {
  Msg_ResetRecorder();
  UiTest_Click(IDC_BUTTON_Program);
  Msg_ResetRecorder();
  UiTest_Click(IDC_BUTTON_Read);
  Msg_ResetRecorder();
}

struct ReopenRow {
  const char* name;
  const char* profile;
  int tab;     // the page of the opener
  int opener;  // a control of the page that opens the screen
  int box;
  std::vector<std::string> typed;  // in turn; "" is the text the box showed
};
void PrintTo(const ReopenRow& r, std::ostream* os) { *os << r.name; }

class Reopened : public ScreenTourTest, public ::testing::WithParamInterface<ReopenRow> {};

TEST_P(Reopened, TheModuleKeepsWhatWasProgrammed) {
  static ReopenRow r;
  static ReopenBlocks settled, programmed, again;
  static std::string shown;
  r = GetParam();
  const UiHandle dlg = ScreenTour_Start(std::string(r.profile) + ":gen2");
  ASSERT_NE(dlg, 0);
  UiTest_Then([] {
    UiTest_Click(IDC_BUTTON_Read);
    UiTest_Click(IDC_BUTTON_Copy);
    ReopenProgramAndRead();
    settled = ReopenBytes();
    UiTest_Click(IDC_BUTTON_Copy);
    UiTest_SelectTab(IDC_TAB_Main, r.tab - 1);
    UiTest_Then([] {
      ASSERT_TRUE(UiTest_Shown(r.box) && UiTest_Enabled(r.box));
      shown = UiTest_Text(r.box);
      for (const std::string& t : r.typed) UiTest_Type(r.box, t.empty() ? shown : t);
      UiTest_Key(UiKey_Escape);
    });
    UiTest_Click(r.opener);
    ReopenProgramAndRead();
    programmed = ReopenBytes();
    UiTest_SelectTab(IDC_TAB_Main, r.tab - 1);
    UiTest_Then([] { UiTest_Key(UiKey_Escape); });
    UiTest_Click(r.opener);
    ReopenProgramAndRead();
    again = ReopenBytes();
    UiTest_Click(IDC_BUTTON_Exit);
  });
  Ui_DialogModal(dlg);
  UiTest_DropSteps();
  Sys_ShellOpen_SetHandler(nullptr);
  EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
  EXPECT_NE(ReopenChanged(settled, programmed) == "", r.typed.back().empty() ? false : true)
      << "the typed value reaches the module; the text shown, typed last, leaves it as it was";
  if (r.typed.back().empty()) EXPECT_EQ(ReopenChanged(settled, programmed), "") << "shown " << shown;
  EXPECT_EQ(ReopenChanged(programmed, again), "");
}

const ReopenRow kReopenRows[] = {
    // The vehicle ID typed on "Settings Info": the opening takes the ID
    // from the telematics New settings.
    {"VehicleIdOnSettingsInfo", "bigquill-complete", 5, IDC_TP_Identity, IDC_VI_VehicleId, {"4659"}},
    // Speed 3's APPS1 of a dual joystick: another value, then the text the
    // box showed (3.032, count 320).
    {"Speeds34Apps1TypedOverAnother", "ardo-s2-settings", 2, IDC_ARDO_Speeds34, 0x6BB, {"4.032", ""}},
    {"Speeds34Apps1TypedOverAnotherT6", "ardo-t6-complete", 2, IDC_ARDO_Speeds34, 0x6BB, {"4.032", ""}},
    {"Speeds34Apps1Typed", "ardo-s2-settings", 2, IDC_ARDO_Speeds34, 0x6BB, {"3.5"}},
};

INSTANTIATE_TEST_SUITE_P(Screens, Reopened, ::testing::ValuesIn(kReopenRows),
                         [](const ::testing::TestParamInfo<ReopenRow>& i) { return std::string(i.param.name); });

// ---- Every screen of the tour ----

// The first box of the active window the user can type into, as the focus
// reaches them going round from the first tab stop; 0 when none.
int ReopenFirstBox() {
  UiTest_Tab();
  const UiHandle start = Ui_FocusHandle();
  if (start == 0) return 0;
  for (int i = 0; i < 400; ++i) {
    const int id = Ui_ControlId(Ui_FocusHandle());
    if (UiTest_IsTypingBox(id) && UiTest_Shown(id) && UiTest_Enabled(id) && UiTest_Text(id) != "N/A") return id;
    UiTest_Tab();
    if (Ui_FocusHandle() == start) break;
  }
  return 0;
}

// A shown number moved by one step of its last digit (a text with no
// digits comes back as it is, and the box then takes nothing).
std::string ReopenMoved(std::string t) {
  for (size_t i = t.size(); i-- > 0;)
    if (t[i] >= '0' && t[i] <= '8') {
      ++t[i];
      return t;
    } else if (t[i] == '9') {
      --t[i];
      return t;
    }
  return t;
}

// Which openings of a tour are edited and opened again: a fixed sample by
// name, FNV-1a of the name with the seed 101 folded in, one in every
// `every` (the others are opened twice and nothing more).
bool ReopenSampled(const std::string& opening, uint32_t every) {
  uint32_t h = 2166136261u ^ 101u;
  for (unsigned char c : opening) h = (h ^ c) * 16777619u;
  return h % every == 0;
}

constexpr uint32_t kReopenEvery = kTestsSanitized ? 6 : 3;

// The state of the opening pair under way: each screen is opened twice in
// a row, the first time after COPY with its first box edited, then PROGRAM
// and READ; the second time closed with Esc, then PROGRAM and READ again.
struct ReopenPair {
  bool second = false;
  bool sampled = false;
  std::string typed;
  ReopenBlocks programmed;
};
ReopenPair gReopenPair;

class ReopenedTour : public ScreenTourTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ReopenedTour, EveryScreenOpenedAgainKeepsWhatWasProgrammed) {
  static std::string name;
  static std::vector<TourOpening> openings;
  name = GetParam();
  openings.clear();
  gReopenPair = {};
  const UiHandle dlg = ScreenTour_Start(GetParam() + ":gen2");
  ASSERT_NE(dlg, 0);
  UiTest_Then([] {
    UiTest_Click(IDC_BUTTON_Read);
    UiTest_Click(IDC_BUTTON_Copy);
    ReopenProgramAndRead();
    const TourWatch watch{
        [] {
          if (!gReopenPair.second) UiTest_Click(IDC_BUTTON_Copy);
        },
        [](const std::string& opening) -> std::string {
          ReopenPair& p = gReopenPair;
          p.second = !p.second;
          if (!p.sampled) return "";
          ReopenProgramAndRead();
          if (p.second) {
            p.programmed = ReopenBytes();
            return "";
          }
          p.sampled = false;
          const std::string moved = ReopenChanged(p.programmed, ReopenBytes());
          return moved.empty() ? "" : "typed " + p.typed + moved;
        },
        [](const std::string& opening) {
          ReopenPair& p = gReopenPair;
          if (p.second) return;
          p.sampled = ReopenSampled(opening, kReopenEvery);
          p.typed.clear();
          if (!p.sampled) return;
          const int box = ReopenFirstBox();
          if (box == 0) return;
          p.typed = ReopenMoved(UiTest_Text(box));
          UiTest_Type(box, p.typed);
          Msg_ResetRecorder();
        }};
    ScreenTour_OpenAll(name, openings, 2, &watch);
    UiTest_Click(IDC_BUTTON_Exit);
  });
  ScreenTour_RunExpectingNothingWatched(dlg, openings);
}

// The modules toured: a fixed sample, every fourth of the list from the
// second in the plain suite (one opening in three edited), every 24th from
// the second in the sanitized suite (one in six), where a tour costs four
// times as much. (The screen rounds tour every third from the first.)
std::vector<std::string> ReopenProfiles() {
  const size_t step = kTestsSanitized ? 24 : 4;
  std::vector<std::string> sample;
  for (size_t i = 1; i < complete::kProfiles.size(); i += step) sample.push_back(complete::kProfiles[i]);
  return sample;
}

INSTANTIATE_TEST_SUITE_P(Complete, ReopenedTour, ::testing::ValuesIn(ReopenProfiles()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return complete::TestName(i.param); });

}  // namespace
