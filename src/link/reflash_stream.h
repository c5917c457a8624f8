// The Gen 2 programmer's firmware stream: the records of a firmware file
// sent one by one, each answered by one acknowledgement byte.
//
// Record frame (ReflashRecordFrame, built in gTxBuf, one write of 5 + L):
//
//   OFFSET  SIZE  MEANING
//   0       3     characters 1 to 3 of the record
//   3       1     character 4 = L, the number of data bytes
//   4       L     characters 5 to 4+L
//   4+L     1     checksum: all 5 + L bytes sum to 0 modulo 256
//
// Acknowledgement: 0x50 accepted; 0x14 checksum error, the record is sent
// once more; anything else, or nothing within the read time-out, fails.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The firmware records, elements 1 to gReflashLineCount (element 0 unused);
// every character is one byte. Loaded by the firmware-file reader.
extern std::vector<std::string> gReflashLines;
extern int32_t gReflashLineCount;
// The G3 programmer's firmware file, loaded whole at start-up: elements 1
// to gProgFwLineCount (element 0 unused), seal lines included; and the line
// count its seal records.
extern std::vector<std::string> gProgFwLines;
extern int32_t gProgFwLineCount;
extern int32_t gCorvanG3SealLineCount;
// 1 when every record was accepted.
extern int32_t gReflashOk;
// Set (by the progress dialog) when the user asked to abort.
extern int32_t gReflashAbort;
// Where a stream that failed stopped: the record (1-based; 0 when it
// stopped before sending one, or on the user's abort) and why.
enum ReflashLineFault : int32_t {
  ReflashLine_None = 0,
  ReflashLine_NotResponding,  // clear-to-send never came before the record
  ReflashLine_NoAnswer,       // no acknowledgement within the read time-out
  ReflashLine_Refused,        // a second checksum error, or another code
};
extern int32_t gReflashFailedLine;
extern ReflashLineFault gReflashLineFault;

constexpr uint8_t kReflashAckOk = 0x50;
constexpr uint8_t kReflashAckResend = 0x14;

// Called once per record before it is sent: index (1-based), count, and the
// label text ("37% done"). The dialog steps its bar, shows the label and
// handles its pending messages once (Escape may set gReflashAbort).
using ReflashProgressFn = std::function<void(int index, int count, const std::string& label)>;

// Builds the record frame of record in gTxBuf; returns its length (5 + L),
// or 0 when the record cannot make a frame (shorter than 4 characters, or
// its length byte asks for more characters than it has or than the buffer
// holds).
int Reflash_BuildRecordFrame(const std::string& record);

// True when every record of gReflashLines makes a frame; otherwise says
// which record is damaged (error box) and returns false. The update and the
// downgrade ask it before their start request, so that a damaged file never
// puts the programmer into its loader.
bool Reflash_RecordsIntact();

// Streams gReflashLines 1 .. gReflashLineCount; result in gReflashOk.
// Every record is checked before the first is sent: a damaged one is
// refused with a message and nothing is sent.
void Reflash_Stream(const ReflashProgressFn& progress);

// What a failure message adds to name the record the stream stopped at
// (" - Line 4 refused"); empty when no record failed.
std::string Reflash_FailedLineText();

// The label text for record index of count ("#%" and " done").
std::string Reflash_ProgressLabel(int index, int count);

// Shows the progress dialog over parent (a dialog handle, 0 for none) and
// runs the stream in it; returns when it has closed. The outcome is in
// gReflashOk. Reflash_Progress_Callback is the dialog's handler
// (reflash_progress.cpp).
void Reflash_Progress(intptr_t parent);
