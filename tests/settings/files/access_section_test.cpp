// The access-control section: whole numbers printed with decimals, the two
// lines of one label, the operator actions and their file copy, the access
// codes, and the section's own value rule.
#include <gtest/gtest.h>

#include <algorithm>

#include "settings/files/settings_file_fixture.h"

namespace {

// Writes the access-control section from the New and single fields, edits its text lines, and
// reads them back to see which fields the reader fills. The fixture sets the product bit first,
// since without it the section is written as a bare frame with no values. The state is global, so
// the tests change or zero a field between writing and reading; otherwise a value left over from
// the setup would look like one taken from the file.
class AccessSectionTest : public SettingsFileTest {
 protected:
  void SetUp() override {
    SettingsFileTest::SetUp();
    gProducts = kProductBitAccessCtrl;
  }
  Lines Section() {
    Lines l = WriteSection(SettingsFile_WriteAccessCtrl);
    // The extra line gives the reader something that follows the section, as in a whole file.
    l.push_back("next");
    return l;
  }
  static bool Has(const Lines& l, const std::string& line) { return std::find(l.begin(), l.end(), line) != l.end(); }
};

TEST_F(AccessSectionTest, LinesAreWrittenWithTheirMasks) {
  gPfAcc_ProgrammableAccessCodes = 1;
  gPfAcc_ProgrammableAccessCodes2 = 0;
  gAccNew.VerticalAccelerometerOrient = 3;
  gAccNew.HornAfterImpactONTimeMS = 250;
  gAccNew.ImpactZPaneCompensationForG = 0.6L;
  gAcc_RFIDCardType = 65535;
  gAccNew.OperatorActions = {255, 0, 0, 0, 0, 0, 0, 9};
  gAcc_ResetAuthorizationCode1 = 65535;
  const Lines l = WriteSection(SettingsFile_WriteAccessCtrl);
  EXPECT_EQ(l.size(), 5u + 7 + 28 + 30 + 1);
  const std::string codes = "Product Feature for Access Control - Programmable Access Codes: ";
  // Both access-code lines carry the same label, so a search by label finds only the first; the
  // second is reached by its position right after it.
  const auto first = std::find(l.begin(), l.end(), codes + "1");
  ASSERT_NE(first, l.end());
  EXPECT_EQ(*(first + 1), codes + "0");
  for (const char* line : {
           "Access Control - Vertical Accelerometer Orientation - X,Y,Z 3,2,1 Resp. : 3.000",
           "Access Control - Horn (After Impact) ON Time [mS]: 250.000",
           "Access Control - Impact Z Pane Compensation (for Gravity): 1",
           "Access Control - RFID Card Type: 65535",
           "Access Control - Access Operator Actions - New Driver Spd Priority: 255",
           "Access Control - Access Operator Actions - Service Params Flags: 9",
           "Access Control - Reset (Authorization) Code 1 : 65535",
           "Access Control - Vehicle Access Authorization Group3 Code ALL : 0",
       })
    EXPECT_TRUE(Has(l, line)) << line;
  EXPECT_EQ(gAccNew.OperatorActions, (AccessOperatorActions{255, 0, 0, 0, 0, 0, 0, 9})) << "saving keeps New";
  EXPECT_EQ(gAcc_AccessOperatorActionsServic2, 9) << "the file copy is refreshed";

  // With no product bit only the frame is left: the title between empty lines and the end marker.
  gProducts = 0;
  EXPECT_EQ(WriteSection(SettingsFile_WriteAccessCtrl),
            (Lines{"", "", std::string(33, ' ') + "Access Control Section", "", "", " ********** EOS ********** "}));
}

TEST_F(AccessSectionTest, OperatorActionsReachTheCurrentSettingsOnlyWhenAllEightLinesCame) {
  gAccNew.OperatorActions = {1, 2, 3, 4, 5, 6, 7, 8};
  Lines full = Section();
  // An old date makes the update visible: reading the complete set of actions must replace it with
  // the fixture's date.
  gAccCur.ImpactDataEditDate = "01-01-2020";
  ASSERT_TRUE(ReadSection(SettingsFile_ReadAccessCtrl, full));
  EXPECT_EQ(gAccCur.OperatorActions, (AccessOperatorActions{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(gAccCur.ActionConfig, gAccCur.OperatorActions);
  EXPECT_EQ(gAccCur.AccessOperatorActions, gAccCur.OperatorActions);
  EXPECT_EQ(gAccCur.ImpactDataEditDate, "03-05-2024") << "the impact data were edited today";

  // An older file whose standard block ends after five of the eight lines.
  gAccCur.OperatorActions = {};
  gAccCur.ImpactDataEditDate = "01-01-2020";
  Lines cut = full;
  const auto sixth =
      std::find(cut.begin(), cut.end(), "Access Control - Access Operator Actions - Critical Params Flags: 6");
  ASSERT_NE(sixth, cut.end());
  // Lines six, seven and eight go, so five valid values remain in the file. None of them may reach
  // the current settings, and the edit date must stay too.
  cut.erase(sixth, sixth + 3);
  ASSERT_TRUE(ReadSection(SettingsFile_ReadAccessCtrl, cut));
  EXPECT_EQ(gAccCur.OperatorActions, AccessOperatorActions{});
  EXPECT_EQ(gAccCur.ImpactDataEditDate, "01-01-2020");

  // A hand-edited byte beyond its range keeps its low 8 bits.
  std::replace(full.begin(), full.end(), std::string("Access Control - Access Operator Actions - New Driver Flags: 2"),
               std::string("Access Control - Access Operator Actions - New Driver Flags: 256"));
  // 256 is 0x100, so its low 8 bits are 0.
  ASSERT_TRUE(ReadSection(SettingsFile_ReadAccessCtrl, full));
  EXPECT_EQ(gAccCur.OperatorActions[1], 0);
}

TEST_F(AccessSectionTest, ReadsIntoCurrentTwinsAndSingleCodesWithoutTheBlankAfterTheColon) {
  gAcc_RFIDCardType = 3;
  gAcc_VehicleAccessAuthorizationG24 = 4321;
  Lines l = Section();
  // The value now follows the colon directly, as in "ForkLift=5:5", and must still be read as 5.
  std::replace(l.begin(), l.end(), std::string("Access Control - Vehicle Category, Tugger=4, ForkLift=5: 0"),
               std::string("Access Control - Vehicle Category, Tugger=4, ForkLift=5:5"));
  // Zeroing both after the write separates the two kinds of field: the card type comes back in
  // gAccCur and leaves this variable at 0, while the authorization code has this variable as its
  // destination and returns to 4321.
  gAcc_RFIDCardType = 0;
  gAcc_VehicleAccessAuthorizationG24 = 0;
  ASSERT_TRUE(ReadSection(SettingsFile_ReadAccessCtrl, l));
  EXPECT_EQ(gAccCur.VehicleCategoryTugger4ForkL, 5);
  EXPECT_EQ(gAccCur.RFIDCardType, 3);
  EXPECT_EQ(gAcc_RFIDCardType, 0) << "the New card type stays as it was";
  EXPECT_EQ(gAcc_VehicleAccessAuthorizationG24, 4321);
}

}  // namespace
