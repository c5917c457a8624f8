// The chassis CAN screen's live values: nothing asked with chassis CAN off,
// the values of a pass under each scale set, latching indicators, the block
// positions by module, and the end of polling on a failed or short reply.
#include "chassis_can_fixture.h"

namespace {

// Drives the chassis CAN screen against the simulated module and checks boxes, lamps and the
// number of live requests sent. Each test puts raw counts into the simulator, then hands RunScreen
// a list of steps that run while the screen call blocks, so the last step has to close the screen.
// A step advances the test clock to let a poll happen, and a later step reads the result. The
// screen's state is global: gChassisCanLiveRun tells whether polling runs, and ChassisCanLive and
// ChassisCanScales hold the raw values and their factors.
constexpr UiColor kCcRed = Ui_Rgb(255, 0, 0);
constexpr UiColor kCcGreen = Ui_Rgb(0, 255, 0);
// Reads from the active dialog, so it only makes sense inside a RunScreen step, while the screen
// is open.
UiColor CcLamp(int id) { return Ui_GetBackground(Ui_ActiveDialog(), id); }
void CcNextPass() { UiTest_AdvanceMs(250); }

class ChassisCanLiveTest : public ChassisCanTest {
 protected:
  // The order matters: the base clears the settings first, the module is started next, and the
  // received frames are dropped last, so that LiveRequests counts only what the screen sends. The
  // all-zero sample gives each test a known start, with lamps still red, and the aux flag lets the
  // auxiliary block be read.
  void SetUp() override {
    ChassisCanTest::SetUp();
    Start("ardo-s2-settings");
    gArdoNew.Xds2ChassisCANChassisCANOn = 1;
    gPfArdo_MoreFlgsAuxIGNEN = 1;
    Sim_SetChassisCanSample(0x65, {});
    Sim_ClearReceived();
  }
};

TEST_F(ChassisCanLiveTest, ChassisCanOffSendsNothing) {
  gArdoNew.Xds2ChassisCANChassisCANOn = 0;
  SimChassisCanSample s;
  // A non-zero speed stands ready in the module, so a lamp that is still red shows that the value
  // was not fetched.
  s.land = 1000;
  Sim_SetChassisCanSample(0x65, s);
  RunScreen({[] { UiTest_AdvanceMs(2000); },
             [] {
               EXPECT_EQ(LiveRequests(), 0);
               EXPECT_EQ(CcLamp(3009), kCcRed);
               UiTest_Click(IDC_CHCAN_Enable);  // does not start polling
               UiTest_AdvanceMs(1000);
             },
             [] {
               EXPECT_EQ(LiveRequests(), 0);
               UiTest_Click(IDC_CHCAN_Exit);
             }});
}

TEST_F(ChassisCanLiveTest, J1939ValuesAndLatchingIndicators) {
  gChassisCanType = gChassisCanTypeEdit = 0x6901;
  SimChassisCanSample s;
  // The speed factor here is 1/256 km/h per count: 41 counts are 0.0995 mph and 42 are 0.102 mph.
  // The lamp's threshold lies between the two, so one count separates red from green.
  s.land = 41;            // 0.0995 mph: not yet seen
  s.coolant = 40;         // 0 degC
  // Oil and transmission temperatures count 1/32 degree from -273: 8736 / 32 - 273 = 0 degC, shown
  // as 32 degF, and 9376 / 32 - 273 = 20 degC, shown as 68 degF.
  s.oilTemp = 8736;       // 0 degC
  s.transTemp = 9376;     // 20 degC
  s.engine = 8000;        // 1000 rpm
  s.gear = 4;
  s.selectedGear = 255;
  s.switches = 0x0C;
  s.park = 1;
  // 1000 counts of 0.25 kPa are 250 kPa, which the box shows as 36.26 psi.
  s.oilPressure = 1000;
  s.ignition = 240;       // 12 V
  s.steering = 125 * 256; // 0 degrees
  RunScreen({[s] {
               // Runs before the filled sample is set, so the lamps have seen only zeros.
               for (int id : {3009, 3012, 3018, 3037, 3073}) EXPECT_EQ(CcLamp(id), kCcRed) << id;
               Sim_SetChassisCanSample(0x65, s);
               CcNextPass();
             },
             [s] {
               UiTest_Shot("live-j1939");
               EXPECT_EQ(CcLamp(3009), kCcRed) << "0.0995 mph";
               EXPECT_EQ(UiTest_Text(3017), "32.00");
               EXPECT_EQ(UiTest_Text(3023), "32.00");
               EXPECT_EQ(UiTest_Text(3026), "68.00");
               EXPECT_EQ(UiTest_Text(3011), "1000.00");
               EXPECT_EQ(UiTest_Text(3020), "36.26");
               EXPECT_EQ(UiTest_Text(3032), "D1");
               EXPECT_EQ(UiTest_Text(3091), "R1");
               EXPECT_EQ(UiTest_Text(3034), "Set");
               EXPECT_EQ(UiTest_Text(3075), "In Seat");
               EXPECT_EQ(UiTest_Text(3076), "Belt On");
               EXPECT_EQ(UiTest_Text(3096), "12.00");
               EXPECT_EQ(UiTest_Text(3093), "0.00");
               for (int id : {3012, 3018, 3024, 3037, 3092, 3038, 3073, 3074, 3098, 3095})
                 EXPECT_EQ(CcLamp(id), kCcGreen) << id;
               EXPECT_EQ(CcLamp(3039), kCcRed) << "foot brake raw 0";
               // A copy, so only the fields changed below differ between the two passes, and each
               // changed text can be put down to its own field.
               SimChassisCanSample next = s;
               next.land = 42;  // 0.102 mph
               next.switches = 0;
               next.gear = 12;
               next.selectedGear = 0;
               next.park = 0;
               Sim_SetChassisCanSample(0x65, next);
               CcNextPass();
             },
             [] {
               EXPECT_EQ(CcLamp(3009), kCcGreen);
               EXPECT_EQ(UiTest_Text(3075), "Not Seated");
               EXPECT_EQ(UiTest_Text(3076), "Belt Off");
               EXPECT_EQ(UiTest_Text(3034), "Rel'sd");
               EXPECT_EQ(UiTest_Text(3032), "") << "gear code 12";
               EXPECT_EQ(UiTest_Text(3091), "");
               // The texts above have followed the values back to zero or to an unknown gear,
               // while the lamps keep recording that a signal was seen once.
               for (int id : {3073, 3074, 3038, 3037, 3092}) EXPECT_EQ(CcLamp(id), kCcGreen) << id << " stays green";
               UiTest_Click(IDC_CHCAN_Exit);
             }});
  EXPECT_EQ(gChassisCanLiveRun, 0);
}

TEST_F(ChassisCanLiveTest, EachDialectHasItsScales) {
  struct Case {
    int32_t code;
    SimChassisCanSample sample;
    int box;
    const char* text;
  };
  SimChassisCanSample cat, crown, gm, ford, isuzu;
  cat.coolant = 50;     // CAT: 0 degC at 50
  crown.land = 1000;    // 0.002647059 mph per count
  gm.land = 1234;       // 0.01 mph per count
  ford.fuel = 100;      // 0.3922 % per count
  isuzu.oilPressure = 100;
  // Each row pairs a dialect with one raw count and the text it must give. The same 100 fuel
  // counts appear under two codes, 39.22 at 0.3922 % and 39.37 at 0.3937 % per count, so a mix-up
  // of the two sets would show.
  const Case cases[] = {
      {0x6501, cat, 3017, "32.00"}, {0x6601, crown, 3001, "2.65"}, {0x401, gm, 3001, "12.34"},
      {0x501, ford, 3029, "39.22"}, {0x401, ford, 3029, "39.37"},  {0x301, isuzu, 3020, "25.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.code);
    // Set anew for each row, because the flag is global and would otherwise carry over from the
    // row before.
    gPfArdo_T6Truck = c.code < 0x6501 ? 1 : 0;
    gChassisCanType = gChassisCanTypeEdit = c.code;
    Sim_SetChassisCanSample(0x65, c.sample);
    RunScreen({[] { CcNextPass(); },
               [&c] {
                 EXPECT_EQ(UiTest_Text(c.box), c.text);
                 UiTest_ChooseCombo(IDC_CHCAN_Dialect, 0);  // another dialect: the scales stay
                 CcNextPass();
               },
               [&c] {
                 EXPECT_EQ(UiTest_Text(c.box), c.text);
                 UiTest_Click(IDC_CHCAN_Exit);
               }});
  }
  // A catalogue vehicle on a J1939 signal takes the J1939 set; one with its
  // own signal its top speed over the raw span, and unit scales.
  ChassisCanScales = {};
  // The three calls build on each other. The scales were just cleared, so the -40 must come from
  // this one, as must the 0.05 V ignition factor that the next call has to leave alone. The last
  // call must keep the top-speed factor of the second, 87 mph over 32767 counts.
  ChassisCan_ChooseScales(0xA501);
  EXPECT_EQ(ChassisCanScales.CoolantOffset, -40);
  ChassisCan_ChooseScales(0x8A01);
  EXPECT_EQ(ChassisCanScales.LandSpeed, 87.0L / 0x7FFF);
  EXPECT_EQ(ChassisCanScales.CoolantOffset, 0);
  EXPECT_EQ(ChassisCanScales.Ignition, 0.05L) << "the auxiliary scales stay";
  ChassisCan_ChooseScales(0x103);
  EXPECT_EQ(ChassisCanScales.LandSpeed, 87.0L / 0x7FFF) << "no column: unchanged";
}

TEST_F(ChassisCanLiveTest, BlockPositionsByModule) {
  // A PWM-APPS module: the main block from frame byte 47; without the aux
  // feature the auxiliary values keep what they held.
  gPfArdo_PWMApps = 1;
  gPfArdo_MoreFlgsAuxIGNEN = 0;
  SimChassisCanSample s;
  s.engine = 80;
  s.auxSpeed = 5000;
  s.ignition = 100;
  Sim_SetChassisCanSample(0x65, s, true);
  RunScreen({[] { CcNextPass(); },
             [] {
               EXPECT_EQ(UiTest_Text(3011), "10.00");
               // The module offers 100 counts, so the 0 left by the fixture's reset proves that
               // the auxiliary block was not taken over.
               EXPECT_EQ(ChassisCanLive.Ignition, 0);
               EXPECT_EQ(UiTest_Text(3096), "0.00");
               UiTest_Click(IDC_CHCAN_Exit);
             }});
  // The secondary land speed in place of the first one.
  gPfArdo_PWMApps = 0;
  gPfArdo_MoreFlgsAuxIGNEN = 1;
  gChassisCanShowBothLandSpeeds = 1;
  gChassisCanType = gChassisCanTypeEdit = 0x6601;
  s.land = 1000;
  s.land2 = 2000;
  Sim_SetChassisCanSample(0x65, s);
  RunScreen({[] { CcNextPass(); },
             [] {
               // 2000 counts at 0.002647059 mph give 5.29; the first land speed's 1000 counts
               // would have given 2.65.
               EXPECT_EQ(UiTest_Text(3001), "5.29");
               // The live record holds the raw count; the 0.05 V factor is applied only for
               // display.
               EXPECT_EQ(ChassisCanLive.Ignition, 100);
               UiTest_Click(IDC_CHCAN_Exit);
             }});
}

TEST_F(ChassisCanLiveTest, AFailedOrShortReplyEndsPollingAndTheScreenStays) {
  struct Case {
    const char* what;
    SimFaultKind fault;
    size_t linkMessages;  // what the link reports itself
  };
  const Case cases[] = {{"unplugged", SimFault_Unplugged, 1},
                        {"silence", SimFault_Silence, 1},
                        {"short reply", SimFault_ShortReply, 1},
                        {"wrong echo", SimFault_WrongEcho, 2}};
  SimChassisCanSample s;
  s.engine = 800;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start("ardo-s2-settings");
    Sim_SetChassisCanSample(0x65, s);
    // Static, so that the steps share it without capturing it. The third step stores the count
    // that the fourth compares with.
    static int polls;
    RunScreen({[] { CcNextPass(); },
               [&c] {
                 EXPECT_GE(LiveRequests(), 1);
                 // Cleared after a good poll and just before the fault, so that only messages
                 // caused by the fault are counted.
                 Msg_ResetRecorder();
                 Sim_InjectFault(c.fault, 1, c.fault == SimFault_Unplugged ? 1 : kSimFaultAlways);
                 CcNextPass();
               },
               [] {
                 // Gives the failing poll time to finish before the count is taken. The next step
                 // waits as long again, and any request in that time would mean that polling goes
                 // on.
                 UiTest_AdvanceMs(2000);
                 polls = LiveRequests();
               },
               [&c] {
                 UiTest_AdvanceMs(2000);
                 EXPECT_EQ(LiveRequests(), polls) << "polling has ended";
                 EXPECT_EQ(gChassisCanLiveRun, 0);
                 EXPECT_EQ(UiTest_Text(3011), "100.00") << "the last values stay";
                 EXPECT_EQ(Msg_Recorded().size(), c.linkMessages) << Texts();
                 UiTest_Click(IDC_CHCAN_UseLandSpeed);  // still usable
                 UiTest_Click(IDC_CHCAN_Exit);
               }});
    // A fault injected with kSimFaultAlways would otherwise last into the next case and spoil its
    // first poll.
    Sim_ClearFaults();
  }
  // A reply that ends before the auxiliary block (the 64-byte steady-throttle
  // sample) is a failed poll, without a link message.
  Start("ardo-s2-settings");
  Sim_SetLiveSample(0x65);
  Msg_ResetRecorder();
  RunScreen({[] { CcNextPass(); }, [] { CcNextPass(); },
             [] {
               // Exactly one request after several passes: the first poll already fails and no
               // other follows.
               EXPECT_EQ(LiveRequests(), 1);
               EXPECT_EQ(gChassisCanLiveRun, 0);
               UiTest_Click(IDC_CHCAN_Exit);
             }});
  EXPECT_EQ(Msg_Recorded().size(), 0u);
}

TEST_F(ChassisCanLiveTest, ClosingInsideThePumpEndsPolling) {
  static int polls = 0;
  RunScreen({[] { CcNextPass(); },
             [] {
               // Counted before the key is sent, so a request made while the screen closes, or in
               // the second after it has returned, breaks the equality below.
               polls = LiveRequests();
               UiTest_Key(UiKey_Escape);  // inside the live loop's pump
             }});
  UiTest_AdvanceMs(1000);
  // Without at least one poll beforehand, the equality would also hold for a screen that never
  // polled.
  EXPECT_GE(polls, 1);
  EXPECT_EQ(LiveRequests(), polls);
  EXPECT_EQ(gChassisCanLiveRun, 0);
}

}  // namespace
