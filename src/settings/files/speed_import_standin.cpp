// STAND-IN for the speed-file import's reader (SettingsFile_ReadArdoSpeedPart)
// until it is built with the speed-control section: it checks the section's
// title and passes over the section up to its end-of-section line, importing
// nothing.
#include "settings/files/settings_file.h"

void SettingsFile_ReadArdoSpeedPart(int& fileNo) { SettingsSection_Skip(fileNo, kArdoSection); }
