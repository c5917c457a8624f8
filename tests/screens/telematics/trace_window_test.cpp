// The trace window against the simulated BigQuill's console: the console
// codes, the trace frames, the status records, typed commands, scan results
// and the saved trace.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <deque>
#include <memory>

#include "link/link_state.h"
#include "screens/telematics/telem_fixture.h"
#include "screens/telematics/trace_window.h"

namespace {

using Bytes = std::vector<uint8_t>;

class TraceWindow : public TelemDialogTest {
 protected:
  void SetUp() override {
    TelemDialogTest::SetUp();
    ASSERT_TRUE(Sim_Start("bigquill:gen2-115k"));
    Link_ResetState();
  }
  // Runs the window with the steps, each once the trace under way has
  // ended (no frame left to read, not busy, and statusRecords status
  // requests sent, when given); Exit closes it after the last.
  static void Run(std::vector<std::function<void()>> steps, const size_t* statusRecords = nullptr) {
    auto left = std::make_shared<std::deque<std::function<void()>>>(steps.begin(), steps.end());
    left->push_back([] { UiTest_Click(IDC_TRC_Exit); });
    auto idle = [statusRecords] {
      return gTraceBusy == 0 && Sim_ConsoleFramesLeft() == 0 && (!statusRecords || Console(0x11).size() >= *statusRecords);
    };
    Drive(left, [] { return true; }, idle);  // the first step at once, the others once idle
    EXPECT_EQ(TeleM_Trace_Dialog(0), 0);
    EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
  }
  static void Drive(std::shared_ptr<std::deque<std::function<void()>>> left, std::function<bool()> ready,
                    std::function<bool()> idle, int tries = 0) {
    UiTest_Then([left, ready, idle, tries] {
      if (!ready() && tries < 10000) return Drive(left, ready, idle, tries + 1);  // a trace still runs
      auto step = std::move(left->front());
      left->pop_front();
      step();
      if (!left->empty()) Drive(left, idle, idle);
    });
  }
  static std::vector<std::string> Entries() {
    std::vector<std::string> out;
    const UiHandle d = Ui_ActiveDialog();
    for (int i = 4; i < Ui_ListCount(d, IDC_TRC_List); ++i) out.push_back(Ui_ListText(d, IDC_TRC_List, i));
    return out;
  }
  // The console frames received (0xBF, Cmd 0x41, CmdSub 0x10 or 0x11).
  static std::vector<Bytes> Console(uint8_t cmdSub) {
    std::vector<Bytes> out;
    for (const Bytes& f : Sim_Received())
      if (f.size() > 5 && f[0] == 0xBF && f[2] == 0x41 && f[3] == cmdSub) out.push_back(f);
    return out;
  }
};

// Each button sends its code; the trace lists each text with a blank entry
// after it; codes 1 and 3 then ask for their status record.
TEST_F(TraceWindow, EachButtonSendsItsCodeAndListsTheTrace) {
  struct Case {
    int id;
    uint8_t code;
  };
  for (const Case c : {Case{IDC_TRC_InitWiFi, 1}, Case{IDC_TRC_ScanWiFi, 2}, Case{IDC_TRC_ConnectWiFi, 3},
                       Case{IDC_TRC_SendEMail, 4}, Case{IDC_TRC_TestMqtt, 5}}) {
    SCOPED_TRACE(c.code);
    Sim_ClearReceived();
    Sim_SetConsoleReplies(c.code, {"x", "ab", "+EVT+DONE\r\n"});
    const size_t status = c.code == 1 || c.code == 3 ? 1 : 0;
    Run({[c] { UiTest_Click(c.id); },
         [] {
           EXPECT_EQ(Entries(), (std::vector<std::string>{"ab", " ", "+EVT+DONE\r\n", " "}))
               << "a frame of Len 1 adds nothing";
           EXPECT_EQ(gTraceBusy, 0);
         }},
        &status);
    EXPECT_EQ(Console(0x10), (std::vector<Bytes>{{0xBF, 0, 0x41, 0x10, 3, c.code, 0, 0}}));
    const std::vector<Bytes> want = status != 0 ? std::vector<Bytes>{{0xBF, 0, 0x41, 0x11, 3, c.code, 0, 0}}
                                           : std::vector<Bytes>{};
    EXPECT_EQ(Console(0x11), want);
  }
}

// The status records fill the boxes: layout A after Init WiFi, layout B
// after Connect WiFi (the New primary SSID only while connected).
TEST_F(TraceWindow, StatusRecordsFillTheBoxes) {
  gTelemNew.WiFiSSID = "CorvanYard";
  static size_t want = 0;
  want = 1;
  Sim_SetConsoleStatus(1, {0x00, 0x00, 0x01, 0x2C, 0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x0E, 0x10, 0x20, 0x30, 0x40,
                           0x00, 0xE9, 0x07, 3, 9, 7, 5, 2, 1, 12, 103, 0, 4, 25});
  Run({[] { UiTest_Click(IDC_TRC_InitWiFi); },
       [] {
         EXPECT_EQ(UiTest_Text(IDC_TRC_ModuleId), "0x12C");
         EXPECT_EQ(UiTest_Text(IDC_TRC_Mac), "0x00:1A:2B:3C:4D:0E");
         EXPECT_EQ(UiTest_Text(IDC_TRC_RfRev), "0x10203040");
         EXPECT_EQ(UiTest_Text(IDC_TRC_Time), "2025-03-09, 07:05:02");
         EXPECT_EQ(UiTest_Text(IDC_TRC_Firmware), " 1. 12. 103");
         EXPECT_EQ(UiTest_Text(IDC_TRC_Driver), " 0. 4. 25");
         EXPECT_EQ(UiTest_Text(IDC_TRC_Ip), "");
         Sim_SetConsoleStatus(3, {10, 0, 0, 7, 0, 0, 0xFF, 0xC4, 0, 0xEA, 0x07, 12, 31, 23, 59, 58, 0});
         ++want;
         UiTest_Click(IDC_TRC_ConnectWiFi);
       },
       [] {
         EXPECT_EQ(UiTest_Text(IDC_TRC_Ip), " 10. 0. 0. 7");
         EXPECT_EQ(UiTest_Text(IDC_TRC_Signal), "-60");
         EXPECT_EQ(UiTest_Text(IDC_TRC_Time), "2026-12-31, 23:59:58");
         EXPECT_EQ(UiTest_Text(IDC_TRC_Ssid), "") << "not connected";
         Sim_SetConsoleStatus(3, {10, 0, 0, 7, 0, 0, 0x00, 0x05, 0, 0xEA, 0x07, 12, 31, 23, 59, 59, 1});
         ++want;
         UiTest_Click(IDC_TRC_ConnectWiFi);
       },
       [] {
         EXPECT_EQ(UiTest_Text(IDC_TRC_Ssid), "CorvanYard");
         EXPECT_EQ(UiTest_Text(IDC_TRC_Signal), " 5");
         // A record too short for its layout changes nothing.
         Sim_SetConsoleStatus(3, {192, 168, 0, 1});
         ++want;
         UiTest_Click(IDC_TRC_ConnectWiFi);
       },
       [] { EXPECT_EQ(UiTest_Text(IDC_TRC_Ip), " 10. 0. 0. 7"); }},
      &want);
  EXPECT_TRUE(Msg_Recorded().empty());
}

// A trace read that meets silence ends the trace without a status record;
// Esc in the middle of a trace closes the window and ends the loop at once.
TEST_F(TraceWindow, AFailedReadOrEscEndsTheTrace) {
  Sim_SetConsoleReplies(1, {"one", "two"}, false);
  Run({[] { UiTest_Click(IDC_TRC_InitWiFi); },
       [] {
         EXPECT_EQ(Entries(), (std::vector<std::string>{"one", " ", "two", " "}));
         EXPECT_EQ(gTraceBusy, 0);
       }});
  EXPECT_TRUE(Console(0x11).empty());
  ASSERT_EQ(Msg_Recorded().size(), 1u);
  EXPECT_EQ(Msg_Recorded()[0].text.rfind("Corvan is not responding", 0), 0u) << Msg_Recorded()[0].text;

  Sim_ClearReceived();
  Sim_SetConsoleReplies(1, std::vector<std::string>(50, "line"));
  UiTest_Then([] { UiTest_Click(IDC_TRC_InitWiFi); });
  size_t leftAtEsc = 0;
  UiTest_Then([&leftAtEsc] {  // runs inside the trace loop, between two frames
    leftAtEsc = Sim_ConsoleFramesLeft();
    UiTest_Key(UiKey_Escape);
  });
  EXPECT_EQ(TeleM_Trace_Dialog(0), 0);
  EXPECT_TRUE(UiTest_Failures().empty());
  EXPECT_EQ(gTraceClosing, 1);
  EXPECT_GT(leftAtEsc, 0u) << "Esc came while the trace was running";
  EXPECT_EQ(Sim_ConsoleFramesLeft(), leftAtEsc) << "no frame read after Esc";
  EXPECT_TRUE(Console(0x11).empty()) << "no status request after Esc";
}

// The typed command line as "Run Cmd" sends it.
TEST(TraceCommandText, EachFormIsSentAsTheModuleExpects) {
  struct Case {
    std::string typed, sent;
  };
  const std::vector<Case> cases = {
      {"ab", "ab\r\n"},
      {"", "\r\n"},
      {"  at+ver  ", "at+ver\r\n"},
      {"AT+X\\r\\n", "AT+X\r\n"},
      {"A\\R\\NB\\R\\N", "A\r\nB\r\n"},
      {"AT\\r\\N", "AT\\r\\N"},  // upper-cased it ends in \R\N: nothing added
      {"\\x01Shello\\X01E", "\x01Shello\x01" "E"},
      {"\\X01Shi\\x01e\\r\\n", "\x01Shi\x01" "E\r\n"},
      {"STREAM+1,hello", "\x01S10005hello\x01" "E"},
      {"stream+2,ab\\r\\n", "\x01S20004ab\r\n\x01" "E"},
      {"SMTP+3,mail", "\x01S30006mail\r\n\x01" "E"},
      {"STREAM+1", "STREAM+1\r\n"},  // too short for its selector: a plain command
      {"SMTP+", "SMTP+\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(TeleM_Trace_CommandText(c.typed), c.sent) << c.typed;
  EXPECT_EQ(TeleM_Trace_CommandText(std::string(300, 'q')), std::string(60, 'q'));
}

// "Run Cmd" works only with "Use AP" ticked and sends Len L + 3, code 6,
// the text and a zero byte; its trace gets no status record.
TEST_F(TraceWindow, RunCmdSendsTheTypedText) {
  Run({[] {
         EXPECT_FALSE(UiTest_Enabled(IDC_TRC_RunCmd));
         UiTest_Click(IDC_TRC_UseAp);
         EXPECT_TRUE(UiTest_Enabled(IDC_TRC_RunCmd));
         UiTest_SetEditText(IDC_TRC_CommandLine, "ab");
         UiTest_Click(IDC_TRC_RunCmd);
       },
       [] { EXPECT_EQ(Entries(), (std::vector<std::string>{"OK\r\n", " "})); }});
  EXPECT_EQ(Console(0x10), (std::vector<Bytes>{{0xBF, 0, 0x41, 0x10, 7, 6, 0, 'a', 'b', '\r', '\n', 0}}));
  EXPECT_TRUE(Console(0x11).empty());
}

// A scan result picked from the list gives the primary or secondary
// network; a line that is not a whole scan result changes nothing.
TEST_F(TraceWindow, ScanResultsGiveTheNetworks) {
  Run({[] { UiTest_Click(IDC_TRC_ScanWiFi); },
       [] {
         UiTest_ChooseList(IDC_TRC_List, 6);  // "+EVT+SCAN=1,1,2,00:1A:2B:3C:4D:5E,CorvanYard\r\n"
         EXPECT_EQ(UiTest_Text(IDC_TRC_CommandLine), "+EVT+SCAN=1,1,2,00:1A:2B:3C:4D:5E,CorvanYard\r\n");
         UiTest_Click(IDC_TRC_GetPrimWiFi);
         UiTest_ChooseList(IDC_TRC_List, 8);
         UiTest_Click(IDC_TRC_GetSecWiFi);
       }});
  EXPECT_EQ(gTelemNew.WiFiSSID, "CorvanYard");
  EXPECT_EQ(gTelemNew.WiFiSecurity, 2);
  EXPECT_EQ(gTelemNew.WiFiSSID2, "Dock 4");
  EXPECT_EQ(gTelemNew.WiFiSecurity2, 3);
  EXPECT_TRUE(Msg_Recorded().empty());

  struct Case {
    std::string line;
    bool taken;
    std::string ssid;
    uint16_t security;
  };
  const std::vector<Case> cases = {
      {"+evt+scan=1,1,4,AA:BB,Lower Case", true, "Lower Case", 4},
      {"+EVT+SCAN=1,1,3,AA:BB,Net,with,commas \r\n", true, "Net,with,commas", 3},
      {"+EVT+SCAN=1,1,3", false, "old", 1},  // ends after the security field
      {"+EVT+SCAN=1,1,3,no colon here", false, "old", 1},
      {"AT+SCAN", false, "old", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    gTelemNew.WiFiSSID = "old";
    gTelemNew.WiFiSecurity = 1;
    Msg_ResetRecorder();
    Run({[&c] {
      UiTest_SetEditText(IDC_TRC_CommandLine, c.line);
      UiTest_Click(IDC_TRC_GetPrimWiFi);
    }});
    EXPECT_EQ(gTelemNew.WiFiSSID, c.ssid);
    EXPECT_EQ(gTelemNew.WiFiSecurity, c.security);
    EXPECT_EQ(Msg_Recorded().size(), c.taken ? 0u : 1u);
    if (!c.taken && !Msg_Recorded().empty()) {
      EXPECT_EQ(Msg_Recorded()[0].text, "Please Select WiFi Network Scan Result (+EVT+SCAN=....) from List above");
      EXPECT_EQ(Msg_Recorded()[0].title, "Select Primary WiFi Network");
    }
  }
}

// "Save Trace" refuses a name whose extension is not "txt" in lower case
// and writes every entry, banner included, with four blanks before it.
TEST_F(TraceWindow, SaveTraceWritesEveryEntry) {
  const std::string dir = ::testing::TempDir() + "trace_window_save";
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/trace.txt";
  std::filesystem::remove(path);
  UiTest_QueueFile(dir + "/trace.TXT");
  UiTest_QueueFile(path);
  Sim_SetConsoleReplies(5, {"+EVT+MQTT=OK"});
  Run({[] { UiTest_Click(IDC_TRC_TestMqtt); }, [] { UiTest_Click(IDC_TRC_SaveTrace); }});
  ASSERT_EQ(Msg_Recorded().size(), 1u);
  EXPECT_EQ(Msg_Recorded()[0].text, "Selected File MUST have .txt extension - " + dir + "/trace.TXT");
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string blanks(90, ' ');
  EXPECT_EQ(text, "    " + blanks + "\r\n    \t\t\t\t\t\t\tC\r\n    \t\t\t\t\t****** Telematics Trace Window ******\r\n    " +
                      blanks + "\r\n    +EVT+MQTT=OK\r\n     \r\n");
  std::filesystem::remove_all(dir);
}

}  // namespace
namespace {

// Every press is answered where the technician looks: once the traces have
// filled the list, the answers of "Scan WiFi", "Send E-Mail" and "Test
// MQTT" (the simulator's own console lines) are the entries the list shows
// at its end.
TEST_F(TraceWindow, EachAnswerIsScrolledIntoView) {
  struct Case {
    int id;
    const char* last;
  };
  static const Case kPresses[] = {{IDC_TRC_InitWiFi, "+EVT+INIT=OK\r\n"},
                                  {IDC_TRC_ConnectWiFi, "+EVT+CONNECT=OK\r\n"},
                                  {IDC_TRC_ScanWiFi, "+EVT+SCAN=2,6,3,00:1A:2B:3C:4D:5F,Dock 4\r\n"},
                                  {IDC_TRC_SendEMail, "+EVT+SMTP=SENT\r\n"},
                                  {IDC_TRC_TestMqtt, "+EVT+MQTT=OK\r\n"}};
  // Init and Connect once, then the three others until the list has
  // scrolled well past its first screenful.
  std::vector<Case> presses(std::begin(kPresses), std::end(kPresses));
  for (int round = 0; round < 4; ++round) presses.insert(presses.end(), std::begin(kPresses) + 2, std::end(kPresses));
  auto checkLast = [](const Case& c) {
    SCOPED_TRACE(c.last);
    const UiHandle d = Ui_ActiveDialog();
    const int n = Ui_ListCount(d, IDC_TRC_List);
    ASSERT_GE(n, 2);
    EXPECT_EQ(Ui_ListText(d, IDC_TRC_List, n - 2), c.last);
    EXPECT_TRUE(Ui_ListEntryVisible(d, IDC_TRC_List, n - 2)) << "the answer shows";
  };
  std::vector<std::function<void()>> steps;
  for (size_t k = 0; k < presses.size(); ++k)
    steps.push_back([presses, k, checkLast] {
      if (k > 0) checkLast(presses[k - 1]);
      UiTest_Click(presses[k].id);
    });
  steps.push_back([presses, checkLast] {
    checkLast(presses.back());
    EXPECT_FALSE(Ui_ListEntryVisible(Ui_ActiveDialog(), IDC_TRC_List, 2)) << "the banner has scrolled away";
    UiTest_Shot("answered");
  });
  Run(steps);
}

}  // namespace
