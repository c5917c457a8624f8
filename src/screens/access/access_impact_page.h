// The access/impact page ("Access/Impact CTRL"): the access-control and
// impact-sensor settings, Current beside New, with its own card data-set
// import, the impact event log export and the sensor calibration. It shares
// the access page's control ids, so the access page's fillers
// (app/pages/access_fillers.h) fill either page. Nothing in the program
// opens it yet; AccessImpact_Screen builds it into a child page dialog the
// caller created.
//
// New edits (a box takes its text when it loses the focus: commas removed,
// the number clipped silently, stored, written back with its mask): the
// access page's inspection timer and delay, seat switch delay and vehicle
// category, and
//   X-Y, Z threshold [g]   0.002929687 .. 12   "#####.0000"; a value other
//                          than Current sets gAcc_ImpactDataEditDate to today
//   horn ON, OFF time [ms] whole 10 .. 30000   "###,##0"
// A check box stores 1 or 0 and refills the New column.
//
// Buttons: "Set ECM Time" (EcmDateTime_Screen), "Access Codes"
// (UserAccessAuthority_Screen), "Export Impact Log" (ImpactLog_Export),
// "Import Data Set" (below). The New "Calibrate Impact Sensor Orientation"
// box stores its state, opens AccelCalib_Screen, refills the New column and,
// when the dialog read the axes, ends the live read at 0x65 (Cmd 0x41 / 1,
// Len 3, 0xFF 0xFF).
//
// Import Data Set: "Opening this File will Change all Access Card IDs when
// programming ECMs" (No ends it), the open dialog on gCardListPath, the
// ".txt" test, ListFile_ReadDataSet, the listing offered on gSaveFilePath
// (layouts by gPfTelem_BigQuill, then gPfAcc_ProgrammableAccessCodes), and,
// while the list is pending, "Proceed w/ Importing New Access Card IDs ?":
// No brings the list back whole as it stood before the import.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/ui.h"

enum AccessImpactPageId : int {
  IDC_AIP_SetEcmTime = 0xAD8, IDC_AIP_ImportDataSet, IDC_AIP_ExportLog,
};

int32_t AccessImpact_Screen(UiHandle page);
intptr_t AccessImpact_ScreenCB(UiHandle page, const UiEvent& ev);

// The data-set listing into file (open for output), title on line 1.
void AccessImpact_WriteListing(int file, const std::string& title);
