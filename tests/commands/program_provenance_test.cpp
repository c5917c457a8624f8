// PROGRAM writes into a module only settings that are whole and made for
// it: a settings file of another module, family or layout, and a READ that
// did not finish, write nothing of the groups they do not hold whole or hold
// under other features, and "Not Written" names each such group with the
// reason. Two tables: a file of every complete module A into every complete
// module B, on both roads (READ B, Open, COPY, PROGRAM; and Open, COPY,
// PROGRAM in a freshly started program); and every exchange of the READ
// that PROGRAM makes first on the second road, with each of the simulator's
// fault kinds.
#include "roads_fixture.h"
#include "sim_fault_kinds.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <tuple>

#include "app/main_commands.h"
#include "commands/program_writers.h"
#include "settings/files/file_uncarried.h"
#include "settings/files/settings_file.h"
#include "support/complete_profiles.h"

// Both tables are sampled with a fixed seed (std::mt19937 of kSeed over the
// whole table, the first rows of the shuffle taken); the sanitized suite,
// where a row costs several times as much, takes fewer, over every third
// complete module.
#if defined(__SANITIZE_ADDRESS__)
#define CORVAN_PROVENANCE_SAMPLED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CORVAN_PROVENANCE_SAMPLED 1
#endif
#endif

namespace {

#ifdef CORVAN_PROVENANCE_SAMPLED
constexpr size_t kPairRows = 30, kFaultRows = 25, kProfileStep = 3;
#else
constexpr size_t kPairRows = 120, kFaultRows = 80, kProfileStep = 1;
#endif

std::vector<std::string> ProvenanceProfiles() {
  std::vector<std::string> p;
  for (size_t i = 0; i < complete::kProfiles.size(); i += kProfileStep) p.push_back(complete::kProfiles[i]);
  return p;
}
constexpr unsigned kSeed = 100;

// The not-written names of the groups, and the prefix of their fields in a
// snapshot (roads::TakeCurrent).
struct GroupName {
  int32_t bit;
  const char* name;
  const char* prefix;
};
const GroupName kGroups[] = {
    {kProductBitTessarin, "Shift Lock", "tess."},     {kProductBitArdo, "Speed Control", "ardo."},
    {kProductBitShutdown, "Shut Down", "sd."},        {kProductBitIdleCtrl, "Idle Control", "idle."},
    {kProductBitSpeedo, "Speedometer", "speedo."},    {kProductBitIrRf, "Receiver", "irrf."},
    {kProductBitAccessCtrl, "Access Control", "acc."}, {kProductBitTelematics, "Telematics", "telem."},
};

bool StartsWith(const std::string& s, const std::string& head) { return s.compare(0, head.size(), head) == 0; }


// The "Programming NOT Completed" messages among texts.
long Summaries(const std::vector<std::string>& texts) {
  return std::count_if(texts.begin(), texts.end(),
                       [](const std::string& t) { return StartsWith(t, "Programming NOT Completed"); });
}

enum class Road { AfterRead, FreshProgram };

struct RoadOutcome {
  bool ok = false;
  std::vector<std::string> texts, notWritten;
  size_t writes = 0;
  int32_t products = 0;                // module B's
  roads::Snapshot before, written, after;  // B as read first, the New settings PROGRAM had, B read after
};

class ProgramProvenance : public RoadsTest {
 protected:
  static void SetUpTestSuite() {
    char tmpl[] = "/tmp/corvan_provenance_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  static void TearDownTestSuite() {
    for (const auto& [profile, path] : files_) std::remove(path.c_str());
    files_.clear();
    rmdir(dir_.c_str());
  }

  // The settings file saved from profile after READ and COPY (made once).
  std::string FileOf(const std::string& profile) {
    auto it = files_.find(profile);
    if (it != files_.end()) return it->second;
    const std::string path = dir_ + "/" + complete::TestName(profile) + ".txt";
    FreshProgram();
    Start(profile);
    EXPECT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << profile << ": " << FirstText();
    Main_Copy(0);
    gSettingsFilePath = dir_ + "/truck.txt";
    EXPECT_TRUE(SettingsFile_Save(path, SysPath_AsTyped)) << profile << ": " << FirstText();
    files_[profile] = path;
    return path;
  }

  // A's file into module B by the road; what came of it.
  RoadOutcome Run(const std::string& a, const std::string& b, Road road) {
    const std::string file = FileOf(a);
    RoadOutcome o;
    FreshProgram();
    Start(b);
    EXPECT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << b;
    o.before = roads::TakeCurrent();
    o.products = gProducts;
    if (road == Road::FreshProgram) {
      FreshProgram();
      Start(b);
    }
    EXPECT_TRUE(SettingsFile_Open(file, 0, SysPath_AsTyped)) << FirstText();
    Main_Copy(0);
    Sim_ClearReceived();
    Msg_ResetRecorder();
    o.ok = Program_Module(RoadScreens{});
    o.texts = Texts();
    o.notWritten = ProgramJournal_NotWrittenList();
    o.writes = Writes().size();
    o.written = roads::TakeNewAsCurrent();
    Msg_ResetRecorder();
    EXPECT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
    o.after = roads::TakeCurrent();
    return o;
  }

  static std::string dir_;
  static std::map<std::string, std::string> files_;
};
std::string ProgramProvenance::dir_;
std::map<std::string, std::string> ProgramProvenance::files_;

std::string Joined(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& t : v) s += "[" + t + "] ";
  return s;
}

// Fields READ fills from a bit that PROGRAM writes from another New field:
// the receiver's convert switch (option bit 8).
const std::map<std::string, std::string> kReadAliases = {
    {"irrf.ConvertToZoneTransmitterDlg", "irrf.ONOFFSettingsConvertRecVrToR"},
    {"irrf.ONOFFSettingsConvertRecVrToR_2", "irrf.ONOFFSettingsConvertRecVrToR"},
};

// A module's own file: taken whole, or refused only for a group its
// structure generation has no layout of, never for what it was made from.
void ExpectOwnFileTaken(const RoadOutcome& o) {
  for (const std::string& n : o.notWritten) EXPECT_EQ(n.find("(the settings"), std::string::npos) << Joined(o.texts);
  EXPECT_EQ(o.ok, o.texts.empty()) << Joined(o.texts);
}

const char* RoadName(Road road) { return road == Road::AfterRead ? "READ B first" : "a freshly started program"; }

// The fields of the group of prefix that differ between two snapshots,
// leaving out those of skip.
std::vector<std::string> GroupDifferences(const roads::Snapshot& a, const roads::Snapshot& b, const std::string& prefix,
                                          const std::set<std::string>& skip = {}) {
  std::vector<std::string> d;
  for (const std::string& line : roads::Differences(a, b))
    if (StartsWith(line, prefix) && skip.count(line.substr(0, line.find(':'))) == 0) d.push_back(line);
  return d;
}

// Every complete module A's file into every complete module B, on both
// roads (a fixed sample of the rows, kPairRows, with the case of A = B for
// every B the sample takes): B keeps the values of every group that is not
// written, and where one is written each of its values is the New one (the
// file's) or the module's own (a module word the layout keeps);
// a group not written is named in the one "Not Written" message; a B whose
// every group is refused gets no write at all, its identification block
// included; no success box unless everything was written. A file of B
// itself goes in as ever: nothing refused for what it was made from.
TEST_F(ProgramProvenance, AFileGoesOnlyIntoTheModuleItWasMadeFor) {
  struct Row {
    size_t a, b;
    Road road;
  };
  const std::vector<std::string> all = ProvenanceProfiles();
  std::vector<Row> rows;
  for (Road road : {Road::AfterRead, Road::FreshProgram})
    for (size_t b = 0; b < all.size(); ++b)
      for (size_t a = 0; a < all.size(); ++a) rows.push_back({a, b, road});
  std::mt19937 rng(kSeed);
  std::shuffle(rows.begin(), rows.end(), rng);
  rows.resize(std::min(rows.size(), kPairRows));
  printf("pairs sampled with seed %u: %zu rows\n", kSeed, rows.size());

  // Per B and road: the fields its own file does not give back exactly
  // (READ after PROGRAM against the New values), taken from A = B.
  std::map<std::pair<size_t, Road>, std::set<std::string>> own;
  auto ownFile = [&](size_t b, Road road) -> const std::set<std::string>& {
    auto it = own.find({b, road});
    if (it != own.end()) return it->second;
    SCOPED_TRACE(all[b] + "'s own file, " + RoadName(road));
    const RoadOutcome o = Run(all[b], all[b], road);
    ExpectOwnFileTaken(o);
    std::set<std::string>& keys = own[{b, road}];
    for (const std::string& line : roads::Differences(o.written, o.after)) keys.insert(line.substr(0, line.find(':')));
    return keys;
  };

  // The module words no file line holds: PROGRAM builds them from the
  // settings it writes, or keeps the module's.
  std::set<std::string> moduleWords;
  for (const UncarriedMembers& m : SettingsFile_UncarriedMembers())
    for (std::string_view n : m.names) {
      std::string group(m.group);
      std::transform(group.begin(), group.end(), group.begin(), [](unsigned char ch) { return std::tolower(ch); });
      moduleWords.insert(group + "." + std::string(n));
    }

  for (const Row& r : rows) {
    const std::string& a = all[r.a];
    const std::string& b = all[r.b];
    SCOPED_TRACE(a + "'s file into " + b + ", " + RoadName(r.road));
    const RoadOutcome o = Run(a, b, r.road);
    if (a == b) ExpectOwnFileTaken(o);
    if (o.ok) {
      EXPECT_TRUE(o.texts.empty()) << "success after a message: " << Joined(o.texts);
    } else {
      EXPECT_EQ(Summaries(o.texts), 1) << Joined(o.texts);
    }
    bool allRefused = true;
    std::set<std::string> noise = moduleWords;
    bool ownTaken = false;
    for (const GroupName& g : kGroups) {
      if ((o.products & g.bit) == 0) continue;
      const bool named = std::any_of(o.notWritten.begin(), o.notWritten.end(), [&](const std::string& n) {
        return StartsWith(n, g.name) || StartsWith(n, "All Settings");
      });
      allRefused = allRefused && named;
      if (named) {
        EXPECT_EQ(GroupDifferences(o.before, o.after, g.prefix), std::vector<std::string>{})
            << g.name << " was not written, yet the module changed";
        continue;
      }
      if (!ownTaken) {
        const std::set<std::string>& keys = ownFile(r.b, r.road);
        noise.insert(keys.begin(), keys.end());
        ownTaken = true;
      }
      for (const std::string& line : GroupDifferences(o.written, o.after, g.prefix, noise)) {
        const std::string key = line.substr(0, line.find(':'));
        auto alias = kReadAliases.find(key);
        if (alias != kReadAliases.end() && o.after.at(key) == o.written.at(alias->second)) continue;
        EXPECT_EQ(o.after.at(key), o.before.at(key))
            << g.name << " was written with a value neither the file's nor the module's own: " << line;
      }
    }
    if (allRefused) EXPECT_EQ(o.writes, 0u) << "a module that takes nothing got a write: " << Joined(o.texts);
  }
}

// What the refusals say: the group and the reason, in one message, with
// nothing written. A file of voltage senders into a module of CAN senders,
// a file without the particulate filter into a module with it, a file of a
// speed control into a receiver, on both roads; the settings of a receiver
// read and copied, programmed into a speed control; a READ that lost an
// extension block, copied and programmed.
TEST_F(ProgramProvenance, EachRefusalNamesTheGroupAndWhy) {
  const std::string kHead = "Programming NOT Completed - Not Written: ";
  struct Case {
    const char* a;
    const char* b;
    std::string text;
  };
  const Case files[] = {
      {"shutdown-s1-complete", "shutdown-s1-can-complete",
       "Shut Down (the settings were saved from a module with voltage senders; this module has CAN senders)"},
      {"idle-s1-complete", "idle-s1-dpf-complete",
       "Idle Control (the settings were saved from a module with no particulate filter; this module has the "
       "particulate filter)"},
      {"ardo-s2-settings", "receiver-s1-complete",
       "Receiver (the settings opened hold none for this module: READ it first)"},
  };
  for (const Case& c : files)
    for (Road road : {Road::AfterRead, Road::FreshProgram}) {
      SCOPED_TRACE(std::string(c.a) + "'s file into " + c.b + ", " + RoadName(road));
      const RoadOutcome o = Run(c.a, c.b, road);
      EXPECT_FALSE(o.ok);
      EXPECT_EQ(o.texts, std::vector<std::string>{kHead + c.text});
      EXPECT_EQ(o.writes, 0u);
      EXPECT_EQ(roads::Differences(o.before, o.after), std::vector<std::string>{});
    }

  // Read and copied from another module.
  FreshProgram();
  Start("receiver-s1-complete");
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
  Main_Copy(0);
  Start("ardo-s2-settings");
  EXPECT_FALSE(Program_Module(RoadScreens{}));
  EXPECT_EQ(Texts(), std::vector<std::string>{kHead + "Speed Control (the settings were read from a module without it: "
                                                      "READ this module first), Speed Control Extension Blocks"});
  EXPECT_TRUE(Writes().empty());

  // A READ that lost extension block 2 (the fifth exchange, all three
  // attempts): the speed control is not whole.
  FreshProgram();
  Start("ardo-s2-settings");
  Sim_InjectFault(SimFault_Silence, 5, 3);
  EXPECT_EQ(Read_Module(RoadScreens{}), ReadResult::GroupsNotRead);
  Main_Copy(0);
  Msg_ResetRecorder();
  Sim_ClearReceived();
  EXPECT_FALSE(Program_Module(RoadScreens{}));
  EXPECT_EQ(Texts(), std::vector<std::string>{kHead + "Speed Control (it was not read whole: READ the module again), "
                                                      "Speed Control Extension Blocks"});
  EXPECT_TRUE(Writes().empty());
}

// Every exchange of the READ that PROGRAM makes first, in a freshly
// started program that opened the module's own file, with each of the
// simulator's fault kinds for that exchange's attempts (a fixed sample,
// kFaultRows, after two rows always run: extension block 2 of a speed
// control silent, and the own block of a BigQuill refused): nothing is
// written, one message says so, the New settings stay as they were, and
// the next PROGRAM after the fault clears gives what a PROGRAM without the
// fault gives.
TEST_F(ProgramProvenance, AFailedExchangeOfProgramsOwnReadWritesNothing) {
  using Module = std::map<std::tuple<uint8_t, uint8_t, uint16_t>, std::vector<uint8_t>>;
  auto moduleBytes = [] {
    Module m;
    for (const SimStoredBlock& b : Sim_StoredBlocks()) m[{b.address, b.cmdSub, b.number}] = b.data;
    return m;
  };
  // Fresh program, the profile's own file opened and copied.
  auto prepare = [&](const std::string& profile) {
    const std::string file = FileOf(profile);
    FreshProgram();
    Start(profile);
    EXPECT_TRUE(SettingsFile_Open(file, 0, SysPath_AsTyped)) << FirstText();
    Main_Copy(0);
    Sim_ClearReceived();
    Msg_ResetRecorder();
  };
  // Per profile: the exchanges of a READ and what READ finds after a
  // PROGRAM without a fault (none for a module PROGRAM cannot write).
  struct Clean {
    int exchanges = 0;
    bool programs = false;
    roads::Snapshot after;
  };
  std::map<std::string, Clean> clean;
  auto cleanOf = [&](const std::string& profile) -> const Clean& {
    auto it = clean.find(profile);
    if (it != clean.end()) return it->second;
    Clean& c = clean[profile];
    FreshProgram();
    Start(profile);
    Read_Module(RoadScreens{});
    c.exchanges = static_cast<int>(Sim_Received().size());
    prepare(profile);
    c.programs = Program_Module(RoadScreens{});
    Read_Module(RoadScreens{});
    c.after = roads::TakeCurrent();
    return c;
  };

  struct Row {
    std::string profile;
    const SweepFault* fault;
    int at;
  };
  std::vector<Row> rows;
  for (const std::string& p : ProvenanceProfiles())
    for (const SweepFault& f : kSweepFaults)
      for (int at = 1; at <= cleanOf(p).exchanges; ++at) rows.push_back({p, &f, at});
  std::mt19937 rng(kSeed);
  std::shuffle(rows.begin(), rows.end(), rng);
  rows.resize(std::min(rows.size(), kFaultRows));
  rows.insert(rows.begin(), {{"ardo-s2-settings", &kSweepFaults[0], 5}, {"bigquill-complete", &kSweepFaults[4], 3}});
  printf("faults sampled with seed %u: %zu rows\n", kSeed, rows.size());

  int fired = 0;
  for (const Row& r : rows) {
    const Clean& c = cleanOf(r.profile);
    if (!c.programs) continue;
    SCOPED_TRACE(r.profile + ", " + r.fault->name + " at exchange " + std::to_string(r.at) + " of PROGRAM's READ");
    prepare(r.profile);
    const Module before = moduleBytes();
    const roads::Snapshot newBefore = roads::TakeNew();
    Sim_InjectFault(r.fault->kind, r.at, r.fault->aloneCount, r.fault->code);
    const bool ok = Program_Module(RoadScreens{});
    if (Sim_FaultsFired() == 0) continue;
    ++fired;
    EXPECT_FALSE(ok);
    EXPECT_TRUE(Writes().empty());
    EXPECT_TRUE(moduleBytes() == before) << "the module changed";
    const std::vector<std::string> texts = Texts();
    EXPECT_EQ(Summaries(texts), gEcmReadIdError == 0 ? 1 : 0) << Joined(texts);
    EXPECT_EQ(roads::Differences(newBefore, roads::TakeNew()), std::vector<std::string>{})
        << "the New settings changed";
    if (r.fault->kind == SimFault_Unplugged) continue;  // the programmer stays out
    Sim_ClearFaults();
    Msg_ResetRecorder();
    EXPECT_TRUE(Program_Module(RoadScreens{})) << FirstText();
    Read_Module(RoadScreens{});
    EXPECT_EQ(roads::Differences(c.after, roads::TakeCurrent()), std::vector<std::string>{})
        << "the PROGRAM after the fault gave other values than one without it";
  }
  EXPECT_GT(fired, 0);
}

}  // namespace
