// The I/O logic structure as the speed-control screens read it: the short
// names of the speed inputs' device codes, two predicates, the list fillers
// of the I/O logic screen, and the binary selection's click rule.
//
// Device codes (one per speed input A to G; item n of the device list is
// code n): 1 "Std", 2 "Reverse", 3 "Mast Ht", 4 "Camera", 5 "RF Tag",
// 6 "Lidar", 7 "RF Rng", 8 "Low Forks", 9 "Low Forks, Rev" (one input with
// both signals), 10 "Forward", 11 "Mast Ht Seq Top", 12 "Mast Ht Seq Bot",
// 13 "Aux IGN", 14-22 "Dev 1".."Dev 9", 23 "Dev 10" (no list entry); any
// other code " ".
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/ui.h"

// The short caption of an input's device code. On T6 trucks input D reads
// "IdleUp 1" ("Override 1") and input C "IdleUp 2" ("Override 2") while the
// New idle-up settings take the pin, and an input that turns the engine off
// reads "Eng Off" (ignition key-out feature and switch on). E to G get no
// override.
std::string InputDevice_ShortName(const uint8_t& code, const std::string& letter);

// 1 when the binary selection, the mast-height input or the reverse speed
// is in use (flag bits 1, 2, 4), or the low-forks input (bit 6) on modules
// with the enhanced low-forks feature; else 0.
int32_t IoLogic_AnyActive();
// 1 when any of the inputs A to G carries code 9, else 0.
int32_t IoLogic_HasLowForksRevInput();

// The lists of the I/O logic screen, each added to an empty combo box after
// switching it to the extended keyboard interface. The count has no effect.
void IoLogic_FillDeviceCombo(UiHandle dlg, int id, int32_t count);
void IoLogic_FillTravelDirCombo(UiHandle dlg, int id);
void IoLogic_FillForwardSourceCombo(UiHandle dlg, int id);
// Outputs 1-5, and the input entries 6-8 on modules with the enhanced
// low-forks feature at the time of filling.
void IoLogic_FillForwardOutputCombo(UiHandle dlg, int id);
void IoLogic_FillReverseOutputCombo(UiHandle dlg, int id);

// The binary selection of the I/O logic screen. sel 127 is the decode-only
// form (IoLogic_DecodeOnly, settings/io_logic.h; dlg unused). Any other sel
// is a click: 1, 2, 4, 8 chose input A, B, C, D, 0 unchecked one. The
// selection then holds the input chosen now and the one remembered before
// it; a 0 leaves the remembered one, a second 0 in a row clears it. The
// group's controls are greyed while flag bit 1 is clear.
void IoLogic_DecodeSelection(UiHandle dlg, int32_t sel);

// The binary group's controls of the I/O logic screen: the input rows A-D,
// their "INV" boxes, the zone-number boxes of binary codes 0-3.
inline constexpr int kIoBinaryRowIds[4] = {0x15A6, 0x15A9, 0x15AC, 0x15AF};
inline constexpr int kIoBinaryInvIds[4] = {0x15A8, 0x15AB, 0x15AE, 0x15B1};
inline constexpr int kIoBinaryZoneIds[4] = {0x15B8, 0x15B9, 0x15BA, 0x15CB};
