// The CAN parameters dialog (can_dialogs.h).
#include <string>

#include "screens/telematics/can_analysis.h"
#include "screens/telematics/can_dialogs.h"
#include "screens/telematics/telem_dialog.h"
#include "settings/telematics_settings.h"

namespace {

using T = TelematicsSettings;

// Matches the gap between the two column positions in kCanParamsFrame (330 - 10 = 320). The twin
// table holds a single x per row, laid out in the right-hand column, so this value, the frame and
// the table have to move together.
constexpr int kCanParamsDx = 320;
// Shared by the six threshold rows, so temperatures, pressure, percentages and volts all use two
// decimals.
constexpr const char* kThresholdMask = "#####.00";

// The callback hands this same frame to TelemDialog_Closing, so the exit id given here is also the
// one the closing test works with.
const TelemFrame kCanParamsFrame = {"CAN Parameters", 560, 379, 240, 0xF10, {0xF11, 0xF12, 0xF13, 0xF14},
                           0xF15, "CAN Parameters", 24, {0xF16, 0xF17}, {10, 330}, 220, IDC_CANP_Exit, 352};

// The send-with-impact rows, then the critical rows; each critical row
// with a threshold has its box and unit on the same line.
#define IMPACT(k, text) \
  { IDC_CANP_CurImpact + (k), IDC_CANP_NewImpact + (k), Twin_Check, text, 345, 31 + 10 * (k), 200, 10 }
// Critical rows are 13 units apart: row 4 stands at y = 146 + 52 = 198. The width is a parameter
// because a row with a threshold must end before the number box at x 470 (345 + 120 = 465), while
// a row without one can take 200.
#define CRIT(k, text, w) \
  { IDC_CANP_CurCritical + (k), IDC_CANP_NewCritical + (k), Twin_Check, text, 345, 146 + 13 * (k), w, 10 }
// Expands to two table entries, the number box and its unit label. For k = 4 the boxes are 0xEC5
// and 0xEE5 at y 196, and the labels are 0xF58 and 0xF59 at y 198. Unit ids advance by two per row
// because the Current and New labels alternate.
#define LIMIT(k, unit)                                                                                        \
  {IDC_CANP_CurThreshold + (k), IDC_CANP_NewThreshold + (k), Twin_Number, "", 470, 144 + 13 * (k), 45, 12}, { \
    0xF50 + 2 * (k), 0xF51 + 2 * (k), Twin_Label, unit, 517, 146 + 13 * (k), 30, 10                           \
  }
// clang-format off
const TwinControl kCanParamsTwins[] = {
  IMPACT(0, "Land Speed - Send with Impact"),
  IMPACT(1, "% Throttle - Send with Impact"),
  IMPACT(2, "Engine RPM - Send with Impact"),
  IMPACT(3, "Seat Belt - Send with Impact"),
  IMPACT(4, "Seat Switch - Send with Impact"),
  IMPACT(5, "Selected Gear - Send with Impact"),
  IMPACT(6, "Brake Pedal - Send with Impact"),
  IMPACT(7, "Steering Angle - Send with Impact"),
  IMPACT(8, "Vehicle ID - Send with Impact"),
  CRIT(0, "Coolant Temp - Send, Hi", 120), LIMIT(0, "[Deg C]"),
  CRIT(1, "Hour Meter - Send, CPs", 200),
  CRIT(2, "Oil Pressure - Send, Low", 120), LIMIT(2, " [PSI]"),
  CRIT(3, "Vehicle ID - Send, CPs", 200),
  CRIT(4, "Transm. Temp - Send, Hi", 120), LIMIT(4, "[Deg C]"),
  CRIT(5, "Check Eng. Light - Send, ON", 200),
  CRIT(6, "Fuel Level - Send, Low", 120), LIMIT(6, " [%]"),
  CRIT(7, "Inching Pedal - Send, CPs", 200),
  CRIT(8, "Battery Voltage - Send, Low", 120), LIMIT(8, " [V]"),
  CRIT(9, "DPF Ash Load - Send, CPs", 200),
  CRIT(10, "DPF Soot Load - Send, Hi", 120), LIMIT(10, " [%]"),
  CRIT(11, "Odometer - Send with CPs", 200),
  CRIT(12, "Total Fuel Used - Send with CPs", 200),
  CRIT(13, "Total Idle Time - Send with CPs", 200),
  {0xF40, 0xF41, Twin_LabelRight, "Minimum Log Interval", 345, 146 + 13 * 14, 120, 10},
  {IDC_CANP_CurLogInterval, IDC_CANP_NewLogInterval, Twin_Value, "", 470, 144 + 13 * 14, 45, 12},
  {0xF42, 0xF43, Twin_Label, " [min]", 517, 146 + 13 * 14, 30, 10},
  {IDC_CANP_CurAlarmSet, IDC_CANP_NewAlarmSet, Twin_Check, "CAN Alarm Parameters", 345, 350, 150, 10},
  {0xF30, 0xF31, Twin_Heading, "CAN Parameters - Send w/ Impact", 330, 18, 220, 10},
  {0xF32, 0xF33, Twin_Frame, "", 330, 18, 220, 107},
  {0xF34, 0xF35, Twin_Heading, "CAN Critical Parameters (CPs)", 330, 132, 220, 10},
  {0xF36, 0xF37, Twin_Frame, "", 330, 132, 220, 210},
};
// clang-format on
#undef IMPACT
#undef CRIT
#undef LIMIT

// A single button serves both columns, so it is kept out of the twin table. It is centred in the
// 560-wide dialog: 245 + 70 / 2 = 280.
const PageControl kExtra[] = {
    {IDC_CANP_Alarms, UiKind_Button, kPageS_Button, "CAN Alarms", 245, 326, 70, 20, 2},
};

// The row macros return here with a settings member in place of the label text. The number k must
// be the same as in kCanParamsTwins, since it alone ties a box on the screen to its setting.
#define TWIN(m) PAGE_TWIN(gTelemCur, gTelemNew, m)
#define IMPACT(k, m) \
  { PageF_Flag, IDC_CANP_CurImpact + (k), IDC_CANP_NewImpact + (k), TWIN(m) }
#define CRIT(k, m) \
  { PageF_Flag, IDC_CANP_CurCritical + (k), IDC_CANP_NewCritical + (k), TWIN(m) }
// Beside the member, a threshold carries the display mask and its lowest and highest value, in the
// unit shown on the row's label.
#define LIMIT(k, m, lo, hi) \
  { PageF_Number, IDC_CANP_CurThreshold + (k), IDC_CANP_NewThreshold + (k), TWIN(m), kThresholdMask, lo, hi }
// On row 4 the switch and the threshold are separate members whose names differ only in the ending
// _2; exchanging them would bind the check box to the temperature.
const PageField kCanParamsFields[] = {
    IMPACT(0, CANSendOnImpactLandSpeedSelect),
    IMPACT(1, CANSendOnImpactPercentThrottle),
    IMPACT(2, CANSendOnImpactEngineRPMSelect),
    IMPACT(3, CANSendOnImpactSeatBeltStatusS),
    IMPACT(4, CANSendOnImpactSeatSwitchStatu),
    IMPACT(5, CANSendOnImpactTransmissionGea),
    IMPACT(6, CANSendOnImpactBrakePedalStatu),
    IMPACT(7, CANSendOnImpactSteeringAngleSe),
    IMPACT(8, CANSendOnImpactVehicleIDSelect),
    CRIT(0, CANCriticalEngineCoolantTempSe),
    LIMIT(0, CANCriticalEngineCoolantTempTh, -50, 205),
    CRIT(1, CANCriticalHourMeterSelected),
    CRIT(2, CANCriticalEngineOilPressureSe),
    LIMIT(2, CANCriticalEngineOilPressureTh, 0, 205),
    CRIT(3, CANCriticalVINNoSelected),
    CRIT(4, CANCriticalTransmissionFluidTe),
    LIMIT(4, CANCriticalTransmissionFluidTe_2, -50, 205),
    CRIT(5, CANCriticalCheckEngineLightSel),
    CRIT(6, CANCriticalFuelLevelSelected),
    LIMIT(6, CANCriticalFuelLevelThresholdP, 0, 100),
    CRIT(7, CANCriticalInchingSwitchStatus),
    CRIT(8, CANCriticalBatteryVoltageSelec),
    LIMIT(8, CANCriticalBatteryVoltageThres, 0, 60),
    CRIT(9, CANCriticalAshLoadSelected),
    CRIT(10, CANCriticalSootLoadSelected),
    LIMIT(10, CANCriticalDPFSootLoadThreshol, 0, 150),
    CRIT(11, CANCriticalOdometerSelected),
    CRIT(12, CANCriticalTotalFuelUsedSelect),
    CRIT(13, CANCriticalTotalIdleTimeSelect),
    // Shown from the stored count; a New click opens the alarms dialog.
    {PageF_Flag, IDC_CANP_CurAlarmSet, IDC_CANP_NewAlarmSet, TWIN(CANCriticalAlarmParametersSet)},
};
#undef IMPACT
#undef CRIT
#undef LIMIT
#undef TWIN
const PageDecl kCanParamsDecl = {nullptr, 0, kCanParamsFields, std::size(kCanParamsFields), kMaskUnits_Common};

// The alarm selections counted into CANCriticalAlarmParametersSet: the
// seven alarm switches and four of the five send-with switches (the
// vehicle ID does not count).
int32_t AlarmCount(const T& n) {
  // Adds the flag values themselves, so the sum is a count only while each flag is 0 or 1. With
  // the air cleaner, LPG pressure and fuel level flags at 1 and the rest at 0, the result is 3.
  int32_t count = 0;
  for (int32_t flag : {n.CANAlarmsEngineCoolantLevelLow, n.CANAlarmsAirCleaner, n.CANAlarmsEngineOilLevelLow,
                       n.CANAlarmsFuelLine, n.CANAlarmsTransFluidLevelLow, n.CANAlarmsBrakeFluidLow,
                       n.CANAlarmsLPGPressureSensor, n.CANAlarmsIncludeEngineCoolantT, n.CANAlarmsIncludeTransmissionFl,
                       n.CANAlarmsIncludeFuelLevelSelec, n.CANAlarmsIncludeEngineOilPress})
    count += flag;
  return count;
}

// The alarms dialog edits gTelemNew directly, so the count must be taken after it returns. The
// stored member then holds the number of selections, not just 0 or 1.
void EditAlarms(UiHandle dlg) {
  TeleM_CanAlarms_Dialog(dlg);
  gTelemNew.CANCriticalAlarmParametersSet = AlarmCount(gTelemNew);
  // Sets the mark from the new count, whatever the click did to it: opening the alarms through
  // this box and leaving all counted selections off ends with it unchecked.
  Ui_SetCheck(dlg, IDC_CANP_NewAlarmSet, gTelemNew.CANCriticalAlarmParametersSet != 0);
}

}  // namespace

// Fills both columns on opening, then sorts commands in a fixed order: closing first, then the two
// ways into the alarms dialog, then ordinary field edits.
intptr_t TeleM_CanParams_Callback(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Init) {
    // The caption is built once, on opening, from the New copy, so it can name another type than
    // the Current column's record holds.
    Ui_SetCaption(dlg, std::string("CAN Parameters - ") + Can_TypeName(Can_TypeOf(gTelemNew)));
    Page_ShowColumn(dlg, kCanParamsDecl, PageSide_Cur);
    Page_ShowColumn(dlg, kCanParamsDecl, PageSide_New);
    return 0;
  }
  if (ev.msg != UiMsg_Command || TelemDialog_Closing(dlg, kCanParamsFrame, ev)) return 0;
  const bool click = ev.code == UiCode_Clicked || ev.code == UiCode_Accel;
  // The New alarm box is also listed in kCanParamsFields, for display. Its clicks are caught
  // before Page_TakeCommand so that they are not handled as a plain flag edit, which has no place
  // for a count.
  if ((ev.id == IDC_CANP_Alarms || ev.id == IDC_CANP_NewAlarmSet) && click)
    EditAlarms(dlg);
  else
    Page_TakeCommand(dlg, kCanParamsDecl, ev);
  return 0;
}

int32_t TeleM_CanParams_Dialog(UiHandle owner) {
  return TelemDialog_Run(TelemDialog_Create(owner, kCanParamsFrame, TeleM_CanParams_Callback, kCanParamsTwins, kCanParamsDx, kExtra));
}
