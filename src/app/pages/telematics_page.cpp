// The telematics page: its controls, its buttons and its command table
// (telematics_page.h).
//
// Layout (dialog units of the page): the Current column x 8 to 233, the
// white band x 236 to 316 (the title "TeleMatics WiFi" at its top, the
// buttons under it, one every 25 units), the New column x 320 to 545; in
// each column four framed groups of 50 units, one every 56 from y 16, each
// with its title strip, its enable box, its settings box (indented) and a
// side label right of the enable box; under the groups the clock boxes and
// the firmware line (Current) and the identity line (New).
#include "app/pages/telematics_page.h"

#include <iterator>
#include <tuple>
#include <vector>

#include "app/pages/page_decl.h"
#include "app/vehicle/vehicle_screens.h"
#include "screens/telematics/can_analysis.h"
#include "screens/telematics/can_dialogs.h"
#include "screens/telematics/data_port_dialogs.h"
#include "screens/telematics/ecm_clock.h"
#include "screens/telematics/maint_settings.h"
#include "screens/telematics/productivity_hour_meter.h"
#include "screens/telematics/report_scheduler.h"
#include "screens/telematics/trace_window.h"
#include "screens/telematics/wifi_dialogs.h"
#include "screens/telematics/x509_dialog.h"

namespace {

constexpr int kColX[2] = {320, 8};  // New, Current
constexpr int kColW = 225;
constexpr int kBandX = 236;
constexpr int kGroupY = 16, kGroupStep = 56, kGroupH = 50;
constexpr int kButtonY = 40, kButtonStep = 25;

struct RowText {
  const char* Group;
  const char* Enable;
  const char* Settings;
};
const RowText kRowTexts[kTelemRows] = {
    {"WiFi/LTE", "Enable WiFi/LTE", "WiFi/LTE Settings"},
    {"Chassis CAN Bus", "Enable CAN Bus", "CAN Bus Settings"},
    {"I/O Controller - ozCAN", "Enable ozCAN", "ozCAN Settings"},
    {"Hour Meter", "Enable Hour Meter", "Hour Meter Settings"},
};
const char* const kInitialIdentity = "Veh ID: nnnnn,  Grp ID: xxxxx,  Settings Vers.: nnn.nnn.nnn.nnn";

int32_t Ticked(UiHandle page, int id) { return Ui_GetCheck(page, id) ? 1 : 0; }

// ---- The commands of the New boxes and the identity line ----

constexpr int NewOn(int row) { return TelemPage_EnableId(row, false); }
constexpr int NewSet(int row) { return TelemPage_SettingsId(row, false); }

struct BoxCommand {
  int Id;
  void (*Run)(UiHandle page);
};

// Each edit is stored into New, the dialog it asks for runs, then the New
// column is refreshed; "Enable CAN Bus" and "Enable ozCAN" then show the
// switch their dialog left (the refresh copies it into the page's flag).
const BoxCommand kBoxCommands[] = {
    {NewOn(TelemRow_WiFi),
     [](UiHandle p) {
       gTelemNew.WiFiTurnedON = Ticked(p, NewOn(TelemRow_WiFi));
       EcmTitle_Ids(p);
     }},
    {NewSet(TelemRow_WiFi),
     [](UiHandle p) {
       TeleM_WiFi_Dialog(p);
       Telem_FillEmptyTexts();
       EcmTitle_Ids(p);
     }},
    {NewOn(TelemRow_Can),
     [](UiHandle p) {
       gTelemNew.CANTurnedON = Ticked(p, NewOn(TelemRow_Can));
       TeleM_CanType_Dialog(p);
       EcmTitle_Ids(p);
       Ui_SetCheck(p, NewOn(TelemRow_Can), gTelemNew.CANTurnedON != 0);
     }},
    {NewSet(TelemRow_Can),
     [](UiHandle p) {
       TeleM_CanParams_Dialog(p);
       EcmTitle_Ids(p);
     }},
    {NewOn(TelemRow_OzCan),
     [](UiHandle p) {
       gTelemNew.DataPortTurnedON = static_cast<uint16_t>(Ticked(p, NewOn(TelemRow_OzCan)));
       TeleM_DataPortSel_Dialog(p);
       EcmTitle_Ids(p);
       Ui_SetCheck(p, NewOn(TelemRow_OzCan), gTelemNew.DataPortTurnedON != 0);
     }},
    {NewSet(TelemRow_OzCan),
     [](UiHandle p) {
       TeleM_DataPort_Dialog(p);
       EcmTitle_Ids(p);
     }},
    {NewOn(TelemRow_HourMeter),
     [](UiHandle p) {
       gTelemNew.DisplayTurnedON = Ticked(p, NewOn(TelemRow_HourMeter));
       EcmTitle_Ids(p);
     }},
    {NewSet(TelemRow_HourMeter),
     [](UiHandle p) {
       HourMeter_Dialog(p);
       EcmTitle_Ids(p);
       Ui_SetCheck(p, NewSet(TelemRow_HourMeter), gTelemNew.DisplayConfigured != 0);
     }},
    // The identity line is a check box that never stays ticked; only the
    // line itself is rebuilt after the dialog.
    {IDC_TP_Identity,
     [](UiHandle p) {
       Ui_SetCheck(p, IDC_TP_Identity, false);
       VehIds_Program_Screen(p);
       Ui_SetText(p, IDC_TP_Identity, Telem_IdentityLine());
     }},
};

// ---- The controls ----

std::vector<PageControl> TelematicsControls() {
  std::vector<PageControl> c;
  // The New column first: its boxes, the identity line and the buttons are
  // the page's tab order.
  for (bool current : {false, true}) {
    const int x = kColX[current ? 1 : 0];
    const uint32_t check = current ? kPageS_CurCheck : kPageS_NewCheck;
    for (int r = 0; r < kTelemRows; ++r) {
      const int y = kGroupY + kGroupStep * r;
      c.push_back({TelemPage_EnableId(r, current), UiKind_CheckBox, check, kRowTexts[r].Enable, x + 10, y + 17, 110,
                   10, 1, PageColors_Page});
      c.push_back({TelemPage_SettingsId(r, current), UiKind_CheckBox, check, kRowTexts[r].Settings, x + 25, y + 32,
                   130, 10, 1, PageColors_Page});
    }
    if (!current)
      c.push_back({IDC_TP_Identity, UiKind_CheckBox, kPageS_NewCheck, kInitialIdentity, x, 246, kColW, 12, 3,
                   PageColors_Page});
    if (!current)
      for (size_t k = 0; k < kTelemPageButtonCount; ++k)
        // 76 wide from 2 units into the band (not 70 from 5): at screen size
        // 1 the button font outgrows 70 units ("Report Schedule").
        c.push_back({kTelemPageButtons[k].Id, UiKind_Button, kPageS_Button, kTelemPageButtons[k].Caption, kBandX + 2,
                     kButtonY + kButtonStep * static_cast<int>(k), 76, 20, 2});
    const int canType = current ? IDC_TP_CurCanType : IDC_TP_NewCanType;
    const int ozLabel = current ? IDC_TP_CurOzLabel : IDC_TP_NewOzLabel;
    for (auto [id, row, text] : {std::tuple{canType, 1, "CAN - Generic"}, std::tuple{ozLabel, 2, ""}})
      c.push_back({id, UiKind_Label, UiS_Right, text, x + 125, kGroupY + kGroupStep * row + 17, 92, 10, 1,
                   PageColors_Page});
    for (int r = 0; r < kTelemRows; ++r) {
      const int y = kGroupY + kGroupStep * r;
      const int base = (current ? 0x640 : 0x648) + r;
      c.push_back({base + 0x10, UiKind_Label, UiS_Center, kRowTexts[r].Group, x, y, kColW, 10, 5, PageColors_Section});
      c.push_back({base, UiKind_Frame, 0, "", x, y, kColW, kGroupH});
    }
    c.push_back({current ? 0x630 : 0x631, UiKind_Label, UiS_Center, current ? "Current Settings" : "New Settings", x,
                 3, kColW, 10, 4, PageColors_Page});
  }
  // Under the Current column: the module clock and the firmware line.
  c.push_back({0x620, UiKind_Label, UiS_Right, "ECM Date", 8, 246, 40, 10, 1, PageColors_Page});
  c.push_back({IDC_TP_EcmDate, UiKind_Edit, kPageS_CurBox, "", 51, 244, 62, 13, 1});
  c.push_back({0x622, UiKind_Label, UiS_Right, "ECM Time", 118, 246, 40, 10, 1, PageColors_Page});
  c.push_back({IDC_TP_EcmTime, UiKind_Edit, kPageS_CurBox, "", 161, 244, 62, 13, 1});
  c.push_back({IDC_TP_Firmware, UiKind_Label, 0, "Firmware Version: nnn.nnn.nnn", 10, 266, kColW, 10, 3,
               PageColors_Page});
  // The band and its title.
  c.push_back({0x632, UiKind_Label, UiS_Center, "TeleMatics WiFi", kBandX + 5, 4, 70, 24, 6, PageColors_RedOnWhite});
  c.push_back({0x633, UiKind_Rect, 0, "", kBandX, 0, 80, 320, 0, PageColors_White});
  return c;
}

}  // namespace

// The band's buttons: a row per screen, each opening its screen with the
// page as the owner.
const TelemPageButton kTelemPageButtons[] = {
    {0x660, "Trace Window", [](UiHandle p) { TeleM_Trace_Dialog(p); }},
    {0x661, "CAN Analyser", [](UiHandle p) { CanAnalysis_Dialog(p); }},
    {0x662, "Report Schedule", [](UiHandle p) { TeleM_Report_Dialog(p); }},
    {0x663, "Maintenance", [](UiHandle p) { TeleM_Maint_Dialog(p); }},
    {0x664, "Productivity", [](UiHandle p) { TeleM_Productivity_Dialog(p); }},
    {0x665, "x509 Certs", [](UiHandle p) { X509_Dialog(p); }},
    {0x666, "Set ECM Time", [](UiHandle p) { EcmDateTime_Dialog(p); }},
};
const size_t kTelemPageButtonCount = std::size(kTelemPageButtons);

void Telem_FillEmptyTexts() {
  TelematicsSettings& n = gTelemNew;
  for (std::string* text :
       {&n.VINNo, &n.WiFiSSID, &n.WiFiUsername, &n.WiFiPassword, &n.WiFiSSID2, &n.WiFiUsername2, &n.WiFiPassword2,
        &n.EMailServer, &n.EMailUsername, &n.EMailPassword, &n.ServerURL, &n.ServerIPXxxXxxXxxXxx,
        &n.ServerUsername, &n.ServerPassWord, &n.Company, &n.FacilityName, &n.VehicleModel, &n.EMailAddress1,
        &n.EMailAddress2, &n.EMailAddress3, &n.EMailAddress4, &n.EMailAddress5, &n.SpareText1, &n.SpareText2,
        &n.SpareText3, &n.SpareText4, &n.SpareText5})
    if (text->empty()) text->assign(1, ' ');
}

intptr_t Page_Telematics_Callback(UiHandle page, const UiEvent& ev) {
  if (ev.msg != UiMsg_Command) return 0;
  // The Current column's boxes carry no command: a click moves the mark
  // only, and the next Current refresh sets it again.
  for (const BoxCommand& c : kBoxCommands) {
    if (c.Id != ev.id) continue;
    c.Run(page);
    return 0;
  }
  if (ev.code != UiCode_Clicked && ev.code != UiCode_Accel) return 0;
  for (size_t k = 0; k < kTelemPageButtonCount; ++k)
    if (kTelemPageButtons[k].Id == ev.id) kTelemPageButtons[k].Open(page);
  return 0;
}

void Page_Telematics_Build(UiHandle page) {
  const std::vector<PageControl> controls = TelematicsControls();
  Page_AddControls(page, controls.data(), controls.size());
  Ui_SetHandler(page, Page_Telematics_Callback);
  Page_Telematics_Callback(page, UiEvent{UiMsg_Init});
  Ui_ShowDialog(page, true);
}
