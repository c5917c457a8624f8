// "Mast/Tilt Limit Capture": measures the sensor voltages the mast limit
// and tilt limit compare against while the technician lifts test weights,
// keeps them for the run (MastLimitCaptureValues) and copies them into the
// New mast limit or tilt limit settings.
//
// Live captures (0x6F, command 0x41 / 1): the mast sensor's count at frame
// bytes 11-12, the tilt sensor's at 13-14; volts = gInputFullScale x count /
// gAdcFullCount. Capturing the mast NO GO or free-lift GO weight also
// replaces its tilt twin. A failed or short reply changes nothing.
// Captured values are kept as converted; typed ones are clipped to 0..5 V.
//
// The dynamic GO weight (the MastLimitLog): the module identified again
// (identification block at 0x65), then a 15-second log of 1500 samples of
// nine words streamed into LogSamples and shown in the Tessarin data-log
// graph with the filtered mast pressure (channel 3); the guide-line value
// the graph holds when the technician closes it becomes the dynamic GO
// weight. The store is replaced only once a stream has started; after a
// stall it holds the samples that came whole (gLogReceivedCount,
// gLogPartial) and the graph's Max X-Axis ends where they end. Any failure
// opens no graph and keeps the dynamic value.
//
// Copy to Settings, mast limit:
//   Load Limit Hi = NO GO, Load Limit Lo = GO (free lift),
//   dynamic compensation = dynamic - GO, upper compensation = staging - GO,
//   qualification voltage = NO GO + 0.1 (single precision);
//   with a zero Load Limit Hi Set Time also the defaults: 300, 200, 250,
//   1000 ms, both compensations on, 32 taps, APPS clips 1.4 x the idle
//   voltages, window 500 ms.
// Copy to Settings, tilt limit: tilt limit on, the four tilt weights, and
// 3.0 s override time when it is 0.
// Every copied voltage is clipped to 0..5 V, the range the mast limit screen
// and PROGRAM take (a negative compensation would otherwise be encoded as a
// count near 65,536).
#include <cmath>
#include <vector>

#include "link/corvan_commands.h"
#include "link/module_identity.h"
#include "platform/sys/message_box.h"
#include "screens/datalog/datalog_graph.h"
#include "screens/datalog/log_channels.h"
#include "screens/datalog/log_store.h"
#include "screens/features/feature_dialog.h"
#include "screens/features/tessarin_screens.h"
#include "settings/feature_flags.h"
#include "settings/module_state.h"
#include "settings/shared_inputs.h"
#include "settings/tess_settings.h"

Real gMastCap_MastNoGoV = 0;
Real gMastCap_MastGoV = 0;
Real gMastCap_MastGoStagingV = 0;
Real gMastCap_MastGoDynamicV = 0;
Real gMastCap_TiltNoGoV = 0;
Real gMastCap_TiltGoV = 0;
Real gMastCap_TiltDeadHeadV = 0;
Real gMastCap_TiltStaticNoLoadV = 0;

void MastLimitCapture_Reset() {
  for (Real* v : {&gMastCap_MastNoGoV, &gMastCap_MastGoV, &gMastCap_MastGoStagingV, &gMastCap_MastGoDynamicV,
                  &gMastCap_TiltNoGoV, &gMastCap_TiltGoV, &gMastCap_TiltDeadHeadV, &gMastCap_TiltStaticNoLoadV})
    *v = 0;
}

namespace {

constexpr int32_t kLogSamples = 1500;  // 15 s at 100 samples a second
constexpr int kMastOffset = 11, kTiltOffset = 13;

enum MastCaptureOther : int {
  IDC_MC_Title = 0x6A5, IDC_MC_MastGroup = 0x6A6, IDC_MC_TiltGroup = 0x6B5, IDC_MC_HelpGroup = 0x6BC,
};

// One row: its value, box, capture button and caption, and what the button
// takes from a live sample (offsets 0: not from the sample).
struct CaptureRow {
  Real* value;
  int box, button, label;
  const char* caption;
  int y;
  int offset;          // the sample's word for value
  Real* twin;          // a second value the same button sets from the tilt word
};
// clang-format off
const CaptureRow kMastCaptureRows[] = {
  {&gMastCap_MastNoGoV,         IDC_MC_MastNoGo,     IDC_MC_CapMastNoGo,     0x6A7, "Mast Limit NO Go Weight  [V]  -  Free Lift",   36, kMastOffset, &gMastCap_TiltNoGoV},
  {&gMastCap_MastGoV,           IDC_MC_MastGo,       IDC_MC_CapMastGo,       0x6A8, "Mast Limit Go Weight  [V] -  Free Lift",       53, kMastOffset, &gMastCap_TiltGoV},
  {&gMastCap_MastGoStagingV,    IDC_MC_MastStaging,  IDC_MC_CapMastStaging,  0x6B1, "Mast Limit Go Weight  [V] -  Staging",         70, kMastOffset, nullptr},
  {&gMastCap_MastGoDynamicV,    IDC_MC_MastDynamic,  IDC_MC_CapDynamic,      0x6B2, "Mast Limit Go Weight  [V] -  Dynamic",         87, 0, nullptr},
  {&gMastCap_TiltNoGoV,         IDC_MC_TiltNoGo,     IDC_MC_CapTiltNoGo,     0x6AB, "Tilt Limit NO Go Weight  [V]  -  Free Lift",   126, kTiltOffset, nullptr},
  {&gMastCap_TiltGoV,           IDC_MC_TiltGo,       IDC_MC_CapTiltGo,       0x6AC, "Tilt Limit Go Weight  [V] -  Free Lift",       143, kTiltOffset, nullptr},
  {&gMastCap_TiltDeadHeadV,     IDC_MC_TiltDeadHead, IDC_MC_CapTiltDeadHead, 0x6C7, "Tilt Limit Dead Head Load  [V] -  Free Lift",  160, kTiltOffset, nullptr},
  {&gMastCap_TiltStaticNoLoadV, IDC_MC_TiltStatic,   IDC_MC_CapTiltStatic,   0x6C9, "Tilt Limit Static No Load  [V] -  Free Lift",  177, kTiltOffset, nullptr},
};
// clang-format on

struct HelpLine {
  int id;
  int lines;  // its height in lines of the dialog font
  const char* text;
};
// clang-format off
const HelpLine kHelp[] = {
  {0x6BD, 2, "1)  Lift NO GO weight a few feet of the ground (free lift). Idle Engine. Wait for weight to settle down. Capture Mast Limit NO GO weight."},
  {0x6BE, 2, "2)  Lift GO weight a few feet of the ground (free lift). Idle Engine. Wait for weight to settle down. Capture Mast Limit GO weight."},
  {0x6BF, 2, "3)  Lift GO weight a few feet into staging (2nd stage). Idle Engine. Wait for weight to settle down. Capture Mast Limit GO weight - staging."},
  {0x6C0, 4, "4)  Click on Capture for Mast Limit Go Weight - Dynamic. Lift GO weight w/ maximum throttle and full lever excursion to the end of the free lift range. Wait for corvan to display graph. Enter a number (into text box to the right of the Guide Line [Hz/V]) that approximates the value of the Filtered Mast Pressure Signal (Pink Trace). click on Update Graph. Tune number until Guide Line overlaps the straight section of the Graph. Exit Screen."},
  {0x6C1, 2, "5)  Tune the Tilit Limit NO GO and GO weights in the Tilt Limit Capture section as necessary. Put Weights on load center, see Forklift specs."},
  {0x6C4, 2, "6)  Lift Empty Forks 1 foot of the ground. Tilt the fork all the way back. Idle Engine. Wait for forks to settle. Capture Dead Head Load."},
  {0x6C2, 2, "7)  Lift Empty Forks 1 foot of the ground. Idle engine. Wait for forks to settle. Capture Static No Load."},
  {0x6C3, 2, "8)  Copy the captured data from this screen to the Mast Limit Settings Screen and/or the Tilt Limit Settings Screen w/ the respective 'Copy to Settings' Button."},
  {0x6C5, 2, "NOTE:  The Tilt Limit Capture section is automatically updated when capturing the Mast Limit NO GO and the GO Weights. "},
};
// clang-format on
constexpr int kHelpTop = 218, kLineH = 9;

std::vector<PageControl> MastCaptureBuildControls() {
  std::vector<PageControl> out;
  for (const CaptureRow& r : kMastCaptureRows) {
    out.push_back({r.box, UiKind_Edit, kPageS_NewBox, "", 212, r.y, 45, 13});
    out.push_back({r.button, UiKind_Button, kPageS_Button, "Capture", 262, r.y, 40, 13});
    if (r.box == IDC_MC_MastDynamic) out.push_back({IDC_MC_CopyMast, UiKind_Button, kPageS_Button, "Copy to Settings", 320, 61, 80, 15});
    if (r.box == IDC_MC_TiltStatic) out.push_back({IDC_MC_CopyTilt, UiKind_Button, kPageS_Button, "Copy to Settings", 320, 151, 80, 15});
  }
  out.push_back({IDC_MC_Title, UiKind_Label, UiS_Center, "Mast/Tilt Limit Capture", 110, 3, 200, 13, 0, PageColors_RedOnPage});
  out.push_back({IDC_MC_MastGroup, UiKind_GroupBox, 0, "Mast Limit Capture", 5, 22, 410, 84, 0, PageColors_Page});
  out.push_back({IDC_MC_TiltGroup, UiKind_GroupBox, 0, "Tilt Limit Capture", 5, 112, 410, 84, 0, PageColors_Page});
  int y = kHelpTop, total = 0;
  for (const HelpLine& h : kHelp) total += h.lines * kLineH + 3;
  out.push_back({IDC_MC_HelpGroup, UiKind_GroupBox, 0, "Mast/Tilt Limit Capture Instructions", 5, 202, 410, total + 22, 0,
                 PageColors_Page});
  for (const CaptureRow& r : kMastCaptureRows)
    out.push_back({r.label, UiKind_Label, UiS_Right, r.caption, 10, r.y + 2, 198, 10, 0, PageColors_Page});
  for (const HelpLine& h : kHelp) {
    out.push_back({h.id, UiKind_Label, 0, h.text, 12, y, 398, h.lines * kLineH, 0, PageColors_Page});
    y += h.lines * kLineH + 3;
  }
  return out;
}
const std::vector<PageControl> kMastCaptureControls = MastCaptureBuildControls();

// clang-format off
const PageField kMastCaptureFields[] = {
  {PageF_Number, 0, IDC_MC_MastNoGo,     PageRef(), PageRef(&gMastCap_MastNoGoV),         "###0.000", 0.0, 5.0},
  {PageF_Number, 0, IDC_MC_MastGo,       PageRef(), PageRef(&gMastCap_MastGoV),           "###0.000", 0.0, 5.0},
  {PageF_Number, 0, IDC_MC_MastStaging,  PageRef(), PageRef(&gMastCap_MastGoStagingV),    "###0.000", 0.0, 5.0},
  {PageF_Number, 0, IDC_MC_MastDynamic,  PageRef(), PageRef(&gMastCap_MastGoDynamicV),    "###0.000", 0.0, 5.0},
  {PageF_Number, 0, IDC_MC_TiltNoGo,     PageRef(), PageRef(&gMastCap_TiltNoGoV),         "###0.000", 0.0, 5.0},
  {PageF_Number, 0, IDC_MC_TiltGo,       PageRef(), PageRef(&gMastCap_TiltGoV),           "###0.000", 0.0, 5.0},
  {PageF_Number, 0, IDC_MC_TiltDeadHead, PageRef(), PageRef(&gMastCap_TiltDeadHeadV),     "###0.000", 0.0, 5.0},
  {PageF_Number, 0, IDC_MC_TiltStatic,   PageRef(), PageRef(&gMastCap_TiltStaticNoLoadV), "###0.000", 0.0, 5.0},
};
// clang-format on
const PageDecl kMastCaptureDecl = Feature_Decl(kMastCaptureControls, kMastCaptureFields);

void ShowValues(UiHandle dlg) { Page_ShowColumn(dlg, kMastCaptureDecl, PageSide_New); }

void LiveCapture(UiHandle dlg, const CaptureRow& r) {
  if (!Feature_LiveSample("Mast/Tilt Limit Capture Failed - ")) return;
  *r.value = Feature_LiveVolts(r.offset);
  if (r.twin) *r.twin = Feature_LiveVolts(kTiltOffset);
  ShowValues(dlg);
}

// The MastLimitLog and the graph; false when it ended early.
bool MastLimitLog(UiHandle dlg) {
  gLogKindOpt[kLogTessarin] = gLogKindOpt[kLogArdo] = 0;
  gLogSampleCountReal = 15;
  LogDuration[kLogTessarin] = 15;
  LogSampleCount = kLogSamples;
  if (!Feature_Reidentify(kAddrArdo, "Mast Limit Log Failed - ")) return false;
  if (gGen2Product == 0 || gPfTess_DataLoggingEnabled == 0) {
    Msg_Box("This Module/ECM Does NOT Support The Mast Limit Log Feature ", " ", MsgBox_IconError);
    return false;
  }
  std::vector<uint16_t> words;
  CaptureOutcome outcome;
  Corvan_StreamCapture(gEcmTargetId, Cmd_StartLog, kLogSamples, "Mast Limit Log", "Communication", words, &outcome);
  if (outcome.end == CaptureEnd::NotStarted) return false;  // no programmer: the store stays as it was
  LogSamples.Dim(kLogSamples);
  LogSamples_FromStream(words, kLogSamples);
  gLogFileKind[kLogTessarin] = 0;
  gLogReceivedCount = outcome.completeSamples;
  gLogPartial = outcome.end == CaptureEnd::Stalled ? 1 : 0;
  if (outcome.end == CaptureEnd::Stalled) gLogMaxX = static_cast<Real>(outcome.completeSamples) / 100;
  if (outcome.end != CaptureEnd::Complete) return false;
  gLogKindOpt[kLogTessarin] = 0;
  gLogMaxX = gLogSampleCountReal;
  gLogSelTess_SpeedAmpVolts = 1;  // the third flag: channel 3, the filtered mast pressure
  DataLogGraph_Tessarin_Screen(dlg);
  gLogKindOpt[kLogTessarin] = 0;
  if (std::isfinite(gLogGuideValue)) gMastCap_MastGoDynamicV = gLogGuideValue;
  ShowValues(dlg);
  return true;
}

Real Volts(Real v) { return Feature_Clip(v, 0, 5); }

void CopyMast() {
  TessarinSettings& n = gTessNew;
  n.MastLimitLoadLimitHiV = Volts(gMastCap_MastNoGoV);
  n.MastLimitLoadLimitLoV = Volts(gMastCap_MastGoV);
  n.MastLimitDynamicMastPressureCompensation = Volts(gMastCap_MastGoDynamicV - gMastCap_MastGoV);
  n.MastLimitUpperMastPressureCompensationV = Volts(gMastCap_MastGoStagingV - gMastCap_MastGoV);
  n.MastLimitMeasurementQualificationVoltage = Volts(gMastCap_MastNoGoV + static_cast<Real>(0.1f));
  if (n.MastLimitLoadLimitHiSetTimeMs != 0) return;
  n.MastLimitLoadLimitHiSetTimeMs = 300;
  n.MastLimitLoadLimitLoResetTimeMs = 200;
  n.MastLimitWarningHornONTimeMs = 250;
  n.MastLimitWarningHornOFFTimeMs = 1000;
  n.MastLimitDynamicMastPressureCompensation2 = 1;
  n.MastLimitUpperMastPressureCompensationTu = 1;
  n.MastLimitMastPressureFilterTaps = 32;
  n.MastLimitApps1ClipVoltageV = Volts(static_cast<Real>(1.4f) * gIdleApps1V);
  n.MastLimitApps2ClipVoltageV = Volts(static_cast<Real>(1.4f) * gIdleApps2V);
  n.MastLimitMeasurementQualificationWindowM = 500;
}

void CopyTilt() {
  TessarinSettings& n = gTessNew;
  n.TiltLimitTurnedON = 1;
  n.TiltLimitGoWeightV = Volts(gMastCap_TiltGoV);
  n.TiltLimitNoGoWeightV = Volts(gMastCap_TiltNoGoV);
  n.TiltLimitDeadHeadWeightV = Volts(gMastCap_TiltDeadHeadV);
  n.TiltLimitStaticNoLoadWeightV = Volts(gMastCap_TiltStaticNoLoadV);
  if (n.TiltLimitOverrideTimeS == 0) n.TiltLimitOverrideTimeS = 3.0L;
}

}  // namespace

intptr_t MastLimitCapture_ScreenCB(UiHandle dlg, const UiEvent& ev) {
  switch (ev.msg) {
    case UiMsg_Init: ShowValues(dlg); break;
    case UiMsg_Command:
      if (ev.id == 2) {
        Ui_EndDialog(dlg, 0);
        break;
      }
      if (Page_TakeCommand(dlg, kMastCaptureDecl, ev) || (ev.code != UiCode_Clicked && ev.code != UiCode_Accel)) break;
      if (ev.id == IDC_MC_CopyMast) CopyMast();
      if (ev.id == IDC_MC_CopyTilt) CopyTilt();
      if (ev.id == IDC_MC_CapDynamic) MastLimitLog(dlg);
      for (const CaptureRow& r : kMastCaptureRows)
        if (r.button == ev.id && r.offset != 0) LiveCapture(dlg, r);
      break;
    default: break;
  }
  return 0;
}

int MastLimitCapture_Screen(UiHandle owner) {
  int height = kHelpTop + 8;
  for (const HelpLine& h : kHelp) height += h.lines * kLineH + 3;
  constexpr const char* kMs = "MS Sans Serif";
  return Feature_RunDialog(owner, "Mast/Tilt Limit Capture", 420, height, MastLimitCapture_ScreenCB, kMastCaptureDecl,
                           {{IDC_MC_Title, kMs, 12, true}, {IDC_MC_MastGroup, kMs, 10, true},
                            {IDC_MC_TiltGroup, kMs, 10, true}, {IDC_MC_HelpGroup, kMs, 10, true}});
}
