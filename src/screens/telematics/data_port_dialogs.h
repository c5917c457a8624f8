// The two data port (ozCAN) dialogs of the telematics page, Current beside
// New:
//   TeleM_DataPortSel_Dialog  "Data Port - ECM Selection": the data port
//                             type switch and the module on the other end
//                             (access control or Ardo1; the Tessarin
//                             choice is shown, always disabled). A column
//                             whose three module flags are clear opens
//                             with "ECM - Access Control" checked; New then
//                             takes the access-control flag, the Current
//                             record keeps what the module sent. A New choice
//                             sets the four module flags at once (the
//                             shut-down flag, which no dialog offers, is
//                             cleared too).
//   TeleM_DataPort_Dialog     the eight values taken over the data port;
//                             its caption names the New module, the first
//                             set flag of access control, Ardo1, shut-down,
//                             Tessarin deciding ("Data Port - Access Ctrl
//                             ECM" when none is set).
#pragma once

#include <cstdint>

#include "platform/ui/ui.h"

int32_t TeleM_DataPortSel_Dialog(UiHandle owner);
int32_t TeleM_DataPort_Dialog(UiHandle owner);

enum DataPortDialogId : int {
  IDC_DPS_CurEnable = 0xC10, IDC_DPS_NewEnable = 0xC11,
  IDC_DPS_CurAccess = 0xC12, IDC_DPS_CurArdo1 = 0xC13, IDC_DPS_CurTessarin = 0xC14,
  IDC_DPS_NewAccess = 0xC15, IDC_DPS_NewArdo1 = 0xC16, IDC_DPS_NewTessarin = 0xC17,
  IDC_DPS_Exit = 0xC2F,
  // Parameters: the Current boxes 0xC41..0xC48, the New ones 0xC51..0xC58,
  // in row order (hour meter, throttle, land speed, X-Y impact, Z impact,
  // seat switch, speed limit, vehicle type).
  IDC_DP_CurFirst = 0xC41, IDC_DP_NewFirst = 0xC51,
  IDC_DP_Exit = 0xC6F,
};
