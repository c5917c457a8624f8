// Shift-lock (Tessarin) settings: the thirteen range checks and the images
// of the standard structure (first-generation and Gen 2 layouts,
// Chk_Tessarin_Std) and of Ext Data Struct No 1 (shift-lock and soft-stop
// modes, Chk_Tessarin_ExtDs1). All words high byte first.
//
// First-generation layout (gGen2Product = 0):
//   OFFSET  SIZE  MEANING
//   5, 7    2, 2  release and set throttle voltage (counts)
//   9, 11   2, 2  high and low speed limit (period, 2 us ticks)
//   13, 15  2, 2  their delays (0.512 ms)
//   17      2     idle delay (10 ms)
//   19, 20  1, 1  option bytes
//   21-28   2x4   engine-brake / enable-gear max throttle, APPS1 then APPS2
//   29      2     turn-off delay (0.01 s)
//   31-38   2x4   WOT APPS1, WOT APPS2, idle APPS1, idle APPS2
//   39, 40  1, 1  speed sensor signal, aux input delay (0.25 s)
//   41      2     lift truck ID
//   43-50         traction (with the traction feature)
//
// Gen 2 layout: 5-8 identification bytes, speed sensor signal and the
// shared inputs (9-18), traction and EAT bytes 19-36, feature word 37,
// option words 39-42, shift-lock fields 43-65 (speeds in 16 us ticks), the
// de-clutch and pedal fractions 69-84; then the feature blocks (EAT,
// traction, wet brake, trans brake, mast limit, soft stop) overwrite their
// bytes in that order.
//
// Ext Data Struct No 1: 5-7 feature word, 8-10 option word, then the
// shift-lock fields from 11 (or the soft-stop fields from 13).
//
// Mast-limit and soft-stop controllers skip the range checks; the values
// that still reach the image must then at least fit their 16-bit fields,
// so nothing wraps into the module.
#include <algorithm>
#include <optional>

#include "settings/scaling_state.h"
#include "settings/input_range.h"
#include "settings/limit_table.h"
#include "settings/setting_limits.h"
#include "settings/settings_records.h"
#include "settings/shared_input_layout.h"
#include "settings/shared_inputs.h"
#include "settings/validate.h"

// The Gen 2 throttle increment in counts, as last encoded.
uint16_t gThrottleIncrementsCount = 0;

namespace {

TessarinSettings& ShiftLockN = gTessNew;

bool WideBand() { return gPfTess_WideBandSpeedSensorAMP != 0 || gXds1WideBandSpeedSensorONEnabled != 0; }

Real Flip1(Real v) { return Input_Is_Inverted() == 1 ? Input_Flip(v) : v; }
Real Flip2(Real v) { return Input_Is_Inverted2() == 1 ? Input_Flip2(v) : v; }
Real Speed16Real(Real f) { return ((1.0L / (WideBand() ? f / 4.0L : f)) / 0.000002L) / 8.0L; }
// The checked fields keep a value the range checks take on a count whose
// value they take too (7.8 Hz is 8012.8 ticks of 16 us: 8013 reads back
// as 7.7998 Hz, 8012 as 7.8008 Hz; 0.5 V is 102.4 counts: 102 reads back
// as 0.498 V), so the next PROGRAM of what READ gives is not refused.
uint16_t Speed16Within(Real f, Real lo, Real hi) {
  const Real d = WideBand() ? 4.0L : 1.0L;
  return Count_Of16Within(scale::kPeriod16us, f / d, lo / d, hi / d);
}
uint16_t SpeedHigh16(Real f) { return Speed16Within(f, kTessSpeedLimitHighMinHz, gEngineSpeedScale); }
uint16_t SpeedLow16(Real f) { return Speed16Within(f, kTessSpeedLimitLowMinHz, gEngineSpeedScale2); }
uint16_t SpeedHigh2(Real f) { return Count_Of16Within(scale::kPeriod2us, f, kTessSpeedLimitHighMinHz, gEngineSpeedScale); }
uint16_t SpeedLow2(Real f) { return Count_Of16Within(scale::kPeriod2us, f, kTessSpeedLimitLowMinHz, gEngineSpeedScale2); }
uint16_t Apps1Counts(Real v) { return Count_Of16Within(scale::kInput5V, v, kTessApps1MinV, kTessAppsMaxV); }
uint16_t Apps2Counts(Real v) { return Count_Of16Within(scale::kInput5V, v, kTessApps2MinV, kTessAppsMaxV); }
uint8_t Aux() { return gTess_EnableAuxInput == 0 ? 0 : Count_Of8(scale::kQuarterSeconds, gTess_AuxInputDelay); }

// ---- Checks ----

enum class Enc { None, Period, Delay512, Idle10, Counts1, Counts2 };

struct TessCheck {
  Real (*value)();  // the value tested
  Real (*lo)();
  Real (*hi)();
  Enc enc;          // how the value reaches the image (None: a relation)
  const char* message;
};

Real Const(Real v) { return v; }
#define K(v) [] { return Const(v); }

const TessCheck kChecks[] = {
    {[] { return ShiftLockN.SpeedLimitHighHz; }, K(kTessSpeedLimitHighMinHz), [] { return gEngineSpeedScale; }, Enc::Period,
     "Invalid Speed Limit (High) [Hz]"},
    {[] { return ShiftLockN.SpeedLimitHighHz >= ShiftLockN.SpeedLimitLowHz ? 1.0L : 0.0L; }, K(1.0L), K(1.0L), Enc::None,
     "Invalid Speed Limit (Low) [Hz]"},
    {[] { return ShiftLockN.SpeedLimitLowHz; }, K(kTessSpeedLimitLowMinHz), [] { return gEngineSpeedScale2; }, Enc::Period,
     "Invalid Speed Limit (Low) [Hz]"},
    {[] { return ShiftLockN.SpeedLimitHighDelayMs; }, K(kTessSpeedDelayMinMs), K(kTessSpeedDelayMaxMs), Enc::Delay512,
     "Invalid Spd Limit (High) Delay"},
    {[] { return ShiftLockN.SpeedLimitLowDelayMs; }, K(kTessSpeedDelayMinMs), K(kTessSpeedDelayMaxMs), Enc::Delay512,
     "Invalid Spd Limit (Low) Delay"},
    {[] { return Input_Map(ShiftLockN.ThrottleV2); }, K(kTessApps1MinV), K(kTessAppsMaxV), Enc::Counts1,
     "Invalid Throttle (Set Delay) [V]"},
    {[] { return Input_Map(ShiftLockN.ThrottleV); }, K(kTessApps1MinV), K(kTessAppsMaxV), Enc::Counts1,
     "Invalid Throttle (Release Delay) [V]"},
    {[] { return ShiftLockN.ThrottleV <= ShiftLockN.ThrottleV2 ? 1.0L : 0.0L; }, K(1.0L), K(1.0L), Enc::None,
     "Invalid Throttle (Release Delay) [V]"},
    {[] { return ShiftLockN.IdleDelayMs; }, K(kTessIdleDelayMinMs), K(kTessIdleDelayMaxMs), Enc::Idle10,
     "Invalid Idle (to Shift) Delay"},
    {[] { return Input_Map(ShiftLockN.EngineBrakeMaxThrottleApps1V); }, K(kTessApps1MinV), K(kTessAppsMaxV), Enc::Counts1,
     "Invalid Engine Brake Max Throttle - APPS1"},
    {[] { return Input_Map(ShiftLockN.EnableGearMaxThrottleApps1V); }, K(kTessApps1MinV), K(kTessAppsMaxV), Enc::Counts1,
     "Invalid Enable Gear Max Throttle - APPS1"},
    {[] { return Input_Map_Inv(ShiftLockN.EngineBrakeMaxThrottleApps2V); }, K(kTessApps2MinV), K(kTessAppsMaxV), Enc::Counts2,
     "Invalid Engine Brake Max Throttle - APPS2"},
    {[] { return Input_Map_Inv(ShiftLockN.EnableGearMaxThrottleApps2V); }, K(kTessApps2MinV), K(kTessAppsMaxV), Enc::Counts2,
     "Invalid Enable Gear Max Throttle - APPS2"},
};
#undef K

// The stored settings value behind each checked value, for the field
// check: the same order as kChecks.
Real StoredValue(int i) {
  switch (i) {
    case 0: return ShiftLockN.SpeedLimitHighHz;
    case 2: return ShiftLockN.SpeedLimitLowHz;
    case 3: return ShiftLockN.SpeedLimitHighDelayMs;
    case 4: return ShiftLockN.SpeedLimitLowDelayMs;
    case 5: return ShiftLockN.ThrottleV2;
    case 6: return ShiftLockN.ThrottleV;
    case 8: return ShiftLockN.IdleDelayMs;
    case 9: return ShiftLockN.EngineBrakeMaxThrottleApps1V;
    case 10: return ShiftLockN.EnableGearMaxThrottleApps1V;
    case 11: return ShiftLockN.EngineBrakeMaxThrottleApps2V;
    case 12: return ShiftLockN.EnableGearMaxThrottleApps2V;
    default: return 0;
  }
}

// The integer a checked value becomes in the standard-structure image,
// before its low 16 bits are taken.
Real FieldValue(int i, Enc enc) {
  const Real v = StoredValue(i);
  const bool gen2 = gGen2Product != 0;
  switch (enc) {
    case Enc::Period: return gen2 ? Speed16Real(v) : (1.0L / v) / 0.000002L;
    case Enc::Delay512: return v / 0.512L;
    case Enc::Idle10: return v / 10.0L;
    case Enc::Counts1: return (gen2 ? Flip1(v) : v) * 1024.0L / 5.0L;
    case Enc::Counts2: return (gen2 ? Flip2(v) : v) * 1024.0L / 5.0L;
    case Enc::None: return 0;
  }
  return 0;
}

// Whether checked value i still reaches the Gen 2 image: the mast-limit
// block overwrites every shift-lock field, the soft-stop block the
// engine-brake and enable-gear fields.
bool ReachesImage(int i) {
  if (gGen2Product == 0) return true;
  if (gPfTess_MastLimitController != 0) return false;
  if (gPfTess_SoftStopController != 0) return i < 9;
  return true;
}

int32_t RangeChecks() {
  for (const TessCheck& c : kChecks) {
    const Real v = c.value();
    if (!(v >= c.lo() && v <= c.hi())) return Chk_Reject(c.message);
  }
  return 1;
}

// The field check of the controllers that skip the ranges.
int32_t FieldChecks() {
  for (int i = 0; i < static_cast<int>(std::size(kChecks)); ++i) {
    const TessCheck& c = kChecks[i];
    if (c.enc == Enc::None || !ReachesImage(i)) continue;
    // A zero frequency packs as 0, as everywhere (its module held 0 there);
    // a setting that is not a number, or a finite value FIX cannot fit into
    // 16 bits, is refused.
    if (!Real_IsFinite(c.value())) return Chk_Reject(c.message);
    const Real x = FieldValue(i, c.enc);
    if (Real_IsFinite(x) && (x <= -1.0L || x >= 65536.0L)) return Chk_Reject(c.message);
  }
  return 1;
}

// ---- Option fields ----

// The option-word bits both Gen 2 and Ext Data Struct No 1 images share:
// de-clutch, pedal dance, brake-pedal de-clutch, resume gear, trans brake.
uint32_t FeatureOptionBits() {
  uint32_t w = 0;
  if (gPfTess_ElectricDeClutch != 0 && gTess_Xds1ElectricDeClutchTurnedONEnabled != 0) w |= 1u << 4;
  if (gPfTess_ElectricDeClutch != 0 && gPfTess_ElectricDeClutchSignalFlipEnabled != 0 &&
      gTess_Xds1ElectricDeClutchTurnedActiveOnIronON != 0)
    w |= 1u << 5;
  if (gPfTess_PedalDanceFieldCaptureEnabled != 0 && gTess_Xds1PedalDanceONEnabled != 0) w |= 1u << 9;
  if (gPfTess_BreakPedalDeClutchEnabled != 0 && gTess_Xds1BreakPedalDeClutchONEnabled != 0) w |= 1u << 10;
  if (gPfTess_ElectricDeClutchResumePreviousGearEnable != 0 && gTess_Xds1ElectricDeClutchResumeTurnedONEnable != 0)
    w |= 1u << 8;
  if (gPfTess_TransBrake != 0 && ShiftLockN.Xds1TransBrakeTurnedON != 0) w |= 1u << 3;
  if (gPfTess_TransBrake != 0 && ShiftLockN.Xds1TransBrakeSlowDownTurnedON != 0) w |= 1u << 2;
  return w;
}

uint32_t ShiftLockOptionBits() {
  uint32_t w = 0;
  if (ShiftLockN.EnableThrottleDelay != 0) w |= 1u << 1;
  if (gTess_AuxInputInActiveGND != 0) w |= 1u << 5;
  if (ShiftLockN.EnableShiftAboveThrehsoldLimitHigh != 0) w |= 1u << 6;
  if (ShiftLockN.EnableEngineBrake != 0) w |= 1u << 7;
  return w;
}

void ApplyFaultCodes(LinkBuf& image, int at) {
  image[static_cast<size_t>(at)] = static_cast<uint8_t>(ShiftLockN.OptionWord2);
  if (gPfTess_AppsCodesStoredInTessarinFaults != 0) image[static_cast<size_t>(at)] = gArdo_Faults & 0x0F;
}

// ---- Standard structure, first generation ----

void EncodeGen1(LinkBuf& image) {
  uint8_t a = 0;
  if (gTractionEnabled != 0) a |= 1u << 0;
  if (ShiftLockN.EnableThrottleDelay != 0) a |= 1u << 1;
  if (gPfTess_APPSCapture != 0) a |= 1u << 3;
  if (gTess_AuxInputInActiveGND != 0) a |= 1u << 5;
  if (ShiftLockN.EnableShiftAboveThrehsoldLimitHigh != 0) a |= 1u << 6;
  if (ShiftLockN.EnableEngineBrake != 0) a |= 1u << 7;
  // Bits 2 and 4, which no switch holds, go back as the module holds them
  // (the image holds its block; READ takes nothing from them).
  a |= image[19] & 0x14u;
  ShiftLockN.Gen1OptionByte = a;
  ShiftLockN.Gen1OptionByte2 = ShiftLockN.OutputFaultDetected != 0 ? 1 : 0;

  Image_Be16(image, 5, Apps1Counts(ShiftLockN.ThrottleV));
  Image_Be16(image, 7, Apps1Counts(ShiftLockN.ThrottleV2));
  Image_Be16(image, 9, SpeedHigh2(ShiftLockN.SpeedLimitHighHz));
  Image_Be16(image, 11, SpeedLow2(ShiftLockN.SpeedLimitLowHz));
  Image_Be16(image, 13, Enc_D512(ShiftLockN.SpeedLimitHighDelayMs));
  Image_Be16(image, 15, Enc_D512(ShiftLockN.SpeedLimitLowDelayMs));
  Image_Be16(image, 17, Enc_D10(ShiftLockN.IdleDelayMs));
  image[19] = ShiftLockN.Gen1OptionByte;
  image[20] = ShiftLockN.Gen1OptionByte2;
  Image_Be16(image, 21, Apps1Counts(ShiftLockN.EngineBrakeMaxThrottleApps1V));
  Image_Be16(image, 23, Apps1Counts(ShiftLockN.EnableGearMaxThrottleApps1V));
  Image_Be16(image, 25, Apps2Counts(ShiftLockN.EngineBrakeMaxThrottleApps2V));
  Image_Be16(image, 27, Apps2Counts(ShiftLockN.EnableGearMaxThrottleApps2V));
  Image_Be16(image, 29, Enc_Cs(gTurnOFFDelayS));
  Image_Be16(image, 31, Enc_Counts(gWOTApps1V));
  Image_Be16(image, 33, Enc_Counts(gWOTApps2V));
  Image_Be16(image, 35, Enc_Counts(gIdleApps1V));
  Image_Be16(image, 37, Enc_Counts(gIdleApps2V));
  image[39] = gVehicleSpeedSensorSignalHex;
  image[40] = Aux();
  Image_Be16(image, 41, gLiftTruckID);
  if (gPfTess_Traction != 0) {
    image[43] = static_cast<uint8_t>(gMaxSpeedDifferentialBeforeTraction);
    image[44] = static_cast<uint8_t>(gMaxSpeedDifferentialDuringTraction);
    image[45] = static_cast<uint8_t>(gIdleMultiplier);
    image[46] = static_cast<uint8_t>(gNoiseMargin);
    Image_Be16(image, 47, Enc_Period2(gWOTSpeedPerHz));
    image[49] = static_cast<uint8_t>(gMaxSpeedDifferential2BeforeTraction);
    image[50] = static_cast<uint8_t>(gMaxSpeedDifferential2OnSet);
  }
}

// ---- Standard structure, Gen 2 ----

uint32_t Gen2OptionWord() {
  uint32_t w = ShiftLockOptionBits();
  const bool mast = gPfTess_MastLimitController != 0, soft = gPfTess_SoftStopController != 0;
  if (gPfTess_SpeedSensorFilteringCapable != 0 && gTess_FilterSpeedSensorPulsesThatExceedMaxSpee != 0) w |= 1u << 11;
  if (gPfTess_SpeedSensorFilteringCapable != 0 && gTess_FilterIncrementalSpeedSensorPulsesThatEx != 0) w |= 1u << 12;
  if (mast && ShiftLockN.MastLimitDynamicMastPressureCompensation2 != 0) w |= 1u << 14;
  if (mast && ShiftLockN.MastLimitUpperMastPressureCompensationTu != 0) w |= 1u << 13;
  if (mast && ShiftLockN.TiltLimitTurnedON != 0) w |= 1u << 9;
  // Bit 14 goes back as the soft-stop reading found it (COPY brings it into
  // New); no screen edits it in this layout.
  if (soft && ShiftLockN.SoftStopBit14 != 0) w |= 1u << 14;
  if (soft && ShiftLockN.SoftStopNegativeTiltSensorPulseDetectedB != 0) w |= 1u << 13;
  return w | FeatureOptionBits();
}

// The bits of the Gen 2 option word that a switch of the module's
// features writes; READ takes nothing from the others.
uint32_t Gen2OptionWritten() {
  const bool mast = gPfTess_MastLimitController != 0, soft = gPfTess_SoftStopController != 0;
  uint32_t w = 0xE2;  // throttle delay, aux input level, shift above the high limit, engine brake
  if (gPfTess_ElectricDeClutch != 0) w |= 0x30;
  if (gPfTess_PedalDanceFieldCaptureEnabled != 0 || mast) w |= 1u << 9;
  if (gPfTess_BreakPedalDeClutchEnabled != 0) w |= 1u << 10;
  if (gPfTess_ElectricDeClutchResumePreviousGearEnable != 0) w |= 1u << 8;
  if (gPfTess_TransBrake != 0) w |= 0x0C;
  if (gPfTess_SpeedSensorFilteringCapable != 0) w |= 0x1800;
  if (mast || soft) w |= 0x6000;
  return w;
}

// The bits of the structure-1 option word the image writes: those of the
// module's features, the shift-lock switches (or the soft stop's two).
uint32_t ExtDs1OptionWritten(bool soft) {
  uint32_t w = soft ? 0x6000u : 0xE2u;
  if (gPfTess_ElectricDeClutch != 0) w |= 0x30;
  if (gPfTess_PedalDanceFieldCaptureEnabled != 0) w |= 1u << 9;
  if (gPfTess_BreakPedalDeClutchEnabled != 0) w |= 1u << 10;
  if (gPfTess_ElectricDeClutchResumePreviousGearEnable != 0) w |= 1u << 8;
  if (gPfTess_TransBrake != 0) w |= 0x0C;
  return w;
}

// The shift lock's own block as the module holds it at this PROGRAM
// (ShiftLock_NoteOwnBlock).
struct OwnBlock {
  bool noted = false;
  LinkBuf held{};
};
OwnBlock& Own() {
  static OwnBlock own;
  return own;
}

Real ShiftLockNoiseMarginDivisor() {
  const Real s = gWOTSpeedPerHz;
  return s >= 977 ? 16 : s >= 489 ? 8 : s >= 245 ? 4 : s >= 123 ? 2 : 1;
}

// The rows of the Gen 2 layout that carry the shared inputs and the
// traction values (9-28): the turn-off delay, the pedal calibration, the
// WOT speed (with speed-sensor filtering or traction) and the traction
// bytes. The speed-sensor filtering's WOT speed at 25-26 is the same period
// the traction rows write there.
void SharedRowsGen2(LinkBuf& image) {
  if (gPfTess_SpeedSensorFilteringCapable != 0) Image_Be16(image, 25, Enc_Period16(gWOTSpeedPerHz));
  Image_Be16(image, 9, Enc_Cs(gTurnOFFDelayS));
  Image_Be16(image, 11, Enc_Counts(gWOTApps1V));
  Image_Be16(image, 13, Enc_Counts(gWOTApps2V));
  Image_Be16(image, 15, Enc_Counts(gIdleApps1V));
  Image_Be16(image, 17, Enc_Counts(gIdleApps2V));

  if (gPfTess_Traction != 0) {
    image[21] = static_cast<uint8_t>(gMaxSpeedDifferentialBeforeTraction);
    image[22] = static_cast<uint8_t>(gMaxSpeedDifferentialDuringTraction);
    if (gPfTess_Gen2TractionEnabled == 0) {
      image[23] = static_cast<uint8_t>(gIdleMultiplier);
      image[24] = static_cast<uint8_t>(gNoiseMargin);
      Image_Be16(image, 25, Enc_Period16(gWOTSpeedPerHz));
      image[27] = static_cast<uint8_t>(gMaxSpeedDifferential2BeforeTraction);
      image[28] = static_cast<uint8_t>(gMaxSpeedDifferential2OnSet);
    } else {
      gNoiseMarginCount = (16776704.0L * gNoiseMarginHz) / (62500.0L * ShiftLockNoiseMarginDivisor());
      Image_Be16(image, 23, Low16(Real_RoundEven(gNoiseMarginCount)));
      Image_Be16(image, 25, Enc_Period16(gWOTSpeedPerHz));
      Image_Be16(image, 27, Count_Of16(scale::kWhole, gKp));
      gThrottleIncrementsCount = Count_Of16(scale::kThrottleIncrementMv, gThrottleIncrements);
      Image_Be16(image, 19, gThrottleIncrementsCount);
    }
  }
}

void EncodeGen2(LinkBuf& image) {
  uint32_t t = 0;
  if (gPfTess_Traction != 0 && gTractionEnabled != 0) t |= 1u << 0;
  if (gPfTess_ElectricDeClutchResumePreviousGearEnable2 != 0 && ShiftLockN.Xds1EATCtrlRTurnedON != 0) t |= 1u << 1;
  if (gPfTess_Gen2TractionSignalSmoothing3Spd != 0) {
    if (gTractionForSpeed1 != 0) t |= 1u << 3;
    if (gTractionForSpeed2 != 0) t |= 1u << 4;
    if (gTractionForSpeed3 != 0) t |= 1u << 5;
  } else if (gPfTess_Gen2TractionEnabled != 0) {
    t |= 0x38;
  }
  // The bits of a feature the module lacks, and those no switch writes,
  // go back as the module holds them (the image holds its block): READ
  // takes nothing from them.
  uint32_t written = 0;
  if (gPfTess_Traction != 0) written |= 1u << 0;
  if (gPfTess_ElectricDeClutchResumePreviousGearEnable2 != 0) written |= 1u << 1;
  if (gPfTess_Gen2TractionSignalSmoothing3Spd != 0 || gPfTess_Gen2TractionEnabled != 0) written |= 0x38;
  t |= image[7] & ~written & 0xFFu;
  gTractionOptionBits_New = static_cast<int32_t>(t);
  // The option word's bits no switch writes go back as the module holds them.
  const uint32_t heldOptions = static_cast<uint32_t>(image[39]) << 8 | image[40];
  ShiftLockN.OptionWord = static_cast<int32_t>(Gen2OptionWord() | (heldOptions & ~Gen2OptionWritten() & 0xFFFFu));
  ShiftLockN.OptionWord2 = ShiftLockN.OutputFaultDetected != 0 ? 0x0100 : 0;

  image[5] = static_cast<uint8_t>(gEcmIdByte5);
  image[6] = static_cast<uint8_t>(gEcmOptionBits);
  Image_Be16(image, 37, static_cast<uint32_t>(gTess_FeatureWord));
  image[7] = static_cast<uint8_t>(gTractionOptionBits_New);
  Image_Be16(image, 39, static_cast<uint32_t>(ShiftLockN.OptionWord));
  image[41] = static_cast<uint8_t>(ShiftLockN.OptionWord2 >> 8);
  ApplyFaultCodes(image, 42);
  Image_Be16(image, 43, Apps1Counts(Flip1(ShiftLockN.ThrottleV)));
  Image_Be16(image, 45, Apps1Counts(Flip1(ShiftLockN.ThrottleV2)));
  Image_Be16(image, 47, SpeedHigh16(ShiftLockN.SpeedLimitHighHz));
  Image_Be16(image, 49, SpeedLow16(ShiftLockN.SpeedLimitLowHz));
  Image_Be16(image, 51, Enc_D512(ShiftLockN.SpeedLimitHighDelayMs));
  Image_Be16(image, 53, Enc_D512(ShiftLockN.SpeedLimitLowDelayMs));
  Image_Be16(image, 55, Enc_D10(ShiftLockN.IdleDelayMs));
  Image_Be16(image, 57, Apps1Counts(Flip1(ShiftLockN.EngineBrakeMaxThrottleApps1V)));
  Image_Be16(image, 59, Apps1Counts(Flip1(ShiftLockN.EnableGearMaxThrottleApps1V)));
  Image_Be16(image, 61, Apps2Counts(Flip2(ShiftLockN.EngineBrakeMaxThrottleApps2V)));
  Image_Be16(image, 63, Apps2Counts(Flip2(ShiftLockN.EnableGearMaxThrottleApps2V)));
  image[65] = Aux();
  // The de-clutch delays are the module's only with the electric de-clutch,
  // and READ takes them only then: without it the words of 69-72 (a mast
  // limit's tilt-limit override counter, or what else the module keeps
  // there) go back as the module holds them, unless a feature block below
  // writes its own values there.
  if (gPfTess_ElectricDeClutch != 0) {
    Image_Be16(image, 69, Count_Of16(scale::kCentiseconds, gTess_Xds1ElectricDeClutchHighSpeedDelayS));
    Image_Be16(image, 71, Count_Of16(scale::kCentiseconds, gTess_Xds1ElectricDeClutchLowSpeedDelayS));
  }
  Image_Be16(image, 73, Count_Of16(scale::kCentiseconds, ShiftLockN.Xds1BreakPedalDeClutchDelayS));
  Image_Be16(image, 75, Enc_Counts(Flip1(ShiftLockN.Xds1BreakPedalMaxApps1V)));
  Image_Be16(image, 77, Count_Of16(scale::kFraction16384, ShiftLockN.Xds1ThrottleDelaySet));
  Image_Be16(image, 79, Count_Of16(scale::kFraction16384, ShiftLockN.Xds1ThrottleDelayReset));
  Image_Be16(image, 81, Count_Of16(scale::kFraction16384, ShiftLockN.Xds1EngineBreakMaxApps));
  Image_Be16(image, 83, Count_Of16(scale::kFraction16384, ShiftLockN.Xds1BreakPedalMaxApps1));

  if (gPfTess_ElectricDeClutchResumePreviousGearEnable2 != 0) {
    gTess_EatShiftUpTotalHz = ShiftLockN.Xds1EATCtrlRShiftOffSetHz + ShiftLockN.Xds1EATCtrlRShiftUpHz;
    gTess_EatShiftDownTotalHz = ShiftLockN.Xds1EATCtrlRShiftOffSetHz + ShiftLockN.Xds1EATCtrlRShiftDownHz;
    Image_Be16(image, 29, Enc_Period16(gTess_EatShiftUpTotalHz));
    Image_Be16(image, 31, Enc_Period16(gTess_EatShiftDownTotalHz));
    Image_Be16(image, 33, Count_Of16(scale::kTenths, ShiftLockN.Xds1EATCtrlRShiftOffSetHz));
    Image_Be16(image, 35, Count_Of16(scale::kWhole, static_cast<Real>(ShiftLockN.Xds1EATCtrlRFilterCount)));
  }

  image[8] = gVehicleSpeedSensorSignalHex;
  SharedRowsGen2(image);

  if (gPfTess_WetBrakeController != 0) {
    if (gPfTess_GNDSwitched == 0) {
      Image_Be16(image, 67, ShiftLockN.WetBrakePWMFrequency);
      Image_Be16(image, 69, ShiftLockN.WetBrakePWMPeriodPR3);
      Image_Be16(image, 71, ShiftLockN.WetBrakeDutyCycle);
    } else {
      Image_Be16(image, 73, ShiftLockN.WetBrakePWMFrequency);
      Image_Be16(image, 75, ShiftLockN.WetBrakePWMPeriodPR3);
      Image_Be16(image, 77, ShiftLockN.WetBrakeDutyCycle);
      Image_Be16(image, 79, Enc_Period16(ShiftLockN.WetBrakeApplyPWMAboveThisSpeed));
      Image_Be16(image, 81, Enc_Period16(ShiftLockN.WetBrakeNOPWMBelowThisSpeed));
      Image_Be16(image, 83, Enc_D10(ShiftLockN.WetBrakeStartUpTimer));
    }
  }

  if (gPfTess_TransBrake != 0) {
    Image_Be16(image, 73, ShiftLockN.Xds1TransBrakePWMFrequency);
    Image_Be16(image, 75, ShiftLockN.Xds1TransBrakePWMPeriodPR3);
    Image_Be16(image, 77, ShiftLockN.Xds1TransBrakeDutyCycle);
    Image_Be16(image, 67, ShiftLockN.Xds1TransBrakeDutyCycle2);
    Image_Be16(image, 79, Enc_Period16(ShiftLockN.Xds1TransBrakeSetSpeedHz));
    Image_Be16(image, 81, Enc_Period16(ShiftLockN.Xds1TransBrakeResetSpeedHz));
    Image_Be16(image, 83, ShiftLockN.Xds1TransBrakePWMPeriodPR32);
  }

  if (gPfTess_MastLimitController != 0) {
    Image_Be16(image, 43, Enc_Counts(ShiftLockN.MastLimitLoadLimitHiV));
    Image_Be16(image, 45, Enc_Counts(ShiftLockN.MastLimitLoadLimitLoV));
    Image_Be16(image, 51, Enc_D10(ShiftLockN.MastLimitLoadLimitHiSetTimeMs));
    Image_Be16(image, 53, Enc_D10(ShiftLockN.MastLimitLoadLimitLoResetTimeMs));
    Image_Be16(image, 73, Low16(Real_RoundEven(ShiftLockN.MastLimitWarningHornONTimeMs / 10.0L)));
    Image_Be16(image, 75, Low16(Real_RoundEven(ShiftLockN.MastLimitWarningHornOFFTimeMs / 10.0L)));
    Image_Be16(image, 77, static_cast<uint32_t>(ShiftLockN.MastLimitMastPressureFilterTaps));
    Image_Be16(image, 57, Enc_Counts(ShiftLockN.MastLimitDynamicMastPressureCompensation));
    Image_Be16(image, 59, Enc_Counts(ShiftLockN.MastLimitUpperMastPressureCompensationV));
    Image_Be16(image, 61, Enc_Counts(ShiftLockN.MastLimitApps1ClipVoltageV));
    Image_Be16(image, 63, Enc_Counts(ShiftLockN.MastLimitApps2ClipVoltageV));
    Image_Be16(image, 55, Enc_D10(ShiftLockN.MastLimitMeasurementQualificationWindowM));
    Image_Be16(image, 79, Enc_Counts(ShiftLockN.MastLimitMeasurementQualificationVoltage));
    Image_Be16(image, 81, Enc_Counts(ShiftLockN.TiltLimitGoWeightV));
    Image_Be16(image, 83, Enc_Counts(ShiftLockN.TiltLimitNoGoWeightV));
    Image_Be16(image, 47, Count_Of16(scale::kCentiseconds, ShiftLockN.TiltLimitOverrideTimeS));
    Image_Be16(image, 71, static_cast<uint32_t>(ShiftLockN.TiltLimitOverrideTripCounter));
    Image_Be16(image, 67, Enc_Counts(ShiftLockN.TiltLimitDeadHeadWeightV));
    Image_Be16(image, 49, Enc_Counts(ShiftLockN.TiltLimitStaticNoLoadWeightV));
  }

  if (gPfTess_SoftStopController != 0) {
    Image_Be16(image, 69, static_cast<uint16_t>(ShiftLockN.SoftStopPWMFrequency));
    Image_Be16(image, 71, static_cast<uint16_t>(ShiftLockN.SoftStopPWMPeriodPR2));
    Image_Be16(image, 73, Enc_Counts(ShiftLockN.SoftStopVerticalSensorVoltageV));
    Image_Be16(image, 75, static_cast<uint16_t>(ShiftLockN.SoftStopVerticalMastDutyCycle));
    Image_Be16(image, 77, Enc_Counts(ShiftLockN.SoftStopPWMStartPositionSensorVoltageV));
    Image_Be16(image, 79, static_cast<uint16_t>(ShiftLockN.SoftStopPWMStartPositionDutyCycle));
    Image_Be16(image, 57, Enc_Counts(ShiftLockN.SoftStopApps1ClipVoltageV));
    Image_Be16(image, 61, Enc_Counts(ShiftLockN.SoftStopApps2ClipVoltageV));
    Image_Be16(image, 81, static_cast<uint16_t>(ShiftLockN.SoftStopPWMMaxDutyCycle));
    Image_Be16(image, 83, Enc_Counts(ShiftLockN.SoftStopThrottleClipPositionSensorVoltag));
    Image_Be16(image, 59, Enc_Counts(ShiftLockN.SoftStopDeadHeadMastPositionSensorVoltag));
    Image_Be16(image, 63, Enc_Counts(ShiftLockN.SoftStopChassisSensorVoltageV));
  }
}

// The EAT block sends each shift point with the offset added as one
// period: a sum no period holds would reach the module as the low bits of
// a negative or oversized count.
int32_t EatChecks() {
  if (gGen2Product == 0 || gPfTess_ElectricDeClutchResumePreviousGearEnable2 == 0) return 1;
  const Real offset = ShiftLockN.Xds1EATCtrlRShiftOffSetHz;
  if (!ShiftLock_PeriodHolds(offset + ShiftLockN.Xds1EATCtrlRShiftUpHz)) return Chk_Reject("Invalid Shift Up  [Hz]");
  if (!ShiftLock_PeriodHolds(offset + ShiftLockN.Xds1EATCtrlRShiftDownHz))
    return Chk_Reject("Invalid Shift Down  [Hz]");
  return 1;
}

}  // namespace

void ShiftLock_NoteOwnBlock(const LinkBuf& reply) {
  Own().noted = reply[2] == 0x0F && reply[3] == 0x00;
  Own().held = reply;
}

void ShiftLock_ForgetOwnBlock() { Own().noted = false; }

bool ShiftLock_OwnBytesKept(int at, int n) {
  const OwnBlock& o = Own();
  if (!o.noted || gGen2Product == 0 || at < 9 || n < 1 || at + n > 29) return false;
  // The rows as this PROGRAM's image writes them over the block held; the
  // working counts they set are left as they were.
  const Real noiseMargin = gNoiseMarginCount;
  const uint16_t increments = gThrottleIncrementsCount;
  LinkBuf sent = o.held;
  SharedRowsGen2(sent);
  gNoiseMarginCount = noiseMargin;
  gThrottleIncrementsCount = increments;
  return std::equal(sent.begin() + at, sent.begin() + at + n, o.held.begin() + at);
}

int32_t Chk_Tessarin_Std(LinkBuf& image) {
  Speed_Scale_Init();
  const bool bypass = gPfTess_MastLimitController != 0 || gPfTess_SoftStopController != 0;
  if ((bypass ? FieldChecks() : RangeChecks()) == 0) return 0;
  if (EatChecks() == 0) return 0;

  if (gTurnOFFDelayS < 1.0L) gTurnOFFDelayS = 1.0L;
  Image_Prefill(image);
  if (gGen2Product == 0)
    EncodeGen1(image);
  else
    EncodeGen2(image);
  return 1;
}

int32_t Chk_Tessarin_ExtDs1(LinkBuf& image) {
  const bool soft = gPfTess_SoftStopController != 0;
  if (!soft) {
    Speed_Scale_Init();
    if (RangeChecks() == 0) return 0;
  }

  uint32_t w = FeatureOptionBits();
  if (!soft) {
    w |= ShiftLockOptionBits();
  } else {
    if (ShiftLockN.SoftStopNegativeTiltSensorPulseDetectedB != 0) w |= 1u << 13;
    if (ShiftLockN.SoftStopOverrideSwitchIsNormallyClosedTu != 0) w |= 1u << 14;
  }
  ShiftLockN.OptionWord2 = !soft && ShiftLockN.OutputFaultDetected != 0 ? 0x0100 : 0;

  Image_Prefill(image);
  // The option word's bits no switch of the module's features writes go
  // back as the module holds them (the image holds its block).
  const uint32_t held = static_cast<uint32_t>(image[8]) << 16 | static_cast<uint32_t>(image[9]) << 8 | image[10];
  w |= held & ~ExtDs1OptionWritten(soft) & 0xFFFFFFu;
  ShiftLockN.OptionWord = static_cast<int32_t>(w);
  Image_Be24(image, 5, static_cast<uint32_t>(gTess_FeatureWord));
  Image_Be24(image, 8, w);
  if (!soft) {
    image[11] = static_cast<uint8_t>(ShiftLockN.OptionWord2 >> 8);
    ApplyFaultCodes(image, 12);
    Image_Be16(image, 13, Apps1Counts(Flip1(ShiftLockN.ThrottleV)));
    Image_Be16(image, 15, Apps1Counts(Flip1(ShiftLockN.ThrottleV2)));
    Image_Be16(image, 17, SpeedHigh16(ShiftLockN.SpeedLimitHighHz));
    Image_Be16(image, 19, SpeedLow16(ShiftLockN.SpeedLimitLowHz));
    Image_Be16(image, 21, Enc_D512(ShiftLockN.SpeedLimitHighDelayMs));
    Image_Be16(image, 23, Enc_D512(ShiftLockN.SpeedLimitLowDelayMs));
    Image_Be16(image, 25, Enc_D10(ShiftLockN.IdleDelayMs));
    Image_Be16(image, 27, Apps1Counts(Flip1(ShiftLockN.EngineBrakeMaxThrottleApps1V)));
    Image_Be16(image, 29, Apps1Counts(Flip1(ShiftLockN.EnableGearMaxThrottleApps1V)));
    Image_Be16(image, 31, Apps2Counts(Flip2(ShiftLockN.EngineBrakeMaxThrottleApps2V)));
    Image_Be16(image, 33, Apps2Counts(Flip2(ShiftLockN.EnableGearMaxThrottleApps2V)));
    image[35] = Aux();
  } else {
    Image_Be16(image, 13, static_cast<uint16_t>(ShiftLockN.SoftStopPWMFrequency));
    Image_Be16(image, 15, static_cast<uint16_t>(ShiftLockN.SoftStopPWMPeriodPR2));
    Image_Be16(image, 17, Enc_Counts(ShiftLockN.SoftStopVerticalSensorVoltageV));
    Image_Be16(image, 19, static_cast<uint16_t>(ShiftLockN.SoftStopVerticalMastDutyCycle));
    Image_Be16(image, 21, Enc_Counts(ShiftLockN.SoftStopPWMStartPositionSensorVoltageV));
    Image_Be16(image, 23, static_cast<uint16_t>(ShiftLockN.SoftStopPWMStartPositionDutyCycle));
    Image_Be16(image, 25, static_cast<uint16_t>(ShiftLockN.SoftStopPWMMaxDutyCycle));
    Image_Be16(image, 27, Enc_Counts(ShiftLockN.SoftStopThrottleClipPositionSensorVoltag));
    Image_Be16(image, 29, Enc_Counts(ShiftLockN.SoftStopDeadHeadMastPositionSensorVoltag));
    Image_Be16(image, 31, Enc_Counts(ShiftLockN.SoftStopApps1ClipVoltageV));
    Image_Be16(image, 33, Enc_Counts(ShiftLockN.SoftStopApps2ClipVoltageV));
    Image_Be16(image, 35, Enc_Counts(ShiftLockN.SoftStopChassisSensorVoltageV));
    Image_Be16(image, 37, Count_Of16(scale::kSoftStopDuty3v33, ShiftLockN.SoftStopPWMSolenoidCurrentSensorMaxDutyV));
  }
  return 1;
}
