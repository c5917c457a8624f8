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
// New boxes is then discarded. The zone and rule lists act on a choice
// only, and a box left showing what is stored takes nothing: the focus
// passing through a list or a box (or a list opening and closing) leaves
// the New clock, the rule and the remembered biases as they are.
#pragma once

#include <cstdint>
#include <string>

#include "app/daylight_saving_fields.h"
#include "foundation/calendar.h"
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

// The typed-value readers of the New boxes and the rule's boxes (the rules
// above): a time "HH:MM:SS", a date "MM-DD-YYYY", a bias within
// -limit..limit.
std::string EcmClock_ReadTime(const std::string& text);
std::string EcmClock_ReadDate(const std::string& text);
int32_t EcmClock_ReadBias(const std::string& text, int32_t limit);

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

// The preset numbers of DstRule_ApplyPreset.
enum DstPreset : int32_t { DstPreset_Us = 1, DstPreset_Eu = 2, DstPreset_Other = 3 };

// Names other subsystems use for the rule, the PC clock state and the
// routines the dialog is built from.
inline EcmClockTexts& EcmDstRule = gEcmClockTexts;
inline EcmClockTexts& DstOtherRule = gDstRuleBackup;
inline int32_t& gDst_CustomRule = gDstRuleSavePending;
inline int32_t& gDst_StartMonth = gEcmClockTexts.DstStartMonth;
inline int32_t& gDst_StartWeekday = gEcmClockTexts.DstStartWeekday;
inline int32_t& gDst_StartWeekOfMonth = gEcmClockTexts.DstStartWeek;
inline std::string& gDst_StartTime = gEcmClockTexts.DstStartTime;
inline int32_t& gDst_StartBiasMin = gEcmClockTexts.DstStartBias;
inline int32_t& gDst_EndMonth = gEcmClockTexts.DstEndMonth;
inline int32_t& gDst_EndWeekday = gEcmClockTexts.DstEndWeekday;
inline int32_t& gDst_EndWeekOfMonth = gEcmClockTexts.DstEndWeek;
inline std::string& gDst_EndTime = gEcmClockTexts.DstEndTime;
inline int32_t& gDst_EndBiasMin = gEcmClockTexts.DstEndBias;
inline PcClockView& PcClockState = gPcClock;
inline PcClockDateTime& gPcUtcTime = gPcClock.Utc;
inline PcClockDateTime& gPcLocalTime = gPcClock.Local;
inline PcClockTimeZone& gPcTimeZone = gPcClock.TimeZone;
inline int32_t& gPcHasDst = gPcClock.DstInUse;
inline std::string& gPcDstStartTime = gPcClock.DstTimeText;
inline std::string& gPcStdStartTime = gPcClock.StdTimeText;
inline int32_t& gPcDstBiasMin = gPcClock.DstBias;
inline int32_t& gPcStdBiasMin = gPcClock.StdBias;
inline int32_t& gPcLocalBiasMin = gPcClock.LocalOffset;
inline int32_t& gZoneBiasMin = gPcClock.ZoneBias;
inline int32_t& gZoneRow = gPcClock.ZoneIndex;
inline PcClockDateTime& gZoneTime = gPcClock.ZoneTime;
inline std::string& gZoneDateText = gPcClock.ZoneDateText;
inline std::string& gZoneTimeText = gPcClock.ZoneTimeText;
// The work date-time the New date and time were last taken from.
extern SysTime gClockWorkTime;
inline void DateTime_AddMinutes(uint16_t n, const SysTime& src, SysTime& dst) { Date_AddMinutes(n, src, dst); }
inline void DateTime_SubMinutes(uint16_t n, const SysTime& src, SysTime& dst) { Date_SubMinutes(n, src, dst); }
inline uint16_t Month_DayCount(uint16_t month, uint16_t year) { return Days_In_Month(month, year); }
inline int32_t TimeZone_RowToBias(int32_t row) { return TimeZone_BiasFromIndex(row); }
inline void DstRule_Classify(UiHandle dlg) { Dst_ShowPreset(dlg); }
inline void DstRule_ApplyPreset(UiHandle dlg, int32_t preset) { Dst_ApplyPreset(dlg, preset); }
inline void PcClock_Refresh(UiHandle dlg, int32_t zoneSelect) { Ecm_Clock_From_Pc(dlg, zoneSelect); }
