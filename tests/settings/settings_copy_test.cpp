// COPY of seven groups: New equals Current but for the listed steps (the
// access-control packed option word stays New's own), the WOT
// speed and throttle clamps, the shift-point truncation, unit flags, the
// RPM-ramp rounding, the receiver defaults and speeds, the RF list with a
// count above the capacity, the list descriptors and the blank filling of
// the telematics texts.
#include <gtest/gtest.h>

#include "record_snapshot.h"
#include "settings/settings_copy.h"

namespace {

using snap::Snapshot;

// Runs the Copy_ functions, which carry settings from the Current records into the New ones, and
// checks what arrives. A test puts values into Current or into shared globals, calls the copy and
// reads New; many then read Current back to show that clamping, rounding and defaults touch New
// alone. The unit flags are different: the copy clears them on both sides. The settings are
// globals, so the fixture wipes them around every test, but not between the cases of a loop inside
// one test.
class SettingsCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    snap::ResetAllSettingsState();
  }
  // The same wipe runs afterwards, so that no setting leaks into other suites that use these
  // globals in the same program.
  void TearDown() override { SetUp(); }
};

// Every twin reaches New whatever bits gProducts holds; Current is kept.
TEST_F(SettingsCopyTest, PlainGroupsMakeNewEqualCurrent) {
  // Filling Current first makes a field that the copy leaves out show up as a difference between
  // the two snapshots.
  snap::FillAll(gSpeedoCur);
  Copy_SpeedoBlock();
  EXPECT_EQ(snap::Take(gSpeedoNew), snap::Take(gSpeedoCur));

  snap::FillAll(gAccCur);
  // New gets a word of its own before the copy, so a copied word would be noticed. Snapshots hold
  // values as decimal text, hence 0x1234 reads "4660" below.
  gAccNew.OptionWord = 0x1234;
  Copy_AccessCtrlBlock();
  Snapshot accCur = snap::Take(gAccCur), accNew = snap::Take(gAccNew);
  EXPECT_EQ(accNew["OptionWord"], "4660") << "the packed option word is the encoder's, not copied";
  // The one field that is meant to differ is taken out of both snapshots; the comparison after it
  // then covers the rest of the record.
  accCur.erase("OptionWord");
  accNew.erase("OptionWord");
  EXPECT_EQ(accNew, accCur);
  EXPECT_EQ(snap::Take(gAccCur), snap::Filled(gAccCur));

  snap::FillAll(gSdCur);
  // The two switches get different values, so a copy that wrote the same value to both could not
  // pass.
  gSdNew.CriticalCanParamsOn = 1;
  gSdNew.AlarmCanParamsOn = 0;
  Copy_ShutdownBlock();
  // Both snapshots are taken after the copy, because the copy also clears MetricUnits in Current,
  // which the fill had set.
  Snapshot cur = snap::Take(gSdCur), nw = snap::Take(gSdNew);
  EXPECT_EQ(cur["MetricUnits"], "0");
  EXPECT_EQ(nw["MetricUnits"], "0");
  EXPECT_EQ(nw["CriticalCanParamsOn"], "1") << "the options screen's CAN switches are kept";
  EXPECT_EQ(nw["AlarmCanParamsOn"], "0");
  for (const char* name : {"MetricUnits", "CriticalCanParamsOn", "AlarmCanParamsOn"}) {
    cur.erase(name);
    nw.erase(name);
  }
  EXPECT_EQ(nw, cur) << "temperatures and pressure are copied unconverted";
}

TEST_F(SettingsCopyTest, WotSpeedClampOfTheShiftLockCopy) {
  // The ceiling is 1800 without Gen 2 traction and 1950 with either Gen 2 flag. With Gen 2, either
  // wide-band value raises it fourfold to 7800; without Gen 2 the wide-band values change nothing,
  // so 9000 still ends at 1800. A speed at or below its ceiling, such as 100, stays as it is.
  struct Case { int32_t tessGen2, ardoGen2, wideBandFlag, wideBandOn; Real before, after; };
  const Case cases[] = {
      {0, 0, 0, 0, 2000, 1800}, {0, 0, 0, 0, 1800, 1800}, {0, 0, 1, 1, 9000, 1800},
      {1, 0, 0, 0, 2000, 1950}, {0, 1, 0, 0, 1950, 1950}, {1, 0, 1, 0, 8000, 7800},
      {1, 1, 0, 1, 7800.5L, 7800}, {1, 0, 0, 0, 100, 100},
  };
  for (const auto& c : cases) {
    // All four flags are written in each pass, since the values of the previous case are still in
    // place.
    gPfTess_Gen2TractionEnabled = c.tessGen2;
    gPfArdo_Gen2TractionEnabled = c.ardoGen2;
    gPfTess_WideBandSpeedSensorAMP = c.wideBandFlag;
    gXds1WideBandSpeedSensorONEnabled = c.wideBandOn;
    gWOTSpeedPerHz = c.before;
    Copy_ClampWotSpeedTessarin();
    EXPECT_EQ(gWOTSpeedPerHz, c.after) << static_cast<double>(c.before);
  }
}

TEST_F(SettingsCopyTest, ShiftLockCopyClampsThrottleTuningAndKeepsTheShiftPoints) {
  // A negative maximum is out of range for New and is raised to 0 there; the 12.5 shows that a
  // valid fraction is not rounded.
  gArdoCur.ThrottleTuning2MaxThrottlePct = -5;
  gArdoCur.ThrottleTuning3MaxThrottlePct2 = 12.5L;
  gTessCur.Xds1EATCtrlRShiftUpHz = 41.7L;
  gTessCur.Xds1EATCtrlRShiftDownHz = -2.5L;
  gTessCur.IdleDelayMs = 512.25L;
  gTractionOptionBits_Cur = 0x81;
  // The copy runs the WOT clamp as well, and that clamp changes this shared value in place, from
  // 2000 to 1800.
  gWOTSpeedPerHz = 2000;
  Copy_TessarinBlock();
  EXPECT_EQ(gWOTSpeedPerHz, 1800) << "no Gen 2 traction";
  EXPECT_EQ(gArdoNew.ThrottleTuning2MaxThrottlePct, 0) << "the New maximum is raised to 0";
  EXPECT_EQ(gArdoCur.ThrottleTuning2MaxThrottlePct, -5) << "Current keeps what the module reported";
  EXPECT_EQ(gArdoCur.ThrottleTuning3MaxThrottlePct2, 12.5L);
  // The truncate option (on) cuts typed shift points only: the module's
  // own go back as held.
  EXPECT_EQ(gTessNew.Xds1EATCtrlRShiftUpHz, 41.7L);
  EXPECT_EQ(gTessNew.Xds1EATCtrlRShiftDownHz, -2.5L);
  EXPECT_EQ(gTessNew.IdleDelayMs, 512.25L);
  EXPECT_EQ(gTractionOptionBits_New, 0x81);

  // The second copy runs with the option off and must give the same 41.7. If the copy obeyed the
  // option, the first run would have given 41.
  gTess_TruncateShiftPointToInteger = 0;
  Copy_TessarinBlock();
  EXPECT_EQ(gTessNew.Xds1EATCtrlRShiftUpHz, 41.7L);
}

TEST_F(SettingsCopyTest, ThrottleClampsUseTheLimitTable) {
  // The two entries differ so that a mix-up shows. Entry 61 bounds the ramp turn-off speed, so 81
  // becomes 80; entry 62 bounds the speed ranges, so 95 becomes 90 and a value of exactly 90
  // stays.
  TuningLimits[61] = 80;
  TuningLimits[62] = 90;
  gArdoCur.ThrottleRampTurnOFFSpeedHz = 81;
  gArdoCur.ThrottleTuning1SpeedRange2Hz = 95;
  gArdoCur.ThrottleTuning3SpeedRange1Hz = 90;
  gArdoCur.ThrottleTuning2SpeedRange1Hz = 95;  // set 2 is off: as held
  // The clamps are tested with both the product flags and the settings' own enables on. The enable
  // of set 2 is not set, which is why its 95 survives.
  gPfArdo_ThrottleTuningEnabled = 1;
  gPfArdo_ThrottleRampLimit = 1;
  gArdoCur.ThrottleRampLimitEnabled = 1;
  gArdoCur.ThrottleTuning1Enabled = 1;
  gArdoCur.ThrottleTuning3Enabled = 1;
  // The clamp is called here without the block copy around it, so New is first made equal to
  // Current by hand.
  gArdoNew = gArdoCur;
  Ardo_ClampThrottleNew();
  EXPECT_EQ(gArdoNew.ThrottleRampTurnOFFSpeedHz, 80);
  EXPECT_EQ(gArdoNew.ThrottleTuning1SpeedRange2Hz, 90);
  EXPECT_EQ(gArdoNew.ThrottleTuning3SpeedRange1Hz, 90);
  EXPECT_EQ(gArdoNew.ThrottleTuning2SpeedRange1Hz, 95);
  EXPECT_EQ(gArdoCur.ThrottleTuning1SpeedRange2Hz, 95) << "Current keeps what the module reported";
}

TEST_F(SettingsCopyTest, IdleCopyRoundsRampSwitchesAndClearsUnitAndRequestFlags) {
  struct Case { Real cur; Real want; };
  // Halves round to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2. Just above the
  // half, 0.51 gives 1.
  const Case cases[] = {{0.5L, 0}, {1.5L, 2}, {2.5L, 2}, {1.0L, 1}, {0.0L, 0}, {0.51L, 1}};
  for (const auto& c : cases) {
    gIdleCur.RPMBasedIdleUpRamp1TurnedON = c.cur;
    gIdleCur.RPMBasedIdleUpRamp2TurnedON = c.cur;
    // The copy clears these three flags, so they are set again for each case; otherwise only the
    // first pass would prove anything.
    gIdleCur.WarmUpTempInCelsius = 1;
    gIdle_WarmUpTempInCelsiusShown = 1;
    gClearDpfRegenCounters = 1;
    Copy_IdleCtrlBlock();
    EXPECT_EQ(gIdleNew.RPMBasedIdleUpRamp1TurnedON, c.want) << static_cast<double>(c.cur);
    EXPECT_EQ(gIdleNew.RPMBasedIdleUpRamp2TurnedON, c.want);
    EXPECT_EQ(gIdleCur.RPMBasedIdleUpRamp1TurnedON, c.cur);
    EXPECT_EQ(gIdleCur.WarmUpTempInCelsius, 0);
    EXPECT_EQ(gIdleNew.WarmUpTempInCelsius, 0);
    EXPECT_EQ(gIdle_WarmUpTempInCelsiusShown, 0);
    EXPECT_EQ(gClearDpfRegenCounters, 0);
  }
}

TEST_F(SettingsCopyTest, ReceiverDefaultsAliasesAndPriorities) {
  using Zones = std::array<int16_t, 8>;
  // The defaults 1 to 8 come in only when the first six zones are all 0. In the first case the 9s
  // in zones 7 and 8 do not prevent that and are replaced too; in the second a single 3 in zone 6
  // is enough to keep the whole row, zeros included.
  struct Case { Zones cur, want; };
  const Case cases[] = {
      {{0, 0, 0, 0, 0, 0, 9, 9}, {1, 2, 3, 4, 5, 6, 7, 8}},
      {{0, 0, 0, 0, 0, 3, 0, 0}, {0, 0, 0, 0, 0, 3, 0, 0}},
      {{8, 7, 6, 5, 4, 3, 2, 1}, {8, 7, 6, 5, 4, 3, 2, 1}},
  };
  for (const auto& c : cases) {
    IrRfReceiverSettings& r = gIrRfCur;
    int16_t* aliases[] = {&r.IRZone1Alias, &r.IRZone2Alias, &r.IRZone3Alias, &r.IRZone4Alias,
                          &r.IRZone5Alias, &r.IRZone6Alias, &r.IRZone7Alias, &r.IRZone8Alias};
    int16_t* prios[] = {&r.Zone1Priority, &r.Zone2Priority, &r.Zone3Priority, &r.Zone4Priority,
                        &r.Zone5Priority, &r.Zone6Priority, &r.Zone7Priority, &r.Zone8Priority};
    // Aliases and priorities get the same row, so one expected row serves for both.
    for (int i = 0; i < 8; ++i) *aliases[i] = *prios[i] = c.cur[static_cast<size_t>(i)];
    Copy_IrRfReceiverBlock();
    IrRfReceiverSettings& n = gIrRfNew;
    const int16_t newAliases[] = {n.IRZone1Alias, n.IRZone2Alias, n.IRZone3Alias, n.IRZone4Alias,
                                  n.IRZone5Alias, n.IRZone6Alias, n.IRZone7Alias, n.IRZone8Alias};
    const int16_t newPrios[] = {n.Zone1Priority, n.Zone2Priority, n.Zone3Priority, n.Zone4Priority,
                                n.Zone5Priority, n.Zone6Priority, n.Zone7Priority, n.Zone8Priority};
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(newAliases[i], c.want[static_cast<size_t>(i)]) << "alias of zone " << i + 1;
      EXPECT_EQ(newPrios[i], c.want[static_cast<size_t>(i)]) << "priority of zone " << i + 1;
      EXPECT_EQ(*aliases[i], c.cur[static_cast<size_t>(i)]) << "Current keeps the alias of zone " << i + 1;
      EXPECT_EQ(*prios[i], c.cur[static_cast<size_t>(i)]) << "Current keeps the priority of zone " << i + 1;
    }
    EXPECT_EQ(gIrRfNew.IRZone7Alias, c.want[6]);
    EXPECT_EQ(gIrRfNew.Zone8Priority, c.want[7]);
  }
}

TEST_F(SettingsCopyTest, ReceiverSpeeds) {
  struct Case { int32_t sixSpeedCapable, cur, want; };
  // A six-speed receiver keeps 4 and turns the other tested values, 0 and 5, into 6. A receiver
  // without that capability gets 4 whatever Current holds.
  const Case cases[] = {{1, 5, 6}, {1, 4, 4}, {1, 6, 6}, {1, 0, 6}, {0, 6, 4}, {0, 5, 4}, {0, 4, 4}};
  for (const auto& c : cases) {
    gPfIrRf_IRRFReceiver6SpeedCapable = c.sixSpeedCapable;
    gIrRfCur.ReceiverSpeeds = c.cur;
    Copy_IrRfReceiverBlock();
    EXPECT_EQ(gIrRfCur.ReceiverSpeeds, c.cur) << "Current keeps what the module reported";
    EXPECT_EQ(gIrRfNew.ReceiverSpeeds, c.want);
  }
}

TEST_F(SettingsCopyTest, ReceiverCopyMovesTheRfListAndTheStartUpZone) {
  // Entries count from 1. Four are filled but the count is 3, so entry 4 of the New list must keep
  // its 9 and not become 104.
  for (uint32_t i = 1; i <= 4; ++i) RfEcmList[i].RfId = 100 + i;
  RfMainList[4].RfId = 9;
  RfEcmList_Count = 3;
  gIrRfCur.StartUpZone = 5;
  Copy_IrRfReceiverBlock();
  EXPECT_EQ(RfMainList_Count, 3);
  EXPECT_EQ(uint32_t{RfMainList[1].RfId}, 101u);
  EXPECT_EQ(uint32_t{RfMainList[3].RfId}, 103u);
  EXPECT_EQ(uint32_t{RfMainList[4].RfId}, 9u) << "entries above the count keep what they held";
  EXPECT_EQ(gIrRf_StartUpZone, 5);
}

// A count above what the list holds (a corrupt file or module block) stops
// at the capacity instead of writing past the list.
TEST_F(SettingsCopyTest, ReceiverCopyOfAnOverCapacityCountStopsAtTheList) {
  // Because entries start at 1, the one at index RfList_Capacity is the last valid one. Its
  // arrival in New shows that the capped copy does not stop one entry short.
  for (size_t i = 1; i <= static_cast<size_t>(RfList_Capacity); ++i) RfEcmList[i].RfId = static_cast<uint32_t>(i);
  RfEcmList_Count = 60000;
  Copy_IrRfReceiverBlock();
  EXPECT_EQ(RfMainList_Count, RfList_Capacity);
  EXPECT_EQ(uint32_t{RfMainList[static_cast<size_t>(RfList_Capacity)].RfId}, static_cast<uint32_t>(RfList_Capacity));
  EXPECT_EQ(RfEcmList_Count, 60000) << "the Current count is left as read";
}

TEST_F(SettingsCopyTest, AccessCopyMovesTheListDescriptors) {
  // Counts and dates are globals outside the record. Each has a different value, so a crossed pair
  // would show.
  gAccessCardCount_Cur = 12;
  gPasswordCount_Cur = 3;
  gChecklistCount_Cur = 40;
  gAccessCardListDate_Cur = "01-02-2024";
  gChecklistListDate_Cur = "03-04-2025";
  gPasswordFileDate_Cur = "05-06-2026";
  // The card type goes from the Current record to a separate global, so the record comparison in
  // the other test does not cover it.
  gAccCur.RFIDCardType = 2;
  gAccCur.OperatorActions = {1, 2, 3, 4, 5, 6, 7, 8};
  Copy_AccessCtrlBlock();
  EXPECT_EQ(gAccessCardCount, 12);
  EXPECT_EQ(gPasswordCount, 3);
  EXPECT_EQ(gChecklistCount, 40);
  EXPECT_EQ(gAccessCardListDate, "01-02-2024");
  EXPECT_EQ(gChecklistListDate, "03-04-2025");
  EXPECT_EQ(gPasswordFileDate, "05-06-2026");
  EXPECT_EQ(gAcc_RFIDCardType, 2);
  EXPECT_EQ(gAccNew.OperatorActions, gAccCur.OperatorActions);
}

TEST_F(SettingsCopyTest, TelematicsCopyFillsEmptyTextsWithOneBlank) {
  gTelemCur.EMailSubject = "";
  gTelemCur.EMailExtra3 = "";
  gTelemCur.VehicleModel = "";
  gTelemCur.WiFiSSID = "Depot";
  gTelemCur.ServerIPXxxXxxXxxXxx = "";
  gTelemCur.MaintenanceMaintenanceReferenc = "";
  gTelemCur.EcmTimeText = "";
  // This limit is also handed to a global outside the record, which is the one read back below.
  gTelemCur.Xds2ImpactMaxSoftImpactEventsPerMin = 11;
  // A negative bias checks that the sign survives the copy.
  gTelemCur.EcmDstBias = -60;
  Copy_TelematicsBlock();
  EXPECT_EQ(gTelemNew.EMailSubject, " ");
  EXPECT_EQ(gTelemNew.EMailExtra3, " ");
  EXPECT_EQ(gTelemNew.VehicleModel, " ");
  EXPECT_EQ(gTelemNew.WiFiSSID, "Depot");
  EXPECT_EQ(gTelemNew.ServerIPXxxXxxXxxXxx, "") << "the server IP is not filled";
  EXPECT_EQ(gTelemNew.MaintenanceMaintenanceReferenc, "");
  EXPECT_EQ(gTelemNew.EcmTimeText, "");
  EXPECT_EQ(gTelemCur.EMailSubject, "") << "Current keeps the empty text";
  EXPECT_EQ(gTelem_Xds2ImpactMaxSoftImpactEventsPerMin, 11);
  EXPECT_EQ(gTelemNew.EcmDstBias, -60);
}

}  // namespace
