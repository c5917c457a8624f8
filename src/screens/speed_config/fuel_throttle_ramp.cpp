// "DuneVale - Throttle Ramp" (throttle_ramp_dialogs.h), 480 x 275: the one
// idle-to-WOT time and the throttle margins of the fuel-saving feature,
// Current beside New, filled by the ramp column refresh.
//
//   New box             taken
//   0x6A9 time          Limits_Init(0), clipped to entry 60 .. 65 s, the ramp in 0x6AB
//   0x7BD, 0x7BC, 0x7BE, 0x7BF margins 3 to 6, 0x7BA threshold
//                       clipped to 0 .. 100 %, shown with three decimals
//   0x5E3               the enable flag, then the New refresh
//
// No push button: Esc or the close box ends it.
#include "screens/speed_config/throttle_ramp_dialogs.h"
#include "screens/speed_tuning/tuning_frame.h"

namespace {

constexpr int kDx = 281;  // the New column's offset

// clang-format off
constexpr TfBoxRow kBoxRows[] = {
    // Current, New label; Current, New box
    {0x6A4, 0x6A5, 0x6A8, 0x6A9, "Time From Idle to WOT  [S]",     19, 114, 136, 93},
    {0x6A6, 0x6A7, 0x6AA, 0x6AB, "Resulting Throttle Ramp  [V/S]", 19, 114, 136, 108},
    {0x7B1, 0x7B0, 0x7C0, 0x7BD, "Throttle Margin 3  [%]",         33, 100, 136, 130},
    {0x7B5, 0x7B2, 0x7C1, 0x7BC, "Throttle Margin 4  [%]",         33, 100, 136, 145},
    {0x7B6, 0x7B3, 0x7C2, 0x7BE, "Throttle Margin 5  [%]",         33, 100, 136, 160},
    {0x7B7, 0x7B4, 0x7C3, 0x7BF, "Throttle Margin 6  [%]",         33, 100, 136, 175},
    {0x7B8, 0x7B9, 0x7BB, 0x7BA, "Throttle Margin Threshold  [%]", 19, 114, 136, 197},
};

constexpr auto kNewEnable =
    std::to_array<PageControl>({Tf_NewCheck(0x5E3, "Enable Throttle Ramp", 23 + kDx, 72, 100)});
constexpr auto kRest = std::to_array<PageControl>({
    Tf_CurCheck(0x5E2, "Enable Throttle Ramp", 23, 72, 100),
    Tf_Heading(0x7C4, "Current Settings", 10), Tf_Heading(0x7C5, "New Settings", 290),
    Tf_Title(0x5E1, "Throttle Ramp", 204, 5),
    Tf_Frame(0x7C7, 10, 52, 180, 168), Tf_Header(0x7C8, "Throtle Ramp Parameters", 10, 52, 180),
    Tf_Frame(0x7C9, 290, 52, 180, 168), Tf_Header(0x7CA, "Throtle Ramp Parameters", 290, 52, 180),
    Tf_Note(0x5E4, "NOTE:  Time from Idle to WOT refers to Accelerator Pedal Movement, not to the acceleration of "
                   "the vehicle.", 10, 244, 400, 10),
    Tf_Note(0x5E5, "Throttle margin adds x [%] throttle when the throttle exceeds the throttle margin threshold.",
            35, 255, 400, 10),  // as wide as the text in the program's fonts
    Tf_Band(0x7C6, 200, 0, 80, 275),
    Tf_Band(0x7CB, 0, 0, 480, 3), Tf_Band(0x7CC, 0, 272, 480, 3),
    Tf_Band(0x7CD, 0, 0, 3, 275), Tf_Band(0x7CE, 477, 0, 3, 275),
});
// clang-format on

// The New column (the resulting ramp is display only, outside the tab
// order): the tab order; then the Current column and the frame.
constexpr auto kFuelRampControls =
    Tf_Join(kNewEnable, Tf_BoxColumn(kBoxRows, PageSide_New, kDx), Tf_BoxColumn(kBoxRows, PageSide_Cur, kDx), kRest);

UiHandle gFuelSavedFocus = 0;

const TuningDialog kFuelRampDialog{"DuneVale - Throttle Ramp", 480, 275,
                           PageDecl{kFuelRampControls.data(), kFuelRampControls.size(), kRampColumnFields, kRampColRows,
                                    kMaskUnits_Common},
                           ThrottleRamp_RefreshFields1, ThrottleRamp_RefreshFields2, ThrottleRamp_RefreshFields2,
                           0, &gFuelSavedFocus};

}  // namespace

intptr_t FuelThrottleRamp_Callback(UiHandle dlg, const UiEvent& ev) { return TuningFrame_Handle(dlg, kFuelRampDialog, ev); }

int FuelThrottleRamp_Dialog(UiHandle owner) { return TuningFrame_Show(owner, kFuelRampDialog, FuelThrottleRamp_Callback); }
