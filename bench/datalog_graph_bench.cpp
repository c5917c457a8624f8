// Benchmark of the data-log graph: the redraw of nine curves of 1,000,
// 10,000 and 65,535 samples each (the argument) on a plot 1,000 pixels wide
// (the plotter's drawing and the surface's painting), as the graph draws it
// (envelopes where a curve has more samples than columns) and drawing every
// sample as a polyline, beside its floor measured in the same run.
//
//   first_redraw_ms  the first redraw of a freshly loaded log, which builds
//                    the envelopes; median of the iterations, each in turn
//                    with a later redraw and both floors
//   redraw_ms        a later redraw (median of the iterations)
//   floor_ms         the same picture drawn by QPainter alone: the strokes,
//                    fills and texts the redraw painted (its frame, legend,
//                    grid, curves and guide line, with their pens, fonts and
//                    colours) drawn again from the surface's record into a
//                    new image of the surface's size and format, its pages
//                    touched before the clock starts as those of the
//                    window's back store are (UiTest_CanvasDrawMs):
//                    nothing worked out, since the graph keeps its curves'
//                    envelopes from one redraw to the next; median of the
//                    iterations, each in turn with a redraw
//   ratio            redraw_ms / floor_ms (goal <= 1.5)
//   first_floor_ms   floor_ms and what a first redraw must work out besides:
//                    each curve's lowest and greatest height in each pixel
//                    column, scanned straight from the samples (none at
//                    1,000 samples, where each sample has a column of its
//                    own); median of the iterations
//   first_ratio      first_redraw_ms / first_floor_ms (goal <= 1.5)
//   polyline_ms      every sample as a polyline through the graph; median
//                    of 7; qt_polyline_ms the curves alone the same way
//                    straight with QPainter
//
// Run: build/<dir>/bench/corvan_bench --benchmark_filter=Graph
#include <benchmark/benchmark.h>

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/ui/ui.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_test_harness.h"
#include "screens/datalog/graph_curves.h"
#include "screens/datalog/graph_legend.h"
#include "screens/datalog/log_channels.h"
#include "screens/datalog/log_store.h"
#include "sim/sim.h"

namespace {

UiHandle PrepareGraph(int32_t samples) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  Ui_Start();
  static const UiDialogDef def = {"graph", 0, 0, 1400, 500, UiD_Caption | UiD_Pixels, nullptr, 0};
  UiHandle dlg = Ui_DialogCreate(0, def, nullptr);
  // The plot area is 1 / 1.4 of the surface: 1,000 pixels.
  Ui_AddControl(dlg, {IDC_DLG_Graph, UiKind_Canvas, 0, "", 0, 0, Ui_PxToDuX(dlg, 1400), Ui_PxToDuY(dlg, 500)});
  Ui_DialogShowModeless(dlg);
  LogSamples.Dim(kLogMaxSamples);
  LogSampleCount = samples;
  for (int32_t s = 1; s <= samples; ++s)
    for (int c = 1; c <= 9; ++c) LogSamples(s, c) = Sim_CaptureValue(c - 1, s - 1);
  LogDuration[kLogArdo] = gLogMaxX = samples / 100.0L;
  gLogMinX = 0;
  gLogMaxY = 400;
  LogChannelSel = LogChannelSelFlags{};
  for (int32_t* f : {&gLogSelArdo_Apps1In, &gLogSelArdo_Apps2In, &gLogSelArdo_SpeedAmpVolts, &gLogSelArdo_AdcVolts,
                     &gLogSelArdo_SpeedHz, &gLogSelArdo_Apps1Out, &gLogSelArdo_Apps2Out, &gLogSelArdo_Speed2Hz,
                     &gLogSelArdo_Speed3In})
    *f = 1;
  DataLogGraph_ForgetCurves();
  return dlg;
}

double RedrawMs(UiHandle dlg, bool polyline) {
  gDataLogGraphPolylineOnly = polyline;
  const auto t0 = std::chrono::steady_clock::now();
  DataLogGraph_PlotArdo(dlg);
  UiTest_CanvasPaint(dlg, IDC_DLG_Graph);
  const auto t1 = std::chrono::steady_clock::now();
  gDataLogGraphPolylineOnly = false;
  return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

// The graph's curves alone drawn straight with QPainter into an image of
// the surface's size filled white, with the graph's pen (2 pixels) and its
// colours, in the place the graph draws them (the same mapping of each
// word, the same world), every sample as one polyline; the milliseconds it
// took. The heights of every word of each curve are worked out before the
// clock starts.
double QtPolylineMs() {
  constexpr int kW = 1400, kH = 500;
  struct Curve {
    int channel;
    QColor color;
    std::vector<float> height;  // of each word
  };
  static const std::vector<Curve> curves = [] {
    std::vector<Curve> v;
    for (int n = 1; n <= 20; ++n) {
      const CurveSpec c = DataLogGraph_Curve(kLogArdo, n);
      if (!c.selected || c.map == CurveMap::None) continue;
      const int r = static_cast<int>(c.color & 0xFF), g = static_cast<int>((c.color >> 8) & 0xFF),
                b = static_cast<int>((c.color >> 16) & 0xFF);
      Curve k{c.channel, QColor(r, g, b), std::vector<float>(65536)};
      for (uint32_t w = 0; w < 65536; ++w)
        k.height[w] = static_cast<float>(DataLogGraph_Height(c, static_cast<uint16_t>(w), gLogMaxY, true));
      v.push_back(std::move(k));
    }
    return v;
  }();
  // The graph's world: the samples' time with a margin of 0.2 of the span
  // each side, heights 5.5 (top) to -0.5.
  const double span = static_cast<double>(gLogMaxX - gLogMinX), left = static_cast<double>(gLogMinX) - 0.2 * span;
  const double sx = kW / (1.4 * span), sy = kH / 6.0;
  auto px = [&](double t) { return (t - left) * sx; };
  auto py = [&](double h) { return (5.5 - h) * sy; };
  QImage image(kW, kH, QImage::Format_ARGB32_Premultiplied);
  const auto t0 = std::chrono::steady_clock::now();
  image.fill(Qt::white);
  QPainter p(&image);
  std::vector<QPointF> points;
  const int64_t count = LogSampleCount;
  for (const Curve& c : curves) {
    QPen pen(c.color);
    pen.setWidth(2);
    p.setPen(pen);
    points.clear();
    points.reserve(static_cast<size_t>(count));
    for (int32_t s = 1; s <= count; ++s) points.emplace_back(px((s - 1) / 100.0), py(c.height[LogSamples(s, c.channel)]));
    p.drawPolyline(points.data(), static_cast<int>(points.size()));
  }
  p.end();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// What a first redraw must work out beyond the drawing: each curve's
// lowest and greatest height in each of the plot's 1,000 pixel columns (and
// the sample before them), scanned straight from the samples through a
// table of every word's height made before the clock starts; 0 where every
// sample has a column of its own (no envelope). The milliseconds it took.
double EnvelopeScanMs() {
  constexpr int kColumns = 1000;
  const int64_t count = LogSampleCount;
  if (count <= kColumns) return 0;
  struct Heights {
    int channel;
    std::vector<float> height;  // of each word
  };
  std::vector<Heights> curves;
  for (int n = 1; n <= 20; ++n) {
    const CurveSpec c = DataLogGraph_Curve(kLogArdo, n);
    if (!c.selected || c.map == CurveMap::None) continue;
    Heights h{c.channel, std::vector<float>(65536)};
    for (uint32_t w = 0; w < 65536; ++w)
      h.height[w] = static_cast<float>(DataLogGraph_Height(c, static_cast<uint16_t>(w), gLogMaxY, true));
    curves.push_back(std::move(h));
  }
  std::vector<float> lo(kColumns), hi(kColumns);
  const auto t0 = std::chrono::steady_clock::now();
  for (const Heights& c : curves) {
    for (int col = 0; col < kColumns; ++col) {
      const int64_t a = 1 + col * count / kColumns, b = (col + 1) * count / kColumns;
      float l = c.height[LogSamples(static_cast<int32_t>(std::max<int64_t>(a - 1, 1)), c.channel)], g = l;
      for (int64_t s = a; s <= b; ++s) {
        const float h = c.height[LogSamples(static_cast<int32_t>(s), c.channel)];
        l = std::min(l, h);
        g = std::max(g, h);
      }
      lo[static_cast<size_t>(col)] = l;
      hi[static_cast<size_t>(col)] = g;
    }
    benchmark::DoNotOptimize(lo.data());
    benchmark::DoNotOptimize(hi.data());
  }
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// The median of runs calls of f.
template <typename F>
double MedianMs(int runs, F f) {
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) ms.push_back(f());
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

void BM_DataLogGraphRedraw(benchmark::State& state) {
  UiHandle dlg = PrepareGraph(static_cast<int32_t>(state.range(0)));
  constexpr int kRuns = 7;
  const double polyline = MedianMs(kRuns, [dlg] { return RedrawMs(dlg, true); });
  // A later redraw and its floor, then a first redraw (as of a freshly
  // loaded log) and its floor, in turn, so that the load of the machine
  // falls on all alike.
  std::vector<double> redraws, floors, firsts, firstFloors;
  for (auto _ : state) {
    redraws.push_back(RedrawMs(dlg, false));
    floors.push_back(UiTest_CanvasDrawMs(dlg, IDC_DLG_Graph));
    state.SetIterationTime(redraws.back() / 1000);
    DataLogGraph_ForgetCurves();
    firsts.push_back(RedrawMs(dlg, false));
    firstFloors.push_back(UiTest_CanvasDrawMs(dlg, IDC_DLG_Graph) + EnvelopeScanMs());
  }
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
  };
  const double redraw = median(redraws), floor = median(floors);
  const double first = median(firsts), firstFloor = median(firstFloors);
  const double ratio = floor > 0 ? redraw / floor : 0, firstRatio = firstFloor > 0 ? first / firstFloor : 0;
  constexpr double kGoal = 1.5, kFirstGoal = 1.5;
  state.counters["first_redraw_ms"] = first;
  state.counters["redraw_ms"] = redraw;
  state.counters["floor_ms"] = floor;
  state.counters["ratio"] = ratio;
  state.counters["goal"] = kGoal;
  state.counters["first_floor_ms"] = firstFloor;
  state.counters["first_ratio"] = firstRatio;
  state.counters["first_goal"] = kFirstGoal;
  state.counters["polyline_ms"] = polyline;
  state.counters["qt_polyline_ms"] = MedianMs(kRuns, [] { return QtPolylineMs(); });
  const bool met = ratio > 0 && ratio <= kGoal, firstMet = firstRatio > 0 && firstRatio <= kFirstGoal;
  state.counters["samples"] = static_cast<double>(LogSampleCount);
  state.SetLabel(std::string("floor: QPainter drawing the same picture; redraw ratio <= 1.5: ") + (met ? "met" : "MISSED") +
                 "; first redraw ratio <= 1.5: " + (firstMet ? "met" : "MISSED"));
  Ui_DestroyDialog(dlg);
}
BENCHMARK(BM_DataLogGraphRedraw)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Arg(1000)->Arg(10000)->Arg(kLogMaxSamples);

}  // namespace
