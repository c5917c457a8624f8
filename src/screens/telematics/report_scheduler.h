// The "Report Scheduler" dialog of the telematics page, Current beside New:
// the kinds of report (one summary box per kind; a New click opens the
// included-events dialog A or B, report_events.h, and the boxes are set
// again from the flags when it has closed), logging (samples per hour,
// duration, repeats), the CAN-based hour meter, the destinations, and the
// every-x-hours and calendar schedules.
//
// Opening writes fields of both copies, as the module's limits want: the
// three log values are clipped to 0..65535, a copy without a calendar
// period gets "every day", and days below 1 become 0. A day above the last
// item (31, or 7 for the weekday) selects nothing and is kept.
//
// Boxes that lose the focus: samples and repeats are rounded half to even
// and clipped to 0..65535, the duration and the hours clipped unrounded.
// The calendar time is split at its first ",.:;/*-+=" into hour and minute,
// each rounded to its low eight bits, then the hour capped at 23 and the
// minute at 59 (so "-5:30" is 00:05 and "256:10" 00:10).
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/ui.h"

int32_t TeleM_Report_Dialog(UiHandle owner);
// The calendar time as the New time box takes it (above).
void ReportScheduler_ReadTime(const std::string& text, uint8_t& hour, uint8_t& minute);
intptr_t TeleM_Report_Callback(UiHandle dlg, const UiEvent& ev);
// Fills a day box: "N/A", then " 1st" .. for the date boxes (count - 1
// ordinals), "Sunday" .. "Saturday" for any other id. Item k is day k.
int32_t Weekday_FillCombo(UiHandle dlg, int id, int count);

enum ReportSchedulerId : int {
  IDC_RS_CurImpacts = 0xBDB, IDC_RS_NewImpacts = 0xBDC,
  IDC_RS_CurCritical = 0xBDD, IDC_RS_NewCritical = 0xBDE,
  IDC_RS_CurAlarm = 0xBDF, IDC_RS_NewAlarm = 0xBE0,
  IDC_RS_CurLogged = 0xBE1, IDC_RS_NewLogged = 0xBE2,
  IDC_RS_CurSamples = 0xBF2, IDC_RS_NewSamples = 0xBF3,
  IDC_RS_CurDuration = 0xBF4, IDC_RS_NewDuration = 0xBF5,
  IDC_RS_CurRepeat = 0xBF6, IDC_RS_NewRepeat = 0xBF7,
  IDC_RS_CurMaint = 0xBE5, IDC_RS_NewMaint = 0xBE6,
  IDC_RS_CurProd = 0xBE3, IDC_RS_NewProd = 0xBE4,
  IDC_RS_CurOsha = 0xBE7, IDC_RS_NewOsha = 0xBE8,
  IDC_RS_CurScheduled = 0xBE9, IDC_RS_NewScheduled = 0xBEA,
  IDC_RS_CurCanHours = 0xBEB, IDC_RS_NewCanHours = 0xBBC,
  IDC_RS_CurEmail = 0xBBD, IDC_RS_NewEmail = 0xBBE,
  IDC_RS_CurServer = 0xBBF, IDC_RS_NewServer = 0xBC0,
  IDC_RS_CurEvery = 0xBC1, IDC_RS_NewEvery = 0xBCE,
  IDC_RS_CurHours = 0xBC2, IDC_RS_NewHours = 0xBCF,
  IDC_RS_CurOnX = 0xBC4, IDC_RS_NewOnX = 0xBD1,
  IDC_RS_CurDay = 0xBC5, IDC_RS_NewDay = 0xBD2,
  IDC_RS_CurWeek = 0xBC6, IDC_RS_NewWeek = 0xBD3,
  IDC_RS_CurMonth = 0xBC7, IDC_RS_NewMonth = 0xBD4,
  IDC_RS_CurDate = 0xBC8, IDC_RS_NewDate = 0xBD5,
  IDC_RS_CurWeekday = 0xBC9, IDC_RS_NewWeekday = 0xBD6,
  IDC_RS_CurTime = 0xBCA, IDC_RS_NewTime = 0xBDA,
  IDC_RS_ReportA = 0xC04, IDC_RS_ReportB = 0xC05, IDC_RS_Exit = 0xC03,
};
