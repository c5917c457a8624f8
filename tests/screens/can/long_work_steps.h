// The step with which the long work tests click inside a window's poll.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/sys/clock.h"
#include "screens/receivers/live_steps.h"

// A step that runs once ms of the test clock have passed since the step
// before it ran (the clock runs on by itself only inside a poll loop's
// waits: the step moves it on too).
inline LiveWait After(uint64_t ms, std::function<void()> then) {
  auto until = std::make_shared<uint64_t>(0);
  return {[until, ms] {
            const uint64_t now = Sys_MonotonicMs();
            if (*until == 0) *until = now + ms;
            if (now >= *until) return true;
            UiTest_AdvanceMs(std::min<uint64_t>(10, *until - now));
            return false;
          },
          std::move(then)};
}
