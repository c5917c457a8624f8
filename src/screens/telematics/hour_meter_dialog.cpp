// The "Hour Meter" dialog (productivity_hour_meter.h).
#include "screens/telematics/productivity_hour_meter.h"
#include "screens/telematics/telem_dialog.h"
#include "settings/feature_flags.h"
#include "settings/telematics_settings.h"

namespace {

using HourMeterT = TelematicsSettings;

constexpr int kHourMeterDx = 310;
constexpr Real kMaxHours = 715827;  // the module counts thousandths of an hour in 32 bits

const TelemFrame kHourMeterFrame = {"Hour Meter", 554, 294, 237, 0xBE4, {0xBE0, 0xBE3, 0xBE1, 0xBE2}, 0xBBD,
                           "Hour Meter", 24, {0xBDE, 0xBDF}, {17, 327}, 210, IDC_HM_Exit, 264};

// The four triggers (bits 0 to 3) and the tick sources under each (bits 5
// to 13; there is no bit 4).
struct Trigger {
  int CurId, NewId;
  int32_t HourMeterT::*Flag;
};
const Trigger kTriggers[4] = {
    {IDC_HM_CurTrigger1, IDC_HM_NewTrigger1, &HourMeterT::HourMeterFlagBit0},
    {IDC_HM_CurTrigger2, IDC_HM_NewTrigger2, &HourMeterT::HourMeterFlagBit1},
    {IDC_HM_CurTrigger3, IDC_HM_NewTrigger3, &HourMeterT::HourMeterFlagBit2},
    {IDC_HM_CurTrigger4, IDC_HM_NewTrigger4, &HourMeterT::HourMeterFlagBit3},
};

// clang-format off
const TwinControl kHourMeterTwins[] = {
  // The New trigger group first: one tab stop, then the tick sources. The
  // Current trigger options stand a unit below the New ones.
  {IDC_HM_CurTrigger1, IDC_HM_NewTrigger1, Twin_RadioFirst, "Hour Meter Trigger 1 - CAN", 347, 45, 130, 10, 1},
  {IDC_HM_CurTrigger2, IDC_HM_NewTrigger2, Twin_Radio, "Hour Meter Trigger 2 - IC", 347, 81, 130, 10, 1},
  {IDC_HM_CurTrigger3, IDC_HM_NewTrigger3, Twin_Radio, "Hour Meter Trigger 3 - Electric", 347, 126, 140, 10, 1},
  {IDC_HM_CurTrigger4, IDC_HM_NewTrigger4, Twin_Radio, "Hour Meter Trigger 4 - Misc.", 347, 193, 140, 10, 1},
  {IDC_HM_CurCanBased, IDC_HM_NewCanBased, Twin_Check, "CAN Based Hour Meter", 357, 60, 120, 10},
  {IDC_HM_CurTach, IDC_HM_NewTach, Twin_Check, "Tick on Tach (CAN)", 357, 95, 130, 10},
  {IDC_HM_CurOil, IDC_HM_NewOil, Twin_Check, "Tick on Oil Pressure (CAN)", 357, 106, 130, 10},
  {IDC_HM_CurSeat, IDC_HM_NewSeat, Twin_Check, "Tick on Operator in Seat", 357, 140, 160, 10},
  {IDC_HM_CurLoggedIn, IDC_HM_NewLoggedIn, Twin_Check, "Tick on Operator Logged In", 357, 151, 160, 10},
  {IDC_HM_CurBoth, IDC_HM_NewBoth, Twin_Check, "Tick on Operator Logged In AND in Seat", 357, 162, 170, 10},
  {IDC_HM_CurIgnition, IDC_HM_NewIgnition, Twin_Check, "Tick on Ignition Turned ON", 357, 173, 160, 10},
  {IDC_HM_CurSpeedCan, IDC_HM_NewSpeedCan, Twin_Check, "Tick on Speed Sensor  (CAN)", 357, 208, 160, 10},
  {IDC_HM_CurSpeedInt, IDC_HM_NewSpeedInt, Twin_Check, "Tick on Speed Sensor  (Internal)", 357, 219, 160, 10},
  {0xBD6, 0xBD7, Twin_LabelRight, "Hour Meter  [Hrs]", 357, 247, 87, 10},
  {IDC_HM_CurHours, IDC_HM_NewHours, Twin_Number, "", 447, 245, 50, 13},
  {0xBDB, 0xBDD, Twin_Heading, "Hour Meter Parameters", 327, 25, 210, 10},
  {0xBDA, 0xBDC, Twin_Frame, "", 327, 25, 210, 251},
};
// clang-format on

// The tick sources (rows 0 to 8, with the trigger, 0 to 3, each belongs
// to) and the reading (row 9).
#define TELEM(m) PAGE_TWIN(gTelemCur, gTelemNew, m)
const PageField kHourMeterFields[] = {
    {PageF_Flag, IDC_HM_CurCanBased, IDC_HM_NewCanBased, TELEM(HourMeterFlagBit5)},
    {PageF_Flag, IDC_HM_CurTach, IDC_HM_NewTach, TELEM(HourMeterFlagBit6)},
    {PageF_Flag, IDC_HM_CurOil, IDC_HM_NewOil, TELEM(HourMeterFlagBit7)},
    {PageF_Flag, IDC_HM_CurSeat, IDC_HM_NewSeat, TELEM(HourMeterFlagBit8)},
    {PageF_Flag, IDC_HM_CurLoggedIn, IDC_HM_NewLoggedIn, TELEM(HourMeterFlagBit9)},
    {PageF_Flag, IDC_HM_CurBoth, IDC_HM_NewBoth, TELEM(HourMeterFlagBit10)},
    {PageF_Flag, IDC_HM_CurIgnition, IDC_HM_NewIgnition, TELEM(HourMeterFlagBit11)},
    {PageF_Flag, IDC_HM_CurSpeedCan, IDC_HM_NewSpeedCan, TELEM(HourMeterFlagBit12)},
    {PageF_Flag, IDC_HM_CurSpeedInt, IDC_HM_NewSpeedInt, TELEM(HourMeterFlagBit13)},
    {PageF_Number, IDC_HM_CurHours, IDC_HM_NewHours, TELEM(HourMeter), "#######0.000", 0, kMaxHours},
};
#undef TELEM
constexpr int kSourceTrigger[9] = {0, 1, 1, 2, 2, 2, 2, 3, 3};
const PageDecl kHourMeterDecl = {nullptr, 0, kHourMeterFields, std::size(kHourMeterFields), kMaskUnits_Common};
const PageField& kHours = kHourMeterFields[9];

HourMeterT& Copy(PageSide side) { return side == PageSide_Cur ? gTelemCur : gTelemNew; }
int TriggerId(const Trigger& t, PageSide side) { return side == PageSide_Cur ? t.CurId : t.NewId; }

// The first set trigger of a column, 0 to 3; -1 when none is set.
int ChosenTrigger(const HourMeterT& t) {
  for (int k = 0; k < 4; ++k)
    if (t.*kTriggers[k].Flag != 0) return k;
  return -1;
}

// Checks the trigger, shows every tick source from its flag and greys
// those of the other triggers.
void ShowTrigger(UiHandle dlg, PageSide side, int trigger) {
  for (int k = 0; k < 4; ++k) Ui_SetCheck(dlg, TriggerId(kTriggers[k], side), k == trigger);
  for (size_t s = 0; s < 9; ++s) {
    Page_ShowField(dlg, kHourMeterDecl, kHourMeterFields[s], side);
    Ui_Enable(dlg, Page_FieldId(kHourMeterFields[s], side), kSourceTrigger[s] == trigger);
  }
}

// Only the BigQuill's identification block holds the hour meter's trigger,
// tick sources and reading; on another telematics module PROGRAM would drop
// whatever the New column took.
bool HourMeterHeld() { return gPfTelem_BigQuill != 0; }

void OpenColumn(UiHandle dlg, PageSide side) {
  // The Current column is shown with the same rules; the Current record
  // keeps what the module sent (it is put back below).
  const TelematicsSettings kept = gTelemCur;
  HourMeterT& t = Copy(side);
  if (ChosenTrigger(t) < 0) t.HourMeterFlagBit2 = 1;  // Electric
  ShowTrigger(dlg, side, ChosenTrigger(t));
  Page_FieldRef(kHours, side).Set(Page_Clip(kHours, Page_FieldRef(kHours, side).Get()));
  Page_ShowField(dlg, kHourMeterDecl, kHours, side);
  if (side == PageSide_Cur) gTelemCur = kept;
  if (side == PageSide_New && !HourMeterHeld()) {
    // Nothing of the column can be written: greyed, the reading "N/A".
    for (const Trigger& g : kTriggers) Ui_Enable(dlg, g.NewId, false);
    for (const PageField& f : kHourMeterFields) Ui_Enable(dlg, f.NewId, false);
    Ui_SetText(dlg, kHours.NewId, "N/A");
  }
}

void HourMeterOnCommand(UiHandle dlg, const UiEvent& ev) {
  if (Page_TakeCommand(dlg, kHourMeterDecl, ev)) return;
  for (int k = 0; k < 4; ++k) {
    if (ev.id == kTriggers[k].CurId) {
      const int shown = ChosenTrigger(gTelemCur);
      return ShowTrigger(dlg, PageSide_Cur, shown < 0 ? 2 : shown);  // none chosen: shown as "Electric"
    }
    if (ev.id != kTriggers[k].NewId || !Ui_GetCheck(dlg, ev.id)) continue;
    for (int j = 0; j < 4; ++j) gTelemNew.*kTriggers[j].Flag = j == k ? 1 : 0;
    return ShowTrigger(dlg, PageSide_New, k);
  }
}

intptr_t HourMeter_Callback(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Init) {
    OpenColumn(dlg, PageSide_Cur);
    OpenColumn(dlg, PageSide_New);
  } else if (ev.msg == UiMsg_Command && !TelemDialog_Closing(dlg, kHourMeterFrame, ev)) {
    HourMeterOnCommand(dlg, ev);
  }
  return 0;
}

}  // namespace

int32_t HourMeter_Dialog(UiHandle owner) {
  return TelemDialog_Run(TelemDialog_Create(owner, kHourMeterFrame, HourMeter_Callback, kHourMeterTwins, kHourMeterDx));
}
