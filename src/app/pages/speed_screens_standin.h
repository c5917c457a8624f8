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

// Speed-control configuration and truck option dialogs.


// Telematics (the impact dialog is screens/telematics/impact_dialog.h).
void Faults_Dialog(UiHandle owner);  // the New telematics fault switches

// The names of the stand-ins called, oldest first, and the action each
// call runs (nullptr: none).
extern std::vector<std::string> gSpeedScreensStandInCalls;
extern void (*gSpeedScreensStandInAction)(const std::string& name);
