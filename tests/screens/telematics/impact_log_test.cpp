// The impact dialog's event log export against the simulated event
// memory: the count checks, the chunk requests of both modules, the
// unpacking of events and data records, the report's layout, the save
// loop's refusals, and failed or short chunks writing no file.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "foundation/text_file_dialogs.h"
#include "link/link_state.h"
#include "screens/access/impact_export.h"
#include "screens/telematics/impact_dialog.h"
#include "screens/telematics/impact_log.h"
#include "telem_fixture.h"

namespace {

// Checks the two halves of the event log: ImpactLog_ReadEvents fetches the simulated memory into
// global byte and record arrays, and ImpactLog_ExportText prints those arrays to a file. The
// export works on what the last read left, so a read has to come first. Flags selects the module
// and the event count, and Reads turns the received requests into these triples. Their meaning
// depends on the module: at 0xBF they are low address byte, high address byte and length; at 0xAB
// the high byte comes first and the last value stays 3.
struct EventRead {
  int b5, b6, b7;
  bool operator==(const EventRead&) const = default;
};

class ImpactLog : public TelemDialogTest {
 protected:
  void SetUp() override {
    TelemDialogTest::SetUp();
    // The process id in the name gives test programs running at the same time separate
    // directories, so the remove_all in TearDown cannot delete another run's files.
    dir_ = std::filesystem::temp_directory_path() / ("corvan_impact_log_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    // A successful export stores its path here, so it is emptied to keep one test's path out of
    // the next.
    gSaveFilePath.clear();
    Start("bigquill-events");
    Flags(1, 1, 0);
  }
  void TearDown() override {
    TelemDialogTest::TearDown();
    std::filesystem::remove_all(dir_);
  }
  void Start(const char* profile) {
    // SetUp has already started a profile, and tests call this again to change it, so the running
    // simulator is stopped first. The received list is cleared last so that Reads starts empty.
    Sim_Stop();
    ASSERT_TRUE(Sim_Start(std::string(profile) + ":gen2"));
    Link_ResetState();
    gCorvanHighSpeed = 1;
    Sim_ClearReceived();
  }
  static void Flags(int sensor, int bigQuill, uint16_t count) {
    gPfTelem_ImpactSensorEnabled = sensor;
    gPfTelem_BigQuill = bigQuill;
    // Both records get the same count because the read refuses to run when New and Current
    // disagree, as CountChecksComeBeforeAnyRead shows.
    gTelemCur.EventCount = gTelemNew.EventCount = count;
  }
  static std::vector<EventRead> Reads(uint8_t address) {
    std::vector<EventRead> r;
    // Event reads are the frames with 0x0F 0x7F in bytes 2 and 3. Filtering by address as well
    // means a request sent to the wrong module leaves the list short.
    for (const auto& f : Sim_Received())
      if (f[0] == address && f[2] == 0x0F && f[3] == 0x7F) r.push_back({f[5], f[6], f[7]});
    return r;
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  static std::vector<std::string> Lines(const std::string& path) {
    // Binary mode keeps the line endings as written. A line counts when it ends in CR LF: text
    // after the last pair is dropped, and a lone LF stays inside its line and spoils the
    // comparison.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::vector<std::string> lines;
    std::string all = s.str(), line;
    for (size_t at = 0; at < all.size();) {
      const size_t end = all.find("\r\n", at);
      if (end == std::string::npos) break;
      lines.push_back(all.substr(at, end - at));
      at = end + 2;
    }
    return lines;
  }
  std::filesystem::path dir_;
};

TEST_F(ImpactLog, CountChecksComeBeforeAnyRead) {
  struct Case {
    int sensor;
    uint16_t cur, now;
    const char* text;
    unsigned icon;
  };
  // The second row is data that was read but not copied: Current has 5 events and New none. It
  // must give the "read & copied" text and not "no event data", so the comparison of the counts
  // comes before the test for zero.
  static const Case kCases[] = {
      {0, 5, 5, "Make sure a BigQuill ECM is connected, and data is read & copied into Corvan", MsgBox_IconError},
      {1, 5, 0, "Make sure a BigQuill ECM is connected, and data is read & copied into Corvan", MsgBox_IconError},
      {1, 0, 0, "ECM does not have any event data stored", MsgBox_IconExclamation},
  };
  for (const Case& c : kCases) {
    Msg_ResetRecorder();
    gPfTelem_ImpactSensorEnabled = c.sensor;
    gTelemCur.EventCount = c.cur;
    gTelemNew.EventCount = c.now;
    EXPECT_EQ(ImpactLog_ReadEvents(0), 0);
    ASSERT_EQ(Msg_Recorded().size(), 1u);
    EXPECT_EQ(Msg_Recorded()[0].text, c.text);
    EXPECT_EQ(Msg_Recorded()[0].title, " ");
    EXPECT_TRUE(Msg_Recorded()[0].flags & c.icon);
  }
  EXPECT_TRUE(Reads(0xBF).empty());
}

TEST_F(ImpactLog, BigQuillReadsSevenEntriesAChunkAndTheRestLast) {
  // 7 fills one chunk exactly, 10 leaves a rest of 3, and 1500 goes over the limit of 1024
  // entries.
  for (uint16_t count : {7, 10, 1500}) {
    SCOPED_TRACE(count);
    Sim_ClearReceived();
    Flags(1, 1, count);
    const int32_t n = std::min<int32_t>(count, 1024);
    EXPECT_EQ(ImpactLog_ReadEvents(0), n);
    EXPECT_EQ(gEventLogCount, n);
    const auto reads = Reads(0xBF);
    // A chunk is 7 entries of 16 bytes, 112 bytes. Adding 6 before dividing rounds up: 7 entries
    // take 1 request, 10 take 2 and 1024 take 147.
    ASSERT_EQ(reads.size(), static_cast<size_t>((n + 6) / 7));
    // All requests but the last ask for a full chunk. The address is split low byte first: chunk 3
    // starts at 336, or 0x150, and is sent as 0x50, 0x01.
    for (size_t k = 0; k + 1 < reads.size(); ++k)
      EXPECT_EQ(reads[k], (EventRead{static_cast<int>(112 * k & 0xFF), static_cast<int>(112 * k >> 8), 112})) << k;
    const int last = 112 * static_cast<int>(reads.size() - 1);
    // When the count divides evenly, the last chunk is a full one and not an empty one. So 7
    // entries end with 112 bytes, and 10 entries end with 48.
    const int rest = 16 * (n % 7 == 0 ? 7 : n % 7);
    EXPECT_EQ(reads.back(), (EventRead{last & 0xFF, last >> 8, rest}));
  }
  EXPECT_EQ(Reads(0xBF).back(), (EventRead{0xE0, 0x3F, 32})) << "1024 entries: 146 chunks, then 32 bytes at 16352";
  EXPECT_TRUE(Msg_Recorded().empty());
}

// Entries of a memory that shows each form once (bytes as the module sends them).
std::vector<uint8_t> ImpactLogMemory() {
  // Nine entries of 16 bytes. An event says how many data records follow it, so the order matters:
  // the first claims two, which are the next two entries, and the eighth claims three although one
  // is left. Two-byte values are low byte first, so 0x10, 0x27 is 10,000. The 70000 is cut to 16
  // bits and prints as 4,464.
  std::vector<uint8_t> m;
  const auto add = [&m](const std::vector<uint8_t>& e) { m.insert(m.end(), e.begin(), e.end()); };
  add(Sim_EventEntry(5, 2, 1, 0xFF00, 2, 123456, 654321, 21, 4, 15, 8, 5));  // impact, -256 counts, 2 records
  add({7, 9, 1, 0, 2, 0, 3, 0, 4, 0, 0x10, 0x27, 6, 0, 0xFF, 0xFF});         // data record: user 7, "Crit Par"
  add(Sim_TagEntry(11, {100, 200, 300, 400, 500, 600, 70000 & 0xFFFF}));
  add(Sim_EventEntry(3, 3, 2, 1234, 0, 42, 1000, 110, 13, 31, 150, 7));     // "Oper Logiout", year 110, hour 150
  add(Sim_EventEntry(0, 6, 1, 9, 0, 1, 2, 22, 1, 1, 1, 1));                  // a head event with user code 0
  add(Sim_EventEntry(1, 9, 8, 65535, 0, 0, 999, 23, 12, 1, 23, 59));         // sub code without a text
  add(Sim_EventEntry(2, 5, 1, 0, 0, 7, 8, 24, 2, 29, 0, 0));                 // main code without texts
  add(Sim_EventEntry(4, 1, 0, 3, 3, 9, 10, 24, 3, 1, 12, 30));               // three records, one within n
  add(Sim_TagEntry(7, {1, 2, 3, 4, 5, 6, 7}));
  return m;
}

TEST_F(ImpactLog, EventsAndDataRecordsMakeTheReport) {
  Sim_SetEventMemory(ImpactLogMemory());
  Flags(1, 1, 9);
  // Entry 5 is the event with user code 0, which prints from this array as a data record. The read
  // must clear the old bytes, or its row would show 0xEE values in place of zeros.
  gEventAux16[5].fill(0xEE);  // left from an earlier read
  ASSERT_EQ(ImpactLog_ReadEvents(0), 9);
  const EvtRecord& head = gEventRecords[1];
  // The record arrays count from 1. The unary plus widens a narrow field to int, so a failed check
  // prints a number and not a character.
  EXPECT_EQ(+head.Day, 15);
  EXPECT_EQ(+head.Month, 4);
  EXPECT_EQ(+head.Year, 21);
  EXPECT_EQ(head.FacilityCode, 654321u);
  EXPECT_EQ(head.OperatorId, 123456u);
  EXPECT_EQ(static_cast<int16_t>(head.ImpactWord2), -256);
  // The second entry's first byte is 7, yet UserAuth is 0: that marks a data record, and the real
  // user code is kept in gEventAux16, from where the report can still print it.
  EXPECT_EQ(+gEventRecords[2].UserAuth, 0);
  EXPECT_EQ(+gEventRecords[2].MainEvent, 9);
  EXPECT_EQ(+gEventAux16[2][0], 7);

  const std::string path = Path("events.txt");
  UiTest_QueueFile(path);
  ImpactLog_ExportText(0);
  // The first row's -256 counts times 0.002929687 print as -0.7500 g. Other events print the same
  // word as a signed 16-bit number, so 65535 comes out as -1. In the fourth event, year 110 and
  // hour 150 are capped at 99, while month 13 is printed as it is.
  const std::vector<std::string> want = {
      std::string(30, ' ') + "Event Log",
      " ",
      std::string(25, ' ') + "01-01-2024",
      " ",
      "     Logged Events: 9",
      " ",
      " User Code     Event     Event 2     Facility          ID        Date     Time      Event Data",
      " ---------     -----     -------     ---------         --        ----     ----      ----------",
      "      5       Impact    Impct x-y       654,321       123,456  04-15-21   08:05     -0.7500 [g]",
      "      7       Crit Par         1         2         3         4     10,000        6     65,535",
      "      0       Alrm Par       100       200       300       400       500       600      4,464",
      // "Oper Logiout" reaches column 36: the facility starts a new line there.
      "      3       Operator  Oper Logiout",
      "                                          1,000           42   13-31-99   99:07       1,234",
      // A head event with user code 0 prints as a data record, of zeros.
      "      0                        0         0         0         0         0         0         0",
      "      1       Crit Par                     999             0   12-01-23   23:59         -1",
      "      2                                      8             7   02-29-24   00:00          0",
      "      4       Reset     Impct Reset         10             9   03-01-24   12:30          3",
      "      0       Maint            1         2         3         4         5         6         7",
  };
  EXPECT_EQ(Lines(path), want);
  EXPECT_EQ(+gEventRecords[4].Year, 99) << "the record keeps the capped values";
  EXPECT_EQ(+gEventRecords[4].Hour, 99);
  EXPECT_EQ(gSaveFilePath, path);
}

TEST_F(ImpactLog, SaveLoopRefusesOtherEndingsAndAsksBeforeReplacing) {
  Flags(1, 1, 7);
  ASSERT_EQ(ImpactLog_ReadEvents(0), 7);
  // The ending is compared with its case, so "log.TXT" is refused although it differs from ".txt"
  // in nothing else.
  const std::string upper = Path("log.TXT"), existing = Path("old.txt");
  // The temporary stream closes at the end of this statement, so the file is complete on disk
  // before the export looks for it.
  std::ofstream(existing) << "old";
  UiTest_QueueFile(upper);
  UiTest_QueueFile(existing);  // No: back to the dialog
  UiTest_QueueFile(existing);  // Yes
  // Answers are used in the order the boxes appear: OK for the extension, No to the first replace
  // question, Yes to the second. Each refusal goes back to the file dialog, which takes the next
  // queued path.
  Msg_QueueAnswer(MsgBox_IdOk);  // the extension message
  Msg_QueueAnswer(MsgBox_IdNo);
  Msg_QueueAnswer(MsgBox_IdYes);
  ImpactLog_ExportText(0);
  std::vector<std::string> texts;
  for (const auto& r : Msg_Recorded()) texts.push_back(r.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Selected File MUST have .txt extension - " + upper,
                                              "Replace Existing File ?", "Replace Existing File ?"}));
  EXPECT_FALSE(std::filesystem::exists(upper));
  // Six header lines, two column lines and one line for each of the 7 entries. The old text is
  // gone.
  EXPECT_EQ(Lines(existing).size(), 6u + 2u + 7u);
  UiTest_QueueFileCancel();
  ImpactLog_ExportText(0);  // cancel: nothing more
  EXPECT_EQ(Msg_Recorded().size(), 3u);
}

// A failed chunk (the link reports it) or a short one stops the read and
// the export: no save dialog, no file; the bytes before stay stored.
TEST_F(ImpactLog, AFailedOrShortChunkWritesNoFile) {
  // Silence and a cut reply are faults of the link. In the third kind the replies are sound, but
  // the memory holds less than the count promises.
  enum Kind { kSilence, kCutShort, kMemoryEnds };
  struct Case {
    const char* name;
    Kind kind;
    const char* message;  // the last box shown
  };
  static const Case kCases[] = {
      {"silent second chunk", kSilence, nullptr},
      {"second chunk cut one byte short", kCutShort,  // the link's
       "No Complete Reply from the Control Unit - Check Control Unit connection & cycle Ignition.  Code: 15"},
      {"memory ends inside the second chunk", kMemoryEnds, "Event data could not be read from the ECM"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Start("bigquill-events");
    std::vector<uint8_t> memory = ImpactLogMemory();
    // The memory is padded to 160 bytes, while 20 entries need 320. The second chunk covers bytes
    // 112 to 223, so it gets 48 bytes and then nothing.
    memory.resize(10 * 16, 0x33);
    Sim_SetEventMemory(memory);
    Flags(1, 1, 20);
    // Zeroing the store first lets the checks below tell received bytes from untouched ones.
    gEventBytes.fill(0);
    // The fault starts at the second request, so the first chunk arrives whole.
    if (c.kind != kMemoryEnds)
      Sim_InjectFault(c.kind == kSilence ? SimFault_Silence : SimFault_ShortReply, 2, kSimFaultAlways);
    Msg_ResetRecorder();
    UiTest_Then([] {
      UiTest_Click(IDC_IMP_Export);
      UiTest_Key(UiKey_Escape);
    });
    Impact_Dialog(0);
    EXPECT_TRUE(UiTest_FileDialogs().empty());
    ASSERT_FALSE(Msg_Recorded().empty());
    if (c.message) {
      EXPECT_EQ(Msg_Recorded().back().text, c.message);
    }
    EXPECT_EQ(gEventBytes[1], 5) << "the first chunk stays stored";
    // The store counts from 1, so index 160 is the last byte in memory. A chunk that comes back
    // short but sound is stored as far as it goes; one that fails in the link leaves nothing, even
    // when a single byte was missing.
    EXPECT_EQ(gEventBytes[160], c.kind == kMemoryEnds ? 0x33 : 0) << "the bytes received";
    EXPECT_EQ(gEventBytes[161], 0) << "nothing beyond them";
    Sim_ClearFaults();
  }
}

TEST_F(ImpactLog, AccessControlModuleReadsNinetySixByteChunks) {
  Start("bigquill-complete");
  SimImpactEvent e;
  e.code = 0x0102;
  e.facility = 0x030405;
  e.card = 0x060708;
  e.year = 24;
  e.month = 5;
  e.day = 6;
  e.hour = 7;
  e.minute = 8;
  // The same event is repeated 100 times, so any record can be checked against one set of values.
  std::vector<uint8_t> store;
  for (int k = 0; k < 100; ++k) {
    const auto b = Sim_ImpactEventBytes(e, SimImpactForm::Codes13);
    store.insert(store.end(), b.begin(), b.end());
  }
  Sim_SetImpactEvents(store);
  for (int codes2 : {1, 0}) {
    SCOPED_TRACE(codes2);
    Sim_ClearReceived();
    Flags(1, 0, 100);
    gPfAcc_ProgrammableAccessCodes = 1;
    gPfAcc_ProgrammableAccessCodes2 = codes2;
    // Cleared on each pass, because the pass without the second code flag expects to find zero
    // here. Otherwise the record from the first pass would still be there.
    gImpactRecords20[1] = ImpactEventRec{};
    EXPECT_EQ(ImpactLog_ReadEvents(0), 100);
    const auto reads = Reads(0xAB);
    // The request count shows the size of an event: at 13 bytes, 100 events are 1300 bytes and
    // take 14 requests of 96. The other form needs 12, which fits 11 bytes an event. The last
    // addresses are 1248, sent as 0x04, 0xE0, and 1056, sent as 0x04, 0x20.
    ASSERT_EQ(reads.size(), codes2 ? 14u : 12u);
    EXPECT_EQ(reads[1], (EventRead{0, 96, 3})) << "address high byte first";
    EXPECT_EQ(reads.back(), (EventRead{static_cast<int>(96 * (reads.size() - 1) >> 8),
                                       static_cast<int>(96 * (reads.size() - 1) & 0xFF), 3}));
    const ImpactEventRec& r = gImpactRecords20[1];
    EXPECT_EQ(r.EvCode, codes2 ? 0x0102 : 0);
    if (codes2) {
      EXPECT_EQ(r.EvFacility, 0x030405u);
      EXPECT_EQ(r.EvCardId, 0x060708u);
      EXPECT_EQ(std::vector<int>({r.EvYear, r.EvMonth, r.EvDay, r.EvHour, r.EvMinute}),
                (std::vector<int>{24, 5, 6, 7, 8}));
    }
  }
  // For this module the export writes the six header lines with neither column titles nor events,
  // although 100 events were read.
  const std::string path = Path("access.txt");
  UiTest_QueueFile(path);
  ImpactLog_ExportText(0);
  EXPECT_EQ(Lines(path).size(), 6u) << "the header lines only";
  EXPECT_TRUE(Msg_Recorded().empty());
}

}  // namespace
