// The report scheduler's two included-events dialogs, Current beside New.
//
// Dialog A ("Report Scheduler - Included Events A"): impacts, critical and
// alarm CAN parameters that trip, logged parameters. Dialog B ("Report
// Scheduler - Included Events, Cont. B"): the maintenance, productivity and
// check-list reports and the scheduled parameters. Every row is one flag of
// the telematics record: a New click stores 1 or 0 at once, no row enables
// or clears another, and the flags neither dialog shows (the operator-ID and
// data-port includes, the access-control impact sensor, the critical
// report's hour meter) keep their values. Both end with 0 on Exit, Esc and
// the close box; the scheduler opens them and ignores the result.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ui/ui.h"
#include "settings/telematics_settings.h"

int32_t TeleM_ReportEventsA_Dialog(UiHandle owner);
int32_t TeleM_ReportEventsB_Dialog(UiHandle owner);
intptr_t TeleM_ReportEventsA_Callback(UiHandle dlg, const UiEvent& ev);
intptr_t TeleM_ReportEventsB_Callback(UiHandle dlg, const UiEvent& ev);

// One row: its Current and New check boxes and the flag they show.
struct ReportEventRow {
  int CurId, NewId;
  int32_t TelematicsSettings::*Flag;
};
extern const ReportEventRow kReportEventsA[13];
extern const ReportEventRow kReportEventsB[9];
inline constexpr int IDC_REVA_Exit = 0xDED;
inline constexpr int IDC_REVB_Exit = 0xDE9;
