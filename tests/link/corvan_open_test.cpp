// Programmer detection and opening against the simulated bus.
#include "link_fixture.h"

namespace {

// Runs Corvan_Open against simulated units on the bus and checks what it returns, how it
// classifies the programmer, which message boxes appear and what becomes of the handle. Start
// chooses the profile, Corvan_Open works on the global gFtHandle, and the PortSim calls show the
// line settings and the number of handles still open. The table covers a first open for each kind
// of unit; the single tests cover handles already held, unplugging and a bus that cannot be
// listed. Box texts are compared in full, including the trailing space.
const char* kNotConnected = "Corvan Programmer NOT Connected to this computer ";
const char* kGen1Unplug = "Please un-plug your Gen1 Corvan Now and obtain a Corvan_G3 or Gen2 Corvan";
const char* kUnknownUnplug = "Please un-plug your un-known Device Now and obtain a Corvan_G3 or Gen2 Corvan";

struct OpenCase {
  const char* programmer;
  int result;
  int g3, gen2, knownPid;
  uint32_t baud;
  // The texts in the order shown; an empty list means that the open must stay quiet.
  std::vector<std::string> boxes;
};

class CorvanOpenTable : public LinkTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(CorvanOpenTable, ClassifiesByProductIdChipAndDescription) {
  const OpenCase& c = GetParam();
  Start(std::string("ardo-gen2:") + c.programmer);
  EXPECT_EQ(Corvan_Open(gFtHandle), c.result);
  EXPECT_EQ(gCorvanG3, c.g3);
  EXPECT_EQ(gCorvanGen2, c.gen2);
  EXPECT_EQ(gCorvanKnownPid, c.knownPid);
  EXPECT_EQ(Texts(), c.boxes);
  // Line settings can only be asked of an open handle, so the baud of 0 in the failing rows is not
  // compared. A refusal must instead leave the handle at 0 and nothing open.
  if (c.result) {
    EXPECT_EQ(PortSim_HandleBaud(gFtHandle), c.baud);
    EXPECT_EQ(PortSim_HandleReadTimeout(gFtHandle), 3000u);
    EXPECT_TRUE(PortSim_HandleFlowRtsCts(gFtHandle));
  } else {
    EXPECT_EQ(gFtHandle, 0u);
    EXPECT_EQ(PortSim_OpenHandleCount(), 0);
  }
}

// With both kinds plugged in the G3 is chosen. A first-generation or unknown unit brings two
// boxes, the request to unplug it and then the not-connected text.
INSTANTIATE_TEST_SUITE_P(
    Programmers, CorvanOpenTable,
    ::testing::Values(OpenCase{"g3", 1, 1, 0, 1, 6000000, {}},
                      OpenCase{"gen2", 1, 0, 1, 0, 115200, {}},
                      OpenCase{"gen2-6001", 1, 0, 1, 1, 115200, {}},
                      OpenCase{"g3+gen2", 1, 1, 0, 1, 6000000, {}},
                      OpenCase{"gen1", 0, 0, 0, 0, 0, {kGen1Unplug, kNotConnected}},
                      OpenCase{"foreign", 0, 0, 0, 0, 0, {kUnknownUnplug, kNotConnected}},
                      OpenCase{"none", 0, 0, 0, 0, 0, {kNotConnected}}),
    [](const ::testing::TestParamInfo<OpenCase>& i) {
      // GoogleTest allows only letters, digits and underscores in these names, so g3+gen2 becomes
      // g3_gen2; the results must stay distinct.
      std::string n = i.param.programmer;
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(LinkTest, BoxesCarryTheirIconsAndTitles) {
  Start("ardo-gen2:gen1");
  Corvan_Open(gFtHandle);
  // Fatal on purpose: the lines below index both records.
  ASSERT_EQ(Msg_Recorded().size(), 2u);
  EXPECT_EQ(Msg_Recorded()[0].title, "");
  EXPECT_EQ(Msg_Recorded()[0].flags, unsigned{MsgBox_TaskModal});
  EXPECT_EQ(Msg_Recorded()[1].title, " ");
  EXPECT_EQ(Msg_Recorded()[1].flags, unsigned{MsgBox_IconError});
}

TEST_F(LinkTest, GenerationOneOpenedByDescriptionIsRefusedAndClosed) {
  // A first-generation chip that carries the Gen 2 description: it is
  // opened, proves to be generation 1 and is let go again.
  Start("ardo-gen2:none");
  // The profile starts with an empty bus, so this unit is the only one that can be found.
  Sim_AddUnit({0xD878, 0, "Corvan Device Programmer - Gen 2", SimProg_Gen1, 115200});
  EXPECT_EQ(Corvan_Open(gFtHandle), 0);
  // Just the one box: this refusal is not followed by the not-connected text, unlike the gen1 row
  // of the table.
  EXPECT_EQ(Texts(), std::vector<std::string>{
                         "You have a 1st Generation Corvan. This software requires a 2nd Generation Corvan"});
  EXPECT_EQ(Msg_Recorded()[0].flags, unsigned{MsgBox_IconExclamation});
  EXPECT_EQ(gFtHandle, 0u);
  EXPECT_EQ(PortSim_OpenHandleCount(), 0);
}

TEST_F(LinkTest, HeldProgrammerIsUsedWithoutRepeatingTheLineSetUp) {
  Start("ardo-gen2:gen2");
  ASSERT_EQ(Corvan_Open(gFtHandle), 1);
  FT_HANDLE first = gFtHandle;
  // Counted after the first open, so any line set-up made by the second call would show as a
  // difference.
  int setups = PortSim_LineSetupCount();
  gCorvanHighSpeed = 1;
  EXPECT_EQ(Corvan_Open(gFtHandle), 1);
  EXPECT_EQ(gFtHandle, first);
  EXPECT_EQ(PortSim_LineSetupCount(), setups);
  EXPECT_EQ(PortSim_HandleBaud(gFtHandle), 115200u);  // the new speed waits for a new open
  EXPECT_EQ(gCorvanGen2, 1);
}

TEST_F(LinkTest, ReplugOpensAnewAtTheNewSpeedAndClosesTheStaleHandle) {
  Start("ardo-gen2:gen2");
  ASSERT_EQ(Corvan_Open(gFtHandle), 1);
  FT_HANDLE first = gFtHandle;
  gCorvanHighSpeed = 1;
  Sim_Unplug(0);
  EXPECT_EQ(Corvan_Open(gFtHandle), 0);  // unplugged: nothing on the bus
  EXPECT_EQ(Texts(), std::vector<std::string>{kNotConnected});
  // The failed open has closed the stale handle as well, not just reported the missing programmer.
  EXPECT_EQ(PortSim_OpenHandleCount(), 0);
  Sim_Replug(0);
  int setups = PortSim_LineSetupCount();
  EXPECT_EQ(Corvan_Open(gFtHandle), 1);
  EXPECT_NE(gFtHandle, first);
  // A fresh open makes four line set-up calls; a new one added to the opening sequence changes
  // this number.
  EXPECT_EQ(PortSim_LineSetupCount(), setups + 4);
  EXPECT_EQ(PortSim_HandleBaud(gFtHandle), 2000000u);
  EXPECT_EQ(PortSim_OpenHandleCount(), 1);
}

TEST_F(LinkTest, StaleHandleIsClosedWhenTheProgrammerComesBackBetweenCalls) {
  Start("ardo-gen2:gen2");
  ASSERT_EQ(Corvan_Open(gFtHandle), 1);
  // No open is tried while the unit is away, so the next call finds a programmer on the bus and a
  // handle that is no longer good. A count of 1 shows that the old handle was closed before the
  // new one took its place.
  Sim_Unplug(0);
  Sim_Replug(0);
  EXPECT_EQ(Corvan_Open(gFtHandle), 1);
  EXPECT_EQ(PortSim_OpenHandleCount(), 1);
}

TEST_F(LinkTest, HeldDefaultPidDeviceWithoutTheGen2DescriptionIsRefused) {
  Start("ardo-gen2:foreign");
  // Opened directly through the driver, so Corvan_Open meets a handle it did not classify itself.
  // Only the not-connected box follows, without the unplug request of a first open.
  ASSERT_EQ(FT_OpenEx("FT232R USB UART", FT_OPEN_BY_DESCRIPTION, &gFtHandle), FT_OK);
  EXPECT_EQ(Corvan_Open(gFtHandle), 0);
  EXPECT_EQ(Texts(), std::vector<std::string>{kNotConnected});
}

TEST_F(LinkTest, HeldDefaultPidGen2IsAcceptedByItsDescription) {
  Start("ardo-gen2:gen2-6001");
  ASSERT_EQ(Corvan_Open(gFtHandle), 1);
  // The second call goes through the check of a held handle, which must reach the same
  // classification as the first open.
  EXPECT_EQ(Corvan_Open(gFtHandle), 1);
  EXPECT_EQ(gCorvanKnownPid, 1);
  EXPECT_EQ(gCorvanGen2, 1);
}

}  // namespace

namespace {

TEST_F(LinkTest, UnreachableBusIsReportedWithItsStatus) {
  PortSim_FailDeviceList(FT_IO_ERROR);
  EXPECT_EQ(Corvan_Open(gFtHandle), 0);
  // The 4 is the driver's FT_IO_ERROR status. The texts are compared before the request below, so
  // nothing it might show can mix in.
  EXPECT_EQ(Texts(), std::vector<std::string>{"Cannot Access USB Bus: 4"});
  EXPECT_EQ(Msg_Recorded()[0].flags, unsigned{MsgBox_IconError});
  EXPECT_FALSE(Corvan_Request(kAddrArdo, Cmd_ReadBlock, 1));
  EXPECT_EQ(Link_VersionLabelText(), "No Corvan");
}

}  // namespace
