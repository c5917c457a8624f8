// The Event Log Window: the event records in memory (events/event_records.h)
// in a list of fifteen columns, read from a module, opened from an event-log
// file or selected from the event database with the window's filters; saved
// to a file or into the database; sorted by any column; one event opened in
// the event data window (event_data_window.h).
//
// Where the records came from is gDbEventsFromDb (1 after a database query,
// 0 after a module read or a file): it chooses the source label, whether the
// filters are enabled, where the rows' company, facility and vehicle-model
// names come from and which save command is allowed. It outlives the window,
// as do the records and the filter record.
//
// The database query carries only the program's own text and numbers it
// formatted itself: names chosen in the filters are looked up as bound
// parameters and only their numbers reach the query.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "events/event_records.h"
#include "platform/ui/ui.h"

// Control ids.
enum : int {
  IDC_LABEL_EvtLog_Title = 3501,
  IDC_LISTVIEW_EvtLog_Events = 3502,
  IDC_BUTTON_EvtLog_Exit = 3503,
  IDC_BUTTON_EvtLog_OpenFile = 3504,
  IDC_BUTTON_EvtLog_SaveFile = 3505,
  IDC_LINE_EvtLog_LeftEdge = 3506,
  IDC_LINE_EvtLog_RightEdge = 3507,
  IDC_LINE_EvtLog_ButtonStrip = 3508,
  IDC_BUTTON_EvtLog_GetEcmEvts = 3509,
  IDC_BUTTON_EvtLog_ViewData = 3510,
  IDC_COMBOBOX_EvtLog_Company = 3511,
  IDC_LABEL_EvtLog_Dates = 3512,
  IDC_EDIT_EvtLog_StartDate = 3513,
  IDC_EDIT_EvtLog_EndDate = 3514,
  IDC_COMBOBOX_EvtLog_Facility = 3515,
  IDC_BUTTON_EvtLog_OpenDb = 3516,
  IDC_BUTTON_EvtLog_SaveDb = 3517,
  IDC_COMBOBOX_EvtLog_Event = 3519,
  IDC_COMBOBOX_EvtLog_VehModel = 3520,
  IDC_COMBOBOX_EvtLog_Exclude = 3522,
  IDC_LABEL_EvtLog_Exclude = 3523,
  IDC_COMBOBOX_EvtLog_DateRange = 3525,
  IDC_LABEL_EvtLog_DateRange = 3526,
  IDC_LABEL_EvtLog_Company = 3527,
  IDC_LABEL_EvtLog_Facility = 3528,
  IDC_LABEL_EvtLog_VehModel = 3530,
  IDC_LABEL_EvtLog_Event = 3531,
  IDC_EDIT_EvtLog_Count = 3533,
  IDC_LABEL_EvtLog_Count = 3534,
  IDC_LINE_EvtLog_Rule = 3535,
  IDC_EDIT_EvtLog_VehicleId = 3536,
  IDC_EDIT_EvtLog_OperatorId = 3537,
  IDC_CHECKBOX_EvtLog_VehFilter = 3538,
  IDC_CHECKBOX_EvtLog_OperFilter = 3539,
  IDC_LABEL_EvtLog_Source = 3540,
};

// The window's filter state. Texts keep at most 31 characters (the dates
// MM-DD-YYYY).
struct EventFilter {
  int32_t VehicleFilterOn = 0;
  int32_t OperatorFilterOn = 0;
  uint16_t CompanyId = 0;
  uint32_t FacilityId = 0;
  uint16_t VehicleId = 0;
  uint16_t GroupId = 0;
  uint16_t MainEvent = 0;
  uint16_t ExcludedEvent = 0;
  uint32_t OperatorId = 0;
  std::string StartDate = "01-01-2018";
  std::string EndDate = "12-31-2100";
  std::string CompanyName, FacilityName, VehicleModel;
};
extern EventFilter gEventFilter;

// The seven condition texts of the query, each "" or " AND ...", in the
// order they join it.
enum EventFilterCond : int {
  kCondCompany,
  kCondFacility,
  kCondVehicle,
  kCondGroup,
  kCondMainEvent,
  kCondExcluded,
  kCondOperator,
  kEventFilterCondCount,
};
extern std::array<std::string, kEventFilterCondCount> gEventFilterConds;

// The hand-over to the event data window: the chosen record, its 1-based
// row (0 when none) and the page the data window opens with (1 to 4).
extern EvtRecord gSelectedEvent;
extern int32_t gEventSelectedRow;
extern int32_t gEventDataView;

// Rows the window shows at most when it opens (a module reads no more).
constexpr int32_t kEvtLogOpenMax = 1024;
constexpr const char* kEvtLogNoSelection = " No Selection";
// What a window's title says while a read of it waits on the server.
constexpr const char* kEvtLogReading = "Reading from dB ...";

int EvtLog_Window(UiHandle parent);
intptr_t EvtLog_WindowCB(UiHandle dlg, const UiEvent& ev);
void EvtLog_InitColumns(UiHandle dlg, int listId);
// Rebuilds every row from records 1 to count (at most 3,500), in one go:
// the list does not redraw until the last row is in.
void EvtLog_FillList(UiHandle dlg, int32_t count);
void EvtLog_FillFilterCombo(UiHandle dlg, int comboId, int32_t count, const std::vector<std::string>& texts);
void EvtLog_LoadFilterLists(UiHandle dlg, int comboId, EventFilter& filter);
void EvtLog_ShowSource(UiHandle dlg);

// The texts of list columns 4 and 6 to 15 of a record (index = column;
// 1, 2, 3 and 5 are left empty: the names come from the header or the
// database).
std::array<std::string, 16> EvtLog_RowTexts(const EvtRecord& r);
// The database query of the filters as they stand.
std::string EvtLog_Query();
