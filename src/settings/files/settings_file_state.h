// What the settings text file carries besides the settings records: the
// program's version, printed on the header's version line and compared with
// the version of a file being opened, and the path of the settings file in
// hand, printed on the header's "File Name: " line.
//
// The application shell sets both at start-up (AppState_Reset) and Save, Save
// As and Open keep the path up to date; the file writer and readers only read
// them.
#pragma once

#include <cstdint>
#include <string>

// A three-part version number: major, minor, build.
struct VersionTriple {
  uint8_t Major = 0;
  uint8_t Minor = 0;
  uint8_t Build = 0;
};

// This program's version, 6.01.12 (the shell sets it).
extern VersionTriple gProgramVersion;
inline uint8_t& gProgramVersionMajor = gProgramVersion.Major;
inline uint8_t& gProgramVersionMinor = gProgramVersion.Minor;
inline uint8_t& gProgramVersionBuild = gProgramVersion.Build;

// The packed form (major x 256 + minor) x 256 + build, for comparisons.
inline uint32_t Version_Packed(const VersionTriple& v) {
  return (static_cast<uint32_t>(v.Major) * 256 + v.Minor) * 256 + v.Build;
}

// The settings file in hand ("Unsaved File" until one is opened or saved).
extern std::string gSettingsFilePath;

// The 64 hexadecimal digits of the key that scrambles the speed-control
// section's CAN Apps data line. An installation setting
// ("SettingsFileIntegrityKey"), the same default in every installation so
// that files travel between them; SettingsFile_LoadIntegrityKey sets it at
// start-up (integrity_key.cpp).
extern std::string gIntegrityKeyText;
void SettingsFile_LoadIntegrityKey();
