/*
 * Places text and boxes given in inches from the paper's corner at printer pixels, and builds the
 * blocks the sheets share on top of that. Text and outlines go through the same margins and
 * rounding, so a row and the box round it move together from printer to printer. The printer's
 * capabilities are read again at each call, but the selected font is state that lasts from one
 * call to the next. Rows rely on this: a section or a centred row leaves the row font selected for
 * the rows after it.
 */
#include "app/print/print_frame.h"

#include <cmath>
#include <cstdio>

#include "app/app_state.h"
#include "app/main_menu.h"
#include "foundation/format_mask.h"
#include "platform/sys/clock.h"
#include "platform/ui/ui_print.h"
#include "settings/sheet_figures.h"
#include "settings/shared_inputs.h"

namespace {

const char* const kFace = "Times New Roman";
const char* const kVolts = "#0.000";
const char* const kPrintFrameFigure = "##,##0.00";

// The printer's non-printable left and top margins, in inches.
void Margins(const UiPrintCaps& c, float& left, float& top) {
  // An offset of 75 pixels at 300 pixels per inch gives 0.25 inch. The cast makes this a
  // floating-point division, which keeps the fraction, and a resolution of zero or less gives a
  // margin of 0 instead of a division by zero.
  left = c.dpiX > 0 ? static_cast<float>(c.offsetX) / c.dpiX : 0.0f;
  top = c.dpiY > 0 ? static_cast<float>(c.offsetY) / c.dpiY : 0.0f;
}

// Rounds to the nearest pixel. A position inside the non-printable margin comes out negative:
// -0.05 inch at 300 pixels per inch is -15.
int Px(float inches, int dpi) { return static_cast<int>(std::lround(inches * dpi)); }

// One "APPS Input Map" or "APPS Output Map" box: the column heads, then the
// WOT and idle voltages of both tracks under them.
void AppsMap(float top, const char* heading, Real wot1, Real wot2, Real idle1, Real idle2) {
  constexpr float kApps1X = 1.95f, kApps2X = 2.75f;
  // With top 2.2 the heading stands at 2.1, the outline runs from 2.3 to 3.0 after the shift in
  // Print_Box, and the column heads and the two rows fall inside it at 2.4, 2.6 and 2.8.
  Print_Section(kSheetLeft, top, top + 0.7f, heading);
  Print_SetFont(PrintFont_Heading);
  Print_TextAt(kApps1X, top + 0.2f, PrintAlign_Left, "APPS1");
  Print_TextAt(kApps2X, top + 0.2f, PrintAlign_Left, "APPS2");
  Print_SetFont(PrintFont_Row);
  const struct {
    float y;
    const char* label;
    Real v1, v2;
  } rows[] = {{top + 0.4f, "WOT: ", wot1, wot2}, {top + 0.6f, "Idle: ", idle1, idle2}};
  for (const auto& r : rows) {
    Print_TextAt(kSheetLeft.LabelX, r.y, PrintAlign_Left, r.label);
    Print_TextAt(kApps1X, r.y, PrintAlign_Left, Print_Number(r.v1, kVolts));
    Print_TextAt(kApps2X, r.y, PrintAlign_Left, Print_Number(r.v2, kVolts));
  }
}

}  // namespace

void Print_TextAt(float x, float y, int32_t mode, std::string text) {
  const UiPrintCaps c = Ui_PrintGetCaps();
  // The text's width in inches is a division by the resolution, so without one nothing is printed.
  if (c.dpiX <= 0 || c.dpiY <= 0) return;
  float left = 0, top = 0;
  Margins(c, left, top);
  int wPx = 0, hPx = 0;
  Ui_PrintTextExtent(text, wPx, hPx);
  const float w = static_cast<float>(wPx) / c.dpiX;
  float at = 0;
  switch (mode) {
    case PrintAlign_Centre:
      at = x - left - w / 2;
      break;
    case PrintAlign_Right:
      at = x - left - w;
      break;
    case PrintAlign_Page:
      // The left margin is not taken off here: x is the width of the printable area, whose left
      // edge is already pixel 0. A width of 8 inches and a text 2 inches wide give a start at 3.
      at = x / 2 - w / 2;
      break;
    default:
      at = x - left;
      break;
  }
  Ui_PrintText(Px(at, c.dpiX), Px(y - top, c.dpiY), text);
}

void Print_Box(float& x1, float& y1, float& x2, float& y2) {
  const UiPrintCaps c = Ui_PrintGetCaps();
  float left = 0, top = 0;
  Margins(c, left, top);
  // The shift goes back through the references, so a caller that draws twice with the same
  // variables gets the second box 0.2 inch down.
  y1 += 0.1f;
  y2 += 0.1f;
  Ui_PrintRect(Px(x1 - left, c.dpiX), Px(y1 - top, c.dpiY), Px(x2 - left, c.dpiX), Px(y2 - top, c.dpiY));
}

void Print_SetFont(PrintFont font) {
  struct Form {
    int points;
    bool bold;
  };
  // The font value indexes this table directly, so the entries must keep the order of PrintFont,
  // and a new font needs its form here.
  static const Form kForms[] = {{18, true}, {10, true}, {10, false}, {8, false}};
  const Form& f = kForms[font];
  const int dpiY = Ui_PrintGetCaps().dpiY;
  // A point is 1/72 inch: 10 points at 600 pixels per inch make 83 pixels.
  Ui_PrintSetFont(kFace, static_cast<int>(std::lround(f.points * dpiY / 72.0)), f.bold);
}

std::string Print_Number(Real value, const char* mask) { return Format_Mask(value, mask, kMaskUnits_Common); }

std::string Print_Flag(int32_t flag) { return flag != 0 ? "YES" : "NO"; }

void Print_SheetFrame(float pageWidth, const std::string& title) {
  Ui_PrintSetTextColor(Ui_Rgb(0, 0, 0));
  Print_SetFont(PrintFont_Title);
  Print_TextAt(pageWidth, 0.75f, PrintAlign_Page, title);
  Print_SetFont(PrintFont_Row);
  Print_TextAt(pageWidth, 10.05f, PrintAlign_Page, gProductBanner);
  // The small font is still selected when the frame is done, so a row printed before any section
  // would come out in 8 points.
  Print_SetFont(PrintFont_Small);
  Print_TextAt(0.75f, 10.625f, PrintAlign_Left, "Brenmoor, Inc.");
  SysTime now;
  Sys_LocalTime(now);
  // The remainders below hold the fields to two, two and four digits, so the date is ten
  // characters and fits with its terminator.
  char date[16];
  std::snprintf(date, sizeof date, "%02u-%02u-%04u", static_cast<unsigned>(now.wMonth) % 100u,
                static_cast<unsigned>(now.wDay) % 100u, static_cast<unsigned>(now.wYear) % 10000u);
  Print_TextAt(pageWidth, 10.625f, PrintAlign_Page, date);
  Print_TextAt(7.75f, 10.625f, PrintAlign_Right, Menu_LastFileText(gSettingsFilePath));
}

void Print_Section(const SheetColumn& col, float top, float bottom, const std::string& heading) {
  Print_SetFont(PrintFont_Heading);
  Print_TextAt(col.Centre, top - 0.1f, PrintAlign_Centre, heading);
  // Print_Box changes its arguments, so it gets local copies and the constant column stays as it
  // is. For top 5.3 the heading is at 5.2 and the outline starts at 5.4.
  float x1 = col.Left, y1 = top, x2 = col.Right, y2 = bottom;
  Print_Box(x1, y1, x2, y2);
  Print_SetFont(PrintFont_Row);
}

void Print_ValueRow(const SheetColumn& col, float y, const std::string& label, const std::string& value) {
  Print_TextAt(col.LabelX, y, PrintAlign_Left, label);
  Print_TextAt(col.ValueX, y, PrintAlign_Right, value);
}

void Print_CentredRow(const SheetColumn& col, float y, const std::string& text, bool bold) {
  Print_SetFont(bold ? PrintFont_Heading : PrintFont_Row);
  Print_TextAt(col.Centre, y, PrintAlign_Centre, text);
  // Value rows select no font themselves, so without this the rows after a sub-heading would print
  // bold.
  Print_SetFont(PrintFont_Row);
}

void Print_AppsMaps() {
  AppsMap(2.2f, "APPS Input Map", gWOTApps1V, gWOTApps2V, gIdleApps1V, gIdleApps2V);
  AppsMap(3.2f, "APPS Output Map", gOutputWOTApps1V, gOutputWOTApps2V, gOutputIdleApps1V, gOutputIdleApps2V);
}

void Print_SpeedSensorBox(float top, const std::string& minSignal, const std::string& turnOffDelay) {
  Print_Section(kSheetLeft, top, top + 0.5f, "Speed Sensor Settings");
  Print_ValueRow(kSheetLeft, top + 0.2f, "Min Speed Sensor Signal [mV]: ", minSignal);
  Print_ValueRow(kSheetLeft, top + 0.4f, "Turn Off Delay [S]: ", turnOffDelay);
}

std::string Print_MinSignal() {
  return Print_Number(SpeedSensor_MinSignalMv(gVehicleSpeedSensorSignalHex), "###0");
}

void Print_TractionBox(float top) {
  const TractionFigures t = Traction_Figures();
  const SheetColumn& col = kSheetRightInset;
  Print_Section(col, top, top + 2.2f, "Traction Settings");
  const struct {
    float dy;
    const char* label;
    Real value;
  } rows[] = {
      {0.5f, "Maximum Speed Differential [Hz/Sec]: ", t.MaxSpeedDifferential},
      {0.8f, "2nd Speed Differential [Hz/Sec]: ", t.SecondSpeedDifferential},
      {1.0f, "2nd Speed Differential On-Set [Hz]: ", t.SecondDifferentialOnSetHz},
      {1.3f, "Traction Speed Differential [Hz/Sec]: ", t.TractionSpeedDifferential},
      {1.6f, "Traction Clamping APPS Voltage [V]: ", t.ClampingAppsV},
      {1.8f, "Vehicle Max Speed [Hz]: ", t.VehicleMaxSpeedHz},
      {2.1f, "Assigned Noise Margin [%]: ", t.NoiseMarginPct},
  };
  // The flag is printed apart from the table, whose rows all go through the number mask. The
  // offsets count from top, so the last row is at 3.6 for a box at 1.5 and at 5.1 for a box at
  // 3.0.
  Print_ValueRow(col, top + 0.2f, "Traction Activated: ", Print_Flag(gTractionEnabled));
  for (const auto& r : rows) Print_ValueRow(col, top + r.dy, r.label, Print_Number(r.value, kPrintFrameFigure));
}
