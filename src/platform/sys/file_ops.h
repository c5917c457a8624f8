// File and folder operations of the settings trees: folder listings, file
// copies, deletions, renames and path comparisons. Paths are written the
// system's way or as Linux paths; each goes through Sys_NativePath.
//
// A copy never leaves a half-written target: it writes a temporary file
// beside the target (through Sys_WriteAll) and renames it into place, so the
// old target stays whole when the copy fails. Copying a file onto itself
// changes nothing and succeeds.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct SysFolderEntry {
  std::string name;
  bool folder = false;  // a directory (a link to one is not)
  bool hidden = false;  // the name begins with "." (the hidden files of the Linux desktop)
};

// The entries of a folder, "." and ".." left out, sorted by name (so every
// run lists them alike). False when the folder cannot be listed.
bool Sys_ListFolder(std::string_view folder, std::vector<SysFolderEntry>& entries);

// Copies a regular file onto to, replacing it. False (nothing changed at
// to) when from cannot be read or to cannot be written.
bool Sys_CopyFile(std::string_view from, std::string_view to);

// Tests: after `copies` more successful copies, every further Sys_CopyFile
// fails as a pulled disk would; a negative count ends that.
void Sys_CopyFile_TestFailAfter(long long copies);

bool Sys_DeleteFile(std::string_view path);   // a file (not a folder)
bool Sys_RemoveFolder(std::string_view path); // an empty folder
bool Sys_RemoveTree(std::string_view path);   // a folder and all it holds; true when none is left
// Renames a file or folder; the target must not exist as a non-empty folder.
bool Sys_Rename(std::string_view from, std::string_view to);

// The canonical Linux path of an existing file or folder ("" when missing).
std::string Sys_RealPath(std::string_view path);
// True when inner is outer or lies below it (both must exist; links resolved).
bool Sys_PathWithin(std::string_view inner, std::string_view outer);
