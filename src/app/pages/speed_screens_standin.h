// STAND-IN log for the screens that the speed-control configuration opens
// and that have not been written yet (the I/O logic dialogs,
// screens/speed_config/io_logic_standin.*): each returns at once, without
// effect, notes its name in gSpeedScreensStandInCalls and calls
// gSpeedScreensStandInAction when set (tests stand in for the user there).
// Every screen the speed-control page opens itself is built; remove this
// file with the last stand-in.
#pragma once

#include <string>
#include <vector>

// The names of the stand-ins called, oldest first, and the action each
// call runs (nullptr: none).
extern std::vector<std::string> gSpeedScreensStandInCalls;
extern void (*gSpeedScreensStandInAction)(const std::string& name);
