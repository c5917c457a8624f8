// The two modal screens of the shut-down page ("ShutDown Options " and
// "ShutDown Counters"), each given the page as owner; they return when the
// screen closes ("Exit", Esc or the close box), every edit already taken.
//
//   ShutDown_Options_Screen    the options of the standard module: which
//                              sensors may shut down, the two CAN-parameter
//                              switches, limp mode at speed 4, off at zero
//                              speed, engine off, the fuel-level warning volts
//   ShutDown_Options_Screen2   the options of a T6 truck: five sensors, off at
//                              zero speed, engine off, the limp-mode speed 1-6
//   ShutDown_Counters_Screen   the six trip counters of the module read last
//                              (read-only; the two aux counters are zeroed and
//                              greyed on every opening)
//
// The options screen edits New fields only. Opening it puts the New
// limp-mode speed of a T6 truck into 1..6 and, on a standard module without
// the fork-lift, school-bus and CAN features, sets the New "Shut Down Turns
// Engine OFF"; the Current column shows its own values so, and the Current
// record keeps what the module sent. Rows of features the module lacks are shown cleared and
// greyed and keep their stored switch. The CAN-parameter switches live only
// while the program runs (not in files, not programmed); without BigQuill
// telematics they are shown cleared and greyed.
//   box    field                       limits     written back
//   0x6C2  fuel-level warning [V]      0.1..5.0   "###.000"
//   0x6D8  limp-mode speed (whole)     1..6       "####" (half to even)
#pragma once

#include <cstdint>

#include "platform/ui/ui.h"

int ShutDown_Options_Screen(UiHandle owner);
int ShutDown_Options_Screen2(UiHandle owner);
intptr_t ShutDown_Options_ScreenCB(UiHandle dlg, const UiEvent& ev);

int ShutDown_Counters_Screen(UiHandle owner);
intptr_t ShutDown_Counters_ScreenCB(UiHandle dlg, const UiEvent& ev);

enum ShutDownScreenId : int {
  IDC_SDO_Exit = 0x6D2,
  IDC_SDC_Exit = 0x6B7,
};
