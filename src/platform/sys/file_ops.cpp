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

#include "platform/sys/folders.h"

namespace {
long long gCopyBudget = -1;  // copies before the injected failure; -1 off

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

bool Sys_ListFolder(std::string_view folder, std::vector<SysFolderEntry>& entries) {
  entries.clear();
  const std::string path = Sys_NativePath(folder);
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

void Sys_CopyFile_TestFailAfter(long long copies) { gCopyBudget = copies < 0 ? -1 : copies; }

bool Sys_CopyFile(std::string_view from, std::string_view to) {
  if (gCopyBudget == 0) {
    errno = EIO;
    return false;
  }
  const std::string src = Sys_NativePath(from), dst = Sys_NativePath(to);
  const std::string realSrc = Sys_RealPath(src), realDst = Sys_RealPath(dst);
  if (!realSrc.empty() && realSrc == realDst) return true;
  const int in = open(src.c_str(), O_RDONLY | O_CLOEXEC);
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
