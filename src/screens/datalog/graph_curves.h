// The curves of the data-log graphs and the three plotters that redraw a
// whole graph: scale, white ground, legend and grid, every selected curve,
// then the guide line.
//
// A curve reads one channel of LogSamples and maps each word to a height
// between 0 and 5 (volts, a frequency against the full scale, an on/off
// bit at 4.95, ...). Where a curve has more samples than its plot has pixel
// columns, it is drawn as its envelope: per column one stroke from the
// lowest to the highest height of the samples the column covers (and the
// sample before them, so the strokes join), read from a pyramid of halving
// min/max levels built once per log, so a spike stays visible, the cost
// follows the width and narrowing the time range rescans nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/real.h"
#include "platform/ui/ui.h"

// How a curve turns a word into a height.
enum class CurveMap : uint8_t {
  None,         // no segment (only the pen move)
  Volts,        // 5 w / gAdcFullCount
  VoltsTo495,   // volts, a height above 5 drawn at 4.95
  Frequency,    // 5 min(62500 / w, full scale) / full scale; w = 0 at the top
  CanApps,      // the raw CAN APPS value on the 0 to 5 band
  Accel,        // signed, 0.002929687 g a count, +-12 g over the band
  Direction,    // signed, k w + 2.5
  EngineLoad,   // w / 25
  FuelEconomy,  // w / 512 x 2.35214583 / 5
  EngineSpeed,  // w / 8 / 2000
  Temperature,  // w / 50
  Encoder,      // signed, 5 w / 800
  StepCount,    // signed, 5 w / 200
  Bit,          // 4.95 when bit n is 1, else 0
  AnyBits,      // 4.95 when any bit of the mask is 1, else 0
};

struct CurveSpec {
  bool selected = false;
  int channel = 1;  // 1 to 9
  CurveMap map = CurveMap::None;
  int bit = 0;
  uint16_t mask = 0;
  Real k = 0;  // the factor of a direction
  UiColor color = 0;
};

// Curve n (1 to 20) of a family (kLogTessarin, kLogArdo, kLogShutDown) for
// the feature flags and the selection as they stand.
CurveSpec DataLogGraph_Curve(int family, int n);

// The height of word w under a curve's mapping, frequencies against
// hzFullScale (clipped to it when clipHz). Always finite.
Real DataLogGraph_Height(const CurveSpec& c, uint16_t w, Real hzFullScale, bool clipHz);

// The sample range a plotter draws: first = FIX(100 x gLogMinX) + 1, last =
// FIX(100 x gLogMaxX) (+ 0.01 s when the graph is cut short on the right),
// each through an unsigned 16-bit number, last held to the samples stored.
void DataLogGraph_SampleRange(int family, int32_t& first, int32_t& last);

// The three plotters (dlg: the graph window, whose control IDC_DLG_Graph
// they draw on).
void DataLogGraph_PlotArdo(UiHandle dlg);
void DataLogGraph_PlotTessarin(UiHandle dlg);
void DataLogGraph_PlotShutdown(UiHandle dlg);
void DataLogGraph_Plot(int family, UiHandle dlg);

// What one drawing does: the frame is always drawn; curves between first
// and last against hzFullScale; the guide line when guide.
struct PlotOptions {
  int32_t first = 1, last = 0;
  Real hzFullScale = 0;
  bool clipHz = true;
  bool guide = true;
};
// The options of a plotter call (DataLogGraph_Plot uses them).
PlotOptions DataLogGraph_PlotterOptions(int family);
void DataLogGraph_Draw(int family, UiHandle dlg, const PlotOptions& o);

// Graph volts per raw CAN APPS count of the last guide line drawn in counts.
extern Real gCanAppsVoltsPerCount;

// Samples per pixel column above which a curve is drawn as its envelope.
constexpr int kEnvelopeSamplesPerColumn = 2;
// For the benchmark and the tests: draw every sample as a polyline whatever
// the width, a line to each sample an operation of its own (the reference
// the envelope and the one-call polyline are held against).
extern bool gDataLogGraphPolylineOnly;
// Forgets the envelopes built so far (the store has changed).
void DataLogGraph_ForgetCurves();

// The min/max pyramid of one curve's values. Its levels start at blocks of
// kBlock values (the values inside a block are looked at one by one): half
// the memory of a pyramid from pairs up, for a few more values a range.
class CurveEnvelope {
 public:
  void Build(std::vector<float> values);
  size_t Size() const { return values_.size(); }
  // Lowest and highest value of entries a to b (0-based, inclusive, a <= b < Size()).
  void Range(size_t a, size_t b, float& lo, float& hi) const;

  static constexpr size_t kBlock = 8;

 private:
  std::vector<float> values_;                // the values themselves
  std::vector<std::vector<float>> lo_, hi_;  // [k]: blocks of kBlock * 2^k values
};
