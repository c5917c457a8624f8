// Text files by file number: how every operation of the system reads and
// writes its settings, list, log and state files.
//
// The shape each operation follows:
//     int f = File_FreeNumber();
//     File_Open(f, path, FileMode_Output);
//     if (File_Error() != 0) { report; File_Close(f); return false; }
//     TextFile_WriteLine(f, "...");  ...
//     File_Close(f);
//
// Text is single-byte Windows-1252 and passes through unchanged.
// Writing: TextFile_WriteLine ends each line with CR LF. Output and append
// write into a temporary file beside the target, and File_Close renames it
// into place, so a failed or interrupted save never destroys the old file
// (append copies the old contents into the temporary file first). The new
// file keeps the old file's permissions.
// Reading: the whole file is taken at the open. A line ends at a carriage
// return, and a line feed right after it is passed over; a line feed on its
// own also ends a line (files edited with Linux tools). A Ctrl-Z byte (0x1A)
// counts as the end of the file. A last line without a line end is a line. A
// line read at the end of the file comes back empty, without a report (the
// call returns false), and File_Eof tells when the end has been reached.
// Paths are written the system's way ("\" or "/", the Windows folder
// prefixes) and go through Sys_NativePath.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sys/folders.h"

class SysFileBytes;
struct TextFileInput;

enum FileMode {
  FileMode_Input,   // read an existing file
  FileMode_Output,  // create the file, or replace it at the close
  FileMode_Append,  // add lines at the end (creates the file when missing)
};

constexpr int kFileNumberMax = 255;

// The lowest file number not in use (1 to 255), 0 when all are taken.
int File_FreeNumber();

// Opens path under fileNo. Sets the error state: 0 on success, else the
// system error number (for example ENOENT, EACCES; for input also EINVAL
// for what is not a regular file and EFBIG for a file above 64 MiB, which
// Sys_ReadRefusalText explains). A number already open is closed first.
// Returns true on success. kind: a path the user chose is used as it
// stands (platform/sys/folders.h). Output and append through a symbolic
// link replace the linked file and keep the link.
bool File_Open(int fileNo, std::string_view path, FileMode mode, SysPathKind kind = SysPath_System);

// The error state of the last File_Open or File_Close; 0 = no error.
int File_Error();
void File_ClearError();

// Closes fileNo; for output and append the written text replaces the file
// now. Returns false (and sets the error state) when the text could not be
// written or put in place; the old file then stays as it was. Closing a
// number that is not open does nothing and returns true.
bool File_Close(int fileNo);

// Closes every open file (exit, and tests resetting their state).
void File_CloseAll();

bool File_IsOpen(int fileNo);

// True when an input file has no more lines to give (also for a number that
// is not open for input).
bool File_Eof(int fileNo);

// The next line, without its line end. At the end of the file: line = ""
// and false.
bool TextFile_ReadLine(int fileNo, std::string& line);
// The same line as a view into the file's text, valid until the file is
// closed or opened again.
bool TextFile_ReadLineView(int fileNo, std::string_view& line);
// For a reader that can tell where a line ends from the line itself: the
// text from the next line on ("" at the end of the file or for a number not
// open for input), valid as a line view is. Only its first line counts: the
// view may run on past a Ctrl-Z that ends the text (the reader finds that
// as it goes), so the line ends at the first CR, LF or Ctrl-Z, or at the
// view's end.
std::string_view TextFile_Unread(int fileNo);
// Reads the next line as TextFile_ReadLineView does (into line), for a
// caller that found its length in TextFile_Unread: the first length bytes
// of the view, which hold no CR, LF or Ctrl-Z and are followed by one (or
// by the view's end). Returns what TextFile_Unread gives after it.
std::string_view TextFile_PassLine(int fileNo, size_t length, std::string_view& line);

// The line reader's place in an input file, for a reader that reads many
// lines in a row by the same rules without a call for each
// (text_file_input.h); nullptr for a number not open for input. Valid until
// the file is closed or opened again; the reads above and its own move the
// same place.
TextFileInput* TextFile_Input(int fileNo);

// A long text file read a piece at a time, for a reader that goes through
// it once (the data-log reader): the text File_Open would give (cut at the
// first Ctrl-Z, the same refusals), read into a buffer that stays small
// instead of being held whole. Every piece is whole lines, each with its
// line end (a CR LF pair never parted) except the text's last line when it
// has none; a line longer than the buffer makes the buffer grow. Once a piece
// is given it is known whether text follows it (AtEnd). The kLead bytes
// before a piece are blanks; the kSlack bytes after it may be read too:
// past the text's end they are blanks, elsewhere the text read ahead or
// what the buffer held before. A piece is valid until the next call. The
// file is read kRoom bytes at a time: enough that a piece's system call and
// its carried-over part line are lost in its cost, few enough to stay in
// the processor's cache while its lines are read.
class TextFilePieces {
 public:
  static constexpr size_t kLead = 16, kSlack = 256, kRoom = 256 * 1024;
  TextFilePieces() = default;
  ~TextFilePieces();
  TextFilePieces(const TextFilePieces&) = delete;
  TextFilePieces& operator=(const TextFilePieces&) = delete;

  // Opens path for reading; false with Error() the system error number
  // (as File_Open sets it).
  bool Open(std::string_view path, SysPathKind kind = SysPath_System);
  // The next piece; false at the end of the text, or when a read failed
  // (Error() is not 0 then).
  bool Next(std::string_view& piece);
  // True when no text follows the last piece given.
  bool AtEnd() const { return ended_ && from_ == to_; }
  int Error() const { return error_; }

 private:
  int fd_ = -1;
  int error_ = 0;
  bool ended_ = false;        // the file, or its text, has been read to its end
  std::vector<char> buffer_;  // kLead, room_ bytes of text, kSlack
  size_t room_ = 0;
  size_t from_ = 0, to_ = 0;  // the text read and not yet given, from the room's start
  long long read_ = 0;        // bytes read from the file
};

// Writes text (no line end).
bool TextFile_Write(int fileNo, std::string_view text);

// Writes text and CR LF.
bool TextFile_WriteLine(int fileNo, std::string_view text = {});

// Writes text starting at column `column` (counted from 1) of the current
// line: when fewer than column - 1 characters stand on the line, blanks fill
// it up to column - 1; when exactly column - 1 stand there nothing is added;
// when more, the line is ended and the next one starts with column - 1 blanks.
bool TextFile_WriteAt(int fileNo, int column, std::string_view text);

// Every line of a file (the rules above). False when it cannot be opened.
bool TextFile_ReadAllLines(std::string_view path, std::vector<std::string>& lines);
// The same lines as views into text, which receives the file's text (cut at
// the first Ctrl-Z): one buffer for the whole file instead of a string a
// line. The views are valid while text is neither changed nor destroyed.
bool TextFile_ReadAllLineViews(std::string_view path, std::string& text, std::vector<std::string_view>& lines);
// The same lines as views into the file's bytes read into bytes
// (SysFileBytes: written into memory once), appended to what lines holds.
// The views are valid while bytes lives and reads nothing else. False when
// the file cannot be opened.
bool TextFile_ReadLineViews(std::string_view path, SysFileBytes& bytes, std::vector<std::string_view>& lines);

// The whole file as bytes, unchanged (binary reads). False when it cannot be read.
bool File_ReadAllBytes(std::string_view path, std::vector<uint8_t>& bytes);
