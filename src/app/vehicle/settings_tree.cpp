// The tree operations (settings_tree.h).
#include "app/vehicle/settings_tree.h"

#include <cctype>
#include <vector>

#include "app/vehicle/vehicle_lists.h"
#include "app/vehicle/vehicle_text.h"
#include "foundation/program_folders.h"
#include "platform/sys/file_ops.h"
#include "platform/sys/folders.h"

namespace {

// Copies, empties and swaps settings trees on disk. The helpers list, create and copy, and on the
// first error fill a TreeFailure that each caller hands straight up, so an empty one means
// success. Import All combines them: ImportAll_Replace copies the present tree aside with CopyAll,
// thins it with SettingsTree_Clear, lays the source over it with SettingsTree_CopyTree and only
// then renames. ImportAll_RecoverSwap has to run before that, because the replace deletes whatever
// lies under the replaced name. The folders' state on disk is the only thing the steps share.
bool IsTxt(const std::string& name) {
  if (name.size() < 4) return false;
  std::string end = name.substr(name.size() - 4);
  // The cast matters: tolower is undefined for a negative char, which a name with non-ASCII
  // letters can hold.
  for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return end == ".txt";
}

// The entries of folder. A folder that is not there lists as empty (a tree
// without one of its family folders); one that is there and cannot be
// listed stops the operation with its name: taken for empty it would lose
// its files.
bool List(const std::string& folder, std::vector<SysFolderEntry>& entries, TreeFailure& fail) {
  if (Sys_ListFolder(folder, entries)) return true;
  entries.clear();
  if (!Sys_FolderExists(folder)) return true;
  fail = TreeFailure{"list", Sys_NativePath(folder), ""};
  return false;
}

// Makes the folder; a failure names it.
bool MakeFolder(const std::string& folder, TreeFailure& fail) {
  if (Sys_MakeFolders(folder)) return true;
  fail = TreeFailure{"folder", Sys_NativePath(folder), ""};
  return false;
}

// The plain files of from (only "*.txt" when txtOnly) into to.
bool CopyPlainFiles(const std::string& from, const std::string& to, bool txtOnly, TreeFailure& fail) {
  std::vector<SysFolderEntry> entries;
  if (!List(from, entries, fail)) return false;
  for (const SysFolderEntry& e : entries) {
    // Subfolders are passed over, not entered; callers walk the levels they want themselves.
    if (e.folder || e.hidden || (txtOnly && !IsTxt(e.name))) continue;
    const std::string src = from + "/" + e.name, dst = to + "/" + e.name;
    if (!Sys_CopyFile(src, dst)) {
      fail = TreeFailure{"copy", Sys_NativePath(src), Sys_NativePath(dst)};
      return false;
    }
  }
  return true;
}

// Every file and folder of from into to, hidden ones included.
bool CopyAll(const std::string& from, const std::string& to, TreeFailure& fail) {
  std::vector<SysFolderEntry> entries;
  if (!MakeFolder(to, fail) || !List(from, entries, fail)) return false;
  for (const SysFolderEntry& e : entries) {
    const std::string src = from + "/" + e.name, dst = to + "/" + e.name;
    if (e.folder) {
      if (!CopyAll(src, dst, fail)) return false;
    } else if (!Sys_CopyFile(src, dst)) {
      fail = TreeFailure{"copy", Sys_NativePath(src), Sys_NativePath(dst)};
      return false;
    }
  }
  return true;
}

std::string Native(const std::string& p) { return Sys_NativePath(p); }

}  // namespace

// The last sentence serves every value other than "folder" and "list", the empty one included, so
// ask failed() first.
std::string TreeFailure::Text() const {
  if (what == "folder") return "The folder " + path + " could not be created";
  if (what == "list") return "The folder " + path + " could not be read";
  return "The file " + path + " could not be copied to " + to;
}

// Works in two passes over the version names, first all folders, then the files. Files already
// copied stay in the target after a failure; a caller that needs all or nothing has to copy into a
// folder it can throw away, as ImportAll_Replace does.
TreeFailure SettingsTree_CopyTree(const std::string& srcVehicles, const std::string& dstVehicles,
                                  int32_t maxVersionFolders) {
  TreeFailure fail;
  const std::string src = Native(srcVehicles), dst = Native(dstVehicles);
  const std::string srcEcms = src + "/ECMs", dstEcms = dst + "/ECMs";
  if (!MakeFolder(dst, fail) || !MakeFolder(dstEcms, fail)) return fail;
  if (!CopyPlainFiles(src, dst, false, fail) || !CopyPlainFiles(srcEcms, dstEcms, false, fail)) return fail;
  std::vector<std::string> versions;
  std::vector<SysFolderEntry> entries;
  if (!List(srcEcms, entries, fail)) return fail;
  for (const SysFolderEntry& e : entries) {
    if (!e.folder) continue;
    // The limit counts folders only, since plain files were skipped above. With a limit of 2 and
    // folders A, B and C listed in that order, A and B are taken and C is dropped without a
    // failure.
    if (maxVersionFolders > 0 && static_cast<int32_t>(versions.size()) >= maxVersionFolders) break;
    versions.push_back(e.name);
  }
  // Every family folder is created even where the source has none, so each copied version ends up
  // with the full set.
  for (const std::string& d : versions) {
    for (const char* f : kFamilyFolders)
      if (!MakeFolder(dstEcms + "/" + d + "/" + f, fail)) return fail;
  }
  for (const std::string& d : versions) {
    for (const char* f : kFamilyFolders) {
      const std::string from = srcEcms + "/" + d + "/" + f, to = dstEcms + "/" + d + "/" + f;
      if (!CopyPlainFiles(from, to, true, fail)) return fail;
    }
  }
  return fail;
}

TreeFailure SettingsTree_Copy(const std::string& T) {
  return SettingsTree_CopyTree(gVehiclesFolder, Native(T) + "/Vehicles");
}

// backupFolder is set before anything is created, so the caller has the path to show even when the
// backup fails.
TreeFailure SettingsBackup_Run(std::string& backupFolder) {
  const std::string R = kVehBackupFolder;
  backupFolder = R + "\\Back_Up_" + VehText_Stamp();
  TreeFailure fail;
  if (!MakeFolder(R, fail) || !MakeFolder(backupFolder, fail)) return fail;
  return SettingsTree_Copy(backupFolder);
}

// Works from the inside out, since a version folder can only go once its family folders are gone.
// A family folder holding a hidden or non-txt file survives, and so does the version folder around
// it.
TreeFailure SettingsTree_Clear(const std::string& vehicles) {
  TreeFailure fail;
  const std::string root = Native(vehicles), ecms = root + "/ECMs";
  std::vector<SysFolderEntry> versions, entries;
  if (!List(ecms, versions, fail)) return fail;
  for (const SysFolderEntry& d : versions) {
    if (!d.folder) continue;
    const std::string version = ecms + "/" + d.name;
    for (const char* f : kFamilyFolders) {
      const std::string family = version + "/" + f;
      if (!List(family, entries, fail)) return fail;
      for (const SysFolderEntry& e : entries)
        if (!e.folder && !e.hidden && IsTxt(e.name)) Sys_DeleteFile(family + "/" + e.name);
      Sys_RemoveFolder(family);  // kept when it still holds something
    }
    Sys_RemoveFolder(version);
  }
  for (const std::string& folder : {ecms, root}) {
    if (!List(folder, entries, fail)) return fail;
    for (const SysFolderEntry& e : entries)
      if (!e.folder && !e.hidden) Sys_DeleteFile(folder + "/" + e.name);
  }
  return fail;
}

// Both folders lie beside "Vehicles" in the data folder, so the swap is a matter of renaming
// within one parent folder.
std::string ImportAll_StagingFolder() { return Native(gDataFolder) + "/Vehicles.import"; }
std::string ImportAll_ReplacedFolder() { return Native(gDataFolder) + "/Vehicles.replaced"; }

std::string ImportAll_Refusal(const std::string& S) {
  // The tail is 9 characters, the length of "\vehicles". "D:\Old/VEHICLES" becomes "\vehicles" and
  // passes; "D:\MyVehicles" gives "yvehicles" and is refused, as is a path ending in a separator.
  std::string tail = S.size() >= 9 ? S.substr(S.size() - 9) : S;
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c == '/' ? '\\' : c)));
  if (tail != "\\vehicles") return "Please Select the 'Vehicles' Folder of Files to Import";
  const std::string own = Native(gVehiclesFolder);
  // Tested in both directions, because a source inside the own tree and one that holds it are
  // equally refused. The staging and replaced folders are barred too, since ImportAll_Replace
  // deletes both.
  if (Sys_PathWithin(S, own) || Sys_PathWithin(own, S) || Sys_PathWithin(S, ImportAll_StagingFolder()) ||
      Sys_PathWithin(S, ImportAll_ReplacedFolder()))
    return "The 'Vehicles' Folder to Import from must not be the program's own 'Vehicles' folder, lie inside it or "
           "hold it: " +
           Native(S);
  return "";
}

// Acts only when "Vehicles" is missing and the replaced tree exists. With both present the swap
// had already put the new tree in place, and the leftover is removed by the next replace.
void ImportAll_RecoverSwap() {
  const std::string own = Native(gVehiclesFolder), replaced = ImportAll_ReplacedFolder();
  if (!Sys_FolderExists(own) && Sys_FolderExists(replaced)) Sys_Rename(replaced, own);
}

// Everything up to the first rename touches only the staging folder, so an error there costs no
// more than deleting it.
TreeFailure ImportAll_Replace(const std::string& S) {
  const std::string own = Native(gVehiclesFolder), staging = ImportAll_StagingFolder(),
                    replaced = ImportAll_ReplacedFolder();
  // Clears what an interrupted run may have left, which would otherwise mix into the new tree.
  Sys_RemoveTree(staging);
  TreeFailure fail;
  // The staged tree: what the clear leaves of the present tree, then S.
  if (Sys_FolderExists(own) && !CopyAll(own, staging, fail)) {
    Sys_RemoveTree(staging);
    return fail;
  }
  fail = SettingsTree_Clear(staging);
  if (!fail.failed()) fail = SettingsTree_CopyTree(S, staging, 10000);
  if (fail.failed()) {
    Sys_RemoveTree(staging);
    return fail;
  }
  // Frees the name for the rename below. If "Vehicles" were missing, this could delete the only
  // old tree, hence ImportAll_RecoverSwap beforehand.
  Sys_RemoveTree(replaced);
  const bool hadTree = Sys_FolderExists(own);
  if (hadTree && !Sys_Rename(own, replaced)) {
    Sys_RemoveTree(staging);
    return TreeFailure{"folder", own, ""};
  }
  if (!Sys_Rename(staging, own)) {
    // The old tree goes back under its own name before the staging folder is dropped.
    if (hadTree) Sys_Rename(replaced, own);
    Sys_RemoveTree(staging);
    return TreeFailure{"folder", own, ""};
  }
  // The old tree is deleted only now that the new one stands in its place.
  Sys_RemoveTree(replaced);
  return fail;
}

TreeFailure SettingsTree_CopyFamilies(const std::string& S, const std::string& V) {
  TreeFailure fail;
  for (const char* f : kFamilyFolders) {
    const std::string from = Native(S) + "/" + f, to = Native(V) + "/" + f;
    if (!Sys_FolderExists(from)) continue;
    // Family folders are not created here. A missing target is a failure only if the source has a
    // txt file for it, and the first such file is the one named; otherwise there is nothing to
    // copy and the family is skipped.
    if (!Sys_FolderExists(to)) {
      std::vector<SysFolderEntry> entries;
      if (!List(from, entries, fail)) return fail;
      for (const SysFolderEntry& e : entries)
        if (!e.folder && !e.hidden && IsTxt(e.name)) return TreeFailure{"copy", from + "/" + e.name, to + "/" + e.name};
      continue;
    }
    if (!CopyPlainFiles(from, to, true, fail)) return fail;
  }
  return fail;
}
