// Speedometer validator: check bounds, the calibration factor and the image.
#include <gtest/gtest.h>

#include "encode_fixture.h"

namespace {

// Starts each test from settings that the check accepts, so a test changes just the fields it is
// about and any rejection comes from that change.
class SpeedoEncodeTest : public EncodeTest {
 protected:
  // Tests also call this in mid-run to get back to the starting point. SpeedSensorInTransmission
  // is not assigned here, yet the run with neither flag expects bit 0x80 of byte 19 clear after a
  // transmission run, so it must be 0 again once this returns.
  void SetUp() override {
    EncodeTest::SetUp();
    SpeedoSettings& s = gSpeedoNew;
    s.SpeedSensorInAxle = 1;
    s.WheelDiameterIn = 20;
    s.NoOfTeethOnLargeAxleGear = 40;
    s.NoOfTeethOnSmallAxleGear = 10;
    s.MaxSpeed = 25.5L;
    s.NoOfTeethOnLargeTransmissionGear = 40;
    s.NoOfTeethOnSmallTransmissionGear = 10;
    s.NoOfTeethOnTransmissionSpeedSensorGear = 30;
    // Fills the block read from the module with 0x5C. Bits 0x02 and 0x80 are clear in that value,
    // so the sensor bits the encoder sets in byte 19 show up against it.
    BlockRead(123, 0x5C);
  }
};

struct SpeedoBound {
  const char* what;
  // A plain function pointer, so the lambdas capture nothing and work on the global gSpeedoNew.
  void (*set)();
  bool accepted;
  // Null for accepted cases, where the test expects no message at all.
  const char* message;
};

// Each case moves one limit away from the accepted settings. A rejection has to return 0, record
// exactly one message and leave both the image and the stored calibration factor as they were.
TEST_F(SpeedoEncodeTest, EachBoundAcceptedAndOneStepBeyondRejected) {
  const char* kWheel = "Invalid Drive Wheel Diamter (valid Range is 5in - 120in)";
  const SpeedoBound cases[] = {
      {"wheel 5", [] { gSpeedoNew.WheelDiameterIn = 5; }, true, nullptr},
      {"wheel 120", [] { gSpeedoNew.WheelDiameterIn = 120; }, true, nullptr},
      {"wheel 4.99", [] { gSpeedoNew.WheelDiameterIn = 4.99L; }, false, kWheel},
      {"wheel 120.01", [] { gSpeedoNew.WheelDiameterIn = 120.01L; }, false, kWheel},
      {"large axle 10", [] { gSpeedoNew.NoOfTeethOnLargeAxleGear = 10; }, true, nullptr},
      {"large axle 9", [] { gSpeedoNew.NoOfTeethOnLargeAxleGear = 9; }, false, "Invalid Axle Gear Ratio"},
      {"large axle 1000", [] { gSpeedoNew.NoOfTeethOnLargeAxleGear = 1000; }, true, nullptr},
      {"large axle 1001", [] { gSpeedoNew.NoOfTeethOnLargeAxleGear = 1001; }, false, "Invalid Axle Gear Ratio"},
      {"small axle 5", [] { gSpeedoNew.NoOfTeethOnSmallAxleGear = 5; }, true, nullptr},
      {"small axle 300", [] { gSpeedoNew.NoOfTeethOnSmallAxleGear = 300; }, true, nullptr},
      {"small axle 301", [] { gSpeedoNew.NoOfTeethOnSmallAxleGear = 301; }, false, "Invalid Axle Gear Ratio"},
      {"small axle 4", [] { gSpeedoNew.NoOfTeethOnSmallAxleGear = 4; }, false, "Invalid Axle Gear Ratio"},
      {"max speed 0", [] { gSpeedoNew.MaxSpeed = 0; }, true, nullptr},
      {"max speed 99.9", [] { gSpeedoNew.MaxSpeed = 99.9L; }, true, nullptr},
      {"max speed 100", [] { gSpeedoNew.MaxSpeed = 100; }, false, "Invalid Max Speed"},
      {"max speed -0.1", [] { gSpeedoNew.MaxSpeed = -0.1L; }, false, "Invalid Max Speed"},
      // Tooth counts compare unsigned: 40000 teeth are not a negative count.
      {"large axle 40000", [] { gSpeedoNew.NoOfTeethOnLargeAxleGear = static_cast<int16_t>(40000); }, false,
       "Invalid Axle Gear Ratio"},
      {"transmission unchecked on the axle", [] { gSpeedoNew.NoOfTeethOnSmallTransmissionGear = 0; }, true, nullptr},
      {"large transmission 10 and 2000 sensor teeth",
       [] {
         // The axle flag is still 1 from SetUp, so both flags are set here and in the cases below;
         // the transmission limits apply all the same. This case tests two limits at once, the
         // lowest large gear (10) and the highest sensor gear (2000).
         gSpeedoNew.SpeedSensorInTransmission = 1;
         gSpeedoNew.NoOfTeethOnLargeTransmissionGear = 10;
         gSpeedoNew.NoOfTeethOnTransmissionSpeedSensorGear = 2000;
       },
       true, nullptr},
      {"large transmission 9",
       [] {
         gSpeedoNew.SpeedSensorInTransmission = 1;
         gSpeedoNew.NoOfTeethOnLargeTransmissionGear = 9;
       },
       false, "Invalid Transmission Gear Ratio"},
      {"large transmission 2000 and 10 sensor teeth",
       [] {
         // The opposite pair of limits: the highest large gear (2000) with the lowest sensor gear
         // (10).
         gSpeedoNew.SpeedSensorInTransmission = 1;
         gSpeedoNew.NoOfTeethOnLargeTransmissionGear = 2000;
         gSpeedoNew.NoOfTeethOnTransmissionSpeedSensorGear = 10;
       },
       true, nullptr},
      {"large transmission 2001",
       [] {
         gSpeedoNew.SpeedSensorInTransmission = 1;
         gSpeedoNew.NoOfTeethOnLargeTransmissionGear = 2001;
       },
       false, "Invalid Transmission Gear Ratio"},
      {"small transmission 500",
       [] {
         gSpeedoNew.SpeedSensorInTransmission = 1;
         gSpeedoNew.NoOfTeethOnSmallTransmissionGear = 500;
       },
       true, nullptr},
      {"small transmission 4",
       [] {
         gSpeedoNew.SpeedSensorInTransmission = 1;
         gSpeedoNew.NoOfTeethOnSmallTransmissionGear = 4;
       },
       false, "Invalid Transmission Gear Ratio"},
      {"small transmission 5",
       [] {
         gSpeedoNew.SpeedSensorInTransmission = 1;
         gSpeedoNew.NoOfTeethOnSmallTransmissionGear = 5;
       },
       true, nullptr},
      {"small transmission 501",
       [] {
         gSpeedoNew.SpeedSensorInTransmission = 1;
         gSpeedoNew.NoOfTeethOnSmallTransmissionGear = 501;
       },
       false, "Invalid Transmission Gear Ratio"},
      {"sensor gear 2001",
       [] {
         gSpeedoNew.SpeedSensorInTransmission = 1;
         gSpeedoNew.NoOfTeethOnTransmissionSpeedSensorGear = 2001;
       },
       false, "Invalid Transmission Speed Sensor Gear"},
      {"sensor gear 9",
       [] {
         gSpeedoNew.SpeedSensorInTransmission = 1;
         gSpeedoNew.NoOfTeethOnTransmissionSpeedSensorGear = 9;
       },
       false, "Invalid Transmission Speed Sensor Gear"},
  };
  for (const SpeedoBound& c : cases) {
    // Undoes the previous case. Without it a transmission flag or a bad tooth count would carry
    // over and the next case could fail for the wrong reason.
    SetUp();
    c.set();
    // Taken after the change but before the check, so the comparison below shows whether a
    // rejected check wrote a new factor.
    const int32_t factor = gSpeedoNew.SpeedCalibrationFactor;
    EXPECT_EQ(Chk_Speedo_Std(gTxBuf), c.accepted ? 1 : 0) << c.what;
    if (c.accepted) {
      EXPECT_TRUE(Msg_Recorded().empty()) << c.what;
    } else {
      ExpectOneError(c.message);
      ExpectImageUntouched();
      EXPECT_EQ(gSpeedoNew.SpeedCalibrationFactor, factor) << c.what;
    }
  }
}

TEST_F(SpeedoEncodeTest, AxleSensorFactorAndImage) {
  // The diameter goes out in bytes 9 and 10 as hundredths of an inch, high byte first: 20.5 gives
  // 2050, which is 0x0802.
  gSpeedoNew.WheelDiameterIn = 20.5L;
  ASSERT_EQ(Chk_Speedo_Std(gTxBuf), 1);
  // 20.5 in: factor for 20 in scaled by 20.5 / 20.
  EXPECT_EQ(Bytes(9, 2), (std::vector<uint8_t>{0x08, 0x02}));
  // The scale is 65536 counts per 100 units of speed, so 25.5 x 655.36 = 16711.68 is sent as 16712
  // = 0x4148. At 100 the count would be 65536, one more than two bytes can hold; 99.9 still fits.
  EXPECT_EQ(Bytes(15, 2), (std::vector<uint8_t>{0x41, 0x48}));  // 25.5 -> 16711.68: the nearest count
  EXPECT_EQ(gTxBuf[19], 0x5C | 0x02);  // the bits of no switch as read

  // Back to the 20 in wheel, because the exact factor below belongs to that diameter.
  SetUp();
  ASSERT_EQ(Chk_Speedo_Std(gTxBuf), 1);
  EXPECT_EQ(gSpeedoNew.SpeedCalibrationFactor, 29179055);
  // The factor fills four bytes, highest first: 29179055 is 0x01BD3CAF.
  EXPECT_EQ(Bytes(5, 4), (std::vector<uint8_t>{0x01, 0xBD, 0x3C, 0xAF}));
  EXPECT_EQ(Bytes(11, 4), (std::vector<uint8_t>{0x00, 40, 0x00, 10}));
  // The sensor gear is the one count of 30, so these two bytes can hold no other gear.
  EXPECT_EQ(Bytes(17, 2), (std::vector<uint8_t>{0x00, 30}));
  EXPECT_EQ(Bytes(21, 2), (std::vector<uint8_t>{0x00, 40}));
  EXPECT_EQ(Bytes(25, 2), (std::vector<uint8_t>{0x00, 10}));
}

TEST_F(SpeedoEncodeTest, TransmissionSensorAndNeitherFlag) {
  gSpeedoNew.SpeedSensorInAxle = 0;
  gSpeedoNew.SpeedSensorInTransmission = 1;
  // Makes the axle ratio 50 / 10 = 5 while the transmission ratio stays 40 / 10 = 4, so the two
  // differ in this run.
  gSpeedoNew.NoOfTeethOnLargeAxleGear = 50;
  gSpeedoNew.NoOfTeethOnSmallAxleGear = 10;
  ASSERT_EQ(Chk_Speedo_Std(gTxBuf), 1);
  EXPECT_EQ(gSpeedoNew.SpeedCalibrationFactor, 1945270);
  EXPECT_EQ(Bytes(5, 4), (std::vector<uint8_t>{0x00, 0x1D, 0xAE, 0xB6}));
  EXPECT_EQ(gTxBuf[19], 0x5C | 0x80);

  SetUp();
  // With neither flag set the factor comes out the same as for the axle sensor, and byte 19 keeps
  // the value read, with no sensor bit added.
  gSpeedoNew.SpeedSensorInAxle = 0;
  ASSERT_EQ(Chk_Speedo_Std(gTxBuf), 1);
  EXPECT_EQ(gSpeedoNew.SpeedCalibrationFactor, 29179055);
  EXPECT_EQ(gTxBuf[19], 0x5C);
}

TEST_F(SpeedoEncodeTest, AxleSensorWithNoSmallTransmissionGear) {
  // A tooth count of 0 would be a zero divisor if the axle factor used the transmission ratio. The
  // factor is the same as with 10 teeth, and the 0 itself is still written to the image.
  gSpeedoNew.NoOfTeethOnSmallTransmissionGear = 0;
  ASSERT_EQ(Chk_Speedo_Std(gTxBuf), 1);
  EXPECT_EQ(gSpeedoNew.SpeedCalibrationFactor, 29179055);
  EXPECT_EQ(Bytes(25, 2), (std::vector<uint8_t>{0x00, 0x00}));
}

// The factor is computed from the diameter the module is given (hundredths
// of an inch), so that a diameter typed between two hundredths programs the
// factor that the same module, read back and programmed again, gets too.
TEST_F(SpeedoEncodeTest, TheFactorFollowsTheDiameterTheModuleHolds) {
  struct Row {
    // The held value is the typed one rounded to the nearest hundredth, up or down: 13.3349
    // becomes 13.33 and 47.0051 becomes 47.01.
    Real typed, held;
  } rows[] = {{20.504L, 20.5L}, {20.496L, 20.5L}, {13.3349L, 13.33L}, {47.0051L, 47.01L}, {119.996L, 120.0L}};
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<double>(r.typed));
    // Exactly one sensor flag is set in each pass, so the factor is compared for both ways of
    // computing it.
    for (const int32_t axle : {1, 0}) {
      SetUp();
      gSpeedoNew.SpeedSensorInAxle = axle;
      gSpeedoNew.SpeedSensorInTransmission = 1 - axle;
      gSpeedoNew.WheelDiameterIn = r.held;
      ASSERT_EQ(Chk_Speedo_Std(gTxBuf), 1);
      // Six bytes from byte 5: the four of the factor and the two of the diameter. Encoding the
      // typed value must reproduce them all.
      const std::vector<uint8_t> held = Bytes(5, 6);
      gSpeedoNew.WheelDiameterIn = r.typed;
      ASSERT_EQ(Chk_Speedo_Std(gTxBuf), 1);
      EXPECT_EQ(Bytes(5, 6), held);
    }
  }
}

// Bytes outside the layout go back as the module sent them, and nothing
// past the block read goes out stale.
TEST_F(SpeedoEncodeTest, UnnamedBytesComeFromTheBlockJustRead) {
  // SetUp has already read a block of 123 bytes. This shorter one has 40, which from byte 5 on end
  // at byte 44, so anything after that would be left over from the longer block.
  BlockRead(40, 0x5C);
  gVehicleSpeedSensorSignalHex = 0x34;
  ASSERT_EQ(Chk_Speedo_Std(gTxBuf), 1);
  for (int k : {20, 23, 24, 27, 38, 44})
    EXPECT_EQ(gTxBuf[static_cast<size_t>(k)], 0x5C) << k;
  // Byte 39 lies inside the block but takes its value from gVehicleSpeedSensorSignalHex, not from
  // the 0x5C that was read.
  EXPECT_EQ(gTxBuf[39], 0x34);
  for (int k = 45; k < kLinkBufSize; ++k) ASSERT_EQ(gTxBuf[static_cast<size_t>(k)], 0) << k;
}

// The structure generation without a known speedometer layout says so
// instead of ending PROGRAM without a word.
TEST_F(SpeedoEncodeTest, ExtDs1SaysItCannotBeProgrammed) {
  // The settings are the accepted ones from SetUp, so the refusal comes from the structure
  // generation and not from a value.
  EXPECT_EQ(Chk_Speedo_ExtDs1(gTxBuf), 0);
  ExpectOneError("Invalid Speedometer Module - this module's speedometer settings cannot be programmed");
  ExpectImageUntouched();
}

}  // namespace
