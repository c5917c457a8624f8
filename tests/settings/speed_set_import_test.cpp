// Speed-set import: which speeds of which instance each take flag writes,
// the New-only store and preserve writes, and the zero forward/reverse record.
#include <gtest/gtest.h>

#include "settings/ardo_settings.h"
#include "settings/speed_set_import.h"

namespace {

class SpeedSetImportTest : public ::testing::Test {
 protected:
  // The import works on globals, so each test starts from cleared targets and a seeded file. The
  // frequencies and delays all differ (120, 110, 30, 40), which makes a swapped field show up.
  void SetUp() override {
    gArdoCur = ArdoSettings{};
    gArdoNew = ArdoSettings{};
    gSpeedFileImport = SpeedFileImport{};
    gSpeedFile_ForwRevRecord.fill(0);
    gSpeedFile_ForwRevCounts = {0, 0};
    gArdo_SpeedAppsSync.fill(0);
    for (Real* r : {&gArdo_Velomance1Hz, &gArdo_Velomance2Hz, &gArdo_Velomance3Hz, &gArdo_Velomance3Kd,
                    &gArdo_Velomance2Kd, &gArdo_OldSpeedLimit3ONHz, &gArdo_OldSpeedLimit3OFFDelayMs})
      *r = 0;
    for (size_t k = 0; k < 6; ++k) gArdo_Xds2SeparateForwRevVloMancePreserves[k] = {0, 0, 0, 0};
    SpeedFileImport& f = gSpeedFileImport;
    f.gSpeedFile_Apps1V = 2.25L;
    f.gSpeedFile_Apps2V = 1.5L;
    f.gSpeedFile_Apps1Dig = 460;
    f.gSpeedFile_Apps2Dig = 307;
    f.gSpeedFile_AppsSync = -1;
    f.gSpeedFile_OnHz = 120;
    f.gSpeedFile_OffHz = 110;
    f.gSpeedFile_OnDelayMs = 30;
    f.gSpeedFile_OffDelayMs = 40;
    f.gSpeedFile_AntiSaturation = 1;
    f.gSpeedFile_AlgorithmOn = 1;
  }
  // The globals outlive the fixture, so written targets are cleared again for whichever test runs
  // next; the file values stay seeded.
  void TearDown() override { SetUp(); }
};

// Speed-limit On Hz of speed 1..6 in one instance.
Real OnHz(const ArdoSettings& s, int speed) {
  // The speed is used as an index without a check, so callers must pass 1 to 6.
  const Real v[6] = {s.SpeedLimit1OnHz, s.SpeedLimit2OnHz, s.SpeedLimit3OnHz,
                     s.SpeedLimit4OnHz, s.Xds2SpeedLimit5OnHz, s.Xds2SpeedLimit6OnHz};
  return v[speed - 1];
}

TEST_F(SpeedSetImportTest, EachTakeFlagWritesOnlyItsSpeed) {
  // Flags 1 to 6 address the Current speeds and 7 to 12 the New speeds. Flag 9, at index 8, is
  // therefore New speed 3.
  for (int k = 1; k <= 12; ++k) {
    // Clears the previous round's flag and writes; otherwise earlier targets would still hold 120
    // and fail the zero checks.
    SetUp();
    gSpeedFileImport.gSpeedFile_Take[static_cast<size_t>(k - 1)] = 1;
    SpeedFile_TakeChosenSets();
    for (int speed = 1; speed <= 6; ++speed) {
      const bool cur = k == speed, nw = k == speed + 6;
      EXPECT_EQ(OnHz(gArdoCur, speed), cur ? 120 : 0) << "flag " << k << " Current speed " << speed;
      EXPECT_EQ(OnHz(gArdoNew, speed), nw ? 120 : 0) << "flag " << k << " New speed " << speed;
      // The sync array is shared by both instances: flags 2 and 8 both write entry 1.
      EXPECT_EQ(gArdo_SpeedAppsSync[static_cast<size_t>(speed - 1)], cur || nw ? -1 : 0);
    }
  }
}

TEST_F(SpeedSetImportTest, CurrentSpeed1AndNewSpeed3) {
  // A nonzero marker, so that an unwanted write to the old limit, even of zero, would be noticed.
  gArdo_OldSpeedLimit3ONHz = 99;
  // The file's forward/reverse record of speed 1 and its counts.
  SeparateSpeedLimitRec file;
  // Each number differs from the seeded file values, so the checks below can tell the record's
  // fields from the plain speed set.
  file.On = 1;
  file.Apps1V = 2.0L;
  file.Apps2V = 1.25L;
  file.OnHz = 61;
  file.OffHz = 62;
  file.OnDelayMs = 63;
  file.OffDelayMs = 64;
  file.ActivationDelayMs = 65;
  // The import takes the record as packed bytes, so it has to be packed before the take call.
  SeparateSpeedLimitRec_Pack(file, gSpeedFile_ForwRevRecord.data());
  gSpeedFile_ForwRevCounts = {409, 256};
  gSpeedFileImport.gSpeedFile_Take[0] = 1;
  gSpeedFileImport.gSpeedFile_Take[8] = 1;
  SpeedFile_TakeChosenSets();
  EXPECT_EQ(gArdoCur.SpeedLimit1Apps1V, 2.25L);
  EXPECT_EQ(gArdoCur.SpeedLimit1Apps2Dig, 307);
  EXPECT_EQ(gArdoCur.EnableArdo1Ext1AntiSaturationForSpeed1, 1);
  EXPECT_EQ(gArdoCur.Velomance1AlgorithmTurnedON, 1);
  EXPECT_EQ(gArdo_Velomance1Hz, 0);  // Current targets leave the store alone
  EXPECT_EQ(gArdoNew.SpeedLimit3OffDelayMs, 40);
  EXPECT_EQ(gArdo_Velomance3Hz, 120);
  // The Kd store receives the off delay, 40, and not the on delay, 30.
  EXPECT_EQ(gArdo_Velomance3Kd, 40);
  EXPECT_EQ(gArdo_OldSpeedLimit3ONHz, 99);
  EXPECT_EQ(gArdo_OldSpeedLimit3OFFDelayMs, 0);
  // The record whole into both targets, the counts into the first two words
  // of each entry, reals 3 to 6 into the New speed's preserve entry only.
  for (const ArdoSettings* s : {&gArdoCur, &gArdoNew}) {
    // Arrays per speed are indexed by speed minus one: speed 1 uses entry 0 and speed 3 uses entry
    // 2.
    const size_t i = s == &gArdoCur ? 0 : 2;
    EXPECT_EQ(s->Xds2SeparateForwRevSpeedLimits[i].On, 1);
    EXPECT_EQ(s->Xds2SeparateForwRevSpeedLimits[i].Apps2V, 1.25L);
    EXPECT_EQ(s->Xds2SeparateForwRevSpeedLimits[i].ActivationDelayMs, 65);
    EXPECT_EQ(s->Xds2SpeedSetEntries.Entries[i].Apps1Dig, 409);
    EXPECT_EQ(s->Xds2SpeedSetEntries.Entries[i].Apps2Dig, 256);
  }
  EXPECT_EQ(gArdo_Xds2SeparateForwRevVloMancePreserves[2], (RevPreserveRec{61, 62, 63, 64}));
  EXPECT_EQ(gArdo_Xds2SeparateForwRevVloMancePreserves[0], (RevPreserveRec{0, 0, 0, 0}));
}

TEST_F(SpeedSetImportTest, AlgorithmOffStillFillsTheStore) {
  gSpeedFileImport.gSpeedFile_AlgorithmOn = 0;
  // Starts at 1 so that the 0 expected below proves the import wrote the switch instead of
  // skipping it.
  gArdoNew.Velomance2AlgorithmTurnedON = 1;
  // Calling the set function directly needs no take flag; set 8 is New speed 2.
  SpeedFile_TakeSet_8();
  EXPECT_EQ(gArdoNew.Velomance2AlgorithmTurnedON, 0);
  EXPECT_EQ(gArdo_Velomance2Hz, 120);
  EXPECT_EQ(gArdo_Velomance2Kd, 40);
}

TEST_F(SpeedSetImportTest, ZeroRecordClearsTheSpeedsRecordAndEntryCountsOnly) {
  gArdoNew.Xds2SeparateForwRevSpeedLimits[1].OnHz = 77;
  SpeedSetEntry& e = gArdoNew.Xds2SpeedSetEntries.Entries[1];
  e.Apps1Dig = 5;
  e.Apps2Dig = 6;
  e.Words = {1, 2, 3, 4, 5};
  // The forward/reverse record and its counts are still zero from SetUp, and they are copied like
  // any other values, so the 77, 5 and 6 are overwritten.
  SpeedFile_TakeSet_8();
  EXPECT_EQ(gArdoNew.Xds2SeparateForwRevSpeedLimits[1].OnHz, 0);
  EXPECT_EQ(e.Apps1Dig, 0);
  EXPECT_EQ(e.Apps2Dig, 0);
  EXPECT_EQ(e.Words, (std::array<uint16_t, 5>{1, 2, 3, 4, 5}));
}

TEST_F(SpeedSetImportTest, NoFlagChangesNothing) {
  SpeedFile_TakeChosenSets();
  for (int speed = 1; speed <= 6; ++speed) {
    EXPECT_EQ(OnHz(gArdoCur, speed), 0);
    EXPECT_EQ(OnHz(gArdoNew, speed), 0);
  }
}

}  // namespace
