// The simulator's byte parser (framing of requests and firmware records,
// the programmer's commands and the module's block store) on any bytes the
// host may write, through the port's sim backend as the link drives it.
//
// Input: the profile "MODULE[:PROGRAMMER]" and a line feed (a name the
// simulator does not know gives "ardo-gen2:gen2-115k"); one byte for the
// host's baud rate (0: as Corvan_Open sets it, 1: 2,000,000, 2: 115,200,
// 3: 6,000,000); three bytes of an injected fault (kind + 1, 0 for none;
// the exchange it hits; its reply code); then the writes, each a length
// byte n and n bytes. After each write the host raises RTS, takes what the
// programmer sends and lowers RTS again.
#include <string>

#include "fuzz_support.h"
#include "link/link_state.h"
#include "link/link_transact.h"
#include "platform/sys/clock.h"
#include "platform/sys/message_box.h"
#include "sim/sim.h"

namespace {

constexpr int kFaultKinds = SimFault_AckBad + 1;
constexpr uint32_t kBauds[] = {0, 2000000, 115200, 6000000};

std::string Profile(FuzzBytes& in) {
  std::string name;
  while (in.Left() > 0 && name.size() < 64) {
    const char c = static_cast<char>(in.Byte());
    if (c == '\n') break;
    name += c;
  }
  return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Sys_TestClock_Enable(SysTime{2026, 3, 0, 1, 8, 0, 0, 0});
  Msg_ResetRecorder();
  Link_ResetState();
  FuzzBytes in(data, size);
  if (!Sim_Start(Profile(in))) Sim_Start("ardo-gen2:gen2-115k");
  const uint32_t baud = kBauds[in.Byte() % 4];
  const uint8_t fault = in.Byte(), exchange = in.Byte(), code = in.Byte();
  if (fault != 0) Sim_InjectFault(static_cast<SimFaultKind>((fault - 1) % kFaultKinds), exchange % 8 + 1, 1, code);

  if (Corvan_Open(gFtHandle)) {
    if (baud != 0) FT_SetBaudRate(gFtHandle, baud);
    FT_SetTimeouts(gFtHandle, 10, 10);
    while (in.Left() > 0) {
      const std::vector<uint8_t> chunk = in.Take(in.Byte());
      uint32_t done = 0;
      FT_Write(gFtHandle, chunk.data(), static_cast<uint32_t>(chunk.size()), &done);
      FT_SetRts(gFtHandle);
      uint8_t reply[1024];
      FT_Read(gFtHandle, reply, sizeof reply, &done);
      FUZZ_CHECK(done <= sizeof reply);
      FT_ClrRts(gFtHandle);
    }
  }
  Sim_Stop();
  return 0;
}
