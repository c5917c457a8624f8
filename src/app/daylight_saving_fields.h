// The module date/time dialog's daylight-saving and clock fields: the
// routines that show the rule presets, the rule and the clock rows of
// settings/daylight_saving.h in the "Set ECM Date and Time" dialog.
#pragma once

#include <cstdint>

#include "platform/ui/ui.h"
#include "settings/daylight_saving.h"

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
// Shows the rule in the "Daylight Saving Setup" fields: the six lists, the
// two times, the start bias negated and the end bias as stored.
void Dst_ShowRule(UiHandle dlg);
// Dst_ClockFromPc, then shows the "Parameters" rows and the module row
// (and, with reset, chooses the zone list's row).
void Ecm_Clock_From_Pc(UiHandle dlg, int32_t reset);
// Shows the module row (the chosen zone's date, day, time and bias) from
// gPcClock as it stands.
void Ecm_Clock_ShowZone(UiHandle dlg);

inline void Dst_Rule_Text(UiHandle dlg, int32_t preset) { Dst_ApplyPreset(dlg, preset); }
inline void Dst_Dates(UiHandle dlg) { Dst_ShowPreset(dlg); }
