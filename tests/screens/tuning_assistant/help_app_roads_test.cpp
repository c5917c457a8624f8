// The help application on the main window's speed-control page and against
// a module: the page's buttons open both windows, a copy refreshes the
// page's New column, and what "Copy to Screen" wrote comes back from the
// module after PROGRAM and READ.
#include "app/main_commands.h"
#include "app/pages/page_fixture.h"
#include "app/pages/page_table.h"
#include "app/pages/speed_page.h"
#include "commands/module_roads.h"
#include "foundation/format_mask.h"
#include "help_app_fixture.h"
#include "link/link_state.h"
#include "screens/tuning_assistant/ardo_extended.h"
#include "settings/settings_copy.h"

namespace {

class HelpAppPage : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    // This class builds on the page fixture, not on HelpAppTest, so the work area and the limits
    // are put back by hand. Otherwise the direction or a clone from an earlier test could still be
    // there.
    HelpAppTest::ResetWorkArea();
    Limits_Init(0);
  }
};

TEST_F(HelpAppPage, ThePageButtonsOpenTheWindowsAndACopyRefreshesTheNewColumn) {
  gProducts = 0x4;
  gGen2Product = 1;
  gPfArdo_4thSpeed = 1;
  gIdleApps1V = 0.5L;
  gWOTApps1V = 4.5L;
  // The level buttons of a speed are enabled only while its switch is on in New, so this must be
  // set before the window opens.
  gArdoNew.Velomance1AlgorithmTurnedON = 1;
  gArdoNew.SpeedLimit1OnHz = 1000;
  gArdoNew.SpeedLimit1Apps1V = 2.0L;
  Host({[] {
          TabPage_Switch(gMainDlg, gProducts, gMainTabIndex);
          SelectTab(2);
          UiTest_Click(IDC_ARDO_VeloHelp);
        },
        [] {
          EXPECT_EQ(UiTest_Caption(), "Velomance Help App");
          UiTest_Click(kHelpRows[0].bp[1]);  // "Hot" for speed 1
          UiTest_Click(IDC_HELP_BpCopy);
          UiTest_Click(IDC_HELP_BpExit);
        },
        [] {
          // The page's own table supplies the New control and its number format. The text must
          // already be current when the help window closes, without a change of tab.
          const PageField& off = kSpeedPage.Fields[SpeedRow(kGroupFwd1, kSpeedOffHz)];
          const UiHandle page = MainPageDlg[2][MainPageVariant[2]];
          EXPECT_GT(gArdoNew.SpeedLimit1OffHz, 1800);
          EXPECT_EQ(gArdoNew.SpeedLimit1OffHz, gHelpKpBp[0]);
          EXPECT_EQ(Ui_GetText(page, off.NewId), Format_Mask(gHelpKpBp[0], off.Mask));
          UiTest_Click(IDC_ARDO_Velomance);
        },
        [] {
          EXPECT_EQ(UiTest_Caption(), "Velomance Help App");
          UiTest_Key(UiKey_Escape);
        },
        [] { UiTest_Click(IDC_ARDO_Extended); },
        [] {
          EXPECT_EQ(UiTest_Caption(), "Ardo1- Extended");
          UiTest_Shot("HelpAppPage.Extended");
          UiTest_Key(UiKey_Escape);
        }});
}

class HelpAppModule : public HelpAppTest {};

TEST_F(HelpAppModule, CopiedGainsComeBackFromTheModule) {
  ASSERT_TRUE(Sim_Start("ardo-gen2-s0-settings:gen2"));
  Link_ResetState();
  EcmIdTable_Init();
  gCorvanHighSpeed = 1;
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << (Texts().empty() ? "" : Texts()[0]);
  // The read fills Current and this copy carries it to New, the record the help application works
  // on. Both switches are asserted next, since a speed that is off has its level buttons disabled.
  Main_Copy(0);
  ASSERT_EQ(gArdoNew.Velomance1AlgorithmTurnedON, 1);
  ASSERT_EQ(gArdoNew.Velomance2AlgorithmTurnedON, 1);
  Help({[] {
          UiTest_Click(kHelpRows[0].bp[1]);  // speed 1 "Hot"
          UiTest_Click(kHelpRows[1].bp[3]);  // speed 2 "Soft"
          UiTest_Click(IDC_HELP_BpCopy);
        },
        [] { UiTest_Click(IDC_HELP_BpExit); }});
  // The gains are noted before PROGRAM and compared with Current after the second read, so they
  // have passed through the module. Kp sits in OffHz, Ki in OnDelayMs and Kd in OffDelayMs.
  const std::array<Real, 6> written = {gArdoNew.SpeedLimit1OffHz, gArdoNew.SpeedLimit1OnDelayMs,
                                       gArdoNew.SpeedLimit1OffDelayMs, gArdoNew.SpeedLimit2OffHz,
                                       gArdoNew.SpeedLimit2OnDelayMs, gArdoNew.SpeedLimit2OffDelayMs};
  // Ties the first and the last value to the computed levels. Without this, a copy that wrote
  // nothing would come back unchanged and still pass.
  EXPECT_EQ(written[0], gHelpKpBp[0]);
  EXPECT_EQ(written[5], gHelpKdBp[1]);
  ASSERT_TRUE(Program_Module(RoadScreens{})) << (Texts().empty() ? "" : Texts()[0]);
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done);
  const std::array<Real, 6> back = {gArdoCur.SpeedLimit1OffHz, gArdoCur.SpeedLimit1OnDelayMs,
                                    gArdoCur.SpeedLimit1OffDelayMs, gArdoCur.SpeedLimit2OffHz,
                                    gArdoCur.SpeedLimit2OnDelayMs, gArdoCur.SpeedLimit2OffDelayMs};
  EXPECT_EQ(back, written);
}

// The tuned speed 1 of the structure-generation-2 modules, as the help
// application shows it after READ and COPY: its gains are those of a tuned
// truck (Ki modulation near the "Medium" 22 %), not 406.89 %.
TEST_F(HelpAppModule, TheSimulatedModulesTunedSpeedShowsPlausiblePercentages) {
  struct Case {
    const char* profile;
    const char* kp;
    const char* kpOnset;
    const char* ki;
    const char* kiMod;
    const char* kd;
    const char* kdMod;
  };
  const Case cases[] = {
      {"ardo-s2-settings", "1250", "55.13", "54", "21.97", "80", "3.97"},
      {"ardo-s2-speeds", "1250", "59.51", "54", "21.97", "80", "3.97"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile);
    // SetUp runs once for both profiles, so the work area is put back here, and Sim_Stop ends each
    // pass before the next Sim_Start.
    ResetWorkArea();
    ASSERT_TRUE(Sim_Start(c.profile));
    Link_ResetState();
    EcmIdTable_Init();
    gCorvanHighSpeed = 1;
    ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << (Texts().empty() ? "" : Texts()[0]);
    Main_Copy(0);
    ASSERT_EQ(gArdoNew.Velomance1AlgorithmTurnedON, 1);
    // Static, so that the step's lambda can reach it without a capture. It therefore keeps its
    // content from one pass to the next and has to be emptied first.
    static std::vector<std::string> shown;
    shown.clear();
    Help({[] {
      for (int id : kHelpRows[0].tune) shown.push_back(UiTest_Text(id));
      UiTest_Click(IDC_HELP_TuneExit);
    }});
    EXPECT_EQ(shown, (std::vector<std::string>{c.kp, c.kpOnset, c.ki, c.kiMod, c.kd, c.kdMod}));
    Sim_Stop();
  }
}

}  // namespace
