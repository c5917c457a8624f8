// "Ardo1 Receiver (IR/RF Receiver) - CAN & Master/Subordinate Parameters"
// (receiver_screens.h): whether the receiver takes part on the CAN bus and
// as what, Current beside New. Nothing is sent: PROGRAM carries the New
// values.
//
// Layout (dialog units): the Current column x 5 to 165, the white band x
// 167 to 231 with the title "CAN" and "Exit", the New column x 233 to 393;
// each column a frame headed "CAN Settings".
//
// Opening, each column from its own instance: a set master flag clears the
// subordinate flag (in New; the Current column only shows it so); then the enable rule: CAN off greys the five controls
// below "Enable CAN"; else the master number and subordinate count are
// greyed while the master flag is off, the subordinate number while the
// subordinate flag is off. In the New column switching one role on switches
// the other off. Number boxes (on loss of focus): rounded half to even,
// master number 1 to 1, subordinate count 0 to 7, subordinate number 2 to 8.
#include <vector>

#include "screens/receivers/receiver_layout.h"
#include "screens/receivers/receiver_screens.h"
#include "settings/irrf_settings.h"

namespace {

enum Row : size_t { kCan, kMaster, kMasterId, kSubs, kSlave, kSlaveId, kRowCount };

#define IRRF(m) PAGE_TWIN(gIrRfCur, gIrRfNew, m)
// clang-format off
const PageField kFields[] = {
  {PageF_Flag,   0x700, 0x710, IRRF(RFZoneReceiverCANMasterSlave)},
  {PageF_Flag,   0x701, 0x711, IRRF(RFZoneReceiverMasterON)},
  {PageF_Number, 0x702, 0x712, IRRF(RFZoneReceiverMasterIDNumber), "#####", 1, 1},
  {PageF_Number, 0x703, 0x713, IRRF(RFZoneReceiverTotalNumberOfS), "#####", 0, 7},
  {PageF_Flag,   0x704, 0x714, IRRF(RFZoneReceiverSlaveON)},
  {PageF_Number, 0x705, 0x715, IRRF(RFZoneReceiverSlaveIDNumber), "#####", 2, 8},
};
// clang-format on
#undef IRRF
static_assert(sizeof(kFields) / sizeof(kFields[0]) == kRowCount, "one field per row");
const PageDecl kDecl{nullptr, 0, kFields, kRowCount, kMaskUnits_ReceiverAccess};

constexpr int kMasterSubColW = 160;
#define LABEL(n, text, y) Rcvr_Twin(0x720 + (n), 0x730 + (n), UiKind_Label, UiS_Right, text, 4, (y) + 2, 106, 10, 1)
#define VALUE(row, n, text, y) Rcvr_Box(kFields[row].CurId, kFields[row].NewId, 114, y), LABEL(n, text, y)
#define CHECK(row, text, y) Rcvr_Check(kFields[row].CurId, kFields[row].NewId, text, 6, y, 140)
// clang-format off
const RcvrColumnRow kColumnRows[] = {
  CHECK(kCan, "Enable CAN", 34),
  CHECK(kMaster, "Enable Master Receiver", 50),
  VALUE(kMasterId, 0, "Master ID", 64),
  VALUE(kSubs, 1, "Total Subordinates", 78),
  CHECK(kSlave, "Enable Subordinate Receiver", 96),
  VALUE(kSlaveId, 2, "Subordinate ID  (2 -  8)", 110),
  {0x740, 0x741, UiKind_Label, UiKind_Label, UiS_Center, UiS_Center, "Current Settings", "New Settings",
   0, 4, kMasterSubColW, 12, 4, PageColors_Page},
  Rcvr_Twin(0x742, 0x743, UiKind_Label, UiS_Center, "CAN Settings", 2, 20, kMasterSubColW - 4, 10, 5, PageColors_Salmon),
  Rcvr_Twin(0x744, 0x745, UiKind_Frame, 0, "", 0, 18, kMasterSubColW, 110, 0),
};
// clang-format on
#undef CHECK
#undef VALUE
#undef LABEL

const std::vector<PageControl> kMiddle = {
  {IDC_RCVR_DlgExit, UiKind_Button, kPageS_Button | UiS_Default, "Exit", 174, 112, 50, 14, 2},
  {0x746, UiKind_Rect, 0, "", 167, 0, 64, 136, 0, PageColors_White},
  {0x747, UiKind_Label, UiS_Center, "CAN", 167, 6, 64, 16, 6, PageColors_RedOnWhite},
};

IrRfReceiverSettings& Instance(PageSide side) { return side == PageSide_Cur ? gIrRfCur : gIrRfNew; }

void EnableRule(UiHandle dlg, PageSide side) {
  const PageColumn c{dlg, kDecl, side};
  const IrRfReceiverSettings& s = Instance(side);
  for (size_t r = kMaster; r < kRowCount; ++r) c.Enable(r, s.RFZoneReceiverCANMasterSlave != 0);
  if (s.RFZoneReceiverCANMasterSlave == 0) return;
  c.Enable(kMasterId, s.RFZoneReceiverMasterON != 0);
  c.Enable(kSubs, s.RFZoneReceiverMasterON != 0);
  c.Enable(kSlaveId, s.RFZoneReceiverSlaveON != 0);
}

void MasterSubOpening(UiHandle dlg, PageSide side) {
  IrRfReceiverSettings& s = Instance(side);
  // The Current column shows the rule's result too; its record keeps what
  // READ or Open left.
  const IrRfReceiverSettings held = s;
  if (s.RFZoneReceiverMasterON != 0) s.RFZoneReceiverSlaveON = 0;
  const PageColumn c{dlg, kDecl, side};
  for (size_t r = 0; r < kRowCount; ++r) c.Show(r);
  EnableRule(dlg, side);
  if (side == PageSide_Cur) s = held;
}

intptr_t Ardo_Rcvr_MasterSub_ScreenCB(UiHandle dlg, const UiEvent& ev) {
  switch (ev.msg) {
    case UiMsg_Init:
      MasterSubOpening(dlg, PageSide_Cur);
      MasterSubOpening(dlg, PageSide_New);
      break;
    case UiMsg_Command: {
      if (Rcvr_IsExit(ev)) {
        Ui_EndDialog(dlg, 0);
        break;
      }
      if (!Page_TakeCommand(dlg, kDecl, ev)) break;
      IrRfReceiverSettings& n = gIrRfNew;
      const PageColumn c{dlg, kDecl, PageSide_New};
      // One role excludes the other.
      if (ev.id == c.Id(kMaster) && n.RFZoneReceiverMasterON != 0) n.RFZoneReceiverSlaveON = 0;
      if (ev.id == c.Id(kSlave) && n.RFZoneReceiverSlaveON != 0) n.RFZoneReceiverMasterON = 0;
      if (ev.id == c.Id(kCan) || ev.id == c.Id(kMaster) || ev.id == c.Id(kSlave)) {
        c.Show(kMaster);
        c.Show(kSlave);
        EnableRule(dlg, PageSide_New);
      }
      break;
    }
    default: break;
  }
  return 0;
}

}  // namespace

void Ardo_Rcvr_MasterSub_Screen(UiHandle owner) {
  static const std::vector<PageControl> controls = Rcvr_Columns(kColumnRows, 5, 233, kMiddle);
  Rcvr_RunDialog(owner, "Ardo1 Receiver (IR/RF Receiver) - CAN & Master/Subordinate Parameters", 398, 136, controls,
                 Ardo_Rcvr_MasterSub_ScreenCB);
}
