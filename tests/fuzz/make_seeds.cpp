// The seed maker: runs the link against every module profile of the
// simulator, records what went over the port (fuzz_support.h, recording)
// and writes the seeds of the four targets that speak to a programmer, as
// files sim-* in CORPUS/<target>/ (the hand-made seeds there stay):
//
//   identification   the replies of the identification road, per profile
//   reply_decoders   each group's blocks with the module state the
//                    identification left, per profile and decoder
//   transaction      reads, block writes, the version query, a capture,
//                    the update start and the firmware stream
//   sim_parser       the host's writes of the same exchanges
//   screen_replies   the live screens' replies, from the simulator's blocks
//
//   fuzz_make_seeds CORPUS     (scripts/fuzz --seeds runs it)
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "link/corvan_commands.h"
#include "link/module_identity.h"
#include "link/reflash_stream.h"
#include "reply_decoders.h"
#include "settings/feature_flags.h"
#include "sim/sim.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::string gCorpus;
int gWritten = 0;

void Write(const std::string& target, const std::string& name, const Bytes& data) {
  const std::string path = gCorpus + "/" + target + "/sim-" + name;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f || std::fwrite(data.data(), 1, data.size(), f) != data.size() || std::fclose(f) != 0) {
    std::fprintf(stderr, "make_seeds: cannot write %s\n", path.c_str());
    std::exit(1);
  }
  ++gWritten;
}

Bytes Cat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

bool Start(const std::string& profile) {
  Fuzz_ResetLink();
  return Sim_Start(profile);
}

// ---- The reply decoders ----

// The decoders READ runs on a group's main block, by structure generation,
// and the group's capability and pre-read decoders.
struct Group {
  int32_t bit;
  const char* gen0;  // every generation but 1 and 2
  const char* gen1;
  const char* gen2;
  std::vector<const char*> more;
};
const Group kGroups[] = {
    {kProductBitTessarin, "Ramp", "Ramp2", "Ramp", {"TessCaps", "176"}},
    {kProductBitArdo, "Ardo_DecodeMainBlock", "Ardo_DecodeMainBlock", "Ardo_DecodeMainBlock",
     {"Ardo_ReadXdsBlocks", "ArdoCaps", "180"}},
    {kProductBitShutdown, "Shutdown", "Shutdown2", "Shutdown3", {"SdCaps", "SdCaps2", "181", "182"}},
    {kProductBitIdleCtrl, "IdleCtrl", "IdleCtrl2", "IdleCtrl3", {"IdleCaps", "IdleCaps2", "177", "178"}},
    {kProductBitSpeedo, "Speedo", "Speedo2", "Speedo", {}},
    {kProductBitIrRf, "Rfid", "Rfid", "Rfid", {"IrRfCaps", "179"}},
    {kProductBitAccessCtrl, "AccCtrlByGen", "AccCtrl", "AccCtrl2",
     {"Acc_ReadSettings", "AccCtrlCaps", "AccCtrlCaps2", "174", "175"}},
    {kProductBitTelematics, "Telem2", "Telem2", "Telem2", {"TelemCaps", "TelemCaps1", "184", "185"}},
};

// One seed: the decoder over the state and gRxBuf as they are, with the
// replies of the reads the decoder makes itself against the simulator.
void DecoderSeed(const std::string& profile, const std::string& decoder) {
  const size_t index = ReplyDecoder_Index(decoder);
  if (index == kReplyDecoderCount) {
    std::fprintf(stderr, "make_seeds: no decoder %s\n", decoder.c_str());
    std::exit(1);
  }
  const Bytes prefix = ReplyInput_Make(decoder, {});
  const LinkBuf rx = gRxBuf;
  FuzzRecord_Start();
  kReplyDecoders[index].run();
  FuzzRecord_Stop();
  Write("reply_decoders", profile + "-" + decoder, Cat(prefix, FuzzRecord_Replies()));
  gRxBuf = rx;
}

void ReplyDecoderSeeds(const std::string& profile) {
  if (!Start(profile + ":g3")) return;
  EcmIdTable_Init();
  if (Ecm_ReadIdentity(false) != IdentResult::Identified) return;
  // The identification block is the last reply.
  const int32_t products = gProducts;
  gProducts = 0;
  DecoderSeed(profile, gExtDataStructNo >= 1 ? "Ecm_Decode_Id" : "Ecm_Identify");
  if (gExtDataStructNo == 1) DecoderSeed(profile, "Main4");
  if (gExtDataStructNo == 2) DecoderSeed(profile, "Main5");
  gProducts = products;

  if (!Corvan_Request(gEcmTargetId, Cmd_ReadBlock, 1)) return;
  for (const Group& g : kGroups) {
    if ((gProducts & g.bit) == 0 || (gProducts & kProductNoBlocks) != 0) continue;
    DecoderSeed(profile, gExtDataStructNo == 1 ? g.gen1 : gExtDataStructNo == 2 ? g.gen2 : g.gen0);
    for (const char* d : g.more) DecoderSeed(profile, d);
  }
  if ((gProducts & kProductBitArdo) && gExtDataStructNo == 2) {
    for (uint8_t block = 1; block <= 7; ++block) {
      if (!Corvan_Request(gEcmTargetId, Cmd_ReadBlock, 3, block)) continue;
      DecoderSeed(profile, "Blk" + std::to_string(block));
    }
  }
}

// ---- The identification road ----

void IdentificationSeed(const std::string& profile) {
  if (!Start(profile + ":g3")) return;
  FuzzRecord_Start();
  Ecm_ReadIdentity(true);
  FuzzRecord_Stop();
  Write("identification", profile, Cat({1}, FuzzRecord_Replies()));
}

// ---- The transaction reader and the simulator's parser ----

// One exchange of the transaction target: its call (op), programmer and
// request header, run against the simulator with profile.
struct TransactionCase {
  const char* name;
  const char* profile;
  uint8_t op;  // as transaction_fuzz.cpp numbers them; bit 3: Gen 2
  RequestHeader header;
};
const TransactionCase kTransactions[] = {
    {"read-block", "ardo-gen2:g3", 0, {0x65, 0, 0x0F, 0x00, 1, 0, 0}},
    {"read-id-block", "ardo-gen2:g3", 0, {0x65, 0, 0x0F, 0x80, 1, 0, 0}},
    {"read-ext-block", "ardo-s2-settings:g3", 0, {0x65, 0, 0x0F, 0x00, 3, 2, 0}},
    {"module-id", "tessarin-gen1:g3", 0, {0x6F, 0, 0x69, 0x00, 1, 0, 0}},
    {"no-module", "no-module:g3", 0, {0x65, 0, 0x0F, 0x00, 1, 0, 0}},
    {"wrong-address", "ardo-gen2:g3", 0, {0x84, 0, 0x0F, 0x00, 1, 0, 0}},
    {"rf-list", "receiver-s1-settings:g3", 0, {0xA1, 0, 0x0F, 0x82, 0x7A, 0, 2}},
    {"write-block", "ardo-gen2:g3", 1, {0x65, 0, 0xF0, 0x00, 8, 0, 0}},
    {"version-g3", "ardo-gen2:g3", 3, {}},
    {"version-gen2", "ardo-gen2:gen2-115k", 8 | 3, {}},
    {"capture", "ardo-gen2:g3", 4, {0x65, 0, 0x41, 0x02, 3, 0, 0}},
    {"reflash-start", "ardo-gen2:gen2-115k", 8 | 5, {0x6F, 0, 0xE7, 0x00, 1, 0, 0}},
    {"firmware-stream", "ardo-gen2:gen2-115k", 8 | 6, {}},
};

void RunTransaction(const TransactionCase& c) {
  gRequestHeader = c.header;
  switch (c.op & 7) {
    case 0:
      Corvan_Transact(gFtHandle, gReqId, gReqIdSub, gReqCmd, gReqCmdSub, gReqLen, gReqDat1, gReqDat2, gReqOk);
      break;
    case 1:
      for (size_t i = 7; i < gTxBuf.size(); ++i) gTxBuf[i] = static_cast<uint8_t>(i);
      Corvan_TransactFixed(gFtHandle, gReqId, gReqIdSub, gReqCmd, gReqCmdSub, gReqLen, gReqOk);
      break;
    case 3:
      Corvan_ProgrammerVersionText();
      break;
    case 4: {
      std::vector<uint16_t> out;
      Corvan_StreamCapture(c.header.Id, Cmd_StartLog, c.header.Len % 16, "Data Logging", "Transmission", out);
      break;
    }
    case 5:
      Corvan_Open(gFtHandle);
      Corvan_StartGen2Reflash();
      break;
    case 6:
      gReflashLines = {"", std::string("S10\x04", 4) + "abcd", std::string("S10\x02", 4) + "ef",
                       std::string("S90\x00", 4)};
      gReflashLineCount = static_cast<int32_t>(gReflashLines.size()) - 1;
      Corvan_Open(gFtHandle);
      Reflash_Stream([](int, int, const std::string&) {});
      break;
  }
}

Bytes Header(const RequestHeader& h) { return {h.Id, h.IdSub, h.Cmd, h.CmdSub, h.Len, h.Dat1, h.Dat2}; }

// The simulator's input: profile line, host baud as Corvan_Open sets it, no
// fault, then the writes.
Bytes SimInput(const std::string& profile, const Bytes& writes) {
  Bytes in(profile.begin(), profile.end());
  in.push_back('\n');
  in.insert(in.end(), {0, 0, 0, 0});
  return Cat(in, writes);
}

void TransactionSeeds() {
  for (const TransactionCase& c : kTransactions) {
    if (!Start(c.profile)) continue;
    if ((c.op & 7) == 6) {
      // The stream needs the programmer in its update mode, which the
      // update start (not recorded) puts it in.
      gRequestHeader = {0x6F, 0, 0xE7, 0x00, 1, 0, 0};
      Corvan_Open(gFtHandle);
      Corvan_StartGen2Reflash();
    }
    FuzzRecord_Start();
    RunTransaction(c);
    FuzzRecord_Stop();
    Write("transaction", c.name, Cat(Cat({c.op}, Header(c.header)), FuzzRecord_Replies()));
    if ((c.op & 7) != 6) Write("sim_parser", c.name, SimInput(c.profile, FuzzRecord_Writes()));
  }
}

void SimParserSeed(const std::string& profile) {
  if (!Start(profile + ":gen2-115k")) return;
  FuzzRecord_Start();
  Ecm_ReadIdentity(true);
  if (gEcmTargetId != 0) Corvan_Request(gEcmTargetId, Cmd_ReadBlock, 1);
  FuzzRecord_Stop();
  Write("sim_parser", profile, SimInput(profile + ":gen2-115k", FuzzRecord_Writes()));
}

// ---- The live screens' replies ----

// A reply frame as the link leaves an accepted one: address, IDsub 0, the
// echo 0x41, the CmdSub, the data count and the data (at most 124 bytes).
Bytes LiveFrame(uint8_t address, uint8_t cmdSub, Bytes data) {
  if (data.size() > 124) data.resize(124);
  Bytes f = {address, 0, 0x41, cmdSub, static_cast<uint8_t>(data.size())};
  return Cat(f, data);
}

// One seed of screen_replies: the step, its switches, byte and word (as
// screen_replies_fuzz.cpp reads them), then each frame behind its length.
void ScreenReplySeed(const std::string& name, uint8_t step, uint8_t switches, uint8_t byte, uint16_t word,
                     const std::vector<Bytes>& frames) {
  Bytes in = {step, switches, byte, static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8)};
  for (const Bytes& f : frames) {
    in.push_back(static_cast<uint8_t>(f.size()));
    in = Cat(in, f);
  }
  Write("screen_replies", name, in);
}

Bytes LowFirst(uint16_t v) { return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)}; }

// The simulator's replies to each screen, from its blocks (sim.h): the
// samples the screens' tests read, and hand-built frames of the same
// layouts where the simulator answers from the state of its CAN bus or
// console.
void ScreenReplySeeds() {
  enum : uint8_t { kPwm = 1, kZeroSpeed = 2, kPct = 4, kAux = 8, kDualCan = 16, kSteer = 64, kOper = 128 };
  ScreenReplySeed("io-monitor", 0, kZeroSpeed, 0, 0,
                  {LiveFrame(0x65, 1, Sim_IoMonitorSampleBlock(SimIoStatus{}, false))});
  ScreenReplySeed("io-monitor-pwm", 0, kPwm | kZeroSpeed | kPct, 0, 0,
                  {LiveFrame(0x65, 1, Sim_IoMonitorSampleBlock(SimIoStatus{}, true))});
  ScreenReplySeed("chassis-can", 2, kAux, 0, 0, {LiveFrame(0x65, 1, Sim_ChassisCanSampleBlock(SimChassisCanSample{}))});
  ScreenReplySeed("chassis-can-pwm", 2, kAux | kPwm, 0, 0,
                  {LiveFrame(0x65, 1, Sim_ChassisCanSampleBlock(SimChassisCanSample{}, true))});
  ScreenReplySeed("can-spec-live", 3, kAux | kZeroSpeed | kDualCan | kSteer | kOper, 0, 0,
                  {LiveFrame(0x65, 1, Sim_CanLiveSampleBlock())});
  ScreenReplySeed("can-spec-live-plain", 3, 0, 0, 0, {LiveFrame(0x65, 1, Sim_CanLiveSampleBlock())});
  // The bus-speed sample: Dat1, Dat2, the activity, sixteen intervals of one
  // to five bit times of 500 kbit/s (96 counts of 1/48 us a bit) and the
  // spare word.
  Bytes timing = {0, 0};
  timing = Cat(timing, LowFirst(1));
  for (int i = 0; i < 16; ++i) timing = Cat(timing, LowFirst(static_cast<uint16_t>(96 * (1 + i % 5))));
  timing = Cat(timing, LowFirst(0));
  ScreenReplySeed("can-bus-speed", 4, 0, 0, 0, {LiveFrame(0x65, 0x1C, timing), LiveFrame(0x65, 0x1C, timing)});
  // The identifier list: frame byte 6 the count, 7-9 the status, the
  // identifiers from byte 11, 29 a block.
  const auto idBlock = [](uint8_t count, int first, int n) {
    Bytes b = {0, count, 0, 0, 0, 0};
    for (int i = 0; i < n; ++i) {
      const uint32_t id = 0x18FEF100u + static_cast<uint32_t>(first + i);
      b = Cat(b, {static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8), static_cast<uint8_t>(id >> 16),
                  static_cast<uint8_t>(id >> 24)});
    }
    return LiveFrame(0x65, 0x14, b);
  };
  ScreenReplySeed("can-decode-ids", 5, 0, 0, 0, {idBlock(6, 0, 6)});
  ScreenReplySeed("can-decode-ids-two-blocks", 5, 0, 0, 0, {idBlock(40, 0, 29), idBlock(40, 29, 11)});
  ScreenReplySeed("can-decode-ids-none", 5, 0, 0, 0, {LiveFrame(0x65, 0x14, {0, 0, 3, 128, 8, 0})});
  // A poll: the status at 7-9, the identifier's eight bytes at 15-22, the
  // period at 23-24.
  Bytes poll = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
  poll = Cat(poll, LowFirst(100));
  ScreenReplySeed("can-decode-poll", 6, 0, 0, 0, {LiveFrame(0x65, 0x1A, poll), LiveFrame(0x65, 0x1A, poll)});
  // The engine data monitors: an identification reply holding the
  // reference (through frame byte 100), then two live samples.
  Bytes reference(96, 0);
  reference[85 - 5 + 3] = 0x40;  // idle hours
  reference[89 - 5] = 0x07;  // the date: 2026-03-02
  reference[90 - 5] = 0xEA;
  reference[91 - 5] = 3;
  reference[92 - 5] = 2;
  reference[93 - 5 + 2] = 0x10;  // distance
  reference[97 - 5 + 3] = 0x20;  // fuel
  ScreenReplySeed("engine-monitors", 7, 0, 0, 0,
                  {LiveFrame(0x65, 0x80, reference), LiveFrame(0x65, 1, Sim_J1939LiveSampleBlock()),
                   LiveFrame(0x65, 1, Sim_J1939LiveSampleBlock())});
  ScreenReplySeed("tuning-window", 8, 0, 0, 1000, {LiveFrame(0x65, 1, Sim_LiveSampleBlock())});
  ScreenReplySeed("tuning-window-pwm", 8, kPwm, 0, 1000, {LiveFrame(0x65, 1, Sim_LiveSampleBlock())});
  ScreenReplySeed("discovery", 9, 0, 0, 150,
                  {LiveFrame(0xA1, 1, Sim_ZoneStateBlock()), LiveFrame(0xA1, 1, Sim_ZoneStateBlock())});
  ScreenReplySeed("discover-list", 10, 0, 0, 0,
                  {LiveFrame(0xA1, 1, Sim_TwoIdBlock()), LiveFrame(0xA1, 1, Sim_TwoIdBlock())});
  ScreenReplySeed("receiver-monitor", 11, 0, 10, 0x0A0A,
                  {LiveFrame(0xA1, 1, Sim_ZoneStateBlock()), LiveFrame(0xA1, 1, Sim_ZoneStateBlock())});
  // The console: a trace line, the frame that ends the trace, then the
  // status record of the code (layout A: 28 data bytes, B: 17).
  const std::string line = "+EVT+SCAN=1,2,3,aa:bb,Yard\r\n";
  const Bytes text(line.begin(), line.end());
  Bytes statusA(28, 0), statusB(17, 0);
  statusA[0] = 0x12;   // the module ID's first byte
  statusA[22] = 3;     // the month
  statusB[0] = 192;    // the IP address's first number
  statusB[16] = 1;     // connected
  ScreenReplySeed("trace-console-a", 12, 0, 1, 0,
                  {LiveFrame(0xBF, 0x10, text), LiveFrame(0xBF, 4, {}), LiveFrame(0xBF, 0x11, statusA)});
  ScreenReplySeed("trace-console-b", 12, 0, 3, 0, {LiveFrame(0xBF, 0x10, text), LiveFrame(0xBF, 0x11, statusB)});
  ScreenReplySeed("captures", 13, 0, 0, 0, {LiveFrame(0x65, 1, Sim_LiveSampleBlock())});
  ScreenReplySeed("captures-pwm", 13, kPwm | kPct, 1, 0, {LiveFrame(0x65, 1, Sim_LiveSampleBlock())});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS\n", argv[0]);
    return 2;
  }
  gCorpus = argv[1];
  for (const SimProfileInfo& p : Sim_ModuleProfiles()) {
    IdentificationSeed(p.name);
    ReplyDecoderSeeds(p.name);
    SimParserSeed(p.name);
  }
  TransactionSeeds();
  ScreenReplySeeds();
  Sim_Stop();
  std::printf("make_seeds: %d seeds written under %s\n", gWritten, gCorpus.c_str());
  return 0;
}
