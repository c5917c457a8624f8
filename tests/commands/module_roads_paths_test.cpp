// The ways READ and PROGRAM end early or write nothing: no module, an
// unread identification block, an unclassified module, a retired
// idle-control application, a generation without a layout; and the request
// frames of the own-block reads.
#include "roads_fixture.h"

#include "app/main_commands.h"
#include "commands/program_writers.h"
#include "link/module_identity.h"
#include "settings/feature_flags.h"

namespace {

int gDescriptions = 0;

RoadScreens Counting() {
  RoadScreens s;
  s.Module_Description = [] { ++gDescriptions; };
  return s;
}

class RoadPaths : public RoadsTest {
 protected:
  using Frame = std::vector<uint8_t>;
  void SetUp() override {
    RoadsTest::SetUp();
    gDescriptions = 0;
  }
  static const Frame* Request(uint8_t address, uint8_t cmd, uint8_t cmdSub) {
    for (const auto& f : Sim_Received())
      if (f[0] == address && f[2] == cmd && f[3] == cmdSub) return &f;
    return nullptr;
  }
};

TEST_F(RoadPaths, ReadEndsEarlyAndSaysWhy) {
  struct Case {
    const char* profile;
    SimFaultKind fault;  // on the exchange given (0: none)
    int exchange;
    ReadResult result;
    int32_t products;
    int descriptions;
    std::vector<std::string> boxes;
  };
  const std::string kTimedOut = "The Control Unit timed out - Check Control Unit connection & cycle Ignition.  Code: 128";
  const Case cases[] = {
      // The identification block's read refused: every product is shown.
      {"ardo-s2-settings", SimFault_ReplyCode, 2, ReadResult::NoIdBlock, 0x1FF, 1, {kTimedOut}},
      // The module's own block refused: the settings stay cleared, no
      // description.
      {"ardo-s2-settings", SimFault_ReplyCode, 3, ReadResult::NoOwnBlock, 0x04, 0, {kTimedOut}},
      // A first-generation idle control for buses is no longer supported.
      {"idle-gen1", SimFault_ReplyCode, 0, ReadResult::RetiredIdleCtrl, 0x10, 0,
       {"This Version of Idle Control ECM is no longer supported. Please use Corvan version 5.06 "}},
      // An unclassified module: nothing read, the all-families line.
      {"unknown-module", SimFault_ReplyCode, 0, ReadResult::Done, 0x1FF, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile);
    Start(c.profile);
    gDescriptions = 0;
    if (c.exchange != 0) Sim_InjectFault(c.fault, c.exchange, 1, 0x80);
    EXPECT_EQ(Read_Module(Counting()), c.result);
    EXPECT_EQ(gProducts, c.products);
    EXPECT_EQ(gDescriptions, c.descriptions);
    EXPECT_EQ(Texts(), c.boxes);
  }
}

TEST_F(RoadPaths, ReadWithoutAModuleChangesNothing) {
  Start("no-module");
  gProducts = 0x04;
  EXPECT_EQ(Read_Module(Counting()), ReadResult::NoModule);
  EXPECT_EQ(gProducts, 0x04);
  EXPECT_EQ(gDescriptions, 0);
}

// PROGRAM of a module it can write no settings of ends in the failure
// message, names what was not written, and sends no settings block (the
// identification block of structure generation 2 goes first, as ever).
// With nothing read or opened since the start it writes nothing at all.
TEST_F(RoadPaths, ProgramThatWritesNothingSaysSo) {
  struct Case {
    const char* profile;
    int exchange;  // a refused exchange (0: none)
    const char* last;
    bool read = true;  // READ and COPY first
    bool readOnly = false;  // READ without the COPY
  };
  const Case cases[] = {
      // Structure generation 2 has no receiver or access-control layout of
      // its own module.
      {"receiver-s2-complete", 0, "Programming NOT Completed - Not Written: Receiver"},
      {"access-s2-complete", 0, "Programming NOT Completed - Not Written: Access Control"},
      {"unknown-module", 0,
       "Programming NOT Completed - Not Written: All Settings (the module is not one this program can program)"},
      {"ardo-s2-settings", 2, "Programming NOT Completed - Not Written: All Settings (the module was not identified)"},
      {"ardo-s2-settings", 0,
       "Programming NOT Completed - Not Written: All Settings (no settings were read or opened: READ the module or "
       "open its file)",
       false},
      // READ without COPY: the New column holds the start values still.
      {"ardo-s2-settings", 0,
       "Programming NOT Completed - Not Written: All Settings (the New settings were not copied from those read or "
       "opened: COPY, then PROGRAM)",
       false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile);
    FreshProgram();
    Start(c.profile);
    if (c.read || c.readOnly) {
      Read_Module(RoadScreens{});
      if (c.read) Main_Copy(0);
      Sim_ClearReceived();
      Msg_ResetRecorder();
    }
    gDescriptions = 0;
    if (c.exchange != 0) Sim_InjectFault(SimFault_ReplyCode, c.exchange, 1, 0x80);
    EXPECT_FALSE(Program_Module(Counting()));
    ASSERT_FALSE(Msg_Recorded().empty());
    EXPECT_EQ(Msg_Recorded().back().text, c.last);
    for (const Frame& w : Writes()) EXPECT_EQ(w[3], 0x80) << "only the identification block";
    if (!c.read) EXPECT_TRUE(Writes().empty()) << "start values written";
    EXPECT_EQ(gDescriptions, 1);
  }
}

TEST_F(RoadPaths, ProgramWithoutAModuleEndsWithTheLinksMessageAlone) {
  Start("no-module");
  EXPECT_FALSE(Program_Module(Counting()));
  EXPECT_EQ(Texts(), std::vector<std::string>{"Control Unit is not connected to Corvan, or Ignition is not turned ON.  "
                                              "Code: 130"});
  EXPECT_EQ(gDescriptions, 0);
}

// A rejected identification block is not written, PROGRAM goes on with the
// settings blocks, and the end says what was not written.
TEST_F(RoadPaths, RejectedIdentificationBlockIsNamedAndTheGroupsStillWritten) {
  Start("tessarin-s1-complete");
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
  Main_Copy(0);
  gArdoNew.ThrottleRampLimitEnabled = 0;
  gArdoNew.ThrottleTuning1Enabled = 1;
  gArdoNew.ThrottleTuning1SpeedRange1Hz = 0;
  Sim_ClearReceived();
  Msg_ResetRecorder();
  EXPECT_FALSE(Program_Module(RoadScreens{}));
  EXPECT_EQ(Request(0x6F, 0xF0, 0x80), nullptr);
  EXPECT_NE(Request(0x6F, 0xF0, 0x00), nullptr) << "the shift-lock block is written all the same";
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Invalid Speed Range 1 [Hz] - Throttle Tuning",
                                               "Programming NOT Completed - Not Written: Identification Block"}));
}

// The own-block reads of a telematics module of the extended structure:
// READ sends length 3 with third data byte 3, PROGRAM third data byte 1.
TEST_F(RoadPaths, TelematicsOwnBlockReadsCarryTheirThirdByte) {
  Start("bigquill-complete");
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
  const Frame* read = Request(0xBF, 0x0F, 0x00);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(*read, (Frame{0xBF, 0, 0x0F, 0, 3, 0, 0, 3}));
  Main_Copy(0);
  Sim_ClearReceived();
  EXPECT_TRUE(Program_Module(RoadScreens{})) << FirstText();
  const Frame* pre = Request(0xBF, 0x0F, 0x00);
  ASSERT_NE(pre, nullptr);
  EXPECT_EQ(*pre, (Frame{0xBF, 0, 0x0F, 0, 3, 0, 0, 1}));
}

}  // namespace
