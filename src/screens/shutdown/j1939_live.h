// What the two engine-data monitors share (the particulate-filter CAN
// monitor and the J1939 engine data monitor): both read the speed-control
// module at 0x65, the identification block once at opening and then one
// live sample (Cmd 0x41 / 1, Len 1) per pass, a pass every 0.25 s on the
// monotonic clock, the first 0.25 s after the loop starts.
//
// A live sample counts only when the exchange was accepted (gReqOk and the
// echo 0x41) and the reply carries 32 data bytes or more, so that every
// value the monitors read (frame bytes 13 to 36) came in it; anything else
// is a failed poll and ends the loop, the screen keeping what it shows.
#pragma once

#include <cstdint>

#include "platform/ui/ui.h"

constexpr UiColor kJ1939Green = Ui_Rgb(0, 255, 0);
constexpr UiColor kJ1939Red = Ui_Rgb(255, 0, 0);
// The last frame byte the monitors read, and the data length that holds it.
constexpr int kJ1939LastByte = 36;
constexpr uint8_t kJ1939MinDataBytes = kJ1939LastByte - 4;

// The identification block read at opening (0x65, Cmd 0x0F, CmdSub 0x80,
// Len 1); true when the module answered it. The reply stays in gRxBuf.
bool J1939_ReadIdBlock();

// The accepted live sample in gRxBuf carries every byte the monitors read
// (32 data bytes or more).
bool J1939_LiveSampleWhole();

// The values of an accepted live sample: frame bytes 13 to 36 of gRxBuf,
// high byte first.
struct J1939Frame {
  uint16_t Word(int frameByte) const;
  uint32_t Long(int frameByte) const;  // high half x 65536 + low half
  uint8_t Byte(int frameByte) const;
};

// Runs the polling loop of a monitor inside its WM_USER + 998 handler:
// while run is 1, waits until 0.25 s have passed since the last request
// (the dialog's messages handled between sleeps of at most 10 ms), sends
// the live sample and hands an accepted one to pass. Returns when run is
// cleared (the dialog's WM_DESTROY), when the dialog went inside the pump,
// or after a failed poll (run is then 0 too).
void J1939_PollLoop(UiHandle dlg, int32_t& run, void (*pass)(UiHandle dlg, const J1939Frame& f));

// A lamp: its background green or red and its text one blank, so that it
// repaints.
void J1939_Lamp(UiHandle dlg, int id, bool green);
