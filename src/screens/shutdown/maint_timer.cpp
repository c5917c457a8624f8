// The maintenance timer screen (maint_timer.h).
#include "screens/shutdown/maint_timer.h"

#include <vector>

#include "app/pages/page_decl.h"
#include "platform/sys/message_box.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"

namespace {

// Shows the maintenance-timer settings in two columns, Current from gArdoCur and New from
// gArdoNew, and lets the user edit the New one. kMtRows generates the controls and kMtFields ties
// the boxes to settings, so the shared page code can show, clip and store them. ShowColumn decides
// which rows apply, and runs at opening and again when a check box that affects other rows
// changes. The timer row has no field entry: ShowTimer computes it from the service interval and
// the time left, so whatever changes either of them must redraw it.
constexpr const char* kMtHours = "#####.000";
// The New column lies this far right of the Current one.
constexpr int kMtNewOffset = 295;

// A row of both columns: a check box, or a value box with its label.
struct MtRow {
  int Y;
  const char* Caption;
  int CurId, NewId;
  int CurLabelId, NewLabelId;  // 0: a check box
};
const MtRow kMtRows[] = {
    {55, "Enable Maintenance Timer", IDC_MT_EnableCur, IDC_MT_EnableNew, 0, 0},
    {70, "Service Interval  [Hrs]", IDC_MT_ServiceCur, IDC_MT_ServiceNew, 0x901, 0x902},
    {85, "Warning Interval  [Hrs]", IDC_MT_WarningCur, IDC_MT_WarningNew, 0x903, 0x905},
    {105, "Maintenance Timer  [Hrs]", IDC_MT_TimerCur, IDC_MT_TimerNew, 0x928, 0x929},
    {175, "Horn Notification at Start-Up", IDC_MT_StartUpCur, IDC_MT_StartUpNew, 0, 0},
    {190, "Horn Continuous Notification at End of Service", IDC_MT_ContinuousCur, IDC_MT_ContinuousNew, 0, 0},
    {208, "Horn On Time  [S]", IDC_MT_HornOnCur, IDC_MT_HornOnNew, 0x914, 0x915},
    {224, "Horn Off Time  [S]", IDC_MT_HornOffCur, IDC_MT_HornOffNew, 0x918, 0x91A},
    {240, "No. of Horn Pulses for Warning", IDC_MT_PulsesWarnCur, IDC_MT_PulsesWarnNew, 0x91E, 0x91F},
    {255, "No. of Horn Pulses for End of Service", IDC_MT_PulsesEndCur, IDC_MT_PulsesEndNew, 0x920, 0x922},
    {285, "Enable Speed Limit 4 at End of Service", IDC_MT_SpeedLimitCur, IDC_MT_SpeedLimitNew, 0, 0},
    {300, "Low Oil Pressure is GND", IDC_MT_LowOilCur, IDC_MT_LowOilNew, 0, 0},
};

// One column's controls; the New column's check boxes and input boxes are
// tab stops, its timer box is read-only.
void AddColumn(std::vector<PageControl>& c, bool neu) {
  // Both columns come from the same rows, so they differ only by this shift, the ids and the
  // styles.
  const int dx = neu ? kMtNewOffset : 0;
  for (const MtRow& r : kMtRows) {
    const int id = neu ? r.NewId : r.CurId;
    // A zero label id marks a check box, which carries its own caption and needs no separate
    // label.
    if (r.CurLabelId == 0) {
      c.push_back({id, UiKind_CheckBox, neu ? kPageS_NewCheck : kPageS_CurCheck, r.Caption, 30 + dx, r.Y, 195, 10, 0,
                   PageColors_Page});
      continue;
    }
    // The New timer box is derived rather than typed, so it gets the read-only style of the
    // Current column.
    const bool input = neu && id != IDC_MT_TimerNew;
    c.push_back({id, UiKind_Edit, input ? kPageS_NewBox : kPageS_CurBox, "", 165 + dx, r.Y - 2, 47, 13});
    c.push_back({neu ? r.NewLabelId : r.CurLabelId, UiKind_Label, UiS_Right, r.Caption, 25 + dx, r.Y, 137, 10, 0,
                 PageColors_Page});
  }
  if (neu) c.push_back({IDC_MT_Reset, UiKind_Button, kPageS_Button, "Reset Timer", 158 + dx, 125, 60, 17});
}

std::vector<PageControl> MtControls() {
  std::vector<PageControl> c;
  AddColumn(c, true);
  AddColumn(c, false);
  c.push_back({0x900, UiKind_Label, UiS_Center, "Maintenance Timer", 177, 6, 200, 16, 0, PageColors_RedOnPage});
  c.push_back({0x907, UiKind_GroupBox, 0, "Current Settings", 20, 30, 215, 295, 0, PageColors_Page});
  c.push_back({0x908, UiKind_GroupBox, 0, "New Settings", 315, 30, 215, 295, 0, PageColors_Page});
  c.push_back({0x90A, UiKind_GroupBox, 0, "Audible Notification", 25, 155, 205, 125, 0, PageColors_Page});
  c.push_back({0x90B, UiKind_GroupBox, 0, "Audible Notification", 320, 155, 205, 125, 0, PageColors_Page});
  return c;
}

// Declared ahead because kMtFields points to it, while its body needs kMtScreen, which is built
// from that table.
void EditInterval(UiHandle dlg, const PageField& f, Real typed);

#define MAINT(m) PAGE_TWIN(gArdoCur, gArdoNew, m)
// clang-format off
const PageField kMtFields[] = {
  // kind        Current              New                   field                                      mask      New range
  {PageF_Flag,   IDC_MT_EnableCur,    IDC_MT_EnableNew,     MAINT(MaintTimerEnabled)},
  {PageF_Number, IDC_MT_ServiceCur,   IDC_MT_ServiceNew,    MAINT(MaintServiceIntervalHrs),            kMtHours, 0, 11000, nullptr, EditInterval},
  {PageF_Number, IDC_MT_WarningCur,   IDC_MT_WarningNew,    MAINT(MaintWarningIntervalHrs),            kMtHours, 0, 255, nullptr, EditInterval},
  {PageF_Flag,   IDC_MT_StartUpCur,   IDC_MT_StartUpNew,    MAINT(MaintHornNotificationAtStartUp)},
  {PageF_Flag,   IDC_MT_ContinuousCur, IDC_MT_ContinuousNew, MAINT(MaintHornContinuousAtEndOfService)},
  {PageF_Number, IDC_MT_HornOnCur,    IDC_MT_HornOnNew,     MAINT(MaintHornOnTimeS),                   kMtHours, 0, 250},
  {PageF_Number, IDC_MT_HornOffCur,   IDC_MT_HornOffNew,    MAINT(MaintHornOffTimeS),                  kMtHours, 0, 250},
  {PageF_Number, IDC_MT_PulsesWarnCur, IDC_MT_PulsesWarnNew, MAINT(MaintHornPulsesWarning),            "#####", 0, 255},
  {PageF_Number, IDC_MT_PulsesEndCur, IDC_MT_PulsesEndNew,  MAINT(MaintHornPulsesEndOfService),        "#####", 0, 255},
  {PageF_Flag,   IDC_MT_SpeedLimitCur, IDC_MT_SpeedLimitNew, MAINT(MaintSpeedLimit4AtEndOfService)},
  {PageF_Flag,   IDC_MT_LowOilCur,    IDC_MT_LowOilNew,     MAINT(MaintLowOilPressureIsGND)},
};
// clang-format on
#undef MAINT
// These are positions in kMtFields. Adding, removing or moving a row there needs the same change
// here, or ShowColumn would act on the wrong setting.
enum MtRowIndex : size_t {
  kMt_Enable, kMt_Service, kMt_Warning, kMt_StartUp, kMt_Continuous,
  kMt_HornOn, kMt_HornOff, kMt_PulsesWarn, kMt_PulsesEnd, kMt_SpeedLimit, kMt_LowOil,
};
// The Enable box is in none of these lists, because it must stay usable while the rows it controls
// are greyed.
constexpr size_t kMtOtherChecks[] = {kMt_StartUp, kMt_Continuous, kMt_SpeedLimit, kMt_LowOil};
constexpr size_t kMtHornBoxes[] = {kMt_HornOn, kMt_HornOff, kMt_PulsesWarn, kMt_PulsesEnd};
constexpr size_t kMtValueBoxes[] = {kMt_Service, kMt_Warning, kMt_HornOn, kMt_HornOff, kMt_PulsesWarn, kMt_PulsesEnd};

// Must be defined before kMtScreen, which keeps a pointer to its data; objects in one source file
// are initialised in order of definition. For the same reason kMtRows has to come earlier still.
const std::vector<PageControl> kMtControlList = MtControls();
const PageDecl kMtScreen{kMtControlList.data(), kMtControlList.size(), kMtFields, std::size(kMtFields),
                         kMaskUnits_Common};

const UiDialogDef kMtDialog = {
    "Maintenance Timer", 0, 0, 554, 345, UiD_Caption | UiD_SysMenu | UiD_MinimizeBox | UiD_Center, nullptr, 0};

// The timer row: the column's service interval less its time left.
void ShowTimer(UiHandle dlg, PageSide side) {
  // The row shows hours already run: an interval of 250 with 40 hours left gives 210.
  const ArdoSettings& s = side == PageSide_New ? gArdoNew : gArdoCur;
  Ui_SetText(dlg, side == PageSide_New ? IDC_MT_TimerNew : IDC_MT_TimerCur,
             Format_Mask(s.MaintServiceIntervalHrs - s.MaintTimerHrs, kMtHours));
}

void ShowColumn(UiHandle dlg, PageSide side) {
  // Binds the helpers below to one column, so the same code reads gArdoCur or gArdoNew and touches
  // only that column's boxes.
  const PageColumn c{dlg, kMtScreen, side};
  const bool neu = side == PageSide_New;
  const int timer = neu ? IDC_MT_TimerNew : IDC_MT_TimerCur;
  auto enableRest = [&](bool on) {
    for (size_t r : kMtOtherChecks) c.Enable(r, on);
    for (size_t r : kMtValueBoxes) c.Enable(r, on);
    Ui_Enable(dlg, timer, on);
    if (neu) Ui_Enable(dlg, IDC_MT_Reset, on);
  };
  // Clears, marks and greys everything but the Enable box. The settings themselves are not
  // changed, so their values reappear when the timer is enabled again.
  auto notApplicable = [&] {
    for (size_t r : kMtOtherChecks) c.Check(r, false);
    for (size_t r : kMtValueBoxes) c.NA(r);
    Page_ShowNA(dlg, timer);
    enableRest(false);
  };
  // Without the feature even the Enable box is greyed and shown clear, whatever the setting holds.
  if (gPfArdo_MaintenanceTimer == 0) {
    c.Check(kMt_Enable, false);
    c.Enable(kMt_Enable, false);
    notApplicable();
    return;
  }
  c.Enable(kMt_Enable, true);
  // An earlier call may have greyed the rows, so they are enabled before the setting is looked at;
  // notApplicable greys them again if the timer is off.
  enableRest(true);
  c.Check(kMt_Enable, c.Field(kMt_Enable).Get() != 0);
  if (c.Field(kMt_Enable).Get() == 0) {
    notApplicable();
    return;
  }
  for (size_t r : kMtOtherChecks) c.Check(r, c.Field(r).Get() != 0);
  c.Show(kMt_Service);
  c.Show(kMt_Warning);
  ShowTimer(dlg, side);
  // The horn times and pulse counts matter only when at least one of the two notifications is on;
  // otherwise the four boxes show "N/A".
  const bool horn = c.Field(kMt_StartUp).Get() != 0 || c.Field(kMt_Continuous).Get() != 0;
  for (size_t r : kMtHornBoxes) {
    if (horn) {
      c.Show(r);
    } else {
      c.NA(r);
    }
  }
}

// The two intervals: clipped, then to the nearest 1/240 hour (the module
// counts in 15 s); the service interval rewrites the timer row.
void EditInterval(UiHandle dlg, const PageField& f, Real typed) {
  // A typed 10.003 is 2400.72 steps, rounded to 2401 and kept as about 10.00417 hours. Clipping
  // first is enough, because the limits 0, 255 and 11000 are whole steps and rounding cannot carry
  // a value past them.
  const Real v = static_cast<Real>(Real_RoundEven(Page_Clip(f, typed) * 240)) / 240;
  Page_StoreNew(dlg, kMtScreen, f, v);
  // Only the service interval enters the timer calculation; the warning interval leaves that row
  // unchanged.
  if (f.NewId == IDC_MT_ServiceNew) ShowTimer(dlg, PageSide_New);
}

void ResetTimer(UiHandle dlg) {
  // Any answer but Yes leaves the settings and the row as they were.
  if (Msg_Box("Confirm Maintenance Timer Reset? ", "Maintenance Timer Reset",
              MsgBox_YesNo | MsgBox_IconExclamation) != MsgBox_IdYes)
    return;
  // Time left becomes the full interval, so the row shows zero hours run. The Current column keeps
  // its value.
  gArdoNew.MaintTimerHrs = gArdoNew.MaintServiceIntervalHrs;
  ShowTimer(dlg, PageSide_New);
  // Clears the top two bits and keeps the lower six: 0xC5 becomes 0x05.
  gArdoNew.MaintTimerFlags = static_cast<uint8_t>(gArdoNew.MaintTimerFlags & 0x3F);
}

void Command(UiHandle dlg, const UiEvent& ev) {
  // A box greyed as it loses the focus shows "N/A": there is nothing to take.
  if (ev.code == UiCode_KillFocus && !Ui_IsEnabled(dlg, ev.id)) return;
  if (ev.id == IDC_MT_Reset) {
    // The button also sends other notifications, such as losing the focus, and those must not open
    // the confirmation.
    if (ev.code == UiCode_Clicked || ev.code == UiCode_Accel) ResetTimer(dlg);
  } else if (Page_TakeCommand(dlg, kMtScreen, ev)) {
    // These three boxes decide which other rows apply, so the New column is redrawn once the page
    // code has taken the change. The other fields affect no other row here, apart from the service
    // interval, which EditInterval handles.
    if (ev.id == IDC_MT_EnableNew || ev.id == IDC_MT_StartUpNew || ev.id == IDC_MT_ContinuousNew)
      MaintTimer_ShowNewValues(dlg);
  }
  if (ev.id == 2) Ui_EndDialog(dlg, 0);
}

}  // namespace

void MaintTimer_ShowValues(UiHandle dlg) { ShowColumn(dlg, PageSide_Cur); }
void MaintTimer_ShowNewValues(UiHandle dlg) { ShowColumn(dlg, PageSide_New); }

intptr_t MaintTimer_ScreenCB(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Init) {
    // Both columns are filled at opening; later redraws from this screen concern the New column.
    MaintTimer_ShowValues(dlg);
    MaintTimer_ShowNewValues(dlg);
  } else if (ev.msg == UiMsg_Command) {
    Command(dlg, ev);
  }
  return 0;
}

int MaintTimer_Screen(UiHandle owner) {
  const UiHandle dlg = Ui_DialogCreate(owner, kMtDialog, MaintTimer_ScreenCB);
  Ui_SetDialogColors(dlg, kPageGrey, UiColor_Default);
  // The controls must exist before the fonts below can be set on them by id.
  Page_AddControls(dlg, kMtScreen);
  for (int id : {0x900, 0x907, 0x908}) Ui_SetFont(dlg, id, UiFont{"MS Sans Serif", 12, true});
  for (int id : {0x90A, 0x90B}) Ui_SetFont(dlg, id, UiFont{"MS Sans Serif", 8, true});
  Ui_DialogModal(dlg);
  return 0;
}
