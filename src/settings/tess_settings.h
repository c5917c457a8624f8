// The transmission-lock (Tessarin) settings record, product group 1: its Current
// and New instances and the single-instance fields of the group.
//
// Every field is declared once, in TESS_FIELDS: a field that the module
// pages and files call gTess_Foo_Cur is the member Foo of gTessCur (its _New twin
// is Foo of gTessNew); a field written gTess_Foo_Cur2 is the member Foo_2. Fields
// that exist once are listed in TESS_SINGLE_FIELDS, each with the side it
// belongs to (field_side.h), and keep their full names as globals.
// Reset, COPY, the settings file, the printed sheets and the round-trip
// tests walk these lists through Tess_VisitFields and
// Tess_VisitSingleFields.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/real.h"
#include "settings/field_side.h"

// clang-format off
#define TESS_FIELDS(X) \
  X(int32_t, EnableEngineBrake) \
  X(Real, EnableGearMaxThrottleApps1V) \
  X(Real, EnableGearMaxThrottleApps2V) \
  X(int32_t, EnableShiftAboveThrehsoldLimitHigh) \
  X(int32_t, EnableThrottleDelay) \
  X(Real, EngineBrakeMaxThrottleApps1V) \
  X(Real, EngineBrakeMaxThrottleApps2V) \
  X(uint8_t, FlagsA) \
  X(uint8_t, FlagsB) \
  X(uint8_t, Gen1OptionByte) \
  X(uint8_t, Gen1OptionByte2) \
  X(Real, IdleDelayMs) \
  X(Real, MastLimitApps1ClipVoltageV) \
  X(Real, MastLimitApps2ClipVoltageV) \
  X(Real, MastLimitDynamicMastPressureCompensation) \
  X(int32_t, MastLimitDynamicMastPressureCompensation2) \
  X(Real, MastLimitLoadLimitHiSetTimeMs) \
  X(Real, MastLimitLoadLimitHiV) \
  X(Real, MastLimitLoadLimitLoResetTimeMs) \
  X(Real, MastLimitLoadLimitLoV) \
  X(int32_t, MastLimitMastPressureFilterTaps) \
  X(Real, MastLimitMeasurementQualificationVoltage) \
  X(Real, MastLimitMeasurementQualificationWindowM) \
  X(int32_t, MastLimitUpperMastPressureCompensationTu) \
  X(Real, MastLimitUpperMastPressureCompensationV) \
  X(Real, MastLimitWarningHornOFFTimeMs) \
  X(Real, MastLimitWarningHornONTimeMs) \
  X(int32_t, OptionBits1) \
  X(int32_t, OptionBits2) \
  X(int32_t, OptionWord) \
  X(uint16_t, OptionWord2) \
  X(int32_t, OutputFaultDetected) \
  X(Real, SoftStopApps1ClipVoltageV) \
  X(Real, SoftStopApps2ClipVoltageV) \
  X(int32_t, SoftStopBit14) \
  X(Real, SoftStopChassisSensorVoltageV) \
  X(Real, SoftStopDeadHeadMastPositionSensorVoltag) \
  X(int32_t, SoftStopNegativeTiltSensorPulseDetectedB) \
  X(int32_t, SoftStopOverrideSwitchIsNormallyClosedTu) \
  X(int16_t, SoftStopPWMFrequency) \
  X(int16_t, SoftStopPWMMaxDutyCycle) \
  X(int16_t, SoftStopPWMPeriodPR2) \
  X(Real, SoftStopPWMSolenoidCurrentSensorMaxDutyV) \
  X(int16_t, SoftStopPWMStartPositionDutyCycle) \
  X(Real, SoftStopPWMStartPositionSensorVoltageV) \
  X(Real, SoftStopThrottleClipPositionSensorVoltag) \
  X(int16_t, SoftStopVerticalMastDutyCycle) \
  X(Real, SoftStopVerticalSensorVoltageV) \
  X(Real, SpeedLimitHighDelayMs) \
  X(Real, SpeedLimitHighHz) \
  X(Real, SpeedLimitLowDelayMs) \
  X(Real, SpeedLimitLowHz) \
  X(uint16_t, StatusWord) \
  X(Real, ThrottleV) \
  X(Real, ThrottleV2) \
  X(Real, TiltLimitDeadHeadWeightV) \
  X(Real, TiltLimitGoWeightV) \
  X(Real, TiltLimitNoGoWeightV) \
  X(int32_t, TiltLimitOverrideCounter) \
  X(Real, TiltLimitOverrideTimeS) \
  X(int32_t, TiltLimitOverrideTripCounter) \
  X(Real, TiltLimitStaticNoLoadWeightV) \
  X(int32_t, TiltLimitTurnedON) \
  X(int32_t, TransBrakeDlgEngineBrake) \
  X(int32_t, TransBrakeEngineBrake) \
  X(Real, WetBrakeApplyPWMAboveThisSpeed) \
  X(uint16_t, WetBrakeDutyCycle) \
  X(Real, WetBrakeNOPWMBelowThisSpeed) \
  X(uint16_t, WetBrakePWMFrequency) \
  X(uint16_t, WetBrakePWMPeriodPR3) \
  X(Real, WetBrakeStartUpTimer) \
  X(Real, Xds1BreakPedalDeClutchDelayS) \
  X(Real, Xds1BreakPedalMaxApps1) \
  X(Real, Xds1BreakPedalMaxApps1V) \
  X(int32_t, Xds1EATCtrlRFilterCount) \
  X(Real, Xds1EATCtrlRShiftDownHz) \
  X(Real, Xds1EATCtrlRShiftOffSetHz) \
  X(Real, Xds1EATCtrlRShiftUpHz) \
  X(int32_t, Xds1EATCtrlRTurnedON) \
  X(Real, Xds1EnableGearMaxApps) \
  X(Real, Xds1EngineBreakMaxApps) \
  X(Real, Xds1ThrottleDelayReset) \
  X(Real, Xds1ThrottleDelaySet) \
  X(uint16_t, Xds1TransBrakeDutyCycle) \
  X(uint16_t, Xds1TransBrakeDutyCycle2) \
  X(uint16_t, Xds1TransBrakePWMFrequency) \
  X(uint16_t, Xds1TransBrakePWMFrequency2) \
  X(uint16_t, Xds1TransBrakePWMPeriodPR3) \
  X(uint16_t, Xds1TransBrakePWMPeriodPR32) \
  X(Real, Xds1TransBrakeResetSpeedHz) \
  X(Real, Xds1TransBrakeSetSpeedHz) \
  X(int32_t, Xds1TransBrakeSlowDownTurnedON) \
  X(Real, Xds1TransBrakeStartUpTimer) \
  X(int32_t, Xds1TransBrakeTurnedON)

#define TESS_SINGLE_FIELDS(X) \
  X(Real, gTess_AuxInputDelay, Module) \
  X(int32_t, gTess_AuxInputInActiveGND, Module) \
  X(int32_t, gTess_BrakePedalDeClutchAuxShown, Module) \
  X(int32_t, gTess_BrakePedalDeClutchShown, Module) \
  X(uint16_t, gTess_CodeProtectionActivated, Module) \
  X(Real, gTess_EatShiftDownTotalHz, Module) \
  X(Real, gTess_EatShiftUpTotalHz, Module) \
  X(int32_t, gTess_EnableAuxInput, Module) \
  X(int32_t, gTess_FeatureWord, Module) \
  X(int32_t, gTess_FilterIncrementalSpeedSensorPulsesThatEx, Module) \
  X(int32_t, gTess_FilterSpeedSensorPulsesThatExceedMaxSpee, Module) \
  X(int32_t, gTess_TiltLimitOverrideCounter, Module) \
  X(int32_t, gTess_TruncateShiftPointToInteger, Program) \
  X(int32_t, gTess_Xds1BreakPedalDeClutchONEnabled, Module) \
  X(Real, gTess_Xds1EATCtrlRShiftDownRawHz, Module) \
  X(Real, gTess_Xds1EATCtrlRShiftUpRawHz, Module) \
  X(Real, gTess_Xds1ElectricDeClutchHighSpeedDelayS, Module) \
  X(Real, gTess_Xds1ElectricDeClutchLowSpeedDelayS, Module) \
  X(int32_t, gTess_Xds1ElectricDeClutchResumeTurnedONEnable, Module) \
  X(int32_t, gTess_Xds1ElectricDeClutchTurnedActiveOnIronON, Module) \
  X(int32_t, gTess_Xds1ElectricDeClutchTurnedONEnabled, Module) \
  X(int32_t, gTess_Xds1PedalDanceONEnabled, Module)
// clang-format on

struct TessarinSettings {
#define TESS_MEMBER(type, name) type name{};
  TESS_FIELDS(TESS_MEMBER)
#undef TESS_MEMBER
};

extern TessarinSettings gTessCur, gTessNew;

// The names the reset and the module pages use for the same two instances.
extern TessarinSettings& gTessarinCur;
extern TessarinSettings& gTessarinNew;

#define TESS_EXTERN(type, name, side) extern type name;
TESS_SINGLE_FIELDS(TESS_EXTERN)
#undef TESS_EXTERN

// "Truncate Shift Point to Integer" under the shift-points screen's name.
extern int32_t& gEatTruncateShiftPoints;  // gTess_TruncateShiftPointToInteger

// The shift-lock page's percent-throttle view under the names of the page
// and of its fillers: the identification sets it with the brake-pedal
// de-clutch feature, the page's "Show %Throttle" button toggles it.
extern int32_t& gTess_ShowThrottlePct;
extern int32_t& gTessPage_ShowPercentThrottle;
// The aux-input and electric de-clutch dialog's percent-throttle view.
extern int32_t& gAuxInputDlg_ShowPercentThrottle;  // gTess_BrakePedalDeClutchAuxShown

// Calls v(name, member) for every field of one instance, in list order.
template <class V>
void Tess_VisitFields(TessarinSettings& s, V&& v) {
#define TESS_VISIT(type, name) v(#name, s.name);
  TESS_FIELDS(TESS_VISIT)
#undef TESS_VISIT
}

// Calls v(name, global) for every single-instance field of the group.
template <class V>
void Tess_VisitSingleFields(V&& v) {
#define TESS_VISIT(type, name, side) v(#name, name);
  TESS_SINGLE_FIELDS(TESS_VISIT)
#undef TESS_VISIT
}

// Calls v(name, global, side) for every single-instance field of the group,
// with the side its list declares it on (field_side.h).
template <class V>
void Tess_VisitSingleFieldSides(V&& v) {
#define TESS_VISIT(type, name, side) v(#name, name, FieldSide::side);
  TESS_SINGLE_FIELDS(TESS_VISIT)
#undef TESS_VISIT
}
