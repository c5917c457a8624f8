// The command set against the simulator: block reads and writes, the
// programmer check with its speed switch, the Gen 2 update start and the
// streamed capture.
#include "link_fixture.h"
#include "platform/sys/install_settings.h"

namespace {

TEST_F(LinkTest, BlockWriteIsStoredAndReadBack) {
  Open();
  ASSERT_TRUE(Corvan_Request(kAddrArdo, Cmd_ReadBlock, 3, 2));
  EXPECT_EQ(gRxBuf[5], 2);  // block 2's header
  uint8_t len = gReqLen;
  for (int i = 9; i < 5 + len; ++i) gTxBuf[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
  for (int i = 5; i < 9; ++i) gTxBuf[static_cast<size_t>(i)] = gRxBuf[static_cast<size_t>(i)];
  ASSERT_TRUE(Corvan_RequestFixed(kAddrArdo, Cmd_WriteBlock, len));
  ASSERT_TRUE(Corvan_Request(kAddrArdo, Cmd_ReadBlock, 3, 2));
  for (int i = 9; i < 5 + len; ++i) ASSERT_EQ(gRxBuf[static_cast<size_t>(i)], i) << i;
  // The main block is untouched.
  ASSERT_TRUE(Corvan_Request(kAddrArdo, Cmd_ReadBlock, 1));
  EXPECT_EQ(gRxBuf[9], 0);
}

TEST_F(LinkTest, ReadOfLengthOneNeverCarriesABlockNumber) {
  Open();
  ASSERT_TRUE(Corvan_Request(kAddrArdo, Cmd_ReadBlock, 1, 5));
  EXPECT_EQ(Sim_Received().back(), (std::vector<uint8_t>{0x65, 0, 0x0F, 0, 1, 0}));
  EXPECT_EQ(gRxBuf[5], 0x0B);  // the main block's capability word, not block 5's header
}

TEST_F(LinkTest, ModuleAtAnotherAddressTimesOut) {
  Open();
  EXPECT_FALSE(Corvan_Request(kAddrShutDown, Cmd_ReadIdBlock, 1));
  EXPECT_EQ(gReqCmd, LinkErr_EcmTimeout);
}

struct VersionCase {
  const char* profile;
  std::string text;
  int highSpeed;
  uint32_t baud;
};

class VersionCheck : public LinkTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionCheck, FindsTheProgrammerAndItsVersion) {
  const VersionCase& c = GetParam();
  Start(c.profile);
  EXPECT_EQ(Corvan_ProgrammerVersionText(), c.text);
  EXPECT_EQ(Link_VersionLabelText(), c.text);
  EXPECT_EQ(gCorvanHighSpeed, c.highSpeed);
  if (c.baud) {
    EXPECT_EQ(PortSim_HandleBaud(gFtHandle), c.baud);
    EXPECT_EQ(PortSim_HandleReadTimeout(gFtHandle), 3000u);  // restored after the probe
  }
  // The probe at 115,200 baud stays quiet; only "No Corvan" brings a box.
  EXPECT_EQ(Texts().empty(), c.baud != 0);
}

INSTANTIATE_TEST_SUITE_P(
    Programmers, VersionCheck,
    ::testing::Values(VersionCase{"ardo-gen2:gen2", "Version 6.01", 1, 2000000},
                      VersionCase{"ardo-gen2:gen2-115k", "Version 6.01", 0, 115200},
                      VersionCase{"ardo-gen2:g3", "Version 6.01", 0, 6000000},
                      VersionCase{"ardo-gen2:none", "No Corvan", 0, 0}),
    [](const ::testing::TestParamInfo<VersionCase>& i) { return std::to_string(i.index); });

TEST_F(LinkTest, ClearToSendFailureDuringTheProbeKeepsTheLineSpeed) {
  // The version query never went out: that is no sign of a programmer
  // already at 2,000,000 baud, and the speed switch must not fire.
  Start("ardo-gen2:gen2-115k");
  Sim_InjectFault(SimFault_NoCts, 1, 1);
  Corvan_ProgrammerVersionText();
  EXPECT_EQ(gCorvanHighSpeed, 0);
  EXPECT_EQ(PortSim_HandleBaud(gFtHandle), 115200u);
  EXPECT_EQ(Texts(), std::vector<std::string>{
                         "Corvan is NOT Responding, check you connections and re-start the Corvan Program"});
}

TEST_F(LinkTest, UnansweredVersionQueryLeavesTheLabelAsItWas) {
  // A programmer that answers at neither speed: the version bytes still
  // hold an earlier programmer's version, which the label must not claim.
  Start("ardo-gen2:gen2-115k");
  gProgFwVersion = 6;
  gProgFwVersionMinor = 1;
  Link_ShowVersionLabel("No Sync");
  Sim_InjectFault(SimFault_Silence, 1, kSimFaultAlways);
  EXPECT_EQ(Corvan_ProgrammerVersionText(), "No Sync");
  EXPECT_EQ(Link_VersionLabelText(), "No Sync");
}

TEST_F(LinkTest, OlderFirmwareShowsItsVersion) {
  // A Gen 2 reports major and minor as numbers; a G3 reports major, minor
  // and build as characters, 'A' onward standing for 10 onward.
  for (const char* profile : {"ardo-gen2:gen2-115k", "ardo-gen2:g3"}) {
    Start(profile);
    Sim_SetFirmwareVersion(5, 6, 11);
    EXPECT_EQ(Corvan_ProgrammerVersionText(), "Version 5.06") << profile;
    EXPECT_EQ(gProgFwVersion, 5) << profile;
    EXPECT_EQ(gProgFwVersionMinor, 6) << profile;
    EXPECT_EQ(gProgFwVersionBuild, std::string(profile) == "ardo-gen2:g3" ? 11 : 0) << profile;
  }
}

TEST_F(LinkTest, Gen2UpdateStartFrameSumsToZero) {
  ASSERT_EQ(Corvan_ProgrammerVersionText(), "Version 6.01");
  EXPECT_TRUE(Corvan_StartGen2Reflash());
  const std::vector<uint8_t>& f = Sim_Received().back();
  ASSERT_EQ(f.size(), 25u);
  EXPECT_EQ(f[2], 0x33);
  EXPECT_EQ(f[4], 0x14);
  std::vector<uint8_t> pattern;  // the installation's, shared with the programmer
  ASSERT_TRUE(Sys_Install_ReflashStartPattern(pattern));
  EXPECT_EQ(std::vector<uint8_t>(f.begin() + 5, f.begin() + 24), pattern);
  EXPECT_EQ(Sum(f), 0u);
  EXPECT_TRUE(Sim_InReflash());
}

// ---- Streamed capture ----

TEST_F(LinkTest, CaptureReadsEighteenBytesPerSampleAndTheConfirmation) {
  Open();
  std::vector<uint16_t> out;
  ASSERT_TRUE(Corvan_StreamCapture(kAddrArdo, Cmd_StartLog, 50, "Data Logging", "Transmission", out));
  ASSERT_EQ(out.size(), 50u * 9);
  for (int c = 0; c < 9; ++c)
    for (int s = 0; s < 50; ++s) ASSERT_EQ(out[static_cast<size_t>(c * 50 + s)], Sim_CaptureValue(c, s));
  EXPECT_EQ(Sim_Received().back(), (std::vector<uint8_t>{0x65, 0, 0x41, 0x02, 2, 0, 50}));
  EXPECT_TRUE(Texts().empty());
}

struct CaptureFault {
  SimFaultKind fault;
  std::string text;
};

class CaptureFaults : public LinkTest, public ::testing::WithParamInterface<CaptureFault> {};

TEST_P(CaptureFaults, StallShortAndBadConfirmationGiveTheirTexts) {
  Open();
  Sim_InjectFault(GetParam().fault, 1, 1);
  std::vector<uint16_t> out;
  EXPECT_FALSE(Corvan_StreamCapture(kAddrArdo, Cmd_StartLogAllOn, 20, "Idle Switch Log", "Communication", out));
  EXPECT_EQ(Texts(), std::vector<std::string>{GetParam().text});
  // The link is usable again right after.
  Msg_ResetRecorder();
  EXPECT_TRUE(Corvan_Request(kAddrArdo, Cmd_ReadBlock, 1));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, CaptureFaults,
    ::testing::Values(CaptureFault{SimFault_StalledStream, "Idle Switch Log Failed - Communication Stalled/Timed Out "},
                      CaptureFault{SimFault_NoConfirmation, "Idle Switch Log Failed - NO Confirmation "},
                      CaptureFault{SimFault_BadConfirmation, "Idle Switch Log Failed - Bad Confirmation Data "}));

TEST_F(LinkTest, CaptureWithoutAProgrammerStopsAfterTheOpenBox) {
  Start("ardo-gen2:none");
  std::vector<uint16_t> out;
  EXPECT_FALSE(Corvan_StreamCapture(kAddrArdo, Cmd_StartLog, 5, "Data Logging", "Transmission", out));
  EXPECT_EQ(Texts(), std::vector<std::string>{"Corvan Programmer NOT Connected to this computer "});
}

}  // namespace
