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

enum V2vRow : size_t { kOn, kV2vZone, kV2vRowCount };
constexpr int kV2vPowerCur = 0x752, kV2vPowerNew = 0x762;

void V2vEditZoneNo(UiHandle dlg, const PageField& f, Real typed);

#define IRRF(m) PAGE_TWIN(gIrRfCur, gIrRfNew, m)
const PageField kV2vFields[] = {
    {PageF_Flag, 0x750, 0x760, IRRF(RFZoneReceiverVehicleToVehic)},
    {PageF_Number, 0x751, 0x761, IRRF(RFZoneTransmitterZoneNo), "####0", 1, 4, nullptr, V2vEditZoneNo},
};
#undef IRRF
const PageDecl kV2vDecl{nullptr, 0, kV2vFields, kV2vRowCount, kMaskUnits_ReceiverAccess};

void V2vEditZoneNo(UiHandle dlg, const PageField& f, Real typed) {
  Page_StoreNew(dlg, kV2vDecl, f, Page_Clip(f, Low16(Real_RoundEven(typed))));
}

constexpr int kV2vColW = 150;
// clang-format off
const RcvrColumnRow kV2vColumnRows[] = {
  Rcvr_Check(0x750, 0x760, "Enable Vehicle to Vehicle Com", 6, 34, 138),
  {0, kV2vPowerNew, UiKind_Combo, UiKind_Combo, 0, UiS_TabStop, "", nullptr, 96, 50, 50, 60, 1, PageColors_System},
  Rcvr_Box(kV2vPowerCur, 0, 96, 50, 50),
  Rcvr_Box(0x751, 0x761, 100, 66, 42),
  Rcvr_Twin(0x770, 0x771, UiKind_Label, UiS_Right, "Transmit Power", 4, 52, 88, 10, 1),
  Rcvr_Twin(0x772, 0x773, UiKind_Label, UiS_Right, "Zone No.", 4, 68, 92, 10, 1),
  {0x774, 0x775, UiKind_Label, UiKind_Label, UiS_Center, UiS_Center, "Current Settings", "New Settings",
   0, 4, kV2vColW, 12, 4, PageColors_Page},
  Rcvr_Twin(0x776, 0x777, UiKind_Label, UiS_Center, "RF Transmitter Settings", 2, 20, kV2vColW - 4, 10, 5,
            PageColors_Salmon),
  Rcvr_Twin(0x778, 0x779, UiKind_Frame, 0, "", 0, 18, kV2vColW, 68, 0),
};
// clang-format on

const std::vector<PageControl> kV2vMiddle = {
  {IDC_RCVR_DlgExit, UiKind_Button, kPageS_Button | UiS_Default, "Exit", 164, 74, 50, 14, 2},
  {0x77A, UiKind_Rect, 0, "", 157, 0, 64, 96, 0, PageColors_White},
  {0x77B, UiKind_Label, UiS_Center, "RF Settings", 157, 6, 64, 30, 6, PageColors_RedOnWhite},
};

void V2vOpening(UiHandle dlg) {
  const PageColumn cur{dlg, kV2vDecl, PageSide_Cur}, neu{dlg, kV2vDecl, PageSide_New};
  cur.Show(kOn);
  cur.Show(kV2vZone);
  Ui_SetText(dlg, kV2vPowerCur, Rf_TxPowerText(gIrRfCur.RFTransmitPowerCode));
  const bool curOn = gIrRfCur.RFZoneReceiverVehicleToVehic != 0;
  cur.Enable(kV2vZone, curOn);
  Ui_Enable(dlg, kV2vPowerCur, curOn);

  neu.Show(kOn);
  neu.Show(kV2vZone);
  if (gIrRfNew.RFTransmitPowerCode == 0) gIrRfNew.RFTransmitPowerCode = 1;
  const int32_t code = gIrRfNew.RFTransmitPowerCode;
  Ui_ListSelect(dlg, kV2vPowerNew, code >= 1 && code <= 4 ? code - 1 : -1);
  const bool newOn = gIrRfNew.RFZoneReceiverVehicleToVehic != 0;
  neu.Enable(kV2vZone, newOn);
  Ui_Enable(dlg, kV2vPowerNew, newOn);
}

intptr_t Ardo_Rcvr_V2V_ScreenCB(UiHandle dlg, const UiEvent& ev) {
  switch (ev.msg) {
    case UiMsg_Init: V2vOpening(dlg); break;
    case UiMsg_Command:
      if (Rcvr_IsExit(ev)) {
        Ui_EndDialog(dlg, 0);
      } else if (ev.id == kV2vPowerNew) {
        if (Page_ListChosen(ev)) Rf_TxPowerTake(dlg, kV2vPowerNew, gIrRfNew.RFTransmitPowerCode);
      } else if (Page_TakeCommand(dlg, kV2vDecl, ev) && ev.id == kV2vFields[kOn].NewId) {
        const bool on = gIrRfNew.RFZoneReceiverVehicleToVehic != 0;
        Ui_Enable(dlg, kV2vFields[kV2vZone].NewId, on);
        Ui_Enable(dlg, kV2vPowerNew, on);
      }
      break;
    default: break;
  }
  return 0;
}

void V2vFillPowerList(UiHandle dlg) { Rf_TxPowerList(dlg, kV2vPowerNew, 4); }

}  // namespace

void Ardo_Rcvr_V2V_Screen(UiHandle owner) {
  static const std::vector<PageControl> controls = Rcvr_Columns(kV2vColumnRows, 5, 223, kV2vMiddle);
  Rcvr_RunDialog(owner, "Ardo1 Receiver (IR/RF Receiver) - Vehicle to Vehicle Com", 378, 96, controls,
                 Ardo_Rcvr_V2V_ScreenCB, V2vFillPowerList);
}
