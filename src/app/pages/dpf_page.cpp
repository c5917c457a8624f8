// The particulate-filter regeneration warning page (dpf_page.h).
#include "app/pages/dpf_page.h"

#include <iterator>
#include <vector>

#include "app/pages/idle_page_internal.h"
#include "screens/shutdown/engine_monitors.h"

namespace {

constexpr PageColors kDpfGrey = PageColors_Page;
constexpr PageColors kBlue = PageColors_Section;

// A value row of both columns: label and box ids, label and box heights.
struct DpfPageRow {
  // The same text labels the row in both columns.
  const char* Caption;
  int LabelY, BoxY;
  int CurLabel, CurBox, NewLabel, NewBox;
};
// The box ids are those of kDpfFields in idle_fillers.cpp, written there in hexadecimal: 1442 is
// 0x5A2. They must agree, or the fillers and the edits miss the box. The first six rows lie in the
// "Regen Parameters" frame, the last three in the "Audible Regen Warning" frame; each box starts 2
// units above its label to centre the lower text.
const DpfPageRow kDpfPageRows[] = {
    {"DPF Regen Needed Threshold  [%]", 40, 38, 1461, 1441, 1462, 1442},
    {"DPF Regen Reset Threshold  [%]", 55, 53, 1463, 1443, 1464, 1444},
    {"DPF Regen On Threshold  [%]", 80, 78, 1465, 1445, 1466, 1446},
    {"DPF Regen On Duration  [Min]", 95, 93, 1467, 1447, 1468, 1448},
    {"DPF Regen Counter", 110, 108, 1478, 1476, 1479, IDC_DPF_RegenCounterNew},
    {"DPF Regen Trip Counter", 125, 123, 1480, 1482, 1481, 1483},
    {"Warning On Time  [S]", 195, 193, 1469, 1451, 1470, 1454},
    {"Warning Off Time  [S]", 210, 208, 1471, 1452, 1472, 1455},
    {"Number of Warning Pulses", 225, 223, 1473, 1453, 1474, 1456},
};
// Its check boxes are 126 wide, not 122: at screen size 1 the box and the
// caption need 4 units more.
constexpr const char* kWarningCaption = "Enable Audible Regen Warning";

// Builds the control list in code because the rows' New boxes, and their labels and Current boxes,
// are needed at different places in the order.
std::vector<PageControl> DpfPageControls() {
  std::vector<PageControl> c;
  // The New column first: the page's tab order.
  auto newBox = [&](const DpfPageRow& r) {
    // The regen counter is shown but not edited; the handler also ignores its commands.
    const uint32_t style = r.NewBox == IDC_DPF_RegenCounterNew ? (kPageS_NewBox | UiS_ReadOnly) : kPageS_NewBox;
    c.push_back({r.NewBox, UiKind_Edit, style, "", 484, r.BoxY, 40, 13, 1});
  };
  // The warning check box goes between row index 5 and 6, matching its place on the page (y 175,
  // between boxes at 123 and 193). A row added to the first group must move both this 6 and the
  // one in the loop below.
  for (size_t i = 0; i < 6; ++i) newBox(kDpfPageRows[i]);
  c.push_back({IDC_DPF_WarningNew, UiKind_CheckBox, kPageS_NewCheck, kWarningCaption, 334, 175, 126, 10, 1, kDpfGrey});
  for (size_t i = 6; i < std::size(kDpfPageRows); ++i) newBox(kDpfPageRows[i]);
  // The band between the columns and its button.
  c.push_back({1475, UiKind_Label, UiS_Center, "DPF", 242, 5, 70, 30, 6, PageColors_RedOnWhite});
  c.push_back({IDC_DPF_CanInfo, UiKind_Button, kPageS_Button, "DPF CAN Info", 242, 145, 70, 20, 2});
  c.push_back({1484, UiKind_Rect, 0, "", 237, 0, 80, 316, 0, PageColors_White});
  // The labels, the Current column.
  for (const DpfPageRow& r : kDpfPageRows) {
    c.push_back({r.NewLabel, UiKind_Label, UiS_Right, r.Caption, 340, r.LabelY, 140, 10, 1, kDpfGrey});
    c.push_back({r.CurLabel, UiKind_Label, UiS_Right, r.Caption, 30, r.LabelY, 140, 10, 1, kDpfGrey});
    c.push_back({r.CurBox, UiKind_Edit, kPageS_CurBox, "", 175, r.BoxY, 40, 13, 1});
  }
  c.push_back({1449, UiKind_CheckBox, kPageS_CurCheck, kWarningCaption, 25, 175, 126, 10, 1, kDpfGrey});
  // Headings and group frames.
  c.push_back({1490, UiKind_Label, UiS_Center, "Current Settings", 15, 0, 215, 10, 4, kDpfGrey});
  c.push_back({1489, UiKind_Label, UiS_Center, "New Settings", 324, 0, 215, 10, 4, kDpfGrey});
  // One pass for each column, Current at x 15 and New at x 324; the position also selects the ids.
  // The frames end at y 143 and 248, below the last box of their group (136 and 236).
  for (int x : {15, 324}) {
    const bool neu = x == 324;
    c.push_back({neu ? 1492 : 1488, UiKind_Label, UiS_Center, "Regen Parameters", x, 21, 215, 10, 5, kBlue});
    c.push_back({neu ? 1491 : 1487, UiKind_Frame, 0, "", x, 21, 215, 122});
    c.push_back({neu ? 1494 : 1486, UiKind_Label, UiS_Center, "Audible Regen Warning", x, 155, 215, 10, 5, kBlue});
    c.push_back({neu ? 1493 : 1485, UiKind_Frame, 0, "", x, 155, 215, 93});
  }
  // The notes under both columns.
  c.push_back({1458, UiKind_Label, 0,
               "NOTE: All DPF % references are with respect to DPF Soot Load. The Audible Regen Warning, if enabled, "
               "engages with the Regen On/Occuring dash light (bottom light).",
               5, 274, 545, 12, 3});
  c.push_back({1459, UiKind_Label, 0,
               "DPF Regen Needed/Reset are for the Regen Needed dash light (top light), which turns On/Off at the "
               "corresponding DPF soot loads.",
               5, 287, 545, 12, 3});
  c.push_back({1460, UiKind_Label, 0,
               "DPF Regen On refences are for the Regen On/Occuring dash light (bottom light), which turns On/Off at "
               "the corresponding DPF soot load/DPF Regen on duration at idle.",
               5, 300, 545, 12, 3});
  return c;
}

// The page: its controls over the idle-control fillers' field column.
const PageDecl& DpfPage() {
  // The declaration keeps a bare pointer into this vector, so the vector is static, is built first
  // and must not be changed afterwards. Both are made once, on the first call.
  static const std::vector<PageControl> controls = DpfPageControls();
  // IdleCtrl_DpfFields has fields but no controls; joining its fields to this page's controls
  // makes edits and fillers work on the same records, limits and masks.
  static const PageDecl decl{controls.data(), controls.size(), IdleCtrl_DpfFields().Fields,
                             IdleCtrl_DpfFields().FieldCount, IdleCtrl_DpfFields().Units};
  return decl;
}

}  // namespace

// Handles commands alone. The monitor button is dealt with first; the other ids go to
// Page_TakeCommand, which stores an edit through the field table.
intptr_t Dpf_RegenWarning_ScreenCB(UiHandle page, const UiEvent& ev) {
  if (ev.msg != UiMsg_Command || ev.id == IDC_DPF_RegenCounterNew) return 0;
  // A box greyed as it loses the focus shows "N/A": there is nothing to take.
  if (ev.code == UiCode_KillFocus && !Ui_IsEnabled(page, ev.id)) return 0;
  // The outer test takes every command of the button, so its other codes end here and do not reach
  // Page_TakeCommand.
  if (ev.id == IDC_DPF_CanInfo) {
    if (ev.code == UiCode_Clicked || ev.code == UiCode_Accel) Dpf_CanMonitor_Screen(page);
  } else if (Page_TakeCommand(page, DpfPage(), ev) && ev.id == IDC_DPF_WarningNew) {
    NewSet_Show_IdleCtrl(page);
  }
  return 0;
}

// The controls are added before the handler is set, and the page is shown last, once it can answer
// commands.
void Dpf_RegenWarning_Screen(UiHandle page) {
  Page_AddControls(page, DpfPage());
  Ui_SetHandler(page, Dpf_RegenWarning_ScreenCB);
  // Sent by hand since the dialog already exists; the handler returns 0 for it.
  Dpf_RegenWarning_ScreenCB(page, UiEvent{UiMsg_Init});
  Ui_ShowDialog(page, true);
}
