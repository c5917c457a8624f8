// The programmer's own firmware: the version query, the G3 block transfer,
// the automatic update when the main window opens, and the "Corvan_G3
// Re-Flash" screen of the "Re-Flash" menu.
//
// Version reply of a G3 (command 0xE7; frame offsets; payload at least 17):
//
//   OFFSET  SIZE  MEANING
//   6       3     firmware major, minor, build: one character each, "0".."9"
//                 for 0..9, a character above "9" its code - "A" + 10
//   9       1     status byte (gProgStatusByte); non-zero asks for a follow-up
//   10      4     identity word, least significant byte first; the G3 whose
//                 word equals the installation's G3IdentityValue is ours
//   14      8     text, shown without surrounding blanks
//
// A G3 is re-flashed by its start request (0x6F / 0 / 0x33 / 0 / Len 1) and
// then the data lines of "Corvan_G3_Code_6xx.txt" through the block
// transfer (reflash_transfer.h); a Gen 2 by the 25-byte start request
// (Corvan_StartGen2Reflash) and the record stream of Reflash_Progress.
//
// Entry point for the main window (its private message WM_USER + 998):
// ProgReflash_AutoUpdate. It uses the programmer file only when the file
// passed its seal and every check of reflash_files.h, and a Gen 2 file only
// when every record also matches its length byte, all before the start
// request; otherwise it says why (the load-time message named the failing
// check, or the damaged record is named) and leaves the programmer alone.
#pragma once

#include <cstdint>
#include <string>

#include "link/link_state.h"
#include "platform/ui/ui.h"

// Programmer kinds, the result of the version query.
constexpr int32_t kProgKindNone = 0;
constexpr int32_t kProgKindG3 = 9;

// 1 after a successful transfer (read by the main window after the screen
// closes and during the automatic update).
extern int32_t gProgReflashOk;
// What the last version reply said (link/link_state.h): the Gen 2 version
// number ((major x 256 + minor) x 256) gProgFwVersionNo, and of a G3 the
// status byte gProgStatusByte, identity word gProgTypeCode and text
// gProgIdText.

// The screen's control ids.
enum ProgReflashIds {
  IDC_PROG_TitleBand = 0x5DD,
  IDC_PROG_EdgeLeft = 0x5DE,
  IDC_PROG_EdgeRight = 0x5DF,
  IDC_PROG_Band = 0x5E0,
  IDC_PROG_Progress = 0x5E1,
  IDC_PROG_Exit = 0x5E3,
  IDC_PROG_Info = 0x5E5,
  IDC_PROG_Reflash = 0x5E6,
  IDC_PROG_Kind = 0x5E7,
  IDC_PROG_FwVersion = 0x5E8,
  IDC_PROG_FwText = 0x5E9,
  IDC_PROG_Heading = 0x5EA,
  IDC_PROG_Step1 = 0x5EB,  // .. 0x5F0
  IDC_PROG_FileHeading = 0x5F1,
  IDC_PROG_FileFrame = 0x5F2,
  IDC_PROG_StatusHeading = 0x5F3,
  IDC_PROG_StatusFrame = 0x5F4,
  IDC_PROG_BlocksLabel = 0x5F5,
  IDC_PROG_Blocks = 0x5F6,
  IDC_PROG_BytesLabel = 0x5F7,
  IDC_PROG_Bytes = 0x5F8,
  IDC_PROG_ResentLabel = 0x5F9,
  IDC_PROG_Resent = 0x5FA,
  IDC_PROG_StatusLabel = 0x5FB,
  IDC_PROG_Status = 0x5FC,
  IDC_PROG_FileName = 0x5FD,
  IDC_PROG_FileVersion = 0x5FE,
  IDC_PROG_FileDate = 0x5FF,
  IDC_PROG_FileStatus = 0x600,
};

// The main window's progress bar, which the automatic transfer drives.
constexpr int kMainProgressBarId = 0xE6;

// Asks the programmer for its version and shows it in dlg's labels 0x5E7 to
// 0x5E9; returns kProgKindG3 for an identified G3, else kProgKindNone. With
// reflashRequested the G3 start request follows, else (when the status
// byte asks for it) the skip request 0xDD; neither reply is examined.
int32_t ProgReflash_GetVersion(UiHandle dlg, int32_t reflashRequested);

// The G3 block transfer of the programmer file over dlg's progress bar
// (the main window's bar, 0xE6); 1 on success (also gProgReflashOk).
int32_t ProgReflash_Transfer(UiHandle dlg, int32_t kind);

// What the automatic update did.
enum ProgUpdateOutcome {
  ProgUpdate_NoProgrammer,   // no programmer could be opened ("No Corvan")
  ProgUpdate_NoReply,        // the version query was not answered (it said so)
  ProgUpdate_SyncFailed,     // a G3 reply too short ("Failed to Synchronize Com with Corvan")
  ProgUpdate_NotIdentified,  // a G3 whose identity word is not ours: left alone
  ProgUpdate_UpToDate,       // versions equal: nothing to do
  ProgUpdate_FileRefused,    // the programmer file is missing or failed a check: not streamed
  ProgUpdate_StartRefused,   // the programmer did not take the start request ("No Sync")
  ProgUpdate_Failed,         // the transfer or stream failed ("No Sync")
  ProgUpdate_Updated,        // the programmer has the program's firmware now
};

// The automatic update of the main window's private message WM_USER + 998:
// opens the programmer, asks its version (switching a silent Gen 2 to
// 2,000,000 baud), and when its version differs from the program's in
// either direction streams the programmer file, after the checks. Shows
// every message itself, and "No Corvan" / "No Sync" in the version label;
// the main window then writes the version it shows.
ProgUpdateOutcome ProgReflash_AutoUpdate(UiHandle mainDlg);

// The "Corvan_G3 Re-Flash" screen, modal over parent; returns when it
// closes. ProgReflash_Callback is its handler.
void ProgReflash_Dialog(UiHandle parent);
intptr_t ProgReflash_Callback(UiHandle dlg, const UiEvent& ev);
