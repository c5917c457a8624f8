// The APPS calculators: the two-sensor calculator "APPS_Calculator" (pedal,
// PWM pedal, joystick and dual joystick), its output-map dialog "APPS Output
// Map", the three-sensor calculator, and what other screens use of them: the
// page refresh, the graph's drawing routines and the idle-switch log.
//
// The calculators edit single-instance settings (the shared APPS voltages,
// the Ardo APPS options) and the working values below, which no file holds
// and which keep their values for the run.
#pragma once

#include "screens/speed_tuning/tuning_frame.h"

#include <cstdint>

#include "foundation/real.h"
#include "platform/ui/ui.h"

// ---- Working values ----

extern int32_t gAppsCaptureAvailable;   // the module identified at the opening can capture APPS values
extern int32_t gAppsOutputMapOnSaved;   // output mapping as the opening or the map dialog left it
extern int32_t gAppsIdleSwitchOnSaved;  // the idle switch as the opening or its box left it
extern int32_t gAppsShowOutputs, gAppsShowOutputsSaved;  // "Show Outputs" and its copy
extern int32_t gAppsAllowZeroVolt;      // "Enable 0  [V] Idle"; every page refresh clears it
extern int32_t gAppsPageForCfgScreen;   // the configuration screen's refresh: no graph
extern Real gAppsGraphVoltScale;        // volts per vertical graph unit (1, or 3 for 10 V sensors)
extern Real gAppsInputAccErrV;
extern Real gAppsFwdCompDeltaV, gAppsRevCompDeltaV, gAppsFwdRevCompRatio;
extern Real gAppsAsymFwdDeltaV, gAppsAsymRevDeltaV, gAppsAsymFwdRevRatio;
// The values as last shown: percent of full scale for PWM pedals, else volts.
extern Real gAppsWot1Entered, gAppsWot2Entered, gAppsIdle1Entered, gAppsIdle2Entered;
extern Real gAppsJoyWotFwdEntered, gAppsJoyNeutralEntered, gAppsJoyWotRevEntered;
extern Real gAppsPwmFreq1Hz, gAppsPwmFreq2Hz, gAppsPwmFreqResult;
// The pedal calibration parked while the joystick is on, and the joystick's
// while it is off.
extern Real gAppsPedalIdle1V, gAppsPedalIdle2V, gAppsPedalWot1V, gAppsPedalWot2V;
extern Real gAppsJoyIdle1V, gAppsJoyIdle2V, gAppsJoyWot1V, gAppsJoyWot2V;
// Each of the eight parked values that is 0 takes the present calibration
// value of its kind (idle or WOT of APPS1 or APPS2): the calculator's
// opening and the configuration screen's APPS summary.
void Apps_FillUnsetCaptureValues();
// The three-sensor calculator's selected APPS1 voltages and their APPS2
// results.
extern Real gAppsCalcEntry1, gAppsCalcEntry2, gAppsCalcResult1, gAppsCalcResult2;

// ---- Control ids the routines below address ----

constexpr int IDC_APPS_Graph = 0x6A3;

// ---- The screens ----

// The two-sensor calculator; returns when it has ended (0).
int AppsCalc_Dlg(UiHandle owner);
// The settings the calculator's opening and page refresh correct, put back
// as the module held them when the screen closes untouched
// (TuningFrame_OpeningHold); the configuration screen's APPS summary, which
// runs the same refresh, holds them too.
TuningFrame_OpeningHold AppsCalc_NewOpeningHold();
TuningFrame_OpeningHold& AppsCalc_OpeningHold();
intptr_t AppsCalc_Callback(UiHandle dlg, const UiEvent& ev);
// The three-sensor calculator; returns when it has ended (0).
int AppsCalc3_Screen(UiHandle owner);
intptr_t AppsCalc3_ScreenCB(UiHandle dlg, const UiEvent& ev);
// The output-map dialog; on return the mapping flag and the four output
// voltages hold what the user left there.
int AppsOutputMap_Dlg(UiHandle owner);
intptr_t AppsOutputMap_Callback(UiHandle dlg, const UiEvent& ev);

// ---- The page refresh and the graph ----

// Brings the calculator dlg in line with the settings and the module's
// features and draws its graph anew (with gAppsPageForCfgScreen set: the
// settings' adjustments and the shown copies only, nothing drawn).
void Apps_Show_Page(UiHandle dlg);
// Lays out the joystick boxes for the joystick and dual flags.
void Apps_Show_JoyStick_Fields(UiHandle dlg, int32_t joystick, int32_t dual);
// The idle switch as the calculator's page shows it: the module's switch
// where the idle-switch group applies (a pedal of analog sensors with an
// idle switch and no Gen 2 ETC), else off; the module's flag is kept.
int32_t Apps_IdleSwitchShown();
// The whole graph of the calculator on a cleared canvas, made current.
void Apps_Draw_Graph(UiHandle dlg);

// The drawing routines draw on the current graph: the canvas of the
// calculator last drawn or of the three-sensor calculator, in world
// coordinates x -20 .. 120 (percent throttle), y -1 .. 6, a voltage v at
// v / gAppsGraphVoltScale.
void Apps_SetCurrentGraph(UiHandle dlg);
// Axes and grid.
void Apps_Draw_Grid();
// The APPS2 trace or the idle-switch step: selector 1 the inputs, 0 the
// mapped outputs; idleSwitch is gArdo_EtcAcceleratorPedalIdleSwitchEnabled,
// which the calculator's graph takes as its page shows it (off where the
// idle-switch group does not apply; the module's flag is kept).
void Apps_Draw_Curves(int32_t selector, int32_t idleSwitch, UiColor color);
// The output traces of a module without output mapping, the idle switch
// as the calculator's page shows it.
void Apps_Draw_Unmapped_Outputs(UiColor apps1, UiColor apps2);
// A straight trace from (0, v0) to (100, v1), volts scaled.
void Apps_Draw_Line(Real v0, Real v1, UiColor color);
// Where the idle-switch step lies across the pedal travel (0 .. 100).
Real Apps_StepPosition();

// ---- The idle-switch log ----

// Logs 15 s of the module's signals, shows them in the data-log graph and
// takes the guide line marked there as the idle-switch transition voltage;
// refreshes the calculator dlg afterwards. True when the graph was shown.
bool Apps_IdleSwitch_Log(UiHandle dlg);
