// The block transfer shared by the programmer and the module re-flash
// (reflash_transfer.h).
#include "security/reflash_transfer.h"

#include "foundation/format_mask.h"
#include "link/link_transact.h"
#include "platform/sys/clock.h"
#include "platform/sys/message_box.h"
#include "security/reflash_files.h"
#include "security/sealed_file.h"

namespace {

constexpr int kReflashTransferCtsPolls = 250;
// Sends allowed per line: the first and second Resend answers repeat the line, the third ends the
// run.
constexpr int kTries = 3;
constexpr int kCounterStep = 10;
constexpr int kReflashTransferTimerId = 350;
constexpr uint32_t kTimerMs = 3000;

const char* kReflashTransferNotResponding = "Corvan is NOT Responding, check you connections and re-start the Corvan Program";

// A number as the messages write it: decimal after one blank.
std::string ReflashTransferNum(int64_t v) { return " " + std::to_string(v); }

// A failure message with the line it stopped at.
std::string AtLine(std::string text, int32_t line) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text + " - Line " + std::to_string(line);
}

const char* kEarlyComplete = "Re-Flash Failed. Firmware Complete Ack Before The Last Block";

// True when a data line (not a ";" comment) follows line i up to last.
bool DataLineAfter(const std::vector<std::string>& lines, int32_t i, int32_t last) {
  // The caller keeps last below lines.size(). An empty line counts as data here, just as the send
  // loop skips only lines starting with ";".
  for (int32_t k = i + 1; k <= last; ++k) {
    const std::string& l = lines[static_cast<size_t>(k)];
    if (l.empty() || l[0] != ';') return true;
  }
  return false;
}

// Records and reports the failure but does not stop the run; the caller must also clear ok and
// leave the loop.
void Fail(ReflashRun& run, int32_t line, const std::string& text) {
  run.failedLine = line;
  Msg_Box(text, " ", MsgBox_IconError);
}

// Blocks and bytes come from the caller, since the running display and the final one use different
// totals; the resent count is read from run.
void ShowCounters(const ReflashRun& run, int64_t blocks, int64_t bytes) {
  if (!run.screen) return;
  Ui_SetText(run.dlg, run.blocksId, Reflash_CountText(blocks));
  Ui_SetText(run.dlg, run.bytesId, Reflash_CountText(bytes));
  Ui_SetText(run.dlg, run.resentId, Reflash_CountText(run.retransmitted));
}

}  // namespace

void Reflash_ShowStatus(UiHandle dlg, int id, const std::string& text, UiColor color) {
  Ui_SetText(dlg, id, text);
  Ui_SetColors(dlg, id, UiColor_Default, color);
}

std::string Reflash_CountText(int64_t value) { return Format_Mask(static_cast<Real>(value), "###,###,##0"); }

// Needs at least six bytes in reply, as the code is at index 5. A reply carrying ackCmd is judged
// by its code, any other by its command byte. 0x80 appears in both switches with different
// messages, so the two must stay separate.
ReflashAckVerdict ReflashBlockAck_Evaluate(const uint8_t* reply, uint8_t ackCmd) {
  uint8_t cmd = reply[2], code = reply[5];
  const char* unknown = "Un-Known Re-Flash Block Ack";
  if (cmd == ackCmd) {
    switch (code) {
      case 0x14: return {ReflashAck_Resend, ""};
      case 0x50: return {ReflashAck_Next, ""};
      case 0x55: return {ReflashAck_Complete, ""};
      case 0x80:
        return {ReflashAck_Fail, ackCmd == kReflashAckCmdModule ? "Re-Flash Failed. ECM Timed-out "
                                                                : "Re-Flash Failed. Corvan_G3 Timed-out "};
      default: return {ReflashAck_Fail, unknown};
    }
  }
  switch (cmd) {
    case 0xFF: return {ReflashAck_Fail, "Re-Flash Failed. Comm Framing Error "};
    case 0xC3: return {ReflashAck_Fail, "Re-Flash Failed. Comm ECM ID Error"};
    case 0x80: return {ReflashAck_Fail, "Re-Flash Failed. Comm Time-out"};
    default: return {ReflashAck_Fail, unknown};
  }
}

int32_t Reflash_SendLines(ReflashRun& run, const std::vector<std::string>& lines, int32_t count) {
  run.retransmitted = run.accepted = 0;
  run.bytesAccepted = 0;
  run.failedLine = 0;
  int32_t last = count - kSealLines;
  // Elements 1 to count need a vector of count + 1 elements; when that or the seal lines are
  // lacking, last = 0 keeps the loop from reading past the end.
  if (last < 0 || static_cast<int32_t>(lines.size()) <= count) last = 0;
  Ui_ProgressSetRange(run.dlg, run.progressId, 0, last);
  Ui_ProgressSetPos(run.dlg, run.progressId, 0);
  Ui_ProgressSetStep(run.dlg, run.progressId, 1);
  Ui_Show(run.dlg, run.progressId, true);
  if (run.screen) {
    Reflash_ShowStatus(run.dlg, run.statusId, "In Progress", UiColor_Default);
    ShowCounters(run, 0, 0);
  }
  int retries = kTries, countdown = kCounterStep;
  int64_t shownBlocks = 0, shownBytes = 0;
  bool ok = true;

  for (int32_t i = 1; i <= last && ok; ++i) {
    const std::string& line = lines[static_cast<size_t>(i)];
    if (!line.empty() && line[0] == ';') continue;
    // Str_ToByteBuf returns the full line length even when it copied less, so the minimum keeps
    // FT_Write inside the buffer. A resend uses the same gTxBuf contents again.
    uint32_t n = std::min<uint32_t>(Str_ToByteBuf(gTxBuf, line, 0), kLinkBufSize);
    for (;;) {  // line i, sent again while the device asks for it
      // Drops bytes left from an earlier reply; otherwise the five-byte header read would start in
      // the middle of old data.
      gFtStatus = FT_Purge(gFtHandle, FT_PURGE_RX);
      if (!Corvan_WaitCts(gFtHandle, kReflashTransferCtsPolls)) {
        Fail(run, i, AtLine(kReflashTransferNotResponding, i));
        ok = false;
        break;
      }
      uint32_t done = 0;
      gFtStatus = FT_Write(gFtHandle, gTxBuf.data(), n, &done);
      gFtStatus = FT_SetRts(gFtHandle);
      gRxBuf.fill(0);
      uint32_t head = 0;
      gFtStatus = FT_Read(gFtHandle, gRxBuf.data(), 5, &head);
      // A short read ends the run without a retry; only a Resend verdict repeats a line.
      if (head < 5) {
        Fail(run, i, "Re-Flash Failed. Data Read Stalled, i, Xferred " + ReflashTransferNum(i) + "  " + ReflashTransferNum(head) + "  " + ReflashTransferNum(retries));
        ok = false;
        break;
      }
      // The fifth header byte is the length of the data that follows, and it is checked before it
      // sizes the second read into gRxBuf.
      uint32_t want = gRxBuf[4], got = 0;
      if (want > static_cast<uint32_t>(kLinkMaxReplyData)) {
        // More than the buffer holds is no acknowledgement of ours.
        Fail(run, i, AtLine("Un-Known Re-Flash Block Ack", i));
        ok = false;
        break;
      }
      if (want > 0) gFtStatus = FT_Read(gFtHandle, gRxBuf.data() + 5, want, &got);
      // A length of 0 is refused too, because the verdict needs the code byte at index 5.
      if (got < want || want == 0) {
        Fail(run, i, "Re-Flash Ack Failed. Data Read Stalled, i, Xferred " + ReflashTransferNum(i) + "  " + ReflashTransferNum(got));
        ok = false;
        break;
      }
      ReflashAckVerdict v = ReflashBlockAck_Evaluate(gRxBuf.data(), run.ackCmd);
      gFtStatus = FT_ClrRts(gFtHandle);
      if (v.action == ReflashAck_Resend) {
        ++run.retransmitted;
        if (--retries == 0) {
          // Brings the resent count up to date before the message box; the closing block below
          // then replaces the other two figures with the accepted totals.
          ShowCounters(run, shownBlocks, shownBytes);
          Fail(run, i, AtLine("Re-Flash Failed. Retry Limit Exceeded ", i));
          ok = false;
          break;
        }
        continue;
      }
      if (v.action == ReflashAck_Fail) {
        Fail(run, i, AtLine(v.failure, i));
        ok = false;
        break;
      }
      // The limit applies to each line, not to the whole file.
      retries = kTries;
      ++run.accepted;
      run.bytesAccepted += n;
      Ui_ProgressStep(run.dlg, run.progressId);
      if (run.screen && --countdown == 0) {
        countdown = kCounterStep;
        shownBlocks += kCounterStep;
        // The display moves once per ten accepted blocks, and its bytes are estimated from the
        // first byte of the current frame: 700 more for 0x60, otherwise 1020. The exact sum is
        // kept in bytesAccepted.
        shownBytes += kCounterStep * (gTxBuf[0] == 0x60 ? 70 : 102);
        ShowCounters(run, shownBlocks, shownBytes);
      }
      if (v.action == ReflashAck_Complete) {
        // "Complete" while data lines remain: the device has only part of
        // the firmware, so the run must not end as a success.
        if (DataLineAfter(lines, i, last)) {
          Fail(run, i, AtLine(kEarlyComplete, i));
          ok = false;
          break;
        }
        // Ends the outer loop here; only comment lines can remain, and they are not sent.
        last = i;
      }
      break;
    }
  }

  if (run.screen) {
    // After a success the counters say the whole file went; after a failure
    // they say what the device actually took.
    if (ok) ShowCounters(run, count - kSealLines, int64_t{102} * (count - kSealLines));
    else ShowCounters(run, run.accepted, run.bytesAccepted);
    if (ok) Reflash_ShowStatus(run.dlg, run.statusId, "Success", kReflashGreen);
    else Reflash_ShowStatus(run.dlg, run.statusId, "Aborted", kReflashRed);
  }
  // The bar steps only for accepted data lines, so skipped comments would leave it short of the
  // end.
  if (ok) Ui_ProgressSetPos(run.dlg, run.progressId, count - kSealLines);
  Sys_SleepMs(10);
  // Started after success and failure alike, so the bar stays visible for three seconds before the
  // screen's timer handler hides it.
  Ui_SetTimer(run.dlg, kReflashTransferTimerId, kTimerMs);
  return ok ? 1 : 0;
}
