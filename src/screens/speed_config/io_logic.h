// "Rd1 Config - I/O Logic": how the speed-control module uses its inputs
// and outputs. The configuration screen opens it ("Use Cond. I/O Logic",
// "I/O Logic"): IoLogic_Dialog2 on modules with the enhanced low-forks
// feature (wider, a low-forks group of its own, the sequenced mast-height
// sensors, the buttons "Spd Threshold", "Aux IGN" and "Speed Change"), else
// IoLogic_Dialog. One handler serves both.
//
// The screen edits the working I/O logic structure (IoLogicBlock) in place:
// every box, list and zone number is stored as it changes, and the
// refreshers (io_logic_groups.h, io_logic_lists.h) keep the captions, input
// masks and enable states in step. Only "Load Changes" commits:
//   - the structure into gIoLogicBlockNew, the working I/O options into
//     gIoOptionsNew (a set ECM CAN bit 0 stays set);
//   - the speed conversion from the speed-sensor scale word w (bytes 2-3;
//     0 reads 65535, below 30 reads 30, and the committed word takes it):
//     divisor (250000 wide band, else 62500) / w rounded, multiplier bytes
//     4-5, both into their Current copies too, gWOTSpeedPerHz 62500 / w;
//   - on modules with the aux tach at engine off, its flag into bit 0 of
//     the tach CAN record's flag word (byte 16), working and New;
// then "Load Changes Complete". Exit, Esc and the close box leave the edits
// in the working copy and commit nothing.
//
// Lists act when they close, boxes on any click, zone numbers when they
// lose the focus (with the zero-speed zone Format_SpeedValue: "Z", 0, 9 =
// Zero, "M", 14 = Max on enhanced modules; else the number rounded and held
// to 1..6). The input lists act on every notification. "Inv. Rev Spd"
// (first variant) only shows the reverse input's invert setting: its click
// is undone. The option buttons open the speed-threshold dialog (then the
// output lists are refreshed), the aux-ignition dialog (its pin takes the
// device "Aux IGN", the input that had it before gets its own code back)
// and the speed-change dialog.
#pragma once

#include <cstdint>

#include "app/pages/page_decl.h"
#include "platform/ui/ui.h"
#include "screens/speed_config/io_logic_codes.h"
#include "screens/speed_config/io_logic_ids.h"

int IoLogic_Dialog(UiHandle parent);
int IoLogic_Dialog2(UiHandle parent);
intptr_t IoLogic_Callback(UiHandle dlg, const UiEvent& ev);

// The two variants' controls (io_logic_layout.cpp).
extern const PageDecl kIoLogicPage1;
extern const PageDecl kIoLogicPage2;

// The button commands: "Load Changes" (io_logic_load.cpp) and the option
// dialogs (io_logic_options.cpp).
void IoLogic_LoadChanges(UiHandle dlg);
void IoLogic_ThresholdButton(UiHandle dlg);
void IoLogic_AuxIgnButton(UiHandle dlg);
void IoLogic_SpeedChangeButton(UiHandle dlg);
// An input's device code into its list and, for inputs A-D, the captions
// of its zone-stop and binary rows (io_logic.cpp).
void IoLogic_ShowDevice(UiHandle dlg, int input);
