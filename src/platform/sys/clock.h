// Clocks, sleeping and the test clock.
//
// Everything in the system that looks at the time or waits goes through
// these calls. With the test clock on, the wall clock and the monotonic
// clock stand still until a test advances them, and Sys_SleepMs advances
// them at once instead of sleeping: time-outs, polls and 2.5-second waits
// cost no real time in tests, and the simulator sees the same time.
#pragma once

#include <cstdint>

// A calendar date and time of day, field for field the record the dialogs
// and the module clock use. wDayOfWeek: 0 = Sunday.
struct SysTime {
  uint16_t wYear = 0;
  uint16_t wMonth = 0;
  uint16_t wDayOfWeek = 0;
  uint16_t wDay = 0;
  uint16_t wHour = 0;
  uint16_t wMinute = 0;
  uint16_t wSecond = 0;
  uint16_t wMilliseconds = 0;
};

void Sys_LocalTime(SysTime& out);
void Sys_UtcTime(SysTime& out);

// Milliseconds since an arbitrary start; never goes back.
uint64_t Sys_MonotonicMs();

// Sleeps ms milliseconds (advances the test clock when it is on).
void Sys_SleepMs(uint32_t ms);

// Test clock. Enabling starts it at the given local time; the monotonic
// clock starts at 0. Without a test zone (time_zone.h) local time and UTC are
// the same; with one, set before enabling, UTC follows from the zone.
void Sys_TestClock_Enable(const SysTime& localStart);
void Sys_TestClock_Disable();
bool Sys_TestClock_IsOn();
void Sys_TestClock_AdvanceMs(uint64_t ms);

// Called with the elapsed milliseconds every time the test clock moves, so
// that a simulator or a timer queue can follow it. One listener; nullptr
// removes it.
using Sys_ClockListener = void (*)(uint64_t nowMs);
void Sys_TestClock_SetListener(Sys_ClockListener listener);
// Whether a listener follows the test clock's steps.
bool Sys_TestClock_Listened();
