// The screens change only what the user changes. Driven from the main
// window's buttons against complete simulated modules: COPY leaves every
// Current field as READ left it; a screen opened from its page button and
// closed with no edit leaves both instances of every setting as they were,
// after READ and COPY and before any READ; and a value typed into a screen
// reaches the module and comes back in Current with no other Current field
// changed.
#include "main_window_fixture.h"

#include <set>

#include "app/main_commands.h"
#include "app/main_window_ids.h"
#include "app/pages/access_page.h"
#include "app/pages/receiver_page.h"
#include "app/pages/shift_lock_page.h"
#include "app/pages/shutdown_page.h"
#include "app/pages/speed_page.h"
#include "app/pages/telematics_page.h"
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

// Before READ: the shut-down options screen of the start-up flags.
const std::set<std::string> kSdOptionsBeforeRead = {"new.sd.OptionsCount", "new.sd.Xds1LimpModeSpeedX"};

const ScreenRow kScreenRows[] = {
    {"SpeedZonePriority", "ardo-s2-settings", 2, IDC_ARDO_ZonePriority, kSixZoneMarks, kDefaultPriorities},
    // The configuration screen's opening picks the input mode from the
    // inputs and clips the zone-stop values.
    {"SpeedConfig", "ardo-s2-settings", 2, IDC_ARDO_Config, {"new.ardo.Xds2ECMIOPinsSpeedABCDInputsIndepModeOn"},
     {"new.ardo.Xds2ZoneStop0SpeedHz", "new.ardo.Xds2ZoneStopZoneStopResetDelayMs",
      "new.ardo.Xds2ZonePriorityZoneWPriority*"}},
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
};

class ScreenUntouched : public ChangesOnly, public ::testing::WithParamInterface<ScreenRow> {
 protected:
  // Opens the screen from its button, closes it with Esc, and gives the
  // fields that changed.
  static std::string OpenAndClose(const ScreenRow& r, bool beforeRead = false) {
    const sides::Snapshot before = sides::All();
    EXPECT_TRUE(UiTest_Shown(r.opener) && UiTest_Enabled(r.opener)) << "the opener is there";
    UiHandle owner = UiTest_ActiveDialog();
    UiHandle opened = 0;
    UiHandle innerOpened = 0;
    UiTest_Then([&] {
      opened = UiTest_ActiveDialog();
      if (r.inner != 0) {
        EXPECT_TRUE(UiTest_Shown(r.inner) && UiTest_Enabled(r.inner)) << "the inner opener is there";
        UiTest_Then([&] {
          innerOpened = UiTest_ActiveDialog();
          UiTest_Key(UiKey_Escape);
        });
        UiTest_Click(r.inner);
      }
      UiTest_Key(UiKey_Escape);
    });
    UiTest_Click(r.opener);
    EXPECT_NE(opened, owner) << "the screen opened";
    if (r.inner != 0) {
      EXPECT_TRUE(innerOpened != 0 && innerOpened != opened) << "the inner screen opened";
    }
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
    if (UiTest_Shown(r.opener)) {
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

#include "screens/telematics/can_dialogs.h"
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
  const char* field;   // the Current field READ then fills ("cur.<group>.<name>")
  // Current fields that PROGRAM and READ do not carry back unchanged on
  // this module yet (round-trip faults of the encoders and decoders, not
  // of the screens) or by rule (the date of programming), left out by name.
  std::set<std::string> roundTrip = {};
  // Current fields that READ decodes from the same module bytes as the
  // typed field (the shift lock's Gen 2 layout reads one shared region
  // into the fields of every feature of the family), left out by name.
  std::set<std::string> sameBytes = {};
  int then = 0;  // a button of the screen clicked after the typing
};

void PrintTo(const TypedRow& r, std::ostream* os) { *os << r.name; }

// The opener of a screen, as the untouched table describes it.
const ScreenRow& ScreenNamed(const std::string& name) {
  for (const ScreenRow& s : kScreenRows)
    if (name == s.name) return s;
  ADD_FAILURE() << "no screen row " << name;
  return kScreenRows[0];
}

const std::set<std::string> kArdoRoundTrip = {"cur.ardo.ArdoChassisCanRec", "cur.ardo.ChassisCanStruct16",
                                              "cur.ardo.OptionWord", "cur.ardo.StatusWord"};

std::set<std::string> ChangesOnlyJoin(std::set<std::string> a, const std::set<std::string>& b) {
  a.insert(b.begin(), b.end());
  return a;
}

const TypedRow kTypedRows[] = {
    {"SpeedSpeed5On", "SpeedSpeeds56", 0x6C1, "150", "cur.ardo.Xds2SpeedLimit5OnHz", kArdoRoundTrip},
    {"SpeedSpeed3OnDelay", "SpeedSpeeds34", 0x6C4, "500", "cur.ardo.SpeedLimit3OnDelayMs", kArdoRoundTrip},
    {"SpeedExtendedSpeed2", "SpeedExtended", kArdoExtendedBoxes[1].neu, nullptr,
     "cur.ardo.EnableArdo1Ext1AntiSaturationForSpeed2", kArdoRoundTrip},
    {"SpeedMovingOn", "SpeedMovingSpeed", 0x8C4, "25", "cur.ardo.Xds1MovingSpeedOnThresholdHz", kArdoRoundTrip},
    {"TelematicsLogSamples", "TelematicsReportSchedule", IDC_RS_NewSamples, "40",
     "cur.telem.ReportSchedulerLogNumberOfLogg", {"cur.telem.Maintenance*"}},
    {"TelematicsSsid", "TelematicsWiFi", IDC_WIFI_NewSsid, "Yard WiFi", "cur.telem.WiFiSSID",
     {"cur.telem.Maintenance*"}},
    {"TelematicsMaintPercent", "TelematicsMaintenance", IDC_MAINT_NewPercent, "75", "cur.telem.MaintenanceWarnAtXPct",
     {"cur.telem.Maintenance*"}},
    {"TelematicsFuelThreshold", "TelematicsCanParams", IDC_CANP_NewThreshold + 6, "25",
     "cur.telem.CANCriticalFuelLevelThresholdP", {"cur.telem.Maintenance*"}},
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
     ChangesOnlyJoin(kArdoRoundTrip, {"cur.idle.StatusWord", "cur.sd.Xds1DateModified"})},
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
      if (r.then != 0) UiTest_Click(r.then);
      UiTest_Key(UiKey_Escape);
    };
    UiTest_Then([&] {
      if (screen.inner == 0) return type();
      UiTest_Then(type);  // typed into the screen the inner box opens
      UiTest_Click(screen.inner);
      UiTest_Key(UiKey_Escape);
    });
    UiTest_Click(screen.opener);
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
    except.insert(r.sameBytes.begin(), r.sameBytes.end());
    except.insert(r.field);
    for (const auto& [k, v] : before)
      if (shownNew[k] != v) except.insert(k);  // New differed: PROGRAM sent New
    EXPECT_EQ(sides::Join(sides::Differences(before, after, except)), "") << "no other Current field changed";
    const auto it = after.find(r.field);
    ASSERT_NE(it, after.end()) << r.field;
    const std::string& was = before.at(r.field);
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
