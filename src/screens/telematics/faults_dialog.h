// The "Faults" dialog: the fault flags a module latched (APPS, telematics
// links, impact sensors, the two CAN buses), Current beside New; a fault is
// cleared by un-checking its New box, and PROGRAM takes the New flags to the
// module. "Initiate ReFlash Mode" asks a BigQuill to enter its re-flash
// mode. "Get Fault Log" reads the module's faults log and shows it in the
// data-log graph of the product.
//
// The rows that apply follow the module kind, decided at opening:
//   - an IR/RF zone receiver with the extended data structure: CAN 1 only,
//     its label the IDs of the receivers that reported a CAN fault;
//   - a speed-control module of the second extended structure: no CAN 2
//     (unless it has CAN-based, T6, chassis-CAN or PWM pedals) nor link
//     rows; CAN 1 names the unit that reported it (BigQuill, QuillZone);
//   - a first-generation fault word (first extended structure, a shift
//     lock with electric de-clutch, a fork-lift shut-down): the four APPS
//     rows (and CAN 2, impact with the module's options), taken from
//     gArdo_Faults and written back into it, its summary bit 8 and the
//     throttle diagnostics' flags (EtcFaultFlags) when the dialog closes;
//   - any other module: every row.
//
// Faults log (Cmd_ReadFaultLog to 0x65, Len 3: bytes 5-6 the byte offset,
// high byte first, byte 7 the 32-byte units asked for, 1 or 3): the first
// reply gives the log's size n (data bytes 0-1, high byte first) and its
// first 32 bytes; the rest comes in requests of 96 bytes, then of 32. The
// log is n / 2 big-endian words, 9 a sample, 100 samples a second; words a
// module sends beyond them are dropped, and a reply that brings fewer bytes
// than are still due for it ends the read like a missing one.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/ui/ui.h"

void Faults_Dialog(UiHandle owner);

// The log as the last read left it (entry 0 is unused).
extern std::vector<uint16_t> FaultLogWords;

enum FaultsDialogId : int {
  IDC_FLT_CurAppsAccuracy = 1504, IDC_FLT_NewAppsAccuracy = 1516,
  IDC_FLT_CurApps1 = 1505, IDC_FLT_NewApps1 = 1517,
  IDC_FLT_CurApps2 = 1506, IDC_FLT_NewApps2 = 1518,
  IDC_FLT_CurApps1And2 = 1507, IDC_FLT_NewApps1And2 = 1519,
  IDC_FLT_CurMqtt = 1510, IDC_FLT_NewMqtt = 1520,
  IDC_FLT_CurEMail = 1509, IDC_FLT_NewEMail = 1521,
  IDC_FLT_CurWiFi = 1508, IDC_FLT_NewWiFi = 1522,
  IDC_FLT_CurImpactXY = 1511, IDC_FLT_NewImpactXY = 1523,
  IDC_FLT_CurImpactZ = 1512, IDC_FLT_NewImpactZ = 1524,
  IDC_FLT_CurSoftImpactXY = 1513, IDC_FLT_NewSoftImpactXY = 1525,
  IDC_FLT_CurSoftImpactZ = 1514, IDC_FLT_NewSoftImpactZ = 1526,
  IDC_FLT_CurCan1 = 1529, IDC_FLT_NewCan1 = 1527,
  IDC_FLT_CurCan2 = 1530, IDC_FLT_NewCan2 = 1528,
  IDC_FLT_ReFlash = 1531,
  IDC_FLT_CurCan1Source = 1532, IDC_FLT_NewCan1Source = 1533,
  IDC_FLT_Exit = 1545,
  IDC_FLT_GetLog = 1546,
};

// The messages of the faults-log read.
inline constexpr const char* kFaultLogUnsupported = "The Connected ECM/Contol Module Does Not Support Faults Logs";
inline constexpr const char* kFaultLogNotReceived =
    "The Requested Data was not Received - Check all Corvan Cables & Retry";
