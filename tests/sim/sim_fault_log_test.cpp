// The speed-control module's faults log in the simulator: the total in each
// reply, blocks from the offset, the end of the log, a replaced log.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sys/clock.h"
#include "platform/usb/port_sim.h"
#include "sim/sim.h"

namespace {

class SimFaultLog : public ::testing::Test {
 protected:
  void SetUp() override { Sys_TestClock_Enable(SysTime{2026, 3, 0, 1, 8, 0, 0, 0}); }
  void TearDown() override {
    Sim_Stop();
    Sys_TestClock_Disable();
  }
  static std::vector<uint8_t> Read(uint16_t offset, uint8_t blocks) {
    FT_HANDLE h = 0;
    EXPECT_EQ(FT_OpenEx("Corvan Device Programmer - Gen 2", FT_OPEN_BY_DESCRIPTION, &h), FT_OK);
    FT_SetBaudRate(h, 2000000);
    FT_SetTimeouts(h, 100, 100);
    const std::vector<uint8_t> frame = {0x65, 0, 0x0F, 0x81, 3, static_cast<uint8_t>(offset >> 8),
                                        static_cast<uint8_t>(offset), blocks};
    uint32_t n = 0;
    FT_Write(h, frame.data(), static_cast<uint32_t>(frame.size()), &n);
    FT_SetRts(h);
    std::vector<uint8_t> r(255);
    FT_Read(h, r.data(), 255, &n);
    r.resize(n);
    FT_ClrRts(h);
    FT_Close(h);
    return r;
  }
};

TEST_F(SimFaultLog, RepliesCarryTheTotalAndTheBlocksFromTheOffset) {
  ASSERT_TRUE(Sim_Start("ardo-gen2:gen2"));
  const std::vector<uint8_t> log = Sim_FaultLog();
  ASSERT_EQ(log.size(), 1800u);  // 100 samples of 9 channels
  // The first word is channel 1 of sample 0, high byte first.
  EXPECT_EQ(log[0] << 8 | log[1], Sim_CaptureValue(0, 0));
  struct Case {
    uint16_t offset;
    uint8_t blocks;
    size_t bytes;
  } const cases[] = {{0, 1, 32}, {32, 3, 96}, {1792, 1, 8}, {1800, 1, 0}, {4000, 3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    const std::vector<uint8_t> r = Read(c.offset, c.blocks);
    ASSERT_EQ(r.size(), 5 + 2 + c.bytes);
    EXPECT_EQ(r[2], 0x0F);
    EXPECT_EQ(r[3], 0x81);
    EXPECT_EQ(r[4], 2 + c.bytes);
    EXPECT_EQ(r[5] << 8 | r[6], 1800);
    EXPECT_TRUE(std::equal(r.begin() + 7, r.end(), log.begin() + std::min<size_t>(c.offset, log.size())));
  }
}

TEST_F(SimFaultLog, AReplacedLogAnnouncesItsTotal) {
  ASSERT_TRUE(Sim_Start("ardo-gen2:gen2"));
  Sim_SetFaultLog({1, 2, 3, 4}, 1234);  // fewer bytes than the total says
  std::vector<uint8_t> r = Read(0, 1);
  EXPECT_EQ(r, (std::vector<uint8_t>{0x65, 0x41, 0x0F, 0x81, 6, 0x04, 0xD2, 1, 2, 3, 4}));
  Sim_SetFaultLog({});
  r = Read(0, 1);
  EXPECT_EQ(r, (std::vector<uint8_t>{0x65, 0x41, 0x0F, 0x81, 2, 0, 0}));
  // Every start brings the log of 1,800 bytes back.
  ASSERT_TRUE(Sim_Start("ardo-gen2:gen2"));
  EXPECT_EQ(Sim_FaultLog().size(), 1800u);
}

}  // namespace
