// The program's folders, search lists and the state that start-up keeps for
// the screens of every layer: the folder current at launch, and the flags by
// which screens with hot keys of their own keep the main window's F1 quiet.
//
// Folders are written the system's way ("c:\users\public\documents\" +
// "Corvan_6xx" + "\ECM_ReFlash"); every file operation turns them into
// Linux paths through Sys_NativePath (platform/sys/folders.h). A search list
// joins the new-system folder, ";" and the old-system folder, in that order,
// and is looked up with Sys_SearchPath (the first folder holding the file).
//
//   value                                        text
//   gProgramFolder                               "C:\Program Files\Corvan_6xx"
//   gDataFolder                                  "c:\users\public\documents\Corvan_6xx"
//   gDataFolderOld                               "c:\Documents and Settings\All Users\Documents\Corvan_6xx"
//   gEcmReflashFolder, ...Old                    each data folder + "\ECM_ReFlash"
//   gCorvanG3ReflashFolder, ...Old               each data folder + "\CorvanG3_ReFlash"
//   gPinOutFolder, ...Old                        each data folder + "\ECM_PinOut_Diagrams"
//   gQuickStartFolder                            gDataFolder + "\Quick_Start_Guides"
//   gVersionInfoFolder                           gDataFolder + "\Version_Info"
//   gVehiclesFolder, gVehListsFolder             gDataFolder + "\Vehicles"
//   gEcmsFolder                                  gDataFolder + "\Vehicles\ECMs"
//   gDataSearch, gEcmReflashSearch,              new folder + ";" + old folder
//   gCorvanG3ReflashSearch, gPinOutSearch
#pragma once

#include <cstdint>
#include <string>

extern std::string gStartFolder;  // the current folder at launch

extern std::string gProgramFolder;
extern std::string gDataFolder;
extern std::string gDataFolderOld;
extern std::string gEcmReflashFolder;
extern std::string gEcmReflashFolderOld;
extern std::string gCorvanG3ReflashFolder;
extern std::string gCorvanG3ReflashFolderOld;
extern std::string gPinOutFolder;
extern std::string gPinOutFolderOld;
extern std::string gQuickStartFolder;
extern std::string gVersionInfoFolder;
extern std::string gVehiclesFolder;
extern std::string gVehListsFolder;
extern std::string gEcmsFolder;

// The program version as three two-digit numbers joined by "_" ("06_01_12"),
// set at start-up; it names and titles the CAN specification file.
extern std::string gProgVersionText;

extern std::string gDataSearch;
extern std::string gEcmReflashSearch;
extern std::string gCorvanG3ReflashSearch;
extern std::string gPinOutSearch;

// Sets every folder and search list above but gStartFolder from their fixed
// texts.
void ProgramFolders_Set();

// 1 while a screen with hot keys of its own is open (the module re-flash
// screen, the CAN screens), and while the vehicle management screen is
// open: the main window's F1 does nothing meanwhile.
extern int32_t gHotKeyScreenOpen1;
extern int32_t gHotKeyScreenOpen2;
