// The idle-control settings record, product group 4: its Current and New
// instances and the single-instance fields of the group.
//
// Every field is declared once, in IDLE_FIELDS: a field that the module
// pages and files call gIdle_Foo_Cur is the member Foo of gIdleCur (its _New twin
// is Foo of gIdleNew); a field written gIdle_Foo_Cur2 is the member Foo_2. Fields
// that exist once are listed in IDLE_SINGLE_FIELDS, each with the side it
// belongs to (field_side.h), and keep their full names as globals.
// Reset, COPY, the settings file, the printed sheets and the round-trip
// tests walk these lists through Idle_VisitFields and
// Idle_VisitSingleFields.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/real.h"
#include "settings/field_side.h"

// clang-format off
#define IDLE_FIELDS(X) \
  X(int32_t, APPSProportionalInputORedNextParameterSe) \
  X(Real, AlarmTimeMinutes) \
  X(uint16_t, AppsIdleThresholdApps1Dig) \
  X(Real, AppsIdleThresholdApps1V) \
  X(Real, AppsIdleThresholdApps2V) \
  X(int32_t, AppsThresholdOn) \
  X(int32_t, EnableEngineWarmUp) \
  X(int32_t, EnableIdleCtrlWhenInParkAndNoSpeed) \
  X(int32_t, EnableIdleCtrlWhenInParkAndNoThrottle) \
  X(int32_t, EnableIdleUp1) \
  X(int32_t, EnableIdleUp2) \
  X(int32_t, EnableIdleUp3) \
  X(Real, EngineIdleRPMHz) \
  X(Real, EngineMaxRPMHz) \
  X(int32_t, EngineTurnsOFFWhenIdleCTRLTimerExpires) \
  X(Real, EngineWarmUpTempVoltV) \
  X(int32_t, ExtraSeatSwitchOn) \
  X(int32_t, ExtraWord) \
  X(uint8_t, FlagsByte) \
  X(uint8_t, Gen1OptionByte) \
  X(Real, HornOffTimeS) \
  X(Real, HornOnTimeS) \
  X(int32_t, IdleCTRLMCFADPFPerkinsAudivleRegenWarnin) \
  X(int32_t, IdleCTRLMCFADPFPerkinsDPFNumberOfWarning) \
  X(int32_t, IdleCTRLMCFADPFPerkinsDPFRegenCounter) \
  X(Real, IdleCTRLMCFADPFPerkinsDPFRegenNeededThre) \
  X(Real, IdleCTRLMCFADPFPerkinsDPFRegenOnOccuring) \
  X(Real, IdleCTRLMCFADPFPerkinsDPFRegenOnOccuring_2) \
  X(Real, IdleCTRLMCFADPFPerkinsDPFRegenResetThres) \
  X(int32_t, IdleCTRLMCFADPFPerkinsDPFResetableRegenC) \
  X(Real, IdleCTRLMCFADPFPerkinsDPFWarningOFFTimeS) \
  X(Real, IdleCTRLMCFADPFPerkinsDPFWarningONTimeS) \
  X(Real, IdleTimeMinutes) \
  X(uint16_t, IdleUp1Apps1Dig) \
  X(Real, IdleUp1Apps1V) \
  X(uint16_t, IdleUp1Apps2Dig) \
  X(Real, IdleUp1Apps2V) \
  X(int32_t, IdleUp1OverridesIdleCtrl) \
  X(Real, IdleUp1RPMHz) \
  X(int32_t, IdleUp1RPMKi1) \
  X(int32_t, IdleUp1RPMKp1) \
  X(uint16_t, IdleUp2Apps1Dig) \
  X(Real, IdleUp2Apps1V) \
  X(uint16_t, IdleUp2Apps2Dig) \
  X(Real, IdleUp2Apps2V) \
  X(int32_t, IdleUp2OverridesIdleCtrl) \
  X(Real, IdleUp2RPMHz) \
  X(int32_t, IdleUp2RPMKi2) \
  X(int32_t, IdleUp2RPMKp2) \
  X(Real, IdleUp3Apps1V) \
  X(Real, IdleUp3Apps2V) \
  X(int32_t, LiftDeployedIsGND) \
  X(int32_t, OptionWord) \
  X(uint16_t, OptionWord2) \
  X(int32_t, OptionWord3) \
  X(int32_t, OutofSeatIsGND) \
  X(int32_t, ParkBrakeINVertParamter) \
  X(int32_t, ParkBrakeIsActiveHighPlus12V) \
  X(int32_t, ParkBrakeOn) \
  X(int32_t, ParkBrakeSETGND) \
  X(Real, RPMBasedIdleUpRamp1TurnedON) \
  X(Real, RPMBasedIdleUpRamp2TurnedON) \
  X(int32_t, RPMBasedIdleUpTurnedON) \
  X(Real, RPMRampTime1S) \
  X(Real, RPMRampTime2S) \
  X(int32_t, RPMSignalFilterTurnedON) \
  X(int32_t, SeatSwitchINVertParamter) \
  X(int32_t, SeatSwitchInputAORedNextParameterParkBra) \
  X(int32_t, SeatSwitchIsActiveHighPlus12V) \
  X(int32_t, SeatSwitchOutOfSeatGND) \
  X(Real, ShortAlarmTimeMinutes) \
  X(int32_t, ShortIdleInterlockWord) \
  X(int32_t, ShortIdleParkBrakeInputBINVerted) \
  X(int32_t, ShortIdleParkBrakeInputBOn) \
  X(int32_t, ShortIdleProportionalAppsORedNextParamet) \
  X(int32_t, ShortIdleProportionalAppsOn) \
  X(int32_t, ShortIdleSeatSwitchInputAINVerted) \
  X(int32_t, ShortIdleSeatSwitchInputAORedNextParamet) \
  X(int32_t, ShortIdleSeatSwitchInputAOn) \
  X(int32_t, ShortIdleStartInterlockBits) \
  X(Real, ShortIdleTimeMinutes) \
  X(int32_t, ShortIdleTriggerProportionalAppsParamete) \
  X(int32_t, StartInterlockAnyOn) \
  X(int32_t, StartInterlockISO369182012StartInterLock) \
  X(int32_t, StartInterlockParkBrakeInputBINVerted) \
  X(int32_t, StartInterlockParkBrakeInputBOn) \
  X(int32_t, StartInterlockProportionalAppsORedNextPa) \
  X(int32_t, StartInterlockProportionalAppsOn) \
  X(int32_t, StartInterlockSeatSwitchInputAINVerted) \
  X(int32_t, StartInterlockSeatSwitchInputAORedNextPa) \
  X(int32_t, StartInterlockSeatSwitchInputAOn) \
  X(int32_t, StartInterlockTriggerProportionalAppsPar) \
  X(uint16_t, StatusWord) \
  X(int32_t, ThrottleBoostTurnedON) \
  X(Real, TriggerAppsParameterBelowThreshold) \
  X(int32_t, WarmTempHeldMetric) \
  X(int32_t, WarmUpTempInCelsius)

#define IDLE_SINGLE_FIELDS(X) \
  X(int32_t, gIdle_FeatureWord, Module) \
  X(uint16_t, gIdle_Gen15FeatureWord, Module) \
  X(int32_t, gIdle_Gen15OptionWord, Module)

// The T6 truck's warm-up temperature units. WarmUpTempInCelsius is the
// unit flag of a copy (1 degrees C, 0 degrees F: the "Metric Units" boxes;
// the encoder and the file writer bring a New temperature held in F to C);
// the Current temperature is always held in F. WarmTempHeldMetric of the New
// copy is the unit the New temperature is held in at the moment (only the
// warm-up screen's New filler converts it). The other names the screens,
// decoders and files use are references to these two.
#define IDLE_ALIASES(A) \
  A(int32_t, MetricUnits, WarmUpTempInCelsius) \
  A(int32_t, WarmTempMetric, WarmUpTempInCelsius) \
  A(int32_t, EngineWarmTempIsCelsius, WarmUpTempInCelsius)
// clang-format on

struct IdleCtrlSettings {
#define IDLE_MEMBER(type, name) type name{};
  IDLE_FIELDS(IDLE_MEMBER)
#undef IDLE_MEMBER
#define IDLE_ALIAS(type, alias, member) type& alias = member;
  IDLE_ALIASES(IDLE_ALIAS)
#undef IDLE_ALIAS

  IdleCtrlSettings() = default;
  IdleCtrlSettings(const IdleCtrlSettings& other) { *this = other; }
  IdleCtrlSettings& operator=(const IdleCtrlSettings& other) {
#define IDLE_ASSIGN(type, name) name = other.name;
    IDLE_FIELDS(IDLE_ASSIGN)
#undef IDLE_ASSIGN
    return *this;
  }
};

extern IdleCtrlSettings gIdleCur, gIdleNew;

// The names the reset and the module pages use for the same two instances.
extern IdleCtrlSettings& gIdleCtrlCur;
extern IdleCtrlSettings& gIdleCtrlNew;

#define IDLE_EXTERN(type, name, side) extern type name;
IDLE_SINGLE_FIELDS(IDLE_EXTERN)
#undef IDLE_EXTERN
// The unit the New warm-up temperature is held in: gIdleNew.WarmTempHeldMetric.
extern int32_t& gIdle_MetricUnitsApplied;
extern int32_t& gIdle_WarmUpTempInCelsiusShown;

// Calls v(name, member) for every field of one instance, in list order.
template <class V>
void Idle_VisitFields(IdleCtrlSettings& s, V&& v) {
#define IDLE_VISIT(type, name) v(#name, s.name);
  IDLE_FIELDS(IDLE_VISIT)
#undef IDLE_VISIT
}

// Calls v(name, global) for every single-instance field of the group.
template <class V>
void Idle_VisitSingleFields(V&& v) {
#define IDLE_VISIT(type, name, side) v(#name, name);
  IDLE_SINGLE_FIELDS(IDLE_VISIT)
#undef IDLE_VISIT
}

// Calls v(name, global, side) for every single-instance field of the group,
// with the side its list declares it on (field_side.h).
template <class V>
void Idle_VisitSingleFieldSides(V&& v) {
#define IDLE_VISIT(type, name, side) v(#name, name, FieldSide::side);
  IDLE_SINGLE_FIELDS(IDLE_VISIT)
#undef IDLE_VISIT
}

// The request of the idle-control page to clear the particulate-filter regen
// counters at the next PROGRAM (1); COPY withdraws it.
extern int32_t gClearDpfRegenCounters;
