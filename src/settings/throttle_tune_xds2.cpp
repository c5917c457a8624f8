// Chk_ArdoThrottleTune_ExtDs2: the throttle-ramp and throttle-tuning checks
// and the identification block of a module of structure generation 2.
// Multi-byte fields low byte first; the ranges copied whole are in memory
// order, which gives the same order for their 32-bit values. Rows are
// written in this order (a later row over the same bytes wins):
//
//   OFFSET  SIZE  CONDITION               MEANING
//   5       4     always                  gEcmIdByte5 (product set, as read)
//   9       4     always                  gEcmOptionBits (capabilities, as read)
//   73      4     Fwd/Rev                 gEcmMoreFlags (as read)
//   81      4     Fwd/Rev                 gEcmMoreFlags2 (as read)
//   107     2     always                  gEcmIdExtraWord (as read)
//   71      2     speed control           WOT speed, 16 us period
//   17      2     extended flag 2, else   fault-report word gFaultReportFlags_New
//                 large telematics
//   13      4     always                  option word 1 (gTractionOptionBits_New)
//   77      4     Fwd/Rev                 option word 2
//   85      4     Fwd/Rev                 option word 3 (0)
//   109     4     always                  option word 5 (0)
//   19      2     speed control           turn-off delay (s expanded, else 0.01 s)
//   21      8     speed control           WOT APPS1/2, idle APPS1/2 (12-bit counts
//                                         with the percent throttle scale)
//   39      2     speed ctl, PWM APPS     clock / PWM frequency
//   29      8     speed control           output WOT/idle APPS1/APPS2
//   37      2     speed control           idle switch transition
//   69      2     speed control           lift truck ID
//   73      24    speed ctl, not Fwd/Rev  impact settings: flags, orientation,
//                                         thresholds, events per minute, horn
//                                         times, date of the last edit
//   97      8     Gen 2 traction          differentials, noise-margin count, Kp,
//                                         throttle increment count
//   105     2     absolute APPS error     error threshold in counts
//   43      2     ramp, no zone ramp      ramp OFF speed, 16 us period
//   41      2     ramp, smoothing shadow  ramp rate
//   45      24    tuning                  sets 1-3: speed 1, max 1, speed 2, max 2
//   19      4     receiver                turn-off delay (0.01 s), RF list length
//   19      2     access control          turn-off delay (0.01 s)
//   19      2     large telematics        turn-off delay (s), then 25 events
//                                         stored, 27 hour-meter flags, 32 hour
//                                         meter (1/1000 h, 4 bytes, rounded)
//   115     12    identity modules        SettingsIdentity (spare byte then 0)
//
// Bytes 113-114 are never written: they go back as the module sent them
// (the image starts as the block just read).
#include "foundation/bytes.h"
#include "settings/limit_table.h"
#include "settings/scaling_state.h"
#include "settings/input_range.h"
#include "settings/option_flags.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/id_block_encode.h"
#include "settings/rfid_lists.h"
#include "settings/shared_input_layout.h"
#include "settings/shared_inputs.h"
#include "settings/telematics_blocks.h"
#include "settings/telematics_settings.h"
#include "settings/validate.h"

namespace {


bool ThrottleTuneXds2On(int32_t flag) { return flag != 0; }
uint32_t ThrottleTuneXds2Bit(bool set, int n) { return set ? (1u << n) : 0u; }

bool PctThrottle() { return gPfArdo_PctThrottleEnabled != 0; }

// A pedal voltage in 12-bit counts with the percent throttle scale, else in
// 10-bit counts.
uint16_t PedalCounts(Real v) {
  return PctThrottle() ? Count_Of16(Count_Linear(4096, gInputFullScale), v) : IdBlock_Counts(v);
}

// The joystick APPS without the percent throttle scale: the image carries
// the speed-control module's own pedal calibration, not the shared one the
// READ left at 1.0 to 4.0 V.
bool OwnPedalCalibration() { return !PctThrottle() && ThrottleTuneXds2On(gArdo_Xds1JoyStickAPPSTurnedONEnabled); }

// An APPS1 calibration: the WOT and idle voltages.
struct Apps1Calibration {
  Real wot = 0, idle = 0;
  Real Span() const { return wot > idle ? wot - idle : idle - wot; }
};

// A maximum throttle in percent counts with the percent throttle scale,
// else as the pedal voltage over the calibration cal, in counts.
uint16_t MaxThrottle(Real pct, const Apps1Calibration& cal) {
  return PctThrottle() ? Count_Of16(Count_Linear(819, 100, -102.0L * 100 / 819), pct)
                       : IdBlock_Counts(IdBlock_ThrottleVolts(pct, cal.wot, cal.idle));
}

// The high-voltage idle-switch pin (3, 4 or 5) and its word-2 bit.
uint32_t HighVoltageIdleSwitchBits() {
  if (ThrottleTuneXds2On(gPfArdo_IdleSwitchIs3648VHardWired)) gArdo_HVIdleSwitchPin3Sel = 1;
  int pin = 4;
  if (ThrottleTuneXds2On(gPfArdo_IdleSwitchOnPins345)) {
    if (ThrottleTuneXds2On(gArdo_HVIdleSwitchPin3Sel))
      pin = 3;
    else if (ThrottleTuneXds2On(gArdo_HVIdleSwitchPin4Sel))
      pin = 4;
    else if (ThrottleTuneXds2On(gArdo_HVIdleSwitchPin5Sel))
      pin = 5;
    else
      pin = 3;
  }
  gArdo_Xds2HVIdleSwitchDriveOnPin = pin;
  return 1u << (pin + 1);  // pin 3: bit 4, pin 4: bit 5, pin 5: bit 6
}

uint32_t OptionWord2() {
  uint32_t w = 0;
  w |= ThrottleTuneXds2Bit(ThrottleTuneXds2On(gArdo_Xds2JoyStickCtrlJoyStickDualAppsOn) && ThrottleTuneXds2On(gPfArdo_MoreFlgsJoyStickDualApps) &&
               ThrottleTuneXds2On(gArdo_Xds1JoyStickAPPSTurnedONEnabled),
           0);
  w |= ThrottleTuneXds2Bit(ThrottleTuneXds2On(gArdo_Xds2IGNOrAuxIGNINOffAppsIdleTurnedOn) && ThrottleTuneXds2On(gPfArdo_MoreFlgsAuxIGNEN), 1);
  w |= HighVoltageIdleSwitchBits();
  w |= ThrottleTuneXds2Bit(ThrottleTuneXds2On(gPfArdo_SpdSnsOutPins46) && ThrottleTuneXds2On(gArdo_Xds2LandSpdOnPin4), 8);
  w |= ThrottleTuneXds2Bit(ThrottleTuneXds2On(gPfArdo_SpdSnsOutPins46) && ThrottleTuneXds2On(gArdo_Xds2LandSpdOnPin6), 9);
  const bool keyOut = ThrottleTuneXds2On(gPfArdo_IGNKeyOut) && ThrottleTuneXds2On(gArdo_Xds2IGNKeyOutEN);
  w |= ThrottleTuneXds2Bit(keyOut && ThrottleTuneXds2On(gArdo_Xds2InpAENGOff), 10);
  w |= ThrottleTuneXds2Bit(keyOut && ThrottleTuneXds2On(gArdo_Xds2InpBENGOff), 11);
  w |= ThrottleTuneXds2Bit(keyOut && ThrottleTuneXds2On(gArdo_Xds2InpCENGOff), 12);
  w |= ThrottleTuneXds2Bit(keyOut && ThrottleTuneXds2On(gArdo_Xds2InpDENGOff), 13);
  w |= ThrottleTuneXds2Bit(ThrottleTuneXds2On(gPfArdo_APPSStartUpByPassEnabled) && ThrottleTuneXds2On(gArdo_Xds2AppsStartUpByPassON), 14);
  return w;
}

// The word-2 bits a switch of the module's features writes; the others go
// back as the module holds them (READ takes nothing from them).
uint32_t OptionWord2Owned() {
  uint32_t owned = 0x70;  // the high-voltage idle-switch pin
  if (ThrottleTuneXds2On(gPfArdo_MoreFlgsJoyStickDualApps)) owned |= 1u << 0;
  if (ThrottleTuneXds2On(gPfArdo_MoreFlgsAuxIGNEN)) owned |= 1u << 1;
  if (ThrottleTuneXds2On(gPfArdo_SpdSnsOutPins46)) owned |= 3u << 8;
  if (ThrottleTuneXds2On(gPfArdo_IGNKeyOut)) owned |= 0xFu << 10;
  if (ThrottleTuneXds2On(gPfArdo_APPSStartUpByPassEnabled)) owned |= 1u << 14;
  return owned;
}

// Word 1 bits of a module with the extended data structure flag 2.
IdBlockBits ExtendedWord1Bits() {
  const ArdoSettings& n = gArdoNew;
  const bool can = ThrottleTuneXds2On(gPfArdo_CANEnabled);
  const bool diagnostics = ThrottleTuneXds2On(gPfArdo_CANBusSpeedDiagnosticsEnabled);
  const bool accuracy = ThrottleTuneXds2On(gPfArdo_AbsoluteAppsAccError);
  const bool plugging = ThrottleTuneXds2On(gPfArdo_PluggingCapable);
  IdBlockBits w;
  w.Put(can, ThrottleTuneXds2On(n.Xds2ConfigBigQuillCANOn), 15);
  w.Put(ThrottleTuneXds2On(gPfArdo_ImpactSensorEnabled), ThrottleTuneXds2On(n.Xds2ConfigImpactSensorOn), 18);
  w.Put(can, ThrottleTuneXds2On(n.Xds2ConfigQuillZoneCANOn), 21);
  w.Put(ThrottleTuneXds2On(gPfArdo_T6Truck) || ThrottleTuneXds2On(gPfArdo_ChassisCANOnCAN2Periph) || ThrottleTuneXds2On(gPfArdo_PWMApps),
        ThrottleTuneXds2On(n.Xds2ChassisCANChassisCANOn), 25);
  w.Put(diagnostics, ThrottleTuneXds2On(gArdo_Xds2JoyStickAppsAsymetricAppsCompenstion), 26);
  w.Put(accuracy, ThrottleTuneXds2On(gArdo_Xds2AbsoluteAppsAccuracyErrorABSErrorON), 27);
  w.Put(accuracy, ThrottleTuneXds2On(gArdo_Xds2NonLinearAppsCorrectionCorrectionON), 28);
  w.Put(plugging, ThrottleTuneXds2On(gArdo_Xds2PluggingPluggingON), 29);
  w.Put(plugging, ThrottleTuneXds2On(n.Xds2CustomerECMCANCustomerECMCANOn), 30);
  w.Put(diagnostics, ThrottleTuneXds2On(gArdo_Xds2JoyStickAppsForwRevAsymetricAppsComp5), 31);
  return w;
}

void ImpactRows(LinkBuf& image) {
  const TelematicsSettings& t = gTelemNew;
  Telem_Put_ImpactRows(image, 73, t);
  IdBlock_KeepImpactFlagBits(image, 73, t.Xds2ImpactFlags);
  const std::string& date = t.Xds2ImpactDateOfFileEdit;
  int64_t n[3] = {IdBlock_TextNumber(date, 1, 2), IdBlock_TextNumber(date, 4, 2), IdBlock_TextNumber(date, 0, -4)};
  IdBlock_DashedDate(date, n);
  image[93] = Low8(n[0]);
  image[94] = Low8(n[1]);
  Image_Le16(image, 95, Low16(n[2]));
}

// A value a Gen 2 shift lock holds in its own block too: this block's copy
// goes back as the module holds it while the own block's copy (ownAt, n
// bytes) goes out unchanged, and follows it where it changes. The image
// starts as this block just read, so a row kept is a row not written.
bool ThrottleTuneXds2TwinKept(int ownAt, int n) {
  return (gProducts & kProductBitTessarin) != 0 && gRxBuf[2] == 0x0F && gRxBuf[3] == 0x80 &&
         ShiftLock_OwnBytesKept(ownAt, n);
}

void ThrottleTuneXds2SpeedControlRows(LinkBuf& image) {
  const ArdoSettings& n = gArdoNew;
  const bool traction = ThrottleTuneXds2On(gPfTess_Traction) || ThrottleTuneXds2On(gPfArdo_Traction);
  const bool gen2Traction = ThrottleTuneXds2On(gPfTess_Gen2TractionEnabled) || ThrottleTuneXds2On(gPfArdo_Gen2TractionEnabled);
  const bool ramp = ThrottleTuneXds2On(gPfTess_ThrottleRampLimit) || ThrottleTuneXds2On(gPfArdo_ThrottleRampLimit);
  const bool tuning = ThrottleTuneXds2On(gPfTess_ThrottleTune) || ThrottleTuneXds2On(gPfArdo_ThrottleTuningEnabled);
  const bool fwdRev = ThrottleTuneXds2On(gPfArdo_ForwRevAsymetricComp2);

  IdBlock_RaiseTurnOffDelay();
  if (!ThrottleTuneXds2TwinKept(9, 2))
    Image_Le16(image, 19,
               gPfArdo_ExpandedTurnOffDelay != 0 ? Count_Of16(scale::kWhole, gTurnOFFDelayS) : Enc_Cs(gTurnOFFDelayS));
  const bool own = OwnPedalCalibration();
  // The shift lock's own block holds the shared calibration in the same
  // 10-bit counts (11-18, high byte first).
  const bool twinPedal = !own && !PctThrottle();
  const Real pedal[4] = {own ? gArdo_WOTApps1V : gWOTApps1V, own ? gArdo_WOTApps2V : gWOTApps2V,
                         own ? gArdo_IdleApps1V : gIdleApps1V, own ? gArdo_IdleApps2V : gIdleApps2V};
  bool pedalKept[4] = {false, false, false, false};
  for (int i = 0; i < 4; ++i) {
    pedalKept[i] = twinPedal && ThrottleTuneXds2TwinKept(11 + 2 * i, 2);
    if (!pedalKept[i]) Image_Le16(image, 21 + 2 * i, PedalCounts(pedal[i]));
  }
  // The APPS1 calibration the image carries at 21-22 and 25-26, as READ
  // decodes it from those bytes: a copy kept as the module holds it may
  // differ from the own block's (another value, or the 5 V scale of the own
  // block on a module with a wider input). READ takes the ramp time and the
  // maximum throttles over it, so PROGRAM writes them over it too: values
  // nobody edited go back as the module holds them.
  const auto held = [&image](int at) {
    return static_cast<Real>(Image_GetLe16(image, at)) / 1024.0L * gInputFullScale;
  };
  Apps1Calibration carried{pedal[0], pedal[2]};
  if (pedalKept[0]) carried.wot = held(21);
  if (pedalKept[2]) carried.idle = held(25);
  // With the joystick APPS, READ takes the maximum throttles after the
  // joystick copy has set the shared calibration to 1.0 to 4.0 V.
  const Apps1Calibration tuningCal = own ? Apps1Calibration{gWOTApps1V, gIdleApps1V} : carried;
  if (ThrottleTuneXds2On(gPfArdo_PWMApps))
    Image_Le16(image, 39, Count_Of16(PctThrottle() ? scale::kPwmPeriod6MHz : scale::kPwmPeriod16MHz,
                                     gArdo_Xds1PWMAPPSPWMFrequency));
  Image_Le16(image, 29, PedalCounts(gOutputWOTApps1V));
  Image_Le16(image, 31, PedalCounts(gOutputWOTApps2V));
  Image_Le16(image, 33, PedalCounts(gOutputIdleApps1V));
  Image_Le16(image, 35, PedalCounts(gOutputIdleApps2V));
  Image_Le16(image, 37, PctThrottle() ? gArdo_IdleSwitchTransitionDig : IdBlock_Counts(gArdo_IdleSwitchTransitionV));
  Image_Le16(image, 69, gLiftTruckID);
  if (!fwdRev) ImpactRows(image);

  if (traction && gen2Traction) {
    IdBlock_TractionCounts();
    // The shift lock's own block holds them with its Gen 2 traction (19-28).
    const bool twin = gPfTess_Traction != 0 && gPfTess_Gen2TractionEnabled != 0;
    const auto kept = [twin](int ownAt, int n) { return twin && ThrottleTuneXds2TwinKept(ownAt, n); };
    if (!kept(21, 1)) image[97] = Low8(gMaxSpeedDifferentialBeforeTraction);
    if (!kept(22, 1)) image[98] = Low8(gMaxSpeedDifferentialDuringTraction);
    if (!kept(23, 2)) Image_Le16(image, 99, Low16(Real_RoundEven(gNoiseMarginCount)));
    if (!kept(27, 2)) Image_Le16(image, 101, Count_Of16(scale::kWhole, gKp));
    if (!kept(19, 2)) Image_Le16(image, 103, gThrottleIncrementsCount);
  }
  if (ThrottleTuneXds2On(gPfArdo_AbsoluteAppsAccError))
    Image_Le16(image, 105,
               Count_Of16(Count_Linear(1024, Input_Full_Scale()), gArdo_Xds2AbsoluteAppsAccuracyErrorErrorOn0102));

  if (ramp) {
    if (gPfArdo_ZoneSpeedRamp == 0 && gPfArdo_DuneValeSAEJ1939CAN == 0)
      Image_Le16(image, 43, IdBlock_OffSpeedTicks(n.ThrottleRampTurnOFFSpeedHz));
    if (IdBlock_SmoothingShadow()) {
      const Real t = n.ThrottleRampTimeS;
      const CountScale rate =
          PctThrottle() ? scale::kRampRate : scale::ThrottleRamp(carried.Span(), gInputFullScale, true);
      Image_Le16(image, 41, ThrottleRamp_Rate(rate, t));
    }
  }

  if (tuning) {
    for (int s = 0; s < 3; ++s) {
      const int at = 45 + 8 * s;
      const auto set = IdBlock_TuningSet(s);
      Image_Le16(image, at, IdBlock_TuningSpeedTicks(set[0]));
      Image_Le16(image, at + 2, MaxThrottle(set[1], tuningCal));
      Image_Le16(image, at + 4, IdBlock_TuningSpeedTicks(set[2]));
      Image_Le16(image, at + 6, MaxThrottle(set[3], tuningCal));
    }
  }
}

void LargeTelematicsRows(LinkBuf& image) {
  const TelematicsSettings& t = gTelemNew;
  Image_Le16(image, 19, Count_Of16(scale::kWhole, gTurnOFFDelayS));
  // The number of impact-event records is the module's own count: it goes
  // back as the block just read holds it, never as a count left by an
  // earlier READ, a settings file or another module.
  if (gRxBuf[2] == 0x0F && gRxBuf[3] == 0x80) gTelem_ImpactEventCount = gRxBuf[25] | gRxBuf[26] << 8;
  Image_Le16(image, 25, Low16(gTelem_ImpactEventCount));
  const int32_t* bits[14] = {&t.HourMeterFlagBit0,  &t.HourMeterFlagBit1,  &t.HourMeterFlagBit2,
                             &t.HourMeterFlagBit3,  nullptr,               &t.HourMeterFlagBit5,
                             &t.HourMeterFlagBit6,  &t.HourMeterFlagBit7,  &t.HourMeterFlagBit8,
                             &t.HourMeterFlagBit9,  &t.HourMeterFlagBit10, &t.HourMeterFlagBit11,
                             &t.HourMeterFlagBit12, &t.HourMeterFlagBit13};
  gTelem_HourMeterFlags = 0;
  for (int b = 13; b >= 0; --b)
    if (bits[b] != nullptr && ThrottleTuneXds2On(*bits[b])) gTelem_HourMeterFlags |= 1 << b;
  // Bits 4, 14 and 15 belong to no switch: they go back as the block just
  // read holds them.
  const bool idReply = gRxBuf[2] == 0x0F && gRxBuf[3] == 0x80;
  const uint16_t held = idReply ? static_cast<uint16_t>(image[27] | image[28] << 8) : 0;
  Image_Le16(image, 27, Low16(gTelem_HourMeterFlags) | (held & 0xC010u));
  // The hour meter is the module's own counter in 1/1000 h; READ divides it
  // by 1000, and truncating 1000 x that quotient would give one count less
  // for many readings, so every PROGRAM would set the meter back. Rounded to
  // the nearest count, an unedited meter goes back exactly as read.
  Image_Le32(image, 32, Low32(Real_RoundEven(1000 * t.HourMeter)));
}

}  // namespace

int32_t Chk_ArdoThrottleTune_ExtDs2(LinkBuf& image) {
  const bool largeTelematics = (gProducts & 0x100) != 0 && gPfTelem_BigQuill != 0;
  // A large telematics module carries no speed-control group: its hour
  // meter, event count and hour-meter flags lie where a speed-control module
  // keeps its pedal calibration, so those rows never mix in one image.
  const bool speedControl = (gProducts & 0x06) != 0 && !largeTelematics;
  const bool fwdRev = ThrottleTuneXds2On(gPfArdo_ForwRevAsymetricComp2);
  if (speedControl && !IdBlock_ThrottleChecks(gPfArdo_6SpeedThrottleRamp == 0)) return 0;
  const int32_t result = 1;

  Image_Prefill(image);
  Image_Le32(image, 5, gEcmIdByte5);
  Image_Le32(image, 9, gEcmOptionBits);
  if (fwdRev) {
    Mem_Copy(&image[73], &gEcmMoreFlags, 4);
    Mem_Copy(&image[81], &gEcmMoreFlags2, 4);
  }
  Image_Le16(image, 107, gEcmIdExtraWord);

  // Option words.
  gIdOptionWord2_New = gIdOptionWord3_New = gIdOptionWord4_New = gIdOptionWord5_New = 0;
  // A bit no switch of the module's product groups owns goes back as the
  // module holds it (bytes 13-16 of the block just read).
  const bool idReply = gRxBuf[2] == 0x0F && gRxBuf[3] == 0x80;
  const uint32_t held = idReply ? Image_GetLe32(image, 13) : 0;
  // The fault-report word as the module holds it (bytes 17-18).
  const uint16_t heldFaults = idReply ? static_cast<uint16_t>(Image_GetLe16(image, 17)) : 0;
  uint32_t w1 = 0, owned = 0;
  if (speedControl) {
    const IdBlockBits b = IdBlock_SpeedControlWord(24);
    w1 |= b.bits;
    owned |= b.owned;
    // A shift lock with speed-sensor filtering or traction holds the WOT
    // speed in its own block too (25-26).
    const bool twin = gPfTess_SpeedSensorFilteringCapable != 0 || gPfTess_Traction != 0;
    if (!(twin && ThrottleTuneXds2TwinKept(25, 2))) Image_Le16(image, 71, Enc_Period16(gWOTSpeedPerHz));
  }
  const TelematicsSettings& t = gTelemNew;
  bool faultWord = false;
  if (gPfArdo_ExtendedDataStructureFlag == 2) {
    const IdBlockBits b = ExtendedWord1Bits();
    w1 |= b.bits;
    owned |= b.owned;
    const uint32_t held2 = idReply && fwdRev ? Image_GetLe32(image, 77) : 0;
    gIdOptionWord2_New = static_cast<int32_t>(OptionWord2() | (held2 & ~OptionWord2Owned()));
    gFaultReportFlags_New = 0;
    gFaultReportFlags_New = Pack_OptionFlags(gFaultReportFlags_New);
    // The fault-report bits no switch of the module's features writes (the
    // CAN accelerator faults of a module without that accelerator) go back
    // as the module holds them.
    gFaultReportFlags_New = static_cast<uint16_t>(gFaultReportFlags_New | (heldFaults & ~Pack_OptionFlagsOwned()));
    faultWord = true;
  } else if (largeTelematics) {
    // The reflash request (bit 15) and the two CAN fault switches (bits 6-7);
    // a bit no switch owns goes back as the module holds it.
    gFaultReportFlags_New = static_cast<uint16_t>(ThrottleTuneXds2Bit(ThrottleTuneXds2On(gInitiateReflashMode), 15) | ThrottleTuneXds2Bit(ThrottleTuneXds2On(t.CAN2FaultON), 7) |
                                                  ThrottleTuneXds2Bit(ThrottleTuneXds2On(t.CAN1FaultON), 6) |
                                                  (heldFaults & ~0x80C0u));
    w1 |= ThrottleTuneXds2Bit(ThrottleTuneXds2On(t.DataPortTurnedON), 21) | ThrottleTuneXds2Bit(ThrottleTuneXds2On(t.InternalImpactSensorTurnedON), 18) |
          ThrottleTuneXds2Bit(ThrottleTuneXds2On(t.Option15On), 15) | ThrottleTuneXds2Bit(ThrottleTuneXds2On(t.CANTurnedON), 14);
    // READ takes each of them only where the capability bits have it;
    // option 15 has no page or file line: the module's bit goes back.
    owned |= static_cast<uint32_t>(gEcmOptionBits) & ((1u << 21) | (1u << 18) | (1u << 14));
    faultWord = true;
  }
  w1 |= held & ~owned;
  gTractionOptionBits_New = static_cast<int32_t>(w1);
  if (faultWord) Image_Le16(image, 17, gFaultReportFlags_New);
  Image_Le32(image, 13, w1);
  if (fwdRev) {
    Mem_Copy(&image[77], &gIdOptionWord2_New, 4);
    Mem_Copy(&image[85], &gIdOptionWord3_New, 4);
  }
  Mem_Copy(&image[109], &gIdOptionWord5_New, 4);
  gInputFullScale = Input_Full_Scale();

  if (speedControl) ThrottleTuneXds2SpeedControlRows(image);
  IdBlock_RaiseTurnOffDelay();
  if ((gProducts & 0x40) != 0) {
    Image_Le16(image, 19, Enc_Cs(gTurnOFFDelayS));
    Image_Le16(image, 21, RfMainList_Count);
  }
  if ((gProducts & 0x80) != 0) Image_Le16(image, 19, Enc_Cs(gTurnOFFDelayS));
  if (largeTelematics) LargeTelematicsRows(image);

  if (ThrottleTuneXds2On(gPfTelem_BigQuill) || ThrottleTuneXds2On(gPfIrRf_Gen2ExtendedDataStructureNo) || gPfArdo_ExtendedDataStructureFlag == 2) {
    Mem_Copy(&image[115], &SettingsIdentity, 12);
    SettingsIdentity.Last = 0;
  }
  ShiftLock_ForgetOwnBlock();
  return result;
}
