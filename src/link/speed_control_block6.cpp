// Extended block 6: the separate forward/reverse speed limits of speeds 1
// to 8 (low byte first).
//
//   OFFSET          SIZE  MEANING
//   9               4     option bits: bit N-1 = speed N's separate limit on
//   15 + 14(N-1)    14    speed N: APPS1, APPS2 counts, On period, Off
//                         period, On delay, Off delay, activation delay
#include "link/speed_control_blocks.h"
#include "settings/ardo_settings.h"
#include "settings/input_range.h"
#include "settings/limit_table.h"
#include "settings/sensor_scaling.h"

using namespace ardo_units;

void Rx_Decode_65_Blk6(LinkBuf& rx, int32_t& /*structNo*/) {
  ArdoSettings& c = gArdoCur;
  SpeedSetArray& recs = c.Xds2SeparateSpeedLimits;
  // 1-2.
  Ardo_StoreBlockHead(rx, 6);
  const uint32_t opt = XdsBlockHeaders[5].OptionBitsCur;
  for (int i = 0; i < 8; ++i) recs[static_cast<size_t>(i)].On = Bit(opt, i);
  // 3-4.
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 7; ++j)
      gArdo_Xds2SeparateSpeedRaw[static_cast<size_t>(i)][static_cast<size_t>(j)] = Le16(rx, 15 + 14 * i + 2 * j);
  gArdo_Xds2SeparateSpeedAppsSync.fill(-1);
  // The block writer sends the pedal counts from the speed-set entries, as
  // stored; keeping the counts read here there lets a READ, COPY, PROGRAM
  // give the module its own counts back instead of zeros.
  for (int i = 0; i < 8; ++i) {
    SpeedSetEntry& e = c.Xds2SpeedSetEntries.Entries[static_cast<size_t>(i)];
    const auto& w = gArdo_Xds2SeparateSpeedRaw[static_cast<size_t>(i)];
    e.Apps1Dig = w[0];
    e.Apps2Dig = w[1];
    for (int j = 0; j < 5; ++j) e.Words[static_cast<size_t>(j)] = w[static_cast<size_t>(j + 2)];
  }
  const int32_t tuned[8] = {c.Velomance1AlgorithmTurnedON,     c.Velomance2AlgorithmTurnedON,
                            c.Velomance3AlgorithmTurnedON,     c.Velomance4AlgorithmTurnedON,
                            c.Xds2Velomance5AlgorithmTurnedON, c.Xds2Velomance6AlgorithmTurnedON,
                            c.Xds2Velomance7AlgorithmTurnedON, c.Xds2Velomance8AlgorithmTurnedON};
  const bool wide = gXds1WideBandSpeedSensorONEnabled != 0;
  for (int i = 0; i < 8; ++i) {
    SeparateSpeedLimitRec& r = recs[static_cast<size_t>(i)];
    const auto& w = gArdo_Xds2SeparateSpeedRaw[static_cast<size_t>(i)];
    // 5.
    r.Apps1V = Sensor_CountsToValue_A(w[0]);
    r.Apps2V = Sensor_CountsToValue_B(w[1]);
    Sensor_SyncValues(r.Apps1V, r.Apps2V, -1);
    // 6-11.
    r.OnHz = FreqGen2(w[2]);
    r.OffHz = w[3];
    r.OnDelayMs = w[4];
    r.OffDelayMs = w[5];
    if (tuned[i] == 0) r.OffHz = FreqGen2(w[3]);
    if (wide) {
      r.OnHz *= 4.0L;
      if (tuned[i] == 0) r.OffHz *= 4.0L;
    }
    if (tuned[i] == 0) {
      r.OnDelayMs = static_cast<Real>(w[4]) * 0.512L;
      r.OffDelayMs = static_cast<Real>(w[5]) * 0.512L;
    }
    r.ActivationDelayMs = static_cast<Real>(w[6]) * 10.0L;
  }
}
