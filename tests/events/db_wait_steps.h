// Script steps that stand for the user while a window's database work
// waits on a server that does not answer. The step that starts the work
// sets started, runs it and sets ended; the steps queued after it run one a
// turn of the window's loop: a window that goes on handling its messages
// while it waits runs them inside the wait, one that does not runs the
// first one only after it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "events/sql_access.h"
#include "platform/ui/ui_test_harness.h"

// Queues the last step of a script so that it runs once no database work
// of a window waits: a step queued to follow that work (Escape, Exit) would
// otherwise run inside the wait, as the user's action meanwhile. (It waits
// by queuing itself again, behind any step queued after it.)
inline void DbTest_ThenIdle(std::function<void()> step) {
  UiTest_Then([step] {
    if (Sql_Waiting()) DbTest_ThenIdle(step);
    else step();
  });
}

struct DbWaitSteps {
  bool ended = false;
  int64_t started = 0, endedAt = 0;  // real milliseconds (steady clock)
  std::vector<int64_t> ticks;        // when each step ran
  std::vector<std::string> texts;    // what the steps read of the window meanwhile
  bool escaped = false;              // a step pressed Escape during the work

  static int64_t Now() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }

  // Runs work as the step that starts it.
  void Start(const std::function<void()>& work) {
    started = Now();
    work();
    endedAt = Now();
    ended = true;
  }

  // Queues the steps: each one records its time, does act(k) (k counting
  // from 0) and queues the next while the work has not ended. The steps
  // left when the test ends are its to drop (UiTest_DropSteps).
  void Tick(std::function<void(size_t)> act) {
    act_ = std::move(act);
    Queue();
  }

  // The longest time the window's loop ran no step between the start of
  // the work and the last step that ran while it waited.
  int64_t LongestGap() const {
    int64_t last = started, gap = 0;
    for (int64_t t : ticks) {
      gap = std::max(gap, t - last);
      last = t;
    }
    return gap;
  }

  // The window answered while the work waited: the work ended after the
  // script's Escape, at least five steps ran during it, never 200 ms apart
  // (the window's loop handled what was posted to it at least that often),
  // and one of the texts read was shown.
  void ExpectAnswered(const std::string& shown) const {
    EXPECT_TRUE(UiTest_Failures().empty()) << UiTest_Failures().front();
    EXPECT_TRUE(ended);
    EXPECT_TRUE(escaped);
    EXPECT_GE(ticks.size(), 5u);
    EXPECT_LE(LongestGap(), 200);
    EXPECT_NE(std::find(texts.begin(), texts.end(), shown), texts.end()) << ::testing::PrintToString(texts);
  }

 private:
  void Queue() {
    UiTest_Then([this] {
      if (ended) return;
      ticks.push_back(Now());
      act_(ticks.size() - 1);
      Queue();
    });
  }
  std::function<void(size_t)> act_;
};
