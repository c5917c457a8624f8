// Control and command ids of the main window, its menu and its pages.
#pragma once

#include <cstdint>

enum MainWindowId : uint16_t {
  IDC_TAB_Main = 50,
  IDC_BUTTON_Read = 0xDD,
  IDC_BUTTON_Copy = 0xDE,
  IDC_BUTTON_Program = 0xDF,
  IDC_BUTTON_Help = 0xE0,
  IDC_BUTTON_Exit = 0xE1,
  IDC_LABEL_Company = 0xE2,
  IDC_LABEL_Version = 0xE3,
  IDC_LABEL_Banner = 0xE4,
  IDC_PROGRESSBAR_Main = 0xE6,
};

enum MainMenuId : uint16_t {
  IDM_Open = 0xC9,
  IDM_Save = 0xCA,
  IDM_SaveAs = 0xCB,
  IDM_Print = 0xCC,
  IDM_Exit = 0xCD,
  IDM_LastFile = 0xCE,
  IDM_DowngradeCorvan = 0xCF,
  IDM_AppsCalculator = 0xD0,
  IDM_Sensors = 0xD1,
  IDM_AuxInput = 0xD2,
  IDM_TractionControl = 0xD5,
  IDM_Etc = 0xD6,
  IDM_HelpScreen = 0xD7,
  IDM_MaintTimer = 0xDA,  // no menu item, control or accelerator sends it
  IDM_ThrottleRamp = 0xDB,
  IDM_Faults = 0xDC,
  IDM_DataLogging = 0xE5,
  IDM_OpenSpeed1File = 0xE8,
  IDM_ReflashEcm = 0xEB,
  IDM_ReflashCorvan = 0xEC,
  IDM_QuickStartGuides = 0xED,
  IDM_PinoutDiagrams = 0xEE,
  IDM_VehicleMgmt = 0xEF,
  IDM_ScreenSize1 = 0xF0,
  IDM_ScreenSize8 = 0xF7,
  IDM_VersionInfo = 0xFA,
};
