// "Set ECM Date and Time" (access_dialogs.h).
#include <cstdio>
#include <string>

#include "app/pages/page_decl.h"
#include "platform/sys/clock.h"
#include "screens/access/access_dialogs.h"
#include "settings/access_settings.h"

namespace {

// Lets the operator take the computer's clock as the module's new date and time and choose whether
// it is to be programmed. The callback writes straight into gAccNew and gAcc_SetEcmDateTime, and
// Show copies the two texts from gAccNew to the read-only boxes. The code here exchanges nothing
// with the module: the globals are the dialog's only result.
constexpr PageColors kEcmDateTimeGrey = PageColors_Page;
constexpr uint32_t kShowBox = UiS_ReadOnly | UiS_Center | UiS_Border;
enum : int { IDC_EDT_Group = 0xC50, IDC_EDT_GroupTitle, IDC_EDT_DateLabel, IDC_EDT_TimeLabel, IDC_EDT_Note };

// clang-format off
const PageControl kEcmDateTimeControls[] = {
  {IDC_EDT_DateLabel,  UiKind_Label,    UiS_Right, "ECM Date", 10, 30, 50, 10, 1, kEcmDateTimeGrey},
  {IDC_EDT_Date,       UiKind_Edit,     kShowBox,  "", 64, 28, 70, 12, 1},
  {IDC_EDT_TimeLabel,  UiKind_Label,    UiS_Right, "ECM Time", 10, 46, 50, 10, 1, kEcmDateTimeGrey},
  {IDC_EDT_Time,       UiKind_Edit,     kShowBox,  "", 64, 44, 70, 12, 1},
  {IDC_EDT_Program,    UiKind_CheckBox, UiS_TabStop, "Program ECM w/ Date and Time", 20, 62, 140, 10, 1, kEcmDateTimeGrey},
  {IDC_EDT_Note,       UiKind_Label,    0, "NOTE:  Use 'Date && Time' Button for System Date/Time.", 12, 78, 170, 20, 1,
   kEcmDateTimeGrey},
  {IDC_EDT_Now,        UiKind_Button,   kPageS_Button, "Date && Time", 20, 106, 60, 16, 2},
  {IDC_EDT_Exit,       UiKind_Button,   kPageS_Button, "Exit", 110, 106, 60, 16, 2},
  {IDC_EDT_GroupTitle, UiKind_Label,    UiS_Center, "Set ECM Date && Time", 6, 8, 178, 11, 5, PageColors_Salmon},
  {IDC_EDT_Group,      UiKind_Frame,    0, "", 6, 8, 178, 94},
};
// clang-format on

const UiDialogDef kEcmDateTimeDialog = {"Set ECM Date and Time", 0, 0, 190, 130,
                             UiD_Caption | UiD_SysMenu | UiD_Center, nullptr, 0};

// The remainder keeps the text at two digits whatever comes in: 7 gives "07".
std::string Two(unsigned v) {
  char b[8];
  std::snprintf(b, sizeof b, "%02u", v % 100);
  return b;
}

void Show(UiHandle dlg) {
  Ui_SetText(dlg, IDC_EDT_Date, gAccNew.EcmDate);
  Ui_SetText(dlg, IDC_EDT_Time, gAccNew.EcmTime);
}

}  // namespace

intptr_t EcmDateTime_ScreenCB(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Init) {
    Ui_SetCheck(dlg, IDC_EDT_Program, gAcc_SetEcmDateTime != 0);
    Show(dlg);
  } else if (ev.msg == UiMsg_Command) {
    switch (ev.id) {
      case IDC_EDT_Now: {
        SysTime t;
        Sys_LocalTime(t);
        // Both texts come from the one clock reading in t, so date and time belong together even
        // around midnight. The form is month-day-year, such as "03-09-2025".
        gAccNew.EcmDate = Two(t.wMonth) + "-" + Two(t.wDay) + "-" + std::to_string(t.wYear);
        gAccNew.EcmTime = Two(t.wHour) + ":" + Two(t.wMinute) + ":" + Two(t.wSecond);
        Show(dlg);
        break;
      }
      case IDC_EDT_Program: gAcc_SetEcmDateTime = Ui_GetCheck(dlg, IDC_EDT_Program) ? 1 : 0; break;
      case IDC_EDT_Exit:
      // Id 2 closes the dialog just as Exit does. Neither undoes anything, since each change was
      // stored when it was made.
      case 2: Ui_EndDialog(dlg, 0); break;
      default: break;
    }
  }
  return 0;
}

// The return value is 0 however the dialog was closed, so it tells a caller nothing about changes.
int32_t EcmDateTime_Screen(UiHandle owner) {
  UiHandle dlg = Ui_DialogCreate(owner, kEcmDateTimeDialog, EcmDateTime_ScreenCB);
  Ui_SetDialogColors(dlg, kPageGrey, UiColor_Default);
  Page_AddControls(dlg, kEcmDateTimeControls);
  Ui_DialogModal(dlg);
  return 0;
}
