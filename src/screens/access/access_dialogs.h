// The modal dialogs of the access-control pages.
//
//   AccessCtrl_Config_Screen     "Access Control - Config": what the module
//                                does on a new driver, an expired licence and
//                                the checklist's critical and service
//                                parameters (the eight operator-action bytes,
//                                gAccCur / gAccNew.OperatorActions)
//   UserAccessAuthority_Screen   "User Access Authority": the 28 access codes
//                                (one instance, edited in place)
//   EcmDateTime_Screen           "Set ECM Date and Time": the set-clock flag
//                                and the PC's date and time for the next
//                                PROGRAM
//   AccelCalib_Screen            "Calibrate Accelerometer Orientation": the
//                                live axis read at 0x65 and the vertical axis
//
// Each is modal, owned by the page that opens it, stores every change at
// once (there is no Cancel) and returns 0 when Exit, Esc or the close box
// ends it. A dialog keeps the focused control across deactivation (the
// toolkit's).
//
// Config: the New column edits gAccNew.OperatorActions (the encoder's and the
// file's block; AccessOperatorActions and ActionConfig are kept equal to it).
// A flags byte: bit 7 the event is acted on, bits 0-3 the action (1 No Action,
// 2 Speed (Priority), 4 Limp Speed, 8 Access Denied), bits 4-6 kept. An event
// not acted on shows "0" and "Access Denied", greyed, whatever it stores. A
// speed box takes the typed number rounded half to even into 1 .. 4. The
// Current column shows the module's and takes no command.
//
// Access codes: a box that loses the focus stores its number rounded half to
// even into 0 .. 31 (text without a number is 0); group 1 row 1 and group 2
// row 1 are one value (gAcc_VehicleAccessAuthorizationG and
// gAcc_Group1Code1Mirror). A code above 31 from a module or file is shown as
// it is until its box has had the focus.
//
// Clock: "Date && Time" puts the PC's local date (MM-DD-YYYY) and time
// (HH:MM:SS) into gAcc_EcmDate_New / gAcc_EcmTime_New (gAccNew.EcmDate and
// EcmTime); the check box is gAcc_SetEcmDateTime.
//
// Calibration: "Get X, Y, Z Data" sends Cmd 0x41 / 1, Len 3, 0xFF 0x01 to
// 0x65 (byte 7 as the transmit buffer holds it) and sets gAccelCalDataRead;
// only an accepted reply that carries frame bytes 17 to 26 changes the axes
// (signed counts x 0.002929687 g at 17-22, high byte first) and the three
// diagnostics (23, 24, 25-26). "Calibrate Vertical Axis" takes the first of
// Z, Y, X whose value reaches 0.8 g (none: Z) into
// gAcc_VerticalAccelerometerOrient_New (1 Z, 2 Y, 3 X) and its reading into
// gAcc_ImpactZPaneCompensationForG_New. Typed axes are clipped to -12 .. 12
// and kept in the working values only; a typed vertical axis is rounded half
// to even into 1 .. 3.
#pragma once

#include <cstdint>

#include "foundation/real.h"
#include "platform/ui/ui.h"

int32_t AccessCtrl_Config_Screen(UiHandle owner);
intptr_t AccessCtrl_ConfigCB(UiHandle dlg, const UiEvent& ev);

int32_t UserAccessAuthority_Screen(UiHandle owner);
intptr_t UserAccessAuthority_ScreenCB(UiHandle dlg, const UiEvent& ev);

int32_t EcmDateTime_Screen(UiHandle owner);
intptr_t EcmDateTime_ScreenCB(UiHandle dlg, const UiEvent& ev);

int32_t AccelCalib_Screen(UiHandle owner);
intptr_t AccelCalib_ScreenCB(UiHandle dlg, const UiEvent& ev);

// The calibration's working values (kept between openings, 0 at start-up)
// and the flag the opening page tests after the dialog.
extern Real gAccelCalX, gAccelCalY, gAccelCalZ;
extern uint8_t gAccelCalDiag1, gAccelCalDiag2;
extern uint16_t gAccelCalDiag3;
extern int32_t gAccelCalDataRead;

// ---- Control ids (tests drive the dialogs by them) ----

// Config: event e (0 new driver, 1 licence expired, 2 critical params,
// 3 service params) of a column (kCfgCur or kCfgNew): the check box at
// base + 16 e, the speed box + 1, the options + 2 (Access Denied), + 3
// (Limp Speed), + 4 (Speed (Priority)), + 5 (No Action).
constexpr int kCfgCur = 0xB00, kCfgNew = 0xB80;
constexpr int Cfg_Check(int side, int e) { return side + 16 * e; }
constexpr int Cfg_Speed(int side, int e) { return side + 16 * e + 1; }
constexpr int Cfg_Option(int side, int e, int k) { return side + 16 * e + 2 + k; }
constexpr int IDC_ACFG_Exit = 0xBFF;

// Access codes: group 1 rows 1-16, group 2 rows 1-8, group 3, reset codes
// 1-4, in the keyboard order.
constexpr int IDC_UAA_Group1 = 0xC00;   // + row - 1
constexpr int IDC_UAA_Group2 = 0xC10;   // + row - 1
constexpr int IDC_UAA_Group3 = 0xC18;
constexpr int IDC_UAA_Reset1 = 0xC19;   // + code - 1
constexpr int IDC_UAA_Exit = 0xC1D;

enum EcmDateTimeScreenId : int {
  IDC_EDT_Date = 0xC40, IDC_EDT_Time, IDC_EDT_Program, IDC_EDT_Now, IDC_EDT_Exit,
};

enum AccelCalibId : int {
  IDC_CAL_X = 0xC60, IDC_CAL_Y, IDC_CAL_Z, IDC_CAL_Get, IDC_CAL_Vertical, IDC_CAL_Calibrate,
  IDC_CAL_Diag1, IDC_CAL_Diag2, IDC_CAL_Diag3, IDC_CAL_Diag1Hex, IDC_CAL_Diag2Hex, IDC_CAL_Diag3Hex,
};
