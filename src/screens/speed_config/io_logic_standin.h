// STAND-IN for the screens that later work builds and that the
// configuration screen opens:
//   IoLogic_Dialog, IoLogic_Dialog2  the I/O logic screens (the second on
//                                    modules with the enhanced low-forks
//                                    feature); each notes its name in
//                                    gSpeedScreensStandInCalls, runs
//                                    gSpeedScreensStandInAction and returns
// Remove them when the I/O logic screens land.
#pragma once

#include <cstdint>

#include "platform/ui/ui.h"

int IoLogic_Dialog(UiHandle owner);
int IoLogic_Dialog2(UiHandle owner);
