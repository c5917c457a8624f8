// The particulate-filter regeneration warning page: variant 2 of tab 4
// ("Idle Ctrl"), shown for an idle-control module of the particulate-filter
// kind that is not a T6 truck (settings/idle_page_kind.h). The soot-load
// thresholds of the two dash lights, the regeneration time at idle, the two
// counters and the audible warning, Current beside New; the fillers are
// the idle-control page's (CurSet_Show_IdleCtrl, NewSet_Show_IdleCtrl).
//
// New edits (a box that loses the focus; clipped without a message, the
// upper limit first):
//   box    field                         limits    stored as
//   1442   Regen Needed threshold [%]    0..250    real
//   1444   Regen Needed reset [%]        0..250    real
//   1446   Regen On threshold [%]        0..250    real
//   1448   Regen On duration [min]       0..250    real
//   1454   warning on time [s]           0..250    real
//   1455   warning off time [s]          0..250    real
//   1456   number of warning pulses      0..250    whole, half to even
//   1483   resettable (trip) counter     0..65535  whole, half to even
// The New regen counter (1477) is read-only. The audible-warning box
// (1450) refills the New column; "DPF CAN Info" (1457) opens the
// particulate-filter CAN monitor.
#pragma once

#include <cstdint>

#include "platform/ui/ui.h"

void Dpf_RegenWarning_Screen(UiHandle page);
intptr_t Dpf_RegenWarning_ScreenCB(UiHandle page, const UiEvent& ev);

enum DpfPageId : int {
  IDC_DPF_RegenCounterNew = 1477,
  IDC_DPF_WarningNew = 1450,
  IDC_DPF_CanInfo = 1457,
};
