// The speed-control (Ardo) settings record, product group 2: its record
// types, its Current and New instances and the single-instance fields of the
// group.
//
// Every twin field is declared once, in ARDO_FIELDS: a field that the module
// pages and files call gArdo_Foo_Cur is the member Foo of gArdoCur (its _New
// twin is Foo of gArdoNew); the speed-control twins whose names carry no group
// prefix keep their name without the g (gThrottleRampTimeS_Cur is
// gArdoCur.ThrottleRampTimeS, gGearCanRec_New is gArdoNew.GearCanRec). Fields
// that exist once are listed in ARDO_SINGLE_FIELDS, each with the side it
// belongs to (field_side.h), and keep their full names as globals.
// Reset, COPY, the settings file, the printed sheets and the round-trip
// tests walk these lists through Ardo_VisitFields and
// Ardo_VisitSingleFields.
//
// Some fields are known under a second name in other parts of the system
// (ARDO_ALIASES for members, the reference globals further down for single
// fields); a second name is a reference to the one field, never a copy.
//
// Per-speed arrays are indexed by speed - 1 (speed 1 is element 0).
//
// Groups of fields that other parts of the system name as a whole:
//   ArdoAppsThresholds  the digital APPS thresholds (members ending in Dig)
//                       and their agreement codes (gArdo_SpeedAppsSync ...)
//   SpeedSetBlocks      Xds2SeparateForwRevSpeedLimits, Xds2SpeedSetEntries,
//                       gArdo_Xds2SeparateForwRevPreserves and the raw words
//   VelomanceFlags      the per-speed tuning-algorithm switches
//                       (Velomance1AlgorithmTurnedON .. Xds2Velomance8...)
//   VelomanceStore      the 64 single-instance reals gArdo_Velomance1Hz ..
//                       gArdo_Xds2OldSpeedLimit8OFFDelayMs
//   ArdoCanConfig       the CAN records and switches (CanBusRec, GearCanRec,
//                       CanParamRec members, gChassisCanType, driver items)
//   IoLogicBlock        the I/O logic structure with gInputDevice and
//                       gIoLogicFlags
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/real.h"
#include "settings/field_side.h"
#include "settings/shared_inputs.h"

// A fixed block of raw bytes as the module and the settings file carry it.
template <std::size_t N>
using ByteBlock = std::array<uint8_t, N>;

// ---- Record types ----

// SeparateSpeedLimitRec: the separate forward/reverse speed limit of one
// speed (the "speed set"). Its data are 74 bytes, in this order:
//
//   OFFSET  SIZE  MEANING
//   0       4     On: the separate limit of this speed is on (32-bit flag)
//   4       10    Apps1V: APPS 1 threshold [V]
//   14      10    Apps2V: APPS 2 threshold [V]
//   24      10    OnHz: On speed [Hz]
//   34      10    OffHz: Off speed [Hz] (Kp while the tuning assistant is on)
//   44      10    OnDelayMs: On delay [ms] (Ki while the assistant is on)
//   54      10    OffDelayMs: Off delay [ms] (Kd while the assistant is on)
//   64      10    ActivationDelayMs: activation delay [ms]
//
// Reals are 80-bit extended, least significant byte first. Some pages know
// the leading flag as RevSpeedOn, Enabled or SeparateRevSpeed; all name the
// same word.
struct SeparateSpeedLimitRec {
  union {
    int32_t On = 0;
    int32_t RevSpeedOn;
    int32_t Enabled;
    int32_t SeparateRevSpeed;
  };
  Real Apps1V{};
  Real Apps2V{};
  Real OnHz{};
  Real OffHz{};
  Real OnDelayMs{};
  Real OffDelayMs{};
  Real ActivationDelayMs{};
};
using RevSpeedLimitRec = SeparateSpeedLimitRec;

constexpr std::size_t kSeparateSpeedLimitRecBytes = 74;

// The eight speed sets of one instance, speeds 1 to 8.
using SpeedSetArray = std::array<SeparateSpeedLimitRec, 8>;

// Writes the 74 data bytes of `rec` (layout above) into `out`.
void SeparateSpeedLimitRec_Pack(const SeparateSpeedLimitRec& rec, uint8_t* out);
// Reads a record from its 74 data bytes.
void SeparateSpeedLimitRec_Unpack(const uint8_t* in, SeparateSpeedLimitRec& rec);

// SpeedSetEntriesBlock: the separate forward/reverse speed limits in module
// form, 144 bytes:
//
//   OFFSET        SIZE  MEANING
//   14(k-1)       14    speed k (1..8): seven 16-bit words; words 0 and 1 are
//                       the digital APPS 1 and APPS 2 thresholds (A/D counts)
//   112           32    0xFF in the module's form
struct SpeedSetEntry {
  uint16_t Apps1Dig{};
  uint16_t Apps2Dig{};
  std::array<uint16_t, 5> Words{};
};
struct SpeedSetEntriesBlock {
  std::array<SpeedSetEntry, 8> Entries{};
  ByteBlock<32> Tail{};
};
static_assert(sizeof(SpeedSetEntriesBlock) == 144, "module form of the speed-set entries");

// RevPreserveRec: four 80-bit reals that keep a speed's second set of values
// (Hz, Kp, Ki, Kd of the tuning assistant, or On [Hz], Off [Hz], On delay,
// Off delay of the plain speed limit).
using RevPreserveRec = std::array<Real, 4>;

// One entry of gArdo_Xds2SeparateForwRevPreserves (80 bytes of data): the
// tuning-assistant record first, then the plain speed-limit record.
struct SeparateForwRevPreserve {
  RevPreserveRec VloMance{};
  RevPreserveRec SpdLim{};
};

// CanBusRec: the CAN bus record of the speed-control module (152 bytes of
// data, fields in this order); it describes either the CAN accelerator-pedal
// configuration or the chassis CAN bus.
struct CanBusRec {
  uint32_t CanId{};           // CAN identifier, bit 31 clear
  uint32_t CanIdExtended{};   // 1: 29-bit identifier
  uint16_t BitRate{};         // bit rate value
  uint16_t SamplePointPct{};  // sample point [%]
  uint32_t BigEndian{};       // the CAN data bytes are big-endian
  uint32_t ScaleRaw{};        // scale in 1/256 units
  uint32_t SpeedScale{};      // CAN speed scale
  int32_t OffsetRaw{};        // offset
  uint32_t OffsetNegative{};  // non-zero makes the offset negative
  uint32_t SignedValues{};    // non-zero: the APPS values are signed
  uint32_t A1StartByte{};     // start byte of APPS 1 in the CAN frame
  uint32_t A2StartByte{};     // start byte of APPS 2
  uint32_t A1ByteLength{};    // byte length of APPS 1
  uint32_t A2ByteLength{};    // byte length of APPS 2
  int32_t AppsMax{};          // APPS maximum raw value
  int32_t AppsMin{};          // APPS minimum raw value
  uint32_t DualControls{};
  uint32_t UseIdleSwitch{};
  uint32_t IdleSwitchByte{};
  uint32_t Apps1ForwardBit{};
  uint32_t Apps1ReverseBit{};
  uint32_t Apps2ForwardBit{};
  uint32_t Apps2ReverseBit{};
  Real ScaleFactor{};         // ScaleRaw / 256
  Real Offset{};              // the offset as a real
  Real Span{};
  Real SpanOffset{};
  uint32_t NeutralBit{};
  uint32_t UseNeutralBit{};
  uint32_t OverlapAppsData{};
  uint32_t SecondChassisBus{};
  uint32_t MaxSpeedZero{};    // no maximum speed (bit 1 of the gear record's Flags)
  uint32_t ChassisCanOn{};
};

constexpr std::size_t kCanBusRecBytes = 152;

// GearCanRec: the forward/reverse gear CAN record. The first 18 bytes form
// the saved record (the Flags word's low half included).
//
//   OFFSET  SIZE  MEANING
//   0       2     MaxSpeedMph
//   2       2     SpecWord
//   4       4     CanId
//   8       2     IdleSwitchByte
//   10      5     Apps1ForwardBit, Apps1ReverseBit, Apps2ForwardBit,
//                 Apps2ReverseBit, NeutralBit
//   15      1     not used
//   16      4     Flags: bit 1 no maximum speed, bit 2 use the neutral bit,
//                 bit 3 overlapping APPS data
struct GearCanRec {
  uint16_t MaxSpeedMph{};
  uint16_t SpecWord{};
  uint32_t CanId{};
  uint16_t IdleSwitchByte{};
  uint8_t Apps1ForwardBit{};
  uint8_t Apps1ReverseBit{};
  uint8_t Apps2ForwardBit{};
  uint8_t Apps2ReverseBit{};
  uint8_t NeutralBit{};
  uint8_t Spare{};
  uint32_t Flags{};
};
static_assert(sizeof(GearCanRec) == 20, "gear record layout");
constexpr std::size_t kGearCanRecSavedBytes = 18;

// CanParamRec: a CAN signal parameter record, 18 bytes of data (kept in a
// 20-byte slot): the signal's CAN identifier, then its parameter bytes.
struct CanParamRec {
  uint32_t CanId{};
  ByteBlock<14> Data{};
};

// XdsBlockHeaders: per Ext Data Struct No 2 extension block 1 to 7, the
// header word the module sent and the option and fault words as read
// (Current) and as rebuilt by the encoders (New).
struct XdsBlockHeader {
  uint32_t Header{};
  union {
    uint32_t OptionBitsCur = 0;
    uint32_t CurOptionWord;
  };
  union {
    uint16_t OptionWordCur = 0;
    uint16_t CurFaultWord;
  };
  union {
    uint32_t OptionBitsNew = 0;
    uint32_t NewOptionWord;
  };
  union {
    uint16_t OptionWordNew = 0;
    uint16_t NewFaultWord;
  };
};

// IoLogicRec: the I/O logic structure, 44 bytes:
//
//   OFFSET  SIZE  MEANING
//   0       4     InputDevice: input device code of speed inputs A to D
//   4       2     LogicFlags: bit 0 conditional I/O logic for zone stop,
//                 1 binary/classic input selection, 2 mast height, 3 mast-
//                 height reverse speed, 4 reverse speed, 5 CAN-based reverse
//                 speed, 6 low-forks input, 7 inverted reverse speed, 9 switch
//                 the selected direction, 10 switch the vehicle travel
//                 direction, 11 forward and reverse outputs, 12 invert
//                 outputs, 13 switch forward and reverse, 14 a forward
//                 input configured, 15 two sequenced mast-height sensors
//                 (top and bottom), 8 reserved
//   6       38    Bytes: byte 6 + i of the structure is Bytes[i]
//
// The accessors name the bytes by their offset in the structure. An input
// mask names one source of a signal: bits 0-6 inputs A to G, 0x80 not a
// speed input (CAN, joystick, synthesized), 0 none. Zone numbers are speed
// codes (1..6, 9 zero speed, 14 maximum speed). Bytes 11, 25, 34-39 and 43
// are reserved and pass through unchanged.
struct IoLogicRec {
  int32_t InputDevice{};
  uint16_t LogicFlags{};
  ByteBlock<38> Bytes{};

  uint8_t& At(size_t offset) { return Bytes[offset - 6]; }
  uint8_t At(size_t offset) const { return Bytes[offset - 6]; }
  bool Flag(int bit) const { return ((LogicFlags >> bit) & 1u) != 0; }
  // Device code of speed input 0..6 (A..G): A-D are the bytes of
  // InputDevice, least significant first; E, F, G bytes 40, 41, 42.
  uint8_t Device(int input) const {
    if (input < 4) return static_cast<uint8_t>(static_cast<uint32_t>(InputDevice) >> (8 * input));
    return At(static_cast<size_t>(36 + input));
  }
  void SetDevice(int input, uint8_t code) {
    if (input >= 4) {
      At(static_cast<size_t>(36 + input)) = code;
      return;
    }
    const uint32_t shift = 8u * static_cast<uint32_t>(input);
    const uint32_t v = (static_cast<uint32_t>(InputDevice) & ~(0xFFu << shift)) | (uint32_t{code} << shift);
    InputDevice = static_cast<int32_t>(v);
  }
  uint8_t& ZoneStopSelect() { return At(6); }      // bits 0-3: the zone-stop inputs A-D
  uint8_t& ZoneStopCombine() { return At(7); }     // 0 = AND
  uint8_t& ZoneStopOr() { return At(8); }          // bits 0-3: per-input OR flags
  uint8_t& ZoneStopInvert() { return At(9); }      // bits 0-3: inputs inverted
  uint8_t& BinarySelect() { return At(10); }       // bits 0-3: the binary selection's inputs
  uint8_t& BinaryOr() { return At(12); }
  uint8_t& BinaryInvert() { return At(13); }
  uint8_t& BinaryZoneNo(int code) { return At(static_cast<size_t>(14 + code)); }  // binary code 0..3
  uint8_t& MastHtInput() { return At(18); }        // mask; the top sensor of a sequenced pair
  uint8_t& MastHtZoneNo() { return At(19); }
  uint8_t& MastHtRevInput() { return At(20); }     // mask
  uint8_t& MastHtRevZoneNo() { return At(21); }
  uint8_t& ReverseInput() { return At(22); }       // mask
  uint8_t& ReverseZoneNo() { return At(23); }
  uint8_t& ForwardInput() { return At(24); }       // mask
  uint8_t& LowForksInput() { return At(26); }      // mask
  uint8_t& LowForksZoneNo() { return At(27); }
  uint8_t& TravelDirSource() { return At(28); }    // 1-3
  uint8_t& ForwardInputSource() { return At(29); } // 1-5
  uint8_t& ForwardOutput() { return At(30); }      // 1-8
  uint8_t& ReverseOutput() { return At(31); }      // 1-8
  uint8_t& SpeedThresholdOutput() { return At(32); }  // 1-6
  uint8_t& MastHtBottomInput() { return At(33); }  // mask
  uint8_t& InputDeviceE() { return At(40); }
  uint8_t& InputDeviceF() { return At(41); }
  uint8_t& InputDeviceG() { return At(42); }
};
static_assert(sizeof(IoLogicRec) == 44, "I/O logic structure layout");

// AccntbltyRec: the accountability record, 122 bytes packed without gaps
// (integers least significant byte first).
//
//   OFFSET  SIZE  MEANING
//   0       6     MacAddress: the PC's network address, least significant
//                 byte first
//   6       32    UserName, NUL-terminated and NUL-filled
//   38      16    ComputerName, NUL-terminated and NUL-filled
//   54      60    FreeText, NUL-terminated and NUL-filled
//   114     2     Reserved1, 0
//   116     2     SaveCount: how often the settings were saved under the
//                 present file name
//   118     2     RecordDate: packed date, 0 in this record
//   120     2     Reserved2, 0
#pragma pack(push, 1)
struct AccntbltyRec {
  ByteBlock<6> MacAddress{};
  ByteBlock<32> UserName{};
  ByteBlock<16> ComputerName{};
  ByteBlock<60> FreeText{};
  uint16_t Reserved1{};
  uint16_t SaveCount{};
  uint16_t RecordDate{};
  uint16_t Reserved2{};
};
#pragma pack(pop)
static_assert(sizeof(AccntbltyRec) == 122, "accountability record layout");

// SettingsIdentityRec: the identity of the settings-file header, 12 bytes.
//
//   OFFSET  SIZE  MEANING
//   0       2     VehicleIdNo (0 or 0xFFFF = unset)
//   2       2     GroupId
//   4       4     SettingsVersion: parts d, c, b, a of version a.b.c.d
//   8       3     FirmwareVersion: parts g, f, e of version e.f.g
//   11      1     Last: 0
struct SettingsIdentityRec {
  uint16_t VehicleIdNo{};
  uint16_t GroupId{};
  ByteBlock<4> SettingsVersion{};
  ByteBlock<3> FirmwareVersion{};
  uint8_t Last{};
};
static_assert(sizeof(SettingsIdentityRec) == 12, "settings identity layout");

// ---- The twin fields ----

// clang-format off
#define ARDO_FIELDS(X) \
  /* Speed limits 1 to 4, inching limit, priorities */ \
  X(int32_t, EnableInchingSpeedLimit) \
  X(int32_t, EnableSpeed2Limit) \
  X(int32_t, EnableSpeed3Limit) \
  X(int32_t, EnableSpeed4Limit) \
  X(Real, Speed2ActivationDelayMs) \
  X(Real, Speed3ActivationDelayMs) \
  X(int32_t, Speed3VsSpeed1Priority0Spd3OveridesSpd11) \
  X(int32_t, Speed3VsSpeed2Priority0Spd3OveridesSpd21) \
  X(Real, Speed4ActivationDelayMs) \
  X(int32_t, Speed4Priority) \
  X(uint16_t, SpeedLimit1Apps1Dig) \
  X(Real, SpeedLimit1Apps1V) \
  X(uint16_t, SpeedLimit1Apps2Dig) \
  X(Real, SpeedLimit1Apps2V) \
  X(Real, SpeedLimit1OffDelayMs) \
  X(Real, SpeedLimit1OffHz) \
  X(Real, SpeedLimit1OnDelayMs) \
  X(Real, SpeedLimit1OnHz) \
  X(uint16_t, SpeedLimit2Apps1Dig) \
  X(Real, SpeedLimit2Apps1V) \
  X(uint16_t, SpeedLimit2Apps2Dig) \
  X(Real, SpeedLimit2Apps2V) \
  X(Real, SpeedLimit2OffDelayMs) \
  X(Real, SpeedLimit2OffHz) \
  X(Real, SpeedLimit2OnDelayMs) \
  X(Real, SpeedLimit2OnHz) \
  X(uint16_t, SpeedLimit3Apps1Dig) \
  X(Real, SpeedLimit3Apps1V) \
  X(uint16_t, SpeedLimit3Apps2Dig) \
  X(Real, SpeedLimit3Apps2V) \
  X(Real, SpeedLimit3OffDelayMs) \
  X(Real, SpeedLimit3OffHz) \
  X(Real, SpeedLimit3OnDelayMs) \
  X(Real, SpeedLimit3OnHz) \
  X(uint16_t, SpeedLimit4Apps1Dig) \
  X(Real, SpeedLimit4Apps1V) \
  X(uint16_t, SpeedLimit4Apps2Dig) \
  X(Real, SpeedLimit4Apps2V) \
  X(Real, SpeedLimit4OffDelayMs) \
  X(Real, SpeedLimit4OffHz) \
  X(Real, SpeedLimit4OnDelayMs) \
  X(Real, SpeedLimit4OnHz) \
  /* Speed limits 5 to 8 */ \
  X(int32_t, Xds2EnableSpeed5) \
  X(int32_t, Xds2EnableSpeed6) \
  X(int32_t, Xds2EnableSpeed7) \
  X(int32_t, Xds2EnableSpeed8) \
  X(Real, Xds2Speed5ActivationDelayMs) \
  X(Real, Xds2Speed6ActivationDelayMs) \
  X(Real, Xds2Speed7ActivationDelayMs) \
  X(Real, Xds2Speed8ActivationDelayMs) \
  X(uint16_t, Xds2SpeedLimit5Apps1Dig) \
  X(Real, Xds2SpeedLimit5Apps1V) \
  X(uint16_t, Xds2SpeedLimit5Apps2Dig) \
  X(Real, Xds2SpeedLimit5Apps2V) \
  X(Real, Xds2SpeedLimit5OffDelayMs) \
  X(Real, Xds2SpeedLimit5OffHz) \
  X(Real, Xds2SpeedLimit5OnDelayMs) \
  X(Real, Xds2SpeedLimit5OnHz) \
  X(uint16_t, Xds2SpeedLimit6Apps1Dig) \
  X(Real, Xds2SpeedLimit6Apps1V) \
  X(uint16_t, Xds2SpeedLimit6Apps2Dig) \
  X(Real, Xds2SpeedLimit6Apps2V) \
  X(Real, Xds2SpeedLimit6OffDelayMs) \
  X(Real, Xds2SpeedLimit6OffHz) \
  X(Real, Xds2SpeedLimit6OnDelayMs) \
  X(Real, Xds2SpeedLimit6OnHz) \
  X(uint16_t, Xds2SpeedLimit7Apps1Dig) \
  X(Real, Xds2SpeedLimit7Apps1V) \
  X(uint16_t, Xds2SpeedLimit7Apps2Dig) \
  X(Real, Xds2SpeedLimit7Apps2V) \
  X(Real, Xds2SpeedLimit7OffDelayMs) \
  X(Real, Xds2SpeedLimit7OffHz) \
  X(Real, Xds2SpeedLimit7OnDelayMs) \
  X(Real, Xds2SpeedLimit7OnHz) \
  X(uint16_t, Xds2SpeedLimit8Apps1Dig) \
  X(Real, Xds2SpeedLimit8Apps1V) \
  X(uint16_t, Xds2SpeedLimit8Apps2Dig) \
  X(Real, Xds2SpeedLimit8Apps2V) \
  X(Real, Xds2SpeedLimit8OffDelayMs) \
  X(Real, Xds2SpeedLimit8OffHz) \
  X(Real, Xds2SpeedLimit8OnDelayMs) \
  X(Real, Xds2SpeedLimit8OnHz) \
  /* Separate forward/reverse speed sets */ \
  X(int32_t, Xds2MaxSpeedIsDafaultSpeedOn) \
  X(SpeedSetArray, Xds2SeparateForwRevSpeedLimits) \
  X(SpeedSetEntriesBlock, Xds2SpeedSetEntries) \
  /* Speed-tuning assistant switches (VelomanceFlags) */ \
  X(int32_t, Velomance1AlgorithmTurnedON) \
  X(int32_t, Velomance2AlgorithmTurnedON) \
  X(int32_t, Velomance3AlgorithmTurnedON) \
  X(int32_t, Velomance4AlgorithmTurnedON) \
  X(int32_t, VelomanceAlgorithmTurnedON) \
  X(int32_t, VelomanceAnyOn) \
  X(int32_t, VelomanceOn) \
  X(int32_t, Xds2Velomance5AlgorithmTurnedON) \
  X(int32_t, Xds2Velomance6AlgorithmTurnedON) \
  X(int32_t, Xds2Velomance7AlgorithmTurnedON) \
  X(int32_t, Xds2Velomance8AlgorithmTurnedON) \
  /* Throttle ramp and throttle tuning */ \
  X(Real, ThrottleRampAPSSThresholdForMarginingPct) \
  X(int32_t, ThrottleRampForSpeed1Disabled) \
  X(int32_t, ThrottleRampForSpeed2Disabled) \
  X(int32_t, ThrottleRampForSpeed3Disabled) \
  X(Real, ThrottleRampMarginingForThrottleTuneRang2) \
  X(Real, ThrottleRampMarginingForThrottleTuneRang3) \
  X(Real, ThrottleRampMarginingForThrottleTuneRang4) \
  X(Real, ThrottleRampMarginingForThrottleTuneRang) \
  X(int32_t, ThrottleTuning1Enabled) \
  X(Real, ThrottleTuning1MaxThrottlePct2) \
  X(Real, ThrottleTuning1MaxThrottlePct) \
  X(Real, ThrottleTuning1SpeedRange1Hz) \
  X(Real, ThrottleTuning1SpeedRange2Hz) \
  X(int32_t, ThrottleTuning2Enabled) \
  X(Real, ThrottleTuning2MaxThrottlePct2) \
  X(Real, ThrottleTuning2MaxThrottlePct) \
  X(Real, ThrottleTuning2SpeedRange1Hz) \
  X(Real, ThrottleTuning2SpeedRange2Hz) \
  X(int32_t, ThrottleTuning3Enabled) \
  X(Real, ThrottleTuning3MaxThrottlePct2) \
  X(Real, ThrottleTuning3MaxThrottlePct) \
  X(Real, ThrottleTuning3SpeedRange1Hz) \
  X(Real, ThrottleTuning3SpeedRange2Hz) \
  X(int32_t, ThrottleTuningIsSpeedLimitIndependent) \
  X(int32_t, Xds2ThrottleRampRamp0SpeedOn) \
  X(int32_t, Xds2ThrottleRampRampSpeed1On) \
  X(int32_t, Xds2ThrottleRampRampSpeed2On) \
  X(int32_t, Xds2ThrottleRampRampSpeed3On) \
  X(int32_t, Xds2ThrottleRampRampSpeed4On) \
  X(int32_t, Xds2ThrottleRampRampSpeed5On) \
  X(int32_t, Xds2ThrottleRampRampSpeed6On) \
  X(Real, Xds2ThrottleRampRampTimeToFastSpeed1) \
  X(Real, Xds2ThrottleRampRampTimeToFastSpeed2) \
  X(Real, Xds2ThrottleRampRampTimeToFastSpeed3) \
  X(Real, Xds2ThrottleRampRampTimeToFastSpeed4) \
  X(Real, Xds2ThrottleRampRampTimeToFastSpeed5) \
  X(Real, Xds2ThrottleRampRampTimeToFastSpeed6) \
  X(Real, Xds2ThrottleRampRampTimeToSlow0Speed) \
  X(Real, Xds2ThrottleRampRampTimeToSlowSpeed1) \
  X(Real, Xds2ThrottleRampRampTimeToSlowSpeed2) \
  X(Real, Xds2ThrottleRampRampTimeToSlowSpeed3) \
  X(Real, Xds2ThrottleRampRampTimeToSlowSpeed4) \
  X(Real, Xds2ThrottleRampRampTimeToSlowSpeed5) \
  X(Real, Xds2ThrottleRampRampTimeToSlowSpeed6) \
  X(int32_t, ThrottleRampLimitEnabled) \
  X(Real, ThrottleRampTimeS) \
  X(Real, ThrottleRampTurnOFFSpeedHz) \
  /* Speed 1 to 2 transitions, anti-saturation, moving speed */ \
  X(int32_t, EnableArdo1Ext1AntiSaturationForSpeed1) \
  X(int32_t, EnableArdo1Ext1AntiSaturationForSpeed2) \
  X(int32_t, EnableArdo1Ext1AntiSaturationForSpeed3) \
  X(int32_t, EnableArdo1Ext1AntiSaturationForSpeed4) \
  X(Real, Speed1To2TransitionsTransitionsSpeed1) \
  X(Real, Speed1To2TransitionsTransitionsSpeed2) \
  X(int32_t, Speed1To2TransitionsTurnedON) \
  X(Real, Xds1MovingSpeedOffThresholdHz) \
  X(Real, Xds1MovingSpeedOnThresholdHz) \
  X(int32_t, Xds1MovingSpeedTurnedON) \
  X(int32_t, Xds2AntiSaturationForSpeed5) \
  X(int32_t, Xds2AntiSaturationForSpeed6) \
  X(int32_t, Xds2AntiSaturationForSpeed7) \
  X(int32_t, Xds2AntiSaturationForSpeed8) \
  /* Module I/O pins, input inversions, CAN-based reverse speed */ \
  X(int32_t, Xds2CANBasedReverseSpeedSpeedLimit3On) \
  X(int32_t, Xds2CANBasedReverseSpeedSpeedLimit4On) \
  X(int32_t, Xds2ECMIOPinsOperatorInSeatIsGND) \
  X(int32_t, Xds2ECMIOPinsParkBrakeAppliedIsGND) \
  X(int32_t, Xds2ECMIOPinsParkBrakeInputOn) \
  X(int32_t, Xds2ECMIOPinsSeatBeltInputOn) \
  X(int32_t, Xds2ECMIOPinsSeatBeltOnIsGND) \
  X(int32_t, Xds2ECMIOPinsSeatSwitchInputOn) \
  X(int32_t, Xds2ECMIOPinsSpeedABCDInputsIndepModeOn) \
  X(int32_t, Xds2ECMIOPinsSpeedABInputsLegacyModeOn) \
  X(int32_t, Xds2ECMIOPinsSpeedAInputOn) \
  X(int32_t, Xds2ECMIOPinsSpeedBInputIsNowParkBrakeIn) \
  X(int32_t, Xds2ECMIOPinsSpeedBInputOn) \
  X(int32_t, Xds2ECMIOPinsSpeedCInputOn) \
  X(int32_t, Xds2ECMIOPinsSpeedDInputOn) \
  X(int32_t, Xds2ECMIOPinsSpeedEInputOn) \
  X(int32_t, Xds2ECMIOPinsSpeedFInputOn) \
  X(int32_t, Xds2ECMIOPinsZoneSpeedForInputA) \
  X(int32_t, Xds2ECMIOPinsZoneSpeedForInputB) \
  X(int32_t, Xds2ECMIOPinsZoneSpeedForInputC) \
  X(int32_t, Xds2ECMIOPinsZoneSpeedForInputD) \
  X(int32_t, Xds2ECMIOPinsZoneSpeedForInputE) \
  X(int32_t, Xds2ECMIOPinsZoneSpeedForInputF) \
  X(int32_t, Xds2IOLogicInvInputA) \
  X(int32_t, Xds2IOLogicInvInputB) \
  X(int32_t, Xds2IOLogicInvInputC) \
  X(int32_t, Xds2IOLogicInvInputD) \
  /* Zone priorities and zone stop */ \
  X(int32_t, Xds2SixZoneMark1) \
  X(int32_t, Xds2SixZoneMark2) \
  X(int32_t, Xds2ZonePriorityCountA) \
  X(int32_t, Xds2ZonePriorityCountB) \
  X(int32_t, Xds2ZonePriorityExtra1) \
  X(int32_t, Xds2ZonePriorityExtra2) \
  X(int32_t, Xds2ZonePriorityZoneWPriority1Lowest) \
  X(int32_t, Xds2ZonePriorityZoneWPriority2) \
  X(int32_t, Xds2ZonePriorityZoneWPriority3) \
  X(int32_t, Xds2ZonePriorityZoneWPriority4) \
  X(int32_t, Xds2ZonePriorityZoneWPriority5) \
  X(int32_t, Xds2ZonePriorityZoneWPriority6) \
  X(Real, Xds2ZoneStop0SpeedHz) \
  X(uint16_t, Xds2ZoneStopIdleApps1Dig) \
  X(Real, Xds2ZoneStopIdleApps1V) \
  X(uint16_t, Xds2ZoneStopIdleApps2Dig) \
  X(Real, Xds2ZoneStopIdleApps2V) \
  X(int32_t, Xds2ZoneStopZoneStopResetDelayMs) \
  X(int32_t, Xds2ZoneStopZoneStopResetToZone) \
  X(int32_t, Xds2ZoneStopZoneStopTransitionFromZone) \
  X(int32_t, Xds2ZoneStopZoneStopTransitionTurnedOn) \
  X(int32_t, Xds2ZoneStopZoneStopTurnedOn) \
  X(int32_t, Xds2ZoneStopZoneStopUseDiscreteII) \
  X(int32_t, Xds2ZoneStopZoneStopUseIR) \
  X(int32_t, Xds2ZoneStopZoneStopUseLumbrel) \
  X(int32_t, Xds2ZoneStopZoneStopUseStridewall) \
  X(int32_t, Xds2ZoneStopZoneStopZoneNumber) \
  /* Maintenance timer of the identification block */ \
  X(int32_t, MaintHornContinuousAtEndOfService) \
  X(int32_t, MaintHornNotificationAtStartUp) \
  X(Real, MaintHornOffTimeS) \
  X(Real, MaintHornOnTimeS) \
  X(int32_t, MaintHornPulsesEndOfService) \
  X(int32_t, MaintHornPulsesWarning) \
  X(int32_t, MaintLowOilPressureIsGND) \
  X(Real, MaintServiceIntervalHrs) \
  X(int32_t, MaintSpeedLimit4AtEndOfService) \
  X(int32_t, MaintTimerEnabled) \
  X(uint8_t, MaintTimerFlags) \
  X(Real, MaintTimerHrs) \
  X(Real, MaintWarningIntervalHrs) \
  /* CAN configuration (ArdoCanConfig) and CAN fault flags */ \
  X(int32_t, Xds2CAN1BigQuillFault) \
  X(int32_t, Xds2CAN1QuillZoneFault) \
  X(int32_t, Xds2CAN1QuillZoneSlaveNoWFault) \
  X(int32_t, Xds2CANAppsCANAppsFault) \
  X(int32_t, Xds2CANAppsCANAppsInitFault) \
  X(uint16_t, Xds2CanAppsVehicleConfig) \
  X(uint32_t, Xds2ChassisCANCANSpeedScale) \
  X(int32_t, Xds2ChassisCANChassisCANOn) \
  X(int32_t, Xds2ChassisCANDrvr1Delay) \
  X(int32_t, Xds2ChassisCANDrvr1Item) \
  X(int32_t, Xds2ChassisCANDrvr1Lead) \
  X(int32_t, Xds2ChassisCANDrvr2Delay) \
  X(int32_t, Xds2ChassisCANDrvr2Item) \
  X(int32_t, Xds2ChassisCANDrvr2Lead) \
  X(int32_t, Xds2ChassisCANDrvr3Delay) \
  X(int32_t, Xds2ChassisCANDrvr3Item) \
  X(int32_t, Xds2ChassisCANDrvr3Lead) \
  X(int32_t, Xds2ChassisCANDrvr4Delay) \
  X(int32_t, Xds2ChassisCANDrvr4Item) \
  X(int32_t, Xds2ChassisCANDrvr4Lead) \
  X(int32_t, Xds2ChassisCANUseAltCANOilPres) \
  X(int32_t, Xds2ChassisCANUseCANLandSpeed) \
  X(int32_t, Xds2ConfigBigQuillCANOn) \
  X(int32_t, Xds2ConfigImpactSensorOn) \
  X(int32_t, Xds2ConfigQuillZoneCANOn) \
  X(int32_t, Xds2CustomerECMCANCustomerECMCANOn) \
  X(int32_t, Xds2CustomerECMCANCustomerECMCANType) \
  X(int32_t, Xds2LandSpdOnPin4) \
  X(int32_t, Xds2LandSpdOnPin6) \
  X(::CanBusRec, ArdoCanAppsRec) \
  X(::CanBusRec, ArdoChassisCanRec) \
  X(uint16_t, Can2BaudCode) \
  X(::CanParamRec, CanAltFootBrakeParams) \
  X(::CanParamRec, CanAuxIgnParams) \
  X(::CanParamRec, CanParkFootBrakeParams) \
  X(::CanParamRec, CanSpareParams) \
  X(::CanParamRec, CanSteerAngleParams) \
  X(::CanParamRec, CanTachParams) \
  X(int32_t, ChassisCanType) \
  X(::GearCanRec, Xds2ForwRevGearCANNoMaxSpdMph) \
  X(ByteBlock<18>, Xds2CustomerECMCANSpecData) \
  X(ByteBlock<18>, CanAppsSpec) \
  X(ByteBlock<18>, CanFnr) \
  X(ByteBlock<18>, CanSpeedSpec) \
  X(ByteBlock<26>, CanSteerData) \
  X(ByteBlock<16>, ChassisCanStruct16) \
  X(ByteBlock<18>, ChassisCanStruct18) \
  /* Option and status words, fault flag, reference voltages, speed display */ \
  X(Real, Apps1RefV) \
  X(Real, Apps2RefV) \
  X(Real, Calibration) \
  X(int32_t, FaultFlag) \
  X(uint8_t, Gen1OptionByte) \
  X(uint8_t, Gen1StatusByte) \
  X(int32_t, OptionWord) \
  X(uint16_t, StatusWord) \
  X(int32_t, Xds1OptionBit8) \
  X(uint16_t, SpeedConvDiv) \
  X(uint16_t, SpeedConvMul) \
  X(uint16_t, VehicleMaxSpeedHz) \
  X(uint16_t, VehicleMaxSpeedMph)

// Second names of twin members: A(type, alias, member).
#define ARDO_ALIASES(A) \
  A(uint8_t, MaintFlags, MaintTimerFlags) \
  A(uint8_t, MaintStatusByte, MaintTimerFlags) \
  A(int32_t, MaintHornAtStartUp, MaintHornNotificationAtStartUp) \
  A(int32_t, MaintHornContinuousAtEnd, MaintHornContinuousAtEndOfService) \
  A(int32_t, MaintHornPulsesEnd, MaintHornPulsesEndOfService) \
  A(int32_t, MaintLowOilPressureIsGnd, MaintLowOilPressureIsGND) \
  A(int32_t, MaintSpeedLimit4AtEnd, MaintSpeedLimit4AtEndOfService) \
  A(int32_t, MaintTimerEnable, MaintTimerEnabled) \
  A(Real, MaintTimeRemainingHrs, MaintTimerHrs) \
  A(uint8_t, OptionBits1, Gen1OptionByte) \
  A(uint8_t, OptionBits2, Gen1StatusByte) \
  A(Real, RefVolts1, Apps1RefV) \
  A(Real, RefVolts2, Apps2RefV) \
  A(SpeedSetEntriesBlock, RevSpeedCounts, Xds2SpeedSetEntries) \
  A(SpeedSetEntriesBlock, SpeedSetCounts, Xds2SpeedSetEntries) \
  A(SpeedSetEntriesBlock, SpeedSetAppsCounts, Xds2SpeedSetEntries) \
  A(SpeedSetArray, Xds2SeparateSpeedLimits, Xds2SeparateForwRevSpeedLimits) \
  A(SpeedSetArray, RevSpeedLimit, Xds2SeparateForwRevSpeedLimits) \
  A(SpeedSetArray, RevSpeedSet, Xds2SeparateForwRevSpeedLimits) \
  A(SpeedSetArray, SpeedSet, Xds2SeparateForwRevSpeedLimits) \
  A(::CanBusRec, Xds2CanAppsDef, ArdoCanAppsRec) \
  A(::CanBusRec, Xds2ChassisCanDef, ArdoChassisCanRec) \
  A(Real, Xds2CANAppsOffset, ArdoCanAppsRec.Offset) \
  A(Real, Xds2CANAppsScaleFactor, ArdoCanAppsRec.ScaleFactor) \
  A(::CanParamRec, Xds2CANBasedSteeringAngleCANParameters, CanSteerAngleParams) \
  A(::CanParamRec, Xds2CANBasedSpareExtraCANParameters, CanSpareParams) \
  A(::CanParamRec, Xds2CANBasedAuxIGNCANParameters, CanAuxIgnParams) \
  A(::CanParamRec, Xds2CANBasedParkBrakeFootBrakeCANParameters, CanParkFootBrakeParams) \
  A(::CanParamRec, Xds2CANBasedAltFootBrakeCANParameters, CanAltFootBrakeParams) \
  A(::CanParamRec, Xds2CANBasedTachCANParameters, CanTachParams) \
  A(ByteBlock<26>, Xds2CANBasedSteeringAngleSteeringData, CanSteerData) \
  A(ByteBlock<26>, CanSteeringData, CanSteerData) \
  A(::GearCanRec, GearCanRec, Xds2ForwRevGearCANNoMaxSpdMph) \
  A(::GearCanRec, FwdRevGearCanParams, Xds2ForwRevGearCANNoMaxSpdMph)
// clang-format on

struct ArdoSettings {
#define ARDO_MEMBER(type, name) type name{};
  ARDO_FIELDS(ARDO_MEMBER)
#undef ARDO_MEMBER
#define ARDO_ALIAS(type, alias, member) type& alias = member;
  ARDO_ALIASES(ARDO_ALIAS)
#undef ARDO_ALIAS

  ArdoSettings() = default;
  ArdoSettings(const ArdoSettings& other) { *this = other; }
  ArdoSettings& operator=(const ArdoSettings& other) {
#define ARDO_ASSIGN(type, name) name = other.name;
    ARDO_FIELDS(ARDO_ASSIGN)
#undef ARDO_ASSIGN
    return *this;
  }
};

extern ArdoSettings gArdoCur, gArdoNew;

// Calls v(name, member) for every field of one instance, in list order.
template <class V>
void Ardo_VisitFields(ArdoSettings& s, V&& v) {
#define ARDO_VISIT(type, name) v(#name, s.name);
  ARDO_FIELDS(ARDO_VISIT)
#undef ARDO_VISIT
}

// Calls v(name, member of a, member of b) for every field, in list order:
// for comparing or copying two instances field by field.
template <class V>
void Ardo_VisitFieldPairs(ArdoSettings& a, ArdoSettings& b, V&& v) {
#define ARDO_VISIT(type, name) v(#name, a.name, b.name);
  ARDO_FIELDS(ARDO_VISIT)
#undef ARDO_VISIT
}

// ---- Single-instance fields ----

// clang-format off
#define ARDO_SINGLE_FIELDS(X) \
  /* the module's own accelerator calibration */ \
  X(Real, gArdo_WOTApps1V, Module) \
  X(Real, gArdo_WOTApps2V, Module) \
  X(Real, gArdo_WOTApps3V, Module) \
  X(Real, gArdo_IdleApps1V, Module) \
  X(Real, gArdo_IdleApps2V, Module) \
  X(Real, gArdo_IdleApps3V, Module) \
  X(Real, gArdo_IdleSwitchTransitionV, Module) \
  X(uint16_t, gArdo_IdleSwitchTransitionDig, Module) \
  X(Real, gArdo_Apps1SpanV, Module) \
  X(Real, gArdo_Apps2SpanV, Module) \
  X(Real, gArdo_AppsSpanRatio, Module) \
  X(Real, gArdo_AppsScaleFactor, Module) \
  X(uint8_t, gArdo_AppsScaleHi, Module) \
  X(uint8_t, gArdo_AppsScaleLo, Module) \
  X(Real, gArdo_AppsGain, Module) \
  X(uint8_t, gArdo_AppsGainByteHi, Module) \
  X(uint8_t, gArdo_AppsGainByteLo, Module) \
  X(int32_t, gArdo_CalibOffset, Module) \
  X(Real, gArdo_CalibrationFactor, Module) \
  X(Real, gArdo_EtcWotApps1V, Module) \
  /* joystick */ \
  X(int32_t, gArdo_Xds1JoyStickAPPSTurnedONEnabled, Module) \
  X(int32_t, gArdo_Xds2JoyStickCtrlJoyStickDualAppsOn, Module) \
  X(int32_t, gArdo_Xds2JoyStickAppsAsymetricAppsCompenstion, Module) \
  X(Real, gArdo_Xds2JoyStickAppsForwRevAsymetricAppsComp, Module) \
  X(Real, gArdo_Xds2JoyStickAppsForwRevAsymetricAppsComp2, Module) \
  X(Real, gArdo_Xds2JoyStickAppsForwRevAsymetricAppsComp3, Module) \
  X(Real, gArdo_Xds2JoyStickAppsForwRevAsymetricAppsComp4, Module) \
  X(int32_t, gArdo_Xds2JoyStickAppsForwRevAsymetricAppsComp5, Module) \
  /* fuel saving and its reference figures */ \
  X(Real, gArdo_G25DuneValeFuelMilage, Program) \
  X(Real, gArdo_G25DuneValeCurrentIdleTime, Program) \
  X(int32_t, gArdo_G25DuneValeStoredFiguresPending, Program) \
  X(int32_t, gArdo_G25DuneValeStoreMilageInSettings, Program) \
  X(uint16_t, gArdo_FuelRefIdleTimeHi, Module) \
  X(uint16_t, gArdo_FuelRefIdleTimeLo, Module) \
  X(uint16_t, gArdo_FuelRefMilageHi, Module) \
  X(uint16_t, gArdo_FuelRefMilageLo, Module) \
  X(uint16_t, gArdo_FuelRefFuelUsedHi, Module) \
  X(uint16_t, gArdo_FuelRefFuelUsedLo, Module) \
  X(uint16_t, gArdo_FuelRefYear, Module) \
  X(uint8_t, gArdo_FuelRefMonth, Module) \
  X(uint8_t, gArdo_FuelRefDay, Module) \
  X(int32_t, gArdo_FuelRefIdleTime, Module) \
  X(int32_t, gArdo_FuelRefMilage, Module) \
  X(int32_t, gArdo_FuelRefFuelUsed, Module) \
  /* actuator (stepper motor, PWM pedal) */ \
  X(Real, gArdo_Xds1PWMAPPSPWMFrequency, Module) \
  X(Real, gArdo_PulleyDiameter, Module) \
  X(uint8_t, gArdo_WOTSteps, Module) \
  X(uint8_t, gArdo_MicroStepping0FullStep112Step214StepAnd3, Module) \
  X(uint16_t, gArdo_StepperMotorIndexSpeed, Module) \
  X(uint16_t, gArdo_StepperMotorStartSpeed, Module) \
  X(uint16_t, gArdo_StepperMotorMaxSpeed, Module) \
  X(uint16_t, gArdo_NumberOfStepperMotorAcceleratonSteps, Module) \
  X(Real, gArdo_FuelPumpThrottleArmTravelIn, Module) \
  X(Real, gArdo_ResultingPedalTravelIn, Module) \
  X(Real, gArdo_StepperMotorRotationRangePct, Module) \
  X(Real, gArdo_EtcPulleyCircumference, Module) \
  X(int32_t, gArdo_EtcStepsPerRev, Module) \
  /* electronic throttle and idle switch */ \
  X(int32_t, gArdo_EtcIncreasedPedalRange, Module) \
  X(int32_t, gArdo_EtcAcceleratorPedalIdleSwitchEnabled, Module) \
  X(int32_t, gArdo_EtcIdleGND, Module) \
  X(int32_t, gArdo_IdleSwitchOnOutputONLY, Module) \
  X(int32_t, gArdo_Xds2HVIdleSwitchDriveOnPin, Module) \
  X(int32_t, gArdo_Xds2HVIdleSwitchOnPin3, Module) \
  X(int32_t, gArdo_Xds2HVIdleSwitchOnPin4, Module) \
  X(int32_t, gArdo_Xds2HVIdleSwitchOnPin5, Module) \
  /* start-up and fault switches */ \
  X(int32_t, gArdo_EnableUpto15SecAPSSFaultDelayOnStartUp, Module) \
  X(int32_t, gArdo_Xds1TurnOffOnApps1, Module) \
  X(int32_t, gArdo_Xds2AppsStartUpByPassON, Module) \
  X(int32_t, gArdo_StartUpSpeedLimitTurnedOFF, Module) \
  X(uint16_t, gArdo_Faults, Module) \
  X(int32_t, gArdo_Xds2IGNOrAuxIGNINOffAppsIdleTurnedOn, Module) \
  X(int32_t, gArdo_Xds2AbsoluteAppsAccuracyErrorABSErrorON, Module) \
  X(Real, gArdo_Xds2AbsoluteAppsAccuracyErrorErrorOn0102, Module) \
  X(int32_t, gArdo_Xds2NonLinearAppsCorrectionCorrectionON, Module) \
  X(int32_t, gArdo_Xds2PluggingPluggingON, Module) \
  X(int32_t, gArdo_CodeProtectionActivated, Module) \
  X(int32_t, gArdo_StatusBit15, Module) \
  X(int32_t, gArdo_FaultWordBit15, Module) \
  X(int32_t, gArdo_TurnOffNetworkEngine, Module) \
  X(int32_t, gArdo_NetworkEngineVersion, Module) \
  X(int32_t, gArdo_FilterSpeedSensorPulsesThatExceedMaxSpee, Module) \
  X(int32_t, gArdo_FilterIncrementalSpeedSensorPulsesThatEx, Module) \
  /* chassis CAN, driver items and pins */ \
  X(int32_t, gArdo_Xds2ChassisCANUseCANLandSpeed, Module) \
  X(int32_t, gArdo_Xds2ChassisCANUseAltCANOilPres, Module) \
  X(int32_t, gArdo_Xds2ChassisCANDrvr1Item, Module) \
  X(int32_t, gArdo_Xds2ChassisCANDrvr1Delay, Module) \
  X(int32_t, gArdo_Xds2ChassisCANDrvr2Item, Module) \
  X(int32_t, gArdo_Xds2ChassisCANDrvr2Delay, Module) \
  X(int32_t, gArdo_Xds2ChassisCANDrvr3Item, Module) \
  X(int32_t, gArdo_Xds2ChassisCANDrvr3Delay, Module) \
  X(int32_t, gArdo_Xds2ChassisCANDrvr4Item, Module) \
  X(int32_t, gArdo_Xds2ChassisCANDrvr4Delay, Module) \
  X(int32_t, gArdo_Xds2LandSpdOnPin4, Module) \
  X(int32_t, gArdo_Xds2LandSpdOnPin6, Module) \
  X(int32_t, gArdo_Xds2Drvr1LandSpdOut, Module) \
  X(int32_t, gArdo_Xds2Drvr2LandSpdOut, Module) \
  X(int32_t, gArdo_Xds2IGNKeyOutEN, Module) \
  X(int32_t, gArdo_Xds2InpAENGOff, Module) \
  X(int32_t, gArdo_Xds2InpBENGOff, Module) \
  X(int32_t, gArdo_Xds2InpCENGOff, Module) \
  X(int32_t, gArdo_Xds2InpDENGOff, Module) \
  X(int32_t, gArdo_CanBlockChassisCanOn, Module) \
  X(int32_t, gArdo_SecondaryChassisCanOn, Module) \
  X(int32_t, gArdo_SecondaryChassisCanVeh, Module) \
  X(uint16_t, gArdo_CanVehicleCode, Module) \
  X(uint16_t, gArdo_CanAppsVehicleCode, Module) \
  X(int32_t, gArdo_Xds2CanAppsPackedBits, Module) \
  X(uint16_t, gArdo_Xds2CanAppsPackedWord, Module) \
  X(uint16_t, gArdo_Xds2CanBitsEnh, Module) \
  X(uint16_t, gArdo_Xds2CanBitsWordA, Module) \
  X(uint16_t, gArdo_Xds2CanBitsWordB, Module) \
  X(CanBusRec, gArdo_Xds2CanSpecWork, Module) \
  X(CanBusRec, gArdo_Xds2CanDefLoad, Module) \
  X(CanBusRec, gArdo_Xds2CanDefOut, Module) \
  X(ByteBlock<16>, gArdo_Xds2ChassisCanBusRec16, Module) \
  X(ByteBlock<18>, gArdo_Xds2ChassisCanBusRec18, Module) \
  X(int32_t, gArdo_Xds2ChassisCanIdCount, Module) \
  X(int32_t, gArdo_Xds2BlockNo, Module) \
  X(int32_t, gChassisCanType, Module) \
  X(int32_t, gChassisCanTypeEdit, Module) /* the chassis CAN screen's working dialect code */ \
  X(CanBusRec, gCanBusRecWork, Module) \
  X(uint16_t, gCanIdListCount, Module) \
  X(CanIdList, gCanIdList, Module) \
  X(int32_t, gChassisCanLandSpeedSel, Module) \
  X(int32_t, gChassisCanAltOilPresSel, Module) \
  X(int32_t, gCanAppsFlagsWord, Module) \
  X(int32_t, gCanAppsFlagsWordEnh, Module) \
  X(int32_t, gCanAppsBitsWord, Module) \
  /* I/O logic, aux ignition and I/O options */ \
  X(IoLogicRec, IoLogicBlock, Module) \
  X(IoLogicRec, gIoLogicBlockNew, New) \
  X(ByteBlock<34>, gArdo_Xds2AuxIGNSettings, Module) /* its fields: AuxIgnRec below */ \
  X(ByteBlock<10>, gArdo_Xds2SpdChangeIdlePluggingSettings, Module) \
  X(ByteBlock<20>, gIoOptions, Module) \
  X(ByteBlock<20>, gIoOptionsNew, New) \
  /* speed-tuning assistant store (VelomanceStore) */ \
  X(Real, gArdo_Velomance1Hz, Module) X(Real, gArdo_Velomance1Kp, Module) X(Real, gArdo_Velomance1Ki, Module) X(Real, gArdo_Velomance1Kd, Module) \
  X(Real, gArdo_Velomance2Hz, Module) X(Real, gArdo_Velomance2Kp, Module) X(Real, gArdo_Velomance2Ki, Module) X(Real, gArdo_Velomance2Kd, Module) \
  X(Real, gArdo_Velomance3Hz, Module) X(Real, gArdo_Velomance3Kp, Module) X(Real, gArdo_Velomance3Ki, Module) X(Real, gArdo_Velomance3Kd, Module) \
  X(Real, gArdo_Velomance4Hz, Module) X(Real, gArdo_Velomance4Kp, Module) X(Real, gArdo_Velomance4Ki, Module) X(Real, gArdo_Velomance4Kd, Module) \
  X(Real, gArdo_Xds2Velomance5Hz, Module) X(Real, gArdo_Xds2Velomance5Kp, Module) X(Real, gArdo_Xds2Velomance5Ki, Module) X(Real, gArdo_Xds2Velomance5Kd, Module) \
  X(Real, gArdo_Xds2Velomance6Hz, Module) X(Real, gArdo_Xds2Velomance6Kp, Module) X(Real, gArdo_Xds2Velomance6Ki, Module) X(Real, gArdo_Xds2Velomance6Kd, Module) \
  X(Real, gArdo_Xds2Velomance7Hz, Module) X(Real, gArdo_Xds2Velomance7Kp, Module) X(Real, gArdo_Xds2Velomance7Ki, Module) X(Real, gArdo_Xds2Velomance7Kd, Module) \
  X(Real, gArdo_Xds2Velomance8Hz, Module) X(Real, gArdo_Xds2Velomance8Kp, Module) X(Real, gArdo_Xds2Velomance8Ki, Module) X(Real, gArdo_Xds2Velomance8Kd, Module) \
  X(Real, gArdo_OldSpeedLimit1ONHz, Module) X(Real, gArdo_OldSpeedLimit1OFFHz, Module) X(Real, gArdo_OldSpeedLimit1ONDelayMs, Module) X(Real, gArdo_OldSpeedLimit1OFFDelayMs, Module) \
  X(Real, gArdo_OldSpeedLimit2ONHz, Module) X(Real, gArdo_OldSpeedLimit2OFFHz, Module) X(Real, gArdo_OldSpeedLimit2ONDelayMs, Module) X(Real, gArdo_OldSpeedLimit2OFFDelayMs, Module) \
  X(Real, gArdo_OldSpeedLimit3ONHz, Module) X(Real, gArdo_OldSpeedLimit3OFFHz, Module) X(Real, gArdo_OldSpeedLimit3ONDelayMs, Module) X(Real, gArdo_OldSpeedLimit3OFFDelayMs, Module) \
  X(Real, gArdo_OldSpeedLimit4ONHz, Module) X(Real, gArdo_OldSpeedLimit4OFFHz, Module) X(Real, gArdo_OldSpeedLimit4ONDelayMs, Module) X(Real, gArdo_OldSpeedLimit4OFFDelayMs, Module) \
  X(Real, gArdo_Xds2OldSpeedLimit5ONHz, Module) X(Real, gArdo_Xds2OldSpeedLimit5OFFHz, Module) X(Real, gArdo_Xds2OldSpeedLimit5ONDelayMs, Module) X(Real, gArdo_Xds2OldSpeedLimit5OFFDelayMs, Module) \
  X(Real, gArdo_Xds2OldSpeedLimit6ONHz, Module) X(Real, gArdo_Xds2OldSpeedLimit6OFFHz, Module) X(Real, gArdo_Xds2OldSpeedLimit6ONDelayMs, Module) X(Real, gArdo_Xds2OldSpeedLimit6OFFDelayMs, Module) \
  X(Real, gArdo_Xds2OldSpeedLimit7ONHz, Module) X(Real, gArdo_Xds2OldSpeedLimit7OFFHz, Module) X(Real, gArdo_Xds2OldSpeedLimit7ONDelayMs, Module) X(Real, gArdo_Xds2OldSpeedLimit7OFFDelayMs, Module) \
  X(Real, gArdo_Xds2OldSpeedLimit8ONHz, Module) X(Real, gArdo_Xds2OldSpeedLimit8OFFHz, Module) X(Real, gArdo_Xds2OldSpeedLimit8ONDelayMs, Module) X(Real, gArdo_Xds2OldSpeedLimit8OFFDelayMs, Module) \
  /* raw speed-limit words of the tuning assistant, speeds 1-4 and 5-8: per speed Off [Hz], On delay, Off delay */ \
  X(VeloRawWords, gArdo_VeloRawSpeed1To4, Module) \
  X(VeloRawWords, gArdo_Xds2VelomanceGainWords, Module) \
  /* speed sets: preserves, raw block words, APPS agreement codes */ \
  X(SeparateForwRevPreserves, gArdo_Xds2SeparateForwRevPreserves, Module) \
  X(SpeedRawWords, gArdo_Xds2SeparateSpeedRaw, Module) \
  X(SpeedSyncCodes, gArdo_Xds2SeparateSpeedAppsSync, Module) \
  X(SpeedSyncCodes, gArdo_SpeedAppsSync, Module) \
  X(int32_t, gArdo_SpeedLimit1DigFlag, Module) \
  X(int32_t, gArdo_SpeedLimit2DigFlag, Module) \
  X(int32_t, gArdo_SpeedLimit3DigFlag, Module) \
  X(int32_t, gArdo_SpeedLimit4DigFlag, Module) \
  X(int32_t, gArdo_Xds2ZoneStopIdleDigFlag, Module) \
  X(int32_t, gArdo_ZoneStopIdleAppsSync, Module) \
  X(int32_t, gArdo_AppsPairSync1, Module) \
  /* zone values */ \
  X(int32_t, gArdo_Xds2ZoneStopBits, Module) \
  X(int32_t, gArdo_Xds2ZoneStopSourceBits, Module) \
  /* encoder working words and screen options */ \
  X(int32_t, gArdo_OptionWord, Module) \
  X(uint16_t, gArdo_FaultWord, Module) \
  X(uint8_t, gArdo_Gen1OptionBits, Module) \
  X(uint8_t, gArdo_Gen1FaultBits, Module) \
  X(int32_t, gArdo_Gen1VelomanceOn, Module) \
  X(int32_t, gArdo_Speed34ScreenOption, Module) \
  X(int32_t, gArdo_FeatureWord, Module) \
  /* fault-flags log, extension-block headers, identity, accountability */ \
  X(FaultFlagsLog, gArdo_Xds2FaultFlagsLog, Module) \
  X(XdsBlockHeaderArray, XdsBlockHeaders, Module) \
  X(SettingsIdentityRec, SettingsIdentity, Module) \
  X(AccntbltyRec, gArdoAccntbltyCur, Module) \
  X(AccntbltyRec, gArdoAccntbltyNew, New) \
  /* option words of the identification reply that the copies carry */ \
  X(int32_t, gTractionOptionBits_Cur, Module) \
  X(int32_t, gTractionOptionBits_New, New) \
  X(int32_t, gIdOptionWord2_New, New) \
  X(int32_t, gIdOptionWord3_New, New) \
  X(int32_t, gIdOptionWord4_New, New) \
  X(int32_t, gIdOptionWord5_Cur, Module) \
  X(int32_t, gIdOptionWord5_New, New) \
  /* speed display */ \
  X(uint16_t, gSpeedConvDiv, Module) \
  X(uint16_t, gSpeedConvMul, Module) \
  /* decoder working fields: CAN-APPS option words, chassis CAN driver entries, A/D full scale */ \
  X(uint16_t, gCanAppsWord1, Module) \
  X(uint16_t, gCanAppsWord2, Module) \
  X(ChassisCanDrvrEntries, gChassisCanDrvrWork, Module) \
  X(uint16_t, gAdcFullCount, Module)
// clang-format on

// Array types of the single-instance list (element k - 1 for speed k).
using CanIdList = std::array<uint32_t, 11>;              // identifiers 0 to 10
using VeloRawWords = std::array<std::array<uint16_t, 3>, 4>;  // 4 speeds x (Off Hz, On delay, Off delay)
using SeparateForwRevPreserves = std::array<SeparateForwRevPreserve, 8>;
using SpeedRawWords = std::array<std::array<uint16_t, 7>, 8>;
using SpeedSyncCodes = std::array<int32_t, 8>;           // -1, 0 or 1 per speed
using FaultFlagsLog = std::array<int32_t, 61>;           // entries 0 to 60
using XdsBlockHeaderArray = std::array<XdsBlockHeader, 7>;  // extension blocks 1 to 7
// One chassis CAN driver entry as the CAN screens edit it (drivers 1 to 4).
struct ChassisCanDrvrEntry {
  int32_t Item{};   // driver item
  int32_t Lead{};   // lead time, not carried by block 1
  int32_t Delay{};  // delay
};
using ChassisCanDrvrEntries = std::array<ChassisCanDrvrEntry, 4>;

#define ARDO_EXTERN(type, name, side) extern type name;
ARDO_SINGLE_FIELDS(ARDO_EXTERN)
#undef ARDO_EXTERN

// Calls v(name, global) for every single-instance field of the group.
template <class V>
void Ardo_VisitSingleFields(V&& v) {
#define ARDO_VISIT(type, name, side) v(#name, name);
  ARDO_SINGLE_FIELDS(ARDO_VISIT)
#undef ARDO_VISIT
}

// Calls v(name, global, side) for every single-instance field of the group,
// with the side its list declares it on (field_side.h).
template <class V>
void Ardo_VisitSingleFieldSides(V&& v) {
#define ARDO_VISIT(type, name, side) v(#name, name, FieldSide::side);
  ARDO_SINGLE_FIELDS(ARDO_VISIT)
#undef ARDO_VISIT
}

// ---- Second names of single-instance fields ----

// The divisor the validators apply to the calibration voltages; the same
// value as the scale of the raw APPS counts.
extern Real& gArdo_VoltScale;

// The fuel-saving reference of the identification block, as the engine
// data monitor names it (it shows it and resets it to the current totals).
extern uint16_t& gArdo_DuneValeRefYear;         // gArdo_FuelRefYear
extern uint8_t& gArdo_DuneValeRefMonth;         // gArdo_FuelRefMonth
extern uint8_t& gArdo_DuneValeRefDay;           // gArdo_FuelRefDay
extern uint16_t& gArdo_DuneValeRefDistanceHi;   // gArdo_FuelRefMilageHi
extern uint16_t& gArdo_DuneValeRefDistanceLo;   // gArdo_FuelRefMilageLo
extern uint16_t& gArdo_DuneValeRefFuelUsedHi;   // gArdo_FuelRefFuelUsedHi
extern uint16_t& gArdo_DuneValeRefFuelUsedLo;   // gArdo_FuelRefFuelUsedLo
extern uint16_t& gArdo_DuneValeRefIdleHoursHi;  // gArdo_FuelRefIdleTimeHi
extern uint16_t& gArdo_DuneValeRefIdleHoursLo;  // gArdo_FuelRefIdleTimeLo
extern int32_t& gArdo_DuneValeRefDistance;      // gArdo_FuelRefMilage
extern int32_t& gArdo_DuneValeRefFuelUsed;      // gArdo_FuelRefFuelUsed
extern int32_t& gArdo_DuneValeRefIdleHours;     // gArdo_FuelRefIdleTime
// Set when that reference was reset on the monitor: the next
// identification-block image carries it in place of the module's own, and
// a READ (or the monitor's next reading of the module) clears it.
extern int32_t gArdo_DuneValeRefResetPending;
// The store check box of the monitor and the figures it stored for the
// next Save (Save writes them and clears both).
extern int32_t& gDuneValeStoreChecked;  // gArdo_G25DuneValeStoreMilageInSettings
extern int32_t& gDuneValeStorePending;  // gArdo_G25DuneValeStoredFiguresPending

// The HV idle-switch pin choice (pins 3, 4 and 5), one flag per pin.
extern int32_t& gArdo_HVIdleSwitchOnPin3;
extern int32_t& gArdo_HVIdleSwitchOnPin4;
extern int32_t& gArdo_HVIdleSwitchOnPin5;
extern int32_t& gArdo_HVIdleSwitchPin3Sel;
extern int32_t& gArdo_HVIdleSwitchPin4Sel;
extern int32_t& gArdo_HVIdleSwitchPin5Sel;
extern int32_t& gArdo_IdleSwitchOnPin3;
extern int32_t& gArdo_IdleSwitchOnPin4;
extern int32_t& gArdo_IdleSwitchOnPin5;

// Byte 125 of the generation-2 main block: the encoder's CAN flag is the
// value the decoder takes as the network engine's turn-off.
extern int32_t& gArdo_Xds2CanFlagA;
// The zone counts of bytes 77 and 78, which the zone-priority screen sets:
// the New zone-priority counts that READ fills and COPY carries.
extern int32_t& gArdo_Xds2ZoneSpeedCountA;
extern int32_t& gArdo_Xds2ZoneSpeedCountB;

// The raw speed-limit words of each speed (elements of gArdo_VeloRawSpeed1To4
// and gArdo_Xds2VelomanceGainWords) and the encoders' names for them.
#define ARDO_VELO_RAW_NAMES(N) \
  extern uint16_t& gArdo_VeloRawSpeed##N##OffHz; \
  extern uint16_t& gArdo_VeloRawSpeed##N##OnDelay; \
  extern uint16_t& gArdo_VeloRawSpeed##N##OffDelay;
ARDO_VELO_RAW_NAMES(1)
ARDO_VELO_RAW_NAMES(2)
ARDO_VELO_RAW_NAMES(3)
ARDO_VELO_RAW_NAMES(4)
ARDO_VELO_RAW_NAMES(5)
ARDO_VELO_RAW_NAMES(6)
ARDO_VELO_RAW_NAMES(7)
ARDO_VELO_RAW_NAMES(8)
#undef ARDO_VELO_RAW_NAMES
#define ARDO_SPEED_WORD_NAMES(N) \
  extern uint16_t& gArdo_Speed##N##OffHzWord; \
  extern uint16_t& gArdo_Speed##N##OnDelayWord; \
  extern uint16_t& gArdo_Speed##N##OffDelayWord;
ARDO_SPEED_WORD_NAMES(1)
ARDO_SPEED_WORD_NAMES(2)
ARDO_SPEED_WORD_NAMES(3)
ARDO_SPEED_WORD_NAMES(4)
#undef ARDO_SPEED_WORD_NAMES

// APPS channel agreement codes of the speed limits (-1, 0 or 1).
extern SpeedSyncCodes& gArdo_AppsSync;
extern SpeedSyncCodes& gArdo_SpeedLimitAppsSync;
extern int32_t& gArdo_SpeedLimit1AppsSync;
extern int32_t& gArdo_SpeedLimit2AppsSync;
extern int32_t& gArdo_SpeedLimit3AppsSync;
extern int32_t& gArdo_SpeedLimit4AppsSync;
extern int32_t& gArdo_SpeedLimit5AppsSync;
extern int32_t& gArdo_SpeedLimit6AppsSync;
extern int32_t& gArdo_SpeedLimit7AppsSync;
extern int32_t& gArdo_SpeedLimit8AppsSync;
extern int32_t& gArdo_AppsSyncSpeed5;
extern int32_t& gArdo_AppsSyncSpeed6;
extern int32_t& gArdo_AppsSyncSpeed7;
extern int32_t& gArdo_AppsSyncSpeed8;
extern int32_t& gArdo_SpeedLimit3AppsSide;
extern int32_t& gArdo_SpeedLimit4AppsSide;
extern int32_t& gArdo_SpeedLimit5AppsSide;
extern int32_t& gArdo_SpeedLimit6AppsSide;

// The number (1 to 7) of the extension block PROGRAM is about to write,
// under the main window's name.
extern int32_t& gArdoExtBlockNo;  // gArdo_Xds2BlockNo

// The agreement codes of the separate forward/reverse speed sets.
extern SpeedSyncCodes& gArdo_RevAppsSync;
extern SpeedSyncCodes& gArdo_RevSpeedLimitAppsSide;
extern SpeedSyncCodes& gSpeedSetAppsSync;

// The speed-set preserves: the common array and its two views. Element k - 1
// of a view is the record of speed k.
extern SeparateForwRevPreserves& gArdo_RevSpeedPreserve;
class PreserveView {
 public:
  PreserveView(SeparateForwRevPreserves& store, RevPreserveRec SeparateForwRevPreserve::*part)
      : store_(store), part_(part) {}
  RevPreserveRec& operator[](std::size_t index) const { return store_[index].*part_; }

 private:
  SeparateForwRevPreserves& store_;
  RevPreserveRec SeparateForwRevPreserve::*part_;
};
extern const PreserveView gArdo_Xds2SeparateForwRevVloMancePreserves;
extern const PreserveView gArdo_Xds2SeparateForwRevSpdLimPreserves;
extern const PreserveView gArdo_RevVelomancePreserve;
extern const PreserveView gArdo_RevSpdLimPreserve;

// I/O logic: the Current structure under its other names and its leading
// fields; the New structure.
extern IoLogicRec& gIoLogicStruct;
extern IoLogicRec& gIoLogicStructNew;
extern IoLogicRec& gArdo_Xds2IOLogicStructureString;
extern int32_t& gInputDevice;
extern uint16_t& gIoLogicFlags;

// The fields of the settings identity.
extern uint16_t& gVehicleIdNo;
extern uint16_t& gGroupId;
extern ByteBlock<4>& gSettingsVersion;
extern ByteBlock<3>& gFirmwareVersion;
// The last byte: 0x55 when the next PROGRAM is to write the identity into
// the module, 0 when not.
extern uint8_t& gProgramIdsMark;

// The fault-report word of the identification reply under the name the
// speed-control copy uses: the same words as gFaultReportBits_Cur and
// gFaultReportBits_New of the telematics fault report.
extern uint16_t& gEcmFaultReportBits_Cur;
extern uint16_t& gEcmFaultReportBits_New;

// New twins whose names carry no suffix.
extern SpeedSetEntriesBlock& gArdo_Xds2SpeedSetEntries;      // gArdoNew.Xds2SpeedSetEntries
extern SpeedSetEntriesBlock& gSpeedSetAppsCounts;            // gArdoNew.Xds2SpeedSetEntries
extern int32_t& gArdo_Xds2CustomerECMCANCustomerECMCANType;  // gArdoNew.Xds2CustomerECMCANCustomerECMCANType
extern CanBusRec& gArdo_Xds2CANAppsData;                     // gArdoNew.ArdoCanAppsRec
extern CanBusRec& gArdo_Xds2CANAppsLandSpeedData;            // gArdoNew.ArdoChassisCanRec

// The aux-ignition record gArdo_Xds2AuxIGNSettings: 34 packed bytes,
// little-endian, one instance. Block 2 of the module carries its first two
// bytes, the settings file stores it whole, and its dialog keeps its
// working values in it; the names below are views of its fields, so the
// record is the only copy.
//
//   offset  width  field              names
//   0       u8     InputMask          gAuxIgnInputMask: 0x01..0x20 inputs A..F, 0x80 the CAN bus
//   1       u8     SourceChoice       gAuxIgnSource, gAuxIgnPin: 1 none, 2..7 inputs A..F, 8 the CAN bus
//                                     (never bit 7: the tach flag rides only in frame byte 110)
//   2       u32    AuxIgnOn           gAuxIgnOn
//   6       u32    UseInputPin        gAuxIgnFromInput
//   10      u32    UseCan             gAuxIgnFromCan
//   14      u32    LastSourceChoice   gAuxIgnSourceSaved
//   18      u32    LastPinChoice      gAuxIgnLastPin
//   22      u8     PrevAuxInput       gAuxIgnPrevPin: entry 2..7 of the input that held code 13, 0 none
//   23      6 x u8 SavedDevice        gAuxIgnSavedDevice[0..5]: device codes of inputs A..F
//   29      u8     reserved
//   30      u32    TachEngineOff      gAuxTachEngOff
namespace AuxIgnRec {
constexpr size_t InputMask = 0, SourceChoice = 1, AuxIgnOn = 2, UseInputPin = 6, UseCan = 10,
                 LastSourceChoice = 14, LastPinChoice = 18, PrevAuxInput = 22, SavedDevice = 23,
                 TachEngineOff = 30;
}  // namespace AuxIgnRec

// A 32-bit field of the aux-ignition record, read and written in place (its
// words lie unaligned, so no reference can name them).
class AuxIgnWord {
 public:
  explicit constexpr AuxIgnWord(size_t offset) : off_(offset) {}
  AuxIgnWord(const AuxIgnWord&) = delete;
  operator int32_t() const {
    const uint8_t* b = gArdo_Xds2AuxIGNSettings.data() + off_;
    return static_cast<int32_t>(b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24));
  }
  const AuxIgnWord& operator=(int32_t v) const {
    for (size_t i = 0; i < 4; ++i)
      gArdo_Xds2AuxIGNSettings[off_ + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
    return *this;
  }
  const AuxIgnWord& operator=(const AuxIgnWord& other) const { return *this = static_cast<int32_t>(other); }

 private:
  size_t off_;
};

inline uint8_t& gAuxIgnInputMask = gArdo_Xds2AuxIGNSettings[AuxIgnRec::InputMask];
inline uint8_t& gAuxIgnSource = gArdo_Xds2AuxIGNSettings[AuxIgnRec::SourceChoice];
inline uint8_t& gAuxIgnPin = gArdo_Xds2AuxIGNSettings[AuxIgnRec::SourceChoice];
inline constexpr AuxIgnWord gAuxIgnOn{AuxIgnRec::AuxIgnOn};
inline constexpr AuxIgnWord gAuxIgnFromInput{AuxIgnRec::UseInputPin};
inline constexpr AuxIgnWord gAuxIgnFromCan{AuxIgnRec::UseCan};
inline constexpr AuxIgnWord gAuxIgnSourceSaved{AuxIgnRec::LastSourceChoice};
inline constexpr AuxIgnWord gAuxIgnLastPin{AuxIgnRec::LastPinChoice};
inline uint8_t& gAuxIgnPrevPin = gArdo_Xds2AuxIGNSettings[AuxIgnRec::PrevAuxInput];
inline uint8_t* const gAuxIgnSavedDevice = gArdo_Xds2AuxIGNSettings.data() + AuxIgnRec::SavedDevice;
inline constexpr AuxIgnWord gAuxTachEngOff{AuxIgnRec::TachEngineOff};

// The speed-change/plugging record of block 3 under the name its dialog and
// encoder use: one record, the one READ fills.
extern ByteBlock<10>& gArdo_Xds2SpdChangeFastToSlowIdlePluggingSettings;  // gArdo_Xds2SpdChangeIdlePluggingSettings

// ---- Procedures ----

// Clears the speed-control group before READ or Open fill the Current copy:
// bit 2 of gProducts, the speed-control feature flags but the anti-tamper
// mirror, gGroup1Caps, gArdoCur (but the fields the module blocks alone
// fill), the single-instance fields the group owns, the shared input
// settings, gInputFullScale = 5.0, gArdo_VoltScale = 1.0, and the telematics
// Current fields that the speed-control block reports. No New field changes.
void Settings_ResetArdo();

// Makes gArdoNew equal to gArdoCur, with the clamps, side stores and
// defaults of the speed-control copy (see ardo_copy.cpp).
void Copy_ArdoBlock();

// The throttle clamps on New speed-control fields that the
// transmission-lock and speed-control copies apply after Limits_Init: the
// throttle-ramp turn-off speed down to TuningLimits entry 61 while the ramp
// is on, the speed ranges of each tuning set that is on down to entry 62,
// its maximum throttles up to 0 %. Current keeps what the module reported;
// the values of a ramp or set that is off go to New as they are.
void Ardo_ClampThrottleNew();

// One throttle-tuning set's fields (1 to 3) of a record, and whether it is
// on: the tuning feature (of either group) and its enable flag.
struct Ardo_TuningSet {
  int32_t* enabled;
  Real *range1, *max1, *range2, *max2;
};
std::array<Ardo_TuningSet, 3> Ardo_TuningSets(ArdoSettings& s);
bool Ardo_TuningSetOn(const Ardo_TuningSet& set);

// Puts every speed-control field (both instances and the single fields) back
// to its program-start value, for test fixtures.
void Ardo_ClearAllState();
