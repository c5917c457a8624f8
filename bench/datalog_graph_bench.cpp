// Benchmark of the data-log graph: the redraw of nine curves of 65,535
// samples each on a plot 1,000 pixels wide (the plotter's drawing and the
// surface's painting), as the graph draws it (envelopes) and drawing every
// sample as a polyline, in the same run.
//
//   first_redraw_ms  the first redraw of a freshly loaded log, which builds
//                    the envelopes (target: under 16 ms); median of 7
//   redraw_ms        a later redraw (mean of the iterations)
//   polyline_ms      every sample as a polyline; median of 7
//   ratio            polyline_ms / redraw_ms: how many times faster a redraw is
//   first_ratio      polyline_ms / first_redraw_ms
//   qt_polyline_ms   QPainter drawing every sample of the nine curves as one
//                    polyline each into an image of the surface's size
//   floor_ms         QPainter drawing the nine curves as min/max envelopes
//                    (the samples of each pixel column reduced to their
//                    least and greatest, then one polyline), the same work
//                    as the graph's redraw done straight with Qt: the floor
//   floor_ratio      redraw_ms / floor_ms; qt_ratio redraw_ms / qt_polyline_ms
//
// Run: build/dev/bench/corvan_bench --benchmark_filter=Graph
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <algorithm>
#include <chrono>
#include <cstdlib>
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

UiHandle PrepareGraph() {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  Ui_Start();
  static const UiDialogDef def = {"graph", 0, 0, 1400, 500, UiD_Caption | UiD_Pixels, nullptr, 0};
  UiHandle dlg = Ui_DialogCreate(0, def, nullptr);
  // The plot area is 1 / 1.4 of the surface: 1,000 pixels.
  Ui_AddControl(dlg, {IDC_DLG_Graph, UiKind_Canvas, 0, "", 0, 0, Ui_PxToDuX(dlg, 1400), Ui_PxToDuY(dlg, 500)});
  Ui_DialogShowModeless(dlg);
  LogSamples.Dim(kLogMaxSamples);
  LogSampleCount = kLogMaxSamples;
  for (int32_t s = 1; s <= kLogMaxSamples; ++s)
    for (int c = 1; c <= 9; ++c) LogSamples(s, c) = Sim_CaptureValue(c - 1, s - 1);
  LogDuration[kLogArdo] = gLogMaxX = kLogMaxSamples / 100.0L;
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

// The nine curves drawn straight with QPainter into an image of the plot's
// surface, every sample (envelope false) or each pixel column's least and
// greatest sample (envelope true); the milliseconds it took.
double QtCurvesMs(bool envelope) {
  constexpr int kW = 1400, kH = 500, kPlot = 1000;
  QImage image(kW, kH, QImage::Format_RGB32);
  image.fill(Qt::white);
  const auto t0 = std::chrono::steady_clock::now();
  QPainter p(&image);
  const double dx = static_cast<double>(kPlot) / kLogMaxSamples, dy = kH / 65536.0;
  std::vector<QPointF> points;
  for (int c = 1; c <= 9; ++c) {
    p.setPen(QColor::fromHsv((c - 1) * 40, 255, 200));  // hues 0 to 320
    points.clear();
    if (!envelope) {
      points.reserve(kLogMaxSamples);
      for (int32_t s = 1; s <= kLogMaxSamples; ++s) points.emplace_back(s * dx, kH - LogSamples(s, c) * dy);
    } else {
      points.reserve(2 * kPlot);
      int32_t s = 1;
      for (int x = 0; x < kPlot; ++x) {
        const int32_t end = static_cast<int32_t>(static_cast<int64_t>(x + 1) * kLogMaxSamples / kPlot);
        uint16_t lo = 0xFFFF, hi = 0;
        for (; s <= end; ++s) {
          lo = std::min(lo, LogSamples(s, c));
          hi = std::max(hi, LogSamples(s, c));
        }
        points.emplace_back(x, kH - lo * dy);
        points.emplace_back(x, kH - hi * dy);
      }
    }
    p.drawPolyline(points.data(), static_cast<int>(points.size()));
  }
  p.end();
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
  UiHandle dlg = PrepareGraph();
  constexpr int kRuns = 7;
  const double first = MedianMs(kRuns, [dlg] {
    DataLogGraph_ForgetCurves();  // as a freshly loaded log
    return RedrawMs(dlg, false);
  });
  const double polyline = MedianMs(kRuns, [dlg] { return RedrawMs(dlg, true); });
  double envelope = 0;
  int runs = 0;
  for (auto _ : state) {
    const double ms = RedrawMs(dlg, false);
    state.SetIterationTime(ms / 1000);
    envelope += ms;
    ++runs;
  }
  const double redraw = runs ? envelope / runs : 0;
  state.counters["first_redraw_ms"] = first;
  state.counters["redraw_ms"] = redraw;
  state.counters["polyline_ms"] = polyline;
  state.counters["ratio"] = redraw > 0 ? polyline / redraw : 0;
  state.counters["first_ratio"] = first > 0 ? polyline / first : 0;
  const double qtPolyline = MedianMs(kRuns, [] { return QtCurvesMs(false); });
  const double qtEnvelope = MedianMs(kRuns, [] { return QtCurvesMs(true); });
  state.counters["qt_polyline_ms"] = qtPolyline;
  state.counters["floor_ms"] = qtEnvelope;
  state.counters["floor_ratio"] = qtEnvelope > 0 ? redraw / qtEnvelope : 0;
  state.counters["qt_ratio"] = qtPolyline > 0 ? redraw / qtPolyline : 0;
  state.SetLabel(first < 16 ? "first redraw target < 16 ms: met" : "first redraw target < 16 ms: MISSED");
  Ui_DestroyDialog(dlg);
}
BENCHMARK(BM_DataLogGraphRedraw)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
