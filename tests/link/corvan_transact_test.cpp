// The request and reply transactions against the simulator: the length
// rule, attempts and pauses, reply codes and their texts, the silence
// rule, retired modules and the mended faults of the reply handling.
#include "link_fixture.h"

namespace {

// The text stops just before the number: each expectation appends the code in decimal, "0" when
// nothing came back and "85" for reply code 0x55.
const std::string kNoResp =
    "Corvan is not responding - Make sure the Corvan USB Driver software is installed correctly.  Code: ";

// ---- The length rule ----

struct FrameCase {
  // These values go into the request globals as they are. The expected frame shows what becomes of
  // them: len 2 still yields a length byte of 1, and sub-command 0x82 turns 0x7A into 3.
  uint8_t cmdSub, len, dat1, dat2;
  std::vector<uint8_t> frame;  // with gTxBuf bytes 7.. preset to 0xA0 + index
};

class LengthRule : public LinkTest, public ::testing::WithParamInterface<FrameCase> {};

// A frame is five header bytes plus the data the length byte announces, so len 3 gives 8 bytes and
// len 6 gives 11. Lengths 0 to 2 all collapse to a length byte of 1 followed by a zero, 6 bytes in
// total.
TEST_P(LengthRule, BuildsTheFrameTheRuleGives) {
  const FrameCase& c = GetParam();
  Open();
  // The marker depends on the index, so 0xA7 in a received frame shows that it was taken from
  // gTxBuf[7]. Bytes 5 and 6 stay out of the preset because Dat1 and Dat2 supply them.
  for (size_t i = 7; i < gTxBuf.size(); ++i) gTxBuf[i] = static_cast<uint8_t>(0xA0 + i);
  gReqId = 0x65;
  gReqIdSub = 0;
  gReqCmd = 0x0F;
  gReqCmdSub = c.cmdSub;
  gReqLen = c.len;
  gReqDat1 = c.dat1;
  gReqDat2 = c.dat2;
  Corvan_Transact(gFtHandle, gReqId, gReqIdSub, gReqCmd, gReqCmdSub, gReqLen, gReqDat1, gReqDat2, gReqOk);
  // The assertion must come before front(), which is undefined on an empty vector.
  ASSERT_FALSE(Sim_Received().empty());
  EXPECT_EQ(Sim_Received().front(), c.frame);
  // The length function has to agree with the bytes really sent. It is given the case's own values
  // because an exchange can overwrite the request globals.
  EXPECT_EQ(static_cast<int>(c.frame.size()), Corvan_RequestFrameLength(c.cmdSub, c.len));
}

INSTANTIATE_TEST_SUITE_P(
    Frames, LengthRule,
    ::testing::Values(
        FrameCase{0x00, 0, 5, 6, {0x65, 0, 0x0F, 0x00, 1, 0}},
        FrameCase{0x00, 1, 5, 6, {0x65, 0, 0x0F, 0x00, 1, 0}},  // Dat1 is not sent
        FrameCase{0x00, 2, 5, 6, {0x65, 0, 0x0F, 0x00, 1, 0}},
        FrameCase{0x00, 3, 5, 6, {0x65, 0, 0x0F, 0x00, 3, 5, 6, 0xA7}},
        FrameCase{0x00, 4, 5, 6, {0x65, 0, 0x0F, 0x00, 4, 5, 6, 0xA7, 0xA8}},
        FrameCase{0x00, 6, 1, 2, {0x65, 0, 0x0F, 0x00, 6, 1, 2, 0xA7, 0xA8, 0xA9, 0xAA}},
        FrameCase{0x81, 1, 0, 9, {0x65, 0, 0x0F, 0x81, 3, 0, 9, 0xA7}},       // fault log: always 8 bytes
        FrameCase{0x82, 0x7A, 0, 2, {0x65, 0, 0x0F, 0x82, 3, 0, 2, 0xA7}}));  // RF list: always 8 bytes

// ---- Attempts, pauses and the silence rule ----

TEST_F(LinkTest, SilenceMakesThreeAttemptsOfTheSameRequestWithPauses) {
  // With every attempt silent the total is 3 x 3100 = 9300 ms, so the pause also follows the last
  // attempt and not just the gaps between attempts.
  Open();
  gCorvanHighSpeed = 1;  // the no-response box shows at high speed
  Sim_InjectFault(SimFault_Silence, 1, kSimFaultAlways);
  uint64_t t0 = Sys_MonotonicMs();
  EXPECT_FALSE(Corvan_Request(kAddrArdo, Cmd_ReadBlock, 3, 2));
  // Each attempt: the 3000 ms header time-out and the 100 ms pause.
  EXPECT_EQ(Sys_MonotonicMs() - t0, 3u * (3000 + 100));
  // This stops the test before the indexing below if fewer than three frames arrived.
  ASSERT_EQ(Sim_Received().size(), 3u);
  // A failed attempt writes its outcome into the request globals, as gReqCmd shows below. A retry
  // built from them instead of from the saved request would send a different frame.
  EXPECT_EQ(Sim_Received()[1], Sim_Received()[0]);
  EXPECT_EQ(Sim_Received()[2], Sim_Received()[0]);
  EXPECT_EQ(gReqOk, 0);
  EXPECT_EQ(gReqCmd, LinkErr_NoResponse);
  // Three failed attempts still give one box: the message belongs to the exchange as a whole, not
  // to the attempt.
  EXPECT_EQ(Texts(), std::vector<std::string>{kNoResp + "0"});
}

// Silence is reported on every programmer at every speed, except while the
// programmer check's first version query asks in silence.
struct SilenceCase {
  // An empty boxes list means that the exchange fails without telling the user. In the table only
  // the row with quiet set expects that; the two last rows differ in speed alone and expect the
  // same text.
  const char* profile;
  int highSpeed;
  int quiet;
  std::vector<std::string> boxes;
};

class SilenceRule : public LinkTest, public ::testing::WithParamInterface<SilenceCase> {};

// The silence fault covers every attempt, so whether a box appears depends on the profile and the
// two globals, not on a retry that recovers.
TEST_P(SilenceRule, NoResponseBoxDependsOnProgrammerAndTheQuietQuery) {
  Start(GetParam().profile);
  Open();
  gCorvanHighSpeed = GetParam().highSpeed;
  gLinkQuietSilence = GetParam().quiet;
  Sim_InjectFault(SimFault_Silence, 1, kSimFaultAlways);
  Corvan_Request(kAddrProgrammer, Cmd_ProgVersion, 1);
  // The flag is a global that suppresses the box, so it is put back before anything else can run
  // with it set.
  gLinkQuietSilence = 0;
  EXPECT_EQ(Texts(), GetParam().boxes);
}

INSTANTIATE_TEST_SUITE_P(
    Programmers, SilenceRule,
    ::testing::Values(
        SilenceCase{"ardo-gen2:g3", 0, 0,
                    {"Corvan_G3 is not responding - Make sure the Corvan USB Driver software is installed "
                     "correctly.  Code: 0"}},
        SilenceCase{"ardo-gen2:gen2-115k", 0, 1, {}},  // the speed probe asks in silence
        SilenceCase{"ardo-gen2:gen2-115k", 0, 0, {kNoResp + "0"}},
        SilenceCase{"ardo-gen2:gen2-115k", 1, 0, {kNoResp + "0"}}));

// Here the header arrives and the data do not. The first attempt costs one 3000 ms data time-out,
// the second succeeds, and the total is 3000 ms rather than the 3100 ms a silent attempt takes.
TEST_F(LinkTest, ShortDataIsAFailedAttemptAndTheRetryResendsTheFirstRequest) {
  Open();
  Sim_InjectFault(SimFault_ShortReply, 1, 1);
  uint64_t t0 = Sys_MonotonicMs();
  EXPECT_TRUE(Corvan_Request(kAddrArdo, Cmd_ReadBlock, 3, 2));
  EXPECT_EQ(Sys_MonotonicMs() - t0, 3000u);  // the data read timed out; no pause after it
  ASSERT_EQ(Sim_Received().size(), 2u);
  EXPECT_EQ(Sim_Received()[1], Sim_Received()[0]);
  // After success gReqLen holds the reply's length, 0x7B = 123 data bytes, in place of the 3 that
  // was requested. Callers that need the requested length must keep it themselves.
  EXPECT_EQ(gReqLen, 0x7B);
  EXPECT_TRUE(Texts().empty());
}

// ---- Reply codes ----

struct CodeCase {
  // texts and titles run in parallel, one entry for each box in the order shown, while icon
  // describes the first box only.
  uint8_t code;
  std::vector<std::string> texts;
  std::vector<std::string> titles;
  unsigned icon;
};

class ReplyCodes : public LinkTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(ReplyCodes, EachCodeShowsItsTextOnceAndEndsTheAttempts) {
  const CodeCase& c = GetParam();
  Open();
  // The fault hits one reply only, so a wrongly made second attempt would get a normal reply and
  // the request would succeed.
  Sim_InjectFault(SimFault_ReplyCode, 1, 1, c.code);
  EXPECT_FALSE(Corvan_Request(kAddrArdo, Cmd_ReadBlock, 1));
  EXPECT_EQ(Sim_Received().size(), 1u);  // a complete reply ends the attempts
  // gReqOk tells that a complete reply came in, not that the command was accepted. The request
  // still returns false because gReqCmd now holds the reply code instead of the command.
  EXPECT_EQ(gReqOk, 1);
  EXPECT_EQ(gReqCmd, c.code);
  EXPECT_EQ(Texts(), c.texts);
  // Every row lists at least one title, so once the sizes match the loop and the access to box 0
  // stay within the record.
  ASSERT_EQ(Msg_Recorded().size(), c.titles.size());
  for (size_t i = 0; i < c.titles.size(); ++i) EXPECT_EQ(Msg_Recorded()[i].title, c.titles[i]);
  EXPECT_EQ(Msg_Recorded()[0].flags, c.icon);
}

// The number in each text is the code in decimal, for example 0x82 = 130. Code 0x55 stands for the
// unlisted ones: it borrows the no-response text and adds a second box with the seven header and
// data fields, also in decimal, where 101 is address 0x65.
INSTANTIATE_TEST_SUITE_P(
    Codes, ReplyCodes,
    ::testing::Values(
        CodeCase{0x14, {"Corvan detected a data transmission error (Bad Check Sum).  Code: 20"}, {" "}, MsgBox_IconError},
        CodeCase{0x18, {"Corvan Re-Flash initialization error.  Code: 24"}, {" "}, MsgBox_IconError},
        CodeCase{0x80,
                 {"The Control Unit timed out - Check Control Unit connection & cycle Ignition.  Code: 128"},
                 {" "},
                 MsgBox_IconError},
        CodeCase{0x82,
                 {"Control Unit is not connected to Corvan, or Ignition is not turned ON.  Code: 130"},
                 {" "},
                 MsgBox_IconError},
        CodeCase{0x96, {"Control Unit is busy resetting.  Code: 150"}, {" "}, MsgBox_IconExclamation},
        CodeCase{0xC3, {"Wrong Control Unit connected to Corvan.  Code: 195"}, {" "}, MsgBox_IconError},
        CodeCase{0xC4, {"Wrong Corvan is detected.  Code: 196"}, {" "}, MsgBox_IconError},
        CodeCase{0xFF, {"Corvan missed the data transfer from your PC.  Code: 255   : 0"}, {"  "}, MsgBox_IconError},
        CodeCase{0x55,
                 {kNoResp + "85", "ID, IDsub, Cmd, CmdSub, Len, Dat1, Dat2: 101 :  65 :  85 :  0 :  1 :  0 :  0"},
                 {" ", ""},
                 MsgBox_IconError}));

// The table above checks the flags of box 0 alone, so the second box of an unlisted code gets its
// own test.
TEST_F(LinkTest, SecondBoxOfAnUnlistedCodeIsTaskModalWithoutIcon) {
  Open();
  Sim_InjectFault(SimFault_ReplyCode, 1, 1, 0x55);
  Corvan_Request(kAddrArdo, Cmd_ReadBlock, 1);
  ASSERT_EQ(Msg_Recorded().size(), 2u);
  // The whole flag word is compared, so any icon bit added to the task-modal flag would fail here.
  EXPECT_EQ(Msg_Recorded()[1].flags, unsigned{MsgBox_TaskModal});
}

// ---- Retired modules ----

struct RetiredCase {
  const char* profile;
  std::string text;
};

class RetiredIds : public LinkTest, public ::testing::WithParamInterface<RetiredCase> {};

// The warning is a side message: the request returns true and the reply stays usable, so callers
// can't learn from the result that the module is retired.
TEST_P(RetiredIds, CompleteReplyFromARetiredModuleWarnsAndStillSucceeds) {
  Start(GetParam().profile);
  Open();
  EXPECT_TRUE(Corvan_Request(kAddrProgrammer, Cmd_ReadModuleId, 1));
  EXPECT_EQ(Texts(), std::vector<std::string>{GetParam().text});
  EXPECT_EQ(Msg_Recorded()[0].flags, unsigned{MsgBox_IconExclamation});
}

INSTANTIATE_TEST_SUITE_P(
    Modules, RetiredIds,
    ::testing::Values(
        RetiredCase{"retired-tessarin",
                    "Your Tessarin unit is no longer supported by this Corvan version. Use Corvan version 2.XX or 3.XX "},
        RetiredCase{"retired-ardo1",
                    "Your Ardo1 unit is no longer supported by this Corvan version. Use Corvan version 2.XX or 3.XX "}));

// The profile would give the retired warning on a complete reply. With no reply, gReqId still
// holds the programmer's address, so only the no-response box may appear.
TEST_F(LinkTest, FailedExchangeTestsTheRequestAddressWhichIsNeverRetired) {
  Start("retired-tessarin");
  Open();
  gCorvanHighSpeed = 1;
  Sim_InjectFault(SimFault_Silence, 1, kSimFaultAlways);
  Corvan_Request(kAddrProgrammer, Cmd_ReadModuleId, 1);
  EXPECT_EQ(Texts(), std::vector<std::string>{kNoResp + "0"});
  EXPECT_EQ(gReqId, kAddrProgrammer);
}

// ---- Mended faults of the reply handling ----

TEST_F(LinkTest, ReplyAnnouncingMoreThan124BytesIsAFailedAttempt) {
  Open();
  // A nonzero fill makes the zeros checked below proof of clearing; a buffer that started at zero
  // would pass even if nothing had been cleared.
  gRxBuf.fill(0x33);
  Sim_InjectFault(SimFault_OverlongReply, 1, kSimFaultAlways);
  EXPECT_FALSE(Corvan_Request(kAddrArdo, Cmd_ReadBlock, 1));
  EXPECT_EQ(gReqOk, 0);
  EXPECT_EQ(Sim_Received().size(), 3u);
  // The check starts at 5, the first data byte, because bytes 0 to 4 are the header.
  for (size_t i = 5; i < gRxBuf.size(); ++i) ASSERT_EQ(gRxBuf[i], 0) << i;  // nothing of it kept
}

// A reply whose header echoes the command but whose data never come whole
// fails the exchange with one message, as silence does; a retry that
// recovers shows none.
TEST_F(LinkTest, ReplyCutShortOrOverlongOnEveryAttemptIsToldOnce) {
  // The "15" appended in the cases is the read command 0x0F in decimal: the header echoed the
  // command, so that is the code the message reports.
  const std::string kIncomplete =
      "No Complete Reply from the Control Unit - Check Control Unit connection & cycle Ignition.  Code: ";
  struct Case {
    SimFaultKind fault;
    int count;
    bool accepted;
    std::vector<std::string> texts;
  };
  // The count decides the outcome against the limit of three attempts. Two short replies leave the
  // third attempt to succeed without a box, whereas a fault on every attempt uses up all three and
  // gives exactly one.
  const Case kCases[] = {
      {SimFault_ShortReply, kSimFaultAlways, false, {kIncomplete + "15"}},
      {SimFault_OverlongReply, kSimFaultAlways, false, {kIncomplete + "15"}},
      {SimFault_ShortReply, 2, true, {}},
      {SimFault_OverlongReply, 1, true, {}},
  };
  for (const Case& c : kCases) {
    // Each case needs a fresh simulator and an empty message record: the third expects no box
    // although the two before it each showed one.
    Start("ardo-gen2");
    Open();
    Sim_InjectFault(c.fault, 1, c.count);
    EXPECT_EQ(Corvan_Request(kAddrArdo, Cmd_ReadBlock, 3, 2), c.accepted) << c.fault << " x" << c.count;
    EXPECT_EQ(Texts(), c.texts) << c.fault << " x" << c.count;
  }
}

TEST_F(LinkTest, BytesPastTheReplyAreClearedAfterEachReply) {
  Open();
  ASSERT_TRUE(Corvan_Request(kAddrArdo, Cmd_ReadBlock, 1));  // 123 data bytes
  // Refilling the buffer before each exchange ties the zeros to that exchange, so clearing done by
  // an earlier one can't satisfy the check.
  gRxBuf.fill(0x5A);
  ASSERT_TRUE(Corvan_Request(kAddrProgrammer, Cmd_ReadModuleId, 1));  // 1 data byte
  // Byte 4 is the reply's length. With one data byte, at index 5, everything from index 6 on lies
  // past the reply.
  EXPECT_EQ(gRxBuf[4], 1);
  for (size_t i = 6; i < gRxBuf.size(); ++i) ASSERT_EQ(gRxBuf[i], 0) << i;
  gRxBuf.fill(0x5A);
  ASSERT_TRUE(Corvan_RequestFixed(kAddrArdo, Cmd_WriteBlock, 0x7B));
  for (size_t i = 6; i < gRxBuf.size(); ++i) ASSERT_EQ(gRxBuf[i], 0) << i;
}

// The fixed-length write also makes three attempts, but unlike the ordinary request it reports
// total silence only through its result and the globals.
TEST_F(LinkTest, FixedWriteWithoutReplyIsNotAnEcho) {
  Open();
  Sim_InjectFault(SimFault_Silence, 1, kSimFaultAlways);
  EXPECT_FALSE(Corvan_RequestFixed(kAddrArdo, Cmd_WriteBlock, 0x7B));
  EXPECT_EQ(gReqOk, 0);
  EXPECT_NE(gReqCmd, Cmd_WriteBlock.cmd);  // the request's command is not left for an echo
  EXPECT_EQ(Sim_Received().size(), 3u);
  EXPECT_TRUE(Texts().empty());  // the bulk write shows no reply-code message
}

// The wait for clear-to-send lasts 500 ms and comes before sending, which is why the simulator
// receives nothing.
TEST_F(LinkTest, ClearToSendNeverRaisedEndsAtOnceWithItsMessage) {
  Open();
  // The fault is set for one occurrence, so a second attempt would get through. The failure below
  // therefore also shows that this error is not retried.
  Sim_InjectFault(SimFault_NoCts, 1, 1);
  uint64_t t0 = Sys_MonotonicMs();
  EXPECT_FALSE(Corvan_Request(kAddrArdo, Cmd_ReadBlock, 1));
  EXPECT_EQ(Sys_MonotonicMs() - t0, 500u);
  EXPECT_TRUE(Sim_Received().empty());
  EXPECT_EQ(gReqCmd, LinkErr_NoResponse);
  EXPECT_EQ(Texts(), std::vector<std::string>{
                         "Corvan is NOT Responding, check you connections and re-start the Corvan Program"});
  // Emptying the record lets the count at the end cover the fixed write's box alone.
  Msg_ResetRecorder();
  Sys_SleepMs(200);
  Sim_InjectFault(SimFault_NoCts, 1, 1);
  EXPECT_FALSE(Corvan_RequestFixed(kAddrArdo, Cmd_WriteBlock, 0x7B));
  EXPECT_EQ(gReqCmd, LinkErr_NoResponse);
  EXPECT_EQ(Msg_Recorded().size(), 1u);
}

// Both ways of sending must fail alike when no programmer is there: link closed, no-response code
// in gReqCmd and the label changed.
TEST_F(LinkTest, WithoutAProgrammerTheLabelSaysNoCorvan) {
  Start("ardo-gen2:none");
  for (bool fixed : {false, true}) {
    // The label is blanked on each pass, so the text found afterwards was set by this request and
    // not by the one before.
    Link_ShowVersionLabel("");
    bool ok = fixed ? Corvan_RequestFixed(kAddrArdo, Cmd_WriteBlock, 0x7B)
                    : Corvan_Request(kAddrArdo, Cmd_ReadBlock, 1);
    EXPECT_FALSE(ok);
    EXPECT_EQ(gLinkOpen, 0);
    EXPECT_EQ(gReqCmd, LinkErr_NoResponse);
    EXPECT_EQ(Link_VersionLabelText(), "No Corvan");
  }
}

// The reply is complete, so gReqOk is 1, but it carries 0x10 where 0x0F was asked for. Success
// therefore needs the echo compared as well, and the foreign command is handled like an unlisted
// reply code.
TEST_F(LinkTest, WrongEchoIsNeverSuccess) {
  Open();
  Sim_InjectFault(SimFault_WrongEcho, 1, 1);
  EXPECT_FALSE(Corvan_Request(kAddrArdo, Cmd_ReadBlock, 1));
  EXPECT_EQ(gReqOk, 1);
  EXPECT_EQ(gReqCmd, 0x10);
  EXPECT_EQ(Texts().size(), 2u);  // an unlisted code: the text and the byte dump
}

// The reply reader is called directly with the request globals filled by hand. No reply comes, so
// it must clear gReqOk and put the no-response code over the command.
TEST_F(LinkTest, ReadReplyUsesTheReducedMessages) {
  Open();
  gReqId = kAddrTelematics;
  gReqCmd = 0x41;
  gReqCmdSub = 0x10;
  gReqLen = 1;
  Corvan_ReadReply(gFtHandle, gReqId, gReqIdSub, gReqCmd, gReqCmdSub, gReqLen, gReqDat1, gReqDat2, gReqOk);
  EXPECT_EQ(gReqOk, 0);
  EXPECT_EQ(gReqCmd, LinkErr_NoResponse);
  // No silence rule here: the no-response text shows on a Gen 2 at 115,200.
  EXPECT_EQ(Texts(), std::vector<std::string>{kNoResp + "0"});
}

}  // namespace
