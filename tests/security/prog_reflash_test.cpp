// The programmer re-flash against the simulated programmer: the version
// query, the G3 block transfer with every acknowledgement and fault, the
// automatic update and the downgrade. After every fault the programmer is
// left where the recovery (reset, then re-flash from the menu) starts from,
// and that recovery completes.
#include "support/fw_fixture.h"
#include "link/corvan_commands.h"
#include "link/link_state.h"
#include "link/reflash_stream.h"
#include "platform/sys/message_box.h"
#include "platform/ui/ui_test_harness.h"
#include "security/prog_downgrade.h"
#include "security/prog_reflash.h"
#include "security/reflash_files.h"
#include "security/reflash_transfer.h"
#include "sim/sim.h"

namespace {

class ProgReflashTest : public FwFilesTest {
 protected:
  void SetUp() override {
    FwFilesTest::SetUp();
    UiTest_Begin();  // the Gen 2 stream shows its progress box; the test clock
    Link_ResetState();
    Link_SetVersionLabelSink(nullptr);
    Link_ShowVersionLabel("");
    gProgReflashOk = 0;
    gReflashOk = 0;
  }
  void TearDown() override {
    Sim_Stop();
    UiTest_End();
    FwFilesTest::TearDown();
  }
  void Start(const std::string& profile) {
    ASSERT_TRUE(Sim_Start(profile)) << profile;
    Link_ResetState();
  }
  // A G3 with the programmer file loaded, asked for its version with the
  // re-flash flag (so it waits in its loader), the boxes so far forgotten.
  void G3Ready(int blocks = 6) {
    Start("ardo-gen2:g3");
    file_ = Fw_PlainBlockFile(blocks, {6, 1, 12});
    PutSealed("\\CorvanG3_ReFlash", "Corvan_G3_Code_6xx.txt", file_);
    ASSERT_TRUE(ReflashFiles_LoadG3());
    ASSERT_EQ(ReflashFile_ParseVersion(), 1);
    ASSERT_EQ(ProgReflash_GetVersion(0, 1), kProgKindG3);
    Sim_ClearReceived();
    Msg_ResetRecorder();
  }
  // The device holds exactly the file's data lines, and the file's version.
  void ExpectHoldsFile(const PlainFirmware& p, const uint8_t version[3]) {
    SimFirmware fw = Sim_ProgrammerFirmware();
    EXPECT_TRUE(fw.valid);
    ASSERT_EQ(fw.blocks.size(), p.data.size());
    for (size_t i = 0; i < p.data.size(); ++i)
      EXPECT_EQ(std::string(fw.blocks[i].begin(), fw.blocks[i].end()), p.data[i]) << "block " << i + 1;
    EXPECT_EQ(std::vector<uint8_t>(fw.version, fw.version + 3), std::vector<uint8_t>(version, version + 3));
  }
  size_t SentWithCmd(uint8_t cmd) {
    size_t n = 0;
    for (const auto& f : Sim_Received())
      if (f.size() >= 5 && f[0] == 0x6F && f[2] == cmd) ++n;
    return n;
  }
  PlainFirmware file_;
  const uint8_t v6112_[3] = {6, 1, 12};
};

TEST_F(ProgReflashTest, VersionQueryIdentifiesTheG3AndItsLoaderAnswersZero) {
  Start("ardo-gen2:g3");
  Sim_SetFirmwareVersion(6, 1, 13);
  EXPECT_EQ(ProgReflash_GetVersion(0, 0), kProgKindG3);
  EXPECT_EQ(gProgFwVersionBuild, 13);
  EXPECT_EQ(gProgIdText, "CORVANG3");
  EXPECT_TRUE(Sim_ProgrammerFirmware().valid);
  EXPECT_EQ(ProgReflash_GetVersion(0, 1), kProgKindG3);  // with the start request
  EXPECT_FALSE(Sim_ProgrammerFirmware().valid);
  EXPECT_EQ(ProgReflash_GetVersion(0, 0), kProgKindG3);
  EXPECT_EQ(gProgFwVersion + gProgFwVersionMinor + gProgFwVersionBuild, 0);

  Start("ardo-gen2:gen2-115k");  // two payload bytes: no G3 reply
  Msg_ResetRecorder();
  EXPECT_EQ(ProgReflash_GetVersion(0, 0), kProgKindNone);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Failed to Synchronize Com with Corvan"});
}

TEST_F(ProgReflashTest, TransferSendsEveryDataLineAndTheProgrammerHoldsTheFile) {
  G3Ready(9);
  EXPECT_EQ(ProgReflash_Transfer(0, kProgKindG3), 1);
  EXPECT_EQ(gProgReflashOk, 1);
  EXPECT_EQ(Sim_Received().size(), file_.data.size());
  ExpectHoldsFile(file_, v6112_);
  EXPECT_TRUE(Msg_Recorded().empty());
  EXPECT_EQ(ProgReflash_GetVersion(0, 0), kProgKindG3);
  EXPECT_EQ(gProgFwVersionBuild, 12);
}

TEST_F(ProgReflashTest, KindOtherThanAnIdentifiedG3SendsNothing) {
  G3Ready();
  EXPECT_EQ(ProgReflash_Transfer(0, kProgKindNone), 0);
  EXPECT_EQ(ProgReflash_Transfer(0, 3), 0);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Corvan_G3 Connection Failed", "Un-Identified Corvan_G3"}));
  EXPECT_TRUE(Sim_Received().empty());
}

struct AckCase {
  const char* what;
  SimFaultKind fault;
  int count;
  uint8_t code;
  int ok;
  const char* message;  // "" for none
  size_t sent;          // lines sent, resends included
  int resent;
};

class ProgReflashAcks : public ProgReflashTest, public ::testing::WithParamInterface<AckCase> {};

// Line 2 of a six-block file (seven data lines with the end block) meets
// the fault; a failure stops there, names the line, leaves the programmer
// in its loader, and a second transfer (the reset and manual re-flash)
// brings the whole file.
TEST_P(ProgReflashAcks, EveryAcknowledgementOfTheTable) {
  const AckCase& c = GetParam();
  G3Ready(6);
  Sim_InjectFault(c.fault, 2, c.count, c.code);  // the second line's exchange (or CTS wait)
  ReflashRun run;
  run.ackCmd = kReflashAckCmdProgrammer;
  EXPECT_EQ(Reflash_SendLines(run, gProgFwLines, gProgFwLineCount), c.ok) << c.what;
  EXPECT_EQ(Sim_Received().size(), c.sent) << c.what;
  EXPECT_EQ(run.retransmitted, c.resent) << c.what;
  if (*c.message) {
    EXPECT_EQ(Texts(), std::vector<std::string>{c.message}) << c.what;
  } else {
    EXPECT_TRUE(Msg_Recorded().empty()) << c.what;
  }
  if (c.ok) return;
  EXPECT_EQ(run.failedLine, 2) << c.what;
  EXPECT_FALSE(Sim_ProgrammerFirmware().valid) << c.what;  // the loader waits
  Sim_ClearFaults();
  Sim_Replug(0);
  ASSERT_EQ(Corvan_Open(gFtHandle), 1);
  EXPECT_EQ(ProgReflash_Transfer(0, kProgKindG3), 1) << c.what;
  ExpectHoldsFile(file_, v6112_);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProgReflashAcks,
    ::testing::Values(
        AckCase{"0x14 once: sent again", SimFault_AckChecksum, 1, 0, 1, "", 8, 1},
        AckCase{"0x14 three times", SimFault_AckChecksum, 3, 0, 0, "Re-Flash Failed. Retry Limit Exceeded - Line 2", 4, 3},
        AckCase{"0x55 with lines left: the programmer holds part of the file", SimFault_BlockAck, 1, 0x55, 0,
                "Re-Flash Failed. Firmware Complete Ack Before The Last Block - Line 2", 2, 0},
        AckCase{"0x80: the programmer timed out", SimFault_BlockAck, 1, 0x80, 0,
                "Re-Flash Failed. Corvan_G3 Timed-out - Line 2", 2, 0},
        AckCase{"0x42: not defined", SimFault_BlockAck, 1, 0x42, 0, "Un-Known Re-Flash Block Ack - Line 2", 2, 0},
        AckCase{"framing error", SimFault_ReplyCode, 1, 0xFF, 0, "Re-Flash Failed. Comm Framing Error - Line 2", 2, 0},
        AckCase{"module ID error", SimFault_ReplyCode, 1, 0xC3, 0, "Re-Flash Failed. Comm ECM ID Error - Line 2", 2, 0},
        AckCase{"communication time-out", SimFault_ReplyCode, 1, 0x80, 0, "Re-Flash Failed. Comm Time-out - Line 2", 2, 0},
        AckCase{"another command byte", SimFault_ReplyCode, 1, 0x77, 0, "Un-Known Re-Flash Block Ack - Line 2", 2, 0},
        AckCase{"silence", SimFault_Silence, 1, 0, 0, "Re-Flash Failed. Data Read Stalled, i, Xferred  2   0   3", 2, 0},
        AckCase{"a reply one byte short", SimFault_ShortReply, 1, 0, 0,
                "Re-Flash Ack Failed. Data Read Stalled, i, Xferred  2   0", 2, 0},
        AckCase{"the programmer pulled out", SimFault_Unplugged, 1, 0, 0,
                "Re-Flash Failed. Data Read Stalled, i, Xferred  2   0   3", 2, 0},
        AckCase{"no clear-to-send", SimFault_NoCts, 1, 0, 0,
                "Corvan is NOT Responding, check you connections and re-start the Corvan Program - Line 2", 1, 0}));

TEST_F(ProgReflashTest, AcceptedBlockStartsTheTriesAgainAndCommentsAreNotSent) {
  G3Ready(4);
  Sim_InjectFault(SimFault_AckChecksum, 2, 2);  // line 2 twice
  Sim_InjectFault(SimFault_AckChecksum, 5, 2);  // then line 3 twice
  ReflashRun run;
  EXPECT_EQ(Reflash_SendLines(run, gProgFwLines, gProgFwLineCount), 1);
  EXPECT_EQ(run.retransmitted, 4);
  ExpectHoldsFile(file_, v6112_);

  // Lines that begin with ";" are neither checked nor sent; a file whose
  // lines are all taken without a "complete" also ends well.
  std::vector<std::string> lines = {"", Fw_Block(0x61, 0x100), ";\x60 comment", Fw_Block(0x60, 0x200),
                                    "h", ";", "v", ";", "f"};
  ASSERT_EQ(ProgReflash_GetVersion(0, 1), kProgKindG3);
  Sim_ClearReceived();
  ReflashRun plain;
  EXPECT_EQ(Reflash_SendLines(plain, lines, 8), 1);
  EXPECT_EQ(Sim_Received().size(), 2u);
  EXPECT_FALSE(Sim_ProgrammerFirmware().valid);  // no end block came
}

TEST_F(ProgReflashTest, AutomaticUpdateOfAG3WhoseVersionDiffers) {
  G3Ready(5);
  Sim_ClearBus();
  Start("ardo-gen2:g3");
  Sim_SetFirmwareVersion(6, 1, 13);  // newer than the program: the direction does not matter
  Msg_ResetRecorder();
  EXPECT_EQ(ProgReflash_AutoUpdate(0), ProgUpdate_Updated);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Corvan FirmWare is about to update...", "SUCCESSFUL Corvan FirmWare update"}));
  EXPECT_EQ(Msg_Recorded()[0].flags, unsigned{MsgBox_IconInformation});
  ExpectHoldsFile(file_, v6112_);
  EXPECT_EQ(gProgFwVersionBuild, 12);
  EXPECT_EQ(gProgReflashOk, 1);

  // Equal versions: nothing is sent after the query.
  Sim_ClearReceived();
  Msg_ResetRecorder();
  EXPECT_EQ(ProgReflash_AutoUpdate(0), ProgUpdate_UpToDate);
  EXPECT_EQ(SentWithCmd(0x33), 0u);
  EXPECT_TRUE(Msg_Recorded().empty());
}

TEST_F(ProgReflashTest, AutomaticUpdateNeverStreamsAFileThatFailedItsChecks) {
  const char* refused =
      " A file that is needed to update the CorvanG3 programmer is missing or Corrupted. Un-install and then "
      "re-install Corvan at the recommended location.";
  Start("ardo-gen2:g3");
  Sim_SetFirmwareVersion(5, 9, 0);
  EXPECT_EQ(ProgReflash_AutoUpdate(0), ProgUpdate_FileRefused);  // no file
  EXPECT_EQ(Texts(), std::vector<std::string>{refused});

  // A file whose seal fails (one character changed) is refused at load and
  // again here; the programmer is never asked to start.
  std::string path = PutSealed("\\CorvanG3_ReFlash", "Corvan_G3_Code_6xx.txt", Fw_PlainBlockFile(5, {6, 1, 12}));
  std::vector<std::string> lines = ReadLines(path);
  lines[2][7] = lines[2][7] == 'A' ? 'B' : 'A';
  WriteLines(path, lines);
  ReflashFiles_LoadG3();
  Sim_ClearReceived();
  Msg_ResetRecorder();
  EXPECT_EQ(ProgReflash_AutoUpdate(0), ProgUpdate_FileRefused);
  EXPECT_EQ(Texts(), std::vector<std::string>{refused});
  EXPECT_EQ(SentWithCmd(0x33), 0u);
  EXPECT_TRUE(Sim_ProgrammerFirmware().valid);
}

TEST_F(ProgReflashTest, FailedAutomaticUpdateSaysSoAndShowsNoSync) {
  G3Ready(5);
  Start("ardo-gen2:g3");
  Sim_SetFirmwareVersion(6, 0, 0);
  Sim_InjectFault(SimFault_AckBad, 2 + 3);  // version query, start request, then line 3
  Msg_ResetRecorder();
  EXPECT_EQ(ProgReflash_AutoUpdate(0), ProgUpdate_Failed);
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         "Corvan FirmWare is about to update...", "Un-Known Re-Flash Block Ack - Line 3",
                         "Corvan Failed to Update. Please reset the Corvan programmer (Disconnect & Reconnect the USB "
                         "Cable) and manually Re-Flash under the ReFlash Menu"}));
  EXPECT_EQ(Link_VersionLabelText(), "No Sync");
  EXPECT_EQ(gProgReflashOk, 0);
  EXPECT_FALSE(Sim_ProgrammerFirmware().valid);
}

// A programmer that does not take the start request gets no line: it keeps
// its firmware and the user is told to reset it.
TEST_F(ProgReflashTest, RefusedStartRequestSendsNoLine) {
  PutSealed("", "CorvanCode_6xx_Encr.txt", Fw_PlainGen2File(8, 6, 1));
  ASSERT_TRUE(ReflashFiles_LoadGen2(Gen2File_StartUp));
  PutSealed("\\CorvanG3_ReFlash", "Corvan_G3_Code_6xx.txt", Fw_PlainBlockFile(5, {6, 1, 12}));
  ASSERT_TRUE(ReflashFiles_LoadG3());
  for (const char* profile : {"ardo-gen2:g3", "ardo-gen2:gen2-115k"}) {
    Start(profile);
    Sim_SetFirmwareVersion(5, 9, 0);
    Sim_ClearReceived();
    Sim_InjectFault(SimFault_ReplyCode, 2, 1, 0x77);  // the start request's answer
    Msg_ResetRecorder();
    EXPECT_EQ(ProgReflash_AutoUpdate(0), ProgUpdate_StartRefused) << profile;
    EXPECT_EQ(Texts().back(),
              "Please reset the Corvan programmer (Disconnect & Reconnect the USB Cable) and manually Re-Flash under "
              "the ReFlash Menu")
        << profile;
    EXPECT_EQ(Link_VersionLabelText(), "No Sync") << profile;
    EXPECT_EQ(Sim_Received().size(), 2u) << profile;  // the query and the start request only
    EXPECT_EQ(gProgReflashOk, 0) << profile;
  }
}

TEST_F(ProgReflashTest, AutomaticUpdateWithoutAProgrammer) {
  Start("ardo-gen2:none");
  Msg_ResetRecorder();
  EXPECT_EQ(ProgReflash_AutoUpdate(0), ProgUpdate_NoProgrammer);
  EXPECT_EQ(Link_VersionLabelText(), "No Corvan");
}

TEST_F(ProgReflashTest, AutomaticUpdateOfAGen2) {
  PlainFirmware gen2 = Fw_PlainGen2File(12, 6, 1);
  PutSealed("", "CorvanCode_6xx_Encr.txt", gen2);
  ASSERT_TRUE(ReflashFiles_LoadGen2(Gen2File_StartUp));
  Start("ardo-gen2:gen2-115k");
  Sim_SetFirmwareVersion(5, 6, 0);
  Msg_ResetRecorder();
  EXPECT_EQ(ProgReflash_AutoUpdate(0), ProgUpdate_Updated);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Corvan FirmWare is about to update...", "SUCCESSFUL Corvan FirmWare update"}));
  SimFirmware fw = Sim_ProgrammerFirmware();
  EXPECT_TRUE(fw.valid);
  ASSERT_EQ(fw.blocks.size(), gen2.data.size());
  for (size_t i = 0; i < gen2.data.size(); ++i)  // each record with the stream's checksum byte
    EXPECT_EQ(std::string(fw.blocks[i].begin(), fw.blocks[i].end() - 1), gen2.data[i]);
  EXPECT_EQ(fw.version[0], 6);
  EXPECT_EQ(fw.version[1], 1);
  EXPECT_EQ(gCorvanHighSpeed, 1);
  EXPECT_TRUE(UiTest_Failures().empty());

  // The same major and minor with another build: left alone.
  Start("ardo-gen2:gen2-115k");
  Sim_SetFirmwareVersion(6, 1, 99);
  Sim_ClearReceived();
  EXPECT_EQ(ProgReflash_AutoUpdate(0), ProgUpdate_UpToDate);
  EXPECT_EQ(SentWithCmd(0x33), 0u);
}

TEST_F(ProgReflashTest, Gen2UpdateRefusesAFileThatFailedItsSealAndReportsAFailedStream) {
  std::string path = PutSealed("", "CorvanCode_6xx_Encr.txt", Fw_PlainGen2File(8, 6, 1));
  std::vector<std::string> lines = ReadLines(path);
  lines[3][9] = lines[3][9] == 'A' ? 'B' : 'A';
  WriteLines(path, lines);
  ReflashFiles_LoadGen2(Gen2File_StartUp);
  Start("ardo-gen2:gen2-115k");
  Sim_SetFirmwareVersion(5, 6, 0);
  Msg_ResetRecorder();
  EXPECT_EQ(ProgReflash_AutoUpdate(0), ProgUpdate_FileRefused);
  EXPECT_EQ(Texts(), std::vector<std::string>{
                         "A file that is needed to update the Corvan programmer is missing or Corrupted. Un-install and "
                         "then re-install Corvan at the recommended location."});
  EXPECT_EQ(SentWithCmd(0x33), 0u);

  PutSealed("", "CorvanCode_6xx_Encr.txt", Fw_PlainGen2File(8, 6, 1));
  ASSERT_TRUE(ReflashFiles_LoadGen2(Gen2File_StartUp));
  Sim_InjectFault(SimFault_AckBad, 2 + 4);  // version query, start frame, then record 4
  Msg_ResetRecorder();
  EXPECT_EQ(ProgReflash_AutoUpdate(0), ProgUpdate_Failed);
  EXPECT_EQ(Texts().back(),
            "Corvan Failed to Update. Please reset the Corvan programmer (Disconnect & Reconnect the USB Cable) and "
            "manually Re-Flash under the ReFlash Menu - Line 4 refused");
  EXPECT_EQ(Link_VersionLabelText(), "No Sync");
  EXPECT_FALSE(Sim_ProgrammerFirmware().valid);
}

// A validly sealed file whose record 5 asks for more bytes than it holds:
// the update and the downgrade refuse it before their start request, so the
// programmer keeps its firmware, and the message names the record.
TEST_F(ProgReflashTest, AGen2FileWithADamagedRecordIsNeverStarted) {
  const auto damaged = [](int major, int minor) {
    PlainFirmware p = Fw_PlainGen2File(8, major, minor);
    p.data[4][3] = 40;
    p.lines[4] = Bytes_To_Hex(p.data[4]);
    return p;
  };
  const std::vector<std::string> refused = {
      "The Corvan firmware file is damaged (record 5 does not match its length byte). Nothing was sent to the "
      "programmer."};
  PutSealed("", "CorvanCode_6xx_Encr.txt", damaged(6, 1));
  ASSERT_TRUE(ReflashFiles_LoadGen2(Gen2File_StartUp));
  ASSERT_GT(gReflashLineCount, 4);
  Start("ardo-gen2:gen2-115k");
  Sim_SetFirmwareVersion(5, 6, 0);
  Msg_ResetRecorder();
  EXPECT_EQ(ProgReflash_AutoUpdate(0), ProgUpdate_FileRefused);
  EXPECT_EQ(Texts(), refused);
  EXPECT_EQ(SentWithCmd(0x33), 0u);
  EXPECT_TRUE(Sim_ProgrammerFirmware().valid);

  PutSealed("", "CorvanCode_6xx_56_Encr.txt", damaged(5, 6));
  Start("ardo-gen2:gen2-115k");
  Sim_SetFirmwareVersion(5, 7, 0);
  Msg_ResetRecorder();
  Corvan_Downgrade(0);
  EXPECT_EQ(Texts(), refused);
  EXPECT_EQ(SentWithCmd(0x33), 0u);
  EXPECT_TRUE(Sim_ProgrammerFirmware().valid);
}

// ---- Downgrade ----

TEST_F(ProgReflashTest, DowngradeOfAG3OnlySaysItCannot) {
  Start("ardo-gen2:g3");
  ASSERT_EQ(Corvan_Open(gFtHandle), 1);
  Sim_ClearReceived();
  Corvan_Downgrade(0);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Corvan_G3 does not support Downgrades "});
  EXPECT_TRUE(Sim_Received().empty());

  // A G3 the program had not opened before is found at the version query
  // and is not downgraded either.
  PutSealed("", "CorvanCode_6xx_56_Encr.txt", Fw_PlainGen2File(6, 5, 6));
  Start("ardo-gen2:g3");
  Msg_ResetRecorder();
  Corvan_Downgrade(0);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Corvan_G3 does not support Downgrades "});
  EXPECT_EQ(SentWithCmd(0x33), 0u);
  EXPECT_EQ(gReflashLineCount, 0);
  EXPECT_TRUE(Sim_ProgrammerFirmware().valid);
}

TEST_F(ProgReflashTest, DowngradeLeavesFirmwareAt506OrBelowAlone) {
  PutSealed("", "CorvanCode_6xx_56_Encr.txt", Fw_PlainGen2File(6, 5, 6));
  for (int minor : {6, 0}) {
    Start("ardo-gen2:gen2-115k");
    Sim_SetFirmwareVersion(5, static_cast<uint8_t>(minor), 0);
    Msg_ResetRecorder();
    Corvan_Downgrade(0);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Corvan Firmware is already at version 5.06, or below"});
    EXPECT_EQ(Link_VersionLabelText(), "Version 5.0" + std::to_string(minor));
    EXPECT_EQ(gReflashLineCount, 0);  // no file was loaded
  }
}

TEST_F(ProgReflashTest, DowngradeFrom507PutsThe506FirmwareBack) {
  PlainFirmware f506 = Fw_PlainGen2File(10, 5, 6);
  PutSealed("", "CorvanCode_6xx_56_Encr.txt", f506);
  PlainFirmware current = Fw_PlainGen2File(12, 6, 1);
  PutSealed("", "CorvanCode_6xx_Encr.txt", current);
  // A Gen 2 that answers only at 2,000,000 baud is asked again there; the
  // chip's default product id makes the label "WHQL - Version".
  Start("ardo-gen2:gen2-6001");
  Sim_SetFirmwareVersion(5, 7, 0);
  Msg_ResetRecorder();
  Corvan_DowngradeCommand(0);
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         "Corvan FirmWare is about to Downgrade to 5.06 ...",
                         "SUCCESSFUL Corvan FirmWare Downgrade. Corvan can now be used with earlier versions of the "
                         "Corvan app."}));
  EXPECT_EQ(gCorvanHighSpeed, 1);
  EXPECT_EQ(gProgFwVersion, 5);
  EXPECT_EQ(gProgFwVersionMinor, 6);
  EXPECT_EQ(Link_VersionLabelText(), "WHQL - Version 5.06");
  SimFirmware fw = Sim_ProgrammerFirmware();
  EXPECT_TRUE(fw.valid);
  EXPECT_EQ(fw.blocks.size(), f506.data.size());
  EXPECT_EQ(fw.version[1], 6);
  // The command loads the current file again afterwards.
  EXPECT_EQ(gReflashLineCount, static_cast<int32_t>(current.data.size()));
  EXPECT_EQ(gReflashLines[1], current.data[0]);
}

// A downgrade that stops mid-stream names the record, leaves the
// programmer waiting for a new update and the current file loaded again.
TEST_F(ProgReflashTest, FailedDowngradeNamesTheLineItStoppedAt) {
  PutSealed("", "CorvanCode_6xx_56_Encr.txt", Fw_PlainGen2File(10, 5, 6));
  PlainFirmware current = Fw_PlainGen2File(12, 6, 1);
  PutSealed("", "CorvanCode_6xx_Encr.txt", current);
  Start("ardo-gen2:gen2-115k");
  Sim_SetFirmwareVersion(5, 7, 0);
  Sim_InjectFault(SimFault_Silence, 2 + 3);  // version query, start frame, then record 3
  Msg_ResetRecorder();
  Corvan_DowngradeCommand(0);
  EXPECT_EQ(Texts().back(), "Corvan Failed to Downgrade - Line 3 not answered");
  EXPECT_EQ(Link_VersionLabelText(), "No Sync");
  EXPECT_FALSE(Sim_ProgrammerFirmware().valid);
  EXPECT_EQ(gReflashLineCount, static_cast<int32_t>(current.data.size()));
}

TEST_F(ProgReflashTest, DowngradeStopsBeforeSendingWhenThe506FileIsMissingShortOrRefused) {
  const char* missing =
      "CorVan is NOT installed in the proper location on your computer. Un-install and then re-install at the "
      "recommended location. Error = File Not Found";
  const char* tooShort =
      "A file that is needed to Downgrade the Corvan programmer is missing. Un-install and then re-install Corvan at "
      "the recommended location.";
  Start("ardo-gen2:gen2-115k");
  Sim_SetFirmwareVersion(6, 1, 0);
  Sim_ClearReceived();
  Corvan_Downgrade(0);
  EXPECT_EQ(Texts(), std::vector<std::string>{missing});
  EXPECT_EQ(SentWithCmd(0x33), 0u);

  PutSealed("", "CorvanCode_6xx_56_Encr.txt", Fw_PlainGen2File(2, 5, 6));  // 8 lines: 3 records
  Msg_ResetRecorder();
  Corvan_Downgrade(0);
  EXPECT_EQ(Texts(), std::vector<std::string>{tooShort});
  EXPECT_EQ(SentWithCmd(0x33), 0u);
  EXPECT_TRUE(Sim_ProgrammerFirmware().valid);
}

// The menu command on an installation without either Gen 2 file tells it
// once; without a programmer (no 5.06 file looked for) the reload tells it.
TEST_F(ProgReflashTest, DowngradeCommandTellsOfTheMissingInstallationOnce) {
  const std::string missing =
      "CorVan is NOT installed in the proper location on your computer. Un-install and then re-install at the "
      "recommended location. Error = File Not Found";
  Start("ardo-gen2:gen2-115k");
  Sim_SetFirmwareVersion(6, 1, 0);
  Msg_ResetRecorder();
  Corvan_DowngradeCommand(0);
  EXPECT_EQ(Texts(), std::vector<std::string>{missing});
  EXPECT_EQ(gReflashLineCount, 0);

  Start("ardo-gen2:none");
  Msg_ResetRecorder();
  Corvan_DowngradeCommand(0);
  ASSERT_FALSE(Texts().empty());
  EXPECT_EQ(Texts().back(), missing);
  int times = 0;
  for (const std::string& t : Texts()) times += t == missing ? 1 : 0;
  EXPECT_EQ(times, 1);
}

}  // namespace
