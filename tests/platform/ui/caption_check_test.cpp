// The harness's caption check: which captions it finds cut, that it runs
// without the test asking (before steps, when a shown window goes), and
// that only the default screen size makes a cut a failure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/ui.h"
#include "platform/ui/ui_test_harness.h"

namespace {

std::vector<UiTestCutCaption> gReported;
void Record(const UiTestCutCaption& c) { gReported.push_back(c); }

class CaptionCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    UiTest_Begin();
    gReported.clear();
    previous_ = UiTest_SetCaptionReporter(Record);
  }
  void TearDown() override {
    UiTest_End();
    UiTest_SetCaptionReporter(previous_);
  }
  // A window of one control, shown modelessly.
  static UiHandle Show(const UiControl& c) {
    const UiDialogDef def = {"Captions", 0, 0, 300, 120, UiD_Caption | UiD_Center, nullptr, 0};
    UiHandle d = Ui_DialogCreate(0, def, nullptr);
    Ui_AddControl(d, c);
    Ui_DialogShowModeless(d);
    return d;
  }
  UiTestCaptionReporter previous_ = nullptr;
};

struct Case {
  const char* what;
  UiControl control;
  bool cut;
};

const Case kCases[] = {
    {"label that fits", {1, UiKind_Label, 0, "Idle Delay  [mS]", 5, 5, 120, 10}, false},
    {"one-line label too narrow", {1, UiKind_Label, 0, "Output Fault Detected", 5, 5, 40, 10}, true},
    {"label wrapping into its two lines", {1, UiKind_Label, 0, "Output Fault Detected", 5, 5, 60, 20}, false},
    {"word wider than a wrapping label", {1, UiKind_Label, 0, "Transmission", 5, 5, 20, 40}, true},
    {"centred-vertically label does not wrap", {1, UiKind_Label, UiS_VCenter, "Output Fault Detected", 5, 5, 60, 20}, true},
    {"blanks after a left caption", {1, UiKind_Label, 0, "Speed D                         ", 5, 5, 40, 10}, false},
    {"caption cut on purpose", {0x999, UiKind_Label, 0, "Output Fault Detected", 5, 5, 40, 10}, false},
    {"check box that fits", {1, UiKind_CheckBox, 0, "Enabled", 5, 5, 60, 10}, false},
    {"check box whose box takes the room", {1, UiKind_CheckBox, 0, "Output Fault Detected", 5, 5, 70, 10}, true},
    {"radio button too narrow", {1, UiKind_Radio, 0, "Output Fault Detected", 5, 5, 50, 10}, true},
    {"push button too narrow", {1, UiKind_Button, 0, "Impact Settings", 5, 5, 30, 14}, true},
    {"push button with a mnemonic", {1, UiKind_Button, 0, "&Exit", 5, 5, 40, 14}, false},
    {"group box title too wide", {1, UiKind_GroupBox, 0, "Speed Limit Parameters", 5, 5, 40, 40}, true},
    {"hidden label", {1, UiKind_Label, UiS_Hidden, "Output Fault Detected", 5, 5, 40, 10}, false},
};

TEST_F(CaptionCheck, FindsTheCaptionsWiderThanTheirControls) {
  UiTest_AllowCut(0x999);
  int id = 0x100;
  for (const Case& c : kCases) {
    UiControl ctl = c.control;
    ++id;
    if (ctl.id != 0x999) ctl.id = id;
    UiHandle d = Show(ctl);
    EXPECT_EQ(UiTest_CheckCaptions(d), c.cut ? 1 : 0) << c.what;
    Ui_DestroyDialog(d);
  }
  // Each cut was reported once (the window's going found nothing new) and
  // names its control and caption.
  ASSERT_EQ(gReported.size(), 7u);
  EXPECT_EQ(gReported[0].id, 0x102);
  EXPECT_EQ(gReported[0].text, "Output Fault Detected");
  EXPECT_EQ(gReported[0].dialog, "Captions");
  EXPECT_TRUE(gReported[0].defaultSize);
  EXPECT_NE(gReported[0].Describe().find("room for 1"), std::string::npos) << gReported[0].Describe();
  EXPECT_EQ(gReported[3].id, 0x109);
  EXPECT_NE(gReported[3].why.find("needs"), std::string::npos) << gReported[3].Describe();
}

// A multi-line check box's caption wraps at words within the room beside
// its box: it is whole when no word is wider than that room and its lines
// fit the box's height (the last line's descenders aside), cut when a word
// is wider or the lines run past the height. The plain check box holds the
// same caption on one line or not at all.
TEST_F(CaptionCheck, AMultiLineCheckBoxIsWholeWhenEveryLineFitsTheBox) {
  const char* kLong = "Enable the chassis CAN bus of the truck";
  struct WrapCase {
    const char* what;
    UiControl control;
    const char* why;  // what the report says, or nullptr when the caption is whole
  };
  const WrapCase cases[] = {
      {"two lines in a box two lines high", {1, UiKind_CheckBox, UiS_MultiLine, kLong, 5, 5, 90, 20}, nullptr},
      {"two lines, the last one's descenders past the box", {1, UiKind_CheckBox, UiS_MultiLine, kLong, 5, 5, 90, 15},
       nullptr},
      {"the same box without the style", {1, UiKind_CheckBox, 0, kLong, 5, 5, 90, 15}, "needs"},
      {"two lines in a box one line high", {1, UiKind_CheckBox, UiS_MultiLine, kLong, 5, 5, 90, 10},
       "wraps to 2 lines, room for 1"},
      {"three lines in a box two lines high", {1, UiKind_CheckBox, UiS_MultiLine, kLong, 5, 5, 75, 16},
       "wraps to 3 lines, room for 2"},
      {"a word wider than the room beside the box",
       {1, UiKind_CheckBox, UiS_MultiLine, "Transmission Brake", 5, 5, 30, 30}, "a word needs"},
      {"one line that fits", {1, UiKind_CheckBox, UiS_MultiLine, "Enabled", 5, 5, 60, 20}, nullptr},
  };
  for (const WrapCase& c : cases) {
    gReported.clear();
    UiHandle d = Show(c.control);
    EXPECT_EQ(UiTest_CheckCaptions(d), c.why ? 1 : 0) << c.what << (gReported.empty() ? "" : gReported[0].Describe());
    if (c.why && gReported.size() == 1) {
      EXPECT_NE(gReported[0].why.find(c.why), std::string::npos) << c.what << ": " << gReported[0].Describe();
    }
    Ui_DestroyDialog(d);
    UiTest_End();  // each case is reported anew
    UiTest_Begin();
  }
}

// A caption that starts inside a frame and runs over (or touches) its line,
// and a value box too narrow for its value: the shut-down page's rows in its
// 9-point captions, the maintenance screen's counters.
TEST_F(CaptionCheck, FindsCaptionsOverTheirFrameAndValuesWiderThanTheirBox) {
  struct FrameCase {
    const char* what;
    UiControl frame;
    UiControl control;
    const char* value;  // text set on the control after it was built, or nullptr
    bool cut;
  };
  const UiControl sensors = {9, UiKind_Frame, 0, "", 300, 128, 110, 60};
  const UiControl limp = {9, UiKind_Frame, 0, "", 416, 128, 134, 85};
  const FrameCase cases[] = {
      {"label running over the frame's right line", sensors,
       {1, UiKind_Label, 0, "GNDTrips Eng. Oil Press", 325, 144, 90, 11}, nullptr, true},
      {"the same label further left, inside", sensors, {1, UiKind_Label, 0, "GNDTrips Eng. Oil Press", 317, 144, 90, 11},
       nullptr, false},
      {"right-aligned label touching the frame's left line", limp,
       {1, UiKind_Label, UiS_Right, "Limp Mode APPS1  [V]", 417, 176, 81, 10}, nullptr, true},
      {"the same a unit right, clear of it", limp, {1, UiKind_Label, UiS_Right, "Limp Mode APPS1  [V]", 418, 176, 81, 10},
       nullptr, false},
      {"check box caption over the frame", limp,
       {1, UiKind_CheckBox, 0, "CAN 2 Fault - CAN Apps Init Fault, CAN Apps Fault", 420, 150, 200, 10}, nullptr, true},
      // A right-aligned caption whose control starts left of the frame, its
      // text across the frame's left line (the speed page's delay rows).
      {"caption reaching in across the left line", limp,
       {1, UiKind_Label, UiS_Right, "Speed Limit 1 (Off) Delay  [mS]", 406, 176, 111, 10}, nullptr, true},
      {"the same caption whose text stays inside", limp,
       {1, UiKind_Label, UiS_Right, "Limp Mode APPS1  [V]", 406, 176, 93, 10}, nullptr, false},
      {"label outside any frame", limp, {1, UiKind_Label, 0, "GNDTrips Eng. Oil Press", 20, 20, 90, 11}, nullptr, false},
      {"value box holding its value", limp, {1, UiKind_Edit, UiS_ReadOnly | UiS_Right | UiS_Border, "", 20, 20, 38, 13},
       "13537.00", false},
      {"value box too narrow", limp, {1, UiKind_Edit, UiS_ReadOnly | UiS_Right | UiS_Border, "", 20, 20, 30, 13},
       "13537.00", true},
      {"box the user types into", limp, {1, UiKind_Edit, UiS_Right | UiS_Border, "", 20, 20, 30, 13}, "13537.00", false},
      {"left-aligned text box", limp, {1, UiKind_Edit, UiS_ReadOnly | UiS_Border, "", 20, 20, 30, 13}, "a long comment",
       false},
  };
  for (const FrameCase& c : cases) {
    const UiDialogDef def = {"Frames", 0, 0, 640, 240, UiD_Caption | UiD_Center, nullptr, 0};
    UiHandle d = Ui_DialogCreate(0, def, nullptr);
    Ui_AddControl(d, c.frame);
    Ui_AddControl(d, c.control);
    Ui_SetFont(d, 1, UiFont{"Arial", 9, false});
    if (c.value) Ui_SetText(d, 1, c.value);
    Ui_DialogShowModeless(d);
    EXPECT_EQ(UiTest_CheckCaptions(d), c.cut ? 1 : 0) << c.what;
    if (c.cut && !gReported.empty() && c.control.kind != UiKind_Edit) {
      EXPECT_NE(gReported.back().why.find("frame 0x9"), std::string::npos) << gReported.back().Describe();
    }
    Ui_DestroyDialog(d);
    UiTest_End();  // each case is reported anew
    UiTest_Begin();
  }
}

TEST_F(CaptionCheck, CaptionsSetLaterAreCheckedBeforeEachStepAndWhenAWindowGoes) {
  // Before a step: the text a handler gave the control after it was built.
  UiHandle d = Show({1, UiKind_CheckBox, 0, "On", 5, 5, 40, 10});
  Ui_SetText(d, 1, "Throttle Tuning Enabled");
  UiTest_Then([] { UiTest_CloseBox(); });
  const UiDialogDef def = {"Modal", 0, 0, 200, 60, UiD_Caption | UiD_SysMenu | UiD_Center, nullptr, 0};
  UiHandle m = Ui_DialogCreate(0, def, [](UiHandle dlg, const UiEvent& ev) -> intptr_t {
    if (ev.msg == UiMsg_Command && ev.id == 2) Ui_EndDialog(dlg, 0);
    return 0;
  });
  Ui_AddControl(m, {2, UiKind_Label, 0, "Load Changes Complete !!", 5, 5, 30, 10});
  Ui_DialogModal(m);
  ASSERT_EQ(gReported.size(), 1u);
  EXPECT_EQ(gReported[0].dialog, "Modal");
  // When a shown window goes, with no step run on it.
  Ui_DestroyDialog(d);
  ASSERT_EQ(gReported.size(), 2u);
  EXPECT_EQ(gReported[1].text, "Throttle Tuning Enabled");
}

TEST_F(CaptionCheck, OnlyTheDefaultScreenSizeMakesACutAFailure) {
  Ui_SetDialogFont("MS Sans Serif", 10);
  UiHandle d = Show({1, UiKind_Label, 0, "Output Fault Detected", 5, 5, 40, 10});
  EXPECT_EQ(UiTest_CheckCaptions(d), 1);
  ASSERT_EQ(UiTest_CutCaptions().size(), 1u);
  EXPECT_FALSE(UiTest_CutCaptions()[0].defaultSize);
  // Every test starts at the default size again.
  UiTest_End();
  UiTest_Begin();
  d = Show({1, UiKind_Label, 0, "Output Fault Detected", 5, 5, 40, 10});
  EXPECT_EQ(UiTest_CheckCaptions(d), 1);
  EXPECT_TRUE(UiTest_CutCaptions()[0].defaultSize);
}

}  // namespace
