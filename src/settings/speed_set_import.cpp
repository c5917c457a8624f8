// The twelve takers of the speed-set import. Each writes the imported
// speed-limit-1 values unchanged into one speed of one instance; New
// targets also fill the speed's tuning-assistant store and preserve entry.
#include "settings/speed_set_import.h"

#include "settings/ardo_settings.h"
#include "settings/speed_fields.h"

// Copies one buffered speed limit into whichever of twelve targets are chosen. The globals defined
// here are that buffer and must be filled before SpeedFile_TakeChosenSets runs. It walks the take
// flags and calls the matching wrapper, which hands its instance and speed to TakeSet for the
// actual writes.
SpeedFileImport gSpeedFileImport;
std::array<uint8_t, 74> gSpeedFile_ForwRevRecord{};
std::array<uint16_t, 2> gSpeedFile_ForwRevCounts{};

namespace {

// speed must be 1 to 6, since it is used less one as an array index; 0 would wrap to a huge
// size_t. isNew must agree with s, because the stores it guards are globals outside s.
void TakeSet(ArdoSettings& s, int speed, bool isNew) {
  const SpeedFileImport& f = gSpeedFileImport;
  const ArdoSpeedFields t = ArdoSpeed_Fields(s, speed);
  *t.apps1V = f.gSpeedFile_Apps1V;
  *t.apps2V = f.gSpeedFile_Apps2V;
  *t.apps1Dig = f.gSpeedFile_Apps1Dig;
  *t.apps2Dig = f.gSpeedFile_Apps2Dig;
  // This array is not part of s: Current and New share one element per speed, so sets 1 and 7 both
  // write element 0.
  gArdo_SpeedAppsSync[static_cast<size_t>(speed - 1)] = f.gSpeedFile_AppsSync;
  *t.onHz = f.gSpeedFile_OnHz;
  *t.offHz = f.gSpeedFile_OffHz;
  *t.onDelayMs = f.gSpeedFile_OnDelayMs;
  *t.offDelayMs = f.gSpeedFile_OffDelayMs;
  *t.antiSaturation = f.gSpeedFile_AntiSaturation;
  *t.algorithm = f.gSpeedFile_AlgorithmOn;
  if (isNew) {
    const auto store = ArdoSpeed_VelomanceStore(speed);
    *store[0] = f.gSpeedFile_OnHz;
    *store[1] = f.gSpeedFile_OffHz;
    *store[2] = f.gSpeedFile_OnDelayMs;
    *store[3] = f.gSpeedFile_OffDelayMs;
  }
  SeparateSpeedLimitRec rec;
  SeparateSpeedLimitRec_Unpack(gSpeedFile_ForwRevRecord.data(), rec);
  s.Xds2SeparateForwRevSpeedLimits[static_cast<size_t>(speed - 1)] = rec;
  SpeedSetEntry& e = s.Xds2SpeedSetEntries.Entries[static_cast<size_t>(speed - 1)];
  // The counts come ready-made from the import and are not worked out from the reals in rec, so
  // both buffers must describe the same file.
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
  // Flag k belongs to set k + 1, so the table order matters: flag 6 runs SpeedFile_TakeSet_7,
  // which fills speed 1 of New. The flags stay set afterwards.
  for (int k = 0; k < 12; ++k)
    if (gSpeedFileImport.gSpeedFile_Take[static_cast<size_t>(k)] != 0) kTakers[k]();
}
