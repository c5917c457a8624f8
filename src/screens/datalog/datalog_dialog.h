// The "Data Logging" dialog: one section per loggable module function
// (Tessarin, Ardo1, Shut Down; the idle-control section has no log), each
// with its signal selection, duration, LOG button and "Turn On" option, then
// "Open File" and "Exit". A LOG run identifies the module, streams the
// chosen number of seconds of samples into the log store and opens the
// product's graph window.
#pragma once

#include <cstdint>

#include "platform/ui/ui.h"

// Control ids.
enum DataLogId : int {
  IDC_DL_TessParams = 1508, IDC_DL_TessDuration = 1506, IDC_DL_TessLog = 1507, IDC_DL_TessTurnOn = 1524,
  IDC_DL_ArdoParams = 1509, IDC_DL_ArdoDuration = 1515, IDC_DL_ArdoLog = 1518, IDC_DL_ArdoTurnOn = 1525,
  IDC_DL_SdParams = 1510, IDC_DL_SdDuration = 1516, IDC_DL_SdLog = 1519, IDC_DL_SdTurnOn = 1526,
  IDC_DL_IdleParams = 1511, IDC_DL_IdleDuration = 1517, IDC_DL_IdleLog = 1520, IDC_DL_IdleTurnOn = 1527,
  IDC_DL_OpenFile = 1522, IDC_DL_Exit = 1523, IDC_DL_Status = 1521, IDC_DL_Progress = 1540,
};

int32_t DataLog_Screen(UiHandle parent);
intptr_t DataLog_Proc(UiHandle dlg, const UiEvent& ev);

// The soft-stop channel of a complete Tessarin or Ardo log in counts of the
// module's A/D full scale: raw x gAdcFullCount / (PR2 + 1), rounded, at most
// gAdcFullCount.
uint16_t DataLog_SoftStopValue(uint16_t raw);

// The LOG run of one section (kLogTessarin, kLogArdo, kLogShutDown) in the
// open dialog dlg, as its LOG button starts it.
void DataLog_Run(UiHandle dlg, int product);
