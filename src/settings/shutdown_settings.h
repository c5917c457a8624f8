// The engine shut-down settings record, product group 3: its Current and New
// instances and the single-instance fields of the group.
//
// Every field is declared once, in SD_FIELDS: a field that the module
// pages and files call gSd_Foo_Cur is the member Foo of gSdCur (its _New twin
// is Foo of gSdNew); a field written gSd_Foo_Cur2 is the member Foo_2. Fields
// that exist once are listed in SD_SINGLE_FIELDS, each with the side it
// belongs to (field_side.h), and keep their full names as globals.
// Reset, COPY, the settings file, the printed sheets and the round-trip
// tests walk these lists through Sd_VisitFields and
// Sd_VisitSingleFields.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/real.h"
#include "settings/field_side.h"

// clang-format off
#define SD_FIELDS(X) \
  X(Real, APPS1LimpModeV) \
  X(Real, APPS2LimpModeV) \
  X(int32_t, AlarmCanParamsOn) \
  X(Real, BuzzerWarningTimeS) \
  X(Real, CoolantTempVoltDegC) \
  X(int32_t, CriticalCanParamsOn) \
  X(int32_t, EnableShutDown) \
  X(Real, EngineOilPressureKPa) \
  X(Real, EngineOilTempDegC) \
  X(int32_t, EngineTurnsOFFWhenShutDownTimerExpires) \
  X(int32_t, FaultAux2Fault) \
  X(int32_t, FaultAux3Fault) \
  X(int32_t, FaultCoolantTempFault) \
  X(int32_t, FaultEngOilPressureFault) \
  X(int32_t, FaultEngOilTempFault) \
  X(int32_t, FaultFuelLevelFault) \
  X(int32_t, FaultXmissionTempFault) \
  X(Real, FuelLevelPct) \
  X(Real, LimpModeDurationS) \
  X(int32_t, MetricUnits) \
  X(int32_t, MetricUnitsHeld) \
  X(int32_t, OnOffGNDTripsAux2) \
  X(int32_t, OnOffGNDTripsAux3) \
  X(int32_t, OnOffGNDTripsEngineOilPressure) \
  X(int32_t, OptionsCount) \
  X(int32_t, PropTripCoolantTempBelow) \
  X(int32_t, PropTripFuelLevelBelow) \
  X(int32_t, PropTripXmissionTempBelow) \
  X(int32_t, Xds1Aux2SdOn) \
  X(int32_t, Xds1Aux3SdOn) \
  X(int32_t, Xds1CANCapability) \
  X(std::string, Xds1DateModified) \
  X(int32_t, Xds1EngineCoolantTempSdOn) \
  X(int32_t, Xds1EngineOilPressureSdOn) \
  X(int32_t, Xds1EngineOilTempSdOn) \
  X(int32_t, Xds1FuelLevelSdOn) \
  X(int32_t, Xds1LimpModeArdo1Speed4On) \
  X(int32_t, Xds1LimpModeSpeedX) \
  X(Real, Xds1SDFuelLevelWarning) \
  X(int32_t, Xds1SDTurnsOFFAt0SpeedOn) \
  X(int32_t, Xds1TransmissionFluidTempSdOn) \
  X(uint16_t, Xds1VehicleTruckID) \
  X(Real, XmissionTempVoltDegC)

#define SD_SINGLE_FIELDS(X) \
  X(int32_t, gSd_Aux2TripCounter, Module) \
  X(int32_t, gSd_Aux3TripCounter, Module) \
  X(int32_t, gSd_CoolantTempTripCounter, Module) \
  X(int32_t, gSd_CoolantTripsBelowSetPoint, Module) \
  X(int32_t, gSd_FeatureWord, Module) \
  X(int32_t, gSd_FuelLevelTripCounter, Module) \
  X(int32_t, gSd_MetricUnitsShown, Module) \
  X(int32_t, gSd_OilPressureTripCounter, Module) \
  X(int32_t, gSd_PropPullupTo5V, Module) \
  X(int32_t, gSd_PropRefAt12or24V, Module) \
  X(int32_t, gSd_PropRefAt5V, Module) \
  X(int32_t, gSd_TransmissionTempTripCounter, Module) \
  X(std::string, gSd_Xds1DateModified, Module)
// clang-format on

struct ShutdownSettings {
#define SD_MEMBER(type, name) type name{};
  SD_FIELDS(SD_MEMBER)
#undef SD_MEMBER
};

extern ShutdownSettings gSdCur, gSdNew;

// The names the reset and the module pages use for the same two instances.
extern ShutdownSettings& gShutdownCur;
extern ShutdownSettings& gShutdownNew;

#define SD_EXTERN(type, name, side) extern type name;
SD_SINGLE_FIELDS(SD_EXTERN)
#undef SD_EXTERN
// The warm-up screen's name of "Engine Coolant Trips Below Set Point":
// gSd_CoolantTripsBelowSetPoint.
extern int32_t& gSd_EngineCoolantTripsBelowSetPoint;

// Calls v(name, member) for every field of one instance, in list order.
template <class V>
void Sd_VisitFields(ShutdownSettings& s, V&& v) {
#define SD_VISIT(type, name) v(#name, s.name);
  SD_FIELDS(SD_VISIT)
#undef SD_VISIT
}

// Calls v(name, global) for every single-instance field of the group.
template <class V>
void Sd_VisitSingleFields(V&& v) {
#define SD_VISIT(type, name, side) v(#name, name);
  SD_SINGLE_FIELDS(SD_VISIT)
#undef SD_VISIT
}

// Calls v(name, global, side) for every single-instance field of the group,
// with the side its list declares it on (field_side.h).
template <class V>
void Sd_VisitSingleFieldSides(V&& v) {
#define SD_VISIT(type, name, side) v(#name, name, FieldSide::side);
  SD_SINGLE_FIELDS(SD_VISIT)
#undef SD_VISIT
}
