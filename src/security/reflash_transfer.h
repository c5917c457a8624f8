// The block transfer of the G3 programmer re-flash and the module
// re-flash: the data lines of a file sent one by one straight through the
// programmer port, each answered by a block acknowledgement.
//
// Block acknowledgement (ReflashBlockAck), read after every line: a 5-byte
// header (byte 4 = payload length L) and L payload bytes from byte 5.
// ackCmd is 0x33 for the programmer and 0x3C for a module.
//
//   BYTE 2   BYTE 5   MEANING               ACTION
//   ackCmd   0x14     block not accepted    send the line again; 3 tries in a row
//   ackCmd   0x50     block accepted        next line; the tries start at 3 again
//   ackCmd   0x55     firmware complete     stop, success
//   ackCmd   0x80     programmer/module     stop, failure ("... Timed-out ")
//                     time-out
//   ackCmd   other    not defined           stop, failure
//   0xFF     any      framing error         stop, failure
//   0xC3     any      module ID error       stop, failure
//   0x80     any      communication         stop, failure
//                     time-out
//   other    any      not defined           stop, failure
//
// Running out of lines after every line was accepted also counts as
// success. Every failure ends the transfer at that line and names it; the
// device keeps whatever it took (the recovery is the user's: reset the
// programmer, or identify the module again, and re-flash).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/ui.h"

constexpr uint8_t kReflashAckCmdProgrammer = 0x33;
constexpr uint8_t kReflashAckCmdModule = 0x3C;

enum ReflashAckAction {
  ReflashAck_Resend,
  ReflashAck_Next,
  ReflashAck_Complete,
  ReflashAck_Fail,
};
struct ReflashAckVerdict {
  ReflashAckAction action;
  std::string failure;  // the message of a failure
};
// What an acknowledgement (header and payload in reply) asks for.
ReflashAckVerdict ReflashBlockAck_Evaluate(const uint8_t* reply, uint8_t ackCmd);

// One transfer: where it shows its progress and what it counts.
struct ReflashRun {
  UiHandle dlg = 0;       // the dialog that holds the progress bar (and counters)
  int progressId = 0;     // the progress bar's id on dlg
  bool screen = false;    // a re-flash screen: counters and status on dlg
  int blocksId = 0, bytesId = 0, resentId = 0, statusId = 0;
  uint8_t ackCmd = kReflashAckCmdProgrammer;

  // Results.
  int32_t retransmitted = 0;     // lines sent again after a 0x14
  int32_t accepted = 0;          // lines accepted (0x50 or 0x55)
  int64_t bytesAccepted = 0;     // their bytes
  int32_t failedLine = 0;        // the line at which the transfer stopped, 0 = none
};

// Sends lines 1 .. count-5 of the file (count as kept, seal lines
// included), skipping comments; returns 1 on success, 0 on failure (with
// its message). Sets and shows the progress bar, and on a screen the
// status ("In Progress", then "Success" in green or "Aborted" in red) and
// the counters; at the end starts timer 350 (3000 ms) on run.dlg, whose
// expiry hides the progress bar.
int32_t Reflash_SendLines(ReflashRun& run, const std::vector<std::string>& lines, int32_t count);

// The screens' status colours and counter format.
constexpr UiColor kReflashGreen = Ui_Rgb(0, 128, 0);
constexpr UiColor kReflashRed = Ui_Rgb(255, 0, 0);
void Reflash_ShowStatus(UiHandle dlg, int id, const std::string& text, UiColor color);
std::string Reflash_CountText(int64_t value);  // "###,###,##0"
