// The speed-set import: speed limit 1 of a settings file (SpeedFileImport,
// filled by the settings-file reader in its speed-import mode) taken into
// chosen speeds 1 to 6 of the Current (sets 1-6) or New (sets 7-12) settings.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/real.h"

struct SpeedFileImport {
  Real gSpeedFile_Apps1V{};
  Real gSpeedFile_Apps2V{};
  uint16_t gSpeedFile_Apps1Dig{};
  uint16_t gSpeedFile_Apps2Dig{};
  int32_t gSpeedFile_AppsSync{};
  Real gSpeedFile_OnHz{};
  Real gSpeedFile_OffHz{};
  Real gSpeedFile_OnDelayMs{};
  Real gSpeedFile_OffDelayMs{};
  int32_t gSpeedFile_AntiSaturation{};
  int32_t gSpeedFile_AlgorithmOn{};
  std::array<int32_t, 12> gSpeedFile_Take{};
  int32_t gSpeedFile_DataLoaded{};
};
extern SpeedFileImport gSpeedFileImport;

// The speed-1 forward/reverse record of the file (74 bytes, the layout of
// one separate speed-limit record) and the A/D counts of its first two reals.
extern std::array<uint8_t, 74> gSpeedFile_ForwRevRecord;
extern std::array<uint16_t, 2> gSpeedFile_ForwRevCounts;

void SpeedFile_TakeSet_1();
void SpeedFile_TakeSet_2();
void SpeedFile_TakeSet_3();
void SpeedFile_TakeSet_4();
void SpeedFile_TakeSet_5();
void SpeedFile_TakeSet_6();
void SpeedFile_TakeSet_7();
void SpeedFile_TakeSet_8();
void SpeedFile_TakeSet_9();
void SpeedFile_TakeSet_10();
void SpeedFile_TakeSet_11();
void SpeedFile_TakeSet_12();

// Runs SpeedFile_TakeSet_k for every k whose take flag is set, 1 to 12.
void SpeedFile_TakeChosenSets();
