// The particulate-filter page (tab 4, variant 2) against the simulated
// particulate-filter idle control: READ and COPY fill its columns, the New
// entries with their limits, the audible-warning box, the page a T6 truck
// gets instead, "DPF CAN Info", and PROGRAM then READ bringing the edits
// back.
#include "app/pages/dpf_page.h"

#include "app/pages/idle_page.h"
#include "commands/module_roads.h"
#include "page_fixture.h"
#include "screens/shutdown/engine_monitors.h"
#include "settings/feature_flags.h"
#include "settings/idle_settings.h"
#include "settings/settings_copy.h"

namespace {

// Each test starts with the simulated module read and copied, so the Current and New settings hold
// the same values before a step runs. No window exists at that point: a test hosts one through
// OnPage, or calls Host itself, and its steps run while that window is up. The settings and
// feature flags are globals that outlive the window, which lets a test edit New on the page, then
// program and read after OnPage returns.
class DpfPage : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    UiTest_SetShotName(std::string(info->test_suite_name()) + "." + info->name());
    Start("idle-s1-dpf-complete:gen2");
    EcmIdTable_Init();
    gCorvanHighSpeed = 1;
    // The simulator must be running before this read, and the copy needs what the read stored. A
    // fatal failure here makes GoogleTest skip the test body.
    ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done);
    Copy_AllBlocks();
    // Reset last, so a test that expects no messages sees just those its own steps cause.
    Msg_ResetRecorder();
  }
  // The main window with tab 4 on its particulate-filter page, filled.
  // The page variant READ chose, on the window just built.
  static void ShowDpfPage() {
    int32_t products = gProducts;
    MainTab4_Select_Variant(gMainDlg, products, gMainTabIndex);
    SelectTab(4);
  }
  static void OnPage(std::function<void(UiHandle)> steps) {
    Host({[steps] {
      ShowDpfPage();
      const UiHandle page = Page(4, 2);
      // ASSERT returns from this lambda alone: with the page hidden, the steps are skipped and the
      // test is marked failed.
      ASSERT_TRUE(Ui_DialogShown(page));
      // READ and COPY ran before this window was built, so both columns are filled from the
      // globals here.
      CurSet_Show_IdleCtrl(page);
      NewSet_Show_IdleCtrl(page);
      Shot(page, "dpf_page");
      steps(page);
    }});
  }
};

TEST_F(DpfPage, ReadAndCopyFillBothColumns) {
  ASSERT_EQ(gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF, 1);
  EXPECT_EQ(MainPageVariant[4], 2);
  OnPage([](UiHandle page) {
    struct Row {
      int cur, neu;
      const char* shown;
    };
    const Row rows[] = {{1441, 1442, "80.00"}, {1443, 1444, "40.00"}, {1445, 1446, "90.00"}, {1447, 1448, "30.00"},
                        {1476, 1477, "345"},   {1482, 1483, "12"},    {1451, 1454, "1.50"},  {1452, 1455, "2.50"},
                        {1453, 1456, "3"}};
    for (const Row& r : rows) {
      EXPECT_EQ(Ui_GetText(page, r.cur), r.shown) << r.cur;
      EXPECT_EQ(Ui_GetText(page, r.neu), r.shown) << r.neu;
    }
    EXPECT_TRUE(Ui_GetCheck(page, 1449));
    EXPECT_TRUE(Ui_GetCheck(page, IDC_DPF_WarningNew));
    // With the warning off in Current, its three boxes do not apply there.
    gIdleCtrlCur.IdleCTRLMCFADPFPerkinsAudivleRegenWarnin = 0;
    CurSet_Show_IdleCtrl(page);
    for (int id : {1451, 1452, 1453}) {
      EXPECT_EQ(Ui_GetText(page, id), "N/A") << id;
      EXPECT_FALSE(Ui_IsEnabled(page, id)) << id;
    }
    // Each column follows its own warning flag: New still has it on, so its box stays enabled.
    EXPECT_TRUE(Ui_IsEnabled(page, 1454));
  });
}

TEST_F(DpfPage, NewEntriesAreClippedAndTheRegenCounterIsReadOnly) {
  OnPage([](UiHandle) {
    struct Entry {
      int id;
      const char* typed;
      const char* shown;
    };
    // Values are clipped, then rounded to the box's format: 300 becomes 250.00, and text that is
    // no number counts as 0. Whole-number boxes round an exact half to even, so 12.5 gives 12 but
    // 13.5 gives 14. The two 1456 entries run in order, leaving the 14 checked below.
    const Entry entries[] = {{1442, "300", "250.00"}, {1444, "-5", "0.00"},    {1446, "abc", "0.00"},
                             {1448, "12.346", "12.35"}, {1454, "251", "250.00"}, {1456, "12.5", "12"},
                             {1456, "13.5", "14"},      {1483, "70000", "65535"}, {1483, "-1", "0"}};
    for (const Entry& e : entries) {
      UiTest_Type(e.id, e.typed);
      EXPECT_EQ(UiTest_Text(e.id), e.shown) << e.id << " " << e.typed;
    }
    EXPECT_EQ(gIdleCtrlNew.IdleCTRLMCFADPFPerkinsDPFRegenNeededThre, 250);
    EXPECT_EQ(gIdleCtrlNew.IdleCTRLMCFADPFPerkinsDPFNumberOfWarning, 14);
    // The regen counter box takes no typing and no edit.
    const UiHandle page = Page(4, 2);
    Ui_SetText(page, IDC_DPF_RegenCounterNew, "999");
    // Setting the text and sending the focus loss directly reaches the edit handler even though
    // the box takes no typing; the field must still hold the 345 that was read.
    Dpf_RegenWarning_ScreenCB(page, UiEvent{UiMsg_Command, IDC_DPF_RegenCounterNew, UiCode_KillFocus});
    EXPECT_EQ(gIdleCtrlNew.IdleCTRLMCFADPFPerkinsDPFRegenCounter, 345);
  });
  EXPECT_TRUE(Msg_Recorded().empty());
}

TEST_F(DpfPage, WarningBoxShowsOrGreysTheWarningRowsAndKeepsTheirValues) {
  OnPage([](UiHandle) {
    UiTest_Click(IDC_DPF_WarningNew);
    EXPECT_EQ(gIdleCtrlNew.IdleCTRLMCFADPFPerkinsAudivleRegenWarnin, 0);
    for (int id : {1454, 1455, 1456}) {
      EXPECT_EQ(UiTest_Text(id), "N/A") << id;
      EXPECT_FALSE(UiTest_Enabled(id)) << id;
    }
    // The box reads N/A but the field keeps 1.5, which is what the second click shows again.
    EXPECT_EQ(gIdleCtrlNew.IdleCTRLMCFADPFPerkinsDPFWarningONTimeS, 1.5L);
    UiTest_Click(IDC_DPF_WarningNew);
    EXPECT_EQ(UiTest_Text(1454), "1.50");
    EXPECT_EQ(UiTest_Text(1456), "3");
    // A click on the Current box is undone.
    UiTest_Click(1449);
    EXPECT_TRUE(UiTest_Checked(1449));
  });
}

TEST_F(DpfPage, AT6TruckGetsTheSecondIdleLayoutInstead) {
  Host({[] {
    int32_t products = gProducts;
    // The particulate-filter flag from READ is still set, so this shows the T6 flag taking
    // precedence. Clearing it brings variant 2 back.
    gPfArdo_T6Truck = 1;
    MainTab4_Select_Variant(gMainDlg, products, gMainTabIndex);
    EXPECT_EQ(MainPageVariant[4], 3);
    gPfArdo_T6Truck = 0;
    MainTab4_Select_Variant(gMainDlg, products, gMainTabIndex);
    EXPECT_EQ(MainPageVariant[4], 2);
  }});
}

TEST_F(DpfPage, CanInfoOpensTheMonitor) {
  Host({[] {
          ShowDpfPage();
          UiTest_Click(IDC_DPF_CanInfo);
        },
        [] {
          // This step runs against the dialog the click opened, and has to leave it through its
          // Exit button.
          EXPECT_EQ(UiTest_Caption(), "IdleCtrl-DPF-CAN");
          UiTest_Click(IDC_DPFMON_Exit);
        }});
}

TEST_F(DpfPage, ProgramThenReadReturnsTheEdits) {
  OnPage([](UiHandle) {
    UiTest_Type(1442, "120");
    UiTest_Type(1448, "45");
    UiTest_Type(1456, "7");
    UiTest_Type(1483, "3");
    // Clicked last because it greys box 1456; the 7 typed there must still reach the module.
    UiTest_Click(IDC_DPF_WarningNew);
  });
  ASSERT_TRUE(Program_Module(RoadScreens{})) << Program_NotWrittenText();
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done);
  const IdleCtrlSettings& c = gIdleCtrlCur;
  // The module started with 80, 30, 3 and 12 in these four fields and the warning on, so a PROGRAM
  // that wrote nothing would fail here.
  EXPECT_EQ(c.IdleCTRLMCFADPFPerkinsDPFRegenNeededThre, 120);
  EXPECT_EQ(c.IdleCTRLMCFADPFPerkinsDPFRegenOnOccuring_2, 45);
  EXPECT_EQ(c.IdleCTRLMCFADPFPerkinsDPFNumberOfWarning, 7);
  EXPECT_EQ(c.IdleCTRLMCFADPFPerkinsDPFResetableRegenC, 3);
  EXPECT_EQ(c.IdleCTRLMCFADPFPerkinsAudivleRegenWarnin, 0);
  EXPECT_EQ(c.IdleCTRLMCFADPFPerkinsDPFRegenCounter, 345);
}

}  // namespace
