// The event-log text file: the columns the writer puts each value in, the
// round trip through the reader, the older form, the reader's refusals and
// the edge cases of counts, tags, check lists and repeats.
#include "events/event_log_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "events/sample_log.h"
#include "foundation/text_file.h"
#include "foundation/text_file_dialogs.h"
#include "platform/sys/message_box.h"
#include "platform/ui/ui_test_harness.h"
#include "screens/datalog/datalog_file.h"
#include "screens/datalog/log_store.h"
#include "settings/feature_flags.h"

namespace {

class EventFile : public ::testing::Test {
 protected:
  void SetUp() override {
    UiTest_Begin();
    Msg_ResetRecorder();
    EvtLog_Reset();
    gPfTelem_BigQuill = 1;
    gSaveFilePath.clear();
    char tmpl[] = "/tmp/corvan_evtfile_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    UiTest_End();
    gPfTelem_BigQuill = 0;
    std::filesystem::remove_all(dir_);
  }

  // A log of three events: a login with two tags, an impact, a maintenance
  // event; and a check list of two entries.
  void SampleLog() {
    SampleLog_Header();
    gEventLogHeader.HourMeter = 12345;
    auto set = [](int i, uint8_t auth, uint8_t main, uint8_t sub, uint32_t fac, uint32_t oper, int32_t data,
                  uint16_t veh, uint32_t hm, uint8_t tags) {
      EvtRecord& r = gEventRecords[i];
      r = EvtRecord{};
      r.UserAuth = auth;
      r.MainEvent = main;
      r.SubEvent = sub;
      r.FacilityCode = fac;
      r.OperatorId = oper;
      r.Year = 23;
      r.Month = 5;
      r.Day = 17;
      r.Hour = 14;
      r.Minute = static_cast<uint8_t>(30 + i);
      r.EventData = data;
      r.VehicleId = veh;
      r.HourMeter = hm;
      r.TagCount = tags;
      r.RecordNo = i;
      r.LoggedCount = 6;
    };
    set(1, 3, 3, 1, 999, 999, 1500, 999, 999, 2);
    set(2, 1, 2, 2, 1000, 1000, 1024, 1500, 1500, 0);
    set(3, 200, 7, 14, 1000000, 16777215, -7, 65535, 4294967295u, 1);
    gEventRecordTexts[1][1] = EventTag{0, 3, {1, 2, 3, 4, 5, 6, 65535}};
    gEventRecordTexts[1][2] = EventTag{0, 0, {1000, 0, 0, 0, 0, 0, 0}};
    gEventRecordTexts[3][1] = EventTag{0, 7, {7, 7, 7, 7, 7, 0xE240, 0x0001}};
    gEventRecordCount = 3;
    gEventChecklistOk = 1;
    gEventChecklistCount = 2;
    gEventChecklist[1].Item = ChecklistItemRec{1, 0, {}};
    Checklist_SetItemText(gEventChecklist[1].Item, "Horn");
    gEventChecklist[2].Item = ChecklistItemRec{2, 12, {}};
    Checklist_SetItemText(gEventChecklist[2].Item, "Brakes and lights");
  }

  std::string Save(const std::string& name = "log.txt") {
    const std::string path = dir_ + "/" + name;
    UiTest_QueueFile(path);
    EvtLog_SaveTextFile(0);
    return path;
  }

  int32_t Open(const std::string& path) {
    UiTest_QueueFile(path);
    return EvtLog_OpenTextFile(0);
  }

  static std::vector<std::string> Lines(const std::string& path) {
    std::vector<std::string> lines;
    EXPECT_TRUE(TextFile_ReadAllLines(path, lines)) << path;
    return lines;
  }

  std::string Write(const std::string& name, const std::vector<std::string>& lines) {
    const std::string path = dir_ + "/" + name;
    std::ofstream f(path, std::ios::binary);
    for (const auto& l : lines) f << l << "\r\n";
    return path;
  }

  // Text at column c (1-based), n characters.
  static std::string At(const std::string& line, size_t c, size_t n) {
    return c - 1 < line.size() ? line.substr(c - 1, n) : std::string();
  }

  std::string dir_;
};

}  // namespace

TEST_F(EventFile, TheWriterPutsEveryValueInItsColumns) {
  SampleLog();
  const auto l = Lines(Save());
  ASSERT_GE(l.size(), 26u);
  EXPECT_EQ(l[0], std::string(30, ' ') + "BigQuill/QuillMini Event Log");
  EXPECT_EQ(l[1], " ");
  EXPECT_EQ(l[2], std::string(25, ' ') + "05-17-2023, 14:31:00");
  EXPECT_EQ(l[4], "     Company Name: Acme Lifts");
  EXPECT_EQ(l[5], "     Facility ID: 4321, Facility Name: North Yard");
  EXPECT_EQ(l[6], "     Vehicle ID: 77, Group ID: 3, Settings Version: 1.2.3.4");
  EXPECT_EQ(l[7], "     VIN: 1FTXW43F");
  EXPECT_EQ(l[8], "     Vehicle Model: Reach 3000");
  EXPECT_EQ(l[9], "     Hr Meter: 12345");
  EXPECT_EQ(l[11], "     Logged Events (Saved): 6");
  EXPECT_EQ(At(l[13], 1, 10), " User Code");
  EXPECT_EQ(At(l[13], 16, 8), "Event No");
  EXPECT_EQ(At(l[13], 150, 10), " Hr Meter ");
  EXPECT_EQ(l[13].size(), 159u);  // ends after its last text
  EXPECT_EQ(At(l[14], 121, 12), "------------");

  const std::string e1 = l[15], e2 = l[18], e3 = l[19];
  EXPECT_EQ(At(e1, 3, 5), "    3");
  EXPECT_EQ(At(e1, 15, 6), "     3");
  EXPECT_EQ(At(e1, 27, 8), "Operator");
  EXPECT_EQ(At(e1, 51, 11), "Oper_Login ");
  // Facility and operator: 999 from 67, 1,000 from 66, 1,000,000 from 65,
  // all ending at 77 and 92.
  EXPECT_EQ(At(e1, 67, 11), "        999");
  EXPECT_EQ(At(e2, 66, 12), "       1,000");
  EXPECT_EQ(At(e3, 65, 13), "    1,000,000");
  EXPECT_EQ(At(e1, 82, 11), "        999");
  EXPECT_EQ(At(e3, 80, 13), "   16,777,215");
  EXPECT_EQ(At(e1, 97, 10), "05-17-2023");
  EXPECT_EQ(At(e1, 110, 8), "14:31:00");
  EXPECT_EQ(At(e1, 120, 8), "    1500");
  EXPECT_EQ(At(e2, 120, 17), "       3.0000 [g]");  // 1024 x 0.002929687 g
  EXPECT_EQ(At(e3, 120, 8), "      -7");
  // Vehicle ends at 145; the hour meter in hours with three decimals.
  EXPECT_EQ(At(e1, 138, 8), "     999");
  EXPECT_EQ(At(e2, 137, 9), "    1,500");
  EXPECT_EQ(At(e1, 150, 12), "       0.999");
  EXPECT_EQ(At(e2, 149, 12), "       1.500");
  EXPECT_EQ(e2.size(), 160u);
  EXPECT_EQ(At(e3, 149, 14), " 4,294,967.295");  // each separator widens the field

  // Tag lines: first byte, main code, the name (the record's for code 0), words.
  const std::string t1 = l[16], t2 = l[17];
  EXPECT_EQ(At(t1, 3, 5), "    0");
  EXPECT_EQ(At(t1, 15, 6), "     3");
  EXPECT_EQ(At(t1, 27, 8), "Operator");
  EXPECT_EQ(At(t1, 51, 8), "       1");
  EXPECT_EQ(At(t1, 111, 9), "   65,535");
  EXPECT_EQ(At(t2, 27, 8), "Operator");
  EXPECT_EQ(At(t2, 51, 9), "    1,000");

  EXPECT_EQ(l[21], " ");
  EXPECT_EQ(l[22], "<CKL>");
  EXPECT_EQ(l[23], " ");
  EXPECT_EQ(l[24], "      1       0      Horn");
  EXPECT_EQ(l[25], "      2       12      Brakes and lights");
  EXPECT_EQ(l.back(), "<EOF>");
}

TEST_F(EventFile, ALogSavedAndOpenedAgainIsTheSame) {
  SampleLog();
  const std::array<EvtRecord, kEventRecordMax + 1> saved = gEventRecords;
  const std::array<EventTagBlock, kEventRecordMax + 1> savedTags = gEventRecordTexts;
  const EventLogHeader header = gEventLogHeader;
  const std::string path = Save();
  EvtLog_Reset();
  ASSERT_EQ(Open(path), 3) << (Msg_Recorded().empty() ? "" : Msg_Recorded()[0].text);
  EXPECT_EQ(gEventRecordCount, 3);
  EXPECT_EQ(gEventReadCount, 6);
  for (int i = 1; i <= 3; ++i) {
    const EvtRecord &a = saved[i], &b = gEventRecords[i];
    EXPECT_EQ(b.UserAuth, a.UserAuth) << i;
    EXPECT_EQ(b.MainEvent, a.MainEvent) << i;
    EXPECT_EQ(b.SubEvent, a.SubEvent) << i;
    EXPECT_EQ(b.FacilityCode, a.FacilityCode) << i;
    EXPECT_EQ(b.OperatorId, a.OperatorId) << i;
    EXPECT_EQ(b.Year, a.Year) << i;
    EXPECT_EQ(b.Month, a.Month) << i;
    EXPECT_EQ(b.Day, a.Day) << i;
    EXPECT_EQ(b.Hour, a.Hour) << i;
    EXPECT_EQ(b.Minute, a.Minute) << i;
    EXPECT_EQ(b.EventData, a.EventData) << i;
    EXPECT_EQ(b.VehicleId, a.VehicleId) << i;
    EXPECT_EQ(b.HourMeter, a.HourMeter) << i;
    EXPECT_EQ(b.TagCount, a.TagCount) << i;
    EXPECT_EQ(b.RecordNo, i);
    EXPECT_EQ(b.LoggedCount, 6);
    for (int s = 1; s <= a.TagCount; ++s) {
      EXPECT_EQ(gEventRecordTexts[i][s].MainEvent, savedTags[i][s].MainEvent);
      for (int k = 0; k < 7; ++k) EXPECT_EQ(gEventRecordTexts[i][s].Data[k], savedTags[i][s].Data[k]);
    }
  }
  EXPECT_EQ(gEventLogHeader.CompanyName, header.CompanyName);
  EXPECT_EQ(gEventLogHeader.FacilityId, header.FacilityId);
  EXPECT_EQ(gEventLogHeader.FacilityName, header.FacilityName);
  EXPECT_EQ(gEventLogHeader.VehicleId, header.VehicleId);
  EXPECT_EQ(gEventLogHeader.GroupId, header.GroupId);
  EXPECT_EQ(gEventLogHeader.SettingsVersion, header.SettingsVersion);
  EXPECT_EQ(gEventLogHeader.Vin, header.Vin);
  EXPECT_EQ(gEventLogHeader.VehicleModel, header.VehicleModel);
  EXPECT_EQ(gEventLogHeader.HourMeter, header.HourMeter);
  EXPECT_EQ(gEventChecklistOk, 1);
  ASSERT_EQ(gEventChecklistCount, 2);
  EXPECT_EQ(gEventFileChecklistLines, 2);
  EXPECT_EQ(Checklist_ItemText(gEventChecklist[2].Item), "Brakes and lights");
  EXPECT_EQ(gEventChecklist[2].Item.EngineState, 12);
  EXPECT_EQ(gEventFileChecklistText[1], "Horn");
}

TEST_F(EventFile, DatesAbove99AreWrittenAs99AndKept) {
  SampleLog();
  gEventRecords[1].Month = 130;
  const auto l = Lines(Save());
  EXPECT_EQ(l[2], std::string(25, ' ') + "130-17-2023, 14:31:00");  // line 3: as stored
  EXPECT_EQ(At(l[15], 97, 10), "99-17-2023");
  EXPECT_EQ(gEventRecords[1].Month, 99);
}

TEST_F(EventFile, WithoutTheBigQuillFlagOnlyTheHeadIsWritten) {
  SampleLog();
  gPfTelem_BigQuill = 0;
  const std::string path = Save();
  EXPECT_EQ(Lines(path).size(), 13u);
  ASSERT_EQ(Msg_Recorded().size(), 1u);
  EXPECT_EQ(Msg_Recorded()[0].text, "This feature is only applicable to BigQuill and QuillMini" + path);
}

TEST_F(EventFile, TheWriterAsksAndRefusesBeforeItWrites) {
  SampleLog();
  const std::string existing = Write("old.txt", {"keep me"});
  // Replace? No: the dialog again (cancelled here), the file untouched.
  Msg_QueueAnswer(MsgBox_IdNo);
  UiTest_QueueFile(existing);
  UiTest_QueueFileCancel();
  EvtLog_SaveTextFile(0);
  EXPECT_EQ(Lines(existing), std::vector<std::string>{"keep me"});
  ASSERT_EQ(Msg_Recorded().size(), 1u);
  EXPECT_EQ(Msg_Recorded()[0].text, "Replace Existing File ?");
  EXPECT_EQ(Msg_Recorded()[0].flags, unsigned(MsgBox_YesNo | MsgBox_IconExclamation));
  // An upper-case extension is refused, then a good name is written.
  Msg_ResetRecorder();
  UiTest_QueueFile(dir_ + "/log.TXT");
  UiTest_QueueFile(dir_ + "/log.txt");
  EvtLog_SaveTextFile(0);
  ASSERT_EQ(Msg_Recorded().size(), 1u);
  EXPECT_EQ(Msg_Recorded()[0].text, "Selected File MUST have .txt extension - " + dir_ + "/log.TXT");
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/log.txt"));
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/log.TXT"));
  EXPECT_EQ(gSaveFilePath, dir_ + "/log.txt");
}

TEST_F(EventFile, TheReaderRefusesWhatIsNoEventLog) {
  SampleLog();
  const auto good = Lines(Save());
  std::vector<std::string> noCount = good;
  noCount[11] = "     Logged: 6";
  std::vector<std::string> empty = good;
  empty[11] = "     Logged Events (Saved): 0";
  struct Case {
    std::string path;
    std::string text;
    std::string title;
  };
  const Case cases[] = {
      {Write("a.TXT", good), "Selected File MUST have .txt extension - ", " "},
      {dir_ + "/missing.txt", "Failure to Open Specified File:  ", " "},
      {Write("b.txt", {"Some other file"}), "Selected File is NOT an Event Log File:  ", " "},
      {Write("c.txt", noCount), "Selected File does NOT contain Event Log Data Size:  ", " "},
      {Write("d.txt", empty), "The Opened Log File is Empty:  ", "Log File Empty"},
  };
  for (const auto& c : cases) {
    SampleLog();
    gEventRecordCount = 3;
    Msg_ResetRecorder();
    EXPECT_EQ(Open(c.path), 0) << c.path;
    ASSERT_EQ(Msg_Recorded().size(), 1u) << c.path;
    EXPECT_EQ(Msg_Recorded()[0].text, c.text + c.path);
    EXPECT_EQ(Msg_Recorded()[0].title, c.title);
    EXPECT_EQ(Msg_Recorded()[0].flags, unsigned(MsgBox_IconError));
    // The empty file leaves the log as it was; the others empty it.
    EXPECT_EQ(gEventRecordCount, c.title == "Log File Empty" ? 3 : 0) << c.path;
    EXPECT_EQ(gEventLogHeader.CompanyName, "Acme Lifts");
  }
  // Cancelling: nothing loaded.
  UiTest_QueueFileCancel();
  gEventRecordCount = 3;
  EXPECT_EQ(EvtLog_OpenTextFile(0), 0);
  EXPECT_EQ(gEventRecordCount, 0);
  ASSERT_FALSE(UiTest_FileDialogs().empty());
  EXPECT_EQ(UiTest_FileDialogs().back().title, "Open File");
}

// A file whose header is whole but that holds no event line (cut after its
// column heads, or event lines of NUL bytes, or only tag lines) is refused
// and changes nothing: the log in memory keeps its header, records, count
// and check list.
TEST_F(EventFile, AFileThatLoadsNoEventIsRefusedAndChangesNothing) {
  SampleLog();
  auto good = Lines(Save());
  for (auto& l : good) {
    const size_t at = l.find("Acme Lifts");
    if (at != std::string::npos) l.replace(at, 10, "Bravo Cranes");
  }
  good[5] = "     Facility ID: 9999, Facility Name: Bravo Yard";
  good[11] = "     Logged Events (Saved): 120";
  const std::vector<std::string> cut = {good.begin(), good.begin() + 15};
  std::vector<std::string> nuls = cut;
  for (int k = 0; k < 3; ++k) nuls.push_back(std::string(40, '\0'));
  nuls.push_back(" ");
  nuls.push_back("<EOF>");
  std::vector<std::string> tagsOnly = cut;
  tagsOnly.push_back("  0  9  Crit_Par  1  0  0  0  0  0  0");
  tagsOnly.push_back(" ");
  tagsOnly.push_back("<EOF>");
  for (const auto& [name, lines] : {std::pair<const char*, const std::vector<std::string>&>{"cut.txt", cut},
                                    {"nuls.txt", nuls},
                                    {"tags.txt", tagsOnly}}) {
    SCOPED_TRACE(name);
    SampleLog();
    gEventReadCount = 6;
    const EvtRecord first = gEventRecords[1];
    const std::string path = Write(name, lines);
    Msg_ResetRecorder();
    EXPECT_EQ(Open(path), 0);
    ASSERT_EQ(Msg_Recorded().size(), 1u);
    EXPECT_EQ(Msg_Recorded()[0].text, "The Opened Log File holds no events:  " + path);
    EXPECT_EQ(Msg_Recorded()[0].title, "Log File Empty");
    EXPECT_EQ(Msg_Recorded()[0].flags, unsigned(MsgBox_IconError));
    EXPECT_EQ(gEventLogHeader.CompanyName, "Acme Lifts");
    EXPECT_EQ(gEventLogHeader.FacilityId, 4321u);
    EXPECT_EQ(gEventRecordCount, 3);
    EXPECT_EQ(gEventReadCount, 6);
    EXPECT_EQ(gEventRecords[1].OperatorId, first.OperatorId);
    EXPECT_EQ(gEventRecords[1].TagCount, first.TagCount);
    EXPECT_EQ(gEventChecklistCount, 2);
    EXPECT_EQ(gEventChecklistOk, 1);
  }
}

TEST_F(EventFile, TheOlderFormTakesVehicleGroupAndVersionFromTheHeader) {
  const std::string path = Write(
      "old.txt",
      {"  bigquill/quillmini event log  ", " ", " ", " ", "     Company Name:   Old Co  ",
       "     Facility ID: 12, Facility Name: Depot. West", "     Vehicle ID: 12, Group ID: 9, Settings Version: 2.0.0.1",
       "     VIN: V1", "     Vehicle Model: M1", "     Hr Meter: 777", " ", "     logged events: 5", " ", "hdr", "---",
       "  3   3  Operator  1  Oper_Login  5  6  05-17-23  14:32:07  1500",
       "  2   2  Impact  1  Impct_x-y  5  6  05-17-23  14:33:00  3.0000",
       "  2  7  Maint  1  Run_Monthly  5  6  05-17-23  14:34:00  0",
       "  0  7  Maint  1  2  3  4  5  57920  1",
       "  0  0  Maint  9  9  9  9  9  9  9",
       " ", "<EOF>"});
  ASSERT_EQ(Open(path), 3) << (Msg_Recorded().empty() ? "" : Msg_Recorded()[0].text);
  EXPECT_EQ(gEventLogHeader.CompanyName, "Old Co");
  EXPECT_EQ(gEventLogHeader.FacilityName, "Depot");  // the text before the point
  EXPECT_EQ(gEventLogHeader.VehicleId, 12);
  EXPECT_EQ(gEventLogHeader.SettingsVersion, (SettingsVersionBytes{1, 0, 0, 2}));
  const auto& r = gEventRecords;
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(r[i].VehicleId, 12);
    EXPECT_EQ(r[i].GroupId, 9);
    EXPECT_EQ(r[i].SettingsVersion, (SettingsVersionBytes{1, 0, 0, 2}));
    EXPECT_EQ(r[i].Year, 23);
    EXPECT_EQ(r[i].LoggedCount, 5);
  }
  EXPECT_EQ(r[1].Second, 7);
  EXPECT_EQ(r[1].HourMeter, 777u);  // record 1: the header's hour meter
  EXPECT_EQ(r[2].EventData, 1024);
  EXPECT_EQ(r[3].TagCount, 2);
  EXPECT_EQ(r[3].HourMeter, 1000u * 123456u);  // 57920 + 1 x 65536 hours of the first tag, x 1000
  EXPECT_EQ(gEventRecordTexts[3][2].Data[6], 9);
  EXPECT_EQ(gEventChecklistOk, 0);
}

TEST_F(EventFile, RepeatsWithinOneMinuteAreNumbered) {
  SampleLog();
  for (int i = 1; i <= 4; ++i) {
    gEventRecords[i] = gEventRecords[1];
    gEventRecords[i].TagCount = 0;
    gEventRecords[i].RecordNo = i;
  }
  gEventRecords[4].SubEvent = 2;  // another kind in the same minute
  gEventRecordCount = 4;
  const std::string path = Save();
  ASSERT_EQ(Open(path), 4);
  const int want[] = {0, 0, 1, 2, 0};
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(gEventRecords[i].Second, want[i]) << i;
  // A run longer than a minute has seconds: 0 to 59, then 59 again, so
  // every time is a time of day and none goes back.
  for (int i = 1; i <= 70; ++i) {
    gEventRecords[i] = gEventRecords[1];
    gEventRecords[i].Second = 0;
  }
  EXPECT_EQ(EvtLog_NumberRepeats(70, gEventRecords), 1);
  for (int i = 1; i <= 70; ++i) EXPECT_EQ(gEventRecords[i].Second, std::min(i - 1, 59)) << i;
}

TEST_F(EventFile, LinesThatDoNotMatchTheCountAreReadSafely) {
  SampleLog();
  auto l = Lines(Save());
  // A user value of 0 makes an event line a tag line of the event before.
  std::vector<std::string> zero = l;
  zero[18][6] = '0';  // "    1" -> "    0": the impact line
  ASSERT_EQ(Open(Write("zero.txt", zero)), 2);
  EXPECT_EQ(gEventRecords[1].TagCount, 3);
  // A count beyond the lines written (a record had more than 15 tags): the
  // events end at the blank line, and the check list is still read.
  std::vector<std::string> more = l;
  more[11] = "     Logged Events (Saved): 40";
  ASSERT_EQ(Open(Write("more.txt", more)), 3);
  EXPECT_EQ(gEventChecklistCount, 2);
  // A tag line before any event belongs to none; more than 15 tag lines
  // keep counting and the last one stays in slot 15.
  std::vector<std::string> tags = {l.begin(), l.begin() + 15};
  tags.push_back(l[16]);
  tags.push_back(l[15]);
  for (int t = 1; t <= 20; ++t) tags.push_back("  0  9  Crit_Par  " + std::to_string(t) + "  0  0  0  0  0  0");
  tags.push_back(" ");
  tags.push_back("<EOF>");
  tags[11] = "     Logged Events (Saved): 22";
  ASSERT_EQ(Open(Write("tags.txt", tags)), 1);
  EXPECT_EQ(gEventRecords[1].TagCount, 20);
  EXPECT_EQ(gEventRecordTexts[1][14].Data[0], 14);
  EXPECT_EQ(gEventRecordTexts[1][15].Data[0], 20);
  EXPECT_EQ(gEventChecklistOk, 0);
}

TEST_F(EventFile, MoreThan3500EventsKeepTheFirst3500AndSaySo) {
  SampleLog();
  auto l = Lines(Save());
  std::vector<std::string> big = {l.begin(), l.begin() + 15};
  for (int i = 0; i < 3600; ++i) big.push_back(l[18]);
  big.push_back(" ");
  big.push_back("<EOF>");
  big[11] = "     Logged Events (Saved): 3600";
  Msg_ResetRecorder();
  ASSERT_EQ(Open(Write("big.txt", big)), 3500);
  ASSERT_EQ(Msg_Recorded().size(), 1u);
  EXPECT_EQ(Msg_Recorded()[0].text, "The file holds more than 3,500 events: the first 3,500 were loaded.");
}

TEST_F(EventFile, ACheckListWhoseFirstTextIsEmptyCountsNone) {
  SampleLog();
  auto l = Lines(Save());
  l[24] = "      1       0";
  ASSERT_EQ(Open(Write("ckl.txt", l)), 3);
  EXPECT_EQ(gEventChecklistOk, 1);
  EXPECT_EQ(gEventChecklistCount, 0);
  EXPECT_EQ(gEventFileChecklistLines, 2);
}

// The event log and the data log saved under names typed into the Save
// dialog: each is saved under the very name typed (a double quote, letters
// beyond ASCII, the longest name the folder takes), or, when the file
// system cannot take the name (too long, bytes that are not text), the
// dialog says so and nothing is saved under any name.
TEST_F(EventFile, EveryNameTypedIsSavedAsItStandsOrRefusedWithAMessage) {
  SampleLog();
  const struct {
    const char* what;
    std::string name;
    const char* refusal;  // the message's start; nullptr: saved under the name
  } names[] = {
      {"a double quote", "log \"d.txt\" copy.txt", nullptr},
      {"a double quote first", "\"d.txt", nullptr},
      {"letters beyond ASCII", "journ\xC3\xA9" "e \xE2\x80\x94 \xD0\xB6.txt", nullptr},
      {"255 bytes", std::string(251, 'n') + ".txt", nullptr},
      {"256 bytes", std::string(252, 'n') + ".txt", "The file name is too long: a name in this folder holds at most 255 bytes."},
      {"300 characters", std::string(296, 'n') + ".txt", "The file name is too long"},
      {"10,000 characters", std::string(9996, 'n') + ".txt", "The file name is too long"},
      {"bytes that are not UTF-8", "log\xFF\xFE.txt", "The file name holds bytes that are not text"},
      {"a lone continuation byte", "log\x80.txt", "The file name holds bytes that are not text"},
  };
  const struct {
    const char* what;
    void (*save)();
  } savers[] = {{"event log", [] { EvtLog_SaveTextFile(0); }}, {"data log", [] { DataLogFile_Save(0, kLogArdo); }}};
  for (const auto& saver : savers) {
    for (const auto& n : names) {
      SCOPED_TRACE(std::string(saver.what) + ", " + n.what);
      std::filesystem::remove_all(dir_);
      std::filesystem::create_directories(dir_);
      Msg_ResetRecorder();
      gSaveFilePath = LogFilePath = dir_ + "/proposed.txt";  // the dialog opens in dir_
      UiTest_QueueFile(dir_ + "/" + n.name);
      saver.save();
      std::vector<std::string> files;
      for (const auto& e : std::filesystem::directory_iterator(dir_)) files.push_back(e.path().filename().string());
      if (n.refusal) {
        EXPECT_TRUE(files.empty()) << files.front();
        EXPECT_EQ(Msg_Recorded().size(), 1u);
        if (!Msg_Recorded().empty())
          EXPECT_EQ(Msg_Recorded()[0].text.rfind(n.refusal, 0), 0u) << Msg_Recorded()[0].text.substr(0, 300);
      } else {
        EXPECT_EQ(files, std::vector<std::string>{n.name});
        EXPECT_TRUE(Msg_Recorded().empty()) << Msg_Recorded()[0].text.substr(0, 300);
      }
    }
  }
}
