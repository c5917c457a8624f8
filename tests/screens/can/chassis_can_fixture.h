// Fixture of the chassis CAN screen tests: the CAN parameter screen's
// fixture (test mode, start values, the simulator behind a Gen 2
// programmer, a plugging-capable module) with the chassis CAN settings
// cleared.
#pragma once

#include <functional>
#include <vector>

#include "can_spec_fixture.h"
#include "screens/can/chassis_can_config.h"
#include "settings/truck_catalogue.h"

class ChassisCanTest : public CanSpecTest {
 protected:
  void SetUp() override {
    CanSpecTest::SetUp();
    gChassisCanType = gChassisCanTypeEdit = 0x101;
    gChassisCanDrvrWork = {};
    for (int32_t* f : {&gArdo_Xds2ChassisCANDrvr1Item, &gArdo_Xds2ChassisCANDrvr2Item, &gArdo_Xds2ChassisCANDrvr3Item,
                       &gArdo_Xds2ChassisCANDrvr4Item, &gArdo_Xds2ChassisCANDrvr1Delay, &gArdo_Xds2ChassisCANDrvr2Delay,
                       &gArdo_Xds2ChassisCANDrvr3Delay, &gArdo_Xds2ChassisCANDrvr4Delay, &gArdo_Xds2IGNKeyOutEN,
                       &gArdo_Xds2InpAENGOff, &gArdo_Xds2InpBENGOff, &gArdo_Xds2InpCENGOff, &gArdo_Xds2InpDENGOff,
                       &gArdo_Xds2ChassisCANUseCANLandSpeed, &gArdo_Xds2ChassisCANUseAltCANOilPres,
                       &gChassisCanAltOilPresSel, &gChassisCanShowBothLandSpeeds,
                       &gArdo_EtcAcceleratorPedalIdleSwitchEnabled, &gXds1WideBandSpeedSensorONEnabled})
      *f = 0;
    ChassisCanLive = {};
    ChassisCanScales = {};
    gChassisCanLiveRun = 0;
  }

  // Runs the screen with the steps given, one per script step.
  static void RunScreen(const std::vector<std::function<void()>>& steps) {
    for (const auto& s : steps) UiTest_Then(s);
    EXPECT_EQ(ChassisCan_Config_Screen(0), 0);
    EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures().front());
  }
  static UiHandle Dlg() { return Ui_ActiveDialog(); }
  static int Selected() { return Ui_ListSelected(Dlg(), IDC_CHCAN_Dialect); }
  static std::string Entry(int index) { return Ui_ListText(Dlg(), IDC_CHCAN_Dialect, index); }
  static void CloseListUnchosen() { Ui_SendCommand(Dlg(), IDC_CHCAN_Dialect, UiCode_CloseUp); }
};

// The index of a catalogue vehicle in the maker list: six dialects, then the
// makers' rows in the order of the main maker list.
inline int MakerListIndex(int32_t code) {
  int index = 6;
  std::vector<std::string> makers;
  Truck_Main_Makers(makers);
  std::vector<VehicleNameRec> rows(kVehNameRecCount);
  for (int m = 0; m < 8; ++m) {
    const int32_t first = Truck_Maker_To_Code(makers[static_cast<size_t>(m)]) + 1;
    if ((first & 0xFF00) == (code & 0xFF00)) return index + (code & 0xFF) - 1;
    index += Truck_Model_Tables(first, gVehSpeedParams, gVehFnrParams, rows, -1);
  }
  return -1;
}
