// The legend and grid of the data-log graphs (graph_legend.h).
#include "screens/datalog/graph_legend.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "foundation/format_mask.h"
#include "platform/ui/ui_canvas.h"
#include "screens/datalog/log_store.h"
#include "settings/can_apps_scaling.h"
#include "settings/feature_flags.h"

namespace {

// Builds and paints the frame around a data-log plot. Read takes a snapshot of the feature flags
// and the product name, Row turns it into the text of one row, and DataLogGraph_LegendRows adds
// colour and height. The margin and the drawing both start from those rows, so they work with the
// same texts. The ranges come from the gLog and gCanApps globals, which must be set beforehand.
// DataLogGraph_RightMargin puts a pixel scale on the canvas, so the world scale has to be set
// after it and before either drawing call.
const UiFont kHeadingFont{"Arial", 12, true};
const UiFont kLegendFont{"MS Sans Serif", 7, true};
const UiFont kCaptionFont{"MS Sans Serif", 8, true};
const UiFont kTickFont{"MS Sans Serif", 6, false};
constexpr UiColor kBlack = Ui_Rgb(0, 0, 0);

struct Flags {
  bool tess, sd, etc, canApps, sdCan, sdTruck, mast, soft, accImpact, ardoImpact, xds2, j1939, dpf, efl, rpm, foot,
      delay15;
};

// Compares the name in upper case, so "ShutDown" and "SHUTDOWN" give the same result. A name that
// matches neither product leaves tess and sd both false, which selects the speed-control texts;
// the two can never be true together.
Flags Read(const std::string& product) {
  std::string up = product;
  for (char& c : up) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  Flags f{};
  f.tess = up == "TESSARIN";
  f.sd = up == "SHUTDOWN";
  f.etc = gPfArdo_Gen2ETC != 0;
  // Both flags are needed. DataLogGraph_AxisLabels tests the same pair for its labels, so a change
  // here has to be made there too.
  f.canApps = gPfArdo_CANBasedApps != 0 && gPfArdo_6SpeedSupportZoneStop != 0;
  f.sdCan = gPfSd_CANCapabilityFlag != 0;
  f.sdTruck = gPfSd_ShutDownForTruck != 0;
  f.mast = gPfTess_MastLimitController != 0;
  f.soft = gPfTess_SoftStopController != 0;
  f.accImpact = gPfAcc_ImpactSensorEnabled != 0;
  f.ardoImpact = gPfArdo_ImpactSensorEnabled != 0;
  f.xds2 = gPfArdo_ExtendedDataStructureFlag == 2;
  f.j1939 = gPfArdo_DuneValeSAEJ1939CAN != 0;
  f.dpf = gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF != 0;
  f.efl = gPfArdo_ElectricForkLift != 0;
  f.rpm = gPfIdle_IdleCtrlHasRPMCapableIdleUp != 0;
  f.foot = gPfArdo_JungheinrichElectricCATDirectionalFootFe != 0;
  f.delay15 = gPfArdo_UpTo15SecFaultDelayEnabled != 0;
  return f;
}

// A row's text, and what its case changes: raised by 0.25, another colour.
struct Pick {
  // Points at a string literal in every case of Row, so a Pick owns nothing and can be copied
  // freely.
  const char* text;
  bool up = false;
  UiColor color = 0xFFFFFFFFu;  // the row's own
};

// The order of the tests is their priority: the first flag that holds gives the text. With etc
// set, for example, the shutdown and mast texts are not reached from row 3 on, whatever the
// product is. Rows 1 and 2 depend on canApps alone.
Pick Row(int k, const Flags& f) {
  const bool sdc = f.sd && f.sdCan;
  switch (k) {
    case 1: return {f.canApps ? "APPS1 [Dig]" : "APPS1 [V]"};
    case 2: return {f.canApps ? "APPS2 [Dig]" : "APPS2 [V]"};
    case 3:
      if (f.etc) return {"DC/DC Conv. [V x6]"};
      if (f.sd) return {f.sdCan ? "Trns Tmp [Deg 2->50]" : "Trans Temp [V x2.95]"};
      if (f.mast) return {"Filt. Mast Press. [V]"};
      if (f.soft) return {"PWM Duty, 5[V] = 100%"};
      if (f.accImpact || f.xds2) return {f.ardoImpact ? "X-Axis +/- 12 [g]  " : "Vehicle Direction  "};
      if (f.j1939 || f.dpf) return {"% Engine Load - 125"};
      return {"Speed Sens [V]"};
    case 4:
      if (f.etc) return {"Motor Current [A]"};
      if (f.sd) return {f.sdCan ? "Coolnt Tmp [Deg 2->50]" : "Coolnt Temp [V x2.95]"};
      if (f.efl) return {"Steering Angle [V]"};
      if (f.mast) return {"Mast Pressure [V]"};
      if (f.soft) return {"Tilt [V]     "};
      if (f.accImpact || f.xds2) return {f.ardoImpact ? "Y-Axis +/- 12 [g]  " : "Selected Direction "};
      if (f.j1939) return {"Instant Fuel Milage-25"};
      return {"A/D [V x2.92]"};
    case 5:
      if (f.sd) return {f.sdCan ? "Fuel Level [V]" : "Fuel Level [V x2.95]"};
      return {"Speed Sens [Hz]"};
    case 6:
      if (f.etc) return {"4x Encoder [Stp]"};
      if (f.mast) return {"Filtered APPS1 [V]"};
      if (f.canApps) return {"APPS1 Out [Dig]"};
      return {"APPS1 Out [V]"};
    case 7:
      if (f.etc) return {"Step Cntr [Stp]"};
      if (f.canApps) return {"APPS2 Out [Dig]"};
      return {"APPS2 Out [V]"};
    case 8:
      if (f.etc) return {""};
      // Both arms are spelled out as Pick because the conditional operator needs one common type;
      // two bare brace lists would not compile.
      if (f.sd) return f.sdCan ? Pick{"Speed Sens [Hz]", false, Ui_Rgb(255, 165, 0)} : Pick{"Speed Sens [Hz]"};
      if (f.rpm) return {"Engine RPM [Hz]"};
      if (f.mast) return {"Filt. Tilt Press. [V]"};
      if (f.accImpact || f.xds2) return {f.ardoImpact ? "Z-Axis +/- 12 [g]  " : "Spd Sens 2 [Hz]"};
      if (f.j1939 || f.dpf) return {"Tach [RPM] - 10,000"};
      return {"Spd Sens 2 [Hz]"};
    case 9:
      // From this row to row 20 the etc and CAN shutdown layouts set up, which moves the whole
      // lower block by one step. It then starts at 3.25, right under row 8 at 3.50, instead of at
      // 3.00. A new text for one of these layouts needs the flag as well, or it lands on the place
      // of the row below.
      if (f.etc) return {f.tess ? "OK to Shift" : "Speed Limit 3", true};
      if (f.sd) return f.sdCan ? Pick{"Speed Limit 2", true} : Pick{"N/C"};
      if (f.tess) return {f.mast ? "Mast Load Flt (Low)" : "Forw Gear Output"};
      if (f.foot) return {"Forward Input"};
      if (f.xds2) return {"Speed D /Seat Switch"};
      return {"Speed Limit 2"};
    case 10:
      if (f.etc) return {"IGN Signal", true};
      if (f.sd) return f.sdCan ? Pick{"Speed Limit 3", true, Ui_Rgb(255, 69, 0)} : Pick{"Extra/Seat Sw"};
      if (f.mast) return {"Dump Valve Inp. (Hi)"};
      if (f.xds2) return {"Speed C /Seat Belt"};
      return {"Speed Limit 3"};
    case 11:
      if (f.etc) return {f.tess ? (f.sdTruck ? "Eng. Oil Pressure" : "Aux Input") : "DC/DC Conv. ON", true};
      if (f.sd) return f.sdCan ? Pick{"Seat Switch", true, Ui_Rgb(144, 238, 144)} : Pick{"Park Brake"};
      if (f.tess) return {f.mast ? "Dump Valve Out (Hi)" : "Rev Gear Output"};
      if (f.foot) return {"Reverse Input"};
      if (f.accImpact) return {"Seat Switch"};
      if (f.xds2) return {"Speed B /Park Brake"};
      return {"Idle Up 1"};
    case 12:
      if (f.etc) return {f.tess ? (f.sdTruck ? "Fuel Level    " : "Rev Gear Input") : "Motor Init", true};
      if (f.sd) return f.sdCan ? Pick{"Seat Belt", true} : Pick{"Aux2 Input"};
      if (f.tess) return {"Rev Gear Input"};
      if (f.foot) return {"Forw Idle Sw Output "};
      if (f.delay15 || f.xds2) return {"Apps2 Idle Sw Output"};
      return {"Idle Up 2"};
    case 13:
      if (f.etc) return {f.tess ? (f.sdTruck ? "Eng. Coolant Temp" : "Forw Gear Input") : "Apps Fault(s)", true};
      if (f.sd)
        return f.sdCan ? Pick{"Park Brake", true, Ui_Rgb(75, 0, 130)} : Pick{"Oil Pressure", false, Ui_Rgb(0, 128, 128)};
      if (f.tess) return {f.mast ? "Mast Override (High)" : "Forw Gear Input"};
      if (f.foot) return {"Rev Idle Sw Output  "};
      if (f.soft) return {"Mast Override (High)"};
      if (f.xds2) return {"Speed A"};
      return {"Idle Up 3"};
    case 14:
      if (f.etc) return {f.tess ? (f.sdTruck ? "ShutDown Warning" : "Rev Gear Output") : "Battery Volt Flt", true};
      if (f.sd) return f.sdCan ? Pick{"Oil Pressure", true, Ui_Rgb(0, 128, 128)} : Pick{"Aux3 Input"};
      if (f.tess) return {f.mast ? "Upper Mast (Low)" : "Aux/Forw 2 Input"};
      if (f.soft) return {"PWM Modulat. Window "};
      if (f.xds2) return {"Limp Mode Priority 4"};
      return {"Park Brake"};
    case 15:
      if (f.etc) return {f.tess ? (f.sdTruck ? "IGN Feed Output " : "Forw Gear Output") : "DC/DC Conv. Flt", true};
      if (f.tess) return {f.mast ? "Horn Drive Out (Low)" : "Forw 2 Gear Out"};
      // From here on only a shutdown graph with CAN has texts of its own; one without CAN falls
      // through to the general texts further down.
      if (sdc) return {"Apps2 Idle Sw Output", true, Ui_Rgb(188, 143, 143)};
      if (f.foot) return {"Forw Light Output  "};
      if (f.xds2) return {f.ardoImpact ? "Impact Fault" : "Plugging Active"};
      return {"IGN Feed Out"};
    case 16:
      if (f.etc) return {f.tess ? "Neutral Output" : "Motor Index Flt", true};
      if (f.tess) return {"Neutral Output"};
      if (sdc) return {"Fuel Level Warn.", true, Ui_Rgb(255, 20, 147)};
      if (f.foot) return {"Rev Light Output   "};
      if (f.accImpact) return {"Horn Warning (Low)"};
      if (f.xds2) return {"BigQuill CAN Fault"};
      return {"Idle Ctrl Warning"};
    case 17:
      if (f.etc) return {f.tess ? "Tessarin Fault" : "Motor Curr. Flt", true};
      if (f.tess) return {"Tessarin Fault"};
      if (sdc) return {"IGN Feed Out", true, Ui_Rgb(153, 50, 204)};
      if (f.accImpact) return {"Impact Fault"};
      if (f.xds2) return {"QuillZone CAN Fault"};
      return {"ShutDown Warn."};
    case 18:
      if (f.etc) return {f.tess ? "Apps Fault(s)" : "Encod. Pulse Flt", true};
      if (sdc) return {"ShutDown Warn.", true, Ui_Rgb(255, 215, 0)};
      return {"Apps Fault"};
    case 19:
      if (f.etc) return {f.tess ? "Motor Fault(s)" : "Encod. Cntr Flt", true};
      if (sdc) return {"CAN Fault", true};
      return {""};
    // Row 20 in practice, since the caller counts from 1 to 20. Its text is empty unless the
    // layout is a raised one, so nothing is printed at the unraised height of 0.25.
    default:
      if (f.etc) return {f.tess ? "" : "Encod. Indx Pos. Flt", true};
      if (sdc) return {"APPS Fault", true, Ui_Rgb(240, 128, 128)};
      return {""};
  }
}

// Indexed by row number less one. A Pick with its own colour overrides the entry, so curves should
// take their colour from the finished rows and not from this table.
const UiColor kGraphLegendRowColors[20] = {
    Ui_Rgb(255, 0, 0),     Ui_Rgb(0, 0, 255),     Ui_Rgb(218, 112, 214), Ui_Rgb(0, 128, 0),
    Ui_Rgb(128, 128, 128), Ui_Rgb(178, 34, 34),   Ui_Rgb(0, 0, 139),     Ui_Rgb(144, 238, 144),
    Ui_Rgb(139, 69, 19),   Ui_Rgb(255, 165, 0),   Ui_Rgb(138, 43, 226),  Ui_Rgb(192, 192, 192),
    Ui_Rgb(0, 100, 0),     Ui_Rgb(100, 149, 237), Ui_Rgb(153, 50, 204),  Ui_Rgb(144, 238, 144),
    Ui_Rgb(255, 215, 0),   Ui_Rgb(240, 128, 128), Ui_Rgb(189, 183, 107), Ui_Rgb(188, 143, 143),
};

// "#,###": a whole number with groups, right-aligned in five places.
std::string Grouped(Real v) {
  std::string t = Format_Mask(v, "#,###");
  // "250" becomes "  250", while "12,500" has six characters and stays as it is. Without the test,
  // 5 - t.size() would wrap round to a huge unsigned count for such a text.
  if (t.size() < 5) t.insert(0, 5 - t.size(), ' ');
  return t;
}

void GraphLegendText(UiHandle dlg, Real x, Real y, const std::string& s, const UiFont& font, UiColor color) {
  Ui_CanvasText(dlg, IDC_DLG_Graph, static_cast<double>(x), static_cast<double>(y), s, font, color, true);
}

// The line takes the pen width that was set last, so DataLogGraph_DrawGrid sets the width before
// each group of lines.
void GraphLegendLine(UiHandle dlg, Real x0, Real y0, Real x1, Real y1) {
  Ui_CanvasMoveTo(dlg, IDC_DLG_Graph, static_cast<double>(x0), static_cast<double>(y0));
  Ui_CanvasLineTo(dlg, IDC_DLG_Graph, static_cast<double>(x1), static_cast<double>(y1), kBlack);
}

}  // namespace

std::array<DataLogLegendRow, 20> DataLogGraph_LegendRows(const std::string& product) {
  const Flags f = Read(product);
  std::array<DataLogLegendRow, 20> rows;
  for (int k = 1; k <= 20; ++k) {
    const Pick p = Row(k, f);
    // Rows 1 to 8 run from 5.25 down to 3.50 and rows 9 to 20 from 3.00 down to 0.25, which leaves
    // one free step at 3.25 between the blocks. A raised lower block fills that step.
    const Real base = k <= 8 ? 5.25L - 0.25L * (k - 1) : 3.00L - 0.25L * (k - 9);
    rows[static_cast<size_t>(k - 1)] = {p.text, p.color == 0xFFFFFFFFu ? kGraphLegendRowColors[k - 1] : p.color,
                                        base + (p.up ? 0.25L : 0)};
  }
  return rows;
}

// Measures the texts in pixels and solves for the margin that holds them, because the fonts keep
// their size while the world scale shrinks with the control. The pixel scale is still set on
// return.
Real DataLogGraph_RightMargin(UiHandle dlg, const std::string& product, Real minX, Real maxX) {
  const Real s = maxX - minX;
  int g = 0, h = 0;
  Ui_CanvasSizePx(dlg, IDC_DLG_Graph, g, h);
  // Without a size or a positive span there is nothing to measure against, and g is a divisor
  // below. Written as !(s > 0), the test also catches a span that is not a number.
  if (g <= 0 || !(s > 0)) return 0.2L * s;
  // Widths in pixels: measured on a scale of one world unit a pixel.
  Ui_CanvasSetScale(dlg, IDC_DLG_Graph, 0, 0, g, h);
  double rows = 0;
  for (const DataLogLegendRow& r : DataLogGraph_LegendRows(product))
    if (!r.text.empty()) rows = std::max(rows, Ui_CanvasTextWidth(dlg, IDC_DLG_Graph, r.text, kLegendFont));
  const double caption = Ui_CanvasTextWidth(dlg, IDC_DLG_Graph, "Time [S]", kCaptionFont);
  // A text of px pixels from maxX + a S to the right edge maxX + R of a
  // world 1.2 S + R wide over g pixels: (R - a S) g >= px (1.2 S + R).
  constexpr double kPad = 3;  // pixels clear of the control's edge
  Real margin = 0.2L * s;
  // The offsets 0.05 and 0.03 are the places where DataLogGraph_DrawLegend starts the rows and the
  // "Time [S]" caption. If one is moved there, it has to be moved here as well.
  for (const auto& [a, px] : {std::pair<double, double>{0.05, rows + kPad}, {0.03, caption + kPad}}) {
    if (px >= g / 2.0) return 4 * s;  // a control narrower than twice the text: the plot keeps a fifth
    // The inequality above solved for R; the test before it keeps g - px positive. With g = 600, a
    // = 0.05 and px = 120, R is (30 + 144) / 480 = 0.3625 S. With px = 60 it is about 0.19 S, and
    // the 0.2 S of the layout stands.
    margin = std::max(margin, s * static_cast<Real>((a * g + 1.2 * px) / (g - px)));
  }
  return std::min(margin, 4 * s);
}

void DataLogGraph_DrawLegend(UiHandle dlg, const std::string& product) {
  const Real minX = gLogMinX, maxX = gLogMaxX, s = gLogSpanX;
  const Flags f = Read(product);
  // Heading, centred over the plot area.
  const Real w = Ui_CanvasTextWidth(dlg, IDC_DLG_Graph, gLogGraphHeading, kHeadingFont);
  // Texts are placed by their top-left corner, so half the width is taken off the middle. The
  // width was measured on the world scale in force, which is why that scale has to be set already.
  if (!gLogGraphHeading.empty()) GraphLegendText(dlg, (minX + maxX) / 2 - w / 2, 5.4L, gLogGraphHeading, kHeadingFont, Ui_Rgb(255, 0, 0));
  // An empty row prints nothing but keeps its place, so the rows below it do not move up.
  for (const DataLogLegendRow& r : DataLogGraph_LegendRows(product))
    if (!r.text.empty()) GraphLegendText(dlg, maxX + 0.05L * s, r.y, r.text, kLegendFont, r.color);
  // Axis captions.
  GraphLegendText(dlg, minX - 0.03L * s, 5.4L, f.canApps ? "CAN [Digital]" : "Voltage [V]", kCaptionFont, kBlack);
  GraphLegendText(dlg, maxX + 0.03L * s, 0.1L, "Time [S]", kCaptionFont, kBlack);
  GraphLegendText(dlg, minX - 0.15L * s, 5.4L, "Freq. [Hz]", kCaptionFont, kBlack);
  // Tick labels.
  const DataLogAxisLabels l = DataLogGraph_AxisLabels();
  // The first six labels belong to the lines y = 5 down to 0. The 0.07 lifts the top of the text
  // above its line, so that the line runs beside the figures. A seventh label exists only for a
  // signed CAN range and sits at the half line, 2.5 + 0.07.
  for (size_t i = 0; i < l.volts.size(); ++i) {
    const Real y = i < 6 ? (5 - static_cast<int>(i)) + 0.07L : 2.57L;
    const Real x = f.canApps && i < 6 ? minX - 0.04L * s : minX - 0.03L * s;
    GraphLegendText(dlg, x, y, l.volts[i], kTickFont, kBlack);
  }
  for (size_t i = 0; i < l.hertz.size(); ++i)
    GraphLegendText(dlg, minX - 0.16L * s, (5 - static_cast<int>(i)) + 0.07L, l.hertz[i], kTickFont, kBlack);
  for (size_t k = 0; k < l.seconds.size(); ++k) {
    // Each label starts a little left of its grid line to sit under it: label 3 starts at 0.3 S -
    // 0.01 S = 0.29 S from minX. Dividing by 10.0L matters, as an integer division would give 0
    // for every k below 10.
    const Real x = k == 0 ? minX - 0.007L * s : minX + (k / 10.0L - 0.01L) * s;
    GraphLegendText(dlg, x, -0.2L, l.seconds[k], kTickFont, kBlack);
  }
}

DataLogAxisLabels DataLogGraph_AxisLabels() {
  DataLogAxisLabels l;
  if (gPfArdo_CANBasedApps == 0 || gPfArdo_6SpeedSupportZoneStop == 0) {
    for (int k = 5; k >= 0; --k) l.volts.push_back(std::to_string(k));
  } else {
    // Five equal steps span the range. From -500 to 1,000 the step is 300, and the extra label for
    // a signed range is its midpoint, -500 + 2.5 * 300 = 250.
    const Real step = (gCanAppsFullScale - gCanAppsNegFullScale) / 5;
    for (int k = 5; k >= 0; --k) l.volts.push_back(Grouped(gCanAppsNegFullScale + k * step));
    if (gCanAppsNegFullScale < 0) l.volts.push_back(Grouped(gCanAppsNegFullScale + 2.5L * step));
  }
  // Counts down so that the first entry is the top label; the drawing code derives each height
  // from the index and relies on this order.
  for (int k = 5; k >= 0; --k) l.hertz.push_back(Grouped(gLogMinY + k * gLogStepY));
  for (int k = 0; k <= 10; ++k) l.seconds.push_back(Format_Mask(gLogMinX + k * gLogSpanX / 10, "##0.00"));
  return l;
}

void DataLogGraph_DrawGrid(UiHandle dlg) {
  const Real minX = gLogMinX, maxX = gLogMaxX, s = gLogSpanX;
  Ui_CanvasSetPenWidth(dlg, IDC_DLG_Graph, 2);
  GraphLegendLine(dlg, minX, 0, maxX, 0);
  GraphLegendLine(dlg, minX, 0, minX, 5);
  // The frequency axis stands 0.1 S left of the voltage axis and has the same height, so one set
  // of grid lines serves both scales.
  GraphLegendLine(dlg, minX - 0.1L * s, 0, minX - 0.1L * s, 5);
  Ui_CanvasSetPenWidth(dlg, IDC_DLG_Graph, 1);
  // The lines begin 0.01 S left of the voltage axis, and the overhang serves as its tick mark. The
  // half lines below overhang by half as much. The line y = 0 is missing here because the thick
  // axis already covers it.
  for (int y = 1; y <= 5; ++y) GraphLegendLine(dlg, minX - 0.01L * s, y, maxX, y);
  for (int k = 0; k < 5; ++k) GraphLegendLine(dlg, minX - 0.005L * s, k + 0.5L, maxX, k + 0.5L);
  for (int k = 1; k <= 10; ++k) {
    const Real x = minX + k * s / 10;
    // Running down to -0.07 makes the time ticks out of the grid lines themselves.
    GraphLegendLine(dlg, x, -0.07L, x, 5);
  }
  // The grid does not reach the frequency axis, so it gets ticks of its own, centred on minX - 0.1
  // S.
  for (int y = 0; y <= 5; ++y) GraphLegendLine(dlg, minX - 0.11L * s, y, minX - 0.09L * s, y);
  for (int k = 0; k < 5; ++k) GraphLegendLine(dlg, minX - 0.105L * s, k + 0.5L, minX - 0.095L * s, k + 0.5L);
  // The pen stays at width 2 on return, which applies to whatever is drawn next without setting a
  // width.
  Ui_CanvasSetPenWidth(dlg, IDC_DLG_Graph, 2);
}
