// "Ardo1- Extended" (ardo_extended.h), 480 x 195: the Current column left,
// the New column right of the white middle band with the title and "Exit",
// the note under the Current column.
#include "screens/tuning_assistant/ardo_extended.h"

#include "screens/speed_tuning/tuning_frame.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"

// Shows one flag for each of six speeds in a Current and a New column, as a page declaration that
// the tuning frame runs. The ID pairs feed both the control macros and the field table, so the
// box, field and flag of a speed are tied together by its position. Fill loads the two columns and
// then clears the speeds that have a separate reverse limit. The callback and the opener share one
// kDialog, so both work on the same controls and the same Fill.
const ArdoExtendedIds kArdoExtendedBoxes[6] = {{0x6AB, 0x6AC}, {0x6AD, 0x6B0}, {0x6AE, 0x6B1},
                                               {0x6AF, 0x6B2}, {0x6BF, 0x6C1}, {0x6C0, 0x6C2}};

namespace {

// The argument must be a bare digit, because #n puts it into the caption as typed. Rows are 12
// apart: speed 1 sits at y 46 and speed 6 at 106, inside the frame that ends at 126.
#define NEW_BOX(n) Tf_NewCheck(kArdoExtendedBoxes[n - 1].neu, "Enable Extended Algorithm for Speed " #n, 300, 34 + 12 * n, 165)
#define CUR_BOX(n) Tf_CurCheck(kArdoExtendedBoxes[n - 1].cur, "Enable Extended Algorithm for Speed " #n, 20, 34 + 12 * n, 165)
// clang-format off
const PageControl kControls[] = {
    Tf_Band(0x6B9, 200, 0, 80, 195),
    NEW_BOX(1), NEW_BOX(2), NEW_BOX(3), NEW_BOX(4), NEW_BOX(5), NEW_BOX(6),
    Tf_Button(IDC_EXT_Exit, "Exit", 205, 165),
    Tf_Title(0x6AA, "Ardo1 Extended", 205, 5),
    Tf_Note(0x6A7,
            "NOTE:  Ardo1 Extended provides added functionality to Velomance. Load correction is improved to enable "
            "more aggressive values for Ki. Load correction is active for speeds greater than 75% of  the programmed "
            "speed limit.",
            10, 130, 180, 60),
    CUR_BOX(1), CUR_BOX(2), CUR_BOX(3), CUR_BOX(4),
    Tf_Heading(0x6B3, "Current Settings", 10), Tf_Heading(0x6B4, "New Settings", 290),
    Tf_Frame(0x6B5, 10, 22, 180, 104),
    Tf_Header(0x6B8, "Extended Algorithm", 10, 22, 180, 10, PageColors_SectionRose),
    Tf_Frame(0x6B6, 290, 22, 180, 104),
    Tf_Header(0x6B7, "Extended Algorithm", 290, 22, 180, 10, PageColors_SectionRose),
    Tf_Band(0x6BA, 0, 0, 480, 3), Tf_Band(0x6BB, 0, 192, 480, 3),
    Tf_Band(0x6BC, 0, 0, 3, 195), Tf_Band(0x6BD, 477, 0, 3, 195),
    CUR_BOX(5), CUR_BOX(6),
};
#undef NEW_BOX
#undef CUR_BOX

// Fields must stay in speed order: Fill uses one index for the field and for the speed-limit
// record, so r = 2 has to be speed 3 in both.
#define EXT(n, m) {PageF_Flag, kArdoExtendedBoxes[n - 1].cur, kArdoExtendedBoxes[n - 1].neu, PAGE_TWIN(gArdoCur, gArdoNew, m)}
const PageField kFields[] = {
    EXT(1, EnableArdo1Ext1AntiSaturationForSpeed1), EXT(2, EnableArdo1Ext1AntiSaturationForSpeed2),
    EXT(3, EnableArdo1Ext1AntiSaturationForSpeed3), EXT(4, EnableArdo1Ext1AntiSaturationForSpeed4),
    EXT(5, Xds2AntiSaturationForSpeed5),            EXT(6, Xds2AntiSaturationForSpeed6),
};
#undef EXT
// clang-format on
const PageDecl kPage = Page_Decl(kControls, kFields);

// Both columns from the flags; then, on a module with forward and reverse
// speeds, a speed with separate reverse limits loses its extended algorithm.
void Fill(UiHandle dlg) {
  // Both columns are loaded before the loop below, so that its clearing and disabling has the last
  // word on the boxes.
  Page_ShowColumn(dlg, kPage, PageSide_Cur);
  Page_ShowColumn(dlg, kPage, PageSide_New);
  if (gPfArdo_ForwAndRevSpeedsForSpeeds18 == 0) return;
  for (size_t r = 0; r < 6; ++r) {
    // A separate reverse speed in either column is enough; the inner loop then clears both sides,
    // even when just one of them has the limit.
    if (gArdoCur.Xds2SeparateForwRevSpeedLimits[r].SeparateRevSpeed == 0 &&
        gArdoNew.Xds2SeparateForwRevSpeedLimits[r].SeparateRevSpeed == 0)
      continue;
    for (PageSide side : {PageSide_Cur, PageSide_New}) {
      const PageColumn c{dlg, kPage, side};
      // The field is set as well as the box: unchecking alone would leave the flag on behind a
      // disabled box that the user cannot click.
      c.Field(r).Set(0);
      c.Check(r, false);
      c.Enable(r, false);
    }
  }
}

const TuningDialog kDialog{"Ardo1- Extended", 480, 195, kPage, Fill, nullptr, nullptr, IDC_EXT_Exit, nullptr};

}  // namespace

intptr_t ArdoExtended_ScreenCB(UiHandle dlg, const UiEvent& ev) { return TuningFrame_Handle(dlg, kDialog, ev); }

int32_t ArdoExtended_Screen(UiHandle parent) { return TuningFrame_Show(parent, kDialog, ArdoExtended_ScreenCB); }
