// A screen opened again gives back what was programmed: after a first
// plain round (READ, COPY, PROGRAM, READ), a screen is opened after COPY, a
// box gets its texts typed, the screen is closed and the module programmed
// and read; then the screen is opened again and closed with Esc, and the
// module programmed and read once more. The module holds what the first
// PROGRAM wrote; where the last text typed is the one the box showed at
// the opening, that is what the first round left.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "app/pages/speed_page.h"
#include "app/pages/telematics_page.h"
#include "app/vehicle/vehicle_ids.h"
#include "support/screen_tour_test.h"

namespace {

using ReopenBlocks = std::map<std::string, std::vector<uint8_t>>;

ReopenBlocks ReopenBytes() {
  ReopenBlocks m;
  for (const SimStoredBlock& b : Sim_StoredBlocks()) {
    std::ostringstream k;
    k << std::hex << "0x" << int(b.address) << "/0x" << int(b.cmdSub) << "/" << std::dec << b.number;
    m[k.str()] = b.data;
  }
  return m;
}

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

}  // namespace
