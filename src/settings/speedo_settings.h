// The speedometer settings record, product group 5: its Current and New
// instances and the single-instance option byte.
//
// Every field is declared once, in SPEEDO_FIELDS: a field that the module
// pages and files call gSpeedo_Foo_Cur is the member Foo of gSpeedoCur (its _New twin
// is Foo of gSpeedoNew); a field written gSpeedo_Foo_Cur2 is the member Foo_2. Fields
// that exist once are listed in SPEEDO_SINGLE_FIELDS, each with the side it
// belongs to (field_side.h), and keep their full names as globals.
// Reset, COPY, the settings file, the printed sheets and the round-trip
// tests walk these lists through Speedo_VisitFields and
// Speedo_VisitSingleFields.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/real.h"
#include "settings/field_side.h"

// clang-format off
#define SPEEDO_FIELDS(X) \
  X(Real, MaxSpeed) \
  X(int16_t, NoOfTeethOnLargeAxleGear) \
  X(int16_t, NoOfTeethOnLargeTransmissionGear) \
  X(int16_t, NoOfTeethOnSmallAxleGear) \
  X(int16_t, NoOfTeethOnSmallTransmissionGear) \
  X(int16_t, NoOfTeethOnTransmissionSpeedSensorGear) \
  X(int32_t, SpeedCalibrationFactor) \
  X(int32_t, SpeedSensorInAxle) \
  X(int32_t, SpeedSensorInTransmission) \
  X(Real, WheelDiameterIn)

#define SPEEDO_SINGLE_FIELDS(X) \
  X(uint8_t, gSpeedo_FlagsByte, Module)
// clang-format on

struct SpeedoSettings {
#define SPEEDO_MEMBER(type, name) type name{};
  SPEEDO_FIELDS(SPEEDO_MEMBER)
#undef SPEEDO_MEMBER
};

extern SpeedoSettings gSpeedoCur, gSpeedoNew;

#define SPEEDO_EXTERN(type, name, side) extern type name;
SPEEDO_SINGLE_FIELDS(SPEEDO_EXTERN)
#undef SPEEDO_EXTERN

// Calls v(name, member) for every field of one instance, in list order.
template <class V>
void Speedo_VisitFields(SpeedoSettings& s, V&& v) {
#define SPEEDO_VISIT(type, name) v(#name, s.name);
  SPEEDO_FIELDS(SPEEDO_VISIT)
#undef SPEEDO_VISIT
}

// Calls v(name, global) for every single-instance field of the group.
template <class V>
void Speedo_VisitSingleFields(V&& v) {
#define SPEEDO_VISIT(type, name, side) v(#name, name);
  SPEEDO_SINGLE_FIELDS(SPEEDO_VISIT)
#undef SPEEDO_VISIT
}

// Calls v(name, global, side) for every single-instance field of the group,
// with the side its list declares it on (field_side.h).
template <class V>
void Speedo_VisitSingleFieldSides(V&& v) {
#define SPEEDO_VISIT(type, name, side) v(#name, name, FieldSide::side);
  SPEEDO_SINGLE_FIELDS(SPEEDO_VISIT)
#undef SPEEDO_VISIT
}
