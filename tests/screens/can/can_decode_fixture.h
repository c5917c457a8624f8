// Fixture of the CAN bus decode window tests: the CAN parameter screen's
// fixture (toolkit test mode, start values, the simulator behind a Gen 2
// programmer) with the decode window's state cleared, a speed-control module
// at 0x65 and a CAN-based APPS module with CAN-based speed unless a test
// says otherwise.
#pragma once

#include "can_spec_fixture.h"
#include "screens/can/can_decode.h"

class CanDecodeTest : public CanSpecTest {
 protected:
  void SetUp() override {
    CanSpecTest::SetUp();
    gCanAppsMsg = gCanSpeedMsg = gCanDecodeMsg = CanMsgSpec{};
    gCanDecodeSpeed = gCanDecodeSpeedPrev = 0;
    gCanVehicleIndex = 1;
    gCanVehicleCode = 0;
    gCanUseMask = 0;
    gCanUseStart = -1;
    gCanUseLength = 0;
    gCanTopIdsOnly = 0;
    gCan2ndChassisVeh = 0;
    gCanSpeedOn = 0;
    gCanCfgMaxSpeedMph = 0;
    gSpeedConvStaged = {};
    gVehCanParamsStaged = {};
    gCanIdCaptureStarted = gCanPolling = 0;
    gCanRxErrWarn = gCanRxBusPassive = gCanRxErrCount = gCanTxErrCount = 0;
    gHotKeyScreenOpen1 = 0;
    saved_ = Saved{gXds1WideBandSpeedSensorONEnabled, gArdo_EnableUpto15SecAPSSFaultDelayOnStartUp,
                   gArdo_Xds1JoyStickAPPSTurnedONEnabled, gArdo_Xds2ChassisCANUseCANLandSpeed,
                   gWOTApps1V, gWOTApps2V, gIdleApps1V, gIdleApps2V};
    Start("ardo-s2-settings");
    Features(true, true);
  }

  // The shared settings a vehicle row or Load ECM writes go back as they were.
  void TearDown() override {
    gXds1WideBandSpeedSensorONEnabled = saved_.wideBand;
    gArdo_EnableUpto15SecAPSSFaultDelayOnStartUp = saved_.faultDelay;
    gArdo_Xds1JoyStickAPPSTurnedONEnabled = saved_.joystick;
    gArdo_Xds2ChassisCANUseCANLandSpeed = saved_.landSpeed;
    gWOTApps1V = saved_.wot1;
    gWOTApps2V = saved_.wot2;
    gIdleApps1V = saved_.idle1;
    gIdleApps2V = saved_.idle2;
    CanSpecTest::TearDown();
  }

  // The CAN features of the module: CAN-based APPS, CAN-based speed, and
  // both rate groups with the vehicle list.
  static void Features(bool canApps, bool canSpeed) {
    gPfArdo_CANBasedApps = canApps ? 1 : 0;
    gPfArdo_CANBasedAppsCANBasedSpeedEnabled = canSpeed ? 1 : 0;
    gPfArdo_CANSpeed800KbpsSupported = 1;
    gPfArdo_EnhancedLowForksCANReverse = 1;
    gPfArdo_CANBusSpeedDiagnosticsEnabled = 1;
  }
  // The APPS definition the window opens on: at 250 kbit/s, 87 %.
  static void AppsDefinition(uint32_t id = 0x18FDD600, uint32_t ext = 1) {
    gCanAppsMsg.CanId = id;
    gCanAppsMsg.CanIdExtended = ext;
    gCanAppsMsg.BitRate = 250;
    gCanAppsMsg.SamplePointPct = 87;
    gCanAppsMsg.ScaleFactor = 1;
    gCanAppsMsg.A1ByteLength = 1;
    gCanAppsMsg.A2ByteLength = 1;
    CanMsg_MaxRaw(gCanAppsMsg) = 255;
    Sync();
  }
  // Opening reloads the working definitions when the New ones changed (a
  // READ, an opened file): a test that sets them sets both.
  static void Sync() {
    gArdoNew.ArdoCanAppsRec = gCanAppsMsg;
    gArdoNew.ArdoChassisCanRec = gCanSpeedMsg;
    gCanVehicleConfig = gCanVehicleCode;
  }
  // Runs the window with the steps queued; every step ran as scripted.
  static void Run() {
    UiTest_Then([] { UiTest_Click(IDC_BUTTON_CanDec_Exit); });
    EXPECT_EQ(CanDecode_Screen(0), 0);
    EXPECT_TRUE(UiTest_Failures().empty());
  }
  static std::string Text(int id) { return UiTest_Text(id); }
  static int Requests(uint8_t sub) {
    int n = 0;
    for (const auto& f : Sim_Received())
      if (f.size() > 3 && f[0] == 0x65 && f[2] == 0x41 && f[3] == sub) ++n;
    return n;
  }
  struct Saved {
    int32_t wideBand, faultDelay, joystick, landSpeed;
    Real wot1, wot2, idle1, idle2;
  };
  Saved saved_{};

  static std::vector<uint8_t> LastRequest(uint8_t sub) {
    const auto& r = Sim_Received();
    for (auto it = r.rbegin(); it != r.rend(); ++it)
      if (it->size() > 3 && (*it)[0] == 0x65 && (*it)[2] == 0x41 && (*it)[3] == sub) return *it;
    return {};
  }
};
