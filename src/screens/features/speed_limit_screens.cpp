// The builders and handlers of the speed limit screens (speed_limit_screens.h)
// and their edits.
//
// Opening, speeds 3 and 4: a module without a 4th speed clears both speed
// 4 enable flags and disables both speed 4 enable boxes; a set CAN-reverse
// flag of speed 4 clears that of speed 3 (Current and New alike); a module
// with separate forward and reverse speeds hides the "Rev'se Spd" boxes.
// Then, on both screens: Limits_Init(1), the Current refresh, Limits_Init(0),
// the New refresh; the limit table stays that of the New switches.
//
// Check boxes (New): enable and "Rev Spd" store their state and refresh New;
// "Velo Mance" switches the speed's role (the four switched fields, forward
// and, with separate reverse speeds, reverse, from the other store), then
// Limits_Init(0) and the New refresh; "Rev'se Spd" of one speed sets its
// flag and clears the other speed's (no refresh).
#include "screens/features/speed_limit_screens.h"

#include "app/pages/speed_capture.h"
#include "app/pages/speed_limit_edits.h"
#include "foundation/format_mask.h"
#include "screens/features/speed_limit_screens_internal.h"
#include "settings/feature_flags.h"
#include "settings/limit_table.h"
#include "settings/scaling_state.h"
#include "settings/speed_control_image.h"

UiHandle gArdoSpd56_SavedFocus = 0;

namespace {

bool SpeedLimitScreensOn(int32_t v) { return v != 0; }

struct RowOf {
  const SpeedLimitScreen& s;
  size_t speedIndex;
  size_t part;
  const SpeedLimitSpeed& Speed() const { return s.speeds[speedIndex]; }
  const PageField& Field(size_t p) const { return s.fields[speedIndex * kSlParts + p]; }
};

RowOf Locate(const PageField& f) {
  const SpeedLimitScreen& s = SpeedLimits_ScreenOf(f);
  const size_t row = SpeedLimits_Row(s, f);
  return {s, row / kSlParts, row % kSlParts};
}

bool Reverse(size_t part) { return part >= kSlRevApps1; }

// The store a switched field of part (On .. Off delay, forward or reverse)
// mirrors into while the speed's algorithm is as it is now.
Real& StoreOf(const SpeedLimitSpeed& sp, size_t part) {
  const bool reverse = Reverse(part);
  const size_t k = (reverse ? part - kSlRevOffset : part) - kSlOnHz;
  const bool algorithm = SpeedLimitScreensOn(gArdoNew.*sp.algorithm);
  if (reverse) return (algorithm ? SpeedLimits_RevAlgorithmStore(sp.speed) : SpeedLimits_RevKeptStore(sp.speed))[k];
  return *(algorithm ? sp.algorithmStore : sp.keptStore)[k];
}

void RefreshNew(UiHandle dlg, const SpeedLimitScreen& s) { SpeedLimits_Refresh(dlg, s, PageSide_New); }

// The speed's four switched fields (and its reverse four) from the store
// of its role.
void LoadSwitched(const SpeedLimitSpeed& sp) {
  Real ArdoSettings::*const fwd[4] = {sp.onHz, sp.offHz, sp.onDelay, sp.offDelay};
  SeparateSpeedLimitRec& rev = SpeedLimits_Rev(gArdoNew, sp.speed);
  Real* const revFields[4] = {&rev.OnHz, &rev.OffHz, &rev.OnDelayMs, &rev.OffDelayMs};
  for (size_t k = 0; k < 4; ++k) {
    gArdoNew.*fwd[k] = StoreOf(sp, kSlOnHz + k);
    if (gPfArdo_ForwAndRevSpeedsForSpeeds18 != 0) *revFields[k] = StoreOf(sp, kSlRevOnHz + k);
  }
}

bool AlgorithmBox(UiHandle dlg, const SpeedLimitScreen& s, int id) {
  for (const SpeedLimitSpeed* sp : {&s.speeds[0], &s.speeds[1]}) {
    const size_t k = static_cast<size_t>(sp - s.speeds.data());
    if (id != s.fields[k * kSlParts + kSlAlgorithm].NewId) continue;
    gArdoNew.*sp->algorithm = Ui_GetCheck(dlg, id) ? 1 : 0;
    LoadSwitched(*sp);
    Limits_Init(0);
    RefreshNew(dlg, s);
    return true;
  }
  return false;
}

bool CanReverseBox(UiHandle dlg, const SpeedLimitScreen& s, int id) {
  if (!s.speeds34) return false;
  for (size_t k = 0; k < 2; ++k) {
    if (id != s.fields[k * kSlParts + kSlCanRev].NewId) continue;
    const SpeedLimitSpeed& me = s.speeds[k];
    const SpeedLimitSpeed& other = s.speeds[1 - k];
    gArdoNew.*me.canReverse = Ui_GetCheck(dlg, id) ? 1 : 0;
    if (SpeedLimitScreensOn(gArdoNew.*me.canReverse)) gArdoNew.*other.canReverse = 0;
    Ui_SetCheck(dlg, s.fields[(1 - k) * kSlParts + kSlCanRev].NewId, false);
    return true;
  }
  return false;
}

SpeedCaptureTarget CaptureTarget(const SpeedLimitScreen& s, size_t k, bool reverse) {
  const SpeedLimitSpeed& sp = s.speeds[k];
  const size_t base = k * kSlParts + (reverse ? kSlRevApps1 : kSlApps1);
  std::array<PageRef, 6> fields;
  std::array<int, 6> boxes{};
  for (size_t p = 0; p < 6; ++p) {
    fields[p] = s.fields[base + p].New;
    boxes[p] = s.fields[base + p].NewId;
  }
  RevPreserveRec& ra = SpeedLimits_RevAlgorithmStore(sp.speed);
  RevPreserveRec& rk = SpeedLimits_RevKeptStore(sp.speed);
  SpeedSetEntry& counts = SpeedLimits_RevCounts(gArdoNew, sp.speed);
  if (reverse)
    return {true, 11 * sp.speed, gArdoNew.*sp.algorithm, {&ra[0], &ra[1], &ra[2], &ra[3]},
            {&rk[0], &rk[1], &rk[2], &rk[3]}, fields, counts.Apps1Dig, counts.Apps2Dig,
            SpeedLimits_RevSide(sp.speed), boxes};
  return {false, sp.speed, gArdoNew.*sp.algorithm, sp.algorithmStore, sp.keptStore, fields,
          gArdoNew.*sp.apps1Dig, gArdoNew.*sp.apps2Dig, *sp.side, boxes};
}

bool CaptureButton(UiHandle dlg, const SpeedLimitScreen& s, const UiEvent& ev) {
  for (size_t k = 0; k < 2; ++k)
    for (bool reverse : {false, true}) {
      const int id = reverse ? s.ids[PageSide_New][k].revCapture : s.ids[PageSide_New][k].capture;
      if (ev.id != id) continue;
      if (TuningFrame_Clicked(ev)) SpeedCapture_Run(dlg, CaptureTarget(s, k, reverse));
      return true;
    }
  return false;
}

// Opening steps of the speeds 3 and 4 screen before its refreshes.
void Open34(UiHandle dlg, const SpeedLimitScreen& s) {
  const SpeedLimitSpeed& s3 = s.speeds[0];
  const SpeedLimitSpeed& s4 = s.speeds[1];
  const PageField& on4 = s.fields[kSlParts + kSlEnable];
  if (gPfArdo_4thSpeed == 0) {
    gArdoCur.*s4.enable = gArdoNew.*s4.enable = 0;
    for (int id : {on4.CurId, on4.NewId}) {
      Ui_SetCheck(dlg, id, false);
      Ui_Enable(dlg, id, false);
    }
  }
  for (ArdoSettings* copy : {&gArdoCur, &gArdoNew})
    if (SpeedLimitScreensOn(copy->*s4.canReverse)) copy->*s3.canReverse = 0;
  if (gPfArdo_ForwAndRevSpeedsForSpeeds18 != 0)
    for (size_t k = 0; k < 2; ++k) {
      const PageField& f = s.fields[k * kSlParts + kSlCanRev];
      Ui_Show(dlg, f.CurId, false);
      Ui_Show(dlg, f.NewId, false);
    }
}

intptr_t Handle(UiHandle dlg, const SpeedLimitScreen& s, const TuningDialog& d, const UiEvent& ev) {
  if (ev.msg == UiMsg_Init && s.speeds34) Open34(dlg, s);
  if (ev.msg == UiMsg_Command) {
    if (AlgorithmBox(dlg, s, ev.id) || CanReverseBox(dlg, s, ev.id) || CaptureButton(dlg, s, ev)) return 0;
  }
  return TuningFrame_Handle(dlg, d, ev);
}

// The layout open now, for the handler: both share the field table, so
// either declaration serves; the frame needs the one with the right caption
// only when it builds the dialog.
const TuningDialog& OpenDialog(const SpeedLimitScreen& s) { return s.reverseDialog; }

}  // namespace

void SpeedLimits_EditLimit(UiHandle dlg, const PageField& f, Real typed) {
  const RowOf r = Locate(f);
  const SpeedLimitSpeed& sp = r.Speed();
  const bool reverse = Reverse(r.part);
  const size_t part = reverse ? r.part - kSlRevOffset : r.part;
  Real v = Page_Clip(f, typed);
  if (part == kSlOffHz && !SpeedLimitScreensOn(gArdoNew.*sp.algorithm)) {
    const Real on = r.Field(reverse ? kSlRevOnHz : kSlOnHz).New.Get();
    if (v > on) v = on;
  }
  // A frequency is sent as a period: the box shows what the module holds.
  // Speeds 5 and 6 go out on a period within the limits.
  if (part == kSlOnHz || (part == kSlOffHz && !SpeedLimitScreensOn(gArdoNew.*sp.algorithm)))
    v = !reverse && (sp.speed == 5 || sp.speed == 6) ? ArdoSpeed_FrequencyHeldWithin(v, f.Lo.Get(), f.Hi.Get())
                                                     : ArdoSpeed_FrequencyHeld(v, f.Lo.Get(), f.Hi.Get(), reverse);
  Page_StoreNew(dlg, SpeedLimits_Decl(r.s), f, v);
  StoreOf(sp, r.part) = v;
  if (part == kSlOnHz) RefreshNew(dlg, r.s);
}

void SpeedLimits_EditApps(UiHandle dlg, const PageField& f, Real typed) {
  const RowOf r = Locate(f);
  const SpeedLimitSpeed& sp = r.Speed();
  const bool reverse = Reverse(r.part);
  const size_t base = reverse ? kSlRevApps1 : kSlApps1;
  SpeedSetEntry& counts = SpeedLimits_RevCounts(gArdoNew, sp.speed);
  const SpeedAppsTarget t{r.Field(base).New,
                          r.Field(base + 1).New,
                          reverse ? counts.Apps1Dig : gArdoNew.*sp.apps1Dig,
                          reverse ? counts.Apps2Dig : gArdoNew.*sp.apps2Dig,
                          reverse ? SpeedLimits_RevSide(sp.speed) : *sp.side,
                          r.Field(base).NewId,
                          r.Field(base + 1).NewId,
                          reverse,
                          TuningLimits[sp.appsLimit],
                          TuningLimits[sp.appsLimit + 1]};
  SpeedApps_Edit(dlg, t, r.part == base, typed);
}

intptr_t ArdoSpd34_ScreenCB(UiHandle dlg, const UiEvent& ev) {
  const SpeedLimitScreen& s = SpeedLimits_Screen34();
  return Handle(dlg, s, OpenDialog(s), ev);
}

intptr_t ArdoSpd56_ScreenCB(UiHandle dlg, const UiEvent& ev) {
  const SpeedLimitScreen& s = SpeedLimits_Screen56();
  return Handle(dlg, s, OpenDialog(s), ev);
}

int ArdoSpd34_Screen(UiHandle owner) {
  return TuningFrame_Show(owner, SpeedLimits_Screen34().reverseDialog, ArdoSpd34_ScreenCB);
}
int ArdoSpd34_Screen2(UiHandle owner) {
  return TuningFrame_Show(owner, SpeedLimits_Screen34().forwardDialog, ArdoSpd34_ScreenCB);
}
int ArdoSpd56_Screen(UiHandle owner) {
  return TuningFrame_Show(owner, SpeedLimits_Screen56().reverseDialog, ArdoSpd56_ScreenCB);
}
int ArdoSpd56_Screen2(UiHandle owner) {
  return TuningFrame_Show(owner, SpeedLimits_Screen56().forwardDialog, ArdoSpd56_ScreenCB);
}

void ArdoSpd34_Refresh(UiHandle dlg) { SpeedLimits_Refresh(dlg, SpeedLimits_Screen34(), PageSide_Cur); }
void ArdoSpd34_Refresh2(UiHandle dlg) { SpeedLimits_Refresh(dlg, SpeedLimits_Screen34(), PageSide_New); }
void ArdoSpd56_Refresh(UiHandle dlg) { SpeedLimits_Refresh(dlg, SpeedLimits_Screen56(), PageSide_Cur); }
void ArdoSpd56_Refresh2(UiHandle dlg) { SpeedLimits_Refresh(dlg, SpeedLimits_Screen56(), PageSide_New); }
