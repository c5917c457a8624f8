// Fixture for the settings round trips through the simulator: PROGRAM's
// write of the image the validator built, with the Len of the block read,
// the read of the same block again, and the comparison of the decoded
// Current values with the New ones they came from.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "encode_fixture.h"
#include "sim/sim.h"

// One count of a 5 V, 1024-count input: the resolution of a voltage field.
constexpr Real kV = 5.0L / 1024.0L;

// One field compared after the read-back, to the resolution of its bytes.
struct RoundTripExpect {
  std::string name;
  std::function<Real()> read;  // the value after the read-back
  Real want;
  Real tol;
};

class RoundTripFixture : public EncodeTest {
 protected:
  // The read PROGRAM's pre-read makes: block 0 of address.
  static void ReadBlockAgain(uint8_t address) {
    gReqId = address;
    gReqIdSub = 0;
    gReqCmd = Cmd_ReadBlock.cmd;
    gReqCmdSub = Cmd_ReadBlock.cmdSub;
    gReqLen = 1;
    gReqDat1 = gReqDat2 = 0;
    Corvan_Transact(gFtHandle, gReqId, gReqIdSub, gReqCmd, gReqCmdSub, gReqLen, gReqDat1, gReqDat2, gReqOk);
    ASSERT_TRUE(Corvan_ReplyAccepted(Cmd_ReadBlock.cmd));
  }

  // Validator, write (Cmd 0xF0, CmdSub 0, Len of the read) and the read of
  // the same block again; the simulator must hold exactly the image sent and
  // the module must answer with the same ID sub-byte.
  static void WriteAndReadBack(uint8_t address, int32_t (*chk)(LinkBuf&)) {
    const uint8_t len = gReqLen;
    const uint8_t idSub = gReqIdSub;
    ASSERT_EQ(chk(gTxBuf), 1);
    ASSERT_TRUE(Msg_Recorded().empty()) << Msg_Recorded()[0].text;
    const std::vector<uint8_t> image(gTxBuf.begin() + 5, gTxBuf.begin() + 5 + len);
    uint8_t id = address, sub = 0, cmd = Cmd_WriteBlock.cmd, cmdSub = Cmd_WriteBlock.cmdSub, l = len;
    int32_t ok = 0;
    Corvan_TransactFixed(gFtHandle, id, sub, cmd, cmdSub, l, ok);
    ASSERT_EQ(ok, 1);
    ASSERT_EQ(Sim_Block(address, 0x00, 0), image);
    ReadBlockAgain(address);
    ASSERT_EQ(std::vector<uint8_t>(gRxBuf.begin() + 5, gRxBuf.begin() + 5 + len), image);
    ASSERT_EQ(gReqIdSub, idSub);
  }

  static void Check(const std::vector<RoundTripExpect>& list, const std::string& label = "") {
    for (const RoundTripExpect& e : list)
      EXPECT_NEAR(static_cast<double>(e.read()), static_cast<double>(e.want), static_cast<double>(e.tol))
          << label << (label.empty() ? "" : ": ") << e.name;
  }
  static Real Flag(int32_t v) { return v != 0 ? 1 : 0; }
  static Real Flag(Real v) { return v != 0 ? 1 : 0; }
};
