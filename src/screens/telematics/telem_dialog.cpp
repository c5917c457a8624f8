// The telematics dialogs' frame and twin columns (telem_dialog.h).
#include "screens/telematics/telem_dialog.h"

#include <vector>

namespace {

// The common look and life of the telematics dialogs come from here. TelemDialog_Create turns one
// table of control pairs into two columns, adds the caller's extra controls and the frame parts,
// and hands the whole list to the page code. TelemDialog_Run then blocks until a handler, through
// TelemDialog_Closing, ends the dialog. The remaining functions are stateless helpers for text
// length, a four-way option group and whole numbers.
constexpr uint32_t kDialogStyle = UiD_Caption | UiD_SysMenu | UiD_MinimizeBox | UiD_Center;

// Makes one control of a pair. The table holds the New position, and the Current one is derived
// from it: X 340 with a dx of 320 gives 20.
PageControl TwinFor(const TwinControl& t, bool current, int dx) {
  const int id = current ? t.CurId : t.NewId;
  const int x = current ? t.X - dx : t.X;
  // CurDy lets a Current control sit slightly lower than its twin: Y 327 with a CurDy of 1 gives
  // 328.
  const int y = current ? t.Y + t.CurDy : t.Y;
  // Current controls get no tab stop, so the keyboard moves through the New column only.
  const uint32_t tab = current ? 0u : uint32_t{UiS_TabStop};
  const uint32_t box = UiS_AutoHScroll | UiS_Border | (current ? uint32_t{UiS_ReadOnly} : tab);
  switch (t.Kind) {
    case Twin_Label: return {id, UiKind_Label, 0, t.Text, x, y, t.W, t.H, 1, PageColors_Page};
    case Twin_LabelRight: return {id, UiKind_Label, UiS_Right, t.Text, x, y, t.W, t.H, 1, PageColors_Page};
    case Twin_Heading: return {id, UiKind_Label, UiS_Center, t.Text, x, y, t.W, t.H, 5, PageColors_Section};
    case Twin_Frame: return {id, UiKind_Frame, 0, "", x, y, t.W, t.H};
    case Twin_Text: return {id, UiKind_Edit, box, "", x, y, t.W, t.H, 1};
    case Twin_Number: return {id, UiKind_Edit, box | UiS_Right, "", x, y, t.W, t.H, 1};
    case Twin_Password: return {id, UiKind_Edit, box | UiS_Password, "", x, y, t.W, t.H, 1};
    // Read-only in both columns and without a tab stop, for values that are shown but never typed.
    case Twin_Value:
      return {id, UiKind_Edit, UiS_ReadOnly | UiS_Right | UiS_Border, "", x, y, t.W, t.H, 1};
    case Twin_Centred: return {id, UiKind_Edit, box | UiS_Center, "", x, y, t.W, t.H, 1};
    case Twin_Combo: return {id, UiKind_Combo, tab, "", x, y, t.W, t.H, 1};
    case Twin_Check: return {id, UiKind_CheckBox, tab, t.Text, x, y, t.W, t.H, 1, PageColors_Page};
    case Twin_Radio: return {id, UiKind_Radio, 0, t.Text, x, y, t.W, t.H, 1, PageColors_Page};
    // Starts a new option group. The Twin_Radio entries that follow belong to it, so the first
    // option must stand directly before them in the table.
    case Twin_RadioFirst:
      return {id, UiKind_Radio, UiS_Group | tab, t.Text, x, y, t.W, t.H, 1, PageColors_Page};
  }
  // A kind outside the listed ones falls back to a plain label, so each path returns a control.
  return {id, UiKind_Label, 0, t.Text, x, y, t.W, t.H};
}

}  // namespace

UiHandle TelemDialog_Create(UiHandle owner, const TelemFrame& f, UiHandler handler, const TwinControl* twins,
                            size_t twinCount, int dx, const PageControl* extra, size_t extraCount) {
  const UiDialogDef def{f.Caption, 0, 0, f.W, f.H, kDialogStyle, nullptr, 0};
  UiHandle dlg = Ui_DialogCreate(owner, def, handler);
  Ui_SetDialogColors(dlg, kPageGrey, UiColor_Default);

  std::vector<PageControl> controls;
  // The New column is added before the Current one. An id of 0 means that a pair has no control on
  // that side, so one-sided rows are possible.
  for (bool current : {false, true})
    for (size_t i = 0; i < twinCount; ++i)
      if ((current ? twins[i].CurId : twins[i].NewId) != 0) controls.push_back(TwinFor(twins[i], current, dx));
  // Extra controls keep their given position; dx does not apply to them.
  for (size_t i = 0; i < extraCount; ++i) controls.push_back(extra[i]);

  const int e = 3;
  // The band fills the gap between the columns: with BandX 240 it covers 240 to 320, and title and
  // Exit button are inset by 5.
  controls.push_back({f.BandId, UiKind_Rect, 0, "", f.BandX, 0, 80, f.H, 0, PageColors_White});
  // EdgeIds run top, bottom, left, right.
  controls.push_back({f.EdgeIds[0], UiKind_Rect, 0, "", 0, 0, f.W, e, 0, PageColors_White});
  controls.push_back({f.EdgeIds[1], UiKind_Rect, 0, "", 0, f.H - e, f.W, e, 0, PageColors_White});
  controls.push_back({f.EdgeIds[2], UiKind_Rect, 0, "", 0, 0, e, f.H, 0, PageColors_White});
  controls.push_back({f.EdgeIds[3], UiKind_Rect, 0, "", f.W - e, 0, e, f.H, 0, PageColors_White});
  controls.push_back({f.TitleId, UiKind_Label, UiS_Center, f.Title, f.BandX + 5, 5, 70, f.TitleH, 6,
                      PageColors_RedOnWhite});
  controls.push_back({f.HeadIds[0], UiKind_Label, UiS_Center, "Current Settings", f.HeadX[0], 3, f.HeadW, 10, 4,
                      PageColors_Page});
  controls.push_back({f.HeadIds[1], UiKind_Label, UiS_Center, "New Settings", f.HeadX[1], 3, f.HeadW, 10, 4,
                      PageColors_Page});
  controls.push_back({f.ExitId, UiKind_Button, kPageS_Button, "Exit", f.BandX + 5, f.ExitY, 70, 20, 2});
  Page_AddControls(dlg, controls.data(), controls.size());
  return dlg;
}

bool TelemDialog_Closing(UiHandle dlg, const TelemFrame& f, const UiEvent& ev) {
  if (ev.msg != UiMsg_Command) return false;
  const bool exit = ev.id == f.ExitId && (ev.code == UiCode_Clicked || ev.code == UiCode_Accel);
  // Id 2 is the standard Windows cancel command, sent for Esc and the close box, so it closes
  // whatever its notification code.
  if (!exit && ev.id != 2) return false;
  Ui_EndDialog(dlg, 0);
  // True tells the handler that the command is used up and must not be processed further.
  return true;
}

int32_t TelemDialog_Run(UiHandle dlg) {
  Ui_DialogModal(dlg);
  return 0;
}

std::string Telem_Cut(const std::string& s, size_t n) { return s.size() > n ? s.substr(0, n) : s; }

void Telem_ShowSecurity(UiHandle dlg, const int (&ids)[4], uint16_t code) {
  // Codes 1 to 4 map to options 0 to 3. Any other code, such as 0 or 9, shows the second option
  // without changing the stored code.
  const int shown = code >= 1 && code <= 4 ? code - 1 : 1;
  for (int k = 0; k < 4; ++k) Ui_SetCheck(dlg, ids[k], k == shown);
}

uint16_t Telem_ClickedSecurity(UiHandle dlg, const int (&ids)[4], int id) {
  // The reverse mapping, counted from 1. A result of 0 means that the id is not in the group or
  // its option is not checked, so it is no valid code.
  for (int k = 0; k < 4; ++k)
    if (ids[k] == id && Ui_GetCheck(dlg, id)) return static_cast<uint16_t>(k + 1);
  return 0;
}

// The value is limited to lo..hi before the cast, so the conversion to int32_t cannot overflow.
int32_t Telem_WholeIn(Real v, int32_t lo, int32_t hi) { return static_cast<int32_t>(Real_RoundClamped(v, lo, hi)); }
