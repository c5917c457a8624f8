// The two fillers of the receiver page (tab 6, "Ardo1 Receiver"): the
// receiver settings, Current (display only) beside New, with the module's
// firmware line and the group and settings-version line.
//
//   CurSet_Show_VersionRf     the Current column (READ, Open, the receiver
//                             monitor)
//   NewSet_Show_VersionGroup  the New column (COPY, the page's own check
//                             boxes and dialogs, the pedal calculator)
//
// Both show their copy normalised: default zone aliases and priorities (1
// to 8 when zones 1 to 6 are all 0), the flags a receiver without the RF
// portion cannot have, the zone-transmitter and pedestrian-tag counts of
// the matching RF-ID list, zones 5 to 8 and the fault zone of a four-zone
// receiver. The New filler stores the normalised values into New; the
// Current record keeps what READ or Open left, so that an Open after a READ
// keeps what no file line carries as the module holds it. Each touches
// only its own column's record.
#pragma once

#include "app/pages/page_decl.h"
#include "platform/ui/ui.h"

void CurSet_Show_VersionRf(UiHandle page);
void NewSet_Show_VersionGroup(UiHandle page);
// The New column's group and settings-version check box alone: its caption
// from gSettingsVersion, hidden without vehicle-to-vehicle communication.
void NewSet_Show_VersionLine(UiHandle page);

// The field column of the receiver page; its control table is the page's
// (receiver_page.h), which builds it with these rows.
extern const PageDecl kReceiverPage;

// Controls of the receiver page that the fillers address besides the field
// rows.
enum ReceiverId : int {
  IDC_RCVR_FirmwareLine = 0x967,  // label, Current column
  IDC_RCVR_VersionLine = 0x968,   // check box, New column
  IDC_RCVR_AckPowerCur = 0x94B,   // text box
  IDC_RCVR_AckPowerNew = 0x94C,   // drop-down list: 0, -6, -12, -18 dBm
  IDC_RCVR_CanActivity = 0x94F,   // button
  IDC_RCVR_V2VButton = 0x964,     // button
};
