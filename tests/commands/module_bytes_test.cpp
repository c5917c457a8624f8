// READ, COPY, PROGRAM and READ again over every complete simulated module,
// nothing edited, once straight and once through a settings file saved and
// opened in between: PROGRAM gives the module back the bytes it had, but for
// the bytes that are recomputed from the settings (each listed per profile
// with the reason), so nothing of the module is lost or changed behind the
// user's back. A value the file carries with three decimals comes back to
// the count it was printed from.
#include "roads_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <set>
#include <sstream>

#include "app/main_commands.h"
#include "settings/files/settings_file.h"
#include "support/complete_profiles.h"

namespace {

// Bytes of one block that PROGRAM recomputes (frame numbering: data byte 0
// is frame byte 5, as the layouts count).
struct Recomputed {
  uint8_t address, cmdSub;
  uint16_t number;
  std::vector<int> bytes;
  const char* why;
};

struct BytesCase {
  const char* profile;
  bool programs;  // false: PROGRAM refuses (no layout to write) and writes nothing
  std::vector<Recomputed> recomputed;
  // Through a settings file besides: what the file carries otherwise than
  // the module holds it (a count that no voltage of the file gives back, a
  // date the reader sets).
  std::vector<Recomputed> fileRecomputed = {};
};

void PrintTo(const BytesCase& c, std::ostream* os) { *os << c.profile; }

std::string Key(uint8_t address, uint8_t cmdSub, uint16_t number) {
  std::ostringstream s;
  s << std::hex << "0x" << int(address) << "/0x" << int(cmdSub) << "/" << std::dec << number;
  return s.str();
}

using Module = std::map<std::string, std::vector<uint8_t>>;

Module ModuleBytes() {
  Module m;
  for (const SimStoredBlock& b : Sim_StoredBlocks()) m[Key(b.address, b.cmdSub, b.number)] = b.data;
  return m;
}

class ModuleRoundTripBytes : public RoadsTest, public ::testing::WithParamInterface<BytesCase> {
 protected:
  void TearDown() override {
    if (!file_.empty()) std::remove(file_.c_str());
    RoadsTest::TearDown();
  }

  // READ, COPY, (Save and Open a settings file, COPY,) PROGRAM and READ;
  // the bytes PROGRAM changed that the case does not list as recomputed.
  std::vector<std::string> ChangedBytes(bool throughFile) {
    const BytesCase& c = GetParam();
    Start(c.profile);
    EXPECT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
    const Module before = ModuleBytes();
    Main_Copy(0);
    if (throughFile) {
      char name[] = "/tmp/corvan_module_bytes_XXXXXX";
      const int fd = mkstemp(name);
      if (fd >= 0) close(fd);
      file_ = name;
      EXPECT_TRUE(SettingsFile_Save(file_, SysPath_AsTyped)) << FirstText();
      EXPECT_TRUE(SettingsFile_Open(file_, 0, SysPath_AsTyped)) << FirstText();
      Main_Copy(0);
    }
    Msg_ResetRecorder();
    EXPECT_EQ(Program_Module(RoadScreens{}), c.programs) << FirstText();
    if (c.programs) {
      EXPECT_TRUE(Msg_Recorded().empty()) << FirstText();
    }
    EXPECT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
    const Module after = ModuleBytes();

    std::map<std::string, std::set<int>> allowed;
    for (const Recomputed& r : c.recomputed)
      allowed[Key(r.address, r.cmdSub, r.number)].insert(r.bytes.begin(), r.bytes.end());
    if (throughFile)
      for (const Recomputed& r : c.fileRecomputed)
        allowed[Key(r.address, r.cmdSub, r.number)].insert(r.bytes.begin(), r.bytes.end());
    std::vector<std::string> changed;
    for (const auto& [key, was] : before) {
      auto it = after.find(key);
      if (it == after.end()) {
        changed.push_back(key + ": a block PROGRAM removed");
        continue;
      }
      const std::vector<uint8_t>& now = it->second;
      const size_t n = std::max(was.size(), now.size());
      for (size_t i = 0; i < n; ++i) {
        const int a = i < was.size() ? was[i] : -1, b = i < now.size() ? now[i] : -1;
        const int frameByte = static_cast<int>(i) + 5;
        if (a != b && allowed[key].count(frameByte) == 0) {
          std::ostringstream line;
          line << key << " byte " << frameByte << ": " << a << " -> " << b;
          changed.push_back(line.str());
        }
      }
    }
    for (const auto& [key, now] : after)
      if (before.count(key) == 0) changed.push_back(key + ": a block PROGRAM added");
    return changed;
  }

  static std::string Listed(const std::vector<std::string>& changed) {
    std::string list;
    for (const std::string& c : changed) list += "\n  " + c;
    return list;
  }

  std::string file_;
};

TEST_P(ModuleRoundTripBytes, ProgramAfterReadAndCopyChangesOnlyTheRecomputedBytes) {
  const std::vector<std::string> changed = ChangedBytes(false);
  EXPECT_TRUE(changed.empty()) << "bytes PROGRAM changed that are not recomputed:" << Listed(changed);
}

// The same through a settings file saved after the READ and opened again:
// what the file carries comes back, and what it does not carry keeps the
// values of the last READ, so PROGRAM writes the module's own.
TEST_P(ModuleRoundTripBytes, ProgramAfterSaveAndOpenChangesOnlyTheRecomputedBytes) {
  const std::vector<std::string> changed = ChangedBytes(true);
  EXPECT_TRUE(changed.empty()) << "bytes PROGRAM changed that are not recomputed:" << Listed(changed);
}

// Bytes from a to b.
std::vector<int> Span(int a, int b) {
  std::vector<int> v;
  for (int i = a; i <= b; ++i) v.push_back(i);
  return v;
}

// Reasons shared by several modules.
const char* const kOptionsRebuilt = "an option or fault word rebuilt from the settings: bits no setting feeds go out 0";
const char* const kToday = "the date of programming: today";
const char* const kMaintenanceStatus = "maintenance status: reading the file clears it";
const char* const kMaintenanceDueThroughFile =
    "maintenance due dates: the file carries no last reset date to count the counter from";

// The generation-2 speed-control main block of ardo-s2-settings and the T6
// truck: byte 126, where READ finds the network engine version, always goes
// out 0.
std::vector<Recomputed> Ardo2Blocks() { return {{0x65, 0x00, 0, {126}, "byte 126 always goes out 0"}}; }

// The same with the enhanced low forks: the enhanced CAN option word's bit
// 11 always goes out 1.
std::vector<Recomputed> ArdoEnhancedBlocks() {
  std::vector<Recomputed> r = Ardo2Blocks();
  r.push_back({0x65, 0x00, 0, {106}, "the enhanced CAN option word: bit 11 always goes out 1"});
  return r;
}

// The telematics text areas from the first at address first: READ trims the
// blanks at both ends of a slot's text, and the seeds hold the first slot's
// text with blanks around it.
std::vector<Recomputed> TextAreas(uint16_t first, int areas) {
  std::vector<Recomputed> r;
  for (int k = 0; k < areas; ++k)
    r.push_back({0xBF, 0x00, static_cast<uint16_t>(first + 96 * k), Span(5, 36),
                 "first text: READ trims the blanks at both ends of the slot's text"});
  return r;
}

std::vector<Recomputed> With(std::vector<Recomputed> a, const std::vector<Recomputed>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Per module, the bytes PROGRAM recomputes from the settings. The simulated
// modules hold values no settings page would write (option bits of absent
// features, APPS2 thresholds apart from their APPS1, fractions apart from
// their voltages), so these bytes come back as the settings make them.
const std::vector<BytesCase> kCases = {
    {"ardo-gen1-settings", true, {}},
    {"ardo-gen2-s0-settings", true, {},
     {{0x65, 0x80, 0, {53, 54}, "speed 3 APPS2: the file reader pairs it with its APPS1 on the calibration"}}},
    {"ardo-s1-settings", true,
     {{0x65, 0x00, 0, {11, 12}, "fault word bit 8: READ sets the fault flag from status bit 5"}}},
    {"ardo-s2-settings", true, Ardo2Blocks()},
    {"ardo-s2-enhanced", true, ArdoEnhancedBlocks()},
    {"tessarin-gen1-complete", true, {}},
    {"tessarin-gen2-complete", true, {}},
    {"tessarin-mast-limit-complete", true, {}},
    {"tessarin-mast-only-complete", true, {}},
    {"tessarin-eat-complete", true, {}},
    {"tessarin-wet-brake-complete", true, {}},
    {"tessarin-trans-brake-complete", true, {}},
    {"tessarin-soft-stop-complete", true, {}},
    {"tessarin-s1-complete", true,
     {{0x6F, 0x80, 0, {12, 13, 14}, "identification option word: bit 11 from the capability words"}}},
    {"tessarin-s2-complete", true, {{0x6F, 0x80, 0, Span(13, 16), kOptionsRebuilt}}},
    {"shutdown-gen1-complete", true, {}},
    {"shutdown-gen2-complete", true, {}},
    {"shutdown-s1-can-complete", true, {{0x84, 0x00, 0, Span(31, 34), kToday}}},
    {"shutdown-s1-complete", true, {{0x84, 0x00, 0, Span(31, 34), kToday}}},
    {"idle-gen15-complete", true, {{0x6F, 0x80, 0, {19}, "option byte: bit 3 always set"}}},
    {"idle-gen2-complete", true, {}},
    {"idle-s1-complete", true, {}},
    {"idle-s1-dpf-complete", true, {},
     {{0x82, 0x00, 0, Span(35, 36), "the trip counter: the file carries it for information only"},
      {0x82, 0x00, 0, Span(45, 46), "the regen counter: the same"}}},
    {"idle-s1-warmup-complete", true, {}},
    {"idle-s1-iso-complete", true, {}},
    {"speedo-gen1-complete", true, {}},
    {"receiver-s1-complete", true, {{0xA1, 0x00, 0, {8, 9, 10}, kOptionsRebuilt}}},
    {"receiver-s1-unconverted-complete", true, {}},
    {"receiver-s2-complete", false, {}},
    {"access-s1-complete", true, {},
     {{0xAB, 0x00, 0, Span(37, 40), "impact data edit date: the file reader dates it today"}}},
    {"access-s1-codes-complete", true, {},
     {{0xAB, 0x00, 0, Span(37, 40), "impact data edit date: the file reader dates it today"}}},
    {"access-s2-complete", false, {}},
    {"quillmini-complete", true,
     With({{0xBF, 0x00, 192, Span(30, 35), "module clock: taken only with the set-clock request"}},
          TextAreas(0xE0, 6)),
     {{0xBF, 0x00, 0, Span(29, 32), "impact edit date: the file reader dates it today"},
      {0xBF, 0x00, 192, {39, 40}, kMaintenanceStatus},
      {0xBF, 0x00, 200, Span(19, 32), kMaintenanceDueThroughFile}}},
    {"bigquill-complete", true,
     With({{0xAB, 0x00, 0, {57, 58}, "engine-running checklist items: the list's count less the engine-off items"},
           {0xBF, 0x00, 0, {13, 14}, "fault word: the impact second faults only with their first"},
           {0xBF, 0x00, 192, Span(30, 35), "module clock: taken only with the set-clock request"}},
          TextAreas(0x100, 8)),
     {{0xBF, 0x00, 0, Span(49, 52), "impact edit date: the file reader dates it today"},
      {0xBF, 0x00, 192, {39, 40}, kMaintenanceStatus},
      {0xBF, 0x00, 200, Span(19, 32), kMaintenanceDueThroughFile}}},
    {"ardo-t6-complete", true, With(Ardo2Blocks(), {{0x84, 0x00, 0, Span(43, 46), kToday}})},
};

INSTANTIATE_TEST_SUITE_P(Complete, ModuleRoundTripBytes, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BytesCase>& i) {
                           return complete::TestName(i.param.profile);
                         });

// The table above, the save/open round trip and the module round trip take
// every complete module: the list names each profile the simulator has.
TEST(CompleteProfiles, TheListNamesEveryCompleteModuleOfTheSimulator) {
  std::set<std::string> sim;
  for (const SimProfileInfo& p : Sim_ModuleProfiles()) {
    const std::string& n = p.name;
    const std::string end = "-complete";
    if ((n.size() > end.size() && n.compare(n.size() - end.size(), end.size(), end) == 0) ||
        std::find(complete::kSpeedControl.begin(), complete::kSpeedControl.end(), n) != complete::kSpeedControl.end())
      sim.insert(n);
  }
  EXPECT_EQ(std::set<std::string>(complete::kProfiles.begin(), complete::kProfiles.end()), sim);
  std::set<std::string> table;
  for (const BytesCase& c : kCases) table.insert(c.profile);
  EXPECT_EQ(table, sim) << "the module round trip";
}

}  // namespace

