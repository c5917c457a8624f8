// Pieces of the identification-block images shared by both structure
// generations: the server address and text numbers, the throttle checks,
// the speed-control option bits, the traction and throttle values, the
// second names of fields kept elsewhere (PROGRAM's identification-block
// step is commands/id_block_write.cpp).
#include "settings/id_block_encode.h"

#include "settings/scaling_state.h"
#include "settings/limit_table.h"
#include "foundation/format_mask.h"
#include "foundation/number_reader.h"
#include "platform/sys/message_box.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/shared_inputs.h"
#include "settings/telematics_settings.h"
#include "settings/tess_settings.h"
#include "settings/validate.h"

// Combined copies of the filter switches that the speed-control and Tessarin settings each hold.
// IdBlock_SpeedControlWord fills them, and only when filtering is available; otherwise they keep
// their last value until IdBlock_ResetState.
int32_t gFilterSpeedPulsesExceedMax = 0;
int32_t gFilterIncrSpeedPulsesExceedMax = 0;

// These references are second names for the same storage, not copies: a write through either name
// is seen through the other, and nothing has to be kept in step.
uint16_t& gFaultReportFlags_New = gFaultReportBits_New;
int32_t& gInitiateReflashMode = gTelem_InitiateReFlashMode;
uint16_t& gRefDateYear = gArdo_FuelRefYear;
uint8_t& gRefDateMonth = gArdo_FuelRefMonth;
uint8_t& gRefDateDay = gArdo_FuelRefDay;
uint16_t& gRefMileageHi = gArdo_FuelRefMilageHi;
uint16_t& gRefMileageLo = gArdo_FuelRefMilageLo;
uint16_t& gRefFuelUsedHi = gArdo_FuelRefFuelUsedHi;
uint16_t& gRefFuelUsedLo = gArdo_FuelRefFuelUsedLo;
uint16_t& gRefIdleTimeHi = gArdo_FuelRefIdleTimeHi;
uint16_t& gRefIdleTimeLo = gArdo_FuelRefIdleTimeLo;
uint32_t& gEcmMoreFlags = gEcmOptionBits2;
uint32_t& gEcmMoreFlags2 = gEcmOptionBits3;
uint16_t& gEcmIdExtraWord = gEcmIdKeptWord;

// Clears only the two variables defined here. The references above are left out on purpose:
// resetting one would wipe the setting it refers to.
void IdBlock_ResetState() {
  gFilterSpeedPulsesExceedMax = 0;
  gFilterIncrSpeedPulsesExceedMax = 0;
}

namespace {

// A piece of text read by the number reader: its leading decimal number
// (blanks before it skipped, anything after it ignored, so "3 " or a
// trailing carriage return still read 3), 0 when it holds none; the decimal
// point is "." whatever the locale.
int64_t PieceNumber(const std::string& piece) { return Real_RoundEven(Number_Read(piece)); }

// Any non-zero value counts as on, so a flag holding 2 or -1 is treated like 1.
bool On(int32_t flag) { return flag != 0; }

// Both ends belong to the range: 0 and 100 pass a 0 to 100 check. A NaN fails both comparisons and
// is therefore out of range.
bool In(Real v, Real lo, Real hi) { return v >= lo && v <= hi; }

// Holds references, so the checks see the settings themselves. The four members share one type, so
// a caller that lists them in another order still compiles but checks speeds against percent
// limits.
struct TuningSet {
  const Real& speed1;
  const Real& max1;
  const Real& speed2;
  const Real& max2;
};

// Checks 3 to 6 (and 7-10, 11-14) of one tuning set: a failing speed check
// skips the maximum throttle of its range; the range-2 pair always runs.
bool TuningSetPasses(const TuningSet& s) {
  // The table entry is valid only after Limits_Init, which IdBlock_ThrottleChecks calls first.
  const Real top = TuningLimits[62];
  bool ok = true;
  if (!In(s.speed1, 1.0L, top)) {
    Chk_Reject("Invalid Speed Range 1 [Hz] - Throttle Tuning");
    ok = false;
  } else if (!In(s.max1, 0.0L, 100.0L)) {
    Chk_Reject("Invalid Max Throttle (Range 1) [%] - Throttle Tuning");
    ok = false;
  }
  // A separate if, not a further else, so one call can report a fault in each range. A bad speed
  // in range 1 hides only the maximum throttle of range 1.
  if (!In(s.speed2, 1.0L, top)) {
    Chk_Reject("Invalid Speed Range 2 [Hz] - Throttle Tuning");
    ok = false;
  } else if (!In(s.max2, 0.0L, 100.0L)) {
    Chk_Reject("Invalid Max Throttle (Range 2) [%] - Throttle Tuning");
    ok = false;
  }
  return ok;
}

bool WideBandInput(bool withTessAmp) {
  // With the joystick flag set, the extended-data switch alone decides and the capability flags
  // are ignored. Without it, any one of the sources is enough. withTessAmp lets the two callers
  // differ on the Tessarin amplifier.
  if (gPfArdo_JoyStickApps == 0)
    return On(gPfArdo_ElectricForkLift) || (withTessAmp && On(gPfTess_WideBandSpeedSensorAMP)) ||
           On(gPfArdo_WideBandSpeedSensorAMP) || On(gXds1WideBandSpeedSensorONEnabled);
  return On(gXds1WideBandSpeedSensorONEnabled);
}

uint16_t PeriodTicks(Real hz) { return Enc_Period16(hz); }

// A speed range the module holds beyond the limit, sent at the limit as
// another count (the limit's own count may hold a value a little above it,
// which then stays as it is).
bool RangeAtLimit(Real held, Real sent, Real top, uint16_t (*ticks)(Real)) {
  // The exact comparison with top holds when the value to be sent is the limit itself, so an
  // ordinary edit to a lower speed is not reported as clipped.
  return held > top && sent == top && ticks(held) != ticks(sent);
}

}  // namespace

// Compares the values held in gArdoCur with those about to be sent from gArdoNew, set by set. It
// only informs and changes neither. The caller passes its own speed encoding, since the test is
// made on encoded counts.
void IdBlock_NoteTuningAtLimits(uint16_t (*ticks)(Real hz)) {
  const auto held = Ardo_TuningSets(gArdoCur);
  const auto sent = Ardo_TuningSets(gArdoNew);
  const Real top = TuningLimits[62];
  std::string lines;
  for (size_t s = 0; s < sent.size(); ++s) {
    // Sets that are switched off in the New settings are left out of the message.
    if (!Ardo_TuningSetOn(sent[s])) continue;
    const struct {
      const char* label;
      Real held, sent;
      bool clipped;
    } values[] = {
        {"Speed Range 1 [Hz]", *held[s].range1, *sent[s].range1,
         RangeAtLimit(*held[s].range1, *sent[s].range1, top, ticks)},
        {"Max Throttle (Range 1) [%]", *held[s].max1, *sent[s].max1, *held[s].max1 < 0 && *sent[s].max1 == 0},
        {"Speed Range 2 [Hz]", *held[s].range2, *sent[s].range2,
         RangeAtLimit(*held[s].range2, *sent[s].range2, top, ticks)},
        {"Max Throttle (Range 2) [%]", *held[s].max2, *sent[s].max2, *held[s].max2 < 0 && *sent[s].max2 == 0},
    };
    for (const auto& v : values)
      if (v.clipped)
        lines += "\n" + std::string(v.label) + " of throttle tuning " + std::to_string(s + 1) + ": " +
                 Format_Mask(v.held, "####0.000") + " becomes " + Format_Mask(v.sent, "####0.000");
  }
  // All clipped values are gathered into one message, and no box appears when there are none.
  if (!lines.empty())
    Msg_Box("The module holds throttle-tuning values beyond their limits; PROGRAM writes the limits:" + lines, " ",
            MsgBox_Ok | MsgBox_IconInformation);
}

// Any of the listed separators splits the text, so "7-8" gives 7, 8, 0, 0. The fourth part takes
// everything that is left: in "1.2.3.4.5" it is "4.5", which rounds half to even and gives 4.
std::array<uint8_t, 4> ServerIp_Parts(const std::string& text) {
  static const char kSeparators[] = "-+*/:;,.?";
  std::array<uint8_t, 4> out{};
  size_t from = 0;
  for (int part = 0; part < 4; ++part) {
    if (from > text.size()) break;  // fewer than three separators: the rest stays 0
    const size_t sep = part < 3 ? text.find_first_of(kSeparators, from) : std::string::npos;
    const size_t to = sep == std::string::npos ? text.size() : sep;
    out[static_cast<size_t>(part)] = Low8(PieceNumber(text.substr(from, to - from)));
    // Without another separator the start moves past the end of the text, which ends the loop at
    // the next part. Text ending in a separator leaves the start exactly at the end, which substr
    // still accepts, and the empty piece reads as 0.
    from = sep == std::string::npos ? text.size() + 1 : sep + 1;
  }
  return out;
}

// first counts from 1. A negative count takes that many characters from the end and ignores first:
// for "AB1234", first 3 and count 2 give 12, while count -3 gives 234.
int64_t IdBlock_TextNumber(const std::string& text, int first, int count) {
  const int size = static_cast<int>(text.size());
  int from = first - 1;
  int n = count;
  if (count < 0) {
    n = -count;
    from = size - n;
  }
  // The window starts before the text, so it is shortened by the part that sticks out. "12" with
  // count -4 starts at -2 with length 4, which becomes 0 and 2 and still reads 12.
  if (from < 0) {
    n += from;
    from = 0;
  }
  // Has to come before substr, which throws when the start lies beyond the text.
  if (from >= size || n <= 0) return 0;
  if (from + n > size) n = size - from;
  return PieceNumber(text.substr(static_cast<size_t>(from), static_cast<size_t>(n)));
}

bool IdBlock_ThrottleChecks(bool rampAllowed) {
  Limits_Init(0);
  const ArdoSettings& n = gArdoNew;
  // An enabled ramp takes precedence: its own values are checked and the range checks of the
  // tuning sets are not run.
  if (rampAllowed && On(n.ThrottleRampLimitEnabled)) {
    if (!In(n.ThrottleRampTimeS, TuningLimits[60], kThrottleRampTimeMaxS)) {
      Chk_Reject("Invalid Throttle Ramp Time [S] (from Idle to WOT)");
      return false;
    }
    if (gPfArdo_ZoneSpeedRamp == 0 && gPfArdo_DuneValeSAEJ1939CAN == 0 &&
        !In(n.ThrottleRampTurnOFFSpeedHz, 1.0L, TuningLimits[61])) {
      Chk_Reject("Invalid Throttle Ramp OFF Speed [Hz]");
      return false;
    }
    IdBlock_NoteTuningAtLimits(IdBlock_TuningSpeedTicks);
    return true;
  }
  bool passed = true;
  // The first enabled set, in the order 1, 2, 3, is the one checked. With none enabled the check
  // passes.
  if (On(n.ThrottleTuning1Enabled))
    passed = TuningSetPasses({n.ThrottleTuning1SpeedRange1Hz, n.ThrottleTuning1MaxThrottlePct,
                              n.ThrottleTuning1SpeedRange2Hz, n.ThrottleTuning1MaxThrottlePct2});
  else if (On(n.ThrottleTuning2Enabled))
    passed = TuningSetPasses({n.ThrottleTuning2SpeedRange1Hz, n.ThrottleTuning2MaxThrottlePct,
                              n.ThrottleTuning2SpeedRange2Hz, n.ThrottleTuning2MaxThrottlePct2});
  else if (On(n.ThrottleTuning3Enabled))
    passed = TuningSetPasses({n.ThrottleTuning3SpeedRange1Hz, n.ThrottleTuning3MaxThrottlePct,
                              n.ThrottleTuning3SpeedRange2Hz, n.ThrottleTuning3MaxThrottlePct2});
  // The note about clipped values follows only a passed check, so it is not shown for settings
  // that have just been rejected.
  if (passed) IdBlock_NoteTuningAtLimits(IdBlock_TuningSpeedTicks);
  return passed;
}

// Each Put gets whether the option exists, its setting and the bit number; the caller chooses the
// bit for the turn-off option. The call also refreshes the two filter variables, so it is more
// than a plain read.
IdBlockBits IdBlock_SpeedControlWord(int turnOffBit) {
  const ArdoSettings& n = gArdoNew;
  const bool traction = On(gPfTess_Traction) || On(gPfArdo_Traction);
  const bool idleSwitch = On(gPfTess_IdleSwitch) || On(gPfArdo_IdleSwitch);
  const bool ramp = On(gPfTess_ThrottleRampLimit) || On(gPfArdo_ThrottleRampLimit);
  const bool tuning = On(gPfTess_ThrottleTune) || On(gPfArdo_ThrottleTuningEnabled);
  const bool smoothing = On(gPfTess_Gen2TractionSignalSmoothing3Spd) || On(gPfArdo_Gen2TractionSignalSmoothingAnd3Spd);
  const bool gen2Traction = On(gPfTess_Gen2TractionEnabled) || On(gPfArdo_Gen2TractionEnabled);
  const bool filtering = On(gPfTess_SpeedSensorFilteringCapable) || On(gPfArdo_SpeedSensorFilteringCapable);
  // Narrower than ramp: bit 2 follows ramp, while the per-speed bits 8 to 10 use this one.
  const bool rampBits = ramp && gPfArdo_ZoneSpeedRamp == 0 && gPfArdo_DuneValeSAEJ1939CAN == 0;

  if (filtering) {
    gFilterSpeedPulsesExceedMax =
        (On(gArdo_FilterSpeedSensorPulsesThatExceedMaxSpee) || On(gTess_FilterSpeedSensorPulsesThatExceedMaxSpee)) ? 1 : 0;
    gFilterIncrSpeedPulsesExceedMax =
        (On(gArdo_FilterIncrementalSpeedSensorPulsesThatEx) || On(gTess_FilterIncrementalSpeedSensorPulsesThatEx)) ? 1 : 0;
  }
  // Traction of speed k: its own switch with 3-speed smoothing, else on
  // whenever the module has Gen 2 traction.
  const auto speedTraction = [&](int32_t flag) { return smoothing ? On(flag) : gen2Traction; };

  const bool speedBits = smoothing || gen2Traction;
  IdBlockBits w;
  w.Put(traction, On(gTractionEnabled), 0);
  w.Put(idleSwitch, On(gArdo_EtcIdleGND), 1);
  w.Put(ramp, On(n.ThrottleRampLimitEnabled), 2);
  // With Gen 2 traction but no smoothing, bits 3, 4, 5 and 12 are all on, whatever the per-speed
  // switches say.
  w.Put(speedBits, speedTraction(gTractionForSpeed1), 3);
  w.Put(speedBits, speedTraction(gTractionForSpeed2), 4);
  w.Put(speedBits, speedTraction(gTractionForSpeed3), 5);
  w.Put(idleSwitch, On(gArdo_EtcAcceleratorPedalIdleSwitchEnabled), 6);
  const bool rampOrTuning = rampBits || tuning;
  // Bits 8 to 10 serve two options: a ramp disabled for that speed or a tuning set enabled for it.
  // Either one sets the bit.
  w.Put(rampOrTuning, (rampBits && On(n.ThrottleRampForSpeed1Disabled)) || (tuning && On(n.ThrottleTuning1Enabled)), 8);
  w.Put(rampOrTuning, (rampBits && On(n.ThrottleRampForSpeed2Disabled)) || (tuning && On(n.ThrottleTuning2Enabled)), 9);
  w.Put(rampOrTuning, (rampBits && On(n.ThrottleRampForSpeed3Disabled)) || (tuning && On(n.ThrottleTuning3Enabled)), 10);
  w.Put(true, On(gXds1WideBandSpeedSensorONEnabled) || (On(gGroup1Caps) && gPfArdo_JoyStickApps == 0), 11);
  w.Put(speedBits, speedTraction(gTractionForSpeed4), 12);
  w.Put(true, On(gXds1MultiPulseSpeedSensorFilterONEnabled), 13);
  w.Put(filtering, On(gFilterSpeedPulsesExceedMax), 16);
  w.Put(filtering, On(gFilterIncrSpeedPulsesExceedMax), 17);
  w.Put(tuning && On(gPfArdo_DuneValeSAEJ1939CAN), On(n.ThrottleTuningIsSpeedLimitIndependent), 18);
  w.Put(On(gPfArdo_TurnOffOnApps1), On(gArdo_Xds1TurnOffOnApps1), turnOffBit);
  w.Put(idleSwitch, On(gArdo_IdleSwitchOnOutputONLY), 19);
  w.Put(On(gPfArdo_APPSOutputMappingEnabled), On(gXds1APPSOutputMappingTurnedONEnabled), 20);
  w.Put(On(gPfArdo_UpTo15SecFaultDelayEnabled), On(gArdo_EnableUpto15SecAPSSFaultDelayOnStartUp), 22);
  w.Put(On(gPfArdo_JoyStickApps), On(gArdo_Xds1JoyStickAPPSTurnedONEnabled), 23);
  return w;
}

uint32_t IdBlock_SpeedControlBits(int turnOffBit) { return IdBlock_SpeedControlWord(turnOffBit).bits; }

void IdBlock_TractionCounts() {
  Real k = 1;
  // The thresholds are tested from the highest down, so the first match is the largest factor. A
  // value of 300 gives 4, and anything below 123 keeps 1.
  if (gWOTSpeedPerHz >= 977)
    k = 16;
  else if (gWOTSpeedPerHz >= 489)
    k = 8;
  else if (gWOTSpeedPerHz >= 245)
    k = 4;
  else if (gWOTSpeedPerHz >= 123)
    k = 2;
  // At factor 4 and a margin of 10 Hz this is 167767040 / 250000, about 671. Doubling the factor
  // halves the count.
  gNoiseMarginCount = 16776704 * gNoiseMarginHz / (62500 * k);
  // On the 5 V scale the decoders read it with, whatever the input's full
  // scale: a 3.3 V full scale lowered the increment at every PROGRAM.
  gThrottleIncrementsCount = Count_Of16(scale::kThrottleIncrementMv, gThrottleIncrements);
}

// A wide-band input has its speeds encoded at a quarter: 400 Hz is encoded as 100 Hz. The Tessarin
// amplifier flag is left out here but counted for the off speed below.
uint16_t IdBlock_TuningSpeedTicks(Real hz) { return PeriodTicks(WideBandInput(false) ? hz / 4 : hz); }
uint16_t IdBlock_OffSpeedTicks(Real hz) { return PeriodTicks(WideBandInput(true) ? hz / 4 : hz); }

// Counts sets from 0 and returns copies. Any index other than 0 or 1 gives the third set.
std::array<Real, 4> IdBlock_TuningSet(int s) {
  const ArdoSettings& n = gArdoNew;
  switch (s) {
    case 0:
      return {n.ThrottleTuning1SpeedRange1Hz, n.ThrottleTuning1MaxThrottlePct, n.ThrottleTuning1SpeedRange2Hz,
              n.ThrottleTuning1MaxThrottlePct2};
    case 1:
      return {n.ThrottleTuning2SpeedRange1Hz, n.ThrottleTuning2MaxThrottlePct, n.ThrottleTuning2SpeedRange2Hz,
              n.ThrottleTuning2MaxThrottlePct2};
    default:
      return {n.ThrottleTuning3SpeedRange1Hz, n.ThrottleTuning3MaxThrottlePct, n.ThrottleTuning3SpeedRange2Hz,
              n.ThrottleTuning3MaxThrottlePct2};
  }
}

Real IdBlock_Apps1Span() {
  const Real d = gWOTApps1V - gIdleApps1V;
  return d < 0 ? -d : d;
}

// Measures up from the lower of the two voltages, whichever end that is. At 25 percent, 1 V and 4
// V give 25 * 3 / 100 + 1 = 1.75 V, with wot and idle either way round.
Real IdBlock_ThrottleVolts(Real pct, Real wot, Real idle) {
  const Real low = wot > idle ? idle : wot;
  const Real span = wot > idle ? wot - idle : idle - wot;
  return pct * span / 100 + low;
}

Real IdBlock_ThrottleVolts(Real pct) { return IdBlock_ThrottleVolts(pct, gWOTApps1V, gIdleApps1V); }

bool IdBlock_SmoothingShadow() {
  return On(gPfTess_Gen2TractionSmoothingShadow) || On(gPfArdo_Gen2TractionSmoothingShadow);
}

// Follows the input's own full scale, unlike the throttle increment above, which stays on a fixed
// scale.
uint16_t IdBlock_Counts(Real v) { return Count_Of16(Count_Linear(1024, gInputFullScale), v); }

// Checks the form only: three groups of digits with two dashes, as in "2024-5-17". Month and day
// ranges are not tested.
bool IdBlock_DashedDate(const std::string& text, int64_t out[3]) {
  int64_t v[3] = {0, 0, 0};
  int piece = 0, digits = 0;
  for (const char c : text) {
    if (c == '-') {
      // Refuses an empty group and a third dash, which also keeps piece within the array.
      if (digits == 0 || ++piece > 2) return false;
      digits = 0;
    } else if (c >= '0' && c <= '9') {
      // Nine digits at most, so the number cannot overflow.
      if (++digits > 9) return false;
      v[piece] = v[piece] * 10 + (c - '0');
    } else {
      return false;
    }
  }
  if (piece != 2 || digits == 0) return false;
  // Copied only after the whole text has passed, so a refused text leaves out unchanged.
  for (int k = 0; k < 3; ++k) out[k] = v[k];
  return true;
}

void IdBlock_KeepImpactFlagBits(LinkBuf& image, int at, uint16_t held) {
  constexpr uint16_t kSwitchBits = 0x7E;
  // Bits 1 to 6 come from the setting, the rest from the held word: 0x00FF with held 0x8100 gives
  // 0x817E. The global is updated too, so it matches the image.
  gTelem_Xds2ImpactFlagsWord = static_cast<uint16_t>((gTelem_Xds2ImpactFlagsWord & kSwitchBits) | (held & ~kSwitchBits));
  Image_Le16(image, at, gTelem_Xds2ImpactFlagsWord);
}

void IdBlock_RaiseTurnOffDelay() {
  // A minimum, not a rounding: 0.4 becomes 1, while 2.5 stays.
  if (gTurnOFFDelayS < 1.0L) gTurnOFFDelayS = 1.0L;
}

