// STAND-INS for the telematics screens that the telematics page opens and
// that later work builds: the module clock dialog.
// Each takes the page as its owner and returns at once, as a screen closed
// without a change; each notes its name in gTelemScreensStandInCalls and
// calls gTelemScreensStandInAction when set (tests stand in for the user
// there). A screen's own file replaces its definition here; remove this
// file when the last one has landed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/ui.h"

void EcmDateTime_Dialog(UiHandle owner);         // "Set ECM Time"

// The names of the stand-ins called, oldest first, and the action each
// call runs (nullptr: none).
extern std::vector<std::string> gTelemScreensStandInCalls;
extern void (*gTelemScreensStandInAction)(const std::string& name);
