// The vehicle IDs dialog: the VIN format, the edits with their limits, the
// boxes a module without telematics lacks, the firmware line, and what
// closing copies into the telematics New settings.
#include "fleet_fixture.h"

#include "app/vehicle/vehicle_ids.h"
#include "app/vehicle/vehicle_screens.h"

namespace {

TEST(VinFormat, GroupsOfFourFromTheEnd) {
  struct Case {
    int32_t on;
    std::string vin, shown;
  };
  const Case cases[] = {
      {1, "ABCDEFGHJKLMNPRST", "A-BCDE-FGHJ-KLMN-PRST"},
      {1, "ABCDEFGHJKLMNPRS", "ABCD-EFGH-JKLM-NPRS"},
      {1, "ABC", "ABC"},
      {1, "", ""},
      {0, "ABCDEFGHJKLMNPRST", "ABCDEFGHJKLMNPRST"},
      {0, std::string(40, 'V'), std::string(31, 'V')},
  };
  for (const Case& c : cases) EXPECT_EQ(Vin_Format(c.on, c.vin), c.shown) << c.vin;
  EXPECT_EQ(Vin_Format(1, std::string(31, 'V')).size(), 38u);
}

class VehIds : public FleetTest {
 protected:
  void OnScreen(std::vector<std::function<void()>> steps) {
    for (auto& s : steps) UiTest_Then(s);
    UiTest_Then([] { UiTest_Click(IDC_VI_Exit); });
    VehIds_Program_Screen(0);
    EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
  }
};

// A telematics module: the boxes show the telematics New texts; edits are
// cleaned, cut and clamped; closing with the program box ticked copies the
// texts into New and leaves the plain VIN.
TEST_F(VehIds, EditsAreTakenWithTheirLimitsAndCopiedOnClose) {
  gProducts = 0x180;
  gTelemNew.Company = "Telem Co";
  gTelemNew.VINNo = "\"AB-CD\"";
  gTelemNew.AssignedVehicleID = 0x10000 + 42;
  gVehFacility = "Plant North";
  gProgramIdsMark = 0;
  struct Edit {
    int id;
    std::string typed, shown;
  };
  const Edit edits[] = {
      {IDC_VI_VehicleId, "70000", "65535"},
      {IDC_VI_Group, "-1", "0"},
      {IDC_VI_FacilityId, "12.6", "13"},
      {IDC_VI_Major, "abc", "1"},  // the box shows 0: typing "0" would be no edit
      {IDC_VI_Major, "0", "1"},
      {IDC_VI_Major, "300", "255"},
      {IDC_VI_Major + 1, "-5", "0"},
      {IDC_VI_Major + 3, "7", "7"},
      {IDC_VI_Company, std::string(40, 'C'), std::string(31, 'C')},
      {IDC_VI_Vin, " \"ABC-DEFGHJKLMNPRST\" ", "A-BCDE-FGHJ-KLMN-PRST"},
  };
  OnScreen({[&] {
    EXPECT_EQ(UiTest_Text(IDC_VI_Company), "Telem Co");
    EXPECT_EQ(UiTest_Text(IDC_VI_Vin), "AB-CD") << "quotes removed, shown as stored";
    EXPECT_TRUE(UiTest_Checked(IDC_VI_FormatVin)) << "the stored VIN has a dash";
    EXPECT_EQ(UiTest_Text(IDC_VI_VehicleId), "42");
    EXPECT_EQ(UiTest_Text(IDC_VI_Facility), "Plant North");
    EXPECT_FALSE(UiTest_Checked(IDC_VI_Program));
    for (const Edit& e : edits) {
      UiTest_Type(e.id, e.typed);
      EXPECT_EQ(UiTest_Text(e.id), e.shown) << e.typed;
    }
    UiTest_Click(IDC_VI_FormatVin);  // off: the plain VIN
    EXPECT_EQ(UiTest_Text(IDC_VI_Vin), "ABCDEFGHJKLMNPRST");
    UiTest_Click(IDC_VI_FormatVin);
    UiTest_Click(IDC_VI_Program);
  }});
  EXPECT_EQ(gVehicleIdNo, 65535);
  EXPECT_EQ(gGroupId, 0);
  EXPECT_EQ(gVehFacilityId, 13u);
  EXPECT_EQ(gSettingsVersion[3], 255);
  EXPECT_EQ(gSettingsVersion[2], 0);
  EXPECT_EQ(gSettingsVersion[0], 7);
  EXPECT_EQ(gProgramIdsMark, 0x55);
  EXPECT_EQ(gTelemNew.Company, std::string(31, 'C'));
  EXPECT_EQ(gTelemNew.VINNo, "A-BCDE-FGHJ-KLMN-PRST") << "as shown, so the next opening formats again";
  EXPECT_EQ(gTelemNew.AssignedVehicleID, 65535);
  EXPECT_EQ(gTelemNew.FacilityName, "Plant North");
  EXPECT_EQ(gVehVin, "ABCDEFGHJKLMNPRST") << "the plain VIN for the vehicle screens";
  EXPECT_EQ(gVinFormatOn, 1);
}

// The focus going round every box with nothing typed takes nothing: a VIN
// whose dash is not where the format puts one stays as the module gave it,
// and a company name longer than a box takes is not cut.
TEST_F(VehIds, TheFocusPassingThroughTakesNothing) {
  gProducts = 0x180;
  gTelemNew.Company = std::string(40, 'C');
  gTelemNew.VINNo = "AB-CD";
  gTelemNew.AssignedVehicleID = 42;
  gProgramIdsMark = 0;
  OnScreen({[&] {
    for (int round = 0; round < 2; ++round)
      for (int id : std::initializer_list<int>{IDC_VI_Company, IDC_VI_Facility, IDC_VI_Vin, IDC_VI_Model,
                                               IDC_VI_FacilityId, IDC_VI_VehicleId, IDC_VI_Group, IDC_VI_Major,
                                               IDC_VI_Major + 3})
        UiTest_Focus(id);
    UiTest_Focus(IDC_VI_Company);
    EXPECT_EQ(UiTest_Text(IDC_VI_Vin), "AB-CD");
    UiTest_Click(IDC_VI_Program);
  }});
  EXPECT_EQ(gTelemNew.VINNo, "AB-CD");
  EXPECT_EQ(gTelemNew.Company, std::string(40, 'C'));
  EXPECT_EQ(gTelemNew.AssignedVehicleID, 42);
}

// Without telematics and without the speed-control group flag 2: the
// telematics boxes and the group are disabled with their placeholders, the
// version stays editable; closing with the mark clear copies nothing.
TEST_F(VehIds, WithoutTelematicsTheBoxesShowPlaceholdersAndNothingIsCopied) {
  gProducts = 0x04;
  gPfArdo_ExtendedDataStructureFlag = 0;
  gTelemNew.Company = "Untouched";
  gProgramIdsMark = 0;
  gFirmwareVersion[2] = 1;
  gFirmwareVersion[1] = 0;
  gFirmwareVersion[0] = 7;
  OnScreen({[&] {
    const std::pair<int, const char*> placeholders[] = {
        {IDC_VI_Company, "N/A"},        {IDC_VI_Facility, "N/A"},         {IDC_VI_Vin, "N/A"},
        {IDC_VI_Model, "N/A"},          {IDC_VI_VehicleId, "xxxxx"},      {IDC_VI_FacilityId, "xxxxxxxxxx"},
        {IDC_VI_Group, "xxxxx"},
    };
    for (const auto& [id, text] : placeholders) {
      EXPECT_EQ(UiTest_Text(id), text) << id;
      EXPECT_FALSE(UiTest_Enabled(id)) << id;
    }
    EXPECT_TRUE(UiTest_Enabled(IDC_VI_Major));
    EXPECT_EQ(UiTest_Text(IDC_VI_Firmware), "FirmWare Version:  1.0.7");
    UiTest_Type(IDC_VI_Major + 2, "9");
  }});
  EXPECT_EQ(gSettingsVersion[1], 9);
  EXPECT_EQ(gTelemNew.Company, "Untouched");
  gPfArdo_ExtendedDataStructureFlag = 2;
  gFirmwareVersion[2] = gFirmwareVersion[1] = gFirmwareVersion[0] = 0;
  OnScreen({[&] {
    EXPECT_TRUE(UiTest_Enabled(IDC_VI_Group));
    EXPECT_EQ(UiTest_Text(IDC_VI_Firmware), "FirmWare Version: nnn.nnn.nnn");
    UiTest_Click(IDC_VI_Program);
  }});
  EXPECT_EQ(gTelemNew.Company, gCompany) << "a ticked box copies even without telematics";
}

}  // namespace
