// The demo installation of simulated runs (--simulate).
//
// A simulated run talks to the built-in device simulator. It starts against
// an installation of its own, kept apart from the user's real one, that
// holds what a real installation holds - the fleet tree, the programmer and
// module firmware files - so that it starts without a box and the
// simulated programmer and modules take what the program sends them:
//
//   DEMO = Sys_UserDataFolder() + "/corvan-programmer/demo"
//
//   PATH UNDER DEMO                 WHAT
//   documents/                      the documents root: the data folder
//                                   Corvan_6xx with the fleet tree and the
//                                   state files of the demo runs
//   share/                          the share root (the older data folder,
//                                   where shipped files lie): Corvan_6xx
//                                   with the firmware files
//   config/installation.conf        the installation settings: the demo's
//                                   own seal constants, G3 identity word
//                                   and update-start pattern, which the
//                                   simulated programmer reads too
//   demo-installation.txt           written last: the installation is whole
//
// A root the environment names already (CORVAN_DOCUMENTS_DIR,
// CORVAN_SHARE_DIR, CORVAN_CONFIG_DIR) is left as it is.
//
// What is made on first use, by the program's own writers:
//   - the fleet tree (Vehicles): the vehicle, group and facility lists,
//     "Vers.txt" (settings version 1.0.0.0) and, in "ECMs\ECMs_1_0_0_0",
//     one settings file per family, each the Current settings of a
//     simulator module READ from the simulator, COPY'd into New and written
//     by Save (kDemoSettingsFiles);
//   - the firmware files, plain re-flash blocks and Gen 2 records sealed
//     with Fw_File_SealToPath under the demo's constants (kDemoFirmware):
//     the programmer's own version 6.01.12 (an automatic update finds
//     nothing to do), the 5.06 file of the downgrade, and module files of
//     version 2.0.1, newer than the 1.0.0 a simulated module reports.
#pragma once

#include <string>

struct DemoSettingsFile {
  const char* profile;  // the simulator module READ for it
  const char* family;   // the family folder of the version folder
  const char* file;
};
extern const DemoSettingsFile kDemoSettingsFiles[5];

struct DemoFirmwareFile {
  const char* sub;   // the folder under the share root's Corvan_6xx ("" or "CorvanG3_ReFlash" ...)
  const char* file;
  bool gen2;         // Gen 2 records (else re-flash blocks)
  int major, minor, build;
  int lines;         // data lines before the end record
};
extern const DemoFirmwareFile kDemoFirmware[7];

// DEMO, as above.
std::string DemoInstall_Folder();

// Points this process's roots and installation settings at the demo
// installation under folder (each unless the environment names one).
void DemoInstall_Use(const std::string& folder);

// True when the demo installation under folder is whole.
bool DemoInstall_Ready(const std::string& folder);

// Makes the demo installation under folder in this process, after
// DemoInstall_Use: it runs READs against the simulator and so fills the
// program's shared state (DemoInstall_Prepare runs it in a child process).
// Returns false, with what went wrong in error, when a file could not be
// made; the mark file is written only when everything was.
bool DemoInstall_Make(const std::string& folder, std::string& error);

// Seals the firmware file f into the share root's Corvan_6xx (its sub
// folder made when missing) under the installation settings in use; false
// with the reason in error.
bool DemoInstall_SealFirmware(const DemoFirmwareFile& f, std::string& error);

// What the program's entry calls for --simulate before anything else
// starts: uses the demo installation and, when it is not whole yet, makes
// it in a child process. False when it could not be made (the reason is on
// stderr); the run then goes on and says what it misses.
bool DemoInstall_Prepare();
