// COPY of the Current speed-control settings into New (Copy_ArdoBlock), with
// its clamps, defaults and the side stores of the speed-tuning assistant and
// the separate forward/reverse speed limits.
//
// Order of the work (each step reads what the earlier ones wrote):
//   1. option words, the fault report and the extension block 1 option
//      pair, and the eight per-speed algorithm flags into New;
//   2. Limits_Init(0), which takes those New algorithm flags;
//   3. the WOT speed clamp, the throttle clamps and the default zone
//      priorities, all on single or Current fields;
//   4. every twin into New (the clamped Current values are what New gets);
//   5. the clamp of speeds 3 and 4 On/Off in New to their limit entries;
//   6. the side stores, the I/O options, the gear record, the anti-
//      saturation rule and the accountability record.
#include "settings/scaling_state.h"
#include "settings/limit_table.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/shared_inputs.h"
#include "settings/telematics_settings.h"

namespace {

// TuningLimits entries of the clamps.
constexpr int kLimitSpeed3OnMax = 28;
constexpr int kLimitSpeed3OffMax = 30;
constexpr int kLimitSpeed4OnMax = 36;
constexpr int kLimitSpeed4OffMax = 38;
constexpr int kLimitRampTurnOffMax = 61;
constexpr int kLimitTuneRangeMax = 62;

void ClampAbove(Real& value, Real ceiling) {
  if (value > ceiling) value = ceiling;
}

void ClampBelowZero(Real& value) {
  if (value < 0) value = 0;
}

// The speed ceiling of the WOT speed for the speed-control copy.
Real WotSpeedCeiling() {
  if (gPfArdo_JoyStickApps != 0) return gXds1WideBandSpeedSensorONEnabled != 0 ? 7800 : 1950;
  if (gPfTess_Gen2TractionEnabled == 0 && gPfArdo_Gen2TractionEnabled == 0) return 1800;
  if (gPfArdo_ElectricForkLift != 0 || gPfArdo_WideBandSpeedSensorAMP != 0 ||
      gXds1WideBandSpeedSensorONEnabled != 0)
    return 7800;
  return 1950;
}

// The per-speed algorithm flags of one instance, speeds 1 to 8.
std::array<int32_t*, 8> AlgorithmFlags(ArdoSettings& s) {
  return {&s.Velomance1AlgorithmTurnedON,     &s.Velomance2AlgorithmTurnedON,
          &s.Velomance3AlgorithmTurnedON,     &s.Velomance4AlgorithmTurnedON,
          &s.Xds2Velomance5AlgorithmTurnedON, &s.Xds2Velomance6AlgorithmTurnedON,
          &s.Xds2Velomance7AlgorithmTurnedON, &s.Xds2Velomance8AlgorithmTurnedON};
}

// Speed k's On [Hz], Off [Hz], On delay and Off delay in one instance.
std::array<Real*, 4> SpeedValues(ArdoSettings& s, int k) {
  switch (k) {
    case 1: return {&s.SpeedLimit1OnHz, &s.SpeedLimit1OffHz, &s.SpeedLimit1OnDelayMs, &s.SpeedLimit1OffDelayMs};
    case 2: return {&s.SpeedLimit2OnHz, &s.SpeedLimit2OffHz, &s.SpeedLimit2OnDelayMs, &s.SpeedLimit2OffDelayMs};
    case 3: return {&s.SpeedLimit3OnHz, &s.SpeedLimit3OffHz, &s.SpeedLimit3OnDelayMs, &s.SpeedLimit3OffDelayMs};
    case 4: return {&s.SpeedLimit4OnHz, &s.SpeedLimit4OffHz, &s.SpeedLimit4OnDelayMs, &s.SpeedLimit4OffDelayMs};
    case 5: return {&s.Xds2SpeedLimit5OnHz, &s.Xds2SpeedLimit5OffHz, &s.Xds2SpeedLimit5OnDelayMs, &s.Xds2SpeedLimit5OffDelayMs};
    case 6: return {&s.Xds2SpeedLimit6OnHz, &s.Xds2SpeedLimit6OffHz, &s.Xds2SpeedLimit6OnDelayMs, &s.Xds2SpeedLimit6OffDelayMs};
    case 7: return {&s.Xds2SpeedLimit7OnHz, &s.Xds2SpeedLimit7OffHz, &s.Xds2SpeedLimit7OnDelayMs, &s.Xds2SpeedLimit7OffDelayMs};
    default: return {&s.Xds2SpeedLimit8OnHz, &s.Xds2SpeedLimit8OffHz, &s.Xds2SpeedLimit8OnDelayMs, &s.Xds2SpeedLimit8OffDelayMs};
  }
}

// Speed k's tuning-assistant values Hz, Kp, Ki, Kd (VelomanceStore).
std::array<Real*, 4> VelomanceStoreOf(int k) {
  switch (k) {
    case 1: return {&gArdo_Velomance1Hz, &gArdo_Velomance1Kp, &gArdo_Velomance1Ki, &gArdo_Velomance1Kd};
    case 2: return {&gArdo_Velomance2Hz, &gArdo_Velomance2Kp, &gArdo_Velomance2Ki, &gArdo_Velomance2Kd};
    case 3: return {&gArdo_Velomance3Hz, &gArdo_Velomance3Kp, &gArdo_Velomance3Ki, &gArdo_Velomance3Kd};
    case 4: return {&gArdo_Velomance4Hz, &gArdo_Velomance4Kp, &gArdo_Velomance4Ki, &gArdo_Velomance4Kd};
    case 5: return {&gArdo_Xds2Velomance5Hz, &gArdo_Xds2Velomance5Kp, &gArdo_Xds2Velomance5Ki, &gArdo_Xds2Velomance5Kd};
    case 6: return {&gArdo_Xds2Velomance6Hz, &gArdo_Xds2Velomance6Kp, &gArdo_Xds2Velomance6Ki, &gArdo_Xds2Velomance6Kd};
    case 7: return {&gArdo_Xds2Velomance7Hz, &gArdo_Xds2Velomance7Kp, &gArdo_Xds2Velomance7Ki, &gArdo_Xds2Velomance7Kd};
    default: return {&gArdo_Xds2Velomance8Hz, &gArdo_Xds2Velomance8Kp, &gArdo_Xds2Velomance8Ki, &gArdo_Xds2Velomance8Kd};
  }
}

// Speed k's kept plain speed-limit values ON [Hz], OFF [Hz], ON delay, OFF
// delay (VelomanceStore).
std::array<Real*, 4> OldSpeedLimitOf(int k) {
  switch (k) {
    case 1: return {&gArdo_OldSpeedLimit1ONHz, &gArdo_OldSpeedLimit1OFFHz, &gArdo_OldSpeedLimit1ONDelayMs, &gArdo_OldSpeedLimit1OFFDelayMs};
    case 2: return {&gArdo_OldSpeedLimit2ONHz, &gArdo_OldSpeedLimit2OFFHz, &gArdo_OldSpeedLimit2ONDelayMs, &gArdo_OldSpeedLimit2OFFDelayMs};
    case 3: return {&gArdo_OldSpeedLimit3ONHz, &gArdo_OldSpeedLimit3OFFHz, &gArdo_OldSpeedLimit3ONDelayMs, &gArdo_OldSpeedLimit3OFFDelayMs};
    case 4: return {&gArdo_OldSpeedLimit4ONHz, &gArdo_OldSpeedLimit4OFFHz, &gArdo_OldSpeedLimit4ONDelayMs, &gArdo_OldSpeedLimit4OFFDelayMs};
    case 5: return {&gArdo_Xds2OldSpeedLimit5ONHz, &gArdo_Xds2OldSpeedLimit5OFFHz, &gArdo_Xds2OldSpeedLimit5ONDelayMs, &gArdo_Xds2OldSpeedLimit5OFFDelayMs};
    case 6: return {&gArdo_Xds2OldSpeedLimit6ONHz, &gArdo_Xds2OldSpeedLimit6OFFHz, &gArdo_Xds2OldSpeedLimit6ONDelayMs, &gArdo_Xds2OldSpeedLimit6OFFDelayMs};
    case 7: return {&gArdo_Xds2OldSpeedLimit7ONHz, &gArdo_Xds2OldSpeedLimit7OFFHz, &gArdo_Xds2OldSpeedLimit7ONDelayMs, &gArdo_Xds2OldSpeedLimit7OFFDelayMs};
    default: return {&gArdo_Xds2OldSpeedLimit8ONHz, &gArdo_Xds2OldSpeedLimit8OFFHz, &gArdo_Xds2OldSpeedLimit8ONDelayMs, &gArdo_Xds2OldSpeedLimit8OFFDelayMs};
  }
}

// Speed k's anti-saturation flag in one instance (speeds 1 to 6).
int32_t& AntiSaturation(ArdoSettings& s, int k) {
  switch (k) {
    case 1: return s.EnableArdo1Ext1AntiSaturationForSpeed1;
    case 2: return s.EnableArdo1Ext1AntiSaturationForSpeed2;
    case 3: return s.EnableArdo1Ext1AntiSaturationForSpeed3;
    case 4: return s.EnableArdo1Ext1AntiSaturationForSpeed4;
    case 5: return s.Xds2AntiSaturationForSpeed5;
    default: return s.Xds2AntiSaturationForSpeed6;
  }
}

// The zone priorities default to 1..6 when the module reported none.
void DefaultZonePriorities(ArdoSettings& c) {
  int32_t* p[6] = {&c.Xds2ZonePriorityZoneWPriority1Lowest, &c.Xds2ZonePriorityZoneWPriority2,
                   &c.Xds2ZonePriorityZoneWPriority3,       &c.Xds2ZonePriorityZoneWPriority4,
                   &c.Xds2ZonePriorityZoneWPriority5,       &c.Xds2ZonePriorityZoneWPriority6};
  for (int32_t* v : p)
    if (*v != 0) return;
  for (int i = 0; i < 6; ++i) *p[i] = i + 1;
}

}  // namespace

void Ardo_ClampThrottleCurrent() {
  ArdoSettings& c = gArdoCur;
  ClampAbove(c.ThrottleRampTurnOFFSpeedHz, TuningLimits[kLimitRampTurnOffMax]);
  const Real tuneMax = TuningLimits[kLimitTuneRangeMax];
  for (Real* range : {&c.ThrottleTuning1SpeedRange1Hz, &c.ThrottleTuning1SpeedRange2Hz,
                      &c.ThrottleTuning2SpeedRange1Hz, &c.ThrottleTuning2SpeedRange2Hz,
                      &c.ThrottleTuning3SpeedRange1Hz, &c.ThrottleTuning3SpeedRange2Hz})
    ClampAbove(*range, tuneMax);
  for (Real* pct : {&c.ThrottleTuning1MaxThrottlePct, &c.ThrottleTuning1MaxThrottlePct2,
                    &c.ThrottleTuning2MaxThrottlePct, &c.ThrottleTuning2MaxThrottlePct2,
                    &c.ThrottleTuning3MaxThrottlePct, &c.ThrottleTuning3MaxThrottlePct2})
    ClampBelowZero(*pct);
}

void Copy_ArdoBlock() {
  ArdoSettings& cur = gArdoCur;
  ArdoSettings& next = gArdoNew;

  // 1. Option words, the fault report, extension block 1's option pair and
  // the algorithm flags, which Limits_Init reads from New.
  gTractionOptionBits_New = gTractionOptionBits_Cur;
  gEcmFaultReportBits_New = gEcmFaultReportBits_Cur;
#define ARDO_COPY_FAULT_REPORT(type, name) gTelemNew.name = gTelemCur.name;
  TELEM_FAULT_REPORT_FIELDS(ARDO_COPY_FAULT_REPORT)
#undef ARDO_COPY_FAULT_REPORT
  XdsBlockHeaders[0].OptionBitsNew = XdsBlockHeaders[0].OptionBitsCur;
  XdsBlockHeaders[0].OptionWordNew = XdsBlockHeaders[0].OptionWordCur;
  const auto curFlags = AlgorithmFlags(cur);
  const auto newFlags = AlgorithmFlags(next);
  for (int k = 0; k < 8; ++k) *newFlags[k] = *curFlags[k];

  // 2. The limits of the module type with the New algorithm choice.
  Limits_Init(0);

  // 3. Clamps and defaults on single and Current fields.
  ClampAbove(gWOTSpeedPerHz, WotSpeedCeiling());
  Ardo_ClampThrottleCurrent();
  DefaultZonePriorities(cur);

  // 4. Every twin. The gear record's saved form is its first 18 bytes: the
  // high half of the New Flags word is not part of it and keeps its value.
  const uint32_t gearFlagsHigh = next.Xds2ForwRevGearCANNoMaxSpdMph.Flags & 0xFFFF0000u;
  next = cur;
  next.Xds2ForwRevGearCANNoMaxSpdMph.Flags =
      gearFlagsHigh | (cur.Xds2ForwRevGearCANNoMaxSpdMph.Flags & 0x0000FFFFu);

  // 5. Speeds 3 and 4 New On/Off down to their maxima (speeds 1, 2 and 5 to
  // 8 are not clamped here).
  ClampAbove(next.SpeedLimit3OnHz, TuningLimits[kLimitSpeed3OnMax]);
  ClampAbove(next.SpeedLimit3OffHz, TuningLimits[kLimitSpeed3OffMax]);
  ClampAbove(next.SpeedLimit4OnHz, TuningLimits[kLimitSpeed4OnMax]);
  ClampAbove(next.SpeedLimit4OffHz, TuningLimits[kLimitSpeed4OffMax]);

  // 6a. Side store of the speed limits: a speed with its tuning algorithm
  // on holds the assistant's Hz, Kp, Ki and Kd in its On/Off/delay fields.
  for (int k = 1; k <= 8; ++k) {
    const auto values = SpeedValues(next, k);
    const auto store = *newFlags[k - 1] != 0 ? VelomanceStoreOf(k) : OldSpeedLimitOf(k);
    for (int i = 0; i < 4; ++i) *store[i] = *values[i];
  }

  // 6b. The I/O options (the separate speed sets and the module-form words
  // came with the twins).
  gIoOptionsNew = gIoOptions;

  // 6c. Second side store: reals 3 to 6 of each New speed set.
  for (int k = 1; k <= 8; ++k) {
    const SeparateSpeedLimitRec& rec = next.Xds2SeparateForwRevSpeedLimits[k - 1];
    const RevPreserveRec kept = {rec.OnHz, rec.OffHz, rec.OnDelayMs, rec.OffDelayMs};
    if (*newFlags[k - 1] != 0)
      gArdo_Xds2SeparateForwRevVloMancePreserves[k - 1] = kept;
    else
      gArdo_Xds2SeparateForwRevSpdLimPreserves[k - 1] = kept;
  }

  // 6d. A speed with separate forward and reverse limits has no anti-
  // saturation (speeds 1 to 6; 7 and 8 stay as copied).
  if (gPfArdo_ForwAndRevSpeedsForSpeeds18 != 0) {
    for (int k = 1; k <= 6; ++k) {
      if (cur.Xds2SeparateForwRevSpeedLimits[k - 1].On != 0 ||
          next.Xds2SeparateForwRevSpeedLimits[k - 1].On != 0) {
        AntiSaturation(cur, k) = 0;
        AntiSaturation(next, k) = 0;
      }
    }
  }

  // 6e. The accountability record. Its MAC address names the PC that saves
  // the settings; start-up puts it into New, and no reader fills the Current
  // record, so the New address is kept rather than overwritten with zeros.
  const ByteBlock<6> mac = gArdoAccntbltyNew.MacAddress;
  gArdoAccntbltyNew = gArdoAccntbltyCur;
  gArdoAccntbltyNew.MacAddress = mac;
}
