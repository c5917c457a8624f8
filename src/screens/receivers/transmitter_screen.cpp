// "Ardo1 Receiver (IR/RF Receiver) - Transmitter Parameters"
// (receiver_screens.h): a receiver converted into an RF zone transmitter,
// Current beside New.
//
// Layout (dialog units): the Current column x 5 to 195, the white band x
// 197 to 271 with the title "RF Transmitter" and "Exit", the New column x
// 273 to 463; each column a frame headed "RF Transmitter Settings".
//
// The enable rules, for each side from its own fields (the Current side
// once at opening, the New side at opening and after each New check box):
//   1  the convert flag, transmit confirmation, zone number and power (a
//      New power code of 0 becomes 1; a code above 4 selects no entry)
//   2  without the zone-latch feature: latching and the three warning check
//      boxes unchecked and greyed, the seven warning values "N/A"
//   3  with it: the warning (A) values and its PWM box only while warning
//      (A) is on, the PWM frequency only while PWM is on too, the warning
//      (B) values only while warning (B) is on
//   4  convert flag off: every other control of the side greyed (the New
//      convert box stays enabled)
// New edits (on loss of focus): zone number rounded half to even, low 16
// bits unsigned, 1 to 4; warning times 0 to 250 s as typed; pulse counts
// 0 to 250; PWM frequency 100 to 3000 Hz.
#include <vector>

#include "screens/receivers/receiver_layout.h"
#include "screens/receivers/receiver_screens.h"
#include "settings/feature_flags.h"
#include "settings/irrf_settings.h"

namespace {

enum TransmitterRow : size_t { kConvert, kConfirm, kLatch, kZone, kAOn, kAOnT, kAOff, kANo, kAPwm, kAFreq, kBOn, kBOnT, kBOff, kBNo,
                    kTransmitterRowCount };
constexpr int kPowerCur = 0x603, kPowerNew = 0x623;

void EditZoneNo(UiHandle dlg, const PageField& f, Real typed);

#define IRRF(m) PAGE_TWIN(gIrRfCur, gIrRfNew, m)
// clang-format off
const PageField kTransmitterFields[] = {
  {PageF_Flag,   0x600, 0x620, IRRF(ConvertToZoneTransmitterDlg)},
  {PageF_Flag,   0x601, 0x621, IRRF(ONOFFSettingsTransmitConfirm)},
  {PageF_Flag,   0x602, 0x622, IRRF(RFZoneTransmitterZoneLatchON)},
  {PageF_Number, 0x604, 0x624, IRRF(RFZoneTransmitterZoneNo), "####0", 1, 4, nullptr, EditZoneNo},
  {PageF_Flag,   0x605, 0x625, IRRF(RFZoneTransmitterWarningAON)},
  {PageF_Number, 0x606, 0x626, IRRF(RFZoneTransmitterWarningAONT), "###0.00", 0, 250},
  {PageF_Number, 0x607, 0x627, IRRF(RFZoneTransmitterWarningAOFF), "###0.00", 0, 250},
  {PageF_Number, 0x608, 0x628, IRRF(RFZoneTransmitterWarningANoO), "###0", 0, 250},
  {PageF_Flag,   0x609, 0x629, IRRF(RFZoneTransmitterWarningAPWM)},
  {PageF_Number, 0x60A, 0x62A, IRRF(RFZoneTransmitterWarningAPWM_2), "#####0", 100, 3000},
  {PageF_Flag,   0x60B, 0x62B, IRRF(RFZoneTransmitterWarningBON)},
  {PageF_Number, 0x60C, 0x62C, IRRF(RFZoneTransmitterWarningBONT), "###0.00", 0, 250},
  {PageF_Number, 0x60D, 0x62D, IRRF(RFZoneTransmitterWarningBOFF), "###0.00", 0, 250},
  {PageF_Number, 0x60E, 0x62E, IRRF(RFZoneTransmitterWarningBNoO), "###0", 0, 250},
};
// clang-format on
#undef IRRF
static_assert(sizeof(kTransmitterFields) / sizeof(kTransmitterFields[0]) == kTransmitterRowCount, "one field per row");
const PageDecl kTransmitterDecl{nullptr, 0, kTransmitterFields, kTransmitterRowCount, kMaskUnits_ReceiverAccess};

void EditZoneNo(UiHandle dlg, const PageField& f, Real typed) {
  Page_StoreNew(dlg, kTransmitterDecl, f, Page_Clip(f, Low16(Real_RoundEven(typed))));
}

constexpr int kTransmitterColW = 190;
constexpr int kBoxX = 146;
#define LABEL(n, text, y) Rcvr_Twin(0x640 + (n), 0x660 + (n), UiKind_Label, UiS_Right, text, 4, (y) + 2, 130, 10, 1)
#define VALUE(row, n, text, y) Rcvr_Box(kTransmitterFields[row].CurId, kTransmitterFields[row].NewId, kBoxX, y), LABEL(n, text, y)
#define CHECK(row, text, y) Rcvr_Check(kTransmitterFields[row].CurId, kTransmitterFields[row].NewId, text, 6, y, 170)
// clang-format off
const RcvrColumnRow kTransmitterColumnRows[] = {
  CHECK(kConvert, "Convert to Zone Transmitter", 34),
  CHECK(kConfirm, "Transmit Confirmation ON", 48),
  CHECK(kLatch, "Latching Zone ON", 62),
  {0, kPowerNew, UiKind_Combo, UiKind_Combo, 0, UiS_TabStop, "", nullptr, kBoxX - 10, 78, 50, 60, 1,
   PageColors_System},
  Rcvr_Box(kPowerCur, 0, kBoxX - 10, 78, 50),
  LABEL(0, "Transmit Power", 78),
  VALUE(kZone, 1, "Zone No.", 94),
  CHECK(kAOn, "Enable Warning (A)", 112),
  VALUE(kAOnT, 2, "Warning (A) on Time  [S]", 126),
  VALUE(kAOff, 3, "Warning (A) off Time  [S]", 140),
  VALUE(kANo, 4, "No of Warning  (A) Pulses", 154),
  CHECK(kAPwm, "Enable Warning (A) PWM", 170),
  VALUE(kAFreq, 5, "Warning (A) PWM Frequency  [Hz]", 184),
  CHECK(kBOn, "Enable Warning (B)", 202),
  VALUE(kBOnT, 6, "Warning (B) on Time  [S]", 216),
  VALUE(kBOff, 7, "Warning (B) off Time  [S]", 230),
  VALUE(kBNo, 8, "No of Warning  (B) Pulses", 244),
  {0x650, 0x670, UiKind_Label, UiKind_Label, UiS_Center, UiS_Center, "Current Settings", "New Settings",
   0, 4, kTransmitterColW, 12, 4, PageColors_Page},
  Rcvr_Twin(0x651, 0x671, UiKind_Label, UiS_Center, "RF Transmitter Settings", 2, 20, kTransmitterColW - 4, 10, 5,
            PageColors_Salmon),
  Rcvr_Twin(0x652, 0x672, UiKind_Frame, 0, "", 0, 18, kTransmitterColW, 242, 0),
};
// clang-format on
#undef CHECK
#undef VALUE
#undef LABEL

const std::vector<PageControl> kTransmitterMiddle = {
  {IDC_RCVR_DlgExit, UiKind_Button, kPageS_Button | UiS_Default, "Exit", 209, 240, 50, 14, 2},
  {0x680, UiKind_Rect, 0, "", 197, 0, 74, 268, 0, PageColors_White},
  {0x681, UiKind_Label, UiS_Center, "RF Transmitter", 197, 6, 74, 30, 6, PageColors_RedOnWhite},
};

void Rules(UiHandle dlg, PageSide side) {
  const PageColumn c{dlg, kTransmitterDecl, side};
  IrRfReceiverSettings& s = side == PageSide_Cur ? gIrRfCur : gIrRfNew;
  for (size_t r = 0; r < kTransmitterRowCount; ++r) c.Enable(r, true);
  const int power = side == PageSide_Cur ? kPowerCur : kPowerNew;
  Ui_Enable(dlg, power, true);

  // 1.
  for (size_t r : {kConvert, kConfirm, kZone}) c.Show(r);
  if (side == PageSide_Cur) {
    Ui_SetText(dlg, power, Rf_TxPowerText(s.RFTransmitPowerCode));
  } else {
    if (s.RFTransmitPowerCode == 0) s.RFTransmitPowerCode = 1;
    const int32_t code = s.RFTransmitPowerCode;
    Ui_ListSelect(dlg, power, code >= 1 && code <= 4 ? code - 1 : -1);
  }
  // 2 and 3.
  if (gPfIrRf_IRRFTransmitterZoneLatchCapable == 0) {
    for (size_t r : {kLatch, kAOn, kBOn, kAPwm}) {
      c.Check(r, false);
      c.Enable(r, false);
    }
    for (size_t r : {kAOnT, kAOff, kANo, kAFreq, kBOnT, kBOff, kBNo}) c.NA(r);
  } else {
    for (size_t r : {kLatch, kAOn, kBOn, kAPwm, kAOnT, kAOff, kANo, kAFreq, kBOnT, kBOff, kBNo}) c.Show(r);
    const bool a = s.RFZoneTransmitterWarningAON != 0, pwm = s.RFZoneTransmitterWarningAPWM != 0;
    const bool b = s.RFZoneTransmitterWarningBON != 0;
    for (size_t r : {kAOnT, kAOff, kANo, kAPwm}) c.Enable(r, a);
    c.Enable(kAFreq, a && pwm);
    for (size_t r : {kBOnT, kBOff, kBNo}) c.Enable(r, b);
  }
  // 4.
  if (s.ConvertToZoneTransmitterDlg == 0) {
    for (size_t r = kConfirm; r < kTransmitterRowCount; ++r) c.Enable(r, false);
    Ui_Enable(dlg, power, false);
    if (side == PageSide_Cur) c.Enable(kConvert, false);
  }
}

bool IsNewCheck(int id) {
  for (size_t r : {kConvert, kConfirm, kLatch, kAOn, kAPwm, kBOn})
    if (kTransmitterFields[r].NewId == id) return true;
  return false;
}

intptr_t Ardo_Rcvr_Transmitter_ScreenCB(UiHandle dlg, const UiEvent& ev) {
  switch (ev.msg) {
    case UiMsg_Init:
      Rules(dlg, PageSide_Cur);
      Rules(dlg, PageSide_New);
      break;
    case UiMsg_Command:
      if (Rcvr_IsExit(ev)) {
        Ui_EndDialog(dlg, 0);
      } else if (ev.id == kPowerNew) {
        if (Page_ListChosen(ev)) Rf_TxPowerTake(dlg, kPowerNew, gIrRfNew.RFTransmitPowerCode);
      } else if (Page_TakeCommand(dlg, kTransmitterDecl, ev) && IsNewCheck(ev.id)) {
        Rules(dlg, PageSide_New);
      }
      break;
    default: break;
  }
  return 0;
}

void FillPowerList(UiHandle dlg) { Rf_TxPowerList(dlg, kPowerNew, 4); }

}  // namespace

void Ardo_Rcvr_Transmitter_Screen(UiHandle owner) {
  static const std::vector<PageControl> controls = Rcvr_Columns(kTransmitterColumnRows, 5, 273, kTransmitterMiddle);
  Rcvr_RunDialog(owner, "Ardo1 Receiver (IR/RF Receiver) - Transmitter Parameters", 468, 268, controls,
                 Ardo_Rcvr_Transmitter_ScreenCB, FillPowerList);
}
