// The I/O logic screen's input captions and group refreshers: they keep the
// device codes of the speed inputs and the groups that use their signals in
// step, writing each group's input mask into the working I/O logic
// structure and setting the group's texts, checks and enable states.
//
// Captions name the first of the inputs A..G whose device code carries the
// signal ("Speed C:  - Reverse"), or a source that is not an input ("CAN
// Based Reverse", "Joystick Based Reverse"; mask 0x80), or none ("Speed
// ???:  - Reverse", mask 0, in red while the group is on). A caption
// routine returns its text for the caller to write; the mast-height
// refresher writes its labels itself.
//
//   signal                      codes sought           label    mask
//   mast height                 3                      0x15C8   mast-height input
//   sequenced top, bottom       11, 12                 0x15F2/3 mast-height, bottom input
//   mast-height reverse (1)     2, 9                   0x15C9   mast-height reverse input
//   reverse (2)                 2, 9; 8, 9 while the   0x15B5   reverse input
//                               first variant's group
//                               speaks of the low forks
//   low forks (second variant)  8, 9                   0x15EF   low-forks input
//
// The reverse signal comes from the chassis CAN while flag bit 5 is set and
// Ecm_Has_Feature_B holds (plugging-capable I/O logic modules; elsewhere
// forward source 4 with Ecm_Has_Feature_A), from the joystick with forward
// source 5 and the joystick pedal on.
//
// Zone texts: the group's zone number (Format_SpeedLabel on modules with
// the zero-speed zone, else "###0") while its input mask is non-zero, else
// "NONE". Controls the open variant lacks are left alone.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/ui.h"

// The mast-height captions: 0x15F2 and 0x15F3 with two sequenced sensors
// (flag bit 15 on modules that have them), else 0x15C8.
void IoLogic_RefreshMastHeight(UiHandle dlg);
std::string IoLogic_MastHtCaption(UiHandle dlg);
std::string IoLogic_MastHtTopCaption(UiHandle dlg);
std::string IoLogic_MastHtBottomCaption(UiHandle dlg);
// which 1: the mast-height reverse input (label 0x15C9, invert box
// 0x15D0); 2: the reverse input (0x15B5, 0x15D1). The invert boxes show the
// input's New invert setting on modules with combined reverse and low-forks
// inputs (0x15D0: flag bit 7 while the low forks are on). Ends with the
// mast-height and reverse refreshers.
std::string IoLogic_ReverseCaption(UiHandle dlg, int32_t which);
// " " on modules without the enhanced low-forks feature; else the caption
// of 0x15EF, then the low-forks refresher.
std::string IoLogic_LowForksCaption(UiHandle dlg);
// The first variant's reverse group worded for the low forks while flag
// bit 6 is set, for the reverse otherwise.
void IoLogic_RelabelLowForks(UiHandle dlg);
// The zone-stop rows (enabled by flag bit 0): only input sel (1, 2, 4, 8 =
// A-D; 0 none) selected, and the sentence of 0x1589 ("ZoneStop Triggered
// AND NOT Speed C ", "ZoneStop I/O Logic OFF ").
void IoLogic_RefreshZoneStop(UiHandle dlg, int32_t sel);
// The mast-height groups' zone boxes (0x15C4 follows the reverse input)
// and enable states.
void IoLogic_RefreshMastInputs(UiHandle dlg);
// The reverse group's zone box and enable states; it may clear flag bit 5
// (chassis CAN off on T6 or CAN 2 chassis modules) and runs the output
// refresher where the outputs depend on it.
void IoLogic_RefreshReverse(UiHandle dlg);
// The second variant's low-forks zone box 0x15F0.
void IoLogic_RefreshLowForks(UiHandle dlg);
