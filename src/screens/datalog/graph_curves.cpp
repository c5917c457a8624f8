// The curve tables of the three plotters, the mappings, the envelopes and
// the drawing (graph_curves.h).
#include "screens/datalog/graph_curves.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/ui/ui_canvas.h"
#include "screens/datalog/graph_legend.h"
#include "screens/datalog/log_channels.h"
#include "screens/datalog/log_store.h"
#include "settings/ardo_settings.h"
#include "settings/can_apps_scaling.h"
#include "settings/feature_flags.h"

// Turns the logged words into the curves of a data-log graph and draws the whole picture on the
// window's canvas. DataLogGraph_Draw sets the scale and the frame, then asks DataLogGraph_Curve
// for rows 1 to 20 and hands the selected ones to DrawCurve, which joins the samples or, where
// they crowd the pixel columns, draws lowest-to-highest strokes. Those strokes come from
// CurveEnvelope pyramids kept in gCache by family and row. The time range, full scales, feature
// flags and selection are shared globals read while drawing. After the stored samples change,
// DataLogGraph_ForgetCurves has to run before the next drawing.
bool gDataLogGraphPolylineOnly = false;

namespace {

// Entry n - 1 is the colour of row n. SdCurve replaces some of them for the shut-down graph.
constexpr UiColor kRowColors[20] = {
    Ui_Rgb(255, 0, 0),     Ui_Rgb(0, 0, 255),     Ui_Rgb(218, 112, 214), Ui_Rgb(0, 128, 0),
    Ui_Rgb(128, 128, 128), Ui_Rgb(178, 34, 34),   Ui_Rgb(0, 0, 139),     Ui_Rgb(144, 238, 144),
    Ui_Rgb(139, 69, 19),   Ui_Rgb(255, 165, 0),   Ui_Rgb(138, 43, 226),  Ui_Rgb(192, 192, 192),
    Ui_Rgb(0, 100, 0),     Ui_Rgb(100, 149, 237), Ui_Rgb(153, 50, 204),  Ui_Rgb(144, 238, 144),
    Ui_Rgb(255, 215, 0),   Ui_Rgb(240, 128, 128), Ui_Rgb(189, 183, 107), Ui_Rgb(188, 143, 143),
};

// bit matters to CurveMap::Bit and k to CurveMap::Direction; the other mappings ignore both. The
// mask stays 0, so an AnyBits curve has to set it afterwards.
CurveSpec Spec(bool selected, int channel, CurveMap map, int bit = 0, Real k = 0) {
  CurveSpec c;
  c.selected = selected;
  c.channel = channel;
  c.map = map;
  c.bit = bit;
  c.k = k;
  return c;
}
CurveSpec BitOf(bool selected, int channel, int bit) { return Spec(selected, channel, CurveMap::Bit, bit); }

// The same row number shows a different signal with and without Gen2ETC, so channel, bit, mapping
// and selection flag have to change together when a row is edited.
CurveSpec ArdoCurve(int n) {
  const bool etc = gPfArdo_Gen2ETC != 0;
  // DrawGuide tests the same two flags, so that the guide line and the APPS curves share one
  // scale. Change both places together.
  const bool can = gPfArdo_CANBasedApps != 0 && gPfArdo_6SpeedSupportZoneStop != 0;
  const bool impact = gPfAcc_ImpactSensorEnabled != 0 || gPfArdo_ExtendedDataStructureFlag == 2;
  const bool accel = gPfArdo_ImpactSensorEnabled != 0;
  const bool j1939 = gPfArdo_DuneValeSAEJ1939CAN != 0, dpf = gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF != 0;
  // Picks the selection flag of a row: the first argument without Gen2ETC, the second with it.
  auto sel = [etc](int32_t off, int32_t on) { return (etc ? on : off) != 0; };
  const CurveMap appsMap = can ? CurveMap::CanApps : CurveMap::Volts;
  switch (n) {
    case 1: return Spec(gLogSelArdo_Apps1In != 0, 1, appsMap);
    case 2: return Spec(gLogSelArdo_Apps2In != 0, 2, appsMap);
    case 3:
      // The impact sensor is tested before the CAN mappings, so it wins when both are enabled. The
      // factor 2.3 takes effect for Direction; Accel has its own constant.
      if (impact) return Spec(sel(gLogSelArdo_SpeedAmpVolts, gLogSelArdo_DcDcVolts), 3,
                              accel ? CurveMap::Accel : CurveMap::Direction, 0, 2.3L);
      return Spec(sel(gLogSelArdo_SpeedAmpVolts, gLogSelArdo_DcDcVolts), 3,
                  j1939 || dpf ? CurveMap::EngineLoad : CurveMap::Volts);
    case 4:
      if (impact) return Spec(sel(gLogSelArdo_AdcVolts, gLogSelArdo_MotorCurrent), 4,
                              accel ? CurveMap::Accel : CurveMap::Direction, 0, 2.25L);
      return Spec(sel(gLogSelArdo_AdcVolts, gLogSelArdo_MotorCurrent), 4, j1939 ? CurveMap::FuelEconomy : CurveMap::Volts);
    case 5: return Spec(gLogSelArdo_SpeedHz != 0, 5, CurveMap::Frequency);
    case 6: return Spec(sel(gLogSelArdo_Apps1Out, gLogSelArdo_Encoder), 6, etc ? CurveMap::Encoder : appsMap);
    case 7: return Spec(sel(gLogSelArdo_Apps2Out, gLogSelArdo_StepCounter), 7, etc ? CurveMap::StepCount : appsMap);
    // With Gen2ETC, rows 14 to 20 read channel 8 as status bits, so this row is not selected then.
    case 8: {
      CurveMap m = CurveMap::Frequency;
      if (impact) m = accel ? CurveMap::Accel : CurveMap::Frequency;
      else if (j1939 || dpf) m = CurveMap::EngineSpeed;
      return Spec(!etc && gLogSelArdo_Speed2Hz != 0, 8, m);
    }
    case 9: return BitOf(sel(gLogSelArdo_Speed2In, gLogSelArdo_Speed3In), 9, etc ? 1 : 7);
    case 10: return BitOf(sel(gLogSelArdo_Speed3In, gLogSelArdo_Ign), 9, etc ? 8 : (gPfArdo_ElectricForkLift != 0 ? 9 : 15));
    case 11: return BitOf(sel(gLogSelArdo_IdleUp1In, gLogSelArdo_DcDcOn), 9, etc ? 4 : 9);
    case 12: return BitOf(sel(gLogSelArdo_IdleUp2In, gLogSelArdo_MotorInit), 9, 3);
    case 13: return BitOf(sel(gLogSelArdo_IdleUp3In, gLogSelArdo_AppsFault), 9, etc ? 15 : 8);
    case 14: return BitOf(sel(gLogSelArdo_ParkIn, gLogSelArdo_BatteryFault), etc ? 8 : 9, etc ? 4 : 2);
    case 15: return BitOf(sel(gLogSelArdo_IgnFeedOut, gLogSelArdo_DcDcFault), etc ? 8 : 9, etc ? 5 : 10);
    case 16: return BitOf(sel(gLogSelArdo_IdleWarnOut, gLogSelArdo_MotorIndexFault), etc ? 8 : 9, etc ? 6 : 11);
    case 17: return BitOf(sel(gLogSelArdo_SdWarnOut, gLogSelArdo_MotorCurrentFault), etc ? 8 : 9, etc ? 7 : 12);
    case 18: return BitOf(sel(gLogSelArdo_AppsFault, gLogSelArdo_EncPulseFault), etc ? 8 : 9, etc ? 10 : 14);
    // Rows 19 and 20 exist with Gen2ETC alone; without it they are unselected whatever their flags
    // say.
    case 19: return BitOf(etc && gLogSelArdo_EncCounterFault != 0, 8, 11);
    default: return BitOf(etc && gLogSelArdo_EncIndexFault != 0, 8, 12);
  }
}

// Built like ArdoCurve, with sel choosing between the two flags of a row. The on/off rows 9 to 18
// stay on channel 9 in both cases, and just the bit number moves.
CurveSpec TessCurve(int n) {
  const bool etc = gPfArdo_Gen2ETC != 0;
  auto sel = [etc](int32_t off, int32_t on) { return (etc ? on : off) != 0; };
  switch (n) {
    case 1: return Spec(gLogSelTess_Apps1In != 0, 1, CurveMap::Volts);
    case 2: return Spec(gLogSelTess_Apps2In != 0, 2, CurveMap::Volts);
    case 3: return Spec(sel(gLogSelTess_SpeedAmpVolts, gLogSelTess_DcDcVolts), 3, CurveMap::Volts);
    case 4: return Spec(sel(gLogSelTess_AdcVolts, gLogSelTess_MotorCurrent), 4, CurveMap::Volts);
    case 5: return Spec(gLogSelTess_SpeedHz != 0, 5, CurveMap::Frequency);
    case 6: return Spec(sel(gLogSelTess_Apps1Out, gLogSelTess_Encoder), 6, etc ? CurveMap::Encoder : CurveMap::Volts);
    case 7: return Spec(sel(gLogSelTess_Apps2Out, gLogSelTess_StepCounter), 7, etc ? CurveMap::StepCount : CurveMap::Volts);
    case 8:
      // The tilt flag alone is not enough: one of the two controllers that use the tilt signal
      // must be enabled too.
      return Spec(gLogSelTess_TiltVolts != 0 && (gPfTess_MastLimitController != 0 || gPfTess_SoftStopController != 0), 8,
                  CurveMap::VoltsTo495);
    case 9: return BitOf(sel(gLogSelTess_FwdGearOut, gLogSelTess_OkToShift), 9, etc ? 5 : 7);
    case 10: return BitOf(sel(gLogSelTess_Speed3In, gLogSelTess_Ign), 9, etc ? 8 : 15);
    case 11: return BitOf(sel(gLogSelTess_RevGearOut, gLogSelTess_Aux), 9, 9);
    case 12: return BitOf(sel(gLogSelTess_RevGearIn, gLogSelTess_FwdGearIn), 9, etc ? 12 : 3);
    case 13: return BitOf(sel(gLogSelTess_FwdGearIn, gLogSelTess_RevGearIn), 9, etc ? 13 : 8);
    case 14: return BitOf(sel(gLogSelTess_AuxIn, gLogSelTess_FwdGearOut), 9, etc ? 10 : 2);
    case 15: return BitOf(sel(gLogSelTess_Fwd2GearOut, gLogSelTess_RevGearOut), 9, etc ? 11 : 10);
    case 16: return BitOf(gLogSelTess_NeutralOut != 0, 9, etc ? 7 : 11);
    case 17: return BitOf(gLogSelTess_Fault != 0, 9, etc ? 14 : 12);
    case 18: return BitOf(gLogSelTess_AppsFault != 0, 9, etc ? 15 : 14);
    case 19: {
      // One row stands for five bits of channel 8 and is high when at least one is set. Without
      // Gen2ETC the mapping is None, so a selected row moves the pen and draws no segment.
      CurveSpec c = Spec(gLogSelTess_MotorFaults != 0, 8, etc ? CurveMap::AnyBits : CurveMap::None);
      // Bits 6, 7, 10, 11 and 12 together give 0x1CC0.
      c.mask = (1u << 6) | (1u << 7) | (1u << 10) | (1u << 11) | (1u << 12);
      return c;
    }
    default: return Spec(false, 9, CurveMap::None);
  }
}

// color arrives holding the row's colour from kRowColors and is overwritten where this graph
// differs, in some rows only with the CAN capability.
CurveSpec SdCurve(int n, UiColor& color) {
  const bool can = gPfSd_CANCapabilityFlag != 0;
  // The first flag selects the row in any case; the second counts only with the CAN capability.
  auto either = [can](int32_t first, int32_t canFlag) { return first != 0 || (can && canFlag != 0); };
  const CurveMap temp = can ? CurveMap::Temperature : CurveMap::Volts;
  switch (n) {
    case 1: return Spec(gLogSelSd_Apps1In != 0, 1, CurveMap::Volts);
    case 2: return Spec(gLogSelSd_Apps2In != 0, 2, CurveMap::Volts);
    case 3: return Spec(gLogSelSd_TransTempVolts != 0, 3, temp);
    case 4: return Spec(gLogSelSd_CoolantTempVolts != 0, 4, temp);
    case 5: return Spec(gLogSelSd_FuelLevelVolts != 0, 5, CurveMap::Volts);
    case 6: return Spec(gLogSelSd_Apps1Out != 0, 6, CurveMap::Volts);
    case 7: return Spec(gLogSelSd_Apps2Out != 0, 7, CurveMap::Volts);
    case 8: if (can) color = Ui_Rgb(255, 165, 0); return Spec(gLogSelSd_SpeedHz != 0, 8, CurveMap::Frequency);
    case 9: return BitOf(either(gLogSelSd_NC, gLogSelSd_Speed2In), 9, can ? 1 : 15);
    case 10: if (can) color = Ui_Rgb(255, 69, 0); return BitOf(either(gLogSelSd_ExtraIn, gLogSelSd_Speed3In), 9, can ? 15 : 7);
    case 11: if (can) color = Ui_Rgb(75, 0, 130); return BitOf(gLogSelSd_ParkBrakeIn != 0, 9, 9);
    case 12: if (can) color = Ui_Rgb(144, 238, 144); return BitOf(either(gLogSelSd_Aux2In, gLogSelSd_SeatSwitchIn), 9, can ? 7 : 3);
    case 13: color = Ui_Rgb(0, 128, 128); return BitOf(gLogSelSd_OilPressIn != 0, 9, 8);
    case 14: if (can) color = Ui_Rgb(192, 192, 192); return BitOf(either(gLogSelSd_Aux3In, gLogSelSd_SeatBeltIn), 9, 2);
    case 15: return BitOf(gLogSelSd_IgnFeedOut != 0, 9, 10);
    case 16: if (can) color = Ui_Rgb(188, 143, 143); return BitOf(either(gLogSelSd_IdleWarnOut, gLogSelSd_Apps2IdleSwOut), 9, can ? 3 : 11);
    case 17: color = Ui_Rgb(255, 20, 147); return BitOf(can && gLogSelSd_FuelWarnOut != 0, 9, 4);
    case 18: color = Ui_Rgb(255, 215, 0); return BitOf(gLogSelSd_SdWarnOut != 0, 9, 12);
    case 19: return BitOf(can && gLogSelSd_CanFault != 0, 9, 5);
    default: color = Ui_Rgb(240, 128, 128); return BitOf(gLogSelSd_AppsFault != 0, 9, 14);
  }
}

Real AdcFull() { return gAdcFullCount != 0 ? gAdcFullCount : 1024; }

// 62500 / w in hertz for every word (w = 0: infinity), worked out once.
const std::vector<float>& HertzOfWord() {
  // The table has an entry for all 65536 values of a 16-bit word, so a lookup needs no range
  // check. Word 0 has its own entry because the division has no result there; FrequencyHeight puts
  // infinity at the top.
  static const std::vector<float> table = [] {
    std::vector<float> t(65536);
    t[0] = std::numeric_limits<float>::infinity();
    for (uint32_t w = 1; w < t.size(); ++w) t[w] = static_cast<float>(62500.0L / w);
    return t;
  }();
  return table;
}

// The values a curve's envelope keeps, one per sample: the height, or for a
// frequency the hertz (the height follows from them by a rising map at any
// full scale). The common mappings get a loop of their own; each gives the
// float DataLogGraph_Height gives (volts: 5 w over a power of two is exact
// in single precision too).
std::vector<float> EnvelopeValues(const CurveSpec& c) {
  // A negative sample count is treated as an empty log.
  const int32_t n = std::max<int32_t>(LogSampleCount, 0);
  std::vector<float> v(static_cast<size_t>(n));
  auto fill = [&](auto value) {
    // Samples are numbered from 1 and the values from 0, so sample s lands in entry s - 1.
    for (int32_t s = 1; s <= n; ++s) v[static_cast<size_t>(s - 1)] = value(LogSamples(s, c.channel));
  };
  const Real full = AdcFull();
  const uint16_t fullCount = static_cast<uint16_t>(full);
  // The comparison with fullCount rejects a fraction or a count beyond 16 bits. A power of two
  // shares no bit with the number below it: 1024 & 1023 is 0.
  const bool powerOfTwo = full == fullCount && (fullCount & (fullCount - 1)) == 0;
  switch (c.map) {
    case CurveMap::Frequency: {
      const std::vector<float>& hz = HertzOfWord();
      fill([&hz](uint16_t w) { return hz[w]; });
      break;
    }
    case CurveMap::Volts:
      if (powerOfTwo) {
        // The largest product, 5 x 65535 = 327675, fits the 24-bit precision of a float, and
        // scaling by a power of two changes only the exponent.
        const float perCount = 1.0f / fullCount;  // a power of two: 5 w times it is exact
        fill([perCount](uint16_t w) { return static_cast<float>(5 * w) * perCount; });
        break;
      }
      fill([&c](uint16_t w) { return static_cast<float>(DataLogGraph_Height(c, w, 1, true)); });
      break;
    case CurveMap::Bit: {
      const float on = static_cast<float>(4.95L);
      // The quick loop is taken only for bit numbers 0 to 15; another number fails the comparison
      // below and goes through DataLogGraph_Height.
      const unsigned bit = static_cast<unsigned>(c.bit) & 15u;
      if (static_cast<unsigned>(c.bit) == bit) {
        fill([on, bit](uint16_t w) { return ((w >> bit) & 1u) != 0 ? on : 0.0f; });
        break;
      }
      fill([&c](uint16_t w) { return static_cast<float>(DataLogGraph_Height(c, w, 1, true)); });
      break;
    }
    default:
      // The full scale of 1 passed here has no effect, because frequencies, the one mapping that
      // uses it, were handled above.
      fill([&c](uint16_t w) { return static_cast<float>(DataLogGraph_Height(c, w, 1, true)); });
      break;
  }
  return v;
}

// Gives 5 x hz / full scale: 62500 / 1250 = 50 Hz against 200 Hz is 1.25. A full scale that is
// zero, negative or not finite puts a positive frequency at the top and the rest at 0. Without
// clip a frequency above full scale gives a height above 5. The result must keep rising with hz,
// since the envelope maps its lowest and highest hertz through it.
Real FrequencyHeight(Real hz, Real fullScale, bool clip) {
  if (!(fullScale > 0) || !Real_IsFinite(fullScale)) return hz > 0 ? 5 : 0;
  if (!Real_IsFinite(hz)) return 5;
  if (clip && hz > fullScale) hz = fullScale;
  return 5 * hz / fullScale;
}

// Frequency envelopes hold hertz and are scaled here, so a new full scale needs no new pyramid.
// For the other mappings the stored value is already the height.
Real HeightOfEnvelopeValue(const CurveSpec& c, float v, Real hzFullScale, bool clipHz) {
  if (c.map == CurveMap::Frequency) return FrequencyHeight(v, hzFullScale, clipHz);
  return v;
}

// The strokes an envelope was last drawn with: a redraw of the same range
// over the same columns and frequency scale draws them again as they were.
struct CurveStrokes {
  // Cleared whenever the envelope is rebuilt, since the strokes were read from the old one.
  bool valid = false;
  int32_t first = 0, last = 0;
  int columns = 0;
  Real hzFullScale = 0;
  bool clipHz = false;
  std::vector<double> xy;  // as Ui_CanvasLines takes them
};

// One curve's pyramid with the mapping and store generation it was built for, and the strokes last
// read from it.
struct CachedCurve {
  bool valid = false;
  int family = -1, n = 0;
  uint64_t generation = 0;
  CurveSpec spec;
  CurveEnvelope env;
  CurveStrokes strokes;
};
// Three families of 20 rows, indexed by family x 20 + n - 1, so family has to be 0, 1 or 2 and n 1
// to 20.
std::array<CachedCurve, 60> gCache;
uint64_t gStoreGeneration = 1;

// Compares the fields that shape the heights. Selection and colour are left out, so a recoloured
// curve keeps its pyramid.
bool SameMapping(const CurveSpec& a, const CurveSpec& b) {
  return a.channel == b.channel && a.map == b.map && a.bit == b.bit && a.mask == b.mask && a.k == b.k;
}

// Returns the slot of a curve, rebuilding its pyramid when it was forgotten, the store generation
// moved on, the mapping changed or the sample count differs. The reference stays good because the
// cache is a fixed array, but a later call for the same slot may refill it.
CachedCurve& EnvelopeOf(int family, int n, const CurveSpec& c) {
  CachedCurve& e = gCache[static_cast<size_t>(family * 20 + (n - 1))];
  if (!e.valid || e.generation != gStoreGeneration || !SameMapping(e.spec, c) ||
      e.env.Size() != static_cast<size_t>(LogSampleCount)) {
    // The pyramid covers the whole log, not the range on screen, so zooming reuses it.
    e.env.Build(EnvelopeValues(c));
    e.strokes.valid = false;
    e.valid = true;
    e.family = family;
    e.n = n;
    e.generation = gStoreGeneration;
    e.spec = c;
  }
  return e;
}

void Line(UiHandle dlg, Real x, Real y, UiColor color) {
  Ui_CanvasLineTo(dlg, IDC_DLG_Graph, static_cast<double>(x), static_cast<double>(y), color);
}

// A family that is neither Tessarin nor shut-down counts as Ardo1, the same fallback
// DataLogGraph_Curve uses.
const char* ProductWord(int family) {
  return family == kLogTessarin ? "Tessarin" : family == kLogShutDown ? "ShutDown" : "Ardo1";
}

// Draws one curve in one of three ways: a line per sample for the reference, one batched polyline
// when the samples are few, or a stroke per pixel column from the envelope.
void DrawCurve(UiHandle dlg, int family, int n, const CurveSpec& c, const PlotOptions& o, int columns) {
  // The pen starts on the zero line at the left edge, so a curve opens with a segment from there
  // to its first sample.
  Ui_CanvasMoveTo(dlg, IDC_DLG_Graph, static_cast<double>(gLogMinX), 0);
  const int32_t first = std::max<int32_t>(o.first, 1), last = std::min(o.last, LogSampleCount);
  if (c.map == CurveMap::None || first > last) return;
  // 64 bits, because col * count below can pass the 32-bit range: 2,000,000 samples times 2000
  // columns is 4,000,000,000.
  const int64_t count = last - first + 1;
  if (gDataLogGraphPolylineOnly) {
    // The reference drawing: a line to each sample, an operation each.
    for (int32_t i = first; i <= last; ++i)
      Line(dlg, (i - 1) / 100.0L, DataLogGraph_Height(c, LogSamples(i, c.channel), o.hzFullScale, o.clipHz), c.color);
    return;
  }
  // Static so that its memory is reused from curve to curve; it has to be emptied before each use.
  static std::vector<double> xy;
  xy.clear();
  // With 800 columns, up to 1600 samples are joined directly and 1601 go to the envelope. A plot
  // without columns also comes here, which keeps the divisions by columns below from dividing by
  // zero.
  if (columns <= 0 || count <= static_cast<int64_t>(kEnvelopeSamplesPerColumn) * columns) {
    // Sample to sample from the pen's place, the whole curve in one
    // drawing call: the segments a line to each sample would draw.
    xy.reserve(4 * static_cast<size_t>(count));
    double px = static_cast<double>(gLogMinX), py = 0;
    for (int32_t i = first; i <= last; ++i) {
      // Samples are a hundredth of a second apart and sample 1 lies at time 0.
      const double x = static_cast<double>((i - 1) / 100.0L);
      const double y = static_cast<double>(DataLogGraph_Height(c, LogSamples(i, c.channel), o.hzFullScale, o.clipHz));
      xy.insert(xy.end(), {px, py, x, y});
      px = x;
      py = y;
    }
    Ui_CanvasLines(dlg, IDC_DLG_Graph, xy, c.color);
    // Puts the pen on the last sample, where a line to each sample would have left it.
    Ui_CanvasMoveTo(dlg, IDC_DLG_Graph, px, py);
    return;
  }
  CachedCurve& cached = EnvelopeOf(family, n, c);
  const CurveEnvelope& env = cached.env;
  // Draws the opening segment from the zero line, as the polyline has it. It is not part of the
  // stored strokes, so it comes before the test for reusing them.
  Line(dlg, (first - 1) / 100.0L, DataLogGraph_Height(c, LogSamples(first, c.channel), o.hzFullScale, o.clipHz), c.color);
  CurveStrokes& strokes = cached.strokes;
  // Colour is not compared because it is passed anew with the stored strokes.
  if (strokes.valid && strokes.first == first && strokes.last == last && strokes.columns == columns &&
      strokes.hzFullScale == o.hzFullScale && strokes.clipHz == o.clipHz) {
    Ui_CanvasLines(dlg, IDC_DLG_Graph, strokes.xy, c.color);
    return;
  }
  // Each column a line from its lowest to its highest value, the whole
  // curve in one drawing call.
  xy.reserve(4 * static_cast<size_t>(columns));
  for (int col = 0; col < columns; ++col) {
    // Splits the samples over the columns without gap or overlap, the rounding spreading the
    // remainder. Ten samples from 1 over 4 columns give 1-2, 3-5, 6-7 and 8-10.
    const int64_t a = first + col * count / columns, b = first + (col + 1) * count / columns - 1;
    if (b < a) continue;
    float lo = 0, hi = 0;
    // Starts one sample early, though not before first, and turns sample numbers into 0-based
    // entries. For samples 3 to 5 it reads entries 1 to 4, which are samples 2 to 5.
    env.Range(static_cast<size_t>(std::max<int64_t>(a - 1, first) - 1), static_cast<size_t>(b - 1), lo, hi);
    // The middle of the column's own samples in seconds: for samples 3 to 5 it is (2 + 4) / 200 =
    // 0.03, the time of sample 4.
    const double x = static_cast<double>(((a - 1) + (b - 1)) / 200.0L);
    xy.insert(xy.end(), {x, static_cast<double>(HeightOfEnvelopeValue(c, lo, o.hzFullScale, o.clipHz)), x,
                         static_cast<double>(HeightOfEnvelopeValue(c, hi, o.hzFullScale, o.clipHz))});
  }
  Ui_CanvasLines(dlg, IDC_DLG_Graph, xy, c.color);
  strokes.valid = true;
  strokes.first = first;
  strokes.last = last;
  strokes.columns = columns;
  strokes.hzFullScale = o.hzFullScale;
  strokes.clipHz = o.clipHz;
  // A copy, because the next curve empties the shared buffer.
  strokes.xy = xy;
}

// Turns the guide value into a height on the 0 to 5 band according to its unit: hertz, raw CAN
// APPS counts or volts. The value is first held to its scale, so the line stays within the band.
void DrawGuide(UiHandle dlg, int family) {
  Real g = gLogGuideValue;
  Real y;
  if (gLogGuideInHz != 0) {
    g = std::clamp<Real>(g, 0, std::max<Real>(gLogMaxY, 0));
    y = gLogMaxY > 0 ? 5 * g / gLogMaxY : 0;
  } else if (family == kLogArdo && gPfArdo_CANBasedApps != 0 && gPfArdo_6SpeedSupportZoneStop != 0) {
    g = std::min(g, gCanAppsFullScale);
    // A negative lower end moves zero counts to the middle of the band. With ends of -1000 and
    // 1000, a count is worth 5 / 2000 = 0.0025 and a guide at 400 lies at 1 + 2.5 = 3.5, the
    // height DataLogGraph_Height gives that count.
    if (gCanAppsNegFullScale < 0) {
      const Real d = gCanAppsFullScale - gCanAppsNegFullScale;
      gCanAppsVoltsPerCount = d > 0 ? 5 / d : 0;
      g = std::max(g, gCanAppsNegFullScale);
      y = gCanAppsVoltsPerCount * g + 2.5L;
    } else {
      gCanAppsVoltsPerCount = gCanAppsFullScale > 0 ? 5 / gCanAppsFullScale : 0;
      g = std::max<Real>(g, 0);
      y = gCanAppsVoltsPerCount * g;
    }
  } else {
    g = std::clamp<Real>(g, 0, 5);
    y = g;
  }
  // The transmission-lock and shut-down graphs draw a guide only above 0.
  if (family != kLogArdo && !(g > 0)) return;
  Ui_CanvasMoveTo(dlg, IDC_DLG_Graph, static_cast<double>(gLogMinX), static_cast<double>(y));
  Line(dlg, gLogMaxX, y, Ui_Rgb(0, 0, 0));
  Ui_CanvasRefresh(dlg, IDC_DLG_Graph);
}

}  // namespace

// Set by DrawGuide when the guide is in counts. The curves do not read it; DataLogGraph_Height
// works out its own ratio.
Real gCanAppsVoltsPerCount = 0;

void CurveEnvelope::Build(std::vector<float> values) {
  values_ = std::move(values);
  // Level 0: the lowest and highest of each block of kBlock values (the
  // last block may be short); each further level from the one below. The
  // levels of the log before keep their memory.
  const size_t blocks = (values_.size() + kBlock - 1) / kBlock;
  size_t levels = 0;
  // Counts the levels by halving, rounded up, down to a single block. 100 values make 13 blocks
  // and levels of 13, 7, 4, 2 and 1, so five.
  for (size_t size = blocks; size > 0; size = size > 1 ? (size + 1) / 2 : 0) ++levels;
  lo_.resize(levels);
  hi_.resize(levels);
  if (levels == 0) return;
  lo_[0].resize(blocks);
  hi_[0].resize(blocks);
  for (size_t j = 0; j < blocks; ++j) {
    const size_t end = std::min(values_.size(), (j + 1) * kBlock);
    // Rounding the block count up without overshoot means a block holds at least one value, so its
    // first can seed both ends.
    float l = values_[j * kBlock], h = l;
    for (size_t i = j * kBlock + 1; i < end; ++i) {
      l = std::min(l, values_[i]);
      h = std::max(h, values_[i]);
    }
    lo_[0][j] = l;
    hi_[0][j] = h;
  }
  size_t size = blocks;
  for (size_t k = 1; k < levels; ++k) {
    const std::vector<float>& pl = lo_[k - 1];
    const std::vector<float>& ph = hi_[k - 1];
    const size_t half = (size + 1) / 2;
    std::vector<float>& l = lo_[k];
    std::vector<float>& h = hi_[k];
    l.resize(half);
    h.resize(half);
    for (size_t j = 0; j < size / 2; ++j) {
      l[j] = std::min(pl[2 * j], pl[2 * j + 1]);
      h[j] = std::max(ph[2 * j], ph[2 * j + 1]);
    }
    // An odd last block has no partner and is carried up alone: of 13 blocks, number 12 becomes
    // number 6 of the level above.
    if (size % 2 != 0) {
      l[half - 1] = pl[size - 1];
      h[half - 1] = ph[size - 1];
    }
    size = half;
  }
}

// Scans the loose values at both ends and climbs the pyramid for the blocks between, so the cost
// grows with the logarithm of the range. A range outside the values leaves lo at plus and hi at
// minus infinity.
void CurveEnvelope::Range(size_t a, size_t b, float& lo, float& hi) const {
  lo = std::numeric_limits<float>::infinity();
  hi = -std::numeric_limits<float>::infinity();
  if (a > b || b >= values_.size()) return;
  auto scan = [&](size_t from, size_t to) {  // values from to to - 1
    for (size_t i = from; i < to; ++i) {
      lo = std::min(lo, values_[i]);
      hi = std::max(hi, values_[i]);
    }
  };
  // The whole blocks inside the range go by the levels, the values before
  // and after them one by one.
  size_t first = (a + kBlock - 1) / kBlock, end = (b + 1) / kBlock;
  // Also catches end = 0, where end - 1 below would wrap round.
  if (first >= end) {
    scan(a, b + 1);
    return;
  }
  scan(a, first * kBlock);
  scan(end * kBlock, b + 1);
  size_t last = end - 1;
  // Climb while first and last + 1 sit on block edges of the next level up.
  size_t level = 0;
  while (first <= last) {
    const std::vector<float>& l = lo_[level];
    const std::vector<float>& h = hi_[level];
    // An odd first is the right half of its pair; the pair's entry one level up would bring in
    // values before the range, so the block is taken here.
    if ((first & 1) != 0 || first == last) {
      lo = std::min(lo, l[first]);
      hi = std::max(hi, h[first]);
      ++first;
      if (first > last) break;
    }
    // In the same way an even last is the left half of its pair, and its parent would reach past
    // the range.
    if ((last & 1) == 0) {
      lo = std::min(lo, l[last]);
      hi = std::max(hi, h[last]);
      // last is unsigned and must not be lowered past 0.
      if (last == 0) break;
      --last;
      if (first > last) break;
    }
    // first is now even and last odd, so halving both names exactly the same blocks one level up.
    // Blocks 1 to 6, with 1 and 6 already taken, leave 2 to 5, which are entries 1 to 2 above.
    first >>= 1;
    last >>= 1;
    ++level;
  }
}

// n outside 1 to 20 is held to the nearest row. The colour is stored last, after SdCurve has had
// the chance to replace it.
CurveSpec DataLogGraph_Curve(int family, int n) {
  n = std::clamp(n, 1, 20);
  UiColor color = kRowColors[n - 1];
  CurveSpec c = family == kLogTessarin ? TessCurve(n) : family == kLogShutDown ? SdCurve(n, color) : ArdoCurve(n);
  c.color = color;
  return c;
}

Real DataLogGraph_Height(const CurveSpec& c, uint16_t w, Real hzFullScale, bool clipHz) {
  // The same word read unsigned and signed: 0xFFFF is 65535 as u and -1 as s.
  const Real u = w, s = static_cast<int16_t>(w);
  switch (c.map) {
    case CurveMap::None: return 0;
    case CurveMap::Volts: return 5 * u / AdcFull();
    case CurveMap::VoltsTo495: {
      const Real y = 5 * u / AdcFull();
      return y > 5 ? 4.95L : y;
    }
    // Word 0 goes straight to the top, which also avoids dividing by it.
    case CurveMap::Frequency: return w == 0 ? 5 : FrequencyHeight(62500.0L / u, hzFullScale, clipHz);
    case CurveMap::CanApps: {
      // With a negative lower end the word is signed and zero lies at 2.5; otherwise it is
      // unsigned and starts at 0. A span that is not positive gives the zero height instead of a
      // division.
      if (gCanAppsNegFullScale < 0) {
        const Real d = gCanAppsFullScale - gCanAppsNegFullScale;
        return d > 0 ? 5 * s / d + 2.5L : 2.5L;
      }
      return gCanAppsFullScale > 0 ? 5 * u / gCanAppsFullScale : 0;
    }
    // 24 g span the 5 units around 2.5: a word of 1024 is about 3 g, so 0.625 above the middle, or
    // 3.125.
    case CurveMap::Accel: return 0.002929687L * s * 5 / 24 + 2.5L;
    case CurveMap::Direction: return c.k * s + 2.5L;
    case CurveMap::EngineLoad: return u / 25;
    case CurveMap::FuelEconomy: return u / 512 * 2.35214583L / 5;
    case CurveMap::EngineSpeed: return u / 8 / 2000;
    case CurveMap::Temperature: return u / 50;
    // Signed, so a negative position falls below the zero line: 800 gives 5 and -80 gives -0.5.
    case CurveMap::Encoder: return 5 * s / 800;
    case CurveMap::StepCount: return 5 * s / 200;
    case CurveMap::Bit: return ((w >> c.bit) & 1u) != 0 ? 4.95L : 0;
    case CurveMap::AnyBits: return (w & c.mask) != 0 ? 4.95L : 0;
  }
  return 0;
}

void DataLogGraph_SampleRange(int family, int32_t& first, int32_t& last) {
  first = Low16(Real_Fix(100 * gLogMinX)) + 1;
  const Real duration = LogDuration[static_cast<size_t>(std::clamp(family, 0, 3))];
  // Sample i lies at (i - 1) / 100 s, so the sample at the right edge is one past 100 x gLogMaxX;
  // the added 0.01 s takes it in when the graph stops before the log's end. At full duration there
  // is no such extra sample.
  last = Low16(Real_Fix(100 * (gLogMaxX >= duration ? gLogMaxX : gLogMaxX + 0.01L)));
  last = std::min(last, LogSampleCount);
}

PlotOptions DataLogGraph_PlotterOptions(int family) {
  PlotOptions o;
  DataLogGraph_SampleRange(family, o.first, o.last);
  o.hzFullScale = gLogMaxY;
  o.clipHz = true;
  o.guide = true;
  return o;
}

// The order matters: the full count comes before any height is worked out, the scale and clearing
// before the frame, and the guide after the curves so that it lies on top. Rows are drawn in
// rising order, so later ones cover earlier ones.
void DataLogGraph_Draw(int family, UiHandle dlg, const PlotOptions& o) {
  gAdcFullCount = gPfArdo_PctThrottleEnabled != 0 ? 4096 : 1024;
  // These two shared values are refreshed before the legend and grid are drawn.
  gLogStepY = (o.hzFullScale - gLogMinY) / 5;
  gLogSpanX = gLogMaxX - gLogMinX;
  // A range of no width has no scale: it is drawn one sample wide.
  const Real minX = gLogMinX, maxX = gLogSpanX > 0 ? gLogMaxX : gLogMinX + 0.01L;
  const float k = 0.2f;  // the single-precision margin factor
  const Real margin = k * (maxX - minX);
  // The legend's column widens where the control is too narrow for it.
  const Real right = std::max(margin, DataLogGraph_RightMargin(dlg, ProductWord(family), minX, maxX));
  // The vertical scale runs from 5.5 at the top to -0.5 at the bottom, half a unit of room around
  // the 0 to 5 band.
  Ui_CanvasSetScale(dlg, IDC_DLG_Graph, static_cast<float>(minX - margin), 5.5, static_cast<float>(maxX + right), -0.5);
  Ui_CanvasClear(dlg, IDC_DLG_Graph, Ui_Rgb(255, 255, 255));
  DataLogGraph_DrawLegend(dlg, ProductWord(family));
  DataLogGraph_DrawGrid(dlg);
  Ui_CanvasRefresh(dlg, IDC_DLG_Graph);
  Ui_CanvasSetPenWidth(dlg, IDC_DLG_Graph, 2);
  int w = 0, h = 0;
  Ui_CanvasSizePx(dlg, IDC_DLG_Graph, w, h);
  // Pixel columns of the plot itself, without the margins. A 700-pixel control showing 10 s with 2
  // s of margin on both sides has 700 x 10 / 14 = 500.
  const int columns = static_cast<int>(w * static_cast<double>((maxX - minX) / (maxX + right - minX + margin)));
  for (int n = 1; n <= 20; ++n) {
    const CurveSpec c = DataLogGraph_Curve(family, n);
    if (!c.selected) continue;
    DrawCurve(dlg, family, n, c, o, columns);
    Ui_CanvasRefresh(dlg, IDC_DLG_Graph);
  }
  if (o.guide) DrawGuide(dlg, family);
  Ui_CanvasRefresh(dlg, IDC_DLG_Graph);
}

void DataLogGraph_Plot(int family, UiHandle dlg) { DataLogGraph_Draw(family, dlg, DataLogGraph_PlotterOptions(family)); }
void DataLogGraph_PlotArdo(UiHandle dlg) { DataLogGraph_Plot(kLogArdo, dlg); }
void DataLogGraph_PlotTessarin(UiHandle dlg) { DataLogGraph_Plot(kLogTessarin, dlg); }
void DataLogGraph_PlotShutdown(UiHandle dlg) { DataLogGraph_Plot(kLogShutDown, dlg); }

// Needed when the samples change while their number stays the same, which EnvelopeOf cannot notice
// by itself. The slots keep their memory for the next build.
void DataLogGraph_ForgetCurves() {
  ++gStoreGeneration;
  for (CachedCurve& c : gCache) c.valid = false;
}
