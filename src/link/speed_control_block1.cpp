// Extended block 1: speed limits 5 to 8, their option bits, the zone speeds
// of inputs C to F; its CAN section (bytes 77 on) is in
// chassis_can_records.cpp. Low byte first.
//
//   OFFSET  SIZE  MEANING
//   9       4     option bits: 0-3 speeds 5-8 on, 4-7 speed tuning, 8-11
//                 anti-saturation, 12-15 speed inputs C-F, 16 legacy A/B,
//                 17 independent A-D, 18 CAN land speed, 19 alternative CAN
//                 oil pressure, 20-23 inverted inputs A-D (I/O logic)
//   15      8     APPS1 thresholds of speeds 5-8 (counts)
//   23      8     APPS2 thresholds of speeds 5-8
//   31      8     On periods; 39 Off periods (16 us)
//   47      8     On delays; 55 Off delays (0.512 ms)
//   63      8     activation delays (10 ms)
//   71      4     zone speeds of inputs C-F
#include "link/speed_control_blocks.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/input_range.h"
#include "settings/limit_table.h"
#include "settings/sensor_scaling.h"

using namespace ardo_units;

void Rx_Decode_65_Blk1(LinkBuf& rx, int32_t& /*structNo*/) {
  ArdoSettings& c = gArdoCur;
  // 1. Head.
  Ardo_StoreBlockHead(rx, 1);
  const uint32_t opt = XdsBlockHeaders[0].OptionBitsCur;
  int32_t* velo[4] = {&c.Xds2Velomance5AlgorithmTurnedON, &c.Xds2Velomance6AlgorithmTurnedON,
                      &c.Xds2Velomance7AlgorithmTurnedON, &c.Xds2Velomance8AlgorithmTurnedON};
  // 2. Speed tuning of speeds 5 to 8.
  if (gPfArdo_Velomance != 0) {
    for (int i = 0; i < 4; ++i) *velo[i] = Bit(opt, 4 + i);
    c.VelomanceAnyOn = (c.VelomanceAnyOn | *velo[0] | *velo[1] | *velo[2] | *velo[3]) != 0 ? 1 : 0;
  }
  // 3. Option bits.
  c.Xds2EnableSpeed5 = Bit(opt, 0);
  c.Xds2EnableSpeed6 = Bit(opt, 1);
  c.Xds2EnableSpeed7 = Bit(opt, 2);
  c.Xds2EnableSpeed8 = Bit(opt, 3);
  c.Xds2AntiSaturationForSpeed5 = Bit(opt, 8);
  c.Xds2AntiSaturationForSpeed6 = Bit(opt, 9);
  c.Xds2AntiSaturationForSpeed7 = Bit(opt, 10);
  c.Xds2AntiSaturationForSpeed8 = Bit(opt, 11);
  c.Xds2ECMIOPinsSpeedCInputOn = Bit(opt, 12);
  c.Xds2ECMIOPinsSpeedDInputOn = Bit(opt, 13);
  c.Xds2ECMIOPinsSpeedEInputOn = Bit(opt, 14);
  c.Xds2ECMIOPinsSpeedFInputOn = Bit(opt, 15);
  c.Xds2ECMIOPinsSpeedABInputsLegacyModeOn = Bit(opt, 16);
  c.Xds2ECMIOPinsSpeedABCDInputsIndepModeOn = Bit(opt, 17);
  gChassisCanLandSpeedSel = Bit(opt, 18);
  if (gPfArdo_ChassisCANOnCAN2Periph != 0) gChassisCanLandSpeedSel = 1;
  gChassisCanAltOilPresSel = Bit(opt, 19);
  gArdo_Xds2ChassisCANUseCANLandSpeed = gChassisCanLandSpeedSel;
  gArdo_Xds2ChassisCANUseAltCANOilPres = gChassisCanAltOilPresSel;
  // 4. Inverted inputs.
  if (gPfArdo_IOLogicEnabled != 0) {
    c.Xds2IOLogicInvInputA = Bit(opt, 20);
    c.Xds2IOLogicInvInputB = Bit(opt, 21);
    c.Xds2IOLogicInvInputC = Bit(opt, 22);
    c.Xds2IOLogicInvInputD = Bit(opt, 23);
  }
  // 5-7. Thresholds.
  uint16_t* dig1[4] = {&c.Xds2SpeedLimit5Apps1Dig, &c.Xds2SpeedLimit6Apps1Dig, &c.Xds2SpeedLimit7Apps1Dig,
                       &c.Xds2SpeedLimit8Apps1Dig};
  uint16_t* dig2[4] = {&c.Xds2SpeedLimit5Apps2Dig, &c.Xds2SpeedLimit6Apps2Dig, &c.Xds2SpeedLimit7Apps2Dig,
                       &c.Xds2SpeedLimit8Apps2Dig};
  Real* v1[4] = {&c.Xds2SpeedLimit5Apps1V, &c.Xds2SpeedLimit6Apps1V, &c.Xds2SpeedLimit7Apps1V,
                 &c.Xds2SpeedLimit8Apps1V};
  Real* v2[4] = {&c.Xds2SpeedLimit5Apps2V, &c.Xds2SpeedLimit6Apps2V, &c.Xds2SpeedLimit7Apps2V,
                 &c.Xds2SpeedLimit8Apps2V};
  const bool pct = gPfArdo_PctThrottleEnabled != 0;
  for (int i = 0; i < 4; ++i) {
    const uint16_t a = Le16(rx, 15 + 2 * i), b = Le16(rx, 23 + 2 * i);
    if (pct) {
      *dig1[i] = a;
      *dig2[i] = b;
    } else {
      *v1[i] = static_cast<Real>(a) / 1024.0L * gInputFullScale;
      *v2[i] = static_cast<Real>(b) / 1024.0L * gInputFullScale;
    }
  }
  gArdo_AppsSyncSpeed5 = gArdo_AppsSyncSpeed6 = gArdo_AppsSyncSpeed7 = gArdo_AppsSyncSpeed8 = 1;
  if (pct)
    for (int i = 0; i < 2; ++i) {
      *v1[i] = Sensor_CountsToValue_A(*dig1[i]);
      *v2[i] = Sensor_CountsToValue_B(*dig2[i]);
      Sensor_SyncValues(*v1[i], *v2[i], 0);
    }
  // 8-10. Frequencies, wide-band factor, delays.
  Real* on[4] = {&c.Xds2SpeedLimit5OnHz, &c.Xds2SpeedLimit6OnHz, &c.Xds2SpeedLimit7OnHz, &c.Xds2SpeedLimit8OnHz};
  Real* off[4] = {&c.Xds2SpeedLimit5OffHz, &c.Xds2SpeedLimit6OffHz, &c.Xds2SpeedLimit7OffHz,
                  &c.Xds2SpeedLimit8OffHz};
  Real* onD[4] = {&c.Xds2SpeedLimit5OnDelayMs, &c.Xds2SpeedLimit6OnDelayMs, &c.Xds2SpeedLimit7OnDelayMs,
                  &c.Xds2SpeedLimit8OnDelayMs};
  Real* offD[4] = {&c.Xds2SpeedLimit5OffDelayMs, &c.Xds2SpeedLimit6OffDelayMs, &c.Xds2SpeedLimit7OffDelayMs,
                   &c.Xds2SpeedLimit8OffDelayMs};
  Real* act[4] = {&c.Xds2Speed5ActivationDelayMs, &c.Xds2Speed6ActivationDelayMs, &c.Xds2Speed7ActivationDelayMs,
                  &c.Xds2Speed8ActivationDelayMs};
  const Real x4 = ArdoSpeed_WideBand() ? 4.0L : 1.0L;
  for (int i = 0; i < 4; ++i) {
    *on[i] = FreqGen2(Le16(rx, 31 + 2 * i)) * x4;
    *off[i] = FreqGen2(Le16(rx, 39 + 2 * i)) * x4;
    *onD[i] = DelayMs(Le16(rx, 47 + 2 * i));
    *offD[i] = DelayMs(Le16(rx, 55 + 2 * i));
    *act[i] = ActivationMs(Le16(rx, 63 + 2 * i));
  }
  // 11-12. Raw words and the substitution.
  uint16_t* raw[4][3] = {
      {&gArdo_VeloRawSpeed5OffHz, &gArdo_VeloRawSpeed5OnDelay, &gArdo_VeloRawSpeed5OffDelay},
      {&gArdo_VeloRawSpeed6OffHz, &gArdo_VeloRawSpeed6OnDelay, &gArdo_VeloRawSpeed6OffDelay},
      {&gArdo_VeloRawSpeed7OffHz, &gArdo_VeloRawSpeed7OnDelay, &gArdo_VeloRawSpeed7OffDelay},
      {&gArdo_VeloRawSpeed8OffHz, &gArdo_VeloRawSpeed8OnDelay, &gArdo_VeloRawSpeed8OffDelay}};
  for (int i = 0; i < 4; ++i) {
    *raw[i][0] = Le16(rx, 39 + 2 * i);
    *raw[i][1] = Le16(rx, 47 + 2 * i);
    *raw[i][2] = Le16(rx, 55 + 2 * i);
    if (*velo[i] != 0) {
      *off[i] = *raw[i][0];
      *onD[i] = *raw[i][1];
      *offD[i] = *raw[i][2];
    }
  }
  // 13. Zone speeds of inputs C to F.
  c.Xds2ECMIOPinsZoneSpeedForInputC = rx[71];
  c.Xds2ECMIOPinsZoneSpeedForInputD = rx[72];
  c.Xds2ECMIOPinsZoneSpeedForInputE = rx[73];
  c.Xds2ECMIOPinsZoneSpeedForInputF = rx[74];
  // 14. Input flip (not with a joystick).
  if (gArdo_Xds1JoyStickAPPSTurnedONEnabled == 0) {
    if (Input_Is_Inverted() == 1)
      for (Real* v : v1) *v = Input_Flip(*v);
    if (Input_Is_Inverted2() == 1)
      for (Real* v : v2) *v = Input_Flip2(*v);
  }
  // 15. CAN section.
  Ardo_DecodeBlk1Can(rx);
}
