// The programmer port: argument checks of the dispatch, backend selection,
// and the libftdi backend on a machine without a programmer (the system
// says "No Corvan" and neither crashes nor waits).
#include <gtest/gtest.h>

#include "platform/sys/message_box.h"
#include "link/corvan_commands.h"
#include "platform/usb/ft_port.h"
#include "platform/usb/port_sim.h"
#include "sim/sim.h"

namespace {

// Checks that the port calls refuse bad arguments, that the backend switches between libftdi and
// the simulator, and that a search without a programmer fails cleanly with its message. SetUp puts
// the shared backend choice, message recorder and link state back to a known start, because they
// outlive a single test. TearDown stops the simulator before it selects libftdi again.
class PortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Port_UseLibftdi();
    Msg_ResetRecorder();
    Link_ResetState();
    Link_SetVersionLabelSink(nullptr);
  }
  void TearDown() override {
    Sim_Stop();  // also ends pacing
    Port_UseLibftdi();
  }
};

TEST_F(PortTest, BadArgumentsAreRefusedBeforeAnyBackend) {
  uint8_t b = 0;
  // The count starts at 7, so the 0 expected after the refused read must have been written by the
  // call.
  uint32_t n = 7;
  EXPECT_EQ(FT_Read(0, &b, 1, &n), FT_INVALID_HANDLE);
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(FT_Write(0, &b, 1, nullptr), FT_INVALID_HANDLE);
  EXPECT_EQ(FT_Close(0), FT_INVALID_HANDLE);
  EXPECT_EQ(FT_SetRts(0), FT_INVALID_HANDLE);
  EXPECT_EQ(FT_CreateDeviceInfoList(nullptr), FT_INVALID_PARAMETER);
  EXPECT_EQ(FT_OpenEx(nullptr, FT_OPEN_BY_DESCRIPTION, nullptr), FT_INVALID_PARAMETER);
  EXPECT_EQ(FT_GetModemStatus(5, nullptr), FT_INVALID_PARAMETER);
}

TEST_F(PortTest, SimulatorSelectionSwitchesBackends) {
  EXPECT_STREQ(Port_Backend().name, "libftdi");
  EXPECT_FALSE(Port_UseSimulator("no-such-module"));
  EXPECT_FALSE(Port_IsSimulated());
  ASSERT_TRUE(Port_UseSimulator("tessarin-gen1:g3"));
  EXPECT_TRUE(Port_IsSimulated());
  EXPECT_TRUE(PortSim_PacingOn());
  // Stopping the simulator both ends pacing and brings libftdi back; no separate backend selection
  // is made here.
  Sim_Stop();
  EXPECT_FALSE(PortSim_PacingOn());
  EXPECT_STREQ(Port_Backend().name, "libftdi");
}

TEST_F(PortTest, LibftdiWithoutAProgrammerFindsNoneAndSaysNoCorvan) {
  uint32_t n = 99;
  ASSERT_EQ(FT_CreateDeviceInfoList(&n), FT_OK);
  // The expectations below hold only with no device attached, so a machine that has one skips
  // them.
  if (n != 0) GTEST_SKIP() << "an FTDI device is attached to this machine";
  FT_HANDLE h = 0;
  EXPECT_EQ(FT_OpenEx("Corvan G3 Device Programmer", FT_OPEN_BY_DESCRIPTION, &h), FT_DEVICE_NOT_FOUND);
  EXPECT_EQ(h, 0u);
  EXPECT_EQ(FT_GetDeviceInfo(1234, nullptr, nullptr, nullptr, nullptr), FT_INVALID_HANDLE);

  EXPECT_EQ(Corvan_ProgrammerVersionText(), "No Corvan");
  EXPECT_FALSE(Corvan_Request(kAddrArdo, Cmd_ReadBlock, 1));
  EXPECT_EQ(Link_VersionLabelText(), "No Corvan");
  ASSERT_FALSE(Msg_Recorded().empty());
  EXPECT_EQ(Msg_Recorded()[0].text, "Corvan Programmer NOT Connected to this computer ");
}

}  // namespace
