// Capability-word decoders: the word each keeps and the flags it sets.
#include <functional>

#include "ident_fixture.h"

namespace {

// Hands settings replies built by hand to the capability decoders and checks the global word and
// the product flags each one leaves behind. Bytes lays out the reply in rx, a test sets sub,
// products or a structure number where the decoder's result depends on them, and the decoder
// writes its results to globals. Three-byte words arrive high byte first and four-byte words low
// byte first, which is how the bit numbers beside the data are to be read. Since the results are
// global, a test that decodes several times calls ResetIdentState where earlier flags must not
// carry over.
class CapabilityDecodeTest : public IdentTest {
 protected:
  uint8_t id = 0, sub = 0;
  int32_t products = 0;
  LinkBuf rx{};  // the settings reply the decoders are handed
  // The reply's data bytes from frame byte 5, and its length byte.
  void Bytes(std::initializer_list<uint8_t> b) {
    // Clearing the whole frame first keeps bytes of a longer, earlier reply from passing as data
    // of a shorter one.
    rx.fill(0);
    int i = 5;
    for (uint8_t v : b) rx[static_cast<size_t>(i++)] = v;
    // The decoders go by this length byte, so it has to match the number of data bytes laid down.
    rx[4] = static_cast<uint8_t>(b.size());
  }
};

TEST_F(CapabilityDecodeTest, TessarinGeneration1) {
  Bytes({0x00, 0x08, 0x10});  // bits 4 and 11
  sub = 0x21;
  // Preset to 1 so that the 0 expected below proves the decoder clears the flag, not that it was
  // never touched.
  gPfTess_ElectricDeClutchSignalFlipEnabled = 1;
  Rx_Decode_TessCaps(rx, id, sub, products);
  EXPECT_EQ(gTess_CapabilityWord, 0x000810);
  EXPECT_EQ(gPfTess_ElectricDeClutch, 1);
  EXPECT_EQ(gPfTess_BreakPedalDeClutchEnabled, 1);
  EXPECT_EQ(gPfTess_GNDSwitched, 1);
  EXPECT_EQ(gPfTess_ElectricDeClutchSignalFlipEnabled, 0);
  EXPECT_EQ(gPfTess_AuxInput, 1);
}

TEST_F(CapabilityDecodeTest, TessarinSoftStopTurnsDataLoggingOff) {
  // High byte first: 0x80 in the middle byte is bit 15, and 0x81 gives bits 7 and 0.
  Bytes({0x00, 0x80, 0x81});  // bits 15, 7, 0
  sub = 0x24;
  products = 0x04;
  Rx_Decode_TessCaps(rx, id, sub, products);
  EXPECT_EQ(gPfTess_SoftStopController, 1);
  EXPECT_EQ(gPfTess_DataLoggingEnabled, 0);
  EXPECT_EQ(gPfTess_AuxInput, 0);
  EXPECT_EQ(gPfTess_TessarinArdo1Combo, 1);
  EXPECT_EQ(gPfTess_AppsCodesStoredInTessarinFaults, 0);
}

TEST_F(CapabilityDecodeTest, SpeedControlGeneration2OnAStructure2Module) {
  // Low byte first: 0x20 in the second byte is bit 13 and 0x02 in the fourth is bit 25, so the
  // word is 0x02002000.
  Bytes({0x00, 0x20, 0x00, 0x02});  // bits 13 and 25
  gPfArdo_ExtendedDataStructureFlag = 2;
  gPfArdo_PulsingAPPS2Supply = 1;
  int32_t structNo = 2;
  Rx_Decode_ArdoCaps(rx, id, sub, products, structNo);
  EXPECT_EQ(gArdo_CapabilityWord, 0x02002000);
  // Two set bits lead to six set flags here, so the flags do not each have a bit of their own; a
  // change to one bit's handling can move several of them.
  EXPECT_EQ(gPfArdo_Speed12TransitionsCapable, 1);
  EXPECT_EQ(gPfArdo_Ardo1MovingSpeedEnabled, 1);
  EXPECT_EQ(gPfArdo_Velomance, 1);
  EXPECT_EQ(gPfArdo_3rdSpeed, 1);
  EXPECT_EQ(gPfArdo_4thSpeed, 1);
  EXPECT_EQ(gPfArdo_DataLoggingEnabled, 1);
  EXPECT_EQ(gPfArdo_PulsingAPPS2Supply, 0);
  EXPECT_EQ(gPfArdo_StartUpSpeedLimitONOFFCapable, 0);
}

TEST_F(CapabilityDecodeTest, SpeedControlGeneration1SubBytesAndBits) {
  // One row per sub byte, with the variant flags it must give. 0x26 sets both the truck and the
  // 3APPS flag, and 0x22 sets none of the five.
  struct Case {
    uint8_t sub;
    int32_t truck, efl, gen2etc, apps3, magnets;
  } const cases[] = {{0x21, 1, 0, 0, 0, 0}, {0x22, 0, 0, 0, 0, 0}, {0x23, 0, 1, 0, 0, 0}, {0x24, 0, 0, 1, 0, 0},
                     {0x25, 0, 0, 0, 1, 0}, {0x26, 1, 0, 0, 1, 0}, {0x2B, 0, 0, 0, 0, 1}};
  for (const Case& c : cases) {
    // Without this a variant flag set by the row before, such as truck from 0x21, would still be 1
    // in the next row.
    ResetIdentState();
    Bytes({0x10, 0x80, 0x1F});  // bits 20, 15, 4..0
    sub = c.sub;
    // Word and products are the same in every row, so the sub byte alone explains the differences
    // in the variant flags.
    products = 0x06;
    int32_t structNo = 1;
    Rx_Decode_ArdoCaps(rx, id, sub, products, structNo);
    SCOPED_TRACE(int(c.sub));
    EXPECT_EQ(gArdo_CapabilityWord, 0x10801F);
    EXPECT_EQ(gPfArdo_Truck, c.truck);
    EXPECT_EQ(gPfArdo_ElectricForkLift, c.efl);
    EXPECT_EQ(gPfArdo_Gen2ETC, c.gen2etc);
    EXPECT_EQ(gPfArdo_3APPS, c.apps3);
    EXPECT_EQ(gPfArdo_FloorMagnets, c.magnets);
    EXPECT_EQ(gPfArdo_Ardo1TessarinCombo, 1);
    EXPECT_EQ(gPfArdo_Velomance, 1);
    EXPECT_EQ(gPfArdo_4thSpeed, 1);
    EXPECT_EQ(gPfArdo_PulsingAPPS2Supply, 1);
    EXPECT_EQ(gPfArdo_EncoderFaultEnabled, 1);
    EXPECT_EQ(gPfArdo_DataLoggingEnabled, 1);
    EXPECT_EQ(gPfArdo_Ardo1MovingSpeedEnabled, 1);
  }
}

TEST_F(CapabilityDecodeTest, OtherGenerationKeepsTheSpeedControlWord) {
  gArdo_CapabilityWord = 0x1234;
  Bytes({0xFF, 0xFF, 0xFF, 0xFF});
  // Structure number 0 is neither generation. The reply has four data bytes, enough for either
  // layout, so it is the number and not the length that makes the decoder leave the word alone.
  int32_t structNo = 0;
  Rx_Decode_ArdoCaps(rx, id, sub, products, structNo);
  EXPECT_EQ(gArdo_CapabilityWord, 0x1234);
}

TEST_F(CapabilityDecodeTest, AccessControlBothGenerations) {
  // Generation 1 takes the first three bytes, 00 00 03, as its word; the fourth is not part of it.
  Bytes({0x00, 0x00, 0x03, 0x00});
  Rx_Decode_AccCtrlCaps(rx, id, sub, products);
  EXPECT_EQ(gAcc_CapabilityBits, 0x000003);
  EXPECT_EQ(gPfAcc_ProgrammableAccessCodes, 1);
  EXPECT_EQ(gPfAcc_ProgrammableAccessCodes2, 1);
  // There is no reset in between, so the first flag is still 1 from the generation 1 reply and the
  // generation 2 decoder has to clear it: only bit 1 is set now.
  Bytes({0x02, 0x00, 0x00, 0x00});
  Rx_Decode_AccCtrlCaps2(rx, id, sub, products);
  EXPECT_EQ(gAcc_CapabilityBits, 0x02);
  EXPECT_EQ(gPfAcc_ProgrammableAccessCodes, 0);
  EXPECT_EQ(gPfAcc_ProgrammableAccessCodes2, 1);
}

TEST_F(CapabilityDecodeTest, IdleControlVariants) {
  // Fork-lift shut-down variant: equations from bits 11, 13, 14.
  Bytes({0x00, 0x28, 0x47});  // bits 13, 11, 6, 2, 1, 0
  // The sub byte picks the variant: 0x22, 0x23 and 0x21 are run in turn, and the same flag can
  // come from different bits in each.
  sub = 0x22;
  Rx_Decode_IdleCaps(rx, id, sub, products);
  EXPECT_EQ(gPfIdle_IdleCtrlIsForForkLiftIdleCtrlShutDown, 1);
  EXPECT_EQ(gPfIdle_IdleCtrlHasIdleUp3, 1);
  EXPECT_EQ(gPfIdle_EngineWarmUpEnabled, 1);
  EXPECT_EQ(gPfIdle_IdleCtrlHasParkBrakeEnableEquation, 1);
  EXPECT_EQ(gPfIdle_IdleCtrlHasSeatSwitchEnableEquation, 1);
  // Bit 14 is the one equation bit left clear in 0x2847.
  EXPECT_EQ(gPfIdle_IdleCtrlHasAppsThresholdEnableEquation, 0);
  EXPECT_EQ(gPfIdle_IdleCtrlHasAppsCapture, 1);
  // ISO start interlock: only its flags and the equations.
  ResetIdentState();
  // Set after the reset, since it must survive the decoding: the last check of this block expects
  // it to be still 1.
  gPfIdle_IdleCtrlExtendedDataStructureFlag = 1;
  Bytes({0x00, 0x80, 0x41});
  sub = 0x23;
  Rx_Decode_IdleCaps(rx, id, sub, products);
  EXPECT_EQ(gPfIdle_IdleCtrlGen15HasISO369182012StartInterLo, 1);
  EXPECT_EQ(gPfIdle_IdleCtrlGen15HasStartInterLockEnabledFla, 1);
  EXPECT_EQ(gPfIdle_IdleCtrlHasAppsThresholdEnableEquation, 1);
  EXPECT_EQ(gPfIdle_IdleCtrlHasIdleUp1, 1);
  EXPECT_EQ(gPfIdle_EngineWarmUpEnabled, 0);
  EXPECT_EQ(gPfIdle_DataLoggingEnabled, 0);
  EXPECT_EQ(gPfIdle_IdleCtrlExtendedDataStructureFlag, 1);
  // Truck variant: bits 3 and 4.
  ResetIdentState();
  Bytes({0x00, 0x00, 0x18});
  sub = 0x21;
  Rx_Decode_IdleCaps(rx, id, sub, products);
  EXPECT_EQ(gPfIdle_IdleCtrlIsForTruck, 1);
  EXPECT_EQ(gPfIdle_IdleCtrlIsForForkLift, 1);
  // Bits 11, 13 and 14 are clear in this word, so the truck variant does not take this equation
  // from the bits the 0x22 variant uses.
  EXPECT_EQ(gPfIdle_IdleCtrlHasSeatSwitchEnableEquation, 1);
  // Generation 2.
  Bytes({0x78, 0x56, 0x34, 0x12});
  Rx_Decode_IdleCaps2(rx, id, sub, products);
  EXPECT_EQ(gIdle_CapabilityWord, 0x12345678);
  EXPECT_EQ(gPfIdle_DataLoggingEnabled, 1);
}

TEST_F(CapabilityDecodeTest, ReceiverFlagsFollowTheirBitsBothWays) {
  // Starts at 1 while its bit is clear in the reply, which covers the clearing direction; the
  // other three flags cover the setting one.
  gPfIrRf_IRRFReceiverCANAndMasterSlaveCapable = 1;
  Bytes({0x00, 0x43, 0x00});  // bits 14, 9, 8
  Rx_Decode_IrRfCaps(rx, id, sub, products);
  EXPECT_EQ(gPfIrRf_IRRFReceiverCANAndMasterSlaveCapable, 0);
  EXPECT_EQ(gPfIrRf_IRRFReceiverConvertedToZoneTransmitter, 1);
  EXPECT_EQ(gPfIrRf_IRRFTransmitterZoneLatchCapable, 1);
  EXPECT_EQ(gPfIrRf_IRRFReceiverVehicleToVehicleComON, 1);
}

TEST_F(CapabilityDecodeTest, ShutDownLoggingOnACanModuleTakesItFromTheOtherGroups) {
  struct Case {
    int32_t bigQuill, can, othersLogging;
  } const cases[] = {{0, 1, 0}, {1, 1, 1}, {0, 0, 1}};
  for (const Case& c : cases) {
    ResetIdentState();
    gPfTelem_BigQuill = c.bigQuill;
    gPfSd_CANCapabilityFlag = c.can;
    // Preset in all three groups, so a 0 afterwards can only be the shut-down decoder's doing.
    gPfTess_DataLoggingEnabled = gPfArdo_DataLoggingEnabled = gPfIdle_DataLoggingEnabled = 1;
    Bytes({0x00, 0x87, 0x87});
    sub = 0x25;
    Rx_Decode_SdCaps(rx, id, sub, products);
    EXPECT_EQ(gPfSd_DataLoggingEnabled, 1);
    EXPECT_EQ(gPfSd_ShutDownForSchoolBusIdleCtrlAndShutDown, 1);
    EXPECT_EQ(gPfSd_EngineCoolantTempEnabled, 1);
    EXPECT_EQ(gPfSd_ShutDownONOFFEnabled, 1);
    EXPECT_EQ(gPfSd_Aux3Enabled, 1);
    EXPECT_EQ(gPfTess_DataLoggingEnabled, c.othersLogging);
    EXPECT_EQ(gPfArdo_DataLoggingEnabled, c.othersLogging);
    EXPECT_EQ(gPfIdle_DataLoggingEnabled, c.othersLogging);
  }
  Bytes({0x01, 0x00, 0x00, 0x80});
  Rx_Decode_SdCaps2(rx, id, sub, products);
  // Bit 31 is set, so the word has to be handled as unsigned all the way from the fourth data
  // byte.
  EXPECT_EQ(gSd_CapabilityWord, 0x80000001u);
}

TEST_F(CapabilityDecodeTest, TelematicsOnABigQuillIgnoresTheProductEnables) {
  for (int32_t bigQuill : {0, 1}) {
    ResetIdentState();
    gPfTelem_BigQuill = bigQuill;
    Bytes({0x0F, 0x0A, 0x00, 0x00});  // bits 0-3, 9, 11
    Rx_Decode_TelemCaps1(rx, id, sub, products);
    EXPECT_EQ(gTelem_CapabilityBits, 0x0A0F);
    // The enable bits 0-3 are set in both rounds, yet the flags are expected as 1 without a
    // BigQuill and 0 with one; the CAN flags below are the same in both.
    EXPECT_EQ(gPfTelem_AccessCtrlEnabled, 1 - bigQuill);
    EXPECT_EQ(gPfTelem_Ardo1Enabled, 1 - bigQuill);
    EXPECT_EQ(gPfTelem_ShutDownEnabled, 1 - bigQuill);
    EXPECT_EQ(gPfTelem_TessarinEnabled, 1 - bigQuill);
    EXPECT_EQ(gPfTelem_GenericCANEnabled, 0);
    EXPECT_EQ(gPfTelem_SAEJ1939CANEnabled, 1);
    EXPECT_EQ(gPfTelem_ForCANEnabled, 1);
  }
}

TEST_F(CapabilityDecodeTest, ReplyTooShortForTheWordKeepsTheWordAndTheFlags) {
  int32_t gen1 = 1, gen2 = 2;
  // Ties a decoder to the number of data bytes its word needs and, by reference, to the globals it
  // writes. The lambdas also capture by reference, so each call sees rx as it was last filled.
  struct Case {
    const char* name;
    int wordBytes;
    std::function<void()> decode;
    uint32_t& word;
    int32_t& flag;  // one flag the decoder clears or sets from the word
  };
  const Case cases[] = {
      {"access control 1", 3, [&] { Rx_Decode_AccCtrlCaps(rx, id, sub, products); }, gAcc_CapabilityBits,
       gPfAcc_ProgrammableAccessCodes},
      {"access control 2", 4, [&] { Rx_Decode_AccCtrlCaps2(rx, id, sub, products); }, gAcc_CapabilityBits,
       gPfAcc_ProgrammableAccessCodes2},
      {"shift lock", 3, [&] { Rx_Decode_TessCaps(rx, id, sub, products); }, gTess_CapabilityWord,
       gPfTess_ElectricDeClutch},
      {"speed control 1", 3, [&] { Rx_Decode_ArdoCaps(rx, id, sub, products, gen1); }, gArdo_CapabilityWord,
       gPfArdo_Velomance},
      {"speed control 2", 4, [&] { Rx_Decode_ArdoCaps(rx, id, sub, products, gen2); }, gArdo_CapabilityWord,
       gPfArdo_Velomance},
      {"idle control 1", 3, [&] { Rx_Decode_IdleCaps(rx, id, sub, products); }, gIdle_CapabilityWord,
       gPfIdle_IdleCtrlHasIdleUp1},
      {"idle control 2", 4, [&] { Rx_Decode_IdleCaps2(rx, id, sub, products); }, gIdle_CapabilityWord,
       gPfIdle_DataLoggingEnabled},
      {"receiver", 3, [&] { Rx_Decode_IrRfCaps(rx, id, sub, products); }, gIrRf_CapabilityWord,
       gPfIrRf_IRRFTransmitterZoneLatchCapable},
      {"shut-down 1", 3, [&] { Rx_Decode_SdCaps(rx, id, sub, products); }, gSd_CapabilityWord,
       gPfSd_EngineOilPressureEnabled},
      {"shut-down 2", 4, [&] { Rx_Decode_SdCaps2(rx, id, sub, products); }, gSd_CapabilityWord,
       gPfSd_DataLoggingEnabled},
      {"telematics", 4, [&] { Rx_Decode_TelemCaps1(rx, id, sub, products); }, gTelem_CapabilityBits,
       gPfTelem_SAEJ1939CANEnabled},
  };
  for (const Case& c : cases) {
    // Tries each length below the full word, from an empty reply up to one byte short: 0 to 2 for
    // the three-byte words, 0 to 3 for the four-byte ones.
    for (int n = 0; n < c.wordBytes; ++n) {
      ResetIdentState();
      // The table is const, but its reference members still let the globals be written through it.
      c.word = 0x00ABCDEF;
      // 7 is neither of the values a decoder gives a flag, so both a wrongful clear and a wrongful
      // set are caught.
      c.flag = 7;
      Bytes({});
      for (int k = 0; k < n; ++k) rx[static_cast<size_t>(5 + k)] = 0x00;
      // The data bytes are zeros, so a decoder that ignored this length would store 0 over
      // 0x00ABCDEF.
      rx[4] = static_cast<uint8_t>(n);
      c.decode();
      EXPECT_EQ(c.word, 0x00ABCDEFu) << c.name << ", " << n << " data bytes";
      EXPECT_EQ(c.flag, 7) << c.name << ", " << n << " data bytes";
    }
  }
}

TEST_F(CapabilityDecodeTest, WordComesFromTheReplyHandedIn) {
  // Reading this buffer instead of rx would give 0xFFFFFF and set both flags, where 0x000001 sets
  // only the first.
  gRxBuf.fill(0xFF);  // the last frame received: not the reply being decoded
  Bytes({0x00, 0x00, 0x01});
  Rx_Decode_AccCtrlCaps(rx, id, sub, products);
  EXPECT_EQ(gAcc_CapabilityBits, 0x000001u);
  EXPECT_EQ(gPfAcc_ProgrammableAccessCodes, 1);
  EXPECT_EQ(gPfAcc_ProgrammableAccessCodes2, 0);
}

}  // namespace
