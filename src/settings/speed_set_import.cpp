// The twelve takers of the speed-set import. Each writes the imported
// speed-limit-1 values unchanged into one speed of one instance; New
// targets also fill the speed's tuning-assistant store and preserve entry.
#include "settings/speed_set_import.h"

#include "settings/ardo_settings.h"

SpeedFileImport gSpeedFileImport;
std::array<uint8_t, 74> gSpeedFile_ForwRevRecord{};
std::array<uint16_t, 2> gSpeedFile_ForwRevCounts{};

namespace {

// The fields of one speed in one instance.
struct SpeedTarget {
  Real* apps1V;
  Real* apps2V;
  uint16_t* apps1Dig;
  uint16_t* apps2Dig;
  Real* onHz;
  Real* offHz;
  Real* onDelay;
  Real* offDelay;
  int32_t* antiSat;
  int32_t* algorithm;
};

#define SPEED_TARGET(s, P, N, A, V)                                                                   \
  SpeedTarget {                                                                                       \
    &s.P##SpeedLimit##N##Apps1V, &s.P##SpeedLimit##N##Apps2V, &s.P##SpeedLimit##N##Apps1Dig,          \
        &s.P##SpeedLimit##N##Apps2Dig, &s.P##SpeedLimit##N##OnHz, &s.P##SpeedLimit##N##OffHz,         \
        &s.P##SpeedLimit##N##OnDelayMs, &s.P##SpeedLimit##N##OffDelayMs, &s.A, &s.V                   \
  }

SpeedTarget Target(ArdoSettings& s, int speed) {
  switch (speed) {
    case 1: return SPEED_TARGET(s, , 1, EnableArdo1Ext1AntiSaturationForSpeed1, Velomance1AlgorithmTurnedON);
    case 2: return SPEED_TARGET(s, , 2, EnableArdo1Ext1AntiSaturationForSpeed2, Velomance2AlgorithmTurnedON);
    case 3: return SPEED_TARGET(s, , 3, EnableArdo1Ext1AntiSaturationForSpeed3, Velomance3AlgorithmTurnedON);
    case 4: return SPEED_TARGET(s, , 4, EnableArdo1Ext1AntiSaturationForSpeed4, Velomance4AlgorithmTurnedON);
    case 5: return SPEED_TARGET(s, Xds2, 5, Xds2AntiSaturationForSpeed5, Xds2Velomance5AlgorithmTurnedON);
    default: return SPEED_TARGET(s, Xds2, 6, Xds2AntiSaturationForSpeed6, Xds2Velomance6AlgorithmTurnedON);
  }
}

// The tuning-assistant store of speeds 1 to 6 (Hz, Kp, Ki, Kd).
std::array<Real*, 4> Store(int speed) {
  switch (speed) {
    case 1: return {&gArdo_Velomance1Hz, &gArdo_Velomance1Kp, &gArdo_Velomance1Ki, &gArdo_Velomance1Kd};
    case 2: return {&gArdo_Velomance2Hz, &gArdo_Velomance2Kp, &gArdo_Velomance2Ki, &gArdo_Velomance2Kd};
    case 3: return {&gArdo_Velomance3Hz, &gArdo_Velomance3Kp, &gArdo_Velomance3Ki, &gArdo_Velomance3Kd};
    case 4: return {&gArdo_Velomance4Hz, &gArdo_Velomance4Kp, &gArdo_Velomance4Ki, &gArdo_Velomance4Kd};
    case 5: return {&gArdo_Xds2Velomance5Hz, &gArdo_Xds2Velomance5Kp, &gArdo_Xds2Velomance5Ki, &gArdo_Xds2Velomance5Kd};
    default: return {&gArdo_Xds2Velomance6Hz, &gArdo_Xds2Velomance6Kp, &gArdo_Xds2Velomance6Ki, &gArdo_Xds2Velomance6Kd};
  }
}

void TakeSet(ArdoSettings& s, int speed, bool isNew) {
  const SpeedFileImport& f = gSpeedFileImport;
  const SpeedTarget t = Target(s, speed);
  *t.apps1V = f.gSpeedFile_Apps1V;
  *t.apps2V = f.gSpeedFile_Apps2V;
  *t.apps1Dig = f.gSpeedFile_Apps1Dig;
  *t.apps2Dig = f.gSpeedFile_Apps2Dig;
  gArdo_SpeedAppsSync[static_cast<size_t>(speed - 1)] = f.gSpeedFile_AppsSync;
  *t.onHz = f.gSpeedFile_OnHz;
  *t.offHz = f.gSpeedFile_OffHz;
  *t.onDelay = f.gSpeedFile_OnDelayMs;
  *t.offDelay = f.gSpeedFile_OffDelayMs;
  *t.antiSat = f.gSpeedFile_AntiSaturation;
  *t.algorithm = f.gSpeedFile_AlgorithmOn;
  if (isNew) {
    const auto store = Store(speed);
    *store[0] = f.gSpeedFile_OnHz;
    *store[1] = f.gSpeedFile_OffHz;
    *store[2] = f.gSpeedFile_OnDelayMs;
    *store[3] = f.gSpeedFile_OffDelayMs;
  }
  SeparateSpeedLimitRec rec;
  SeparateSpeedLimitRec_Unpack(gSpeedFile_ForwRevRecord.data(), rec);
  s.Xds2SeparateForwRevSpeedLimits[static_cast<size_t>(speed - 1)] = rec;
  SpeedSetEntry& e = s.Xds2SpeedSetEntries.Entries[static_cast<size_t>(speed - 1)];
  e.Apps1Dig = gSpeedFile_ForwRevCounts[0];
  e.Apps2Dig = gSpeedFile_ForwRevCounts[1];
  if (isNew)  // reals 3 to 6 of the record (bytes 24-63)
    gArdo_Xds2SeparateForwRevVloMancePreserves[static_cast<size_t>(speed - 1)] = {rec.OnHz, rec.OffHz,
                                                                                 rec.OnDelayMs, rec.OffDelayMs};
}

}  // namespace

void SpeedFile_TakeSet_1() { TakeSet(gArdoCur, 1, false); }
void SpeedFile_TakeSet_2() { TakeSet(gArdoCur, 2, false); }
void SpeedFile_TakeSet_3() { TakeSet(gArdoCur, 3, false); }
void SpeedFile_TakeSet_4() { TakeSet(gArdoCur, 4, false); }
void SpeedFile_TakeSet_5() { TakeSet(gArdoCur, 5, false); }
void SpeedFile_TakeSet_6() { TakeSet(gArdoCur, 6, false); }
void SpeedFile_TakeSet_7() { TakeSet(gArdoNew, 1, true); }
void SpeedFile_TakeSet_8() { TakeSet(gArdoNew, 2, true); }
void SpeedFile_TakeSet_9() { TakeSet(gArdoNew, 3, true); }
void SpeedFile_TakeSet_10() { TakeSet(gArdoNew, 4, true); }
void SpeedFile_TakeSet_11() { TakeSet(gArdoNew, 5, true); }
void SpeedFile_TakeSet_12() { TakeSet(gArdoNew, 6, true); }

void SpeedFile_TakeChosenSets() {
  static void (*const kTakers[12])() = {SpeedFile_TakeSet_1,  SpeedFile_TakeSet_2,  SpeedFile_TakeSet_3,
                                        SpeedFile_TakeSet_4,  SpeedFile_TakeSet_5,  SpeedFile_TakeSet_6,
                                        SpeedFile_TakeSet_7,  SpeedFile_TakeSet_8,  SpeedFile_TakeSet_9,
                                        SpeedFile_TakeSet_10, SpeedFile_TakeSet_11, SpeedFile_TakeSet_12};
  for (int k = 0; k < 12; ++k)
    if (gSpeedFileImport.gSpeedFile_Take[static_cast<size_t>(k)] != 0) kTakers[k]();
}
