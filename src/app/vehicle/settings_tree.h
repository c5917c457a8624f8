// The tree operations of Import All, Export All, Copy Files and the backup.
//
// A tree is a "Vehicles" folder: its plain files, its "ECMs" folder with
// its plain files, and in each version folder of "ECMs" the four family
// folders with their "*.txt" files. A plain file is a file that is not
// hidden; "*.txt" matches in any case, as the Windows file system does.
//
// Every copy goes to a complete new file (Sys_CopyFile) and the first copy
// or folder that fails stops the operation, which then says which file.
// Import All builds the new tree in a staging folder beside the data
// folder's "Vehicles" and swaps it into place only when it is complete, so
// a failure at any point leaves the data folder's tree as it was; nothing is
// ever moved out of the source.
#pragma once

#include <cstdint>
#include <string>

// What stopped a tree operation: empty when it completed. A folder that
// exists and cannot be listed stops it too ("list"): read as empty it would
// drop its files. A folder that is not there lists as empty.
struct TreeFailure {
  std::string what;  // "copy", "folder" (not created) or "list" (not read)
  std::string path;  // the file that could not be copied, or the folder
  std::string to;    // the copy's target
  bool failed() const { return !what.empty(); }
  std::string Text() const;
};

// Copies the tree srcVehicles into dstVehicles (created with its "ECMs"),
// at most maxVersionFolders version folders (0: all).
TreeFailure SettingsTree_CopyTree(const std::string& srcVehicles, const std::string& dstVehicles,
                                  int32_t maxVersionFolders = 0);

// The data folder's tree into T + "\Vehicles" (Export All, the backup).
TreeFailure SettingsTree_Copy(const std::string& T);

// The dated backup of the data folder's tree:
// "c:\users\public\documents\Corvan_Vehicles_Backup\Back_Up_MM-DD-YYYY_hh.mm.ss".
// backupFolder receives its path.
TreeFailure SettingsBackup_Run(std::string& backupFolder);

// Empties a tree as Import All does before it copies: the "*.txt" files of
// the family folders, the family and version folders left empty, the plain
// files of "ECMs" and of the "Vehicles" folder. Whatever else it holds stays.
// Stops at a folder it cannot list.
TreeFailure SettingsTree_Clear(const std::string& vehicles);

// Why Import All refuses source S, or "" when it takes it.
std::string ImportAll_Refusal(const std::string& S);

// Import All from S after the checks and the backup: builds the staged tree
// (the data folder's tree as the clear leaves it, then S's files) and swaps
// it in. On a failure the data folder's tree is as it was.
TreeFailure ImportAll_Replace(const std::string& S);

// Copy Files: the "*.txt" files of the family folders of S into the same
// family folders of V (which must exist).
TreeFailure SettingsTree_CopyFamilies(const std::string& S, const std::string& V);

// The staging folder of Import All and the name the old tree takes during
// the swap (both beside the data folder's "Vehicles").
std::string ImportAll_StagingFolder();
std::string ImportAll_ReplacedFolder();

// A run that ended between the two renames of the swap (a crash, a pulled
// disk) left no "Vehicles" and the old tree under the replaced name: it is
// renamed back, so the tree is the one from before that Import All. Start-up
// runs it before the lists are read, Import All before its backup.
void ImportAll_RecoverSwap();
