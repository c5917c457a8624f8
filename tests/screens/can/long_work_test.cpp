// A CAN window's own long work and its actions: while "Get CAN Data"
// captures, every button of the decode window ends the capture before it
// does its work ("View Vehicle" opens a window whose "Live Params" polls by
// itself, "Load ECM" takes the definition and shows its box, "Scale Data"
// its message); in the chassis CAN configuration "View Vehicle" and "Load
// Changes" end the live poll before they act and start it again after, and
// unticking "Enable Chassis CAN Bus" ends it; the I/O monitor's "Show
// Speed" ends its polling before its window polls, and starts it again.
#include <algorithm>
#include <memory>

#include "can_decode_fixture.h"
#include "chassis_can_fixture.h"
#include "long_work_steps.h"
#include "platform/sys/clock.h"
#include "screens/can/can_spec_screen.h"
#include "screens/receivers/live_steps.h"
#include "screens/speed_config/io_monitor.h"
#include "screens/tuning_assistant/velomance_tuning.h"

namespace {

// ---- CAN Bus Decode ----

class CanDecodeLongWork : public CanDecodeTest {
 protected:
  void SetUp() override {
    CanDecodeTest::SetUp();
    AppsDefinition();
    SimCanBus b;
    b.kbps = 250;
    b.frames.push_back({0x98FDD600u, {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80}, 9375});
    Sim_SetCanBus(b);
    // The vehicle window offers "Live Params", whose window polls.
    gPfArdo_PluggingCapable = 1;
    gPfArdo_ExtendedDataStructureFlag = 2;
  }
  static UiHandle sDecode;
  static int sPolls;
  // "Get CAN Data", a few passes of the capture, the act inside it, then
  // the steps after; the window is run and left with Exit.
  static void InsideTheCapture(const std::function<void()>& act, std::vector<LiveWait> after) {
    std::vector<LiveWait> steps;
    steps.push_back(After(0, [] {
      sDecode = Ui_ActiveDialog();
      UiTest_Click(IDC_BUTTON_CanDec_GetData);
    }));
    steps.push_back(After(600, [act] {
      ASSERT_EQ(gCanPolling, 1);
      sPolls = Requests(0x1A);
      ASSERT_GE(sPolls, 2);
      act();
    }));
    for (LiveWait& s : after) steps.push_back(std::move(s));
    steps.push_back(After(0, [] {
      if (Ui_DialogAlive(sDecode)) UiTest_Click(IDC_BUTTON_CanDec_Exit);
    }));
    LiveDrive(std::move(steps));
    EXPECT_EQ(CanDecode_Screen(0), 0);
    EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
    UiTest_DropSteps();
  }
  // The capture has ended, and it polled no more since the act.
  static void ExpectEnded(const std::string& what) {
    EXPECT_EQ(gCanPolling, 0) << what;
    EXPECT_EQ(Requests(0x1A), sPolls) << what << ": no capture pass after the click";
  }
};
UiHandle CanDecodeLongWork::sDecode = 0;
int CanDecodeLongWork::sPolls = 0;

TEST_F(CanDecodeLongWork, ViewVehicleEndsTheCaptureBeforeLiveParamsPolls) {
  static int livePolls = 0;
  InsideTheCapture([] { UiTest_Click(IDC_BUTTON_CanDec_ViewVehicle); },
                   {After(0,
                          [] {
                            EXPECT_EQ(UiTest_Caption(), "View Vehicle/Chassis CAN Parameters");
                            ExpectEnded("the vehicle window opened");
                            livePolls = LiveRequests();
                            UiTest_Click(IDC_CANSPEC_LiveParams);
                          }),
                    After(600,
                          [] {
                            EXPECT_GE(LiveRequests() - livePolls, 2) << "the live window polls";
                            ExpectEnded("the live window polls");
                            UiTest_Key(UiKey_Escape);
                          }),
                    After(0, [] { UiTest_Click(IDC_CANSPEC_Exit); }),
                    After(600, [] {
                      EXPECT_EQ(Ui_ActiveDialog(), sDecode);
                      ExpectEnded("back in the decode window");
                      EXPECT_EQ(Text(IDC_BUTTON_CanDec_GetData), "Get CAN Data");
                    })});
}

TEST_F(CanDecodeLongWork, LoadEcmAndScaleDataEndTheCaptureFirst) {
  for (int button : {IDC_BUTTON_CanDec_LoadEcm, IDC_BUTTON_CanDec_ScaleData}) {
    SCOPED_TRACE(button == IDC_BUTTON_CanDec_LoadEcm ? "Load ECM" : "Scale Data");
    Sim_ClearReceived();
    Msg_ResetRecorder();
    gArdoNew.ArdoCanAppsRec = CanBusRec{};
    CanMsg_MinRaw(gCanAppsMsg) = CanMsg_MaxRaw(gCanAppsMsg) = 7;  // nothing for Scale Data to scale
    Sync();
    InsideTheCapture([button] { UiTest_Click(button); },
                     {After(0,
                            [button] {
                              // The action's box: Load ECM's own window, Scale Data's message.
                              ExpectEnded("the action's box");
                              if (button == IDC_BUTTON_CanDec_LoadEcm) {
                                EXPECT_EQ(gArdoNew.ArdoCanAppsRec.CanId, gCanDecodeMsg.CanId)
                                    << "Load ECM took the definition";
                                EXPECT_EQ(Ui_Caption(Ui_ActiveDialog()), "Load Changes Complete");
                                UiTest_AdvanceMs(1000);  // the box goes by itself
                              } else {
                                ASSERT_EQ(Msg_Recorded().size(), 1u);
                                EXPECT_EQ(Msg_Recorded()[0].text, "Error: Max and Min are equal - nothing to Scale");
                              }
                            }),
                      After(600, [] {
                        EXPECT_EQ(Ui_ActiveDialog(), sDecode);
                        ExpectEnded("after the action");
                      })});
  }
}

// Every button of the window clicked while it captures: the capture ends
// before the button does its work, and no pass follows it. A window the
// button opens is closed with Esc.
TEST_F(CanDecodeLongWork, EveryButtonClickedInsideTheCaptureEndsItFirst) {
  static std::vector<int> buttons;
  InsideTheCapture([] { buttons = UiTest_ClickableButtons(); }, {});
  ASSERT_GE(buttons.size(), 7u);
  const auto closeOpened = [] {
    if (Ui_DialogAlive(sDecode) && Ui_ActiveDialog() != sDecode) UiTest_Key(UiKey_Escape);
  };
  for (int id : buttons) {
    SCOPED_TRACE(id);
    Sim_ClearReceived();
    InsideTheCapture([id] { UiTest_Click(id); }, {After(0, [] { ExpectEnded("the next step"); }),
                                                  After(1000,
                                                        [closeOpened] {
                                                          ExpectEnded("a second later");
                                                          closeOpened();
                                                        }),
                                                  After(0, closeOpened)});
  }
}

// ---- Rd1 Chassis CAN Bus Config ----

UiHandle sChassis = 0;

class ChassisCanLongWork : public ChassisCanTest {
 protected:
  void SetUp() override {
    ChassisCanTest::SetUp();
    Start("ardo-s2-settings");
    gArdoNew.Xds2ChassisCANChassisCANOn = 1;
    gPfArdo_PluggingCapable = 1;  // "View Vehicle" offered
    Sim_SetChassisCanSample(0x65, {});
    Sim_ClearReceived();
  }
};

TEST_F(ChassisCanLongWork, ViewVehicleAndLoadChangesEndThePollFirstAndStartItAgain) {
  for (int id : {IDC_CHCAN_ViewVehicle, IDC_CHCAN_LoadChanges}) {
    SCOPED_TRACE(id);
    static int button, polls;
    button = id;
    RunScreen({[] {
                 sChassis = Ui_ActiveDialog();
                 UiTest_AdvanceMs(250);
               },
               [] {
                 EXPECT_EQ(gChassisCanLiveRun, 1);
                 UiTest_Click(button);
               },
               [] {
                 // Inside the vehicle window or the box.
                 EXPECT_NE(Ui_ActiveDialog(), sChassis) << "the action's window";
                 EXPECT_EQ(gChassisCanLiveRun, 0) << "the poll ended before the action";
                 if (button == IDC_CHCAN_ViewVehicle)
                   UiTest_Click(IDC_CANSPEC_Exit);
                 else
                   UiTest_AdvanceMs(1000);
               },
               [] {
                 polls = LiveRequests();
                 UiTest_AdvanceMs(250);
               },
               [] { UiTest_AdvanceMs(250); },
               [] {
                 EXPECT_EQ(gChassisCanLiveRun, 1) << "the poll started again";
                 EXPECT_GT(LiveRequests(), polls);
                 UiTest_Click(IDC_CHCAN_Exit);
               }});
  }
}

TEST_F(ChassisCanLongWork, UntickingTheChassisBusEndsThePoll) {
  static int polls = 0;
  RunScreen({[] { UiTest_AdvanceMs(250); },
             [] {
               EXPECT_GE(LiveRequests(), 1);
               UiTest_Click(IDC_CHCAN_Enable);
             },
             [] {
               polls = LiveRequests();
               UiTest_AdvanceMs(1000);
             },
             [] {
               EXPECT_EQ(LiveRequests(), polls);
               EXPECT_EQ(gChassisCanLiveRun, 0);
               UiTest_Click(IDC_CHCAN_Exit);
             }});
}

// ---- Ardo1 I/O Monitor ----

class IoMonitorLongWork : public CanSpecTest {};

TEST_F(IoMonitorLongWork, ShowSpeedEndsThePollingFirstAndStartsItAgain) {
  Velomance_ResetState();
  Read("ardo-s2-speeds");
  static UiHandle monitor;
  static int polls;
  LiveDrive({After(600,
                   [] {
                     monitor = Ui_ActiveDialog();
                     ASSERT_EQ(gIoMonitorRun, 1);
                     polls = gIoMonitorPolls;
                     ASSERT_GE(polls, 2);
                     UiTest_Click(IDC_IOMON_ShowSpeed);
                   }),
             After(600,
                   [] {
                     EXPECT_NE(Ui_ActiveDialog(), monitor) << "the tuning window";
                     EXPECT_EQ(gIoMonitorRun, 0) << "the monitor polls no more";
                     EXPECT_EQ(gIoMonitorPolls, polls);
                     UiTest_Key(UiKey_Escape);
                   }),
             After(600, [] {
               EXPECT_EQ(Ui_ActiveDialog(), monitor);
               EXPECT_EQ(gIoMonitorRun, 1) << "the monitor polls again";
               EXPECT_GT(gIoMonitorPolls, polls);
               UiTest_Click(IDC_IOMON_Exit);
             })});
  IoMonitor_Screen(0);
  EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
}

}  // namespace
