// "Ardo1 - Throttle Tuning" (throttle_tune.h), 480 x 379, two columns.
//
//   New control                taken                             then
//   speed-range boxes          clipped to 1 .. entry 62 Hz, the entry as the
//                              last Limits_Init left it (the Current filler's)
//   maximum-throttle boxes     clipped to 0 .. 100 %
//   0x6B0, 0x6C3, 0x6C4, 0x6E5 the flag                          NewSet_Show_ThrottleTune
//   0x6E8 "Throttle Ramps 2, 3" never stored: opens the fuel-saving ramp
//                              dialog, then shows gThrottleRampLimitEnabled_New
//   0x703 "Exit", Esc, close box  end the dialog
//   0x704 note                 shown while the Current column shows a value
//                              of a set that is on at its limit
//
// The fields are not checked against each other: range 2 may end below
// range 1.
#include "screens/speed_tuning/throttle_tune.h"

#include "app/pages/throttle_fillers.h"
#include "screens/speed_config/throttle_ramp_dialogs.h"
#include "screens/speed_tuning/tuning_frame.h"
#include "settings/ardo_settings.h"
#include "settings/scaling_state.h"

namespace {

constexpr int kIdRampsNew = 0x6E8;
constexpr int kThrottleTuneIdExit = 0x703;

constexpr const char* kRange1 = "Speed Range 1  [Hz]   (Up to:)";
constexpr const char* kMax1 = "Max Throttle (Range 1)  [%]";
constexpr const char* kRange2 = "Speed Range 2  [Hz]   (Up to:)";
constexpr const char* kMax2 = "Max Throttle (Range 2)  [%]";

// clang-format off
const PageControl kThrottleTuneControls[] = {
    Tf_Band(0x6E9, 200, 0, 80, 330),
    // The New column: the tab order.
    Tf_NewCheck(0x6B0, "Enable Throttle Tuning (Speed 1)", 300, 39, 146),
    Tf_NewBox(0x6B8, 420, 53), Tf_NewBox(0x6B7, 420, 68), Tf_NewBox(0x6B6, 420, 83), Tf_NewBox(0x6B5, 420, 98),
    Tf_NewCheck(0x6C3, "Enable Throttle Tuning (Speed 2)", 300, 144, 146),
    Tf_NewBox(0x6DD, 420, 158), Tf_NewBox(0x6DF, 420, 173), Tf_NewBox(0x6E1, 420, 188), Tf_NewBox(0x6E3, 420, 203),
    Tf_NewCheck(0x6C4, "Enable Throttle Tuning (Speed 3)", 300, 249, 146),
    Tf_NewBox(0x6DE, 420, 263), Tf_NewBox(0x6E0, 420, 278), Tf_NewBox(0x6E2, 420, 293), Tf_NewBox(0x6E4, 420, 308),
    Tf_CurCheck(0x6E6, "Speed Limit Independent", 10, 335, 114, 11),
    Tf_CurCheck(0x6E7, "Throttle Ramps 2, 3", 130, 335, 94, 11),
    Tf_NewCheck(0x6E5, "Speed Limit Independent", 261, 335, 114),
    Tf_NewCheck(kIdRampsNew, "Throttle Ramps 2, 3", 381, 335, 93),
    Tf_Button(kThrottleTuneIdExit, "Exit", 205, 300),
    Tf_Note(kThrottleTuneIdAtLimitNote, "Current values beyond their limits are shown at the limits, which "
                                        "PROGRAM writes.", 203, 220, 74, 60),
    Tf_Title(0x6AD, "Throttle Tuning", 205, 5),
    // Current speed 1.
    Tf_Label(0x6BB, kRange2, 20, 85),
    Tf_CurBox(0x6B3, 140, 83), Tf_CurBox(0x6B2, 140, 68),
    Tf_Label(0x6BA, kMax1, 20, 70),
    Tf_CurBox(0x6B1, 140, 53),
    Tf_Label(0x6B9, kRange1, 20, 55),
    Tf_CurCheck(0x6AF, "Enable Throttle Tuning (Speed 1)", 20, 39, 146),
    // New speed 1.
    Tf_Label(0x6BF, kRange2, 300, 85), Tf_Label(0x6BE, kMax1, 300, 70), Tf_Label(0x6BD, kRange1, 300, 55),
    Tf_Note(0x6AE, "NOTE:  Speed Range 1 is from 0 Hz to the Specified Hz.  Speed Range 2 is from Speed Range 1 "
                   "to the specified Hz for Range 2. 100% Throttle is available above Speed Range 2, unless  "
                   "limited by Velomance.", 10, 350, 460, 20, 3),
    Tf_Label(0x6BC, kMax2, 20, 100),
    Tf_CurBox(0x6B4, 140, 98),
    Tf_Label(0x6C0, kMax2, 300, 100),
    // Current speed 2.
    Tf_Label(0x6C9, kRange2, 20, 190), Tf_Label(0x6C7, kMax1, 20, 175),
    Tf_Label(0x6C5, kRange1, 20, 160), Tf_Label(0x6CB, kMax2, 20, 205),
    Tf_CurBox(0x6D9, 140, 188), Tf_CurBox(0x6D7, 140, 173), Tf_CurBox(0x6D5, 140, 158), Tf_CurBox(0x6DB, 140, 203),
    Tf_CurCheck(0x6C1, "Enable Throttle Tuning (Speed 2)", 20, 144, 146),
    // Current speed 3.
    Tf_Label(0x6CA, kRange2, 20, 295), Tf_Label(0x6C8, kMax1, 20, 280),
    Tf_Label(0x6C6, kRange1, 18, 265), Tf_Label(0x6CC, kMax2, 20, 310),
    Tf_CurBox(0x6DA, 140, 293), Tf_CurBox(0x6D8, 140, 278), Tf_CurBox(0x6D6, 140, 263), Tf_CurBox(0x6DC, 140, 308),
    Tf_CurCheck(0x6C2, "Enable Throttle Tuning (Speed 3)", 20, 249, 146, 11),
    // New speeds 2 and 3.
    Tf_Label(0x6D1, kRange2, 300, 190), Tf_Label(0x6CF, kMax1, 300, 175),
    Tf_Label(0x6CD, kRange1, 300, 160), Tf_Label(0x6D3, kMax2, 300, 205),
    Tf_Label(0x6D2, kRange2, 300, 295), Tf_Label(0x6D0, kMax1, 300, 280),
    Tf_Label(0x6CE, kRange1, 300, 265), Tf_Label(0x6D4, kMax2, 300, 310),
    Tf_Heading(0x6EA, "Curent Settings", 10),
    Tf_Heading(0x6EB, "New Settings", 290),
    Tf_Frame(0x6EC, 10, 22, 180, 95),   Tf_Header(0x6ED, "Throttle Tuning for Speed 1", 10, 22, 180),
    Tf_Frame(0x6EE, 10, 127, 180, 95),  Tf_Header(0x6EF, "Throttle Tuning for Speed 2", 10, 127, 180),
    Tf_Frame(0x6F0, 10, 232, 180, 95),  Tf_Header(0x6F1, "Throttle Tuning for Speed 3", 10, 232, 180),
    Tf_Frame(0x6F2, 290, 22, 180, 95),  Tf_Header(0x6F3, "Throttle Tuning for Speed 1", 290, 22, 180),
    Tf_Frame(0x6F4, 290, 127, 180, 95), Tf_Header(0x6F5, "Throttle Tuning for Speed 2", 290, 127, 180),
    Tf_Frame(0x6F6, 290, 232, 180, 95), Tf_Header(0x6F7, "Throttle Tuning for Speed 3", 290, 232, 180),
    Tf_Band(0x6F8, 0, 0, 480, 3), Tf_Band(0x6F9, 0, 376, 480, 3),
    Tf_Band(0x6FA, 0, 0, 3, 379), Tf_Band(0x6FB, 477, 0, 3, 379),
};

#define ARDO(m) PAGE_TWIN(gArdoCur, gArdoNew, m)
#define HZ(cur, neu, m) {PageF_Number, cur, neu, ARDO(m), "####0.000", 1.0, &TuningLimits[62]}
#define PCT(cur, neu, m) {PageF_Number, cur, neu, ARDO(m), "####0.000", 0.0, 100.0}
// One speed's five rows: enable box, then the four boxes (Current, New id).
#define TUNE_SPEED(n, enC, enN, r1C, r1N, m1C, m1N, r2C, r2N, m2C, m2N)                          \
  {PageF_Flag, enC, enN, ARDO(ThrottleTuning##n##Enabled)}, HZ(r1C, r1N, ThrottleTuning##n##SpeedRange1Hz), \
      PCT(m1C, m1N, ThrottleTuning##n##MaxThrottlePct), HZ(r2C, r2N, ThrottleTuning##n##SpeedRange2Hz),    \
      PCT(m2C, m2N, ThrottleTuning##n##MaxThrottlePct2)
const PageField kThrottleTuneFields[] = {
    TUNE_SPEED(1, 0x6AF, 0x6B0, 0x6B1, 0x6B8, 0x6B2, 0x6B7, 0x6B3, 0x6B6, 0x6B4, 0x6B5),
    TUNE_SPEED(2, 0x6C1, 0x6C3, 0x6D5, 0x6DD, 0x6D7, 0x6DF, 0x6D9, 0x6E1, 0x6DB, 0x6E3),
    TUNE_SPEED(3, 0x6C2, 0x6C4, 0x6D6, 0x6DE, 0x6D8, 0x6E0, 0x6DA, 0x6E2, 0x6DC, 0x6E4),
    {PageF_Flag, 0x6E6, 0x6E5, ARDO(ThrottleTuningIsSpeedLimitIndependent)},
    {PageF_Flag, 0x6E7, kIdRampsNew, ARDO(ThrottleRampLimitEnabled)},
};
#undef TUNE_SPEED
#undef PCT
#undef HZ
#undef ARDO
// clang-format on

}  // namespace

const PageDecl kThrottleTunePage = Page_Decl(kThrottleTuneControls, kThrottleTuneFields);

namespace {

const TuningDialog kThrottleTuneDialog{"Ardo1 - Throttle Tuning", 480, 379, kThrottleTunePage, CurSet_Show_ThrottleTune,
                           NewSet_Show_ThrottleTune, NewSet_Show_ThrottleTune, kThrottleTuneIdExit};

}  // namespace

intptr_t ThrottleTune_Callback(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Command && ev.id == kIdRampsNew) {
    // The box works as the button of the fuel-saving ramp, then tells
    // whether that ramp is on; its own click is never stored.
    FuelThrottleRamp_Dialog(dlg);
    Ui_SetCheck(dlg, kIdRampsNew, gArdoNew.ThrottleRampLimitEnabled != 0);
    return 0;
  }
  return TuningFrame_Handle(dlg, kThrottleTuneDialog, ev);
}

int ThrottleTune_Dlg(UiHandle owner) { return TuningFrame_Show(owner, kThrottleTuneDialog, ThrottleTune_Callback); }
