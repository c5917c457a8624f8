// STAND-IN for the speed-control (Ardo1) section, whose lines are not built
// yet.
//
// It has its real title, indent and product bit but no blocks: the writer
// prints the bare frame (as if the section's product bit were clear), the
// reader checks the title and passes over the section up to its
// end-of-section line, storing nothing, so files written by a complete
// program still open. The section issue that builds the group replaces this
// file.
#include "settings/feature_flags.h"
#include "settings/files/settings_file.h"

const SettingsSection kArdoSection = {
    "Ardo1 Section", 33, 2, kProductBitArdo, ValueRule_SkipColonAndBlank, TitleAtEnd_Read, {},
};

void SettingsFile_WriteArdo(int fileNo) {
  SettingsSection bare = kArdoSection;
  bare.productBit = 0;
  SettingsSection_Write(fileNo, bare);
}

bool SettingsFile_ReadArdo(int& fileNo) { return SettingsSection_Skip(fileNo, kArdoSection); }
