// The "Corvan_G3 Re-Flash" screen: ProgReflash_Dialog and its handler.
//
// States:
//   opened    file status shown; "Re-Flash" enabled only for an intact file
//   informed  after "Corvan Info" (a second click does nothing)
//   asked     "Re-Flash" ran the version query and the start request
//   running   WM_USER + 997: the block transfer, no message pumping
//   finished  "Success" or "Aborted"; the progress bar hides 3 s later
// A finished screen runs again through "Re-Flash", which then posts
// WM_USER + 997 at once, without a new query or start request (a programmer
// reset after a failure waits in its loader for the lines).
#include "link/link_transact.h"
#include "platform/sys/message_box.h"
#include "security/prog_reflash.h"
#include "security/reflash_files.h"
#include "security/reflash_screen_parts.h"
#include "security/reflash_transfer.h"
#include "security/screen_fonts.h"

namespace {

// Lets the user query a G3 programmer and re-flash it by hand. Opening checks the programmer file
// and decides whether Re-Flash is enabled; a button then runs the version query, whose result is
// kept as the kind, and Re-Flash posts the run message. The run tests the connection, the file and
// the kind before it passes the lines to the shared transfer, and leaves the outcome in
// gProgReflashOk for the main window. The file's lines and verdict are shared globals, while the
// click history lives in the screen state.
constexpr unsigned kProgReflashScreenMsgRun = Ui_User(997);
// Positional values in the field order of ReflashScreenIds; a swapped pair would compile and
// update the wrong control.
constexpr ReflashScreenIds kProgReflashScreenIds = {IDC_PROG_TitleBand, IDC_PROG_FileHeading, IDC_PROG_StatusHeading,
                                   IDC_PROG_Progress,  IDC_PROG_Blocks,      IDC_PROG_Bytes,
                                   IDC_PROG_Resent,    IDC_PROG_Status};

// Some ids have another meaning on the module screen: 0x5E5 is the Corvan Info button here and a
// file name label there. They need to be unique only within one dialog.
const UiControl kProgReflashScreenControls[] = {
    {IDC_PROG_TitleBand, UiKind_Label, UiS_Center | UiS_VCenter, "CorvanG3 Re-Flash", 0, 0, 500, 22},
    {IDC_PROG_EdgeLeft, UiKind_Frame, 0, "", 3, 24, 2, 226},
    {IDC_PROG_EdgeRight, UiKind_Frame, 0, "", 495, 24, 2, 226},
    {IDC_PROG_Heading, UiKind_Label, 0, "Corvan Re-Flash Procedure", 20, 28, 300, 14},
    {IDC_PROG_Step1 + 0, UiKind_Label, 0, "1)  Disconnect the Corvan Programmer from your Computer.", 30, 44, 420, 11},
    {IDC_PROG_Step1 + 1, UiKind_Label, 0, "2)  Wait 10 seconds.", 30, 56, 420, 11},
    {IDC_PROG_Step1 + 2, UiKind_Label, 0, "3)  Re-Connect the Corvan Programmer to your Computer.", 30, 68, 420, 11},
    {IDC_PROG_Step1 + 3, UiKind_Label, 0,
     "4)  Click the Re-Flash Button at the lower left corner of this screen.", 30, 80, 420, 11},
    {IDC_PROG_Step1 + 4, UiKind_Label, 0, "5)  Re-Flash status is shown on this screen.", 30, 92, 420, 11},
    {IDC_PROG_Step1 + 5, UiKind_Label, 0, "6)  Exit this screen.", 30, 104, 420, 11},

    {IDC_PROG_FileFrame, UiKind_Frame, 0, "", 20, 122, 225, 70},
    {IDC_PROG_FileHeading, UiKind_Label, UiS_Center | UiS_VCenter, "File Status", 21, 123, 223, 13},
    {IDC_PROG_FileName, UiKind_Label, 0, "Corvan G3", 28, 145, 60, 11},
    {IDC_PROG_FileVersion, UiKind_Label, 0, "Vers.   x.x.x", 90, 145, 80, 11},
    {IDC_PROG_FileDate, UiKind_Label, 0, "xx-xx-xx", 175, 145, 65, 11},
    {IDC_PROG_FileStatus, UiKind_Label, UiS_Center, "File Missing", 90, 165, 110, 12},

    {IDC_PROG_StatusFrame, UiKind_Frame, 0, "", 255, 122, 225, 70},
    {IDC_PROG_StatusHeading, UiKind_Label, UiS_Center | UiS_VCenter, "Re-Flash Status", 256, 123, 223, 13},
    {IDC_PROG_BlocksLabel, UiKind_Label, 0, "No. of Blocks Transferred:", 262, 139, 120, 11},
    {IDC_PROG_Blocks, UiKind_Label, UiS_Right, "0", 390, 139, 80, 11},
    {IDC_PROG_BytesLabel, UiKind_Label, 0, "No. of Bytes Transferred:", 262, 151, 120, 11},
    {IDC_PROG_Bytes, UiKind_Label, UiS_Right, "0", 390, 151, 80, 11},
    {IDC_PROG_ResentLabel, UiKind_Label, 0, "No. of Blocks Re-Transmitted:", 262, 163, 125, 11},
    {IDC_PROG_Resent, UiKind_Label, UiS_Right, "0", 390, 163, 80, 11},
    {IDC_PROG_StatusLabel, UiKind_Label, 0, "Re-Flash Status:", 262, 176, 80, 12},
    {IDC_PROG_Status, UiKind_Label, UiS_Right, "N/A", 350, 176, 120, 12},

    {IDC_PROG_Kind, UiKind_Label, UiS_Hidden, "Corvan", 20, 202, 80, 11},
    {IDC_PROG_FwVersion, UiKind_Label, UiS_Hidden, "Firmware Version: ", 110, 202, 180, 11},
    {IDC_PROG_FwText, UiKind_Label, UiS_Hidden, "", 300, 202, 180, 11},
    {IDC_PROG_Progress, UiKind_Progress, UiS_Hidden | UiS_Smooth, "", 20, 222, 460, 12},
    {IDC_PROG_Band, UiKind_Frame, 0, "", 0, 252, 500, 2},
    {IDC_PROG_Reflash, UiKind_Button, UiS_TabStop | UiS_Disabled, "Re-Flash", 20, 268, 70, 18},
    {IDC_PROG_Info, UiKind_Button, UiS_TabStop, "Corvan Info", 215, 268, 70, 18},
    {IDC_PROG_Exit, UiKind_Button, UiS_TabStop | UiS_Default, "Exit", 410, 268, 70, 18},
};

const UiDialogDef kProgReflashScreenDialog = {"Corvan_G3 Re-Flash", 0, 0, 500, 300,
                             UiD_Caption | UiD_SysMenu | UiD_MinimizeBox | UiD_Center, nullptr, 0};

// The screen's own state (one screen at a time).
struct ProgReflashScreenScreenState {
  // Result of the latest version query. The run trusts it and does not ask the programmer again.
  int32_t kind = kProgKindNone;
  // Set by either button and cleared only by reopening, so Corvan Info does nothing once Re-Flash
  // has been used.
  bool infoAsked = false;
  // Set once the query with the start request has been made; later Re-Flash clicks go straight to
  // the run.
  bool reflashAsked = false;
};
ProgReflashScreenScreenState gProgReflashScreenScreen;

void ShowFileStatus(UiHandle dlg) {
  ReflashFile_SetCrc();
  // A missing file keeps this 1, so 0 means only that a file is there and failed its check.
  // Readers must look at the line count as well.
  gProgFwIntact = 1;
  if (gProgFwLineCount != 0)
    gProgFwIntact = ReflashFile_Check(gProgFwLines, gProgFwLineCount, gProgFwSealLineCount, gProgFwSealResult, true,
                                      gProgFwFileVersion, gProgFwFileDate);
  ReflashScreen_ShowFileRow(dlg, IDC_PROG_FileVersion, IDC_PROG_FileDate, IDC_PROG_FileStatus, gProgFwLineCount != 0,
                            gProgFwIntact, gProgFwFileVersion, gProgFwFileDate);
}

void ProgReflashScreenOpen(UiHandle dlg) {
  // Forgets the kind and clicks of an earlier showing, so a new screen has to query the programmer
  // again.
  gProgReflashScreenScreen = ProgReflashScreenScreenState{};
  Ui_Show(dlg, IDC_PROG_Progress, false);
  for (int id : {IDC_PROG_Kind, IDC_PROG_FwVersion, IDC_PROG_FwText}) Ui_Show(dlg, id, false);
  // Disabled until the file has been checked below.
  Ui_Enable(dlg, IDC_PROG_Reflash, false);
  // The main window reads this after the screen closes, so closing without a run must leave 0.
  gProgReflashOk = 0;
  ShowFileStatus(dlg);
  ReflashScreen_ResetCounters(dlg, kProgReflashScreenIds);
  // Both tests are needed because a missing file counts as intact. The module screen differs:
  // there a missing file does not keep the button off.
  Ui_Enable(dlg, IDC_PROG_Reflash, gProgFwLineCount != 0 && gProgFwIntact != 0);
}

void ProgReflashScreenRun(UiHandle dlg) {
  // Each early return below then reports failure, even after an earlier successful run on the same
  // screen.
  gProgReflashOk = 0;
  // Checked again because the programmer may have been unplugged between the click and this posted
  // message.
  if (!Corvan_Open(gFtHandle)) {
    Msg_Box("Corvan_G3 is NOT connected to your computer", " ", MsgBox_IconError);
    return;
  }
  // Missing is tested before corrupted, so the box names the right cause. These two refusals leave
  // the status field as it was.
  if (gProgReflashScreenScreen.kind == kProgKindG3 && gProgFwLineCount == 0) {
    Msg_Box("Corvan_G3 Re-Flash File is Missing", " ", MsgBox_IconError);
    return;
  }
  if (gProgReflashScreenScreen.kind == kProgKindG3 && gProgFwIntact == 0) {
    Msg_Box("Corvan_G3 Re-Flash File is Corrupted", " ", MsgBox_IconError);
    return;
  }
  // Without an identified G3 nothing is sent, and the status shows the abort in red.
  if (gProgReflashScreenScreen.kind != kProgKindG3) {
    Msg_Box(gProgReflashScreenScreen.kind == kProgKindNone ? "Corvan_G3 Connection Failed" : "Un-Identified Corvan_G3", " ",
            MsgBox_IconError);
    Reflash_ShowStatus(dlg, IDC_PROG_Status, "Aborted", kReflashRed);
    return;
  }
  // No version comparison: an identified G3 with an intact file is always
  // re-flashed.
  gProgReflashOk = ReflashScreen_Transfer(dlg, kProgReflashScreenIds, kReflashAckCmdProgrammer, gProgFwLines, gProgFwLineCount);
}

// Gives fonts by control kind first and then replaces those of the steps, headings, status fields
// and title; reversing the order would undo the special fonts.
void ProgReflashScreenSetFonts(UiHandle dlg) {
  UiFont f1 = Security_Font(1), f2 = Security_Font(2), f4 = Security_Font(4), f5 = Security_Font(5),
         f6 = Security_Font(6);
  for (const UiControl& c : kProgReflashScreenControls) {
    if (c.kind == UiKind_Label) Ui_SetFont(dlg, c.id, f1);
    if (c.kind == UiKind_Button) Ui_SetFont(dlg, c.id, f2);
  }
  // Relies on the six step labels having consecutive ids, 0x5EB to 0x5F0.
  for (int i = 0; i < 6; ++i) Ui_SetFont(dlg, IDC_PROG_Step1 + i, f2);
  Ui_SetFont(dlg, IDC_PROG_Heading, f4);
  for (int id : {IDC_PROG_FileHeading, IDC_PROG_StatusHeading, IDC_PROG_FileStatus, IDC_PROG_Status})
    Ui_SetFont(dlg, id, f5);
  Ui_SetFont(dlg, IDC_PROG_TitleBand, f6);
}

}  // namespace

intptr_t ProgReflash_Callback(UiHandle dlg, const UiEvent& ev) {
  switch (ev.msg) {
    case UiMsg_Init:
      ProgReflashScreenOpen(dlg);
      return 0;
    case UiMsg_Timer:
      ReflashScreen_Timer(dlg, ev, kProgReflashScreenIds);
      return 0;
    case UiMsg_Command:
      switch (ev.id) {
        case IDC_PROG_Info:
          // Only the first click queries. Asking with 0 sends no start request, so this button
          // never begins a re-flash.
          if (!gProgReflashScreenScreen.infoAsked) {
            gProgReflashScreenScreen.infoAsked = true;
            gProgReflashScreenScreen.reflashAsked = false;
            gProgReflashScreenScreen.kind = ProgReflash_GetVersion(dlg, 0);
          }
          return 0;
        case IDC_PROG_Reflash:
          // An earlier Corvan Info does not replace this query, because only this one sends the
          // start request that has to precede the lines.
          if (!gProgReflashScreenScreen.reflashAsked) {
            gProgReflashScreenScreen.reflashAsked = gProgReflashScreenScreen.infoAsked = true;
            gProgReflashScreenScreen.kind = ProgReflash_GetVersion(dlg, 1);
            // Nothing is posted after a failed query, but reflashAsked stays set: the next click
            // goes to the run, which reports the failed connection and shows "Aborted".
            if (gProgReflashScreenScreen.kind == kProgKindNone) return 0;
          }
          // Posted so that the click is finished before the transfer, which pumps no messages,
          // takes over.
          Ui_PostMessage(dlg, kProgReflashScreenMsgRun);
          return 0;
        case IDC_PROG_Exit:
        case 2:
          // Ends the dialog directly; unlike the module screen, there is no hot key or keep-alive
          // loop to stop first.
          Ui_EndDialog(dlg, 0);
          return 0;
        default:
          return 0;
      }
    default:
      if (ev.msg == kProgReflashScreenMsgRun) ProgReflashScreenRun(dlg);
      return 0;
  }
}

// Returns without showing anything when creation fails. Fonts are set before the modal call, since
// that one comes back only after closing.
void ProgReflash_Dialog(UiHandle parent) {
  UiHandle dlg = ReflashScreen_Create(parent, kProgReflashScreenDialog, ProgReflash_Callback, kProgReflashScreenControls, kProgReflashScreenIds);
  if (dlg == 0) return;
  ProgReflashScreenSetFonts(dlg);
  Ui_DialogModal(dlg);
}
