// The impact event log export against the simulator's event store at 0xAB:
// the refusals, the requests of both roads, the four event forms, the
// 1024-event cap, the file's layouts, and a failed read writing nothing.
#include "access_fixture.h"
#include "app/main_commands.h"
#include "commands/roads_fixture.h"
#include "screens/access/impact_export.h"
#include "sim/sim.h"

namespace {

class ImpactExport : public RoadsTest, protected AccessFiles {
 protected:
  void SetUp() override {
    RoadsTest::SetUp();
    Begin();
    ProgramFonts();
    Start("access-s1-complete");
    ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
    Main_Copy(0);
    Msg_ResetRecorder();
    Sim_ClearReceived();
  }
  void TearDown() override {
    End();
    RoadsTest::TearDown();
  }
  static void Flags(int telem, int codes, int codes2, int32_t count) {
    gPfAcc_ImpactSensorEnabled = 1;
    gPfTelem_BigQuill = telem;
    gPfAcc_ProgrammableAccessCodes = codes;
    gPfAcc_ProgrammableAccessCodes2 = codes2;
    gAccCur.ImpactEventCount = gAccNew.ImpactEventCount = count;
  }
  // Frame bytes 5 to 7 of every event read sent.
  static std::vector<std::vector<int>> Requests() {
    std::vector<std::vector<int>> r;
    for (const auto& f : Sim_Received())
      if (f[0] == 0xAB && f[2] == 0x0F && f[3] == 0x7F) r.push_back({f[5], f[6], f[7]});
    return r;
  }
  std::string Export() {
    const std::string path = dir_ + "/impacts.txt";
    UiTest_QueueFile(path);
    EXPECT_EQ(ImpactLog_Export(0), 1) << FirstText();
    return path;
  }
};

TEST_F(ImpactExport, RefusedWithoutAReadAndCopiedSensorOrEvents) {
  struct Case {
    int sensor;
    int32_t cur, now;
    const char* text;
  };
  static const Case kCases[] = {
      {0, 4, 4, "Make sure an Access CTRL ECM is connected, and data is read & copied into Corvan"},
      {1, 4, 5, "Make sure an Access CTRL ECM is connected, and data is read & copied into Corvan"},
      {1, 0, 0, "ECM does not have Impact/Reset data stored"},
  };
  for (const Case& c : kCases) {
    Msg_ResetRecorder();
    Flags(0, 1, 1, c.cur);
    gPfAcc_ImpactSensorEnabled = c.sensor;
    gAccNew.ImpactEventCount = c.now;
    EXPECT_EQ(ImpactLog_Export(0), 0);
    EXPECT_EQ(RoadsTest::Texts(), std::vector<std::string>{c.text});
  }
  EXPECT_TRUE(Requests().empty());
  EXPECT_TRUE(UiTest_FileDialogs().empty());
}

// One event of each form and road, read, decoded and written.
TEST_F(ImpactExport, TheFourEventFormsAreReadAndDecoded) {
  const SimImpactEvent e{0x0C01, 0x0102, 0x0A0B, 500, 25, 6, 30, 14, 5, 2, 1234};
  struct Case {
    const char* name;
    int telem, codes, codes2;
    SimImpactForm form;
    int step;
    ImpactEventRec want;
  };
  const Case kCases[] = {
      {"telematics", 1, 0, 0, SimImpactForm::Telematics16, 16, {0x0C01, 0, 0x0A0B, 500, 25, 6, 30, 14, 5, 2, 1234}},
      {"13-byte", 0, 1, 1, SimImpactForm::Codes13, 13, {0x0C01, 0, 0x0A0B, 500, 25, 6, 30, 14, 5, 0, 0}},
      {"11-byte codes", 0, 1, 0, SimImpactForm::Codes11, 11, {0x01, 0, 0x0A0B, 500, 25, 6, 30, 14, 5, 0, 0}},
      {"11-byte plain", 0, 0, 0, SimImpactForm::Plain11, 11, {0x01, 0x0102, 0x0B, 500, 25, 6, 30, 14, 5, 0, 0}},
      // 13-byte events without programmable codes: stepped 13, decoded plain.
      {"13-byte plain", 0, 0, 1, SimImpactForm::Plain11, 13, {0x01, 0x0102, 0x0B, 500, 25, 6, 30, 14, 5, 0, 0}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> store;
    for (int k = 0; k < 3; ++k) {
      auto b = Sim_ImpactEventBytes(e, c.form);
      b.resize(static_cast<size_t>(c.step), 0xEE);
      store.insert(store.end(), b.begin(), b.end());
    }
    Sim_SetImpactEvents(store);
    Flags(c.telem, c.codes, c.codes2, 3);
    Export();
    const ImpactEventRec& r = gImpactRecords20[3];
    EXPECT_EQ(r.EvCode, c.want.EvCode);
    EXPECT_EQ(r.EvExtra, c.want.EvExtra);
    EXPECT_EQ(r.EvFacility, c.want.EvFacility);
    EXPECT_EQ(r.EvCardId, c.want.EvCardId);
    EXPECT_EQ((std::vector<int>{r.EvYear, r.EvMonth, r.EvDay, r.EvHour, r.EvMinute}),
              (std::vector<int>{25, 6, 30, 14, 5}));
    EXPECT_EQ(r.EvAlarmKind, c.want.EvAlarmKind);
    EXPECT_EQ(r.EvData, c.want.EvData);
  }
}

TEST_F(ImpactExport, RequestsFollowTheRoadAndTheEventSize) {
  struct Case {
    int telem, codes2;
    int32_t count;
    std::vector<std::vector<int>> requests;
  };
  const Case kCases[] = {
      {1, 0, 7, {{0, 0, 0x70}, {0, 0x70, 0}}},               // a multiple of 7: the last asks for nothing
      {1, 0, 9, {{0, 0, 0x70}, {0, 0x70, 32}}},
      {0, 1, 10, {{0, 0, 3}, {0, 0x60, 3}}},                 // 130 bytes in 96-byte reads
      {0, 0, 1500, {}},                                      // 1024 read: 118 requests
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.count);
    Sim_ClearReceived();
    Flags(c.telem, 1, c.codes2, c.count);
    const auto lines = Lines(Export());
    if (c.count == 1500) {
      const auto r = Requests();
      ASSERT_EQ(r.size(), 118u);
      EXPECT_EQ(r.back(), (std::vector<int>{117 * 96 >> 8, 117 * 96 & 0xFF, 3}));
      EXPECT_EQ(lines[4], "     Logged Events: 1024");
      EXPECT_EQ(lines.size(), 8u + 1024u);
    } else {
      EXPECT_EQ(Requests(), c.requests);
      EXPECT_EQ(lines.size(), 8u + static_cast<size_t>(c.count));
    }
  }
}

TEST_F(ImpactExport, TheThreeLayouts) {
  const SimImpactEvent alarm{0x0C04, 0, 7, 500, 25, 150, 30, 14, 5, 2, 1234};
  Sim_SetImpactEvents(Sim_ImpactEventBytes(alarm, SimImpactForm::Telematics16));
  Flags(1, 0, 0, 1);
  auto lines = Lines(Export());
  EXPECT_EQ(lines[0], std::string(30, ' ') + "Event Log");
  EXPECT_EQ(lines[2], std::string(25, ' ') + "01-01-2024");
  EXPECT_EQ(lines[6].substr(0, 10), " User Code");
  EXPECT_EQ(lines[7].substr(0, 10), " ---------");
  EXPECT_EQ(lines[8].substr(14, 5), "Alarm");
  EXPECT_EQ(lines[8].substr(24, 9), "Oil Pres ");
  EXPECT_EQ(lines[8].substr(60, 3), "99-") << "a month above 99";

  SimImpactEvent impact{(12 << 3) | 1, 0, 7, 500, 25, 150, 30, 14, 5};
  Sim_SetImpactEvents(Sim_ImpactEventBytes(impact, SimImpactForm::Codes11));
  Flags(0, 1, 0, 1);
  lines = Lines(Export());
  EXPECT_EQ(lines[6].substr(15, 4), "Type");
  EXPECT_EQ(lines[8].substr(14, 8), "Impact  ");
  EXPECT_NE(lines[8].substr(0, 14).find("12"), std::string::npos) << lines[8];

  impact.code = (3 << 4) | 2;
  Sim_SetImpactEvents(Sim_ImpactEventBytes(impact, SimImpactForm::Plain11));
  Flags(0, 0, 0, 1);
  lines = Lines(Export());
  EXPECT_EQ(lines[6].substr(24, 5), "Extra");
  EXPECT_EQ(lines[8].substr(14, 8), "Operator");
  EXPECT_EQ(lines[8].substr(52, 4), "150-") << "the plain layout keeps the month";
}

// A read that fails part-way writes no file and offers none.
TEST_F(ImpactExport, AFailedReadWritesNoFile) {
  for (SimFaultKind fault : {SimFault_Silence, SimFault_ShortReply, SimFault_WrongEcho}) {
    SCOPED_TRACE(static_cast<int>(fault));
    Flags(0, 1, 1, 20);
    Sim_InjectFault(fault, 2, kSimFaultAlways);
    EXPECT_EQ(ImpactLog_Export(0), 0);
    Sim_ClearFaults();
    EXPECT_TRUE(UiTest_FileDialogs().empty());
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/impacts.txt"));
  }
}

}  // namespace
