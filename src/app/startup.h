// Start-up and shut-down of the program.
//
// Start-up establishes every shared value the rest of the system reads from
// its first use; no failure stops it (each step reports its own failure, or
// stays silent, and the next one runs):
//
//   StartUp_SetStartValues    the start values: link flags, the folder at
//                             launch, module-address table, product bits,
//                             feature-flag defaults, I/O options, zone count,
//                             operator lists, limit table, program version,
//                             banner, file names, folders and search lists
//   StartUp_RecordPcIdentity  MAC address, user and computer name, today
//   StartUp_SplashAndReadFiles
//                             the splash (Splash_Screen, main_window.h),
//                             2.5 seconds, and as its wait begins the
//                             reading of the files below, which takes its
//                             time from the wait; the boxes the reading
//                             tells are kept and shown once the splash has
//                             gone, in the order told:
//     X509_Init               the certificate code's buffers and tables
//     StartUp_LoadFirmwareFiles the two programmer firmware files
//     StartUp_ReadStateFiles  "MostResentFile.txt", "ScrnSize.txt" and the
//                             desktop's size class
//     StartUp_LoadVehicleLists "Vers.txt", the vehicle, group and facility
//                             lists, the settings files of the current
//                             version (app/vehicle/vehicle_lists.h)
//     then the main window's first build (MainWindow_Build), hidden and
//                             without its handler: nothing of it is on the
//                             screen or talks to the programmer until the
//                             loop below shows it
//   StartUp_MainWindowLoop    the main window (the one built in the splash's
//                             wait on the first pass), built again after
//                             every screen-size change; once its first
//                             frame is on the screen the heap gives back
//                             what lies free at its top again
//                             (Heap_StartUpDone, app/heap_setup.h)
//   StartUp_Exit              "ScrnSize.txt", the programmer closed,
//                             "MostResentFile.txt", "Vers.txt", the event database's
//                             connection closed
//
// State files (plain text, CR LF): "ScrnSize.txt" holds the screen size 1
// to 8 with a leading blank (" 3"); "MostResentFile.txt" the full path of the
// last settings file. Each is looked up in gDataSearch and written back
// where it was found, else created in gDataFolder.
#pragma once

#include <cstdint>
#include <string>

// The state files' names.
inline constexpr const char* ScreenSizeFile = "ScrnSize.txt";
inline constexpr const char* RecentFileFile = "MostResentFile.txt";

// Where the state files were found ("" when not found).
extern std::string gScrnSizePath;
extern std::string gRecentFileListPath;
// The programmer firmware files found at start-up ("" when missing).
extern std::string gProgFwFilePath;   // "CorvanCode_6xx_Encr.txt" (Gen 2)
extern std::string gCorvanG3FwFile;   // "Corvan_G3_Code_6xx.txt" (G3)

void StartUp_SetStartValues();
void StartUp_RecordPcIdentity();
void StartUp_SplashAndReadFiles();
void StartUp_LoadFirmwareFiles();
void StartUp_ReadStateFiles(int32_t desktopHeightPx);
void StartUp_LoadVehicleLists();
void StartUp_MainWindowLoop();
void StartUp_Exit();

// The screen size a "ScrnSize.txt" line gives: blanks trimmed, rounded to
// the nearest whole number (a half to the even one), non-numeric text 0;
// below 1 or above 8 becomes 3.
int32_t StartUp_ScreenSizeFromLine(const std::string& line);

// The program's entry routine: the whole start-up, the main-window loop and
// the exit sequence; returns the program's exit status (0).
int WinMain();
