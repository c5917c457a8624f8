// The screens change only what the user changes. Driven from the main
// window's buttons against complete simulated modules: COPY leaves every
// Current field as READ left it; a screen opened from its page button and
// closed with no edit leaves both instances of every setting as they were,
// after READ and COPY and before any READ; and a value typed into a screen
// reaches the module and comes back in Current with no other Current field
// changed.
#include "main_window_fixture.h"

#include <functional>
#include <set>
#include <vector>

#include "app/main_commands.h"
#include "app/main_window_ids.h"
#include "app/pages/access_page.h"
#include "app/pages/receiver_page.h"
#include "app/pages/shift_lock_page.h"
#include "app/pages/speed_page.h"
#include "app/pages/telematics_page.h"
#include "screens/speed_config/ardo_config.h"
#include "screens/speed_config/io_logic_ids.h"
#include "screens/features/tessarin_screens.h"
#include "support/complete_profiles.h"
#include "support/settings_sides.h"

namespace {

class ChangesOnly : public MainWindowTest {
 protected:
  // READ from the button; the steps queued later run after it (READ of a
  // receiver pumps the window's messages once, and no step waits there).
  static void ReadNow() {
    Msg_ResetRecorder();
    UiTest_Click(IDC_BUTTON_Read);
  }
};

// ---- COPY ----

class CopyKeepsCurrent : public ChangesOnly, public ::testing::WithParamInterface<std::string> {};

TEST_P(CopyKeepsCurrent, EveryCurrentFieldStaysAsReadLeftIt) {
  Start(GetParam() + ":gen2");
  Run({[] {
    ReadNow();
    EXPECT_TRUE(Msg_Recorded().empty()) << AllTexts();
    const sides::Snapshot read = sides::Current();
    UiTest_Click(IDC_BUTTON_Copy);
    EXPECT_EQ(sides::Join(sides::Differences(read, sides::Current())), "");
    UiTest_Click(IDC_BUTTON_Exit);
  }});
}

INSTANTIATE_TEST_SUITE_P(Complete, CopyKeepsCurrent, ::testing::ValuesIn(complete::kProfiles),
                         [](const ::testing::TestParamInfo<std::string>& i) { return complete::TestName(i.param); });

// ---- Screens opened and closed with no edit ----

struct ScreenRow {
  const char* name;     // the test's name part
  const char* profile;  // a complete module that shows the opener
  int tab;              // the page of the opener
  int opener;           // the page button
  // New fields that the screen or its page sets by rule on opening or
  // closing (a clip, a default, a field rebuilt from others), left out by
  // name ("new.ardo.*" style prefixes allowed); the second set only before
  // any READ, when New holds the program's start values.
  std::set<std::string> rebuilt = {};
  std::set<std::string> rebuiltBeforeRead = {};
  int inner = 0;  // a box of the opened screen that opens the screen under test
  int menu = 0;    // a main-menu command that opens the screen instead of a page button
  int deeper = 0;  // a box of the inner screen that opens the screen under test
};

void PrintTo(const ScreenRow& r, std::ostream* os) { *os << r.name; }

// The six-zone marks that the speed page sets after the zone priorities.
const std::set<std::string> kSixZoneMarks = {"new.ardo.Xds2SixZoneMark1", "new.ardo.Xds2SixZoneMark2"};
// Before READ: the New speed-control priorities all 0 become 1 to 6, and
// the dialog's working copy (the receiver's New priorities) takes them.
const std::set<std::string> kDefaultPriorities = {"new.ardo.Xds2ZonePriorityZoneWPriority*", "new.irrf.Zone*Priority"};
// The texts the telematics page fills with one blank after the WiFi dialog.
const std::set<std::string> kBlankFilled = {
    "new.telem.Company",      "new.telem.EMailAddress*", "new.telem.EMailPassword", "new.telem.EMailServer",
    "new.telem.EMailUsername", "new.telem.FacilityName", "new.telem.ServerIPXxxXxxXxxXxx",
    "new.telem.ServerPassWord", "new.telem.ServerURL",  "new.telem.ServerUsername", "new.telem.SpareText*",
    "new.telem.VINNo",        "new.telem.VehicleModel", "new.telem.WiFi*"};

// Speed control page and main menu: the rules that set New or single
// fields on opening.
std::set<std::string> Join(std::set<std::string> a, const std::set<std::string>& b,
                           const std::set<std::string>& c = {}) {
  a.insert(b.begin(), b.end());
  a.insert(c.begin(), c.end());
  return a;
}
// The fault box takes the flag from the fault switches left on.
const std::set<std::string> kFaultFlag = {"new.ardo.FaultFlag"};
// The configuration screen picks the input mode from the inputs; before
// READ it brings the zero speed of a joystick module and the zone-stop
// reset delay into range.
const std::set<std::string> kConfigOpening = {"new.ardo.Xds2ECMIOPinsSpeedABCDInputsIndepModeOn"};
const std::set<std::string> kConfigBeforeRead = {"new.ardo.Xds2ZoneStop0SpeedHz",
                                                 "new.ardo.Xds2ZoneStopZoneStopResetDelayMs"};
// On a module without zone stop the configuration screen's opening clips
// the zone-stop codes to 1..6 and the reset delay to 10..65535.
const std::set<std::string> kZoneStopClipped = {
    "new.ardo.Xds2ZoneStopZoneStopZoneNumber", "new.ardo.Xds2ZoneStopZoneStopTransitionFromZone",
    "new.ardo.Xds2ZoneStopZoneStopResetToZone", "new.ardo.Xds2ZoneStopZoneStopResetDelayMs"};
// The APPS calculator's opening: an accuracy error of 0 becomes 0.57 V, the
// idle switch drives one pin, and without the accuracy-error feature the
// non-linear compensation is on.
const std::set<std::string> kAppsOpening = {"single.gArdo_Xds2AbsoluteAppsAccuracyErrorErrorOn0102",
                                            "single.gArdo_Xds2HVIdleSwitchOnPin*",
                                            "single.gArdo_Xds2NonLinearAppsCorrectionCorrectionON"};
// The sensors dialog stores 0xFE (300 mV) for an unknown minimum-signal
// code; before READ it brings the maximum-speed period into 30..65535 and
// sets the speed per Hz from it.
const std::set<std::string> kSensorsOpening = {"shared.gVehicleSpeedSensorSignalHex"};
const std::set<std::string> kSensorsBeforeRead = {"shared.gWOTSpeedPerHz", "single.gIoOptions", "single.gIoOptionsNew"};
// The traction dialog brings the slip gain and the maximum speed into range.
const std::set<std::string> kTractionBeforeRead = {"shared.gKp", "shared.gWOTSpeedPerHz"};
// The I/O logic screen forces the working image's codes and zones into range.
const std::set<std::string> kIoLogicOpening = {"single.IoLogicBlock"};

const ScreenRow kScreenRows[] = {
    {"SpeedZonePriority", "ardo-s2-settings", 2, IDC_ARDO_ZonePriority, kSixZoneMarks, kDefaultPriorities},
    {"SpeedSpeeds34", "ardo-s2-settings", 2, IDC_ARDO_Speeds34},
    {"SpeedSpeeds56", "ardo-s2-settings", 2, IDC_ARDO_Speeds56},
    {"ReceiverZonePriority", "receiver-s1-complete", 6, IDC_RCVR_ZonePriority, {}, kDefaultPriorities},
    // Before READ the page's New refresh gives the all-zero aliases and
    // priorities their defaults and normalises the fault zone; the dialog
    // makes a power code of 0 the first entry.
    {"ReceiverVehToVeh", "receiver-s1-complete", 6, IDC_RCVR_V2VButton, {},
     {"new.irrf.IRZone*Alias", "new.irrf.Zone*Priority", "new.irrf.FaultZoneNo", "new.irrf.RFTransmitPowerCode"}},
    // The New VIN loses its separators on opening.
    {"TelematicsWiFi", "quillmini-complete", 5, TelemPage_SettingsId(TelemRow_WiFi, false), kBlankFilled},
    {"SpeedExtended", "ardo-s2-settings", 2, IDC_ARDO_Extended},
    // The chassis CAN screen keeps its working copy in the single
    // gChassisCan* fields; its opening fills them from New.
    {"SpeedCanSettings", "ardo-s2-settings", 2, IDC_ARDO_CanSettings, {"single.gChassisCan*"},
     {"single.gArdo_Xds2ChassisCANUseCANLandSpeed", "single.gArdo_Xds2InpDENGOff"}},
    // Before READ the New shift points and filter count take their lower
    // limits on opening.
    {"ShiftLockEatShift", "tessarin-s1-complete", 1, IDC_TESS_EatShift, {},
     {"new.tess.Xds1EATCtrlRFilterCount", "new.tess.Xds1EATCtrlRShift*"}},
    {"ReceiverCanSettings", "receiver-s1-complete", 6, IDC_RCVR_CanSettings},
    {"ReceiverZoneTransm", "receiver-s1-complete", 6, IDC_RCVR_ZoneTransm, {},
     {"new.irrf.IRZone*Alias", "new.irrf.Zone*Priority", "new.irrf.FaultZoneNo", "new.irrf.RFTransmitPowerCode"}},
    {"AccessConfig", "access-s1-complete", 7, IDC_ACC_Config},
    // Before READ no period is chosen: New takes "every day".
    {"TelematicsReportSchedule", "quillmini-complete", 5, 0x662, {}, {"new.telem.ReportSchedulerSendReportEvery_3"}},
    {"TelematicsMaintenance", "quillmini-complete", 5, 0x663},
    {"TelematicsProductivity", "quillmini-complete", 5, 0x664},
    {"TelematicsCanParams", "quillmini-complete", 5, TelemPage_SettingsId(TelemRow_Can, false)},
    // No trigger chosen: New takes "Electric".
    {"TelematicsHourMeter", "quillmini-complete", 5, TelemPage_SettingsId(TelemRow_HourMeter, false),
     {"new.telem.HourMeterFlagBit2"}},
    // The mast-limit buttons show on a module without data logging; the
    // tilt limit screen opens from the mast limit screen's New box.
    {"ShiftLockMastLimit", "tessarin-mast-only-complete", 1, IDC_TESS_MastLimit},
    {"ShiftLockTiltLimit", "tessarin-mast-only-complete", 1, IDC_TESS_MastLimit, {}, {}, IDC_ML_TiltOn},
    {"SpeedMovingSpeed", "ardo-s1-transitions", 2, IDC_ARDO_MovingSpeed},
    {"SpeedTransitions", "ardo-s1-transitions", 2, IDC_ARDO_TransitionNew},
    // Speed control page and main menu
    {.name = "SpeedConfig", .profile = "ardo-s2-settings", .tab = 2, .opener = IDC_ARDO_Config,
     .rebuilt = kConfigOpening, .rebuiltBeforeRead = kConfigBeforeRead},
    {.name = "SpeedImpact", .profile = "ardo-s2-settings", .tab = 2, .opener = IDC_ARDO_Impact},
    {.name = "SpeedCanDecode", .profile = "ardo-s2-settings", .tab = 2, .opener = IDC_ARDO_CanDecode},
    {.name = "SpeedVelomance", .profile = "ardo-s2-settings", .tab = 2, .opener = IDC_ARDO_Velomance},
    {.name = "SpeedVelomanceApp", .profile = "ardo-s2-settings", .tab = 2, .opener = IDC_ARDO_VeloHelp},
    // The fault box takes the flag from the fault switches the dialog leaves.
    {.name = "SpeedFaultBox", .profile = "ardo-s2-settings", .tab = 2, .opener = IDC_ARDO_FaultNew, .rebuilt = kFaultFlag},
    {.name = "SpeedFaultBoxGen1", .profile = "ardo-gen1-settings", .tab = 2, .opener = IDC_ARDO_FaultNew,
     .rebuilt = kFaultFlag},
    {.name = "SpeedFaultBoxS0", .profile = "ardo-gen2-s0-settings", .tab = 2, .opener = IDC_ARDO_FaultNew,
     .rebuilt = kFaultFlag},
    {.name = "SpeedFaultBoxS1", .profile = "ardo-s1-settings", .tab = 2, .opener = IDC_ARDO_FaultNew,
     .rebuilt = kFaultFlag},
    {.name = "SpeedThrottleBox", .profile = "ardo-s2-settings", .tab = 2, .opener = IDC_ARDO_ThrottleNew},
    {.name = "SpeedThrottleBoxGen1", .profile = "ardo-gen1-settings", .tab = 2, .opener = IDC_ARDO_ThrottleNew},
    {.name = "SpeedThrottleBoxS0", .profile = "ardo-gen2-s0-settings", .tab = 2, .opener = IDC_ARDO_ThrottleNew},
    {.name = "SpeedThrottleBoxS1", .profile = "ardo-s1-settings", .tab = 2, .opener = IDC_ARDO_ThrottleNew},
    {.name = "SpeedSpeeds34Box", .profile = "ardo-s2-settings", .tab = 2, .opener = IDC_ARDO_Speeds34New},
    {.name = "SpeedSpeeds34S1", .profile = "ardo-s1-settings", .tab = 2, .opener = IDC_ARDO_Speeds34},
    {.name = "SpeedSpeeds34Gen1", .profile = "ardo-gen1-settings", .tab = 2, .opener = IDC_ARDO_Speeds34},
    {.name = "SpeedConfigGen1", .profile = "ardo-gen1-settings", .tab = 2, .opener = IDC_ARDO_Config,
     .rebuilt = Join(kConfigOpening, kZoneStopClipped), .rebuiltBeforeRead = kConfigBeforeRead},
    // The configuration screen's pedal summary switches the pedal's idle
    // switch off on a module without the idle-switch feature; the New
    // column then takes APPS2 from APPS1 without it.
    {.name = "SpeedConfigS0", .profile = "ardo-gen2-s0-settings", .tab = 2, .opener = IDC_ARDO_Config,
     .rebuilt = Join(kConfigOpening, kZoneStopClipped,
                     {"single.gArdo_EtcAcceleratorPedalIdleSwitchEnabled", "new.ardo.SpeedLimit*Apps2V",
                      "new.ardo.Xds2SeparateForwRevSpeedLimits"}),
     .rebuiltBeforeRead = kConfigBeforeRead},
    {.name = "SpeedConfigS1", .profile = "ardo-s1-settings", .tab = 2, .opener = IDC_ARDO_Config,
     .rebuilt = Join(kConfigOpening, kZoneStopClipped), .rebuiltBeforeRead = kConfigBeforeRead},
    {.name = "SpeedConfigT6", .profile = "ardo-t6-complete", .tab = 2, .opener = IDC_ARDO_Config,
     .rebuilt = kConfigOpening, .rebuiltBeforeRead = kConfigBeforeRead},
    {.name = "SpeedConfigSpeeds34", .profile = "ardo-s2-settings", .tab = 2, .opener = IDC_ARDO_Config,
     .rebuilt = kConfigOpening, .rebuiltBeforeRead = kConfigBeforeRead, .inner = IDC_CFG_Speed34},
    {.name = "SpeedConfigSpeeds56", .profile = "ardo-s2-settings", .tab = 2, .opener = IDC_ARDO_Config,
     .rebuilt = kConfigOpening, .rebuiltBeforeRead = kConfigBeforeRead, .inner = IDC_CFG_Speed56},
    {.name = "SpeedConfigSensors", .profile = "ardo-s2-settings", .tab = 2, .opener = IDC_ARDO_Config,
     .rebuilt = Join(kConfigOpening, kSensorsOpening), .rebuiltBeforeRead = Join(kConfigBeforeRead, kSensorsBeforeRead),
     .inner = IDC_CFG_Sensors},
    {.name = "SpeedConfigApps", .profile = "ardo-s2-settings", .tab = 2, .opener = IDC_ARDO_Config,
     .rebuilt = Join(kConfigOpening, kAppsOpening), .rebuiltBeforeRead = kConfigBeforeRead, .inner = IDC_CFG_Apps},
    {.name = "SpeedConfigThrottleRamp", .profile = "ardo-s2-settings", .tab = 2, .opener = IDC_ARDO_Config,
     .rebuilt = kConfigOpening, .rebuiltBeforeRead = kConfigBeforeRead, .inner = IDC_CFG_ThrottleRamp},
    {.name = "SpeedConfigFaults", .profile = "ardo-s2-settings", .tab = 2, .opener = IDC_ARDO_Config,
     .rebuilt = kConfigOpening, .rebuiltBeforeRead = kConfigBeforeRead, .inner = IDC_CFG_Faults},
    {.name = "SpeedConfigImpact", .profile = "ardo-s2-settings", .tab = 2, .opener = IDC_ARDO_Config,
     .rebuilt = kConfigOpening, .rebuiltBeforeRead = kConfigBeforeRead, .inner = IDC_CFG_Impact},
    {.name = "SpeedConfigIoLogic", .profile = "ardo-s2-settings", .tab = 2, .opener = IDC_ARDO_Config,
     .rebuilt = Join(kConfigOpening, kIoLogicOpening), .rebuiltBeforeRead = kConfigBeforeRead, .inner = IDC_CFG_IoLogic},
    {.name = "SpeedConfigIoLogicBox", .profile = "ardo-s2-settings", .tab = 2, .opener = IDC_ARDO_Config,
     .rebuilt = Join(kConfigOpening, kIoLogicOpening), .rebuiltBeforeRead = kConfigBeforeRead,
     .inner = IDC_CFG_CondIoLogic},
    {.name = "SpeedConfigIdentity", .profile = "ardo-s2-settings", .tab = 2, .opener = IDC_ARDO_Config,
     .rebuilt = kConfigOpening, .rebuiltBeforeRead = kConfigBeforeRead, .inner = IDC_CFG_Identity},
    // The module CAN dialog brings the New customer ECM type into 1..6 and
    // then takes the working bus set-up again.
    {.name = "SpeedConfigReceiverCan", .profile = "ardo-s2-settings", .tab = 2, .opener = IDC_ARDO_Config,
     .rebuilt = Join(kConfigOpening, {"new.ardo.Xds2CustomerECMCANCustomerECMCANType", "single.gIoOptions"}),
     .rebuiltBeforeRead = kConfigBeforeRead, .inner = IDC_CFG_ReceiverCan},
    {.name = "SpeedConfigChassisCan", .profile = "ardo-s2-settings", .tab = 2, .opener = IDC_ARDO_Config,
     .rebuilt = Join(kConfigOpening, {"single.gChassisCan*"}),
     .rebuiltBeforeRead = Join(kConfigBeforeRead, {"single.gArdo_Xds2ChassisCANUseCANLandSpeed", "single.gArdo_Xds2InpDENGOff"}),
     .inner = IDC_CFG_ChassisCan},
    // The threshold dialog reads a period of 0 as the longest, 65535.
    {.name = "SpeedIoLogicThreshold", .profile = "ardo-s2-settings", .tab = 2, .opener = IDC_ARDO_Config,
     .rebuilt = Join(kConfigOpening, kIoLogicOpening, {"single.gIoOptions"}), .rebuiltBeforeRead = kConfigBeforeRead,
     .inner = IDC_CFG_IoLogic, .deeper = IDC_IOL_Threshold},
    // The second variant of the I/O logic screen (enhanced low forks and
    // CAN reverse) and its two further dialogs: the speed-change dialog
    // lowers idle amounts above their limits in idle mode; the aux-ignition
    // dialog remembers the inputs' codes and brings its choices into range.
    {.name = "SpeedIoLogicSecond", .profile = "ardo-s2-enhanced", .tab = 2, .opener = IDC_ARDO_Config,
     .rebuilt = Join(kConfigOpening, kIoLogicOpening), .rebuiltBeforeRead = kConfigBeforeRead, .inner = IDC_CFG_IoLogic},
    {.name = "SpeedIoLogicSpeedChange", .profile = "ardo-s2-enhanced", .tab = 2, .opener = IDC_ARDO_Config,
     .rebuilt = Join(kConfigOpening, kIoLogicOpening, {"single.gArdo_Xds2SpdChangeIdlePluggingSettings"}),
     .rebuiltBeforeRead = kConfigBeforeRead, .inner = IDC_CFG_IoLogic, .deeper = IDC_IOL_SpeedChange},
    {.name = "SpeedIoLogicAuxIgn", .profile = "ardo-s2-enhanced", .tab = 2, .opener = IDC_ARDO_Config,
     .rebuilt = Join(kConfigOpening, kIoLogicOpening, {"single.gArdo_Xds2AuxIGNSettings"}),
     .rebuiltBeforeRead = kConfigBeforeRead, .inner = IDC_CFG_IoLogic, .deeper = IDC_IOL_AuxIgn},
    {.name = "MenuAppsCalculator", .profile = "ardo-s2-settings", .tab = 2, .opener = 0, .rebuilt = kAppsOpening,
     .menu = IDM_AppsCalculator},
    {.name = "MenuSensors", .profile = "ardo-s2-settings", .tab = 2, .opener = 0, .rebuilt = kSensorsOpening,
     .rebuiltBeforeRead = kSensorsBeforeRead, .menu = IDM_Sensors},
    {.name = "MenuAuxInput", .profile = "ardo-s2-settings", .tab = 2, .opener = 0, .menu = IDM_AuxInput},
    {.name = "MenuTraction", .profile = "ardo-s2-settings", .tab = 2, .opener = 0, .rebuiltBeforeRead = kTractionBeforeRead,
     .menu = IDM_TractionControl},
    {.name = "MenuEtc", .profile = "ardo-s2-settings", .tab = 2, .opener = 0, .menu = IDM_Etc},
    {.name = "MenuThrottleRamp", .profile = "ardo-s2-settings", .tab = 2, .opener = 0, .menu = IDM_ThrottleRamp},
    {.name = "MenuDataLogging", .profile = "ardo-s2-settings", .tab = 2, .opener = 0, .menu = IDM_DataLogging},
    {.name = "MenuFaults", .profile = "ardo-s2-settings", .tab = 2, .opener = 0, .menu = IDM_Faults},
    // The first generation's calculator identifies the module anew before
    // any READ: the pedal-scale position follows it.
    {.name = "MenuAppsCalculatorGen1", .profile = "ardo-gen1-settings", .tab = 2, .opener = 0, .rebuilt = kAppsOpening,
     .rebuiltBeforeRead = {"single.gArdo_CalibOffset"}, .menu = IDM_AppsCalculator},
    {.name = "MenuSensorsGen1", .profile = "ardo-gen1-settings", .tab = 2, .opener = 0, .rebuilt = kSensorsOpening,
     .rebuiltBeforeRead = kSensorsBeforeRead, .menu = IDM_Sensors},
    {.name = "MenuTractionGen1", .profile = "ardo-gen1-settings", .tab = 2, .opener = 0,
     .rebuiltBeforeRead = kTractionBeforeRead, .menu = IDM_TractionControl},
    {.name = "MenuEtcGen1", .profile = "ardo-gen1-settings", .tab = 2, .opener = 0, .menu = IDM_Etc},
    {.name = "MenuThrottleRampGen1", .profile = "ardo-gen1-settings", .tab = 2, .opener = 0, .menu = IDM_ThrottleRamp},
    {.name = "MenuSensorsS1", .profile = "ardo-s1-settings", .tab = 2, .opener = 0, .rebuilt = kSensorsOpening,
     .rebuiltBeforeRead = kSensorsBeforeRead, .menu = IDM_Sensors},
    {.name = "MenuEtcS0", .profile = "ardo-gen2-s0-settings", .tab = 2, .opener = 0, .menu = IDM_Etc},
    {.name = "MenuTractionS0", .profile = "ardo-gen2-s0-settings", .tab = 2, .opener = 0,
     .rebuiltBeforeRead = kTractionBeforeRead, .menu = IDM_TractionControl},
};

// Opens a row's screen as the user reaches it (the page button or the menu
// item, then the boxes of the screens on the way), runs `at` on it and
// closes every screen opened with Esc, checking that each one opened.
void OpenThrough(const ScreenRow& r, const std::function<void()>& at) {
  if (r.menu == 0) {
    EXPECT_TRUE(UiTest_Shown(r.opener) && UiTest_Enabled(r.opener)) << "the opener is there";
  }
  std::vector<int> path;
  for (int id : {r.inner, r.deeper})
    if (id != 0) path.push_back(id);
  std::vector<UiHandle> opened = {UiTest_ActiveDialog()};
  std::function<void(size_t)> reached = [&](size_t k) {
    EXPECT_NE(UiTest_ActiveDialog(), opened.back()) << (k == 0 ? "the screen opened" : "the inner screen opened");
    opened.push_back(UiTest_ActiveDialog());
    if (k == path.size()) {
      at();
    } else {
      EXPECT_TRUE(UiTest_Shown(path[k]) && UiTest_Enabled(path[k])) << "the inner opener is there";
      UiTest_Then([&, k] { reached(k + 1); });
      UiTest_Click(path[k]);
    }
    UiTest_Key(UiKey_Escape);
  };
  UiTest_Then([&] { reached(0); });
  if (r.menu != 0)
    UiTest_Menu(r.menu);
  else
    UiTest_Click(r.opener);
  EXPECT_EQ(opened.size(), path.size() + 2) << "every screen on the way opened";
}

class ScreenUntouched : public ChangesOnly, public ::testing::WithParamInterface<ScreenRow> {
 protected:
  // Opens the screen, closes it with Esc, and gives the fields that changed.
  static std::string OpenAndClose(const ScreenRow& r, bool beforeRead = false) {
    const sides::Snapshot before = sides::All();
    OpenThrough(r, [] {});
    EXPECT_EQ(UiTest_PendingSteps(), 0u);
    std::set<std::string> except = r.rebuilt;
    if (beforeRead) except.insert(r.rebuiltBeforeRead.begin(), r.rebuiltBeforeRead.end());
    return sides::Join(sides::Differences(before, sides::All(), except));
  }
};

TEST_P(ScreenUntouched, AfterReadAndCopy) {
  const ScreenRow& r = GetParam();
  Start(std::string(r.profile) + ":gen2");
  Run({[&] {
    ReadNow();
    UiTest_Click(IDC_BUTTON_Copy);
    UiTest_SelectTab(IDC_TAB_Main, r.tab - 1);
    Msg_ResetRecorder();
    EXPECT_EQ(OpenAndClose(r), "");
    EXPECT_TRUE(Msg_Recorded().empty()) << AllTexts();
    UiTest_Click(IDC_BUTTON_Exit);
  }});
}

TEST_P(ScreenUntouched, BeforeAnyRead) {
  const ScreenRow& r = GetParam();
  Start(std::string(r.profile) + ":gen2");
  Run({[&] {
    Msg_ResetRecorder();
    UiTest_SelectTab(IDC_TAB_Main, r.tab - 1);
    // A page that hides its opener before READ has nothing to open.
    if (r.menu != 0 || UiTest_Shown(r.opener)) {
      EXPECT_EQ(OpenAndClose(r, true), "");
    }
    UiTest_Click(IDC_BUTTON_Exit);
  }});
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenUntouched, ::testing::ValuesIn(kScreenRows),
                         [](const ::testing::TestParamInfo<ScreenRow>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

// ---- Zone priorities the screen refuses ----

struct PriorityRow {
  const char* name;
  const char* profile;
  int tab;
  int opener;
};

void PrintTo(const PriorityRow& r, std::ostream* os) { *os << r.name; }

class RefusedPriorities : public ChangesOnly, public ::testing::WithParamInterface<PriorityRow> {};

// READ, COPY and the screen closed untouched say nothing; equal priorities
// typed into the screen bring its message, and PROGRAM then refuses them
// with the same message and writes nothing.
TEST_P(RefusedPriorities, ProgramRefusesWhatTheScreenRefuses) {
  const PriorityRow& r = GetParam();
  Start(std::string(r.profile) + ":gen2");
  Run({[&] {
    ReadNow();
    const sides::Snapshot read = sides::Current();
    UiTest_Click(IDC_BUTTON_Copy);
    UiTest_SelectTab(IDC_TAB_Main, r.tab - 1);
    Msg_ResetRecorder();
    UiTest_Then([] { UiTest_Key(UiKey_Escape); });
    UiTest_Click(r.opener);
    EXPECT_TRUE(Msg_Recorded().empty()) << "untouched: " << AllTexts();
    UiTest_Then([] {
      UiTest_Type(0x7E1, "2");  // zone 1 takes zone 2's priority
      UiTest_Type(0x7E2, "2");
      UiTest_Key(UiKey_Escape);
    });
    UiTest_Click(r.opener);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Error: Zones cannot have the same priority."});
    Msg_ResetRecorder();
    UiTest_Click(IDC_BUTTON_Program);
    ASSERT_FALSE(Msg_Recorded().empty());
    EXPECT_EQ(Msg_Recorded()[0].text, "Error: Zones cannot have the same priority.");
    EXPECT_EQ(Msg_Recorded()[0].title, "Zone Priority Error");
    EXPECT_NE(AllTexts().find("Programming NOT Completed"), std::string::npos) << AllTexts();
    // The module keeps the priorities it had.
    ReadNow();
    std::vector<std::string> changed;
    for (const std::string& d : sides::Differences(read, sides::Current()))
      if (d.find("Priority") != std::string::npos) changed.push_back(d);
    EXPECT_EQ(sides::Join(changed), "");
    UiTest_Click(IDC_BUTTON_Exit);
  }});
}

INSTANTIATE_TEST_SUITE_P(Screens, RefusedPriorities,
                         ::testing::Values(PriorityRow{"Speed", "ardo-s2-settings", 2, IDC_ARDO_ZonePriority},
                                           PriorityRow{"Receiver", "receiver-s1-complete", 6, IDC_RCVR_ZonePriority}),
                         [](const ::testing::TestParamInfo<PriorityRow>& i) { return std::string(i.param.name); });

// ---- The speed page before COPY ----

// After READ, before COPY, the New column is empty; a screen opened from
// the page and closed leaves it so, and the New-side buttons as they were.
TEST_F(ChangesOnly, SpeedPageScreensLeaveTheEmptyNewColumnEmpty) {
  Start("ardo-s2-settings:gen2");
  Run({[&] {
    ReadNow();
    const UiHandle page = Main_Page(2);
    auto newColumn = [&] {
      std::vector<std::string> t;
      for (size_t i = 0; i < kSpeedPage.FieldCount; ++i)
        if (kSpeedPage.Fields[i].NewId != 0) t.push_back(Ui_GetText(page, kSpeedPage.Fields[i].NewId));
      t.push_back(Ui_IsShown(page, IDC_ARDO_StartWmk) ? "Start WMK shown" : "Start WMK hidden");
      return t;
    };
    const std::vector<std::string> before = newColumn();
    for (int opener : {int{IDC_ARDO_Config}, int{IDC_ARDO_Speeds34}}) {
      SCOPED_TRACE(opener);
      UiTest_Then([] { UiTest_Key(UiKey_Escape); });
      UiTest_Click(opener);
      EXPECT_EQ(newColumn(), before);
    }
    UiTest_Click(IDC_BUTTON_Exit);
  }});
}

}  // namespace

#include "screens/can/chassis_can_config.h"
#include "screens/telematics/can_dialogs.h"
#include "screens/telematics/impact_dialog.h"
#include "screens/tuning_assistant/ardo_extended.h"
#include "screens/telematics/maint_settings.h"
#include "screens/telematics/report_scheduler.h"
#include "screens/telematics/wifi_dialogs.h"

namespace {

// ---- A value typed into a screen reaches the module ----

struct TypedRow {
  const char* name;
  const char* screen;  // the row of kScreenRows that opens the screen
  int box;             // the New box typed into
  const char* text;    // a value the screen keeps as typed; none: a check box clicked
  const char* field;   // the Current field READ then fills ("cur.<group>.<name>", or a
                       // "single." or "shared." field the screen edits in place)
  // Current fields that PROGRAM and READ do not carry back unchanged on
  // this module (rebuilt by rule, or round-trip faults of the encoders and
  // decoders, not of the screens), left out by name.
  std::set<std::string> roundTrip = {};
  int box2 = 0;                  // a second box typed after the first (two zones trade priorities)
  const char* text2 = nullptr;
};

void PrintTo(const TypedRow& r, std::ostream* os) { *os << r.name; }

// The opener of a screen, as the untouched table describes it.
const ScreenRow& ScreenNamed(const std::string& name) {
  for (const ScreenRow& s : kScreenRows)
    if (name == s.name) return s;
  ADD_FAILURE() << "no screen row " << name;
  return kScreenRows[0];
}

// Speed control page and main menu: what PROGRAM rebuilds from the settings
// on the speed-control modules. Main block of structure generation 2: of
// the status word only the CAN slave number goes out, and the option word
// carries the speed B input as READ left it, switched off beside the
// park-brake input; block 2's chassis CAN record goes out as zeros on a
// module without CAN-based APPS.
const std::set<std::string> kArdoS2Rebuilt = {"cur.ardo.OptionWord", "cur.ardo.StatusWord",
                                              "cur.ardo.ChassisCanStruct16"};
// Structure generation 1: READ takes status bit 5 as the fault flag, which
// PROGRAM sends as bit 8.
const std::set<std::string> kArdoS1Rebuilt = {"cur.ardo.StatusWord"};

const TypedRow kTypedRows[] = {
    {"TelematicsLogSamples", "TelematicsReportSchedule", IDC_RS_NewSamples, "40",
     "cur.telem.ReportSchedulerLogNumberOfLogg", {"cur.telem.Maintenance*"}},
    {"TelematicsSsid", "TelematicsWiFi", IDC_WIFI_NewSsid, "Yard WiFi", "cur.telem.WiFiSSID",
     {"cur.telem.Maintenance*"}},
    {"TelematicsMaintPercent", "TelematicsMaintenance", IDC_MAINT_NewPercent, "75", "cur.telem.MaintenanceWarnAtXPct",
     {"cur.telem.Maintenance*"}},
    {"TelematicsFuelThreshold", "TelematicsCanParams", IDC_CANP_NewThreshold + 6, "25",
     "cur.telem.CANCriticalFuelLevelThresholdP", {"cur.telem.Maintenance*"}},
    // Speed control page and main menu
    {"SpeedSpeed5On", "SpeedSpeeds56", 0x6C1, "150", "cur.ardo.Xds2SpeedLimit5OnHz", kArdoS2Rebuilt},
    {"SpeedSpeed3OnDelay", "SpeedSpeeds34", 0x6C4, "500", "cur.ardo.SpeedLimit3OnDelayMs", kArdoS2Rebuilt},
    {"SpeedExtendedSpeed2", "SpeedExtended", kArdoExtendedBoxes[1].neu, nullptr,
     "cur.ardo.EnableArdo1Ext1AntiSaturationForSpeed2", kArdoS2Rebuilt},
    {"SpeedMovingOn", "SpeedMovingSpeed", 0x8C4, "25", "cur.ardo.Xds1MovingSpeedOnThresholdHz", kArdoS1Rebuilt},
    {"SpeedConfigZoneC", "SpeedConfig", IDC_CFG_ZoneC, "4", "cur.ardo.Xds2ECMIOPinsZoneSpeedForInputC", kArdoS2Rebuilt},
    {"SpeedCanSettingsOn", "SpeedCanSettings", IDC_CHCAN_Enable, nullptr, "cur.ardo.Xds2ChassisCANChassisCANOn",
     kArdoS2Rebuilt},
    // Zones 1 and 2 trade their priorities (equal ones are refused): the
    // zone with priority 1 is zone 2.
    {"SpeedZonePriorities", "SpeedZonePriority", 0x7E1, "2", "cur.ardo.Xds2ZonePriorityZoneWPriority1Lowest",
     kArdoS2Rebuilt, 0x7E2, "1"},
    {"SpeedImpactThreshold", "SpeedImpact", IDC_IMP_XYThreshold, "4.5", "cur.telem.Xds2ImpactXYThreshold",
     kArdoS2Rebuilt},
    {"MenuSensorsTurnOff", "MenuSensors", 0x5E1, "300", "shared.gTurnOFFDelayS", kArdoS2Rebuilt},
    {"MenuTractionGen1Wot", "MenuTractionGen1", 0x694, "250", "shared.gWOTSpeedPerHz"},
    {"MenuAppsCalculatorGen1Wot", "MenuAppsCalculatorGen1", 0x5E9, "3.5", "shared.gWOTApps1V"},
};

class TypedReachesTheModule : public ChangesOnly, public ::testing::WithParamInterface<TypedRow> {};

// READ and COPY; the value typed into the screen's box; PROGRAM and READ:
// the typed field's Current twin holds what the box showed, and no other
// Current field changed.
TEST_P(TypedReachesTheModule, CurrentHoldsWhatNewShowedAndNothingElseChanged) {
  const TypedRow& r = GetParam();
  const ScreenRow& screen = ScreenNamed(r.screen);
  Start(std::string(screen.profile) + ":gen2");
  Run({[&] {
    ReadNow();
    UiTest_Click(IDC_BUTTON_Copy);
    UiTest_SelectTab(IDC_TAB_Main, screen.tab - 1);
    const sides::Snapshot before = sides::Current();
    const sides::Snapshot beforeAll = sides::All();
    std::string shown;
    auto type = [&] {
      EXPECT_TRUE(UiTest_Shown(r.box) && UiTest_Enabled(r.box)) << "the box is there";
      if (r.text != nullptr) {
        UiTest_Type(r.box, r.text);
        shown = UiTest_Text(r.box);
      } else {
        UiTest_Click(r.box);
        shown = UiTest_Checked(r.box) ? "1" : "0";
      }
      if (r.box2 != 0) UiTest_Type(r.box2, r.text2);
    };
    OpenThrough(screen, type);
    EXPECT_EQ(UiTest_PendingSteps(), 0u);
    // What New holds now, under the Current names: where COPY or the
    // screen's own rules made New differ from Current, PROGRAM sends New.
    sides::Snapshot shownNew;
    {
      sides::Snapshot all;
      sides::TakeSide(all, "new", false);
      for (const auto& [k, v] : all) shownNew["cur" + k.substr(3)] = v;
    }
    Msg_ResetRecorder();
    UiTest_Click(IDC_BUTTON_Program);
    EXPECT_TRUE(Msg_Recorded().empty()) << AllTexts();
    ReadNow();
    const sides::Snapshot after = sides::Current();
    std::set<std::string> except = r.roundTrip;
    except.insert(r.field);
    for (const auto& [k, v] : before)
      if (shownNew[k] != v) except.insert(k);  // New differed: PROGRAM sent New
    EXPECT_EQ(sides::Join(sides::Differences(before, after, except)), "") << "no other Current field changed";
    const sides::Snapshot afterAll = sides::All();
    const auto it = afterAll.find(r.field);
    ASSERT_NE(it, afterAll.end()) << r.field;
    const std::string& was = beforeAll.at(r.field);
    if (it->second.front() == '\'') {
      EXPECT_EQ(it->second, "'" + shown + "'");
      EXPECT_NE(was, it->second) << "the row types a value READ did not find";
    } else {
      // A speed comes back through the module's period: within a count.
      EXPECT_NEAR(std::stod(it->second), std::stod(shown), 0.5);
      EXPECT_GT(std::abs(std::stod(was) - std::stod(shown)), 0.5) << "the row types a value READ did not find: " << was << " shown " << shown;
    }
    UiTest_Click(IDC_BUTTON_Exit);
  }});
}

INSTANTIATE_TEST_SUITE_P(Screens, TypedReachesTheModule, ::testing::ValuesIn(kTypedRows),
                         [](const ::testing::TestParamInfo<TypedRow>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

// ---- The focus passing through the boxes ----

// Speed control page and main menu: tabbing through every box of the page
// or of a screen types nothing, so nothing is taken: a value READ gave in
// counts or periods keeps its full precision, and a box that shows no value
// of its field stores none.
struct TabbedRow {
  const char* name;
  const char* profile;  // the page's module; unused for a screen
  const char* screen;   // the row of kScreenRows that opens the screen; none: the speed page itself
};

void PrintTo(const TabbedRow& r, std::ostream* os) { *os << r.name; }

class TabbedThrough : public ChangesOnly, public ::testing::WithParamInterface<TabbedRow> {};

TEST_P(TabbedThrough, NothingChanges) {
  const TabbedRow& r = GetParam();
  const ScreenRow* screen = r.screen != nullptr ? &ScreenNamed(r.screen) : nullptr;
  Start(std::string(screen != nullptr ? screen->profile : r.profile) + ":gen2");
  Run({[&] {
    ReadNow();
    UiTest_Click(IDC_BUTTON_Copy);
    UiTest_SelectTab(IDC_TAB_Main, screen != nullptr ? screen->tab - 1 : 1);
    Msg_ResetRecorder();
    const sides::Snapshot before = sides::All();
    auto tabs = [] {
      for (int i = 0; i < 60; ++i) UiTest_Tab();
    };
    if (screen != nullptr) {
      OpenThrough(*screen, tabs);
    } else {
      UiTest_Focus(kSpeedPage.Fields[SpeedRow(kGroupFwd1, kSpeedApps1)].NewId);
      tabs();
    }
    EXPECT_EQ(sides::Join(sides::Differences(before, sides::All(), screen != nullptr ? screen->rebuilt : std::set<std::string>{})), "");
    EXPECT_TRUE(Msg_Recorded().empty()) << AllTexts();
    UiTest_Click(IDC_BUTTON_Exit);
  }});
}

const TabbedRow kTabbedRows[] = {
    {"PageS2", "ardo-s2-settings", nullptr},
    {"PageJoystick", "ardo-s2-speeds", nullptr},
    {"PageJoystickPwm", "ardo-s2-speeds-pwm", nullptr},
    {"PageJoystickPct", "ardo-s2-speeds-pct", nullptr},
    {"PageGen1", "ardo-gen1-settings", nullptr},
    {"PageS1", "ardo-s1-settings", nullptr},
    {"Speeds34", nullptr, "SpeedSpeeds34"},
    {"Speeds56", nullptr, "SpeedSpeeds56"},
    {"Speeds34S1", nullptr, "SpeedSpeeds34S1"},
    {"Impact", nullptr, "SpeedImpact"},
    {"Config", nullptr, "SpeedConfig"},
    {"AppsCalculatorGen1", nullptr, "MenuAppsCalculatorGen1"},
    {"Sensors", nullptr, "MenuSensorsGen1"},
    {"TractionGen1", nullptr, "MenuTractionGen1"},
};

INSTANTIATE_TEST_SUITE_P(Screens, TabbedThrough, ::testing::ValuesIn(kTabbedRows),
                         [](const ::testing::TestParamInfo<TabbedRow>& i) { return std::string(i.param.name); });

}  // namespace
