// The event data window: one event of the event log window in detail. A
// header of the event's own fields above four pages, one shown at a time:
//   page 1  "Critical, Alarm, Impact, Aux"   parameter page (event_data_pages.cpp)
//   page 2  "Maint, Codes, Prod, Schedl"     parameter page (event_data_pages.cpp)
//   page 3  the CAN diagnostic codes list    (event_list_pages.cpp, can_codes.cpp)
//   page 4  the inspection check list        (event_list_pages.cpp)
// What the event puts into the pages is decoded from its tags
// (event_tags.cpp). Everything is computed once, when the window opens; it
// edits nothing.
//
// The window shows gSelectedEvent, the record the event log window chose
// (event_log_window.h), with the names of that row in gEventLogHeader's
// SelCompanyName, SelFacilityName and SelVehicleModel.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "events/event_records.h"
#include "foundation/real.h"
#include "platform/ui/ui.h"

// ---- The window ----

enum : int {
  IDC_LABEL_EvtData_Title = 3560,
  // Header row 1: eight labels, then their eight boxes.
  IDC_LABEL_EvtData_MainEvent = 3561,
  IDC_EDIT_EvtData_MainEvent = 3569,
  IDC_EDIT_EvtData_EventParam = 3570,
  IDC_EDIT_EvtData_Facility = 3571,
  IDC_EDIT_EvtData_OperatorId = 3572,
  IDC_EDIT_EvtData_UserAuth = 3573,
  IDC_EDIT_EvtData_Date = 3574,
  IDC_EDIT_EvtData_Time = 3575,
  IDC_EDIT_EvtData_EventData = 3576,
  IDC_LABEL_EvtData_Vehicle = 3577,
  IDC_EDIT_EvtData_VehicleId = 3578,
  IDC_EDIT_EvtData_Vin = 3579,
  IDC_LABEL_EvtData_HrMeter = 3580,
  IDC_EDIT_EvtData_HrMeter = 3581,
  IDC_LINE_EvtData_Rule = 3582,
  IDC_LINE_EvtData_ButtonStrip = 3583,
  IDC_BUTTON_EvtData_CheckEng = 3584,
  IDC_BUTTON_EvtData_CheckList = 3585,
  IDC_BUTTON_EvtData_Params = 3586,
  IDC_BUTTON_EvtData_MaintCodes = 3587,
  IDC_BUTTON_EvtData_Exit = 3588,
  IDC_LINE_EvtData_LeftEdge = 3589,
  IDC_LINE_EvtData_RightEdge = 3590,
};

// The VIN of the last database lookup and its key.
struct VinCacheRec {
  uint16_t CompanyId = 0;
  uint32_t Facility = 0;
  uint16_t VehicleId = 0;
  std::string Vin;
};
extern VinCacheRec VinCache;
extern std::string gEvtVinText;

extern std::array<UiHandle, 5> gEvtDataPages;  // pages 1 to 4
extern UiImageList gEvtImageList;
extern int32_t gEvtIconRedX;     // 1-based image numbers, 0 when not loaded
extern int32_t gEvtIconCaution;
extern UiHandle gEvtFocusCtl;

int EvtData_Window(UiHandle parent);
intptr_t EvtData_WindowCB(UiHandle dlg, const UiEvent& ev);

// ---- Pages 1 and 2: the parameter pages ----

enum : int {
  // Page 1, "Critical Parameters".
  IDC_EDIT_EvtP1_CheckEngineLamp = 3603,
  IDC_CHECKBOX_EvtP1_Inching = 3604,
  IDC_EDIT_EvtP1_Coolant = 3611,  // each row: caption, value box (here), indicator (+1)
  IDC_EDIT_EvtP1_OilPres = 3614,
  IDC_EDIT_EvtP1_TransTemp = 3617,
  IDC_EDIT_EvtP1_Fuel = 3620,
  IDC_EDIT_EvtP1_Battery = 3623,
  IDC_EDIT_EvtP1_Soot = 3626,
  IDC_EDIT_EvtP1_Odometer = 3629,
  IDC_EDIT_EvtP1_FuelUsed = 3631,
  IDC_EDIT_EvtP1_IdleTime = 3633,
  // "Alarm Parameters": three indicator rows, three value rows.
  IDC_EDIT_EvtP1_AirCleanerLamp = 3643,
  IDC_EDIT_EvtP1_BrakeFluidLamp = 3645,
  IDC_EDIT_EvtP1_LpgLamp = 3647,
  IDC_EDIT_EvtP1_CoolantLevel = 3649,
  IDC_EDIT_EvtP1_OilLevel = 3652,
  IDC_EDIT_EvtP1_TransFluid = 3655,
  // "Impact".
  IDC_LABEL_EvtP1_Impact = 3662,
  IDC_EDIT_EvtP1_Impact = 3663,
  IDC_EDIT_EvtP1_ImpactLamp = 3664,
  // "Aux Parameters".
  IDC_CHECKBOX_EvtP1_SeatBelt = 3672,
  IDC_CHECKBOX_EvtP1_SeatSwitch = 3673,
  IDC_CHECKBOX_EvtP1_FootBrake = 3674,
  IDC_EDIT_EvtP1_Gear = 3676,
  IDC_EDIT_EvtP1_LandSpeed = 3678,
  IDC_EDIT_EvtP1_Throttle = 3680,
  IDC_EDIT_EvtP1_Tach = 3682,
  IDC_EDIT_EvtP1_Steering = 3684,
  // The check-list strip of page 1 (page 2's: the same offsets from 3792).
  IDC_LABEL_EvtP1_Strip = 3690,
  IDC_EDIT_EvtP1_FirstItem = 3692,
  IDC_EDIT_EvtP1_TotalItems = 3694,
  IDC_EDIT_EvtP1_BitLine = 3695,
  // Page 2: indicators of "Run Hours" (3720 + j) and "Calendar Time"
  // (3740 + j), j = 0 "Monthly" .. 6 "Custom 2"; "Productivity" value boxes
  // 3753 + 2k; "Codes/Faults" captions 3772 + 2k and indicators 3773 + 2k.
  IDC_EDIT_EvtP2_RunHoursLamp = 3720,
  IDC_EDIT_EvtP2_CalendarLamp = 3740,
  IDC_EDIT_EvtP2_Productivity = 3753,
  IDC_LABEL_EvtP2_Fault = 3772,
  IDC_LABEL_EvtP2_Strip = 3792,
  IDC_EDIT_EvtP2_FirstItem = 3794,
  IDC_EDIT_EvtP2_TotalItems = 3796,
  IDC_EDIT_EvtP2_BitLine = 3797,
};
// The rows of "Codes/Faults", top to bottom (index k of the ids above).
enum EvtFaultRow : int {
  kFaultCan2,
  kFaultBigQuillCan,
  kFaultMasterCan,
  kFaultSlaveCan,
  kFaultArdoCan,
  kFaultArdoApps,
  kFaultClockBattery,
  kFaultEmail,
  kFaultMqtt,
  kFaultWifi,
  kFaultRowCount,
};
constexpr int EvtP2_FaultLamp(int row) { return IDC_LABEL_EvtP2_Fault + 2 * row + 1; }

void EvtPage_Params_Build(UiHandle page);
void EvtPage_MaintCodes_Build(UiHandle page);
// The control table of page 1 or 2 (empty for another page).
std::vector<UiControl> EvtPage_Table(int page);
intptr_t EvtPage_Params_Callback(UiHandle page, const UiEvent& ev);
intptr_t EvtPage_MaintCodes_Callback(UiHandle page, const UiEvent& ev);

// ---- Pages 3 and 4: the CAN codes and the check list ----

enum : int {
  IDC_LABEL_EvtP3_Title = 3800,
  IDC_LISTVIEW_EvtP3_Codes = 3801,
  IDC_LABEL_EvtP3_Total = 3802,
  IDC_EDIT_EvtP3_Total = 3803,
  IDC_LABEL_EvtP4_Title = 3810,
  IDC_LISTVIEW_EvtP4_Items = 3811,
  IDC_LABEL_EvtP4_Total = 3812,
  IDC_EDIT_EvtP4_Total = 3813,
};

void EvtPage_CanFaults_Build(UiHandle page);
void EvtPage_ChkList_Build(UiHandle page);
intptr_t EvtPage_CanFaults_Callback(UiHandle page, const UiEvent& ev);
intptr_t EvtPage_ChkList_Callback(UiHandle page, const UiEvent& ev);
void CanFaultList_Columns(UiHandle page, int listId);
void ChkList_Columns(UiHandle page, int listId);
// Fill the page's list with entries (items) 1 to count; 0 empties it.
void CanFaultList_Fill(UiHandle page, int32_t count);
void ChkList_Fill(UiHandle page, int32_t count);
// A list's scroll to the row of a 1-based number (0: none) and its total.
void EvtList_ShowMarks(UiHandle page, int listId, int totalId, int32_t firstMarked, int32_t marked);

// ---- The CAN diagnostic codes table ----

struct CanCodeEntry {
  std::string CodeKey;   // 5 characters, blank-padded
  std::string CodeText;  // 60 characters, blank-padded
  int32_t Active = 0;
};
extern std::vector<CanCodeEntry> gCanCodes;  // entries 1 to gCanCodeCount
extern int32_t gCanCodeCount;
extern int32_t gCanCodeFirstActive;
extern int32_t gCanCodeActiveCount;

constexpr const char* kCanCodesFile = "Generic_CAN_Diagnostics.txt";

// The diagnostic tag of each node (tag types 19 to 25) the shown event
// carries: its first 10 bytes. The flags are cleared at each opening.
struct EvtDiagMask {
  int32_t Present = 0;
  std::array<uint8_t, 10> Bytes = {};
};
constexpr int kEvtDiagFirst = 19, kEvtDiagLast = 25;
extern std::array<EvtDiagMask, kEvtDiagLast - kEvtDiagFirst + 1> gEvtDiagMasks;

// Builds the table from the lines of a codes file (file order; lines whose
// first character is a digit are section headings).
void CanCodes_FromLines(const std::vector<std::string>& lines);
// Finds the codes file along the data folders and builds the table; a
// missing file says so and keeps the table, its marks cleared. True when read.
bool CanCodes_Load();
// Marks the entries the diagnostic masks address, counts them and refills
// page 3 (scroll and total).
void CanCodes_MarkEvent(UiHandle page3);

// ---- Tags and page values ----

// The last tag of each kind met in a shown event (kept for the program's run).
struct EvtTagBuffer {
  EventTag Tag;
  uint16_t SubEvent = 0;   // kept with Crit_Par, Alrm_Par and OSHA_Chk
  uint16_t EventData = 0;  // low 16 bits, likewise
};
struct EvtTagBuffersRec {
  EvtTagBuffer Producty, Maint, MiscParm, CritPar, CritPar2, AlrmPar, OshaChk;
  Real ImpactG = 0;
  std::string RenewalDate;
  uint16_t FaultWord = 0;
};
extern EvtTagBuffersRec EvtTagBuffers;
// Presence in the shown event (cleared at each opening).
struct EvtTagPresence {
  bool Producty = false, Maint = false, MiscParm = false, CritPar = false, AlrmPar = false;
};
extern EvtTagPresence gEvtTagPresent;
extern int32_t gChkListFirstFlagged;
extern int32_t gChkListFlaggedCount;

// The opening's four steps, in this order, with the pages built.
void EvtTags_Decode(const EvtRecord& r);      // main event values and tags; may set gEventDataView
void EvtTags_ShowValues();                     // pages 1 and 2 from the buffers
void EvtTags_CheckList(const EvtRecord& r);   // the check list of page 4
void EvtTags_FaultEvent(const EvtRecord& r);  // the fault word's indicators

// Formats of the header.
std::string EvtData_DateText(int month, int day, int year2000);
