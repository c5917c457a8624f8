// The live CAN parameters view: no polling without the extended data
// structure 2, the values of a pass, the latching indicators, and the end
// of polling on a failed or short reply and when the window closes.
#include "can_spec_fixture.h"

namespace {

constexpr UiColor kRed = Ui_Rgb(255, 0, 0);
constexpr UiColor kGreen = Ui_Rgb(0, 255, 0);

// Reads from the active dialog, so it has to run inside a queued step, while the live window is
// open.
UiColor Lamp(int id) { return Ui_GetBackground(Ui_ActiveDialog(), id); }
// Advances the harness clock; the steps rely on 250 ms being enough for at least one poll.
void NextPass() { UiTest_AdvanceMs(250); }

class CanLiveTest : public CanSpecTest {
 protected:
  void SetUp() override {
    CanSpecTest::SetUp();
    Start("ardo-s2-settings");
    // The flags have to follow the base SetUp, which zeroes every product feature flag. The value
    // 2 is what allows polling; the first test shows that 0 and 1 do not.
    gPfArdo_ExtendedDataStructureFlag = 2;
    gPfArdo_DualCANChassisCANBusDataStruct = 1;
    gPfArdo_0SpeedCapableAppsIdle = 1;
    gPfArdo_MoreFlgsAuxIGNEN = 1;
    // With 5 V full scale, a raw sample of 614 becomes 614 * 5 / 1024 = 2.998 V.
    gInputFullScale = 5;
    gIdleApps1V = 1;
    gWOTApps1V = 4;
    gIdleApps2V = 2;
    gWOTApps2V = 2;  // equal: the percentage shows 0
    // Speed calibration: 100 Hz corresponds to 20.00, with the multiplier held in 1/256 steps. A
    // 62.50 Hz signal therefore shows 62.5 * 20 / 100 = 12.50.
    gSpeedConvDivWork = 100;
    gSpeedConvMulWork = 20 * 256;
    for (int e : {kCanParamSteer, kCanParamOperator, kCanParamAuxIgn, kCanParamParkFoot, kCanParamAltFoot,
                  kCanParamTach}) {
      uint8_t* p = gCanParamWork[e].data();
      Set32(p, kPar_CanId, 0x100u + static_cast<uint32_t>(e));
      // Bit 0 switches the parameter on; an entry left at zero keeps its signal from being read.
      CanBytes_Set(p, kPar_Flags, 2, 1);
      // 8192 acts as a factor of one: the tests below see raw 2000 as 2,000 and raw 1024 as
      // 1024.00.
      CanBytes_Set(p, kPar_Scale, 2, 8192);
    }
  }
};

TEST_F(CanLiveTest, WithoutExtendedDataStructure2NothingIsAsked) {
  for (int32_t flag : {0, 1}) {
    gPfArdo_ExtendedDataStructureFlag = flag;
    Sim_ClearReceived();
    // Steps are queued before the screen call because that call returns only after the window
    // closes. The last step must therefore click 3605, or the test would not get past the call.
    UiTest_Then([] { UiTest_AdvanceMs(2000); });
    UiTest_Then([] {
      EXPECT_EQ(LiveRequests(), 0);
      EXPECT_EQ(Lamp(3622), kRed);
      EXPECT_TRUE(UiTest_Checked(3636)) << "the configuration is shown";
      EXPECT_EQ(UiTest_Text(3633), "100");
      EXPECT_EQ(UiTest_Text(3635), "20.00");
      UiTest_Click(3605);
    });
    CanSpec_Live_Screen(0);
  }
  EXPECT_TRUE(UiTest_Failures().empty());
}

TEST_F(CanLiveTest, APassShowsEverySignalAndIndicatorsLatch) {
  SimCanLiveSample s;
  s.apps1 = 614;          // 3.0 V
  s.apps2 = 0;
  s.period1 = 1000;       // 62.50 Hz
  s.period2 = 0;          // no signal: 0.95 Hz
  // The byte is taken as signed, so 0xFF gives -1 and not 255.
  s.steer = 0xFF;         // -1 degree
  s.oper = 1u << 3;       // seat belt only
  s.gear = 2;
  s.dirSelected = 0x81;   // reverse
  s.dirVehicle = 2;       // neither: seven blanks
  s.park = 1;
  s.foot = 0;
  s.tach = 2000;
  s.aux = 1024;
  // The truck stands still until the first step; polls may run before it.
  const SimCanLiveSample quiet{{}, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  Sim_SetCanLiveSample(0x65, quiet);
  UiTest_Then([s] {
    UiTest_Shot("live-opening");
    for (int id : {3622, 3639, 3655, 3668, 3684, 3703}) EXPECT_EQ(Lamp(id), kRed) << id;
    Sim_SetCanLiveSample(0x65, s);
    NextPass();
  });
  UiTest_Then([] {
    UiTest_Shot("live");
    EXPECT_EQ(UiTest_Text(3667), "2.998");
    // Position between idle and wide open: (2.998 - 1) / (4 - 1) = 66.602 %.
    EXPECT_EQ(UiTest_Text(3661), "66.602");
    EXPECT_EQ(Lamp(3668), kGreen);
    EXPECT_EQ(UiTest_Text(3670), "0.000");
    // Idle and wide-open voltages are both 2 V, so the span is zero and the percentage has to come
    // out as 0 without a division by it.
    EXPECT_EQ(UiTest_Text(3664), "0.000");
    EXPECT_EQ(Lamp(3671), kRed);
    EXPECT_EQ(UiTest_Text(3621), "62.50");
    EXPECT_EQ(Lamp(3622), kGreen);
    EXPECT_EQ(UiTest_Text(3624), "0.95");
    // A period of 0 still shows a frequency, but it does not count as a signal, so the lamp stays
    // red.
    EXPECT_EQ(Lamp(3625), kRed);
    EXPECT_EQ(UiTest_Text(3627), "12.50");
    EXPECT_EQ(UiTest_Text(3638), "-1.00");
    EXPECT_EQ(Lamp(3639), kGreen);
    EXPECT_EQ(UiTest_Text(3654), "On");
    EXPECT_EQ(UiTest_Text(3645), "Off");
    EXPECT_EQ(UiTest_Text(3651), "Off");
    EXPECT_EQ(Lamp(3655), kGreen);
    EXPECT_EQ(Lamp(3646), kRed);
    EXPECT_EQ(UiTest_Text(3682), "Rev");
    EXPECT_EQ(Lamp(3684), kGreen);
    EXPECT_EQ(UiTest_Text(3674), "Reverse");
    EXPECT_EQ(UiTest_Text(3678), "       ");
    // The lamp follows the raw value, not the text: 2 names no direction, yet it is nonzero and
    // turns the lamp green.
    EXPECT_EQ(Lamp(3679), kGreen);
    EXPECT_EQ(UiTest_Text(3702), "1") << "scaled, not bit mode";
    EXPECT_EQ(UiTest_Text(3705), "0");
    EXPECT_EQ(Lamp(3703), kGreen);
    EXPECT_EQ(Lamp(3706), kRed);
    EXPECT_EQ(UiTest_Text(3688), "2,000");
    EXPECT_EQ(UiTest_Text(3694), "1024.00");
    // The signals go quiet: the indicators stay green.
    Sim_SetCanLiveSample(0x65, SimCanLiveSample{{}, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    NextPass();
  });
  UiTest_Then([] {
    EXPECT_EQ(UiTest_Text(3682), "Neutral");
    EXPECT_EQ(UiTest_Text(3638), "0.00");
    for (int id : {3622, 3639, 3655, 3668, 3684, 3703}) EXPECT_EQ(Lamp(id), kGreen) << id;
    UiTest_Click(3605);
  });
  CanSpec_Live_Screen(0);
  EXPECT_TRUE(UiTest_Failures().empty());
  EXPECT_EQ(gCanLiveRun, 0);
}

// Opens the window anew for each gear code. From 4 up the forward gear is the code minus 3 (9 is
// Forw 6); reverse counts down from 256 (252 is Rev 4). Codes 0 and 3 leave the lamp red, while 10
// has no name but still lights it. Code 3 following code 1 also shows that a latched lamp does not
// carry over to the next opening.
TEST_F(CanLiveTest, GearsDirectionsAndBrakeModes) {
  struct Case {
    uint8_t gear;
    const char* shown;
    bool green;
  };
  static const Case cases[] = {{0, "N/A", false}, {1, "N/A", true},    {3, "Neutral", false}, {4, "Forw 1", true},
                               {9, "Forw 6", true}, {255, "Rev 1", true}, {252, "Rev 4", true}, {10, "N/A", true}};
  // Park and foot brake as switch bits 2 and 7 of their bytes.
  uint8_t* brakes = gCanParamWork[kCanParamParkFoot].data();
  // Flag bit 5 selects bit mode. The scale and offset fields then hold bit numbers, 2 for the park
  // brake and 7 for the foot brake, instead of a conversion.
  CanBytes_Set(brakes, kPar_Flags, 2, 1u | (1u << 5));
  CanBytes_Set(brakes, kPar_Scale, 2, 2);
  CanBytes_Set(brakes, kPar_Offset, 2, 7);
  for (const Case& c : cases) {
    SimCanLiveSample s;
    s.gear = c.gear;
    s.park = 1u << 2;
    s.foot = 0x7F;  // bit 7 clear
    Sim_SetCanLiveSample(0x65, s);
    UiTest_Then([] { NextPass(); });
    UiTest_Then([&c] {
      EXPECT_EQ(UiTest_Text(3682), c.shown) << int(c.gear);
      EXPECT_EQ(Lamp(3684) == kGreen, c.green) << int(c.gear);
      EXPECT_EQ(UiTest_Text(3702), "Applied");
      EXPECT_EQ(UiTest_Text(3705), "Released");
      UiTest_Click(3605);
    });
    CanSpec_Live_Screen(0);
  }
  EXPECT_TRUE(UiTest_Failures().empty());
}

TEST_F(CanLiveTest, WideBandAndAMissingTopSpeed) {
  gXds1WideBandSpeedSensorONEnabled = 1;
  gSpeedConvDivWork = 0;
  gCanParamWork[kCanParamOperator] = {};  // operator present off: the byte is not read
  SimCanLiveSample s;
  s.period1 = 1000;
  // Sets bits 3 to 7, so the switches would read On if the disabled parameter were still
  // evaluated.
  s.oper = 0xF8;
  Sim_SetCanLiveSample(0x65, s);
  UiTest_Then([] { NextPass(); });
  UiTest_Then([] {
    // Wide band multiplies the frequency by four: a period of 1000 gives 250.00 Hz instead of
    // 62.50.
    EXPECT_EQ(UiTest_Text(3621), "250.00");
    EXPECT_EQ(UiTest_Text(3627), "0.00") << "no division by a top speed of 0 Hz";
    EXPECT_EQ(Lamp(3628), kRed);
    for (int id : {3645, 3648, 3651, 3654, 3657}) EXPECT_EQ(UiTest_Text(id), "Off") << id;
    EXPECT_FALSE(UiTest_Checked(3640));
    UiTest_Click(3605);
  });
  CanSpec_Live_Screen(0);
  // The setting is a global; back at 0, a period of 1000 reads 62.50 Hz again, as the other tests
  // expect.
  gXds1WideBandSpeedSensorONEnabled = 0;
  EXPECT_TRUE(UiTest_Failures().empty());
}

TEST_F(CanLiveTest, AFailedOrShortReplyEndsPollingAndTheScreenStays) {
  struct Case {
    const char* what;
    SimFaultKind fault;
  };
  const Case cases[] = {{"silence", SimFault_Silence}, {"short reply", SimFault_ShortReply},
                        {"wrong echo", SimFault_WrongEcho}};
  for (const Case& c : cases) {
    Sim_ClearReceived();
    Msg_ResetRecorder();
    UiTest_Then([] { NextPass(); });
    UiTest_Then([&c] {
      EXPECT_GE(LiveRequests(), 1);
      // Injected after a good pass, so that there are values on the screen which the failed poll
      // must leave alone.
      Sim_InjectFault(c.fault, 1, kSimFaultAlways);
      NextPass();
    });
    UiTest_Then([] { UiTest_AdvanceMs(2000); });
    UiTest_Then([&c] {
      EXPECT_EQ(gCanLiveRun, 0) << c.what;
      EXPECT_EQ(UiTest_Text(3621), "62.50") << c.what << ": the last values stay";
      UiTest_Click(3605);
    });
    const int polls = LiveRequests();
    CanSpec_Live_Screen(0);
    // The fault is set to repeat always; left in place, it would also spoil the good first pass of
    // the next case.
    Sim_ClearFaults();
    EXPECT_GE(LiveRequests(), polls);
  }
  // A reply that ends before the bytes a pass reads (the steady-throttle
  // sample of 64 data bytes) is a failed poll, without a link message.
  Sim_SetLiveSample(0x65);
  // Drops whatever the fault cases recorded, so the message count at the end covers this reply
  // alone.
  Msg_ResetRecorder();
  Sim_ClearReceived();
  UiTest_Then([] { NextPass(); });
  UiTest_Then([] { NextPass(); });
  UiTest_Then([] {
    // Two passes of time went by but one request was sent: the first failed poll ended the
    // polling.
    EXPECT_EQ(LiveRequests(), 1);
    EXPECT_EQ(gCanLiveRun, 0);
    UiTest_Click(3605);
  });
  CanSpec_Live_Screen(0);
  EXPECT_EQ(Msg_Recorded().size(), 0u);
  EXPECT_TRUE(UiTest_Failures().empty());
}

TEST_F(CanLiveTest, OpenedFromTheParameterScreenAndClosedInsideThePump) {
  gPfArdo_PluggingCapable = 1;
  UiTest_Then([] { UiTest_Click(IDC_CANSPEC_LiveParams); });
  // Static, so the steps can use it without a capture and it can still be read after the screen
  // returns.
  static int polls = 0;
  UiTest_Then([] { NextPass(); });
  UiTest_Then([] {
    polls = LiveRequests();
    UiTest_Key(UiKey_Escape);  // inside the live loop's pump
  });
  UiTest_Then([] {
    UiTest_AdvanceMs(1000);
    EXPECT_EQ(LiveRequests(), polls) << "no poll after the window closed";
    EXPECT_EQ(gCanLiveRun, 0);
    // Closing the live view returns to the parameter screen, which has to be closed by its own
    // Exit click.
    EXPECT_EQ(Ui_Caption(Ui_ActiveDialog()), "View Vehicle/Chassis CAN Parameters");
    UiTest_Click(IDC_CANSPEC_Exit);
  });
  CanSpec_View_Screen(0);
  // Makes the equal counts above meaningful: polling really ran before Escape.
  EXPECT_GE(polls, 1);
  EXPECT_TRUE(UiTest_Failures().empty());
}

}  // namespace
