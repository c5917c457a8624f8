// The screens change only what the user changes. Driven from the main
// window's buttons against complete simulated modules: COPY leaves every
// Current field as READ left it; a screen opened from its page button and
// closed with no edit leaves both instances of every setting as they were,
// after READ and COPY and before any READ; and a value typed into a screen
// reaches the module and comes back in Current with no other Current field
// changed. On every screen of the untouched table and on the pages of every
// tab the focus going round every box changes nothing (on the pages also
// after READ alone, with the New column empty), and an APPS 1 voltage typed
// for a module without a pedal calibration stays programmable.
#include "main_window_fixture.h"

#include <functional>
#include <map>
#include <set>
#include <vector>

#include "app/main_commands.h"
#include "app/main_window_ids.h"
#include "app/pages/access_fillers.h"
#include "app/pages/access_page.h"
#include "app/pages/dpf_page.h"
#include "app/pages/idle_page.h"
#include "app/pages/receiver_page.h"
#include "app/pages/shift_lock_page.h"
#include "app/pages/shutdown_page.h"
#include "app/pages/speed_page.h"
#include "app/pages/telematics_page.h"
#include "screens/speed_config/ardo_config.h"
#include "screens/speed_config/io_logic_ids.h"
#include "screens/features/tessarin_screens.h"
#include "screens/telematics/can_dialogs.h"
#include "screens/telematics/report_scheduler.h"
#include "screens/telematics/wifi_dialogs.h"
#include "support/complete_profiles.h"
#include "support/settings_sides.h"
#include "settings/feature_flags.h"
#include "settings/shared_inputs.h"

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
  // The opener is a plain check box until READ finds the feature that makes
  // it open the screen: nothing to open before READ.
  bool opensAfterReadOnly = false;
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

// The daylight-saving rule's two biases, which READ does not fill.
const std::set<std::string> kRuleBiases = {"single.DstStartBias", "single.DstEndBias"};
// Before READ the receiver page's New refresh, run when a receiver dialog
// closes, gives the all-zero aliases and priorities their defaults and
// normalises the fault zone; the transmitter dialogs make a power code of 0
// the first entry.
const std::set<std::string> kReceiverDefaults = {"new.irrf.IRZone*Alias", "new.irrf.Zone*Priority",
                                                 "new.irrf.FaultZoneNo", "new.irrf.RFTransmitPowerCode"};
// Before READ: the shut-down options screen of the start-up flags.
const std::set<std::string> kSdOptionsBeforeRead = {"new.sd.OptionsCount", "new.sd.Xds1LimpModeSpeedX"};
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
// The APPS calculator's opening shows an accuracy error of 0 as 0.57 V,
// the idle switch on one pin and, without the accuracy-error feature, the
// non-linear compensation on; closed untouched it leaves the module's own.
const std::set<std::string> kAppsOpening = {};
// The sensors dialog shows an unknown minimum-signal code as 300 mV and
// stores nothing for it; before READ it sets the speed per Hz from the
// maximum-speed period.
const std::set<std::string> kSensorsOpening = {};
const std::set<std::string> kSensorsBeforeRead = {"shared.gWOTSpeedPerHz", "single.gIoOptions", "single.gIoOptionsNew"};
// The traction dialog brings the maximum speed into range.
const std::set<std::string> kTractionBeforeRead = {"shared.gWOTSpeedPerHz"};
// The I/O logic screen forces the working image's codes and zones into range.
const std::set<std::string> kIoLogicOpening = {"single.IoLogicBlock"};

const ScreenRow kScreenRows[] = {
    {"SpeedZonePriority", "ardo-s2-settings", 2, IDC_ARDO_ZonePriority, kSixZoneMarks, kDefaultPriorities},
    {"SpeedSpeeds34", "ardo-s2-settings", 2, IDC_ARDO_Speeds34},
    {"SpeedSpeeds56", "ardo-s2-settings", 2, IDC_ARDO_Speeds56},
    {"ReceiverZonePriority", "receiver-s1-complete", 6, IDC_RCVR_ZonePriority, {}, kDefaultPriorities},
    {"ReceiverVehToVeh", "receiver-s1-complete", 6, IDC_RCVR_V2VButton, {}, kReceiverDefaults},
    // The New VIN loses its separators on opening.
    {"TelematicsWiFi", "quillmini-complete", 5, TelemPage_SettingsId(TelemRow_WiFi, false), kBlankFilled},
    {"SpeedExtended", "ardo-s2-settings", 2, IDC_ARDO_Extended},
    // The chassis CAN screen keeps its working copy in the single
    // gChassisCan* fields; its opening fills them from New.
    {"SpeedCanSettings", "ardo-s2-settings", 2, IDC_ARDO_CanSettings, {"single.gChassisCan*"},
     {"single.gArdo_Xds2ChassisCANUseCANLandSpeed", "single.gArdo_Xds2InpDENGOff"}},
    {"ReceiverCanSettings", "receiver-s1-complete", 6, IDC_RCVR_CanSettings},
    {"ReceiverZoneTransm", "receiver-s1-complete", 6, IDC_RCVR_ZoneTransm, {}, kReceiverDefaults},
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
    // Telematics
    // (The opening rules that set New fields are named with each row; the
    // telematics page fills empty texts with one blank after the WiFi
    // dialog and the screens it opens.)
    {"TelematicsEmail", "quillmini-complete", 5, TelemPage_SettingsId(TelemRow_WiFi, false), kBlankFilled, {},
     IDC_WIFI_EMail},
    {"TelematicsEmailAddresses", "quillmini-complete", 5, TelemPage_SettingsId(TelemRow_WiFi, false), kBlankFilled,
     {}, IDC_WIFI_NewAddresses},
    // A copy without a CAN type opens with Generic in New.
    {"TelematicsCanType", "quillmini-complete", 5, TelemPage_EnableId(TelemRow_Can, false), {},
     {"new.telem.CANGenericSelected"}},
    {"TelematicsCanAlarms", "quillmini-complete", 5, TelemPage_SettingsId(TelemRow_Can, false), {}, {},
     IDC_CANP_Alarms},
    {"TelematicsCanAlarmSet", "quillmini-complete", 5, TelemPage_SettingsId(TelemRow_Can, false), {}, {},
     IDC_CANP_NewAlarmSet},
    // A copy without a data port module opens with access control in New.
    {"TelematicsDataPortSel", "quillmini-complete", 5, TelemPage_EnableId(TelemRow_OzCan, false), {},
     {"new.telem.DataPortAccessControlECMSelect"}},
    {"TelematicsDataPort", "bigquill-complete", 5, TelemPage_SettingsId(TelemRow_OzCan, false)},
    // The opening takes the vehicle ID from the New telematics settings.
    {"TelematicsIdentity", "quillmini-complete", 5, IDC_TP_Identity, {"single.SettingsIdentity"}},
    // Before READ no calendar period is chosen: New takes "every day".
    {"TelematicsReportA", "quillmini-complete", 5, 0x662, {}, {"new.telem.ReportSchedulerSendReportEvery_3"},
     IDC_RS_ReportA},
    {"TelematicsReportB", "quillmini-complete", 5, 0x662, {}, {"new.telem.ReportSchedulerSendReportEvery_3"},
     IDC_RS_ReportB},
    {"TelematicsReportImpacts", "quillmini-complete", 5, 0x662, {}, {"new.telem.ReportSchedulerSendReportEvery_3"},
     IDC_RS_NewImpacts},
    {"TelematicsReportCritical", "quillmini-complete", 5, 0x662, {}, {"new.telem.ReportSchedulerSendReportEvery_3"},
     IDC_RS_NewCritical},
    {"TelematicsReportAlarm", "quillmini-complete", 5, 0x662, {}, {"new.telem.ReportSchedulerSendReportEvery_3"},
     IDC_RS_NewAlarm},
    {"TelematicsReportLogged", "quillmini-complete", 5, 0x662, {}, {"new.telem.ReportSchedulerSendReportEvery_3"},
     IDC_RS_NewLogged},
    {"TelematicsReportMaint", "quillmini-complete", 5, 0x662, {}, {"new.telem.ReportSchedulerSendReportEvery_3"},
     IDC_RS_NewMaint},
    {"TelematicsReportProd", "quillmini-complete", 5, 0x662, {}, {"new.telem.ReportSchedulerSendReportEvery_3"},
     IDC_RS_NewProd},
    {"TelematicsReportOsha", "quillmini-complete", 5, 0x662, {}, {"new.telem.ReportSchedulerSendReportEvery_3"},
     IDC_RS_NewOsha},
    {"TelematicsReportScheduled", "quillmini-complete", 5, 0x662, {},
     {"new.telem.ReportSchedulerSendReportEvery_3"}, IDC_RS_NewScheduled},
    {"TelematicsTrace", "bigquill-complete", 5, 0x660},
    // Without a CAN type the analyser selects Generic in New.
    {"TelematicsCanAnalyser", "bigquill-complete", 5, 0x661, {}, {"new.telem.CANGenericSelected"}},
    // The opening fills the rule's fields that are not set (READ sets all
    // but the two biases) from the PC's rule or the US preset.
    {"TelematicsClock", "quillmini-complete", 5, 0x666, kRuleBiases, {"single.Dst*"}},
    {"TelematicsWiFiBigQuill", "bigquill-complete", 5, TelemPage_SettingsId(TelemRow_WiFi, false), kBlankFilled},
    {"TelematicsCanTypeBigQuill", "bigquill-complete", 5, TelemPage_EnableId(TelemRow_Can, false), {},
     {"new.telem.CANGenericSelected"}},
    // The module names no data port module: New takes access control.
    {"TelematicsDataPortSelBigQuill", "bigquill-complete", 5, TelemPage_EnableId(TelemRow_OzCan, false),
     {"new.telem.DataPortAccessControlECMSelect"}},
    {"TelematicsIdentityBigQuill", "bigquill-complete", 5, IDC_TP_Identity, {"single.SettingsIdentity"}},
    // Before READ no trigger is chosen: New takes "Electric".
    {"TelematicsHourMeterBigQuill", "bigquill-complete", 5, TelemPage_SettingsId(TelemRow_HourMeter, false), {},
     {"new.telem.HourMeterFlagBit2"}},
    {"TelematicsReportScheduleBigQuill", "bigquill-complete", 5, 0x662, {},
     {"new.telem.ReportSchedulerSendReportEvery_3"}},
    {"TelematicsMaintenanceBigQuill", "bigquill-complete", 5, 0x663},
    {"TelematicsProductivityBigQuill", "bigquill-complete", 5, 0x664},
    {"TelematicsClockBigQuill", "bigquill-complete", 5, 0x666, kRuleBiases, {"single.Dst*"}},
    // Receiver, access control and idle control
    {"ReceiverVehToVehBox", "receiver-s1-complete", 6, IDC_RCVR_V2VNew, {}, kReceiverDefaults},
    {"ReceiverCanBox", "receiver-s1-unconverted-complete", 6, IDC_RCVR_CanNew},
    {"ReceiverConvertBox", "receiver-s1-unconverted-complete", 6, IDC_RCVR_ConvertNew, {}, kReceiverDefaults},
    {"ReceiverSettingsInfo", "receiver-s1-complete", 6, IDC_RCVR_VersionLine},
    // A receiver without CAN: "Discover IR/RF" opens the discover list.
    {"ReceiverDiscoverList", "receiver-s2-complete", 6, IDC_RCVR_Discover},
    {"AccessCodes", "access-s1-codes-complete", 7, IDC_ACC_AccessCodes},
    // The editor's opening takes a font code outside 1 to 2 as 1 (Arial 12).
    {"AccessEditChecklist", "access-s1-complete", 7, IDC_ACC_EditChecklist, {"single.gAcc_ChecklistMode"}},
    // While RPM idle-up is off the opening turns the New ramps off.
    {"IdleUpScreen1", "idle-s1-complete", 4, IDC_IDLE_IdleUp1New, {"new.idle.RPMBasedIdleUpRamp*TurnedON"}, {}, 0,
     true},
    {"IdleUpScreen2", "idle-s1-complete", 4, IDC_IDLE_IdleUp2New, {"new.idle.RPMBasedIdleUpRamp*TurnedON"}, {}, 0,
     true},
    {"IdleWarmUp", "idle-s1-warmup-complete", 4, IDC_IDLE_WarmUpNew},
    {"IdleWarmUpT6", "ardo-t6-complete", 4, IDC_IDLE_WarmUpNew},
    // The BigQuill's access control holds the operator actions.
    {"AccessConfigBigQuill", "bigquill-complete", 7, IDC_ACC_Config},
    {"IdleStartInterlock", "idle-s1-iso-complete", 4, IDC_IDLE_WarmUpNew},
    {"IdleStartInterlockGen15", "idle-gen15-complete", 4, IDC_IDLE_WarmUpNew},
    // Shift lock and shut down
    // Before READ the New shift points and filter count take their lower
    // limits on opening.
    {"ShiftLockEatShift", "tessarin-eat-complete", 1, IDC_TESS_EatShift, {},
     {"new.tess.Xds1EATCtrlRFilterCount", "new.tess.Xds1EATCtrlRShift*"}},
    {"ShiftLockMastCapture", "tessarin-mast-only-complete", 1, IDC_TESS_MastCapture},
    // The monitor edits nothing; before READ its identification of the
    // module keeps the capability word, as READ's does.
    {"ShiftLockTransIo", "tessarin-mast-limit-complete", 1, IDC_TESS_TransIo, {}, {"single.gTess_FeatureWord"}},
    {"ShiftLockWetBrake", "tessarin-wet-brake-complete", 1, IDC_TESS_WetBrake},
    // The opening computes the New solenoid current sensor voltage from the
    // maximum duty.
    {"ShiftLockSoftStop", "tessarin-soft-stop-complete", 1, IDC_TESS_SoftStop,
     {"new.tess.SoftStopPWMSolenoidCurrentSensorMaxDutyV"}},
    // The engine-brake box opens the trans-brake dialog; the page hands the
    // engine-brake flag to it in the dialog's own copies (neither programmed
    // nor saved). Before READ the opening limits the New frequencies (0
    // becomes 1 Hz) and recomputes their periods.
    {"ShiftLockTransBrake", "tessarin-trans-brake-complete", 1, IDC_TESS_EngineBrakeNew,
     {"cur.tess.TransBrake*EngineBrake", "new.tess.TransBrake*EngineBrake"},
     {"new.tess.Xds1TransBrakePWMFrequency*", "new.tess.Xds1TransBrakePWMPeriodPR3*"}},
    // Before READ every feature flag holds its start value (a T6 truck among
    // them): the T6 options screen opens and brings the limp-mode speed 0
    // into 1..6, and the page's New column refresh after it counts the
    // options it has never counted.
    {"ShutDownOptions", "shutdown-s1-complete", 3, IDC_SD_OptionsNew, {}, kSdOptionsBeforeRead},
    {"ShutDownOptionsCan", "shutdown-s1-can-complete", 3, IDC_SD_OptionsNew, {}, kSdOptionsBeforeRead},
    {"ShutDownOptionsGen1", "shutdown-gen1-complete", 3, IDC_SD_OptionsNew, {}, kSdOptionsBeforeRead},
    {"ShutDownOptionsGen2", "shutdown-gen2-complete", 3, IDC_SD_OptionsNew, {}, kSdOptionsBeforeRead},
    {"ShutDownOptionsT6", "ardo-t6-complete", 3, IDC_SD_OptionsNew, {}, kSdOptionsBeforeRead},
    // The counters screen shows the aux counters as 0 and zeroes them.
    {"ShutDownCounters", "shutdown-s1-can-complete", 3, IDC_SD_CountersNew,
     {"single.gSd_Aux2TripCounter", "single.gSd_Aux3TripCounter"}},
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
    // The configuration screen's pedal summary shows the pedal's idle
    // switch off on a module without the idle-switch feature, and the
    // module keeps its switch (and so its APPS2 thresholds).
    {.name = "SpeedConfigS0", .profile = "ardo-gen2-s0-settings", .tab = 2, .opener = IDC_ARDO_Config,
     .rebuilt = Join(kConfigOpening, kZoneStopClipped), .rebuiltBeforeRead = kConfigBeforeRead},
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
    // A module that holds no maximum-speed period (0): the opening shows
    // the longest and keeps both the period and the noise filter's maximum
    // speed.
    {.name = "MenuSensorsEnhanced", .profile = "ardo-s2-enhanced", .tab = 2, .opener = 0,
     .rebuilt = kSensorsOpening, .rebuiltBeforeRead = kSensorsBeforeRead, .menu = IDM_Sensors},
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
    // Screens typed last
    {.name = "SpeedIoLogicSpeedChangeLowForks", .profile = "ardo-s2-lowforks", .tab = 2, .opener = IDC_ARDO_Config,
     .rebuilt = Join(kConfigOpening, kIoLogicOpening, {"single.gArdo_Xds2SpdChangeIdlePluggingSettings"}),
     .rebuiltBeforeRead = kConfigBeforeRead, .inner = IDC_CFG_IoLogic, .deeper = IDC_IOL_SpeedChange},
    {.name = "SpeedIoLogicAuxIgnLowForks", .profile = "ardo-s2-lowforks", .tab = 2, .opener = IDC_ARDO_Config,
     .rebuilt = Join(kConfigOpening, kIoLogicOpening, {"single.gArdo_Xds2AuxIGNSettings"}),
     .rebuiltBeforeRead = kConfigBeforeRead, .inner = IDC_CFG_IoLogic, .deeper = IDC_IOL_AuxIgn},
    // The aux input settings are the shift-lock module's.
    {.name = "MenuAuxInputShiftLock", .profile = "tessarin-gen1-complete", .tab = 1, .opener = 0, .menu = IDM_AuxInput},
};

// Opens a row's screen as the user reaches it (the page button or the menu
// item, then the boxes of the screens on the way), runs `at` on it and
// closes every screen opened with Esc, checking that each one opened.
// `back`, when given, runs in the screen that opened the screen under test
// once that one has closed.
void OpenThrough(const ScreenRow& r, const std::function<void()>& at, void (*back)() = nullptr) {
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
      if (back != nullptr && k + 1 == path.size()) back();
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
    if ((r.menu != 0 || UiTest_Shown(r.opener)) && !r.opensAfterReadOnly) {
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

#include "screens/access/access_dialogs.h"
#include "screens/can/chassis_can_config.h"
#include "screens/features/idle_up_screen.h"
#include "screens/features/start_interlock_screen.h"
#include "screens/features/warm_up_screen.h"
#include "screens/telematics/can_dialogs.h"
#include "screens/telematics/data_port_dialogs.h"
#include "screens/telematics/ecm_clock.h"
#include "screens/telematics/impact_dialog.h"
#include "screens/telematics/productivity_hour_meter.h"
#include "screens/telematics/report_events.h"
#include "screens/tuning_assistant/ardo_extended.h"
#include "screens/telematics/maint_settings.h"
#include "screens/access/checklist_editor.h"
#include "screens/can/can_decode.h"
#include "screens/tuning_assistant/help_app_screen.h"
#include "screens/telematics/trace_window.h"
#include "app/vehicle/vehicle_ids.h"
#include "screens/speed_config/ecm_can_config.h"
#include "screens/telematics/faults_dialog.h"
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
  // this module yet (round-trip faults of the encoders and decoders, not
  // of the screens) or by rule (the date of programming), left out by name.
  std::set<std::string> roundTrip = {};
  // Current fields that READ decodes from the same module bytes as the
  // typed field (the shift lock's Gen 2 layout reads one shared region
  // into the fields of every feature of the family), left out by name.
  std::set<std::string> sameBytes = {};
  int then = 0;  // a button of the screen clicked after the typing
  void (*prepare)() = nullptr;  // run in the screen before the box is typed into
  // A second box typed after the first (two zones trade their priorities,
  // since equal ones are refused).
  int box2 = 0;
  const char* text2 = nullptr;
  // What READ gives where the field is not the box's number (a byte block).
  const char* readBack = nullptr;
  void (*after)() = nullptr;  // run in the screen after the typing (a button whose box needs a step)
  void (*back)() = nullptr;   // run in the screen that opened it, once it has closed
  void (*onPage)() = nullptr;  // run on the opener's page before the screen opens
  // Once the screen has closed, every New, single and shared setting but the
  // typed field's New twin holds what it held before the screen opened.
  bool newKept = false;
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

// A BigQuill with access control: the telematics selection word goes out
// without its bits 0-3 on the BigQuill layout.
const std::set<std::string> kBigQuillRoundTrip = {"cur.telem.OptionBits"};
// READ works each period's last reset date and calendar counter out from
// its due date less the calendar days times the warning share.
const std::set<std::string> kMaintenanceShare = {"cur.telem.Maintenance*ResetDate",
                                                 "cur.telem.Maintenance*TripOnC*_2"};

// Receiver, access control and idle control. The receiver module holds
// both vehicle-to-vehicle communication and the conversion into a zone
// transmitter: both stay through COPY, the screens and PROGRAM. READ takes
// the conversion's two flags from one option bit.
const std::set<std::string> kConversionBit = {"cur.irrf.ONOFFSettingsConvertRecVrToR_2", "cur.irrf.OptionBits"};
// READ takes the receiver gain from the transmit power and zone number
// bytes.
const std::set<std::string> kReceiverGain = {"cur.irrf.RFReceiverGain"};
// The idle-control words PROGRAM rebuilds from the settings (bits no
// setting feeds go out 0, a switch the row sets goes in).
const std::set<std::string> kIdleWords = {"cur.idle.ExtraWord", "cur.idle.OptionWord", "cur.idle.StatusWord"};
// The speed-control words, the idle-control words and the date of
// programming of a T6 truck.
const std::set<std::string> kT6RoundTrip = [] {
  std::set<std::string> s = kArdoS2Rebuilt;
  s.insert(kIdleWords.begin(), kIdleWords.end());
  s.insert("cur.sd.Xds1DateModified");
  return s;
}();

// With enhanced low forks and CAN reverse, PROGRAM sends the chassis CAN
// identifiers of the module's CAN type (generic SAE J1939), which READ
// then finds in the gear and CAN APPS records.
const std::set<std::string> kArdoLowForksRebuilt = Join(
    kArdoS2Rebuilt, {"cur.ardo.ArdoCanAppsRec", "cur.ardo.ArdoChassisCanRec", "cur.ardo.Xds2ForwRevGearCANNoMaxSpdMph"});

// "Load Changes" of the I/O logic screen, with the box that says so and
// closes itself after a second.
void LoadChanges() {
  UiTest_Then([] { UiTest_AdvanceMs(1000); });
  UiTest_Click(IDC_IOL_Load);
}
constexpr void (*kLoadChanges)() = LoadChanges;
// "Load ECM" of the CAN bus decode window, with the same box.
void LoadEcm() {
  UiTest_Then([] { UiTest_AdvanceMs(1000); });
  UiTest_Click(IDC_BUTTON_CanDec_LoadEcm);
}
constexpr void (*kLoadEcm)() = LoadEcm;

// READ takes the count of the fault switches that are on as the fault flag.
const std::set<std::string> kFaultCount = {"cur.ardo.FaultFlag"};

const TypedRow kTypedRows[] = {
    // Telematics
    {"TelematicsLogSamples", "TelematicsReportSchedule", IDC_RS_NewSamples, "40",
     "cur.telem.ReportSchedulerLogNumberOfLogg"},
    {"TelematicsSsid", "TelematicsWiFi", IDC_WIFI_NewSsid, "Yard WiFi", "cur.telem.WiFiSSID"},
    {"TelematicsMaintPercent", "TelematicsMaintenance", IDC_MAINT_NewPercent, "75", "cur.telem.MaintenanceWarnAtXPct",
     kMaintenanceShare},
    {"TelematicsFuelThreshold", "TelematicsCanParams", IDC_CANP_NewThreshold + 6, "25",
     "cur.telem.CANCriticalFuelLevelThresholdP"},
    {"TelematicsEmailTo1", "TelematicsEmail", IDC_EMAIL_NewTo1, "ops@yard.example", "cur.telem.EMailAddress1"},
    {"TelematicsEmailSubject", "TelematicsEmailAddresses", IDC_EMAIL_NewSubject, "Shift report",
     "cur.telem.EMailSubject"},
    // The selection word as read holds the CAN type.
    {"TelematicsCanJ1939", "TelematicsCanType", IDC_CANT_NewJ1939, nullptr, "cur.telem.CANSAEJ1939Selected",
     {"cur.telem.OptionBits"}},
    {"TelematicsAlarmFuelLine", "TelematicsCanAlarms", IDC_CANAL_NewRow + CanAlarm_FuelLine, nullptr,
     "cur.telem.CANAlarmsEngineCoolantLevelLow_4"},
    {"TelematicsAlarmAirCleaner", "TelematicsCanAlarmSet", IDC_CANAL_NewRow + CanAlarm_AirCleaner, nullptr,
     "cur.telem.CANAlarmsEngineCoolantLevelLow_2"},
    {"TelematicsDataPortOn", "TelematicsDataPortSel", IDC_DPS_NewEnable, nullptr, "cur.telem.DataPortTypeTurnedON"},
    {"TelematicsDataPortHourMeter", "TelematicsDataPort", IDC_DP_NewFirst, nullptr,
     "cur.telem.DataPortIncludeHourMeterSelect", kBigQuillRoundTrip},
    {"TelematicsReportAImpacts", "TelematicsReportA", kReportEventsA[1].NewId, nullptr,
     "cur.telem.ReportSchedulerImpactSendOnImp"},
    {"TelematicsReportBMaint", "TelematicsReportB", kReportEventsB[0].NewId, nullptr,
     "cur.telem.ReportSchedulerMaintenanceSend"},
    // The tick sources of the Electric trigger are offered once it is chosen.
    {"TelematicsHourMeterSeat", "TelematicsHourMeterBigQuill", IDC_HM_NewSeat, nullptr, "cur.telem.HourMeterFlagBit8",
     kBigQuillRoundTrip, {}, 0, [] { UiTest_Click(IDC_HM_NewTrigger3); }},
    {"TelematicsHourMeterReading", "TelematicsHourMeterBigQuill", IDC_HM_NewHours, "1234.567", "cur.telem.HourMeter",
     kBigQuillRoundTrip},
    {"TelematicsMastOps", "TelematicsProductivity", kProductivityRowIds[8].NewCheck, nullptr,
     "cur.telem.ProductivityFlagBit0"},
    {"TelematicsClockDate", "TelematicsClock", IDC_ECK_Date, "06-15-2025", "cur.telem.EcmDate", {}, {}, 0,
     [] { UiTest_Click(IDC_ECK_Manual); }},
    {"TelematicsSsidBigQuill", "TelematicsWiFiBigQuill", IDC_WIFI_NewSsid, "Yard WiFi", "cur.telem.WiFiSSID",
     kBigQuillRoundTrip},
    {"TelematicsLogSamplesBigQuill", "TelematicsReportScheduleBigQuill", IDC_RS_NewSamples, "40",
     "cur.telem.ReportSchedulerLogNumberOfLogg", kBigQuillRoundTrip},
    {"TelematicsMaintPercentBigQuill", "TelematicsMaintenanceBigQuill", IDC_MAINT_NewPercent, "75",
     "cur.telem.MaintenanceWarnAtXPct", Join(kBigQuillRoundTrip, kMaintenanceShare)},
    {"TelematicsMastOpsBigQuill", "TelematicsProductivityBigQuill", kProductivityRowIds[8].NewCheck, nullptr,
     "cur.telem.ProductivityFlagBit0", kBigQuillRoundTrip},
    // Receiver, access control and idle control
    {"ReceiverZonePriority", "ReceiverZonePriority", 0x7E1, "5", "cur.irrf.Zone1Priority", {}, {}, 0,
     nullptr, 0x7E2, "6"},
    {"ReceiverCanSettings", "ReceiverCanSettings", 0x713, "5", "cur.irrf.RFZoneReceiverTotalNumberOfS",
     {}},
    {"ReceiverVehToVehZone", "ReceiverVehToVeh", 0x761, "3", "cur.irrf.RFZoneTransmitterZoneNo",
     kReceiverGain},
    // The option word as read holds the latch bit.
    {"ReceiverZoneTransmLatch", "ReceiverZoneTransm", 0x622, nullptr, "cur.irrf.RFZoneTransmitterZoneLatchON",
     {"cur.irrf.OptionBits"}},
    {"ReceiverConvert", "ReceiverConvertBox", 0x620, nullptr, "cur.irrf.ConvertToZoneTransmitterDlg",
     kConversionBit},
    {"AccessCodesGroup1Row5", "AccessCodes", IDC_UAA_Group1 + 4, "20", "single.gAcc_VehicleAccessAuthorizationG5"},
    // The module's operator-action bytes 03 82 01 88 02 84 04 82: the
    // licence-expired speed priority is the third.
    {"AccessConfigLicenceSpeed", "AccessConfigBigQuill", Cfg_Speed(kCfgNew, 1), "3", "cur.acc.AccessOperatorActions",
     kBigQuillRoundTrip, {}, 0, nullptr, 0, nullptr, "0382038802840482"},
    // The opening turns the ramps off while RPM idle-up is off: their bits
    // of the option word go with them.
    {"IdleUp2Apps1", "IdleUpScreen2", IDC_IDLEUP_Up2Apps1New, "1.5", "cur.idle.IdleUp2Apps1V", kIdleWords},
    {"IdleShortIdleTime", "IdleStartInterlock", IDC_SI_ShortIdleTimeNew, "12", "cur.idle.ShortIdleTimeMinutes",
     kIdleWords},
    {"IdleWarmUpOn", "IdleWarmUp", IDC_WARMUP_EnableNew, nullptr, "cur.idle.EnableEngineWarmUp", kIdleWords},
    // The module holds whole degrees Celsius.
    {"IdleWarmUpT6Value", "IdleWarmUpT6", IDC_WARMUP_ValueNew, "212", "cur.idle.EngineWarmUpTempVoltV", kT6RoundTrip},
    // Shift lock and shut down
    {"ShiftLockEatFilter", "ShiftLockEatShift", IDC_EAT_FilterNew, "20", "cur.tess.Xds1EATCtrlRFilterCount"},
    {"ShiftLockMastHi", "ShiftLockMastLimit", IDC_ML_HiV, "3.500", "cur.tess.MastLimitLoadLimitHiV", {},
     {"cur.tess.ThrottleV"}},
    {"ShiftLockTiltTrip", "ShiftLockTiltLimit", IDC_TL_TripCount, "12", "cur.tess.TiltLimitOverrideTripCounter", {},
     {"cur.tess.SoftStopPWMPeriodPR2", "cur.tess.WetBrakeDutyCycle"}},
    // "Copy to Settings" computes five mast-limit fields from the captured
    // values (the others are 0 here).
    {"ShiftLockCaptureNoGo", "ShiftLockMastCapture", IDC_MC_MastNoGo, "2.200", "cur.tess.MastLimitLoadLimitHiV", {},
     {"cur.tess.ThrottleV", "cur.tess.ThrottleV2", "cur.tess.EngineBrakeMaxThrottleApps1V",
      "cur.tess.SoftStopApps1ClipVoltageV", "cur.tess.EnableGearMaxThrottleApps1V", "cur.tess.Xds1EnableGearMaxApps",
      "cur.tess.SoftStopDeadHeadMastPositionSensorVoltag", "cur.tess.SoftStopPWMStartPositionDutyCycle",
      "cur.tess.Xds1ThrottleDelayReset", "cur.tess.Xds1TransBrakeSetSpeedHz"},
     IDC_MC_CopyMast},
    {"ShiftLockWetBrakeTimer", "ShiftLockWetBrake", IDC_WB_TimerNew, "750", "cur.tess.WetBrakeStartUpTimer", {},
     {"cur.tess.SoftStopThrottleClipPositionSensorVoltag", "cur.tess.TiltLimitNoGoWeightV",
      "cur.tess.Xds1BreakPedalMaxApps1", "cur.tess.Xds1TransBrakePWMFrequency2", "cur.tess.Xds1TransBrakePWMPeriodPR32"}},
    {"ShiftLockSoftStopVertical", "ShiftLockSoftStop", IDC_SS_VertVNew, "2.500",
     "cur.tess.SoftStopVerticalSensorVoltageV", {},
     {"cur.tess.MastLimitWarningHornONTimeMs", "cur.tess.Xds1BreakPedalDeClutchDelayS",
      "cur.tess.Xds1TransBrakePWMFrequency"}},
    {"ShiftLockTransBrakeSetSpeed", "ShiftLockTransBrake", 0x6B6, "30", "cur.tess.Xds1TransBrakeSetSpeedHz", {},
     {"cur.tess.MastLimitMeasurementQualificationVoltage", "cur.tess.SoftStopPWMStartPositionDutyCycle",
      "cur.tess.Xds1ThrottleDelayReset"}},
    // PROGRAM writes the date of programming.
    {"ShutDownFuelWarning", "ShutDownOptionsCan", 0x6C2, "1.000", "cur.sd.Xds1SDFuelLevelWarning",
     {"cur.sd.Xds1DateModified"}},
    {"ShutDownLimpSpeed", "ShutDownOptionsT6", 0x6D8, "5", "cur.sd.Xds1LimpModeSpeedX",
     Join(kArdoS2Rebuilt, {"cur.idle.StatusWord", "cur.sd.Xds1DateModified"})},
    // Speed control page and main menu
    {"SpeedSpeed5On", "SpeedSpeeds56", 0x6C1, "150", "cur.ardo.Xds2SpeedLimit5OnHz", kArdoS2Rebuilt},
    {"SpeedSpeed3OnDelay", "SpeedSpeeds34", 0x6C4, "500", "cur.ardo.SpeedLimit3OnDelayMs", kArdoS2Rebuilt},
    // A forward APPS1 threshold of the dual joystick: the count of track 1.
    {"SpeedSpeed3Apps1", "SpeedSpeeds34", 0x6BB, "4.000", "cur.ardo.SpeedLimit3Apps1V", kArdoS2Rebuilt},
    {"SpeedSpeed5Apps1", "SpeedSpeeds56", 0x6BC, "4.000", "cur.ardo.Xds2SpeedLimit5Apps1V", kArdoS2Rebuilt},
    {"SpeedExtendedSpeed2", "SpeedExtended", kArdoExtendedBoxes[1].neu, nullptr,
     "cur.ardo.EnableArdo1Ext1AntiSaturationForSpeed2", kArdoS2Rebuilt},
    {"SpeedMovingOn", "SpeedMovingSpeed", 0x8C4, "25", "cur.ardo.Xds1MovingSpeedOnThresholdHz", kArdoS1Rebuilt},
    {"SpeedConfigZoneC", "SpeedConfig", IDC_CFG_ZoneC, "4", "cur.ardo.Xds2ECMIOPinsZoneSpeedForInputC", kArdoS2Rebuilt},
    {"SpeedCanSettingsOn", "SpeedCanSettings", IDC_CHCAN_Enable, nullptr, "cur.ardo.Xds2ChassisCANChassisCANOn",
     kArdoS2Rebuilt},
    // Zones 1 and 2 trade their priorities (equal ones are refused): the
    // zone with priority 1 is zone 2.
    {"SpeedZonePriorities", "SpeedZonePriority", 0x7E1, "2", "cur.ardo.Xds2ZonePriorityZoneWPriority1Lowest",
     kArdoS2Rebuilt, {}, 0, nullptr, 0x7E2, "1"},
    {"SpeedImpactThreshold", "SpeedImpact", IDC_IMP_XYThreshold, "4.5", "cur.telem.Xds2ImpactXYThreshold",
     kArdoS2Rebuilt},
    {"MenuSensorsTurnOff", "MenuSensors", 0x5E1, "300", "shared.gTurnOFFDelayS", kArdoS2Rebuilt},
    {"MenuTractionGen1Wot", "MenuTractionGen1", 0x694, "250", "shared.gWOTSpeedPerHz"},
    {"MenuAppsCalculatorGen1Wot", "MenuAppsCalculatorGen1", 0x5E9, "3.5", "shared.gWOTApps1V"},
    // Screens typed last
    {"SpeedThrottleTuneMax", "SpeedThrottleBox", 0x6B7, "55", "cur.ardo.ThrottleTuning1MaxThrottlePct", kArdoS2Rebuilt,
     {}, 0, [] {
       // Speed 1's tuning turned on with its two speed ranges.
       UiTest_Click(0x6B0);
       UiTest_Type(0x6B8, "100");
       UiTest_Type(0x6B6, "200");
     }},
    // The option word goes out rebuilt from the settings: the moving-speed
    // bit, which this module's capabilities do not offer, goes out 0.
    {"SpeedSpeed3OnDelayS1", "SpeedSpeeds34S1", 0x6C4, "500", "cur.ardo.SpeedLimit3OnDelayMs",
     Join(kArdoS1Rebuilt, {"cur.ardo.OptionWord"})},
    {"SpeedEcmCanReceiver", "SpeedConfigReceiverCan", IDC_ECMCAN_Receiver, nullptr,
     "cur.ardo.Xds2ConfigQuillZoneCANOn", kArdoS2Rebuilt},
    // READ counts the fault switches that are on into the fault flag.
    {"MenuFaultsApps1", "MenuFaults", IDC_FLT_NewApps1, nullptr, "cur.telem.Apps1FaultON", kArdoS2Rebuilt,
     kFaultCount},
    // The motor-index box is the impact X-Y fault on this module.
    {"MenuEtcImpactXY", "MenuEtc", 0x5E7, nullptr, "cur.telem.ImpactXYFaultON", kArdoS2Rebuilt, kFaultCount},
    {"MenuAuxInputDelay", "MenuAuxInputShiftLock", 0x5DF, "5", "single.gTess_AuxInputDelay"},
    // The vehicle's maximum speed typed into the threshold dialog, in Hz and
    // mph; "Load Changes" of the I/O logic screen then sets the speed
    // conversion from it, which the chassis CAN record carries.
    {.name = "SpeedThresholdMaxSpeed", .screen = "SpeedIoLogicThreshold", .box = 0x1724, .text = "900",
     .field = "cur.ardo.VehicleMaxSpeedHz", .roundTrip = kArdoS2Rebuilt, .box2 = 0x1726, .text2 = "25",
     .back = kLoadChanges},
    // Zone stop through the I/O logic on (flag bit 0 of byte 4), with the
    // zone-stop inputs and zone the screen then offers; "Load Changes"
    // commits the structure. The module names no speed sensor scale in its
    // I/O options: the vehicle's maximum speed stays.
    // The level thresholds apply to the standard buses: the CAN type dialog
    // of the page picks SAE J1939 first (the selection word as read holds
    // the CAN type).
    {.name = "TelematicsAlarmCoolantThreshold", .screen = "TelematicsCanAlarms", .box = IDC_CANAL_NewThreshold,
     .text = "30", .field = "cur.telem.CANAlarmsEngineCoolantLevelLow_8", .roundTrip = {"cur.telem.OptionBits"},
     .onPage = [] {
       UiTest_Then([] {
         UiTest_Click(IDC_CANT_NewJ1939);
         UiTest_Key(UiKey_Escape);
       });
       UiTest_Click(TelemPage_EnableId(TelemRow_Can, false));
     }},
    // The identity dialog hands its fields to the New telematics settings
    // when it closes with "Program Vehicle IDs" ticked.
    // (The QuillMini carries no company text.)
    {"TelematicsIdentityVin", "TelematicsIdentity", IDC_VI_Vin, "4Y1SL658", "cur.telem.VINNo", {}, {}, 0,
     [] { UiTest_Click(IDC_VI_Program); }},
    {"TelematicsIdentityCompany", "TelematicsIdentityBigQuill", IDC_VI_Company, "Yard Co", "cur.telem.Company",
     kBigQuillRoundTrip, {}, 0, [] { UiTest_Click(IDC_VI_Program); }},
    // A network scan's result line taken as the primary WiFi network: its
    // SSID and security code.
    {"TelematicsTraceScanSsid", "TelematicsTrace", IDC_TRC_CommandLine, "+EVT+SCAN=0,1,3,ch:6,Yard Net",
     "cur.telem.WiFiSSID", kBigQuillRoundTrip, {}, IDC_TRC_GetPrimWiFi, nullptr, 0, nullptr, "'Yard Net'"},
    // The settings version typed with "Program Vehicle IDs, Settings Version"
    // ticked goes out in the identification block's settings identity
    // (vehicle ID, group, the version from its last byte to its first,
    // the firmware version).
    {"ReceiverSettingsInfoMinor", "ReceiverSettingsInfo", IDC_VI_Major + 1, "9", "single.SettingsIdentity",
     {}, {}, 0, [] { UiTest_Click(IDC_VI_Program); }, 0, nullptr, "341207000403090107060500"},
    // The second variant of the I/O logic screen and its two further
    // dialogs edit their records in place.
    {"SpeedIoLogicAuxIgnAppsIdle", "SpeedIoLogicAuxIgnLowForks", 0x1A07, nullptr,
     "single.gArdo_Xds2IGNOrAuxIGNINOffAppsIdleTurnedOn", kArdoLowForksRebuilt},
    // Idle + 10 % when changing to speed 1: 26/256 in the speed-change
    // record's amount of speed 1.
    {"SpeedIoLogicIdleAmount", "SpeedIoLogicSpeedChangeLowForks", 0x1921, "10",
     "single.gArdo_Xds2SpdChangeIdlePluggingSettings", kArdoLowForksRebuilt, {}, 0, nullptr, 0, nullptr,
     "0303001A000000000000"},
    // Speed 1's Kp typed into the tuning section and copied into New
    // ("Copy To New Settings" ticked first): with the algorithm on, the
    // module holds it in the speed's Off field.
    {"SpeedVelomanceHelpKp", "SpeedVelomanceApp", kHelpRows[0].tune[0], "1300", "cur.ardo.SpeedLimit1OffHz",
     kArdoS2Rebuilt, {}, IDC_HELP_TuneCopy, [] { UiTest_Click(IDC_HELP_CopyToNC); }},
    // The module decodes its speed from CAN: the window shows the speed
    // definition, whose identifier "Load ECM" takes into New.
    {"SpeedCanDecodeCanId", "SpeedCanDecode", IDC_EDIT_CanDec_CanId, "0x18FEF200", "cur.ardo.ArdoChassisCanRec",
     kArdoS2Rebuilt, {}, 0, nullptr, 0, nullptr,
     "00F2FE1801000000F40157000100000000020000000200000CFEFFFF0100000000000000020000000400000001000000"
     "020000000000000000FF0000020000000100000005000000010000000200000003000000040000000000000000000000"
     "0000000000000080004000000000000000000000000000FA07C0000000000000ABAAAAAAAAAAAA8D0F40000000000000"
     "000000000000000000000000000000000000000000000000000000000000000001000000000000000000000000000000",
     kLoadEcm, nullptr, nullptr, true},
    // The editor's randomize flag goes out with the access-control settings.
    {"AccessChecklistRandomize", "AccessEditChecklist", IDC_CHK_Randomize, nullptr,
     "single.gAcc_ChecklistRandomize"},
    // The module holds no zone-stop inputs while the function is off, so
    // switching it on sends the flag (byte 4) with inputs 0.
    {"SpeedIoLogicZoneStopOn", "SpeedConfigIoLogic", IDC_IOL_ZoneStopOn, nullptr, "single.IoLogicBlock",
     kArdoS2Rebuilt, {}, 0, nullptr, 0, nullptr,
     "00A1A2A385A50000000000AB0000AEAFB0B100B300B500B700B900BB01010101C0C1C2C3C4C5C6C7C8C9CACB", kLoadChanges},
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
      if (r.prepare != nullptr) r.prepare();
      EXPECT_TRUE(UiTest_Shown(r.box) && UiTest_Enabled(r.box)) << "the box is there";
      if (r.text != nullptr) {
        UiTest_Type(r.box, r.text);
        shown = UiTest_Text(r.box);
        if (r.box2 != 0) UiTest_Type(r.box2, r.text2);
      } else {
        UiTest_Click(r.box);
        shown = UiTest_Checked(r.box) ? "1" : "0";
      }
      if (r.then != 0) UiTest_Click(r.then);
      if (r.after != nullptr) r.after();
    };
    if (r.onPage != nullptr) r.onPage();
    OpenThrough(screen, type, r.back);
    EXPECT_EQ(UiTest_PendingSteps(), 0u);
    if (r.newKept) {
      const std::string f = r.field;
      const std::string twin = f.rfind("cur.", 0) == 0 ? "new." + f.substr(4) : f;
      EXPECT_EQ(sides::Join(sides::Differences(beforeAll, sides::All(), {twin})), "") << "only the typed field changed";
    }
    // What New holds now, under the Current names: where COPY or the
    // screen's own rules made New differ from Current, PROGRAM sends New.
    std::map<std::string, std::string> shownNew;
    for (const auto& [k, v] : sides::NewSide()) shownNew["cur" + k.substr(3)] = v;
    Msg_ResetRecorder();
    UiTest_Click(IDC_BUTTON_Program);
    EXPECT_TRUE(Msg_Recorded().empty()) << AllTexts();
    ReadNow();
    const sides::Snapshot after = sides::Current();
    std::set<std::string> except = r.roundTrip;
    except.insert(r.sameBytes.begin(), r.sameBytes.end());
    except.insert(r.field);
    for (const auto& [k, v] : before)
      if (shownNew[k] != v) except.insert(k);  // New differed: PROGRAM sent New
    EXPECT_EQ(sides::Join(sides::Differences(before, after, except)), "") << "no other Current field changed";
    const sides::Snapshot afterAll = sides::All();
    const auto it = afterAll.find(r.field);
    ASSERT_NE(it, afterAll.end()) << r.field;
    const std::string& was = beforeAll.at(r.field);
    if (r.readBack != nullptr) {
      EXPECT_EQ(it->second, r.readBack);
      EXPECT_NE(was, it->second) << "the row types a value READ did not find";
    } else if (it->second.front() == '\'') {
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

// ---- A dual joystick's threshold the module cannot hold ----

struct DualRow {
  const char* name;
  const char* screen;  // the row of kScreenRows that opens the screen
  int box;             // a forward APPS1 box
};

void PrintTo(const DualRow& r, std::ostream* os) { *os << r.name; }

class DualJoystickThreshold : public ChangesOnly, public ::testing::WithParamInterface<DualRow> {};

// The dual joystick of ardo-s2-settings is neutral at 2.5 V, forward on
// track 1 up to 4.5 V, reverse on track 2 down to 0.5 V. A forward APPS1
// threshold on the reverse side or at neutral has no count the module can
// hold (the conversion gives the neutral count): it is refused with a
// message, the box shows what it showed and New keeps its value.
TEST_P(DualJoystickThreshold, AVoltageOfNoForwardThrottleIsRefused) {
  const DualRow& r = GetParam();
  const ScreenRow& screen = ScreenNamed(r.screen);
  Start(std::string(screen.profile) + ":gen2");
  Run({[&] {
    ReadNow();
    UiTest_Click(IDC_BUTTON_Copy);
    UiTest_SelectTab(IDC_TAB_Main, screen.tab - 1);
    const sides::Snapshot before = sides::All();
    OpenThrough(screen, [&] {
      const std::string shown = UiTest_Text(r.box);
      for (const char* typed : {"1.200", "1.800", "2.500"}) {
        SCOPED_TRACE(typed);
        Msg_ResetRecorder();
        UiTest_Type(r.box, typed);
        ASSERT_EQ(Msg_Recorded().size(), 1u) << AllTexts();
        EXPECT_EQ(Msg_Recorded()[0].title, "APPS Threshold Not Taken");
        EXPECT_NE(Msg_Recorded()[0].text.find("forward"), std::string::npos) << Msg_Recorded()[0].text;
        EXPECT_EQ(UiTest_Text(r.box), shown);
      }
      Msg_ResetRecorder();
    });
    EXPECT_EQ(sides::Join(sides::Differences(before, sides::All())), "");
    UiTest_Click(IDC_BUTTON_Exit);
  }});
}

// A reverse threshold lies on the reverse side: 1.500 V is taken there, and
// refused for the forward threshold beside it; 3.500 V the other way round.
TEST_F(ChangesOnly, DualJoystickReverseThresholdTakesTheReverseSide) {
  const ScreenRow& screen = ScreenNamed("SpeedSpeeds34");
  Start(std::string(screen.profile) + ":gen2");
  Run({[&] {
    ReadNow();
    UiTest_Click(IDC_BUTTON_Copy);
    UiTest_SelectTab(IDC_TAB_Main, screen.tab - 1);
    OpenThrough(screen, [] {
      struct Case {
        int box;
        const char* typed;
        bool taken;
      };
      for (const Case& c : {Case{0x71E, "1.500", true}, Case{0x71E, "3.500", false}, Case{0x6BB, "3.500", true},
                            Case{0x6BB, "1.500", false}}) {
        SCOPED_TRACE(std::to_string(c.box) + " " + c.typed);
        Msg_ResetRecorder();
        const std::string was = UiTest_Text(c.box);
        UiTest_Type(c.box, c.typed);
        EXPECT_EQ(Msg_Recorded().empty(), c.taken) << AllTexts();
        EXPECT_EQ(UiTest_Text(c.box), c.taken ? std::string(c.typed) : was);
      }
      Msg_ResetRecorder();
    });
    UiTest_Click(IDC_BUTTON_Exit);
  }});
}

INSTANTIATE_TEST_SUITE_P(Screens, DualJoystickThreshold,
                         ::testing::Values(DualRow{"Speed3", "SpeedSpeeds34", 0x6BB},
                                           DualRow{"Speed5", "SpeedSpeeds56", 0x6BC}),
                         [](const ::testing::TestParamInfo<DualRow>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

// ---- Shared inputs the module's layouts may not hold ----

struct SharedInputRow {
  const char* profile;
  int menu;
  int box;
  const char* text;
  Real* field;
};

void PrintTo(const SharedInputRow& r, std::ostream* os) { *os << r.profile << " " << r.box; }

class SharedInputTaken : public ChangesOnly, public ::testing::WithParamInterface<SharedInputRow> {};

// The turn-off delay of the sensors dialog and the APPS calculator's WOT
// voltage: where the box takes a value, PROGRAM and READ give it back;
// where no layout of the module holds it (a shut-down or idle control of
// the extended structures), the box shows "N/A" and is greyed.
TEST_P(SharedInputTaken, ABoxThatTakesAValueHasItComeBack) {
  const SharedInputRow& r = GetParam();
  Start(std::string(r.profile) + ":gen2");
  Run({[&] {
    ReadNow();
    UiTest_Click(IDC_BUTTON_Copy);
    bool taken = false;
    UiTest_Then([&] {
      // (A joystick module shows its joystick boxes instead of the pedal's.)
      taken = UiTest_Shown(r.box) && UiTest_Enabled(r.box);
      if (taken) {
        UiTest_Type(r.box, r.text);
      } else if (UiTest_Shown(r.box)) {
        EXPECT_EQ(UiTest_Text(r.box), "N/A");
      }
      UiTest_Key(UiKey_Escape);
    });
    UiTest_Menu(r.menu);
    if (taken) {
      Msg_ResetRecorder();
      UiTest_Click(IDC_BUTTON_Program);
      EXPECT_TRUE(Msg_Recorded().empty()) << AllTexts();
      ReadNow();
      EXPECT_NEAR(static_cast<double>(*r.field), std::stod(r.text), 0.01);
    }
    UiTest_Click(IDC_BUTTON_Exit);
  }});
}

std::vector<SharedInputRow> SharedInputRows() {
  std::vector<SharedInputRow> rows;
  for (const char* p : {"shutdown-s1-complete", "shutdown-s1-can-complete", "idle-s1-iso-complete",
                        "shutdown-gen2-complete", "tessarin-s1-complete", "ardo-s2-settings", "receiver-s1-complete"}) {
    rows.push_back({p, IDM_Sensors, 0x5E1, "300", &gTurnOFFDelayS});
    rows.push_back({p, IDM_AppsCalculator, 0x5E9, "4.200", &gWOTApps1V});
  }
  return rows;
}

INSTANTIATE_TEST_SUITE_P(Screens, SharedInputTaken, ::testing::ValuesIn(SharedInputRows()),
                         [](const ::testing::TestParamInfo<SharedInputRow>& i) {
                           return complete::TestName(i.param.profile) +
                                  (i.param.menu == IDM_Sensors ? "_TurnOffDelay" : "_AppsWot1");
                         });

}  // namespace

namespace {

// ---- The limits of the telematics screens' boxes ----

struct LimitCase {
  const char* typed;
  const char* shown;
};

struct LimitRow {
  const char* name;
  const char* screen;  // the row of kScreenRows that opens the screen
  int box;
  const char* field;  // the New field the box stores
  std::vector<LimitCase> cases;
  // New and single fields a rule of the screen ties to the box.
  std::set<std::string> follows = {};
  void (*prepare)() = nullptr;  // run in the screen before the first case
};

void PrintTo(const LimitRow& r, std::ostream* os) { *os << r.name; }

const ScreenRow& LimitScreen(const std::string& name) {
  for (const ScreenRow& s : kScreenRows)
    if (name == s.name) return s;
  ADD_FAILURE() << "no screen row " << name;
  return kScreenRows[0];
}

const std::vector<LimitCase> kWord = {{"0", "0"}, {"65535", "65535"}, {"-1", "0"}, {"65536", "65535"}};
const std::vector<LimitCase> kMeter = {
    {"0", "0.000"}, {"715827", "715827.000"}, {"-1", "0.000"}, {"715828", "715827.000"}};
const std::set<std::string> kManualClock = {"new.telem.EcmDate*", "new.telem.EcmTime*", "single.gTelem_Manual*"};

const LimitRow kLimitRows[] = {
    {"ReportSamples", "TelematicsReportSchedule", IDC_RS_NewSamples, "new.telem.ReportSchedulerLogNumberOfLogg",
     kWord},
    {"ReportDuration", "TelematicsReportSchedule", IDC_RS_NewDuration, "new.telem.ReportSchedulerLogLogDurationM",
     {{"0", "0.000"}, {"65535", "65535.000"}, {"-1", "0.000"}, {"65535.5", "65535.000"}}},
    {"ReportRepeat", "TelematicsReportSchedule", IDC_RS_NewRepeat, "new.telem.ReportSchedulerLogLogRepeatTim", kWord},
    // The time box is offered with the calendar schedule on.
    {"ReportTime", "TelematicsReportSchedule", IDC_RS_NewTime, "new.telem.ReportSchedulerSendReportOn*",
     {{"00:00", "00:00"}, {"23:59", "23:59"}, {"24:60", "23:59"}}, {"new.telem.ReportSchedulerSendReportOnXIs"},
     [] { UiTest_Click(IDC_RS_NewOnX); }},
    {"MaintHours", "TelematicsMaintenance", 0xC06, "new.telem.MaintenanceMonthlyTripOnHourMe",
     {{"0", "0.00"}, {"6553.5", "6553.50"}, {"-1", "0.00"}, {"6553.6", "6553.50"}}},
    {"MaintDays", "TelematicsMaintenance", 0xC09, "new.telem.MaintenanceMonthlyTripOnCalend",
     {{"0", "0.00"}, {"1310.7", "1310.70"}, {"-1", "0.00"}, {"1310.8", "1310.70"}}},
    {"MaintPercent", "TelematicsMaintenance", IDC_MAINT_NewPercent, "new.telem.MaintenanceWarnAtXPct",
     {{"0", "0.00"}, {"100", "100.00"}, {"-1", "0.00"}, {"101", "100.00"}}},
    {"MaintRefHours", "TelematicsMaintenance", IDC_MAINT_NewRefHours, "new.telem.MaintenanceMaintenanceReferenc_3",
     kMeter},
    {"HourMeter", "TelematicsHourMeterBigQuill", IDC_HM_NewHours, "new.telem.HourMeter", kMeter},
    {"VehicleId", "TelematicsWiFi", IDC_WIFI_NewVehicleId, "new.telem.AssignedVehicleID", kWord},
    {"MailPort", "TelematicsWiFi", IDC_WIFI_NewMailPort, "new.telem.EMailPortNo", kWord},
    {"ServerPort", "TelematicsWiFi", IDC_WIFI_NewServerPort, "new.telem.ServerPortNo", kWord},
    {"Company", "TelematicsWiFi", IDC_WIFI_NewCompany, "new.telem.Company",
     {{"Corvan Yard North", "Corvan Yard North"}, {"Corvan Yard North 2", "Corvan Yard North "}}},
    {"Ssid", "TelematicsWiFi", IDC_WIFI_NewSsid, "new.telem.WiFiSSID",
     {{"ABCDEFGHJKLMNPRSTUVWXYZ123456789", "ABCDEFGHJKLMNPRSTUVWXYZ123456789"}, {"ABCDEFGHJKLMNPRSTUVWXYZ1234567890", "ABCDEFGHJKLMNPRSTUVWXYZ123456789"}}},
    // The VIN is shown in groups of four from its end.
    {"Vin", "TelematicsWiFi", IDC_WIFI_NewVin, "new.telem.VINNo", {{"ABCDEFGHJKLMNPRSTUVWXYZ123456789", "ABCD-EFGH-JKLM-NPRS-TUVW-XYZ1-2345-6789"}, {"ABCDEFGHJKLMNPRSTUVWXYZ1234567890", "ABCD-EFGH-JKLM-NPRS-TUVW-XYZ1-2345-6789"}}},
    {"EmailTo1", "TelematicsEmail", IDC_EMAIL_NewTo1, "new.telem.EMailAddress1",
     {{"ABCDEFGHJKLMNPRSTUVWXYZ123456789", "ABCDEFGHJKLMNPRSTUVWXYZ123456789"}, {"ABCDEFGHJKLMNPRSTUVWXYZ1234567890", "ABCDEFGHJKLMNPRSTUVWXYZ123456789"}}},
    {"FuelThreshold", "TelematicsCanParams", IDC_CANP_NewThreshold + 6, "new.telem.CANCriticalFuelLevelThresholdP",
     {{"0", "0.00"}, {"100", "100.00"}, {"-1", "0.00"}, {"101", "100.00"}}},
    {"CoolantThreshold", "TelematicsCanParams", IDC_CANP_NewThreshold, "new.telem.CANCriticalEngineCoolantTempTh",
     {{"-50", "-50.00"}, {"205", "205.00"}, {"-51", "-50.00"}, {"206", "205.00"}}},
    // A threshold that differs from its Current value dates the edit.
    {"ImpactXYThreshold", "SpeedImpact", IDC_IMP_XYThreshold, "new.telem.Xds2ImpactXYThreshold",
     {{"0.002929687", "0.0029"}, {"12", "12.0000"}, {"0", "0.0029"}, {"12.0001", "12.0000"}},
     {"new.telem.Xds2ImpactDateOfFileEdit"}},
    // The horn times are offered with the horn on.
    {"ImpactHornOn", "SpeedImpact", IDC_IMP_HornOnMs, "new.telem.Xds2ImpactHornOnTime10MSIncrements",
     {{"10", "10"}, {"30000", "30,000"}, {"9", "10"}, {"30001", "30,000"}}, {"new.telem.Xds2ImpactHornOn"},
     [] { UiTest_Click(IDC_IMP_HornOn); }},
    // In manual mode a UTC bias recomputes the New date and time and is
    // remembered for the next switch into manual mode.
    {"ClockUtcBias", "TelematicsClock", IDC_ECK_UtcBias, "new.telem.EcmTimeZoneBias",
     {{"-1440", "-1440"}, {"1440", "1440"}, {"-1441", "-1440"}, {"1441", "1440"}}, kManualClock,
     [] { UiTest_Click(IDC_ECK_Manual); }},
    {"ClockDstBias", "TelematicsClock", IDC_ECK_DstBias, "new.telem.EcmDstBias",
     {{"-720", "-720"}, {"720", "720"}, {"-721", "-720"}, {"721", "720"}}, kManualClock,
     [] { UiTest_Click(IDC_ECK_Manual); }},
};

class TelematicsLimits : public ChangesOnly, public ::testing::WithParamInterface<LimitRow> {};

// After READ and COPY: each value typed shows clipped to the box's limits,
// and no field but the box's own (and those a rule ties to it) changes.
TEST_P(TelematicsLimits, ClipToTheLimitsAndChangeNoNeighbour) {
  const LimitRow& r = GetParam();
  const ScreenRow& screen = LimitScreen(r.screen);
  Start(std::string(screen.profile) + ":gen2");
  Run({[&] {
    ReadNow();
    UiTest_Click(IDC_BUTTON_Copy);
    UiTest_SelectTab(IDC_TAB_Main, screen.tab - 1);
    auto cases = [&] {
      if (r.prepare != nullptr) r.prepare();
      ASSERT_TRUE(UiTest_Shown(r.box) && UiTest_Enabled(r.box)) << "the box is there";
      std::set<std::string> except = r.follows;
      except.insert(r.field);
      for (const LimitCase& c : r.cases) {
        const sides::Snapshot before = sides::All();
        UiTest_Type(r.box, c.typed);
        EXPECT_EQ(UiTest_Text(r.box), c.shown) << c.typed;
        EXPECT_EQ(sides::Join(sides::Differences(before, sides::All(), except)), "") << c.typed;
      }
      UiTest_Key(UiKey_Escape);
    };
    UiTest_Then([&] {
      if (screen.inner == 0) return cases();
      UiTest_Then(cases);
      UiTest_Click(screen.inner);
      UiTest_Key(UiKey_Escape);
    });
    UiTest_Click(screen.opener);
    EXPECT_EQ(UiTest_PendingSteps(), 0u);
    UiTest_Click(IDC_BUTTON_Exit);
  }});
}

INSTANTIATE_TEST_SUITE_P(Screens, TelematicsLimits, ::testing::ValuesIn(kLimitRows),
                         [](const ::testing::TestParamInfo<LimitRow>& i) { return std::string(i.param.name); });

}  // namespace

#include "settings/feature_flags.h"
#include "settings/idle_settings.h"

namespace {

// ---- The focus passing through every box ----

// Tabs round the active window from the tab stop after the focused control
// until the focus is back there; the controls it reached.
std::set<int> GoRound() {
  UiTest_Tab();
  const UiHandle start = Ui_FocusHandle();
  std::set<int> reached;
  if (start == 0) return reached;  // every control greyed: nothing takes the focus
  for (int i = 0; i < 400; ++i) {
    UiTest_Tab();
    reached.insert(Ui_ControlId(Ui_FocusHandle()));
    if (Ui_FocusHandle() == start) return reached;
  }
  ADD_FAILURE() << "the focus did not come back to where it began";
  return reached;
}

// Every screen of the untouched table, and the pages of every tab whose
// product a module holds.
struct FocusPassRow {
  std::string name;
  const char* screen = nullptr;  // a row of kScreenRows; nullptr: the pages
  std::string profile = {};      // the pages' module
  // A New check box that the screen opens clear, greying the boxes it
  // governs: ticked first (the user's one edit), so that the focus goes
  // round those boxes too.
  int tick = 0;
};

void PrintTo(const FocusPassRow& r, std::ostream* os) { *os << r.name; }

// The modules whose pages the focus goes round: every complete module, and
// the speed-control layouts of a joystick (volts, a PWM pedal, percent
// throttle) and the 1-2 transitions.
const std::vector<std::string> kPageProfiles = [] {
  std::vector<std::string> p = complete::kProfiles;
  for (const char* more : {"ardo-s2-speeds", "ardo-s2-speeds-pwm", "ardo-s2-speeds-pct", "ardo-s1-transitions"})
    p.push_back(more);
  return p;
}();

const std::vector<FocusPassRow> kFocusPassRows = [] {
  std::vector<FocusPassRow> rows;
  for (const std::string& p : kPageProfiles) rows.push_back({"Pages_" + complete::TestName(p), nullptr, p});
  for (const ScreenRow& s : kScreenRows) rows.push_back({s.name, s.name});
  // The two screens whose boxes no profile opens enabled.
  rows.push_back({"SpeedTransitionsTicked", "SpeedTransitions", {}, 0x753});
  rows.push_back({"IdleWarmUpTicked", "IdleWarmUp", {}, 0x6AF});
  return rows;
}();

// The tabs whose product the module holds (tab 5: the speedometer or the
// telematics module).
std::vector<int> PresentTabs() {
  std::vector<int> tabs;
  for (int tab = 1; tab <= 7; ++tab) {
    const bool present = (gProducts >> tab & 1) != 0 || (tab == 5 && (gProducts >> 8 & 1) != 0);
    if (present) tabs.push_back(tab);
  }
  return tabs;
}

class FocusPassingThrough : public ChangesOnly, public ::testing::WithParamInterface<FocusPassRow> {
 protected:
  // READ, COPY when asked, then the focus goes round every control of the
  // screen, or of each page from its tab, and on; the screen closes with
  // Esc, the focus leaves the page for its tab. Nothing was typed, so both
  // instances of every setting stay as they were, but what the screen's
  // row names as set on opening.
  void GoesRound(bool copy) {
    const FocusPassRow& p = GetParam();
    const ScreenRow* s = p.screen != nullptr ? &ScreenNamed(p.screen) : nullptr;
    Start((s != nullptr ? std::string(s->profile) : p.profile) + ":gen2");
    Run({[&] {
      ReadNow();
      if (copy) UiTest_Click(IDC_BUTTON_Copy);
      Msg_ResetRecorder();
      if (s != nullptr) {
        UiTest_SelectTab(IDC_TAB_Main, s->tab - 1);
        sides::Snapshot before = sides::All();
        OpenThrough(*s, [&] {
          if (p.tick != 0) {
            EXPECT_FALSE(UiTest_Checked(p.tick));
            UiTest_Click(p.tick);
            before = sides::All();
          }
          const std::set<int> reached = GoRound();
          if (p.tick != 0) {
            EXPECT_GT(reached.size(), 2u) << "the tick enabled boxes";
          }
        });
        EXPECT_EQ(sides::Join(sides::Differences(before, sides::All(), s->rebuilt)), "");
      } else {
        for (int tab : PresentTabs()) {
          SCOPED_TRACE("tab " + std::to_string(tab));
          UiTest_SelectTab(IDC_TAB_Main, tab - 1);
          const sides::Snapshot before = sides::All();
          UiTest_Focus(IDC_TAB_Main);
          GoRound();
          UiTest_Focus(IDC_TAB_Main);
          EXPECT_EQ(sides::Join(sides::Differences(before, sides::All())), "");
        }
      }
      EXPECT_TRUE(Msg_Recorded().empty()) << AllTexts();
      UiTest_Click(IDC_BUTTON_Exit);
    }});
  }
};

TEST_P(FocusPassingThrough, ChangesNothing) { GoesRound(true); }

INSTANTIATE_TEST_SUITE_P(Screens, FocusPassingThrough, ::testing::ValuesIn(kFocusPassRows),
                         [](const ::testing::TestParamInfo<FocusPassRow>& i) { return i.param.name; });

// The pages after READ alone: their New column is empty, and a box that
// shows nothing and is passed through stores nothing either.
class FocusPassingThroughEmptyNew : public FocusPassingThrough {};

TEST_P(FocusPassingThroughEmptyNew, ChangesNothing) { GoesRound(false); }

const std::vector<FocusPassRow> kFocusPassPages = [] {
  std::vector<FocusPassRow> pages;
  for (const FocusPassRow& r : kFocusPassRows)
    if (r.screen == nullptr) pages.push_back(r);
  return pages;
}();

INSTANTIATE_TEST_SUITE_P(Screens, FocusPassingThroughEmptyNew, ::testing::ValuesIn(kFocusPassPages),
                         [](const ::testing::TestParamInfo<FocusPassRow>& i) { return i.param.name; });

// ---- An APPS 1 voltage typed on a module without a pedal calibration ----

struct Apps1Row {
  const char* name;
  int opener;  // the page's box that opens the idle-up screen; 0: the page's own box
  int box;     // the APPS 1 box
  Real IdleCtrlSettings::*apps1;
  Real IdleCtrlSettings::*apps2;
};

void PrintTo(const Apps1Row& r, std::ostream* os) { *os << r.name; }

const Apps1Row kApps1Rows[] = {
    {"IdleUpScreen1", IDC_IDLE_IdleUp1New, IDC_IDLEUP_Up1Apps1New, &IdleCtrlSettings::IdleUp1Apps1V,
     &IdleCtrlSettings::IdleUp1Apps2V},
    {"IdleUpScreen2", IDC_IDLE_IdleUp1New, IDC_IDLEUP_Up2Apps1New, &IdleCtrlSettings::IdleUp2Apps1V,
     &IdleCtrlSettings::IdleUp2Apps2V},
    {"PageIdleUp1", 0, 0x54C, &IdleCtrlSettings::IdleUp1Apps1V, &IdleCtrlSettings::IdleUp1Apps2V},
    {"PageIdleUp2", 0, 0x54D, &IdleCtrlSettings::IdleUp2Apps1V, &IdleCtrlSettings::IdleUp2Apps2V},
    {"PageIdleUp3", 0, 0x54E, &IdleCtrlSettings::IdleUp3Apps1V, &IdleCtrlSettings::IdleUp3Apps2V},
    {"PageThreshold", 0, 0x531, &IdleCtrlSettings::AppsIdleThresholdApps1V,
     &IdleCtrlSettings::AppsIdleThresholdApps2V},
};

class Apps1WithoutPedalCalibration : public ChangesOnly, public ::testing::WithParamInterface<Apps1Row> {};

// An idle-control module alone carries no pedal calibration: the APPS 2
// voltage that follows an APPS 1 entry is the APPS 1 voltage itself, and
// PROGRAM takes what one entry made (the box left for another, not through
// APPS 2).
TEST_P(Apps1WithoutPedalCalibration, Apps2FollowsAndProgramTakesIt) {
  const Apps1Row& r = GetParam();
  Start("idle-s1-complete:gen2");
  Run({[&] {
    ReadNow();
    UiTest_Click(IDC_BUTTON_Copy);
    UiTest_SelectTab(IDC_TAB_Main, 3);
    if (r.opener != 0) {
      UiTest_Then([&] {
        UiTest_SetEditText(r.box, "1.5");
        UiTest_Click(IDC_IDLEUP_Exit);  // taken as "Exit" takes the focus
      });
      UiTest_Click(r.opener);
    } else {
      UiTest_SetEditText(r.box, "1.5");
      UiTest_Focus(0x529);
    }
    EXPECT_EQ(gIdleNew.*r.apps1, 1.5L);
    EXPECT_EQ(gIdleNew.*r.apps2, 1.5L);
    Msg_ResetRecorder();
    UiTest_Click(IDC_BUTTON_Program);
    EXPECT_TRUE(Msg_Recorded().empty()) << AllTexts();
    ReadNow();
    EXPECT_NEAR(static_cast<double>(gIdleCur.*r.apps1), 1.5, 0.005);
    EXPECT_NEAR(static_cast<double>(gIdleCur.*r.apps2), 1.5, 0.005);
    UiTest_Click(IDC_BUTTON_Exit);
  }});
}

INSTANTIATE_TEST_SUITE_P(Screens, Apps1WithoutPedalCalibration, ::testing::ValuesIn(kApps1Rows),
                         [](const ::testing::TestParamInfo<Apps1Row>& i) { return std::string(i.param.name); });

}  // namespace

#include <cmath>
#include <cstdio>

#include "foundation/number_reader.h"

namespace {

// ---- What is typed into a number box reaches the module ----
//
// Every screen of the untouched table, after READ and COPY: the focus goes
// round its controls, and each New box that shows a plain number (one the
// user can type into, enabled) gets, in turn, 1E10, 1E20, -1E20, -1E10, one
// past the upper and the lower limit that 1E20 and -1E20 showed, and the
// text it showed on opening typed again. A huge number ends at the upper
// limit, never below what 1E10 gave; a huge negative one at the lower
// limit; one past a limit shows the limit; the text typed again is taken
// and shows a value within the limits, the value it showed when that lay
// within them. Then rounds through the module: the
// boxes as the typed-again texts left them (when one of them changed), then
// the boxes at 1E20 and -1E20 in turn (the first box at the upper limit,
// the second at the lower, and so on), and the other way round; each time
// PROGRAM and READ, COPY, and the screen opened again shows what its boxes
// showed, or PROGRAM said why it did not program (a message). A screen the
// table opens on several modules goes through the module on the first. A
// typed value that a box refuses with a message is no fault either. A value
// box that cuts what it shows (a limit value, in New or after READ in
// Current) fails the row through the harness's caption check at the
// default screen size. The boxes the tab walk does not reach (those only a
// check box enables, say) are left out, as are texts that are no plain
// number (dates, times, names, identifiers). The main window's pages get
// the same checks below.

struct NumberBox {
  int id = 0;
  std::string shown;  // the text it shows as the round ends
};

// The box's text as a number, thousands separators dropped; false when the
// text is no plain decimal number.
bool NumberBoxValue(const std::string& text, Real& v) {
  std::string t;
  for (char c : text)
    if (c != ',') t += c;
  size_t i = 0;
  while (i < t.size() && t[i] == ' ') ++i;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
  size_t digits = 0, points = 0;
  for (; i < t.size() && t[i] != ' '; ++i) {
    if (t[i] == '.') {
      ++points;
    } else if (t[i] >= '0' && t[i] <= '9') {
      ++digits;
    } else {
      return false;
    }
  }
  while (i < t.size() && t[i] == ' ') ++i;
  if (i != t.size() || digits == 0 || points > 1) return false;
  v = Number_Read(t);
  return true;
}

bool NumberBoxTakes(int id) {
  Real v;
  return UiTest_IsTypingBox(id) && UiTest_Shown(id) && UiTest_Enabled(id) && NumberBoxValue(UiTest_Text(id), v);
}

// The boxes that keep the low 16 bits of the rounded number before their
// clip, as their screens' rules say (zone numbers and zone priorities: 1E20
// is 0 modulo 65,536 and so the lowest, -1 is 65,535 and so the highest),
// named with the screen ("Screen/0x624", "Screen/*" for all its boxes).
const std::set<std::string> kNumberBoxWraps = {
    "ReceiverZoneTransm/0x624", "ReceiverVehToVeh/0x761", "ReceiverVehToVehBox/0x761", "SpeedZonePriority/*",
    "ReceiverZonePriority/*",
    // The receiver page's zone boxes (aliases, tamper and pedestrian zone).
    "Page6/0x911", "Page6/0x912", "Page6/0x913", "Page6/0x928", "Page6/0x92C", "Page6/0x931", "Page6/0x972",
    "Page6/0x973",
};

// Screens whose boxes hold no New setting that PROGRAM sends as it stands,
// left out of the rounds through the module: the tuning assistant's working
// values (copied into New only by its "Copy To New Settings"), the identity
// dialog's fields (handed to New only with "Program Vehicle IDs" ticked),
// and the clock's UTC bias (worked out again from the PC's time zone while
// the clock is not set by hand).
const std::set<std::string> kNumberBoxNoRoundTrip = {
    "SpeedVelomance", "SpeedVelomanceApp", "TelematicsIdentity", "TelematicsIdentityBigQuill",
    "TelematicsClock", "TelematicsClockBigQuill",
};

// Boxes that hold a working value of their screen, no setting: the impact
// dialog's axis readings, which only "Calibrate Vertical Axis" takes into
// New. They are checked against their limits, not through the module.
const std::set<std::string> kNumberBoxWorking = {
    "SpeedImpact/0xD1D",       "SpeedImpact/0xD1E",       "SpeedImpact/0xD1F",
    "SpeedConfigImpact/0xD1D", "SpeedConfigImpact/0xD1E", "SpeedConfigImpact/0xD1F",
};

// Boxes whose value READ and COPY give back by a rule of the module's
// layout, not as typed: the idle APPS threshold's APPS 2 is set from its
// APPS 1 on READ (the module keeps no APPS 2 threshold), and a regeneration
// duration below 2 s goes out as 2 s. They are checked against their
// limits, not through the module.
const std::set<std::string> kNumberBoxModuleRules = {"Page4/0x533", "Page4/0x5A8"};

// New boxes that the filler COPY runs sets by a rule of their own, with
// the Current box beside each: there the module's value shows, and it must
// be the value typed. The shift-lock page's APPS1 thresholds are worked out
// again from their share of the pedal travel, at most all of it, so one
// typed beyond the pedal's full-throttle voltage comes back as that
// voltage; its APPS2 limits are those of the APPS1 limits again. On the
// Gen 2 idle page the New filler works out each idle-up APPS2 again from
// its APPS1 through the pedal calibration, so after COPY the New APPS2
// follows APPS1 while the module holds the APPS2 that was typed.
const std::map<std::string, int> kNumberBoxRefilled = {
    {"Page1/0x41F", 0x41E}, {"Page1/0x42B", 0x42A}, {"Page1/0x42D", 0x42C},
    {"Page1/0x436", 0x434}, {"Page1/0x437", 0x435},
    {"Page4/0x54F", 0x546}, {"Page4/0x550", 0x547}, {"Page4/0x551", 0x548},
};

// The speed page's forward APPS1 boxes while a joystick pedal is on and the
// module has no percent throttle, and with a PWM pedal on a joystick its
// reverse APPS1 boxes too (a PWM pedal's clip takes every APPS1 box through
// the pedal map): the clip folds a voltage below the stick's centre onto the
// forward side before it tests the limits, so -1E20 gives the upper limit as
// 1E20 does, and a box has no lower limit to test. Their upper limit and
// their rounds through the module are checked.
const std::set<std::string> kNumberBoxFoldedOnAJoystick = {"Page2/0x86E", "Page2/0x870"};
const std::set<std::string> kNumberBoxFoldedOnAPwmJoystick = {"Page2/0x8C9", "Page2/0x8CB"};

bool NumberBoxFolds(const std::string& where) {
  if (gArdo_Xds1JoyStickAPPSTurnedONEnabled == 0 || gPfArdo_PctThrottleEnabled != 0) return false;
  return kNumberBoxFoldedOnAJoystick.count(where) != 0 ||
         (gPfArdo_PWMApps != 0 && kNumberBoxFoldedOnAPwmJoystick.count(where) != 0);
}

// Boxes whose module value lies outside the box's limits on purpose, by
// "profile Screen/0x.." (docs/simulator.md, "Values outside a screen's
// limits", says why each one is there).
const std::set<std::string> kNumberBoxHeldOutside = {
    // A module whose vehicle IDs were never programmed holds the settings
    // version 0.0.0.0; the identity dialog programs 1 and up.
    "quillmini-complete TelematicsIdentity/0x910",
    // A stand-alone access control of structure generation 2 has no layout
    // of its own: READ takes its checklist settings only, and the page's
    // other values stay at the reset's 0.
    "access-s2-complete Page7/0x9F2",
};
std::string gNumberBoxProfile;  // the module of the row being checked

// The check applies to the complete modules, the ones a technician meets
// (the table's other profiles hold values for one screen's rules).
bool NumberBoxCompleteModule() {
  return std::find(complete::kProfiles.begin(), complete::kProfiles.end(), gNumberBoxProfile) !=
         complete::kProfiles.end();
}

bool NumberBoxHeldOutside(const std::string& where) {
  return kNumberBoxHeldOutside.count(gNumberBoxProfile + " " + where) != 0;
}

// TEMPORARY: boxes whose value at one of their limits this table finds
// changed by PROGRAM and READ, not mended yet, by "Screen/0x..": remove a
// line when its mend lands.
// A page's box may be named for one profile only ("profile Page<tab>/0x..").
const std::set<std::string> kNumberBoxWaiting = {};

// Screens whose edits reach New only through a button of their own or of
// the screen that opened them: the table presses it after each typing, as
// a technician must before PROGRAM.
struct NumberBoxCommit {
  void (*inScreen)() = nullptr;  // in the screen, once the boxes are typed
  void (*below)() = nullptr;     // in the screen that opened it, once it has closed
};
const std::map<std::string, NumberBoxCommit> kNumberBoxCommits = {
    // The threshold dialog edits the working I/O options: "Load Changes".
    {"SpeedIoLogicThreshold", {nullptr, kLoadChanges}},
    // The decode window edits its working definitions: "Load ECM".
    {"SpeedCanDecode", {kLoadEcm, nullptr}},
};

NumberBoxCommit NumberBoxCommitOf(const std::string& row) {
  const auto it = kNumberBoxCommits.find(row);
  return it == kNumberBoxCommits.end() ? NumberBoxCommit{} : it->second;
}

// True for the first row of the untouched table that opens its screen: the
// same screen on another module has its boxes checked but takes no rounds
// through the module (they cost most of the table's time, and the screen's
// encoder is the same).
bool NumberBoxFirstOfItsScreen(const ScreenRow& r) {
  for (const ScreenRow& s : kScreenRows) {
    if (&s == &r || std::string(s.name) == r.name) return true;
    if (s.tab == r.tab && s.opener == r.opener && s.inner == r.inner && s.deeper == r.deeper && s.menu == r.menu)
      return false;
  }
  return true;
}

class NumberBoxChecks : public ChangesOnly {
 protected:
  std::vector<std::string> problems_;
  std::map<int, std::string> openedTexts_;  // the boxes' texts as the screen opened

  void NoteOpened(const std::vector<NumberBox>& boxes) {
    openedTexts_.clear();
    for (const NumberBox& b : boxes) openedTexts_[b.id] = b.shown;
  }

  void Problem(const std::string& what) { problems_.push_back(what); }
  static std::string Hex(int id) {
    char b[16];
    std::snprintf(b, sizeof b, "0x%X", id);
    return b;
  }
  static std::string Text(Real v) {
    char b[64];
    std::snprintf(b, sizeof b, "%.6Lf", v);
    return b;
  }

  // Types text into the box; true when no message refused it.
  static bool TypeTaken(int id, const std::string& text, std::string& shown) {
    Msg_ResetRecorder();
    UiTest_Type(id, text);
    shown = UiTest_Text(id);
    const bool taken = Msg_Recorded().empty();
    Msg_ResetRecorder();
    return taken;
  }

  // The checks of one box in the open screen; the box is left showing the
  // text it showed on opening typed again.
  void CheckBox(const std::string& row, int id) {
    const std::string where = row + "/" + Hex(id);
    const std::string opened = UiTest_Text(id);
    std::string s10, hi, lo, sm10, again;
    Real v10 = 0, vhi = 0, vlo = 0, vm10 = 0, vagain = 0;
    const bool t10 = TypeTaken(id, "1E10", s10) && NumberBoxValue(s10, v10);
    const bool thi = TypeTaken(id, "1E20", hi) && NumberBoxValue(hi, vhi);
    const bool tlo = TypeTaken(id, "-1E20", lo) && NumberBoxValue(lo, vlo) && !NumberBoxFolds(where);
    const bool tm10 = TypeTaken(id, "-1E10", sm10) && NumberBoxValue(sm10, vm10);
    const bool wraps = kNumberBoxWraps.count(where) != 0 || kNumberBoxWraps.count(row + "/*") != 0;
    if (!wraps) {
      if (t10 && thi && vhi < v10) Problem(where + ": 1E20 shows " + hi + ", below 1E10's " + s10);
      if (tm10 && tlo && vlo > vm10) Problem(where + ": -1E20 shows " + lo + ", above -1E10's " + sm10);
      if (thi && tlo && vlo > vhi) Problem(where + ": -1E20 shows " + lo + ", above 1E20's " + hi);
    }
    std::string shown;
    if (thi && std::fabs(static_cast<double>(vhi)) < 1e9 && !wraps && TypeTaken(id, Text(vhi + 1), shown) &&
        shown != hi)
      Problem(where + ": one past the upper limit " + hi + " shows " + shown);
    if (tlo && std::fabs(static_cast<double>(vlo)) < 1e9 && !wraps && TypeTaken(id, Text(vlo - 1), shown) &&
        shown != lo)
      Problem(where + ": one past the lower limit " + lo + " shows " + shown);
    if (TypeTaken(id, opened, again) && NumberBoxValue(again, vagain) && thi && tlo && !wraps &&
        (vagain > vhi || vagain < vlo))
      Problem(where + ": " + opened + " typed again shows " + again + ", outside " + lo + " .. " + hi);
    // What a box shows within its limits, typed again, is the value it
    // shows (a box may take two decimals of the three it shows); a box that
    // folds has no lower limit.
    Real vopened = 0;
    const bool folds = NumberBoxFolds(where);
    // The module's value, as READ and COPY left it, is one the box takes: a
    // simulated module holds what a real one of its kind holds.
    // (Its text before any box of the screen was typed into: a box's rule
    // may move a neighbour.)
    const auto first = openedTexts_.find(id);
    const std::string module = first != openedTexts_.end() ? first->second : opened;
    Real vmodule = 0;
    if (NumberBoxCompleteModule() && NumberBoxValue(module, vmodule) && thi && (tlo || folds) && !wraps &&
        (vmodule > vhi || (!folds && vmodule < vlo)) && !NumberBoxHeldOutside(where))
      Problem(where + ": the module's value " + module + " lies outside the box's limits " + (folds ? "" : lo) +
              " .. " + hi);
    if (NumberBoxValue(opened, vopened) && NumberBoxValue(again, vagain) && thi && (tlo || folds) && !wraps &&
        vopened <= vhi && (folds || vopened >= vlo) && std::fabs(static_cast<double>(vagain - vopened)) > 0.006)
      Problem(where + ": " + opened + " typed again shows " + again);
  }

  // The boxes of the open screen that take a typed number, in tab order.
  static std::vector<int> Boxes() {
    std::vector<int> ids;
    for (int id : GoRound())
      if (NumberBoxTakes(id)) ids.push_back(id);
    return ids;
  }

  // Closes the screens, PROGRAM, READ, COPY and the screen again: each box
  // shows what it showed before PROGRAM (within the module's resolution),
  // unless PROGRAM said why it did not program.
  void RoundTrip(const ScreenRow& r, const std::string& round, const std::vector<NumberBox>& boxes) {
    Msg_ResetRecorder();
    UiTest_Click(IDC_BUTTON_Program);
    const bool refused = AllTexts().find("Programming NOT Completed") != std::string::npos ||
                         AllTexts().find("Invalid") != std::string::npos;
    Msg_ResetRecorder();
    if (refused) return;  // PROGRAM said why
    ReadNow();
    UiTest_Click(IDC_BUTTON_Copy);
    UiTest_SelectTab(IDC_TAB_Main, r.tab - 1);
    Msg_ResetRecorder();
    OpenThrough(r, [&] {
      for (const NumberBox& b : boxes) {
        const std::string where = std::string(r.name) + "/" + Hex(b.id);
        if (kNumberBoxWorking.count(where) == 0) CameBack(where, round, b);
      }
    });
  }

  // After PROGRAM, READ and COPY, with the screen open again: box b shows
  // what it showed before PROGRAM, within the module's resolution (or, for
  // a box the filler sets by a rule of its own, the Current box beside it
  // does).
  void CameBack(const std::string& where, const std::string& round, const NumberBox& b) {
    if (kNumberBoxWaiting.count(where) != 0 || kNumberBoxModuleRules.count(where) != 0) return;
    const auto refilled = kNumberBoxRefilled.find(where);
    const bool current = refilled != kNumberBoxRefilled.end();
    const std::string now = UiTest_Text(current ? refilled->second : b.id);
    Real want = 0, got = 0;
    if (now == b.shown) return;
    if (NumberBoxValue(b.shown, want) && NumberBoxValue(now, got) &&
        std::fabs(static_cast<double>(got - want)) <= std::max(0.006, 0.005 * std::fabs(static_cast<double>(want))))
      return;
    Problem(where + ": " + round + ": New showed " + b.shown + ", after PROGRAM and READ " +
            (current ? "Current " : "") + now);
  }

  // The boxes' texts now.
  static std::vector<NumberBox> Shown(const std::vector<int>& ids) {
    std::vector<NumberBox> b;
    for (int id : ids) b.push_back({id, UiTest_Text(id)});
    return b;
  }
};

class NumberBoxes : public NumberBoxChecks, public ::testing::WithParamInterface<ScreenRow> {};

TEST_P(NumberBoxes, TypedValuesAreClippedAndReachTheModule) {
  const ScreenRow& r = GetParam();
  Start(std::string(r.profile) + ":gen2");
  gNumberBoxProfile = r.profile;
  Run({[&] {
    ReadNow();
    UiTest_Click(IDC_BUTTON_Copy);
    UiTest_SelectTab(IDC_TAB_Main, r.tab - 1);
    Msg_ResetRecorder();
    const NumberBoxCommit commit = NumberBoxCommitOf(r.name);
    std::vector<int> ids;
    std::vector<NumberBox> opened, typedAgain;
    OpenThrough(r, [&] {
      ids = Boxes();
      opened = Shown(ids);
      NoteOpened(opened);
      for (int id : ids)
        if (NumberBoxTakes(id)) CheckBox(r.name, id);
      typedAgain = Shown(ids);
      if (commit.inScreen != nullptr) commit.inScreen();
    }, commit.below);
    if (!ids.empty() && kNumberBoxNoRoundTrip.count(r.name) == 0 && NumberBoxFirstOfItsScreen(r)) {
      bool changed = false;
      for (size_t k = 0; k < ids.size(); ++k) changed = changed || opened[k].shown != typedAgain[k].shown;
      if (changed) RoundTrip(r, "typed again", typedAgain);
      // Then the boxes take 1E20 and -1E20 in turn, and the other way
      // round: each box goes through the module at both its limits.
      for (size_t first : {0, 1}) {
        std::vector<NumberBox> typed;
        Msg_ResetRecorder();
        OpenThrough(r, [&] {
          for (size_t k = 0; k < ids.size(); ++k)
            if (NumberBoxTakes(ids[k])) UiTest_Type(ids[k], k % 2 == first ? "1E20" : "-1E20");
          typed = Shown(ids);
          if (commit.inScreen != nullptr) commit.inScreen();
        }, commit.below);
        RoundTrip(r, first == 0 ? "1E20 and -1E20 in turn" : "-1E20 and 1E20 in turn", typed);
      }
    }
    Msg_ResetRecorder();
    UiTest_Click(IDC_BUTTON_Exit);
  }});
  std::string all;
  for (const std::string& p : problems_) all += "\n  " + p;
  EXPECT_TRUE(problems_.empty()) << all;
}

INSTANTIATE_TEST_SUITE_P(Screens, NumberBoxes, ::testing::ValuesIn(kScreenRows),
                         [](const ::testing::TestParamInfo<ScreenRow>& i) { return std::string(i.param.name); });

// The main window's pages: after READ and COPY, the boxes of every tab the
// module's products show get the same checks, named "Page<tab>/0x..", and
// go through the module at both limits, each tab on its own.
class NumberBoxesOnPages : public NumberBoxChecks, public ::testing::WithParamInterface<FocusPassRow> {
 protected:
  // PROGRAM, READ and COPY, then the tab again: each box shows what it
  // showed before PROGRAM, unless PROGRAM said why it did not program.
  void PageRoundTrip(int tab, const std::string& round, const std::vector<NumberBox>& boxes) {
    Msg_ResetRecorder();
    UiTest_Click(IDC_BUTTON_Program);
    const bool refused = AllTexts().find("Programming NOT Completed") != std::string::npos ||
                         AllTexts().find("Invalid") != std::string::npos;
    Msg_ResetRecorder();
    if (refused) return;
    ReadNow();
    UiTest_Click(IDC_BUTTON_Copy);
    UiTest_SelectTab(IDC_TAB_Main, tab - 1);
    Msg_ResetRecorder();
    for (const NumberBox& b : boxes) CameBack("Page" + std::to_string(tab) + "/" + Hex(b.id), round, b);
  }
};

TEST_P(NumberBoxesOnPages, TypedValuesAreClippedAndReachTheModule) {
  Start(GetParam().profile + ":gen2");
  gNumberBoxProfile = GetParam().profile;
  Run({[&] {
    ReadNow();
    UiTest_Click(IDC_BUTTON_Copy);
    for (int tab : PresentTabs()) {
      const std::string row = "Page" + std::to_string(tab);
      UiTest_SelectTab(IDC_TAB_Main, tab - 1);
      Msg_ResetRecorder();
      UiTest_Focus(IDC_TAB_Main);
      const std::vector<int> ids = Boxes();
      const std::vector<NumberBox> opened = Shown(ids);
      NoteOpened(opened);
      for (int id : ids)
        if (NumberBoxTakes(id)) CheckBox(row, id);
      UiTest_Focus(IDC_TAB_Main);
      const std::vector<NumberBox> typedAgain = Shown(ids);
      if (ids.empty()) continue;
      bool changed = false;
      for (size_t k = 0; k < ids.size(); ++k) changed = changed || opened[k].shown != typedAgain[k].shown;
      if (changed) PageRoundTrip(tab, "typed again", typedAgain);
      for (size_t first : {0, 1}) {
        UiTest_SelectTab(IDC_TAB_Main, tab - 1);
        Msg_ResetRecorder();
        for (size_t k = 0; k < ids.size(); ++k)
          if (NumberBoxTakes(ids[k])) UiTest_Type(ids[k], k % 2 == first ? "1E20" : "-1E20");
        UiTest_Focus(IDC_TAB_Main);
        PageRoundTrip(tab, first == 0 ? "1E20 and -1E20 in turn" : "-1E20 and 1E20 in turn", Shown(ids));
      }
    }
    Msg_ResetRecorder();
    UiTest_Click(IDC_BUTTON_Exit);
  }});
  std::erase_if(problems_, [](const std::string& p) {
    const std::string where = p.substr(0, p.find(':'));
    return kNumberBoxWaiting.count(where) != 0 || kNumberBoxWaiting.count(GetParam().profile + " " + where) != 0;
  });
  std::string all;
  for (const std::string& p : problems_) all += "\n  " + p;
  EXPECT_TRUE(problems_.empty()) << all;
}

INSTANTIATE_TEST_SUITE_P(Screens, NumberBoxesOnPages, ::testing::ValuesIn(kFocusPassPages),
                         [](const ::testing::TestParamInfo<FocusPassRow>& i) { return i.param.name; });

}  // namespace

#include <fnmatch.h>

#include "support/screen_tour_test.h"

namespace {

// ---- Every screen a complete module's pages and menu open ----

// The settings that an opening of the tour sets by a rule of the screen
// (a field brought into range, a default where none is chosen, a field
// rebuilt from others, a work copy), by opening ("profile / page N /
// caption" or "profile / menu NNN", '*' for any run of characters) and
// settings name. Every other setting, New, Current, single or shared, stays
// as READ and COPY left it.
struct TourRule {
  const char* opening;
  std::set<std::string> fields;
};

const TourRule kTourRules[] = {
    // The configuration screen (as in the untouched table): the input mode
    // from the inputs; without zone stop the zone-stop codes and reset delay
    // clipped into range.
    {"* / Config", Join(kConfigOpening, kZoneStopClipped)},
    {"* / Zone Priority", kSixZoneMarks},
    {"* / Chassis CAN", {"single.gChassisCan*"}},
    // The APPS calculator (menu 208): the accuracy error, the idle switch's
    // pin, the non-linear compensation; the New page fillers run after it
    // take APPS2 from APPS1 (on a module without a pedal calibration, the
    // idle control's 0 V).
    {"* / menu 208", kAppsOpening},
    {"ardo-gen2-s0-settings* / menu 208",
     {"new.idle.*Apps2V", "new.tess.EnableGearMaxThrottleApps2V", "new.tess.EngineBrakeMaxThrottleApps2V"}},
    // The sensors dialog (menu 209): the wide-band switch forced on by a reported wide-band amplifier without joystick
    // APPS.
    {"* / menu 209", Join(kSensorsOpening, {"shared.gXds1WideBandSpeedSensorONEnabled"})},
    // The throttle dialogs (menu 214) and the faults dialog (menu 220): the
    // fault box's flag from the fault switches; a first-generation fault
    // word shows as the fault flags of both columns, and the word takes the
    // New flags back with its summary bit 8; a receiver's CAN fault list is
    // the CAN 1 fault flag.
    {"* / menu 214", kFaultFlag},
    {"* / menu 220", Join(kFaultFlag, {"cur.telem.Apps*FaultON", "new.telem.Apps*FaultON", "single.gArdo_Faults",
                                       "cur.telem.CAN1FaultON", "new.telem.CAN1FaultON"})},
    // The checklist editor takes a font code outside 1 to 2 as 1; the
    // module clock fills the two biases READ does not fill; the soft stop
    // computes its solenoid current sensor voltage.
    {"* / Edit Checklist", {"single.gAcc_ChecklistMode"}},
    {"* / Set ECM Time", kRuleBiases},
    {"* /   SoftStop*", {"new.tess.SoftStopPWMSolenoidCurrentSensorMaxDutyV"}},
    // What the shift-lock page shows (no setting): the brake pedal's
    // de-clutch rows.
    {"tessarin-*", {"single.gTess_BrakePedalDeClutchShown"}},
    // Not an opening: "Capture #1" to "Capture #3" open no window; a click
    // takes the pedal's position now from the module into its idle-up row's
    // New voltages (and sets the ADC's full count), which is what the
    // buttons are for.
    {"idle-* / Capture #*", {"new.idle.IdleUp*Apps*V", "single.gAdcFullCount"}},
    // The T6 page's "Capture #1" and "Capture #2" likewise, into the counts
    // a T6 module holds the rows in.
    {"ardo-t6-* / Capture #*", {"new.idle.IdleUp*Apps*V", "new.idle.IdleUp*Apps*Dig", "single.gAdcFullCount"}},
};

std::string TourChanges(const std::string& opening, const sides::Snapshot& before, const sides::Snapshot& after) {
  std::set<std::string> except;
  for (const TourRule& r : kTourRules)
    if (fnmatch(r.opening, opening.c_str(), 0) == 0) except.insert(r.fields.begin(), r.fields.end());
  return sides::Join(sides::Differences(before, after, except));
}

class TourUntouched : public ScreenTourTest, public ::testing::WithParamInterface<std::string> {};

// After READ and COPY, each screen the module's pages and menu open, opened
// and closed with Esc, leaves every setting as it was but what the rules
// above name.
TEST_P(TourUntouched, EveryScreenLeavesTheSettingsAsTheyWere) {
  static sides::Snapshot before;
  const TourWatch watch{[] { before = sides::All(); },
                        [](const std::string& opening) { return TourChanges(opening, before, sides::All()); }};
  std::vector<TourOpening> openings;
  ASSERT_TRUE(ScreenTour_Run(GetParam() + ":gen2", openings, 1, &watch));
  int opened = 0;
  for (const TourOpening& o : openings) {
    opened += o.opened;
    EXPECT_EQ(o.watched, "") << o.name;
  }
  EXPECT_GT(opened, 0) << "the tour reaches screens";
}

INSTANTIATE_TEST_SUITE_P(Complete, TourUntouched, ::testing::ValuesIn(complete::kProfiles),
                         [](const ::testing::TestParamInfo<std::string>& i) { return complete::TestName(i.param); });

}  // namespace
