// The speed-control section's standard block (closed by
// " ********** EOSTD ********** "): its 275 to 284 lines in file order, the
// reader's recomputations at the lines that have them, the Base64 record
// lines and the scrambled CAN Apps data line, and what the reader does once
// the block's marker is found (ardo_section.h).
//
// Lines, as the file numbers them (every optional line counted, the two or
// three forms of an alternative line sharing a number):
//
//   LINES     WHAT
//   1-83      speed limits 1 to 4, sensor signal, turn-off delay, truck id,
//             APPS calibrations (lines 27-30: the normal or the joystick
//             calibration), faults, four optional groups, anti-saturation,
//             APPS3, idle switch, fuel figures, ten reserved lines
//   84-161    CAN and impact switches, the fault-report word (line 87), input
//             pins, impact settings, zone stop and priorities, the CAN Apps
//             lines (127-146, then the scrambled data line 147)
//   162-235   speed limits 5 to 8, chassis CAN, zone priorities 6 and 5,
//             ramps, CAN-based reverse speed; the reader's steps after line
//             177 (threshold forms of speeds 5 to 8), 213 (the CAN load block
//             into the CAN definitions, the chassis CAN choices into the
//             fields the CAN screens use), 215 (the further zone priorities)
//             and 235 (the I/O logic reverse speed)
//   236-284   record lines (Base64 of the records' bytes), I/O logic, customer
//             ECM CAN, CAN parameter records, speed sets, pins
//
// Writers print the New settings and the single fields; readers store into
// the Current settings and the single fields. The reader never writes a New
// twin: an Open leaves the New settings as they are (COPY takes Current into
// New), so the copies into New that a record line's or a step's reading would
// otherwise make (CAN definitions, driver leads, further zone priorities) are
// not made. Copies into printed single fields are kept. The one exception is
// the I/O logic structure (line 244): COPY does not carry it, so the reader
// fills its New copy with the working copy, as READ does.
//
// The chassis CAN choices of lines 203 to 212 are printed from the fields the
// CAN screens use, which the settings reset keeps. A file that lacks them (a
// block that ends before line 213, or a section without a standard block)
// gives them their reset value 0 rather than leaving another module's
// choices behind.
//
// A record line carries the record's bytes as Base64; a value of at most
// one character counts as absent. A record present while its feature flag is
// clear is not taken and the Current record is cleared (the chassis CAN
// definition of line 236 excepted, which then stays as it is).
#include <algorithm>
#include <cstring>

#include "foundation/bytes.h"
#include "foundation/extended_real.h"
#include "foundation/format_mask.h"
#include "foundation/number_reader.h"
#include "foundation/text_codecs.h"
#include "platform/sys/message_box.h"
#include "settings/can_apps_scaling.h"
#include "settings/feature_flags.h"
#include "settings/files/ardo_section.h"
#include "settings/input_range.h"
#include "settings/io_logic.h"
#include "settings/option_flags.h"
#include "settings/scaling_state.h"
#include "settings/sensor_scaling.h"
#include "settings/settings_records.h"

// ---- Byte forms ----

namespace {

class ByteWriter {
 public:
  void U8(uint32_t v) { s_.push_back(static_cast<char>(v & 0xFF)); }
  void U16(uint32_t v) {
    U8(v);
    U8(v >> 8);
  }
  void U32(uint32_t v) {
    U16(v);
    U16(v >> 16);
  }
  void R80(Real v) {
    uint8_t b[kExtendedRealSize];
    ExtendedReal_Encode(v, b);
    s_.append(reinterpret_cast<const char*>(b), kExtendedRealSize);
  }
  const std::string& Bytes() const { return s_; }

 private:
  std::string s_;
};

// Reads from a byte string; a position beyond its end reads as 0.
class ByteReader {
 public:
  explicit ByteReader(const std::string& s) : s_(s) {}
  uint32_t U8() { return pos_ < s_.size() ? static_cast<uint8_t>(s_[pos_++]) : (++pos_, 0u); }
  uint32_t U16() {
    const uint32_t lo = U8();
    return lo | (U8() << 8);
  }
  uint32_t U32() {
    const uint32_t lo = U16();
    return lo | (U16() << 16);
  }
  Real R80() {
    uint8_t b[kExtendedRealSize] = {};
    for (uint8_t& c : b) c = static_cast<uint8_t>(U8());
    return ExtendedReal_Decode(b);
  }

 private:
  const std::string& s_;
  size_t pos_ = 0;
};

// The fields of a CanBusRec in byte order, for both directions.
template <class F>
void CanBusRec_Fields(CanBusRec& r, F&& f) {
  f.u32(r.CanId), f.u32(r.CanIdExtended), f.u16(r.BitRate), f.u16(r.SamplePointPct), f.u32(r.BigEndian);
  f.u32(r.ScaleRaw), f.u32(r.SpeedScale), f.i32(r.OffsetRaw), f.u32(r.OffsetNegative), f.u32(r.SignedValues);
  f.u32(r.A1StartByte), f.u32(r.A2StartByte), f.u32(r.A1ByteLength), f.u32(r.A2ByteLength);
  f.i32(r.AppsMax), f.i32(r.AppsMin), f.u32(r.DualControls), f.u32(r.UseIdleSwitch), f.u32(r.IdleSwitchByte);
  f.u32(r.Apps1ForwardBit), f.u32(r.Apps1ReverseBit), f.u32(r.Apps2ForwardBit), f.u32(r.Apps2ReverseBit);
  f.r80(r.ScaleFactor), f.r80(r.Offset), f.r80(r.Span), f.r80(r.SpanOffset);
  f.u32(r.NeutralBit), f.u32(r.UseNeutralBit), f.u32(r.OverlapAppsData), f.u32(r.SecondChassisBus);
  f.u32(r.MaxSpeedZero), f.u32(r.ChassisCanOn);
}

struct PutFields {
  ByteWriter& w;
  void u32(uint32_t v) const { w.U32(v); }
  void i32(int32_t v) const { w.U32(static_cast<uint32_t>(v)); }
  void u16(uint16_t v) const { w.U16(v); }
  void r80(Real v) const { w.R80(v); }
};
struct GetFields {
  ByteReader& r;
  void u32(uint32_t& v) const { v = r.U32(); }
  void i32(int32_t& v) const { v = static_cast<int32_t>(r.U32()); }
  void u16(uint16_t& v) const { v = static_cast<uint16_t>(r.U16()); }
  void r80(Real& v) const { v = r.R80(); }
};

}  // namespace

std::string CanBusRec_ToBytes(const CanBusRec& r) {
  ByteWriter w;
  CanBusRec copy = r;
  CanBusRec_Fields(copy, PutFields{w});
  return w.Bytes();
}

void CanBusRec_FromBytes(const std::string& bytes, CanBusRec& r) {
  ByteReader rd(bytes);
  CanBusRec_Fields(r, GetFields{rd});
}

namespace {

// ---- Tests of the optional and alternative lines ----

bool DigitalApps() { return gPfArdo_PctThrottleEnabled != 0; }
bool VoltApps() { return gPfArdo_PctThrottleEnabled == 0; }
bool Speed3Priority() { return gPfArdo_Speed3PriorityVsSpeed1And2 != 0; }
bool SpeedSensorFiltering() { return gPfArdo_SpeedSensorFilteringCapable != 0; }
bool StartUpSpeedLimitOnOff() { return gPfArdo_StartUpSpeedLimitONOFFCapable != 0; }
bool Speed12Transitions() { return gPfArdo_Speed12TransitionsCapable != 0; }
bool FiguresPending() { return gArdo_G25DuneValeStoredFiguresPending != 0; }
bool NoFiguresPending() { return !FiguresPending(); }

// Lines 27 to 30 carry the joystick calibration under the same test as the
// reader's copy at line 68 (module with joystick APPS, joystick on, volt
// thresholds), so that a file without joystick APPS never puts joystick
// voltages into the normal calibration.
bool JoystickCalibration() {
  return gPfArdo_PctThrottleEnabled == 0 && gPfArdo_JoyStickApps != 0 && gArdo_Xds1JoyStickAPPSTurnedONEnabled != 0;
}
bool NormalCalibration() { return !JoystickCalibration(); }

// ---- Reader's recomputations, lines 1 to 83 ----

struct ThresholdRefs {
  uint16_t& apps1Dig;
  uint16_t& apps2Dig;
  Real& apps1V;
  Real& apps2V;
};

// Brings the two forms of one speed limit's APPS thresholds into line and
// returns the speed limit's reconciliation result.
int32_t AlignThreshold(ThresholdRefs t) {
  if (gPfArdo_PctThrottleEnabled == 0) {
    t.apps2V = Input_Range_Check(t.apps1V);
    t.apps1Dig = Sensor_ValueToCounts_A(t.apps1V);
    t.apps2Dig = Sensor_ValueToCounts_B(t.apps2V);
    return Sensor_SyncCounts(t.apps1Dig, t.apps2Dig);
  }
  t.apps1V = Sensor_CountsToValue_A(t.apps1Dig);
  t.apps2V = Sensor_CountsToValue_B(t.apps2Dig);
  Sensor_SyncValues(t.apps1V, t.apps2V, 0);
  return 1;
}

void RecomputeThresholds1To4() {
  ArdoSettings& c = gArdoCur;
  const ThresholdRefs limits[] = {
      {c.SpeedLimit1Apps1Dig, c.SpeedLimit1Apps2Dig, c.SpeedLimit1Apps1V, c.SpeedLimit1Apps2V},
      {c.SpeedLimit2Apps1Dig, c.SpeedLimit2Apps2Dig, c.SpeedLimit2Apps1V, c.SpeedLimit2Apps2V},
      {c.SpeedLimit3Apps1Dig, c.SpeedLimit3Apps2Dig, c.SpeedLimit3Apps1V, c.SpeedLimit3Apps2V},
      {c.SpeedLimit4Apps1Dig, c.SpeedLimit4Apps2Dig, c.SpeedLimit4Apps1V, c.SpeedLimit4Apps2V},
  };
  int32_t* sync[] = {&gArdo_SpeedLimit1AppsSync, &gArdo_SpeedLimit2AppsSync, &gArdo_SpeedLimit3AppsSync,
                     &gArdo_SpeedLimit4AppsSync};
  for (size_t i = 0; i < 4; ++i) *sync[i] = AlignThreshold(limits[i]);
}

}  // namespace

// The idle-switch lines (63, 64 and the electronic-throttle block) come
// after the pairing of line 49, which so ran with the idle switch the
// section's reset left (off): with the switch on, each speed's APPS2 pairs
// again, on what the whole section gave.
void ArdoEtc_AfterBlock() {
  if (gPfArdo_PctThrottleEnabled == 0 && gArdo_EtcAcceleratorPedalIdleSwitchEnabled != 0) RecomputeThresholds1To4();
}

namespace {

void IdleSwitchCounts() { gArdo_IdleSwitchTransitionV = Sensor_CountsToValue_A(gArdo_IdleSwitchTransitionDig); }
void IdleSwitchVolts() { gArdo_IdleSwitchTransitionDig = Sensor_ValueToCounts_A(gArdo_IdleSwitchTransitionV); }

// The fuel figures travel once: the Save that prints them clears the flags.
std::string PrintIdleTimeOnce(const FileLine& line) {
  const std::string text = SettingsFile_FormatValue(line.out, line.width, line.mask);
  gArdo_G25DuneValeStoreMilageInSettings = 0;
  gArdo_G25DuneValeStoredFiguresPending = 0;
  return text;
}

void JoystickStep() {
  if (gPfArdo_PctThrottleEnabled != 0 || gPfArdo_JoyStickApps == 0 || gArdo_Xds1JoyStickAPPSTurnedONEnabled == 0)
    return;
  gArdo_WOTApps1V = gWOTApps1V;
  gArdo_WOTApps2V = gWOTApps2V;
  gArdo_IdleApps1V = gIdleApps1V;
  gArdo_IdleApps2V = gIdleApps2V;
  Input_Range_Copy();
}

// ---- Lines 84 to 161 ----

std::string PrintFaultWord(const FileLine& line) {
  uint16_t word = 0;
  Pack_OptionFlags(word);
  return Format_Mask(word, line.mask);
}

void TakeFaultWord(std::string_view value) {
  uint16_t word = Number_Read16(value);
  Rx_Decode_Ranges(word);
  if (gPfArdo_ExtendedDataStructureFlag != 2) return;
  const TelematicsSettings& t = gTelemCur;
  gArdoCur.FaultFlag = t.Apps1FaultON + t.Apps2FaultON + t.Apps1And2FaultON + t.AppsAccuracyFaultON + t.CAN1FaultON +
                       t.CAN2FaultON + t.ImpactXYFaultON + t.ImpactZFaultON + t.SoftImpactXYFaultON +
                       t.SoftImpactZFaultON;
}

void SpeedBIsParkBrake() {
  if (gArdoCur.Xds2ECMIOPinsSpeedBInputIsNowParkBrakeIn != 0) {
    gArdoCur.Xds2ECMIOPinsSpeedBInputOn = 0;
  } else {
    gArdoCur.Xds2ECMIOPinsParkBrakeInputOn = 0;
  }
}

std::string PrintImpactEditDate(const FileLine&) { return SettingsFile_LineText(gTelemNew.Xds2ImpactDateOfFileEdit); }
void TakeImpactEditDate(std::string_view value) { gTelemCur.Xds2ImpactDateOfFileEdit = std::string(value); }

// Lines 129 to 146 print the constant 1 (the values travel in line 147).
std::string PrintOne(const FileLine& line) { return Format_Mask(1, line.mask); }

// Set at line 146 and cleared by line 147: a file of an older version ends
// the block between them.
bool gCanAppsDataMissing = false;

// The ranges of the data record's tested members (CanAppsRecordPlausible):
// the module decoder gives a 31-bit identifier (bit 31 is the extended
// flag) and the signed-values switch as the high nibble of its byte.
constexpr uint32_t kCanAppsIdMask = 0x7FFFFFFFu;
constexpr uint32_t kCanAppsSignedMax = 15;
void CanAppsLinesEnd() { gCanAppsDataMissing = true; }

std::string ScrambleKey() {
  std::string key = SettingsFile_IntegrityKey();
  key.resize(kCanAppsDataBytes, '\0');
  return key;
}

std::string PrintCanAppsData(const FileLine&) {
  ArdoSettings& n = gArdoNew;
  CanBusRec& o = gArdo_Xds2CanDefOut;
  o = gPfArdo_CANBasedApps != 0 ? n.ArdoCanAppsRec : n.ArdoChassisCanRec;
  if (gPfArdo_CANBasedApps == 0 && gPfArdo_PluggingCapable != 0 && gPfArdo_T6Truck == 0 && gPfArdo_Truck == 0) {
    // The direction fields of the vehicle CAN definition.
    o.IdleSwitchByte = gCanSpecAppsIdleSwitchWord;
    o.Apps1ForwardBit = gCanSpecApps1ForwardBit;
    o.Apps1ReverseBit = gCanSpecApps1ReverseBit;
    o.Apps2ForwardBit = gCanSpecApps2ForwardBit;
    o.Apps2ReverseBit = gCanSpecApps2ReverseBit;
    o.NeutralBit = gCanSpecAppsNibble2;
    o.UseNeutralBit = (gCanSpecAppsOptionBits >> 2) & 1;
    o.OverlapAppsData = (gCanSpecAppsOptionBits >> 3) & 1;
  }
  const bool packed = gPfArdo_EnhancedLowForksCANReverse != 0;
  if (packed) {
    uint32_t bits = static_cast<uint32_t>(gArdo_Xds2CanAppsPackedBits) & ~0x17FFu;
    bits |= (o.IdleSwitchByte & 0xF) | (o.NeutralBit & 0xF) << 4 | (o.UseIdleSwitch & 1) << 8 |
            (o.UseNeutralBit & 1) << 9 | (o.OverlapAppsData & 1) << 10 | (o.DualControls & 1) << 12;
    gArdo_Xds2CanAppsPackedBits = static_cast<int32_t>(bits);
    gArdo_Xds2CanAppsPackedWord = static_cast<uint16_t>(bits);
  }
  // The members the reader tests to tell a record of another key, within
  // the ranges it accepts: whatever the settings hold, a file written here
  // loads back whole (the identifier is 31 bits, the extended flag yes or
  // no, the signed-values nibble as the module decoder gives it).
  o.CanId &= kCanAppsIdMask;
  o.CanIdExtended = o.CanIdExtended != 0 ? 1 : 0;
  o.SignedValues = std::min<uint32_t>(o.SignedValues, kCanAppsSignedMax);
  ByteWriter w;
  w.U8(o.A1StartByte), w.U8(o.A2StartByte), w.U8(o.A1ByteLength), w.U8(o.A2ByteLength);
  w.U32(o.CanId), w.U8(o.CanIdExtended), w.U16(o.BitRate), w.U8(o.SamplePointPct), w.U8(o.BigEndian);
  w.U8(o.SignedValues), w.U32(n.Xds2CanAppsVehicleConfig), w.U32(static_cast<uint32_t>(o.AppsMax));
  if (packed) {
    w.U16(gArdo_Xds2CanAppsPackedWord);
  } else {
    w.U8(o.DualControls), w.U8(o.UseIdleSwitch);
  }
  w.U8(o.IdleSwitchByte), w.U8(o.Apps1ForwardBit), w.U8(o.Apps1ReverseBit), w.U8(o.Apps2ForwardBit);
  w.U8(o.Apps2ReverseBit);
  const uint32_t limit2 = static_cast<uint32_t>(o.AppsMin);
  w.U8(limit2), w.U8(limit2 >> 8), w.U8(limit2 >> 16);
  const std::string& record = w.Bytes();
  return Base64_Encode(Bytes_To_Words(record.data(), kCanAppsDataBytes, ScrambleKey()));
}

// A record unscrambled with the wrong key is noise: an identifier with bit
// 31 set, an extended flag other than 0 and 1 or a signed-values byte above
// the nibble the module holds gives it away (a record scrambled with another
// key passes these tests about once in 4,000). The writer keeps every
// record it prints within them.
bool CanAppsRecordPlausible(const std::string& rec) {
  ByteReader r(rec);
  r.U32();  // start bytes and lengths
  const uint32_t id = r.U32(), ext = r.U8();
  r.U32();  // bit rate, sample point, further byte
  const uint32_t sign = r.U8();
  return (id & ~kCanAppsIdMask) == 0 && ext <= 1 && sign <= kCanAppsSignedMax;
}

// The load block's fields that the data line carries, back to 0.
void ClearCanAppsRecordFields() {
  CanBusRec& d = gArdo_Xds2CanDefLoad;
  for (uint32_t* f : {&d.A1StartByte, &d.A2StartByte, &d.A1ByteLength, &d.A2ByteLength, &d.CanId, &d.CanIdExtended,
                      &d.BigEndian, &d.SignedValues, &d.DualControls, &d.UseIdleSwitch, &d.IdleSwitchByte,
                      &d.Apps1ForwardBit, &d.Apps1ReverseBit, &d.Apps2ForwardBit, &d.Apps2ReverseBit, &d.NeutralBit,
                      &d.UseNeutralBit, &d.OverlapAppsData})
    *f = 0;
  d.BitRate = 0;
  d.SamplePointPct = 0;
  d.AppsMax = 0;
  d.AppsMin = 0;
  gArdoCur.Xds2CanAppsVehicleConfig = 0;
}

void TakeCanAppsData(std::string_view value) {
  gCanAppsDataMissing = false;
  if (value.size() <= 1) return;
  std::string bytes = Base64_Decode_Str(std::string(value));
  const size_t n = std::min(bytes.size(), kCanAppsDataBytes);
  const std::string rec = Bytes_To_Words(bytes.data(), static_cast<uint32_t>(n), ScrambleKey());
  if (!CanAppsRecordPlausible(rec)) {
    ClearCanAppsRecordFields();
    Msg_Box(kMsgCanAppsKey, " ", MsgBox_Ok | MsgBox_IconExclamation);
    return;
  }
  CanBusRec& d = gArdo_Xds2CanDefLoad;
  ByteReader r(rec);
  d.A1StartByte = r.U8(), d.A2StartByte = r.U8(), d.A1ByteLength = r.U8(), d.A2ByteLength = r.U8();
  d.CanId = r.U32(), d.CanIdExtended = r.U8(), d.BitRate = static_cast<uint16_t>(r.U16());
  d.SamplePointPct = static_cast<uint16_t>(r.U8()), d.BigEndian = r.U8(), d.SignedValues = r.U8();
  gArdoCur.Xds2CanAppsVehicleConfig = static_cast<uint16_t>(r.U32());
  d.AppsMax = static_cast<int32_t>(r.U32());
  if (gPfArdo_EnhancedLowForksCANReverse != 0) {
    const uint32_t word = r.U16();
    gArdo_Xds2CanAppsPackedBits = static_cast<int32_t>((static_cast<uint32_t>(gArdo_Xds2CanAppsPackedBits) & ~0xFFFFu) | word);
    d.IdleSwitchByte = word & 0xF, d.NeutralBit = (word >> 4) & 0xF, d.UseIdleSwitch = (word >> 8) & 1;
    d.UseNeutralBit = (word >> 9) & 1, d.OverlapAppsData = (word >> 10) & 1, d.DualControls = (word >> 12) & 1;
  } else {
    d.DualControls = r.U8(), d.UseIdleSwitch = r.U8();
  }
  d.IdleSwitchByte = r.U8();
  d.Apps1ForwardBit = r.U8(), d.Apps1ReverseBit = r.U8(), d.Apps2ForwardBit = r.U8(), d.Apps2ReverseBit = r.U8();
  const uint32_t b0 = r.U8(), b1 = r.U8(), b2 = r.U8();
  d.AppsMin = static_cast<int32_t>(b0 | b1 << 8 | b2 << 16);
}

// The values the reader derives once the CAN Apps lines are in (after line
// 147, or at the marker of a file that lacks it).
void DeriveCanApps() {
  CanBusRec& d = gArdo_Xds2CanDefLoad;
  if (d.ScaleFactor == 0) d.ScaleFactor = 1;
  d.ScaleRaw = static_cast<uint32_t>(Real_RoundEven(256 * d.ScaleFactor));
  d.OffsetNegative = d.Offset < 0 ? 1 : 0;
  d.OffsetRaw = static_cast<int32_t>(Real_RoundEven(d.Offset));
  d.Span = Rx_Field_A(d.AppsMin, d.AppsMax);
  d.SpanOffset = Rx_Field_B(d.Span, d.AppsMax);
}

// ---- Reader's steps, lines 162 to 235 ----

// After line 177: the threshold forms of speed limits 5 to 8.
void RecomputeThresholds5To8() {
  ArdoSettings& c = gArdoCur;
  const ThresholdRefs limits[] = {
      {c.Xds2SpeedLimit5Apps1Dig, c.Xds2SpeedLimit5Apps2Dig, c.Xds2SpeedLimit5Apps1V, c.Xds2SpeedLimit5Apps2V},
      {c.Xds2SpeedLimit6Apps1Dig, c.Xds2SpeedLimit6Apps2Dig, c.Xds2SpeedLimit6Apps1V, c.Xds2SpeedLimit6Apps2V},
      {c.Xds2SpeedLimit7Apps1Dig, c.Xds2SpeedLimit7Apps2Dig, c.Xds2SpeedLimit7Apps1V, c.Xds2SpeedLimit7Apps2V},
      {c.Xds2SpeedLimit8Apps1Dig, c.Xds2SpeedLimit8Apps2Dig, c.Xds2SpeedLimit8Apps1V, c.Xds2SpeedLimit8Apps2V},
  };
  int32_t* sync[] = {&gArdo_SpeedLimit5AppsSync, &gArdo_SpeedLimit6AppsSync, &gArdo_SpeedLimit7AppsSync,
                     &gArdo_SpeedLimit8AppsSync};
  for (size_t i = 0; i < 4; ++i) *sync[i] = AlignThreshold(limits[i]);
}

// Set once line 213's step has run.
bool gChassisCanStepDone = false;

// The Current chassis CAN choices into the fields the CAN screens use and
// print, and into the chassis CAN screen's working copies; the driver
// entries' leading values cleared.
void ChassisCanChoicesToScreens() {
  ArdoSettings& c = gArdoCur;
  gChassisCanType = c.ChassisCanType;
  gChassisCanTypeEdit = c.ChassisCanType;
  gChassisCanLandSpeedSel = c.Xds2ChassisCANUseCANLandSpeed;
  gArdo_Xds2ChassisCANUseCANLandSpeed = c.Xds2ChassisCANUseCANLandSpeed;
  gArdo_Xds2ChassisCANDrvr1Item = c.Xds2ChassisCANDrvr1Item;
  gArdo_Xds2ChassisCANDrvr2Item = c.Xds2ChassisCANDrvr2Item;
  gArdo_Xds2ChassisCANDrvr3Item = c.Xds2ChassisCANDrvr3Item;
  gArdo_Xds2ChassisCANDrvr4Item = c.Xds2ChassisCANDrvr4Item;
  gArdo_Xds2ChassisCANDrvr1Delay = c.Xds2ChassisCANDrvr1Delay;
  gArdo_Xds2ChassisCANDrvr2Delay = c.Xds2ChassisCANDrvr2Delay;
  gArdo_Xds2ChassisCANDrvr3Delay = c.Xds2ChassisCANDrvr3Delay;
  gArdo_Xds2ChassisCANDrvr4Delay = c.Xds2ChassisCANDrvr4Delay;
  c.Xds2ChassisCANDrvr1Lead = 0;
  c.Xds2ChassisCANDrvr2Lead = 0;
  c.Xds2ChassisCANDrvr3Lead = 0;
  c.Xds2ChassisCANDrvr4Lead = 0;
  const int32_t items[] = {c.Xds2ChassisCANDrvr1Item, c.Xds2ChassisCANDrvr2Item, c.Xds2ChassisCANDrvr3Item,
                           c.Xds2ChassisCANDrvr4Item};
  const int32_t delays[] = {c.Xds2ChassisCANDrvr1Delay, c.Xds2ChassisCANDrvr2Delay, c.Xds2ChassisCANDrvr3Delay,
                            c.Xds2ChassisCANDrvr4Delay};
  for (size_t k = 0; k < 4; ++k) gChassisCanDrvrWork[k] = {items[k], 0, delays[k]};
}

// After line 213 (the CAN speed scale, into the load block): the load block
// goes to the CAN-APPS definition of a module with CAN-based APPS, else to
// the chassis definition; a plugging module without CAN-based APPS that is
// neither a T6 truck nor a truck gets a CAN-APPS definition built from the
// load block's bus, byte-order and data-position fields.
void DistributeCanLoad() {
  CanBusRec& d = gArdo_Xds2CanDefLoad;
  ArdoSettings& c = gArdoCur;
  if (static_cast<int32_t>(d.SpeedScale) <= 0) d.SpeedScale = 30;
  if (gPfArdo_CANBasedApps != 0) {
    c.ArdoCanAppsRec = d;
  } else {
    c.ArdoChassisCanRec = d;
    if (gPfArdo_PluggingCapable != 0 && gPfArdo_T6Truck == 0 && gPfArdo_Truck == 0) {
      CanBusRec& a = c.ArdoCanAppsRec;
      a = CanBusRec{};
      // By offset in the module's layout (ardo_section.h).
      a.BitRate = d.BitRate;                  // 8
      a.SamplePointPct = d.SamplePointPct;    // 10
      a.BigEndian = d.BigEndian;              // 12
      a.ScaleRaw = 1;                         // 16
      a.SpeedScale = 1;                       // 20
      a.AppsMin = 1;                          // 56
      a.IdleSwitchByte = d.IdleSwitchByte;    // 68
      a.Apps1ForwardBit = d.Apps1ForwardBit;  // 72
      a.Apps1ReverseBit = d.Apps1ReverseBit;  // 76
      a.Apps2ForwardBit = d.Apps2ForwardBit;  // 80
      a.Apps2ReverseBit = d.Apps2ReverseBit;  // 84
    }
  }
  ChassisCanChoicesToScreens();
  gChassisCanStepDone = true;
}

// After line 215: the two further zone priorities of a six-speed zone-stop
// module with priorities 5 and 6 both set.
void FurtherZonePriorities() {
  ArdoSettings& c = gArdoCur;
  const int32_t v = c.Xds2ZonePriorityZoneWPriority5 != 0 && c.Xds2ZonePriorityZoneWPriority6 != 0 &&
                            gPfArdo_6SpeedSupportZoneStop != 0
                        ? 6
                        : 0;
  c.Xds2ZonePriorityExtra1 = v;
  c.Xds2ZonePriorityExtra2 = v;
}

// After line 235: the CAN-based reverse speed of speed 3 (or else of speed 4)
// into the Current I/O logic structure: flag bit 4 (reverse speed) when the
// speed is enabled, bit 5 (CAN-based reverse speed), byte 22 0x80 and byte
// 23 the speed. Line 244, when the file has it, replaces the structure.
void CanBasedReverseSpeed() {
  const ArdoSettings& c = gArdoCur;
  int32_t enabled;
  uint8_t speed;
  if (c.Xds2CANBasedReverseSpeedSpeedLimit3On != 0) {
    enabled = c.EnableSpeed3Limit;
    speed = 3;
  } else if (c.Xds2CANBasedReverseSpeedSpeedLimit4On != 0) {
    enabled = c.EnableSpeed4Limit;
    speed = 4;
  } else {
    return;
  }
  IoLogicRec& s = gIoLogicStruct;
  if (enabled != 0) s.LogicFlags = static_cast<uint16_t>(s.LogicFlags | (1u << 4));
  s.LogicFlags = static_cast<uint16_t>(s.LogicFlags | (1u << 5));
  s.Bytes[22 - 6] = 0x80;
  s.Bytes[23 - 6] = speed;
}

// ---- Lines 236 to 284 ----

std::string Base64Of(const void* p, size_t n) {
  return Base64_Encode(std::string(static_cast<const char*>(p), n));
}

// The decoded record of a present value (more than one character).
bool Decoded(std::string_view value, std::string& bytes) {
  if (value.size() <= 1) return false;
  bytes = Base64_Decode_Str(std::string(value));
  return true;
}

// Takes a fixed-size record when the value is present and the feature is
// there, else clears it; a shorter value leaves the rest 0.
void TakeRecord(std::string_view value, bool feature, void* rec, size_t n) {
  std::memset(rec, 0, n);
  std::string bytes;
  if (feature && Decoded(value, bytes)) std::memcpy(rec, bytes.data(), std::min(n, bytes.size()));
}

std::string PrintChassisCanDef(const FileLine&) { return Base64_Encode(CanBusRec_ToBytes(gArdoNew.ArdoChassisCanRec)); }
void TakeChassisCanDef(std::string_view value) {
  std::string bytes;
  if (gPfArdo_CANBasedApps == 0 || !Decoded(value, bytes)) return;
  bytes.resize(kCanBusRecBytes, '\0');
  CanBusRec_FromBytes(bytes, gArdoCur.ArdoChassisCanRec);
}

void ZoneStopIdleCounts() {
  ArdoSettings& c = gArdoCur;
  c.Xds2ZoneStopIdleApps2Dig = c.Xds2ZoneStopIdleApps1Dig;
  c.Xds2ZoneStopIdleApps1V = Sensor_CountsToValue_A(c.Xds2ZoneStopIdleApps1Dig);
  c.Xds2ZoneStopIdleApps2V = Sensor_CountsToValue_B(c.Xds2ZoneStopIdleApps2Dig);
  Sensor_SyncValues(c.Xds2ZoneStopIdleApps1V, c.Xds2ZoneStopIdleApps2V, 0);
  gArdo_ZoneStopIdleAppsSync = 1;
}

// The New I/O logic structure and aux-ignition record as the module takes
// them: settings of switched-off functions cleared. The change stays.
void NormaliseIoLogic() {
  IoLogicRec& s = gIoLogicStructNew;
  auto byte = [&s](size_t offset) -> uint8_t& { return s.Bytes[offset - 6]; };
  if ((s.LogicFlags & (1u << 2)) == 0) s.LogicFlags = static_cast<uint16_t>(s.LogicFlags & ~((1u << 3) | (1u << 15)));
  for (size_t b : {6, 8, 9, 10, 12, 13}) byte(b) &= 0x0F;
  if ((s.LogicFlags & 1u) == 0)
    for (size_t b : {6, 8, 9}) byte(b) = 0;
  if ((s.LogicFlags & 2u) == 0)
    for (size_t b : {10, 12, 13}) byte(b) = 0;
  const struct {
    int bit;
    size_t offset;
  } cleared[] = {{2, 18}, {3, 20}, {4, 22}, {6, 26}, {14, 24}, {15, 33}};
  for (const auto& c : cleared)
    if ((s.LogicFlags & (1u << c.bit)) == 0) byte(c.offset) = 0;
  ByteBlock<34>& aux = gAuxIgnSettings;
  if (aux[1] > 8 || aux[1] <= 1) aux[0] = 0;
}

std::string PrintIoLogic(const FileLine&) {
  NormaliseIoLogic();
  return Base64Of(&gIoLogicStructNew, sizeof(IoLogicRec));
}
// The structure goes into the working copy and the New copy alike, as READ
// puts it, so that Save or PROGRAM right after Open send what was opened.
void TakeIoLogic(std::string_view value) {
  TakeRecord(value, gPfArdo_IOLogicEnabled != 0, &gIoLogicStruct, sizeof(IoLogicRec));
  gIoLogicStructNew = gIoLogicStruct;
  IoLogic_DecodeOnly();
}

std::string PrintIoOptions(const FileLine&) { return Base64Of(gIoOptionsNew.data(), gIoOptionsNew.size()); }
void TakeIoOptions(std::string_view value) {
  TakeRecord(value, gPfArdo_PluggingCapable != 0, gIoOptions.data(), gIoOptions.size());
  if (gPfArdo_PluggingCapable == 0 || value.size() <= 1) return;
  gIoOptions[0] = static_cast<uint8_t>((gIoOptions[0] & 0xFE) | (gArdoCur.Xds2CustomerECMCANCustomerECMCANOn != 0));
}

std::string PrintGearCan(const FileLine&) { return Base64Of(&gArdoNew.GearCanRec, kGearCanRecSavedBytes); }
void TakeGearCan(std::string_view value) {
  ArdoSettings& c = gArdoCur;
  TakeRecord(value, gPfArdo_PluggingCapable != 0, &c.GearCanRec, kGearCanRecSavedBytes);
  if (gPfArdo_CANBasedApps == 0 && gPfArdo_PluggingCapable != 0 && gPfArdo_T6Truck == 0 && gPfArdo_Truck == 0)
    c.ArdoCanAppsRec.CanId = c.GearCanRec.CanId;
}

void KeepAltOilPres() {
  gArdo_Xds2ChassisCANUseAltCANOilPres = gArdoCur.Xds2ChassisCANUseAltCANOilPres;
  gChassisCanAltOilPresSel = gArdoCur.Xds2ChassisCANUseAltCANOilPres;
}

std::string PrintMaxSpeed(const FileLine&) {
  ByteWriter w;
  w.U16(gSpeedConvDiv), w.U16(gSpeedConvMul);
  return Base64_Encode(w.Bytes());
}
void TakeMaxSpeed(std::string_view value) {
  ArdoSettings& c = gArdoCur;
  std::string bytes;
  if (gPfArdo_EnhancedLowForksCANReverse == 0 || !Decoded(value, bytes)) bytes.clear();
  ByteReader r(bytes);
  c.SpeedConvDiv = static_cast<uint16_t>(r.U16());
  c.SpeedConvMul = static_cast<uint16_t>(r.U16());
  gSpeedConvDiv = c.SpeedConvDiv;
  gSpeedConvMul = c.SpeedConvMul;
}

constexpr size_t kCanParamRecBytes = 18;
std::string PrintSteerAngle(const FileLine&) { return Base64Of(&gArdoNew.CanSteerAngleParams, kCanParamRecBytes); }
std::string PrintSpare(const FileLine&) { return Base64Of(&gArdoNew.CanSpareParams, kCanParamRecBytes); }
std::string PrintSteeringData(const FileLine&) { return Base64Of(gArdoNew.CanSteerData.data(), 26); }
bool EnhancedLowForks() { return gPfArdo_EnhancedLowForksCANReverse != 0; }
void TakeSteerAngle(std::string_view v) { TakeRecord(v, EnhancedLowForks(), &gArdoCur.CanSteerAngleParams, kCanParamRecBytes); }
void TakeSpare(std::string_view v) { TakeRecord(v, EnhancedLowForks(), &gArdoCur.CanSpareParams, kCanParamRecBytes); }
void TakeSteeringData(std::string_view v) { TakeRecord(v, EnhancedLowForks(), gArdoCur.CanSteerData.data(), 26); }

std::string PrintAuxIgn(const FileLine&) { return Base64Of(gAuxIgnSettings.data(), gAuxIgnSettings.size()); }
bool AuxIgn() { return gPfArdo_MoreFlgsAuxIGNEN != 0; }
constexpr int32_t kAuxIgnLastEntry = 8;  // the CAN bus, the source list's last entry
// Files written before the record kept its choice bare may carry the tach
// flag in bit 7 of byte 1; the flag has its own field, so the bit goes. The
// last accepted choice is an entry of the source list (1 to 8): the dialog
// falls back to it for an entry it cannot offer, and the encoder would clear
// the source mask of a choice above 8, so a larger one becomes the last
// entry, as the dialog treats a choice above 8.
void TakeAuxIgn(std::string_view v) {
  TakeRecord(v, AuxIgn(), gAuxIgnSettings.data(), gAuxIgnSettings.size());
  gAuxIgnSettings[1] &= 0x7F;
  if (gAuxIgnSourceSaved > kAuxIgnLastEntry) gAuxIgnSourceSaved = kAuxIgnLastEntry;
}
std::string PrintAuxIgnParams(const FileLine&) { return Base64Of(&gArdoNew.CanAuxIgnParams, kCanParamRecBytes); }
std::string PrintParkBrake(const FileLine&) { return Base64Of(&gArdoNew.CanParkFootBrakeParams, kCanParamRecBytes); }
std::string PrintAltFootBrake(const FileLine&) { return Base64Of(&gArdoNew.CanAltFootBrakeParams, kCanParamRecBytes); }
std::string PrintTach(const FileLine&) { return Base64Of(&gArdoNew.CanTachParams, kCanParamRecBytes); }
void TakeAuxIgnParams(std::string_view v) { TakeRecord(v, AuxIgn(), &gArdoCur.CanAuxIgnParams, kCanParamRecBytes); }
void TakeParkBrake(std::string_view v) { TakeRecord(v, AuxIgn(), &gArdoCur.CanParkFootBrakeParams, kCanParamRecBytes); }
void TakeAltFootBrake(std::string_view v) { TakeRecord(v, AuxIgn(), &gArdoCur.CanAltFootBrakeParams, kCanParamRecBytes); }
void TakeTach(std::string_view v) { TakeRecord(v, AuxIgn(), &gArdoCur.CanTachParams, kCanParamRecBytes); }

void DualAppsNeedsJoystick() {
  if (gArdo_Xds1JoyStickAPPSTurnedONEnabled == 0) gArdo_Xds2JoyStickCtrlJoyStickDualAppsOn = 0;
}

std::string PrintSpeedChange(const FileLine&) {
  return Base64Of(gSpdChangeFastToSlowSettings.data(), gSpdChangeFastToSlowSettings.size());
}
void TakeSpeedChange(std::string_view v) {
  TakeRecord(v, gPfArdo_SpeedChangeIdlePlugging != 0, gSpdChangeFastToSlowSettings.data(),
             gSpdChangeFastToSlowSettings.size());
}

// Speed limit k's (0 to 7) common fields, as a speed set without separate
// forward/reverse speeds holds them.
struct CommonLimit {
  Real &apps1, &apps2, &onHz, &offHz, &onDelay, &offDelay;
  uint16_t &dig1, &dig2;
};
CommonLimit CommonLimitOf(ArdoSettings& c, size_t k) {
  const CommonLimit limits[] = {
      {c.SpeedLimit1Apps1V, c.SpeedLimit1Apps2V, c.SpeedLimit1OnHz, c.SpeedLimit1OffHz, c.SpeedLimit1OnDelayMs,
       c.SpeedLimit1OffDelayMs, c.SpeedLimit1Apps1Dig, c.SpeedLimit1Apps2Dig},
      {c.SpeedLimit2Apps1V, c.SpeedLimit2Apps2V, c.SpeedLimit2OnHz, c.SpeedLimit2OffHz, c.SpeedLimit2OnDelayMs,
       c.SpeedLimit2OffDelayMs, c.SpeedLimit2Apps1Dig, c.SpeedLimit2Apps2Dig},
      {c.SpeedLimit3Apps1V, c.SpeedLimit3Apps2V, c.SpeedLimit3OnHz, c.SpeedLimit3OffHz, c.SpeedLimit3OnDelayMs,
       c.SpeedLimit3OffDelayMs, c.SpeedLimit3Apps1Dig, c.SpeedLimit3Apps2Dig},
      {c.SpeedLimit4Apps1V, c.SpeedLimit4Apps2V, c.SpeedLimit4OnHz, c.SpeedLimit4OffHz, c.SpeedLimit4OnDelayMs,
       c.SpeedLimit4OffDelayMs, c.SpeedLimit4Apps1Dig, c.SpeedLimit4Apps2Dig},
      {c.Xds2SpeedLimit5Apps1V, c.Xds2SpeedLimit5Apps2V, c.Xds2SpeedLimit5OnHz, c.Xds2SpeedLimit5OffHz,
       c.Xds2SpeedLimit5OnDelayMs, c.Xds2SpeedLimit5OffDelayMs, c.Xds2SpeedLimit5Apps1Dig, c.Xds2SpeedLimit5Apps2Dig},
      {c.Xds2SpeedLimit6Apps1V, c.Xds2SpeedLimit6Apps2V, c.Xds2SpeedLimit6OnHz, c.Xds2SpeedLimit6OffHz,
       c.Xds2SpeedLimit6OnDelayMs, c.Xds2SpeedLimit6OffDelayMs, c.Xds2SpeedLimit6Apps1Dig, c.Xds2SpeedLimit6Apps2Dig},
      {c.Xds2SpeedLimit7Apps1V, c.Xds2SpeedLimit7Apps2V, c.Xds2SpeedLimit7OnHz, c.Xds2SpeedLimit7OffHz,
       c.Xds2SpeedLimit7OnDelayMs, c.Xds2SpeedLimit7OffDelayMs, c.Xds2SpeedLimit7Apps1Dig, c.Xds2SpeedLimit7Apps2Dig},
      {c.Xds2SpeedLimit8Apps1V, c.Xds2SpeedLimit8Apps2V, c.Xds2SpeedLimit8OnHz, c.Xds2SpeedLimit8OffHz,
       c.Xds2SpeedLimit8OnDelayMs, c.Xds2SpeedLimit8OffDelayMs, c.Xds2SpeedLimit8Apps1Dig, c.Xds2SpeedLimit8Apps2Dig},
  };
  return limits[k];
}

// The speed set a module without separate forward/reverse speeds has for
// speed limit k: the limit's common values, off, with an activation delay
// of 100 ms. The record starts as zero bytes, the unused bytes of its
// reals too, so that it compares byte by byte (Field_Same) with a record
// of the same values.
SeparateSpeedLimitRec CommonLimitSet(const CommonLimit& l) {
  SeparateSpeedLimitRec s;
  std::memset(static_cast<void*>(&s), 0, sizeof s);
  s.Apps1V = l.apps1;
  s.Apps2V = l.apps2;
  s.OnHz = l.onHz;
  s.OffHz = l.offHz;
  s.OnDelayMs = l.onDelay;
  s.OffDelayMs = l.offDelay;
  s.ActivationDelayMs = 100;
  return s;
}

// Without separate forward/reverse speeds the reader builds every set from
// its common speed limit and takes nothing of these lines: they carry the
// sets of the New limits the file prints. (The New sets COPY took are the
// ones Open built from the Current limits; a limit COPY then brought within
// its range would print one value on its line and another in its set, and
// the next file, opened and saved, would differ from this one.)
std::string SpeedSetsText(size_t first) {
  uint8_t bytes[4 * kSeparateSpeedLimitRecBytes];
  const bool separate = gPfArdo_ForwAndRevSpeedsForSpeeds18 != 0;
  for (size_t i = 0; i < 4; ++i)
    SeparateSpeedLimitRec_Pack(separate ? gArdoNew.Xds2SeparateForwRevSpeedLimits[first + i]
                                        : CommonLimitSet(CommonLimitOf(gArdoNew, first + i)),
                               bytes + i * kSeparateSpeedLimitRecBytes);
  return Base64Of(bytes, sizeof bytes);
}
std::string PrintSpeedSets1To4(const FileLine&) { return SpeedSetsText(0); }
std::string PrintSpeedSets5To8(const FileLine&) { return SpeedSetsText(4); }

// Line 274's value, held until line 275 has been read.
std::string gSpeedSets1To4Text;
void HoldSpeedSets1To4(std::string_view value) { gSpeedSets1To4Text = std::string(value); }

void TakeSpeedSetHalf(std::string_view value, size_t first) {
  std::string bytes;
  const bool take = gPfArdo_ForwAndRevSpeedsForSpeeds18 != 0 && Decoded(value, bytes);
  bytes.resize(take ? 4 * kSeparateSpeedLimitRecBytes : 0);
  for (size_t i = 0; i < 4; ++i) {
    uint8_t rec[kSeparateSpeedLimitRecBytes] = {};
    if (take) std::memcpy(rec, bytes.data() + i * kSeparateSpeedLimitRecBytes, kSeparateSpeedLimitRecBytes);
    SeparateSpeedLimitRec_Unpack(rec, gArdoCur.Xds2SeparateForwRevSpeedLimits[first + i]);
  }
}

// The count of a set's voltage. The line carries the voltage as READ gave
// it, the voltage of the module's count: that voltage gives its count back
// where the truncating conversion falls one count short (the quotient a
// hair below the whole count). Any other voltage takes the conversion's
// count.
uint16_t CountOfSetVoltage(Real v, uint16_t count, Real (*value)(uint16_t)) {
  if (count < 0xFFFF && value(static_cast<uint16_t>(count + 1)) == v) return static_cast<uint16_t>(count + 1);
  return count;
}

void TakeSpeedSets(std::string_view value) {
  TakeSpeedSetHalf(gSpeedSets1To4Text, 0);
  TakeSpeedSetHalf(value, 4);
  ArdoSettings& c = gArdoCur;
  const bool dual = gPfArdo_MoreFlgsJoyStickDualApps != 0 && gArdo_Xds2JoyStickCtrlJoyStickDualAppsOn != 0;
  for (size_t k = 0; k < 8; ++k) {
    SeparateSpeedLimitRec& s = c.Xds2SeparateForwRevSpeedLimits[k];
    SpeedSetEntry& e = c.Xds2SpeedSetEntries.Entries[k];
    e.Apps1Dig = Sensor_ValueToCounts_A(s.Apps1V);
    e.Apps2Dig = Sensor_ValueToCounts_B(s.Apps2V);
    if (!dual) {
      e.Apps1Dig = CountOfSetVoltage(s.Apps1V, e.Apps1Dig, Sensor_CountsToValue_A);
      e.Apps2Dig = CountOfSetVoltage(s.Apps2V, e.Apps2Dig, Sensor_CountsToValue_B);
    }
    gSpeedSetAppsSync[k] = Sensor_SyncCounts(e.Apps1Dig, e.Apps2Dig);
    // PROGRAM sends these counts and READ takes a reverse set's voltages
    // back from them on the dual joystick's reverse track (track 2): they
    // must give the file's voltages back. The dual-joystick count of a
    // voltage alone is 102 whenever both tracks lie on the same side of
    // neutral (the file carries no direction), and track 1's count of a
    // reverse voltage is 0. Each set's APPS2 voltage is the file's (the
    // module's own, or the one an APPS1 edit paired with it): paired here
    // again, a module's APPS2 count that nobody edited would move.
    if (dual) {
      e.Apps1Dig = Sensor_ReverseValueToCounts_A(s.Apps1V);
      e.Apps2Dig = Sensor_ReverseValueToCounts_B(s.Apps2V);
    }
  }
}

// The drive pin of the HV idle switch, derived from the three pin switches
// before it is printed; the switches change with it.
std::string PrintHvIdlePin(const FileLine& line) {
  if (gPfArdo_IdleSwitchIs3648VHardWired != 0) gArdo_HVIdleSwitchOnPin3 = 1;
  int32_t pin = 4;
  if (gPfArdo_IdleSwitchOnPins345 != 0) {
    if (gArdo_HVIdleSwitchOnPin3 != 0) {
      pin = 3;
    } else if (gArdo_HVIdleSwitchOnPin4 != 0) {
      pin = 4;
    } else if (gArdo_HVIdleSwitchOnPin5 != 0) {
      pin = 5;
    } else {
      gArdo_HVIdleSwitchOnPin3 = 1;
      pin = 3;
    }
  } else {
    gArdo_HVIdleSwitchOnPin3 = 0;
    gArdo_HVIdleSwitchOnPin4 = 1;
    gArdo_HVIdleSwitchOnPin5 = 0;
  }
  gArdo_Xds2HVIdleSwitchDriveOnPin = pin;
  return SettingsFile_FormatValue(line.out, line.width, line.mask);
}

void TakeHvIdlePin() {
  int32_t& pin = gArdo_Xds2HVIdleSwitchDriveOnPin;
  if (gPfArdo_IdleSwitchIs3648VHardWired != 0) pin = 3;
  gArdo_HVIdleSwitchOnPin3 = gArdo_HVIdleSwitchOnPin4 = gArdo_HVIdleSwitchOnPin5 = 0;
  if (gPfArdo_IdleSwitchOnPins345 == 0) {
    gArdo_HVIdleSwitchOnPin4 = 1;
    pin = 4;
  } else if (pin == 4) {
    gArdo_HVIdleSwitchOnPin4 = 1;
  } else if (pin == 5) {
    gArdo_HVIdleSwitchOnPin5 = 1;
  } else {
    gArdo_HVIdleSwitchOnPin3 = 1;
    pin = 3;
  }
}

void LandSpeedPins() {
  gArdo_Xds2LandSpdOnPin4 = gArdoCur.Xds2LandSpdOnPin4;
  gArdo_Xds2LandSpdOnPin6 = gArdoCur.Xds2LandSpdOnPin6;
  if (gPfArdo_SpdSnsOutPins46 == 0) gArdoCur.Xds2LandSpdOnPin4 = gArdoCur.Xds2LandSpdOnPin6 = 0;
}

void IgnKeyOut() {
  if (gPfArdo_IGNKeyOut == 0) gArdo_Xds2IGNKeyOutEN = 0;
  if (gArdo_Xds2IGNKeyOutEN == 0) gArdo_Xds2InpAENGOff = gArdo_Xds2InpBENGOff = gArdo_Xds2InpCENGOff = gArdo_Xds2InpDENGOff = 0;
}

// clang-format off
const FileLine kLines[] = {
    {"Enable Inching Speed Limit : ", "###0", W_Dword, NEW_CUR(gArdo, EnableInchingSpeedLimit)},  // 1
    {"Speed Limit1 APPS1 [Digital %ozThrottle]: ", "#####0", W_Word, NEW_CUR(gArdo, SpeedLimit1Apps1Dig), DigitalApps},  // 2
    {"Speed Limit1 APPS1 [V]: ", "#0.000", W_Real, NEW_CUR(gArdo, SpeedLimit1Apps1V), VoltApps},  // 2
    {"Speed Limit1 APPS2 [Digital %ozThrottle]: ", "#####0", W_Word, NEW_CUR(gArdo, SpeedLimit1Apps2Dig), DigitalApps},  // 3
    {"Speed Limit1 APPS2 [V]: ", "#0.000", W_Real, NEW_CUR(gArdo, SpeedLimit1Apps2V), VoltApps},  // 3
    {"Speed Limit1 (On)  [Hz]: ", "#####0.000", W_Real, NEW_CUR(gArdo, SpeedLimit1OnHz)},  // 4
    {"Speed Limit1 (Off) [Hz]: ", "#####0.000", W_Real, NEW_CUR(gArdo, SpeedLimit1OffHz)},  // 5
    {"Speed Limit1 (On)  Delay [mS]: ", "######.000", W_Real, NEW_CUR(gArdo, SpeedLimit1OnDelayMs)},  // 6
    {"Speed Limit1 (Off) Delay [mS]: ", "######.000", W_Real, NEW_CUR(gArdo, SpeedLimit1OffDelayMs)},  // 7
    {"Enable Speed2 Limit: ", "###0", W_Dword, NEW_CUR(gArdo, EnableSpeed2Limit)},  // 8
    {"Speed Limit2 APPS1 [Digital %ozThrottle]: ", "#####0", W_Word, NEW_CUR(gArdo, SpeedLimit2Apps1Dig), DigitalApps},  // 9
    {"Speed Limit2 APPS1 [V]: ", "#0.000", W_Real, NEW_CUR(gArdo, SpeedLimit2Apps1V), VoltApps},  // 9
    {"Speed Limit2 APPS2 [Digital %ozThrottle]: ", "#####0", W_Word, NEW_CUR(gArdo, SpeedLimit2Apps2Dig), DigitalApps},  // 10
    {"Speed Limit2 APPS2 [V]: ", "#0.000", W_Real, NEW_CUR(gArdo, SpeedLimit2Apps2V), VoltApps},  // 10
    {"Speed Limit2 (On)  [Hz]: ", "#####0.000", W_Real, NEW_CUR(gArdo, SpeedLimit2OnHz)},  // 11
    {"Speed Limit2 (Off) [Hz]: ", "#####0.000", W_Real, NEW_CUR(gArdo, SpeedLimit2OffHz)},  // 12
    {"Speed Limit2 (On)  Delay [mS]: ", "######.000", W_Real, NEW_CUR(gArdo, SpeedLimit2OnDelayMs)},  // 13
    {"Speed Limit2 (Off) Delay [mS]: ", "######.000", W_Real, NEW_CUR(gArdo, SpeedLimit2OffDelayMs)},  // 14
    {"Speed2 Activation Delay [mS]: ", "######.000", W_Real, NEW_CUR(gArdo, Speed2ActivationDelayMs)},  // 15
    {"Enable Speed3 Limit: ", "###0", W_Dword, NEW_CUR(gArdo, EnableSpeed3Limit)},  // 16
    {"Speed Limit3 APPS1 [Digital %ozThrottle]: ", "#####0", W_Word, NEW_CUR(gArdo, SpeedLimit3Apps1Dig), DigitalApps},  // 17
    {"Speed Limit3 APPS1 [V]: ", "#0.000", W_Real, NEW_CUR(gArdo, SpeedLimit3Apps1V), VoltApps},  // 17
    {"Speed Limit3 APPS2 [Digital %ozThrottle]: ", "#####0", W_Word, NEW_CUR(gArdo, SpeedLimit3Apps2Dig), DigitalApps},  // 18
    {"Speed Limit3 APPS2 [V]: ", "#0.000", W_Real, NEW_CUR(gArdo, SpeedLimit3Apps2V), VoltApps},  // 18
    {"Speed Limit3 (On)  [Hz]: ", "#####0.000", W_Real, NEW_CUR(gArdo, SpeedLimit3OnHz)},  // 19
    {"Speed Limit3 (Off) [Hz]: ", "#####0.000", W_Real, NEW_CUR(gArdo, SpeedLimit3OffHz)},  // 20
    {"Speed Limit3 (On)  Delay [mS]: ", "######.000", W_Real, NEW_CUR(gArdo, SpeedLimit3OnDelayMs)},  // 21
    {"Speed Limit3 (Off) Delay [mS]: ", "######.000", W_Real, NEW_CUR(gArdo, SpeedLimit3OffDelayMs)},  // 22
    {"Speed3 Activation Delay [mS]: ", "######.000", W_Real, NEW_CUR(gArdo, Speed3ActivationDelayMs)},  // 23
    {"Vehicle Speed Sensor Signal (Hex): ", "##0", W_Byte, ONCE(gVehicleSpeedSensorSignalHex)},  // 24
    {"Turn OFF Delay [S]: ", "######.000", W_Real, ONCE(gTurnOFFDelayS)},  // 25
    {"Lift Truck ID: ", "#####0", W_Word, ONCE(gLiftTruckID)},  // 26
    {"WOT APPS1 [V]: ", "#0.000", W_Real, ONCE(gWOTApps1V), NormalCalibration},  // 27
    {"WOT APPS2 [V]: ", "#0.000", W_Real, ONCE(gWOTApps2V), NormalCalibration},  // 28
    {"Idle APPS1 [V]: ", "#0.000", W_Real, ONCE(gIdleApps1V), NormalCalibration},  // 29
    {"Idle APPS2 [V]: ", "#0.000", W_Real, ONCE(gIdleApps2V), NormalCalibration},  // 30
    {"WOT APPS1 [V]: ", "#0.000", W_Real, gArdo_WOTApps1V, gWOTApps1V, JoystickCalibration},  // 27
    {"WOT APPS2 [V]: ", "#0.000", W_Real, gArdo_WOTApps2V, gWOTApps2V, JoystickCalibration},  // 28
    {"Idle APPS1 [V]: ", "#0.000", W_Real, gArdo_IdleApps1V, gIdleApps1V, JoystickCalibration},  // 29
    {"Idle APPS2 [V]: ", "#0.000", W_Real, gArdo_IdleApps2V, gIdleApps2V, JoystickCalibration},  // 30
    {"Output WOT APPS1 [V]: ", "#0.000", W_Real, ONCE(gOutputWOTApps1V)},  // 31
    {"Output WOT APPS2 [V]: ", "#0.000", W_Real, ONCE(gOutputWOTApps2V)},  // 32
    {"Output Idle APPS1 [V]: ", "#0.000", W_Real, ONCE(gOutputIdleApps1V)},  // 33
    {"Output Idle APPS2 [V]: ", "#0.000", W_Real, ONCE(gOutputIdleApps2V)},  // 34
    {"Faults: ", "###0", W_Word, ONCE(gArdo_Faults)},  // 35
    {"Fault Flag: ", "###0", W_Dword, NEW_CUR(gArdo, FaultFlag)},  // 36
    {"Speed 3 vs. Speed 1 Priority - 0 -> Spd 3 overides Spd1; 1 -> use lower of Spd 1 & 3 : ", "###0", W_Dword, NEW_CUR(gArdo, Speed3VsSpeed1Priority0Spd3OveridesSpd11), Speed3Priority},  // 37
    {"Speed 3 vs. Speed 2 Priority - 0 -> Spd 3 overides Spd2; 1 -> use lower of Spd 2 & 3 : ", "###0", W_Dword, NEW_CUR(gArdo, Speed3VsSpeed2Priority0Spd3OveridesSpd21), Speed3Priority},  // 38
    {"Filter Speed Sensor Pulses that Exceed Max Speed (WOT Speed) : ", "###0", W_Dword, ONCE(gArdo_FilterSpeedSensorPulsesThatExceedMaxSpee), SpeedSensorFiltering},  // 39
    {"Filter Incremental Speed Sensor Pulses that Exceed 1/2 Max Speed (WOT Speed) : ", "###0", W_Dword, ONCE(gArdo_FilterIncrementalSpeedSensorPulsesThatEx), SpeedSensorFiltering},  // 40
    {"WOT Speed [1/Hz] (Traction) : ", "#####0", W_Real, ONCE(gWOTSpeedPerHz), SpeedSensorFiltering},  // 41
    {"Start-Up Speed Limit Turned OFF : ", "###0", W_Dword, ONCE(gArdo_StartUpSpeedLimitTurnedOFF), StartUpSpeedLimitOnOff},  // 42
    {"Speed 1 to 2 Transitions Turned ON : ", "###0", W_Dword, NEW_CUR(gArdo, Speed1To2TransitionsTurnedON), Speed12Transitions},  // 43
    {"Speed 1 to 2 Transitions - Transitions Speed 1 : ", "#####0.000", W_Real, NEW_CUR(gArdo, Speed1To2TransitionsTransitionsSpeed1), Speed12Transitions},  // 44
    {"Speed 1 to 2 Transitions - Transitions Speed 2 : ", "#####0.000", W_Real, NEW_CUR(gArdo, Speed1To2TransitionsTransitionsSpeed2), Speed12Transitions},  // 45
    {"Ext Data Struct No 1 - WideBand Speed Sensor ON/Enabled (Software Only): ", "###0", W_Dword, ONCE(gXds1WideBandSpeedSensorONEnabled)},  // 46
    {"Enable Speed4 Limit: ", "###0", W_Dword, NEW_CUR(gArdo, EnableSpeed4Limit)},  // 47
    {"Speed Limit4 APPS1 [Digital %ozThrottle]: ", "#####0", W_Word, NEW_CUR(gArdo, SpeedLimit4Apps1Dig), DigitalApps},  // 48
    {"Speed Limit4 APPS1 [V]: ", "#0.000", W_Real, NEW_CUR(gArdo, SpeedLimit4Apps1V), VoltApps},  // 48
    {"Speed Limit4 APPS2 [Digital %ozThrottle]: ", "#####0", W_Word, NEW_CUR(gArdo, SpeedLimit4Apps2Dig), DigitalApps, RecomputeThresholds1To4},  // 49
    {"Speed Limit4 APPS2 [V]: ", "#0.000", W_Real, NEW_CUR(gArdo, SpeedLimit4Apps2V), VoltApps, RecomputeThresholds1To4},  // 49
    {"Speed Limit4 (On)  [Hz]: ", "#####0.000", W_Real, NEW_CUR(gArdo, SpeedLimit4OnHz)},  // 50
    {"Speed Limit4 (Off) [Hz]: ", "#####0.000", W_Real, NEW_CUR(gArdo, SpeedLimit4OffHz)},  // 51
    {"Speed Limit4 (On)  Delay [mS]: ", "######.000", W_Real, NEW_CUR(gArdo, SpeedLimit4OnDelayMs)},  // 52
    {"Speed Limit4 (Off) Delay [mS]: ", "######.000", W_Real, NEW_CUR(gArdo, SpeedLimit4OffDelayMs)},  // 53
    {"Speed4 Activation Delay [mS]: ", "######.000", W_Real, NEW_CUR(gArdo, Speed4ActivationDelayMs)},  // 54
    {"Ext Data Struct No 1 - Multi-Pulse Speed Sensor Filter ON/Enabled: ", "###0", W_Dword, ONCE(gXds1MultiPulseSpeedSensorFilterONEnabled)},  // 55
    {"Enable Ardo1 Ext1 - Anti-Saturation for Speed1: ", "###0", W_Dword, NEW_CUR(gArdo, EnableArdo1Ext1AntiSaturationForSpeed1)},  // 56
    {"Enable Ardo1 Ext1 - Anti-Saturation for Speed2: ", "###0", W_Dword, NEW_CUR(gArdo, EnableArdo1Ext1AntiSaturationForSpeed2)},  // 57
    {"Enable Ardo1 Ext1 - Anti-Saturation for Speed3: ", "###0", W_Dword, NEW_CUR(gArdo, EnableArdo1Ext1AntiSaturationForSpeed3)},  // 58
    {"Enable Ardo1 Ext1 - Anti-Saturation for Speed4: ", "###0", W_Dword, NEW_CUR(gArdo, EnableArdo1Ext1AntiSaturationForSpeed4)},  // 59
    {"WOT APPS3 [V]: ", "#0.000", W_Real, ONCE(gArdo_WOTApps3V)},  // 60
    {"Idle APPS3 [V]: ", "#0.000", W_Real, ONCE(gArdo_IdleApps3V)},  // 61
    {"Enable upto 15 Sec APSS Fault Delay on Start-Up (Start-Up Only): ", "###0", W_Dword, ONCE(gArdo_EnableUpto15SecAPSSFaultDelayOnStartUp)},  // 62
    {"Idle Switch on Output ONLY (Dual APPS Input): ", "###0", W_Dword, ONCE(gArdo_IdleSwitchOnOutputONLY)},  // 63
    {"Idle Switch Transition [Digital %ozThrottle] (Based on APPS1): ", "#####0", W_Word, ONCE(gArdo_IdleSwitchTransitionDig), DigitalApps, IdleSwitchCounts},  // 64
    {"Idle Switch Transition [V] (Based on APPS1): ", "#0.000", W_Real, ONCE(gArdo_IdleSwitchTransitionV), VoltApps, IdleSwitchVolts},  // 64
    {"Rd1 G2.5 Dune Vale - Fuel Milage [mpg]: ", "#0.000", W_Real, ONCE(gArdo_G25DuneValeFuelMilage), FiguresPending},  // 65
    {"Rd1 G2.5 Dune Vale - Current Idle Time [Hours]: ", "#0.000", W_Real, ONCE(gArdo_G25DuneValeCurrentIdleTime), FiguresPending, nullptr, PrintIdleTimeOnce},  // 66
    {"Rd1 G2.5 Dune Vale - Fuel Milage [mpg]: ", "#0.000", W_Real, {}, gArdo_G25DuneValeFuelMilage, NoFiguresPending},  // 65
    {"Rd1 G2.5 Dune Vale - Current Idle Time [Hours]: ", "#0.000", W_Real, {}, gArdo_G25DuneValeCurrentIdleTime, NoFiguresPending},  // 66
    {"Ext Data Struct No 1 - APPS Output Mapping Turned ON/Enabled: ", "###0", W_Dword, ONCE(gXds1APPSOutputMappingTurnedONEnabled)},  // 67
    {"Ext Data Struct No 1 - JoyStick APPS Turned ON/Enabled: ", "###0", W_Dword, ONCE(gArdo_Xds1JoyStickAPPSTurnedONEnabled), nullptr, JoystickStep},  // 68
    {"Ext Data Struct No 1 - PWM APPS, PWM Frequency: ", "#0.000", W_Real, ONCE(gArdo_Xds1PWMAPPSPWMFrequency)},  // 69
    {"Ext Data Struct No 1 - Turn-Off on Apps1: ", "###0", W_Dword, ONCE(gArdo_Xds1TurnOffOnApps1)},  // 70
    {"Ext Data Struct No 1 - Moving Speed Turned ON: ", "###0", W_Dword, NEW_CUR(gArdo, Xds1MovingSpeedTurnedON)},  // 71
    {"Ext Data Struct No 1 - Moving Speed On Threshold [Hz] : ", "#####0.000", W_Real, NEW_CUR(gArdo, Xds1MovingSpeedOnThresholdHz)},  // 72
    {"Ext Data Struct No 1 - Moving Speed Off Threshold [Hz] : ", "#####0.000", W_Real, NEW_CUR(gArdo, Xds1MovingSpeedOffThresholdHz)},  // 73
    {"Ext Data Struct No 1 - Blank : ", "###0", W_Dword, {}, {}},  // 74
    {"Ext Data Struct No 1 - Blank : ", "###0", W_Dword, {}, {}},  // 75
    {"Ext Data Struct No 1 - Blank : ", "###0", W_Dword, {}, {}},  // 76
    {"Ext Data Struct No 1 - Blank : ", "###0", W_Dword, {}, {}},  // 77
    {"Ext Data Struct No 1 - Blank : ", "###0", W_Dword, {}, {}},  // 78
    {"Ext Data Struct No 1 - Blank : ", "###0", W_Dword, {}, {}},  // 79
    {"Ext Data Struct No 1 - Blank : ", "###0", W_Dword, {}, {}},  // 80
    {"Ext Data Struct No 1 - Blank : ", "###0", W_Dword, {}, {}},  // 81
    {"Ext Data Struct No 1 - Blank : ", "###0", W_Dword, {}, {}},  // 82
    {"Ext Data Struct No 1 - Blank : ", "###0", W_Dword, {}, {}},  // 83
    {"Ext Data Struct No 2 - Rd1_10_60, Config, QuillZone CAN On: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2ConfigQuillZoneCANOn)},  // 84
    {"Ext Data Struct No 2 - Rd1_10_60, Config, Impact Sensor On: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2ConfigImpactSensorOn)},  // 85
    {"Ext Data Struct No 2 - Rd1_10_60, Config, BigQuill CAN On: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2ConfigBigQuillCANOn)},  // 86
    {"Ext Data Struct No 2 - Rd1_10_60, Faults: ", "############0", W_DwordU, {}, {}, nullptr, nullptr, PrintFaultWord, TakeFaultWord},  // 87
    {"Ext Data Struct No 2 - Rd1_10_60, CAN 1 BigQuill Fault: ", "####0", W_Dword, NEW_CUR(gArdo, Xds2CAN1BigQuillFault)},  // 88
    {"Ext Data Struct No 2 - Rd1_10_60, CAN 1 QuillZone Fault: ", "####0", W_Dword, NEW_CUR(gArdo, Xds2CAN1QuillZoneFault)},  // 89
    {"Ext Data Struct No 2 - Rd1_10_60, CAN 1 QuillZone Slave No. w/ Fault: ", "####0", W_Dword, NEW_CUR(gArdo, Xds2CAN1QuillZoneSlaveNoWFault)},  // 90
    {"Ext Data Struct No 2 - Rd1_10_60, Impact X-Y On: ", "###0", W_Dword, NEW_CUR(gTelem, Xds2ImpactXYOn)},  // 91
    {"Ext Data Struct No 2 - Rd1_10_60, Impact Z On: ", "###0", W_Dword, NEW_CUR(gTelem, Xds2ImpactZOn)},  // 92
    {"Ext Data Struct No 2 - Rd1_10_60, Impact Horn On: ", "###0", W_Dword, NEW_CUR(gTelem, Xds2ImpactHornOn)},  // 93
    {"Ext Data Struct No 2 - Rd1_10_60, Impact Limp Speed (Priority 4) On: ", "###0", W_Dword, NEW_CUR(gTelem, Xds2ImpactLimpSpeedPriority4On)},  // 94
    {"Ext Data Struct No 2 - Rd1_10_60, Impact Soft X-Y On: ", "###0", W_Dword, NEW_CUR(gTelem, Xds2ImpactSoftXYOn)},  // 95
    {"Ext Data Struct No 2 - Rd1_10_60, Impact Soft Z On: ", "###0", W_Dword, NEW_CUR(gTelem, Xds2ImpactSoftZOn)},  // 96
    {"Ext Data Struct No 2 - Rd1_10_60, ECM I/O Pins, Speed A Input On: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2ECMIOPinsSpeedAInputOn)},  // 97
    {"Ext Data Struct No 2 - Rd1_10_60, ECM I/O Pins, Speed B Input On: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2ECMIOPinsSpeedBInputOn)},  // 98
    {"Ext Data Struct No 2 - Rd1_10_60, ECM I/O Pins, ParkBrake Input On: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2ECMIOPinsParkBrakeInputOn)},  // 99
    {"Ext Data Struct No 2 - Rd1_10_60, ECM I/O Pins, SeatBelt Input On: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2ECMIOPinsSeatBeltInputOn)},  // 100
    {"Ext Data Struct No 2 - Rd1_10_60, ECM I/O Pins, SeatSwitch Input On: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2ECMIOPinsSeatSwitchInputOn)},  // 101
    {"Ext Data Struct No 2 - Rd1_10_60, ECM I/O Pins, ParkBrake Applied is GND: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2ECMIOPinsParkBrakeAppliedIsGND)},  // 102
    {"Ext Data Struct No 2 - Rd1_10_60, ECM I/O Pins, SeatBelt On is GND: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2ECMIOPinsSeatBeltOnIsGND)},  // 103
    {"Ext Data Struct No 2 - Rd1_10_60, ECM I/O Pins, Operator InSeat is GND: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2ECMIOPinsOperatorInSeatIsGND)},  // 104
    {"Ext Data Struct No 2 - Rd1_10_60, ECM I/O Pins, Speed A,B Inputs legacy Mode On: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2ECMIOPinsSpeedABInputsLegacyModeOn)},  // 105
    {"Ext Data Struct No 2 - Rd1_10_60, ECM I/O Pins, Speed B Input is Now ParkBrake Input: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2ECMIOPinsSpeedBInputIsNowParkBrakeIn), nullptr, SpeedBIsParkBrake},  // 106
    {"Ext Data Struct No 2 - Rd1_10_60, Zone Stop, Zone Stop Turned On: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2ZoneStopZoneStopTurnedOn)},  // 107
    {"Ext Data Struct No 2 - Rd1_10_60, Impact, X-Y Plane Orientation: ", "###0", W_Dword, NEW_CUR(gTelem, Xds2ImpactXYPlaneOrientation)},  // 108
    {"Ext Data Struct No 2 - Rd1_10_60, Impact, X-Y Threshold: ", "#########0.0000000000", W_Real, NEW_CUR(gTelem, Xds2ImpactXYThreshold)},  // 109
    {"Ext Data Struct No 2 - Rd1_10_60, Impact, Z Threshold: ", "#########0.0000000000", W_Real, NEW_CUR(gTelem, Xds2ImpactZThreshold)},  // 110
    {"Ext Data Struct No 2 - Rd1_10_60, Impact, Z Compensation: ", "#########0.0000000000", W_Real, NEW_CUR(gTelem, Xds2ImpactZCompensation)},  // 111
    {"Ext Data Struct No 2 - Rd1_10_60, Impact, Soft X-Y Threshold: ", "#########0.0000000000", W_Real, NEW_CUR(gTelem, Xds2ImpactSoftXYThreshold)},  // 112
    {"Ext Data Struct No 2 - Rd1_10_60, Impact, Soft Z Threshold: ", "#########0.0000000000", W_Real, NEW_CUR(gTelem, Xds2ImpactSoftZThreshold)},  // 113
    {"Ext Data Struct No 2 - Rd1_10_60, Impact, Max Soft Impact Events per Min: ", "###0", W_Dword, gTelem_Xds2ImpactMaxSoftImpactEventsPerMin, gTelemCur.Xds2ImpactMaxSoftImpactEventsPerMin},  // 114
    {"Ext Data Struct No 2 - Rd1_10_60, Impact, horn On Time [10 mS Increments]: ", "######.000", W_Dword, NEW_CUR(gTelem, Xds2ImpactHornOnTime10MSIncrements)},  // 115
    {"Ext Data Struct No 2 - Rd1_10_60, Impact, horn Off Time [10 mS Increments]: ", "######.000", W_Dword, NEW_CUR(gTelem, Xds2ImpactHornOffTime10MSIncrements)},  // 116
    {"Ext Data Struct No 2 - Rd1_10_60, Impact, Date of File Edit: ", "", W_Dword, {}, {}, nullptr, nullptr, PrintImpactEditDate, TakeImpactEditDate},  // 117
    {"Ext Data Struct No 2 - Rd1_10_60, ECM I/O Pins, Zone Speed for Input A: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2ECMIOPinsZoneSpeedForInputA)},  // 118
    {"Ext Data Struct No 2 - Rd1_10_60, ECM I/O Pins, Zone Speed for Input B: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2ECMIOPinsZoneSpeedForInputB)},  // 119
    {"Ext Data Struct No 2 - Rd1_10_60, Zone Priority, Zone w/ Priority 4 (Highest): ", "###0", W_Dword, NEW_CUR(gArdo, Xds2ZonePriorityZoneWPriority4)},  // 120
    {"Ext Data Struct No 2 - Rd1_10_60, Zone Priority, Zone w/ Priority 3          : ", "###0", W_Dword, NEW_CUR(gArdo, Xds2ZonePriorityZoneWPriority3)},  // 121
    {"Ext Data Struct No 2 - Rd1_10_60, Zone Priority, Zone w/ Priority 2          : ", "###0", W_Dword, NEW_CUR(gArdo, Xds2ZonePriorityZoneWPriority2)},  // 122
    {"Ext Data Struct No 2 - Rd1_10_60, Zone Priority, Zone w/ Priority 1 (Lowest) : ", "###0", W_Dword, NEW_CUR(gArdo, Xds2ZonePriorityZoneWPriority1Lowest)},  // 123
    {"Ext Data Struct No 2 - Rd1_10_60, Zone Stop, Zone Stop Zone Number : ", "###0", W_Dword, NEW_CUR(gArdo, Xds2ZoneStopZoneStopZoneNumber)},  // 124
    {"Ext Data Struct No 2 - Rd1_10_60, CAN Apps, CAN Apps Fault: ", "##########0.00000", W_Dword, NEW_CUR(gArdo, Xds2CANAppsCANAppsFault)},  // 125
    {"Ext Data Struct No 2 - Rd1_10_60, CAN Apps, CAN Apps Init Fault: ", "##########0.00000", W_Dword, NEW_CUR(gArdo, Xds2CANAppsCANAppsInitFault)},  // 126
    {"Ext Data Struct No 2 - Rd1_10_60, CAN Apps, Scale Factor: ", "##########0.00000", W_Real, gArdoNew.ArdoCanAppsRec.ScaleFactor, gArdo_Xds2CanDefLoad.ScaleFactor},  // 127
    {"Ext Data Struct No 2 - Rd1_10_60, CAN Apps, Offset: ", "#####0", W_Real, gArdoNew.ArdoCanAppsRec.Offset, gArdo_Xds2CanDefLoad.Offset},  // 128
    {"Ext Data Struct No 2 - Rd1_10_60, CAN Apps, A1 Start Byte: ", "#####0", W_Dword, {}, gArdo_Xds2CanDefLoad.A1StartByte, nullptr, nullptr, PrintOne},  // 129
    {"Ext Data Struct No 2 - Rd1_10_60, CAN Apps, A2 Start Byte: ", "#####0", W_Dword, {}, gArdo_Xds2CanDefLoad.A2StartByte, nullptr, nullptr, PrintOne},  // 130
    {"Ext Data Struct No 2 - Rd1_10_60, CAN Apps, A1 Byte Length: ", "#####0", W_Dword, {}, gArdo_Xds2CanDefLoad.A1ByteLength, nullptr, nullptr, PrintOne},  // 131
    {"Ext Data Struct No 2 - Rd1_10_60, CAN Apps, A2 Byte Length: ", "#####0", W_Dword, {}, gArdo_Xds2CanDefLoad.A2ByteLength, nullptr, nullptr, PrintOne},  // 132
    {"Ext Data Struct No 2 - Rd1_10_60, CAN Apps, Apps CAN Id: ", "###########0", W_DwordU, {}, gArdo_Xds2CanDefLoad.CanId, nullptr, nullptr, PrintOne},  // 133
    {"Ext Data Struct No 2 - Rd1_10_60, CAN Apps, Apps CAN Id Ext Flag: ", "###########0", W_Dword, {}, gArdo_Xds2CanDefLoad.CanIdExtended, nullptr, nullptr, PrintOne},  // 134
    {"Ext Data Struct No 2 - Rd1_10_60, CAN Apps, Baud Rate: ", "#####0", W_Word, {}, gArdo_Xds2CanDefLoad.BitRate, nullptr, nullptr, PrintOne},  // 135
    {"Ext Data Struct No 2 - Rd1_10_60, CAN Apps, Sample Point [%]: ", "#####0", W_Word, {}, gArdo_Xds2CanDefLoad.SamplePointPct, nullptr, nullptr, PrintOne},  // 136
    {"Ext Data Struct No 2 - Rd1_10_60, CAN Apps, Signed Apps Values: ", "#####0", W_Dword, {}, gArdo_Xds2CanDefLoad.SignedValues, nullptr, nullptr, PrintOne},  // 137
    {"Ext Data Struct No 2 - Rd1_10_60, CAN Apps, Vehicle Config: ", "#####0", W_Word, {}, gArdoCur.Xds2CanAppsVehicleConfig, nullptr, nullptr, PrintOne},  // 138
    {"Ext Data Struct No 2 - Rd1_10_60, CAN Apps, Factory Apps min: ", "#####0", W_Dword, {}, gArdo_Xds2CanDefLoad.AppsMax, nullptr, nullptr, PrintOne},  // 139
    {"Ext Data Struct No 2 - Rd1_10_60, CAN Apps, Dual Apps Controls (Left & Right Tumb Controls - Tugger):", "#####0", W_Dword, {}, gArdo_Xds2CanDefLoad.DualControls, nullptr, nullptr, PrintOne},  // 140
    {"Ext Data Struct No 2 - Rd1_10_60, CAN Apps, Use Idle Switch: ", "#####0", W_Dword, {}, gArdo_Xds2CanDefLoad.UseIdleSwitch, nullptr, nullptr, PrintOne},  // 141
    {"Ext Data Struct No 2 - Rd1_10_60, CAN Apps, Idle Switch Byte: ", "#####0", W_Dword, {}, gArdo_Xds2CanDefLoad.IdleSwitchByte, nullptr, nullptr, PrintOne},  // 142
    {"Ext Data Struct No 2 - Rd1_10_60, CAN Apps, Apps 1 Forward Bit: ", "#####0", W_Dword, {}, gArdo_Xds2CanDefLoad.Apps1ForwardBit, nullptr, nullptr, PrintOne},  // 143
    {"Ext Data Struct No 2 - Rd1_10_60, CAN Apps, Apps 1 Reverse Bit: ", "#####0", W_Dword, {}, gArdo_Xds2CanDefLoad.Apps1ReverseBit, nullptr, nullptr, PrintOne},  // 144
    {"Ext Data Struct No 2 - Rd1_10_60, CAN Apps, Apps 2 Forward Bit: ", "#####0", W_Dword, {}, gArdo_Xds2CanDefLoad.Apps2ForwardBit, nullptr, nullptr, PrintOne},  // 145
    {"Ext Data Struct No 2 - Rd1_10_60, CAN Apps, Apps 2 Reverse Bit: ", "#####0", W_Dword, {}, gArdo_Xds2CanDefLoad.Apps2ReverseBit, nullptr, CanAppsLinesEnd, PrintOne},  // 146
    {"Ext Data Struct No 2 - Rd1_10_60, CAN Apps, Data: ", "", W_Dword, {}, {}, nullptr, DeriveCanApps, PrintCanAppsData, TakeCanAppsData},  // 147
    {"Ext Data Struct No 2 - Rd1_10_60, Zone Stop, Zone Stop Transition Turned On: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2ZoneStopZoneStopTransitionTurnedOn)},  // 148
    {"Ext Data Struct No 2 - Rd1_10_60, Zone Stop, Zone Stop Reset Delay [mS]: ", "######.000", W_Dword, NEW_CUR(gArdo, Xds2ZoneStopZoneStopResetDelayMs)},  // 149
    {"Ext Data Struct No 2 - Rd1_10_60, Zone Stop, Zone Stop Transition From Zone: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2ZoneStopZoneStopTransitionFromZone)},  // 150
    {"Ext Data Struct No 2 - Rd1_10_60, Zone Stop, Zone Stop Reset to Zone: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2ZoneStopZoneStopResetToZone)},  // 151
    {"Ext Data Struct No 2 - Rd1_10_60, Zone Stop, Zone Stop Use IR: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2ZoneStopZoneStopUseIR)},  // 152
    {"Ext Data Struct No 2 - Rd1_10_60, Zone Stop, Zone Stop Use Stridewall: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2ZoneStopZoneStopUseStridewall)},  // 153
    {"Ext Data Struct No 2 - Rd1_10_60, Zone Stop, Zone Stop Use lumbrel: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2ZoneStopZoneStopUseLumbrel)},  // 154
    {"Ext Data Struct No 2 - Rd1_10_60, Zone Stop, Zone Stop Use Discrete I/I: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2ZoneStopZoneStopUseDiscreteII)},  // 155
    {"Ext Data Struct No 2 - Rd1_10_60, ECM I/O Pins, Speed A,B,C,D Inputs Indep Mode On: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2ECMIOPinsSpeedABCDInputsIndepModeOn)},  // 156
    {"Ext Data Struct No 2 - Rd1_10_60, ECM I/O Pins, Speed A,B,C,D Inputs legacy Mode On: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2ECMIOPinsSpeedABInputsLegacyModeOn)},  // 157
    {"Ext Data Struct No 2 - Rd1_10_60, ECM I/O Pins, Speed F Input On: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2ECMIOPinsSpeedFInputOn)},  // 158
    {"Ext Data Struct No 2 - Rd1_10_60, ECM I/O Pins, Speed E Input On: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2ECMIOPinsSpeedEInputOn)},  // 159
    {"Ext Data Struct No 2 - Rd1_10_60, ECM I/O Pins, Speed D Input On: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2ECMIOPinsSpeedDInputOn)},  // 160
    {"Ext Data Struct No 2 - Rd1_10_60, ECM I/O Pins, Speed C Input On: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2ECMIOPinsSpeedCInputOn)},  // 161
    {"Ext Data Struct No 2 - Rd1_10_60, Anti-Saturation for Speed8: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2AntiSaturationForSpeed8)},  // 162
    {"Ext Data Struct No 2 - Rd1_10_60, Anti-Saturation for Speed7: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2AntiSaturationForSpeed7)},  // 163
    {"Ext Data Struct No 2 - Rd1_10_60, Anti-Saturation for Speed6: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2AntiSaturationForSpeed6)},  // 164
    {"Ext Data Struct No 2 - Rd1_10_60, Anti-Saturation for Speed5: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2AntiSaturationForSpeed5)},  // 165
    {"Ext Data Struct No 2 - Rd1_10_60, Enable Speed 8: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2EnableSpeed8)},  // 166
    {"Ext Data Struct No 2 - Rd1_10_60, Enable Speed 7: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2EnableSpeed7)},  // 167
    {"Ext Data Struct No 2 - Rd1_10_60, Enable Speed 6: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2EnableSpeed6)},  // 168
    {"Ext Data Struct No 2 - Rd1_10_60, Enable Speed 5: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2EnableSpeed5)},  // 169
    {"Ext Data Struct No 2 - Rd1_10_60, Speed Limit5 APPS1 [Digital %ozThrottle]: ", "#####0", W_Word, NEW_CUR(gArdo, Xds2SpeedLimit5Apps1Dig), DigitalApps},  // 170
    {"Ext Data Struct No 2 - Rd1_10_60, Speed Limit5 APPS1 [V]: ", "#0.000", W_Real, NEW_CUR(gArdo, Xds2SpeedLimit5Apps1V), VoltApps},  // 170
    {"Ext Data Struct No 2 - Rd1_10_60, Speed Limit5 APPS2 [Digital %ozThrottle]: ", "#####0", W_Word, NEW_CUR(gArdo, Xds2SpeedLimit5Apps2Dig), DigitalApps},  // 171
    {"Ext Data Struct No 2 - Rd1_10_60, Speed Limit5 APPS2 [V]: ", "#0.000", W_Real, NEW_CUR(gArdo, Xds2SpeedLimit5Apps2V), VoltApps},  // 171
    {"Ext Data Struct No 2 - Rd1_10_60, Speed Limit6 APPS1 [Digital %ozThrottle]: ", "#####0", W_Word, NEW_CUR(gArdo, Xds2SpeedLimit6Apps1Dig), DigitalApps},  // 172
    {"Ext Data Struct No 2 - Rd1_10_60, Speed Limit6 APPS1 [V]: ", "#0.000", W_Real, NEW_CUR(gArdo, Xds2SpeedLimit6Apps1V), VoltApps},  // 172
    {"Ext Data Struct No 2 - Rd1_10_60, Speed Limit6 APPS2 [Digital %ozThrottle]: ", "#####0", W_Word, NEW_CUR(gArdo, Xds2SpeedLimit6Apps2Dig), DigitalApps},  // 173
    {"Ext Data Struct No 2 - Rd1_10_60, Speed Limit6 APPS2 [V]: ", "#0.000", W_Real, NEW_CUR(gArdo, Xds2SpeedLimit6Apps2V), VoltApps},  // 173
    {"Ext Data Struct No 2 - Rd1_10_60, Speed Limit7 APPS1 [Digital %ozThrottle]: ", "#####0", W_Word, NEW_CUR(gArdo, Xds2SpeedLimit7Apps1Dig), DigitalApps},  // 174
    {"Ext Data Struct No 2 - Rd1_10_60, Speed Limit7 APPS1 [V]: ", "#0.000", W_Real, NEW_CUR(gArdo, Xds2SpeedLimit7Apps1V), VoltApps},  // 174
    {"Ext Data Struct No 2 - Rd1_10_60, Speed Limit7 APPS2 [Digital %ozThrottle]: ", "#####0", W_Word, NEW_CUR(gArdo, Xds2SpeedLimit7Apps2Dig), DigitalApps},  // 175
    {"Ext Data Struct No 2 - Rd1_10_60, Speed Limit7 APPS2 [V]: ", "#0.000", W_Real, NEW_CUR(gArdo, Xds2SpeedLimit7Apps2V), VoltApps},  // 175
    {"Ext Data Struct No 2 - Rd1_10_60, Speed Limit8 APPS1 [Digital %ozThrottle]: ", "#####0", W_Word, NEW_CUR(gArdo, Xds2SpeedLimit8Apps1Dig), DigitalApps},  // 176
    {"Ext Data Struct No 2 - Rd1_10_60, Speed Limit8 APPS1 [V]: ", "#0.000", W_Real, NEW_CUR(gArdo, Xds2SpeedLimit8Apps1V), VoltApps},  // 176
    {"Ext Data Struct No 2 - Rd1_10_60, Speed Limit8 APPS2 [Digital %ozThrottle]: ", "#####0", W_Word, NEW_CUR(gArdo, Xds2SpeedLimit8Apps2Dig), DigitalApps, RecomputeThresholds5To8},  // 177
    {"Ext Data Struct No 2 - Rd1_10_60, Speed Limit8 APPS2 [V]: ", "#0.000", W_Real, NEW_CUR(gArdo, Xds2SpeedLimit8Apps2V), VoltApps, RecomputeThresholds5To8},  // 177
    {"Ext Data Struct No 2 - Rd1_10_60, Speed Limit5 (On)  [Hz]: ", "#####0.000", W_Real, NEW_CUR(gArdo, Xds2SpeedLimit5OnHz)},  // 178
    {"Ext Data Struct No 2 - Rd1_10_60, Speed Limit6 (On)  [Hz]: ", "#####0.000", W_Real, NEW_CUR(gArdo, Xds2SpeedLimit6OnHz)},  // 179
    {"Ext Data Struct No 2 - Rd1_10_60, Speed Limit7 (On)  [Hz]: ", "#####0.000", W_Real, NEW_CUR(gArdo, Xds2SpeedLimit7OnHz)},  // 180
    {"Ext Data Struct No 2 - Rd1_10_60, Speed Limit8 (On)  [Hz]: ", "#####0.000", W_Real, NEW_CUR(gArdo, Xds2SpeedLimit8OnHz)},  // 181
    {"Ext Data Struct No 2 - Rd1_10_60, Speed Limit5 (Off) [Hz]: ", "#####0.000", W_Real, NEW_CUR(gArdo, Xds2SpeedLimit5OffHz)},  // 182
    {"Ext Data Struct No 2 - Rd1_10_60, Speed Limit6 (Off) [Hz]: ", "#####0.000", W_Real, NEW_CUR(gArdo, Xds2SpeedLimit6OffHz)},  // 183
    {"Ext Data Struct No 2 - Rd1_10_60, Speed Limit7 (Off) [Hz]: ", "#####0.000", W_Real, NEW_CUR(gArdo, Xds2SpeedLimit7OffHz)},  // 184
    {"Ext Data Struct No 2 - Rd1_10_60, Speed Limit8 (Off) [Hz]: ", "#####0.000", W_Real, NEW_CUR(gArdo, Xds2SpeedLimit8OffHz)},  // 185
    {"Ext Data Struct No 2 - Rd1_10_60, Speed Limit5 (On)  Delay [mS]: ", "######.000", W_Real, NEW_CUR(gArdo, Xds2SpeedLimit5OnDelayMs)},  // 186
    {"Ext Data Struct No 2 - Rd1_10_60, Speed Limit6 (On)  Delay [mS]: ", "######.000", W_Real, NEW_CUR(gArdo, Xds2SpeedLimit6OnDelayMs)},  // 187
    {"Ext Data Struct No 2 - Rd1_10_60, Speed Limit7 (On)  Delay [mS]: ", "######.000", W_Real, NEW_CUR(gArdo, Xds2SpeedLimit7OnDelayMs)},  // 188
    {"Ext Data Struct No 2 - Rd1_10_60, Speed Limit8 (On)  Delay [mS]: ", "######.000", W_Real, NEW_CUR(gArdo, Xds2SpeedLimit8OnDelayMs)},  // 189
    {"Ext Data Struct No 2 - Rd1_10_60, Speed Limit5 (Off) Delay [mS]: ", "######.000", W_Real, NEW_CUR(gArdo, Xds2SpeedLimit5OffDelayMs)},  // 190
    {"Ext Data Struct No 2 - Rd1_10_60, Speed Limit6 (Off) Delay [mS]: ", "######.000", W_Real, NEW_CUR(gArdo, Xds2SpeedLimit6OffDelayMs)},  // 191
    {"Ext Data Struct No 2 - Rd1_10_60, Speed Limit7 (Off) Delay [mS]: ", "######.000", W_Real, NEW_CUR(gArdo, Xds2SpeedLimit7OffDelayMs)},  // 192
    {"Ext Data Struct No 2 - Rd1_10_60, Speed Limit8 (Off) Delay [mS]: ", "######.000", W_Real, NEW_CUR(gArdo, Xds2SpeedLimit8OffDelayMs)},  // 193
    {"Ext Data Struct No 2 - Rd1_10_60, Speed5 Activation Delay [mS]: ", "######.000", W_Real, NEW_CUR(gArdo, Xds2Speed5ActivationDelayMs)},  // 194
    {"Ext Data Struct No 2 - Rd1_10_60, Speed6 Activation Delay [mS]: ", "######.000", W_Real, NEW_CUR(gArdo, Xds2Speed6ActivationDelayMs)},  // 195
    {"Ext Data Struct No 2 - Rd1_10_60, Speed7 Activation Delay [mS]: ", "######.000", W_Real, NEW_CUR(gArdo, Xds2Speed7ActivationDelayMs)},  // 196
    {"Ext Data Struct No 2 - Rd1_10_60, Speed8 Activation Delay [mS]: ", "######.000", W_Real, NEW_CUR(gArdo, Xds2Speed8ActivationDelayMs)},  // 197
    {"Ext Data Struct No 2 - Rd1_10_60, ECM I/O Pins, Zone Speed for Input C: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2ECMIOPinsZoneSpeedForInputC)},  // 198
    {"Ext Data Struct No 2 - Rd1_10_60, ECM I/O Pins, Zone Speed for Input D: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2ECMIOPinsZoneSpeedForInputD)},  // 199
    {"Ext Data Struct No 2 - Rd1_10_60, ECM I/O Pins, Zone Speed for Input E: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2ECMIOPinsZoneSpeedForInputE)},  // 200
    {"Ext Data Struct No 2 - Rd1_10_60, ECM I/O Pins, Zone Speed for Input F: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2ECMIOPinsZoneSpeedForInputF)},  // 201
    {"Ext Data Struct No 2 - Rd1_10_60, Chassis CAN, Chassis CAN On: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2ChassisCANChassisCANOn)},  // 202
    {"Ext Data Struct No 2 - Rd1_10_60, Chassis CAN, Chassis CAN Type: ", "#########0", W_Dword, gChassisCanType, gArdoCur.ChassisCanType},  // 203
    {"Ext Data Struct No 2 - Rd1_10_60, Chassis CAN, Use CAN LandSpeed: ", "###0", W_Dword, gArdo_Xds2ChassisCANUseCANLandSpeed, gArdoCur.Xds2ChassisCANUseCANLandSpeed},  // 204
    {"Ext Data Struct No 2 - Rd1_10_60, Chassis CAN, Drvr1 Item: ", "####0", W_Dword, gArdo_Xds2ChassisCANDrvr1Item, gArdoCur.Xds2ChassisCANDrvr1Item},  // 205
    {"Ext Data Struct No 2 - Rd1_10_60, Chassis CAN, Drvr2 Item: ", "####0", W_Dword, gArdo_Xds2ChassisCANDrvr2Item, gArdoCur.Xds2ChassisCANDrvr2Item},  // 206
    {"Ext Data Struct No 2 - Rd1_10_60, Chassis CAN, Drvr3 Item: ", "####0", W_Dword, gArdo_Xds2ChassisCANDrvr3Item, gArdoCur.Xds2ChassisCANDrvr3Item},  // 207
    {"Ext Data Struct No 2 - Rd1_10_60, Chassis CAN, Drvr4 Item: ", "####0", W_Dword, gArdo_Xds2ChassisCANDrvr4Item, gArdoCur.Xds2ChassisCANDrvr4Item},  // 208
    {"Ext Data Struct No 2 - Rd1_10_60, Chassis CAN, Drvr1 Delay: ", "####0", W_Dword, gArdo_Xds2ChassisCANDrvr1Delay, gArdoCur.Xds2ChassisCANDrvr1Delay},  // 209
    {"Ext Data Struct No 2 - Rd1_10_60, Chassis CAN, Drvr2 Delay: ", "####0", W_Dword, gArdo_Xds2ChassisCANDrvr2Delay, gArdoCur.Xds2ChassisCANDrvr2Delay},  // 210
    {"Ext Data Struct No 2 - Rd1_10_60, Chassis CAN, Drvr3 Delay: ", "####0", W_Dword, gArdo_Xds2ChassisCANDrvr3Delay, gArdoCur.Xds2ChassisCANDrvr3Delay},  // 211
    {"Ext Data Struct No 2 - Rd1_10_60, Chassis CAN, Drvr4 Delay: ", "####0", W_Dword, gArdo_Xds2ChassisCANDrvr4Delay, gArdoCur.Xds2ChassisCANDrvr4Delay},  // 212
    {"Ext Data Struct No 2 - Rd1_10_60, Chassis CAN, CAN Speed Scale: ", "####0", W_Dword, gArdoNew.ArdoChassisCanRec.SpeedScale, gArdo_Xds2CanDefLoad.SpeedScale, nullptr, DistributeCanLoad},  // 213
    {"Ext Data Struct No 2 - Rd1_10_60, Zone Priority, Zone w/ Priority 6 (Highest): ", "###0", W_Dword, NEW_CUR(gArdo, Xds2ZonePriorityZoneWPriority6)},  // 214
    {"Ext Data Struct No 2 - Rd1_10_60, Zone Priority, Zone w/ Priority 5          : ", "###0", W_Dword, NEW_CUR(gArdo, Xds2ZonePriorityZoneWPriority5), nullptr, FurtherZonePriorities},  // 215
    {"Ext Data Struct No 2 - Rd1_10_60, Throttle Ramp, Ramp Speed 1 On: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2ThrottleRampRampSpeed1On)},  // 216
    {"Ext Data Struct No 2 - Rd1_10_60, Throttle Ramp, Ramp Speed 2 On: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2ThrottleRampRampSpeed2On)},  // 217
    {"Ext Data Struct No 2 - Rd1_10_60, Throttle Ramp, Ramp Speed 3 On: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2ThrottleRampRampSpeed3On)},  // 218
    {"Ext Data Struct No 2 - Rd1_10_60, Throttle Ramp, Ramp Speed 4 On: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2ThrottleRampRampSpeed4On)},  // 219
    {"Ext Data Struct No 2 - Rd1_10_60, Throttle Ramp, Ramp Speed 5 On: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2ThrottleRampRampSpeed5On)},  // 220
    {"Ext Data Struct No 2 - Rd1_10_60, Throttle Ramp, Ramp Speed 6 On: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2ThrottleRampRampSpeed6On)},  // 221
    {"Ext Data Struct No 2 - Rd1_10_60, Throttle Ramp, RampTime to Slow Speed 1: ", "######.000", W_Real, NEW_CUR(gArdo, Xds2ThrottleRampRampTimeToSlowSpeed1)},  // 222
    {"Ext Data Struct No 2 - Rd1_10_60, Throttle Ramp, RampTime to Fast Speed 1: ", "######.000", W_Real, NEW_CUR(gArdo, Xds2ThrottleRampRampTimeToFastSpeed1)},  // 223
    {"Ext Data Struct No 2 - Rd1_10_60, Throttle Ramp, RampTime to Slow Speed 2: ", "######.000", W_Real, NEW_CUR(gArdo, Xds2ThrottleRampRampTimeToSlowSpeed2)},  // 224
    {"Ext Data Struct No 2 - Rd1_10_60, Throttle Ramp, RampTime to Fast Speed 2: ", "######.000", W_Real, NEW_CUR(gArdo, Xds2ThrottleRampRampTimeToFastSpeed2)},  // 225
    {"Ext Data Struct No 2 - Rd1_10_60, Throttle Ramp, RampTime to Slow Speed 3: ", "######.000", W_Real, NEW_CUR(gArdo, Xds2ThrottleRampRampTimeToSlowSpeed3)},  // 226
    {"Ext Data Struct No 2 - Rd1_10_60, Throttle Ramp, RampTime to Fast Speed 3: ", "######.000", W_Real, NEW_CUR(gArdo, Xds2ThrottleRampRampTimeToFastSpeed3)},  // 227
    {"Ext Data Struct No 2 - Rd1_10_60, Throttle Ramp, RampTime to Slow Speed 4: ", "######.000", W_Real, NEW_CUR(gArdo, Xds2ThrottleRampRampTimeToSlowSpeed4)},  // 228
    {"Ext Data Struct No 2 - Rd1_10_60, Throttle Ramp, RampTime to Fast Speed 4: ", "######.000", W_Real, NEW_CUR(gArdo, Xds2ThrottleRampRampTimeToFastSpeed4)},  // 229
    {"Ext Data Struct No 2 - Rd1_10_60, Throttle Ramp, RampTime to Slow Speed 5: ", "######.000", W_Real, NEW_CUR(gArdo, Xds2ThrottleRampRampTimeToSlowSpeed5)},  // 230
    {"Ext Data Struct No 2 - Rd1_10_60, Throttle Ramp, RampTime to Fast Speed 5: ", "######.000", W_Real, NEW_CUR(gArdo, Xds2ThrottleRampRampTimeToFastSpeed5)},  // 231
    {"Ext Data Struct No 2 - Rd1_10_60, Throttle Ramp, RampTime to Slow Speed 6: ", "######.000", W_Real, NEW_CUR(gArdo, Xds2ThrottleRampRampTimeToSlowSpeed6)},  // 232
    {"Ext Data Struct No 2 - Rd1_10_60, Throttle Ramp, RampTime to Fast Speed 6: ", "######.000", W_Real, NEW_CUR(gArdo, Xds2ThrottleRampRampTimeToFastSpeed6)},  // 233
    {"Ext Data Struct No 2 - CAN Based Reverse Speed, Speed Limit 3 On: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2CANBasedReverseSpeedSpeedLimit3On)},  // 234
    {"Ext Data Struct No 2 - CAN Based Reverse Speed, Speed Limit 4 On: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2CANBasedReverseSpeedSpeedLimit4On), nullptr, CanBasedReverseSpeed},  // 235
    {"Ext Data Struct No 2 - Rd1_10_60, CAN Apps Land Speed, Data: ", "", W_Dword, {}, {}, nullptr, nullptr, PrintChassisCanDef, TakeChassisCanDef},  // 236
    {"Ext Data Struct No 2 - Rd1_10_60, JoyStick Apps, Asymetric Apps Compenstion ON: ", "###0", W_Dword, ONCE(gArdo_Xds2JoyStickAppsAsymetricAppsCompenstion)},  // 237
    {"Ext Data Struct No 2 - Rd1_10_60, ZoneStop 0 Speed  [Hz]: ", "#####0.000", W_Real, NEW_CUR(gArdo, Xds2ZoneStop0SpeedHz)},  // 238
    {"Ext Data Struct No 2 - Rd1_10_60, ZoneStop Idle APPS1 [Digital %ozThrottle]: ", "#####0", W_Word, NEW_CUR(gArdo, Xds2ZoneStopIdleApps1Dig), nullptr, ZoneStopIdleCounts},  // 239
    {"Ext Data Struct No 2 - Rd1_10_60, I/O Logic - Inv Input A: ", "#####0", W_Dword, NEW_CUR(gArdo, Xds2IOLogicInvInputA)},  // 240
    {"Ext Data Struct No 2 - Rd1_10_60, I/O Logic - Inv Input B: ", "#####0", W_Dword, NEW_CUR(gArdo, Xds2IOLogicInvInputB)},  // 241
    {"Ext Data Struct No 2 - Rd1_10_60, I/O Logic - Inv Input C: ", "#####0", W_Dword, NEW_CUR(gArdo, Xds2IOLogicInvInputC)},  // 242
    {"Ext Data Struct No 2 - Rd1_10_60, I/O Logic - Inv Input D: ", "#####0", W_Dword, NEW_CUR(gArdo, Xds2IOLogicInvInputD)},  // 243
    {"Ext Data Struct No 2 - Rd1_10_60, I/O Logic - Structure String: ", "", W_Dword, {}, {}, nullptr, nullptr, PrintIoLogic, TakeIoLogic},  // 244
    {"Ext Data Struct No 2 - Rd1_10_60, Absolute Apps Accuracy Error - ABS Error ON: ", "#####0", W_Dword, ONCE(gArdo_Xds2AbsoluteAppsAccuracyErrorABSErrorON)},  // 245
    {"Ext Data Struct No 2 - Rd1_10_60, NonLinear Apps Correction - Correction ON: ", "#####0", W_Dword, ONCE(gArdo_Xds2NonLinearAppsCorrectionCorrectionON)},  // 246
    {"Ext Data Struct No 2 - Rd1_10_60, Absolute Apps Accuracy Error - Error on 0 - 1024 Internal Digital Scale [V]: ", "#0.000", W_Real, ONCE(gArdo_Xds2AbsoluteAppsAccuracyErrorErrorOn0102)},  // 247
    {"Ext Data Struct No 2 - Rd1_10_60, Throttle Ramp, Ramp 0 Speed On: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2ThrottleRampRamp0SpeedOn)},  // 248
    {"Ext Data Struct No 2 - Rd1_10_60, Throttle Ramp, RampTime to Slow 0 Speed : ", "######.000", W_Real, NEW_CUR(gArdo, Xds2ThrottleRampRampTimeToSlow0Speed)},  // 249
    {"Ext Data Struct No 2 - Rd1_10_60, Plugging - Plugging ON: ", "#####0", W_Dword, ONCE(gArdo_Xds2PluggingPluggingON)},  // 250
    {"Ext Data Struct No 2 - Rd1_10_60, Customer ECM CAN, Customer ECM CAN On: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2CustomerECMCANCustomerECMCANOn)},  // 251
    {"Ext Data Struct No 2 - Rd1_10_60, Customer ECM CAN, Customer ECM CAN Type: ", "#########0", W_Dword, NEW_CUR(gArdo, Xds2CustomerECMCANCustomerECMCANType)},  // 252
    {"Ext Data Struct No 2 - Rd1_10_60, Customer ECM CAN Spec, Data: ", "", W_Dword, {}, {}, nullptr, nullptr, PrintIoOptions, TakeIoOptions},  // 253
    {"Ext Data Struct No 2 - Rd1_10_60, Forw & Rev Gear CAN No, Max Spd [mph]: ", "", W_Dword, {}, {}, nullptr, nullptr, PrintGearCan, TakeGearCan},  // 254
    {"Ext Data Struct No 2 - Rd1_10_60, Chassis CAN, Use Alt CAN Oil Pres: ", "###0", W_Dword, gArdo_Xds2ChassisCANUseAltCANOilPres, gArdoCur.Xds2ChassisCANUseAltCANOilPres, nullptr, KeepAltOilPres},  // 255
    {"Ext Data Struct No 2 - Rd1_10_60, JoyStick Apps, Forw/Rev Asymetric Apps Compenstion ON: ", "###0", W_Dword, ONCE(gArdo_Xds2JoyStickAppsForwRevAsymetricAppsComp5)},  // 256
    {"Ext Data Struct No 2 - Rd1_10_60, JoyStick Apps, Forw/Rev Asymetric Apps Compenstion : ", "######.000", W_Real, ONCE(gArdo_Xds2JoyStickAppsForwRevAsymetricAppsComp)},  // 257
    {"Ext Data Struct No 2 - Rd1_10_60, JoyStick Apps, Forw/Rev Asymetric Apps Compenstion : ", "######.000", W_Real, ONCE(gArdo_Xds2JoyStickAppsForwRevAsymetricAppsComp2)},  // 258
    {"Ext Data Struct No 2 - Rd1_10_60, JoyStick Apps, Forw/Rev Asymetric Apps Compenstion : ", "######.000", W_Real, ONCE(gArdo_Xds2JoyStickAppsForwRevAsymetricAppsComp3)},  // 259
    {"Ext Data Struct No 2 - Rd1_10_60, JoyStick Apps, Forw/Rev Asymetric Apps Compenstion : ", "######.000", W_Real, ONCE(gArdo_Xds2JoyStickAppsForwRevAsymetricAppsComp4)},  // 260
    {"Ext Data Struct No 2 - Rd1_10_60, Vehicle Max Speed [Hz] & [mph]: ", "", W_Dword, {}, {}, nullptr, nullptr, PrintMaxSpeed, TakeMaxSpeed},  // 261
    {"Ext Data Struct No 2 - Rd1_10_60, CAN Based Steering Angle, CAN Parameters: ", "", W_Dword, {}, {}, nullptr, nullptr, PrintSteerAngle, TakeSteerAngle},  // 262
    {"Ext Data Struct No 2 - Rd1_10_60, CAN Based Spare/Extra, CAN Parameters: ", "", W_Dword, {}, {}, nullptr, nullptr, PrintSpare, TakeSpare},  // 263
    {"Ext Data Struct No 2 - Rd1_10_60, CAN Based Steering Angle, Steering Data: ", "", W_Dword, {}, {}, nullptr, nullptr, PrintSteeringData, TakeSteeringData},  // 264
    {"Ext Data Struct No 2 - Rd1_10_60, Max_Speed is Dafault Speed On: ", "###0", W_Dword, NEW_CUR(gArdo, Xds2MaxSpeedIsDafaultSpeedOn)},  // 265
    {"Ext Data Struct No 2 - Rd1_10_60, Aux IGN Settings: ", "", W_Dword, {}, {}, nullptr, nullptr, PrintAuxIgn, TakeAuxIgn},  // 266
    {"Ext Data Struct No 2 - Rd1_10_60, CAN Based Aux IGN, CAN Parameters: ", "", W_Dword, {}, {}, nullptr, nullptr, PrintAuxIgnParams, TakeAuxIgnParams},  // 267
    {"Ext Data Struct No 2 - Rd1_10_60, CAN Based Park_Brake/Foot_Brake, CAN Parameters: ", "", W_Dword, {}, {}, nullptr, nullptr, PrintParkBrake, TakeParkBrake},  // 268
    {"Ext Data Struct No 2 - Rd1_10_60, CAN Based AltFoot_Brake, CAN Parameters: ", "", W_Dword, {}, {}, nullptr, nullptr, PrintAltFootBrake, TakeAltFootBrake},  // 269
    {"Ext Data Struct No 2 - Rd1_10_60, CAN Based Tach, CAN Parameters: ", "", W_Dword, {}, {}, nullptr, nullptr, PrintTach, TakeTach},  // 270
    {"Ext Data Struct No 2 - Rd1_10_60, JoyStick Ctrl, JoyStick Dual Apps On: ", "###0", W_Dword, ONCE(gArdo_Xds2JoyStickCtrlJoyStickDualAppsOn)},  // 271
    {"Ext Data Struct No 2 - Rd1_10_60, IGN or Aux IGN, IN Off -> Apps Idle, Turned On: ", "###0", W_Dword, ONCE(gArdo_Xds2IGNOrAuxIGNINOffAppsIdleTurnedOn), nullptr, DualAppsNeedsJoystick},  // 272
    {"Ext Data Struct No 2 - Rd1_10_60, Spd Change Fast to Slow Idle/Plugging Settings: ", "", W_Dword, {}, {}, nullptr, nullptr, PrintSpeedChange, TakeSpeedChange},  // 273
    {"Ext Data Struct No 2 - Rd1_10_60, Separate Forw/Rev Speed Limits: ", "", W_Dword, {}, {}, nullptr, nullptr, PrintSpeedSets1To4, HoldSpeedSets1To4},  // 274
    {"Ext Data Struct No 2 - Rd1_10_60, Separate Forw/Rev Speed Limits: ", "", W_Dword, {}, {}, nullptr, nullptr, PrintSpeedSets5To8, TakeSpeedSets},  // 275
    {"Ext Data Struct No 2 - Rd1_10_60, HV Idle Switch Drive on Pin: ", "###0", W_Dword, ONCE(gArdo_Xds2HVIdleSwitchDriveOnPin), nullptr, TakeHvIdlePin, PrintHvIdlePin},  // 276
    {"Ext Data Struct No 2 - Rd18_T6, LandSpd on Pin4: ", "###0", W_Dword, gArdo_Xds2LandSpdOnPin4, gArdoCur.Xds2LandSpdOnPin4},  // 277
    {"Ext Data Struct No 2 - Rd18_T6, LandSpd on Pin6: ", "###0", W_Dword, gArdo_Xds2LandSpdOnPin6, gArdoCur.Xds2LandSpdOnPin6, nullptr, LandSpeedPins},  // 278
    {"Ext Data Struct No 2 - Rd18_T6, IGNKey Out EN: ", "###0", W_Dword, ONCE(gArdo_Xds2IGNKeyOutEN)},  // 279
    {"Ext Data Struct No 2 - Rd18_T6, InpA ENG Off: ", "###0", W_Dword, ONCE(gArdo_Xds2InpAENGOff)},  // 280
    {"Ext Data Struct No 2 - Rd18_T6, InpB ENG Off: ", "###0", W_Dword, ONCE(gArdo_Xds2InpBENGOff)},  // 281
    {"Ext Data Struct No 2 - Rd18_T6, InpC ENG Off: ", "###0", W_Dword, ONCE(gArdo_Xds2InpCENGOff)},  // 282
    {"Ext Data Struct No 2 - Rd18_T6, InpD ENG Off: ", "###0", W_Dword, ONCE(gArdo_Xds2InpDENGOff), nullptr, IgnKeyOut},  // 283
    {"Ext Data Struct No 2 - Rd1x_10-60, Apps StartUp ByPass ON: ", "###0", W_Dword, ONCE(gArdo_Xds2AppsStartUpByPassON)},  // 284
};
// clang-format on

}  // namespace

const std::span<const FileLine> kArdoStandardLines = kLines;

void ArdoStandard_BeginRead() {
  gCanAppsDataMissing = false;
  gChassisCanStepDone = false;
  gSpeedSets1To4Text.clear();
  // Kept by the settings reset for the module's reads: a file sets it from
  // line 203 or leaves it at 0.
  gArdoCur.ChassisCanType = 0;
}

void ArdoStandard_Absent() {
  gArdoCur.ChassisCanType = 0;
  ChassisCanChoicesToScreens();
}

void ArdoStandard_AfterBlock() {
  // A block that ended before line 213: the chassis CAN choices it lacks
  // are 0 (the rest of that step needs the line's scale).
  if (!gChassisCanStepDone) ChassisCanChoicesToScreens();
  if (gCanAppsDataMissing) {
    // An older file: no data line after the CAN Apps lines.
    gCanAppsDataMissing = false;
    CanBusRec& d = gArdo_Xds2CanDefLoad;
    d.BigEndian = 0;
    d.AppsMin = 0;
    DeriveCanApps();
    d.SpeedScale = 64;
    if (gPfArdo_CANBasedApps != 0) gArdoCur.ArdoCanAppsRec = d;
  }
  if (gPfArdo_ForwAndRevSpeedsForSpeeds18 != 0) return;
  // The speed sets from the common speed limits 1 to 8.
  ArdoSettings& c = gArdoCur;
  for (size_t k = 0; k < 8; ++k) {
    const CommonLimit limit = CommonLimitOf(c, k);
    c.Xds2SeparateForwRevSpeedLimits[k] = CommonLimitSet(limit);
    c.Xds2SpeedSetEntries.Entries[k].Apps1Dig = limit.dig1;
    c.Xds2SpeedSetEntries.Entries[k].Apps2Dig = limit.dig2;
  }
}
