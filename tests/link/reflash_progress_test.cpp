// The firmware stream's progress box, driven through the toolkit's harness.
#include "link_fixture.h"
#include "platform/ui/ui_test_harness.h"

namespace {

// Enough records for the harness to run script steps from the stream's
// message pumps (it runs one every few dozen pumps while a post is being
// handled).
constexpr int kRecords = 160;

class ReflashDialogTest : public ::testing::Test {
 protected:
  int posAtStep = -1;
  std::string labelAtStep, captionAtStep;
  void Look() {
    captionAtStep = UiTest_Caption();
    labelAtStep = UiTest_Text(0xC02);
    posAtStep = Ui_ProgressPos(UiTest_ActiveDialog(), 0xC00);
  }

  void SetUp() override {
    UiTest_Begin();
    Link_ResetState();
    ASSERT_TRUE(Sim_Start("ardo-gen2:gen2-115k"));
    ASSERT_EQ(Corvan_ProgrammerVersionText(), "Version 6.01");
    ASSERT_TRUE(Corvan_StartGen2Reflash());
    Sim_ClearReceived();
    Msg_ResetRecorder();
    gReflashLines = {""};
    for (int i = 1; i < kRecords; ++i) gReflashLines.push_back(std::string("S10\x04", 4) + "abcd");
    gReflashLines.push_back(std::string("S90\x00", 4));
    gReflashLineCount = kRecords;
  }
  void TearDown() override {
    Sim_Stop();
    UiTest_End();
  }
};

TEST_F(ReflashDialogTest, StreamsEveryRecordAndShowsTheShareDone) {
  UiTest_Then([this] { Look(); });
  Reflash_Progress(0);
  EXPECT_EQ(gReflashOk, 1);
  EXPECT_EQ(Sim_Received().size(), size_t{kRecords});
  EXPECT_EQ(captionAtStep, "Re-Flash Status:");
  ASSERT_GT(posAtStep, 0);
  EXPECT_EQ(labelAtStep, Reflash_ProgressLabel(posAtStep, kRecords));
  EXPECT_TRUE(UiTest_Failures().empty());
}

TEST_F(ReflashDialogTest, YesToAbortEndsTheStreamBeforeTheNextRecord) {
  Msg_QueueAnswer(MsgBox_IdYes);
  UiTest_Then([this] {
    Look();
    UiTest_Key(UiKey_Escape);  // while record posAtStep is being prepared
  });
  Reflash_Progress(0);
  EXPECT_EQ(gReflashOk, 0);
  ASSERT_GT(posAtStep, 0);
  EXPECT_EQ(Sim_Received().size(), static_cast<size_t>(posAtStep));
  ASSERT_EQ(Msg_Recorded().size(), 1u);
  EXPECT_EQ(Msg_Recorded()[0].text, "Abort the process?");
  EXPECT_EQ(Msg_Recorded()[0].title, "Abort?");
  EXPECT_EQ(Msg_Recorded()[0].flags, unsigned{MsgBox_YesNo | MsgBox_IconQuestion});
}

TEST_F(ReflashDialogTest, NoToAbortLetsTheStreamGoOn) {
  Msg_QueueAnswer(MsgBox_IdNo);
  UiTest_Then([] { UiTest_Key(UiKey_Escape); });
  Reflash_Progress(0);
  EXPECT_EQ(gReflashOk, 1);
  EXPECT_EQ(Sim_Received().size(), size_t{kRecords});
  EXPECT_EQ(Msg_Recorded().size(), 1u);
}

}  // namespace
