// "Open File, Copy Speed 1 to Speed(s) x" (speed_copy.h), 460 x 185: two
// framed columns of six check boxes beside the white middle band with the
// title and "Exit". A box stores 1 or 0 in its take flag when clicked;
// "Exit", Esc and the close box end the dialog, the flags standing as set.
#include "screens/speed_config/speed_copy.h"

#include "screens/speed_tuning/tuning_frame.h"
#include "settings/speed_set_import.h"

namespace {

constexpr int kSpeedCopyIdExit = 0x7D2;
constexpr int kIdFirstBox = 0x7E1;  // "Copy to Current Speed 1"; the twelve boxes follow in flag order

#define BOX(k, text, x, y) Tf_NewCheck(kIdFirstBox + (k), text, x, y, 140)
// clang-format off
const PageControl kSpeedCopyControls[] = {
    // The boxes, then "Exit": the tab order.
    BOX(0, "Copy to Current Speed 1", 25, 59),  BOX(1, "Copy to Current Speed 2", 25, 74),
    BOX(2, "Copy to Current Speed 3", 25, 89),  BOX(3, "Copy to Current Speed 4", 25, 104),
    BOX(4, "Copy to Current Speed 5", 25, 119), BOX(5, "Copy to Current Speed 6", 25, 134),
    BOX(6, "Copy to New Speed 1", 295, 59),     BOX(7, "Copy to New Speed 2", 295, 74),
    BOX(8, "Copy to New Speed 3", 295, 89),     BOX(9, "Copy to New Speed 4", 295, 104),
    BOX(10, "Copy to New Speed 5", 295, 119),   BOX(11, "Copy to New Speed 6", 295, 134),
    Tf_Button(kSpeedCopyIdExit, "Exit", 195, 155),
    Tf_Heading(0x7D3, "Current Settings", 10, 3, 170), Tf_Heading(0x7D4, "New Settings", 280, 3, 170),
    Tf_Frame(0x7D5, 10, 44, 170, 120),
    Tf_Header(0x7D6, "Copy Speed1 to Current Speeds", 10, 44, 170, 10, PageColors_SectionRose),
    Tf_Frame(0x7D7, 280, 44, 170, 120),
    Tf_Header(0x7D8, "Copy Speed1 to New Speeds", 280, 44, 170, 10, PageColors_SectionRose),
    Tf_Band(0x7D1, 190, 0, 80, 185),
    Tf_Title(0x7D0, "Speed 1 to Speed(s) x", 195, 5),
    Tf_Band(0x7D9, 0, 0, 460, 3), Tf_Band(0x7DA, 0, 182, 460, 3),
    Tf_Band(0x7DB, 0, 0, 3, 185), Tf_Band(0x7DC, 457, 0, 3, 185),
};
#undef BOX

// One column: each box stands for its take flag.
#define TAKE(k) {PageF_Flag, 0, kIdFirstBox + (k), {}, PageRef(&gSpeedFileImport.gSpeedFile_Take[k])}
const PageField kSpeedCopyFields[] = {
    TAKE(0), TAKE(1), TAKE(2), TAKE(3), TAKE(4),  TAKE(5),
    TAKE(6), TAKE(7), TAKE(8), TAKE(9), TAKE(10), TAKE(11),
};
#undef TAKE
// clang-format on

// Every opening starts with nothing chosen.
void Clear(UiHandle dlg) {
  gSpeedFileImport.gSpeedFile_Take.fill(0);
  Page_ShowColumn(dlg, Page_Decl(kSpeedCopyControls, kSpeedCopyFields), PageSide_New);
}

UiHandle gSpeedCopySavedFocus = 0;

const TuningDialog kSpeedCopyDialog{"Open File, Copy Speed 1 to Speed(s) x", 460, 185, Page_Decl(kSpeedCopyControls, kSpeedCopyFields),
                           nullptr, Clear, nullptr, kSpeedCopyIdExit, &gSpeedCopySavedFocus};

}  // namespace

intptr_t SpeedCopy_Callback(UiHandle dlg, const UiEvent& ev) { return TuningFrame_Handle(dlg, kSpeedCopyDialog, ev); }

int32_t SpeedCopy_Screen(UiHandle owner) { return TuningFrame_Show(owner, kSpeedCopyDialog, SpeedCopy_Callback); }
