// STAND-INS for the sections whose lines are not built yet: shut-down, idle
// control and telematics.
//
// Each has its real title, indent and product bit but no blocks: the writer
// prints the bare frame (as if the section's product bit were clear), the
// reader checks the title and passes over the section up to its
// end-of-section line, storing nothing, so files written by a complete
// program still open. The telematics stand-in keeps the two duties of the
// last section: it ends the file with the end-of-file line, and its reader
// returns quietly when the file ends with its title. The section issues that
// build these groups replace this file, section by section.
#include "foundation/text_file.h"
#include "settings/feature_flags.h"
#include "settings/files/settings_file.h"

namespace {

// Writes the frame without blocks, whatever gProducts holds.
void WriteBareFrame(int fileNo, const SettingsSection& s) {
  SettingsSection bare = s;
  bare.productBit = 0;
  SettingsSection_Write(fileNo, bare);
}

}  // namespace

const SettingsSection kShutdownSection = {
    "ShutDown Section", 32, 2, kProductBitShutdown, ValueRule_SkipColonAndBlank, TitleAtEnd_Read, {},
};
const SettingsSection kIdleCtrlSection = {
    "IdleCtrl Section", 32, 2, kProductBitIdleCtrl, ValueRule_SkipColonAndBlank, TitleAtEnd_Read, {},
};
const SettingsSection kTelematicsSection = {
    "TeleMatics Section", 33, 2, kProductBitTelematics, ValueRule_SkipColonAndBlank, TitleAtEnd_Quiet, {},
};

void SettingsFile_WriteShutdown(int fileNo) { WriteBareFrame(fileNo, kShutdownSection); }
void SettingsFile_WriteIdleCtrl(int fileNo) { WriteBareFrame(fileNo, kIdleCtrlSection); }
void SettingsFile_WriteTelematics(int fileNo) {
  WriteBareFrame(fileNo, kTelematicsSection);
  TextFile_WriteLine(fileNo, BlockMarker_EOF);
}

bool SettingsFile_ReadShutdown(int& fileNo) { return SettingsSection_Skip(fileNo, kShutdownSection); }
bool SettingsFile_ReadIdleCtrl(int& fileNo) { return SettingsSection_Skip(fileNo, kIdleCtrlSection); }
bool SettingsFile_ReadTelematics(int& fileNo) { return SettingsSection_Skip(fileNo, kTelematicsSection); }
