// "Print File" through the real main window: a simulated module of each
// family is read and printed to a PDF file through the print dialog; the
// PDF holds one page per family present, in order, each with its title,
// its captions and the values in their formats, and the footer. Printing
// changes no setting. A cancelled dialog prints nothing; settings never
// acquired and a printer that cannot start a page are refused with their
// messages and leave no file.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <type_traits>

#include "app/main_window_fixture.h"
#include "app/main_window_ids.h"
#include "app/print/pdf_text.h"
#include "platform/ui/ui_print.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/settings_records.h"
#include "settings/shared_inputs.h"

namespace {

// Every settings value as bytes, by name: the two copies and the
// single-instance fields of every group, the shared inputs, the feature
// flags and the product bits.
using Settings = std::map<std::string, std::string>;

template <class T>
std::string Bytes(const T& v) {
  if constexpr (std::is_same_v<T, std::string>) {
    return v;
  } else {
    static_assert(std::is_trivially_copyable_v<T>);
    return std::string(reinterpret_cast<const char*>(&v), sizeof v);
  }
}

Settings TakeSettings() {
  Settings s;
  auto in = [&s](const std::string& prefix) {
    return [&s, prefix](const char* n, auto& f) { s[prefix + n] = Bytes(f); };
  };
#define TAKE_GROUP(P, Cur, New)    \
  P##_VisitFields(Cur, in("cur.")); \
  P##_VisitFields(New, in("new.")); \
  P##_VisitSingleFields(in(""));
  TAKE_GROUP(Tess, gTessCur, gTessNew)
  TAKE_GROUP(Ardo, gArdoCur, gArdoNew)
  TAKE_GROUP(Sd, gSdCur, gSdNew)
  TAKE_GROUP(Idle, gIdleCur, gIdleNew)
  TAKE_GROUP(Speedo, gSpeedoCur, gSpeedoNew)
  TAKE_GROUP(IrRf, gIrRfCur, gIrRfNew)
  TAKE_GROUP(Acc, gAccCur, gAccNew)
  TAKE_GROUP(Telem, gTelemCur, gTelemNew)
#undef TAKE_GROUP
  SharedInput_VisitFields(in(""));
  s["gProductFeatureFlags"] = Bytes(gProductFeatureFlags);
  s["gProducts"] = Bytes(gProducts);
  return s;
}

// The names of the values that differ.
std::string Changed(const Settings& before, const Settings& after) {
  std::string names;
  for (const auto& [name, value] : before)
    if (after.at(name) != value) names += name + " ";
  return names;
}

// A caption and the values printed after it on a page, left column first.
struct Row {
  int page;  // 1 = the first page
  const char* label;
  std::vector<std::string> values;
};

struct Family {
  const char* profile;
  bool copy;                          // COPY after READ, for a sheet of New values alone
  std::vector<std::string> titles;    // the sheets' titles, page by page
  std::vector<Row> rows;              // values as printed
  std::vector<std::string> absent;    // texts no page may show
};

void PrintTo(const Family& f, std::ostream* os) { *os << f.profile; }

class PrintFile : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    char tmpl[] = "/tmp/corvan_print_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    MainWindowTest::TearDown();
    std::filesystem::remove_all(dir_);
  }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

  // READ (and COPY), then Print into pdf with the settings taken on both
  // sides of the command; the recorder holds what Print said.
  void ReadAndPrint(const Family& f, const std::string& pdf) {
    Run({[] { UiTest_Click(IDC_BUTTON_Read); },
         [&] {
           if (f.copy) UiTest_Click(IDC_BUTTON_Copy);
           before_ = TakeSettings();
           Msg_ResetRecorder();
           UiTest_QueueFile(pdf);
           UiTest_Menu(IDM_Print);
           after_ = TakeSettings();
           banner_ = gProductBanner;
         },
         [] { UiTest_Click(IDC_BUTTON_Exit); }});
  }

  std::string dir_;
  Settings before_, after_;
  std::string banner_;
};

class PrintFamilies : public PrintFile, public ::testing::WithParamInterface<Family> {};

TEST_P(PrintFamilies, EachFamilyPrintsItsSheetsWithTheirValues) {
  const Family& f = GetParam();
  Start(std::string(f.profile) + ":gen2");
  const std::string pdf = Path("sheets.pdf");
  ReadAndPrint(f, pdf);
  EXPECT_TRUE(Msg_Recorded().empty()) << AllTexts();
  ASSERT_FALSE(UiTest_FileDialogs().empty());
  EXPECT_EQ(UiTest_FileDialogs().back().kind, "print");
  EXPECT_EQ(UiTest_FileDialogs().back().title, "Corvan Print Job");
  EXPECT_EQ(Changed(before_, after_), "") << "printing changed these settings";
  ASSERT_EQ(pdf::Pages(pdf), static_cast<int>(f.titles.size()));
  EXPECT_EQ(pdf::PageSize(pdf), "612 x 792");
  for (size_t p = 1; p <= f.titles.size(); ++p) {
    const std::string text = pdf::PageText(pdf, static_cast<int>(p));
    const auto rows = pdf::Rows(text);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), std::vector<std::string>{f.titles[p - 1]}) << text;
    EXPECT_EQ(rows.back(), (std::vector<std::string>{"Brenmoor, Inc.", "01-01-2024", "Unsaved File"})) << text;
    EXPECT_EQ(rows[rows.size() - 2], std::vector<std::string>{pdf::OneBlank(banner_)}) << text;
    for (const std::string& gone : f.absent) EXPECT_EQ(text.find(gone), std::string::npos) << gone;
    pdf::Shot(pdf, static_cast<int>(p), std::string("PrintFile.") + f.profile + "-" + std::to_string(p));
  }
  for (const Row& r : f.rows)
    EXPECT_EQ(pdf::ValuesOf(pdf::PageText(pdf, r.page), r.label), r.values) << r.label;
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, PrintFamilies,
    ::testing::Values(
        Family{"tessarin-gen1-complete",
               false,
               {"Tessarin"},
               {{1, "WOT: ", {"3.906", "0.000"}},  // input map, then output map
                {1, "Min Speed Sensor Signal [mV]: ", {"300"}},
                {1, "Turn Off Delay [S]: ", {"1.50"}},
                {1, "Traction Activated: ", {"YES"}},
                {1, "2nd Speed Differential On-Set [Hz]: ", {"312.50"}},
                {1, "Vehicle Max Speed [Hz]: ", {"1,000.00"}},
                {1, "Assigned Noise Margin [%]: ", {"50.00"}},
                {1, "Aux Input Delay [S]: ", {"2.00"}},
                {1, "Speed Limit (High) [Hz]: ", {"500.00", "0.00"}},
                {1, "Spd Limit (High) Delay [mS]: ", {"51.20", "0.00"}},
                {1, "Enable Shift Above Threshold: ", {"YES", "NO"}},
                {1, "Throttle (Set Delay) [V]: ", {"2.500", "0.000"}},
                {1, "Idle (to Shift) Delay [mS]: ", {"300.000", "0.000"}},
                {1, "Engine Brake Max Throttle [V]: ", {"3.750", "0.000", "3.750", "0.000"}}},
               {}},
        Family{"tessarin-s2-complete",
               false,
               {"Tessarin"},
               {{1, "Idle (to Shift) Delay [mS]: ", {"3,110.000", "0.000"}},
                {1, "Vehicle Max Speed [Hz]: ", {"100.00"}},
                {1, "Aux Input In-Active -> GND: ", {"NO"}}},
               {}},
        // Speed tuning on in Current only: its gains print under their own
        // labels on the left, the speed-limit labels on the right.
        Family{"ardo-gen1-settings",
               false,
               {"Ardo1"},
               {{1, "WOT: ", {"4.004", "0.000"}},
                {1, "Make Reverse Speed Higher: ", {"YES", "NO"}},
                {1, "Speed Limit1, APPS1 [V]: ", {"5.000", "0.000"}},
                {1, "Kp - Proportional Gain : ", {"1,250.00", "5,000.00"}},
                {1, "Kd - Overshoot Correction : ", {"2,000.00", "4,000.00"}},
                {1, "Speed Limit1 (Off) [Hz]: ", {"0.00"}},
                {1, "Speed2 Activation Delay [mS]: ", {"250.00", "0.00"}},
                {1, "Traction Speed Differential [Hz/Sec]: ", {"600.00"}}},
               {"ETC Settings", "Enable Inching Speed Limit"}},
        Family{"ardo-s2-settings",
               false,
               {"Ardo1"},
               {{1, "Turn Off Delay [S]: ", {"250.00"}},
                {1, "Enable Inching Speed Limit: ", {"NO", "NO"}},
                {1, "Speed Limit1, APPS1 [V]: ", {"2.983", "0.000"}},
                {1, "Speed Limit2 (Off) [Hz]: ", {"50.00", "0.00"}},
                {1, "Speed Limit2 (On) Delay [mS]: ", {"512.00", "0.00"}}},
               {"ETC Settings", "Traction Settings"}},
        Family{"shutdown-gen2-complete",
               true,
               {"Shut Down"},
               {{1, "Min Speed Sensor Signal [mV]: ", {"N/A"}},
                {1, "Turn Off Delay [S]: ", {"1.50"}},
                {1, "Idle: ", {"0.996", "0.000"}},
                {1, "Engine Coolant Temperature [V]: ", {"7.382"}},
                {1, "Fuel Level [V]: ", {"1.845"}},
                {1, "Trip Engine Coolant Temp Below Set Point ?: ", {"YES"}},
                {1, "Trip Transmission Temp Below Set Point ?: ", {"NO"}},
                {1, "Buzzer/Light Warning time [S]: ", {"3.00"}},
                {1, "Limp Mode APPS2 [V]: ", {"2.500"}},
                {1, "Ground Trips Engine Oil Pressure ?: ", {"YES"}},
                {1, "Fuel Level Fault ?: ", {"YES"}},
                {1, "Aux2 Fault ?: ", {"NO"}}},
               {"Current Settings", "New Settings"}},
        Family{"idle-gen2-complete",
               false,
               {"Idle Control"},
               {{1, "Idle Time [Min]: ", {"20.00", "0.00"}},
                {1, "Alarm/Horn OFF Time [S]: ", {"0.50", "0.00"}},
                {1, "APPS Threshold for Idle [V]: ", {"1.25", "0.00"}},
                {1, "Seat Switch - Out of Seat GND: ", {"NO", "NO"}}},
               {"Neutral High", "Bus/Truck"}},
        Family{"idle-gen15-complete",
               false,
               {"Idle Control"},
               {{1, "Alarm/Horn ON Time [S]: ", {"1.50", "0.00"}},
                {1, "Seat Switch - Out of Seat GND: ", {"YES", "NO"}},
                {1, "Aux Active -> GND: ", {"YES", "NO"}}},
               {}},
        Family{"speedo-gen1-complete",
               false,
               {"Speedometer"},
               {{1, "Min Speed Sensor Signal [mV]: ", {"300"}},
                {1, "Turn Off Delay [S]: ", {"N/A"}},
                {1, "Drive Wheel Diameter [in]: ", {"25.00", "0.00"}},
                {1, "Speed Sensor in Axle?: ", {"YES", "NO"}},
                {1, "Axle Ratio - Large Gear [Teeth]: ", {"41.00", "0.00"}},
                {1, "Transmission Gear [Teeth]: ", {"30.00", "0.00"}},
                {1, "Recorded Max Speed [mph]: ", {"50.00", "0.00"}}},
               {}},
        // A T6 truck carries speed control, shut-down and idle control.
        Family{"shutdown-s1-complete",
               true,
               {"Shut Down"},
               {{1, "Engine Coolant Temperature [V]: ", {"2.500"}},
                {1, "Transmission Temperature [V]: ", {"3.652"}},
                {1, "Transmission Temperaure Fault ?: ", {"YES"}},
                {1, "Aux2 Fault ?: ", {"YES"}}},
               {}},
        Family{"ardo-t6-complete",
               false,
               {"Ardo1", "Shut Down", "Idle Control"},
               {{1, "Speed Limit1, APPS1 [V]: ", {"2.983", "0.000"}}, {2, "Min Speed Sensor Signal [mV]: ", {"N/A"}}},
               {}}));

// The case above without a sheet: the job still gives the page it started.
TEST_F(PrintFile, FamiliesWithoutASheetGiveOneEmptyPage) {
  Start("quillmini-complete:gen2");
  const std::string pdf = Path("empty.pdf");
  ReadAndPrint(Family{}, pdf);
  EXPECT_TRUE(Msg_Recorded().empty()) << AllTexts();
  EXPECT_EQ(pdf::Pages(pdf), 1);
  EXPECT_EQ(pdf::Rows(pdf::PageText(pdf, 1)).size(), 0u);
}

// A first-generation shift lock combined with speed control and an
// electronic throttle whose step count is 0: the speed-control sheet shows
// the figures of 25 steps with the increased pedal range, and the step
// count and range stay as they were.
TEST_F(PrintFile, PrintingTheThrottleFiguresChangesNoSetting) {
  Start("shiftlock-gen1-combo:gen2");
  const std::string pdf = Path("combo.pdf");
  Run({[] { UiTest_Click(IDC_BUTTON_Read); },
       [&] {
         gArdo_PulleyDiameter = 1.0L;
         gWOTApps1V = 4.5L;
         gIdleApps1V = 0.5L;
         gArdo_WOTSteps = 0;
         gArdo_EtcIncreasedPedalRange = 0;
         before_ = TakeSettings();
         Msg_ResetRecorder();
         UiTest_QueueFile(pdf);
         UiTest_Menu(IDM_Print);
         after_ = TakeSettings();
       },
       [] { UiTest_Click(IDC_BUTTON_Exit); }});
  EXPECT_TRUE(Msg_Recorded().empty()) << AllTexts();
  EXPECT_EQ(Changed(before_, after_), "");
  EXPECT_EQ(gArdo_WOTSteps, 0);
  EXPECT_EQ(gArdo_EtcIncreasedPedalRange, 0);
  ASSERT_EQ(pdf::Pages(pdf), 2);
  const std::string ardo = pdf::PageText(pdf, 2);
  EXPECT_EQ(pdf::Rows(ardo).front(), std::vector<std::string>{"Ardo1"});
  // 25 steps of 200 a revolution on a 1 in pulley, doubled pedal range.
  EXPECT_EQ(pdf::ValuesOf(ardo, "Fuel Pump/Throttle Arm Travel  [in]: "), std::vector<std::string>{"0.79"});
  EXPECT_EQ(pdf::ValuesOf(ardo, "Stepper Motor Rotation range  [%]: "), std::vector<std::string>{"25.00"});
  EXPECT_EQ(pdf::ValuesOf(ardo, "Resulting Pedal Travel  [in]: "), std::vector<std::string>{"48.83"});
  // Both sheets carry the traction settings of a combination module.
  EXPECT_EQ(pdf::ValuesOf(pdf::PageText(pdf, 1), "Traction Activated: ").size(), 1u);
  EXPECT_EQ(pdf::ValuesOf(ardo, "Traction Activated: ").size(), 1u);
  EXPECT_EQ(pdf::ValuesOf(ardo, "Make Reverse Speed Higher: ").size(), 2u);
  pdf::Shot(pdf, 2, "PrintFile.shiftlock-gen1-combo-2");
}

// What a Print that prints nothing says, and that it leaves no file.
struct Refusal {
  const char* name;
  bool read;         // READ first (otherwise the start-up settings)
  bool cancel;       // the print dialog is cancelled
  const char* file;  // the PDF path chosen, under the test's folder
  const char* text;  // the message, "" for none
  unsigned icon;
};

TEST_F(PrintFile, RefusalsPrintNothing) {
  const Refusal cases[] = {
      {"dialog cancelled", true, true, "", "", 0},
      {"no settings acquired", false, false, "start.pdf",
       "Invalid Data. Aquire Data by opening a file, or by reading Data from a control module ",
       MsgBox_IconExclamation},
      {"a printer that cannot start a page", true, false, "no/such/folder/x.pdf",
       "Printing Failed, Check your Printer ", MsgBox_IconError},
      {"the printer is tested before the settings", false, false, "no/such/folder/y.pdf",
       "Printing Failed, Check your Printer ", MsgBox_IconError},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    Start("tessarin-gen1-complete:gen2");
    const std::string pdf = Path(c.file);
    std::vector<std::function<void()>> steps;
    if (c.read) steps.push_back([] { UiTest_Click(IDC_BUTTON_Read); });
    steps.push_back([&] {
      if (!c.read) {
        EXPECT_EQ(gProducts, 0x1FF);
      }
      before_ = TakeSettings();
      Msg_ResetRecorder();
      if (c.cancel)
        UiTest_QueueFileCancel();
      else
        UiTest_QueueFile(pdf);
      UiTest_Key('P', UiAccel_Control);
      after_ = TakeSettings();
    });
    steps.push_back([] { UiTest_Click(IDC_BUTTON_Exit); });
    Run(steps);
    EXPECT_EQ(Changed(before_, after_), "");
    EXPECT_FALSE(Ui_PrintActive());
    if (*c.file != 0) {
      EXPECT_FALSE(std::filesystem::exists(pdf));
    }
    if (*c.text == 0) {
      EXPECT_TRUE(Msg_Recorded().empty()) << AllTexts();
      continue;
    }
    ASSERT_EQ(Msg_Recorded().size(), 1u) << AllTexts();
    EXPECT_EQ(Msg_Recorded()[0].text, c.text);
    EXPECT_EQ(Msg_Recorded()[0].title, " ");
    EXPECT_EQ(Msg_Recorded()[0].flags & MsgBox_IconMask, c.icon);
  }
}

}  // namespace
