// The tuning dialogs' frame (tuning_frame.h).
#include "screens/speed_tuning/tuning_frame.h"

namespace {

// Runs dialogs declared as tables. TuningFrame_Show builds one and stays in its modal loop, while
// the dialog's handler passes messages to TuningFrame_Handle, which calls the record's fillers and
// check hook. The gate and group helpers set a column's rows from a feature or flag.
constexpr uint32_t kDialogStyle = UiD_Caption | UiD_SysMenu | UiD_MinimizeBox | UiD_ModalFrame | UiD_Center;

bool IsNewFlag(const TuningDialog& d, const UiEvent& ev) {
  const PageField* f = Page_FindField(d.Page, ev.id);
  // Comparing with NewId keeps a Current check box from running OnCheck; an id without a field
  // gives null.
  return f != nullptr && f->Kind == PageF_Flag && ev.id == f->NewId;
}

// Zero means nothing is saved, so a first activation leaves the focus alone.
void KeepFocus(UiHandle* saved, bool activated) {
  if (!activated) {
    *saved = Ui_FocusHandle();
  } else if (*saved != 0) {
    Ui_SetFocusHandle(*saved);
    *saved = 0;
  }
}

}  // namespace

int TuningFrame_Show(UiHandle owner, const TuningDialog& d, UiHandler handler) {
  const UiDialogDef def{d.Caption, 0, 0, d.Width, d.Height, kDialogStyle, nullptr, 0};
  const UiHandle dlg = Ui_DialogCreate(owner, def, handler);
  Ui_SetDialogColors(dlg, kPageGrey, UiColor_Default);
  Page_AddControls(dlg, d.Page);
  Ui_DialogModal(dlg);
  return 0;
}

intptr_t TuningFrame_Handle(UiHandle dlg, const TuningDialog& d, const UiEvent& ev) {
  switch (ev.msg) {
    case UiMsg_Init:
      if (d.FillCur) d.FillCur(dlg);
      if (d.FillNew) d.FillNew(dlg);
      break;
    case UiMsg_Activate:
      if (d.SavedFocus) KeepFocus(d.SavedFocus, ev.code != 0);
      break;
    case UiMsg_Command:
      // The field rule runs first, so OnCheck sees the flag already stored.
      if (Page_TakeCommand(dlg, d.Page, ev) && IsNewFlag(d, ev) && d.OnCheck) d.OnCheck(dlg);
      if (ev.id == 2 || (d.ExitId != 0 && ev.id == d.ExitId && TuningFrame_Clicked(ev))) Ui_EndDialog(dlg, 0);
      break;
    default: break;
  }
  return 0;
}

void TuningFrame_Gate(const PageColumn& c, bool feature, size_t enableRow, bool clearFlag) {
  if (!feature) {
    // This writes the setting itself, so merely filling the column can change it.
    if (clearFlag) c.Field(enableRow).Set(0);
    c.Check(enableRow, false);
    c.Enable(enableRow, false);
    return;
  }
  c.Enable(enableRow, true);
  c.Show(enableRow);
}

// The rows index the field table; turning a group off leaves its settings alone.
void TuningFrame_ShowGroup(const PageColumn& c, bool on, std::initializer_list<size_t> rows) {
  for (size_t r : rows) {
    c.Enable(r, on);
    if (on)
      c.Show(r);
    else if (c.Row(r).Kind == PageF_Flag)
      c.Check(r, false);
    else
      c.NA(r);
  }
}
