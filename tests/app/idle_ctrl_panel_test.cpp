// The idle-control panel: its two layouts on one page and the switch
// between them by selector.
#include <gtest/gtest.h>

#include "app/app_state.h"
#include "app/idle_ctrl_panel.h"
#include "app/screen_size.h"
#include "app/startup.h"
#include "settings/feature_flags.h"
#include "platform/ui/ui_test_harness.h"

namespace {

// Each test starts with the truck layout on a child page inside a host dialog. Both handles belong
// to the fixture, and the layout and feature flags are globals shared with other tests, so they
// are reset before and after each one.
class IdlePanel : public ::testing::Test {
 protected:
  void SetUp() override {
    UiTest_Begin();
    UiTest_SetShotName(::testing::UnitTest::GetInstance()->current_test_info()->name());
    StartUp_SetStartValues();
    // IdleCtrl_Panel leaves the page alone while this flag is 1, so the switching tests need it at
    // 0.
    gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF = 0;
    int32_t base = 8;
    Font_Sizes_By_ScreenSize(base);
    host_ = Ui_DialogCreate(0, UiDialogDef{"Idle", 0, 0, 566, 340, UiD_Caption, nullptr, 0}, nullptr);
    page_ = Ui_DialogCreate(host_, UiDialogDef{"", 6, 16, 553, 316, UiD_Child, nullptr, 0}, nullptr);
    IdlePanel_Lay(page_, kIdlePanelTruck);  // as the page builder lays it
    // The page was laid directly, not through IdleCtrl_Panel, so the record of the current layout
    // is set by hand to agree with it.
    gIdlePanelLayout = kIdlePanelTruck;
  }
  void TearDown() override {
    UiTest_End();
    StartUp_SetStartValues();
  }
  UiHandle host_ = 0, page_ = 0;
};

TEST_F(IdlePanel, SelectorsSwitchLayoutsAndBackWithNothingLeftOver) {
  EXPECT_EQ(IdlePanel_ControlCount(kIdlePanelTruck), 79);
  EXPECT_EQ(IdlePanel_ControlCount(kIdlePanelForkLift), 72);
  ASSERT_EQ(Ui_ControlCount(page_), 79);
  IdleCtrl_Panel(page_, 0);  // the truck layout is in place: nothing changes
  EXPECT_EQ(Ui_ControlCount(page_), 79);
  EXPECT_EQ(Ui_GetText(page_, 0x524), "Idle Control for Truck");
  EXPECT_EQ(Ui_GetText(page_, 0x556), "Capture #1");

  // A marker text in a box whose id both layouts use: if the switch kept the old control, the text
  // would still be there afterwards.
  Ui_SetText(page_, 0x528, "12.000");
  IdleCtrl_Panel(page_, 1);
  EXPECT_EQ(gIdlePanelLayout, kIdlePanelForkLift);
  EXPECT_EQ(Ui_ControlCount(page_), 72);
  EXPECT_EQ(Ui_GetText(page_, 0x524), "Idle Control for ForkLift");
  EXPECT_EQ(Ui_GetText(page_, 0x53A), "A/D Input Threshold  [V]") << "the same id, another control";
  EXPECT_EQ(Ui_GetText(page_, 0x557), "OR") << "the capture button's id is a check box now";
  EXPECT_EQ(Ui_GetText(page_, 0x558), "Enable ISO/TS 3691-8 Pinout");
  EXPECT_EQ(Ui_GetText(page_, 0x528), "") << "a new layout starts empty";
  IdleCtrl_Panel(page_, 5);  // any other selector is the fork-lift one
  EXPECT_EQ(Ui_ControlCount(page_), 72);

  IdleCtrl_Panel(page_, 0);
  EXPECT_EQ(gIdlePanelLayout, kIdlePanelTruck);
  EXPECT_EQ(Ui_ControlCount(page_), 79);
  EXPECT_EQ(Ui_GetText(page_, 0x53A), "Idle Ctrl = In Park  AND  Throttle at Idle");
  EXPECT_EQ(Ui_GetText(page_, 0x56B), "Idle Up");
}

// The flag is raised after SetUp has laid the truck page. Selector 1 would otherwise leave 72
// controls, so 79 shows that the switch was refused.
TEST_F(IdlePanel, ParticulateFilterModuleLeavesThePageAlone) {
  gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF = 1;
  IdleCtrl_Panel(page_, 1);
  EXPECT_EQ(gIdlePanelLayout, kIdlePanelTruck);
  EXPECT_EQ(Ui_ControlCount(page_), 79);
}

TEST_F(IdlePanel, LayoutsTakeTypingAndSwitchOnAShownPage) {
  IdleCtrl_Panel(page_, 1);
  // Queued before the dialog runs; the step does its work while Ui_DialogModal below is running,
  // and its last act closes the dialog.
  UiTest_Then([&] {
    UiTest_Shot("idle-panel-fork-lift");
    UiTest_Type(0x529, "7");  // a New box takes typing
    EXPECT_EQ(Ui_GetText(page_, 0x529), "7");
    IdleCtrl_Panel(page_, 0);
    UiTest_Shot("idle-panel-truck");
    UiTest_CloseBox();
  });
  // The host was created without a handler, so it gets one here that ends the modal run on command
  // 2.
  Ui_SetHandler(host_, [](UiHandle d, const UiEvent& ev) -> intptr_t {
    if (ev.msg == UiMsg_Command && ev.id == 2) Ui_EndDialog(d, 0);
    return 0;
  });
  Ui_ShowDialog(page_, true);
  Ui_DialogModal(host_);
  EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
}

}  // namespace
