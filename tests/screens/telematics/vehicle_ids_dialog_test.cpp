// The vehicle identity dialog: its own ranges (1..65535), the VIN kept as
// typed at 31 characters and never empty, "Next ID" at the top of the
// range, and the main window's hot key held off while it is open.
#include "telem_fixture.h"

#include "foundation/program_folders.h"
#include "screens/telematics/vehicle_ids_dialog.h"

namespace {

// Adds nothing to the fixture; it gives these tests their own suite name, which also goes into the
// names of their screenshots.
class VehicleIdsDialog : public TelemDialogTest {};

// Opening alone is enough to write to New: no step types anything, yet the raised numbers and the
// one-blank VIN are stored afterwards.
TEST_F(VehicleIdsDialog, OpeningRaisesUnsetNumbersAndFillsAnEmptyVin) {
  gTelemNew.AssignedVehicleID = 0;
  gTelemNew.AssignedVehicleGroupNo = 0;
  gTelemNew.VINNo = "";
  OnDialog(VehicleIds_Dialog, {[] {
             EXPECT_EQ(UiTest_Caption(), "VIN, Vehicle ID, Vehicle Group Input");
             EXPECT_EQ(UiTest_Text(IDC_VID_VehicleId), "1");
             EXPECT_EQ(UiTest_Text(IDC_VID_Group), "1");
             EXPECT_EQ(UiTest_Text(IDC_VID_Vin), " ");
             EXPECT_EQ(gHotKeyScreenOpen2, 1);
           }});
  EXPECT_EQ(gHotKeyScreenOpen2, 0);
  EXPECT_EQ(gTelemNew.AssignedVehicleID, 1);
  EXPECT_EQ(gTelemNew.AssignedVehicleGroupNo, 1);
  EXPECT_EQ(gTelemNew.VINNo, " ");

  gTelemNew.VINNo = std::string(40, 'V');
  gTelemNew.AssignedVehicleGroupNo = 70000;
  // With no steps only the closing Esc runs, so the cut from 40 to 31 characters and the clamp
  // from 70000 to 65535 come from opening and closing alone.
  OnDialog(VehicleIds_Dialog, {});
  EXPECT_EQ(gTelemNew.VINNo, std::string(31, 'V'));
  EXPECT_EQ(gTelemNew.AssignedVehicleGroupNo, 65535);
}

TEST_F(VehicleIdsDialog, BoxesKeepTheirRangesAndNextIdStopsAtTheTop) {
  struct Edit {
    int id;
    const char* typed;
    const char* shown;
  };
  // The entries run in order in one open dialog, so the last entry for a box decides what it holds
  // afterwards: 65535 for the vehicle ID, 2 for the group and a single blank for the VIN.
  const Edit edits[] = {
      {IDC_VID_VehicleId, "0", "1"},         {IDC_VID_VehicleId, "abc", "1"},
      {IDC_VID_VehicleId, "70000", "65535"}, {IDC_VID_Group, "-8", "1"},
      {IDC_VID_Group, "2.5", "2"},           {IDC_VID_Vin, "1HG-BH.41:JX", "1HG-BH.41:JX"},
      {IDC_VID_Vin, "", " "},
  };
  OnDialog(VehicleIds_Dialog, {[&] {
             for (const Edit& e : edits) {
               UiTest_Type(e.id, e.typed);
               EXPECT_EQ(UiTest_Text(e.id), e.shown) << e.typed;
             }
             // The table left the ID at 65535, so this click has no higher number to go to and
             // must leave it there instead of wrapping.
             UiTest_Click(IDC_VID_NextId);
             EXPECT_EQ(UiTest_Text(IDC_VID_VehicleId), "65535");
             UiTest_Type(IDC_VID_VehicleId, "41");
             UiTest_Click(IDC_VID_NextId);
             EXPECT_EQ(UiTest_Text(IDC_VID_VehicleId), "42");
             // Typed again because the table ended with the VIN emptied to a blank, and the stored
             // text is checked below.
             UiTest_Type(IDC_VID_Vin, "1HG-BH.41:JX");
           }});
  EXPECT_EQ(gTelemNew.AssignedVehicleID, 42);
  EXPECT_EQ(gTelemNew.AssignedVehicleGroupNo, 2);
  EXPECT_EQ(gTelemNew.VINNo, "1HG-BH.41:JX") << "separators stay in this dialog";
}

}  // namespace
