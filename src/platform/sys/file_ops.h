// File and folder operations of the settings trees: folder listings, file
// copies, deletions, renames and path comparisons. Paths are written the
// system's way or as Linux paths; each goes through Sys_NativePath.
//
// A copy never leaves a half-written target: it writes a temporary file
// beside the target (through Sys_WriteAll) and renames it into place, so the
// old target stays whole when the copy fails. Copying a file onto itself
// changes nothing and succeeds.
#pragma once

#include <memory>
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

// Tests: every listing of this folder (as Sys_NativePath gives it) fails,
// as that of a folder without read access does for a user who is not root;
// "" ends it.
void Sys_ListFolder_TestFail(const std::string& folder);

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

// ---- Reading and writing whole files (the text files of src/foundation) ----

// The most bytes a file the program reads may hold: far above any settings,
// list or log file, so a wrong choice never fills the memory.
inline constexpr long long kSysReadFileMax = 64LL * 1024 * 1024;

// Reads a whole regular file (a Linux path). Anything else is refused before
// it is read: a FIFO (whose open would wait for a writer forever), a device
// (which may never end), a socket, a folder; and so is a file larger than
// kSysReadFileMax. False then, with err the system's error number, EISDIR
// for a folder, EINVAL for another file that is not a regular file, EFBIG
// for one above the cap.
bool Sys_ReadFile(const std::string& nativePath, std::string& out, int& err);

// A whole regular file's bytes, read into a buffer that is not filled
// with zeros first (Sys_ReadFile's string is): a file of megabytes is
// written into memory once, not twice. The bytes stay valid while the
// object lives and reads nothing else.
class SysFileBytes {
 public:
  // Reads a regular file (a Linux path), with the refusals and the
  // failures of Sys_ReadFile; false with err, holding nothing. What the
  // object held before is let go first.
  bool Read(const std::string& nativePath, int& err);
  std::string_view Bytes() const { return {data_.get(), size_}; }

 private:
  std::unique_ptr<char[]> data_;
  size_t size_ = 0;
};

// Opens a regular file (a Linux path) for reading with the refusals of
// Sys_ReadFile, for a reader that takes it a piece at a time: the
// descriptor (the caller closes it), or -1 with err.
int Sys_OpenToRead(const std::string& nativePath, int& err);
// Reads up to n bytes from fd, retrying interrupted reads: the count, 0 at
// the end of the file, -1 with err when the system refused.
long long Sys_ReadSome(int fd, char* to, size_t n, int& err);

// Tests: after `bytes` more bytes have been read through Sys_ReadSome (and
// Sys_ReadFile), every further read fails as a failing disk does (EIO); a
// negative count ends that.
void Sys_Read_TestFailAfter(long long bytes);

// What a message adds for a read that Sys_ReadFile refused for the kind or
// the size of the file ("" for every other error number).
std::string Sys_ReadRefusalText(int err);

// The file that a write of the Linux path replaces: the path itself, or,
// when it is a symbolic link, the file the link leads to (through any chain
// of links, also when that file does not exist yet). A save writes its
// temporary file beside that file and renames it onto it, so the link stays
// and the linked file gets the new text.
std::string Sys_WriteTarget(const std::string& nativePath);

// The canonical Linux path of an existing file or folder ("" when missing).
std::string Sys_RealPath(std::string_view path);
// True when inner is outer or lies below it (both must exist; links resolved).
bool Sys_PathWithin(std::string_view inner, std::string_view outer);
