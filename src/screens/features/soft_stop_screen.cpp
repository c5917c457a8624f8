// "Soft Stop": the soft-stop settings of the shift-lock module's mast valve
// (PWM frequency and duty cycles, mast positions, reduced-throttle and
// dead-head positions, override and pulse options, the highest pedal
// voltages during PWM), typed or captured from the module's live sensors.
//
//   frequency   stored in tenths of a hertz, 306 .. 9760; the timer period
//               follows it: PR2 = 10 x 16e6 / (8 x F) - 1 (65358 .. 2048)
//   duty cycles counts of 0 .. PR2 + 1, shown as count / (PR2 + 1) x 100;
//               after a frequency change a count above PR2 + 1 is lowered
//               to PR2 + 1
//   positions   0 .. 5 V typed; captured values are kept as converted
//   max APPS1   between the APPS1 calibration voltages (whichever is
//               higher); APPS2 then follows it; max APPS2 between the APPS2
//               calibration voltages
// The record keeps frequency, PR2 and the duty counts in signed 16-bit
// fields; PR2 reaches 65358, so the screen reads and writes their bits as
// unsigned words. The solenoid current sensor voltage at the maximum duty,
// count / (PR2 + 1) x 1.75 x 0.25 x 100 / 22.1, is kept up to date.
// Opening limits the New frequency and recomputes its PR2 and solenoid
// voltage; the Current column is shown so normalised, and the Current record
// keeps what the module sent.
//
// Captures (live sample at 0x6F, command 0x41 / 1): a failed or short reply
// changes nothing.
#include "screens/features/feature_dialog.h"
#include "screens/features/tessarin_screens.h"
#include "settings/tess_settings.h"

#define TESS(m) PAGE_TWIN(gTessCur, gTessNew, m)

namespace {

enum SoftStopOther : int {
  IDC_SS_Title = 0x6A5, IDC_SS_CurHead = 0x6DC, IDC_SS_NewHead = 0x6DD, IDC_SS_CurPwmHead = 0x6E1,
  IDC_SS_NewPwmHead = 0x6E3, IDC_SS_CurMastHead = 0x6E0, IDC_SS_NewMastHead = 0x6E5, IDC_SS_CurRefCap = 0x6D9,
  IDC_SS_NewRefCap = 0x6DA, IDC_SS_CurFrame = 0x6E6, IDC_SS_NewFrame = 0x6E7,
};

constexpr int kRefX = 170;
// clang-format off
const FeatureRow kSoftStopRows[] = {
  {IDC_SS_FreqCur,      IDC_SS_FreqNew,      UiKind_Edit,     "PWM Frequency  [Hz]",               48},
  {IDC_SS_MaxDutyCur,   IDC_SS_MaxDutyNew,   UiKind_Edit,     "Max PWM Duty Cycle  [%]",           64},
  {IDC_SS_OverrideCur,  IDC_SS_OverrideNew,  UiKind_CheckBox, "Override Switch is Normally Closed", 96, 4, 150},
  {IDC_SS_VertVCur,     IDC_SS_VertVNew,     UiKind_Edit,     "Mast Vertical Position  [V]",       112},
  {IDC_SS_RefVCur,      IDC_SS_RefVNew,      UiKind_Edit,     "",                                  112, kRefX},
  {IDC_SS_VertDutyCur,  IDC_SS_VertDutyNew,  UiKind_Edit,     "Mast Vertical Duty Cycle  [%]",     128},
  {IDC_SS_StartVCur,    IDC_SS_StartVNew,    UiKind_Edit,     "Mast PWM Start Position  [V]",      144},
  {IDC_SS_StartDutyCur, IDC_SS_StartDutyNew, UiKind_Edit,     "Mast PWM Start Duty Cycle  [%]",    160},
  {IDC_SS_PulseCur,     IDC_SS_PulseNew,     UiKind_CheckBox, "Enable Pulse Before Throttle Reduction", 176, 4, 180},
  {IDC_SS_ClipVCur,     IDC_SS_ClipVNew,     UiKind_Edit,     "Reduced Throttle Position  [V]",    192},
  {IDC_SS_DeadVCur,     IDC_SS_DeadVNew,     UiKind_Edit,     "Dead Head Position  [V]",           208},
  {IDC_SS_Apps1Cur,     IDC_SS_Apps1New,     UiKind_Edit,     "Max APPS1 During PWM  [V]",         228},
  {IDC_SS_Apps2Cur,     IDC_SS_Apps2New,     UiKind_Edit,     "Max APPS2 During PWM  [V]",         244},
};
// clang-format on
constexpr FeatureLayout kSoftStopLayout{5, 232, 2, 122, 126, 40, 1, 0x9A0};

const std::vector<PageControl> kSoftStopControls = Feature_Controls(kSoftStopLayout, kSoftStopRows, std::vector<PageControl>{
  {IDC_SS_CapVert,  UiKind_Button, kPageS_Button, "Capture", 448, 111, 40, 14},
  {IDC_SS_CapStart, UiKind_Button, kPageS_Button, "Capture", 448, 143, 40, 14},
  {IDC_SS_CapClip,  UiKind_Button, kPageS_Button, "Capture", 448, 191, 40, 14},
  {IDC_SS_CapDead,  UiKind_Button, kPageS_Button, "Capture", 448, 207, 40, 14},
  {IDC_SS_CapApps,  UiKind_Button, kPageS_Button, "Capture", 448, 235, 40, 14},
  {IDC_SS_Exit,     UiKind_Button, kPageS_Button, "Exit", 218, 266, 60, 16, 2},
  {IDC_SS_Title,    UiKind_Label, UiS_Center, "Soft Stop", 180, 3, 136, 16, 6, PageColors_RedOnWhite},
  {IDC_SS_CurHead,  UiKind_Label, UiS_Center, "Current Settings", 5, 20, 212, 12, 4, PageColors_Page},
  {IDC_SS_NewHead,  UiKind_Label, UiS_Center, "New Settings", 232, 20, 212, 12, 4, PageColors_Page},
  {IDC_SS_CurPwmHead, UiKind_Label, UiS_Center, "PWM Valve Sttings", 7, 34, 208, 11, 5, PageColors_Section},
  {IDC_SS_NewPwmHead, UiKind_Label, UiS_Center, "PWM Valve Sttings", 234, 34, 256, 11, 5, PageColors_Section},
  {IDC_SS_CurMastHead, UiKind_Label, UiS_Center, "Mast Position Settings", 7, 82, 208, 11, 5, PageColors_Section},
  {IDC_SS_NewMastHead, UiKind_Label, UiS_Center, "Mast Position Settings", 234, 82, 256, 11, 5, PageColors_Section},
  {IDC_SS_CurRefCap, UiKind_Label, UiS_Center, "Ref Sensor", 5 + kRefX, 100, 40, 10, 3, PageColors_Page},
  {IDC_SS_NewRefCap, UiKind_Label, UiS_Center, "Ref Sensor", 232 + kRefX, 100, 40, 10, 3, PageColors_Page},
  {IDC_SS_CurFrame, UiKind_Frame, 0, "", 5, 32, 212, 230},
  {IDC_SS_NewFrame, UiKind_Frame, 0, "", 232, 32, 260, 230},
});

void EditFrequency(UiHandle dlg, const PageField& f, Real typed);
void EditDuty(UiHandle dlg, const PageField& f, Real typed);
void SoftStopEditApps1(UiHandle dlg, const PageField& f, Real typed);
void SoftStopEditApps2(UiHandle dlg, const PageField& f, Real typed);

enum : size_t {
  kRowFreq, kRowMaxDuty, kRowOverride, kRowVertV, kRowRefV, kRowVertDuty, kRowStartV, kRowStartDuty, kRowPulse,
  kRowClipV, kRowDeadV, kRowApps1, kRowApps2,
};

// clang-format off
const PageField kSoftStopFields[] = {
  {PageF_Number, IDC_SS_FreqCur,      IDC_SS_FreqNew,      TESS(SoftStopPWMFrequency),     "####0.00", {}, {}, nullptr, EditFrequency},
  {PageF_Number, IDC_SS_MaxDutyCur,   IDC_SS_MaxDutyNew,   TESS(SoftStopPWMMaxDutyCycle),  "####0.00", {}, {}, nullptr, EditDuty},
  {PageF_Flag,   IDC_SS_OverrideCur,  IDC_SS_OverrideNew,  TESS(SoftStopOverrideSwitchIsNormallyClosedTu)},
  {PageF_Number, IDC_SS_VertVCur,     IDC_SS_VertVNew,     TESS(SoftStopVerticalSensorVoltageV), "####0.000", 0.0, 5.0},
  {PageF_Number, IDC_SS_RefVCur,      IDC_SS_RefVNew,      TESS(SoftStopChassisSensorVoltageV),  "####0.000", 0.0, 5.0},
  {PageF_Number, IDC_SS_VertDutyCur,  IDC_SS_VertDutyNew,  TESS(SoftStopVerticalMastDutyCycle),  "####0.00", {}, {}, nullptr, EditDuty},
  {PageF_Number, IDC_SS_StartVCur,    IDC_SS_StartVNew,    TESS(SoftStopPWMStartPositionSensorVoltageV), "####0.000", 0.0, 5.0},
  {PageF_Number, IDC_SS_StartDutyCur, IDC_SS_StartDutyNew, TESS(SoftStopPWMStartPositionDutyCycle), "####0.00", {}, {}, nullptr, EditDuty},
  {PageF_Flag,   IDC_SS_PulseCur,     IDC_SS_PulseNew,     TESS(SoftStopNegativeTiltSensorPulseDetectedB)},
  {PageF_Number, IDC_SS_ClipVCur,     IDC_SS_ClipVNew,     TESS(SoftStopThrottleClipPositionSensorVoltag), "####0.000", 0.0, 5.0},
  {PageF_Number, IDC_SS_DeadVCur,     IDC_SS_DeadVNew,     TESS(SoftStopDeadHeadMastPositionSensorVoltag), "####0.000", 0.0, 5.0},
  {PageF_Number, IDC_SS_Apps1Cur,     IDC_SS_Apps1New,     TESS(SoftStopApps1ClipVoltageV), "####0.000", {}, {}, nullptr, SoftStopEditApps1},
  {PageF_Number, IDC_SS_Apps2Cur,     IDC_SS_Apps2New,     TESS(SoftStopApps2ClipVoltageV), "####0.000", {}, {}, nullptr, SoftStopEditApps2},
};
// clang-format on
const PageDecl kSoftStopDecl = Feature_Decl(kSoftStopControls, kSoftStopFields);

uint16_t U(int16_t v) { return static_cast<uint16_t>(v); }
int16_t S(uint32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }

TessarinSettings& SoftStopRecord(PageSide side) { return side == PageSide_Cur ? gTessCur : gTessNew; }

// The three duty counts of a record, by row.
int16_t& Duty(TessarinSettings& s, size_t row) {
  return row == kRowMaxDuty ? s.SoftStopPWMMaxDutyCycle
                            : row == kRowVertDuty ? s.SoftStopVerticalMastDutyCycle : s.SoftStopPWMStartPositionDutyCycle;
}
constexpr size_t kDutyRows[] = {kRowMaxDuty, kRowVertDuty, kRowStartDuty};

void UpdateSolenoid(TessarinSettings& s) {
  s.SoftStopPWMSolenoidCurrentSensorMaxDutyV =
      Feature_DutyPercent(U(s.SoftStopPWMMaxDutyCycle), U(s.SoftStopPWMPeriodPR2)) / 100 * 1.75L * 0.25L * 100 /
      22.1L;
}

void SetFrequency(TessarinSettings& s, Real tenths) {
  s.SoftStopPWMFrequency = S(static_cast<uint32_t>(Real_RoundEven(Feature_Clip(tenths, 306, 9760))));
  s.SoftStopPWMPeriodPR2 = S(Feature_PwmPeriod(U(s.SoftStopPWMFrequency), 8));
}

void ShowPwm(UiHandle dlg, PageSide side) {
  TessarinSettings& s = SoftStopRecord(side);
  Page_ShowValue(dlg, kSoftStopDecl, kSoftStopFields[kRowFreq], side, static_cast<Real>(U(s.SoftStopPWMFrequency)) / 10);
  for (size_t r : kDutyRows)
    Page_ShowValue(dlg, kSoftStopDecl, kSoftStopFields[r], side, Feature_DutyPercent(U(Duty(s, r)), U(s.SoftStopPWMPeriodPR2)));
}

void EditFrequency(UiHandle dlg, const PageField& f, Real typed) {
  SetFrequency(gTessNew, typed * 10);
  const uint16_t pr2 = U(gTessNew.SoftStopPWMPeriodPR2);
  for (size_t r : kDutyRows) Duty(gTessNew, r) = S(Feature_DutyWithin(U(Duty(gTessNew, r)), pr2));
  UpdateSolenoid(gTessNew);
  ShowPwm(dlg, PageSide_New);
}

void EditDuty(UiHandle dlg, const PageField& f, Real typed) {
  const size_t row = static_cast<size_t>(&f - kSoftStopFields);
  Duty(gTessNew, row) = S(Feature_DutyCount(typed, U(gTessNew.SoftStopPWMPeriodPR2)));
  if (row == kRowMaxDuty) UpdateSolenoid(gTessNew);
  ShowPwm(dlg, PageSide_New);
}

void SoftStopEditApps1(UiHandle dlg, const PageField& f, Real typed) {
  Feature_TakeApps1(dlg, kSoftStopDecl, f, kSoftStopFields[kRowApps2], typed);  // APPS2 = Input_Range_Check(APPS1)
}
void SoftStopEditApps2(UiHandle dlg, const PageField& f, Real typed) {
  Feature_TakeApps2(dlg, kSoftStopDecl, f, typed);
}

// What each "Capture" button takes from the live sample: up to two rows,
// each from the count at a frame offset.
struct SoftStopCapture {
  int button;
  size_t row1;
  int offset1;
  size_t row2;  // kRowFreq: none
  int offset2;
};
const SoftStopCapture kCaptures[] = {
    {IDC_SS_CapVert, kRowVertV, 11, kRowRefV, 13},   {IDC_SS_CapStart, kRowStartV, 11, kRowFreq, 0},
    {IDC_SS_CapClip, kRowClipV, 11, kRowFreq, 0},    {IDC_SS_CapDead, kRowDeadV, 11, kRowFreq, 0},
    {IDC_SS_CapApps, kRowApps1, 5, kRowApps2, 7},
};

void RunCapture(UiHandle dlg, const SoftStopCapture& c) {
  if (!Feature_LiveSample("Soft Stop Capture Failed - ")) return;
  Page_StoreNew(dlg, kSoftStopDecl, kSoftStopFields[c.row1], Feature_LiveVolts(c.offset1));
  if (c.row2 != kRowFreq) Page_StoreNew(dlg, kSoftStopDecl, kSoftStopFields[c.row2], Feature_LiveVolts(c.offset2));
}

}  // namespace

intptr_t MastSoftStop_ScreenCB(UiHandle dlg, const UiEvent& ev) {
  switch (ev.msg) {
    case UiMsg_Init: {
      // The Current column is shown as New is normalised; the Current record
      // keeps what the module sent.
      const TessarinSettings kept = gTessCur;
      for (PageSide side : {PageSide_Cur, PageSide_New}) {
        TessarinSettings& s = SoftStopRecord(side);
        SetFrequency(s, U(s.SoftStopPWMFrequency));
        Page_ShowColumn(dlg, kSoftStopDecl, side);
        ShowPwm(dlg, side);
        UpdateSolenoid(s);
      }
      gTessCur = kept;
      break;
    }
    case UiMsg_Command:
      if (ev.id == 2 || (ev.id == IDC_SS_Exit && (ev.code == UiCode_Clicked || ev.code == UiCode_Accel))) {
        Ui_EndDialog(dlg, 0);
        break;
      }
      if (Page_TakeCommand(dlg, kSoftStopDecl, ev) || (ev.code != UiCode_Clicked && ev.code != UiCode_Accel)) break;
      for (const SoftStopCapture& c : kCaptures)
        if (c.button == ev.id) RunCapture(dlg, c);
      break;
    default: break;
  }
  return 0;
}

int MastSoftStop_Screen(UiHandle owner) {
  return Feature_RunDialog(owner, "Soft Stop", 495, 288, MastSoftStop_ScreenCB, kSoftStopDecl);
}

// The macros stay in this file (the libraries compile as unity files).
#undef TESS
