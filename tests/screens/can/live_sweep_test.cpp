// The simulator's live sweep against the live screens: with the sweep on,
// each live screen shows the value docs/simulator.md gives for the moment
// of the simulator's clock, so the screen follows the module (5 s and 10 s
// after the sweep was switched on: sweep position 0.25 and 0.5).
#include "can_spec_fixture.h"
#include "link/corvan_commands.h"
#include "platform/sys/clock.h"
#include "screens/can/chassis_can_config.h"
#include "screens/receivers/can_monitor.h"
#include "screens/receivers/live_steps.h"
#include "screens/receivers/receiver_screens.h"
#include "screens/shutdown/engine_monitors.h"
#include "screens/speed_config/io_monitor.h"
#include "screens/tuning_assistant/velomance_tuning.h"

namespace {

enum class SweepScreen { IoMonitor, Dpf, Receiver, ChassisCan, Tuning };

struct SweepCase {
  const char* profile;
  SweepScreen screen;
  int control;
  const char* at5s;   // sweep position 0.25
  const char* at10s;  // sweep position 0.5
  const char* why;
};

const SweepCase kSweepCases[] = {
    {"ardo-s2-settings", SweepScreen::IoMonitor, IoMonitor_Box(6), "1.500", "2.500",
     "APPS1 0.5 V + 4 V x p, 1229 and 2048 of 4096 counts"},
    {"idle-s1-dpf-complete", SweepScreen::Dpf, IDC_DPFMON_Speed, "1100.000", "1400.000",
     "engine 800 + 1200 rpm x p"},
    {"receiver-s1-complete", SweepScreen::Receiver, RcvrMonitor_CellId(0, kRcvrMon_Speed), "4", "8",
     "the receiver's speed 15 x p, rounded"},
    {"ardo-s2-settings", SweepScreen::ChassisCan, 3011, "1100.00", "1400.00",
     "the tachometer count 8 x (800 + 1200 rpm x p), the chassis engine speed"},
    {"ardo-s2-speeds", SweepScreen::Tuning, 0x171A, "50", "100", "speed 200 Hz x p, periods 1250 and 625"},
};

int SweepLiveRequests() {
  int n = 0;
  for (const auto& f : Sim_Received())
    if (f.size() > 3 && f[2] == 0x41 && (f[3] == 0x01 || f[3] == 0x63)) ++n;
  return n;
}

class LiveSweep : public CanSpecTest {};

TEST_F(LiveSweep, EachLiveScreenFollowsTheSweep) {
  for (const SweepCase& c : kSweepCases) {
    SCOPED_TRACE(std::string(c.profile) + ": " + c.why);
    Velomance_ResetState();
    Read(c.profile);
    if (c.screen == SweepScreen::ChassisCan) gArdoNew.Xds2ChassisCANChassisCANOn = 1;
    Sim_SetLiveSweep(true);
    static uint64_t on = 0;
    static int asked = 0;
    on = Sys_MonotonicMs();
    std::string shown[2];
    std::vector<LiveWait> steps;
    for (int k = 0; k < 2; ++k) {
      const uint64_t at = (k == 0 ? 5000 : 10000) + 250;
      steps.push_back({[] { return true; },
                       [at] {
                         const uint64_t now = Sys_MonotonicMs();
                         ASSERT_LT(now, on + at);
                         UiTest_AdvanceMs(on + at - now);
                         asked = SweepLiveRequests();
                       }});
      // The first sample after the clock moved on, taken within the
      // second of the sweep's step.
      steps.push_back({[] { return SweepLiveRequests() > asked; },
                       [&shown, k, at, c] {
                         EXPECT_LT(Sys_MonotonicMs(), on + at + 750);
                         shown[k] = UiTest_Text(c.control);
                         UiTest_Shot(std::string("sweep-") + c.profile + "-" + std::to_string(k));
                       }});
    }
    steps.push_back({[] { return true; },
                     [c] {
                       if (c.screen == SweepScreen::IoMonitor)
                         UiTest_Click(IDC_IOMON_Exit);
                       else if (c.screen == SweepScreen::ChassisCan)
                         UiTest_Click(IDC_CHCAN_Exit);
                       else if (c.screen == SweepScreen::Tuning)
                         UiTest_Click(0x1714);
                       else
                         UiTest_Key(UiKey_Escape);
                     }});
    LiveDrive(std::move(steps));
    switch (c.screen) {
      case SweepScreen::IoMonitor: IoMonitor_Screen(0); break;
      case SweepScreen::Dpf: Dpf_CanMonitor_Screen(0); break;
      case SweepScreen::Receiver: Ardo_Rcvr_CanMonitor_Screen(0); break;
      case SweepScreen::ChassisCan: ChassisCan_Config_Screen(0); break;
      case SweepScreen::Tuning: Velomance_Tuning_Screen(0); break;
    }
    EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
    EXPECT_NE(shown[0], shown[1]) << "the screen follows the module";
    EXPECT_EQ(shown[0], c.at5s);
    EXPECT_EQ(shown[1], c.at10s);
    Sim_Stop();
  }
}

// Without the switch the simulator answers the profile's sample as held,
// whatever the clock says: the fixed-value tests keep their values.
TEST_F(LiveSweep, OffByDefaultAndTheHeldSampleAnswers) {
  Start("ardo-s2-settings");
  EXPECT_FALSE(Sim_LiveSweepOn());
  const std::vector<uint8_t> held = Sim_Block(0x65, 0x41, 0x01);
  UiTest_AdvanceMs(5000);
  ASSERT_TRUE(Corvan_Request(0x65, Cmd_LiveSample, 1));
  EXPECT_EQ(std::vector<uint8_t>(gRxBuf.begin() + 5, gRxBuf.begin() + 5 + static_cast<long>(held.size())), held);
  Sim_SetLiveSweep(true);
  UiTest_AdvanceMs(5000);
  ASSERT_TRUE(Corvan_Request(0x65, Cmd_LiveSample, 1));
  std::vector<uint8_t> swept(gRxBuf.begin() + 5, gRxBuf.begin() + 5 + static_cast<long>(held.size()));
  EXPECT_NE(swept, held);
  EXPECT_EQ(Sim_Block(0x65, 0x41, 0x01), held) << "the store keeps the held sample";
  // Only the swept bytes move: APPS at 5-8 and 29-32, the speed period at
  // 9-10, the land speed and tachometer at 43-46, the land speeds at 67-70.
  for (size_t i = 0; i < held.size(); ++i) {
    const size_t frame = i + 5;
    const bool sweptByte = (frame >= 5 && frame <= 10) || (frame >= 29 && frame <= 32) ||
                           (frame >= 43 && frame <= 46) || (frame >= 67 && frame <= 70);
    if (!sweptByte) {
      EXPECT_EQ(swept[i], held[i]) << "frame byte " << frame;
    }
  }
  EXPECT_DOUBLE_EQ(Sim_LiveSweepPosition(5000), 0.25);
  EXPECT_DOUBLE_EQ(Sim_LiveSweepPosition(20999), 1.0);
  EXPECT_DOUBLE_EQ(Sim_LiveSweepPosition(30000), 0.5);
  EXPECT_DOUBLE_EQ(Sim_LiveSweepPosition(40000), 0.0);
}

}  // namespace
