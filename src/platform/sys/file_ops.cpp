// File and folder operations (file_ops.h).
#include "platform/sys/file_ops.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>

#include "platform/sys/folders.h"

namespace {
long long gCopyBudget = -1;  // copies before the injected failure; -1 off
std::string gListFails;      // the folder whose listing fails; "" none

bool CopyBytes(int in, int out) {
  char buf[65536];
  for (;;) {
    const ssize_t n = read(in, buf, sizeof buf);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (!Sys_WriteAll(out, buf, static_cast<size_t>(n))) return false;
  }
}
}  // namespace

namespace {
long long gReadBudget = -1;  // bytes before the injected read failure; -1 off
}  // namespace

void Sys_Read_TestFailAfter(long long bytes) { gReadBudget = bytes < 0 ? -1 : bytes; }

namespace {
// Sys_OpenToRead, giving also the size the file had when it was opened.
int FileOpsOpenToRead(const std::string& path, int& err, size_t& size) {
  // The kind is told before the file is opened for reading: a FIFO would
  // hold the open until a writer comes, a device may answer without end.
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    err = errno;
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    err = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    return -1;
  }
  // O_NONBLOCK: the name may have become a FIFO since the test.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    err = errno;
    return -1;
  }
  if (fstat(fd, &st) != 0) {
    err = errno;
    close(fd);
    return -1;
  }
  if (!S_ISREG(st.st_mode) || st.st_size > kSysReadFileMax) {
    err = !S_ISREG(st.st_mode) ? (S_ISDIR(st.st_mode) ? EISDIR : EINVAL) : EFBIG;
    close(fd);
    return -1;
  }
  size = static_cast<size_t>(st.st_size);
  return fd;
}
}  // namespace

int Sys_OpenToRead(const std::string& path, int& err) {
  size_t size = 0;
  return FileOpsOpenToRead(path, err, size);
}

long long Sys_ReadSome(int fd, char* to, size_t n, int& err) {
  if (gReadBudget >= 0) {
    if (gReadBudget == 0 && n > 0) {
      err = EIO;
      return -1;
    }
    if (static_cast<unsigned long long>(gReadBudget) < n) n = static_cast<size_t>(gReadBudget);
  }
  for (;;) {
    const ssize_t got = read(fd, to, n);
    if (got >= 0) {
      if (gReadBudget >= 0) gReadBudget -= got;
      return got;
    }
    if (errno != EINTR) {
      err = errno;
      return -1;
    }
  }
}

namespace {

// Reads the open file to its end into buf and closes it. The text is read
// where it is kept, with room for one byte more than the size the file had
// at the open (size): a read that fills the room up to that size exactly is
// the file's end (a regular file gives what it holds), so the whole file
// takes one read; a file that grew since its size was taken fills the extra
// byte and is read on, up to the cap (a file that grows while it is read
// stops there too); a file that shrank, or a read cut short, is read on to
// the read that gives nothing. buf.Grow(room, have) gives room bytes that
// keep the first have ones; buf.Data() is where they are.
template <class Buf>
bool ReadOpenFile(int fd, size_t size, Buf& buf, size_t& have, int& err) {
  size_t room = size + 1;
  buf.Grow(room, 0);
  have = 0;
  for (;;) {
    if (have == room) {
      room = std::min<size_t>(2 * room, kSysReadFileMax + 1);
      buf.Grow(room, have);
    }
    const long long n = Sys_ReadSome(fd, buf.Data() + have, room - have, err);
    if (n < 0) {
      close(fd);
      return false;
    }
    if (n == 0) break;
    have += static_cast<size_t>(n);
    if (have > static_cast<size_t>(kSysReadFileMax)) {
      err = EFBIG;
      close(fd);
      return false;
    }
    if (have == size && room == size + 1) break;
  }
  close(fd);
  return true;
}

// A string's own bytes (zero-filled as it grows).
struct StringBuf {
  std::string& s;
  void Grow(size_t room, size_t) { s.resize(room); }
  char* Data() { return s.data(); }
};

// Bytes that are not zero-filled first.
struct RawBuf {
  std::unique_ptr<char[]> data;
  void Grow(size_t room, size_t have) {
    auto grown = std::make_unique_for_overwrite<char[]>(room);
    if (have != 0) std::copy(data.get(), data.get() + have, grown.get());
    data = std::move(grown);
  }
  char* Data() { return data.get(); }
};

}  // namespace

bool Sys_ReadFile(const std::string& path, std::string& out, int& err) {
  out.clear();
  size_t size = 0;
  const int fd = FileOpsOpenToRead(path, err, size);
  if (fd < 0) return false;
  StringBuf buf{out};
  size_t have = 0;
  if (!ReadOpenFile(fd, size, buf, have, err)) {
    out.clear();
    return false;
  }
  out.resize(have);
  return true;
}

bool SysFileBytes::Read(const std::string& path, int& err) {
  data_.reset();
  size_ = 0;
  size_t size = 0;
  const int fd = FileOpsOpenToRead(path, err, size);
  if (fd < 0) return false;
  RawBuf buf;
  size_t have = 0;
  if (!ReadOpenFile(fd, size, buf, have, err)) return false;
  data_ = std::move(buf.data);
  size_ = have;
  return true;
}

std::string Sys_ReadRefusalText(int err) {
  if (err == EINVAL) return "It is not a regular file (a pipe, a device or a socket): only files are read.";
  if (err == EFBIG) return "The file is larger than 64 MiB: no file of this program is that large.";
  return "";
}

std::string Sys_WriteTarget(const std::string& path) {
  std::string p = path;
  for (int hops = 0; hops < 40; ++hops) {  // the system's own limit on a chain of links
    struct stat st;
    if (lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    char buf[PATH_MAX];
    const ssize_t n = readlink(p.c_str(), buf, sizeof buf - 1);
    if (n <= 0) return p;
    std::string to(buf, static_cast<size_t>(n));
    if (to[0] != '/') {
      const size_t slash = p.rfind('/');
      to = (slash == std::string::npos ? std::string() : p.substr(0, slash + 1)) + to;
    }
    p = to;
  }
  return p;
}

bool Sys_ListFolder(std::string_view folder, std::vector<SysFolderEntry>& entries) {
  entries.clear();
  const std::string path = Sys_NativePath(folder);
  if (!gListFails.empty() && path == gListFails) {
    errno = EACCES;
    return false;
  }
  DIR* d = opendir(path.c_str());
  if (d == nullptr) return false;
  while (dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    struct stat st;
    SysFolderEntry entry;
    entry.name = name;
    // A link is never a folder here, so no walk of a tree can follow one in
    // a circle.
    entry.folder = lstat((path + "/" + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    entry.hidden = name[0] == '.';
    entries.push_back(entry);
  }
  closedir(d);
  std::sort(entries.begin(), entries.end(),
            [](const SysFolderEntry& a, const SysFolderEntry& b) { return a.name < b.name; });
  return true;
}

void Sys_ListFolder_TestFail(const std::string& folder) {
  gListFails = folder.empty() ? std::string() : Sys_NativePath(folder);
}

void Sys_CopyFile_TestFailAfter(long long copies) { gCopyBudget = copies < 0 ? -1 : copies; }

bool Sys_CopyFile(std::string_view from, std::string_view to) {
  if (gCopyBudget == 0) {
    errno = EIO;
    return false;
  }
  const std::string src = Sys_NativePath(from), dst = Sys_WriteTarget(Sys_NativePath(to));
  const std::string realSrc = Sys_RealPath(src), realDst = Sys_RealPath(dst);
  if (!realSrc.empty() && realSrc == realDst) return true;
  // O_NONBLOCK: a FIFO in a tree never holds the copy (it is refused below).
  const int in = open(src.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (in < 0) return false;
  struct stat st;
  if (fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(in);
    return false;
  }
  std::string tmp = dst + ".copy-XXXXXX";
  const int out = mkstemp(tmp.data());
  if (out < 0) {
    close(in);
    return false;
  }
  bool ok = CopyBytes(in, out);
  close(in);
  ok = fchmod(out, st.st_mode & 07777) == 0 && ok;
  ok = close(out) == 0 && ok;
  if (ok) ok = rename(tmp.c_str(), dst.c_str()) == 0;
  if (!ok) unlink(tmp.c_str());
  if (ok && gCopyBudget > 0) --gCopyBudget;
  return ok;
}

bool Sys_DeleteFile(std::string_view path) {
  const std::string p = Sys_NativePath(path);
  struct stat st;
  if (lstat(p.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  return unlink(p.c_str()) == 0;
}

bool Sys_RemoveFolder(std::string_view path) { return rmdir(Sys_NativePath(path).c_str()) == 0; }

bool Sys_RemoveTree(std::string_view path) {
  const std::string p = Sys_NativePath(path);
  struct stat st;
  if (lstat(p.c_str(), &st) != 0) return true;
  if (!S_ISDIR(st.st_mode)) return unlink(p.c_str()) == 0;
  std::vector<SysFolderEntry> entries;
  Sys_ListFolder(p, entries);
  for (const SysFolderEntry& e : entries) Sys_RemoveTree(p + "/" + e.name);
  return rmdir(p.c_str()) == 0;
}

bool Sys_Rename(std::string_view from, std::string_view to) {
  return rename(Sys_NativePath(from).c_str(), Sys_NativePath(to).c_str()) == 0;
}

std::string Sys_RealPath(std::string_view path) {
  char buf[PATH_MAX];
  const std::string p = Sys_NativePath(path);
  return realpath(p.c_str(), buf) != nullptr ? std::string(buf) : std::string();
}

bool Sys_PathWithin(std::string_view inner, std::string_view outer) {
  const std::string in = Sys_RealPath(inner), out = Sys_RealPath(outer);
  if (in.empty() || out.empty()) return false;
  if (in == out) return true;
  const std::string prefix = out == "/" ? out : out + "/";
  return in.compare(0, prefix.size(), prefix) == 0;
}
