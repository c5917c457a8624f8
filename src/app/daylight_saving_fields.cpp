// The module date/time dialog's daylight-saving and clock fields.
#include "app/daylight_saving_fields.h"
#include "foundation/format_mask.h"

namespace {

// A combo box row is chosen by number: row n (index n - 1) for the value n;
// a value without a row chooses none.
void ChooseRow(UiHandle dlg, int id, int32_t value) {
  // The range comes from the list itself, so its rows must be filled in beforehand. With 12 rows,
  // value 3 selects index 2, while 0 and 13 select -1.
  int count = Ui_ListCount(dlg, id);
  Ui_ListSelect(dlg, id, (value >= 1 && value <= count) ? value - 1 : -1);
}

// Minutes arrive negated, and a 32-bit bias may be the most negative value:
// the negation is taken in 64 bits.
std::string Minutes(int64_t v) { return Format_Mask(static_cast<Real>(v), "#####0"); }

// A negated zero must not print as "-0.00".
std::string Hours(Real v) { return Format_Mask(v == 0 ? Real(0) : v, "#####0.00"); }

// Ids come first, then texts, both in the order date, day, time. Swapping two of the same type
// still compiles and shows the wrong field.
void ShowRow(UiHandle dlg, int dateId, int dayId, int timeId, const std::string& date, const std::string& day,
             const std::string& time) {
  Ui_SetText(dlg, dateId, date);
  Ui_SetText(dlg, dayId, day);
  Ui_SetText(dlg, timeId, time);
}

}  // namespace

void Dst_ShowPreset(UiHandle dlg) {
  // Each button is set from the same answer, so at most one ends up checked; a number outside 1 to
  // 3 clears all three.
  const int32_t preset = Dst_MatchPreset();
  Ui_SetCheck(dlg, IDC_DST_PresetUs, preset == 1);
  Ui_SetCheck(dlg, IDC_DST_PresetEu, preset == 2);
  Ui_SetCheck(dlg, IDC_DST_PresetOther, preset == 3);
}

void Dst_ApplyPreset(UiHandle dlg, int32_t preset) {
  // This must come first: the lines below show shared state and never look at preset.
  Dst_SetPreset(preset);
  Dst_ShowRule(dlg);
  // In the other modes the bias field keeps the text it has. The value shown is the one in the New
  // settings: a stored -60 appears as 60.
  if (gTelem_EcmUseDaylightSaving != 0 && gTelem_EcmManualTimeZone == 0)
    Ui_SetText(dlg, IDC_DST_BiasMinutes, Minutes(-int64_t{gTelemNew.EcmDstBias}));
}

void Dst_ShowRule(UiHandle dlg) {
  const EcmClockTexts& r = gEcmClockTexts;
  ChooseRow(dlg, IDC_DST_StartMonth, r.DstStartMonth);
  ChooseRow(dlg, IDC_DST_StartWeekday, r.DstStartWeekday);
  ChooseRow(dlg, IDC_DST_StartWeek, r.DstStartWeek);
  Ui_SetText(dlg, IDC_DST_StartTime, r.DstStartTime);
  // The value is widened before the minus sign is applied; negating first in 32 bits would
  // overflow for the lowest value.
  Ui_SetText(dlg, IDC_DST_StartMinutes, Minutes(-int64_t{r.DstStartBias}));
  ChooseRow(dlg, IDC_DST_EndMonth, r.DstEndMonth);
  ChooseRow(dlg, IDC_DST_EndWeekday, r.DstEndWeekday);
  ChooseRow(dlg, IDC_DST_EndWeek, r.DstEndWeek);
  Ui_SetText(dlg, IDC_DST_EndTime, r.DstEndTime);
  Ui_SetText(dlg, IDC_DST_EndMinutes, Minutes(r.DstEndBias));
}

void Ecm_Clock_From_Pc(UiHandle dlg, int32_t reset) {
  // Must run before the rows are filled, since c only refers to gPcClock and each row below is
  // read from it.
  Dst_ClockFromPc(reset);
  const PcClockView& c = gPcClock;
  ShowRow(dlg, IDC_CLK_UtcDate, IDC_CLK_UtcDay, IDC_CLK_UtcTime, c.UtcDateText, c.UtcDayName, c.UtcTimeText);
  ShowRow(dlg, IDC_CLK_DstDate, IDC_CLK_DstDay, IDC_CLK_DstTime, c.DstDateText, c.DstDayName, c.DstTimeText);
  Ui_SetText(dlg, IDC_CLK_DstMinutes, Minutes(-int64_t{c.DstBias}));
  Ui_SetText(dlg, IDC_CLK_DstHours, Hours(-c.DstBiasHours));
  ShowRow(dlg, IDC_CLK_StdDate, IDC_CLK_StdDay, IDC_CLK_StdTime, c.StdDateText, c.StdDayName, c.StdTimeText);
  Ui_SetText(dlg, IDC_CLK_StdMinutes, Minutes(-int64_t{c.StdBias}));
  Ui_SetText(dlg, IDC_CLK_StdHours, Hours(-c.StdBiasHours));
  ShowRow(dlg, IDC_CLK_LocalDate, IDC_CLK_LocalDay, IDC_CLK_LocalTime, c.LocalDateText, c.LocalDayName,
          c.LocalTimeText);
  Ui_SetText(dlg, IDC_CLK_LocalMinutes, Minutes(-int64_t{c.LocalOffset}));
  Ui_SetText(dlg, IDC_CLK_LocalHours, Hours(-c.LocalOffsetHours));
  // Without reset the list is left alone, so a refresh does not move the zone the user has
  // selected.
  if (reset != 0) ChooseRow(dlg, IDC_CLK_ZoneList, c.ZoneIndex);
  Ecm_Clock_ShowZone(dlg);
}

void Ecm_Clock_ShowZone(UiHandle dlg) {
  // Nothing is recalculated here; after a change of zone, gPcClock has to be brought up to date
  // before this call.
  const PcClockView& c = gPcClock;
  ShowRow(dlg, IDC_CLK_ZoneDate, IDC_CLK_ZoneDay, IDC_CLK_ZoneTime, c.ZoneDateText, c.ZoneDayName, c.ZoneTimeText);
  Ui_SetText(dlg, IDC_CLK_ZoneMinutes, Minutes(-int64_t{c.ZoneBias}));
  Ui_SetText(dlg, IDC_CLK_ZoneHours, Hours(-c.ZoneBiasHours));
}
