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
//   traction           EOTRAC         STAND-IN: marker only
//   electronic thr.    EOETC          STAND-IN: marker only
//   speed assistant    EOVLOMANCE     STAND-IN: marker only
//   throttle ramp      EOTHLERAMP     STAND-IN: marker only
//   throttle tuning    EOTHLETUNE     STAND-IN: marker only
//   accountability     EOACCNTBLTY    STAND-IN: marker only
//   fault-flags log    EOFLTFLGSLOG   STAND-IN: marker only
//
// The stand-in blocks print their marker and empty line alone and their
// readers skip whatever lines a file holds up to the marker; the block lines
// of these seven blocks, the speed-file import and the reading steps of
// standard-block lines 162 to 235 are built by later work.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "settings/ardo_settings.h"
#include "settings/files/section_frame.h"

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
