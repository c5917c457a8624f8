// The page tables' own procedures on a small declared dialog: the
// standard take (clip, or the message that keeps New), a limit read when
// the edit is taken, integer fields stored after the clip, texts, and the
// Current column left as its filler wrote it.
#include <gtest/gtest.h>

#include "app/pages/page_decl.h"
#include "platform/sys/message_box.h"
#include "platform/ui/ui_test_harness.h"

namespace {

Real gCurV, gNewV, gCeiling;
uint16_t gCurCount, gNewCount;
int32_t gCurFlag, gNewFlag;
std::string gCurName, gNewName;
Real gCurDouble, gNewDouble;  // shown halved
int gEditRuns;

const PageDecl& PageDeclUnderTest();

// The edit procedure of a row whose box shows half its field.
void PageDeclEditHalf(UiHandle dlg, const PageField& f, Real typed) {
  ++gEditRuns;
  f.New.Set(typed * 2);
  Page_ShowValue(dlg, PageDeclUnderTest(), f, PageSide_New, typed);
}

// clang-format off
const PageControl kControls[] = {
  {0x11, UiKind_Edit,     kPageS_CurBox,   "", 10, 10, 50, 13},
  {0x12, UiKind_Edit,     kPageS_NewBox,   "", 70, 10, 50, 13},
  {0x21, UiKind_Edit,     kPageS_CurBox,   "", 10, 30, 50, 13},
  {0x22, UiKind_Edit,     kPageS_NewBox,   "", 70, 30, 50, 13},
  {0x31, UiKind_CheckBox, kPageS_CurCheck, "On", 10, 50, 50, 10},
  {0x32, UiKind_CheckBox, kPageS_NewCheck, "On", 70, 50, 50, 10},
  {0x41, UiKind_Edit,     kPageS_CurBox,   "", 10, 70, 50, 13},
  {0x42, UiKind_Edit,     kPageS_NewBox,   "", 70, 70, 50, 13},
  {0x51, UiKind_Edit,     kPageS_CurBox,   "", 10, 90, 50, 13},
  {0x52, UiKind_Edit,     kPageS_NewBox,   "", 70, 90, 50, 13},
};
const PageField kFields[] = {
  {PageF_Number, 0x11, 0x12, PageRef(&gCurV), PageRef(&gNewV), "##0.00", 1.0, &gCeiling, "Invalid Value"},
  {PageF_Number, 0x21, 0x22, PageRef(&gCurCount), PageRef(&gNewCount), "####0", 5, 2000},
  {PageF_Flag,   0x31, 0x32, PageRef(&gCurFlag), PageRef(&gNewFlag)},
  {PageF_Text,   0x41, 0x42, PageRef(&gCurName), PageRef(&gNewName)},
  {PageF_Number, 0x51, 0x52, PageRef(&gCurDouble), PageRef(&gNewDouble), "##0.0", {}, {}, nullptr, PageDeclEditHalf},
};
// clang-format on
const PageDecl kDecl = Page_Decl(kControls, kFields);
const PageDecl& PageDeclUnderTest() { return kDecl; }

intptr_t Callback(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Init) {
    Page_ShowColumn(dlg, kDecl, PageSide_Cur);
    Page_ShowColumn(dlg, kDecl, PageSide_New);
    Page_ShowValue(dlg, kDecl, kFields[4], PageSide_New, gNewDouble / 2);
  }
  Page_TakeCommand(dlg, kDecl, ev);
  if (ev.msg == UiMsg_Command && ev.id == 2) Ui_EndDialog(dlg, 0);
  return 0;
}

class PageDecl_ : public ::testing::Test {
 protected:
  void SetUp() override {
    UiTest_Begin();
    gCurV = 2;
    gNewV = 3;
    gCeiling = 10;
    gCurCount = gNewCount = 7;
    gCurFlag = 1;
    gNewFlag = 0;
    gCurName = "Current";
    gNewName = "";
    gCurDouble = gNewDouble = 9;
    gEditRuns = 0;
  }
  void TearDown() override { UiTest_End(); }

  static void Run(std::function<void()> step) {
    UiHandle d = Ui_DialogCreate(0, UiDialogDef{"Declared", 0, 0, 140, 110, UiD_Caption | UiD_SysMenu, nullptr, 0},
                                 Callback);
    Page_AddControls(d, kDecl);
    UiTest_Then(std::move(step));
    UiTest_Then([] { UiTest_CloseBox(); });
    Ui_DialogModal(d);
    EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
  }
};

TEST_F(PageDecl_, ARowWithAMessageRefusesAValueOutsideItsRangeAndKeepsNew) {
  Run([] {
    EXPECT_EQ(UiTest_Text(0x11), "2.00");
    EXPECT_EQ(UiTest_Text(0x12), "3.00");
    for (const char* typed : {"12", "0.5"}) {
      Msg_ResetRecorder();
      UiTest_Type(0x12, typed);
      ASSERT_EQ(Msg_Recorded().size(), 1u) << typed;
      EXPECT_EQ(Msg_Recorded()[0].text, "Invalid Value");
      EXPECT_EQ(Msg_Recorded()[0].flags & MsgBox_IconMask, unsigned{MsgBox_IconExclamation});
      EXPECT_EQ(UiTest_Text(0x12), "3.00") << typed;
      EXPECT_EQ(static_cast<double>(gNewV), 3.0);
    }
    // The ceiling is read when the edit is taken.
    gCeiling = 20;
    Msg_ResetRecorder();
    UiTest_Type(0x12, "12.345");
    EXPECT_TRUE(Msg_Recorded().empty());
    EXPECT_EQ(UiTest_Text(0x12), "12.34");  // the mask rounds an exact half to even
    EXPECT_EQ(static_cast<double>(gNewV), static_cast<double>(12.345L));
    EXPECT_EQ(static_cast<double>(gCurV), 2.0);
  });
}

TEST_F(PageDecl_, AnIntegerFieldTakesTheClippedValueSoNothingWraps) {
  Run([] {
    struct Case {
      const char* typed;
      uint16_t stored;
    };
    for (const Case c : {Case{"65541", 2000}, Case{"-1", 5}, Case{"6.5", 6}, Case{"7.5", 8}, Case{"x", 5}}) {
      UiTest_Type(0x22, c.typed);
      EXPECT_EQ(gNewCount, c.stored) << c.typed;
      EXPECT_EQ(UiTest_Text(0x22), std::to_string(c.stored)) << c.typed;
    }
    EXPECT_TRUE(Msg_Recorded().empty());
  });
}

TEST_F(PageDecl_, TextsAndFlagsGoToNewAndTheCurrentColumnStaysAsFilled) {
  Run([] {
    EXPECT_EQ(UiTest_Text(0x41), "Current");
    UiTest_Type(0x42, "Truck 7");
    EXPECT_EQ(gNewName, "Truck 7");
    UiTest_Click(0x32);
    EXPECT_EQ(gNewFlag, 1);
    UiTest_Click(0x31);
    EXPECT_TRUE(UiTest_Checked(0x31));
    EXPECT_EQ(gCurFlag, 1);
    EXPECT_EQ(gCurName, "Current");
  });
}

// The focus passing through every box (the text each shows when it gets
// the focus is still there when it leaves) stores nothing and runs no edit
// procedure, whatever the box shows: its field through the mask, a value
// worked out from it, or nothing.
TEST_F(PageDecl_, TheFocusPassingThroughStoresNothingAndRunsNoEditProcedure) {
  gNewV = 3.14159L;  // shown "3.14"
  Run([] {
    EXPECT_EQ(UiTest_Text(0x52), "4.5");
    for (int round = 0; round < 2; ++round)
      for (int id : {0x12, 0x22, 0x42, 0x52}) UiTest_Focus(id);
    UiTest_Focus(0x12);
    EXPECT_EQ(static_cast<double>(gNewV), static_cast<double>(3.14159L));
    EXPECT_EQ(gNewCount, 7);
    EXPECT_EQ(gNewName, "");
    EXPECT_EQ(static_cast<double>(gNewDouble), 9.0);
    EXPECT_EQ(gEditRuns, 0);
    UiTest_Type(0x52, "5");
    EXPECT_EQ(gEditRuns, 1);
    EXPECT_EQ(static_cast<double>(gNewDouble), 10.0);
    EXPECT_TRUE(Msg_Recorded().empty());
  });
}

// Typing the text a box shows is an edit like any other: the box takes it
// again. The text stands for the value it was shown from: a value the box
// shows rounded keeps its decimals (another text of the same number is
// stored as typed), one outside the limits is clipped, and a row's edit
// procedure runs.
TEST_F(PageDecl_, TheShownTextTypedAgainIsTaken) {
  gNewV = 3.14159L;  // shown "3.14"
  gNewCount = 2;     // below the lower limit 5
  Run([] {
    EXPECT_EQ(UiTest_Text(0x22), "2");
    UiTest_Type(0x12, "3.14");
    EXPECT_EQ(static_cast<double>(gNewV), static_cast<double>(3.14159L));
    EXPECT_EQ(UiTest_Text(0x12), "3.14");
    UiTest_Type(0x12, "3.140");
    EXPECT_EQ(static_cast<double>(gNewV), static_cast<double>(3.14L));
    UiTest_Type(0x22, "2");
    EXPECT_EQ(gNewCount, 5);
    EXPECT_EQ(UiTest_Text(0x22), "5");
    UiTest_Type(0x52, "4.5");
    EXPECT_EQ(gEditRuns, 1);
    // Typed, then put back as it was, with the focus kept: still typed.
    UiTest_SetEditText(0x22, "9");
    UiTest_SetEditText(0x22, "5");
    gNewCount = 6;
    UiTest_Tab();
    EXPECT_EQ(gNewCount, 5);
    // The focus passing through afterwards takes nothing.
    gNewCount = 6;
    UiTest_Focus(0x22);
    UiTest_Focus(0x12);
    EXPECT_EQ(gNewCount, 6);
    EXPECT_TRUE(Msg_Recorded().empty());
  });
}

// A filler that greys the focused box ("N/A", or greyed with its text kept)
// makes it lose the focus: the take stores nothing from it.
TEST_F(PageDecl_, AGreyedOrNotApplicableBoxStoresNothingWhenItLosesTheFocus) {
  Run([] {
    struct Case {
      int id;
      bool na;  // "N/A" written in; else only greyed
    };
    for (const Case c : {Case{0x12, true}, Case{0x22, true}, Case{0x42, true}, Case{0x12, false}, Case{0x22, false}}) {
      SCOPED_TRACE(c.id);
      UiTest_Focus(c.id);
      if (c.na) {
        Page_ShowNA(UiTest_ActiveDialog(), c.id);
      } else {
        Ui_SetText(UiTest_ActiveDialog(), c.id, "0");
        Ui_Enable(UiTest_ActiveDialog(), c.id, false);
      }
      UiTest_Tab();
      Ui_Enable(UiTest_ActiveDialog(), c.id, true);
      EXPECT_EQ(static_cast<double>(gNewV), 3.0);
      EXPECT_EQ(gNewCount, 7);
      EXPECT_EQ(gNewName, "");
    }
    EXPECT_TRUE(Msg_Recorded().empty());
  });
}

}  // namespace
