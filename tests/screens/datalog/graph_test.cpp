// The data-log graphs: legend, tick labels, curve heights, sample ranges,
// the envelope against the full polyline, the windows' entries, the capture
// and its application to the speed settings.
#include <random>

#include "datalog_fixture.h"
#include "platform/ui/ui_canvas.h"
#include "screens/datalog/datalog_graph.h"
#include "screens/datalog/graph_legend.h"
#include "settings/ardo_settings.h"
#include "settings/shared_inputs.h"
#include "settings/speed_calc.h"
#include "settings/speed_fields.h"

namespace {

using Graph = DataLogTest;

std::vector<std::string> RowTexts(const std::array<DataLogLegendRow, 20>& rows) {
  std::vector<std::string> t;
  for (const auto& r : rows) t.push_back(r.text);
  return t;
}

TEST_F(Graph, LegendRowsOfEachGraph) {
  const std::vector<std::string> ardo = {
      "APPS1 [V]", "APPS2 [V]", "Speed Sens [V]", "A/D [V x2.92]", "Speed Sens [Hz]", "APPS1 Out [V]",
      "APPS2 Out [V]", "Spd Sens 2 [Hz]", "Speed Limit 2", "Speed Limit 3", "Idle Up 1", "Idle Up 2", "Idle Up 3",
      "Park Brake", "IGN Feed Out", "Idle Ctrl Warning", "ShutDown Warn.", "Apps Fault", "", ""};
  EXPECT_EQ(RowTexts(DataLogGraph_LegendRows("Ardo1")), ardo);
  EXPECT_EQ(RowTexts(DataLogGraph_LegendRows("")), ardo);
  const auto tess = RowTexts(DataLogGraph_LegendRows("TESSARIN"));
  EXPECT_EQ(tess[8], "Forw Gear Output");
  EXPECT_EQ(tess[9], "Speed Limit 3");
  EXPECT_EQ(tess[17], "Apps Fault");
  EXPECT_EQ(tess[16], "Tessarin Fault");
  // Rows 1 to 8 from 5.25 down, an empty line at 3.25, rows 9 on from 3.00.
  const auto rows = DataLogGraph_LegendRows("Ardo1");
  EXPECT_EQ(rows[7].y, 3.50L);
  EXPECT_EQ(rows[8].y, 3.00L);
  // The shut-down CAN layout runs without a gap.
  gPfSd_CANCapabilityFlag = 1;
  const auto sd = DataLogGraph_LegendRows("shutdown");
  EXPECT_EQ(sd[7].color, Ui_Rgb(255, 165, 0));
  EXPECT_EQ(sd[8].text, "Speed Limit 2");
  EXPECT_EQ(sd[8].y, 3.25L);
  EXPECT_EQ(sd[19].text, "APPS Fault");
  EXPECT_EQ(sd[19].y, 0.50L);
  EXPECT_EQ(DataLogGraph_LegendRows("Ardo1")[2].text, "Speed Sens [V]");  // only the shut-down graph changes
  gPfSd_CANCapabilityFlag = 0;
  const auto sd2 = DataLogGraph_LegendRows("ShutDown");
  EXPECT_EQ(sd2[12].text, "Oil Pressure");
  EXPECT_EQ(sd2[12].color, Ui_Rgb(0, 128, 128));
  // Gen2ETC: row 8 empty, the on/off rows up by 0.25.
  gPfArdo_Gen2ETC = 1;
  const auto etc = DataLogGraph_LegendRows("ShutDown");
  EXPECT_EQ(etc[7].text, "");
  EXPECT_EQ(etc[8].y, 3.25L);
  EXPECT_EQ(etc[2].text, "DC/DC Conv. [V x6]");
  EXPECT_EQ(etc[4].text, "Fuel Level [V x2.95]");  // row 5 keeps the shut-down text
  gPfArdo_Gen2ETC = 0;
  gPfTess_MastLimitController = gPfTess_SoftStopController = 1;
  const auto both = DataLogGraph_LegendRows("Ardo1");
  EXPECT_EQ(both[2].text, "Filt. Mast Press. [V]");
  EXPECT_EQ(both[12].text, "Mast Override (High)");
  EXPECT_EQ(both[13].text, "PWM Modulat. Window ");
}

// A curve is drawn in the colour the legend prints its name in: the
// speed-control and transmission-lock legends list the curves in order, in
// every layout; the shut-down legend with CAN lists them in an order of its
// own, so its colours are checked against its table, without and with CAN.
TEST_F(Graph, EachCurveTakesTheColourOfItsSignal) {
  const struct {
    int family;
    const char* word;
  } graphs[] = {{kLogArdo, "Ardo1"}, {kLogTessarin, "Tessarin"}};
  for (int etc = 0; etc < 2; ++etc) {
    gPfArdo_Gen2ETC = etc;
    for (const auto& g : graphs) {
      const auto rows = DataLogGraph_LegendRows(g.word);
      for (int n = 1; n <= 20; ++n)
        if (!rows[static_cast<size_t>(n - 1)].text.empty())
          EXPECT_EQ(DataLogGraph_Curve(g.family, n).color, rows[static_cast<size_t>(n - 1)].color)
              << g.word << " curve " << n << " etc " << etc;
    }
  }
  gPfArdo_Gen2ETC = 0;
  const UiColor sd[20][2] = {
      {Ui_Rgb(255, 0, 0), Ui_Rgb(255, 0, 0)},         {Ui_Rgb(0, 0, 255), Ui_Rgb(0, 0, 255)},
      {Ui_Rgb(218, 112, 214), Ui_Rgb(218, 112, 214)}, {Ui_Rgb(0, 128, 0), Ui_Rgb(0, 128, 0)},
      {Ui_Rgb(128, 128, 128), Ui_Rgb(128, 128, 128)}, {Ui_Rgb(178, 34, 34), Ui_Rgb(178, 34, 34)},
      {Ui_Rgb(0, 0, 139), Ui_Rgb(0, 0, 139)},         {Ui_Rgb(144, 238, 144), Ui_Rgb(255, 165, 0)},
      {Ui_Rgb(139, 69, 19), Ui_Rgb(139, 69, 19)},     {Ui_Rgb(255, 165, 0), Ui_Rgb(255, 69, 0)},
      {Ui_Rgb(138, 43, 226), Ui_Rgb(75, 0, 130)},     {Ui_Rgb(192, 192, 192), Ui_Rgb(144, 238, 144)},
      {Ui_Rgb(0, 128, 128), Ui_Rgb(0, 128, 128)},     {Ui_Rgb(100, 149, 237), Ui_Rgb(192, 192, 192)},
      {Ui_Rgb(153, 50, 204), Ui_Rgb(153, 50, 204)},   {Ui_Rgb(144, 238, 144), Ui_Rgb(188, 143, 143)},
      {0, Ui_Rgb(255, 20, 147)},                      {Ui_Rgb(255, 215, 0), Ui_Rgb(255, 215, 0)},
      {0, Ui_Rgb(189, 183, 107)},                     {Ui_Rgb(240, 128, 128), Ui_Rgb(240, 128, 128)},
  };
  for (int can = 0; can < 2; ++can) {
    gPfSd_CANCapabilityFlag = can;
    for (int n = 1; n <= 20; ++n)
      if (sd[n - 1][can] != 0) EXPECT_EQ(DataLogGraph_Curve(kLogShutDown, n).color, sd[n - 1][can]) << n << " " << can;
  }
  gPfSd_CANCapabilityFlag = 0;
}

TEST_F(Graph, TickLabels) {
  gLogMinX = 0;
  gLogMaxX = gLogSpanX = 10;
  gLogMinY = 0;
  gLogStepY = 1800 / 5.0L;
  DataLogAxisLabels l = DataLogGraph_AxisLabels();
  EXPECT_EQ(l.hertz, (std::vector<std::string>{"1,800", "1,440", "1,080", "  720", "  360", "    0"}));
  EXPECT_EQ(l.seconds.front(), "0.00");
  EXPECT_EQ(l.seconds[1], "1.00");
  EXPECT_EQ(l.seconds.back(), "10.00");
  EXPECT_EQ(l.volts, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
  gPfArdo_CANBasedApps = gPfArdo_6SpeedSupportZoneStop = 1;
  CanApps_SetRawRange(-900, 900);  // full scale 1000, signed
  l = DataLogGraph_AxisLabels();
  ASSERT_EQ(l.volts.size(), 7u);
  EXPECT_EQ(l.volts[0], "1,000");
  EXPECT_EQ(l.volts[6], "    0");  // the middle line
  CanApps_SetRawRange(0, 900);
  EXPECT_EQ(DataLogGraph_AxisLabels().volts.size(), 6u);
}

TEST_F(Graph, HeightsOfTheMappings) {
  gAdcFullCount = 1024;
  gLogMaxY = 1800;
  auto at = [](CurveMap m, uint16_t w, Real k = 0, int bit = 0) {
    CurveSpec c;
    c.map = m;
    c.k = k;
    c.bit = bit;
    return static_cast<double>(DataLogGraph_Height(c, w, 1800, true));
  };
  EXPECT_NEAR(at(CurveMap::Volts, 512), 2.5, 1e-12);
  EXPECT_NEAR(at(CurveMap::Accel, 4096), 5.0, 0.01);
  EXPECT_NEAR(at(CurveMap::Accel, static_cast<uint16_t>(-4096)), 0.0, 0.01);
  EXPECT_NEAR(at(CurveMap::Accel, 0), 2.5, 1e-12);
  EXPECT_NEAR(at(CurveMap::Direction, static_cast<uint16_t>(-1), 2.3L), 0.2, 1e-12);
  EXPECT_NEAR(at(CurveMap::Direction, 1, 2.25L), 4.75, 1e-12);
  EXPECT_NEAR(at(CurveMap::EngineSpeed, 40000), 2.5, 1e-12);
  EXPECT_EQ(at(CurveMap::Frequency, 0), 5.0);       // no period: the top
  EXPECT_EQ(at(CurveMap::Frequency, 10), 5.0);      // 6250 Hz above the full scale
  EXPECT_NEAR(at(CurveMap::Frequency, 625), 5 * 100 / 1800.0, 1e-12);
  EXPECT_EQ(at(CurveMap::Bit, 0x8000, 0, 15), 4.95);
  EXPECT_EQ(at(CurveMap::VoltsTo495, 2000), 4.95);
  CanApps_SetRawRange(-900, 900);
  EXPECT_LT(at(CurveMap::CanApps, 0xFFFF), 2.5);
  EXPECT_GT(at(CurveMap::CanApps, 0xFFFF), 2.49);
  // A zero full scale divides by nothing.
  CurveSpec f;
  f.map = CurveMap::Frequency;
  EXPECT_EQ(DataLogGraph_Height(f, 625, 0, true), 5);
  gCanAppsFullScale = gCanAppsNegFullScale = 0;
  EXPECT_EQ(at(CurveMap::CanApps, 100), 0);
}

TEST_F(Graph, SampleRangeReachesMaxX) {
  LogSamples.Dim(1000);
  LogSampleCount = 1000;
  LogDuration[kLogArdo] = 10;
  gLogMinX = 0;
  int32_t first = 0, last = 0;
  gLogMaxX = 2.5L;
  DataLogGraph_SampleRange(kLogArdo, first, last);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 251);
  gLogMaxX = 10;
  DataLogGraph_SampleRange(kLogArdo, first, last);
  EXPECT_EQ(last, 1000);
  gLogMaxX = 20;  // never past the store
  LogDuration[kLogArdo] = 30;
  DataLogGraph_SampleRange(kLogArdo, first, last);
  EXPECT_EQ(last, 1000);
}

TEST_F(Graph, EnvelopeRangesEqualAScan) {
  std::mt19937 rng(7);
  for (size_t n : {1u, 2u, 3u, 17u, 1000u, 4097u}) {
    std::vector<float> v(n);
    for (float& x : v) x = static_cast<float>(rng() % 1000);
    CurveEnvelope e;
    e.Build(v);
    for (int t = 0; t < 300; ++t) {
      size_t a = rng() % n, b = rng() % n;
      if (a > b) std::swap(a, b);
      float lo, hi;
      e.Range(a, b, lo, hi);
      EXPECT_EQ(lo, *std::min_element(v.begin() + a, v.begin() + b + 1)) << n << " " << a << " " << b;
      EXPECT_EQ(hi, *std::max_element(v.begin() + a, v.begin() + b + 1)) << n << " " << a << " " << b;
    }
  }
}

// A dialog with just the graph control at a given pixel size.
UiHandle GraphDialog(int widthPx, int heightPx) {
  static const UiDialogDef def = {"graph", 0, 0, 10, 10, UiD_Caption | UiD_Pixels, nullptr, 0};
  UiHandle dlg = Ui_DialogCreate(0, def, nullptr);
  Ui_MoveDialog(dlg, 0, 0, widthPx, heightPx);
  Ui_AddControl(dlg, {IDC_DLG_Graph, UiKind_Canvas, 0, "", 0, 0, Ui_PxToDuX(dlg, widthPx), Ui_PxToDuY(dlg, heightPx)});
  Ui_DialogShowModeless(dlg);
  return dlg;
}

// A log of the speed controller of samples samples, the simulator's pedal
// sweep and speed, its whole time shown, three curves selected.
void GraphSimulatorLog(int32_t samples) {
  LogSamples.Dim(kLogMaxSamples);
  LogSampleCount = samples;
  for (int32_t s = 1; s <= samples; ++s)
    for (int c = 1; c <= 9; ++c) LogSamples(s, c) = Sim_CaptureValue(c - 1, s - 1);
  LogDuration[kLogArdo] = gLogMaxX = samples / 100.0L;
  gLogMinX = 0;
  gLogMaxY = 400;
  gLogSelArdo_Apps1In = gLogSelArdo_Apps2In = gLogSelArdo_SpeedHz = 1;
}

// Pixels of a whose colour appears nowhere within one pixel of the same
// place in b: the strokes may differ at their edges, not in what they show.
int Differing(const std::vector<UiColor>& a, const std::vector<UiColor>& b, int w, int h) {
  int d = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const UiColor c = a[static_cast<size_t>(y * w + x)];
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy)
        for (int dx = -1; dx <= 1 && !found; ++dx) {
          const int xx = x + dx, yy = y + dy;
          found = xx >= 0 && yy >= 0 && xx < w && yy < h && b[static_cast<size_t>(yy * w + xx)] == c;
        }
      d += !found;
    }
  return d;
}

TEST_F(Graph, TheEnvelopeDrawsWhatThePolylineDrawsAndKeepsSpikes) {
  // A full log: the pedal sweep and speed of the simulator, noise on
  // channel 2, one spike of one sample on channel 1.
  GraphSimulatorLog(kLogMaxSamples);
  std::mt19937 rng(3);
  for (int32_t s = 1; s <= kLogMaxSamples; ++s) LogSamples(s, 2) = static_cast<uint16_t>(300 + rng() % 200);
  LogSamples(40000, 1) = 1023;
  UiHandle dlg = GraphDialog(700, 300);
  int w = 0, h = 0;
  gDataLogGraphPolylineOnly = true;
  DataLogGraph_PlotArdo(dlg);
  const int polylineOps = Ui_CanvasShownOps(dlg, IDC_DLG_Graph);
  const std::vector<UiColor> full = UiTest_CanvasPixels(dlg, IDC_DLG_Graph, w, h);
  gDataLogGraphPolylineOnly = false;
  DataLogGraph_PlotArdo(dlg);
  const int envelopeOps = Ui_CanvasShownOps(dlg, IDC_DLG_Graph);
  const std::vector<UiColor> env = UiTest_CanvasPixels(dlg, IDC_DLG_Graph, w, h);
  if (const char* d = std::getenv("CORVAN_SHOTS"); d && *d) {
    UiTest_Screenshot(dlg, std::string(d) + "/datalog_envelope.png");
    gDataLogGraphPolylineOnly = true;
    DataLogGraph_PlotArdo(dlg);
    UiTest_Screenshot(dlg, std::string(d) + "/datalog_polyline.png");
    gDataLogGraphPolylineOnly = false;
  }
  ASSERT_EQ(full.size(), static_cast<size_t>(w * h));
  EXPECT_LT(envelopeOps * 20, polylineOps);
  // Pixel for pixel the same picture, but for the edges of the strokes.
  EXPECT_LT(Differing(full, env, w, h), w * h / 100) << Differing(full, env, w, h);
  EXPECT_LT(Differing(env, full, w, h), w * h / 100) << Differing(env, full, w, h);
  // The spike reaches the top of the plot in its column.
  // Its column: the time axis from minX - 0.2 S to maxX + the legend's margin.
  const Real span = gLogMaxX - gLogMinX;
  const Real right = std::max<Real>(0.2L * span, DataLogGraph_RightMargin(dlg, "Ardo1", gLogMinX, gLogMaxX));
  const int x = static_cast<int>(w * static_cast<double>((0.2L * span + 399.99L) / (1.2L * span + right)));
  const int top = static_cast<int>(h * 0.5 / 6.0);  // y = 5 of 5.5 .. -0.5
  bool red = false;
  for (int dx = -2; dx <= 2; ++dx)
    for (int dy = -1; dy <= 2; ++dy)
      red = red || env[static_cast<size_t>((top + dy) * w + x + dx)] == Ui_Rgb(255, 0, 0);
  EXPECT_TRUE(red);
  Ui_DestroyDialog(dlg);
}

// The graph keeps each envelope's strokes from one redraw to the next: a
// redraw after the frequency scale, the time range or the plot's width
// changed draws what a redraw of a freshly loaded log draws.
TEST_F(Graph, ARedrawWithKeptEnvelopesDrawsWhatAFreshOneDraws) {
  constexpr int32_t kSamples = 20000;
  struct Case {
    const char* what;
    Real maxY, minX, maxX;
    int widthPx;
  };
  const Case cases[] = {
      {"frequency scale", 250, 0, kSamples / 100.0L, 700},
      {"first time shown", 400, 50, kSamples / 100.0L, 700},
      {"last time shown", 400, 0, 150, 700},
      {"plot width", 400, 0, kSamples / 100.0L, 500},
  };
  UiHandle before = GraphDialog(700, 300);
  for (const Case& c : cases) {
    GraphSimulatorLog(kSamples);
    DataLogGraph_ForgetCurves();
    DataLogGraph_PlotArdo(before);
    UiHandle dlg = c.widthPx == 700 ? before : GraphDialog(c.widthPx, 300);
    gLogMaxY = c.maxY;
    gLogMinX = c.minX;
    gLogMaxX = c.maxX;
    int w = 0, h = 0;
    DataLogGraph_PlotArdo(dlg);
    const std::vector<UiColor> kept = UiTest_CanvasPixels(dlg, IDC_DLG_Graph, w, h);
    DataLogGraph_ForgetCurves();
    DataLogGraph_PlotArdo(dlg);
    const std::vector<UiColor> fresh = UiTest_CanvasPixels(dlg, IDC_DLG_Graph, w, h);
    EXPECT_TRUE(kept == fresh) << c.what;
    if (dlg != before) Ui_DestroyDialog(dlg);
  }
  Ui_DestroyDialog(before);
}

TEST_F(Graph, ACurveOfFewSamplesDrawsInOneCallWhatALineToEachSampleDraws) {
  // Fewer samples than twice the columns: each curve a line to each sample,
  // drawn in one call; pixel for pixel the reference of a line each.
  constexpr int32_t kSamples = 500;
  GraphSimulatorLog(kSamples);
  UiHandle dlg = GraphDialog(700, 300);
  int w = 0, h = 0;
  gDataLogGraphPolylineOnly = true;
  DataLogGraph_PlotArdo(dlg);
  const int referenceOps = Ui_CanvasShownOps(dlg, IDC_DLG_Graph);
  const std::vector<UiColor> reference = UiTest_CanvasPixels(dlg, IDC_DLG_Graph, w, h);
  gDataLogGraphPolylineOnly = false;
  DataLogGraph_PlotArdo(dlg);
  const std::vector<UiColor> drawn = UiTest_CanvasPixels(dlg, IDC_DLG_Graph, w, h);
  EXPECT_LT(Ui_CanvasShownOps(dlg, IDC_DLG_Graph) + 2 * kSamples, referenceOps);  // three curves
  EXPECT_TRUE(drawn == reference);
  Ui_DestroyDialog(dlg);
}

TEST_F(Graph, ARangeOfNoWidthOrNoSamplesStillDraws) {
  LogSamples.Dim(10);
  LogSampleCount = 10;
  LogDuration[kLogArdo] = 0.1L;
  gLogSelArdo_Apps1In = 1;
  UiHandle dlg = GraphDialog(300, 200);
  for (Real maxX : {0.0L, 0.01L, 0.1L}) {
    gLogMinX = maxX;
    gLogMaxX = maxX;
    DataLogGraph_PlotArdo(dlg);
    EXPECT_GT(Ui_CanvasShownOps(dlg, IDC_DLG_Graph), 0);
  }
  Ui_DestroyDialog(dlg);
}

// An Ardo log of n samples, channel 1 at count apps1, channel 5 at speed.
void ArdoLog(int32_t n, uint16_t apps1, uint16_t speed) {
  LogSamples.Dim(n);
  LogSampleCount = n;
  for (int32_t s = 1; s <= n; ++s) {
    LogSamples(s, 1) = apps1;
    LogSamples(s, 5) = speed;
  }
  LogDuration[kLogArdo] = gLogMaxX = n / 100.0L;
  gLogMinX = 0;
}

TEST_F(Graph, TheOpeningPassTidiesTheSpeedOnce) {
  ArdoLog(100, 512, 625);
  LogSamples(10, 5) = 3;   // before 95 %: floored to 10
  LogSamples(97, 5) = 3;   // in the last 5 %: the one before
  LogSamples(98, 5) = 0;   // 0 there: 65535
  DataLogGraph_Prepare(kLogArdo, 100);
  EXPECT_EQ(LogSamples(10, 5), 10);
  EXPECT_EQ(LogSamples(97, 5), 625);
  EXPECT_EQ(LogSamples(98, 5), 65535);
  EXPECT_EQ(gLogAutoMaxY, 6250);  // 62500 / 10
  // A wide-band sensor's counts are divided by 4, but not those of a file.
  gPfArdo_WideBandSpeedSensorAMP = 1;
  ArdoLog(100, 512, 625);
  DataLogGraph_Prepare(kLogArdo, 100);
  EXPECT_EQ(LogSamples(50, 5), 156);
  ArdoLog(100, 512, 625);
  gLogFileKind[kLogArdo] = 1;
  DataLogGraph_Prepare(kLogArdo, 100);
  EXPECT_EQ(LogSamples(50, 5), 625);
}

// Opens the Ardo window over the log and runs the steps; the last closes it.
void ArdoWindow(std::vector<std::function<void()>> steps) {
  for (auto& s : steps) UiTest_Then(s);
  DataLogGraph_Ardo_Screen(0);
  EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
}

TEST_F(Graph, AxisAndGuideEntriesAreClipped) {
  ArdoLog(1000, 512, 625);  // 10 s at 100 Hz
  gLogSelArdo_Apps1In = gLogSelArdo_SpeedHz = 1;
  struct Case {
    int id;
    const char* typed;
    const char* shown;
  };
  const Case cases[] = {
      {IDC_DLG_MaxX, "20", "10.00"},  {IDC_DLG_MaxX, "-3", "0.00"},   {IDC_DLG_MaxX, "8", "8.00"},
      {IDC_DLG_MinX, "9", "7.00"},    {IDC_DLG_MinX, "-1", "0.00"},   {IDC_DLG_MaxY, "5000", "100.00"},
      {IDC_DLG_MaxY, "2", "5.00"},    {IDC_DLG_MaxY, "abc", "5.00"},  {IDC_DLG_GuideValue, "7", "5.000"},
      {IDC_DLG_GuideValue, "-2", "0.000"},
  };
  std::vector<std::function<void()>> steps;
  steps.push_back([] {
    EXPECT_EQ(UiTest_Caption(), "Data Log Graph -  ");
    EXPECT_EQ(UiTest_Text(IDC_DLG_MaxX), "10.00");
    EXPECT_EQ(UiTest_Text(IDC_DLG_MaxY), "100.00");
    EXPECT_FALSE(UiTest_Enabled(IDC_DLG_SetSpd1));
    Shot("datalog_graph_ardo");
  });
  for (const Case& c : cases)
    steps.push_back([c] {
      UiTest_Type(c.id, c.typed);
      EXPECT_EQ(UiTest_Text(c.id), c.shown) << c.typed;
    });
  steps.push_back([] {
    UiTest_Click(IDC_DLG_GuideUnit);
    UiTest_Type(IDC_DLG_GuideValue, "500");
    EXPECT_EQ(UiTest_Text(IDC_DLG_GuideValue), "100.000");  // Hz: at most the automatic maximum
    UiTest_Click(IDC_DLG_Update);
  });
  steps.push_back([] { UiTest_Click(IDC_DLG_Exit); });
  ArdoWindow(steps);
  EXPECT_EQ(gLogMaxX, 8);
  EXPECT_EQ(gLogMinX, 0);
  EXPECT_EQ(gLogGuideInHz, 1);
  EXPECT_EQ(gLogGuideValue, 100);
}

TEST_F(Graph, CaptureAveragesTheSamplesShownAndSetsTheChosenSpeeds) {
  ArdoLog(1000, 512, 625);
  for (int32_t s = 501; s <= 1000; ++s) {
    LogSamples(s, 1) = 256;   // 1.25 V
    LogSamples(s, 5) = 1250;  // 50 Hz
  }
  gLogSelArdo_Apps1In = 1;
  ArdoWindow({[] {
                UiTest_Type(IDC_DLG_MinX, "5");
                UiTest_Click(IDC_DLG_Capture);
                EXPECT_TRUE(UiTest_Enabled(IDC_DLG_SetSpd1));
                UiTest_Click(IDC_DLG_SetSpd3);
                Shot("datalog_graph_capture");
              },
              [] { UiTest_Click(IDC_DLG_Exit); }});
  EXPECT_EQ(gLogCaptureCount, 500);  // samples 501 to 1000
  EXPECT_NEAR(static_cast<double>(gLogCapturedAppsV), 1.25, 1e-12);
  EXPECT_NEAR(static_cast<double>(gLogCapturedSpeedHz), 50, 1e-12);
  EXPECT_EQ(gLogSetSpd3, 1);
  EXPECT_EQ(gLogSetSpd1, 0);
  // Nothing shown, nothing captured.
  Msg_ResetRecorder();
  const Real before = gLogCapturedSpeedHz;
  ArdoWindow({[] {
                UiTest_Type(IDC_DLG_MaxX, "0");
                UiTest_Type(IDC_DLG_MinX, "0");
                UiTest_Click(IDC_DLG_Capture);
                EXPECT_FALSE(UiTest_Checked(IDC_DLG_Capture));
                EXPECT_FALSE(UiTest_Enabled(IDC_DLG_SetSpd1));
              },
              [] { UiTest_Click(IDC_DLG_Exit); }});
  EXPECT_EQ(gLogCapturedSpeedHz, before);
  ASSERT_EQ(Msg_Recorded().size(), 1u);
}

// On a 1024 x 768 desktop, at each screen size offered there, the graph
// window opens whole: no scrolling, every button and the "Set Spd" boxes in
// view, and the legend's longest rows ("PWM Duty, 5[V] = 100%" of a
// soft-stop module) whole inside the graph, whose plot area gives way. On a
// desktop with less room (a panel taking 168 px) the window shrinks to it
// and lays itself out there, the graph giving way again.
TEST_F(Graph, OnASmallDesktopTheWindowOpensWholeAtEveryOfferedSize) {
  LogSamples.Dim(100);
  LogSampleCount = 100;
  gPfTess_SoftStopController = 1;
  gLogSelArdo_Apps1In = 1;
  struct Desk {
    int32_t size, height;
  };
  const Desk desks[] = {{1, 768}, {2, 768}, {3, 768}, {4, 768}, {3, 600}, {4, 600}};
  for (const Desk& desk : desks) {
    const int32_t size = desk.size;
    static int height = 0;
    height = desk.height;
    SCOPED_TRACE(std::to_string(size) + " on 1024 x " + std::to_string(height));
    LogDuration[kLogArdo] = gLogMaxX = 1;
    gLogMinX = 0;
    const DialogFontChoice f = ScreenSize_DialogFont(size);
    Ui_SetDialogFont(f.Face, f.Points);
    int32_t base = f.Points;
    Font_Sizes_By_ScreenSize(base);
    UiTest_SetWorkArea(0, 0, 1024, height);
    UiTest_Then([size] {
      const UiHandle d = UiTest_ActiveDialog();
      const UiRect r = UiTest_WindowRect(d);
      EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= 1024 && r.bottom <= height)
          << r.left << "," << r.top << " - " << r.right << "," << r.bottom;
      for (int id : {IDC_DLG_Update, IDC_DLG_AddGraph, IDC_DLG_SaveAs, IDC_DLG_Exit, IDC_DLG_Capture, IDC_DLG_SetSpd1,
                     IDC_DLG_SetSpd4, IDC_DLG_MaxY, IDC_DLG_MinX})
        EXPECT_TRUE(UiTest_ControlInView(d, id)) << std::hex << id;
      // The widest legend row ends inside the graph: its last columns stay white.
      int w = 0, h = 0;
      const std::vector<UiColor> px = UiTest_CanvasPixels(d, IDC_DLG_Graph, w, h);
      ASSERT_EQ(px.size(), static_cast<size_t>(w * h));
      int coloured = 0;
      for (int y = 0; y < h; ++y)
        for (int x = w - 2; x < w; ++x) coloured += px[static_cast<size_t>(y * w + x)] != Ui_Rgb(255, 255, 255);
      EXPECT_EQ(coloured, 0);
      Shot("datalog_graph_1024x" + std::to_string(height) + "_size" + std::to_string(size));
    });
    UiTest_Then([] { UiTest_Click(IDC_DLG_Exit); });
    DataLogGraph_Ardo_Screen(0);
    EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
  }
}

TEST_F(Graph, OtherFamiliesHaveNoCaptureAndAResizeRedraws) {
  LogSamples.Dim(500);
  LogSampleCount = 500;
  for (int32_t s = 1; s <= 500; ++s) LogSamples(s, 8) = 1000;
  LogDuration[kLogShutDown] = gLogMaxX = 5;
  gLogSelSd_SpeedHz = 1;
  gLogGuideValue = 2;  // volts: the plotter draws it, the opening does not
  UiTest_Then([] {
    EXPECT_FALSE(UiTest_Enabled(IDC_DLG_Capture));
    EXPECT_EQ(UiTest_Text(IDC_DLG_MaxY), "62.50");
    int w0 = 0, h0 = 0, w1 = 0, h1 = 0;
    Ui_CanvasSizePx(UiTest_ActiveDialog(), IDC_DLG_Graph, w0, h0);
    Ui_MoveDialog(UiTest_ActiveDialog(), 0, 0, 1000, 500);
    UiTest_Pump();
    // The graph fills the larger window and is drawn again, the guide line included.
    Ui_CanvasSizePx(UiTest_ActiveDialog(), IDC_DLG_Graph, w1, h1);
    EXPECT_GT(w1, w0);
    EXPECT_GT(h1, h0);
    int w = 0, h = 0;
    const std::vector<UiColor> px = UiTest_CanvasPixels(UiTest_ActiveDialog(), IDC_DLG_Graph, w, h);
    const int guideRow = static_cast<int>(h * (5.5 - 2) / 6.0);
    int black = 0;
    for (int x = w / 3; x < w / 2; ++x)
      for (int dy = -1; dy <= 1; ++dy) black += px[static_cast<size_t>((guideRow + dy) * w + x)] == Ui_Rgb(0, 0, 0);
    EXPECT_GT(black, w / 8);
    Shot("datalog_graph_shutdown");
  });
  UiTest_Then([] { UiTest_Click(IDC_DLG_Exit); });
  DataLogGraph_Shutdown_Screen(0);
  EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
  gLogSelTess_Apps1In = 1;
  LogDuration[kLogTessarin] = 5;
  UiTest_Then([] {
    EXPECT_FALSE(UiTest_Enabled(IDC_DLG_SetSpd4));
    Shot("datalog_graph_tessarin");
    UiTest_Click(IDC_DLG_Exit);
  });
  DataLogGraph_Tessarin_Screen(0);
}

// The captured point of the worked example: 12-bit throttle, count 500
// after synchronisation, 100 Hz.
void ExamplePoint() {
  gPfArdo_PctThrottleEnabled = 1;
  gIdleApps1V = gIdleApps2V = 0.5L;
  gWOTApps1V = gWOTApps2V = 4.5L;
  gLogCapturedAppsV = 0.5L + 398.5L * 4 / 819;
  gLogCapturedSpeedHz = 100;
}

TEST_F(Graph, ApplyCapturedMakesSpeedSettingsOfThePoint) {
  ExamplePoint();
  gLogSetSpd1 = gLogSetSpd3 = 1;
  const Real speed2On = gArdoNew.SpeedLimit2OnHz = 7;
  DataLog_ApplyCaptured();
  EXPECT_NEAR(static_cast<double>(gSpeedCalcAppsHeadroom), 421, 1e-9);
  EXPECT_NEAR(static_cast<double>(gArdo_Velomance1Kp), 611.680, 5e-4);
  EXPECT_NEAR(static_cast<double>(gArdo_Velomance1Ki), 184.151, 5e-4);
  EXPECT_NEAR(static_cast<double>(gArdo_Velomance1Kd), 274.281, 5e-4);
  EXPECT_NEAR(static_cast<double>(gArdo_OldSpeedLimit1ONHz), 94.99999881, 1e-7);
  EXPECT_NEAR(static_cast<double>(gArdo_OldSpeedLimit1OFFHz), 85.4999967, 1e-6);
  EXPECT_EQ(gArdoNew.SpeedLimit1OnHz, gArdo_OldSpeedLimit1ONHz);  // classic: speed 1's algorithm is off
  EXPECT_EQ(gArdoNew.SpeedLimit3OffDelayMs, 100);
  EXPECT_EQ(gArdoNew.SpeedLimit1Apps1Dig, 500);
  EXPECT_EQ(gArdoNew.SpeedLimit2OnHz, speed2On);  // not chosen
  EXPECT_EQ(SpeedCalcConstants, (std::array<uint32_t, 4>{8, 1024, 65536, 256}));
  // The extended set goes to every chosen speed when speed 1's is on.
  gArdoNew.Velomance1AlgorithmTurnedON = 1;
  gLogSetSpd1 = gLogSetSpd3 = 0;
  gLogSetSpd2 = 1;
  DataLog_ApplyCaptured();
  EXPECT_EQ(gArdoNew.SpeedLimit2OnHz, 100);
  EXPECT_EQ(gArdoNew.SpeedLimit2OffHz, gArdo_Velomance1Kp);
  EXPECT_EQ(gArdoNew.SpeedLimit2OffDelayMs, gArdo_Velomance1Kd);
  // A wide-band sensor: the gains on a quarter of the speed, the set point on all of it.
  gXds1WideBandSpeedSensorONEnabled = 1;
  const Real kp = gArdo_Velomance1Kp;
  DataLog_ApplyCaptured();
  EXPECT_EQ(gArdo_Velomance1Hz, 100);
  EXPECT_NE(gArdo_Velomance1Kp, kp);
}

TEST_F(Graph, ApplyCapturedWithoutAPointChangesNothing) {
  gLogSetSpd1 = 1;
  gLogCapturedAppsV = gLogCapturedSpeedHz = 0;  // no capture since start
  gArdoNew.SpeedLimit1OnHz = 321;
  gArdo_Velomance1Kp = 9;
  DataLog_ApplyCaptured();
  EXPECT_EQ(gArdoNew.SpeedLimit1OnHz, 321);
  EXPECT_EQ(gArdo_Velomance1Kp, 9);
  EXPECT_TRUE(Real_IsFinite(gArdo_Velomance1Ki));
}

}  // namespace
