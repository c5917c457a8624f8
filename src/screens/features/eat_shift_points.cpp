// "EAT Controller - Transmission Shift Points": the shift-lock module's EAT
// controller, its shift frequencies, offset and filter count.
//
//   shift up, shift down [Hz]   8 .. 1800, cut to whole hertz while "Truncate
//                               Shift Point to Integer" is ticked
//   shift offset [Hz]           -100 .. 100, never cut
//   filter count                1 .. 1000, rounded half to even
// The module holds each shift point with the offset added, as one period of
// 16 us ticks, so a typed shift point is stored as the one the module holds
// (1800 Hz with an offset of -100 is a period of 36.76 ticks, held as 37:
// 1689.189 Hz, so 1789.189 Hz). While the option is ticked it is stored as
// the nearest whole number the module carries: one whose period holds it or
// a fraction more (1789; 8 Hz with an offset of 100 is held as 7.944, so 9,
// held as 9.037). An offset typed afterwards holds both New shift points
// again. A shift point
// that with the offset gives no period at all (8 Hz and -100 Hz) stays as
// typed, and PROGRAM refuses it with a message.
// Opening clamps the stored values of both columns and, while the option
// is on, shows the New shift points cut; it stores no cut value, so a
// shift point the module holds goes back as held. Without the EAT-controller feature
// every box shows "N/A" and only the truncate option can be changed. The
// option lasts for the run.
#include <cmath>

#include "screens/features/feature_dialog.h"
#include "screens/features/tessarin_screens.h"
#include "settings/count_scale.h"
#include "settings/feature_flags.h"
#include "settings/shared_input_layout.h"
#include "settings/tess_settings.h"

#define TESS(m) PAGE_TWIN(gTessCur, gTessNew, m)

namespace {

enum EatOther : int {
  IDC_EAT_Title = 0x862, IDC_EAT_CurHead, IDC_EAT_NewHead, IDC_EAT_CurFrame, IDC_EAT_NewFrame, IDC_EAT_CurSection,
  IDC_EAT_NewSection, IDC_EAT_BandTop, IDC_EAT_BandBottom, IDC_EAT_BandLeft, IDC_EAT_BandRight, IDC_EAT_BandMiddle,
};

// clang-format off
const FeatureRow kRows[] = {
  {IDC_EAT_OnCur,     IDC_EAT_OnNew,     UiKind_CheckBox, "Enable Eat Controller", 40},
  {IDC_EAT_UpCur,     IDC_EAT_UpNew,     UiKind_Edit,     "Shift Up  [Hz]",        58},
  {IDC_EAT_DownCur,   IDC_EAT_DownNew,   UiKind_Edit,     "Shift Down  [Hz]",      76},
  {IDC_EAT_OffsetCur, IDC_EAT_OffsetNew, UiKind_Edit,     "Shift Offset  [Hz]",    94},
  {IDC_EAT_FilterCur, IDC_EAT_FilterNew, UiKind_Edit,     "Filter Count  [Cnt]",   112},
};
// clang-format on
constexpr FeatureLayout kLayout{10, 239, 4, 80, 86, 40, 1, 0x980};

const std::vector<PageControl> kControls = Feature_Controls(kLayout, kRows, Feature_Join({
  {{IDC_EAT_Truncate, UiKind_CheckBox, kPageS_NewCheck, "Truncate Shift Point to Integer", 241, 153, 131, 11, 1,
    PageColors_Page}},
  Feature_Chrome({380, 200, 30, 150, IDC_EAT_Title, "EAT Controller", IDC_EAT_Exit, 307, 177, IDC_EAT_BandTop}),
  {{IDC_EAT_CurHead, UiKind_Label, UiS_Center, "Current Settings", 10, 8, 131, 12, 4, PageColors_Page},
   {IDC_EAT_NewHead, UiKind_Label, UiS_Center, "New Settings", 239, 8, 131, 12, 4, PageColors_Page}},
  Feature_Box(IDC_EAT_CurFrame, IDC_EAT_CurSection, "Shift Points", 10, 22, 131, 126),
  Feature_Box(IDC_EAT_NewFrame, IDC_EAT_NewSection, "Shift Points", 239, 22, 131, 126),
}));

void EditShift(UiHandle dlg, const PageField& f, Real typed);
void EditOffset(UiHandle dlg, const PageField& f, Real typed);

enum : size_t { kRowOn, kRowUp, kRowDown, kRowOffset, kRowFilter };

// clang-format off
const PageField kFields[] = {
  {PageF_Flag,   IDC_EAT_OnCur,     IDC_EAT_OnNew,     TESS(Xds1EATCtrlRTurnedON)},
  {PageF_Number, IDC_EAT_UpCur,     IDC_EAT_UpNew,     TESS(Xds1EATCtrlRShiftUpHz),     "####0.000", 8, 1800, nullptr, EditShift},
  {PageF_Number, IDC_EAT_DownCur,   IDC_EAT_DownNew,   TESS(Xds1EATCtrlRShiftDownHz),   "####0.000", 8, 1800, nullptr, EditShift},
  {PageF_Number, IDC_EAT_OffsetCur, IDC_EAT_OffsetNew, TESS(Xds1EATCtrlRShiftOffSetHz), "####0.000", -100, 100, nullptr, EditOffset},
  {PageF_Number, IDC_EAT_FilterCur, IDC_EAT_FilterNew, TESS(Xds1EATCtrlRFilterCount),   "####0", 1, 1000},
};
// clang-format on
const PageDecl kDecl = Feature_Decl(kControls, kFields);

// The shift point the module holds for hz with the New offset, within
// 8 .. 1800 where a period within them exists; hz itself where the sum is
// no frequency a period holds.
Real Held(Real hz) {
  const Real offset = gTessNew.Xds1EATCtrlRShiftOffSetHz;
  const Real total = offset + hz;
  if (!ShiftLock_PeriodHolds(total)) return hz;
  return Count_HeldWithin(scale::kPeriod16us, total, offset + 8, offset + 1800) - offset;
}

// Whether the module carries the whole number w as a shift point with the
// New offset: PROGRAM sends offset + w as its nearest period, and the shift
// point of that period lies within 8 .. 1800 and cuts back to w, so READ
// gives at least w and COPY or the next opening cut it to w again. Where
// the periods lie closer than a hertz, some whole numbers fall into the
// period of the number below (108 Hz is 578.7 ticks; 579 holds 107.944).
bool Carried(Real w) {
  const Real offset = gTessNew.Xds1EATCtrlRShiftOffSetHz;
  if (!(w >= 8 && w <= 1800) || !ShiftLock_PeriodHolds(offset + w)) return false;
  const Real held = Count_Held(scale::kPeriod16us, offset + w) - offset;
  return held <= 1800 && std::trunc(held) == w;
}

// While the option is ticked: the whole number the module carries nearest
// the cut value (the lower one of two as near), so that the box shows the
// whole hertz of what the module will hold. A sum no period holds stays
// cut, as typed.
Real WholeHeld(Real hz) {
  const Real cut = std::trunc(hz);
  if (!ShiftLock_PeriodHolds(gTessNew.Xds1EATCtrlRShiftOffSetHz + cut)) return cut;
  for (int d = 0; d <= 1800; ++d) {
    if (Carried(cut - d)) return cut - d;
    if (Carried(cut + d)) return cut + d;
  }
  return std::trunc(Held(cut));
}

Real Entered(Real hz) { return gEatTruncateShiftPoints != 0 ? WholeHeld(hz) : Held(hz); }

void EditShift(UiHandle dlg, const PageField& f, Real typed) {
  Page_StoreNew(dlg, kDecl, f, Entered(Feature_Clip(typed, 8, 1800)));
}

void EditOffset(UiHandle dlg, const PageField& f, Real typed) {
  Page_StoreNew(dlg, kDecl, f, Feature_Clip(typed, -100, 100));
  for (size_t r : {kRowUp, kRowDown}) {
    const PageRef& ref = kFields[r].New;
    ref.Set(Entered(ref.Get()));
    Page_ShowField(dlg, kDecl, kFields[r], PageSide_New);
  }
}

void ShowColumn(UiHandle dlg, PageSide side) {
  const PageColumn col{dlg, kDecl, side};
  for (size_t r = kRowUp; r <= kRowFilter; ++r) {
    const PageRef& ref = col.Field(r);
    ref.Set(Feature_Clip(ref.Get(), kFields[r].Lo.Get(), kFields[r].Hi.Get()));
  }
  Page_ShowColumn(dlg, kDecl, side);
  // While the option is ticked the New boxes show the whole hertz of the
  // held shift points; the values stay as held (typed back, the whole
  // number gives the same period).
  if (side == PageSide_New && gEatTruncateShiftPoints != 0)
    for (size_t r : {kRowUp, kRowDown}) col.ShowValue(r, std::trunc(col.Field(r).Get()));
  const bool on = col.Field(kRowOn).Get() != 0;
  for (size_t r = kRowUp; r <= kRowFilter; ++r) col.Enable(r, on);
}

void ShowNotAvailable(UiHandle dlg, PageSide side) {
  const PageColumn col{dlg, kDecl, side};
  col.Check(kRowOn, false);
  col.Enable(kRowOn, false);
  for (size_t r = kRowUp; r <= kRowFilter; ++r) col.NA(r);
}

}  // namespace

intptr_t EatShiftPoints_ScreenCB(UiHandle dlg, const UiEvent& ev) {
  switch (ev.msg) {
    case UiMsg_Init: {
      // The Current column is shown clamped as New is; the Current record
      // keeps what the module sent.
      const TessarinSettings kept = gTessCur;
      for (PageSide side : {PageSide_Cur, PageSide_New}) {
        if (gPfTess_EatController != 0)
          ShowColumn(dlg, side);
        else
          ShowNotAvailable(dlg, side);
      }
      gTessCur = kept;
      Ui_SetCheck(dlg, IDC_EAT_Truncate, gEatTruncateShiftPoints != 0);
      break;
    }
    case UiMsg_Command:
      if (ev.id == 2 || (ev.id == IDC_EAT_Exit && (ev.code == UiCode_Clicked || ev.code == UiCode_Accel))) {
        Ui_EndDialog(dlg, 0);
      } else if (ev.id == IDC_EAT_Truncate) {
        // Applies to the next entry; nothing is cut now.
        gEatTruncateShiftPoints = Ui_GetCheck(dlg, IDC_EAT_Truncate) ? 1 : 0;
      } else if (gPfTess_EatController != 0 && Page_TakeCommand(dlg, kDecl, ev) && ev.id == IDC_EAT_OnNew) {
        const PageColumn col{dlg, kDecl, PageSide_New};
        for (size_t r = kRowUp; r <= kRowFilter; ++r) col.Enable(r, gTessNew.Xds1EATCtrlRTurnedON != 0);
      }
      break;
    default: break;
  }
  return 0;
}

int EatShiftPoints_Screen(UiHandle owner) {
  return Feature_RunDialog(owner, "EAT Controller - Transmission Shift Points", 380, 200, EatShiftPoints_ScreenCB,
                           kDecl);
}

// The macros stay in this file (the libraries compile as unity files).
#undef TESS
