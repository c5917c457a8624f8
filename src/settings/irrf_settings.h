// The IR/RF zone-receiver settings record, product group 6: its Current and
// New instances and the single-instance fields of the group.
//
// Every field is declared once, in IRRF_FIELDS: a field that the module
// pages and files call gIrRf_Foo_Cur is the member Foo of gIrRfCur (its _New twin
// is Foo of gIrRfNew); a field written gIrRf_Foo_Cur2 is the member Foo_2. Fields
// that exist once are listed in IRRF_SINGLE_FIELDS, each with the side it
// belongs to (field_side.h), and keep their full names as globals.
// Reset, COPY, the settings file, the printed sheets and the round-trip
// tests walk these lists through IrRf_VisitFields and
// IrRf_VisitSingleFields.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/real.h"
#include "settings/field_side.h"

// clang-format off
#define IRRF_FIELDS(X) \
  X(int32_t, ConvertToZoneTransmitter) \
  X(int32_t, ConvertToZoneTransmitterDlg) \
  X(int32_t, DefaultZoneEnable) \
  X(uint16_t, DefaultZoneWord) \
  X(int32_t, FaultZoneNo) \
  X(Real, IRHoldTimeS) \
  X(Real, IRTamperTimeMin) \
  X(int16_t, IRTamperZone) \
  X(int16_t, IRZone1Alias) \
  X(int16_t, IRZone2Alias) \
  X(int16_t, IRZone3Alias) \
  X(int16_t, IRZone4Alias) \
  X(int16_t, IRZone5Alias) \
  X(int16_t, IRZone6Alias) \
  X(int16_t, IRZone7Alias) \
  X(int16_t, IRZone8Alias) \
  X(int32_t, NoOfSpeeds) \
  X(int32_t, ONOFFSettingsConvertRecVrToR) \
  X(int32_t, ONOFFSettingsConvertRecVrToR_2) \
  X(int32_t, ONOFFSettingsEnableIRReceive) \
  X(int32_t, ONOFFSettingsEnableIRTamperP) \
  X(int32_t, ONOFFSettingsEnablePedAlert) \
  X(int32_t, ONOFFSettingsEnablePedAlertG) \
  X(int32_t, ONOFFSettingsEnableRFReceive) \
  X(int32_t, ONOFFSettingsTransmitConfirm) \
  X(int32_t, OptionBits) \
  X(int16_t, RFNumberOfPedAlertTransmitte) \
  X(int16_t, RFNumberOfRFZoneTransmitters) \
  X(Real, RFPedALertHoldTimeS) \
  X(int16_t, RFPedAlertGlobalZone) \
  X(int16_t, RFReceiverGain) \
  X(int32_t, RFTransmitPowerCode) \
  X(Real, RFZoneHoldTimeS) \
  X(uint16_t, RFZoneReceiverCANFaults) \
  X(int32_t, RFZoneReceiverCANMasterSlave) \
  X(int32_t, RFZoneReceiverMasterIDNumber) \
  X(int32_t, RFZoneReceiverMasterON) \
  X(int32_t, RFZoneReceiverSlaveIDNumber) \
  X(int32_t, RFZoneReceiverSlaveON) \
  X(int32_t, RFZoneReceiverTotalNumberOfS) \
  X(int32_t, RFZoneReceiverVehicleToVehic) \
  X(int32_t, RFZoneTransmitterAckTransmit) \
  X(int32_t, RFZoneTransmitterWarningANoO) \
  X(Real, RFZoneTransmitterWarningAOFF) \
  X(int32_t, RFZoneTransmitterWarningAON) \
  X(Real, RFZoneTransmitterWarningAONT) \
  X(int32_t, RFZoneTransmitterWarningAPWM) \
  X(int32_t, RFZoneTransmitterWarningAPWM_2) \
  X(int32_t, RFZoneTransmitterWarningBNoO) \
  X(Real, RFZoneTransmitterWarningBOFF) \
  X(int32_t, RFZoneTransmitterWarningBON) \
  X(Real, RFZoneTransmitterWarningBONT) \
  X(int32_t, RFZoneTransmitterZoneLatchON) \
  X(uint16_t, RFZoneTransmitterZoneNo) \
  X(int32_t, ReceiverSpeeds) \
  X(uint16_t, StartUpZone) \
  X(int16_t, StartUpZoneAux) \
  X(int32_t, Word15) \
  X(int16_t, Zone1Priority) \
  X(int16_t, Zone2Priority) \
  X(int16_t, Zone3Priority) \
  X(int16_t, Zone4Priority) \
  X(int16_t, Zone5Priority) \
  X(int16_t, Zone6Priority) \
  X(int16_t, Zone7Priority) \
  X(int16_t, Zone8Priority)

#define IRRF_SINGLE_FIELDS(X) \
  X(int32_t, gIrRf_DefaultZoneSet, Program) \
  X(int32_t, gIrRf_FeatureWord, Module) \
  X(uint16_t, gIrRf_StartUpZone, New) \
  X(int32_t, gIrRf_StartUpZoneEnabled, Module) \
  X(uint16_t, gIrRf_Word15, Module)
// clang-format on

struct IrRfReceiverSettings {
#define IRRF_MEMBER(type, name) type name{};
  IRRF_FIELDS(IRRF_MEMBER)
#undef IRRF_MEMBER
};

extern IrRfReceiverSettings gIrRfCur, gIrRfNew;

#define IRRF_EXTERN(type, name, side) extern type name;
IRRF_SINGLE_FIELDS(IRRF_EXTERN)
#undef IRRF_EXTERN

// Calls v(name, member) for every field of one instance, in list order.
template <class V>
void IrRf_VisitFields(IrRfReceiverSettings& s, V&& v) {
#define IRRF_VISIT(type, name) v(#name, s.name);
  IRRF_FIELDS(IRRF_VISIT)
#undef IRRF_VISIT
}

// Calls v(name, global) for every single-instance field of the group.
template <class V>
void IrRf_VisitSingleFields(V&& v) {
#define IRRF_VISIT(type, name, side) v(#name, name);
  IRRF_SINGLE_FIELDS(IRRF_VISIT)
#undef IRRF_VISIT
}

// Calls v(name, global, side) for every single-instance field of the group,
// with the side its list declares it on (field_side.h).
template <class V>
void IrRf_VisitSingleFieldSides(V&& v) {
#define IRRF_VISIT(type, name, side) v(#name, name, FieldSide::side);
  IRRF_SINGLE_FIELDS(IRRF_VISIT)
#undef IRRF_VISIT
}
