// The program's folders and search lists (program_folders.h).
#include "foundation/program_folders.h"

#include "platform/sys/folders.h"

// Taken when the program loads; the start-up takes it again.
std::string gStartFolder = Sys_CurrentFolder();
// These texts stay empty until ProgramFolders_Set runs, so initializers of other globals must not
// read them.
std::string gProgramFolder;
std::string gDataFolder;
std::string gDataFolderOld;
std::string gEcmReflashFolder;
std::string gEcmReflashFolderOld;
std::string gCorvanG3ReflashFolder;
std::string gCorvanG3ReflashFolderOld;
std::string gPinOutFolder;
std::string gPinOutFolderOld;
std::string gQuickStartFolder;
std::string gVersionInfoFolder;
std::string gVehiclesFolder;
std::string gVehListsFolder;
std::string gEcmsFolder;
std::string gProgVersionText;
std::string gDataSearch;
std::string gEcmReflashSearch;
std::string gCorvanG3ReflashSearch;
std::string gPinOutSearch;
int32_t gHotKeyScreenOpen1 = 0;
int32_t gHotKeyScreenOpen2 = 0;

// Safe to repeat, since each value is assigned afresh from the fixed name. The order matters: the
// two data folders come first, then the folders built on them, then the search lists. The version
// text and the hot-key flags are left alone.
void ProgramFolders_Set() {
  const std::string name = "Corvan_6xx";
  // The base folders carry no closing backslash, so each subfolder text below begins with its own.
  gProgramFolder = "C:\\Program Files\\" + name;
  gDataFolder = "c:\\users\\public\\documents\\" + name;
  gDataFolderOld = "c:\\Documents and Settings\\All Users\\Documents\\" + name;
  gEcmReflashFolder = gDataFolder + "\\ECM_ReFlash";
  gEcmReflashFolderOld = gDataFolderOld + "\\ECM_ReFlash";
  gCorvanG3ReflashFolder = gDataFolder + "\\CorvanG3_ReFlash";
  gCorvanG3ReflashFolderOld = gDataFolderOld + "\\CorvanG3_ReFlash";
  gPinOutFolder = gDataFolder + "\\ECM_PinOut_Diagrams";
  gPinOutFolderOld = gDataFolderOld + "\\ECM_PinOut_Diagrams";
  gQuickStartFolder = gDataFolder + "\\Quick_Start_Guides";
  gVersionInfoFolder = gDataFolder + "\\Version_Info";
  gVehiclesFolder = gDataFolder + "\\Vehicles";
  // A copy, so a later change to one of the two does not reach the other.
  gVehListsFolder = gVehiclesFolder;
  gEcmsFolder = gDataFolder + "\\Vehicles\\ECMs";
  // The lists are joined from the folder texts as they stand now; code that changes a folder
  // afterwards must rebuild its list too.
  gDataSearch = gDataFolder + ";" + gDataFolderOld;
  gEcmReflashSearch = gEcmReflashFolder + ";" + gEcmReflashFolderOld;
  gCorvanG3ReflashSearch = gCorvanG3ReflashFolder + ";" + gCorvanG3ReflashFolderOld;
  gPinOutSearch = gPinOutFolder + ";" + gPinOutFolderOld;
}
