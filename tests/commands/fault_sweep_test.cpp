// The fault sweep: every road that reads or writes a module, run once
// cleanly to number its exchanges, then again with each of the simulator's
// fault switches at each of those exchanges, for that exchange alone (all of
// its attempts) and from there on. One table: the rows are road x fault x
// exchange x extent (of the certificate transfers their first exchanges and
// their last, of the live windows their first ones, of a live window that
// reads a list at its opening all of them). In every row a road that did not
// complete does not end as a success, and it leaves a message; a PROGRAM that did not complete
// says once what it did not write, and one failed exchange is told once (a
// fault that stays fails every exchange after it, each with its message).
#include "roads_fixture.h"
#include "sim_fault_kinds.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <set>

#include "app/main_commands.h"
#include "app/screen_size.h"
#include "commands/program_writers.h"
#include "platform/sys/clock.h"
#include "platform/ui/ui_test_harness.h"
#include "screens/can/can_spec_screen.h"
#include "screens/can/chassis_can_config.h"
#include "screens/features/tessarin_screens.h"
#include "screens/receivers/discovery.h"
#include "screens/receivers/receiver_screens.h"
#include "screens/shutdown/engine_monitors.h"
#include "screens/speed_config/io_monitor.h"
#include "screens/telematics/x509_dialog.h"
#include "screens/tuning_assistant/velomance_tuning.h"
#include "security/cert_image.h"
#include "screens/speed_config/moving_speed.h"
#include "screens/telematics/maint_settings.h"
#include "settings/feature_flags.h"
#include "settings/operator_lists.h"
#include "settings/validate.h"
#include "support/complete_profiles.h"

namespace {

enum class SweepKind { Read, Program, Screen };

// A screen's command that reads the module: seed sets what the command may
// change, run opens the screen, gives the command and closes the screen,
// and tells whether the command took its value (a live window: whether it
// ran to its close with nothing told). Only the first sweepTo exchanges
// (and the lastOnes last) are swept when it is not 0. A live window stops
// at its first failed poll: one failed exchange leaves one message. (A
// failed identification at its opening is told and the window goes on.)
struct SweepScreen {
  const char* name;
  void (*seed)();
  bool (*run)();
  int sweepTo = 0;
  int lastOnes = 0;
  bool live = false;
};

struct SweepRoad {
  std::string profile;
  SweepKind kind;
  const SweepScreen* screen = nullptr;
};

// Opens a screen with open(0), clicks the command and closes the screen.
template <class R>
void SweepClick(R (*open)(UiHandle), int command) {
  UiTest_Then([command] { UiTest_Click(command); });
  UiTest_Then([] { UiTest_Key(UiKey_Escape); });
  open(0);
}

const SweepScreen kSweepMaintenance = {
    "maintenance Get Date/Time", [] { gTelemNew.MaintenanceMaintenanceReferenc_3 = -1; },
    [] {
      SweepClick(TeleM_Maint_Dialog, IDC_MAINT_GetDateTime);
      return gTelemNew.MaintenanceMaintenanceReferenc_3 != -1;
    }};
const SweepScreen kSweepMastCapture = {"mast/tilt limit capture", [] { gMastCap_TiltGoV = -1; },
                                       [] {
                                         SweepClick(MastLimitCapture_Screen, IDC_MC_CapTiltGo);
                                         return gMastCap_TiltGoV != -1;
                                       }};
const SweepScreen kSweepCanSpecHz = {"CAN specification Capture Hz",
                                     [] {
                                       gPfArdo_PluggingCapable = 1;
                                       gSpeedConvDiv = 321;
                                     },
                                     [] {
                                       UiTest_Then([] { UiTest_Click(IDC_CANSPEC_CaptureHz); });
                                       UiTest_Then([] { UiTest_Click(IDC_CANSPEC_Exit); });
                                       CanSpec_View_Screen(0);
                                       return gSpeedConvDivWork != 321;
                                     }};
const SweepScreen kSweepMovingSpeed = {
    "moving speed capture",
    [] {
      gArdoCur.Xds1MovingSpeedTurnedON = gArdoNew.Xds1MovingSpeedTurnedON = 1;
      gArdoNew.Xds1MovingSpeedOnThresholdHz = -1;
    },
    [] {
      SweepClick(MovingSpeed_Screen, 0x8CB);  // "Capture"
      return gArdoNew.Xds1MovingSpeedOnThresholdHz != -1;
    }};

// What the screens told: their information boxes and questions (answered
// Yes) are not failures.
std::vector<std::string> SweepTold() {
  std::vector<std::string> t;
  for (const auto& r : Msg_Recorded())
    if ((r.flags & MsgBox_IconInformation) == 0 && (r.flags & 0xF) != MsgBox_YesNo) t.push_back(r.text);
  return t;
}

// The certificate download and read-back, from an opened screen; Download
// needs an import of this opening, here an image already in place. Their
// entry into the transfer mode, the first blocks and the end are swept
// (the blocks between go as the first ones do).
bool gSweepCertsOk = false;
const SweepScreen kSweepCertDownload = {
    "certificate download", [] { gRootCertImage.fill(0x5A); },
    [] {
      UiTest_Then([] {
        gX509ImportCount = 1;
        UiTest_Click(IDC_X509_Download);
      });
      UiTest_Then([] { UiTest_Click(IDC_X509_Exit); });
      X509_Dialog(0);
      for (const auto& r : Msg_Recorded())
        if (r.text == kX509DownloadDone) return true;
      return false;
    },
    5, 1};
const SweepScreen kSweepCertReadBack = {"certificate read-back", [] {},
                                        [] {
                                          gSweepCertsOk = false;
                                          UiTest_Then([] { UiTest_Click(IDC_X509_ReadCerts); });
                                          UiTest_Then([] {
                                            gSweepCertsOk = Ui_ListCount(UiTest_ActiveDialog(), IDC_X509_ModuleList) > 0;
                                            UiTest_Click(IDC_X509_Exit);
                                          });
                                          X509_Dialog(0);
                                          return gSweepCertsOk;
                                        },
                                        5, 1};

// A live window: opened, started with a click on start (0: it starts by
// itself), left to run a second on the test clock and closed; true
// when nothing was told.
struct SweepTick {
  std::shared_ptr<uint64_t> until;
  void operator()() const {
    if (Sys_MonotonicMs() >= *until) {
      UiTest_CloseBox();
      return;
    }
    UiTest_Then(*this);
    UiTest_AdvanceMs(100);
  }
};
// A live window's first exchanges: its identification and its first poll.
constexpr int kSweepLiveFirst = 2;
template <class R>
bool SweepLive(R (*open)(UiHandle), int start) {
  const SweepTick tick{std::make_shared<uint64_t>(Sys_MonotonicMs() + 1000)};
  UiTest_Then([tick, start] {
    // The tick is queued first: a start that runs the loop inside the
    // click finds it in the loop's pump.
    UiTest_Then(tick);
    if (start != 0) UiTest_Click(start);
  });
  open(0);
  return SweepTold().empty();
}
const SweepScreen kSweepIoMonitor = {"I/O monitor",
                                     [] {
                                       gPfArdo_ExtendedDataStructureFlag = 2;
                                       gArdoNew.Xds2ConfigBigQuillCANOn = 1;
                                     },
                                     [] { return SweepLive(IoMonitor_Screen, 0); }, kSweepLiveFirst, 0, true};
const SweepScreen kSweepDpfMonitor = {"DPF CAN monitor", [] {}, [] { return SweepLive(Dpf_CanMonitor_Screen, 0); },
                                      kSweepLiveFirst, 0, true};
const SweepScreen kSweepJ1939Monitor = {"J1939 engine monitor", [] {},
                                        [] { return SweepLive(J1939_EngineData_Screen, 0); }, kSweepLiveFirst, 0, true};
// Its opening reads the receiver as READ does (identification, settings
// block, the RF-ID list's packets) before the first poll: every exchange is
// swept.
const SweepScreen kSweepCanActivity = {"CAN activity monitor", [] {},
                                       [] { return SweepLive(Ardo_Rcvr_CanMonitor_Screen, 0); }, 0, 0, true};
const SweepScreen kSweepChassisCan = {"chassis CAN live values",
                                      [] {
                                        gArdoNew.Xds2ChassisCANChassisCANOn = 1;
                                        gPfArdo_MoreFlgsAuxIGNEN = 1;
                                      },
                                      [] { return SweepLive(ChassisCan_Config_Screen, 0); }, kSweepLiveFirst, 0, true};
// The tuning window opens on an identified module (the capture's road);
// its pedal spans 0 .. 5 V.
const SweepScreen kSweepTuning = {"tuning window",
                                  [] {
                                    Ecm_IdentifyAgain(0);
                                    Sim_ClearReceived();
                                    gIdleApps1V = gIdleApps2V = 0;
                                    gWOTApps1V = gWOTApps2V = 5;
                                  },
                                  [] { return SweepLive(Velomance_Tuning_Screen, 0); }, kSweepLiveFirst, 0, true};
// The discovery screen's one-digit boxes: a live sample of single digits.
const SweepScreen kSweepDiscovery = {"RF discovery",
                                     [] { Sim_SetBlock(0xA1, 0x41, 0x01, Sim_ZoneStateBlock(SimZoneState{})); },
                                     [] { return SweepLive(RfDiscovery_Screen, IDC_DISC_On); }, kSweepLiveFirst, 0, true};

// The operator lists a telematics or access module is programmed with, so
// that their transfers are among the exchanges. (Every row fills them: the
// records are written through plain pointers, which the test files'
// unoptimised build makes far quicker than a call of the vector's index
// operator for each field.)
void SweepFillLists() {
  AccessCardRec* cards = AccessCardList.data();
  for (size_t i = 1, n = AccessCardList.size(); i < n; ++i)
    cards[i] = {static_cast<uint16_t>(0x3000 + i), static_cast<uint16_t>(0x0500 + i),
                static_cast<uint32_t>(0x00A1B2C0 + i), 0xDEADBEEF, static_cast<uint32_t>(0x00C0D0E0 + i)};
  PasswordRec* passwords = PasswordList.data();
  for (size_t i = 1, n = PasswordList.size(); i < n; ++i) {
    std::memset(passwords[i].Password.data(), 'a' + i % 26, passwords[i].Password.size());
    passwords[i].UserCode = static_cast<uint16_t>(0x8100 + i);
  }
  ChecklistItemRec* items = ChecklistList.data();
  for (size_t i = 1, n = ChecklistList.size(); i < n; ++i) {
    items[i].ItemClass = 1;
    std::memset(items[i].ItemText, 'A' + i % 26, sizeof items[i].ItemText);
  }
  gAccessCardListPending = gPasswordListPending = gChecklistListPending = 1;
  gAccessCardCount = 30;
  gPasswordCount = 4;
  gChecklistCount = 5;
}

class FaultSweep : public RoadsTest {
 protected:
  void TearDown() override {
    UiTest_End();
    RoadsTest::TearDown();
  }
  // Brings the module to where the road starts: PROGRAM after a READ and a
  // COPY, with the operator lists pending.
  bool Prepare(const SweepRoad& r) {
    // The screens run in the toolkit's test mode (scripted dialogs); the
    // roads without a window go quicker without it.
    if (r.kind == SweepKind::Screen) {
      UiTest_Begin();
      const DialogFontChoice font = ScreenSize_DialogFont(3);
      Ui_SetDialogFont(font.Face, font.Points);
      int32_t base = font.Points;
      Font_Sizes_By_ScreenSize(base);
    }
    Start(r.profile);
    if (r.kind == SweepKind::Screen) {
      r.screen->seed();
      return true;
    }
    if (r.kind == SweepKind::Read) return true;
    if (Read_Module(RoadScreens{}) != ReadResult::Done || !Msg_Recorded().empty()) return false;
    Main_Copy(0);
    SweepFillLists();
    Sim_ClearReceived();
    Msg_ResetRecorder();
    return true;
  }
  // The road; true when it reports success (READ: Done without a message).
  static bool Run(const SweepRoad& r) {
    if (r.kind == SweepKind::Screen) return r.screen->run();
    if (r.kind == SweepKind::Read) return Read_Module(RoadScreens{}) == ReadResult::Done && Msg_Recorded().empty();
    return Program_Module(RoadScreens{});
  }
};

TEST_F(FaultSweep, EveryFailedExchangeIsToldAndNoRoadEndsAsASuccess) {
  std::vector<SweepRoad> roads;
  for (const std::string& p : complete::kProfiles)
    for (SweepKind k : {SweepKind::Read, SweepKind::Program}) roads.push_back({p, k});
  roads.push_back({"bigquill-complete", SweepKind::Screen, &kSweepMaintenance});
  roads.push_back({"tessarin-mast-limit", SweepKind::Screen, &kSweepMastCapture});
  roads.push_back({"ardo-capture", SweepKind::Screen, &kSweepMovingSpeed});
  roads.push_back({"ardo-s1-etc", SweepKind::Screen, &kSweepCanSpecHz});
  roads.push_back({"bigquill", SweepKind::Screen, &kSweepCertDownload});
  roads.push_back({"bigquill", SweepKind::Screen, &kSweepCertReadBack});
  roads.push_back({"ardo-gen2", SweepKind::Screen, &kSweepIoMonitor});
  roads.push_back({"idle-s1-dpf-complete", SweepKind::Screen, &kSweepDpfMonitor});
  roads.push_back({"idle-s1-dpf-complete", SweepKind::Screen, &kSweepJ1939Monitor});
  roads.push_back({"receiver-s1-complete", SweepKind::Screen, &kSweepCanActivity});
  roads.push_back({"ardo-s2-settings", SweepKind::Screen, &kSweepChassisCan});
  roads.push_back({"receiver-s1-complete", SweepKind::Screen, &kSweepDiscovery});
  roads.push_back({"ardo-s2-speeds", SweepKind::Screen, &kSweepTuning});
  int rows = 0;
  for (const SweepRoad& road : roads) {
    const std::string roadName = (road.kind == SweepKind::Read      ? std::string("READ ")
                                  : road.kind == SweepKind::Program ? std::string("PROGRAM ")
                                                                    : road.screen->name + std::string(" of ")) +
                                 road.profile;
    // The clean run: its exchanges, and whether it succeeds at all.
    ASSERT_TRUE(Prepare(road)) << roadName << ": " << FirstText();
    const bool cleanOk = Run(road);
    const std::vector<std::vector<uint8_t>> clean = Sim_Received();
    // A road that ends without success on a sound module (a module it
    // cannot program) has nothing to judge.
    if (!cleanOk) {
      EXPECT_NE(road.kind, SweepKind::Screen) << roadName << ": the clean run takes nothing: " << FirstText();
      continue;
    }
    ASSERT_TRUE(road.kind == SweepKind::Screen ? SweepTold().empty() : Msg_Recorded().empty())
        << roadName << ": " << FirstText();
    ASSERT_FALSE(clean.empty()) << roadName;
    const int exchanges = static_cast<int>(clean.size());
    const int sweepTo = road.screen != nullptr && road.screen->sweepTo != 0 ? std::min(exchanges, road.screen->sweepTo)
                                                                            : exchanges;
    for (const SweepFault& f : kSweepFaults) {
      for (int at = 1; at <= exchanges; ++at) {
        if (at > sweepTo && at <= exchanges - (road.screen != nullptr ? road.screen->lastOnes : 0)) continue;
        // A block write reads only the 6 bytes of its acknowledgement: an
        // overlong length byte leaves it whole, at its one attempt.
        const bool write = clean[static_cast<size_t>(at - 1)][2] == 0xF0;
        const int alone = f.kind == SimFault_OverlongReply && write ? 1 : f.aloneCount;
        for (int count : {alone, kSimFaultAlways}) {
          const std::string row = roadName + ", " + f.name + " at exchange " + std::to_string(at) +
                                  (count == kSimFaultAlways ? " on" : " alone");
          SCOPED_TRACE(row);
          ASSERT_TRUE(Prepare(road)) << FirstText();
          Sim_InjectFault(f.kind, at, count, f.code);
          const bool ok = Run(road);
          if (Sim_FaultsFired() == 0) continue;
          ++rows;
          // Only an overlong length byte on block writes alone leaves every
          // exchange whole.
          const int last = count == kSimFaultAlways ? exchanges : std::min(exchanges, at + count - 1);
          bool writesOnly = f.kind == SimFault_OverlongReply;
          for (int e = at; e <= last && writesOnly; ++e) writesOnly = clean[static_cast<size_t>(e - 1)][2] == 0xF0;
          const std::vector<std::string> texts = road.kind == SweepKind::Screen ? SweepTold() : Texts();
          if (ok) {
            EXPECT_TRUE(writesOnly) << "a road that lost an exchange ends as a success";
            EXPECT_TRUE(texts.empty()) << "success after a message: " << FirstText();
            continue;
          }
          EXPECT_FALSE(texts.empty()) << "a failure without a message";
          if (count != kSimFaultAlways && f.kind != SimFault_Unplugged) {  // a pulled programmer stays out
            EXPECT_EQ(std::set<std::string>(texts.begin(), texts.end()).size(), texts.size())
                << "a message shown twice: " << FirstText();
          }
          if (road.kind == SweepKind::Program && gEcmReadIdError == 0) {
            const auto summary = std::count_if(texts.begin(), texts.end(), [](const std::string& t) {
              return t.rfind("Programming NOT Completed", 0) == 0;
            });
            EXPECT_EQ(summary, 1) << FirstText();
          }
          if (road.kind == SweepKind::Screen && road.screen->live && count != kSimFaultAlways &&
              f.kind != SimFault_Unplugged) {
            // The link follows a wrong echo's box with the frame it sent.
            const auto told = std::count_if(texts.begin(), texts.end(),
                                            [](const std::string& t) { return t.rfind("ID, IDsub, Cmd", 0) != 0; });
            EXPECT_EQ(told, 1) << "a live window told more than its one failure: " << FirstText();
          }
        }
      }
    }
  }
  EXPECT_GT(rows, 1000);
}

}  // namespace
