// The load of a vehicle's settings set: the settings file of one product
// family for one vehicle or vehicle group, from the folder of the current
// settings version, and for BigQuill the operator lists the user included.
//
// The file goes into the Current settings (the settings-file reader in its
// vehicle-set mode); the vehicle's identity is stamped into the settings
// identity (and, for the telematics families, into the telematics
// settings), the main window's caption names the set, the pages are
// refreshed and the speed-control, receiver, access-control and telematics
// groups are copied into New, so that the set can be programmed at once.
//
//   family          file (below gEcmsFolder\ECMs_a_b_c_d\)                  vehicle ID     group ID
//   0x180 BigQuill  BigQuill_Setngs_Files\BigQuill_Setngs.txt           SelVehicleId   SelVehicleGroupNo
//   0x100 QuillMini QuillMini_Setngs_Files\QuillMini_Setngs.txt         SelVehicleId   SelVehicleGroupNo
//   0x04  Ardo1     Ardo1_Setngs_Files\Ardo1_Setngs_Grp_<SelGroupNo>.txt 0xFFFF        SelGroupNo
//   0x40  QuillZone QuillZone_Setngs_Files\QuillZone_Setngs.txt         0xFFFF         0xFFFF
//
// A settings file that is missing, of another kind or refused by the reader
// loads nothing and changes nothing: the reader has said which file and
// why, and neither the identity nor the caption nor the New copies are
// touched, so another vehicle's settings never go out under this vehicle's
// identity.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/ui.h"

// The choices of the vehicle management screen (nine signed 32-bit fields
// in this order).
struct VehMgmtSelection {
  int32_t IncludeChkLst = 0;
  int32_t IncludeRfidCards = 0;
  int32_t IncludePasswords = 0;
  int32_t Family = 0;  // 0x180, 0x100, 0x04, 0x40; 0 before a family was chosen
  int32_t SelVehicleRow = 0;
  int32_t SelGroupRow = 0;
  int32_t SelVehicleId = 0;
  int32_t SelVehicleGroupNo = 0;
  int32_t SelGroupNo = 0;
};
extern VehMgmtSelection gVehMgmtSel;

inline constexpr int32_t kFamilyBigQuill = 0x180, kFamilyQuillMini = 0x100, kFamilyArdo1 = 0x04,
                         kFamilyQuillZone = 0x40;

// The path of the family's settings file for sel in the current version
// folder ("" for a family code that is none of the four).
std::string VehMgmt_SettingsFilePath(const VehMgmtSelection& sel);

// Loads the chosen set; always returns 1 (the screen does not test it).
int32_t VehMgmt_LoadSettingsSet(UiHandle dlg, VehMgmtSelection& sel);
