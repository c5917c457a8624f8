// The frame of the speed-control tuning and option dialogs: one builder,
// one handler part, one look, written once and declared per dialog as
// tables (docs/speed-tuning.md).
//
// A dialog is
//   - its control table (PageControl[], app/pages/page_decl.h), written with
//     the element makers below so that each row says what it is (title,
//     white band, heading, section frame and header, label, box, check box,
//     button, note);
//   - its field table (PageField[]): per value the Current and New control,
//     the field, the mask and the range of a taken value. A one-column
//     dialog leaves the Current side empty (CurId 0) and names its field as
//     the New one;
//   - a TuningDialog record tying them to the caption, the size and the
//     dialog's fillers;
//   - its own named handler, which acts on what is its own and hands every
//     other message to TuningFrame_Handle.
//
// What the frame does (TuningFrame_Handle):
//   init        FillCur, then FillNew (either may be absent)
//   activation  with SavedFocus: keeps the focused control on deactivation
//               and gives it the focus back on activation
//   command     the field rule (Page_TakeCommand): a New box is taken when
//               it loses the focus, read as a number, clipped silently to
//               its range (or handed to the row's edit procedure) and
//               written back through its mask; a New check box stores 1 or
//               0 and then OnCheck runs; a click on a Current check box is
//               undone. Then the closing rule: id 2 (Esc, the close box)
//               ends the dialog with 0, and so does ExitId on code 0 or 1.
//
// Look: the dialog is grey RGB(219, 219, 219); labels, check boxes and
// notes blend into it. Fonts are "Arial" at the FontTable entry each row
// names: 1 fields, labels, check boxes and short notes, 2 push buttons, 3
// long notes, 4 column headings, 5 section headers, 6 the title.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "app/pages/page_decl.h"
#include "platform/ui/ui.h"

// ---- The dialog ----

struct TuningDialog {
  const char* Caption;
  int Width, Height;               // dialog units
  PageDecl Page;                   // controls and fields
  void (*FillCur)(UiHandle dlg);   // the Current filler: once, at init (nullptr: none)
  void (*FillNew)(UiHandle dlg);   // the New filler, or a one-column dialog's fill: at init
  void (*OnCheck)(UiHandle dlg);   // after a New check box was stored (nullptr: nothing)
  int ExitId = 0;                  // the "Exit" button (0: none)
  UiHandle* SavedFocus = nullptr;  // focus keeping across deactivation (nullptr: none)
};

// Builds the dialog owned by owner (caption, size, centred, grey; every
// control in table order, then fonts and colours), shows it modally with
// handler and returns when it has ended; the result is always 0.
int TuningFrame_Show(UiHandle owner, const TuningDialog& d, UiHandler handler);

// The frame's part of a dialog's handler (above). Returns 0, the default
// processing, as a dialog handler does.
intptr_t TuningFrame_Handle(UiHandle dlg, const TuningDialog& d, const UiEvent& ev);

// Whether ev is a push button's command (code 0, a click, or 1, its
// keyboard equivalent).
inline bool TuningFrame_Clicked(const UiEvent& ev) { return ev.code == UiCode_Clicked || ev.code == UiCode_Accel; }

// ---- Settings an opening corrects ----

// The settings a screen's opening may correct (a flag forced off without
// its feature, a value brought into range, a default for none): Hold
// before the opening notes what the module held, Corrected after it what
// the opening made of them, and Restore as the screen closes puts back the
// module's own value into each setting that still holds its correction.
// The screen shows and works with the corrections; a value the user
// changed stays as the user left it, and one nobody touched reaches the
// module as the module held it.
class TuningFrame_OpeningHold {
 public:
  TuningFrame_OpeningHold(std::initializer_list<int32_t*> flags, std::initializer_list<Real*> values)
      : flags_(flags), values_(values) {}
  void Hold() {
    flagsHeld_.clear();
    valuesHeld_.clear();
    for (int32_t* f : flags_) flagsHeld_.push_back(*f);
    for (Real* v : values_) valuesHeld_.push_back(*v);
  }
  void Corrected() {
    flagsMade_.clear();
    valuesMade_.clear();
    for (int32_t* f : flags_) flagsMade_.push_back(*f);
    for (Real* v : values_) valuesMade_.push_back(*v);
  }
  void Restore() {
    if (flagsMade_.size() == flags_.size() && valuesMade_.size() == values_.size()) {
      for (size_t i = 0; i < flags_.size(); ++i)
        if (*flags_[i] == flagsMade_[i]) *flags_[i] = flagsHeld_[i];
      for (size_t i = 0; i < values_.size(); ++i)
        if (*values_[i] == valuesMade_[i]) *values_[i] = valuesHeld_[i];
    }
    flagsMade_.clear();
    valuesMade_.clear();
  }

 private:
  std::vector<int32_t*> flags_;
  std::vector<Real*> values_;
  std::vector<int32_t> flagsHeld_, flagsMade_;
  std::vector<Real> valuesHeld_, valuesMade_;
};

// ---- Column helpers for fillers (the N/A rule) ----

// A group's enable box on one column: with the feature the box is enabled
// and shows its flag; without it the box is shown unchecked and disabled
// and, with clearFlag, the flag is set to 0 in the settings.
void TuningFrame_Gate(const PageColumn& c, bool feature, size_t enableRow, bool clearFlag = true);
// The members of a group on one column: on, each is enabled and shows its
// field; off, boxes show "N/A", check boxes are cleared, and all are
// disabled.
void TuningFrame_ShowGroup(const PageColumn& c, bool on, std::initializer_list<size_t> rows);

// ---- Element makers for control tables ----

constexpr uint32_t kTf_Label = UiS_Right;

// The title: centred red text on white, font 6.
constexpr PageControl Tf_Title(int id, const char* text, int x, int y, int w = 70, int h = 30) {
  return {id, UiKind_Label, UiS_Center, text, x, y, w, h, 6, PageColors_RedOnWhite};
}
// A white band or edge strip.
constexpr PageControl Tf_Band(int id, int x, int y, int w, int h) {
  return {id, UiKind_Rect, 0, "", x, y, w, h, 0, PageColors_White};
}
// A column heading ("Current Settings", "New Settings"), font 4 (3 where a
// dialog says so).
constexpr PageControl Tf_Heading(int id, const char* text, int x, int y = 3, int w = 180, int h = 10,
                                 uint8_t font = 4) {
  return {id, UiKind_Label, UiS_Center, text, x, y, w, h, font, PageColors_Page};
}
// A section: its etched frame, and the centred header over its top 10
// units on a coloured band (light blue unless the dialog's look says
// otherwise), font 5.
constexpr PageControl Tf_Frame(int id, int x, int y, int w, int h) {
  return {id, UiKind_Frame, 0, "", x, y, w, h};
}
constexpr PageControl Tf_Header(int id, const char* text, int x, int y, int w, int h = 10,
                                PageColors band = PageColors_Section) {
  return {id, UiKind_Label, UiS_Center, text, x, y, w, h, 5, band};
}
// A right-aligned field label, font 1.
constexpr PageControl Tf_Label(int id, const char* text, int x, int y, int w = 117, int h = 10) {
  return {id, UiKind_Label, kTf_Label, text, x, y, w, h, 1, PageColors_Page};
}
// A left-aligned note (font 1, 3 for long notes).
constexpr PageControl Tf_Note(int id, const char* text, int x, int y, int w, int h, uint8_t font = 1) {
  return {id, UiKind_Label, 0, text, x, y, w, h, font, PageColors_Page};
}
// Text boxes: editable (right-aligned, in the tab order) and display-only
// (read-only, outside the tab order). align replaces the right alignment
// where a dialog's boxes are left-aligned.
constexpr PageControl Tf_NewBox(int id, int x, int y, int w = 40, int h = 13, uint32_t align = UiS_Right) {
  return {id, UiKind_Edit, UiS_TabStop | align | UiS_AutoHScroll | UiS_Border, "", x, y, w, h, 1};
}
constexpr PageControl Tf_CurBox(int id, int x, int y, int w = 40, int h = 13, uint32_t align = UiS_Right) {
  return {id, UiKind_Edit, UiS_ReadOnly | align | UiS_AutoHScroll | UiS_Border, "", x, y, w, h, 1};
}
// Check boxes: editable (in the tab order) and Current (outside it, text
// vertically centred).
constexpr PageControl Tf_NewCheck(int id, const char* text, int x, int y, int w, int h = 10) {
  return {id, UiKind_CheckBox, kPageS_NewCheck, text, x, y, w, h, 1, PageColors_Page};
}
constexpr PageControl Tf_CurCheck(int id, const char* text, int x, int y, int w, int h = 10) {
  return {id, UiKind_CheckBox, kPageS_CurCheck, text, x, y, w, h, 1, PageColors_Page};
}
// A push button, font 2.
constexpr PageControl Tf_Button(int id, const char* text, int x, int y, int w = 70, int h = 20) {
  return {id, UiKind_Button, kPageS_Button, text, x, y, w, h, 2};
}

// ---- Rows the two columns share ----

// A labelled box at its Current place; the New column's twin lies dx to the
// right. The label is right-aligned, 10 high, 2 below the box's top.
struct TfBoxRow {
  int curLabel, newLabel, curBox, newBox;
  const char* text;
  int labelX, labelW, boxX, y;
};

// One column's labels and boxes of rows, in row order (label, then box):
// the New side's boxes editable, the Current side's display-only.
template <size_t N>
constexpr std::array<PageControl, 2 * N> Tf_BoxColumn(const TfBoxRow (&rows)[N], PageSide side, int dx,
                                                      uint32_t align = UiS_Right) {
  std::array<PageControl, 2 * N> out{};
  const bool neu = side == PageSide_New;
  const int off = neu ? dx : 0;
  for (size_t i = 0; i < N; ++i) {
    const TfBoxRow& r = rows[i];
    out[2 * i] = Tf_Label(neu ? r.newLabel : r.curLabel, r.text, r.labelX + off, r.y + 2, r.labelW);
    out[2 * i + 1] = neu ? Tf_NewBox(r.newBox, r.boxX + off, r.y, 40, 13, align)
                         : Tf_CurBox(r.curBox, r.boxX + off, r.y, 40, 13, align);
  }
  return out;
}

// Joins pieces of a control table, in order (creation order is the tab
// order).
template <size_t... N>
constexpr std::array<PageControl, (N + ...)> Tf_Join(const std::array<PageControl, N>&... parts) {
  std::array<PageControl, (N + ...)> out{};
  size_t n = 0;
  ((std::copy(parts.begin(), parts.end(), out.begin() + static_cast<std::ptrdiff_t>(n)), n += parts.size()), ...);
  return out;
}

// A control table kept as a std::array, as a dialog's declaration takes it.
template <size_t N, size_t M>
constexpr PageDecl Page_Decl(const std::array<PageControl, N>& controls, const PageField (&fields)[M],
                             MaskUnits units = kMaskUnits_Common) {
  return PageDecl{controls.data(), N, fields, M, units};
}
