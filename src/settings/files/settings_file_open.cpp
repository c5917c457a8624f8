// Open (SettingsFile_Open): tells the kind of file from its first line and
// loads a settings text file, a single-product file of the first module
// generation, or the speed 1 values of a settings text file (Open Speed 1
// File).
//
// A settings text file is loaded whole or not at all: the state before the
// call is kept aside before anything is cleared, and a section that fails
// (its title wrong, the file cut inside it) or a header without its products
// line puts it all back. A file that ends early without failing (an older
// file that ends with a title, or before a section) loads what it holds; the
// product bits of the sections it does not hold are cleared, so that COPY,
// PROGRAM and Save never take the cleared records of an absent section for
// settings. What the file does not carry keeps the values of the last READ
// (file_uncarried.h); with no module read, PROGRAM opens the file again over
// the module it programs (file_reopen.h).
#include <cstdio>
#include <string>

#include "foundation/text_file.h"
#include "platform/sys/file_ops.h"
#include "platform/sys/message_box.h"
#include "settings/files/file_printed.h"
#include "settings/files/file_reopen.h"
#include "settings/files/file_uncarried.h"
#include "settings/files/settings_file.h"
#include "settings/files/settings_snapshot.h"
#include "settings/image_frame.h"
#include "settings/module_state.h"
#include "settings/settings_provenance.h"
#include "settings/settings_records.h"
#include "settings/settings_reset.h"

namespace {

constexpr int kModeVehicle = 1, kModeSpeedImport = 2;  // mode 0: File Open

// The product bits of the eight sections (bit 0 is no section).
constexpr int32_t kSectionBits = 0x1FE;
// The sections whose product-feature block carries the structure generation.
constexpr int32_t kStructNoSections =
    kProductBitTessarin | kProductBitArdo | kProductBitShutdown | kProductBitIdleCtrl | kProductBitSpeedo;

std::string NewerVersionText(const FileVersion& v) {
  char text[48];
  std::snprintf(text, sizeof text, "%d.%02d.%02d", v.Major, v.Minor, v.Build);
  return "You have Selected a file that is Created by a Newer Software Version - Version " + std::string(text);
}

void TellUnknownFormat() {
  Msg_Box("You have selected a Data Log file, or a file of unknown format ", " ", MsgBox_Ok | MsgBox_IconExclamation);
}

// What the classification of a single-product file writes besides the
// settings snapshot: the request header and reply frame it stands in for a
// module with, and the identification values of a second-generation ID.
struct LegacyClassification {
  RequestHeader header;
  LinkBuf reply;
  uint32_t idByte5, optionBits, tessCaps, ardoCaps, sdCaps, idleCaps;
};

LegacyClassification LegacyClassification_Take() {
  return {gRequestHeader,       gRxBuf,               gEcmIdByte5,        gEcmOptionBits,
          gTess_CapabilityWord, gArdo_CapabilityWord, gSd_CapabilityWord, gIdle_CapabilityWord};
}

void LegacyClassification_Restore(const LegacyClassification& c) {
  gRequestHeader = c.header;
  gRxBuf = c.reply;
  gEcmIdByte5 = c.idByte5;
  gEcmOptionBits = c.optionBits;
  gTess_CapabilityWord = c.tessCaps;
  gArdo_CapabilityWord = c.ardoCaps;
  gSd_CapabilityWord = c.sdCaps;
  gIdle_CapabilityWord = c.idleCaps;
}

void TellNotLoaded(const std::string& what) {
  Msg_Box(kMsgFileNotLoaded + what + " could not be read. The settings are as they were before. ", " ",
          MsgBox_Ok | MsgBox_IconExclamation);
}

// When the file holds none of the sections its products line names (to
// their end-of-section line), the first section it names; else nullptr. A
// products line that names no section asks only for a section of any kind.
const SettingsSection* NoNamedSectionHeld(int32_t products, int32_t readBits) {
  const int32_t named = products & kSectionBits;
  if (named == 0) return readBits != 0 ? nullptr : SettingsFile_SectionOfBit(kSectionBits & -kSectionBits);
  if ((readBits & named) != 0) return nullptr;
  return SettingsFile_SectionOfBit(named & -named);
}

// The sections of a settings text file into the Current settings (modes 0
// and 1). False, with every setting as before, when the file was refused.
bool LoadSettingsFile(int& fileNo, const SettingsFile_Header& header, int mode) {
  SettingsSnapshot before;
  SettingsSnapshot_Take(before);
  UncarriedValues moduleValues;
  SettingsFile_TakeUncarried(moduleValues, mode != kModeVehicle);
  // A real the file printed with fewer digits than its field holds reads
  // back as the value held before this Open when that is what it printed.
  const FilePrintedValues printedFrom;
  const SettingsIdentityRec callersIdentity = SettingsIdentity;
  Settings_ResetAll();
  gProducts = header.products;
  if (mode == kModeVehicle) {
    SettingsIdentity = callersIdentity;
  } else {
    gGroupId = header.groupId;
    gSettingsVersion = header.settingsVersion;
    gFirmwareVersion = header.firmwareVersion;
  }
  const SectionsRead read = SettingsFile_ReadSections(fileNo);
  if (read.failed) {
    SettingsSnapshot_Restore(before);
    TellNotLoaded(read.failed->title);
    return false;
  }
  if (const SettingsSection* missing = NoNamedSectionHeld(header.products, read.readBits)) {
    // Cut after the header or after a section its products line does not
    // name: nothing of the settings it names is there.
    SettingsSnapshot_Restore(before);
    Msg_Box(kMsgReadFailure, " ", MsgBox_Ok | MsgBox_IconError);
    TellNotLoaded(missing->title);
    return false;
  }
  // What the file does not carry keeps the values of the last READ, so
  // PROGRAM after this Open gives the module back its own.
  SettingsFile_RestoreUncarried(moduleValues, read.readBits & header.products);
  gProducts &= ~(kSectionBits & ~read.readBits);
  // The groups of the sections held are whole, made under the features
  // their lines give; what the file does not hold is not (PROGRAM writes
  // none of it).
  Provenance_FileOpened(gProducts & kSectionBits, (gProducts & kStructNoSections) != 0);
  return true;
}

}  // namespace

bool SettingsFile_Open(const std::string& path, int mode, SysPathKind pathKind) {
  const int f = File_FreeNumber();
  if (f == 0 || !File_Open(f, path, FileMode_Input, pathKind)) {
    const std::string why = f == 0 ? "" : Sys_ReadRefusalText(File_Error());
    Msg_Box("Failure to Open Specified File:  " + path + (why.empty() ? "" : "\n" + why), " ",
            MsgBox_Ok | MsgBox_IconError);
    return false;
  }
  int fileNo = f;
  std::string line;
  TextFile_ReadLine(fileNo, line);
  const std::string kind = SettingsFile_TitleKey(line);
  // The single-product files are loaded in full whatever the mode.
  if (kind == "TESSARIN" || kind == "ARDO1") {
    // No module of the second generation wrote this layout: a file whose
    // module ID names one is refused as a file of unknown format, and what
    // its reading changed goes back (the settings and the module
    // classification alike).
    SettingsSnapshot before;
    SettingsSnapshot_Take(before);
    const LegacyClassification classified = LegacyClassification_Take();
    bool known;
    if (kind == "TESSARIN") {
      if ((gProducts & 1) != 0) {
        Settings_ResetAll();
      } else {
        gProducts = 0;
        Settings_ResetTessarin();
        Settings_ResetGroup3();
        Settings_ResetGroup4();
        Settings_ResetGroup5();
      }
      known = SettingsFile_ReadLegacyTessarin(fileNo);
    } else {
      Settings_ResetAll();
      known = SettingsFile_ReadLegacyArdo(fileNo);
    }
    File_Close(f);
    if (!known) {
      SettingsSnapshot_Restore(before);
      LegacyClassification_Restore(classified);
      TellUnknownFormat();
    } else if (mode != kModeSpeedImport) {
      // The module ID the file recorded gave its product and features.
      Provenance_FileOpened(gProducts & kSectionBits, true);
      SettingsFile_NoteOpened(path, mode, pathKind);
    }
    return known;
  }
  if (kind != "CORVAN") {
    TellUnknownFormat();
    File_Close(f);
    return false;
  }
  SettingsFile_Header header;
  SettingsFile_ReadHeader(fileNo, header);
  const FileVersion written = SettingsFile_WrittenVersion(header);
  if (FileVersion_Packed(written) > FileVersion_Packed(FileVersion_Of(gProgramVersion))) {
    Msg_Box(NewerVersionText(written), " ", MsgBox_Ok | MsgBox_IconExclamation);
  }
  bool loaded = false;
  if (!header.hasProducts) {
    TellNotLoaded("header");
  } else if (mode == kModeSpeedImport) {
    // The save count of the Current accountability record counts saves under
    // the file in hand, which a file opened is not yet (the full open's
    // reset clears the whole record).
    gArdoAccntbltyCur.SaveCount = 0;
    if (!File_Eof(fileNo)) SettingsFile_SkipTessarinSection(fileNo);
    if (!File_Eof(fileNo)) {
      SettingsFile_ReadArdoSpeedPart(fileNo);
      loaded = true;
    }
  } else {
    loaded = LoadSettingsFile(fileNo, header, mode);
  }
  File_Close(f);
  if (loaded && mode != kModeSpeedImport) SettingsFile_NoteOpened(path, mode, pathKind);
  return loaded;
}
