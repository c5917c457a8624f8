// The speed-control settings reset: what it clears, what it keeps, the
// values other than zero, the New instance left alone, and a second reset
// changing nothing.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ardo_test_support.h"

using ardo_test::ArdoSettingsTest;
using ardo_test::FillArdo;
using ardo_test::FillArdoSingles;
using ardo_test::IsClear;
using ardo_test::Same;

namespace {

// Current fields that only the module blocks (and the legacy file) fill.
const std::set<std::string> kCurrentKept = {
    "Xds2SpeedLimit7Apps1Dig",      "Xds2SpeedLimit7Apps2Dig",    "Xds2SpeedLimit8Apps1Dig",
    "Xds2SpeedLimit8Apps2Dig",      "Xds2ECMIOPinsSpeedEInputOn", "Xds2ECMIOPinsSpeedFInputOn",
    "Xds2MaxSpeedIsDafaultSpeedOn", "Apps1RefV",                  "Apps2RefV",
    "OptionWord",                   "StatusWord",                 "Gen1OptionByte",
    "Gen1StatusByte",               "ChassisCanType",
};

// Single-instance fields that the speed-control reset clears.
const std::set<std::string> kSinglesCleared = {
    "gArdo_WOTApps3V", "gArdo_IdleApps3V", "gArdo_IdleSwitchTransitionV",
    "gArdo_EnableUpto15SecAPSSFaultDelayOnStartUp", "gArdo_Xds1JoyStickAPPSTurnedONEnabled",
    "gArdo_Xds1TurnOffOnApps1", "gArdo_Xds2AppsStartUpByPassON",
    "gArdo_Xds2JoyStickCtrlJoyStickDualAppsOn", "gArdo_Xds2AbsoluteAppsAccuracyErrorABSErrorON",
    "gArdo_Xds2AbsoluteAppsAccuracyErrorErrorOn0102",
    "gArdo_Xds2NonLinearAppsCorrectionCorrectionON", "gArdo_StartUpSpeedLimitTurnedOFF",
    "gArdo_FilterSpeedSensorPulsesThatExceedMaxSpee",
    "gArdo_FilterIncrementalSpeedSensorPulsesThatEx", "gArdo_Faults",
    "gArdo_EtcAcceleratorPedalIdleSwitchEnabled", "gArdo_EtcIdleGND",
    "gArdo_EtcIncreasedPedalRange", "gArdo_IdleSwitchOnOutputONLY", "gArdo_PulleyDiameter",
    "gArdo_WOTSteps", "gArdo_MicroStepping0FullStep112Step214StepAnd3",
    "gArdo_StepperMotorIndexSpeed", "gArdo_StepperMotorStartSpeed", "gArdo_StepperMotorMaxSpeed",
    "gArdo_NumberOfStepperMotorAcceleratonSteps", "IoLogicBlock", "gArdo_Xds2AuxIGNSettings",
    "gIoOptions",
    "gArdo_Xds2IGNOrAuxIGNINOffAppsIdleTurnedOn", "gArdo_Xds2PluggingPluggingON",
    "gArdo_Xds2IGNKeyOutEN", "gArdo_Xds2InpAENGOff", "gArdo_Xds2InpBENGOff",
    "gArdo_Xds2InpCENGOff", "gArdo_Xds2InpDENGOff", "gArdo_Xds2HVIdleSwitchOnPin3",
    "gArdo_Xds2HVIdleSwitchOnPin4", "gArdo_Xds2HVIdleSwitchOnPin5", "gCanBusRecWork",
    "gArdo_CanVehicleCode", "gArdo_CanBlockChassisCanOn", "gArdo_SecondaryChassisCanOn",
    "gArdo_SecondaryChassisCanVeh", "gArdo_Xds2ChassisCANDrvr1Delay",
    "gArdo_Xds2ChassisCANDrvr3Delay", "gArdo_Xds2SeparateForwRevPreserves", "SettingsIdentity",
    "gArdoAccntbltyCur",
    // VelomanceStore
    "gArdo_Velomance1Hz", "gArdo_Velomance1Kp", "gArdo_Velomance1Ki", "gArdo_Velomance1Kd",
    "gArdo_Velomance2Hz", "gArdo_Velomance2Kp", "gArdo_Velomance2Ki", "gArdo_Velomance2Kd",
    "gArdo_Velomance3Hz", "gArdo_Velomance3Kp", "gArdo_Velomance3Ki", "gArdo_Velomance3Kd",
    "gArdo_Velomance4Hz", "gArdo_Velomance4Kp", "gArdo_Velomance4Ki", "gArdo_Velomance4Kd",
    "gArdo_Xds2Velomance5Hz", "gArdo_Xds2Velomance5Kp", "gArdo_Xds2Velomance5Ki",
    "gArdo_Xds2Velomance5Kd", "gArdo_Xds2Velomance6Hz", "gArdo_Xds2Velomance6Kp",
    "gArdo_Xds2Velomance6Ki", "gArdo_Xds2Velomance6Kd", "gArdo_Xds2Velomance7Hz",
    "gArdo_Xds2Velomance7Kp", "gArdo_Xds2Velomance7Ki", "gArdo_Xds2Velomance7Kd",
    "gArdo_Xds2Velomance8Hz", "gArdo_Xds2Velomance8Kp", "gArdo_Xds2Velomance8Ki",
    "gArdo_Xds2Velomance8Kd", "gArdo_OldSpeedLimit1ONHz", "gArdo_OldSpeedLimit1OFFHz",
    "gArdo_OldSpeedLimit1ONDelayMs", "gArdo_OldSpeedLimit1OFFDelayMs", "gArdo_OldSpeedLimit2ONHz",
    "gArdo_OldSpeedLimit2OFFHz", "gArdo_OldSpeedLimit2ONDelayMs",
    "gArdo_OldSpeedLimit2OFFDelayMs", "gArdo_OldSpeedLimit3ONHz", "gArdo_OldSpeedLimit3OFFHz",
    "gArdo_OldSpeedLimit3ONDelayMs", "gArdo_OldSpeedLimit3OFFDelayMs", "gArdo_OldSpeedLimit4ONHz",
    "gArdo_OldSpeedLimit4OFFHz", "gArdo_OldSpeedLimit4ONDelayMs",
    "gArdo_OldSpeedLimit4OFFDelayMs", "gArdo_Xds2OldSpeedLimit5ONHz",
    "gArdo_Xds2OldSpeedLimit5OFFHz", "gArdo_Xds2OldSpeedLimit5ONDelayMs",
    "gArdo_Xds2OldSpeedLimit5OFFDelayMs", "gArdo_Xds2OldSpeedLimit6ONHz",
    "gArdo_Xds2OldSpeedLimit6OFFHz", "gArdo_Xds2OldSpeedLimit6ONDelayMs",
    "gArdo_Xds2OldSpeedLimit6OFFDelayMs", "gArdo_Xds2OldSpeedLimit7ONHz",
    "gArdo_Xds2OldSpeedLimit7OFFHz", "gArdo_Xds2OldSpeedLimit7ONDelayMs",
    "gArdo_Xds2OldSpeedLimit7OFFDelayMs", "gArdo_Xds2OldSpeedLimit8ONHz",
    "gArdo_Xds2OldSpeedLimit8OFFHz", "gArdo_Xds2OldSpeedLimit8ONDelayMs",
    "gArdo_Xds2OldSpeedLimit8OFFDelayMs",
    // The scale is set to 1.0, checked on its own.
    "gArdo_AppsScaleFactor",
};

// Shared input settings that the reset clears (speed-sensor, APPS and
// traction sets); the raw traction values and the steering angles stay.
const std::set<std::string> kSharedCleared = {
    "gXds1WideBandSpeedSensorONEnabled",
    "gXds1MultiPulseSpeedSensorFilterONEnabled",
    "gVehicleSpeedSensorSignalHex",
    "gWOTApps1V",
    "gWOTApps2V",
    "gIdleApps1V",
    "gIdleApps2V",
    "gOutputWOTApps1V",
    "gOutputWOTApps2V",
    "gOutputIdleApps1V",
    "gOutputIdleApps2V",
    "gXds1APPSOutputMappingTurnedONEnabled",
    "gTurnOFFDelayS",
    "gLiftTruckID",
    "gTractionEnabled",
    "gWOTSpeedPerHz",
    "gMaxSpeedDifferentialBeforeTraction",
    "gMaxSpeedDifferentialDuringTraction",
    "gMaxSpeedDifferential2BeforeTraction",
    "gMaxSpeedDifferential2OnSet",
    "gIdleMultiplier",
    "gNoiseMargin",
    "gKp",
    "gNoiseMarginHz",
    "gThrottleIncrements",
    "gTractionForSpeed1",
    "gTractionForSpeed2",
    "gTractionForSpeed3",
    "gTractionForSpeed4",
};

// The names of the fields in which two instances differ.
std::vector<std::string> Differences(ArdoSettings& a, ArdoSettings& b) {
  // Ardo_VisitFieldPairs walks both instances in step and hands over the two fields of one name
  // together. An empty result means that Same held for every pair visited.
  std::vector<std::string> names;
  Ardo_VisitFieldPairs(a, b, [&](const char* name, auto& x, auto& y) {
    // The callback takes its fields as auto&, so this one comparison is compiled for each field
    // type, plain numbers and whole records alike.
    if (!Same(x, y)) names.push_back(name);
  });
  return names;
}

}  // namespace

// The record is filled, copied and reset, then the live fields are walked beside the copy. A field
// named in kCurrentKept must still equal its old value, and each other visited field must be
// clear. A new field that the reset is meant to spare therefore has to be added to that set.
TEST_F(ArdoSettingsTest, ResetClearsTheCurrentRecordButTheBlockOnlyFields) {
  FillArdo(gArdoCur, 100);
  // Taken after the fill and before the reset, this copy is the only source of the old values for
  // the kept fields.
  ArdoSettings before = gArdoCur;

  Settings_ResetArdo();

  // These counts guard the walk itself, since a visitor that reported nothing would pass the
  // checks inside the callback.
  int kept = 0, cleared = 0;
  Ardo_VisitFieldPairs(gArdoCur, before, [&](const char* name, auto& field, auto& old) {
    if (kCurrentKept.count(name)) {
      EXPECT_TRUE(Same(field, old)) << name << " should keep its value";
      ++kept;
    } else {
      EXPECT_TRUE(IsClear(field)) << name << " should be cleared";
      ++cleared;
    }
  });
  // Catches a name in kCurrentKept that matches no visited field. The set has 14 names, so one
  // misspelt or renamed entry gives 13 here and the test fails.
  EXPECT_EQ(kept, static_cast<int>(kCurrentKept.size()));
  // A lower bound rather than an exact count, so fields can be added without touching this line,
  // while a visitor that skips a large part of the record still fails.
  EXPECT_GT(cleared, 250);
  // The second names see the cleared values.
  EXPECT_EQ(gArdoCur.SpeedSet[3].On, 0);
  EXPECT_EQ(gArdoCur.GearCanRec.CanId, 0u);
}

// New and the single fields get their values first and are copied next, so a reset that reaches
// past Current shows up as a difference. Current is filled as well, which gives the reset real
// work to do.
TEST_F(ArdoSettingsTest, ResetLeavesEveryNewFieldAlone) {
  FillArdo(gArdoNew, 7);
  FillArdoSingles(11);
  FillArdo(gArdoCur, 50);
  // The Current twins of these three telematics fields are rewritten by the reset, the two flags
  // to 0 and the date to one blank. That makes them good probes for a write to the wrong instance.
  gTelemNew.Xds2ImpactXYOn = 1;
  gTelemNew.Apps1FaultON = 1;
  gTelemNew.Xds2ImpactDateOfFileEdit = "01-02-2024";
  const ArdoSettings newBefore = gArdoNew;
  const IoLogicRec ioLogicNew = gIoLogicBlockNew;
  const ByteBlock<20> ioOptionsNew = gIoOptionsNew;
  const AccntbltyRec accNew = gArdoAccntbltyNew;
  const int32_t tractionNew = gTractionOptionBits_New;

  Settings_ResetArdo();

  // Differences takes non-const references, so the const snapshot is copied once more before it is
  // passed in.
  ArdoSettings newCopy = newBefore;
  const std::vector<std::string> changed = Differences(gArdoNew, newCopy);
  // The message is evaluated only when the check fails. By then the list holds at least one name,
  // so front() is not called on an empty vector.
  EXPECT_TRUE(changed.empty()) << changed.front();
  EXPECT_TRUE(Same(gIoLogicBlockNew, ioLogicNew));
  EXPECT_TRUE(Same(gIoOptionsNew, ioOptionsNew));
  EXPECT_TRUE(Same(gArdoAccntbltyNew, accNew));
  EXPECT_EQ(gTractionOptionBits_New, tractionNew);
  EXPECT_EQ(gTelemNew.Xds2ImpactXYOn, 1);
  EXPECT_EQ(gTelemNew.Apps1FaultON, 1);
  EXPECT_EQ(gTelemNew.Xds2ImpactDateOfFileEdit, "01-02-2024");
}

// Works in two passes over the same visitors: the first stores one check per field under its name,
// the second runs after the reset and picks either the clear test or the stored check.
TEST_F(ArdoSettingsTest, ResetClearsTheGroupsSingleFieldsAndKeepsTheOthers) {
  FillArdoSingles(3);
  // Remember every single field before the reset, by name.
  std::map<std::string, std::function<bool()>> unchanged;
  // Fields have different types, so their old values cannot share one plain container. Wrapping
  // each in a std::function<bool()> hides the type.
  Ardo_VisitSingleFields([&](const char* name, auto& field) {
    using T = std::decay_t<decltype(field)>;
    // The closure refers to the live field but owns a copy of its old value, so calling it after
    // the reset compares the two states. Capturing the value by reference would compare the field
    // with itself.
    unchanged[name] = [&field, old = T(field)] { return Same(field, old); };
  });
  SharedInput_VisitFields([&](const char* name, auto& field) {
    using T = std::decay_t<decltype(field)>;
    unchanged[name] = [&field, old = T(field)] { return Same(field, old); };
  });

  Settings_ResetArdo();

  auto check = [&](const char* name, auto& field, bool clearedHere) {
    // This name is listed in kSinglesCleared, yet the reset leaves 1.0 in it, so the clear test
    // below would fail without this early return.
    if (std::string(name) == "gArdo_AppsScaleFactor") return;
    // The lookup by name finds a stored check because the same two visitors filled the map. An
    // absent name would yield an empty function, and calling that throws.
    if (clearedHere)
      EXPECT_TRUE(IsClear(field)) << name << " should be cleared";
    else
      EXPECT_TRUE(unchanged[name]()) << name << " should keep its value";
  };
  // A visited field that is missing from the set is expected to keep its value. When the reset
  // starts to clear another field, its name must be added to kSinglesCleared or kSharedCleared.
  Ardo_VisitSingleFields(
      [&](const char* name, auto& field) { check(name, field, kSinglesCleared.count(name) > 0); });
  SharedInput_VisitFields(
      [&](const char* name, auto& field) { check(name, field, kSharedCleared.count(name) > 0); });

  // Second names of cleared fields.
  EXPECT_EQ(gInputDevice, 0);
  EXPECT_EQ(gIoLogicFlags, 0);
  EXPECT_EQ(gGroupId, 0);
  EXPECT_EQ(gArdo_IdleSwitchOnPin4, 0);
  // The cleared list names only the common array gArdo_Xds2SeparateForwRevPreserves. Reading one
  // value of set index 2 through this other name shows that the clear is visible there too.
  EXPECT_EQ(gArdo_Xds2SeparateForwRevVloMancePreserves[2][0], 0);
}

TEST_F(ArdoSettingsTest, ResetWritesTheValuesOtherThanZero) {
  gInputFullScale = 11.56L;  // a module with the 11.56 V option was read before
  // 0.75 is neither 0 nor 1.0, so both a reset that skips the scale and one that merely zeroes it
  // would fail the check below.
  gArdo_AppsScaleFactor = 0.75L;
  gTelemCur.Xds2ImpactDateOfFileEdit = "03-04-2025";

  Settings_ResetArdo();

  EXPECT_EQ(gInputFullScale, 5.0L);
  EXPECT_EQ(gArdo_VoltScale, 1.0L);
  EXPECT_EQ(gArdo_AppsScaleFactor, 1.0L);
  // One blank: a check for an empty text fails on it.
  EXPECT_EQ(gTelemCur.Xds2ImpactDateOfFileEdit, " ");
}

TEST_F(ArdoSettingsTest, ResetClearsItsProductBitAndFlagBlockOnly) {
  // 0x1FF has bits 0 to 8 set. The value expected afterwards, 0x1FB, is smaller by 4, so bit 2
  // alone is cleared.
  gProducts = 0x1FF;
  // With each visited flag at 1, a block that the reset leaves alone can be told from one it
  // clears.
  Pf_VisitAllFlags(gProductFeatureFlags, [](const char*, int32_t& f) { f = 1; });
  // Set after the loop, so the loop cannot put it back to 1.
  gPfArdo_ExtendedDataStructureFlag = 2;
  gGroup1Caps = 1;

  Settings_ResetArdo();

  EXPECT_EQ(gProducts, 0x1FB);  // bit 0 and the other groups' bits stay
  EXPECT_EQ(gGroup1Caps, 0);
  EXPECT_EQ(gPfWideBandSpeedSensorAMP, 0);
  Pf_VisitArdoFlags(gProductFeatureFlags, [](const char* name, int32_t& f) {
    // Wrapping the name in std::string compares the text. Comparing two const char pointers would
    // compare addresses.
    if (std::string(name) == "gPfArdo_MastHeightAntiTamper")
      EXPECT_EQ(f, 1) << "the identification alone sets and clears the mirror";
    else
      EXPECT_EQ(f, 0) << name;
  });
  // One callback serves the six blocks of the other groups, and the name in its message tells
  // which flag was changed.
  auto allOne = [](const char* name, int32_t& f) { EXPECT_EQ(f, 1) << name; };
  Pf_VisitTessFlags(gProductFeatureFlags, allOne);
  Pf_VisitSdFlags(gProductFeatureFlags, allOne);
  Pf_VisitIdleFlags(gProductFeatureFlags, allOne);
  Pf_VisitIrRfFlags(gProductFeatureFlags, allOne);
  Pf_VisitAccFlags(gProductFeatureFlags, allOne);
  Pf_VisitTelemFlags(gProductFeatureFlags, allOne);
}

// Each field is given a value other than its cleared one, so the zeros checked afterwards can only
// come from the reset.
TEST_F(ArdoSettingsTest, ResetClearsTheTelematicsFieldsOfTheSpeedControlModule) {
  // Only bit 8 is set, so bit 2, the one this reset clears, is off. The fields below must be
  // cleared all the same.
  gProducts = 1 << 8;
  // A reference, not a copy: the checks after the reset read the live record through it.
  TelematicsSettings& t = gTelemCur;
  t.AppsAccuracyFaultON = t.Apps1FaultON = t.Apps2FaultON = t.Apps1And2FaultON = 1;
  t.CAN1FaultON = t.CAN2FaultON = t.FaultBit8 = 1;
  t.WDTFaultON = t.CANFaultON = t.SoftImpactZFaultON = t.SoftImpactXYFaultON = 1;
  t.ImpactZFaultON = t.ImpactXYFaultON = 1;
  t.Xds2ImpactXYOn = t.Xds2ImpactZOn = t.Xds2ImpactSoftXYOn = t.Xds2ImpactSoftZOn = 1;
  t.Xds2ImpactHornOn = t.Xds2ImpactLimpSpeedPriority4On = 1;
  t.Xds2ImpactXYPlaneOrientation = 3;
  t.Xds2ImpactXYThreshold = 1.5L;
  t.Xds2ImpactZCompensation = 0.5L;
  t.Xds2ImpactHornOnTime10MSIncrements = 200;
  t.VINNo = "1HGBH41JXMN109186";
  // These two faults are kept in the speed-control record and not in gTelemCur, but are checked
  // here along with the telematics fields.
  gArdoCur.Xds2CAN1BigQuillFault = 1;
  gArdoCur.Xds2CAN1QuillZoneSlaveNoWFault = 9;

  Settings_ResetArdo();

  EXPECT_EQ(gProducts, 1 << 8);  // bit 8 is not touched
  // The flags were all set to 1, so a flag left standing makes the sum at least 1. With two
  // missed, for example, it would be 2.
  EXPECT_EQ(t.AppsAccuracyFaultON + t.Apps1FaultON + t.Apps2FaultON + t.Apps1And2FaultON, 0);
  EXPECT_EQ(t.CAN1FaultON + t.CAN2FaultON + t.FaultBit8, 0);
  EXPECT_EQ(t.WDTFaultON + t.CANFaultON + t.SoftImpactZFaultON + t.SoftImpactXYFaultON, 0);
  EXPECT_EQ(t.ImpactZFaultON + t.ImpactXYFaultON, 0);
  EXPECT_EQ(t.Xds2ImpactXYOn + t.Xds2ImpactZOn + t.Xds2ImpactSoftXYOn + t.Xds2ImpactSoftZOn, 0);
  EXPECT_EQ(t.Xds2ImpactHornOn + t.Xds2ImpactLimpSpeedPriority4On, 0);
  EXPECT_EQ(t.Xds2ImpactXYPlaneOrientation, 0);
  EXPECT_EQ(t.Xds2ImpactXYThreshold, 0);
  EXPECT_EQ(t.Xds2ImpactZCompensation, 0);
  EXPECT_EQ(t.Xds2ImpactHornOnTime10MSIncrements, 0);
  EXPECT_EQ(gArdoCur.Xds2CAN1BigQuillFault, 0);
  EXPECT_EQ(gArdoCur.Xds2CAN1QuillZoneSlaveNoWFault, 0);
  EXPECT_EQ(t.VINNo, "1HGBH41JXMN109186");  // the rest is group 8's to clear
}

// Compares the state after one reset with the state after two, so any step that toggles, adds up
// or depends on values left by the first run is found.
TEST_F(ArdoSettingsTest, ASecondResetChangesNothing) {
  FillArdo(gArdoCur, 1);
  FillArdo(gArdoNew, 2);
  FillArdoSingles(3);
  gProducts = 0x1FF;
  Pf_SetStartUpDefaults();
  gTelemCur.Xds2ImpactZOn = 1;

  Settings_ResetArdo();
  // The snapshots must follow the first reset. Taken earlier, they would hold the filled values
  // and differ for reasons that have nothing to do with the second run.
  const ArdoSettings cur = gArdoCur, next = gArdoNew;
  std::vector<std::function<bool()>> unchanged;
  auto remember = [&](const char*, auto& field) {
    using T = std::decay_t<decltype(field)>;
    // No name is stored with the check, so a failure tells that some field changed but not which
    // one.
    unchanged.push_back([&field, old = T(field)] { return Same(field, old); });
  };
  Ardo_VisitSingleFields(remember);
  SharedInput_VisitFields(remember);
  const ProductFeatureFlags flags = gProductFeatureFlags;
  const int32_t products = gProducts;
  const TelematicsSettings telem = gTelemCur;

  Settings_ResetArdo();

  ArdoSettings curCopy = cur, nextCopy = next;
  EXPECT_TRUE(Differences(gArdoCur, curCopy).empty());
  EXPECT_TRUE(Differences(gArdoNew, nextCopy).empty());
  for (auto& f : unchanged) EXPECT_TRUE(f());
  // Compares the whole flag structure byte by byte, which also covers members that no visitor
  // reports.
  EXPECT_EQ(std::memcmp(&flags, &gProductFeatureFlags, sizeof flags), 0);
  EXPECT_EQ(gProducts, products);
  // Two fields stand for the telematics record: the text that the reset sets to one blank and a
  // flag that it clears from 1 to 0.
  EXPECT_EQ(gTelemCur.Xds2ImpactDateOfFileEdit, telem.Xds2ImpactDateOfFileEdit);
  EXPECT_EQ(gTelemCur.Xds2ImpactZOn, telem.Xds2ImpactZOn);
}
