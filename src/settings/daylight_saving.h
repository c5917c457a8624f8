// Daylight saving and the module clock.
//
// A telematics module keeps its own clock: a zone bias and a daylight-saving
// rule with a start and an end transition, each "the n-th weekday of a
// month at a time of day". This file holds what the module date/time
// dialog, the telematics decoder and encoder share:
//   - the two rule presets ("US", "EU") and the matching of a rule to them;
//   - the kept custom rule, saved when a preset replaces a rule of the
//     user's own and brought back by "Other";
//   - the table of the 38 zones of the zone list;
//   - the clock view: the PC's clock and time zone as the dialog shows them.
//
// Biases are minutes in the platform's sense: UTC = local time + bias.
// Weekdays of the rules are 1 = Sunday to 7 = Saturday; SysTime records
// read from the platform use 0 = Sunday.
#pragma once

#include <cstdint>
#include <string>

#include "settings/scaling_state.h"
#include "foundation/calendar.h"
#include "foundation/real.h"
#include "platform/sys/clock.h"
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

// Dst_TransitionDate, the date a rule falls on this year, is a calendar
// routine (foundation/calendar.h).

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

// The dialog fields these fill are filled by app/daylight_saving_fields.h.

// Names other subsystems use for the same operations.
inline int32_t Dst_Calc(int32_t row) { return TimeZone_BiasFromIndex(row); }
