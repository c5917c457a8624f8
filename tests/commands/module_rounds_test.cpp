// Programming a module again with what it holds changes nothing, round after
// round: over every complete simulated module, the first READ, COPY, PROGRAM
// and READ leaves every byte READ found (but for the stamped date, the bytes
// PROGRAM writes with a fixed value and the trimmed telematics texts);
// after it, two more plain rounds (COPY,
// PROGRAM, READ) leave every module byte as the first round left it; and three rounds through a settings file
// (Save As, Open, COPY, PROGRAM, READ) leave every byte too, but for the
// bytes the file's reader stamps (today's date) and those it gives back
// otherwise than the module held them, in the first of them. A
// value that drifts by one count at each PROGRAM or each file shows here as
// the bytes of the second round.
#include "roads_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <random>
#include <set>
#include <sstream>
#include <type_traits>

#include "app/main_commands.h"
#include "settings/files/file_reopen.h"
#include "settings/files/settings_file.h"
#include "support/complete_profiles.h"

namespace {

using RoundsModule = std::map<std::string, std::vector<uint8_t>>;

std::string RoundsKey(uint8_t address, uint8_t cmdSub, uint16_t number) {
  std::ostringstream s;
  s << std::hex << "0x" << int(address) << "/0x" << int(cmdSub) << "/" << std::dec << number;
  return s.str();
}

RoundsModule RoundsModuleBytes() {
  RoundsModule m;
  for (const SimStoredBlock& b : Sim_StoredBlocks()) m[RoundsKey(b.address, b.cmdSub, b.number)] = b.data;
  return m;
}

// Bytes of one block, by frame byte (data byte 0 is frame byte 5).
struct RoundsBytes {
  uint8_t address, cmdSub;
  uint16_t number;
  int first, last;
  const char* what;
  uint8_t bits = 0xFF;  // the bits of each byte the entry covers
};

// The bytes a round through a settings file stamps with today's date: the
// access-control section's reader dates the impact data it takes, and the
// telematics section's impact edit-date line does the same. The module's
// date of programming is stamped by the plain rounds already. The
// telematics section's reader also clears the module's maintenance status
// word after the last maintenance line, so the file's own maintenance
// intervals start with no interval due.
const std::vector<std::pair<std::string, std::vector<RoundsBytes>>> kRoundsStamped = {
    {"access-s1-complete", {{0xAB, 0x00, 0, 37, 40, "impact data edit date"}}},
    {"access-s1-codes-complete", {{0xAB, 0x00, 0, 37, 40, "impact data edit date"}}},
    {"quillmini-complete",
     {{0xBF, 0x00, 0, 29, 32, "impact parameters edit date"},
      {0xBF, 0x00, 192, 39, 40, "maintenance status, cleared by the file's reader"}}},
    {"bigquill-complete",
     {{0xBF, 0x00, 0, 49, 52, "impact parameters edit date"},
      {0xBF, 0x00, 192, 39, 40, "maintenance status, cleared by the file's reader"}}},
};

// Bytes a settings file gives back otherwise than the module holds them
// (docs/settings-file.md, kFileLosses): the first file round writes what the
// file gives back, the next rounds keep it. The speed-control reader pairs
// the APPS2 threshold of each speed with its APPS1 on the pedal calibration
// once the last threshold line is read, before the electronic-throttle
// block has given the idle switch: a module whose speed 3 APPS2 is not that
// pairing gets the pairing.
const std::vector<std::pair<std::string, std::vector<RoundsBytes>>> kRoundsFileLosses = {
    {"ardo-gen2-s0-settings", {{0x65, 0x80, 0, 53, 54, "speed 3 APPS2: the reader pairs it with its APPS1"}}},
};

// The bytes each PROGRAM stamps, which the first round therefore changes:
// the shut-down module's date of programming (structure 1, frame bytes
// 31-34, and structure 2, frame bytes 43-46: month, day and the four-digit
// year, today's).
const std::vector<std::pair<std::string, std::vector<RoundsBytes>>> kFirstRoundStamped = {
    {"shutdown-s1-complete", {{0x84, 0x00, 0, 31, 34, "date of programming"}}},
    {"shutdown-s1-can-complete", {{0x84, 0x00, 0, 31, 34, "date of programming"}}},
    {"ardo-t6-complete", {{0x84, 0x00, 0, 43, 46, "date of programming"}}},
};

// The bytes PROGRAM writes as its layout makes them, whatever the module
// held there, so that the first round changes them: the speed-control main
// block of structure generation 2 sends 0 at byte 126, where READ finds the
// network engine version, and sets bit 11 of the CAN option word's
// enhanced form (frame byte 106), which READ takes as "no maximum speed";
// structure generation 1 sends the fault flag at bit 8 of its fault word
// (frame bytes 11-12), which READ sets from bit 8 or from the fault of bit
// 5. Bits an encoder sets whatever the module held: in the identification
// option word of the structure-1 shift lock bit 11 (wide-band speed input)
// whenever the module has the group's capability word, in that of the
// structure-2 shift lock the traction bits of speeds 1 to 4 (3-5 and 12)
// whenever it has Gen 2 traction without smoothing, and bit 3 of the
// first-generation idle control's option byte always. In the structure-2
// shift lock the traction switch (bit 0) too: READ takes it from the own
// block and from this word, and PROGRAM sends the one switch in both; and
// bit 11 as in the structure-1 one. An entry covers only the bits it names.
constexpr const char* kNetworkEngine = "network engine version: the main block goes out with 0 there";
const std::vector<std::pair<std::string, std::vector<RoundsBytes>>> kFirstRoundFixed = {
    {"ardo-s1-settings",
     {{0x65, 0x00, 0, 11, 11, "fault word bit 8: the fault flag, which READ takes from bit 5", 0x01}}},
    {"ardo-s2-settings", {{0x65, 0x00, 0, 126, 126, kNetworkEngine}}},
    {"ardo-t6-complete", {{0x65, 0x00, 0, 126, 126, kNetworkEngine}}},
    {"ardo-s2-enhanced",
     {{0x65, 0x00, 0, 106, 106, "enhanced CAN option word: bit 11 always goes out set", 0x08},
      {0x65, 0x00, 0, 126, 126, kNetworkEngine}}},
    {"tessarin-s1-complete", {{0x6F, 0x80, 0, 13, 13, "identification option word bit 11", 0x08}}},
    {"tessarin-s2-complete",
     {{0x6F, 0x80, 0, 13, 13, "identification option word bits 0 (traction, sent alike in the own block) and 3-5",
       0x39},
      {0x6F, 0x80, 0, 14, 14, "identification option word bits 11 and 12", 0x18}}},
    {"idle-gen15-complete", {{0x6F, 0x80, 0, 19, 19, "option byte bit 3", 0x08}}},
};

// The bytes the first PROGRAM rewrites because READ takes a telematics
// text without the blanks around it and PROGRAM sends the text as READ
// left it: the seeds hold the first text of each text area with blanks
// around it ("  T4.0 "), which the module then holds as "T4.0".
constexpr const char* kTrimmed = "text slot 1: the blanks around the text trimmed";
const std::vector<std::pair<std::string, std::vector<RoundsBytes>>> kFirstRoundTrimmed = {
    {"quillmini-complete",
     {{0xBF, 0x00, 224, 5, 11, kTrimmed},
      {0xBF, 0x00, 320, 5, 11, kTrimmed},
      {0xBF, 0x00, 416, 5, 11, kTrimmed},
      {0xBF, 0x00, 512, 5, 11, kTrimmed},
      {0xBF, 0x00, 608, 5, 11, kTrimmed},
      {0xBF, 0x00, 704, 5, 11, kTrimmed}}},
    {"bigquill-complete",
     {{0xBF, 0x00, 256, 5, 11, kTrimmed},
      {0xBF, 0x00, 352, 5, 11, kTrimmed},
      {0xBF, 0x00, 448, 5, 11, kTrimmed},
      {0xBF, 0x00, 544, 5, 11, kTrimmed},
      {0xBF, 0x00, 640, 5, 11, kTrimmed},
      {0xBF, 0x00, 736, 5, 11, kTrimmed},
      {0xBF, 0x00, 832, 5, 12, kTrimmed},
      {0xBF, 0x00, 928, 5, 12, kTrimmed}}},
};

// Whether the table lists the frame byte for the profile, and with
// `changed` (the bits that differ) whether the entry covers all of them.
bool RoundsListed(const std::vector<std::pair<std::string, std::vector<RoundsBytes>>>& table,
                  const std::string& profile, const std::string& key, int frameByte, int changed = 0xFF) {
  for (const auto& [p, list] : table)
    if (p == profile)
      for (const RoundsBytes& b : list)
        if (RoundsKey(b.address, b.cmdSub, b.number) == key && frameByte >= b.first && frameByte <= b.last &&
            (changed & ~b.bits & 0xFF) == 0)
          return true;
  return false;
}

// The rounds on one module (profile_), with the files they write.
class ModuleRoundsBase : public RoadsTest {
 protected:
  void SetUp() override {
    RoadsTest::SetUp();
    char tmpl[] = "/tmp/corvan_module_rounds_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    for (const std::string& f : files_) std::remove(f.c_str());
    rmdir(dir_.c_str());
    RoadsTest::TearDown();
  }

  // COPY, PROGRAM and READ; false when PROGRAM refuses (a module without a
  // layout to write).
  bool PlainRound() {
    Main_Copy(0);
    Msg_ResetRecorder();
    const bool programmed = Program_Module(RoadScreens{});
    if (programmed) {
      EXPECT_TRUE(Msg_Recorded().empty()) << FirstText();
    }
    EXPECT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
    return programmed;
  }

  // Save As, Open, COPY, PROGRAM and READ.
  void FileRound(int n) {
    const std::string path = dir_ + "/round" + std::to_string(n) + ".txt";
    files_.push_back(path);
    EXPECT_TRUE(SettingsFile_Save(path, SysPath_AsTyped)) << FirstText();
    Msg_ResetRecorder();
    EXPECT_TRUE(SettingsFile_Open(path, 0, SysPath_AsTyped)) << FirstText();
    EXPECT_TRUE(Msg_Recorded().empty()) << "opening round " << n << ": " << FirstText();
    PlainRound();
  }

  // The bytes that differ between two images of the module, but for those
  // the exception tables list for this profile.
  std::vector<std::string> Changed(const RoundsModule& was, const RoundsModule& now, bool allowStamped,
                                   bool firstRound = false) const {
    const std::string& profile = profile_;
    std::vector<std::string> changed;
    for (const auto& [key, a] : was) {
      auto it = now.find(key);
      if (it == now.end()) {
        changed.push_back(key + ": gone");
        continue;
      }
      const std::vector<uint8_t>& b = it->second;
      for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const int x = i < a.size() ? a[i] : -1, y = i < b.size() ? b[i] : -1;
        const int frameByte = static_cast<int>(i) + 5;
        if (x == y) continue;
        if (firstRound && (RoundsListed(kFirstRoundStamped, profile, key, frameByte) ||
                           RoundsListed(kFirstRoundFixed, profile, key, frameByte, x ^ y) ||
                           RoundsListed(kFirstRoundTrimmed, profile, key, frameByte)))
          continue;
        if (allowStamped && (RoundsListed(kRoundsStamped, profile, key, frameByte) ||
                             RoundsListed(kRoundsFileLosses, profile, key, frameByte)))
          continue;
        std::ostringstream line;
        line << key << " byte " << frameByte << ": " << x << " -> " << y;
        changed.push_back(line.str());
      }
    }
    for (const auto& [key, b] : now)
      if (was.count(key) == 0) changed.push_back(key + ": added");
    return changed;
  }

  static std::string Lines(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& l : v) s += "\n  " + l;
    return s;
  }

  std::string profile_;
  std::string dir_;
  std::vector<std::string> files_;
};

class ModuleRounds : public ModuleRoundsBase, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    ModuleRoundsBase::SetUp();
    profile_ = GetParam();
  }
};

TEST_P(ModuleRounds, MoreRoundsChangeNoModuleByte) {
  Start(GetParam());
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
  const RoundsModule held = RoundsModuleBytes();
  PlainRound();
  const RoundsModule first = RoundsModuleBytes();
  EXPECT_TRUE(Changed(held, first, false, true).empty())
      << "plain round 1 changed:" << Lines(Changed(held, first, false, true));
  for (int round = 2; round <= 3; ++round) {
    PlainRound();
    EXPECT_TRUE(Changed(first, RoundsModuleBytes(), false).empty())
        << "plain round " << round << " changed:" << Lines(Changed(first, RoundsModuleBytes(), false));
  }
  RoundsModule last = RoundsModuleBytes();
  for (int round = 1; round <= 3; ++round) {
    FileRound(round);
    const RoundsModule now = RoundsModuleBytes();
    const std::vector<std::string> changed = Changed(last, now, round == 1);
    EXPECT_TRUE(changed.empty()) << "file round " << round << " changed:" << Lines(changed);
    last = now;
  }
}

// A file saved from a module and opened in a program started afresh (no
// READ since): COPY and PROGRAM give the module back every byte, but for
// those the first round stamps or makes as its layout does and those a
// file round stamps. What the file does not carry comes from the module
// PROGRAM writes, not from the program's start values.
TEST_P(ModuleRounds, AFileOpenedInAFreshProgramGivesTheModuleItsOwnBytes) {
  Start(GetParam());
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
  const RoundsModule held = RoundsModuleBytes();
  const std::string path = dir_ + "/fresh.txt";
  files_.push_back(path);
  Main_Copy(0);
  ASSERT_TRUE(SettingsFile_Save(path, SysPath_AsTyped)) << FirstText();
  FreshProgram();
  Start(GetParam());  // the same module, as it was read
  ASSERT_EQ(RoundsModuleBytes(), held);
  ASSERT_TRUE(SettingsFile_Open(path, 0, SysPath_AsTyped)) << FirstText();
  Main_Copy(0);
  Msg_ResetRecorder();
  const bool programmed = Program_Module(RoadScreens{});
  if (programmed) {
    EXPECT_TRUE(Msg_Recorded().empty()) << FirstText();
  }
  const std::vector<std::string> changed = Changed(held, RoundsModuleBytes(), true, true);
  EXPECT_TRUE(changed.empty()) << "Open in a fresh program, COPY, PROGRAM changed:" << Lines(changed);
}

INSTANTIATE_TEST_SUITE_P(Complete, ModuleRounds, ::testing::ValuesIn(complete::kProfiles),
                         [](const ::testing::TestParamInfo<std::string>& i) { return complete::TestName(i.param); });

}  // namespace

namespace {

// Values a settings file of the module's family carries no line for, held
// other than the profiles hold them (0): the speed-sensor signal of the
// identification block (frame byte 8), which only the speedometer,
// speed-control and shift-lock sections carry, and the impact-sensor
// configuration of the structure-2 shift lock's identification block
// (frame bytes 73-92: flags, orientation, thresholds, compensation, soft
// impacts per minute, horn times), which only the speed-control and
// telematics sections carry. A round through the file after a READ gives
// them back as the module held them.
struct UncarriedBytesCase {
  const char* profile;
  uint8_t address;
  int first;  // frame byte
  std::vector<uint8_t> bytes;
};

void PrintTo(const UncarriedBytesCase& c, std::ostream* os) { *os << c.profile << " byte " << c.first; }

const UncarriedBytesCase kUncarriedBytesCases[] = {
    {"access-s1-complete", 0xAB, 8, {0x2A}},
    {"shutdown-s1-can-complete", 0x84, 8, {0x2A}},
    {"idle-s1-dpf-complete", 0x82, 8, {0x2A}},
    {"idle-s1-warmup-complete", 0x82, 8, {0x2A}},
    {"quillmini-complete", 0xBF, 8, {0x2A}},
    {"tessarin-s2-complete",
     0x6F,
     73,
     {0x7E, 0x00, 0x02, 0x00, 0x2C, 0x01, 0xC8, 0x00, 0xF0, 0xFF, 0x96, 0x00, 0x64, 0x00, 0x05, 0x00, 0x14, 0x00,
      0x1E, 0x00}},
};

class UncarriedBytes : public ModuleRoundsBase, public ::testing::WithParamInterface<UncarriedBytesCase> {};

TEST_P(UncarriedBytes, ARoundThroughTheFileGivesThemBack) {
  const UncarriedBytesCase c = GetParam();
  profile_ = c.profile;
  Start(c.profile);
  std::vector<uint8_t> block = Sim_Block(c.address, 0x80, 0);
  ASSERT_GE(block.size(), c.first - 5 + c.bytes.size());
  std::copy(c.bytes.begin(), c.bytes.end(), block.begin() + (c.first - 5));
  Sim_SetBlock(c.address, 0x80, 0, block);
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
  Main_Copy(0);
  FileRound(1);
  const std::vector<uint8_t> now = Sim_Block(c.address, 0x80, 0);
  ASSERT_GE(now.size(), c.first - 5 + c.bytes.size());
  EXPECT_EQ(std::vector<uint8_t>(now.begin() + (c.first - 5), now.begin() + (c.first - 5 + c.bytes.size())), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Held, UncarriedBytes, ::testing::ValuesIn(kUncarriedBytesCases),
                         [](const ::testing::TestParamInfo<UncarriedBytesCase>& i) {
                           return complete::TestName(i.param.profile);
                         });

}  // namespace

// ---- Modules holding other values ----

namespace {

// A scaled field of a New record that a variant moves.
struct VariantField {
  std::string name;  // group.member, as roads::TakeCurrent names it
  Real* real;        // a scaled value, or
  int32_t* count;    // a whole number: a count, a period, a time
};

// The fields a round through a settings file gives back otherwise than a
// module holding other values held them (docs/settings-file.md): the
// speed-control reader pairs each speed's APPS2 threshold with its APPS1 on
// the pedal calibration after the last threshold line, so a module whose
// APPS2 is not that pairing gets the pairing from the file. A file round
// that moves module bytes passes while every Current field it moves (READ
// before against READ after) is one of these; the plain rounds move none.
const std::set<std::string> kVariantFileLosses = {
    "ardo.SpeedLimit1Apps2V",
    "ardo.SpeedLimit2Apps2V",
    "ardo.SpeedLimit3Apps2V",
    "ardo.SpeedLimit4Apps2V",
};

// Whole numbers whose field holds less than an int: a variant moves them
// only within what READ can show.
const std::vector<std::pair<std::string, int32_t>> kVariantCountMax = {
    {"ardo.Xds2CAN1QuillZoneSlaveNoWFault", 15},  // bits 4-7 of the status word
};

// Every Current field (roads::TakeCurrent) and the shared inputs and
// single fields READ fills: a byte a road moves shows as the value it
// moves, whichever of them holds it.
roads::Snapshot VariantValues() {
  roads::Snapshot s = roads::TakeCurrent();
  SharedInput_VisitFields([&s](const char* n, const auto& f) { s[std::string("shared.") + n] = roads::Text(f); });
  Settings_VisitSingleFieldSides([&s](const char* n, const auto& f, FieldSide side) {
    if (side != FieldSide::New) s[std::string("single.") + n] = roads::Text(f);
  });
  return s;
}

// The real-valued fields of the New records of the groups the module in
// hand carries, but for those held at 0 (mostly a feature that is off).
std::vector<VariantField> VariantFields() {
  std::vector<VariantField> fields;
  auto take = [&fields](const char* group, int32_t bit) {
    return [&fields, group, bit](const char* n, auto& f) {
      using T = std::remove_reference_t<decltype(f)>;
      if ((gProducts & bit) == 0) return;
      if constexpr (std::is_same_v<T, Real>) {
        if (f != 0 && std::isfinite(f)) fields.push_back({std::string(group) + "." + n, &f, nullptr});
      } else if constexpr (std::is_same_v<T, int32_t>) {
        if (f >= 2) fields.push_back({std::string(group) + "." + n, nullptr, &f});  // 0 and 1: mostly flags
      }
    };
  };
  Tess_VisitFields(gTessNew, take("tess", kProductBitTessarin));
  Ardo_VisitFields(gArdoNew, take("ardo", kProductBitArdo));
  Sd_VisitFields(gSdNew, take("sd", kProductBitShutdown));
  Idle_VisitFields(gIdleNew, take("idle", kProductBitIdleCtrl));
  Speedo_VisitFields(gSpeedoNew, take("speedo", kProductBitSpeedo));
  IrRf_VisitFields(gIrRfNew, take("irrf", kProductBitIrRf));
  Acc_VisitFields(gAccNew, take("acc", kProductBitAccessCtrl));
  Telem_VisitFields(gTelemNew, take("telem", kProductBitTelematics));
  return fields;
}

// The property over every complete module: a module whose scaled fields
// hold other values than its profile (a variant: some of its fields moved
// up or down by a few percent or a few counts, programmed and read back, so the module
// holds what PROGRAM's validation accepts and READ shows) keeps every byte
// on each road a technician takes with it: READ, COPY, PROGRAM, READ,
// PROGRAM; Save As, Open, COPY, PROGRAM, READ; and, in a program started
// afresh, Open, COPY, PROGRAM. Only the bytes the tables above name
// (stamped, made by the layout, trimmed, given back otherwise by the file)
// may move, and on the file rounds those of the fields the file gives back
// otherwise.
//
// Sampled with a fixed seed: the nonzero real fields and the whole numbers
// above 1 of the module READ finds are shuffled (std::mt19937,
// kVariantSeed and the profile) and moved kFieldsPerVariant at a time, a
// real by one of kVariantFactors, a whole number by one of kVariantCounts
// (at least 1), until
// every one was moved once or kVariantsMax variants were made: the same
// variants on every run; a failure names the fields and values moved.
constexpr int kFieldsPerVariant = 12;
constexpr int kVariantsMax = 12;
constexpr Real kVariantFactors[] = {0.8L, 0.93L, 0.99L, 1.01L, 1.07L, 1.25L};
constexpr int32_t kVariantCounts[] = {1, -1, 7, -7, 37};
constexpr unsigned kVariantSeed = 20261217;

class ModuleVariantsBase : public ModuleRoundsBase {
 protected:
  // The program started again, and the module as it was: every setting at
  // its start value, no module read.
  void RestartProgram() {
    const std::vector<SimStoredBlock> module = Sim_StoredBlocks();
    FreshProgram();
    Start(profile_);
    for (const SimStoredBlock& b : module) Sim_SetBlock(b.address, b.cmdSub, b.number, b.data);
  }

  // The fields of the module READ found, in the order the variants move
  // them.
  std::vector<std::string> FieldOrder(std::mt19937& rng) {
    EXPECT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
    Main_Copy(0);
    std::vector<std::string> names;
    for (const VariantField& f : VariantFields()) names.push_back(f.name);
    std::shuffle(names.begin(), names.end(), rng);
    return names;
  }

  // The variant: READ, COPY, the named fields moved, PROGRAM and READ;
  // what was moved, as text.
  std::string MakeVariant(const std::vector<std::string>& names, std::mt19937& rng) {
    EXPECT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
    Main_Copy(0);
    std::string moved;
    for (const VariantField& f : VariantFields()) {
      if (std::find(names.begin(), names.end(), f.name) == names.end()) continue;
      char line[160];
      if (f.real != nullptr) {
        const Real factor = kVariantFactors[rng() % std::size(kVariantFactors)];
        std::snprintf(line, sizeof line, "\n  %s %.10Lg -> %.10Lg", f.name.c_str(), *f.real, *f.real * factor);
        *f.real *= factor;
      } else {
        const int32_t step = kVariantCounts[rng() % std::size(kVariantCounts)];
        int32_t to = std::max(*f.count + step, 1);
        for (const auto& [name, most] : kVariantCountMax)
          if (f.name == name) to = std::min(to, most);
        std::snprintf(line, sizeof line, "\n  %s %d -> %d", f.name.c_str(), static_cast<int>(*f.count),
                      static_cast<int>(to));
        *f.count = to;
      }
      moved += line;
    }
    Msg_ResetRecorder();
    Program_Module(RoadScreens{});  // a value validation refuses leaves its group as it was
    Msg_ResetRecorder();
    EXPECT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
    return moved;
  }

  // A road's outcome: the module bytes it moved (beside the listed ones)
  // and the Current fields it moved; empty when nothing moved but what the
  // file gives back otherwise, on a file round.
  std::string Moved(const RoundsModule& was, const roads::Snapshot& fieldsWere, bool fileRound, bool firstRound) {
    const std::vector<std::string> bytes = Changed(was, RoundsModuleBytes(), fileRound, firstRound);
    if (bytes.empty()) return "";
    EXPECT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
    const std::vector<std::string> fields = roads::Differences(fieldsWere, VariantValues());
    bool fileLosses = fileRound && !fields.empty();
    for (const std::string& f : fields) fileLosses = fileLosses && kVariantFileLosses.count(f.substr(0, f.find(':'))) != 0;
    return fileLosses ? "" : Lines(bytes) + "\n fields:" + Lines(fields);
  }

  // Save As, Open, COPY, PROGRAM, READ after a READ; what it moved.
  std::string FileRoad(int n) {
    EXPECT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
    const RoundsModule before = RoundsModuleBytes();
    const roads::Snapshot beforeFields = VariantValues();
    Main_Copy(0);
    FileRound(n);
    return Moved(before, beforeFields, true, false);
  }

  // After a READ that showed no box: COPY, PROGRAM, then the file road
  // and the fresh-program road; each keeps every byte of the module.
  void ExpectEveryRoadKeepsTheModule() {
    const RoundsModule held = RoundsModuleBytes();
    const roads::Snapshot heldFields = VariantValues();
    Main_Copy(0);
    ASSERT_TRUE(Program_Module(RoadScreens{})) << FirstText();
    std::string moved = Moved(held, heldFields, false, true);
    EXPECT_TRUE(moved.empty()) << "READ, COPY, PROGRAM changed:" << moved;
    moved = FileRoad(1);
    EXPECT_TRUE(moved.empty()) << "the file changed:" << moved;
    moved = FreshProgramRoad(1);
    EXPECT_TRUE(moved.empty()) << "the fresh program changed:" << moved;
  }

  void RoadsAfterTheFirstProgram(const RoundsModule& held, const roads::Snapshot& heldFields, int variant);

  // After a READ: COPY and Save As; the program started again over the
  // same module; Open, COPY, PROGRAM. What it moved.
  std::string FreshProgramRoad(int n) {
    EXPECT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
    const RoundsModule read = RoundsModuleBytes();
    const roads::Snapshot readFields = VariantValues();
    Main_Copy(0);
    const std::string path = dir_ + "/fresh" + std::to_string(n) + ".txt";
    files_.push_back(path);
    EXPECT_TRUE(SettingsFile_Save(path, SysPath_AsTyped)) << FirstText();
    RestartProgram();
    EXPECT_EQ(RoundsModuleBytes(), read) << "the module as it was after the restart";
    EXPECT_TRUE(SettingsFile_Open(path, 0, SysPath_AsTyped)) << FirstText();
    Main_Copy(0);
    Program_Module(RoadScreens{});
    return Moved(read, readFields, true, false);
  }
};

// The roads of a variant after its first READ (held, heldFields), COPY and
// PROGRAM: READ, PROGRAM; Save As, Open, COPY, PROGRAM, READ; and in a
// program started afresh Open, COPY, PROGRAM. Each keeps every byte.
void ModuleVariantsBase::RoadsAfterTheFirstProgram(const RoundsModule& held, const roads::Snapshot& heldFields,
                                                   int variant) {
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
  Program_Module(RoadScreens{});
  std::string m = Moved(held, heldFields, false, true);
  EXPECT_TRUE(m.empty()) << "READ, COPY, PROGRAM, READ, PROGRAM changed:" << m;
  m = FileRoad(variant);
  EXPECT_TRUE(m.empty()) << "Save As, Open, COPY, PROGRAM, READ changed:" << m;
  m = FreshProgramRoad(variant);
  EXPECT_TRUE(m.empty()) << "Open in a fresh program, COPY, PROGRAM changed:" << m;
  Msg_ResetRecorder();
}

class ModuleVariants : public ModuleVariantsBase, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    ModuleVariantsBase::SetUp();
    profile_ = GetParam();
  }
};

TEST_P(ModuleVariants, EveryRoadKeepsTheBytesOfAModuleHoldingOtherValues) {
  std::mt19937 rng(kVariantSeed + static_cast<unsigned>(std::hash<std::string>{}(GetParam()) % 1000));
  Start(GetParam());
  const std::vector<std::string> order = FieldOrder(rng);
  for (int variant = 1; variant <= kVariantsMax && (variant - 1) * kFieldsPerVariant < static_cast<int>(order.size());
       ++variant) {
    const auto first = order.begin() + (variant - 1) * kFieldsPerVariant;
    const std::vector<std::string> names(first, first + std::min<ptrdiff_t>(kFieldsPerVariant, order.end() - first));
    const std::string moved = MakeVariant(names, rng);
    SCOPED_TRACE("variant " + std::to_string(variant) + ", moved:" + moved);
    const RoundsModule held = RoundsModuleBytes();
    const roads::Snapshot heldFields = VariantValues();

    // READ, COPY, PROGRAM, then the rest of the roads.
    Main_Copy(0);
    Program_Module(RoadScreens{});
    RoadsAfterTheFirstProgram(held, heldFields, variant);
  }
}

INSTANTIATE_TEST_SUITE_P(Complete, ModuleVariants, ::testing::ValuesIn(complete::kProfiles),
                         [](const ::testing::TestParamInfo<std::string>& i) { return complete::TestName(i.param); });

}  // namespace

namespace {

class FreshProgramOpen : public ModuleRoundsBase {
 protected:
  // READ, COPY and Save As of the profile, then the program started afresh
  // with the same module and the file opened; the file's path.
  std::string SavedAndOpenedAfresh(const std::string& profile) {
    profile_ = profile;
    Start(profile);
    EXPECT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
    Main_Copy(0);
    const std::string path = dir_ + "/" + profile + ".txt";
    files_.push_back(path);
    EXPECT_TRUE(SettingsFile_Save(path, SysPath_AsTyped)) << FirstText();
    FreshProgram();
    Start(profile);
    EXPECT_TRUE(SettingsFile_Open(path, 0, SysPath_AsTyped)) << FirstText();
    return path;
  }
};

// What the user edits after such an Open goes out as edited: a value the
// file does not carry (the access control's turn-off delay) and one it does
// (the vehicle inspection timer); the rest is the module's own.
TEST_F(FreshProgramOpen, AnEditAfterTheOpenIsProgrammedAsEdited) {
  SavedAndOpenedAfresh("access-s1-complete");
  Main_Copy(0);
  gTurnOFFDelayS = 7;
  gAccNew.VehicleInspectionTimerHrs = gAccNew.VehicleInspectionTimerHrs + 1;
  const Real timer = gAccNew.VehicleInspectionTimerHrs;
  ASSERT_TRUE(Program_Module(RoadScreens{})) << FirstText();
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
  EXPECT_EQ(gTurnOFFDelayS, 7);
  EXPECT_EQ(gAccCur.VehicleInspectionTimerHrs, timer);
  EXPECT_EQ(gAccCur.OptionBits, 21) << "the module's option bits";
}

// When the module cannot be read first, PROGRAM writes nothing, says to
// READ the module, and leaves the settings as they were.
TEST_F(FreshProgramOpen, AModuleThatCannotBeReadIsNotWritten) {
  SavedAndOpenedAfresh("idle-s1-dpf-complete");
  Main_Copy(0);
  const roads::Snapshot before = roads::TakeCurrent();
  const IdleCtrlSettings newBefore = gIdleNew;
  Sim_ClearReceived();
  Sim_InjectFault(SimFault_Silence, 3, kSimFaultAlways);
  Msg_ResetRecorder();
  EXPECT_FALSE(Program_Module(RoadScreens{}));
  Sim_ClearFaults();
  EXPECT_TRUE(Writes().empty());
  EXPECT_NE(FirstText().find("READ the module first"), std::string::npos) << FirstText();
  EXPECT_TRUE(roads::Differences(before, roads::TakeCurrent()).empty());
  EXPECT_EQ(gIdleNew.IdleCTRLMCFADPFPerkinsDPFRegenCounter, newBefore.IdleCTRLMCFADPFPerkinsDPFRegenCounter);
  EXPECT_TRUE(SettingsFile_OpenedWithoutModule()) << "the next PROGRAM reads the module again";
}

}  // namespace

namespace {

// A READ and a COPY after such an Open fill the New column from the module:
// PROGRAM then writes it as it stands, whether the file is still there or
// not.
TEST_F(FreshProgramOpen, AReadAndCopyAfterTheOpenProgramWithoutTheFile) {
  const std::string path = SavedAndOpenedAfresh("access-s1-complete");
  std::remove(path.c_str());
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
  const RoundsModule held = RoundsModuleBytes();
  Main_Copy(0);
  EXPECT_FALSE(SettingsFile_OpenedWithoutModule());
  Msg_ResetRecorder();
  EXPECT_TRUE(Program_Module(RoadScreens{})) << FirstText();
  EXPECT_TRUE(Changed(held, RoundsModuleBytes(), false, true).empty())
      << Lines(Changed(held, RoundsModuleBytes(), false, true));
}

// A file gone since the Open is not opened again: PROGRAM writes nothing
// and says how to go on.
TEST_F(FreshProgramOpen, AFileGoneSinceTheOpenIsNotWritten) {
  const std::string path = SavedAndOpenedAfresh("idle-s1-dpf-complete");
  Main_Copy(0);
  std::remove(path.c_str());
  Sim_ClearReceived();
  Msg_ResetRecorder();
  EXPECT_FALSE(Program_Module(RoadScreens{}));
  EXPECT_TRUE(Writes().empty());
  EXPECT_NE(FirstText().find("the settings file could not be opened again: READ the module, then open the file"),
            std::string::npos)
      << FirstText();
}

}  // namespace

// ---- Modules holding other bytes ----

namespace {


// One byte a module holds otherwise than its profile, and the road that
// lost it: each goes back as the module held it.
enum class ByteRoad { Plain, File, FreshProgram };
struct HeldByteCase {
  const char* name;
  const char* profile;
  uint8_t address, cmdSub;
  uint16_t number;
  int frameByte;
  int set;    // the byte's value, or -1: ...
  int delta;  // ... the profile's value plus this
  ByteRoad road;
  int featureByte = 0, featureSet = 0;  // a frame byte of the same block set first (a feature it needs), or 0
};

void PrintTo(const HeldByteCase& c, std::ostream* os) { *os << c.name; }

const HeldByteCase kHeldByteCases[] = {
    // Soft impacts a minute of the structure-2 shift lock: a single field
    // COPY fills from the telematics record, which the fresh program's
    // reopen over the module gives back too.
    {"SoftImpactsAMinuteFreshProgram", "tessarin-s2-complete", 0x6F, 0x80, 0, 87, 37, 0, ByteRoad::FreshProgram},
    // The traction switch of speed 3 with 3-speed smoothing and no traction
    // feature: READ and PROGRAM take it, the file carries it.
    {"TractionForSpeed3File", "ardo-gen2-s0-settings", 0x65, 0x80, 0, 7, -1, 0x20, ByteRoad::File},
    {"TractionForSpeed3FreshProgram", "ardo-gen2-s0-settings", 0x65, 0x80, 0, 7, -1, 0x20, ByteRoad::FreshProgram},
    // A main-block word of frame bytes 69-72 without the electric de-clutch.
    {"DeClutchWordWithoutTheFeature", "tessarin-s2-complete", 0x6F, 0x00, 0, 70, 37, 0, ByteRoad::Plain},
    // Throttle tuning of a set that is off: a speed range of 1 tick
    // (250,000 Hz on a wide-band input, above the limit of a set that is
    // on), a maximum throttle of a count below idle (below 0 %).
    {"TuningRangeOfOneTick", "tessarin-s1-complete", 0x6F, 0x80, 0, 64, 1, 0, ByteRoad::Plain},
    {"TuningMaxThrottleBelowIdle", "ardo-gen2-s0-settings", 0x65, 0x80, 0, 98, 204, 0, ByteRoad::Plain},
    // The traction-enabled bit of a Gen 2 shift lock whose traction feature
    // is off (option byte 0x82).
    {"TractionBitWithoutTheFeature", "tessarin-gen2-complete", 0x6F, 0x80, 0, 6, 130, 0, ByteRoad::Plain},
    // An option word bit of a Gen 2 speed control whose feature it lacks
    // (bit 13 of 0x2519, the speed 1 to 2 transitions).
    {"SpeedControlOptionBitsWithoutTheirFeatures", "ardo-gen2-s0-settings", 0x65, 0x80, 0, 39, 37, 0,
     ByteRoad::Plain},
    // Gen 2 shift-lock option word bits whose features the module lacks
    // (bits 8-10 of a wet-brake controller: resume gear, tilt limit or pedal
    // dance, brake-pedal de-clutch).
    {"ShiftLockOptionBitsWithoutTheirFeatures", "tessarin-wet-brake-complete", 0x6F, 0x80, 0, 39, 7, 0,
     ByteRoad::Plain},
    // Bits of the shut-down fault word that no switch holds.
    {"ShutdownFaultWordHighByte", "shutdown-gen2-complete", 0x84, 0x80, 0, 41, 37, 0, ByteRoad::Plain},
    // Identification-block option word bits (16-18) of a module no switch
    // of that word belongs to (an idle control, a receiver).
    {"IdOptionWordOfAnIdleControl", "idle-s1-iso-complete", 0x82, 0x80, 0, 12, 7, 0, ByteRoad::Plain},
    {"IdOptionWordOfAReceiver", "receiver-s1-complete", 0xA1, 0x80, 0, 12, 7, 0, ByteRoad::Plain},
    // The same in the generation-2 identification block (bytes 13-16, low
    // byte first): bit 0 without traction on a large telematics module,
    // bit 31 (joystick compensation) of a speed control without CAN speed
    // diagnostics.
    {"IdOptionWordGen2OfATelematicsModule", "bigquill-complete", 0xBF, 0x80, 0, 13, 1, 0, ByteRoad::Plain},
    // Bit 15 of a large telematics module, its option 15, which READ did not take.
    {"IdOptionWordGen2TelematicsOption15", "bigquill-complete", 0xBF, 0x80, 0, 14, 128, 0, ByteRoad::Plain},
    {"IdOptionWordGen2TelematicsOption15File", "bigquill-complete", 0xBF, 0x80, 0, 14, 128, 0, ByteRoad::File},
    {"IdOptionWordGen2TelematicsOption15FreshProgram", "bigquill-complete", 0xBF, 0x80, 0, 14, 128, 0,
     ByteRoad::FreshProgram},
    {"IdOptionWordGen2OfASpeedControl", "ardo-s2-settings", 0x65, 0x80, 0, 16, 128, 0, ByteRoad::Plain},
    // A structure-2 speed control without the aux-ignition feature (bit 1
    // of its identification byte 73): READ takes the aux-ignition record
    // (block 2 bytes 109-110) and the CAN parameters of the aux ignition,
    // brakes and tach (blocks 4 and 5), and PROGRAM writes them back; the
    // file's lines of them are not taken without the feature.
    {"SpeedControlAuxIgnitionWithoutTheFeatureFile", "ardo-s2-enhanced", 0x65, 0x80, 0, 73, -1, -2, ByteRoad::File},
    {"SpeedControlAuxIgnitionWithoutTheFeatureFreshProgram", "ardo-s2-settings", 0x65, 0x80, 0, 73, -1, -2,
     ByteRoad::FreshProgram},
    // The same without the plugging capability (bit 10 of the capability
    // word, identification byte 10 bit 2, clear): the gear record's CAN
    // specification word (main block bytes 87-88), which READ takes and
    // PROGRAM writes back.
    {"SpeedControlGearRecordWithoutPluggingFile", "ardo-t6-complete", 0x65, 0x80, 0, 10, -1, -4, ByteRoad::File},
    {"SpeedControlGearRecordWithoutPluggingFreshProgram", "ardo-s2-enhanced", 0x65, 0x80, 0, 10, -1, -4,
     ByteRoad::FreshProgram},
    // A byte of the telematics clock area that no field holds.
    {"UnreadByteOfTheClockArea", "quillmini-complete", 0xBF, 0x00, 192, 7, 37, 0, ByteRoad::Plain},
    // The identification block's copies of values the structure-2 shift
    // lock holds in its own block too, which READ shows: WOT APPS2, the
    // throttle increment, Kp, the turn-off delay, the WOT speed.
    {"ShiftLockIdCopyOfWotApps2", "tessarin-s2-complete", 0x6F, 0x80, 0, 23, -1, 1, ByteRoad::Plain},
    {"ShiftLockIdCopyOfWotApps2File", "tessarin-s2-complete", 0x6F, 0x80, 0, 23, -1, 1, ByteRoad::File},
    {"ShiftLockIdCopyOfWotApps2FreshProgram", "tessarin-s2-complete", 0x6F, 0x80, 0, 23, -1, 1,
     ByteRoad::FreshProgram},
    {"ShiftLockIdCopyOfThrottleIncrement", "tessarin-s2-complete", 0x6F, 0x80, 0, 103, -1, 7, ByteRoad::Plain},
    {"ShiftLockIdCopyOfKp", "tessarin-s2-complete", 0x6F, 0x80, 0, 101, -1, 1, ByteRoad::Plain},
    {"ShiftLockIdCopyOfTurnOffDelay", "tessarin-s2-complete", 0x6F, 0x80, 0, 19, -1, 1, ByteRoad::Plain},
    {"ShiftLockIdCopyOfWotSpeed", "tessarin-s2-complete", 0x6F, 0x80, 0, 71, -1, 1, ByteRoad::Plain},
    // The same of WOT APPS1 (800 counts + 256) on a shift lock with throttle
    // tuning (capability bit 8, frame byte 10): READ takes the maximum
    // throttles over the identification block's copy, and each road gives
    // them back in the counts the module holds.
    {"ShiftLockIdCopyOfWotApps1UnderTuning", "tessarin-s2-complete", 0x6F, 0x80, 0, 22, -1, 1, ByteRoad::Plain, 10,
     0x01},
    {"ShiftLockIdCopyOfWotApps1UnderTuningFile", "tessarin-s2-complete", 0x6F, 0x80, 0, 22, -1, 1, ByteRoad::File, 10,
     0x01},
    {"ShiftLockIdCopyOfWotApps1UnderTuningFreshProgram", "tessarin-s2-complete", 0x6F, 0x80, 0, 22, -1, 1,
     ByteRoad::FreshProgram, 10, 0x01},
    // Idle-control option word bits of structure generation 1 no switch of
    // the module's features writes: bits 3 and 7 of a particulate-filter
    // module without engine warm-up, bits 14, 15 and 17-22 of any.
    {"IdleOptionBitsWithoutASwitch", "idle-s1-dpf-complete", 0x82, 0x00, 0, 10, 255, 0, ByteRoad::Plain},
    {"IdleOptionBitsWithoutASwitchFile", "idle-s1-dpf-complete", 0x82, 0x00, 0, 10, 255, 0, ByteRoad::File},
    {"IdleOptionHighBitsWithoutASwitch", "idle-s1-complete", 0x82, 0x00, 0, 9, -1, 0xC0, ByteRoad::Plain},
    {"IdleOptionTopBitsWithoutASwitch", "idle-s1-complete", 0x82, 0x00, 0, 8, 0x7E, 0, ByteRoad::FreshProgram},
    {"IdleIsoOptionTopBitsWithoutASwitch", "idle-s1-iso-complete", 0x82, 0x00, 0, 8, 0x81, 0, ByteRoad::Plain},
    {"IdleIsoOptionBitsWithoutASwitchFile", "idle-s1-iso-complete", 0x82, 0x00, 0, 9, -1, 0x84, ByteRoad::File},
    // The two CAN alarm words of telematics area 0x0060 no screen shows
    // (bytes 13-14, 27-28), which READ takes and PROGRAM sends back.
    {"CanAlarmsWord1", "quillmini-complete", 0xBF, 0x00, 96, 13, 37, 0, ByteRoad::Plain},
    {"CanAlarmsWord2FreshProgram", "bigquill-complete", 0xBF, 0x00, 96, 28, 1, 0, ByteRoad::FreshProgram},
    // Dates with a year of five digits (the year's high byte + 37: 11496 or
    // so): the telematics maintenance reference date and impact edit date,
    // the access control's password list date (both byte orders).
    {"YearOfFiveDigitsMaintenanceReference", "quillmini-complete", 0xBF, 0x00, 192, 76, -1, 37, ByteRoad::Plain},
    {"YearOfFiveDigitsImpactEdit", "bigquill-complete", 0xBF, 0x00, 0, 52, -1, 37, ByteRoad::Plain},
    {"YearOfFiveDigitsPasswordList", "access-s1-complete", 0xAB, 0x00, 0, 87, -1, 37, ByteRoad::Plain},
    {"YearOfFiveDigitsPasswordListLowByteFirst", "bigquill-complete", 0xAB, 0x00, 0, 90, -1, 37, ByteRoad::Plain},
    // The idle-switch transition a shift lock's identification block holds
    // (structure 1 frame bytes 43-44, structure 2 37-38), which only the
    // speed-control section of a file carries: 255 counts (1.245 V).
    {"IdleSwitchTransitionOfAShiftLockFile", "tessarin-s1-complete", 0x6F, 0x80, 0, 44, 255, 0, ByteRoad::File},
    {"IdleSwitchTransitionOfAShiftLockFreshProgram", "tessarin-s1-complete", 0x6F, 0x80, 0, 44, 255, 0,
     ByteRoad::FreshProgram},
    {"IdleSwitchTransitionOfAShiftLockGen2File", "tessarin-s2-complete", 0x6F, 0x80, 0, 37, 255, 0, ByteRoad::File},
    // Option-word bits no switch of the module's features writes: bits 0,
    // 2, 3 and 8-23 of the structure-1 shift lock, bits 2, 3, 7 and 15-31 of
    // option word 2 of a structure-2 speed control (frame bytes 77-80),
    // bits 3-6 and 11-15 of the Gen 2 shut-down option word, and bits 0 and
    // 7-15 of the impact settings word (a structure-2 shift lock's frame
    // bytes 73-74).
    {"ShiftLockStructure1OptionBitsWithoutASwitch", "tessarin-s1-complete", 0x6F, 0x00, 0, 8, -1, 37, ByteRoad::Plain},
    {"ShiftLockStructure1OptionBitsWithoutASwitchFreshProgram", "tessarin-s1-complete", 0x6F, 0x00, 0, 10, 255, 0,
     ByteRoad::FreshProgram},
    {"SpeedControlOptionWord2BitsWithoutASwitch", "ardo-s2-settings", 0x65, 0x80, 0, 79, -1, 37, ByteRoad::Plain},
    // Structure-2 speed controls: the CAN accelerator fault bits (4-5) of
    // the identification block's fault-report word on a module without that
    // accelerator (bit 5 stays the CAN 2 fault of a module with a second
    // bus), and bits 4-7 of the zone-stop source byte of the main block.
    {"SpeedControlFaultReportCanAppsBitsT6", "ardo-t6-complete", 0x65, 0x80, 0, 17, -1, 0x10, ByteRoad::Plain},
    {"SpeedControlFaultReportCanAppsBits", "ardo-s2-enhanced", 0x65, 0x80, 0, 17, -1, 0x30, ByteRoad::Plain},
    {"SpeedControlZoneStopSourceHighBits", "ardo-t6-complete", 0x65, 0x00, 0, 99, -1, 0xA0, ByteRoad::Plain},
    // A structure-2 speed control without the I/O logic feature (bit 12 of
    // its capability word): block 2's I/O logic structure and aux-ignition
    // bytes, which READ does not take.
    {"SpeedControlIoLogicWithoutTheFeature", "ardo-s2-enhanced", 0x65, 0x80, 0, 10, -1, -0x10, ByteRoad::Plain},
    // One without the tach signal at engine off (capability bit 9): bit 7
    // of block 2's aux-ignition byte, which READ does not take.
    {"SpeedControlAuxTachBitWithoutTheFeature", "ardo-t6-complete", 0x65, 0x80, 0, 10, -1, -0x02, ByteRoad::Plain},
    {"SpeedControlAuxTachBitWithoutTheFeatureFile", "ardo-t6-complete", 0x65, 0x80, 0, 10, -1, -0x02,
     ByteRoad::File},
    // One without the speed-change feature (extended capability bit 6,
    // frame byte 73): the switches in bit 0 of block 3's bytes 15 and 16,
    // which READ takes as off.
    {"SpeedControlSpeedChangeSwitchesWithoutTheFeature", "ardo-t6-complete", 0x65, 0x80, 0, 73, -1, -0x40,
     ByteRoad::Plain},
    {"SpeedControlSpeedChangeSwitchesWithoutTheFeatureFreshProgram", "ardo-t6-complete", 0x65, 0x80, 0, 73, -1,
     -0x40, ByteRoad::FreshProgram},
    {"ShutdownOptionWordBitsWithoutASwitch", "shutdown-gen2-complete", 0x84, 0x80, 0, 39, 12, 0, ByteRoad::Plain},
    {"ImpactFlagsBitsWithoutASwitch", "tessarin-s2-complete", 0x6F, 0x80, 0, 74, 1, 0, ByteRoad::Plain},
    // The option bits of frame byte 7 of a Gen 2 idle control (PROGRAM
    // sets only the traction and ramp switches there) and its speed-sensor
    // signal (byte 8), which READ did not take.
    {"IdleGen2OptionByte7", "idle-gen2-complete", 0x82, 0x80, 0, 7, 250, 0, ByteRoad::Plain},
    {"IdleGen2OptionByte7FreshProgram", "idle-gen2-complete", 0x82, 0x80, 0, 7, 250, 0, ByteRoad::FreshProgram},
    {"IdleGen2SpeedSensorSignal", "idle-gen2-complete", 0x82, 0x80, 0, 8, 250, 0, ByteRoad::File},
    // The same of the shut-down layouts' other words: the input bytes of a
    // first-generation module (bit 3 of frame byte 26), the structure-1
    // option word (bit 3) and fault word (bit 8), and of the Gen 2 idle
    // control's option word (bit 2).
    {"ShutdownGen1InputBitsWithoutASwitch", "shutdown-gen1-complete", 0x6F, 0x80, 0, 26, 12, 0, ByteRoad::Plain},
    {"ShutdownStructure1OptionBitsWithoutASwitch", "shutdown-s1-complete", 0x84, 0x00, 0, 10, 40, 0, ByteRoad::Plain},
    {"ShutdownStructure1FaultWordHighByte", "shutdown-s1-can-complete", 0x84, 0x00, 0, 11, -1, 1, ByteRoad::Plain},
    // The fault byte's bits 6-7 of a first-generation shut-down, the option
    // word's bit 14 and the fault word's bits 8-15 of a T6 truck's shut-down
    // (low byte first), which no switch holds.
    {"ShutdownGen1FaultByteBitsWithoutASwitch", "shutdown-gen1-complete", 0x6F, 0x80, 0, 27, 0xC0, 0,
     ByteRoad::Plain},
    {"ShutdownT6OptionWordBitsWithoutASwitch", "ardo-t6-complete", 0x84, 0x00, 0, 10, -1, 0x40, ByteRoad::Plain},
    {"ShutdownT6FaultWordHighByte", "ardo-t6-complete", 0x84, 0x00, 0, 14, 37, 0, ByteRoad::Plain},
    // The speed-control fault word a Gen 2 shut-down holds (frame bytes
    // 67-68): the fault screens show its bits above the APPS codes too, and
    // PROGRAM sends it back whole.
    {"ShutdownGen2SpeedControlFaultWordHighByte", "shutdown-gen2-complete", 0x84, 0x80, 0, 67, 37, 0,
     ByteRoad::Plain},
    {"ShutdownGen2SpeedControlFaultWordLowByte", "shutdown-gen2-complete", 0x84, 0x80, 0, 68, 0x27, 0,
     ByteRoad::Plain},
    {"ShutdownGen2SpeedControlFaultWordFreshProgram", "shutdown-gen2-complete", 0x84, 0x80, 0, 67, 1, 0,
     ByteRoad::FreshProgram},
    // A shift lock's identification block of structure 1 holding the idle
    // switch (option bits 1 and 6, frame byte 14, with the idle-switch
    // feature: capability byte 11 0x13), which only a speed-control
    // section's lines carry.
    {"ShiftLockIdleSwitchBitsFile", "tessarin-s1-complete", 0x6F, 0x80, 0, 14, 0xFF, 0, ByteRoad::File, 11, 0x13},
    // Bits 2 and 4 of a first-generation shift lock's option byte A.
    {"ShiftLockGen1OptionByteBitsWithoutASwitch", "tessarin-gen1-complete", 0x6F, 0x80, 0, 19, 0xFF, 0,
     ByteRoad::Plain},
    {"IdleGen2OptionWordBitsWithoutASwitch", "idle-gen2-complete", 0x82, 0x80, 0, 40, 85, 0, ByteRoad::Plain},
    // The option word's bits no switch writes of the generation-1.5 idle
    // control (bits 6 and 7, the inputs' active levels, bits 10 and 15;
    // identification frame bytes 41-42) and of the T6 truck's idle control
    // (bits 3, 6, 7 and 11-31; frame bytes 9-12, low byte first), and the
    // T6 truck's idle-up 3 switch (bit 10), which no row of its page shows.
    {"IdleGen15OptionBitsWithoutASwitch", "idle-gen15-complete", 0x6F, 0x80, 0, 42, 0xC0, 0, ByteRoad::Plain},
    {"IdleGen15OptionHighBitsWithoutASwitchFile", "idle-gen15-complete", 0x6F, 0x80, 0, 41, -1, 0x84, ByteRoad::File},
    {"IdleT6OptionBitsWithoutASwitch", "ardo-t6-complete", 0x82, 0x00, 0, 9, -1, 0x08, ByteRoad::Plain},
    {"IdleT6OptionWordBits16To23", "ardo-t6-complete", 0x82, 0x00, 0, 11, 37, 0, ByteRoad::Plain},
    {"IdleT6OptionWordTopByteFreshProgram", "ardo-t6-complete", 0x82, 0x00, 0, 12, 255, 0, ByteRoad::FreshProgram},
    {"IdleT6IdleUp3", "ardo-t6-complete", 0x82, 0x00, 0, 10, -1, 0x04, ByteRoad::Plain},
    {"IdleT6IdleUp3File", "ardo-t6-complete", 0x82, 0x00, 0, 10, -1, 0x04, ByteRoad::File},
    // Bit 14 of the Gen 2 speed control's option word, the electric fork
    // lift's own traction, which READ takes with the second traction form
    // only.
    {"ElectricForkLiftTractionBitWithoutTheTractionForm", "ardo-gen2-s0-settings", 0x65, 0x80, 0, 39, 255, 0,
     ByteRoad::Plain},
    // Impact edit dates whose day or year READ writes wider than mm-dd-yyyy
    // (day 255 of the identification block, year 11496 of block 5).
    {"ImpactEditDateWithAWideDay", "tessarin-s2-complete", 0x6F, 0x80, 0, 94, 255, 0, ByteRoad::Plain},
    {"ImpactEditDateWithAWideYear", "ardo-s2-settings", 0x65, 0x00, 5, 126, -1, 37, ByteRoad::Plain},
    // Maintenance due dates with month 15 (packed E1 33).
    {"DueDateMonth15BigQuill", "bigquill-complete", 0xBF, 0x00, 200, 24, -1, -1, ByteRoad::Plain},
    {"DueDateMonth15QuillMini", "quillmini-complete", 0xBF, 0x00, 200, 24, -1, -1, ByteRoad::Plain},
    // Bits of the telematics words of switches that no switch owns: the
    // selection word (bits 4-7 and 16-31; bits 0-3 on the large module,
    // which it sends 0), the fault word, the small module's impact
    // switches, the data-port include word (bits 8-31) of block 0x000; the
    // critical, alarm and second report words of area 0x0060 (word-swapped:
    // bits 16-31 first); the productivity flags of area 0x0C0.
    {"TelemSelectionWordBit5", "quillmini-complete", 0xBF, 0x00, 0, 9, -1, 0x20, ByteRoad::Plain},
    {"TelemSelectionWordHighBits", "quillmini-complete", 0xBF, 0x00, 0, 11, 37, 0, ByteRoad::Plain},
    {"TelemSelectionWordBit6LargeModule", "bigquill-complete", 0xBF, 0x00, 0, 9, -1, 0x40, ByteRoad::Plain},
    {"TelemSelectionWordBit15LargeModule", "bigquill-complete", 0xBF, 0x00, 0, 10, -1, 0x80, ByteRoad::Plain},
    {"TelemFaultWordBit3", "quillmini-complete", 0xBF, 0x00, 0, 13, -1, 0x08, ByteRoad::Plain},
    {"TelemFaultWordBit10LargeModule", "bigquill-complete", 0xBF, 0x00, 0, 14, -1, 0x04, ByteRoad::Plain},
    {"TelemImpactSwitchesBit3", "quillmini-complete", 0xBF, 0x00, 0, 15, -1, 0x08, ByteRoad::Plain},
    {"TelemDataPortIncludeWord", "quillmini-complete", 0xBF, 0x00, 0, 70, 37, 0, ByteRoad::Plain},
    {"TelemDataPortIncludeWordLargeModule", "bigquill-complete", 0xBF, 0x00, 0, 72, 37, 0, ByteRoad::Plain},
    {"TelemCriticalWordBit23", "bigquill-complete", 0xBF, 0x00, 96, 5, -1, 0x80, ByteRoad::Plain},
    {"TelemAlarmWordBit12", "quillmini-complete", 0xBF, 0x00, 96, 12, -1, 0x10, ByteRoad::Plain},
    {"TelemReportWord2Bit9", "quillmini-complete", 0xBF, 0x00, 96, 76, -1, 0x02, ByteRoad::Plain},
    {"TelemReportWord2Bit9File", "quillmini-complete", 0xBF, 0x00, 96, 76, -1, 0x02, ByteRoad::File},
    {"TelemReportWord2Bit9FreshProgram", "quillmini-complete", 0xBF, 0x00, 96, 76, -1, 0x02, ByteRoad::FreshProgram},
    {"TelemProductivityFlagsBit9", "bigquill-complete", 0xBF, 0x00, 192, 82, -1, 0x02, ByteRoad::Plain},
    // The large telematics module's identification block: bit 8 of the
    // fault-report word (whose only owners are the reflash request and the
    // two CAN fault switches), the hour-meter flags' bits 4 and 14.
    {"FaultReportWordBit8", "bigquill-complete", 0xBF, 0x80, 0, 18, -1, 0x01, ByteRoad::Plain},
    {"FaultReportWordBit8FreshProgram", "bigquill-complete", 0xBF, 0x80, 0, 18, -1, 0x01, ByteRoad::FreshProgram},
    {"HourMeterFlagsBit4", "bigquill-complete", 0xBF, 0x80, 0, 27, -1, 0x10, ByteRoad::Plain},
    {"HourMeterFlagsBit14", "bigquill-complete", 0xBF, 0x80, 0, 28, -1, 0x40, ByteRoad::Plain},
    // Access-control option word bits but the five switches and the list
    // and clock requests: bits 5-21 (structure 1, high byte first), bits
    // 5-27 and 31 (inside the large telematics module, low byte first).
    {"AccessOptionWordBit16", "access-s1-complete", 0xAB, 0x00, 0, 8, -1, 0x01, ByteRoad::Plain},
    {"AccessOptionWordMiddleByte", "access-s1-codes-complete", 0xAB, 0x00, 0, 9, 37, 0, ByteRoad::Plain},
    {"AccessOptionWordBit5", "access-s1-complete", 0xAB, 0x00, 0, 10, -1, 0x20, ByteRoad::Plain},
    {"AccessOptionWordBit5File", "access-s1-complete", 0xAB, 0x00, 0, 10, -1, 0x20, ByteRoad::File},
    {"AccessOptionWordBit5LargeModule", "bigquill-complete", 0xAB, 0x00, 0, 9, -1, 0x20, ByteRoad::Plain},
    {"AccessOptionWordBit24LargeModule", "bigquill-complete", 0xAB, 0x00, 0, 12, -1, 0x01, ByteRoad::Plain},
    // The receiver's option word: bits 16-23 (byte 8), bits 13 and 15, the
    // vehicle-to-vehicle switch (bit 14) and the zone-transmitter switches
    // (bits 5-12) of a receiver whose feature word (bytes 5-7) lacks the
    // feature (bit 14; bit 8, the conversion into a zone transmitter).
    {"ReceiverOptionWordTopByte", "receiver-s1-complete", 0xA1, 0x00, 0, 8, 37, 0, ByteRoad::Plain},
    {"ReceiverOptionWordBit13", "receiver-s1-unconverted-complete", 0xA1, 0x00, 0, 9, -1, 0x20, ByteRoad::Plain},
    {"ReceiverOptionWordBit13File", "receiver-s1-complete", 0xA1, 0x00, 0, 9, -1, 0x20, ByteRoad::File},
    {"ReceiverSwitchWithoutItsFeature", "receiver-s1-complete", 0xA1, 0x00, 0, 6, -1, -0x40, ByteRoad::Plain},
    {"ReceiverZoneTransmitterSwitchesWithoutConversion", "receiver-s1-complete", 0xA1, 0x00, 0, 6, -1, -1,
     ByteRoad::Plain},
    // The speedometer's sensor-position byte but its two switches.
    {"SpeedometerSensorPositionBit0", "speedo-gen1-complete", 0x6F, 0x80, 0, 19, -1, 0x01, ByteRoad::Plain},
    {"SpeedometerSensorPositionBit0File", "speedo-gen1-complete", 0x6F, 0x80, 0, 19, -1, 0x01, ByteRoad::File},
    // Bit 8 of the option word of a structure-1 speed control, which READ
    // takes and no switch of the pages holds (main block frame byte 9).
    {"SpeedControlStructure1OptionBit8", "ardo-s1-settings", 0x65, 0x00, 0, 9, -1, 1, ByteRoad::Plain},
    {"SpeedControlStructure1OptionBit8File", "ardo-s1-settings", 0x65, 0x00, 0, 9, -1, 1, ByteRoad::File},
    {"SpeedControlStructure1OptionBit8FreshProgram", "ardo-s1-settings", 0x65, 0x00, 0, 9, -1, 1,
     ByteRoad::FreshProgram},
    // The same of bits 11, 12, 14 and 21-23 (frame bytes 9 and 8).
    {"SpeedControlStructure1OptionBitsWithoutASwitch", "ardo-s1-settings", 0x65, 0x00, 0, 9, 0x5C, 0,
     ByteRoad::Plain},
    {"SpeedControlStructure1OptionTopBitsWithoutASwitchFile", "ardo-s1-settings", 0x65, 0x00, 0, 8, 0xE0, 0,
     ByteRoad::File},
    // A structure-1 speed control without the speed tuning feature (bit 0
    // of its capability word, frame byte 7): the fault word's low byte,
    // which READ takes only with the feature, and the speed 4 tuning, which
    // READ takes always.
    {"SpeedControlStructure1WithoutSpeedTuning", "ardo-s1-settings", 0x65, 0x00, 0, 7, 0, 0, ByteRoad::Plain},
    {"SpeedControlStructure1WithoutSpeedTuningFile", "ardo-s1-settings", 0x65, 0x00, 0, 7, 0, 0, ByteRoad::File},
    {"SpeedControlStructure1WithoutSpeedTuningFreshProgram", "ardo-s1-settings", 0x65, 0x00, 0, 7, 0, 0,
     ByteRoad::FreshProgram},
    // Bits no switch of the module's features writes: the electronic
    // throttle's switches (bits 4, 6 and 7) of a first-generation option
    // byte without that feature, bits 9-14 of the Gen 2 fault word (frame
    // byte 41), bit 5 of the maintenance timer flags of a structure-1
    // identification block (frame byte 77).
    {"SpeedControlGen1OptionBitsWithoutTheElectronicThrottle", "ardo-gen1-settings", 0x65, 0x80, 0, 13, -1, 0xD0,
     ByteRoad::Plain},
    {"SpeedControlGen2FaultWordBitsWithoutASwitch", "ardo-gen2-s0-settings", 0x65, 0x80, 0, 41, 0x7F, 0,
     ByteRoad::Plain},
    {"MaintenanceTimerFlagsBit5", "ardo-s1-settings", 0x65, 0x80, 0, 77, -1, 0x20, ByteRoad::Plain},
    {"MaintenanceTimerFlagsBit5File", "ardo-s1-settings", 0x65, 0x80, 0, 77, -1, 0x20, ByteRoad::File},
    // A Gen 2 shift lock with 3-speed traction smoothing and no traction
    // feature (capability low byte, frame byte 6, bit 6 set and bit 0
    // clear): READ takes the traction switches of speeds 1-3 and PROGRAM
    // writes them, but no line of a file without a speed control's
    // traction block holds them.
    {"TractionForSpeedsOfAShiftLockFile", "tessarin-eat-complete", 0x6F, 0x80, 0, 6, 226, 0, ByteRoad::File},
    {"TractionForSpeedsOfAShiftLockFreshProgram", "tessarin-eat-complete", 0x6F, 0x80, 0, 6, 226, 0,
     ByteRoad::FreshProgram},
};

class ModuleHeldBytes : public ModuleVariantsBase, public ::testing::WithParamInterface<HeldByteCase> {};

TEST_P(ModuleHeldBytes, GoBackAsTheModuleHeldThem) {
  const HeldByteCase c = GetParam();
  profile_ = c.profile;
  Start(c.profile);
  std::vector<uint8_t> block = Sim_Block(c.address, c.cmdSub, c.number);
  ASSERT_GT(block.size(), static_cast<size_t>(c.frameByte - 5));
  if (c.featureByte > 0) block[static_cast<size_t>(c.featureByte - 5)] = static_cast<uint8_t>(c.featureSet);
  uint8_t& b = block[static_cast<size_t>(c.frameByte - 5)];
  b = static_cast<uint8_t>(c.set >= 0 ? c.set : b + c.delta);
  Sim_SetBlock(c.address, c.cmdSub, c.number, block);
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
  ASSERT_TRUE(Msg_Recorded().empty()) << FirstText();
  // READ, COPY, PROGRAM first, as every road; then the road of the case.
  const RoundsModule held = RoundsModuleBytes();
  const roads::Snapshot heldFields = VariantValues();
  Main_Copy(0);
  ASSERT_TRUE(Program_Module(RoadScreens{})) << FirstText();
  std::string moved = Moved(held, heldFields, false, true);
  EXPECT_TRUE(moved.empty()) << "READ, COPY, PROGRAM changed:" << moved;
  if (c.road == ByteRoad::Plain) return;
  moved = c.road == ByteRoad::File ? FileRoad(1) : FreshProgramRoad(1);
  EXPECT_TRUE(moved.empty()) << (c.road == ByteRoad::File ? "the file" : "the fresh program") << " changed:" << moved;
}

INSTANTIATE_TEST_SUITE_P(Held, ModuleHeldBytes, ::testing::ValuesIn(kHeldByteCases),
                         [](const ::testing::TestParamInfo<HeldByteCase>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

// The property at the level of the module's bytes, over every complete
// module: a module whose stored bytes hold other values than its profile
// (a variant: a few data bytes of its stored blocks moved by one of
// kByteSteps, a carry or borrow going into the neighbouring byte, before
// or after it: both byte orders), which READ takes without a box and
// PROGRAM's validation accepts, keeps every byte on each road: READ, COPY,
// PROGRAM, READ, PROGRAM; Save As, Open, COPY, PROGRAM, READ; and, in a
// program started afresh, Open, COPY, PROGRAM. Only the bytes the tables
// above name may move, and on the file rounds those of the fields the file
// gives back otherwise. A variant that READ boxes or PROGRAM refuses is
// left (the module goes back to its profile's bytes).
//
// Sampled with a fixed seed: each variant starts from the profile's bytes
// and moves kBytesPerVariant bytes, each of a block, a data byte, a step and
// a carry direction drawn by std::mt19937 from kByteSeed and the profile;
// the plain suite makes kByteVariants variants of every module, the
// sanitized suite (where a road costs several times as much)
// kByteVariantsSanitized, the first ones of the same sequence. A failure
// names the bytes moved. CORVAN_BYTE_SEED and CORVAN_BYTE_VARIANTS, set in
// the environment, draw another sample by hand (the suite never sets them).
constexpr int kBytesPerVariant = 2;
#if defined(__SANITIZE_ADDRESS__)
#define CORVAN_BYTES_SAMPLED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CORVAN_BYTES_SAMPLED 1
#endif
#endif
#ifdef CORVAN_BYTES_SAMPLED
constexpr int kByteVariantsBuilt = 2;
#else
constexpr int kByteVariantsBuilt = 6;
#endif
#undef CORVAN_BYTES_SAMPLED
constexpr int kByteSteps[] = {1, -1, 7, 37};
constexpr unsigned kByteSeedBuilt = 20261218;

unsigned FromEnvironment(const char* name, unsigned built) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return built;
  char* end = nullptr;
  const unsigned long value = std::strtoul(text, &end, 10);
  return *end == '\0' ? static_cast<unsigned>(value) : built;
}
const unsigned kByteSeed = FromEnvironment("CORVAN_BYTE_SEED", kByteSeedBuilt);
const int kByteVariants = static_cast<int>(FromEnvironment("CORVAN_BYTE_VARIANTS", kByteVariantsBuilt));

// The bytes the variants leave as the profile holds them, because a road
// still moves them (each one a fault to mend, or a rule the module's
// layout makes: drawn, it is passed over, so that the other draws stay as
// they are): by profile (nullptr: every profile), block (numbers first to
// last) and frame bytes, and where a road loses only some bits of them,
// those bits (a move that changes none of them is made), or in a block of
// text fields only the bytes after the end of their field's text, or where
// READ takes one value of the bytes as another, that value alone (a move
// that makes the bytes, high byte first, hold it is passed over), or where
// a road lowers a value above a ceiling, the values from 1 below the
// ceiling's count that hold it (a move into them is passed over). A module
// PROGRAM writes no layout for (receiver-s2, access-s2) makes no variant.
struct UnkeptBytes {
  const char* profile;
  uint8_t address, cmdSub;
  uint16_t firstNumber, lastNumber;
  int first, last;
  const char* why;
  uint8_t bits = 0xFF;  // the bits a road loses
  int textField = 0;    // the length of the block's text fields, or 0
  int heldAs = -1;      // the one value of bytes first..last a road loses, or -1
  int lostBelow = 0;    // bytes first..last holding 1 to this less 1 a road loses, or 0
};
constexpr const char* kRfList =
    "the RF ID list (IDs 5-100, attribute bytes 101-124; 12 entries): PROGRAM sends it sorted by ID (an ID "
    "moved past another moves both), the slots after its count as FF and the attribute bits 5-6 0";
constexpr const char* kRfListCount =
    "the RF ID list's count: a count above the entries the module holds reads the rest as ID 0, which "
    "PROGRAM sends sorted before the others and a settings file does not count";
constexpr const char* kRfPortion =
    "the RF portion of the receiver (identification bit 0): without it the page clears the RF receive and "
    "pedestrian-alert switches (option bits 2-3)";
constexpr const char* kRfStartUpZone =
    "the start-up zone word: PROGRAM sends 0x100 plus the zone, zone 1 for a zone it does not know";
constexpr const char* kRfTransmitPower =
    "the transmit power code: READ takes a code it does not know as power level 1";
constexpr const char* kTurnOffDelayFloor =
    "the turn-off delay: PROGRAM raises a delay below 1 s to 1 s";
constexpr const char* kSpareIdentityByte =
    "the spare byte of the settings identity: PROGRAM sends the program's, 0 once it has gone out";
constexpr const char* kRfSpeeds = "the number of speeds: READ takes any count but 4 as 6 speeds";
constexpr const char* kRfAckPower =
    "the acknowledge power code (63-64): READ takes a code it does not know as power level 1";
constexpr const char* kShiftLockStatus =
    "the status word: PROGRAM sends the output-fault flag (bit 8) and, where the module keeps them there, "
    "the fault codes (bits 0-3), every other bit 0";
constexpr const char* kShiftLockFeatures =
    "a product-feature byte: without the fault codes kept in the status word, PROGRAM sends its low byte (42) 0";
constexpr const char* kExtendedOptionWord =
    "an extended block's option word: PROGRAM sends it 0 (block 2: the ramp switches in bits 0-5 and 8; block 6: "
    "the reverse-limit switches in bits 0-7)";
constexpr const char* kAntiSaturation =
    "the anti-saturation switches of speeds 1-4 (option word bits 8-11): COPY switches off that of a speed with "
    "separate forward and reverse limits";
constexpr const char* kSdSwitches =
    "the sensors' shut-down switches (option word bits 16-23): the page sets them all without CAN, and clears "
    "one whose feature the module lacks";
constexpr const char* kCanOffsetSign =
    "the CAN signal's offset sign and signed-values switch (113): PROGRAM sends the sign of the offset it sends as "
    "0 or 1 and the switch as 0xF";
constexpr const char* kIoLogic =
    "the I/O logic structure (block 2, 57-100): PROGRAM clears the bytes, or their high four bits, that its flag "
    "word (61-62) leaves off, and two of the flag word's bits";
constexpr const char* kSpeedMainWords =
    "option word bits 24-31 and the fault word of the main block: PROGRAM sends bits 26, 30 and 31 0, bits "
    "27-29 0 without their features, and the fault word as 16 times the zone slave's fault";
constexpr const char* kSpeedMainLastByte = "the main block's last byte: PROGRAM sends it 0";
constexpr const char* kSpeedBOrParkBrake =
    "the speed B and park-brake inputs (option bits 16, 18, 23): with the speed B input taken as the park-brake "
    "input (bit 23) READ switches the speed B input off, otherwise the park-brake input";
constexpr const char* kCanLandSpeedOnCan2 =
    "the CAN land speed selection (block 1 option bit 18): READ takes it as set on a module whose chassis CAN "
    "is on its second CAN port, and PROGRAM sends it so";
constexpr const char* kEnhancedLowForksCapability =
    "the enhanced low-forks CAN reverse capability (bit 8 of the capability word): with it PROGRAM sends the "
    "chassis CAN identifiers of the module's CAN dialect and bit 11 of the CAN APPS word set, which the "
    "module without it does not hold, and without it the count of the list it sends";
constexpr const char* kIdleSecondWord =
    "the second option word: PROGRAM sends it 0 (a particulate-filter module: its fault codes in the low byte)";
constexpr const char* kTelemTimeOfDay =
    "a time of day of the daylight-saving rule: READ shows a minute above 99 or an end hour above 23 as it "
    "stands, PROGRAM takes the text's two digits and the end time on the 24-hour clock";
constexpr const char* kTextTails =
    "the bytes after a text's end in a text field: READ takes the text, PROGRAM pads the field with 0";
constexpr const char* kTrimmedTextEnd =
    "the byte after the first text of a text area, which the profile holds with blanks around it: the first "
    "PROGRAM sends the text without them, and a byte after it lands two bytes on";
constexpr const char* kAccessRequests =
    "the option word's list and clock requests: PROGRAM sends each only while it is pending";
constexpr const char* kCardCount =
    "the card count's high byte: READ takes a count above the list's 10003 entries as 10003";
constexpr const char* kPasswordCount =
    "the password count's high byte: READ takes a count above the list's 1000 entries as 1000";
constexpr const char* kChecklistCounts =
    "the checklist's counts (55-58, 99-100): READ takes more than 128 items as 128, and PROGRAM sends the "
    "engine-running items as the item count less the engine-off items";
constexpr const char* kLiftTruckIdUnset =
    "the lift truck ID 0xFFFF (an unset ID): READ takes it as 0, and PROGRAM sends 0";
constexpr const char* kGen2TractionSpeedBits =
    "the traction bits of speeds 1-3 (bits 3-5) of a Gen 2 shift lock with Gen 2 traction and no 3-speed "
    "smoothing: no switch holds them, and PROGRAM sends them set";
constexpr const char* kSdSensorFeature =
    "a sensor feature of the shut-down feature word: the page clears the sensor's shut-down switch in New "
    "while the module lacks its feature";
constexpr const char* kSdOnWithoutOnOff =
    "the shut-down switch (option bit 7, set: off) of a module without the ON/OFF feature: the page switches "
    "shut-down on";
constexpr const char* kWotSpeedCeiling =
    "the WOT speed of a shift lock without Gen 2 traction: COPY lowers a speed above 1800 Hz to 1800 Hz";
constexpr const char* kSpeedTractionBits =
    "the traction bits of speeds 1-4 (identification option word bits 3-5 and 12) of a speed control with Gen 2 "
    "traction and no 3-speed smoothing: no switch holds them, and PROGRAM sends them set";
constexpr const char* kSingleJoystickSync =
    "the dual-joystick capability (extended capability bit 0): without it a file's reader brings a speed set's "
    "APPS1 and APPS2 counts into agreement around the centre count (the joystick sync), where READ gives the "
    "module's own";
constexpr const char* kSpeedControlTelemProduct =
    "the product set's telematics bit: with the telematics product the file holds a telematics section, whose "
    "reader dates the impact parameters (block 5, bytes 123-126) today";
const UnkeptBytes kUnkeptBytes[] = {
    {"shutdown-s1-complete", 0x84, 0x00, 0, 0, 6, 7, kSdSensorFeature},
    {"tessarin-gen2-complete", 0x6F, 0x80, 0, 0, 41, 42, kShiftLockStatus},
    {"tessarin-eat-complete", 0x6F, 0x80, 0, 0, 41, 42, kShiftLockStatus},
    {"tessarin-wet-brake-complete", 0x6F, 0x80, 0, 0, 41, 42, kShiftLockStatus},
    {"tessarin-soft-stop-complete", 0x6F, 0x80, 0, 0, 41, 42, kShiftLockStatus},
    {"tessarin-s2-complete", 0x6F, 0x00, 0, 0, 37, 38,
     "the feature word: PROGRAM sends the one of the identification block"},
    {"tessarin-s2-complete", 0x6F, 0x80, 0, 0, 69, 70,
     "the lift truck ID: READ of a Gen 2 shift lock's own block sets it 0, and PROGRAM sends it so"},
    {"access-s1-complete", 0xAB, 0x00, 0, 0, 8, 8, kAccessRequests, 0xC0},
    {"access-s1-codes-complete", 0xAB, 0x00, 0, 0, 8, 8, kAccessRequests, 0xC0},
    {"access-s1-complete", 0xAB, 0x00, 0, 0, 17, 17, kCardCount},
    {"access-s1-codes-complete", 0xAB, 0x00, 0, 0, 17, 17, kCardCount},
    {"access-s1-complete", 0xAB, 0x00, 0, 0, 51, 51, kPasswordCount},
    // The identification block of the large telematics module.
    {"bigquill-complete", 0xBF, 0x80, 0, 0, 109, 112, "option word 5: PROGRAM sends it 0"},
    {"bigquill-complete", 0xBF, 0x80, 0, 0, 126, 126, kSpareIdentityByte},
    // The access control of the large telematics module (low byte first).
    {"bigquill-complete", 0xAB, 0x00, 0, 0, 9, 9,
     "the option word's impact switches (bits 1-3): the page clears them on a module without an impact sensor",
     0x0E},
    {"bigquill-complete", 0xAB, 0x00, 0, 0, 12, 12, kAccessRequests, 0x70},
    {"bigquill-complete", 0xAB, 0x00, 0, 0, 84, 84, kCardCount},
    {"bigquill-complete", 0xAB, 0x00, 0, 0, 92, 92, kPasswordCount},
    {"bigquill-complete", 0xAB, 0x00, 0, 0, 55, 58, kChecklistCounts},
    {"bigquill-complete", 0xAB, 0x00, 0, 0, 99, 100, kChecklistCounts},
    // Every speed control of structure generation 2.
    {nullptr, 0x65, 0x00, 1, 7, 13, 14, "an extended block's fault word: PROGRAM sends it 0"},
    {nullptr, 0x65, 0x00, 1, 7, 127, 127, "an extended block's number: PROGRAM sends the block's"},
    {nullptr, 0x65, 0x00, 3, 5, 9, 12, kExtendedOptionWord},
    {nullptr, 0x65, 0x00, 7, 7, 9, 12, kExtendedOptionWord},
    {nullptr, 0x65, 0x00, 6, 6, 10, 12, kExtendedOptionWord},
    {nullptr, 0x65, 0x00, 3, 3, 85, 86,
     "the customer CAN identifier count (85-86): PROGRAM writes the count of the list it sends"},
    {"tessarin-mast-limit-complete", 0x6F, 0x80, 0, 0, 41, 42, kShiftLockStatus},
    {"tessarin-mast-only-complete", 0x6F, 0x80, 0, 0, 41, 42, kShiftLockStatus},
    {"tessarin-trans-brake-complete", 0x6F, 0x80, 0, 0, 41, 42, kShiftLockStatus},
    {"tessarin-gen2-complete", 0x6F, 0x80, 0, 0, 38, 38, kShiftLockFeatures},
    {"tessarin-eat-complete", 0x6F, 0x80, 0, 0, 38, 38, kShiftLockFeatures},
    {"tessarin-wet-brake-complete", 0x6F, 0x80, 0, 0, 38, 38, kShiftLockFeatures},
    {"tessarin-soft-stop-complete", 0x6F, 0x80, 0, 0, 38, 38, kShiftLockFeatures},
    {"tessarin-trans-brake-complete", 0x6F, 0x80, 0, 0, 38, 38, kShiftLockFeatures},
    {"tessarin-mast-limit-complete", 0x6F, 0x80, 0, 0, 38, 38, kShiftLockFeatures},
    {"tessarin-mast-only-complete", 0x6F, 0x80, 0, 0, 38, 38, kShiftLockFeatures},
    {"tessarin-s1-complete", 0x6F, 0x00, 0, 0, 11, 12,
     "the status word: PROGRAM sends the output-fault flag (bit 8) alone, every other bit 0"},
    {"receiver-s1-complete", 0xA1, 0x82, 0, 0, 5, 100, kRfList},
    {"receiver-s1-complete", 0xA1, 0x82, 0, 0, 101, 112, kRfList, 0x60},
    {"receiver-s1-complete", 0xA1, 0x82, 0, 0, 113, 124, kRfList},
    {"receiver-s1-complete", 0xA1, 0x80, 0, 0, 17, 18, kRfListCount},
    {"receiver-s1-complete", 0xA1, 0x80, 0, 0, 11, 11, kRfPortion, 0x01},
    {"receiver-s1-complete", 0xA1, 0x00, 0, 0, 13, 14, kRfStartUpZone},
    {"receiver-s1-complete", 0xA1, 0x00, 0, 0, 41, 41, kRfTransmitPower},
    {"receiver-s1-complete", 0xA1, 0x80, 0, 0, 15, 16, kTurnOffDelayFloor},
    {"receiver-s1-complete", 0xA1, 0x80, 0, 0, 126, 126, kSpareIdentityByte},
    {"receiver-s1-unconverted-complete", 0xA1, 0x82, 0, 0, 5, 100, kRfList},
    {"receiver-s1-unconverted-complete", 0xA1, 0x82, 0, 0, 101, 112, kRfList, 0x60},
    {"receiver-s1-unconverted-complete", 0xA1, 0x82, 0, 0, 113, 124, kRfList},
    {"receiver-s1-unconverted-complete", 0xA1, 0x80, 0, 0, 17, 18, kRfListCount},
    {"receiver-s1-unconverted-complete", 0xA1, 0x80, 0, 0, 11, 11, kRfPortion, 0x01},
    {"receiver-s1-unconverted-complete", 0xA1, 0x00, 0, 0, 13, 14, kRfStartUpZone},
    {"receiver-s1-unconverted-complete", 0xA1, 0x00, 0, 0, 41, 41, kRfTransmitPower},
    {"receiver-s1-unconverted-complete", 0xA1, 0x80, 0, 0, 15, 16, kTurnOffDelayFloor},
    {"receiver-s1-unconverted-complete", 0xA1, 0x80, 0, 0, 126, 126, kSpareIdentityByte},
    {"quillmini-complete", 0xBF, 0x00, 224, 704, 5, 100, kTextTails, 0xFF, 32},
    {"bigquill-complete", 0xBF, 0x00, 256, 928, 5, 100, kTextTails, 0xFF, 32},
    {"quillmini-complete", 0xBF, 0x00, 224, 704, 12, 12, kTrimmedTextEnd},
    {"bigquill-complete", 0xBF, 0x00, 256, 736, 12, 12, kTrimmedTextEnd},
    {"bigquill-complete", 0xBF, 0x00, 832, 928, 13, 13, kTrimmedTextEnd},
    {"access-s1-codes-complete", 0xAB, 0x00, 0, 0, 51, 51, kPasswordCount},
    {nullptr, 0x65, 0x00, 1, 1, 12, 12, "block 1's option word bits 24-31: PROGRAM sends them 0"},
    {"ardo-s2-settings", 0x65, 0x00, 0, 0, 113, 113, kCanOffsetSign},
    {"ardo-s2-enhanced", 0x65, 0x00, 0, 0, 113, 113, kCanOffsetSign},
    {"ardo-t6-complete", 0x65, 0x00, 0, 0, 113, 113, kCanOffsetSign},
    {nullptr, 0x65, 0x00, 1, 1, 85, 86,
     "the chassis CAN identifier count (85-86): PROGRAM writes the count of the list it sends"},
    {"ardo-s2-enhanced", 0x65, 0x00, 1, 1, 87, 110,
     "the chassis CAN identifiers of a module whose list its CAN dialect makes: PROGRAM sends the dialect's list"},
    {"ardo-s2-enhanced", 0x65, 0x00, 0, 0, 10, 10, kAntiSaturation},
    {"ardo-s2-settings", 0x65, 0x00, 0, 0, 10, 10, kAntiSaturation},
    {"ardo-t6-complete", 0x65, 0x00, 0, 0, 10, 10, kAntiSaturation},
    {"ardo-s2-enhanced", 0x65, 0x00, 0, 0, 127, 127, kSpeedMainLastByte},
    {"ardo-s2-settings", 0x65, 0x00, 0, 0, 127, 127, kSpeedMainLastByte},
    {"ardo-t6-complete", 0x65, 0x00, 0, 0, 127, 127, kSpeedMainLastByte},
    {"ardo-s2-settings", 0x65, 0x00, 0, 0, 11, 11, kSpeedBOrParkBrake, 0x85},
    {"ardo-s2-enhanced", 0x65, 0x00, 0, 0, 11, 11, kSpeedBOrParkBrake, 0x85},
    {"ardo-t6-complete", 0x65, 0x00, 0, 0, 11, 11, kSpeedBOrParkBrake, 0x85},
    {"ardo-s2-settings", 0x65, 0x00, 1, 1, 11, 11, kCanLandSpeedOnCan2, 0x04},
    {"ardo-t6-complete", 0x65, 0x00, 1, 1, 11, 11, kCanLandSpeedOnCan2, 0x04},
    {"ardo-t6-complete", 0x65, 0x80, 0, 0, 10, 10, kEnhancedLowForksCapability, 0x01},
    {"ardo-s2-enhanced", 0x65, 0x80, 0, 0, 10, 10, kEnhancedLowForksCapability, 0x01},
    {nullptr, 0x65, 0x00, 6, 6, 9, 9,
     "the separate forward and reverse limit switches of speeds 1-6: COPY switches off the anti-saturation of a "
     "speed with them",
     0x3F},
    {nullptr, 0x65, 0x00, 1, 1, 10, 10,
     "the anti-saturation switches of speeds 5 and 6 (block 1 option bits 8-9): COPY switches off that of a speed "
     "with separate forward and reverse limits",
     0x03},
    {"receiver-s1-complete", 0xA1, 0x00, 0, 0, 67, 67, kRfSpeeds},
    {"receiver-s1-unconverted-complete", 0xA1, 0x00, 0, 0, 67, 67, kRfSpeeds},
    {"receiver-s1-complete", 0xA1, 0x00, 0, 0, 63, 64, kRfAckPower},
    {"receiver-s1-unconverted-complete", 0xA1, 0x00, 0, 0, 63, 64, kRfAckPower},
    {"idle-s1-complete", 0x82, 0x00, 0, 0, 11, 12, kIdleSecondWord},
    {"idle-s1-warmup-complete", 0x82, 0x00, 0, 0, 11, 12, kIdleSecondWord},
    {"idle-s1-dpf-complete", 0x82, 0x00, 0, 0, 11, 11, kIdleSecondWord},
    {"ardo-t6-complete", 0x82, 0x00, 0, 0, 13, 14, kIdleSecondWord},
    {"idle-gen2-complete", 0x82, 0x80, 0, 0, 9, 10, kTurnOffDelayFloor},
    {"idle-s1-dpf-complete", 0x82, 0x80, 0, 0, 5, 7,
     "the product set: a module holding another product beside the idle control is no particulate-filter "
     "control, whose second option word (main block 11-12) PROGRAM sends 0"},
    // Telematics block 0: the selection word (9-12) and the fault word
    // (13-14) of the large module. Then report word 1 and the clock area,
    // both modules.
    {"bigquill-complete", 0xBF, 0x00, 0, 0, 9, 9,
     "the selection word's data-port selections of the other layout (bits 0-3): PROGRAM sends them 0 on a "
     "large telematics module",
     0x0F},
    {"bigquill-complete", 0xBF, 0x00, 0, 0, 13, 13,
     "the impact fault switches (bits 0-1): PROGRAM sends the second fault of a switch that is off (bits "
     "14-15) 0",
     0x03},
    {nullptr, 0xBF, 0x00, 96, 96, 69, 69, "report word 1: PROGRAM sends bits 22 and 23 0", 0xC0},
    {nullptr, 0xBF, 0x00, 192, 192, 36, 36,
     "the clock-set request: PROGRAM sends 0x55 when the module's clock is to be set, else 0"},
    {nullptr, 0xBF, 0x00, 192, 192, 21, 21, kTelemTimeOfDay},
    {nullptr, 0xBF, 0x00, 192, 192, 25, 26, kTelemTimeOfDay},
    {"idle-gen2-complete", 0x82, 0x80, 0, 0, 41, 42, kIdleSecondWord},
    {"idle-gen15-complete", 0x6F, 0x80, 0, 0, 39, 40,
     "the third option word of a generation-1.5 idle control: PROGRAM sends it 0"},
    {"idle-s1-iso-complete", 0x82, 0x00, 0, 0, 23, 24,
     "the third option word of a module with the ISO start interlock: PROGRAM sends it 0"},
    {"tessarin-s2-complete", 0x6F, 0x80, 0, 0, 109, 112, "option word 5: PROGRAM sends it 0"},
    {"tessarin-s2-complete", 0x6F, 0x00, 0, 0, 41, 42, kShiftLockStatus},
    {"tessarin-gen1-complete", 0x6F, 0x80, 0, 0, 20, 20,
     "the second option byte: PROGRAM sends the output-fault flag (bit 0) alone, every other bit 0"},
    {"shutdown-s1-complete", 0x84, 0x00, 0, 0, 8, 8, kSdSwitches},
    {"shutdown-s1-can-complete", 0x84, 0x00, 0, 0, 8, 8, kSdSwitches},
    {"shutdown-s1-can-complete", 0x84, 0x00, 0, 0, 6, 7, kSdSensorFeature},
    {"shutdown-s1-can-complete", 0x84, 0x00, 0, 0, 10, 10, kSdOnWithoutOnOff, 0x80},
    {"shutdown-s1-complete", 0x84, 0x00, 0, 0, 10, 10, kSdOnWithoutOnOff, 0x80},
    {"shutdown-gen2-complete", 0x84, 0x80, 0, 0, 40, 40, kSdOnWithoutOnOff, 0x80},
    {"shutdown-s1-complete", 0x84, 0x00, 0, 0, 10, 10,
     "the engine switch of a module neither for fork lifts, school buses nor CAN (option bit 6, set: the "
     "engine keeps running when the timer expires): the page switches the engine off",
     0x40},
    {"tessarin-gen2-complete", 0x6F, 0x80, 0, 0, 7, 7, kGen2TractionSpeedBits, 0x38},
    // The WOT speed above 1800 Hz (a period below 278 ticks of 2 us, below
    // 35 of 16 us) of a shift lock without Gen 2 traction.
    {"tessarin-gen1-complete", 0x6F, 0x80, 0, 0, 47, 48, kWotSpeedCeiling, 0xFF, 0, -1, 278},
    {"tessarin-s1-complete", 0x6F, 0x80, 0, 0, 31, 32, kWotSpeedCeiling, 0xFF, 0, -1, 35},
    {"tessarin-s2-complete", 0x6F, 0x00, 0, 0, 5, 6,
     "the low bytes of the product set and the capability word: PROGRAM sends those of the identification "
     "block"},
    {"tessarin-s2-complete", 0x6F, 0x80, 0, 0, 6, 6,
     "the product set's bits 8-15: with the telematics product the file holds a telematics section, whose "
     "reader dates the impact parameters (bytes 93-96) today"},
    {nullptr, 0x65, 0x00, 2, 2, 10, 12, kExtendedOptionWord},
    {nullptr, 0x65, 0x00, 2, 2, 61, 61, kIoLogic},
    {nullptr, 0x65, 0x00, 2, 2, 63, 63, kIoLogic},
    {nullptr, 0x65, 0x00, 2, 2, 65, 67, kIoLogic},
    {nullptr, 0x65, 0x00, 2, 2, 69, 70, kIoLogic},
    {nullptr, 0x65, 0x00, 2, 2, 77, 77, kIoLogic},
    {nullptr, 0x65, 0x00, 2, 2, 79, 79, kIoLogic},
    {nullptr, 0x65, 0x00, 2, 2, 81, 81, kIoLogic},
    {nullptr, 0x65, 0x00, 2, 2, 83, 83, kIoLogic},
    {nullptr, 0x65, 0x00, 2, 2, 110, 110,
     "the aux-ignition record's count (110): PROGRAM clears its first byte (109) when the count is above 8 or at "
     "most 1"},
    {"ardo-s2-settings", 0x65, 0x00, 0, 0, 12, 14, kSpeedMainWords},
    {"ardo-s2-enhanced", 0x65, 0x00, 0, 0, 12, 14, kSpeedMainWords},
    {"ardo-t6-complete", 0x65, 0x00, 0, 0, 12, 14, kSpeedMainWords},
    {"ardo-s2-settings", 0x65, 0x80, 0, 0, 109, 112, "option word 5: PROGRAM sends it 0"},
    {"ardo-s2-enhanced", 0x65, 0x80, 0, 0, 109, 112, "option word 5: PROGRAM sends it 0"},
    {"ardo-t6-complete", 0x65, 0x80, 0, 0, 109, 112, "option word 5: PROGRAM sends it 0"},
    {"ardo-s2-settings", 0x65, 0x80, 0, 0, 85, 88, "option word 3: PROGRAM sends it 0"},
    {"ardo-s2-enhanced", 0x65, 0x80, 0, 0, 85, 88, "option word 3: PROGRAM sends it 0"},
    {"ardo-t6-complete", 0x65, 0x80, 0, 0, 85, 88, "option word 3: PROGRAM sends it 0"},
    {"ardo-s2-settings", 0x65, 0x80, 0, 0, 126, 126, kSpareIdentityByte},
    {"ardo-s2-enhanced", 0x65, 0x80, 0, 0, 126, 126, kSpareIdentityByte},
    {"ardo-t6-complete", 0x65, 0x80, 0, 0, 126, 126, kSpareIdentityByte},
    {"tessarin-s2-complete", 0x6F, 0x00, 0, 0, 7, 7,
     "the traction bits of speeds 1-3 of a module with Gen 2 traction and no 3-speed smoothing: no switch "
     "holds them, and PROGRAM sends them set"},
    // The lift truck ID where READ takes it: identification blocks of
    // structure 1 (25-26) and 2 (69-70), a first-generation module's block
    // (41-42).
    {"tessarin-s1-complete", 0x6F, 0x80, 0, 0, 25, 26, kLiftTruckIdUnset, 0xFF, 0, 0xFFFF},
    {"ardo-s1-settings", 0x65, 0x80, 0, 0, 25, 26, kLiftTruckIdUnset, 0xFF, 0, 0xFFFF},
    {"ardo-s2-settings", 0x65, 0x80, 0, 0, 69, 70, kLiftTruckIdUnset, 0xFF, 0, 0xFFFF},
    {"ardo-s2-enhanced", 0x65, 0x80, 0, 0, 69, 70, kLiftTruckIdUnset, 0xFF, 0, 0xFFFF},
    {"ardo-t6-complete", 0x65, 0x80, 0, 0, 69, 70, kLiftTruckIdUnset, 0xFF, 0, 0xFFFF},
    {"tessarin-gen1-complete", 0x6F, 0x80, 0, 0, 41, 42, kLiftTruckIdUnset, 0xFF, 0, 0xFFFF},
    {"shutdown-gen1-complete", 0x6F, 0x80, 0, 0, 41, 42, kLiftTruckIdUnset, 0xFF, 0, 0xFFFF},
    // The speed controls of the first generation, of Gen 2 structure
    // generation 0 and of structure generation 1 (its identification block).
    {"ardo-gen1-settings", 0x65, 0x80, 0, 0, 37, 38, kTurnOffDelayFloor},
    {"ardo-gen2-s0-settings", 0x65, 0x80, 0, 0, 9, 10, kTurnOffDelayFloor},
    {"ardo-s1-settings", 0x65, 0x80, 0, 0, 15, 16, kTurnOffDelayFloor},
    {"ardo-gen1-settings", 0x65, 0x80, 0, 0, 47, 47,
     "the speed tuning feature (status byte bit 1): without it PROGRAM sends bytes 33-36 as the words of the "
     "calibration gain",
     0x02},
    {"ardo-s1-settings", 0x65, 0x80, 0, 0, 13, 13, kSpeedTractionBits, 0x10},
    {"ardo-s1-settings", 0x65, 0x80, 0, 0, 14, 14, kSpeedTractionBits, 0x38},
    {"ardo-s1-settings", 0x65, 0x80, 0, 0, 11, 11,
     "the wide-band speed-sensor amplifier (capability bit 3): with it PROGRAM sends the wide-band switch "
     "(option word bit 11) set",
     0x08},
    {"ardo-s1-settings", 0x65, 0x80, 0, 0, 71, 72,
     "the throttle increments count 0: READ takes it as 65535, and PROGRAM sends 65535", 0xFF, 0, 0},
    {"tessarin-eat-complete", 0x6F, 0x80, 0, 0, 7, 7, kGen2TractionSpeedBits, 0x38},
    {"tessarin-trans-brake-complete", 0x6F, 0x80, 0, 0, 7, 7, kGen2TractionSpeedBits, 0x38},
    {"tessarin-soft-stop-complete", 0x6F, 0x80, 0, 0, 7, 7, kGen2TractionSpeedBits, 0x38},
    {"tessarin-mast-limit-complete", 0x6F, 0x80, 0, 0, 7, 7, kGen2TractionSpeedBits, 0x38},
    {"tessarin-mast-only-complete", 0x6F, 0x80, 0, 0, 7, 7, kGen2TractionSpeedBits, 0x38},
    {"tessarin-wet-brake-complete", 0x6F, 0x80, 0, 0, 7, 7, kGen2TractionSpeedBits, 0x38},
    {"ardo-s2-settings", 0x65, 0x80, 0, 0, 10, 10, kEnhancedLowForksCapability, 0x01},
    {"ardo-s2-enhanced", 0x65, 0x00, 0, 0, 101, 102,
     "the chassis CAN type: PROGRAM sends the chassis CAN identifiers of its dialect (block 1, 85-110), none "
     "for a type the tables do not hold"},
    {"ardo-s2-enhanced", 0x65, 0x00, 1, 1, 11, 11, kCanLandSpeedOnCan2, 0x04},
    // The telematics product (bit 8 of the product set, identification
    // byte 6 bit 0) of a structure-2 speed control: the file then holds a
    // telematics section, whose reader dates the impact parameters today
    // (block 5, bytes 123-126).
    {"ardo-s2-settings", 0x65, 0x80, 0, 0, 6, 6, kSpeedControlTelemProduct, 0x01},
    {"ardo-s2-enhanced", 0x65, 0x80, 0, 0, 6, 6, kSpeedControlTelemProduct, 0x01},
    {"ardo-t6-complete", 0x65, 0x80, 0, 0, 6, 6, kSpeedControlTelemProduct, 0x01},
    // The dual-joystick capability of a structure-2 speed control
    // (identification byte 73 bit 0).
    {"ardo-s2-settings", 0x65, 0x80, 0, 0, 73, 73, kSingleJoystickSync, 0x01},
    {"ardo-s2-enhanced", 0x65, 0x80, 0, 0, 73, 73, kSingleJoystickSync, 0x01},
    {"ardo-t6-complete", 0x65, 0x80, 0, 0, 73, 73, kSingleJoystickSync, 0x01},
};

// Whether moving data byte `at` of the block (data) from its value to `to`
// touches what a road loses.
bool Unkept(const std::string& profile, const SimStoredBlock& b, const std::vector<uint8_t>& data, size_t at,
            int to) {
  const int frameByte = static_cast<int>(at) + 5;
  const uint8_t changed = static_cast<uint8_t>(data[at] ^ static_cast<uint8_t>(to));
  for (const UnkeptBytes& u : kUnkeptBytes) {
    if ((u.profile != nullptr && profile != u.profile) || u.address != b.address || u.cmdSub != b.cmdSub ||
        b.number < u.firstNumber || b.number > u.lastNumber || frameByte < u.first || frameByte > u.last ||
        (changed & u.bits) == 0)
      continue;
    if (u.heldAs >= 0 || u.lostBelow > 0) continue;
    if (u.textField == 0) return true;
    const size_t start = at - at % static_cast<size_t>(u.textField);
    if (std::find(data.begin() + static_cast<ptrdiff_t>(start), data.begin() + static_cast<ptrdiff_t>(at), 0) !=
        data.begin() + static_cast<ptrdiff_t>(at))
      return true;
  }
  return false;
}

// A byte the module holds twice, or a bit (bit and copyBit: one-bit
// masks), which PROGRAM writes into both places from one value: a variant
// moving the one moves the other alike, as a module holds them.
struct TwinByte {
  const char* profile;
  uint8_t address, cmdSub;
  uint16_t number;
  int frameByte;
  uint8_t copyAddress, copyCmdSub;
  uint16_t copyNumber;
  int copyFrameByte;
  const char* why;
  uint8_t bit = 0xFF, copyBit = 0xFF;
};
constexpr const char* kLegacyInputsTwin =
    "the legacy mode of speed inputs A and B: PROGRAM sends the one switch in the main block and block 1";
constexpr const char* kCustomerEcmCanTwin =
    "the customer ECM CAN switch: PROGRAM sends the one switch in the identification block and block 3";
constexpr const char* kShiftLockFilteringTwin =
    "the speed-sensor filtering switches: PROGRAM sends the shift lock's switch in its own block and the "
    "identification block";
const TwinByte kTwinBytes[] = {
    {"tessarin-s2-complete", 0x6F, 0x80, 0, 9, 0x6F, 0x00, 0, 6,
     "the capability word's low byte: PROGRAM sends the identification block's in the own block"},
    // The legacy mode of speed inputs A and B: main block option word bit
    // 22 and block 1 option bit 16, both written from one switch.
    {"ardo-s2-enhanced", 0x65, 0x00, 0, 11, 0x65, 0x00, 1, 11, kLegacyInputsTwin, 0x40, 0x01},
    {"ardo-s2-enhanced", 0x65, 0x00, 1, 11, 0x65, 0x00, 0, 11, kLegacyInputsTwin, 0x01, 0x40},
    {"ardo-s2-settings", 0x65, 0x00, 0, 11, 0x65, 0x00, 1, 11, kLegacyInputsTwin, 0x40, 0x01},
    {"ardo-s2-settings", 0x65, 0x00, 1, 11, 0x65, 0x00, 0, 11, kLegacyInputsTwin, 0x01, 0x40},
    {"ardo-t6-complete", 0x65, 0x00, 0, 11, 0x65, 0x00, 1, 11, kLegacyInputsTwin, 0x40, 0x01},
    {"ardo-t6-complete", 0x65, 0x00, 1, 11, 0x65, 0x00, 0, 11, kLegacyInputsTwin, 0x01, 0x40},
    // The customer ECM CAN switch: identification block option bit 30 and
    // bit 0 of block 3's I/O option record, which READ takes from the
    // identification block.
    {"ardo-s2-settings", 0x65, 0x80, 0, 16, 0x65, 0x00, 3, 59, kCustomerEcmCanTwin, 0x40, 0x01},
    {"ardo-s2-settings", 0x65, 0x00, 3, 59, 0x65, 0x80, 0, 16, kCustomerEcmCanTwin, 0x01, 0x40},
    {"ardo-s2-enhanced", 0x65, 0x80, 0, 16, 0x65, 0x00, 3, 59, kCustomerEcmCanTwin, 0x40, 0x01},
    {"ardo-s2-enhanced", 0x65, 0x00, 3, 59, 0x65, 0x80, 0, 16, kCustomerEcmCanTwin, 0x01, 0x40},
    {"ardo-t6-complete", 0x65, 0x80, 0, 16, 0x65, 0x00, 3, 59, kCustomerEcmCanTwin, 0x40, 0x01},
    {"ardo-t6-complete", 0x65, 0x00, 3, 59, 0x65, 0x80, 0, 16, kCustomerEcmCanTwin, 0x01, 0x40},
    // The speed-sensor filtering switches of a structure-2 shift lock:
    // identification option bits 16-17 and the own block's option word bits
    // 11-12, which a settings file carries once.
    {"tessarin-s2-complete", 0x6F, 0x80, 0, 15, 0x6F, 0x00, 0, 39, kShiftLockFilteringTwin, 0x01, 0x08},
    {"tessarin-s2-complete", 0x6F, 0x80, 0, 15, 0x6F, 0x00, 0, 39, kShiftLockFilteringTwin, 0x02, 0x10},
    {"tessarin-s2-complete", 0x6F, 0x00, 0, 39, 0x6F, 0x80, 0, 15, kShiftLockFilteringTwin, 0x08, 0x01},
    {"tessarin-s2-complete", 0x6F, 0x00, 0, 39, 0x6F, 0x80, 0, 15, kShiftLockFilteringTwin, 0x10, 0x02},
};

// Moves the copies (kTwinBytes) of the bytes of block b that a move changed
// (data to moved).
void MoveTwins(const std::string& profile, const SimStoredBlock& b, const std::vector<uint8_t>& data,
               const std::vector<uint8_t>& moved) {
  for (const TwinByte& t : kTwinBytes) {
    const size_t at = static_cast<size_t>(t.frameByte - 5);
    if (profile != t.profile || t.address != b.address || t.cmdSub != b.cmdSub || t.number != b.number ||
        at >= data.size() || ((data[at] ^ moved[at]) & t.bit) == 0)
      continue;
    std::vector<uint8_t> copy = Sim_Block(t.copyAddress, t.copyCmdSub, t.copyNumber);
    if (static_cast<size_t>(t.copyFrameByte - 5) >= copy.size()) continue;
    uint8_t& c = copy[static_cast<size_t>(t.copyFrameByte - 5)];
    if (t.bit == 0xFF)
      c = moved[at];
    else
      c = static_cast<uint8_t>((moved[at] & t.bit) != 0 ? c | t.copyBit : c & ~t.copyBit);
    Sim_SetBlock(t.copyAddress, t.copyCmdSub, t.copyNumber, copy);
  }
}

// Whether a move from data to moved makes bytes that hold one value a
// road loses (kUnkeptBytes' heldAs) hold it, or one of the values below a
// ceiling a road lowers (lostBelow).
bool MovedToAValueHeldAsAnother(const std::string& profile, const SimStoredBlock& b, const std::vector<uint8_t>& data,
                                const std::vector<uint8_t>& moved) {
  for (const UnkeptBytes& u : kUnkeptBytes) {
    if ((u.heldAs < 0 && u.lostBelow == 0) || (u.profile != nullptr && profile != u.profile) ||
        u.address != b.address || u.cmdSub != b.cmdSub || b.number < u.firstNumber || b.number > u.lastNumber ||
        static_cast<size_t>(u.last - 5) >= data.size())
      continue;
    auto value = [&u](const std::vector<uint8_t>& d) {
      int v = 0;
      for (int n = u.first; n <= u.last; ++n) v = v * 256 + d[static_cast<size_t>(n - 5)];
      return v;
    };
    if (value(moved) == value(data)) continue;
    if (u.heldAs >= 0 && value(moved) == u.heldAs) return true;
    if (value(moved) >= 1 && value(moved) < u.lostBelow) return true;
  }
  return false;
}

class ModuleByteVariants : public ModuleVariantsBase, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    ModuleVariantsBase::SetUp();
    profile_ = GetParam();
  }

  // Moves kBytesPerVariant bytes of the module's stored blocks; what was
  // moved, as text.
  std::string MoveBytes(std::mt19937& rng) const {
    const std::vector<SimStoredBlock> blocks = Sim_StoredBlocks();
    std::string moved;
    for (int k = 0; k < kBytesPerVariant; ++k) {
      const SimStoredBlock& b = blocks[rng() % blocks.size()];
      std::vector<uint8_t> data = Sim_Block(b.address, b.cmdSub, b.number);
      if (data.empty()) continue;
      const size_t at = rng() % data.size();
      const int step = kByteSteps[rng() % std::size(kByteSteps)];
      const bool carryBefore = rng() % 2 == 0;  // high byte first
      const int to = data[at] + step;
      if (Unkept(profile_, b, data, at, to)) continue;
      // A carry into a byte left as the profile holds it leaves this byte too.
      const size_t carryInto = carryBefore ? at - 1 : at + 1;
      if ((to < 0 || to > 255) && carryInto < data.size() &&
          Unkept(profile_, b, data, carryInto, data[carryInto] + (to < 0 ? -1 : 1)))
        continue;
      std::ostringstream line;
      line << "\n  " << RoundsKey(b.address, b.cmdSub, b.number) << " byte " << at + 5 << ": " << int(data[at]);
      std::vector<uint8_t> after = data;
      after[at] = static_cast<uint8_t>(to);
      if (to < 0 || to > 255) {
        if (carryInto < data.size()) after[carryInto] = static_cast<uint8_t>(data[carryInto] + (to < 0 ? -1 : 1));
        line << " (carry into byte " << carryInto + 5 << ")";
      }
      if (MovedToAValueHeldAsAnother(profile_, b, data, after)) continue;
      line << " -> " << int(after[at]);
      moved += line.str();
      Sim_SetBlock(b.address, b.cmdSub, b.number, after);
      MoveTwins(profile_, b, data, after);
    }
    return moved;
  }
};

TEST_P(ModuleByteVariants, EveryRoadKeepsEveryByteOfAModuleHoldingOtherBytes) {
  std::mt19937 rng(kByteSeed + static_cast<unsigned>(std::hash<std::string>{}(GetParam()) % 1000));
  Start(GetParam());
  const std::vector<SimStoredBlock> profile = Sim_StoredBlocks();
  int kept = 0;
  for (int variant = 1; variant <= kByteVariants; ++variant) {
    if (variant > 1) {
      RestartProgram();
      for (const SimStoredBlock& b : profile) Sim_SetBlock(b.address, b.cmdSub, b.number, b.data);
    }
    const std::string moved = MoveBytes(rng);
    SCOPED_TRACE("variant " + std::to_string(variant) + ", moved:" + moved);

    // READ, COPY, PROGRAM, READ, PROGRAM.
    Msg_ResetRecorder();
    if (Read_Module(RoadScreens{}) != ReadResult::Done || !Msg_Recorded().empty()) continue;
    const RoundsModule held = RoundsModuleBytes();
    const roads::Snapshot heldFields = VariantValues();
    Main_Copy(0);
    if (!Program_Module(RoadScreens{}) || !Msg_Recorded().empty()) continue;
    ++kept;
    RoadsAfterTheFirstProgram(held, heldFields, variant);
  }
  RecordProperty("variants_kept", kept);
}

INSTANTIATE_TEST_SUITE_P(Complete, ModuleByteVariants, ::testing::ValuesIn(complete::kProfiles),
                         [](const ::testing::TestParamInfo<std::string>& i) { return complete::TestName(i.param); });

}  // namespace

namespace {

class ShiftLockTwinValues : public ModuleRoundsBase {};

// A value the structure-2 shift lock holds in its own block and in its
// identification block, the two copies apart: edited, both take the edit.
TEST_F(ShiftLockTwinValues, AnEditGoesIntoBothCopies) {
  profile_ = "tessarin-s2-complete";
  Start(profile_);
  std::vector<uint8_t> id = Sim_Block(0x6F, 0x80, 0);
  id[23 - 5] = static_cast<uint8_t>(id[23 - 5] + 1);  // WOT APPS2, low byte first
  Sim_SetBlock(0x6F, 0x80, 0, id);
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
  Main_Copy(0);
  gWOTApps2V = 3.5L;  // 716.8 counts
  ASSERT_TRUE(Program_Module(RoadScreens{})) << FirstText();
  const std::vector<uint8_t> own = Sim_Block(0x6F, 0x00, 0);
  id = Sim_Block(0x6F, 0x80, 0);
  EXPECT_EQ(own[13 - 5] * 256 + own[14 - 5], 717);
  EXPECT_EQ(id[24 - 5] * 256 + id[23 - 5], 717);
}

class HeldCapabilities : public ModuleVariantsBase {};

// A structure-2 shift lock whose capability word (identification frame
// byte 9, and its copy in the own block's byte 6) lacks traction: its
// identification block still holds the WOT speed, which READ shows and
// PROGRAM writes, and which no line of its file carries. Every road keeps
// it.
TEST_F(HeldCapabilities, TheWotSpeedOfAShiftLockWithoutTractionGoesBackOnEveryRoad) {
  profile_ = "tessarin-s2-complete";
  Start(profile_);
  std::vector<uint8_t> id = Sim_Block(0x6F, 0x80, 0), own = Sim_Block(0x6F, 0x00, 0);
  id[9 - 5] = static_cast<uint8_t>(id[9 - 5] & ~1u);
  own[6 - 5] = static_cast<uint8_t>(own[6 - 5] & ~1u);
  Sim_SetBlock(0x6F, 0x80, 0, id);
  Sim_SetBlock(0x6F, 0x00, 0, own);
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
  ASSERT_TRUE(Msg_Recorded().empty()) << FirstText();
  ASSERT_EQ(gPfTess_Traction, 0);
  ASSERT_NEAR(static_cast<double>(gWOTSpeedPerHz), 100.0, 1e-9);
  ExpectEveryRoadKeepsTheModule();
}

class TuningOverTheHeldCalibration : public ModuleVariantsBase {
 protected:
  // The structure-2 shift lock with throttle tuning (capability bit 8,
  // identification frame byte 10) and set 1's first maximum throttle at
  // 512 counts (frame bytes 47-48, low byte first).
  std::vector<uint8_t> TuningModule() {
    profile_ = "tessarin-s2-complete";
    Start(profile_);
    std::vector<uint8_t> id = Sim_Block(0x6F, 0x80, 0);
    id[10 - 5] = 0x01;
    id[47 - 5] = 0x00;
    id[48 - 5] = 0x02;
    return id;
  }
  static int Word(const std::vector<uint8_t>& block, int at) { return block[at - 5] | block[at - 4] << 8; }
};

// A capability word with the 10 V input (bit 21, frame byte 11): READ
// takes the identification block's calibration on that scale and the own
// block's on the 5 V scale. The maximum throttle goes back on every road.
TEST_F(TuningOverTheHeldCalibration, TheMaximumThrottleOfAWiderInputGoesBackOnEveryRoad) {
  std::vector<uint8_t> id = TuningModule();
  id[11 - 5] = 0x20;
  Sim_SetBlock(0x6F, 0x80, 0, id);
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
  ASSERT_TRUE(Msg_Recorded().empty()) << FirstText();
  ASSERT_EQ(gPfArdo_10VAPPS, 1);
  ExpectEveryRoadKeepsTheModule();
}

// The identification block's WOT APPS1 apart from the own block's (1056
// against 800 counts), then edited: both copies take the edit, and the
// maximum throttle keeps its percent over the edited calibration.
TEST_F(TuningOverTheHeldCalibration, AnEditedCalibrationTakesTheMaximumThrottleAlong) {
  std::vector<uint8_t> id = TuningModule();
  id[22 - 5] = static_cast<uint8_t>(id[22 - 5] + 1);
  Sim_SetBlock(0x6F, 0x80, 0, id);
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
  const Real pct = gArdoCur.ThrottleTuning1MaxThrottlePct;
  ASSERT_NEAR(static_cast<double>(pct), 100.0 * (512 - 204) / (1056 - 204), 1e-9);
  Main_Copy(0);
  gWOTApps1V = 3.5L;  // 716.8 counts
  ASSERT_TRUE(Program_Module(RoadScreens{})) << FirstText();
  id = Sim_Block(0x6F, 0x80, 0);
  EXPECT_EQ(Word(id, 21), 717);
  const Real idle = 204 * 5.0L / 1024;
  const Real volts = pct * (3.5L - idle) / 100 + idle;
  EXPECT_EQ(Word(id, 47), static_cast<int>(std::lround(static_cast<double>(volts * 1024 / 5))));
}

class TuningAtItsLimit : public ModuleRoundsBase {};

// A tuning set that is on and a speed range beyond the limit of the
// module's inputs (1 tick, 250,000 Hz on a wide-band input): COPY brings it
// to its limit, the page shows the limit, and PROGRAM says what it writes
// in the module's value's place, then writes it (7,800 Hz: 32 ticks,
// which READ gives back as 7,812.5 Hz and the next PROGRAM keeps).
TEST_F(TuningAtItsLimit, ProgramSaysWhatItWritesForAValueBeyondTheLimit) {
  profile_ = "tessarin-s1-complete";
  Start(profile_);
  std::vector<uint8_t> block = Sim_Block(0x6F, 0x80, 0);
  block[13 - 5] |= 0x01;  // option word bit 8: throttle tuning 1 on
  block[47 - 5] = 0x00;   // its speed range 1: 1 tick
  block[48 - 5] = 0x01;
  Sim_SetBlock(0x6F, 0x80, 0, block);
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
  ASSERT_NEAR(static_cast<double>(gArdoCur.ThrottleTuning1SpeedRange1Hz), 250000.0, 1e-6);
  Main_Copy(0);
  Msg_ResetRecorder();
  ASSERT_TRUE(Program_Module(RoadScreens{})) << FirstText();
  ASSERT_EQ(Texts().size(), 1u) << FirstText();
  EXPECT_NE(Texts()[0].find("Speed Range 1 [Hz] of throttle tuning 1: 250000.000 becomes 7800.000"), std::string::npos)
      << Texts()[0];
  const std::vector<uint8_t> now = Sim_Block(0x6F, 0x80, 0);
  EXPECT_EQ(now[47 - 5] * 256 + now[48 - 5], 32);
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
  Msg_ResetRecorder();
  Main_Copy(0);
  ASSERT_TRUE(Program_Module(RoadScreens{})) << FirstText();
  EXPECT_TRUE(Texts().empty()) << "the module holds the limit's count now: " << FirstText();
}

// The same in the Gen 2 speed-control block of structure generation 0
// (tuning sets 2 and 3 in bytes 83-98): set 3 switched on (option word bit
// 10) with a maximum throttle of a count below idle (204: -0.163 %) and a
// speed range of one tick (250,000 Hz on the electric fork lift's
// wide-band input). PROGRAM says what it writes: 0 % (205) and 7,800 Hz
// (a quarter in 16 us ticks: 32).
TEST_F(TuningAtItsLimit, ProgramSaysWhatItWritesInTheGen2Block) {
  profile_ = "ardo-gen2-s0-settings";
  Start(profile_);
  std::vector<uint8_t> block = Sim_Block(0x65, 0x80, 0);
  block[39 - 5] |= 0x04;  // throttle tuning 3 on
  block[91 - 5] = 0x00;   // its speed range 1: 1 tick
  block[92 - 5] = 0x01;
  block[97 - 5] = 0x00;  // its maximum throttle of range 2: 204 counts
  block[98 - 5] = 204;
  Sim_SetBlock(0x65, 0x80, 0, block);
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
  ASSERT_LT(gArdoCur.ThrottleTuning3MaxThrottlePct2, 0.0L);
  Main_Copy(0);
  Msg_ResetRecorder();
  ASSERT_TRUE(Program_Module(RoadScreens{})) << FirstText();
  ASSERT_EQ(Texts().size(), 1u) << FirstText();
  EXPECT_NE(Texts()[0].find("Speed Range 1 [Hz] of throttle tuning 3: 250000.000 becomes 7800.000"), std::string::npos)
      << Texts()[0];
  EXPECT_NE(Texts()[0].find("Max Throttle (Range 2) [%] of throttle tuning 3: -0.163 becomes 0.000"), std::string::npos)
      << Texts()[0];
  const std::vector<uint8_t> now = Sim_Block(0x65, 0x80, 0);
  EXPECT_EQ(now[91 - 5] * 256 + now[92 - 5], 32);
  EXPECT_EQ(now[97 - 5] * 256 + now[98 - 5], 205);
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
  Msg_ResetRecorder();
  Main_Copy(0);
  ASSERT_TRUE(Program_Module(RoadScreens{})) << FirstText();
  EXPECT_TRUE(Texts().empty()) << "the module holds the limits' counts now: " << FirstText();
}

}  // namespace
