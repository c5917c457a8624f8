// The "Maintenance" dialog of the telematics page, Current beside New: the
// seven service periods (Monthly .. Custom 2), each tripping on run hours,
// on calendar days or on both, with a set value and a counter per kind; the
// alert at x % of a period, Speed Limit 4 at expiry, the reference point of
// the last reset (date, time, the module's hour meter) and the resets.
//
// Set values are taken unrounded and clipped (run hours 0..6553.5, days
// 0..1310.7, percent 0..100, the reference hour meter 0..715827); dates are
// normalised to MM-DD-YYYY within 2018..2100 and times to hh:mm:ss. A set
// box and its counter are greyed while their kind is off. The Current
// calendar counters show the days from today to the module's due dates, as
// READ works them out.
//
// "Get Date/Time" takes the PC's date and time and then the module's hour
// meter from its live sample (0xBF, 0x41/01; hours in thousandths, data
// bytes 19-22, low byte first). A reply shorter than 22 data bytes holds no
// reading: the exchange counts as failed and the reference hour meter keeps
// its value, as it does after any failed exchange. "Reset Maint" asks
// first; with a period selected it takes the reference point as above and
// restarts each selected period: its two trip bits cleared, its counters
// the set values (x % of them while the alert is on), its last reset date
// the reference date. Nothing goes to the module until the next PROGRAM.
// "Set Hr Meter" has no action. "Event  Log" opens the event log window.
// The dialog never writes a Current field.
#pragma once

#include <cstdint>

#include "foundation/real.h"
#include "platform/ui/ui.h"

int32_t TeleM_Maint_Dialog(UiHandle owner);
intptr_t TeleM_Maint_Callback(UiHandle dlg, const UiEvent& ev);

// Period k (0 Monthly .. 6 Custom 2): its controls in each column, and
// (New only) its reset selection and last-reset-date box.
struct MaintPeriodIds {
  int HoursCheck, HoursSet, HoursCounter, DaysCheck, DaysSet, DaysCounter;
};
extern const MaintPeriodIds kMaintCurIds[7];
extern const MaintPeriodIds kMaintNewIds[7];
extern const int kMaintResetIds[7];
extern const int kMaintResetDateIds[7];

enum MaintDialogId : int {
  IDC_MAINT_CurAlert = 0xBC7, IDC_MAINT_NewAlert = 0xBD7,
  IDC_MAINT_CurPercent = 0xBC8, IDC_MAINT_NewPercent = 0xBD8,
  IDC_MAINT_CurSpeed4 = 0xC35, IDC_MAINT_NewSpeed4 = 0xC36,
  IDC_MAINT_CurRefDate = 0xBD1, IDC_MAINT_CurRefTime = 0xBD2, IDC_MAINT_CurRefHours = 0xBD3,
  IDC_MAINT_NewRefDate = 0xBD4, IDC_MAINT_NewRefTime = 0xBD5, IDC_MAINT_NewRefHours = 0xBD6,
  IDC_MAINT_EventLog = 0xC81, IDC_MAINT_SetHrMeter = 0xC79, IDC_MAINT_GetDateTime = 0xC42,
  IDC_MAINT_Reset = 0xBCA, IDC_MAINT_Exit = 0xC4E,
};

// The module's hour meter from its live sample, in hours; false when the
// exchange failed (the link has shown why) or the reply is too short to
// hold it.
bool ReadHourMeter(Real& hours);
