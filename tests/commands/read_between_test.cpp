// A READ between COPY and PROGRAM: READ clears the Current side and leaves
// the New side alone (field_side.h), so READ, COPY, READ, PROGRAM writes what
// READ, COPY, PROGRAM writes over every complete simulated module, and the
// New settings after the second READ are those COPY made. A READ of another
// module of the same truck in between changes nothing PROGRAM writes, nor
// does a READ after a PROGRAM that failed half-way; the speed control's New
// I/O logic and options and the fuel figures stored for the next Save stay.
#include "roads_fixture.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/main_commands.h"
#include "settings/files/settings_file.h"
#include "settings/settings_records.h"
#include "support/complete_profiles.h"

namespace {

using Frames = std::vector<std::vector<uint8_t>>;

// Every New field: the New records and the single fields of the New side.
roads::Snapshot TakeNew() {
  static roads::Layout layout;
  return roads::Take(layout, [](auto& put) {
    roads::VisitRecords(put, false);
    Settings_VisitSingleFieldSides([&put](const char* n, const auto& f, FieldSide side) {
      if (side == FieldSide::New) put("single", n, f);
    });
  });
}

// The block writes of a PROGRAM, one line per frame, and the bytes in
// which two such lists differ.
std::string FrameDifferences(const Frames& want, const Frames& got) {
  std::ostringstream d;
  if (want.size() != got.size()) d << "\n  " << want.size() << " frames written, now " << got.size();
  for (size_t i = 0; i < want.size() && i < got.size(); ++i) {
    const auto& w = want[i];
    const auto& g = got[i];
    if (w.size() != g.size()) {
      d << "\n  frame " << i << ": " << w.size() << " bytes, now " << g.size();
      continue;
    }
    for (size_t k = 0; k < w.size(); ++k)
      if (w[k] != g[k])
        d << "\n  frame " << i << " (0x" << std::hex << int(w[0]) << "/0x" << int(w[3]) << std::dec << ") byte " << k
          << ": 0x" << std::hex << int(w[k]) << " -> 0x" << int(g[k]) << std::dec;
  }
  return d.str();
}

class ReadBetween : public RoadsTest, public ::testing::WithParamInterface<std::string> {
 protected:
  // READ and COPY of the profile in a freshly started program; the New
  // settings COPY left.
  roads::Snapshot ReadAndCopy(const std::string& profile) {
    FreshProgram();
    Start(profile);
    EXPECT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << profile << ": " << FirstText();
    Main_Copy(0);
    return TakeNew();
  }
  // PROGRAM; the frames it wrote and the messages it showed.
  Frames Program() {
    Sim_ClearReceived();
    Msg_ResetRecorder();
    Program_Module(RoadScreens{});
    programTexts_ = Texts();
    return Writes();
  }
  std::vector<std::string> programTexts_;
};

// READ, COPY, READ, PROGRAM writes what READ, COPY, PROGRAM writes, with
// the same messages, and the second READ leaves the New settings as COPY
// made them.
TEST_P(ReadBetween, ASecondReadChangesNothingProgramWrites) {
  const std::string profile = GetParam();
  ReadAndCopy(profile);
  const Frames plain = Program();
  const std::vector<std::string> plainTexts = programTexts_;

  const roads::Snapshot copied = ReadAndCopy(profile);
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
  std::string d;
  for (const std::string& x : roads::Differences(copied, TakeNew())) d += "\n  " + x;
  EXPECT_TRUE(d.empty()) << "New fields the second READ changed:" << d;
  const Frames got = Program();
  const std::string changed = FrameDifferences(plain, got);
  EXPECT_TRUE(changed.empty()) << "READ, COPY, READ, PROGRAM writes otherwise:" << changed;
  EXPECT_EQ(programTexts_, plainTexts);
}

INSTANTIATE_TEST_SUITE_P(Complete, ReadBetween, ::testing::ValuesIn(complete::kProfiles),
                         [](const ::testing::TestParamInfo<std::string>& i) { return complete::TestName(i.param); });

// The settings file Save writes now.
std::string SavedText() {
  char name[] = "/tmp/corvan_read_between_XXXXXX";
  const int fd = mkstemp(name);
  if (fd < 0) return "(no temporary file)";
  close(fd);
  const bool saved = SettingsFile_Save(name, SysPath_AsTyped);
  std::ifstream in(name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::remove(name);
  return saved ? text.str() : "(not saved)";
}

// The lines in which two settings files differ.
std::string SavedLineDifferences(const std::string& want, const std::string& got) {
  std::istringstream a(want), b(got);
  std::string la, lb, d;
  int n = 0;
  while (true) {
    const bool ha = static_cast<bool>(std::getline(a, la)), hb = static_cast<bool>(std::getline(b, lb));
    if (!ha && !hb) break;
    ++n;
    if (la != lb) d += "\n  line " + std::to_string(n) + ": " + la + " -> " + lb;
  }
  return d;
}

// READ, COPY, READ, Save writes the file READ, COPY, Save writes.
TEST_P(ReadBetween, ASecondReadChangesNothingSaveWrites) {
  const std::string profile = GetParam();
  ReadAndCopy(profile);
  const std::string plain = SavedText();
  ReadAndCopy(profile);
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
  const std::string d = SavedLineDifferences(plain, SavedText());
  EXPECT_TRUE(d.empty()) << "READ, COPY, READ, Save writes otherwise:" << d;
}

// The module bytes the simulator holds, by block.
std::map<std::string, std::vector<uint8_t>> StoredBytes() {
  std::map<std::string, std::vector<uint8_t>> m;
  for (const SimStoredBlock& b : Sim_StoredBlocks()) {
    std::ostringstream k;
    k << std::hex << "0x" << int(b.address) << "/0x" << int(b.cmdSub) << "/" << std::dec << b.number;
    m[k.str()] = b.data;
  }
  return m;
}

// Two other modules of the same truck for a profile: a zone receiver and a
// BigQuill, or a speed control in place of the profile's own kind.
std::vector<std::string> OthersOf(const std::string& profile) {
  std::vector<std::string> others;
  for (const char* o : {"receiver-s1-complete", "bigquill-complete", "ardo-s2-settings"})
    if (others.size() < 2 && profile != o) others.push_back(o);
  return others;
}

// READ, COPY, then a READ of another module of the same truck, then PROGRAM
// of the first: PROGRAM writes what READ, COPY, PROGRAM writes, with the
// same messages, and the module ends as the plain round left it: its next
// READ finds what READ after the plain round finds.
TEST_P(ReadBetween, AReadOfAnotherModuleChangesNothingProgramWrites) {
  const std::string profile = GetParam();
  ReadAndCopy(profile);
  const Frames plain = Program();
  const std::vector<std::string> plainTexts = programTexts_;
  const auto plainModule = StoredBytes();
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
  const roads::Snapshot read = roads::TakeCurrent();

  for (const std::string& other : OthersOf(profile)) {
    SCOPED_TRACE(other);
    const roads::Snapshot copied = ReadAndCopy(profile);
    Sim_Stop();
    Start(other);
    ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
    Sim_Stop();
    Start(profile);
    const Frames got = Program();
    const std::string changed = FrameDifferences(plain, got);
    EXPECT_TRUE(changed.empty()) << "READ, COPY, READ of " << other << ", PROGRAM writes otherwise:" << changed;
    EXPECT_EQ(programTexts_, plainTexts);
    EXPECT_TRUE(StoredBytes() == plainModule) << "the module's bytes";
    ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
    std::string d;
    for (const std::string& x : roads::Differences(read, roads::TakeCurrent())) d += "\n  " + x;
    EXPECT_TRUE(d.empty()) << "the next READ finds otherwise:" << d;
  }
}

// A PROGRAM that fails at one of its exchanges (early, half-way, at its
// last), then READ and PROGRAM: the READ leaves the New settings as the
// failed PROGRAM left them, and the second PROGRAM writes what READ, COPY, PROGRAM writes,
// with the same messages.
TEST_P(ReadBetween, AFailedProgramThenReadAndProgramWritesTheSame) {
  const std::string profile = GetParam();
  ReadAndCopy(profile);
  const int start = Sim_ExchangeCount();
  const Frames plain = Program();
  const std::vector<std::string> plainTexts = programTexts_;
  const int exchanges = Sim_ExchangeCount() - start;
  // A module whose settings no layout holds gets no write at all: there is
  // no PROGRAM to fail part-way.
  if (plain.empty()) return;
  ASSERT_GE(exchanges, 3);

  for (const int at : {2, 1 + exchanges / 2, exchanges}) {
    SCOPED_TRACE("the PROGRAM failed at exchange " + std::to_string(at) + " of " + std::to_string(exchanges));
    ReadAndCopy(profile);
    Sim_InjectFault(SimFault_ReplyCode, at, 1, 0x80);
    Program();
    EXPECT_EQ(Sim_FaultsFired(), 1);
    EXPECT_NE(programTexts_, plainTexts) << "the failed PROGRAM says so";
    Sim_ClearFaults();
    const roads::Snapshot before = TakeNew();
    ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
    std::string d;
    for (const std::string& x : roads::Differences(before, TakeNew())) d += "\n  " + x;
    EXPECT_TRUE(d.empty()) << "New fields the READ changed:" << d;
    const Frames got = Program();
    const std::string changed = FrameDifferences(plain, got);
    EXPECT_TRUE(changed.empty()) << "the PROGRAM after READ writes otherwise:" << changed;
    EXPECT_EQ(programTexts_, plainTexts);
  }
}

class ReadOfAnotherModule : public ReadBetween {};

// A zone receiver or a BigQuill of the same truck read between COPY and
// PROGRAM of the speed control: its New I/O logic structure and New I/O
// options stay, PROGRAM writes them, and the next READ finds them in the
// module (input devices 0xA3A2A1A0, logic flags 0xA5A4, I/O option byte 1
// 0x12).
TEST_F(ReadOfAnotherModule, KeepsTheSpeedControlsNewIoLogicAndOptions) {
  for (const char* other : {"receiver-s1-complete", "bigquill-complete"}) {
    SCOPED_TRACE(other);
    ReadAndCopy("ardo-s2-settings");
    const IoLogicRec logic = IoLogicBlock;
    const ByteBlock<20> options = gIoOptions;
    ASSERT_EQ(logic.InputDevice, static_cast<int32_t>(0xA3A2A1A0u));
    ASSERT_EQ(logic.LogicFlags, 0xA5A4u);
    ASSERT_EQ(options[1], 0x12u);
    Sim_Stop();
    Start(other);
    ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
    EXPECT_EQ(std::memcmp(&gIoLogicBlockNew, &logic, sizeof logic), 0) << "New I/O logic";
    EXPECT_EQ(gIoOptionsNew, options) << "New I/O options";
    Sim_Stop();
    Start("ardo-s2-settings");
    Program();
    ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
    EXPECT_EQ(IoLogicBlock.InputDevice, logic.InputDevice);
    EXPECT_EQ(IoLogicBlock.LogicFlags, logic.LogicFlags);
    EXPECT_EQ(gIoOptions[1], 0x12u);
  }
}

// The New column edited after COPY, before and after the READ of another
// module: PROGRAM writes both edits, the next READ finds them.
TEST_F(ReadOfAnotherModule, KeepsTheEditsMadeBeforeAndAfterIt) {
  ReadAndCopy("ardo-s2-settings");
  const Real wot = gWOTApps1V - 0.25L;
  const Real idle = gIdleApps1V + 0.25L;
  gWOTApps1V = wot;  // before the READ of the receiver
  Sim_Stop();
  Start("receiver-s1-complete");
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
  gIdleApps1V = idle;  // after it
  Sim_Stop();
  Start("ardo-s2-settings");
  Program();
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
  EXPECT_NEAR(static_cast<double>(gWOTApps1V), static_cast<double>(wot), 0.01);
  EXPECT_NEAR(static_cast<double>(gIdleApps1V), static_cast<double>(idle), 0.01);
}

// The fuel figures the engine-data screen stored for the next Save stay
// with their pending flag through a READ (of the module or of another), and
// Save writes them.
TEST_F(ReadOfAnotherModule, KeepsTheFuelFiguresStoredForTheNextSave) {
  for (const char* between : {"ardo-s2-settings", "receiver-s1-complete"}) {
    SCOPED_TRACE(between);
    ReadAndCopy("ardo-s2-settings");
    gArdo_G25DuneValeFuelMilage = 12.5L;
    gArdo_G25DuneValeCurrentIdleTime = 3.25L;
    gDuneValeStorePending = 1;
    Sim_Stop();
    Start(between);
    ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
    Sim_Stop();
    Start("ardo-s2-settings");
    ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
    EXPECT_EQ(gDuneValeStorePending, 1);
    EXPECT_EQ(gArdo_G25DuneValeFuelMilage, 12.5L);
    EXPECT_EQ(gArdo_G25DuneValeCurrentIdleTime, 3.25L);
    char name[] = "/tmp/corvan_fuel_figures_XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    close(fd);
    EXPECT_TRUE(SettingsFile_Save(name, SysPath_AsTyped)) << FirstText();
    std::ifstream in(name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::remove(name);
    EXPECT_NE(text.str().find("Rd1 G2.5 Dune Vale - Fuel Milage [mpg]: 12.500\r\n"), std::string::npos);
    EXPECT_NE(text.str().find("Rd1 G2.5 Dune Vale - Current Idle Time [Hours]: 3.250\r\n"), std::string::npos);
  }
}

}  // namespace
