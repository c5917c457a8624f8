// The simulated programmer: framing of requests and firmware records,
// the programmer's own commands, routing to the module, and the faults
// that act on a reply.
//
// Request frame (host to programmer), as the link builds it:
//
//   OFFSET  SIZE  MEANING
//   0       1     target address (0x6F: the programmer, or a module)
//   1       1     ID sub-byte
//   2       1     command
//   3       1     sub-command
//   4       1     length byte L; the frame is 5 + L bytes long
//   5       L     data
//
// Firmware record (host to a Gen 2 programmer after an accepted update
// start): bytes 0 to 2 record characters, byte 3 = L, L data bytes and a
// checksum byte that makes all 5 + L bytes sum to 0 modulo 256. Answered
// by one byte: 0x50 accepted, 0x14 checksum error. An accepted record whose
// first two characters are "S7", "S8" or "S9" (an end record) ends the
// update; the programmer then reports the program's own version.
//
// A programmer that listens at a different baud rate than the host's line
// hears only noise and answers nothing: the 115,200 / 2,000,000 baud probe.
#include <algorithm>
#include <numeric>

#include "sim/sim_internal.h"

namespace {

constexpr uint8_t kProgrammerAddress = 0x6F;

std::vector<uint8_t> Reply6(uint8_t id, uint8_t idSub, uint8_t cmd, uint8_t cmdSub) {
  return {id, idSub, cmd, cmdSub, 1, 0};
}

std::vector<uint8_t> Reply(uint8_t id, uint8_t idSub, uint8_t cmd, uint8_t cmdSub,
                           const std::vector<uint8_t>& data) {
  std::vector<uint8_t> r(5 + data.size());
  r[0] = id;
  r[1] = idSub;
  r[2] = cmd;
  r[3] = cmdSub;
  r[4] = static_cast<uint8_t>(data.size());
  std::copy(data.begin(), data.end(), r.begin() + 5);
  return r;
}

uint8_t VersionChar(uint8_t v) { return static_cast<uint8_t>(v < 10 ? '0' + v : 'A' + (v - 10)); }

bool IsReplyCode(uint8_t c) {
  switch (c) {
    case 0x00: case 0x14: case 0x18: case 0x80: case 0x82: case 0x96: case 0xC3: case 0xC4: case 0xFF:
      return true;
    default:
      return false;
  }
}

bool IsProgrammerCommand(uint8_t cmd) { return cmd == 0x69 || cmd == 0xE7 || cmd == 0x33 || cmd == 0xDD; }

std::vector<uint8_t> ProgrammerReply(const SimUnitState& u, const std::vector<uint8_t>& f) {
  uint8_t cmd = f[2], cmdSub = f[3];
  switch (cmd) {
    case 0x69:  // the module's reported id
      if (!gSim.module) return Reply6(kProgrammerAddress, 0, 0x82, cmdSub);
      return Reply6(gSim.module->reportedId, 0, 0x69, cmdSub);
    case 0xE7:  // firmware version
      if (u.unit.kind == SimProg_G3) {
        std::vector<uint8_t> d(17, 0);
        d[1] = VersionChar(gSim.fwMajor);
        d[2] = VersionChar(gSim.fwMinor);
        d[3] = VersionChar(gSim.fwBuild);
        d[4] = 0;  // status
        uint32_t identity = Sim_G3IdentityValue();
        for (int i = 0; i < 4; ++i) d[5 + i] = static_cast<uint8_t>(identity >> (8 * i));
        const char* text = "CORVANG3";
        for (int i = 0; i < 8; ++i) d[9 + i] = static_cast<uint8_t>(text[i]);
        return Reply(kProgrammerAddress, 0, 0xE7, cmdSub, d);
      }
      return Reply(kProgrammerAddress, 0, 0xE7, cmdSub, {gSim.fwMajor, gSim.fwMinor});
    case 0x33:  // firmware update start
      if (u.unit.kind == SimProg_G3) {
        Sim_ReflashG3Start();
        return Reply6(kProgrammerAddress, 0, 0x33, cmdSub);
      }
      if (f.size() != 25 || (std::accumulate(f.begin(), f.end(), 0u) & 0xFF) != 0 || !Sim_ReflashStartPatternOk(f))
        return Reply6(kProgrammerAddress, f[1], 0x14, cmdSub);
      gSim.reflash = true;
      gSim.reflashAccepted = 0;
      Sim_ReflashGen2Start();
      return Reply6(kProgrammerAddress, f[1], 0x33, cmdSub);
    default:  // 0xDD: skip the update
      return Reply6(kProgrammerAddress, 0, cmd, cmdSub);
  }
}

void Queue(SimUnitState& u, const std::vector<uint8_t>& bytes) { u.tx.insert(u.tx.end(), bytes.begin(), bytes.end()); }

void HandleFrame(SimUnitState& u, const std::vector<uint8_t>& f) {
  int e = 0;
  if (!Sim_ExchangeArrives(u, f, e)) return;
  std::vector<uint8_t> stream;
  std::vector<uint8_t> r;
  uint8_t id = f[0], cmd = f[2];
  if (id == kProgrammerAddress && IsProgrammerCommand(cmd)) r = ProgrammerReply(u, f);
  else if (!gSim.module) r = Reply6(id, f[1], 0x82, f[3]);
  else if (id == 0x65 && cmd == 0x0F && f[3] == 0x80 && !Sim_ModuleAnswersAt(id)) {
    // The identification block is also answered at the speed-control
    // address, whatever module is plugged in (the data logs ask there).
    std::vector<uint8_t> g = f;
    g[0] = gSim.module->address;
    r = Sim_ModuleReply(g, stream);
  } else if (Sim_ChecklistReply(f, r) || Sim_EventsReply(f, r) || Sim_ImpactReply(f, r)) {
  } else if (!Sim_ModuleAnswersAt(id)) r = Reply6(id, f[1], 0x80, f[3]);
  else r = Sim_ModuleReply(f, stream);

  if (const SimFault* x = Sim_FaultAt(e, SimFault_ReplyCode)) {
    Sim_NoteFired();
    r = Reply6(r[0], r[1], x->code, r[3]);
    stream.clear();
  }
  if (Sim_FaultAt(e, SimFault_WrongEcho)) {
    Sim_NoteFired();
    uint8_t c = static_cast<uint8_t>(cmd + 1);
    while (IsReplyCode(c) || c == cmd) ++c;
    r[2] = c;
  }
  if (Sim_FaultAt(e, SimFault_OverlongReply)) {
    Sim_NoteFired();
    r.resize(129, 0xEE);
    r[4] = 0xC8;
  }
  if (Sim_FaultAt(e, SimFault_ShortReply)) {
    Sim_NoteFired();
    r.pop_back();
  }
  if (const SimFault* stall = stream.empty() ? nullptr : Sim_FaultAt(e, SimFault_StalledStream)) {
    Sim_NoteFired();
    // After half of the samples, or after the number the fault's code gives.
    const size_t samples = (stream.size() - 6) / 18;
    const size_t keep = stall->code != 0 && stall->code < samples ? stall->code : samples / 2;
    stream.resize(keep * 18);
  }
  if (stream.size() > 6 && Sim_FaultAt(e, SimFault_ShortSample)) {
    Sim_NoteFired();
    size_t samples = (stream.size() - 6) / 18;
    stream.resize(samples / 2 * 18 + 1);
  }
  size_t unplugAt = 0;
  if (stream.size() > 6 && Sim_FaultAt(e, SimFault_UnplugMidStream)) {
    Sim_NoteFired();
    unplugAt = (stream.size() - 6) / 18 / 2 * 18;
    if (unplugAt == 0) unplugAt = 1;
  }
  if (!stream.empty() && Sim_FaultAt(e, SimFault_NoConfirmation)) {
    Sim_NoteFired();
    stream.resize(stream.size() - 6);
  }
  if (stream.size() >= 6 && Sim_FaultAt(e, SimFault_BadConfirmation)) {
    Sim_NoteFired();
    stream[stream.size() - 3] = 5;
  }
  Queue(u, r);
  u.stream = stream;
  u.streamArmed = false;
  u.streamUnplugAt = unplugAt;
}

void HandleRecord(SimUnitState& u, const std::vector<uint8_t>& rec) {
  int e = 0;
  if (!Sim_ExchangeArrives(u, rec, e)) return;
  uint8_t ack = (std::accumulate(rec.begin(), rec.end(), 0u) & 0xFF) == 0 ? 0x50 : 0x14;
  if (Sim_FaultAt(e, SimFault_AckChecksum)) {
    Sim_NoteFired();
    ack = 0x14;
  }
  if (Sim_FaultAt(e, SimFault_AckBad)) {
    Sim_NoteFired();
    ack = 0x00;
  }
  if (ack == 0x50) {
    ++gSim.reflashAccepted;
    Sim_ReflashGen2Record(rec);
    if (rec[0] == 'S' && (rec[1] == '7' || rec[1] == '8' || rec[1] == '9')) {
      gSim.reflash = false;
      gSim.fwMajor = 6;
      gSim.fwMinor = 1;
    }
  }
  u.tx.push_back(ack);
}

}  // namespace

bool Sim_ExchangeArrives(SimUnitState& u, const std::vector<uint8_t>& f, int& exchange) {
  exchange = ++gSim.exchanges;
  gSim.received.push_back(f);
  if (Sim_FaultAt(exchange, SimFault_Unplugged)) {
    Sim_NoteFired();
    Sim_Unplug(static_cast<int>(&u - gSim.units.data()));
    return false;
  }
  if (Sim_FaultAt(exchange, SimFault_Silence)) {
    Sim_NoteFired();
    return false;
  }
  return true;
}

void Sim_HandleBytes(SimUnitState& u, const uint8_t* data, size_t n) {
  if (u.unit.kind == SimProg_None || u.session == 0) return;
  if (u.hostBaud != u.unit.lineBaud) return;  // noise at the wrong speed
  u.rxFrame.insert(u.rxFrame.end(), data, data + n);
  for (;;) {
    if (!gSim.reflash) {  // re-flash blocks, the module keep-alive and identification
      int n = Sim_ReflashFrameLength(u.rxFrame);
      if (n < 0 || u.rxFrame.size() < static_cast<size_t>(n)) return;
      if (n > 0) {
        std::vector<uint8_t> f(u.rxFrame.begin(), u.rxFrame.begin() + n);
        u.rxFrame.erase(u.rxFrame.begin(), u.rxFrame.begin() + n);
        Sim_ReflashHandle(u, f);
        if (u.session == 0) return;
        continue;
      }
    }
    size_t headerLen = gSim.reflash ? 4 : 5;
    if (u.rxFrame.size() < headerLen) return;
    size_t len = 5u + (gSim.reflash ? u.rxFrame[3] : u.rxFrame[4]);
    if (u.rxFrame.size() < len) return;
    std::vector<uint8_t> f(u.rxFrame.begin(), u.rxFrame.begin() + static_cast<long>(len));
    u.rxFrame.erase(u.rxFrame.begin(), u.rxFrame.begin() + static_cast<long>(len));
    if (gSim.reflash) HandleRecord(u, f);
    else HandleFrame(u, f);
    if (u.session == 0) return;
  }
}
