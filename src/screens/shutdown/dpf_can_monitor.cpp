// The particulate-filter CAN monitor, "IdleCtrl-DPF-CAN" (engine_monitors.h).
#include <iterator>
#include <string>
#include <vector>

#include "app/pages/page_decl.h"
#include "foundation/format_mask.h"
#include "screens/shutdown/engine_monitors.h"
#include "screens/shutdown/j1939_live.h"

// Runs a modal dialog that shows live engine values, with a lamp beside each one except the idle
// flag. Opening reads the identification block, sets the run flag and posts a poll message. That
// message hands J1939_PollLoop the run flag and DpfPass, which refreshes gDpfCanMonitorSample
// through Dpf_TakeSample and redraws boxes and lamps from it. Closing clears the run flag.
DpfCanSample gDpfCanMonitorSample;
int32_t gDpfCanMonitorOpenFailed = 0;
int32_t gDpfCanMonitorRun = 0;

namespace {

constexpr unsigned kDpfPoll = Ui_User(998);

// A value row: its label, its box and, but for the idle flag, its lamp.
struct DpfRow {
  int LabelId;
  const char* Caption;
  int LabelX, LabelY;
  int BoxId, BoxX, BoxY;
  int LampId, LampX, LampY;  // LampId 0: no lamp
};
// The value boxes hold the widest value the mask shows ("65535.000"), their
// lamps 4 units right of them.
const DpfRow kDpfRows[] = {
    {1718, "Engine % Load  [%]", 10, 37, IDC_DPFMON_Load, 110, 35, IDC_DPFMON_LoadLamp, 158, 37},
    {1716, "Engine RPM  [RPM]", 10, 52, IDC_DPFMON_Speed, 110, 50, IDC_DPFMON_SpeedLamp, 158, 52},
    {1714, "Acc Pedal Pos  [%]", 10, 67, IDC_DPFMON_Pedal, 110, 65, IDC_DPFMON_PedalLamp, 158, 67},
    {1713, "Acc Pedal at Idle", 10, 93, IDC_DPFMON_AtIdle, 110, 90, 0, 0, 0},
    {1711, "DPF Soot Load  [%]", 220, 38, IDC_DPFMON_Soot, 320, 35, IDC_DPFMON_SootLamp, 368, 37},
    {1709, "Engine Fuel Rate  [gal/Hr]", 220, 52, IDC_DPFMON_FuelRate, 320, 50, IDC_DPFMON_FuelRateLamp, 368, 52},
};
// The order is tied to green[] in DpfPass, which pairs with this array by index; a lamp added or
// moved here needs the same change there.
constexpr int kDpfLamps[] = {IDC_DPFMON_LoadLamp, IDC_DPFMON_SpeedLamp, IDC_DPFMON_PedalLamp, IDC_DPFMON_SootLamp,
                             IDC_DPFMON_FuelRateLamp};

std::vector<PageControl> DpfControls() {
  std::vector<PageControl> c;
  for (const DpfRow& r : kDpfRows) {
    c.push_back({r.LabelId, UiKind_Label, UiS_Right, r.Caption, r.LabelX, r.LabelY, 97, 10, 1, PageColors_Page});
    c.push_back({r.BoxId, UiKind_Edit, UiS_ReadOnly | UiS_Right | UiS_Border, "", r.BoxX, r.BoxY, 44, 13, 1});
    if (r.LampId != 0) c.push_back({r.LampId, UiKind_Edit, UiS_ReadOnly, "", r.LampX, r.LampY, 10, 10, 1});
  }
  c.push_back({1701, UiKind_Label, UiS_Center, "MCFA DPF CAN", 0, 0, 408, 14, 6, PageColors_RedOnWhite});
  c.push_back({1702, UiKind_Label, 0,
               "NOTE:  The above parameters are read from the vehicle CAN bus (SAE J1939).", 10, 118, 388, 10, 1,
               PageColors_Page});
  c.push_back({IDC_DPFMON_Exit, UiKind_Button, kPageS_Button, "Exit", 328, 140, 70, 20, 2});
  // The white bands reach the dialog's edges, 135 + 30 = 165 high and 405 + 3 = 408 wide, so they
  // must follow a change of size in kDpfDialog.
  c.push_back({1722, UiKind_Rect, 0, "", 0, 135, 408, 30, 0, PageColors_White});
  c.push_back({1720, UiKind_Rect, 0, "", 0, 0, 3, 165, 0, PageColors_White});
  c.push_back({1721, UiKind_Rect, 0, "", 405, 0, 3, 165, 0, PageColors_White});
  return c;
}

const UiDialogDef kDpfDialog = {
    "IdleCtrl-DPF-CAN", 0, 0, 408, 165, UiD_Caption | UiD_SysMenu | UiD_MinimizeBox | UiD_Center, nullptr, 0};

void DpfOpen(UiHandle dlg) {
  for (int id : kDpfLamps) Ui_SetColors(dlg, id, kJ1939Green, UiColor_Default);
  gDpfCanMonitorOpenFailed = J1939_ReadIdBlock() ? 0 : 1;
  // A failed identification does not stop the polling: values still appear, while DpfPass holds
  // the lamps red through this same flag.
  if (gDpfCanMonitorOpenFailed != 0)
    for (int id : kDpfLamps) J1939_Lamp(dlg, id, false);
  gDpfCanMonitorRun = 1;
  // Posted rather than called, so that the Init handler returns before the polling starts.
  Ui_PostMessage(dlg, kDpfPoll);
}

void DpfPass(UiHandle dlg, const J1939Frame&) {
  Dpf_TakeSample();
  const DpfCanSample& s = gDpfCanMonitorSample;
  // Counts of 1/8 rpm: 12000 gives 1500 rpm. The lamp limit applies to the scaled value, so 64248
  // (8031 rpm) is green and 64249 is red.
  const Real rpm = s.Speed / 8.0L;
  const Real litresPerHour = s.FuelRate / 20.0L;
  // Every limit is strict: a value at its limit is still green.
  const bool green[] = {s.Load <= 125, rpm <= 8031, s.Pedal <= 250, s.Soot <= 250, litresPerHour <= 3212};
  for (size_t i = 0; i < std::size(kDpfLamps); ++i) J1939_Lamp(dlg, kDpfLamps[i], green[i] && gDpfCanMonitorOpenFailed == 0);
  Ui_SetText(dlg, IDC_DPFMON_Load, Format_Mask(s.Load, "####0"));
  Ui_SetText(dlg, IDC_DPFMON_Speed, Format_Mask(rpm, "####0.000"));
  // The pedal lamp tests raw counts but the box shows percent: the limit of 250 counts reads
  // 100.000.
  Ui_SetText(dlg, IDC_DPFMON_Pedal, Format_Mask(s.Pedal * 0.4L, "####0.000"));
  Ui_SetText(dlg, IDC_DPFMON_Soot, Format_Mask(s.Soot, "####0.000"));
  // The lamp is judged in litres, only the text is in gallons: a raw 400 is 20 L/h and shows as
  // 5.291.
  Ui_SetText(dlg, IDC_DPFMON_FuelRate, Format_Mask(litresPerHour / 3.78L, "####0.000"));
  // Only bit 1 counts: flags 0x03 show YES, 0x01 shows NO.
  Ui_SetText(dlg, IDC_DPFMON_AtIdle, (s.Flags & 0x02) != 0 ? "YES" : "NO");
}

}  // namespace

void Dpf_TakeSample() {
  const J1939Frame f;
  // The sample is replaced as a whole, so its six values come from the same frame.
  gDpfCanMonitorSample = DpfCanSample{f.Word(13), f.Word(15), f.Word(17), f.Word(19), f.Word(21), f.Byte(36)};
}

intptr_t Dpf_CanMonitor_ScreenCB(UiHandle dlg, const UiEvent& ev) {
  switch (ev.msg) {
    case UiMsg_Init: DpfOpen(dlg); break;
    case kDpfPoll: J1939_PollLoop(dlg, gDpfCanMonitorRun, DpfPass); break;
    case UiMsg_Destroy: gDpfCanMonitorRun = 0; break;
    case UiMsg_Command:
      // Id 2 closes whatever its code; the Exit button must report a click or accelerator, so its
      // other notifications leave the dialog open.
      if (ev.id == 2 || (ev.id == IDC_DPFMON_Exit && (ev.code == UiCode_Clicked || ev.code == UiCode_Accel)))
        Ui_EndDialog(dlg, 0);
      break;
    default: break;
  }
  return 0;
}

void Dpf_CanMonitor_Screen(UiHandle owner) {
  const UiHandle dlg = Ui_DialogCreate(owner, kDpfDialog, Dpf_CanMonitor_ScreenCB);
  Ui_SetDialogColors(dlg, kPageGrey, UiColor_Default);
  const std::vector<PageControl> c = DpfControls();
  Page_AddControls(dlg, c.data(), c.size());
  Ui_DialogModal(dlg);
  gDpfCanMonitorRun = 0;
}
