// The dialog toolkit driven through its harness on a small screen: a table
// of controls and a handler that records what it hears.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sys/message_box.h"
#include "platform/sys/clock.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_file_dialog.h"
#include "platform/ui/ui_print.h"
#include "platform/ui/ui_test_harness.h"
#include "support/heap_bytes.h"

namespace {

enum : int {
  IDC_LABEL = 0x101,
  IDC_EDIT_A = 0x102,
  IDC_EDIT_B = 0x103,
  IDC_CHECK = 0x104,
  IDC_CHILD = 0x105,
  IDC_EXIT = 0x106,
  IDC_COMBO = 0x107,
  IDC_LIST = 0x108,
  IDC_ASK = 0x109,
  IDC_POLL = 0x10A,
  IDC_LABEL_RO = 0x10B,
  IDC_CHILD_EDIT = 0x201,
  IDC_CHILD_OK = 0x202,
  IDM_OPEN = 0xC9,
  IDM_OPEN_SPEED1 = 0xE8,
  IDM_LAST = 0xCE,
  HOTKEY_F8 = 8,
  WM_DEFERRED = 0x400 + 998,
  WM_POLL = 0x400 + 997,
};

const UiControl kTable[] = {
    {IDC_LABEL, UiKind_Label, UiS_Right, "Value  [V]", 5, 7, 60, 10},
    {IDC_EDIT_A, UiKind_Edit, UiS_TabStop | UiS_Right | UiS_Border, "", 70, 5, 50, 13},
    {IDC_LABEL_RO, UiKind_Edit, UiS_ReadOnly | UiS_Border, "N/A", 125, 5, 50, 13},
    {IDC_EDIT_B, UiKind_Edit, UiS_TabStop | UiS_Border, "", 70, 22, 50, 13},
    {IDC_CHECK, UiKind_CheckBox, UiS_TabStop, "Enabled", 5, 40, 60, 10},
    {IDC_COMBO, UiKind_Combo, UiS_TabStop, "", 70, 40, 80, 60},
    {IDC_LIST, UiKind_ListView, UiS_TabStop | UiS_GridLines | UiS_FullRow | UiS_Border, "", 5, 58,
     190, 50},
    {IDC_CHILD, UiKind_Button, UiS_TabStop, "Child", 5, 115, 40, 14},
    {IDC_ASK, UiKind_Button, UiS_TabStop, "Ask", 50, 115, 40, 14},
    {IDC_POLL, UiKind_Button, UiS_TabStop, "Poll", 95, 115, 40, 14},
    {IDC_EXIT, UiKind_Button, UiS_TabStop | UiS_Default, "Exit", 150, 115, 45, 14},
};
const UiDialogDef kDlg = {"Toolkit Test", 0, 0, 200, 135,
                          UiD_Caption | UiD_SysMenu | UiD_Center, "Arial", 8};

const UiControl kChildTable[] = {
    {IDC_CHILD_EDIT, UiKind_Edit, UiS_TabStop | UiS_Border, "", 5, 5, 60, 13},
    {IDC_CHILD_OK, UiKind_Button, UiS_TabStop | UiS_Default, "OK", 5, 25, 40, 14},
};
const UiDialogDef kChildDlg = {"Child", 0, 0, 100, 45, UiD_Caption | UiD_CenterOwner, nullptr, 0};

const UiAccel kAccels[] = {
    {UiAccel_VirtKey | UiAccel_NoInvert | UiAccel_Control, 'O', IDM_OPEN},
    {UiAccel_VirtKey | UiAccel_NoInvert | UiAccel_Control | UiAccel_Shift, 'O', IDM_OPEN_SPEED1},
};

// What the handlers heard, in order.
struct Heard {
  UiHandle dlg;
  unsigned msg;
  int id;
  int code;
  std::string text;  // the edit's text at a kill-focus
};
std::vector<Heard> gHeard;
int gChildResult = -100;
int gAskAnswer = 0;
int gPollPasses = 0;
bool gPollEndedCleanly = false;
UiHandle gMain = 0;

constexpr int kAny = INT_MIN;
std::vector<Heard> HeardOf(unsigned msg, int id = kAny, int code = kAny) {
  std::vector<Heard> out;
  for (const Heard& h : gHeard)
    if (h.msg == msg && (id == kAny || h.id == id) && (code == kAny || h.code == code))
      out.push_back(h);
  return out;
}

intptr_t Child_Callback(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Command) {
    gHeard.push_back({dlg, ev.msg, ev.id, ev.code, ""});
    if (ev.id == IDC_CHILD_OK) Ui_EndDialog(dlg, 40 + static_cast<int>(Ui_GetText(dlg, IDC_CHILD_EDIT).size()));
    if (ev.id == 2) Ui_EndDialog(dlg, 0);
  }
  if (ev.msg == UiMsg_HotKey) gHeard.push_back({dlg, ev.msg, ev.id, 0, ""});
  return 0;
}

intptr_t Test_Callback(UiHandle dlg, const UiEvent& ev) {
  switch (ev.msg) {
    case UiMsg_Init:
      gHeard.push_back({dlg, ev.msg, 0, 0, ""});
      Ui_PostMessage(dlg, WM_DEFERRED);
      Ui_SetTimer(dlg, 350, 1000);
      Ui_ListAdd(dlg, IDC_COMBO, "Ardo1");
      Ui_ListAdd(dlg, IDC_COMBO, "Shut Down");
      Ui_ListAdd(dlg, IDC_COMBO, "Tessarin");
      Ui_LvAddColumn(dlg, IDC_LIST, "", 0);
      Ui_LvAddColumn(dlg, IDC_LIST, "RF ID", 60);
      Ui_LvAddColumn(dlg, IDC_LIST, "Zone No.", 50, UiAlign_Right);
      for (int r = 0; r < 3; ++r) {
        Ui_LvInsertRow(dlg, IDC_LIST, r, "");
        Ui_LvSetCell(dlg, IDC_LIST, r, 1, std::to_string(1000 + r));
        Ui_LvSetCell(dlg, IDC_LIST, r, 2, std::to_string(r + 1));
      }
      Ui_AccelAttach(dlg, kAccels, 2);
      Ui_HotKeyRegister(dlg, HOTKEY_F8, 0, UiKey_F8);
      break;
    case UiMsg_Command: {
      Heard h{dlg, ev.msg, ev.id, ev.code, ""};
      if (ev.code == UiCode_KillFocus) h.text = Ui_GetText(dlg, ev.id);
      gHeard.push_back(h);
      if (ev.id == 2 || ev.id == IDC_EXIT) Ui_EndDialog(dlg, 7);
      if (ev.id == IDC_CHILD && ev.code == UiCode_Clicked) {
        UiHandle c = Ui_DialogCreate(dlg, kChildDlg, Child_Callback);
        Ui_AddControls(c, kChildTable);
        gChildResult = Ui_DialogModal(c);
      }
      if (ev.id == IDC_ASK)
        gAskAnswer = Msg_Box("Replace Existing File ?", " ", MsgBox_YesNo | MsgBox_IconQuestion);
      if (ev.id == IDC_POLL) Ui_PostMessage(dlg, WM_POLL);
      break;
    }
    case WM_POLL:
      // A live monitor: pump between passes until the screen is closed.
      gHeard.push_back({dlg, ev.msg, 0, 0, ""});
      while (Ui_PumpMessages(dlg)) {
        ++gPollPasses;
        Sys_SleepMs(250);
      }
      // The dialog has been ended inside the pump; calls on it stay harmless.
      Ui_SetText(dlg, IDC_LABEL, "stopped");
      gPollEndedCleanly = !Ui_DialogAlive(dlg);
      break;
    case UiMsg_Timer:
      gHeard.push_back({dlg, ev.msg, ev.id, 0, ""});
      if (ev.id == 350) Ui_KillTimer(dlg, 350);
      break;
    case UiMsg_Notify:
      gHeard.push_back({dlg, ev.msg, ev.id, ev.code, std::to_string(ev.wParam) + "," +
                                                         std::to_string(ev.lParam)});
      break;
    case UiMsg_Activate:
    case UiMsg_HotKey:
    case UiMsg_Destroy:
      gHeard.push_back({dlg, ev.msg, ev.id, ev.code, ""});
      break;
    default:
      if (ev.msg >= UiMsg_User) gHeard.push_back({dlg, ev.msg, 0, 0, ""});
      break;
  }
  return 0;
}

std::string RunCommand(const std::string& cmd) {
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

UiHandle Test_Build() {
  gMain = Ui_DialogCreate(0, kDlg, Test_Callback);
  Ui_AddControls(gMain, kTable);
  return gMain;
}

int Test_Show() { return Ui_DialogModal(Test_Build()); }

class UiToolkit : public ::testing::Test {
 protected:
  void SetUp() override {
    UiTest_Begin();
    gHeard.clear();
    gChildResult = -100;
    gAskAnswer = 0;
    gPollPasses = 0;
    gPollEndedCleanly = false;
    gMain = 0;
  }
  void TearDown() override {
    EXPECT_TRUE(UiTest_Failures().empty()) << UiTest_Failures().front();
    UiTest_End();
  }
};

TEST_F(UiToolkit, EditCommitsOnEveryLossOfFocus) {
  UiTest_Then([] {
    UiTest_Type(IDC_EDIT_A, "12.5");       // Tab moves on: first loss
    UiTest_Focus(IDC_EDIT_A);
    UiTest_Focus(IDC_EDIT_B);              // second loss
    UiTest_Click(IDC_CHECK);               // B loses the focus to the check box
    UiTest_Focus(IDC_EDIT_A);
    UiTest_Deactivate();                   // third loss of A: another window takes over
    UiTest_Reactivate();
    UiTest_Key(UiKey_Escape);              // fourth: the dialog closes
  });
  EXPECT_EQ(Test_Show(), 7);
  std::vector<Heard> a = HeardOf(UiMsg_Command, IDC_EDIT_A, UiCode_KillFocus);
  ASSERT_EQ(a.size(), 4u);
  EXPECT_EQ(a[0].text, "12.5");
  // B: when A was focused again (after the Tab had moved on to B), and when
  // the check box was clicked.
  EXPECT_EQ(HeardOf(UiMsg_Command, IDC_EDIT_B, UiCode_KillFocus).size(), 2u);
  // The last kill-focus of B comes before the check box's click.
  size_t kill = 0, click = 0;
  for (size_t i = 0; i < gHeard.size(); ++i) {
    if (gHeard[i].id == IDC_EDIT_B && gHeard[i].code == UiCode_KillFocus) kill = i;
    if (gHeard[i].id == IDC_CHECK && gHeard[i].msg == UiMsg_Command) click = i;
  }
  EXPECT_LT(kill, click);
}

TEST_F(UiToolkit, EditLeftWithEscStillCommitsBeforeTheDialogGoes) {
  UiTest_Then([] {
    UiTest_SetEditText(IDC_EDIT_B, "300");  // typed, no Tab
    UiTest_Key(UiKey_Escape);
  });
  EXPECT_EQ(Test_Show(), 7);
  std::vector<Heard> kill = HeardOf(UiMsg_Command, IDC_EDIT_B, UiCode_KillFocus);
  ASSERT_EQ(kill.size(), 1u);
  EXPECT_EQ(kill[0].text, "300");
  size_t killAt = 0, destroyAt = 0;
  for (size_t i = 0; i < gHeard.size(); ++i) {
    if (gHeard[i].id == IDC_EDIT_B && gHeard[i].code == UiCode_KillFocus) killAt = i;
    if (gHeard[i].msg == UiMsg_Destroy) destroyAt = i;
  }
  EXPECT_LT(killAt, destroyAt);
}

TEST_F(UiToolkit, EscAndCloseBoxSendCancelId) {
  // Both send the cancel id; the code tells the close box from the key.
  struct Case {
    const char* name;
    void (*act)();
    int code;
  } cases[] = {
      {"Esc", [] { UiTest_Key(UiKey_Escape); }, UiCode_Clicked},
      {"close box", [] { UiTest_CloseBox(); }, UiCode_CloseBox},
      {"Esc in an edit", [] {
         UiTest_Focus(IDC_EDIT_B);
         UiTest_Key(UiKey_Escape);
       }, UiCode_Clicked},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gHeard.clear();
    UiTest_Then(c.act);
    EXPECT_EQ(Test_Show(), 7);
    ASSERT_EQ(HeardOf(UiMsg_Command, 2).size(), 1u);
    EXPECT_EQ(HeardOf(UiMsg_Command, 2)[0].code, c.code);
    EXPECT_FALSE(Ui_DialogAlive(gMain));
  }
}

TEST_F(UiToolkit, EnterClicksTheDefaultButton) {
  UiTest_Then([] {
    UiTest_Focus(IDC_EDIT_A);
    UiTest_Key(UiKey_Return);
  });
  EXPECT_EQ(Test_Show(), 7);
  EXPECT_EQ(HeardOf(UiMsg_Command, IDC_EXIT, UiCode_Clicked).size(), 1u);
}

TEST_F(UiToolkit, PostedMessageAndTimer350Arrive) {
  UiTest_Then([] {
    EXPECT_EQ(HeardOf(WM_DEFERRED).size(), 1u);  // posted at init, run by the loop
    EXPECT_TRUE(HeardOf(UiMsg_Timer).empty());
    UiTest_AdvanceMs(999);
    EXPECT_TRUE(HeardOf(UiMsg_Timer).empty());
    UiTest_AdvanceMs(1);
    EXPECT_EQ(HeardOf(UiMsg_Timer, 350).size(), 1u);
    UiTest_AdvanceMs(5000);                     // killed on its first tick
    EXPECT_EQ(HeardOf(UiMsg_Timer, 350).size(), 1u);
    UiTest_Key(UiKey_Escape);
  });
  EXPECT_EQ(Test_Show(), 7);
  // Init, then the post, then the timer, in that order.
  ASSERT_GE(gHeard.size(), 3u);
  EXPECT_EQ(gHeard[0].msg, static_cast<unsigned>(UiMsg_Init));
  EXPECT_EQ(HeardOf(WM_DEFERRED).size(), 1u);
}

TEST_F(UiToolkit, FireTimersRunsEveryTimerAtOnce) {
  UiTest_Then([] {
    UiTest_FireTimers();
    EXPECT_EQ(HeardOf(UiMsg_Timer, 350).size(), 1u);
    UiTest_Key(UiKey_Escape);
  });
  Test_Show();
}

TEST_F(UiToolkit, NestedModalDialogReturnsItsResult) {
  UiTest_Then([] { UiTest_Click(IDC_CHILD); });  // the child's loop runs the next step
  UiTest_Then([] {
    EXPECT_EQ(UiTest_Caption(), "Child");
    // The parent's accelerators belong to the parent; its hot key reaches it
    // from the child it owns.
    UiTest_Key('O', UiAccel_Control);
    UiTest_Key(UiKey_F8);
    UiTest_Type(IDC_CHILD_EDIT, "ab");
    UiTest_Click(IDC_CHILD_OK);
  });
  UiTest_Then([] {
    EXPECT_EQ(UiTest_Caption(), "Toolkit Test");
    UiTest_Key(UiKey_Escape);
  });
  EXPECT_EQ(Test_Show(), 7);
  EXPECT_EQ(gChildResult, 42);
  EXPECT_TRUE(HeardOf(UiMsg_Command, IDM_OPEN).empty());
  ASSERT_EQ(HeardOf(UiMsg_HotKey, HOTKEY_F8).size(), 1u);
  EXPECT_EQ(HeardOf(UiMsg_HotKey, HOTKEY_F8)[0].dlg, gMain);
}

TEST_F(UiToolkit, AcceleratorsSendTheirCommandsInsideTheModalLoop) {
  UiTest_Then([] {
    UiTest_Focus(IDC_EDIT_A);
    UiTest_Key('O', UiAccel_Control | UiAccel_Shift);
    UiTest_Key('O', UiAccel_Control);
    UiTest_Key(UiKey_F8);
    UiTest_Key(UiKey_Escape);
  });
  Test_Show();
  std::vector<Heard> cmds;
  for (const Heard& h : HeardOf(UiMsg_Command))
    if (h.id == IDM_OPEN || h.id == IDM_OPEN_SPEED1) cmds.push_back(h);
  ASSERT_EQ(cmds.size(), 2u);
  EXPECT_EQ(cmds[0].id, IDM_OPEN_SPEED1);
  EXPECT_EQ(cmds[1].id, IDM_OPEN);
  for (const Heard& h : cmds) EXPECT_EQ(h.code, UiCode_Accel);
  EXPECT_EQ(HeardOf(UiMsg_HotKey, HOTKEY_F8).size(), 1u);
  EXPECT_EQ(Ui_GetText(gMain, IDC_EDIT_A), "");  // the keys did not type into the edit
}

TEST_F(UiToolkit, HotKeyCanBeRegisteredOnce) {
  UiHandle d = Test_Build();
  UiHandle e = Ui_DialogCreate(0, kChildDlg, Child_Callback);
  EXPECT_TRUE(Ui_HotKeyRegister(d, 1, 0, UiKey_F1));
  EXPECT_FALSE(Ui_HotKeyRegister(e, 2, 0, UiKey_F1));
  Ui_HotKeyUnregister(d, 1);
  EXPECT_TRUE(Ui_HotKeyRegister(e, 2, 0, UiKey_F1));
}

TEST_F(UiToolkit, MenuItemsSendCommandsAndKeepTheirState) {
  UiHandle d = Test_Build();
  UiMenu bar = Ui_MenuCreateBar();
  UiMenu file = Ui_MenuAddPopup(bar, "File");
  Ui_MenuAddItem(file, IDM_OPEN, "Open\tCtrl+O");
  Ui_MenuAddItem(file, 0, "-");
  Ui_MenuAddItem(file, IDM_LAST, "");
  UiMenu sizes = Ui_MenuAddPopup(file, "Screen Size (Vertical)/Font Size");
  for (int i = 0; i < 3; ++i) Ui_MenuAddItem(sizes, 0xF0 + i, " Size " + std::to_string(i + 1));
  Ui_MenuAttach(d, bar);
  Ui_MenuSetText(bar, IDM_LAST, "truck 12.txt");
  Ui_MenuCheckAt(sizes, 1, true);
  Ui_MenuEnableAt(sizes, 2, false);
  EXPECT_EQ(Ui_MenuText(bar, IDM_LAST), "truck 12.txt");
  EXPECT_EQ(Ui_MenuText(file, IDM_OPEN), "Open\tCtrl+O");
  EXPECT_EQ(Ui_MenuItemCount(file), 4);
  EXPECT_EQ(Ui_MenuIdAt(file, 1), 0);  // the separator
  EXPECT_EQ(Ui_MenuIdAt(file, 2), IDM_LAST);
  EXPECT_TRUE(Ui_MenuIsChecked(bar, 0xF1));
  EXPECT_FALSE(Ui_MenuIsChecked(bar, 0xF0));
  EXPECT_FALSE(Ui_MenuIsEnabled(sizes, 0xF2));
  UiTest_Then([] {
    UiTest_Menu(IDM_LAST);
    UiTest_Key(UiKey_Escape);
  });
  Ui_DialogModal(d);
  ASSERT_EQ(HeardOf(UiMsg_Command, IDM_LAST).size(), 1u);
  EXPECT_EQ(HeardOf(UiMsg_Command, IDM_LAST)[0].code, UiCode_Clicked);
}

// A menu goes with its window, its popups and their submenus too: a handle
// kept past the window reaches nothing (the popups' widgets went with the
// bar).
TEST_F(UiToolkit, MenusGoWithTheirWindow) {
  UiHandle d = Test_Build();
  UiMenu bar = Ui_MenuCreateBar();
  UiMenu file = Ui_MenuAddPopup(bar, "File");
  Ui_MenuAddItem(file, IDM_OPEN, "Open");
  UiMenu sizes = Ui_MenuAddPopup(file, "Screen Size");
  Ui_MenuAddItem(sizes, 0xF0, "Size 1");
  Ui_MenuAttach(d, bar);
  Ui_DialogShowModeless(d);
  Ui_DestroyDialog(d);
  ASSERT_FALSE(Ui_DialogAlive(d));
  for (UiMenu m : {bar, file, sizes}) {
    EXPECT_EQ(Ui_MenuItemCount(m), 0) << m;
    EXPECT_EQ(Ui_MenuText(m, IDM_OPEN), "") << m;
    EXPECT_FALSE(Ui_MenuIsEnabled(m, 0xF0)) << m;
  }
}

TEST_F(UiToolkit, OperationsOnAnAbsentIdDoNothing) {
  UiHandle d = Test_Build();
  const int absent = 0x999;
  Ui_SetText(d, absent, "x");
  Ui_SetCheck(d, absent, true);
  Ui_Enable(d, absent, true);
  Ui_Show(d, absent, true);
  Ui_SetFont(d, absent, UiFont{"Arial", 10, true});
  Ui_SetColors(d, absent, Ui_Rgb(255, 0, 0), 0);
  Ui_ListAdd(d, absent, "x");
  Ui_LvInsertRow(d, absent, 0, "x");
  Ui_TabAdd(d, absent, "x");
  Ui_ProgressSetPos(d, absent, 5);
  Ui_CanvasLineTo(d, absent, 1, 1, 0);
  EXPECT_EQ(Ui_GetText(d, absent), "");
  EXPECT_FALSE(Ui_GetCheck(d, absent));
  EXPECT_FALSE(Ui_IsEnabled(d, absent));
  EXPECT_FALSE(Ui_IsShown(d, absent));
  EXPECT_EQ(Ui_ListSelected(d, absent), -1);
  EXPECT_EQ(Ui_ListCount(d, absent), 0);
  EXPECT_EQ(Ui_LvRowCount(d, absent), 0);
  EXPECT_EQ(Ui_TabSelected(d, absent), -1);
  EXPECT_EQ(Ui_Control(d, absent), 0);
  // Kind mismatches read as empty as well: a check on a label.
  Ui_SetCheck(d, IDC_LABEL, true);
  EXPECT_FALSE(Ui_GetCheck(d, IDC_LABEL));
  // A stale dialog handle: every call is ignored.
  UiTest_Then([] { UiTest_Key(UiKey_Escape); });
  Ui_DialogModal(d);
  Ui_SetText(d, IDC_EDIT_A, "x");
  EXPECT_EQ(Ui_GetText(d, IDC_EDIT_A), "");
  EXPECT_FALSE(Ui_SetTimer(d, 350, 10));
  Ui_PostMessage(d, WM_DEFERRED);
  EXPECT_EQ(Ui_DialogModal(d), -1);
}

TEST_F(UiToolkit, ScriptedMessageBoxAnswersAndIsRecorded) {
  struct Case {
    int queued;
    int expected;
  } cases[] = {{MsgBox_IdYes, MsgBox_IdYes}, {MsgBox_IdNo, MsgBox_IdNo}};
  for (const Case& c : cases) {
    Msg_ResetRecorder();
    Msg_QueueAnswer(c.queued);
    UiTest_Then([] {
      UiTest_Click(IDC_ASK);
      UiTest_Key(UiKey_Escape);
    });
    Test_Show();
    EXPECT_EQ(gAskAnswer, c.expected);
    ASSERT_EQ(Msg_Recorded().size(), 1u);
    EXPECT_EQ(Msg_Recorded()[0].text, "Replace Existing File ?");
    EXPECT_EQ(Msg_Recorded()[0].title, " ");
    EXPECT_EQ(Msg_Recorded()[0].flags, MsgBox_YesNo | MsgBox_IconQuestion);
  }
}

TEST_F(UiToolkit, PollingLoopEndsCleanlyWhenItsDialogIsClosedInThePump) {
  UiTest_Then([] { UiTest_Click(IDC_POLL); });  // the loop starts inside the handler
  UiTest_Then([] {});                            // one pass
  UiTest_Then([] {});                            // another
  UiTest_Then([] { UiTest_CloseBox(); });        // the user closes the screen
  EXPECT_EQ(Test_Show(), 7);
  EXPECT_TRUE(gPollEndedCleanly);
  EXPECT_GE(gPollPasses, 2);
  EXPECT_EQ(HeardOf(WM_POLL).size(), 1u);
  EXPECT_EQ(HeardOf(UiMsg_Destroy).size(), 1u);
}

// A live monitor on a child page: the loop ends when the window holding the
// page closes, and when the page itself is destroyed inside the pump.
int gPagePasses = 0;
bool gPageLoopEnded = false;
UiHandle gPage = 0;
intptr_t Page_Callback(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == WM_POLL) {
    while (Ui_PumpMessages(dlg)) ++gPagePasses;
    Ui_SetText(dlg, 0x401, "stopped");
    gPageLoopEnded = true;
  }
  return 0;
}

TEST_F(UiToolkit, PagePollingLoopEndsWhenItsWindowOrItselfGoes) {
  struct Case {
    const char* name;
    void (*close)();
    int code;
  } cases[] = {
      {"window closed", [] { UiTest_CloseBox(); }, 7},
      {"page destroyed", [] {
         Ui_DestroyDialog(gPage);
         EXPECT_FALSE(Ui_DialogAlive(gPage));
       }, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gPagePasses = 0;
    gPageLoopEnded = false;
    UiHandle d = Test_Build();
    UiDialogDef pageDef = {"", 6, 20, 150, 80, UiD_Child, nullptr, 0};
    gPage = Ui_DialogCreate(d, pageDef, Page_Callback);
    const UiControl pc = {0x401, UiKind_Label, 0, "running", 2, 2, 40, 12};
    Ui_AddControl(gPage, pc);
    Ui_ShowDialog(gPage, true);
    Ui_PostMessage(gPage, WM_POLL);
    UiTest_Then([] {});  // a pass of the page's loop
    UiTest_Then(c.close);
    if (c.code == -1) UiTest_Then([] { UiTest_Key(UiKey_Escape); });
    EXPECT_EQ(Ui_DialogModal(d), c.code == -1 ? 7 : c.code);
    EXPECT_TRUE(gPageLoopEnded);
    EXPECT_GE(gPagePasses, 1);
  }
}

TEST_F(UiToolkit, ScriptRunningOutEndsTheDialogInsteadOfHanging) {
  EXPECT_EQ(Test_Show(), -1);
  ASSERT_EQ(UiTest_Failures().size(), 1u);
  UiTest_End();
  UiTest_Begin();
}

TEST_F(UiToolkit, ActivationRestoresTheFocusedControl) {
  UiTest_Then([] {
    UiTest_Focus(IDC_EDIT_B);
    UiTest_Deactivate();
    UiTest_Reactivate();
    EXPECT_EQ(Ui_FocusId(gMain), IDC_EDIT_B);
    UiTest_Key(UiKey_Escape);
  });
  Test_Show();
  // Activated at the show, deactivated and reactivated by the script,
  // deactivated as it closes.
  std::vector<int> codes;
  for (const Heard& h : HeardOf(UiMsg_Activate)) codes.push_back(h.code);
  EXPECT_EQ(codes, (std::vector<int>{1, 0, 1, 0}));
}

TEST_F(UiToolkit, TabOrderIsCreationOrderOfTabStops) {
  UiTest_Then([] {
    UiTest_Focus(IDC_EDIT_A);
    UiTest_Tab();  // skips the read-only field, which is no tab stop
    EXPECT_EQ(Ui_FocusId(gMain), IDC_EDIT_B);
    UiTest_Tab();
    EXPECT_EQ(Ui_FocusId(gMain), IDC_CHECK);
    UiTest_Tab();
    EXPECT_EQ(Ui_FocusId(gMain), IDC_COMBO);
    UiTest_Tab();
    EXPECT_EQ(Ui_FocusId(gMain), IDC_LIST);
    UiTest_Tab();  // out of the list view again, not from cell to cell
    EXPECT_EQ(Ui_FocusId(gMain), IDC_CHILD);
    UiTest_Key(UiKey_Escape);
  });
  Test_Show();
}

TEST_F(UiToolkit, ComboAndListViewReportTheUsersChoice) {
  UiTest_Then([] {
    UiTest_ChooseCombo(IDC_COMBO, 2);
    UiTest_ClickRow(IDC_LIST, 1, 1);
    UiTest_ClickColumn(IDC_LIST, 2);
    EXPECT_EQ(UiTest_Text(IDC_COMBO), "Tessarin");
    UiTest_Key(UiKey_Escape);
  });
  Test_Show();
  std::vector<int> codes;
  for (const Heard& h : HeardOf(UiMsg_Command, IDC_COMBO)) codes.push_back(h.code);
  // Opened, changed, closed, chosen; the choice is made when the list closes.
  std::vector<int> want = {UiCode_DropDown, UiCode_SelChange, UiCode_CloseUp, UiCode_SelEndOk};
  std::vector<int> seen;
  for (int c : codes)
    if (c != UiCode_ComboKillFocus) seen.push_back(c);
  EXPECT_EQ(seen, want);
  std::vector<Heard> click = HeardOf(UiMsg_Notify, IDC_LIST, UiNotify_Click);
  ASSERT_EQ(click.size(), 1u);
  EXPECT_EQ(click[0].text, "1,1");
  std::vector<Heard> col = HeardOf(UiMsg_Notify, IDC_LIST, UiNotify_ColumnClick);
  ASSERT_EQ(col.size(), 1u);
  EXPECT_EQ(col[0].text, "-1,2");
}

TEST_F(UiToolkit, ListOperationsAndPrefixSearch) {
  UiHandle d = Test_Build();
  const UiControl sorted = {0x300, UiKind_Combo, UiS_Sort, "", 0, 0, 50, 60};
  Ui_AddControl(d, sorted);
  for (const char* t : {"Tessarin", "ardo1", "Ardo2", "Shut Down"}) Ui_ListAdd(d, 0x300, t);
  EXPECT_EQ(Ui_ListText(d, 0x300, 0), "ardo1");
  EXPECT_EQ(Ui_ListText(d, 0x300, 1), "Ardo2");
  EXPECT_EQ(Ui_ListText(d, 0x300, 3), "Tessarin");
  struct Case {
    const char* prefix;
    int start;
    int want;
  } cases[] = {{"ar", -1, 0}, {"AR", 0, 1}, {"ar", 1, 0}, {"sh", -1, 2}, {"x", -1, -1}, {"", -1, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(Ui_ListFindPrefix(d, 0x300, c.prefix, c.start), c.want) << c.prefix << " " << c.start;
  EXPECT_EQ(Ui_ListSelected(d, 0x300), -1);
  Ui_ListSelect(d, 0x300, 3);
  EXPECT_EQ(Ui_GetText(d, 0x300), "Tessarin");
  Ui_ListClear(d, 0x300);
  EXPECT_EQ(Ui_ListCount(d, 0x300), 0);
  // List view rows and cells, and the hidden first column.
  EXPECT_EQ(Ui_LvRowCount(d, IDC_LIST), 0);  // filled at init, not yet run
  Ui_LvAddColumn(d, IDC_LIST, "", 0);
  Ui_LvAddColumn(d, IDC_LIST, "RF ID", 60);
  Ui_LvInsertRow(d, IDC_LIST, -1, "a");
  Ui_LvInsertRow(d, IDC_LIST, 0, "b");
  Ui_LvSetCell(d, IDC_LIST, 1, 1, "123");
  Ui_LvSetCell(d, IDC_LIST, 5, 1, "ignored");
  EXPECT_EQ(Ui_LvCell(d, IDC_LIST, 0, 0), "b");
  EXPECT_EQ(Ui_LvCell(d, IDC_LIST, 1, 1), "123");
  EXPECT_EQ(Ui_LvCell(d, IDC_LIST, 0, 1), "");
  EXPECT_EQ(Ui_LvColumnWidth(d, IDC_LIST, 0), 0);
  Ui_LvSelect(d, IDC_LIST, 1, true);
  EXPECT_EQ(Ui_LvSelectedRows(d, IDC_LIST), std::vector<int>{1});
  Ui_LvClear(d, IDC_LIST);
  EXPECT_EQ(Ui_LvRowCount(d, IDC_LIST), 0);
  EXPECT_EQ(Ui_LvColumnCount(d, IDC_LIST), 2);
}

// A list box's entries share one size, the widest entry's, wherever that
// entry stands and whichever entry is first.
TEST_F(UiToolkit, ListBoxScrollsToItsWidestEntry) {
  UiHandle d = Test_Build();
  const UiControl box = {0x301, UiKind_List, UiS_VScroll | UiS_HScroll, "", 0, 0, 40, 60};
  Ui_AddControl(d, box);
  const std::string wide(120, 'W');
  Ui_ListAdd(d, 0x301, wide);
  const int wideWidth = UiTest_ListContentWidth(d, 0x301);
  Ui_ListClear(d, 0x301);
  Ui_ListAdd(d, 0x301, "a");
  const int narrowWidth = UiTest_ListContentWidth(d, 0x301);
  ASSERT_LT(narrowWidth, wideWidth);
  Ui_ListAdd(d, 0x301, wide);
  Ui_ListAdd(d, 0x301, "b");
  EXPECT_EQ(UiTest_ListContentWidth(d, 0x301), wideWidth) << "a wide entry after a narrow first one";
  Ui_ListDelete(d, 0x301, 0);
  Ui_ListInsert(d, 0x301, 0, "c");
  EXPECT_EQ(UiTest_ListContentWidth(d, 0x301), wideWidth) << "a new first entry";
  EXPECT_EQ(Ui_ListText(d, 0x301, 1), wide);
  Ui_ListClear(d, 0x301);
  Ui_ListAdd(d, 0x301, "a");
  EXPECT_EQ(UiTest_ListContentWidth(d, 0x301), narrowWidth) << "a cleared list forgets its widest entry";
}

// Entries added at the end of a list box reach its view together when the
// loop turns; every operation sees them in their order before that, and a
// sorted box, an insertion ahead and a clear act on the whole list.
TEST_F(UiToolkit, ListBoxEntriesAddedAtTheEndReadBackInOrderBeforeAndAfterThePump) {
  UiHandle d = Test_Build();
  const UiControl box = {0x302, UiKind_List, UiS_VScroll | UiS_HScroll, "", 0, 0, 40, 60};
  const UiControl sorted = {0x303, UiKind_List, UiS_Sort, "", 0, 0, 40, 60};
  Ui_AddControl(d, box);
  Ui_AddControl(d, sorted);
  EXPECT_EQ(Ui_ListAdd(d, 0x302, "one"), 0);
  EXPECT_EQ(Ui_ListAdd(d, 0x302, "two"), 1);
  EXPECT_EQ(Ui_ListInsert(d, 0x302, -1, "three"), 2);
  EXPECT_EQ(Ui_ListInsert(d, 0x302, 3, "four"), 3);
  EXPECT_EQ(Ui_ListCount(d, 0x302), 4);
  EXPECT_EQ(Ui_ListText(d, 0x302, 3), "four");
  EXPECT_EQ(Ui_ListInsert(d, 0x302, 0, "zero"), 0) << "an insertion ahead of entries still waiting";
  EXPECT_EQ(Ui_ListAdd(d, 0x302, "five"), 5);
  UiTest_Pump();
  std::vector<std::string> texts;
  for (int i = 0; i < Ui_ListCount(d, 0x302); ++i) texts.push_back(Ui_ListText(d, 0x302, i));
  EXPECT_EQ(texts, (std::vector<std::string>{"zero", "one", "two", "three", "four", "five"}));
  Ui_ListSelect(d, 0x302, 5);
  EXPECT_EQ(Ui_ListSelected(d, 0x302), 5);
  Ui_ListAdd(d, 0x302, "six");
  Ui_ListClear(d, 0x302);
  UiTest_Pump();
  EXPECT_EQ(Ui_ListCount(d, 0x302), 0) << "a clear drops the entries still waiting";
  for (const char* t : {"b", "d", "a", "c"}) Ui_ListAdd(d, 0x303, t);
  EXPECT_EQ(Ui_ListText(d, 0x303, 0), "a");
  EXPECT_EQ(Ui_ListText(d, 0x303, 3), "d");
  // The widest of entries added in one turn widens the box.
  const std::string wide(120, 'W');
  Ui_ListAdd(d, 0x302, wide);
  const int wideWidth = UiTest_ListContentWidth(d, 0x302);
  Ui_ListClear(d, 0x302);
  for (const std::string& t : {std::string("a"), wide, std::string("b")}) Ui_ListAdd(d, 0x302, t);
  UiTest_Pump();
  EXPECT_EQ(UiTest_ListContentWidth(d, 0x302), wideWidth);
}

// Entries added at the end of a list box that already reaches below its
// view change nothing it shows: the view is not repainted, nor the scroll
// bar once its handle has shrunk to its shortest; entries that come into
// sight are painted.
TEST_F(UiToolkit, ListBoxEntriesAddedOutOfSightRepaintNothingItShows) {
  // Each batch reaches the view when the list is next read, as the loop's
  // turn would put it there; a layout and the repaint it asks for take two
  // turns.
  const auto turns = [] {
    UiTest_Pump();
    UiTest_Pump();
  };
  const UiDialogDef def = {"Trace", 0, 0, 100, 80, UiD_Caption, nullptr, 0};
  const UiHandle d = Ui_DialogCreate(0, def, nullptr);
  const UiControl box = {0x304, UiKind_List, UiS_VScroll | UiS_HScroll, "", 5, 5, 90, 60};
  Ui_AddControl(d, box);
  Ui_DialogShowModeless(d);
  turns();
  UiTest_CountListPaints(d, 0x304);
  for (int i = 0; i < 300; ++i) Ui_ListAdd(d, 0x304, "entry " + std::to_string(i));
  EXPECT_EQ(Ui_ListCount(d, 0x304), 300);
  turns();
  EXPECT_GT(UiTest_ListPaints(d, 0x304).view, 0) << "the first entries come into sight";
  UiTest_CountListPaints(d, 0x304);
  for (int batch = 1; batch <= 5; ++batch) {
    for (int i = 0; i < 10; ++i) Ui_ListAdd(d, 0x304, "later " + std::to_string(i));
    EXPECT_EQ(Ui_ListCount(d, 0x304), 300 + 10 * batch);
    turns();
  }
  EXPECT_EQ(UiTest_ListPaints(d, 0x304).view, 0);
  EXPECT_EQ(UiTest_ListPaints(d, 0x304).scrollBar, 0);
  // Entries that have not reached the view yet when the user acts on the
  // list are there for him: End goes to the last entry added.
  for (int i = 0; i < 10; ++i) Ui_ListAdd(d, 0x304, "waiting " + std::to_string(i));
  UiTest_Focus(0x304);
  UiTest_Key(UiKey_End);
  turns();
  EXPECT_GT(UiTest_ListPaints(d, 0x304).view, 0) << "scrolled to its end";
  EXPECT_GT(UiTest_ListPaints(d, 0x304).scrollBar, 0) << "its handle moved";
  EXPECT_EQ(Ui_ListSelected(d, 0x304), 359);
  EXPECT_TRUE(Ui_ListEntryVisible(d, 0x304, 359));
}

TEST_F(UiToolkit, ListViewFillsInOneStepWithItsDrawingSuspended) {
  UiHandle d = Test_Build();
  Ui_LvAddColumn(d, IDC_LIST, "", 0);
  Ui_LvAddColumn(d, IDC_LIST, "Code", 60);
  Ui_LvInsertRow(d, IDC_LIST, -1, "old");
  Ui_LvClear(d, IDC_LIST);
  Ui_LvSetRowCount(d, IDC_LIST, 3);
  Ui_LvSetRedraw(d, IDC_LIST, false);
  for (int r = 0; r < 3; ++r) Ui_LvSetCell(d, IDC_LIST, r, 1, "c" + std::to_string(r));
  const UiImageList images = Ui_ImageListCreate(8, 8);
  Ui_LvSetImageList(d, IDC_LIST, images);
  Ui_LvSetImage(d, IDC_LIST, 1, Ui_ImageListAddColor(images, Ui_Rgb(255, 0, 0)));
  Ui_LvSetImage(d, IDC_LIST, 2, 5);  // no such image: none
  Ui_LvSetRedraw(d, IDC_LIST, true);
  EXPECT_EQ(Ui_LvRowCount(d, IDC_LIST), 3);
  EXPECT_EQ(Ui_LvCell(d, IDC_LIST, 2, 1), "c2");
  EXPECT_EQ(Ui_LvCell(d, IDC_LIST, 0, 0), "");
  EXPECT_EQ(Ui_LvImage(d, IDC_LIST, 0), -1);
  EXPECT_EQ(Ui_LvImage(d, IDC_LIST, 1), 0);
  EXPECT_EQ(Ui_LvImage(d, IDC_LIST, 2), -1);
  Ui_LvSelect(d, IDC_LIST, 2, true);
  EXPECT_EQ(Ui_LvSelectedRows(d, IDC_LIST), std::vector<int>{2});
  // A control's background reads back as it was set.
  EXPECT_EQ(Ui_GetBackground(d, IDC_LIST), UiColor_Default);
  Ui_SetColors(d, IDC_LIST, Ui_Rgb(0, 255, 0), UiColor_Default);
  EXPECT_EQ(Ui_GetBackground(d, IDC_LIST), Ui_Rgb(0, 255, 0));
  Ui_ImageListDestroy(images);
}

// Rows written at once show and read back exactly as the same cells written
// one by one: each column's alignment, code page 1252 texts (0x80-0x9F
// included, cut at a NUL), cells already made, and cells outside the list
// left out.
TEST_F(UiToolkit, ListViewRowsWrittenAtOnceMatchCellsWrittenOneByOne) {
  const UiDialogDef def = {"Events", 0, 0, 200, 90, UiD_Caption, nullptr, 0};
  const UiControl list = {0x305, UiKind_ListView, UiS_Border, "", 5, 5, 190, 80};
  const std::vector<UiLvRow> rows = {
      {0, {"\x80 12", "caf\xE9", "ab"}},
      {2, {"\x9A\x8A\x9F", std::string("cut\0here", 8), "", "no column"}},
      {3, {"1"}},
      {7, {"no row"}},
      {-1, {"no row"}},
  };
  const auto make = [&](bool atOnce) {
    const UiHandle d = Ui_DialogCreate(0, def, nullptr);
    Ui_AddControl(d, list);
    Ui_LvAddStyle(d, 0x305, UiS_FullRow | UiS_GridLines);
    Ui_LvAddColumn(d, 0x305, "", 0);
    Ui_LvAddColumn(d, 0x305, "Code", 70, UiAlign_Center);
    Ui_LvAddColumn(d, 0x305, "Text", 80);
    Ui_LvAddColumn(d, 0x305, "Hours", 70, UiAlign_Right);
    Ui_LvSetRowCount(d, 0x305, 5);
    Ui_LvSetCell(d, 0x305, 3, 1, "old");  // a cell already made
    if (atOnce) {
      Ui_LvSetRows(d, 0x305, 1, rows);
    } else {
      for (const UiLvRow& r : rows)
        for (size_t j = 0; j < r.cells.size(); ++j) Ui_LvSetCell(d, 0x305, r.row, 1 + static_cast<int>(j), r.cells[j]);
    }
    Ui_DialogShowModeless(d);
    return d;
  };
  const UiHandle one = make(false), all = make(true);
  UiTest_Pump();
  UiTest_Pump();
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 4; ++c)
      EXPECT_EQ(Ui_LvCell(all, 0x305, r, c), Ui_LvCell(one, 0x305, r, c)) << "row " << r << ", column " << c;
  EXPECT_EQ(Ui_LvCell(all, 0x305, 0, 1), "\x80 12");
  EXPECT_EQ(Ui_LvCell(all, 0x305, 2, 2), "cut");
  EXPECT_EQ(Ui_LvCell(all, 0x305, 3, 1), "1");
  int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
  const std::vector<UiColor> shownOne = UiTest_ScreenPixels(one, w1, h1);
  const std::vector<UiColor> shownAll = UiTest_ScreenPixels(all, w2, h2);
  ASSERT_FALSE(shownOne.empty());
  EXPECT_EQ(w1, w2);
  EXPECT_EQ(h1, h2);
  EXPECT_TRUE(shownOne == shownAll) << "the two lists look the same";
  Ui_DestroyDialog(one);
  Ui_DestroyDialog(all);
}

TEST_F(UiToolkit, ListViewSortsItsRowsByOneColumnsTextIgnoringCase) {
  UiHandle d = Test_Build();
  Ui_LvAddStyle(d, IDC_LIST, UiS_MultiSel);
  Ui_LvAddColumn(d, IDC_LIST, "", 0);
  Ui_LvAddColumn(d, IDC_LIST, "ID", 40);
  Ui_LvAddColumn(d, IDC_LIST, "Site", 60);
  const char* const rows[][2] = {{"1", "dock"}, {"2", "Bay"}, {"3", ""}, {"4", "DOCK"}, {"5", "bay"}};
  for (const auto& r : rows) {
    const int at = Ui_LvInsertRow(d, IDC_LIST, -1, "");
    Ui_LvSetCell(d, IDC_LIST, at, 1, r[0]);
    Ui_LvSetCell(d, IDC_LIST, at, 2, r[1]);
  }
  Ui_LvSelect(d, IDC_LIST, 0, true);  // "1", "dock"
  Ui_LvSelect(d, IDC_LIST, 4, true);  // "5", "bay"
  Ui_LvSortRowsByText(d, IDC_LIST, 2);
  std::string order;
  for (int r = 0; r < Ui_LvRowCount(d, IDC_LIST); ++r) order += Ui_LvCell(d, IDC_LIST, r, 1);
  EXPECT_EQ(order, "32514") << "empty first; equal texts in either case keep their order";
  EXPECT_EQ(Ui_LvCell(d, IDC_LIST, 2, 2), "bay") << "rows move whole";
  EXPECT_EQ(Ui_LvSelectedRows(d, IDC_LIST), (std::vector<int>{2, 3})) << "the selection moves with its rows";
  Ui_LvSortRowsByText(d, IDC_LIST, 1);
  order.clear();
  for (int r = 0; r < Ui_LvRowCount(d, IDC_LIST); ++r) order += Ui_LvCell(d, IDC_LIST, r, 1);
  EXPECT_EQ(order, "12345");
  Ui_LvSortRowsByText(d, IDC_LIST, 7);  // no such column: nothing moves
  EXPECT_EQ(Ui_LvCell(d, IDC_LIST, 0, 1), "1");
}

// A list filled at once keeps each row whole (texts, image, selection) when
// it is sorted, sizes a column by the cells written into it only, and its
// handler hears what the user does on it, never the toolkit's own changes
// of its rows and selection.
TEST_F(UiToolkit, ListViewRowsMoveWholeAndOnlyTheUsersChangesAreHeard) {
  UiTest_Then([] {
    const UiImageList images = Ui_ImageListCreate(8, 8);
    Ui_LvSetImageList(gMain, IDC_LIST, images);
    const int red = Ui_ImageListAddColor(images, Ui_Rgb(255, 0, 0));
    const int blue = Ui_ImageListAddColor(images, Ui_Rgb(0, 0, 255));
    Ui_LvSelect(gMain, IDC_LIST, 0, true);
    Ui_LvClear(gMain, IDC_LIST);
    Ui_LvSetRowCount(gMain, IDC_LIST, 4);
    Ui_LvSetRows(gMain, IDC_LIST, 1, {{0, {"Dock", "4"}}, {1, {"bay", "2"}}, {2, {"Aisle", "1"}}, {3, {"yard", "3"}}});
    Ui_LvAutoSizeColumn(gMain, IDC_LIST, 0, false);
    EXPECT_EQ(Ui_LvColumnWidth(gMain, IDC_LIST, 0), 0) << "no first cell written";
    Ui_LvSetImage(gMain, IDC_LIST, 1, red);   // "bay"
    Ui_LvSetImage(gMain, IDC_LIST, 3, blue);  // "yard"
    Ui_LvAutoSizeColumn(gMain, IDC_LIST, 0, false);
    EXPECT_GT(Ui_LvColumnWidth(gMain, IDC_LIST, 0), 8) << "the images count";
    Ui_LvSetColumnWidth(gMain, IDC_LIST, 0, 0);
    Ui_LvSelect(gMain, IDC_LIST, 3, true);
    Ui_LvSortRowsByText(gMain, IDC_LIST, 1);
    std::string order;
    std::vector<int> shown;
    for (int r = 0; r < 4; ++r) {
      order += Ui_LvCell(gMain, IDC_LIST, r, 1) + Ui_LvCell(gMain, IDC_LIST, r, 2) + " ";
      shown.push_back(Ui_LvImage(gMain, IDC_LIST, r));
    }
    EXPECT_EQ(order, "Aisle1 bay2 Dock4 yard3 ");
    EXPECT_EQ(shown, (std::vector<int>{-1, red, -1, blue}));
    EXPECT_EQ(Ui_LvSelectedRows(gMain, IDC_LIST), std::vector<int>{3});
    EXPECT_TRUE(HeardOf(UiMsg_Notify, IDC_LIST).empty());
    UiTest_ClickRow(IDC_LIST, 1, 2);
    EXPECT_EQ(Ui_LvSelectedRows(gMain, IDC_LIST), std::vector<int>{1});
    std::vector<std::string> heard;
    for (const Heard& h : HeardOf(UiMsg_Notify, IDC_LIST)) heard.push_back(std::to_string(h.code) + ":" + h.text);
    EXPECT_EQ(heard, (std::vector<std::string>{std::to_string(UiNotify_ItemChanged) + ":1,0",
                                               std::to_string(UiNotify_Click) + ":1,2"}));
    UiTest_Key(UiKey_Escape);
    Ui_ImageListDestroy(images);
  });
  Test_Show();
}

// A colour set on a box and then set back to the default leaves the box as
// it was drawn before.
TEST_F(UiToolkit, DefaultColourTakesBackAColourSetBefore) {
  UiTest_Then([] {
    const UiColor tint = Ui_Rgb(255, 213, 191);
    auto count = [tint] {
      UiTest_Pump();
      int w = 0, h = 0;
      const std::vector<UiColor> px = UiTest_ScreenPixels(gMain, w, h);
      return std::count(px.begin(), px.end(), tint);
    };
    const auto before = count();
    Ui_SetColors(gMain, IDC_EDIT_A, tint, UiColor_Default);
    EXPECT_GT(count(), before + 100);
    Ui_SetColors(gMain, IDC_EDIT_A, UiColor_Default, UiColor_Default);
    EXPECT_EQ(count(), before);
    EXPECT_EQ(Ui_GetBackground(gMain, IDC_EDIT_A), UiColor_Default);
    UiTest_Key(UiKey_Escape);
  });
  Test_Show();
}

// A live screen sets each of its boxes on every pass, most of them to what
// they already show: such a set-call paints nothing, a change paints its
// control.
TEST_F(UiToolkit, SettingWhatAControlAlreadyShowsPaintsNothing) {
  UiTest_Then([] {
    struct Case {
      const char* name;
      int id;
      void (*set)(bool second);
    };
    const Case cases[] = {
        {"read-only box", IDC_LABEL_RO, [](bool k) { Ui_SetText(gMain, IDC_LABEL_RO, k ? "12" : "N/A"); }},
        {"edit box", IDC_EDIT_B, [](bool k) { Ui_SetText(gMain, IDC_EDIT_B, k ? "3.50" : ""); }},
        {"label", IDC_LABEL, [](bool k) { Ui_SetText(gMain, IDC_LABEL, k ? "Voltage" : "Ground "); }},
        {"button", IDC_POLL, [](bool k) { Ui_SetText(gMain, IDC_POLL, k ? "Stop" : "Poll"); }},
        {"check box", IDC_CHECK, [](bool k) { Ui_SetCheck(gMain, IDC_CHECK, k); }},
        {"drop-down choice", IDC_COMBO, [](bool k) { Ui_SetText(gMain, IDC_COMBO, k ? "Tessarin" : "Ardo1"); }},
        {"box colours", IDC_LABEL_RO,
         [](bool k) { Ui_SetColors(gMain, IDC_LABEL_RO, k ? Ui_Rgb(255, 0, 0) : Ui_Rgb(0, 255, 0), UiColor_Default); }},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      c.set(true);
      UiTest_Pump();
      const int shown = UiTest_Paints(gMain, c.id);
      EXPECT_GT(shown, 0);
      c.set(true);
      UiTest_Pump();
      EXPECT_EQ(UiTest_Paints(gMain, c.id), shown);
      c.set(false);
      UiTest_Pump();
      EXPECT_GT(UiTest_Paints(gMain, c.id), shown);
    }
    UiTest_Key(UiKey_Escape);
  });
  Test_Show();
}

TEST_F(UiToolkit, ControlStateReadsBackThroughTheHarness) {
  UiTest_Then([] {
    Ui_Enable(gMain, IDC_EDIT_B, false);
    Ui_Show(gMain, IDC_CHECK, false);
    Ui_SetText(gMain, IDC_LABEL, "N/A");
    Ui_SetCheck(gMain, IDC_CHECK, true);
    EXPECT_FALSE(UiTest_Enabled(IDC_EDIT_B));
    EXPECT_TRUE(UiTest_Enabled(IDC_EDIT_A));
    EXPECT_FALSE(UiTest_Shown(IDC_CHECK));
    EXPECT_TRUE(UiTest_Checked(IDC_CHECK));
    EXPECT_EQ(UiTest_Text(IDC_LABEL), "N/A");
    EXPECT_EQ(UiTest_Text(IDC_LABEL_RO), "N/A");
    UiTest_Key(UiKey_Escape);
  });
  Test_Show();
  // Set-calls send no notifications: only the user's actions do.
  EXPECT_TRUE(HeardOf(UiMsg_Command, IDC_CHECK).empty());
}

TEST_F(UiToolkit, HeadlessDesktopHasAKnownSize) {
  EXPECT_EQ(Ui_ScreenHeight(), 1080);
  EXPECT_EQ(Ui_ScreenDpiY(), 96);
}

TEST_F(UiToolkit, MenuBarExtensionButtonShowsTheBaseStylesIcon) {
  for (int px : {16, 24, 32}) {
    const std::vector<uint32_t> shown = UiTest_MenuBarExtensionIcon(px, false);
    EXPECT_FALSE(shown.empty()) << px;
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](uint32_t argb) { return (argb >> 24) != 0; })) << px;
    EXPECT_EQ(shown, UiTest_MenuBarExtensionIcon(px, true)) << px;
  }
}

TEST(UiFonts, ScreenFacesHaveMetricCompatibleStandIns) {
  struct Case {
    const char* face;
    const char* standIn;
  } cases[] = {{"Arial", "Liberation Sans"},
               {"MS Sans Serif", "Tahoma"},
               {"Times New Roman", "Liberation Serif"},
               {"Courier New", "Liberation Mono"}};
  for (const Case& c : cases)
    EXPECT_NE(RunCommand(std::string("fc-match -f '%{family}' '") + c.face + "'").find(c.standIn),
              std::string::npos)
        << c.face;
}

TEST_F(UiToolkit, LabelTableTextShowsOneAmpersandForTwoAndHidesAMnemonicMark) {
  UiHandle d = Test_Build();
  const struct {
    int id;
    const char* text;
    const char* shown;
  } cases[] = {{0x410, "Programmer && Computer", "Programmer & Computer"},
               {0x411, "&Name", "Name"},
               {0x412, "A&&&B &", "A&B &"}};
  for (const auto& c : cases) {
    const UiControl label = {c.id, UiKind_Label, 0, c.text, 2, 2, 80, 10};
    Ui_AddControl(d, label);
    EXPECT_EQ(Ui_GetText(d, c.id), c.shown) << c.text;
  }
  Ui_SetText(d, 0x410, "Tom && Jerry");  // set later: shown as it is
  EXPECT_EQ(Ui_GetText(d, 0x410), "Tom && Jerry");
}

TEST_F(UiToolkit, TextsAreWindows1252) {
  UiHandle d = Test_Build();
  const std::string t = "Temp \xB0" "C \x80 \x93quoted\x94";
  Ui_SetText(d, IDC_EDIT_A, t);
  EXPECT_EQ(Ui_GetText(d, IDC_EDIT_A), t);
}

int PngWidth(const std::string& path, int& height) {
  std::ifstream f(path, std::ios::binary);
  unsigned char b[24] = {};
  f.read(reinterpret_cast<char*>(b), 24);
  if (!f || b[1] != 'P' || b[2] != 'N' || b[3] != 'G') return -1;
  height = (b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23];
  return (b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19];
}

TEST_F(UiToolkit, ScreenshotHasTheDialogUnitGeometry) {
  UiHandle d = Test_Build();
  std::string path = ::testing::TempDir() + "ui_toolkit_shot.png";
  UiTest_Then([path] {
    EXPECT_TRUE(UiTest_Screenshot(0, path));
    UiTest_Key(UiKey_Escape);
  });
  int wantW = Ui_DuToPxX(d, 200), wantH = Ui_DuToPxY(d, 135);
  Ui_DialogModal(d);
  int h = 0;
  EXPECT_EQ(PngWidth(path, h), wantW);
  EXPECT_EQ(h, wantH);
  // Base units of an 8-point Arial (Liberation Sans) dialog font at 96 dpi.
  EXPECT_GT(wantW, 200);
  std::remove(path.c_str());
}

// A window laid out in pixels (the splash) places its controls by pixels
// too: each white rectangle lies on the black window exactly where its
// numbers say, and a conversion between its units and pixels changes nothing.
TEST_F(UiToolkit, APixelWindowPlacesItsControlsByPixels) {
  const UiDialogDef def{"pixels", 0, 0, 120, 90, UiD_Borderless | UiD_Center | UiD_Pixels, nullptr, 0};
  const UiHandle d = Ui_DialogCreate(0, def, nullptr);
  Ui_SetDialogColors(d, Ui_Rgb(0, 0, 0), UiColor_Default);
  const UiRect rects[] = {{3, 5, 20, 16}, {40, 30, 101, 77}, {0, 85, 120, 90}};
  int id = 0x300;
  for (const UiRect& r : rects)
    Ui_AddControl(d, {id++, UiKind_Rect, 0, "", r.left, r.top, r.right - r.left, r.bottom - r.top});
  for (int v : {1, 7, 13, 101, 700, 396}) {
    EXPECT_EQ(Ui_PxToDuX(d, v), v);
    EXPECT_EQ(Ui_PxToDuY(d, v), v);
    EXPECT_EQ(Ui_DuToPxX(d, v), v);
    EXPECT_EQ(Ui_DuToPxY(d, v), v);
  }
  Ui_DialogShowModeless(d);
  UiTest_Pump();
  int w = 0, h = 0;
  const std::vector<UiColor> px = UiTest_ScreenPixels(d, w, h);
  ASSERT_EQ(w, 120);
  ASSERT_EQ(h, 90);
  int wrong = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool inside = std::any_of(std::begin(rects), std::end(rects), [&](const UiRect& r) {
        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
      });
      wrong += px[static_cast<size_t>(y * w + x)] != (inside ? Ui_Rgb(255, 255, 255) : Ui_Rgb(0, 0, 0));
    }
  EXPECT_EQ(wrong, 0);
  Ui_DestroyDialog(d);
}

// A multi-line check box draws its caption in lines within the room beside
// its box, the lines at the middle of its height, where the plain check box
// shows one line. A click toggles it.
TEST_F(UiToolkit, AMultiLineCheckBoxDrawsItsCaptionInLinesBesideItsBox) {
  const UiDialogDef def{"wrap", 0, 0, 120, 60, UiD_Borderless | UiD_Center, nullptr, 0};
  const UiHandle d = Ui_DialogCreate(0, def, nullptr);
  const char* kLong = "Enable the chassis CAN bus of the truck";
  Ui_AddControl(d, {0x301, UiKind_CheckBox, UiS_TabStop | UiS_MultiLine, kLong, 5, 5, 90, 20});
  Ui_AddControl(d, {0x302, UiKind_CheckBox, UiS_TabStop, "Enable the chassis", 5, 35, 90, 20});
  Ui_DialogShowModeless(d);
  UiTest_Pump();
  int w = 0, h = 0;
  const std::vector<UiColor> px = UiTest_ScreenPixels(d, w, h);
  ASSERT_FALSE(px.empty());
  // The rows and the rightmost column of the caption's ink (dark pixels)
  // beside the box.
  const auto ink = [&](int id, int& top, int& bottom, int& right) {
    const UiRect r = UiTest_ControlRect(d, id);
    top = INT_MAX, bottom = -1, right = -1;
    for (int y = r.top; y < r.bottom && y < h; ++y)
      for (int x = r.left + 16; x < r.right + 20 && x < w; ++x) {
        const UiColor c = px[static_cast<size_t>(y * w + x)];
        if ((c & 0xFF) < 100 && ((c >> 8) & 0xFF) < 100 && ((c >> 16) & 0xFF) < 100) {
          top = std::min(top, y), bottom = std::max(bottom, y), right = std::max(right, x);
        }
      }
  };
  int wrapTop = 0, wrapBottom = 0, wrapRight = 0, lineTop = 0, lineBottom = 0, lineRight = 0;
  ink(0x301, wrapTop, wrapBottom, wrapRight);
  ink(0x302, lineTop, lineBottom, lineRight);
  const UiRect wrap = UiTest_ControlRect(d, 0x301);
  const int lineHeight = lineBottom - lineTop + 1;
  ASSERT_GT(lineHeight, 4);
  EXPECT_GT(wrapBottom - wrapTop + 1, lineHeight + 4) << "two lines";
  EXPECT_LT(wrapRight, wrap.right) << "within the box";
  // The lines stand at the middle of the box's height.
  EXPECT_LE(std::abs((wrapTop - wrap.top) - (wrap.bottom - 1 - wrapBottom)), 4);
  EXPECT_FALSE(Ui_GetCheck(d, 0x301));
  UiTest_Click(0x301);
  EXPECT_TRUE(Ui_GetCheck(d, 0x301));
  Ui_DestroyDialog(d);
}

TEST_F(UiToolkit, ChildPagesGetInitAndFollowTheirOwner) {
  UiHandle d = Test_Build();
  static int pageInits;
  static int pageDestroys;
  pageInits = pageDestroys = 0;
  UiHandler pageHandler = [](UiHandle, const UiEvent& ev) -> intptr_t {
    if (ev.msg == UiMsg_Init) ++pageInits;
    if (ev.msg == UiMsg_Destroy) ++pageDestroys;
    return 0;
  };
  UiDialogDef pageDef = {"", 6, 20, 150, 80, UiD_Child, nullptr, 0};
  UiHandle page = Ui_DialogCreate(d, pageDef, pageHandler);
  ASSERT_NE(page, 0);
  EXPECT_EQ(pageInits, 1);
  const UiControl pc = {0x400, UiKind_Edit, UiS_TabStop, "page", 2, 2, 40, 12};
  Ui_AddControl(page, pc);
  EXPECT_FALSE(Ui_DialogShown(page));
  Ui_ShowDialog(page, true);
  EXPECT_TRUE(Ui_DialogShown(page));
  EXPECT_EQ(Ui_Parent(page), d);
  UiTest_Then([] {
    EXPECT_EQ(UiTest_Text(0x400), "page");  // the harness finds controls on pages
    UiTest_Key(UiKey_Escape);
  });
  Ui_DialogModal(d);
  EXPECT_EQ(pageDestroys, 1);
  EXPECT_FALSE(Ui_DialogAlive(page));
  EXPECT_EQ(Ui_GetText(page, 0x400), "");
}

TEST_F(UiToolkit, TabControlNotifiesAndMayRefuse) {
  UiHandle d = Test_Build();
  const UiControl tab = {0x50, UiKind_Tab, UiS_TabStop | UiS_ToolTips, "", 0, 0, 150, 100};
  Ui_AddControl(d, tab);
  for (const char* t : {"Tessarin", "Ardo1", "Shut Down"}) Ui_TabAdd(d, 0x50, t);
  Ui_TabSelect(d, 0x50, 0);
  UiRect r = Ui_TabHeaderRect(d, 0x50, 0);
  EXPECT_GT(r.bottom, r.top);
  EXPECT_GT(r.right, r.left);
  UiTest_Then([] {
    UiTest_SelectTab(0x50, 2);
    UiTest_Key(UiKey_Escape);
  });
  Ui_DialogModal(d);
  ASSERT_EQ(HeardOf(UiMsg_Notify, 0x50, UiNotify_TabSelChanging).size(), 1u);
  ASSERT_EQ(HeardOf(UiMsg_Notify, 0x50, UiNotify_TabSelChange).size(), 1u);
  EXPECT_EQ(HeardOf(UiMsg_Notify, 0x50, UiNotify_TabSelChange)[0].text, "2,0");
}

// Controls made on a page nobody has shown yet show with it: they read as
// shown before (but for one hidden on purpose), can be acted on once the page
// is up, and one made while the page is on the screen shows at once.
TEST_F(UiToolkit, ControlsMadeOffTheScreenShowWithTheirPage) {
  UiHandle d = Test_Build();
  static UiHandle page;
  const UiDialogDef pageDef = {"", 6, 20, 150, 80, UiD_Child, nullptr, 0};
  page = Ui_DialogCreate(d, pageDef, nullptr);
  ASSERT_NE(page, 0);
  const UiControl controls[] = {
      {0x400, UiKind_Edit, UiS_TabStop | UiS_Border, "", 2, 2, 40, 12},
      {0x401, UiKind_CheckBox, UiS_TabStop | UiS_Hidden, "Hidden", 2, 16, 40, 10},
  };
  Ui_AddControls(page, controls);
  EXPECT_TRUE(Ui_IsShown(page, 0x400));
  EXPECT_FALSE(Ui_IsShown(page, 0x401));
  UiTest_Then([] {
    EXPECT_FALSE(UiTest_Shown(0x400));  // the page is not up yet
    Ui_ShowDialog(page, true);
    EXPECT_TRUE(UiTest_Shown(0x400));
    EXPECT_FALSE(UiTest_Shown(0x401));
    UiTest_Type(0x400, "12");
    const UiControl late = {0x402, UiKind_Edit, UiS_TabStop | UiS_Border, "", 50, 2, 40, 12};
    Ui_AddControl(page, late);
    EXPECT_TRUE(UiTest_Shown(0x402));
    UiTest_Type(0x402, "34");
    Ui_Show(page, 0x401, true);
    UiTest_Click(0x401);
    UiTest_Key(UiKey_Escape);
  });
  Ui_DialogModal(d);
}

// A tab bar takes its tabs, font and padding together when it is laid out,
// off the screen as on it.
TEST_F(UiToolkit, TabBarFollowsItsTextsOffAndOnTheScreen) {
  UiHandle d = Test_Build();
  const UiControl tab = {0x50, UiKind_Tab, UiS_FixedTabs, "", 0, 0, 190, 100};
  Ui_AddControl(d, tab);
  for (const char* t : {"Tessarin", "Ardo1", "Shut Down"}) Ui_TabAdd(d, 0x50, t);
  Ui_TabSetPadding(d, 0x50, 4, 4);
  const UiRect first = Ui_TabHeaderRect(d, 0x50, 0);
  // Fixed tabs all take the widest text's width.
  EXPECT_EQ(Ui_TabHeaderRect(d, 0x50, 1).right - Ui_TabHeaderRect(d, 0x50, 1).left, first.right - first.left);
  Ui_SetFont(d, 0x50, UiFont{"Arial", 14, true});
  const UiRect larger = Ui_TabHeaderRect(d, 0x50, 0);
  EXPECT_GT(larger.right - larger.left, first.right - first.left);
  EXPECT_GT(larger.bottom - larger.top, first.bottom - first.top);
  static UiRect shown, longer;
  UiTest_Then([] {
    shown = Ui_TabHeaderRect(gMain, 0x50, 0);
    Ui_TabSetText(gMain, 0x50, 1, "Ardo1 Receiver Settings");
    longer = Ui_TabHeaderRect(gMain, 0x50, 0);
    UiTest_Key(UiKey_Escape);
  });
  Ui_DialogModal(d);
  EXPECT_EQ(shown.right - shown.left, larger.right - larger.left);
  EXPECT_GT(longer.right - longer.left, shown.right - shown.left);
}

TEST_F(UiToolkit, FileDialogsAnswerFromTheScript) {
  std::string dir = ::testing::TempDir();
  UiFileDialogSpec spec;
  spec.title = "Save File As...";
  spec.filter = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||";
  spec.defaultExt = "txt";
  spec.initialDir = dir;
  std::string path = "proposed.txt";
  UiTest_QueueFileCancel();
  EXPECT_FALSE(Ui_FileSaveDialog(0, path, spec));
  EXPECT_EQ(path, "proposed.txt");  // unchanged on cancel
  UiTest_QueueFile(dir + "report");
  EXPECT_TRUE(Ui_FileSaveDialog(0, path, spec));
  EXPECT_EQ(path.substr(path.size() - 10), "report.txt");
  UiTest_QueueFile(dir + "data.csv");
  spec.title = "Open File";
  EXPECT_TRUE(Ui_FileOpenDialog(0, path, spec));
  EXPECT_EQ(path.substr(path.size() - 8), "data.csv");
  // Several existing files, and a folder.
  for (const char* n : {"a.txt", "b.txt"}) std::ofstream(dir + n) << "x\r\n";
  std::vector<std::string> many;
  UiTest_QueueFiles({dir + "a.txt", dir + "b.txt"});
  EXPECT_TRUE(Ui_FileOpenMultiDialog(0, many, spec));
  ASSERT_EQ(many.size(), 2u);
  EXPECT_EQ(many[1].substr(many[1].size() - 5), "b.txt");
  std::string folder = dir;
  UiTest_QueueFile(dir);
  EXPECT_TRUE(Ui_FolderDialog(0, folder, "Pick a folder"));
  EXPECT_EQ(UiTest_FileDialogs().back().kind, "folder");
  for (const char* n : {"a.txt", "b.txt"}) std::remove((dir + n).c_str());
  ASSERT_EQ(UiTest_FileDialogs().size(), 5u);
  EXPECT_EQ(UiTest_FileDialogs()[0].kind, "save");
  EXPECT_EQ(UiTest_FileDialogs()[0].proposed, "proposed.txt");
  EXPECT_EQ(UiTest_FileDialogs()[2].title, "Open File");
  // A folder that does not exist cancels the browser instead of leaving it
  // waiting on its own warning.
  const std::string chosen = folder;
  UiTest_QueueFile(dir + "no such folder");
  EXPECT_FALSE(Ui_FolderDialog(0, folder, "Pick a folder"));
  EXPECT_EQ(folder, chosen);
}

// The open dialogs take a name typed with double quotes as it stands; the
// dialog of several files also reads a text of quoted names alone as the
// list of those names, unless one file bears that whole text as its name,
// and says of a name that is not there that it is not, choosing nothing.
TEST_F(UiToolkit, OpenDialogsTakeQuotedNamesAsTypedAndSeveralAsAList) {
  char folder[] = "/tmp/corvan_quoted_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string dir = std::string(folder) + "/";
  for (const char* n : {"a.txt", "b.txt", "x\"y.txt", "\"a.txt\" \"b.txt\" copy"}) std::ofstream(dir + n) << "x\r\n";
  UiFileDialogSpec spec;
  spec.title = "Open File";
  spec.initialDir = dir;
  const struct {
    const char* typed;                  // in the dialog's folder
    std::vector<std::string> one;       // what the dialog of one file gives
    std::vector<std::string> several;   // what the dialog of several files gives
    const char* notFound;               // the name it says is not there
  } cases[] = {
      {"x\"y.txt", {"x\"y.txt"}, {"x\"y.txt"}, nullptr},
      {"\"a.txt\" \"b.txt\"", {"\"a.txt\" \"b.txt\""}, {"a.txt", "b.txt"}, nullptr},
      {"\"a.txt\" \"b.txt\" copy", {"\"a.txt\" \"b.txt\" copy"}, {"\"a.txt\" \"b.txt\" copy"}, nullptr},
      {"\"a.txt\" \"c.txt\"", {"\"a.txt\" \"c.txt\""}, {}, "c.txt"},
      {"x\"z.txt", {"x\"z.txt"}, {}, "x\"z.txt"},
      {"missing.txt", {"missing.txt"}, {}, "missing.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    std::string path;
    UiTest_QueueFile(c.typed);
    EXPECT_TRUE(Ui_FileOpenDialog(0, path, spec));
    EXPECT_EQ(std::vector<std::string>{path}, std::vector<std::string>{dir + c.one.front()});
    Msg_ResetRecorder();
    std::vector<std::string> paths, expected;
    for (const std::string& n : c.several) expected.push_back(dir + n);
    UiTest_QueueFile(c.typed);
    EXPECT_EQ(Ui_FileOpenMultiDialog(0, paths, spec), !expected.empty());
    EXPECT_EQ(paths, expected);
    ASSERT_EQ(Msg_Recorded().size(), c.notFound ? 1u : 0u);
    if (c.notFound)
      EXPECT_EQ(Msg_Recorded()[0].text,
                std::string(c.notFound) + "\r\nFile not found.\r\nPlease verify the correct file name was given.");
  }
  std::filesystem::remove_all(folder);
}

// Every filter shows its pattern once, whether its label carries it or not.
TEST_F(UiToolkit, FileDialogFilterLabelsShowTheirPatternOnce) {
  UiFileDialogSpec spec;
  spec.filter = "Text Files (*.txt)|*.txt|Bitmaps|*.bmp;*.dib|All Files (*.*)|*.*||";
  std::string path;
  UiTest_QueueFileCancel();
  Ui_FileOpenDialog(0, path, spec);
  ASSERT_EQ(UiTest_FileDialogs().size(), 1u);
  EXPECT_EQ(UiTest_FileDialogs()[0].shown,
            (std::vector<std::string>{"Text Files (*.txt)", "Bitmaps (*.bmp *.dib)", "All Files (*)"}));
}

// A file dialog paints its icons through the style's pixmap cache with keys
// no later window asks for: each one opened and cancelled used to leave
// some 15 KB there until the cache was full.
TEST_F(UiToolkit, FileDialogsOpenedAgainAndAgainLeaveNoPixmapsBehind) {
  // A folder of its own: what a dialog lists is the same in every run.
  char folder[] = "/tmp/corvan_dialogs_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  for (const char* n : {"a.txt", "b.txt", "c.dat"}) std::ofstream(std::string(folder) + "/" + n) << "x\r\n";
  UiFileDialogSpec spec;
  spec.title = "Open File";
  spec.filter = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||";
  spec.initialDir = folder;
  const auto openAndCancel = [&] {
    std::string path;
    UiTest_QueueFileCancel();
    EXPECT_FALSE(Ui_FileOpenDialog(0, path, spec));
  };
  openAndCancel();  // the first fills what every dialog shares (fonts, style)
  const UiTestLiveCounts before = UiTest_LiveCounts();
  const long heap = HeapBytesInUse();
  constexpr int kDialogs = 20;
  for (int i = 0; i < kDialogs; ++i) openAndCancel();
  EXPECT_EQ(UiTest_LiveCounts(), before);
  EXPECT_LT(HeapBytesInUse() - heap, kDialogs * 10'000L);
  std::filesystem::remove_all(folder);
}

// The style names the pixmaps it paints buttons, boxes and frames with
// after the palette, and every control given colours of its own has a
// palette no other has: each window opened again painted under new names,
// which Qt kept until its pixmap cache had sat unchanged for half a minute
// (some 350 bytes a coloured button here).
TEST_F(UiToolkit, ColouredWindowsOpenedAgainAndAgainLeaveNoPixmapNamesBehind) {
  constexpr int kButtons = 40;
  std::vector<UiControl> buttons;
  for (int i = 0; i < kButtons; ++i)
    buttons.push_back(
        UiControl{0x300 + i, UiKind_Button, UiS_TabStop, "B", 5 + (i % 8) * 24, 5 + (i / 8) * 16, 22, 14});
  const auto openPaintAndClose = [&] {
    const UiHandle d = Ui_DialogCreate(0, kDlg, Test_Callback);
    for (const UiControl& b : buttons) {
      Ui_AddControl(d, b);
      Ui_SetColors(d, b.id, Ui_Rgb(255, 255, 0), Ui_Rgb(0, 0, 128));
    }
    Ui_ShowDialog(d, true);
    UiTest_Pump();
    Ui_DestroyDialog(d);
    UiTest_Pump();
  };
  // The first windows fill what every window shares (fonts, style, the
  // allocator's caches of freed blocks).
  for (int i = 0; i < 30; ++i) openPaintAndClose();
  const UiTestLiveCounts before = UiTest_LiveCounts();
  const long heap = HeapBytesInUse();
  constexpr int kWindows = 30;
  for (int i = 0; i < kWindows; ++i) openPaintAndClose();
  EXPECT_EQ(UiTest_LiveCounts(), before);
  // What stays is the allocator's slack and tables filling up to their
  // bounds: some 40 bytes a button.
  EXPECT_LT(HeapBytesInUse() - heap, kWindows * kButtons * 200L);
}

TEST_F(UiToolkit, DestroyedControlsGoAndTheirIdsReadAsAbsent) {
  UiHandle d = Test_Build();
  const UiHandle edit = Ui_Control(d, IDC_EDIT_A);
  ASSERT_NE(edit, 0);
  const int before = Ui_ControlCount(d);
  Ui_DestroyControl(d, IDC_EDIT_A);
  EXPECT_FALSE(Ui_HasControl(d, IDC_EDIT_A));
  EXPECT_EQ(Ui_ControlId(edit), 0) << "the handle is stale";
  EXPECT_EQ(Ui_GetText(d, IDC_EDIT_A), "");
  EXPECT_EQ(Ui_ControlCount(d), before - 1);
  Ui_DestroyControl(d, 0x999);  // an id the dialog does not carry
  EXPECT_EQ(Ui_ControlCount(d), before - 1);
  // The id can be used again.
  Ui_AddControl(d, UiControl{IDC_EDIT_A, UiKind_Label, 0, "again", 70, 5, 50, 13});
  EXPECT_EQ(Ui_GetText(d, IDC_EDIT_A), "again");
}

TEST_F(UiToolkit, CanvasBuffersUntilRefresh) {
  UiHandle d = Test_Build();
  const UiControl cv = {0x60, UiKind_Canvas, 0, "", 0, 0, 100, 60};
  Ui_AddControl(d, cv);
  Ui_CanvasSetScale(d, 0x60, 0, 100, 10, 0);
  Ui_CanvasClear(d, 0x60, Ui_Rgb(255, 255, 255));
  Ui_CanvasMoveTo(d, 0x60, 0, 0);
  Ui_CanvasLineTo(d, 0x60, 10, 100, Ui_Rgb(255, 0, 0));
  Ui_CanvasText(d, 0x60, 1, 90, "5.00 V", UiFont{"Arial", 8, false}, 0);
  EXPECT_EQ(Ui_CanvasShownOps(d, 0x60), 0);
  Ui_CanvasRefresh(d, 0x60);
  EXPECT_EQ(Ui_CanvasShownOps(d, 0x60), 3);
  double w = Ui_CanvasTextWidth(d, 0x60, "5.00 V", UiFont{"Arial", 8, false});
  EXPECT_GT(w, 0.0);
  EXPECT_LT(w, 10.0);
  Ui_CanvasClear(d, 0x60, 0);
  EXPECT_EQ(Ui_CanvasShownOps(d, 0x60), 3);  // still the shown picture until refreshed
}

// Many lines in one call draw what the same lines drawn one by one draw, in
// the world and pen in force, as one operation; a trailing part of a line
// is left out and the pen stays where it was.
TEST_F(UiToolkit, CanvasLinesInOneCallDrawAsLinesOneByOne) {
  UiHandle d = Test_Build();
  Ui_AddControl(d, UiControl{0x60, UiKind_Canvas, 0, "", 0, 0, 100, 60});
  const std::vector<double> xy = {1, 10, 1, 90, 4.5, 20, 4.5, 80, 8, 0, 9, 100, 7};
  auto draw = [&](bool inOneCall) {
    Ui_CanvasSetScale(d, 0x60, 0, 100, 10, 0);
    Ui_CanvasClear(d, 0x60, Ui_Rgb(255, 255, 255));
    Ui_CanvasSetPenWidth(d, 0x60, 2);
    Ui_CanvasMoveTo(d, 0x60, 5, 50);
    if (inOneCall) {
      Ui_CanvasLines(d, 0x60, xy, Ui_Rgb(0, 0, 255));
    } else {
      for (size_t k = 0; k + 3 < xy.size(); k += 4) {
        Ui_CanvasMoveTo(d, 0x60, xy[k], xy[k + 1]);
        Ui_CanvasLineTo(d, 0x60, xy[k + 2], xy[k + 3], Ui_Rgb(0, 0, 255));
      }
      Ui_CanvasMoveTo(d, 0x60, 5, 50);
    }
    Ui_CanvasLineTo(d, 0x60, 6, 50, Ui_Rgb(255, 0, 0));  // from where the pen was
    Ui_CanvasRefresh(d, 0x60);
    int w = 0, h = 0;
    return std::make_pair(Ui_CanvasShownOps(d, 0x60), UiTest_CanvasPixels(d, 0x60, w, h));
  };
  const auto [oneByOneOps, oneByOne] = draw(false);
  const auto [oneCallOps, oneCall] = draw(true);
  EXPECT_EQ(oneByOneOps, 5);
  EXPECT_EQ(oneCallOps, 3);
  EXPECT_EQ(oneCall, oneByOne);
  EXPECT_NE(std::count(oneCall.begin(), oneCall.end(), Ui_Rgb(0, 0, 255)), 0);
  EXPECT_NE(std::count(oneCall.begin(), oneCall.end(), Ui_Rgb(255, 0, 0)), 0);
}

// A new picture's first paint goes straight onto the window and a later
// one through the surface's image: both show the same pixels (lines of
// either width, fills, opaque text at each corner), and a refresh that adds
// to the picture afterwards paints what it added.
TEST_F(UiToolkit, CanvasPaintsTheSamePixelsStraightAndFromItsImage) {
  UiHandle d = Test_Build();
  Ui_AddControl(d, UiControl{0x60, UiKind_Canvas, 0, "", 0, 0, 100, 60});
  Ui_CanvasSetScale(d, 0x60, 0, 100, 10, 0);
  Ui_CanvasClear(d, 0x60, Ui_Rgb(255, 255, 255));
  Ui_CanvasFillRect(d, 0x60, 1, 95, 3, 60, Ui_Rgb(0, 128, 0));
  Ui_CanvasSetPenWidth(d, 0x60, 2);
  Ui_CanvasLines(d, 0x60, {0.5, 5, 9.5, 95, 0.5, 95, 9.5, 5}, Ui_Rgb(0, 0, 255));
  Ui_CanvasSetPenWidth(d, 0x60, 1);
  Ui_CanvasMoveTo(d, 0x60, 0, 50);
  Ui_CanvasLineTo(d, 0x60, 10, 50, Ui_Rgb(255, 0, 0));
  const UiFont font{"Arial", 8, true};
  for (int corner = UiCorner_TopLeft; corner <= UiCorner_BottomRight; ++corner)
    Ui_CanvasText(d, 0x60, 5, 50, "4.95", font, 0, true, static_cast<UiTextCorner>(corner));
  Ui_CanvasRefresh(d, 0x60);
  int w = 0, h = 0;
  const std::vector<UiColor> straight = UiTest_CanvasPixels(d, 0x60, w, h);
  EXPECT_EQ(UiTest_CanvasOpsPainted(d, 0x60), 8);
  const std::vector<UiColor> fromImage = UiTest_CanvasPixels(d, 0x60, w, h);
  EXPECT_EQ(UiTest_CanvasOpsPainted(d, 0x60), 8);
  ASSERT_EQ(fromImage, straight);
  EXPECT_NE(std::count(straight.begin(), straight.end(), Ui_Rgb(0, 0, 0)), 0);  // the text
  Ui_CanvasMoveTo(d, 0x60, 0, 20);
  Ui_CanvasLineTo(d, 0x60, 10, 20, Ui_Rgb(255, 0, 255));
  Ui_CanvasRefresh(d, 0x60);
  const std::vector<UiColor> added = UiTest_CanvasPixels(d, 0x60, w, h);
  EXPECT_EQ(UiTest_CanvasOpsPainted(d, 0x60), 1);
  EXPECT_NE(std::count(added.begin(), added.end(), Ui_Rgb(255, 0, 255)), 0);
}

// The pixel columns that show a colour in the canvas row at a fraction of
// its height from the top.
std::vector<int> CanvasColumnsOf(UiHandle d, int id, double down, UiColor color) {
  int w = 0, h = 0;
  const std::vector<UiColor> px = UiTest_CanvasPixels(d, id, w, h);
  const int row = static_cast<int>(down * h);
  std::vector<int> out;
  for (int x = 0; x < w && row < h; ++x)
    if (px[static_cast<size_t>(row * w + x)] == color) out.push_back(x);
  return out;
}

// As on a surface of pixels, what was drawn stays where it was drawn when the
// world is set anew (the bus speed graph's new time scale).
TEST_F(UiToolkit, CanvasDrawingKeepsItsPlaceWhenTheWorldIsSetAnew) {
  UiTest_Then([] {
    const UiColor red = Ui_Rgb(255, 0, 0), blue = Ui_Rgb(0, 0, 255);
    Ui_AddControl(gMain, UiControl{0x60, UiKind_Canvas, 0, "", 0, 0, 100, 60});
    Ui_CanvasSetScale(gMain, 0x60, 0, 10, 10, 0);
    Ui_CanvasClear(gMain, 0x60, Ui_Rgb(255, 255, 255));
    Ui_CanvasFillRect(gMain, 0x60, 2, 9, 4, 6, red);
    Ui_CanvasRefresh(gMain, 0x60);
    const std::vector<int> before = CanvasColumnsOf(gMain, 0x60, 0.25, red);
    ASSERT_FALSE(before.empty());
    Ui_CanvasSetScale(gMain, 0x60, 0, 10, 20, 0);
    Ui_CanvasFillRect(gMain, 0x60, 12, 9, 14, 6, blue);
    Ui_CanvasRefresh(gMain, 0x60);
    EXPECT_EQ(CanvasColumnsOf(gMain, 0x60, 0.25, red), before);
    EXPECT_EQ(CanvasColumnsOf(gMain, 0x60, 0.25, blue).size(), before.size() / 2);
    UiTest_Key(UiKey_Escape);
  });
  Test_Show();
}

// A live trace rubbed out and drawn again on every pass: each paint draws
// the pass's lines only, however long the graph has run, and the surface
// shows the last trace alone (also once the oldest operations are kept as
// pixels).
TEST_F(UiToolkit, CanvasDrawnOverAndOverPaintsOnlyWhatEachPassAdded) {
  UiTest_Then([] {
    const UiColor red = Ui_Rgb(255, 0, 0), white = Ui_Rgb(255, 255, 255);
    Ui_AddControl(gMain, UiControl{0x60, UiKind_Canvas, 0, "", 0, 0, 100, 60});
    Ui_CanvasSetScale(gMain, 0x60, 0, 10, 100, 0);
    Ui_CanvasClear(gMain, 0x60, white);
    Ui_CanvasRefresh(gMain, 0x60);
    UiTest_CanvasPaint(gMain, 0x60);
    const int passes = 12000;  // 24,000 operations
    double last = 0;
    for (int k = 0; k < passes; ++k) {
      const double x = k % 90 + 5;
      if (k > 0) {
        Ui_CanvasMoveTo(gMain, 0x60, last, 1);
        Ui_CanvasLineTo(gMain, 0x60, last, 9, white);
      }
      Ui_CanvasMoveTo(gMain, 0x60, x, 1);
      Ui_CanvasLineTo(gMain, 0x60, x, 9, red);
      last = x;
      Ui_CanvasRefresh(gMain, 0x60);
      UiTest_CanvasPaint(gMain, 0x60);
      if (k > 0 && k % 1000 == 0) {
        ASSERT_EQ(UiTest_CanvasOpsPainted(gMain, 0x60), 2) << "pass " << k;
      }
    }
    EXPECT_EQ(Ui_CanvasShownOps(gMain, 0x60), 1 + 2 * passes - 1);
    const std::vector<int> shown = CanvasColumnsOf(gMain, 0x60, 0.5, red);
    ASSERT_FALSE(shown.empty());
    EXPECT_LE(shown.back() - shown.front(), 2);  // one line, one pixel wide
    Ui_CanvasClear(gMain, 0x60, white);
    Ui_CanvasRefresh(gMain, 0x60);
    UiTest_CanvasPaint(gMain, 0x60);
    EXPECT_EQ(UiTest_CanvasOpsPainted(gMain, 0x60), 1);
    EXPECT_TRUE(CanvasColumnsOf(gMain, 0x60, 0.5, red).empty());
    UiTest_Key(UiKey_Escape);
  });
  Test_Show();
}

TEST_F(UiToolkit, PrintedTestPageToPdfCarriesItsText) {
  std::string pdf = ::testing::TempDir() + "ui_toolkit_page.pdf";
  std::remove(pdf.c_str());
  ASSERT_TRUE(Ui_PrintBeginPdf(pdf, "Corvan Print Job"));
  UiPrintCaps caps = Ui_PrintGetCaps();
  EXPECT_EQ(caps.dpiY, 600);
  EXPECT_GT(caps.printableW, 7 * caps.dpiX);  // Letter less the margins
  Ui_PrintSetFont("Times New Roman", 18 * caps.dpiY / 72, true);
  int w = 0, h = 0;
  Ui_PrintTextExtent("Corvan Test Page", w, h);
  EXPECT_GT(w, 0);
  EXPECT_GT(h, 0);
  Ui_PrintText((caps.printableW - w) / 2, caps.dpiY, "Corvan Test Page");
  Ui_PrintRect(caps.dpiX, 2 * caps.dpiY, 3 * caps.dpiX, 3 * caps.dpiY);
  EXPECT_TRUE(Ui_PrintNewPage());
  Ui_PrintSetFont("Times New Roman", 10 * caps.dpiY / 72, false);
  Ui_PrintText(caps.dpiX, caps.dpiY, "Second sheet");
  ASSERT_TRUE(Ui_PrintEnd());
  std::string text = RunCommand("pdftotext -layout '" + pdf + "' -");
  EXPECT_NE(text.find("Corvan Test Page"), std::string::npos) << text;
  EXPECT_NE(text.find("Second sheet"), std::string::npos) << text;
  std::string info = RunCommand("pdfinfo '" + pdf + "'");
  size_t at = info.find("Pages:");
  ASSERT_NE(at, std::string::npos) << info;
  EXPECT_EQ(std::stoi(info.substr(at + 6)), 2) << info;
  // An aborted job leaves no file.
  std::string gone = ::testing::TempDir() + "ui_toolkit_aborted.pdf";
  ASSERT_TRUE(Ui_PrintBeginPdf(gone, "x"));
  Ui_PrintText(0, 0, "x");
  Ui_PrintAbort();
  EXPECT_FALSE(std::ifstream(gone).good());
  std::remove(pdf.c_str());
}

TEST_F(UiToolkit, PrintStartPageTellsWhetherThePrinterTookThePage) {
  // A page started before any drawing is a page of the job, even when
  // nothing is drawn on it; the orientation can be set before it starts.
  std::string pdf = ::testing::TempDir() + "ui_toolkit_started.pdf";
  std::remove(pdf.c_str());
  ASSERT_TRUE(Ui_PrintBeginPdf(pdf, "Corvan Print Job"));
  EXPECT_TRUE(Ui_PrintSetLandscape(true));
  EXPECT_TRUE(Ui_PrintGetCaps().landscape);
  EXPECT_TRUE(Ui_PrintSetLandscape(false));
  EXPECT_TRUE(Ui_PrintStartPage());
  EXPECT_TRUE(Ui_PrintStartPage());  // the same page
  ASSERT_TRUE(Ui_PrintEnd());
  std::string info = RunCommand("pdfinfo '" + pdf + "'");
  EXPECT_NE(info.find("612 x 792"), std::string::npos) << info;
  size_t at = info.find("Pages:");
  ASSERT_NE(at, std::string::npos) << info;
  EXPECT_EQ(std::stoi(info.substr(at + 6)), 1) << info;
  std::remove(pdf.c_str());
  // A PDF file that cannot be created: no page starts, nothing is drawn.
  std::string nowhere = ::testing::TempDir() + "no_such_folder/x.pdf";
  ASSERT_TRUE(Ui_PrintBeginPdf(nowhere, "x"));
  EXPECT_FALSE(Ui_PrintStartPage());
  Ui_PrintText(0, 0, "x");
  Ui_PrintAbort();
  EXPECT_FALSE(Ui_PrintActive());
  EXPECT_FALSE(std::ifstream(nowhere).good());
  // Outside a job every call says no.
  EXPECT_FALSE(Ui_PrintStartPage());
  EXPECT_FALSE(Ui_PrintSetLandscape(false));
}

// A window ended to be deleted later (the splash before the main window)
// leaves the screen and its handles at once, its handler hearing of it
// then; only its window waits, until a window shown after it has drawn its
// first frame, or a second when none comes.
intptr_t LateEnd_Callback(UiHandle dlg, const UiEvent& ev) {
  gHeard.push_back({dlg, ev.msg, ev.id, ev.code, ""});
  if (ev.msg == UiMsg_Init) Ui_PostMessage(dlg, WM_DEFERRED);
  if (ev.msg == WM_DEFERRED) Ui_EndDialogDeleteLater(dlg, 5);
  return 0;
}

TEST_F(UiToolkit, WindowEndedToBeDeletedLaterWaitsForTheNextWindowsFirstFrame) {
  const UiDialogDef late = {"Late", 0, 0, 100, 45, UiD_Borderless | UiD_Center, nullptr, 0};
  const auto endLate = [&] {
    const UiHandle d = Ui_DialogCreate(0, late, LateEnd_Callback);
    Ui_AddControl(d, UiControl{IDC_LABEL, UiKind_Label, 0, "x", 5, 5, 40, 10});
    gHeard.clear();
    EXPECT_EQ(Ui_DialogModal(d), 5);
    EXPECT_FALSE(Ui_DialogAlive(d));
    EXPECT_FALSE(Ui_DialogShown(d));
    EXPECT_EQ(HeardOf(UiMsg_Destroy).size(), 1u) << "its handler hears of its end at once";
    EXPECT_FALSE(Ui_HasControl(d, IDC_LABEL));
    EXPECT_EQ(UiTest_WindowsKeptOffScreen(), 1);
    UiTest_Pump();
    EXPECT_EQ(UiTest_WindowsKeptOffScreen(), 1) << "no window has drawn a frame since";
  };

  // The next window's first frame lets it go, before that window's script.
  endLate();
  UiTest_Then([] {
    EXPECT_TRUE(Ui_DialogPainted(gMain));
    EXPECT_EQ(UiTest_WindowsKeptOffScreen(), 0);
    UiTest_Key(UiKey_Escape);
  });
  EXPECT_EQ(Test_Show(), 7);

  // With no window after it, a second.
  endLate();
  UiTest_AdvanceMs(999);
  UiTest_Pump();
  EXPECT_EQ(UiTest_WindowsKeptOffScreen(), 1);
  UiTest_AdvanceMs(1);
  UiTest_Pump();
  EXPECT_EQ(UiTest_WindowsKeptOffScreen(), 0);
}

// ---- A window's long work holds its own actions (UiWorkHold) ----
// Inside a loop that pumps, a click, a check box, a tab or a menu item of
// the window does nothing, Esc still reaches the handler, a waiting command
// arrives once the work has ended, and what the program sends itself is
// never held. A live hold lets the window's other actions through and ends
// the work for a stopping one, which then arrives after the loop.

constexpr int kHoldSent = 0x300;
std::vector<std::string> gHoldHeard;  // what the handler heard, in order
bool gHoldLive = false;               // the work is a live view that ends for IDC_POLL
int gHoldPasses = 0;
bool gHoldRunning = false;

void HoldHeard(const std::string& what) { gHoldHeard.push_back(what + (gHoldRunning ? " inside" : " after")); }

void HoldWork(UiHandle dlg) {
  gHoldRunning = true;
  if (gHoldLive) {
    const UiWorkHold hold(dlg, [](UiHandle) { gHoldRunning = false; }, {IDC_POLL});
    while (gHoldRunning && gHoldPasses < 400 && Ui_PumpMessages(dlg)) ++gHoldPasses;
  } else {
    const UiWorkHold hold(dlg, {IDC_EXIT});
    while (gHoldRunning && gHoldPasses < 400 && Ui_PumpMessages(dlg)) ++gHoldPasses;
  }
  gHoldRunning = false;
}

intptr_t HoldHandler(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == WM_POLL) HoldWork(dlg);
  if (ev.msg != UiMsg_Command) return 0;
  if (ev.id == 2) {
    HoldHeard("Esc");
    gHoldRunning = false;
  }
  if (ev.id == IDC_CHECK) HoldHeard("check");
  if (ev.id == IDC_POLL) HoldHeard("work");
  if (ev.id == IDC_ASK) HoldHeard("other");
  if (ev.id == IDM_OPEN) HoldHeard("item");
  if (ev.id == kHoldSent) HoldHeard("sent");
  if (ev.id == IDC_EXIT) {
    HoldHeard("exit");
    Ui_EndDialog(dlg, 0);
  }
  return 0;
}

class WorkHold : public ::testing::Test {
 protected:
  void SetUp() override {
    UiTest_Begin();
    gHoldHeard.clear();
    gHoldPasses = 0;
    gHoldRunning = false;
  }
  void TearDown() override { UiTest_End(); }
  static UiHandle Build() {
    const UiHandle dlg = Ui_DialogCreate(0, kDlg, HoldHandler);
    Ui_AddControls(dlg, kTable);
    const UiMenu bar = Ui_MenuCreateBar();
    Ui_MenuAddItem(Ui_MenuAddPopup(bar, "&File"), IDM_OPEN, "Item");
    Ui_MenuAttach(dlg, bar);
    return dlg;
  }
};

TEST_F(WorkHold, TheWindowsOwnActionsWaitOrDoNothingWhileItWorks) {
  gHoldLive = false;
  static UiHandle dlg;
  dlg = Build();
  UiTest_Then([] { Ui_PostMessage(dlg, WM_POLL); });
  UiTest_Then([] {
    ASSERT_TRUE(gHoldRunning);
    EXPECT_TRUE(Ui_WorkHeld(dlg));
    UiTest_Click(IDC_CHECK);
    EXPECT_FALSE(UiTest_Checked(IDC_CHECK)) << "the box does not turn";
    UiTest_Click(IDC_ASK);
    UiTest_Menu(IDM_OPEN);
    UiTest_Click(IDC_EXIT);  // waits for the end of the work
    EXPECT_EQ(UiTest_HeldActions(), 4);
    Ui_SendCommand(dlg, kHoldSent);  // the program's own: at once
    UiTest_Key(UiKey_Escape);    // ends the work at once
  });
  EXPECT_EQ(Ui_DialogModal(dlg), 0);
  EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
  EXPECT_EQ(gHoldHeard, (std::vector<std::string>{"sent inside", "Esc inside", "exit after"}));
}

TEST_F(WorkHold, ALiveWindowsOtherActionsActAndAStoppingOneEndsTheWorkFirst) {
  gHoldLive = true;
  static UiHandle dlg;
  dlg = Build();
  UiTest_Then([] { Ui_PostMessage(dlg, WM_POLL); });
  UiTest_Then([] {
    ASSERT_TRUE(gHoldRunning);
    UiTest_Click(IDC_CHECK);
    EXPECT_TRUE(UiTest_Checked(IDC_CHECK));
    UiTest_Click(IDC_ASK);
    UiTest_Click(IDC_POLL);  // ends the work, then acts
    EXPECT_FALSE(gHoldRunning);
  });
  UiTest_Then([] { UiTest_Click(IDC_EXIT); });
  EXPECT_EQ(Ui_DialogModal(dlg), 0);
  EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
  EXPECT_EQ(gHoldHeard, (std::vector<std::string>{"check inside", "other inside", "work after", "exit after"}));
}

}  // namespace
