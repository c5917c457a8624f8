// The firmware stream's progress box: Reflash_Progress and its handler
// Reflash_Progress_Callback.
//
// States: waiting for the private post (WM_USER + 1000, posted on
// initialisation) -> streaming (inside that post's handler, the dialog's
// messages pumped once per record) -> ended (the handler ends the dialog).
// Escape or the close box while streaming asks "Abort the process?"; Yes
// sets gReflashAbort, and the stream stops before its next record.
#include "platform/sys/message_box.h"
#include "link/reflash_stream.h"
#include "platform/ui/ui.h"

namespace {

constexpr int kIdProgress = 0xC00;
constexpr int kIdLabel = 0xC02;
constexpr unsigned kMsgStart = Ui_User(1000);

const UiControl kControls[] = {
    {kIdLabel, UiKind_Label, UiS_Center, "Processed:", 55, 32, 90, 10},
    {kIdProgress, UiKind_Progress, 0, "", 5, 12, 190, 12},
};

const UiDialogDef kDialog = {"Re-Flash Status:", 0, 0, 200, 70, UiD_Caption | UiD_ModalFrame | UiD_Center,
                             nullptr, 0};

}  // namespace

intptr_t Reflash_Progress_Callback(UiHandle dlg, const UiEvent& ev) {
  switch (ev.msg) {
    case UiMsg_Init:
      Ui_PostMessage(dlg, kMsgStart);
      return 0;
    case UiMsg_Command:
      if (ev.id == 2) {
        if (Msg_Box("Abort the process?", "Abort?", MsgBox_YesNo | MsgBox_IconQuestion) == MsgBox_IdYes)
          gReflashAbort = 1;
        return 1;  // the stream ends the dialog itself
      }
      return 0;
    default:
      if (ev.msg == kMsgStart) {
        Ui_ProgressSetRange(dlg, kIdProgress, 0, gReflashLineCount);
        Ui_ProgressSetStep(dlg, kIdProgress, 1);
        Reflash_Stream([dlg](int, int, const std::string& label) {
          Ui_ProgressStep(dlg, kIdProgress);
          Ui_SetText(dlg, kIdLabel, label);
          Ui_PumpMessages(dlg);
        });
        Ui_EndDialog(dlg, 0);
        return 1;
      }
      return 0;
  }
}

void Reflash_Progress(intptr_t parent) {
  UiHandle dlg = Ui_DialogCreate(static_cast<UiHandle>(parent), kDialog, Reflash_Progress_Callback);
  if (dlg == 0) {
    gReflashOk = 0;
    return;
  }
  Ui_AddControls(dlg, kControls);
  Ui_SetDialogColors(dlg, Ui_Rgb(222, 192, 192), UiColor_Default);
  Ui_DialogModal(dlg);
}
