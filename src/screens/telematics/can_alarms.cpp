// The CAN parameter alarms dialog (can_dialogs.h).
#include <string>

#include "screens/telematics/can_analysis.h"
#include "screens/telematics/can_dialogs.h"
#include "screens/telematics/telem_dialog.h"
#include "settings/telematics_settings.h"

namespace {

constexpr int kDx = 320;

const TelemFrame kFrame = {"CAN Parameter Alarms", 560, 244, 240, 0xFB0, {0xFB1, 0xFB2, 0xFB3, 0xFB4},
                           0xFB5, "CAN Alarms", 24, {0xFB6, 0xFB7}, {10, 330}, 220, IDC_CANAL_Exit, 216};

// The level alarms' check boxes leave room for their threshold and unit.
constexpr int RowY(int k) { return k < 7 ? 33 + 13 * k : 45 + 13 * k; }
#define ROW(k, text, w) \
  { IDC_CANAL_CurRow + (k), IDC_CANAL_NewRow + (k), Twin_Check, text, 345, RowY(k), w, 10 }
#define LIMIT(t, k)                                                                                          \
  {IDC_CANAL_CurThreshold + (t), IDC_CANAL_NewThreshold + (t), Twin_Number, "", 470, RowY(k) - 2, 45, 12}, { \
    0xFC0 + 2 * (t), 0xFC1 + 2 * (t), Twin_Label, "[ % ]", 518, RowY(k), 28, 10                              \
  }
// clang-format off
const TwinControl kTwins[] = {
  ROW(CanAlarm_CoolantLow, "Coolant Low Alarm  [%]", 120), LIMIT(0, CanAlarm_CoolantLow),
  ROW(CanAlarm_AirCleaner, "Air Cleaner Alarm", 200),
  ROW(CanAlarm_EngineOilLow, "Engine Oil Level Low  [%]", 120), LIMIT(1, CanAlarm_EngineOilLow),
  ROW(CanAlarm_FuelLine, "Fuel Line Alarm", 200),
  ROW(CanAlarm_TransFluidLow, "Transm. Fluid Level Low  [%]", 120), LIMIT(2, CanAlarm_TransFluidLow),
  ROW(CanAlarm_BrakeFluidLow, "Brake Fluid Low Alarm", 200),
  ROW(CanAlarm_LpgPressure, "LPG Pressure Sensor Alarm", 200),
  ROW(CanAlarm_SendVehicleId, "Vehicle ID  -  Send w/ Alarm Parameters", 200),
  ROW(CanAlarm_SendCoolantTemp, "Eng Coolant Temp  -  Send w/ Alarm Parameters", 200),
  ROW(CanAlarm_SendTransTemp, "Transmission Temp  -  Send w/ Alarm Parameters", 200),
  ROW(CanAlarm_SendFuelLevel, "Fuel Level  -  Send w/ Alarm Parameters", 200),
  ROW(CanAlarm_SendOilPressure, "Eng Oil Pressure  -  Send w/ Alarm Parameters", 200),
  {0xFC8, 0xFC9, Twin_LabelRight, "Minimum Log Interval", 345, RowY(12) + 4, 120, 10},
  {IDC_CANAL_CurLogInterval, IDC_CANAL_NewLogInterval, Twin_Value, "", 470, RowY(12) + 2, 45, 12},
  {0xFCA, 0xFCB, Twin_Label, "[ min ]", 518, RowY(12) + 4, 28, 10},
  {0xFCC, 0xFCD, Twin_Heading, "CAN Alarm Parameters - Send when Tripped", 330, 20, 220, 10},
  {0xFCE, 0xFCF, Twin_Frame, "", 330, 20, 220, 106},
};
// clang-format on
#undef ROW
#undef LIMIT

#define TWIN(m) PAGE_TWIN(gTelemCur, gTelemNew, m)
#define ROW(k, m) \
  { PageF_Flag, IDC_CANAL_CurRow + (k), IDC_CANAL_NewRow + (k), TWIN(m) }
#define LIMIT(t, m) \
  { PageF_Number, IDC_CANAL_CurThreshold + (t), IDC_CANAL_NewThreshold + (t), TWIN(m), "####0.00", 0, 100 }
// The rows in the order of CanAlarmRow, then the three thresholds. The
// table names the members behind the alarm aliases (air cleaner _2,
// transmission fluid _3, fuel line _4, brake fluid _5, LPG _6, engine oil
// _7, coolant threshold _8): an alias is a reference, not yet bound while
// constant tables are initialised.
const PageField kFields[] = {
    ROW(CanAlarm_CoolantLow, CANAlarmsEngineCoolantLevelLow),
    ROW(CanAlarm_AirCleaner, CANAlarmsEngineCoolantLevelLow_2),
    ROW(CanAlarm_EngineOilLow, CANAlarmsEngineCoolantLevelLow_7),
    ROW(CanAlarm_FuelLine, CANAlarmsEngineCoolantLevelLow_4),
    ROW(CanAlarm_TransFluidLow, CANAlarmsEngineCoolantLevelLow_3),
    ROW(CanAlarm_BrakeFluidLow, CANAlarmsEngineCoolantLevelLow_5),
    ROW(CanAlarm_LpgPressure, CANAlarmsEngineCoolantLevelLow_6),
    ROW(CanAlarm_SendVehicleId, CANAlarmsIncludeVehicleIDSelec),
    ROW(CanAlarm_SendCoolantTemp, CANAlarmsIncludeEngineCoolantT),
    ROW(CanAlarm_SendTransTemp, CANAlarmsIncludeTransmissionFl),
    ROW(CanAlarm_SendFuelLevel, CANAlarmsIncludeFuelLevelSelec),
    ROW(CanAlarm_SendOilPressure, CANAlarmsIncludeEngineOilPress),
    LIMIT(0, CANAlarmsEngineCoolantLevelLow_8),
    LIMIT(1, CANAlarmsEngineOilLevelLowThre),
    LIMIT(2, CANAlarmsTransmissionFluidLeve),
};
#undef ROW
#undef LIMIT
#undef TWIN
const PageDecl kDecl = {nullptr, 0, kFields, std::size(kFields), kMaskUnits_Common};
constexpr size_t kFirstThreshold = kCanAlarmRows;

// Fills one column: rows that do not apply to the bus show unchecked and
// disabled, their flags kept. Generic CAN has the fuel line and LPG
// alarms; the standard buses the engine oil level, the fuel level and the
// three thresholds.
void ShowColumn(UiHandle dlg, PageSide side, bool generic) {
  const PageColumn col{dlg, kDecl, side};
  for (size_t r = 0; r < kDecl.FieldCount; ++r) {
    const bool genericOnly = r == CanAlarm_FuelLine || r == CanAlarm_LpgPressure;
    const bool standardOnly = r == CanAlarm_EngineOilLow || r == CanAlarm_SendFuelLevel || r >= kFirstThreshold;
    const bool applies = genericOnly ? generic : standardOnly ? !generic : true;
    if (applies) {
      col.Show(r);
      col.Enable(r, true);
    } else if (r >= kFirstThreshold) {
      col.NA(r);
    } else {
      col.Check(r, false);
      col.Enable(r, false);
    }
  }
}

}  // namespace

intptr_t TeleM_CanAlarms_Callback(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Init) {
    Ui_SetCaption(dlg, std::string("CAN Parameter Alarms - ") + Can_TypeName(Can_TypeOf(gTelemNew)));
    const bool generic = gTelemNew.CANGenericSelected != 0;
    ShowColumn(dlg, PageSide_Cur, generic);
    ShowColumn(dlg, PageSide_New, generic);
  } else if (ev.msg == UiMsg_Command && !TelemDialog_Closing(dlg, kFrame, ev)) {
    Page_TakeCommand(dlg, kDecl, ev);
  }
  return 0;
}

int32_t TeleM_CanAlarms_Dialog(UiHandle owner) {
  return TelemDialog_Run(TelemDialog_Create(owner, kFrame, TeleM_CanAlarms_Callback, kTwins, kDx));
}
