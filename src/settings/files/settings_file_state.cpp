// The program version and the settings file path (settings_file_state.h).
#include "settings/files/settings_file_state.h"

VersionTriple gProgramVersion;
std::string gSettingsFilePath;
