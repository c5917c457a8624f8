// The feature screens of the shift-lock (Tessarin) page: modal dialogs that
// its buttons open (no menu entry). Each shows the Current settings beside
// the New settings and edits only gTessNew; the captures and the monitor
// talk to the module through the programmer.
//
//   screen                      file                   page button
//   "Mast Limit Parameters"     mast_limit_screen.cpp  "Mast Limit"
//   "Tilt Limit Parameters"     mast_limit_screen.cpp  (the mast limit's "Enable Tilt Limit")
//   "Wet Brake Parameters"      wet_brake_screen.cpp   "Electr Park Brake"
//   "EAT Controller ..."        eat_shift_points.cpp   "EAT Trans Shift"
//   "Transmission I/O"          trans_io_monitor.cpp   "Transmission I/O"
//   "Soft Stop"                 soft_stop_screen.cpp   "  SoftStop  "
//   "Mast/Tilt Limit Capture"   mast_capture.cpp       "Capture Mast Limit"
//
// Every builder takes the page (or screen) that opens it as owner and
// returns the dialog's end code, which the callers ignore.
#pragma once

#include <cstdint>

#include "foundation/real.h"
#include "platform/ui/ui.h"

int MastLimit_Screen(UiHandle owner);
intptr_t MastLimit_ScreenCB(UiHandle dlg, const UiEvent& ev);
int TiltLimit_Screen(UiHandle owner);
intptr_t TiltLimit_ScreenCB(UiHandle dlg, const UiEvent& ev);
int WetBrake_Screen(UiHandle owner);
intptr_t WetBrake_ScreenCB(UiHandle dlg, const UiEvent& ev);
int EatShiftPoints_Screen(UiHandle owner);
intptr_t EatShiftPoints_ScreenCB(UiHandle dlg, const UiEvent& ev);
int TessarinTransIo_Screen(UiHandle owner);
intptr_t TessarinTransIo_ScreenCB(UiHandle dlg, const UiEvent& ev);
int MastSoftStop_Screen(UiHandle owner);
intptr_t MastSoftStop_ScreenCB(UiHandle dlg, const UiEvent& ev);
int MastLimitCapture_Screen(UiHandle owner);
intptr_t MastLimitCapture_ScreenCB(UiHandle dlg, const UiEvent& ev);

// ---- Control ids the tests drive ----

enum MastLimitIds : int {
  IDC_ML_HiV = 0x7A0, IDC_ML_LoV, IDC_ML_HiSetMs, IDC_ML_LoResetMs, IDC_ML_HornOnMs, IDC_ML_HornOffMs,
  IDC_ML_DynOn, IDC_ML_DynV, IDC_ML_UpperOn, IDC_ML_UpperV, IDC_ML_Apps1Clip, IDC_ML_Apps2Clip,
  IDC_ML_QualV, IDC_ML_WindowMs, IDC_ML_Taps16, IDC_ML_Taps28, IDC_ML_Taps32, IDC_ML_Taps37, IDC_ML_TiltOn,
  // The Current twins: the New id + 0x20.
  kMastLimitCurOffset = 0x20,
};
enum TiltLimitIds : int {
  IDC_TL_On = 0x7E0, IDC_TL_NoGoV, IDC_TL_GoV, IDC_TL_DeadHeadV, IDC_TL_StaticV, IDC_TL_OverrideS,
  IDC_TL_TripCount, IDC_TL_CurOverrideCount,
  kTiltLimitCurOffset = 0x10,  // Current twins of the New ids
};
enum WetBrakeIds : int {
  IDC_WB_FreqNew = 0x801, IDC_WB_DutyNew, IDC_WB_AboveNew, IDC_WB_BelowNew, IDC_WB_TimerNew,
  IDC_WB_FreqCur = 0x811, IDC_WB_DutyCur, IDC_WB_AboveCur, IDC_WB_BelowCur, IDC_WB_TimerCur,
  IDC_WB_Exit = 0x820,
};
enum EatShiftIds : int {
  IDC_EAT_OnNew = 0x841, IDC_EAT_UpNew, IDC_EAT_DownNew, IDC_EAT_OffsetNew, IDC_EAT_FilterNew,
  IDC_EAT_OnCur = 0x851, IDC_EAT_UpCur, IDC_EAT_DownCur, IDC_EAT_OffsetCur, IDC_EAT_FilterCur,
  IDC_EAT_Truncate = 0x860, IDC_EAT_Exit,
};
enum TransIoIds : int {
  IDC_TIO_FwdIn = 0x881, IDC_TIO_RevIn, IDC_TIO_FwdOut, IDC_TIO_NeutralOut, IDC_TIO_RevOut,
  IDC_TIO_NeutralCaption = 0x88A, IDC_TIO_Exit = 0x890,
};
// The soft-stop and capture dialogs keep the ids of their layouts.
enum SoftStopIds : int {
  IDC_SS_FreqCur = 0x6A8, IDC_SS_FreqNew = 0x6A9, IDC_SS_MaxDutyCur = 0x6C7, IDC_SS_MaxDutyNew = 0x6C8,
  IDC_SS_OverrideCur = 0x6D5, IDC_SS_OverrideNew = 0x6D6, IDC_SS_VertVCur = 0x6B1, IDC_SS_VertVNew = 0x6B0,
  IDC_SS_RefVCur = 0x6D7, IDC_SS_RefVNew = 0x6D8, IDC_SS_VertDutyCur = 0x6AC, IDC_SS_VertDutyNew = 0x6AD,
  IDC_SS_StartVCur = 0x6B7, IDC_SS_StartVNew = 0x6B8, IDC_SS_StartDutyCur = 0x6C4, IDC_SS_StartDutyNew = 0x6B9,
  IDC_SS_PulseCur = 0x6D3, IDC_SS_PulseNew = 0x6D4, IDC_SS_ClipVCur = 0x6CB, IDC_SS_ClipVNew = 0x6CC,
  IDC_SS_DeadVCur = 0x6D1, IDC_SS_DeadVNew = 0x6D0, IDC_SS_Apps1Cur = 0x6BF, IDC_SS_Apps1New = 0x6C1,
  IDC_SS_Apps2Cur = 0x6C0, IDC_SS_Apps2New = 0x6C2,
  IDC_SS_CapVert = 0x6B2, IDC_SS_CapStart = 0x6BA, IDC_SS_CapClip = 0x6CD, IDC_SS_CapDead = 0x6D2,
  IDC_SS_CapApps = 0x6C3, IDC_SS_Exit = 0x6EA,
};
enum MastCaptureIds : int {
  IDC_MC_MastNoGo = 0x6AD, IDC_MC_MastGo = 0x6AE, IDC_MC_MastStaging = 0x6B3, IDC_MC_MastDynamic = 0x6B4,
  IDC_MC_TiltNoGo = 0x6AA, IDC_MC_TiltGo = 0x6A9, IDC_MC_TiltDeadHead = 0x6C6, IDC_MC_TiltStatic = 0x6C8,
  IDC_MC_CapMastNoGo = 0x6AF, IDC_MC_CapMastGo = 0x6B0, IDC_MC_CapMastStaging = 0x6BA, IDC_MC_CapDynamic = 0x6BB,
  IDC_MC_CapTiltNoGo = 0x6B6, IDC_MC_CapTiltGo = 0x6B7, IDC_MC_CapTiltDeadHead = 0x6CA,
  IDC_MC_CapTiltStatic = 0x6CB, IDC_MC_CopyMast = 0x6B8, IDC_MC_CopyTilt = 0x6B9,
};

// ---- State the screens keep for the run ----

// 1 while the transmission I/O monitor is to keep polling.
extern int32_t gTransIoRunning;

// MastLimitCaptureValues: the capture dialog's eight voltages, 0 at start,
// kept from one opening to the next, never saved.
extern Real gMastCap_MastNoGoV;
extern Real gMastCap_MastGoV;
extern Real gMastCap_MastGoStagingV;
extern Real gMastCap_MastGoDynamicV;
extern Real gMastCap_TiltNoGoV;
extern Real gMastCap_TiltGoV;
extern Real gMastCap_TiltDeadHeadV;
extern Real gMastCap_TiltStaticNoLoadV;
// Puts the eight values back to 0 (start-up state).
void MastLimitCapture_Reset();
