// Settings carried by the identification block of structure generation 1
// (Rx_Decode_Main4), decoded into the Current settings of the product groups
// the module holds, after Ecm_Decode_Id has set the feature flags.
//
// Multi-byte values are high byte first. B(n) byte n, V(n) bytes n, n+1;
// S(k) bit k of gEcmOptionByte_Cur, C(k) bit k of gEcmOptionBits.
//
// Head:
//   OFFSET  SIZE  MEANING
//   8       1     vehicle speed sensor signal
//   9       3     gEcmOptionBits
//   12      3     gEcmOptionByte_Cur
//
// Tessarin or speed control (product bit 1 or 2):
//   15      2     turn-off delay (s with the expanded delay, else 0.01 s)
//   17-24   2x4   WOT APPS1, WOT APPS2, idle APPS1, idle APPS2 (counts/1024)
//   25      2     lift truck ID (0xFFFF = 0)
//   27      1     max speed differential before traction
//   28      1     max speed differential during traction
//   29      1/2   idle multiplier, noise margin (first-generation traction)
//                 or noise-margin count (Gen 2 traction)
//   31      2     WOT speed, period in 16 us ticks
//   33      1/2   second differentials (first-generation traction) or Kp
//   35      2     throttle ramp time
//   37      2     ramp turn-off speed, period
//   39, 41  2, 2  WOT and idle APPS3
//   43      2     idle switch transition (counts/1024)
//   47-70   2x12  throttle tuning: per set speed 1, max 1, speed 2, max 2
//   71      2     throttle increment (0 = 0xFFFF)
//   75      2     PWM APPS period (16 MHz clock)
//   93-100  2x4   output WOT APPS1, WOT APPS2, idle APPS1, idle APPS2
//
// Fuel-saving module: 77-80 margining (%), 81 APSS threshold, 85/87 idle
// time hi/lo, 89 year, 91 month, 92 day, 93/95 mileage hi/lo, 97/99 fuel
// used hi/lo. Maintenance timer: 77 flags, 78 service interval (24 bits,
// /240 h), 81 warning interval (/240 h), 83 timer (32 bits, /360000 h), 87/89
// horn on/off (/100 s), 91/92 horn pulses. Receiver: 15 turn-off delay, 17 RF
// list count. Access control: 15 turn-off delay. Telematics: 15 turn-off
// delay, 17 vehicle ID, 19 e-mail port, 21 server IP, 25 server port, 27 Wi-Fi
// security; BigQuill 123 fault-report word. Settings identity 115-126.
#include <algorithm>
#include <string>

#include "link/id_block_units.h"

using namespace idblock;

namespace {

struct Gen1Frame {
  const LinkBuf& rx;
  uint8_t B(int n) const { return rx[n]; }
  uint16_t V(int n) const { return static_cast<uint16_t>(rx[n] << 8 | rx[n + 1]); }
  uint32_t V24(int n) const { return static_cast<uint32_t>(rx[n]) << 16 | static_cast<uint32_t>(rx[n + 1]) << 8 | rx[n + 2]; }
  uint32_t V32(int n) const { return static_cast<uint32_t>(rx[n]) << 24 | V24(n + 1); }
};

bool S(int k) { return Bit(gEcmOptionByte_Cur, k); }
bool IdBlockSettingsGen1C(int k) { return Bit(gEcmOptionBits, k); }

void Traction(const Gen1Frame& f) {
  gTractionEnabled = Flag(S(0));
  if (gPfTess_Gen2TractionEnabled == 0 && gPfArdo_Gen2TractionEnabled == 0) {
    gMaxSpeedDifferentialBeforeTraction = f.B(27);
    gMaxSpeedDifferentialDuringTraction = f.B(28);
    gIdleMultiplier = f.B(29);
    gNoiseMargin = f.B(30);
    gWOTSpeedPerHz = Hz(f.V(31));
    gMaxSpeedDifferential2BeforeTraction = f.B(33);
    gMaxSpeedDifferential2OnSet = f.B(34);
  } else {
    gMaxSpeedDifferentialBeforeTraction = f.B(27);
    gMaxSpeedDifferentialDuringTraction = f.B(28);
    gNoiseMarginCount = f.V(29);
    gWOTSpeedPerHz = Hz(f.V(31));
    gKp = f.V(33);
    gNoiseMarginHz = NoiseMarginHz(gNoiseMarginCount);
  }
}

void ThrottleRamp(const Gen1Frame& f) {
  ArdoSettings& a = gArdoCur;
  a.ThrottleRampLimitEnabled = Flag(S(2));
  if (gPfArdo_ZoneSpeedRamp == 0 && gPfArdo_DuneValeSAEJ1939CAN == 0) {
    a.ThrottleRampTurnOFFSpeedHz = WideBand(Hz(f.V(37)));
    a.ThrottleRampForSpeed1Disabled = Flag(S(8));
    a.ThrottleRampForSpeed2Disabled = Flag(S(9));
    a.ThrottleRampForSpeed3Disabled = Flag(S(10));
  }
  const Real span = gWOTApps1V > gIdleApps1V ? gWOTApps1V - gIdleApps1V : gIdleApps1V - gWOTApps1V;
  const bool mirror = gPfTess_Gen2SmoothingMirror != 0 || gPfArdo_Gen2SmoothingMirror != 0;
  a.ThrottleRampTimeS = Count_Value(scale::ThrottleRamp(span, gInputFullScale, mirror), f.V(35));
}

void ThrottleTuning(const Gen1Frame& f) {
  ArdoSettings& a = gArdoCur;
  a.ThrottleTuning1Enabled = Flag(S(8));
  a.ThrottleTuning2Enabled = Flag(S(9));
  a.ThrottleTuning3Enabled = Flag(S(10));
  a.ThrottleTuningIsSpeedLimitIndependent = gPfArdo_DuneValeSAEJ1939CAN != 0 ? Flag(S(18)) : 0;
  a.ThrottleTuning1SpeedRange1Hz = WideBand(Hz(f.V(47)));
  a.ThrottleTuning1MaxThrottlePct = Pct(f.V(49));
  a.ThrottleTuning1SpeedRange2Hz = WideBand(Hz(f.V(51)));
  a.ThrottleTuning1MaxThrottlePct2 = Pct(f.V(53));
  a.ThrottleTuning2SpeedRange1Hz = WideBand(Hz(f.V(55)));
  a.ThrottleTuning2MaxThrottlePct = Pct(f.V(57));
  a.ThrottleTuning2SpeedRange2Hz = WideBand(Hz(f.V(59)));
  a.ThrottleTuning2MaxThrottlePct2 = Pct(f.V(61));
  a.ThrottleTuning3SpeedRange1Hz = WideBand(Hz(f.V(63)));
  a.ThrottleTuning3MaxThrottlePct = Pct(f.V(65));
  a.ThrottleTuning3SpeedRange2Hz = WideBand(Hz(f.V(67)));
  a.ThrottleTuning3MaxThrottlePct2 = Pct(f.V(69));
}

void TessOrArdo(const Gen1Frame& f) {
  gXds1WideBandSpeedSensorONEnabled = Flag(S(11));
  if (gGroup1Caps != 0 && gPfArdo_JoyStickApps == 0) gXds1WideBandSpeedSensorONEnabled = 1;
  gXds1MultiPulseSpeedSensorFilterONEnabled = Flag(S(13));
  gTurnOFFDelayS = gPfArdo_ExpandedTurnOffDelay != 0 ? static_cast<Real>(f.V(15)) : f.V(15) * 0.01L;
  gInputFullScale = Input_Full_Scale();
  gWOTApps1V = Volts(f.V(17));
  gWOTApps2V = Volts(f.V(19));
  gIdleApps1V = Volts(f.V(21));
  gIdleApps2V = Volts(f.V(23));
  gOutputWOTApps1V = Volts(f.V(93));
  gOutputWOTApps2V = Volts(f.V(95));
  gOutputIdleApps1V = Volts(f.V(97));
  gOutputIdleApps2V = Volts(f.V(99));
  if (gPfArdo_3APPS != 0) {
    gArdo_WOTApps3V = Volts(f.V(39));
    gArdo_IdleApps3V = Volts(f.V(41));
  } else {
    gArdo_WOTApps3V = 0.0L;
    gArdo_IdleApps3V = 0.0L;
  }
  if (gPfArdo_UpTo15SecFaultDelayEnabled != 0) gArdo_EnableUpto15SecAPSSFaultDelayOnStartUp = Flag(S(22));
  if (gPfArdo_APPSOutputMappingEnabled != 0) gXds1APPSOutputMappingTurnedONEnabled = Flag(S(20));
  gArdo_Xds1JoyStickAPPSTurnedONEnabled = gPfArdo_JoyStickApps != 0 ? Flag(S(23)) : 0;
  if (gArdo_Xds1JoyStickAPPSTurnedONEnabled != 0) gIdleApps2V = gIdleApps1V;
  if (gPfArdo_TurnOffOnApps1 != 0) gArdo_Xds1TurnOffOnApps1 = Flag(S(18));
  if (gArdo_Xds1JoyStickAPPSTurnedONEnabled != 0) JoystickCopy();
  if (gPfArdo_PWMApps != 0) gArdo_Xds1PWMAPPSPWMFrequency = Count_Value(scale::kPwmPeriod16MHz, f.V(75));
  if (gPfTess_SpeedSensorFilteringCapable != 0 || gPfArdo_SpeedSensorFilteringCapable != 0) {
    gTess_FilterSpeedSensorPulsesThatExceedMaxSpee = Flag(S(16));
    gTess_FilterIncrementalSpeedSensorPulsesThatEx = Flag(S(17));
    gArdo_FilterSpeedSensorPulsesThatExceedMaxSpee = gTess_FilterSpeedSensorPulsesThatExceedMaxSpee;
    gArdo_FilterIncrementalSpeedSensorPulsesThatEx = gTess_FilterIncrementalSpeedSensorPulsesThatEx;
    gWOTSpeedPerHz = Hz(f.V(31));
  } else {
    gTess_FilterSpeedSensorPulsesThatExceedMaxSpee = 0;
    gTess_FilterIncrementalSpeedSensorPulsesThatEx = 0;
    gArdo_FilterSpeedSensorPulsesThatExceedMaxSpee = 0;
    gArdo_FilterIncrementalSpeedSensorPulsesThatEx = 0;
  }
  if (gPfTess_IdleSwitch != 0 || gPfArdo_IdleSwitch != 0) {
    gArdo_EtcAcceleratorPedalIdleSwitchEnabled = Flag(S(6));
    gArdo_EtcIdleGND = Flag(S(1));
    gArdo_IdleSwitchOnOutputONLY = Flag(S(19));
  }
  gArdo_IdleSwitchTransitionV = Volts(f.V(43));
  gLiftTruckID = f.V(25) == 0xFFFF ? 0 : f.V(25);
  const bool traction = gPfTess_Traction != 0 || gPfArdo_Traction != 0;
  if (traction) Traction(f);
  TractionForSpeeds(gEcmOptionByte_Cur,
                    traction && (gPfTess_Gen2TractionEnabled != 0 || gPfArdo_Gen2TractionEnabled != 0));
  ThrottleIncrements(f.V(71));
  if (gPfTess_ThrottleRampLimit != 0 || gPfArdo_ThrottleRampLimit != 0) ThrottleRamp(f);
  if (gPfTess_ThrottleTune != 0 || gPfArdo_ThrottleTuningEnabled != 0) ThrottleTuning(f);
}

void FuelSaving(const Gen1Frame& f) {
  ArdoSettings& a = gArdoCur;
  a.ThrottleRampMarginingForThrottleTuneRang = f.B(77);
  a.ThrottleRampMarginingForThrottleTuneRang2 = f.B(78);
  a.ThrottleRampMarginingForThrottleTuneRang3 = f.B(79);
  a.ThrottleRampMarginingForThrottleTuneRang4 = f.B(80);
  a.ThrottleRampAPSSThresholdForMarginingPct = f.V(81);
  gArdo_FuelRefIdleTimeHi = f.V(85);
  gArdo_FuelRefIdleTimeLo = f.V(87);
  gArdo_FuelRefYear = f.V(89);
  gArdo_FuelRefMonth = f.B(91);
  gArdo_FuelRefDay = f.B(92);
  gArdo_FuelRefMilageHi = f.V(93);
  gArdo_FuelRefMilageLo = f.V(95);
  gArdo_FuelRefFuelUsedHi = f.V(97);
  gArdo_FuelRefFuelUsedLo = f.V(99);
  gArdo_FuelRefMilage = static_cast<uint32_t>(gArdo_FuelRefMilageHi) * 65536u + gArdo_FuelRefMilageLo;
  gArdo_FuelRefFuelUsed = static_cast<uint32_t>(gArdo_FuelRefFuelUsedHi) * 65536u + gArdo_FuelRefFuelUsedLo;
  gArdo_FuelRefIdleTime = static_cast<uint32_t>(gArdo_FuelRefIdleTimeHi) * 65536u + gArdo_FuelRefIdleTimeLo;
  gArdo_DuneValeRefResetPending = 0;  // the module's reference replaces a reset one
}

void MaintenanceTimer(const Gen1Frame& f) {
  ArdoSettings& a = gArdoCur;
  a.MaintTimerFlags = f.B(77);
  a.MaintTimerEnabled = Flag(Bit(a.MaintTimerFlags, 0));
  a.MaintHornContinuousAtEndOfService = Flag(Bit(a.MaintTimerFlags, 1));
  a.MaintHornNotificationAtStartUp = Flag(Bit(a.MaintTimerFlags, 2));
  a.MaintSpeedLimit4AtEndOfService = Flag(Bit(a.MaintTimerFlags, 3));
  a.MaintLowOilPressureIsGND = Flag(Bit(a.MaintTimerFlags, 4));
  a.MaintServiceIntervalHrs = Count_Value(scale::kHoursIn240ths, f.V24(78));
  a.MaintWarningIntervalHrs = Count_Value(scale::kHoursIn240ths, f.V(81));
  a.MaintTimerHrs = Count_Value(scale::kHoursInCentiseconds, f.V32(83));
  a.MaintHornOnTimeS = static_cast<Real>(f.V(87)) / 100.0L;
  a.MaintHornOffTimeS = static_cast<Real>(f.V(89)) / 100.0L;
  a.MaintHornPulsesWarning = f.B(91);
  a.MaintHornPulsesEndOfService = f.B(92);
}

void Telematics(const Gen1Frame& f) {
  TelematicsSettings& t = gTelemCur;
  if (gPfTelem_BigQuill == 0) {
    t.DisplayTurnedON = Flag(S(0));
    t.InternalImpactSensorTurnedON = Flag(S(1));
    t.WiFiTurnedON = Flag(S(2));
    t.DataPortTurnedON = t.DataPortTypeTurnedON = Flag(S(3));
    t.CANTurnedON = t.CANTypeTurnedON = Flag(S(4));
    gTurnOFFDelayS = f.V(15) * 0.01L;
    t.AssignedVehicleID = f.V(17);
    t.EMailPortNo = f.V(19);
    t.ServerIPXxxXxxXxxXxx = DottedQuad(f.rx, 21);
    t.ServerPortNo = f.V(25);
    t.WiFiSecurity = f.V(27);
    return;
  }
  gTurnOFFDelayS = gPfArdo_ExpandedTurnOffDelay != 0 ? static_cast<Real>(f.V(15)) : f.V(15) * 0.01L;
  gFaultReportBits_Cur = f.V(123);
  const uint16_t w = gFaultReportBits_Cur;
  gTelem_InitiateReFlashMode = Flag(Bit(w, 15));
  t.CAN2FaultON = Flag(Bit(w, 7));
  t.CAN1FaultON = Flag(Bit(w, 6));
  t.AppsAccuracyFaultON = Flag(Bit(w, 3));
  t.Apps1And2FaultON = Flag(Bit(w, 2));
  t.Apps1FaultON = Flag(Bit(w, 1));
  t.Apps2FaultON = Flag(Bit(w, 0));
  t.DisplayTurnedON = 1;
  t.WiFiTurnedON = 1;
  t.DataPortTurnedON = t.DataPortTypeTurnedON = Flag(S(21) && IdBlockSettingsGen1C(21));
  t.InternalImpactSensorTurnedON = Flag(S(18) && IdBlockSettingsGen1C(18));
  t.CANTurnedON = t.CANTypeTurnedON = Flag(S(14) && IdBlockSettingsGen1C(14));
  t.Option15On = Flag(S(15) && IdBlockSettingsGen1C(15));
}

}  // namespace

void Rx_Decode_Main4(LinkBuf& rx) {
  const Gen1Frame f{rx};
  const uint32_t prod = static_cast<uint32_t>(gProducts);

  gEcmOptionBits = f.V24(9);
  gEcmOptionByte_Cur = f.V24(12);
  gVehicleSpeedSensorSignalHex = f.B(8);

  if (Bit(prod, 1) || Bit(prod, 2)) TessOrArdo(f);
  if (gPfArdo_DuneValeSAEJ1939CAN != 0) FuelSaving(f);

  if (gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF != 0) gTurnOFFDelayS = f.V(15) * 0.01L;
  if (Bit(prod, 6)) {
    gTurnOFFDelayS = f.V(15) * 0.01L;
    RfEcmList_Count = std::min<uint16_t>(f.V(17), RfList_Capacity);  // the list holds no more
  }
  if (Bit(prod, 7)) gTurnOFFDelayS = f.V(15) * 0.01L;

  if (gPfArdo_MaintenanceTimer != 0) MaintenanceTimer(f);

  if (Bit(prod, 8))
    Telematics(f);
  else
    gTelem_InitiateReFlashMode = 0;

  if (gPfTelem_BigQuill != 0 || gPfIrRf_Gen2ExtendedDataStructureNo != 0 || gPfArdo_ExtendedDataStructureFlag == 2)
    CopySettingsIdentity(rx);
}
