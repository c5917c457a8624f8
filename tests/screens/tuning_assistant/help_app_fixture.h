// Fixture of the help application and extended-algorithm dialog tests: the
// tuning dialogs' fixture (test harness, records and flags cleared, fonts of
// the default screen size) with the help application's work area back at
// program start, a Gen 2 module's scale and a 0.5 V to 4.5 V pedal.
#pragma once

#include <string>
#include <vector>

#include "screens/speed_tuning/tuning_fixture.h"
#include "screens/tuning_assistant/help_app_model.h"
#include "screens/tuning_assistant/help_app_screen.h"
#include "settings/module_state.h"
#include "settings/speed_calc.h"

class HelpAppTest : public TuningTest {
 public:
  // The work area as at program start (the page tests use it too).
  static void ResetWorkArea() {
    gHelpForward = gHelpOpened = 0;
    gHelpCopyToNC = 0;
    gHelpCopyFrom.fill(0);
    gHelpCopyTo.fill(0);
    for (HelpWords* w : {&gHelpKpClone, &gHelpKiClone, &gHelpKdClone, &gHelpApps1DigClone, &gHelpApps2DigClone,
                         &gHelpKpBp, &gHelpKiBp, &gHelpKdBp})
      w->fill(0);
    for (HelpReals* r : {&gHelpHzClone, &gHelpApps1VClone, &gHelpApps2VClone, &gHelpKpOnsetPctBp,
                         &gHelpKiModPctBp, &gHelpKdModPctBp, &gHelpThrRedV})
      r->fill(0);
    gHelpAppsSyncClone.fill(0);
  }

 protected:
  void SetUp() override {
    TuningTest::SetUp();
    ResetWorkArea();
    gGen2Product = 1;
    gIdleApps1V = gIdleApps2V = 0.5L;
    gWOTApps1V = gWOTApps2V = 4.5L;
    Limits_Init(0);
  }

  // Forward speed n in New: switch on, limit frequency, APPS1 voltage (APPS2
  // the same) and gains.
  static void Forward(int n, Real hz, Real apps1V, Real kp, Real ki, Real kd) {
    const HelpSpeedRefs s = Velomance_SpeedRefs(n, true);
    *s.on = 1;
    *s.onHz = hz;
    *s.apps1V = *s.apps2V = apps1V;
    *s.kp = *s.offHz = kp;
    *s.ki = *s.onDelay = ki;
    *s.kd = *s.offDelay = kd;
  }
  // Reverse speed n: its tuning record and separate speed limit.
  static void Reverse(int n, Real hz, Real apps1V, Real kp, Real ki, Real kd) {
    const HelpSpeedRefs s = Velomance_SpeedRefs(n, false);
    *s.tuneHz = *s.onHz = hz;
    *s.apps1V = *s.apps2V = apps1V;
    *s.kp = *s.offHz = kp;
    *s.ki = *s.onDelay = ki;
    *s.kd = *s.offDelay = kd;
  }
  // The gains of speed n as New holds them, forward or reverse.
  static std::vector<Real> Gains(int n, bool forward) {
    const HelpSpeedRefs s = Velomance_SpeedRefs(n, forward);
    return {*s.kp, *s.ki, *s.kd, *s.offHz, *s.onDelay, *s.offDelay};
  }

  // Opens the help application and runs the steps in it; the last must
  // close it.
  static void Help(std::vector<std::function<void()>> steps) {
    Run([](UiHandle owner) { return static_cast<int>(Velomance_HelpApp_Screen(owner)); }, std::move(steps));
  }
};
