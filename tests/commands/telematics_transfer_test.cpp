// Telematics transfer against the simulated programmer: block addresses,
// lengths and unit counts of both layouts, text fields, the numeric edge
// cases of the parameter blocks, and a failed block failing the transfer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "commands/program_writers.h"
#include "platform/sys/message_box.h"
#include "link/corvan_commands.h"
#include "link/link_transact.h"
#include "link/link_state.h"
#include "platform/sys/clock.h"
#include "settings/feature_flags.h"
#include "settings/telematics_blocks.h"
#include "settings/telematics_settings.h"
#include "sim/sim.h"

namespace {

class TelematicsTransferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Sys_TestClock_Enable(SysTime{2026, 3, 0, 1, 8, 0, 0, 0});
    Msg_ResetRecorder();
    Link_ResetState();
    gProductFeatureFlags = ProductFeatureFlags{};
    gTelemNew = TelematicsSettings{};
    gEcmClockTexts = EcmClockTexts{};
    gTelem_FeatureWord = 0;
    gTelem_ProgramClock = 0;
    gTxBuf.fill(0x5A);
    gRxBuf.fill(0);
    ASSERT_TRUE(Sim_Start("telematics-gen2:gen2-115k"));
    Link_ResetState();
    ASSERT_EQ(Corvan_Open(gFtHandle), 1);
    Sim_ClearReceived();
    Msg_ResetRecorder();
  }
  void TearDown() override {
    Sim_Stop();
    Sys_TestClock_Disable();
    gProductFeatureFlags = ProductFeatureFlags{};
    gTelemNew = TelematicsSettings{};
  }
  // The block writes the simulator received.
  static std::vector<std::vector<uint8_t>> Writes() {
    std::vector<std::vector<uint8_t>> w;
    for (const auto& f : Sim_Received())
      if (f.size() > 7 && f[0] == 0xBF && f[2] == 0xF0) w.push_back(f);
    return w;
  }
  static int Address(const std::vector<uint8_t>& f) { return f[5] | f[6] << 8; }
};

TEST_F(TelematicsTransferTest, BlocksOfBothLayouts) {
  struct Case {
    int bigQuill;
    std::vector<int> addresses;
  } cases[] = {
      {0, {0x000, 0x060, 0x0C0, 0x0C8, 0x0E0, 0x140, 0x1A0, 0x200, 0x260, 0x2C0}},
      {1, {0x000, 0x060, 0x0C0, 0x0C8, 0x100, 0x160, 0x1C0, 0x220, 0x280, 0x2E0, 0x340, 0x3A0}},
  };
  for (const Case& c : cases) {
    Sim_ClearReceived();
    gPfTelem_BigQuill = c.bigQuill;
    EXPECT_EQ(Chk_Telematics_ExtDs1(gTxBuf), 1);
    const auto w = Writes();
    ASSERT_EQ(w.size(), c.addresses.size());
    for (size_t i = 0; i < w.size(); ++i) {
      EXPECT_EQ(Address(w[i]), c.addresses[i]);
      const bool oneUnit = c.addresses[i] == 0x0C8;
      EXPECT_EQ(w[i][4], oneUnit ? 0x23 : 0x63);
      EXPECT_EQ(w[i][7], oneUnit ? 1 : 3);
      EXPECT_EQ(w[i].size(), 5u + w[i][4]);
    }
    EXPECT_EQ(gTelem_FailedBlockAddress, -1);
    EXPECT_TRUE(Msg_Recorded().empty());
  }
}

// The reply in hand is the module's block 0x000 with its data from reply
// byte 5; a block write carries its data from frame byte 8. The bytes that
// block 0x000 does not write go back as the module sent them, at their own
// data positions.
TEST_F(TelematicsTransferTest, Block000SendsBackTheModulesOwnUnwrittenBytes) {
  struct Case {
    int bigQuill;
    std::vector<std::pair<int, int>> unwritten;  // frame byte ranges, inclusive
  } cases[] = {
      {0, {{20, 21}, {38, 71}, {76, 103}}},
      {1, {{34, 39}, {60, 71}, {76, 103}}},
  };
  for (const Case& c : cases) {
    Sim_ClearReceived();
    gPfTelem_BigQuill = c.bigQuill;
    gRxBuf.fill(0);
    gRxBuf[4] = 99;  // 3 + 96 data bytes
    for (int k = 5; k < 5 + 99; ++k) gRxBuf[static_cast<size_t>(k)] = static_cast<uint8_t>(k);
    EXPECT_EQ(Chk_Telematics_ExtDs2(gTxBuf), 1);
    const auto w = Writes();
    ASSERT_FALSE(w.empty());
    for (auto [from, to] : c.unwritten)
      for (int k = from; k <= to; ++k) EXPECT_EQ(w[0][static_cast<size_t>(k)], k - 3) << "layout " << c.bigQuill << " byte " << k;
  }
}

TEST_F(TelematicsTransferTest, AFailedBlockFailsTheTransferAndNamesIt) {
  // Exchanges one block costs, from a good transfer.
  const int before = Sim_ExchangeCount();
  ASSERT_EQ(Chk_Telematics_ExtDs2(gTxBuf), 1);
  const int perBlock = (Sim_ExchangeCount() - before) / 10;
  ASSERT_GE(perBlock, 1);
  Sim_ClearReceived();
  // The third block (0x0C0) gets no reply.
  Sim_InjectFault(SimFault_WrongEcho, 2 * perBlock + 1, perBlock);
  EXPECT_EQ(Chk_Telematics_ExtDs2(gTxBuf), 0);
  EXPECT_EQ(gTelem_FailedBlockAddress, 0x0C0);
  bool named = false;
  for (const auto& r : Msg_Recorded()) named |= r.text.find("0x0C0") != std::string::npos;
  EXPECT_TRUE(named);
  for (const auto& f : Writes()) EXPECT_LT(Address(f), 0x0C8);  // nothing after the failed block
}

// A clock set that travels in a block the module did not take is still
// pending: the next transfer sends it (byte 39 = 0x55) and only then it is
// done.
TEST_F(TelematicsTransferTest, AClockSetInAFailedBlockStaysPending) {
  const int before = Sim_ExchangeCount();
  ASSERT_EQ(Chk_Telematics_ExtDs2(gTxBuf), 1);
  const int perBlock = (Sim_ExchangeCount() - before) / 10;
  Sim_ClearReceived();
  gTelem_ProgramClock = 1;
  Sim_InjectFault(SimFault_WrongEcho, 2 * perBlock + 1, perBlock);  // block 0x0C0
  EXPECT_EQ(Chk_Telematics_ExtDs2(gTxBuf), 0);
  ASSERT_EQ(gTelem_FailedBlockAddress, 0x0C0);
  EXPECT_EQ(gTelem_ProgramClock, 1) << "the clock set was lost with its block";
  Sim_ClearFaults();
  Sim_ClearReceived();
  ASSERT_EQ(Chk_Telematics_ExtDs2(gTxBuf), 1);
  EXPECT_EQ(gTelem_ProgramClock, 0);
  bool sent = false;
  for (const auto& f : Writes())
    if (Address(f) == 0x0C0) sent = f.size() > 39 && f[39] == 0x55;
  EXPECT_TRUE(sent);
}

TEST_F(TelematicsTransferTest, TextFieldsAreCutAndZeroFilled) {
  // A long password first, then a short server name at the same position of
  // the next block: no tail of the password may follow the name.
  gTelemNew.WiFiPassword = std::string(40, 'P');
  gTelemNew.ServerURL = "srv";
  gTelemNew.VINNo = std::string(31, 'V');
  gTelemNew.WiFiSSID = std::string(32, 'S');
  EXPECT_EQ(Chk_Telematics_ExtDs2(gTxBuf), 1);
  const auto w = Writes();
  ASSERT_GE(w.size(), 6u);
  const auto& b5 = w[4];
  const auto& b6 = w[5];
  EXPECT_EQ(std::string(b5.begin() + 8, b5.begin() + 39), std::string(31, 'V'));
  EXPECT_EQ(b5[39], 0);
  EXPECT_EQ(std::string(b5.begin() + 40, b5.begin() + 72), std::string(32, 'S'));
  EXPECT_EQ(std::string(b5.begin() + 72, b5.begin() + 104), std::string(32, 'P'));
  EXPECT_EQ(std::string(b6.begin() + 72, b6.begin() + 75), "srv");
  for (int k = 75; k < 104; ++k) EXPECT_EQ(b6[k], 0) << k;
  for (int k = 8; k < 40; ++k) EXPECT_EQ(b6[k], 0) << k;  // empty e-mail server
}

TEST_F(TelematicsTransferTest, NumericEdgeCases) {
  gTelemNew.Xds2ImpactXYThreshold = 0.15L;
  gTelemNew.Xds2ImpactZCompensation = -0.1L;
  gTelemNew.CANCriticalEngineCoolantTempTh = 105;
  gTelemNew.CANCriticalBatteryVoltageThres = 12.5L;
  gTelemNew.EcmDstBias = -60;
  gEcmClockTexts.DstEndTime = "02:00:00";
  gTelem_ProgramClock = 1;
  gTelem_ManualTimeZoneConfig = 1;  // a clock set by hand goes out as typed
  gTelemNew.EcmTime = "13:45:09";
  gTelemNew.EcmDate = "07-04-2026";
  gTelemNew.MaintenanceMonthlyTripOnCalend_2 = 30;
  gTelemNew.MaintenanceMonthlyRefDate = " 12-15-2024 ";
  gTelemNew.ServerIPXxxXxxXxxXxx = "192.168.1.20";
  EXPECT_EQ(Chk_Telematics_ExtDs2(gTxBuf), 1);
  auto w = Writes();
  ASSERT_EQ(w.size(), 10u);
  EXPECT_EQ(w[0][24], 0x33);
  EXPECT_EQ(w[0][25], 0x00);
  EXPECT_EQ(w[0][36], 0xDE);
  EXPECT_EQ(w[0][37], 0xFF);
  EXPECT_EQ(w[1][18], 0x9B);
  EXPECT_EQ(w[1][19], 0x00);
  EXPECT_EQ(w[1][26], 0xD4);
  EXPECT_EQ(w[1][27], 0x30);
  EXPECT_EQ(w[2][32], 60);
  EXPECT_EQ(w[2][28], 0);
  EXPECT_EQ(w[2][29], 1);
  EXPECT_EQ(w[2][39], 0x55);
  // Seconds, minutes, hours from the HH:MM:SS text, then day, month, year - 2000.
  EXPECT_EQ(std::vector<uint8_t>(w[2].begin() + 33, w[2].begin() + 39), (std::vector<uint8_t>{9, 45, 13, 4, 7, 26}));
  gTelem_ManualTimeZoneConfig = 0;
  for (int k = 8; k < 22; ++k) EXPECT_EQ(w[2][k], 0) << k;  // nothing carried from block 0x060
  EXPECT_EQ(w[3][22], 0x2E);
  EXPECT_EQ(w[3][23], 0x32);
  EXPECT_EQ(gTelemNew.MaintenanceMonthlyRefDate, "12-15-2024");
  EXPECT_EQ(gTelem_ProgramClock, 0);

  // The clock request is consumed: the next transfer sends 0; BigQuill
  // layout: selection bits 0-3 stay 0, the server IP goes fourth number first.
  Sim_ClearReceived();
  gPfTelem_BigQuill = 1;
  gTelemNew.DataPortAccessControlECMSelect = 1;
  gTelemNew.DataPortTessarinECMSelected_2 = 1;
  gEcmClockTexts.DstEndTime = "00:30:00";
  // A second-level impact fault counts only with its impact fault on, and
  // the cleared flag stays cleared in the New settings.
  gTelemNew.ImpactZFaultON = 0;
  gTelemNew.ImpactZFault2 = 1;
  gTelemNew.ImpactXYFaultON = 1;
  gTelemNew.ImpactXYFault2 = 1;
  EXPECT_EQ(Chk_Telematics_ExtDs2(gTxBuf), 1);
  w = Writes();
  ASSERT_EQ(w.size(), 12u);
  EXPECT_EQ(w[2][39], 0x00);
  EXPECT_EQ(w[2][28], 30);
  EXPECT_EQ(w[2][29], 23);
  EXPECT_EQ(w[0][12] & 0x0F, 0);
  EXPECT_EQ(std::vector<uint8_t>(w[0].begin() + 24, w[0].begin() + 28), (std::vector<uint8_t>{20, 1, 168, 192}));
  EXPECT_EQ(w[0][16], 0x01);  // bit 0 XY fault
  EXPECT_EQ(w[0][17], 0x40);  // bit 14 XY fault 2; bit 15 (Z fault 2) cleared
  EXPECT_EQ(gTelemNew.ImpactZFault2, 0);
  EXPECT_EQ(gTelemNew.ImpactXYFault2, 1);

  // Without a daylight-saving offset the end time goes out as it is.
  Sim_ClearReceived();
  gTelemNew.EcmDstBias = 0;
  gEcmClockTexts.DstEndTime = "02:15:00";
  EXPECT_EQ(Chk_Telematics_ExtDs2(gTxBuf), 1);
  w = Writes();
  ASSERT_EQ(w.size(), 12u);
  EXPECT_EQ(w[2][32], 0);
  EXPECT_EQ(w[2][28], 15);
  EXPECT_EQ(w[2][29], 2);
}

}  // namespace

namespace {

TEST_F(TelematicsTransferTest, ModuleKeepsEachBlockByAddressAndUnitsAndReadsItBack) {
  gTelemNew.CANCriticalBatteryVoltageThres = 12.5L;
  gTelemNew.EMailBody = "hello";
  gTelemNew.Xds2ImpactXYPlaneOrientation = 3;
  ASSERT_EQ(Chk_Telematics_ExtDs2(gTxBuf), 1);
  const auto b060 = Sim_TelematicsBlock(0x060, 3);
  ASSERT_EQ(b060.size(), 96u);
  EXPECT_EQ(b060[26 - 8], 0xD4);
  EXPECT_EQ(Sim_TelematicsBlock(0x0C8, 1).size(), 32u);
  EXPECT_TRUE(Sim_TelematicsBlock(0x0C8, 3).empty());

  // A read of the same address and count answers with the block's data.
  gReqId = 0xBF;
  gReqIdSub = 0;
  gReqCmd = 0x0F;
  gReqCmdSub = 0;
  gReqLen = 3;
  gReqDat1 = 0xC0;  // address 0x2C0, low byte first
  gReqDat2 = 0x02;
  gTxBuf[7] = 3;
  Corvan_Transact(gFtHandle, gReqId, gReqIdSub, gReqCmd, gReqCmdSub, gReqLen, gReqDat1, gReqDat2, gReqOk);
  ASSERT_TRUE(Corvan_ReplyAccepted(0x0F));
  EXPECT_EQ(std::string(gRxBuf.begin() + 5 + 64, gRxBuf.begin() + 5 + 69), "hello");

  // The main block read (length 1), with which READ and PROGRAM read area
  // 0, answers area 0 as it was written.
  const auto b000 = Sim_TelematicsBlock(0x000, 3);
  ASSERT_EQ(b000.size(), 96u);
  EXPECT_EQ(b000[22 - 8], 3);
  gReqId = 0xBF;
  gReqIdSub = 0;
  gReqCmd = 0x0F;
  gReqCmdSub = 0;
  gReqLen = 1;
  gReqDat1 = 0;
  gReqDat2 = 0;
  Corvan_Transact(gFtHandle, gReqId, gReqIdSub, gReqCmd, gReqCmdSub, gReqLen, gReqDat1, gReqDat2, gReqOk);
  ASSERT_TRUE(Corvan_ReplyAccepted(0x0F));
  ASSERT_EQ(gRxBuf[4], 96);
  EXPECT_TRUE(std::equal(b000.begin(), b000.end(), gRxBuf.begin() + 5));
}

}  // namespace
