// The IR/RF receiver section: the embedded RF ID list as written and as a
// person may edit it, the list's capacity, the start-up zone, texts that
// would break a line, and the section's own value rule.
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/format_mask.h"
#include "settings/files/settings_file_fixture.h"

namespace {

// Writes the receiver's settings and the RF ID list in RfMainList as text lines and reads them
// into gIrRfCur and RfEcmList, so the written and the read list stay apart. In between, many tests
// edit the lines as a person might: they change the declared count, insert rows or remove a
// marker. List entries are used from index 1 up to the count. SetUp turns the product bit on;
// after ResetState a test sets it again where it needs the section's blocks.
class IrRfSectionTest : public SettingsFileTest {
 protected:
  void SetUp() override {
    SettingsFileTest::SetUp();
    gProducts = kProductBitIrRf;
  }
  // Builds a list entry. A true isZone is written as Zone and false as Ped., a true transition as
  // Transition and false as Flood.
  static RfIdRec Entry(uint32_t id, uint8_t zone, bool isZone, bool transition, const std::string& site,
                       const std::string& location) {
    RfIdRec e{};
    e.RfId = id;
    e.ZoneNo = zone;
    e.ZonePed = isZone;
    e.TransFlood = transition;
    RfIdRec_SetSiteCode(e, site);
    RfIdRec_SetDevLocation(e, location);
    return e;
  }
  Lines Section() {
    Lines l = WriteSection(SettingsFile_WriteIrRfReceiver);
    l.push_back("next");
    return l;
  }
  // The index of the first line of the list block (its title).
  static size_t ListStart(const Lines& l) {
    // The title stands two lines after the EOSTD marker. The marker must be present: without it
    // find gives end() and the index lies past the last line.
    return static_cast<size_t>(std::find(l.begin(), l.end(), std::string(BlockMarker_EOSTD)) - l.begin()) + 2;
  }
  // The packed record's RF ID by value (a reference to it would be misaligned).
  static uint32_t Id(const RfIdRec& e) { return e.RfId; }
  static std::string Site(const RfIdRec& e) { return std::string(e.SiteCode, sizeof e.SiteCode); }
  static std::string Location(const RfIdRec& e) { return std::string(e.DevLocation, sizeof e.DevLocation); }
};

TEST_F(IrRfSectionTest, TheListIsWrittenSortedInItsColumns) {
  RfMainList_Count = 3;
  // 4294967295 must end up last: it fills 32 bits, and a signed comparison would see -1 and put it
  // first. The two equal IDs are ordered by zone, 2 before 3.
  RfMainList[1] = Entry(4294967295u, 0, true, true, "NORTH", "Gate");
  RfMainList[2] = Entry(1234567, 3, false, false, "SITE01", "Dock door 4");
  RfMainList[3] = Entry(1234567, 2, true, true, "SITE01", "Dock door 4");
  const Lines l = WriteSection(SettingsFile_WriteIrRfReceiver);
  // The list part is 8 fixed lines (six down to the rule, then the list marker and a blank after
  // the rows), 3 rows and the section's end marker; 70 lines stand before it.
  ASSERT_EQ(l.size(), 5u + 10 + 55 + 8 + 3 + 1);
  const size_t at = ListStart(l);
  EXPECT_NE(std::find(l.begin(), l.end(), "IR/RF Receiver - Total No. of RF Zones: 3"), l.end());
  const Lines expected = {
      std::string(50, ' ') + "RF RECEIVER ID MAIN LIST",
      " ",
      "NOTE for manual entry: There HAS TO BE A 'TAB' between each column",
      " ",
      "  RFID No.   \t ZONE NO. \t ZONE/PED \t TRANSITION \t     SITE CODE      \t DEVICE LOCATION DESCRIPTION  ",
      std::string(13, '-') + "\t" + std::string(10, '-') + "\t" + std::string(10, '-') + "\t" + std::string(12, '-') +
          "\t" + std::string(20, '-') + "\t" + std::string(30, '-'),
      "    1,234,567\t     2    \t   Zone   \t Transition \tSITE01              \tDock door 4                   ",
      "    1,234,567\t     3    \t   Ped.   \t   Flood   \tSITE01              \tDock door 4                   ",
      "4,294,967,295\t     0    \t   Zone   \t Transition \tNORTH               \tGate                          ",
      " ********** EO_RFID_PARAM ********** ",
      "",
      " ********** EOS ********** ",
  };
  EXPECT_EQ(Lines(l.begin() + static_cast<long>(at), l.end()), expected);
  EXPECT_EQ(+RfMainList[1].ZoneNo, 2) << "the list stays sorted after the save";

  gProducts = 0;
  RfMainList[1] = Entry(9, 0, true, true, "", "");
  EXPECT_EQ(WriteSection(SettingsFile_WriteIrRfReceiver).size(), 6u);
  EXPECT_EQ(Id(RfMainList[1]), 9u) << "a bare section sorts nothing";
}

TEST_F(IrRfSectionTest, IdsAndZonesOfEveryLengthArePrintedAsTheirMasksPrintThem) {
  // IDs of 1 to 10 digits, in rising order so that the writer's sorting leaves row i with ids[i].
  const uint32_t ids[] = {1, 12, 123, 1000, 99999, 100000, 1000000, 12345678, 999999999, 1000000000, 4294967295u};
  const uint8_t zones[] = {0, 9, 10, 99, 100, 255};
  RfMainList_Count = static_cast<uint16_t>(std::size(ids));
  for (size_t i = 0; i < std::size(ids); ++i)
    RfMainList[i + 1] = Entry(ids[i], zones[i % std::size(zones)], true, true, "S", "L");
  const Lines l = WriteSection(SettingsFile_WriteIrRfReceiver);
  const size_t rows = ListStart(l) + 6;
  for (size_t i = 0; i < std::size(ids); ++i) {
    const std::string id = Format_Mask(ids[i], "#,###,###,###");
    const std::string zone = Format_Mask(zones[i % std::size(zones)], "#");
    // The ID is padded on the left to 13 characters, so its tab is at index 13 and a search from
    // 14 finds the tab that ends the zone column. 1,000,000 has 9 characters and gets 4 blanks;
    // the zone gets 5 blanks before and 4 after whatever its length.
    EXPECT_EQ(l[rows + i].substr(0, l[rows + i].find('\t', 14)),
              std::string(13 - id.size(), ' ') + id + "\t     " + zone + "    ")
        << ids[i];
  }
}

// Rows typed by hand are read loosely: the first columns may be split by blanks or tabs, words may
// be in lower case or cut to T, and blanks around a text go while those inside stay. Texts are
// then cut or padded to their fixed lengths.
TEST_F(IrRfSectionTest, HandEditedRowsRead) {
  Lines l = Section();
  const size_t rows = ListStart(l) + 6;
  // std::replace matches the whole line, so this relies on the empty list being written with a
  // count of 0.
  std::replace(l.begin(), l.end(), std::string("IR/RF Receiver - Total No. of RF Zones: 0"),
               std::string("IR/RF Receiver - Total No. of RF Zones: 4"));
  // With no rows yet, this index is that of the list marker, so the rows land just before it. The
  // count of 4 covers the rows for 12,345, 88, 99 and 5, and the row for 77 is passed over. Two
  // tabs in a row mean an empty site code, not one wide gap.
  l.insert(l.begin() + static_cast<long>(rows),
           {
               "\"12,345\"  7 zone transition\tMain Yard\tBay 1 west",  // quotes, commas, blanks between words
               "",                                                      // not a row: not counted
               "88\t1\tped\tflood\t  padded  \t  spaces kept inside  ",
               "99 2 Zone T\t" + std::string(25, 'S') + "\t" + std::string(35, 'L'),  // cut to 20 and 30
               "5 4 Zone Flood\t\tno site code",
               "77 1 Zone Flood\tafter the count\tnot read",
           });
  std::string next;
  ASSERT_TRUE(ReadSection(SettingsFile_ReadIrRfReceiver, l, &next));
  EXPECT_EQ(next, "next");
  EXPECT_TRUE(Messages().empty());
  ASSERT_EQ(RfEcmList_Count, 4);
  EXPECT_EQ(Id(RfEcmList[1]), 12345u);
  EXPECT_EQ(+RfEcmList[1].ZoneNo, 7);
  EXPECT_NE(+RfEcmList[1].ZonePed, 0);
  EXPECT_NE(+RfEcmList[1].TransFlood, 0);
  EXPECT_EQ(Site(RfEcmList[1]), "Main Yard" + std::string(11, ' '));
  EXPECT_EQ(Location(RfEcmList[1]), "Bay 1 west" + std::string(20, ' '));
  EXPECT_EQ(+RfEcmList[2].ZonePed, 0);
  EXPECT_EQ(+RfEcmList[2].TransFlood, 0);
  EXPECT_EQ(Site(RfEcmList[2]), "padded" + std::string(14, ' '));
  EXPECT_EQ(Location(RfEcmList[2]), "spaces kept inside" + std::string(12, ' '));
  EXPECT_EQ(Site(RfEcmList[3]), std::string(20, 'S'));
  EXPECT_EQ(Location(RfEcmList[3]), std::string(30, 'L'));
  EXPECT_EQ(Site(RfEcmList[4]), std::string(20, ' '));
  EXPECT_EQ(Location(RfEcmList[4]), "no site code" + std::string(18, ' '));
}

// Each ID text is far longer than the 13 characters the writer prints, and cutting it short would
// change the value. The third is 4294967297 with 30 more zeros and E-30, which gives 4294967297
// again, or 2^32 + 1; its low 32 bits are 1.
TEST_F(IrRfSectionTest, RfIdsOfManyCharactersReadWhole) {
  Lines l = Section();
  std::replace(l.begin(), l.end(), std::string("IR/RF Receiver - Total No. of RF Zones: 0"),
               std::string("IR/RF Receiver - Total No. of RF Zones: 3"));
  l.insert(l.begin() + static_cast<long>(ListStart(l) + 6),
           {
               std::string(40, '0') + "12,345\t1\tZone\tFlood\tS\tL",                // leading zeros
               "\"" + std::string(30, ',') + "77\"\t2\tZone\tFlood\tS\tL",              // separators
               "4,294,967,297" + std::string(30, '0') + "E-30\t3\tZone\tFlood\tS\tL",  // a long exponent form
           });
  ASSERT_TRUE(ReadSection(SettingsFile_ReadIrRfReceiver, l));
  ASSERT_EQ(RfEcmList_Count, 3);
  EXPECT_EQ(Id(RfEcmList[1]), 12345u);
  EXPECT_EQ(Id(RfEcmList[2]), 77u);
  EXPECT_EQ(Id(RfEcmList[3]), 1u) << "4294967297 keeps its low 32 bits";
  EXPECT_EQ(+RfEcmList[3].ZoneNo, 3);
}

// The blank site code is written as 20 blanks between two tabs. Were they taken as one gap between
// columns, Ramp would be read as the site code.
TEST_F(IrRfSectionTest, AnAllBlankSiteCodeReadsBackBlankAndTheLocationStaysItsOwn) {
  RfMainList_Count = 1;
  RfMainList[1] = Entry(40, 1, true, false, "", "Ramp");
  const Lines l = Section();
  ASSERT_TRUE(ReadSection(SettingsFile_ReadIrRfReceiver, l));
  ASSERT_EQ(RfEcmList_Count, 1);
  EXPECT_EQ(Site(RfEcmList[1]), std::string(20, ' '));
  EXPECT_EQ(Location(RfEcmList[1]), "Ramp" + std::string(26, ' '));
}

// Rows are read until the declared count, the 1000 entries the list holds or the marker after the
// rows is reached, whichever comes first. A count above 1000 gives a message that names the
// declared 1500, not the 1001 rows present; too few rows pass without one.
TEST_F(IrRfSectionTest, TheListCountIsHeldToTheListAndToTheRowsPresent) {
  struct Case {
    const char* what;
    int declared;
    int rows;
    int read;
    bool told;
  };
  const Case cases[] = {
      {"more entries than the list holds", 1500, 1001, 1000, true},
      {"fewer rows than the count says", 10, 4, 4, false},
      {"the count as written", 3, 3, 3, false},
  };
  for (const Case& c : cases) {
    ResetState();
    gProducts = kProductBitIrRf;
    Lines l = Section();
    std::replace(l.begin(), l.end(), std::string("IR/RF Receiver - Total No. of RF Zones: 0"),
                 "IR/RF Receiver - Total No. of RF Zones: " + std::to_string(c.declared));
    Lines rows;
    for (int i = 1; i <= c.rows; ++i) rows.push_back(std::to_string(i) + "\t1\tZone\tFlood\tS\tL");
    l.insert(l.begin() + static_cast<long>(ListStart(l) + 6), rows.begin(), rows.end());
    std::string next;
    EXPECT_TRUE(ReadSection(SettingsFile_ReadIrRfReceiver, l, &next)) << c.what;
    EXPECT_EQ(next, "next") << c.what << ": reading stops at the section's end";
    EXPECT_EQ(RfEcmList_Count, c.read) << c.what;
    // Row i has ID i, so the last entry's ID equals the number of rows read.
    EXPECT_EQ(Id(RfEcmList[static_cast<size_t>(c.read)]), static_cast<uint32_t>(c.read)) << c.what;
    EXPECT_EQ(Messages().size(), c.told ? 1u : 0u) << c.what;
    if (c.told) {
      EXPECT_EQ(Messages()[0], "The RF ID list of this file holds 1500 entries; only the first 1000 were read ");
    }
  }
}

TEST_F(IrRfSectionTest, AListWithoutItsMarkerStopsAtTheEndOfTheSection) {
  RfMainList_Count = 2;
  RfMainList[1] = Entry(10, 1, true, true, "S", "L");
  RfMainList[2] = Entry(20, 2, true, true, "S", "L");
  Lines l = Section();
  // The count of 5 leaves room for three more rows, so it cannot be what keeps row 77 out; the
  // section's end marker has to stop the reader. The two rows already read stay in the list
  // although the read fails.
  std::replace(l.begin(), l.end(), std::string("IR/RF Receiver - Total No. of RF Zones: 2"),
               std::string("IR/RF Receiver - Total No. of RF Zones: 5"));
  l.erase(std::find(l.begin(), l.end(), std::string(BlockMarker_EO_RFID_PARAM)));
  l.push_back("77\t1\tZone\tFlood\tS\tL");  // a row-like line after the section's end
  EXPECT_FALSE(ReadSection(SettingsFile_ReadIrRfReceiver, l));
  EXPECT_EQ(RfEcmList_Count, 2);
  EXPECT_EQ(Id(RfEcmList[2]), 20u);
  EXPECT_EQ(Messages(), std::vector<std::string>{kMsgReadFailure});
}

TEST_F(IrRfSectionTest, ACountBeyondTheListIsWrittenAsTheListHoldsIt) {
  RfMainList_Count = 1200;  // never set so by the screens; the writer still stays inside the list
  for (int i = 1; i <= RfList_Capacity; ++i)
    RfMainList[static_cast<size_t>(i)] = Entry(static_cast<uint32_t>(i), 1, true, true, "S", "L");
  const Lines l = Section();
  // The limited count goes into the file too, so the reader finds a count that agrees with the
  // rows and gives no message.
  EXPECT_NE(std::find(l.begin(), l.end(), "IR/RF Receiver - Total No. of RF Zones: 1000"), l.end());
  EXPECT_EQ(l.size(), 5u + 10 + 55 + 8 + 1000 + 1 + 1);
  ASSERT_TRUE(ReadSection(SettingsFile_ReadIrRfReceiver, l));
  EXPECT_EQ(RfEcmList_Count, 1000);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(IrRfSectionTest, TextsThatWouldBreakALineAreWrittenAsBlanks) {
  RfMainList_Count = 2;
  // The literal is split before F because \x1AF would be taken as one hex escape. Each of the four
  // characters becomes one blank: a tab would open a new column, a carriage return or line feed
  // would end the line, and 0x1A is the old end-of-file mark of text files.
  RfMainList[1] = Entry(1, 1, true, true, "A\tB\rC", "D\nE\x1A" "F");
  RfMainList[2] = Entry(2, 1, true, true, "next row", "still here");
  const Lines l = Section();
  ASSERT_TRUE(ReadSection(SettingsFile_ReadIrRfReceiver, l));
  ASSERT_EQ(RfEcmList_Count, 2);
  EXPECT_EQ(Site(RfEcmList[1]), "A B C" + std::string(15, ' '));
  EXPECT_EQ(Location(RfEcmList[1]), "D E F" + std::string(25, ' '));
  EXPECT_EQ(Location(RfEcmList[2]), "still here" + std::string(20, ' '));
}

TEST_F(IrRfSectionTest, TheStartUpZoneIsHeldToTheReceiversZones) {
  struct Case {
    int32_t zones;
    uint16_t written, read;
  };
  // A zone from 0 up to the number of zones comes back as it was; a higher one becomes 1, as 7 of
  // 6 and 5 of 4 do.
  const Case cases[] = {{6, 6, 6}, {6, 7, 1}, {4, 4, 4}, {4, 5, 1}, {6, 0, 0}};
  for (const Case& c : cases) {
    ResetState();
    gProducts = kProductBitIrRf;
    gIrRfZoneCount = c.zones;
    gIrRf_StartUpZone = c.written;
    const Lines l = Section();
    gIrRf_StartUpZone = 99;
    ASSERT_TRUE(ReadSection(SettingsFile_ReadIrRfReceiver, l));
    EXPECT_EQ(gIrRfCur.StartUpZone, c.read) << c.zones << " zones, " << c.written;
    EXPECT_EQ(gIrRf_StartUpZone, c.read) << "the New twin takes the value as well";
  }
}

// The start-up zone line is what brings the other two values: with it the auxiliary word becomes
// 0xFFFF, or -1 as int16_t, and the convert box takes the 1 of ONOFFSettingsConvertRecVrToR.
// Without it both keep what gIrRfCur held, 5 and 0, though that 1 is still read.
TEST_F(IrRfSectionTest, AfterTheStartUpZoneTheAuxiliaryWordAndTheConvertBoxFollowAndNewStaysAsItWas) {
  gProducts = kProductBitIrRf;
  gIrRfNew.ONOFFSettingsConvertRecVrToR = 1;
  const Lines full = Section();
  struct Case {
    const char* what;
    Lines lines;
    int16_t aux;
    int32_t convert;
  };
  Lines cut = full;  // an older file: the standard block ends before the start-up zone
  cut.erase(cut.begin() + static_cast<long>(std::find_if(cut.begin(), cut.end(), [](const std::string& l) {
                                              return l.rfind("IR/RF Receiver - IR/RF StartUp Zone: ", 0) == 0;
                                            }) - cut.begin()));
  const Case cases[] = {
      {"the whole block", full, static_cast<int16_t>(0xFFFF), 1},
      {"a block without the start-up zone", cut, 5, 0},
  };
  for (const Case& c : cases) {
    // Set again for each case, since the first one leaves -1 and 1 here.
    gIrRfCur.StartUpZoneAux = 5;
    gIrRfCur.ConvertToZoneTransmitter = 0;
    gIrRfNew.StartUpZoneAux = 9;
    ASSERT_TRUE(ReadSection(SettingsFile_ReadIrRfReceiver, c.lines)) << c.what;
    EXPECT_EQ(gIrRfCur.StartUpZoneAux, c.aux) << c.what;
    EXPECT_EQ(gIrRfCur.ConvertToZoneTransmitter, c.convert) << c.what;
    EXPECT_EQ(gIrRfCur.ONOFFSettingsConvertRecVrToR, 1) << c.what;
    EXPECT_EQ(gIrRfNew.StartUpZoneAux, 9) << c.what << ": COPY, not Open, fills New";
  }
}

TEST_F(IrRfSectionTest, AFileEndingWhereTheTitleShouldStandIsAnOlderFileWhateverThatLineHolds) {
  // The title is the third line. When the input ends there, even a text that looks like a title
  // changes nothing: the read succeeds with the old-format message.
  for (const char* last : {"", "   IR/RF Receiver Section", "garbage"}) {
    ResetState();
    std::string next;
    EXPECT_TRUE(ReadSection(SettingsFile_ReadIrRfReceiver, Lines{"", "", last}, &next)) << last;
    EXPECT_EQ(next, "<eof>") << last;
    EXPECT_EQ(Messages(), (std::vector<std::string>{kMsgOldFormat})) << last;
    EXPECT_EQ(SettingsSection_LastEnd(), SectionEnd_AtTitle) << last;
  }
}

TEST_F(IrRfSectionTest, ValuesNeedNoBlankAfterTheColonAndTheOldFormatIsTold) {
  Lines l = Section();
  std::replace(l.begin(), l.end(), std::string("IR/RF Receiver - IR Zone1 Alias: 0"),
               std::string("IR/RF Receiver - IR Zone1 Alias:42"));
  ASSERT_TRUE(ReadSection(SettingsFile_ReadIrRfReceiver, l));
  EXPECT_EQ(gIrRfCur.IRZone1Alias, 42);

  std::string next;
  EXPECT_TRUE(ReadSection(SettingsFile_ReadIrRfReceiver, Lines(l.begin(), l.begin() + 3), &next));
  EXPECT_EQ(next, "<eof>");
  EXPECT_EQ(Messages(), (std::vector<std::string>{kMsgOldFormat}));
}

}  // namespace
