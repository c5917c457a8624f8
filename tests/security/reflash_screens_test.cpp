// The re-flash screens driven headless through the harness against the
// simulator: "Corvan_G3 Re-Flash" and "ECM Re-Flash". A good file reaches
// the device whole; each fault ends in a message that names it, "Aborted",
// and a device that the screen's recovery (reset or identify again, then
// Re-Flash) brings to the whole file.
#include <cstdlib>
#include <deque>
#include <functional>

#include "support/fw_fixture.h"
#include "link/link_state.h"
#include "link/link_transact.h"
#include "platform/sys/message_box.h"
#include "platform/ui/ui_test_harness.h"
#include "platform/usb/port_sim.h"
#include "security/module_reflash.h"
#include "security/prog_reflash.h"
#include "security/reflash_files.h"
#include "sim/sim.h"

namespace {

// Steps that wait: each act runs, in the order given, at the first chance
// (a pump of the screen's loop) at which its ready holds. One serving step
// stands in the harness's queue while waits are left.
struct Wait {
  std::function<bool()> ready;
  std::function<void()> act;
};
std::deque<Wait> gWaits;
int gWaitPasses = 0;

void ServeWaits() {
  if (gWaits.empty()) return;
  if (++gWaitPasses > 20000) {  // what it waits for never came: end the script, not the test run
    ADD_FAILURE() << "a wait never came true";
    gWaits.clear();
    return;
  }
  if (!gWaits.front().ready()) {
    UiTest_Then(ServeWaits);
    return;
  }
  gWaitPasses = 0;
  Wait w = gWaits.front();
  gWaits.pop_front();
  // Queued before the act: an act that starts a loop of the screen (a
  // click that posts the keep-alive) is served from inside that loop.
  if (!gWaits.empty()) UiTest_Then(ServeWaits);
  w.act();
}

void When(std::function<bool()> ready, std::function<void()> act) {
  bool idle = gWaits.empty();
  gWaits.push_back({std::move(ready), std::move(act)});
  if (idle) UiTest_Then(ServeWaits);
}

void Shot(std::string name) {
  for (char& c : name)
    if (c == ' ') c = '_';
  if (const char* dir = std::getenv("CORVAN_SHOTS")) UiTest_Screenshot(0, std::string(dir) + "/" + name + ".png");
}

// A fault injected into a transfer and the message that must name it.
struct TransferFault {
  const char* what;
  SimFaultKind fault;
  int count;
  uint8_t code;
  const char* message;
  bool pulled = false;  // the programmer is pulled out (plugged back for the recovery)
};

class ReflashScreenTest : public FwFilesTest {
 protected:
  void SetUp() override {
    FwFilesTest::SetUp();
    gWaits.clear();
    gWaitPasses = 0;
    UiTest_Begin();
    Link_ResetState();
    Link_SetVersionLabelSink(nullptr);
  }
  void TearDown() override {
    EXPECT_TRUE(gWaits.empty()) << "steps left waiting";
    gWaits.clear();
    Sim_Stop();
    UiTest_End();
    FwFilesTest::TearDown();
    gHotKeyScreenOpen1 = 0;
  }
  void Start(const std::string& profile) {
    ASSERT_TRUE(Sim_Start(profile)) << profile;
    Link_ResetState();
  }
  static bool HasText(const std::string& t) {
    for (const auto& r : Msg_Recorded())
      if (r.text == t) return true;
    return false;
  }
  static void ExpectHolds(const SimFirmware& fw, const PlainFirmware& p) {
    EXPECT_TRUE(fw.valid);
    ASSERT_EQ(fw.blocks.size(), p.data.size());
    for (size_t i = 0; i < p.data.size(); ++i)
      EXPECT_EQ(std::string(fw.blocks[i].begin(), fw.blocks[i].end()), p.data[i]) << "block " << i + 1;
  }
};

// ---- Corvan_G3 Re-Flash ----

class ProgScreenTest : public ReflashScreenTest {
 protected:
  void LoadG3(const PlainFirmware& p) {
    file_ = p;
    PutSealed("\\CorvanG3_ReFlash", "Corvan_G3_Code_6xx.txt", p);
    ASSERT_TRUE(ReflashFiles_LoadG3());
    Msg_ResetRecorder();
  }
  static bool Finished() {
    std::string s = UiTest_Text(IDC_PROG_Status);
    return s == "Success" || s == "Aborted";
  }
  PlainFirmware file_;
};

TEST_F(ProgScreenTest, OpensWithTheFileStatus) {
  struct Seen {
    std::string version, date, status;
    bool reflash = false;
  };
  auto open = [] {
    Seen s;
    UiTest_Then([&s] {
      s = {UiTest_Text(IDC_PROG_FileVersion), UiTest_Text(IDC_PROG_FileDate), UiTest_Text(IDC_PROG_FileStatus),
           UiTest_Enabled(IDC_PROG_Reflash)};
      EXPECT_FALSE(UiTest_Shown(IDC_PROG_Progress));
      EXPECT_FALSE(UiTest_Shown(IDC_PROG_Kind));
      EXPECT_EQ(UiTest_Text(IDC_PROG_Status), "N/A");
      EXPECT_EQ(UiTest_Text(IDC_PROG_Blocks), "0");
      EXPECT_EQ(UiTest_Caption(), "Corvan_G3 Re-Flash");
      Shot("prog_reflash_" + s.status);
      UiTest_Click(IDC_PROG_Exit);
    });
    ProgReflash_Dialog(0);
    return s;
  };
  Seen missing = open();
  EXPECT_EQ(missing.version, "Vers.   x.x.x");
  EXPECT_EQ(missing.date, "xx-xx-xx");
  EXPECT_EQ(missing.status, "File Missing");
  EXPECT_FALSE(missing.reflash);

  LoadG3(Fw_PlainBlockFile(4, {6, 1, 12, "G3", "12-22-2019"}));
  Seen ok = open();
  EXPECT_EQ(ok.version, "Vers.   6.1.12");
  EXPECT_EQ(ok.date, "12-22-2019");
  EXPECT_EQ(ok.status, "OK");
  EXPECT_TRUE(ok.reflash);
  EXPECT_EQ(gProgFwIntact, 1);

  std::string path = PutSealed("\\CorvanG3_ReFlash", "Corvan_G3_Code_6xx.txt", Fw_PlainBlockFile(4, {6, 2, 0}));
  std::vector<std::string> lines = ReadLines(path);
  lines[1][3] = lines[1][3] == 'A' ? 'B' : 'A';
  WriteLines(path, lines);
  ReflashFiles_LoadG3();
  Seen bad = open();
  EXPECT_EQ(bad.version, "Vers.   6.2.0");  // shown even for a corrupted file
  EXPECT_EQ(bad.status, "File Corrupted");
  EXPECT_FALSE(bad.reflash);
  EXPECT_EQ(gProgFwIntact, 0);
  EXPECT_TRUE(UiTest_Failures().empty());
}

TEST_F(ProgScreenTest, CorvanInfoShowsTheProgrammerOnce) {
  Start("ardo-gen2:g3");
  LoadG3(Fw_PlainBlockFile(4, {6, 1, 12}));
  Sim_SetFirmwareVersion(6, 1, 10);
  size_t sent = 0;
  UiTest_Then([] { UiTest_Click(IDC_PROG_Info); });
  UiTest_Then([&sent] {
    EXPECT_TRUE(UiTest_Shown(IDC_PROG_Kind));
    EXPECT_EQ(UiTest_Text(IDC_PROG_Kind), "Corvan G3");
    EXPECT_EQ(UiTest_Text(IDC_PROG_FwVersion), "Firmware Version: 6.1.10");
    EXPECT_EQ(UiTest_Text(IDC_PROG_FwText), "CORVANG3");
    sent = Sim_Received().size();
    Shot("prog_reflash_info");
    UiTest_Click(IDC_PROG_Info);  // a second click asks nothing
  });
  UiTest_Then([&sent] {
    EXPECT_EQ(Sim_Received().size(), sent);
    UiTest_Click(IDC_PROG_Exit);
  });
  ProgReflash_Dialog(0);
  EXPECT_TRUE(Sim_ProgrammerFirmware().valid);  // Info alone starts nothing
  EXPECT_TRUE(UiTest_Failures().empty());
}

TEST_F(ProgScreenTest, ReflashSendsTheWholeFileAndShowsSuccess) {
  Start("ardo-gen2:g3");
  LoadG3(Fw_PlainBlockFile(14, {6, 1, 12}));  // 15 data lines
  UiTest_Then([] { UiTest_Click(IDC_PROG_Reflash); });
  When(Finished, [] {
    EXPECT_EQ(UiTest_Text(IDC_PROG_Status), "Success");
    EXPECT_EQ(UiTest_Text(IDC_PROG_Blocks), "15");
    EXPECT_EQ(UiTest_Text(IDC_PROG_Bytes), "1,530");
    EXPECT_EQ(UiTest_Text(IDC_PROG_Resent), "0");
    EXPECT_TRUE(UiTest_Shown(IDC_PROG_Progress));
    Shot("prog_reflash_success");
    UiTest_AdvanceMs(3000);  // timer 350 hides the bar
    EXPECT_FALSE(UiTest_Shown(IDC_PROG_Progress));
    UiTest_Click(IDC_PROG_Exit);
  });
  ProgReflash_Dialog(0);
  EXPECT_EQ(gProgReflashOk, 1);
  ExpectHolds(Sim_ProgrammerFirmware(), file_);
  EXPECT_TRUE(Msg_Recorded().empty());
  EXPECT_TRUE(UiTest_Failures().empty());
}

// Faults in the middle of the transfer: "Aborted", the line named, the real
// counts shown; the same screen's Re-Flash (no new query or start request:
// the programmer waits in its loader, also after a reset) completes it.
TEST_F(ProgScreenTest, AFaultAbortsNamesTheLineAndReflashAgainCompletes) {
  const TransferFault cases[] = {
      {"a refused line", SimFault_AckChecksum, 3, 0, "Re-Flash Failed. Retry Limit Exceeded - Line 3", false},
      {"silence", SimFault_Silence, 1, 0, "Re-Flash Failed. Data Read Stalled, i, Xferred  3   0   3", false},
      {"the programmer timed out", SimFault_BlockAck, 1, 0x80, "Re-Flash Failed. Corvan_G3 Timed-out - Line 3", false},
      {"a pulled programmer", SimFault_Unplugged, 1, 0, "Re-Flash Failed. Data Read Stalled, i, Xferred  3   0   3", true},
      // Counted in clear-to-send waits, which come one per exchange here.
      {"no clear-to-send", SimFault_NoCts, 1, 0,
       "Corvan is NOT Responding, check you connections and re-start the Corvan Program - Line 3", false},
  };
  for (const auto& c : cases) {
    Start("ardo-gen2:g3");
    LoadG3(Fw_PlainBlockFile(6, {6, 1, 12}));
    // The version query and the start request come first; line 3 is the
    // fifth exchange after the click.
    UiTest_Then([&c] {
      Sim_InjectFault(c.fault, 5, c.count, c.code);
      UiTest_Click(IDC_PROG_Reflash);
    });
    When(Finished, [&c] {
      EXPECT_EQ(UiTest_Text(IDC_PROG_Status), "Aborted") << c.what;
      EXPECT_EQ(UiTest_Text(IDC_PROG_Blocks), "2") << c.what;  // what the programmer took
      EXPECT_EQ(UiTest_Text(IDC_PROG_Bytes), std::to_string(102 + 70)) << c.what;
      EXPECT_TRUE(HasText(c.message)) << c.what;
      EXPECT_FALSE(Sim_ProgrammerFirmware().valid) << c.what;
      Shot("prog_reflash_aborted");
      Sim_ClearFaults();
      if (c.pulled) Sim_Replug(0);
      Sim_ClearReceived();
      UiTest_Click(IDC_PROG_Reflash);
    });
    When([] { return UiTest_Text(IDC_PROG_Status) == "Success"; }, [] { UiTest_Click(IDC_PROG_Exit); });
    ProgReflash_Dialog(0);
    ExpectHolds(Sim_ProgrammerFirmware(), file_);
    for (const auto& f : Sim_Received()) EXPECT_NE(f[0], 0x6F) << c.what << ": no new query or start request";
    EXPECT_TRUE(UiTest_Failures().empty()) << c.what;
  }
}

// "Firmware complete" (0x55) on a data block with lines still to send:
// the programmer holds part of the file, so the run ends "Aborted" with its
// message, never "Success"; the next Re-Flash sends the whole file.
TEST_F(ProgScreenTest, AnEarlyCompleteAtAnyDataBlockAbortsAndReflashAgainCompletes) {
  constexpr int kBlocks = 6;  // six data blocks, then the end block
  for (int block = 1; block <= kBlocks; ++block) {
    SCOPED_TRACE("0x55 on data block " + std::to_string(block));
    Start("ardo-gen2:g3");
    LoadG3(Fw_PlainBlockFile(kBlocks, {6, 1, 12}));
    // The version query and the start request come first.
    UiTest_Then([block] {
      Sim_InjectFault(SimFault_BlockAck, 2 + block, 1, 0x55);
      UiTest_Click(IDC_PROG_Reflash);
    });
    When(Finished, [block] {
      EXPECT_EQ(UiTest_Text(IDC_PROG_Status), "Aborted");
      EXPECT_EQ(gProgReflashOk, 0);
      EXPECT_EQ(UiTest_Text(IDC_PROG_Blocks), std::to_string(block));
      EXPECT_EQ(Texts(), std::vector<std::string>{"Re-Flash Failed. Firmware Complete Ack Before The Last Block - Line " +
                                                  std::to_string(block)});
      EXPECT_FALSE(Sim_ProgrammerFirmware().valid);
      Sim_ClearFaults();
      UiTest_Click(IDC_PROG_Reflash);
    });
    When([] { return UiTest_Text(IDC_PROG_Status) == "Success"; }, [] { UiTest_Click(IDC_PROG_Exit); });
    ProgReflash_Dialog(0);
    EXPECT_EQ(gProgReflashOk, 1);
    ExpectHolds(Sim_ProgrammerFirmware(), file_);
    EXPECT_TRUE(UiTest_Failures().empty());
  }
}

TEST_F(ProgScreenTest, ReflashWithoutAProgrammer) {
  Start("ardo-gen2:none");
  LoadG3(Fw_PlainBlockFile(3, {6, 1, 12}));
  UiTest_Then([] { UiTest_Click(IDC_PROG_Reflash); });
  UiTest_Then([] {
    EXPECT_EQ(UiTest_Text(IDC_PROG_Status), "N/A");  // nothing ran
    UiTest_Click(IDC_PROG_Exit);
  });
  ProgReflash_Dialog(0);
  EXPECT_EQ(gProgReflashOk, 0);
  EXPECT_FALSE(Msg_Recorded().empty());
}

// ---- ECM Re-Flash ----

class ModuleScreenTest : public ReflashScreenTest {
 protected:
  // A QuillMini (0xBE, module word 256) at firmware 3.2.9 and the module
  // files given (by family slot), loaded as "Re-Flash ECM" does.
  void OpenModule(const FwVersionText* quillMini, uint16_t word = 256, const char* profile = "quillmini-s1:gen2-115k") {
    Start(profile);
    Sim_SetModuleFirmware(word, 3, 2, 9, "QMINI ");
    if (quillMini) {
      file_ = Fw_PlainBlockFile(8, *quillMini);
      PutSealed("\\ECM_ReFlash", "QuillMini_ECMCode_6xx.txt", file_);
    }
    ReflashFiles_LoadModules();
    Msg_ResetRecorder();
  }
  static bool Finished() {
    std::string s = UiTest_Text(IDC_ECM_Status);
    return s == "Success" || s == "Aborted";
  }
  static void Exit() { UiTest_Click(IDC_ECM_Exit); }
  PlainFirmware file_;
};

TEST_F(ModuleScreenTest, OpensWithTheRowOfEveryFamily) {
  FwVersionText v{3, 2, 10, "QM", "05-06-2024"};
  OpenModule(&v);
  UiTest_Then([] {
    EXPECT_EQ(gHotKeyScreenOpen1, 1);
    EXPECT_EQ(UiTest_Caption(), "ECM Re-Flash");
    EXPECT_EQ(UiTest_Text(0x5E9), "Vers.   3.2.10");
    EXPECT_EQ(UiTest_Text(0x5EC), "05-06-2024");
    EXPECT_EQ(UiTest_Text(0x5EF), "OK");
    for (int id : {0x5EE, 0x5F0, 0x60C}) EXPECT_EQ(UiTest_Text(id), "File Missing");
    EXPECT_EQ(UiTest_Text(0x609), "Ardo1 CAN");
    EXPECT_EQ(UiTest_Text(0x5FD), "1)  Connect the Corvan Programmer to the ECM & your Computer.");
    EXPECT_TRUE(UiTest_Enabled(IDC_ECM_Reflash));
    EXPECT_FALSE(UiTest_Shown(IDC_ECM_Override));
    EXPECT_FALSE(UiTest_Shown(IDC_ECM_Module));
    Shot("module_reflash_open");
    Exit();
  });
  ModuleReflash_Dialog(0);
  EXPECT_EQ(gHotKeyScreenOpen1, 0);
  EXPECT_TRUE(UiTest_Failures().empty());
}

TEST_F(ModuleScreenTest, WithEveryFileMissingARunStopsAtTheFamilysMessage) {
  OpenModule(nullptr);
  EXPECT_EQ(Texts(), std::vector<std::string>{});  // the load's own message was forgotten
  UiTest_Then([] {
    for (int id : {0x5EE, 0x5EF, 0x5F0, 0x60C}) EXPECT_EQ(UiTest_Text(id), "File Missing");
    EXPECT_TRUE(UiTest_Enabled(IDC_ECM_Reflash));
    UiTest_Click(IDC_ECM_Reflash);
  });
  When([] { return !Msg_Recorded().empty(); }, Exit);
  ModuleReflash_Dialog(0);
  EXPECT_EQ(Texts(), std::vector<std::string>{"QuillMini Re-Flash File is Missing"});
  EXPECT_TRUE(Sim_ModuleFirmware().valid);
  EXPECT_EQ(Sim_ModuleFirmware().blocksReceived, 0);
}

TEST_F(ModuleScreenTest, ANewerFileIsSentWholeWhileTheKeepAliveHoldsTheModule) {
  FwVersionText v{3, 2, 10};
  OpenModule(&v);
  UiTest_Then([] { UiTest_Click(IDC_ECM_Info); });
  // The keep-alive runs (pumping the screen) until Re-Flash is pressed.
  When([] { return Sim_ModuleInSync() && Sim_ExchangeCount() > 4; }, [] {
    EXPECT_EQ(UiTest_Text(IDC_ECM_Module), "ECM: QuillMini");
    EXPECT_EQ(UiTest_Text(IDC_ECM_FwVersion), "Firmware Version: 3.2.9");
    EXPECT_EQ(UiTest_Text(IDC_ECM_FwText), "QMINI");
    Shot("module_reflash_identified");
    UiTest_Click(IDC_ECM_Reflash);
  });
  When(Finished, [] {
    EXPECT_EQ(UiTest_Text(IDC_ECM_Status), "Success");
    EXPECT_EQ(UiTest_Text(IDC_ECM_Blocks), "9");
    Shot("module_reflash_success");
    Exit();
  });
  ModuleReflash_Dialog(0);
  SimFirmware fw = Sim_ModuleFirmware();
  ExpectHolds(fw, file_);
  EXPECT_EQ(std::vector<uint8_t>(fw.version, fw.version + 3), (std::vector<uint8_t>{3, 2, 10}));
  EXPECT_TRUE(Msg_Recorded().empty());
  EXPECT_TRUE(UiTest_Failures().empty());
}

TEST_F(ModuleScreenTest, VersionTestStopsAnEqualOrOlderFile) {
  const struct {
    FwVersionText file;
    const char* message;
    unsigned icon;
  } cases[] = {
      {{3, 2, 9}, "QuillMini ECM Firmware is already current", MsgBox_IconInformation},
      {{3, 1, 20}, "QuillMini ECM Firmware file is out dated", MsgBox_IconExclamation},
  };
  for (const auto& c : cases) {
    OpenModule(&c.file);
    UiTest_Then([] { UiTest_Click(IDC_ECM_Reflash); });
    When(Finished, Exit);
    ModuleReflash_Dialog(0);
    EXPECT_EQ(Texts(), std::vector<std::string>{c.message});
    ASSERT_FALSE(Msg_Recorded().empty());
    EXPECT_EQ(Msg_Recorded()[0].flags, c.icon);
    EXPECT_TRUE(Sim_ModuleFirmware().valid);
    EXPECT_EQ(Sim_ModuleFirmware().blocksReceived, 0) << c.message;
  }
}

TEST_F(ModuleScreenTest, F8OverrideReflashesTheSameVersionOnceThenTheTestHoldsAgain) {
  FwVersionText v{3, 2, 9};
  OpenModule(&v);
  UiTest_Then([] { UiTest_Key(UiKey_F8); });  // the recorder answers Yes
  UiTest_Then([] {
    EXPECT_EQ(gFwVersionOverride, 1);
    EXPECT_TRUE(UiTest_Checked(IDC_ECM_Ovrd));
    EXPECT_TRUE(UiTest_Shown(IDC_ECM_Override));
    Shot("module_reflash_override");
    UiTest_Click(IDC_ECM_Reflash);
  });
  When(Finished, [] {
    EXPECT_EQ(UiTest_Text(IDC_ECM_Status), "Success");
    EXPECT_EQ(gFwVersionOverride, 0);
    EXPECT_FALSE(UiTest_Checked(IDC_ECM_Ovrd));
    EXPECT_FALSE(UiTest_Shown(IDC_ECM_Override));
    Msg_ResetRecorder();
    UiTest_Click(IDC_ECM_Reflash);  // a new identification, and the version test again
  });
  When([] { return !Msg_Recorded().empty(); }, Exit);
  ModuleReflash_Dialog(0);
  EXPECT_EQ(Texts(), std::vector<std::string>{"QuillMini ECM Firmware is already current"});
  ExpectHolds(Sim_ModuleFirmware(), file_);
}

TEST_F(ModuleScreenTest, OverrideBoxAnsweredNoAndTheOvrdBoxFollowsTheFlag) {
  FwVersionText v{3, 2, 9};
  OpenModule(&v);
  Msg_QueueAnswer(MsgBox_IdNo);
  UiTest_Then([] { UiTest_Key(UiKey_F8); });
  UiTest_Then([] {
    EXPECT_EQ(gFwVersionOverride, 0);
    EXPECT_FALSE(UiTest_Shown(IDC_ECM_Override));
    UiTest_Click(IDC_ECM_Ovrd);  // a click does not change it, but shows "Override"
  });
  UiTest_Then([] {
    EXPECT_FALSE(UiTest_Checked(IDC_ECM_Ovrd));
    EXPECT_TRUE(UiTest_Shown(IDC_ECM_Override));
    UiTest_Click(IDC_ECM_Override);  // the same box: Yes this time
  });
  UiTest_Then([] {
    EXPECT_EQ(gFwVersionOverride, 1);
    EXPECT_TRUE(UiTest_Checked(IDC_ECM_Ovrd));
    Exit();
  });
  ModuleReflash_Dialog(0);
  ASSERT_EQ(Msg_Recorded().size(), 2u);
  EXPECT_EQ(Msg_Recorded()[0].text, "Firmware Version Check Override - Are you absolutely sure you want to do this?");
  EXPECT_EQ(Msg_Recorded()[0].title, "Firmware version override");
}

// Faults of the module transfer: the run ends "Aborted" with the line
// named; the module waits in its loader (version 0.0.0), and a new
// identification and Re-Flash bring the whole file.
TEST_F(ModuleScreenTest, TransferFaultsAndTheirRecovery) {
  const TransferFault cases[] = {
      {"silence", SimFault_Silence, 1, 0, "Re-Flash Failed. Data Read Stalled, i, Xferred  4   0   3"},
      {"the module timed out", SimFault_BlockAck, 1, 0x80, "Re-Flash Failed. ECM Timed-out - Line 4"},
      {"a refused line", SimFault_AckChecksum, 3, 0, "Re-Flash Failed. Retry Limit Exceeded - Line 4"},
      {"a pulled programmer", SimFault_Unplugged, 1, 0, "Re-Flash Failed. Data Read Stalled, i, Xferred  4   0   3"},
  };
  for (const auto& c : cases) {
    FwVersionText v{3, 2, 10};
    OpenModule(&v);
    // Identification, one keep-alive, then the lines: line 4 is exchange 6.
    UiTest_Then([&c] {
      Sim_InjectFault(c.fault, 6, c.count, c.code);
      UiTest_Click(IDC_ECM_Reflash);
    });
    When(Finished, [&c] {
      EXPECT_EQ(UiTest_Text(IDC_ECM_Status), "Aborted") << c.what;
      EXPECT_EQ(UiTest_Text(IDC_ECM_Blocks), "3") << c.what;
      EXPECT_TRUE(HasText(c.message)) << c.what;
      EXPECT_FALSE(Sim_ModuleFirmware().valid) << c.what;
      Sim_ClearFaults();
      Sim_Replug(0);
      UiTest_Click(IDC_ECM_Info);
    });
    When([] { return UiTest_Text(IDC_ECM_FwVersion) == "Firmware Version: 0.0.0"; },
         [] { UiTest_Click(IDC_ECM_Reflash); });
    When([] { return UiTest_Text(IDC_ECM_Status) == "Success"; }, Exit);
    ModuleReflash_Dialog(0);
    ExpectHolds(Sim_ModuleFirmware(), file_);
    EXPECT_TRUE(UiTest_Failures().empty()) << c.what;
  }
}

// "Firmware complete" (0x55) on any data block before the last: the module
// holds part of the file (version 0.0.0), the run ends "Aborted" with its
// message, and a new identification and Re-Flash bring the whole file.
TEST_F(ModuleScreenTest, AnEarlyCompleteAtAnyDataBlockAbortsAndReflashAgainCompletes) {
  constexpr int kBlocks = 8;  // the file of OpenModule: eight data blocks, then the end block
  for (int block = 1; block <= kBlocks; ++block) {
    SCOPED_TRACE("0x55 on data block " + std::to_string(block));
    FwVersionText v{3, 2, 10};
    OpenModule(&v);
    // Identification and one keep-alive come first.
    UiTest_Then([block] {
      Sim_InjectFault(SimFault_BlockAck, 2 + block, 1, 0x55);
      UiTest_Click(IDC_ECM_Reflash);
    });
    When(Finished, [block] {
      if (UiTest_Text(IDC_ECM_Status) != "Aborted") {
        ADD_FAILURE() << "a transfer with lines left ended " << UiTest_Text(IDC_ECM_Status);
        gWaits.clear();  // the recovery below waits for a module that is not in its loader
        Exit();
        return;
      }
      EXPECT_EQ(UiTest_Text(IDC_ECM_Blocks), std::to_string(block));
      EXPECT_EQ(Texts(), std::vector<std::string>{"Re-Flash Failed. Firmware Complete Ack Before The Last Block - Line " +
                                                  std::to_string(block)});
      EXPECT_FALSE(Sim_ModuleFirmware().valid);
      Sim_ClearFaults();
      UiTest_Click(IDC_ECM_Info);
    });
    When([] { return UiTest_Text(IDC_ECM_FwVersion) == "Firmware Version: 0.0.0"; },
         [] { UiTest_Click(IDC_ECM_Reflash); });
    When([] { return UiTest_Text(IDC_ECM_Status) == "Success"; }, Exit);
    ModuleReflash_Dialog(0);
    ExpectHolds(Sim_ModuleFirmware(), file_);
    EXPECT_TRUE(UiTest_Failures().empty());
  }
}

TEST_F(ModuleScreenTest, KeepAliveFailuresEndTheSynchronisationAndLeaveTheScreenUsable) {
  const struct {
    SimFaultKind fault;
    uint8_t code;
    const char* message;
  } cases[] = {
      {SimFault_BlockAck, 0x80, "ECM Timed-out "},
      {SimFault_Silence, 0, "Corvan Timed-out Waiting for ECM"},
      {SimFault_ReplyCode, 0x77, "Loss of ECM Synch, ID =  191 CMD =  119 Data1 =  20"},
  };
  for (const auto& c : cases) {
    FwVersionText v{3, 2, 10};
    OpenModule(&v);
    UiTest_Then([&c] {
      Sim_InjectFault(c.fault, 3, 1, c.code);  // identification, a keep-alive, then this one
      UiTest_Click(IDC_ECM_Info);
    });
    When([] { return !Msg_Recorded().empty(); }, [] {
      Msg_ResetRecorder();
      UiTest_Click(IDC_ECM_Reflash);  // the keep-alive has ended: a new identification
    });
    When(Finished, Exit);
    ModuleReflash_Dialog(0);
    EXPECT_TRUE(Msg_Recorded().empty()) << c.message;
    ExpectHolds(Sim_ModuleFirmware(), file_);
  }
  // The messages themselves, in order.
  for (const auto& c : cases) {
    OpenModule(nullptr);
    UiTest_Then([&c] {
      Sim_InjectFault(c.fault, 3, 1, c.code);
      UiTest_Click(IDC_ECM_Info);
    });
    When([] { return !Msg_Recorded().empty(); }, Exit);
    ModuleReflash_Dialog(0);
    EXPECT_EQ(Texts(), std::vector<std::string>{c.message});
  }
}

TEST_F(ModuleScreenTest, IdentificationByFamily) {
  const struct {
    const char* profile;
    uint16_t word;
    int32_t family;
    const char* label;
    const char* message;  // "" for none
  } cases[] = {
      {"quillmini-s1:gen2-115k", 256, 2, "ECM: QuillMini", ""},
      {"quillmini-s1:gen2-115k", 0x0102, 3, "ECM: QuillMax", ""},
      {"quillmini-s1:gen2-115k", 0x0003, 3, "ECM: QuillMax", ""},
      {"quillmini-s1:gen2-115k", 0x0001, 0, "ECM: not supported",
       "This ECM cannot be Re-Flashed here: it is none of QuillZone, QuillMini or QuillMax (ECM ID = 190, Module = 1)"},
      {"zone-receiver-s1:gen2-115k", 1, 1, "ECM: QuillZone", ""},
      {"ardo-s2-settings:gen2-115k", 1, 0, "ECM: not supported",
       "This ECM cannot be Re-Flashed here: it is none of QuillZone, QuillMini or QuillMax (ECM ID = 95, Module = 1)"},
  };
  for (const auto& c : cases) {
    OpenModule(nullptr, c.word, c.profile);
    UiTest_Then([&c] {
      EXPECT_EQ(ModuleReflash_Identify(UiTest_ActiveDialog()), c.family) << c.word;
      EXPECT_EQ(UiTest_Text(IDC_ECM_Module), c.label) << c.word;
      EXPECT_EQ(Texts(), *c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{}) << c.word;
      EXPECT_EQ(PortSim_HandleReadTimeout(gFtHandle), 3000u);
      Exit();
    });
    ModuleReflash_Dialog(0);
  }
  // A reply of 10 payload bytes: no family, the time-outs back at 3,000 ms.
  OpenModule(nullptr);
  Sim_InjectFault(SimFault_ShortReply, 1);
  EXPECT_EQ(ModuleReflash_Identify(0), 0);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Failed to Synchronize Com with ECM"});
  EXPECT_EQ(PortSim_HandleReadTimeout(gFtHandle), 3000u);
  // No module behind the programmer.
  OpenModule(nullptr, 256, "no-module:gen2-115k");
  EXPECT_EQ(ModuleReflash_Identify(0), 0);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Failed to Synchronize Com with ECM"});
}

TEST_F(ModuleScreenTest, FileVersionIsNewerByMajorThenMinorThenBuild) {
  const struct {
    uint16_t file[3], module[3];
    bool newer;
  } cases[] = {{{3, 2, 10}, {3, 2, 9}, true},  {{3, 2, 9}, {3, 2, 9}, false}, {{3, 1, 20}, {3, 2, 0}, false},
               {{4, 0, 0}, {3, 9, 9}, true},   {{3, 3, 0}, {3, 2, 9}, true},  {{2, 9, 9}, {3, 0, 0}, false}};
  for (const auto& c : cases) EXPECT_EQ(ModuleReflash_FileIsNewer(c.file, c.module), c.newer);
}

}  // namespace

namespace {

// "Corvan Info" and "Re-Flash" with every programmer kind the simulator
// offers, after the main window's programmer check: a G3 shows itself (and
// its re-flash runs), every other kind answers with a message.
TEST_F(ProgScreenTest, EveryProgrammerKindIsAnswered) {
  struct Case {
    const char* kind;
    const char* message;  // nullptr: the G3 shows itself
  };
  const Case cases[] = {
      {"gen2", "Failed to Synchronize Com with Corvan"},
      {"gen2-115k", "Failed to Synchronize Com with Corvan"},
      {"gen2-6001", "Failed to Synchronize Com with Corvan"},
      {"g3", nullptr},
      {"g3+gen2", nullptr},
      {"gen1", "Corvan Programmer NOT Connected to this computer "},
      {"foreign", "Corvan Programmer NOT Connected to this computer "},
      {"none", "Corvan Programmer NOT Connected to this computer "},
  };
  for (const Case& c : cases) {
    for (const int button : {IDC_PROG_Info, IDC_PROG_Reflash}) {
      SCOPED_TRACE(std::string(c.kind) + (button == IDC_PROG_Info ? " info" : " re-flash"));
      Start(std::string("ardo-gen2:") + c.kind);
      LoadG3(Fw_PlainBlockFile(4, {6, 1, 12}));
      Corvan_ProgrammerVersionText();  // the main window's check, with its speed switch
      Msg_ResetRecorder();
      UiTest_Then([button] { UiTest_Click(button); });
      UiTest_Then([] { UiTest_AdvanceMs(5000); });
      UiTest_Then([c, button] {
        if (c.message == nullptr) {
          EXPECT_TRUE(Msg_Recorded().empty());
          EXPECT_TRUE(UiTest_Shown(IDC_PROG_Kind));
          EXPECT_EQ(UiTest_Text(IDC_PROG_Kind), "Corvan G3");
          EXPECT_EQ(UiTest_Text(IDC_PROG_Status), button == IDC_PROG_Info ? "N/A" : "Success");
        } else {
          EXPECT_TRUE(HasText(c.message));
          EXPECT_EQ(UiTest_Text(IDC_PROG_Status), "N/A") << "nothing ran";
        }
        UiTest_Click(IDC_PROG_Exit);
      });
      ProgReflash_Dialog(0);
      EXPECT_TRUE(UiTest_Failures().empty());
      Sim_Stop();
    }
  }
}

}  // namespace
