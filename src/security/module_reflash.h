// Module re-flash: the "ECM Re-Flash" screen identifies the module behind
// the programmer, keeps it in re-flash synchronisation while the user works
// the ignition key, compares its firmware version with the matching file's
// and sends the file's data lines through the block transfer
// (reflash_transfer.h, acknowledgement command 0x3C).
//
// Identification request (Cmd_ModuleSync): A1 00 3C 00 01 00, written
// straight to the programmer with a 10,000 ms read time-out (the module may
// still be powering up). Reply: 5-byte header, payload of at least 11:
//
//   OFFSET  SIZE  MEANING
//   0       1     reported module id: 0xA0 QuillZone, 0xBE the BigQuill family
//   5       2     module word, low byte first (256: QuillMini; bit 1 set: QuillMax)
//   7       3     firmware major, minor, build: one decimal digit each
//   10      6     module text, shown without NUL, LF, CR and blanks around it
//
// Keep-alive: 5F 00 00 02 7F 80 00 1A every 0.25 s; a 6-byte reply with
// byte 2 = 0x3C and byte 5 = 0x14 means "in synchronisation".
//
// Screen states:
//   opened -> identified (module row shown), keep-alive running every 0.25 s
//          -> re-flash asked (the loop ends after its next exchange)
//          -> run (version test, then transfer) -> finished
// Further runs need a new identification, since the keep-alive has ended.
// A keep-alive failure ends the synchronisation; a re-flash asked before it
// still starts its run. The override (F8 or "Override") lasts until the
// next run's version test.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/program_folders.h"
#include "platform/ui/ui.h"

// 1 while the module re-flash screen (or another screen with hot keys of
// its own) is open: the main window ignores its own hot keys then.
// gHotKeyScreenOpen1 (foundation/program_folders.h).
// 1: the next run skips the version test.
extern int32_t gFwVersionOverride;

// The screen's control ids.
enum ModuleReflashIds {
  IDC_ECM_TitleBand = 0x5DD,
  IDC_ECM_EdgeLeft = 0x5DE,
  IDC_ECM_EdgeRight = 0x5DF,
  IDC_ECM_Band = 0x5E0,
  IDC_ECM_Exit = 0x5E1,
  IDC_ECM_FileFrame = 0x5E2,
  IDC_ECM_FileHeading = 0x5E3,
  IDC_ECM_Reflash = 0x5E4,
  IDC_ECM_StatusHeading = 0x5F1,
  IDC_ECM_StatusFrame = 0x5F2,
  IDC_ECM_Progress = 0x5F3,
  IDC_ECM_BlocksLabel = 0x5F4,
  IDC_ECM_BytesLabel = 0x5F5,
  IDC_ECM_ResentLabel = 0x5F6,
  IDC_ECM_StatusLabel = 0x5F7,
  IDC_ECM_Blocks = 0x5F8,
  IDC_ECM_Bytes = 0x5F9,
  IDC_ECM_Resent = 0x5FA,
  IDC_ECM_Status = 0x5FB,
  IDC_ECM_Heading = 0x5FC,
  IDC_ECM_Step1 = 0x5FD,  // .. 0x602
  IDC_ECM_Info = 0x603,
  IDC_ECM_Module = 0x604,
  IDC_ECM_FwVersion = 0x605,
  IDC_ECM_FwText = 0x606,
  IDC_ECM_Override = 0x607,
  IDC_ECM_Ovrd = 0x608,
};
// The file row of a family (1 to 4): name, version, date, status.
struct EcmRowIds {
  int name, version, date, status;
};
EcmRowIds ModuleReflash_RowIds(int32_t family);

// What the last identification found.
struct ModuleIdentity {
  int32_t family = 0;
  uint16_t word = 0;
  uint16_t version[3] = {0, 0, 0};
  std::string text;
};
extern ModuleIdentity gModuleIdentity;

// Identifies the module (the request above) and shows the module row on
// dlg; returns its family 1 to 3, or 0 when it was not recognised or did
// not answer (the Ardo1 CAN module, family 4, has no criterion yet and is
// never selected). A module that answered but is of no family is shown as
// "ECM: not supported", with a box that says it cannot be re-flashed here.
// The link's time-outs are 3,000 ms again afterwards.
int32_t ModuleReflash_Identify(UiHandle dlg);

// One keep-alive exchange. Every answer but the synchronisation answer,
// and clear-to-send never coming, shows its message.
enum KeepAliveResult {
  KeepAlive_InSync,
  KeepAlive_Lost,   // no reply, "ECM Timed-out", or another reply
  KeepAlive_NoCts,  // the programmer did not take the frame
};
KeepAliveResult ModuleReflash_KeepAliveOnce();

// The version test of a run: true when the file's version is newer than
// the module's (major, then minor, then build).
bool ModuleReflash_FileIsNewer(const uint16_t file[3], const uint16_t module[3]);

// The "ECM Re-Flash" screen, modal over parent. The main window's
// "Re-Flash ECM" loads the four module files first
// (ReflashFiles_LoadModules), even when none is found.
void ModuleReflash_Dialog(UiHandle parent);
intptr_t ModuleReflash_Callback(UiHandle dlg, const UiEvent& ev);
