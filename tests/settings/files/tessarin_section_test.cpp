// The Tessarin section: which optional groups the feature flags put in the
// file, the lines that stand twice, what the reader tests and what it does
// not, and the speed-file import's pass over the section.
#include <gtest/gtest.h>

#include <algorithm>

#include "settings/files/settings_file_fixture.h"
#include "settings/shared_inputs.h"

namespace {

// Round-trips the Tessarin section between the settings globals and lines of text. A test sets
// flags and fields, has the writer turn them into lines, often edits those lines, and lets the
// reader load them back. The appended line "next" shows where the reader stopped, and the block
// markers let a test cut out one block. The last test runs the import's skip over a real file and
// expects no setting to change. The globals are shared state, so the tests that loop over cases
// call ResetState before each one.
class TessarinSectionTest : public SettingsFileTest {
 protected:
  void SetUp() override {
    SettingsFileTest::SetUp();
    // Without this product bit the writer puts out only the title and the end-of-section line, so
    // the tests of the blocks need it.
    gProducts = kProductBitTessarin;
  }
  // The rows of a block: the lines after the line `before` and the empty
  // lines that follow it, up to the block's marker.
  static Lines Block(const Lines& l, std::string_view before, std::string_view marker) {
    // The line `before` must stand in the list exactly, blanks included, because the search result
    // is advanced by one without a test. An empty block starts at its own marker and so gives no
    // rows.
    auto from = std::find(l.begin(), l.end(), before) + 1;
    while (from != l.end() && from->empty()) ++from;
    // With the marker missing, the rows run on to the end of the list, which shows up as a wrong
    // row count.
    return Lines(from, std::find(from, l.end(), marker));
  }
  // The section with the next section's first line after it, as in a file.
  Lines Section() {
    Lines l = WriteSection(SettingsFile_WriteTessarin);
    // ReadSection can hand back the line after the section. A reader that takes a row too few or
    // too many does not give "next" there.
    l.push_back("next");
    return l;
  }
  static size_t Count(const Lines& l, const std::string& prefix) {
    // rfind from position 0 matches only at the start of a line. The text is a prefix, so one
    // ending in ": 2" would also count a line ending in ": 25".
    return static_cast<size_t>(
        std::count_if(l.begin(), l.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; }));
  }
};

TEST_F(TessarinSectionTest, TheFeatureFlagsChooseTheOptionalGroupsOfTheStandardBlock) {
  struct Case {
    const char* flags;
    int32_t filter, wet, gnd, mast, soft;
    size_t standardRows;
  };
  // The counts add up from 61 rows: the filter adds 3, the wet brake 3 and 3 more with GND
  // switched, the mast limit 22 and the soft stop 15, so all together give 107. GND switched adds
  // nothing without the wet brake. A flag counts as set when it is not zero, hence the case with 2
  // and -1.
  const Case cases[] = {
      {"none", 0, 0, 0, 0, 0, 61},       {"speed-sensor filter", 1, 0, 0, 0, 0, 64},
      {"wet brake", 0, 1, 0, 0, 0, 64},  {"wet brake, GND switched", 0, 1, 1, 0, 0, 67},
      {"GND switched alone", 0, 0, 1, 0, 0, 61}, {"mast limit", 0, 0, 0, 1, 0, 83},
      {"soft stop", 0, 0, 0, 0, 1, 76},  {"all, as 2 and -1", 2, -1, 2, -1, 2, 107},
  };
  for (const Case& c : cases) {
    ResetState();
    gProducts = kProductBitTessarin;
    gPfTess_SpeedSensorFilteringCapable = c.filter;
    gPfTess_WetBrakeController = c.wet;
    gPfTess_GNDSwitched = c.gnd;
    gPfTess_MastLimitController = c.mast;
    gPfTess_SoftStopController = c.soft;
    Lines l = Section();
    const Lines pf = Block(l, std::string(33, ' ') + "Tessarin Section", BlockMarker_EOPF);
    // The feature block keeps its 29 rows whatever the flags are; only the standard block grows.
    ASSERT_EQ(pf.size(), 29u) << c.flags;
    const Lines standard = Block(l, std::string(BlockMarker_EOPF), BlockMarker_EOSTD);
    EXPECT_EQ(standard.size(), c.standardRows) << c.flags;
    // The first and last rows are the same in each case, so the optional groups lie between them.
    EXPECT_EQ(standard.front(), "Speed Limit (High) [Hz]: 0.000");
    EXPECT_EQ(standard.back(), "Ext Data Struct No 1 - EAT Ctrl'r Filter Count [Cnt] : 0");
    // Read back into Current: the reader takes exactly the rows the flags put there.
    std::replace(l.begin(), l.end(), standard.back(),
                 std::string("Ext Data Struct No 1 - EAT Ctrl'r Filter Count [Cnt] : 77"));
    std::string next;
    EXPECT_TRUE(ReadSection(SettingsFile_ReadTessarin, l, &next)) << c.flags;
    EXPECT_EQ(next, "next") << c.flags;
    // The last row carries the marked value 77. If the reader skipped a group or took one that is
    // not there, the rows would shift and 77 would not reach this field.
    EXPECT_EQ(gTessCur.Xds1EATCtrlRFilterCount, 77) << c.flags;
    // The flag comes back with its own number, so -1 stays -1 and is not turned into 1.
    EXPECT_EQ(gPfTess_WetBrakeController, c.wet) << c.flags;
  }
}

TEST_F(TessarinSectionTest, WithTheFlagsClearTractionAndRampAreTheirMarkersAlone) {
  const Lines l = WriteSection(SettingsFile_WriteTessarin);
  // Four lines of head, the feature block of 29 rows and the standard block of 61, each with two
  // more lines, the traction and ramp blocks with those two lines alone, and the end-of-section
  // line: 103 in all.
  EXPECT_EQ(l.size(), 4u + 31 + 63 + 2 + 2 + 1);
  EXPECT_EQ(Block(l, std::string(BlockMarker_EOSTD), BlockMarker_EOTRAC).size(), 0u);
  EXPECT_EQ(Block(l, std::string(BlockMarker_EOTRAC), BlockMarker_EOTHLERAMP).size(), 0u);

  gProducts = 0;
  // Without the product not even the block markers are written, only the four head lines and the
  // end of the section.
  EXPECT_EQ(WriteSection(SettingsFile_WriteTessarin),
            (Lines{"", std::string(33, ' ') + "Tessarin Section", "", "", " ********** EOS ********** "}));
}

TEST_F(TessarinSectionTest, WotSpeedStandsTwiceAndLosesItsFraction) {
  gPfTess_SpeedSensorFilteringCapable = 1;
  gPfTess_Traction = 1;
  gPfTess_ThrottleRampLimit = 1;
  gWOTSpeedPerHz = 80.4L;
  gKp = 2.5L;
  // The label says Hex, but the value is written in decimal: 0x1F stands in the file as 31.
  gVehicleSpeedSensorSignalHex = 0x1F;
  gLiftTruckID = 65535;
  gTess_EnableAuxInput = -1;
  gArdoNew.ThrottleRampTimeS = 1.5L;
  Lines l = Section();
  // Whole lines are compared here, so both copies must show 80.4 as 80.
  EXPECT_EQ(std::count(l.begin(), l.end(), "WOT Speed [1/Hz] (Traction) : 80"), 2);
  EXPECT_EQ(Count(l, "Kp (Gen 2 Traction Only): 2"), 1u) << "2.5 goes to the even neighbour";
  EXPECT_EQ(Count(l, "Vehicle Speed Sensor Signal (Hex): 31"), 1u);
  EXPECT_EQ(Count(l, "Lift Truck ID: 65535"), 1u);
  EXPECT_EQ(Count(l, "Enable Aux Input: -1"), 1u);
  EXPECT_EQ(Count(l, "Throttle Ramp time (Idle to WOT)  [Sec] : 1.500"), 1u);

  // On reading, the traction block's line is read last and wins.
  auto second = std::find(l.rbegin(), l.rend(), "WOT Speed [1/Hz] (Traction) : 80");
  *second = "WOT Speed [1/Hz] (Traction) : 91";
  // Cleared so that the 91 below can only come from the file; the earlier copy still says 80.
  gWOTSpeedPerHz = 0;
  ASSERT_TRUE(ReadSection(SettingsFile_ReadTessarin, l));
  EXPECT_EQ(gWOTSpeedPerHz, 91);
  // The writer took the ramp time from the New record, while the reader puts it into Current.
  EXPECT_EQ(gArdoCur.ThrottleRampTimeS, 1.5L);
}

TEST_F(TessarinSectionTest, TheTwoLinesOfOneLabelAreToldApartByPosition) {
  // The two flags get different values, since equal ones would leave the two lines alike and the
  // swap without effect.
  gPfTess_ElectricDeClutchResumePreviousGearEnable = 1;
  gPfTess_ElectricDeClutchResumePreviousGearEnable2 = 0;
  Lines l = Section();
  const std::string label = "Product Feature for Tessarin - Electric De-Clutch Resume Previous Gear Enabled: ";
  auto first = std::find(l.begin(), l.end(), label + "1");
  ASSERT_NE(first, l.end());
  EXPECT_EQ(*(first + 1), label + "0");
  std::swap(*first, *(first + 1));
  ASSERT_TRUE(ReadSection(SettingsFile_ReadTessarin, l));
  // After the swap the first line says 0 and the second 1. The label cannot tell them apart, so
  // the values follow the order of the lines.
  EXPECT_EQ(gPfTess_ElectricDeClutchResumePreviousGearEnable, 0);
  EXPECT_EQ(gPfTess_ElectricDeClutchResumePreviousGearEnable2, 1);
}

TEST_F(TessarinSectionTest, TheReaderTakesTractionRowsWhateverTheFlagAndMirrorsTheSmoothingFlag) {
  gPfTess_Traction = 1;
  gPfTess_Gen2TractionSignalSmoothing3Spd = 1;
  gMaxSpeedDifferentialBeforeTraction = 9;
  Lines l = Section();
  // A hand-edited file: the flag cleared, the traction rows kept.
  std::replace(l.begin(), l.end(), std::string("Product Feature for Tessarin - Traction: 1"),
               std::string("Product Feature for Tessarin - Traction: 0"));
  // Both targets are cleared after writing, so what is found in them later was put there by the
  // reader.
  gMaxSpeedDifferentialBeforeTraction = 0;
  gPfTess_Gen2TractionSignalSmoothing3SpdCopy = 0;
  ASSERT_TRUE(ReadSection(SettingsFile_ReadTessarin, l));
  EXPECT_EQ(gPfTess_Traction, 0);
  // The row is loaded although the file's own traction flag now says 0; a reader that went by the
  // flag would leave 0 here.
  EXPECT_EQ(gMaxSpeedDifferentialBeforeTraction, 9);
  EXPECT_EQ(gPfTess_Gen2TractionSignalSmoothing3SpdCopy, 1);
}

TEST_F(TessarinSectionTest, TheFeatureBlockRaisesThePercentThrottleViewsAndTheSharedCapabilityAndNoNewField) {
  gPfTess_BreakPedalDeClutchEnabled = 1;
  gPfTess_ExtendedDataStructureFlag = 1;
  gPfTess_WideBandSpeedSensorAMP = 1;
  // The file gets 2.5 while New holds 7.75 during each read, so a reader that filled New would be
  // noticed.
  gTessNew.Xds1BreakPedalDeClutchDelayS = 2.5L;
  const Lines full = Section();
  const auto marker = std::find(full.begin(), full.end(), BlockMarker_EOPF);
  // Three lines past the title, over the two empty lines below it, is the first row of the feature
  // block.
  const auto first = std::find(full.begin(), full.end(), std::string(33, ' ') + "Tessarin Section") + 3;
  auto withBlock = [&](long rows) {  // the feature block cut to its first rows
    Lines l(full.begin(), first + rows);
    // Everything from the marker on is kept, so only the feature block gets shorter and the later
    // blocks still follow it.
    l.insert(l.end(), marker, full.end());
    return l;
  };
  Lines bare(full.begin(), first);
  bare.push_back(std::string(BlockMarker_EOS));
  bare.push_back("next");
  struct Case {
    const char* what;
    Lines lines;
    bool flagsBefore;  // the three flags already set before reading
    int32_t shown, caps;
  };
  // The views rise only when the rows of their flags are read, so flags already set do not raise
  // them. The capability also rises from flags already set, provided the section has a feature
  // block, even an empty one. With no blocks at all neither rises.
  const Case cases[] = {
      {"all 29 rows", full, false, 1, 1},
      {"an older block of 12 rows", withBlock(12), false, 0, 0},
      {"an older block of 12 rows, the flags standing set", withBlock(12), true, 0, 1},
      {"an empty block, the flags standing set", withBlock(0), true, 0, 1},
      {"no blocks, the flags standing set", bare, true, 0, 0},
  };
  for (const Case& c : cases) {
    ResetState();
    if (c.flagsBefore) {
      gPfTess_BreakPedalDeClutchEnabled = gPfTess_ExtendedDataStructureFlag = gPfTess_WideBandSpeedSensorAMP = 1;
    }
    gTessNew.Xds1BreakPedalDeClutchDelayS = 7.75L;
    ASSERT_TRUE(ReadSection(SettingsFile_ReadTessarin, c.lines)) << c.what;
    EXPECT_EQ(gTessPage_ShowPercentThrottle, c.shown) << c.what;
    EXPECT_EQ(gAuxInputDlg_ShowPercentThrottle, c.shown) << c.what;
    EXPECT_EQ(gGroup1Caps, c.caps) << c.what;
    EXPECT_EQ(gTessNew.Xds1BreakPedalDeClutchDelayS, 7.75L) << c.what << ": COPY, not Open, fills New";
  }
  // The reader raises the views and the capability; it never lowers them.
  ResetState();
  // The 12-row block raises nothing by itself, as the second case shows, so values of 1 afterwards
  // are the ones set here.
  gTessPage_ShowPercentThrottle = gAuxInputDlg_ShowPercentThrottle = gGroup1Caps = 1;
  ASSERT_TRUE(ReadSection(SettingsFile_ReadTessarin, withBlock(12)));
  EXPECT_EQ(gTessPage_ShowPercentThrottle, 1);
  EXPECT_EQ(gAuxInputDlg_ShowPercentThrottle, 1);
  EXPECT_EQ(gGroup1Caps, 1);
}

// ---- The speed-file import's pass over the section ----

TEST_F(TessarinSectionTest, TheSkipStopsAtTheEndOfTheSectionOrReportsWhyNot) {
  gPfTess_Traction = 1;
  const Lines full = WriteSection(SettingsFile_WriteTessarin);
  // The bare section is written with the product off and so has no blocks, which the skip must
  // also get over.
  gProducts = 0;
  const Lines bare = WriteSection(SettingsFile_WriteTessarin);
  struct Case {
    const char* what;
    Lines lines;
    const char* message;  // nullptr: positioned at the next section
  };
  auto titled = [&](const std::string& title) {
    Lines l = full;
    // The title is the second line of a section, after one empty line.
    l[1] = title;
    return l;
  };
  auto withEos = [&](const char* eos) {
    Lines l = bare;
    l.back() = eos;
    return l;
  };
  // The title is compared without regard to case or outer blanks, but the blanks between its words
  // count. The end-of-section line must match exactly: with its last blank gone the skip runs to
  // the end of the file and reports a read failure. A wrong or absent title gives the
  // corrupted-data message instead.
  const Case cases[] = {
      {"a full section", full, nullptr},
      {"a bare section", bare, nullptr},
      {"the title in lower case between blanks", titled("   tessarin section   "), nullptr},
      {"two blanks between the words", titled("Tessarin  Section"), kMsgCorruptedData},
      {"another section's title", titled(std::string(33, ' ') + "Ardo1 Section"), kMsgCorruptedData},
      {"an end-of-section line with a trailing blank missing", withEos(" ********** EOS **********"), kMsgReadFailure},
      {"the file ends right after the title", Lines(full.begin(), full.begin() + 2), kMsgReadFailure},
      {"the file ends before the title", Lines(full.begin(), full.begin() + 1), kMsgCorruptedData},
  };
  for (const Case& c : cases) {
    ResetState();
    Lines lines = c.lines;
    if (!c.message) lines.push_back("first line of the next section");
    const snap::Snapshot before = snap::Take(gTessCur);
    Put("skip.txt", JoinCrLf(lines));
    int f = File_FreeNumber();
    ASSERT_TRUE(File_Open(f, Path("skip.txt"), FileMode_Input));
    SettingsFile_SkipTessarinSection(f);
    std::string next;
    if (c.message) {
      // The file stands at its end after each failure, even with a wrong title that has many lines
      // below it.
      EXPECT_TRUE(File_Eof(f)) << c.what;
      EXPECT_EQ(Messages(), (std::vector<std::string>{c.message})) << c.what;
    } else {
      EXPECT_TRUE(TextFile_ReadLine(f, next)) << c.what;
      EXPECT_EQ(next, "first line of the next section") << c.what;
      EXPECT_TRUE(Messages().empty()) << c.what;
    }
    File_Close(f);
    // The skip loads nothing: the Current record is unchanged, and the traction flag stays 0
    // although the full section has it set.
    EXPECT_EQ(snap::Take(gTessCur), before) << c.what;
    EXPECT_EQ(gPfTess_Traction, 0) << c.what << ": no flag is set";
  }
}

}  // namespace
