// The self-closing confirmation boxes.
//
//   "Programming Successful"  shown -> Init posts 0x7E9 -> 0x7E9: redraw,
//                             wait 2000 ms without taking messages, end 0
//   "Load Changes Complete"   shown -> Init starts timer 350 (1000 ms) ->
//                             timer 350: kill it, end 0
//                             deactivation keeps the focused control,
//                             activation gives it back
#include "app/pages/confirm_boxes.h"

#include "app/app_state.h"
#include "app/pages/pages_state.h"
#include "platform/sys/clock.h"

UiHandle gLoadChangesSavedFocus = 0;

namespace {

constexpr int kIdProgrammingText = 0x582;
const UiControl kProgrammingControls[] = {
    {kIdProgrammingText, UiKind_Label, UiS_Center, "Programming Completed Successfully !!", 20, 22, 260, 15},
};

const UiControl kLoadChangesControls[] = {
    {0x7c7, UiKind_Label, UiS_Center, "Load Changes", 0, 0, 300, 14},
    {0x7cb, UiKind_Label, UiS_Center, "Complete !!", 50, 45, 200, 20},
    {0x7ca, UiKind_Rect, 0, "", 0, 90, 300, 30},
    {0x7c8, UiKind_Rect, 0, "", 0, 0, 3, 120},
    {0x7c9, UiKind_Rect, 0, "", 297, 0, 3, 120},
};

constexpr UiColor kConfirmBoxesWhite = Ui_Rgb(255, 255, 255);
constexpr UiColor kPageBack = Ui_Rgb(219, 219, 219);

}  // namespace

intptr_t ProgrammingSuccessful_Callback(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Init) {
    Ui_PostMessage(dlg, WM_PROGRAMMING_SUCCESSFUL_END);
  } else if (ev.msg == WM_PROGRAMMING_SUCCESSFUL_END) {
    // The box is on the screen now: paint it fully, then hold it.
    Ui_Redraw(dlg);
    Sys_SleepMs(kProgrammingSuccessfulMs);
    Ui_EndDialog(dlg, 0);
  }
  return 0;  // commands, including the label's, are ignored
}

int Show_Programming_Successful(UiHandle hOwner) {
  const UiDialogDef def{"Programming Successful", 264, 247, 296, 65,
                        UiD_Caption | UiD_SysMenu | UiD_MinimizeBox | UiD_ModalFrame | UiD_OwnerRelative, nullptr,
                        0};
  UiHandle dlg = Ui_DialogCreate(hOwner, def, ProgrammingSuccessful_Callback);
  Ui_AddControls(dlg, kProgrammingControls);
  // A font of its own, independent of the font table.
  Ui_SetFont(dlg, kIdProgrammingText, UiFont{"MS Sans Serif", 14, true});
  Ui_DialogModal(dlg);
  return 0;
}

intptr_t LoadChangesComplete_Callback(UiHandle dlg, const UiEvent& ev) {
  switch (ev.msg) {
    case UiMsg_Init:
      // Without a timer the box would never close: end it at once then.
      if (!Ui_SetTimer(dlg, kLoadChangesTimerId, kLoadChangesMs)) Ui_EndDialog(dlg, 0);
      break;
    case UiMsg_Timer:
      if (ev.id == kLoadChangesTimerId) {
        Ui_KillTimer(dlg, kLoadChangesTimerId);
        Ui_EndDialog(dlg, 0);
      }
      break;
    case UiMsg_Activate:
      if (ev.code == 0) {
        gLoadChangesSavedFocus = Ui_FocusHandle();
      } else if (gLoadChangesSavedFocus != 0) {
        Ui_SetFocusHandle(gLoadChangesSavedFocus);
        gLoadChangesSavedFocus = 0;
      }
      break;
    default:
      break;
  }
  return 0;
}

int Show_Load_Changes_Complete(UiHandle hOwner) {
  const UiDialogDef def{"Load Changes Complete", 0, 0, 300, 120, UiD_Caption | UiD_ModalFrame | UiD_Center, nullptr,
                        0};
  UiHandle dlg = Ui_DialogCreate(hOwner, def, LoadChangesComplete_Callback);
  Ui_SetDialogColors(dlg, kPageBack, UiColor_Default);
  Ui_AddControls(dlg, kLoadChangesControls);
  Ui_SetColors(dlg, 0x7c7, kConfirmBoxesWhite, Ui_Rgb(255, 0, 0));
  Ui_SetColors(dlg, 0x7cb, kPageBack, UiColor_Default);
  for (int id : {0x7ca, 0x7c8, 0x7c9}) Ui_SetColors(dlg, id, kConfirmBoxesWhite, UiColor_Default);
  Ui_SetFont(dlg, 0x7c7, UiFont{"Arial", FontTable[6].Points, FontTable[6].Bold != 0});
  Ui_SetFont(dlg, 0x7cb, UiFont{"Arial", FontTable[9].Points, FontTable[9].Bold != 0});
  Ui_DialogModal(dlg);
  return 0;
}
