// The speed-control section's blocks after the standard block (traction,
// electronic throttle, speed-tuning assistant, throttle ramp and tuning,
// accountability, fault flags), the reading steps of standard-block lines
// 177, 213, 215 and 235, what a file without a block leaves, and the
// speed-file import.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "foundation/extended_real.h"
#include "foundation/text_codecs.h"
#include "settings/feature_flags.h"
#include "settings/files/ardo_section.h"
#include "settings/files/section_test_support.h"
#include "settings/input_range.h"
#include "settings/pc_identity.h"
#include "settings/sensor_scaling.h"
#include "settings/shared_inputs.h"

namespace {

// Exercises the speed-control section by writing it from global settings, editing the resulting
// lines and reading them back, in full or through the import that takes only speed limit 1.
// Feature flags decide which lines a block prints, while the line tables tie a printed field (out)
// to the field that receives it (in). The tests therefore set flags and values, write, put marker
// values such as 77 or 55 into the destinations, and read. What then holds the file's value, a
// zero or the marker value shows whether a field was stored, reset or left alone.
void EveryBlockOn() {
  gPfArdo_Traction = 1;
  gPfArdo_Gen2ETC = 1;
  gPfArdo_Velomance = 1;
  gPfArdo_ThrottleRampLimit = 1;
  gPfArdo_ThrottleTuningEnabled = 1;
  gPfArdo_AccntbltyEnabled = 1;
  gPfArdo_ForwAndRevSpeedsForSpeeds18 = 1;
}

// Gives every line of a table a value of its own (whole numbers or binary
// fractions its mask carries exactly).
void FillTable(std::span<const FileLine> lines, int base) {
  int k = base;
  for (const FileLine& l : lines) {
    // A table entry may have no source field; it gets no value and does not advance k, so the
    // numbering follows the fields that are really set.
    if (l.out.Empty()) continue;
    ++k;
    switch (l.width) {
      // Only an R80 field gets the quarter, which is exact in binary; a real line backed by
      // another store gets the whole number.
      case W_Real: l.out.Set(l.out.store == FieldRef::R80 ? k + 0.25L : k); break;
      // The remainder keeps the value within a byte: k = 401 gives 1. Values can therefore repeat
      // between distant lines.
      case W_Byte: l.out.Set(k % 200); break;
      case W_Word: l.out.Set(100 + k); break;
      // The sign alternates, so k = 31 gives -31 and k = 32 gives 32, and a lost sign shows up in
      // the comparison.
      default: l.out.Set(k % 2 ? -k : k); break;
    }
  }
}

// One optional block as the tests need it: the marker that closes it, its line table, and how to
// switch it off and check that it is off. The function pointers take lambdas without captures,
// since the flags are globals.
struct BlockCase {
  const char* name;
  std::string_view marker;
  std::span<const FileLine> lines;
  void (*clearFlags)();  // the block's own feature flags off
  bool (*flagsClear)();  // what a file without the block leaves
};

// The entries stand in the order in which the section writes the blocks. The accountability and
// fault-flag blocks are not listed, because reading takes nothing from them and there is no round
// trip to compare; they have a test of their own. The electronic-throttle entry checks two flags,
// since a file without that block must leave both generations clear.
const BlockCase kBlockCases[] = {
    {"traction", BlockMarker_EOTRAC, kArdoTractionLines, [] { gPfArdo_Traction = 0; },
     [] { return gPfArdo_Traction == 0; }},
    {"electronic throttle", BlockMarker_EOETC, kArdoEtcLines, [] { gPfArdo_Gen2ETC = 0; },
     [] { return gPfArdo_Gen2ETC == 0 && gPfArdo_ETC == 0; }},
    {"speed-tuning assistant", BlockMarker_EOVLOMANCE, kArdoVelomanceLines, [] { gPfArdo_Velomance = 0; },
     [] { return gPfArdo_Velomance == 0; }},
    {"throttle ramp", BlockMarker_EOTHLERAMP, kArdoThrottleRampLines, [] { gPfArdo_ThrottleRampLimit = 0; },
     [] { return gPfArdo_ThrottleRampLimit == 0; }},
    {"throttle tuning", BlockMarker_EOTHLETUNE, kArdoThrottleTuningLines, [] { gPfArdo_ThrottleTuningEnabled = 0; },
     [] { return gPfArdo_ThrottleTuningEnabled == 0; }},
};

// Prepares a speed-control product with a known pedal calibration, which the threshold conversions
// depend on. Tests that call ResetState in a loop set the product bit again themselves, and repeat
// Input_Range_Copy where they compare thresholds.
class ArdoBlocksTest : public SettingsFileTest {
 protected:
  void SetUp() override {
    SettingsFileTest::SetUp();
    gProducts = kProductBitArdo;
    Input_Range_Copy();  // the pedal calibration 1 V to 4 V
  }
  // The value lines of the block closed by marker.
  static Lines Rows(const Lines& l, std::string_view marker) {
    // Walks back from the marker to the nearest empty line, so the rows are the unbroken run of
    // text just above the marker. An empty block has the previous block's empty line directly
    // above its marker and yields no rows. The marker must be present: without it the walk would
    // start from the end of the file and return whatever run of lines stands there.
    const auto end = std::find(l.begin(), l.end(), marker);
    auto from = end;
    while (from != l.begin() && !(from - 1)->empty()) --from;
    return Lines(from, end);
  }
  Lines Section() { return WriteSection(SettingsFile_WriteArdo); }
  // Reads lines as the speed-control section; at receives the next line.
  bool Read(Lines l, std::string* at = nullptr) {
    // The list is taken by value, so this extra line does not reach the caller, who can edit and
    // read the same lines again.
    l.push_back("next section");
    return ReadSection(SettingsFile_ReadArdo, l, at);
  }
  // Replaces what follows the label on its n-th occurrence. The assertion ends only this helper,
  // not the calling test, so with a missing label the test runs on with the line unedited and one
  // failure already recorded.
  static void SetValue(Lines& l, const std::string& label, const std::string& value, int n = 1) {
    const size_t i = LineOf(l, label, n);
    ASSERT_LT(i, l.size()) << label;
    l[i] = label + value;
  }
};

TEST_F(ArdoBlocksTest, TheFlagsChooseTheLinesOfEachBlock) {
  // The row count shows how flags combine. Three different flags give the electronic-throttle
  // block its 5 common lines and the second generation gives 10, while the single accountability
  // flag opens two blocks, one with 1 row and one with 4.
  struct Case {
    const char* name;
    void (*flags)();
    std::string_view marker;
    size_t rows;
  };
  const Case cases[] = {
      {"traction off", [] {}, BlockMarker_EOTRAC, 0},
      {"traction on", [] { gPfArdo_Traction = 1; }, BlockMarker_EOTRAC, 15},
      {"no throttle flag", [] {}, BlockMarker_EOETC, 0},
      {"idle switch alone", [] { gPfArdo_IdleSwitch = 1; }, BlockMarker_EOETC, 5},
      {"electric fork lift", [] { gPfArdo_ElectricForkLift = 1; }, BlockMarker_EOETC, 5},
      {"first electronic throttle", [] { gPfArdo_ETC = 1; }, BlockMarker_EOETC, 5},
      {"second electronic throttle", [] { gPfArdo_Gen2ETC = 1; }, BlockMarker_EOETC, 10},
      {"assistant off", [] {}, BlockMarker_EOVLOMANCE, 0},
      {"assistant on", [] { gPfArdo_Velomance = 1; }, BlockMarker_EOVLOMANCE, 74},
      {"ramp off", [] {}, BlockMarker_EOTHLERAMP, 0},
      {"ramp on", [] { gPfArdo_ThrottleRampLimit = 1; }, BlockMarker_EOTHLERAMP, 11},
      {"tuning off", [] {}, BlockMarker_EOTHLETUNE, 0},
      {"tuning on", [] { gPfArdo_ThrottleTuningEnabled = 1; }, BlockMarker_EOTHLETUNE, 16},
      {"accountability off", [] {}, BlockMarker_EOACCNTBLTY, 0},
      {"accountability on", [] { gPfArdo_AccntbltyEnabled = 1; }, BlockMarker_EOACCNTBLTY, 1},
      {"fault flags off", [] {}, BlockMarker_EOFLTFLGSLOG, 0},
      {"fault flags on", [] { gPfArdo_AccntbltyEnabled = 1; }, BlockMarker_EOFLTFLGSLOG, 4},
  };
  for (const Case& c : cases) {
    // Flags set by the previous case would add rows to other blocks, so the state starts afresh,
    // product bit included.
    ResetState();
    gProducts = kProductBitArdo;
    c.flags();
    const Lines l = Section();
    EXPECT_EQ(Rows(l, c.marker).size(), c.rows) << c.name;
    const size_t at = LineOf(l, std::string(c.marker));
    ASSERT_LT(at + 1, l.size());
    EXPECT_EQ(l[at + 1], "") << c.name << ": the empty line after the marker";
  }
  // The blocks' order and the section's end.
  ResetState();
  gProducts = kProductBitArdo;
  const Lines l = Section();
  const std::string_view order[] = {BlockMarker_EOSTD, BlockMarker_EOTRAC, BlockMarker_EOETC,
                                    BlockMarker_EOVLOMANCE, BlockMarker_EOTHLERAMP, BlockMarker_EOTHLETUNE,
                                    BlockMarker_EOACCNTBLTY, BlockMarker_EOFLTFLGSLOG, BlockMarker_EOS};
  // With the optional blocks empty, a marker is followed by its empty line and then by the next
  // marker, hence the distance of 2. This pins both the order of the blocks and the absence of
  // stray lines between them.
  for (size_t i = 1; i < std::size(order); ++i)
    EXPECT_EQ(LineOf(l, std::string(order[i])), LineOf(l, std::string(order[i - 1])) + 2) << order[i];
}

// Every block on: each line stores what it printed; a file with one block
// off reads back that block at its reset values.
TEST_F(ArdoBlocksTest, EveryBlockOnReadsBackAndABlockOffLeavesItsResetValues) {
  for (const BlockCase& off : kBlockCases) {
    SCOPED_TRACE(off.name);
    ResetState();
    gProducts = kProductBitArdo;
    EveryBlockOn();
    // Bases 0, 100, 200 and so on keep the tables' numbers apart before the byte and sign rules
    // apply: the longest block prints 74 lines, fewer than the 100 between two bases. A value
    // stored through the wrong table then stands out.
    for (size_t b = 0; b < std::size(kBlockCases); ++b) FillTable(kBlockCases[b].lines, 100 * static_cast<int>(b));
    // The expected values are kept as text, formatted with the line's own mask, because a file can
    // only return what the mask printed. They are taken before the destinations are overwritten
    // with 77, which also hits fields that serve as both source and destination.
    std::vector<std::vector<std::string>> printed;
    for (const BlockCase& c : kBlockCases) {
      printed.emplace_back();
      for (const FileLine& l : c.lines)
        if (!l.in.Empty()) printed.back().push_back(SettingsFile_FormatValue(l.out, l.width, l.mask));
    }
    // Every block on.
    const Lines all = Section();
    // The values a previous module left in the Current and single fields.
    for (const BlockCase& c : kBlockCases)
      for (const FileLine& l : c.lines) l.in.Set(77);
    ASSERT_TRUE(Read(all));
    for (size_t b = 0; b < std::size(kBlockCases); ++b) {
      // The index advances only on entries with a destination, the same filter that filled
      // printed. Both loops must skip the same entries, or the comparison would slip by one line
      // from there on.
      size_t i = 0;
      for (const FileLine& l : kBlockCases[b].lines)
        if (!l.in.Empty()) {
          EXPECT_EQ(SettingsFile_FormatValue(l.in, l.width, l.mask), printed[b][i++]) << l.label;
        }
    }
    EXPECT_NE(gPfArdo_Traction, 0);
    EXPECT_NE(gPfArdo_Velomance, 0);

    // One block off: Open resets, and the block stays at its reset values.
    EveryBlockOn();
    // The flags are switched on again first, since the read above took them from the file; then
    // this one block is turned off, so the saved file holds the other four but no lines for it.
    off.clearFlags();
    Save();
    // The marker value goes in after Save, so 77 never reaches the file. A destination that still
    // holds it after Open was not touched, and one that holds 0 was reset.
    for (const FileLine& l : off.lines) l.in.Set(77);
    ASSERT_TRUE(Open());
    EXPECT_TRUE(off.flagsClear());
    for (const FileLine& l : off.lines)
      if (!l.in.Empty()) {
        // The WOT speed, which the identification block carries too, the
        // traction switches of speeds 1-3, which a shift lock holds too,
        // and the speed 4 tuning switch, which READ takes without the
        // feature too, stay the ones in hand when no line of the file holds
        // them.
        const std::string label = l.label;
        // Calling rfind with position 0 and comparing with 0 tests for a prefix. That prefix would
        // take in the speed 4 switch as well, so it is excluded by its full label and must come
        // back as 0, unlike speeds 1 to 3. The WOT speed counts as kept only while the
        // speed-sensor filtering flag is off.
        const bool kept =
            (label == "WOT Speed [1/Hz] (Traction) : " && gPfArdo_SpeedSensorFilteringCapable == 0) ||
            (label.rfind("Traction for Speed ", 0) == 0 && label != "Traction for Speed 4? : ") ||
            label == "Velo Mance4 Algorithm - Turned ON? : ";
        EXPECT_EQ(l.in.Get(), kept ? 77 : 0) << l.label;
      }
  }
}

// A file that ends the section before a block (an older version) leaves
// that block's fields at their reset values and its own flags clear, even
// when the reader finds other values there; the traction values and the
// first three ramp values stay as the Tessarin section of the file left them.
TEST_F(ArdoBlocksTest, ABlockTheFileDoesNotHoldLeavesResetValuesAndItsFlagsClear) {
  EveryBlockOn();
  gPfArdo_ETC = 1;
  gPfArdo_IdleSwitch = 1;
  Lines l = Section();
  // The file ends after the standard block.
  const size_t eostd = LineOf(l, std::string(BlockMarker_EOSTD));
  // Keeps the standard block's marker and the empty line after it; the end marker then stands
  // where the traction block would begin.
  l.resize(eostd + 2);
  l.push_back(std::string(BlockMarker_EOS));
  for (const BlockCase& c : kBlockCases)
    for (const FileLine& line : c.lines) line.in.Set(77);
  // One preserve value is set by hand, since the 77 loop goes through the line tables only. It
  // must fall to 0 with the assistant block missing from the file.
  gArdo_Xds2SeparateForwRevPreserves[2].SpdLim[3] = 5;
  ASSERT_TRUE(Read(l));
  EXPECT_TRUE(Messages().empty());
  for (const BlockCase& c : kBlockCases) {
    EXPECT_TRUE(c.flagsClear()) << c.name;
    const bool shared = c.marker == BlockMarker_EOTRAC;
    for (size_t i = 0; i < c.lines.size(); ++i) {
      const FileLine& line = c.lines[i];
      if (line.in.Empty()) continue;
      // The position in the table decides here: entries 0, 1 and 2 of the ramp table keep 77, and
      // the later ones must be 0. Reordering that table changes what this test expects.
      const bool sharedRamp = c.marker == BlockMarker_EOTHLERAMP && i < 3;
      EXPECT_EQ(line.in.Get(), shared || sharedRamp ? 77 : 0) << c.name << ": " << line.label;
    }
  }
  EXPECT_EQ(gArdo_Xds2SeparateForwRevPreserves[2].SpdLim[3], 0);
  EXPECT_EQ(gPfArdo_IdleSwitch, 1) << "a flag that answers for more than the block keeps its value";
  EXPECT_EQ(gPfArdo_AccntbltyEnabled, 0);
}

TEST_F(ArdoBlocksTest, ReadingTakesTheLinesAFileHoldsWhateverItsFlags) {
  gPfArdo_Gen2ETC = 1;
  gPfArdo_Traction = 1;
  FillTable(kArdoEtcLines, 10);
  FillTable(kArdoTractionLines, 30);
  Lines l = Section();
  // The file's product-feature block says no throttle and no traction.
  for (const char* row : {"Traction: ", "ETC: ", "Gen 2 ETC: ", "Electric ForkLift: ", "Idle Switch: "})
    SetValue(l, std::string("Product Feature for Ardo1 - ") + row, "0");
  // These fields are written from and read back into the same variable, so the values are noted
  // and the variables zeroed before reading. Without the zeroing the check would pass even if the
  // reader skipped the lines.
  const Real stepperBefore = gArdo_StepperMotorMaxSpeed;
  const Real tractionBefore = gMaxSpeedDifferentialDuringTraction;
  gArdo_StepperMotorMaxSpeed = 0;
  gMaxSpeedDifferentialDuringTraction = 0;
  ASSERT_TRUE(Read(l));
  // The flag comes back as 0 from the edited file, yet the stepper speed from the same file is
  // stored. The reader goes by the lines it finds, not by the flag it has just read.
  EXPECT_EQ(gPfArdo_Gen2ETC, 0);
  EXPECT_EQ(gArdo_StepperMotorMaxSpeed, stepperBefore);
  EXPECT_EQ(gMaxSpeedDifferentialDuringTraction, tractionBefore);

  // An idle-switch-only block: five lines; the stepper values stay.
  ResetState();
  gProducts = kProductBitArdo;
  // The idle switch alone prints the 5 common lines, which carry the pulley diameter but not the
  // stepper index speed. So 1.5 returns from the file, while the 300 set after writing stays.
  gPfArdo_IdleSwitch = 1;
  gArdo_PulleyDiameter = 1.5L;
  gArdo_StepperMotorIndexSpeed = 0;
  const Lines five = Section();
  gArdo_PulleyDiameter = 0;
  gArdo_StepperMotorIndexSpeed = 300;
  ASSERT_TRUE(Read(five));
  EXPECT_EQ(gArdo_PulleyDiameter, 1.5L);
  EXPECT_EQ(gArdo_StepperMotorIndexSpeed, 300);
}

// Values as the blocks print and read them, hand-edited values included.
TEST_F(ArdoBlocksTest, LinesPrintAndReadAsTheirMasksSay) {
  // One line's way through the file: set gives the source its value, printed is the expected text,
  // edited replaces that text by hand, and get reads the destination. For a field with New and
  // Current twins, set uses New and get uses Current.
  struct Case {
    const char* label;
    void (*set)();
    const char* printed;  // nullptr: not checked
    const char* edited;   // the value put in the file instead (nullptr: as printed)
    Real (*get)();
    Real expect;
  };
  // The masks round, so 12.375 prints as 12.38 and is read back as 12.38, and 80.4 returns as 80.
  // The comma printed in "1,000" must not cut the number short on reading. Whole numbers too large
  // for the field keep their low 16 bits: 70000 - 65536 = 4464, and -1 becomes 65535. Text that is
  // no number, such as "Yes", reads as 0.
  const Case cases[] = {
      {"WOT Speed [1/Hz] (Traction) : ", [] { gWOTSpeedPerHz = 80.4L; }, "80", nullptr,
       [] { return gWOTSpeedPerHz; }, 80},
      {"Throttle Increments [mV]: ", [] { gThrottleIncrements = 12.375L; }, "12.38", nullptr,
       [] { return gThrottleIncrements; }, 12.38L},
      {"Max Speed Differential before Traction : ", [] {}, nullptr, "70000",
       [] { return Real(gMaxSpeedDifferentialBeforeTraction); }, 4464},
      {"Idle Multiplier (Traction) : ", [] {}, nullptr, "-1", [] { return Real(gIdleMultiplier); }, 65535},
      {"WOT Steps : ", [] { gArdo_WOTSteps = 200; }, "200.000", nullptr, [] { return Real(gArdo_WOTSteps); }, 200},
      {"Stepper Motor Max Speed  [Steps/Sec] : ", [] { gArdo_StepperMotorMaxSpeed = 1000; }, "1,000", nullptr,
       [] { return Real(gArdo_StepperMotorMaxSpeed); }, 1000},
      {"Throttle Ramp time (Idle to WOT)  [Sec] : ", [] { gArdoNew.ThrottleRampTimeS = 12.5L; }, "12.500", nullptr,
       [] { return gArdoCur.ThrottleRampTimeS; }, 12.5L},
      {"Velo Mance1 Kp       : ", [] { gArdo_Velomance1Kp = 0.12345L; }, "0.123", nullptr,
       [] { return gArdo_Velomance1Kp; }, 0.123L},
      {"Throttle Tuning2 Speed Range 2  [Hz] : ", [] { gArdoNew.ThrottleTuning2SpeedRange2Hz = 33; }, "33.000",
       nullptr, [] { return gArdoCur.ThrottleTuning2SpeedRange2Hz; }, 33},
      {"Throttle Tuning2 Max Throttle (Range 1)  [%] : ", [] { gArdoNew.ThrottleTuning2MaxThrottlePct = 44; },
       "44.000", nullptr, [] { return gArdoCur.ThrottleTuning2MaxThrottlePct; }, 44},
      {"Traction Enabled? : ", [] {}, nullptr, "Yes", [] { return Real(gTractionEnabled); }, 0},
  };
  for (const Case& c : cases) {
    ResetState();
    gProducts = kProductBitArdo;
    EveryBlockOn();
    gPfArdo_SpeedSensorFilteringCapable = 0;  // WOT speed in the traction block alone
    c.set();
    Lines l = Section();
    if (c.printed) {
      EXPECT_EQ(ValueOf(l, c.label), c.printed) << c.label;
    }
    if (c.edited) SetValue(l, c.label, c.edited);
    // Starting from 9 shows that "Yes" really stores a 0 and does not merely leave the field
    // alone.
    gTractionEnabled = 9;
    ASSERT_TRUE(Read(l)) << c.label;
    // 12.38 and 0.123 have no exact binary form, so the comparison allows a tiny difference
    // between the parsed value and the literal.
    EXPECT_NEAR(static_cast<double>(c.get()), static_cast<double>(c.expect), 1e-12) << c.label;
  }
}

// The preserve records: 320 bytes a line, entry k's half at bytes 40(k-1)
// on, decoded only with separate forward/reverse speeds.
TEST_F(ArdoBlocksTest, ThePreserveLinesCarryEightHalvesEach) {
  const std::string vloLabel = "Ext Data Struct No 2 - Rd1_10_60, Separate Forw/Rev VloMance Preserves: ";
  const std::string spdLabel = "Ext Data Struct No 2 - Rd1_10_60, Separate Forw/Rev SpdLim Preserves: ";
  // The numbers tell where they belong. VloMance is 1000 * k + j, so k = 2, j = 3 gives 2003;
  // SpdLim is -1.5 * k - j, so k = 7, j = 3 gives -13.5. An entry or element taken from the wrong
  // place gives another number.
  auto fill = [] {
    for (size_t k = 0; k < 8; ++k)
      for (size_t j = 0; j < 4; ++j) {
        gArdo_Xds2SeparateForwRevPreserves[k].VloMance[j] = 1000.0L * k + j;
        gArdo_Xds2SeparateForwRevPreserves[k].SpdLim[j] = -1.5L * k - j;
      }
  };
  gPfArdo_Velomance = 1;
  gPfArdo_ForwAndRevSpeedsForSpeeds18 = 1;
  fill();
  const Lines l = Section();
  const std::string vlo = ValueOf(l, vloLabel);
  // Base64 turns 3 bytes into 4 characters. 320 bytes make 106 full groups and 2 bytes over, so
  // 107 groups of 4 characters, 428 in all, with a single "=" at the end.
  ASSERT_EQ(vlo.size(), 428u);
  EXPECT_EQ(vlo.back(), '=');
  const std::string bytes = Base64_Decode_Str(vlo);
  ASSERT_EQ(bytes.size(), 320u);
  // Speed 3's Kd: bytes 110 to 119.
  EXPECT_EQ(ExtendedReal_Decode(reinterpret_cast<const uint8_t*>(bytes.data()) + 110), 2003);

  struct Case {
    const char* name;
    void (*edit)(Lines&, const std::string&, const std::string&);
    int32_t forwRev;  // the file's flag
    Real vloSpeed3Kd, spdLimSpeed8OffDelay;
  };
  // A line that is present but empty, short or unreadable gives zeros for the part it lacks: 100
  // bytes do not reach entry 8, whose half begins at byte 280. A line that is absent is another
  // matter. If either of the two is missing, both arrays keep their 55, even when the first line
  // is there and valid, so the pair is decoded only as a whole.
  const Case cases[] = {
      {"as written", [](Lines&, const std::string&, const std::string&) {}, 1, 2003, -13.5L},
      {"flag clear in the file: zeros", [](Lines&, const std::string&, const std::string&) {}, 0, 0, 0},
      {"empty line 73: its halves zero",
       [](Lines& f, const std::string& v, const std::string&) { f[LineOf(f, v)] = v; }, 1, 0, -13.5L},
      {"a short record: the missing part zero",
       [](Lines& f, const std::string&, const std::string& s) {
         const size_t i = LineOf(f, s);
         f[i] = s + Base64_Encode(Base64_Decode_Str(f[i].substr(s.size())).substr(0, 100));
       },
       1, 2003, 0},
      {"a longer record: the first 320 bytes",
       [](Lines& f, const std::string& v, const std::string&) {
         const size_t i = LineOf(f, v);
         f[i] = v + Base64_Encode(Base64_Decode_Str(f[i].substr(v.size())) + std::string(500, '\x7F'));
       },
       1, 2003, -13.5L},
      {"not Base64", [](Lines& f, const std::string& v, const std::string&) { f[LineOf(f, v)] = v + "AB%%CD&&"; },
       1, 0, -13.5L},
      {"an older file ending after line 72: unchanged",
       [](Lines& f, const std::string& v, const std::string&) {
         const size_t i = LineOf(f, v);
         f.erase(f.begin() + static_cast<long>(i), f.begin() + static_cast<long>(i) + 2);
       },
       1, 55, 55},
      {"an older file ending after line 73: unchanged",
       [](Lines& f, const std::string&, const std::string& s) { f.erase(f.begin() + static_cast<long>(LineOf(f, s))); },
       1, 55, 55},
  };
  for (const Case& c : cases) {
    Lines f = l;
    c.edit(f, vloLabel, spdLabel);
    // The flag is changed in the file's text, not in memory, because the reader takes it from the
    // feature block before it reaches the preserve lines.
    SetValue(f, "Product Feature for Ardo1 - Forw and Rev Speeds for Speeds 1 - 8: ", std::to_string(c.forwRev));
    // 55 occurs in neither array as written, so it marks an entry that the reader left alone.
    for (auto& e : gArdo_Xds2SeparateForwRevPreserves) e.VloMance.fill(55), e.SpdLim.fill(55);
    ASSERT_TRUE(Read(f)) << c.name;
    EXPECT_EQ(gArdo_Xds2SeparateForwRevPreserves[2].VloMance[3], c.vloSpeed3Kd) << c.name;
    EXPECT_EQ(gArdo_Xds2SeparateForwRevPreserves[7].SpdLim[3], c.spdLimSpeed8OffDelay) << c.name;
  }
}

// A dual joystick (neutral 2.5 V, forward to 4.5 V on track 1, reverse to
// 0.5 V on track 2, the throttle output the same) holds its separate
// forward/reverse speed sets as reverse thresholds: READ takes their
// voltages from the counts on track 2. Through a file the counts come back
// as they were, each set's APPS1 and APPS2 alike.
TEST_F(ArdoBlocksTest, ADualJoysticksReverseSpeedSetsKeepTheirCountsThroughAFile) {
  gPfArdo_ForwAndRevSpeedsForSpeeds18 = 1;
  gPfArdo_PctThrottleEnabled = 1;
  gPfArdo_MoreFlgsJoyStickDualApps = 1;
  gArdo_Xds2JoyStickCtrlJoyStickDualAppsOn = 1;
  gArdo_Xds1JoyStickAPPSTurnedONEnabled = 1;
  gIdleApps1V = gIdleApps2V = gOutputIdleApps1V = gOutputIdleApps2V = 2.5L;
  gWOTApps1V = gOutputWOTApps1V = 4.5L;
  gWOTApps2V = gOutputWOTApps2V = 0.5L;
  const uint16_t counts[8] = {103, 200, 333, 500, 520, 700, 900, 921};
  for (size_t k = 0; k < 8; ++k) {
    SeparateSpeedLimitRec& r = gArdoNew.Xds2SeparateForwRevSpeedLimits[k];
    r.Apps1V = Sensor_CountsToValue_A(counts[k]);
    r.Apps2V = Sensor_CountsToValue_B(counts[k]);
    // The count conversions alone do not put the higher counts on the reverse side; this call with
    // -1 does. The assertion after it makes sure that the record holds reverse voltages before the
    // file comes into play, as otherwise the test would cover the forward case only.
    Sensor_SyncValues(r.Apps1V, r.Apps2V, -1);
    ASSERT_LT(r.Apps1V, 2.5L) << "a reverse voltage";
  }
  ASSERT_TRUE(Read(Section()));
  for (size_t k = 0; k < 8; ++k) {
    const SpeedSetEntry& e = gArdoCur.Xds2SpeedSetEntries.Entries[k];
    // The file is written from the voltages in New, and the counts are worked out again on
    // reading. They must match exactly, with no allowance for rounding, and be the same on both
    // tracks.
    EXPECT_EQ(e.Apps1Dig, counts[k]) << "set " << k + 1;
    EXPECT_EQ(e.Apps2Dig, counts[k]) << "set " << k + 1;
  }
}

TEST_F(ArdoBlocksTest, TheAccountabilityRecordAndTheFaultFlagsLogTravelAndAreNeverRead) {
  gPfArdo_AccntbltyEnabled = 1;
  PcIdentity_Record("tech", "BENCH-PC", {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}, true, 0x3062);
  gArdoAccntbltyNew.SaveCount = 1;  // a first Save As
  Lines l = Section();
  const std::string rec = ValueOf(l, "Ext Data Struct No 2 - Rd1x_10_60, Rd1x-10-60 Accntblty: ");
  // 122 bytes are 40 groups of 3 and 2 bytes over, so 41 groups of 4 characters make 164, ending
  // in one "=".
  ASSERT_EQ(rec.size(), 164u);
  EXPECT_EQ(rec.back(), '=');
  const std::string bytes = Base64_Decode_Str(rec);
  ASSERT_EQ(bytes.size(), 122u);
  std::string expect(122, '\0');
  // The length is passed explicitly because the reversed address ends in a zero byte, which would
  // otherwise end the C string after 5 bytes.
  expect.replace(0, 6, "\x5E\x4D\x3C\x2B\x1A\x00", 6);
  // SaveCount begins at byte 116, least significant byte first, so a count of 1 sets this byte
  // alone.
  expect[116] = 1;
  EXPECT_EQ(bytes, expect) << "the MAC least significant first, SaveCount 1, all else zero";
  const Lines flags = Rows(l, BlockMarker_EOFLTFLGSLOG);
  ASSERT_EQ(flags.size(), 4u);
  for (const std::string& f : flags) {
    const std::string v = f.substr(f.rfind(": ") + 2);
    // 60 bytes divide evenly by 3, so they take 80 characters and need no "=" at the end.
    EXPECT_EQ(v.size(), 80u);
    EXPECT_EQ(Base64_Decode_Str(v), std::string(60, '\0'));
  }
  // Any text after the colons opens the same way, and nothing is taken.
  for (std::string& s : l)
    if (s.rfind("Ext Data Struct No 2 - Rd1x_10_60, ", 0) == 0) s = s.substr(0, s.rfind(": ") + 2) + "not: a record";
  // The destinations are cleared after writing, so a value taken from the replaced text would
  // show.
  gArdoAccntbltyCur = AccntbltyRec{};
  gArdo_Xds2FaultFlagsLog.fill(0);
  ASSERT_TRUE(Read(l));
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(gArdoAccntbltyCur.MacAddress[0], 0);
  EXPECT_EQ(gArdo_Xds2FaultFlagsLog[0], 0);
}

// ---- The reading steps of the standard block ----

// The idle switch comes after the thresholds, in the electronic-throttle
// block: the speeds' APPS2 thresholds pair with their APPS1 ones with the
// switch the file gives (WOT above the transition, idle below it), as
// COPY and PROGRAM then take them.
TEST_F(ArdoBlocksTest, ThresholdsPairWithTheIdleSwitchOfTheFile) {
  ResetState();
  gProducts = kProductBitArdo;
  Input_Range_Copy();
  gPfArdo_PctThrottleEnabled = 0;
  gPfArdo_IdleSwitch = 1;
  gArdo_EtcAcceleratorPedalIdleSwitchEnabled = 1;
  gArdo_IdleSwitchOnOutputONLY = 0;
  // The transition lies between the two APPS1 values: 2.5 V is above 2 V and pairs with the WOT
  // voltage, 1.5 V is below it and pairs with idle. The 1.25 V written for APPS2 is there to be
  // replaced.
  gArdo_IdleSwitchTransitionV = 2;
  gArdoNew.SpeedLimit1Apps1V = 2.5L;
  gArdoNew.SpeedLimit2Apps1V = 1.5L;
  gArdoNew.SpeedLimit1Apps2V = gArdoNew.SpeedLimit2Apps2V = 1.25L;
  const Lines l = Section();
  // While the threshold lines are read the switch is still off, and the file turns it on only in a
  // later block. The pairing can therefore be right only if it is done, or done again, after that
  // block.
  gArdo_EtcAcceleratorPedalIdleSwitchEnabled = 0;  // as Open's reset leaves it
  ASSERT_TRUE(Read(l));
  ASSERT_EQ(gArdo_EtcAcceleratorPedalIdleSwitchEnabled, 1);
  // If the two voltages were equal, the checks below could not tell the WOT pairing from the idle
  // one.
  ASSERT_NE(gWOTApps2V, gIdleApps2V);
  EXPECT_EQ(gArdoCur.SpeedLimit1Apps2V, gWOTApps2V);
  EXPECT_EQ(gArdoCur.SpeedLimit2Apps2V, gIdleApps2V);
  EXPECT_EQ(gArdoCur.SpeedLimit1Apps2Dig, Sensor_ValueToCounts_B(gWOTApps2V));
}

TEST_F(ArdoBlocksTest, ThresholdsOfSpeedLimitsFiveToEightTakeBothForms) {
  struct Case {
    const char* name;
    int32_t digital;
  };
  for (const Case& c : {Case{"volts", 0}, Case{"counts", 1}}) {
    ResetState();
    gProducts = kProductBitArdo;
    Input_Range_Copy();
    // This flag selects how the thresholds are printed and read. With volts the counts are worked
    // out from the 2.5 V in the file; with counts the voltage is worked out from the 500.
    gPfArdo_PctThrottleEnabled = c.digital;
    gArdoNew.Xds2SpeedLimit6Apps1V = 2.5L;
    gArdoNew.Xds2SpeedLimit6Apps2V = 3.9L;  // replaced on reading by what APPS1 pairs with
    gArdoNew.Xds2SpeedLimit6Apps1Dig = 500;
    gArdoNew.Xds2SpeedLimit6Apps2Dig = 500;
    const Lines l = Section();
    // A 7 is neither of the expected outcomes: counts must set the four sync fields to 1, and
    // volts must at least replace this one.
    gArdo_SpeedLimit6AppsSync = 7;
    ASSERT_TRUE(Read(l)) << c.name;
    const ArdoSettings& cur = gArdoCur;
    if (c.digital) {
      EXPECT_EQ(cur.Xds2SpeedLimit6Apps1V, Sensor_CountsToValue_A(500));
      for (int32_t s : {gArdo_SpeedLimit5AppsSync, gArdo_SpeedLimit6AppsSync, gArdo_SpeedLimit7AppsSync,
                        gArdo_SpeedLimit8AppsSync})
        EXPECT_EQ(s, 1);
    } else {
      EXPECT_EQ(cur.Xds2SpeedLimit6Apps2V, Input_Range_Check(2.5L));
      EXPECT_EQ(cur.Xds2SpeedLimit6Apps1Dig, Sensor_ValueToCounts_A(2.5L));
      EXPECT_NE(gArdo_SpeedLimit6AppsSync, 7);
    }
  }
  // A count of 70000 keeps its low 16 bits.
  gPfArdo_PctThrottleEnabled = 1;
  Lines l = Section();
  // 70000 - 65536 = 4464, the value expected below.
  SetValue(l, "Ext Data Struct No 2 - Rd1_10_60, Speed Limit7 APPS1 [Digital %ozThrottle]: ", "70000");
  ASSERT_TRUE(Read(l));
  EXPECT_EQ(gArdoCur.Xds2SpeedLimit7Apps1Dig, 4464);
}

TEST_F(ArdoBlocksTest, TheCanSpeedScaleLineDistributesTheLoadBlock) {
  const std::string scale = "Ext Data Struct No 2 - Rd1_10_60, Chassis CAN, CAN Speed Scale: ";
  struct Case {
    const char* name;
    const char* value;
    void (*flags)();
    uint32_t appsScale, chassisScale;
  };
  // Zero and negative scales fall back to 30. A positive scale goes to the CAN-based APPS record
  // when that feature is on, and to the chassis record otherwise. A plugging module that is not a
  // truck also gets a built APPS record with a scale of 1, next to the 45 in the chassis record.
  const Case cases[] = {
      {"0 gives 30", "0", [] {}, 0, 30},
      {"-5 gives 30", "-5", [] {}, 0, 30},
      {"45 with CAN-based APPS", "45", [] { gPfArdo_CANBasedApps = 1; }, 45, 0},
      {"45 without", "45", [] {}, 0, 45},
      {"45 for a plugging module: the CAN-APPS definition built", "45", [] { gPfArdo_PluggingCapable = 1; }, 1, 45},
      {"a plugging truck: not built", "45",
       [] {
         gPfArdo_PluggingCapable = 1;
         gPfArdo_Truck = 1;
       },
       0, 45},
  };
  for (const Case& c : cases) {
    ResetState();
    gProducts = kProductBitArdo;
    c.flags();
    gChassisCanType = 9;
    // New holds 3 while the single field holds 17. The 17 must come back from the file, which
    // shows that the line is printed from the single field and not from New.
    gArdoNew.Xds2ChassisCANDrvr2Item = 3;
    gArdo_Xds2ChassisCANDrvr2Item = 17;
    gArdo_Xds2ChassisCANDrvr3Delay = 250;
    gArdoNew.ArdoCanAppsRec.BitRate = 500;
    gArdoNew.ArdoChassisCanRec.BitRate = 500;
    gArdoNew.ArdoCanAppsRec.ScaleFactor = 2;
    Lines l = Section();
    SetValue(l, scale, c.value);
    // The copy is taken after writing and just before reading, so a difference found later comes
    // from the read alone.
    const ArdoSettings newBefore = gArdoNew;
    gArdoCur.Xds2ChassisCANDrvr1Lead = 5;
    // Both scales start at 0, so an expected 0 means that the reader gave that record no scale in
    // this case.
    gArdoCur.ArdoCanAppsRec.SpeedScale = 0;
    gArdoCur.ArdoChassisCanRec.SpeedScale = 0;
    ASSERT_TRUE(Read(l)) << c.name;
    const ArdoSettings& cur = gArdoCur;
    EXPECT_EQ(cur.ArdoCanAppsRec.SpeedScale, c.appsScale) << c.name;
    EXPECT_EQ(cur.ArdoChassisCanRec.SpeedScale, c.chassisScale) << c.name;
    EXPECT_EQ(gChassisCanType, 9) << c.name << ": the printed choices come back from the file";
    EXPECT_EQ(gArdo_Xds2ChassisCANDrvr2Item, 17) << c.name;
    EXPECT_EQ(gArdo_Xds2ChassisCANDrvr3Delay, 250) << c.name;
    EXPECT_EQ(cur.Xds2ChassisCANDrvr1Lead, 0) << c.name;
    EXPECT_EQ(gArdoNew.ArdoCanAppsRec.SpeedScale, newBefore.ArdoCanAppsRec.SpeedScale) << "New untouched";
    // Only the plugging case expects a scale of 1, so this condition picks out the case where the
    // record was built. New has a ScaleFactor of 2, and the 0 here shows that the later part of
    // the record did not come along.
    if (c.appsScale == 1) {
      const CanBusRec& a = cur.ArdoCanAppsRec;
      EXPECT_EQ(a.BitRate, 500);
      EXPECT_EQ(a.ScaleRaw, 1u);
      EXPECT_EQ(a.AppsMin, 1);
      EXPECT_EQ(a.ScaleFactor, 0) << "offset 88 on is not copied";
      EXPECT_EQ(a.CanId, 0u);
    }
  }
}

TEST_F(ArdoBlocksTest, AFileWithoutTheChassisCanLinesLeavesNoOtherModulesChoices) {
  Lines l = Section();
  // An older file: the block ends after line 202.
  const size_t from = LineOf(l, "Ext Data Struct No 2 - Rd1_10_60, Chassis CAN, Chassis CAN Type: ");
  l.erase(l.begin() + static_cast<long>(from), l.begin() + static_cast<long>(LineOf(l, std::string(BlockMarker_EOSTD))));
  // What a module read before the Open left.
  gChassisCanType = 12;
  // The stored choice and its Current twin both start at 12, as a previous module would leave
  // them, and both have to fall to 0.
  gArdoCur.ChassisCanType = 12;
  gArdo_Xds2ChassisCANDrvr4Item = 3;
  gArdo_Xds2ChassisCANUseCANLandSpeed = 1;
  ASSERT_TRUE(Read(l));
  EXPECT_EQ(gChassisCanType, 0);
  EXPECT_EQ(gArdoCur.ChassisCanType, 0);
  EXPECT_EQ(gArdo_Xds2ChassisCANDrvr4Item, 0);
  EXPECT_EQ(gArdo_Xds2ChassisCANUseCANLandSpeed, 0);
  // A section without its standard block, alike.
  Lines bare = Section();
  // The cut keeps the feature block's marker and its empty line, so the end marker stands where
  // the standard block would start. This takes the reader down another path than a standard block
  // that merely ends early.
  bare.resize(LineOf(bare, std::string(BlockMarker_EOPF)) + 2);
  bare.push_back(std::string(BlockMarker_EOS));
  gChassisCanType = 12;
  ASSERT_TRUE(Read(bare));
  EXPECT_EQ(gChassisCanType, 0);
}

// Open sets the chassis CAN screen's working copies with their stored twins.
TEST_F(ArdoBlocksTest, OpenSetsTheChassisCanWorkingCopies) {
  gChassisCanType = 0xF103;
  gArdo_Xds2ChassisCANDrvr2Item = 0x21;
  gArdo_Xds2ChassisCANDrvr4Delay = 700;
  gArdo_Xds2ChassisCANUseCANLandSpeed = 1;
  gArdo_Xds2ChassisCANUseAltCANOilPres = 1;
  const Lines l = Section();
  // The working copies are given other values after writing, so agreement below can only come from
  // the read. Driver n is held at index n - 1, so driver 2 is entry 1 and driver 4 is entry 3.
  gChassisCanTypeEdit = 5;
  gChassisCanDrvrWork = {};
  gChassisCanLandSpeedSel = gChassisCanAltOilPresSel = 0;
  ASSERT_TRUE(Read(l));
  EXPECT_EQ(gChassisCanTypeEdit, 0xF103);
  EXPECT_EQ(gChassisCanType, 0xF103);
  EXPECT_EQ(gChassisCanDrvrWork[1].Item, 0x21);
  EXPECT_EQ(gChassisCanDrvrWork[3].Delay, 700);
  EXPECT_EQ(gChassisCanLandSpeedSel, 1);
  EXPECT_EQ(gChassisCanAltOilPresSel, 1);
}

TEST_F(ArdoBlocksTest, TheFurtherZonePrioritiesFollowPrioritiesFiveAndSix) {
  struct Case {
    int32_t p6, p5, sixSpeed, expect;
  };
  // The further priorities become 6 only with priorities 6 and 5 both set and the six-speed flag
  // on; taking away one of the three gives 0. The 4 written from New and the 9 waiting in Current
  // are never the answer, so both fields are computed on reading.
  for (const Case& c : {Case{2, 0, 1, 0}, Case{2, 3, 1, 6}, Case{2, 3, 0, 0}, Case{0, 3, 1, 0}}) {
    ResetState();
    gProducts = kProductBitArdo;
    gPfArdo_6SpeedSupportZoneStop = c.sixSpeed;
    gArdoNew.Xds2ZonePriorityZoneWPriority6 = c.p6;
    gArdoNew.Xds2ZonePriorityZoneWPriority5 = c.p5;
    gArdoNew.Xds2ZonePriorityExtra1 = 4;
    const Lines l = Section();
    gArdoCur.Xds2ZonePriorityExtra1 = gArdoCur.Xds2ZonePriorityExtra2 = 9;
    ASSERT_TRUE(Read(l));
    EXPECT_EQ(gArdoCur.Xds2ZonePriorityExtra1, c.expect) << c.p6 << " " << c.p5 << " " << c.sixSpeed;
    EXPECT_EQ(gArdoCur.Xds2ZonePriorityExtra2, c.expect);
    EXPECT_EQ(gArdoNew.Xds2ZonePriorityExtra1, 4) << "New untouched";
  }
}

TEST_F(ArdoBlocksTest, CanBasedReverseSpeedSetsTheIoLogicOfAFileThatEndsBeforeItsStructure) {
  struct Case {
    const char* name;
    int32_t on3, on4, enable3, enable4;
    uint16_t flagsBefore, flagsAfter;
    uint8_t byte23;
  };
  // If both limits are on, speed 3 wins and byte 23 holds 3. With speed 4 alone, bit 5 is set, and
  // with speed 4 not enabled bit 4 keeps its state: flags 0x10 become 0x30, and 0 becomes 0x20.
  // With neither on, flags and bytes stay as they were.
  const Case cases[] = {
      {"both on: speed 3", 1, 1, 1, 1, 0, (1u << 4) | (1u << 5), 3},
      {"speed 4 on, speed 4 not enabled: bit 4 as it was", 0, 1, 1, 0, 1u << 4, (1u << 4) | (1u << 5), 4},
      {"speed 4 on, bit 4 clear stays clear", 0, 1, 1, 0, 0, 1u << 5, 4},
      {"neither", 0, 0, 1, 1, 1, 1, 0},
  };
  for (const Case& c : cases) {
    ResetState();
    gProducts = kProductBitArdo;
    ArdoSettings& n = gArdoNew;
    n.Xds2CANBasedReverseSpeedSpeedLimit3On = c.on3;
    n.Xds2CANBasedReverseSpeedSpeedLimit4On = c.on4;
    n.EnableSpeed3Limit = c.enable3;
    n.EnableSpeed4Limit = c.enable4;
    Lines l = Section();
    // The block ends after line 243.
    const size_t from = LineOf(l, "Ext Data Struct No 2 - Rd1_10_60, I/O Logic - Structure String: ");
    l.erase(l.begin() + static_cast<long>(from),
            l.begin() + static_cast<long>(LineOf(l, std::string(BlockMarker_EOSTD))));
    gIoLogicStruct = IoLogicRec{};
    gIoLogicStruct.LogicFlags = c.flagsBefore;
    const IoLogicRec newBefore = gIoLogicStructNew;
    ASSERT_TRUE(Read(l)) << c.name;
    EXPECT_EQ(gIoLogicStruct.LogicFlags, c.flagsAfter) << c.name;
    // Bytes begins at offset 6 of the record, hence the subtraction: offset 22 is index 16 and
    // offset 23 is index 17. The 0x80 appears exactly when a speed number is stored after it.
    EXPECT_EQ(gIoLogicStruct.Bytes[22 - 6], c.byte23 ? 0x80 : 0) << c.name;
    EXPECT_EQ(gIoLogicStruct.Bytes[23 - 6], c.byte23) << c.name;
    EXPECT_EQ(std::memcmp(&gIoLogicStructNew, &newBefore, sizeof(IoLogicRec)), 0) << "New untouched";
  }
}

TEST_F(ArdoBlocksTest, AMarkerInPlaceOfLine162TouchesNoneOfTheLaterFields) {
  Lines l = Section();
  const size_t from = LineOf(l, "Ext Data Struct No 2 - Rd1_10_60, Anti-Saturation for Speed8: ");
  l.erase(l.begin() + static_cast<long>(from), l.begin() + static_cast<long>(LineOf(l, std::string(BlockMarker_EOSTD))));
  gArdoCur.Xds2AntiSaturationForSpeed8 = 4;
  gArdoCur.Xds2ThrottleRampRampSpeed6On = 5;
  gArdoCur.ArdoChassisCanRec.SpeedScale = 6;
  gArdoCur.Xds2ZonePriorityExtra1 = 7;
  ASSERT_TRUE(Read(l));
  EXPECT_EQ(gArdoCur.Xds2AntiSaturationForSpeed8, 4);
  EXPECT_EQ(gArdoCur.Xds2ThrottleRampRampSpeed6On, 5);
  EXPECT_EQ(gArdoCur.ArdoChassisCanRec.SpeedScale, 6u);
  EXPECT_EQ(gArdoCur.Xds2ZonePriorityExtra1, 7);
}

// ---- The speed-file import ----

class SpeedFileImportTest : public ArdoBlocksTest {
 protected:
  void SetUp() override {
    ArdoBlocksTest::SetUp();
    // The import delivers its results in globals outside the settings. They need their own reset,
    // or values from an earlier import would pass for new ones.
    gSpeedFileImport = SpeedFileImport{};
    gSpdImp_ForwRevSpeedSet.fill(0);
    gSpdImp_RevApps1Count = gSpdImp_RevApps2Count = 0;
  }
  // A file's speed-control section with speed limit 1 set, written under
  // the flags the setup gives; the flags are then put back as they were.
  Lines File(void (*fileFlags)() = [] {}) {
    // The order in this array must match the three assignments that put the flags back. It lets a
    // file be written under flags other than those in force when it is imported.
    const std::array<int32_t, 3> kept = {gPfArdo_PctThrottleEnabled, gPfArdo_ForwAndRevSpeedsForSpeeds18,
                                         gPfArdo_Velomance};
    fileFlags();
    ArdoSettings& n = gArdoNew;
    n.SpeedLimit1Apps1V = 2.5L;
    // 3.75 V is not what 2.5 V pairs with, and the counts 600 and 601 are not derived from the
    // voltages, so a test can tell a value copied from the file from a converted one.
    n.SpeedLimit1Apps2V = 3.75L;
    n.SpeedLimit1Apps1Dig = 600;
    n.SpeedLimit1Apps2Dig = 601;
    n.SpeedLimit1OnHz = 31.5L;
    n.SpeedLimit1OffHz = 30.25L;
    n.SpeedLimit1OnDelayMs = 120;
    n.SpeedLimit1OffDelayMs = 80;
    n.EnableArdo1Ext1AntiSaturationForSpeed1 = 1;
    // The 5 here and the 99 Hz of the second speed set belong to speed 2. They are in the file to
    // show up if the import takes a neighbouring line or record.
    n.EnableArdo1Ext1AntiSaturationForSpeed2 = 5;
    n.Velomance1AlgorithmTurnedON = 1;
    n.Xds2SeparateForwRevSpeedLimits[0] = {};
    n.Xds2SeparateForwRevSpeedLimits[0].On = 1;
    n.Xds2SeparateForwRevSpeedLimits[0].Apps1V = 2.0L;
    n.Xds2SeparateForwRevSpeedLimits[0].OnHz = 12.5L;
    n.Xds2SeparateForwRevSpeedLimits[1].OnHz = 99;
    Lines l = Section();
    gPfArdo_PctThrottleEnabled = kept[0];
    gPfArdo_ForwAndRevSpeedsForSpeeds18 = kept[1];
    gPfArdo_Velomance = kept[2];
    l.push_back(" ********** EOF ********** ");
    return l;
  }
  // Imports lines; returns the line that follows where the import stopped.
  std::string Import(const Lines& l) {
    Put("import.txt", JoinCrLf(l));
    int f = File_FreeNumber();
    EXPECT_TRUE(File_Open(f, Path("import.txt"), FileMode_Input));
    SettingsFile_ReadArdoSpeedPart(f);
    std::string next;
    // The empty line after a marker is returned as an empty string, so the end of the file needs a
    // text of its own to be told apart from it.
    next = File_Eof(f) ? "<eof>" : (TextFile_ReadLine(f, next), next);
    File_Close(f);
    return next;
  }
};

TEST_F(SpeedFileImportTest, SpeedLimitOneIsTakenAndNothingElse) {
  gPfArdo_Velomance = 1;
  const Lines l = File();
  // The import must leave the settings alone, so their state and the feature flag are noted after
  // the file has been written and compared afterwards.
  const ArdoSettings curBefore = gArdoCur;
  const int32_t velomanceFlag = gPfArdo_Velomance;
  EXPECT_EQ(Import(l), "") << "the import stops right after the assistant block's marker";
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(gSpdImp_Apps1V, 2.5L);
  EXPECT_EQ(gSpdImp_Apps2V, Input_Range_Check(2.5L)) << "APPS2 pairs with APPS1, the file's value is not used";
  EXPECT_EQ(gSpdImp_Apps1Count, Sensor_ValueToCounts_A(2.5L));
  EXPECT_EQ(gSpdImp_OnHz, 31.5L);
  EXPECT_EQ(gSpdImp_OffHz, 30.25L);
  EXPECT_EQ(gSpdImp_OnDelayMs, 120);
  EXPECT_EQ(gSpdImp_OffDelayMs, 80);
  EXPECT_EQ(gSpdImp_Ext1AntiSaturation, 1);
  EXPECT_EQ(gSpdImp_Velomance1On, 1);
  EXPECT_EQ(gSpdImp_ForwRevSpeedSet, (std::array<uint8_t, 74>{})) << "separate speeds not in force";
  EXPECT_EQ(gArdoCur.SpeedLimit1OnHz, curBefore.SpeedLimit1OnHz) << "no setting changes";
  EXPECT_EQ(gPfArdo_Velomance, velomanceFlag);
}

TEST_F(SpeedFileImportTest, TheFlagsInForceDecideHowLinesAreTaken) {
  struct Case {
    const char* name;
    void (*fileFlags)();
    void (*flagsInForce)();
    void (*edit)(Lines&);
    void (*check)();
  };
  // The flags in force say how a value is understood, whatever the file was written with: under
  // volts, a count of 600 is taken as 600 V. Lines missing from the end of a block leave the
  // earlier import's values, while a missing anti-saturation line or speed-set record gives zeros.
  const Case cases[] = {
      {"a count file imported as volts: lines taken by position",
       [] { gPfArdo_PctThrottleEnabled = 1; }, [] {}, [](Lines&) {},
       [] { EXPECT_EQ(gSpdImp_Apps1V, 600); }},
      {"counts in force: volts computed from counts", [] { gPfArdo_PctThrottleEnabled = 1; },
       [] { gPfArdo_PctThrottleEnabled = 1; }, [](Lines&) {},
       [] {
         EXPECT_EQ(gSpdImp_Apps1Count, 600);
         EXPECT_EQ(gSpdImp_Apps1V, Sensor_CountsToValue_A(600));
       }},
      {"a block that ends after line 4: the rest keeps the previous import", [] {}, [] {},
       [](Lines& l) {
         const size_t i = LineOf(l, "Speed Limit1 (Off) [Hz]: ");
         l.erase(l.begin() + static_cast<long>(i), l.begin() + static_cast<long>(LineOf(l, std::string(BlockMarker_EOSTD))));
       },
       [] {
         EXPECT_EQ(gSpdImp_OnHz, 31.5L);
         EXPECT_EQ(gSpdImp_OffHz, -1);
         EXPECT_EQ(gSpdImp_Apps2V, 3.75L) << "no pedal conversion";
         EXPECT_EQ(gSpdImp_Ext1AntiSaturation, -1);
       }},
      {"no anti-saturation line: 0", [] {}, [] {},
       [](Lines& l) { std::erase_if(l, [](const std::string& s) { return s.rfind("Enable Ardo1 Ext1 -", 0) == 0; }); },
       [] { EXPECT_EQ(gSpdImp_Ext1AntiSaturation, 0); }},
      {"separate speeds in force: speed 1's record", [] { gPfArdo_ForwAndRevSpeedsForSpeeds18 = 1; },
       [] { gPfArdo_ForwAndRevSpeedsForSpeeds18 = 1; }, [](Lines&) {},
       [] {
         SeparateSpeedLimitRec r;
         SeparateSpeedLimitRec_Unpack(gSpdImp_ForwRevSpeedSet.data(), r);
         EXPECT_EQ(r.On, 1);
         EXPECT_EQ(r.OnHz, 12.5L);
         EXPECT_EQ(r.Apps2V, Input_Range_Check(2.0L));
         EXPECT_EQ(gSpdImp_RevApps1Count, Sensor_ValueToCounts_A(2.0L));
       }},
      {"separate speeds in force, a file without the lines: zeros, counts of 0 V", [] {},
       [] { gPfArdo_ForwAndRevSpeedsForSpeeds18 = 1; },
       [](Lines& l) {
         std::erase_if(l, [](const std::string& s) {
           return s.rfind("Ext Data Struct No 2 - Rd1_10_60, Separate Forw/Rev Speed Limits: ", 0) == 0;
         });
       },
       [] {
         SeparateSpeedLimitRec r;
         SeparateSpeedLimitRec_Unpack(gSpdImp_ForwRevSpeedSet.data(), r);
         EXPECT_EQ(r.OnHz, 0);
         EXPECT_EQ(gSpdImp_RevApps1Count, Sensor_ValueToCounts_A(0));
       }},
      {"a record cut short: the rest 0, never past the 74 bytes", [] { gPfArdo_ForwAndRevSpeedsForSpeeds18 = 1; },
       [] { gPfArdo_ForwAndRevSpeedsForSpeeds18 = 1; },
       [](Lines& l) {
         const std::string label = "Ext Data Struct No 2 - Rd1_10_60, Separate Forw/Rev Speed Limits: ";
         const size_t i = LineOf(l, label);
         // Thirty bytes still hold the flag but not the whole of OnHz, which lies at bytes 24 to
         // 33 of the 74-byte form. So On stays 1 and OnHz becomes 0.
         l[i] = label + Base64_Encode(Base64_Decode_Str(l[i].substr(label.size())).substr(0, 30));
       },
       [] {
         SeparateSpeedLimitRec r;
         SeparateSpeedLimitRec_Unpack(gSpdImp_ForwRevSpeedSet.data(), r);
         EXPECT_EQ(r.On, 1);
         EXPECT_EQ(r.OnHz, 0);
       }},
      {"an empty assistant block keeps the previous switch", [] { gPfArdo_Velomance = 0; }, [] {}, [](Lines&) {},
       [] { EXPECT_EQ(gSpdImp_Velomance1On, -1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetState();
    gProducts = kProductBitArdo;
    Input_Range_Copy();
    gPfArdo_Velomance = 1;
    Lines l = File(c.fileFlags);
    c.edit(l);
    // This has to come after File, which puts back the flags that were set before it; only the
    // import may see these.
    c.flagsInForce();
    gSpeedFileImport = SpeedFileImport{};
    // These values cannot come from the file: -1 marks a field left alone, and the 0xEE bytes must
    // give way to a record or to zeros wherever separate speeds are in force.
    gSpdImp_OffHz = -1;
    gSpdImp_Ext1AntiSaturation = -1;
    gSpdImp_Velomance1On = -1;
    gSpdImp_Apps2V = 3.75L;
    gSpdImp_ForwRevSpeedSet.fill(0xEE);
    Import(l);
    EXPECT_TRUE(Messages().empty());
    c.check();
  }
}

TEST_F(SpeedFileImportTest, MalformedFilesAreRefusedWithAMessage) {
  struct Case {
    const char* name;
    void (*edit)(Lines&);
    const char* message;
    bool speedValuesStay;
  };
  // The last column tells how far the import got. A wrong title or an end inside the feature block
  // stops it before speed limit 1, so OnHz stays 0. The other two files fail later, when 31.5 has
  // already been stored, and it is not taken back.
  const Case cases[] = {
      {"not the speed-control title", [](Lines& l) { l[2] = "Shutdown Section"; }, kMsgCorruptedData, false},
      {"an older file without the electronic-throttle marker",
       [](Lines& l) { l.erase(l.begin() + static_cast<long>(LineOf(l, std::string(BlockMarker_EOETC)))); },
       kMsgReadFailure, true},
      {"a file that ends inside the standard block",
       [](Lines& l) { l.resize(LineOf(l, "Enable Speed2 Limit: ")); }, kMsgReadFailure, true},
      {"a file that ends inside the product-feature block",
       [](Lines& l) { l.resize(LineOf(l, std::string(BlockMarker_EOPF))); }, kMsgReadFailure, false},
  };
  for (const Case& c : cases) {
    ResetState();
    gProducts = kProductBitArdo;
    Lines l = File();
    c.edit(l);
    gSpeedFileImport = SpeedFileImport{};
    EXPECT_EQ(Import(l), "<eof>") << c.name;
    // A refused file gives one message and not a series of them, whichever block the failure
    // occurs in.
    ASSERT_EQ(Messages().size(), 1u) << c.name;
    EXPECT_EQ(Messages()[0], c.message) << c.name;
    EXPECT_EQ(gSpdImp_OnHz, c.speedValuesStay ? 31.5L : 0) << c.name;
  }
}

}  // namespace
