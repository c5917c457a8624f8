// The speed control's live I/O monitor ("Ardo1_10-60 - I/O Monitor") and
// the decoding of its live reply into IoMonitorStatus.
//
// The monitor reads the identification block at opening and then, on a
// module of the second extended structure, the live sample 65 00 41 01 01
// 00 every 250 ms (on the monotonic clock), pumping the window's messages
// while it waits. A failed poll, or a reply too short for the layout, ends
// the polling for this opening; the window keeps what it showed. Closing
// the window ends the loop before any further exchange.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/real.h"
#include "platform/ui/ui.h"

struct IoMonitorStatus {
  int32_t OperatorLoggedIn = 0, VehicleStartEnabled = 0, VehicleDriveEnabled = 0, GeneralLimpOn = 0,
          AccessCtrlLimpOn = 0, MaintenanceLimpOn = 0, ReducedPowerLimpOn = 0;
  int32_t RecvrCanFaultCode = 0, RecvrSpeed = 0;
  int32_t OperatorInSeat = 0, SeatBeltOn = 0, ParkBrakeSet = 0, SpeedAActive = 0, SpeedBActive = 0,
          SpeedCActive = 0, SpeedDActive = 0;
  int32_t SeatSwitchTurnedOn = 0, SeatBeltTurnedOn = 0, ParkBrakeTurnedOn = 0, SpeedATurnedOn = 0,
          SpeedBTurnedOn = 0, SpeedCTurnedOn = 0, SpeedDTurnedOn = 0;
  int32_t AppsAtIdle = 0, ZeroSpeed = 0, FinalSpeed = 0;
  Real Apps1Volts = 0, Apps2Volts = 0, LandSpeedHz = 0;
  int32_t Priority4LimpMode = 0, ReducedPowerLimpMode = 0, AppsFault = 0, RecvrCanFault = 0,
          BigQuillCanFault = 0, ChassisCanFault = 0, SubordFaultNo = 0;
  int32_t ImpactXyFault = 0, ImpactZFault = 0, SoftImpactXyFault = 0, SoftImpactZFault = 0, ImpactHornFault = 0;
  Real ImpactXg = 0, ImpactYg = 0, ImpactZg = 0;
  std::string LimpModeCaption;
  int32_t SelectedDirection = 0, VehicleDirection = 0, EcmSpeed = 0;
};
extern IoMonitorStatus gIoMonitorStatus;

// The data bytes a live reply must carry for the layout: the words from
// frame byte 23 (27 with PWM APPS) up to the accelerations, and up to the
// direction and engine words with the zero-speed feature (38 / 42 / 62 /
// 66).
int IoMonitorStatus_NeededBytes();
// Decodes the live reply frame (header at frame[0], data length at frame[4];
// words little-endian) into gIoMonitorStatus; sets gAdcFullCount. A reply
// with fewer data bytes than needed changes nothing and gives false. A land
// speed period of 0 gives 0 Hz. LimpModeCaption is left alone.
bool IoMonitorStatus_Decode(const uint8_t* frame);

int IoMonitor_Screen(UiHandle parent);
intptr_t IoMonitor_ScreenCB(UiHandle dlg, const UiEvent& ev);
extern int32_t gIoMonitorRun;
extern int32_t gIoMonitorPolls;  // polls decoded since the window opened

// Controls tests name.
enum : int {
  IDC_IOMON_ShowSpeed = 0x1701,
  IDC_IOMON_Exit = 0x1702,
  IDC_IOMON_BigQuillLine = 0x1710,
  IDC_IOMON_RecvrLine = 0x1711,
  IDC_IOMON_EcmLine = 0x1712,
  IDC_IOMON_LampBase = 0x1720,     // lamps 0x1720 .. 0x1745, in IoMonitor_Lamp order
  IDC_IOMON_CaptionBase = 0x1750,  // the caption of each lamp's row
  IDC_IOMON_RightBase = 0x1780,    // the right captions of the five input rows
  IDC_IOMON_BoxBase = 0x1790,      // the value boxes
};
// Lamp numbers: 0..6 BigQuill rows, 7 receiver fault, 8 receiver speed, 9
// ECM speed, 10 selected and 11 vehicle direction, 12..16 the input rows,
// 17 apps at idle, 18 zero speed, 19 final speed, 20..25 the measured
// values (Apps 1, Apps 2, land speed, impact x, y, z), 26..37 the fault rows.
constexpr int IoMonitor_Lamp(int n) { return IDC_IOMON_LampBase + n; }
// Value boxes: 0 receiver fault code, 1 receiver speed, 2 ECM speed, 3 and
// 4 directions, 5 final speed, 6..11 the measured values.
constexpr int IoMonitor_Box(int n) { return IDC_IOMON_BoxBase + n; }
