// The installation-settings file (see install_settings.h).
#include "platform/sys/install_settings.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <unordered_map>

namespace {
std::string gPathOverride;
int gRandomFailCalls = 0;
bool gLoaded = false;
// Load fills this, Lookup, Set and GetGenerated change it, and Save writes it back whole. Keeping
// raw lines rather than a map is what preserves comments and order.
std::vector<std::string> gLines;  // the file's lines as read, comments included

std::string DefaultPath() {
  const char* dir = std::getenv("CORVAN_CONFIG_DIR");
  if (dir && *dir) return std::string(dir) + "/installation.conf";
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  std::string base;
  if (xdg && *xdg) {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    base = std::string(home && *home ? home : "/tmp") + "/.config";
  }
  return base + "/corvan-programmer/installation.conf";
}

// Counting "\r" as a blank lets a file with Windows line ends read the same.
std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// key and value of a setting line; false for comments and blank lines.
bool SplitLine(const std::string& line, std::string& key, std::string& value) {
  std::string t = Trim(line);
  if (t.empty() || t[0] == '#') return false;
  // Only the first "=" separates, so a value may contain more of them: "a=b=c" gives key "a" and
  // value "b=c".
  size_t eq = t.find('=');
  if (eq == std::string::npos) return false;
  key = Trim(t.substr(0, eq));
  value = Trim(t.substr(eq + 1));
  return !key.empty();
}

void Load() {
  if (gLoaded) return;
  // Set before the file is opened, so a missing file counts as empty settings and is not tried
  // again until Sys_Install_Reload.
  gLoaded = true;
  gLines.clear();
  std::string path = Sys_Install_Path();
  // O_NOFOLLOW makes the open fail when the path itself is a symbolic link, which then counts as
  // no file.
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return;
  struct stat st;
  // Any group or other bit triggers the repair, and the mask keeps the owner's bits: 0644 becomes
  // 0600. Working on the descriptor means the file changed is the one being read.
  if (fstat(fd, &st) == 0 && (st.st_mode & 077) != 0) fchmod(fd, st.st_mode & 0700);
  std::string data;
  char buf[4096];
  ssize_t n;
  while ((n = read(fd, buf, sizeof buf)) > 0) data.append(buf, static_cast<size_t>(n));
  close(fd);
  size_t i = 0;
  while (i < data.size()) {
    size_t j = data.find('\n', i);
    // A last line without a newline is still kept, while a final newline adds no empty line:
    // "a\nb" and "a\nb\n" both give two lines.
    if (j == std::string::npos) j = data.size();
    gLines.push_back(data.substr(i, j - i));
    i = j + 1;
  }
}

// Makes each level in turn, for "/a/b" first "/a" and then "/a/b". Starting at 1 keeps the leading
// slash from producing an empty name. Folders that already exist are accepted with the mode they
// have.
bool MakeOwnerFolders(const std::string& folder) {
  for (size_t i = 1; i <= folder.size(); ++i) {
    if (i == folder.size() || folder[i] == '/') {
      std::string part = folder.substr(0, i);
      if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
  }
  return true;
}

bool Save() {
  std::string path = Sys_Install_Path();
  size_t slash = path.rfind('/');
  if (slash != std::string::npos && slash > 0 && !MakeOwnerFolders(path.substr(0, slash))) return false;
  // The temporary file sits in the same folder because rename can only replace a file within one
  // file system.
  std::string temp = path + ".tmpXXXXXX";
  int fd = mkostemp(temp.data(), O_CLOEXEC);  // created 0600
  if (fd < 0) return false;
  fchmod(fd, 0600);
  std::string data;
  for (const std::string& l : gLines) data += l + "\n";
  bool ok = true;
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0 && ok) {
    // write may take only part of the data, so the loop goes on from where it stopped.
    ssize_t w = write(fd, p, left);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) ok = false;
    else {
      p += w;
      left -= static_cast<size_t>(w);
    }
  }
  // The data is flushed before the rename, so the new name does not come to stand for contents
  // still waiting to be written.
  if (ok && fsync(fd) != 0) ok = false;
  if (close(fd) != 0) ok = false;
  if (ok && rename(temp.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) unlink(temp.c_str());
  return ok;
}

// A key or value that would break the line structure of the file.
bool Storable(const std::string& key, const std::string& value) {
  // The key must come back from SplitLine unchanged, so "=", "#", line breaks and outer blanks are
  // refused. The value may hold "=" and "#", since only the first "=" splits and only a leading
  // "#" makes a comment.
  return !key.empty() && key.find_first_of("=\n\r#") == std::string::npos && Trim(key) == key &&
         value.find_first_of("\n\r") == std::string::npos;
}

// The value of key, without adding anything.
bool Find(const std::string& key, std::string& value) {
  Load();
  std::string k, v;
  // When a key occurs twice, the first line wins.
  for (const std::string& line : gLines) {
    if (SplitLine(line, k, v) && k == key) {
      value = v;
      return true;
    }
  }
  return false;
}

const char kHexDigits[] = "0123456789ABCDEF";

std::string ToHex(const std::vector<uint8_t>& bytes) {
  std::string t;
  for (uint8_t b : bytes) {
    t += kHexDigits[b >> 4];
    t += kHexDigits[b & 15];
  }
  return t;
}

// The value of key; when missing, adds key=defaultText to the file.
std::string Lookup(const std::string& key, const std::string& defaultText, bool& found) {
  std::string v;
  found = Find(key, v);
  if (found) return v;
  if (Storable(key, defaultText)) {
    gLines.push_back(key + "=" + defaultText);
    // The result is not needed here: the line is already in gLines, so later lookups in this run
    // find it even if the write failed.
    Save();
  }
  return defaultText;
}

// Pairs of digits make bytes, with high holding the first digit of an open pair, or -1 between
// bytes. "1A 2b" gives 1A and 2B; "1 A" fails because the blank splits a pair, and "ABC" because a
// digit is left over. Empty text succeeds with no bytes. On failure out may hold the bytes read so
// far.
bool ParseHex(const std::string& text, std::vector<uint8_t>& out) {
  out.clear();
  int high = -1;
  for (char c : text) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else if ((c == ' ' || c == '\t') && high < 0) continue;
    else return false;
    if (high < 0) {
      high = d;
    } else {
      out.push_back(static_cast<uint8_t>(high * 16 + d));
      high = -1;
    }
  }
  return high < 0;
}
}  // namespace

void Sys_Install_SetPath(const std::string& path) {
  gPathOverride = path;
  Sys_Install_Reload();
}

std::string Sys_Install_Path() { return gPathOverride.empty() ? DefaultPath() : gPathOverride; }

void Sys_Install_Reload() {
  gLoaded = false;
  gLines.clear();
}

bool Sys_Install_Lookup(const std::string& key, std::string& value) { return Find(key, value); }

std::string Sys_Install_GetText(const std::string& key, const std::string& defaultValue) {
  bool found;
  return Lookup(key, defaultValue, found);
}

int64_t Sys_Install_GetInt(const std::string& key, int64_t defaultValue) {
  bool found;
  std::string v = Lookup(key, std::to_string(defaultValue), found);
  if (!found) return defaultValue;
  // strtoll reports overflow only through errno and does not clear it on success, so an old error
  // would otherwise spoil a good value.
  errno = 0;
  char* end = nullptr;
  long long n = std::strtoll(v.c_str(), &end, 0);
  // The whole value must be a number: "12x" stops at "x" and gives the default. Empty text needs
  // its own test because end then points at the terminator.
  if (v.empty() || errno != 0 || *end != '\0') return defaultValue;
  return n;
}

std::vector<uint8_t> Sys_Install_GetHex(const std::string& key, const std::string& defaultHex) {
  bool found;
  std::string v = Lookup(key, defaultHex, found);
  std::vector<uint8_t> bytes;
  if (found && ParseHex(v, bytes)) return bytes;
  ParseHex(defaultHex, bytes);
  return bytes;
}

bool Sys_Install_Set(const std::string& key, const std::string& value) {
  if (!Storable(key, value)) return false;
  Load();
  std::string k, v;
  // Replaces the first line of the key, the one Find reads. The change stays in memory even when
  // Save returns false.
  for (std::string& line : gLines) {
    if (SplitLine(line, k, v) && k == key) {
      line = key + "=" + value;
      return Save();
    }
  }
  gLines.push_back(key + "=" + value);
  return Save();
}

bool Sys_RandomBytes(void* out, size_t count) {
  // Counts calls, not bytes: each failing call uses up one and leaves out untouched.
  if (gRandomFailCalls > 0) {
    --gRandomFailCalls;
    return false;
  }
  auto* p = static_cast<uint8_t*>(out);
  size_t done = 0;
  while (done < count) {
    ssize_t n = getrandom(p + done, count - done, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

void Sys_Random_TestFail(int failCalls) { gRandomFailCalls = failCalls > 0 ? failCalls : 0; }

bool Sys_Install_GetGenerated(const std::vector<std::string>& keys, size_t byteCount,
                              std::vector<std::vector<uint8_t>>& values) {
  values.assign(keys.size(), {});
  // New lines wait here until every key has succeeded, so a failure halfway leaves both gLines and
  // the file as they were.
  std::vector<std::string> added;
  // The file's settings are split once for all the keys (a table of 256
  // keys would otherwise split every line 256 times); the first line of a
  // key holds its value, as Find takes it.
  Load();
  // emplace ignores a key that is already present, which is what makes the first line win.
  std::unordered_map<std::string, std::string> inFile;
  std::string k, v;
  for (const std::string& line : gLines)
    if (SplitLine(line, k, v)) inFile.emplace(k, v);
  for (size_t i = 0; i < keys.size(); ++i) {
    const auto at = inFile.find(keys[i]);
    if (at != inFile.end()) {
      if (!ParseHex(at->second, values[i]) || values[i].size() != byteCount) {
        values.clear();
        return false;
      }
      continue;
    }
    if (!Storable(keys[i], "")) {
      values.clear();
      return false;
    }
    values[i].resize(byteCount);
    if (!Sys_RandomBytes(values[i].data(), byteCount)) {
      values.clear();
      return false;
    }
    added.push_back(keys[i] + "=" + ToHex(values[i]));
  }
  if (!added.empty()) {
    gLines.insert(gLines.end(), added.begin(), added.end());
    Save();  // a file that cannot be written still gives this run its values
  }
  return true;
}

bool Sys_Install_GetGenerated(const std::string& key, size_t byteCount, std::vector<uint8_t>& value) {
  // Works on a local result, so value is left as it was on failure.
  std::vector<std::vector<uint8_t>> values;
  if (!Sys_Install_GetGenerated(std::vector<std::string>{key}, byteCount, values)) return false;
  value = values[0];
  return true;
}

bool Sys_Install_G3IdentityValue(uint32_t& value) {
  std::vector<uint8_t> b;
  if (!Sys_Install_GetGenerated("G3IdentityValue", 4, b)) return false;
  // GetGenerated has ensured exactly four bytes: 12 34 56 78 gives 0x12345678. Widening to
  // uint32_t first keeps a high first byte from being shifted into the sign bit of an int.
  value = (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
  return true;
}

bool Sys_Install_ReflashStartPattern(std::vector<uint8_t>& pattern) {
  return Sys_Install_GetGenerated("ReflashStartPattern", kReflashStartPatternSize, pattern);
}
