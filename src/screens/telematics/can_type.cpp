// The CAN type dialog "CAN" (can_dialogs.h).
#include "screens/telematics/can_dialogs.h"
#include "screens/telematics/telem_dialog.h"
#include "settings/telematics_settings.h"

namespace {

using CanTypeT = TelematicsSettings;

const TelemFrame kCanTypeFrame = {"CAN", 540, 160, 230, 0xE20, {0xE21, 0xE22, 0xE23, 0xE24},
                           0xE25, "CAN Standard", 24, {0xE26, 0xE27}, {10, 310}, 220, IDC_CANT_Exit, 130};

// clang-format off
const TwinControl kCanTypeTwins[] = {
  {IDC_CANT_CurEnable, IDC_CANT_NewEnable, Twin_Check, "Enable CAN", 325, 45, 150, 10},
  {IDC_CANT_CurGeneric, IDC_CANT_NewGeneric, Twin_RadioFirst, "Generic CAN", 340, 65, 150, 10},
  {IDC_CANT_CurJ1939, IDC_CANT_NewJ1939, Twin_Radio, "SAE J1939", 340, 80, 150, 10},
  {IDC_CANT_CurGmlan, IDC_CANT_NewGmlan, Twin_Radio, "High Speed GMLAN", 340, 95, 150, 10},
  {0xE28, 0xE29, Twin_Heading, "CAN Selection", 310, 25, 220, 10},
  {0xE2A, 0xE2B, Twin_Frame, "", 310, 25, 220, 95},
};
// clang-format on

const PageField kCanTypeFields[] = {
    {PageF_Flag, IDC_CANT_CurEnable, IDC_CANT_NewEnable, PAGE_TWIN(gTelemCur, gTelemNew, CANTypeTurnedON)},
};
const PageDecl kCanTypeDecl = {nullptr, 0, kCanTypeFields, std::size(kCanTypeFields), kMaskUnits_Common};

struct TypeColumn {
  int Ids[3];  // Generic, SAE J1939, High Speed GMLAN
  CanTypeT& Copy;
};

TypeColumn Column(bool current) {
  if (current) return {{IDC_CANT_CurGeneric, IDC_CANT_CurJ1939, IDC_CANT_CurGmlan}, gTelemCur};
  return {{IDC_CANT_NewGeneric, IDC_CANT_NewJ1939, IDC_CANT_NewGmlan}, gTelemNew};
}

// Checks the first set type of the three offered; with none set, Generic,
// whose flag New then takes (a Ford flag stays as it is). The Current
// column only shows Generic: its record keeps what the module sent.
void ShowType(UiHandle dlg, const TypeColumn& c, bool current) {
  int32_t* flags[3] = {&c.Copy.CANGenericSelected, &c.Copy.CANSAEJ1939Selected, &c.Copy.CANHSGMLANSelected};
  int shown = 0;
  while (shown < 3 && *flags[shown] == 0) ++shown;
  if (shown == 3) {
    shown = 0;
    if (!current) *flags[0] = 1;
  }
  for (int k = 0; k < 3; ++k) Ui_SetCheck(dlg, c.Ids[k], k == shown);
}

void EnableTypes(UiHandle dlg, const TypeColumn& c) {
  for (int id : c.Ids) Ui_Enable(dlg, id, c.Copy.CANTypeTurnedON != 0);
}

void ChooseType(int k) {
  CanTypeT& n = gTelemNew;
  n.CANGenericSelected = k == 0 ? 1 : 0;
  n.CANSAEJ1939Selected = k == 1 ? 1 : 0;
  n.CANHSGMLANSelected = k == 2 ? 1 : 0;
  n.CANFordSelected = 0;
}

}  // namespace

intptr_t TeleM_CanType_Callback(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Init) {
    Page_ShowColumn(dlg, kCanTypeDecl, PageSide_Cur);
    Page_ShowColumn(dlg, kCanTypeDecl, PageSide_New);
    for (bool current : {true, false}) {
      ShowType(dlg, Column(current), current);
      EnableTypes(dlg, Column(current));
    }
    return 0;
  }
  if (ev.msg != UiMsg_Command || TelemDialog_Closing(dlg, kCanTypeFrame, ev)) return 0;
  if (Page_TakeCommand(dlg, kCanTypeDecl, ev)) {
    if (ev.id == IDC_CANT_NewEnable) EnableTypes(dlg, Column(false));
    return 0;
  }
  // A Current radio only moves its mark; a New one stores the choice.
  const TypeColumn n = Column(false);
  for (int k = 0; k < 3; ++k)
    if (ev.id == n.Ids[k] && Ui_GetCheck(dlg, ev.id)) ChooseType(k);
  return 0;
}

int32_t TeleM_CanType_Dialog(UiHandle owner) {
  return TelemDialog_Run(TelemDialog_Create(owner, kCanTypeFrame, TeleM_CanType_Callback, kCanTypeTwins, 300));
}
