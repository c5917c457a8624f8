// The CAN bus analysis screen (can_analysis.h): at opening the caption of
// the CAN type, its scales, a presence check (0x0F/0x80) and, when the
// module answers, the VIN (0x41/0x20); then a live sample (0x41/0x01)
// every 0.25 s on the monotonic clock until the screen closes or a sample
// fails. A sample too short for the bytes the rows read is a failed one,
// which the screen reports once (a failed exchange the link reports).
#include "screens/telematics/can_analysis.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/pages/page_decl.h"
#include "link/corvan_commands.h"
#include "platform/sys/clock.h"
#include "platform/sys/message_box.h"
#include "settings/image_frame.h"
#include "settings/telematics_settings.h"

namespace {

constexpr UiColor kRed = Ui_Rgb(255, 0, 0);
constexpr UiColor kGreen = Ui_Rgb(0, 255, 0);
constexpr uint8_t kBigQuill = 0xBF;
constexpr unsigned kDeferredStart = Ui_User(998);
constexpr uint64_t kPollMs = 250;
// The pump's turns while a pass waits on the test clock, the cadence the
// harness runs its steps in; the program waits for its input instead
// (Ui_WaitMessages).
constexpr uint64_t kPumpMs = 10;

// Where a row stands: its column (0 left, 1 middle, 2 right) and line.
struct Place {
  uint8_t Column, Line;
  const char* Label;
};
const Place kValuePlaces[kCanValueRows] = {
    {0, 0, "Land Speed  [mph]"},
    {0, 1, "Throttle  [%]"},
    {0, 2, "Engine RPM  [RPM]"},
    {0, 3, "Steering Angle  [%]"},
    {1, 0, "Hour Meter  [Hrs]"},
    {1, 1, "Eng Coolant Temp  [Deg C]"},
    {1, 3, "Transmission Temp  [Deg C]"},
    {1, 4, "Fuel Level  [%]"},
    {1, 5, "Battery Voltage  [V]"},
    {1, 7, "Soot Load  [%]"},
    {1, 8, "Ash Load  [%]"},
    {2, 8, "Odometer"},
    {2, 9, "Total Fuel Used  [gal]"},
    {2, 10, "Total Idle Time  [Hrs]"},
    {1, 2, "Oil Pressure  [PSI]"},
    {2, 0, "Coolant Level (Alarm)  [%]"},
    {2, 1, " Engine Oil Level (Alarm)  [%]"},
    {2, 2, "Transm. Fluid Level (Alarm)  [%]"},
};
const Place kStatusPlaces[kCanStatusRows] = {
    {0, 5, "Seat Belt - ON"},        {0, 6, "Seat Switch - In Seat"},
    {0, 7, "Current Gear Selected"}, {0, 8, "Break Pedal Applied"},
    {1, 9, "Check Engine Light"},    {1, 10, "Inching Pedal - Applied"},
    {2, 3, "Air Cleaner Alarm"},     {2, 4, "Fuel Line Alarm"},
    {2, 5, "Brake Oil Low Alarm"},   {2, 6, "LPG Pressure Sensor Alarm"},
};
constexpr int kColumnX[3] = {6, 170, 358};
constexpr int kLabelW[3] = {86, 112, 118};
constexpr int kBoxW = 56, kRowsY = 26, kLineH = 16;
constexpr int kVinLine = 11;
constexpr const char* kCanSampleNotRead = "CAN Bus data could not be read from the ECM";

int LineY(int line) { return kRowsY + kLineH * line; }

// A labelled row: a right-aligned label, the read-only box and, for the
// value rows and the VIN, the square just right of it.
void AddRow(std::vector<PageControl>& c, const Place& p, int labelId, int boxId, int squareId, int boxW) {
  const int x = kColumnX[p.Column], y = LineY(p.Line), w = kLabelW[p.Column];
  c.push_back({labelId, UiKind_Label, UiS_Right, p.Label, x, y + 2, w, 10, 1, PageColors_Page});
  c.push_back({boxId, UiKind_Edit, UiS_ReadOnly | UiS_Right | UiS_Border, "", x + w + 3, y, boxW, 13, 1});
  if (squareId != 0) c.push_back({squareId, UiKind_Edit, UiS_ReadOnly, "", x + w + boxW + 6, y + 1, 10, 10, 1});
}

std::vector<PageControl> Controls() {
  std::vector<PageControl> c;
  c.push_back({IDC_CANA_Exit, UiKind_Button, kPageS_Button, "Exit", 474, 254, 70, 20, 2});
  for (int r = 0; r < kCanValueRows; ++r)
    AddRow(c, kValuePlaces[r], IDC_CANA_ValueLabel + r, IDC_CANA_Value + r, IDC_CANA_Square + r, kBoxW);
  for (int r = 0; r < kCanStatusRows; ++r)
    AddRow(c, kStatusPlaces[r], IDC_CANA_StatusLabel + r, IDC_CANA_Status + r, 0, kBoxW);
  AddRow(c, Place{1, kVinLine, "VIN"}, IDC_CANA_VinLabel, IDC_CANA_Vin, IDC_CANA_VinSquare, 3 * kBoxW);
  c.push_back({0xDA0, UiKind_Label, 0, "NOTE:  The above parameters are read from the vehicle CAN bus.", 20, 232, 330,
               10, 1, PageColors_Page});
  c.push_back({0xDA1, UiKind_Label, UiS_Center, "CAN Bus Analysis", 3, 3, 548, 16, 6, PageColors_RedOnWhite});
  c.push_back({0xDA2, UiKind_Rect, 0, "", 0, 0, 3, 280, 0, PageColors_White});
  c.push_back({0xDA3, UiKind_Rect, 0, "", 551, 0, 3, 280, 0, PageColors_White});
  c.push_back({0xDA4, UiKind_Rect, 0, "", 0, 246, 554, 34, 0, PageColors_White});
  return c;
}

const UiDialogDef kDialog = {
    "CAN Bus Analysis", 0, 0, 554, 280, UiD_Caption | UiD_SysMenu | UiD_MinimizeBox | UiD_Center, nullptr, 0};

// Screen state of the one opening that can exist at a time (it is modal).
bool sRunning = false;
bool sNoModule = false;
CanType sType = CanType_Generic;

// Paints a square and gives it a blank text so that it repaints.
void Square(UiHandle dlg, int id, bool green) {
  Ui_SetColors(dlg, id, green ? kGreen : kRed, UiColor_Default);
  Ui_SetText(dlg, id, " ");
}

// The frame of the reply just received: its bytes through 4 + length.
size_t ReplyLength() { return std::min<size_t>(static_cast<size_t>(5) + gRxBuf[4], kLinkBufSize); }

void Open(UiHandle dlg) {
  TelematicsSettings& n = gTelemNew;
  if (n.CANGenericSelected == 0 && n.CANSAEJ1939Selected == 0 && n.CANHSGMLANSelected == 0 && n.CANFordSelected == 0)
    n.CANGenericSelected = 1;
  sType = Can_TypeOf(n);
  Ui_SetCaption(dlg, std::string("CAN Bus Analysis - ") + Can_TypeName(sType));
  CanAnalysis_LoadScales(sType);
  for (int r = 0; r < kCanValueRows; ++r) Ui_SetColors(dlg, IDC_CANA_Square + r, kGreen, UiColor_Default);
  Ui_SetColors(dlg, IDC_CANA_VinSquare, kGreen, UiColor_Default);

  sNoModule = !Corvan_Request(kBigQuill, Cmd_ReadIdBlock, 1);
  if (sNoModule) {
    for (int r = 0; r < kCanValueRows; ++r) Square(dlg, IDC_CANA_Square + r, false);
    Square(dlg, IDC_CANA_VinSquare, false);
  } else if (Corvan_Request(kBigQuill, Cmd_CanBusAnalysis, 1)) {
    const size_t len = ReplyLength();
    const CanVin vin = CanAnalysis_FormatVin(gRxBuf.data(), len, sType);
    Ui_SetText(dlg, IDC_CANA_Vin, vin.Text);
    Square(dlg, IDC_CANA_VinSquare, vin.Ok);
    if (len > 23) {
      gCanAnalysisFormatByte = gRxBuf[23];
      if (sType == CanType_Generic) CanAnalysis_SetGenericEngineSpeed();
    }
  } else {
    // No VIN came: an empty box on red.
    Ui_SetText(dlg, IDC_CANA_Vin, "");
    Square(dlg, IDC_CANA_VinSquare, false);
  }
  sRunning = true;
  Ui_PostMessage(dlg, kDeferredStart);
}

void ShowSample(UiHandle dlg, const CanSampleRows& rows) {
  for (int r = 0; r < kCanValueRows; ++r) Square(dlg, IDC_CANA_Square + r, rows.ValueOk[r] && !sNoModule);
  for (int r = 0; r < kCanValueRows; ++r) Ui_SetText(dlg, IDC_CANA_Value + r, rows.ValueText[r]);
  for (int r = 0; r < kCanStatusRows; ++r) Ui_SetText(dlg, IDC_CANA_Status + r, rows.StatusText[r]);
}

// Waits until kPollMs have passed since t0, handling the program's
// messages between sleeps of at most kPumpMs (never past the due time);
// false when the screen went meanwhile.
bool Wait(UiHandle dlg, uint64_t t0) {
  while (Sys_MonotonicMs() - t0 < kPollMs) {
    if (!Ui_PumpMessages(dlg) || !sRunning) return false;
    if (!Ui_WaitMessages(dlg, t0 + kPollMs, kPumpMs) || !sRunning) return false;
  }
  return true;
}

// A failed poll ends the polling, once said: the link has said why an
// exchange failed; a reply too short for the rows gets the screen's own
// message. The rows keep the last sample's values.
void LiveLoop(UiHandle dlg) {
  uint64_t t0 = Sys_MonotonicMs();
  while (sRunning) {
    if (!Wait(dlg, t0)) return;
    t0 = Sys_MonotonicMs();
    if (!Corvan_Request(kBigQuill, Cmd_LiveSample, 1)) {
      sRunning = false;
      return;
    }
    if (ReplyLength() <= kCanSampleLastByte) {
      sRunning = false;
      Msg_Box(kCanSampleNotRead, " ", MsgBox_Ok | MsgBox_IconError);
      return;
    }
    ShowSample(dlg, CanAnalysis_DecodeSample(gRxBuf.data()));
  }
}

}  // namespace

intptr_t CanAnalysis_Callback(UiHandle dlg, const UiEvent& ev) {
  switch (ev.msg) {
    case UiMsg_Init: Open(dlg); break;
    case kDeferredStart: LiveLoop(dlg); break;
    case UiMsg_Destroy: sRunning = false; break;
    case UiMsg_Command:
      if (ev.id == 2 || (ev.id == IDC_CANA_Exit && (ev.code == UiCode_Clicked || ev.code == UiCode_Accel)))
        Ui_EndDialog(dlg, 0);
      break;
    default: break;
  }
  return 0;
}

void CanAnalysis_Dialog(UiHandle owner) {
  const UiHandle dlg = Ui_DialogCreate(owner, kDialog, CanAnalysis_Callback);
  Ui_SetDialogColors(dlg, kPageGrey, UiColor_Default);
  const std::vector<PageControl> c = Controls();
  Page_AddControls(dlg, c.data(), c.size());
  Ui_DialogModal(dlg);
  sRunning = false;
}
