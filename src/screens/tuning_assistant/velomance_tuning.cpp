// The live tuning window (velomance_tuning.h).
//
// The live loop runs inside the handler of the window's own post
// (Ui_User(998), posted at opening): a pass every 250 ms of Sys_MonotonicMs,
// the wait pumping the window's messages and asleep until the next pass or
// the window's input (Ui_WaitMessages); the commands, the close box and the
// window's end all run inside that wait.
// The loop stops when the window has ended (Ui_PumpMessages false) or a
// pass fails, and never touches the window again after its end.
#include "screens/tuning_assistant/velomance_tuning.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/pages/page_decl.h"
#include "app/pages/speed_page_state.h"
#include "foundation/format_mask.h"
#include "link/corvan_commands.h"
#include "platform/sys/clock.h"
#include "platform/sys/install_settings.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/input_range.h"
#include "settings/scaling_state.h"
#include "settings/sensor_scaling.h"
#include "settings/shared_inputs.h"

// Opens the capture window in one of two layouts and polls the Ardo unit from inside it, turning
// each reply into pedal voltages and a speed frequency. Both entry points go through Show; Open
// prepares the controls and posts the message that starts LiveLoop, and Pass then sends a request,
// decodes gRxBuf and redraws the digits. The globals below are the link between the loop and the
// commands: a click changes the state or the set point, and the next pass acts on it. Fine tuning
// must go through its states in order before a pass sends a set point. Capture copies either that
// set point or the last live sample into the gSpeedCapture values.
int32_t gVelomanceSpeedMode = 0;
// Set by Open before the loop message is posted and cleared by the destroy event. That event
// arrives while LiveLoop is waiting, so the loop tests the flag again after each wait.
int32_t gTuneRun = 0;
int32_t gTuneKph = 0;
int32_t gTuneHelpShown = 0;
Real gTuneLiveApps1V = 0, gTuneLiveApps2V = 0;
// The first is the frequency straight from the reply, the second the one on display, four times as
// high with the wide-band sensor on. Capture stores the first and shows the second.
Real gTuneLiveHz = 0, gTuneLiveHzShown = 0;
// Refreshed in FineTunePass, so they follow the live volts just while the fine tuning feature is
// on.
uint16_t gTuneLiveApps1Counts = 0, gTuneLiveApps2Counts = 0;
int32_t gTuneLiveSyncCase = 0;
// Moves from 0 through OnBlocks, Secure and Armed to Active. Unticking a box, pressing Stop or,
// once Active, releasing the pedal drops it straight back to 0, never one step back.
int32_t gFineTuneState = 0;
int32_t gFineTuneOnBlocks = 0;
int32_t gFineTuneSecure = 0;
// In sensor counts, not percent. Over the 819 counts between the set point's limits, 80, 40, 8 and
// 1 are about 9.8, 4.9, 1.0 and 0.1 percent, which is what the radio captions promise.
int32_t gFineTuneStep = 40;
int32_t gFineTunePedalOn = 0;
int32_t gFineTuneSyncCase = 0;
uint16_t gFineTuneGuard1 = 0, gFineTuneGuard2 = 0;
// The set point sent while Active. It is a separate copy from the live counts, so later samples do
// not overwrite what the Speed buttons have built up.
uint16_t gFineTuneApps1Counts = 0, gFineTuneApps2Counts = 0;

namespace {

// Both layouts use the same ids, so one callback serves them. The ids from kIdHelpHead to
// kIdHelpLine1 + 5 must stay consecutive, because Velomance_HelpToggle walks them as a range; an
// id put in between would be shown and hidden with the help text.
enum Id : int {
  kIdTitle = 0x170D, kIdLeftStrip = 0x170E, kIdColumn = 0x170F, kIdBottomStrip = 0x1710,
  kIdServed = 0x1711, kIdServedCap = 0x1712, kIdCapture = 0x1713, kIdExit = 0x1714,
  kIdSpeedHead = 0x1715, kIdSpeedFrame = 0x1716, kIdHzHead = 0x1717, kIdHzFrame = 0x1718,
  kIdSpeedDigits = 0x1719, kIdHzDigits = 0x171A, kIdMph = 0x171B, kIdKph = 0x171C,
  kIdShowMph = 0x171D, kIdUseKph = 0x171E, kIdStopUsing = 0x171F,
  kIdApps1Head = 0x1720, kIdApps2Head = 0x1721, kIdVoltsCap = 0x1722,
  kIdCapApps1 = 0x1723, kIdCapApps2 = 0x1724, kIdCapHz = 0x1725, kIdHzCap = 0x1726,
  kIdHelp = 0x172D, kIdPlus = 0x172E, kIdMinus = 0x172F, kIdFineHead = 0x1730, kIdFineFrame = 0x1731,
  kIdStart = 0x1732, kIdOnBlocks = 0x1733, kIdSecure = 0x1734, kIdStepsCap = 0x1735,
  kIdStep10 = 0x1736, kIdStep5 = 0x1737, kIdStep1 = 0x1738, kIdStep01 = 0x1739,
  kIdHelpHead = 0x173A, kIdHelpFrame = 0x173B, kIdHelpLine1 = 0x173C,
};

constexpr int kMsgLoop = 998;
constexpr uint64_t kPassMs = 250;
// The pump's turns while a pass waits on the test clock, the cadence the
// harness runs its steps in; the program waits for its input instead
// (Ui_WaitMessages).
constexpr uint64_t kPumpMs = 10;
// Limits of the set point, applied by StepSetPoint and not to the live counts.
constexpr uint16_t kPedalIdleCount = 102, kPedalFullCount = 921;
// The pedal counts as pressed from 224 upwards, so 223 is still released. It lies well above the
// lower limit of 102, which keeps a resting pedal from starting fine tuning.
constexpr uint16_t kPedalOnCount = 224;
// Smallest payload that holds the words decoded below: bytes 5 to 10 make 6, and bytes 5 to 18
// make 14 when the PWM words at 15 and 17 are needed too.
constexpr uint8_t kLiveBytes = 6, kLivePwmBytes = 14;

constexpr UiColor kRed = Ui_Rgb(255, 0, 0), kBlue = Ui_Rgb(0, 0, 255);
constexpr uint32_t kDlgStyle = UiD_Caption | UiD_SysMenu | UiD_MinimizeBox | UiD_ModalFrame | UiD_Center;
constexpr uint32_t kShow = UiS_ReadOnly | UiS_Border;  // display fields: written, never read back
constexpr PageColors kGrey = PageColors_Page, kHead = PageColors_Section;

// clang-format off
// The tuning layout, 558 x 266, in creation order. The speed digits are wide
// enough for "100.0" in their 140-point face at the smallest dialog font.
const PageControl kTuning[] = {
  {kIdColumn,      UiKind_Rect,     0, "", 478, 0, 80, 266, 0, PageColors_White},
  {kIdMph,         UiKind_Radio,    UiS_Group | UiS_TabStop, "mph", 304, 62, 36, 10, 2, kGrey},
  {kIdKph,         UiKind_Radio,    0, "kph", 304, 82, 36, 10, 2, kGrey},
  {kIdOnBlocks,    UiKind_CheckBox, UiS_TabStop, "Is Vehicle on Blocks??", 356, 35, 112, 10, 1, kGrey},
  {kIdSecure,      UiKind_CheckBox, UiS_TabStop, "Is Vehicle Secure??", 356, 48, 112, 10, 1, kGrey},
  {kIdStep10,      UiKind_Radio,    UiS_Group | UiS_TabStop, "10.0  [%]", 378, 74, 60, 10, 1, kGrey},
  {kIdStep5,       UiKind_Radio,    0, "  5.0  [%]", 378, 85, 60, 10, 1, kGrey},
  {kIdStep1,       UiKind_Radio,    0, "  1.0  [%]", 378, 96, 60, 10, 1, kGrey},
  {kIdStep01,      UiKind_Radio,    0, "  0.1  [%]", 378, 107, 60, 10, 1, kGrey},
  {kIdStart,       UiKind_Button,   UiS_TabStop, "Start", 382, 120, 60, 18, 2},
  {kIdPlus,        UiKind_Button,   UiS_TabStop, "Speed +", 483, 66, 70, 20, 2},
  {kIdMinus,       UiKind_Button,   UiS_TabStop, "Speed -", 483, 90, 70, 20, 2},
  {kIdCapture,     UiKind_Button,   UiS_TabStop, "Capture Spd", 483, 114, 70, 20, 2},
  {kIdHelp,        UiKind_Button,   UiS_TabStop, "Help", 483, 138, 70, 20, 2},
  {kIdShowMph,     UiKind_CheckBox, UiS_TabStop, "Show mph/kph for Speeds 1 - 6", 8, 232, 124, 10, 1, kGrey},
  {kIdUseKph,      UiKind_CheckBox, UiS_TabStop, "Use kph", 8, 245, 50, 10, 1, kGrey},
  {kIdStopUsing,   UiKind_CheckBox, UiS_TabStop, "Stop Using", 66, 245, 60, 10, 1, kGrey},
  {kIdExit,        UiKind_Button,   UiS_TabStop, "Exit", 435, 238, 70, 20, 2},
  {kIdCapApps1,    UiKind_Edit,     kShow | UiS_Right, "", 262, 180, 50, 13, 1},
  {kIdCapApps2,    UiKind_Edit,     kShow | UiS_Right, "", 322, 180, 50, 13, 1},
  {kIdCapHz,       UiKind_Edit,     kShow | UiS_Right, "", 262, 200, 50, 13, 1},
  {kIdSpeedDigits, UiKind_Edit,     kShow | UiS_Right, "88.8", 12, 33, 286, 106},
  {kIdHzDigits,    UiKind_Edit,     kShow | UiS_Center, "18888", 12, 159, 200, 66},
  {kIdServed,      UiKind_Edit,     kShow | UiS_Center, "8", 488, 20, 60, 40},
  {kIdVoltsCap,    UiKind_Label,    UiS_Right, "Speed  [V]", 200, 182, 58, 10, 1, kGrey},
  {kIdSpeedFrame,  UiKind_Frame,    0, "", 8, 20, 338, 122},
  {kIdSpeedHead,   UiKind_Label,    UiS_Center, "Vehicle Speed  [mph/kph]", 8, 20, 338, 10, 5, kHead},
  {kIdBottomStrip, UiKind_Rect,     0, "", 0, 263, 558, 3, 0, PageColors_White},
  {kIdLeftStrip,   UiKind_Rect,     0, "", 0, 0, 3, 266, 0, PageColors_White},
  {kIdTitle,       UiKind_Label,    UiS_Center, "Capture Speed in mph/kph", 8, 3, 464, 15, 6, PageColors_RedOnWhite},
  {kIdHzFrame,     UiKind_Frame,    0, "", 8, 146, 208, 82},
  {kIdHzHead,      UiKind_Label,    UiS_Center, "Vehicle Speed  [Hz]", 8, 146, 208, 10, 5, kHead},
  {kIdServedCap,   UiKind_Label,    UiS_Center, "Speed", 483, 8, 70, 10, 1, PageColors_White},
  {kIdHzCap,       UiKind_Label,    UiS_Right, "Speed  [Hz]", 200, 202, 58, 10, 1, kGrey},
  {kIdApps1Head,   UiKind_Label,    UiS_Center, "Apps1", 262, 148, 50, 10, 3, kGrey},
  {kIdApps2Head,   UiKind_Label,    UiS_Center, "Apps2", 322, 148, 50, 10, 3, kGrey},
  {kIdStepsCap,    UiKind_Label,    UiS_Center, "Speed Increments", 356, 62, 112, 10, 1, kGrey},
  {kIdFineFrame,   UiKind_Frame,    0, "", 352, 20, 120, 122},
  {kIdFineHead,    UiKind_Label,    UiS_Center, "Fine Tuning", 352, 20, 120, 10, 5, kHead},
  {kIdHelpFrame,   UiKind_Frame,    0, "", 220, 160, 252, 100},
  {kIdHelpHead,    UiKind_Label,    UiS_Center, "Fine Tuning Description", 220, 160, 252, 10, 5, kHead},
  {kIdHelpLine1,     UiKind_Label,  0, "1)  Raise vehicle on blocks. Clear drive wheels.", 224, 173, 246, 12, 1, kGrey},
  {kIdHelpLine1 + 1, UiKind_Label,  0, "2)  Make sure vehicle is secure.", 224, 187, 246, 12, 1, kGrey},
  {kIdHelpLine1 + 2, UiKind_Label,  0, "3)  Connect Laptop to Corvan/ECM, and start vehicle.", 224, 201, 246, 12, 1, kGrey},
  {kIdHelpLine1 + 3, UiKind_Label,  0, "4)  Confirm, above, that vehicle is on blocks and secure.", 224, 215, 246, 12, 1, kGrey},
  {kIdHelpLine1 + 4, UiKind_Label,  0, "5)  Apply Throttle to desired speed. Click 'Start'.", 224, 229, 246, 12, 1, kGrey},
  {kIdHelpLine1 + 5, UiKind_Label,  0, "6)  Fine Tune Speed w/ 'Speed +/-'. Click 'Capture Spd'.", 224, 243, 246, 12, 1, kGrey},
};

// The monitor layout, 390 x 266: no fine tuning, no help; "Capture Spd" at
// the top of the right-hand column, the capture group below the frequency.
const PageControl kMonitor[] = {
  {kIdColumn,      UiKind_Rect,     0, "", 314, 0, 76, 266, 0, PageColors_White},
  {kIdMph,         UiKind_Radio,    UiS_Group | UiS_TabStop, "mph", 268, 62, 36, 10, 2, kGrey},
  {kIdKph,         UiKind_Radio,    0, "kph", 268, 82, 36, 10, 2, kGrey},
  {kIdCapture,     UiKind_Button,   UiS_TabStop, "Capture Spd", 317, 62, 70, 20, 2},
  {kIdShowMph,     UiKind_CheckBox, UiS_TabStop, "Show mph/kph for Speeds 1 - 6", 8, 250, 124, 10, 1, kGrey},
  {kIdUseKph,      UiKind_CheckBox, UiS_TabStop, "Use kph", 8, 250, 50, 10, 1, kGrey},
  {kIdStopUsing,   UiKind_CheckBox, UiS_TabStop, "Stop Using", 66, 250, 60, 10, 1, kGrey},
  {kIdExit,        UiKind_Button,   UiS_TabStop, "Exit", 317, 238, 70, 20, 2},
  {kIdCapApps1,    UiKind_Edit,     kShow | UiS_Right, "", 70, 228, 50, 13, 1},
  {kIdCapApps2,    UiKind_Edit,     kShow | UiS_Right, "", 126, 228, 50, 13, 1},
  {kIdCapHz,       UiKind_Edit,     kShow | UiS_Right, "", 70, 245, 50, 13, 1},
  {kIdSpeedDigits, UiKind_Edit,     kShow | UiS_Right, "88.8", 12, 33, 250, 104},
  {kIdHzDigits,    UiKind_Edit,     kShow | UiS_Center, "18888", 12, 152, 294, 56},
  {kIdServed,      UiKind_Edit,     kShow | UiS_Center, "8", 322, 20, 60, 40},
  {kIdVoltsCap,    UiKind_Label,    UiS_Right, "Speed  [V]", 8, 230, 58, 10, 1, kGrey},
  {kIdSpeedFrame,  UiKind_Frame,    0, "", 8, 20, 302, 118},
  {kIdSpeedHead,   UiKind_Label,    UiS_Center, "Vehicle Speed  [mph/kph]", 8, 20, 302, 10, 5, kHead},
  {kIdBottomStrip, UiKind_Rect,     0, "", 0, 263, 390, 3, 0, PageColors_White},
  {kIdLeftStrip,   UiKind_Rect,     0, "", 0, 0, 3, 266, 0, PageColors_White},
  {kIdTitle,       UiKind_Label,    UiS_Center, "Capture Speed in mph/kph", 8, 3, 302, 15, 6, PageColors_RedOnWhite},
  {kIdHzFrame,     UiKind_Frame,    0, "", 8, 140, 302, 72},
  {kIdHzHead,      UiKind_Label,    UiS_Center, "Vehicle Speed  [Hz]", 8, 140, 302, 10, 5, kHead},
  {kIdServedCap,   UiKind_Label,    UiS_Center, "Speed", 317, 8, 70, 10, 1, PageColors_White},
  {kIdHzCap,       UiKind_Label,    UiS_Right, "Speed  [Hz]", 8, 247, 58, 10, 1, kGrey},
  {kIdApps1Head,   UiKind_Label,    UiS_Center, "Apps1", 70, 216, 50, 10, 3, kGrey},
  {kIdApps2Head,   UiKind_Label,    UiS_Center, "Apps2", 126, 216, 50, 10, 3, kGrey},
};
// clang-format on

const int kCaptureGroup[] = {kIdVoltsCap, kIdHzCap, kIdCapApps1, kIdCapApps2, kIdCapHz};

bool On(int32_t v) { return v != 0; }
bool FineTuning() { return On(gPfArdo_CaptureAppsSpdFineTuning); }

// Changes the display unit alone; storing the choice in gSpeedUnitKph is left to the caller. The
// digits take the new colour at once, while the number itself is converted by the next ShowLive.
void SetUnit(UiHandle dlg, bool kph) {
  gTuneKph = kph ? 1 : 0;
  Ui_SetCheck(dlg, kIdMph, !kph);
  Ui_SetCheck(dlg, kIdKph, kph);
  Ui_SetColors(dlg, kIdSpeedDigits, UiColor_Default, kph ? kBlue : kRed);
  Ui_Redraw(dlg);
}

void SelectStep(UiHandle dlg, int32_t step) {
  gFineTuneStep = step;
  const int ids[] = {kIdStep10, kIdStep5, kIdStep1, kIdStep01};
  // Paired by position with ids, and the same values are assigned in the radio commands further
  // down, so a change must be made in both places. A step outside this list would leave all four
  // radios unticked.
  const int32_t steps[] = {80, 40, 8, 1};
  for (size_t k = 0; k < 4; ++k) Ui_SetCheck(dlg, ids[k], steps[k] == step);
}

// The speed served: 1 .. 8, or "nR" for the reverse set 11 x n.
std::string ServedText(int32_t code) {
  // 8 gives "8", while 33 is divided down to 3 and gives "3R".
  if (code < 10) return Format_Mask(code, "##0");
  return Format_Mask(code / 10, "0") + "R";
}

// High byte first: 0x02 then 0x71 gives 625. It returns a Real so that the divisions in the
// callers keep their fractions.
Real Be16(size_t offset) { return static_cast<Real>((gRxBuf[offset] << 8) | gRxBuf[offset + 1]); }

}  // namespace

// Reads the reply where it lies in gRxBuf, so it has to run before another request reuses the
// buffer. A reply that is too short returns false before anything is written, leaving the previous
// sample whole.
bool Velomance_TakeLiveSample() {
  const bool pwm = On(gPfArdo_PWMApps);
  if (gRxBuf[4] < (pwm ? kLivePwmBytes : kLiveBytes)) return false;
  gInputFullScale = Input_Full_Scale();
  // The divisor for both voltages below, so it is set first. At a full scale of 5 V, a reading of
  // 512 is 2.5 V with 1024 counts but 0.625 V with 4096.
  gAdcFullCount = static_cast<uint16_t>(On(gPfArdo_PctThrottleEnabled) ? 4096 : 1024);
  gTuneLiveApps1V = gInputFullScale * Be16(5) / gAdcFullCount;
  gTuneLiveApps2V = gInputFullScale * Be16(7) / gAdcFullCount;
  const Real period = Be16(9);
  // The reply carries a period, so a larger word means a slower vehicle: 625 gives 100 Hz and 1250
  // gives 50 Hz.
  gTuneLiveHz = period != 0 ? 62500 / period : 0;  // no speed signal: 0, never infinity
  if (pwm) {
    // With PWM pedals the voltages from above are replaced. The word is a pulse length in clock
    // ticks: at 16000000 and a PWM frequency of 200, 40000 ticks are 40000 * 200 / 16000000 * 100
    // = 50 percent, which Pct_To_Volts then converts.
    const Real clock = On(gPfArdo_PctThrottleEnabled) ? 6000000 : 16000000;
    gTuneLiveApps1V = Pct_To_Volts(Be16(15) * gArdo_Xds1PWMAPPSPWMFrequency / clock * 100);
    gTuneLiveApps2V = Pct_To_Volts(Be16(17) * gArdo_Xds1PWMAPPSPWMFrequency / clock * 100);
  }
  return true;
}

namespace {

void EnterActive(UiHandle dlg) {
  uint16_t g1 = 0, g2 = 0;
  // The state stays Armed here, so the words are asked for again on each later pass with the pedal
  // down.
  if (!Velomance_GuardWords(g1, g2)) return;  // no guard words: the set point is never sent
  gFineTuneState = kFineTune_Active;
  Ui_Enable(dlg, kIdPlus, true);
  Ui_Enable(dlg, kIdMinus, true);
  gFineTuneGuard1 = g1;
  gFineTuneGuard2 = g2;
  // Starting from the counts just measured makes the first set point equal to the present pedal
  // position, so taking over causes no jump in speed. The sync case is kept with them because
  // Capture needs the one that belongs to these counts.
  gFineTuneApps1Counts = gTuneLiveApps1Counts;
  gFineTuneApps2Counts = gTuneLiveApps2Counts;
  gFineTuneSyncCase = gTuneLiveSyncCase;
}

// Works on the sample just taken and moves the state on from it. A set point adopted here goes out
// with the next pass, since this pass has already made its exchange.
void FineTunePass(UiHandle dlg) {
  gTuneLiveApps1Counts = Sensor_ValueToCounts_A(gTuneLiveApps1V);
  gTuneLiveApps2Counts = Sensor_ValueToCounts_B(gTuneLiveApps2V);
  gTuneLiveSyncCase = Sensor_SyncCounts(gTuneLiveApps1Counts, gTuneLiveApps2Counts);
  gFineTunePedalOn = gTuneLiveApps1Counts >= kPedalOnCount ? 1 : 0;
  // The pedal's level is tested, not its movement, so a pedal already held down when Start is
  // clicked activates on the next pass.
  if (gFineTuneState == kFineTune_Armed && On(gFineTunePedalOn))
    EnterActive(dlg);
  else if (gFineTuneState == kFineTune_Active && !On(gFineTunePedalOn))
    Velomance_StartCaption(dlg);
}

void ShowLive(UiHandle dlg) {
  gTuneLiveHzShown = On(gXds1WideBandSpeedSensorONEnabled) ? 4 * gTuneLiveHz : gTuneLiveHz;
  // Carries the speed times 256 until it is formatted. A value of 12800 shows as 50.0; from 25600,
  // which is 100, the decimal is dropped to fit the field, so 30720 shows as 120. A zero divisor
  // gives 0 instead of a division by zero.
  Real s = gSpeedConvDiv != 0 ? gTuneLiveHzShown * gSpeedConvMul / gSpeedConvDiv : 0;
  if (On(gTuneKph)) s *= static_cast<Real>(1.609f);
  Ui_SetText(dlg, kIdSpeedDigits, Format_Mask(s / 256, s < 25600 ? "####0.0" : "####0"));
  Ui_SetText(dlg, kIdHzDigits, Format_Mask(gTuneLiveHzShown, "##,##0"));
  // Capture is hidden in monitor mode, so its three fields are free to follow the live values.
  if (On(gTuneMonitorMode)) {
    Ui_SetText(dlg, kIdCapApps1, Format_Mask(gTuneLiveApps1V, "####0.000"));
    Ui_SetText(dlg, kIdCapApps2, Format_Mask(gTuneLiveApps2V, "####0.000"));
    Ui_SetText(dlg, kIdCapHz, Format_Mask(gTuneLiveHzShown, "#####0"));
  }
}

// One exchange and what follows from it; false when the pass failed.
bool Pass(UiHandle dlg) {
  bool ok;
  // Only Active sends the set point. In the other states a plain sample is requested, so leaving
  // Active is enough to stop the set point from going out again.
  if (FineTuning() && gFineTuneState == kFineTune_Active) {
    const uint16_t words[4] = {gFineTuneGuard1, gFineTuneGuard2, gFineTuneApps1Counts, gFineTuneApps2Counts};
    for (size_t k = 0; k < 4; ++k) {
      // Low byte first, the opposite of the order in the reply: 0x0200 is stored as 0x00, 0x02.
      // The four words fill bytes 7 to 14 and must be in place before the request is made.
      gTxBuf[7 + 2 * k] = static_cast<uint8_t>(words[k]);
      gTxBuf[8 + 2 * k] = static_cast<uint8_t>(words[k] >> 8);
    }
    ok = Corvan_Request(kAddrArdo, Cmd_TuneExchange, 10, 0, 0);
  } else {
    ok = Corvan_Request(kAddrArdo, Cmd_LiveSample, 1);
  }
  if (!ok || !Velomance_TakeLiveSample()) return false;
  // Everything after this point writes to controls, so a window that has ended must stop the pass
  // here.
  if (!Ui_DialogAlive(dlg)) return false;
  if (FineTuning()) FineTunePass(dlg);
  ShowLive(dlg);
  return true;
}

// Waits before the first exchange, so the window gets its messages handled before the link is
// used. Only Open posts the message that leads here, so once this returns, live reading does not
// resume in the same window.
void LiveLoop(UiHandle dlg) {
  uint64_t t0 = Sys_MonotonicMs();
  while (On(gTuneRun)) {
    while (Sys_MonotonicMs() < t0 + kPassMs) {
      if (!Ui_PumpMessages(dlg)) return;  // the window has ended meanwhile
      if (!Ui_WaitMessages(dlg, t0 + kPassMs, kPumpMs)) return;
    }
    if (!On(gTuneRun) || !Ui_DialogAlive(dlg)) return;
    // Taken before the exchange, so the interval runs from start to start: an exchange of 80 ms
    // leaves 170 ms of waiting. Time lost to a slow exchange is not caught up with extra passes.
    t0 = Sys_MonotonicMs();
    if (!Pass(dlg)) return;  // the link has said why; the window keeps its last values
  }
}

void Capture(UiHandle dlg) {
  // The help text covers the capture fields, so it is put away first or the captured values would
  // stay hidden.
  if (On(gTuneHelpShown)) Velomance_HelpToggle(dlg, 0, gTuneHelpShown);
  gSpeedCaptureDone = 1;
  if (FineTuning() && gFineTuneState == kFineTune_Active) {
    // While Active the set point is what is being tuned, so its counts are captured in place of
    // the live volts. They are turned back into values and then synchronised with the case saved
    // by EnterActive, not the latest one.
    gSpeedCaptureApps1V = Sensor_CountsToValue_A(gFineTuneApps1Counts);
    gSpeedCaptureApps2V = Sensor_CountsToValue_B(gFineTuneApps2Counts);
    Sensor_SyncValues(gSpeedCaptureApps1V, gSpeedCaptureApps2V, gFineTuneSyncCase);
  } else {
    gSpeedCaptureApps1V = gTuneLiveApps1V;
    gSpeedCaptureApps2V = gTuneLiveApps2V;
  }
  // Stored without the wide-band factor although the field shows it: a live 100 Hz is stored as
  // 100 and shown as 400.
  gSpeedCaptureHz = gTuneLiveHz;
  Ui_SetText(dlg, kIdCapApps1, Format_Mask(gSpeedCaptureApps1V, "####0.000"));
  Ui_SetText(dlg, kIdCapApps2, Format_Mask(gSpeedCaptureApps2V, "####0.000"));
  Ui_SetText(dlg, kIdCapHz, Format_Mask(gTuneLiveHzShown, "#####0"));
}

// "Speed +" / "Speed -": both set-point counts move by the step within the
// pedal span; a step never wraps a count.
void StepSetPoint(int32_t delta) {
  auto move = [delta](uint16_t& c) {
    // The sum is formed in 32 bits and limited before it is narrowed. From 110 a step of -80 gives
    // 30 and is held at 102; from 900 a step of 40 gives 940 and is held at 921. A count that
    // started above 921 is pulled in by the first step.
    const int32_t v = std::clamp<int32_t>(c + delta, kPedalIdleCount, kPedalFullCount);
    c = static_cast<uint16_t>(v);
  };
  move(gFineTuneApps1Counts);
  move(gFineTuneApps2Counts);
}

void Open(UiHandle dlg) {
  const bool monitor = On(gTuneMonitorMode);
  Ui_SetText(dlg, kIdServed, ServedText(gSpeedCaptureTarget));
  Ui_SetCheck(dlg, kIdShowMph, gSpeedShowHz == 0);
  Ui_SetCheck(dlg, kIdUseKph, On(gSpeedUnitKph));
  Ui_SetCheck(dlg, kIdStopUsing, On(gSpeedCaptureStopUsing));
  SetUnit(dlg, On(gSpeedUnitKph));
  if (monitor) {
    Page_ShowControls(dlg, {kIdShowMph, kIdUseKph, kIdStopUsing, kIdServedCap, kIdServed, kIdCapture}, false);
    Ui_SetText(dlg, kIdTitle, "Speed in mph/kph");
  }
  // The globals outlive the window, so an earlier session's progress is cleared to make each
  // opening begin with both confirmations unticked.
  gFineTuneState = gFineTuneOnBlocks = gFineTuneSecure = 0;
  if (!monitor) {
    Page_EnableControls(dlg, {kIdPlus, kIdMinus, kIdStart, kIdSecure}, false);
    SelectStep(dlg, 40);
    // The first box is the only way into the chain that enables Secure and then Start, so
    // disabling it shuts off fine tuning as a whole.
    if (!FineTuning()) Ui_Enable(dlg, kIdOnBlocks, false);
    Velomance_HelpToggle(dlg, 1, gTuneHelpShown);
  } else {
    Velomance_HelpToggle(dlg, 0, gTuneHelpShown);
  }
  gTuneRun = 1;
  // Posted, not called: LiveLoop runs until the window ends, and a direct call would keep the init
  // event from returning.
  Ui_PostMessage(dlg, Ui_User(kMsgLoop));
}

void VelomanceTuningCommand(UiHandle dlg, const UiEvent& ev) {
  const bool monitor = On(gTuneMonitorMode);
  // Push buttons test this so that other notifications from them do nothing. The check boxes need
  // no test, because they copy the box's present state and repeating that is harmless.
  const bool clicked = ev.code == UiCode_Clicked || ev.code == UiCode_Accel;
  switch (ev.id) {
    case kIdMph:
    case kIdKph: {
      const bool kph = ev.id == kIdKph;
      // In the tuning window the radios also change the stored unit and its check box. In monitor
      // mode they affect this display alone and the stored unit keeps its value.
      if (!monitor) {
        gSpeedUnitKph = kph ? 1 : 0;
        Ui_SetCheck(dlg, kIdUseKph, kph);
      }
      SetUnit(dlg, kph);
      break;
    }
    case kIdShowMph: gSpeedShowHz = Ui_GetCheck(dlg, kIdShowMph) ? 0 : 1; break;
    case kIdUseKph:
      gSpeedUnitKph = Ui_GetCheck(dlg, kIdUseKph) ? 1 : 0;
      SetUnit(dlg, On(gSpeedUnitKph));
      break;
    case kIdStopUsing: gSpeedCaptureStopUsing = Ui_GetCheck(dlg, kIdStopUsing) ? 1 : 0; break;
    case kIdOnBlocks:
      gFineTuneOnBlocks = Ui_GetCheck(dlg, kIdOnBlocks) ? 1 : 0;
      // Ticking advances one state and enables the next control; unticking either box undoes the
      // whole chain, so unticking Secure clears the blocks confirmation as well.
      if (On(gFineTuneOnBlocks)) {
        gFineTuneState = kFineTune_OnBlocks;
        Ui_Enable(dlg, kIdSecure, true);
      } else {
        Velomance_StartCaption(dlg);
      }
      break;
    case kIdSecure:
      gFineTuneSecure = Ui_GetCheck(dlg, kIdSecure) ? 1 : 0;
      if (On(gFineTuneSecure)) {
        gFineTuneState = kFineTune_Secure;
        Ui_Enable(dlg, kIdStart, true);
      } else {
        Velomance_StartCaption(dlg);
      }
      break;
    case kIdStep10: gFineTuneStep = 80; break;
    case kIdStep5: gFineTuneStep = 40; break;
    case kIdStep1: gFineTuneStep = 8; break;
    case kIdStep01: gFineTuneStep = 1; break;
    case kIdStart:
      if (!clicked) break;
      // Start arms from Secure alone. In Armed or Active the same button reads "Stop" and resets,
      // after which both boxes must be ticked again.
      if (gFineTuneState == kFineTune_Secure) {
        gFineTuneState = kFineTune_Armed;
        Ui_SetText(dlg, kIdStart, "Stop");
      } else {
        Velomance_StartCaption(dlg);
      }
      break;
    case kIdPlus:
      if (clicked) StepSetPoint(gFineTuneStep);
      break;
    case kIdMinus:
      if (clicked) StepSetPoint(-gFineTuneStep);
      break;
    case kIdCapture:
      if (clicked) Capture(dlg);
      break;
    case kIdHelp:
      if (clicked) Velomance_HelpToggle(dlg, On(gTuneHelpShown) ? 0 : 1, gTuneHelpShown);
      break;
    case kIdExit:
      if (clicked) Ui_EndDialog(dlg, 0);
      break;
    case 2: Ui_EndDialog(dlg, 0); break;
    default: break;
  }
}

// The controls are added before the fonts are set, since the three large fields must exist by
// then. The font argument is a row of FontTable and sets the dialog's own text size.
int Show(UiHandle owner, const PageControl* table, size_t count, int width, uint8_t font) {
  const UiDialogDef def{"Land Speed x [mph/kph]", 0, 0, width, 266, kDlgStyle, "Arial", FontTable[font].Points};
  const UiHandle dlg = Ui_DialogCreate(owner, def, Velomance_Tuning_ScreenCB);
  Ui_SetDialogColors(dlg, kPageGrey, UiColor_Default);
  Page_AddControls(dlg, table, count);
  Ui_SetFont(dlg, kIdSpeedDigits, UiFont{"Microsoft Sans Serif", 140, true});
  Ui_SetFont(dlg, kIdHzDigits, UiFont{"Microsoft Sans Serif", 72, true});
  Ui_SetFont(dlg, kIdServed, UiFont{"Microsoft Sans Serif", 48, true});
  return Ui_DialogModal(dlg);
}

}  // namespace

// Each value is two bytes, high byte first, so 0x12, 0x34 becomes 0x1234. On failure both
// arguments keep what they held, and EnterActive stays out of Active.
bool Velomance_GuardWords(uint16_t& guard1, uint16_t& guard2) {
  std::vector<std::vector<uint8_t>> v;
  if (!Sys_Install_GetGenerated({"FineTuneGuard1", "FineTuneGuard2"}, 2, v)) return false;
  guard1 = static_cast<uint16_t>((v[0][0] << 8) | v[0][1]);
  guard2 = static_cast<uint16_t>((v[1][0] << 8) | v[1][1]);
  return true;
}

// The one way back to the start of fine tuning, shared by unticking, Stop and pedal release. The
// blocks check box is left enabled as the way in again. The set-point counts are not cleared, but
// Capture ignores them once the state is 0.
int32_t Velomance_StartCaption(UiHandle dlg) {
  gFineTuneState = gFineTuneOnBlocks = gFineTuneSecure = 0;
  gFineTuneGuard1 = gFineTuneGuard2 = 0;
  Page_EnableControls(dlg, {kIdPlus, kIdMinus, kIdStart, kIdSecure}, false);
  Ui_SetText(dlg, kIdStart, "Start");
  Ui_SetCheck(dlg, kIdOnBlocks, false);
  Ui_SetCheck(dlg, kIdSecure, false);
  SelectStep(dlg, 40);
  return 1;
}

// Exactly one of the two groups is visible, because in the tuning layout they occupy the same
// area. The flag is written through the reference, so the caller's copy always matches the screen.
void Velomance_HelpToggle(UiHandle dlg, int32_t show, int32_t& shown) {
  shown = show != 0 ? 1 : 0;
  for (int id : kCaptureGroup) Ui_Show(dlg, id, !On(shown));
  for (int id = kIdHelpHead; id <= kIdHelpLine1 + 5; ++id) Ui_Show(dlg, id, On(shown));
  Ui_SetText(dlg, kIdHelp, On(shown) ? "Hide" : "Help");
}

// Re-entered while the window is open: LiveLoop runs inside one call of this function, and the
// commands and the destroy event reach it through nested calls from the loop's wait.
intptr_t Velomance_Tuning_ScreenCB(UiHandle dlg, const UiEvent& ev) {
  switch (ev.msg) {
    case UiMsg_Init: Open(dlg); break;
    case UiMsg_Command: VelomanceTuningCommand(dlg, ev); break;
    case UiMsg_Destroy: gTuneRun = 0; break;
    default:
      if (ev.msg == Ui_User(kMsgLoop)) LiveLoop(dlg);
      break;
  }
  return 0;
}

// Chooses the layout only. What the window does follows gTuneMonitorMode, which neither this
// function nor the next one sets.
int Velomance_Tuning_Screen(UiHandle owner) {
  return Show(owner, kTuning, std::size(kTuning), 558, 1);
}

int Velomance_Tuning_Screen2(UiHandle owner) {
  return Show(owner, kMonitor, std::size(kMonitor), 390, 2);
}

// Touches no controls. The step goes back to 40, not 0, to agree with the radio that Open and
// Velomance_StartCaption select; a step of 0 would make the Speed buttons do nothing.
void Velomance_ResetState() {
  gVelomanceSpeedMode = gTuneRun = gTuneKph = gTuneHelpShown = 0;
  gTuneLiveApps1V = gTuneLiveApps2V = gTuneLiveHz = gTuneLiveHzShown = 0;
  gTuneLiveApps1Counts = gTuneLiveApps2Counts = 0;
  gTuneLiveSyncCase = 0;
  gFineTuneState = gFineTuneOnBlocks = gFineTuneSecure = gFineTunePedalOn = gFineTuneSyncCase = 0;
  gFineTuneStep = 40;
  gFineTuneGuard1 = gFineTuneGuard2 = gFineTuneApps1Counts = gFineTuneApps2Counts = 0;
}
