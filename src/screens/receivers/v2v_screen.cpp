// "Ardo1 Receiver (IR/RF Receiver) - Vehicle to Vehicle Com"
// (receiver_screens.h): the receiver also transmitting, with a zone number
// and a transmit power, for other trucks' receivers; Current beside New.
// The zone number and power are the New fields the zone transmitter
// parameters edit too. Nothing is sent: PROGRAM carries the New values.
//
// Layout (dialog units): the Current column x 5 to 155, the white band x
// 157 to 221 with the title "RF Settings" and "Exit", the New column x 223
// to 373; each column a frame headed "RF Transmitter Settings".
//
// Opening: a New power code of 0 becomes 1 (a code above 4 selects no
// entry); with the flag off a column's zone box and power are greyed.
// The New zone box (on loss of focus): rounded half to even, low 16 bits
// unsigned, 1 to 4.
#include <vector>

#include "screens/receivers/receiver_layout.h"
#include "screens/receivers/receiver_screens.h"
#include "settings/irrf_settings.h"

namespace {

enum Row : size_t { kOn, kZone, kRowCount };
constexpr int kPowerCur = 0x752, kPowerNew = 0x762;

void EditZoneNo(UiHandle dlg, const PageField& f, Real typed);

#define IRRF(m) PAGE_TWIN(gIrRfCur, gIrRfNew, m)
const PageField kFields[] = {
    {PageF_Flag, 0x750, 0x760, IRRF(RFZoneReceiverVehicleToVehic)},
    {PageF_Number, 0x751, 0x761, IRRF(RFZoneTransmitterZoneNo), "####0", 1, 4, nullptr, EditZoneNo},
};
#undef IRRF
const PageDecl kDecl{nullptr, 0, kFields, kRowCount, kMaskUnits_ReceiverAccess};

void EditZoneNo(UiHandle dlg, const PageField& f, Real typed) {
  Page_StoreNew(dlg, kDecl, f, Page_Clip(f, Low16(Real_RoundEven(typed))));
}

constexpr int kColW = 150;
// clang-format off
const RcvrColumnRow kColumnRows[] = {
  Rcvr_Check(0x750, 0x760, "Enable Vehicle to Vehicle Com", 6, 34, 138),
  {0, kPowerNew, UiKind_Combo, UiKind_Combo, 0, UiS_TabStop, "", nullptr, 96, 50, 50, 60, 1, PageColors_System},
  Rcvr_Box(kPowerCur, 0, 96, 50, 50),
  Rcvr_Box(0x751, 0x761, 100, 66, 42),
  Rcvr_Twin(0x770, 0x771, UiKind_Label, UiS_Right, "Transmit Power", 4, 52, 88, 10, 1),
  Rcvr_Twin(0x772, 0x773, UiKind_Label, UiS_Right, "Zone No.", 4, 68, 92, 10, 1),
  {0x774, 0x775, UiKind_Label, UiKind_Label, UiS_Center, UiS_Center, "Current Settings", "New Settings",
   0, 4, kColW, 12, 4, PageColors_Page},
  Rcvr_Twin(0x776, 0x777, UiKind_Label, UiS_Center, "RF Transmitter Settings", 2, 20, kColW - 4, 10, 5,
            PageColors_Salmon),
  Rcvr_Twin(0x778, 0x779, UiKind_Frame, 0, "", 0, 18, kColW, 68, 0),
};
// clang-format on

const std::vector<PageControl> kMiddle = {
  {IDC_RCVR_DlgExit, UiKind_Button, kPageS_Button | UiS_Default, "Exit", 164, 74, 50, 14, 2},
  {0x77A, UiKind_Rect, 0, "", 157, 0, 64, 96, 0, PageColors_White},
  {0x77B, UiKind_Label, UiS_Center, "RF Settings", 157, 6, 64, 30, 6, PageColors_RedOnWhite},
};

void Opening(UiHandle dlg) {
  const PageColumn cur{dlg, kDecl, PageSide_Cur}, neu{dlg, kDecl, PageSide_New};
  cur.Show(kOn);
  cur.Show(kZone);
  Ui_SetText(dlg, kPowerCur, Rf_TxPowerText(gIrRfCur.RFTransmitPowerCode));
  const bool curOn = gIrRfCur.RFZoneReceiverVehicleToVehic != 0;
  cur.Enable(kZone, curOn);
  Ui_Enable(dlg, kPowerCur, curOn);

  neu.Show(kOn);
  neu.Show(kZone);
  if (gIrRfNew.RFTransmitPowerCode == 0) gIrRfNew.RFTransmitPowerCode = 1;
  const int32_t code = gIrRfNew.RFTransmitPowerCode;
  Ui_ListSelect(dlg, kPowerNew, code >= 1 && code <= 4 ? code - 1 : -1);
  const bool newOn = gIrRfNew.RFZoneReceiverVehicleToVehic != 0;
  neu.Enable(kZone, newOn);
  Ui_Enable(dlg, kPowerNew, newOn);
}

intptr_t Ardo_Rcvr_V2V_ScreenCB(UiHandle dlg, const UiEvent& ev) {
  switch (ev.msg) {
    case UiMsg_Init: Opening(dlg); break;
    case UiMsg_Command:
      if (Rcvr_IsExit(ev)) {
        Ui_EndDialog(dlg, 0);
      } else if (ev.id == kPowerNew) {
        Rf_TxPowerTake(dlg, kPowerNew, gIrRfNew.RFTransmitPowerCode);
      } else if (Page_TakeCommand(dlg, kDecl, ev) && ev.id == kFields[kOn].NewId) {
        const bool on = gIrRfNew.RFZoneReceiverVehicleToVehic != 0;
        Ui_Enable(dlg, kFields[kZone].NewId, on);
        Ui_Enable(dlg, kPowerNew, on);
      }
      break;
    default: break;
  }
  return 0;
}

void FillPowerList(UiHandle dlg) { Rf_TxPowerList(dlg, kPowerNew, 4); }

}  // namespace

void Ardo_Rcvr_V2V_Screen(UiHandle owner) {
  static const std::vector<PageControl> controls = Rcvr_Columns(kColumnRows, 5, 223, kMiddle);
  Rcvr_RunDialog(owner, "Ardo1 Receiver (IR/RF Receiver) - Vehicle to Vehicle Com", 378, 96, controls,
                 Ardo_Rcvr_V2V_ScreenCB, FillPowerList);
}
