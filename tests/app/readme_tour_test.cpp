// The README's first tour, step by step, on the module `scripts/run
// --simulate` starts (ardo-s2-settings): the programmer's version label,
// READ, COPY, the New box step 4 names (its caption read from README.md)
// typed into, PROGRAM and READ again, then File > "Save File As......." and
// File > "Open".
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <unistd.h>

#include "app/pages/speed_page.h"
#include "support/source_root.h"
#include "support/screen_tour_test.h"

namespace {

// The caption of the box step 4 names: the first quoted text after "say".
std::string ReadmeTourBox() {
  std::ifstream in(std::string(kCorvanSourceRoot) + "/README.md");
  std::stringstream text;
  text << in.rdbuf();
  const std::string s = text.str();
  const size_t tour = s.find("## A first tour");
  std::smatch m;
  const std::string rest = tour == std::string::npos ? "" : s.substr(tour);
  return std::regex_search(rest, m, std::regex("say\\s+\"([^\"]+)\"")) ? m[1].str() : "";
}

class ReadmeTour : public ScreenTourTest {};

TEST_F(ReadmeTour, EveryStepFindsWhatItNamesOnTheDefaultModule) {
  static std::string box, folder;
  box = ReadmeTourBox();
  ASSERT_NE(box, "") << "README.md's step 4 names a box";
  char tmpl[] = "/tmp/corvan-readme-tourXXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  folder = tmpl;
  const UiHandle dlg = ScreenTour_Start("ardo-s2-settings:gen2");
  ASSERT_NE(dlg, 0);
  UiTest_Then([] {
    EXPECT_EQ(UiTest_Text(IDC_LABEL_Version), "Version 6.01");
    UiTest_Click(IDC_BUTTON_Read);
    UiTest_Click(IDC_BUTTON_Copy);
    Msg_ResetRecorder();
    EXPECT_EQ(Ui_TabText(UiTest_ActiveDialog(), IDC_TAB_Main, 1), "Ardo1");
    UiTest_SelectTab(IDC_TAB_Main, 1);
    // The New caption and its box beside it: speed 1's On frequency.
    EXPECT_EQ(UiTest_Text(0x85F), box);
    EXPECT_TRUE(UiTest_Shown(0x85F) && UiTest_Shown(0x83F) && UiTest_Enabled(0x83F));
    // A value outside the box's limits is brought within them.
    UiTest_Type(0x83F, "99999");
    UiTest_Key(UiKey_Tab);
    EXPECT_NE(UiTest_Text(0x83F), "99999.000");
    Msg_ResetRecorder();
    UiTest_Type(0x83F, "125");
    UiTest_Key(UiKey_Tab);
    EXPECT_EQ(UiTest_Text(0x83F), "125.000");
    UiTest_Click(IDC_BUTTON_Program);
    UiTest_Click(IDC_BUTTON_Read);
    Msg_ResetRecorder();
    UiTest_SelectTab(IDC_TAB_Main, 1);
    EXPECT_EQ(UiTest_Text(0x83B), "125.000") << "the Current column shows what was typed";
    UiTest_QueueFile(folder + "/tour.txt");
    UiTest_Menu(0xCB);
    EXPECT_TRUE(std::filesystem::exists(folder + "/tour.txt"));
    UiTest_QueueFile(folder + "/tour.txt");
    UiTest_Menu(0xC9);
    UiTest_SelectTab(IDC_TAB_Main, 1);
    EXPECT_EQ(UiTest_Text(0x83B), "125.000");
    UiTest_Click(IDC_BUTTON_Exit);
  });
  Ui_DialogModal(dlg);
  UiTest_DropSteps();
  EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
  std::filesystem::remove_all(folder);
}

}  // namespace
