// A read that waits on the test clock: the bytes it gets and the clock's
// value when it returns are the same whether the clock moves a millisecond
// at a time (a listener follows its steps) or straight to the time-out (a
// device with nothing more to send and nobody watching the steps).
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/sys/clock.h"
#include "platform/usb/port_sim.h"
#include "sim/sim.h"

namespace {

constexpr uint32_t kSilentReadTimeoutMs = 250;

int gSilentReadSteps = 0;
void SilentReadCountStep(uint64_t) { ++gSilentReadSteps; }

struct SilentReadCase {
  const char* name;
  std::function<void(FT_HANDLE)> before;  // what the host did before the read
  uint32_t want;                          // bytes the read asks for
  int got;                                // bytes it gets (-1: as many as come)
  uint64_t waitedMs;                      // test-clock time it takes
};

struct SilentReadOutcome {
  std::vector<uint8_t> bytes;
  uint64_t waitedMs = 0;
  int steps = 0;
};

void SilentReadWrite(FT_HANDLE h, const std::vector<uint8_t>& frame) {
  uint32_t n = 0;
  FT_Write(h, frame.data(), static_cast<uint32_t>(frame.size()), &n);
}

const std::vector<uint8_t> kSilentReadIdRequest = {0x6F, 0, 0x69, 0, 1, 0};

SilentReadOutcome SilentReadRun(const SilentReadCase& c, bool listened) {
  Sys_TestClock_Enable(SysTime{2026, 3, 0, 1, 8, 0, 0, 0});
  EXPECT_TRUE(Sim_Start("ardo-gen2:gen2"));
  FT_HANDLE h = 0;
  EXPECT_EQ(FT_OpenEx("Corvan Device Programmer - Gen 2", FT_OPEN_BY_DESCRIPTION, &h), FT_OK);
  EXPECT_EQ(FT_SetBaudRate(h, 2000000), FT_OK);
  EXPECT_EQ(FT_SetTimeouts(h, kSilentReadTimeoutMs, kSilentReadTimeoutMs), FT_OK);
  c.before(h);
  gSilentReadSteps = 0;
  if (listened) Sys_TestClock_SetListener(SilentReadCountStep);
  SilentReadOutcome out;
  out.bytes.resize(c.want);
  uint32_t n = 0;
  const uint64_t start = Sys_MonotonicMs();
  EXPECT_EQ(FT_Read(h, out.bytes.data(), c.want, &n), FT_OK);
  out.waitedMs = Sys_MonotonicMs() - start;
  out.bytes.resize(n);
  out.steps = gSilentReadSteps;
  Sys_TestClock_SetListener(nullptr);
  FT_Close(h);
  Sim_Stop();
  Sys_TestClock_Disable();
  return out;
}

TEST(SilentRead, BytesAndClockAreTheSameWithTheClockStepsWatchedOrNot) {
  const std::vector<SilentReadCase> cases = {
      {"nothing asked, RTS raised", [](FT_HANDLE h) { FT_SetRts(h); }, 10, 0, kSilentReadTimeoutMs},
      {"a reply held back by RTS low", [](FT_HANDLE h) { SilentReadWrite(h, kSilentReadIdRequest); }, 10, 0,
       kSilentReadTimeoutMs},
      {"a reply shorter than asked",
       [](FT_HANDLE h) {
         SilentReadWrite(h, kSilentReadIdRequest);
         FT_SetRts(h);
       },
       255, -1, kSilentReadTimeoutMs},
      {"a capture stream that flows at its own pace",
       [](FT_HANDLE h) {
         SilentReadWrite(h, {0x65, 0, 0x41, 0x02, 2, 0, 3});
         FT_SetRts(h);
         std::vector<uint8_t> ack(6);
         uint32_t n = 0;
         FT_Read(h, ack.data(), 6, &n);
         FT_ClrRts(h);
         FT_Purge(h, FT_PURGE_RX);
         FT_SetRts(h);
       },
       3 * 18 + 6 + 1, 3 * 18 + 6, kSilentReadTimeoutMs},
  };
  for (const SilentReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    const SilentReadOutcome jumped = SilentReadRun(c, false);
    const SilentReadOutcome stepped = SilentReadRun(c, true);
    EXPECT_EQ(jumped.bytes, stepped.bytes);
    EXPECT_EQ(jumped.waitedMs, stepped.waitedMs);
    EXPECT_EQ(jumped.waitedMs, c.waitedMs);
    if (c.got >= 0) EXPECT_EQ(jumped.bytes.size(), static_cast<size_t>(c.got));
    // Watched, the clock still moves a millisecond at a time.
    EXPECT_GE(stepped.steps, static_cast<int>(c.waitedMs) / 2);
  }
  // A whole reply comes at once, without a wait.
  const SilentReadCase whole = {"a whole reply",
                                [](FT_HANDLE h) {
                                  SilentReadWrite(h, kSilentReadIdRequest);
                                  FT_SetRts(h);
                                },
                                1, 1, 0};
  EXPECT_EQ(SilentReadRun(whole, false).waitedMs, 0u);
}

}  // namespace
