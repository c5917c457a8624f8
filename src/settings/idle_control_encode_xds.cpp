// Idle-control images of Ext Data Struct No 1 (Chk_IdleCtrl_ExtDs1) and
// No 2 (Chk_IdleCtrl_ExtDs2). They reuse the check groups, conversions and
// option-bit tables of the standard structure (idle_control_encode.h).
//
// Ext Data Struct No 1, high byte first; every layout starts with
//   OFFSET  SIZE  MEANING
//   5       3     idle-control feature word, as read
//   8       3     option word
//   11      2     second option word (particulate filter: the fault byte)
// then one of three layouts:
//   ISO 3691-8 start interlock       13-20 idle, alarm (s, at least 1), horn
//                                    on/off (0.01 s); 21 APPS threshold
//                                    count; 23 third option word (0); 25, 27
//                                    short idle and short alarm time (s,
//                                    at least 1); 11 the short-idle and
//                                    start-interlock bits
//   particulate filter               35 resettable regeneration counter; 37,
//                                    39, 41 regeneration thresholds (%); 43
//                                    regeneration duration (s, at least 2);
//                                    45 regeneration counter; 47, 49 warning
//                                    on/off (0.01 s); 51 number of warnings
//   any other module                 13-20 idle, alarm (s), horn on/off
//                                    (0.01 s); 21-34 APPS threshold and
//                                    idle-up voltages (counts, flipped onto
//                                    the module's scale where the module
//                                    holds a calibration); 35 warm-up count;
//                                    37, 39 idle-up RPMs; 41, 43 Kp; 45
//                                    engine idle RPM; 47, 49 RPM ramp times;
//                                    51, 53 Ki; 55 engine max RPM
//
// Ext Data Struct No 2, low byte first:
//   OFFSET  SIZE  MEANING
//   5       4     idle-control feature word, as read
//   9       4     option word (0 unless T6 truck; on a T6 truck the bits
//                 no switch writes as read)
//   13      2     second option word (0)
//   -- T6 trucks only --
//   15, 17  2, 2  idle and alarm time, s
//   19, 21  2, 2  horn on and off time, 0.01 s
//   23      2     warm-up temperature, degrees C + 40 (two's complement)
//   25-30   2x3   APPS threshold, idle-up 1 and idle-up 2 as digital values
#include <cstdint>

#include "settings/encode_bytes.h"
#include "settings/idle_control_encode.h"
#include "settings/settings_records.h"
#include "settings/shared_input_layout.h"
#include "settings/shared_inputs.h"
#include "settings/validate.h"

using namespace idle_enc;

namespace {

IdleCtrlSettings& IdleControlXdsN = gIdleNew;

template <class T>
uint32_t IdleControlXdsBit(T flag, int n) {
  return flag != 0 ? (1u << n) : 0u;
}

// Gen 1.5 idle controls with the ISO 3691-8 start interlock.
void Xds1Iso(LinkBuf& img) {
  IdleControlXdsN.ShortIdleInterlockWord = 0;
  IdleControlXdsN.OptionWord3 = 0;
  // The bits no switch writes (10, 15 and 16-23) go back as the block just
  // read holds them (bytes 8-10 of the image).
  const uint32_t held = Image_GetBe24(img, 8);
  constexpr uint32_t kOwned = 0x7BFFu;  // bits 0-9 and 11-14
  IdleControlXdsN.OptionWord = static_cast<int32_t>(Gen15OptionBits() | IdleControlXdsBit(IdleControlXdsN.SeatSwitchIsActiveHighPlus12V, 7) |
                                      IdleControlXdsBit(IdleControlXdsN.ParkBrakeIsActiveHighPlus12V, 6) |
                                      (held & ~kOwned & 0xFFFFFFu));
  IdleControlXdsN.ShortIdleInterlockWord = static_cast<int32_t>(ShortIdleBits());
  Image_Be24(img, 8, static_cast<uint32_t>(IdleControlXdsN.OptionWord));
  Image_Be16(img, 11, static_cast<uint32_t>(IdleControlXdsN.ShortIdleInterlockWord));
  Image_Be16(img, 13, IdleTimeSec(IdleControlXdsN.IdleTimeMinutes));
  Image_Be16(img, 15, AlarmSec(IdleControlXdsN.AlarmTimeMinutes, false));
  Image_Be16(img, 17, Cs(IdleControlXdsN.HornOnTimeS));
  Image_Be16(img, 19, Cs(IdleControlXdsN.HornOffTimeS));
  Image_Be16(img, 21, ThresholdCnt(IdleControlXdsN.AppsIdleThresholdApps1V));
  Image_Be16(img, 23, static_cast<uint32_t>(IdleControlXdsN.OptionWord3));
  Image_Be16(img, 25, SecMin1(IdleControlXdsN.ShortIdleTimeMinutes));
  Image_Be16(img, 27, SecMin1(IdleControlXdsN.ShortAlarmTimeMinutes));
}

// The option word of the standard layout, from the switches READ decoded
// out of it (the particulate-filter module carries them in the same word).
// A bit no switch of the module's features writes goes back as the module
// holds it (bytes 8-10 of the block just read); owned: the particulate
// filter's own bits besides.
uint32_t Xds1StandardOptionBits(const LinkBuf& img, uint32_t owned = 0) {
  uint32_t opt = Gen2OptionBits();
  owned |= Gen2OptionBitsOwned();
  if (gPfIdle_IdleCtrlHasRPMRampCapableIdleUp != 0) {
    opt |= IdleControlXdsBit(IdleControlXdsN.RPMSignalFilterTurnedON, 2);
    owned |= 1u << 2;
  }
  if (gPfIdle_IdleCtrlExtendedDataStructureFlag != 0) {
    opt |= IdleControlXdsBit(IdleControlXdsN.ThrottleBoostTurnedON, 13);
    owned |= 1u << 13;
  }
  const uint32_t held = Image_GetBe24(img, 8);
  return opt | (held & ~owned & 0xFFFFFFu);
}

// The particulate-filter idle control. A pending counter-clear request is
// sent in this image and consumed here, so the next PROGRAM sends the
// counters as they then stand and without the clear bit. The option word
// keeps the standard layout's switches beside the audible-warning bit 16
// and the clear bit 23, so PROGRAM does not switch off what the module has
// on.
void Xds1ParticulateFilter(LinkBuf& img) {
  IdleControlXdsN.OptionWord2 = Low8(gArdo_Faults);
  // Bit 23 asks the module to clear its counters: it goes out with a
  // pending request only.
  uint32_t opt = (Xds1StandardOptionBits(img, (1u << 16) | (1u << 23)) & ~((1u << 16) | (1u << 23))) |
                 IdleControlXdsBit(IdleControlXdsN.IdleCTRLMCFADPFPerkinsAudivleRegenWarnin, 16);
  if (gClearDpfRegenCounters != 0) {
    opt |= 1u << 23;
    IdleControlXdsN.IdleCTRLMCFADPFPerkinsDPFResetableRegenC = 0;
    IdleControlXdsN.IdleCTRLMCFADPFPerkinsDPFRegenCounter = 0;
    gClearDpfRegenCounters = 0;
  }
  IdleControlXdsN.OptionWord = static_cast<int32_t>(opt);
  uint16_t duration = Sec(IdleControlXdsN.IdleCTRLMCFADPFPerkinsDPFRegenOnOccuring_2);
  if (duration < 2) duration = 2;
  Image_Be24(img, 8, opt);
  Image_Be16(img, 11, IdleControlXdsN.OptionWord2);
  Image_Be16(img, 35, Low16(IdleControlXdsN.IdleCTRLMCFADPFPerkinsDPFResetableRegenC));
  Image_Be16(img, 37, Count_Of16(scale::kWhole, IdleControlXdsN.IdleCTRLMCFADPFPerkinsDPFRegenNeededThre));
  Image_Be16(img, 39, Count_Of16(scale::kWhole, IdleControlXdsN.IdleCTRLMCFADPFPerkinsDPFRegenResetThres));
  Image_Be16(img, 41, Count_Of16(scale::kWhole, IdleControlXdsN.IdleCTRLMCFADPFPerkinsDPFRegenOnOccuring));
  Image_Be16(img, 43, duration);
  Image_Be16(img, 45, Low16(IdleControlXdsN.IdleCTRLMCFADPFPerkinsDPFRegenCounter));
  Image_Be16(img, 47, Cs(IdleControlXdsN.IdleCTRLMCFADPFPerkinsDPFWarningONTimeS));
  Image_Be16(img, 49, Cs(IdleControlXdsN.IdleCTRLMCFADPFPerkinsDPFWarningOFFTimeS));
  Image_Be16(img, 51, Low16(IdleControlXdsN.IdleCTRLMCFADPFPerkinsDPFNumberOfWarning));
}

void Xds1Standard(LinkBuf& img) {
  const uint32_t opt = Xds1StandardOptionBits(img);
  IdleControlXdsN.OptionWord = static_cast<int32_t>(opt);
  Image_Be24(img, 8, opt);
  Image_Be16(img, 11, IdleControlXdsN.OptionWord2);
  Image_Be16(img, 13, IdleTimeSec0(IdleControlXdsN.IdleTimeMinutes));
  Image_Be16(img, 15, AlarmSec0(IdleControlXdsN.AlarmTimeMinutes));
  Image_Be16(img, 17, Cs(IdleControlXdsN.HornOnTimeS));
  Image_Be16(img, 19, Cs(IdleControlXdsN.HornOffTimeS));
  // The APPS voltages are flipped by the calibration READ flips them back
  // by: the one the identification block of a shift-lock or speed-control
  // module carries, which PROGRAM sends from the program's (a joystick's
  // own calibration goes there instead, and READ then flips by none). A
  // module without either holds no calibration and READ takes the
  // thresholds as they come, so a calibration the program holds (another
  // module's, or a file's) must not mirror them.
  const bool flipped = SharedInput_PedalCalibrationHeld() && gArdo_Xds1JoyStickAPPSTurnedONEnabled == 0;
  const auto track1 = [flipped](Real v) { return flipped ? A1(v) : v; };
  const auto track2 = [flipped](Real v) { return flipped ? A2(v) : v; };
  Image_IdleThresholds(img, 21, IdleControlXdsN, track1, track2);
  Image_Be16(img, 35, WarmUpCounts(scale::kInput5V, IdleControlXdsN.EngineWarmUpTempVoltV));
  Image_Be16(img, 37, Per(IdleControlXdsN.IdleUp1RPMHz));
  Image_Be16(img, 39, Per(IdleControlXdsN.IdleUp2RPMHz));
  Image_Be16(img, 41, Low16(IdleControlXdsN.IdleUp1RPMKp1));
  Image_Be16(img, 43, Low16(IdleControlXdsN.IdleUp2RPMKp2));
  Image_Be16(img, 45, Per(IdleControlXdsN.EngineIdleRPMHz));
  Image_Be16(img, 47, Cs(IdleControlXdsN.RPMRampTime1S));
  Image_Be16(img, 49, Cs(IdleControlXdsN.RPMRampTime2S));
  Image_Be16(img, 51, Low16(IdleControlXdsN.IdleUp1RPMKi1));
  Image_Be16(img, 53, Low16(IdleControlXdsN.IdleUp2RPMKi2));
  Image_Be16(img, 55, Per(IdleControlXdsN.EngineMaxRPMHz));
}

}  // namespace

int32_t Chk_IdleCtrl_ExtDs1(LinkBuf& img) {
  const bool iso = gPfIdle_IdleCtrlGen15HasISO369182012StartInterLo != 0;
  const bool dpf = gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF != 0;
  const bool x = !iso && !dpf;
  const bool gen2 = gGen2Product != 0;
  bool ok = true;
  if (x && CondC()) ok = GroupT() && ok;
  if (gen2 && x) {
    if (CondC()) ok = GroupA2(true) && ok;
    if (gPfIdle_IdleCtrlHasIdleUp1 != 0) ok = GroupU(1) && ok;
    if (gPfIdle_IdleCtrlHasIdleUp2 != 0) ok = GroupU(2) && ok;
    if (gPfIdle_IdleCtrlHasIdleUp3 != 0) ok = GroupU(3) && ok;
    if (IdleControlXdsN.EnableEngineWarmUp != 0) ok = GroupW() && ok;
  }
  if (!ok) return 0;

  Image_Prefill(img);
  Image_Be24(img, 5, static_cast<uint32_t>(gIdle_FeatureWord) & 0xFFFFFFu);
  IdleControlXdsN.OptionWord = 0;
  IdleControlXdsN.OptionWord2 = 0;
  if (iso)
    Xds1Iso(img);
  else if (dpf)
    Xds1ParticulateFilter(img);
  else
    Xds1Standard(img);
  return 1;
}

// The T6 truck's module counts its horn times in tens of milliseconds (its
// page offers 10 to 6555 ms), each on the ten nearest to it within the
// 0.05 - 6555 ms that GroupA2 checks (a time from 0.05 ms up goes out as at
// least 10 ms, which the next PROGRAM takes again).
int32_t Chk_IdleCtrl_ExtDs2(LinkBuf& img) {
  bool ok = GroupA2(false, gPfArdo_T6Truck != 0);
  ok = GroupWTemperature() && ok;
  if (!ok) return 0;

  Image_Prefill(img);
  IdleControlXdsN.OptionWord = 0;
  IdleControlXdsN.OptionWord2 = 0;
  const bool t6 = gPfArdo_T6Truck != 0;
  if (t6) {
    // The bits no switch writes (3, 6, 7 and 11-31) go back as the block
    // just read holds them (bytes 9-12 of the image, low byte first).
    constexpr uint32_t kT6Owned = 0x737u;  // bits 0-2, 4, 5 and 8-10
    const uint32_t held = Image_GetLe32(img, 9);
    IdleControlXdsN.OptionWord = static_cast<int32_t>(
        IdleControlXdsBit(IdleControlXdsN.EnableIdleCtrlWhenInParkAndNoThrottle, 0) | IdleControlXdsBit(IdleControlXdsN.EnableIdleCtrlWhenInParkAndNoSpeed, 1) |
        IdleControlXdsBit(IdleControlXdsN.EnableEngineWarmUp, 2) | IdleControlXdsBit(IdleControlXdsN.IdleUp1OverridesIdleCtrl, 4) | IdleControlXdsBit(IdleControlXdsN.IdleUp2OverridesIdleCtrl, 5) |
        IdleControlXdsBit(IdleControlXdsN.EnableIdleUp1, 8) | IdleControlXdsBit(IdleControlXdsN.EnableIdleUp2, 9) | IdleControlXdsBit(IdleControlXdsN.EnableIdleUp3, 10) |
        (held & ~kT6Owned));
  }
  Image_Le32(img, 5, static_cast<uint32_t>(gIdle_FeatureWord));
  Image_Le32(img, 9, static_cast<uint32_t>(IdleControlXdsN.OptionWord));
  Image_Le16(img, 13, IdleControlXdsN.OptionWord2);
  if (!t6) return 1;

  const Real v = IdleControlXdsN.EngineWarmUpTempVoltV;
  const bool inCelsius = IdleControlXdsN.WarmUpTempInCelsius != 0;
  const auto toCelsius = [&](Real t) { return inCelsius ? t : ((t - 32.0L) * 5.0L) / 9.0L; };
  const Real celsius = toCelsius(v);
  Image_Le16(img, 15, Sec(IdleControlXdsN.IdleTimeMinutes));
  Image_Le16(img, 17, AlarmSec0(IdleControlXdsN.AlarmTimeMinutes));
  Image_Le16(img, 19, HornTens(IdleControlXdsN.HornOnTimeS));
  Image_Le16(img, 21, HornTens(IdleControlXdsN.HornOffTimeS));
  // Checked at -50 to 400 as stored: kept on a count inside them.
  Image_Le16(img, 23, Count_Of16Within(scale::kCelsiusPlus40, celsius, toCelsius(-50.0L), toCelsius(400.0L)));
  Image_Le16(img, 25, IdleControlXdsN.AppsIdleThresholdApps1Dig);
  Image_Le16(img, 27, IdleControlXdsN.IdleUp1Apps1Dig);
  Image_Le16(img, 29, IdleControlXdsN.IdleUp2Apps1Dig);
  return 1;
}
