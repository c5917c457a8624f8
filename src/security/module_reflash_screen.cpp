// The "ECM Re-Flash" screen: ModuleReflash_Dialog and its handler, the
// keep-alive loop (WM_USER + 996) and the re-flash run (WM_USER + 997).
//
// The keep-alive loop runs inside the handler of its private message and
// pumps the screen's messages between exchanges, so the buttons, the F8 hot
// key and closing the screen are handled while it runs; the run pumps
// nothing. Closing the screen ends the loop (the pump says so).
#include "link/link_transact.h"
#include "platform/sys/clock.h"
#include "platform/sys/message_box.h"
#include "security/module_reflash.h"
#include "security/reflash_files.h"
#include "security/reflash_screen_parts.h"
#include "security/reflash_transfer.h"
#include "security/screen_fonts.h"

namespace {

// Runs the engine-module re-flash dialog as a chain of posted messages. Opening checks each loaded
// family file and fills its row. ECM-Info or Re-Flash identifies the module and posts the
// keep-alive message; when a re-flash was asked for, the end of that loop posts the run, which
// compares versions and hands the file's lines to the shared transfer. The two flags in gScreen
// carry requests between the button handlers and the loop, which are active at the same time
// because the loop pumps messages.
constexpr unsigned kMsgKeepAlive = Ui_User(996);
constexpr unsigned kMsgRun = Ui_User(997);
constexpr uint64_t kKeepAliveMs = 250;
// Positional values, so their order must follow the fields of ReflashScreenIds; the shared screen
// helpers find this dialog's controls through them.
constexpr ReflashScreenIds kIds = {IDC_ECM_TitleBand, IDC_ECM_FileHeading, IDC_ECM_StatusHeading,
                                   IDC_ECM_Progress,  IDC_ECM_Blocks,      IDC_ECM_Bytes,
                                   IDC_ECM_Resent,    IDC_ECM_Status};

// SetFonts also walks this table. The numeric ids of the file rows run by column for the first
// three families (names 0x5E5 to 0x5E7, versions from 0x5E8, dates from 0x5EB, status from 0x5EE);
// the fourth row uses 0x609 to 0x60C. ShowFileRows gets its ids from ModuleReflash_RowIds, so both
// must agree.
const UiControl kControls[] = {
    {IDC_ECM_TitleBand, UiKind_Label, UiS_Center | UiS_VCenter, "ECM Re-Flash", 0, 0, 500, 22},
    {IDC_ECM_EdgeLeft, UiKind_Frame, 0, "", 3, 24, 2, 226},
    {IDC_ECM_EdgeRight, UiKind_Frame, 0, "", 495, 24, 2, 226},
    {IDC_ECM_Heading, UiKind_Label, 0, "ECM Re-Flash Procedure", 20, 26, 300, 14},
    {IDC_ECM_Step1 + 0, UiKind_Label, 0, "1)  Connect the Corvan Programmer to the ECM && your Computer.", 30, 41, 420, 10},
    {IDC_ECM_Step1 + 1, UiKind_Label, 0, "2)  Turn the IGN key off, and wait for the ECM to turn off.", 30, 52, 420, 10},
    {IDC_ECM_Step1 + 2, UiKind_Label, 0, "3)  Click the Re-Flash Button at the lower left corner of this screen.", 30, 63,
     420, 10},
    {IDC_ECM_Step1 + 3, UiKind_Label, 0, "4)  Turn the IGN key ON. ", 30, 74, 420, 10},
    {IDC_ECM_Step1 + 4, UiKind_Label, 0, "5)  Re-Flash status is shown on this screen.", 30, 85, 420, 10},
    {IDC_ECM_Step1 + 5, UiKind_Label, 0, "6)  Turn the IGN key off, and disconnect the Corvan programmer.", 30, 96, 420,
     10},

    {IDC_ECM_FileFrame, UiKind_Frame, 0, "", 20, 110, 225, 82},
    {IDC_ECM_FileHeading, UiKind_Label, UiS_Center | UiS_VCenter, "File Status", 21, 111, 223, 13},
    {0x5E5, UiKind_Label, 0, "QuillZone", 26, 128, 50, 10},
    {0x5E8, UiKind_Label, 0, "Vers.   x.x.x", 78, 128, 60, 10},
    {0x5EB, UiKind_Label, 0, "xx-xx-xx", 140, 128, 45, 10},
    {0x5EE, UiKind_Label, 0, "File Missing", 186, 128, 56, 10},
    {0x5E6, UiKind_Label, 0, "QuillMini", 26, 143, 50, 10},
    {0x5E9, UiKind_Label, 0, "Vers.   x.x.x", 78, 143, 60, 10},
    {0x5EC, UiKind_Label, 0, "xx-xx-xx", 140, 143, 45, 10},
    {0x5EF, UiKind_Label, 0, "File Missing", 186, 143, 56, 10},
    {0x5E7, UiKind_Label, 0, "QuillMax", 26, 158, 50, 10},
    {0x5EA, UiKind_Label, 0, "Vers.   x.x.x", 78, 158, 60, 10},
    {0x5ED, UiKind_Label, 0, "xx-xx-xx", 140, 158, 45, 10},
    {0x5F0, UiKind_Label, 0, "File Missing", 186, 158, 56, 10},
    {0x609, UiKind_Label, 0, "Ardo1 CAN", 26, 173, 50, 10},
    {0x60A, UiKind_Label, 0, "Vers.   x.x.x", 78, 173, 60, 10},
    {0x60B, UiKind_Label, 0, "xx-xx-xx", 140, 173, 45, 10},
    {0x60C, UiKind_Label, 0, "File Missing", 186, 173, 56, 10},

    {IDC_ECM_StatusFrame, UiKind_Frame, 0, "", 255, 110, 225, 82},
    {IDC_ECM_StatusHeading, UiKind_Label, UiS_Center | UiS_VCenter, "Re-Flash Status", 256, 111, 223, 13},
    {IDC_ECM_BlocksLabel, UiKind_Label, 0, "No. of Blocks Transferred:", 262, 130, 120, 10},
    {IDC_ECM_Blocks, UiKind_Label, UiS_Right, "0", 390, 130, 80, 10},
    {IDC_ECM_BytesLabel, UiKind_Label, 0, "No. of Bytes Transferred:", 262, 144, 120, 10},
    {IDC_ECM_Bytes, UiKind_Label, UiS_Right, "0", 390, 144, 80, 10},
    {IDC_ECM_ResentLabel, UiKind_Label, 0, "No. of Blocks Re-Transmitted:", 262, 158, 132, 10},
    {IDC_ECM_Resent, UiKind_Label, UiS_Right, "0", 396, 158, 74, 10},
    {IDC_ECM_StatusLabel, UiKind_Label, 0, "Re-Flash Status:", 262, 174, 80, 12},
    {IDC_ECM_Status, UiKind_Label, UiS_Right, "N/A", 350, 174, 120, 12},

    {IDC_ECM_Module, UiKind_Label, UiS_Hidden, "ECM:", 20, 202, 90, 11},
    {IDC_ECM_FwVersion, UiKind_Label, UiS_Hidden, "Firmware Version: ", 115, 202, 150, 11},
    {IDC_ECM_FwText, UiKind_Label, UiS_Hidden, "", 270, 202, 140, 11},
    {IDC_ECM_Ovrd, UiKind_CheckBox, UiS_TabStop, "Ovrd", 430, 201, 45, 12},
    {IDC_ECM_Progress, UiKind_Progress, UiS_Hidden | UiS_Smooth, "", 20, 222, 460, 12},
    {IDC_ECM_Band, UiKind_Frame, 0, "", 0, 252, 500, 2},
    {IDC_ECM_Reflash, UiKind_Button, UiS_TabStop | UiS_Disabled, "Re-Flash", 20, 268, 70, 18},
    {IDC_ECM_Info, UiKind_Button, UiS_TabStop, "ECM-Info", 150, 268, 70, 18},
    {IDC_ECM_Override, UiKind_Button, UiS_TabStop | UiS_Hidden, "Override", 280, 268, 70, 18},
    {IDC_ECM_Exit, UiKind_Button, UiS_TabStop | UiS_Default, "Exit", 410, 268, 70, 18},
};

const UiDialogDef kDialog = {"ECM Re-Flash", 0, 0, 500, 300, UiD_Caption | UiD_SysMenu | UiD_MinimizeBox | UiD_Center,
                             nullptr, 0};

// Messages by family: missing, corrupted, current, out dated.
std::string FamilyText(int32_t family, int which) {
  // Indexed by which, which must be 0 to 3: Run passes 0 for a file without lines, 1 for a failed
  // check, 2 for equal versions and 3 for the remaining refusals.
  static const char* kEnd[] = {" Re-Flash File is Missing", " Re-Flash File is Corrupted",
                               " ECM Firmware is already current", " ECM Firmware file is out dated"};
  return std::string(Ecm_FamilyName(family)) + kEnd[which];
}

struct ScreenState {
  // Condition of the KeepAlive loop, and the sign for the buttons that a loop is already pending
  // or running. Each way out of the loop other than closing has to clear it, or ECM-Info would
  // stay dead.
  bool keepAlive = false;
  // Tells KeepAlive to post the run when its loop ends.
  bool reflashAsked = false;
  int hotKeyId = 0;
  std::string hotKeyAtom;  // the name the hot key is registered under
};
ScreenState gScreen;

void ShowFileRows(UiHandle dlg) {
  ReflashFile_SetCrc();
  for (int f = 1; f <= kEcmFamilies; ++f) {
    EcmReflashFile& slot = gEcmReflashFiles[f];
    EcmRowIds row = ModuleReflash_RowIds(f);
    uint16_t v[3] = {0, 0, 0};
    slot.Intact = 1;  // a missing file leaves its flag at 1
    // Without lines there is nothing to check: v stays 0.0.0 and the row relies on the line count
    // to tell missing from intact.
    if (slot.LineCount != 0) {
      slot.Intact =
          ReflashFile_Check(slot.Lines, slot.LineCount, slot.SealLineCount, slot.SealResult, false, v, slot.Date);
      // Kept in the slot because Run compares these three numbers with the module's version later.
      slot.VersionMajor = v[0];
      slot.VersionMinor = v[1];
      slot.VersionBuild = v[2];
    }
    ReflashScreen_ShowFileRow(dlg, row.version, row.date, row.status, slot.LineCount != 0, slot.Intact, v, slot.Date);
  }
}

void Open(UiHandle dlg) {
  // Drops flags left by an earlier showing of the screen, so no old request can start a run.
  gScreen = ScreenState{};
  gHotKeyScreenOpen1 = 1;
  // The hot key's name is unique per run: "My Hotkeys 8 " and the seconds
  // since midnight.
  SysTime now;
  Sys_LocalTime(now);
  int seconds = now.wHour * 3600 + now.wMinute * 60 + now.wSecond;
  gScreen.hotKeyAtom = "My Hotkeys 8 " + std::to_string(seconds);
  // Keeps the id between 0xC000 and 0xFFFE. At 12:00:00 seconds is 43200, the remainder by 0x3FFF
  // (16383) is 10434, and the id becomes 0xE8C2.
  gScreen.hotKeyId = 0xC000 + seconds % 0x3FFF;
  Ui_HotKeyRegister(dlg, gScreen.hotKeyId, 0, UiKey_F8);
  Ui_Show(dlg, IDC_ECM_Progress, false);
  for (int id : {IDC_ECM_Module, IDC_ECM_FwVersion, IDC_ECM_FwText, IDC_ECM_Override}) Ui_Show(dlg, id, false);
  Ui_Enable(dlg, IDC_ECM_Reflash, false);
  ShowFileRows(dlg);
  ReflashScreen_ResetCounters(dlg, kIds);
  bool any = false;
  for (int f = 1; f <= kEcmFamilies; ++f) any = any || gEcmReflashFiles[f].Intact != 0;
  // The button therefore stays disabled only when each family has a file and each of them failed
  // its check; Run reports a missing file once the family is known.
  Ui_Enable(dlg, IDC_ECM_Reflash, any);  // a missing file leaves its flag at 1
  // An override set in an earlier showing does not carry over.
  gFwVersionOverride = 0;
  Ui_SetCheck(dlg, IDC_ECM_Ovrd, false);
}

// Reached from the Exit button and from the destroy message. Clearing keepAlive stops a loop that
// is still on the stack below this call.
void Close(UiHandle dlg) {
  gHotKeyScreenOpen1 = 0;
  gScreen.keepAlive = false;
  Ui_HotKeyUnregister(dlg, gScreen.hotKeyId);
}

// Keeps the global flag, the check box and the Override button in step; change the override
// through here rather than by writing the flag alone.
void SetOverride(UiHandle dlg, bool on) {
  gFwVersionOverride = on ? 1 : 0;
  Ui_SetCheck(dlg, IDC_ECM_Ovrd, on);
  Ui_Show(dlg, IDC_ECM_Override, on);
}

void AskOverride(UiHandle dlg) {
  int answer = Msg_Box("Firmware Version Check Override - Are you absolutely sure you want to do this?",
                       "Firmware version override", MsgBox_YesNo | MsgBox_IconExclamation);
  // Any answer but Yes also switches off an override that was already on.
  SetOverride(dlg, answer == MsgBox_IdYes);
}

// WM_USER + 996: the keep-alive every 0.25 s while the flag stays set.
void KeepAlive(UiHandle dlg) {
  // The flag was set before this message was posted, so it is taken back here; otherwise the
  // buttons would go on believing that a loop runs.
  if (!Corvan_Open(gFtHandle)) {
    gScreen.keepAlive = false;
    return;
  }
  uint64_t previous = Sys_MonotonicMs();
  while (gScreen.keepAlive) {
    KeepAliveResult r = ModuleReflash_KeepAliveOnce();
    if (r == KeepAlive_NoCts) {  // the programmer is gone: no re-flash either
      gScreen.keepAlive = false;
      return;
    }
    // Leaves by break, not return, so a re-flash already asked for is still posted below; the
    // missing-programmer case above returns and drops it.
    if (r == KeepAlive_Lost) {
      gScreen.keepAlive = false;
      break;
    }
    // The interval counts from before the exchange, so an exchange of 40 ms leaves about 210 ms of
    // waiting. Button clicks are handled inside this wait.
    while (Sys_MonotonicMs() - previous < kKeepAliveMs) {
      // Returns at once, since dlg must not be used or posted to after closing.
      if (!Ui_PumpMessages(dlg)) return;  // the screen closed
      Sys_SleepMs(1);
    }
    previous = Sys_MonotonicMs();
    // Tested after the wait, so a click during it ends the loop without another exchange. When
    // Re-Flash itself started the loop, one exchange and one wait still precede the run.
    if (gScreen.reflashAsked) gScreen.keepAlive = false;
  }
  // Posted rather than called, so this handler returns before the long transfer begins.
  if (gScreen.reflashAsked) Ui_PostMessage(dlg, kMsgRun);
}

// ECM-Info, and Re-Flash when no keep-alive runs: identify and keep alive.
bool IdentifyAndKeepAlive(UiHandle dlg, bool reflash) {
  if (ModuleReflash_Identify(dlg) == 0) return false;
  // Set before posting, so a second click arriving before the loop starts does not post another
  // one.
  gScreen.keepAlive = true;
  gScreen.reflashAsked = reflash;
  Ui_PostMessage(dlg, kMsgKeepAlive);
  return true;
}

// WM_USER + 997: the re-flash run.
void Run(UiHandle dlg) {
  gScreen.reflashAsked = false;
  if (!Corvan_Open(gFtHandle)) return;
  int32_t family = gModuleIdentity.family;
  // The family is used as an index, and only slots 1 to kEcmFamilies are filled by this screen.
  if (family < 1 || family > kEcmFamilies) return;
  EcmReflashFile& slot = gEcmReflashFiles[family];
  // The line count has to be tested before Intact, because a missing file also carries Intact 1.
  if (slot.LineCount == 0) {
    Msg_Box(FamilyText(family, 0), " ", MsgBox_IconError);
    return;
  }
  if (slot.Intact == 0) {
    Msg_Box(FamilyText(family, 1), " ", MsgBox_IconError);
    return;
  }
  uint16_t file[3] = {slot.VersionMajor, slot.VersionMinor, slot.VersionBuild};
  // The override lets an equal or older file through. Without it, file 5.2.1 against module 5.2.1
  // ends in the already-current box.
  bool proceed = gFwVersionOverride == 1 || ModuleReflash_FileIsNewer(file, gModuleIdentity.version);
  if (!proceed) {
    bool same = file[0] == gModuleIdentity.version[0] && file[1] == gModuleIdentity.version[1] &&
                file[2] == gModuleIdentity.version[2];
    if (same) Msg_Box(FamilyText(family, 2), " ", MsgBox_IconInformation);
    else Msg_Box(FamilyText(family, 3), " ", MsgBox_IconExclamation);
  }
  // The override is used up by one run that gets this far. It may be cleared before the transfer
  // because proceed already holds the decision.
  SetOverride(dlg, false);
  if (!proceed) {
    Reflash_ShowStatus(dlg, IDC_ECM_Status, "Aborted", kReflashRed);
    return;
  }
  ReflashScreen_Transfer(dlg, kIds, kReflashAckCmdModule, slot.Lines, slot.LineCount);
}

// The general pass by control kind comes first; the later calls replace its font for the steps,
// headings and title, so the order matters.
void SetFonts(UiHandle dlg) {
  UiFont f1 = Security_Font(1), f2 = Security_Font(2);
  for (const UiControl& c : kControls) {
    if (c.kind == UiKind_Label || c.kind == UiKind_CheckBox) Ui_SetFont(dlg, c.id, f2);
    if (c.kind == UiKind_Button) Ui_SetFont(dlg, c.id, f1);
  }
  for (int i = 0; i < 6; ++i) Ui_SetFont(dlg, IDC_ECM_Step1 + i, f1);
  Ui_SetFont(dlg, IDC_ECM_Heading, Security_Font(4));
  for (int id : {IDC_ECM_FileHeading, IDC_ECM_StatusHeading, IDC_ECM_Status}) Ui_SetFont(dlg, id, Security_Font(5));
  Ui_SetFont(dlg, IDC_ECM_TitleBand, Security_Font(6));
}

}  // namespace

intptr_t ModuleReflash_Callback(UiHandle dlg, const UiEvent& ev) {
  switch (ev.msg) {
    case UiMsg_Init:
      Open(dlg);
      return 0;
    case UiMsg_Destroy:
      Close(dlg);
      return 0;
    case UiMsg_HotKey:
      if (ev.id == gScreen.hotKeyId) AskOverride(dlg);
      return 0;
    case UiMsg_Timer:
      ReflashScreen_Timer(dlg, ev, kIds);
      return 0;
    case UiMsg_Command:
      switch (ev.id) {
        case IDC_ECM_Info:
          // Ignored while a loop runs: the loop pumps messages, so a second one would nest inside
          // it.
          if (!gScreen.keepAlive) IdentifyAndKeepAlive(dlg, false);
          return 0;
        case IDC_ECM_Reflash:
          if (gScreen.keepAlive) gScreen.reflashAsked = true;  // the loop ends after its next exchange
          else IdentifyAndKeepAlive(dlg, true);
          return 0;
        case IDC_ECM_Override:
          AskOverride(dlg);
          return 0;
        case IDC_ECM_Ovrd:
          // The box shows the override; a click does not change it.
          Ui_SetCheck(dlg, IDC_ECM_Ovrd, gFwVersionOverride == 1);
          // Brings up the button that leads to the confirmation, giving a way to the override
          // without F8.
          Ui_Show(dlg, IDC_ECM_Override, true);
          return 0;
        case IDC_ECM_Exit:
        case 2:
          // Stops the loop and releases the hot key while the dialog still exists.
          Close(dlg);
          Ui_EndDialog(dlg, 0);
          return 0;
        default:
          return 0;
      }
    default:
      if (ev.msg == kMsgKeepAlive) KeepAlive(dlg);
      else if (ev.msg == kMsgRun) Run(dlg);
      return 0;
  }
}

void ModuleReflash_Dialog(UiHandle parent) {
  UiHandle dlg = ReflashScreen_Create(parent, kDialog, ModuleReflash_Callback, kControls, kIds);
  if (dlg == 0) return;
  SetFonts(dlg);
  Ui_DialogModal(dlg);
}
