// The vehicle IDs dialog ("Settings Info"): the identity a module keeps
// about its vehicle (vehicle ID, group number, settings version and, for
// telematics modules, company, facility, VIN and model) edited in
// SettingsIdentity and the working values; "Program Vehicle IDs, Settings
// Version" arms the identity for the next PROGRAM. It never talks to the
// module. Closing with the program box ticked copies the texts into the
// telematics New settings. The receiver page, the telematics page and the
// speed-control configuration screen open it (VehIds_Program_Screen in
// vehicle_screens.h).
#pragma once

#include <cstdint>
#include <string>

enum VehIdsId : int {
  IDC_VI_Title = 0x901,
  IDC_VI_Company = 0x902,
  IDC_VI_Facility = 0x904,
  IDC_VI_Vin = 0x906,
  IDC_VI_Model = 0x908,
  IDC_VI_FacilityId = 0x90A,
  IDC_VI_VehicleId = 0x90C,
  IDC_VI_Group = 0x90E,
  IDC_VI_Major = 0x910,  // then minor, vers, rev
  IDC_VI_FormatVin = 0x918,
  IDC_VI_Program = 0x919,
  IDC_VI_Firmware = 0x91A,
  IDC_VI_Exit = 0x91B,
  IDC_VI_Note = 0x91C,
  IDC_VI_Frame = 0x91D,
  IDC_VI_FrameTitle = 0x91E,
};

// The state of "Format VIN" between openings.
extern int32_t gVinFormatOn;

// The VIN to show and store: flag 0 cut to 31 characters; flag 1 in groups
// of four from the end joined by "-" (the first group the n mod 4 leading
// characters when that is not 0).
std::string Vin_Format(int32_t formatOn, const std::string& vin);
