// The fault loop: a READ-sized sequence (module id, identification block,
// eight blocks) and a block write, with each injected fault at exchange N
// for N = 1, 2, 3 ... until the fault no longer fires. A caller may see
// failure, or, where a retry recovered, success with the module's true
// data; never success with wrong data, and never success when the fault
// persists.
#include "link_fixture.h"

namespace {

// The sequence as a reading road runs it; false at the first failure.
// The data read must equal the module's store.
bool ReadSequence() {
  if (!Corvan_Request(kAddrProgrammer, Cmd_ReadModuleId, 1)) return false;
  if (gReqId != 0x5F) return false;
  if (!Corvan_Request(kAddrArdo, Cmd_ReadIdBlock, 1)) return false;
  if (std::vector<uint8_t>(gRxBuf.begin() + 5, gRxBuf.begin() + 5 + gReqLen) != Sim_Block(0x65, 0x80, 0))
    return false;
  for (uint8_t b = 0; b < 8; ++b) {
    if (!Corvan_Request(kAddrArdo, Cmd_ReadBlock, 3, b)) return false;
    std::vector<uint8_t> got(gRxBuf.begin() + 5, gRxBuf.begin() + 5 + gReqLen);
    EXPECT_EQ(got, Sim_Block(0x65, 0, b)) << "block " << int(b) << " accepted with wrong data";
    if (got != Sim_Block(0x65, 0, b)) return false;
  }
  return true;
}

bool WriteSequence() {
  if (!Corvan_Request(kAddrArdo, Cmd_ReadBlock, 3, 3)) return false;
  uint8_t len = gReqLen;
  for (int i = 15; i < 5 + len; ++i) gTxBuf[static_cast<size_t>(i)] = 0xC5;
  if (!Corvan_RequestFixed(kAddrArdo, Cmd_WriteBlock, len)) return false;
  return Sim_Block(0x65, 0, 3).at(20) == 0xC5;
}

struct FaultCase {
  SimFaultKind kind;
  const char* name;
  uint8_t code;
};

const FaultCase kFaults[] = {
    {SimFault_Unplugged, "unplugged", 0},   {SimFault_Silence, "silence", 0},
    {SimFault_ShortReply, "short", 0},      {SimFault_WrongEcho, "wrong echo", 0},
    {SimFault_ReplyCode, "code 0x80", 0x80}, {SimFault_ReplyCode, "code 0xFF", 0xFF},
    {SimFault_OverlongReply, "overlong", 0}, {SimFault_NoCts, "no CTS", 0},
};

class FaultLoop : public LinkTest {
 protected:
  // Runs seq with the fault at exchange n, count times; returns whether it
  // fired, and the outcome in ok.
  bool Run(bool (*seq)(), const FaultCase& f, int n, int count, bool& ok) {
    Start("ardo-gen2");
    Msg_ResetRecorder();
    gCorvanHighSpeed = 0;
    Sim_InjectFault(f.kind, n, count, f.code);
    ok = seq();
    return Sim_FaultsFired() > 0;
  }
};

TEST_F(FaultLoop, SingleFaultsNeverGiveWrongSuccess) {
  for (bool (*seq)() : {ReadSequence, WriteSequence}) {
    for (const FaultCase& f : kFaults) {
      for (int n = 1;; ++n) {
        bool ok = false;
        bool fired = Run(seq, f, n, 1, ok);
        if (!fired) {
          EXPECT_TRUE(ok) << f.name << ": the sequence fails without a fault";
          break;
        }
        // ok is allowed only where the sequence checked its data (above).
        if (f.kind == SimFault_Unplugged) {
          EXPECT_FALSE(ok) << f.name << " at " << n;
        }
        ASSERT_LT(n, 40) << f.name;
      }
    }
  }
}

TEST_F(FaultLoop, PersistentFaultsAlwaysFail) {
  for (bool (*seq)() : {ReadSequence, WriteSequence}) {
    for (const FaultCase& f : kFaults) {
      // The bulk write reads exactly 6 bytes whatever the length byte says:
      // an overlong length byte there does not touch the write.
      if (seq == WriteSequence && f.kind == SimFault_OverlongReply) continue;
      for (int n = 1;; ++n) {
        bool ok = true;
        bool fired = Run(seq, f, n, kSimFaultAlways, ok);
        if (!fired) break;
        EXPECT_FALSE(ok) << f.name << " from exchange " << n;
        ASSERT_LT(n, 40) << f.name;
      }
    }
  }
}

}  // namespace
