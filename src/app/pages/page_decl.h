// Settings pages and dialogs declared as tables.
//
// Every settings screen shows "Current Settings" beside "New Settings": a
// read-only Current control and an editable New twin per value. A screen is
// declared with two constant tables and handled by three procedures:
//
//   PageControl[]  every control: the toolkit's control row (id, kind,
//                  style, text, x, y, w, h in dialog units) plus the
//                  FontTable entry of its "Arial" font and its colours.
//                  Creation order is the tab order.
//   PageField[]    the column of values: per row the kind of value, the
//                  Current control beside its New twin, the Current and New
//                  field, the format mask, the New range, the message shown
//                  for a value outside it, and an optional edit procedure.
//
//   Page_AddControls(page, decl)        builds the controls, fonts, colours
//   Page_ShowColumn(page, decl, side)   fills one column from its fields
//   Page_TakeCommand(page, decl, ev)    takes New edits, keeps Current display-only
//
// Taking a New edit (a number box that lost the focus, 0x200): the text's
// leading number is read; a row without a message clips it (above the
// upper limit: the limit; else below the lower limit: the limit), a row
// with a message shows the message for a value outside the range and keeps
// the New field as it was; then the field is stored (an integer field takes
// the clipped value rounded half to even, so the clip decides before the
// field's width can wrap it) and the box is written back through the mask.
// A box that shows "N/A" or is greyed stores nothing: a filler may grey
// the focused box, which then loses the focus with "N/A" in it. Nor does a
// box the focus only passed through (Page_LeftTyped): its edit procedure
// is not run either.
// A check box stores 1 or 0, a radio row its option value. A click on a
// Current check box or radio is undone at once: the Current column changes
// only through its filler.
//
// docs/toolkit.md ("Declaring a settings page") shows the shift-lock page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "foundation/format_mask.h"
#include "foundation/real.h"
#include "platform/ui/ui.h"

// ---- Controls ----

// Colours of a control (text on background).
enum PageColors : uint8_t {
  PageColors_System,     // system colours: value boxes, buttons, frames
  PageColors_Page,       // default text on the page grey RGB(219, 219, 219), as the
                         // page dialog's colours give it (so it blends into frames)
  PageColors_Section,    // default text on light blue RGB(165, 187, 255)
  PageColors_SectionRose,  // default text on rose RGB(255, 187, 165) (option dialogs' headers)
  PageColors_RedOnWhite, // red text on white (page titles)
  PageColors_RedOnPage,  // red text on the page grey
  PageColors_White,      // default text on white
  PageColors_Salmon,     // default text on light salmon RGB(255, 187, 165) (group headers)
};

constexpr UiColor kPageGrey = Ui_Rgb(219, 219, 219);
constexpr UiColor kPageSectionBlue = Ui_Rgb(165, 187, 255);
constexpr UiColor kPageSectionRose = Ui_Rgb(255, 187, 165);
constexpr UiColor kPageWhite = Ui_Rgb(255, 255, 255);
constexpr UiColor kPageRed = Ui_Rgb(255, 0, 0);
constexpr UiColor kPageBlue = Ui_Rgb(0, 0, 255);
constexpr UiColor kPageSalmon = Ui_Rgb(255, 187, 165);

// One control of a page: the toolkit's row, then the font and colours.
struct PageControl {
  int Id;
  UiKind Kind;
  uint32_t Style;
  const char* Text;
  int X, Y, W, H;
  uint8_t Font = 0;   // FontTable entry 1..9 of an "Arial" font; 0 keeps the dialog font
  PageColors Colors = PageColors_System;
};

// The styles every page uses.
constexpr uint32_t kPageS_CurBox = UiS_ReadOnly | UiS_Right | UiS_AutoHScroll | UiS_Border;
constexpr uint32_t kPageS_NewBox = UiS_TabStop | UiS_Right | UiS_AutoHScroll | UiS_Border;
constexpr uint32_t kPageS_CurCheck = UiS_VCenter;  // no tab stop; the handler undoes its clicks
constexpr uint32_t kPageS_NewCheck = UiS_TabStop;
constexpr uint32_t kPageS_Button = UiS_TabStop;

// ---- Fields ----

// A field of a settings record, by address and type.
class PageRef {
 public:
  enum Type : uint8_t { None, Real80, Int32, UInt16, Int16, UInt8, Text };
  constexpr PageRef() = default;
  constexpr PageRef(Real* p) : type_(Real80), p_(p) {}
  constexpr PageRef(int32_t* p) : type_(Int32), p_(p) {}
  constexpr PageRef(uint16_t* p) : type_(UInt16), p_(p) {}
  constexpr PageRef(int16_t* p) : type_(Int16), p_(p) {}
  constexpr PageRef(uint8_t* p) : type_(UInt8), p_(p) {}
  constexpr PageRef(std::string* p) : type_(Text), p_(p) {}

  bool Empty() const { return type_ == None; }
  // The value as a number (a text reads through the number reader).
  Real Get() const;
  // Stores v: a real as it is, an integer field the value rounded half to
  // even and cut to the field's width, a text its shortest decimal form.
  void Set(Real v) const;
  std::string GetText() const;
  void SetText(const std::string& s) const;

 private:
  Type type_ = None;
  void* p_ = nullptr;
};

// A limit of the New range: a constant, or a value the module type sets
// (read when the edit is taken).
class PageLimit {
 public:
  constexpr PageLimit() = default;
  constexpr PageLimit(Real v) : set_(true), value_(v) {}
  constexpr PageLimit(double v) : set_(true), value_(v) {}
  constexpr PageLimit(int v) : set_(true), value_(v) {}
  constexpr PageLimit(const Real* var) : set_(true), var_(var) {}
  bool Set() const { return set_; }
  Real Get() const { return var_ ? *var_ : value_; }

 private:
  bool set_ = false;
  Real value_ = 0;
  const Real* var_ = nullptr;
};

enum PageFieldKind : uint8_t {
  PageF_Number,   // edit box: the field through the mask
  PageF_Percent,  // edit box, shown only: a fraction 0..1 times 100 through the mask
  PageF_Flag,     // check box: checked while the field is not 0
  PageF_Option,   // radio: checked while the field equals Option
  PageF_Text,     // edit box: the text as stored
};

struct PageField;
// Takes a typed New number in place of the standard clip and store.
using PageEdit = void (*)(UiHandle page, const PageField& f, Real typed);

struct PageField {
  PageFieldKind Kind;
  int CurId = 0;                // 0: no Current control
  int NewId = 0;                // 0: no New control
  PageRef Cur = {}, New = {};
  const char* Mask = nullptr;   // numbers and percentages
  PageLimit Lo = {}, Hi = {};   // the New range (unset: no limit)
  const char* Message = nullptr;  // nullptr: clipped silently; else shown for a value outside the range
  PageEdit Edit = nullptr;      // nullptr: the standard take
  int32_t Option = 0;           // radio rows: the field's value for this option
};

// Makes the two PageRef of a twin: PAGE_TWIN(gTessCur, gTessNew, IdleDelayMs).
#define PAGE_TWIN(cur, neu, member) PageRef(&(cur).member), PageRef(&(neu).member)

// A radio row: checked while the field holds value; a click on the New
// radio stores it.
constexpr PageField Page_Option(int curId, int newId, PageRef cur, PageRef neu, int32_t value) {
  PageField f{PageF_Option, curId, newId, cur, neu};
  f.Option = value;
  return f;
}

// ---- A page: its controls and its fields ----

struct PageDecl {
  const PageControl* Controls;
  size_t ControlCount;
  const PageField* Fields;
  size_t FieldCount;
  MaskUnits Units;  // the mask rule of the screen (foundation/format_mask.h)
};

template <size_t N, size_t M>
constexpr PageDecl Page_Decl(const PageControl (&controls)[N], const PageField (&fields)[M],
                             MaskUnits units = kMaskUnits_Common) {
  return PageDecl{controls, N, fields, M, units};
}

enum PageSide : uint8_t { PageSide_Cur, PageSide_New };

// Adds controls in table order, then sets their fonts and colours. The
// array form adds controls a filler creates later (once per page).
void Page_AddControls(UiHandle page, const PageControl* controls, size_t count);
template <size_t N>
inline void Page_AddControls(UiHandle page, const PageControl (&controls)[N]) {
  Page_AddControls(page, controls, N);
}
inline void Page_AddControls(UiHandle page, const PageDecl& d) { Page_AddControls(page, d.Controls, d.ControlCount); }

// The control of a row on one side (0 when the row has none there), and
// its field.
inline int Page_FieldId(const PageField& f, PageSide side) { return side == PageSide_Cur ? f.CurId : f.NewId; }
inline const PageRef& Page_FieldRef(const PageField& f, PageSide side) { return side == PageSide_Cur ? f.Cur : f.New; }

// The row whose Current or New control is id; nullptr when none.
const PageField* Page_FindField(const PageDecl& d, int id);

// The text a number row shows for a value.
std::string Page_FormatField(const PageDecl& d, const PageField& f, Real v);
// Writes one row's control on one side from its field.
void Page_ShowField(UiHandle page, const PageDecl& d, const PageField& f, PageSide side);
// Writes v, a value shown in place of the row's field (the field seen
// another way, or a value derived from it), through the row's mask.
void Page_ShowValue(UiHandle page, const PageDecl& d, const PageField& f, PageSide side, Real v);
// Writes every row of one column, in table order.
void Page_ShowColumn(UiHandle page, const PageDecl& d, PageSide side);
// Writes "N/A" into a box and disables it: a value that does not apply.
void Page_ShowNA(UiHandle page, int id);
// Shows or hides each control of a list.
void Page_ShowControls(UiHandle page, std::initializer_list<int> ids, bool show);
void Page_EnableControls(UiHandle page, std::initializer_list<int> ids, bool on);

// The count a typed value stands for in a box that shows a count through a
// mask (the volts of an A/D count, a voltage of whole quarter steps, a
// percentage of a gain): `rule` is the count the box's own rule gives for
// the value, `held` the count the box showed, `shownOf` the value the box
// shows for a count. When the value, as the mask writes it, is the text the
// held count shows, the held count; else when it is the text of the rule's
// count or of a count within two of it (in lo .. hi), that count, the
// nearest first; else the rule's count. So a shown text typed back gives
// back the count it was shown from, whichever way the rule rounds, and a
// text that no count shows takes the rule as it stands.
template <class ShownOf>
int64_t Page_CountOfShown(Real typed, const char* mask, int64_t rule, int64_t held, int64_t lo, int64_t hi,
                          ShownOf shownOf) {
  const std::string text = Format_Mask(typed, mask);
  auto shows = [&](int64_t c) { return c >= lo && c <= hi && Format_Mask(shownOf(c), mask) == text; };
  if (shows(held)) return held;
  for (int64_t d : {0, -1, 1, -2, 2})
    if (shows(rule + d)) return rule + d;
  return rule;
}

// Stores v into a row's New field and writes the box back through the mask.
void Page_StoreNew(UiHandle page, const PageDecl& d, const PageField& f, Real v);
// The clip of the standard take: above Hi gives Hi, else below Lo gives Lo.
Real Page_Clip(const PageField& f, Real v);

// Handles a command of a field control: a New edit that lost the focus, a
// New check box or radio, a click on a Current check box or radio (undone).
// True when the command belonged to a row of the page.
bool Page_TakeCommand(UiHandle page, const PageDecl& d, const UiEvent& ev);

// A box the focus only passes through (Tab, Esc closing the window, a click
// elsewhere) takes nothing: the user typed nothing, so no setting changes,
// neither by the box's rounding of its value (a voltage READ gave in
// counts) nor by a rule that works from it (a partner that follows it, a
// clip to a neighbour, a date stamped), and a value the module holds
// beyond the box's limits stays until the user types.
//
// True when ev is an edit losing the focus (0x200) that the user typed
// into since it gained the focus (Ui_EditTyped: also when the text typed is
// the one the box showed, a value the user means to be taken again), or
// whose text is other than the one it showed as it gained the focus
// (0x100). Give it every command of the edit (it notes the text on 0x100) and ask it
// in place of a test for 0x200; Page_TakeCommand asks it for its rows. An
// edit whose gaining of the focus it never saw counts as typed into (a row
// of Page_TakeCommand: unless it shows its field as the row shows it).
bool Page_LeftTyped(UiHandle dlg, const UiEvent& ev);
// The same for a drop-down list: true for a notification of the user's
// choice (the selection changed, or text was typed into an editable list).
// The focus passing through the list, or its list opening and closing,
// chooses nothing.
bool Page_ListChosen(const UiEvent& ev);

// One column of a page for a filler: the rows are addressed by their index
// in the field table, so that a filler reads like the steps it follows.
struct PageColumn {
  UiHandle Page;
  const PageDecl& Decl;
  PageSide Side;

  const PageField& Row(size_t r) const { return Decl.Fields[r]; }
  int Id(size_t r) const { return Page_FieldId(Row(r), Side); }
  const PageRef& Field(size_t r) const { return Page_FieldRef(Row(r), Side); }
  void Show(size_t r) const { Page_ShowField(Page, Decl, Row(r), Side); }
  void ShowValue(size_t r, Real v) const { Page_ShowValue(Page, Decl, Row(r), Side, v); }
  void NA(size_t r) const { Page_ShowNA(Page, Id(r)); }
  // A single blank: the box of a feature the module lacks.
  void Blank(size_t r) const { Ui_SetText(Page, Id(r), " "); }
  void Enable(size_t r, bool on) const { Ui_Enable(Page, Id(r), on); }
  void Check(size_t r, bool on) const { Ui_SetCheck(Page, Id(r), on); }
};
