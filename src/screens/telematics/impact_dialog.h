// The "Impact Control" dialog, opened from the speed-control page and the
// speed-control configuration screen: the impact sensor's Current settings
// beside their New copy (telematics settings, Xds2Impact...), its mounting
// calibration, and for a telematics module its clock, its event count and
// the export of its event memory (impact_log.h).
//
// New edits are stored at once (no cancel):
//   thresholds [g]         "#####.0000", 0.002929687 .. 12, "," removed first
//   "Log Interval"         "###,##0", 0 .. 15, whole (halves to even); the New
//                          value is gTelem_Xds2ImpactMaxSoftImpactEventsPerMin
//   horn on / off [mS]     "###,##0", 10 .. 30,000, whole
//   X-, Y-, Z-Axis [g]     "###0.0000", -12 .. 12 (working values only)
//   "Vertical Axis"        "####0", 1 .. 3 (1 Z, 2 Y, 3 X), whole
// A threshold or the log interval that differs from its Current value
// stamps today's date into the New edit date; nothing else does. A Current
// orientation outside 1..3 shows as 1; the Current record keeps it.
// Display rules per column: a threshold shows "N/A" (greyed) while its
// sensor is off, a soft threshold also while its soft switch is off; the
// log interval applies while a sensor and its soft switch are both on; the
// horn times while the horn is on; with neither sensor on the horn and
// priority-4 check boxes are greyed and the horn times "N/A".
//
// "GET X, Y, Z Data": Cmd 0x41 / 1, Len 1 to 0x65 when
// gPfArdo_ExtendedDataStructureFlag is 2, else to 0xBF; three signed
// counts of 0.002929687 g, high byte first, X Y Z at frame bytes 17-22
// (21-26 with the flag at 2 and a PWM pedal). Only an accepted reply that
// carries those bytes changes the axes; a failed or short one changes
// nothing (a short one says "X, Y, Z data could not be read from the ECM"). "Calibrate Vertical Axis": the first of Z, Y, X whose reading
// reaches 0.8 g becomes the vertical axis with its reading as the
// compensation; none: Z.
//
// "Set ECM Time" opens the access-control "Set ECM Date and Time" screen
// over the New telematics clock (copied into gAcc_ProgramEcmClock and the
// New access-control date and time, and back afterwards). With
// gPfArdo_ExtendedDataStructureFlag at 2 the export, the clock button and
// the clock and count fields are hidden.
#pragma once

#include <cstdint>

#include "platform/ui/ui.h"

enum ImpactDialogId : int {
  IDC_IMP_Export = 0xD00,     // "Export Event Log"
  IDC_IMP_SetEcmTime,         // "Set ECM Time"
  IDC_IMP_Exit,
  IDC_IMP_GetXyz,             // "GET X, Y, Z Data"
  IDC_IMP_Calibrate,          // "Calibrate Vertical Axis"
  // The twin controls: Current id = New id + 0x80.
  IDC_IMP_XYOn = 0xD10, IDC_IMP_XYThreshold, IDC_IMP_ZOn, IDC_IMP_ZThreshold,
  IDC_IMP_SoftXYOn, IDC_IMP_SoftXYThreshold, IDC_IMP_SoftZOn, IDC_IMP_SoftZThreshold,
  IDC_IMP_LogInterval, IDC_IMP_HornOn, IDC_IMP_HornOnMs, IDC_IMP_HornOffMs, IDC_IMP_Priority4,
  IDC_IMP_AxisX, IDC_IMP_AxisY, IDC_IMP_AxisZ, IDC_IMP_Vertical,
  // Current column only.
  IDC_IMP_EcmDate = 0xDB0, IDC_IMP_EcmTime, IDC_IMP_EventCount, IDC_IMP_EditDate,
};
constexpr int ImpactDlg_Cur(int newId) { return newId + 0x80; }

// Shows the dialog modally over owner; returns when it closes.
void Impact_Dialog(UiHandle owner);
intptr_t Impact_Callback(UiHandle dlg, const UiEvent& ev);
