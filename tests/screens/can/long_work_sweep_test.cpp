// Every window with a poll of its own, and each of its actions clicked
// while that poll runs: the click is refused or kept until the poll ends
// (the window's hold takes it), ends the window (Exit), or ends the poll
// before it does its work; a window the click opens never opens over the
// running poll, so no second poll runs inside the first. An action that
// is meant to act while the window polls (a setting of what it shows) is
// named in its window's row, with the reason. One opening of the window
// for each action: the poll runs, the action is clicked, the window is
// watched a while, whatever the action opened is closed (its close box), and the
// window with its close box. Every action of every row is clicked, none
// sampled: the sweep takes about half a second. (The CAN decode window's
// capture, which a button starts, has its own sweep in long_work_test.cpp.)
#include <algorithm>

#include "can_spec_fixture.h"
#include "long_work_steps.h"
#include "platform/sys/clock.h"
#include "screens/can/can_decode.h"
#include "screens/can/chassis_can_config.h"
#include "screens/features/tessarin_screens.h"
#include "screens/receivers/discover_list.h"
#include "screens/receivers/discovery.h"
#include "screens/receivers/live_steps.h"
#include "screens/receivers/receiver_screens.h"
#include "screens/shutdown/engine_monitors.h"
#include "screens/speed_config/io_monitor.h"
#include "screens/telematics/can_analysis.h"
#include "screens/tuning_assistant/velomance_tuning.h"

namespace {

struct LwRow {
  const char* window;
  const char* profile;
  void (*prepare)();  // after the simulator started, before the window opens
  void (*open)();
  const int32_t* running;     // the window's own loop runs (none: it keeps its flag to itself)
  void (*start)();            // starts the poll (none: it starts at the opening)
  const int32_t* loops;       // the window's loops running one inside another, where it counts them
  std::vector<int> controls;  // check boxes and the like, besides the push buttons
  std::vector<int> allowed;   // act while the window polls, on purpose
  const char* why;            // why those may
};

// The tuning window's settings (mph and kph, "Show mph/kph", "Use kph",
// "Stop Using", "Is Vehicle on Blocks??", "Is Vehicle Secure??", the four
// steps), and with them "Capture Spd" and "Help".
const std::vector<int> kLwTuningSettings = {0x171B, 0x171C, 0x171D, 0x171E, 0x171F, 0x1733,
                                            0x1734, 0x1736, 0x1737, 0x1738, 0x1739};
std::vector<int> LwTuningActs() {
  std::vector<int> v = kLwTuningSettings;
  v.insert(v.end(), {0x1713, 0x172D});
  return v;
}
const std::vector<int> kLwTuningActs = LwTuningActs();

const LwRow kLwRows[] = {
    {"Ardo1 I/O Monitor", "ardo-s2-speeds", [] { Velomance_ResetState(); }, [] { IoMonitor_Screen(0); },
     &gIoMonitorRun, nullptr, nullptr, {}, {}, ""},
    {"DPF CAN monitor", "idle-s1-dpf-complete", [] {}, [] { Dpf_CanMonitor_Screen(0); }, &gDpfCanMonitorRun,
     nullptr, nullptr, {}, {}, ""},
    {"J1939 engine data", "idle-s1-dpf-complete", [] { gPfArdo_MCFADPFSAEJ1939CAN = 1; },
     [] { J1939_EngineData_Screen(0); }, &gJ1939MonitorRun, nullptr, nullptr, {IDC_J1939_Store},
     {IDC_J1939_Reset, IDC_J1939_Store},
     "\"Reset\" takes the reference from the sample the poll shows, and the \"Store\" box marks what it shows "
     "for the next PROGRAM: both need the poll running"},
    {"receiver CAN monitor", "receiver-s1-complete", [] {}, [] { Ardo_Rcvr_CanMonitor_Screen(0); },
     &gRcvrMonitorRunning, nullptr, nullptr, {}, {}, ""},
    {"RF discovery", "receiver-s1-complete", [] {}, [] { RfDiscovery_Screen(0); }, &gRfDiscoveryRunning,
     [] { UiTest_Click(IDC_DISC_On); }, &gRfDiscoveryLoops, {}, {}, ""},
    {"RF discovery list", "receiver-s1-complete", [] {}, [] { RfDiscoverList_Screen(0); }, &gRfDiscoveryRunning,
     [] { UiTest_Click(IDC_DISC_On); }, &gRfDiscoveryLoops, {IDC_DLIST_Edit}, {}, ""},
    {"RF discovery list, editing", "receiver-s1-complete", [] {}, [] { RfDiscoverList_Screen(0); },
     &gRfDiscoveryRunning,
     [] {
       UiTest_Click(IDC_DLIST_Edit);
       UiTest_Click(IDC_DISC_On);
     },
     &gRfDiscoveryLoops, {IDC_DLIST_Edit}, {IDC_DLIST_Edit},
     "\"Edit\" unticked leaves the edit mode: the edit fields go grey, nothing changes"},
    {"transmission I/O", "tessarin-mast-limit", [] {}, [] { TessarinTransIo_Screen(0); }, &gTransIoRunning,
     nullptr, nullptr, {}, {}, ""},
    {"CAN analysis", "bigquill-complete", [] { gCorvanHighSpeed = 1; }, [] { CanAnalysis_Dialog(0); }, nullptr,
     nullptr, nullptr, {}, {}, ""},
    {"Rd1 Chassis CAN Bus Config", "ardo-s2-settings",
     [] {
       gArdoNew.Xds2ChassisCANChassisCANOn = 1;
       gPfArdo_PluggingCapable = 1;
       Sim_SetChassisCanSample(0x65, {});
     },
     [] { ChassisCan_Config_Screen(0); }, &gChassisCanLiveRun, nullptr, nullptr, {IDC_CHCAN_Enable}, {}, ""},
    {"live CAN parameters", "ardo-s2-settings", [] { gPfArdo_ExtendedDataStructureFlag = 2; },
     [] { CanSpec_Live_Screen(0); }, &gCanLiveRun, nullptr, nullptr, {}, {}, ""},
    {"CAN bus speed", "ardo-s2-settings", [] { Sim_SetCanBus(Sim_DefaultCanBus()); },
     [] { CanBusSpeed_Screen(0); }, &gCanBusSpeed.Running, nullptr, nullptr, {},
     {IDC_CANSPD_RunFreeze, IDC_CANSPD_Left, IDC_CANSPD_Right, IDC_CANSPD_ScaleUp, IDC_CANSPD_ScaleDown},
     "freezing the trace, shifting it and its scale change what the analyser shows of its samples"},
    {"Velomance tuning", "ardo-s2-speeds", [] { Velomance_ResetState(); }, [] { Velomance_Tuning_Screen(0); },
     &gTuneRun, nullptr, nullptr, kLwTuningSettings, kLwTuningActs,
     "the tuning assistant tunes on the live speed: \"Capture Spd\" takes the speed the poll shows, the units, "
     "steps and the fine tuning's checks set how it shows and steps it, \"Help\" shows the description"},
};

// What one click inside the poll came to.
enum class LwOutcome { Held, Ended, Opened, Stopped, InWindow };
const char* LwName(LwOutcome o) {
  switch (o) {
    case LwOutcome::Held: return "held";
    case LwOutcome::Ended: return "ended the window";
    case LwOutcome::Opened: return "opened a window after the poll ended";
    case LwOutcome::Stopped: return "stopped the poll";
    case LwOutcome::InWindow: return "carried out inside the poll";
  }
  return "";
}

class LongWorkSweep : public CanSpecTest {
 protected:
  void Open(const LwRow& r) {
    Read(r.profile);
    r.prepare();
    Sim_ClearReceived();
    sFailures = UiTest_Failures().size();
  }
  static UiHandle sWin;
  // The window polls (its flag is on and it has sent to the module), then
  // act runs inside the poll.
  static std::vector<LiveWait> Polling(const LwRow& r, std::function<void()> act) {
    std::vector<LiveWait> steps;
    if (r.start != nullptr) steps.push_back(After(0, r.start));
    steps.push_back(After(600, [&r, act] {
      sWin = Ui_ActiveDialog();
      if (r.running != nullptr) ASSERT_EQ(*r.running, 1) << "the window polls";
      ASSERT_GE(Sim_Received().size(), 2u) << "the window polls";
      act();
    }));
    return steps;
  }
  // The harness's failures since the opening began.
  static size_t sFailures;
  static void ExpectNoNewFailure() {
    const auto& f = UiTest_Failures();
    EXPECT_EQ(f.size(), sFailures) << (f.size() > sFailures ? f[sFailures] : "");
  }
  // The push buttons the user can click while the window polls, then the
  // row's other controls that are shown and enabled.
  std::vector<int> Actions(const LwRow& r) {
    Open(r);
    static std::vector<int> ids;
    ids.clear();
    const LwRow* row = &r;
    LiveDrive(Polling(r, [row] {
      ids = UiTest_ClickableButtons();
      for (int id : row->controls)
        if (UiTest_Shown(id) && UiTest_Enabled(id)) ids.push_back(id);
      UiTest_CloseBox();
    }));
    r.open();
    ExpectNoNewFailure();
    UiTest_DropSteps();
    Sim_Stop();
    return ids;
  }
  // One opening: the click inside the poll, and what it came to.
  LwOutcome Click(const LwRow& r, int id) {
    Open(r);
    static int held;
    static LwOutcome outcome;
    const LwRow* row = &r;
    // A window over the polling one: the poll has ended beneath it, and
    // no second loop of the window runs inside the first.
    const auto nothingBeneath = [row](const char* when) {
      if (row->loops != nullptr) EXPECT_LE(*row->loops, 1) << when << ": a second loop inside the first";
      if (Ui_DialogAlive(sWin) && Ui_ActiveDialog() != sWin)
        EXPECT_TRUE(row->running != nullptr && *row->running == 0) << when << ": \"" << Ui_Caption(Ui_ActiveDialog())
                                    << "\" is open while the window's poll runs beneath it";
    };
    std::vector<LiveWait> steps = Polling(r, [id] {
      held = UiTest_HeldActions();
      UiTest_Click(id);
    });
    // Until this step runs the click may have ended the window.
    outcome = LwOutcome::Ended;
    steps.push_back(After(0, [nothingBeneath, row] {
      if (UiTest_HeldActions() > held)
        outcome = LwOutcome::Held;
      else if (Ui_ActiveDialog() != sWin)
        outcome = LwOutcome::Opened;
      else if (row->running != nullptr && *row->running == 0)
        outcome = LwOutcome::Stopped;
      else
        outcome = LwOutcome::InWindow;
      nothingBeneath("at once");
    }));
    steps.push_back(After(600, [nothingBeneath] { nothingBeneath("after 0.6 s"); }));
    // Whatever the click opened is closed (its close box; a box that goes
    // by itself goes as the clock moves on), then the window.
    steps.push_back({[] {
                       if (Ui_ActiveDialog() == sWin) return true;
                       UiTest_CloseBox();
                       UiTest_AdvanceMs(100);
                       return false;
                     },
                     [] { UiTest_CloseBox(); }});
    LiveDrive(std::move(steps));
    r.open();
    ExpectNoNewFailure();
    UiTest_DropSteps();
    Sim_Stop();
    return outcome;
  }
};
UiHandle LongWorkSweep::sWin = 0;
size_t LongWorkSweep::sFailures = 0;

TEST_F(LongWorkSweep, EachActionClickedInsideAWindowsPollIsHeldEndsOrStopsThePollFirst) {
  for (const LwRow& r : kLwRows) {
    SCOPED_TRACE(r.window);
    const std::vector<int> ids = Actions(r);
    EXPECT_FALSE(ids.empty());
    for (int id : ids) {
      SCOPED_TRACE(id);
      const LwOutcome o = Click(r, id);
      const bool allowed = std::find(r.allowed.begin(), r.allowed.end(), id) != r.allowed.end();
      if (!allowed) EXPECT_NE(o, LwOutcome::InWindow) << r.window << ", control " << id << ": " << LwName(o);
    }
  }
}

}  // namespace
