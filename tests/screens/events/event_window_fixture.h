// Shared pieces of the event window tests: a data folder with the CAN codes
// file and the two list icons, the font table of screen size 3, a fresh
// event log, screenshots, and the rows of a list view as texts.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/screen_size.h"
#include "events/event_records.h"
#include "events/sql_access.h"
#include "platform/sys/folders.h"
#include "platform/sys/message_box.h"
#include "platform/ui/ui_test_harness.h"
#include "screens/events/event_data_window.h"
#include "screens/events/event_log_window.h"

inline void EvtTest_Shot(const std::string& name, UiHandle dlg = 0) {
  if (const char* dir = std::getenv("CORVAN_SHOTS"); dir && *dir) {
    EXPECT_TRUE(UiTest_Screenshot(dlg, std::string(dir) + "/" + name));
  }
}

// A 17 x 15 bitmap of one colour (24-bit BMP, rows padded to 4 bytes).
inline void EvtTest_WriteBmp(const std::string& path, uint8_t r, uint8_t g, uint8_t b) {
  const int w = 17, h = 15, row = (w * 3 + 3) / 4 * 4, size = 54 + row * h;
  std::vector<uint8_t> f(static_cast<size_t>(size), 0);
  const auto put32 = [&](size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k) f[at + static_cast<size_t>(k)] = static_cast<uint8_t>(v >> (8 * k));
  };
  f[0] = 'B';
  f[1] = 'M';
  put32(2, static_cast<uint32_t>(size));
  put32(10, 54);
  put32(14, 40);
  put32(18, w);
  put32(22, h);
  f[26] = 1;
  f[28] = 24;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t at = 54 + static_cast<size_t>(y * row + x * 3);
      f[at] = b;
      f[at + 1] = g;
      f[at + 2] = r;
    }
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(f.data()), size);
}

// The CAN codes of the tests: a heading, then 351 codes (entry k: "C" + k).
inline void EvtTest_WriteCanCodes(const std::string& folder) {
  std::ofstream f(folder + "/" + kCanCodesFile, std::ios::binary);
  f << "1 ECM codes\r\n";
  for (int k = 1; k <= 351; ++k) f << "c" << k << "\t Code number " << k << "\r\n";
}

// The data folder (with the codes file and the icons) in a temporary root.
class EvtFolderTest {
 public:
  void MakeFolders() {
    char tmpl[] = "/tmp/corvan_evtwin_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = tmpl;
    std::filesystem::create_directories(root_ + "/docs/Corvan_6xx");
    Sys_Folders_SetRoots(root_ + "/docs", root_ + "/share");
    data_ = Sys_DataFolder();
    EvtTest_WriteCanCodes(data_);
    EvtTest_WriteBmp(data_ + "/Red_x.bmp", 255, 0, 0);
    EvtTest_WriteBmp(data_ + "/Caution_icon.bmp", 255, 200, 0);
    int32_t base = 8;  // screen size 3
    Font_Sizes_By_ScreenSize(base);
    EvtLog_Reset();
    gDbEventsFromDb = 0;
    gEventDataView = 1;
    gSelectedEvent = EvtRecord{};
    gEventSelectedRow = 0;
    VinCache = VinCacheRec{};
    EvtTagBuffers = EvtTagBuffersRec{};
  }
  void RemoveFolders() {
    Sys_Folders_SetRoots("", "");
    if (!root_.empty()) std::filesystem::remove_all(root_);
  }
  std::string root_, data_;
};

using EvtRows = std::vector<std::vector<std::string>>;

// Columns 2 to 15 of every row of the event list.
inline EvtRows EvtTest_Rows(UiHandle dlg) {
  EvtRows rows;
  for (int r = 0; r < Ui_LvRowCount(dlg, IDC_LISTVIEW_EvtLog_Events); ++r) {
    std::vector<std::string> row;
    for (int c = 1; c < 15; ++c) row.push_back(Ui_LvCell(dlg, IDC_LISTVIEW_EvtLog_Events, r, c));
    rows.push_back(row);
  }
  return rows;
}

// Chooses the combo entry with this text (a failure when there is none).
inline void EvtTest_Choose(int id, const std::string& text) {
  const UiHandle dlg = UiTest_ActiveDialog();
  for (int i = 0; i < Ui_ListCount(dlg, id); ++i)
    if (Ui_ListText(dlg, id, i) == text) {
      UiTest_ChooseCombo(id, i);
      return;
    }
  ADD_FAILURE() << "no entry \"" << text << "\" in combo " << id;
}
