// The shut-down options screen in its two layouts, one handler
// (shutdown_screens.h).
#include <initializer_list>

#include "app/pages/page_decl.h"
#include "foundation/format_mask.h"
#include "screens/features/feature_dialog.h"
#include "screens/shutdown/shutdown_screens.h"
#include "settings/feature_flags.h"
#include "settings/shutdown_settings.h"

namespace {

// Edits the New shut-down switches and numbers beside the Current ones, in a standard and a T6
// layout. Both page declarations share the field table kFields and differ only in their controls,
// so the one handler works with kOptions1 for either. Opening first fills both columns from gSdCur
// and gSdNew, then overrides single rows according to the feature flags, so that order must stay.
// After that, commands go to Page_TakeCommand first, and only those it does not take are tested
// for closing.
constexpr PageColors kShutdownOptionsGrey = PageColors_Page;
constexpr uint32_t kCurCheck = kPageS_CurCheck;
constexpr uint32_t kNewCheck = kPageS_NewCheck;
constexpr int kShutdownOptionsW = 480, kShutdownOptionsH = 310;

// The ids after the title count up from 0x6E0, so IDC_SpeedLabelNew is 0x6E8. Seven more fit
// before the bands, which use 0x6F0 to 0x6F4.
enum : int {
  IDC_HeadCur = 0x6C7, IDC_HeadNew = 0x6C8,
  IDC_GroupCur = 0x6CA, IDC_GroupNew = 0x6CC,
  ShutdownOptionsIDC_Title = 0x6E0, IDC_FrameCur, IDC_FrameNew, IDC_DateLabel, IDC_Note,
  IDC_FuelLabelCur, IDC_FuelLabelNew, IDC_SpeedLabelCur, IDC_SpeedLabelNew,
  ShutdownOptionsIDC_Band = 0x6F0,  // .. + 4
};

// clang-format off
// What both layouts share: the white bands, the title, "Exit", the column
// titles and the two frames with their titles (frame top y, height h).
#define SDO_CHROME(y, h) \
  {IDC_SDO_Exit, UiKind_Button, kPageS_Button, "Exit", 205, 280, 70, 20, 2}, \
  {ShutdownOptionsIDC_Title,   UiKind_Label, UiS_Center, "Shut Down Options", 205, 5, 70, 24, 6, PageColors_RedOnWhite}, \
  {IDC_HeadCur, UiKind_Label, UiS_Center, "Current Settings",   10, 3, 180, 12, 4, kShutdownOptionsGrey}, \
  {IDC_HeadNew, UiKind_Label, UiS_Center, "New Settings",      290, 3, 180, 12, 4, kShutdownOptionsGrey}, \
  {IDC_GroupCur, UiKind_Label, UiS_Center, "Shut Down ON/OFF Parameters",  10, y, 180, 10, 5, PageColors_Section}, \
  {IDC_FrameCur, UiKind_Frame, 0, "",  10, y, 180, h}, \
  {IDC_GroupNew, UiKind_Label, UiS_Center, "Shut Down ON/OFF Parameters", 290, y, 180, 10, 5, PageColors_Section}, \
  {IDC_FrameNew, UiKind_Frame, 0, "", 290, y, 180, h}, \
  {ShutdownOptionsIDC_Band,     UiKind_Rect, 0, "", 200, 0, 80, kShutdownOptionsH, 0, PageColors_White}, \
  {ShutdownOptionsIDC_Band + 1, UiKind_Rect, 0, "", 0, 0, kShutdownOptionsW, 3, 0, PageColors_White}, \
  {ShutdownOptionsIDC_Band + 2, UiKind_Rect, 0, "", 0, kShutdownOptionsH - 3, kShutdownOptionsW, 3, 0, PageColors_White}, \
  {ShutdownOptionsIDC_Band + 3, UiKind_Rect, 0, "", 0, 0, 3, kShutdownOptionsH, 0, PageColors_White}, \
  {ShutdownOptionsIDC_Band + 4, UiKind_Rect, 0, "", kShutdownOptionsW - 3, 0, 3, kShutdownOptionsH, 0, PageColors_White}
// A switch in both columns.
#define SDO_CHECK(curId, newId, text, x, y, newW) \
  {curId, UiKind_CheckBox, kCurCheck, text, x, y, 160, 10, 1, kShutdownOptionsGrey}, \
  {newId, UiKind_CheckBox, kNewCheck, text, x + 280, y, newW, 10, 1, kShutdownOptionsGrey}
// A number in both columns: its caption and its box.
#define SDO_NUMBER(curLabel, curId, newLabel, newId, text, y, boxW) \
  {curLabel, UiKind_Label, UiS_Right, text,  25, y + 2, 107, 10, 1, kShutdownOptionsGrey}, \
  {curId,    UiKind_Edit,  kPageS_CurBox, "", 135, y, boxW, 13, 1}, \
  {newLabel, UiKind_Label, UiS_Right, text, 305, y + 2, 107, 10, 1, kShutdownOptionsGrey}, \
  {newId,    UiKind_Edit,  kPageS_NewBox, "", 415, y, boxW, 13, 1}

// The New controls come first in the tab order (Current ones have no tab
// stop), then "Exit".
const PageControl kControls1[] = {
  SDO_CHECK(0x6AB, 0x6AA, "Engine Coolant Temp Turned ON",     25,  56, 160),
  SDO_CHECK(0x6AC, 0x6AD, "Transmission Fluid Temp Turned ON", 25,  68, 160),
  SDO_CHECK(0x6AE, 0x6AF, "Fuel Level Turned ON",              25,  80, 160),
  SDO_NUMBER(IDC_FuelLabelCur, 0x6C1, IDC_FuelLabelNew, 0x6C2, "Fuel Level Warning Light  [V]", 95, 40),
  SDO_CHECK(0x6B0, 0x6B1, "Engine Oil Pressure Turned ON",     25, 120, 160),
  SDO_CHECK(0x6B2, 0x6B3, "Aux 2 Turned ON",                   25, 132, 160),
  SDO_CHECK(0x6B4, 0x6B5, "Aux 3 Turned ON",                   25, 144, 160),
  SDO_CHECK(0x6C3, 0x6C4, "Turn Critical CAN Parameters ON",   25, 167, 160),
  SDO_CHECK(0x6C5, 0x6C6, "Turn Alarm CAN Parameters ON",      25, 179, 160),
  SDO_CHECK(0x6B8, 0x6B9, "Limp Mode --> Rd1 Speed 4",         19, 210, 131),
  SDO_CHECK(0x6BB, 0x6BC, "Shut Down Turns OFF at 0 Speed",    19, 223, 131),
  SDO_CHECK(0x6B6, 0x6B7, "Shut Down Turns Engine OFF",        19, 235, 130),
  SDO_CHROME(36, 164),
  {IDC_DateLabel, UiKind_Label, UiS_Right, "Date Modified:", 10, 265, 66, 10, 1, kShutdownOptionsGrey},
  {0x6C0, UiKind_Edit, UiS_ReadOnly | UiS_AutoHScroll | UiS_Border, "", 80, 263, 50, 13, 1},
  {IDC_Note, UiKind_Label, 0, "NOTE: Make sure that Rd1 Speed 4 is enabled (in Ardo1 section) before "
                              "Limp Mode --> Rd1 Speed 4 is enabled.", 290, 264, 180, 40, 1, kShutdownOptionsGrey},
};

// Switches found in both layouts keep the same ids here, which lets one kFields serve both. Only
// the oil temperature pair 0x6D3/0x6D4 and the limp speed pair 0x6D6/0x6D8 are new.
const PageControl kControls2[] = {
  SDO_CHECK(0x6AB, 0x6AA, "Engine Coolant Temp Turned ON",     25,  65, 160),
  SDO_CHECK(0x6D3, 0x6D4, "Engine Oil Temp Turned ON",         25,  80, 160),
  SDO_CHECK(0x6AC, 0x6AD, "Transmission Fluid Temp Turned ON", 25,  95, 160),
  SDO_CHECK(0x6B0, 0x6B1, "Engine Oil Pressure Turned ON",     25, 115, 160),
  SDO_CHECK(0x6AE, 0x6AF, "Fuel Level Turned ON",              25, 135, 160),
  SDO_CHECK(0x6BB, 0x6BC, "Shut Down Turns OFF at 0 Speed",    25, 190, 160),
  SDO_CHECK(0x6B6, 0x6B7, "Shut Down Turns Engine OFF",        25, 205, 160),
  SDO_NUMBER(IDC_SpeedLabelCur, 0x6D6, IDC_SpeedLabelNew, 0x6D8, "Limp Mode Speed  [1 - 6]", 225, 50),
  SDO_CHROME(35, 141),
  {IDC_DateLabel, UiKind_Label, UiS_Right, "Date Modified:", 65, 272, 66, 10, 1, kShutdownOptionsGrey},
  {0x6C0, UiKind_Edit, UiS_ReadOnly | UiS_AutoHScroll | UiS_Border, "", 135, 270, 50, 13, 1},
  {IDC_Note, UiKind_Label, 0, "NOTE: Make sure that selected Rd1 Limp Speed is enabled and configured in "
                              "Ardo1 section.", 290, 270, 180, 30, 1, kShutdownOptionsGrey},
};
#undef SDO_CHROME
#undef SDO_CHECK
#undef SDO_NUMBER

// Declared ahead because kFields stores its address before the definition.
void EditFuelWarning(UiHandle dlg, const PageField& f, Real typed);

// Indexes into kFields, in the same order. The static_assert compares only the number of rows, so
// two swapped entries would compile and RowOff would then grey the wrong boxes.
enum Row : size_t {
  kRow_Coolant, kRow_Xmission, kRow_Fuel, kRow_OilPressure, kRow_Aux2, kRow_Aux3, kRow_OilTemp,
  kRow_Critical, kRow_Alarm, kRow_LimpSpeed4, kRow_Off0Speed, kRow_EngineOff,
  kRow_FuelWarning, kRow_LimpSpeed, kRow_Date, kRows
};

#define SD(m) PAGE_TWIN(gSdCur, gSdNew, m)
// The fuel warning has empty limits because EditFuelWarning clips it, while the limp speed carries
// its limits 1 and 6 here. The date has New id 0 and an empty New reference, as it is shown in the
// Current column only.
const PageField kFields[] = {
  {PageF_Flag,   0x6AB, 0x6AA, SD(Xds1EngineCoolantTempSdOn)},
  {PageF_Flag,   0x6AC, 0x6AD, SD(Xds1TransmissionFluidTempSdOn)},
  {PageF_Flag,   0x6AE, 0x6AF, SD(Xds1FuelLevelSdOn)},
  {PageF_Flag,   0x6B0, 0x6B1, SD(Xds1EngineOilPressureSdOn)},
  {PageF_Flag,   0x6B2, 0x6B3, SD(Xds1Aux2SdOn)},
  {PageF_Flag,   0x6B4, 0x6B5, SD(Xds1Aux3SdOn)},
  {PageF_Flag,   0x6D3, 0x6D4, SD(Xds1EngineOilTempSdOn)},
  {PageF_Flag,   0x6C3, 0x6C4, SD(CriticalCanParamsOn)},
  {PageF_Flag,   0x6C5, 0x6C6, SD(AlarmCanParamsOn)},
  {PageF_Flag,   0x6B8, 0x6B9, SD(Xds1LimpModeArdo1Speed4On)},
  {PageF_Flag,   0x6BB, 0x6BC, SD(Xds1SDTurnsOFFAt0SpeedOn)},
  {PageF_Flag,   0x6B6, 0x6B7, SD(EngineTurnsOFFWhenShutDownTimerExpires)},
  {PageF_Number, 0x6C1, 0x6C2, SD(Xds1SDFuelLevelWarning), "####.000", {}, {}, nullptr, EditFuelWarning},
  {PageF_Number, 0x6D6, 0x6D8, SD(Xds1LimpModeSpeedX),     "####", 1, 6},
  {PageF_Text,   0x6C0, 0,     PageRef(&gSdCur.Xds1DateModified), PageRef()},
};
#undef SD
// clang-format on
static_assert(sizeof(kFields) / sizeof(kFields[0]) == kRows, "one row per Row");

const PageDecl kOptions1 = Page_Decl(kControls1, kFields);
const PageDecl kOptions2 = Page_Decl(kControls2, kFields);

// The fuel-level warning: clipped into 0.1..5.0, shown with one place less
// than the opening shows.
void EditFuelWarning(UiHandle dlg, const PageField& f, Real typed) {
  // Typing 7.2 gives 5.0 and typing 0 gives 0.1.
  const Real v = Feature_Clip(typed, 0.1L, 5.0L);
  // The clipped value is handed over before formatting, so the mask's three decimals shape only
  // the text in the box.
  f.New.Set(v);
  Ui_SetText(dlg, f.NewId, Format_Mask(v, "###.000"));
}

bool On(int32_t flag) { return flag != 0; }

// Both boxes of a row cleared and greyed; the stored switches stay.
void RowOff(UiHandle dlg, size_t r) {
  // Fits check box rows only, since it works through Ui_SetCheck; the fuel warning and the date go
  // through Page_ShowNA instead.
  for (int id : {kFields[r].CurId, kFields[r].NewId}) {
    Ui_SetCheck(dlg, id, false);
    Ui_Enable(dlg, id, false);
  }
}

// Brings a speed into 1..6: 0 gives 1, 9 gives 6, and 4 stays 4.
int32_t LimpSpeedWithin(int32_t speed) { return speed > 6 ? 6 : speed < 1 ? 1 : speed; }

void ShutdownOptionsOpen(UiHandle dlg) {
  // The limp-mode speed of the second layout, 1 to 6: New is brought into
  // range, the Current column shows its own so and the Current record keeps
  // what the module sent. The first layout has no limp-mode speed and leaves
  // it as it is.
  const bool t6 = On(gPfArdo_T6Truck);
  // Must come before the New column is shown, so that the box and the record agree.
  if (t6) gSdNew.Xds1LimpModeSpeedX = LimpSpeedWithin(gSdNew.Xds1LimpModeSpeedX);
  Page_ShowColumn(dlg, kOptions1, PageSide_Cur);
  Page_ShowColumn(dlg, kOptions1, PageSide_New);
  // Overwrites what Page_ShowColumn has just put in the Current box. If the module sent 0, the box
  // shows 1 while gSdCur still holds 0.
  if (t6) Page_ShowValue(dlg, kOptions1, kFields[kRow_LimpSpeed], PageSide_Cur, LimpSpeedWithin(gSdCur.Xds1LimpModeSpeedX));
  if (!On(gPfTelem_BigQuill))
    for (size_t r : {kRow_Critical, kRow_Alarm}) RowOff(dlg, r);
  // The tests below are for the standard module only, so on a T6 truck the engine-off switch is
  // never forced on.
  if (t6) return;  // every row of the T6 layout applies

  const bool can = On(gPfSd_CANCapabilityFlag);
  // A local table, so the feature flags are read again at every opening.
  const struct {
    int32_t feature;
    size_t row;
  } sensors[] = {
      {gPfSd_EngineCoolantTempEnabled, kRow_Coolant},   {gPfSd_TransmissionFluidTempEnabled, kRow_Xmission},
      {gPfSd_FuelLevelEnabled, kRow_Fuel},              {gPfSd_EngineOilPressureEnabled, kRow_OilPressure},
      {gPfSd_Aux2Enabled, kRow_Aux2},                   {gPfSd_Aux3Enabled, kRow_Aux3},
  };
  // A sensor row stays live only if its own feature and the CAN capability are both set. With
  // gPfSd_Aux2Enabled 1 but no CAN capability, the Aux 2 row is still cleared and greyed.
  for (const auto& x : sensors)
    if (!On(x.feature) || !can) RowOff(dlg, x.row);
  if (!can) {
    RowOff(dlg, kRow_LimpSpeed4);
    RowOff(dlg, kRow_Off0Speed);
    // The date gives only its Current id, because its New id is 0.
    for (int id : {kFields[kRow_FuelWarning].CurId, kFields[kRow_FuelWarning].NewId, kFields[kRow_Date].CurId})
      Page_ShowNA(dlg, id);
  }
  // Any one of the three features leaves the choice to the user; the switch is forced only when
  // all three are off.
  if (!On(gPfSd_ShutDownForForkLiftIdleCtrlAndShutDown) && !On(gPfSd_ShutDownForSchoolBusIdleCtrlAndShutDown) &&
      !can) {
    // The engine is always switched off at the timer's end: New says so, the
    // Current column shows it so.
    gSdNew.EngineTurnsOFFWhenShutDownTimerExpires = 1;
    // The columns were filled before New was changed, so both boxes are ticked by hand. gSdCur is
    // not touched, so its own switch may still be 0 under a ticked box.
    for (int id : {kFields[kRow_EngineOff].CurId, kFields[kRow_EngineOff].NewId}) {
      Ui_SetCheck(dlg, id, true);
      Ui_Enable(dlg, id, false);
    }
  }
}

int Run(UiHandle owner, const PageDecl& decl) {
  return Feature_RunDialog(owner, "Shut Down - Options Screen", kShutdownOptionsW, kShutdownOptionsH, ShutDown_Options_ScreenCB, decl);
}

}  // namespace

intptr_t ShutDown_Options_ScreenCB(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Init) {
    ShutdownOptionsOpen(dlg);
  } else if (ev.msg == UiMsg_Command) {
    // A command taken as an edit ends here and never reaches the closing test.
    if (Page_TakeCommand(dlg, kOptions1, ev)) return 0;
    // Both ways out do the same: neither restores the New values, so closing does not undo edits.
    if ((ev.id == IDC_SDO_Exit && (ev.code == UiCode_Clicked || ev.code == UiCode_Accel)) || ev.id == 2)
      Ui_EndDialog(dlg, 0);
  }
  return 0;
}

int ShutDown_Options_Screen(UiHandle owner) {
  Run(owner, kOptions1);
  return 0;
}
// The caller picks the layout, but ShutdownOptionsOpen looks at gPfArdo_T6Truck. Open this one
// only with that flag set; otherwise the limp speed is not brought into range and the standard
// module's greying rules apply to these rows.
int ShutDown_Options_Screen2(UiHandle owner) {
  Run(owner, kOptions2);
  return 0;
}
