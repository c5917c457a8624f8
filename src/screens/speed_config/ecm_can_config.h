// "ECM CAN Config": the speed-control module's CAN link to the truck's own
// engine control module (on, device type and with it the bus set-up) and
// its CAN link to the zone receiver. The configuration screen opens it from
// its receiver box on plugging-capable modules.
//
//   control                   edits
//   "Ardo1 Receiver CAN ON"   New receiver CAN switch, at once
//   "ECM CAN ON"              bit 0 of the working I/O options gIoOptions and
//                             the working (Current) ECM CAN switch
//   "ECM CAN Type" list       the working type 1..6 and, through the device's
//                             bit-rate record, bytes 10-17 of gIoOptions
//   "Load Changes"            working switch, bit 0, type and bytes 10-19
//                             into the New settings and gIoOptionsNew (no
//                             other byte), then "Load Changes Complete"
//   "Exit", Esc, close box    close; nothing is committed
//
// The dialog shows what it edits, the working values: the switch from bit 0
// of gIoOptions, the list from the working type (a type outside 1..6 is
// clipped and stored back, and then its bus set-up is filled in anew), the
// bus speed from the working bit rate. So reopening after Exit shows the
// uncommitted edits that a later "Load Changes" would commit.
#pragma once

#include <cstdint>

#include "platform/ui/ui.h"

enum : int {
  IDC_ECMCAN_Receiver = 0x1771,
  IDC_ECMCAN_On = 0x1772,
  IDC_ECMCAN_Speed = 0x1773,
  IDC_ECMCAN_Type = 0x1775,
  IDC_ECMCAN_Load = 0x1777,
  IDC_ECMCAN_Exit = 0x1778,
};

int EcmCan_Config_Screen(UiHandle owner);
intptr_t EcmCan_Config_ScreenCB(UiHandle dlg, const UiEvent& ev);
// Adds the six device entries ("Blx - ECM CAN" .. "Sra - ECM CAN") to an
// empty list after switching it to the extended keyboard interface.
void EcmCan_Config_FillList(UiHandle dlg, int id);
