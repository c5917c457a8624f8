// Fixture for the settings-decoder tests: every settings record, single
// field, feature flag and link global starts from zero, a simulator runs
// behind a Gen 2 programmer, and ReadBlock fetches a module's settings
// block into gRxBuf the way READ does.
#pragma once

#include "ident_fixture.h"
#include "link/corvan_commands.h"
#include "link/settings_decode.h"
#include "support/state_reset.h"

class DecodeTest : public IdentTest {
 protected:
  void SetUp() override {
    IdentTest::SetUp();
    ResetSettings();
  }

  static void ResetSettings() { TestState_ResetSettings(); }

  // Starts profile and reads block 0 of address (command 0x0F, sub-command
  // 0x00, length 1); the module's generation and structure generation are
  // set afterwards, as the identification would have set them.
  // With cut, the block holds only its first cut data bytes.
  void ReadBlock(const std::string& profile, uint8_t address, int32_t gen2, int32_t structNo, size_t cut = 0) {
    Start(profile);
    if (cut != 0) Shorten(address, cut);
    Open();
    gReqId = address;
    gReqIdSub = 0;
    gReqCmd = Cmd_ReadBlock.cmd;
    gReqCmdSub = Cmd_ReadBlock.cmdSub;
    gReqLen = 1;
    gReqDat1 = gReqDat2 = 0;
    Corvan_Transact(gFtHandle, gReqId, gReqIdSub, gReqCmd, gReqCmdSub, gReqLen, gReqDat1, gReqDat2, gReqOk);
    ASSERT_TRUE(Corvan_ReplyAccepted(Cmd_ReadBlock.cmd)) << profile;
    gGen2Product = gen2;
    gExtDataStructNo = structNo;
  }

  // Cuts the main block of address down to its first n data bytes.
  static void Shorten(uint8_t address, size_t n) {
    std::vector<uint8_t> d = Sim_Block(address, 0x00, 0);
    d.resize(n);
    Sim_SetBlock(address, 0x00, 0, d);
  }

  static Real V(uint32_t counts) { return static_cast<Real>(counts) / 1024.0L * 5.0L; }
};

constexpr double kEps = 1e-9;
