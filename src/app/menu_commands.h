// The main window's Help documents and Re-Flash entries.
//
//   id     entry                       command
//   0xEE   "ECM Pinout Diagrams"       Main_OpenDocument: gPinOutFolder
//   0xED   "Quick Start Guides"        Main_OpenDocument: gQuickStartFolder
//   0xFA   "Version Info"              Main_OpenDocument: gVersionInfoFolder
//   0xEF   "Vehicle Mgmt"              Main_OpenDocument: gVehiclesFolder (the vehicle list)
//   0xCF   "Downgrade Corvan to 5.06"  Main_DowngradeCorvan
//   0xEB   "Re-Flash ECM"              Main_ReflashEcm
//   0xEC   "Re-Flash Corvan"           Main_ReflashCorvan
//
// A document is chosen in an open dialog over its folder (pdf or doc; the
// vehicle list xls or xlsx) and handed to the desktop's viewer through
// Sys_ShellOpen; the re-flash entries load their firmware files and open the
// re-flash screens.
#pragma once

#include "platform/ui/ui.h"

// The Help documents: id is IDM_PinoutDiagrams, IDM_QuickStartGuides,
// IDM_VersionInfo or IDM_VehicleMgmt (any other id does nothing).
void Main_OpenDocument(UiHandle dlg, int id);

// The downgrade, then the normal Gen 2 programmer file loaded again.
void Main_DowngradeCorvan(UiHandle dlg);
// The four module files loaded (with their messages), then the "ECM
// Re-Flash" screen, also when none was found.
void Main_ReflashEcm(UiHandle dlg);
// The "Corvan_G3 Re-Flash" screen; after a successful re-flash the version
// label shows "WHQL - Version " and the program's version.
void Main_ReflashCorvan(UiHandle dlg);
