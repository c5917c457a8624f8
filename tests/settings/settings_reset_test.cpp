// The group resets of seven groups, Settings_ResetAll and Settings_ResetPartial:
// which Current fields are cleared, kept or defaulted, that New survives
// (but its one exception), and that a second reset changes nothing.
#include <gtest/gtest.h>

#include <set>

#include "record_snapshot.h"
#include "settings/settings_reset.h"

namespace {

using snap::Snapshot;

// Fills the settings with known values, runs a reset and compares the result with an expected
// snapshot. CheckGroupReset does this for one Current and New pair and runs the reset twice;
// further tests cover what lies outside the records: single globals, the RF list, list counts,
// product bits and feature flags. The last two tests run the partial and the full reset. In the
// full one the groups overlap, so a field that its own group keeps can still be cleared by
// another. The fixture wipes the global state around each test.
class SettingsResetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    snap::ResetAllSettingsState();
  }
  void TearDown() override { SetUp(); }
};

// One group's reset from a record whose every field is filled: the expected
// Current record is all zero but the kept fields (still filled) and the
// defaults; New stays filled but for the exceptions; a second reset changes
// nothing.
template <class Rec>
void CheckGroupReset(const char* group, void (*reset)(), Rec& cur, Rec& nw, const std::set<std::string>& kept,
                     const Snapshot& defaults, const Snapshot& newExceptions = {}) {
  // The same helper serves seven groups, so the trace names the group in a failure message.
  SCOPED_TRACE(group);
  snap::FillAll(cur);
  snap::FillAll(nw);
  // The expectation is built in layers: all zero, then the kept fields with their filled values,
  // then the defaults. A name given in both lists would end up with its default.
  Snapshot expectCur = snap::Zeroed(cur);
  Snapshot filled = snap::Filled(cur);
  for (const auto& k : kept) {
    // Indexing the snapshot with a misspelt name would add an entry instead of failing, so the
    // name is checked first. A failed ASSERT leaves only this helper; the caller goes on with the
    // next group.
    ASSERT_TRUE(expectCur.count(k)) << k << " is no field";
    expectCur[k] = filled[k];
  }
  for (const auto& [k, v] : defaults) {
    ASSERT_TRUE(expectCur.count(k)) << k << " is no field";
    expectCur[k] = v;
  }
  // Both records have the same type and the same fill, so the filled snapshot of Current also
  // describes New.
  Snapshot expectNew = filled;
  for (const auto& [k, v] : newExceptions) expectNew[k] = v;

  reset();
  Snapshot afterCur = snap::Take(cur), afterNew = snap::Take(nw);
  for (const auto& [k, v] : expectCur) EXPECT_EQ(afterCur[k], v) << "Current " << k;
  for (const auto& [k, v] : expectNew) EXPECT_EQ(afterNew[k], v) << "New " << k;

  // The singles are captured after the first reset, because that one may change them; only the
  // second must leave them as they are.
  Snapshot singles = snap::TakeSingles();
  reset();
  EXPECT_EQ(snap::Take(cur), afterCur) << "second reset";
  EXPECT_EQ(snap::Take(nw), afterNew) << "second reset";
  EXPECT_EQ(snap::TakeSingles(), singles) << "second reset";
}

TEST_F(SettingsResetTest, GroupRecordsClearedKeptAndDefaulted) {
  // Snapshots show texts in quotes, so a field holding one blank reads ' ' with the quotes
  // included, whereas numbers appear bare.
  const std::string blank = "' '";
  CheckGroupReset("transmission lock", Settings_ResetTessarin, gTessCur, gTessNew,
                  {"Xds1TransBrakeTurnedON", "Xds1TransBrakeSlowDownTurnedON", "Xds1TransBrakePWMFrequency",
                   "Xds1TransBrakePWMPeriodPR3", "Xds1TransBrakeDutyCycle", "Xds1TransBrakeDutyCycle2",
                   "Xds1TransBrakeSetSpeedHz", "Xds1TransBrakeResetSpeedHz", "Xds1TransBrakeStartUpTimer",
                   "Xds1TransBrakePWMFrequency2", "Xds1TransBrakePWMPeriodPR32", "TransBrakeEngineBrake",
                   "TransBrakeDlgEngineBrake",
                   "OptionWord", "StatusWord", "FlagsA", "FlagsB"},
                  {});
  CheckGroupReset("shut-down", Settings_ResetGroup3, gSdCur, gSdNew, {"Xds1LimpModeSpeedX", "MetricUnits"}, {});
  CheckGroupReset("idle control", Settings_ResetGroup4, gIdleCur, gIdleNew,
                  {"OptionWord", "StatusWord", "FlagsByte", "ShortIdleStartInterlockBits", "ExtraWord",
                   "WarmUpTempInCelsius", "AppsIdleThresholdApps1Dig", "IdleUp1Apps1Dig", "IdleUp1Apps2Dig",
                   "IdleUp2Apps1Dig", "IdleUp2Apps2Dig"},
                  {});
  // Nothing is kept or defaulted in this group: the whole Current record goes to zero.
  CheckGroupReset("speedometer", Settings_ResetGroup5, gSpeedoCur, gSpeedoNew, {}, {});
  CheckGroupReset("receiver", Settings_ResetGroup6, gIrRfCur, gIrRfNew, {"StartUpZone", "OptionBits"},
                  {{"RFTransmitPowerCode", "1"}, {"RFZoneTransmitterZoneNo", "1"},
                   {"RFZoneTransmitterAckTransmit", "1"}});
  // The last argument is the one place where a group reset writes New: it sets ImpactResetCount to
  // 0 there as well.
  CheckGroupReset("access control", Settings_ResetGroup7, gAccCur, gAccNew,
                  {"VerticalAccelerometerOrient", "NoOfPasswords", "NoOfChecklistItems"},
                  {{"EcmDate", blank}, {"EcmTime", blank}, {"ImpactDataEditDate", blank}},
                  {{"ImpactResetCount", "0"}});
  // The Xds2Impact fields listed as kept survive this group's reset only; the full reset clears
  // them through another group.
  CheckGroupReset("telematics", Settings_ResetGroup8, gTelemCur, gTelemNew,
                  {"OptionBits", "FaultBits", "Xds2ImpactSoftXYOn", "Xds2ImpactSoftZOn", "Xds2ImpactDateOfFileEdit"},
                  {{"PasswordHiddenTurnedON", "1"}, {"EcmTimeText", blank}, {"EcmDateText", blank},
                   {"EcmTime", blank}, {"EcmDate", blank}});
}

TEST_F(SettingsResetTest, GroupSingleFields) {
  // The integer singles checked here are filled with 7, so a 7 after a reset means the reset did
  // not touch it.
  snap::FillSingles();
  Settings_ResetTessarin();
  EXPECT_EQ(gTess_AuxInputDelay, 0);
  EXPECT_EQ(gTess_Xds1ElectricDeClutchLowSpeedDelayS, 0);
  EXPECT_EQ(gTess_FilterIncrementalSpeedSensorPulsesThatEx, 0);
  EXPECT_EQ(gTess_TiltLimitOverrideCounter, 7) << "no reset writes it";
  EXPECT_EQ(gTess_TruncateShiftPointToInteger, 7) << "no reset writes it";

  Settings_ResetGroup3();
  EXPECT_EQ(gSd_PropRefAt12or24V, 0);
  EXPECT_EQ(gSd_OilPressureTripCounter, 7) << "the trip counters outlive every reset";
  // This date becomes ten blanks, unlike the dates in the records, which become a single blank.
  EXPECT_EQ(gSd_Xds1DateModified, std::string(10, ' '));

  gSpeedo_FlagsByte = 0x5A;
  Settings_ResetGroup5();
  EXPECT_EQ(gSpeedo_FlagsByte, 0x5A) << "the packed byte keeps its value";

  Settings_ResetGroup7();
  EXPECT_EQ(gAcc_ResetAuthorizationCode4, 0);
  EXPECT_EQ(gAcc_VehicleAccessAuthorizationG, 0);
  EXPECT_EQ(gAcc_VehicleAccessAuthorizationG24, 0);

  gTelem_HourMeterFlags = 0x33;
  gTelem_Xds2ImpactMaxSoftImpactEventsPerMin = 9;
  gEcmClockTexts.DstStartMonth = 3;
  Settings_ResetGroup8();
  EXPECT_EQ(gTelem_HourMeterFlags, 0x33);
  EXPECT_EQ(gTelem_Xds2ImpactMaxSoftImpactEventsPerMin, 9);
  EXPECT_EQ(gEcmClockTexts.DstStartMonth, 3) << "the daylight-saving rule survives every reset";
}

TEST_F(SettingsResetTest, ReceiverResetEmptiesTheCurrentListByItsCount) {
  // Emptying the list means setting its count to 0. The entry keeps its 42, so the count alone
  // tells which entries are valid.
  RfEcmList[1].RfId = 42;
  RfEcmList_Count = 1;
  RfMainList_Count = 1;
  Settings_ResetGroup6();
  EXPECT_EQ(RfEcmList_Count, 0);
  EXPECT_EQ(uint32_t{RfEcmList[1].RfId}, 42u) << "entries are not erased";
  EXPECT_EQ(RfMainList_Count, 1) << "the New list stays";
}

TEST_F(SettingsResetTest, AccessResetKeepsTheListCountsButTheCards) {
  // Current holds 5 and New 6, so a value taken from the wrong side would show. Only the Current
  // card count drops to 0.
  gAccessCardCount_Cur = gPasswordCount_Cur = gChecklistCount_Cur = 5;
  gAccessCardCount = gPasswordCount = gChecklistCount = 6;
  Settings_ResetGroup7();
  EXPECT_EQ(gAccessCardCount_Cur, 0);
  EXPECT_EQ(gPasswordCount_Cur, 5);
  EXPECT_EQ(gChecklistCount_Cur, 5);
  EXPECT_EQ(gAccessCardCount, 6);
  EXPECT_EQ(gPasswordCount, 6);
}

TEST_F(SettingsResetTest, AFilledTextBlankIsNotEmpty) {
  Settings_ResetGroup8();
  // A reset date holds one blank while the VIN is truly empty, so a test with empty() treats the
  // two differently.
  EXPECT_FALSE(gTelemCur.EcmDateText.empty());
  EXPECT_EQ(gTelemCur.VINNo, "");
}

// Each group reset clears its own product bit and feature-flag block and
// leaves the other groups' bits, flags and bit 0 alone.
TEST_F(SettingsResetTest, GroupResetClearsOwnBitAndFlagBlock) {
  // The caps column tells whether the reset also clears gGroup1Caps: the groups of bits 1 to 5 do,
  // those of bits 6 to 8 do not. A null ownFlag means that no flag of its own is checked for that
  // group.
  struct Case { const char* group; void (*reset)(); int bit; int32_t* ownFlag; int32_t* otherFlag; bool caps; };
  const Case cases[] = {
      {"transmission lock", Settings_ResetTessarin, 1, &gPfTess_GNDSwitched, &gPfSd_FaultLogFlag, true},
      {"shut-down", Settings_ResetGroup3, 3, &gPfSd_FaultLogFlag, &gPfTess_GNDSwitched, true},
      {"idle control", Settings_ResetGroup4, 4, &gPfIdle_IdleCtrlIsForBus, &gPfTelem_BigQuill, true},
      {"speedometer", Settings_ResetGroup5, 5, nullptr, &gPfTess_GNDSwitched, true},
      {"receiver", Settings_ResetGroup6, 6, &gPfIrRf_IRRFReceiver6SpeedCapable, &gPfAcc_ImpactSensorEnabled, false},
      {"access control", Settings_ResetGroup7, 7, &gPfAcc_ImpactSensorEnabled, &gPfIrRf_IRRFReceiver6SpeedCapable, false},
      {"telematics", Settings_ResetGroup8, 8, &gPfTelem_BigQuill, &gPfIdle_IdleCtrlIsForBus, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    // Bits 0 to 8 are set again for each case. The idle control reset, for example, clears bit 4
    // and leaves 0x1EF.
    gProducts = 0x1FF;
    gGroup1Caps = 1;
    if (c.ownFlag) *c.ownFlag = 1;
    *c.otherFlag = 1;
    c.reset();
    EXPECT_EQ(gProducts, 0x1FF & ~(1 << c.bit));
    if (c.ownFlag) {
      EXPECT_EQ(*c.ownFlag, 0);
    }
    EXPECT_EQ(*c.otherFlag, 1);
    EXPECT_EQ(gGroup1Caps, c.caps ? 0 : 1);
  }
}

TEST_F(SettingsResetTest, PartialResetClearsBitsAndFlagsOnly) {
  gProducts = 0x1FF;
  gGroup1Caps = 1;
  // A value other than the default, so that the return to 5.0 can be seen.
  gInputFullScale = 11.56L;
  gPfTess_GNDSwitched = gPfArdo_JoyStickApps = gPfTelem_BigQuill = 1;
  gPfArdo_MastHeightAntiTamper = 1;
  snap::FillAll(gTessCur);
  snap::FillAll(gTelemNew);
  snap::FillSingles();
  // Taken before the reset, unlike in the group check, because the partial reset must not change
  // any of these singles even once.
  Snapshot singles = snap::TakeSingles();
  Settings_ResetPartial();
  EXPECT_EQ(gProducts, 1) << "bit 0 keeps its value";
  EXPECT_EQ(gGroup1Caps, 0);
  EXPECT_EQ(gInputFullScale, 5.0L);
  EXPECT_EQ(gPfTess_GNDSwitched, 0);
  EXPECT_EQ(gPfArdo_JoyStickApps, 0);
  EXPECT_EQ(gPfTelem_BigQuill, 0);
  EXPECT_EQ(gPfArdo_MastHeightAntiTamper, 1) << "the identification sets and clears it itself";
  EXPECT_EQ(snap::Take(gTessCur), snap::Filled(gTessCur));
  EXPECT_EQ(snap::Take(gTelemNew), snap::Filled(gTelemNew));
  EXPECT_EQ(snap::TakeSingles(), singles);

  // Starting with bit 0 clear must end at 0, which shows that the reset keeps the bit and does not
  // set it.
  gProducts = 0x1FE;
  Settings_ResetPartial();
  EXPECT_EQ(gProducts, 0);
}


TEST_F(SettingsResetTest, ResetAllClearsEveryGroupAndBitZero) {
  gProducts = 0x1FF;
  snap::FillAll(gTessCur);
  snap::FillAll(gTelemCur);
  snap::FillAll(gTelemNew);
  snap::FillAll(gAccNew);
  // The telematics reset by itself keeps this field, so the 0 expected below can only come from
  // another group's reset.
  gTelemCur.Xds2ImpactSoftXYOn = 1;
  RfEcmList_Count = 9;
  Settings_ResetAll();
  EXPECT_EQ(gProducts, 0) << "bit 0 included";
  EXPECT_EQ(gTessCur.IdleDelayMs, 0);
  EXPECT_EQ(gTessCur.Xds1TransBrakeSetSpeedHz, 7.25L) << "kept by the shift-lock reset";
  EXPECT_EQ(gTelemCur.Xds2ImpactSoftXYOn, 0) << "cleared by the speed-control reset";
  EXPECT_EQ(gTelemCur.Xds2ImpactDateOfFileEdit, " ");
  EXPECT_EQ(gTelemCur.PasswordHiddenTurnedON, 1);
  EXPECT_EQ(gTelemCur.OptionBits, 7) << "the module block's packed word stays";
  EXPECT_EQ(gInputFullScale, 5.0L);
  EXPECT_EQ(RfEcmList_Count, 0);
  Snapshot telemNew = snap::Filled(gTelemNew), accNew = snap::Filled(gAccNew);
  accNew["ImpactResetCount"] = "0";
  EXPECT_EQ(snap::Take(gTelemNew), telemNew);
  EXPECT_EQ(snap::Take(gAccNew), accNew);

  // Some resets write fields of other groups, so a second full pass checks that one pass already
  // reaches the final state.
  Snapshot tess = snap::Take(gTessCur), telem = snap::Take(gTelemCur), singles = snap::TakeSingles();
  Settings_ResetAll();
  EXPECT_EQ(snap::Take(gTessCur), tess);
  EXPECT_EQ(snap::Take(gTelemCur), telem);
  EXPECT_EQ(snap::TakeSingles(), singles);
}

}  // namespace
