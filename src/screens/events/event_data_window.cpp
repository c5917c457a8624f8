// The event data window: its control table, the opening (caption, VIN, the
// codes table, the icons, the four pages, the header and the pages' values)
// and the page buttons.
#include "screens/events/event_data_window.h"

#include "app/app_state.h"
#include "events/sql_access.h"
#include "foundation/format_mask.h"
#include "platform/sys/folders.h"
#include "platform/sys/message_box.h"
#include "screens/events/event_log_window.h"

// Shows one event, gSelectedEvent, in a modal window: a header row above four child pages that
// share one area, of which at most one is visible. EvtData_Window creates the dialog and its
// controls, and on UiMsg_Init the callback runs Opening, which gets the VIN, loads codes and
// icons, builds the pages hidden, decodes the event's tags and then fills header and pages. The
// page buttons afterwards only hide one page and show another, with gEventDataView holding the
// current page number. The page handles live in globals that are cleared when the window is
// destroyed, while the VIN cache and the image list outlast it.
VinCacheRec VinCache;
std::string gEvtVinText;
// Indexed by page number 1 to 4, so slot 0 stays unused.
std::array<UiHandle, 5> gEvtDataPages = {};
UiImageList gEvtImageList = 0;
// Icon numbers count from 1; 0 means the icon could not be loaded.
int32_t gEvtIconRedX = 0;
int32_t gEvtIconCaution = 0;
UiHandle gEvtFocusCtl = 0;

namespace {

constexpr UiColor kEventDataGrey = Ui_Rgb(219, 219, 219);
constexpr UiColor kWhite = Ui_Rgb(255, 255, 255);
constexpr UiColor kRed = Ui_Rgb(255, 0, 0);

constexpr uint32_t kBox = UiS_Border | UiS_ReadOnly | UiS_Center;
constexpr int kHeadW = 70, kHeadPitch = 74, kHeadX = 6;
// Left edge of header column k: column 7 starts at 6 + 7 * 74 = 524 and ends at 594, inside the
// dialog's width of 600. The pitch leaves a gap of 4 between boxes.
constexpr int HeadX(int k) { return kHeadX + k * kHeadPitch; }

const UiControl kTable[] = {
    {IDC_LABEL_EvtData_Title, UiKind_Label, UiS_Center | UiS_VCenter, "Event Data Window", 0, 0, 600, 14},
    {IDC_LABEL_EvtData_MainEvent + 0, UiKind_Label, UiS_Center, "Main Event", HeadX(0), 19, kHeadW, 10},
    {IDC_LABEL_EvtData_MainEvent + 1, UiKind_Label, UiS_Center, "Event Param", HeadX(1), 19, kHeadW, 10},
    {IDC_LABEL_EvtData_MainEvent + 2, UiKind_Label, UiS_Center, "Facility", HeadX(2), 19, kHeadW, 10},
    {IDC_LABEL_EvtData_MainEvent + 3, UiKind_Label, UiS_Center, "Operator ID", HeadX(3), 19, kHeadW, 10},
    {IDC_LABEL_EvtData_MainEvent + 4, UiKind_Label, UiS_Center, "User Auth", HeadX(4), 19, kHeadW, 10},
    {IDC_LABEL_EvtData_MainEvent + 5, UiKind_Label, UiS_Center, "Date", HeadX(5), 19, kHeadW, 10},
    {IDC_LABEL_EvtData_MainEvent + 6, UiKind_Label, UiS_Center, "Time", HeadX(6), 19, kHeadW, 10},
    {IDC_LABEL_EvtData_MainEvent + 7, UiKind_Label, UiS_Center, "Event Data", HeadX(7), 19, kHeadW, 10},
    {IDC_EDIT_EvtData_MainEvent, UiKind_Edit, kBox, "", HeadX(0), 30, kHeadW, 12},
    {IDC_EDIT_EvtData_EventParam, UiKind_Edit, kBox, "", HeadX(1), 30, kHeadW, 12},
    {IDC_EDIT_EvtData_Facility, UiKind_Edit, kBox, "", HeadX(2), 30, kHeadW, 12},
    {IDC_EDIT_EvtData_OperatorId, UiKind_Edit, kBox, "", HeadX(3), 30, kHeadW, 12},
    {IDC_EDIT_EvtData_UserAuth, UiKind_Edit, kBox, "", HeadX(4), 30, kHeadW, 12},
    {IDC_EDIT_EvtData_Date, UiKind_Edit, kBox, "", HeadX(5), 30, kHeadW, 12},
    {IDC_EDIT_EvtData_Time, UiKind_Edit, kBox, "", HeadX(6), 30, kHeadW, 12},
    {IDC_EDIT_EvtData_EventData, UiKind_Edit, kBox, "", HeadX(7), 30, kHeadW, 12},
    {IDC_LABEL_EvtData_Vehicle, UiKind_Label, UiS_Right, "Vehcile ID / VIN", HeadX(0), 48, kHeadW, 10},
    {IDC_EDIT_EvtData_VehicleId, UiKind_Edit, kBox, "", HeadX(1), 46, kHeadW, 12},
    {IDC_EDIT_EvtData_Vin, UiKind_Edit, UiS_Border | UiS_ReadOnly, "", HeadX(2), 46, HeadX(4) - HeadX(2) - 4, 12},
    {IDC_LABEL_EvtData_HrMeter, UiKind_Label, UiS_Right, "Hr Meter", HeadX(6), 48, kHeadW, 10},
    {IDC_EDIT_EvtData_HrMeter, UiKind_Edit, kBox, "", HeadX(7), 46, kHeadW, 12},
    {IDC_LINE_EvtData_Rule, UiKind_Frame, 0, "", 0, 64, 600, 1},
    {IDC_LINE_EvtData_ButtonStrip, UiKind_Rect, 0, "", 0, 349, 600, 30},
    {IDC_BUTTON_EvtData_CheckEng, UiKind_Button, UiS_TabStop, "Check Eng", 10, 354, 70, 20},
    {IDC_BUTTON_EvtData_CheckList, UiKind_Button, UiS_TabStop, "Check List", 90, 354, 70, 20},
    {IDC_BUTTON_EvtData_Params, UiKind_Button, UiS_TabStop, "Critical, Alarm, Impact, Aux", 170, 354, 125, 20},
    {IDC_BUTTON_EvtData_MaintCodes, UiKind_Button, UiS_TabStop, "Maint, Codes, Prod, Schedl", 305, 354, 125, 20},
    {IDC_BUTTON_EvtData_Exit, UiKind_Button, UiS_TabStop | UiS_Default, "Exit", 520, 354, 70, 20},
    {IDC_LINE_EvtData_LeftEdge, UiKind_Rect, 0, "", 0, 0, 3, 379},
    {IDC_LINE_EvtData_RightEdge, UiKind_Rect, 0, "", 597, 0, 3, 379},
};
const UiDialogDef kDialog = {"Event Data Window  -  Company, Facility  -  Vehicle", 0, 0, 600, 379,
                             UiD_Caption | UiD_SysMenu | UiD_MinimizeBox | UiD_Center, nullptr, 0};
// All four pages take this same rectangle. It ends at 68 + 275 = 343, just above the button strip,
// which starts at 349.
const UiDialogDef kPage = {"", 5, 68, 590, 275, UiD_Child, nullptr, 0};

using PageBuilder = void (*)(UiHandle);
// Entry k builds page k, so the order must match the numbers PageOfButton returns. The null entry
// 0 is never called, because Opening counts from 1.
const PageBuilder kPageBuilders[5] = {nullptr, EvtPage_Params_Build, EvtPage_MaintCodes_Build,
                                      EvtPage_CanFaults_Build, EvtPage_ChkList_Build};

// The page button's page number, 0 for any other control.
int PageOfButton(int id) {
  switch (id) {
    case IDC_BUTTON_EvtData_Params: return 1;
    case IDC_BUTTON_EvtData_MaintCodes: return 2;
    case IDC_BUTTON_EvtData_CheckEng: return 3;
    case IDC_BUTTON_EvtData_CheckList: return 4;
    default: return 0;
  }
}

bool ValidPage(int32_t p) { return p >= 1 && p <= 4; }

// Leaves the VIN to show in gEvtVinText. Events that did not come from the database use the VIN of
// the log header; for the others the last VIN found is reused while company, facility and vehicle
// all match, and only otherwise is the database asked.
void TakeVin(const EvtRecord& r) {
  if (gDbEventsFromDb == 0) {
    gEvtVinText = gEventLogHeader.Vin.substr(0, kEventHeaderTextMax);
    return;
  }
  // An empty cached VIN never counts as a match, even when the three keys agree.
  if (VinCache.CompanyId == r.CompanyId && VinCache.Facility == r.FacilityCode &&
      VinCache.VehicleId == r.VehicleId && !VinCache.Vin.empty()) {
    gEvtVinText = VinCache.Vin;
    return;
  }
  std::vector<std::string> rows;
  int32_t n = 0;
  std::string error;
  const int32_t got = Sql_Select_Count(gDbHandles, "SELECT VIN FROM vin_tbl WHERE Co_Id=? AND Facility=? AND Veh_Id=?;",
                                       {std::to_string(r.CompanyId), std::to_string(r.FacilityCode),
                                        std::to_string(r.VehicleId)},
                                       rows, n, error, 2);
  // The VIN is taken from rows[1], so a result needs at least two elements besides a row count
  // above 0.
  if (got == 1 && n > 0 && rows.size() > 1) {
    gEvtVinText = VinCache.Vin = rows[1].substr(0, kEventHeaderTextMax);
  } else {
    // No VIN for the vehicle: the box stays empty, and the next opening
    // for it asks again.
    VinCache.Vin.clear();
    gEvtVinText.clear();
  }
  // The keys are stored after a failed lookup too. That is harmless to later lookups because the
  // VIN beside them is then empty.
  VinCache.CompanyId = r.CompanyId;
  VinCache.Facility = r.FacilityCode;
  VinCache.VehicleId = r.VehicleId;
}

// The two list icons, from the current folder, else the data folders.
int32_t LoadIcon(const char* name) {
  std::string path = Sys_FileExists(name) ? std::string(name) : std::string();
  if (path.empty()) path = Sys_SearchPath(Sys_DataFolder() + ";" + Sys_DataFolderOld(), name);
  const int index = path.empty() ? -1 : Ui_ImageListAddFile(gEvtImageList, path);
  // Shifts the list's index, which counts from 0, up by one so that 0 is free to mean a missing
  // file or a failed add: index 0 becomes icon 1.
  return index < 0 ? 0 : index + 1;
}

void LoadIcons() {
  // The list of the previous opening is released here rather than when the window closes, so at
  // most one list exists at a time.
  if (gEvtImageList) Ui_ImageListDestroy(gEvtImageList);
  gEvtImageList = Ui_ImageListCreate(17, 15);
  gEvtIconRedX = LoadIcon("Red_x.bmp");
  gEvtIconCaution = LoadIcon("Caution_icon.bmp");
  if (gEvtIconRedX == 0 || gEvtIconCaution == 0)
    Msg_Box("An Icon file is missing ", "Missing File", MsgBox_IconError);
}

void ShowHeader(UiHandle dlg, const EvtRecord& r) {
  // Without a main event there is nothing to show, and every header box stays blank as it was
  // created.
  if (r.MainEvent == 0) return;
  Ui_SetText(dlg, IDC_EDIT_EvtData_MainEvent, EvtLog_EventName(1, r.MainEvent, r.SubEvent));
  Ui_SetText(dlg, IDC_EDIT_EvtData_EventParam, EvtLog_EventName(2, r.MainEvent, r.SubEvent));
  Ui_SetText(dlg, IDC_EDIT_EvtData_Facility, Format_Mask(r.FacilityCode, "###,###,##0"));
  Ui_SetText(dlg, IDC_EDIT_EvtData_OperatorId, Format_Mask(r.OperatorId, "###,###,##0"));
  Ui_SetText(dlg, IDC_EDIT_EvtData_UserAuth, Format_Mask(r.UserAuth, "##0"));
  Ui_SetText(dlg, IDC_EDIT_EvtData_Date, EvtData_DateText(r.Month, r.Day, r.Year));
  // The record is shown to the minute; the seconds are a fixed "00".
  Ui_SetText(dlg, IDC_EDIT_EvtData_Time, Format_Mask(r.Hour, "00") + ":" + Format_Mask(r.Minute, "00") + ":00");
  std::string data;
  // The Event Data box depends on the event: main event 2 shows the impact value, main event 3
  // with sub-event 3 the renewal date, and any other the record's own number. The first two come
  // from EvtTagBuffers, which is why Opening decodes the tags before it calls this.
  if (r.MainEvent == 2)
    data = Format_Mask(EvtTagBuffers.ImpactG, "###.00");
  else if (r.MainEvent == 3 && r.SubEvent == 3)
    data = EvtTagBuffers.RenewalDate;
  else
    data = Format_Mask(r.EventData, "####0");
  Ui_SetText(dlg, IDC_EDIT_EvtData_EventData, data);
  // A vehicle id of 0 leaves both boxes blank, even if a VIN was found.
  if (r.VehicleId != 0) {
    Ui_SetText(dlg, IDC_EDIT_EvtData_VehicleId, Format_Mask(r.VehicleId, "##,##0"));
    Ui_SetText(dlg, IDC_EDIT_EvtData_Vin, gEvtVinText);
  }
  // The meter counts in thousandths of an hour: 1234567 is shown as 1,234.567. A reading of 0
  // leaves the box blank.
  if (r.HourMeter != 0)
    Ui_SetText(dlg, IDC_EDIT_EvtData_HrMeter, Format_Mask(Real(r.HourMeter) / 1000, "#,###,###,###,0.000"));
}

void Opening(UiHandle dlg) {
  const EvtRecord& r = gSelectedEvent;
  Ui_SetCaption(dlg, "Event Data Window  -  " + gEventLogHeader.SelCompanyName + ", " +
                         gEventLogHeader.SelFacilityName + "  -  " + gEventLogHeader.SelVehicleModel);
  // The reads of the database wait the way the event log window's do: the
  // window goes on answering, and its title says how long they have waited.
  {
    // The inner block ends the wait display as soon as the VIN is there, before the codes, icons
    // and pages are set up.
    const SqlWaitShown wait(dlg, IDC_LABEL_EvtData_Title, kEvtLogReading);
    TakeVin(r);
  }
  // Must come before CanCodes_MarkEvent, since loading rebuilds the table and with it drops every
  // mark. The result is not needed: on failure the earlier table stays with its marks cleared, and
  // the window still opens.
  CanCodes_Load();
  LoadIcons();
  for (int k = 1; k <= 4; ++k) {
    // Created without a handler; the parameter page builders install their own and send it
    // UiMsg_Init themselves.
    const UiHandle page = Ui_DialogCreate(dlg, kPage, nullptr);
    Ui_SetDialogColors(page, kEventDataGrey, UiColor_Default);
    kPageBuilders[k](page);
    // Each page is hidden once built, so the four do not show on top of one another; the chosen
    // one is shown after the tags are decoded.
    Ui_ShowDialog(page, false);
    gEvtDataPages[static_cast<size_t>(k)] = page;
  }
  EvtTags_Decode(r);
  // With a view outside 1 to 4 no page is shown until a page button is clicked.
  if (ValidPage(gEventDataView)) Ui_ShowDialog(gEvtDataPages[static_cast<size_t>(gEventDataView)], true);
  ShowHeader(dlg, r);
  EvtTags_ShowValues();
  {
    const SqlWaitShown wait(dlg, IDC_LABEL_EvtData_Title, kEvtLogReading);
    EvtTags_CheckList(r);
  }
  EvtTags_FaultEvent(r);
  // Needs page 3 built, the codes loaded and the tags decoded, so it closes the sequence.
  CanCodes_MarkEvent(gEvtDataPages[3]);
}

}  // namespace

std::string EvtData_DateText(int month, int day, int year2000) {
  // The year is an offset from 2000: month 3, day 7, year 24 gives "03-07-2024".
  return Format_Mask(month, "00") + "-" + Format_Mask(day, "00") + "-" + Format_Mask(2000 + year2000, "0000");
}

intptr_t EvtData_WindowCB(UiHandle dlg, const UiEvent& ev) {
  switch (ev.msg) {
    case UiMsg_Init: Opening(dlg); break;
    case UiMsg_Activate:
      // Code 0 means the window is losing activation: the focused control is remembered, then
      // given the focus back at the next activation. The handle is cleared after use, so it is
      // restored once.
      if (ev.code == 0) {
        gEvtFocusCtl = Ui_FocusHandle();
      } else if (gEvtFocusCtl) {
        Ui_SetFocusHandle(gEvtFocusCtl);
        gEvtFocusCtl = 0;
      }
      break;
    case UiMsg_Command: {
      // Id 2 closes the window whatever its code, while the Exit button does so only on a click.
      if (ev.id == 2 || (ev.id == IDC_BUTTON_EvtData_Exit && ev.code == UiCode_Clicked)) {
        Ui_EndDialog(dlg, 0);
        break;
      }
      // While a read waits, the pages stay as they are (a close takes
      // effect once it has ended).
      const int page = PageOfButton(ev.id);
      if (page == 0 || ev.code != UiCode_Clicked || Sql_Waiting()) break;
      // The old page is hidden before gEventDataView changes, as that number is the only record of
      // which page is visible. Clicking the current page's button hides it and shows it again.
      if (ValidPage(gEventDataView)) Ui_ShowDialog(gEvtDataPages[static_cast<size_t>(gEventDataView)], false);
      gEventDataView = page;
      Ui_ShowDialog(gEvtDataPages[static_cast<size_t>(page)], true);
      break;
    }
    case UiMsg_Destroy:
      // Drops the handles of pages that go away with the window. gEventDataView is left as it is,
      // so the page choice is not lost here.
      gEvtDataPages = {};
      gEvtFocusCtl = 0;
      break;
    default: break;
  }
  return 0;
}

int EvtData_Window(UiHandle parent) {
  const UiHandle dlg = Ui_DialogCreate(parent, kDialog, EvtData_WindowCB);
  Ui_SetDialogColors(dlg, kEventDataGrey, UiColor_Default);
  Ui_AddControls(dlg, kTable);
  const UiFont f1{"Arial", gFont1Points, gFont1Bold != 0};
  const UiFont f2{"Arial", gFont2Points, gFont2Bold != 0};
  for (const UiControl& c : kTable) {
    if (c.kind == UiKind_Button) Ui_SetFont(dlg, c.id, f2);
    else if (c.kind == UiKind_Label || c.kind == UiKind_Edit) Ui_SetFont(dlg, c.id, f1);
  }
  // Has to follow the loop, which gives every label the ordinary font, this title included.
  Ui_SetFont(dlg, IDC_LABEL_EvtData_Title, UiFont{"Arial", gFont6Points, gFont6Bold != 0});
  Ui_SetColors(dlg, IDC_LABEL_EvtData_Title, kWhite, kRed);
  for (int id : {IDC_LINE_EvtData_ButtonStrip, IDC_LINE_EvtData_LeftEdge, IDC_LINE_EvtData_RightEdge})
    Ui_SetColors(dlg, id, kWhite, UiColor_Default);
  return Ui_DialogModal(dlg);
}
