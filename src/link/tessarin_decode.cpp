// Transmission-lock (Tessarin) settings decoding: the first-generation and
// Gen 2 layouts (Rx_Decode_Ramp) and structure generation 1 (Rx_Decode_Ramp2),
// into gTessCur, the Tessarin single-instance fields and the shared input
// fields. All words are high byte first.
//
// First-generation layout (gGen2Product = 0):
//   OFFSET  SIZE  MEANING
//   5       2     shift throttle voltage (counts / 1024 x 5 V)
//   7       2     second shift throttle voltage
//   9, 11   2, 2  speed limit high, low (period, 2 us ticks)
//   13, 15  2, 2  speed limit high, low delay (0.512 ms)
//   17      2     idle delay (10 ms)
//   19, 20  1, 1  option bytes A and B
//   21-28   2x4   engine-brake / enable-gear max throttle, APPS1 then APPS2
//   29      2     turn-off delay (0.01 s)
//   31-38   2x4   WOT APPS1, WOT APPS2, idle APPS1, idle APPS2
//   39      1     vehicle speed sensor signal
//   40      1     aux input delay (0.25 s; 0 = aux input off)
//   41      2     lift truck ID (0xFFFF = 0)
//   43-50         traction: differentials, idle multiplier, noise margin,
//                 WOT speed (period), second differentials
//
// Gen 2 layout (gGen2Product = 1), one shared region decoded for every
// feature of the family (shift lock, wet brake, transmission brake, mast
// limit, tilt limit, soft stop), but for the shift-lock page's values on a
// module that lends their bytes to the mast limit or the soft stop, and the
// brake-pedal and throttle-delay values (73-84) on one that lends them to
// another feature:
//   7       1     option byte (traction, ramp, EAT, per-speed traction bits)
//   8       1     vehicle speed sensor signal
//   9       2     turn-off delay;  11-18 WOT/idle APPS1/APPS2
//   19      2     throttle increment (0 = 65535)
//   21-28         traction; 25 WOT speed (period, 16 us ticks)
//   29-36         EAT shift up, down (periods), offset (signed, 0.1 Hz),
//                 filter count; 29/31 also ramp time and ramp turn-off speed
//                 (later structures keep the ramp switch and speed, and
//                 with the smoothing the time, in the identification block)
//   39, 41  2, 2  option word, status word (bits 0-3 fault code, 8 output fault)
//   43-84         the shared region, see the step tables below
//
// Structure generation 1 (Rx_Decode_Ramp2):
//   5       3     capability word (Rx_Decode_TessCaps)
//   8       3     option word (24 bits)
//   11      2     status word
//   13-36         shift-lock or soft-stop variant
#include "link/settings_decode.h"
#include "settings/shared_input_layout.h"

using namespace sdec;

namespace {

TessarinSettings& TessarinC = gTessCur;

// The frequency rule: four times the converted value on a wide-band sensor.
bool WideBand() { return gPfTess_WideBandSpeedSensorAMP != 0 || gXds1WideBandSpeedSensorONEnabled != 0; }

void FrequencyRule(const Frame& f, int highAt, int lowAt) {
  if (!WideBand()) return;
  if (f.Has(highAt, 2)) TessarinC.SpeedLimitHighHz *= 4.0L;
  if (f.Has(lowAt, 2)) TessarinC.SpeedLimitLowHz *= 4.0L;
}

void AuxInput(const Frame& f, int at) {
  if (auto b = f.B(at)) {
    gTess_AuxInputDelay = Count_Value(scale::kQuarterSeconds, *b);
    gTess_EnableAuxInput = gTess_AuxInputDelay != 0.0L ? 1 : 0;
  }
}

// ---- First-generation layout ----

void TessarinDecodeGen1(const Frame& f) {
  const auto a = f.B(19), b = f.B(20);
  Put(TessarinC.FlagsA, a);
  Put(TessarinC.FlagsB, b);
  Put(TessarinC.ThrottleV, f.W(5), Volts);
  Put(TessarinC.ThrottleV2, f.W(7), Volts);
  PutBit(TessarinC.EnableThrottleDelay, a, 1);
  Put(TessarinC.SpeedLimitHighHz, f.W(9), HzGen1);
  Put(TessarinC.SpeedLimitLowHz, f.W(11), HzGen1);
  Put(TessarinC.SpeedLimitHighDelayMs, f.W(13), DelayMs);
  Put(TessarinC.SpeedLimitLowDelayMs, f.W(15), DelayMs);
  PutBit(TessarinC.EnableShiftAboveThrehsoldLimitHigh, a, 6);
  Put(TessarinC.IdleDelayMs, f.W(17), TimeX10);
  Put(TessarinC.EngineBrakeMaxThrottleApps1V, f.W(21), Volts);
  Put(TessarinC.EnableGearMaxThrottleApps1V, f.W(23), Volts);
  Put(TessarinC.EngineBrakeMaxThrottleApps2V, f.W(25), Volts);
  Put(TessarinC.EnableGearMaxThrottleApps2V, f.W(27), Volts);
  PutBit(TessarinC.EnableEngineBrake, a, 7);
  PutBit(TessarinC.OutputFaultDetected, b, 0);
  Put(gTurnOFFDelayS, f.W(29), TurnOffDelayS);
  Put(gWOTApps1V, f.W(31), Volts);
  Put(gWOTApps2V, f.W(33), Volts);
  Put(gIdleApps1V, f.W(35), Volts);
  Put(gIdleApps2V, f.W(37), Volts);
  Put(gVehicleSpeedSensorSignalHex, f.B(39));
  AuxInput(f, 40);
  PutBit(gTess_AuxInputInActiveGND, a, 5);
  if (auto id = f.W(41)) gLiftTruckID = *id == 0xFFFF ? 0 : *id;

  if (gPfTess_Traction != 0) {
    PutBit(gTractionEnabled, a, 0);
    Put(gMaxSpeedDifferentialBeforeTraction, f.B(43));
    Put(gMaxSpeedDifferentialDuringTraction, f.B(44));
    Put(gIdleMultiplier, f.B(45));
    Put(gNoiseMargin, f.B(46));
    Put(gWOTSpeedPerHz, f.W(47), HzGen1);
    Put(gMaxSpeedDifferential2BeforeTraction, f.B(49));
    Put(gMaxSpeedDifferential2OnSet, f.B(50));
  }
}

// ---- Gen 2 layout ----

void TessarinDecodeGen2(const Frame& f) {
  // 1. Header and shared input fields.
  const auto b7 = f.B(7);
  Put(gEcmOptionByte_Cur, b7);
  const auto opt = f.W(39), st = f.W(41);
  Put(TessarinC.OptionWord, opt);
  Put(TessarinC.StatusWord, st);
  if (st && gPfTess_AppsCodesStoredInTessarinFaults != 0) gArdo_Faults = static_cast<uint16_t>(*st & 0x0F);
  Put(gVehicleSpeedSensorSignalHex, f.B(8));
  Put(gTurnOFFDelayS, f.W(9), TurnOffDelayS);
  Put(gWOTApps1V, f.W(11), Volts);
  Put(gWOTApps2V, f.W(13), Volts);
  Put(gIdleApps1V, f.W(15), Volts);
  Put(gIdleApps2V, f.W(17), Volts);
  gLiftTruckID = 0;
  if (auto w = f.W(19)) ThrottleIncrements(*w);

  // 2. Shift-lock fields. Where the module lends their bytes to the mast
  // limit (43-64) or the soft stop (57-64), the bytes are that feature's
  // values and only its fields take them: the shift-lock fields keep what
  // they held, as PROGRAM sends none of them to such a module.
  const bool limits = ShiftLock_ValuesHeld(false), brakeAndGear = ShiftLock_ValuesHeld(true);
  if (limits) {
    Put(TessarinC.ThrottleV, f.W(43), Volts);
    Put(TessarinC.ThrottleV2, f.W(45), Volts);
  }
  PutBit(TessarinC.EnableThrottleDelay, opt, 1);
  if (limits) {
    Put(TessarinC.SpeedLimitHighHz, f.W(47), HzGen2);
    Put(TessarinC.SpeedLimitLowHz, f.W(49), HzGen2);
    Put(TessarinC.SpeedLimitHighDelayMs, f.W(51), DelayMs);
    Put(TessarinC.SpeedLimitLowDelayMs, f.W(53), DelayMs);
  }
  PutBit(TessarinC.EnableShiftAboveThrehsoldLimitHigh, opt, 6);
  if (limits) Put(TessarinC.IdleDelayMs, f.W(55), TimeX10);
  if (brakeAndGear) {
    Put(TessarinC.EngineBrakeMaxThrottleApps1V, f.W(57), Volts);
    Put(TessarinC.EnableGearMaxThrottleApps1V, f.W(59), Volts);
    Put(TessarinC.EngineBrakeMaxThrottleApps2V, f.W(61), Volts);
    Put(TessarinC.EnableGearMaxThrottleApps2V, f.W(63), Volts);
  }
  // Bytes 73-84 likewise, which the wet brake (ground-switched), the
  // transmission brake, the mast limit and the soft stop take over.
  const bool brakePedal = ShiftLock_BrakePedalValuesHeld();
  if (brakePedal) {
    Put(TessarinC.Xds1BreakPedalDeClutchDelayS, f.W(73), Centiseconds);
    Put(TessarinC.Xds1BreakPedalMaxApps1V, f.W(75), Volts);
    Put(TessarinC.Xds1ThrottleDelaySet, f.W(77), Fraction);
    Put(TessarinC.Xds1ThrottleDelayReset, f.W(79), Fraction);
  }
  if (brakeAndGear && f.Has(59, 2)) {
    Real x = Div(TessarinC.EnableGearMaxThrottleApps1V - gIdleApps1V, gWOTApps1V - gIdleApps1V);
    TessarinC.Xds1EnableGearMaxApps = x > 1.0L ? 1.0L : x;
  }
  if (brakePedal) {
    Put(TessarinC.Xds1EngineBreakMaxApps, f.W(81), Fraction);
    Put(TessarinC.Xds1BreakPedalMaxApps1, f.W(83), Fraction);
  }
  // The brake-pedal de-clutch values go into Current only, like every other
  // value READ decodes: COPY takes them into New, so a READ between COPY
  // and PROGRAM leaves the New values (and their reconciliation) alone.

  // 3. Option and status bits, aux input.
  PutBit(TessarinC.EnableEngineBrake, opt, 7);
  PutBit(TessarinC.OutputFaultDetected, st, 8);
  AuxInput(f, 65);
  PutBit(gTess_AuxInputInActiveGND, opt, 5);

  // 4. Optional features.
  if (gPfTess_ElectricDeClutch != 0) {
    PutBit(gTess_Xds1ElectricDeClutchTurnedONEnabled, opt, 4);
    if (gPfTess_ElectricDeClutchSignalFlipEnabled != 0) PutBit(gTess_Xds1ElectricDeClutchTurnedActiveOnIronON, opt, 5);
    Put(gTess_Xds1ElectricDeClutchHighSpeedDelayS, f.W(69), Centiseconds);
    Put(gTess_Xds1ElectricDeClutchLowSpeedDelayS, f.W(71), Centiseconds);
  }
  if (gPfTess_PedalDanceFieldCaptureEnabled != 0) PutBit(gTess_Xds1PedalDanceONEnabled, opt, 9);
  if (gPfTess_BreakPedalDeClutchEnabled != 0) PutBit(gTess_Xds1BreakPedalDeClutchONEnabled, opt, 10);
  if (gPfTess_ElectricDeClutchResumePreviousGearEnable != 0)
    PutBit(gTess_Xds1ElectricDeClutchResumeTurnedONEnable, opt, 8);
  if (gPfTess_TransBrake != 0) {
    PutBit(TessarinC.Xds1TransBrakeTurnedON, opt, 3);
    PutBit(TessarinC.Xds1TransBrakeSlowDownTurnedON, opt, 2);
  }
  if (gPfTess_ElectricDeClutchResumePreviousGearEnable2 != 0) {
    PutBit(TessarinC.Xds1EATCtrlRTurnedON, b7, 1);
    Put(gTess_Xds1EATCtrlRShiftUpRawHz, f.W(29), HzGen2);
    Put(gTess_Xds1EATCtrlRShiftDownRawHz, f.W(31), HzGen2);
    if (auto w = f.W(33)) TessarinC.Xds1EATCtrlRShiftOffSetHz = static_cast<Real>(static_cast<int16_t>(*w)) / 10.0L;
    Put(TessarinC.Xds1EATCtrlRFilterCount, f.W(35));
    if (f.Has(29, 6)) {
      TessarinC.Xds1EATCtrlRShiftUpHz = gTess_Xds1EATCtrlRShiftUpRawHz - TessarinC.Xds1EATCtrlRShiftOffSetHz;
      TessarinC.Xds1EATCtrlRShiftDownHz = gTess_Xds1EATCtrlRShiftDownRawHz - TessarinC.Xds1EATCtrlRShiftOffSetHz;
    }
  }
  if (gPfTess_SpeedSensorFilteringCapable != 0) {
    PutBit(gTess_FilterSpeedSensorPulsesThatExceedMaxSpee, opt, 11);
    PutBit(gTess_FilterIncrementalSpeedSensorPulsesThatEx, opt, 12);
    Put(gWOTSpeedPerHz, f.W(25), HzGen2);
  } else {
    gTess_FilterSpeedSensorPulsesThatExceedMaxSpee = 0;
    gTess_FilterIncrementalSpeedSensorPulsesThatEx = 0;
  }

  // 5. Traction.
  if (gPfTess_Traction != 0) {
    PutBit(gTractionEnabled, b7, 0);
    Put(gMaxSpeedDifferentialBeforeTraction, f.B(21));
    Put(gMaxSpeedDifferentialDuringTraction, f.B(22));
    Put(gWOTSpeedPerHz, f.W(25), HzGen2);
    if (gPfTess_Gen2TractionEnabled == 0) {
      Put(gIdleMultiplier, f.B(23));
      Put(gNoiseMargin, f.B(24));
      Put(gMaxSpeedDifferential2BeforeTraction, f.B(27));
      Put(gMaxSpeedDifferential2OnSet, f.B(28));
    } else {
      Put(gNoiseMarginCount, f.W(23));
      Put(gKp, f.W(27));
      if (f.Has(23, 4)) gNoiseMarginHz = NoiseMarginHz();
      if (gPfTess_Gen2TractionSignalSmoothing3Spd == 0)
        gTractionForSpeed1 = gTractionForSpeed2 = gTractionForSpeed3 = 1;
    }
  }
  // Traction for speeds 1 to 3: with 3-speed smoothing the image sends the
  // three switches whatever the traction features, so READ takes them back
  // on every module that has it.
  if (gPfTess_Gen2TractionSignalSmoothing3Spd != 0) {
    PutBit(gTractionForSpeed1, b7, 3);
    PutBit(gTractionForSpeed2, b7, 4);
    PutBit(gTractionForSpeed3, b7, 5);
  }

  // 6. Throttle ramp. A module with an identification block of its own
  // (structure generation 2 and later) keeps the ramp switch and turn-off
  // speed there, and with the smoothing the ramp time too: that block's
  // decoder has already taken them, and PROGRAM writes them there, not into
  // byte 7 and bytes 29-32 of this block.
  if (gPfTess_ThrottleRampLimit != 0) {
    const bool idBlock = gExtDataStructNo >= 2;
    if (!idBlock) {
      PutBit(gArdoCur.ThrottleRampLimitEnabled, b7, 2);
      if (auto w = f.W(31)) {
        gArdoCur.ThrottleRampTurnOFFSpeedHz = HzGen2(*w);
        if (WideBand()) gArdoCur.ThrottleRampTurnOFFSpeedHz *= 4.0L;
      }
    }
    if (auto w = f.W(29); w && !(idBlock && gPfTess_Gen2SmoothingMirror != 0)) {
      const Real s = gWOTApps1V > gIdleApps1V ? gWOTApps1V - gIdleApps1V : gIdleApps1V - gWOTApps1V;
      gArdoCur.ThrottleRampTimeS = Count_Value(scale::ThrottleRamp(s, 5, gPfTess_Gen2SmoothingMirror != 0), *w);
    }
  }

  // 7. Input flip of the throttle thresholds.
  InputFlip({{&TessarinC.ThrottleV, limits && f.Has(43, 2)},
             {&TessarinC.ThrottleV2, limits && f.Has(45, 2)},
             {&TessarinC.EngineBrakeMaxThrottleApps1V, brakeAndGear && f.Has(57, 2)},
             {&TessarinC.EnableGearMaxThrottleApps1V, brakeAndGear && f.Has(59, 2)},
             {&TessarinC.Xds1BreakPedalMaxApps1V, brakePedal && f.Has(75, 2)}},
            {{&TessarinC.EngineBrakeMaxThrottleApps2V, brakeAndGear && f.Has(61, 2)},
             {&TessarinC.EnableGearMaxThrottleApps2V, brakeAndGear && f.Has(63, 2)}});

  // 8. Wet brake.
  Put(TessarinC.WetBrakePWMFrequency, f.W(67));
  Put(TessarinC.WetBrakePWMPeriodPR3, f.W(69));
  Put(TessarinC.WetBrakeDutyCycle, f.W(71));
  if (gPfTess_WetBrakeController != 0 && gPfTess_GNDSwitched != 0) {
    Put(TessarinC.WetBrakePWMFrequency, f.W(73));
    Put(TessarinC.WetBrakePWMPeriodPR3, f.W(75));
    Put(TessarinC.WetBrakeDutyCycle, f.W(77));
    Put(TessarinC.WetBrakeApplyPWMAboveThisSpeed, f.W(79), HzGen2);
    Put(TessarinC.WetBrakeNOPWMBelowThisSpeed, f.W(81), HzGen2);
    Put(TessarinC.WetBrakeStartUpTimer, f.W(83), TimeX10);
  }

  // 9. Transmission brake.
  Put(TessarinC.Xds1TransBrakePWMFrequency, f.W(73));
  Put(TessarinC.Xds1TransBrakePWMPeriodPR3, f.W(75));
  Put(TessarinC.Xds1TransBrakeDutyCycle, f.W(77));
  Put(TessarinC.Xds1TransBrakeDutyCycle2, f.W(67));
  Put(TessarinC.Xds1TransBrakeSetSpeedHz, f.W(79), HzGen2);
  Put(TessarinC.Xds1TransBrakeResetSpeedHz, f.W(81), HzGen2);
  Put(TessarinC.Xds1TransBrakePWMPeriodPR32, f.W(83));
  if (f.Has(83, 2)) {
    // Tenths of a hertz; a period register below 9 gives more than the 16-bit
    // field holds, and the field then keeps its largest value instead of the
    // wrapped low bits of the frequency.
    const Real tenthsHz = 10.0L * 16000000.0L / ((1.0L + static_cast<Real>(TessarinC.Xds1TransBrakePWMPeriodPR32)) * 256.0L);
    Store(TessarinC.Xds1TransBrakePWMFrequency2, tenthsHz > 65535.0L ? 65535.0L : tenthsHz);
  }

  // 10. Mast limit.
  Put(TessarinC.MastLimitLoadLimitHiV, f.W(43), Volts);
  Put(TessarinC.MastLimitLoadLimitLoV, f.W(45), Volts);
  Put(TessarinC.MastLimitLoadLimitHiSetTimeMs, f.W(51), TimeX10);
  Put(TessarinC.MastLimitLoadLimitLoResetTimeMs, f.W(53), TimeX10);
  Put(TessarinC.MastLimitWarningHornONTimeMs, f.W(73), TimeX10);
  Put(TessarinC.MastLimitWarningHornOFFTimeMs, f.W(75), TimeX10);
  PutBit(TessarinC.MastLimitDynamicMastPressureCompensation2, opt, 14);
  PutBit(TessarinC.MastLimitUpperMastPressureCompensationTu, opt, 13);
  Put(TessarinC.MastLimitMastPressureFilterTaps, f.W(77));
  Put(TessarinC.MastLimitDynamicMastPressureCompensation, f.W(57), Volts);
  Put(TessarinC.MastLimitUpperMastPressureCompensationV, f.W(59), Volts);
  Put(TessarinC.MastLimitApps1ClipVoltageV, f.W(61), Volts);
  Put(TessarinC.MastLimitApps2ClipVoltageV, f.W(63), Volts);
  Put(TessarinC.MastLimitMeasurementQualificationWindowM, f.W(55), TimeX10);
  Put(TessarinC.MastLimitMeasurementQualificationVoltage, f.W(79), Volts);

  // 11. Tilt limit.
  PutBit(TessarinC.TiltLimitTurnedON, opt, 9);
  Put(TessarinC.TiltLimitGoWeightV, f.W(81), Volts);
  Put(TessarinC.TiltLimitNoGoWeightV, f.W(83), Volts);
  Put(TessarinC.TiltLimitOverrideTimeS, f.W(47), Centiseconds);
  // The override counter is kept once and in the Current record, which the
  // tilt-limit screen shows; both hold the count just read.
  Put(gTess_TiltLimitOverrideCounter, f.W(69));
  Put(TessarinC.TiltLimitOverrideCounter, f.W(69));
  Put(TessarinC.TiltLimitOverrideTripCounter, f.W(71));
  Put(TessarinC.TiltLimitDeadHeadWeightV, f.W(67), Volts);
  Put(TessarinC.TiltLimitStaticNoLoadWeightV, f.W(49), Volts);

  // 12. Soft stop.
  Put(TessarinC.SoftStopPWMFrequency, f.W(69));
  Put(TessarinC.SoftStopPWMPeriodPR2, f.W(71));
  Put(TessarinC.SoftStopVerticalSensorVoltageV, f.W(73), Volts);
  Put(TessarinC.SoftStopVerticalMastDutyCycle, f.W(75));
  Put(TessarinC.SoftStopPWMStartPositionSensorVoltageV, f.W(77), Volts);
  Put(TessarinC.SoftStopPWMStartPositionDutyCycle, f.W(79));
  Put(TessarinC.SoftStopApps1ClipVoltageV, f.W(57), Volts);
  Put(TessarinC.SoftStopApps2ClipVoltageV, f.W(61), Volts);
  Put(TessarinC.SoftStopPWMMaxDutyCycle, f.W(81));
  Put(TessarinC.SoftStopThrottleClipPositionSensorVoltag, f.W(83), Volts);
  PutBit(TessarinC.SoftStopBit14, opt, 14);
  PutBit(TessarinC.SoftStopNegativeTiltSensorPulseDetectedB, opt, 13);
  Put(TessarinC.SoftStopDeadHeadMastPositionSensorVoltag, f.W(59), Volts);
  Put(TessarinC.SoftStopChassisSensorVoltageV, f.W(63), Volts);

  // 13. Frequency rule.
  if (limits) FrequencyRule(f, 47, 49);
}

// ---- Structure generation 1 ----

// The optional feature switches, as in the Gen 2 layout without the delays
// and the EAT fields.
void OptionalBitsGen1(const std::optional<uint32_t>& opt) {
  if (gPfTess_ElectricDeClutch != 0) {
    PutBit(gTess_Xds1ElectricDeClutchTurnedONEnabled, opt, 4);
    if (gPfTess_ElectricDeClutchSignalFlipEnabled != 0) PutBit(gTess_Xds1ElectricDeClutchTurnedActiveOnIronON, opt, 5);
  }
  if (gPfTess_PedalDanceFieldCaptureEnabled != 0) PutBit(gTess_Xds1PedalDanceONEnabled, opt, 9);
  if (gPfTess_BreakPedalDeClutchEnabled != 0) PutBit(gTess_Xds1BreakPedalDeClutchONEnabled, opt, 10);
  if (gPfTess_ElectricDeClutchResumePreviousGearEnable != 0)
    PutBit(gTess_Xds1ElectricDeClutchResumeTurnedONEnable, opt, 8);
  if (gPfTess_TransBrake != 0) {
    PutBit(TessarinC.Xds1TransBrakeTurnedON, opt, 3);
    PutBit(TessarinC.Xds1TransBrakeSlowDownTurnedON, opt, 2);
  }
}

void ShiftLockGen1(const Frame& f, const std::optional<uint32_t>& opt, const std::optional<uint16_t>& st) {
  Put(TessarinC.ThrottleV, f.W(13), Volts);
  Put(TessarinC.ThrottleV2, f.W(15), Volts);
  PutBit(TessarinC.EnableThrottleDelay, opt, 1);
  Put(TessarinC.SpeedLimitHighHz, f.W(17), HzGen2);
  Put(TessarinC.SpeedLimitLowHz, f.W(19), HzGen2);
  Put(TessarinC.SpeedLimitHighDelayMs, f.W(21), DelayMs);
  Put(TessarinC.SpeedLimitLowDelayMs, f.W(23), DelayMs);
  PutBit(TessarinC.EnableShiftAboveThrehsoldLimitHigh, opt, 6);
  Put(TessarinC.IdleDelayMs, f.W(25), TimeX10);
  Put(TessarinC.EngineBrakeMaxThrottleApps1V, f.W(27), Volts);
  Put(TessarinC.EnableGearMaxThrottleApps1V, f.W(29), Volts);
  Put(TessarinC.EngineBrakeMaxThrottleApps2V, f.W(31), Volts);
  Put(TessarinC.EnableGearMaxThrottleApps2V, f.W(33), Volts);
  PutBit(TessarinC.EnableEngineBrake, opt, 7);
  PutBit(TessarinC.OutputFaultDetected, st, 8);
  AuxInput(f, 35);
  PutBit(gTess_AuxInputInActiveGND, opt, 5);
  FrequencyRule(f, 17, 19);
}

void SoftStopGen1(const Frame& f, const std::optional<uint32_t>& opt) {
  Put(TessarinC.SoftStopPWMFrequency, f.W(13));
  Put(TessarinC.SoftStopPWMPeriodPR2, f.W(15));
  Put(TessarinC.SoftStopVerticalSensorVoltageV, f.W(17), Volts);
  Put(TessarinC.SoftStopVerticalMastDutyCycle, f.W(19));
  Put(TessarinC.SoftStopPWMStartPositionSensorVoltageV, f.W(21), Volts);
  Put(TessarinC.SoftStopPWMStartPositionDutyCycle, f.W(23));
  Put(TessarinC.SoftStopPWMMaxDutyCycle, f.W(25));
  Put(TessarinC.SoftStopThrottleClipPositionSensorVoltag, f.W(27), Volts);
  Put(TessarinC.SoftStopDeadHeadMastPositionSensorVoltag, f.W(29), Volts);
  Put(TessarinC.SoftStopApps1ClipVoltageV, f.W(31), Volts);
  Put(TessarinC.SoftStopApps2ClipVoltageV, f.W(33), Volts);
  PutBit(TessarinC.SoftStopBit14, opt, 14);
  PutBit(TessarinC.SoftStopOverrideSwitchIsNormallyClosedTu, opt, 14);
  PutBit(TessarinC.SoftStopNegativeTiltSensorPulseDetectedB, opt, 13);
  Put(TessarinC.SoftStopChassisSensorVoltageV, f.W(35), Volts);
  if (f.Has(15, 2) && f.Has(25, 2))
    TessarinC.SoftStopPWMSolenoidCurrentSensorMaxDutyV =
        Div(static_cast<Real>(TessarinC.SoftStopPWMMaxDutyCycle), 1.0L + static_cast<Real>(TessarinC.SoftStopPWMPeriodPR2)) * 1.75L *
        0.25L * 100.0L / 22.1L;
}

}  // namespace

void Rx_Decode_Ramp(LinkBuf& rx) {
  const Frame f(rx);
  if (gGen2Product == 0)
    TessarinDecodeGen1(f);
  else
    TessarinDecodeGen2(f);
}

void Rx_Decode_Ramp2(LinkBuf& rx) {
  const Frame f(rx);
  const auto opt = f.W24(8);
  Put(TessarinC.OptionWord, opt);
  Rx_Decode_TessCaps(rx, gReqId, gReqIdSub, gProducts);
  const auto st = f.W(11);
  Put(TessarinC.StatusWord, st);
  if (st && gPfTess_AppsCodesStoredInTessarinFaults != 0) gArdo_Faults = static_cast<uint16_t>(*st & 0x0F);
  if (gPfTess_SoftStopController == 0)
    ShiftLockGen1(f, opt, st);
  else
    SoftStopGen1(f, opt);
  OptionalBitsGen1(opt);
  InputFlip({{&TessarinC.ThrottleV, f.Has(13, 2) && gPfTess_SoftStopController == 0},
             {&TessarinC.ThrottleV2, f.Has(15, 2) && gPfTess_SoftStopController == 0},
             {&TessarinC.EngineBrakeMaxThrottleApps1V, f.Has(27, 2) && gPfTess_SoftStopController == 0},
             {&TessarinC.EnableGearMaxThrottleApps1V, f.Has(29, 2) && gPfTess_SoftStopController == 0}},
            {{&TessarinC.EngineBrakeMaxThrottleApps2V, f.Has(31, 2) && gPfTess_SoftStopController == 0},
             {&TessarinC.EnableGearMaxThrottleApps2V, f.Has(33, 2) && gPfTess_SoftStopController == 0}});
}
