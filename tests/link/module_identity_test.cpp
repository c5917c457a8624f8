// Module addressing and the classification of structure-generation-0
// modules: reported ID to address and module generation, structure
// generation from the ID sub-byte, and the product bits and feature flags
// of each profile.
#include "ident_fixture.h"

namespace {

using ModuleIdentityTest = IdentTest;

// Ecm_TargetId gives two results: the address as its return value and the module generation in the
// global gGen2Product. For example, 0x5F returns 0x65 and sets the global to 1. The last four
// rows, 0x90, 0x00, 0x60 and 0xFF, pin the fallback: address 0x6F and generation flag 0. 0x60 sits
// between 0x5F and 0x61, which both give 0x65, so a range check in place of exact IDs would fail
// here.
TEST_F(ModuleIdentityTest, ReportedIdGivesAddressAndModuleGeneration) {
  struct Case {
    uint8_t reported, address;
    int32_t gen2;
  } const cases[] = {
      {0x6F, 0x6F, 0}, {0x83, 0x6F, 0}, {0x75, 0x6F, 0}, {0x61, 0x65, 0}, {0x65, 0x65, 0}, {0x6E, 0x65, 0},
      {0x84, 0x6F, 0}, {0x82, 0x6F, 0}, {0x81, 0x6F, 0}, {0x87, 0x6F, 1}, {0x5F, 0x65, 1}, {0xB4, 0x84, 1},
      {0x96, 0x82, 1}, {0xA0, 0xA1, 1}, {0xAA, 0xAB, 1}, {0xBE, 0xBF, 1}, {0x90, 0x6F, 0}, {0x00, 0x6F, 0},
      {0x60, 0x6F, 0}, {0xFF, 0x6F, 0},
  };
  for (const Case& c : cases) {
    gGen2Product = 1 - c.gen2;  // a stale value must not survive
    // The call has to come before the next check, because it is what writes gGen2Product.
    EXPECT_EQ(Ecm_TargetId(c.reported), c.address) << std::hex << int(c.reported);
    EXPECT_EQ(gGen2Product, c.gen2) << std::hex << int(c.reported);
  }
}

// On a Gen 2 module the number is the sub-byte shifted right by five: 0x41 is 0100 0001, which
// gives 2, and 0x5F still gives 2 while 0x60 gives 3. The rows sit on both sides of such borders.
// The last two rows show that with the Gen 2 flag at 0 the result is 0 whatever the sub-byte
// holds.
TEST_F(ModuleIdentityTest, StructureGenerationFromTheTopThreeBitsOfAGen2SubByte) {
  struct Case {
    uint8_t sub;
    int32_t gen2, structNo;
  } const cases[] = {{0x00, 1, 0}, {0x1F, 1, 0}, {0x20, 1, 1}, {0x25, 1, 1}, {0x41, 1, 2}, {0x5F, 1, 2},
                     {0x60, 1, 3}, {0x80, 1, 4}, {0xA0, 1, 5}, {0xC0, 1, 6}, {0xE0, 1, 7}, {0xFF, 1, 7},
                     {0x41, 0, 0}, {0xFF, 0, 0}};
  for (const Case& c : cases) {
    // The generation reaches ExtDataStructNo_FromIdSub through this global and not as an argument,
    // so it must be set before the call.
    gGen2Product = c.gen2;
    uint8_t sub = c.sub;
    EXPECT_EQ(ExtDataStructNo_FromIdSub(sub), c.structNo) << std::hex << int(c.sub) << " gen2 " << c.gen2;
  }
}

// The two calls are linked by gGen2Product: Ecm_TargetId(0xB4) sets it to 1, and only then does
// 0x25 >> 5 count and give 1. In the other order the result would depend on whatever flag value
// was there before.
TEST_F(ModuleIdentityTest, Gen2ShutDownAtItsAddressWithSubByte25IsStructureGeneration1) {
  EXPECT_EQ(Ecm_TargetId(0xB4), 0x84);
  uint8_t sub = 0x25;
  EXPECT_EQ(ExtDataStructNo_FromIdSub(sub), 1);
}

// Reading the module ID fails: error set, the programmer's address returned.
TEST_F(ModuleIdentityTest, FailedModuleIdReadReportsTheError) {
  Open();
  // Injected after Open, so that exchange 1 is the module ID read itself. The fault is persistent,
  // so a retry cannot recover from it.
  Sim_InjectFault(SimFault_Silence, 1, kSimFaultAlways);
  int32_t error = 0;
  // 0x6F is also a valid address for many modules, so the return value alone does not show a
  // failure; a caller has to look at error.
  EXPECT_EQ(Ecm_ReadId(error), 0x6F);
  EXPECT_EQ(error, 1);
  Sim_ClearFaults();
  // error still holds 1 from the failed read, so the 0 expected below proves that a good read
  // clears it. The value returned is the reported ID 0x5F, not the address 0x65 that Ecm_TargetId
  // derives from it.
  EXPECT_EQ(Ecm_ReadId(error), 0x5F);
  EXPECT_EQ(error, 0);
}

// The profiles of structure generation 0, through the whole READ road.
TEST_F(ModuleIdentityTest, Generation0ProfilesGiveProductsAndFlags) {
  // Each flag is listed as a label and a pointer to its global, so one loop can preset and check
  // any mix of flags, and the label names the flag that failed. products is a bit set: the
  // combination profile's 0x06 is 0x02, as on the tessarin rows, plus 0x04, as on the ardo rows.
  struct Case {
    const char* profile;
    uint8_t target;
    int32_t gen2, products;
    std::vector<std::pair<const char*, int32_t*>> on, off;
  };
  // A flag that is in neither list is not checked for that profile. The rows with two empty lists
  // check only address, generation, structure number and product set.
  const Case cases[] = {
      {"tessarin-gen1", 0x6F, 0, 0x02,
       {{"AuxInput", &gPfTess_AuxInput}, {"AutoCal", &gPfTess_AutoCal}, {"APPSCapture", &gPfTess_APPSCapture},
        {"GNDSwitched", &gPfTess_GNDSwitched}, {"Traction", &gPfTess_Traction}},
       {{"combo", &gPfTess_TessarinArdo1Combo}, {"ETC", &gPfTess_ETC}}},
      {"shiftlock-gen1-combo", 0x6F, 0, 0x06,
       {{"GNDSwitched", &gPfTess_GNDSwitched}, {"Ardo 2nd speed GND", &gPfArdo_2ndSpeedGNDSwitched},
        {"Tess combo", &gPfTess_TessarinArdo1Combo}, {"Ardo combo", &gPfArdo_Ardo1TessarinCombo},
        {"Tess traction", &gPfTess_Traction}, {"Ardo traction", &gPfArdo_Traction}, {"Tess ETC", &gPfTess_ETC},
        {"Ardo ETC", &gPfArdo_ETC}, {"EtcCombo", &gPfTess_EtcCombo}, {"Velomance", &gPfArdo_Velomance}},
       {{"Tess AutoCal", &gPfTess_AutoCal}, {"Ardo AutoCal", &gPfArdo_AutoCal}}},
      {"idle-gen1", 0x6F, 0, 0x10, {{"bus", &gPfIdle_IdleCtrlIsForBus}}, {{"gen 1.5", &gPfIdle_IdleCtrlGen15Flag}}},
      {"idle-gen15", 0x6F, 0, 0x10,
       {{"gen 1.5", &gPfIdle_IdleCtrlGen15Flag}, {"park", &gPfIdle_IdleCtrlHasParkBrakeEnableEquation},
        {"interlock", &gPfIdle_IdleCtrlGen15HasStartInterLockEnabledFla},
        {"ISO interlock", &gPfIdle_IdleCtrlGen15HasISO369182012StartInterLo}},
       {{"bus", &gPfIdle_IdleCtrlIsForBus}}},
      {"shutdown-gen1", 0x6F, 0, 0x08,
       {{"coolant", &gPfSd_EngineCoolantTempEnabled}, {"aux3", &gPfSd_Aux3Enabled}},
       {{"logging", &gPfSd_DataLoggingEnabled}, {"CAN", &gPfSd_CANCapabilityFlag}}},
      {"speedo-gen1", 0x6F, 0, 0x20, {}, {}},
      {"ardo-gen1", 0x65, 0, 0x04,
       {{"AutoCal", &gPfArdo_AutoCal}, {"combo", &gPfArdo_Ardo1TessarinCombo}, {"traction", &gPfArdo_Traction},
        {"capture", &gPfArdo_APPSCapture}, {"Velomance", &gPfArdo_Velomance},
        {"encoder", &gPfArdo_EncoderFaultEnabled}},
       {{"ETC", &gPfArdo_ETC}}},
      {"ardo-gen1-65", 0x65, 0, 0x1FF, {{"traction", &gPfArdo_Traction}, {"ETC", &gPfArdo_ETC}}, {}},
      {"tessarin-gen2", 0x6F, 1, 0x02,
       {{"GNDSwitched", &gPfTess_GNDSwitched}, {"traction", &gPfTess_Traction}, {"capture", &gPfTess_APPSCapture},
        {"gen2 traction", &gPfTess_Gen2TractionEnabled}, {"AppsCodes", &gPfTess_AppsCodesStoredInTessarinFaults},
        {"brake de-clutch", &gPfTess_BreakPedalDeClutchEnabled}, {"shown", &gTess_BrakePedalDeClutchShown},
        {"e-de-clutch", &gPfTess_ElectricDeClutch}, {"flip", &gPfTess_ElectricDeClutchSignalFlipEnabled},
        {"aux input", &gPfTess_AuxInput}},
       {{"AutoCal", &gPfTess_AutoCal}, {"combo", &gPfTess_TessarinArdo1Combo}}},
      {"ardo-gen2-s0", 0x65, 1, 0x04,
       {{"electric fork lift", &gPfArdo_ElectricForkLift}, {"wide band", &gPfArdo_WideBandSpeedSensorAMP},
        {"smoothing", &gPfArdo_Gen2TractionSignalSmoothingAnd3Spd}, {"mirror", &gPfArdo_Gen2SmoothingMirror},
        {"Velomance", &gPfArdo_Velomance}, {"3rd speed", &gPfArdo_3rdSpeed},
        {"tuning", &gPfArdo_ThrottleTuningEnabled}, {"logging", &gPfArdo_DataLoggingEnabled}},
       {{"truck", &gPfArdo_Truck}, {"ramp limit", &gPfArdo_ThrottleRampLimit}}},
      {"shutdown-gen2", 0x84, 1, 0x08,
       {{"fork lift", &gPfSd_ShutDownForForkLiftIdleCtrlAndShutDown}, {"coolant", &gPfSd_EngineCoolantTempEnabled},
        {"fuel", &gPfSd_FuelLevelEnabled}, {"oil", &gPfSd_EngineOilPressureEnabled}, {"aux3", &gPfSd_Aux3Enabled},
        {"logging", &gPfSd_DataLoggingEnabled}},
       {{"on/off", &gPfSd_ShutDownONOFFEnabled}, {"truck", &gPfSd_ShutDownForTruck}}},
      {"idle-gen2", 0x82, 1, 0x10,
       {{"capture", &gPfIdle_IdleCtrlHasAppsCapture}, {"idle up 1", &gPfIdle_IdleCtrlHasIdleUp1},
        {"idle up 2", &gPfIdle_IdleCtrlHasIdleUp2}, {"school bus", &gPfIdle_IdleCtrlIsForSchoolBusIdleCtrlShutDown},
        {"park", &gPfIdle_IdleCtrlHasParkBrakeEnableEquation},
        {"seat", &gPfIdle_IdleCtrlHasSeatSwitchEnableEquation}},
       {{"apps threshold", &gPfIdle_IdleCtrlHasAppsThresholdEnableEquation}, {"idle up 3", &gPfIdle_IdleCtrlHasIdleUp3}}},
      {"unknown-module", 0x6F, 0, 0x1FF, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile);
    ResetIdentState();
    // Every flag on before: the classification must clear what it owns.
    for (const auto& f : c.off) *f.second = 1;
    // Fatal on purpose: after a failed read the globals below would say nothing about this
    // profile. It also ends the whole test, so later profiles are not run, whereas a failed EXPECT
    // lets the loop go on.
    ASSERT_EQ(Read(c.profile), IdentResult::Identified);
    EXPECT_EQ(gEcmTargetId, c.target);
    EXPECT_EQ(gGen2Product, c.gen2);
    // Holds for the Gen 2 rows too, as long as their sub-byte is below 0x20.
    EXPECT_EQ(gExtDataStructNo, 0);
    EXPECT_EQ(gProducts, c.products);
    for (const auto& f : c.on) EXPECT_EQ(*f.second, 1) << f.first;
    for (const auto& f : c.off) EXPECT_EQ(*f.second, 0) << f.first;
  }
}

TEST_F(ModuleIdentityTest, Gen2HeadKeepsProductSetOptionBitsAndCapabilityWord) {
  ASSERT_EQ(Read("tessarin-gen2"), IdentResult::Identified);
  EXPECT_EQ(gEcmIdByte5, 0x02u);
  EXPECT_EQ(gEcmOptionBits, 0x83u);
  EXPECT_EQ(gTess_CapabilityWord, 0x0831);
}

// Worked examples on canned replies.
TEST_F(ModuleIdentityTest, FirstGenerationSpeedControlReplyPositions) {
  // Ecm_Identify is called directly, without a read from the simulator. Besides the product set it
  // stores where fields lie in the reply. Without traction the scale bytes are at 51; with
  // traction, positions 51, 53, 55 and 57 belong to the traction fields, and the scale bytes move
  // to 59. The lift truck ID at 49 lies before that part and stays put.
  struct Case {
    uint8_t id;
    int32_t products, scale, traction;
  } const cases[] = {{0x62, 0x04, 59, 1}, {0x6D, 0x04, 51, 0}, {0x65, 0x1FF, 59, 1}};
  for (const Case& c : cases) {
    ResetIdentState();
    uint8_t id = c.id, sub = 0;
    int32_t products = 0;
    Ecm_Identify(id, sub, products);
    EXPECT_EQ(products, c.products) << std::hex << int(c.id);
    EXPECT_EQ(gArdoScaleBytesPos, c.scale) << std::hex << int(c.id);
    EXPECT_EQ(gArdoLiftTruckIdPos, 49);
    EXPECT_EQ(gPfArdo_Traction, c.traction);
  }
}

// A module reporting 0x65 has traction; its traction positions are those of
// the traction layout, never values left by an earlier module.
TEST_F(ModuleIdentityTest, SpeedControl0x65ReadsTractionFromDefinedPositions) {
  // 99 equals none of the expected positions, so each of the four must be written by the call for
  // the checks to pass.
  gArdoTractionDiffPos = 99;
  gArdoTractionIdleNoisePos = 99;
  gArdoTractionWotSpeedPos = 99;
  gArdoTractionDiff2Pos = 99;
  uint8_t id = 0x65, sub = 0;
  int32_t products = 0;
  Ecm_Identify(id, sub, products);
  EXPECT_EQ(products, 0x1FF);
  EXPECT_EQ(gPfArdo_Traction, 1);
  EXPECT_EQ(gPfArdo_ETC, 1);
  EXPECT_EQ(gArdoTractionDiffPos, 51);
  EXPECT_EQ(gArdoTractionIdleNoisePos, 53);
  EXPECT_EQ(gArdoTractionWotSpeedPos, 55);
  EXPECT_EQ(gArdoTractionDiff2Pos, 57);
}

// First-generation shift-lock variants: which IDs lose the aux input and the
// auto calibration, and the speed-control flags a combination module brings.
TEST_F(ModuleIdentityTest, FirstGenerationShiftLockVariants) {
  // The etc column stands for four flags, which go on and off together. Traction has two columns
  // because 0x7E, product set 0x02, sets only the Tess flag, while 0x80, product set 0x06, sets
  // both. The two ground-switch flags agree in every row, even where the product set has no 0x04.
  struct Case {
    uint8_t id, byte13;
    int32_t products, gnd, ardoGnd, aux, autoCal, combo, ardoCombo, traction, ardoTraction, etc, ardoAutoCal,
        capture;
  } const cases[] = {
      {0x74, 0x00, 0x02, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0},
      {0x75, 0x00, 0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0},
      {0x77, 0x08, 0x02, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 1},
      {0x79, 0x00, 0x06, 0, 0, 1, 1, 1, 1, 0, 0, 0, 1, 0},
      {0x7E, 0x00, 0x02, 1, 1, 1, 1, 0, 0, 1, 0, 0, 1, 0},
      {0x80, 0x00, 0x06, 0, 0, 1, 0, 1, 1, 1, 1, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.id));
    ResetIdentState();
    gPfArdo_AutoCal = 1;  // a combination module clears it; the others leave it
    // The index is hexadecimal: 0x13 is 19, which is offset 14 of the data, since reply data
    // starts at index 5. Ecm_Identify reads the reply from the global gRxBuf, so the byte must be
    // in place before the call.
    gRxBuf[0x13] = c.byte13;
    uint8_t id = c.id, sub = 0;
    int32_t products = 0;
    Ecm_Identify(id, sub, products);
    EXPECT_EQ(products, c.products);
    EXPECT_EQ(gPfTess_GNDSwitched, c.gnd);
    EXPECT_EQ(gPfArdo_2ndSpeedGNDSwitched, c.ardoGnd);
    EXPECT_EQ(gPfTess_AuxInput, c.aux);
    EXPECT_EQ(gPfTess_AutoCal, c.autoCal);
    EXPECT_EQ(gPfTess_TessarinArdo1Combo, c.combo);
    EXPECT_EQ(gPfArdo_Ardo1TessarinCombo, c.ardoCombo);
    EXPECT_EQ(gPfTess_Traction, c.traction);
    EXPECT_EQ(gPfArdo_Traction, c.ardoTraction);
    EXPECT_EQ(gPfTess_ETC, c.etc);
    EXPECT_EQ(gPfArdo_ETC, c.etc);
    EXPECT_EQ(gPfTess_EtcCombo, c.etc);
    EXPECT_EQ(gPfArdo_Velomance, c.etc);
    // The preset 1 ends as 0 only for 0x80; 0x79 keeps 1 although its product set is 0x06 as well.
    EXPECT_EQ(gPfArdo_AutoCal, c.ardoAutoCal);
    EXPECT_EQ(gPfTess_APPSCapture, c.capture);
  }
}

// Gen 2 idle control: the truck bits count only on the truck variant, and
// the enable equations come from the word only on the fork-lift and
// school-bus shut-down variants.
TEST_F(ModuleIdentityTest, Gen2IdleControlVariantsAndEnableEquations) {
  // The reply is the same for all four rows, so every difference comes from the sub-byte. Row 2
  // takes its equations from the word and gets park and seat but no threshold; the other rows get
  // all three, whatever the word says.
  struct Case {
    uint8_t sub;
    int32_t truck, forkLift, forkLiftSd, park, seat, appsThreshold;
  } const cases[] = {
      {0, 0, 0, 0, 1, 1, 1}, {1, 1, 1, 0, 1, 1, 1}, {2, 0, 0, 1, 1, 1, 0}, {3, 0, 0, 0, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.sub));
    ResetIdentState();
    // Index 5 is the first data byte and holds the product set, which comes back in products.
    gRxBuf[5] = 0x10;
    gRxBuf[0x25] = 0x28;  // bits 13, 11
    gRxBuf[0x26] = 0x18;  // bits 4, 3
    uint8_t id = 0x96, sub = c.sub;
    int32_t products = 0;
    Ecm_Identify(id, sub, products);
    EXPECT_EQ(products, 0x10);
    EXPECT_EQ(gGen2Product, 1);
    // The word is stored high byte first: 0x28 from index 0x25, then 0x18 from index 0x26.
    EXPECT_EQ(gIdle_CapabilityWord, 0x2818u);
    EXPECT_EQ(gPfIdle_IdleCtrlHasAppsCapture, 1);
    EXPECT_EQ(gPfIdle_IdleCtrlIsForTruck, c.truck);
    EXPECT_EQ(gPfIdle_IdleCtrlIsForForkLift, c.forkLift);
    EXPECT_EQ(gPfIdle_IdleCtrlIsForForkLiftIdleCtrlShutDown, c.forkLiftSd);
    EXPECT_EQ(gPfIdle_IdleCtrlHasParkBrakeEnableEquation, c.park);
    EXPECT_EQ(gPfIdle_IdleCtrlHasSeatSwitchEnableEquation, c.seat);
    EXPECT_EQ(gPfIdle_IdleCtrlHasAppsThresholdEnableEquation, c.appsThreshold);
  }
}

TEST_F(ModuleIdentityTest, Gen2TessarinAppsCodesOnlyWithoutSpeedControlCombination) {
  // Index 0x26 is 0x01 on both passes, so only the product set decides. Exactly one of the two
  // flags checked ends up set on each pass.
  for (uint8_t productSet : {uint8_t{0x02}, uint8_t{0x06}}) {
    ResetIdentState();
    gRxBuf[5] = productSet;
    gRxBuf[0x26] = 0x01;
    uint8_t id = 0x87, sub = 0;
    int32_t products = 0;
    Ecm_Identify(id, sub, products);
    EXPECT_EQ(gPfTess_AppsCodesStoredInTessarinFaults, productSet == 0x02 ? 1 : 0);
    EXPECT_EQ(gPfTess_TessarinArdo1Combo, productSet == 0x06 ? 1 : 0);
  }
}

TEST_F(ModuleIdentityTest, UnlistedGen2SingleIdLeavesFeatureFlagsAlone) {
  gPfAcc_ProgrammableAccessCodes = 1;
  gPfArdo_Traction = 1;
  uint8_t id = 0xAA, sub = 0;
  // A stale product set, which must be replaced by 0x1FF even though the two flags above keep
  // their values. After such a module those flags still describe whatever was identified before.
  int32_t products = 0x04;
  Ecm_Identify(id, sub, products);
  EXPECT_EQ(products, 0x1FF);
  EXPECT_EQ(gPfAcc_ProgrammableAccessCodes, 1);
  EXPECT_EQ(gPfArdo_Traction, 1);
}

// 0x65, 0x6F, an unlisted module and a failed identification-block read all
// leave the product set 0x1FF: every page shown, no block read.
TEST_F(ModuleIdentityTest, UnclassifiedModulesLeaveProductsAt1FF) {
  for (const char* p : {"ardo-gen1-65", "unknown-module", "ardo-s3"}) {
    ResetIdentState();
    // The result is Identified here as well, so it does not tell a classified module from an
    // unclassified one; only the product set 0x1FF does.
    ASSERT_EQ(Read(p), IdentResult::Identified) << p;
    EXPECT_EQ(gProducts, 0x1FF) << p;
  }
  ResetIdentState();
  uint8_t id = 0x6F, sub = 0;
  int32_t products = 0;
  Ecm_Identify(id, sub, products);
  EXPECT_EQ(products, 0x1FF);
  // A product set of 0x1FF does not mean that no flag was set: 0x6F still brings this one.
  EXPECT_EQ(gPfTess_APPSCapture, 1);

  ResetIdentState();
  Start("ardo-gen2");
  EcmIdTable_Init();
  Open();
  gProducts = 0x04;
  Sim_InjectFault(SimFault_Silence, 2, kSimFaultAlways);  // the module ID answers, the block does not
  EXPECT_EQ(Ecm_ReadIdentity(true), IdentResult::NoIdBlock);
  EXPECT_EQ(gProducts, 0x1FF);
  // The address comes from the first exchange, which succeeded, so it is valid although the block
  // read failed.
  EXPECT_EQ(gEcmTargetId, 0x65);
}

TEST_F(ModuleIdentityTest, FailedModuleIdReadEndsTheRoad) {
  Open();
  Sim_InjectFault(SimFault_Silence, 1, kSimFaultAlways);
  // A marker value: a failed module ID read must leave the product set alone, unlike a failed
  // block read, which sets it to 0x1FF.
  gProducts = 0x04;
  EXPECT_EQ(Ecm_ReadIdentity(true), IdentResult::NoModuleId);
  EXPECT_EQ(gEcmReadIdError, 1);
  // Open emptied the list of received frames, so only frames sent by Ecm_ReadIdentity are looked
  // at here.
  for (const auto& frame : Sim_Received()) EXPECT_NE(frame[2], 0x0F) << "no block read after a failed ID read";
  EXPECT_EQ(gProducts, 0x04);
}

// The classification starts from an empty product set, not from the set of
// the module connected before.
TEST_F(ModuleIdentityTest, ProductsOfThePreviousModuleDoNotSurvive) {
  ASSERT_EQ(Read("ardo-gen1"), IdentResult::Identified);
  EXPECT_EQ(gProducts, 0x04);
  // The second module is started without ResetIdentState, since a reset could hide leftovers. If
  // the new bits were merely added to the old set, the result would be 0x04 | 0x20 = 0x24 and not
  // 0x20.
  Start("speedo-gen1");
  EcmIdTable_Init();
  Open();
  ASSERT_EQ(Ecm_ReadIdentity(false), IdentResult::Identified);
  EXPECT_EQ(gProducts, 0x20);
}

}  // namespace
