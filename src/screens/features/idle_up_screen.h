// "Idle Control - RPM Based Idle Up": the RPM-based idle-up settings of the
// idle-control module, Current beside New. Two idle-ups, each with its APPS 1
// and APPS 2 voltages, its target engine speed, its gains Kp and Ki (with
// the slips they give) and its ramp; the engine's idle and maximum speed,
// the RPM signal filter and the throttle boost. Four capture buttons take
// pedal voltages and the engine speed from the running engine into New.
//
// The idle-control page opens it from its New "IdleUp #1 ON" / "IdleUp #2
// ON" boxes on RPM-capable modules that are not T6 trucks; the screen edits
// the New settings in place, and the page shows the idle-up enables and
// voltages again when it has closed.
//
// Where a setting cannot apply, the New column's filler sets it to 0: the
// ramp switches while New RPM idle-up is off, the throttle boost without the
// extended data structure. The Current column shows such a setting off and
// keeps what the module holds: no screen writes a Current field.
#pragma once

#include <cstdint>

#include "foundation/real.h"
#include "platform/ui/ui.h"

// Builds the screen over owner and runs it; returns 0.
int IdleUp_Screen(UiHandle owner);
intptr_t IdleUp_ScreenCB(UiHandle dlg, const UiEvent& ev);
// The column fillers: Current (once, when the screen opens) and New (at
// the opening and after the New ramp, filter and "Enable RPM Idle Up" boxes).
void IdleUp_ShowValues(UiHandle dlg);
void IdleUp_ShowNewValues(UiHandle dlg);

// The slips of idle-up gains in percent (extended precision, in the order
// of operations the module's documentation gives): Kp slip from the APPS 1
// voltage, Kp and the idle-up RPM [Hz]; Ki slip from Ki, Kp and the APPS 1
// voltage. A Kp or a voltage of 0 gives a value that is not finite; the
// screen shows "N/A" for it.
Real IdleUp_KpSlip(Real apps1V, Real kp, Real rpmHz);
Real IdleUp_KiSlip(Real ki, Real kp, Real apps1V);

// Control ids (Current and New twins).
enum IdleUpId : int {
  IDC_IDLEUP_RpmOnCur = 0x600, IDC_IDLEUP_RpmOnNew = 0x630,
  IDC_IDLEUP_BoostCur = 0x601, IDC_IDLEUP_BoostNew = 0x631,
  IDC_IDLEUP_Up1OnCur = 0x602, IDC_IDLEUP_Up1OnNew = 0x632,
  IDC_IDLEUP_Up1Apps1Cur = 0x603, IDC_IDLEUP_Up1Apps1New = 0x633,
  IDC_IDLEUP_Up1Apps2Cur = 0x604, IDC_IDLEUP_Up1Apps2New = 0x634,
  IDC_IDLEUP_Up1RpmCur = 0x605, IDC_IDLEUP_Up1RpmNew = 0x635,
  IDC_IDLEUP_Kp1Cur = 0x606, IDC_IDLEUP_Kp1New = 0x636,
  IDC_IDLEUP_Ki1Cur = 0x607, IDC_IDLEUP_Ki1New = 0x637,
  IDC_IDLEUP_Ramp1OnCur = 0x608, IDC_IDLEUP_Ramp1OnNew = 0x638,
  IDC_IDLEUP_Ramp1TimeCur = 0x609, IDC_IDLEUP_Ramp1TimeNew = 0x639,
  IDC_IDLEUP_Up2OnCur = 0x60A, IDC_IDLEUP_Up2OnNew = 0x63A,
  IDC_IDLEUP_Up2Apps1Cur = 0x60B, IDC_IDLEUP_Up2Apps1New = 0x63B,
  IDC_IDLEUP_Up2Apps2Cur = 0x60C, IDC_IDLEUP_Up2Apps2New = 0x63C,
  IDC_IDLEUP_Up2RpmCur = 0x60D, IDC_IDLEUP_Up2RpmNew = 0x63D,
  IDC_IDLEUP_Kp2Cur = 0x60E, IDC_IDLEUP_Kp2New = 0x63E,
  IDC_IDLEUP_Ki2Cur = 0x60F, IDC_IDLEUP_Ki2New = 0x63F,
  IDC_IDLEUP_Ramp2OnCur = 0x610, IDC_IDLEUP_Ramp2OnNew = 0x640,
  IDC_IDLEUP_Ramp2TimeCur = 0x611, IDC_IDLEUP_Ramp2TimeNew = 0x641,
  IDC_IDLEUP_FilterCur = 0x612, IDC_IDLEUP_FilterNew = 0x642,
  IDC_IDLEUP_MaxRpmCur = 0x613, IDC_IDLEUP_MaxRpmNew = 0x643,
  IDC_IDLEUP_IdleRpmCur = 0x614, IDC_IDLEUP_IdleRpmNew = 0x644,
  // The slips (display only), idle-up 1 Kp, Ki, idle-up 2 Kp, Ki.
  IDC_IDLEUP_SlipCur = 0x618, IDC_IDLEUP_SlipNew = 0x648,
  IDC_IDLEUP_Capture1 = 0x660, IDC_IDLEUP_Capture2 = 0x661,
  IDC_IDLEUP_CaptureMax = 0x662, IDC_IDLEUP_CaptureIdle = 0x663,
  IDC_IDLEUP_Exit = 0x664,
};
