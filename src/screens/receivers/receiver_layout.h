// What the zone receiver's page and dialogs share: the two columns of a
// "Current Settings" / "New Settings" screen declared once as rows, the
// frame of the modal dialogs, and the transmit-power list.
//
// A RcvrColumnRow is one control in each column at the same place relative
// to its column (Dx, Y); Rcvr_Columns expands a table of them into the
// toolkit's control rows: the New column first (the tab order), then the
// controls between the columns, then the Current column.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/pages/page_decl.h"
#include "platform/ui/ui.h"

struct RcvrColumnRow {
  int CurId, NewId;  // 0: no control on that side
  UiKind CurKind, NewKind;
  uint32_t CurStyle, NewStyle;
  const char* CurText;
  const char* NewText;  // nullptr: the Current text
  int Dx, Y, W, H;
  uint8_t Font;
  PageColors Colors;
};

// A row of one kind on both sides (labels and frames: style and colours
// alike).
constexpr RcvrColumnRow Rcvr_Twin(int curId, int newId, UiKind kind, uint32_t style, const char* text, int dx, int y,
                                  int w, int h, uint8_t font, PageColors colors = PageColors_Page) {
  return {curId, newId, kind, kind, style, style, text, nullptr, dx, y, w, h, font, colors};
}
// A value box: read-only on the Current side, editable on the New side.
constexpr RcvrColumnRow Rcvr_Box(int curId, int newId, int dx, int y, int w = 40) {
  return {curId, newId, UiKind_Edit, UiKind_Edit, kPageS_CurBox, kPageS_NewBox, "", nullptr, dx, y, w, 12, 1,
          PageColors_System};
}
// A check box on both sides.
constexpr RcvrColumnRow Rcvr_Check(int curId, int newId, const char* text, int dx, int y, int w,
                                   const char* newText = nullptr, uint8_t font = 1) {
  return {curId, newId, UiKind_CheckBox, UiKind_CheckBox, kPageS_CurCheck, kPageS_NewCheck, text, newText,
          dx, y, w, 10, font, PageColors_Page};
}

template <size_t N>
std::vector<PageControl> Rcvr_Columns(const RcvrColumnRow (&rows)[N], int curX, int newX,
                                      const std::vector<PageControl>& middle) {
  std::vector<PageControl> out;
  for (const RcvrColumnRow& r : rows)
    if (r.NewId != 0)
      out.push_back({r.NewId, r.NewKind, r.NewStyle, r.NewText ? r.NewText : r.CurText, newX + r.Dx, r.Y, r.W, r.H,
                     r.Font, r.Colors});
  out.insert(out.end(), middle.begin(), middle.end());
  for (const RcvrColumnRow& r : rows)
    if (r.CurId != 0)
      out.push_back({r.CurId, r.CurKind, r.CurStyle, r.CurText, curX + r.Dx, r.Y, r.W, r.H, r.Font, r.Colors});
  return out;
}

// The modal dialogs of the receiver: caption, size, the controls (made by
// Rcvr_Columns), the handler. Light grey, centred, with a close box; shown
// modally, returning when it has closed.
void Rcvr_RunDialog(UiHandle owner, const std::string& caption, int w, int h, const std::vector<PageControl>& controls,
                    UiHandler handler, void (*beforeShow)(UiHandle dlg) = nullptr);

// Exit of every receiver dialog: its click or accelerator, Esc and the close
// box (id 2).
constexpr int IDC_RCVR_DlgExit = 0x7D0;
inline bool Rcvr_IsExit(const UiEvent& ev) {
  return ev.msg == UiMsg_Command && (ev.id == 2 || (ev.id == IDC_RCVR_DlgExit && (ev.code == 0 || ev.code == 1)));
}

// ---- Transmit power ----

// The four power codes' list entries ("  0 dBm" ... "-18 dBm"), code k at
// position k - 1; the list opens on the Down key. The count is not used.
void Rf_TxPowerList(UiHandle dlg, int id, int count);
// The Current text of a power code: "   0 dBm" ... " -18 dBm", any other
// code through "####0".
std::string Rf_TxPowerText(int32_t code);
// A notification of a New power list: the code of the selected entry (1
// with none), selected again, stored into code.
void Rf_TxPowerTake(UiHandle dlg, int id, int32_t& code);
