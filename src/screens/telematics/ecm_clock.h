// The telematics module's "Set ECM Date and Time" dialog: the PC clock and
// time zone beside the 38 zones of the zone list, the daylight-saving rule
// with its presets, and the New module clock that the next PROGRAM sends.
//
// Everything is stored at once and kept for the program run; the dialog
// exchanges nothing with the module. Fields (telematics_settings.h):
//   New module date and time   gTelemNew.EcmDate, EcmTime (MM-DD-YYYY,
//                              HH:MM:SS; the text twins kept in step)
//   New UTC bias               gTelemNew.EcmTimeZoneBias (UTC = local + bias)
//   New daylight-saving bias   gTelemNew.EcmDstBias (-60: one hour ahead)
//   switches                   gTelem_UseDaylightSaving, gTelem_ManualTimeZoneConfig,
//                              gTelem_ProgramEcmClock (the one-shot set-clock
//                              request PROGRAM consumes)
//   remembered manual biases   gTelem_ManualUtcBiasMin, gTelem_ManualDstBiasMin (0: none)
//   the rule                   gEcmClockTexts with its kept custom rule
//   the PC snapshot and zone   gPcClock (ZoneBias 0: the next opening takes
//                              the PC's bias)
// Every bias box shows and takes the negated bias (the offset from UTC);
// the rule's End bias box shows its value as stored and takes nothing (it
// follows the Start bias). Typed values are clipped without a message:
// hours 23, minutes and seconds 59 (a time is read by fixed character
// positions, so "2:30:00" becomes "02:00:00"), month 1..12, year from
// 2019, day within the month, UTC and rule biases -1440..1440,
// daylight-saving bias -720..720. With manual configuration off the New
// UTC bias follows the chosen zone and the New date and time are the
// zone's standard time at the last snapshot; what is typed into the four
// New boxes is then discarded.
#pragma once

#include <cstdint>

#include "app/daylight_saving_fields.h"
#include "platform/ui/ui.h"
#include "settings/daylight_saving.h"

enum EcmClockDialogId : int {
  IDC_ECK_Now = 0x7C0,       // "Date && Time"
  IDC_ECK_Notes = 0x7C1,     // "Notes" (no action)
  IDC_ECK_Exit = 0x7C2,
  IDC_ECK_UseDst = 0x7C4,    // "Use Daylight Saving"
  IDC_ECK_Manual = 0x7C5,    // "Manual Time Zone Config"
  IDC_ECK_Program = 0x7C6,   // "Program ECM w/ Date, Time, and Time Zone"
  IDC_ECK_Date = 0x7CA,      // "ECM Date"
  IDC_ECK_Time = 0x7CB,      // "ECM Time"
  IDC_ECK_UtcBias = 0x7CC,   // "UTC Bias [Min]"
  IDC_ECK_DstBias = IDC_DST_BiasMinutes,  // "Daylight Saving Bias [Minutes]"
};

// Shows the dialog modally over parent; returns when it closes.
void EcmDateTime_Dialog(UiHandle parent);
intptr_t EcmDateTime_Callback(UiHandle dlg, const UiEvent& ev);

// Fills one drop-down list of the dialog (and gives it the extended
// keyboard interface): the months for the two month lists, the weekdays
// for the two weekday lists, "1st" .. "Last" for the two week lists, the
// 38 zone texts for the zone list; any other list gets nothing. The third
// number is not used.
void TimeZone_FillCombos(UiHandle dlg, int listId, int32_t unused);

// The display text of zone row 1 to 38 ("" outside).
const char* TimeZone_RowText(int32_t row);

// Names other subsystems use for the zone table's and the rule's routines.
inline int32_t TimeZone_RowToBias(int32_t row) { return TimeZone_BiasFromIndex(row); }
inline void DstRule_Classify(UiHandle dlg) { Dst_ShowPreset(dlg); }
inline void DstRule_ApplyPreset(UiHandle dlg, int32_t preset) { Dst_ApplyPreset(dlg, preset); }
inline void PcClock_Refresh(UiHandle dlg, int32_t zoneSelect) { Ecm_Clock_From_Pc(dlg, zoneSelect); }
