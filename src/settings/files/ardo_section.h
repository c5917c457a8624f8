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
