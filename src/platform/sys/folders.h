// Folders and paths: where the program keeps its data on Linux, and how the
// Windows-style paths of the system's own texts reach the file system.
//
// The system names its folders as the Windows program did:
//   "c:\users\public\documents\" + "Corvan_6xx"                (the data folder)
//   "c:\Documents and Settings\All Users\Documents\" + "Corvan_6xx"  (its older twin)
//   "C:\Program Files\" + "Corvan_6xx"                         (the program folder)
// and builds sub-folders and file names on them with "\". Sys_NativePath is
// the one place where such a path becomes a Linux path; every file open of
// the system goes through it:
//   - "\" and "/" both separate folders; repeated separators collapse;
//   - the three prefixes above (any case, either separator) map to
//       documents root + "/"  (the user's XDG documents folder),
//       share root + "/"      (the installed share folder, shipped files),
//       program root + "/"    (the installed program folder);
//   - a path that does not exist as written is matched, folder by folder,
//     against existing entries without regard to case (the Windows file
//     system ignores case, and shipped file names are not always written the
//     way the system spells them); a part that does not exist stays as written.
//
// Roots, in order of precedence: a test override (Sys_Folders_SetRoots), the
// environment (CORVAN_DOCUMENTS_DIR, CORVAN_SHARE_DIR, CORVAN_PROGRAM_DIR),
// then the defaults: XDG_DOCUMENTS_DIR from the user's user-dirs.dirs (or
// $HOME/Documents), <prefix>/share/corvan-programmer and <prefix>/lib/
// corvan-programmer, where <prefix> is the folder above the one holding the
// running program.
#pragma once

#include <string>
#include <string_view>

// The program's own folder name under each root.
inline constexpr const char* kSysProgramFolderName = "Corvan_6xx";

std::string Sys_DocumentsRoot();
std::string Sys_ShareRoot();
std::string Sys_ProgramRoot();

// The user's own data folder (XDG): $XDG_DATA_HOME, else ~/.local/share.
std::string Sys_UserDataFolder();

// Test override of the roots; an empty text restores that root's default.
void Sys_Folders_SetRoots(const std::string& documents, const std::string& share,
                          const std::string& program = "");

// The data folder (documents root + "/Corvan_6xx"), its older twin (share
// root + "/Corvan_6xx") and the program folder, as Linux paths without a
// trailing "/".
std::string Sys_DataFolder();
std::string Sys_DataFolderOld();
std::string Sys_ProgramFolder();

// Whose path it is. The system's own paths, built from its Windows-style
// folder texts, are converted as above. A path the user chose (a file
// dialog's answer, the recent file it named) is a Linux path already and is
// used as it stands: a "\" in it is part of a name, and "Truck.txt" never
// stands for an existing "truck.txt" (the case-insensitive match serves the
// system's own names, and only when the exact name does not exist).
enum SysPathKind {
  SysPath_System,
  SysPath_AsTyped,
};

// The Linux path for a path written the system's way (see above), or a
// path the user chose, unchanged.
//
// Every file a file dialog hands back is a chosen path whatever kind its
// caller names: the toolkit's file dialogs note each answer
// (Sys_NoteChosenPath), and a noted path is used as it stands here, by the
// file operations and by the text files, so no caller of a dialog can
// convert a chosen name by mistake. (The folder browser's answers are not
// noted: the system writes its own names below them.)
std::string Sys_NativePath(std::string_view path, SysPathKind kind = SysPath_System);

// Notes a file dialog's answer; true from then on for Sys_IsChosenPath.
void Sys_NoteChosenPath(std::string_view path);
bool Sys_IsChosenPath(std::string_view path);

// Looks fileName up in a ";"-separated list of folders, first folder first.
// Returns the file's full path (native form) or "" when no folder holds it.
// A fileName with a folder part of its own is looked up only as it stands.
std::string Sys_SearchPath(std::string_view folderList, std::string_view fileName);

bool Sys_FileExists(std::string_view path, SysPathKind kind = SysPath_System);  // a regular file
bool Sys_FolderExists(std::string_view path);  // a directory

// Creates the folder and every missing parent (mode 0755 less the umask).
bool Sys_MakeFolders(std::string_view path);

// The process's current folder, and changing it.
std::string Sys_CurrentFolder();
bool Sys_SetCurrentFolder(std::string_view path);

// Writes the n bytes to an open file descriptor, retrying interrupted and
// partial writes; false (errno set) when the system refused. Every file the
// program writes goes through it (the text files of src/foundation).
bool Sys_WriteAll(int fd, const char* data, size_t n);

// Tests: after `bytes` more bytes have been written, every further write
// fails as a full disk does (ENOSPC); a negative count ends that.
void Sys_WriteAll_TestFailAfter(long long bytes);
