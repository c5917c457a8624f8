// The Event Log Window: its control table, the start-up, the three sources,
// the filters and their query conditions, sorting, the saves and the
// hand-over to the event data window.
#include "screens/events/event_log_window.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <vector>

#include "app/app_state.h"
#include "events/db_login.h"
#include "events/event_db.h"
#include "events/event_log_file.h"
#include "events/event_memory_read.h"
#include "events/sql_access.h"
#include "foundation/calendar.h"
#include "foundation/date_presets.h"
#include "foundation/format_mask.h"
#include "foundation/number_reader.h"
#include "foundation/packed_date.h"
#include "platform/sys/message_box.h"
#include "screens/events/event_data_window.h"
#include "settings/feature_flags.h"

// Runs a modal list of event records that come from the ECM, a text file or the database. The
// records, their count and gDbEventsFromDb, which tells the source, are globals that outlive the
// window; the flag decides how names are found, whether the filters are enabled and which saves
// are allowed. Filter controls turn into SQL fragments in gEventFilterConds, which EvtLog_Query
// joins with the dates when Open dB is pressed. List row n always shows record n + 1, so a sort
// reorders the records and refills the list.
EventFilter gEventFilter;
// A slot, indexed by the kCond constants, is either empty or a complete piece that starts with "
// AND ", so unused filters add nothing to the query.
std::array<std::string, kEventFilterCondCount> gEventFilterConds;
// A copy of the record, not a reference, so a later sort or load does not change it.
EvtRecord gSelectedEvent;
// Counts from 1 like gEventRecords; 0 means that no row was selected when the data window was
// opened.
int32_t gEventSelectedRow = 0;
int32_t gEventDataView = 1;

namespace {

constexpr UiColor kEventLogGrey = Ui_Rgb(219, 219, 219);
constexpr UiColor kEventLogWhite = Ui_Rgb(255, 255, 255);
constexpr UiColor kEventLogRed = Ui_Rgb(255, 0, 0);
constexpr UiColor kBlue = Ui_Rgb(0, 0, 255);


constexpr uint32_t kCombo = UiS_TabStop | UiS_DropDown | UiS_VScroll;
constexpr uint32_t kSunken = UiS_TabStop | UiS_Border;

// The company, facility and model boxes are sorted. The leading blank of " No Selection" puts it
// ahead of ordinary names, and SelectFirst relies on finding it at index 0.
const UiControl kEventLogTable[] = {
    {IDC_LABEL_EvtLog_Title, UiKind_Label, UiS_Center | UiS_VCenter, "Event Log Window", 0, 0, 675, 14},
    {IDC_LINE_EvtLog_LeftEdge, UiKind_Rect, 0, "", 0, 0, 3, 379},
    {IDC_LINE_EvtLog_RightEdge, UiKind_Rect, 0, "", 672, 0, 3, 379},
    {IDC_LINE_EvtLog_ButtonStrip, UiKind_Rect, 0, "", 0, 349, 675, 30},
    {IDC_LABEL_EvtLog_Dates, UiKind_Label, UiS_Right, "Start / End Date", 10, 22, 82, 12},
    {IDC_EDIT_EvtLog_StartDate, UiKind_Edit, kSunken | UiS_Center, "", 95, 20, 50, 13},
    {IDC_EDIT_EvtLog_EndDate, UiKind_Edit, kSunken | UiS_Center, "", 150, 20, 50, 13},
    {IDC_LABEL_EvtLog_Count, UiKind_Label, UiS_Right, "Records Found", 250, 22, 82, 12},
    {IDC_EDIT_EvtLog_Count, UiKind_Edit, UiS_Border | UiS_ReadOnly | UiS_Right, "", 335, 20, 50, 13},
    {IDC_LABEL_EvtLog_Exclude, UiKind_Label, UiS_Right, "Exclude Event", 410, 22, 82, 12},
    {IDC_COMBOBOX_EvtLog_Exclude, UiKind_Combo, kCombo, "", 495, 20, 100, 15},
    {IDC_LABEL_EvtLog_Source, UiKind_Label, UiS_Right, "Using File", 600, 22, 65, 12},
    {IDC_LABEL_EvtLog_DateRange, UiKind_Label, UiS_Center, "Filter Date Range", 10, 42, 100, 12},
    {IDC_COMBOBOX_EvtLog_DateRange, UiKind_Combo, kCombo, "", 10, 55, 100, 15},
    {IDC_LABEL_EvtLog_Company, UiKind_Label, UiS_Center, "Filter Company", 115, 42, 100, 12},
    {IDC_COMBOBOX_EvtLog_Company, UiKind_Combo, kCombo | UiS_Sort, "", 115, 55, 100, 15},
    {IDC_LABEL_EvtLog_Facility, UiKind_Label, UiS_Center, "Filter Facility", 220, 42, 100, 12},
    {IDC_COMBOBOX_EvtLog_Facility, UiKind_Combo, kCombo | UiS_Sort, "", 220, 55, 100, 15},
    {IDC_CHECKBOX_EvtLog_VehFilter, UiKind_CheckBox, UiS_TabStop | UiS_Notify, "Filter Veh ID", 325, 42, 60, 10},
    {IDC_EDIT_EvtLog_VehicleId, UiKind_Edit, kSunken | UiS_Right, "", 325, 55, 60, 13},
    {IDC_LABEL_EvtLog_VehModel, UiKind_Label, UiS_Center, "Filter Veh Model", 390, 42, 100, 12},
    {IDC_COMBOBOX_EvtLog_VehModel, UiKind_Combo, kCombo | UiS_Sort, "", 390, 55, 100, 15},
    {IDC_LABEL_EvtLog_Event, UiKind_Label, UiS_Center, "Filter Event", 495, 42, 100, 12},
    {IDC_COMBOBOX_EvtLog_Event, UiKind_Combo, kCombo, "", 495, 55, 100, 15},
    {IDC_CHECKBOX_EvtLog_OperFilter, UiKind_CheckBox, UiS_TabStop | UiS_Notify, "Filter Oper ID", 600, 42, 65, 10},
    {IDC_EDIT_EvtLog_OperatorId, UiKind_Edit, kSunken | UiS_Right, "", 600, 55, 65, 13},
    {IDC_LINE_EvtLog_Rule, UiKind_Frame, 0, "", 10, 75, 655, 1},
    {IDC_LISTVIEW_EvtLog_Events, UiKind_ListView, UiS_TabStop | UiS_Border | UiS_ShowSelAlways, "", 10, 80, 655, 260},
    {IDC_BUTTON_EvtLog_GetEcmEvts, UiKind_Button, UiS_TabStop, "Get ECM Evts", 10, 354, 70, 20},
    {IDC_BUTTON_EvtLog_OpenFile, UiKind_Button, UiS_TabStop, "Open File", 110, 354, 70, 20},
    {IDC_BUTTON_EvtLog_SaveFile, UiKind_Button, UiS_TabStop, "Save to File", 190, 354, 70, 20},
    {IDC_BUTTON_EvtLog_OpenDb, UiKind_Button, UiS_TabStop, "Open dB", 290, 354, 70, 20},
    {IDC_BUTTON_EvtLog_SaveDb, UiKind_Button, UiS_TabStop, "Save to dB", 370, 354, 70, 20},
    {IDC_BUTTON_EvtLog_ViewData, UiKind_Button, UiS_TabStop, "View Data", 490, 354, 70, 20},
    {IDC_BUTTON_EvtLog_Exit, UiKind_Button, UiS_TabStop, "Exit", 595, 354, 70, 20},
};
const UiDialogDef kEventLogDialog = {"Event Log Window", 0, 0, 675, 379,
                             UiD_Caption | UiD_SysMenu | UiD_MinimizeBox | UiD_Center, nullptr, 0};

// Fonts by FontTable entry: the small texts (1), the buttons (2), the filters (3).
const int kFont1Ids[] = {IDC_EDIT_EvtLog_StartDate, IDC_EDIT_EvtLog_EndDate, IDC_EDIT_EvtLog_Count,
                         IDC_LISTVIEW_EvtLog_Events, IDC_LABEL_EvtLog_Dates, IDC_LABEL_EvtLog_Count,
                         IDC_LABEL_EvtLog_Exclude, IDC_LABEL_EvtLog_Source};
const int kFont3Ids[] = {IDC_COMBOBOX_EvtLog_Exclude, IDC_COMBOBOX_EvtLog_DateRange, IDC_COMBOBOX_EvtLog_Company,
                         IDC_COMBOBOX_EvtLog_Facility, IDC_COMBOBOX_EvtLog_VehModel, IDC_COMBOBOX_EvtLog_Event,
                         IDC_CHECKBOX_EvtLog_VehFilter, IDC_CHECKBOX_EvtLog_OperFilter, IDC_EDIT_EvtLog_VehicleId,
                         IDC_EDIT_EvtLog_OperatorId, IDC_LABEL_EvtLog_DateRange, IDC_LABEL_EvtLog_Company,
                         IDC_LABEL_EvtLog_Facility, IDC_LABEL_EvtLog_VehModel, IDC_LABEL_EvtLog_Event};
// Controls that EvtLog_ShowSource enables for database records and disables otherwise. The two ID
// check boxes are handled apart there because they are also unchecked.
const int kFilterIds[] = {IDC_EDIT_EvtLog_StartDate,    IDC_EDIT_EvtLog_EndDate,      IDC_COMBOBOX_EvtLog_DateRange,
                          IDC_COMBOBOX_EvtLog_Company,  IDC_COMBOBOX_EvtLog_Facility, IDC_COMBOBOX_EvtLog_VehModel,
                          IDC_COMBOBOX_EvtLog_Event,    IDC_COMBOBOX_EvtLog_Exclude};

// The sample is a text of typical width; EvtLog_InitColumns writes it into a temporary row to size
// the column and it is not kept.
struct Column {
  const char* header;
  UiAlign align;
  const char* sample;
};
// The index is the 1-based column number used by EvtLog_RowTexts and the sort. The list's own
// calls count from 0, so entry 4, the vehicle ID, is list column 3.
const Column kColumns[16] = {
    {"", UiAlign_Left, ""},  // not used: columns count from 1
    {"", UiAlign_Left, ""},
    {"         Company Name           ", UiAlign_Left, "Company Name       "},
    {"         Facility Name          ", UiAlign_Left, "Facility Identifier"},
    {"Vehicle ID ", UiAlign_Right, "  88889999  "},
    {"         Vehicle Model          ", UiAlign_Left, "  88889999         "},
    {"Main Event", UiAlign_Center, "Operator_Reset"},
    {"Event Param", UiAlign_Center, "Operator_Reset"},
    {"Date", UiAlign_Center, "  88-88-9999  "},
    {"Time", UiAlign_Center, "  88-88-9999  "},
    {"User Auth  ", UiAlign_Right, "Column Row"},
    {"Oper. ID   ", UiAlign_Right, "Facility Identifier"},
    {"Hr Meter   ", UiAlign_Right, "  88889999.000  "},
    {"Settings Vers", UiAlign_Right, "  88889999.000  "},
    {"Event Data ", UiAlign_Right, "  88-88-9999  "},
    {"Rec. Length", UiAlign_Right, "Column"},
};

// The chosen text itself, padding included, goes to Date_Range_Preset, so the spelling here has to
// stay in step with that function.
const char* const kDateRanges[] = {" No Selection", "This Week    ", "This Month   ", "This Quarter ", "This Year    ",
                                   "Last Week    ", "Last Month   ", "Last Quarter ", "Last Year    "};
// EvtLog_EventCode receives the chosen text and not its position. Entries can be reordered after
// the first one, but a changed spelling must be known there too.
const char* const kEventNames[] = {
    " No Selection", "Alrm_Par", "Crit_Par", "Crit_Par2", "Faults  ", "Hr_Meter", "Impact  ",  "Maint   ",
    "Misc_Parm",     "Operator", "OSHA_Chk", "Producty",  "Reset   ", "Schedule", "I/O_Ctrl", "E-Mail  ",
    "MQTT_Msg",      "ECM_D1  ", "VCM_D2  ", "VCM_D3  ",  "DCM_D1  ", "MP_D1   ", "TMS_D1  ", "OCM_D1  "};

std::string Cut31(const std::string& s) { return s.substr(0, kEventHeaderTextMax); }

// A whole number with "," between groups of three, at least two characters.
// The list's masks parsed once: a fill formats some 17,000 numbers.
const CompiledMask kEventLogGrouped("#,##0");
const CompiledMask kEventLogTwo("00");
const CompiledMask kEventLogYear("0000");
const CompiledMask kEventLogHours("#,##0.000");

// The blank pads one-digit numbers: 5 becomes " 5", while 1234 becomes "1,234" and is left as it
// is.
std::string Grouped2(Real v) {
  std::string t = kEventLogGrouped.Format(v);
  return t.size() < 2 ? " " + t : t;
}

std::string Two(int v) { return kEventLogTwo.Format(v); }

// Returns an empty text when nothing is selected, so callers need not check the index.
std::string ChosenText(UiHandle dlg, int id) {
  const int sel = Ui_ListSelected(dlg, id);
  return sel < 0 ? std::string() : Ui_ListText(dlg, id, sel);
}

// Entry 1 (" No Selection") of a combo box chosen.
void SelectFirst(UiHandle dlg, int id) { Ui_ListSelect(dlg, id, 0); }

// Zero stands for no filter and gives an empty text. For "Veh_ID=" and 1234 the result is " AND
// Veh_ID=1234", ready to be appended to a WHERE clause.
std::string NumberCond(const char* column, uint64_t value) {
  return value == 0 ? std::string() : std::string(" AND ") + column + std::to_string(value);
}

// A read of the window that failed: one box with what it left, why, and,
// when the connection itself failed, what to do.
void ReadFailed(const std::string& what, const std::string& error, const std::string& statement = "") {
  // The reconnect advice is added only when the last error was a lost connection. That state is
  // remembered between statements, so callers clear it with Sql_ForgetLost before the read they
  // report on.
  const std::string lost =
      Sql_LastErrorLost() ? Sql_SilenceText(false) + ".\r\n" + kSqlReconnectAdvice + "\r\n" : std::string();
  Msg_Box(what + "\r\n" + lost + error + (statement.empty() ? std::string() : "\r\nsSQL = " + statement),
          "SQL/ODBC Error", MsgBox_IconError);
}

void ShowCount(UiHandle dlg, int32_t n) { Ui_SetText(dlg, IDC_EDIT_EvtLog_Count, Format_Mask(n, "#,##0")); }

// The vehicle or operator filter from its check box and its ID box.
void TakeIdFilter(UiHandle dlg, int checkId) {
  const bool vehicle = checkId == IDC_CHECKBOX_EvtLog_VehFilter;
  const bool on = Ui_GetCheck(dlg, checkId);
  std::string text = Ui_GetText(dlg, vehicle ? IDC_EDIT_EvtLog_VehicleId : IDC_EDIT_EvtLog_OperatorId);
  // RowChanged copies IDs from the list with their grouping, so "1,234" has to become "1234"
  // before it is read as a number.
  std::erase_if(text, [](char c) { return c == '-' || c == ',' || c == '.' || c == ';'; });
  // An unchecked box gives 0, which also removes the condition below; the text stays in the ID box
  // for the next time.
  const uint32_t value = on ? Number_ReadLow32(text) : 0;
  if (vehicle) {
    gEventFilter.VehicleFilterOn = on ? 1 : 0;
    // Vehicle IDs are 16 bits wide, operator IDs 32. The condition is built from the stored value,
    // so the filter and the query hold the same number.
    gEventFilter.VehicleId = static_cast<uint16_t>(value & 0xFFFF);
    gEventFilterConds[kCondVehicle] = on ? NumberCond("Veh_ID=", gEventFilter.VehicleId) : "";
  } else {
    gEventFilter.OperatorFilterOn = on ? 1 : 0;
    gEventFilter.OperatorId = value;
    gEventFilterConds[kCondOperator] = on ? NumberCond("Oper_ID=", gEventFilter.OperatorId) : "";
  }
}

void TakeDate(UiHandle dlg, int id) {
  std::string text = Ui_GetText(dlg, id);
  // The text is parsed with "-" as separator and the years 2018 to 2100 as bounds, the same span
  // that StartUp sets as the full range.
  const std::string date = Date_Parse(text, "-", 2018, 2100);
  if (id == IDC_EDIT_EvtLog_StartDate) {
    gEventFilter.StartDate = date;
  } else {
    gEventFilter.EndDate = date;
    // The dates are compared in packed form because month-first text does not sort by time:
    // "12-31-2023" is greater than "01-01-2024" as text. An end of 06-01-2024 with a start of
    // 06-15-2024 becomes 06-15-2024.
    if (Date_Pack16(gEventFilter.EndDate) < Date_Pack16(gEventFilter.StartDate))
      gEventFilter.EndDate = gEventFilter.StartDate;
  }
  // Both boxes are rewritten from the filter, so they show the parsed and adjusted dates that the
  // query will use and not what was typed.
  Ui_SetText(dlg, IDC_EDIT_EvtLog_StartDate, gEventFilter.StartDate);
  Ui_SetText(dlg, IDC_EDIT_EvtLog_EndDate, gEventFilter.EndDate);
}

void TakeDateRange(UiHandle dlg) {
  EvtLogFilter range;
  // The preset fills a temporary filter from which just the two dates are taken; the other filters
  // keep their settings.
  Date_Range_Preset(range, ChosenText(dlg, IDC_COMBOBOX_EvtLog_DateRange));
  gEventFilter.StartDate = range.FromDate;
  gEventFilter.EndDate = range.ToDate;
  Ui_SetText(dlg, IDC_EDIT_EvtLog_StartDate, gEventFilter.StartDate);
  Ui_SetText(dlg, IDC_EDIT_EvtLog_EndDate, gEventFilter.EndDate);
}

void TakeEvent(UiHandle dlg, int id) {
  // The same names serve both boxes; the box decides whether the code is required or excluded. A
  // code of 0 leaves no condition.
  const auto code = static_cast<uint16_t>(EvtLog_EventCode(1, ChosenText(dlg, id)));
  if (id == IDC_COMBOBOX_EvtLog_Event) {
    gEventFilter.MainEvent = code;
    gEventFilterConds[kCondMainEvent] = NumberCond("main_tbl.Main_Evnt=", code);
  } else {
    gEventFilter.ExcludedEvent = code;
    gEventFilterConds[kCondExcluded] = NumberCond("main_tbl.Main_Evnt<>", code);
  }
}

void TakeVehicleModel(UiHandle dlg) {
  gEventFilter.VehicleModel = Cut31(ChosenText(dlg, IDC_COMBOBOX_EvtLog_VehModel));
  int32_t id = 0;
  std::string error;
  // The waiting notice lasts as long as this object, here until the function returns.
  const SqlWaitShown wait(dlg, IDC_LABEL_EvtLog_Title, kEvtLogReading);
  // The model name is passed as a parameter, so quotes in it cannot break the statement. The
  // company and facility numbers come from earlier choices, which is why a change of either resets
  // the group.
  const int32_t r = Sql_Select_Co_Id(gDbHandles,
                                     "SELECT Grp_Id FROM veh_descr_tbl WHERE Co_Id=" +
                                         std::to_string(gEventFilter.CompanyId) +
                                         " AND Facility=" + std::to_string(gEventFilter.FacilityId) + " AND Veh_txt=?;",
                                     {gEventFilter.VehicleModel}, id, error);
  // Anything but a result of 1 sets the group to 0, which drops the model condition from the
  // query.
  gEventFilter.GroupId = r == 1 ? static_cast<uint16_t>(id) : 0;
  gEventFilterConds[kCondGroup] = NumberCond("Grp_Id=", gEventFilter.GroupId);
}

// The row of the list (1-based) the user chose first, 0 when none.
int32_t FirstSelectedRow(UiHandle dlg) {
  const std::vector<int> rows = Ui_LvSelectedRows(dlg, IDC_LISTVIEW_EvtLog_Events);
  return rows.empty() ? 0 : rows.front() + 1;
}

void ViewData(UiHandle dlg, bool needRow) {
  const int32_t r = FirstSelectedRow(dlg);
  // A double-click can land where no row is selected and then does nothing. The View Data button
  // passes false and opens the window even without a selection.
  if (needRow && r == 0) return;
  gEventSelectedRow = r;
  if (r > 0 && r <= gEventRecordCount) {
    // Taken again here although RowChanged also copies the record, so the data window gets the row
    // selected at this moment.
    gSelectedEvent = gEventRecords[static_cast<size_t>(r)];
    // The names are read from the list because database records carry numbers and their names were
    // looked up while filling. The lambda takes 1-based columns, so cell(5), the vehicle model,
    // reads list column 4.
    const auto cell = [&](int col) { return Cut31(Ui_LvCell(dlg, IDC_LISTVIEW_EvtLog_Events, r - 1, col - 1)); };
    gEventLogHeader.SelCompanyName = cell(2);
    gEventLogHeader.SelFacilityName = cell(3);
    gEventLogHeader.SelVehicleModel = cell(5);
  }
  EvtData_Window(dlg);
}

void RowChanged(UiHandle dlg) {
  const int32_t r = FirstSelectedRow(dlg);
  // The list can report a change while it has no selection, so a row outside the loaded records is
  // ignored.
  if (r <= 0 || r > gEventRecordCount) return;
  gSelectedEvent = gEventRecords[static_cast<size_t>(r)];
  // List columns 3 and 10 are the vehicle and operator IDs. Just the box text changes here; the
  // filter takes it over when the check box next sends a notification.
  if (gEventFilter.VehicleFilterOn)
    Ui_SetText(dlg, IDC_EDIT_EvtLog_VehicleId, Ui_LvCell(dlg, IDC_LISTVIEW_EvtLog_Events, r - 1, 3));
  if (gEventFilter.OperatorFilterOn)
    Ui_SetText(dlg, IDC_EDIT_EvtLog_OperatorId, Ui_LvCell(dlg, IDC_LISTVIEW_EvtLog_Events, r - 1, 10));
}

void OpenDb(UiHandle dlg) {
  // Without a connection the press only refreshes the source label and the filter controls; the
  // loaded records stay.
  if (gDbConnected == 0) {
    EvtLog_ShowSource(dlg);
    return;
  }
  const std::string query = EvtLog_Query();
  std::string error;
  const SqlWaitShown wait(dlg, IDC_LABEL_EvtLog_Title, kEvtLogReading);
  // Clears an earlier connection loss, so that ReadFailed does not blame it for an error of this
  // query.
  Sql_ForgetLost();
  const int32_t r = Sql_Select(gDbHandles, query, gEventRecords, gEventRecordCount, gEventRecordTexts, error);
  // Zero is a failure and -1 a query that matched nothing. The failure returns before the source
  // flag changes, so a list loaded from a file can still be saved.
  if (r == 0) {
    ReadFailed("The events could not be read from the database: the list stays as it was.", error, query);
    return;
  }
  // Must be set before the fill, which uses it to choose between the header's names and database
  // lookups.
  gDbEventsFromDb = 1;
  if (r == -1) gEventRecordCount = 0;
  EvtLog_FillList(dlg, gEventRecordCount);
  ShowCount(dlg, gEventRecordCount);
  EvtLog_ShowSource(dlg);
  // A query that finds nothing says so, rather than leave an empty list
  // that looks like a failure.
  if (r == -1) Msg_Box("No events match the filters.", "Open dB", MsgBox_IconInformation);
}

void GetEcmEvents(UiHandle dlg) {
  // Sets how many events are wanted, at most kEvtLogOpenMax, before the module is read below.
  gEventReadCount = std::min<int32_t>(gEventStoredCount, kEvtLogOpenMax);
  if (gEventStoredCount == 0)
    Msg_Box("ECM does not have any event data stored", "No Data Stored", MsgBox_IconExclamation);
  // On other modules the loaded records, their count and the source flag stay untouched.
  if (gPfTelem_BigQuill) {
    const int32_t n = EvtLog_ReadFromModule();
    gEventRecordCount = n;
    // Cleared before the fill so that the rows take their names from gEventLogHeader, and so that
    // both saves become available.
    gDbEventsFromDb = 0;
    EvtLog_FillList(dlg, n);
    ShowCount(dlg, n);
  } else {
    Msg_Box("Event Log is only available in BigQuill and QuillMini ECMs ", "Event Log Availability",
            MsgBox_IconExclamation);
  }
  EvtLog_ShowSource(dlg);
}

void OpenFile(UiHandle dlg) {
  const int32_t before = gEventRecordCount;
  const int32_t n = EvtLog_OpenTextFile(dlg);
  if (n != 0) {
    gDbEventsFromDb = 0;
    EvtLog_FillList(dlg, n);
  } else {
    // Nothing was loaded (a cancel or a refused file): the records and
    // their rows stay, and so does their count, so that sorting, saving
    // and the data window go on working on them.
    gEventRecordCount = before;
  }
  ShowCount(dlg, n);
  EvtLog_ShowSource(dlg);
}

void SaveFile(UiHandle dlg) {
  // Database records are refused here and by SaveDb: saving goes from the ECM or a file to a file
  // or the database.
  if (gDbEventsFromDb == 0)
    EvtLog_SaveTextFile(dlg);
  else
    Msg_Box("Cannot Save DataBase to text File", "Save to File Warning", MsgBox_IconExclamation);
}

void SaveDb(UiHandle dlg) {
  if (gDbEventsFromDb == 0) {
    // The window keeps answering while the server does not: the source
    // label says what it waits for, and the title how long the statement
    // under way has waited of its answer wait.
    Ui_SetText(dlg, IDC_LABEL_EvtLog_Source, "Storing ...");
    Ui_Redraw(dlg);
    {
      // The inner block ends the waiting notice before the source label is written again.
      const SqlWaitShown wait(dlg, IDC_LABEL_EvtLog_Title, "Storing ...");
      Sql_Store_Events(gDbHandles, gEventRecords, gEventRecordCount, gEventRecordTexts);
    }
    // The user may close the window while the store is running, since Command lets a close
    // through, so the handle is checked before it is used.
    if (Ui_DialogAlive(dlg)) EvtLog_ShowSource(dlg);
  } else
    Msg_Box("Open File to Save to dB with 'Open File' Button, before selecting 'Save to dB'", "Save to dB Warning",
            MsgBox_IconExclamation);
}

void StartUp(UiHandle dlg) {
  // The login comes first because the company list below needs a connection. If there is still
  // none afterwards, the window opens with " No Selection" as its one company.
  if (gDbConnected == 0) Db_Login_Screen(dlg);
  // The filter conditions are globals and would otherwise carry over from the last time the window
  // was open, while its boxes start without a selection.
  for (auto& c : gEventFilterConds) c.clear();
  gEventFilter.VehicleFilterOn = 0;
  gEventFilter.OperatorFilterOn = 0;
  // Entry 0 is unused and entry 1 is kept for " No Selection", so the list has two entries even
  // when no company is read.
  gSqlTextList.assign(2, "");
  gSqlTextCount = 0;
  if (gDbConnected == 1) {
    std::string error;
    Sql_ForgetLost();
    int32_t r = 0;
    {
      const SqlWaitShown wait(dlg, IDC_LABEL_EvtLog_Title, kEvtLogReading);
      r = Sql_Select_Count(gDbHandles, "SELECT Co_Name FROM company_tbl;", {}, gSqlTextList, gSqlTextCount, error, 1);
    }
    // Drops a count left by a read that did not succeed, so the combo box is filled with the first
    // entry alone.
    if (r != 1) gSqlTextCount = 0;
    // A table without companies offers " No Selection" alone; a read that
    // failed says so (its count of the rows, too, leaves its reason).
    if (r == 0 || !error.empty())
      ReadFailed("The company list could not be read from the database: Filter Company offers only \" No "
                 "Selection\".",
                 error);
  }
  if (gSqlTextList.size() < 2) gSqlTextList.resize(2);
  gSqlTextList[1] = kEvtLogNoSelection;
  // The count is one higher for the " No Selection" entry: three companies fill entries 1 to 4.
  EvtLog_FillFilterCombo(dlg, IDC_COMBOBOX_EvtLog_Company, gSqlTextCount + 1, gSqlTextList);
  const std::vector<std::string> none = {"", kEvtLogNoSelection};
  for (int id : {IDC_COMBOBOX_EvtLog_Facility, IDC_COMBOBOX_EvtLog_VehModel, IDC_COMBOBOX_EvtLog_DateRange,
                 IDC_COMBOBOX_EvtLog_Event, IDC_COMBOBOX_EvtLog_Exclude}) {
    // The facility and model boxes get just this entry until a company is chosen. The date and
    // event boxes ignore the list and take their fixed texts.
    EvtLog_FillFilterCombo(dlg, id, 1, none);
  }
  for (int id : {IDC_COMBOBOX_EvtLog_Company, IDC_COMBOBOX_EvtLog_Facility, IDC_COMBOBOX_EvtLog_VehModel,
                 IDC_COMBOBOX_EvtLog_DateRange, IDC_COMBOBOX_EvtLog_Event, IDC_COMBOBOX_EvtLog_Exclude})
    SelectFirst(dlg, id);
  // The widest range the date boxes accept, so the first query is not narrowed by date.
  gEventFilter.StartDate = "01-01-2018";
  gEventFilter.EndDate = "12-31-2100";
  Ui_SetText(dlg, IDC_EDIT_EvtLog_StartDate, gEventFilter.StartDate);
  Ui_SetText(dlg, IDC_EDIT_EvtLog_EndDate, gEventFilter.EndDate);
  // The check list stays with the records it came with (both outlive the
  // window); the data window opens on its first page.
  gEventDataView = 1;
  // The counts may come from an earlier use of the window and are held to its limit before they
  // drive the fill.
  gEventReadCount = std::min(gEventReadCount, kEvtLogOpenMax);
  gEventRecordCount = std::min(gEventRecordCount, kEvtLogOpenMax);
  // Records still in memory from an earlier opening appear again without a new read.
  EvtLog_FillList(dlg, gEventRecordCount);
}

void Command(UiHandle dlg, const UiEvent& ev) {
  const bool click = ev.code == UiCode_Clicked;
  // While the database works for the window, nothing else starts and
  // nothing it reads changes; a close takes effect when it has ended.
  if (Sql_Waiting() && ev.id != 2 && !(ev.id == IDC_BUTTON_EvtLog_Exit && click)) return;
  switch (ev.id) {
    case IDC_EDIT_EvtLog_StartDate:
    case IDC_EDIT_EvtLog_EndDate:
      // The date is taken when its box loses the focus, so a half-typed date is not parsed or
      // rewritten.
      if (ev.code == UiCode_KillFocus) TakeDate(dlg, ev.id);
      return;
    case IDC_CHECKBOX_EvtLog_VehFilter:
    case IDC_CHECKBOX_EvtLog_OperFilter:
      // Any of its notifications (a click, the box gaining or losing the
      // focus) takes the ID as it stands.
      TakeIdFilter(dlg, ev.id);
      return;
    case IDC_COMBOBOX_EvtLog_DateRange:
      // The combo boxes act when their list closes and not on each step through it, which keeps
      // arrow keys from starting a database read per entry.
      if (ev.code == UiCode_CloseUp) TakeDateRange(dlg);
      return;
    case IDC_COMBOBOX_EvtLog_Company:
    case IDC_COMBOBOX_EvtLog_Facility:
      if (ev.code == UiCode_CloseUp) {
        const SqlWaitShown wait(dlg, IDC_LABEL_EvtLog_Title, kEvtLogReading);
        EvtLog_LoadFilterLists(dlg, ev.id, gEventFilter);
      }
      return;
    case IDC_COMBOBOX_EvtLog_VehModel:
      if (ev.code == UiCode_CloseUp) TakeVehicleModel(dlg);
      return;
    case IDC_COMBOBOX_EvtLog_Event:
    case IDC_COMBOBOX_EvtLog_Exclude:
      if (ev.code == UiCode_CloseUp) TakeEvent(dlg, ev.id);
      return;
    default:
      break;
  }
  // ID 2 closes the window like the Exit button but with any notification code, so it is tested
  // before the click check.
  if (ev.id == 2 || (ev.id == IDC_BUTTON_EvtLog_Exit && click)) {
    Ui_EndDialog(dlg, 0);
    return;
  }
  if (!click) return;
  switch (ev.id) {
    case IDC_BUTTON_EvtLog_GetEcmEvts: GetEcmEvents(dlg); break;
    case IDC_BUTTON_EvtLog_OpenFile: OpenFile(dlg); break;
    case IDC_BUTTON_EvtLog_SaveFile: SaveFile(dlg); break;
    case IDC_BUTTON_EvtLog_OpenDb: OpenDb(dlg); break;
    case IDC_BUTTON_EvtLog_SaveDb: SaveDb(dlg); break;
    case IDC_BUTTON_EvtLog_ViewData: ViewData(dlg, false); break;
    default: break;
  }
}

void Notify(UiHandle dlg, const UiEvent& ev) {
  // Sorting and opening the data window are held back while the database works, because a read may
  // be replacing the records.
  if (ev.id != IDC_LISTVIEW_EvtLog_Events || Sql_Waiting()) return;
  if (ev.code == UiNotify_ColumnClick) {
    // The click reports a column counted from 0. Column 1 is the hidden one, so 2 to 15 can be
    // sorted: a click on list column 3 sorts by column 4, the vehicle ID.
    const int column = static_cast<int>(ev.lParam) + 1;
    if (column < 2 || column > 15) return;
    // The records themselves are sorted and the list is rebuilt from them, which keeps the rule
    // that row n is record n + 1. The refill moves the selection to the first row.
    EvtLog_SortRecords(gEventRecords, gEventRecordCount, EventRec_Comparator(column));
    EvtLog_FillList(dlg, gEventRecordCount);
  } else if (ev.code == UiNotify_ItemChanged) {
    RowChanged(dlg);
  } else if (ev.code == UiNotify_DblClk) {
    ViewData(dlg, true);
  }
}

}  // namespace

// Cells are indexed by 1-based column. Columns 2, 3 and 5 are left empty because the names depend
// on the source, and EvtLog_FillList adds them.
std::array<std::string, 16> EvtLog_RowTexts(const EvtRecord& r) {
  std::array<std::string, 16> t;
  t[4] = Grouped2(r.VehicleId);
  t[6] = EvtLog_EventName(1, r.MainEvent, r.SubEvent);
  t[7] = EvtLog_EventName(2, r.MainEvent, r.SubEvent);
  // The record keeps the year as an offset from 2000, so 24 is shown as "2024".
  t[8] = Two(r.Month) + "-" + Two(r.Day) + "-" + kEventLogYear.Format(2000 + r.Year);
  t[9] = Two(r.Hour) + ":" + Two(r.Minute) + ":" + Two(r.Second);
  t[10] = std::to_string(r.UserAuth);
  t[11] = Grouped2(r.OperatorId);
  // The hour meter is stored in thousandths: 1234567 is shown as "1,234.567".
  t[12] = kEventLogHours.Format(Real(r.HourMeter) / 1000);
  const SettingsVersionBytes& v = r.SettingsVersion;
  t[13] = std::to_string(v[3]) + "." + std::to_string(v[2]) + "." + std::to_string(v[1]) + "." + std::to_string(v[0]);
  t[14] = Grouped2(r.EventData);
  t[15] = std::to_string(r.TagCount);
  return t;
}

std::string EvtLog_Query() {
  // The dates are kept as the boxes show them and are reordered just for the query. Empty
  // conditions are passed along and add no text.
  return EvtDb_EventQuery(Date_Text_Reorder(gEventFilter.StartDate), Date_Text_Reorder(gEventFilter.EndDate),
                          std::vector<std::string>(gEventFilterConds.begin(), gEventFilterConds.end()));
}

void EvtLog_InitColumns(UiHandle dlg, int listId) {
  Ui_LvAddStyle(dlg, listId, UiS_FullRow | UiS_GridLines);
  // Entry 0 of the table is skipped, so table column c becomes list column c - 1.
  for (int c = 1; c <= 15; ++c) Ui_LvAddColumn(dlg, listId, kColumns[c].header, 0, kColumns[c].align);
  // A row of samples sizes the columns to their widest expected text.
  Ui_LvInsertRow(dlg, listId, 0, "");
  for (int c = 2; c <= 15; ++c) {
    Ui_LvSetCell(dlg, listId, 0, c - 1, kColumns[c].sample);
    // Sizing has to happen while the sample is in the row. The sample row itself stays until
    // EvtLog_FillList clears the list.
    Ui_LvAutoSizeColumn(dlg, listId, c - 1, true);
  }
  // The first column stays in place with no width, so that visible texts begin at list column 1,
  // where the fill writes them.
  Ui_LvSetColumnWidth(dlg, listId, 0, 0);
}

void EvtLog_FillList(UiHandle dlg, int32_t count) {
  constexpr int kList = IDC_LISTVIEW_EvtLog_Events;
  // Guards the record array against a negative or too large count, since the loop indexes it
  // directly.
  count = std::clamp(count, 0, kEventRecordMax);
  Ui_LvAddStyle(dlg, kList, UiS_FullRow | UiS_GridLines);
  Ui_LvClear(dlg, kList);
  // The rows are created up front and then filled by position, which lets a skipped record leave
  // its row blank.
  Ui_LvSetRowCount(dlg, kList, count);
  std::vector<UiLvRow> rows;
  rows.reserve(static_cast<size_t>(count));
  // These caches live for one fill, so names changed in the database show up at the next one. They
  // spare a query for each row that repeats a number.
  std::map<uint32_t, std::string> companies, facilities, models;
  uint32_t lastCompany = 0, lastFacility = 0;
  // A name from its cache, else from the database (cached when found), else
  // the number after one blank.
  const auto lookup = [](std::map<uint32_t, std::string>& cache, uint32_t key, const std::string& query) {
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::vector<std::string> rows;
    int32_t n = 0;
    std::string error;
    // The name is expected in entry 1. A failed or empty read is not cached and puts " 17" in the
    // cell for number 17.
    if (gDbConnected && Sql_Select_Count(gDbHandles, query, {}, rows, n, error, 2) == 1 && n > 0 && rows.size() > 1)
      return cache[key] = rows[1];
    return " " + std::to_string(key);
  };
  for (int32_t i = 1; i <= count; ++i) {
    const int row = i - 1;
    const EvtRecord& r = gEventRecords[static_cast<size_t>(i)];
    // A record with UserAuth 0 gets no texts, but its row remains, so the following rows still
    // match their record numbers.
    if (r.UserAuth == 0) continue;
    std::array<std::string, 16> t = EvtLog_RowTexts(r);
    // Records from a file or the ECM share one header, so its three names are repeated in every
    // filled row.
    if (gDbEventsFromDb == 0) {
      t[2] = gEventLogHeader.CompanyName;
      t[3] = gEventLogHeader.FacilityName;
      t[5] = gEventLogHeader.VehicleModel;
    } else {
      const uint32_t c = r.CompanyId, f = r.FacilityCode, g = r.GroupId;
      // Facility numbers count within a company and groups within a facility, so a cached name is
      // valid only under the same parent. After company 1, facility 5, a row of company 2,
      // facility 5 clears both caches and asks again.
      if (c != lastCompany) facilities.clear(), models.clear();
      if (f != lastFacility) models.clear();
      lastCompany = c;
      lastFacility = f;
      const std::string cf = std::to_string(c), ff = std::to_string(f);
      t[2] = lookup(companies, c, "SELECT Co_Name FROM company_tbl WHERE Co_Id=" + cf + ";");
      t[3] = lookup(facilities, f, "SELECT Faclty_txt FROM facility_tbl WHERE Co_Id=" + cf + " AND Facility=" + ff + ";");
      t[5] = lookup(models, g,
                    "SELECT Veh_txt FROM veh_descr_tbl WHERE Co_Id=" + cf + " AND Facility=" + ff +
                        " AND Grp_Id=" + std::to_string(g) + ";");
    }
    UiLvRow& out = rows.emplace_back();
    out.row = row;
    // Cells 0 and 1 are dropped, so the first text kept is column 2, the company name. It goes to
    // list column 1, which the call below names as the start.
    out.cells.assign(std::make_move_iterator(t.begin() + 2), std::make_move_iterator(t.end()));
  }
  Ui_LvSetRows(dlg, kList, 1, rows);
  // The first row is selected and the list takes the focus, so View Data works at once. An empty
  // list leaves the focus where it was.
  if (count > 0) {
    Ui_LvSelect(dlg, kList, 0, true);
    Ui_SetFocus(dlg, kList);
  }
}

void EvtLog_FillFilterCombo(UiHandle dlg, int comboId, int32_t count, const std::vector<std::string>& texts) {
  Ui_ComboSetExtendedUi(dlg, comboId, true);
  Ui_ListClear(dlg, comboId);
  // The date and event boxes have fixed contents, so the count and the texts passed in do not
  // matter for them.
  if (comboId == IDC_COMBOBOX_EvtLog_DateRange) {
    for (const char* t : kDateRanges) Ui_ListAdd(dlg, comboId, t);
    return;
  }
  if (comboId == IDC_COMBOBOX_EvtLog_Event || comboId == IDC_COMBOBOX_EvtLog_Exclude) {
    for (const char* t : kEventNames) Ui_ListAdd(dlg, comboId, t);
    return;
  }
  // Entry 0 is skipped, and the size check protects against a count larger than the list.
  for (int32_t i = 1; i <= count && static_cast<size_t>(i) < texts.size(); ++i) {
    std::string t = texts[static_cast<size_t>(i)];
    // Blanks around facility names are trimmed from entry 2 on. Entry 1 is " No Selection", whose
    // leading blank must survive because EvtLog_LoadFilterLists compares the chosen text with it.
    if (comboId == IDC_COMBOBOX_EvtLog_Facility && i >= 2) {
      const size_t a = t.find_first_not_of(' ');
      const size_t b = t.find_last_not_of(' ');
      t = a == std::string::npos ? std::string() : t.substr(a, b - a + 1);
    }
    Ui_ListAdd(dlg, comboId, t);
  }
}

void EvtLog_LoadFilterLists(UiHandle dlg, int comboId, EventFilter& filter) {
  std::string error;
  int32_t id = 0;
  const bool company = comboId == IDC_COMBOBOX_EvtLog_Company;
  const std::string chosen = Cut31(ChosenText(dlg, comboId));
  // The group depends on both company and facility, so either choice makes it stale. A new company
  // also drops the facility just below.
  filter.GroupId = 0;
  gEventFilterConds[kCondGroup].clear();
  if (company) {
    filter.CompanyName = chosen;
    filter.FacilityId = 0;
    gEventFilterConds[kCondFacility].clear();
  } else {
    filter.FacilityName = chosen;
  }
  const int below = company ? IDC_COMBOBOX_EvtLog_Facility : IDC_COMBOBOX_EvtLog_VehModel;
  // No selection needs no query: the number becomes 0 and the boxes below go back to their first
  // entry, though they keep their contents.
  if (chosen == kEvtLogNoSelection) {
    if (company) {
      filter.CompanyId = 0;
      SelectFirst(dlg, IDC_COMBOBOX_EvtLog_Facility);
    } else {
      filter.FacilityId = 0;
    }
    SelectFirst(dlg, IDC_COMBOBOX_EvtLog_VehModel);
  } else {
    // Read before the number is updated; it is used just in the facility lookup, where the company
    // is already settled.
    const std::string co = std::to_string(filter.CompanyId);
    // The chosen name is turned into its number first, because the list for the next box is
    // selected by number.
    const int32_t r = company
                          ? Sql_Select_Co_Id(gDbHandles, "SELECT Co_Id FROM company_tbl WHERE Co_Name=?;", {chosen}, id, error)
                          : Sql_Select_Co_Id(gDbHandles, "SELECT Facility FROM facility_tbl WHERE Co_Id=" + co +
                                                             " AND Faclty_txt=?;", {chosen}, id, error);
    // A name that is not found filters nothing: its number stays 0.
    if (company)
      filter.CompanyId = r == 1 ? static_cast<uint16_t>(id) : 0;
    else
      filter.FacilityId = r == 1 ? static_cast<uint32_t>(id) : 0;
    std::vector<std::string> names(2, "");
    int32_t n = 0;
    // Without a number there is nothing to list, so the next box is filled with " No Selection"
    // alone.
    if (r == 1) {
      const std::string query = company ? "SELECT Faclty_txt FROM facility_tbl WHERE Co_Id=" +
                                              std::to_string(filter.CompanyId) + ";"
                                        : "SELECT Veh_txt FROM veh_descr_tbl WHERE Co_Id=" +
                                              std::to_string(filter.CompanyId) +
                                              " AND Facility=" + std::to_string(filter.FacilityId) + ";";
      if (Sql_Select_Count(gDbHandles, query, {}, names, n, error, 1) != 1) n = 0;
    }
    // The read may have changed the size of the list, so entry 1 is made sure of before it is
    // written.
    if (names.size() < 2) names.resize(2);
    names[1] = kEvtLogNoSelection;
    // The box below gets its new contents and goes back to the first entry, so it cannot show a
    // name that belongs to the previous parent.
    EvtLog_FillFilterCombo(dlg, below, n + 1, names);
    SelectFirst(dlg, below);
    Ui_Enable(dlg, below, true);
    if (company) {
      filter.FacilityName = kEvtLogNoSelection;
      SelectFirst(dlg, IDC_COMBOBOX_EvtLog_VehModel);
    } else {
      filter.VehicleModel = kEvtLogNoSelection;
    }
  }
  // Built last, when the number is final in every branch; a number of 0 removes the condition.
  if (company)
    gEventFilterConds[kCondCompany] = NumberCond("Co_Id=", filter.CompanyId);
  else
    gEventFilterConds[kCondFacility] = NumberCond("Facility=", filter.FacilityId);
}

void EvtLog_ShowSource(UiHandle dlg) {
  const bool db = gDbEventsFromDb == 1;
  Ui_SetText(dlg, IDC_LABEL_EvtLog_Source, db ? "Using dB" : "Using File");
  // The filters shape the database query and do nothing for records from a file or the ECM, so
  // they are disabled for those.
  for (int id : kFilterIds) Ui_Enable(dlg, id, db);
  for (int id : {IDC_CHECKBOX_EvtLog_VehFilter, IDC_CHECKBOX_EvtLog_OperFilter}) {
    if (!db) Ui_SetCheck(dlg, id, false);
    Ui_Enable(dlg, id, db);
  }
  // Unchecking the boxes does not clear what they stored, so the flags and conditions are reset
  // here. Otherwise the next Open dB would still filter by an ID that no longer looks active.
  if (!db) {
    gEventFilter.VehicleFilterOn = 0;
    gEventFilter.OperatorFilterOn = 0;
    gEventFilterConds[kCondVehicle].clear();
    gEventFilterConds[kCondOperator].clear();
  }
}

intptr_t EvtLog_WindowCB(UiHandle dlg, const UiEvent& ev) {
  switch (ev.msg) {
    case UiMsg_Init: StartUp(dlg); break;
    case UiMsg_Command: Command(dlg, ev); break;
    case UiMsg_Notify: Notify(dlg, ev); break;
    default: break;
  }
  return 0;
}

int EvtLog_Window(UiHandle parent) {
  const UiHandle dlg = Ui_DialogCreate(parent, kEventLogDialog, EvtLog_WindowCB);
  Ui_SetDialogColors(dlg, kEventLogGrey, UiColor_Default);
  Ui_AddControls(dlg, kEventLogTable);
  // The columns need the list control, which the line before has just created.
  EvtLog_InitColumns(dlg, IDC_LISTVIEW_EvtLog_Events);
  const UiFont f1{"Arial", gFont1Points, gFont1Bold != 0};
  const UiFont f2{"Arial", gFont2Points, gFont2Bold != 0};
  const UiFont f3{"Arial", gFont3Points, gFont3Bold != 0};
  for (int id : kFont1Ids) Ui_SetFont(dlg, id, f1);
  for (int id : kFont3Ids) Ui_SetFont(dlg, id, f3);
  // Buttons are found by their kind, so a new one in the table gets its font without a change
  // here. Other controls have to be added to a font list above.
  for (const UiControl& c : kEventLogTable)
    if (c.kind == UiKind_Button) Ui_SetFont(dlg, c.id, f2);
  Ui_SetFont(dlg, IDC_LABEL_EvtLog_Title, UiFont{"Arial", gFont6Points, gFont6Bold != 0});
  Ui_SetColors(dlg, IDC_LABEL_EvtLog_Title, kEventLogWhite, kEventLogRed);
  Ui_SetColors(dlg, IDC_LABEL_EvtLog_Source, UiColor_Default, kBlue);
  for (int id : {IDC_LINE_EvtLog_LeftEdge, IDC_LINE_EvtLog_RightEdge, IDC_LINE_EvtLog_ButtonStrip})
    Ui_SetColors(dlg, id, kEventLogWhite, UiColor_Default);
  // Blocks until Command ends the dialog, and the loaded records stay in the globals after it
  // returns.
  return Ui_DialogModal(dlg);
}
