// The fuzz targets' shared pieces (fuzz_support.h).
#include "fuzz_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <unistd.h>

#include "link/link_state.h"
#include "platform/sys/clock.h"
#include "platform/sys/message_box.h"
#include "platform/usb/port_sim.h"
#include "settings/rfid_lists.h"
#include "settings/scaling_state.h"
#include "settings/speed_set_import.h"
#include "support/state_reset.h"

void Fuzz_Fail(const char* file, int line, const char* what) {
  std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, what);
  std::abort();
}

// Clamping n before the pointer moves keeps p_ inside the input: asking for 10 bytes with 3 left
// returns 3 and leaves n_ at 0. A caller that needs a fixed length pads the result itself.
std::vector<uint8_t> FuzzBytes::Take(size_t n) {
  if (n > n_) n = n_;
  std::vector<uint8_t> out(p_, p_ + n);
  p_ += n;
  n_ -= n;
  return out;
}

std::vector<uint8_t> FuzzBytes::Rest() { return Take(n_); }

std::string FuzzBytes::RestText() {
  std::vector<uint8_t> r = Rest();
  return std::string(r.begin(), r.end());
}

// ---- A fresh program state ----

void Fuzz_ResetLink() {
  Sys_TestClock_Enable(SysTime{2026, 3, 0, 1, 8, 0, 0, 0});
  Msg_ResetRecorder();
  Link_ResetState();
  Link_SetVersionLabelSink(nullptr);
  Link_ShowVersionLabel("");
  TestState_ResetIdentification();
  TestState_ResetSettings();
  // The Current records too: a decoder keeps a field whose bytes a reply
  // does not carry, so an earlier input's value would change the run.
  gTessCur = TessarinSettings{};
  gIdleCur = IdleCtrlSettings{};
  gAccCur = AccessCtrlSettings{};
  gIrRfCur = IrRfReceiverSettings{};
  gSpeedoCur = SpeedoSettings{};
  gSdCur = ShutdownSettings{};
  gTelemCur = TelematicsSettings{};
  ScalingState_Reset();
  RfEcmList = RfIdList{};
  // The New RF ID list and the speed-file import's speed set: the settings
  // file's reader and its speed-file import fill them.
  RfMainList = RfIdList{};
  RfMainList_Count = 0;
  gSpeedFileImport = SpeedFileImport{};
  gSpeedFile_ForwRevRecord = {};
  gSpeedFile_ForwRevCounts = {};
}

// ---- The scripted programmer ----

namespace {

// Bytes travel one way: NextReply moves one reply from the front of script to tx, and Transmit
// hands tx to the host.
struct ScriptState {
  std::deque<uint8_t> script;
  FuzzProgrammer kind = FuzzProg_G3;
  int session = 1;
  bool rts = false;
  bool ready = false;  // a reply has been made ready and not yet purged
  std::deque<uint8_t> tx;
  int requests = 0;
};
ScriptState gPort;

// Moves the next reply of the script into the transmit queue.
void NextReply() {
  // Set even when the script is used up or the length byte is 0, so a silent reply still counts as
  // the answer and the next raise of RTS does not skip ahead. The script 2 A B 0 1 C plays as AB,
  // nothing, C; a length of 5 with two bytes left gives those two.
  gPort.ready = true;
  if (gPort.script.empty()) return;
  size_t n = gPort.script.front();
  gPort.script.pop_front();
  for (size_t i = 0; i < n && !gPort.script.empty(); ++i) {
    gPort.tx.push_back(gPort.script.front());
    gPort.script.pop_front();
  }
}

int UnitCount() { return 1; }
int PlugSession(int) { return gPort.session; }
PortSimUnitInfo Info(int) {
  PortSimUnitInfo in;
  if (gPort.kind == FuzzProg_G3) {
    in.type = FT_DEVICE_232H;
    // Vendor ID in the high half, product ID in the low: 0x04036014.
    in.id = 0x0403u << 16 | 0x6014u;
    in.description = "Corvan G3 Device Programmer";
  } else {
    in.type = FT_DEVICE_232R;
    in.id = 0x0403u << 16 | 0xD879u;
    in.description = "Corvan Device Programmer - Gen 2";
  }
  in.serial = "FUZZ1";
  return in;
}
// Drops an undelivered reply but leaves script where it stands, so a reopened port goes on with
// the next reply.
void Opened(int) {
  gPort.rts = false;
  gPort.ready = false;
  gPort.tx.clear();
}
void LineBaud(int, uint32_t) {}
bool Cts(int) { return true; }
// Only a rising edge with nothing ready fetches a reply. As ready outlives the emptying of tx,
// toggling RTS after a reply was read brings no further one until a purge, a reopen or a request.
void Rts(int, bool raised) {
  if (raised && !gPort.rts && !gPort.ready) NextReply();
  gPort.rts = raised;
}
// Each call counts as one request whatever its bytes. Clearing tx first keeps unread bytes of the
// last reply out of the new one.
void Receive(int, const uint8_t*, size_t) {
  ++gPort.requests;
  gPort.tx.clear();
  NextReply();
}
// What does not fit in max stays queued: 5 bytes read with max 2 come as 2, 2 and 1.
size_t Transmit(int, uint8_t* out, size_t max) {
  if (!gPort.rts) return 0;
  size_t n = 0;
  while (n < max && !gPort.tx.empty()) {
    out[n++] = gPort.tx.front();
    gPort.tx.pop_front();
  }
  return n;
}
void PurgeRx(int) {
  gPort.tx.clear();
  gPort.ready = false;
}

// The entries are positional and must follow the member order of PortSimDevice; Opened fills two
// slots.
const PortSimDevice kScripted = {UnitCount, PlugSession, Info,     Opened,   Opened, LineBaud,
                                 Cts,       Rts,         Receive,  Transmit, PurgeRx};

}  // namespace

void FuzzPort_Attach(const std::vector<uint8_t>& script, FuzzProgrammer kind) {
  gPort = ScriptState{};
  gPort.script.assign(script.begin(), script.end());
  gPort.kind = kind;
  PortSim_SetPacing(false, 0);
  PortSim_Attach(&kScripted);
}

// This also zeroes the request count, so read FuzzPort_RequestCount before detaching.
void FuzzPort_Detach() {
  PortSim_Attach(nullptr);
  gPort = ScriptState{};
}

int FuzzPort_RequestCount() { return gPort.requests; }

// ---- Recording ----

namespace {

struct Exchange {
  std::vector<uint8_t> written, read;
};
const PortBackend* gWrapped = nullptr;
PortBackend gRecorder;
std::vector<Exchange> gExchanges;

// The exchange is opened before the write is forwarded, with all n bytes, whatever status comes
// back.
FT_STATUS RecWrite(FT_HANDLE h, const void* buf, uint32_t n, uint32_t* written) {
  const auto* p = static_cast<const uint8_t*>(buf);
  gExchanges.push_back({std::vector<uint8_t>(p, p + n), {}});
  return gWrapped->write(h, buf, n, written);
}

FT_STATUS RecRead(FT_HANDLE h, void* buf, uint32_t n, uint32_t* read) {
  FT_STATUS st = gWrapped->read(h, buf, n, read);
  // A read before the first write gets an exchange whose written part is empty.
  if (gExchanges.empty()) gExchanges.push_back({});
  const auto* p = static_cast<const uint8_t*>(buf);
  if (st == FT_OK) gExchanges.back().read.insert(gExchanges.back().read.end(), p, p + *read);
  return st;
}

// The member pointer picks the side to emit. An exchange with no bytes still yields a 0, which
// keeps replies in step with requests.
std::vector<uint8_t> Script(std::vector<uint8_t> Exchange::*part) {
  std::vector<uint8_t> out;
  for (const Exchange& e : gExchanges) {
    const std::vector<uint8_t>& bytes = e.*part;
    // The length must fit one byte, so a run of 300 keeps its first 255.
    const size_t n = std::min<size_t>(bytes.size(), 255);
    out.push_back(static_cast<uint8_t>(n));
    out.insert(out.end(), bytes.begin(), bytes.begin() + static_cast<long>(n));
  }
  return out;
}

}  // namespace

// The copied table passes every call but write and read straight through. Stop before starting
// again, or gWrapped would point at gRecorder and RecWrite would call itself.
void FuzzRecord_Start() {
  gWrapped = &Port_Backend();
  gRecorder = *gWrapped;
  gRecorder.write = RecWrite;
  gRecorder.read = RecRead;
  gExchanges.clear();
  Port_SetBackend(&gRecorder);
}

// The exchanges stay until the next start, so the scripts can be fetched after stopping.
void FuzzRecord_Stop() {
  if (gWrapped) Port_SetBackend(gWrapped);
  gWrapped = nullptr;
}

std::vector<uint8_t> FuzzRecord_Replies() { return Script(&Exchange::read); }
std::vector<uint8_t> FuzzRecord_Writes() { return Script(&Exchange::written); }

namespace {
std::string gInputFolder;
// The file goes first because rmdir removes only an empty folder.
void RemoveInputFolder() {
  unlink((gInputFolder + "/in.txt").c_str());
  rmdir(gInputFolder.c_str());
}
}  // namespace

std::string Fuzz_WriteInputFile(const uint8_t* data, size_t size) {
  // The folder is made once per process; later inputs overwrite the same file.
  if (gInputFolder.empty()) {
    std::string t = access("/dev/shm", W_OK) == 0 ? "/dev/shm/corvan-fuzz-XXXXXX" : "/tmp/corvan-fuzz-XXXXXX";
    if (!mkdtemp(t.data())) Fuzz_Fail(__FILE__, __LINE__, "mkdtemp");
    gInputFolder = t;
    std::atexit(RemoveInputFolder);
  }
  const std::string path = gInputFolder + "/in.txt";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return "";
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  return path;
}
