// Identification-block decoding of structure generations 1 and 2: product
// set, feature flags, page variants, input full scale, zone count, the
// BigQuill masking and the extension words.
#include "foundation/bytes.h"
#include "ident_fixture.h"

namespace {

using IdBlockDecodeTest = IdentTest;

// Decodes the canned block in gRxBuf as the road would.
void Decode(uint8_t address, uint8_t sub, int32_t structNo) {
  // The structure generation selects the layout, so it is set before the decoder runs. Clearing
  // gProducts makes the set found afterwards the result of this call alone.
  gExtDataStructNo = structNo;
  gProducts = 0;
  Ecm_Decode_Id(address, sub, gProducts, gExtDataStructNo);
}

// The same set, 6, has its low byte at index 7 in generation 1 and at index 5 in generation 2.
TEST_F(IdBlockDecodeTest, ProductSetIsBigEndianInGeneration1AndLittleEndianInGeneration2) {
  gRxBuf[7] = 0x06;
  Decode(0x6F, 0x21, 1);
  EXPECT_EQ(gEcmIdByte5, 6u);
  EXPECT_EQ(gProducts, 6);
  // Without this the 0x06 left at index 7 would still be in the block when it is read in the other
  // byte order.
  gRxBuf.fill(0);
  gRxBuf[5] = 0x06;
  Decode(0x6F, 0x41, 2);
  EXPECT_EQ(gProducts, 6);
  EXPECT_EQ(gGen2Product, 1);
}

// Each profile goes through the complete identification, not just the decoder, so the structure
// generation is also checked as a result.
TEST_F(IdBlockDecodeTest, ProfilesGiveProductsFlagsAndPageVariants) {
  struct Case {
    // tab4 and tab5 are the expected MainPageVariant[4] and [5]. The names in the on and off lists
    // serve only to label a failure.
    const char* profile;
    int32_t structNo, products, tab4, tab5;
    Real fullScale;
    int32_t zones;
    std::vector<std::pair<const char*, int32_t*>> on, off;
  };
  const Case cases[] = {
      {"ardo-s1-maint", 1, 0x04, 0, 1, 11.56L, 4,
       {{"maintenance", &gPfArdo_MaintenanceTimer}, {"traction", &gPfArdo_Traction},
        {"gen2 traction", &gPfArdo_Gen2TractionEnabled}, {"10 V", &gPfArdo_10VAPPS},
        {"struct", &gPfArdo_ExtendedDataStructureFlag}},
       {{"truck", &gPfArdo_Truck}, {"joystick", &gPfArdo_JoyStickApps}}},
      {"shutdown-s1-can", 1, 0x08, 0, 1, 5.0L, 4,
       {{"CAN", &gPfSd_CANCapabilityFlag}, {"counter", &gPfSd_FaultCounterFlag},
        {"fork lift", &gPfSd_ShutDownForForkLiftIdleCtrlAndShutDown}, {"struct", &gPfSd_ExtendedDataStructureFlag}},
       {{"Ardo logging", &gPfArdo_DataLoggingEnabled}, {"Tess logging", &gPfTess_DataLoggingEnabled}}},
      {"zone-receiver-s1", 1, 0x40, 0, 1, 5.0L, 6,
       {{"6 speed", &gPfIrRf_IRRFReceiver6SpeedCapable}, {"RF", &gPfIrRf_RFPortionOfIRRFReceiverEnabled},
        {"struct", &gPfIrRf_Gen2ExtendedDataStructureNo}},
       {}},
      {"access-s1", 1, 0x80, 0, 1, 5.0L, 4,
       {{"impact", &gPfAcc_ImpactSensorEnabled}, {"struct", &gPfAcc_Gen2ExtendedDataStructureNo}}, {}},
      {"quillmini-s1", 1, 0x100, 0, 0, 5.0L, 4,
       {{"display", &gPfTelem_DisplayEnabled}, {"impact", &gPfTelem_ImpactSensorEnabled}},
       {{"BigQuill", &gPfTelem_BigQuill}}},
      {"tessarin-s1", 1, 0x02, 0, 1, 5.0L, 4,
       {{"wide band", &gPfTess_WideBandSpeedSensorAMP}, {"group caps", &gGroup1Caps},
        {"tune", &gPfTess_ThrottleTune}, {"filtering", &gPfTess_SpeedSensorFilteringCapable}},
       {{"Tess ramp limit", &gPfTess_ThrottleRampLimit}, {"Ardo ramp limit", &gPfArdo_ThrottleRampLimit},
        {"Ardo filtering", &gPfArdo_SpeedSensorFilteringCapable}}},
      {"ardo-gen2", 2, 0x04, 0, 1, 5.0L, 4, {}, {{"comp 2", &gPfArdo_ForwRevAsymetricComp2}}},
      {"ardo-gen2-xds", 2, 0x04, 0, 0, 5.0L, 4,
       {{"joystick", &gPfArdo_JoyStickApps}, {"pct", &gPfArdo_PctThrottleEnabled}, {"impact", &gPfArdo_ImpactSensorEnabled},
        {"CAN", &gPfArdo_CANEnabled}, {"IO logic", &gPfArdo_IOLogicEnabled}, {"abs err", &gPfArdo_AbsoluteAppsAccError},
        {"0 speed", &gPfArdo_0SpeedCapableAppsIdle}, {"plugging", &gPfArdo_PluggingCapable},
        {"comp", &gPfArdo_ForwRevAsymetricComp}, {"comp 2", &gPfArdo_ForwRevAsymetricComp2},
        {"dual apps", &gPfArdo_MoreFlgsJoyStickDualApps}, {"pins 345", &gPfArdo_IdleSwitchOnPins345},
        {"firmware", &gPfArdo_FirmWareVersionReadout}, {"IGN key", &gPfArdo_IGNKeyOut},
        {"zone stop", &gPfArdo_Ardo1ZoneStopEnabled}, {"tuning", &gPfArdo_ThrottleTuningEnabled}},
       {{"traction", &gPfArdo_Traction}, {"10 V", &gPfArdo_10VAPPS}, {"aux IGN", &gPfArdo_MoreFlgsAuxIGNEN}}},
      {"ardo-gen2-noext", 2, 0x04, 0, 0, 5.0L, 4,
       {{"PWM", &gPfArdo_PWMApps}, {"joystick (fixed)", &gPfArdo_JoyStickApps}},
       {{"comp 2", &gPfArdo_ForwRevAsymetricComp2}}},
      {"bigquill", 2, 0x180, 0, 2, 5.0L, 4,
       {{"BigQuill", &gPfTelem_BigQuill}, {"display", &gPfTelem_DisplayEnabled},
        {"Ardo logging", &gPfArdo_DataLoggingEnabled}},
       {{"Sd CAN", &gPfSd_CANCapabilityFlag}}},
      {"receiver-s2", 2, 0x40, 0, 1, 5.0L, 4, {{"struct", &gPfIrRf_Gen2ExtendedDataStructureNo}},
       {{"6 speed", &gPfIrRf_IRRFReceiver6SpeedCapable}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile);
    ResetIdentState();
    // Flags expected off are first set to 1, so finding 0 shows that the identification cleared
    // them. This has to stand between the reset and the read.
    for (const auto& f : c.off) *f.second = 1;
    // A failed assertion leaves the whole test, so the profiles after this one are not tried.
    ASSERT_EQ(Read(c.profile), IdentResult::Identified);
    EXPECT_EQ(gExtDataStructNo, c.structNo);
    EXPECT_EQ(gGen2Product, 1);
    EXPECT_EQ(gProducts, c.products);
    EXPECT_EQ(MainPageVariant[4], c.tab4);
    EXPECT_EQ(MainPageVariant[5], c.tab5);
    EXPECT_EQ(gInputFullScale, c.fullScale);
    EXPECT_EQ(gIrRfZoneCount, c.zones);
    // The on flags are checked for nonzero rather than 1 because some of them hold a structure
    // number, such as 2.
    for (const auto& f : c.on) EXPECT_NE(*f.second, 0) << f.first;
    for (const auto& f : c.off) EXPECT_EQ(*f.second, 0) << f.first;
  }
}

// These flags carry the structure generation itself, so code that compares them with 1 would miss
// a generation-2 module. A BigQuill sets the number for both the telematics and the access flags.
TEST_F(IdBlockDecodeTest, StructureNumberFlags) {
  ASSERT_EQ(Read("ardo-gen2-xds"), IdentResult::Identified);
  EXPECT_EQ(gPfArdo_ExtendedDataStructureFlag, 2);
  ResetIdentState();
  ASSERT_EQ(Read("bigquill"), IdentResult::Identified);
  EXPECT_EQ(gPfTelem_Gen2ExtendedDataStructureNo, 2);
  EXPECT_EQ(gPfAcc_Gen2ExtendedDataStructureNo, 2);
  EXPECT_EQ(gProducts & 1, 0);
}

// A BigQuill keeps only product bits 7 and up: bit 0 is always clear after.
TEST_F(IdBlockDecodeTest, BigQuillMasksTheLowProductBits) {
  // Read low byte first, these bytes are 0x1FF, which has product bits 0 to 8 set. Dropping bits 0
  // to 6 leaves 0x180.
  Mem_Copy(&gRxBuf[5], "\xFF\x01\x00\x00", 4);
  Decode(0xBF, 0x42, 2);
  EXPECT_EQ(gPfTelem_BigQuill, 1);
  EXPECT_EQ(gProducts, 0x180);
}

// Variant 2 and the DPF flag need both conditions: sub-byte 0x26 and a product byte of 0x10.
// Adding product bit 1 (0x12) or changing the sub-byte to 0x25 gives variant 1 and no flag.
TEST_F(IdBlockDecodeTest, IdleControlPageVariant) {
  struct Case {
    uint8_t products, sub;
    int32_t variant, dpf;
  } const cases[] = {{0x10, 0x26, 2, 1}, {0x12, 0x26, 1, 0}, {0x10, 0x25, 1, 0}};
  for (const Case& c : cases) {
    ResetIdentState();
    gRxBuf[7] = c.products;
    Decode(0x82, c.sub, 1);
    EXPECT_EQ(MainPageVariant[4], c.variant) << std::hex << int(c.products) << " " << int(c.sub);
    EXPECT_EQ(gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF, c.dpf);
  }
}

// Capability bit 8 enables throttle tuning and, without zone speed ramp or
// the fuel-saving module, turns the ramp limit off even with bit 2 set.
TEST_F(IdBlockDecodeTest, ThrottleTuningReplacesTheRampLimit) {
  // Capability 0x000104 has bits 8 and 2 set and loses the ramp limit under sub-byte 0x21. It
  // keeps the limit under sub-byte 0x29, or when bit 20 is added (0x100104), and 0x000004 keeps it
  // because tuning is absent.
  struct Case {
    uint8_t sub;
    uint32_t cap;
    int32_t rampLimit;
  } const cases[] = {{0x21, 0x000104, 0}, {0x29, 0x000104, 1}, {0x21, 0x100104, 1}, {0x21, 0x000004, 1}};
  for (const Case& c : cases) {
    ResetIdentState();
    gRxBuf[7] = 0x04;
    // Generation 1 stores the capability word high byte first, so 0x100104 becomes 0x10, 0x01,
    // 0x04 at indexes 9 to 11.
    gRxBuf[9] = static_cast<uint8_t>(c.cap >> 16);
    gRxBuf[10] = static_cast<uint8_t>(c.cap >> 8);
    gRxBuf[11] = static_cast<uint8_t>(c.cap);
    Decode(0x65, c.sub, 1);
    EXPECT_EQ(gPfArdo_ThrottleRampLimit, c.rampLimit) << std::hex << c.cap << " " << int(c.sub);
    EXPECT_EQ(gPfTess_ThrottleRampLimit, c.rampLimit);
    // Tuning follows bit 8 in every case, including those where the ramp limit stays on beside it.
    EXPECT_EQ(gPfArdo_ThrottleTuningEnabled, (c.cap >> 8) & 1);
  }
}

// Sub-byte 0x43 sets only the PWM flag in its row; the fixed values of a
// generation-2 speed-control module add the joystick flag.
TEST_F(IdBlockDecodeTest, Gen2SpeedControlFixedValues) {
  // Only the product byte is filled in here, so the flags expected to be 1 come from the
  // sub-byte's row and the fixed values, not from a capability bit.
  gRxBuf[5] = 0x04;
  Decode(0x65, 0x43, 2);
  EXPECT_EQ(gPfArdo_PWMApps, 1);
  EXPECT_EQ(gPfArdo_JoyStickApps, 1);
  EXPECT_EQ(gPfArdo_ExpandedTurnOffDelay, 1);
  EXPECT_EQ(gPfArdo_Traction, 0);
  EXPECT_EQ(gInputFullScale, 5.0L);
}

// Flags that copy another flag on a generation-2 speed-control module take
// its value whether or not the capability bit of their own row is set.
TEST_F(IdBlockDecodeTest, Gen2SpeedControlCopiedFlagsFollowTheirSource) {
  // One source bit can feed several flags: bit 6 alone sets both data-structure flags and the
  // speed capture, while bit 5 sets only the dual busses. The second fine-tuning flag is tested
  // with capability bit 9 and extension bit 3 together.
  struct Case {
    const char* name;
    uint32_t cap, ext;
    int32_t dualBusses, dataStruct, dataStruct2, maxSpd, absErr, fine2;
  } const cases[] = {
      {"bit 6 only", 1u << 6, 0, 0, 1, 1, 1, 0, 0},
      {"bit 5 only", 1u << 5, 0, 1, 0, 0, 0, 0, 0},
      {"bits 5 and 6", 3u << 5, 0, 1, 1, 1, 1, 0, 0},
      {"I/O logic", 1u << 12, 0, 0, 0, 0, 0, 1, 0},
      {"fine tuning", 1u << 9, 1u << 3, 0, 0, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetIdentState();
    gRxBuf[5] = 0x04;
    // The words are copied in the host's byte order, which matches the generation-2 layout on a
    // little-endian machine. The capability word starts at index 9 and the extension word at index
    // 73.
    Mem_Copy(&gRxBuf[9], &c.cap, 4);
    Mem_Copy(&gRxBuf[73], &c.ext, 4);
    Decode(0x65, 0x42, 2);
    EXPECT_EQ(gPfArdo_DualChassisCANBusses, c.dualBusses);
    EXPECT_EQ(gPfArdo_DualCANChassisCANBusDataStruct, c.dataStruct);
    EXPECT_EQ(gPfArdo_DualCANChassisCANBusDataStruct2, c.dataStruct2);
    EXPECT_EQ(gPfArdo_MaxSpdHzAndMphCapture, c.maxSpd);
    EXPECT_EQ(gPfArdo_AbsoluteAppsAccError, c.absErr);
    EXPECT_EQ(gPfArdo_CaptureAppsSpdFineTuning2, c.fine2);
  }
}

// The extended capability bits of a module connected earlier must not steer
// the identification of a module whose block does not carry them.
TEST_F(IdBlockDecodeTest, ExtendedCapabilityBitsAreNotTakenFromThePreviousModule) {
  // The first module must leave nonzero values behind, which the checks below confirm; otherwise
  // the zeros after the second identification would prove nothing.
  ASSERT_EQ(Read("ardo-gen2-xds"), IdentResult::Identified);
  EXPECT_EQ(gEcmOptionBits2, 0x00001901u);
  EXPECT_EQ(gEcmSettingBits2_Cur, 0x00000421u);
  EXPECT_EQ(gEcmOptionBits3, 0xCAFEF00Du);
  EXPECT_EQ(gEcmIdKeptWord, 0xBEEF);
  EXPECT_EQ(gPfArdo_IGNKeyOut, 1);
  // The second module is connected without ResetIdentState, so whatever clears the old extension
  // words has to be the identification itself.
  Start("ardo-gen2-noext");
  EcmIdTable_Init();
  Open();
  ASSERT_EQ(Ecm_ReadIdentity(true), IdentResult::Identified);
  EXPECT_EQ(gEcmOptionBits2, 0u);
  EXPECT_EQ(gEcmSettingBits2_Cur, 0u);
  EXPECT_EQ(gEcmOptionBits3, 0u);
  EXPECT_EQ(gPfArdo_MoreFlgsJoyStickDualApps, 0);
  EXPECT_EQ(gPfArdo_IdleSwitchOnPins345, 0);
  EXPECT_EQ(gPfArdo_FirmWareVersionReadout, 0);
  EXPECT_EQ(gPfArdo_IGNKeyOut, 0);
}

// Structure generations 3 to 7 have no layout: the module is unclassified
// and nothing of the previous identification remains.
TEST_F(IdBlockDecodeTest, StructureGeneration3IsUnclassified) {
  ASSERT_EQ(Read("ardo-gen2-xds"), IdentResult::Identified);
  Start("ardo-s3");
  EcmIdTable_Init();
  Open();
  // An unknown layout is still reported as Identified, so callers can't detect it from the result.
  // The product set 0x1FF, with all of bits 0 to 8 on, is what marks the module as unclassified.
  ASSERT_EQ(Ecm_ReadIdentity(true), IdentResult::Identified);
  EXPECT_EQ(gExtDataStructNo, 3);
  EXPECT_EQ(gProducts, 0x1FF);
  EXPECT_EQ(gEcmIdByte5, 0u);
  EXPECT_EQ(gEcmOptionBits2, 0u);
  EXPECT_EQ(gPfArdo_ExtendedDataStructureFlag, 0);
  EXPECT_EQ(gPfArdo_JoyStickApps, 0);
}

// Flags outside the reset list keep the values of the earlier
// identification.
TEST_F(IdBlockDecodeTest, FlagsOutsideTheResetListAreKept) {
  // Sub-byte 0x21 touches neither flag, so both survive. Sub-byte 0x25 then turns the truck flag
  // off and the 3APPS flag on, which shows that a kept flag changes only when the decoded sub-byte
  // writes it.
  gPfArdo_ElectricForkLift = 1;
  gPfArdo_Truck = 1;
  gRxBuf[7] = 0x04;
  Decode(0x65, 0x21, 1);
  EXPECT_EQ(gPfArdo_ElectricForkLift, 1);
  EXPECT_EQ(gPfArdo_Truck, 1);
  Decode(0x65, 0x25, 1);
  EXPECT_EQ(gPfArdo_Truck, 0);
  EXPECT_EQ(gPfArdo_3APPS, 1);
}

}  // namespace
