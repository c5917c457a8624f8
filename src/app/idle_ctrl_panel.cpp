// The idle-control panel's two layouts and the switch between them
// (idle_ctrl_panel.h).
//
// Every position and size is in dialog units (x, y, w, h). Looks by role:
//
//   role        kind        size     style                           font  colours
//   NewBox      edit        40 x 13  tab stop, right, scrolling, edge   1     system
//   CurBox      edit        40 x 13  read-only, right, scrolling, edge  1     system
//   RowLabel    label       w x 10   right                              1     text on 219,219,219
//   Text        label       w x 10   left                               1     text on 219,219,219
//   Footer      label       given    centred                            1     text on 219,219,219
//   Heading     label       40 x 10  centred ("Apps 1", "Apps 2")       3     text on 219,219,219
//   Header      label       given    centred (column headers)           4     text on 219,219,219
//   Section     label       given    centred, over its frame's top      5     text on 165,187,255
//   Frame       etched      given    -                                  -     system
//   NewCheck    check box   w x 10   tab stop                           1     text on 219,219,219
//   CurCheck    check box   w x 10   no tab stop, text vertically mid   1     text on 219,219,219
//   Strip       white rect  given    -                                  -     white
//   Title       label       given    centred                            6     red on white
//   Button      push button 70 x 20  tab stop                           2     system
#include "app/idle_ctrl_panel.h"

#include <iterator>

#include "app/app_state.h"
#include "settings/feature_flags.h"

namespace {

enum class Role { NewBox, CurBox, RowLabel, Text, Footer, Heading, Header, Section, Frame, NewCheck, CurCheck,
                  Strip, Title, Button };

struct PanelCtl {
  int id;
  Role role;
  const char* text;
  int x, y, w, h;  // 0: the role's size
};

// Truck layout, 79 controls, in creation order: the New controls, the
// strip, the capture buttons, the title, then the Current column, the New
// row labels, the headings, the footers, the column headers and the frames
// with their titles.
const PanelCtl kTruck[] = {
    {0x539, Role::NewCheck, "Warm Up", 339, 23, 60, 0},
    {0x529, Role::NewBox, "", 489, 21, 0, 0},
    {0x52B, Role::NewBox, "", 489, 62, 0, 0},
    {0x52C, Role::NewBox, "", 489, 77, 0, 0},
    {0x52F, Role::NewBox, "", 489, 92, 0, 0},
    {0x531, Role::NewBox, "", 446, 147, 0, 0},
    {0x533, Role::NewBox, "", 489, 147, 0, 0},
    {0x53B, Role::NewCheck, "Idle Ctrl = In Park  AND  Throttle at Idle", 339, 172, 166, 0},
    {0x53D, Role::NewCheck, "Idle Ctrl = In Park  AND  Zero Speed", 339, 185, 166, 0},
    {0x549, Role::NewCheck, "IdleUp #1 ON", 339, 238, 62, 0},
    {0x54C, Role::NewBox, "", 446, 236, 0, 0},
    {0x54F, Role::NewBox, "", 489, 236, 0, 0},
    {0x54A, Role::NewCheck, "IdleUp #2 ON", 339, 253, 62, 0},
    {0x54D, Role::NewBox, "", 446, 251, 0, 0},
    {0x550, Role::NewBox, "", 489, 251, 0, 0},
    {0x54B, Role::NewCheck, "IdleUp #3 ON", 339, 268, 62, 0},
    {0x54E, Role::NewBox, "", 446, 266, 0, 0},
    {0x551, Role::NewBox, "", 489, 266, 0, 0},
    {0x559, Role::NewCheck, "IdleUp 1 Override", 339, 283, 100, 0},
    {0x55A, Role::NewCheck, "IdleUp 2 Override", 446, 283, 90, 0},
    {0x55D, Role::Strip, "", 237, 0, 80, 316},
    {0x556, Role::Button, "Capture #1", 242, 222, 0, 0},
    {0x557, Role::Button, "Capture #2", 242, 247, 0, 0},
    {0x558, Role::Button, "Capture #3", 242, 272, 0, 0},
    {0x517, Role::Title, "Idle Control", 242, 5, 70, 30},
    {0x538, Role::CurCheck, "Warm Up", 25, 23, 60, 0},
    {0x518, Role::RowLabel, "Idle Time  [Min]", 101, 23, 70, 0},
    {0x528, Role::CurBox, "", 175, 21, 0, 0},
    {0x519, Role::RowLabel, "Alarm Time [Min]", 61, 64, 110, 0},
    {0x52A, Role::CurBox, "", 175, 62, 0, 0},
    {0x51A, Role::RowLabel, "Alarm/Horn On Time  [S]", 61, 79, 110, 0},
    {0x52D, Role::CurBox, "", 175, 77, 0, 0},
    {0x51F, Role::RowLabel, "Alarm/Horn Off Time  [S]", 61, 94, 110, 0},
    {0x52E, Role::CurBox, "", 175, 92, 0, 0},
    {0x520, Role::RowLabel, "Apps Threshold for Idle  [V]", 15, 149, 113, 0},
    {0x530, Role::CurBox, "", 132, 147, 0, 0},
    {0x532, Role::CurBox, "", 175, 147, 0, 0},
    {0x53A, Role::CurCheck, "Idle Ctrl = In Park  AND  Throttle at Idle", 25, 172, 166, 0},
    {0x53C, Role::CurCheck, "Idle Ctrl = In Park  AND  Zero Speed", 25, 185, 166, 0},
    {0x540, Role::CurCheck, "IdleUp #1 ON", 25, 238, 62, 0},
    {0x543, Role::CurBox, "", 132, 236, 0, 0},
    {0x546, Role::CurBox, "", 175, 236, 0, 0},
    {0x541, Role::CurCheck, "IdleUp #2 ON", 25, 253, 62, 0},
    {0x544, Role::CurBox, "", 132, 251, 0, 0},
    {0x547, Role::CurBox, "", 175, 251, 0, 0},
    {0x542, Role::CurCheck, "IdleUp #3 ON", 25, 268, 62, 0},
    {0x545, Role::CurBox, "", 132, 266, 0, 0},
    {0x548, Role::CurBox, "", 175, 266, 0, 0},
    {0x55B, Role::CurCheck, "IdleUp 1 Override", 25, 283, 100, 0},
    {0x55C, Role::CurCheck, "IdleUp 2 Override", 132, 283, 90, 0},
    {0x51B, Role::RowLabel, "Idle Time  [Min]", 416, 23, 70, 0},
    {0x51D, Role::RowLabel, "Alarm Time [Min]", 376, 64, 110, 0},
    {0x51E, Role::RowLabel, "Alarm/Horn On Time  [S]", 376, 79, 110, 0},
    {0x51C, Role::RowLabel, "Alarm/Horn Off Time  [S]", 376, 94, 110, 0},
    {0x521, Role::RowLabel, "Apps Threshold for Idle  [V]", 328, 149, 114, 0},
    {0x534, Role::Heading, "Apps 1", 132, 136, 0, 0},
    {0x535, Role::Heading, "Apps 2", 175, 136, 0, 0},
    {0x536, Role::Heading, "Apps 1", 446, 136, 0, 0},
    {0x537, Role::Heading, "Apps 2", 489, 136, 0, 0},
    {0x552, Role::Heading, "Apps 1", 132, 225, 0, 0},
    {0x553, Role::Heading, "Apps 2", 175, 225, 0, 0},
    {0x554, Role::Heading, "Apps 1", 446, 225, 0, 0},
    {0x555, Role::Heading, "Apps 2", 489, 225, 0, 0},
    {0x524, Role::Footer, "Idle Control for Truck", 10, 304, 220, 10},
    {0x527, Role::Footer, "Idle Control for Truck", 324, 304, 220, 10},
    {0x55E, Role::Header, "Current Settings", 10, 0, 220, 10},
    {0x55F, Role::Header, "New Settings", 324, 0, 220, 10},
    {0x560, Role::Frame, "", 10, 43, 220, 69},
    {0x561, Role::Section, "Alarm", 10, 43, 220, 10},
    {0x562, Role::Frame, "", 10, 123, 220, 78},
    {0x563, Role::Section, "Idle", 10, 123, 220, 10},
    {0x564, Role::Frame, "", 10, 211, 220, 88},
    {0x565, Role::Section, "Idle Up", 10, 211, 220, 10},
    {0x566, Role::Frame, "", 324, 43, 220, 69},
    {0x567, Role::Section, "Alarm", 324, 43, 220, 10},
    {0x568, Role::Frame, "", 324, 123, 220, 78},
    {0x569, Role::Section, "Idle", 324, 123, 220, 10},
    {0x56A, Role::Frame, "", 324, 211, 220, 88},
    {0x56B, Role::Section, "Idle Up", 324, 211, 220, 10},
};

// Fork-lift layout, 72 controls, no buttons; the same creation order.
const PanelCtl kForkLift[] = {
    {0x559, Role::NewCheck, "Enable ISO/TS 3691-8 Pinout", 334, 20, 140, 0},
    {0x539, Role::NewCheck, "Start Interlock", 334, 35, 80, 0},
    {0x529, Role::NewBox, "", 494, 33, 0, 0},
    {0x52B, Role::NewBox, "", 494, 71, 0, 0},
    {0x52C, Role::NewBox, "", 494, 86, 0, 0},
    {0x52F, Role::NewBox, "", 494, 101, 0, 0},
    {0x53A, Role::NewCheck, "A/D Input Threshold  [V]", 334, 149, 110, 0},
    {0x531, Role::NewBox, "", 451, 148, 0, 0},
    {0x533, Role::NewBox, "", 494, 148, 0, 0},
    {0x557, Role::NewCheck, "OR", 417, 163, 28, 0},
    {0x547, Role::NewCheck, "Trigger A/D Below", 451, 163, 90, 0},
    // Input A's check box reaches to 2 units short of "OR": room for the
    // fork-lift caption's short form (idle_fillers.cpp).
    {0x53E, Role::NewCheck, "Input A is Active =", 334, 180, 92, 0},
    {0x556, Role::NewCheck, "OR", 428, 180, 28, 0},
    {0x542, Role::NewCheck, "GND", 462, 180, 34, 0},
    {0x552, Role::NewCheck, "INV", 502, 180, 34, 0},
    {0x53F, Role::NewCheck, "Input B is Active = ", 334, 191, 88, 0},
    {0x543, Role::NewCheck, "GND", 462, 190, 34, 0},
    {0x553, Role::NewCheck, "INV", 502, 190, 34, 0},
    {0x544, Role::NewCheck, "Turn OFF Engine When Idle Control Times Out", 334, 280, 204, 0},
    {0x55B, Role::Strip, "", 237, 0, 80, 316},
    {0x55A, Role::Title, "Idle Control", 242, 5, 70, 30},
    {0x558, Role::CurCheck, "Enable ISO/TS 3691-8 Pinout", 20, 20, 140, 0},
    {0x538, Role::CurCheck, "Start Interlock", 20, 35, 80, 0},
    {0x518, Role::RowLabel, "Idle Time  [Min]", 110, 35, 66, 0},
    {0x528, Role::CurBox, "", 180, 33, 0, 0},
    {0x519, Role::RowLabel, "Alarm Time [Min]", 76, 73, 100, 0},
    {0x52A, Role::CurBox, "", 180, 71, 0, 0},
    {0x51A, Role::RowLabel, "Alarm/Horn On Time  [S]", 76, 88, 100, 0},
    {0x52D, Role::CurBox, "", 180, 86, 0, 0},
    {0x51F, Role::RowLabel, "Alarm/Horn Off Time  [S]", 76, 103, 100, 0},
    {0x52E, Role::CurBox, "", 180, 101, 0, 0},
    {0x53B, Role::CurCheck, "A/D Input Threshold  [V]", 20, 149, 110, 0},
    {0x530, Role::CurBox, "", 137, 148, 0, 0},
    {0x532, Role::CurBox, "", 180, 148, 0, 0},
    {0x554, Role::CurCheck, "OR", 103, 163, 28, 0},
    {0x546, Role::CurCheck, "Trigger A/D Below", 137, 163, 90, 0},
    {0x53C, Role::CurCheck, "Input A is Active =", 20, 180, 92, 0},
    {0x555, Role::CurCheck, "OR", 114, 180, 28, 0},
    {0x540, Role::CurCheck, "GND", 148, 180, 34, 0},
    {0x550, Role::CurCheck, "INV", 188, 180, 34, 0},
    {0x53D, Role::CurCheck, "Input B is Active = ", 20, 191, 88, 0},
    {0x541, Role::CurCheck, "GND", 148, 190, 34, 0},
    {0x551, Role::CurCheck, "INV", 188, 190, 34, 0},
    {0x545, Role::CurCheck, "Turn OFF Engine When Idle Control Times Out", 20, 280, 204, 0},
    {0x51B, Role::RowLabel, "Idle Time  [Min]", 425, 35, 66, 0},
    {0x51D, Role::RowLabel, "Alarm Time [Min]", 390, 73, 100, 0},
    {0x51E, Role::RowLabel, "Alarm/Horn On Time  [S]", 390, 88, 100, 0},
    {0x51C, Role::RowLabel, "Alarm/Horn Off Time  [S]", 390, 103, 100, 0},
    {0x548, Role::Text, "Start Idle Timer  =  Apps Below Threshold", 20, 233, 206, 0},
    {0x549, Role::Text, "AND  Operator is Out of Seat", 79, 244, 146, 0},
    {0x54A, Role::Text, "AND  Park Brake is Set", 79, 255, 146, 0},
    {0x54B, Role::Text, "AND  Warm Up is Done", 79, 265, 146, 0},
    {0x54C, Role::Text, "Start Idle Timer  =  Apps Below Threshold", 334, 233, 206, 0},
    {0x54D, Role::Text, "AND  Operator is Out of Seat", 393, 244, 146, 0},
    {0x54E, Role::Text, "AND  Park Brake is Set", 393, 255, 146, 0},
    {0x54F, Role::Text, "AND  Warm Up is Done", 393, 265, 146, 0},
    {0x524, Role::Footer, "Idle Control for ForkLift", 10, 304, 220, 10},
    {0x527, Role::Footer, "Idle Control for ForkLift", 324, 304, 220, 10},
    {0x55C, Role::Header, "Current Settings", 10, 0, 220, 10},
    {0x55D, Role::Header, "New Settings", 324, 0, 220, 10},
    {0x562, Role::Frame, "", 10, 53, 220, 68},
    {0x563, Role::Section, "Alarm", 10, 53, 220, 10},
    {0x564, Role::Frame, "", 324, 53, 220, 68},
    {0x565, Role::Section, "Alarm", 324, 53, 220, 10},
    {0x55E, Role::Frame, "", 10, 130, 220, 76},
    {0x55F, Role::Section, "Input Parameters", 10, 130, 220, 10},
    {0x566, Role::Frame, "", 324, 130, 220, 76},
    {0x567, Role::Section, "Input Parameters", 324, 130, 220, 10},
    {0x560, Role::Frame, "", 10, 215, 220, 82},
    {0x561, Role::Section, "Output Parameters", 10, 215, 220, 10},
    {0x568, Role::Frame, "", 324, 215, 220, 82},
    {0x569, Role::Section, "Output Parameters", 324, 215, 220, 10},
};

constexpr UiColor kGrey = Ui_Rgb(219, 219, 219);
constexpr UiColor kBlue = Ui_Rgb(165, 187, 255);
constexpr UiColor kWhite = Ui_Rgb(255, 255, 255);
constexpr UiColor kRed = Ui_Rgb(255, 0, 0);

struct RoleLook {
  UiKind kind;
  uint32_t style;
  int w, h;      // the role's size where the table gives none
  int font;      // FontTable entry, 0 none
  UiColor back;  // UiColor_Default: the system's
  UiColor text;
};

RoleLook Look(Role r) {
  const uint32_t box = UiS_Right | UiS_AutoHScroll | UiS_Border;
  switch (r) {
    case Role::NewBox: return {UiKind_Edit, UiS_TabStop | box, 40, 13, 1, UiColor_Default, UiColor_Default};
    case Role::CurBox: return {UiKind_Edit, UiS_ReadOnly | box, 40, 13, 1, UiColor_Default, UiColor_Default};
    case Role::RowLabel: return {UiKind_Label, UiS_Right, 0, 10, 1, kGrey, UiColor_Default};
    case Role::Text: return {UiKind_Label, 0, 0, 10, 1, kGrey, UiColor_Default};
    case Role::Footer: return {UiKind_Label, UiS_Center, 0, 10, 1, kGrey, UiColor_Default};
    case Role::Heading: return {UiKind_Label, UiS_Center, 40, 10, 3, kGrey, UiColor_Default};
    case Role::Header: return {UiKind_Label, UiS_Center, 0, 10, 4, kGrey, UiColor_Default};
    case Role::Section: return {UiKind_Label, UiS_Center, 0, 10, 5, kBlue, UiColor_Default};
    case Role::Frame: return {UiKind_Frame, 0, 0, 0, 0, UiColor_Default, UiColor_Default};
    case Role::NewCheck: return {UiKind_CheckBox, UiS_TabStop, 0, 10, 1, kGrey, UiColor_Default};
    case Role::CurCheck: return {UiKind_CheckBox, UiS_VCenter, 0, 10, 1, kGrey, UiColor_Default};
    case Role::Strip: return {UiKind_Rect, 0, 0, 0, 0, kWhite, UiColor_Default};
    case Role::Title: return {UiKind_Label, UiS_Center, 0, 0, 6, kWhite, kRed};
    case Role::Button: return {UiKind_Button, UiS_TabStop, 70, 20, 2, UiColor_Default, UiColor_Default};
  }
  return {UiKind_Label, 0, 0, 10, 1, kGrey, UiColor_Default};
}

template <size_t N>
void Lay(UiHandle page, const PanelCtl (&table)[N]) {
  for (const PanelCtl& c : table) {
    const RoleLook l = Look(c.role);
    const UiControl def{c.id, l.kind, l.style, c.text, c.x, c.y, c.w != 0 ? c.w : l.w, c.h != 0 ? c.h : l.h};
    Ui_AddControl(page, def);
  }
  for (const PanelCtl& c : table) {
    const RoleLook l = Look(c.role);
    if (l.font != 0) Ui_SetFont(page, c.id, UiFont{"Arial", FontTable[l.font].Points, FontTable[l.font].Bold != 0});
    if (l.back != UiColor_Default || l.text != UiColor_Default) Ui_SetColors(page, c.id, l.back, l.text);
  }
}

void DestroyRange(UiHandle page, int first, int last) {
  for (int id = first; id <= last; ++id) Ui_DestroyControl(page, id);
}

}  // namespace

void IdlePanel_Lay(UiHandle page, int32_t layout) {
  if (layout == kIdlePanelForkLift)
    Lay(page, kForkLift);
  else
    Lay(page, kTruck);
}

int IdlePanel_ControlCount(int32_t layout) {
  return layout == kIdlePanelForkLift ? static_cast<int>(std::size(kForkLift)) : static_cast<int>(std::size(kTruck));
}

// The layout a page holds, read from the page itself, so that each page
// keeps its own: the fork-lift layout alone has the New "Input A" box
// 0x53E, the truck layout alone the title 0x517 without the T6 layout's
// start condition 0x56D; 0 for any other page (the T6 and particulate-
// filter pages), which is never re-laid.
int32_t IdlePanel_LayoutOf(UiHandle page) {
  if (Ui_HasControl(page, 0x53E)) return kIdlePanelForkLift;
  if (Ui_HasControl(page, 0x517) && !Ui_HasControl(page, 0x56D)) return kIdlePanelTruck;
  return 0;
}

void IdleCtrl_Panel(UiHandle page, int32_t selector) {
  if (gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF != 0) return;
  const int32_t held = IdlePanel_LayoutOf(page);
  if (held == 0) return;
  if (selector == 0 && held != kIdlePanelTruck) {
    gIdlePanelLayout = kIdlePanelTruck;
    // The truck range ends at the fork-lift layout's highest id.
    DestroyRange(page, 0x516, 0x569);
    IdlePanel_Lay(page, kIdlePanelTruck);
  } else if (selector != 0 && held != kIdlePanelForkLift) {
    gIdlePanelLayout = kIdlePanelForkLift;
    // The fork-lift range reaches the truck layout's highest id.
    DestroyRange(page, 0x515, 0x56B);
    IdlePanel_Lay(page, kIdlePanelForkLift);
  }
}
