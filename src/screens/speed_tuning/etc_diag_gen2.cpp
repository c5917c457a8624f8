// The Gen 2 electronic-throttle dialog (etc_diag.h), 554 x 365.
//
// Fault boxes and what a click writes (the working flag always; then the
// first field that applies):
//
//   box    working flag          XDS >= 2, no Gen 2 ETC    impact sensor   fault bit
//   0x5E5  BatteryVoltage        CAN 1 fault (*)            access bit 1    4
//   0x5E6  DcDcConverter         CAN 2 fault                access bit 0    5
//   0x5E7  MotorIndex            impact X-Y fault           -               6
//   0x5E8  MotorCurrent          impact Z fault             -               7
//   0x5E9  EncoderPulse          soft impact X-Y fault      -               10
//   0x5EA  EncoderCounter        soft impact Z fault        -               11
//   0x5EB  EncoderIndexPosition  CAN 1 fault (*)            -               12
//   0x610  Can                   (nothing)                  -               5
//   0x5E4  AppsAccuracy          APPS accuracy fault        -               3
//   0x5E1  Apps1And2             APPS 2 fault               -               2
//   0x5E3  Apps1                 APPS 1 and 2 fault         -               1
//   0x5E2  Apps2                 APPS 1 fault               -               0
//   (*) turning the CAN 1 fault off clears the three CAN 1 module faults.
//
// The stepper fields take their entry on leaving the field (etc_stepper.h);
// the idle switch's transition voltage is clipped to 0 .. the input's full
// scale. Nothing goes to the module here; PROGRAM sends it.
#include <algorithm>
#include <string>

#include "app/pages/page_decl.h"
#include "foundation/format_mask.h"
#include "foundation/number_reader.h"
#include "screens/speed_tuning/apps_calc_capture.h"
#include "screens/speed_tuning/etc_diag.h"
#include "screens/speed_tuning/etc_faults.h"
#include "screens/speed_tuning/etc_stepper.h"
#include "settings/access_settings.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/input_range.h"
#include "settings/module_state.h"
#include "settings/sensor_scaling.h"
#include "settings/shared_inputs.h"
#include "settings/telematics_settings.h"

namespace {

// Runs the Gen 2 throttle dialog, whose controls change meaning with the module's feature flags.
// On init EtcDiagGen2Fill enables everything, decodes the fault word, then disables, relabels or
// refills controls in several passes, where a later pass overrides an earlier one. Afterwards the
// callback sends each command to a small handler that stores the edit at once in the shared
// settings and redraws what depends on it. Fault clicks go through the kBoxes table, which holds
// the possible destinations of each box. Calibration and speed entries are computed in
// etc_stepper.h and come back through ShowCalibration and ShowSpeeds, which both store and
// display.
enum : int {
  kG2Apps1And2 = 0x5E1, kG2Apps2 = 0x5E2, kG2Apps1 = 0x5E3, kG2AppsAcc = 0x5E4, kG2Battery = 0x5E5,
  kG2DcDc = 0x5E6, kG2MotorIndex = 0x5E7, kG2MotorCurrent = 0x5E8, kG2EncPulse = 0x5E9, kG2EncCounter = 0x5EA,
  kG2EncIndex = 0x5EB, kG2Can = 0x610, kG2IdleEnable = 0x5EC, kG2IdleGnd = 0x5ED, kG2IdleFloat = 0x5EE,
  kG2OutputOnly = 0x616, kG2Diameter = 0x5EF, kG2Arm = 0x5F0, kG2Pedal = 0x5F1, kG2Rotation = 0x5F2,
  kG2Eighth = 0x5FA, kG2Quarter = 0x5FB, kG2Half = 0x5FC, kG2Full = 0x5FD, kG2Index = 0x605, kG2IndexRevs = 0x606,
  kG2IndexAccel = 0x607, kG2Start = 0x608, kG2StartRevs = 0x609, kG2Max = 0x60A, kG2MaxRevs = 0x60B,
  kG2MaxAccel = 0x60C, kG2Steps = 0x60D,
};
constexpr const char* kNa = "N/A";

constexpr uint32_t kEtcDiagGen2Edit = UiS_TabStop | UiS_Right | UiS_AutoHScroll | UiS_Border;
constexpr uint32_t kEtcDiagGen2Shown = UiS_ReadOnly | UiS_Right | UiS_AutoHScroll | UiS_Border;
constexpr PageControl Check(int id, const char* t, int x, int y, int w) {
  return {id, UiKind_CheckBox, UiS_TabStop, t, x, y, w, 10, 1, PageColors_Page};
}
// The first option of a set carries the group style, which separates the idle pair from the four
// micro-step choices. The idle options are 74 wide instead of 60 to hold their longer captions.
constexpr PageControl Option(int id, const char* t, int x, int y, bool first = false) {
  return {id, UiKind_Radio, UiS_TabStop | (first ? UiS_Group : 0u), t, x, y, id == kG2IdleGnd || id == kG2IdleFloat ? 74 : 60, 10, 1, PageColors_Page};
}
constexpr PageControl Label(int id, const char* t, int x, int y, int w, uint32_t align = UiS_Right, uint8_t font = 1) {
  return {id, UiKind_Label, align, t, x, y, w, 10, font, PageColors_Page};
}
constexpr PageControl Note(int id, const char* t, int x, int y, int w, int h) {
  return {id, UiKind_Label, 0, t, x, y, w, h, 3, PageColors_Page};
}
// Read-only boxes lose the tab stop but keep the border, so computed values line up with the
// entries beside them.
constexpr PageControl Box(int id, int x, int y, bool editable = true) {
  return {id, UiKind_Edit, editable ? kEtcDiagGen2Edit : kEtcDiagGen2Shown, "", x, y, 40, 13, 1};
}
constexpr PageControl Frame(int id, int x, int y, int w, int h) { return {id, UiKind_Frame, 0, "", x, y, w, h}; }
constexpr PageControl Header(int id, const char* t, int x, int y, int w) {
  return {id, UiKind_Label, UiS_Center, t, x, y, w, 10, 5, PageColors_Section};
}
constexpr PageControl Button(int id, const char* t, int x, int y, int w) {
  return {id, UiKind_Button, UiS_TabStop, t, x, y, w, 20, 2};
}

// clang-format off
const PageControl kEtcDiagGen2Controls[] = {
    {0x5F3, UiKind_Label, UiS_Center, "Electronic Throttle Control", 0, 0, 554, 14, 6, PageColors_RedOnWhite},
    {0x61E, UiKind_Rect, 0, "", 0, 0, 3, 365, 0, PageColors_White},
    {0x61F, UiKind_Rect, 0, "", 551, 0, 3, 365, 0, PageColors_White},
    {0x61D, UiKind_Rect, 0, "", 0, 335, 554, 30, 0, PageColors_White},
    Frame(0x619, 10, 30, 146, 205), Header(0x61A, "Diagnostic Faults", 10, 30, 146),
    Check(kG2EncIndex, "Encoder Index Position Fault", 20, 52, 130),
    Check(kG2EncCounter, "Encoder Counter Fault", 20, 67, 120),
    Check(kG2EncPulse, "Encoder Pulse Fault", 20, 82, 120),
    Check(kG2MotorCurrent, "Motor Current Low/High", 20, 97, 120),
    Check(kG2MotorIndex, "Motor Index Fault", 20, 113, 100),
    Check(kG2DcDc, "DC/DC Converter Voltage Lo/Hi", 20, 128, 130),
    Check(kG2Battery, "Battery Voltage Low/High", 20, 143, 130),
    Check(kG2AppsAcc, "APPS Accuracy Fault", 20, 158, 100),
    Check(kG2Apps1, "APPS1 Fault", 20, 173, 90),
    Check(kG2Apps2, "APPS2 Fault", 20, 188, 90),
    Check(kG2Apps1And2, "APPS 1 and 2 Fault", 20, 203, 100),
    Check(kG2Can, "CAN Fault", 20, 218, 90),
    Note(0x5F4, "NOTE: ALL Diagnostic Faults have to be cleared (un-Checked) in order to clear the Fault Code on "
                "the Ardo1 Screen", 10, 245, 225, 20),
    Note(0x60F, "NOTE: It is necessary to clear ALL Ardo1 and Tessarin Fault Codes to enable new data to be stored "
                "in the Faults Log", 10, 299, 225, 20),
    Button(IDC_G2E_FaultsLog, "Retreive Faults Log", 10, 340, 100),
    Frame(0x61B, 168, 30, 120, 205), Header(0x61C, "Accelerator Pedal Config", 168, 30, 120),
    Check(kG2IdleEnable, "Enable Idle Switch", 175, 48, 90),
    Check(kG2OutputOnly, "Idle Switch Output ONLY", 175, 63, 108),
    Option(kG2IdleGnd, "Idle -> GND", 190, 84, true), Option(kG2IdleFloat, "Idle -> Floating", 190, 99),
    Button(IDC_G2E_LogIdleSw, "Log Idle Switch", 188, 120, 80),
    Label(0x612, "Apps1 Idle Sw Transition  [V]", 173, 149, 110, UiS_Center),
    Box(IDC_G2E_Transition, 208, 159),
    Label(IDC_G2E_Logging, "Logging Idle Switch...", 173, 180, 106, UiS_Center, 5),
    Note(0x614, "NOTE: Use Log Idle Switch to get Apps1 Voltage at Idle Switch Transition.", 177, 202, 95, 27),
    Frame(0x617, 300, 30, 246, 265), Header(0x618, "Stepper Motor Calibration", 300, 30, 246),
    Label(0x5F6, "Motor Pulley Diameter  [in]", 308, 52, 137), Box(kG2Diameter, 448, 50),
    Label(0x5F7, "Fuel Pump/Throttle Arm Travel  [in]", 308, 67, 137), Box(kG2Arm, 448, 65),
    Label(0x5F8, "Resulting Pedal Travel  [%]", 308, 88, 137), Box(kG2Pedal, 448, 86, false),
    Label(0x5F9, "Stepper Motor Rotation Range  [%]", 308, 103, 137), Box(kG2Rotation, 448, 101, false),
    Frame(0x620, 381, 125, 86, 75), Header(0x621, "Micro Stepping", 381, 125, 86),
    Option(kG2Eighth, "1/8 th Step", 393, 142, true), Option(kG2Quarter, "1/4 th Step", 393, 155),
    Option(kG2Half, "Half Step", 393, 168), Option(kG2Full, "Full Step", 393, 181),
    {0x602, UiKind_Label, UiS_Center, "Speed Steps/Sec", 400, 207, 44, 17, 3, PageColors_Page},
    {0x603, UiKind_Label, UiS_Center, "Speed Revs/Sec", 446, 207, 44, 17, 3, PageColors_Page},
    {0x604, UiKind_Label, UiS_Center, "Accel. Revs/S^2", 492, 207, 44, 17, 3, PageColors_Page},
    Label(0x5FE, "Stepper Motor Index Speed", 302, 227, 97, UiS_Right, 0),
    Box(kG2Index, 402, 225), Box(kG2IndexRevs, 448, 225, false), Box(kG2IndexAccel, 494, 225, false),
    Label(0x5FF, "Stepper Motor Start Speed", 302, 242, 97, UiS_Right, 0),
    Box(kG2Start, 402, 240), Box(kG2StartRevs, 448, 240, false),
    Label(0x600, "Stepper Motor Max Speed", 302, 257, 97, UiS_Right, 0),
    Box(kG2Max, 402, 255), Box(kG2MaxRevs, 448, 255, false), Box(kG2MaxAccel, 494, 255, false),
    Label(0x601, "Stepper Motor Accel. Steps", 302, 272, 97, UiS_Right, 0), Box(kG2Steps, 402, 270),
    Note(0x5F5, "NOTE: The Stepper Motor Rotation Range should be larger than 25% to ensure adequate Accelerator "
                "Pedal Feel.", 300, 299, 200, 21),
    Button(IDC_G2E_Exit, "Exit", 474, 340, 70),
};
// clang-format on

// One fault box: its working flag, its telematics switch (nullptr: none),
// its access-fault bit (-1: none) and its fault-word bit.
struct FaultBox {
  int id;
  int32_t* flag;
  // A pointer to member, applied to gTelemNew when a click is stored; nullptr means the click
  // stores nothing beyond the working flag while telematics writes are on.
  int32_t TelematicsSettings::*telem;
  // Consulted only when the impact sensor is enabled and telematics writes are off; a box with -1
  // then falls through to the fault word.
  int accessBit;
  int bit;
  // Marks the two boxes that share CAN1FaultON. Switching either one off also clears the three CAN
  // 1 module faults.
  bool can1;
};
// Three APPS rows look crossed over, for example kG2Apps1And2 with Apps2FaultON. They match the
// captions EtcDiagGen2Fill gives these boxes from data structure level 2 on, the only levels at
// which the telem column is written. The fault-bit column follows the ordinary captions instead.
// Bit 5 appears twice, for the converter and the CAN box, and DecodeFaults decides which of them
// it belongs to.
const FaultBox kBoxes[] = {
    {kG2Battery, &gEtcFault_BatteryVoltage, &TelematicsSettings::CAN1FaultON, 1, 4, true},
    {kG2DcDc, &gEtcFault_DcDcConverter, &TelematicsSettings::CAN2FaultON, 0, 5, false},
    {kG2MotorIndex, &gEtcFault_MotorIndex, &TelematicsSettings::ImpactXYFaultON, -1, 6, false},
    {kG2MotorCurrent, &gEtcFault_MotorCurrent, &TelematicsSettings::ImpactZFaultON, -1, 7, false},
    {kG2EncPulse, &gEtcFault_EncoderPulse, &TelematicsSettings::SoftImpactXYFaultON, -1, 10, false},
    {kG2EncCounter, &gEtcFault_EncoderCounter, &TelematicsSettings::SoftImpactZFaultON, -1, 11, false},
    {kG2EncIndex, &gEtcFault_EncoderIndexPosition, &TelematicsSettings::CAN1FaultON, -1, 12, true},
    {kG2Can, &gEtcFault_Can, nullptr, -1, 5, false},
    {kG2AppsAcc, &gEtcFault_AppsAccuracy, &TelematicsSettings::AppsAccuracyFaultON, -1, 3, false},
    {kG2Apps1And2, &gEtcFault_Apps1And2, &TelematicsSettings::Apps2FaultON, -1, 2, false},
    {kG2Apps1, &gEtcFault_Apps1, &TelematicsSettings::Apps1And2FaultON, -1, 1, false},
    {kG2Apps2, &gEtcFault_Apps2, &TelematicsSettings::Apps1FaultON, -1, 0, false},
};
constexpr int kIdleParts[] = {IDC_G2E_LogIdleSw, IDC_G2E_Transition, kG2OutputOnly};
constexpr int kAppsBoxes[] = {kG2Apps1And2, kG2Apps2, kG2Apps1, kG2AppsAcc};

// The code tells three levels apart: 0, 1, and 2 or more.
int32_t Xds() { return gPfArdo_ExtendedDataStructureFlag; }
// Any one of the three flags is enough. The answer moves fault bit 5 from the converter box to the
// CAN box, keeps the CAN box enabled, and keeps EtcDiagGen2Fill from switching to the telematics
// captions.
bool CanCapable() {
  return gPfSd_CANCapabilityFlag != 0 || gPfArdo_DuneValeSAEJ1939CAN != 0 || gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF != 0;
}
// Decides where FaultClicked stores a click. Level 1 can show telematics values too, but its
// clicks still go to the access faults or the fault word.
bool TelematicsWrites() { return Xds() >= 2 && gPfArdo_Gen2ETC == 0; }
bool IdleFeature() { return gPfArdo_IdleSwitch != 0 || gPfTess_IdleSwitch != 0; }
// Reads the stored setting and not the check box, so a handler has to store the new state before
// it asks.
bool IdleOn() { return gArdo_EtcAcceleratorPedalIdleSwitchEnabled != 0; }
bool EtcDiagGen2Pct() { return gPfArdo_PctThrottleEnabled != 0; }

// Changes one bit and keeps the rest, so bits without a box survive an edit: clearing bit 4 in
// 0x0130 leaves 0x0120. It serves both the fault word and the access faults.
void SetBit(uint16_t& word, int bit, bool on) {
  word = static_cast<uint16_t>(on ? word | (1u << bit) : word & ~(1u << bit));
}
// Works on the screen only; the working flags and stored settings are not touched. Unless uncheck
// is set, a greyed box keeps its mark.
void Disable(UiHandle dlg, std::initializer_list<int> ids, bool uncheck = false) {
  for (int id : ids) {
    if (uncheck) Ui_SetCheck(dlg, id, false);
    Ui_Enable(dlg, id, false);
  }
}
void EtcDiagGen2Text(UiHandle dlg, int id, Real v, const char* mask) { Ui_SetText(dlg, id, Format_Mask(v, mask)); }
Real Val(UiHandle dlg, int id) { return Number_Read(Ui_GetText(dlg, id)); }

// Spreads the fault word over the working flags. For example, 0x1421 has bits 12, 10, 5 and 0 set,
// which gives encoder index position, encoder pulse, the owner of bit 5, and Apps2. Bits 8, 9 and
// 13 to 15 are not decoded.
void DecodeFaults() {
  const uint16_t f = gArdo_Faults;
  const auto bit = [f](int b) { return static_cast<int32_t>((f >> b) & 1); };
  gEtcFault_Apps2 = bit(0);
  gEtcFault_Apps1 = bit(1);
  gEtcFault_Apps1And2 = bit(2);
  gEtcFault_AppsAccuracy = bit(3);
  gEtcFault_BatteryVoltage = bit(4);
  // Cleared first, so that the CAN flag cannot keep an old value when bit 5 goes to the converter.
  gEtcFault_Can = 0;
  (CanCapable() ? gEtcFault_Can : gEtcFault_DcDcConverter) = bit(5);
  gEtcFault_MotorIndex = bit(6);
  gEtcFault_MotorCurrent = bit(7);
  gEtcFault_EncoderPulse = bit(10);
  gEtcFault_EncoderCounter = bit(11);
  gEtcFault_EncoderIndexPosition = bit(12);
}

// With the percent-throttle feature the count is the master value and the voltage is derived from
// it again before display; otherwise the stored voltage is shown directly. TransitionLeft does the
// reverse conversion, which keeps the two in step.
void ShowTransition(UiHandle dlg) {
  if (EtcDiagGen2Pct()) gArdo_IdleSwitchTransitionV = Sensor_CountsToValue_A(gArdo_IdleSwitchTransitionDig);
  EtcDiagGen2Text(dlg, IDC_G2E_Transition, gArdo_IdleSwitchTransitionV, "###.000");
}
void SelectIdle(UiHandle dlg) {
  Ui_SetCheck(dlg, kG2IdleGnd, gArdo_EtcIdleGND != 0);
  Ui_SetCheck(dlg, kG2IdleFloat, gArdo_EtcIdleGND == 0);
}
// Matters only with the output-mapping feature, and the callers test that feature themselves. The
// idle radios are then usable only while the mapping is off, the idle switch is enabled and it is
// set to output only.
bool MappingAllowsOptions() {
  return gXds1APPSOutputMappingTurnedONEnabled == 0 && IdleOn() && gArdo_IdleSwitchOnOutputONLY != 0;
}

// Takes a complete result for opening and editing alike. The bools select the entry fields to
// rewrite: both on opening, only the edited one later, so the other field's text is left alone
// while its value is still stored.
void ShowCalibration(UiHandle dlg, const EtcCalibration& c, bool diameter, bool arm) {
  gArdo_PulleyDiameter = c.Diameter;
  gArdo_FuelPumpThrottleArmTravelIn = c.ArmTravel;
  gArdo_WOTSteps = c.WotSteps;
  gArdo_StepperMotorRotationRangePct = c.RotationPct;
  gArdo_ResultingPedalTravelIn = c.PedalTravelPct;
  gEtc_StepsPerRev = c.StepsPerRev;
  gEtc_PulleyCircumferenceIn = c.Circumference;
  gEtc_Apps1VoltsAtWot = c.Apps1VoltsAtWot;
  if (diameter) EtcDiagGen2Text(dlg, kG2Diameter, c.Diameter, "##.0000");
  if (arm) EtcDiagGen2Text(dlg, kG2Arm, c.ArmTravel, "##.0000");
  EtcDiagGen2Text(dlg, kG2Pedal, c.PedalTravelPct, "###.00");
  EtcDiagGen2Text(dlg, kG2Rotation, c.RotationPct, "###.00");
}

// Starts from the four stored numbers and has the derived speeds and accelerations computed anew,
// so a caller does not depend on the gEtc_ globals being current.
EtcSpeeds Speeds() {
  EtcSpeeds s;
  s.Index = gArdo_StepperMotorIndexSpeed;
  s.Start = gArdo_StepperMotorStartSpeed;
  s.Max = gArdo_StepperMotorMaxSpeed;
  s.AccelSteps = gArdo_NumberOfStepperMotorAcceleratonSteps;
  return EtcSpeeds_Compute(s);
}
// Rewrites all nine fields, not just the one that was edited, because one entry can alter several
// derived figures.
void ShowSpeeds(UiHandle dlg, const EtcSpeeds& s) {
  gArdo_StepperMotorIndexSpeed = s.Index;
  gArdo_StepperMotorStartSpeed = s.Start;
  gArdo_StepperMotorMaxSpeed = s.Max;
  gArdo_NumberOfStepperMotorAcceleratonSteps = s.AccelSteps;
  gEtc_IndexRevsPerSec = s.IndexRevs;
  gEtc_StartRevsPerSec = s.StartRevs;
  gEtc_MaxRevsPerSec = s.MaxRevs;
  gEtc_IndexAccel = s.IndexAccel;
  gEtc_MaxAccel = s.MaxAccel;
  EtcDiagGen2Text(dlg, kG2Index, s.Index, "####");
  EtcDiagGen2Text(dlg, kG2Start, s.Start, "####");
  EtcDiagGen2Text(dlg, kG2Max, s.Max, "####");
  EtcDiagGen2Text(dlg, kG2Steps, s.AccelSteps, "####");
  EtcDiagGen2Text(dlg, kG2IndexRevs, s.IndexRevs, "###.00");
  EtcDiagGen2Text(dlg, kG2StartRevs, s.StartRevs, "###.00");
  EtcDiagGen2Text(dlg, kG2MaxRevs, s.MaxRevs, "###.00");
  EtcDiagGen2Text(dlg, kG2IndexAccel, s.IndexAccel, "##,###.00");
  EtcDiagGen2Text(dlg, kG2MaxAccel, s.MaxAccel, "##,###.00");
}

constexpr int kCalibration[] = {kG2Diameter, kG2Arm, kG2Pedal, kG2Rotation};
constexpr int kSpeedFields[] = {kG2Index, kG2IndexRevs, kG2IndexAccel, kG2Start, kG2StartRevs,
                                kG2Max,   kG2MaxRevs,   kG2MaxAccel,   kG2Steps};
// The position in this array is the stored code, so the order must not change; the screen lists
// the options the other way round.
constexpr int kMicro[] = {kG2Full, kG2Half, kG2Quarter, kG2Eighth};  // by code 0 .. 3

// Used for entry fields and computed fields alike. The settings behind them are kept; only the
// display gives way to "N/A".
void NotApplicable(UiHandle dlg, const int* ids, size_t n) {
  for (size_t k = 0; k < n; ++k) {
    Ui_SetText(dlg, ids[k], kNa);
    Ui_Enable(dlg, ids[k], false);
  }
}

// The order of the passes matters. Everything is enabled first, then the product branch, the log
// and APPS tests and the idle-option tests take controls away, and the telematics variant comes
// last because it enables boxes again that an earlier pass may have greyed.
void EtcDiagGen2Fill(UiHandle dlg) {
  for (const FaultBox& b : kBoxes) Ui_Enable(dlg, b.id, true);
  for (int id : {kG2IdleEnable, kG2IdleGnd, kG2IdleFloat}) Ui_Enable(dlg, id, true);
  for (int id : kMicro) Ui_Enable(dlg, id, true);
  for (int id : kCalibration) Ui_Enable(dlg, id, true);
  for (int id : kSpeedFields) Ui_Enable(dlg, id, true);
  Ui_Show(dlg, IDC_G2E_Logging, false);
  if (!CanCapable()) Disable(dlg, {kG2Can}, true);
  // The transition field and its two companions start out unavailable; only the branch with an
  // idle feature and the switch turned on opens them again.
  Ui_SetText(dlg, IDC_G2E_Transition, kNa);
  Disable(dlg, {IDC_G2E_LogIdleSw, IDC_G2E_Transition, kG2OutputOnly});
  if (gPfArdo_Velomance != 0 || gPfTess_EtcModule != 0 || gGen2Product != 0) {
    DecodeFaults();
    for (const FaultBox& b : kBoxes) Ui_SetCheck(dlg, b.id, *b.flag != 0);
    if (gPfArdo_Gen2ETC != 0) {
      Ui_SetCheck(dlg, kG2IdleEnable, IdleOn());
      SelectIdle(dlg);
      ShowCalibration(dlg, EtcGen2_Open(gArdo_PulleyDiameter, gArdo_WOTSteps, gIdleApps1V, gWOTApps1V), true, true);
      const uint8_t code = gArdo_MicroStepping0FullStep112Step214StepAnd3;
      // A code above 3 is shown as 1/8 step, so a stored 7 cannot index past the end of kMicro.
      // The stored value itself is not corrected here.
      Ui_SetCheck(dlg, kMicro[code < 3 ? code : 3], true);
      ShowSpeeds(dlg, Speeds());
    } else {
      NotApplicable(dlg, kCalibration, std::size(kCalibration));
      // These seven boxes belong to the Gen 2 throttle. Two of them are brought back just below
      // when an impact sensor needs them.
      Disable(dlg, {kG2Battery, kG2DcDc, kG2MotorIndex, kG2MotorCurrent, kG2EncPulse, kG2EncCounter, kG2EncIndex},
              true);
      for (int id : kMicro) Ui_Enable(dlg, id, false);
      NotApplicable(dlg, kSpeedFields, std::size(kSpeedFields));
      // The converter and battery boxes are borrowed for the impact sensor, and their flags are
      // loaded again from the access faults, replacing what DecodeFaults put there. AccessFaults
      // of 2 leaves X-Y clear and checks Z.
      if (gPfAcc_ImpactSensorEnabled != 0) {
        Ui_Enable(dlg, kG2DcDc, true);
        Ui_Enable(dlg, kG2Battery, true);
        Ui_SetText(dlg, kG2DcDc, "Impact Sensor X-Y Fault");
        Ui_SetText(dlg, kG2Battery, "Impact Sensor Z Fault");
        gEtcFault_DcDcConverter = gAccNew.AccessFaults & 1;
        gEtcFault_BatteryVoltage = (gAccNew.AccessFaults >> 1) & 1;
        Ui_SetCheck(dlg, kG2DcDc, gEtcFault_DcDcConverter != 0);
        Ui_SetCheck(dlg, kG2Battery, gEtcFault_BatteryVoltage != 0);
      }
      if (IdleFeature()) {
        Ui_SetCheck(dlg, kG2IdleEnable, IdleOn());
        SelectIdle(dlg);
        // With the switch off, the transition field keeps the "N/A" set above; IdleEnableClicked
        // fills it in when the user turns the switch on.
        if (IdleOn()) {
          for (int id : kIdleParts) Ui_Enable(dlg, id, true);
          Ui_SetCheck(dlg, kG2OutputOnly, gArdo_IdleSwitchOnOutputONLY != 0);
          ShowTransition(dlg);
        }
      } else {
        Disable(dlg, {kG2IdleEnable, kG2IdleGnd, kG2IdleFloat, kG2OutputOnly});
      }
    }
  } else {
    for (const FaultBox& b : kBoxes) Disable(dlg, {b.id}, true);
    Disable(dlg, {kG2IdleEnable}, true);
    NotApplicable(dlg, kCalibration, std::size(kCalibration));
    NotApplicable(dlg, kSpeedFields, std::size(kSpeedFields));
    Disable(dlg, {kG2IdleGnd, kG2IdleFloat});
    for (int id : kMicro) Ui_Enable(dlg, id, false);
  }
  // Extended data structures on either module are enough to offer the faults log.
  const bool log = Xds() != 0 || gPfTess_ExtendedDataStructureFlag != 0;
  Ui_Enable(dlg, IDC_G2E_FaultsLog, log);
  if (!log && (gProducts & (1 << 6)) != 0)
    for (int id : kAppsBoxes) Disable(dlg, {id}, true);
  // This applies whichever branch ran above. With output mapping the radios need all three
  // conditions of MappingAllowsOptions; without it they need only the idle switch to be on.
  if (gPfArdo_APPSOutputMappingEnabled != 0) {
    if (!MappingAllowsOptions()) Disable(dlg, {kG2IdleGnd, kG2IdleFloat});
  } else if (!IdleOn()) {
    Disable(dlg, {kG2IdleGnd, kG2IdleFloat});
  }
  if (gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF != 0)
    for (int id : kAppsBoxes) Disable(dlg, {id}, true);
  // The telematics variant: the boxes show the module's fault report.
  if (!CanCapable() && Xds() >= 1 && gPfArdo_Gen2ETC == 0 && !(Xds() == 1 && gPfAcc_ImpactSensorEnabled != 0)) {
    // Level 1 with an impact sensor does not get here, so it keeps the impact captions set above;
    // from level 2 on, the telematics captions replace them. The index position and CAN boxes have
    // no counterpart in this view.
    Disable(dlg, {kG2EncIndex, kG2Can}, true);
    struct Shown {
      int id;
      // A nullptr leaves the caption from the control table in place.
      const char* caption;
      int32_t TelematicsSettings::*field;
    };
    static const Shown kShown[] = {
        {kG2EncCounter, "Soft Impact Z Fault", &TelematicsSettings::SoftImpactZFaultON},
        {kG2EncPulse, "Soft Impact X-Y Fault", &TelematicsSettings::SoftImpactXYFaultON},
        {kG2MotorCurrent, "Impact Z Fault", &TelematicsSettings::ImpactZFaultON},
        {kG2MotorIndex, "Impact X-Y Fault", &TelematicsSettings::ImpactXYFaultON},
        {kG2DcDc, "CAN Fault", &TelematicsSettings::CAN2FaultON},
        {kG2Battery, "ozCAN Fault", &TelematicsSettings::CAN1FaultON},
        {kG2AppsAcc, nullptr, &TelematicsSettings::AppsAccuracyFaultON},
        {kG2Apps1, "Apps 1 and 2 Fault", &TelematicsSettings::Apps1And2FaultON},
        {kG2Apps2, "Apps 1 Fault", &TelematicsSettings::Apps1FaultON},
        {kG2Apps1And2, "Apps 2 Fault", &TelematicsSettings::Apps2FaultON},
    };
    // Enabling comes first because these boxes may have been greyed above, for lack of the Gen 2
    // throttle among other reasons.
    for (const Shown& s : kShown) {
      Ui_Enable(dlg, s.id, true);
      if (s.caption) Ui_SetText(dlg, s.id, s.caption);
      Ui_SetCheck(dlg, s.id, gTelemNew.*s.field != 0);
    }
    // Level 1 reuses the fill above and then narrows it: six of the ten boxes go dark, and three
    // APPS boxes get captions that agree with their fault bits, since a click at this level is not
    // stored in gTelemNew. The accuracy box stays as the loop left it.
    if (Xds() == 1) {
      Disable(dlg, {kG2Battery, kG2DcDc, kG2MotorIndex, kG2MotorCurrent, kG2EncPulse, kG2EncCounter}, true);
      Ui_SetText(dlg, kG2Apps1, "Apps 1 Fault");
      Ui_SetCheck(dlg, kG2Apps1, gTelemNew.Apps1FaultON != 0);
      Ui_SetText(dlg, kG2Apps2, "Apps 2 Fault");
      Ui_SetCheck(dlg, kG2Apps2, gTelemNew.Apps2FaultON != 0);
      Ui_SetText(dlg, kG2Apps1And2, "Apps 1 and 2 Fault");
      Ui_SetCheck(dlg, kG2Apps1And2, gTelemNew.Apps1And2FaultON != 0);
    }
  }
}

// The working flag is set in each case, then exactly one store is chosen: telematics, access
// faults or fault word. For example, checking kG2Apps1And2 at level 2 without the Gen 2 throttle
// sets Apps2FaultON and leaves the fault word alone, while at level 0 it sets bit 2 of the word.
void FaultClicked(UiHandle dlg, const FaultBox& b) {
  const bool on = Ui_GetCheck(dlg, b.id);
  *b.flag = on ? 1 : 0;
  if (TelematicsWrites()) {
    if (!b.telem) return;
    gTelemNew.*b.telem = on ? 1 : 0;
    // Works in one direction only: checking the box again does not bring the three module faults
    // back.
    if (b.can1 && !on) gArdoNew.Xds2CAN1BigQuillFault = gArdoNew.Xds2CAN1QuillZoneFault =
                           gArdoNew.Xds2CAN1QuillZoneSlaveNoWFault = 0;
  } else if (gPfAcc_ImpactSensorEnabled != 0 && b.accessBit >= 0) {
    SetBit(gAccNew.AccessFaults, b.accessBit, on);
  } else {
    SetBit(gArdo_Faults, b.bit, on);
  }
}

// The setting is stored before anything else because IdleOn() and MappingAllowsOptions() read it
// back.
void IdleEnableClicked(UiHandle dlg) {
  gArdo_EtcAcceleratorPedalIdleSwitchEnabled = Ui_GetCheck(dlg, kG2IdleEnable) ? 1 : 0;
  if (IdleOn() && IdleFeature()) {
    for (int id : kIdleParts) Ui_Enable(dlg, id, true);
    ShowTransition(dlg);
    Ui_SetCheck(dlg, kG2OutputOnly, gArdo_IdleSwitchOnOutputONLY != 0);
    // When the mapping rules the radios out they are left as they are, and OutputOnlyClicked opens
    // them once the last condition is met.
    if (gPfArdo_APPSOutputMappingEnabled == 0 || MappingAllowsOptions()) {
      Ui_Enable(dlg, kG2IdleGnd, true);
      Ui_Enable(dlg, kG2IdleFloat, true);
      SelectIdle(dlg);
    }
  } else {
    Ui_SetText(dlg, IDC_G2E_Transition, kNa);
    // Clears only the box. The stored output-only choice and the transition value are kept, so
    // turning the switch on again shows them as before.
    Ui_SetCheck(dlg, kG2OutputOnly, false);
    Disable(dlg, {IDC_G2E_Transition, IDC_G2E_LogIdleSw, kG2OutputOnly, kG2IdleGnd, kG2IdleFloat});
  }
}

// Stores the choice first, since MappingAllowsOptions depends on it. Without output mapping the
// radios follow the idle switch alone, so there is nothing more to update.
void OutputOnlyClicked(UiHandle dlg) {
  gArdo_IdleSwitchOnOutputONLY = Ui_GetCheck(dlg, kG2OutputOnly) ? 1 : 0;
  if (gPfArdo_APPSOutputMappingEnabled == 0) return;
  const bool allow = MappingAllowsOptions();
  Ui_Enable(dlg, kG2IdleGnd, allow);
  Ui_Enable(dlg, kG2IdleFloat, allow);
  if (allow) SelectIdle(dlg);
}

void TransitionLeft(UiHandle dlg) {
  // With a full scale of 5, an entry of 6 is stored as 5 and -1 as 0. std::clamp requires the
  // upper limit not to be below the lower one, so Input_Full_Scale() must not be negative.
  gArdo_IdleSwitchTransitionV = std::clamp<Real>(Val(dlg, IDC_G2E_Transition), 0, Input_Full_Scale());
  if (EtcDiagGen2Pct()) gArdo_IdleSwitchTransitionDig = Sensor_ValueToCounts_A(gArdo_IdleSwitchTransitionV);
}

void LogIdleSwitch(UiHandle dlg) {
  Ui_SetText(dlg, IDC_G2E_Logging, "Logging Idle Switch...");
  Ui_Show(dlg, IDC_G2E_Logging, true);
  // Paints the notice before the run starts, so that it is visible while the log is being taken;
  // it is hidden again when the run returns.
  Ui_Redraw(dlg);
  IdleSwitchLog_Run(dlg, IDC_G2E_Transition, true);
  Ui_Show(dlg, IDC_G2E_Logging, false);
}

// Any id other than index, start or max is taken as the acceleration steps, so call this only for
// the four editable speed fields. The typed value is passed beside the stored set, and
// EtcSpeeds_Enter returns the complete set to store and show.
void SpeedLeft(UiHandle dlg, int id) {
  const EtcSpeedField field = id == kG2Index ? EtcSpeedField::Index
                              : id == kG2Start ? EtcSpeedField::Start
                              : id == kG2Max   ? EtcSpeedField::Max
                                               : EtcSpeedField::AccelSteps;
  ShowSpeeds(dlg, EtcSpeeds_Enter(Speeds(), field, Val(dlg, id)));
}

}  // namespace

// As on opening the first-generation dialog, the fill must come before EtcFault_Mark, because it
// sets the working flags from the fault word.
intptr_t Gen2Etc_Diag_Callback(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Init) {
    EtcDiagGen2Fill(dlg);
    EtcFault_Mark();
  }
  if (ev.msg != UiMsg_Command) return 0;
  // Buttons react only to a real click or an accelerator key, so another notification with the
  // same id cannot start a log or close the dialog.
  const bool clicked = ev.code == UiCode_Clicked || ev.code == UiCode_Accel;
  // Worked out once per command and used by the number fields, which take their text when the
  // field is left and not at each keystroke.
  const bool left = Page_LeftTyped(dlg, ev);
  // The ids in the table are unique, so at most one box matches; the switch below has no case for
  // fault boxes and lets them pass.
  for (const FaultBox& b : kBoxes)
    if (ev.id == b.id) FaultClicked(dlg, b);
  switch (ev.id) {
    case kG2IdleEnable: IdleEnableClicked(dlg); break;
    case kG2IdleGnd:
    case kG2IdleFloat:
      gArdo_EtcIdleGND = ev.id == kG2IdleGnd ? 1 : 0;
      SelectIdle(dlg);
      break;
    case kG2OutputOnly: OutputOnlyClicked(dlg); break;
    case IDC_G2E_Transition:
      if (left) TransitionLeft(dlg);
      break;
    case kG2Diameter:
    case kG2Arm:
      if (left)
        ShowCalibration(dlg,
                        EtcGen2_Edit(Val(dlg, kG2Diameter), Val(dlg, kG2Arm), ev.id == kG2Diameter, gIdleApps1V,
                                     gWOTApps1V),
                        ev.id == kG2Diameter, ev.id == kG2Arm);
      break;
    case kG2Full:
    case kG2Half:
    case kG2Quarter:
    case kG2Eighth:
      // The matching position becomes the stored code, so kG2Quarter stores 2.
      for (uint8_t code = 0; code < 4; ++code)
        if (kMicro[code] == ev.id) gArdo_MicroStepping0FullStep112Step214StepAnd3 = code;
      break;
    case kG2Index:
    case kG2Start:
    case kG2Max:
    case kG2Steps:
      if (left) SpeedLeft(dlg, ev.id);
      break;
    case IDC_G2E_FaultsLog:
      if (clicked) EtcFaultsLog_Retrieve(dlg);
      break;
    case IDC_G2E_LogIdleSw:
      if (clicked) LogIdleSwitch(dlg);
      break;
    case IDC_G2E_Exit:
      if (clicked) Ui_EndDialog(dlg, 0);
      break;
    default: break;
  }
  // The cancel command ends the dialog just as Exit does, and neither reverts an edit.
  if (ev.id == 2) Ui_EndDialog(dlg, 0);
  return 0;
}

void Gen2Etc_Diag_Dlg(UiHandle owner) {
  const UiDialogDef def{"Gen2 Electronic Throttle Control Diagnostics and Stepper Motor Calibration", 0, 0, 554, 365,
                        UiD_Caption | UiD_SysMenu | UiD_MinimizeBox | UiD_Center, nullptr, 0};
  const UiHandle dlg = Ui_DialogCreate(owner, def, Gen2Etc_Diag_Callback);
  Ui_SetDialogColors(dlg, kPageGrey, UiColor_Default);
  // The controls are added before the modal run, which lasts until the callback calls
  // Ui_EndDialog.
  Page_AddControls(dlg, kEtcDiagGen2Controls, std::size(kEtcDiagGen2Controls));
  Ui_DialogModal(dlg);
}
