// Script steps for the receiver's live windows: each step waits until its
// condition holds (checked at every turn of the window's pump), then runs,
// in order.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/ui_test_harness.h"

struct LiveWait {
  std::function<bool()> until;
  std::function<void()> then;
};

// Each pending step holds the queue; the last step run frees it.
struct LiveStepper {
  std::shared_ptr<std::vector<LiveWait>> queue;
  std::shared_ptr<size_t> index;
  void operator()() const {
    LiveWait& w = (*queue)[*index];
    if (!w.until()) {
      UiTest_Then(*this);
      return;
    }
    // The next step is queued first: a step that starts a live loop (a
    // click on a button that posts it) runs the loop inside itself, and
    // the loop's pump must find the steps that follow.
    if (++*index < queue->size()) UiTest_Then(*this);
    w.then();
  }
};

inline void LiveDrive(std::vector<LiveWait> waits) {
  UiTest_Then(LiveStepper{std::make_shared<std::vector<LiveWait>>(std::move(waits)), std::make_shared<size_t>(0)});
}
