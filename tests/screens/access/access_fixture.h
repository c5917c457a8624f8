// Fixture for the operator list files, listings and the checklist editor:
// the toolkit in test mode, empty operator lists, a temporary folder, and
// list files written in the layout of the list-file readers.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/screen_size.h"
#include "platform/sys/message_box.h"
#include "platform/ui/ui_test_harness.h"
#include "screens/access/operator_list_files.h"
#include "settings/access_settings.h"
#include "settings/feature_flags.h"
#include "settings/operator_lists.h"
#include "settings/validate.h"

// The lists, a folder and the file helpers, for any fixture.
struct AccessFiles {
  // The toolkit in test mode (unless the fixture has started it), the
  // lists emptied, a fresh folder.
  void Begin(bool harness = true) {
    harness_ = harness;
    if (harness) {
      UiTest_Begin();
      const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
      UiTest_SetShotName(std::string(info->test_suite_name()) + "." + info->name());
    }
    char tmpl[] = "/tmp/corvan_access_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    ResetLists();
    Msg_ResetRecorder();
  }
  void End() {
    if (harness_) UiTest_End();
    std::filesystem::remove_all(dir_);
    ResetLists();
  }

  // The fonts the main window sets up, for a screen run on its own.
  static void ProgramFonts() {
    const DialogFontChoice font = ScreenSize_DialogFont(3);
    Ui_SetDialogFont(font.Face, font.Points);
    int32_t base = font.Points;
    Font_Sizes_By_ScreenSize(base);
  }

  static void ResetLists() {
    OperatorLists_Size();
    gAccessCardCount = gPasswordCount = gChecklistCount = 0;
    gAccessCardListPending = gPasswordListPending = gChecklistListPending = 0;
    gAccessCardFileDate.clear();
    gPasswordFileDate.clear();
    gChecklistFileDate.clear();
    gChecklistEngOffCount = gChecklistEngOnCount = 0;
    gChecklistFontCode = gChecklistRandomize = 0;
    gAcc_RFIDCardType = 0;
    gPfAcc_ProgrammableAccessCodes = 0;
    gCardListPath.clear();
    gPasswordListPath.clear();
    gChecklistPath.clear();
  }

  // A list file: lines 1 to firstRow - 1 from header (line n at n - 1,
  // missing lines one blank), then the rows; CR LF lines.
  std::string Write(const std::string& name, std::vector<std::string> header, int firstRow,
                    const std::vector<std::string>& rows) {
    header.resize(static_cast<size_t>(firstRow - 1), " ");
    std::string text;
    for (const std::string& l : header) text += l + "\r\n";
    for (const std::string& r : rows) text += r + "\r\n";
    const std::string path = dir_ + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // Header lines of a list: title at 3, date at 5, then line 7 and line 9.
  static std::vector<std::string> Head(const std::string& title, const std::string& date = "03-14-2025",
                                       const std::string& line7 = " ", const std::string& line9 = " ") {
    return {" ", " ", title, " ", date, " ", line7, " ", line9};
  }
  std::string Cards(const std::vector<std::string>& rows, const std::string& format = "Card Format: HID H10301",
                    const std::string& name = "cards.txt") {
    return Write(name, Head("ACCESS CARD MAIN LIST", "03-14-2025", " ", format), 19, rows);
  }
  std::string Passwords(const std::vector<std::string>& rows, const std::string& name = "passwords.txt") {
    return Write(name, Head("PASSWORD MAIN LIST"), 10, rows);
  }
  std::string Checklist(const std::vector<std::string>& rows, const std::string& name = "checklist.txt",
                        const std::string& font = "Arial Font Size: 12") {
    return Write(name, Head("CHECKLIST MAIN LIST", "03-14-2025", font), 12, rows);
  }

  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static std::vector<std::string> Lines(const std::string& path) {
    std::vector<std::string> lines;
    std::string text = Read(path);
    size_t at = 0;
    while (at < text.size()) {
      const size_t end = text.find("\r\n", at);
      lines.push_back(text.substr(at, end - at));
      if (end == std::string::npos) break;
      at = end + 2;
    }
    return lines;
  }
  static std::vector<std::string> Texts() {
    std::vector<std::string> t;
    for (const auto& r : Msg_Recorded()) t.push_back(r.text);
    return t;
  }

  std::string dir_;
  bool harness_ = true;
};

class AccessListTest : public ::testing::Test, protected AccessFiles {
 protected:
  void SetUp() override { Begin(); }
  void TearDown() override { End(); }
};
