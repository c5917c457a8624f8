// Settings carried by the identification block of structure generation 2
// (Rx_Decode_Main5), decoded into the Current settings after Ecm_Decode_Id
// has set the feature flags. A block holds the settings of a Tessarin or
// speed-control module, of a receiver or access-control module, or those of
// a BigQuill telematics module.
//
// Multi-byte values are low byte first. B(n) byte n, V(n) bytes n, n+1;
// S(k) bit k of gEcmOptionByte_Cur, C(k) bit k of gEcmOptionBits, X(k) bit k
// of gEcmSettingBits2_Cur.
//
//   OFFSET  SIZE  MEANING
//   9       4     gEcmOptionBits
//   13      4     gEcmOptionByte_Cur
//   17      2     gFaultReportBits_Cur (fault-report word)
//   19      2     turn-off delay (s with the expanded delay or on a BigQuill,
//                 else 0.01 s; receiver and access control 0.01 s)
//   21      2     receiver: RF list count
//   21-27   2x4   WOT APPS1, WOT APPS2, idle APPS1, idle APPS2
//   25      2     BigQuill: events stored
//   27      2     BigQuill: hour-meter flags
//   29-35   2x4   output WOT APPS1, WOT APPS2, idle APPS1, idle APPS2
//   32      4     BigQuill: hour meter, 1/1000 h
//   37      2     idle switch transition
//   39      2     PWM APPS period
//   41      2     throttle ramp time
//   43      2     ramp turn-off speed, period in 16 us ticks
//   45-68   2x12  throttle tuning: per set speed 1, max 1, speed 2, max 2
//   69      2     lift truck ID (0xFFFF = 0)
//   71      2     WOT speed, period
//   73      4x3   extension words (capability bit 9) or, without them,
//   73-96         the impact-sensor configuration
//   97      1     max speed differential before traction
//   98      1     max speed differential during traction
//   99      2     noise-margin count
//   101     2     Kp
//   103     2     throttle increment (0 = 0xFFFF)
//   105     2     absolute APPS accuracy error threshold
//   107     2     gEcmIdKeptWord
//   115     12    settings identity
//
// Accelerator counts are 12-bit (/4096) on a module with the percent
// throttle scale, else 10-bit (/1024).
#include <algorithm>
#include <string>

#include "foundation/bytes.h"
#include "foundation/format_mask.h"
#include "link/id_block_units.h"

using namespace idblock;

namespace {


// Decodes a received generation 2 block into the Current settings. Rx_Decode_Main5 first stores
// the option, setting and fault words in globals, then the product bits choose which decoders run
// over the same bytes. Those decoders test the stored words bit by bit through the S, C and X
// readers and take numbers from the frame, which only refers to the receive buffer. Many fields
// build on earlier ones, so the order counts: full scale before volts, pedal volts before spans
// and percents, and the wide-band switch before the speeds it multiplies.
struct Gen2Frame {
  const LinkBuf& rx;
  uint8_t B(int n) const { return rx[n]; }
  uint16_t V(int n) const { return static_cast<uint16_t>(rx[n] | rx[n + 1] << 8); }
  uint32_t V32(int n) const {
    uint32_t v = 0;
    Mem_Copy(&v, &rx[n], 4);
    return v;
  }
};

bool IdBlockSettingsGen2S(int k) { return Bit(gEcmOptionByte_Cur, k); }
bool IdBlockSettingsGen2C(int k) { return Bit(gEcmOptionBits, k); }
bool X(int k) { return Bit(gEcmSettingBits2_Cur, k); }
bool On(int32_t flag) { return flag != 0; }

// Both conversions multiply by gInputFullScale, which must already be set. At a 5 V full scale,
// count 512 is 2.5 V on the 10-bit scale but 0.625 V on the 12-bit one.
Real AppsVolts(uint16_t v) { return gPfArdo_PctThrottleEnabled != 0 ? Volts12(v) : Volts(v); }

// Reduces the three pin bits to a single choice, so that exactly one pin flag is set on return and
// the drive pin agrees with it.
void HighVoltageIdleSwitchPin() {
  // Without selectable pins the switch is on pin 4, whatever the setting bits say.
  if (gPfArdo_IdleSwitchOnPins345 == 0) {
    gArdo_Xds2HVIdleSwitchDriveOnPin = 4;
    gArdo_Xds2HVIdleSwitchOnPin3 = 0;
    gArdo_Xds2HVIdleSwitchOnPin4 = 1;
    gArdo_Xds2HVIdleSwitchOnPin5 = 0;
    return;
  }
  gArdo_Xds2HVIdleSwitchOnPin3 = Flag(X(4));
  gArdo_Xds2HVIdleSwitchOnPin4 = Flag(X(5));
  gArdo_Xds2HVIdleSwitchOnPin5 = Flag(X(6));
  // Hard wiring overrides the setting bits, and pin 3 wins because it is tested first below.
  if (gPfArdo_IdleSwitchIs3648VHardWired != 0) gArdo_Xds2HVIdleSwitchOnPin3 = 1;
  // The lowest-numbered set flag wins, and pin 3 is the fallback when none is set. With X(5) and
  // X(6) set and X(4) clear, pin 4 is chosen.
  int pin = 3;
  if (gArdo_Xds2HVIdleSwitchOnPin3 != 0)
    pin = 3;
  else if (gArdo_Xds2HVIdleSwitchOnPin4 != 0)
    pin = 4;
  else if (gArdo_Xds2HVIdleSwitchOnPin5 != 0)
    pin = 5;
  gArdo_Xds2HVIdleSwitchDriveOnPin = pin;
  // The flags are rewritten from the chosen pin, which drops surplus bits: in the case of X(5) and
  // X(6), the flag of pin 5 goes back to 0.
  gArdo_Xds2HVIdleSwitchOnPin3 = Flag(pin == 3);
  gArdo_Xds2HVIdleSwitchOnPin4 = Flag(pin == 4);
  gArdo_Xds2HVIdleSwitchOnPin5 = Flag(pin == 5);
}

void ImpactConfig(const Gen2Frame& f) {
  TelematicsSettings& t = gTelemCur;
  t.Xds2ImpactFlags = f.V(73);
  const uint16_t w = t.Xds2ImpactFlags;
  t.Xds2ImpactXYOn = Flag(Bit(w, 1));
  t.Xds2ImpactZOn = Flag(Bit(w, 2));
  t.Xds2ImpactHornOn = Flag(Bit(w, 3));
  t.Xds2ImpactLimpSpeedPriority4On = Flag(Bit(w, 4));
  t.Xds2ImpactSoftXYOn = Flag(Bit(w, 5));
  t.Xds2ImpactSoftZOn = Flag(Bit(w, 6));
  t.Xds2ImpactXYPlaneOrientation = f.V(75);
  t.Xds2ImpactXYThreshold = Count_Value(scale::kImpactG, f.V(77));
  t.Xds2ImpactZThreshold = Count_Value(scale::kImpactG, f.V(79));
  t.Xds2ImpactZCompensation = Count_Value(scale::kImpactGSigned, f.V(81));
  t.Xds2ImpactSoftXYThreshold = Count_Value(scale::kImpactG, f.V(83));
  t.Xds2ImpactSoftZThreshold = Count_Value(scale::kImpactG, f.V(85));
  t.Xds2ImpactMaxSoftImpactEventsPerMin = f.V(87);
  // The field holds ten times the raw count, so 25 is stored as 250.
  t.Xds2ImpactHornOnTime10MSIncrements = f.V(89) * 10;
  t.Xds2ImpactHornOffTime10MSIncrements = f.V(91) * 10;
  // The two single bytes are padded to two digits and the word to four, so 3, 7 and 45 give
  // 03-07-0045.
  t.Xds2ImpactDateOfFileEdit =
      Format_Mask(f.B(93), "00") + "-" + Format_Mask(f.B(94), "00") + "-" + Format_Mask(f.V(95), "0000");
}

void IdBlockSettingsGen2Traction(const Gen2Frame& f) {
  gTractionEnabled = Flag(IdBlockSettingsGen2S(0));
  gMaxSpeedDifferentialBeforeTraction = f.B(97);
  gMaxSpeedDifferentialDuringTraction = f.B(98);
  gNoiseMarginCount = f.V(99);
  gKp = f.V(101);
  // The factor depends on gWOTSpeedPerHz, which the caller must have decoded before. At a WOT
  // speed of 250 Hz the factor is 4, and a count of 1000 gives about 14.9 Hz.
  gNoiseMarginHz = NoiseMarginHz(gNoiseMarginCount);
}

// The 10-bit form measures against the shared APPS1 range, the 12-bit form against fixed counts.
// With 5 V full scale, idle 1 V and WOT 4 V, count 512 is 2.5 V and thus 50 percent; on the 12-bit
// scale 512 is (512 - 102) / 819, also about 50 percent.
Real TuningPct(uint16_t v) { return gPfArdo_PctThrottleEnabled != 0 ? Pct12(v) : Pct(v); }

// Each speed arrives as a period: 625 ticks are 0.01 s, so 100 Hz, or 400 Hz with the wide-band
// factor. A period of 0 gives 0 Hz.
void IdBlockSettingsGen2ThrottleTuning(const Gen2Frame& f) {
  ArdoSettings& a = gArdoCur;
  a.ThrottleTuning1Enabled = Flag(IdBlockSettingsGen2S(8));
  a.ThrottleTuning2Enabled = Flag(IdBlockSettingsGen2S(9));
  a.ThrottleTuning3Enabled = Flag(IdBlockSettingsGen2S(10));
  // No bit is read for this switch, so it is cleared rather than left at an earlier value.
  a.ThrottleTuningIsSpeedLimitIndependent = 0;
  a.ThrottleTuning1SpeedRange1Hz = WideBand(Hz(f.V(45)));
  a.ThrottleTuning1MaxThrottlePct = TuningPct(f.V(47));
  a.ThrottleTuning1SpeedRange2Hz = WideBand(Hz(f.V(49)));
  a.ThrottleTuning1MaxThrottlePct2 = TuningPct(f.V(51));
  a.ThrottleTuning2SpeedRange1Hz = WideBand(Hz(f.V(53)));
  a.ThrottleTuning2MaxThrottlePct = TuningPct(f.V(55));
  a.ThrottleTuning2SpeedRange2Hz = WideBand(Hz(f.V(57)));
  a.ThrottleTuning2MaxThrottlePct2 = TuningPct(f.V(59));
  a.ThrottleTuning3SpeedRange1Hz = WideBand(Hz(f.V(61)));
  a.ThrottleTuning3MaxThrottlePct = TuningPct(f.V(63));
  a.ThrottleTuning3SpeedRange2Hz = WideBand(Hz(f.V(65)));
  a.ThrottleTuning3MaxThrottlePct2 = TuningPct(f.V(67));
}

// Capabilities gate the fields in two ways. An if around the assignment leaves the previous value
// standing on a module without the feature, while a capability inside Flag writes 0. A new field
// needs a deliberate choice between the two.
void IdBlockSettingsGen2TessOrArdo(const Gen2Frame& f) {
  ArdoSettings& a = gArdoCur;
  TelematicsSettings& t = gTelemCur;
  Rx_Decode_Ranges(gFaultReportBits_Cur);
  if (gPfArdo_ExtendedDataStructureFlag == 2) {
    // This is a sum, not a switch: with both CAN faults at 1 and the other eight at 0 it becomes
    // 2.
    a.FaultFlag = t.Apps1FaultON + t.Apps2FaultON + t.Apps1And2FaultON + t.AppsAccuracyFaultON + t.CAN1FaultON +
                  t.CAN2FaultON + t.ImpactXYFaultON + t.ImpactZFaultON + t.SoftImpactXYFaultON + t.SoftImpactZFaultON;
  }
  gXds1WideBandSpeedSensorONEnabled = Flag(IdBlockSettingsGen2S(11));
  // Overrides a clear bit 11. It has to stand before the WideBand calls, which read this switch;
  // otherwise the ramp and tuning speeds could come out at a quarter of their value.
  if (gGroup1Caps != 0 && gPfArdo_JoyStickApps == 0) gXds1WideBandSpeedSensorONEnabled = 1;
  gXds1MultiPulseSpeedSensorFilterONEnabled = Flag(IdBlockSettingsGen2S(13));
  if (gPfTess_IdleSwitch != 0 || gPfArdo_IdleSwitch != 0) {
    gArdo_EtcAcceleratorPedalIdleSwitchEnabled = Flag(IdBlockSettingsGen2S(6));
    gArdo_EtcIdleGND = Flag(IdBlockSettingsGen2S(1));
    gArdo_IdleSwitchOnOutputONLY = Flag(IdBlockSettingsGen2S(19));
  }
  if (gPfArdo_UpTo15SecFaultDelayEnabled != 0) gArdo_EnableUpto15SecAPSSFaultDelayOnStartUp = Flag(IdBlockSettingsGen2S(22));
  if (gPfArdo_APPSOutputMappingEnabled != 0) gXds1APPSOutputMappingTurnedONEnabled = Flag(IdBlockSettingsGen2S(20));
  // Cleared without the capability, because the dual-APPS switch and the joystick copy further
  // down both depend on it.
  gArdo_Xds1JoyStickAPPSTurnedONEnabled = gPfArdo_JoyStickApps != 0 ? Flag(IdBlockSettingsGen2S(23)) : 0;
  if (gPfArdo_TurnOffOnApps1 != 0) gArdo_Xds1TurnOffOnApps1 = Flag(IdBlockSettingsGen2S(24));
  a.Xds2ConfigImpactSensorOn = Flag(On(gPfArdo_ImpactSensorEnabled) && IdBlockSettingsGen2S(18));
  a.Xds2ConfigQuillZoneCANOn = Flag(On(gPfArdo_CANEnabled) && IdBlockSettingsGen2S(21));
  a.Xds2ConfigBigQuillCANOn = Flag(On(gPfArdo_CANEnabled) && IdBlockSettingsGen2S(15));
  // Bit 25 alone is not enough; one of the three capabilities must also be present.
  a.Xds2ChassisCANChassisCANOn =
      Flag(IdBlockSettingsGen2S(25) && (On(gPfArdo_T6Truck) || On(gPfArdo_ChassisCANOnCAN2Periph) || On(gPfArdo_PWMApps)));
  // Copied to the New record too, so that both records agree on this switch after decoding.
  gArdoNew.Xds2ChassisCANChassisCANOn = a.Xds2ChassisCANChassisCANOn;
  gArdo_Xds2JoyStickAppsAsymetricAppsCompenstion = Flag(On(gPfArdo_CANBusSpeedDiagnosticsEnabled) && IdBlockSettingsGen2S(26));
  gArdo_Xds2AbsoluteAppsAccuracyErrorABSErrorON = Flag(On(gPfArdo_AbsoluteAppsAccError) && IdBlockSettingsGen2S(27));
  gArdo_Xds2NonLinearAppsCorrectionCorrectionON = Flag(On(gPfArdo_AbsoluteAppsAccError) && IdBlockSettingsGen2S(28));
  gArdo_Xds2PluggingPluggingON = Flag(On(gPfArdo_PluggingCapable) && IdBlockSettingsGen2S(29));
  a.Xds2CustomerECMCANCustomerECMCANOn = Flag(On(gPfArdo_PluggingCapable) && IdBlockSettingsGen2S(30));
  gArdoNew.Xds2CustomerECMCANCustomerECMCANOn = a.Xds2CustomerECMCANCustomerECMCANOn;
  gArdo_Xds2JoyStickAppsForwRevAsymetricAppsComp5 = Flag(On(gPfArdo_CANBusSpeedDiagnosticsEnabled) && IdBlockSettingsGen2S(31));
  gArdo_Xds2JoyStickCtrlJoyStickDualAppsOn =
      gArdo_Xds1JoyStickAPPSTurnedONEnabled != 0 ? Flag(On(gPfArdo_MoreFlgsJoyStickDualApps) && X(0)) : 0;
  gArdo_Xds2IGNOrAuxIGNINOffAppsIdleTurnedOn = Flag(On(gPfArdo_MoreFlgsAuxIGNEN) && X(1));
  HighVoltageIdleSwitchPin();
  if (gPfArdo_SpdSnsOutPins46 != 0) {
    gArdo_Xds2Drvr1LandSpdOut = Flag(X(8));
    gArdo_Xds2Drvr2LandSpdOut = Flag(X(9));
    // The same two switches are kept under a driver name and a pin name: driver 1 goes with pin 4,
    // driver 2 with pin 6.
    gArdo_Xds2LandSpdOnPin4 = gArdo_Xds2Drvr1LandSpdOut;
    gArdo_Xds2LandSpdOnPin6 = gArdo_Xds2Drvr2LandSpdOut;
  }
  if (gPfArdo_IGNKeyOut != 0) {
    gArdo_Xds2InpAENGOff = Flag(X(10));
    gArdo_Xds2InpBENGOff = Flag(X(11));
    gArdo_Xds2InpCENGOff = Flag(X(12));
    gArdo_Xds2InpDENGOff = Flag(X(13));
    // The enable is derived, not read: it is on as soon as one of the four inputs is.
    gArdo_Xds2IGNKeyOutEN = Flag(X(10) || X(11) || X(12) || X(13));
  }
  if (gPfArdo_APPSStartUpByPassEnabled != 0) gArdo_Xds2AppsStartUpByPassON = Flag(X(14));

  // A raw 150 means 150 s with the expanded delay, otherwise 1.5 s.
  gTurnOFFDelayS = gPfArdo_ExpandedTurnOffDelay != 0 ? static_cast<Real>(f.V(19)) : f.V(19) * 0.01L;
  // Must come before the AppsVolts calls, which would otherwise scale with an earlier full scale.
  gInputFullScale = Input_Full_Scale();
  gWOTApps1V = AppsVolts(f.V(21));
  gWOTApps2V = AppsVolts(f.V(23));
  gIdleApps1V = AppsVolts(f.V(25));
  gIdleApps2V = AppsVolts(f.V(27));
  gOutputWOTApps1V = AppsVolts(f.V(29));
  gOutputWOTApps2V = AppsVolts(f.V(31));
  gOutputIdleApps1V = AppsVolts(f.V(33));
  gOutputIdleApps2V = AppsVolts(f.V(35));
  // The percent-throttle branch keeps the raw count beside the voltage; the other branch leaves
  // the raw field untouched.
  if (gPfArdo_PctThrottleEnabled != 0) {
    gArdo_IdleSwitchTransitionDig = f.V(37);
    gArdo_IdleSwitchTransitionV = Sensor_CountsToValue_A(gArdo_IdleSwitchTransitionDig);
  } else {
    gArdo_IdleSwitchTransitionV = Volts(f.V(37));
  }
  // The span is positive for inverted pedals as well: idle 4 V and WOT 1 V give 3 V.
  gArdo_Apps1SpanV = gWOTApps1V > gIdleApps1V ? gWOTApps1V - gIdleApps1V : gIdleApps1V - gWOTApps1V;
  gArdo_Apps2SpanV = gWOTApps2V > gIdleApps1V ? gWOTApps2V - gIdleApps1V : gIdleApps1V - gWOTApps2V;
  gArdo_AppsSpanRatio = Div(gArdo_Apps1SpanV, gArdo_Apps2SpanV);
  gArdo_WOTApps3V = 0.0L;
  gArdo_IdleApps3V = 0.0L;
  if (gPfArdo_PWMApps != 0)
    gArdo_Xds1PWMAPPSPWMFrequency =
        Count_Value(gPfArdo_PctThrottleEnabled != 0 ? scale::kPwmPeriod6MHz : scale::kPwmPeriod16MHz, f.V(39));
  // Without the percent scale, the ramp scale is built from the APPS1 span and the full scale, so
  // both must be ready here.
  a.ThrottleRampTimeS =
      Count_Value(gPfArdo_PctThrottleEnabled != 0 ? scale::kRampRate
                                                  : scale::ThrottleRamp(gArdo_Apps1SpanV, gInputFullScale, true),
                  f.V(41));
  a.ThrottleRampTurnOFFSpeedHz = Hz(f.V(43));
  if (gPfTess_ThrottleRampLimit != 0 || gPfArdo_ThrottleRampLimit != 0) {
    a.ThrottleRampLimitEnabled = Flag(IdBlockSettingsGen2S(2));
    // Applied in place to the speed just decoded, and so only once: a period of 6250 gives 10 Hz,
    // then 40 Hz on a wide-band sensor. A second call would multiply by four again.
    a.ThrottleRampTurnOFFSpeedHz = WideBand(a.ThrottleRampTurnOFFSpeedHz);
  }
  // Stands after the spans and the ramp time, which need the decoded pedal range, because
  // JoystickCopy then resets the shared range. Idle APPS2 is set equal to idle APPS1 first, so the
  // module's own copy receives that value.
  if (gPfArdo_PctThrottleEnabled == 0 && gArdo_Xds1JoyStickAPPSTurnedONEnabled != 0) {
    gIdleApps2V = gIdleApps1V;
    JoystickCopy();
  }
  // Stored without the wide-band factor, and the noise margin picks its band from this value. A
  // period of 250 ticks gives 250 Hz.
  gWOTSpeedPerHz = Hz(f.V(71));
  // One pair of bits serves both module families; without the capability in either, all four
  // switches are cleared.
  if (gPfTess_SpeedSensorFilteringCapable != 0 || gPfArdo_SpeedSensorFilteringCapable != 0) {
    gTess_FilterSpeedSensorPulsesThatExceedMaxSpee = Flag(IdBlockSettingsGen2S(16));
    gTess_FilterIncrementalSpeedSensorPulsesThatEx = Flag(IdBlockSettingsGen2S(17));
    gArdo_FilterSpeedSensorPulsesThatExceedMaxSpee = Flag(IdBlockSettingsGen2S(16));
    gArdo_FilterIncrementalSpeedSensorPulsesThatEx = Flag(IdBlockSettingsGen2S(17));
  } else {
    gTess_FilterSpeedSensorPulsesThatExceedMaxSpee = 0;
    gTess_FilterIncrementalSpeedSensorPulsesThatEx = 0;
    gArdo_FilterSpeedSensorPulsesThatExceedMaxSpee = 0;
    gArdo_FilterIncrementalSpeedSensorPulsesThatEx = 0;
  }
  gLiftTruckID = f.V(69) == 0xFFFF ? 0 : f.V(69);
  // With the extension words present, bytes 73 to 84 are option bits, and reading them here would
  // turn those into impact flags and thresholds.
  if (gPfArdo_ForwRevAsymetricComp2 == 0) ImpactConfig(f);
  // Two conditions must hold, traction and Gen 2 traction, and either family's flag satisfies
  // each.
  const bool gen2Traction = (gPfTess_Traction != 0 || gPfArdo_Traction != 0) &&
                            (gPfTess_Gen2TractionEnabled != 0 || gPfArdo_Gen2TractionEnabled != 0);
  if (gen2Traction) IdBlockSettingsGen2Traction(f);
  TractionForSpeeds(gEcmOptionByte_Cur, gen2Traction);
  ThrottleIncrements(f.V(103));
  // The threshold uses a 1024-count scale even on a module whose pedal counts are 12-bit.
  gArdo_Xds2AbsoluteAppsAccuracyErrorErrorOn0102 = Count_Value(Count_Linear(1024, Input_Full_Scale()), f.V(105));
  if (gPfTess_ThrottleTune != 0 || gPfArdo_ThrottleTuningEnabled != 0) IdBlockSettingsGen2ThrottleTuning(f);
}

// Reads offsets that mean something else on the other modules: bytes 25 to 28 are idle voltages
// there, but the event count and hour-meter flags here.
void BigQuill(const Gen2Frame& f) {
  TelematicsSettings& t = gTelemCur;
  const uint16_t w = gFaultReportBits_Cur;
  gTelem_InitiateReFlashMode = Flag(Bit(w, 15));
  t.CAN2FaultON = Flag(Bit(w, 7));
  t.CAN1FaultON = Flag(Bit(w, 6));
  // Display and WiFi are set on without consulting the block.
  t.DisplayTurnedON = 1;
  t.WiFiTurnedON = 1;
  // A feature counts as on only when the setting bit and the capability bit of the same number are
  // both set, so a leftover setting bit has no effect.
  t.DataPortTurnedON = t.DataPortTypeTurnedON = Flag(IdBlockSettingsGen2S(21) && IdBlockSettingsGen2C(21));
  t.InternalImpactSensorTurnedON = Flag(IdBlockSettingsGen2S(18) && IdBlockSettingsGen2C(18));
  t.CANTurnedON = t.CANTypeTurnedON = Flag(IdBlockSettingsGen2S(14) && IdBlockSettingsGen2C(14));
  t.Option15On = Flag(IdBlockSettingsGen2S(15) && IdBlockSettingsGen2C(15));
  // Whole seconds: a raw 300 is 300 s here, where a receiver would take it as 3 s.
  gTurnOFFDelayS = f.V(19);
  t.EventCount = f.V(25);
  gTelemNew.EventCount = t.EventCount;
  t.HourMeterFlags = f.V(27);
  // Bits 4, 14 and 15 get no field of their own and are found only in HourMeterFlags.
  const uint32_t hm = static_cast<uint32_t>(t.HourMeterFlags);
  t.HourMeterFlagBit13 = Flag(Bit(hm, 13));
  t.HourMeterFlagBit12 = Flag(Bit(hm, 12));
  t.HourMeterFlagBit11 = Flag(Bit(hm, 11));
  t.HourMeterFlagBit10 = Flag(Bit(hm, 10));
  t.HourMeterFlagBit9 = Flag(Bit(hm, 9));
  t.HourMeterFlagBit8 = Flag(Bit(hm, 8));
  t.HourMeterFlagBit7 = Flag(Bit(hm, 7));
  t.HourMeterFlagBit6 = Flag(Bit(hm, 6));
  t.HourMeterFlagBit5 = Flag(Bit(hm, 5));
  t.HourMeterFlagBit3 = Flag(Bit(hm, 3));
  t.HourMeterFlagBit2 = Flag(Bit(hm, 2));
  t.HourMeterFlagBit1 = Flag(Bit(hm, 1));
  t.HourMeterFlagBit0 = Flag(Bit(hm, 0));
  // Dividing as Real keeps the fraction until the final cast: 1234500 gives 1234.5 h.
  const Real hours = static_cast<Real>(f.V32(32)) / 1000.0L;
  t.HourMeter = static_cast<decltype(t.HourMeter)>(hours);
}

}  // namespace

// Needs gProducts and the feature flags of this very module, since they decide how the bytes are
// read. The option words go into their globals before the decoders run, because the bit readers
// look there and not in the frame.
void Rx_Decode_Main5(LinkBuf& rx) {
  const Gen2Frame f{rx};
  const uint32_t prod = static_cast<uint32_t>(gProducts);

  gEcmOptionBits = f.V32(9);
  gEcmOptionByte_Cur = f.V32(13);
  // Without this capability the three extension words keep their earlier values, as the bytes then
  // carry impact settings.
  if (gPfArdo_ForwRevAsymetricComp2 != 0) {
    gEcmOptionBits2 = f.V32(73);
    gEcmSettingBits2_Cur = f.V32(77);
    gEcmOptionBits3 = f.V32(81);
  }
  gEcmIdKeptWord = f.V(107);
  gVehicleSpeedSensorSignalHex = 3;
  // Loaded before the branches because both the pedal-module and the BigQuill decoders read it.
  gFaultReportBits_Cur = f.V(17);

  // The product tests are independent, not exclusive. If several bits are set, several decoders
  // run, and the last one to write gTurnOFFDelayS decides its value.
  if (Bit(prod, 1) || Bit(prod, 2)) IdBlockSettingsGen2TessOrArdo(f);

  // Receiver and access-control modules: the identification-block encoder
  // writes their turn-off delay (and the receiver's RF list count) here, so
  // they are read back as in generation 1; otherwise READ, COPY and PROGRAM
  // would write reset values into the module.
  if (Bit(prod, 6)) {
    gTurnOFFDelayS = f.V(19) * 0.01L;
    RfEcmList_Count = std::min<uint16_t>(f.V(21), RfList_Capacity);  // the list holds no more
  }
  if (Bit(prod, 7)) gTurnOFFDelayS = f.V(19) * 0.01L;

  // The else clears the re-flash request, so one from an earlier module does not carry over.
  if (Bit(prod, 8) && gPfTelem_BigQuill != 0)
    BigQuill(f);
  else
    gTelem_InitiateReFlashMode = 0;

  // If none of these four flags applies, the settings identity stays as it was.
  if (gPfTelem_BigQuill != 0 || gPfIrRf_Gen2ExtendedDataStructureNo != 0 || gPfArdo_ExtendedDataStructureFlag == 2 ||
      gPfArdo_FirmWareVersionReadout != 0)
    CopySettingsIdentity(rx);
}
