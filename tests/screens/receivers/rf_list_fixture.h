// Fixture for the RF-ID list screens and files: the toolkit in test mode,
// every RF-ID list emptied, a temporary folder, and entries made in one
// line.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sys/message_box.h"
#include "platform/ui/ui_test_harness.h"
#include "screens/receivers/rf_list_files.h"
#include "screens/receivers/rf_list_views.h"
#include "settings/rfid_lists.h"

inline RfIdRec RfEntry(uint32_t id, uint8_t zone = 1, uint8_t zonePed = 1, uint8_t trans = 0, const char* site = "",
                       const char* location = "") {
  RfIdRec r{};
  r.RfId = id;
  r.ZoneNo = zone;
  r.ZonePed = zonePed;
  r.TransFlood = trans;
  RfIdRec_SetSiteCode(r, site);
  RfIdRec_SetDevLocation(r, location);
  return r;
}

// Entries 1 to n of list: id(i) with zone 1 + i % 4.
template <typename Id>
void RfFill(RfIdList& list, int n, Id id) {
  for (int i = 1; i <= n; ++i)
    list[static_cast<size_t>(i)] = RfEntry(id(i), static_cast<uint8_t>(1 + i % 4));
}

inline void RfLists_Reset() {
  for (RfIdList* l : {&RfEcmList, &RfMainList, &RfMasterList, &RfRfDiscoverList}) *l = RfIdList{};
  RfEcmList_Count = RfMainList_Count = 0;
  RfMasterList_Count = RfRfDiscoverList_Count = 0;
  RfIrDiscoverList = {};
  RfIrDiscoverList_Count = 0;
  gRfMainListPath.clear();
  gRfMasterListPath.clear();
}

class RfListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UiTest_Begin();
    UiTest_SetShotName(::testing::UnitTest::GetInstance()->current_test_info()->name());
    char tmpl[] = "/tmp/corvan_rflist_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    RfLists_Reset();
    Msg_ResetRecorder();
  }
  void TearDown() override {
    UiTest_End();
    std::filesystem::remove_all(dir_);
    RfLists_Reset();
  }
  // A file of the given lines, CR LF.
  std::string WriteFile(const std::string& name, const std::vector<std::string>& lines) const {
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    const std::string path = dir_ + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // A list file's lines: the title line, 7 header lines, then the rows.
  static std::vector<std::string> ListLines(const std::string& title, const std::vector<std::string>& rows) {
    std::vector<std::string> l = {title, " ", " ", "NOTE", " ", " ", "heads", "dashes"};
    l.insert(l.end(), rows.begin(), rows.end());
    return l;
  }
  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string dir_;
};
