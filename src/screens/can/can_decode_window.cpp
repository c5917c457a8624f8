// The CAN bus decode window (can_decode.h): its controls and list fillers,
// opening and closing, the display of a definition, the edits, the vehicle
// configuration list, "Scale Data", "Load ECM", "View Vehicle" and "CAN Bus
// Spd". The capture side is can_decode_capture.cpp.
//
// Edits act when a field loses the focus and a check box on every click;
// out-of-range numbers are clamped and the field rewritten, never a message.
// An edit that leaves the preset the vehicle row staged (the row's APPS
// definition, also while the speed definition is edited) returns the row to
// "No Config".
#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/pages/confirm_boxes.h"
#include "app/pages/page_decl.h"
#include "foundation/format_mask.h"
#include "foundation/number_reader.h"
#include "foundation/program_folders.h"
#include "platform/sys/message_box.h"
#include "screens/can/can_decode.h"
#include "screens/can/can_spec_screen.h"
#include "settings/can_apps_scaling.h"
#include "settings/can_tables.h"
#include "settings/feature_flags.h"
#include "settings/files/ardo_section.h"
#include "settings/settings_copy.h"

// Edits two CAN message definitions, APPS and speed, and stages them as new settings. gCanAppsMsg
// and gCanSpeedMsg are working copies, and gCanDecodeMsg is the one being edited, picked by
// gCanDecodeSpeed. Field and check box handlers write into gCanDecodeMsg, which goes back to its
// working copy when the basis switches, at Load ECM and when the window closes. Only Load ECM
// carries the definitions on into gArdoNew. Opening compares gArdoNew with the image last loaded
// or taken, so edits that were never loaded survive closing and reopening. The gCanCfg values of
// the chosen vehicle row are both the source of a preset and the yardstick for later edits.
CanMsgSpec gCanAppsMsg{};
CanMsgSpec gCanSpeedMsg{};
CanMsgSpec gCanDecodeMsg{};
// gCanDecodeSpeed is nonzero while gCanDecodeMsg holds the speed definition and 0 while it holds
// the APPS one. The Prev value records which of the two was shown last, so that SpeedBoxClicked
// can tell a real switch from a click that was forced back.
int32_t gCanDecodeSpeed = 0, gCanDecodeSpeedPrev = 0;
// Counts from 1, while the combo box counts from 0, so the selected row is this value minus 1.
// Index 1 is "No Config".
int32_t gCanVehicleIndex = 1;
uint16_t gCanVehicleCode = 0;
int32_t gCanBaudIndex = 1, gCanSampleIndex = 1;
// The mask has bit n set while box "Use n" is ticked. Start and length are derived from it by
// UseClicked, and a start outside 0 to 7, such as the initial -1, is taken as byte 0 by the code
// that applies it.
int32_t gCanUseMask = 0, gCanUseStart = -1, gCanUseLength = 0;
int32_t gCanTopIdsOnly = 0;
int32_t gCan2ndChassisVeh = 0;
std::string gCanViewText, gCanViewMaker, gCanViewModel, gCanViewRest;
// Indexed by rate code, which starts at 1. Element 0 stays 0, hence the extra element.
std::array<uint16_t, kCanBaudTableSize + 1> gCanBaudTable{};
int32_t gCanBaudCount = 0;
// Divisor first, multiplier second. TakeStagedSpeed relies on this order.
std::array<uint16_t, 2> gSpeedConvStaged{};
// Filled by VehicleChosen and copied into the new settings by TakeStagedSpeed, which walks it with
// the same index as CanDecode_VehParamNew.
std::array<CanParamRec, kCanInputRecords> gVehCanParamsStaged{};
// Two sets of pedal voltages from the chosen vehicle row, standard here and joystick on the next
// line. VehicleChosen fills both sets whichever one it makes active.
Real gStdWOTApps1V = 0, gStdWOTApps2V = 0, gStdIdleApps1V = 0, gStdIdleApps2V = 0;
Real gJoyWOTApps1V = 0, gJoyWOTApps2V = 0, gJoyIdleApps1V = 0, gJoyIdleApps2V = 0;

// Gives indexed access to six separately named records in gArdoNew. The order of the pointers must
// match the order of gVehCanParamsStaged, or a preset's parameters land in the wrong record. An
// index out of range is clamped to the first or last record. The returned reference points into
// the global settings, so writing through it changes them at once.
CanParamRec& CanDecode_VehParamNew(int e) {
  ArdoSettings& n = gArdoNew;
  CanParamRec* recs[kCanInputRecords] = {&n.CanSteerAngleParams,    &n.CanSpareParams,        &n.CanAuxIgnParams,
                                         &n.CanParkFootBrakeParams, &n.CanAltFootBrakeParams, &n.CanTachParams};
  return *recs[std::clamp(e, 0, kCanInputRecords - 1)];
}

namespace {

// ---- Controls ----

constexpr uint32_t kCheck = UiS_TabStop;
// Read-only, so the code alone fills these boxes. FieldEdited has no case for them.
constexpr uint32_t kDisplay = UiS_ReadOnly | UiS_Right | UiS_Border;
constexpr uint32_t kEntry = UiS_Right | UiS_Border | UiS_AutoHScroll;               // sunken edge, no tab stop
constexpr uint32_t kTabEntry = UiS_TabStop | UiS_Right | UiS_Border | UiS_AutoHScroll;  // with border
// A lamp is a small read-only edit box whose background colour, set in CanDecode_Screen, is the
// signal.
constexpr uint32_t kLamp = UiS_ReadOnly;
constexpr uint32_t kCombo = UiS_TabStop | UiS_VScroll;
// Background of the editable fields while the speed definition is shown. The APPS definition has
// them white.
constexpr UiColor kEditedBg = Ui_Rgb(255, 213, 191);

// The shorthands take only what differs between controls and fix the rest, such as the height of
// 10 and the page colours. They are undefined again right after the table.
#define CD_CHECK(id, text, x, y, w, font) {id, UiKind_CheckBox, kCheck, text, x, y, w, 10, font, PageColors_Page}
#define CD_LABEL(id, style, text, x, y, w, font) {id, UiKind_Label, style, text, x, y, w, 10, font, PageColors_Page}
#define CD_DISPLAY(id, x, y, w) {id, UiKind_Edit, kDisplay, "", x, y, w, 13, 1}
#define CD_ENTRY(id, x, y, w) {id, UiKind_Edit, kEntry, "", x, y, w, 13, 1}
#define CD_BUTTON(id, text, x) {id, UiKind_Button, kPageS_Button, text, x, 355, 70, 20, 2}
// Byte 7 stands at the left and byte 0 at the right, 40 units apart: byte 7 is at x = 290 + 40 * 0
// = 290 and byte 0 at 290 + 40 * 7 = 570. The "Use" boxes and the bit columns follow the same
// formula, so each box stays under its byte.
#define CD_BYTE_COLUMN(n)                                                                             \
  CD_LABEL(CanDec_ByteLabel(n), UiS_Center, "Byte " #n, 290 + 40 * (7 - n), 70, 35, 3),               \
      CD_DISPLAY(CanDec_ByteEdit(n), 290 + 40 * (7 - n), 80, 35)
#define CD_USE(n) CD_CHECK(CanDec_UseCheck(n), "Use " #n, 292 + 40 * (7 - n), 95, 33, 3)
#define CD_BIT_COLUMN(n)                                                                              \
  CD_LABEL(kCanDecBitLabels[n], UiS_Center, "Bit " #n, 290 + 40 * (7 - n), 275, 35, 3),               \
      CD_DISPLAY(kCanDecBitEdits[n], 290 + 40 * (7 - n), 285, 35)

// Interactive controls first, in the keyboard order; then frames, labels,
// displays and lamps.
const PageControl kCanControls[] = {
    {IDC_LISTVIEW_CanDec_Ids, UiKind_ListView, UiS_TabStop | UiS_Border | UiS_NoHeader | UiS_ShowSelAlways, "", 20, 70,
     115, 250, 1},
    CD_CHECK(IDC_CHECKBOX_CanDec_TopIdsOnly, "Top CAN Bus IDs Only", 10, 338, 120, 1),
    {IDC_COMBOBOX_CanDec_VehicleConfig, UiKind_Combo, kCombo, "", 350, 20, 180, 200, 1},
    {IDC_COMBOBOX_CanDec_BusSpeed, UiKind_Combo, kCombo, "", 603, 20, 60, 150, 1},
    {IDC_EDIT_CanDec_CanId, UiKind_Edit, kTabEntry, "", 210, 50, 86, 13, 1},
    CD_CHECK(IDC_CHECKBOX_CanDec_ExtId, "Ext ID", 301, 51, 40, 3),
    {IDC_COMBOBOX_CanDec_SamplePoint, UiKind_Combo, kCombo, "", 603, 50, 60, 100, 1},
    CD_USE(7), CD_USE(6), CD_USE(5), CD_USE(4), CD_USE(3), CD_USE(2), CD_USE(1), CD_USE(0),
    CD_CHECK(IDC_CHECKBOX_CanDec_BigEndian, "Big Endian Byte Order", 290, 127, 110, 1),
    CD_CHECK(IDC_CHECKBOX_CanDec_BasisApps, "Apps", 420, 140, 35, 1),
    CD_CHECK(IDC_CHECKBOX_CanDec_BasisSpeed, "Speed", 473, 140, 40, 1),
    CD_CHECK(IDC_CHECKBOX_CanDec_BasisSteer, "Steer Angle", 531, 140, 57, 1),
    CD_CHECK(IDC_CHECKBOX_CanDec_BasisSpare, "Spare", 603, 140, 40, 1),
    {IDC_EDIT_CanDec_ScaleFactor, UiKind_Edit, kTabEntry, "", 410, 165, 70, 13, 1},
    {IDC_EDIT_CanDec_Offset, UiKind_Edit, kTabEntry, "", 490, 165, 70, 13, 1},
    CD_CHECK(IDC_CHECKBOX_CanDec_Signed, "Signed", 570, 167, 50, 1),
    CD_CHECK(IDC_CHECKBOX_CanDec_DualControls, "Dual Controls", 210, 185, 70, 1),
    CD_CHECK(IDC_CHECKBOX_CanDec_ApplyApps1, "Apply to Apps 1", 410, 185, 78, 1),
    CD_CHECK(IDC_CHECKBOX_CanDec_ApplyApps2, "Apply to Apps 2", 490, 185, 78, 1),
    CD_ENTRY(IDC_EDIT_CanDec_Max, 210, 215, 70),
    CD_ENTRY(IDC_EDIT_CanDec_Min, 210, 230, 70),
    CD_CHECK(IDC_CHECKBOX_CanDec_ApplyMax, "Apply to Max", 285, 216, 62, 1),
    CD_CHECK(IDC_CHECKBOX_CanDec_ApplyMin, "Apply to Min", 285, 231, 62, 1),
    CD_CHECK(IDC_CHECKBOX_CanDec_OverlapApps, "OverLap Apps Data", 160, 290, 88, 1),
    CD_CHECK(IDC_CHECKBOX_CanDec_UseNeutral, "Use Neutral bit", 160, 305, 88, 1),
    {IDC_EDIT_CanDec_NeutralBit, UiKind_Edit, kEntry, "", 336, 304, 30, 12, 1},
    CD_CHECK(IDC_CHECKBOX_CanDec_IdleSwitch, "Idle Switch", 160, 319, 88, 1),
    {IDC_EDIT_CanDec_IdleByte, UiKind_Edit, kEntry, "", 336, 318, 30, 12, 1},
    CD_CHECK(IDC_CHECKBOX_CanDec_Apps1Forw, "Apps1 Forw bit", 380, 305, 68, 3),
    {IDC_EDIT_CanDec_Apps1Forw, UiKind_Edit, kEntry, "", 450, 304, 30, 12, 1},
    CD_CHECK(IDC_CHECKBOX_CanDec_Apps1Rev, "Apps1 Rev bit", 380, 319, 68, 3),
    {IDC_EDIT_CanDec_Apps1Rev, UiKind_Edit, kEntry, "", 450, 318, 30, 12, 1},
    CD_CHECK(IDC_CHECKBOX_CanDec_Apps2Forw, "Apps2 Forw bit", 500, 305, 68, 3),
    {IDC_EDIT_CanDec_Apps2Forw, UiKind_Edit, kEntry, "", 570, 304, 30, 12, 1},
    CD_CHECK(IDC_CHECKBOX_CanDec_Apps2Rev, "Apps2 Rev bit", 500, 319, 68, 3),
    {IDC_EDIT_CanDec_Apps2Rev, UiKind_Edit, kEntry, "", 570, 318, 30, 12, 1},
    CD_CHECK(IDC_CHECKBOX_CanDec_NetEngineOff, "Turn Off NetWork Engine", 135, 338, 125, 1),
    CD_CHECK(IDC_CHECKBOX_CanDec_CanSpeedOn, "CAN Speed On", 265, 338, 85, 1),
    CD_CHECK(IDC_CHECKBOX_CanDec_Chassis2On, "2ndry Chass CAN On", 355, 338, 105, 1),
    CD_CHECK(IDC_CHECKBOX_CanDec_Chassis2Veh, "2ndry Chass CAN Veh", 465, 338, 105, 1),
    CD_BUTTON(IDC_BUTTON_CanDec_GetIds, "Get CAN IDs", 10),
    CD_BUTTON(IDC_BUTTON_CanDec_ScanIds, "Scan CAN IDs", 85),
    CD_BUTTON(IDC_BUTTON_CanDec_GetData, "Get CAN Data", 175),
    CD_BUTTON(IDC_BUTTON_CanDec_ScaleData, "Scale Data", 265),
    CD_BUTTON(IDC_BUTTON_CanDec_ViewVehicle, "View Vehicle", 350),
    CD_BUTTON(IDC_BUTTON_CanDec_LoadEcm, "Load ECM", 440),
    CD_BUTTON(IDC_BUTTON_CanDec_BusSpeed, "CAN Bus Spd", 520),
    CD_BUTTON(IDC_BUTTON_CanDec_Exit, "Exit", 600),
    // Title, edges, status row.
    {IDC_LABEL_CanDec_Title, UiKind_Label, UiS_Center, "CAN Bus Decode", 0, 0, 680, 14, 6, PageColors_RedOnWhite},
    {IDC_LINE_CanDec_BorderLeft, UiKind_Rect, 0, "", 0, 0, 3, 380, 0, PageColors_White},
    {IDC_LINE_CanDec_BorderRight, UiKind_Rect, 0, "", 677, 0, 3, 380, 0, PageColors_White},
    {IDC_LINE_CanDec_BorderBottom, UiKind_Rect, 0, "", 0, 350, 680, 30, 0, PageColors_White},
    {IDC_LINE_CanDec_Separator, UiKind_Frame, 0, "", 3, 40, 674, 1, 1},
    {IDC_EDIT_CanDec_RxErrWarnLamp, UiKind_Edit, kLamp, "", 10, 22, 10, 10, 1},
    CD_LABEL(IDC_LABEL_CanDec_RxErrWarn, 0, "Rx Err Warn", 23, 22, 52, 1),
    {IDC_EDIT_CanDec_RxBusPassiveLamp, UiKind_Edit, kLamp, "", 78, 22, 10, 10, 1},
    CD_LABEL(IDC_LABEL_CanDec_RxBusPassive, 0, "Rx Bus Pass.", 91, 22, 52, 1),
    CD_LABEL(IDC_LABEL_CanDec_RxErrCount, UiS_Right, "Rx Err Cnt:", 145, 22, 45, 1),
    CD_DISPLAY(IDC_EDIT_CanDec_RxErrCount, 193, 20, 30),
    CD_LABEL(IDC_LABEL_CanDec_TxErrCount, UiS_Right, "Tx Err Cnt:", 228, 22, 45, 1),
    CD_DISPLAY(IDC_EDIT_CanDec_TxErrCount, 276, 20, 30),
    CD_LABEL(IDC_LABEL_CanDec_BusSpeed, UiS_Right, "CAN Bus Speed:", 533, 22, 67, 1),
    // Identifier row and CAN IDs panel.
    CD_LABEL(IDC_LABEL_CanDec_CanId, UiS_Right, "CAN ID", 160, 52, 46, 1),
    CD_LABEL(IDC_LABEL_CanDec_Period, UiS_Right, "Period  [mS]", 345, 52, 60, 1),
    CD_DISPLAY(IDC_EDIT_CanDec_Period, 408, 50, 40),
    CD_LABEL(IDC_LABEL_CanDec_SamplePoint, UiS_Right, "CAN Sample Point:", 515, 52, 85, 1),
    {IDC_LINE_CanDec_IdFrame, UiKind_Frame, 0, "", 10, 50, 135, 285},
    {IDC_LABEL_CanDec_IdFrameTitle, UiKind_Label, UiS_Center, "CAN IDs", 10, 50, 135, 10, 5, PageColors_Section},
    CD_LABEL(IDC_LABEL_CanDec_IdCount, UiS_Center, "5 of 5", 20, 322, 115, 3),
    // Data bytes.
    CD_LABEL(IDC_LABEL_CanDec_Data, UiS_Right, "Data", 250, 82, 36, 1),
    CD_BYTE_COLUMN(7), CD_BYTE_COLUMN(6), CD_BYTE_COLUMN(5), CD_BYTE_COLUMN(4),
    CD_BYTE_COLUMN(3), CD_BYTE_COLUMN(2), CD_BYTE_COLUMN(1), CD_BYTE_COLUMN(0),
    // Decode Data panel.
    {IDC_LINE_CanDec_DecodeDataFrame, UiKind_Frame, 0, "", 155, 115, 511, 136},
    {IDC_LABEL_CanDec_DecodeDataTitle, UiKind_Label, UiS_Center, "Decode Data", 155, 115, 511, 10, 5,
     PageColors_Section},
    CD_LABEL(IDC_LABEL_CanDec_Combined, UiS_Center, "Combined Data", 205, 137, 80, 3),
    CD_LABEL(IDC_LABEL_CanDec_CombinedHex, UiS_Right, "Hex", 160, 150, 47, 1),
    CD_DISPLAY(IDC_EDIT_CanDec_CombinedHex, 210, 148, 70),
    CD_LABEL(IDC_LABEL_CanDec_CombinedDec, UiS_Right, "Decimal", 160, 165, 47, 1),
    CD_DISPLAY(IDC_EDIT_CanDec_CombinedDec, 210, 163, 70),
    CD_LABEL(IDC_LABEL_CanDec_Percent, UiS_Right, "%", 160, 202, 47, 1),
    CD_DISPLAY(IDC_EDIT_CanDec_Percent, 210, 200, 70),
    CD_LABEL(IDC_LABEL_CanDec_Max, UiS_Right, "Max", 160, 217, 47, 1),
    CD_LABEL(IDC_LABEL_CanDec_Min, UiS_Right, "Min", 160, 232, 47, 1),
    CD_LABEL(IDC_LABEL_CanDec_Scaled, UiS_Center, "Scaled Data", 290, 140, 70, 3),
    CD_DISPLAY(IDC_EDIT_CanDec_Scaled, 290, 150, 70),
    CD_LABEL(IDC_LABEL_CanDec_Output, UiS_Center, "Output Data", 290, 167, 70, 3),
    CD_DISPLAY(IDC_EDIT_CanDec_Output, 290, 177, 70),
    CD_LABEL(IDC_LABEL_CanDec_DecodeBasis, UiS_Center, "Decode CAN Based:", 410, 127, 240, 1),
    {IDC_EDIT_CanDec_SpeedLamp, UiKind_Edit, kLamp, "", 462, 140, 9, 10, 1},
    {IDC_EDIT_CanDec_SteerLamp, UiKind_Edit, kLamp, "", 520, 140, 9, 10, 1},
    {IDC_EDIT_CanDec_SpareLamp, UiKind_Edit, kLamp, "", 592, 140, 9, 10, 1},
    CD_LABEL(IDC_LABEL_CanDec_ScaleFactor, UiS_Center, "Scale Factor", 410, 155, 70, 3),
    CD_LABEL(IDC_LABEL_CanDec_Offset, UiS_Center, "Offset", 490, 155, 70, 3),
    CD_LABEL(IDC_LABEL_CanDec_AppsDec, UiS_Right, "Decimal", 362, 202, 45, 1),
    CD_DISPLAY(IDC_EDIT_CanDec_Apps1Dec, 410, 200, 70),
    CD_DISPLAY(IDC_EDIT_CanDec_Apps2Dec, 490, 200, 70),
    CD_LABEL(IDC_LABEL_CanDec_AppsByte, UiS_Right, "Byte", 362, 217, 45, 1),
    CD_DISPLAY(IDC_EDIT_CanDec_Apps1Byte, 410, 215, 70),
    CD_DISPLAY(IDC_EDIT_CanDec_Apps2Byte, 490, 215, 70),
    CD_LABEL(IDC_LABEL_CanDec_AppsByteLen, UiS_Right, "Byte Length", 357, 232, 50, 1),
    CD_DISPLAY(IDC_EDIT_CanDec_Apps1ByteLen, 410, 230, 70),
    CD_DISPLAY(IDC_EDIT_CanDec_Apps2ByteLen, 490, 230, 70),
    // Decode Bits panel.
    {IDC_LINE_CanDec_DecodeBitsFrame, UiKind_Frame, 0, "", 155, 260, 511, 74},
    {IDC_LABEL_CanDec_DecodeBitsTitle, UiKind_Label, UiS_Center, "Decode Bits", 155, 260, 511, 10, 5,
     PageColors_Section},
    CD_BIT_COLUMN(7), CD_BIT_COLUMN(6), CD_BIT_COLUMN(5), CD_BIT_COLUMN(4),
    CD_BIT_COLUMN(3), CD_BIT_COLUMN(2), CD_BIT_COLUMN(1), CD_BIT_COLUMN(0),
    CD_LABEL(IDC_LABEL_CanDec_BitsByte, UiS_Right, "Byte", 252, 287, 35, 1),
    CD_LABEL(IDC_LABEL_CanDec_NeutralBit, UiS_Right, "Neutral bit", 270, 305, 63, 1),
    CD_LABEL(IDC_LABEL_CanDec_IdleByte, UiS_Right, "Byte", 270, 319, 63, 1),
    CD_LABEL(IDC_LABEL_CanDec_NetEngineVersion, UiS_Right, "NetWrk Eng Vers:  xx", 575, 338, 90, 1),
};
#undef CD_CHECK
#undef CD_LABEL
#undef CD_DISPLAY
#undef CD_ENTRY
#undef CD_BUTTON
#undef CD_BYTE_COLUMN
#undef CD_USE
#undef CD_BIT_COLUMN

const UiDialogDef kCanDialog = {"CAN Bus Decode", 0, 0, 680, 380, UiD_Caption | UiD_SysMenu | UiD_MinimizeBox | UiD_Center,
                             nullptr, 0};

// The fifteen editable fields that the speed definition colours.
constexpr int kEditable[] = {IDC_EDIT_CanDec_CanId,       IDC_EDIT_CanDec_ScaleFactor,  IDC_EDIT_CanDec_Offset,
                             IDC_EDIT_CanDec_Max,         IDC_EDIT_CanDec_Min,          IDC_EDIT_CanDec_Apps1Byte,
                             IDC_EDIT_CanDec_Apps2Byte,   IDC_EDIT_CanDec_Apps1ByteLen, IDC_EDIT_CanDec_Apps2ByteLen,
                             IDC_EDIT_CanDec_IdleByte,    IDC_EDIT_CanDec_Apps1Forw,    IDC_EDIT_CanDec_Apps1Rev,
                             IDC_EDIT_CanDec_Apps2Forw,   IDC_EDIT_CanDec_Apps2Rev,     IDC_EDIT_CanDec_NeutralBit};

// The position of a row is what identifies it: VehicleChosen passes the position, counted from 1,
// to CanCfg_ItemToCode, so inserting or moving a row shifts the ones after it. ViewVehicle also
// cuts the text at spaces, so the first two columns must not contain any; that is why the maker
// column reads "Generic_CAN" with an underscore.
const char* const kVehicleRows[] = {
    "No Config",
    "Generic_CAN  Joystick-1             (SAE J1939)",
    "Generic_CAN  Joystick-2             (SAE J1939)",
    "Generic_CAN  Joystick-3             (SAE J1939)",
    "Generic_CAN  Ext-Joystick-1         (SAE J1939)",
    "Generic_CAN  Ext-Joystick-2         (SAE J1939)",
    "Generic_CAN  Ext-Joystick-3         (SAE J1939)",
    "Generic_CAN  Joystick-1_500k        (SAE J1939-500k)",
    "Generic_CAN  Joystick-2_500k        (SAE J1939-500k)",
    "Generic_CAN  Joystick-3_500k        (SAE J1939-500k)",
    "Generic_CAN  Ext-Joystick-1_500k    (SAE J1939-500k)",
    "Generic_CAN  Ext-Joystick-2_500k    (SAE J1939-500k)",
    "Generic_CAN  Ext-Joystick-3_500k    (SAE J1939-500k)",
    "Hyster  E30HSD3    (StandUp)",
    "Hyster  E35HSD3    (StandUp)",
    "Hyster  E40HSD3    (StandUp)",
    "Hyster  N35ZDR2    (StandUp, Reach)",
    "Hyster  N45ZR2     (StandUp, Reach)",
    "Hyundai  1*-BRP-9  (StandUp)",
    "Hyundai  2*-BRP-9  (StandUp)",
    "Hyundai  1*-BRP    (StandUp, Legacy)",
    "Hyundai  2*-BRP    (StandUp, Legacy)",
    "Jungheinrich  ETG  (StandUp)",
    "Jungheinrich  ETR  (StandUp)",
    "Jungheinrich  EZS  (Tugger)",
    "Raymond  86*0      (Tugger 8610, 8630)",
    "Raymond  86*0_Alt  (Tugger 8610, 8630)",
};

// One entry of the bus speed list, with the feature it depends on.
struct BaudRow {
  const char* text;
  int flag;  // 0 always, 1 the 1xx rates, 2 the 800 kbit/s rates
};
// The place of a row in the filled list must equal its rate code minus 1, because
// CanDecode_SelectBaudRow selects by code. The flag 1 rows lie between the others, so they shift
// what follows: 250kbps is at combo row 4 without them and at row 7 with them, which is why two
// code tables are in use. The flag 2 rows come last and shift nothing.
const BaudRow kBaudRows[] = {{" 50kbps", 0},  {"100kbps", 0}, {"125kbps", 0}, {"133kbps", 1}, {"136kbps", 1},
                             {"150kbps", 0},  {"187kbps", 1}, {"250kbps", 0}, {"300kbps", 0}, {"375kbps", 0},
                             {"500kbps", 0},  {"625kbps", 2}, {"667kbps", 2}, {"750kbps", 2}, {"800kbps", 2},
                             {"1000kbps", 2}};

// A preset row (code other than 0) was chosen since the window opened:
// Load ECM then takes what the row staged besides the definitions.
bool sPresetChosen = false;
// The New definitions (CanBusRec images) and the CAN land-speed setting
// ("CAN Speed On") as the working copies were last loaded from or taken
// into; a difference at opening means a READ, an opened settings file or
// another screen changed them.
std::string sLoadedApps, sLoadedSpeed;
// Kept apart from gCanSpeedOn, which follows the check box at once, while this one tracks the
// setting itself.
int32_t sLoadedLandSpeed = 0;
// False until the first load, so the first opening copies the settings even if they equal the
// empty images.
bool sLoaded = false;

// ---- Small helpers ----

bool CanOn(int32_t f) { return f != 0; }
bool Checked(UiHandle dlg, int id) { return Ui_GetCheck(dlg, id); }
void Check(UiHandle dlg, int id, bool on) { Ui_SetCheck(dlg, id, on); }
void Show(UiHandle dlg, int id, Real v, const char* mask) { Ui_SetText(dlg, id, Format_Mask(v, mask)); }
// Turns typed text into a whole number within lo to hi. The callers write the result back into the
// field, so the user sees the value that was taken.
int32_t ClampRound(const std::string& text, int32_t lo, int32_t hi) {
  const Real v = Number_Read(text);
  return static_cast<int32_t>(Real_RoundClamped(v, lo, hi));
}
// True when Load ECM may write an APPS definition: with CAN based APPS, or on a plugging unit that
// is neither a T6 truck nor a truck. Otherwise only the speed definition is written.
bool AppsCapable() {
  return CanOn(gPfArdo_CANBasedApps) || (CanOn(gPfArdo_PluggingCapable) && !CanOn(gPfArdo_T6Truck) && !CanOn(gPfArdo_Truck));
}
bool Enhanced() { return CanOn(gPfArdo_EnhancedLowForksCANReverse); }
// Drops the vehicle row to "No Config" when the caller found a difference from the preset. It
// works one way: typing the preset's value again does not bring the row back.
void Reset(UiHandle dlg, bool differs) {
  if (differs) CanDecode_ResetVehicleRow(dlg);
}

// Refreshes the working copies from the new settings, but only if those settings changed since the
// last load or take. Without the early return, each opening would throw away edits that were made
// earlier and not yet sent with Load ECM. If any one of the three compared values differs, both
// definitions and the vehicle code are replaced together.
void LoadWorkingCopies() {
  // The records are compared as byte images, so a change in any byte that CanBusRec_ToBytes writes
  // counts as a change.
  const std::string apps = CanBusRec_ToBytes(gArdoNew.ArdoCanAppsRec);
  const std::string speed = CanBusRec_ToBytes(gArdoNew.ArdoChassisCanRec);
  const int32_t landSpeed = gArdo_Xds2ChassisCANUseCANLandSpeed;
  if (sLoaded && apps == sLoadedApps && speed == sLoadedSpeed && landSpeed == sLoadedLandSpeed) return;
  gCanAppsMsg = gArdoNew.ArdoCanAppsRec;
  gCanSpeedMsg = gArdoNew.ArdoChassisCanRec;
  gCanVehicleCode = gCanVehicleConfig;
  // Load ECM writes the box into the setting: it shows what the setting holds.
  gCanSpeedOn = landSpeed;
  sLoadedApps = apps;
  sLoadedSpeed = speed;
  sLoadedLandSpeed = landSpeed;
  sLoaded = true;
}
// Records that the settings now hold what the window wrote. It has to run after the last write to
// gArdoNew and to the land speed setting, or the next opening takes the window's own Load ECM for
// an outside change and reloads.
void NoteTaken() {
  sLoadedApps = CanBusRec_ToBytes(gArdoNew.ArdoCanAppsRec);
  sLoadedSpeed = CanBusRec_ToBytes(gArdoNew.ArdoChassisCanRec);
  sLoadedLandSpeed = gArdo_Xds2ChassisCANUseCANLandSpeed;
  sLoaded = true;
}

// The box can be used only with the dual bus feature and with "2ndry Chass CAN Veh" ticked. When
// it is disabled it is drawn empty, but the stored flag is left alone, so ticking the vehicle box
// again shows the earlier state.
void ShowChassis2On(UiHandle dlg) {
  const bool en = CanOn(gPfArdo_DualChassisCANBusses) && CanOn(gCan2ndChassisVeh);
  Ui_Enable(dlg, IDC_CHECKBOX_CanDec_Chassis2On, en);
  Check(dlg, IDC_CHECKBOX_CanDec_Chassis2On, en && CanOn(gCan2ndChassisOn));
}

// The cast to a signed number turns an index of -1 that was stored in the unsigned field back into
// -1, so it fails the range test and reads "N/A" instead of a huge number.
void ShowBit(UiHandle dlg, int id, uint32_t bit, const char* mask) {
  const auto v = static_cast<int32_t>(bit);
  Ui_SetText(dlg, id, v >= 0 && v <= 7 ? Format_Mask(v, mask) : "N/A");
}

// ---- Opening ----

// The rates the scan tries: rate table B with the 1xx kbit/s rates, else
// table A, up to 500 kbit/s (its first 8) without the 800 kbit/s feature.
void FillBaudTable() {
  const bool rates1xx = CanOn(gPfArdo_CANSpeeds1xxKbpsSupported);
  // The counts agree with the rows CanBaud_FillList adds: 8 rows with flag 0, 5 more with flag 2
  // make 13, and the 3 with flag 1 bring the full list to 16.
  const int n = rates1xx ? 16 : CanOn(gPfArdo_CANSpeed800KbpsSupported) ? 13 : 8;
  gCanBaudTable = {};
  for (int32_t code = 1; code <= n; ++code)
    gCanBaudTable[static_cast<size_t>(code)] = rates1xx ? CanBaud_CodeToKbps_B(code) : CanBaud_CodeToKbps_A(code);
  gCanBaudCount = n;
}

// Sets up the window in an order that matters: reload the working copies, let the feature flags
// settle which definition may be decoded, copy that one into gCanDecodeMsg, then select the list
// rows and draw the fields from it.
void CanOpen(UiHandle dlg) {
  // Works out to about 0.00533 milliseconds per tick.
  gCanTickMs = 256.0L / 48000000.0L * 1000.0L;
  // Set while this window is the active one. ViewVehicle clears it around its own screen, and
  // Close clears it for good.
  gHotKeyScreenOpen1 = 1;
  Ui_SetText(dlg, IDC_LABEL_CanDec_NetEngineVersion, "NetWrk Eng Vers:  " + Format_Mask(gCanNetEngineVersion, "##"));
  gCanIdTable.assign(kCanIdTableSize, 0);
  gCanData = {};
  FillBaudTable();
  gCanIdCaptureStarted = 0;
  gCanPolling = 0;
  // A preset chosen during an earlier opening no longer counts. Its definitions may still be in
  // the working copies, but Load ECM takes the staged speed values only after a fresh choice.
  sPresetChosen = false;
  LoadWorkingCopies();

  // With CAN based APPS but no CAN based speed, the speed side is switched off altogether: the
  // setting, the box and the decode basis are cleared and both boxes disabled, so only the APPS
  // definition can be shown.
  if (CanOn(gPfArdo_CANBasedApps) && !CanOn(gPfArdo_CANBasedAppsCANBasedSpeedEnabled)) {
    gCanSpeedOn = 0;
    gArdo_Xds2ChassisCANUseCANLandSpeed = 0;
    sLoadedLandSpeed = 0;  // the window's own change: no reload at the next opening
    gCanDecodeSpeed = 0;
    Ui_Enable(dlg, IDC_CHECKBOX_CanDec_CanSpeedOn, false);
    Ui_Enable(dlg, IDC_CHECKBOX_CanDec_BasisSpeed, false);
  } else if (!CanOn(gPfArdo_CANBasedApps) &&
             !(CanOn(gPfArdo_PluggingCapable) && (CanOn(gPfArdo_T6Truck) || CanOn(gPfArdo_Truck)))) {
    gCanDecodeSpeed = 1;
  }
  if (!CanOn(gPfArdo_CANBusSpeedDiagnosticsEnabled)) Ui_Enable(dlg, IDC_BUTTON_CanDec_BusSpeed, false);
  // These controls belong to one feature. CanDecode_ShowMsg and CanDecode_EnableControls test the
  // same flag, so that a later redraw does not enable them again.
  if (!Enhanced())
    for (int id : {IDC_BUTTON_CanDec_ViewVehicle, IDC_CHECKBOX_CanDec_UseNeutral, IDC_EDIT_CanDec_NeutralBit,
                   IDC_CHECKBOX_CanDec_OverlapApps, IDC_CHECKBOX_CanDec_BasisApps, IDC_CHECKBOX_CanDec_BasisSteer,
                   IDC_CHECKBOX_CanDec_BasisSpare})
      Ui_Enable(dlg, id, false);

  // From here on gCanDecodeMsg is the copy being edited. The working copy behind it is stale until
  // the definition is stored back.
  gCanDecodeMsg = CanOn(gCanDecodeSpeed) ? gCanSpeedMsg : gCanAppsMsg;
  gCanDecodeSpeedPrev = gCanDecodeSpeed;
  // Each opening starts at 87, whatever the working copy holds, which makes
  // CanDecode_SelectSampleRow pick the third row. Close then stores this value in the working
  // copy.
  gCanDecodeMsg.SamplePointPct = 87;

  Ui_ListSelect(dlg, IDC_COMBOBOX_CanDec_BusSpeed, 0);
  Ui_ListSelect(dlg, IDC_COMBOBOX_CanDec_SamplePoint, 0);
  Check(dlg, IDC_CHECKBOX_CanDec_BigEndian, false);
  Check(dlg, IDC_CHECKBOX_CanDec_CanSpeedOn, CanOn(gCanSpeedOn));
  Check(dlg, IDC_CHECKBOX_CanDec_BasisSpeed, CanOn(gCanDecodeSpeed));

  if (CanOn(gPfArdo_DualChassisCANBusses)) {
    Check(dlg, IDC_CHECKBOX_CanDec_Chassis2Veh, CanOn(gCan2ndChassisVeh));
  } else {
    Check(dlg, IDC_CHECKBOX_CanDec_Chassis2Veh, false);
    Ui_Enable(dlg, IDC_CHECKBOX_CanDec_Chassis2Veh, false);
  }
  ShowChassis2On(dlg);

  if (CanOn(gPfArdo_CANSpeed800KbpsSupported)) {
    // The code saved with the settings is turned back into a list row. The result of
    // CanCfg_ItemToCode is dropped here; the call comes first because the gCanCfg values are read
    // further down, as they are in VehicleChosen.
    int32_t row = CanCfg_CodeToItem(dlg, gCanVehicleCode);
    CanCfg_ItemToCode(dlg, row);
    // Row 0 means the code has no row, and "No Config" is shown instead.
    if (row == 0) row = 1;
    gCanVehicleIndex = row;
    Ui_ListSelect(dlg, IDC_COMBOBOX_CanDec_VehicleConfig, row - 1);
    // A definition that has a preset row but no raw maximum borrows just the maximum from that
    // preset, taken from the definition that is being shown. The other fields stay.
    if (row > 1 && CanMsg_MaxRaw(gCanDecodeMsg) == 0)
      CanMsg_MaxRaw(gCanDecodeMsg) = CanMsg_MaxRaw(CanOn(gCanDecodeSpeed) ? gCanCfgSpeedMsg : gCanCfgAppsMsg);
  } else {
    gCanVehicleIndex = 1;
    Ui_ListSelect(dlg, IDC_COMBOBOX_CanDec_VehicleConfig, 0);
    Ui_Enable(dlg, IDC_COMBOBOX_CanDec_VehicleConfig, false);
  }
  CanDecode_SelectBaudRow(dlg, gCanDecodeMsg);
  CanDecode_SelectSampleRow(dlg, gCanDecodeMsg);
  Check(dlg, IDC_CHECKBOX_CanDec_BigEndian, CanOn(gCanDecodeMsg.BigEndian));

  if (CanOn(gPfArdo_CANBasedApps)) {
    Check(dlg, IDC_CHECKBOX_CanDec_TopIdsOnly, CanOn(gCanTopIdsOnly));
    Check(dlg, IDC_CHECKBOX_CanDec_NetEngineOff, CanOn(gCanNetEngineOff));
  } else {
    Ui_Enable(dlg, IDC_CHECKBOX_CanDec_TopIdsOnly, false);
    Ui_Enable(dlg, IDC_CHECKBOX_CanDec_NetEngineOff, false);
  }
  CanDecode_ShowMsg(dlg, gCanDecodeMsg, gCanDecodeSpeed);
  CanDecode_ShowStatus(dlg);
}

// Stores the edited definition back into its working copy, so edits outlive the window without
// going into the settings. The span values are then recomputed for the APPS definition, whichever
// definition was on screen, so the store must come first.
void Close() {
  (CanOn(gCanDecodeSpeed) ? gCanSpeedMsg : gCanAppsMsg) = gCanDecodeMsg;
  CanMsgSpec& a = gCanAppsMsg;
  // Local copies are passed on, so the raw limits in the definition stay as they are whatever the
  // calls do to their arguments. The offset is worked out from the new span, which fixes the order
  // of the next two lines.
  int32_t maxRaw = CanMsg_MaxRaw(a), minRaw = CanMsg_MinRaw(a);
  a.Span = Rx_Field_A(maxRaw, minRaw);
  a.SpanOffset = Rx_Field_B(a.Span, minRaw);
  gCanDecodeSpeedPrev = gCanDecodeSpeed;
  // Clearing both flags marks the capture and the polling as ended when the window goes away.
  gCanIdCaptureStarted = 0;
  gCanPolling = 0;
  gHotKeyScreenOpen1 = 0;
}

// ---- The vehicle list, the sample point, the decode basis ----

void VehicleChosen(UiHandle dlg) {
  const int sel = Ui_ListSelected(dlg, IDC_COMBOBOX_CanDec_VehicleConfig);
  // Nothing is selected, so there is no row to stage and the previous state stays.
  if (sel < 0) return;
  gCanVehicleIndex = sel + 1;
  // This call has to come before the gCanCfg values are read below, since they describe the row
  // just chosen.
  gCanVehicleCode = CanCfg_ItemToCode(dlg, gCanVehicleIndex);
  // A row whose code is 0 withdraws an earlier preset, so Load ECM leaves the speed words and the
  // input parameters alone.
  sPresetChosen = gCanVehicleCode != 0;

  gCanAppsMsg = gCanCfgAppsMsg;
  // The raw scale counts in steps of 1/256, so a raw value of 384 becomes 1.5 in the window.
  // LoadEcm multiplies by 256 again on the way out.
  gCanAppsMsg.ScaleFactor = static_cast<Real>(gCanCfgAppsMsg.ScaleRaw) / 256;
  gCanAppsMsg.Offset = gCanCfgAppsMsg.OffsetRaw;
  gArdo_EnableUpto15SecAPSSFaultDelayOnStartUp = gCanCfgApssFaultDelayOn;
  gXds1WideBandSpeedSensorONEnabled = gCanCfgWideBandSpeedOn;
  // Signed values in the APPS definition mark a joystick preset. It turns the joystick setting on
  // and uses one idle voltage for both channels; other presets turn the setting off and carry
  // separate idle voltages.
  if (CanOn(gCanCfgAppsMsg.SignedValues)) {
    gArdo_Xds1JoyStickAPPSTurnedONEnabled = 1;
    gWOTApps1V = gCanCfgJoyApps1FullV;
    gWOTApps2V = gCanCfgJoyApps2FullV;
    gIdleApps1V = gIdleApps2V = gCanCfgJoyIdleV;
  } else {
    gArdo_Xds1JoyStickAPPSTurnedONEnabled = 0;
    gWOTApps1V = gCanCfgWotApps1V;
    gWOTApps2V = gCanCfgWotApps2V;
    gIdleApps1V = gCanCfgIdleApps1V;
    gIdleApps2V = gCanCfgIdleApps2V;
  }
  gStdWOTApps1V = gCanCfgWotApps1V;
  gStdWOTApps2V = gCanCfgWotApps2V;
  gStdIdleApps1V = gCanCfgIdleApps1V;
  gStdIdleApps2V = gCanCfgIdleApps2V;
  gJoyWOTApps1V = gCanCfgJoyApps1FullV;
  gJoyWOTApps2V = gCanCfgJoyApps2FullV;
  gJoyIdleApps1V = gJoyIdleApps2V = gCanCfgJoyIdleV;

  gCanSpeedMsg = gCanCfgSpeedMsg;
  gVehCanParamsStaged = gCanCfgInputs;
  gSpeedConvStaged = {gCanCfgSpeedDiv, gCanCfgSpeedMul};

  const bool speedDef = !CanOn(gPfArdo_CANBasedApps) ||
                        (CanOn(gPfArdo_CANBasedAppsCANBasedSpeedEnabled) && CanOn(gCanDecodeSpeed));
  gCanDecodeMsg = speedDef ? gCanSpeedMsg : gCanAppsMsg;
  // The definition on screen has just been replaced, so the previous basis is set equal to the
  // current one and the next click on "Speed" is judged from here.
  gCanDecodeSpeedPrev = gCanDecodeSpeed;
  CanDecode_SelectBaudRow(dlg, gCanDecodeMsg);
  CanDecode_SelectSampleRow(dlg, gCanDecodeMsg);
  Check(dlg, IDC_CHECKBOX_CanDec_BigEndian, CanOn(gCanDecodeMsg.BigEndian));
  CanDecode_ShowMsg(dlg, gCanDecodeMsg, gCanDecodeSpeed);
}

void SampleChosen(UiHandle dlg) {
  // With nothing selected the row becomes 0, and the range test below then leaves the stored
  // percentage alone.
  const int row = Ui_ListSelected(dlg, IDC_COMBOBOX_CanDec_SamplePoint) + 1;
  gCanSampleIndex = row;
  // Whole numbers stand for the listed 75.00, 81.25 and 87.50 percent. CanDecode_SelectSampleRow
  // matches the same three numbers, so the two must change together.
  static const uint16_t kPct[] = {75, 81, 87};
  if (row >= 1 && row <= 3) gCanDecodeMsg.SamplePointPct = kPct[row - 1];
  Reset(dlg, gCanDecodeMsg.SamplePointPct != gCanCfgAppsMsg.SamplePointPct);
}

// Switches the window between the two definitions. The wish in the box is first overruled by the
// feature flags and the box redrawn to match. Then the definition on screen is saved to its own
// working copy before the other one is loaded over it.
void SpeedBoxClicked(UiHandle dlg) {
  gCanDecodeSpeed = Checked(dlg, IDC_CHECKBOX_CanDec_BasisSpeed) ? 1 : 0;
  const bool pluggingOnly = CanOn(gPfArdo_PluggingCapable) && !CanOn(gPfArdo_T6Truck) && !CanOn(gPfArdo_Truck);
  if (CanOn(gPfArdo_CANBasedApps) && !CanOn(gPfArdo_CANBasedAppsCANBasedSpeedEnabled)) {
    gCanDecodeSpeed = 0;
  } else if (!CanOn(gPfArdo_CANBasedApps) && !pluggingOnly) {
    gCanDecodeSpeed = 1;
  }
  Check(dlg, IDC_CHECKBOX_CanDec_BasisSpeed, CanOn(gCanDecodeSpeed));
  const bool pluggingAny = CanOn(gPfArdo_PluggingCapable) && (!CanOn(gPfArdo_T6Truck) || !CanOn(gPfArdo_Truck));
  // True only if the basis really moved. gCanDecodeMsg still holds the definition of the previous
  // basis at this point, so it may be stored only into that definition's copy.
  const bool changed = gCanDecodeSpeedPrev != gCanDecodeSpeed;
  if (CanOn(gCanDecodeSpeed)) {
    if (changed && (CanOn(gPfArdo_CANBasedApps) || pluggingAny)) gCanAppsMsg = gCanDecodeMsg;
    gCanDecodeMsg = gCanSpeedMsg;
  } else {
    if (changed && (CanOn(gPfArdo_CANBasedAppsCANBasedSpeedEnabled) || pluggingAny)) gCanSpeedMsg = gCanDecodeMsg;
    gCanDecodeMsg = gCanAppsMsg;
  }
  // Must follow the swap, because the comparison above needs the old value.
  gCanDecodeSpeedPrev = gCanDecodeSpeed;
  CanDecode_ShowMsg(dlg, gCanDecodeMsg, gCanDecodeSpeed);
}

// ---- Scale Data, Load ECM, View Vehicle, CAN Bus Spd ----

void ScaleData(UiHandle dlg) {
  CanMsgSpec& m = gCanDecodeMsg;
  // Computed in 64 bits, because the difference of two 32-bit limits may not fit in 32 bits. It
  // also has to be nonzero before it is used as a divisor.
  const int64_t span = int64_t{CanMsg_MaxRaw(m)} - CanMsg_MinRaw(m);
  // An empty raw range maps onto nothing: scale, offset and the vehicle row
  // stay, and the press says why.
  if (span == 0) {
    Msg_Box("Error: Max and Min are equal - nothing to Scale", " ", MsgBox_Ok | MsgBox_IconError);
    return;
  }
  CanDecode_ResetVehicleRow(dlg);
  Real scale = static_cast<Real>(0.8f) * 4096 / static_cast<Real>(span);
  m.Offset = static_cast<Real>(0.1f) * 4096 - CanMsg_MinRaw(m) * scale;
  // Where the scale is a whole number it is set to 64 rather than computed from the span, and the
  // real scale factor keeps its value.
  if (CanDecode_IntegerScaling()) {
    m.SpeedScale = 64;
    Show(dlg, IDC_EDIT_CanDec_ScaleFactor, m.SpeedScale, "#####0");
    return;
  }
  if (scale == 0) scale = 1;
  m.ScaleFactor = scale;
  Show(dlg, IDC_EDIT_CanDec_ScaleFactor, m.ScaleFactor, "#####0.00");
  Show(dlg, IDC_EDIT_CanDec_Offset, m.Offset, "#####0.00");
}

// The fields of the customer-ECM CAN block that Load ECM sets from the APPS
// definition (bytes 2-3, the vehicle's top speed, only after a preset row).
void CustomerBlock(ByteBlock<18>& b, const CanMsgSpec& a) {
  if (sPresetChosen) {
    const auto mph = static_cast<uint16_t>(gCanCfgMaxSpeedMph);
    b[2] = static_cast<uint8_t>(mph);
    b[3] = static_cast<uint8_t>(mph >> 8);
  }
  // Low byte first: an identifier of 0x18FEF100 is stored as 00 F1 FE 18 in bytes 4 to 7.
  for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<uint8_t>(a.CanId >> (8 * i));
  b[8] = static_cast<uint8_t>(a.IdleSwitchByte);
  b[9] = static_cast<uint8_t>(a.IdleSwitchByte >> 8);
  b[10] = static_cast<uint8_t>(a.Apps1ForwardBit);
  b[11] = static_cast<uint8_t>(a.Apps1ReverseBit);
  b[12] = static_cast<uint8_t>(a.Apps2ForwardBit);
  b[13] = static_cast<uint8_t>(a.Apps2ReverseBit);
  b[14] = static_cast<uint8_t>(a.NeutralBit);
  // 0x0E is 0x02, 0x04 and 0x08 together. All three bits are cleared first, so a flag that is now
  // off does not linger from the earlier contents.
  uint8_t f = b[16] & static_cast<uint8_t>(~0x0E);
  if (CanOn(a.MaxSpeedZero)) f |= 0x02;
  if (CanOn(a.UseNeutralBit)) f |= 0x04;
  if (CanOn(a.OverlapAppsData)) f |= 0x08;
  b[16] = f;
}

// The speed pair, the CAN parameter records and the speed-sensor words of a
// chosen preset row. A divisor of 0 gives no speed words: the words and the
// top speed per hertz stay.
void TakeStagedSpeed() {
  if (!sPresetChosen) return;
  gSpeedConvDiv = gSpeedConvStaged[0];
  gSpeedConvMul = gSpeedConvStaged[1];
  for (int e = 0; e < kCanInputRecords; ++e) CanDecode_VehParamNew(e) = gVehCanParamsStaged[e];
  // Tested after the pair and the records are stored, so those are taken even with a divisor of 0.
  // It also guards the division on the next line.
  if (gSpeedConvDiv == 0) return;
  // The period is 250000 divided by the divisor, capped so that it fits in two bytes. A divisor of
  // 100 gives 2500, or 0x09C4, stored as C4 then 09. A divisor of 3 would give 83333 and is capped
  // at 65535.
  const int64_t ref = std::min<int64_t>(Real_RoundEven(4.0L * 62500 / gSpeedConvDiv), 65535);
  gIoOptionsNew[2] = static_cast<uint8_t>(ref);
  gIoOptionsNew[3] = static_cast<uint8_t>(ref >> 8);
  gIoOptionsNew[4] = static_cast<uint8_t>(gSpeedConvMul);
  gIoOptionsNew[5] = static_cast<uint8_t>(gSpeedConvMul >> 8);
  // The speed of the period, at most what the next COPY keeps.
  gWOTSpeedPerHz = Copy_WotSpeedOfPeriod(static_cast<uint16_t>(ref));
}

// Takes the window's definitions into the new settings. First the whole-number scale and offset of
// the APPS definition are brought in line with the real ones. Then the shown definition is stored
// in its working copy, and the records the features allow are copied to gArdoNew. The conversion
// must precede the copying, or the records would carry old whole numbers.
void LoadEcm(UiHandle dlg) {
  gCanDecodeSpeedPrev = gCanDecodeSpeed;
  ArdoSettings& n = gArdoNew;
  if (AppsCapable()) {
    // After an edit has left the preset this code is 0, so the configuration saved is "No Config"
    // even though the definition began as a preset.
    gCanVehicleConfig = gCanVehicleCode;
    // The current APPS definition is in its working copy while speed is shown, and in
    // gCanDecodeMsg otherwise. Taking the reference this way converts the newest version in either
    // case.
    CanMsgSpec& a = CanOn(gCanDecodeSpeed) ? gCanAppsMsg : gCanDecodeMsg;
    // The whole-number scale follows the real one the window edits. A
    // definition with no real scale but a whole-number one (the APPS record
    // READ builds for a plugging truck holds 1) keeps it; only one with no
    // scale at all takes the scale 1.
    if (a.ScaleFactor == 0 && a.ScaleRaw == 0) a.ScaleFactor = 1;
    // In steps of 1/256, so a scale of 1.5 is stored as 384 and the default of 1 as 256. A real
    // scale of 0 skips this line and leaves the whole-number scale untouched.
    if (a.ScaleFactor != 0) a.ScaleRaw = Low32(Real_RoundEven(a.ScaleFactor * 256));
    a.OffsetRaw = Real_RoundToInt32(a.Offset);
    a.OffsetNegative = a.Offset < 0 ? 1 : 0;
    // With CAN based speed enabled both records are sent, whichever is shown. The edited copy is
    // stored first so that both assignments below see current data.
    if (CanOn(gPfArdo_CANBasedAppsCANBasedSpeedEnabled)) {
      (CanOn(gCanDecodeSpeed) ? gCanSpeedMsg : gCanAppsMsg) = gCanDecodeMsg;
      n.ArdoCanAppsRec = gCanAppsMsg;
      n.ArdoChassisCanRec = gCanSpeedMsg;
      gArdo_Xds2ChassisCANUseCANLandSpeed = gCanSpeedOn;
      gXds1WideBandSpeedSensorONEnabled = 1;
      CustomerBlock(n.Xds2CustomerECMCANSpecData, gCanAppsMsg);
      TakeStagedSpeed();
    } else if (CanOn(gCanDecodeSpeed)) {
      // The speed definition shown (a plugging truck decodes either) is
      // the speed definition: it does not go over the APPS one.
      gCanSpeedMsg = gCanDecodeMsg;
      n.ArdoCanAppsRec = gCanAppsMsg;
      n.ArdoChassisCanRec = gCanSpeedMsg;
    } else {
      gCanAppsMsg = gCanDecodeMsg;
      n.ArdoCanAppsRec = gCanAppsMsg;
    }
  } else {
    // Without APPS capability the edited definition can only go to the speed record, together with
    // the land speed setting. The APPS record and the vehicle configuration are not touched.
    gCanSpeedMsg = gCanDecodeMsg;
    n.ArdoChassisCanRec = gCanSpeedMsg;
    gArdo_Xds2ChassisCANUseCANLandSpeed = gCanSpeedOn;
    gXds1WideBandSpeedSensorONEnabled = 0;
  }
  // Placed after all branches, so the images match whatever was written above.
  NoteTaken();
  gCanDecodeSpeedPrev = gCanDecodeSpeed;
  Show_Load_Changes_Complete(dlg);
}

// Splits the text of the selected row into maker, model and description for the view screen.
// "Generic_CAN  Joystick-1   (SAE J1939)" gives "Generic_CAN", "Joystick-1" and "SAE J1939". "No
// Config" gives "No" and "Config" with no description, and an empty selection leaves all three
// empty.
void ViewVehicle(UiHandle dlg) {
  const int sel = Ui_ListSelected(dlg, IDC_COMBOBOX_CanDec_VehicleConfig);
  std::string t = sel >= 0 ? Ui_ListText(dlg, IDC_COMBOBOX_CanDec_VehicleConfig, sel) : "";
  const size_t b = t.find_first_not_of(' ');
  // Trims both ends, so the first space found next is a column gap and not leading padding.
  t = b == std::string::npos ? "" : t.substr(b, t.find_last_not_of(' ') - b + 1);
  gCanViewText = t;
  const size_t gap = t.find(' ');
  gCanViewMaker = t.substr(0, gap);
  gCanViewModel.clear();
  gCanViewRest.clear();
  if (gap != std::string::npos) {
    const size_t ms = t.find_first_not_of(' ', gap);
    if (ms != std::string::npos) {
      const size_t me = t.find(' ', ms);
      gCanViewModel = t.substr(ms, me == std::string::npos ? std::string::npos : me - ms);
      if (me != std::string::npos) {
        std::string rest = t.substr(me + 1);
        // The parentheses only frame the description in the list. Taking them out leaves the
        // padding in front, which is skipped further down when gCanVehDescr is set.
        rest.erase(std::remove_if(rest.begin(), rest.end(), [](char c) { return c == '(' || c == ')'; }), rest.end());
        gCanViewRest = rest;
      }
    }
  }
  gCanVehBrand = gCanViewMaker;
  gCanVehModel = gCanViewModel;
  const size_t d = gCanViewRest.find_first_not_of(' ');
  gCanVehDescr = d == std::string::npos ? "" : gCanViewRest.substr(d);
  // Handed over while the other screen is up and set again once it returns, because this window is
  // still open.
  gHotKeyScreenOpen1 = 0;
  CanSpec_View_Screen(dlg);
  gHotKeyScreenOpen1 = 1;
  // Enabling comes before the redraw: it enables the neutral bit field unconditionally, and
  // CanDecode_ShowMsg then disables it again if the definition does not use that bit.
  CanDecode_EnableControls(dlg);
  CanDecode_ShowMsg(dlg, gCanDecodeMsg, gCanDecodeSpeed);
}

// The three buffers live only for the duration of the called window. They are sized before it
// opens and emptied when it returns, so each visit starts from cleared data.
void BusSpeedWindow(UiHandle dlg) {
  gCanSpeedBitTimes.assign(11, 0);
  gCanSpeedBitStats.assign(11, CanSpeedBitStat{});
  gCanSpeedRankTexts.assign(6, std::string());
  CanBusSpeed_Screen(dlg);
  gCanSpeedBitTimes.clear();
  gCanSpeedBitStats.clear();
  gCanSpeedRankTexts.clear();
}

// ---- Field edits ----

void CanIdEdited(UiHandle dlg) {
  std::string t = Ui_GetText(dlg, IDC_EDIT_CanDec_CanId);
  const size_t b = t.find_first_not_of(' ');
  t = b == std::string::npos ? "" : t.substr(b);
  Real v = 0;
  if (t.size() >= 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X'))
    v = Number_Read("&H" + t.substr(2));
  else
    v = Number_Read(t);
  const auto id = static_cast<uint32_t>(Real_RoundClamped(v, 0, 0x1FFFFFFF));
  gCanDecodeMsg.CanId = id;
  Ui_SetText(dlg, IDC_EDIT_CanDec_CanId, CanDecode_Hex8(id));
  Reset(dlg, id != gCanCfgAppsMsg.CanId);
}

// Takes one typed scale into both forms: 2.4 gives a real scale of 2.4 and a whole-number scale of
// 2. Which of them is written back to the field depends on CanDecode_IntegerScaling.
void ScaleEdited(UiHandle dlg) {
  CanMsgSpec& m = gCanDecodeMsg;
  Real v = Number_Read(Ui_GetText(dlg, IDC_EDIT_CanDec_ScaleFactor));
  if (v > 65535) v = 65535;
  // Zero and negative entries become 1, not the nearest small number.
  if (v <= 0) v = 1;
  m.ScaleFactor = v;
  m.SpeedScale = Low32(Real_RoundEven(v));
  if (CanDecode_IntegerScaling())
    Show(dlg, IDC_EDIT_CanDec_ScaleFactor, m.SpeedScale, "#####0");
  else
    Show(dlg, IDC_EDIT_CanDec_ScaleFactor, m.ScaleFactor, "#####0.00");
  const Real preset = static_cast<Real>(gCanCfgAppsMsg.ScaleRaw) / 256;
  // The scale may differ from the preset by less than 2.5 percent before the row is dropped, which
  // leaves room for a value shown with two decimals. With a preset of 1.5, typing 1.52 (1.3
  // percent off) keeps the row and 1.54 (2.7 percent off) resets it. A preset of 0 resets at once,
  // which also avoids dividing by it.
  Reset(dlg, preset == 0 || std::fabs(v - preset) / preset >= 0.025L);
}

// The speed definition shows and sends its whole-number offset (the
// module's speed record holds no other), so an offset typed there is taken
// into it as well, as the scale's whole number is; the APPS definition's
// whole number follows its real offset at "Load ECM".
void OffsetEdited(UiHandle dlg) {
  CanMsgSpec& m = gCanDecodeMsg;
  m.Offset = std::clamp<Real>(Number_Read(Ui_GetText(dlg, IDC_EDIT_CanDec_Offset)), -65535, 65535);
  if (CanOn(gCanDecodeSpeed)) {
    // An entry of -12.6 becomes -13 here and in the field, while the real offset keeps -12.6. The
    // sign flag is taken from the rounded value.
    m.OffsetRaw = Real_RoundToInt32(m.Offset);
    m.OffsetNegative = m.OffsetRaw < 0 ? 1 : 0;
    Show(dlg, IDC_EDIT_CanDec_Offset, m.OffsetRaw, "#####0");
  } else {
    Show(dlg, IDC_EDIT_CanDec_Offset, m.Offset, "#####0.00");
  }
  Check(dlg, IDC_CHECKBOX_CanDec_Signed, CanOn(m.SignedValues));
  // The preset's offset is a whole number, so an entry with a fraction always leaves the preset.
  Reset(dlg, m.Offset != gCanCfgAppsMsg.OffsetRaw);
}

// Shared by typing in Max or Min and by the "Apply to" boxes. The clamp is needed for the boxes,
// which pass the combined data value directly; typed numbers arrive already limited.
void RawEdited(UiHandle dlg, int id, int32_t value) {
  // A reference into the definition, so the assignment below changes gCanDecodeMsg itself.
  int32_t& f = id == IDC_EDIT_CanDec_Max ? CanMsg_MaxRaw(gCanDecodeMsg) : CanMsg_MinRaw(gCanDecodeMsg);
  f = std::clamp(value, -65535, 65535);
  Show(dlg, id, f, "##,###,##0");
  Reset(dlg, f != (id == IDC_EDIT_CanDec_Max ? CanMsg_MaxRaw(gCanCfgAppsMsg) : CanMsg_MinRaw(gCanCfgAppsMsg)));
}

// Ties a check box, its edit field and the definition member behind them together. FieldEdited,
// BoxClicked and CanDecode_ShowMsg all walk this table, so a further bit needs only one more row
// here besides its controls.
struct BitField {
  int checkId, editId;
  uint32_t CanMsgSpec::*field;
  const char* mask;
};
const BitField kBitFields[] = {
    {IDC_CHECKBOX_CanDec_Apps1Forw, IDC_EDIT_CanDec_Apps1Forw, &CanMsgSpec::Apps1ForwardBit, "#######0"},
    {IDC_CHECKBOX_CanDec_Apps1Rev, IDC_EDIT_CanDec_Apps1Rev, &CanMsgSpec::Apps1ReverseBit, "#######0"},
    {IDC_CHECKBOX_CanDec_Apps2Forw, IDC_EDIT_CanDec_Apps2Forw, &CanMsgSpec::Apps2ForwardBit, "#######0"},
    {IDC_CHECKBOX_CanDec_Apps2Rev, IDC_EDIT_CanDec_Apps2Rev, &CanMsgSpec::Apps2ReverseBit, "###0"},
};

// Copies the byte range picked with the "Use" boxes into Apps 1 or Apps 2. With nothing picked it
// falls back to start byte 0 and length 1. The vehicle row is reset without comparing against the
// preset, even if the range comes out the same.
void ApplyApps(UiHandle dlg, bool second) {
  CanMsgSpec& m = gCanDecodeMsg;
  const uint32_t start = gCanUseStart >= 0 && gCanUseStart <= 7 ? static_cast<uint32_t>(gCanUseStart) : 0;
  const uint32_t len = static_cast<uint32_t>(std::max(gCanUseLength, 1));
  if (second) {
    m.A2StartByte = start;
    // A length of 9 to 15 in the Apps 2 field is kept, and only the start byte changes.
    // CanDecode_ShowMsg spares the same values when it clamps.
    if (m.A2ByteLength < 9 || m.A2ByteLength > 15) m.A2ByteLength = len;
  } else {
    m.A1StartByte = start;
    m.A1ByteLength = len;
  }
  Show(dlg, second ? IDC_EDIT_CanDec_Apps2Byte : IDC_EDIT_CanDec_Apps1Byte, second ? m.A2StartByte : m.A1StartByte,
       "###0");
  Show(dlg, second ? IDC_EDIT_CanDec_Apps2ByteLen : IDC_EDIT_CanDec_Apps1ByteLen,
       second ? m.A2ByteLength : m.A1ByteLength, "###0");
  CanDecode_ResetVehicleRow(dlg);
}

void UseClicked(UiHandle dlg, int id) {
  // The control ids run upward from Use7 to Use0, so Use7 gives bit 7 and Use0 gives bit 0. The
  // ids must stay consecutive and in this order, for this line and for the range test in
  // BoxClicked.
  const int n = 7 - (id - IDC_CHECKBOX_CanDec_Use7);
  if (Checked(dlg, id))
    gCanUseMask |= 1 << n;
  else
    gCanUseMask &= ~(1 << n);
  // Recomputes the start and the length from the whole mask after each click. Ticking boxes 2 and
  // 3, for example, gives a mask of 0x04 + 0x08 = 0x0C.
  gCanUseStart = Mask_Bit_Field(gCanUseMask, gCanUseLength);
}

// A field that lost the focus; true when it was one of the window's.
bool FieldEdited(UiHandle dlg, int id) {
  CanMsgSpec& m = gCanDecodeMsg;
  const std::string text = Ui_GetText(dlg, id);
  switch (id) {
    case IDC_EDIT_CanDec_CanId: CanIdEdited(dlg); return true;
    case IDC_EDIT_CanDec_ScaleFactor: ScaleEdited(dlg); return true;
    case IDC_EDIT_CanDec_Offset: OffsetEdited(dlg); return true;
    case IDC_EDIT_CanDec_Max:
    case IDC_EDIT_CanDec_Min: RawEdited(dlg, id, ClampRound(text, -65535, 65535)); return true;
    case IDC_EDIT_CanDec_NeutralBit:
      m.NeutralBit = static_cast<uint32_t>(ClampRound(text, 0, 7));
      Show(dlg, id, m.NeutralBit, "###0");
      return true;
    case IDC_EDIT_CanDec_IdleByte: {
      const auto v = static_cast<uint32_t>(ClampRound(text, 0, 7));
      Show(dlg, id, v, "###0");
      // Compared with the preset as the other fields are, so retyping the preset's own byte keeps
      // the vehicle row.
      Reset(dlg, v != gCanCfgAppsMsg.IdleSwitchByte);
      m.IdleSwitchByte = v;
      return true;
    }
    default: break;
  }
  for (const BitField& b : kBitFields)
    if (b.editId == id) {
      m.*b.field = static_cast<uint32_t>(ClampRound(text, 0, 7));
      Show(dlg, id, m.*b.field, b.mask);
      Reset(dlg, m.*b.field != gCanCfgAppsMsg.*b.field);
      return true;
    }
  return false;
}

// A flag of the definition that a check box sets, and whether a change from
// the preset resets the vehicle row.
struct FlagBox {
  int id;
  uint32_t CanMsgSpec::*field;
  bool resets;
};
const FlagBox kFlagBoxes[] = {
    {IDC_CHECKBOX_CanDec_ExtId, &CanMsgSpec::CanIdExtended, true},
    {IDC_CHECKBOX_CanDec_BigEndian, &CanMsgSpec::BigEndian, false},
    {IDC_CHECKBOX_CanDec_DualControls, &CanMsgSpec::DualControls, true},
    {IDC_CHECKBOX_CanDec_OverlapApps, &CanMsgSpec::OverlapAppsData, false},
};

// Tries the tables first, then the eight "Use" boxes, and the switch last. Ids that match nothing
// fall through without effect.
void BoxClicked(UiHandle dlg, int id) {
  CanMsgSpec& m = gCanDecodeMsg;
  const bool on = Checked(dlg, id);
  for (const FlagBox& f : kFlagBoxes)
    if (f.id == id) {
      m.*f.field = on ? 1 : 0;
      Reset(dlg, f.resets && m.*f.field != gCanCfgAppsMsg.*f.field);
      return;
    }
  for (const BitField& b : kBitFields)
    if (b.checkId == id) {
      // Ticking stores the bit index reported by Option8_Index. Unticking leaves the stored bit as
      // it is, yet the vehicle row is reset in both cases.
      if (on) {
        m.*b.field = static_cast<uint32_t>(Option8_Index());
        ShowBit(dlg, b.editId, m.*b.field, b.mask);
      }
      CanDecode_ResetVehicleRow(dlg);
      return;
    }
  if (id >= IDC_CHECKBOX_CanDec_Use7 && id <= IDC_CHECKBOX_CanDec_Use0) return UseClicked(dlg, id);
  switch (id) {
    case IDC_CHECKBOX_CanDec_Signed:
      m.SignedValues = on ? 1 : 0;
      Show(dlg, IDC_EDIT_CanDec_Offset, m.Offset, "#####0.00");
      Reset(dlg, m.SignedValues != gCanCfgAppsMsg.SignedValues);
      break;
    case IDC_CHECKBOX_CanDec_ApplyMax:
    case IDC_CHECKBOX_CanDec_ApplyMin:
      // Works like a button: ticking takes the current combined value as the new limit, and
      // unticking changes nothing.
      if (on) RawEdited(dlg, id == IDC_CHECKBOX_CanDec_ApplyMax ? IDC_EDIT_CanDec_Max : IDC_EDIT_CanDec_Min, gCanCombined);
      break;
    case IDC_CHECKBOX_CanDec_UseNeutral:
      m.UseNeutralBit = on ? 1 : 0;
      // The bit number can be typed only while the box is ticked, and only on units with the
      // feature.
      if (Enhanced()) Ui_Enable(dlg, IDC_EDIT_CanDec_NeutralBit, on);
      break;
    case IDC_CHECKBOX_CanDec_IdleSwitch:
      m.UseIdleSwitch = on ? 1 : 0;
      if (on) {
        // Ticking also takes the first byte picked with the "Use" boxes as the switch byte,
        // replacing a number typed earlier. A start outside 0 to 7 counts as byte 0.
        m.IdleSwitchByte = gCanUseStart >= 0 && gCanUseStart <= 7 ? static_cast<uint32_t>(gCanUseStart) : 0;
        Show(dlg, IDC_EDIT_CanDec_IdleByte, m.IdleSwitchByte, "###0");
      }
      Reset(dlg, m.UseIdleSwitch != gCanCfgAppsMsg.UseIdleSwitch);
      break;
    case IDC_CHECKBOX_CanDec_ApplyApps1:
    case IDC_CHECKBOX_CanDec_ApplyApps2:
      if (on) ApplyApps(dlg, id == IDC_CHECKBOX_CanDec_ApplyApps2);
      break;
    case IDC_CHECKBOX_CanDec_TopIdsOnly: gCanTopIdsOnly = on ? 1 : 0; break;
    case IDC_CHECKBOX_CanDec_NetEngineOff: gCanNetEngineOff = on ? 1 : 0; break;
    // Changes only the window's own value. The land speed setting follows at Load ECM.
    case IDC_CHECKBOX_CanDec_CanSpeedOn: gCanSpeedOn = on ? 1 : 0; break;
    case IDC_CHECKBOX_CanDec_Chassis2Veh:
      gCan2ndChassisVeh = on ? 1 : 0;
      gCanSpeedMsg.SecondChassisBus = gCan2ndChassisVeh;
      // The speed definition being edited is stored back over
      // gCanSpeedMsg when the window closes: it takes the flag as well.
      if (CanOn(gCanDecodeSpeed)) gCanDecodeMsg.SecondChassisBus = gCan2ndChassisVeh;
      // The "On" box depends on the flag just changed, so it has to be redrawn here.
      ShowChassis2On(dlg);
      break;
    case IDC_CHECKBOX_CanDec_Chassis2On:
      // Written to the new and the current settings together, so the click takes effect without
      // Load ECM and the two sets stay equal.
      gArdoNew.Xds2ChassisCANChassisCANOn = gArdoCur.Xds2ChassisCANChassisCANOn = on ? 1 : 0;
      gCanSpeedMsg.ChassisCanOn = on ? 1 : 0;
      if (CanOn(gCanDecodeSpeed)) gCanDecodeMsg.ChassisCanOn = on ? 1 : 0;
      break;
    case IDC_CHECKBOX_CanDec_BasisSpeed: SpeedBoxClicked(dlg); break;
    default: break;
  }
}

// Sorts the window's commands: leaving the window, a field that was left, a closed list, and
// clicks.
void CanCommand(UiHandle dlg, const UiEvent& ev) {
  const int id = ev.id;
  if (id == 2 || (id == IDC_BUTTON_CanDec_Exit && ev.code == UiCode_Clicked)) {
    Ui_EndDialog(dlg, 0);
    return;
  }
  // Comes before the next test on purpose: a field that is left can be reported by the very focus
  // event which that line discards.
  if (Page_LeftTyped(dlg, ev)) FieldEdited(dlg, id);
  if (ev.code == UiCode_KillFocus) return;
  // The lists act when they close, not while the user moves through the rows, so a vehicle is
  // staged once per choice.
  if (ev.code == UiCode_CloseUp) {
    if (id == IDC_COMBOBOX_CanDec_VehicleConfig) VehicleChosen(dlg);
    if (id == IDC_COMBOBOX_CanDec_SamplePoint) SampleChosen(dlg);
    if (id == IDC_COMBOBOX_CanDec_BusSpeed) CanDecode_Can2Baud(dlg);
    return;
  }
  if (ev.code != UiCode_Clicked) return;
  switch (id) {
    case IDC_BUTTON_CanDec_GetIds: CanDecode_GetIds(dlg); break;
    case IDC_BUTTON_CanDec_ScanIds: CanDecode_ScanIds(dlg); break;
    case IDC_BUTTON_CanDec_GetData: CanDecode_GetData(dlg); break;
    case IDC_BUTTON_CanDec_ScaleData: ScaleData(dlg); break;
    case IDC_BUTTON_CanDec_LoadEcm: LoadEcm(dlg); break;
    case IDC_BUTTON_CanDec_ViewVehicle: ViewVehicle(dlg); break;
    case IDC_BUTTON_CanDec_BusSpeed: BusSpeedWindow(dlg); break;
    default: BoxClicked(dlg, id); break;
  }
}

}  // namespace

// ---- Shared rules ----

bool CanDecode_IntegerScaling() {
  return CanOn(gPfArdo_ChassisCANOnCAN2Periph) || CanOn(gPfArdo_T6Truck) || CanOn(gPfArdo_PWMApps) || CanOn(gCanDecodeSpeed);
}

// Picks bus 1 only if the unit has two chassis buses, the second one is chosen and on, and the
// speed definition is being decoded. APPS decoding therefore uses bus 0.
uint8_t CanDecode_BusSelector() {
  return CanOn(gPfArdo_DualChassisCANBusses) && CanOn(gCan2ndChassisVeh) && CanOn(gCan2ndChassisOn) && CanOn(gCanDecodeSpeed)
             ? 1
             : 0;
}

// Puts the index, the code and the list back to "No Config" together. The definitions, the staged
// speed values and sPresetChosen stay as they are, so the data that came with the row is not
// undone.
void CanDecode_ResetVehicleRow(UiHandle dlg) {
  gCanVehicleIndex = 1;
  gCanVehicleCode = 0;
  Ui_ListSelect(dlg, IDC_COMBOBOX_CanDec_VehicleConfig, 0);
}

// Turns the bit rate of the definition into a list row. The code table must be the one that fits
// the filled list, since the rows shift when the 1xx rates are present.
void CanDecode_SelectBaudRow(UiHandle dlg, CanMsgSpec& msg) {
  gCanBaudIndex = CanOn(gPfArdo_CANSpeeds1xxKbpsSupported) ? CanBaud_KbpsToCode_B(msg.BitRate)
                                                        : CanBaud_KbpsToCode_A(msg.BitRate);
  Ui_ListSelect(dlg, IDC_COMBOBOX_CanDec_BusSpeed, gCanBaudIndex - 1);
}

// Selects the row for a sample point. A percentage other than 75, 81 or 87 is replaced by 75 in
// the definition itself, so merely showing a definition can change it.
void CanDecode_SelectSampleRow(UiHandle dlg, CanMsgSpec& msg) {
  switch (msg.SamplePointPct) {
    case 81: gCanSampleIndex = 2; break;
    case 87: gCanSampleIndex = 3; break;
    case 75: gCanSampleIndex = 1; break;
    default:
      gCanSampleIndex = 1;
      msg.SamplePointPct = 75;
      break;
  }
  Ui_ListSelect(dlg, IDC_COMBOBOX_CanDec_SamplePoint, gCanSampleIndex - 1);
}

// ---- Fillers ----

void CanIdList_FillListView(UiHandle dlg, int listId, int32_t rows) {
  Ui_LvAddStyle(dlg, listId, UiS_GridLines | UiS_FullRow);
  Ui_LvAddColumn(dlg, listId, " ", 20);
  Ui_LvAddColumn(dlg, listId, " ", 60);
  for (int32_t n = 1; n <= rows; ++n) {
    const int r = Ui_LvInsertRow(dlg, listId, -1, " * ");
    Ui_LvSetCell(dlg, listId, r, 1, "CAN ID: " + std::to_string(n));
  }
  Ui_LvAutoSizeColumn(dlg, listId, 0, true);
  Ui_LvAutoSizeColumn(dlg, listId, 1, true);
}

// Adds the rows in table order, which the row numbers depend on, and sets the separator to two
// spaces. The table puts at least that many between its columns, while single spaces occur inside
// a column.
void CanCfg_FillVehicleList(UiHandle dlg, int comboId) {
  Ui_ComboSetExtendedUi(dlg, comboId, true);
  for (const char* row : kVehicleRows) Ui_ListAdd(dlg, comboId, row);
  gCanCfgItemSep = "  ";
}

void CanBaud_FillList(UiHandle dlg, int comboId) {
  Ui_ComboSetExtendedUi(dlg, comboId, true);
  for (const BaudRow& r : kBaudRows)
    if (r.flag == 0 || (r.flag == 1 && CanOn(gPfArdo_CANSpeeds1xxKbpsSupported)) ||
        (r.flag == 2 && CanOn(gPfArdo_CANSpeed800KbpsSupported)))
      Ui_ListAdd(dlg, comboId, r.text);
}

// The order 75, 81, 87 must match the row numbers used in SampleChosen and
// CanDecode_SelectSampleRow.
void CanSamplePoint_FillList(UiHandle dlg, int comboId) {
  Ui_ComboSetExtendedUi(dlg, comboId, true);
  for (const char* r : {" 75.00%", " 81.25%", " 87.50%"}) Ui_ListAdd(dlg, comboId, r);
}

// ---- Showing a definition ----

void CanDecode_ShowMsg(UiHandle dlg, CanMsgSpec& m, int32_t speed) {
  CanDecode_SelectBaudRow(dlg, m);
  CanDecode_SelectSampleRow(dlg, m);
  Ui_SetText(dlg, IDC_EDIT_CanDec_CanId, CanDecode_Hex8(m.CanId));
  Check(dlg, IDC_CHECKBOX_CanDec_ExtId, CanOn(m.CanIdExtended));
  // The speed definition is shown by its whole-number scale and offset, the APPS definition by its
  // real ones with two decimals.
  if (CanOn(speed)) {
    Show(dlg, IDC_EDIT_CanDec_ScaleFactor, m.SpeedScale, "#####0");
    Show(dlg, IDC_EDIT_CanDec_Offset, m.OffsetRaw, "#####0");
  } else {
    Show(dlg, IDC_EDIT_CanDec_ScaleFactor, m.ScaleFactor, "#####0.00");
    Show(dlg, IDC_EDIT_CanDec_Offset, m.Offset, "#####0.00");
  }
  Check(dlg, IDC_CHECKBOX_CanDec_Signed, CanOn(m.SignedValues));
  Check(dlg, IDC_CHECKBOX_CanDec_BigEndian, CanOn(m.BigEndian));
  // Start bytes are limited to 7 and lengths to 1 to 4. An Apps 2 length of 9 to 15 passes
  // unchanged: 12 stays 12, while 8 becomes 4 and 0 becomes 1.
  m.A1StartByte = std::min<uint32_t>(m.A1StartByte, 7);
  m.A2StartByte = std::min<uint32_t>(m.A2StartByte, 7);
  m.A1ByteLength = std::clamp<uint32_t>(m.A1ByteLength, 1, 4);
  if (m.A2ByteLength < 9 || m.A2ByteLength > 15) m.A2ByteLength = std::clamp<uint32_t>(m.A2ByteLength, 1, 4);
  Show(dlg, IDC_EDIT_CanDec_Apps1Byte, m.A1StartByte, "###0");
  Show(dlg, IDC_EDIT_CanDec_Apps2Byte, m.A2StartByte, "###0");
  Show(dlg, IDC_EDIT_CanDec_Apps1ByteLen, m.A1ByteLength, "###0");
  Show(dlg, IDC_EDIT_CanDec_Apps2ByteLen, m.A2ByteLength, "###0");
  // Ticks the boxes that are in the mask but does not untick others. The mask belongs to the
  // window, not to the definition, so it carries over when the basis changes.
  if (gCanUseMask != 0)
    for (int n = 0; n < 8; ++n)
      if ((gCanUseMask & (1 << n)) != 0) Check(dlg, CanDec_UseCheck(n), true);
  Show(dlg, IDC_EDIT_CanDec_Max, CanMsg_MaxRaw(m), "##,###,###,##0");
  Show(dlg, IDC_EDIT_CanDec_Min, CanMsg_MinRaw(m), "##,###,###,##0");
  Check(dlg, IDC_CHECKBOX_CanDec_DualControls, CanOn(m.DualControls));
  Check(dlg, IDC_CHECKBOX_CanDec_IdleSwitch, CanOn(m.UseIdleSwitch));
  Show(dlg, IDC_EDIT_CanDec_IdleByte, m.IdleSwitchByte, "###0");
  for (const BitField& b : kBitFields) Show(dlg, b.editId, m.*b.field, "#######0");
  if (Enhanced()) {
    Check(dlg, IDC_CHECKBOX_CanDec_UseNeutral, CanOn(m.UseNeutralBit));
    Show(dlg, IDC_EDIT_CanDec_NeutralBit, m.NeutralBit, "###0");
    Check(dlg, IDC_CHECKBOX_CanDec_OverlapApps, CanOn(m.OverlapAppsData));
    Ui_Enable(dlg, IDC_EDIT_CanDec_NeutralBit, CanOn(m.UseNeutralBit));
  }
  // The background tells the user which definition is being edited: tinted for speed, white for
  // APPS.
  for (int id : kEditable) Ui_SetColors(dlg, id, CanOn(speed) ? kEditedBg : kPageWhite, UiColor_Default);
}

// Makes the entry controls usable again. It does not look at the definition's own flags, so a
// caller that needs the neutral bit field to follow its check box has to call CanDecode_ShowMsg
// afterwards, as ViewVehicle does.
void CanDecode_EnableControls(UiHandle dlg) {
  for (int id : {IDC_BUTTON_CanDec_GetIds, IDC_BUTTON_CanDec_ScanIds, IDC_BUTTON_CanDec_GetData,
                 IDC_BUTTON_CanDec_ScaleData, IDC_COMBOBOX_CanDec_BusSpeed, IDC_COMBOBOX_CanDec_SamplePoint,
                 IDC_CHECKBOX_CanDec_BigEndian, IDC_CHECKBOX_CanDec_ExtId, IDC_EDIT_CanDec_CanId,
                 IDC_EDIT_CanDec_ScaleFactor, IDC_EDIT_CanDec_Offset, IDC_CHECKBOX_CanDec_Signed,
                 IDC_EDIT_CanDec_Apps1Byte, IDC_EDIT_CanDec_Apps2Byte, IDC_EDIT_CanDec_Apps1ByteLen,
                 IDC_EDIT_CanDec_Apps2ByteLen, IDC_EDIT_CanDec_Max, IDC_EDIT_CanDec_Min,
                 IDC_CHECKBOX_CanDec_DualControls, IDC_CHECKBOX_CanDec_IdleSwitch, IDC_EDIT_CanDec_IdleByte,
                 IDC_EDIT_CanDec_Apps1Forw, IDC_EDIT_CanDec_Apps1Rev, IDC_EDIT_CanDec_Apps2Forw,
                 IDC_EDIT_CanDec_Apps2Rev})
    Ui_Enable(dlg, id, true);
  if (Enhanced())
    for (int id : {IDC_CHECKBOX_CanDec_UseNeutral, IDC_CHECKBOX_CanDec_OverlapApps, IDC_EDIT_CanDec_NeutralBit})
      Ui_Enable(dlg, id, true);
  CanDecode_SelectBaudRow(dlg, gCanDecodeMsg);
  CanDecode_SelectSampleRow(dlg, gCanDecodeMsg);
  Check(dlg, IDC_CHECKBOX_CanDec_BigEndian, CanOn(gCanDecodeMsg.BigEndian));
}

// ---- The handler and the builder ----

intptr_t CanDecode_ScreenCB(UiHandle dlg, const UiEvent& ev) {
  switch (ev.msg) {
    case UiMsg_Init: CanOpen(dlg); break;
    case WM_DEFERRED_START: CanDecode_PollLoop(dlg); break;
    case UiMsg_Destroy: Close(); break;
    case UiMsg_Notify:
      if (ev.id == IDC_LISTVIEW_CanDec_Ids && ev.code == UiNotify_Click) {
        const std::vector<int> rows = Ui_LvSelectedRows(dlg, IDC_LISTVIEW_CanDec_Ids);
        // The list counts rows from 0 and the handler is given a number counted from 1. An empty
        // selection is skipped, because front() needs at least one element.
        if (!rows.empty()) CanDecode_IdRowClicked(dlg, rows.front() + 1);
      }
      break;
    case UiMsg_Command: CanCommand(dlg, ev); break;
    default: break;
  }
  return 0;
}

// Clears the three definitions and the images they are compared with. Resetting sLoaded is what
// forces the next opening to load from the new settings, whatever they hold.
void CanDecode_ForgetWorkingCopies() {
  gCanAppsMsg = gCanSpeedMsg = gCanDecodeMsg = CanMsgSpec{};
  sLoadedApps.clear();
  sLoadedSpeed.clear();
  sLoadedLandSpeed = 0;
  sLoaded = false;
  sPresetChosen = false;
}

// Builds the window and runs it until it is closed. The controls are added and the lists filled
// before the modal loop starts, because CanOpen selects rows in them and would otherwise find them
// empty.
int CanDecode_Screen(UiHandle parent) {
  const UiHandle dlg = Ui_DialogCreate(parent, kCanDialog, CanDecode_ScreenCB);
  Ui_SetDialogColors(dlg, kPageGrey, UiColor_Default);
  Page_AddControls(dlg, kCanControls);
  Ui_SetColors(dlg, IDC_EDIT_CanDec_RxErrWarnLamp, kPageRed, UiColor_Default);
  Ui_SetColors(dlg, IDC_EDIT_CanDec_RxBusPassiveLamp, kPageRed, UiColor_Default);
  Ui_SetColors(dlg, IDC_EDIT_CanDec_SpeedLamp, Ui_Rgb(255, 128, 0), UiColor_Default);
  Ui_SetColors(dlg, IDC_EDIT_CanDec_SteerLamp, Ui_Rgb(157, 255, 157), UiColor_Default);
  Ui_SetColors(dlg, IDC_EDIT_CanDec_SpareLamp, Ui_Rgb(255, 140, 140), UiColor_Default);
  // Thirty placeholder rows, shown until captured identifiers take their place.
  CanIdList_FillListView(dlg, IDC_LISTVIEW_CanDec_Ids, 30);
  CanCfg_FillVehicleList(dlg, IDC_COMBOBOX_CanDec_VehicleConfig);
  CanBaud_FillList(dlg, IDC_COMBOBOX_CanDec_BusSpeed);
  CanSamplePoint_FillList(dlg, IDC_COMBOBOX_CanDec_SamplePoint);
  return Ui_DialogModal(dlg);
}
