// The impact event store of an access-control module and its
// accelerometer read (sim.h).
//
// Event store read (address 0xAB, Cmd 0x0F, CmdSub 0x7F, Len 3):
//   OFFSET  SIZE  MEANING
//   5       2     byte offset in the store, high byte first
//   7       1     bytes asked for; 3 asks for 96
// The reply carries that many bytes from the offset, 0 past the events
// stored (the store is the module's whole event memory). It answers on
// every module with an access-control function at 0xAB.
//
// Accelerometer (address 0x65, Cmd 0x41, CmdSub 1, Len 3, byte 5 = 0xFF),
// answered by an access-control module that has no speed control at 0x65:
// 22 data bytes, the X, Y, Z counts at frame bytes 17-22 (signed, high byte
// first, 0.002929687 g each) and the diagnostics at 23, 24 and 25-26.
#include <algorithm>

#include "sim/sim_internal.h"

namespace {

std::vector<uint8_t> gStore;
SimAccelSample gAccel;

void Put(std::vector<uint8_t>& v, uint32_t x, int n, bool highFirst) {
  for (int i = 0; i < n; ++i) {
    const int shift = 8 * (highFirst ? n - 1 - i : i);
    v.push_back(static_cast<uint8_t>(x >> shift));
  }
}

bool AccessControlPresent() { return Sim_ModuleAnswersAt(0xAB); }

}  // namespace

std::vector<uint8_t> Sim_ImpactEventBytes(const SimImpactEvent& e, SimImpactForm form) {
  std::vector<uint8_t> v;
  switch (form) {
    case SimImpactForm::Telematics16:
      Put(v, e.code, 2, true);
      Put(v, e.card, 3, false);
      Put(v, e.facility, 3, false);
      break;
    case SimImpactForm::Codes13:
      Put(v, e.code, 2, true);
      Put(v, e.facility, 3, true);
      Put(v, e.card, 3, true);
      break;
    case SimImpactForm::Codes11:
      Put(v, e.code, 1, true);
      Put(v, e.facility, 2, true);
      Put(v, e.card, 3, true);
      break;
    case SimImpactForm::Plain11:
      Put(v, e.code, 1, true);
      Put(v, e.extra, 2, true);
      Put(v, e.facility, 1, true);
      Put(v, e.card, 2, true);
      break;
  }
  for (uint8_t b : {e.year, e.month, e.day, e.hour, e.minute}) v.push_back(b);
  if (form == SimImpactForm::Telematics16) {
    v.push_back(e.alarm);
    Put(v, e.data, 2, false);
  }
  return v;
}

void Sim_SetImpactEvents(const std::vector<uint8_t>& bytes) { gStore = bytes; }
void Sim_SetAccelSample(const SimAccelSample& s) { gAccel = s; }
void Sim_ImpactClear() {
  gStore.clear();
  gAccel = SimAccelSample{};
}

bool Sim_ImpactReply(const std::vector<uint8_t>& f, std::vector<uint8_t>& reply) {
  if (!gSim.module || f.size() < 8 || f[4] != 3 || !AccessControlPresent()) return false;
  if (f[0] == 0xAB && f[2] == 0x0F && f[3] == 0x7F) {
    const size_t offset = static_cast<size_t>(f[5] << 8 | f[6]);
    const size_t want = f[7] == 3 ? 96 : f[7];
    std::vector<uint8_t> data(want, 0);
    for (size_t i = 0; i < want && offset + i < gStore.size(); ++i) data[i] = gStore[offset + i];
    reply = Sim_ReplyFrame(0x0F, 0x7F, data);
    return true;
  }
  if (f[0] == 0x65 && f[2] == 0x41 && f[3] == 0x01 && f[5] == 0xFF && !Sim_ModuleAnswersAt(0x65)) {
    std::vector<uint8_t> data(12, 0);  // frame bytes 5 to 16
    for (int16_t axis : {gAccel.x, gAccel.y, gAccel.z}) Put(data, static_cast<uint16_t>(axis), 2, true);
    data.push_back(gAccel.diag1);
    data.push_back(gAccel.diag2);
    Put(data, gAccel.diag3, 2, true);
    reply = Sim_ReplyFrame(0x41, 0x01, data);
    return true;
  }
  return false;
}
