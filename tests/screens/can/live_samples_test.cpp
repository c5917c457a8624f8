// The simulated modules' live samples (and the CAN definition View Vehicle
// shows) against what the screens show after a READ: one table of profile,
// screen, control and text, so that
// docs/simulator.md, the simulator and the screens tell the same values.
#include "can_spec_fixture.h"
#include "screens/can/chassis_can_config.h"
#include "screens/tuning_assistant/velomance_tuning.h"

namespace {

enum class LiveScreen { View, CanParams, Tuning, Chassis };

struct LiveSampleCase {
  const char* profile;
  LiveScreen screen;
  int control;
  const char* text;
  const char* why;
};

// The speed-control profiles' block 4: the top speed 1000 Hz and 25 mph;
// their live samples: 100 Hz from the speed sensor, land speeds 62.5 and
// 50 Hz (read only from a module with the dual CAN data structure).
const LiveSampleCase kLiveSampleCases[] = {
    {"ardo-s2-enhanced", LiveScreen::CanParams, 3621, "62.50", "land speed 1, period 1000"},
    {"ardo-s2-enhanced", LiveScreen::CanParams, 3624, "50.00", "land speed 2, period 1250"},
    {"ardo-s2-enhanced", LiveScreen::CanParams, 3627, "1.56", "62.5 Hz of 1000 Hz at 25 mph"},
    {"ardo-s2-enhanced", LiveScreen::CanParams, 3630, "1.25", "50 Hz of 1000 Hz at 25 mph"},
    {"ardo-s2-enhanced", LiveScreen::CanParams, 3633, "1,000", "the vehicle's top speed [Hz]"},
    {"ardo-s2-enhanced", LiveScreen::CanParams, 3635, "25.00", "the vehicle's top speed [mph]"},
    {"ardo-s2-settings", LiveScreen::CanParams, 3621, "0.95", "no dual CAN data structure: no land speed read"},
    {"ardo-s2-settings", LiveScreen::CanParams, 3635, "25.00", "the vehicle's top speed [mph]"},
    {"ardo-s2-settings", LiveScreen::View, IDC_CANSPEC_SpdMaxRaw, "65,280", "the speed message's largest raw value"},
    {"ardo-s2-settings", LiveScreen::View, IDC_CANSPEC_SpdMinRaw, "0", "its smallest, below the largest"},
    // The chassis CAN screen once polling (the bus switched on): a warm
    // 24 V truck, no temperature below absolute zero.
    {"ardo-s2-settings", LiveScreen::Chassis, 3096, "24.00", "aux ignition count 480, 0.05 V a count"},
    {"ardo-s2-settings", LiveScreen::Chassis, 3017, "185.00", "coolant 85 C"},
    {"ardo-s2-settings", LiveScreen::Chassis, 3023, "194.00", "oil 90 C"},
    {"ardo-s2-settings", LiveScreen::Chassis, 3026, "176.00", "transmission 80 C"},
    {"ardo-s2-enhanced", LiveScreen::Chassis, 3096, "24.00", "the same sample"},
    {"ardo-t6-complete", LiveScreen::Chassis, 3096, "24.00", "the same sample"},
    {"ardo-s2-speeds", LiveScreen::Tuning, 0x171A, "100", "period 625"},
    {"ardo-s2-speeds", LiveScreen::Tuning, 0x1719, "2.5", "100 Hz of 1000 Hz at 25 mph"},
};

class LiveSamples : public CanSpecTest {};

TEST_F(LiveSamples, EachLiveScreenShowsTheProfilesSample) {
  for (const LiveSampleCase& c : kLiveSampleCases) {
    SCOPED_TRACE(std::string(c.profile) + ": " + c.why);
    Velomance_ResetState();
    Read(c.profile);
    std::string shown;
    if (c.screen == LiveScreen::View) {
      UiTest_Then([&shown, c] {
        shown = UiTest_Text(c.control);
        UiTest_Shot(std::string("view-") + c.profile);
        UiTest_Click(IDC_CANSPEC_Exit);
      });
      CanSpec_View_Screen(0);
    } else if (c.screen == LiveScreen::CanParams) {
      UiTest_Then([] { UiTest_Click(IDC_CANSPEC_LiveParams); });
      UiTest_Then([] { UiTest_AdvanceMs(600); });
      UiTest_Then([&shown, c] {
        shown = UiTest_Text(c.control);
        UiTest_Shot(std::string("live-") + c.profile);
        UiTest_Click(3605);
      });
      UiTest_Then([] { UiTest_Click(IDC_CANSPEC_Exit); });
      CanSpec_View_Screen(0);
    } else if (c.screen == LiveScreen::Chassis) {
      gArdoNew.Xds2ChassisCANChassisCANOn = 1;  // the bus switched on: the screen polls
      UiTest_Then([] { UiTest_AdvanceMs(600); });
      UiTest_Then([&shown, c] {
        shown = UiTest_Text(c.control);
        UiTest_Shot(std::string("chassis-") + c.profile);
        UiTest_Click(IDC_CHCAN_Exit);
      });
      ChassisCan_Config_Screen(0);
    } else {
      UiTest_Then([] { UiTest_AdvanceMs(600); });
      UiTest_Then([&shown, c] {
        shown = UiTest_Text(c.control);
        UiTest_Shot(std::string("live-") + c.profile);
        UiTest_Click(0x1714);
      });
      Velomance_Tuning_Screen(0);
    }
    EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
    EXPECT_EQ(shown, c.text);
    Sim_Stop();
  }
}

}  // namespace
