// The electronic-throttle diagnostics dialogs of the speed control:
//   Gen2Etc_Diag_Dlg  "Gen2 Electronic Throttle Control Diagnostics and
//                     Stepper Motor Calibration": fault boxes, idle switch,
//                     stepper calibration and speeds, the faults log and
//                     the idle-switch log;
//   Etc_Diag_Dlg      "Electronic Throttle Control Diagnostics and Initial
//                     Calibration", the first generation's.
// Every edit is stored at once (no OK or Cancel); the fault boxes set the
// flags of EtcFaultFlags (etc_faults.h), which the callers count afterwards.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/ui/ui.h"

void Gen2Etc_Diag_Dlg(UiHandle owner);
intptr_t Gen2Etc_Diag_Callback(UiHandle dlg, const UiEvent& ev);
void Etc_Diag_Dlg(UiHandle owner);
intptr_t Etc_Diag_Callback(UiHandle dlg, const UiEvent& ev);

// The Gen 2 dialog's controls that tests and the captures name.
enum : int {
  IDC_G2E_FaultsLog = 0x60E,
  IDC_G2E_LogIdleSw = 0x611,
  IDC_G2E_Transition = 0x613,
  IDC_G2E_Logging = 0x615,
  IDC_G2E_Exit = 0x622,
};

// "Retreive Faults Log": reads the module's faults log block by block
// (65 00 0F 81 03 offset-high offset-low blocks) into gEtcFaultsLog, turns
// it into LogSamples and opens the graph window of each product present,
// owned by owner. False when it stopped early (its message said why).
bool EtcFaultsLog_Retrieve(UiHandle owner);
// The faults log as read: 16-bit words, index 0 unused.
extern std::vector<uint16_t> gEtcFaultsLog;
extern uint16_t gLogFirstCh5Value;
