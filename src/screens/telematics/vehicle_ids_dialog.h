// The "VIN, Vehicle ID, Vehicle Group Input" dialog: the New assigned
// vehicle ID, vehicle group number and VIN of the telematics settings, with
// no Current column. It is the only screen that edits the group number.
//
// Its rules differ from the WiFi dialog's, and each dialog keeps its own:
//   vehicle ID    1..65535 here (the WiFi dialog allows 0..65535)
//   group number  1..65535
//   VIN           31 characters, kept as typed (dashes, dots and colons
//                 stay), never empty: an empty VIN becomes one blank (the
//                 WiFi dialog removes separators and keeps 32)
// The numbers are clamped and the VIN cut when the dialog opens as well.
// "Next ID" raises the vehicle ID by one, at most to 65535. While the
// dialog is open the main window's F1 key does nothing (gHotKeyScreenOpen2).
//
// No command of the program opens this dialog yet: the WiFi dialog covers
// the VIN and the vehicle ID.
#pragma once

#include <cstdint>

#include "platform/ui/ui.h"

int32_t VehicleIds_Dialog(UiHandle owner);

enum VehicleIdsDialogId : int {
  IDC_VID_VehicleId = 1512,
  IDC_VID_Group = 1515,
  IDC_VID_Vin = 1511,
  IDC_VID_NextId = 1516,
  IDC_VID_Exit = 1506,
};
