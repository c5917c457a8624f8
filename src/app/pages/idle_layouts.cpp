// The idle-control page builders and the field tables of the page handler
// and the fillers (idle_page.h).
//
// The truck layout is laid by app/idle_ctrl_panel (which also lays the
// input-parameter layout over it); the T6 layout is the table below: the
// truck layout's columns (Current x 10..230, the white band x 237..317 with
// the title and the capture buttons, New x 324..544) without the third
// idle-up row and "Capture #3", moved down a few units, with horn times in
// milliseconds and start-condition boxes of their own (0x56D..0x570).
#include <iterator>

#include "app/idle_ctrl_panel.h"
#include "app/pages/idle_page_internal.h"

namespace {

// Supplies the idle-control page with its T6 control layout, its two field tables and the two
// functions that bring the page up. A builder puts the controls on the page, attaches
// Page_IdleCtrl_Callback and then shows the page. From then on the control id is the link: a
// command carries an id, the handler picks one of the two tables by page kind, and the matching
// row names the setting, its display mask and its edit function. Accepted edits land in
// gIdleCtrlNew. An id therefore has to agree between the layout and the table in use.
constexpr PageColors kIdleLayoutsGrey = PageColors_Page;
// Row labels are right-aligned so that their text ends beside the box they name. "Idle Time
// [Min]" starts at 101 and is 70 wide, so it ends at 171, four units before its box at 175.
constexpr uint32_t kIdleLayoutsLabel = UiS_Right;
// Column heads share the x and width of the boxes below them, so centring puts the text over the
// column: "Apps 1" at 132, 40 wide, stands above the boxes at 132, also 40 wide.
constexpr uint32_t kIdleLayoutsHead = UiS_Center;
// Current boxes mirror the New ones at a fixed distance of 314 units: 0x528 at x 175 pairs with
// 0x529 at 489, and 0x530 at 132 with 0x531 at 446. Check boxes and frames keep the same distance
// (25 and 339, 10 and 324), so moving one column means moving the other by as much.
constexpr uint32_t kIdleLayoutsCurBox = kPageS_CurBox;
// What is typed here is not kept as it stands: the row's edit function clips it, stores the result
// and writes it back. Typing 6 into 0x531 on a first-generation module that is not a T6 gives
// 3.125, and the APPS 2 box 0x533 is then rewritten from Input_Range_Check of that value.
constexpr uint32_t kIdleLayoutsNewBox = kPageS_NewBox;
// The New id cannot be worked out from the Current one. Warm-up is 0x538 and 0x539, but idle-up 1
// is 0x540 and 0x549, and the throttle condition is 0x56E and 0x570. The pairing stands only in
// the field tables, so a new check box needs its row there as well as its two entries in the
// layout.
constexpr uint32_t kIdleLayoutsCurCheck = kPageS_CurCheck;
// Not every New check box is a plain table flag. TruckCommand takes warm-up before it looks at the
// table, and also takes the idle-up 1 and 2 boxes first when the module has RPM-capable idle-up
// and is not a T6. The override boxes 0x559 and 0x55A do go through the table, after which the New
// settings are drawn again.
constexpr uint32_t kIdleLayoutsNewCheck = kPageS_NewCheck;

// clang-format off
const PageControl kT6Controls[] = {
  // The New column: the page's tab order.
  {0x539, UiKind_CheckBox, kIdleLayoutsNewCheck, "Warm Up",                                    339,  27,  60, 10, 1, kIdleLayoutsGrey},
  {0x529, UiKind_Edit,     kIdleLayoutsNewBox,   "",                                           489,  25,  40, 13, 1},
  {0x52B, UiKind_Edit,     kIdleLayoutsNewBox,   "",                                           489,  69,  40, 13, 1},
  {0x52C, UiKind_Edit,     kIdleLayoutsNewBox,   "",                                           489,  84,  40, 13, 1},
  {0x52F, UiKind_Edit,     kIdleLayoutsNewBox,   "",                                           489,  99,  40, 13, 1},
  {0x531, UiKind_Edit,     kIdleLayoutsNewBox,   "",                                           446, 154,  40, 13, 1},
  {0x533, UiKind_Edit,     kIdleLayoutsNewBox,   "",                                           489, 154,  40, 13, 1},
  {0x570, UiKind_CheckBox, kIdleLayoutsNewCheck, "Idle Ctrl = In Park  AND  Throttle at Idle", 339, 179, 166, 10, 1, kIdleLayoutsGrey},
  {0x56F, UiKind_CheckBox, kIdleLayoutsNewCheck, "Idle Ctrl = In Park  AND  Zero Speed",       339, 192, 166, 10, 1, kIdleLayoutsGrey},
  {0x549, UiKind_CheckBox, kIdleLayoutsNewCheck, "IdleUp #1 ON",                               339, 247,  62, 10, 1, kIdleLayoutsGrey},
  {0x54C, UiKind_Edit,     kIdleLayoutsNewBox,   "",                                           446, 245,  40, 13, 1},
  {0x54F, UiKind_Edit,     kIdleLayoutsNewBox,   "",                                           489, 245,  40, 13, 1},
  {0x54A, UiKind_CheckBox, kIdleLayoutsNewCheck, "IdleUp #2 ON",                               339, 262,  62, 10, 1, kIdleLayoutsGrey},
  {0x54D, UiKind_Edit,     kIdleLayoutsNewBox,   "",                                           446, 260,  40, 13, 1},
  {0x550, UiKind_Edit,     kIdleLayoutsNewBox,   "",                                           489, 260,  40, 13, 1},
  {0x559, UiKind_CheckBox, kIdleLayoutsNewCheck, "IdleUp 1 Override",                          339, 277, 100, 10, 1, kIdleLayoutsGrey},
  {0x55A, UiKind_CheckBox, kIdleLayoutsNewCheck, "IdleUp 2 Override",                          446, 277,  90, 10, 1, kIdleLayoutsGrey},
  {0x55D, UiKind_Rect,     0,         "",                                           237,   0,  80, 316, 0, PageColors_White},
  {0x556, UiKind_Button,   kPageS_Button, "Capture #1",                             242, 243,  70, 20, 2},
  {0x557, UiKind_Button,   kPageS_Button, "Capture #2",                             242, 268,  70, 20, 2},
  {0x517, UiKind_Label,    kIdleLayoutsHead,     "Idle Control",                               242,   5,  70, 30, 6, PageColors_RedOnWhite},

  // The Current column.
  {0x538, UiKind_CheckBox, kIdleLayoutsCurCheck, "Warm Up",                                     25,  27,  60, 10, 1, kIdleLayoutsGrey},
  {0x518, UiKind_Label,    kIdleLayoutsLabel,    "Idle Time  [Min]",                           101,  27,  70, 10, 1, kIdleLayoutsGrey},
  {0x528, UiKind_Edit,     kIdleLayoutsCurBox,   "",                                           175,  25,  40, 13, 1},
  {0x519, UiKind_Label,    kIdleLayoutsLabel,    "Alarm Time [Min]",                            61,  71, 110, 10, 1, kIdleLayoutsGrey},
  {0x52A, UiKind_Edit,     kIdleLayoutsCurBox,   "",                                           175,  69,  40, 13, 1},
  {0x51A, UiKind_Label,    kIdleLayoutsLabel,    "Alarm/Horn On Time  [mS]",                    61,  86, 110, 10, 1, kIdleLayoutsGrey},
  {0x52D, UiKind_Edit,     kIdleLayoutsCurBox,   "",                                           175,  84,  40, 13, 1},
  {0x51F, UiKind_Label,    kIdleLayoutsLabel,    "Alarm/Horn Off Time  [mS]",                   61, 101, 110, 10, 1, kIdleLayoutsGrey},
  {0x52E, UiKind_Edit,     kIdleLayoutsCurBox,   "",                                           175,  99,  40, 13, 1},
  {0x520, UiKind_Label,    kIdleLayoutsLabel,    "Apps Threshold for Idle  [V]",                15, 156, 113, 10, 1, kIdleLayoutsGrey},
  {0x530, UiKind_Edit,     kIdleLayoutsCurBox,   "",                                           132, 154,  40, 13, 1},
  {0x532, UiKind_Edit,     kIdleLayoutsCurBox,   "",                                           175, 154,  40, 13, 1},
  {0x56E, UiKind_CheckBox, kIdleLayoutsCurCheck, "Idle Ctrl = In Park  AND  Throttle at Idle",  25, 179, 166, 10, 1, kIdleLayoutsGrey},
  {0x56D, UiKind_CheckBox, kIdleLayoutsCurCheck, "Idle Ctrl = In Park  AND  Zero Speed",        25, 192, 166, 10, 1, kIdleLayoutsGrey},
  {0x540, UiKind_CheckBox, kIdleLayoutsCurCheck, "IdleUp #1 ON",                                25, 247,  62, 10, 1, kIdleLayoutsGrey},
  {0x543, UiKind_Edit,     kIdleLayoutsCurBox,   "",                                           132, 245,  40, 13, 1},
  {0x546, UiKind_Edit,     kIdleLayoutsCurBox,   "",                                           175, 245,  40, 13, 1},
  {0x541, UiKind_CheckBox, kIdleLayoutsCurCheck, "IdleUp #2 ON",                                25, 262,  62, 10, 1, kIdleLayoutsGrey},
  {0x544, UiKind_Edit,     kIdleLayoutsCurBox,   "",                                           132, 260,  40, 13, 1},
  {0x547, UiKind_Edit,     kIdleLayoutsCurBox,   "",                                           175, 260,  40, 13, 1},
  {0x55B, UiKind_CheckBox, kIdleLayoutsCurCheck, "IdleUp 1 Override",                           25, 277, 100, 10, 1, kIdleLayoutsGrey},
  {0x55C, UiKind_CheckBox, kIdleLayoutsCurCheck, "IdleUp 2 Override",                          132, 277,  90, 10, 1, kIdleLayoutsGrey},

  // The New row labels, captions, footers, column heads, frames.
  {0x51B, UiKind_Label,    kIdleLayoutsLabel,    "Idle Time  [Min]",                           416,  27,  70, 10, 1, kIdleLayoutsGrey},
  {0x51D, UiKind_Label,    kIdleLayoutsLabel,    "Alarm Time [Min]",                           376,  71, 110, 10, 1, kIdleLayoutsGrey},
  {0x51E, UiKind_Label,    kIdleLayoutsLabel,    "Alarm/Horn On Time  [mS]",                   376,  86, 110, 10, 1, kIdleLayoutsGrey},
  {0x51C, UiKind_Label,    kIdleLayoutsLabel,    "Alarm/Horn Off Time  [mS]",                  376, 101, 110, 10, 1, kIdleLayoutsGrey},
  {0x521, UiKind_Label,    kIdleLayoutsLabel,    "Apps Threshold for Idle  [V]",               328, 156, 114, 10, 1, kIdleLayoutsGrey},
  {0x534, UiKind_Label,    kIdleLayoutsHead,     "Apps 1",                                     132, 143,  40, 10, 3, kIdleLayoutsGrey},
  {0x535, UiKind_Label,    kIdleLayoutsHead,     "Apps 2",                                     175, 143,  40, 10, 3, kIdleLayoutsGrey},
  {0x536, UiKind_Label,    kIdleLayoutsHead,     "Apps 1",                                     446, 143,  40, 10, 3, kIdleLayoutsGrey},
  {0x537, UiKind_Label,    kIdleLayoutsHead,     "Apps 2",                                     489, 143,  40, 10, 3, kIdleLayoutsGrey},
  {0x552, UiKind_Label,    kIdleLayoutsHead,     "Apps 1",                                     132, 234,  40, 10, 3, kIdleLayoutsGrey},
  {0x553, UiKind_Label,    kIdleLayoutsHead,     "Apps 2",                                     175, 234,  40, 10, 3, kIdleLayoutsGrey},
  {0x554, UiKind_Label,    kIdleLayoutsHead,     "Apps 1",                                     446, 234,  40, 10, 3, kIdleLayoutsGrey},
  {0x555, UiKind_Label,    kIdleLayoutsHead,     "Apps 2",                                     489, 234,  40, 10, 3, kIdleLayoutsGrey},
  {0x524, UiKind_Label,    kIdleLayoutsHead,     "Idle Control for Truck",                      10, 304, 220, 10, 1, kIdleLayoutsGrey},
  {0x527, UiKind_Label,    kIdleLayoutsHead,     "Idle Control for Truck",                     324, 304, 220, 10, 1, kIdleLayoutsGrey},
  {0x55E, UiKind_Label,    kIdleLayoutsHead,     "Current Settings",                            10,   0, 220, 10, 4, kIdleLayoutsGrey},
  {0x55F, UiKind_Label,    kIdleLayoutsHead,     "New Settings",                               324,   0, 220, 10, 4, kIdleLayoutsGrey},
  {0x560, UiKind_Frame,    0,         "",                                            10,  50, 220,  69},
  {0x561, UiKind_Label,    kIdleLayoutsHead,     "Alarm",                                       10,  50, 220,  10, 5, PageColors_Section},
  {0x562, UiKind_Frame,    0,         "",                                            10, 130, 220,  78},
  {0x563, UiKind_Label,    kIdleLayoutsHead,     "Idle",                                        10, 130, 220,  10, 5, PageColors_Section},
  {0x564, UiKind_Frame,    0,         "",                                            10, 220, 220,  73},
  {0x565, UiKind_Label,    kIdleLayoutsHead,     "Idle Up",                                     10, 220, 220,  10, 5, PageColors_Section},
  {0x566, UiKind_Frame,    0,         "",                                           324,  50, 220,  69},
  {0x567, UiKind_Label,    kIdleLayoutsHead,     "Alarm",                                      324,  50, 220,  10, 5, PageColors_Section},
  {0x568, UiKind_Frame,    0,         "",                                           324, 130, 220,  78},
  {0x569, UiKind_Label,    kIdleLayoutsHead,     "Idle",                                       324, 130, 220,  10, 5, PageColors_Section},
  {0x56A, UiKind_Frame,    0,         "",                                           324, 220, 220,  73},
  {0x56B, UiKind_Label,    kIdleLayoutsHead,     "Idle Up",                                    324, 220, 220,  10, 5, PageColors_Section},
};

// Fills two initialisers of a row, the Current reference and then the New one, from a single
// member name, so the two columns of a row cannot point at different settings. The display-only
// row writes PageRef() twice in the same place. In the number rows the mask has to follow directly
// after it.
#define IDLE(m) PAGE_TWIN(gIdleCtrlCur, gIdleCtrlNew, m)
constexpr const char* kMask = "####0.000";

// The truck table: the truck and T6 layouts, rows in IdleTruckRow order.
const PageField kTruckFields[] = {
  {PageF_Flag,   0x538, 0x539, IDLE(EnableEngineWarmUp)},
  {PageF_Number, 0x528, 0x529, IDLE(IdleTimeMinutes), kMask, {}, {}, nullptr, IdlePage_EditTime},
  {PageF_Number, 0x52A, 0x52B, IDLE(AlarmTimeMinutes), kMask, {}, {}, nullptr, IdlePage_EditTime},
  {PageF_Number, 0x52D, 0x52C, IDLE(HornOnTimeS), kMask, {}, {}, nullptr, IdlePage_EditTime},
  {PageF_Number, 0x52E, 0x52F, IDLE(HornOffTimeS), kMask, {}, {}, nullptr, IdlePage_EditTime},
  {PageF_Number, 0x530, 0x531, IDLE(AppsIdleThresholdApps1V), kMask, {}, {}, nullptr, IdlePage_EditApps},
  {PageF_Number, 0x532, 0x533, IDLE(AppsIdleThresholdApps2V), kMask, {}, {}, nullptr, IdlePage_EditApps},
  {PageF_Flag,   0x53A, 0x53B, IDLE(OutofSeatIsGND)},
  {PageF_Flag,   0x53C, 0x53D, IDLE(LiftDeployedIsGND)},
  {PageF_Flag,   0x56E, 0x570, IDLE(EnableIdleCtrlWhenInParkAndNoThrottle)},
  {PageF_Flag,   0x56D, 0x56F, IDLE(EnableIdleCtrlWhenInParkAndNoSpeed)},
  {PageF_Flag,   0x540, 0x549, IDLE(EnableIdleUp1)},
  {PageF_Flag,   0x541, 0x54A, IDLE(EnableIdleUp2)},
  {PageF_Flag,   0x542, 0x54B, IDLE(EnableIdleUp3)},
  {PageF_Number, 0x543, 0x54C, IDLE(IdleUp1Apps1V), kMask, {}, {}, nullptr, IdlePage_EditApps},
  {PageF_Number, 0x546, 0x54F, IDLE(IdleUp1Apps2V), kMask, {}, {}, nullptr, IdlePage_EditApps},
  {PageF_Number, 0x544, 0x54D, IDLE(IdleUp2Apps1V), kMask, {}, {}, nullptr, IdlePage_EditApps},
  {PageF_Number, 0x547, 0x550, IDLE(IdleUp2Apps2V), kMask, {}, {}, nullptr, IdlePage_EditApps},
  {PageF_Number, 0x545, 0x54E, IDLE(IdleUp3Apps1V), kMask, {}, {}, nullptr, IdlePage_EditApps},
  {PageF_Number, 0x548, 0x551, IDLE(IdleUp3Apps2V), kMask, {}, {}, nullptr, IdlePage_EditApps},
  {PageF_Flag,   0x55B, 0x559, IDLE(IdleUp1OverridesIdleCtrl)},
  {PageF_Flag,   0x55C, 0x55A, IDLE(IdleUp2OverridesIdleCtrl)},
};

// The input-parameter table, rows in IdleInputRow order.
const PageField kInputFields[] = {
  {PageF_Flag,   0x538, 0x539, IDLE(EnableEngineWarmUp)},
  {PageF_Number, 0x528, 0x529, IDLE(IdleTimeMinutes), kMask, {}, {}, nullptr, IdlePage_EditTime},
  {PageF_Number, 0x52A, 0x52B, IDLE(AlarmTimeMinutes), kMask, {}, {}, nullptr, IdlePage_EditTime},
  {PageF_Number, 0x52D, 0x52C, IDLE(HornOnTimeS), kMask, {}, {}, nullptr, IdlePage_EditTime},
  {PageF_Number, 0x52E, 0x52F, IDLE(HornOffTimeS), kMask, {}, {}, nullptr, IdlePage_EditTime},
  {PageF_Number, 0x530, 0x531, IDLE(AppsIdleThresholdApps1V), kMask, {}, {}, nullptr, IdlePage_EditApps},
  {PageF_Number, 0x532, 0x533, IDLE(AppsIdleThresholdApps2V), kMask, {}, {}, nullptr, IdlePage_EditApps},
  {PageF_Flag,   0x53B, 0x53A, IDLE(AppsThresholdOn)},
  {PageF_Flag,   0x546, 0x547, IDLE(TriggerAppsParameterBelowThreshold)},
  {PageF_Flag,   0x554, 0x557, IDLE(APPSProportionalInputORedNextParameterSe)},
  {PageF_Flag,   0x53C, 0x53E, IDLE(ExtraSeatSwitchOn)},
  {PageF_Flag,   0x555, 0x556, IDLE(SeatSwitchInputAORedNextParameterParkBra)},
  {PageF_Flag,   0x540, 0x542, IDLE(SeatSwitchOutOfSeatGND)},
  {PageF_Flag,   0x550, 0x552, IDLE(SeatSwitchINVertParamter)},
  {PageF_Flag,   0x53D, 0x53F, IDLE(ParkBrakeOn)},
  {PageF_Flag,   0x541, 0x543, IDLE(ParkBrakeSETGND)},
  {PageF_Flag,   0x551, 0x553, IDLE(ParkBrakeINVertParamter)},
  {PageF_Flag,   0x545, 0x544, IDLE(EngineTurnsOFFWhenIdleCTRLTimerExpires)},
  // Display only: the filler keeps the New box disabled.
  {PageF_Flag,   0x558, 0,     PageRef(), PageRef()},
};
#undef IDLE
// clang-format on
static_assert(sizeof(kTruckFields) / sizeof(kTruckFields[0]) == kIdleTruckRows, "one row per IdleTruckRow");
// Checks only the number of rows, 19 with the display-only one. Two swapped rows, or a row added
// at a different place than in the enum, still compile, so the table and IdleInputRow have to be
// edited together and in the same order.
static_assert(sizeof(kInputFields) / sizeof(kInputFields[0]) == kIdleInputRows, "one row per IdleInputRow");

}  // namespace

// One field table serves two layouts, so some rows have no control on the T6 page: 0x53A to 0x53D,
// and the third idle-up row with 0x542, 0x545 and 0x548. The control list here is the T6 one only.
const PageDecl kIdleTruckPage{kT6Controls, std::size(kT6Controls), kTruckFields, kIdleTruckRows, kMaskUnits_Common};
// There is no control list, hence the null pointer with a count of 0; the panel code lays this
// page. The table must not be exchanged for the truck one, because ids are reused with other
// meanings: 0x546 is the Current idle-up 1 APPS 2 voltage there but a Current check box here, and
// 0x53B is a New box there but a Current box here.
const PageDecl kIdleInputPage = PageDecl{nullptr, 0, kInputFields, kIdleInputRows, kMaskUnits_Common};

// Brings up the truck layout. The caller supplies the page; the controls come first, because the
// later steps work on a page that already has them.
void Page_IdleCtrl_Build_A(UiHandle page) {
  IdlePanel_Lay(page, kIdlePanelTruck);
  // Attached after the controls are laid, so notifications raised while laying them do not reach
  // this handler. The handler is the same for each layout and asks IdleCtrl_PageKind at every
  // command which table applies, so the page kind has to match the layout that was laid.
  Ui_SetHandler(page, Page_IdleCtrl_Callback);
  // The handler acts on command messages alone and returns 0 for the rest, so this call puts no
  // values into the boxes. Filling them is the work of the fillers, such as NewSet_Show_IdleCtrl.
  Page_IdleCtrl_Callback(page, UiEvent{UiMsg_Init});
  // Comes last, so that the page appears with its controls and handler already in place.
  Ui_ShowDialog(page, true);
}

// Brings up the T6 layout with the same handler as the truck one. The T6 limits and count rules do
// not come from this choice of layout: the handler reads gPfArdo_T6Truck for them, and uses the
// truck table for each page kind other than the input-parameter one.
void Page_IdleCtrl_Build_B(UiHandle page) {
  // Takes the same array that kIdleTruckPage refers to, so a control added to it is covered by
  // both. Adding one does not make it editable; that takes a row in kTruckFields or a case in
  // TruckCommand.
  Page_AddControls(page, kT6Controls);
  // The two capture buttons of this layout reach Capture through the handler, which turns the id
  // into a row by its distance from the first button: "Capture #2" gives 1 + 1 = 2, the idle-up 2
  // row of kAppsRows, since row 0 is the idle threshold. The button ids therefore have to stay
  // consecutive.
  Ui_SetHandler(page, Page_IdleCtrl_Callback);
  Page_IdleCtrl_Callback(page, UiEvent{UiMsg_Init});
  Ui_ShowDialog(page, true);
}
