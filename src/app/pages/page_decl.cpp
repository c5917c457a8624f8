// The procedures behind the page tables (page_decl.h): building the
// controls, filling a column, taking New edits.
#include "app/pages/page_decl.h"

#include <array>

#include "app/app_state.h"
#include "foundation/number_reader.h"
#include "platform/sys/message_box.h"

// ---- Field access ----

Real PageRef::Get() const {
  switch (type_) {
    case Real80: return *static_cast<Real*>(p_);
    case Int32: return *static_cast<int32_t*>(p_);
    case UInt16: return *static_cast<uint16_t*>(p_);
    case Int16: return *static_cast<int16_t*>(p_);
    case UInt8: return *static_cast<uint8_t*>(p_);
    case Text: return Number_Read(*static_cast<std::string*>(p_));
    case None: break;
  }
  return 0;
}

void PageRef::Set(Real v) const {
  const int64_t n = Real_RoundEven(v);
  switch (type_) {
    case Real80: *static_cast<Real*>(p_) = v; break;
    case Int32: *static_cast<int32_t*>(p_) = static_cast<int32_t>(Low32(n)); break;
    case UInt16: *static_cast<uint16_t*>(p_) = Low16(n); break;
    case Int16: *static_cast<int16_t*>(p_) = static_cast<int16_t>(Low16(n)); break;
    case UInt8: *static_cast<uint8_t*>(p_) = Low8(n); break;
    case Text: *static_cast<std::string*>(p_) = Format_Mask(v, ""); break;
    case None: break;
  }
}

std::string PageRef::GetText() const {
  if (type_ == Text) return *static_cast<std::string*>(p_);
  return type_ == None ? std::string() : Format_Mask(Get(), "");
}

void PageRef::SetText(const std::string& s) const {
  if (type_ == Text)
    *static_cast<std::string*>(p_) = s;
  else
    Set(Number_Read(s));
}

// ---- Controls ----

namespace {

void ApplyColors(UiHandle page, int id, PageColors c) {
  switch (c) {
    case PageColors_System:
    case PageColors_Page: break;  // the page dialog's colours reach it
    case PageColors_Section: Ui_SetColors(page, id, kPageSectionBlue, UiColor_Default); break;
    case PageColors_SectionRose: Ui_SetColors(page, id, kPageSectionRose, UiColor_Default); break;
    case PageColors_RedOnWhite: Ui_SetColors(page, id, kPageWhite, kPageRed); break;
    case PageColors_RedOnPage: Ui_SetColors(page, id, kPageGrey, kPageRed); break;
    case PageColors_White: Ui_SetColors(page, id, kPageWhite, UiColor_Default); break;
    case PageColors_Salmon: Ui_SetColors(page, id, kPageSalmon, UiColor_Default); break;
  }
}

}  // namespace

void Page_AddControls(UiHandle page, const PageControl* controls, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const PageControl& c = controls[i];
    Ui_AddControl(page, UiControl{c.Id, c.Kind, c.Style, c.Text, c.X, c.Y, c.W, c.H});
  }
  // Fonts and colours once every control exists, as the screens make them.
  for (size_t i = 0; i < count; ++i) {
    const PageControl& c = controls[i];
    if (c.Font >= 1 && c.Font <= 9)
      Ui_SetFont(page, c.Id, UiFont{"Arial", FontTable[c.Font].Points, FontTable[c.Font].Bold != 0});
    ApplyColors(page, c.Id, c.Colors);
  }
}

// ---- Filling ----

const PageField* Page_FindField(const PageDecl& d, int id) {
  if (id == 0) return nullptr;
  for (size_t i = 0; i < d.FieldCount; ++i)
    if (d.Fields[i].CurId == id || d.Fields[i].NewId == id) return &d.Fields[i];
  return nullptr;
}

std::string Page_FormatField(const PageDecl& d, const PageField& f, Real v) {
  if (f.Kind == PageF_Percent) v = v * 100;
  return Format_Mask(v, f.Mask ? f.Mask : "", d.Units);
}

void Page_ShowField(UiHandle page, const PageDecl& d, const PageField& f, PageSide side) {
  const int id = Page_FieldId(f, side);
  const PageRef& ref = Page_FieldRef(f, side);
  if (id == 0 || ref.Empty()) return;
  switch (f.Kind) {
    case PageF_Number:
    case PageF_Percent: Ui_SetText(page, id, Page_FormatField(d, f, ref.Get())); break;
    case PageF_Flag: Ui_SetCheck(page, id, ref.Get() != 0); break;
    case PageF_Option: Ui_SetCheck(page, id, ref.Get() == f.Option); break;
    case PageF_Text: Ui_SetText(page, id, ref.GetText()); break;
  }
}

void Page_ShowValue(UiHandle page, const PageDecl& d, const PageField& f, PageSide side, Real v) {
  const int id = Page_FieldId(f, side);
  if (id != 0) Ui_SetText(page, id, Page_FormatField(d, f, v));
}

void Page_ShowColumn(UiHandle page, const PageDecl& d, PageSide side) {
  for (size_t i = 0; i < d.FieldCount; ++i) Page_ShowField(page, d, d.Fields[i], side);
}

void Page_ShowNA(UiHandle page, int id) {
  Ui_SetText(page, id, "N/A");
  Ui_Enable(page, id, false);
}

void Page_ShowControls(UiHandle page, std::initializer_list<int> ids, bool show) {
  for (int id : ids) Ui_Show(page, id, show);
}

void Page_EnableControls(UiHandle page, std::initializer_list<int> ids, bool on) {
  for (int id : ids) Ui_Enable(page, id, on);
}

// ---- Taking New edits ----

Real Page_Clip(const PageField& f, Real v) {
  if (f.Hi.Set() && v > f.Hi.Get()) return f.Hi.Get();
  if (f.Lo.Set() && v < f.Lo.Get()) return f.Lo.Get();
  return v;
}

void Page_StoreNew(UiHandle page, const PageDecl& d, const PageField& f, Real v) {
  f.New.Set(v);
  Page_ShowField(page, d, f, PageSide_New);
}

namespace {

bool OutOfRange(const PageField& f, Real v) {
  return (f.Hi.Set() && v > f.Hi.Get()) || (f.Lo.Set() && v < f.Lo.Get());
}

std::string PageShownNew(const PageDecl& d, const PageField& f);

void TakeNumber(UiHandle page, const PageDecl& d, const PageField& f) {
  const std::string text = Ui_GetText(page, f.NewId);
  Real typed = Number_Read(text);
  // The text the field shows, typed back, stands for the field itself: a
  // value held with more decimals than the mask shows (the volts of a
  // count, the frequency of a period) keeps them, so that the count it was
  // shown from comes back. The clip and the row's rules still run on it.
  if (!f.New.Empty() && text == PageShownNew(d, f)) typed = f.New.Get();
  if (f.Edit) {
    f.Edit(page, f, typed);
    return;
  }
  if (f.Message && OutOfRange(f, typed)) {
    Msg_Box(f.Message, " ", MsgBox_IconExclamation);
    Page_ShowField(page, d, f, PageSide_New);  // the box shows New as it was
    return;
  }
  Page_StoreNew(page, d, f, Page_Clip(f, typed));
}

// A box that shows "N/A" or is greyed holds no value of its field (a
// filler may grey the focused box, which then loses the focus): there is
// nothing to take from it.
bool Takeable(UiHandle page, int id) { return Ui_IsEnabled(page, id) && Ui_GetText(page, id) != "N/A"; }

// A click toggled a Current check box or moved a Current radio: put the
// display back as the filler left it.
void UndoCurrentClick(UiHandle page, const PageDecl& d, const PageField& f) {
  if (f.Kind == PageF_Flag) {
    Ui_SetCheck(page, f.CurId, !Ui_GetCheck(page, f.CurId));
    return;
  }
  for (size_t i = 0; i < d.FieldCount; ++i)
    if (d.Fields[i].Kind == PageF_Option) Page_ShowField(page, d, d.Fields[i], PageSide_Cur);
}

// The edits that gained the focus last and the text each showed then. A
// note stays after the loss of the focus, so that a handler may ask about
// the same loss twice; a few are kept, since a message box shown while the
// focus moves on can make the gain and the loss of two boxes interleave.
struct PageFocusNote {
  UiHandle dlg = 0;
  int id = 0;
  std::string text;
};
std::array<PageFocusNote, 4> gPageFocusNotes;
size_t gPageFocusNext = 0;

PageFocusNote* PageFindFocusNote(UiHandle dlg, int id) {
  for (PageFocusNote& n : gPageFocusNotes)
    if (n.dlg == dlg && n.id == id) return &n;
  return nullptr;
}

// Page_LeftTyped; `unnoted` is what an edit whose gaining of the focus was
// not seen shows when nothing was typed into it (nullptr: such an edit
// counts as typed into). The window system can give the focus to a box of
// an inactive window (behind a message box) without a notice and take it
// away again before the window is active. A box the user typed into counts
// even when its text ends as it was: the shown value typed again is taken
// again (a value outside the limits is clipped, a long one rounded to what
// the box shows).
bool PageLeftTyped(UiHandle dlg, const UiEvent& ev, const std::string* unnoted) {
  if (ev.msg != UiMsg_Command) return false;
  if (ev.code == UiCode_SetFocus) {
    PageFocusNote* n = PageFindFocusNote(dlg, ev.id);
    if (n == nullptr) {
      n = &gPageFocusNotes[gPageFocusNext];
      gPageFocusNext = (gPageFocusNext + 1) % gPageFocusNotes.size();
    }
    *n = {dlg, ev.id, Ui_GetText(dlg, ev.id)};
    return false;
  }
  if (ev.code != UiCode_KillFocus) return false;
  if (Ui_EditTyped(dlg, ev.id)) return true;
  const std::string text = Ui_GetText(dlg, ev.id);
  if (const PageFocusNote* n = PageFindFocusNote(dlg, ev.id)) return text != n->text;
  return unnoted == nullptr || text != *unnoted;
}

// The text a New number or text box shows for its field.
std::string PageShownNew(const PageDecl& d, const PageField& f) {
  return f.Kind == PageF_Text ? f.New.GetText() : Page_FormatField(d, f, f.New.Get());
}

}  // namespace

bool Page_LeftTyped(UiHandle dlg, const UiEvent& ev) { return PageLeftTyped(dlg, ev, nullptr); }

bool Page_ListChosen(const UiEvent& ev) {
  return ev.msg == UiMsg_Command &&
         (ev.code == UiCode_SelChange || ev.code == UiCode_ComboEditChange);
}

bool Page_TakeCommand(UiHandle page, const PageDecl& d, const UiEvent& ev) {
  if (ev.msg != UiMsg_Command) return false;
  const PageField* f = Page_FindField(d, ev.id);
  if (!f) return false;
  if (ev.id == f->CurId) {
    if ((f->Kind == PageF_Flag || f->Kind == PageF_Option) && ev.code == UiCode_Clicked) UndoCurrentClick(page, d, *f);
    return true;
  }
  switch (f->Kind) {
    case PageF_Number:
    case PageF_Text: {
      const std::string shown = ev.code == UiCode_KillFocus ? PageShownNew(d, *f) : std::string();
      if (!PageLeftTyped(page, ev, &shown) || !Takeable(page, f->NewId)) break;
      if (f->Kind == PageF_Number)
        TakeNumber(page, d, *f);
      else
        f->New.SetText(Ui_GetText(page, f->NewId));
      break;
    }
    case PageF_Flag: f->New.Set(Ui_GetCheck(page, f->NewId) ? 1 : 0); break;
    case PageF_Option:
      if (ev.code == UiCode_Clicked && Ui_GetCheck(page, f->NewId)) f->New.Set(f->Option);
      break;
    case PageF_Percent: break;  // shown only
  }
  return true;
}
