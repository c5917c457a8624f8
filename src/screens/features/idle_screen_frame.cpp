// The window of the idle-control feature screens (idle_screen_frame.h).
#include "screens/features/idle_screen_frame.h"

namespace {

// Ids of the strips and the band; no screen uses them for anything else.
constexpr int kStripIds = 0x7F0;

}  // namespace

int IdleScreen_Run(UiHandle owner, const UiDialogDef& def, UiHandler cb, const PageDecl& decl) {
  UiHandle dlg = Ui_DialogCreate(owner, def, cb);
  Ui_SetDialogColors(dlg, kPageGrey, UiColor_Default);
  const PageControl frame[] = {
      {kStripIds + 0, UiKind_Rect, 0, "", 0, 0, def.w, 3, 0, PageColors_White},
      {kStripIds + 1, UiKind_Rect, 0, "", 0, def.h - 3, def.w, 3, 0, PageColors_White},
      {kStripIds + 2, UiKind_Rect, 0, "", 0, 0, 3, def.h, 0, PageColors_White},
      {kStripIds + 3, UiKind_Rect, 0, "", def.w - 3, 0, 3, def.h, 0, PageColors_White},
      {kStripIds + 4, UiKind_Rect, 0, "", (def.w - 80) / 2, 0, 80, def.h, 0, PageColors_White},
  };
  Page_AddControls(dlg, decl);
  Page_AddControls(dlg, frame);
  return Ui_DialogModal(dlg);
}

bool IdleScreen_IsExit(const UiEvent& ev, int exitId) {
  if (ev.msg != UiMsg_Command) return false;
  if (ev.id == 2) return true;
  return ev.id == exitId && (ev.code == UiCode_Clicked || ev.code == UiCode_Accel);
}
