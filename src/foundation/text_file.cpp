// Text files by file number (see text_file.h).
//
// Each file number is one slot of a fixed table. Input slots hold the whole
// file, read without zero-filling its buffer first, how much of it is text
// (up to the first Ctrl-Z, found as the lines are read) and a read position. Output and append slots
// hold an open temporary file in the target's folder, the target's path and
// the text not yet written (written out in 64 KiB pieces, so a file of a
// thousand lines costs a few system calls, not a thousand); the close
// writes the rest, syncs and renames.
#include "foundation/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "foundation/text_file_input.h"
#include "foundation/text_scan.h"
#include "platform/sys/file_ops.h"
#include "platform/sys/folders.h"

namespace {

struct FileSlot {
  bool open = false;
  FileMode mode = FileMode_Input;
  // Input: the file's bytes (never zero-filled first) and the line
  // reader's place in them (text_file_input.h).
  SysFileBytes bytes;
  TextFileInput in;
  // Output and append
  std::string target;
  std::string temp;
  int fd = -1;
  std::string pending;  // written, not yet handed to the system
  bool writeFailed = false;
  size_t column = 0;  // characters on the current output line
};

FileSlot gFiles[kFileNumberMax + 1];
int gFileError = 0;

bool ValidNumber(int n) { return n >= 1 && n <= kFileNumberMax; }

constexpr size_t kPendingMax = 64 * 1024;
// The room the text not yet written gets at the open: a piece and the line
// that fills it up fit (unless that line is longer than 4 KiB), so the
// buffer is not grown while a file is written. Grown by doubling it took
// twice the piece's size, and freeing that at every close gave the memory
// back to the system, to be taken again at the next save.
constexpr size_t kPendingRoom = kPendingMax + 4096;

bool SlotFlush(FileSlot& s) {
  if (s.writeFailed) return false;
  if (!Sys_WriteAll(s.fd, s.pending.data(), s.pending.size())) s.writeFailed = true;
  s.pending.clear();
  return !s.writeFailed;
}

bool SlotWrite(FileSlot& s, std::string_view text) {
  if (s.writeFailed) return false;
  s.pending.append(text);
  if (s.pending.size() >= kPendingMax && !SlotFlush(s)) return false;
  size_t nl = text.rfind('\n');
  s.column = nl == std::string_view::npos ? s.column + text.size() : text.size() - nl - 1;
  return true;
}

FileSlot* OutputSlot(int n) {
  if (!ValidNumber(n) || !gFiles[n].open || gFiles[n].mode == FileMode_Input) return nullptr;
  return &gFiles[n];
}

}  // namespace

int File_FreeNumber() {
  for (int n = 1; n <= kFileNumberMax; ++n)
    if (!gFiles[n].open) return n;
  return 0;
}

int File_Error() { return gFileError; }
void File_ClearError() { gFileError = 0; }
bool File_IsOpen(int n) { return ValidNumber(n) && gFiles[n].open; }

bool File_Open(int n, std::string_view path, FileMode mode, SysPathKind kind) {
  if (!ValidNumber(n)) {
    gFileError = EBADF;
    return false;
  }
  if (gFiles[n].open) File_Close(n);
  FileSlot& s = gFiles[n];
  s = FileSlot{};
  std::string native = Sys_NativePath(path, kind);
  if (native.empty()) {
    gFileError = ENOENT;
    return false;
  }
  int err = 0;
  if (mode == FileMode_Input) {
    if (!s.bytes.Read(native, err)) {
      gFileError = err;
      return false;
    }
    const std::string_view text = s.bytes.Bytes();
    s.in.data = text.data();
    s.in.size = !text.empty() && text[0] == '\x1A' ? 0 : text.size();
    s.mode = mode;
    s.open = true;
    gFileError = 0;
    return true;
  }

  // Through a symbolic link the linked file is replaced, never the link.
  native = Sys_WriteTarget(native);
  struct stat st;
  bool exists = stat(native.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) {
    gFileError = EISDIR;
    return false;
  }
  std::string old;
  if (mode == FileMode_Append && exists && !Sys_ReadFile(native, old, err)) {
    gFileError = err;
    return false;
  }
  if (exists && access(native.c_str(), W_OK) != 0) {
    gFileError = errno;
    return false;
  }
  // The temporary file is named after the target, unless that name would
  // be longer than the folder takes (the target's own name may be as long
  // as that).
  const size_t slash = native.rfind('/');
  const size_t folderEnd = slash == std::string::npos ? 0 : slash + 1;
  const long nameMax = pathconf(folderEnd ? native.substr(0, folderEnd).c_str() : ".", _PC_NAME_MAX);
  std::string temp = native.size() - folderEnd + 10 <= static_cast<size_t>(nameMax > 0 ? nameMax : 255)
                         ? native + ".tmpXXXXXX"
                         : native.substr(0, folderEnd) + ".tmpXXXXXX";
  int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    gFileError = errno;
    return false;
  }
  mode_t perm;
  if (exists) {
    perm = st.st_mode & 07777;
  } else {
    mode_t mask = umask(0);
    umask(mask);
    perm = 0666 & ~mask;
  }
  fchmod(fd, perm);
  s.pending.reserve(kPendingRoom);
  s.fd = fd;
  s.temp = temp;
  s.target = native;
  s.mode = mode;
  s.open = true;
  if (!old.empty()) {
    if (!SlotWrite(s, old) || !SlotFlush(s)) {
      gFileError = errno ? errno : EIO;
      close(fd);
      unlink(temp.c_str());
      s = FileSlot{};
      return false;
    }
  }
  gFileError = 0;
  return true;
}

bool File_Close(int n) {
  if (!ValidNumber(n) || !gFiles[n].open) return true;
  FileSlot& s = gFiles[n];
  bool ok = true;
  if (s.mode != FileMode_Input) {
    int err = 0;
    if (!SlotFlush(s)) {
      err = EIO;
    } else if (fsync(s.fd) != 0 && errno != EINVAL) {
      err = errno;
    }
    if (close(s.fd) != 0 && err == 0) err = errno;
    if (err == 0 && rename(s.temp.c_str(), s.target.c_str()) != 0) err = errno;
    if (err != 0) {
      unlink(s.temp.c_str());
      gFileError = err;
      ok = false;
    }
  }
  // The slot lets go of its buffers: assigning an empty slot would keep
  // their storage (a string moved from an empty one keeps its own), and a
  // file read whole stayed in memory until its slot was opened again.
  FileSlot closed;
  std::swap(s, closed);
  return ok;
}

void File_CloseAll() {
  for (int n = 1; n <= kFileNumberMax; ++n) File_Close(n);
  gFileError = 0;
}

bool File_Eof(int n) {
  if (!ValidNumber(n) || !gFiles[n].open || gFiles[n].mode != FileMode_Input) return true;
  return gFiles[n].in.AtEnd();
}

TextFileInput* TextFile_Input(int n) {
  if (!ValidNumber(n) || !gFiles[n].open || gFiles[n].mode != FileMode_Input) return nullptr;
  return &gFiles[n].in;
}

namespace {
// The line that starts at p (up to its CR, LF or CR LF, or to end) as a view;
// returns where the next line starts.
const char* TextFileNextLine(const char* p, const char* end, std::string_view& line) {
  const char* e = TextScan_LineEnd(p, end);
  line = std::string_view(p, static_cast<size_t>(e - p));
  if (e < end) e += *e == '\r' && e + 1 < end && e[1] == '\n' ? 2 : 1;
  return e;
}

}  // namespace

bool TextFile_ReadLineView(int n, std::string_view& line) {
  line = {};
  if (File_Eof(n)) return false;
  line = gFiles[n].in.ReadLine();
  return true;
}

std::string_view TextFile_Unread(int n) { return File_Eof(n) ? std::string_view() : gFiles[n].in.Unread(); }

std::string_view TextFile_PassLine(int n, size_t length, std::string_view& line) {
  line = {};
  if (File_Eof(n)) return {};
  return gFiles[n].in.PassLine(length, line);
}

bool TextFile_ReadLine(int n, std::string& line) {
  std::string_view v;
  const bool got = TextFile_ReadLineView(n, v);
  line.assign(v);
  return got;
}

bool TextFile_Write(int n, std::string_view text) {
  FileSlot* s = OutputSlot(n);
  return s && SlotWrite(*s, text);
}

bool TextFile_WriteLine(int n, std::string_view text) {
  FileSlot* s = OutputSlot(n);
  if (!s || s->writeFailed) return false;
  s->pending.append(text);
  s->pending.append("\r\n");
  s->column = 0;
  return s->pending.size() < kPendingMax || SlotFlush(*s);
}

bool TextFile_WriteAt(int n, int column, std::string_view text) {
  FileSlot* s = OutputSlot(n);
  if (!s) return false;
  size_t want = column > 1 ? static_cast<size_t>(column - 1) : 0;
  std::string out;
  if (s->column < want) {
    out.assign(want - s->column, ' ');
  } else if (s->column > want) {
    out = "\r\n" + std::string(want, ' ');
  }
  out += text;
  return SlotWrite(*s, out);
}

bool TextFile_ReadAllLines(std::string_view path, std::vector<std::string>& lines) {
  lines.clear();
  std::string text;
  std::vector<std::string_view> views;
  if (!TextFile_ReadAllLineViews(path, text, views)) return false;
  lines.assign(views.begin(), views.end());
  return true;
}

bool TextFile_ReadAllLineViews(std::string_view path, std::string& text, std::vector<std::string_view>& lines) {
  lines.clear();
  int f = File_FreeNumber();
  if (f == 0) return false;
  int savedError = gFileError;
  if (!File_Open(f, path, FileMode_Input)) return false;
  gFileError = savedError;
  const std::string_view bytes = gFiles[f].bytes.Bytes();
  text.assign(bytes.substr(0, std::min(bytes.find('\x1A'), bytes.size())));
  File_Close(f);
  const char* const data = text.data();
  const char* const end = data + text.size();
  std::string_view line;
  for (const char* p = data; p < end; lines.push_back(line)) p = TextFileNextLine(p, end, line);
  return true;
}

bool TextFile_ReadLineViews(std::string_view path, SysFileBytes& bytes, std::vector<std::string_view>& lines) {
  const std::string native = Sys_NativePath(path);
  int err = 0;
  if (native.empty() || !bytes.Read(native, err)) {
    gFileError = native.empty() ? ENOENT : err;
    return false;
  }
  std::string_view text = bytes.Bytes();
  text = text.substr(0, std::min(text.find('\x1A'), text.size()));
  const char* const data = text.data();
  const char* const end = data + text.size();
  lines.reserve(lines.size() + static_cast<size_t>(std::count(data, end, '\n')) + 1);
  std::string_view line;
  for (const char* p = data; p < end; lines.push_back(line)) p = TextFileNextLine(p, end, line);
  return true;
}

bool File_ReadAllBytes(std::string_view path, std::vector<uint8_t>& bytes) {
  std::string data;
  int err = 0;
  if (!Sys_ReadFile(Sys_NativePath(path), data, err)) return false;
  bytes.assign(data.begin(), data.end());
  return true;
}

namespace {
// The end of the last line in text[0, size) whose line end (a CR LF pair
// as one) has at least one byte after it; 0 when there is none.
size_t TextPieceEnd(const char* text, size_t size) {
  for (size_t i = size < 2 ? 0 : size - 1; i-- > 0;) {
    if (text[i] == '\n') return i + 1;
    if (text[i] == '\r') {
      if (text[i + 1] != '\n') return i + 1;
      if (i + 2 < size) return i + 2;
    }
  }
  return 0;
}
}  // namespace

TextFilePieces::~TextFilePieces() {
  if (fd_ >= 0) close(fd_);
}

bool TextFilePieces::Open(std::string_view path, SysPathKind kind) {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  ended_ = false;
  from_ = to_ = 0;
  read_ = 0;
  const std::string native = Sys_NativePath(path, kind);
  error_ = native.empty() ? ENOENT : 0;
  if (error_ == 0) fd_ = Sys_OpenToRead(native, error_);
  if (fd_ < 0) return false;
  room_ = kRoom;
  buffer_.assign(kLead + room_ + kSlack, ' ');
  return true;
}

bool TextFilePieces::Next(std::string_view& piece) {
  piece = {};
  if (fd_ < 0 || error_ != 0) return false;
  char* text = buffer_.data() + kLead;
  // What the last piece left goes to the room's start.
  if (from_ > 0) {
    std::memmove(text, text + from_, to_ - from_);
    to_ -= from_;
    from_ = 0;
  }
  for (;;) {
    if (!ended_ && to_ < room_) {
      const long long n = Sys_ReadSome(fd_, text + to_, room_ - to_, error_);
      if (n < 0) return false;
      size_t got = static_cast<size_t>(n);
      read_ += n;
      if (n == 0) ended_ = true;
      if (const void* eof = std::memchr(text + to_, '\x1A', got)) {
        got = static_cast<size_t>(static_cast<const char*>(eof) - (text + to_));
        ended_ = true;
      }
      // Past the cap, as File_Open refuses a file that grows while it is read.
      if (!ended_ && read_ > kSysReadFileMax) {
        error_ = EFBIG;
        return false;
      }
      to_ += got;
    }
    const size_t end = ended_ ? to_ : TextPieceEnd(text, to_);
    if (end > 0) {
      if (ended_) std::memset(text + to_, ' ', kSlack);
      piece = std::string_view(text, end);
      from_ = end;
      return true;
    }
    if (ended_) return false;
    if (to_ == room_) {
      // A line longer than the room: the room grows.
      room_ *= 2;
      std::vector<char> grown(kLead + room_ + kSlack, ' ');
      std::memcpy(grown.data() + kLead, text, to_);
      buffer_.swap(grown);
      text = buffer_.data() + kLead;
    }
  }
}
