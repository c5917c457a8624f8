// The data port dialogs (data_port_dialogs.h).
#include "screens/telematics/data_port_dialogs.h"

#include "screens/telematics/telem_dialog.h"
#include "settings/telematics_settings.h"

namespace {

using DataPortDialogsT = TelematicsSettings;

// Used by both dialogs here; equals the gap between the column positions 10 and 310 in each frame.
constexpr int kDataPortDialogsDx = 300;

// ---- "Data Port - ECM Selection" ----

const TelemFrame kSelFrame = {"Data Port - ECM Selection", 540, 160, 230, 0xC20, {0xC21, 0xC22, 0xC23, 0xC24},
                              0xC25, "Data Port ECM", 24, {0xC26, 0xC27}, {10, 310}, 220, IDC_DPS_Exit, 130};

// clang-format off
const TwinControl kSelTwins[] = {
  {IDC_DPS_CurEnable, IDC_DPS_NewEnable, Twin_Check, "Enable Data Port", 325, 45, 150, 10},
  {IDC_DPS_CurAccess, IDC_DPS_NewAccess, Twin_RadioFirst, "ECM - Access Control", 340, 65, 150, 10},
  {IDC_DPS_CurArdo1, IDC_DPS_NewArdo1, Twin_Radio, "ECM - Ardo1", 340, 80, 150, 10},
  {IDC_DPS_CurTessarin, IDC_DPS_NewTessarin, Twin_Radio, "ECM - Tessarin", 340, 95, 150, 10},
  {0xC28, 0xC29, Twin_Heading, "Data Port Type", 310, 25, 220, 10},
  {0xC2A, 0xC2B, Twin_Frame, "", 310, 25, 220, 95},
};
// clang-format on

const PageField kSelFields[] = {
    {PageF_Flag, IDC_DPS_CurEnable, IDC_DPS_NewEnable, PAGE_TWIN(gTelemCur, gTelemNew, DataPortTypeTurnedON)},
};
// Binds only the enable switch. The module radios share one choice across several flags, so the
// callback handles them through ModuleColumn instead.
const PageDecl kSelDecl = {nullptr, 0, kSelFields, std::size(kSelFields), kMaskUnits_Common};

// The module choice of one column: the buttons (access control, Ardo1,
// Tessarin) and the copy whose flags they show.
struct ModuleColumn {
  // The order is a contract: ShowModule pairs these ids with its flag list by index, and
  // EnableModules treats index 2 as Tessarin.
  int Ids[3];
  // A reference to the global copy, so what ShowModule writes through it lands in the settings
  // themselves.
  DataPortDialogsT& Copy;
};

ModuleColumn DataPortDialogsColumn(bool current) {
  if (current) return {{IDC_DPS_CurAccess, IDC_DPS_CurArdo1, IDC_DPS_CurTessarin}, gTelemCur};
  return {{IDC_DPS_NewAccess, IDC_DPS_NewArdo1, IDC_DPS_NewTessarin}, gTelemNew};
}

// Checks the first set module of the column; with none set, "ECM - Access
// Control", whose flag New then takes. The Current column only shows it:
// its record keeps what the module sent.
void ShowModule(UiHandle dlg, const ModuleColumn& c, bool current) {
  // List order is priority: with both access control and Ardo1 set, access control is shown.
  // DataPortShutDownECMSelected has no button and is not looked at, so a column with only that
  // flag set counts as having none.
  int32_t* flags[3] = {&c.Copy.DataPortAccessControlECMSelect, &c.Copy.DataPortArdo1ECMSelected,
                       &c.Copy.DataPortTessarinECMSelected_2};
  // Stops at the first nonzero flag: flags 0, 1, 0 give 1, and 0, 0, 0 run through to 3, the sign
  // that none is set.
  int shown = 0;
  while (shown < 3 && *flags[shown] == 0) ++shown;
  if (shown == 3) {
    shown = 0;
    if (!current) *flags[0] = 1;
  }
  // Sets all three marks, so an older mark in the column is cleared along with showing the right
  // one.
  for (int k = 0; k < 3; ++k) Ui_SetCheck(dlg, c.Ids[k], k == shown);
}

// The radios follow the column's enable flag; Tessarin is never offered.
void EnableModules(UiHandle dlg, const ModuleColumn& c) {
  // Enabling does not touch the marks: a stored Tessarin choice still shows as checked, on a
  // disabled button.
  const bool on = c.Copy.DataPortTypeTurnedON != 0;
  Ui_Enable(dlg, c.Ids[0], on);
  Ui_Enable(dlg, c.Ids[1], on);
  Ui_Enable(dlg, c.Ids[2], false);
}

// Writes all four module flags, including the two this dialog gives no way to choose, so exactly
// one is left set. Choosing Ardo1 over a stored Tessarin gives 0, 1, 0, 0.
void ChooseModule(bool access) {
  DataPortDialogsT& n = gTelemNew;
  n.DataPortAccessControlECMSelect = access ? 1 : 0;
  n.DataPortArdo1ECMSelected = access ? 0 : 1;
  n.DataPortShutDownECMSelected = 0;
  n.DataPortTessarinECMSelected_2 = 0;
}

// Opening may already change gTelemNew, because ShowModule fills in a missing module choice for
// that column.
intptr_t TeleM_DataPortSel_Callback(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Init) {
    Page_ShowColumn(dlg, kSelDecl, PageSide_Cur);
    Page_ShowColumn(dlg, kSelDecl, PageSide_New);
    for (bool current : {true, false}) {
      ShowModule(dlg, DataPortDialogsColumn(current), current);
      EnableModules(dlg, DataPortDialogsColumn(current));
    }
    return 0;
  }
  if (ev.msg != UiMsg_Command || TelemDialog_Closing(dlg, kSelFrame, ev)) return 0;
  // The field edit has to come first, since EnableModules reads the enable flag back from
  // gTelemNew and not from the check box.
  if (Page_TakeCommand(dlg, kSelDecl, ev)) {
    if (ev.id == IDC_DPS_NewEnable) EnableModules(dlg, DataPortDialogsColumn(false));
  } else if (ev.id == IDC_DPS_NewAccess || ev.id == IDC_DPS_NewArdo1) {
    // Stores only when the button is now checked, so a message from a radio that is losing its
    // mark cannot overwrite the choice.
    if (Ui_GetCheck(dlg, ev.id)) ChooseModule(ev.id == IDC_DPS_NewAccess);
  } else if (ev.id == IDC_DPS_CurAccess || ev.id == IDC_DPS_CurArdo1) {
    // Puts the marks back from the record after a click; passing true keeps gTelemCur unwritten.
    ShowModule(dlg, DataPortDialogsColumn(true), true);  // the Current column only shows
  }
  return 0;
}

// ---- The data port parameters ----

const TelemFrame kParamFrame = {"Data Port", 540, 160, 230, 0xC60, {0xC61, 0xC62, 0xC63, 0xC64},
                                0xC65, "Data Port", 24, {0xC66, 0xC67}, {10, 310}, 220, IDC_DP_Exit, 130};

// A row's check box, Current id c and New id n; wider gaps after the
// first and the fifth row.
#define ROW(k, text, y) {IDC_DP_CurFirst + (k), IDC_DP_NewFirst + (k), Twin_Check, text, 325, y, 195, 10}
// clang-format off
const TwinControl kParamTwins[] = {
  ROW(0, "Include Hour Meter", 40),
  ROW(1, "Include Throttle Position  [%]", 55),
  ROW(2, "Include Land Speed  [Hz]", 66),
  ROW(3, "Include X-Y Impact Force  [g]", 77),
  ROW(4, "Include Z Impact Force  [g]", 88),
  ROW(5, "Include Seat Switch Status", 103),
  ROW(6, "Include Curent Speed Limit (1 through 4)", 114),
  ROW(7, "Include Vehicle Type", 125),
  {0xC68, 0xC69, Twin_Heading, "Data Port Parameters", 310, 25, 220, 10},
  {0xC6A, 0xC6B, Twin_Frame, "", 310, 25, 220, 120},
};
// clang-format on
#undef ROW

// One k gives both ids of a row and must match the ROW number in kParamTwins, or a label would
// stand beside another setting's box.
#define DP(k, m) {PageF_Flag, IDC_DP_CurFirst + (k), IDC_DP_NewFirst + (k), PAGE_TWIN(gTelemCur, gTelemNew, m)}
const PageField kParamFields[] = {
    DP(0, DataPortIncludeHourMeterSelect), DP(1, DataPortIncludePercentThrottle),
    DP(2, DataPortIncludeLandSpeedHzSele), DP(3, DataPortIncludeXYImpactsSelect),
    DP(4, DataPortIncludeZImpactsSelecte), DP(5, DataPortIncludeSeatSwitchSelec),
    DP(6, DataPortIncludeCurrentSpeedLim), DP(7, DataPortIncludeVehcileTypeSele),
};
#undef DP
const PageDecl kParamDecl = {nullptr, 0, kParamFields, std::size(kParamFields), kMaskUnits_Common};

// Names the first set flag in this order, so Ardo1 wins over Tessarin when both are set. Unlike
// ShowModule it also knows the shutdown flag, and it writes nothing: with no flag set it just
// falls back to the access control caption.
const char* ParamCaption() {
  const DataPortDialogsT& n = gTelemNew;
  if (n.DataPortAccessControlECMSelect != 0) return "Data Port - Access Ctrl ECM";
  if (n.DataPortArdo1ECMSelected != 0) return "Data Port - Ardo 1 ECM";
  if (n.DataPortShutDownECMSelected != 0) return "Data Port - ShutDown ECM";
  if (n.DataPortTessarinECMSelected_2 != 0) return "Data Port - Tessarin ECM";
  return "Data Port - Access Ctrl ECM";
}

intptr_t TeleM_DataPort_Callback(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Init) {
    // Taken from the New copy once, on opening; nothing in this dialog changes the module choice.
    Ui_SetCaption(dlg, ParamCaption());
    Page_ShowColumn(dlg, kParamDecl, PageSide_Cur);
    Page_ShowColumn(dlg, kParamDecl, PageSide_New);
  } else if (ev.msg == UiMsg_Command && !TelemDialog_Closing(dlg, kParamFrame, ev)) {
    // The result is not needed, as no other control here depends on one of these eight switches.
    Page_TakeCommand(dlg, kParamDecl, ev);
  }
  return 0;
}

}  // namespace

// The callback is given the column gap and frame at creation only through the dialog; it reaches
// the settings through the global copies, so no data is passed in.
int32_t TeleM_DataPortSel_Dialog(UiHandle owner) {
  return TelemDialog_Run(TelemDialog_Create(owner, kSelFrame, TeleM_DataPortSel_Callback, kSelTwins, kDataPortDialogsDx));
}

int32_t TeleM_DataPort_Dialog(UiHandle owner) {
  return TelemDialog_Run(TelemDialog_Create(owner, kParamFrame, TeleM_DataPort_Callback, kParamTwins, kDataPortDialogsDx));
}
