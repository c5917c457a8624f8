// The live tuning window "Land Speed x [mph/kph]" of the speed-tuning
// assistant, in its two layouts on one handler:
//
//   Velomance_Tuning_Screen   the tuning layout, opened by the capture
//                             buttons of speeds 1 to 6: live speed and
//                             frequency, the fine tuning of the pedal set
//                             point and "Capture Spd"
//   Velomance_Tuning_Screen2  the monitor layout, opened by the I/O monitor
//                             with gVelomanceSpeedMode set: live speed,
//                             frequency and pedal voltages only
//
// Four times a second the window makes one exchange with the speed-control
// module (0x65): the live read (Cmd 0x41 / 1), or, while the fine tuning is
// Active, the set-point write (Cmd 0x41 / 0x63, Len 10: Dat1 and Dat2 0,
// then the guard words and the two set-point counts, each low byte first).
// Both are answered with the live sample:
//
//   OFFSET  SIZE  MEANING (high byte first)
//   5       2     APPS1 A/D count
//   7       2     APPS2 A/D count
//   9       2     speed-sensor period in 16 us units: F = 62500 / period Hz
//   11      4     not used here
//   15      2     PWM pedal channel 1 on-time in timer ticks
//   17      2     PWM pedal channel 2 on-time
//
// A reply is used only when it was accepted (Corvan_ReplyAccepted) and is
// long enough for the bytes read (6 data bytes, 14 with a PWM pedal); any
// other pass ends the live loop, the window staying open with its last
// values. A period of 0 has no frequency: the digits show 0 and "Capture
// Spd" takes nothing from it. The window never writes the New settings: it
// leaves its capture in the hand-over (settings/capture_handover.h).
//
// Fine tuning (needs gPfArdo_CaptureAppsSpdFineTuning): Idle -> On blocks
// ("Is Vehicle on Blocks??") -> Secure ("Is Vehicle Secure??") -> Armed
// ("Start") -> Active (a pass whose APPS1 count is 224 or more: the live
// counts become the set point). "Speed +" and "Speed -" move both set-point
// counts by the step, kept within the pedal span 102 .. 921. Unticking a
// confirmation, "Stop" and a pass in Active with the pedal released reset
// it to Idle. The guard words are installation settings (FineTuneGuard1,
// FineTuneGuard2, docs/platform-sys.md) that the module's firmware shares.
#pragma once

#include <cstdint>

#include "foundation/real.h"
#include "platform/ui/ui.h"

int Velomance_Tuning_Screen(UiHandle owner);
int Velomance_Tuning_Screen2(UiHandle owner);
intptr_t Velomance_Tuning_ScreenCB(UiHandle dlg, const UiEvent& ev);
// Resets the fine tuning to Idle; returns 1.
int32_t Velomance_StartCaption(UiHandle dlg);
// Shows the help group (show non-zero) or the capture group; shown is set
// to match and "Help" / "Hide" follows.
void Velomance_HelpToggle(UiHandle dlg, int32_t show, int32_t& shown);

// 1 while the monitor layout is open (set by its opener); the window's own
// name for it is gTuneMonitorMode.
extern int32_t gVelomanceSpeedMode;
inline int32_t& gTuneMonitorMode = gVelomanceSpeedMode;

// TuneWindowState.
extern int32_t gTuneRun;
extern int32_t gTuneKph;
extern int32_t gTuneHelpShown;

// TuneLiveSample: the last accepted reply.
extern Real gTuneLiveApps1V, gTuneLiveApps2V;
extern Real gTuneLiveHz;       // 0 without a speed signal
extern Real gTuneLiveHzShown;  // x 4 with the wide-band sensor
extern uint16_t gTuneLiveApps1Counts, gTuneLiveApps2Counts;
extern int32_t gTuneLiveSyncCase;

// Takes the accepted live sample in gRxBuf (the table above) into the
// TuneLiveSample values: the pedal voltages (from the PWM on-times with a
// PWM pedal) and the frequency. False, taking nothing, when the reply is too
// short for the bytes read.
bool Velomance_TakeLiveSample();

// FineTuneState and FineTuneSetPoint.
enum FineTuneStates : int32_t { kFineTune_Idle, kFineTune_OnBlocks, kFineTune_Secure, kFineTune_Armed, kFineTune_Active };
extern int32_t gFineTuneState;
extern int32_t gFineTuneOnBlocks;
extern int32_t gFineTuneSecure;
extern int32_t gFineTuneStep;
extern int32_t gFineTunePedalOn;
extern int32_t gFineTuneSyncCase;
extern uint16_t gFineTuneGuard1, gFineTuneGuard2;
extern uint16_t gFineTuneApps1Counts, gFineTuneApps2Counts;

// The installed guard words (keys FineTuneGuard1 and FineTuneGuard2, two
// bytes each, most significant first); false when they cannot be had.
bool Velomance_GuardWords(uint16_t& guard1, uint16_t& guard2);

// Every value above back to its start (tests).
void Velomance_ResetState();
