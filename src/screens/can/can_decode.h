// "CAN Bus Decode": the window that reads the vehicle's CAN bus through the
// speed-control module (address 0x65), decodes one identifier's bytes and
// turns them into the module's CAN APPS and CAN speed definitions, and the
// bit-rate analyser "CAN Decode - CAN Bus Speed" it opens.
//
//   can_decode_window.cpp   the window: controls, list fillers, opening and
//                           closing, CanDecode_ShowMsg, the edits, Scale
//                           Data, Load ECM, View Vehicle
//   can_decode_capture.cpp  identifier lists, the rate scan, the live
//                           capture with its decoding, the CAN2 bit rate
//   can_cfg_codes.cpp       vehicle configuration rows <-> codes and the
//                           presets a row stages
//   can_bus_speed.cpp       the bit-rate analyser
//
// A definition (CanMsgSpec) is the built CanBusRec; docs/settings-names.md
// maps the field names by offset. The raw range sits at offsets 52 (the
// smallest raw value, member AppsMax) and 56 (the largest, AppsMin): use
// CanMsg_MinRaw / CanMsg_MaxRaw.
//
// Module requests (Cmd 0x41; ID sub-byte 1 only while the decoded speed lies
// on the secondary chassis bus, CanDecode_BusSelector):
//
//   SUB   LEN  REQUEST BYTES                      REPLY BYTES READ
//   0x18  7    5-8 identifier (bit 31: 29-bit;    the echo
//              00 00 00 80: every identifier),
//              9-10 rate [kbit/s], 11 sample [%]
//   0x14  3    5 block, 6 top IDs only, 7 = 0     6 count, 7 status bits, 8 Rx
//                                                 errors, 9 Tx errors, 11.. up
//                                                 to 29 identifiers (4 bytes)
//   0x1A  1    -                                  7-9 as 0x14, 15-22 data bytes
//                                                 0-7, 23-24 period [ticks]
//   0x16  3    5-6 rate [kbit/s], 7 sample [%]    the echo
//   0x1C  1    -                                  7-8 activity, 9-40 sixteen
//                                                 edge intervals [1/48 us]
//
// Multi-byte values low byte first.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/real.h"
#include "platform/ui/ui.h"
#include "settings/ardo_settings.h"
#include "settings/bit_predicates.h"

// ---- Definitions ----

using CanMsgSpec = CanBusRec;
inline int32_t& CanMsg_MinRaw(CanMsgSpec& m) { return m.AppsMax; }  // offset 52
inline int32_t& CanMsg_MaxRaw(CanMsgSpec& m) { return m.AppsMin; }  // offset 56
inline int32_t CanMsg_MinRaw(const CanMsgSpec& m) { return m.AppsMax; }
inline int32_t CanMsg_MaxRaw(const CanMsgSpec& m) { return m.AppsMin; }

// The window's working definitions, kept from one opening to the next. They
// are loaded from the New settings (gArdoNew.ArdoCanAppsRec, .ArdoChassisCanRec),
// with gCanVehicleCode and gCanSpeedOn (from the CAN land-speed setting), at
// an opening that finds those records or that setting changed since they were
// last loaded or taken by Load ECM (a READ, an opened settings file).
extern CanMsgSpec gCanAppsMsg;
extern CanMsgSpec gCanSpeedMsg;
// The definition shown and decoded with: a copy of one of the two.
extern CanMsgSpec gCanDecodeMsg;

// ---- Vehicle configuration codes (can_cfg_codes.cpp) ----

// The 16-bit code of a configuration: maker index x 256 + model index.
uint16_t CanCfg_ItemToCode(UiHandle dlg, int32_t row);
int32_t CanCfg_CodeToItem(UiHandle dlg, uint16_t code);
// The same on a row text, and the search of a code's text among rows
// (index from 1; 0 when none); the window's lookups use them.
uint16_t CanCfg_TextToCode(const std::string& text);
std::string CanCfg_CodeSearchText(uint16_t code);

// The staging area: what CanCfg_ItemToCode last staged.
extern CanMsgSpec gCanCfgAppsMsg;
extern CanMsgSpec gCanCfgSpeedMsg;
constexpr int kCanInputRecords = 6;
// gCanCfgInput1 .. gCanCfgInput6 (index 0 .. 5); records 3 to 6 stay zero.
extern std::array<CanParamRec, kCanInputRecords> gCanCfgInputs;
extern uint16_t gCanCfgSpeedDiv, gCanCfgSpeedMul;
// Vehicle speed [mph] at the speed message's full-scale raw value.
extern int32_t gCanCfgMaxSpeedMph;
extern int32_t gCanSpeedOn;  // "CAN Speed On": Load ECM's CAN land-speed setting
extern int32_t gCanCfgApssFaultDelayOn, gCanCfgWideBandSpeedOn;
extern Real gCanCfgWotApps1V, gCanCfgWotApps2V, gCanCfgIdleApps1V, gCanCfgIdleApps2V;
extern Real gCanCfgJoyApps1FullV, gCanCfgJoyApps2FullV, gCanCfgJoyIdleV;
// Between maker and model in the vehicle rows: two blanks once the list is filled.
extern std::string gCanCfgItemSep;

// A CanInputRec by position: byte fields 1..4, word fields 1..4, flags.
void CanInput_Set(CanParamRec& r, uint32_t canId, std::array<uint8_t, 4> bytes, std::array<int16_t, 4> words,
                  uint16_t flags);

// ---- Window state (can_decode_window.cpp) ----

extern int32_t gCanDecodeSpeed;      // "Speed": the window works on the speed definition
extern int32_t gCanDecodeSpeedPrev;  // gCanDecodeSpeed when gCanDecodeMsg was last loaded
extern int32_t gCanVehicleIndex;     // row of the vehicle list, 1 = "No Config"
extern uint16_t gCanVehicleCode;     // its code
// The code Load ECM takes (programmed and saved with the settings).
inline uint16_t& gCanVehicleConfig = gArdoNew.Xds2CanAppsVehicleConfig;
extern int32_t gCanBaudIndex, gCanSampleIndex;
extern int32_t gCanUseMask, gCanUseStart, gCanUseLength;
extern int32_t gCanTopIdsOnly;
inline int32_t& gCanNetEngineOff = gArdo_TurnOffNetworkEngine;
inline int32_t& gCanNetEngineVersion = gArdo_NetworkEngineVersion;
extern int32_t gCan2ndChassisVeh;
// "2ndry Chass CAN On" is the chassis CAN switch of the New settings, the
// flag the chassis CAN screen's "Enable Chassis CAN Bus" edits too.
inline int32_t& gCan2ndChassisOn = gArdoNew.Xds2ChassisCANChassisCANOn;
extern std::string gCanViewText, gCanViewMaker, gCanViewModel, gCanViewRest;
constexpr int kCanBaudTableSize = 20;
extern std::array<uint16_t, kCanBaudTableSize + 1> gCanBaudTable;  // entries 1 .. gCanBaudCount
extern int32_t gCanBaudCount;
// What a preset row stages for Load ECM: the speed pair (divisor,
// multiplier) and the six CAN parameter records in settings-file order
// (steering angle, spare, aux ignition, park/foot brake, alt foot brake,
// tachometer).
extern std::array<uint16_t, 2> gSpeedConvStaged;
extern std::array<CanParamRec, kCanInputRecords> gVehCanParamsStaged;
// The APPS calibration's standard and joystick voltage sets [V].
extern Real gStdWOTApps1V, gStdWOTApps2V, gStdIdleApps1V, gStdIdleApps2V;
extern Real gJoyWOTApps1V, gJoyWOTApps2V, gJoyIdleApps1V, gJoyIdleApps2V;

// The New CAN parameter record of settings-file entry e (0 .. 5).
CanParamRec& CanDecode_VehParamNew(int e);

// ---- Capture state (can_decode_capture.cpp) ----

extern int32_t gCanPolling, gCanIdCaptureStarted, gCanScanSecondPass;
extern int32_t gCanIdBlockNo, gCanIdCount, gCanIdsLeft;
// Identifiers stored in gCanIdTable by the last list read (a block shorter
// than announced stores fewer than gCanIdCount).
extern int32_t gCanIdsStored;
extern int32_t gCanRxErrWarn, gCanRxBusPassive, gCanRxErrCount, gCanTxErrCount;
extern uint16_t gCanPeriodTicks;
extern Real gCanTickMs;
constexpr int kCanIdTableSize = 255;  // the most identifiers a module reports
extern std::vector<uint32_t> gCanIdTable;
extern std::array<uint8_t, 9> gCanData;  // data bytes 0..7 of the last poll; 8 stays 0
extern int32_t gCanCombined, gCanScaled, gCanApps1Value, gCanApps2Value, gCanOutput;
extern Real gCanPercent;
extern CanDecodeBits gCanDecodedBits;
inline int32_t Option8_Index() { return Option8_Index(gCanDecodedBits); }

// The replies of the capture, in gRxBuf (frame byte 7: bit 0 receive error
// warning, bit 1 bus passive; 8 and 9 the receive and transmit error
// counts):
//   CanDecode_TakeFirstIdBlock  block 0 of the identifier list (0x14): the
//                               count from frame byte 6, the status, the
//                               table emptied and the block's identifiers;
//                               no identifier sets the error marks
//   CanDecode_TakeIdBlock       block n's identifiers (four bytes each, low
//                               first, from frame byte 11) from table index
//                               29 x n: as many as are left (at most 29), of
//                               them only those whose four bytes arrived,
//                               never past the table
//   CanDecode_TakePoll          a poll (0x1A): the status, the eight data
//                               bytes from frame byte 15 into gCanData and
//                               the period (23-24, low first); false, taking
//                               nothing, when the reply ends before byte 24
void CanDecode_TakeFirstIdBlock();
void CanDecode_TakeIdBlock(int32_t block);
bool CanDecode_TakePoll();
// The value of n bytes (1..4) from data byte s of gCanData: big-endian or
// not, sign-extended from the top bit when signedValue; bytes past 7 read 0.
int32_t CanDecode_ReadValue(int32_t s, int32_t n, bool bigEndian, bool signedValue);
// v as the window writes an identifier or a combined value: "0x" and eight
// hexadecimal digits.
std::string CanDecode_Hex8(uint32_t v);
// Integer scaling: trunc(62500 / trunc(scaleWhole x maxRaw / raw)); false
// when a divisor is 0.
bool CanDecode_IntegerScale(int32_t scaleWhole, int32_t maxRaw, int32_t raw, int32_t& out);
// 1 when the decoded speed lies on the secondary chassis bus.
uint8_t CanDecode_BusSelector();
// Integer scaling is in force (chassis-like module or the speed definition).
bool CanDecode_IntegerScaling();

// ---- Control ids ----

enum CanDecodeId : int {
  IDC_LABEL_CanDec_Title = 1701, IDC_LINE_CanDec_BorderLeft = 1702, IDC_LINE_CanDec_BorderRight = 1703,
  IDC_LINE_CanDec_BorderBottom = 1704, IDC_BUTTON_CanDec_Exit = 1705, IDC_LINE_CanDec_Separator = 1706,
  IDC_COMBOBOX_CanDec_BusSpeed = 1707, IDC_LABEL_CanDec_BusSpeed = 1708, IDC_EDIT_CanDec_RxErrWarnLamp = 1709,
  IDC_LABEL_CanDec_RxErrWarn = 1710, IDC_EDIT_CanDec_RxBusPassiveLamp = 1711, IDC_LABEL_CanDec_RxBusPassive = 1712,
  IDC_EDIT_CanDec_RxErrCount = 1713, IDC_LABEL_CanDec_RxErrCount = 1714, IDC_LABEL_CanDec_TxErrCount = 1715,
  IDC_EDIT_CanDec_TxErrCount = 1716, IDC_LABEL_CanDec_IdFrameTitle = 1717, IDC_LINE_CanDec_IdFrame = 1718,
  IDC_LISTVIEW_CanDec_Ids = 1719, IDC_LABEL_CanDec_CanId = 1720, IDC_EDIT_CanDec_CanId = 1721,
  IDC_LABEL_CanDec_Data = 1722,
  IDC_EDIT_CanDec_Byte7 = 1723,  // .. IDC_EDIT_CanDec_Byte0 = 1730 (byte 7 - k at 1723 + k)
  IDC_EDIT_CanDec_Byte0 = 1730,
  IDC_LABEL_CanDec_Byte7 = 1731, IDC_LABEL_CanDec_Byte0 = 1738,
  IDC_CHECKBOX_CanDec_Use7 = 1739, IDC_CHECKBOX_CanDec_Use0 = 1746,
  IDC_LABEL_CanDec_DecodeDataTitle = 1747, IDC_LINE_CanDec_DecodeDataFrame = 1748,
  IDC_LABEL_CanDec_DecodeBitsTitle = 1749, IDC_LINE_CanDec_DecodeBitsFrame = 1750,
  IDC_LABEL_CanDec_Combined = 1751, IDC_LABEL_CanDec_CombinedHex = 1752, IDC_EDIT_CanDec_CombinedHex = 1753,
  IDC_LABEL_CanDec_CombinedDec = 1754, IDC_EDIT_CanDec_CombinedDec = 1755, IDC_LABEL_CanDec_Percent = 1756,
  IDC_EDIT_CanDec_Percent = 1757, IDC_LABEL_CanDec_Max = 1758, IDC_EDIT_CanDec_Max = 1759,
  IDC_LABEL_CanDec_Min = 1760, IDC_EDIT_CanDec_Min = 1761, IDC_LABEL_CanDec_ScaleFactor = 1762,
  IDC_EDIT_CanDec_ScaleFactor = 1763, IDC_LABEL_CanDec_Offset = 1764, IDC_EDIT_CanDec_Offset = 1765,
  IDC_EDIT_CanDec_Bit7 = 1766, IDC_LABEL_CanDec_Bit7 = 1767, IDC_LABEL_CanDec_Bit6 = 1768,
  IDC_EDIT_CanDec_Bit6 = 1769, IDC_EDIT_CanDec_Bit5 = 1770, IDC_LABEL_CanDec_Bit5 = 1771,
  IDC_LABEL_CanDec_Bit4 = 1772, IDC_EDIT_CanDec_Bit4 = 1773, IDC_EDIT_CanDec_Bit3 = 1774,
  IDC_LABEL_CanDec_Bit3 = 1775, IDC_LABEL_CanDec_Bit2 = 1776, IDC_EDIT_CanDec_Bit2 = 1777,
  IDC_EDIT_CanDec_Bit1 = 1778, IDC_LABEL_CanDec_Bit1 = 1779, IDC_LABEL_CanDec_Bit0 = 1780,
  IDC_EDIT_CanDec_Bit0 = 1781, IDC_LABEL_CanDec_BitsByte = 1782, IDC_BUTTON_CanDec_LoadEcm = 1783,
  IDC_CHECKBOX_CanDec_ApplyApps1 = 1784, IDC_CHECKBOX_CanDec_ApplyApps2 = 1785,
  IDC_CHECKBOX_CanDec_IdleSwitch = 1786, IDC_BUTTON_CanDec_GetIds = 1787, IDC_EDIT_CanDec_Apps1Dec = 1788,
  IDC_EDIT_CanDec_Apps2Dec = 1789, IDC_EDIT_CanDec_Apps1Byte = 1790, IDC_EDIT_CanDec_Apps2Byte = 1791,
  IDC_EDIT_CanDec_Apps1ByteLen = 1792, IDC_EDIT_CanDec_Apps2ByteLen = 1793, IDC_EDIT_CanDec_IdleByte = 1794,
  IDC_CHECKBOX_CanDec_Signed = 1795, IDC_LABEL_CanDec_AppsDec = 1796, IDC_LABEL_CanDec_AppsByte = 1797,
  IDC_LABEL_CanDec_AppsByteLen = 1798, IDC_LABEL_CanDec_IdleByte = 1799, IDC_BUTTON_CanDec_GetData = 1800,
  IDC_EDIT_CanDec_Scaled = 1801, IDC_LABEL_CanDec_Scaled = 1802, IDC_BUTTON_CanDec_ScaleData = 1803,
  IDC_COMBOBOX_CanDec_SamplePoint = 1804, IDC_LABEL_CanDec_SamplePoint = 1805, IDC_CHECKBOX_CanDec_ExtId = 1806,
  IDC_LABEL_CanDec_IdCount = 1807, IDC_BUTTON_CanDec_ScanIds = 1808, IDC_CHECKBOX_CanDec_TopIdsOnly = 1809,
  IDC_CHECKBOX_CanDec_NetEngineOff = 1810, IDC_COMBOBOX_CanDec_VehicleConfig = 1811,
  IDC_CHECKBOX_CanDec_DualControls = 1812, IDC_CHECKBOX_CanDec_Apps1Forw = 1813, IDC_EDIT_CanDec_Apps1Forw = 1814,
  IDC_CHECKBOX_CanDec_Apps2Forw = 1815, IDC_EDIT_CanDec_Apps2Forw = 1816, IDC_CHECKBOX_CanDec_Apps1Rev = 1817,
  IDC_EDIT_CanDec_Apps1Rev = 1818, IDC_CHECKBOX_CanDec_Apps2Rev = 1819, IDC_EDIT_CanDec_Apps2Rev = 1820,
  IDC_EDIT_CanDec_Output = 1821, IDC_LABEL_CanDec_Output = 1822, IDC_CHECKBOX_CanDec_ApplyMax = 1823,
  IDC_CHECKBOX_CanDec_ApplyMin = 1824, IDC_CHECKBOX_CanDec_BigEndian = 1825, IDC_EDIT_CanDec_Period = 1826,
  IDC_LABEL_CanDec_Period = 1827, IDC_BUTTON_CanDec_BusSpeed = 1828, IDC_EDIT_CanDec_SpeedLamp = 1829,
  IDC_CHECKBOX_CanDec_BasisSpeed = 1830, IDC_CHECKBOX_CanDec_CanSpeedOn = 1831,
  IDC_BUTTON_CanDec_ViewVehicle = 1832, IDC_CHECKBOX_CanDec_UseNeutral = 1833, IDC_EDIT_CanDec_NeutralBit = 1834,
  IDC_LABEL_CanDec_NeutralBit = 1835, IDC_LABEL_CanDec_DecodeBasis = 1836, IDC_CHECKBOX_CanDec_BasisApps = 1837,
  IDC_CHECKBOX_CanDec_BasisSteer = 1838, IDC_EDIT_CanDec_SteerLamp = 1839, IDC_CHECKBOX_CanDec_BasisSpare = 1840,
  IDC_EDIT_CanDec_SpareLamp = 1841, IDC_CHECKBOX_CanDec_OverlapApps = 1842,
  IDC_LABEL_CanDec_NetEngineVersion = 1843, IDC_CHECKBOX_CanDec_Chassis2On = 1844,
  IDC_CHECKBOX_CanDec_Chassis2Veh = 1845,
};
// Byte n's value display, heading and use box; bit n's display.
constexpr int CanDec_ByteEdit(int n) { return IDC_EDIT_CanDec_Byte7 + (7 - n); }
constexpr int CanDec_ByteLabel(int n) { return IDC_LABEL_CanDec_Byte7 + (7 - n); }
constexpr int CanDec_UseCheck(int n) { return IDC_CHECKBOX_CanDec_Use7 + (7 - n); }
constexpr int kCanDecBitEdits[8] = {IDC_EDIT_CanDec_Bit0, IDC_EDIT_CanDec_Bit1, IDC_EDIT_CanDec_Bit2,
                                    IDC_EDIT_CanDec_Bit3, IDC_EDIT_CanDec_Bit4, IDC_EDIT_CanDec_Bit5,
                                    IDC_EDIT_CanDec_Bit6, IDC_EDIT_CanDec_Bit7};
constexpr int kCanDecBitLabels[8] = {IDC_LABEL_CanDec_Bit0, IDC_LABEL_CanDec_Bit1, IDC_LABEL_CanDec_Bit2,
                                     IDC_LABEL_CanDec_Bit3, IDC_LABEL_CanDec_Bit4, IDC_LABEL_CanDec_Bit5,
                                     IDC_LABEL_CanDec_Bit6, IDC_LABEL_CanDec_Bit7};

// ---- The window ----

// Builds the window over parent, shows it modally and returns its end value
// (0 after Exit).
int CanDecode_Screen(UiHandle parent);
// Forgets the window's working copies of the CAN definitions, as in a
// program just started: the next opening loads them from the New settings.
void CanDecode_ForgetWorkingCopies();
intptr_t CanDecode_ScreenCB(UiHandle dlg, const UiEvent& ev);
void CanDecode_ShowMsg(UiHandle dlg, CanMsgSpec& msg, int32_t speed);
void CanDecode_EnableControls(UiHandle dlg);

// The fillers: each appends to its control as it finds it.
void CanIdList_FillListView(UiHandle dlg, int listId, int32_t rows);
void CanCfg_FillVehicleList(UiHandle dlg, int comboId);
void CanBaud_FillList(UiHandle dlg, int comboId);
void CanSamplePoint_FillList(UiHandle dlg, int comboId);
void CanIdList_Load(UiHandle dlg, int listId, const std::vector<uint32_t>& ids, int32_t count);

// Shared by the window's two files.
void CanDecode_ResetVehicleRow(UiHandle dlg);
void CanDecode_SelectBaudRow(UiHandle dlg, CanMsgSpec& msg);
void CanDecode_SelectSampleRow(UiHandle dlg, CanMsgSpec& msg);

// The capture side (can_decode_capture.cpp): the buttons, the list-view
// click, the CAN2 bit rate, the poll loop.
void CanDecode_GetIds(UiHandle dlg);
void CanDecode_ScanIds(UiHandle dlg);
void CanDecode_GetData(UiHandle dlg);
void CanDecode_IdRowClicked(UiHandle dlg, int row);
void CanDecode_Can2Baud(UiHandle dlg);
void CanDecode_PollLoop(UiHandle dlg);
void CanDecode_ShowStatus(UiHandle dlg);
void CanDecode_Decode(UiHandle dlg);
constexpr unsigned WM_DEFERRED_START = Ui_User(998);

// ---- The bit-rate analyser (can_bus_speed.cpp) ----

int CanBusSpeed_Screen(UiHandle parent);
intptr_t CanBusSpeed_ScreenCB(UiHandle dlg, const UiEvent& ev);
void CanBusSpeed_DrawGrid(int32_t span, int32_t divisions);
void CanBusSpeed_DrawTimeLabels(int32_t span, int32_t divisions, int32_t show);

// The analyser's three lists, made afresh (zero-filled) for each opening.
struct CanSpeedBitStat {
  int32_t Hits = 0;
  int32_t Excluded = 0;
};
extern std::vector<uint16_t> gCanSpeedBitTimes;      // 11 entries, ascending; 0xFFFF empty
extern std::vector<CanSpeedBitStat> gCanSpeedBitStats;  // 11, by position
extern std::vector<std::string> gCanSpeedRankTexts;  // 6

// The analyser's state.
struct CanBusCapture {
  uint16_t Activity = 0;
  std::array<uint16_t, 16> Intervals{};
  uint16_t Spare = 0;
};
struct CanBusSpeedState {
  CanBusCapture Capture{}, PrevCapture{};
  uint16_t MinInterval = 0xFFFF, SeqMinInterval = 0xFFFF;
  int32_t StatsCountdown = 4, Running = 0, TraceShown = 0, IdleCountdown = 10, CaptureOn = 1;
  int32_t TraceOffset = 0, PrevTraceOffset = 0, RescalePending = 0;
  int32_t Zoom = 1, SpanTicks = 960, Divisions = 20, TicksPerDivision = 48;
};
extern CanBusSpeedState gCanBusSpeed;
// A drawing pass on the analyser's graph: the old trace erased (and the
// grid restored), a pending time scale applied, the capture's trace drawn
// and shown.
void CanBusSpeed_DrawPass(UiHandle dlg, CanBusSpeedState& s);
// Takes the sample in gRxBuf (Cmd 0x41 / 0x1C: frame bytes 7-8 the activity,
// 9-40 the sixteen intervals, 41-42 a spare word, each low byte first) into
// s.Capture and puts the trace back to its start. False, taking nothing,
// when the reply ends before frame byte 42.
bool CanBusSpeed_TakeSample(CanBusSpeedState& s);
// One pass's statistics over the intervals of the capture.
void CanBusSpeed_Statistics(CanBusSpeedState& s);
// An interval's list entry: count x 8 / 48 rounded, ties to even.
uint16_t CanBusSpeed_Entry(uint16_t count);

enum CanBusSpeedId : int {
  IDC_CANSPD_Title = 1901, IDC_CANSPD_Exit = 1905, IDC_CANSPD_Banner = 1908, IDC_CANSPD_Frame = 1909,
  IDC_CANSPD_MaxCaption = 1910, IDC_CANSPD_MaxRate = 1911, IDC_CANSPD_Interval0 = 1912,  // .. 1927
  IDC_CANSPD_RunFreeze = 1928, IDC_CANSPD_ScaleUp = 1929, IDC_CANSPD_ScaleDown = 1930, IDC_CANSPD_SeqRate = 1931,
  IDC_CANSPD_SeqCaption = 1932, IDC_CANSPD_Left = 1933, IDC_CANSPD_Right = 1934, IDC_CANSPD_RankCaption0 = 1935,
  IDC_CANSPD_Rank0 = 1940, IDC_CANSPD_Exclude0 = 1945, IDC_CANSPD_Graph = 1950,
};
