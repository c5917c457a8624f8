// STAND-IN for screens and routines that later work builds and that the
// configuration screen calls:
//   IoLogic_Dialog, IoLogic_Dialog2  the I/O logic screens (the second on
//                                    modules with the enhanced low-forks
//                                    feature); each notes its name in
//                                    gSpeedScreensStandInCalls, runs
//                                    gSpeedScreensStandInAction and returns
//   FaultCount_StandIn               the shared count of the fault switches
//                                    that the throttle-diagnostics work
//                                    provides (EtcFaultFlags); until then
//                                    the count of the ten New telematics
//                                    fault switches on modules of structure
//                                    generation 2, else of the Gen 2
//                                    throttle-diagnostics switches
// Remove each when its owner lands.
#pragma once

#include <cstdint>

#include "platform/ui/ui.h"

int IoLogic_Dialog(UiHandle owner);
int IoLogic_Dialog2(UiHandle owner);

int32_t FaultCount_StandIn();
