// The installation-settings file: the keys and constants that belong to an
// installation rather than to the code (the settings-file integrity key,
// the sealed-file keys and constants, the G3 identity value, the default
// database password, ...).
//
// The file is key=value text, one setting a line; blank lines and lines
// starting with "#" are comments; blanks around keys and values are
// ignored; keys are compared exactly. It lives in the user's config folder:
//   $CORVAN_CONFIG_DIR/installation.conf, else
//   $XDG_CONFIG_HOME/corvan-programmer/installation.conf, else
//   ~/.config/corvan-programmer/installation.conf
// (tests set the path with Sys_Install_SetPath). The file is owner-only
// (mode 0600) and its folder owner-only (0700) when the program creates
// them; a file found readable by others is made owner-only again when read.
// Writes go to a temporary file renamed into place.
//
// The getters take the value the code falls back on. A key missing from the
// file is added to it with that default, so that the installation lists
// every setting it uses and an administrator can change it there; a value
// that cannot be read as the asked type gives the default and leaves the
// file alone. Values are never logged.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The file's path; "" restores the default place. Forgets the loaded values.
void Sys_Install_SetPath(const std::string& path);
std::string Sys_Install_Path();

// Forgets the loaded values; the next get reads the file again.
void Sys_Install_Reload();

std::string Sys_Install_GetText(const std::string& key, const std::string& defaultValue);
// The value of a key the file holds, without a default: false (value left
// as it was) when the key is missing, and nothing is added to the file. For
// a value that only the installation may supply (a password).
bool Sys_Install_Lookup(const std::string& key, std::string& value);
// Decimal, or hexadecimal with "0x".
int64_t Sys_Install_GetInt(const std::string& key, int64_t defaultValue);
// A value of hexadecimal digits (blanks allowed between bytes) as bytes;
// the default is given in the same form.
std::vector<uint8_t> Sys_Install_GetHex(const std::string& key, const std::string& defaultHex);

// Stores a value (adding or replacing its line, keeping the others and the
// comments). False when the file could not be written.
bool Sys_Install_Set(const std::string& key, const std::string& value);

// ---- Values the installation generates itself ----
//
// Constants that a file format or the programmer's firmware shares with the
// program but that are no business of the code (seal keys, the sealed-file
// count mask, the G3 identity word, the Gen 2 update-start pattern). The
// first use draws them from the system's random source and stores them, so
// a fresh installation has values of its own until an administrator enters
// the maker's.
//
// For every key missing from the file, byteCount random bytes are stored
// as hex digits; the keys one call adds go to the file in one write. values
// receives the bytes in key order. False, storing nothing, when the random
// source fails or a value in the file is not byteCount bytes of hex digits
// (that value is left as it is).
bool Sys_Install_GetGenerated(const std::vector<std::string>& keys, size_t byteCount,
                              std::vector<std::vector<uint8_t>>& values);
bool Sys_Install_GetGenerated(const std::string& key, size_t byteCount, std::vector<uint8_t>& value);

// count bytes from the system's random source (getrandom); false when it
// fails. Tests make the next failCalls draws fail with
// Sys_Random_TestFail(failCalls); 0 ends that.
bool Sys_RandomBytes(void* out, size_t count);
void Sys_Random_TestFail(int failCalls);

// The programmer constants, under the keys "G3IdentityValue" (4 bytes: the
// identity word a G3 programmer reports, written most significant byte
// first) and "ReflashStartPattern" (the 19 bytes of the Gen 2 update-start
// request). The simulator reads the same keys, so both ends agree. False
// when the value cannot be had (see Sys_Install_GetGenerated).
bool Sys_Install_G3IdentityValue(uint32_t& value);
bool Sys_Install_ReflashStartPattern(std::vector<uint8_t>& pattern);
constexpr size_t kReflashStartPatternSize = 19;
