// IoMonitorStatus_Decode (io_monitor.h). The live reply's words, from the
// base b (frame byte 23, 27 with PWM APPS), least significant byte first:
//
//   b      S1 access control: 0 logged in, 1 start, 2 drive, 8 general limp,
//          9 access limp, 10 maintenance limp, 11 reduced power limp
//   b+2    S2 receiver: speed bits 0-3, CAN fault code bits 4-7
//   b+4    S3 inputs: 0 seat, 1 belt, 2 park brake, 3 speed A; 4-7 the same
//          functions turned on; 8 apps at idle, 9 zero speed, final speed 12-15
//   b+6    APPS 1, b+8 APPS 2 A/D counts; b+10 land-speed period (16 us x 8)
//   b+12   S4 faults: 0 apps, 1 receiver CAN, 2 BigQuill CAN, 3 chassis CAN,
//          subordinate 4-7, 8-12 impact x-y, z, soft x-y, soft z, horn,
//          14 reduced power limp, 15 priority 4 limp
//   b+14   accelerations x, y, z, signed, 0.002929687 g a count
//   b+40   S5 directions (zero-speed feature): low byte selected, high byte
//          vehicle, bit 7 of each -1
//   b+42   S6 engine ECM speed (low byte), zero-speed feature
#include "screens/speed_config/io_monitor.h"

#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/scaling_state.h"
#include "settings/shared_inputs.h"

IoMonitorStatus gIoMonitorStatus;

namespace {

int Base() { return gPfArdo_PWMApps != 0 ? 27 : 23; }
bool ZeroSpeedFeature() { return gPfArdo_0SpeedCapableAppsIdle != 0; }

}  // namespace

int IoMonitorStatus_NeededBytes() { return Base() - 5 + (ZeroSpeedFeature() ? 44 : 20); }

bool IoMonitorStatus_Decode(const uint8_t* f) {
  if (f[4] < IoMonitorStatus_NeededBytes()) return false;
  const int b = Base();
  const auto word = [f](int at) { return static_cast<uint16_t>(f[at] | f[at + 1] << 8); };
  const auto bit = [](uint16_t w, int n) { return static_cast<int32_t>((w >> n) & 1); };
  const auto nibble = [](uint16_t w, int n) { return static_cast<int32_t>((w >> n) & 15); };
  const uint16_t s1 = word(b), s2 = word(b + 2), s3 = word(b + 4), s4 = word(b + 12);
  const uint16_t s5 = ZeroSpeedFeature() ? word(b + 40) : 0, s6 = ZeroSpeedFeature() ? word(b + 42) : 0;
  IoMonitorStatus& m = gIoMonitorStatus;
  gAdcFullCount = static_cast<uint16_t>(gPfArdo_PctThrottleEnabled != 0 ? 4096 : 1024);
  m.Apps1Volts = gInputFullScale * word(b + 6) / gAdcFullCount;
  m.Apps2Volts = gInputFullScale * word(b + 8) / gAdcFullCount;
  const uint16_t period = word(b + 10);
  m.LandSpeedHz = period == 0 ? 0 : 62500.0L / period * (gXds1WideBandSpeedSensorONEnabled != 0 ? 4 : 1);
  constexpr Real kG = 0.002929687L;
  m.ImpactXg = kG * static_cast<int16_t>(word(b + 14));
  m.ImpactYg = kG * static_cast<int16_t>(word(b + 16));
  m.ImpactZg = kG * static_cast<int16_t>(word(b + 18));
  m.OperatorLoggedIn = bit(s1, 0);
  m.VehicleStartEnabled = bit(s1, 1);
  m.VehicleDriveEnabled = bit(s1, 2);
  m.GeneralLimpOn = bit(s1, 8);
  m.AccessCtrlLimpOn = bit(s1, 9);
  m.MaintenanceLimpOn = bit(s1, 10);
  m.ReducedPowerLimpOn = bit(s1, 11);
  m.RecvrSpeed = nibble(s2, 0);
  m.RecvrCanFaultCode = nibble(s2, 4);
  m.OperatorInSeat = m.SpeedDActive = bit(s3, 0);
  m.SeatBeltOn = m.SpeedCActive = bit(s3, 1);
  m.ParkBrakeSet = m.SpeedBActive = bit(s3, 2);
  m.SpeedAActive = bit(s3, 3);
  m.SeatSwitchTurnedOn = bit(s3, 4);
  m.SeatBeltTurnedOn = bit(s3, 5);
  m.ParkBrakeTurnedOn = bit(s3, 6);
  m.SpeedATurnedOn = bit(s3, 7);
  m.SpeedBTurnedOn = gArdoNew.Xds2ECMIOPinsSpeedBInputOn != 0 ? 1 : 0;
  m.SpeedCTurnedOn = gArdoNew.Xds2ECMIOPinsSpeedCInputOn != 0 ? 1 : 0;
  m.SpeedDTurnedOn = gArdoNew.Xds2ECMIOPinsSpeedDInputOn != 0 ? 1 : 0;
  if (m.ParkBrakeTurnedOn) m.SpeedBTurnedOn = m.SpeedBActive = 0;
  if (m.SeatBeltTurnedOn) m.SpeedCTurnedOn = m.SpeedCActive = 0;
  if (m.SeatSwitchTurnedOn) m.SpeedDTurnedOn = m.SpeedDActive = 0;
  m.AppsAtIdle = bit(s3, 8);
  m.ZeroSpeed = bit(s3, 9);
  m.FinalSpeed = nibble(s3, 12);
  m.AppsFault = bit(s4, 0);
  m.RecvrCanFault = bit(s4, 1);
  m.BigQuillCanFault = bit(s4, 2);
  m.ChassisCanFault = bit(s4, 3);
  m.SubordFaultNo = nibble(s4, 4);
  m.ImpactXyFault = bit(s4, 8);
  m.ImpactZFault = bit(s4, 9);
  m.SoftImpactXyFault = bit(s4, 10);
  m.SoftImpactZFault = bit(s4, 11);
  m.ImpactHornFault = bit(s4, 12);
  m.ReducedPowerLimpMode = bit(s4, 14);
  m.Priority4LimpMode = bit(s4, 15);
  m.SelectedDirection = (s5 & 0x80) != 0 ? -1 : (s5 & 0x7F);
  m.VehicleDirection = (s5 & 0x8000) != 0 ? -1 : ((s5 >> 8) & 0x7F);
  m.EcmSpeed = s6 & 0xFF;
  return true;
}
