// "Rd1_G25_Config": the speed-control module's configuration screen, opened
// by the speed-control page's "Config" button. It shows and edits the New
// settings (no Current column): the zone stop and its triggers, the CAN
// buses, the operator inputs and speed inputs A to D, a read-only summary of
// the pedal calibration, indicators of what other dialogs configure, and the
// buttons that open those dialogs. Edits are taken when a box loses the
// focus, clipped and written back at once; boxes act when clicked; nothing
// is held back, so "Exit" and Esc only close. The dialogs it opens that work
// on Current records (the I/O logic screen, the ECM CAN dialog) keep their
// edits there while it is open; its closing puts those records back as READ
// or Open left them (current_hold.h).
//
//   ardo_config_layout.cpp  the 121 controls
//   ardo_config.cpp         the handler: opening, edits, boxes, buttons,
//                           indicators, the fault recount
//   ardo_config_inputs.cpp  the speed-input section and the I/O logic texts
//   ardo_config_can.cpp     the CAN group
//   ardo_config_apps.cpp    zero speed, APPS1 at idle, the APPS summary
#pragma once

#include <cstddef>
#include <cstdint>

#include "app/pages/page_decl.h"
#include "foundation/real.h"
#include "platform/ui/ui.h"
#include "screens/speed_tuning/tuning_frame.h"

// Control ids the refreshers and the tests address.
enum : int {
  IDC_CFG_Exit = 0x138D,
  IDC_CFG_SeatSwitch = 0x1390, IDC_CFG_SeatBelt = 0x1391, IDC_CFG_ParkBrake = 0x1392,
  IDC_CFG_EnableA = 0x1393, IDC_CFG_EnableB = 0x1394,
  IDC_CFG_InSeatGnd = 0x1395, IDC_CFG_SeatBeltGnd = 0x1396, IDC_CFG_ParkBrakeGnd = 0x1397,
  IDC_CFG_ZoneLabelA = 0x1398, IDC_CFG_ZoneLabelB = 0x1399,
  IDC_CFG_ZoneA = 0x139A, IDC_CFG_ZoneB = 0x139B,
  IDC_CFG_Indep = 0x139C, IDC_CFG_Classic = 0x139D,
  IDC_CFG_ZoneStopOn = 0x13A0, IDC_CFG_ZoneStopZone = 0x13A1,
  IDC_CFG_WotApps1 = 0x13A5, IDC_CFG_WotApps2 = 0x13A6,
  IDC_CFG_LabelWot1 = 0x13A7, IDC_CFG_LabelWot2 = 0x13A8,
  IDC_CFG_IdleApps1 = 0x13A9, IDC_CFG_IdleApps2 = 0x13AA,
  IDC_CFG_LabelIdle2 = 0x13AB, IDC_CFG_LabelIdle1 = 0x13AC,
  IDC_CFG_JoystickOn = 0x13AD, IDC_CFG_IdleSwitch = 0x13AE,
  IDC_CFG_Sensors = 0x13CD, IDC_CFG_Apps = 0x13CE, IDC_CFG_ThrottleRamp = 0x13CF,
  IDC_CFG_Impact = 0x13D0, IDC_CFG_Faults = 0x13D1,
  IDC_CFG_BigQuillCan = 0x13D4, IDC_CFG_ReceiverCan = 0x13D5,
  IDC_CFG_Speed34 = 0x13D6, IDC_CFG_FaultDelay = 0x13D7, IDC_CFG_PwmApps = 0x13D8, IDC_CFG_10VApps = 0x13D9,
  IDC_CFG_Identity = 0x13DA,
  IDC_CFG_EnableC = 0x13DC, IDC_CFG_EnableD = 0x13DD,
  IDC_CFG_ZoneLabelC = 0x13DE, IDC_CFG_ZoneLabelD = 0x13DF,
  IDC_CFG_ZoneC = 0x13E0, IDC_CFG_ZoneD = 0x13E1,
  IDC_CFG_ResetDelay = 0x13E2, IDC_CFG_TransitionOn = 0x13E4,
  IDC_CFG_FromZone = 0x13E5, IDC_CFG_ResetToZone = 0x13E7,
  IDC_CFG_Speed56 = 0x13E9,
  IDC_CFG_UseIr = 0x13F0, IDC_CFG_UseDiscrete = 0x13F3,
  IDC_CFG_ChassisCan = 0x13F4,
  IDC_CFG_ZeroSpeed = 0x13F6, IDC_CFG_IdleApps1Zs = 0x13F8,
  IDC_CFG_CondIoLogic = 0x13F9,
  IDC_CFG_InvA = 0x13FB, IDC_CFG_InvB = 0x13FC, IDC_CFG_InvC = 0x13FD, IDC_CFG_InvD = 0x13FE,
  IDC_CFG_IoLogic = 0x13FF,
  IDC_CFG_IoLogicOn = 0x1400, IDC_CFG_RevSummary = 0x1401,
  IDC_CFG_MaxSpeedDefault = 0x1402,
  IDC_CFG_ThrottleRampOn = 0x13CA, IDC_CFG_FaultsSet = 0x13CB, IDC_CFG_TractionOn = 0x13CC,
  IDC_CFG_TurnOffDelay = 0x13C6,
};

// The screen's controls (ardo_config_layout.cpp), in creation order.
extern const PageControl kArdoCfgControls[];
extern const size_t kArdoCfgControlCount;

// Builds the screen owned by owner (the speed-control page), shows it
// modally and returns its end result (0).
int ArdoCfg_Dialog(UiHandle owner);
intptr_t ArdoCfg_Callback(UiHandle dlg, const UiEvent& ev);

// The window focused when the screen was last deactivated (0: none).
extern UiHandle gArdoCfgSavedFocus;

// The speed-input section after any change: usable controls, the effective
// enables after the pins other functions take, the mode pair, the zone
// texts, the active-level captions and "I/O Logic On". Writes only the
// independent-mode flag.
void ArdoCfg_SpeedModeText(UiHandle dlg);
// Then the I/O logic's share of it: zone texts of the inputs the I/O logic
// functions use (marked in use: checked, greyed), the aux-ignition input and
// the reverse-speed summary 0x1401. Nothing without the I/O logic feature.
void ArdoCfg_IoSummaryText(UiHandle dlg);
// The four invert boxes' captions from the inputs' device codes.
void ArdoCfg_InvertCaptions(UiHandle dlg);

// ---- The CAN group (ardo_config_can.cpp) ----

// The chassis box's dialect caption; afterDialog: the generic J1939
// dialects get theirs whatever the aux-ignition feature (the opening needs
// it for them).
void ArdoCfg_ChassisCaption(UiHandle dlg, bool afterDialog);
void ArdoCfg_CanOpening(UiHandle dlg);
// The receiver box's caption and check on plugging-capable modules.
void ArdoCfg_EcmCaption(UiHandle dlg);
// A click on 0x13D4, 0x13D5 or 0x13F4; false for any other id.
bool ArdoCfg_CanClicked(UiHandle dlg, int id);

// ---- Zone stop and APPS (ardo_config_apps.cpp) ----

// The zone stop's working APPS idle values in volts (APPS1 holds the typed
// number, in the unit shown, until it is converted).
extern Real gZoneStopIdleApps1V, gZoneStopIdleApps2V;

// Opening: the zero speed clipped and shown, APPS1 at idle derived and
// shown (limits refilled first).
void ArdoCfg_ZoneStopCalibration(UiHandle dlg);
// The edits of 0x13F6 and 0x13F8.
void ArdoCfg_TakeZeroSpeed(UiHandle dlg);
void ArdoCfg_TakeIdleApps1(UiHandle dlg);
// The APPS summary at opening (through the calculator's page refresh), and
// its captions, values and indicators again after the two-sensor
// calculator.
void ArdoCfg_AppsSummary(UiHandle dlg);
// The settings the summary's opening corrects, put back as the screen closes.
TuningFrame_OpeningHold& ArdoCfg_AppsHold();
void ArdoCfg_AppsSummaryAgain(UiHandle dlg);
