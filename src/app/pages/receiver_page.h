// The receiver page, the only variant of tab 6 ("Ardo1 Receiver"): the zone
// receiver's settings, Current beside New (the fillers are in
// receiver_fillers.h), and the band of buttons that opens the receiver's
// dialogs.
//
//   Ardo_Rcvr_Screen     builds the page on the tab's empty child dialog
//   Ardo_Rcvr_ScreenCB   its handler: New edits and check boxes, the
//                        acknowledge power, the buttons and the check boxes
//                        that open dialogs, the settings-version box
//
// The page never talks to the module; the dialogs it opens do.
#pragma once

#include <cstdint>

#include "app/pages/receiver_fillers.h"
#include "platform/ui/ui.h"

void Ardo_Rcvr_Screen(UiHandle page);
intptr_t Ardo_Rcvr_ScreenCB(UiHandle page, const UiEvent& ev);

// The page's buttons (the CAN Activity and Veh to Veh buttons are in
// receiver_fillers.h, which greys them).
enum ReceiverButtonId : int {
  IDC_RCVR_Discover = 0x990,
  IDC_RCVR_ZonePriority = 0x991,
  IDC_RCVR_CanSettings = 0x992,
  IDC_RCVR_ZoneTransm = 0x993,
};

// The check boxes that open a dialog, and the default-zone controls.
enum ReceiverCheckId : int {
  IDC_RCVR_V2VNew = 0x965,
  IDC_RCVR_CanNew = 0x94E,
  IDC_RCVR_ConvertNew = 0x946,
  IDC_RCVR_DefaultZoneNew = 0x947,
  IDC_RCVR_DefaultZoneBox = 0x948,
};
