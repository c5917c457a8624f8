// The live windows in the program's own loops (no harness, the real clock):
// while a window polls, events posted to the program are handled as they
// come, not once a poll. A probe posts a message (a Qt event), and each time
// it is handled posts the next, as a screen reader's next request follows the
// answer to its last; a loop that handles the window system's events only
// at its poll keeps the chain to a link or two a poll.
#include <chrono>

#include "app/screen_size.h"
#include "platform/ui/ui_test_harness.h"
#include "roads_fixture.h"
#include "screens/can/can_spec_screen.h"
#include "screens/can/chassis_can_config.h"
#include "screens/features/tessarin_screens.h"
#include "screens/receivers/discovery.h"
#include "screens/receivers/receiver_screens.h"
#include "screens/shutdown/engine_monitors.h"
#include "screens/speed_config/io_monitor.h"
#include "screens/tuning_assistant/velomance_tuning.h"
#include "settings/feature_flags.h"
#include "settings/scaling_state.h"

namespace {

// Each window runs at least this long and until it has made kPumpProbeExchanges
// exchanges (a slow opening, as under the sanitizers, takes its share of the
// time), at most kPumpProbeMaxMs.
constexpr int kPumpProbeRunMs = 1200;
constexpr int kPumpProbeExchanges = 6;
constexpr int kPumpProbeMaxMs = 20000;
constexpr unsigned kPumpProbeMsg = Ui_User(77);

// The chain of posted messages, to an owner dialog of the window (each a
// Qt event posted to its widget); the link handled after the run's time
// closes the window with its close box (the cancel command), as a user
// would. The owner's one-shot timer presses a start button 10 ms after
// the window opened.
struct PumpProbe {
  int handled = 0;
  std::chrono::steady_clock::time_point end, last;
  bool closed = false;
  int start = 0;
};
PumpProbe gPumpProbe;

intptr_t PumpProbeOwnerCB(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Timer) {
    Ui_KillTimer(dlg, ev.id);
    if (const UiHandle w = Ui_ActiveDialog(); w != 0 && w != dlg) Ui_SendCommand(w, gPumpProbe.start);
  }
  if (ev.msg != kPumpProbeMsg) return 0;
  ++gPumpProbe.handled;
  const auto now = std::chrono::steady_clock::now();
  if (!gPumpProbe.closed && now >= gPumpProbe.end &&
      (Sim_ExchangeCount() >= kPumpProbeExchanges || now >= gPumpProbe.last)) {
    if (const UiHandle w = Ui_ActiveDialog(); w != 0 && w != dlg) {
      gPumpProbe.closed = true;
      Ui_SendCommand(w, 2, UiCode_CloseBox);
    }
  }
  if (!gPumpProbe.closed) Ui_PostMessage(dlg, kPumpProbeMsg);
  return 0;
}

struct PumpProbeWindow {
  const char* name;
  const char* profile;
  void (*seed)();
  void (*open)(UiHandle);
  int start;  // a button that starts the polling (0: it starts by itself)
};

void PumpProbeNoSeed() {}

const PumpProbeWindow kPumpProbeWindows[] = {
    {"I/O monitor", "ardo-gen2",
     [] {
       gPfArdo_ExtendedDataStructureFlag = 2;
       gArdoNew.Xds2ConfigBigQuillCANOn = 1;
     },
     [](UiHandle o) { IoMonitor_Screen(o); }, 0},
    {"transmission I/O", "tessarin-mast-limit", [] { gPfTess_GNDSwitched = 1; }, [](UiHandle o) { TessarinTransIo_Screen(o); }, 0},
    {"DPF CAN monitor", "idle-s1-dpf-complete", PumpProbeNoSeed, [](UiHandle o) { Dpf_CanMonitor_Screen(o); }, 0},
    {"J1939 engine monitor", "idle-s1-dpf-complete", PumpProbeNoSeed, [](UiHandle o) { J1939_EngineData_Screen(o); }, 0},
    {"CAN activity monitor", "receiver-s1-complete", PumpProbeNoSeed, [](UiHandle o) { Ardo_Rcvr_CanMonitor_Screen(o); }, 0},
    {"RF discovery", "receiver-s1-complete",
     [] { Sim_SetBlock(0xA1, 0x41, 0x01, Sim_ZoneStateBlock(SimZoneState{})); }, [](UiHandle o) { RfDiscovery_Screen(o); }, IDC_DISC_On},
    {"chassis CAN live values", "ardo-s2-settings",
     [] {
       gArdoNew.Xds2ChassisCANChassisCANOn = 1;
       gPfArdo_MoreFlgsAuxIGNEN = 1;
     },
     [](UiHandle o) { ChassisCan_Config_Screen(o); }, 0},
    {"CAN specification live values", "ardo-s2-settings",
     [] {
       gPfArdo_ExtendedDataStructureFlag = 2;
       gPfArdo_DualCANChassisCANBusDataStruct = 1;
       gPfArdo_0SpeedCapableAppsIdle = 1;
       gPfArdo_MoreFlgsAuxIGNEN = 1;
       gInputFullScale = 5;
     },
     [](UiHandle o) { CanSpec_Live_Screen(o); }, 0},
    {"tuning window", "ardo-s2-speeds",
     [] {
       Ecm_IdentifyAgain(0);
       gIdleApps1V = gIdleApps2V = 0;
       gWOTApps1V = gWOTApps2V = 5;
     },
     [](UiHandle o) { Velomance_Tuning_Screen(o); }, 0},
};

class LivePump : public RoadsTest {
 protected:
  void SetUp() override {
    RoadsTest::SetUp();
    if (UiTest_IsOn()) UiTest_End();
    Ui_Start();
    Sys_TestClock_Disable();
    int32_t base = 8;  // the default screen size
    Font_Sizes_By_ScreenSize(base);
  }
};

TEST_F(LivePump, EachLiveWindowHandlesPostedEventsAsTheyComeWhileItPolls) {
  static const UiDialogDef kOwner = {"Owner", 0, 0, 100, 50, UiD_Caption, nullptr, 0};
  for (const PumpProbeWindow& w : kPumpProbeWindows) {
    SCOPED_TRACE(w.name);
    FreshProgram();
    Start(w.profile);
    w.seed();
    Sim_ClearReceived();
    Msg_ResetRecorder();
    const UiHandle owner = Ui_DialogCreate(0, kOwner, PumpProbeOwnerCB);
    gPumpProbe = PumpProbe{};
    gPumpProbe.start = w.start;
    gPumpProbe.end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPumpProbeRunMs);
    gPumpProbe.last = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPumpProbeMaxMs);
    if (w.start != 0) Ui_SetTimer(owner, 1, 10);
    Ui_PostMessage(owner, kPumpProbeMsg);
    w.open(owner);
    Ui_DestroyDialog(owner);
    const int exchanges = Sim_ExchangeCount();
    EXPECT_TRUE(gPumpProbe.closed) << "the window ended before its time";
    EXPECT_TRUE(Msg_Recorded().empty()) << FirstText();
    EXPECT_GE(exchanges, kPumpProbeExchanges) << "the window did not poll";
    // A pause between polls lasts a tenth of a second or more, and a link
    // takes microseconds to handle: a loop that handles events as they come
    // gets through thousands of them a poll, one that handles them only at
    // its poll through a few dozen.
    EXPECT_GE(gPumpProbe.handled, 500 * exchanges) << gPumpProbe.handled << " links over " << exchanges << " exchanges";
  }
}

}  // namespace
