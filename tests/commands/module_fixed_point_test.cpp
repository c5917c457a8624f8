// READ, COPY, PROGRAM and READ again over every complete simulated module,
// nothing edited: the Current settings come back as they were, every field
// of every record and every single-instance field, but for the fields each
// profile lists (by name, with the reason) as recomputed from the settings.
// And nothing of one module survives into the next: READ of module A then
// READ of module B leaves the same settings and gives the same settings
// file as READ of B in a freshly started program.
#include "roads_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

#include "app/main_commands.h"
#include "settings/feature_flags.h"
#include "settings/files/settings_file.h"
#include "settings/scaling_state.h"
#include "settings/tess_settings.h"
#include "support/complete_profiles.h"
#include "support/state_reset.h"

namespace {

// Every field READ fills or keeps: the Current record of each group, the
// single-instance fields, the shared inputs, the feature flags and the
// product bits.
// The fields of FixedPointState but for the two product words, for Take.
template <class Put>
void VisitFixedPointFields(Put& put) {
  roads::VisitRecords(put, true);
  // The single-instance fields of the New side (encoder working words and
  // the decoders' New copies) are no Current settings: only those of the
  // module's side and the program's own state (field_side.h).
  auto single = [&put](const char* group) {
    return [&put, group](const char* n, const auto& f, FieldSide side) {
      if (side != FieldSide::New) put(group, n, f);
    };
  };
  Tess_VisitSingleFieldSides(single("tess1"));
  Ardo_VisitSingleFieldSides(single("ardo1"));
  Sd_VisitSingleFieldSides(single("sd1"));
  Idle_VisitSingleFieldSides(single("idle1"));
  Speedo_VisitSingleFieldSides(single("speedo1"));
  IrRf_VisitSingleFieldSides(single("irrf1"));
  Acc_VisitSingleFieldSides(single("acc1"));
  Telem_VisitSingleFieldSides(single("telem1"));
  auto group = [&put](const char* g) {
    return [&put, g](const char* n, const auto& f) { put(g, n, f); };
  };
  SharedInput_VisitFields(group("shared"));
  Pf_VisitAllFlags(gProductFeatureFlags, group("pf"));
}

roads::Snapshot FixedPointState() {
  static roads::Layout layout;
  roads::Snapshot s = roads::Take(layout, [](auto& put) { VisitFixedPointFields(put); });
  s["gProducts"] = std::to_string(gProducts);
  s["gGroup1Caps"] = std::to_string(gGroup1Caps);
  return s;
}

// The New records besides, for a comparison after COPY.
roads::Snapshot FixedPointStateWithNew() {
  static roads::Layout layout;
  roads::Snapshot s = roads::Take(layout, [](auto& put) {
    VisitFixedPointFields(put);
    roads::VisitRecords(put, false);
    auto group = [&put](const char* g) {
      return [&put, g](const char* n, const auto& f) { put(g, n, f); };
    };
    Ardo_VisitSingleFields(group("ardo1"));
  });
  s["gProducts"] = std::to_string(gProducts);
  s["gGroup1Caps"] = std::to_string(gGroup1Caps);
  return s;
}

// One field a profile's round trip recomputes, with the reason.
struct RecomputedField {
  const char* name;
  const char* why;
};

struct FixedPointCase {
  const char* profile;
  bool programs;
  std::vector<RecomputedField> recomputed;
};

void PrintTo(const FixedPointCase& c, std::ostream* os) { *os << c.profile; }

class ModuleFixedPoint : public RoadsTest, public ::testing::WithParamInterface<FixedPointCase> {};

TEST_P(ModuleFixedPoint, ReadCopyProgramReadGivesBackTheSameCurrentSettings) {
  const FixedPointCase& c = GetParam();
  Start(c.profile);
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
  const roads::Snapshot before = FixedPointState();
  Main_Copy(0);
  Msg_ResetRecorder();
  EXPECT_EQ(Program_Module(RoadScreens{}), c.programs) << FirstText();
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
  const roads::Snapshot after = FixedPointState();

  std::set<std::string> allowed;
  for (const RecomputedField& r : c.recomputed) allowed.insert(r.name);
  std::string changed;
  for (const std::string& d : roads::Differences(before, after))
    if (allowed.count(d.substr(0, d.find(':'))) == 0) changed += "\n  " + d;
  EXPECT_TRUE(changed.empty()) << "fields the round trip changed that are not recomputed:" << changed;
}

// Reasons shared by several modules.
const char* const kFpWords = "an option or status word rebuilt from the settings: bits no setting feeds go out 0";
const char* const kFpTuning = "throttle tuning sets 2 and 3: COPY raises a maximum throttle below 0 % to 0 %";
const char* const kFpToday = "the date of programming: today";

std::vector<RecomputedField> Fields(const std::vector<const char*>& names, const char* why) {
  std::vector<RecomputedField> v;
  for (const char* n : names) v.push_back({n, why});
  return v;
}
std::vector<RecomputedField> Join(std::vector<std::vector<RecomputedField>> parts) {
  std::vector<RecomputedField> v;
  for (auto& p : parts) v.insert(v.end(), p.begin(), p.end());
  return v;
}

// The Gen 2 speed-control modules (ardo-s2-settings, the T6 truck).
std::vector<RecomputedField> ArdoGen2Fields() {
  return Join({Fields({"ardo.OptionWord", "ardo.StatusWord"}, kFpWords),
               Fields({"ardo.ThrottleTuning2MaxThrottlePct", "ardo.ThrottleTuning2MaxThrottlePct2",
                       "ardo.ThrottleTuning3MaxThrottlePct", "ardo.ThrottleTuning3MaxThrottlePct2"},
                      kFpTuning),
               Fields({"ardo.ChassisCanStruct16"}, "chassis CAN bus record: zeros without CAN-based APPS"),
               Fields({"ardo1.IoLogicBlock"}, "the I/O logic structure, normalised"),
               Fields({"ardo1.XdsBlockHeaders"}, "the extension blocks' headers: the block number PROGRAM writes"),
               Fields({"ardo1.gArdo_NetworkEngineVersion"}, "byte 126 always goes out 0, which READ takes as 1")});
}

// Per module, the Current fields READ, COPY, PROGRAM and READ give back
// otherwise, because PROGRAM (or COPY and its page fillers) recompute them
// from the settings; the byte-level list of module_bytes_test.cpp names
// the module bytes behind them.
const std::vector<FixedPointCase> kFixedPointCases = {
    {"ardo-gen1-settings", true, {}},
    {"ardo-gen2-s0-settings", true,
     Fields({"ardo.ThrottleTuning2MaxThrottlePct", "ardo.ThrottleTuning2MaxThrottlePct2",
             "ardo.ThrottleTuning3MaxThrottlePct", "ardo.ThrottleTuning3MaxThrottlePct2"},
            kFpTuning)},
    {"ardo-s1-settings", true,
     Join({Fields({"ardo.OptionWord"}, kFpWords),
           Fields({"ardo.StatusWord", "ardo1.gArdo_Faults"}, "fault word bit 8: READ sets the fault flag from status bit 5"),
           Fields({"shared.gThrottleIncrements", "shared.gThrottleIncrementsRaw"},
                  "throttle increments: READ takes a count of 0 as 65535, which a 16-bit count does not carry back")})},
    {"ardo-s2-settings", true, ArdoGen2Fields()},
    {"ardo-s2-enhanced", true,
     Join({ArdoGen2Fields(),
           Fields({"ardo.ArdoCanAppsRec", "ardo.Xds2ForwRevGearCANNoMaxSpdMph", "ardo1.gCanIdList",
                   "ardo1.gCanIdListCount"},
                  "CAN identifiers: PROGRAM sends the list of the module's CAN dialect (generic SAE J1939), "
                  "whose first entry READ takes as the gear and CAN APPS identifier"),
           Fields({"ardo.ArdoChassisCanRec", "ardo1.gCanBusRecWork", "ardo1.gArdo_Xds2CanBitsEnh",
                   "ardo1.gCanAppsFlagsWord", "ardo1.gCanAppsFlagsWordEnh", "ardo1.gCanAppsWord1"},
                  "the enhanced CAN option word: bit 11 (no maximum speed) always goes out 1")})},
    {"tessarin-gen1-complete", true, {}},
    {"tessarin-gen2-complete", true, {}},
    {"tessarin-mast-limit-complete", true, {}},
    {"tessarin-mast-only-complete", true, {}},
    {"tessarin-eat-complete", true, {}},
    {"tessarin-wet-brake-complete", true, {}},
    {"tessarin-trans-brake-complete", true, {}},
    {"tessarin-soft-stop-complete", true, {}},
    {"tessarin-s1-complete", true, {}},
    {"tessarin-s2-complete", true, {}},
    {"shutdown-gen1-complete", true, {}},
    {"shutdown-gen2-complete", true, {}},
    {"shutdown-s1-can-complete", true, Fields({"sd.Xds1DateModified", "sd1.gSd_Xds1DateModified"}, kFpToday)},
    {"shutdown-s1-complete", true, Fields({"sd.Xds1DateModified", "sd1.gSd_Xds1DateModified"}, kFpToday)},
    {"idle-gen15-complete", true, Fields({"idle.FlagsByte"}, "option byte: bit 3 always set")},
    {"idle-gen2-complete", true, {}},
    {"idle-s1-complete", true, {}},
    {"idle-s1-dpf-complete", true, {}},
    {"idle-s1-warmup-complete", true, {}},
    {"idle-s1-iso-complete", true, {}},
    {"speedo-gen1-complete", true,
     Fields({"speedo.SpeedCalibrationFactor"}, "speed calibration factor: computed from the wheel and the gears")},
    {"receiver-s1-complete", true,
     Fields({"irrf.ConvertToZoneTransmitterDlg", "irrf.ONOFFSettingsConvertRecVrToR", "irrf.ONOFFSettingsConvertRecVrToR_2",
             "irrf.OptionBits"},
            "the conversion into a zone transmitter: the New page filler clears it while vehicle-to-vehicle "
            "communication is on")},
    {"receiver-s1-unconverted-complete", true, {}},
    {"receiver-s2-complete", false, {}},
    {"access-s1-complete", true,
     Fields({"acc1.gAcc_CalibrateOrientationChecked"}, "the impact page's New choice, which COPY's page filler sets")},
    {"access-s1-codes-complete", true,
     Fields({"acc1.gAcc_CalibrateOrientationChecked"}, "the impact page's New choice, which COPY's page filler sets")},
    {"access-s2-complete", false,
     Fields({"acc1.gAcc_CalibrateOrientationChecked"}, "the impact page's New choice, which COPY's page filler sets")},
    {"quillmini-complete", true, {}},
    {"bigquill-complete", true,
     Fields({"telem.OptionBits"}, "selection word: bits 0-3 only without the BigQuill layout")},
    {"ardo-t6-complete", true,
     Join({ArdoGen2Fields(), Fields({"idle.StatusWord"}, kFpWords),
           Fields({"sd.Xds1DateModified", "sd1.gSd_Xds1DateModified"}, kFpToday)})},
};

INSTANTIATE_TEST_SUITE_P(Complete, ModuleFixedPoint, ::testing::ValuesIn(kFixedPointCases),
                         [](const ::testing::TestParamInfo<FixedPointCase>& i) {
                           return complete::TestName(i.param.profile);
                         });

TEST(ModuleFixedPointList, TakesEveryCompleteModule) {
  std::set<std::string> table;
  for (const FixedPointCase& c : kFixedPointCases) table.insert(c.profile);
  EXPECT_EQ(table, std::set<std::string>(complete::kProfiles.begin(), complete::kProfiles.end()));
}

// ---- One module's settings never reach the next ----

class ModuleAfterModule : public RoadsTest {
 protected:
  void SetUp() override {
    RoadsTest::SetUp();
    char name[] = "/tmp/corvan_module_after_XXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0) close(fd);
    file_ = name;
  }
  void TearDown() override {
    std::remove(file_.c_str());
    RoadsTest::TearDown();
  }

  // READ of the profile; false (after a failure) when it did not finish.
  bool ReadOf(const std::string& profile) {
    Sim_Stop();
    Start(profile);
    const ReadResult r = Read_Module(RoadScreens{});
    EXPECT_EQ(r, ReadResult::Done) << profile << ": " << FirstText();
    return r == ReadResult::Done;
  }

  std::string SavedFile() {
    EXPECT_TRUE(SettingsFile_Save(file_, SysPath_AsTyped)) << FirstText();
    std::ifstream in(file_, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // The state and file after READ of b (and COPY), with READ of a first
  // when a is given.
  struct Outcome {
    roads::Snapshot read, copied;
    std::string fileCopied;
  };
  Outcome After(const std::string& a, const std::string& b) {
    FreshProgram();
    Outcome o;
    if (!a.empty() && !ReadOf(a)) return o;
    if (!ReadOf(b)) return o;
    o.read = FixedPointState();
    Main_Copy(0);
    o.copied = FixedPointStateWithNew();
    o.fileCopied = SavedFile();
    return o;
  }

  // The lines of two files that differ.
  static std::string LineDifferences(const std::string& want, const std::string& got) {
    auto lines = [](const std::string& t) {
      std::vector<std::string> v;
      std::istringstream in(t);
      for (std::string l; std::getline(in, l);) v.push_back(l);
      return v;
    };
    const std::vector<std::string> w = lines(want), g = lines(got);
    std::string d;
    for (size_t i = 0; i < std::max(w.size(), g.size()); ++i) {
      const std::string a = i < w.size() ? w[i] : "(none)", b = i < g.size() ? g[i] : "(none)";
      if (a != b) d += "\n  line " + std::to_string(i + 1) + ": " + a + " -> " + b;
    }
    return d;
  }

  std::string file_;
};

// The check list's counts, font and order travel with the operator lists,
// which READ keeps (the lists are the user's, for the next PROGRAM).
bool KeptWithTheOperatorLists(const std::string& difference) {
  for (const char* n : {"acc1.gAcc_ChecklistGroup1Count:", "acc1.gAcc_ChecklistGroup2Count:",
                        "acc1.gAcc_ChecklistMode:", "acc1.gAcc_ChecklistRandomize:"})
    if (difference.rfind(n, 0) == 0) return true;
  return false;
}

// One module of each family, and of the layouts within a family that carry
// different groups (first and second generation speed control, the T6
// truck, both telematics modules).
const std::vector<std::string> kAfterModuleProfiles = {
    "ardo-gen1-settings",   "ardo-s2-settings",     "ardo-t6-complete",     "tessarin-gen1-complete",
    "tessarin-s2-complete", "shutdown-s1-complete", "idle-s1-dpf-complete", "speedo-gen1-complete",
    "receiver-s1-complete", "access-s1-complete",   "quillmini-complete",   "bigquill-complete",
};

// Every pair of families (and of the layouts within a family): the module
// read first leaves nothing behind in the settings of the second, before
// and after COPY, nor in the file Save writes after COPY.
TEST_F(ModuleAfterModule, ReadOfAThenBIsReadOfBAlone) {
  std::map<std::string, Outcome> alone;
  for (const std::string& b : kAfterModuleProfiles) alone[b] = After("", b);
  for (const std::string& a : kAfterModuleProfiles) {
    for (const std::string& b : kAfterModuleProfiles) {
      if (a == b) continue;
      const Outcome& want = alone[b];
      const Outcome got = After(a, b);
      std::string d;
      for (const std::string& x : roads::Differences(want.read, got.read))
        if (!KeptWithTheOperatorLists(x)) d += "\n  " + x;
      EXPECT_TRUE(d.empty()) << "READ " << a << " then " << b << ", fields that differ:" << d;
      d.clear();
      for (const std::string& x : roads::Differences(want.copied, got.copied))
        if (!KeptWithTheOperatorLists(x)) d += "\n  " + x;
      EXPECT_TRUE(d.empty()) << "READ " << a << " then " << b << " and COPY, fields that differ:" << d;
      EXPECT_TRUE(want.fileCopied == got.fileCopied)
          << "READ " << a << " then " << b << ", COPY, Save:" << LineDifferences(want.fileCopied, got.fileCopied);
    }
  }
}

}  // namespace


// ---- Single faults of the round trip ----

namespace {

class ModuleRoundTripFaults : public RoadsTest {
 protected:
  // READ, COPY and PROGRAM; the module's block before and after.
  void ReadCopyProgram() {
    ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
    Main_Copy(0);
    Msg_ResetRecorder();
    ASSERT_TRUE(Program_Module(RoadScreens{})) << FirstText();
  }
  // The seven packed due dates the telematics module holds (area 0x00C8,
  // frame bytes 19-32 of its reply), as last written or as seeded.
  static std::vector<uint8_t> MaintenanceDue() {
    std::vector<uint8_t> b = Sim_TelematicsBlock(0x0C8, 1);
    if (b.empty()) b = Sim_Block(0xBF, 0x00, 200);
    return Bytes(b, 19, 32);
  }
  static std::vector<uint8_t> Bytes(const std::vector<uint8_t>& block, int first, int last) {
    return std::vector<uint8_t>(block.begin() + (first - 5), block.begin() + (last - 4));
  }
};

// The shift points' truncate option is the program's, not the module's: 1
// at start, changed only by its screen; READ keeps it either way.
TEST_F(ModuleRoundTripFaults, ReadKeepsTheShiftPointTruncateOption) {
  Start("tessarin-eat-complete");
  for (int32_t option : {1, 0}) {
    gEatTruncateShiftPoints = option;
    ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
    EXPECT_EQ(gEatTruncateShiftPoints, option);
  }
}

// The telematics maintenance state: the due dates the module holds come
// back from PROGRAM rounds without a reset, and so do the last reset date,
// the days from today and the counter READ shows; a reset counts the
// counter from the new reset date.
TEST_F(ModuleRoundTripFaults, MaintenanceDatesStayUnlessTheUserResets) {
  Start("quillmini-complete");
  const std::vector<uint8_t> due = MaintenanceDue();
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
  const TelematicsSettings first = gTelemCur;
  for (int round = 1; round <= 2; ++round) {
    ReadCopyProgram();
    EXPECT_EQ(MaintenanceDue(), due) << "round " << round;
    ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
    EXPECT_EQ(gTelemCur.MaintenanceMonthlyResetDate, first.MaintenanceMonthlyResetDate) << "round " << round;
    EXPECT_EQ(gTelemCur.MaintenanceCustom2ResetDate, first.MaintenanceCustom2ResetDate) << "round " << round;
    EXPECT_EQ(gTelemCur.MaintenanceMonthlyCalendarDaysFromToday, first.MaintenanceMonthlyCalendarDaysFromToday);
    EXPECT_EQ(gTelemCur.MaintenanceMonthlyTripOnCalend_2, first.MaintenanceMonthlyTripOnCalend_2);
  }

  // Monthly reset today (2 March 2026) with 30 days on the counter: due on
  // 1 April 2026; the other intervals keep theirs.
  Main_Copy(0);
  gTelemNew.MaintenanceMonthlyTripOnCalend_2 = 30;
  gTelemNew.MaintenanceMonthlyResetDate = "03-02-2026";
  ASSERT_TRUE(Program_Module(RoadScreens{})) << FirstText();
  const std::vector<uint8_t> now = MaintenanceDue();
  const uint16_t april1 = (26 << 9) | (4 << 5) | 1;
  EXPECT_EQ(now[0] | now[1] << 8, april1);
  EXPECT_EQ(std::vector<uint8_t>(now.begin() + 2, now.end()), std::vector<uint8_t>(due.begin() + 2, due.end()));
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
  EXPECT_EQ(gTelemCur.MaintenanceMonthlyCalendarDaysFromToday, 30);
}

// The particulate-filter idle control keeps the option bits it holds
// besides the audible-warning bit.
TEST_F(ModuleRoundTripFaults, ParticulateFilterKeepsTheModulesOptionBits) {
  Start("idle-s1-dpf-complete");
  std::vector<uint8_t> block = Sim_Block(0x82, 0x00, 0);
  // Option word (bytes 8-10, high byte first): idle when parked without
  // throttle (bit 0), without speed (bit 1), idle-up 1 (bit 4), the
  // audible warning (bit 16).
  block[8 - 5] = 0x01;
  block[9 - 5] = 0x00;
  block[10 - 5] = 0x13;
  Sim_SetBlock(0x82, 0x00, 0, block);
  ReadCopyProgram();
  EXPECT_EQ(Bytes(Sim_Block(0x82, 0x00, 0), 8, 10), (std::vector<uint8_t>{0x01, 0x00, 0x13}));
}

// The enhanced CAN option word (main block, bytes 105-106) goes back with
// the bits no setting feeds (13-15) as the module holds them; bit 11 always
// goes out set.
TEST_F(ModuleRoundTripFaults, TheEnhancedCanOptionWordKeepsTheModulesHighBits) {
  Start("ardo-s2-enhanced");
  std::vector<uint8_t> block = Sim_Block(0x65, 0x00, 0);
  block[105 - 5] = 0x05;
  block[106 - 5] = 0xE1;
  Sim_SetBlock(0x65, 0x00, 0, block);
  ReadCopyProgram();
  EXPECT_EQ(Bytes(Sim_Block(0x65, 0x00, 0), 105, 106), (std::vector<uint8_t>{0x05, 0xE9}));
}

// Programming one edited field writes only that field's bytes, besides the
// bytes PROGRAM recomputes (the receiver's option-word conversion bit, which
// the New page filler clears while vehicle-to-vehicle communication is on,
// and its number of zones; the speed-control extension block's fault word,
// identifier count and block number). The receiver gain READ shows is the
// word of bytes 41-42, the transmit power and the transmitter zone number;
// the first tuning gain word of speed 5 is the word of its Off period.
TEST_F(ModuleRoundTripFaults, OneEditedFieldWritesOnlyItsBytes) {
  const struct {
    const char* name;
    const char* profile;
    uint8_t address;
    uint16_t number;
    void (*edit)();
    std::set<int> bytes;
  } edits[] = {
      {"transmitter zone number", "receiver-s1-complete", 0xA1, 0, [] { gIrRfNew.RFZoneTransmitterZoneNo = 3; },
       {42, 9, 67}},
      // Priorities stay distinct (PROGRAM refuses equal ones): two zones trade theirs.
      {"zones 1 and 2 priorities", "receiver-s1-complete", 0xA1, 0,
       [] { std::swap(gIrRfNew.Zone1Priority, gIrRfNew.Zone2Priority); }, {45, 46, 9, 67}},
      {"speed 5 On", "ardo-s2-settings", 0x65, 1, [] { gArdoNew.Xds2SpeedLimit5OnHz = 150; },
       {31, 32, 13, 14, 85, 127}},
  };
  for (const auto& e : edits) {
    Start(e.profile);
    const std::vector<uint8_t> was = Sim_Block(e.address, 0x00, e.number);
    ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
    Main_Copy(0);
    e.edit();
    ASSERT_TRUE(Program_Module(RoadScreens{})) << FirstText();
    const std::vector<uint8_t> now = Sim_Block(e.address, 0x00, e.number);
    for (size_t i = 0; i < std::min(was.size(), now.size()); ++i) {
      const int frameByte = static_cast<int>(i) + 5;
      if (e.bytes.count(frameByte) == 0) {
        EXPECT_EQ(now[i], was[i]) << e.name << ", byte " << frameByte;
      }
    }
    Sim_Stop();
  }
}

}  // namespace
