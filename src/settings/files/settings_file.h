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

#include "platform/sys/folders.h"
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
// gSettingsFilePath, which the caller sets to path first. kind: the File
// menu's paths are the user's, used as they stand (platform/sys/folders.h).
bool SettingsFile_Save(const std::string& path, SysPathKind kind = SysPath_System);

// ---- The header (SettingsFile_Header) ----

inline constexpr int kHeaderTitleIndent = 38;  // blanks before "Corvan"
inline constexpr const char* kHeaderTitle = "Corvan";

// The version a header names: each part the whole number its piece holds
// ("256.00.00" is major 256, not 0), so a file of any later version is told
// as newer.
struct FileVersion {
  int32_t Major = 0;
  int32_t Minor = 0;
  int32_t Build = 0;
};
// (major x 256 + minor) x 256 + build, in 64 bits: nothing wraps.
int64_t FileVersion_Packed(const FileVersion& v);
FileVersion FileVersion_Of(const VersionTriple& v);

// What a reader takes from the header. A line that is missing leaves its
// has-flag false.
struct SettingsFile_Header {
  bool hasVersion = false;  // a "Corvan Version: " line
  FileVersion version;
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
// its label (the text between its last two colons), trimmed and upper-cased
// ("CORVAN VERSION", "PRODUCTS"); its value is the text after its last
// colon. A version line before the products line gives the version (the
// last three of its '.' pieces, a later line replacing an earlier one); the
// line after the "Products: " line is the identity line, cut at every ':',
// ',' and '.' and taken by position (group ID the 4th piece, settings
// version the 6th to 9th, firmware version the 11th to 13th). Stops after
// the identity line, or at the end of the file (hasProducts false; products
// is then the number of the last line's value). Changes no setting.
void SettingsFile_ReadHeader(int& fileNo, SettingsFile_Header& header);

// The version of the program that wrote the file: the header's, or 4.1.0
// for a header without a version line or one whose major part is 0.
FileVersion SettingsFile_WrittenVersion(const SettingsFile_Header& header);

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

// What the frame reader did: the product bits of the sections it read to
// their end-of-section line, and the section whose reader reported a
// failure (nullptr: none; the file is then at its end).
struct SectionsRead {
  int32_t readBits = 0;
  const SettingsSection* failed = nullptr;
};

// The frame reader of Open: calls the eight section readers in file order,
// each only while the file has lines left, and stops at the first that
// reports a failure. A section that the file ends before, or that ends with
// its title (an older file), is not read. Undoes nothing: Open does.
SectionsRead SettingsFile_ReadSections(int& fileNo);

// The section of a product bit (bits 1 to 8), nullptr for any other value.
const SettingsSection* SettingsFile_SectionOfBit(int32_t bit);

// The speed-file import's pass over the shift-lock section: checks its title
// and reads on to its end-of-section line, storing nothing.
void SettingsFile_SkipTessarinSection(int& fileNo);

// The speed-file import's reader of the speed-control section (Open Speed 1
// File), the file standing at the first of the two empty lines before its
// title: speed limit 1 into SpeedFileImport and nothing else; touches no
// setting (ardo_speed_import.cpp). Returns with the file just after the
// speed-tuning-assistant block's marker, or at its end after a failure,
// which it reports (a wrong title: "Selected File has Corrupted Data "; the
// end of the file inside the section: "Read Failure, Data File may be
// Corrupt/Damaged:  ").
void SettingsFile_ReadArdoSpeedPart(int& fileNo);

// ---- The single-product files of the first module generation (read only) ----

// LegacyTessarinFile (first line "TESSARIN"; the speedometer, idle-control
// and shut-down modules of that generation too) and LegacyArdoFile (first
// line "ARDO1"): each takes the file standing on line 2 into the Current
// settings and classifies the module from the module ID the file records
// (gReqId, the option bytes of gRxBuf, Ecm_Identify), as its identification
// would. The caller has reset the settings (SettingsFile_Open). Lines past
// the end of the file read as empty. False when the module ID names a
// module of the second generation, which never wrote these files (the
// caller then puts back what the reading changed).
bool SettingsFile_ReadLegacyTessarin(int& fileNo);
bool SettingsFile_ReadLegacyArdo(int& fileNo);

// ---- Open ----

// File Open and the most-recent-file entry (mode 0), the vehicle-management
// screen's load (mode 1) and Open Speed 1 File (mode 2). Tells the file by
// its first line, blanks removed and upper-cased:
//   - "TESSARIN" or "ARDO1": a single-product file, loaded in full in every
//     mode (the transmission-lock file keeps the speed-control, receiver,
//     access-control and telematics records when settings are loaded);
//   - "CORVAN": a settings text file; a program version newer than this one
//     is told ("You have Selected a file that is Created by a Newer Software
//     Version - Version 6.01.13") and the file read all the same;
//   - anything else: "You have selected a Data Log file, or a file of
//     unknown format ", nothing changes.
// A settings text file in modes 0 and 1 resets the Current settings, takes
// the product bits from the header and, in mode 0, the group ID and the two
// versions of the identity line (mode 1 keeps the identity the caller set),
// then reads the eight sections. The Current hour meter of the telematics
// group is the module's counter, not a setting of the file: it keeps what
// the last READ gave it, so COPY and PROGRAM give the module its own count.
// A product bit stays only for a section read to its end-of-section line
// (an older file that ends early has no bits for the sections it lacks).
// When a section fails (wrong title, cut file), or the header has no
// products line, the file is refused: every setting goes back to what it
// was before the call and the message says which section failed. Mode 2
// imports the speed 1 values of the speed-control section and changes no
// setting. New settings are never touched. The file is closed on every
// path.
// Only a regular file is read (platform/sys/file_ops.h: no FIFO, no device,
// nothing above 64 MiB); the message of a file that cannot be opened then
// says why. kind: as for SettingsFile_Save.
// True when the file was loaded (mode 2: read); false when it could not be
// opened, was of unknown format or was refused, with the state as before:
// the caller then leaves its caption, file path and recent-file list alone.
bool SettingsFile_Open(const std::string& path, int mode, SysPathKind kind = SysPath_System);

// Open's message for a refused file begins with this, then says which part
// of the file could not be read ("Speedo Section", "header").
inline constexpr const char* kMsgFileNotLoaded = "The file was not loaded: its ";
