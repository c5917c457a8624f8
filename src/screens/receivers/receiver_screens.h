// The zone receiver's dialogs, opened from the receiver page (and the zone
// priorities also from the speed-control page). Each is modal, takes its
// owner and returns when it has closed; each edits the New receiver
// settings in place (there is no cancel).
//
//   ZonePriorities_Screen         "Zone Priorities": the priorities of 4 or 6
//                                 zones (zone_priorities.cpp)
//   Ardo_Rcvr_Transmitter_Screen  the zone transmitter parameters
//   Ardo_Rcvr_MasterSub_Screen    CAN and the master / subordinate role
//   Ardo_Rcvr_V2V_Screen          vehicle-to-vehicle communication
//   Ardo_Rcvr_CanMonitor_Screen   the live CAN activity monitor: reads the
//                                 receiver afresh, then polls it every 0.25 s
#pragma once

#include <cstdint>

#include "platform/ui/ui.h"
#include "screens/receivers/discovery.h"

// n = 4 or 6. With the speed-control module's data structure 2 the dialog
// edits the speed-control module's priorities through the receiver's New
// priority fields (loaded at opening, written back at closing).
void ZonePriorities_Screen(UiHandle owner, int32_t zones);
// 1 when the New receiver priorities of zones 1 to n differ pairwise, else
// 0 (0 for any n but 4 and 6). The callers show the message on 0.
int32_t ZonePriorities_AreDistinct(int32_t zones);
// The zone count of the dialog open last (4 or 6).
extern int32_t gZonePrioDlg_ZoneCount;

void Ardo_Rcvr_Transmitter_Screen(UiHandle owner);
void Ardo_Rcvr_MasterSub_Screen(UiHandle owner);
void Ardo_Rcvr_V2V_Screen(UiHandle owner);
void Ardo_Rcvr_CanMonitor_Screen(UiHandle owner);

// The monitor's handler (its opening, the live loop on Ui_User(998), its
// end).
intptr_t Ardo_Rcvr_CanMonitorCB(UiHandle dlg, const UiEvent& ev);
// 1 while the monitor's live loop is to go on.
extern int32_t gRcvrMonitorRunning;
