// The settings text file (SettingsFile): the whole-file writer, the header,
// the eight section writers and readers, and the frame reader that Open calls.
//
// Layout of the file, in this order (every line ends with CR LF):
//
//   LINES   WHAT
//   9       the header (SettingsFile_Header): title, file name, date,
//           program version, product bits, identity line
//   ...     the eight sections, always all eight, in the order below
//   1       " ********** EOF ********** "
//
//   ORDER  SECTION                 BIT  BLOCKS
//   1      Tessarin                1    EOPF, EOSTD, EOTRAC, EOTHLERAMP
//   2      Ardo1 (speed control)   2    EOPF ... EOFLTFLGSLOG
//   3      ShutDown                3    EOPF, EOSTD
//   4      IdleCtrl                4    EOPF, EOSTD
//   5      Speedo                  5    EOPF, EOSTD
//   6      IR/RF Receiver          6    EOPF, EOSTD, EO_RFID_PARAM
//   7      Access Control          7    EOPF, EOSTD, EO_ACC_CTRL_PARAM
//   8      TeleMatics              8    EOPF, EOSTD, EO_TELEM_ASCII_PARAM
//
// Writers print the New settings (and the fields that exist once); readers
// store into the Current settings, never into New (COPY does that).
// docs/settings-file.md describes the format and how a section is added.
#pragma once

#include <cstdint>
#include <string>

#include "settings/files/section_frame.h"
#include "settings/files/settings_file_state.h"
#include "settings/ardo_settings.h"

// ---- The whole file ----

// Writes the whole file into an output file the caller has opened: the
// header, the eight sections, the end-of-file line. With bit 0 of gProducts
// set (settings never acquired) shows "Invalid Data. Aquire Data by opening a
// file, or by reading Data from a control module " and writes nothing.
// Returns false in that case. A line that cannot be written is reported by
// the close of the file (File_Close), which then keeps the old file.
bool SettingsFile_Write(int fileNo);

// Save and Save As: writes the file to path through a temporary file beside
// it that replaces the old file only once it is complete, so a failed write
// never damages the file that was there. Settings never acquired are refused
// (the message of SettingsFile_Write) before the path is touched. A file that
// cannot be created or completed shows "Failure to Save Specified File:  " and
// the path (error icon) and returns false. The header prints
// gSettingsFilePath, which the caller sets to path first.
bool SettingsFile_Save(const std::string& path);

// ---- The header (SettingsFile_Header) ----

inline constexpr int kHeaderTitleIndent = 38;  // blanks before "Corvan"
inline constexpr const char* kHeaderTitle = "Corvan";

// What a reader takes from the header. A line that is missing leaves its
// has-flag false.
struct SettingsFile_Header {
  bool hasVersion = false;  // a "Corvan Version: " line
  VersionTriple version;
  bool hasProducts = false;  // a "Products: " line
  int32_t products = 0;
  bool hasIdentity = false;  // the line after the "Products: " line
  uint16_t groupId = 0;
  ByteBlock<4> settingsVersion{};  // as gSettingsVersion holds it (part d first)
  ByteBlock<3> firmwareVersion{};  // as gFirmwareVersion holds it (part g first)
};

// Today's local date as the file writes dates: MM-DD-YYYY.
std::string SettingsFile_TodayText();

// Writes the 9 header lines.
void SettingsFile_WriteHeader(int fileNo);

// Reads the header lines after the title line: each line is recognised by
// the text before its colon, trimmed and upper-cased ("CORVAN VERSION",
// "PRODUCTS"), in any order; the line after the "Products: " line is the
// identity line, cut at every ':', ',' and '.' and taken by position (group
// ID the 4th piece, settings version the 6th to 9th, firmware version the
// 11th to 13th). Stops after the identity line, or at the end of the file.
// Changes no setting.
void SettingsFile_ReadHeader(int& fileNo, SettingsFile_Header& header);

// ---- The sections ----

// The eight sections' tables.
extern const SettingsSection kTessarinSection;
extern const SettingsSection kArdoSection;
extern const SettingsSection kShutdownSection;
extern const SettingsSection kIdleCtrlSection;
extern const SettingsSection kSpeedoSection;
extern const SettingsSection kIrRfReceiverSection;
extern const SettingsSection kAccessCtrlSection;
extern const SettingsSection kTelematicsSection;

// Section writers, called by SettingsFile_Write in file order.
void SettingsFile_WriteTessarin(int fileNo);
void SettingsFile_WriteArdo(int fileNo);
void SettingsFile_WriteShutdown(int fileNo);
void SettingsFile_WriteIdleCtrl(int fileNo);
void SettingsFile_WriteSpeedo(int fileNo);
// Leaves entries 1 to RfMainList_Count of RfMainList sorted.
void SettingsFile_WriteIrRfReceiver(int fileNo);
// Refreshes the file copy of the operator actions from gAcc_OperatorActions_New.
void SettingsFile_WriteAccessCtrl(int fileNo);
// Leaves the packed hour-meter switches in gTelem_HourMeterFlags; ends the
// file with the end-of-file line.
void SettingsFile_WriteTelematics(int fileNo);

// Section readers: each reads its section from the first line before its
// title up to and including its end-of-section line into the Current
// settings. False when it reported a failure (file then at its end).
bool SettingsFile_ReadTessarin(int& fileNo);
bool SettingsFile_ReadArdo(int& fileNo);
bool SettingsFile_ReadShutdown(int& fileNo);
bool SettingsFile_ReadIdleCtrl(int& fileNo);
bool SettingsFile_ReadSpeedo(int& fileNo);
bool SettingsFile_ReadIrRfReceiver(int& fileNo);
bool SettingsFile_ReadAccessCtrl(int& fileNo);
// Returns quietly when the file ends with the section's title line.
bool SettingsFile_ReadTelematics(int& fileNo);

// The frame reader of Open: calls the eight section readers in file order,
// each only while the file has lines left. When a reader reports a failure
// every Current setting, feature flag and product bit goes back to what it
// held when this was called, so a refused file leaves nothing half read.
// False after a failure.
bool SettingsFile_ReadSections(int& fileNo);

// The speed-file import's pass over the shift-lock section: checks its title
// and reads on to its end-of-section line, storing nothing.
void SettingsFile_SkipTessarinSection(int& fileNo);

// The speed-file import's reader of the speed-control section, the file
// standing at the first of the two empty lines before its title: speed
// limit 1 into SpeedFileImport and nothing else (ardo_speed_import.cpp).
// Returns with the file just after the speed-tuning-assistant block's
// marker, or at its end after a failure, which it reports (a wrong title:
// "Selected File has Corrupted Data "; the end of the file inside the
// section: "Read Failure, Data File may be Corrupt/Damaged:  ").
void SettingsFile_ReadArdoSpeedPart(int& fileNo);

// ---- Open (stand-in) ----

// Stand-in for the Open command's file reader until it is built: opens path,
// recognises a settings text file by its first line ("CORVAN" once blanks are
// removed and upper-cased; anything else gives "You have selected a Data Log
// file, or a file of unknown format "), reads the header (a newer program
// version gives its warning), clears the Current settings (Settings_ResetAll),
// takes gProducts and, in mode 0, the identity, and reads the sections. The
// Current hour meter of the telematics group is the module's counter, not a
// setting of the file: it keeps through the reset the value the last READ
// gave it, so COPY and PROGRAM after an Open give the module back its own
// count. Mode 1
// keeps the identity; mode 2 (speed-file import) passes over the Tessarin
// section and stops there. False when the file could not be opened or was
// refused.
bool SettingsFile_Open(const std::string& path, int mode);
