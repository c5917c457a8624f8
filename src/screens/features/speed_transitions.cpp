// The speed 1-to-2 transitions screen (speed_transitions.h), 480 x 221.
#include "screens/features/speed_transitions.h"

#include "screens/speed_tuning/tuning_frame.h"
#include "settings/ardo_settings.h"

namespace {

// These positions index kSpeedTransitionsFields, and Column passes them to the page helpers, so
// the enum and the table must change together.
enum SpeedTransitionsRow : size_t { kOn, kSpeed1, kSpeed2 };

constexpr const char* kNote1 =
    "NOTE:  Speed Transitions provides a smooth blending of Speed 1 and 2 parameters as your vehicle speed changes.";
constexpr const char* kNote2 =
    "Increasing Speed: Parameter blending begins at Transition Speed 1, and finishes at Transition Speed 2.";
constexpr const char* kNote3 =
    "Decreasing Speed: Parameter blending begins at Transition Speed 2, and finishes at Transition Speed 1.";

// clang-format off
const TfBoxRow kSpeedTransitionsRows[] = {
  {0x75A, 0x75B, 0x754, 0x755, "Transition Speed 1 (Lower)  [Hz]", 14, 130, 148, 52},
  {0x75C, 0x75D, 0x756, 0x757, "Transition Speed 2 (Higher)  [Hz]", 14, 130, 148, 70},
};
// The New column repeats the Current one 280 units to the right: the check boxes are at x 15 and
// 295, the frames at 10 and 290.
const auto kSpeedTransitionsControls = Tf_Join(
    std::array<PageControl, 1>{Tf_NewCheck(0x753, "Enable Speed 1 to 2 Transitions", 295, 34, 170)},
    Tf_BoxColumn(kSpeedTransitionsRows, PageSide_New, 280),
    std::array<PageControl, 16>{
        Tf_CurCheck(0x752, "Enable Speed 1 to 2 Transitions", 15, 34, 170),
        Tf_Heading(0x758, "Current Settings", 10), Tf_Heading(0x759, "New Settings", 290),
        Tf_Frame(0x75E, 10, 18, 180, 105),
        Tf_Header(0x75F, "Speed Transitions", 10, 18, 180, 10, PageColors_SectionRose),
        Tf_Frame(0x760, 290, 18, 180, 105),
        Tf_Header(0x761, "Speed Transitions", 290, 18, 180, 10, PageColors_SectionRose),
        Tf_Note(0x762, kNote1, 10, 140, 460, 20), Tf_Note(0x763, kNote2, 10, 162, 460, 20),
        Tf_Note(0x764, kNote3, 10, 184, 460, 20),
        Tf_Band(0x765, 200, 0, 80, 221),
        Tf_Title(0x766, "Speed 1 and 2 Transitions", 205, 5, 70, 30),
        Tf_Band(0x767, 0, 0, 480, 3), Tf_Band(0x768, 0, 218, 480, 3),
        Tf_Band(0x769, 0, 0, 3, 221), Tf_Band(0x76A, 477, 0, 3, 221)},
    Tf_BoxColumn(kSpeedTransitionsRows, PageSide_Cur, 280));

#define ARDO(m) PAGE_TWIN(gArdoCur, gArdoNew, m)
// Declared ahead because the field table points at both procedures, while their bodies need kPage,
// which is built from that table.
void EditSpeed1(UiHandle dlg, const PageField& f, Real typed);
void EditSpeed2(UiHandle dlg, const PageField& f, Real typed);
// The limit slots of the two number rows stay empty: their bounds depend on other New values, so
// the edit procedures work them out at each edit.
const PageField kSpeedTransitionsFields[] = {
  {PageF_Flag,   0x752, 0x753, ARDO(Speed1To2TransitionsTurnedON)},
  {PageF_Number, 0x754, 0x755, ARDO(Speed1To2TransitionsTransitionsSpeed1), "####0.000", {}, {}, nullptr, EditSpeed1},
  {PageF_Number, 0x756, 0x757, ARDO(Speed1To2TransitionsTransitionsSpeed2), "####0.000", {}, {}, nullptr, EditSpeed2},
};
#undef ARDO
// clang-format on

const PageDecl kPage = Page_Decl(kSpeedTransitionsControls, kSpeedTransitionsFields);

// A bound applied as the screen applies them: at or below the lower bound
// gives it, then at or above the upper one gives that (the later wins
// where they cross).
Real AtLeast(Real v, Real lo) { return v <= lo ? lo : v; }
Real AtMost(Real v, Real hi) { return v >= hi ? hi : v; }

// With S1 = 100 and S2 = 425 the range is 20 to 400. Dividing S2 by 1.0625 leaves room for T2,
// whose lower bound 1.0625 T1 then does not pass S2.
Real ClipT1(Real t1) {
  return AtMost(AtLeast(t1, 0.2L * gArdoNew.SpeedLimit1OnHz), gArdoNew.SpeedLimit2OnHz / 1.0625L);
}
// With T1 = 80 and S2 = 400 the range is 85 to 320, so 350 becomes 320; with S2 = 200 it becomes
// 200. S2 is applied last and so wins over both bounds taken from T1.
Real ClipT2(Real t2, Real t1) {
  return AtMost(AtMost(AtLeast(t2, 1.0625L * t1), 4 * t1), gArdoNew.SpeedLimit2OnHz);
}

// Raising T1 from 80 to 100 leaves a T2 of 85 below its new bound 106.25 until the New column is
// next filled.
void EditSpeed1(UiHandle dlg, const PageField& f, Real typed) { Page_StoreNew(dlg, kPage, f, ClipT1(typed)); }
void EditSpeed2(UiHandle dlg, const PageField& f, Real typed) {
  Page_StoreNew(dlg, kPage, f, ClipT2(typed, gArdoNew.Speed1To2TransitionsTransitionsSpeed1));
}

void Column(UiHandle dlg, PageSide side) {
  const PageColumn c{dlg, kPage, side};
  const bool on = c.Field(kOn).Get() != 0;
  // While the blending is off, the stored speeds are left unclipped. The Current copy is not
  // clipped here at all.
  if (side == PageSide_New && on) {
    ArdoSettings& n = gArdoNew;
    // T1 is settled first because the bounds of T2 are computed from it.
    n.Speed1To2TransitionsTransitionsSpeed1 = ClipT1(n.Speed1To2TransitionsTransitionsSpeed1);
    n.Speed1To2TransitionsTransitionsSpeed2 =
        ClipT2(n.Speed1To2TransitionsTransitionsSpeed2, n.Speed1To2TransitionsTransitionsSpeed1);
  }
  // The check box stays enabled with the flag off, so that the blending can be turned on again.
  c.Enable(kOn, true);
  c.Show(kOn);
  // This comes after the clipping, so the speed boxes are handled with the values now in the copy.
  TuningFrame_ShowGroup(c, on, {kSpeed1, kSpeed2});
}

// The size is repeated in the control table: the right band starts at 477 = 480 - 3 and the bottom
// one at 218 = 221 - 3, so a resize must change both places.
const TuningDialog kSpeedTransitionsDialog{"Speed 1 and 2 Transitions", 480, 221, kPage, SpeedTransitions_ShowValues,
                           SpeedTransitions_ShowNewValues, SpeedTransitions_ShowNewValues, 0, nullptr};

}  // namespace

void SpeedTransitions_ShowValues(UiHandle dlg) { Column(dlg, PageSide_Cur); }
// Not a pure display call: with the flag on it may rewrite both speeds in gArdoNew.
void SpeedTransitions_ShowNewValues(UiHandle dlg) { Column(dlg, PageSide_New); }

intptr_t SpeedTransitions_ScreenCB(UiHandle dlg, const UiEvent& ev) { return TuningFrame_Handle(dlg, kSpeedTransitionsDialog, ev); }

int SpeedTransitions_Screen(UiHandle owner) {
  return TuningFrame_Show(owner, kSpeedTransitionsDialog, SpeedTransitions_ScreenCB);
}
