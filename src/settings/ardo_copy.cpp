// COPY of the Current speed-control settings into New (Copy_ArdoBlock), with
// its clamps, defaults and the side stores of the speed-tuning assistant and
// the separate forward/reverse speed limits.
//
// Order of the work (each step reads what the earlier ones wrote):
//   1. option words, the fault report and the extension block 1 option
//      pair, and the eight per-speed algorithm flags into New;
//   2. Limits_Init(0), which takes those New algorithm flags;
//   3. the WOT speed clamp on the single field;
//   4. every twin into New, then the throttle clamps and the default zone
//      priorities on New (Current stays as the module or the file gave it);
//   5. the clamp of speeds 3 and 4 On/Off in New to their limit entries;
//   6. the side stores, the I/O options and I/O logic structure, the gear
//      record, the anti-saturation rule and the accountability record.
#include "settings/scaling_state.h"
#include "settings/settings_copy.h"
#include "settings/limit_table.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/settings_provenance.h"
#include "settings/shared_inputs.h"
#include "settings/speed_fields.h"
#include "settings/telematics_settings.h"

// The speed ceiling of the WOT speed for the speed-control copy.
Real Copy_WotSpeedCeilingArdo() {
  if (gPfArdo_JoyStickApps != 0) return gXds1WideBandSpeedSensorONEnabled != 0 ? 7800 : 1950;
  if (gPfTess_Gen2TractionEnabled == 0 && gPfArdo_Gen2TractionEnabled == 0) return 1800;
  if (gPfArdo_ElectricForkLift != 0 || gPfArdo_WideBandSpeedSensorAMP != 0 ||
      gXds1WideBandSpeedSensorONEnabled != 0)
    return 7800;
  return 1950;
}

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

// The per-speed algorithm flags of one instance, speeds 1 to 8.
std::array<int32_t*, 8> AlgorithmFlags(ArdoSettings& s) {
  return {&s.Velomance1AlgorithmTurnedON,     &s.Velomance2AlgorithmTurnedON,
          &s.Velomance3AlgorithmTurnedON,     &s.Velomance4AlgorithmTurnedON,
          &s.Xds2Velomance5AlgorithmTurnedON, &s.Xds2Velomance6AlgorithmTurnedON,
          &s.Xds2Velomance7AlgorithmTurnedON, &s.Xds2Velomance8AlgorithmTurnedON};
}

// The New zone priorities default to 1..6 when the module reported none.
void DefaultZonePriorities(ArdoSettings& c) {
  int32_t* p[6] = {&c.Xds2ZonePriorityZoneWPriority1Lowest, &c.Xds2ZonePriorityZoneWPriority2,
                   &c.Xds2ZonePriorityZoneWPriority3,       &c.Xds2ZonePriorityZoneWPriority4,
                   &c.Xds2ZonePriorityZoneWPriority5,       &c.Xds2ZonePriorityZoneWPriority6};
  for (int32_t* v : p)
    if (*v != 0) return;
  for (int i = 0; i < 6; ++i) *p[i] = i + 1;
}

}  // namespace

// The limits hold where the module runs the values: the ramp's end speed
// while the ramp is on, a tuning set's ranges and maximum throttles while
// the set is on. Elsewhere a value goes back as the module holds it (the
// page shows "N/A" for it and no check reads it): a speed range of one
// tick, a maximum throttle of a count below idle.
void Ardo_ClampThrottleNew() {
  ArdoSettings& c = gArdoNew;
  const bool ramp = gPfTess_ThrottleRampLimit != 0 || gPfArdo_ThrottleRampLimit != 0;
  if (ramp && c.ThrottleRampLimitEnabled != 0)
    ClampAbove(c.ThrottleRampTurnOFFSpeedHz, TuningLimits[kLimitRampTurnOffMax]);
  const Real tuneMax = TuningLimits[kLimitTuneRangeMax];
  for (const Ardo_TuningSet& set : Ardo_TuningSets(c)) {
    if (!Ardo_TuningSetOn(set)) continue;
    ClampAbove(*set.range1, tuneMax);
    ClampAbove(*set.range2, tuneMax);
    ClampBelowZero(*set.max1);
    ClampBelowZero(*set.max2);
  }
}

std::array<Ardo_TuningSet, 3> Ardo_TuningSets(ArdoSettings& s) {
  return {{{&s.ThrottleTuning1Enabled, &s.ThrottleTuning1SpeedRange1Hz, &s.ThrottleTuning1MaxThrottlePct,
            &s.ThrottleTuning1SpeedRange2Hz, &s.ThrottleTuning1MaxThrottlePct2},
           {&s.ThrottleTuning2Enabled, &s.ThrottleTuning2SpeedRange1Hz, &s.ThrottleTuning2MaxThrottlePct,
            &s.ThrottleTuning2SpeedRange2Hz, &s.ThrottleTuning2MaxThrottlePct2},
           {&s.ThrottleTuning3Enabled, &s.ThrottleTuning3SpeedRange1Hz, &s.ThrottleTuning3MaxThrottlePct,
            &s.ThrottleTuning3SpeedRange2Hz, &s.ThrottleTuning3MaxThrottlePct2}}};
}

bool Ardo_TuningSetOn(const Ardo_TuningSet& set) {
  return (gPfTess_ThrottleTune != 0 || gPfArdo_ThrottleTuningEnabled != 0) && *set.enabled != 0;
}

void Copy_ArdoBlock() {
  Provenance_Copied(kProductBitArdo);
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

  // 3. The clamp of the single WOT speed.
  ClampAbove(gWOTSpeedPerHz, Copy_WotSpeedCeilingArdo());

  // 4. Every twin. The gear record's saved form is its first 18 bytes: the
  // high half of the New Flags word is not part of it and keeps its value.
  const uint32_t gearFlagsHigh = next.Xds2ForwRevGearCANNoMaxSpdMph.Flags & 0xFFFF0000u;
  next = cur;
  next.Xds2ForwRevGearCANNoMaxSpdMph.Flags =
      gearFlagsHigh | (cur.Xds2ForwRevGearCANNoMaxSpdMph.Flags & 0x0000FFFFu);
  // The clamps and defaults go into New only: the Current column keeps
  // showing what the module holds (a second READ gives the same values).
  Ardo_ClampThrottleNew();
  DefaultZonePriorities(next);

  // 5. Speeds 3 and 4 New On/Off down to their maxima (speeds 1, 2 and 5 to
  // 8 are not clamped here).
  ClampAbove(next.SpeedLimit3OnHz, TuningLimits[kLimitSpeed3OnMax]);
  ClampAbove(next.SpeedLimit3OffHz, TuningLimits[kLimitSpeed3OffMax]);
  ClampAbove(next.SpeedLimit4OnHz, TuningLimits[kLimitSpeed4OnMax]);
  ClampAbove(next.SpeedLimit4OffHz, TuningLimits[kLimitSpeed4OffMax]);

  // 6a. Side store of the speed limits: a speed with its tuning algorithm
  // on holds the assistant's Hz, Kp, Ki and Kd in its On/Off/delay fields.
  for (int k = 1; k <= 8; ++k) {
    const ArdoSpeedFields f = ArdoSpeed_Fields(next, k);
    const auto store = *newFlags[k - 1] != 0 ? ArdoSpeed_VelomanceStore(k) : ArdoSpeed_OldLimits(k);
    const Real* values[4] = {f.onHz, f.offHz, f.onDelayMs, f.offDelayMs};
    for (int i = 0; i < 4; ++i) *store[i] = *values[i];
  }

  // 6b. The I/O options and the I/O logic structure (the separate speed
  // sets and the module-form words came with the twins). The New I/O logic
  // structure is the decoder's copy of the module's; COPY makes it the
  // module's again like every other New value, so a READ of another module
  // in between, which leaves New alone, never carries the first module's
  // structure into the second one's settings.
  gIoOptionsNew = gIoOptions;
  gIoLogicBlockNew = IoLogicBlock;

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
  // saturation (speeds 1 to 6; 7 and 8 stay as copied), in New.
  if (gPfArdo_ForwAndRevSpeedsForSpeeds18 != 0) {
    for (int k = 1; k <= 6; ++k) {
      if (cur.Xds2SeparateForwRevSpeedLimits[k - 1].On != 0 ||
          next.Xds2SeparateForwRevSpeedLimits[k - 1].On != 0) {
        *ArdoSpeed_Fields(next, k).antiSaturation = 0;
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
