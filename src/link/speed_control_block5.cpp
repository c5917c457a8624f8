// Extended block 5: two CAN parameter records (chassis_can_records.cpp),
// the joystick forward/reverse asymmetry compensation, the A/D full scale
// and the impact settings shared with the telematics group (low byte
// first).
//
//   OFFSET  SIZE  MEANING
//   95      2     first compensation value (A/D counts)
//   97      2     first compensation speed (period, 16 us)
//   99      2     second compensation value; 101 second speed
//   103     2     impact flags: 1 XY, 2 Z, 3 horn, 4 limp speed 4, 5 soft
//                 XY, 6 soft Z (second-compensation modules only, 103-126)
//   105     2     X-Y plane orientation
//   107     10    XY, Z thresholds, Z compensation (signed), soft XY, soft
//                 Z thresholds (x 0.002929687 g)
//   117     2     soft impact events per minute
//   119     4     horn on / off time (10 ms)
//   123     4     month, day, year (16-bit) of the last edit
#include "foundation/format_mask.h"
#include "link/speed_control_blocks.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/telematics_settings.h"
#include "settings/input_range.h"
#include "settings/limit_table.h"
#include "settings/sensor_scaling.h"

using namespace ardo_units;

void Rx_Decode_65_Blk5(LinkBuf& rx, int32_t& /*structNo*/) {
  Ardo_StoreBlockHead(rx, 5);
  Ardo_DecodeBlk5Can(rx);
  // 1-2.
  const uint16_t w0 = Le16(rx, 95), w1 = Le16(rx, 97), w2 = Le16(rx, 99), w3 = Le16(rx, 101);
  gAdcFullCount = gPfArdo_PctThrottleEnabled != 0 ? 4096 : 1024;
  // 3-4. Compensation values and speeds.
  const CountScale comp = Count_Linear(static_cast<Real>(gAdcFullCount), Input_Full_Scale());
  gArdo_Xds2JoyStickAppsForwRevAsymetricAppsComp = Count_Value(comp, w0);
  gArdo_Xds2JoyStickAppsForwRevAsymetricAppsComp3 = Count_Value(comp, w2);
  const Real x4 = gXds1WideBandSpeedSensorONEnabled != 0 ? 4.0L : 1.0L;
  gArdo_Xds2JoyStickAppsForwRevAsymetricAppsComp2 = x4 * FreqGen2(w1);
  gArdo_Xds2JoyStickAppsForwRevAsymetricAppsComp4 = x4 * FreqGen2(w3);
  // 5.
  if (gPfArdo_ForwRevAsymetricComp2 == 0) return;
  // 6. Impact settings.
  TelematicsSettings& t = gTelemCur;
  t.Xds2ImpactFlags = Le16(rx, 103);
  const uint32_t f = t.Xds2ImpactFlags;
  t.Xds2ImpactXYOn = Bit(f, 1);
  t.Xds2ImpactZOn = Bit(f, 2);
  t.Xds2ImpactHornOn = Bit(f, 3);
  t.Xds2ImpactLimpSpeedPriority4On = Bit(f, 4);
  t.Xds2ImpactSoftXYOn = Bit(f, 5);
  t.Xds2ImpactSoftZOn = Bit(f, 6);
  t.Xds2ImpactXYPlaneOrientation = Le16(rx, 105);
  t.Xds2ImpactXYThreshold = Count_Value(scale::kImpactG, Le16(rx, 107));
  t.Xds2ImpactZThreshold = Count_Value(scale::kImpactG, Le16(rx, 109));
  t.Xds2ImpactZCompensation = Count_Value(scale::kImpactGSigned, Le16(rx, 111));
  t.Xds2ImpactSoftXYThreshold = Count_Value(scale::kImpactG, Le16(rx, 113));
  t.Xds2ImpactSoftZThreshold = Count_Value(scale::kImpactG, Le16(rx, 115));
  t.Xds2ImpactMaxSoftImpactEventsPerMin = Le16(rx, 117);
  t.Xds2ImpactHornOnTime10MSIncrements = 10 * static_cast<int32_t>(Le16(rx, 119));
  t.Xds2ImpactHornOffTime10MSIncrements = 10 * static_cast<int32_t>(Le16(rx, 121));
  t.Xds2ImpactDateOfFileEdit = Format_Mask(rx[123], "00") + "-" + Format_Mask(rx[124], "00") + "-" +
                               Format_Mask(Le16(rx, 125), "0000");
}
