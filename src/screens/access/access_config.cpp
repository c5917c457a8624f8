// "Access Control - Config" (access_dialogs.h).
#include <algorithm>
#include <string>

#include "app/pages/page_decl.h"
#include "foundation/format_mask.h"
#include "foundation/number_reader.h"
#include "screens/access/access_dialogs.h"
#include "settings/access_settings.h"

namespace {

// Shows the operator-action bytes of the module and of the new settings side by side and edits the
// New ones in place. The control macros lay out each column from one base id with 16 ids per
// event, and ShowEvent and AccessConfigCommand both rely on that spacing. On UiMsg_Init the
// callback fills both columns through ShowEvent. After that, commands from the New column change
// gAccNew.OperatorActions at once and KeepNamesEqual copies the block to its other names, so
// closing the dialog has nothing left to store.
constexpr PageColors kAccessConfigGrey = PageColors_Page;
constexpr int kEvents = 4;
constexpr uint8_t kActedOn = 0x80;
// The option buttons in their order on the dialog and the action code of each.
constexpr uint8_t kAccessConfigCodes[4] = {8, 4, 2, 1};

enum : int { IDC_CFG_Title = 0xBF0, IDC_CFG_HeadCur, IDC_CFG_HeadNew };
// Offsets within an event's 16 ids. The check, speed and option controls take 0 to 5, so these
// start at 6, which AccessConfigCommand gives no action.
constexpr int kHead = 6, kSpeedLabel = 7, kFrame = 8;

// clang-format off
#define HEAD(side, e, x, y, h, text) \
  {side + 16 * (e) + kHead,  UiKind_Label, UiS_Center, text, x, y, 185, 10, 5, PageColors_Salmon}, \
  {side + 16 * (e) + kFrame, UiKind_Frame, 0, "", x, y, 185, h}
// Event 0 has no option buttons: its check box toggles bit 7 and its speed box sets the priority,
// but its action bits cannot be changed here.
#define NEW_DRIVER(side, x, check, radio, box) \
  {Cfg_Check(side, 0), UiKind_CheckBox, check, "New Driver", x + 8, 52, 70, 10, 1, kAccessConfigGrey}, \
  {side + kSpeedLabel, UiKind_Label, 0, "Speed (Priority)", x + 88, 52, 72, 10, 1, kAccessConfigGrey}, \
  {Cfg_Speed(side, 0), UiKind_Edit, box, "", x + 162, 51, 20, 12, 1}, \
  HEAD(side, 0, x, 38, 30, "New Driver Actions")
#define EVENT(side, e, x, y, check, radio, box, head, text) \
  {Cfg_Check(side, e), UiKind_CheckBox, check, text, x + 8, y + 14, 70, 10, 1, kAccessConfigGrey}, \
  {Cfg_Option(side, e, 0), UiKind_Radio, (radio) | UiS_Group, "Access Denied", x + 88, y + 14, 72, 10, 1, kAccessConfigGrey}, \
  {Cfg_Option(side, e, 1), UiKind_Radio, radio, "Limp Speed", x + 88, y + 25, 72, 10, 1, kAccessConfigGrey}, \
  {Cfg_Option(side, e, 2), UiKind_Radio, radio, "Speed (Priority)", x + 88, y + 36, 72, 10, 1, kAccessConfigGrey}, \
  {Cfg_Option(side, e, 3), UiKind_Radio, radio, "No Action", x + 88, y + 47, 72, 10, 1, kAccessConfigGrey}, \
  {Cfg_Speed(side, e), UiKind_Edit, box, "", x + 162, y + 35, 20, 12, 1}, \
  HEAD(side, e, x, y, 60, head)
#define COLUMN(side, x, check, radio, box) \
  NEW_DRIVER(side, x, check, radio, box), \
  EVENT(side, 1, x, 72, check, radio, box, "Licence Expired Actions", "Licence Expired"), \
  EVENT(side, 2, x, 136, check, radio, box, "Check List Actions - Critical Parameters", "Critical Params"), \
  EVENT(side, 3, x, 200, check, radio, box, "Check List Actions - Service Parameters", "Service Params")

const PageControl kAccessConfigControls[] = {
  COLUMN(kCfgNew, 200, kPageS_NewCheck, kPageS_NewCheck, kPageS_NewBox),
  {IDC_ACFG_Exit, UiKind_Button, kPageS_Button, "Exit", 170, 266, 50, 16, 2},
  COLUMN(kCfgCur, 5, kPageS_CurCheck, kPageS_CurCheck, kPageS_CurBox),
  {IDC_CFG_Title,   UiKind_Label, UiS_Center, "Access Ctrl Config", 130, 4, 130, 14, 6, PageColors_White},
  {IDC_CFG_HeadCur, UiKind_Label, UiS_Center, "Current Settings", 5, 24, 185, 12, 4, kAccessConfigGrey},
  {IDC_CFG_HeadNew, UiKind_Label, UiS_Center, "New Settings", 200, 24, 185, 12, 4, kAccessConfigGrey},
};
// clang-format on
#undef HEAD
#undef NEW_DRIVER
#undef EVENT
#undef COLUMN

const UiDialogDef kAccessConfigDialog = {"Access Control - Config", 0, 0, 390, 288,
                             UiD_Caption | UiD_SysMenu | UiD_CenterOwner, nullptr, 0};

AccessOperatorActions& Actions(int side) { return side == kCfgCur ? gAccCur.OperatorActions : gAccNew.OperatorActions; }

// The New block under its two other names.
void KeepNamesEqual() { gAccNew.AccessOperatorActions = gAccNew.ActionConfig = gAccNew.OperatorActions; }

// One event of one column: its box, its speed priority and its option;
// an event not acted on shows "0" and "Access Denied", greyed.
void ShowEvent(UiHandle dlg, int side, int e) {
  // Each event is a pair of bytes, priority first and flags second, so event 2 uses bytes 4 and 5.
  const AccessOperatorActions& a = Actions(side);
  const uint8_t flags = a[static_cast<size_t>(2 * e + 1)];
  const bool on = (flags & kActedOn) != 0;
  Ui_SetCheck(dlg, Cfg_Check(side, e), on);
  Ui_SetText(dlg, Cfg_Speed(side, e),
             on ? Format_Mask(a[static_cast<size_t>(2 * e)], "###0", kMaskUnits_ReceiverAccess) : "0");
  // Flags 0x84 give code 4, found at index 1, Limp Speed. With bit 7 clear the stored action is
  // passed over and 8 is shown.
  const uint8_t code = on ? static_cast<uint8_t>(flags & 0x0F) : 8;
  const auto* known = std::find(std::begin(kAccessConfigCodes), std::end(kAccessConfigCodes), code);
  // A stored code that matches none of the four, such as 0 or 3, leaves the option buttons as they
  // were.
  if (known != std::end(kAccessConfigCodes))
    for (int k = 0; k < 4; ++k) Ui_SetCheck(dlg, Cfg_Option(side, e, k), kAccessConfigCodes[k] == code);
  Ui_Enable(dlg, Cfg_Speed(side, e), on);
  for (int k = 0; k < 4; ++k) Ui_Enable(dlg, Cfg_Option(side, e, k), on);
}

void AccessConfigCommand(UiHandle dlg, const UiEvent& ev) {
  if (ev.id == IDC_ACFG_Exit || ev.id == 2) {
    if (ev.code == UiCode_Clicked || ev.code == UiCode_CloseBox || ev.code == UiCode_Accel) Ui_EndDialog(dlg, 0);
    return;
  }
  // Undoes the Cfg_ id arithmetic. Id 0xBA3 gives rel 35, so event 2 and part 3, the Limp Speed
  // option. The range test also keeps e within the block.
  const int rel = ev.id - kCfgNew;
  if (rel < 0 || rel >= 16 * kEvents) return;  // the Current column takes nothing
  const int e = rel / 16, part = rel % 16;
  AccessOperatorActions& a = gAccNew.OperatorActions;
  uint8_t& priority = a[static_cast<size_t>(2 * e)];
  uint8_t& flags = a[static_cast<size_t>(2 * e + 1)];
  if (part == 0 && ev.code == UiCode_Clicked) {
    // Only bit 7 changes, so the action survives being switched off: 0x84 becomes 0x04 and shows
    // Access Denied, and ticking the box again brings back 0x84 and Limp Speed.
    flags = static_cast<uint8_t>((flags & ~kActedOn) | (Ui_GetCheck(dlg, ev.id) ? kActedOn : 0));
    ShowEvent(dlg, kCfgNew, e);
  } else if (part == 1 && Page_LeftTyped(dlg, ev)) {
    // The clamp keeps the value within a byte before the cast. The box is then rewritten from the
    // stored byte, so a typed 9 turns into 4 on screen too.
    priority = static_cast<uint8_t>(Real_RoundClamped(Number_Read(Ui_GetText(dlg, ev.id)), 1, 4));
    Ui_SetText(dlg, ev.id, Format_Mask(priority, "##0", kMaskUnits_ReceiverAccess));
  } else if (part >= 2 && part <= 5 && ev.code == UiCode_Clicked && Ui_GetCheck(dlg, ev.id)) {
    // Replaces the action and keeps the high four bits, so 0x88 with No Action chosen becomes
    // 0x81.
    flags = static_cast<uint8_t>((flags & 0xF0) | kAccessConfigCodes[part - 2]);
  }
  // Runs after every command in the New column's id range, so a new branch above needs no copy of
  // its own.
  KeepNamesEqual();
}

}  // namespace

intptr_t AccessCtrl_ConfigCB(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Init) {
    for (int side : {kCfgCur, kCfgNew})
      for (int e = 0; e < kEvents; ++e) ShowEvent(dlg, side, e);
  } else if (ev.msg == UiMsg_Command) {
    AccessConfigCommand(dlg, ev);
  }
  return 0;
}

int32_t AccessCtrl_Config_Screen(UiHandle owner) {
  UiHandle dlg = Ui_DialogCreate(owner, kAccessConfigDialog, AccessCtrl_ConfigCB);
  Ui_SetDialogColors(dlg, kPageGrey, UiColor_Default);
  Page_AddControls(dlg, kAccessConfigControls);
  Ui_DialogModal(dlg);
  return 0;
}
