// The "Data Logging" dialog and its LOG run.
//
// Wire of a LOG run (the link adds nothing, there is no checksum):
//   identification  0x65, 0, 0x0F, 0x80, len 1 (every section asks 0x65)
//   start           target, 0, 0x41, 0x02 (0x08 with "Turn On"), 2, N hi, N lo
//   stream          N samples x 9 words, high byte first, while RTS is raised
//   confirmation    6 bytes: byte 2 = 0x41, byte 3 = 0x04
// The stream is read inside the command; the dialog takes no input until
// the run ends, but its progress bar moves once a second.
#include "screens/datalog/datalog_dialog.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/pages/page_decl.h"
#include "foundation/format_mask.h"
#include "foundation/number_reader.h"
#include "link/corvan_commands.h"
#include "link/module_identity.h"
#include "platform/sys/message_box.h"
#include "screens/datalog/datalog_file.h"
#include "screens/datalog/datalog_graph.h"
#include "screens/datalog/log_channels.h"
#include "screens/datalog/log_store.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/tess_settings.h"

namespace {

const UiColor kGrey = Ui_Rgb(219, 219, 219);
const UiColor kWhite = Ui_Rgb(255, 255, 255);

// The controls and the feature flag one module's part of the dialog works with. The flag is held
// by address, so a reader gets its value at the time of use and not the one from when the table
// was built.
struct Section {
  int params, duration, log, turnOn;
  int32_t* dataLogging;        // the module's data-logging feature flag
  const char* questionPrefix;  // nullptr: the section has no log
};

// The rows stand in product order, as the same number also indexes LogDuration and gLogKindOpt; a
// new row has to keep that order. A product outside 0 to 3 is pulled to the nearest row, so the
// array is never read past its ends.
const Section& SectionOf(int product) {
  static const Section kSections[4] = {
      {IDC_DL_TessParams, IDC_DL_TessDuration, IDC_DL_TessLog, IDC_DL_TessTurnOn, &gPfTess_DataLoggingEnabled,
       "Tessarin Log Time: "},
      {IDC_DL_ArdoParams, IDC_DL_ArdoDuration, IDC_DL_ArdoLog, IDC_DL_ArdoTurnOn, &gPfArdo_DataLoggingEnabled,
       "Ardo1 Log Time: "},
      {IDC_DL_SdParams, IDC_DL_SdDuration, IDC_DL_SdLog, IDC_DL_SdTurnOn, &gPfSd_DataLoggingEnabled,
       "ShutDown Log Time: "},
      {IDC_DL_IdleParams, IDC_DL_IdleDuration, IDC_DL_IdleLog, IDC_DL_IdleTurnOn, &gPfIdle_DataLoggingEnabled,
       nullptr},
  };
  return kSections[std::clamp(product, 0, 3)];
}

// clang-format off
const UiControl kTable[] = {
    {1538, UiKind_Rect, 0, "", 0, 309, 300, 36},
    {1537, UiKind_Rect, 0, "", 297, 0, 3, 345},
    {IDC_DL_TessParams, UiKind_CheckBox, UiS_TabStop, "Tessarin Parameters", 40, 34, 120, 10},
    {IDC_DL_TessDuration, UiKind_Edit, UiS_TabStop | UiS_AutoHScroll | UiS_Border | UiS_Right, "", 103, 49, 40, 13},
    {IDC_DL_TessLog, UiKind_Button, UiS_TabStop, "LOG Tessarin", 188, 30, 69, 20},
    {IDC_DL_TessTurnOn, UiKind_CheckBox, UiS_TabStop, "Turn On Tessarin", 189, 56, 86, 10},
    {IDC_DL_ArdoParams, UiKind_CheckBox, UiS_TabStop, "Ardo1 Parameters", 40, 109, 120, 10},
    {IDC_DL_ArdoDuration, UiKind_Edit, UiS_TabStop | UiS_AutoHScroll | UiS_Border | UiS_Right, "", 103, 124, 40, 13},
    {IDC_DL_ArdoLog, UiKind_Button, UiS_TabStop, "LOG Ardo1", 188, 104, 70, 20},
    {IDC_DL_ArdoTurnOn, UiKind_CheckBox, UiS_TabStop, "Turn On Ardo1", 189, 131, 86, 10},
    {IDC_DL_SdParams, UiKind_CheckBox, UiS_TabStop, "Shut Down Parameters", 40, 184, 120, 10},
    {IDC_DL_SdDuration, UiKind_Edit, UiS_TabStop | UiS_AutoHScroll | UiS_Border | UiS_Right, "", 103, 199, 40, 13},
    {IDC_DL_SdLog, UiKind_Button, UiS_TabStop, "LOG Shut Down", 188, 179, 76, 20},
    {IDC_DL_SdTurnOn, UiKind_CheckBox, UiS_TabStop, "Turn On ShutDown", 189, 206, 86, 10},
    {IDC_DL_IdleParams, UiKind_CheckBox, UiS_TabStop, "Idle Control Parameters", 40, 259, 120, 10},
    {IDC_DL_IdleDuration, UiKind_Edit, UiS_TabStop | UiS_AutoHScroll | UiS_Border | UiS_Right, "", 103, 274, 40, 13},
    {IDC_DL_IdleLog, UiKind_Button, UiS_TabStop, "LOG Idle Control", 188, 254, 76, 20},
    {IDC_DL_IdleTurnOn, UiKind_CheckBox, UiS_TabStop, "Turn On Idle Ctrl", 189, 281, 86, 10},
    {IDC_DL_OpenFile, UiKind_Button, UiS_TabStop, "Open File", 20, 317, 70, 21},
    {IDC_DL_Exit, UiKind_Button, UiS_TabStop, "Exit", 210, 317, 70, 20},
    {1505, UiKind_Label, UiS_Right, "Log Duration  [S]", 33, 51, 67, 10},
    {1512, UiKind_Label, UiS_Right, "Log Duration  [S]", 33, 126, 67, 10},
    {1513, UiKind_Label, UiS_Right, "Log Duration  [S]", 33, 201, 67, 10},
    {1514, UiKind_Label, UiS_Right, "Log Duration  [S]", 33, 276, 67, 10},
    {IDC_DL_Status, UiKind_Label, UiS_Center, "", 100, 322, 100, 10},
    // How far a LOG run has come; shown only while it runs.
    {IDC_DL_Progress, UiKind_Progress, UiS_Hidden | UiS_Smooth, "", 100, 311, 100, 7},
    {1528, UiKind_Frame, 0, "", 20, 9, 260, 65},
    {1529, UiKind_Label, UiS_Center, "Tessarin Data Logging", 20, 9, 260, 10},
    {1530, UiKind_Frame, 0, "", 20, 84, 260, 65},
    {1531, UiKind_Label, UiS_Center, "Ardo1 Data Logging", 20, 84, 260, 10},
    {1532, UiKind_Frame, 0, "", 20, 159, 260, 65},
    {1533, UiKind_Label, UiS_Center, "Shut Down Data Logging", 20, 159, 260, 10},
    {1539, UiKind_Frame, 0, "", 20, 234, 260, 65},
    {1534, UiKind_Label, UiS_Center, "Idle Ctrl Data Logging", 20, 234, 260, 10},
    {1535, UiKind_Rect, 0, "", 0, 0, 300, 3},
    {1536, UiKind_Rect, 0, "", 0, 0, 3, 345},
};
// clang-format on

const UiDialogDef kDialog = {"Data Logging", 0, 0, 300, 345, UiD_Caption | UiD_SysMenu | UiD_MinimizeBox | UiD_Center,
                             nullptr, 0};

// Control id that had the focus when the dialog was deactivated; 0 means nothing is remembered.
int gRememberedFocus = 0;
UiHandle gRunDialog = 0;  // the dialog whose LOG run is under way

// Writes the stored duration and not the typed text, so after a correction the user sees the value
// a run will use.
void ShowDuration(UiHandle dlg, int product) {
  Ui_SetText(dlg, SectionOf(product).duration, Format_Mask(LogDuration[static_cast<size_t>(product)], "###.00"));
}

// Redraws at once because a LOG run blocks in the capture call afterwards; the new text has to be
// on screen before that.
void Status(UiHandle dlg, const char* text) {
  Ui_SetText(dlg, IDC_DL_Status, text);
  Ui_Redraw(dlg);
}

// The stored channel selection is what counts; the Parameters check boxes of the three sections
// with a log are only set from it.
bool HasSelection(int product) { return DataLog_SelectionSum(DataLog_LayoutOf(product)) != 0; }

// Handed to Corvan_StreamCapture, which passes no dialog handle, hence gRunDialog. A total of zero
// or less is ignored, which also keeps the division valid. The product is formed in 64 bits so
// that a large count cannot overflow: 250 of 1000 gives 25 on the bar's 0 to 100 range.
void RunProgress(int done, int total) {
  if (gRunDialog == 0 || total <= 0) return;
  Ui_ProgressSetPos(gRunDialog, IDC_DL_Progress, static_cast<int>(static_cast<int64_t>(done) * 100 / total));
  Ui_Redraw(gRunDialog);
}

// Rewrites word 3 of each sample in place, samples counted from 1. It may run only once per
// capture, since a second pass would scale values already scaled, and gAdcFullCount has to be set
// before it.
void SoftStopConversion() {
  for (int32_t s = 1; s <= LogSampleCount; ++s) LogSamples(s, 3) = DataLog_SoftStopValue(LogSamples(s, 3));
}

// Enables everything first and then shuts off the sections whose module has no data logging, so
// the result does not depend on how the controls stood before.
void InitDialog(UiHandle dlg) {
  // With none of these four features present the Speed2 channel is deselected. This comes before
  // the check boxes are set below, so that they show the selection as it stands afterwards.
  if (gPfArdo_ElectricForkLift == 0 && gPfIdle_IdleCtrlHasRPMCapableIdleUp == 0 &&
      gPfArdo_DuneValeSAEJ1939CAN == 0 && gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF == 0)
    gLogSelArdo_Speed2Hz = 0;
  for (int p = 0; p < 4; ++p) {
    const Section& s = SectionOf(p);
    for (int id : {s.params, s.duration, s.log, s.turnOn}) Ui_Enable(dlg, id, true);
  }
  // No section starts with "Turn On" chosen: the option has to be ticked anew each time the dialog
  // opens.
  gLogFileKind.fill(0);
  gLogKindOpt.fill(0);
  for (int p = 0; p < 4; ++p) Ui_SetCheck(dlg, SectionOf(p).turnOn, false);
  for (int p = 0; p < 4; ++p) {
    const Section& s = SectionOf(p);
    if (*s.dataLogging == 0) {
      Ui_SetCheck(dlg, s.params, false);
      Ui_SetText(dlg, s.duration, "N/A");
      for (int id : {s.params, s.duration, s.log, s.turnOn}) Ui_Enable(dlg, id, false);
      continue;
    }
    Real& d = LogDuration[static_cast<size_t>(p)];
    // A duration below 1, such as one still at zero, becomes 10 seconds, and the graph's time axis
    // is set to match. A duration kept from earlier stays as it is.
    if (d < 1) {
      d = 10;
      gLogMaxX = 10;
      gLogMinX = 0;
    }
    ShowDuration(dlg, p);
    if (p != kLogIdleCtrl) Ui_SetCheck(dlg, s.params, HasSelection(p));
  }
}

// Whole seconds from 1 to 655: 12.7 becomes 12, 0 becomes 1 and 900 becomes 655. The upper limit
// comes from the start command, which carries the sample count in two bytes: 655 s at 100 samples
// a second is 65500, while 656 s would need 65600, more than 65535.
void TakeDuration(UiHandle dlg, int product) {
  Real v = std::floor(Number_Read(Ui_GetText(dlg, SectionOf(product).duration)));
  Real& d = LogDuration[static_cast<size_t>(product)];
  d = std::clamp<Real>(v, 1, 655);
  gLogMaxX = d;
  ShowDuration(dlg, product);
}

// Clears option and box together; a run that follows uses the plain start command unless the user
// confirms "Turn On" again.
void ClearTurnOn(UiHandle dlg, int product) {
  gLogKindOpt[static_cast<size_t>(product)] = 0;
  Ui_SetCheck(dlg, SectionOf(product).turnOn, false);
}

}  // namespace

// Scales a count within the PWM period to the ADC's full count. With a period register of 249 and
// a full count of 1024, a raw 125 gives 125 * 1024 / 250 = 512. The 1 is added after the
// conversion to Real, so a register of 65535 gives 65536 and the divisor is at least 1. A raw
// value above the period is held at the full count.
uint16_t DataLog_SoftStopValue(uint16_t raw) {
  const Real full = gAdcFullCount;
  const Real period = static_cast<Real>(static_cast<uint16_t>(gTessCur.SoftStopPWMPeriodPR2)) + 1;
  const int64_t v = Real_RoundEven(static_cast<Real>(raw) * full / period);
  return static_cast<uint16_t>(std::clamp<int64_t>(v, 0, static_cast<int64_t>(full)));
}

// Products other than the first two get the shutdown graph.
int32_t DataLogGraph_Open(int product, UiHandle parent) {
  switch (product) {
    case kLogTessarin: return DataLogGraph_Tessarin_Screen(parent);
    case kLogArdo: return DataLogGraph_Ardo_Screen(parent);
    default: return DataLogGraph_Shutdown_Screen(parent);
  }
}

// Needs a section with a question prefix, as the text is built from it without a test. "Turn On"
// stays chosen when the run ends for want of a selection, by the user's refusal or because no
// module id came; all other ways out clear it.
void DataLog_Run(UiHandle dlg, int product) {
  const Section& sec = SectionOf(product);
  // 1-3. Selection, duration, confirmation.
  if (!HasSelection(product)) {
    Msg_Box("You have to have at least 1 Parameter selected to do Data Logging ", " ", MsgBox_IconError);
    return;
  }
  Real& d = LogDuration[static_cast<size_t>(product)];
  // Limited here again because InitDialog corrects only values below 1. The axis end is set again
  // too, as gLogMaxX is shared and may still hold another section's duration.
  d = std::clamp<Real>(d, 1, 655);
  gLogMaxX = d;
  ShowDuration(dlg, product);
  // 125 s gives 2 whole minutes, and the remaining fraction times 60 gives 5 seconds.
  const Real minutes = std::floor(d / 60);
  const std::string question = std::string(sec.questionPrefix) + Format_Mask(minutes, "#0") + " Minutes,   " +
                               Format_Mask((d / 60 - minutes) * 60, "#0") + " Seconds,   ";
  if (Msg_Box(question, "Please Confirm Data Logging", MsgBox_YesNo) != MsgBox_IdYes) return;
  // 4. The store, zeroed.
  const int32_t n = Fix16(d * 100);
  LogSampleCount = n;
  LogSamples.Dim(n);
  gLogReceivedCount = 0;
  gLogPartial = 0;
  // 5-9. Which module is there, and whether it logs.
  const IdentResult ident = Ecm_IdentifyAgain(kAddrArdo);
  if (ident == IdentResult::NoModuleId) return;
  if (ident == IdentResult::NoIdBlock) {
    ClearTurnOn(dlg, product);
    return;
  }
  // Tested after the identification, so the decision rests on the flags as they stand now and not
  // on what InitDialog saw.
  if (gGen2Product == 0 || *sec.dataLogging == 0) {
    Msg_Box("This Module/ECM Does NOT Support Data Logging ", " ", MsgBox_IconError);
    ClearTurnOn(dlg, product);
    return;
  }
  // 10-13. The stream.
  Status(dlg, "Logging Data");
  Ui_ProgressSetRange(dlg, IDC_DL_Progress, 0, 100);
  Ui_ProgressSetPos(dlg, IDC_DL_Progress, 0);
  Ui_Show(dlg, IDC_DL_Progress, true);
  // Set only around the capture, so RunProgress does nothing outside a run.
  gRunDialog = dlg;
  std::vector<uint16_t> words;
  CaptureOutcome outcome;
  const CorvanCommand start = gLogKindOpt[static_cast<size_t>(product)] != 0 ? Cmd_StartLogAllOn : Cmd_StartLog;
  Corvan_StreamCapture(gEcmTargetId, start, n, "Data Logging", "Transmission", words, &outcome, RunProgress);
  gRunDialog = 0;
  Ui_Show(dlg, IDC_DL_Progress, false);
  LogSamples_FromStream(words, n);
  // LogSampleCount stays at the number asked for; this is the number of whole samples that came.
  gLogReceivedCount = outcome.completeSamples;
  switch (outcome.end) {
    case CaptureEnd::NotStarted:
      // No programmer to read from (the link has said so): nothing to show.
      gLogPartial = 1;
      gLogMaxX = 0;
      Status(dlg, "Data Logging Failed");
      break;
    case CaptureEnd::Stalled:
      // What came is kept and marked partial; the graph shows the whole
      // samples only.
      gLogPartial = 1;
      Status(dlg, "Data Logging Stalled");
      // The axis ends where the data does: 734 whole samples give 7.34 s.
      gLogMaxX = static_cast<Real>(outcome.completeSamples) / 100;
      DataLogGraph_Open(product, dlg);
      break;
    // The graph opens over the full duration, but the soft-stop conversion and the captured
    // operating point are left to a confirmed log.
    case CaptureEnd::NoConfirmation:
    case CaptureEnd::BadConfirmation:
      Status(dlg, "Data Logging Failed");
      DataLogGraph_Open(product, dlg);
      break;
    case CaptureEnd::Complete:
      Status(dlg, "Graphing Logged Data");
      if (product != kLogShutDown) {
        // Has to precede the conversion, which scales to this count.
        gAdcFullCount = gPfArdo_PctThrottleEnabled != 0 ? 4096 : 1024;
        if (gPfTess_SoftStopController != 0) SoftStopConversion();
      }
      DataLogGraph_Open(product, dlg);
      // Comes after the graph because the operating point is captured in the graph window.
      if (product == kLogArdo) DataLog_ApplyCaptured();
      Status(dlg, "Data Logging Finished");
      break;
  }
  ClearTurnOn(dlg, product);
}

intptr_t DataLog_Proc(UiHandle dlg, const UiEvent& ev) {
  switch (ev.msg) {
    case UiMsg_Init:
      InitDialog(dlg);
      break;
    case UiMsg_Activate:
      // Code 0 is the deactivation. The focus is put back once on the next activation and then
      // forgotten.
      if (ev.code == 0) {
        gRememberedFocus = Ui_FocusId(dlg);
      } else if (gRememberedFocus != 0) {
        Ui_SetFocus(dlg, gRememberedFocus);
        gRememberedFocus = 0;
      }
      break;
    case UiMsg_Command: {
      const bool click = ev.code == 0 || ev.code == 1;
      // Stops before idle control, which has no log; this keeps its missing question prefix away
      // from DataLog_Run.
      for (int p = kLogTessarin; p <= kLogShutDown; ++p) {
        const Section& s = SectionOf(p);
        if (ev.id == s.params) {
          DataLog_OpenSelection(p, dlg);
          // Overrides the tick the click made: the box shows whether any channel is selected after
          // the selection window.
          Ui_SetCheck(dlg, s.params, HasSelection(p));
          return 0;
        }
        if (ev.id == s.turnOn) {
          // The answer decides, not the click: Yes ticks the box even if the click had cleared it,
          // and anything else clears it.
          const bool yes = Msg_Box("You are about to log Data with ALL Functionallity Turned ON! \r\rNOTE: It is "
                                   "necessary to log Data w/o this check box Checked to Turn ALL Functionallity "
                                   "back OFF.",
                                   "Please Confirm Algorithm Selection", MsgBox_YesNo) == MsgBox_IdYes;
          gLogKindOpt[static_cast<size_t>(p)] = yes ? 1 : 0;
          Ui_SetCheck(dlg, s.turnOn, yes);
          return 0;
        }
        if (ev.id == s.log) {
          if (click) DataLog_Run(dlg, p);
          return 0;
        }
      }
      for (int p = kLogTessarin; p <= kLogIdleCtrl; ++p)
        if (ev.id == SectionOf(p).duration && Page_LeftTyped(dlg, ev)) TakeDuration(dlg, p);
      // Idle control's option follows its box directly, without a question.
      if (ev.id == IDC_DL_IdleTurnOn) gLogKindOpt[kLogIdleCtrl] = Ui_GetCheck(dlg, IDC_DL_IdleTurnOn) ? 1 : 0;
      if (ev.id == IDC_DL_OpenFile && click) DataLogFile_Open(dlg);
      // Id 2 closes the dialog whatever its event code, while the Exit button needs a click.
      if ((ev.id == IDC_DL_Exit && click) || ev.id == 2) Ui_EndDialog(dlg, 0);
      break;
    }
  }
  return 0;
}

int32_t DataLog_Screen(UiHandle parent) {
  UiHandle dlg = Ui_DialogCreate(parent, kDialog, DataLog_Proc);
  Ui_SetDialogColors(dlg, kGrey, UiColor_Default);
  Ui_AddControls(dlg, kTable);
  const UiFont f1{"Arial", gFont1Points, gFont1Bold != 0};
  const UiFont f2{"Arial", gFont2Points, gFont2Bold != 0};
  const UiFont f5{"Arial", gFont5Points, gFont5Bold != 0};
  // The four section titles are labels too, so they have to be tested before the general case that
  // gives the remaining text controls the first font.
  for (const UiControl& c : kTable) {
    if (c.kind == UiKind_Button) Ui_SetFont(dlg, c.id, f2);
    else if (c.id == 1529 || c.id == 1531 || c.id == 1533 || c.id == 1534) Ui_SetFont(dlg, c.id, f5);
    else if (c.kind != UiKind_Rect && c.kind != UiKind_Frame && c.kind != UiKind_Progress) Ui_SetFont(dlg, c.id, f1);
  }
  Ui_SetColors(dlg, IDC_DL_Status, kWhite, UiColor_Default);
  return Ui_DialogModal(dlg);
}
