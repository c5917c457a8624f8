// The Gen 2 programmer's firmware stream (reflash_stream.h).
#include "link/reflash_stream.h"

#include "foundation/format_mask.h"
#include "platform/sys/message_box.h"
#include "link/link_transact.h"

// Sends a firmware file to the programmer record by record over the serial link. Reflash_Stream
// first has Reflash_RecordsIntact try every record, then builds each frame in the shared gTxBuf,
// writes it and waits for a one-byte answer. The outcome stays in the gReflash globals, from which
// Reflash_FailedLineText words the failure.
std::vector<std::string> gReflashLines;
int32_t gReflashLineCount = 0;
std::vector<std::string> gProgFwLines;
int32_t gProgFwLineCount = 0;
int32_t gCorvanG3SealLineCount = 0;
int32_t gReflashOk = 0;
int32_t gReflashFailedLine = 0;
ReflashLineFault gReflashLineFault = ReflashLine_None;
int32_t gReflashAbort = 0;

namespace {

constexpr int kReflashCtsPolls = 250;

const char* kReflashStreamNotResponding = "Corvan is NOT Responding, check you connections and re-start the Corvan Program";

const std::string* Record(int index) {
  // Null also covers a gReflashLineCount larger than the loaded list, which Reflash_RecordsIntact
  // then reports as a damaged record.
  if (index < 1 || index >= static_cast<int>(gReflashLines.size())) return nullptr;
  return &gReflashLines[static_cast<size_t>(index)];
}

}  // namespace

int Reflash_BuildRecordFrame(const std::string& record) {
  if (record.size() < 4) return 0;
  // The cast keeps a length byte of 0x80 or more from turning negative where char is signed.
  int len = static_cast<uint8_t>(record[3]);
  int frame = 5 + len;
  // With a length byte of 16 the frame takes 21 bytes and the record needs at least 20 characters;
  // characters beyond those are ignored.
  if (frame > kLinkBufSize || static_cast<int>(record.size()) < 4 + len) return 0;
  unsigned sum = 0;
  for (int i = 0; i < 4 + len; ++i) {
    gTxBuf[static_cast<size_t>(i)] = static_cast<uint8_t>(record[static_cast<size_t>(i)]);
    sum += gTxBuf[static_cast<size_t>(i)];
  }
  // Only the low byte of the negated sum is kept: a sum of 0x123 gives 0xDD, and together they
  // make 0x200.
  gTxBuf[static_cast<size_t>(4 + len)] = static_cast<uint8_t>(-sum);
  return frame;
}

std::string Reflash_ProgressLabel(int index, int count) {
  Real share = count > 0 ? static_cast<Real>(index) / static_cast<Real>(count) : 0;
  return Format_Mask(share, "#%") + " done";
}

bool Reflash_RecordsIntact() {
  // A damaged record would make the programmer take a frame cut from the
  // next bytes, or make us send bytes past the record.
  for (int i = 1; i <= gReflashLineCount; ++i) {
    const std::string* rec = Record(i);
    uint8_t saved[kLinkBufSize];
    // The trial build overwrites gTxBuf, so its contents are put back after each record and a
    // frame already waiting there survives the check.
    std::copy(gTxBuf.begin(), gTxBuf.end(), saved);
    bool good = rec && Reflash_BuildRecordFrame(*rec) > 0;
    std::copy(saved, saved + kLinkBufSize, gTxBuf.begin());
    if (!good) {
      Msg_Box("The Corvan firmware file is damaged (record " + std::to_string(i) +
                  " does not match its length byte). Nothing was sent to the programmer.",
              " ", MsgBox_IconError);
      return false;
    }
  }
  return true;
}

void Reflash_Stream(const ReflashProgressFn& progress) {
  gReflashAbort = 0;
  gReflashOk = 1;
  gReflashFailedLine = 0;
  gReflashLineFault = ReflashLine_None;
  bool resend = false;
  // The record the stream stopped at, and why (the callers name it).
  auto stopAt = [](int index, ReflashLineFault why) {
    gReflashOk = 0;
    gReflashFailedLine = index;
    gReflashLineFault = why;
  };

  // This exit and the failed open below leave gReflashFailedLine at 0, so no record is named.
  if (!Reflash_RecordsIntact()) {
    gReflashOk = 0;
    return;
  }

  if (!Corvan_Open(gFtHandle)) {
    gReflashOk = 0;
    return;
  }

  bool failed = false;
  for (int index = 1; index <= gReflashLineCount; ++index) {
    if (failed) break;
    // An abort takes effect only between records; one raised during the last record changes
    // nothing.
    if (gReflashAbort) {
      gReflashOk = 0;
      break;
    }
    int frame = Reflash_BuildRecordFrame(*Record(index));
    // The frame is already in gTxBuf, so the callback must not write to that buffer.
    if (progress) progress(index, gReflashLineCount, Reflash_ProgressLabel(index, gReflashLineCount));
    for (;;) {  // one record, sent again once after a checksum error
      // Drops leftover input so that the byte read below answers this record.
      gFtStatus = FT_Purge(gFtHandle, FT_PURGE_RX);
      if (!Corvan_WaitCts(gFtHandle, kReflashCtsPolls)) {
        Msg_Box(kReflashStreamNotResponding, " ", MsgBox_IconError);
        stopAt(index, ReflashLine_NotResponding);
        failed = true;
        break;
      }
      uint32_t done = 0;
      gFtStatus = FT_Write(gFtHandle, gTxBuf.data(), static_cast<uint32_t>(frame), &done);
      FT_SetRts(gFtHandle);
      uint8_t ack = 0;
      gFtStatus = FT_Read(gFtHandle, &ack, 1, &done);
      // FT_Read has replaced the write count in done with its own.
      if (done < 1) {
        stopAt(index, ReflashLine_NoAnswer);
        failed = true;
      } else if (ack == kReflashAckResend) {
        if (!resend) {
          resend = true;
          continue;
        }
        stopAt(index, ReflashLine_Refused);
        failed = true;
      } else if (ack == kReflashAckOk) {
        // Clearing the flag gives the next record its own single retry.
        resend = false;
        gReflashOk = 1;
      } else {
        stopAt(index, ReflashLine_Refused);
        failed = true;
      }
      FT_ClrRts(gFtHandle);
      break;
    }
  }
}

std::string Reflash_FailedLineText() {
  switch (gReflashLineFault) {
    case ReflashLine_NotResponding: return " - Line " + std::to_string(gReflashFailedLine) + " not sent";
    case ReflashLine_NoAnswer: return " - Line " + std::to_string(gReflashFailedLine) + " not answered";
    case ReflashLine_Refused: return " - Line " + std::to_string(gReflashFailedLine) + " refused";
    case ReflashLine_None: break;
  }
  return "";
}
