// The CAN dialogs of the telematics page, Current beside New; each edits
// only the New copy, at once, and Exit, Esc and the close box only close.
//
//   TeleM_CanType_Dialog    "CAN": the CAN type switch and the standard the
//                           module listens to (Generic CAN, SAE J1939, High
//                           Speed GMLAN). A column whose three type flags are
//                           clear opens with Generic checked; New then takes
//                           its Generic flag, the Current record keeps what
//                           the module sent. A New choice sets all four type
//                           flags at once (Ford, which no radio offers, is
//                           cleared). The radios follow their column's switch.
//   TeleM_CanParams_Dialog  the values sent with an impact and the critical
//                           parameters with their thresholds; "CAN Alarms" and
//                           the New "CAN Alarm Parameters" box open the alarms
//                           dialog, after which the stored alarm count is the
//                           number of the eleven counted alarm selections on.
//   TeleM_CanAlarms_Dialog  the CAN alarms, the three level thresholds and the
//                           values sent with an alarm; the New Generic flag
//                           alone decides which rows apply (rows that do not
//                           apply show unchecked and disabled, their flags
//                           kept).
// The parameters' and the alarms' captions name the New CAN type (the first
// set flag of Generic, SAE J1939, HS GMLAN, Ford; Generic when none is). The
// "Minimum Log Interval" rows are bound to no setting: both boxes stay empty
// and read-only.
#pragma once

#include <cstdint>

#include "platform/ui/ui.h"

int32_t TeleM_CanType_Dialog(UiHandle owner);
int32_t TeleM_CanParams_Dialog(UiHandle owner);
int32_t TeleM_CanAlarms_Dialog(UiHandle owner);
intptr_t TeleM_CanType_Callback(UiHandle dlg, const UiEvent& ev);
intptr_t TeleM_CanParams_Callback(UiHandle dlg, const UiEvent& ev);
intptr_t TeleM_CanAlarms_Callback(UiHandle dlg, const UiEvent& ev);

// Control ids. CAN type.
constexpr int IDC_CANT_CurEnable = 0xE10, IDC_CANT_NewEnable = 0xE11;
constexpr int IDC_CANT_CurGeneric = 0xE12, IDC_CANT_CurJ1939 = 0xE13, IDC_CANT_CurGmlan = 0xE14;
constexpr int IDC_CANT_NewGeneric = 0xE15, IDC_CANT_NewJ1939 = 0xE16, IDC_CANT_NewGmlan = 0xE17;
constexpr int IDC_CANT_Exit = 0xE3F;
// CAN parameters: the send-with-impact boxes 0xE41.. (Current) and
// 0xE61.. (New) in row order, the critical rows' boxes 0xE81.. and
// 0xEA1.., their threshold boxes 0xEC1.. and 0xEE1.. (by critical row).
constexpr int IDC_CANP_CurImpact = 0xE41, IDC_CANP_NewImpact = 0xE61;
constexpr int IDC_CANP_CurCritical = 0xE81, IDC_CANP_NewCritical = 0xEA1;
constexpr int IDC_CANP_CurThreshold = 0xEC1, IDC_CANP_NewThreshold = 0xEE1;
constexpr int IDC_CANP_CurLogInterval = 0xF01, IDC_CANP_NewLogInterval = 0xF02;
constexpr int IDC_CANP_CurAlarmSet = 0xF03, IDC_CANP_NewAlarmSet = 0xF04;
constexpr int IDC_CANP_Alarms = 0xF05, IDC_CANP_Exit = 0xF3F;
// CAN alarms: the row boxes 0xF41.. (Current) and 0xF61.. (New) in row
// order, the three threshold boxes 0xF81.. and 0xF91.. (coolant, engine
// oil, transmission fluid).
constexpr int IDC_CANAL_CurRow = 0xF41, IDC_CANAL_NewRow = 0xF61;
constexpr int IDC_CANAL_CurThreshold = 0xF81, IDC_CANAL_NewThreshold = 0xF91;
constexpr int IDC_CANAL_CurLogInterval = 0xFA1, IDC_CANAL_NewLogInterval = 0xFA2;
constexpr int IDC_CANAL_Exit = 0xFBF;

// Rows of the alarms dialog, top to bottom.
enum CanAlarmRow : int {
  CanAlarm_CoolantLow,
  CanAlarm_AirCleaner,
  CanAlarm_EngineOilLow,
  CanAlarm_FuelLine,
  CanAlarm_TransFluidLow,
  CanAlarm_BrakeFluidLow,
  CanAlarm_LpgPressure,
  CanAlarm_SendVehicleId,
  CanAlarm_SendCoolantTemp,
  CanAlarm_SendTransTemp,
  CanAlarm_SendFuelLevel,
  CanAlarm_SendOilPressure,
  kCanAlarmRows
};
