// The device simulator through the port calls: profiles, the wire rules
// (RTS-gated replies, CTS, baud rate), unplugging, the block store keys,
// capture streams, pacing and fault injection.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "platform/sys/clock.h"
#include "platform/usb/port_sim.h"
#include "platform/sys/install_settings.h"
#include "sim/sim.h"

namespace {

const char* kGen2 = "Corvan Device Programmer - Gen 2";

// SetUp turns on the test clock but starts no simulator, since each test picks its own profile.
// TearDown stops the simulator while the clock is still on, and it also runs after tests that have
// already called Sim_Stop themselves.
class SimTest : public ::testing::Test {
 protected:
  void SetUp() override { Sys_TestClock_Enable(SysTime{2026, 3, 0, 1, 8, 0, 0, 0}); }
  void TearDown() override {
    Sim_Stop();
    Sys_TestClock_Disable();
  }

  // The baud rate is left to the caller so that a test can open at a wrong one. Failed checks here
  // don't end the test, which goes on with whatever handle came back.
  FT_HANDLE OpenGen2(uint32_t baud) {
    FT_HANDLE h = 0;
    EXPECT_EQ(FT_OpenEx(kGen2, FT_OPEN_BY_DESCRIPTION, &h), FT_OK);
    EXPECT_EQ(FT_SetBaudRate(h, baud), FT_OK);
    EXPECT_EQ(FT_SetTimeouts(h, 100, 100), FT_OK);
    return h;
  }

  // Writes a frame, raises RTS, reads everything of the reply, drops RTS.
  static std::vector<uint8_t> Exchange(FT_HANDLE h, const std::vector<uint8_t>& frame, uint32_t want = 255) {
    // The reply is held until RTS rises, so the write comes first. want is only an upper limit: a
    // shorter reply lets the read run into its time-out, and n then trims the buffer. Dropping RTS
    // at the end gates the next reply again.
    uint32_t n = 0;
    FT_Write(h, frame.data(), static_cast<uint32_t>(frame.size()), &n);
    FT_SetRts(h);
    std::vector<uint8_t> r(want);
    FT_Read(h, r.data(), want, &n);
    r.resize(n);
    FT_ClrRts(h);
    return r;
  }
};

TEST_F(SimTest, EveryProfileStartsAndUnknownNamesAreRefused) {
  for (const auto& m : Sim_ModuleProfiles())
    for (const auto& p : Sim_ProgrammerKinds()) EXPECT_TRUE(Sim_Start(m.name + ":" + p.name)) << m.name << p.name;
  EXPECT_TRUE(Sim_Start(""));  // the default profile
  EXPECT_TRUE(Sim_Start("tessarin-gen1"));
  EXPECT_FALSE(Sim_Start("forklift-9000"));
  EXPECT_FALSE(Sim_Start("ardo-gen2:gen4"));
  // The last accepted profile, tessarin-gen1, must still be running, because a refused start must
  // not stop it.
  EXPECT_TRUE(Sim_Running());  // the refused names changed nothing
  EXPECT_TRUE(Port_IsSimulated());
  Sim_Stop();
  EXPECT_FALSE(Port_IsSimulated());
}

TEST_F(SimTest, DeviceListShowsTheProgrammersOfTheProfile) {
  ASSERT_TRUE(Sim_Start("ardo-gen2:g3+gen2"));
  uint32_t n = 0;
  ASSERT_EQ(FT_CreateDeviceInfoList(&n), FT_OK);
  ASSERT_EQ(n, 2u);
  FT_DEVICE_LIST_INFO_NODE list[2];
  ASSERT_EQ(FT_GetDeviceInfoList(list, &n), FT_OK);
  // The ID carries the vendor in its high half and the product in its low half, hence the mask.
  // The Gen 2 programmer comes first although the profile string names g3 first.
  EXPECT_EQ(list[0].ID & 0xFFFF, 0xD879u);
  EXPECT_EQ(list[0].Type, 5u);
  EXPECT_STREQ(list[0].Description, kGen2);
  EXPECT_EQ(list[1].ID & 0xFFFF, 0x6014u);
  EXPECT_EQ(list[1].Type, 8u);
  EXPECT_STREQ(list[1].Description, "Corvan G3 Device Programmer");
}

TEST_F(SimTest, RepliesFlowOnlyWhileRtsIsRaised) {
  ASSERT_TRUE(Sim_Start("ardo-gen2:gen2"));
  FT_HANDLE h = OpenGen2(2000000);
  std::vector<uint8_t> req = {0x6F, 0, 0x69, 0, 1, 0};
  uint32_t n = 0;
  FT_Write(h, req.data(), 6, &n);
  uint8_t buf[8];
  // A time-out is not an error in this API: the read returns FT_OK and only n tells that nothing
  // came.
  ASSERT_EQ(FT_Read(h, buf, 6, &n), FT_OK);
  EXPECT_EQ(n, 0u);  // RTS low: nothing comes
  FT_SetRts(h);
  // There is no second write: the reply to the first one was kept while RTS was low.
  FT_Read(h, buf, 6, &n);
  EXPECT_EQ(std::vector<uint8_t>(buf, buf + n), (std::vector<uint8_t>{0x5F, 0, 0x69, 0, 1, 0}));
}

TEST_F(SimTest, ProgrammerAtAnotherBaudRateHearsOnlyNoise) {
  ASSERT_TRUE(Sim_Start("ardo-gen2:gen2"));
  FT_HANDLE h = OpenGen2(115200);
  EXPECT_TRUE(Exchange(h, {0x6F, 0, 0xE7, 0, 1, 0}).empty());
  // A frame sent at the wrong rate must not count as an exchange. The same handle gets its answer
  // once the rate is right.
  EXPECT_EQ(Sim_ExchangeCount(), 0);
  FT_SetBaudRate(h, 2000000);
  EXPECT_EQ(Exchange(h, {0x6F, 0, 0xE7, 0, 1, 0}), (std::vector<uint8_t>{0x6F, 0, 0xE7, 0, 2, 6, 1}));
}

TEST_F(SimTest, UnpluggingMakesHandlesStaleEvenAfterReplugging) {
  ASSERT_TRUE(Sim_Start("ardo-gen2:gen2"));
  FT_HANDLE h = OpenGen2(2000000);
  FT_HANDLE again = 0;
  EXPECT_EQ(FT_OpenEx(kGen2, FT_OPEN_BY_DESCRIPTION, &again), FT_DEVICE_NOT_OPENED);  // held already
  Sim_Unplug(0);
  // Starts at a nonzero value so that the 0 checked below must come from the call.
  uint32_t n = 9;
  FT_CreateDeviceInfoList(&n);
  EXPECT_EQ(n, 0u);
  uint8_t b;
  EXPECT_EQ(FT_Read(h, &b, 1, &n), FT_IO_ERROR);
  EXPECT_EQ(FT_GetDeviceInfo(h, nullptr, nullptr, nullptr, nullptr), FT_DEVICE_NOT_FOUND);
  Sim_Replug(0);
  // Replugging doesn't revive the old handle; the device has to be opened again, which gives a
  // different one.
  EXPECT_EQ(FT_GetDeviceInfo(h, nullptr, nullptr, nullptr, nullptr), FT_DEVICE_NOT_FOUND);
  EXPECT_EQ(FT_OpenEx(kGen2, FT_OPEN_BY_DESCRIPTION, &again), FT_OK);
  EXPECT_NE(again, h);
}

TEST_F(SimTest, ClearToSendRefusalLastsOneWait) {
  ASSERT_TRUE(Sim_Start("ardo-gen2:gen2"));
  FT_HANDLE h = OpenGen2(2000000);
  uint32_t st = 0;
  FT_GetModemStatus(h, &st);
  EXPECT_EQ(st & FT_MODEM_STATUS_CTS, FT_MODEM_STATUS_CTS);
  Sim_InjectFault(SimFault_NoCts, 1, 1);
  FT_GetModemStatus(h, &st);
  EXPECT_EQ(st & FT_MODEM_STATUS_CTS, 0u);
  // The refusal spans 600 ms of test clock: CTS is still low after 599 and back one millisecond
  // later. The polls in between count as a single fired fault.
  Sys_SleepMs(599);
  FT_GetModemStatus(h, &st);
  EXPECT_EQ(st & FT_MODEM_STATUS_CTS, 0u);
  Sys_SleepMs(1);
  FT_GetModemStatus(h, &st);
  EXPECT_EQ(st & FT_MODEM_STATUS_CTS, FT_MODEM_STATUS_CTS);
  EXPECT_EQ(Sim_FaultsFired(), 1);
}

TEST_F(SimTest, BlockStoreKeysFollowTheRead) {
  ASSERT_TRUE(Sim_Start("ardo-gen2:gen2"));
  FT_HANDLE h = OpenGen2(2000000);
  // The key is the module byte, the fourth frame byte and the address, which the read below sends
  // high byte first as 0x01, 0x02.
  Sim_SetBlock(0x65, 0x83, 0x0102, {7, 8, 9});
  EXPECT_EQ(Exchange(h, {0x65, 0, 0x0F, 0x83, 3, 0x01, 0x02, 1}), (std::vector<uint8_t>{0x65, 0x41, 0x0F, 0x83, 3, 7, 8, 9}));
  // A block never written reads as zeros; a write goes to the block read last.
  std::vector<uint8_t> r = Exchange(h, {0x65, 0, 0x0F, 0x00, 3, 6, 0, 3});
  ASSERT_EQ(r.size(), 5u + 0x7B);
  EXPECT_EQ(r[5], 6);
  // This frame carries no block number, only the data AB CD. It lands in block 6 because the read
  // just before asked for 6, so the order of the two exchanges matters.
  EXPECT_EQ(Exchange(h, {0x65, 0, 0xF0, 0x00, 2, 0xAB, 0xCD}), (std::vector<uint8_t>{0x65, 0x41, 0xF0, 0, 1, 0}));
  EXPECT_EQ(Sim_Block(0x65, 0, 6), (std::vector<uint8_t>{0xAB, 0xCD}));
}

TEST_F(SimTest, BlockWritesKeepWhatAModuleHolds) {
  // A write announcing 255 data bytes: the module keeps 124, so reading the
  // block back answers one full frame, never more.
  struct Case {
    const char* profile;
    std::vector<uint8_t> writeHeader, read;
    size_t replySize;
  } const cases[] = {
      {"ardo-gen2:gen2", {0x65, 0, 0xF0, 0x83, 255}, {0x65, 0, 0x0F, 0x83, 3, 0xEE, 0xEE, 1}, 5u + 124},
      // The telematics store keeps the data after the address and the count.
      {"telematics-gen2:gen2", {0xBF, 0, 0xF0, 0, 255}, {0xBF, 0, 0x0F, 0, 3, 0xEE, 0xEE, 0xEE}, 5u + 121},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile);
    ASSERT_TRUE(Sim_Start(c.profile));
    FT_HANDLE h = OpenGen2(2000000);
    std::vector<uint8_t> write = c.writeHeader;
    // Five header bytes and 255 data bytes, all 0xEE. The address bytes are therefore 0xEE too,
    // which is why both reads ask for 0xEE, 0xEE.
    write.resize(5 + 255, 0xEE);
    EXPECT_EQ(Exchange(h, write).size(), 6u);
    // Asks for 300 bytes, more than a header and 255 data bytes, so an overlong reply would show
    // up instead of being cut by the buffer.
    const std::vector<uint8_t> r = Exchange(h, c.read, 300);
    ASSERT_EQ(r.size(), c.replySize);
    EXPECT_EQ(r[4], c.replySize - 5);
    Sim_Stop();
  }
}

TEST_F(SimTest, CaptureStreamWaitsForTheNextRaiseOfRts) {
  ASSERT_TRUE(Sim_Start("ardo-gen2:gen2"));
  FT_HANDLE h = OpenGen2(2000000);
  // Asks for just the 6 bytes of the acknowledgement. Exchange then drops RTS, so the raise below
  // is the new one the stream waits for.
  EXPECT_EQ(Exchange(h, {0x65, 0, 0x41, 0x02, 2, 0, 3}, 6), (std::vector<uint8_t>{0x65, 0x41, 0x41, 2, 1, 0}));
  FT_Purge(h, FT_PURGE_RX);  // the start's own purge leaves the stream waiting
  FT_SetRts(h);
  // Three samples of 18 bytes (9 channels, two bytes each) and a 6-byte closing frame: 60 bytes.
  // Bytes 2 and 3 are thus the second channel of sample 0.
  std::vector<uint8_t> s(3 * 18 + 6);
  uint32_t n = 0;
  FT_Read(h, s.data(), static_cast<uint32_t>(s.size()), &n);
  ASSERT_EQ(n, s.size());
  EXPECT_EQ(s[2], Sim_CaptureValue(1, 0) >> 8);
  EXPECT_EQ(std::vector<uint8_t>(s.end() - 6, s.end()), (std::vector<uint8_t>{0x65, 0x41, 0x41, 4, 1, 0}));
}

TEST_F(SimTest, UpdateStartWithABadChecksumOrPatternIsRefused) {
  ASSERT_TRUE(Sim_Start("ardo-gen2:gen2"));
  FT_HANDLE h = OpenGen2(2000000);
  std::vector<uint8_t> pattern;
  ASSERT_TRUE(Sys_Install_ReflashStartPattern(pattern));
  std::vector<uint8_t> f = {0x6F, 0, 0x33, 0, 0x14};
  f.insert(f.end(), pattern.begin(), pattern.end());
  f.push_back(0);
  // Sets the last byte so that the whole frame sums to 0 modulo 256: if the others sum to 0x1F0,
  // it becomes 0x10.
  auto sumToZero = [&f] { f.back() = static_cast<uint8_t>(-(std::accumulate(f.begin(), f.end() - 1, 0u))); };
  sumToZero();
  ++f.back();
  EXPECT_EQ(Exchange(h, f, 6)[2], 0x14);  // wrong checksum
  EXPECT_FALSE(Sim_InReflash());
  // The checksum is made right again after the change, so only the pattern can cause this refusal.
  // The third reply byte is 0x14 on refusal and echoes 0x33 on success.
  f[5] = static_cast<uint8_t>(f[5] + 1);  // another pattern, summing to zero
  sumToZero();
  EXPECT_EQ(Exchange(h, f, 6)[2], 0x14);
  EXPECT_FALSE(Sim_InReflash());
  f[5] = pattern[0];
  sumToZero();
  EXPECT_EQ(Exchange(h, f, 6)[2], 0x33);
  EXPECT_TRUE(Sim_InReflash());
}

TEST_F(SimTest, PacingChargesLatencyAndWireTime) {
  ASSERT_TRUE(Sim_Start("ardo-gen2:gen2"));
  FT_HANDLE h = OpenGen2(1000000);
  PortSim_SetPacing(true, 1000);
  uint64_t t0 = Sys_MonotonicMs();
  // Each byte takes 10 bits on the wire with its start and stop bits, so 100 bytes are 1,000 bits.
  std::vector<uint8_t> junk(100, 0);  // 100 bytes at 1,000,000 baud: 1 ms on the wire
  uint32_t n = 0;
  FT_Write(h, junk.data(), 100, &n);
  EXPECT_EQ(Sys_MonotonicMs() - t0, 2u);  // plus 1 ms USB latency
  PortSim_SetPacing(false, 0);
}

// What one fault does to the reply: code matters only to SimFault_ReplyCode, and reply holds at
// most the first 8 bytes expected.
struct ReplyFault {
  SimFaultKind kind;
  uint8_t code;
  std::vector<uint8_t> reply;
};

class SimReplyFaults : public SimTest, public ::testing::WithParamInterface<ReplyFault> {};

TEST_P(SimReplyFaults, FaultActsOnTheExchangeItWasInjectedFor) {
  ASSERT_TRUE(Sim_Start("ardo-gen2:gen2"));
  FT_HANDLE h = OpenGen2(2000000);
  std::vector<uint8_t> req = {0x6F, 0, 0x69, 0, 1, 0};
  // The 2 picks the second exchange after this call: the first must answer normally, the second
  // shows the fault, and the third must be normal again.
  Sim_InjectFault(GetParam().kind, 2, 1, GetParam().code);
  EXPECT_EQ(Exchange(h, req), (std::vector<uint8_t>{0x5F, 0, 0x69, 0, 1, 0}));
  std::vector<uint8_t> r = Exchange(h, req);
  // The overlong reply announces 0xC8, 200 data bytes, so only its start is compared.
  if (r.size() > 8) r.resize(8);
  EXPECT_EQ(r, GetParam().reply);
  EXPECT_EQ(Exchange(h, req), (std::vector<uint8_t>{0x5F, 0, 0x69, 0, 1, 0}));
  EXPECT_EQ(Sim_FaultsFired(), 1);
}

// Each expected reply is the normal 5F 00 69 00 01 00 with one thing changed: nothing sent, the
// last byte missing, the third byte off by one or replaced by the code, or a larger length with
// 0xEE filler.
INSTANTIATE_TEST_SUITE_P(
    Faults, SimReplyFaults,
    ::testing::Values(ReplyFault{SimFault_Silence, 0, {}},
                      ReplyFault{SimFault_ShortReply, 0, {0x5F, 0, 0x69, 0, 1}},
                      ReplyFault{SimFault_WrongEcho, 0, {0x5F, 0, 0x6A, 0, 1, 0}},
                      ReplyFault{SimFault_ReplyCode, 0x96, {0x5F, 0, 0x96, 0, 1, 0}},
                      ReplyFault{SimFault_OverlongReply, 0, {0x5F, 0, 0x69, 0, 0xC8, 0, 0xEE, 0xEE}}));

}  // namespace
