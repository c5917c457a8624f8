// STAND-IN for the screens that the speed-control page opens and that have
// not been written yet (speed-tuning dialogs, speed-control configuration
// and truck option dialogs, module feature screens, the speed-tuning
// assistant, CAN, engine-data and telematics screens). Each takes the page
// as its owner and returns at once, without effect, as the menu's later
// screens do; each notes its name in gSpeedScreensStandInCalls and calls
// gSpeedScreensStandInAction when set (tests stand in for the user there).
// The screens' own files replace these definitions; remove this file then.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/ui.h"
#include "screens/telematics/faults_dialog.h"  // Faults_Dialog, built

// Speed-tuning dialogs.
// Both set the flags of EtcFaultFlags (screens/speed_tuning/etc_faults.h).
void Etc_Diag_Dlg(UiHandle owner);      // first-generation throttle diagnostics
void Gen2Etc_Diag_Dlg(UiHandle owner);  // Gen 2 throttle diagnostics

// Speed-control configuration and truck option dialogs.
void ArdoCfg_Dialog(UiHandle owner);
void IoMonitor_Screen(UiHandle owner);


// CAN, telematics.
void ChassisCan_Config_Screen(UiHandle owner);
void CanDecode_Screen(UiHandle owner);
void Impact_Dialog(UiHandle owner);

// The names of the stand-ins called, oldest first, and the action each
// call runs (nullptr: none).
extern std::vector<std::string> gSpeedScreensStandInCalls;
extern void (*gSpeedScreensStandInAction)(const std::string& name);
