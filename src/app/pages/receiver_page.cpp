// The receiver page (receiver_page.h): its control table, its handler.
//
// Layout (dialog units of the page): the Current column x 4 to 230, the
// white middle band x 232 to 321 with the title and the six buttons, the
// New column x 323 to 549. Each column from the top: the frames "IR
// Receiver" (its check box, the zone aliases beside the anti-tamper timer),
// "lumbrel (RF)" and "Stridewall (RF)", then the lines default zone /
// acknowledge power, vehicle to vehicle / fault zone, CAN / conversion, and
// the version line. The field rows (ids, masks, limits) are the fillers'
// (receiver_fillers.cpp).
#include "app/pages/receiver_page.h"

#include <vector>

#include "app/vehicle/vehicle_screens.h"
#include "platform/sys/message_box.h"
#include "screens/receivers/receiver_layout.h"
#include "screens/receivers/receiver_screens.h"
#include "settings/feature_flags.h"
#include "settings/irrf_settings.h"
#include "settings/module_state.h"

namespace {

constexpr int kCurX = 4;
constexpr int kNewX = 323;
constexpr PageColors kReceiverSalmon = PageColors_Salmon;
constexpr uint32_t kRight = UiS_Right;
constexpr uint32_t kReceiverHead = UiS_Center;

// Labels and frames have their own ids per column: 0xA00 + n (Current) and
// 0xA40 + n (New).
#define L(n) 0xA00 + (n), 0xA40 + (n)

// clang-format off
const RcvrColumnRow kReceiverRows[] = {
  // The values, in the New column's tab order.
  Rcvr_Check(0x920, 0x914, "Enable IR Receiver", 6, 30, 100),
  Rcvr_Box(0x941, 0x92C, 33, 58, 22),
  Rcvr_Box(0x917, 0x911, 33, 72, 22),
  Rcvr_Box(0x919, 0x912, 33, 86, 22),
  Rcvr_Box(0x91B, 0x913, 85, 58, 22),
  Rcvr_Box(0x96C, 0x972, 85, 72, 22),
  Rcvr_Box(0x96D, 0x973, 85, 86, 22),
  Rcvr_Check(0x921, 0x922, "Enable Timer", 114, 58, 80),
  Rcvr_Box(0x923, 0x924, 178, 72),
  Rcvr_Box(0x927, 0x928, 178, 86),
  Rcvr_Box(0x93B, 0x93C, 178, 100),
  Rcvr_Check(0x92B, 0x92D, "Enable lumbrel", 6, 147, 70),
  Rcvr_Box(0x93D, 0x93F, 178, 145),
  Rcvr_Check(0x92E, 0x92F, "Enable Stridewall", 6, 182, 85),
  Rcvr_Check(0x943, 0x944, "Use Same Zone For All", 100, 182, 110, "Use Same Zone for All"),
  Rcvr_Box(0x930, 0x931, 178, 195),
  Rcvr_Box(0x934, 0x935, 178, 209),
  {0xA20, IDC_RCVR_DefaultZoneNew, UiKind_Label, UiKind_CheckBox, kRight | UiS_VCenter, kPageS_NewCheck,
   "Default Zone", nullptr, 4, 232, 58, 10, 1, PageColors_Page},
  Rcvr_Box(0x950, IDC_RCVR_DefaultZoneBox, 64, 230, 24),
  {0, IDC_RCVR_AckPowerNew, UiKind_Combo, UiKind_Combo, 0, UiS_TabStop, "", nullptr, 166, 230, 56, 60, 1,
   PageColors_System},
  {IDC_RCVR_AckPowerCur, 0, UiKind_Edit, UiKind_Edit, kPageS_CurBox, 0, "", nullptr, 170, 230, 52, 12, 1,
   PageColors_System},
  Rcvr_Check(0x966, IDC_RCVR_V2VNew, "Vehicle to Vehicle Com", 4, 248, 104),
  Rcvr_Box(0x976, 0x977, 178, 246),
  Rcvr_Check(0x94D, IDC_RCVR_CanNew, "CAN", 4, 264, 40),
  Rcvr_Check(0x945, IDC_RCVR_ConvertNew, "Convert to Zone Transmitter", 80, 264, 140),
  {IDC_RCVR_FirmwareLine, IDC_RCVR_VersionLine, UiKind_Label, UiKind_CheckBox, UiS_VCenter, kPageS_NewCheck,
   "FirmWare Version: nnn.nnn.nnn", "Group ID: 223345,  Settings Version: 255.255.255.255", 4, 282, 220, 10, 3,
   PageColors_Page},

  // Headers, labels and frames.
  {L(0), UiKind_Label, UiKind_Label, kReceiverHead, kReceiverHead, "Current Settings", "New Settings", 0, 2, 226, 12, 4,
   PageColors_Page},
  Rcvr_Twin(L(1), UiKind_Label, kReceiverHead, "IR Receiver", 2, 17, 222, 10, 5, kReceiverSalmon),
  Rcvr_Twin(L(2), UiKind_Label, kReceiverHead, "Zone Aliases", 6, 44, 100, 10, 5, kReceiverSalmon),
  Rcvr_Twin(L(3), UiKind_Label, kReceiverHead, "Anti-Tamper Timer", 114, 44, 108, 10, 5, kReceiverSalmon),
  Rcvr_Twin(L(4), UiKind_Label, kRight, "Zone 1", 4, 60, 27, 10, 3),
  Rcvr_Twin(L(5), UiKind_Label, kRight, "Zone 2", 4, 74, 27, 10, 3),
  Rcvr_Twin(L(6), UiKind_Label, kRight, "Zone 3", 4, 88, 27, 10, 3),
  Rcvr_Twin(L(7), UiKind_Label, kRight, "Zone 4", 56, 60, 27, 10, 3),
  Rcvr_Twin(L(8), UiKind_Label, kRight, "Zone 5", 56, 74, 27, 10, 3),
  Rcvr_Twin(L(9), UiKind_Label, kRight, "Zone 6", 56, 88, 27, 10, 3),
  Rcvr_Twin(L(10), UiKind_Label, kRight, "Timer [min]", 112, 74, 64, 10, 1),
  Rcvr_Twin(L(11), UiKind_Label, kRight, "Zone", 112, 88, 64, 10, 1),
  Rcvr_Twin(L(12), UiKind_Label, kRight, "Hold Time [S]", 112, 102, 64, 10, 1),
  Rcvr_Twin(L(13), UiKind_Frame, 0, "", 0, 15, 226, 103, 0),
  Rcvr_Twin(L(14), UiKind_Label, kReceiverHead, "lumbrel (RF)", 2, 133, 222, 10, 5, kReceiverSalmon),
  Rcvr_Twin(L(15), UiKind_Label, kRight, "lumbrel Hold Time [S]", 76, 147, 100, 10, 1),
  Rcvr_Twin(L(16), UiKind_Frame, 0, "", 0, 131, 226, 30, 0),
  Rcvr_Twin(L(17), UiKind_Label, kReceiverHead, "Stridewall (RF)", 2, 168, 222, 10, 5, kReceiverSalmon),
  Rcvr_Twin(L(18), UiKind_Label, kRight, "Stridewall -> Zone", 60, 197, 116, 10, 1),
  Rcvr_Twin(L(19), UiKind_Label, kRight, "Stridewall Hold Time [S]", 60, 211, 116, 10, 1),
  Rcvr_Twin(L(20), UiKind_Frame, 0, "", 0, 166, 226, 58, 0),
  Rcvr_Twin(L(21), UiKind_Label, kRight, "Ack Transmit Power", 90, 232, 74, 10, 1),
  Rcvr_Twin(L(22), UiKind_Label, kRight, "Fault Zone No", 112, 248, 64, 10, 1),
};
// clang-format on
#undef L

const std::vector<PageControl> kMiddle = {
  {0xA80, UiKind_Rect,   0,            "",                           232,   0, 89, 316, 0, PageColors_White},
  {0xA81, UiKind_Label,  kReceiverHead,        "Ardo1",                      232,   6, 89,  14, 6, PageColors_RedOnWhite},
  {0xA82, UiKind_Label,  kReceiverHead,        "     (IR/RF)     Receiver",  232,  21, 89,  30, 6, PageColors_RedOnWhite},
  {IDC_RCVR_Discover,     UiKind_Button, kPageS_Button, "Discover IR/RF", 240,  62, 73, 18, 2},
  {IDC_RCVR_CanActivity,  UiKind_Button, kPageS_Button, "CAN Activity",   240,  90, 73, 18, 2},
  {IDC_RCVR_ZonePriority, UiKind_Button, kPageS_Button, "Zone Priority",  240, 118, 73, 18, 2},
  {IDC_RCVR_V2VButton,    UiKind_Button, kPageS_Button, "Veh to Veh",     240, 146, 73, 18, 2},
  {IDC_RCVR_CanSettings,  UiKind_Button, kPageS_Button, "CAN Settings",   240, 174, 73, 18, 2},
  {IDC_RCVR_ZoneTransm,   UiKind_Button, kPageS_Button, "Zone Transm",    240, 202, 73, 18, 2},
};

const std::vector<PageControl>& Controls() {
  static const std::vector<PageControl> v = Rcvr_Columns(kReceiverRows, kCurX, kNewX, kMiddle);
  return v;
}

// ---- Commands ----

void ZonePriorityCheck(UiHandle page) {
  const int32_t zones = gPfIrRf_IRRFReceiver6SpeedCapable != 0 ? 6 : 4;
  ZonePriorities_Screen(page, zones);
  if (ZonePriorities_AreDistinct(zones) == 0)
    Msg_Box("Error: Zones cannot have the same priority.", "Zone Priority Error", MsgBox_IconError);
}

void DefaultZoneClicked(UiHandle page) {
  gIrRf_DefaultZoneSet = Ui_GetCheck(page, IDC_RCVR_DefaultZoneNew) ? 1 : 0;
  if (gIrRf_DefaultZoneSet != 0) {
    Ui_Enable(page, IDC_RCVR_DefaultZoneBox, true);
    Ui_SetText(page, IDC_RCVR_DefaultZoneBox, Format_Mask(gIrRf_StartUpZone, "####", kReceiverPage.Units));
  } else {
    Page_ShowNA(page, IDC_RCVR_DefaultZoneBox);
  }
}

void VersionLineClicked(UiHandle page) {
  Ui_SetCheck(page, IDC_RCVR_VersionLine, false);
  VehIds_Program_Screen(page);
  NewSet_Show_VersionLine(page);
}

// The buttons and the check boxes that open a dialog; true when id is one.
bool OpenerCommand(UiHandle page, int id) {
  switch (id) {
    case IDC_RCVR_Discover:
      if (gPfIrRf_IRRFReceiverCANAndMasterSlaveCapable != 0) {
        RfDiscovery_Screen(page);
      } else {
        RfDiscoverList_Screen(page);
        NewSet_Show_VersionGroup(page);
      }
      return true;
    case IDC_RCVR_CanActivity: Ardo_Rcvr_CanMonitor_Screen(page); return true;
    case IDC_RCVR_ZonePriority: ZonePriorityCheck(page); return true;
    case IDC_RCVR_V2VButton:
    case IDC_RCVR_V2VNew: {
      const int32_t was = gIrRfNew.RFZoneReceiverVehicleToVehic;
      Ardo_Rcvr_V2V_Screen(page);
      // Turned on by the user: the conversion into a zone transmitter,
      // which it excludes, goes off.
      if (was == 0 && gIrRfNew.RFZoneReceiverVehicleToVehic != 0)
        gIrRfNew.ONOFFSettingsConvertRecVrToR = gIrRfNew.ConvertToZoneTransmitterDlg = 0;
      Ui_SetCheck(page, IDC_RCVR_V2VNew, gIrRfNew.RFZoneReceiverVehicleToVehic != 0);
      NewSet_Show_VersionGroup(page);
      return true;
    }
    case IDC_RCVR_CanSettings:
    case IDC_RCVR_CanNew:
      Ardo_Rcvr_MasterSub_Screen(page);
      Ui_SetCheck(page, IDC_RCVR_CanNew, gIrRfNew.RFZoneReceiverCANMasterSlave != 0);
      return true;
    case IDC_RCVR_ZoneTransm:
    case IDC_RCVR_ConvertNew:
      Ardo_Rcvr_Transmitter_Screen(page);
      gIrRfNew.ONOFFSettingsConvertRecVrToR = gIrRfNew.ConvertToZoneTransmitterDlg;
      Ui_SetCheck(page, IDC_RCVR_ConvertNew, gIrRfNew.ONOFFSettingsConvertRecVrToR != 0);
      NewSet_Show_VersionGroup(page);
      return true;
    case IDC_RCVR_VersionLine: VersionLineClicked(page); return true;
    default: return false;
  }
}

bool IsButton(int id) {
  return id == IDC_RCVR_Discover || id == IDC_RCVR_CanActivity || id == IDC_RCVR_ZonePriority ||
         id == IDC_RCVR_V2VButton || id == IDC_RCVR_CanSettings || id == IDC_RCVR_ZoneTransm;
}

}  // namespace

intptr_t Ardo_Rcvr_ScreenCB(UiHandle page, const UiEvent& ev) {
  if (ev.msg != UiMsg_Command) return 0;
  const bool click = ev.code == UiCode_Clicked || ev.code == UiCode_Accel;
  if (IsButton(ev.id)) {
    if (click) OpenerCommand(page, ev.id);
    return 0;
  }
  // New check boxes act on every notification they send.
  if (ev.id == IDC_RCVR_V2VNew || ev.id == IDC_RCVR_CanNew || ev.id == IDC_RCVR_ConvertNew ||
      ev.id == IDC_RCVR_VersionLine) {
    OpenerCommand(page, ev.id);
    return 0;
  }
  if (ev.id == IDC_RCVR_DefaultZoneNew) {
    DefaultZoneClicked(page);
    return 0;
  }
  if (ev.id == IDC_RCVR_AckPowerNew) {
    if (Page_ListChosen(ev)) Rf_TxPowerTake(page, IDC_RCVR_AckPowerNew, gIrRfNew.RFZoneTransmitterAckTransmit);
    return 0;
  }
  const PageField* f = Page_FindField(kReceiverPage, ev.id);
  if (!Page_TakeCommand(page, kReceiverPage, ev)) return 0;
  // A New check box of the IR, RF and pedestrian blocks: the column again.
  if (f != nullptr && f->Kind == PageF_Flag && ev.id == f->NewId) NewSet_Show_VersionGroup(page);
  return 0;
}

void Ardo_Rcvr_Screen(UiHandle page) {
  const std::vector<PageControl>& c = Controls();
  Page_AddControls(page, c.data(), c.size());
  Rf_TxPowerList(page, IDC_RCVR_AckPowerNew, 4);
  Ui_SetHandler(page, Ardo_Rcvr_ScreenCB);
  Ardo_Rcvr_ScreenCB(page, UiEvent{UiMsg_Init});
  Ui_ShowDialog(page, true);
}
