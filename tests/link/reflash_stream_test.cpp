// The Gen 2 firmware stream against the simulated programmer.
#include "link_fixture.h"

namespace {

class ReflashTest : public LinkTest {
 protected:
  void SetUp() override {
    LinkTest::SetUp();
    ASSERT_EQ(Corvan_ProgrammerVersionText(), "Version 6.01");
    ASSERT_TRUE(Corvan_StartGen2Reflash());
    Sim_ClearReceived();
    Msg_ResetRecorder();
  }

  // A record: three characters, the length byte and L data characters.
  static std::string Rec(const char* head, int len, char fill = 'x') {
    std::string r(head, 3);
    r += static_cast<char>(len);
    r += std::string(static_cast<size_t>(len), fill);
    return r;
  }

  static void Load(const std::vector<std::string>& records) {
    gReflashLines = {""};
    for (const auto& r : records) gReflashLines.push_back(r);
    gReflashLineCount = static_cast<int32_t>(records.size());
  }

  std::vector<std::string> labels;
  ReflashProgressFn Recorder() {
    return [this](int, int, const std::string& label) { labels.push_back(label); };
  }
};

TEST_F(ReflashTest, EveryRecordGoesOutWithItsChecksumAndIsAccepted) {
  Load({Rec("S00", 0), Rec("S10", 16, 'a'), Rec("S10", 16, 'b'), Rec("S90", 3)});
  Reflash_Stream(Recorder());
  EXPECT_EQ(gReflashOk, 1);
  ASSERT_EQ(Sim_Received().size(), 4u);
  EXPECT_EQ(Sim_Received()[0].size(), 5u);  // L = 0: header, 0 and the checksum
  EXPECT_EQ(Sim_Received()[0][3], 0);
  for (const auto& f : Sim_Received()) EXPECT_EQ(Sum(f), 0u);
  EXPECT_EQ(Sim_Received()[1].size(), 21u);
  EXPECT_EQ(labels, (std::vector<std::string>{"25% done", "50% done", "75% done", "100% done"}));
  EXPECT_FALSE(Sim_InReflash());  // the end record finished the update
  EXPECT_TRUE(Texts().empty());
}

struct AckCase {
  SimFaultKind fault;
  int count;
  int ok;
  size_t sent;
  const char* where;  // what a failure message adds: the record it stopped at
};

class ReflashAcks : public ReflashTest, public ::testing::WithParamInterface<AckCase> {};

TEST_P(ReflashAcks, ChecksumErrorIsResentOnceAnythingElseFails) {
  const AckCase& c = GetParam();
  Load({Rec("S10", 8), Rec("S10", 8, 'y'), Rec("S90", 0)});
  Sim_InjectFault(c.fault, 2, c.count);
  Reflash_Stream(nullptr);
  EXPECT_EQ(gReflashOk, c.ok);
  EXPECT_EQ(Sim_Received().size(), c.sent);
  if (c.sent >= 3) {
    EXPECT_EQ(Sim_Received()[2], Sim_Received()[1]);  // the resend is the same record
  }
  EXPECT_EQ(gReflashFailedLine, c.ok ? 0 : 2);
  EXPECT_EQ(Reflash_FailedLineText(), c.where);
}

INSTANTIATE_TEST_SUITE_P(Acks, ReflashAcks,
                         ::testing::Values(AckCase{SimFault_AckChecksum, 1, 1, 4, ""},  // resent, then on
                                           AckCase{SimFault_AckChecksum, 2, 0, 3, " - Line 2 refused"},  // two in a row
                                           AckCase{SimFault_AckBad, 1, 0, 2, " - Line 2 refused"},  // any other byte
                                           AckCase{SimFault_Silence, 1, 0, 2, " - Line 2 not answered"}));  // no byte

TEST_F(ReflashTest, AbortEndsTheStreamBeforeTheNextRecord) {
  Load({Rec("S10", 4), Rec("S10", 4), Rec("S10", 4), Rec("S90", 0)});
  Reflash_Stream([](int index, int, const std::string&) {
    if (index == 2) gReflashAbort = 1;  // Yes to "Abort the process?" while record 2 is on its way
  });
  EXPECT_EQ(gReflashOk, 0);
  EXPECT_EQ(Sim_Received().size(), 2u);
  EXPECT_EQ(Reflash_FailedLineText(), "");  // the user knows why it stopped
}

TEST_F(ReflashTest, DamagedRecordIsRefusedBeforeAnythingIsSent) {
  std::string tooShort = Rec("S10", 10);
  tooShort.resize(10);  // the length byte asks for 10 data characters, 6 are there
  std::string tooLong = Rec("S10", 200);  // 205 bytes would not fit the frame buffer
  for (const std::string& bad : {tooShort, tooLong, std::string("S1")}) {
    Msg_ResetRecorder();
    Load({Rec("S10", 4), bad, Rec("S90", 0)});
    Reflash_Stream(nullptr);
    EXPECT_EQ(gReflashOk, 0);
    EXPECT_TRUE(Sim_Received().empty());
    ASSERT_EQ(Msg_Recorded().size(), 1u);
    EXPECT_EQ(Msg_Recorded()[0].text,
              "The Corvan firmware file is damaged (record 2 does not match its length byte). Nothing was sent to "
              "the programmer.");
  }
}

TEST_F(ReflashTest, NoClearToSendStopsTheStreamWithItsMessage) {
  Load({Rec("S10", 4), Rec("S90", 0)});
  Sim_InjectFault(SimFault_NoCts, 1, 1);
  Reflash_Stream(nullptr);
  EXPECT_EQ(gReflashOk, 0);
  EXPECT_EQ(Reflash_FailedLineText(), " - Line 1 not sent");
  EXPECT_EQ(Texts(), std::vector<std::string>{
                         "Corvan is NOT Responding, check you connections and re-start the Corvan Program"});
}

TEST_F(ReflashTest, UnpluggedProgrammerEndsWithFailure) {
  Load({Rec("S10", 4), Rec("S90", 0)});
  Sim_Unplug(0);
  Reflash_Stream(nullptr);
  EXPECT_EQ(gReflashOk, 0);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Corvan Programmer NOT Connected to this computer "});
}

}  // namespace
