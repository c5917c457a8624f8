/*
 * Serves wall time, monotonic time and sleeping either from the real clocks or from a test clock
 * held in file-level variables. Each reading or sleeping call checks gTestClockOn first and
 * otherwise uses the system's clocks. The test clock keeps a UTC count and a monotonic count that
 * advance together by the same step, after which the listener is told. A zone from
 * Sys_TimeZone_Test shifts local time whether or not the test clock is on.
 */
#include "platform/sys/clock.h"

#include "platform/sys/time_zone.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace {
bool gTestClockOn = false;
int64_t gTestEpochMs = 0;   // UTC of the test clock, ms since 1970
uint64_t gTestMonoMs = 0;   // monotonic ms of the test clock
Sys_ClockListener gListener = nullptr;

void FromEpochMs(int64_t ms, SysTime& out) {
  std::time_t secs = static_cast<std::time_t>(ms / 1000);
  std::tm tm{};
  gmtime_r(&secs, &tm);
  out.wYear = static_cast<uint16_t>(tm.tm_year + 1900);
  out.wMonth = static_cast<uint16_t>(tm.tm_mon + 1);
  out.wDayOfWeek = static_cast<uint16_t>(tm.tm_wday);
  out.wDay = static_cast<uint16_t>(tm.tm_mday);
  out.wHour = static_cast<uint16_t>(tm.tm_hour);
  out.wMinute = static_cast<uint16_t>(tm.tm_min);
  out.wSecond = static_cast<uint16_t>(tm.tm_sec);
  out.wMilliseconds = static_cast<uint16_t>(ms % 1000);
}

void FromTm(const std::tm& tm, int ms, SysTime& out) {
  out.wYear = static_cast<uint16_t>(tm.tm_year + 1900);
  out.wMonth = static_cast<uint16_t>(tm.tm_mon + 1);
  out.wDayOfWeek = static_cast<uint16_t>(tm.tm_wday);
  out.wDay = static_cast<uint16_t>(tm.tm_mday);
  out.wHour = static_cast<uint16_t>(tm.tm_hour);
  out.wMinute = static_cast<uint16_t>(tm.tm_min);
  out.wSecond = static_cast<uint16_t>(tm.tm_sec);
  out.wMilliseconds = static_cast<uint16_t>(ms);
}
// Local wall time under the test zone, ms since 1970 (as UTC).
int64_t TestZoneLocalMs(const SysTimeZoneInfo& zone, int64_t utcMs) {
  // Rounds the seconds down before 1970 too, so that rest stays within 0 to 999: utcMs -1 gives
  // secs -1 and rest 999, where plain division would give 0 and -1.
  int64_t secs = utcMs >= 0 ? utcMs / 1000 : -((-utcMs + 999) / 1000);
  int64_t rest = utcMs - secs * 1000;
  return Sys_TimeZone_UtcToLocal(zone, secs) * 1000 + rest;
}

int64_t NowUtcMs() {
  auto now = std::chrono::system_clock::now();
  return std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
}
}  // namespace

void Sys_LocalTime(SysTime& out) {
  const SysTimeZoneInfo* zone = Sys_TimeZone_Test();
  if (gTestClockOn) {
    FromEpochMs(zone ? TestZoneLocalMs(*zone, gTestEpochMs) : gTestEpochMs, out);
    return;
  }
  if (zone) {
    FromEpochMs(TestZoneLocalMs(*zone, NowUtcMs()), out);
    return;
  }
  auto ms = NowUtcMs();
  std::time_t secs = static_cast<std::time_t>(ms / 1000);
  std::tm tm{};
  localtime_r(&secs, &tm);
  FromTm(tm, static_cast<int>(ms % 1000), out);
}

void Sys_UtcTime(SysTime& out) {
  if (gTestClockOn) {
    FromEpochMs(gTestEpochMs, out);
    return;
  }
  auto now = std::chrono::system_clock::now();
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  FromEpochMs(ms, out);
}

uint64_t Sys_MonotonicMs() {
  if (gTestClockOn) return gTestMonoMs;
  auto now = std::chrono::steady_clock::now();
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count());
}

void Sys_SleepMs(uint32_t ms) {
  if (gTestClockOn) {
    // The listener runs inside this call, so a caller that polls between sleeps sees its effects
    // as soon as the sleep returns.
    Sys_TestClock_AdvanceMs(ms);
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void Sys_TestClock_Enable(const SysTime& localStart) {
  std::tm tm{};
  tm.tm_year = localStart.wYear - 1900;
  tm.tm_mon = localStart.wMonth - 1;
  tm.tm_mday = localStart.wDay;
  tm.tm_hour = localStart.wHour;
  tm.tm_min = localStart.wMinute;
  tm.tm_sec = localStart.wSecond;
  // timegm reads the fields as UTC, so the machine's own zone does not enter. wDayOfWeek is
  // ignored here; FromEpochMs works the weekday out from the date.
  int64_t localSecs = static_cast<int64_t>(timegm(&tm));
  if (const SysTimeZoneInfo* zone = Sys_TimeZone_Test()) {
    gTestEpochMs = Sys_TimeZone_LocalToUtc(*zone, localSecs) * 1000 + localStart.wMilliseconds;
  } else {
    gTestEpochMs = localSecs * 1000 + localStart.wMilliseconds;
  }
  gTestMonoMs = 0;
  gTestClockOn = true;
}

void Sys_TestClock_Disable() {
  gTestClockOn = false;
  // Has to be set again for the next run, before or after enabling: Sys_TestClock_Enable leaves
  // the listener alone.
  gListener = nullptr;
}

bool Sys_TestClock_IsOn() { return gTestClockOn; }

void Sys_TestClock_AdvanceMs(uint64_t ms) {
  if (!gTestClockOn) return;
  gTestEpochMs += static_cast<int64_t>(ms);
  gTestMonoMs += ms;
  // Both counts have moved by now, so a listener that reads the clock sees the new time. It gets
  // the total since enabling, not the step: advances of 100 and 50 pass 100, then 150.
  if (gListener) gListener(gTestMonoMs);
}

void Sys_TestClock_SetListener(Sys_ClockListener listener) { gListener = listener; }

bool Sys_TestClock_Listened() { return gListener != nullptr; }
