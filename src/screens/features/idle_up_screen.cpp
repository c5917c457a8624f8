// "Idle Control - RPM Based Idle Up" (idle_up_screen.h).
//
// Rows of both columns (field row r has the Current id 0x600 + r and the
// New id 0x630 + r):
//   0 Enable RPM Idle Up       1 Enable Throttle Boost
//   idle-up 1: 2 ON, 3 APPS 1 [V], 4 APPS 2 [V], 5 RPM [Hz], 6 Kp, 7 Ki,
//              8 ramp switch, 9 ramp time [s]
//   idle-up 2: 10 .. 17 the same
//   18 RPM signal filter, 19 max RPM [Hz], 20 idle RPM [Hz]
// New edits, clipped (above the upper limit first), written back:
//   APPS 1    0.1 .. 3.0 V on the pedal's forward scale; its APPS 2 follows
//   APPS 2    0.1 .. 3.0 V on track 2's scale
//   speeds    1.0 .. 1800.0 Hz          "####0.00"
//   Kp, Ki    1 .. 65535, whole         "####0"  (the slip beside it follows)
//   ramps     1.0 .. 10.0 s             "####0.00"
// Which rows apply: the module's ramp-capable idle-up brings the ramps, its
// extended data structure the Ki gains, the filter with the max RPM and the
// throttle boost; each column's "Enable RPM Idle Up" its speed rows.
#include "screens/features/idle_up_screen.h"

#include <cmath>
#include <vector>

#include "app/pages/idle_page.h"
#include "app/pages/page_decl.h"
#include "platform/sys/message_box.h"
#include "screens/features/idle_screen_frame.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/idle_settings.h"
#include "settings/input_range.h"
#include "settings/scaling_state.h"

namespace {

enum Row : size_t {
  kRpmOn, kBoost,
  kUp1On, kUp1Apps1, kUp1Apps2, kUp1Rpm, kKp1, kKi1, kRamp1On, kRamp1Time,
  kUp2On, kUp2Apps1, kUp2Apps2, kUp2Rpm, kKp2, kKi2, kRamp2On, kRamp2Time,
  kFilter, kMaxRpm, kIdleRpm,
  kIdleUpRows
};
constexpr size_t kUpRows = kUp2On - kUp1On;  // the rows of one idle-up

constexpr int kCurBase = IDC_IDLEUP_RpmOnCur, kNewBase = IDC_IDLEUP_RpmOnNew;

void EditApps(UiHandle dlg, const PageField& f, Real typed);
void EditGain(UiHandle dlg, const PageField& f, Real typed);

#define IDLE(m) PAGE_TWIN(gIdleCur, gIdleNew, m)
#define IDS(r) kCurBase + (r), kNewBase + (r)
const PageField kIdleUpFields[kIdleUpRows] = {
    {PageF_Flag,   IDS(kRpmOn),     IDLE(RPMBasedIdleUpTurnedON)},
    {PageF_Flag,   IDS(kBoost),     IDLE(ThrottleBoostTurnedON)},
    {PageF_Flag,   IDS(kUp1On),     IDLE(EnableIdleUp1)},
    {PageF_Number, IDS(kUp1Apps1),  IDLE(IdleUp1Apps1V),   "####0.000", {}, {}, nullptr, EditApps},
    {PageF_Number, IDS(kUp1Apps2),  IDLE(IdleUp1Apps2V),   "####0.000", {}, {}, nullptr, EditApps},
    {PageF_Number, IDS(kUp1Rpm),    IDLE(IdleUp1RPMHz),    "####0.00",  1.0, 1800.0},
    {PageF_Number, IDS(kKp1),       IDLE(IdleUp1RPMKp1),   "####0",     1, 65535, nullptr, EditGain},
    {PageF_Number, IDS(kKi1),       IDLE(IdleUp1RPMKi1),   "####0",     1, 65535, nullptr, EditGain},
    {PageF_Flag,   IDS(kRamp1On),   IDLE(RPMBasedIdleUpRamp1TurnedON)},
    {PageF_Number, IDS(kRamp1Time), IDLE(RPMRampTime1S),   "####0.00",  1.0, 10.0},
    {PageF_Flag,   IDS(kUp2On),     IDLE(EnableIdleUp2)},
    {PageF_Number, IDS(kUp2Apps1),  IDLE(IdleUp2Apps1V),   "####0.000", {}, {}, nullptr, EditApps},
    {PageF_Number, IDS(kUp2Apps2),  IDLE(IdleUp2Apps2V),   "####0.000", {}, {}, nullptr, EditApps},
    {PageF_Number, IDS(kUp2Rpm),    IDLE(IdleUp2RPMHz),    "####0.00",  1.0, 1800.0},
    {PageF_Number, IDS(kKp2),       IDLE(IdleUp2RPMKp2),   "####0",     1, 65535, nullptr, EditGain},
    {PageF_Number, IDS(kKi2),       IDLE(IdleUp2RPMKi2),   "####0",     1, 65535, nullptr, EditGain},
    {PageF_Flag,   IDS(kRamp2On),   IDLE(RPMBasedIdleUpRamp2TurnedON)},
    {PageF_Number, IDS(kRamp2Time), IDLE(RPMRampTime2S),   "####0.00",  1.0, 10.0},
    {PageF_Flag,   IDS(kFilter),    IDLE(RPMSignalFilterTurnedON)},
    {PageF_Number, IDS(kMaxRpm),    IDLE(EngineMaxRPMHz),  "####0.00",  1.0, 1800.0},
    {PageF_Number, IDS(kIdleRpm),   IDLE(EngineIdleRPMHz), "####0.00",  1.0, 1800.0},
};
#undef IDS
#undef IDLE

// ---- Layout (dialog units) ----
//
// Columns: Current x 10 .. 230, New x 324 .. 544; in each the row captions
// end at +110, value column 1 at +118, column 2 (APPS 2, the slips) at +166.
constexpr int kColX[2] = {10, 324};
constexpr int kVal1 = 118, kVal2 = 166, kBoxW = 40, kBoxH = 13;
constexpr int kGroupY[2] = {34, 174};  // the two idle-up groups
// Row offsets within a group.
constexpr int kOnY = 14, kHeadY = 27, kAppsY = 37, kRpmY = 53, kSlipHeadY = 68, kKpY = 78, kKiY = 94,
              kRampOnY = 110, kRampTimeY = 123, kGroupH = 138;
// Ids of captions, headings and frames: 0x690 + k on the Current side,
// 0x6C0 + k on the New side.
constexpr int kLabelBase[2] = {0x690, 0x6C0};

std::vector<PageControl> BuildControls() {
  std::vector<PageControl> v;
  for (int side : {1, 0}) {  // New first: the tab order
    const bool neu = side == 1;
    const int x0 = kColX[side];
    const int base = neu ? kNewBase : kCurBase;
    const uint32_t check = neu ? kPageS_NewCheck : kPageS_CurCheck;
    const uint32_t box = neu ? kPageS_NewBox : kPageS_CurBox;
    const uint32_t slip = kPageS_CurBox;
    int label = kLabelBase[side];
    auto checkRow = [&](size_t r, const char* text, int x, int y, int w) {
      v.push_back({base + static_cast<int>(r), UiKind_CheckBox, check, text, x0 + x, y, w, 11, 1, PageColors_Page});
    };
    auto boxAt = [&](int id, uint32_t style, int x, int y) {
      v.push_back({id, UiKind_Edit, style, "", x0 + x, y, kBoxW, kBoxH, 1});
    };
    auto caption = [&](const char* text, int y) {
      v.push_back({label++, UiKind_Label, UiS_Right, text, x0 + 2, y + 2, 110, 10, 1, PageColors_Page});
    };
    auto heading = [&](const char* text, int x, int y) {
      v.push_back({label++, UiKind_Label, UiS_Center, text, x0 + x, y, kBoxW, 9, 3, PageColors_Page});
    };
    v.push_back({label++, UiKind_Label, UiS_Center, neu ? "New Settings" : "Current Settings", x0, 6, 220, 12, 4,
                 PageColors_Page});
    checkRow(kRpmOn, "Enable RPM Idle Up", 4, 20, 104);
    checkRow(kBoost, "Enable Throttle Boost", 112, 20, 106);
    for (size_t n = 0; n < 2; ++n) {
      const int g = kGroupY[n];
      const size_t r0 = kUp1On + n * kUpRows;
      const int sl = (neu ? IDC_IDLEUP_SlipNew : IDC_IDLEUP_SlipCur) + static_cast<int>(2 * n);
      v.push_back({label++, UiKind_Frame, 0, "", x0, g, 220, kGroupH});
      v.push_back({label++, UiKind_Label, UiS_Center, n == 0 ? "Idle Up 1" : "Idle Up 2", x0, g, 220, 11, 5,
                   PageColors_Section});
      checkRow(r0, n == 0 ? "Idle Up #1 ON" : "Idle Up #2 ON", 8, g + kOnY, 120);
      heading("Apps 1", kVal1, g + kHeadY);
      heading("Apps 2", kVal2, g + kHeadY);
      caption("Idle  [V]", g + kAppsY);
      boxAt(base + static_cast<int>(r0 + 1), box, kVal1, g + kAppsY);
      boxAt(base + static_cast<int>(r0 + 2), box, kVal2, g + kAppsY);
      caption("RPM  [Hz]", g + kRpmY);
      boxAt(base + static_cast<int>(r0 + 3), box, kVal1, g + kRpmY);
      heading("Slip  [%]", kVal2, g + kSlipHeadY);
      caption(n == 0 ? "Kp 1" : "Kp 2", g + kKpY);
      boxAt(base + static_cast<int>(r0 + 4), box, kVal1, g + kKpY);
      boxAt(sl, slip, kVal2, g + kKpY);
      caption(n == 0 ? "Ki 1" : "Ki 2", g + kKiY);
      boxAt(base + static_cast<int>(r0 + 5), box, kVal1, g + kKiY);
      boxAt(sl + 1, slip, kVal2, g + kKiY);
      checkRow(r0 + 6, n == 0 ? "Enable Idle Up #1 RPM1 Ramp" : "Enable Idle Up #2 RPM1 Ramp", 8, g + kRampOnY, 150);
      caption(n == 0 ? "Ramp Time 1  [S]" : "Ramp Time 2  [S]", g + kRampTimeY);
      boxAt(base + static_cast<int>(r0 + 7), box, kVal1, g + kRampTimeY);
    }
    checkRow(kFilter, "Enable RPM Signal Filter", 8, 318, 130);
    caption("Max RPM  [Hz]", 332);
    boxAt(base + static_cast<int>(kMaxRpm), box, kVal1, 332);
    caption("Idle RPM  [Hz]", 348);
    boxAt(base + static_cast<int>(kIdleRpm), box, kVal1, 348);
  }
  // The middle band: the title and the buttons.
  v.push_back({0x6F0, UiKind_Label, UiS_Center, "RPM Based Idle Up", 242, 6, 70, 30, 6, PageColors_RedOnWhite});
  auto button = [&](int id, const char* text, int y) {
    v.push_back({id, UiKind_Button, kPageS_Button, text, 242, y, 70, 20, 2});
  };
  button(IDC_IDLEUP_Capture1, "Capture #1", kGroupY[0] + kAppsY - 4);
  button(IDC_IDLEUP_Capture2, "Capture #2", kGroupY[1] + kAppsY - 4);
  button(IDC_IDLEUP_CaptureMax, "Capture Max", 296);
  button(IDC_IDLEUP_CaptureIdle, "Capture Idle", 322);
  button(IDC_IDLEUP_Exit, "Exit", 352);
  return v;
}

const PageDecl& Decl() {
  static const std::vector<PageControl> controls = BuildControls();
  static const PageDecl d{controls.data(), controls.size(), kIdleUpFields, kIdleUpRows, kMaskUnits_Common};
  return d;
}

IdleCtrlSettings& Record(PageSide side) { return side == PageSide_New ? gIdleNew : gIdleCur; }

// The first row of idle-up n (0 or 1) and the row's idle-up.
size_t UpRow(size_t n) { return kUp1On + n * kUpRows; }
size_t UpOf(size_t row) { return row >= kUp2On ? 1 : 0; }

// ---- Slips ----

struct Gains {
  Real apps1, rpm, kp, ki;
};
Gains GainsOf(const IdleCtrlSettings& s, size_t n) {
  return n == 0 ? Gains{s.IdleUp1Apps1V, s.IdleUp1RPMHz, static_cast<Real>(s.IdleUp1RPMKp1),
                        static_cast<Real>(s.IdleUp1RPMKi1)}
                : Gains{s.IdleUp2Apps1V, s.IdleUp2RPMHz, static_cast<Real>(s.IdleUp2RPMKp2),
                        static_cast<Real>(s.IdleUp2RPMKi2)};
}

int SlipId(PageSide side, size_t n, bool ki) {
  return (side == PageSide_New ? IDC_IDLEUP_SlipNew : IDC_IDLEUP_SlipCur) + static_cast<int>(2 * n) + (ki ? 1 : 0);
}

// A slip that is not finite (a Kp or a voltage of 0) shows "N/A".
void ShowSlip(UiHandle dlg, PageSide side, size_t n, bool ki) {
  const Gains g = GainsOf(Record(side), n);
  const Real v = ki ? IdleUp_KiSlip(g.ki, g.kp, g.apps1) : IdleUp_KpSlip(g.apps1, g.kp, g.rpm);
  Ui_SetText(dlg, SlipId(side, n, ki), std::isfinite(v) ? Format_Mask(v, "####0.000") : std::string("N/A"));
}

// ---- Edits ----

void EditApps(UiHandle dlg, const PageField& f, Real typed) {
  const size_t row = static_cast<size_t>(&f - kIdleUpFields);
  const size_t first = UpRow(UpOf(row)) + 1;
  const bool track2 = row == first + 1;
  Page_StoreNew(dlg, Decl(), f, IdleCtrl_AppsClip(typed, 0.1L, 3.0L, track2));
  if (!track2) Page_StoreNew(dlg, Decl(), kIdleUpFields[first + 1], Input_Range_Check(f.New.Get()));
}

void EditGain(UiHandle dlg, const PageField& f, Real typed) {
  const size_t row = static_cast<size_t>(&f - kIdleUpFields);
  Page_StoreNew(dlg, Decl(), f, Page_Clip(f, typed));
  ShowSlip(dlg, PageSide_New, UpOf(row), row == kKi1 || row == kKi2);
}

// ---- Filling ----

// A box shown unchecked and disabled; its field keeps its value.
void CheckOff(const PageColumn& c, size_t row) {
  c.Check(row, false);
  c.Enable(row, false);
}

void SlipNA(UiHandle dlg, PageSide side, size_t n, bool ki) { Page_ShowNA(dlg, SlipId(side, n, ki)); }

void FillColumn(UiHandle dlg, PageSide side) {
  const bool neu = side == PageSide_New;
  const PageColumn c{dlg, Decl(), side};
  IdleCtrlSettings& s = Record(side);
  const bool ramps = gPfIdle_IdleCtrlHasRPMRampCapableIdleUp != 0;
  const bool ext = gPfIdle_IdleCtrlExtendedDataStructureFlag != 0;
  if (neu) {
    for (size_t r = 0; r < kIdleUpRows; ++r) c.Enable(r, true);
    for (size_t k = 0; k < 4; ++k) Ui_Enable(dlg, IDC_IDLEUP_SlipNew + static_cast<int>(k), true);
    Page_EnableControls(dlg, {IDC_IDLEUP_Capture1, IDC_IDLEUP_Capture2, IDC_IDLEUP_CaptureIdle, IDC_IDLEUP_CaptureMax},
                        true);
  }
  for (size_t r : {kRpmOn, kRamp1On, kRamp2On, kUp1On, kUp2On, kUp1Apps1, kUp1Apps2, kUp2Apps1, kUp2Apps2}) c.Show(r);
  if (s.RPMBasedIdleUpTurnedON != 0) {
    for (size_t r : {kUp1Rpm, kUp2Rpm, kKp1, kKp2, kIdleRpm}) c.Show(r);
    ShowSlip(dlg, side, 0, false);
    ShowSlip(dlg, side, 1, false);
    if (ramps) {
      for (size_t n = 0; n < 2; ++n) {
        const size_t on = UpRow(n) + 6;
        if (c.Field(on).Get() != 0)
          c.Show(on + 1);
        else
          c.NA(on + 1);
      }
    } else {
      CheckOff(c, kRamp1On);
      CheckOff(c, kRamp2On);
      c.NA(kRamp1Time);
      c.NA(kRamp2Time);
      if (neu) {
        CheckOff(c, kFilter);
        c.NA(kMaxRpm);
      }
    }
    if (ext) {
      c.Show(kKi1);
      c.Show(kKi2);
      ShowSlip(dlg, side, 0, true);
      ShowSlip(dlg, side, 1, true);
      c.Show(kFilter);
      if (s.RPMSignalFilterTurnedON != 0) {
        c.Show(kMaxRpm);
      } else {
        c.NA(kMaxRpm);
        if (neu) Ui_Enable(dlg, IDC_IDLEUP_CaptureMax, false);
      }
    } else {
      c.NA(kKi1);
      c.NA(kKi2);
      SlipNA(dlg, side, 0, true);
      SlipNA(dlg, side, 1, true);
      CheckOff(c, kFilter);
      c.NA(kMaxRpm);
      if (neu) Ui_Enable(dlg, IDC_IDLEUP_CaptureMax, false);
    }
  } else {
    for (size_t r : {kUp1Rpm, kUp2Rpm, kKp1, kKp2, kKi1, kKi2, kIdleRpm, kMaxRpm, kRamp1Time, kRamp2Time}) c.NA(r);
    for (size_t n = 0; n < 2; ++n) {
      SlipNA(dlg, side, n, false);
      SlipNA(dlg, side, n, true);
    }
    if (neu) Page_EnableControls(dlg, {IDC_IDLEUP_CaptureIdle, IDC_IDLEUP_CaptureMax}, false);
    CheckOff(c, kFilter);
    // The ramps need RPM idle-up: New drops them, Current keeps what the
    // module holds and only shows them off.
    if (neu) s.RPMBasedIdleUpRamp1TurnedON = s.RPMBasedIdleUpRamp2TurnedON = 0;
    CheckOff(c, kRamp1On);
    CheckOff(c, kRamp2On);
  }
  if (ext) {
    c.Show(kBoost);
  } else {
    if (neu) s.ThrottleBoostTurnedON = 0;
    CheckOff(c, kBoost);
  }
}

// ---- Captures ----

// The engine speed of a period count in 16 us ticks.
Real PeriodHz(uint16_t period) { return 1.0L / (2e-06L * static_cast<Real>(period) * 8.0L); }

// "Capture #1", "Capture #2", "Capture Max", "Capture Idle": the pedal's
// voltages and the engine's speed now, from the module's live sample (APPS
// counts at frame bytes 5-8, the engine speed signal's period at 15-16),
// into New. Nothing is stored unless the sample came whole and the engine
// gave a speed signal.
void Capture(UiHandle dlg, int button) {
  if (!IdleCtrl_CaptureSample(12)) return;
  gInputFullScale = Input_Full_Scale();
  gAdcFullCount = static_cast<uint16_t>(gPfArdo_PctThrottleEnabled != 0 ? 4096 : 1024);
  const uint16_t period = IdleCtrl_SampleWord(15);
  if (period == 0) {
    Msg_Box("APPS Capture Failed - No Speed Sensor Signal ", " ", MsgBox_IconError);
    return;
  }
  const Real hz = PeriodHz(period);
  const PageDecl& d = Decl();
  auto store = [&](size_t row, Real v, const char* mask) {
    kIdleUpFields[row].New.Set(v);
    Ui_SetText(dlg, kIdleUpFields[row].NewId, Format_Mask(v, mask));
  };
  if (button == IDC_IDLEUP_CaptureMax || button == IDC_IDLEUP_CaptureIdle) {
    store(button == IDC_IDLEUP_CaptureMax ? kMaxRpm : kIdleRpm, hz, kIdleUpFields[kMaxRpm].Mask);
    return;
  }
  const size_t r0 = UpRow(button == IDC_IDLEUP_Capture1 ? 0 : 1);
  store(r0 + 1, gInputFullScale * IdleCtrl_SampleWord(5) / gAdcFullCount, "#0.000");
  store(r0 + 2, gInputFullScale * IdleCtrl_SampleWord(7) / gAdcFullCount, "#0.000");
  store(r0 + 3, hz, d.Fields[r0 + 3].Mask);
}

bool RefillsNew(int id) {
  return id == IDC_IDLEUP_RpmOnNew || id == IDC_IDLEUP_FilterNew || id == IDC_IDLEUP_Ramp1OnNew ||
         id == IDC_IDLEUP_Ramp2OnNew;
}

const UiDialogDef kDialog = {"Idle Control - RPM Based Idle Up", 0, 0, 554, 380,
                             UiD_Caption | UiD_SysMenu | UiD_Center, nullptr, 0};

}  // namespace

Real IdleUp_KpSlip(Real apps1V, Real kp, Real rpmHz) {
  return apps1V * 0.1L * 4 * 256 / kp * rpmHz / 62500 * 100;
}

Real IdleUp_KiSlip(Real ki, Real kp, Real apps1V) {
  return 100 * (ki * kp * 65535 / (65536.0L * 1024)) * 5.0L / (1024 * apps1V);
}

void IdleUp_ShowValues(UiHandle dlg) { FillColumn(dlg, PageSide_Cur); }
void IdleUp_ShowNewValues(UiHandle dlg) { FillColumn(dlg, PageSide_New); }

intptr_t IdleUp_ScreenCB(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Init) {
    IdleUp_ShowValues(dlg);
    IdleUp_ShowNewValues(dlg);
    return 0;
  }
  if (ev.msg != UiMsg_Command) return 0;
  if (IdleScreen_IsExit(ev, IDC_IDLEUP_Exit)) {
    Ui_EndDialog(dlg, 0);
    return 0;
  }
  const bool click = ev.code == UiCode_Clicked || ev.code == UiCode_Accel;
  if (ev.id >= IDC_IDLEUP_Capture1 && ev.id <= IDC_IDLEUP_CaptureIdle) {
    if (click) Capture(dlg, ev.id);
    return 0;
  }
  if (Page_TakeCommand(dlg, Decl(), ev) && RefillsNew(ev.id)) IdleUp_ShowNewValues(dlg);
  return 0;
}

int IdleUp_Screen(UiHandle owner) {
  IdleScreen_Run(owner, kDialog, IdleUp_ScreenCB, Decl());
  return 0;
}
