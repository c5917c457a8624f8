// "Ardo1- Moving Speed": the typed speeds, the switch, and "Capture Spd"
// against the simulator, whole and under the link's faults.
#include "foundation/format_mask.h"
#include "screens/speed_config/moving_speed.h"
#include "screens/speed_tuning/tuning_fixture.h"
#include "settings/module_state.h"

namespace {

// Runs the moving speed dialog through scripted steps and compares the boxes it shows with the
// Current and New settings it leaves behind. Typed values are tested without a module reply, while
// the capture is tested against simulator profiles and injected link faults. Both tests start from
// the same thresholds, 50 Hz moving and 40 Hz standing, so a refused or failed capture is
// recognised by these numbers still being there.
constexpr int kSwitchNew = 0x8C2, kMovingNew = 0x8C4, kStandingNew = 0x8C6, kCapture = 0x8CB, kExit = 0x8CC;

class MovingSpeed : public TuningTest {
 protected:
  // Current and New start out equal, so a later difference shows which of them the dialog wrote.
  // It has to run after Start in the capture test for these values to hold.
  static void Before() {
    gArdoCur.Xds1MovingSpeedTurnedON = gArdoNew.Xds1MovingSpeedTurnedON = 1;
    gArdoCur.Xds1MovingSpeedOnThresholdHz = gArdoNew.Xds1MovingSpeedOnThresholdHz = 50;
    gArdoCur.Xds1MovingSpeedOffThresholdHz = gArdoNew.Xds1MovingSpeedOffThresholdHz = 40;
  }
  // The live-sample requests the simulator received.
  static std::vector<std::vector<uint8_t>> Samples() {
    // Picks the requests by their third byte, 0x41, and keeps the whole frames so that address and
    // block number can be checked too.
    std::vector<std::vector<uint8_t>> v;
    for (const auto& f : Sim_Received())
      if (f.size() >= 5 && f[2] == 0x41) v.push_back(f);
    return v;
  }
};

TEST_F(MovingSpeed, TypedSpeedsAreLimitedAndTheSwitchGreysThem) {
  Before();
  // A tick of 16 us means 62500 / ticks: 8 ticks give 7812.5 Hz and 2083 give 30.005 Hz. 9000 is
  // first held to 8000, otherwise it would round to 7 ticks and show 8928.571. Reading "1,500"
  // stops at the comma and leaves 1.
  struct Case {
    int box;
    const char* typed;
    const char* shown;
  };
  // The module holds a speed as a period of 16 us ticks: 8000 Hz is 7.8
  // ticks, so the nearest it holds is 8, 7812.5 Hz; 30 Hz is 2083.3, so 2083.
  const Case cases[] = {{kMovingNew, "9000", "7812.500"}, {kMovingNew, "30", "30.005"},
                        {kMovingNew, "8000", "7812.500"}, {kStandingNew, "-5", "0.000"},
                        {kMovingNew, "abc", "0.000"},     {kStandingNew, "1,500", "1.000"},
                        {kStandingNew, "100", "100.000"}};  // above the moving speed: kept
  // The steps keep references to the table's rows, so cases has to outlive the call of Run.
  std::vector<std::function<void()>> steps;
  for (const Case& c : cases) {
    steps.push_back([&c] { UiTest_Type(c.box, c.typed); });
    steps.push_back([&c] { EXPECT_EQ(UiTest_Text(c.box), c.shown) << c.typed; });
  }
  // Before left the switch on, so this click turns it off; the boxes are greyed but keep their
  // values.
  steps.push_back([] { UiTest_Click(kSwitchNew); });
  steps.push_back([] {
    EXPECT_FALSE(UiTest_Enabled(kMovingNew));
    EXPECT_FALSE(UiTest_Enabled(kStandingNew));
    EXPECT_EQ(UiTest_Text(kStandingNew), "100.000");
    EXPECT_TRUE(UiTest_Enabled(0x8C3) && UiTest_Enabled(0x8C5));  // the Current switch is on
    UiTest_Click(kExit);
  });
  Run(MovingSpeed_Screen, steps);
  EXPECT_EQ(gArdoNew.Xds1MovingSpeedTurnedON, 0);
  // Zero comes from "abc", the last text typed into the moving box, and not from turning the
  // switch off.
  EXPECT_EQ(gArdoNew.Xds1MovingSpeedOnThresholdHz, 0);
  EXPECT_NEAR(static_cast<double>(gArdoNew.Xds1MovingSpeedOffThresholdHz), 100, 1e-9);
  EXPECT_EQ(gArdoCur.Xds1MovingSpeedOnThresholdHz, 50);
}

TEST_F(MovingSpeed, CaptureTakesTheSpeedFromTheLiveSample) {
  // A successful row expects the standing speed at 80 percent of the moving one, and wide band
  // multiplies the captured speed by four: 2500 Hz becomes 10000 and 8000. Fault numbers count
  // exchanges: 1 is the module id, 2 the identification, 3 the sample.
  struct Case {
    const char* what;
    const char* profile;
    int32_t wideBand;
    void (*fault)();
    Real moving, standing;    // New afterwards
    const char* message;      // the box shown, nullptr: none of the dialog's own
    bool sampleAsked;
  };
  // Kept as a named pointer so that the check for a run without messages can recognise the rows
  // that inject nothing.
  void (*const none)() = [] {};
  const char* kNoReply = "No Complete Reply from the Control Unit - Check Control Unit connection & cycle Ignition.  Code: 65";  // the link's
  const Case cases[] = {
      {"100 Hz", "ardo-capture", 0, none, 100, 80, nullptr, true},
      {"100 Hz, wide band", "ardo-capture", 1, none, 400, 320, nullptr, true},
      // Stored as captured: above the 8000 Hz a typed value may have.
      {"2500 Hz, wide band", "ardo-capture-2500hz", 1, none, 10000, 8000, nullptr, true},
      {"no speed signal", "ardo-capture-still", 0, none, 50, 40,
       "Moving Speed Capture Failed - No Speed Sensor Signal ", true},
      {"first generation: silently", "ardo-gen1", 0, none, 50, 40, nullptr, false},
      {"silent module id", "ardo-capture", 0, [] { Sim_InjectFault(SimFault_Silence, 1, kSimFaultAlways); }, 50, 40,
       nullptr, false},
      {"silent identification", "ardo-capture", 0, [] { Sim_InjectFault(SimFault_Silence, 2, kSimFaultAlways); }, 50,
       40, nullptr, false},
      {"silent sample", "ardo-capture", 0, [] { Sim_InjectFault(SimFault_Silence, 3, kSimFaultAlways); }, 50, 40,
       nullptr, true},
      {"short sample", "ardo-capture", 0, [] { Sim_InjectFault(SimFault_ShortReply, 3, kSimFaultAlways); }, 50, 40,
       kNoReply, true},
      {"refused sample", "ardo-capture", 0, [] { Sim_InjectFault(SimFault_ReplyCode, 3, kSimFaultAlways, 0x82); }, 50,
       40, nullptr, true},
      {"sample without the period", "ardo-capture", 0, [] { Sim_SetBlock(0x65, 0x41, 0x01, {0x02, 0x66, 0x01}); },
       50, 40, "Moving Speed Capture Failed - Incomplete Data from Module ", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.profile);
    Before();
    gArdoNew.Xds1MovingSpeedTurnedON = 0;  // the capture does not look at the switch
    gXds1WideBandSpeedSensorONEnabled = c.wideBand;
    Msg_ResetRecorder();
    c.fault();
    Run(MovingSpeed_Screen, {[] { UiTest_Click(kCapture); },
                             [&] {
                               // The expected text goes through a mask with three decimals, so 80
                               // is compared as 80.000.
                               EXPECT_EQ(UiTest_Text(kMovingNew), Format_Mask(c.moving, "####0.000"));
                               EXPECT_EQ(UiTest_Text(kStandingNew), Format_Mask(c.standing, "####0.000"));
                               UiTest_Key(UiKey_Escape);
                             }});
    EXPECT_EQ(gArdoNew.Xds1MovingSpeedOnThresholdHz, c.moving);
    EXPECT_EQ(gArdoNew.Xds1MovingSpeedOffThresholdHz, c.standing);
    bool own = false;
    // Looks for the dialog's own messages by their opening words, because the link may record
    // messages of its own when an exchange fails.
    for (const std::string& t : Texts()) own = own || t.rfind("Moving Speed Capture", 0) == 0;
    if (c.message) {
      EXPECT_EQ(Texts().back(), c.message);
    } else {
      // The streamed text is evaluated only when the check fails, and then at least one message
      // exists, so back() is not called on an empty list.
      EXPECT_FALSE(own) << Texts().back();
    }
    // A capture that succeeds must leave no message at all, not even one from the link.
    if (c.fault == none && !c.message && c.sampleAsked) {
      EXPECT_TRUE(Texts().empty());
    }
    const auto samples = Samples();
    // Silence at exchange 1 or 2 has to stop the capture before it asks for a sample; a fault at
    // exchange 3 still leaves the request on record.
    EXPECT_EQ(!samples.empty(), c.sampleAsked);
    for (const auto& f : samples) {
      EXPECT_EQ(f[0], gEcmTargetId);  // the identified module's address
      EXPECT_EQ(f[3], 0x01);
    }
    Sim_Stop();
  }
}

}  // namespace
