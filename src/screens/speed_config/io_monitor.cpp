// The I/O monitor window (io_monitor.h), 554 x 379.
//
// Lamps are 10 x 10 read-only boxes whose background is the indication:
// status lamps start red and turn green for good once their condition held
// in a poll (the caption alone follows the state back); fault lamps are red
// while their fault is present and green otherwise.
#include <algorithm>
#include <string>

#include "app/pages/page_decl.h"
#include "foundation/format_mask.h"
#include "link/corvan_commands.h"
#include "link/link_state.h"
#include "platform/sys/clock.h"
#include "screens/speed_config/io_monitor.h"
#include "screens/tuning_assistant/velomance_tuning.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/speed_labels.h"

// Shows the unit's live inputs, speeds and faults in a modal window, sampled about four times a
// second. The opening paints the lamps red and, when the extended-data flag is 2, posts the poll
// message; its handler stays in a loop that pumps the window's messages itself, requests a sample,
// decodes it and repaints from gIoMonitorStatus. gIoMonitorRun is the shared switch: it must be
// set before the poll message arrives, and clearing it, as closing or "Show Speed" does, ends the
// loop at its next test. "Show Speed" remembers whether polling ran and posts the message again
// afterwards.
int32_t gIoMonitorRun = 0;
int32_t gIoMonitorPolls = 0;

namespace {

// Posted, not called, so that the handler starting the polling can return first; the poll loop
// occupies its own handler until it ends.
constexpr unsigned WM_IOMON_POLL = Ui_User(998);
constexpr uint64_t kIoMonPollMs = 250;
// The pump's turns while a pass waits on the test clock, the cadence the
// harness runs its steps in; the program waits for its input instead
// (Ui_WaitMessages).
constexpr uint64_t kIoMonPumpMs = 10;
constexpr UiColor kIoMonRed = Ui_Rgb(255, 0, 0), kIoMonGreen = Ui_Rgb(0, 255, 0);

// One number names a lamp and its caption: both control ids are built from it. The named values
// are starts of runs, so 0-6 are the BigQuill rows, 12-16 the input rows, 20-25 the measured
// values and 26-37 the faults; kInput0 + 3 = 15 is the Speed A row. kLamps must stay one past the
// last lamp, because the opening paints up to it.
enum Lamp : int {
  kBq0 = 0, kRecvrFault = 7, kRecvrSpeed = 8, kEcmSpeed = 9, kSelDir = 10, kVehDir = 11, kInput0 = 12,
  kAppsIdle = 17, kZeroSpeed = 18, kFinal = 19, kMeasured0 = 20, kFault0 = 26, kLamps = 38,
};
// Numbered apart from the lamps. kBoxMeasured0 (6) stands last because six boxes run on from it, 6
// to 11; a new box placed before it shifts them all together.
enum Box : int { kBoxRecvrFault, kBoxRecvrSpeed, kBoxEcm, kBoxSelDir, kBoxVehDir, kBoxFinal, kBoxMeasured0 };

constexpr PageControl IoLamp(int n, int x, int y) {
  return {IoMonitor_Lamp(n), UiKind_Edit, UiS_ReadOnly | UiS_Center, "", x, y, 10, 10};
}
// Aligned right by default, so that the text ends next to the box or lamp that follows it; the
// texts standing to the right of a lamp pass 0 instead.
constexpr PageControl IoCaption(int id, const char* t, int x, int y, int w, uint32_t align = UiS_Right) {
  return {id, UiKind_Label, align, t, x, y, w, 10, 1, PageColors_Page};
}
constexpr PageControl IoBox(int n, int x, int y) {
  return {IoMonitor_Box(n), UiKind_Edit, UiS_ReadOnly | UiS_Center | UiS_Border, "", x, y, 40, 13, 1};
}
constexpr PageControl IoFrame(int id, int x, int y, int w, int h) { return {id, UiKind_Frame, 0, "", x, y, w, h}; }
constexpr PageControl IoHeading(int id, const char* t, int x, int y, int w) {
  return {id, UiKind_Label, UiS_Center, t, x, y, w, 10, 5, PageColors_Salmon};
}
// The control table and the poll must use the same lamp number here, or a status would rewrite the
// caption of another row.
constexpr int Cap(int lamp) { return IDC_IOMON_CaptionBase + lamp; }
constexpr int Right(int row) { return IDC_IOMON_RightBase + row; }

// clang-format off
const PageControl kIoMonitorControls[] = {
    {0x1700, UiKind_Label, UiS_Center, "Ardo1-10-60 I/O", 0, 0, 554, 14, 6, PageColors_RedOnWhite},
    {0x1703, UiKind_Rect, 0, "", 0, 0, 3, 379, 0, PageColors_White},
    {0x1704, UiKind_Rect, 0, "", 551, 0, 3, 379, 0, PageColors_White},
    {0x1705, UiKind_Rect, 0, "", 0, 349, 554, 30, 0, PageColors_White},
    {IDC_IOMON_ShowSpeed, UiKind_Button, UiS_TabStop, "Show Speed", 242, 354, 70, 20, 2},
    {IDC_IOMON_Exit, UiKind_Button, UiS_TabStop, "Exit", 474, 354, 70, 20, 2},
    IoCaption(0x1706, "NOTE:  The above CAN parameters are ozCAN (CAN 1).", 15, 336, 300, 0),
    IoFrame(0x1707, 15, 25, 200, 116), IoHeading(0x1708, "BigQuill  (CAN)", 15, 25, 200),
    IoCaption(IDC_IOMON_BigQuillLine, "BigQuill CAN is OFF", 20, 38, 190, UiS_Center),
    IoCaption(Cap(0), "Operator Logged In", 25, 51, 140), IoLamp(0, 175, 51),
    IoCaption(Cap(1), "Vehicle Start Enabled", 25, 63, 140), IoLamp(1, 175, 63),
    IoCaption(Cap(2), "Vehicle Drive Enabled", 25, 75, 140), IoLamp(2, 175, 75),
    IoCaption(Cap(3), "General Limp Speed ON", 25, 87, 140), IoLamp(3, 175, 87),
    IoCaption(Cap(4), "Access Ctrl Limp Speed ON", 25, 99, 140), IoLamp(4, 175, 99),
    IoCaption(Cap(5), "Maintenance Limp Speed ON", 25, 111, 140), IoLamp(5, 175, 111),
    IoCaption(Cap(6), "Reduced Power Limp ON", 25, 123, 140), IoLamp(6, 175, 123),
    IoFrame(0x1709, 15, 150, 200, 61), IoHeading(0x170A, "Ardo1 Receiver  (CAN)", 15, 150, 200),
    IoCaption(IDC_IOMON_RecvrLine, "Ardo1 Receiver CAN is OFF", 20, 163, 190, UiS_Center),
    IoCaption(Cap(kRecvrFault), "CAN Fault Codes", 25, 178, 95), IoBox(kBoxRecvrFault, 125, 176),
    IoLamp(kRecvrFault, 175, 178),
    IoCaption(Cap(kRecvrSpeed), "Speed", 25, 194, 95), IoBox(kBoxRecvrSpeed, 125, 192), IoLamp(kRecvrSpeed, 175, 194),
    IoFrame(0x170B, 15, 220, 200, 51), IoHeading(0x170C, "ECM  (CAN)", 15, 220, 200),
    IoCaption(IDC_IOMON_EcmLine, "ECM CAN is OFF", 20, 233, 190, UiS_Center),
    IoCaption(Cap(kEcmSpeed), "Speed", 25, 250, 95), IoBox(kBoxEcm, 125, 248), IoLamp(kEcmSpeed, 175, 250),
    IoFrame(0x170D, 15, 280, 200, 51), IoHeading(0x170E, "Vehicle Travel Direction", 15, 280, 200),
    IoCaption(Cap(kSelDir), "Selected Travel Direction", 20, 297, 100), IoBox(kBoxSelDir, 125, 295),
    IoLamp(kSelDir, 175, 297),
    IoCaption(Cap(kVehDir), "Vehicle Travel Direction", 20, 314, 100), IoBox(kBoxVehDir, 125, 312),
    IoLamp(kVehDir, 175, 314),
    IoFrame(0x170F, 235, 25, 305, 180), IoHeading(0x1713, "Ardo1_10-60", 235, 25, 305),
    IoCaption(Cap(kInput0), "Operator In Seat", 240, 40, 90), IoLamp(kInput0, 335, 40),
    IoCaption(Right(0), "Seat Switch Turned ON", 350, 40, 110, 0),
    IoCaption(Cap(kInput0 + 1), "Seat Belt ON", 240, 54, 90), IoLamp(kInput0 + 1, 335, 54),
    IoCaption(Right(1), "Seat Belt Turned ON", 350, 54, 110, 0),
    IoCaption(Cap(kInput0 + 2), "Park Brake Set", 240, 68, 90), IoLamp(kInput0 + 2, 335, 68),
    IoCaption(Right(2), "Park Brake Turned ON", 350, 68, 110, 0),
    IoCaption(Cap(kInput0 + 3), "Speed A  Active", 240, 82, 90), IoLamp(kInput0 + 3, 335, 82),
    IoCaption(Right(3), "Speed A turned ON", 350, 82, 110, 0),
    IoCaption(Cap(kInput0 + 4), "Speed B  Active", 240, 96, 90), IoLamp(kInput0 + 4, 335, 96),
    IoCaption(Right(4), "Speed B turned ON", 350, 96, 110, 0),
    IoCaption(Cap(kAppsIdle), "Apps at Idle", 240, 113, 90), IoLamp(kAppsIdle, 335, 113),
    IoCaption(Cap(kZeroSpeed), "Zero Speed", 240, 127, 90), IoLamp(kZeroSpeed, 335, 127),
    IoCaption(Cap(kFinal), "Final Speed", 350, 113, 70), IoBox(kBoxFinal, 425, 111), IoLamp(kFinal, 470, 113),
    IoCaption(Cap(kMeasured0), "Apps 1  [V]", 240, 150, 80), IoBox(kBoxMeasured0, 325, 148),
    IoLamp(kMeasured0, 370, 150),
    IoCaption(Cap(kMeasured0 + 1), "Apps 2  [V]", 240, 167, 80), IoBox(kBoxMeasured0 + 1, 325, 165),
    IoLamp(kMeasured0 + 1, 370, 167),
    IoCaption(Cap(kMeasured0 + 2), "Land Speed  [Hz]", 240, 184, 80), IoBox(kBoxMeasured0 + 2, 325, 182),
    IoLamp(kMeasured0 + 2, 370, 184),
    IoCaption(Cap(kMeasured0 + 3), "Impact x-axis  [g]", 385, 150, 88), IoBox(kBoxMeasured0 + 3, 477, 148),
    IoLamp(kMeasured0 + 3, 522, 150),
    IoCaption(Cap(kMeasured0 + 4), "Impact y-axis  [g]", 385, 167, 88), IoBox(kBoxMeasured0 + 4, 477, 165),
    IoLamp(kMeasured0 + 4, 522, 167),
    IoCaption(Cap(kMeasured0 + 5), "Impact z-axis  [g]", 385, 184, 88), IoBox(kBoxMeasured0 + 5, 477, 182),
    IoLamp(kMeasured0 + 5, 522, 184),
    IoFrame(0x1714, 235, 215, 305, 116), IoHeading(0x1715, "Ardo1_10-60 Faults", 235, 215, 305),
    IoCaption(Cap(kFault0), "Priority 4 Limp Mode", 240, 230, 130), IoLamp(kFault0, 375, 230),
    IoCaption(Cap(kFault0 + 1), "Reduced Power Limp Mode", 240, 244, 130), IoLamp(kFault0 + 1, 375, 244),
    IoCaption(Cap(kFault0 + 2), "Apps Fault", 240, 258, 130), IoLamp(kFault0 + 2, 375, 258),
    IoCaption(Cap(kFault0 + 3), "BigQuill CAN Fault", 240, 272, 130), IoLamp(kFault0 + 3, 375, 272),
    IoCaption(Cap(kFault0 + 4), "Rd1 Recvr CAN Fault", 240, 286, 130), IoLamp(kFault0 + 4, 375, 286),
    IoCaption(Cap(kFault0 + 5), "Rd1 Recvr Subord. CAN Fault, No 2", 220, 300, 150), IoLamp(kFault0 + 5, 375, 300),
    IoCaption(Cap(kFault0 + 6), "Chassis CAN Bus Fault", 240, 314, 130), IoLamp(kFault0 + 6, 375, 314),
    IoCaption(Cap(kFault0 + 7), "Impact x-y Fault", 395, 230, 120), IoLamp(kFault0 + 7, 520, 230),
    IoCaption(Cap(kFault0 + 8), "Impact z Fault", 395, 244, 120), IoLamp(kFault0 + 8, 520, 244),
    IoCaption(Cap(kFault0 + 9), "Soft Impact x-y Fault", 395, 258, 120), IoLamp(kFault0 + 9, 520, 258),
    IoCaption(Cap(kFault0 + 10), "Soft Impact z Fault", 395, 272, 120), IoLamp(kFault0 + 10, 520, 272),
    IoCaption(Cap(kFault0 + 11), "Impact Horn Fault", 395, 286, 120), IoLamp(kFault0 + 11, 520, 286),
};
// clang-format on

void Paint(UiHandle dlg, int lamp, bool green) {
  Ui_SetColors(dlg, IoMonitor_Lamp(lamp), green ? kIoMonGreen : kIoMonRed, UiColor_Default);
  Ui_SetText(dlg, IoMonitor_Lamp(lamp), " ");
}
// A status lamp: green once its condition held; then the caption pair.
void Status(UiHandle dlg, int lamp, bool holds, const char* on = nullptr, const char* off = nullptr) {
  // There is no branch for red: when the condition fails the lamp keeps its colour, so something
  // that held in a single poll can still be seen later.
  if (holds) Paint(dlg, lamp, true);
  // Callers that only want the lamp leave both texts out. A caller giving one must give both,
  // since only the first is tested for null.
  if (on) Ui_SetText(dlg, Cap(lamp), holds ? on : off);
}
// Paints on each call in either direction, so unlike a status lamp it goes back to green when the
// fault clears.
void Fault(UiHandle dlg, int lamp, bool present) { Paint(dlg, lamp, !present); }
std::string Number(int32_t v) { return Format_Mask(v, "####0"); }
std::string SpeedText(int32_t v) {
  return gPfArdo_0SpeedCapableAppsIdle != 0 ? Format_SpeedLabel(v) : Number(v);
}
// A value outside -1 to 1 gives blanks, so the box does not keep showing the direction of an
// earlier poll.
std::string Direction(int32_t v) {
  return v == 1 ? "Forward" : v == 0 ? "Neutral" : v == -1 ? "Reverse" : "       ";
}
// The number is part of the text, so the caption is rebuilt at the opening and on each poll; the
// text in the control table stands only until then.
std::string SubordCaption() {
  return "Rd1 Recvr Subord. CAN Fault, No. " + Number(gIoMonitorStatus.SubordFaultNo);
}

// Spreads one decoded sample over the window. The three CAN groups and the direction group are
// skipped while their setting is off, and so keep what the opening left: red lamps and, for the
// CAN groups, the "is OFF" line. The input rows, measured values and faults are refreshed on every
// call.
void ShowPoll(UiHandle dlg) {
  IoMonitorStatus& m = gIoMonitorStatus;
  if (gArdoNew.Xds2ConfigBigQuillCANOn != 0) {
    Ui_SetText(dlg, IDC_IOMON_BigQuillLine, "BigQuill CAN is ON");
    const struct {
      int32_t v;
      const char *on, *off;
    } rows[] = {
        {m.OperatorLoggedIn, "Operator Logged In", "Operator Logged Out"},
        {m.VehicleStartEnabled, "Vehicle Start Enabled", "Vehicle Start Disabled"},
        {m.VehicleDriveEnabled, "Vehicle Drive Enabled", "Vehicle Drive Disabled"},
        {m.GeneralLimpOn, "General Limp Speed ON", "General Limp Speed OFF"},
        {m.AccessCtrlLimpOn, "Access Ctrl Limp Speed ON", "Access Ctrl Limp Speed OFF"},
        {m.MaintenanceLimpOn, "Maintenance Limp Speed ON", "Maintenance Limp Speed OFF"},
        {m.ReducedPowerLimpOn, "Reduced Power Limp ON", "Reduced Power Limp OFF"},
    };
    // The row's position is its lamp number, so the table's order must match the captions 0 to 6:
    // r = 3 is the general limp speed, on lamp 3.
    for (int r = 0; r < 7; ++r) Status(dlg, kBq0 + r, rows[r].v != 0, rows[r].on, rows[r].off);
  }
  if (gArdoNew.Xds2ConfigQuillZoneCANOn != 0) {
    Ui_SetText(dlg, IDC_IOMON_RecvrLine, "Ardo1 Receiver CAN is ON");
    Fault(dlg, kRecvrFault, m.RecvrCanFaultCode != 0);
    Ui_SetText(dlg, IoMonitor_Box(kBoxRecvrFault), Number(m.RecvrCanFaultCode));
    // The lamp is decided before the next line replaces a speed of 0. The other way round, the 14
    // put in for the label would turn it green with no speed received.
    Status(dlg, kRecvrSpeed, m.RecvrSpeed != 0);
    // Written into the shared status and not just into the text, so a later reader of this sample
    // finds 14 as well.
    if (gPfArdo_0SpeedCapableAppsIdle != 0 && m.RecvrSpeed == 0) m.RecvrSpeed = 14;
    Ui_SetText(dlg, IoMonitor_Box(kBoxRecvrSpeed), SpeedText(m.RecvrSpeed));
  }
  if (gArdoNew.Xds2CustomerECMCANCustomerECMCANOn != 0) {
    Ui_SetText(dlg, IDC_IOMON_EcmLine, "ECM CAN is ON");
    Status(dlg, kEcmSpeed, m.EcmSpeed != 0);
    Ui_SetText(dlg, IoMonitor_Box(kBoxEcm), SpeedText(m.EcmSpeed));
  }
  if (gPfArdo_0SpeedCapableAppsIdle != 0) {
    // Neutral is 0 and does not turn the lamp green; forward (1) and reverse (-1) both do.
    Status(dlg, kSelDir, m.SelectedDirection != 0);
    Ui_SetText(dlg, IoMonitor_Box(kBoxSelDir), Direction(m.SelectedDirection));
    Status(dlg, kVehDir, m.VehicleDirection != 0);
    Ui_SetText(dlg, IoMonitor_Box(kBoxVehDir), Direction(m.VehicleDirection));
  }
  // With this feature the first two input rows serve two purposes, Speed D or seat switch and
  // Speed C or seat belt, and each sample decides anew which is shown.
  const bool six = gPfArdo_6SpeedSupportZoneStop != 0;
  struct Row {
    int32_t left;
    const char *leftOn, *leftOff;
    int32_t right;
    const char *rightOn, *rightOff;
  };
  // Example: with the feature on, SeatSwitchTurnedOn 0 and SpeedDActive 1, row 0 reads "Speed D
  // Active" and lamp 12 turns green. Once SeatSwitchTurnedOn is non-zero the same row shows the
  // seat texts, while the lamp stays green.
  const Row rows[] = {
      six && m.SeatSwitchTurnedOn == 0
          ? Row{m.SpeedDActive, "Speed D  Active", "Speed D  OFF", m.SpeedDTurnedOn, "Speed D Turned ON",
                "Speed D Turned OFF"}
          : Row{m.OperatorInSeat, "Operator In Seat", "Operator Out-of Seat", m.SeatSwitchTurnedOn,
                "Seat Switch Turned ON", "Seat Switch Turned OFF"},
      six && m.SeatBeltTurnedOn == 0
          ? Row{m.SpeedCActive, "Speed C  Active", "Speed C  OFF", m.SpeedCTurnedOn, "Speed C Turned ON",
                "Speed C Turned OFF"}
          : Row{m.SeatBeltOn, "Seat Belt ON", "Seat Belt OFF", m.SeatBeltTurnedOn, "Seat Belt Turned ON",
                "Seat Belt Turned OFF"},
      {m.ParkBrakeSet, "Park Brake SET", "Park Brake OFF", m.ParkBrakeTurnedOn, "Park Brake Turned ON",
       "Park Brake Turned OFF"},
      {m.SpeedAActive, "Speed A  Active", "Speed A  OFF", m.SpeedATurnedOn, "Speed A Turned ON",
       "Speed A Turned OFF"},
      {m.SpeedBActive, "Speed B  Active", "Speed B  OFF", m.SpeedBTurnedOn, "Speed B Turned ON",
       "Speed B Turned OFF"},
  };
  for (int r = 0; r < 5; ++r) Status(dlg, kInput0 + r, rows[r].left != 0, rows[r].leftOn, rows[r].leftOff);
  // The second pass lets the right-hand state turn the same lamp green too. It passes no captions,
  // so the left text of the first pass stays: left 0 and right 1 give "Speed A  OFF" beside a
  // green lamp. The right text has its own id range and is therefore set directly.
  for (int r = 0; r < 5; ++r) {
    Status(dlg, kInput0 + r, rows[r].right != 0);
    Ui_SetText(dlg, Right(r), rows[r].right != 0 ? rows[r].rightOn : rows[r].rightOff);
  }
  Status(dlg, kAppsIdle, m.AppsAtIdle != 0, "Apps at Idle", "Apps not Idle");
  Status(dlg, kZeroSpeed, m.ZeroSpeed != 0, "Zero Speed", "Above Zero Speed");
  // The third argument is the background, as in Paint, so it is the text that turns red here. No
  // branch sets it back, so the text stays red after the limp mode ends.
  if (m.Priority4LimpMode != 0) Ui_SetColors(dlg, IoMonitor_Box(kBoxFinal), UiColor_Default, kIoMonRed);
  Status(dlg, kFinal, m.FinalSpeed != 0);
  Ui_SetText(dlg, IoMonitor_Box(kBoxFinal), SpeedText(m.FinalSpeed));
  // Each value carries its own test for green. Impacts are compared with 0 for inequality because
  // a negative g counts as well, while a land speed of 0.90 Hz is shown as such but leaves its
  // lamp alone. The entries must keep the order of the lamps from kMeasured0 and the boxes from
  // kBoxMeasured0.
  const struct {
    Real v;
    const char* mask;
    bool green;
  } measured[] = {
      {m.Apps1Volts, "####0.000", m.Apps1Volts > 0}, {m.Apps2Volts, "####0.000", m.Apps2Volts > 0},
      {m.LandSpeedHz, "#####0.00", m.LandSpeedHz > 0.96L}, {m.ImpactXg, "####0.000", m.ImpactXg != 0},
      {m.ImpactYg, "####0.000", m.ImpactYg != 0},      {m.ImpactZg, "####0.000", m.ImpactZg != 0},
  };
  // One index serves both numberings: k = 2, the land speed, goes to box 8 and lamp 22.
  for (int k = 0; k < 6; ++k) {
    Ui_SetText(dlg, IoMonitor_Box(kBoxMeasured0 + k), Format_Mask(measured[k].v, measured[k].mask));
    Status(dlg, kMeasured0 + k, measured[k].green);
  }
  // The position picks the lamp, so the order must follow the fault captions in the control table.
  // SubordFaultNo serves twice: a 2 paints lamp 31 red and also puts "No. 2" into its caption.
  const int32_t faults[] = {m.Priority4LimpMode, m.ReducedPowerLimpMode, m.AppsFault,      m.BigQuillCanFault,
                            m.RecvrCanFault,     m.SubordFaultNo,        m.ChassisCanFault, m.ImpactXyFault,
                            m.ImpactZFault,      m.SoftImpactXyFault,    m.SoftImpactZFault, m.ImpactHornFault};
  for (int k = 0; k < 12; ++k) Fault(dlg, kFault0 + k, faults[k] != 0);
  Ui_SetText(dlg, Cap(kFault0), m.LimpModeCaption);
  Ui_SetText(dlg, Cap(kFault0 + 5), SubordCaption());
}

// Asked at the opening to show or hide the button, and again on the press, so the speed window is
// not entered without a speed multiplier.
bool ShowSpeedOffered() { return gPfArdo_MaxSpdHzAndMphCapture != 0 && gSpeedConvMul > 0; }

void IoMonitorOpening(UiHandle dlg) {
  gIoMonitorPolls = 0;
  Corvan_Request(kAddrArdo, Cmd_ReadIdBlock, 1);  // a failure has been reported; the opening goes on
  // Covers the fault lamps too: they start red and take their real state from the first poll.
  for (int n = 0; n < kLamps; ++n) Paint(dlg, n, false);
  Ui_SetText(dlg, Cap(kFault0 + 5), SubordCaption());
  // The switch is set before the message is posted, because the loop does nothing when it finds 0.
  // Since the message waits in the queue, the captions below are in place before the first sample
  // is shown.
  if (gPfArdo_ExtendedDataStructureFlag == 2) {
    gIoMonitorRun = 1;
    Ui_PostMessage(dlg, WM_IOMON_POLL);
  }
  IoMonitorStatus& m = gIoMonitorStatus;
  if (gPfArdo_6SpeedSupportZoneStop != 0) {
    m.LimpModeCaption = "Speed 6 Limp Mode";
    Ui_SetText(dlg, Cap(kFault0), m.LimpModeCaption);
    // Before any sample exists, the double-purpose rows are captioned from the configured inputs;
    // the polls then choose by the live seat switch and seat belt values.
    if (gArdoNew.Xds2ECMIOPinsSeatSwitchInputOn == 0) {
      Ui_SetText(dlg, Cap(kInput0), "Speed D  Active");
      Ui_SetText(dlg, Right(0), "Speed D Turned ON");
    }
    if (gArdoNew.Xds2ECMIOPinsSeatBeltInputOn == 0) {
      Ui_SetText(dlg, Cap(kInput0 + 1), "Speed C  Active");
      Ui_SetText(dlg, Right(1), "Speed C Turned ON");
    }
  } else {
    m.LimpModeCaption = "Priority 4 Limp Mode";
  }
  Ui_Show(dlg, IDC_IOMON_ShowSpeed, ShowSpeedOffered());
}

// "Show Speed" ended the polling for its window (which polls by itself):
// the polling starts again after it.
bool sIoMonResume = false;

void PollLoop(UiHandle dlg) {
  // The running state must be saved before the switch is cleared; in the reverse order the saved
  // value would be false each time and polling would not resume after "Show Speed".
  const UiWorkHold hold(dlg, [](UiHandle) {
    sIoMonResume = gIoMonitorRun != 0;
    gIoMonitorRun = 0;
  }, {IDC_IOMON_ShowSpeed});
  // Counting starts on entry, so the first request goes out 250 ms after the poll message is
  // handled, not at once.
  uint64_t t = Sys_MonotonicMs();
  while (gIoMonitorRun != 0) {
    while (Sys_MonotonicMs() - t < kIoMonPollMs) {
      // The switch is tested after the pump and again after the wait, because a handler run
      // meanwhile may have cleared it. Returning here avoids painting into a window that has
      // closed.
      if (!Ui_PumpMessages(dlg) || gIoMonitorRun == 0) return;  // closed meanwhile: no exchange
      if (!Ui_WaitMessages(dlg, t + kIoMonPollMs, kIoMonPumpMs) || gIoMonitorRun == 0) return;
    }
    // Taken before the request, so the time of the exchange and the repaint counts towards the
    // next interval: if they take 80 ms, about 170 ms of waiting remain.
    t = Sys_MonotonicMs();
    // A failed poll, or a reply too short for its words, ends the polling.
    if (!Corvan_Request(kAddrArdo, Cmd_LiveSample, 1) || !IoMonitorStatus_Decode(gRxBuf.data())) return;
    // Counts only polls that were answered and decoded. It is reset at the opening, not when
    // polling resumes after "Show Speed".
    ++gIoMonitorPolls;
    ShowPoll(dlg);
  }
}

void IoMonitorShowSpeed(UiHandle dlg) {
  // The mode holds only while the speed window is open: it is set before the call and cleared
  // after it, also when the window is not offered.
  gVelomanceSpeedMode = 1;
  if (ShowSpeedOffered()) Velomance_Tuning_Screen2(dlg);
  gVelomanceSpeedMode = 0;
  // This window may have gone while the speed window was open, so it is checked before the poll
  // message is posted to it.
  if (sIoMonResume && Ui_DialogAlive(dlg)) {
    gIoMonitorRun = 1;
    Ui_PostMessage(dlg, WM_IOMON_POLL);
  }
  // Cleared after use, so that a later press made while no polling runs does not start it.
  sIoMonResume = false;
}

}  // namespace

intptr_t IoMonitor_ScreenCB(UiHandle dlg, const UiEvent& ev) {
  switch (ev.msg) {
    case UiMsg_Init: IoMonitorOpening(dlg); break;
    case WM_IOMON_POLL: PollLoop(dlg); break;
    // Destruction can arrive through the poll loop's own message pump; clearing the switch makes
    // that loop return instead of requesting another sample.
    case UiMsg_Destroy: gIoMonitorRun = 0; break;
    case UiMsg_Command: {
      const bool clicked = ev.code == UiCode_Clicked || ev.code == UiCode_Accel;
      if (ev.id == IDC_IOMON_ShowSpeed && clicked) IoMonitorShowSpeed(dlg);
      // Id 2 closes the window whatever its code, while the Exit button needs a click or its
      // accelerator.
      if ((ev.id == IDC_IOMON_Exit && clicked) || ev.id == 2) Ui_EndDialog(dlg, 0);
      break;
    }
    default: break;
  }
  return 0;
}

// Returns 0 in every case; the result of the modal run is not passed on.
int IoMonitor_Screen(UiHandle parent) {
  const UiDialogDef def{"Ardo1_10-60 - I/O Monitor", 0, 0, 554, 379,
                        UiD_Caption | UiD_SysMenu | UiD_MinimizeBox | UiD_Center, nullptr, 0};
  const UiHandle dlg = Ui_DialogCreate(parent, def, IoMonitor_ScreenCB);
  Ui_SetDialogColors(dlg, kPageGrey, UiColor_Default);
  Page_AddControls(dlg, kIoMonitorControls, std::size(kIoMonitorControls));
  Ui_DialogModal(dlg);
  return 0;
}
