// The text-file open and save dialogs over the toolkit's file dialogs.
#include <gtest/gtest.h>

#include <string>

#include "foundation/text_file_dialogs.h"
#include "platform/ui/ui_test_harness.h"

namespace {
class TextFileDialogs : public ::testing::Test {
 protected:
  void SetUp() override { UiTest_Begin(); }
  void TearDown() override { UiTest_End(); }
};

bool EndsWith(const std::string& s, const std::string& tail) {
  // The size test must come first: for a shorter string the subtraction would wrap and compare
  // would throw.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

TEST_F(TextFileDialogs, CancelLeavesThePathAndProposedNameIsShown) {
  std::string path = "truck 12.txt";
  // The answer is queued before the call that uses it, one for each dialog.
  UiTest_QueueFileCancel();
  EXPECT_EQ(TextFile_OpenDialog(0, path, "Open File"), 0);
  EXPECT_EQ(path, "truck 12.txt");
  UiTest_QueueFileCancel();
  EXPECT_EQ(TextFile_SaveDialog(0, path), 0);
  EXPECT_EQ(path, "truck 12.txt");

  const auto& shown = UiTest_FileDialogs();
  // An ASSERT, since the lines below index both entries and must not run on a shorter list.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].kind, "open");
  EXPECT_EQ(shown[0].title, "Open File");
  EXPECT_EQ(shown[0].proposed, "truck 12.txt");
  // Labels and patterns alternate between single bars, and a double bar ends the list.
  EXPECT_EQ(shown[0].filter, "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||");
  // Each label shows its pattern once (the labels carry it already).
  EXPECT_EQ(shown[0].shown, (std::vector<std::string>{"Text Files (*.txt)", "All Files (*)"}));
  EXPECT_EQ(shown[1].shown, shown[0].shown);
  EXPECT_EQ(shown[1].kind, "save");
  EXPECT_EQ(shown[1].title, "Save File As...");
}

TEST_F(TextFileDialogs, ConfirmedNamesComeBackWithTheDefaultExtensionWhereNoneWasTyped) {
  struct Case { const char* typed; const char* tail; };
  // A name without an extension gains .txt, while data.csv keeps its own.
  const Case cases[] = {{"/tmp/corvan/report", "report.txt"}, {"/tmp/corvan/data.csv", "data.csv"}};
  for (const Case& c : cases) {
    std::string path = "x.txt";
    UiTest_QueueFile(c.typed);
    EXPECT_NE(TextFile_OpenDialog(0, path, "Open Speed 1 File"), 0);
    // Only the tail is compared, so the test does not fix the form of the folder part.
    EXPECT_TRUE(EndsWith(path, c.tail)) << path;
    // The open dialog has replaced the path, so it is set back to give the save dialog the same
    // start.
    path = "x.txt";
    UiTest_QueueFile(c.typed);
    EXPECT_NE(TextFile_SaveDialog(0, path), 0);
    EXPECT_TRUE(EndsWith(path, c.tail)) << path;
  }
}
