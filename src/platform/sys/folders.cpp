// Folders and paths on Linux (see folders.h).
#include "platform/sys/folders.h"

#include <dirent.h>
#include <limits.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <set>
#include <vector>

namespace {
std::string gDocumentsOverride;
// The file dialogs' answers (Sys_NoteChosenPath): a few a session.
std::mutex gChosenMutex;
// std::less<> lets Sys_IsChosenPath look up a string_view without building a string for it.
std::set<std::string, std::less<>> gChosenPaths;
std::string gShareOverride;
std::string gProgramOverride;

// A variable that is set but empty counts as unset and gives the fallback.
std::string EnvOr(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return (v && *v) ? std::string(v) : fallback;
}

std::string HomeFolder() {
  const char* h = std::getenv("HOME");
  return (h && *h) ? std::string(h) : std::string("/tmp");
}

// Callers append "/" to the result, so "/a//" becomes "/a". A lone "/" stays, and an empty text
// stays empty, which Sys_Folders_SetRoots relies on to clear an override.
std::string StripTrailingSlash(std::string p) {
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

// XDG_DOCUMENTS_DIR from the user's user-dirs.dirs ("$HOME/Documents" form).
std::string XdgDocuments() {
  std::string config = EnvOr("XDG_CONFIG_HOME", HomeFolder() + "/.config");
  std::ifstream in(config + "/user-dirs.dirs");
  std::string line;
  // The first line that yields an absolute path wins. With HOME as /home/u, the value "$HOME/Docs"
  // loses its quotes and becomes /home/u/Docs; a relative value is passed over. A file that cannot
  // be opened ends the loop at once and leaves the default.
  while (std::getline(in, line)) {
    const std::string key = "XDG_DOCUMENTS_DIR=";
    if (line.compare(0, key.size(), key) != 0) continue;
    std::string v = line.substr(key.size());
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    if (v.compare(0, 5, "$HOME") == 0) v = HomeFolder() + v.substr(5);
    if (!v.empty() && v[0] == '/') return StripTrailingSlash(v);
  }
  return HomeFolder() + "/Documents";
}

// The installation prefix: the folder above the one that holds the program.
std::string InstallPrefix() {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "/usr";
  // readlink writes no terminating zero, so the length has to come from n.
  std::string exe(buf, static_cast<size_t>(n));
  size_t slash = exe.rfind('/');
  std::string bin = slash == std::string::npos ? std::string(".") : exe.substr(0, slash);
  slash = bin.rfind('/');
  // /opt/x/bin/prog gives /opt/x. A program in /bin has nothing above its folder but the root, so
  // it gets /usr.
  return slash == std::string::npos || slash == 0 ? std::string("/usr") : bin.substr(0, slash);
}

// Folds only the ASCII letters, independent of the locale; other bytes must match exactly.
bool IStartsWith(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char a = s[i], b = prefix[i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
    if (a != b) return false;
  }
  return true;
}

bool Exists(const std::string& p) {
  struct stat st;
  // lstat does not follow links, so a dangling link still counts as an entry and keeps its name.
  return lstat(p.c_str(), &st) == 0;
}

// Matches each missing part of an absolute or relative path against the
// entries of its folder without regard to case.
std::string ResolveCase(const std::string& path) {
  // An exact match returns before any folder is read, so it wins over names that differ only in
  // case. Otherwise the path is rebuilt from the left: for /srv/Data/X.txt with /srv/data/x.txt on
  // disk, "srv" is kept, "Data" becomes "data", and "X.txt" is then looked up in /srv/data.
  if (path.empty() || Exists(path)) return path;
  std::vector<std::string> parts;
  size_t i = path[0] == '/' ? 1 : 0;
  while (i <= path.size()) {
    size_t j = path.find('/', i);
    if (j == std::string::npos) j = path.size();
    parts.push_back(path.substr(i, j - i));
    i = j + 1;
  }
  std::string cur = path[0] == '/' ? "/" : "";
  for (size_t k = 0; k < parts.size(); ++k) {
    const std::string& part = parts[k];
    std::string candidate = cur + part;
    if (!part.empty() && part != "." && part != ".." && !Exists(candidate)) {
      std::string folder = cur.empty() ? "." : cur;
      if (DIR* d = opendir(folder.c_str())) {
        while (dirent* e = readdir(d)) {
          // When several entries differ only in case, the first one readdir returns is taken, and
          // that order is up to the file system.
          if (strcasecmp(e->d_name, part.c_str()) == 0) {
            candidate = cur + e->d_name;
            break;
          }
        }
        closedir(d);
      }
      if (!Exists(candidate)) {
        // The rest does not exist: keep it as written.
        for (size_t r = k + 1; r < parts.size(); ++r) candidate += "/" + parts[r];
        return candidate;
      }
    }
    cur = candidate;
    // Between parts cur ends in "/", so the next candidate is plain concatenation; after the last
    // part none is added.
    if (k + 1 < parts.size()) cur += "/";
  }
  return cur;
}
}  // namespace

std::string Sys_DocumentsRoot() {
  if (!gDocumentsOverride.empty()) return gDocumentsOverride;
  // The override and the environment are looked at on every call and nothing is cached, so a
  // change takes effect at once. XdgDocuments runs even when the variable is set, since it is an
  // argument.
  return StripTrailingSlash(EnvOr("CORVAN_DOCUMENTS_DIR", XdgDocuments()));
}

std::string Sys_ShareRoot() {
  if (!gShareOverride.empty()) return gShareOverride;
  return StripTrailingSlash(EnvOr("CORVAN_SHARE_DIR", InstallPrefix() + "/share/corvan-programmer"));
}

std::string Sys_ProgramRoot() {
  if (!gProgramOverride.empty()) return gProgramOverride;
  return StripTrailingSlash(EnvOr("CORVAN_PROGRAM_DIR", InstallPrefix() + "/lib/corvan-programmer"));
}

std::string Sys_UserDataFolder() {
  const std::string v = EnvOr("XDG_DATA_HOME", "");
  // The variable holds an absolute path or is to be ignored.
  return StripTrailingSlash(!v.empty() && v[0] == '/' ? v : HomeFolder() + "/.local/share");
}

void Sys_Folders_SetRoots(const std::string& documents, const std::string& share, const std::string& program) {
  gDocumentsOverride = StripTrailingSlash(documents);
  gShareOverride = StripTrailingSlash(share);
  gProgramOverride = StripTrailingSlash(program);
}

std::string Sys_DataFolder() { return Sys_DocumentsRoot() + "/" + kSysProgramFolderName; }
std::string Sys_DataFolderOld() { return Sys_ShareRoot() + "/" + kSysProgramFolderName; }
std::string Sys_ProgramFolder() { return Sys_ProgramRoot() + "/" + kSysProgramFolderName; }

void Sys_NoteChosenPath(std::string_view path) {
  if (path.empty()) return;
  std::lock_guard<std::mutex> lock(gChosenMutex);
  gChosenPaths.emplace(path);
}

bool Sys_IsChosenPath(std::string_view path) {
  std::lock_guard<std::mutex> lock(gChosenMutex);
  return gChosenPaths.find(path) != gChosenPaths.end();
}

std::string Sys_NativePath(std::string_view path, SysPathKind kind) {
  // The lookup uses the path exactly as passed in, before any conversion, so a chosen path is
  // recognised only in the spelling that was noted.
  if (kind == SysPath_AsTyped || Sys_IsChosenPath(path)) return std::string(path);
  std::string p;
  p.reserve(path.size());
  for (char c : path) {
    char s = c == '\\' ? '/' : c;
    if (s == '/' && !p.empty() && p.back() == '/') continue;
    p += s;
  }
  // The table holds functions rather than root texts: it is built once, while the roots may change
  // later through Sys_Folders_SetRoots.
  struct Prefix { const char* windows; std::string (*root)(); };
  static const Prefix kPrefixes[] = {
      {"c:/users/public/documents/", Sys_DocumentsRoot},
      {"c:/documents and settings/all users/documents/", Sys_ShareRoot},
      {"c:/program files/", Sys_ProgramRoot},
  };
  for (const Prefix& pre : kPrefixes) {
    std::string_view w = pre.windows;
    std::string_view bare = w.substr(0, w.size() - 1);  // the folder itself, without the last "/"
    // The prefix includes its last "/", so "c:/program files2/x" does not match. With the program
    // root /opt/lib, "C:\Program Files\Corvan_6xx\a.dat" becomes /opt/lib/Corvan_6xx/a.dat. The
    // test below catches the bare folder, which has no "/" at its end.
    if (IStartsWith(p, w)) {
      p = pre.root() + "/" + p.substr(w.size());
      break;
    }
    if (p.size() == bare.size() && IStartsWith(p, bare)) {
      p = pre.root();
      break;
    }
  }
  if (p.size() > 1 && p.back() == '/') p.pop_back();
  return ResolveCase(p);
}

std::string Sys_SearchPath(std::string_view folderList, std::string_view fileName) {
  if (fileName.empty()) return "";
  std::string name = Sys_NativePath(fileName);
  if (fileName.find_first_of("\\/") != std::string_view::npos) return Sys_FileExists(name) ? name : "";
  size_t i = 0;
  while (i <= folderList.size()) {
    size_t j = folderList.find(';', i);
    if (j == std::string_view::npos) j = folderList.size();
    std::string_view folder = folderList.substr(i, j - i);
    if (!folder.empty()) {
      // A folder that already ends in a separator does no harm, as Sys_NativePath collapses the
      // doubled one. The result carries the spelling found on disk.
      std::string candidate = Sys_NativePath(std::string(folder) + "/" + std::string(fileName));
      if (Sys_FileExists(candidate)) return candidate;
    }
    i = j + 1;
  }
  return "";
}

bool Sys_FileExists(std::string_view path, SysPathKind kind) {
  struct stat st;
  // stat follows links, so a link to a regular file counts as a file and a dangling link does not.
  return stat(Sys_NativePath(path, kind).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Sys_FolderExists(std::string_view path) {
  struct stat st;
  return stat(Sys_NativePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Sys_MakeFolders(std::string_view path) {
  std::string p = Sys_NativePath(path);
  if (p.empty()) return false;
  // Starts at 1 so that the root "/" is not itself created: "/a/b" makes "/a" at i = 2 and "/a/b"
  // at i = 4. Folders made before a failure stay.
  for (size_t i = 1; i <= p.size(); ++i) {
    if (i == p.size() || p[i] == '/') {
      std::string part = p.substr(0, i);
      if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
  }
  // EEXIST is also what mkdir reports for a plain file of that name, so only this check tells that
  // the result is a folder.
  return Sys_FolderExists(p);
}

std::string Sys_CurrentFolder() {
  char buf[PATH_MAX];
  return getcwd(buf, sizeof buf) ? std::string(buf) : std::string();
}

bool Sys_SetCurrentFolder(std::string_view path) { return chdir(Sys_NativePath(path).c_str()) == 0; }

namespace {
long long gWriteBudget = -1;  // bytes before the injected full disk; -1 off
}  // namespace

void Sys_WriteAll_TestFailAfter(long long bytes) { gWriteBudget = bytes < 0 ? -1 : bytes; }

// On false, part of the data may already be written. With a budget of 10 and n of 25, the first
// round writes up to 10 bytes and the call fails with ENOSPC once the budget reaches 0. An n of 0
// succeeds even then.
bool Sys_WriteAll(int fd, const char* data, size_t n) {
  while (n > 0) {
    size_t piece = n;
    if (gWriteBudget >= 0) {
      if (gWriteBudget == 0) {
        errno = ENOSPC;
        return false;
      }
      if (static_cast<unsigned long long>(gWriteBudget) < piece) piece = static_cast<size_t>(gWriteBudget);
    }
    const ssize_t w = write(fd, data, piece);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // Charges what was really written, not the piece asked for, so partial writes do not use up
    // the budget early.
    if (gWriteBudget >= 0) gWriteBudget -= w;
    data += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}
