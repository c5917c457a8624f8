// STAND-IN definitions (weak) of the foundation's track-direction routines;
// see input_range_standins.h. The dual-joystick form of Input_Range_Check is
// the owner's; this one has the pedal and joystick forms only.
#include "link/input_range_standins.h"

#include "settings/ardo_settings.h"
#include "settings/shared_inputs.h"

// Compares each track's idle and WOT voltages to tell whether it runs backwards, mirrors voltages,
// and maps track 1 onto track 2. The joystick setting swaps in its own voltages; equal ends count
// as not inverted.
__attribute__((weak)) int32_t Input_Is_Inverted() {
  if (gArdo_Xds1JoyStickAPPSTurnedONEnabled != 0) return gArdo_WOTApps1V < gArdo_IdleApps1V ? 1 : 0;
  return gWOTApps1V < gIdleApps1V ? 1 : 0;
}

__attribute__((weak)) int32_t Input_Is_Inverted2() {
  if (gArdo_Xds1JoyStickAPPSTurnedONEnabled != 0) return gArdo_WOTApps1V < gArdo_IdleApps1V ? 1 : 0;
  return gWOTApps2V < gIdleApps2V ? 1 : 0;
}

__attribute__((weak)) Real Input_Flip(Real x) {
  // The joystick mirrors about its idle point: with idle 2.5, 4.0 becomes 1.0. The pedal form
  // below swaps the track's ends instead.
  if (gArdo_Xds1JoyStickAPPSTurnedONEnabled != 0) return 2.0L * gArdo_IdleApps1V - x;
  return (gIdleApps1V + gWOTApps1V) - x;
}

__attribute__((weak)) Real Input_Flip2(Real x) {
  if (gArdo_Xds1JoyStickAPPSTurnedONEnabled != 0) return x;
  return (gIdleApps2V + gWOTApps2V) - x;
}

__attribute__((weak)) Real Input_Range_Check(Real x) {
  const Real i1 = gIdleApps1V, w1 = gWOTApps1V, i2 = gIdleApps2V, w2 = gWOTApps2V;
  Real y = x;
  if (gArdo_Xds1JoyStickAPPSTurnedONEnabled == 0) {
    // Linear between the ends: tracks 1 to 4 and 0.5 to 2 turn x = 2 into 1.0. Equal track-1 ends
    // would divide by zero, so they give i2.
    y = w1 == i1 ? i2 : i2 + (x - i1) / (w1 - i1) * (w2 - i2);
    if (w2 > i2 && y > w2) y = w2;
  }
  // Overrides the result above with one of track 2's two end voltages, in joystick mode too.
  if (gArdo_EtcAcceleratorPedalIdleSwitchEnabled != 0 && gArdo_IdleSwitchOnOutputONLY == 0) {
    const Real t = gArdo_IdleSwitchTransitionV;
    if (w1 >= i1)
      y = x > t ? w2 : i2;
    else
      y = x > t ? i2 : w2;
  }
  return y;
}
