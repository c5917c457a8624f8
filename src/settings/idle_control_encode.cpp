// Idle-control validation and the standard-structure image
// (Chk_IdleCtrl_Std), with the check groups, conversions and option-bit
// tables that the Ext Data Struct images share (idle_control_encode.h).
//
// Arithmetic is in extended precision; a scaled field takes the nearest
// count of the scale its decoder reads (count_scale.h), so a value READ
// gave goes back as the count it came from; a field takes the low 16 bits, negative
// values in two's complement. A frequency or time of 0 that would be a
// divisor packs as 0.
//
// First-generation image (gGen2Product = 0), high byte first:
//   OFFSET  SIZE  MEANING
//   7       2     APPS threshold: 160 + the nearest of v x 24 / 5; generation 1.5: count
//   9       2     idle time, s (at least 1)
//   11      2     alarm time, s (at least 1)
//   13      2     horn on time, 0.01 s
//   15      2     horn off time, 0.01 s
//   19      1     option byte: bit 3 always, 4 bus, 6 lift deployed is GND,
//                 7 out of seat is GND; generation 1.5 also bits 2 and 4;
//                 bits 0, 1 and 5 as read
//   -- generation 1.5 only --
//   5       2     generation-1.5 feature word, as read
//   17      2     short-idle and start-interlock bits
//   21      2     short idle time, s (at least 1)
//   23      2     short alarm time, s (at least 1)
//   29      2     turn-off delay, 0.01 s (at least 1 s)
//   39      2     third option word (0)
//   41      2     generation-1.5 option bits (bits no switch writes as read)
//
// Gen 2 image, high byte first:
//   OFFSET  SIZE  MEANING
//   5, 6    1, 1  identification byte 5 and option bits, as read
//   7       1     traction option bits (bits 0 and 2 follow the settings)
//   37      2     idle-control feature word, as read
//   39      2     Gen 2 option bits
//   41      2     second option word (0)
//   43-50   2x4   idle time, alarm time (s, at least 1), horn on/off (0.01 s)
//   51-64   2x7   APPS threshold and idle-up 1-3 voltages (counts, flipped
//                 onto the module's scale on a backwards track)
//   65      2     warm-up sensor: trucks 5 V counts, fork lifts and school
//                 buses on the 14.763 V divider, others not written
//   67, 69  2, 2  idle-up 1 and 2 RPM (period, 16 us)
//   71, 73  2, 2  idle-up 1 and 2 proportional gains
//   75      2     engine idle RPM (period)
//   77, 79  2, 2  speed 1 and 2 transition speeds (with that feature)
//   81, 83  2, 2  RPM ramp times 1 and 2, 0.01 s
//   -- trucks, fork lifts and school buses only --
//   8       1     vehicle speed sensor signal
//   9       2     turn-off delay, 0.01 s (at least 1 s)
//   11-18   2x4   WOT APPS1, WOT APPS2, idle APPS1, idle APPS2 (counts)
//   21-28         traction bytes (with the traction feature)
//   29, 31  2, 2  throttle-ramp slope and turn-off speed (with that feature)
#include "settings/limit_table.h"
#include "settings/idle_control_encode.h"

#include <cmath>
#include <initializer_list>

#include "settings/idle_page_kind.h"
#include "settings/input_range.h"
#include "settings/encode_bytes.h"
#include "settings/settings_records.h"
#include "settings/shared_inputs.h"
#include "settings/validate.h"

namespace idle_enc {

namespace {

IdleCtrlSettings& IdleControlN = gIdleNew;

// One range check: the value passes when it lies within both bounds, both
// inclusive; a value that is not a number never passes.
struct Row {
  Real value;
  Real lo;
  Real hi;
  const char* message;
};

bool RunGroup(std::initializer_list<Row> rows) {
  for (const Row& r : rows)
    if (!(r.value >= r.lo && r.value <= r.hi)) {
      Chk_Reject(r.message);
      return false;
    }
  return true;
}

template <class T>
uint32_t IdleControlBit(T flag, int n) {
  return flag != 0 ? (1u << n) : 0u;
}

constexpr const char* kAlarmMsgA2 = "Invalid Alarm Time (Valid Range is 0.05 - 1092 Minutes)";
constexpr const char* kHornOnMsgA2 = "Invalid Alarm/Horn On Time (Valid Range is 0.05 - 655 Seconds)";
constexpr const char* kHornOffMsgA2 = "Invalid Alarm/Horn Off Time (Valid Range is 0.05 - 655 Seconds)";
constexpr const char* kHornOnMsgT6 = "Invalid Alarm/Horn On Time (Valid Range is 0.05 - 6555 mS)";
constexpr const char* kHornOffMsgT6 = "Invalid Alarm/Horn Off Time (Valid Range is 0.05 - 6555 mS)";
constexpr const char* kApps1MsgA2 = "Invalid Idle Apps1 Threshold (Valid Range is 0.100 - 5.000 [V])";
constexpr const char* kApps2MsgA2 = "Invalid Idle Apps2 Threshold (Valid Range is 0.100 - 5.000 [V])";

}  // namespace

bool CondC() {
  if (gPfIdle_IdleCtrlIsDisabled != 0) return false;
  return !(gGen2Product != 0 && IdleControlN.OutofSeatIsGND == 0 && IdleControlN.LiftDeployedIsGND == 0);
}

bool CondG1() { return gGen2Product == 0 && gPfIdle_IdleCtrlGen15Flag == 0; }

// The limits of the checks, shared with the encoders of the checked fields.
constexpr Real kIdleTimeLo = 0.0171L, kIdleTimeHi = 1092.0L;
constexpr Real kAlarmLoG1 = 0.0171L, kAlarmHiG1 = 4.25L;
constexpr Real kAlarmLo = 0.0171L - 0.0005L, kAlarmHi = 1092.0L;
constexpr Real kHornLoS = 0.05L, kHornHiS = 655.0L;
constexpr Real kThresholdLoV = 0.1L, kThresholdHiV = 5.0L;
constexpr Real kIdleUpLoV = 0.1L, kIdleUpHiV = 3.0L, kIdleUp3HiV = 3.51L;

// The lower bound of the idle time admits about one second, below the
// 0.083 minutes the message names.
bool GroupT() {
  return RunGroup({{IdleControlN.IdleTimeMinutes, kIdleTimeLo, kIdleTimeHi, "Invalid Idle Time (valid Range is 0.083 - 1092 Minutes)"}});
}

bool GroupA1() {
  return RunGroup({
      {IdleControlN.AlarmTimeMinutes, kAlarmLoG1, kAlarmHiG1, "Invalid Alarm Time (Valid Range is 0.05 - 4.25 Minutes)"},
      {IdleControlN.HornOnTimeS, 0.2L, 2.55L, "Invalid Alarm/Horn On Time (Valid Range is 0.2 - 2.55 Seconds)"},
      {IdleControlN.HornOffTimeS, 0.2L, 2.55L, "Invalid Alarm/Horn Off Time (Valid Range is 0.2 - 2.55 Seconds)"},
      {IdleControlN.AppsIdleThresholdApps1V, 0.208L, 3.125L, "Invalid Idle Apps Threshold (Valid Range is 0.208 - 3.125 [V])"},
  });
}

// The alarm bound is taken as the extended difference so that one second
// (1/60 minute) passes.
// The horn times' upper bound is the one their layout holds: on the T6
// truck's, milliseconds in tens, the page's 6555.
bool GroupA2(bool withApps2, bool t6) {
  const Real hornHi = t6 ? kIdleT6HornMaxMs : kHornHiS;
  if (!RunGroup({
          {IdleControlN.AlarmTimeMinutes, kAlarmLo, kAlarmHi, kAlarmMsgA2},
          {IdleControlN.HornOnTimeS, kHornLoS, hornHi, t6 ? kHornOnMsgT6 : kHornOnMsgA2},
          {IdleControlN.HornOffTimeS, kHornLoS, hornHi, t6 ? kHornOffMsgT6 : kHornOffMsgA2},
          {Input_Map(IdleControlN.AppsIdleThresholdApps1V), kThresholdLoV, kThresholdHiV, kApps1MsgA2},
      }))
    return false;
  return !withApps2 ||
         RunGroup({{Input_Map_Inv(IdleControlN.AppsIdleThresholdApps2V), kThresholdLoV, kThresholdHiV, kApps2MsgA2}});
}

bool GroupU(int n) {
  switch (n) {
    case 1: {
      const char* m = "Invalid Idle Up1 (Valid Range is 0.100 - 3.000 [V])";
      return RunGroup({{Input_Map(IdleControlN.IdleUp1Apps1V), kIdleUpLoV, kIdleUpHiV, m},
                       {Input_Map_Inv(IdleControlN.IdleUp1Apps2V), kIdleUpLoV, kIdleUpHiV, m}});
    }
    case 2: {
      const char* m = "Invalid Idle Up2 (Valid Range is 0.100 - 3.000 [V])";
      return RunGroup({{Input_Map(IdleControlN.IdleUp2Apps1V), kIdleUpLoV, kIdleUpHiV, m},
                       {Input_Map_Inv(IdleControlN.IdleUp2Apps2V), kIdleUpLoV, kIdleUpHiV, m}});
    }
    default: {
      // Up to 3.51 V, a little above the 3.500 of the message.
      const char* m = "Invalid Idle Up3 (Valid Range is 0.100 - 3.500 [V])";
      return RunGroup({{Input_Map(IdleControlN.IdleUp3Apps1V), kIdleUpLoV, kIdleUp3HiV, m},
                       {Input_Map_Inv(IdleControlN.IdleUp3Apps2V), kIdleUpLoV, kIdleUp3HiV, m}});
    }
  }
}

// The sensor voltage goes up to 16.4 V, whatever the message says.
constexpr Real kWarmUpMinV = 0.1L, kWarmUpMaxV = 16.4L;
bool GroupW() {
  return RunGroup({{IdleControlN.EngineWarmUpTempVoltV, kWarmUpMinV, kWarmUpMaxV,
                    "Invalid Engine Warm-Up Temp Volt (Valid Range is 0.1 - 32 Volts [V])"}});
}

// The warm-up sender's volts, kept on a count inside the range GroupW
// checks.
uint16_t WarmUpCounts(const CountScale& s, Real volts) {
  return Count_Of16Within(s, volts, kWarmUpMinV, kWarmUpMaxV);
}

// The number as stored, degrees F or C alike.
bool GroupWTemperature() {
  return RunGroup({{IdleControlN.EngineWarmUpTempVoltV, -50.0L, 400.0L,
                    "Invalid Engine Warm-Up Temp Volt (Valid Range is -50 through 400 [Deg F])"}});
}

uint16_t Sec(Real minutes) { return Count_Of16(scale::kMinutesInSeconds, minutes); }

uint16_t SecMin1(Real minutes) {
  const uint16_t s = Sec(minutes);
  return s == 0 ? 1 : s;
}

uint16_t Cs(Real seconds) { return Enc_Cs(seconds); }

uint16_t Cnt(Real volts) { return Enc_Counts(volts); }

namespace {
uint16_t SecWithin(Real minutes, Real lo, Real hi) {
  return Count_Of16Within(scale::kMinutesInSeconds, minutes, lo, hi);
}
}  // namespace

uint16_t IdleTimeSec0(Real minutes) { return SecWithin(minutes, kIdleTimeLo, kIdleTimeHi); }
uint16_t IdleTimeSec(Real minutes) {
  const uint16_t s = IdleTimeSec0(minutes);
  return s == 0 ? 1 : s;
}
uint16_t AlarmSec0(Real minutes) { return SecWithin(minutes, kAlarmLo, kAlarmHi); }
uint16_t AlarmSec(Real minutes, bool firstGeneration) {
  const uint16_t s = firstGeneration ? SecWithin(minutes, kAlarmLoG1, kAlarmHiG1) : AlarmSec0(minutes);
  return s == 0 ? 1 : s;
}
// The T6 horn times in tens of milliseconds, on a count inside GroupA2's
// range (6555 ms is 655.5 tens: 656 would come back as 6560, which the next
// PROGRAM refuses).
uint16_t HornTens(Real ms) { return Count_Of16Within(scale::kTensOfMs, ms, kHornLoS, kIdleT6HornMaxMs); }
uint16_t ThresholdCnt(Real volts) { return Count_Of16Within(scale::kInput5V, volts, kThresholdLoV, kThresholdHiV); }
uint16_t IdleUpCnt(int n, Real volts) {
  return Count_Of16Within(scale::kInput5V, volts, kIdleUpLoV, n == 3 ? kIdleUp3HiV : kIdleUpHiV);
}

uint16_t Per(Real hz) {
  if (hz == 0.0L) return 0;
  return Enc_Period16(hz);
}

uint16_t Per4(Real hz) {
  if (hz == 0.0L) return 0;
  return Enc_Period16(hz / 4.0L);
}

uint16_t SpeedPer(Real hz) {
  const bool wide =
      gPfArdo_ElectricForkLift != 0 || gPfArdo_WideBandSpeedSensorAMP != 0 || gXds1WideBandSpeedSensorONEnabled != 0;
  return wide ? Per4(hz) : Per(hz);
}

Real A1(Real v) { return Input_Is_Inverted() == 1 ? Input_Flip(v) : v; }
Real A2(Real v) { return Input_Is_Inverted2() == 1 ? Input_Flip2(v) : v; }

uint32_t Gen15OptionBits() {
  return IdleControlBit(IdleControlN.ParkBrakeINVertParamter, 0) | IdleControlBit(IdleControlN.ParkBrakeSETGND, 1) | IdleControlBit(IdleControlN.ParkBrakeOn, 2) |
         IdleControlBit(IdleControlN.SeatSwitchINVertParamter, 3) | IdleControlBit(IdleControlN.SeatSwitchOutOfSeatGND, 4) | IdleControlBit(IdleControlN.ExtraSeatSwitchOn, 5) |
         (IdleControlN.EngineTurnsOFFWhenIdleCTRLTimerExpires == 0 ? 1u << 8 : 0u) |
         IdleControlBit(IdleControlN.StartInterlockISO369182012StartInterLock, 9) | IdleControlBit(IdleControlN.TriggerAppsParameterBelowThreshold, 11) |
         IdleControlBit(IdleControlN.AppsThresholdOn, 12) | IdleControlBit(IdleControlN.SeatSwitchInputAORedNextParameterParkBra, 13) |
         IdleControlBit(IdleControlN.APPSProportionalInputORedNextParameterSe, 14);
}

uint32_t ShortIdleBits() {
  return IdleControlBit(IdleControlN.ShortIdleProportionalAppsOn, 15) | IdleControlBit(IdleControlN.ShortIdleProportionalAppsORedNextParamet, 14) |
         IdleControlBit(IdleControlN.ShortIdleTriggerProportionalAppsParamete, 13) | IdleControlBit(IdleControlN.ShortIdleSeatSwitchInputAOn, 12) |
         IdleControlBit(IdleControlN.ShortIdleSeatSwitchInputAORedNextParamet, 11) | IdleControlBit(IdleControlN.ShortIdleSeatSwitchInputAINVerted, 10) |
         IdleControlBit(IdleControlN.ShortIdleParkBrakeInputBOn, 9) | IdleControlBit(IdleControlN.ShortIdleParkBrakeInputBINVerted, 8) |
         IdleControlBit(IdleControlN.StartInterlockProportionalAppsOn, 7) | IdleControlBit(IdleControlN.StartInterlockProportionalAppsORedNextPa, 6) |
         IdleControlBit(IdleControlN.StartInterlockTriggerProportionalAppsPar, 5) | IdleControlBit(IdleControlN.StartInterlockSeatSwitchInputAOn, 4) |
         IdleControlBit(IdleControlN.StartInterlockSeatSwitchInputAORedNextPa, 3) | IdleControlBit(IdleControlN.StartInterlockSeatSwitchInputAINVerted, 2) |
         IdleControlBit(IdleControlN.StartInterlockParkBrakeInputBOn, 1) | IdleControlBit(IdleControlN.StartInterlockParkBrakeInputBINVerted, 0);
}

uint32_t Gen2OptionBits() {
  uint32_t w = IdleControlBit(IdleControlN.EnableIdleCtrlWhenInParkAndNoThrottle, 0) | IdleControlBit(IdleControlN.EnableIdleCtrlWhenInParkAndNoSpeed, 1) |
               IdleControlBit(IdleControlN.EnableIdleUp1, 4) | IdleControlBit(IdleControlN.EnableIdleUp2, 5) | IdleControlBit(IdleControlN.EnableIdleUp3, 6);
  if (gPfIdle_EngineWarmUpEnabled != 0) w |= IdleControlBit(IdleControlN.EnableEngineWarmUp, 7);
  if (gPfIdle_IdleCtrlHasRPMCapableIdleUp != 0) w |= IdleControlBit(IdleControlN.RPMBasedIdleUpTurnedON, 8);
  if (gPfIdle_OverrideIdleCtrlIdleUp1Or2 != 0) w |= IdleControlBit(IdleControlN.IdleUp1OverridesIdleCtrl, 9) | IdleControlBit(IdleControlN.IdleUp2OverridesIdleCtrl, 10);
  if (gPfIdle_IdleCtrlHasRPMRampCapableIdleUp != 0)
    w |= IdleControlBit(IdleControlN.RPMBasedIdleUpRamp1TurnedON, 11) | IdleControlBit(IdleControlN.RPMBasedIdleUpRamp2TurnedON, 12);
  return w;
}

uint32_t Gen2OptionBitsOwned() {
  uint32_t w = 0x73;  // in park, idle-ups 1 to 3
  if (gPfIdle_EngineWarmUpEnabled != 0) w |= 1u << 7;
  if (gPfIdle_IdleCtrlHasRPMCapableIdleUp != 0) w |= 1u << 8;
  if (gPfIdle_OverrideIdleCtrlIdleUp1Or2 != 0) w |= 0x600;
  if (gPfIdle_IdleCtrlHasRPMRampCapableIdleUp != 0) w |= 0x1800;
  return w;
}

void TurnOffDelayAtLeast1() {
  if (gTurnOFFDelayS < 1.0L) gTurnOFFDelayS = 1.0L;
}

}  // namespace idle_enc

using namespace idle_enc;

namespace {

bool VehicleKindSet() {
  return gPfIdle_IdleCtrlIsForTruck != 0 || gPfIdle_IdleCtrlIsForForkLift != 0 ||
         gPfIdle_IdleCtrlIsForForkLiftIdleCtrlShutDown != 0 || gPfIdle_IdleCtrlIsForSchoolBusIdleCtrlShutDown != 0;
}

bool ForkLiftOrSchoolBus() {
  return gPfIdle_IdleCtrlIsForForkLiftIdleCtrlShutDown != 0 || gPfIdle_IdleCtrlIsForSchoolBusIdleCtrlShutDown != 0;
}

void StdFirstGeneration(LinkBuf& img) {
  uint8_t opt = 0x08;
  if (gPfIdle_IdleCtrlIsForBus != 0) opt |= 0x10;
  if (IdleControlN.LiftDeployedIsGND != 0) opt |= 0x40;
  if (IdleControlN.OutofSeatIsGND != 0) opt |= 0x80;
  const bool gen15 = gPfIdle_IdleCtrlGen15Flag != 0;
  if (gen15) opt |= 0x14;
  // Bits 0, 1 and 5, which no switch writes, go back as the block just read
  // holds them (the image holds its block).
  opt |= img[19] & 0x23u;
  IdleControlN.Gen1OptionByte = opt;
  img[19] = opt;
  Image_Be16(img, 7, Low16(160 + Count_Nearest(scale::kIdleThresholdSteps, IdleControlN.AppsIdleThresholdApps1V)));
  Image_Be16(img, 9, IdleTimeSec(IdleControlN.IdleTimeMinutes));
  Image_Be16(img, 11, AlarmSec(IdleControlN.AlarmTimeMinutes, CondG1()));
  Image_Be16(img, 13, Cs(IdleControlN.HornOnTimeS));
  Image_Be16(img, 15, Cs(IdleControlN.HornOffTimeS));
  if (!gen15) return;

  // The option word's bits no switch writes (6, 7, 10 and 15: the inputs'
  // active levels among them, which no page edits) go back as the block
  // just read holds them (the image holds its block).
  constexpr uint32_t kGen15Owned = 0x7B3Fu;  // bits 0-5, 8, 9 and 11-14
  const uint32_t heldOption = Image_GetBe16(img, 41) & ~kGen15Owned & 0xFFFFu;
  IdleControlN.OptionWord = static_cast<int32_t>(Gen15OptionBits() | heldOption);
  IdleControlN.ShortIdleInterlockWord = static_cast<int32_t>(ShortIdleBits());
  IdleControlN.OptionWord3 = 0;
  Image_Be16(img, 7, ThresholdCnt(IdleControlN.AppsIdleThresholdApps1V));
  Image_Be16(img, 41, static_cast<uint32_t>(IdleControlN.OptionWord));
  Image_Be16(img, 17, static_cast<uint32_t>(IdleControlN.ShortIdleInterlockWord));
  Image_Be16(img, 39, static_cast<uint32_t>(IdleControlN.OptionWord3));
  Image_Be16(img, 21, SecMin1(IdleControlN.ShortIdleTimeMinutes));
  Image_Be16(img, 23, SecMin1(IdleControlN.ShortAlarmTimeMinutes));
  Image_Be16(img, 5, gIdle_Gen15FeatureWord);
  TurnOffDelayAtLeast1();
  Image_Be16(img, 29, Cs(gTurnOFFDelayS));
}

// Gen 2 traction noise margin divisor by the band of the WOT speed.
Real NoiseMarginDivisor() {
  const Real s = gWOTSpeedPerHz;
  return s >= 977 ? 16 : s >= 489 ? 8 : s >= 245 ? 4 : s >= 123 ? 2 : 1;
}

void StdGen2SharedInputs(LinkBuf& img) {
  const ArdoSettings& a = gArdoNew;
  img[8] = gVehicleSpeedSensorSignalHex;
  TurnOffDelayAtLeast1();
  Image_Be16(img, 9, Enc_Cs(gTurnOFFDelayS));
  Image_Be16(img, 11, Cnt(gWOTApps1V));
  Image_Be16(img, 13, Cnt(gWOTApps2V));
  Image_Be16(img, 15, Cnt(gIdleApps1V));
  Image_Be16(img, 17, Cnt(gIdleApps2V));

  if (gPfArdo_Traction != 0) {
    img[21] = Low8(gMaxSpeedDifferentialBeforeTraction);
    img[22] = Low8(gMaxSpeedDifferentialDuringTraction);
    if (gPfArdo_Gen2TractionEnabled == 0) {
      img[23] = Low8(gIdleMultiplier);
      img[24] = Low8(gNoiseMargin);
      Image_Be16(img, 25, Per(gWOTSpeedPerHz));
      img[27] = Low8(gMaxSpeedDifferential2BeforeTraction);
      img[28] = Low8(gMaxSpeedDifferential2OnSet);
    } else {
      gNoiseMarginCount = (16776704.0L * gNoiseMarginHz) / (62500.0L * NoiseMarginDivisor());
      Image_Be16(img, 23, Low16(Real_RoundEven(gNoiseMarginCount)));
      Image_Be16(img, 25, Per(gWOTSpeedPerHz));
      Image_Be16(img, 27, Count_Of16(scale::kWhole, gKp));
    }
  }

  if (gPfArdo_ThrottleRampLimit != 0) {
    // Counts per ramp step over the pedal travel; no ramp time, no slope.
    const Real span = std::fabs(gWOTApps1V - gIdleApps1V);
    const Real t = a.ThrottleRampTimeS;
    Image_Be16(img, 29, t == 0.0L ? 0 : ThrottleRamp_Rate(scale::ThrottleRamp(span, 5, false), t));
    Image_Be16(img, 31, SpeedPer(a.ThrottleRampTurnOFFSpeedHz));
  }
}

void StdGen2(LinkBuf& img) {
  uint32_t opt = Gen2OptionBits();
  if (ForkLiftOrSchoolBus()) {
    if (IdleControlN.AppsThresholdOn != 0) opt |= 1u << 12;
    if (IdleControlN.TriggerAppsParameterBelowThreshold != 0) opt |= 1u << 11;
    opt = (opt & ~0x3Fu) | (Gen15OptionBits() & 0x3Fu);
    if (IdleControlN.EngineTurnsOFFWhenIdleCTRLTimerExpires == 0) opt |= 1u << 8;
  }
  // The option word's bits no switch of the module's features writes go
  // back as the module holds them (the image holds its block).
  uint32_t owned = Gen2OptionBitsOwned();
  if (ForkLiftOrSchoolBus()) owned |= 0x3Fu | 0x1900u;
  opt |= (static_cast<uint32_t>(img[39]) << 8 | img[40]) & ~owned & 0xFFFFu;
  IdleControlN.OptionWord = static_cast<int32_t>(opt);
  IdleControlN.OptionWord2 = 0;

  uint32_t traction = static_cast<uint32_t>(gTractionOptionBits_New);
  if (gPfArdo_Traction != 0) traction = (traction & ~1u) | (gTractionEnabled != 0 ? 1u : 0u);
  if (gPfArdo_ThrottleRampLimit != 0) traction = (traction & ~4u) | (gArdoNew.ThrottleRampLimitEnabled != 0 ? 4u : 0u);
  gTractionOptionBits_New = static_cast<int32_t>(traction);

  img[5] = Low8(gEcmIdByte5);
  img[6] = Low8(gEcmOptionBits);
  img[7] = Low8(traction);
  Image_Be16(img, 37, Low16(gIdle_FeatureWord));
  Image_Be16(img, 39, opt);
  Image_Be16(img, 41, IdleControlN.OptionWord2);
  Image_Be16(img, 43, IdleTimeSec(IdleControlN.IdleTimeMinutes));
  Image_Be16(img, 45, AlarmSec(IdleControlN.AlarmTimeMinutes, false));
  Image_Be16(img, 47, Cs(IdleControlN.HornOnTimeS));
  Image_Be16(img, 49, Cs(IdleControlN.HornOffTimeS));
  // The APPS voltages are flipped by the calibration the module goes on
  // with, which READ flips them back by: the one this image sends (bytes
  // 11-18, for the vehicle kinds), else the module's own, still in those
  // bytes of the block just read. The program's calibration may differ
  // from it (another module's, or a file's), and would send a threshold
  // that comes back as its mirror image.
  const bool keptCalibration = !VehicleKindSet() && gArdo_Xds1JoyStickAPPSTurnedONEnabled == 0;
  const auto kept = [&img](int wotAt, int idleAt, Real v) {
    const Real wot = Count_Value(scale::kInput5V, (static_cast<uint32_t>(img[wotAt]) << 8) | img[wotAt + 1]);
    const Real idle = Count_Value(scale::kInput5V, (static_cast<uint32_t>(img[idleAt]) << 8) | img[idleAt + 1]);
    return wot < idle ? (idle + wot) - v : v;
  };
  const auto f1 = [&](Real v) { return keptCalibration ? kept(11, 15, v) : A1(v); };
  const auto f2 = [&](Real v) { return keptCalibration ? kept(13, 17, v) : A2(v); };
  Image_IdleThresholds(img, 51, IdleControlN, f1, f2);
  if (gPfIdle_IdleCtrlIsForTruck != 0)
    Image_Be16(img, 65, WarmUpCounts(scale::kInput5V, IdleControlN.EngineWarmUpTempVoltV));
  else if (ForkLiftOrSchoolBus())
    Image_Be16(img, 65, WarmUpCounts(scale::kSdSender3v3, IdleControlN.EngineWarmUpTempVoltV));
  Image_Be16(img, 67, Per(IdleControlN.IdleUp1RPMHz));
  Image_Be16(img, 69, Per(IdleControlN.IdleUp2RPMHz));
  Image_Be16(img, 71, Low16(IdleControlN.IdleUp1RPMKp1));
  Image_Be16(img, 73, Low16(IdleControlN.IdleUp2RPMKp2));
  Image_Be16(img, 75, Per(IdleControlN.EngineIdleRPMHz));
  if (gPfArdo_Speed12TransitionsCapable != 0) {
    Image_Be16(img, 77, SpeedPer(gArdoNew.Speed1To2TransitionsTransitionsSpeed1));
    Image_Be16(img, 79, SpeedPer(gArdoNew.Speed1To2TransitionsTransitionsSpeed2));
  }
  Image_Be16(img, 81, Cs(IdleControlN.RPMRampTime1S));
  Image_Be16(img, 83, Cs(IdleControlN.RPMRampTime2S));

  if (VehicleKindSet()) StdGen2SharedInputs(img);
}

}  // namespace

int32_t Chk_IdleCtrl_Std(LinkBuf& img) {
  bool ok = true;
  if (CondC()) ok = GroupT() && ok;
  // Generation 1.5 has one threshold for both tracks.
  if (gPfIdle_IdleCtrlGen15Flag != 0) IdleControlN.AppsIdleThresholdApps2V = IdleControlN.AppsIdleThresholdApps1V;
  if (CondG1()) {
    ok = GroupA1() && ok;
  } else {
    if (CondC()) ok = GroupA2(true) && ok;
    if (gPfIdle_IdleCtrlHasIdleUp1 != 0) ok = GroupU(1) && ok;
    if (gPfIdle_IdleCtrlHasIdleUp2 != 0) ok = GroupU(2) && ok;
    if (gPfIdle_IdleCtrlHasIdleUp3 != 0) ok = GroupU(3) && ok;
    if (IdleControlN.EnableEngineWarmUp != 0) ok = GroupW() && ok;
  }
  if (!ok) return 0;

  Image_Prefill(img);
  if (gGen2Product == 0)
    StdFirstGeneration(img);
  else
    StdGen2(img);
  return 1;
}
