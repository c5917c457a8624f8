// The two speed limit screens as tables: per speed its fields and stores,
// per column and speed the control ids, and one panel template per layout
// from which both columns and both speeds are laid out.
//
// Dialog units, 552 x 304: the Current half left of the white middle strip
// (x 236..316), the New half right of it; one panel per speed, the first
// speed above the second.
//
//   layout with reverse columns    forward-only layout
//   panels 226 x 131 at x 5 / 321  panels 220 x 130 at x 5 / 327
//   forward boxes left of a line,  the boxes one below the other, "Velo
//   the reverse boxes right of it  Mance", "Rev'se Spd" and "Capture" right
//   capture buttons in the strip   of them
#include <utility>

#include "screens/features/speed_limit_screens_internal.h"
#include "screens/features/speed_limit_screens.h"
#include "settings/limit_table.h"
#include "settings/scaling_state.h"

namespace {

// Besides sizing both dialogs, kW places the New column: Build sets its x to kW - 5 - panel width,
// so 552 - 5 - 226 = 321 with reverse columns and 327 without. The middle strip and its buttons
// have fixed x values and do not follow a change here.
constexpr int kW = 552, kH = 304;
constexpr int kIdExit = 0x77F;
// Ids for controls that are only drawn start here, above the Exit id and the ids of the tables
// below. Each layout counts from this value again, so the two layouts share private ids; that
// works because each has its own control list.
constexpr int kFirstPrivateId = 0x7A0;

// All the ids of one column and speed, in the order of the refresh tables.
struct ColumnSpeedIds {
  // An id of 0 in any member means the column has no such control: Layout::Add drops it. Both
  // layouts use the same ids, which lets one field table serve both.
  int on, revOn, algorithm, appsCaption, offCaption, onDelayCaption, offDelayCaption;
  int values[7];   // APPS1, APPS2, On, Off, On delay, Off delay, activation
  int reverse[7];  // the same of the reverse set
  int canReverse, capture, revCapture, title;
};

// clang-format off
// [side][speed]
const ColumnSpeedIds kIds34[2][2] = {
  {{0x6A7, 0x733, 0x6A5, 0x6A9, 0x6B0, 0x6B3, 0x6B4, {0x6B9, 0x6BA, 0x6BD, 0x6BE, 0x6BF, 0x6C0, 0x6C1},
    {0x739, 0x73A, 0x73B, 0x73C, 0x73D, 0x73E, 0x73F}, 0x6FC, 0, 0, 0x6F1},
   {0x6C8, 0x734, 0x6CF, 0x6D1, 0x6D5, 0x6D7, 0x6D9, {0x6DD, 0x6DE, 0x6E1, 0x6E3, 0x6E5, 0x6E7, 0x6E9},
    {0x742, 0x743, 0x744, 0x745, 0x746, 0x747, 0x748}, 0x6FD, 0, 0, 0x6F2}},
  {{0x6A8, 0x749, 0x6A6, 0x6AA, 0x6B2, 0x6B8, 0x6B7, {0x6BB, 0x6BC, 0x6C6, 0x6C5, 0x6C4, 0x6C3, 0x6C2},
    {0x71E, 0x71F, 0x72C, 0x72D, 0x720, 0x721, 0x722}, 0x6FE, 0x6C7, 0x723, 0x6F3},
   {0x6C9, 0x725, 0x6D0, 0x6D2, 0x6D6, 0x6D8, 0x6DA, {0x6DF, 0x6E0, 0x6E2, 0x6E4, 0x6E6, 0x6E8, 0x6EA},
    {0x72A, 0x72B, 0x72E, 0x72F, 0x730, 0x731, 0x732}, 0x6FF, 0x6CE, 0x724, 0x6F4}},
};
// canReverse is 0 in every row here, matching the null canReverse member of kSpeeds56, so no
// "Rev'se Spd" box is built for speeds 5 and 6. Capture ids appear in the New rows only.
const ColumnSpeedIds kIds56[2][2] = {
  {{0x6AE, 0x722, 0x6C4, 0x6B8, 0x6C7, 0x6CB, 0x6CF, {0x6BA, 0x6BB, 0x6C0, 0x6C8, 0x6CC, 0x6D0, 0x6D2},
    {0x728, 0x729, 0x72A, 0x72B, 0x72C, 0x72D, 0x72E}, 0, 0, 0, 0x6D7},
   {0x6DF, 0x723, 0x6C5, 0x6E1, 0x6F2, 0x6F3, 0x6F4, {0x6E6, 0x6E5, 0x6E7, 0x6E8, 0x6E9, 0x6EA, 0x6EB},
    {0x72F, 0x730, 0x731, 0x732, 0x733, 0x734, 0x735}, 0, 0, 0, 0x6DB}},
  {{0x6AF, 0x736, 0x6C3, 0x6B9, 0x6C9, 0x6CD, 0x6D3, {0x6BC, 0x6BD, 0x6C1, 0x6CA, 0x6CE, 0x6D4, 0x6D6},
    {0x739, 0x73A, 0x73B, 0x73C, 0x73D, 0x73E, 0x73F}, 0, 0x6C2, 0x720, 0x6D8},
   {0x6E0, 0x740, 0x6C6, 0x6E2, 0x6F7, 0x6F8, 0x6F9, {0x6E3, 0x6E4, 0x6EC, 0x6ED, 0x6EE, 0x6EF, 0x6F0},
    {0x743, 0x744, 0x745, 0x746, 0x747, 0x748, 0x749}, 0, 0x6FB, 0x721, 0x6DD}},
};

using A = ArdoSettings;
// Initialised by position, so the entries must keep the member order of SpeedLimitSpeed. Settings
// are given as pointers to members, so one entry addresses the same value in both the Current and
// the New record.
const SpeedLimitSpeed kSpeeds34[2] = {
  {3, &A::EnableSpeed3Limit, &A::Velomance3AlgorithmTurnedON, &A::Xds2CANBasedReverseSpeedSpeedLimit3On,
   &A::SpeedLimit3Apps1V, &A::SpeedLimit3Apps2V, &A::SpeedLimit3OnHz, &A::SpeedLimit3OffHz,
   &A::SpeedLimit3OnDelayMs, &A::SpeedLimit3OffDelayMs, &A::Speed3ActivationDelayMs,
   &A::SpeedLimit3Apps1Dig, &A::SpeedLimit3Apps2Dig, &gArdo_SpeedLimit3AppsSide,
   {&gArdo_Velomance3Hz, &gArdo_Velomance3Kp, &gArdo_Velomance3Ki, &gArdo_Velomance3Kd},
   {&gArdo_OldSpeedLimit3ONHz, &gArdo_OldSpeedLimit3OFFHz, &gArdo_OldSpeedLimit3ONDelayMs, &gArdo_OldSpeedLimit3OFFDelayMs},
   4, 28, "Speed 3"},
  {4, &A::EnableSpeed4Limit, &A::Velomance4AlgorithmTurnedON, &A::Xds2CANBasedReverseSpeedSpeedLimit4On,
   &A::SpeedLimit4Apps1V, &A::SpeedLimit4Apps2V, &A::SpeedLimit4OnHz, &A::SpeedLimit4OffHz,
   &A::SpeedLimit4OnDelayMs, &A::SpeedLimit4OffDelayMs, &A::Speed4ActivationDelayMs,
   &A::SpeedLimit4Apps1Dig, &A::SpeedLimit4Apps2Dig, &gArdo_SpeedLimit4AppsSide,
   {&gArdo_Velomance4Hz, &gArdo_Velomance4Kp, &gArdo_Velomance4Ki, &gArdo_Velomance4Kd},
   {&gArdo_OldSpeedLimit4ONHz, &gArdo_OldSpeedLimit4OFFHz, &gArdo_OldSpeedLimit4ONDelayMs, &gArdo_OldSpeedLimit4OFFDelayMs},
   6, 36, "Speed 4"},
};
// The nullptr stands where speeds 3 and 4 name their canReverse setting; Ref turns it into an
// empty PageRef. ReversePanel compares the name of the last entry as text, so renaming it here
// means changing it there too.
const SpeedLimitSpeed kSpeeds56[2] = {
  {5, &A::Xds2EnableSpeed5, &A::Xds2Velomance5AlgorithmTurnedON, nullptr,
   &A::Xds2SpeedLimit5Apps1V, &A::Xds2SpeedLimit5Apps2V, &A::Xds2SpeedLimit5OnHz, &A::Xds2SpeedLimit5OffHz,
   &A::Xds2SpeedLimit5OnDelayMs, &A::Xds2SpeedLimit5OffDelayMs, &A::Xds2Speed5ActivationDelayMs,
   &A::Xds2SpeedLimit5Apps1Dig, &A::Xds2SpeedLimit5Apps2Dig, &gArdo_SpeedLimit5AppsSide,
   {&gArdo_Xds2Velomance5Hz, &gArdo_Xds2Velomance5Kp, &gArdo_Xds2Velomance5Ki, &gArdo_Xds2Velomance5Kd},
   {&gArdo_Xds2OldSpeedLimit5ONHz, &gArdo_Xds2OldSpeedLimit5OFFHz, &gArdo_Xds2OldSpeedLimit5ONDelayMs,
    &gArdo_Xds2OldSpeedLimit5OFFDelayMs},
   8, 44, "Speed 5"},
  {6, &A::Xds2EnableSpeed6, &A::Xds2Velomance6AlgorithmTurnedON, nullptr,
   &A::Xds2SpeedLimit6Apps1V, &A::Xds2SpeedLimit6Apps2V, &A::Xds2SpeedLimit6OnHz, &A::Xds2SpeedLimit6OffHz,
   &A::Xds2SpeedLimit6OnDelayMs, &A::Xds2SpeedLimit6OffDelayMs, &A::Xds2Speed6ActivationDelayMs,
   &A::Xds2SpeedLimit6Apps1Dig, &A::Xds2SpeedLimit6Apps2Dig, &gArdo_SpeedLimit6AppsSide,
   {&gArdo_Xds2Velomance6Hz, &gArdo_Xds2Velomance6Kp, &gArdo_Xds2Velomance6Ki, &gArdo_Xds2Velomance6Kd},
   {&gArdo_Xds2OldSpeedLimit6ONHz, &gArdo_Xds2OldSpeedLimit6OFFHz, &gArdo_Xds2OldSpeedLimit6ONDelayMs,
    &gArdo_Xds2OldSpeedLimit6OFFDelayMs},
   10, 52, "Speed 6 (Limp Speed)"},
};
// clang-format on

// ---- Field tables ----

PageRef Ref(ArdoSettings& copy, Real A::*m) { return PageRef(&(copy.*m)); }
// Accepts a null member pointer, which speeds 5 and 6 pass for canReverse; applying one to the
// record would be undefined. The Real overload has no such test, so the Real members of a speed
// must be set.
PageRef Ref(ArdoSettings& copy, int32_t A::*m) { return m ? PageRef(&(copy.*m)) : PageRef(); }

// Appends 18 rows for one speed: four flags, seven forward values, then seven reverse values. The
// rows refer to storage inside gArdoCur and gArdoNew, not to the dialog, so they are built once
// per screen and stay valid.
void AddSpeedRows(std::vector<PageField>& rows, const SpeedLimitSpeed& sp, const ColumnSpeedIds& cur,
                  const ColumnSpeedIds& neu) {
  SeparateSpeedLimitRec& rc = SpeedLimits_Rev(gArdoCur, sp.speed);
  SeparateSpeedLimitRec& rn = SpeedLimits_Rev(gArdoNew, sp.speed);
  // Start of eight consecutive limits for this speed, a high and a low for each of On, Off, On
  // delay and Off delay. The forward and reverse sets share them.
  const Real* lim = &TuningLimits[sp.onLimit];
  auto flag = [&](int c, int n, PageRef a, PageRef b) { rows.push_back(PageField{PageF_Flag, c, n, a, b}); };
  flag(cur.on, neu.on, Ref(gArdoCur, sp.enable), Ref(gArdoNew, sp.enable));
  flag(cur.algorithm, neu.algorithm, Ref(gArdoCur, sp.algorithm), Ref(gArdoNew, sp.algorithm));
  flag(cur.revOn, neu.revOn, PageRef(&rc.On), PageRef(&rn.On));
  // For speeds 5 and 6 this row is still added, with id 0 and empty references, so the row count
  // is the same for each speed.
  flag(cur.canReverse, neu.canReverse, Ref(gArdoCur, sp.canReverse), Ref(gArdoNew, sp.canReverse));
  // The values, forward then reverse: APPS1, APPS2, On, Off, On delay, Off
  // delay, activation.
  auto values = [&](const int* c, const int* n, std::array<PageRef, 7> fc, std::array<PageRef, 7> fn) {
    for (size_t k = 0; k < 7; ++k) {
      PageField f{PageF_Number, c[k], n[k], fc[k], fn[k], "####0.000"};
      // The two APPS voltages get no fixed range in the row; their checking is left to
      // SpeedLimits_EditApps.
      if (k < 2) {
        f.Mask = "#0.000";
        f.Edit = SpeedLimits_EditApps;
      } else if (k < 6) {
        // The table holds the high limit before the low one. For k = 2 (On) this takes lim[0] as
        // high and lim[1] as low; for k = 5 (Off delay) lim[6] and lim[7].
        f.Hi = PageLimit(&lim[2 * (k - 2)]);
        f.Lo = PageLimit(&lim[2 * (k - 2) + 1]);
        f.Edit = SpeedLimits_EditLimit;
      } else {
        // The activation delay has a constant range and, unlike the other values, no edit function
        // of its own.
        f.Lo = PageLimit(10);
        f.Hi = PageLimit(655350);
      }
      rows.push_back(f);
    }
  };
  values(cur.values, neu.values,
         {Ref(gArdoCur, sp.apps1V), Ref(gArdoCur, sp.apps2V), Ref(gArdoCur, sp.onHz), Ref(gArdoCur, sp.offHz),
          Ref(gArdoCur, sp.onDelay), Ref(gArdoCur, sp.offDelay), Ref(gArdoCur, sp.activation)},
         {Ref(gArdoNew, sp.apps1V), Ref(gArdoNew, sp.apps2V), Ref(gArdoNew, sp.onHz), Ref(gArdoNew, sp.offHz),
          Ref(gArdoNew, sp.onDelay), Ref(gArdoNew, sp.offDelay), Ref(gArdoNew, sp.activation)});
  values(cur.reverse, neu.reverse,
         {PageRef(&rc.Apps1V), PageRef(&rc.Apps2V), PageRef(&rc.OnHz), PageRef(&rc.OffHz), PageRef(&rc.OnDelayMs),
          PageRef(&rc.OffDelayMs), PageRef(&rc.ActivationDelayMs)},
         {PageRef(&rn.Apps1V), PageRef(&rn.Apps2V), PageRef(&rn.OnHz), PageRef(&rn.OffHz), PageRef(&rn.OnDelayMs),
          PageRef(&rn.OffDelayMs), PageRef(&rn.ActivationDelayMs)});
}

// ---- Layouts ----

constexpr PageColors kGrey = PageColors_Page;

// Short-lived builder for one control list: it appends to out, stores generated texts in the
// screen and counts private ids. Use a new object for each layout so that the count restarts.
struct Layout {
  SpeedLimitScreen& s;
  std::vector<PageControl>& out;
  int next = kFirstPrivateId;

  // The controls keep the bare pointer, so a stored string must neither move nor die while the
  // screen exists. texts therefore has to be a container whose elements stay put as it grows; in a
  // growing vector, short strings would move and leave earlier pointers dangling.
  const char* Keep(std::string t) { return s.texts.emplace_back(std::move(t)).c_str(); }
  void Add(int id, UiKind kind, uint32_t style, const char* text, int x, int y, int w, int h, uint8_t font = 1,
           PageColors colors = PageColors_System) {
    // This lets one panel template serve speeds and columns that lack a control, without a test at
    // each call.
    if (id == 0) return;
    out.push_back(PageControl{id, kind, style, text, x, y, w, h, font, colors});
  }
  int Private() { return next++; }
  void Caption(int id, const std::string& text, int x, int y, int w) {
    // The 10-unit label is lowered by 2 so that it sits within the 13-unit box of its row; callers
    // pass the same y to Caption and Box.
    Add(id, UiKind_Label, UiS_Right, Keep(text), x, y + 2, w, 10, 1, kGrey);
  }
  void Box(int id, bool neu, int x, int y, int w) {
    Add(id, UiKind_Edit, neu ? kPageS_NewBox : kPageS_CurBox, "", x, y, w, 13, 1);
  }
  void Check(int id, bool neu, const std::string& text, int x, int y, int w) {
    Add(id, UiKind_CheckBox, neu ? kPageS_NewCheck : kPageS_CurCheck, Keep(text), x, y, w, 10, 1, kGrey);
  }
  void Heading(const char* text, int x, int y, int w) {
    Add(Private(), UiKind_Label, UiS_Center, text, x, y, w, 10, 3, kGrey);
  }
  void Panel(const ColumnSpeedIds& ids, const char* title, int x, int y, int w, int h) {
    Add(Private(), UiKind_Frame, 0, "", x, y, w, h);
    Add(ids.title, UiKind_Label, UiS_Center, title, x, y, w, 10, 5, PageColors_SectionRose);
  }

  // The row captions the builders give; the fillers rewrite four of them.
  std::array<std::string, 7> Captions(const SpeedLimitSpeed& sp, bool reverse, bool neu) const {
    // Entry 0 captions the APPS row, entries 1 to 5 the rows from On to the activation delay. The
    // builders depend on this order.
    const std::string n = std::to_string(sp.speed);
    // Short forms for the layout with reverse columns, whose caption column is 94 units wide
    // against 113 in the other. They do not differ between the Current and New columns.
    if (reverse)
      return {"Spd " + n + "  [V] ", "Spd " + n + " (On)  [Hz]", "Spd " + n + " (Off)  [Hz]", "On Delay  [mS]",
              "Off Delay  [mS]", " Activtn Delay  [mS]", ""};
    // Only the New column of speeds 3 and 4 omits the space before the bracket: "Speed Limit
    // 3(On)" against "Speed Limit 3 (On)".
    const std::string on = s.speeds34 && neu ? "Speed Limit " + n + "(On)  [Hz]" : "Speed Limit " + n + " (On)  [Hz]";
    const std::string act = s.speeds34 ? "Speed " + n + " Activation Delay  [mS]" : "Spd " + n + " Activation Delay  [mS]";
    return {"Speed Limit " + n + "  [V] ", on, "Speed Limit " + n + " (Off) [Hz] ", "Speed " + n + " (On) Delay  [mS]",
            "Speed " + n + " (Off) Delay  [mS]", act, ""};
  }

  // A panel of the layout with reverse columns at (x, y).
  void ReversePanel(const SpeedLimitSpeed& sp, const ColumnSpeedIds& ids, bool neu, int x, int y) {
    const std::array<std::string, 7> cap = Captions(sp, true, neu);
    const std::string n = std::to_string(sp.speed);
    Check(ids.on, neu, "Spd " + n + " ON", x + 5, y + 13, 52);
    Check(ids.algorithm, neu, "Velo Mance", x + 62, y + 13, 56);
    Check(ids.revOn, neu, "Rev Spd", x + 150, y + 13, 46);
    Caption(ids.appsCaption, cap[0], x + 1, y + 36, 62);
    Box(ids.values[0], neu, x + 64, y + 36, 35);
    Box(ids.values[1], neu, x + 103, y + 36, 35);
    Box(ids.reverse[0], neu, x + 150, y + 36, 35);
    Box(ids.reverse[1], neu, x + 189, y + 36, 35);
    // The Off and two delay captions carry table ids, so they can be found and rewritten later.
    // The On and activation captions have private ids and keep the text built here. Braces
    // evaluate left to right, so the private ids come out in a fixed order.
    const int captions[5] = {Private(), ids.offCaption, ids.onDelayCaption, ids.offDelayCaption, Private()};
    const std::string texts[5] = {cap[1], cap[2], cap[3], cap[4], cap[5]};
    // The value boxes hold their widest values whole: "655350.000" (an
    // activation delay at its limit) and "32999.936" (a delay).
    for (int k = 0; k < 5; ++k) {
      // Five rows at a pitch of 14: the last starts at y + 107 and its box ends at y + 120,
      // exactly where the "Rev'se Spd" check box begins. A sixth row or a larger pitch would
      // overlap it.
      const int ry = y + 51 + 14 * k;
      Caption(captions[k], texts[k], x + 1, ry, 94);
      Box(ids.values[2 + k], neu, x + 97, ry, 46);
      Box(ids.reverse[2 + k], neu, x + 163, ry, 48);
    }
    Check(ids.canReverse, neu, "Rev'se Spd", x + 5, y + 120, 60);
    Heading("APPS1", x + 64, y + 25, 35);
    Heading("APPS2", x + 103, y + 25, 35);
    Heading("APPS1", x + 150, y + 25, 35);
    Heading("APPS2", x + 189, y + 25, 35);
    // A frame one unit wide serves as the dividing line. It stands between the forward boxes,
    // which end at x + 143, and the reverse boxes, which start at x + 150.
    Add(Private(), UiKind_Frame, 0, "", x + 145, y + 24, 1, 100);
    // The long title of speed 6 is shortened in this layout only; ForwardPanel shows the name as
    // the table has it.
    Panel(ids, sp.name == std::string("Speed 6 (Limp Speed)") ? "Speed 6" : sp.name, x, y, 226, 131);
  }

  // A panel of the forward-only layout at (x, y).
  void ForwardPanel(const SpeedLimitSpeed& sp, const ColumnSpeedIds& ids, bool neu, int x, int y) {
    const std::array<std::string, 7> cap = Captions(sp, false, neu);
    const std::string n = std::to_string(sp.speed);
    // No control is built here for the reverse set or its enable flag, although the shared field
    // table still has rows for them. Code that walks the fields must allow for ids absent from
    // this dialog.
    Check(ids.on, neu, "Enable Speed " + n + " Limit", x + 5, y + 13, 100);
    Caption(ids.appsCaption, cap[0], x + 1, y + 36, 114);
    Box(ids.values[0], neu, x + 118, y + 36, 44);
    Box(ids.values[1], neu, x + 165, y + 36, 44);
    const int captions[5] = {Private(), ids.offCaption, ids.onDelayCaption, ids.offDelayCaption, Private()};
    for (int k = 0; k < 5; ++k) {
      // Value boxes end at x + 162, which leaves the column from x + 163 for the check boxes and
      // the capture button.
      const int ry = y + 51 + 14 * k;
      Caption(captions[k], cap[1 + static_cast<size_t>(k)], x + 1, ry, 113);
      Box(ids.values[2 + k], neu, x + 115, ry, 47);
    }
    Check(ids.algorithm, neu, "Velo Mance", x + 163, y + 87, 56);
    Check(ids.canReverse, neu, "Rev'se Spd", x + 163, y + 108, 56);
    if (neu) Add(ids.capture, UiKind_Button, kPageS_Button, "Capture", x + 166, y + 52, 50, 18, 2);
    Heading("APPS1", x + 118, y + 25, 44);
    Heading("APPS2", x + 165, y + 25, 44);
    Panel(ids, sp.name, x, y, 220, 130);
  }

  void Build(const ColumnSpeedIds (&ids)[2][2], bool reverse) {
    const int panelW = reverse ? 226 : 220;
    // Indexed like the id tables: 0 is the Current column, 1 the New one.
    const int xs[2] = {5, kW - 5 - panelW};
    // The second panel starts one unit lower in the forward-only layout because its panels are one
    // unit shorter; either way it ends at 287 (156 + 131 or 157 + 130).
    const int ys[2] = {16, reverse ? 156 : 157};
    // The white strip and edges first, so that they lie behind the rest;
    // then the New column: the tab order.
    Add(Private(), UiKind_Rect, 0, "", 236, 0, 80, kH, 0, PageColors_White);
    Add(Private(), UiKind_Rect, 0, "", 0, 0, kW, 3, 0, PageColors_White);
    Add(Private(), UiKind_Rect, 0, "", 0, kH - 3, kW, 3, 0, PageColors_White);
    Add(Private(), UiKind_Rect, 0, "", 0, 0, 3, kH, 0, PageColors_White);
    Add(Private(), UiKind_Rect, 0, "", kW - 3, 0, 3, kH, 0, PageColors_White);
    for (int side : {1, 0})
      for (int k = 0; k < 2; ++k) {
        const ColumnSpeedIds& c = ids[side][k];
        if (reverse)
          ReversePanel(s.speeds[static_cast<size_t>(k)], c, side == 1, xs[side], ys[k]);
        else
          ForwardPanel(s.speeds[static_cast<size_t>(k)], c, side == 1, xs[side], ys[k]);
      }
    // The ids come from the New rows, since those of the Current rows are 0. The second pair of
    // buttons lies 140 below the first, the same distance as between the panels, so each pair
    // stays beside its speed.
    if (reverse) {
      const std::string n1 = std::to_string(s.speeds[0].speed), n2 = std::to_string(s.speeds[1].speed);
      Add(ids[1][0].capture, UiKind_Button, kPageS_Button, Keep("Capture " + n1), 241, 50, 70, 20, 2);
      Add(ids[1][0].revCapture, UiKind_Button, kPageS_Button, Keep("Captr Rev " + n1), 241, 75, 70, 20, 2);
      Add(ids[1][1].capture, UiKind_Button, kPageS_Button, Keep("Capture " + n2), 241, 190, 70, 20, 2);
      Add(ids[1][1].revCapture, UiKind_Button, kPageS_Button, Keep("Captr Rev " + n2), 241, 215, 70, 20, 2);
    }
    Add(kIdExit, UiKind_Button, kPageS_Button, "Exit", 241, 276, 70, 20, 2);
    Add(Private(), UiKind_Label, UiS_Center, "Current Settings", 5, 3, panelW, 10, 4, kGrey);
    Add(Private(), UiKind_Label, UiS_Center, "New Settings", xs[1], 3, panelW, 10, 4, kGrey);
    Add(Private(), UiKind_Label, UiS_Center, "Ardo1", 241, 5, 70, 15, 6, PageColors_RedOnWhite);
  }
};

// Picks the ids the screen keeps for direct access; value boxes and check boxes are reached
// through the field rows instead. The order must match the members of SpeedLimitIds.
SpeedLimitIds SpeedLimitLayoutsRow(const ColumnSpeedIds& c) {
  return {c.appsCaption, c.offCaption, c.onDelayCaption, c.offDelayCaption, c.capture, c.revCapture, c.title};
}

// Builds a screen once: its field table and both layouts.
void Describe(SpeedLimitScreen& s, bool speeds34, const SpeedLimitSpeed (&speeds)[2], const ColumnSpeedIds (&ids)[2][2],
              const char* reverseCaption, const char* forwardCaption, void (*fillCur)(UiHandle),
              void (*fillNew)(UiHandle), UiHandle* savedFocus) {
  // speeds34 and speeds must be set before Build runs, because Captions and the panel loop read
  // them from the screen.
  s.speeds34 = speeds34;
  s.speeds = {speeds[0], speeds[1]};
  for (size_t side = 0; side < 2; ++side)
    for (size_t k = 0; k < 2; ++k) s.ids[side][k] = SpeedLimitLayoutsRow(ids[side][k]);
  // Current ids go first, New ids second, and the row order is that of the speeds. Calling this
  // twice for one screen would append every row again.
  for (size_t k = 0; k < 2; ++k) AddSpeedRows(s.fields, speeds[k], ids[0][k], ids[1][k]);
  Layout{s, s.reverseControls}.Build(ids, true);
  Layout{s, s.forwardControls}.Build(ids, false);
  auto decl = [&](const std::vector<PageControl>& c) {
    // Takes raw pointers and sizes, so it may run only once the fields and both control lists are
    // complete. A later push_back could reallocate a vector and leave the dialogs pointing at
    // freed memory.
    return PageDecl{c.data(), c.size(), s.fields.data(), s.fields.size(), kMaskUnits_Common};
  };
  s.reverseDialog = TuningDialog{reverseCaption, kW, kH, decl(s.reverseControls), fillCur, fillNew, fillNew,
                                 kIdExit, savedFocus};
  s.forwardDialog = TuningDialog{forwardCaption, kW, kH, decl(s.forwardControls), fillCur, fillNew, fillNew,
                                 kIdExit, savedFocus};
}

}  // namespace

// Speeds count from 1 and the array from 0, so speed 3 is element 2. The index is not checked, and
// speed 0 would wrap to a huge one. The reference leads into the given record, so writing through
// it changes that record.
SeparateSpeedLimitRec& SpeedLimits_Rev(ArdoSettings& copy, int speed) {
  return copy.Xds2SeparateForwRevSpeedLimits[static_cast<size_t>(speed - 1)];
}
SpeedSetEntry& SpeedLimits_RevCounts(ArdoSettings& copy, int speed) {
  return copy.Xds2SpeedSetEntries.Entries[static_cast<size_t>(speed - 1)];
}
// Takes no record, unlike the two functions above: there is one stored side per speed, shared by
// the Current and New columns. The two stores below work the same way.
int32_t& SpeedLimits_RevSide(int speed) { return gArdo_RevSpeedLimitAppsSide[static_cast<size_t>(speed - 1)]; }
RevPreserveRec& SpeedLimits_RevAlgorithmStore(int speed) {
  return gArdo_RevVelomancePreserve[static_cast<size_t>(speed - 1)];
}
RevPreserveRec& SpeedLimits_RevKeptStore(int speed) { return gArdo_RevSpdLimPreserve[static_cast<size_t>(speed - 1)]; }

// The screen is built on the first call and reused after that. Its dialogs point into its own
// vectors, so use it by reference; a copy would still point into this object.
const SpeedLimitScreen& SpeedLimits_Screen34() {
  static SpeedLimitScreen s;
  // Initialising a local static runs the lambda exactly once, even if several threads make the
  // first call together. The fill functions passed inside call Limits_Init, with 1 for Current and
  // 0 for New, before they refresh their column.
  static const bool described = [] {
    Describe(s, true, kSpeeds34, kIds34, "Ardo1 - Speed Limits 3 and 4", "Ardo1 - Speed Limits 3 and 4",
             [](UiHandle dlg) { Limits_Init(1); ArdoSpd34_Refresh(dlg); },
             [](UiHandle dlg) { Limits_Init(0); ArdoSpd34_Refresh2(dlg); }, nullptr);
    return true;
  }();
  (void)described;
  return s;
}

const SpeedLimitScreen& SpeedLimits_Screen56() {
  static SpeedLimitScreen s;
  static const bool described = [] {
    // Unlike the screen for speeds 3 and 4, this one passes a place for the saved focus.
    Describe(s, false, kSpeeds56, kIds56, "Ardo1 - Speed Limits 5 and 6  (Limp Speed)",
             "Ardo1 - Speed Limits 5 and 6 (Limp Speed)",
             [](UiHandle dlg) { Limits_Init(1); ArdoSpd56_Refresh(dlg); },
             [](UiHandle dlg) { Limits_Init(0); ArdoSpd56_Refresh2(dlg); }, &gArdoSpd56_SavedFocus);
    return true;
  }();
  (void)described;
  return s;
}

// Finds the screen by the address of the row, so f must be the element in the field table itself.
// A copied PageField lies outside the first table and would be taken for speeds 5 and 6, as would
// any other row not found there.
const SpeedLimitScreen& SpeedLimits_ScreenOf(const PageField& f) {
  const SpeedLimitScreen& s = SpeedLimits_Screen34();
  const PageField* p = &f;
  if (p >= s.fields.data() && p < s.fields.data() + s.fields.size()) return s;
  return SpeedLimits_Screen56();
}
