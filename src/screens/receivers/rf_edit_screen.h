// "RF Edit Data" (rf_edit_screen.cpp): the RF-ID main list (the New list
// RfMainList that PROGRAM writes to the module) beside a site master list
// (RfMasterList) with the site code and location of every transmitter of a
// site. Either list is loaded from and saved to its list file
// (rf_list_files.h); single entries are edited, selected rows deleted, the
// main list's new IDs merged into the master list, and the master list's
// site codes and locations (and on request zone data) appended to the
// main list. Every change goes into the lists at once.
//
// "Update" writes the edit row into the entry with that ID (never its
// Zone/Ped flag); with "Manual Add" an ID the main list lacks is appended
// with the row's Zone/Ped, the list kept sorted, up to 1000 entries. No
// menu entry opens the screen.
#pragma once

#include <cstdint>

#include "platform/ui/ui.h"

int RfEdit_Screen(UiHandle owner);
intptr_t RfEdit_ScreenCB(UiHandle dlg, const UiEvent& ev);

// The check boxes' state, kept while the program runs.
extern int32_t RfEdit_MainEditFlag;
extern int32_t RfEdit_ManualAddFlag;
extern int32_t RfEdit_MasterEditFlag;
extern int32_t RfEdit_UpdateZoneFlag;

constexpr int IDC_RFED_MainView = 0x6A0;
constexpr int IDC_RFED_MainEdit = 0x6A1;
constexpr int IDC_RFED_ManualAdd = 0x6A2;
constexpr int IDC_RFED_Id = 0x6A3;
constexpr int IDC_RFED_Zone = 0x6A4;
constexpr int IDC_RFED_ZonePed = 0x6A5;
constexpr int IDC_RFED_Transition = 0x6A6;
constexpr int IDC_RFED_SiteCode = 0x6A7;
constexpr int IDC_RFED_Location = 0x6A8;
constexpr int IDC_RFED_Update = 0x6A9;
constexpr int IDC_RFED_Merge = 0x6AA;
constexpr int IDC_RFED_Delete = 0x6AB;
constexpr int IDC_RFED_Open = 0x6AC;
constexpr int IDC_RFED_Save = 0x6AD;
constexpr int IDC_RFED_MasterView = 0x6B0;
constexpr int IDC_RFED_MasterEdit = 0x6B1;
constexpr int IDC_RFED_MasterId = 0x6B2;
constexpr int IDC_RFED_MasterSiteCode = 0x6B3;
constexpr int IDC_RFED_MasterLocation = 0x6B4;
constexpr int IDC_RFED_MasterUpdate = 0x6B5;
constexpr int IDC_RFED_Append = 0x6B6;
constexpr int IDC_RFED_MasterDelete = 0x6B7;
constexpr int IDC_RFED_UpdateZone = 0x6B8;
constexpr int IDC_RFED_MasterOpen = 0x6B9;
constexpr int IDC_RFED_MasterSave = 0x6BA;
