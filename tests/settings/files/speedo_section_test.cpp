// The speedometer section: its lines as written, and how its reader takes
// older, newer and hand-edited sections (the reading rules in their plainest
// section).
#include <gtest/gtest.h>

#include "settings/files/settings_file_fixture.h"
#include "settings/shared_inputs.h"

namespace {

// Tests the speedometer section's writer against an exact list of lines, and its reader against
// those lines whole, shortened, extended or edited by hand. Example loads the New settings,
// Section writes them and adds one foreign line, and the reader fills the Current settings. The
// product-feature values and the sensor signal have no New and Current pair: writer and reader
// share one global, so a test writes first and changes them afterwards to see what reading does.
// Edits address lines by index, with the title at 2 and the standard block from 9.
class SpeedoSectionTest : public SettingsFileTest {
 protected:
  // The section as a file with the next section's first line after it.
  Lines Section() {
    Lines l = WriteSection(SettingsFile_WriteSpeedo);
    l.push_back("next section");
    return l;
  }
  void Example() {
    gProducts = kProductBitSpeedo;
    gGen2Product = 1;
    gExtDataStructNo = 2;
    gSpeedoNew.SpeedSensorInAxle = 1;
    gSpeedoNew.SpeedCalibrationFactor = -1;  // 32-bit unsigned in the file
    gSpeedoNew.WheelDiameterIn = 24.5L;
    gSpeedoNew.NoOfTeethOnLargeAxleGear = 42;
    gSpeedoNew.NoOfTeethOnSmallAxleGear = 11;
    gSpeedoNew.NoOfTeethOnLargeTransmissionGear = -1;  // a word: 65535
    gSpeedoNew.NoOfTeethOnSmallTransmissionGear = 9;
    gSpeedoNew.NoOfTeethOnTransmissionSpeedSensorGear = 60;
    // Not what the file will say: the writer puts 0.000 on the maximum speed line, so this value
    // shows that the setting is left out.
    gSpeedoNew.MaxSpeed = 55.5L;
    gVehicleSpeedSensorSignalHex = 200;
  }
};

TEST_F(SpeedoSectionTest, WritesItsTwoBlocksWithTheMasksOfTheirLines) {
  Example();
  // Whole numbers are printed unsigned at the width of their field: -1 becomes 4294967295 in 32
  // bits and 65535 in 16 bits. The eleven standard rows take indexes 9 to 19, and their end marker
  // has index 20.
  const Lines expected = {
      "",
      "",
      std::string(33, ' ') + "Speedo Section",
      "",
      "",
      "Product Feature for Speedo - Gen 2 Product: 1",
      "Product Feature for Speedo - Gen 2 Extended Data Structure No: 2",
      " ********** EOPF ********** ",
      "",
      "Speed Sensor in Axle: 1",
      "Speed Sensor in Transmission: 0",
      "Speed Calibration Factor: 4294967295.000",
      "Wheel Diameter [in]: 24.500",
      "No of Teeth on Large Axle Gear: 42.000",
      "No of Teeth on Small Axle Gear: 11.000",
      "No of Teeth on Large Transmission Gear: 65535.000",
      "No of Teeth on Small Transmission Gear: 9.000",
      "No of Teeth on Transmission Speed Sensor Gear: 60.000",
      "Recorder Max Speed: 0.000",
      "Vehicle Speed Sensor Signal (Hex): 200",
      " ********** EOSTD ********** ",
      "",
      " ********** EOS ********** ",
  };
  EXPECT_EQ(WriteSection(SettingsFile_WriteSpeedo), expected);
}

TEST_F(SpeedoSectionTest, ReadsIntoTheCurrentSettingsOnly) {
  Example();
  const Lines lines = Section();
  SpeedoSettings written = gSpeedoNew;
  // Cleared after writing because the reader stores into these same globals; otherwise the checks
  // would pass on the values Example left.
  gGen2Product = gExtDataStructNo = 0;
  gVehicleSpeedSensorSignalHex = 0;
  gSpeedoCur.MaxSpeed = 12;
  std::string next;
  ASSERT_TRUE(ReadSection(SettingsFile_ReadSpeedo, lines, &next));
  EXPECT_EQ(next, "next section");
  EXPECT_EQ(gGen2Product, 1);
  EXPECT_EQ(gExtDataStructNo, 2);
  // 4294967295 taken back as a signed 32-bit number is -1 again; the 65535 further down does the
  // same in 16 bits.
  EXPECT_EQ(gSpeedoCur.SpeedCalibrationFactor, -1);
  EXPECT_EQ(gSpeedoCur.WheelDiameterIn, 24.5L);
  EXPECT_EQ(gSpeedoCur.NoOfTeethOnLargeAxleGear, 42);
  EXPECT_EQ(gSpeedoCur.NoOfTeethOnLargeTransmissionGear, -1);
  EXPECT_EQ(gSpeedoCur.MaxSpeed, 0) << "the file always says 0";
  EXPECT_EQ(gVehicleSpeedSensorSignalHex, 200);
  EXPECT_EQ(snap::Take(gSpeedoNew), snap::Take(written)) << "New is not touched";
}

TEST_F(SpeedoSectionTest, WithItsBitClearTheSectionIsTheFrameAndReadingChangesNothing) {
  gProducts = 0;
  gGen2Product = 1;
  const Lines lines = Section();
  EXPECT_EQ(lines.size(), 7u);
  gGen2Product = 5;
  gSpeedoCur.WheelDiameterIn = 30;
  std::string next;
  ASSERT_TRUE(ReadSection(SettingsFile_ReadSpeedo, lines, &next));
  EXPECT_EQ(next, "next section");
  EXPECT_EQ(gGen2Product, 5);
  EXPECT_EQ(gSpeedoCur.WheelDiameterIn, 30);
}

// A hand-edited or other version's section: which line changes, and what the
// Current settings hold after reading it.
struct SpeedoEditCase {
  const char* what;
  void (*edit)(Lines& l);
  void (*check)();
};

TEST_F(SpeedoSectionTest, OlderNewerAndHandEditedSectionsRead) {
  // Rows are matched by position, and the end marker may come early or late: missing rows leave
  // their fields as they were, surplus rows are skipped. The sensor signal is a byte read as
  // decimal, so 300 becomes 300 - 256 = 44.
  const SpeedoEditCase cases[] = {
      {"an older file whose standard block ends after the wheel diameter",
       [](Lines& l) { l.erase(l.begin() + 13, l.begin() + 20); },
       [] {
         EXPECT_EQ(gSpeedoCur.WheelDiameterIn, 24.5L);
         EXPECT_EQ(gSpeedoCur.NoOfTeethOnLargeAxleGear, 3) << "rows that did not come keep their values";
         EXPECT_EQ(gVehicleSpeedSensorSignalHex, 3);
       }},
      {"a newer file with a twelfth standard line",
       [](Lines& l) { l.insert(l.begin() + 20, "Speed Sensor Wire Colour: 4"); },
       [] { EXPECT_EQ(gVehicleSpeedSensorSignalHex, 200); }},
      {"a byte beyond its range keeps its low bits",
       [](Lines& l) { l[19] = "Vehicle Speed Sensor Signal (Hex): 300"; },
       [] { EXPECT_EQ(gVehicleSpeedSensorSignalHex, 44); }},
      {"a character right after the colon is dropped as the blank",
       [](Lines& l) {
         // The reader skips one character after the colon without looking at it: ":5" leaves an
         // empty text, read as 0, and ":42" leaves 2.
         l[13] = "No of Teeth on Large Axle Gear:5";
         l[14] = "No of Teeth on Small Axle Gear:42";
       },
       [] {
         EXPECT_EQ(gSpeedoCur.NoOfTeethOnLargeAxleGear, 0);
         EXPECT_EQ(gSpeedoCur.NoOfTeethOnSmallAxleGear, 2);
       }},
      {"a marker with a blank too few is a row, not a marker",
       [](Lines& l) { l.insert(l.begin() + 9, " ********** EOSTD **********"); },
       [] {
         // The inserted line takes the place of the first row and gives 0; the 1 written for the
         // axle lands in the transmission field.
         EXPECT_EQ(gSpeedoCur.SpeedSensorInAxle, 0);
         EXPECT_EQ(gSpeedoCur.SpeedSensorInTransmission, 1) << "every later row shifts by one";
       }},
      {"an empty product-feature block",
       [](Lines& l) { l.erase(l.begin() + 5, l.begin() + 7); },
       [] {
         EXPECT_EQ(gGen2Product, 3);
         EXPECT_EQ(gSpeedoCur.WheelDiameterIn, 24.5L);
       }},
      {"the title in lower case with other blanks",
       [](Lines& l) { l[2] = "   speedo section      "; },
       [] { EXPECT_EQ(gSpeedoCur.WheelDiameterIn, 24.5L); }},
  };
  for (const SpeedoEditCase& c : cases) {
    ResetState();
    Example();
    Lines lines = Section();
    c.edit(lines);
    // Example gives none of these rows a 3, so a 3 after reading means that the row did not
    // arrive. This must follow Section, or the 3 would be written to the file.
    gGen2Product = gExtDataStructNo = 3;
    gVehicleSpeedSensorSignalHex = 3;
    gSpeedoCur.NoOfTeethOnLargeAxleGear = 3;
    std::string next;
    EXPECT_TRUE(ReadSection(SettingsFile_ReadSpeedo, lines, &next)) << c.what;
    EXPECT_EQ(next, "next section") << c.what;
    EXPECT_TRUE(Messages().empty()) << c.what;
    c.check();
  }
}

TEST_F(SpeedoSectionTest, AWrongTitleOrACutSectionIsReportedAndEndsTheFile) {
  struct Case {
    const char* what;
    void (*edit)(Lines& l);
    const char* message;
    unsigned icon;
  };
  // resize(14) keeps indexes 0 to 13, so the lines stop after the large axle gear. Dropping the
  // added line leaves the end-of-section marker as the last line, and that is a read failure too:
  // after a block the reader needs a line behind the marker.
  const Case cases[] = {
      {"another word in the title", [](Lines& l) { l[2] = "Speedo Section 2"; }, kMsgCorruptedData,
       MsgBox_IconExclamation},
      {"cut inside the standard block", [](Lines& l) { l.resize(14); }, kMsgReadFailure, MsgBox_IconError},
      {"the end-of-section line as the last line after a block",
       [](Lines& l) { l.pop_back(); }, kMsgReadFailure, MsgBox_IconError},
  };
  for (const Case& c : cases) {
    ResetState();
    Example();
    Lines lines = Section();
    c.edit(lines);
    std::string next;
    EXPECT_FALSE(ReadSection(SettingsFile_ReadSpeedo, lines, &next)) << c.what;
    EXPECT_EQ(next, "<eof>") << c.what;
    EXPECT_EQ(Messages(), (std::vector<std::string>{c.message})) << c.what;
    EXPECT_EQ(Msg_Recorded()[0].flags & MsgBox_IconMask, c.icon) << c.what;
    EXPECT_EQ(Msg_Recorded()[0].title, " ");
  }
}

}  // namespace
