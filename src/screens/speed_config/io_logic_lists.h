// The I/O logic lists whose entries depend on the module and on pins other
// functions use: the travel-direction source, the forward input source (and
// the forward caption), the forward and reverse outputs, and the speed-
// threshold output of the "Vehicle Speed Threshold" dialog.
//
// Each refresher rewrites its list's entries with the plain text or the
// not-available one ("... - N/A"), moves a stored choice off an unavailable
// entry, selects the choice and keeps it as the list's memory. A choice on
// an unavailable entry moves to the memory when that is another non-zero
// value, else to 1; the entries are tested in their order, and the tests
// run again while the choice has landed on an unavailable entry, so a list
// always ends on an entry it can offer (entry 1 always can).
//
// Availability:
//   travel direction   2 CAN based: Ecm_Has_Feature_B; 3 quadrature: dual
//                      speed-sensor inputs
//   forward source     4 CAN based: Ecm_Has_Feature_B and a chassis CAN
//                      (chassis CAN on with T6 or CAN 2 chassis, else the
//                      CAN-based pedal); 5 joystick: joystick pedal on
//   outputs            2 pin 4: not while the idle switch drives pin 4;
//                      3 pin 5: not while it drives pin 5; 5 ECM CAN:
//                      option bit 0 (ECM CAN on)
//   speed threshold    3 pin 4: no idle switch, no output on pin 4, idle pin
//                      not 4; 2 pin 3: idle pin not 3; 4 pin 5: idle pin
//                      not 5, no output on pin 5; 5 pin 6: no output on pin
//                      6; 6 ECM CAN: option bit 0
// The idle switch drives pin 4 when it is on and the module lacks the
// pins-3-4-5 feature or names pin 4; pin 5 with the feature and pin 5. For
// the speed threshold the idle pin is 0 without the feature or the switch,
// else the named pin 3, 4, 5 (3 when none is named).
//
// Every refresher works on the working I/O logic structure (IoLogicBlock);
// calls on controls the dialog lacks do nothing.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/ui/ui.h"

// What each list showed last (0 at start; kept for the run).
extern int32_t gIoTravelDirLastSel;
extern int32_t gIoForwardSourceLastSel;
extern int32_t gIoForwardOutputLastSel;
extern int32_t gIoReverseOutputLastSel;
extern int32_t gIoSpdThreshLastSel;
// The last forward source other than 4 (CAN based); 0 reads as 1.
extern int32_t gIoForwardSourceLastNonCan;

// Travel-direction list 0x15E8.
void IoLogic_RefreshTravelDir(UiHandle dlg);
// Forward-input list 0x15E7 and caption 0x15DD. With init non-zero (after
// the CAN reverse boxes changed) the source first becomes 4 while flag bit
// 5 is set, else the last other source. Flag bit 14 (a forward input) and
// bit 5 (reverse from the chassis CAN) follow the final source; on
// plugging-capable I/O logic modules the two CAN reverse boxes show bit 5
// and are enabled by their groups.
void IoLogic_RefreshForwardInput(UiHandle dlg, int32_t init);
// Forward and reverse output lists 0x15E9, 0x15EA with the invert and swap
// boxes (plugging-capable I/O logic modules only). The outputs are usable
// with CAN-based forward and reverse, a forward from an input or from
// reverse while the reverse speed is on, the joystick pedal, or quadrature
// travel direction; unusable lists show entry 1, greyed, and keep their
// values. Usable lists are greyed while flag bit 11 is clear. Option bits
// 0 and 5 (6) make the forward (reverse) list show its ECM CAN entry
// whatever the field holds.
void IoLogic_RefreshOutputs(UiHandle dlg);
// The caption of label 0x15DD: "CAN Based Forward", "Joystick Based
// Forward", "Reverse Based Forward" (mask 0x80), or the first input coded
// 10 ("Speed B:  - Forward"), or "Speed ???:  - Forward" (mask 0, red from
// source 2 on). The mask goes into the forward input mask.
std::string IoLogic_ForwardCaption(UiHandle dlg);
// The speed-threshold list 0x172D of the speed-threshold dialog dlg:
// greyed on entry 1 without the threshold output driver; else the entries
// as above, then entry 6 when option bits 0 and 7 are set, else the field.
void IoLogic_SpeedThresholdCaption(UiHandle dlg);

// ---- Caption helpers of the I/O logic screen ----

// The first of the inputs A..G whose device code is one of codes: its index
// 0..6 (-1 none) and its mask (A = 1 .. G = 0x40; 0 none).
struct IoLogicInput {
  int Index = -1;
  uint8_t Mask = 0;
};
IoLogicInput IoLogic_FindInput(std::initializer_list<uint8_t> codes);
// "Speed A:  - " .. "Speed G:  - ", or "Speed ???:  - " for none.
std::string IoLogic_CaptionHead(const IoLogicInput& in);
// A caption label's colours: the normal grey with the default text, or red
// text on the grey (a group on without the input its signal needs).
void IoLogic_LabelColors(UiHandle dlg, int id, bool missing);
