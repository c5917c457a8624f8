// "Maintenance Timer": the service timer of the speed-control module, its
// Current values beside the New ones; only New is edited, and PROGRAM sends
// it inside the identification block (structure generation 1 with the
// maintenance timer). The main window opens it for the command 0xDA, which
// no menu item, control or accelerator sends.
//
// Each column: with gPfArdo_MaintenanceTimer 0 every box "N/A" and every
// control greyed; with the timer off only the enable box stays (the values
// stay stored); the horn time and pulse rows only with a horn option on.
// The "Maintenance Timer" row shows the service interval less the time
// left (0 after a reset, negative when more time is left than the interval).
//
// New edits (a box that loses the focus; clipped without a message):
//   box    field                           limits     then              mask
//   0x8FF  service interval [h]            0..11000   to 1/240 h        "#####.000"  (and the timer row)
//   0x906  warning interval [h]            0..255     to 1/240 h        "#####.000"
//   0x917  horn on time [s]                0..250     -                 "#####.000"
//   0x91B  horn off time [s]               0..250     -                 "#####.000"
//   0x91D  horn pulses for the warning     0..255     whole, half even  "#####"
//   0x923  horn pulses at end of service   0..255     whole, half even  "#####"
// "Reset Timer" asks "Confirm Maintenance Timer Reset? "; Yes sets the New
// time left to the New service interval and clears bits 6 and 7 of the New
// status byte.
#pragma once

#include <cstdint>

#include "platform/ui/ui.h"

int MaintTimer_Screen(UiHandle owner);
intptr_t MaintTimer_ScreenCB(UiHandle dlg, const UiEvent& ev);
void MaintTimer_ShowValues(UiHandle dlg);
void MaintTimer_ShowNewValues(UiHandle dlg);

enum MaintTimerId : int {
  IDC_MT_EnableCur = 0x90C, IDC_MT_EnableNew = 0x90D,
  IDC_MT_ServiceCur = 0x8FE, IDC_MT_ServiceNew = 0x8FF,
  IDC_MT_WarningCur = 0x904, IDC_MT_WarningNew = 0x906,
  IDC_MT_TimerCur = 0x910, IDC_MT_TimerNew = 0x911,
  IDC_MT_Reset = 0x909,
  IDC_MT_StartUpCur = 0x90E, IDC_MT_StartUpNew = 0x90F,
  IDC_MT_ContinuousCur = 0x912, IDC_MT_ContinuousNew = 0x913,
  IDC_MT_HornOnCur = 0x916, IDC_MT_HornOnNew = 0x917,
  IDC_MT_HornOffCur = 0x919, IDC_MT_HornOffNew = 0x91B,
  IDC_MT_PulsesWarnCur = 0x91C, IDC_MT_PulsesWarnNew = 0x91D,
  IDC_MT_PulsesEndCur = 0x921, IDC_MT_PulsesEndNew = 0x923,
  IDC_MT_SpeedLimitCur = 0x924, IDC_MT_SpeedLimitNew = 0x925,
  IDC_MT_LowOilCur = 0x926, IDC_MT_LowOilNew = 0x927,
};
