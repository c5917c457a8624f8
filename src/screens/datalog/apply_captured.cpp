// The operating point captured in the speed-control graph window made into
// speed settings: the speed-1 parameters of the extended algorithm (set
// point, Kp, Ki, Kd) and of the classic one (on and off frequency and
// delay), then the APPS voltages and one of the two sets into each speed
// limit 1 to 4 whose Set box was ticked.
#include <cmath>

#include "app/app_state.h"
#include "app/pages/speed_page.h"
#include "screens/datalog/datalog_graph.h"
#include "screens/datalog/log_store.h"
#include "settings/ardo_settings.h"
#include "settings/can_apps_scaling.h"
#include "settings/feature_flags.h"
#include "settings/input_range.h"
#include "settings/limit_table.h"
#include "settings/scaling_state.h"
#include "settings/sensor_scaling.h"
#include "settings/shared_inputs.h"
#include "settings/speed_calc.h"
#include "settings/speed_fields.h"

namespace {

// The period of a frequency in counts of 1/62500 s.
Real T(Real f) { return 500000 / (8 * f); }

}  // namespace

void DataLog_ApplyCaptured() {
  Real v = gLogCapturedAppsV;
  const Real s = gLogCapturedSpeedHz;
  // 1-2. The APPS input's full scale; a CAN APPS value back from the graph's
  // volt scale to the module's APPS1 voltage.
  gInputFullScale = Input_Full_Scale();
  if (gPfArdo_CANBasedApps != 0 && gPfArdo_6SpeedSupportZoneStop != 0) {
    const Real raw = gCanAppsNegFullScale < 0 ? (gCanAppsFullScale - gCanAppsNegFullScale) * (v - 2.5L) / 5.0L
                                              : gCanAppsFullScale * v / 5.0L;
    v = gInputFullScale * (static_cast<Real>(Real_Fix(gCanAppsGain * raw)) + gCanAppsOffset) / 4096;
  }
  // 3-4.
  Real v2 = Input_Range_Check(v);
  gAdcFullCount = gPfArdo_PctThrottleEnabled != 0 ? 4096 : 1024;
  SpeedCalcConstants = {8, 1024, 65536, 256};
  // 5. The APPS point.
  const Real f = gAdcFullCount / gInputFullScale;
  uint16_t c1 = 0, c2 = 0;
  Real a1 = v, a2 = v2, headroom = 0, counts = 0;
  if (gPfArdo_PctThrottleEnabled != 0) {
    c1 = Sensor_ValueToCounts_A(v);
    c2 = Sensor_ValueToCounts_B(v2);
    Sensor_SyncCounts(c1, c2);
    headroom = 921 - static_cast<Real>(c1);
    counts = c1;
  } else if (gArdo_Xds1JoyStickAPPSTurnedONEnabled != 0) {
    const Real idle = gIdleApps1V;
    if ((Input_Is_Inverted() != 0 && v > idle) || (Input_Is_Inverted() == 0 && v < idle)) v = 2 * idle - v;
    a1 = a2 = Input_Scale(v);
    headroom = (gWOTApps1V - a1) * f;
    counts = a1 * f;
  } else {
    headroom = Input_Is_Inverted() != 0 ? (gIdleApps1V - Input_Flip(v)) * f : (gWOTApps1V - v) * f;
    counts = Input_Map(v) * f;
  }
  gSpeedCalcAppsHeadroom = headroom;
  gSpeedCalcAppsCounts = counts;
  // 6-7. The gains, on the speed the module counts.
  const bool divide = gPfArdo_JoyStickApps == 0
                          ? (gPfArdo_ElectricForkLift != 0 || gPfArdo_WideBandSpeedSensorAMP != 0 ||
                             gXds1WideBandSpeedSensorONEnabled != 0)
                          : gXds1WideBandSpeedSensorONEnabled != 0;
  const Real sg = divide ? s / 4 : s;
  const Real kp = 1024 * headroom / (T(0.47f * sg) - T(sg));
  const Real ki = (1024 * 0.22f * counts / kp) * 65536 / 65535;
  const Real kd = (1024 * 0.04f * counts / kp) * 256 / (500000 * 0.05f / (8 * sg));
  // A point without speed (no capture yet, a log standing still) or without
  // APPS head-room gives no gains: nothing of the speed settings changes.
  if (!(sg > 0) || !Real_IsFinite(kp) || kp == 0 || !Real_IsFinite(ki) || !Real_IsFinite(kd)) return;
  gArdo_Velomance1Kp = kp;
  gArdo_Velomance1Ki = ki;
  gArdo_Velomance1Kd = kd;
  // 8. The speed-1 frequencies, from the speed as captured.
  gArdo_Velomance1Hz = s;
  gArdo_OldSpeedLimit1ONHz = 0.95f * s;
  gArdo_OldSpeedLimit1OFFHz = 0.9f * gArdo_OldSpeedLimit1ONHz;
  gArdo_OldSpeedLimit1ONDelayMs = 100;
  gArdo_OldSpeedLimit1OFFDelayMs = 100;
  // 9. Into every chosen speed limit, the set speed 1's own flag chooses.
  const bool extended = gArdoNew.Velomance1AlgorithmTurnedON != 0;
  const Real w[4] = {extended ? gArdo_Velomance1Hz : gArdo_OldSpeedLimit1ONHz,
                     extended ? kp : gArdo_OldSpeedLimit1OFFHz,
                     extended ? ki : gArdo_OldSpeedLimit1ONDelayMs,
                     extended ? kd : gArdo_OldSpeedLimit1OFFDelayMs};
  const int32_t set[4] = {gLogSetSpd1, gLogSetSpd2, gLogSetSpd3, gLogSetSpd4};
  for (int n = 1; n <= 4; ++n) {
    if (set[n - 1] == 0) continue;
    const ArdoSpeedFields x = ArdoSpeed_Fields(gArdoNew, n);
    *x.apps1V = a1;
    *x.apps2V = a2;
    *x.onHz = w[0];
    *x.offHz = w[1];
    *x.onDelayMs = w[2];
    *x.offDelayMs = w[3];
    if (gPfArdo_PctThrottleEnabled != 0) {
      *x.apps1Dig = c1;
      *x.apps2Dig = c2;
    }
  }
  // 10. Speeds 1 and 2 are on the speed-control page.
  if (gLogSetSpd1 != 0 || gLogSetSpd2 != 0) {
    Limits_Init(0);
    NewSet_Show_SpeedCtrl(MainPageDlg[2][MainPageVariant[2]]);
  }
}
