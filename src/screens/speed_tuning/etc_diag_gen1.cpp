// The first-generation electronic-throttle dialog (etc_diag.h), 504 x 246,
// lavender, no buttons: the close box and Esc end it.
//
//   box    caption                bit  working flag
//   0x690  "APPS2 Fault"          0    Apps2
//   0x68F  "APPS1 Fault"          1    Apps1
//   0x691  "APPS 1 and 2 Fault"   2    Apps1And2
//   0x68E  "APPS Accuracy Fault"  3    AppsAccuracy
//   0x68C  "DC Voltage Fault"     4    DcVoltage
//   0x68B  "Motor Index Fault"    5    MotorIndex
//   0x68D  "Motor Fault"          6    Motor
//   0x6A3  "Encoder Fault"        7    Encoder (only with the encoder-fault feature)
//
// The stepper counts WOT steps in double steps (etc_stepper.h).
#include "app/pages/page_decl.h"
#include "foundation/format_mask.h"
#include "foundation/number_reader.h"
#include "screens/speed_tuning/etc_diag.h"
#include "screens/speed_tuning/etc_faults.h"
#include "screens/speed_tuning/etc_stepper.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/module_state.h"
#include "settings/shared_inputs.h"

namespace {

// Builds the first-generation throttle dialog and writes each edit straight into the shared
// settings. Etc_Diag_Dlg creates the window and runs it modally, and the callback answers the init
// message with G1Fill, which unpacks gArdo_Faults into the working flags and greys what the
// feature flags rule out. After that, a click on a fault box updates its flag and its bit in the
// word together, while a new diameter or arm travel goes through EtcGen1_Edit and comes back
// through G1Show. The dialog keeps no copy of the settings, so closing it undoes nothing.
constexpr UiColor kG1Lavender = Ui_Rgb(225, 225, 251);
enum : int {
  kG1MotorIndex = 0x68B, kG1DcVoltage = 0x68C, kG1Motor = 0x68D, kG1AppsAcc = 0x68E, kG1Apps1 = 0x68F,
  kG1Apps2 = 0x690, kG1Apps1And2 = 0x691, kG1Encoder = 0x6A3, kG1IdleEnable = 0x69F, kG1IdleGnd = 0x6A0,
  kG1IdleFloat = 0x6A1, kG1Diameter = 0x692, kG1Arm = 0x695, kG1Pedal = 0x696, kG1Rotation = 0x698,
};

constexpr PageControl G1Check(int id, const char* t, int x, int y, int w) {
  return {id, UiKind_CheckBox, UiS_TabStop, t, x, y, w, 10, 0, PageColors_Page};
}
constexpr PageControl G1Text(int id, const char* t, int x, int y, int w, int h = 10, uint32_t align = 0) {
  return {id, UiKind_Label, align, t, x, y, w, h, 0, PageColors_Page};
}
// The read-only form has no tab stop and no border; it serves the two computed results, pedal
// travel and rotation range.
constexpr PageControl G1Box(int id, int x, int y, bool editable) {
  return {id, UiKind_Edit, editable ? UiS_TabStop | UiS_AutoHScroll | UiS_Border : UiS_ReadOnly | UiS_AutoHScroll,
          "", x, y, 100, 13};
}
constexpr PageControl G1Group(int id, const char* t, int x, int y, int w, int h) {
  return {id, UiKind_GroupBox, UiS_Center, t, x, y, w, h, 0, PageColors_Page};
}

// clang-format off
const PageControl kG1Controls[] = {
    G1Text(0x69A, "Electronic Throttle Control", 5, 15, 495, 20, UiS_Center),
    G1Group(0x69C, "Diagnostic Faults", 15, 55, 115, 150),
    G1Check(kG1Encoder, "Encoder Fault", 30, 79, 90), G1Check(kG1DcVoltage, "DC Voltage Fault", 30, 94, 90),
    G1Check(kG1MotorIndex, "Motor Index Fault", 30, 109, 90), G1Check(kG1Motor, "Motor Fault", 30, 124, 90),
    G1Check(kG1AppsAcc, "APPS Accuracy Fault", 30, 139, 90), G1Check(kG1Apps1, "APPS1 Fault", 30, 154, 90),
    G1Check(kG1Apps2, "APPS2 Fault", 30, 169, 90), G1Check(kG1Apps1And2, "APPS 1 and 2 Fault", 30, 184, 90),
    G1Text(0x69D, "NOTE: ALL Diagnostic Faults have to be cleared (un-Checked) in order for the Fault Code on the "
                  "Main Screen to be cleared.", 15, 216, 225, 20),
    G1Group(0x6A2, "Accelerator Pedal Config", 140, 55, 105, 95),
    G1Check(kG1IdleEnable, "Enable Idle Switch", 150, 80, 75),
    {kG1IdleGnd, UiKind_Radio, UiS_TabStop | UiS_Group, "Idle -> GND", 160, 105, 60, 10, 0, PageColors_Page},
    {kG1IdleFloat, UiKind_Radio, UiS_TabStop, "Idle -> Floating", 160, 120, 65, 10, 0, PageColors_Page},
    G1Group(0x69B, "Initial Calibration", 255, 55, 235, 100),
    G1Text(0x693, "Motor Pulley Diameter  [in]", 288, 72, 89, 10, UiS_Right), G1Box(kG1Diameter, 380, 70, true),
    // Two lines high: the larger screen sizes' fonts wrap it.
    G1Text(0x694, "Fuel Pump/Throttle Arm Travel  [in]", 263, 87, 114, 20, UiS_Right), G1Box(kG1Arm, 380, 85, true),
    G1Text(0x697, "Resulting Pedal Travel  [%]", 277, 117, 100, 10, UiS_Right), G1Box(kG1Pedal, 380, 115, false),
    G1Text(0x405, "Stepper Motor Rotation Range  [%]", 260, 132, 117, 10, UiS_Right),
    G1Box(kG1Rotation, 380, 130, false),
    G1Text(0x69E, "NOTE: The Stepper Motor Rotation Range should be larger than 25% to ensure adequate Accelerator "
                  "Pedal Feel.", 255, 160, 235, 20),
};
// clang-format on

struct G1Fault {
  int id;
  int32_t* flag;
};
// The row order is part of the logic: G1Fill and the callback use the row index as a shift count
// and loop to a fixed 8, so the table must keep eight rows. The encoder has to stay last, because
// G1Fill checks the first seven boxes in a loop and treats row 7 separately.
const G1Fault kG1Faults[] = {
    {kG1Apps2, &gEtcFault_Apps2},         {kG1Apps1, &gEtcFault_Apps1},   {kG1Apps1And2, &gEtcFault_Apps1And2},
    {kG1AppsAcc, &gEtcFault_AppsAccuracy}, {kG1DcVoltage, &gEtcFault_DcVoltage}, {kG1MotorIndex, &gEtcFault_MotorIndex},
    {kG1Motor, &gEtcFault_Motor},         {kG1Encoder, &gEtcFault_Encoder},
};  // index = the fault-word bit
constexpr int kG1Calibration[] = {kG1Diameter, kG1Arm, kG1Pedal, kG1Rotation};

// Changes only the box on screen. The working flag and the bit in gArdo_Faults keep their values,
// so a caller that wants the fault gone clears those itself, as G1Fill does for the encoder.
void G1Off(UiHandle dlg, int id) {
  Ui_SetCheck(dlg, id, false);
  Ui_Enable(dlg, id, false);
}
// Both radios are set from the one stored value, nonzero for GND and 0 for floating, so exactly
// one is marked whatever they showed before.
void G1SelectIdle(UiHandle dlg) {
  Ui_SetCheck(dlg, kG1IdleGnd, gArdo_EtcIdleGND != 0);
  Ui_SetCheck(dlg, kG1IdleFloat, gArdo_EtcIdleGND == 0);
}
void G1NotApplicable(UiHandle dlg) {
  for (int id : kG1Calibration) {
    Ui_SetText(dlg, id, "N/A");
    Ui_Enable(dlg, id, false);
  }
}

// Stores a complete calibration result, then refreshes the screen. The two bools say which entry
// fields to rewrite: both on opening, but only the edited one after an entry, so the other keeps
// its text. The two computed fields are rewritten on each call.
void G1Show(UiHandle dlg, const EtcCalibration& c, bool diameter, bool arm) {
  gArdo_PulleyDiameter = c.Diameter;
  gArdo_FuelPumpThrottleArmTravelIn = c.ArmTravel;
  gArdo_WOTSteps = c.WotSteps;
  gArdo_EtcIncreasedPedalRange = c.IncreasedRange;
  gArdo_StepperMotorRotationRangePct = c.RotationPct;
  gArdo_ResultingPedalTravelIn = c.PedalTravelPct;
  gEtc_StepsPerRev = c.StepsPerRev;
  gEtc_PulleyCircumferenceIn = c.Circumference;
  gEtc_Apps1VoltsAtWot = c.Apps1VoltsAtWot;
  gEtc_PedalRangeExponent = c.IncreasedRange;
  if (diameter) Ui_SetText(dlg, kG1Diameter, Format_Mask(c.Diameter, "##.0000"));
  if (arm) Ui_SetText(dlg, kG1Arm, Format_Mask(c.ArmTravel, "##.0000"));
  Ui_SetText(dlg, kG1Pedal, Format_Mask(c.PedalTravelPct, "###.00"));
  Ui_SetText(dlg, kG1Rotation, Format_Mask(c.RotationPct, "###.00"));
}

// Enables everything first, so that the branches below only have to take controls away. With none
// of the three product flags set the whole dialog is greyed; with an electronic-throttle feature
// it is filled completely; otherwise the calibration reads "N/A" and only part of the fault boxes
// remain.
void G1Fill(UiHandle dlg) {
  for (int id : kG1Calibration) Ui_Enable(dlg, id, true);
  for (const G1Fault& f : kG1Faults) Ui_Enable(dlg, f.id, true);
  for (int id : {kG1IdleEnable, kG1IdleGnd, kG1IdleFloat}) Ui_Enable(dlg, id, true);
  if (gPfArdo_Velomance == 0 && gPfTess_EtcModule == 0 && gGen2Product == 0) {
    for (const G1Fault& f : kG1Faults) G1Off(dlg, f.id);
    G1Off(dlg, kG1IdleEnable);
    G1NotApplicable(dlg);
    Ui_Enable(dlg, kG1IdleGnd, false);
    Ui_Enable(dlg, kG1IdleFloat, false);
    // Leaving here skips the decoding below, so gArdo_Faults and the working flags keep the values
    // they had before the dialog opened.
    return;
  }
  // A word of 0x0009 sets the flags in rows 0 and 3, Apps2 and AppsAccuracy, and zeroes the other
  // six.
  for (int bit = 0; bit < 8; ++bit) *kG1Faults[bit].flag = (gArdo_Faults >> bit) & 1;
  // Stops at bit 6 because the encoder box, bit 7, depends on a feature flag of its own.
  for (int bit = 0; bit < 7; ++bit) Ui_SetCheck(dlg, kG1Faults[bit].id, *kG1Faults[bit].flag != 0);
  if (gPfArdo_EncoderFaultEnabled != 0) {
    Ui_SetCheck(dlg, kG1Encoder, gEtcFault_Encoder != 0);
  } else {
    // The fault cleared from the word is cleared from the count as well: a
    // flag left set behind a disabled box would keep the fault flag on.
    G1Off(dlg, kG1Encoder);
    gEtcFault_Encoder = 0;
    gArdo_Faults = static_cast<uint16_t>(gArdo_Faults & ~(1u << 7));
  }
  if (gPfArdo_ETC != 0 || gPfTess_ETC != 0 || gPfArdo_Gen2ETC != 0) {
    Ui_SetCheck(dlg, kG1IdleEnable, gArdo_EtcAcceleratorPedalIdleSwitchEnabled != 0);
    G1SelectIdle(dlg);
    G1Show(dlg,
           EtcGen1_Open(gArdo_PulleyDiameter, gArdo_WOTSteps, gArdo_EtcIncreasedPedalRange, gIdleApps1V, gWOTApps1V),
           true, true);
    return;
  }
  G1NotApplicable(dlg);
  // Only the four APPS boxes stay usable without the throttle feature.
  for (int id : {kG1DcVoltage, kG1MotorIndex, kG1Motor, kG1Encoder}) G1Off(dlg, id);
  Ui_SetCheck(dlg, kG1IdleEnable, false);
  // The idle switch can be present without electronic throttle, so its own feature flags decide
  // here, and either one is enough.
  if (gPfTess_IdleSwitch != 0 || gPfArdo_IdleSwitch != 0) {
    Ui_SetCheck(dlg, kG1IdleEnable, gArdo_EtcAcceleratorPedalIdleSwitchEnabled != 0);
    G1SelectIdle(dlg);
  } else {
    for (int id : {kG1IdleEnable, kG1IdleGnd, kG1IdleFloat}) Ui_Enable(dlg, id, false);
  }
}

Real G1Val(UiHandle dlg, int id) { return Number_Read(Ui_GetText(dlg, id)); }

}  // namespace

// The init message fills the dialog before it calls EtcFault_Mark, so the mark is made after the
// flags have been decoded from the word.
intptr_t Etc_Diag_Callback(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Init) {
    G1Fill(dlg);
    EtcFault_Mark();
  }
  if (ev.msg != UiMsg_Command) return 0;
  for (int bit = 0; bit < 8; ++bit)
    if (ev.id == kG1Faults[bit].id) {
      const bool on = Ui_GetCheck(dlg, ev.id);
      *kG1Faults[bit].flag = on ? 1 : 0;
      // The flag and the word change together, so opening the dialog again decodes the same state.
      // With the word at 0x0005, clearing "APPS 1 and 2 Fault" (bit 2) leaves 0x0001.
      gArdo_Faults = static_cast<uint16_t>(on ? gArdo_Faults | (1u << bit) : gArdo_Faults & ~(1u << bit));
    }
  switch (ev.id) {
    case kG1IdleEnable:
      gArdo_EtcAcceleratorPedalIdleSwitchEnabled = Ui_GetCheck(dlg, kG1IdleEnable) ? 1 : 0;
      break;
    case kG1IdleGnd:
    case kG1IdleFloat:
      gArdo_EtcIdleGND = ev.id == kG1IdleGnd ? 1 : 0;
      G1SelectIdle(dlg);
      break;
    case kG1Diameter:
    case kG1Arm:
      // Both fields are read because the result is worked out from the pair; the bool tells
      // EtcGen1_Edit which of them was just entered.
      if (Page_LeftTyped(dlg, ev))
        G1Show(dlg,
               EtcGen1_Edit(G1Val(dlg, kG1Diameter), G1Val(dlg, kG1Arm), ev.id == kG1Diameter, gIdleApps1V,
                            gWOTApps1V),
               ev.id == kG1Diameter, ev.id == kG1Arm);
      break;
    default: break;
  }
  // Id 2 is the standard cancel command. Nothing is rolled back, because each edit was stored when
  // it was made.
  if (ev.id == 2) Ui_EndDialog(dlg, 0);
  return 0;
}

void Etc_Diag_Dlg(UiHandle owner) {
  const UiDialogDef def{"Electronic Throttle Control Diagnostics and Initial Calibration", 0, 0, 504, 246,
                        UiD_Caption | UiD_SysMenu | UiD_MinimizeBox | UiD_Center, nullptr, 0};
  const UiHandle dlg = Ui_DialogCreate(owner, def, Etc_Diag_Callback);
  Ui_SetDialogColors(dlg, kG1Lavender, UiColor_Default);
  // The controls must exist before the lines below can set fonts by control id.
  Page_AddControls(dlg, kG1Controls, std::size(kG1Controls));
  for (int id : {0x69C, 0x6A2, 0x69B}) Ui_SetFont(dlg, id, UiFont{"MS Sans Serif", 8, true});
  Ui_SetFont(dlg, 0x69A, UiFont{"MS Sans Serif", 14, true});
  Ui_DialogModal(dlg);
}
