// The ramp column refresh and the two speed-limit transition throttle ramp
// dialogs (throttle_ramp_dialogs.h).
//
// Refresh, per column (the enable flag is the column's
// gThrottleRampLimitEnabled):
//   1 enable box    enabled, showing the flag, with gPfArdo_ThrottleRampLimit and
//                   one of gPfArdo_ZoneSpeedRamp, gPfArdo_DuneValeSAEJ1939CAN;
//                   else the flag cleared, the box unticked and greyed (a
//                   module that has the ramp limit but neither ramp to
//                   drive it has no ramp to switch on)
//   2 Current only  Limits_Init(0); the Current end speed lowered to entry 61
//   3 single time   time and ramp, or "N/A" greyed while the flag is 0
//   4 margins       "####0.00", or "N/A" greyed without the fuel-saving
//                   feature or while the flag is 0
//   5 6-speed rows  with gPfArdo_6SpeedThrottleRamp only: flag 0 greys all 33
//                   row controls as they stand; else every row shows its
//                   switch, times and ramps, and a row's times and ramps are
//                   greyed while its switch is off (the 0-speed row also
//                   without gPfArdo_0SpeedCapableAppsIdle, its switch then
//                   greyed too)
//
// A New time is taken when it loses the focus: clipped to entry 60 .. 65 s
// (the single dialog refills the limits first, the 6-speed one uses those of
// its opening) and shown with the ramp of its line. A ramp has no value
// for a time of 0 (a module's or a file's): it shows "N/A".
#include <array>

#include "app/pages/throttle_fillers.h"
#include "foundation/format_mask.h"
#include "screens/speed_config/throttle_ramp_dialogs.h"
#include "screens/speed_tuning/tuning_frame.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/limit_table.h"
#include "settings/scaling_state.h"

namespace {

// ---- The 6-speed rows' ids, [row][0 Current, 1 New]; row 7 is 0 speed ----

struct SixLine {
  int label, time, ramp;
};
struct SixIds {
  int check;
  SixLine slow, fast;
};
constexpr int kSixRowCount = 7;
constexpr SixIds SixOf34(int k, bool neu) {  // speeds 3 to 6 number their ids in runs
  const int j = k - 3;
  return neu ? SixIds{0x616 + j, {0x642 + j, 0x632 + j, 0x63A + j}, {0x646 + j, 0x636 + j, 0x63E + j}}
             : SixIds{0x612 + j, {0x62A + j, 0x61A + j, 0x622 + j}, {0x62E + j, 0x61E + j, 0x626 + j}};
}
constexpr SixIds kSix[kSixRowCount][2] = {
    {{0x5FE, {0x5FC, 0x5FA, 0x603}, {0x5FD, 0x5FB, 0x602}}, {0x5F3, {0x5F4, 0x5F8, 0x5F6}, {0x5F5, 0x5F9, 0x5F7}}},
    {{0x604, {0x606, 0x60A, 0x60B}, {0x608, 0x60E, 0x60F}}, {0x605, {0x607, 0x60C, 0x60D}, {0x609, 0x610, 0x611}}},
    {SixOf34(3, false), SixOf34(3, true)},
    {SixOf34(4, false), SixOf34(4, true)},
    {SixOf34(5, false), SixOf34(5, true)},
    {SixOf34(6, false), SixOf34(6, true)},
    {{0x64A, {0x64B, 0x64C, 0x64D}, {}}, {0x64E, {0x64F, 0x650, 0x651}, {}}},
};

void TakeSingleTime(UiHandle dlg, const PageField& f, Real typed);
void TakeSixTime(UiHandle dlg, const PageField& f, Real typed);
void TakeMargin(UiHandle dlg, const PageField& f, Real typed);

}  // namespace

// clang-format off
#define ARDO(m) PAGE_TWIN(gArdoCur, gArdoNew, m)
#define MARGIN(cur, neu, m) {PageF_Number, cur, neu, ARDO(m), "####0.00", 0.0, 100.0, nullptr, TakeMargin}
#define SIX_TIME(r, line, m) \
  {PageF_Number, kSix[r][0].line.time, kSix[r][1].line.time, ARDO(m), "####0.000", &TuningLimits[60], 65.0, \
   nullptr, TakeSixTime}, \
  {PageF_Number, kSix[r][0].line.ramp, kSix[r][1].line.ramp, {}, {}, "####0.000"}
#define SIX_ROW(k) \
  {PageF_Flag, kSix[k - 1][0].check, kSix[k - 1][1].check, ARDO(Xds2ThrottleRampRampSpeed##k##On)}, \
  SIX_TIME(k - 1, slow, Xds2ThrottleRampRampTimeToSlowSpeed##k), \
  SIX_TIME(k - 1, fast, Xds2ThrottleRampRampTimeToFastSpeed##k)
const PageField kRampColumnFields[kRampColRows] = {
    {PageF_Flag,   0x5E2, 0x5E3, ARDO(ThrottleRampLimitEnabled)},
    {PageF_Number, 0x6A8, 0x6A9, ARDO(ThrottleRampTimeS), "####0.000", &TuningLimits[60], 65.0, nullptr,
     TakeSingleTime},
    {PageF_Number, 0x6AA, 0x6AB, {}, {}, "####0.000"},
    MARGIN(0x7C0, 0x7BD, ThrottleRampMarginingForThrottleTuneRang),
    MARGIN(0x7C1, 0x7BC, ThrottleRampMarginingForThrottleTuneRang2),
    MARGIN(0x7C2, 0x7BE, ThrottleRampMarginingForThrottleTuneRang3),
    MARGIN(0x7C3, 0x7BF, ThrottleRampMarginingForThrottleTuneRang4),
    MARGIN(0x7BB, 0x7BA, ThrottleRampAPSSThresholdForMarginingPct),
    SIX_ROW(1), SIX_ROW(2), SIX_ROW(3), SIX_ROW(4), SIX_ROW(5), SIX_ROW(6),
    {PageF_Flag, kSix[6][0].check, kSix[6][1].check, ARDO(Xds2ThrottleRampRamp0SpeedOn)},
    SIX_TIME(6, slow, Xds2ThrottleRampRampTimeToSlow0Speed),
};
#undef SIX_ROW
#undef SIX_TIME
#undef MARGIN
#undef ARDO
// clang-format on

namespace {

// Any decl over the shared fields serves the refresh: it only addresses rows.
const PageDecl kColumns{nullptr, 0, kRampColumnFields, kRampColRows, kMaskUnits_Common};

// ---- The refresh ----

void ShowSixSpeed(const PageColumn& c, bool on) {
  constexpr size_t kFirst = kRampCol_Six, kEnd = kRampColRows;
  for (size_t r = kFirst; r < kEnd; ++r) c.Enable(r, on);
  if (!on) return;
  for (size_t r = kFirst; r < kEnd; ++r) {
    const PageField& f = c.Row(r);
    if (f.Cur.Empty())
      ThrottleRamp_ShowRate(c.Page, c.Id(r), c.Field(r - 1).Get(), nullptr);  // the ramp of the time before it
    else
      c.Show(r);
  }
  for (int k = 1; k <= kSixRowCount; ++k) {
    const size_t row = RampCol_SixRow(k);
    const bool zero = k == kSixRowCount;
    bool lines = c.Field(row).Get() != 0;
    if (zero && gPfArdo_0SpeedCapableAppsIdle == 0) {
      c.Enable(row, false);
      lines = false;
    }
    const size_t parts = zero ? 3 : size_t{kSixParts};  // the 0-speed row has one line
    for (size_t r = row + 1; r < row + parts; ++r) c.Enable(r, lines);
  }
}

void Refresh(UiHandle dlg, PageSide side) {
  const PageColumn c{dlg, kColumns, side};
  const PageRef& flag = c.Field(kRampCol_Enable);
  const bool offered =
      gPfArdo_ThrottleRampLimit != 0 && (gPfArdo_ZoneSpeedRamp != 0 || gPfArdo_DuneValeSAEJ1939CAN != 0);
  if (!offered) flag.Set(0);
  c.Show(kRampCol_Enable);
  c.Enable(kRampCol_Enable, offered);
  if (side == PageSide_Cur) {
    Limits_Init(0);
    if (gArdoCur.ThrottleRampTurnOFFSpeedHz > TuningLimits[61]) gArdoCur.ThrottleRampTurnOFFSpeedHz = TuningLimits[61];
  }
  const bool on = flag.Get() != 0;
  TuningFrame_ShowGroup(c, on, {kRampCol_Time, kRampCol_Rate});
  if (on) ThrottleRamp_ShowRate(dlg, c.Id(kRampCol_Rate), c.Field(kRampCol_Time).Get());
  TuningFrame_ShowGroup(c, on && gPfArdo_DuneValeSAEJ1939CAN != 0,
                        {kRampCol_Margin3, kRampCol_Margin4, kRampCol_Margin5, kRampCol_Margin6, kRampCol_Threshold});
  if (gPfArdo_6SpeedThrottleRamp != 0) ShowSixSpeed(c, on);
}

// ---- Taking New values ----

// A time: clipped to entry 60 .. 65 s, written back, and the ramp of its
// line shown (the row after it).
void StoreTime(UiHandle dlg, const PageField& f, Real typed, Real* rate) {
  Page_StoreNew(dlg, kColumns, f, Page_Clip(f, typed));
  ThrottleRamp_ShowRate(dlg, (&f + 1)->NewId, f.New.Get(), rate);
}

void TakeSingleTime(UiHandle dlg, const PageField& f, Real typed) {
  Limits_Init(0);
  StoreTime(dlg, f, typed, &gThrottleRampRateVps);
}

void TakeSixTime(UiHandle dlg, const PageField& f, Real typed) { StoreTime(dlg, f, typed, nullptr); }

// A margin shows three decimals once taken (the refresh shows two).
void TakeMargin(UiHandle dlg, const PageField& f, Real typed) {
  f.New.Set(Page_Clip(f, typed));
  Ui_SetText(dlg, f.NewId, Format_Mask(f.New.Get(), "####0.000"));
}

// ---- The single dialog, 480 x 225 ----

constexpr int kRampsIdExit = 0x5F1;
constexpr const char* kTimeCaption = "Time From Idle to WOT  [S]";
constexpr const char* kRateCaption = "Resulting Throttle Ramp  [V/S]";

// clang-format off
const PageControl kSingleControls[] = {
    // The New column, then "Exit": the tab order.
    Tf_NewCheck(0x5E3, "Enable Throttle Ramp", 309, 75, 120),
    Tf_Label(0x6A5, kTimeCaption, 300, 107), Tf_NewBox(0x6A9, 420, 105),
    Tf_Label(0x6A7, kRateCaption, 300, 127), Tf_CurBox(0x6AB, 420, 125),
    Tf_Button(kRampsIdExit, "Exit", 205, 195),
    Tf_Heading(0x5EB, "Current Settings", 10), Tf_Heading(0x5EC, "New Settings", 290),
    Tf_Title(0x5E1, "Throttle Ramp", 205, 5),
    Tf_CurCheck(0x5E2, "Enable Throttle Ramp", 29, 75, 120),
    Tf_Label(0x6A4, kTimeCaption, 20, 107), Tf_CurBox(0x6A8, 140, 105),
    Tf_Label(0x6A6, kRateCaption, 20, 127), Tf_CurBox(0x6AA, 140, 125),
    Tf_Frame(0x5E6, 10, 47, 180, 118), Tf_Header(0x5E7, "Throttle Ramp", 10, 47, 180),
    Tf_Frame(0x5E8, 290, 47, 180, 118), Tf_Header(0x5E9, "Throttle Ramp", 290, 47, 180),
    Tf_Note(0x5E4, "NOTE:  Time from Idle to WOT refers to Accelerator Pedal Movement, not to the acceleration of "
                   "the vehicle.", 10, 169, 180, 50),
    Tf_Band(0x5EA, 200, 0, 80, 225),
    Tf_Band(0x5ED, 0, 0, 480, 3), Tf_Band(0x5EE, 0, 222, 480, 3),
    Tf_Band(0x5EF, 0, 0, 3, 225), Tf_Band(0x5F0, 477, 0, 3, 225),
};
// clang-format on

// ---- The 6-speed dialog, 554 x 380 ----

// Where a column's row controls stand (dialog units).
struct SixColumn {
  int check, label, time, ramp;  // x of speeds 1 to 6
  int zeroX;                     // the 0-speed row sits 2 further right
  const char* zeroCaption;
  bool neu;
};
constexpr SixColumn kSixCur{25, 20, 125, 178, 2, "Enable to 0 Speed", false};
constexpr SixColumn kSixNew{340, 335, 440, 493, 2, "Enable to  0Speed", true};

constexpr const char* kSixCheck[6] = {"Enable to Speed1", "Enable to Speed2", "Enable to Speed3",
                                      "Enable to Speed4", "Enable to Speed5", "Enable to Speed6"};
constexpr const char* kSixSlow[7] = {"Fast to Slow to Speed1", "Fast to Slow to Speed2", "Fast to Slow to Speed3",
                                     "Fast to Slow to Speed4", "Fast to Slow to Speed5", "Fast to Slow to Speed6",
                                     "Fast to Slow to 0 Speed"};
constexpr const char* kSixFast[6] = {"Slow to Fast to Speed1", "Slow to Fast to Speed2", "Slow to Fast to Speed3",
                                     "Slow to Fast to Speed4", "Slow to Fast to Speed5", "Slow to Fast to Speed6"};

// clang-format off
constexpr PageControl kSixFixed[] = {
    Tf_Button(kRampsIdExit, "Exit", 242, 350),
    Tf_Heading(0x5EB, "Current Settings", 10, 3, 217), Tf_Heading(0x5EC, "New Settings", 327, 3, 217),
    Tf_Title(0x5E1, "Throttle Ramp", 242, 5),
    Tf_CurCheck(0x5E2, "Enable Throttle Ramp", 19, 30, 102),
    Tf_Heading(0x5FF, "Idle to WOT Time  [S]", 120, 40, 51, 20, 3), Tf_Heading(0x5F2, "Idle to WOT Time  [S]", 435, 40, 50, 19, 3),
    Tf_Heading(0x601, "Ramp  [V/S]", 168, 49, 60, 10, 3), Tf_Heading(0x600, "Ramp  [V/S]", 483, 49, 60, 10, 3),
    Tf_Frame(0x5E6, 10, 15, 221, 360), Tf_Header(0x5E7, "Throttle Ramp", 10, 15, 221),
    Tf_Frame(0x5E8, 325, 15, 221, 360), Tf_Header(0x5E9, "Throttle Ramp", 325, 15, 221),
    Tf_Band(0x5EA, 237, 0, 80, 380),
    Tf_Band(0x5ED, 0, 0, 554, 3), Tf_Band(0x5EE, 0, 377, 554, 3),
    Tf_Band(0x5EF, 0, 0, 3, 380), Tf_Band(0x5F0, 551, 0, 3, 380),
};
// clang-format on

constexpr size_t kSixColumnControls = 6 * 7 + 4;  // six rows of check and two lines, the 0-speed row
constexpr size_t kSixControlCount = 1 + 2 * kSixColumnControls + std::size(kSixFixed);

// One column's rows in order: each row's check box, then its lines (label,
// time, ramp), top to bottom. Row k starts at y 45 + 50 (k - 1), its lines
// 15 and 30 below; the 0-speed row has its check box at y 344 and its line
// at 359.
template <size_t N>
constexpr void AddSixColumn(std::array<PageControl, N>& out, size_t& n, const SixColumn& col) {
  const int side = col.neu ? 1 : 0;
  auto line = [&](const SixLine& ids, const char* caption, int dx, int y) {
    out[n++] = Tf_Label(ids.label, caption, col.label + dx, y + 2, 102);
    out[n++] = col.neu ? Tf_NewBox(ids.time, col.time + dx, y) : Tf_CurBox(ids.time, col.time + dx, y);
    out[n++] = Tf_CurBox(ids.ramp, col.ramp + dx, y);
  };
  for (int k = 1; k <= 6; ++k) {
    const SixIds& ids = kSix[k - 1][side];
    const int y0 = 45 + 50 * (k - 1);
    const int w = k == 1 ? 95 : 120;  // clear of the column headers
    out[n++] = col.neu ? Tf_NewCheck(ids.check, kSixCheck[k - 1], col.check, y0, w)
                       : Tf_CurCheck(ids.check, kSixCheck[k - 1], col.check, y0, w);
    line(ids.slow, kSixSlow[k - 1], 0, y0 + 15);
    line(ids.fast, kSixFast[k - 1], 0, y0 + 30);
  }
  const SixIds& zero = kSix[6][side];
  out[n++] = col.neu ? Tf_NewCheck(zero.check, col.zeroCaption, col.check + col.zeroX, 344, 120)
                     : Tf_CurCheck(zero.check, col.zeroCaption, col.check + col.zeroX, 344, 120);
  line(zero.slow, kSixSlow[6], col.zeroX, 359);
}

// The New column first (its enable box, then the rows), then "Exit": the
// tab order; then the fixed controls and the Current rows.
constexpr std::array<PageControl, kSixControlCount> SixSpeedControls() {
  std::array<PageControl, kSixControlCount> out{};
  size_t n = 0;
  out[n++] = Tf_NewCheck(0x5E3, "Enable Throttle Ramp", 334, 30, 102);
  AddSixColumn(out, n, kSixNew);
  for (const PageControl& c : kSixFixed) out[n++] = c;
  AddSixColumn(out, n, kSixCur);
  return out;
}
constexpr std::array<PageControl, kSixControlCount> kSixControls = SixSpeedControls();

UiHandle gSingleSavedFocus = 0;
UiHandle gSixSavedFocus = 0;

void Refresh1(UiHandle dlg) { ThrottleRamp_RefreshFields1(dlg); }
void Refresh2(UiHandle dlg) { ThrottleRamp_RefreshFields2(dlg); }
// The 6-speed dialog fills each column with the limits of its copy.
void SixCur(UiHandle dlg) {
  Limits_Init(1);
  ThrottleRamp_RefreshFields1(dlg);
}
void SixNew(UiHandle dlg) {
  Limits_Init(0);
  ThrottleRamp_RefreshFields2(dlg);
}

const TuningDialog kSingle{"Ardo1 - Speed Limit Transition Throttle Ramp", 480, 225,
                           PageDecl{kSingleControls, std::size(kSingleControls), kRampColumnFields, kRampColRows,
                                    kMaskUnits_Common},
                           Refresh1, Refresh2, Refresh2, kRampsIdExit, &gSingleSavedFocus};
const TuningDialog kSix6{"Ardo1 - Speed Limit Transition Throttle Ramp (6 Speed)", 554, 380,
                         PageDecl{kSixControls.data(), kSixControls.size(), kRampColumnFields, kRampColRows,
                                  kMaskUnits_Common},
                         SixCur, SixNew, Refresh2, kRampsIdExit, &gSixSavedFocus};

}  // namespace

void ThrottleRamp_RefreshFields1(UiHandle dlg) { Refresh(dlg, PageSide_Cur); }
void ThrottleRamp_RefreshFields2(UiHandle dlg) { Refresh(dlg, PageSide_New); }

intptr_t ArdoThrottleRamp_Callback(UiHandle dlg, const UiEvent& ev) { return TuningFrame_Handle(dlg, kSingle, ev); }
intptr_t Ardo_ThrottleRamp_ScreenCB(UiHandle dlg, const UiEvent& ev) { return TuningFrame_Handle(dlg, kSix6, ev); }

int ArdoThrottleRamp_Dialog(UiHandle owner) { return TuningFrame_Show(owner, kSingle, ArdoThrottleRamp_Callback); }
int ArdoThrottleRamp6_Dialog(UiHandle owner) { return TuningFrame_Show(owner, kSix6, Ardo_ThrottleRamp_ScreenCB); }
