// The speed-sensor capture of a speed limit, one pipeline for speeds 1 to
// 6, forward and reverse: the speed-control page's capture buttons (speeds
// 1 and 2) and those of the speed limits 3 to 6 screens describe their
// target as a SpeedCaptureTarget and run SpeedCapture_Run.
//
// A capture takes one live sample from the running module (drive wheels
// raised, throttle held at the wanted speed), or the values the live
// tuning window captured, and turns it into a whole speed limit in the New
// settings: the APPS thresholds (and counts on percent-throttle modules) at
// which the limit applies, the frequency to hold and the gains of the
// speed-tuning algorithm. Nothing is written to the module.
#pragma once

#include <array>
#include <cstdint>

#include "app/pages/page_decl.h"
#include "foundation/real.h"
#include "platform/ui/ui.h"

// Where one capture lands: the New fields of one speed in one direction.
struct SpeedCaptureTarget {
  bool reverse;                    // the speed's separate reverse set
  int32_t captureCode;             // the tuning window's code: n, or 11 x n for reverse speed n
  const int32_t& algorithmOn;      // the speed's tuning-algorithm switch (reverse: the forward speed's)
  std::array<Real*, 4> algorithm;  // the algorithm's store: Hz, Kp, Ki, Kd
  std::array<Real*, 4> kept;       // the plain limit's store: On Hz, Off Hz, On delay, Off delay
  std::array<PageRef, 6> fields;   // New APPS1, APPS2, On Hz, Off Hz, On delay, Off delay
  uint16_t& apps1Dig;              // the A/D counts of a percent-throttle module
  uint16_t& apps2Dig;
  int32_t& side;                   // their agreement (Sensor_SyncCounts)
  std::array<int, 6> boxes;        // the New boxes of the six fields (absent ids do nothing)
};

// Runs the capture for target on the screen dlg (the tuning window's
// owner). Every failure ends it with its message (or none, when the
// tuning window was closed without its capture) and leaves the settings as
// they were; the identification it runs refreshes the feature flags
// whatever follows.
void SpeedCapture_Run(UiHandle dlg, const SpeedCaptureTarget& target);
// Its reading of the accepted live sample in gRxBuf: the pedal voltages
// (frame bytes 5-8; with a PWM pedal from the on-times at 15-18, the timer
// of a digital capture, reverse or percent throttle, at 6 MHz, else 16 MHz)
// and the speed-sensor frequency (the period at 9-10; 0 without one), with
// gInputFullScale and gAdcFullCount set for them. False, taking nothing,
// when the reply is too short for them.
bool SpeedCapture_TakeSample(bool digital, Real& apps1V, Real& apps2V, Real& hz);
