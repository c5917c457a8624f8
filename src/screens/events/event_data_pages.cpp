// The two parameter pages of the event data window: page 1 (critical and
// alarm parameters, impact, auxiliary parameters) and page 2 (maintenance
// expirations, productivity, module faults), each closed by the check-list
// strip. Built empty: value boxes blank, indicators green, check boxes clear;
// the tag decoding (event_tags.cpp) writes them.
#include <array>
#include <iterator>
#include <vector>

#include "app/app_state.h"
#include "screens/events/event_data_window.h"

namespace {

constexpr UiColor kGrey = Ui_Rgb(219, 219, 219);
constexpr UiColor kTitleBlue = Ui_Rgb(165, 187, 255);
constexpr UiColor kGreen = Ui_Rgb(0, 255, 0);

constexpr uint32_t kValue = UiS_Border | UiS_ReadOnly | UiS_Right;
constexpr uint32_t kLamp = UiS_ReadOnly;
// Every value box of both pages has one width, that of the widest value a
// box shows: a 32-bit count with two decimals, "4,294,967,295.00" (Total
// Fuel Used, Total Idle Time), at every screen size.
constexpr int kRowH = 12, kLampW = 10, kValueW = 72;

// A group's frame and the title across its top edge.
#define GROUP(id, caption, x, y, w, h) \
  {id, UiKind_Frame, 0, "", x, y, w, h}, {id + 1, UiKind_Label, UiS_Center, caption, x, (y) - 5, w, 10}
// Rows: caption right of x (width cw), then value box and/or indicator.
#define ROW_VL(id, caption, x, cw, y) \
  {id, UiKind_Label, UiS_Right, caption, x, (y) + 1, cw, 10}, \
  {id + 1, UiKind_Edit, kValue, "", (x) + (cw) + 3, y, kValueW, kRowH}, \
  {id + 2, UiKind_Edit, kLamp, "", (x) + (cw) + kValueW + 7, (y) + 1, kLampW, 10}
#define ROW_V(id, caption, x, cw, y) \
  {id, UiKind_Label, UiS_Right, caption, x, (y) + 1, cw, 10}, \
  {id + 1, UiKind_Edit, kValue, "", (x) + (cw) + 3, y, kValueW, kRowH}
#define ROW_LI(id, lamp, caption, x, cw, y) \
  {id, UiKind_Label, UiS_Right, caption, x, (y) + 1, cw, 10}, \
  {lamp, UiKind_Edit, kLamp, "", (x) + (cw) + 4, (y) + 1, kLampW, 10}
#define ROW_L(id, caption, x, cw, y) ROW_LI(id, (id) + 1, caption, x, cw, y)
// The check-list strip below the groups of the left two columns.
#define STRIP(id)                                                                                \
  {id, UiKind_Label, UiS_Center, "Check List", 5, 180, 390, 10},                                 \
  {id + 1, UiKind_Label, UiS_Right, "Check List, 1st Coded Item", 5, 196, 110, 10},              \
  {id + 2, UiKind_Edit, kValue, "", 118, 194, kValueW, kRowH},                                   \
  {id + 3, UiKind_Label, UiS_Right, "Check List Total Items", 192, 196, 128, 10},                \
  {id + 4, UiKind_Edit, kValue, "", 395 - kValueW, 194, kValueW, kRowH},                         \
  {id + 5, UiKind_Edit, UiS_Border | UiS_ReadOnly, "", 5, 212, 390, kRowH}

// Page 1. Column x: critical 5, alarm and impact 205, aux 400.
const UiControl kPage1[] = {
    GROUP(3600, "Critical Parameters", 5, 12, 195, 160),
    {3602, UiKind_Label, UiS_Right, "Check Engine", 105, 21, 80, 10},
    {IDC_EDIT_EvtP1_CheckEngineLamp, UiKind_Edit, kLamp, "", 188, 21, kLampW, 10},
    {IDC_CHECKBOX_EvtP1_Inching, UiKind_CheckBox, UiS_TabStop, "Inching Pedal", 12, 20, 70, 10},
    ROW_VL(3610, "Eng Coolant Temp [C]", 8, 101, 36),
    ROW_VL(3613, "Eng Oil Pres [psi]", 8, 101, 50),
    ROW_VL(3616, "Trans Temp [C]", 8, 101, 64),
    ROW_VL(3619, "Fuel Level [%]", 8, 101, 78),
    ROW_VL(3622, "Battery Voltage [V]", 8, 101, 92),
    ROW_VL(3625, "Soot Load [%]", 8, 101, 106),
    ROW_V(3628, "Odometer [miles]", 8, 101, 120),
    ROW_V(3630, "Total Fuel Used [gal]", 8, 101, 134),
    ROW_V(3632, "Total Idle Time [hrs]", 8, 101, 148),
    GROUP(3640, "Alarm Parameters", 205, 12, 190, 104),
    ROW_L(3642, "Air Cleaner Clogged", 208, 171, 20),
    ROW_L(3644, "Break Fluid Low", 208, 171, 34),
    ROW_L(3646, "LPG Pressure Low", 208, 171, 48),
    ROW_VL(3648, "Coolant Level Low", 208, 96, 62),
    ROW_VL(3651, "Eng Oil Level Low", 208, 96, 76),
    ROW_VL(3654, "Trans Fluid Low", 208, 96, 90),
    GROUP(3660, "Impact", 205, 126, 190, 46),
    ROW_VL(3662, "Impact [g]", 208, 96, 143),
    GROUP(3670, "Aux Parameters", 400, 12, 185, 160),
    {IDC_CHECKBOX_EvtP1_SeatBelt, UiKind_CheckBox, UiS_TabStop, "Seat Belt", 408, 20, 80, 10},
    {IDC_CHECKBOX_EvtP1_SeatSwitch, UiKind_CheckBox, UiS_TabStop, "Seat Switch", 408, 31, 80, 10},
    {IDC_CHECKBOX_EvtP1_FootBrake, UiKind_CheckBox, UiS_TabStop, "Foot Break", 408, 42, 80, 10},
    ROW_V(3675, "Seleced Gear", 403, 70, 60),
    ROW_V(3677, "Land Speed [mph]", 403, 70, 74),
    ROW_V(3679, "Perc Throttle [%]", 403, 70, 88),
    ROW_V(3681, "Tach [rpm]", 403, 70, 102),
    ROW_V(3683, "Steering Angle [%]", 403, 70, 116),
    STRIP(IDC_LABEL_EvtP1_Strip),
};

// Page 2. "Run Hours" and "Calendar Time" share their rows; one row of each
// column of rows is left empty, as the paper forms have it.
const UiControl kPage2[] = {
    GROUP(3700, "Maintenance Expiration", 5, 12, 195, 160),
    GROUP(3702, "Run Hours", 10, 30, 90, 136),
    GROUP(3704, "Calendar Time", 105, 30, 90, 136),
    ROW_LI(3710, 3720, "Monthly", 12, 70, 38),
    ROW_LI(3711, 3721, "Quarterly", 12, 70, 52),
    ROW_LI(3712, 3722, "Semi-Annually", 12, 70, 66),
    ROW_LI(3713, 3723, "Annually", 12, 70, 80),
    ROW_LI(3714, 3724, "Biennially", 12, 70, 94),
    ROW_LI(3715, 3725, "Custom 1", 12, 70, 122),
    ROW_LI(3716, 3726, "Custom 2", 12, 70, 136),
    ROW_LI(3730, 3740, "Monthly", 107, 70, 38),
    ROW_LI(3731, 3741, "Quarterly", 107, 70, 52),
    ROW_LI(3732, 3742, "Semi-Annually", 107, 70, 66),
    ROW_LI(3733, 3743, "Annually", 107, 70, 80),
    ROW_LI(3734, 3744, "Biennially", 107, 70, 94),
    ROW_LI(3735, 3745, "Custom 1", 107, 70, 122),
    ROW_LI(3736, 3746, "Custom 2", 107, 70, 136),
    GROUP(3750, "Productivity", 205, 12, 190, 160),
    ROW_V(3752, "Vehicle at Speed [min]", 208, 106, 20),
    ROW_V(3754, "Engine Idle Time [min]", 208, 106, 34),
    ROW_V(3756, "Above Idle Time [min]", 208, 106, 48),
    ROW_V(3758, "In Gear Time [min]", 208, 106, 62),
    ROW_V(3760, "Throttle Ops [Cnt]", 208, 106, 90),
    ROW_V(3762, "Gear Ops [Cnt]", 208, 106, 104),
    ROW_V(3764, "Srvc Break Ops [Cnt]", 208, 106, 118),
    GROUP(3770, "Codes/Faults", 400, 12, 185, 160),
    ROW_L(3772, "CAN2 (Chassis)", 403, 150, 20),
    ROW_L(3774, "BigQuill CAN", 403, 150, 34),
    ROW_L(3776, "QuillZone Master CAN", 403, 150, 48),
    ROW_L(3778, "QuillZone Slave CAN", 403, 150, 62),
    ROW_L(3780, "Ardo1 CAN", 403, 150, 76),
    ROW_L(3782, "Ardo1 Apps", 403, 150, 90),
    ROW_L(3784, "Clock Battery", 403, 150, 104),
    ROW_L(3786, "Email", 403, 150, 118),
    ROW_L(3788, "MQTT", 403, 150, 132),
    ROW_L(3790, "WiFi", 403, 150, 146),
    STRIP(IDC_LABEL_EvtP2_Strip),
};

#undef GROUP
#undef ROW_VL
#undef ROW_V
#undef ROW_L
#undef ROW_LI
#undef STRIP

// Each page keeps one control that had the focus when it lost activation.
std::array<UiHandle, 3> gPageFocus = {};

void KeepFocus(int page, const UiEvent& ev) {
  if (ev.msg != UiMsg_Activate) return;
  UiHandle& slot = gPageFocus[static_cast<size_t>(page)];
  if (ev.code == 0) {
    slot = Ui_FocusHandle();
  } else if (slot) {
    Ui_SetFocusHandle(slot);
    slot = 0;
  }
}

template <size_t N>
void Build(UiHandle page, const UiControl (&table)[N], UiHandler handler) {
  Ui_AddControls(page, table);
  const UiFont body{"Arial", gFont1Points, gFont1Bold != 0};
  const UiFont heading{"Arial", gFont5Points, gFont5Bold != 0};
  for (const UiControl& c : table) {
    if (c.kind == UiKind_Frame) continue;
    // Group titles sit on the frame created just before them.
    const bool title = &c != table && (&c - 1)->kind == UiKind_Frame;
    const bool strip = c.text && std::string(c.text) == "Check List";
    if (title || strip) {
      Ui_SetFont(page, c.id, heading);
      Ui_SetColors(page, c.id, kTitleBlue, UiColor_Default);
    } else {
      Ui_SetFont(page, c.id, body);
      if (c.kind == UiKind_Edit && c.style == kLamp) Ui_SetColors(page, c.id, kGreen, UiColor_Default);
      else if (c.kind == UiKind_Label || c.kind == UiKind_CheckBox) Ui_SetColors(page, c.id, kGrey, UiColor_Default);
    }
  }
  Ui_SetHandler(page, handler);
  handler(page, UiEvent{UiMsg_Init});
}

}  // namespace

std::vector<UiControl> EvtPage_Table(int page) {
  if (page == 1) return {std::begin(kPage1), std::end(kPage1)};
  if (page == 2) return {std::begin(kPage2), std::end(kPage2)};
  return {};
}

void EvtPage_Params_Build(UiHandle page) { Build(page, kPage1, EvtPage_Params_Callback); }
void EvtPage_MaintCodes_Build(UiHandle page) { Build(page, kPage2, EvtPage_MaintCodes_Callback); }

intptr_t EvtPage_Params_Callback(UiHandle, const UiEvent& ev) {
  KeepFocus(1, ev);
  return 0;
}
intptr_t EvtPage_MaintCodes_Callback(UiHandle, const UiEvent& ev) {
  KeepFocus(2, ev);
  return 0;
}
