// What the speed-control (Ardo1) section's sources share: the standard
// block's line table, the byte forms of the records its Base64 lines carry,
// the scramble key of its CAN Apps data line and the reader's after-block
// step.
//
// The section (ardo_section.cpp) is a frame around nine blocks:
//
//   BLOCK              MARKER         LINES WRITTEN WHEN
//   product features   EOPF           always (93 rows)
//   standard           EOSTD          always (275 to 284 lines, ardo_standard_block.cpp)
//   traction           EOTRAC         ardo_blocks.cpp: each of the seven
//   electronic thr.    EOETC            blocks under its feature flags,
//   speed assistant    EOVLOMANCE       always its marker and an empty line
//   throttle ramp      EOTHLERAMP
//   throttle tuning    EOTHLETUNE
//   accountability     EOACCNTBLTY
//   fault-flags log    EOFLTFLGSLOG
//
// A second reader of the section, the speed-file import
// (ardo_speed_import.cpp), takes speed limit 1 of a file into the import
// record and stores nothing else.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "settings/ardo_settings.h"
#include "settings/files/section_frame.h"
#include "settings/speed_set_import.h"

// The standard block's lines in file order (optional and alternative lines
// included; their present tests choose).
extern const std::span<const FileLine> kArdoStandardLines;

// Runs when the standard block's marker has been read, before the next
// block: the CAN Apps values of a file that ended the block before its data
// line, and the speed sets rebuilt from the common speed limits when the
// module has no separate forward/reverse speeds.
void ArdoStandard_AfterBlock();
// Clears what the standard block's reader keeps between lines.
void ArdoStandard_BeginRead();
// A file whose section ends before the standard block: the chassis CAN
// choices that reading would have set get their reset values.
void ArdoStandard_Absent();
// After the electronic-throttle block: the speeds' APPS2 thresholds paired
// again with the idle switch the section gave.
void ArdoEtc_AfterBlock();

// ---- The blocks after the standard block (ardo_blocks.cpp) ----

// Each block's lines in file order, the writer's test of its feature flags
// and what a file that lacks the block leaves (reset fields, the block's own
// feature flags clear).
extern const std::span<const FileLine> kArdoTractionLines;
extern const std::span<const FileLine> kArdoEtcLines;
extern const std::span<const FileLine> kArdoVelomanceLines;
extern const std::span<const FileLine> kArdoThrottleRampLines;
extern const std::span<const FileLine> kArdoThrottleTuningLines;
extern const std::span<const FileLine> kArdoAccntbltyLines;
extern const std::span<const FileLine> kArdoFaultFlagsLines;
bool ArdoTraction_Written();
bool ArdoEtc_Written();
bool ArdoVelomance_Written();
bool ArdoThrottleRamp_Written();
bool ArdoThrottleTuning_Written();
// Both the accountability and the fault-flags block.
bool ArdoAccntblty_Written();
// Clears the held value of the first preserve line.
void ArdoVelomance_BeginRead();
void ArdoTraction_Absent();
void ArdoEtc_Absent();
void ArdoVelomance_Absent();
void ArdoThrottleRamp_Absent();
void ArdoThrottleTuning_Absent();
void ArdoAccntblty_Absent();

// ---- Names of the section for fields of the records ----

// The CAN input definition (CanDefRec) is the module's CanBusRec; the
// section's names of its members, by offset: AppsCanId CanId (0),
// AppsCanIdExtFlag CanIdExtended (4), BaudRate BitRate (8), AuxByte
// BigEndian (12), ScaleTimes256 ScaleRaw (16), CanSpeedScale SpeedScale (20),
// OffsetWhole OffsetRaw (24), SignedAppsValues SignedValues (32),
// FactoryAppsMin AppsMax (52), FactoryAppsLimit2 AppsMin (56),
// DualAppsControls DualControls (60), FullRange Span (108), NegativeRange
// SpanOffset (118), Nibble2 NeutralBit (128), PackedBit9 UseNeutralBit (132),
// PackedBit10 OverlapAppsData (136), OptionBit140 SecondChassisBus (140),
// PackedBit11 MaxSpeedZero (144), OptionBit148 ChassisCanOn (148).
using CanDefRec = CanBusRec;

// The direction fields of the selected vehicle CAN definition: the New
// forward/reverse gear record from its offset 8 on.
inline uint16_t& gCanSpecAppsIdleSwitchWord = gArdoNew.Xds2ForwRevGearCANNoMaxSpdMph.IdleSwitchByte;
inline uint8_t& gCanSpecApps1ForwardBit = gArdoNew.Xds2ForwRevGearCANNoMaxSpdMph.Apps1ForwardBit;
inline uint8_t& gCanSpecApps1ReverseBit = gArdoNew.Xds2ForwRevGearCANNoMaxSpdMph.Apps1ReverseBit;
inline uint8_t& gCanSpecApps2ForwardBit = gArdoNew.Xds2ForwRevGearCANNoMaxSpdMph.Apps2ForwardBit;
inline uint8_t& gCanSpecApps2ReverseBit = gArdoNew.Xds2ForwRevGearCANNoMaxSpdMph.Apps2ReverseBit;
inline uint8_t& gCanSpecAppsNibble2 = gArdoNew.Xds2ForwRevGearCANNoMaxSpdMph.NeutralBit;
inline uint32_t& gCanSpecAppsOptionBits = gArdoNew.Xds2ForwRevGearCANNoMaxSpdMph.Flags;

// The aux-ignition and fast-to-slow speed-change records of the section.
inline ByteBlock<34>& gAuxIgnSettings = gArdo_Xds2AuxIGNSettings;
inline ByteBlock<10>& gSpdChangeFastToSlowSettings = gArdo_Xds2SpdChangeIdlePluggingSettings;

// ---- Byte forms ----

// A CAN input definition as its 152 bytes (layout in ardo_settings.h,
// reals as 10 bytes), and back.
std::string CanBusRec_ToBytes(const CanBusRec& r);
void CanBusRec_FromBytes(const std::string& bytes, CanBusRec& r);

// ---- The CAN Apps data line ----

// The 32-byte record of the CAN Apps data line, before scrambling, built
// from a definition:
//
//   OFFSET  SIZE  CONTENT
//   0..3    1     A1StartByte, A2StartByte, A1ByteLength, A2ByteLength
//   4       4     CanId
//   8       1     CanIdExtended
//   9       2     BitRate
//   11      1     SamplePointPct (low 8 bits)
//   12      1     BigEndian (the definition's further byte)
//   13      1     SignedValues
//   14      4     the vehicle configuration word, widened to 32 bits
//   18      4     AppsMax (the factory APPS minimum of the CAN screens)
//   22      2     with the enhanced low-forks feature: the packed word;
//                 else DualControls, UseIdleSwitch (one byte each)
//   24      1     IdleSwitchByte
//   25..28  1     Apps1ForwardBit, Apps1ReverseBit, Apps2ForwardBit, Apps2ReverseBit
//   29      3     the low three bytes of AppsMin (the second factory limit)
// One-byte contents are the low 8 bits of their fields.
inline constexpr size_t kCanAppsDataBytes = 32;

// Shown (exclamation icon, title " ") when the data line does not unscramble
// to a plausible record: the file was written under another key. The
// record's fields then stay at 0.
inline constexpr const char* kMsgCanAppsKey =
    "The CAN Apps data of this file was written with another integrity key; the CAN Apps values are not loaded ";

// The scramble key: the 32 bytes of gIntegrityKeyText.
std::string SettingsFile_IntegrityKey();

// ---- The speed-file import (ardo_speed_import.cpp) ----

// The import record's fields under the names of the speed-file reader.
inline Real& gSpdImp_Apps1V = gSpeedFileImport.gSpeedFile_Apps1V;
inline Real& gSpdImp_Apps2V = gSpeedFileImport.gSpeedFile_Apps2V;
inline uint16_t& gSpdImp_Apps1Count = gSpeedFileImport.gSpeedFile_Apps1Dig;
inline uint16_t& gSpdImp_Apps2Count = gSpeedFileImport.gSpeedFile_Apps2Dig;
inline int32_t& gSpdImp_AppsSync = gSpeedFileImport.gSpeedFile_AppsSync;
inline Real& gSpdImp_OnHz = gSpeedFileImport.gSpeedFile_OnHz;
inline Real& gSpdImp_OffHz = gSpeedFileImport.gSpeedFile_OffHz;
inline Real& gSpdImp_OnDelayMs = gSpeedFileImport.gSpeedFile_OnDelayMs;
inline Real& gSpdImp_OffDelayMs = gSpeedFileImport.gSpeedFile_OffDelayMs;
inline int32_t& gSpdImp_Ext1AntiSaturation = gSpeedFileImport.gSpeedFile_AntiSaturation;
inline int32_t& gSpdImp_Velomance1On = gSpeedFileImport.gSpeedFile_AlgorithmOn;
// Speed 1's separate forward/reverse speed-set record (74 bytes, the layout
// of SeparateSpeedLimitRec) and the counts of its two APPS volts.
inline std::array<uint8_t, 74>& gSpdImp_ForwRevSpeedSet = gSpeedFile_ForwRevRecord;
inline uint16_t& gSpdImp_RevApps1Count = gSpeedFile_ForwRevCounts[0];
inline uint16_t& gSpdImp_RevApps2Count = gSpeedFile_ForwRevCounts[1];
