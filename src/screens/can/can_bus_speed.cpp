// "CAN Decode - CAN Bus Speed": the bus bit rate from the edge intervals the
// module measures (Cmd 0x41 / 0x1C every 0.25 s), a ranking of the ten
// shortest distinct intervals with their hit counts, and the latest sample
// drawn as a two-level trace.
//
// Intervals are counts of 1/48 us; a rate in kbit/s is 48000 / count; ranked
// entries are count / 6 (1/8 us) rounded half to even. Intervals of 43
// counts or fewer are shown and drawn but neither rated nor ranked. A reply
// without frame byte 42 (length below 38) is a failed exchange: the loop
// stops, the display keeps the last accepted sample.
#include <algorithm>
#include <string>

#include "app/app_state.h"
#include "app/pages/page_decl.h"
#include "foundation/bytes.h"
#include "foundation/format_mask.h"
#include "link/corvan_commands.h"
#include "platform/sys/clock.h"
#include "platform/ui/ui_canvas.h"
#include "screens/can/can_decode.h"
#include "settings/image_frame.h"

// Runs the modal bus-speed page and the polling that feeds it. CanBusSpeed_Screen builds the
// dialog; the init event calls Open, which resets gCanBusSpeed, draws the empty graph and posts
// kPollMsg. That message enters PollLoop, which stays inside the callback and pumps messages
// itself, so button clicks reach Command while it waits. A pass takes a sample unless capture is
// frozen, updates minima and ranking, then redraws the trace. The loop ends once Running is 0, and
// the canvas helpers need sDlg to be set before they are called.
std::vector<uint16_t> gCanSpeedBitTimes;
// Parallel to gCanSpeedBitTimes: element k holds the hits and the exclude flag of place k. Both
// lists need at least 11 elements, ten ranked places and a spare; with fewer, the statistics and
// the ranking display return without doing anything.
std::vector<CanSpeedBitStat> gCanSpeedBitStats;
std::vector<std::string> gCanSpeedRankTexts;
CanBusSpeedState gCanBusSpeed;

namespace {

constexpr unsigned kPollMsg = Ui_User(997);
constexpr uint64_t kPollMs = 250;
// The pump's turns while a pass waits on the test clock, the cadence the
// harness runs its steps in; the program waits for its input instead
// (Ui_WaitMessages).
constexpr uint64_t kPumpMs = 10;
// Exclusive limit: 44 counts is the shortest interval that is rated, about 1,091 kbit/s.
constexpr uint16_t kQualify = 43;
constexpr int kSampleEnd = 42;  // last frame byte of a sample
constexpr UiColor kBlack = Ui_Rgb(0, 0, 0), kWhite = Ui_Rgb(255, 255, 255), kRed = Ui_Rgb(255, 0, 0);
constexpr uint32_t kBox = UiS_ReadOnly | UiS_Right | UiS_Border;

#define BS_INTERVAL(i) {IDC_CANSPD_Interval0 + (i), UiKind_Edit, kBox, "", 18 + 35 * (i), 225, 30, 13, 1}
// r runs from 1 to 5. The caption ID adds r itself, while the rank text and check box IDs add r -
// 1, which matches the zero-based row used in ShowRanking and Command. The texts here are
// placeholders that ShowRanking overwrites.
#define BS_RANK(r, caption, rank)                                                                                  \
  {IDC_CANSPD_RankCaption0 + (r), UiKind_Label, UiS_Right, "Rank, Fast to Slow " #r ":", 5, 270 + 10 * ((r)-1),  \
   90, 10, 3, PageColors_Page},                                                                                    \
      {IDC_CANSPD_Rank0 + (r)-1, UiKind_Label, 0, rank "[kbits/S];  Count:  9,999,999", 105, 270 + 10 * ((r)-1),   \
       120, 10, 3, PageColors_Page},                                                                               \
      {IDC_CANSPD_Exclude0 + (r)-1, UiKind_CheckBox, UiS_TabStop, "Exclude:  735  [kbits/S]", 245,                 \
       270 + 10 * ((r)-1), 100, 10, 3, PageColors_Page}

const PageControl kControls[] = {
    {IDC_CANSPD_RunFreeze, UiKind_Button, kPageS_Button, "Run/Freeze", 10, 335, 70, 20, 2},
    {IDC_CANSPD_Left, UiKind_Button, kPageS_Button, "Left", 185, 335, 70, 20, 2},
    {IDC_CANSPD_Right, UiKind_Button, kPageS_Button, "Right", 260, 335, 70, 20, 2},
    {IDC_CANSPD_ScaleUp, UiKind_Button, kPageS_Button, "Scale Up", 345, 335, 70, 20, 2},
    {IDC_CANSPD_ScaleDown, UiKind_Button, kPageS_Button, "Scale Down", 420, 335, 70, 20, 2},
    {IDC_CANSPD_Exit, UiKind_Button, kPageS_Button, "Exit", 510, 335, 70, 20, 2},
    BS_RANK(1, "", "500  "), BS_RANK(2, "", "250  "), BS_RANK(3, "", "125  "), BS_RANK(4, "", "  62  "),
    BS_RANK(5, "", "  31  "),
    {IDC_CANSPD_Title, UiKind_Label, UiS_Center, "CAN Bus Speed", 0, 0, 590, 14, 6, PageColors_RedOnWhite},
    {1902, UiKind_Rect, 0, "", 0, 0, 3, 360, 0, PageColors_White},
    {1903, UiKind_Rect, 0, "", 588, 0, 3, 360, 0, PageColors_White},
    {1904, UiKind_Rect, 0, "", 0, 330, 590, 30, 0, PageColors_White},
    {IDC_CANSPD_Banner, UiKind_Label, UiS_Center, "CAN Bus Activity", 10, 25, 571, 10, 5, PageColors_Section},
    {IDC_CANSPD_Frame, UiKind_Frame, 0, "", 10, 25, 571, 220},
    BS_INTERVAL(0), BS_INTERVAL(1), BS_INTERVAL(2), BS_INTERVAL(3), BS_INTERVAL(4), BS_INTERVAL(5),
    BS_INTERVAL(6), BS_INTERVAL(7), BS_INTERVAL(8), BS_INTERVAL(9), BS_INTERVAL(10), BS_INTERVAL(11),
    BS_INTERVAL(12), BS_INTERVAL(13), BS_INTERVAL(14), BS_INTERVAL(15),
    {IDC_CANSPD_SeqCaption, UiKind_Label, UiS_Right, "Sequence Max  [kbits/S]", 4, 251, 105, 10, 1, PageColors_Page},
    {IDC_CANSPD_SeqRate, UiKind_Edit, kBox, "", 114, 249, 40, 13, 1},
    {IDC_CANSPD_MaxCaption, UiKind_Label, UiS_Right, "Max Value  [kbits/S]", 424, 252, 107, 10, 1, PageColors_Page},
    {IDC_CANSPD_MaxRate, UiKind_Edit, kBox, "", 534, 250, 40, 13, 1},
};
#undef BS_INTERVAL
#undef BS_RANK

const UiDialogDef kDialog = {"CAN Decode - CAN Bus Speed", 0, 0, 590, 360,
                             UiD_Caption | UiD_SysMenu | UiD_MinimizeBox | UiD_Center, nullptr, 0};

// Target of every canvas call below. CanBusSpeed_DrawGrid and CanBusSpeed_DrawTimeLabels take no
// dialog handle, so Open or CanBusSpeed_DrawPass has to set this first.
UiHandle sDlg = 0;
constexpr int kGraph = IDC_CANSPD_Graph;

UiFont GraphFont(int entry, bool bold) { return UiFont{"Arial", FontTable[entry].Points, bold}; }
int32_t RoundDiv(int32_t a, int32_t b) { return static_cast<int32_t>(Real_RoundEven(static_cast<Real>(a) / b)); }

void Line(double x0, double y0, double x1, double y1, UiColor c) {
  Ui_CanvasMoveTo(sDlg, kGraph, x0, y0);
  Ui_CanvasLineTo(sDlg, kGraph, x1, y1, c);
}

// X is in interval counts with a margin of one division on both sides; y runs upward from -1 to 6
// and leaves room for the 0 to 5 axis and its labels. Since the margins grow with the span, the
// grid keeps practically the same place on the canvas at every zoom.
void SetWorld(const CanBusSpeedState& s) {
  Ui_CanvasSetScale(sDlg, kGraph, -s.TicksPerDivision, 6, s.SpanTicks + s.TicksPerDivision, -1);
}

// Turns the intervals into alternating levels, low (0.5) first and then high (4.5), starting at x
// = 2, just right of the axis. With intervals 96 and 192 and no offset, the line is low from 2 to
// 98 and high from 98 to 290. A positive offset moves the start right and fills the gap with a low
// line. Drawing stops at the span.
void DrawTrace(const CanBusCapture& c, int32_t offset, UiColor color) {
  const int32_t span = gCanBusSpeed.SpanTicks;
  int64_t x = 2;
  bool high = false;
  if (offset > 0) {
    Line(2, 0.5, 2 + offset, 0.5, color);
    x = 2 + offset;
  }
  for (int k = 0; k < 16 && x < span; ++k) {
    const int64_t xn = x + c.Intervals[static_cast<size_t>(k)];
    const auto X = static_cast<double>(x), Xn = static_cast<double>(xn);
    if (!high) {
      if (xn < span) {
        Line(X, 0.5, Xn, 0.5, color);
      } else {
        Line(X, 4.5, X, 0.5, color);
        Line(X, 0.5, span, 0.5, color);
      }
    } else if (xn < span) {
      // A high interval draws both of its edges, so the low interval that follows needs only its
      // level line.
      Line(X, 0.5, X, 4.5, color);
      Line(X, 4.5, Xn, 4.5, color);
      Line(Xn, 4.5, Xn, 0.5, color);
    } else {
      Line(X, 0.5, X, 4.5, color);
      Line(X, 4.5, span, 4.5, color);
    }
    high = !high;
    x = xn;
  }
}

// An interval of 96 counts gives 500 and one of 192 gives 250. The large values include 0xFFFF,
// the mark for "no interval yet", and show as 0.
std::string Rate(uint16_t interval) {
  return Format_Mask(interval >= 0x7FFF ? 0 : 48000.0L / interval, "###,##0");
}

void ShowRates(const CanBusSpeedState& s) {
  Ui_SetText(sDlg, IDC_CANSPD_MaxRate, Rate(s.MinInterval));
  Ui_SetText(sDlg, IDC_CANSPD_SeqRate, Rate(s.SeqMinInterval));
}

// Writes the five best entries that are not excluded. The check box rows below always name places
// 0 to 4, excluded or not, so a box can be cleared again.
void ShowRanking() {
  if (gCanSpeedBitTimes.size() < 11 || gCanSpeedBitStats.size() < 11 || gCanSpeedRankTexts.size() < 6) return;
  int j = 0;
  for (int k = 0; k < 10 && j < 5; ++k) {
    gCanSpeedRankTexts[static_cast<size_t>(j)] =
        Format_Mask(gCanSpeedBitTimes[static_cast<size_t>(k)] / 8.0L, "##,###.00") + "[uS];  Count:" +
        Format_Mask(gCanSpeedBitStats[static_cast<size_t>(k)].Hits, "#,###,###");
    // j stays put after an excluded entry, so the next entry overwrites its text. With only place
    // 1 excluded, text 1 ends up holding place 2 and text 2 holds place 3. Ten places are enough
    // to fill five texts even when all five boxes are checked.
    if (gCanSpeedBitStats[static_cast<size_t>(k)].Excluded == 0) ++j;
  }
  for (int r = 0; r < 5; ++r) {
    Ui_SetText(sDlg, IDC_CANSPD_Rank0 + r, gCanSpeedRankTexts[static_cast<size_t>(r)]);
    Ui_SetText(sDlg, IDC_CANSPD_Exclude0 + r,
               "Exclude:  " + Format_Mask(gCanSpeedBitTimes[static_cast<size_t>(r)] / 8.0L, "##,###.00") + " [uS]");
  }
}

}  // namespace

// Erases the old trace, applies a pending zoom, then draws the new trace. The erase has to come
// first, because it must use the span and scale the old trace was drawn with.
void CanBusSpeed_DrawPass(UiHandle dlg, CanBusSpeedState& s) {
  sDlg = dlg;
  if (s.TraceShown != 0) {
    DrawTrace(s.PrevCapture, s.PrevTraceOffset, kWhite);
    // The white overpainting also cuts through grid lines, so the grid is restored before the new
    // trace goes on top.
    CanBusSpeed_DrawGrid(s.SpanTicks, s.Divisions);
  }
  if (s.RescalePending != 0) {
    s.RescalePending = 0;
    // One zoom step is 960 counts or 20 us, so zoom 1 to 10 shows 20 to 200 us. TicksPerDivision
    // must be current before SetWorld reads it.
    s.SpanTicks = 960 * s.Zoom;
    s.TicksPerDivision = RoundDiv(s.SpanTicks, s.Divisions);
    SetWorld(s);
    CanBusSpeed_DrawTimeLabels(s.SpanTicks, s.Divisions, 1);
  }
  DrawTrace(s.Capture, s.TraceOffset, kRed);
  s.TraceShown = 1;
  Ui_CanvasRefresh(sDlg, kGraph);
}

namespace {

// One sample: false when the exchange failed or the reply is too short.
bool Sample(CanBusSpeedState& s) {
  // On failure the interval boxes are not touched; they are rewritten only from an accepted
  // sample.
  if (!Corvan_Request(kAddrArdo, Cmd_CanBitTiming, 1, gReqDat1, gReqDat2, CanDecode_BusSelector())) return false;
  if (!CanBusSpeed_TakeSample(s)) return false;
  for (int i = 0; i < 16; ++i)
    Ui_SetText(sDlg, IDC_CANSPD_Interval0 + i, Format_Mask(s.Capture.Intervals[static_cast<size_t>(i)] / 48.0L, "###,##0.0"));
  return true;
}

// Also runs while capture is frozen, working on the kept sample, which is how shifts and zooms
// still reach the canvas.
void Pass(CanBusSpeedState& s) {
  // The sequence minimum covers one pass only; MinInterval carries over from pass to pass.
  s.SeqMinInterval = 0xFFFF;
  // Once the countdown has run out it is left at 1, so every later pass brings it to 0, runs the
  // statistics again and also draws.
  if (--s.StatsCountdown <= 0) {
    CanBusSpeed_Statistics(s);
    s.StatsCountdown = 1;
  }
  if (s.Capture.Activity == 0) {
    // After activity the count is 10, so the tenth idle pass in a row clears both minima and the
    // rates show 0. It then stays at 1, and each further idle pass clears them again.
    if (--s.IdleCountdown <= 0) {
      s.MinInterval = s.SeqMinInterval = 0xFFFF;
      s.IdleCountdown = 1;
    }
  } else {
    s.IdleCountdown = 10;
  }
  ShowRates(s);
  ShowRanking();
  if (s.StatsCountdown <= 1) CanBusSpeed_DrawPass(sDlg, s);
  // Remembers what was just drawn, so that the next pass can paint exactly that in white.
  s.PrevCapture = s.Capture;
  s.PrevTraceOffset = s.TraceOffset;
}

// Waits out the period, then samples and runs a pass. The period restarts when the wait ends, so a
// slow exchange delays later samples instead of bunching them.
void PollLoop(UiHandle dlg) {
  CanBusSpeedState& s = gCanBusSpeed;
  uint64_t t0 = Sys_MonotonicMs();
  while (s.Running != 0) {
    while (Sys_MonotonicMs() - t0 < kPollMs) {
      // Handlers run by the pump can clear Running, for instance when the dialog is destroyed, so
      // it is tested after each call that may dispatch messages.
      if (!Ui_PumpMessages(dlg) || s.Running == 0) return;
      if (!Ui_WaitMessages(dlg, t0 + kPollMs, kPumpMs) || s.Running == 0) return;
    }
    t0 = Sys_MonotonicMs();
    if (s.Running == 0) return;
    if (s.CaptureOn != 0 && !Sample(s)) {
      s.Running = 0;
      return;
    }
    Pass(s);
  }
}

// Resets the state before anything is drawn, since the scale, labels and grid are all computed
// from it. SetWorld precedes the drawing because the coordinates are in its units.
void Open(UiHandle dlg) {
  sDlg = dlg;
  CanBusSpeedState& s = gCanBusSpeed;
  s = CanBusSpeedState{};
  // 0xFFFF marks an empty place. It sorts behind every real entry, as the largest interval, 65535
  // counts, becomes only 10922.
  for (size_t k = 0; k < 10 && k < gCanSpeedBitTimes.size(); ++k) gCanSpeedBitTimes[k] = 0xFFFF;
  Ui_AddControl(dlg, UiControl{kGraph, UiKind_Canvas, 0, "", 20, 40, 551, 180});
  SetWorld(s);
  Ui_CanvasClear(dlg, kGraph, kWhite);
  const UiFont bold = GraphFont(1, true), regular = GraphFont(3, false);
  Ui_CanvasText(dlg, kGraph, -(s.TicksPerDivision - 10), 5.6, "Signal Amplitude [V]", bold, kBlack);
  Ui_CanvasText(dlg, kGraph, (s.Divisions / 2 - 0.6) * s.TicksPerDivision, -0.6, "Time [uS]", bold, kBlack);
  for (int v = 0; v <= 5; ++v)
    Ui_CanvasText(dlg, kGraph, -s.TicksPerDivision / 4.0, v + 0.15, std::to_string(v), regular, kBlack);
  CanBusSpeed_DrawTimeLabels(s.SpanTicks, s.Divisions, 1);
  CanBusSpeed_DrawGrid(s.SpanTicks, s.Divisions);
  Ui_CanvasRefresh(dlg, kGraph);
  s.Running = 1;
  Ui_PostMessage(dlg, kPollMsg);
}

void Command(UiHandle dlg, const UiEvent& ev) {
  CanBusSpeedState& s = gCanBusSpeed;
  const int id = ev.id;
  if (id == 2) return Ui_EndDialog(dlg, 0);
  // Check boxes are handled before the click filter below. The flag belongs to the place in the
  // ranking, and ShowRanking applies it in the next pass.
  if (id >= IDC_CANSPD_Exclude0 && id < IDC_CANSPD_Exclude0 + 5) {
    if (gCanSpeedBitStats.size() > 4)
      gCanSpeedBitStats[static_cast<size_t>(id - IDC_CANSPD_Exclude0)].Excluded = Ui_GetCheck(dlg, id) ? 1 : 0;
    return;
  }
  if (ev.code != UiCode_Clicked && ev.code != 1) return;
  // A shift is 1/400 of the span: at 960 counts the step is 2.4 and the trace moves by 2.
  const Real step = s.SpanTicks / 400.0L;
  switch (id) {
    case IDC_CANSPD_RunFreeze: s.CaptureOn = s.CaptureOn != 0 ? 0 : 1; break;
    case IDC_CANSPD_Left:
      // The offset must exceed the unrounded step, which keeps it from going negative even when
      // the step rounds up: with a step of 9.6, an offset of 10 goes to 0.
      if (step < s.TraceOffset) s.TraceOffset -= static_cast<int32_t>(Real_RoundEven(step));
      break;
    case IDC_CANSPD_Right:
      // The limit of two divisions is tested before adding, so the last shift may pass it by part
      // of a step.
      if (s.TraceOffset < 2 * s.SpanTicks / s.Divisions) s.TraceOffset += static_cast<int32_t>(Real_RoundEven(step));
      break;
    case IDC_CANSPD_ScaleUp:
    case IDC_CANSPD_ScaleDown: {
      const bool up = id == IDC_CANSPD_ScaleUp;
      if (up ? s.Zoom >= 10 : s.Zoom <= 1) break;
      // Old labels must be whitened while SpanTicks still holds the span they were drawn for. The
      // new span is set later, in CanBusSpeed_DrawPass, from whatever Zoom is by then.
      CanBusSpeed_DrawTimeLabels(s.SpanTicks, s.Divisions, 0);
      s.Zoom += up ? 1 : -1;
      s.RescalePending = 1;
      break;
    }
    case IDC_CANSPD_Exit: Ui_EndDialog(dlg, 0); break;
    default: break;
  }
}

}  // namespace

// Decodes the reply in gRxBuf as little-endian words: activity, 16 intervals and a spare. The last
// byte read, b[35], is frame byte 42, which is why the length is checked before anything is
// stored.
bool CanBusSpeed_TakeSample(CanBusSpeedState& s) {
  if (5 + gRxBuf[4] <= kSampleEnd) return false;
  const uint8_t* b = &gRxBuf[7];
  s.Capture.Activity = static_cast<uint16_t>(b[0] | b[1] << 8);
  for (size_t i = 0; i < 16; ++i)
    s.Capture.Intervals[i] = static_cast<uint16_t>(b[2 + 2 * i] | b[3 + 2 * i] << 8);
  s.Capture.Spare = static_cast<uint16_t>(b[34] | b[35] << 8);
  // A new sample starts unshifted, so Left and Right have a lasting effect only while capture is
  // frozen.
  s.TraceOffset = 0;
  return true;
}

// 96 counts become 16 (2 us). Halves go to the even neighbour: 99 counts give 16.5 and become 16,
// 105 give 17.5 and become 18.
uint16_t CanBusSpeed_Entry(uint16_t count) {
  return static_cast<uint16_t>(Real_RoundEven(static_cast<Real>(count) * 8 / 48));
}

// Keeps the first 11 places ascending and distinct. Intervals that differ slightly can share an
// entry after rounding, and then count as hits of the same place.
void CanBusSpeed_Statistics(CanBusSpeedState& s) {
  std::vector<uint16_t>& t = gCanSpeedBitTimes;
  std::vector<CanSpeedBitStat>& st = gCanSpeedBitStats;
  if (t.size() < 11 || st.size() < 11) return;
  for (uint16_t T : s.Capture.Intervals) {
    if (T <= kQualify) continue;
    s.MinInterval = std::min(s.MinInterval, T);
    s.SeqMinInterval = std::min(s.SeqMinInterval, T);
    const uint16_t v = CanBusSpeed_Entry(T);
    // The spare eleventh place takes part in the search and in the insertion, but its hits are not
    // counted.
    if (std::find(t.begin(), t.begin() + 11, v) == t.begin() + 11) {
      const auto p = std::find_if(t.begin(), t.begin() + 11, [v](uint16_t e) { return e > v; });
      if (p != t.begin() + 11) {
        // Entries from p move up one place; position 10's falls out.
        std::copy_backward(p, t.begin() + 10, t.begin() + 11);
        *p = v;
        // A new value restarts all counts at 1, and the loop below then raises its own to 2. With
        // 16 and 32 ranked, an arriving 24 goes between them and the hits become 1, 2, 1.
        for (size_t k = 0; k < 10; ++k) st[k].Hits = 1;
      }
    }
    for (size_t k = 0; k < 10; ++k)
      if (t[k] == v) ++st[k].Hits;
  }
}

void CanBusSpeed_DrawGrid(int32_t span, int32_t divisions) {
  Ui_CanvasSetPenWidth(sDlg, kGraph, 2);
  Line(0, 0, span, 0, kBlack);
  Line(0, 0, 0, 5, kBlack);
  Ui_CanvasSetPenWidth(sDlg, kGraph, 1);
  for (int y = 1; y <= 5; ++y) Line(-4, y, span, y, kBlack);
  const int32_t step = RoundDiv(span, divisions);
  for (int i = 1; i <= divisions; ++i) Line(i * step, -0.07, i * step, 5, kBlack);
  // The wide pen stays selected for the traces, so the white erasing line is as wide as the red
  // one it covers.
  Ui_CanvasSetPenWidth(sDlg, kGraph, 2);
}

// With show 0 the same texts are painted in white, which erases them only if span and divisions
// equal those of the earlier call. For a span of 960 in 10 divisions the step is 96 counts, and
// the labels read 0, 2, 4 up to 20 us.
void CanBusSpeed_DrawTimeLabels(int32_t span, int32_t divisions, int32_t show) {
  const int32_t step = RoundDiv(span, divisions), shift = RoundDiv(span, 100);
  const UiColor c = show != 0 ? kBlack : kWhite;
  const UiFont f = GraphFont(3, false);
  Ui_CanvasText(sDlg, kGraph, -5, -0.2, "0", f, c);
  for (int i = 1; i <= divisions; ++i)
    Ui_CanvasText(sDlg, kGraph, i * step - shift, -0.2, std::to_string(i * step / 48), f, c);
}

// The kPollMsg case does not return until polling ends, so this callback is re-entered from
// PollLoop's pump for commands and for the destroy event that stops it.
intptr_t CanBusSpeed_ScreenCB(UiHandle dlg, const UiEvent& ev) {
  switch (ev.msg) {
    case UiMsg_Init: Open(dlg); break;
    case kPollMsg: PollLoop(dlg); break;
    case UiMsg_Command: Command(dlg, ev); break;
    case UiMsg_Destroy: gCanBusSpeed.Running = 0; break;
    default: break;
  }
  return 0;
}

int CanBusSpeed_Screen(UiHandle parent) {
  const UiHandle dlg = Ui_DialogCreate(parent, kDialog, CanBusSpeed_ScreenCB);
  Ui_SetDialogColors(dlg, kPageGrey, UiColor_Default);
  Page_AddControls(dlg, kControls);
  const int r = Ui_DialogModal(dlg);
  gCanBusSpeed.Running = 0;
  return r;
}
