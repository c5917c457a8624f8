// The capture side of the CAN bus decode window (can_decode.h): the
// identifier list in two presses of "Get CAN IDs", the rate scan, the live
// capture of one identifier every 0.25 s with its decoding, and the bit rate
// of the module's second CAN interface.
//
// Requests succeed when a complete reply echoes Cmd 0x41; the link reports
// its own failures. A poll reply too short for the bytes a pass reads is a
// failed poll. Every value shown comes from the reply just accepted.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "foundation/bytes.h"
#include "foundation/format_mask.h"
#include "link/corvan_commands.h"
#include "platform/sys/clock.h"
#include "platform/sys/message_box.h"
#include "screens/can/can_decode.h"
#include "settings/can_tables.h"
#include "settings/feature_flags.h"
#include "settings/image_frame.h"
#include "settings/sensor_scaling.h"

int32_t gCanPolling = 0, gCanIdCaptureStarted = 0, gCanScanSecondPass = 0;
int32_t gCanIdBlockNo = 0, gCanIdCount = 0, gCanIdsLeft = 0, gCanIdsStored = 0;
int32_t gCanRxErrWarn = 0, gCanRxBusPassive = 0, gCanRxErrCount = 0, gCanTxErrCount = 0;
uint16_t gCanPeriodTicks = 0;
Real gCanTickMs = 0;
std::vector<uint32_t> gCanIdTable(kCanIdTableSize, 0);
std::array<uint8_t, 9> gCanData{};
int32_t gCanCombined = 0, gCanScaled = 0, gCanApps1Value = 0, gCanApps2Value = 0, gCanOutput = 0;
Real gCanPercent = 0;
CanDecodeBits gCanDecodedBits{};

namespace {

constexpr uint64_t kCanCapturePollMs = 250;
// The pump's turns while a pass waits on the test clock, the cadence the
// harness runs its steps in; the program waits for its input instead
// (Ui_WaitMessages).
constexpr uint64_t kCanCapturePumpMs = 10;
constexpr int kIdsPerBlock = 29;
constexpr int kIdsFrom = 11;    // first identifier byte of a 0x14 reply
constexpr int kPollLast = 24;   // last byte a poll pass reads
constexpr uint32_t kAllIds = 0x80000000u;
constexpr UiColor kLampOn = Ui_Rgb(255, 0, 0), kLampOff = Ui_Rgb(0, 255, 0);

// The data byte whose bits the last pass showed.
int32_t sBitByte = 0;

bool On(int32_t f) { return f != 0; }

bool Error(const std::string& text) {
  Msg_Box(text, " ", MsgBox_Ok | MsgBox_IconError);
  return false;
}

// BASIC's Str$: a leading blank for a number that is not negative.
std::string Str(int64_t v) { return (v >= 0 ? " " : "") + std::to_string(v); }

bool Request(CorvanCommand c, uint8_t len, uint8_t dat1 = 0, uint8_t dat2 = 0) {
  return Corvan_Request(kAddrArdo, c, len, dat1, dat2, CanDecode_BusSelector());
}
int ReplyEnd() { return std::min(5 + gRxBuf[4], kLinkBufSize); }  // one past the reply's last byte

// 0x18: start capturing id (kAllIds: every identifier) at the definition's
// rate and sample point.
bool StartCapture(uint32_t id) {
  const CanMsgSpec& m = gCanDecodeMsg;
  gTxBuf[7] = static_cast<uint8_t>(id >> 16);
  gTxBuf[8] = static_cast<uint8_t>(id >> 24);
  gTxBuf[9] = static_cast<uint8_t>(m.BitRate);
  gTxBuf[10] = static_cast<uint8_t>(m.BitRate >> 8);
  gTxBuf[11] = static_cast<uint8_t>(m.SamplePointPct);
  return Request(Cmd_CanGetData, 7, static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8));
}

// 0x14 for one block; byte 7 goes out as 0.
bool RequestBlock(int32_t block) {
  gTxBuf[7] = 0;
  return Request(Cmd_CanGetIds, 3, static_cast<uint8_t>(block), On(gCanTopIdsOnly) ? 1 : 0);
}

void TakeStatus() {
  gCanRxErrWarn = gRxBuf[7] & 1;
  gCanRxBusPassive = (gRxBuf[7] >> 1) & 1;
  gCanRxErrCount = gRxBuf[8];
  gCanTxErrCount = gRxBuf[9];
}

}  // namespace

void CanDecode_TakeIdBlock(int32_t block) {
  const int expected = std::min(gCanIdsLeft, kIdsPerBlock);
  const int arrived = std::max(0, (ReplyEnd() - kIdsFrom) / 4);
  const int at = kIdsPerBlock * block;
  const int n = std::clamp(std::min(expected, arrived), 0, std::max(0, kCanIdTableSize - at));
  for (int i = 0; i < n; ++i) {
    const int k = kIdsFrom + 4 * i;
    gCanIdTable[at + i] = static_cast<uint32_t>(gRxBuf[k] | gRxBuf[k + 1] << 8 | gRxBuf[k + 2] << 16) |
                          static_cast<uint32_t>(gRxBuf[k + 3]) << 24;
  }
  gCanIdsStored = std::max(gCanIdsStored, at + n);
  gCanIdsLeft -= expected;
}

void CanDecode_TakeFirstIdBlock() {
  gCanIdCount = gRxBuf[6];
  TakeStatus();
  gCanIdsLeft = gCanIdCount;
  gCanIdsStored = 0;
  std::fill(gCanIdTable.begin(), gCanIdTable.end(), 0u);
  CanDecode_TakeIdBlock(0);
  if (gCanIdCount > 0) {
    gCanRxErrWarn = gCanRxBusPassive = gCanRxErrCount = 0;
  } else {
    gCanRxErrWarn = gCanRxBusPassive = 1;
    gCanRxErrCount = 220;
  }
}

bool CanDecode_TakePoll() {
  if (ReplyEnd() <= kPollLast) return false;
  TakeStatus();
  for (int k = 0; k < 8; ++k) gCanData[static_cast<size_t>(k)] = gRxBuf[15 + k];
  gCanPeriodTicks = static_cast<uint16_t>(gRxBuf[23] | gRxBuf[24] << 8);
  return true;
}

namespace {

void IdentifierReply(UiHandle dlg) {
  CanDecode_TakeFirstIdBlock();
  CanDecode_ShowStatus(dlg);
}

// The count line tells what the list holds: the identifiers of a list read
// whole, nothing while the rows wait for the next read (a press that only
// started the capture, a scan under way, a block that failed), so the two
// never disagree.
void ShowCount(UiHandle dlg) {
  const int rows = Ui_LvRowCount(dlg, IDC_LISTVIEW_CanDec_Ids);
  Ui_SetText(dlg, IDC_LABEL_CanDec_IdCount, Format_Mask(rows, "###0") + " CAN IDs");
}
void ClearList(UiHandle dlg) {
  Ui_LvClear(dlg, IDC_LISTVIEW_CanDec_Ids);
  Ui_SetText(dlg, IDC_LABEL_CanDec_IdCount, "");
}

// The blocks after block 0, then the list. False when a block request failed.
bool RestOfList(UiHandle dlg, bool report) {
  while (gCanIdsLeft > 0) {
    ++gCanIdBlockNo;
    if (!RequestBlock(gCanIdBlockNo)) return report ? Error("Error: Get All CAN IDs") : false;
    CanDecode_TakeIdBlock(gCanIdBlockNo);
  }
  CanIdList_Load(dlg, IDC_LISTVIEW_CanDec_Ids, gCanIdTable, gCanIdsStored);
  ShowCount(dlg);
  return true;
}

void StopPolling(UiHandle dlg) {
  gCanPolling = 0;
  Ui_SetText(dlg, IDC_BUTTON_CanDec_GetData, "Get CAN Data");
}

bool RateValid(uint16_t kbps) { return kbps >= 50 && kbps <= 1000; }

// The list row of a rate (0-based), -1 when the list has none.
int BaudRowOf(UiHandle dlg, uint16_t kbps) {
  const int code =
      On(gPfArdo_CANSpeeds1xxKbpsSupported) ? CanBaud_KbpsToCode_B(kbps) : CanBaud_KbpsToCode_A(kbps);
  return code <= Ui_ListCount(dlg, IDC_COMBOBOX_CanDec_BusSpeed) ? code - 1 : -1;
}

std::string Digits(Real v, const char* mask) { return Format_Mask(v, mask); }

}  // namespace

// ---- Values ----

std::string CanDecode_Hex8(uint32_t v) {
  char b[16];
  std::snprintf(b, sizeof b, "0x%08X", v);
  return b;
}

int32_t CanDecode_ReadValue(int32_t s, int32_t n, bool bigEndian, bool signedValue) {
  n = std::clamp(n, 1, 4);
  uint8_t bytes[4] = {0, 0, 0, 0};
  for (int i = 0; i < n; ++i) {
    const int32_t k = s + i;
    bytes[i] = k >= 0 && k <= 7 ? gCanData[static_cast<size_t>(k)] : 0;
  }
  uint8_t le[4] = {0, 0, 0, 0};
  if (bigEndian)
    Mem_Copy_Loop(le, bytes, n);
  else
    for (int i = 0; i < n; ++i) le[i] = bytes[i];
  uint32_t v = le[0] | le[1] << 8 | le[2] << 16 | static_cast<uint32_t>(le[3]) << 24;
  if (signedValue && n < 4 && (v & (1u << (8 * n - 1))) != 0) v |= ~0u << (8 * n);
  return static_cast<int32_t>(v);
}

bool CanDecode_IntegerScale(int32_t scaleWhole, int32_t maxRaw, int32_t raw, int32_t& out) {
  out = 0;
  if (raw == 0) return false;
  const int64_t q = Real_Fix(static_cast<Real>(scaleWhole) * maxRaw / raw);
  if (q == 0) return false;
  out = static_cast<int32_t>(Real_Fix(62500.0L / static_cast<Real>(q)));
  return true;
}

// ---- Display ----

void CanDecode_ShowStatus(UiHandle dlg) {
  Ui_SetColors(dlg, IDC_EDIT_CanDec_RxErrWarnLamp, On(gCanRxErrWarn) ? kLampOn : kLampOff, UiColor_Default);
  Ui_SetColors(dlg, IDC_EDIT_CanDec_RxBusPassiveLamp, On(gCanRxBusPassive) ? kLampOn : kLampOff, UiColor_Default);
  Ui_SetText(dlg, IDC_EDIT_CanDec_RxErrWarnLamp, " ");
  Ui_SetText(dlg, IDC_EDIT_CanDec_RxBusPassiveLamp, " ");
  Ui_SetText(dlg, IDC_EDIT_CanDec_RxErrCount, Digits(gCanRxErrCount, "###0"));
  Ui_SetText(dlg, IDC_EDIT_CanDec_TxErrCount, Digits(gCanTxErrCount, "###0"));
}

void CanIdList_Load(UiHandle dlg, int listId, const std::vector<uint32_t>& ids, int32_t count) {
  Ui_LvAddStyle(dlg, listId, UiS_GridLines | UiS_FullRow);
  Ui_LvClear(dlg, listId);
  count = std::clamp<int32_t>(count, 0, static_cast<int32_t>(ids.size()));
  if (count == 0) return;
  for (int32_t i = 0; i < count; ++i) {
    const uint32_t id = ids[static_cast<size_t>(i)];
    char b[16];
    const bool ext = (id & 0x80000000u) != 0;
    if (ext)
      std::snprintf(b, sizeof b, "0x%08X", id & 0x7FFFFFFFu);
    else
      std::snprintf(b, sizeof b, "0x%04X", id);
    const int r = Ui_LvInsertRow(dlg, listId, -1, ext ? " * " : "   ");
    Ui_LvSetCell(dlg, listId, r, 1, b);
  }
  Ui_LvAutoSizeColumn(dlg, listId, 0, true);
  // The identifiers are read whole, the 29-bit ones longer than the
  // placeholders the column was sized to.
  Ui_LvAutoSizeColumn(dlg, listId, 1, false);
  Ui_LvSelect(dlg, listId, 0, true);
  Ui_SetFocus(dlg, listId);
}

// ---- The buttons ----

void CanDecode_GetIds(UiHandle dlg) {
  CanDecode_ResetVehicleRow(dlg);
  StopPolling(dlg);
  ClearList(dlg);
  const uint16_t kbps = gCanDecodeMsg.BitRate;
  if (!RateValid(kbps)) {
    Error("Error: Invalid CAN Baud Rate - " + Str(kbps));
    return;
  }
  Ui_Enable(dlg, IDC_BUTTON_CanDec_GetIds, false);
  if (!On(gCanIdCaptureStarted)) {
    if (StartCapture(kAllIds)) gCanIdCaptureStarted = 1;
  } else {
    gCanIdBlockNo = 0;
    if (RequestBlock(0)) {
      IdentifierReply(dlg);
      if (RestOfList(dlg, true)) gCanIdCaptureStarted = 0;
    }
  }
  Ui_Enable(dlg, IDC_BUTTON_CanDec_GetIds, true);
}

void CanDecode_ScanIds(UiHandle dlg) {
  CanDecode_ResetVehicleRow(dlg);
  Ui_Enable(dlg, IDC_BUTTON_CanDec_ScanIds, false);
  gCanDecodeMsg.SamplePointPct = 87;
  Ui_ListSelect(dlg, IDC_COMBOBOX_CanDec_SamplePoint, 2);
  gCanSampleIndex = 3;
  gCanIdCaptureStarted = 0;
  gCanScanSecondPass = 0;
  StopPolling(dlg);
  ClearList(dlg);
  for (int i = 1; i <= gCanBaudCount; ++i) {
    const uint16_t rate = gCanBaudTable[static_cast<size_t>(i)];
    bool again = true;
    while (again) {
      again = false;
      gCanDecodeMsg.BitRate = rate;
      Ui_ListSelect(dlg, IDC_COMBOBOX_CanDec_BusSpeed, BaudRowOf(dlg, rate));
      Ui_ListSelect(dlg, IDC_COMBOBOX_CanDec_SamplePoint, 2);
      if (!StartCapture(kAllIds)) return Ui_Enable(dlg, IDC_BUTTON_CanDec_ScanIds, true);
      // The module collects identifiers meanwhile; the window takes no input.
      Sys_SleepMs(On(gCanScanSecondPass) ? 2000 : 400);
      gCanIdBlockNo = 0;
      if (!RequestBlock(0)) return Ui_Enable(dlg, IDC_BUTTON_CanDec_ScanIds, true);
      IdentifierReply(dlg);
      if (gCanRxErrWarn == 0 && gCanRxBusPassive == 0 && gCanRxErrCount == 0 && gCanTxErrCount == 0) {
        if (!On(gCanScanSecondPass)) {
          gCanScanSecondPass = 1;
          again = true;
          continue;
        }
        RestOfList(dlg, false);
        return Ui_Enable(dlg, IDC_BUTTON_CanDec_ScanIds, true);
      }
      Sys_SleepMs(300);
    }
  }
  Ui_Enable(dlg, IDC_BUTTON_CanDec_ScanIds, true);
}

void CanDecode_IdRowClicked(UiHandle dlg, int row) {
  if (row <= 0) return;
  const std::string c1 = Ui_LvCell(dlg, IDC_LISTVIEW_CanDec_Ids, row - 1, 0);
  const std::string c2 = Ui_LvCell(dlg, IDC_LISTVIEW_CanDec_Ids, row - 1, 1);
  gCanDecodeMsg.CanIdExtended = c1 == " * " ? 1 : 0;
  const size_t x = c2.find("0x");
  gCanDecodeMsg.CanId = x == std::string::npos ? 0 : static_cast<uint32_t>(std::strtoul(c2.c_str() + x + 2, nullptr, 16));
  Ui_SetText(dlg, IDC_EDIT_CanDec_CanId, CanDecode_Hex8(gCanDecodeMsg.CanId));
  Ui_SetCheck(dlg, IDC_CHECKBOX_CanDec_ExtId, gCanDecodeMsg.CanIdExtended != 0);
}

void CanDecode_GetData(UiHandle dlg) {
  gCanIdCaptureStarted = 0;
  CanDecode_ResetVehicleRow(dlg);
  // Without an identifier of its own the capture takes the list's selected
  // row, which a list read selects: a scan followed by "Get CAN Data" reads
  // the identifier the list shows chosen.
  if (gCanDecodeMsg.CanId == 0 && !On(gCanPolling)) {
    const std::vector<int> sel = Ui_LvSelectedRows(dlg, IDC_LISTVIEW_CanDec_Ids);
    if (!sel.empty() && Ui_LvCell(dlg, IDC_LISTVIEW_CanDec_Ids, sel.front(), 1).find("0x") != std::string::npos)
      CanDecode_IdRowClicked(dlg, sel.front() + 1);
  }
  const CanMsgSpec& m = gCanDecodeMsg;
  if (!RateValid(m.BitRate) || m.CanId == 0) {
    Error("Error: Invalid CAN Baud Rate/CAN Id - " + Str(m.BitRate) + " / " + Str(m.CanId));
    return;
  }
  if (On(gCanPolling)) {
    StopPolling(dlg);
    return;
  }
  const uint32_t id = On(m.CanIdExtended) ? (m.CanId | 0x80000000u) : (m.CanId & 0x7FFFFFFFu);
  if (!StartCapture(id)) {
    Error("Error: Get CAN Data");
    return;
  }
  gCanPolling = 1;
  Ui_SetText(dlg, IDC_BUTTON_CanDec_GetData, "End CAN Data");
  Ui_PostMessage(dlg, WM_DEFERRED_START);
}

void CanDecode_Can2Baud(UiHandle dlg) {
  const int row = Ui_ListSelected(dlg, IDC_COMBOBOX_CanDec_BusSpeed) + 1;
  if (row < 1 || row > gCanBaudCount) return;
  gCanBaudIndex = row;
  int32_t code = row;
  const uint16_t kbps = On(gPfArdo_CANSpeeds1xxKbpsSupported) ? CanBaud_CodeToKbps_B(code) : CanBaud_CodeToKbps_A(code);
  gCanDecodeMsg.BitRate = kbps;
  if (kbps != gCanCfgAppsMsg.BitRate) CanDecode_ResetVehicleRow(dlg);
  gTxBuf[7] = static_cast<uint8_t>(gCanDecodeMsg.SamplePointPct);
  if (!Request(Cmd_CanSetCan2Baud, 3, static_cast<uint8_t>(kbps), static_cast<uint8_t>(kbps >> 8)))
    Error("Error Changing CAN2 Baud Rate");
}

// ---- The poll loop ----

void CanDecode_Decode(UiHandle dlg) {
  const CanMsgSpec& m = gCanDecodeMsg;
  const bool big = m.BigEndian != 0, sgn = m.SignedValues != 0;
  gCanCombined = gCanUseStart == -1 ? 0 : CanDecode_ReadValue(gCanUseStart, gCanUseLength, big, sgn);
  const int64_t span = int64_t{CanMsg_MaxRaw(m)} - CanMsg_MinRaw(m);
  Ui_SetText(dlg, IDC_EDIT_CanDec_CombinedDec, Digits(gCanCombined, "##,###,###,##0"));
  Ui_SetText(dlg, IDC_EDIT_CanDec_CombinedHex, CanDecode_Hex8(static_cast<uint32_t>(gCanCombined)));
  if (span == 0) {
    gCanPercent = 0;
    Ui_SetText(dlg, IDC_EDIT_CanDec_Percent, "N/A");
  } else {
    gCanPercent = static_cast<Real>(int64_t{gCanCombined} - CanMsg_MinRaw(m)) / static_cast<Real>(span) * 100;
    Ui_SetText(dlg, IDC_EDIT_CanDec_Percent, Digits(gCanPercent, "###0.00"));
  }

  const bool integer = CanDecode_IntegerScaling();
  const auto showOrNA = [&](int id, bool ok, int32_t v) {
    Ui_SetText(dlg, id, ok ? Digits(v, "##,###,###,##0") : "N/A");
  };
  bool scaledOk = true;
  if (integer)
    scaledOk = CanDecode_IntegerScale(static_cast<int32_t>(m.SpeedScale), CanMsg_MaxRaw(m), gCanCombined, gCanScaled);
  else
    gCanScaled = static_cast<int32_t>(Real_RoundEven(m.Offset + static_cast<Real>(Real_Fix(m.ScaleFactor * gCanCombined))));
  showOrNA(IDC_EDIT_CanDec_Scaled, scaledOk, gCanScaled);

  const int32_t raw1 = CanDecode_ReadValue(static_cast<int32_t>(m.A1StartByte), static_cast<int32_t>(m.A1ByteLength), big, sgn);
  const int32_t raw2 = CanDecode_ReadValue(static_cast<int32_t>(m.A2StartByte), static_cast<int32_t>(m.A1ByteLength), big, sgn);
  int32_t* values[2] = {&gCanApps1Value, &gCanApps2Value};
  const int32_t raws[2] = {raw1, raw2};
  const int ids[2] = {IDC_EDIT_CanDec_Apps1Dec, IDC_EDIT_CanDec_Apps2Dec};
  for (int c = 0; c < 2; ++c) {
    bool ok = true;
    if (integer)
      ok = CanDecode_IntegerScale(static_cast<int32_t>(m.SpeedScale), CanMsg_MaxRaw(m), raws[c], *values[c]);
    else
      *values[c] = static_cast<int32_t>(Real_RoundEven(
          m.OffsetRaw + static_cast<Real>(Real_Fix(static_cast<Real>(m.ScaleRaw) * raws[c] / 256))));
    showOrNA(ids[c], ok, *values[c]);
  }

  if (gCanUseStart >= 0) sBitByte = gCanUseStart;
  const uint8_t byte = gCanUseStart >= 0 ? gCanData[static_cast<size_t>(sBitByte)] : 0;
  for (int b = 0; b < 8; ++b) {
    gCanDecodedBits[static_cast<size_t>(b)] = (byte >> b) & 1;
    Ui_SetText(dlg, kCanDecBitEdits[b], Digits(gCanDecodedBits[static_cast<size_t>(b)], "####0"));
  }
  Ui_SetText(dlg, IDC_EDIT_CanDec_IdleByte, Digits(sBitByte, "####0"));

  if (integer) return;
  if (m.ScaleFactor == 0) {
    gCanOutput = 0;
    Ui_SetText(dlg, IDC_EDIT_CanDec_Output, "N/A");
    return;
  }
  const Real x = 5.0L * gCanScaled / 4096;
  uint16_t countA = Sensor_ValueToCounts_A(x), countB = Sensor_ValueToCounts_B(x);
  const int32_t code = Sensor_SyncCounts(countA, countB);
  Real valueA = Sensor_CountsToValue_A(countA), valueB = Sensor_CountsToValue_B(countB);
  Sensor_SyncValues(valueA, valueB, code);
  gCanOutput = static_cast<int32_t>(Real_Fix((valueA * 4096 / 5 - m.Offset) / m.ScaleFactor));
  Ui_SetText(dlg, IDC_EDIT_CanDec_Output, Digits(gCanOutput, "##,###,###,##0"));
}

void CanDecode_PollLoop(UiHandle dlg) {
  // "Scale Data", "Load ECM", "View Vehicle" (whose window polls by itself)
  // and "CAN Bus Spd" (which captures by itself) end the capture and act
  // once the loop has returned, as "Get CAN IDs" and "Scan CAN IDs" end it
  // before they ask the module.
  const UiWorkHold hold(dlg, [](UiHandle d) { StopPolling(d); },
                        {IDC_BUTTON_CanDec_ScaleData, IDC_BUTTON_CanDec_LoadEcm, IDC_BUTTON_CanDec_ViewVehicle,
                         IDC_BUTTON_CanDec_BusSpeed});
  sBitByte = 0;
  uint64_t t0 = Sys_MonotonicMs();
  while (On(gCanPolling)) {
    while (Sys_MonotonicMs() - t0 < kCanCapturePollMs) {
      if (!Ui_PumpMessages(dlg) || !On(gCanPolling)) return;
      if (!Ui_WaitMessages(dlg, t0 + kCanCapturePollMs, kCanCapturePumpMs) || !On(gCanPolling)) return;
    }
    t0 = Sys_MonotonicMs();
    if (!Request(Cmd_CanStatusPoll, 1) || !CanDecode_TakePoll()) {
      // The capture has stopped: the button offers to start it again.
      StopPolling(dlg);
      return;
    }
    CanDecode_ShowStatus(dlg);
    for (int n = 0; n < 8; ++n) {
      char b[8];
      std::snprintf(b, sizeof b, "0x%02X", gCanData[static_cast<size_t>(n)]);
      Ui_SetText(dlg, CanDec_ByteEdit(n), b);
    }
    Ui_SetText(dlg, IDC_EDIT_CanDec_Period, Digits(gCanPeriodTicks * gCanTickMs, "###0"));
    CanDecode_Decode(dlg);
  }
}
