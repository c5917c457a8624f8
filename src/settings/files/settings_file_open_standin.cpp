// STAND-IN for the Open command's file reader (SettingsFile_Open) until it is
// built with the legacy single-product files and the speed-file import: it
// reads settings text files only, and its speed-file import mode passes over
// the Tessarin section and stops.
#include <cstdio>
#include <string>

#include "foundation/text_file.h"
#include "platform/sys/message_box.h"
#include "settings/files/settings_file.h"
#include "settings/settings_records.h"
#include "settings/settings_reset.h"

namespace {

// With no version in the header the file counts as 4.1.0, packed 4 x 65536 + 1 x 256 + 0 = 262400.
constexpr VersionTriple kVersionOfUnversionedFiles = {4, 1, 0};

// Pads each part to two digits, so 6, 1, 12 gives "06.01.12"; the longest result, "255.255.255",
// fits the 16 characters with its ending zero.
std::string VersionText(const VersionTriple& v) {
  char text[16];
  std::snprintf(text, sizeof text, "%02u.%02u.%02u", v.Major, v.Minor, v.Build);
  return text;
}

}  // namespace

bool SettingsFile_Open(const std::string& path, int mode) {
  const int f = File_FreeNumber();
  if (f == 0 || !File_Open(f, path, FileMode_Input)) {
    Msg_Box("Failure to Open Specified File:  " + path, " ", MsgBox_Ok | MsgBox_IconError);
    return false;
  }
  std::string line;
  TextFile_ReadLine(f, line);
  if (SettingsFile_TitleKey(line) != "CORVAN") {
    Msg_Box("You have selected a Data Log file, or a file of unknown format ", " ",
            MsgBox_Ok | MsgBox_IconExclamation);
    File_Close(f);
    return false;
  }
  gArdoAccntbltyCur.SaveCount = 0;
  SettingsFile_Header header;
  int fileNo = f;
  SettingsFile_ReadHeader(fileNo, header);
  const VersionTriple written = header.hasVersion ? header.version : kVersionOfUnversionedFiles;
  if (Version_Packed(written) > Version_Packed(gProgramVersion)) {
    Msg_Box("You have Selected a file that is Created by a Newer Software Version - Version " + VersionText(written),
            " ", MsgBox_Ok | MsgBox_IconExclamation);
  }
  // Mode 2 leaves before Settings_ResetAll, so the settings are not cleared for it.
  if (mode == 2) {
    if (!File_Eof(fileNo)) SettingsFile_SkipTessarinSection(fileNo);
    File_Close(f);
    return true;
  }
  // The hour meter is carried across the reset by hand, since the telematics section's hour-meter
  // row stores nothing when read.
  const Real moduleHourMeter = gTelemCur.HourMeter;
  Settings_ResetAll();
  gTelemCur.HourMeter = moduleHourMeter;
  if (header.hasProducts) gProducts = header.products;
  // Only mode 0 takes the group and version identity from the header; the products above are taken
  // in mode 1 as well.
  if (mode == 0 && header.hasIdentity) {
    gGroupId = header.groupId;
    gSettingsVersion = header.settingsVersion;
    gFirmwareVersion = header.firmwareVersion;
  }
  // A file that ends right after its header counts as opened, leaving the settings as reset plus
  // what the header gave.
  const bool ok = File_Eof(fileNo) || SettingsFile_ReadSections(fileNo);
  File_Close(f);
  return ok;
}
