// Daylight saving and the module clock.
//
// A telematics module keeps its own clock: a zone bias and a daylight-saving
// rule with a start and an end transition, each "the n-th weekday of a
// month at a time of day". This file holds what the module date/time
// dialog, the telematics decoder and encoder share:
//   - the two rule presets ("US", "EU") and the matching of a rule to them;
//   - the kept custom rule, saved when a preset replaces a rule of the
//     user's own and brought back by "Other";
//   - the date a transition falls on in the current year;
//   - the table of the 38 zones of the zone list;
//   - the clock view: the PC's clock and time zone as the dialog shows them.
//
// Biases are minutes in the platform's sense: UTC = local time + bias.
// Weekdays of the rules are 1 = Sunday to 7 = Saturday; SysTime records
// read from the platform use 0 = Sunday.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/foundation_state.h"
#include "foundation/real.h"
#include "platform/sys/clock.h"
#include "platform/ui/ui.h"
#include "settings/telematics_settings.h"

// The rule record (EcmClockTexts, in gEcmClockTexts), the clock view
// (PcClockView, in gPcClock) and the telematics fields the preset choice
// writes belong to the telematics settings.

// The kept custom rule and its flag (gDstRuleBackup, gDstRuleSavePending)
// are declared with the foundation's state.

// 1 when the five values equal the US start (end), 2 the EU start (end),
// else 3. The time is compared as text: "2:00:00" is not "02:00:00".
int32_t Dst_StartRulePreset(int32_t month, int32_t weekday, int32_t week, const std::string& time,
                            int32_t bias);
int32_t Dst_EndRulePreset(int32_t month, int32_t weekday, int32_t week, const std::string& time,
                          int32_t bias);

// The preset the rule in gEcmClockTexts matches as a whole: 1 "US", 2 "EU",
// 3 "Other". Showing "Other" sets gDstRuleSavePending.
int32_t Dst_MatchPreset();

// Puts preset 1 or 2, or for any other value the kept custom rule, into
// gEcmClockTexts; the first preset choice after a custom rule was shown keeps
// that rule in gDstRuleBackup. When the module uses daylight saving and its
// zone is not set by hand, the New daylight-saving bias follows the start
// bias.
void Dst_SetPreset(int32_t preset);

// The date and time of a transition in the current year: the n-th weekday
// (1 = Sunday .. 7) of src.wMonth at src's hour, minute and second. Week 2
// to 5 counts on from the first occurrence, week 5 and any week beyond the
// month's end giving the last one; any other week gives the first. The
// result's wDayOfWeek is the weekday (1-based). A month outside 1 to 12 has
// no transition: the result is the 1st of that (invalid) month with
// wDayOfWeek = weekday, and no month table is read.
void Dst_TransitionDate(int32_t week, int32_t weekday, const SysTime& src, SysTime& result);

// The row 1 to 38 of the zone table with this bias, 0 when there is none;
// the bias of a row, 840 for any row outside 1 to 38.
int32_t TimeZone_IndexFromBias(int32_t bias);
int32_t TimeZone_BiasFromIndex(int32_t row);
constexpr int kTimeZoneRows = 38;
// The offset text of a row ("UTC - 09:30"), empty outside 1 to 38.
std::string TimeZone_OffsetText(int32_t row);

// Refreshes gPcClock from the PC's clock and time zone. With reset non-zero
// (the dialog opening) a module zone bias of 0 takes the PC's zone bias and
// ZoneIndex is looked up again.
void Dst_ClockFromPc(int32_t reset);

// Sets ZoneTime (UTC less ZoneBias minutes, weekday 0 = Sunday), its texts
// and ZoneBiasHours from gPcClock.Utc and gPcClock.ZoneBias; the dialog
// calls it again when the user picks a zone.
void Dst_ZoneTimeFromUtc();

// ---- The module date/time dialog's fields ----
// These fill the controls of the "Set ECM Date and Time" dialog by id; an
// id the dialog does not carry is passed over.

enum EcmDateTimeId : int {
  IDC_DST_StartMonth = 0x7F0, IDC_DST_StartWeekday = 0x7F1, IDC_DST_StartWeek = 0x7F2,
  IDC_DST_EndMonth = 0x7F3, IDC_DST_EndWeekday = 0x7F4, IDC_DST_EndWeek = 0x7F5,
  IDC_DST_StartTime = 0x7EE, IDC_DST_EndTime = 0x7EF,
  IDC_DST_StartMinutes = 0x80B, IDC_DST_EndMinutes = 0x80C,
  IDC_DST_PresetUs = 0x800, IDC_DST_PresetEu = 0x801, IDC_DST_PresetOther = 0x802,
  IDC_DST_BiasMinutes = 0x7CE,
  // "Parameters" rows: date, day, time, minutes, hours.
  IDC_CLK_UtcDate = 0x7D4, IDC_CLK_UtcDay = 0x7FC, IDC_CLK_UtcTime = 0x7D5,
  IDC_CLK_DstDate = 0x7DB, IDC_CLK_DstDay = 0x7FD, IDC_CLK_DstTime = 0x7DC,
  IDC_CLK_DstMinutes = 0x7DD, IDC_CLK_DstHours = 0x7F7,
  IDC_CLK_StdDate = 0x7D8, IDC_CLK_StdDay = 0x7FE, IDC_CLK_StdTime = 0x7D9,
  IDC_CLK_StdMinutes = 0x7DA, IDC_CLK_StdHours = 0x7F8,
  IDC_CLK_LocalDate = 0x7DE, IDC_CLK_LocalDay = 0x7FF, IDC_CLK_LocalTime = 0x7DF,
  IDC_CLK_LocalMinutes = 0x7E0, IDC_CLK_LocalHours = 0x7F9,
  IDC_CLK_ZoneList = 0x809, IDC_CLK_ZoneDate = 0x804, IDC_CLK_ZoneDay = 0x805, IDC_CLK_ZoneTime = 0x806,
  IDC_CLK_ZoneMinutes = 0x807, IDC_CLK_ZoneHours = 0x808,
};

// Checks the radio button ("US", "EU" or "Other") the rule matches; "Other"
// sets gDstRuleSavePending.
void Dst_ShowPreset(UiHandle dlg);
// Dst_SetPreset, then shows the rule in the "Daylight Saving Setup" fields
// (the start minutes negated, the end minutes as stored) and, for a module
// on automatic daylight saving, the bias field.
void Dst_ApplyPreset(UiHandle dlg, int32_t preset);
// Dst_ClockFromPc, then shows the "Parameters" rows and the module row
// (and, with reset, chooses the zone list's row).
void Ecm_Clock_From_Pc(UiHandle dlg, int32_t reset);

// Names other subsystems use for the same operations.
inline void Dst_Rule_Text(UiHandle dlg, int32_t preset) { Dst_ApplyPreset(dlg, preset); }
inline int32_t Dst_Calc(int32_t row) { return TimeZone_BiasFromIndex(row); }
inline void Dst_Dates(UiHandle dlg) { Dst_ShowPreset(dlg); }
