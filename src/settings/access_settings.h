// The access-control settings record, product group 7: its Current and New
// instances and the single-instance fields (authorization codes, checklist
// set-up, clock switches) of the group.
//
// Every field is declared once, in ACC_FIELDS: a field that the module
// pages and files call gAcc_Foo_Cur is the member Foo of gAccCur (its _New twin
// is Foo of gAccNew); a field written gAcc_Foo_Cur2 is the member Foo_2. Fields
// that exist once are listed in ACC_SINGLE_FIELDS, each with the side it
// belongs to (field_side.h), and keep their full names as globals.
// Reset, COPY, the settings file, the printed sheets and the round-trip
// tests walk these lists through Acc_VisitFields and
// Acc_VisitSingleFields.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/real.h"
#include "settings/field_side.h"

// AccessOperatorActions: the eight operator-action bytes of the module, in
// this order: new-driver speed priority, new-driver flags, licence-expired
// speed priority, licence-expired flags, critical-parameters speed priority,
// critical-parameters flags, service-parameters speed priority,
// service-parameters flags.
using AccessOperatorActions = std::array<uint8_t, 8>;
// The same block under its older name.
using AccActionConfig = AccessOperatorActions;

// clang-format off
#define ACC_FIELDS(X) \
  X(std::string, AccelCalDate) \
  X(Real, AccelerometerThresholdXYHor) \
  X(Real, AccelerometerThresholdZVert) \
  X(uint16_t, AccessFaults) \
  X(::AccessOperatorActions, AccessOperatorActions) \
  X(::AccessOperatorActions, ActionConfig) \
  X(std::string, CardFileDate) \
  X(std::string, ChecklistFileDate) \
  X(std::string, EcmDate) \
  X(std::string, EcmTime) \
  X(int32_t, HornAfterImpactOFFTimeMS) \
  X(int32_t, HornAfterImpactONTimeMS) \
  X(int32_t, HornAtImpactTurnedON) \
  X(std::string, ImpactDataEditDate) \
  X(int32_t, ImpactEventCount) \
  X(int32_t, ImpactResetCount) \
  X(Real, ImpactZPaneCompensationForG) \
  X(int32_t, NoOfCards) \
  X(int32_t, NoOfChecklistItems) \
  X(int32_t, NoOfImpactsResets) \
  X(int32_t, NoOfPasswords) \
  X(::AccessOperatorActions, OperatorActions) \
  X(int32_t, OperatorInSeatGNDON) \
  X(int32_t, OptionBits) \
  X(int32_t, OptionWord) \
  X(std::string, PasswordFileDate) \
  X(uint16_t, RFIDCardType) \
  X(Real, SeatSwitchLogoutDelaySecs) \
  X(Real, SeatSwitchTurnOffDelaySecs) \
  X(int32_t, VehicleCategoryTugger4ForkL) \
  X(int32_t, VehicleImpactXYHorizontalPl) \
  X(int32_t, VehicleImpactZVerticalPlane) \
  X(Real, VehicleInspectionDelayMin) \
  X(Real, VehicleInspectionTimerHrs) \
  X(int32_t, VehicleInspectionTimerTurne) \
  X(int32_t, VerticalAccelerometerOrient)

#define ACC_SINGLE_FIELDS(X) \
  X(uint8_t, gAcc_AccessOperatorActionsCritic, Program) \
  X(uint8_t, gAcc_AccessOperatorActionsCritic2, Program) \
  X(uint8_t, gAcc_AccessOperatorActionsLicExp, Program) \
  X(uint8_t, gAcc_AccessOperatorActionsLicExp2, Program) \
  X(uint8_t, gAcc_AccessOperatorActionsNewDri, Program) \
  X(uint8_t, gAcc_AccessOperatorActionsNewDri2, Program) \
  X(uint8_t, gAcc_AccessOperatorActionsServic, Program) \
  X(uint8_t, gAcc_AccessOperatorActionsServic2, Program) \
  X(int32_t, gAcc_CalibrateOrientationChecked, Program) \
  X(int32_t, gAcc_ChecklistGroup1Count, Program) \
  X(int32_t, gAcc_ChecklistGroup2Count, Program) \
  X(int32_t, gAcc_ChecklistMode, Program) \
  X(int32_t, gAcc_ChecklistRandomize, Program) \
  X(uint16_t, gAcc_ChecklistWord61, Module) \
  X(int32_t, gAcc_FeatureWord, Module) \
  X(uint16_t, gAcc_Group1Code1Mirror, Module) \
  X(uint16_t, gAcc_RFIDCardType, New) \
  X(uint16_t, gAcc_ResetAuthorizationCode1, Module) \
  X(uint16_t, gAcc_ResetAuthorizationCode2, Module) \
  X(uint16_t, gAcc_ResetAuthorizationCode3, Module) \
  X(uint16_t, gAcc_ResetAuthorizationCode4, Module) \
  X(int32_t, gAcc_SetEcmDateTime, Program) \
  X(uint16_t, gAcc_VehicleAccessAuthorizationG, Module) \
  X(uint16_t, gAcc_VehicleAccessAuthorizationG10, Module) \
  X(uint16_t, gAcc_VehicleAccessAuthorizationG11, Module) \
  X(uint16_t, gAcc_VehicleAccessAuthorizationG12, Module) \
  X(uint16_t, gAcc_VehicleAccessAuthorizationG13, Module) \
  X(uint16_t, gAcc_VehicleAccessAuthorizationG14, Module) \
  X(uint16_t, gAcc_VehicleAccessAuthorizationG15, Module) \
  X(uint16_t, gAcc_VehicleAccessAuthorizationG16, Module) \
  X(uint16_t, gAcc_VehicleAccessAuthorizationG17, Module) \
  X(uint16_t, gAcc_VehicleAccessAuthorizationG18, Module) \
  X(uint16_t, gAcc_VehicleAccessAuthorizationG19, Module) \
  X(uint16_t, gAcc_VehicleAccessAuthorizationG2, Module) \
  X(uint16_t, gAcc_VehicleAccessAuthorizationG20, Module) \
  X(uint16_t, gAcc_VehicleAccessAuthorizationG21, Module) \
  X(uint16_t, gAcc_VehicleAccessAuthorizationG22, Module) \
  X(uint16_t, gAcc_VehicleAccessAuthorizationG23, Module) \
  X(uint16_t, gAcc_VehicleAccessAuthorizationG24, Module) \
  X(uint16_t, gAcc_VehicleAccessAuthorizationG3, Module) \
  X(uint16_t, gAcc_VehicleAccessAuthorizationG4, Module) \
  X(uint16_t, gAcc_VehicleAccessAuthorizationG5, Module) \
  X(uint16_t, gAcc_VehicleAccessAuthorizationG6, Module) \
  X(uint16_t, gAcc_VehicleAccessAuthorizationG7, Module) \
  X(uint16_t, gAcc_VehicleAccessAuthorizationG8, Module) \
  X(uint16_t, gAcc_VehicleAccessAuthorizationG9, Module) \
  X(uint16_t, gAcc_Xds2Word61, Module)
// clang-format on

struct AccessCtrlSettings {
#define ACC_MEMBER(type, name) type name{};
  ACC_FIELDS(ACC_MEMBER)
#undef ACC_MEMBER
};

extern AccessCtrlSettings gAccCur, gAccNew;

// The names the reset and the module pages use for the same two instances.
extern AccessCtrlSettings& gAccessCtrlCur;
extern AccessCtrlSettings& gAccessCtrlNew;

#define ACC_EXTERN(type, name, side) extern type name;
ACC_SINGLE_FIELDS(ACC_EXTERN)
#undef ACC_EXTERN

// The impact data edit date the impact screen sets when a threshold changes
// and the encoder sends at bytes 37-40: the New twin that READ fills and
// COPY carries.
extern std::string& gAcc_ImpactDataEditDate;
// The set-clock flag: 1 makes the next PROGRAM of a structure-generation-1
// module set the module clock (bit 23 and the clock bytes). The telematics
// impact screen and the block decoder know it under the two other names;
// READ clears it, and so does a PROGRAM whose access-control block write was
// accepted.
extern int32_t& gAcc_ProgramEcmClock;
extern int32_t& gAcc_ProgramEcmWithDateAndTime;
// The second copy of group 1 access code 1 (group 2, row 1 of the access
// codes) under the decoder's name.
extern uint16_t& gAcc_VehicleAccessAuthorizationG1Copy;
// Bytes 55 and 59 of the generation-2 block: the engine-off checklist items
// and the font size code the encoder sends are the group 1 count and the
// checklist mode READ takes.
extern int32_t& gAcc_ChecklistEngineOffCount;
extern int32_t& gAcc_ChecklistFontSizeCode;

// Calls v(name, member) for every field of one instance, in list order.
template <class V>
void Acc_VisitFields(AccessCtrlSettings& s, V&& v) {
#define ACC_VISIT(type, name) v(#name, s.name);
  ACC_FIELDS(ACC_VISIT)
#undef ACC_VISIT
}

// Calls v(name, global) for every single-instance field of the group.
template <class V>
void Acc_VisitSingleFields(V&& v) {
#define ACC_VISIT(type, name, side) v(#name, name);
  ACC_SINGLE_FIELDS(ACC_VISIT)
#undef ACC_VISIT
}

// Calls v(name, global, side) for every single-instance field of the group,
// with the side its list declares it on (field_side.h).
template <class V>
void Acc_VisitSingleFieldSides(V&& v) {
#define ACC_VISIT(type, name, side) v(#name, name, FieldSide::side);
  ACC_SINGLE_FIELDS(ACC_VISIT)
#undef ACC_VISIT
}

// Capacities of the operator lists (records 1 to the capacity): the
// access-card list, the password list and the inspection checklist. A list
// count never exceeds its list's capacity; the decoders hold the counts a
// module reports to them.
constexpr int32_t AccessCardList_Capacity = 10003;
constexpr int32_t PasswordList_Capacity = 1000;
constexpr int32_t ChecklistList_Capacity = 128;

// The descriptors of the operator lists as the module reports them (_Cur)
// and as the lists hold them (no suffix): the number of access cards,
// passwords and checklist items and the date text of each list. COPY moves
// the module's into the lists'.
extern int32_t gAccessCardCount_Cur, gAccessCardCount;
extern int32_t gPasswordCount_Cur, gPasswordCount;
extern int32_t gChecklistCount_Cur, gChecklistCount;
extern std::string gAccessCardListDate_Cur, gAccessCardListDate;
extern std::string gPasswordListDate_Cur, gPasswordListDate;
extern std::string gChecklistListDate_Cur, gChecklistListDate;
// The same six dates under the names the list pages and the list-file
// readers use (references: one stored text per date).
extern std::string &gAccessCardFileDate_Cur, &gAccessCardFileDate;
extern std::string &gPasswordFileDate_Cur, &gPasswordFileDate;
extern std::string &gChecklistFileDate_Cur, &gChecklistFileDate;
// Whether a list waits to be programmed is its pending flag
// (gAccessCardListPending ..., settings/validate.h).

// The checklist settings the module holds in its access-control block
// (structure generation 2: bytes 55-58 the engine-off and engine-on item
// counts, 59 the font code, 60 the randomize flag). The decoder, the
// encoder, the list files and the checklist editor call them apart; each
// name below is a reference to the one stored value:
//   gChecklistEngOffCount, gAcc_ChecklistEngineOffCount -> gAcc_ChecklistGroup1Count
//   gChecklistEngOnCount                                -> gAcc_ChecklistGroup2Count
//   gChecklistFontCode, gAcc_ChecklistFontSizeCode      -> gAcc_ChecklistMode
//                                                          (2 = Arial 10, 1 = Arial 12)
//   gChecklistRandomize                                 -> gAcc_ChecklistRandomize
extern int32_t& gChecklistEngOffCount;
extern int32_t& gChecklistEngOnCount;
extern int32_t& gChecklistFontCode;
extern int32_t& gChecklistRandomize;

// The authorization codes in the order the module image carries them: the
// four reset codes, then the 24 vehicle access codes (group 1: 16, group 2:
// 7, group 3: 1).
constexpr int kAccAuthorizationCodeCount = 28;
extern uint16_t* const gAccAuthorizationCodes[kAccAuthorizationCodeCount];
