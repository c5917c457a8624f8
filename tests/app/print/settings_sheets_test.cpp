// The sheets drawn straight into a PDF job from settings set by hand: where
// the frame puts texts and boxes on the paper (inches from its corner, less
// the printer's margins), the footer, portrait whatever the job was set to,
// the page order of the families, and each sheet's rows under the switches
// and values that change them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "app/app_state.h"
#include "app/print/pdf_text.h"
#include "app/print/print_frame.h"
#include "app/print/settings_print.h"
#include "platform/sys/clock.h"
#include "platform/sys/message_box.h"
#include "platform/ui/ui_print.h"
#include "platform/ui/ui_test_harness.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/record_snapshot.h"

namespace {

// Settings, banner and file path are globals that outlive a test, so the fixture resets them on
// both sides of each one. Tests set values by hand, call Print, then read the finished PDF back
// through the pdf helpers.
class SettingsSheets : public ::testing::Test {
 protected:
  void SetUp() override {
    UiTest_Begin();
    snap::ResetAllSettingsState();
    Msg_ResetRecorder();
    gProductBanner = "Corvan Programmer";
    gSettingsFilePath = "Unsaved File";
    // mkdtemp writes the folder's name over the X's in place, so the template has to be a writable
    // array and not a string literal.
    char tmpl[] = "/tmp/corvan_sheets_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    pdf_ = dir_ + "/sheets.pdf";
  }
  void TearDown() override {
    // A test that stops between beginning and ending a job leaves it open; it is dropped here
    // before the harness closes and the folder goes.
    if (Ui_PrintActive()) Ui_PrintAbort();
    UiTest_End();
    snap::ResetAllSettingsState();
    gProductBanner = "Corvan Programmer";
    gSettingsFilePath = "Unsaved File";
    std::filesystem::remove_all(dir_);
  }
  // Prints the products' sheets into a PDF job (Letter, a quarter inch of
  // margin all round); false when the job did not end.
  bool Print(int32_t products, const std::function<void()>& beforePrint = nullptr) {
    gProducts = products;
    if (!Ui_PrintBeginPdf(pdf_, "Corvan Print Job")) return false;
    // Runs with the job already open but before any sheet is drawn, so a test can alter the job's
    // own state, such as its orientation.
    if (beforePrint) beforePrint();
    Settings_Print();
    // The active check comes first because Ui_PrintEnd is only meant for a job that Settings_Print
    // has left open; a job already gone makes Print return false.
    return Ui_PrintActive() && Ui_PrintEnd();
  }
  std::string dir_, pdf_;
};

constexpr double kTol = 0.03;  // inches
// Which point of a word's box is compared: its left side, its middle or its right side. Numbers
// use Right, since their width varies with their digits.
enum Edge { Left, Centre, Right };

TEST_F(SettingsSheets, TextsAndBoxesStandWhereTheSheetPutsThem) {
  // Current and New get different figures, because WordAt reports the first occurrence of a word:
  // equal values could not tell the left column from the right.
  gTessCur.SpeedLimitHighHz = 1234.5L;
  gTessNew.SpeedLimitHighHz = 678.25L;
  // WordAt matches whole words only. Were the full path printed, its last word would be
  // "yard/truck7.txt" and the search for "truck7.txt" would find nothing, so the case also proves
  // that the folders are left off.
  gSettingsFilePath = "/srv/fleets/north yard/truck7.txt";
  SysTime t;
  t.wYear = 2025;
  t.wMonth = 3;
  t.wDay = 9;
  // Fixes the date the footer prints; a one-digit month and day show the zero padding and the
  // month-day-year order, 03-09-2025.
  Sys_TestClock_Enable(t);
  ASSERT_TRUE(Print(kProductBitTessarin));
  ASSERT_EQ(pdf::Pages(pdf_), 1);
  const struct {
    const char* word;
    double at;  // inches from the paper's left edge
    Edge align;
    double top;
  } cases[] = {
      // The title and the date are centred on the printable area, 0.25 to
      // 8.25 in (the PDF job's margins are equal).
      {"Tessarin", 4.25, Centre, 0.75},
      {"03-09-2025", 4.25, Centre, 10.625},
      {"Brenmoor,", 0.75, Left, 10.625},
      {"truck7.txt", 7.75, Right, 10.625},
      {"Spd", 0.95, Left, 5.9},
      {"1,234.50", 3.8, Right, 5.5},
      {"678.25", 7.55, Right, 5.5},
      {"Traction", 4.75, Left, 1.7},  // absent: both traction flags are 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    const pdf::Where w = pdf::WordAt(pdf_, 1, c.word);
    // WordAt leaves every side at -1 for a word it cannot find, so a negative left means absent;
    // the position in that table entry is not compared.
    if (std::string(c.word) == "Traction") {
      EXPECT_LT(w.left, 0);
      continue;
    }
    ASSERT_GE(w.left, 0);
    const double x = c.align == Left ? w.left : c.align == Right ? w.right : (w.left + w.right) / 2;
    EXPECT_NEAR(x, c.at, kTol);
    EXPECT_NEAR(w.top, c.top, 0.06);  // the word's box starts at its font's ascent
  }
  // "APPS Input Map" is given as (0.75, 2.2) to (4.0, 2.9): the box is drawn
  // 0.1 in lower, its top line at 2.3 in, its left line at 0.75 in.
  const int dpi = 600;
  // A strip 12 pixels wide and 240 tall at 600 dpi, starting 0.1 in to the right of the box's left
  // line so that it crosses the top line alone. The line is expected at pixel row (2.3 - 2.1) *
  // 600 = 120.
  const pdf::Gray column = pdf::GrayCrop(pdf_, 1, dpi, 0.85, 2.1, 0.02, 0.4);
  // GrayCrop returns an empty picture when it gets no image, and At does not check its indices, so
  // the size must be tested before the scan.
  ASSERT_GT(column.h, 0);
  int darkest = 0;
  // The strict comparison keeps the first of equally dark pixels, so a line several pixels thick
  // is measured at its upper edge.
  for (int y = 0; y < column.h; ++y)
    if (column.At(0, y) < column.At(0, darkest)) darkest = y;
  EXPECT_LT(column.At(0, darkest), 128);
  // Two pixels of slack, about 0.003 in, far less than the 0.1 in shift being tested.
  EXPECT_NEAR(2.1 + static_cast<double>(darkest) / dpi, 2.3, 2.0 / dpi);
  // The same scan turned sideways: a strip below the top line and above the bottom one, where the
  // left line is expected at pixel column (0.75 - 0.5) * 600 = 150.
  const pdf::Gray row = pdf::GrayCrop(pdf_, 1, dpi, 0.5, 2.6, 0.4, 0.02);
  ASSERT_GT(row.w, 0);
  darkest = 0;
  for (int x = 0; x < row.w; ++x)
    if (row.At(x, 0) < row.At(darkest, 0)) darkest = x;
  EXPECT_LT(row.At(darkest, 0), 128);
  EXPECT_NEAR(0.5 + static_cast<double>(darkest) / dpi, 0.75, 2.0 / dpi);
}

// Print_Box changes the caller's variables: both y values come back 0.1 in larger and the x values
// unchanged. Code that reuses the same variables after the call works with the shifted corners.
TEST_F(SettingsSheets, PrintBoxShiftsTheCornersItIsGiven) {
  ASSERT_TRUE(Ui_PrintBeginPdf(pdf_, "x"));
  float x1 = 0.75f, y1 = 2.2f, x2 = 4.0f, y2 = 2.9f;
  Print_Box(x1, y1, x2, y2);
  EXPECT_FLOAT_EQ(x1, 0.75f);
  EXPECT_FLOAT_EQ(y1, 2.3f);
  EXPECT_FLOAT_EQ(x2, 4.0f);
  EXPECT_FLOAT_EQ(y2, 3.0f);
  Ui_PrintAbort();
}

TEST_F(SettingsSheets, SheetsComeInPortraitWhateverTheJobWasSetTo) {
  // An ASSERT inside the lambda leaves only the lambda, so Print would still go on; the failure is
  // recorded all the same.
  ASSERT_TRUE(Print(kProductBitSpeedo, [] { ASSERT_TRUE(Ui_PrintSetLandscape(true)); }));
  EXPECT_EQ(pdf::PageSize(pdf_), "612 x 792");
  EXPECT_EQ(pdf::Rows(pdf::PageText(pdf_, 1)).front(), std::vector<std::string>{"Speedometer"});
}

TEST_F(SettingsSheets, OnePagePerFamilyInTheirOrder) {
  const struct {
    int32_t products;
    std::vector<std::string> titles;
  } cases[] = {
      {kProductBitTessarin | kProductBitShutdown, {"Tessarin", "Shut Down"}},
      {0x3E, {"Tessarin", "Ardo1", "Shut Down", "Idle Control", "Speedometer"}},
      {kProductBitSpeedo | kProductBitIdleCtrl | kProductBitTelematics, {"Idle Control", "Speedometer"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.products);
    // Each round writes to the same path, so the page count and titles read below belong to the
    // latest job.
    ASSERT_TRUE(Print(c.products));
    ASSERT_EQ(pdf::Pages(pdf_), static_cast<int>(c.titles.size()));
    for (size_t p = 0; p < c.titles.size(); ++p)
      EXPECT_EQ(pdf::Rows(pdf::PageText(pdf_, static_cast<int>(p + 1))).front(),
                std::vector<std::string>{c.titles[p]});
  }
  EXPECT_TRUE(Msg_Recorded().empty());
}

// A sheet's rows under the settings that change them.
struct SheetCase {
  const char* name;
  int32_t products;
  // Runs on freshly reset settings, so a case names only the values it needs.
  std::function<void()> set;
  std::vector<std::pair<const char*, std::vector<std::string>>> rows;  // label: values, left first
  // Searched as plain substrings of the whole page text, so a short entry such as "75" also
  // forbids that pair of digits inside any other value or the footer.
  std::vector<const char*> absent;
};

TEST_F(SettingsSheets, RowsFollowTheSettingsAndSwitches) {
  const SheetCase cases[] = {
      {"shift lock without traction; any non-zero flag is YES",
       kProductBitTessarin,
       [] {
         gVehicleSpeedSensorSignalHex = 0xF9;
         gTessCur.EnableThrottleDelay = 7;
         gTurnOFFDelayS = 1234.5L;
       },
       {{"Min Speed Sensor Signal [mV]: ", {"200"}},
        {"Turn Off Delay [S]: ", {"1,234.50"}},
        {"Enable Throttle Delay: ", {"YES", "NO"}}},
       {"Traction Settings"}},
      {"shift-lock traction figures",
       kProductBitTessarin,
       [] {
         gPfArdo_Traction = 1;
         // 3 is expected as 18.75, which is 3 * 6.25.
         gNoiseMargin = 3;
         gIdleMultiplier = 0;
         gIdleApps1V = 1.25L;
         gTractionEnabled = 1;
       },
       {{"Assigned Noise Margin [%]: ", {"18.75"}},
        {"Traction Clamping APPS Voltage [V]: ", {"1.25"}},
        {"Traction Activated: ", {"YES"}},
        {"Idle: ", {"1.250", "0.000"}}},
       {}},
      {"speed tuning of speed 1 on in New only",
       kProductBitArdo,
       [] {
         // With tuning on in New alone, New's 12.5 and 3 move from the speed-limit rows to the Kp
         // and Ki rows, while Current's 40 stays under "Speed Limit1 (Off)". Each of those rows
         // therefore holds one value instead of two.
         gArdoNew.Velomance1AlgorithmTurnedON = 1;
         gArdoNew.SpeedLimit1OffHz = 12.5L;
         gArdoNew.SpeedLimit1OnDelayMs = 3;
         gArdoCur.SpeedLimit1OffHz = 40;
       },
       {{"Kp - Proportional Gain : ", {"12.50"}},
        {"Ki - Load Correction : ", {"3.00"}},
        {"Speed Limit1 (Off) [Hz]: ", {"40.00"}},
        {"Speed Limit2 (Off) [Hz]: ", {"0.00", "0.00"}},
        {"Enable Inching Speed Limit: ", {"NO", "NO"}}},
       {"ETC Settings", "Traction Settings"}},
      {"a combination module",
       kProductBitArdo,
       [] { gPfTess_TessarinArdo1Combo = 1; },
       {{"Make Reverse Speed Higher: ", {"NO", "NO"}}},
       {"Enable Inching Speed Limit"}},
      {"electronic throttle, 50 steps on a 1 in pulley",
       kProductBitArdo,
       [] {
         gPfArdo_ETC = 1;
         gArdo_PulleyDiameter = 1;
         // The expected arm travel is pi * 1 in * 50 / 100 = 1.57, and the rotation range 50 / 100
         // = 50 %. The next case has 101 steps: its travel follows the same rule, pi * 1.01 =
         // 3.17, but its range is 101 / 200 = 50.5 %, so the two cases hold both scales of the
         // percentage.
         gArdo_WOTSteps = 50;
         gIdleApps1V = 0.5L;
         gWOTApps1V = 4.5L;
         gArdo_EtcIdleGND = 1;
       },
       {{"Ground at Idle: ", {"YES"}},
        {"Motor Pulley Diameter  [in]: ", {"1.00"}},
        {"Fuel Pump/Throttle Arm Travel  [in]: ", {"1.57"}},
        {"Resulting Pedal Travel  [in]: ", {"48.83"}},
        {"Stepper Motor Rotation range  [%]: ", {"50.00"}}},
       {"Traction Settings"}},
      {"electronic throttle, 101 steps and no pedal span",
       kProductBitArdo,
       [] {
         gPfTess_ETC = 1;
         gArdo_PulleyDiameter = 1;
         gArdo_WOTSteps = 101;
         // Equal idle and wide-open voltages leave a pedal span of 0, which has to print as 0.00.
         gIdleApps1V = 1;
         gWOTApps1V = 1;
       },
       {{"Fuel Pump/Throttle Arm Travel  [in]: ", {"3.17"}},
        {"Resulting Pedal Travel  [in]: ", {"0.00"}},
        {"Stepper Motor Rotation range  [%]: ", {"50.50"}}},
       {}},
      {"shut-down prints New alone",
       kProductBitShutdown,
       [] {
         // A Current value that would read 9.000 if it were printed; the absent list makes sure it
         // is not.
         gSdCur.CoolantTempVoltDegC = 9;
         gSdNew.CoolantTempVoltDegC = 2.5L;
         gSdNew.BuzzerWarningTimeS = 1234.5L;
         gSdNew.FaultAux3Fault = 2;
         gVehicleSpeedSensorSignalHex = 0xF3;
       },
       {{"Engine Coolant Temperature [V]: ", {"2.500"}},
        {"Buzzer/Light Warning time [S]: ", {"1,234.50"}},
        {"Aux3 Fault ?: ", {"YES"}},
        {"Min Speed Sensor Signal [mV]: ", {"N/A"}}},
       {"9.000", "75"}},
      {"idle control on a bus or truck",
       kProductBitIdleCtrl,
       [] {
         gPfIdle_IdleCtrlIsForBus = 1;
         // Has a third decimal to show the rounding to two places: 1.256 prints as 1.26.
         gIdleCur.AppsIdleThresholdApps1V = 1.256L;
         gIdleNew.IdleTimeMinutes = 30;
         gIdleNew.LiftDeployedIsGND = 5;
       },
       {{"Idle Time [Min]: ", {"0.00", "30.00"}},
        {"Threshold for Neutral Hi [V]: ", {"1.26", "0.00"}},
        {"In Neutral -> GND: ", {"NO", "NO"}},
        {"Lift Deployed -> GND: ", {"NO", "YES"}},
        {"Neutral High", {}},
        {"Idle Control for Bus/Truck", {}}},
       {"Fork Lift", "Seat Switch", "APPS Threshold"}},
      {"speedometer tooth counts and signal",
       kProductBitSpeedo,
       [] {
         // The same signal value as in the shut-down case, which prints N/A for it, while the
         // speedometer sheet prints 75.
         gVehicleSpeedSensorSignalHex = 0xF3;
         gSpeedoCur.NoOfTeethOnLargeAxleGear = 1024;
         gSpeedoNew.NoOfTeethOnLargeAxleGear = 12;
         gSpeedoCur.SpeedSensorInAxle = 1;
         gSpeedoCur.NoOfTeethOnTransmissionSpeedSensorGear = 40;
       },
       {{"Min Speed Sensor Signal [mV]: ", {"75"}},
        {"Axle Ratio - Large Gear [Teeth]: ", {"1,024.00", "12.00"}},
        {"Speed Sensor in Axle?: ", {"YES", "NO"}},
        {"Speed Sensor in Transmission?: ", {"NO", "NO"}},
        {"Transmission Gear [Teeth]: ", {"40.00", "0.00"}}},
       {}},
  };
  for (const SheetCase& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp resets once per test, not per case; without this, switches set by one case would
    // change the rows of the next.
    snap::ResetAllSettingsState();
    c.set();
    ASSERT_TRUE(Print(c.products));
    ASSERT_EQ(pdf::Pages(pdf_), 1);
    const std::string text = pdf::PageText(pdf_, 1);
    for (const auto& [label, values] : c.rows) {
      if (values.empty()) {  // a heading or caption
        EXPECT_NE(text.find(label), std::string::npos) << label;
        continue;
      }
      // Compares the whole list, so the number of columns printed is checked along with the values
      // and their left-to-right order.
      EXPECT_EQ(pdf::ValuesOf(text, label), values) << label;
    }
    for (const char* gone : c.absent) EXPECT_EQ(text.find(gone), std::string::npos) << gone;
  }
}

}  // namespace
