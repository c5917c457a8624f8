// The vehicle management screen ("Manage - Vehicle ID, VIN, Vehicle Group,
// Settings Version"), opened with F1 from the main window: the product
// family, the vehicle (BigQuill, QuillMini) or vehicle group (Ardo1,
// QuillZone), the facility and, for BigQuill, the operator lists that go
// with the settings file; the status of each family's set in the current
// settings version; "Load Files" loads the chosen set (vehicle_load.h),
// "Import/Export" and "Version Ctrl" open their screens. The screen writes
// no file itself. While it is open gHotKeyScreenOpen2 is 1.
#pragma once

#include <cstdint>

#include "platform/ui/ui.h"

enum VehMgmtId : int {
  IDC_VM_Title = 0x601,
  IDC_VM_Company = 0x602,
  IDC_VM_FacilityLabel = 0x603,
  IDC_VM_Facility = 0x604,
  IDC_VM_Version = 0x605,
  IDC_VM_FileStatus = 0x606,
  IDC_VM_Square0 = 0x610,  // BigQuill, QuillMini, Ardo1, QuillZone: + 0..3
  IDC_VM_SquareLabel0 = 0x614,
  IDC_VM_Rule = 0x618,
  IDC_VM_ListFrame = 0x619,
  IDC_VM_ListHeading = 0x61A,
  IDC_VM_VehicleList = 0x620,
  IDC_VM_GroupList = 0x621,
  IDC_VM_IncludeChkLst = 0x630,
  IDC_VM_IncludeRfidCards = 0x631,
  IDC_VM_IncludePasswords = 0x632,
  IDC_VM_SelFrame = 0x633,
  IDC_VM_SelHeading = 0x634,
  IDC_VM_RowTitle0 = 0x640,  // file rows 1..4: + 0..3
  IDC_VM_RowVersion0 = 0x644,
  IDC_VM_RowVehicle0 = 0x648,
  IDC_VM_RowGroup0 = 0x64C,
  IDC_VM_RowFile0 = 0x650,
  IDC_VM_ImportExport = 0x670,
  IDC_VM_VersionCtrl = 0x671,
  IDC_VM_LoadFiles = 0x672,
  IDC_VM_Exit = 0x673,
  IDC_VM_BigQuill = 0x680,
  IDC_VM_QuillMini = 0x681,
  IDC_VM_Ardo1 = 0x682,
  IDC_VM_QuillZone = 0x683,
};

// 1 once the vehicle list view, or the group list view, of the present
// opening has its columns.
extern int32_t gVehListColsDone;
extern int32_t gGroupListColsDone;

void VehMgmt_FillVehicleList(UiHandle dlg, int list, int32_t count);
void VehMgmt_FillGroupList(UiHandle dlg, int list, int32_t count);
void VehMgmt_FillFacilityCombo(UiHandle dlg, int combo, int32_t count);
