// "Ardo1 - Throttle Ramp" (throttle_ramp.h), 480 x 275, two columns.
//
//   New box       taken                                 then
//   0x6A9 time    Limits_Init(0), clipped to entry 60 .. 65 s   the New ramp in 0x6AB
//   0x6B5 speed   Limits_Init(0), clipped to 1 .. entry 61 Hz
//   0x5E3, 0x6BD..0x6BF  the flag                       NewSet_Show_ThrottleRamp
//
// No push button: Esc or the close box ends it.
#include "screens/speed_tuning/throttle_ramp.h"

#include "app/pages/throttle_fillers.h"
#include "screens/speed_tuning/tuning_frame.h"
#include "settings/ardo_settings.h"
#include "settings/limit_table.h"
#include "settings/scaling_state.h"

namespace {

// Runs the throttle ramp dialog from two tables: one places the controls, the other ties each
// Current and New box to a setting, its limits and its take function. Events go through
// ThrottleRamp_Callback to the shared tuning frame, which works from the dialog description. A
// typed time or end speed comes to the take functions below, which refresh the limits, clip, store
// into the New settings and, for the time, update the resulting ramp. The functions are declared
// ahead because the field table names them while their bodies need the page built from that table.
void TakeTime(UiHandle dlg, const PageField& f, Real typed);
void TakeEndSpeed(UiHandle dlg, const PageField& f, Real typed);

// clang-format off
const PageControl kThrottleRampControls[] = {
    // The New column: the tab order.
    Tf_NewCheck(0x5E3, "Enable Throttle Ramp", 304, 72, 100),
    Tf_NewBox(0x6A9, 419, 95),
    Tf_NewBox(0x6B5, 419, 112),
    Tf_CurBox(0x6AB, 419, 144),
    Tf_NewCheck(0x6BD, "Disable Throttle Ramp for Speed 1", 314, 175, 150),
    Tf_NewCheck(0x6BE, "Disable Throttle Ramp for Speed 2", 314, 187, 150),
    Tf_NewCheck(0x6BF, "Disable Throttle Ramp for Speed 3", 314, 199, 150),
    Tf_Band(0x6C4, 200, 0, 80, 275),
    Tf_Title(0x5E1, "Throttle Ramp", 205, 5),
    Tf_Label(0x6A6, "Resulting Throttle Ramp  [V/S]", 18, 146),
    Tf_CurBox(0x6AA, 138, 144),
    Tf_CurBox(0x6B4, 138, 112),
    Tf_Label(0x6AE, "Throttle Ramp End Speed  [Hz]", 18, 114),
    Tf_CurBox(0x6A8, 138, 95),
    Tf_Label(0x6A4, "Time From Idle to WOT  [S]", 18, 97),
    Tf_CurCheck(0x5E2, "Enable Throttle Ramp", 23, 72, 100),
    Tf_Label(0x6A7, "Resulting Throttle Ramp  [V/S]", 299, 146),
    Tf_Label(0x6AF, "Throttle Ramp End Speed  [Hz]", 299, 114),
    Tf_Label(0x6A5, "Time From Idle to WOT  [S]", 299, 97),
    Tf_Note(0x5E4, "NOTE:  Time from Idle to WOT refers to Accelerator Pedal Movement, not to the acceleration of "
                   "the vehicle.", 10, 244, 400, 10),
    Tf_Note(0x5E5, "Throttle Ramp End Speed is the speed (in Hz) at which the throttle ramp limit is released.",
            35, 255, 400, 10),  // as wide as the text in the program's fonts
    Tf_CurCheck(0x6BA, "Disable Throttle Ramp for Speed 1", 33, 175, 150),
    Tf_CurCheck(0x6BB, "Disable Throttle Ramp for Speed 2", 33, 187, 150),
    Tf_CurCheck(0x6BC, "Disable Throttle Ramp for Speed 3", 33, 199, 150),
    Tf_Frame(0x6C0, 10, 52, 180, 168),
    Tf_Header(0x6C1, "Throttle Ramp", 10, 52, 180),
    Tf_Frame(0x6C2, 290, 52, 180, 168),
    Tf_Header(0x6C3, "Throttle Ramp", 290, 52, 180),
    Tf_Band(0x6C5, 0, 0, 480, 3),
    Tf_Band(0x6C6, 0, 272, 480, 3),
    Tf_Band(0x6C7, 0, 0, 3, 275),
    Tf_Band(0x6C8, 477, 0, 3, 275),
    Tf_Heading(0x6C9, "Current Settings", 10),
    Tf_Heading(0x6CA, "New Settings", 290),
};

#define ARDO(m) PAGE_TWIN(gArdoCur, gArdoNew, m)
// Rows must stay in the order of ThrottleRampRow, since code picks them by that index. The fourth
// row is bound to no setting and has no limits: it only supplies the ids and number format for the
// resulting ramp. Entries 60 and 61 are given by address, so a later Limits_Init changes the
// bounds without rebuilding the table.
const PageField kThrottleRampFields[] = {
    {PageF_Flag,   0x5E2, 0x5E3, ARDO(ThrottleRampLimitEnabled)},
    {PageF_Number, 0x6A8, 0x6A9, ARDO(ThrottleRampTimeS), "####0.000", &TuningLimits[60], 65.0, nullptr, TakeTime},
    {PageF_Number, 0x6B4, 0x6B5, ARDO(ThrottleRampTurnOFFSpeedHz), "####0.000", 1.0, &TuningLimits[61], nullptr,
     TakeEndSpeed},
    {PageF_Number, 0x6AA, 0x6AB, {}, {}, "####0.000"},
    {PageF_Flag,   0x6BA, 0x6BD, ARDO(ThrottleRampForSpeed1Disabled)},
    {PageF_Flag,   0x6BB, 0x6BE, ARDO(ThrottleRampForSpeed2Disabled)},
    {PageF_Flag,   0x6BC, 0x6BF, ARDO(ThrottleRampForSpeed3Disabled)},
};
#undef ARDO
// clang-format on

}  // namespace

// Sits outside the unnamed namespace because the header declares it extern for the fillers.
const PageDecl kThrottleRampPage = Page_Decl(kThrottleRampControls, kThrottleRampFields);

namespace {

// The limits follow the New settings at every take.
void TakeTime(UiHandle dlg, const PageField& f, Real typed) {
  // Must come before the clip, which reads entry 60 as this call leaves it.
  Limits_Init(0);
  // With entry 60 below 65, a typed 80 is stored as 65 s.
  Page_StoreNew(dlg, kThrottleRampPage, f, Page_Clip(f, typed));
  // Reads the stored time, not the typed one, so the ramp shown matches the clipped value; it
  // therefore has to follow the store.
  ThrottleRamp_ShowRate(dlg, kThrottleRampFields[kRampRow_Rate].NewId, gArdoNew.ThrottleRampTimeS);
}

void TakeEndSpeed(UiHandle dlg, const PageField& f, Real typed) {
  Limits_Init(0);
  // With entry 61 above 1, a typed 0.5 is stored as 1 Hz. The ramp display is not refreshed, as it
  // is computed from the time passed to it.
  Page_StoreNew(dlg, kThrottleRampPage, f, Page_Clip(f, typed));
}

// No exit button id is given, unlike in the throttle tuning dialog, because this page has no push
// button.
const TuningDialog kThrottleRampDialog{"Ardo1 - Throttle Ramp", 480, 275, kThrottleRampPage,
                           CurSet_Show_ThrottleRamp, NewSet_Show_ThrottleRamp, NewSet_Show_ThrottleRamp};

}  // namespace

intptr_t ThrottleRamp_Callback(UiHandle dlg, const UiEvent& ev) { return TuningFrame_Handle(dlg, kThrottleRampDialog, ev); }

int ThrottleRamp_Dlg(UiHandle owner) { return TuningFrame_Show(owner, kThrottleRampDialog, ThrottleRamp_Callback); }
