// A window's long work holds its own actions (UiWorkHold): inside a loop
// that pumps, a click, a check box, a tab or a menu item of the window does
// nothing, Esc still reaches the handler, a waiting command arrives once the
// work has ended, and what the program sends itself is never held. A live
// hold lets the window's other actions through and ends the work for a
// stopping one, which then arrives after the loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/ui.h"
#include "platform/ui/ui_test_harness.h"

// A namespace of its own: the test programs compile as unity files.
namespace work_hold {

enum : int {
  IDC_CHECK = 0x104,
  IDC_WORK = 0x105,
  IDC_OTHER = 0x106,
  IDC_EXIT = 0x107,
  IDM_ITEM = 0xC9,
  WM_WORK = 0x400 + 1,
};

const UiControl kTable[] = {
    {IDC_CHECK, UiKind_CheckBox, UiS_TabStop, "Enabled", 5, 5, 60, 10},
    {IDC_WORK, UiKind_Button, UiS_TabStop, "Work", 5, 20, 40, 14},
    {IDC_OTHER, UiKind_Button, UiS_TabStop, "Other", 50, 20, 40, 14},
    {IDC_EXIT, UiKind_Button, UiS_TabStop, "Exit", 95, 20, 40, 14},
};
const UiDialogDef kDlg = {"Hold", 0, 0, 150, 45, UiD_Caption | UiD_SysMenu | UiD_Center, nullptr, 0};

std::vector<std::string> gHeard;  // what the handler heard, in order
bool gLive = false;               // the work is a live view that ends for IDC_WORK
int gPasses = 0;
bool gRunning = false;

void Heard(const std::string& what) { gHeard.push_back(what + (gRunning ? " inside" : " after")); }

void Work(UiHandle dlg) {
  gRunning = true;
  if (gLive) {
    const UiWorkHold hold(dlg, [](UiHandle) { gRunning = false; }, {IDC_WORK});
    while (gRunning && gPasses < 400 && Ui_PumpMessages(dlg)) ++gPasses;
  } else {
    const UiWorkHold hold(dlg, {IDC_EXIT});
    while (gRunning && gPasses < 400 && Ui_PumpMessages(dlg)) ++gPasses;
  }
  gRunning = false;
}

intptr_t Handler(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == WM_WORK) Work(dlg);
  if (ev.msg != UiMsg_Command) return 0;
  if (ev.id == 2) {
    Heard("Esc");
    gRunning = false;
  }
  if (ev.id == IDC_CHECK) Heard("check");
  if (ev.id == IDC_WORK) Heard("work");
  if (ev.id == IDC_OTHER) Heard("other");
  if (ev.id == IDM_ITEM) Heard("item");
  if (ev.id == 0x300) Heard("sent");
  if (ev.id == IDC_EXIT) {
    Heard("exit");
    Ui_EndDialog(dlg, 0);
  }
  return 0;
}

class WorkHold : public ::testing::Test {
 protected:
  void SetUp() override {
    UiTest_Begin();
    gHeard.clear();
    gPasses = 0;
    gRunning = false;
  }
  void TearDown() override { UiTest_End(); }
  static UiHandle Build() {
    const UiHandle dlg = Ui_DialogCreate(0, kDlg, Handler);
    Ui_AddControls(dlg, kTable);
    const UiMenu bar = Ui_MenuCreateBar();
    Ui_MenuAddItem(Ui_MenuAddPopup(bar, "&File"), IDM_ITEM, "Item");
    Ui_MenuAttach(dlg, bar);
    return dlg;
  }
};

TEST_F(WorkHold, TheWindowsOwnActionsWaitOrDoNothingWhileItWorks) {
  gLive = false;
  static UiHandle dlg;
  dlg = Build();
  UiTest_Then([] { Ui_PostMessage(dlg, WM_WORK); });
  UiTest_Then([] {
    ASSERT_TRUE(gRunning);
    EXPECT_TRUE(Ui_WorkHeld(dlg));
    UiTest_Click(IDC_CHECK);
    EXPECT_FALSE(UiTest_Checked(IDC_CHECK)) << "the box does not turn";
    UiTest_Click(IDC_OTHER);
    UiTest_Menu(IDM_ITEM);
    UiTest_Click(IDC_EXIT);  // waits for the end of the work
    EXPECT_EQ(UiTest_HeldActions(), 4);
    Ui_SendCommand(dlg, 0x300);  // the program's own: at once
    UiTest_Key(UiKey_Escape);    // ends the work at once
  });
  EXPECT_EQ(Ui_DialogModal(dlg), 0);
  EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
  EXPECT_EQ(gHeard, (std::vector<std::string>{"sent inside", "Esc inside", "exit after"}));
}

TEST_F(WorkHold, ALiveWindowsOtherActionsActAndAStoppingOneEndsTheWorkFirst) {
  gLive = true;
  static UiHandle dlg;
  dlg = Build();
  UiTest_Then([] { Ui_PostMessage(dlg, WM_WORK); });
  UiTest_Then([] {
    ASSERT_TRUE(gRunning);
    UiTest_Click(IDC_CHECK);
    EXPECT_TRUE(UiTest_Checked(IDC_CHECK));
    UiTest_Click(IDC_OTHER);
    UiTest_Click(IDC_WORK);  // ends the work, then acts
    EXPECT_FALSE(gRunning);
  });
  UiTest_Then([] { UiTest_Click(IDC_EXIT); });
  EXPECT_EQ(Ui_DialogModal(dlg), 0);
  EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
  EXPECT_EQ(gHeard, (std::vector<std::string>{"check inside", "other inside", "work after", "exit after"}));
}

}  // namespace work_hold
