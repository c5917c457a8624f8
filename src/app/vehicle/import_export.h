// The "Import/Export Settings" screen, opened from the vehicle management
// screen: one file into the current settings version (Import File), the
// family files of an earlier version folder (Copy Files), a whole
// "Vehicles" tree after a backup of the present one (Import All), the tree
// out to a chosen folder (Export All), and the status of the current
// version's files.
//
// Import All refuses a source that is the data folder's own "Vehicles"
// folder, lies inside it or holds it; it replaces the tree only when the
// backup and the whole new tree are complete, and then reloads the lists
// and "Vers.txt" from the data folder's tree. A copy that fails stops the
// command with a message naming the file (settings_tree.h).
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/ui.h"

// Control ids.
enum ImpExpId : int {
  IDC_IMPEXP_Title = 0x701,
  IDC_IMPEXP_Kind0 = 0x710,  // kinds 0..7: 0x710 + kind
  IDC_IMPEXP_ListFrame = 0x720,
  IDC_IMPEXP_ListHeading = 0x721,
  IDC_IMPEXP_ChkLstList = 0x722,
  IDC_IMPEXP_ArdoList = 0x723,
  IDC_IMPEXP_StatusFrame = 0x730,
  IDC_IMPEXP_StatusHeading = 0x731,
  IDC_IMPEXP_Name0 = 0x740,     // status rows 0..4: + row
  IDC_IMPEXP_Version0 = 0x748,
  IDC_IMPEXP_Date0 = 0x750,
  IDC_IMPEXP_File0 = 0x758,
  IDC_IMPEXP_Status0 = 0x760,
  IDC_IMPEXP_ImportFile = 0x770,
  IDC_IMPEXP_CopyFiles = 0x771,
  IDC_IMPEXP_ImportAll = 0x772,
  IDC_IMPEXP_ExportAll = 0x773,
  IDC_IMPEXP_Exit = 0x774,
};

// The file kind chosen with the option buttons (0 "No Selection").
extern int32_t ImpExpKind;

// Fills one group list (count entries of gGroupList with gGroupFileFlags).
void ImpExp_FillGroupList(UiHandle dlg, int list, int32_t count);
// The status labels from the current values, then both lists refilled.
void ImpExp_ShowStatus(UiHandle dlg);
