// A screen opened only to look changes nothing, with Current and New apart
// as a technician leaves them: READ, COPY, Save As; that file edited and
// opened, COPY; another edit of it opened, so that Current holds one
// file's values and New another's. Then the screens found changing a side
// (a table, each with the fields the fault touched set apart too), and each
// screen the tour reaches (tests/support/screen_tour.h, a fixed sample of
// the modules), opened and closed with Esc, leave both sides as they were,
// but for the fields a rule of the screen's own names.
#include <fnmatch.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include "app/pages/shift_lock_page.h"
#include "app/pages/speed_page.h"
#include "screens/speed_config/ardo_config.h"
#include "screens/speed_config/io_logic_ids.h"
#include "screens/speed_tuning/speed_sensor_dlg.h"
#include "settings/ardo_settings.h"
#include "settings/tess_settings.h"
#include "support/complete_profiles.h"
#include "support/sanitized.h"
#include "support/screen_tour_test.h"
#include "support/settings_sides.h"

namespace {

std::string ApartRead(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A settings file with its values moved (the module's products, features
// and versions aside): on every line whose value after
// the last ": " is a plain number (an integer or a decimal), on the lines
// `pick` chooses, an integer's lowest bit flips and a decimal's last digit
// goes one up (9 wraps to 0). Flags stay flags, counts stay near their
// values, and the reader takes what a technician's edit would give it.
std::string ApartEdited(const std::string& text, int pick) {
  std::istringstream in(text);
  std::string out, line;
  int n = 0;
  while (std::getline(in, line)) {
    const bool cr = !line.empty() && line.back() == '\r';
    if (cr) line.pop_back();
    const size_t colon = line.rfind(": ");
    if (colon != std::string::npos && line.rfind("Product", 0) != 0 && line.find("File Name") == std::string::npos &&
        line.find("Version") == std::string::npos) {
      const size_t at = line.find_first_not_of(' ', colon + 2);
      const std::string v = at == std::string::npos ? "" : line.substr(at);
      const bool number = !v.empty() && v.find_first_not_of("0123456789.") == std::string::npos &&
                          std::count(v.begin(), v.end(), '.') <= 1 && v.back() != '.';
      if (number && (n++ % 3) != pick) {
        std::string w = v;
        char& last = w.back();
        if (w.find('.') == std::string::npos)
          last = static_cast<char>('0' + ((last - '0') ^ 1));
        else
          last = last == '9' ? '0' : static_cast<char>(last + 1);
        line = line.substr(0, at) + w;
      }
    }
    out += line + (cr ? "\r\n" : "\n");
  }
  return out;
}

// Current and New apart through the File menu, from a step of the main
// window with the module behind it: READ, COPY, Save As; one edit of the
// file opened and copied into New; another edit opened into Current.
void ApartByFiles(const std::string& dir) {
  const std::string saved = dir + "/read.txt", first = dir + "/first.txt", second = dir + "/second.txt";
  UiTest_Click(IDC_BUTTON_Read);
  UiTest_Click(IDC_BUTTON_Copy);
  UiTest_QueueFile(saved);
  UiTest_Menu(IDM_SaveAs);
  const std::string text = ApartRead(saved);
  std::ofstream(first, std::ios::binary) << ApartEdited(text, 0);
  std::ofstream(second, std::ios::binary) << ApartEdited(text, 1);
  UiTest_QueueFile(first);
  UiTest_Menu(IDM_Open);
  UiTest_Click(IDC_BUTTON_Copy);
  UiTest_QueueFile(second);
  UiTest_Menu(IDM_Open);
  Msg_ResetRecorder();
}

class OpeningsApart : public ScreenTourTest {
 protected:
  void SetUp() override {
    ScreenTourTest::SetUp();
    char tmpl[] = "/tmp/corvan_apart_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    ScreenTourTest::TearDown();
    std::filesystem::remove_all(dir_);
  }
  std::string dir_;
};

// ---- The openings found changing a side ----

// One opening, with Current and New made apart by the files and, where the
// fault needs them, in the fields it changed: the screen reached by the
// clicks of `path` (a page's button or check box, or the menu entry, then
// the buttons of the screens it opens), each closed with Esc. Both sides
// stay as they were but for the fields `named` gives, each a step of the
// screen's own rules.
struct NamedOpening {
  const char* name;
  const char* profile;
  int tab;                // the page of the first click; 0 for the menu
  std::vector<int> path;  // the first click (a control of the page, or a menu entry), then the inner ones
  void (*apart)();        // Current and New apart in the fields the screen touches
  std::set<std::string> named;
};
void PrintTo(const NamedOpening& r, std::ostream* os) { *os << r.name; }

// The New speed fillers that run after a speed-control screen (the page's,
// and the speed screens' own New column) take a percent-throttle module's
// New APPS volts from its New counts, which an edited file need not match.
const std::set<std::string> kNewVoltsOfCounts = {"new.ardo.SpeedLimit?Apps?V", "new.ardo.Xds2SpeedLimit?Apps?V",
                                                 "new.ardo.Xds2SeparateForwRevSpeedLimits"};

std::set<std::string> With(std::set<std::string> a, const std::set<std::string>& b) {
  a.insert(b.begin(), b.end());
  return a;
}

void SensorsApart() {
  IoOptions_SetMaxSpeed(gIoOptions, 2500, 10 * 256);
  IoOptions_SetMaxSpeed(gIoOptionsNew, 2000, 12 * 256);
  gWOTSpeedPerHz = 62500.0L / 2000;  // the speed of New's period, which the opening sets

}

const std::set<std::string> kCanReverse34 = {"cur.ardo.Xds2CANBasedReverseSpeedSpeedLimit3On",
                                             "new.ardo.Xds2CANBasedReverseSpeedSpeedLimit3On"};

const NamedOpening kNamedOpenings[] = {
    // The sensors dialog shows New's maximum speed and sets the noise
    // filter's maximum speed from New's period, as it stands here.
    {"SensorsFromTheMenu", "ardo-s2-settings", 0, {IDM_Sensors}, SensorsApart, {}},
    {"SensorsFromTheMenuSpeeds", "ardo-s2-speeds", 0, {IDM_Sensors}, SensorsApart, {}},
    {"SensorsFromTheConfiguration", "ardo-s2-enhanced", 2, {IDC_ARDO_Config, IDC_CFG_Sensors}, SensorsApart,
     With(kNewVoltsOfCounts, {"new.ardo.Xds2ECMIOPinsSpeedABCDInputsIndepModeOn"})},
    // A New ECM CAN type outside 1..6 is brought into range in New at the
    // opening; the working (Current) type's bus set-up is not Current's.
    {"EcmCanConfig", "ardo-s2-settings", 2, {IDC_ARDO_Config, IDC_CFG_ReceiverCan},
     [] {
       gArdoNew.Xds2CustomerECMCANCustomerECMCANType = 0;
       gArdoCur.Xds2CustomerECMCANCustomerECMCANType = 6;
       gArdoNew.Xds2CustomerECMCANCustomerECMCANOn = 0;
       gIoOptionsNew[0] &= 0xFE;
     },
     With(kNewVoltsOfCounts,
          {"new.ardo.Xds2CustomerECMCANCustomerECMCANType", "new.ardo.Xds2ECMIOPinsSpeedABCDInputsIndepModeOn"})},
    {"IoLogic", "ardo-s2-settings", 2, {IDC_ARDO_Config, IDC_CFG_IoLogic},
     [] { IoLogicBlock.InputDevice = 0; }, With(kNewVoltsOfCounts, {"new.ardo.Xds2ECMIOPinsSpeedABCDInputsIndepModeOn"})},
    {"VehicleSpeedThreshold", "ardo-s2-enhanced", 2, {IDC_ARDO_Config, IDC_CFG_IoLogic, IDC_IOL_Threshold},
     [] {
       for (size_t i = 6; i < 10; ++i) gIoOptions[i] = 0;
       IoLogicBlock.SpeedThresholdOutput() = 0;
     },
     With(kNewVoltsOfCounts, {"new.ardo.Xds2ECMIOPinsSpeedABCDInputsIndepModeOn"})},
    // The speeds 3 and 4 screen's two opening corrections, Current and New
    // alike: speed 4's CAN reverse clears speed 3's.
    {"SpeedLimits34", "ardo-t6-complete", 2, {IDC_ARDO_Speeds34}, [] {}, With(kNewVoltsOfCounts, kCanReverse34)},
    {"SpeedLimits34Settings", "ardo-s2-settings", 2, {IDC_ARDO_Speeds34}, [] {}, With(kNewVoltsOfCounts, kCanReverse34)},
    // The page loads the dialog's working flags of New from the New flag
    // before it opens the dialog, and takes them back after; the dialog's
    // opening computes its New periods from the frequencies.
    {"TransBrake", "tessarin-trans-brake-complete", 1, {IDC_TESS_EngineBrakeNew},
     [] {
       gTessCur.TransBrakeEngineBrake = gTessCur.TransBrakeDlgEngineBrake = gTessCur.EnableEngineBrake == 0;
     },
     {"new.tess.TransBrakeEngineBrake", "new.tess.TransBrakeDlgEngineBrake", "new.tess.Xds1TransBrakePWMPeriodPR3*"}},
};

class NamedOpenings : public OpeningsApart, public ::testing::WithParamInterface<NamedOpening> {};

TEST_P(NamedOpenings, LeaveBothSidesAsTheyWere) {
  static NamedOpening r;
  static std::string dir, changed;
  r = GetParam();
  dir = dir_;
  changed.clear();
  const UiHandle dlg = ScreenTour_Start(std::string(r.profile) + ":gen2");
  ASSERT_NE(dlg, 0);
  UiTest_Then([] {
    ApartByFiles(dir);
    r.apart();
    if (r.tab != 0) UiTest_SelectTab(IDC_TAB_Main, r.tab - 1);
    const sides::Snapshot before = sides::All();
    const UiHandle main = UiTest_ActiveDialog();
    static int depth;
    depth = 0;
    for (size_t k = 1; k < r.path.size(); ++k)
      UiTest_Then([k] {
        ++depth;
        UiTest_Click(r.path[k]);
      });
    for (size_t k = 0; k < r.path.size(); ++k) UiTest_Then([] { UiTest_Key(UiKey_Escape); });
    if (r.tab == 0)
      UiTest_Menu(r.path[0]);
    else
      UiTest_Click(r.path[0]);
    UiTest_DropSteps();
    Msg_ResetRecorder();
    EXPECT_EQ(UiTest_ActiveDialog(), main);
    EXPECT_EQ(depth, static_cast<int>(r.path.size()) - 1) << "every screen of the path opens";
    changed = sides::Join(sides::Differences(before, sides::All(), r.named));
    UiTest_Click(IDC_BUTTON_Exit);
  });
  Ui_DialogModal(dlg);
  Sys_ShellOpen_SetHandler(nullptr);
  EXPECT_EQ(changed, "");
}

INSTANTIATE_TEST_SUITE_P(Screens, NamedOpenings, ::testing::ValuesIn(kNamedOpenings),
                         [](const ::testing::TestParamInfo<NamedOpening>& i) { return std::string(i.param.name); });

// ---- The tour ----

// Fields an opening changes by a rule of its screen, by opening ("profile /
// page N / caption" or "profile / menu NNN", '*' for any run of
// characters) and field ('*' too). Every other field, New, Current, single
// or shared, stays as READ and the files left it.
struct ApartRule {
  const char* opening;
  std::set<std::string> fields;
};
const ApartRule kApartRules[] = {
    // The configuration screen: the input mode from the inputs; without
    // zone stop the zone-stop codes and reset delay clipped into range; the
    // idle-switch transition of a percent-throttle module in the volts of
    // its count; the pages' New fillers after it.
    {"* / Config",
     With(kNewVoltsOfCounts,
          {"new.ardo.Xds2ECMIOPinsSpeedABCDInputsIndepModeOn", "new.ardo.Xds2ZoneStopZoneStop*",
           "single.gArdo_IdleSwitchTransitionV"})},
    // The extended-algorithm dialog clears both flags of a speed with
    // separate reverse limits, Current too.
    {"* / Rd1 Ext.", {"cur.ardo.EnableArdo1Ext1AntiSaturationForSpeed?", "cur.ardo.Xds2AntiSaturationForSpeed?"}},
    // The speeds 3 and 4 screen's two opening corrections, Current and New
    // alike: no 4th speed clears its enable flags; speed 4's CAN reverse
    // clears speed 3's. The speed screens' New column and the page's New
    // filler after them take the New APPS volts from the counts.
    {"* / Speed 3, 4",
     With(kNewVoltsOfCounts, {"?*.ardo.EnableSpeed4Limit", "?*.ardo.Xds2CANBasedReverseSpeedSpeedLimit3On"})},
    {"* / Speed 5, 6", kNewVoltsOfCounts},
    // The tuning help app: speeds 5 and 6 have no tuning algorithm without
    // the six-speed support; the page's New filler after it.
    {"* / VloMance ? App", With(kNewVoltsOfCounts, {"new.ardo.Xds2Velomance?AlgorithmTurnedON"})},
    // The zone priorities: the default priorities and the six-zone marks in
    // New; a four-zone receiver's zones 5 and 6 take 5 and 6 in both columns.
    {"* / Zone Priority", {"new.ardo.Xds2SixZoneMark?", "new.ardo.Xds2ZonePriority*", "new.irrf.Zone?Priority",
                           "cur.irrf.Zone5Priority", "cur.irrf.Zone6Priority"}},
    // The chassis CAN window's working copies; a module with the chassis
    // CAN on its second peripheral bus always takes the land speed.
    {"* / Chassis CAN", {"single.gChassisCan*", "single.gArdo_Xds2ChassisCANUseCANLandSpeed"}},
    // The APPS calculator (menu 208) refreshes the pages, whose New fillers
    // keep the New APPS voltages their distance from the idle voltage and
    // pair APPS2 with APPS1; the shift-lock page's de-clutch rows.
    {"* / menu 208", {"new.tess.*Apps?V", "new.tess.ThrottleV*", "new.idle.*Apps?V",
                      "single.gTess_BrakePedalDeClutchShown"}},
    // The sensors dialog: the wide-band switch forced on by a wide-band
    // amplifier without joystick APPS; without an extended structure the
    // wide-band switch and the multi-pulse filter off.
    {"* / menu 209", {"shared.gXds1WideBandSpeedSensorONEnabled", "shared.gXds1MultiPulseSpeedSensorFilterONEnabled"}},
    // The throttle dialogs (menu 214) and the faults dialog (menu 220): the
    // fault flag from the fault switches; a first-generation fault word
    // shows as the fault flags of both columns; a receiver's CAN fault list
    // is the CAN 1 fault flag.
    {"* / menu 214", {"new.ardo.FaultFlag", "new.telem.Apps*FaultON"}},
    {"* / menu 220", {"new.ardo.FaultFlag", "?*.telem.Apps*FaultON", "?*.telem.CAN1FaultON", "single.gArdo_Faults"}},
    // The receiver's CAN activity monitor reads the receiver afresh before
    // it polls, as READ does: the Current settings are the module's again.
    {"receiver-* / CAN Activity", {"cur.*"}},
    // The master and subordinate screen clears a master's subordinate flag
    // in each column; the zone transmitter's closing gives the page its
    // conversion choice, and an acknowledge power code 0 shows as code 1.
    {"receiver-* / CAN Settings", {"?*.irrf.RFZoneReceiverSlaveON"}},
    {"receiver-* / Zone Transm", {"new.irrf.ONOFFSettingsConvertRecVrToR", "new.irrf.RFTransmitPowerCode"}},
    // The checklist editor takes a font code outside 1 to 2 as 1; the
    // module clock fills the two biases READ does not fill; the soft stop
    // computes its solenoid current sensor voltage, the park brake its PWM
    // period from the frequency.
    {"* / Edit Checklist", {"single.gAcc_ChecklistMode"}},
    {"* / Set ECM Time", {"single.DstEndBias", "single.DstStartBias"}},
    {"* /   SoftStop*", {"new.tess.SoftStopPWMSolenoidCurrentSensorMaxDutyV"}},
    {"* / Electr Park Brake", {"new.tess.WetBrakePWMPeriodPR3*"}},
    // What the shift-lock page shows (no setting): the brake pedal's
    // de-clutch rows.
    {"tessarin-*", {"single.gTess_BrakePedalDeClutchShown"}},
    // Not an opening: "Capture #1" to "Capture #3" open no window; a click
    // takes the pedal's position now from the module into its idle-up row's
    // New voltages (and counts, and the ADC's full count).
    {"* / Capture #*", {"new.idle.IdleUp*", "single.gAdcFullCount"}},
};

std::string ApartChanges(const std::string& opening, const sides::Snapshot& before, const sides::Snapshot& after) {
  std::set<std::string> except;
  for (const ApartRule& r : kApartRules)
    if (fnmatch(r.opening, opening.c_str(), 0) == 0) except.insert(r.fields.begin(), r.fields.end());
  return sides::Join(sides::Differences(before, after, except));
}

class ToursApart : public OpeningsApart, public ::testing::WithParamInterface<std::string> {};

// Each screen of the tour, opened and closed with Esc with Current and New
// apart, leaves both sides as READ and the files left them but for the
// rules above.
TEST_P(ToursApart, EveryScreenLeavesBothSidesAsTheyWere) {
  static std::string dir, name;
  static std::vector<TourOpening> openings;
  static sides::Snapshot before;
  dir = dir_;
  name = GetParam();
  openings.clear();
  const UiHandle dlg = ScreenTour_Start(GetParam() + ":gen2");
  ASSERT_NE(dlg, 0);
  UiTest_Then([] {
    ApartByFiles(dir);
    const TourWatch watch{[] { before = sides::All(); },
                          [](const std::string& opening) { return ApartChanges(opening, before, sides::All()); }};
    ScreenTour_OpenAll(name, openings, 1, &watch);
    UiTest_Click(IDC_BUTTON_Exit);
  });
  ScreenTour_RunExpectingNothingWatched(dlg, openings);
}

// The modules the tour visits: a fixed sample of every complete module and
// the speed-control module with every speed (ardo-s2-speeds), drawn by a
// Fisher-Yates shuffle on std::mt19937 seeded 104 (its raw numbers are the
// same on every standard library): the first six in the plain suite, the
// first two in the sanitized one, where a tour costs four times as much.
std::vector<std::string> ApartProfiles() {
  std::vector<std::string> all = complete::kProfiles;
  all.push_back("ardo-s2-speeds");
  std::mt19937 draw(104);
  for (size_t i = all.size() - 1; i > 0; --i) std::swap(all[i], all[draw() % (i + 1)]);
  all.resize(kTestsSanitized ? 2 : 6);
  return all;
}

INSTANTIATE_TEST_SUITE_P(Complete, ToursApart, ::testing::ValuesIn(ApartProfiles()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return complete::TestName(i.param); });

}  // namespace
