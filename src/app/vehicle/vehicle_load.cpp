// The load of a vehicle's settings set (vehicle_load.h).
#include "app/vehicle/vehicle_load.h"

#include "app/app_state.h"
#include "app/main_commands.h"
#include "app/module_description.h"
#include "app/pages/access_fillers.h"
#include "app/pages/telematics_page.h"
#include "app/pages/page_table.h"
#include "app/pages/receiver_fillers.h"
#include "app/pages/speed_page.h"
#include "screens/receivers/rf_list_views.h"
#include "screens/features/speed_limit_screens.h"
#include "app/vehicle/vehicle_lists.h"
#include "foundation/program_folders.h"
#include "screens/access/operator_list_files.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/files/settings_file.h"
#include "settings/limit_table.h"
#include "settings/rfid_lists.h"
#include "settings/settings_copy.h"
#include "settings/telematics_settings.h"

// Turns the choices in a VehMgmtSelection into a loaded settings set. The family code picks a
// folder and file name from a table, and the settings-file reader takes that file in. The identity
// is then stamped, the caption set, and the pages shown and copied; for BigQuill the ticked
// operator lists follow. The order matters, because the copies into New take what the read and the
// stamp have left in the Current settings.
VehMgmtSelection gVehMgmtSel;

namespace {

constexpr int kSettingsFileVehicleSet = 1;  // the reader's mode that keeps the caller's identity
constexpr uint16_t kNoId = 0xFFFF;
constexpr uint8_t kProgramIds = 0x55;
constexpr int kRfIdColumns = 6;
// The receiver page's Current and New RF-ID list views.
constexpr int kRcvrRfListCur = 0x9A0, kRcvrRfListNew = 0x9A1;

struct FamilyFiles {
  int32_t family;
  const char* folder;
  const char* file;  // nullptr: the group's Ardo1 file
};
constexpr FamilyFiles kFamilies[] = {
    {kFamilyBigQuill, "BigQuill_Setngs_Files", "BigQuill_Setngs.txt"},
    {kFamilyQuillMini, "QuillMini_Setngs_Files", "QuillMini_Setngs.txt"},
    {kFamilyArdo1, "Ardo1_Setngs_Files", nullptr},
    {kFamilyQuillZone, "QuillZone_Setngs_Files", "QuillZone_Setngs.txt"},
};

// The result points into the constant table, so it stays valid. A code that is not listed, such as
// 0 before a choice, gives nullptr.
const FamilyFiles* FamilyOf(int32_t family) {
  for (const FamilyFiles& f : kFamilies)
    if (f.family == family) return &f;
  return nullptr;
}

// Ardo1 is the one entry without a fixed name, as its file depends on the chosen group number.
std::string FileName(const FamilyFiles& f, const VehMgmtSelection& sel) {
  return f.file != nullptr ? f.file : SetngsFile_ArdoName(sel.SelGroupNo);
}

// The path ends in a separator so that callers can append a file name directly. The version is
// read at each call, so the path follows a version change.
std::string FamilyFolder(const char* folder) {
  return SetngsVersion_Folder(gEcmsFolder, gSetngsVersion) + "\\" + folder + "\\";
}

void StampIdentity(const VehMgmtSelection& sel) {
  // Stores the version lowest byte first: 0x04030201 becomes 01, 02, 03, 04.
  for (int i = 0; i < 4; ++i) gSettingsVersion[i] = static_cast<uint8_t>(gSetngsVersion >> (8 * i));
  for (int i = 0; i < 3; ++i) gFirmwareVersion[i] = 0;
  gProgramIdsMark = kProgramIds;
  switch (sel.Family) {
    case kFamilyBigQuill:
    case kFamilyQuillMini:
      // The cast keeps the low 16 bits, so 70000 would be stored as 4464; the telematics IDs below
      // are assigned without it.
      gVehicleIdNo = static_cast<uint16_t>(sel.SelVehicleId);
      gGroupId = static_cast<uint16_t>(sel.SelVehicleGroupNo);
      gTelemCur.AssignedVehicleID = sel.SelVehicleId;
      gTelemCur.AssignedGroupID = sel.SelVehicleGroupNo;
      gTelemCur.Company = gCompany;
      gTelemCur.VINNo = gVehVin;
      gTelemCur.FacilityName = gVehFacility;
      gTelemCur.VehicleModel = gVehModel;
      break;
    case kFamilyArdo1:
      gVehicleIdNo = kNoId;
      gGroupId = static_cast<uint16_t>(sel.SelGroupNo);
      break;
    case kFamilyQuillZone:
      gVehicleIdNo = kNoId;
      gGroupId = kNoId;
      break;
    default:
      break;
  }
}

// Shows the Current side first, then copies group by group into New. Each New display has to
// follow the copy that feeds it, or the page would show the values New held before the load.
void RefreshAndCopy(UiHandle dlg) {
  CurSet_Show_SpeedCtrl(Main_Page(2));
  MainTab3_Select_Variant(gMainDlg, gProducts, gMainTabIndex);
  MainTab4_Select_Variant(gMainDlg, gProducts, gMainTabIndex);
  CurSet_Show_VersionRf(Main_Page(6));
  RfIdList_FillListView(Main_Page(6), RfEcmList, kRcvrRfListCur, kRfIdColumns, RfEcmList_Count);
  CurSet_Show_OptionFlags(Main_Page(7));
  EcmTitle_Firmware(Main_Page(5));
  Module_Description(gMainDlg, gProductBanner, gProducts);
  Copy_ArdoBlock();
  Limits_Init(0);
  NewSet_Show_SpeedCtrl(Main_Page(2));
  ArdoSpd34_Refresh2(dlg);
  ArdoSpd56_Refresh2(dlg);
  Copy_IrRfReceiverBlock();
  NewSet_Show_VersionGroup(Main_Page(6));
  RfIdList_FillListView(Main_Page(6), RfMainList, kRcvrRfListNew, kRfIdColumns, RfMainList_Count);
  Copy_AccessCtrlBlock();
  NewSet_Show_OptionFlags(Main_Page(7));
  Copy_TelematicsBlock();
  EcmTitle_Ids(Main_Page(5));
}

void ReadOperatorLists(const VehMgmtSelection& sel) {
  const std::string folder = FamilyFolder("BigQuill_Setngs_Files");
  const UiHandle accessPage = MainPageDlg[7][1];
  if (sel.IncludeRfidCards == 1) ListFile_ReadAccessCards(accessPage, folder + "BigQuill_RFID_Cards.txt");
  if (sel.IncludePasswords == 1) ListFile_ReadPasswords(accessPage, folder + "BigQuill_Passwords.txt");
  // The checklist has one file per vehicle group, while the card and password files have one fixed
  // name in the version folder.
  if (sel.IncludeChkLst == 1) ListFile_ReadChecklist(accessPage, folder + SetngsFile_ChkLstName(sel.SelVehicleGroupNo));
  // RefreshAndCopy showed these flags before the lists were read, so they are shown again here.
  NewSet_Show_OptionFlags(Main_Page(7));
}

}  // namespace

std::string VehMgmt_SettingsFilePath(const VehMgmtSelection& sel) {
  const FamilyFiles* f = FamilyOf(sel.Family);
  return f == nullptr ? "" : FamilyFolder(f->folder) + FileName(*f, sel);
}

int32_t VehMgmt_LoadSettingsSet(UiHandle dlg, VehMgmtSelection& sel) {
  const FamilyFiles* f = FamilyOf(sel.Family);
  // A failed open returns before the first write below; a family outside the table has no file and
  // skips the read.
  if (f != nullptr && !SettingsFile_Open(VehMgmt_SettingsFilePath(sel), kSettingsFileVehicleSet)) return 1;
  StampIdentity(sel);
  const std::string tail = f == nullptr ? "" : " - " + FileName(*f, sel);
  Ui_SetCaption(gMainDlg, "Corvan Device Programmer - Vin Management - " + SetngsVersion_Dotted(gSetngsVersion) + tail);
  RefreshAndCopy(dlg);
  if (sel.Family == kFamilyBigQuill) ReadOperatorLists(sel);
  MainTabs_ShowSelectedOrPresent(gMainDlg, gProducts, gMainTabIndex);
  return 1;
}
