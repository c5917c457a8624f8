// The live-sample loop and the lamps of the engine-data monitors
// (j1939_live.h).
#include "screens/shutdown/j1939_live.h"

#include <algorithm>

#include "link/corvan_commands.h"
#include "platform/sys/clock.h"
#include "settings/image_frame.h"

namespace {

constexpr uint64_t kJ1939PollMs = 250;
// The pump's turns while a pass waits on the test clock, the cadence the
// harness runs its steps in; the program waits for its input instead
// (Ui_WaitMessages).
constexpr uint64_t kJ1939PumpMs = 10;

// Waits until kJ1939PollMs have passed since t0; false when the screen went
// or its run flag was cleared meanwhile.
bool Wait(UiHandle dlg, uint64_t t0, const int32_t& run) {
  while (Sys_MonotonicMs() - t0 < kJ1939PollMs) {
    if (!Ui_PumpMessages(dlg) || run != 1) return false;
    if (!Ui_WaitMessages(dlg, t0 + kJ1939PollMs, kJ1939PumpMs) || run != 1) return false;
  }
  return run == 1;
}

}  // namespace

bool J1939_ReadIdBlock() { return Corvan_Request(kAddrArdo, Cmd_ReadIdBlock, 1); }

bool J1939_LiveSampleWhole() { return gRxBuf[4] >= kJ1939MinDataBytes; }

uint16_t J1939Frame::Word(int frameByte) const {
  return static_cast<uint16_t>(gRxBuf[static_cast<size_t>(frameByte)] << 8 | gRxBuf[static_cast<size_t>(frameByte) + 1]);
}
uint32_t J1939Frame::Long(int frameByte) const {
  return static_cast<uint32_t>(Word(frameByte)) << 16 | Word(frameByte + 2);
}
uint8_t J1939Frame::Byte(int frameByte) const { return gRxBuf[static_cast<size_t>(frameByte)]; }

void J1939_PollLoop(UiHandle dlg, int32_t& run, void (*pass)(UiHandle dlg, const J1939Frame& f)) {
  uint64_t t0 = Sys_MonotonicMs();
  while (run == 1) {
    if (!Wait(dlg, t0, run)) return;
    t0 = Sys_MonotonicMs();
    if (!Corvan_Request(kAddrArdo, Cmd_LiveSample, 1) || !J1939_LiveSampleWhole()) {
      run = 0;
      return;
    }
    pass(dlg, J1939Frame{});
  }
}

void J1939_Lamp(UiHandle dlg, int id, bool green) {
  Ui_SetColors(dlg, id, green ? kJ1939Green : kJ1939Red, UiColor_Default);
  Ui_SetText(dlg, id, " ");
}
