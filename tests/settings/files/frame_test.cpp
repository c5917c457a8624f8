// The whole file: header lines, the frame of the eight sections, Save's
// refusals and failures, the value rules, and how Open takes malformed files
// (other line ends, blank lines, unknown lines, cut files) without leaving
// anything half read.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <random>

#include "foundation/number_reader.h"
#include "settings/files/settings_file_fixture.h"
#include "settings/settings_reset.h"

namespace {

// With no product set, a section is its title, two blank lines and the end line, followed by two
// more blank lines when another section comes next. Ten header lines, seven such sections of six
// lines, the last one of four and the end-of-file line give 10 + 42 + 4 + 1 = 57. A new header
// line or section changes this count and the indexes used below.
TEST_F(SettingsFileTest, NoProductGivesTheHeaderAndEightBareFrames) {
  gProducts = 0;
  gSettingsFilePath = Path("a.txt");
  ASSERT_TRUE(SettingsFile_Save(Path("a.txt")));
  const std::string bytes = Get("a.txt");
  const Lines lines = SplitCrLf(bytes);
  // ASSERT rather than EXPECT, because the checks below take iterators and indexes into lines and
  // would run past the end of a shorter file.
  ASSERT_EQ(lines.size(), 57u);
  EXPECT_EQ(JoinCrLf(lines), bytes) << "every line, the last included, ends with CR LF";
  const Lines head = {std::string(38, ' ') + "Corvan",
                      "",
                      "",
                      "File Name: " + Path("a.txt"),
                      "Date: 03-05-2024",
                      "Corvan Version: 06.01.12",
                      "",
                      "Products: 0",
                      "Vehicle ID: xxxxx, Group ID: 0, Settings Version: 0.0.0.0, Firmware Version: 0.0.0",
                      "",
                      std::string(33, ' ') + "Tessarin Section",
                      "",
                      "",
                      " ********** EOS ********** ",
                      "",
                      "",
                      std::string(33, ' ') + "Ardo1 Section",
                      "",
                      "",
                      " ********** EOS ********** ",
                      "",
                      "",
                      std::string(32, ' ') + "ShutDown Section"};
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + head.size()), head);
  EXPECT_EQ(lines.back(), " ********** EOF ********** ");
  EXPECT_EQ(lines[lines.size() - 5], std::string(33, ' ') + "TeleMatics Section");
}

TEST_F(SettingsFileTest, IdentityAndVersionLinesCarryTheirNumbersByPosition) {
  gProducts = kProductBitSpeedo;
  gGroupId = 12;
  // Settings and firmware versions are held with the last printed part first, so {7, 2, 0, 1}
  // prints as 1.0.2.7. The program version below is held in printing order instead, with its
  // second and third parts padded to two digits as well as the first: {6, 1, 2} gives 06.01.02.
  gSettingsVersion = {7, 2, 0, 1};  // held part d first: 1.0.2.7
  gFirmwareVersion = {1, 14, 3};    // 3.14.1
  gProgramVersion = {6, 1, 2};
  const Lines lines = SplitCrLf(Save());
  EXPECT_EQ(lines[5], "Corvan Version: 06.01.02");
  EXPECT_EQ(lines[7], "Products: 32");
  EXPECT_EQ(lines[8], "Vehicle ID: xxxxx, Group ID: 12, Settings Version: 1.0.2.7, Firmware Version: 3.14.1");
}

TEST_F(SettingsFileTest, APathWithALineBreakStillGivesOneFileNameLine) {
  gProducts = kProductBitSpeedo;
  // The File Name line prints gSettingsFilePath, not the path handed to SettingsFile_Save, so the
  // break can be tried without a file of that name. CR and LF each become one blank, hence the two
  // blanks expected below. Were the break written out, the version line would no longer stand at
  // index 5.
  gSettingsFilePath = "c:\\odd\r\nname.txt";
  ASSERT_TRUE(SettingsFile_Save(Path("odd.txt")));
  const Lines lines = SplitCrLf(Get("odd.txt"));
  EXPECT_EQ(lines[3], "File Name: c:\\odd  name.txt");
  EXPECT_EQ(lines[5], "Corvan Version: 06.01.12");
}

TEST_F(SettingsFileTest, HeaderLinesAreFoundByLabelInAnyOrderAndUnknownLinesArePassedOver) {
  // The labels differ in case and one has a blank before its colon, yet they must still be
  // recognised. The identity line stands before the version line because it ends the scan:
  // whatever follows it is not looked at as header. Group ID 65535 is the largest 16-bit number.
  Put("h.txt", JoinCrLf({"Date: 01-01-2020", "Remark: hand-written", "products : 96",
                         "Vehicle ID: xxxxx, Group ID: 65535, Settings Version: 4.3.2.1, Firmware Version: 9.8.7",
                         "CORVAN VERSION: 05.07.00"}));
  int f = File_FreeNumber();
  ASSERT_TRUE(File_Open(f, Path("h.txt"), FileMode_Input));
  SettingsFile_Header h;
  SettingsFile_ReadHeader(f, h);
  EXPECT_FALSE(h.hasVersion) << "the scan stops after the identity line";
  EXPECT_TRUE(h.hasProducts);
  EXPECT_EQ(h.products, 96);
  EXPECT_EQ(h.groupId, 65535);
  EXPECT_EQ(h.settingsVersion, (ByteBlock<4>{1, 2, 3, 4}));
  EXPECT_EQ(h.firmwareVersion, (ByteBlock<3>{7, 8, 9}));
  // The read position must be left directly after the identity line. A scan that read one line
  // ahead would swallow the line that the next reader expects.
  std::string next;
  EXPECT_TRUE(TextFile_ReadLine(f, next));
  EXPECT_EQ(next, "CORVAN VERSION: 05.07.00");
  File_Close(f);

  Put("v.txt", JoinCrLf({"Corvan Version: 07.02.03", "Products: 2"}));
  f = File_FreeNumber();
  ASSERT_TRUE(File_Open(f, Path("v.txt"), FileMode_Input));
  // h is handed in again with the first file's results still in it, so the hasIdentity check below
  // also needs SettingsFile_ReadHeader to clear what an earlier call found.
  SettingsFile_ReadHeader(f, h);
  File_Close(f);
  EXPECT_TRUE(h.hasVersion);
  EXPECT_EQ(FileVersion_Packed(h.version), FileVersion_Packed({7, 2, 3}));
  EXPECT_FALSE(h.hasIdentity) << "the file ends before an identity line";
}

TEST_F(SettingsFileTest, SettingsNeverAcquiredAreRefusedAndAnExistingFileStaysAsItWas) {
  Put("keep.txt", "the file that was there\r\n");
  // This start-up value differs from a product count of 0: with 0 a file of bare frames is saved,
  // with this one the save is refused before the existing file is touched.
  gProducts = kProductsAtStartUp;
  EXPECT_FALSE(SettingsFile_Save(Path("keep.txt")));
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{
                "Invalid Data. Aquire Data by opening a file, or by reading Data from a control module "}));
  EXPECT_EQ(Msg_Recorded()[0].flags & MsgBox_IconMask, MsgBox_IconExclamation);
  EXPECT_EQ(Get("keep.txt"), "the file that was there\r\n");

  // The writer itself, handed an open file, writes nothing at all.
  const int f = File_FreeNumber();
  ASSERT_TRUE(File_Open(f, Path("empty.txt"), FileMode_Output));
  EXPECT_FALSE(SettingsFile_Write(f));
  ASSERT_TRUE(File_Close(f));
  EXPECT_EQ(Get("empty.txt"), "");
}

TEST_F(SettingsFileTest, ASaveThatFailsHalfWayLeavesTheOldFileUntouched) {
  RoundTrip_FillEverySection();
  const std::string good = Save();
  // The file must be well over the 4000 bytes allowed below, or the save would succeed and nothing
  // would be tested.
  ASSERT_GT(good.size(), 10000u);

  gSpeedoNew.WheelDiameterIn = 99;  // the next save would differ
  struct rlimit old;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // Writing past RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process. With the
  // signal ignored, the write fails with an error instead, as it would on a full disk, and
  // SettingsFile_Save gets to handle it.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  // Lowering the soft limit alone leaves the hard limit as it was, so an unprivileged process can
  // raise the soft one again afterwards.
  small.rlim_cur = 4000;  // the disk "fills up" after 4000 bytes
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool saved = SettingsFile_Save(Path("settings.txt"));
  // The limit and the signal handler hold for the whole process, so both are put back before any
  // check is made. No ASSERT may stand between setting and restoring them: it would return early
  // and leave later tests with a 4000-byte limit.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(saved);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Failure to Save Specified File:  " + Path("settings.txt")}));
  EXPECT_EQ(Get("settings.txt"), good);
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) files += entry.is_regular_file();
  EXPECT_EQ(files, 1u) << "no temporary file is left behind";
}

TEST_F(SettingsFileTest, AFolderThatCannotBeWrittenIsReported) {
  // Set so that the save gets past the refusal for settings never acquired and fails on the
  // missing folder, which has a different message.
  gProducts = 0;
  EXPECT_FALSE(SettingsFile_Save(Path("no/such/folder/x.txt")));
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Failure to Save Specified File:  " + Path("no/such/folder/x.txt")}));
}

// Both rules start from the last colon. The first drops the colon and one character after it,
// whatever that is; the second drops the colon alone. A missing colon acts like one just before
// the text: the first rule then loses the first character ("912" gives 12) and the second keeps
// everything (912). Number_Read stops at a comma, so "1,500" reads as 1.
TEST(SettingsFileValueRule, EachSectionKeepsItsOwnValueRule) {
  struct Case {
    std::string line;
    Real skipColonAndBlank;  // speedometer, Tessarin
    Real afterColon;         // IR/RF receiver, access control
  };
  const Case cases[] = {
      {"Wheel Diameter [in]: 24.500", 24.5L, 24.5L},
      {"Label:5", 0, 5},  // the digit right after the colon is the "blank" the first rule drops
      {"Label:  7", 7, 7},
      {"Label: 1,500", 1, 1},
      {"Label: &H1F", 31, 31},
      {"Label: ", 0, 0},
      {"Label:", 0, 0},
      {"x12", 12, 0},  // no colon: the text from the second character, or the whole text
      {"a:b: 9", 9, 9},  // the last colon counts
      // Long lines, the last colon far from their end or missing.
      {"Label: " + std::string(20, ' ') + "42", 42, 42},
      {"x: 1" + std::string(40, ' '), 1, 1},
      {"a:b" + std::string(30, ' ') + ":" + std::string(16, ' ') + "3", 3, 3},
      {"912" + std::string(30, ' '), 12, 912},
      {"x:1 :2" + std::string(10, ' '), 0, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Number_Read(SettingsFile_ValueText(c.line, ValueRule_SkipColonAndBlank)), c.skipColonAndBlank) << c.line;
    EXPECT_EQ(Number_Read(SettingsFile_ValueText(c.line, ValueRule_AfterColon)), c.afterColon) << c.line;
  }
}

TEST(SettingsFileValueRule, AValueAndItsCommaAreFoundAsTheValueRuleFindsThem) {
  // Value lines of 16 bytes or more are cut in one step over their last 16:
  // the value and whether it holds a ',' must be what the value rule and a
  // search of the value give, wherever the colons and commas stand.
  const auto expectSame = [](const std::string& line) {
    for (const ValueRule rule : {ValueRule_SkipColonAndBlank, ValueRule_AfterColon, ValueRule_WholeText})
      for (const LineWidth width : {W_Real, W_Word, W_Text}) {
        // Starts as true so that a call which forgets to set it fails on every value without a
        // comma.
        bool comma = true;
        const std::string_view value = SettingsFile_ValueAndComma(line, rule, width, comma);
        const std::string_view expected = SettingsFile_ValueText(line, rule, width);
        EXPECT_EQ(value, expected) << '"' << line << "\" rule " << rule << " width " << width;
        // Equal text is not enough: the view must point at the same place in the line, since the
        // same characters may occur there twice. For an empty value the pointer is left free.
        EXPECT_EQ(value.data(), expected.empty() ? value.data() : expected.data()) << '"' << line << '"';
        EXPECT_EQ(comma, expected.find(',') != std::string_view::npos) << '"' << line << "\" rule " << rule;
      }
  };
  // Forty characters take the labelled lines past 16 bytes, into the one-step cut; the short lines
  // at the head of the list stay below it.
  const std::string label(40, 'L');
  const std::string lines[] = {
      "",
      ":",
      "Label: 1,500",
      label + ": 1,500",
      label + ":1,500",
      label + ": ",
      label + ":",
      label + ":,",
      label + ": ,",
      ",,,,,,,,,,,,,,,,:" + std::string(15, '5'),   // the value 15 bytes, commas just before it
      ",,,,,,,,,,,,,,,:" + std::string(15, '5'),    // the ':' the first of the last 16
      ",,,,,,,,,,,,,,,,:" + std::string(14, '5') + ",",
      std::string(16, '7'),                         // no colon
      "1,2" + std::string(20, ' '),                 // no colon, a comma far from the end
      "a:1,2" + std::string(16, ' '),               // the last colon before the last 16
      "a:1,2" + std::string(15, ' ') + ":3",
      label + ":: 9",
      label + ": 9:",
      label + ": 1,000,000",
  };
  for (const std::string& line : lines) expectSame(line);
  // Random lines over the bytes that matter.
  std::mt19937 rng(11);
  // A braced list adds no terminating zero, so sizeof is exactly the five characters and the index
  // below can reach each of them. Lengths from 0 to 40 fall on both sides of the 16-byte limit.
  const char alphabet[] = {':', ',', ' ', '5', 'x'};
  for (int n = 0; n < 3000; ++n) {
    std::string line(std::uniform_int_distribution<size_t>(0, 40)(rng), ' ');
    for (char& c : line) c = alphabet[std::uniform_int_distribution<size_t>(0, sizeof alphabet - 1)(rng)];
    expectSame(line);
  }
}

TEST(SettingsFileValueRule, NumbersAreStoredByTheLineWidth) {
  int32_t dword = 0;
  uint16_t word = 0;
  uint8_t byte = 0;
  Real real = 0;
  struct Case {
    FieldRef field;
    LineWidth width;
    const char* text;
    Real stored;
  };
  // Integers keep their low bits: 300 - 256 = 44 in a byte, -1 becomes 255, and 65536 becomes 0 in
  // a word. Halves go to the even neighbour: 2.5 to 2, 3.5 to 4, -7.5 to -8. Text that is no
  // number stores 0. The rows share four variables through FieldRef, so each must be checked
  // before the next one is stored.
  const Case cases[] = {
      {byte, W_Byte, "300", 44},       {byte, W_Byte, "-1", 255},         {word, W_Word, "65536", 0},
      {word, W_Word, "2.5", 2},        {word, W_Word, "3.5", 4},          {dword, W_Dword, "-7.5", -8},
      {real, W_Real, "24.1236", 24.1236L}, {dword, W_Dword, "abc", 0},    {real, W_Real, "1E9999", 0},
  };
  for (const Case& c : cases) {
    SettingsFile_StoreValue(c.field, c.width, c.text);
    if (c.width == W_Real && std::string(c.text) == "1E9999") {
      EXPECT_TRUE(std::isfinite(real)) << "a huge number stays finite";
    } else {
      // Real rows are compared with what Number_Read gives for the same text; the stored column
      // counts for the integer widths.
      EXPECT_EQ(c.field.Get(), c.width == W_Real ? Number_Read(c.text) : c.stored) << c.text;
    }
  }
}

TEST(SettingsFileValueRule, IntegerWidthsStoreWhatTheNumberReaderReads) {
  // A value of plain digits is stored without the number reader: every
  // value must store at each integer width what the reader's function of
  // that width gives.
  int32_t dword = 0;
  uint32_t dwordU = 0;
  uint16_t word = 0;
  uint8_t byte = 0;
  auto expectSame = [&](const std::string& t) {
    SettingsFile_StoreValue(dword, W_Dword, t);
    EXPECT_EQ(dword, Number_Read32(t)) << '"' << t << '"';
    SettingsFile_StoreValue(dwordU, W_DwordU, t);
    EXPECT_EQ(dwordU, Number_ReadLow32(t)) << '"' << t << '"';
    SettingsFile_StoreValue(word, W_Word, t);
    EXPECT_EQ(word, Number_Read16(t)) << '"' << t << '"';
    SettingsFile_StoreValue(byte, W_Byte, t);
    EXPECT_EQ(byte, Number_Read8(t)) << '"' << t << '"';
  };
  // The values crowd around the places where a shortcut for plain digits could go wrong: nine
  // digits fit a signed 32-bit number while ten may not (999999999 against 2147483648), leading
  // zeros add digits without adding value, and blanks, tabs, signs or a byte above 127 may stand
  // before or after the digits.
  const char* const values[] = {
      "0",         "7",          "  12",        " 0",         "255",         "256",        "300",
      "65535",     "65536",      "123456789",   "999999999",  "1000000000",  "2147483648", "4294967295",
      "4294967296", "000000007", "0000000007",  "",           " ",           "   ",        "-5",
      "+5",        "12 ",        "12x",         "1,500",      "12.5",        "2.5",        "1E3",
      "\t5",       "\n5",        " \t5",        "&H1F",       "5\r",         "\xB5",       "9\xB5",
  };
  for (const char* t : values) expectSame(t);
  // Random values over digits, blanks and what may follow or lead a number.
  const std::string alphabet = "0123456789012345678901234567890123456789   \t-+.,eE&Hx";
  std::mt19937_64 rng(85);
  for (int n = 0; n < 20000; ++n) {
    std::string t;
    for (size_t len = rng() % 13; len > 0; --len) t += alphabet[rng() % alphabet.size()];
    expectSame(t);
  }
}

// ---- Malformed files, read as a whole ----

class MalformedFileTest : public SettingsFileTest {
 protected:
  // Builds the yardsticks the tests compare with: the bytes of a full file, the values a normal
  // Open reads from it, and the Tessarin values as Settings_ResetAll leaves them. The snapshots
  // must be taken before the resets wipe the values, and the last ResetState gives each test a
  // fresh start.
  void SetUp() override {
    SettingsFileTest::SetUp();
    RoundTrip_FillEverySection();
    good_ = Save();
    ASSERT_TRUE(Open());
    tessRead_ = snap::Take(gTessCur);
    speedoRead_ = snap::Take(gSpeedoCur);
    accRead_ = snap::Take(gAccCur);
    ResetState();
    Settings_ResetAll();
    tessCleared_ = snap::Take(gTessCur);
    ResetState();
  }
  Lines GoodLines() const { return SplitCrLf(good_); }
  // Gives lines.size() when nothing matches. Callers use the result as an index or insert position
  // unchecked, so the text must be present in the file.
  size_t IndexOf(const Lines& lines, const std::string& text) const {
    return static_cast<size_t>(std::find(lines.begin(), lines.end(), text) - lines.begin());
  }
  // The first line from index `from` on that is text (or, with prefix, begins with it).
  static size_t IndexAfter(const Lines& lines, size_t from, const std::string& text, bool prefix = false) {
    // With a prefix, rfind from position 0 looks at the start of the line and nowhere else, so a
    // label further along does not match.
    for (size_t i = from; i < lines.size(); ++i)
      if (prefix ? lines[i].rfind(text, 0) == 0 : lines[i] == text) return i;
    return lines.size();
  }
  std::string good_;
  snap::Snapshot tessRead_, speedoRead_, accRead_, tessCleared_;
};

TEST_F(MalformedFileTest, LineFeedsAloneMissingLastLinesAndTrailingBlankLinesReadLikeTheSavedFile) {
  std::string lf = good_;
  for (size_t at; (at = lf.find("\r\n")) != std::string::npos;) lf.replace(at, 2, "\n");
  const Lines lines = GoodLines();
  const std::string cases[] = {lf, good_.substr(0, good_.size() - 2), good_ + "\r\n\r\n\r\n"};
  for (const std::string& bytes : cases) {
    // Without this the values of the previous round would still stand, and the comparisons would
    // pass even if nothing had been read.
    ResetState();
    ASSERT_TRUE(OpenBytes(bytes));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(snap::Take(gTessCur), tessRead_);
    EXPECT_EQ(snap::Take(gAccCur), accRead_);
  }
  // Without the end-of-file line the telematics section's end line is the
  // file's last: the file is cut short, and refused.
  ResetState();
  EXPECT_FALSE(OpenBytes(JoinCrLf(Lines(lines.begin(), lines.end() - 1))));
  EXPECT_EQ(Messages(), (std::vector<std::string>{kMsgReadFailure, NotLoadedText("TeleMatics Section")}));
}

TEST_F(MalformedFileTest, UnknownLinesAtTheEndOfABlockOrSectionAreSkippedWithoutAMessage) {
  Lines lines = GoodLines();
  // A newer version's extra row before the speedometer standard block's
  // marker, and an extra block at the end of the access-control section.
  const size_t speedo = IndexOf(lines, std::string(33, ' ') + "Speedo Section");
  const size_t marker = IndexAfter(lines, speedo, std::string(BlockMarker_EOSTD));
  // Placed after the block's last known row, so no row is shifted: the reader has all its values
  // and passes over lines until the marker.
  lines.insert(lines.begin() + static_cast<long>(marker), "Speed Sensor Wire Colour: 3");
  // Looked up after the first insertion, which moved later lines down by one. The 2 steps over the
  // marker and the line after it, so the new block starts where another block would.
  const size_t accEnd = IndexOf(lines, std::string(BlockMarker_EO_ACC_CTRL_PARAM)) + 2;
  lines.insert(lines.begin() + static_cast<long>(accEnd),
               {"Access Control - Future Line: 1", " ********** EOFUTURE ********** ", ""});
  ASSERT_TRUE(OpenBytes(JoinCrLf(lines)));
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(snap::Take(gSpeedoCur), speedoRead_);
  EXPECT_EQ(snap::Take(gAccCur), accRead_);
}

TEST_F(MalformedFileTest, AnUnknownLineInsideABlockTakesThePlaceOfTheRowThatStandsThere) {
  Lines lines = GoodLines();
  const size_t first = IndexAfter(lines, 0, "Speed Limit (High) [Hz]: ", true);
  // Rows are taken by position and their labels are not compared, so this line's 5 lands in
  // SpeedLimitHighHz and the rows behind it move down one place. The surplus row at the block's
  // end is then skipped up to the marker, which is why later sections still read correctly.
  lines.insert(lines.begin() + static_cast<long>(first), "Hand Note: 5");
  ASSERT_TRUE(OpenBytes(JoinCrLf(lines)));
  EXPECT_EQ(gTessCur.SpeedLimitHighHz, 5);  // positional: the first row's place
  EXPECT_EQ(snap::Take(gAccCur), accRead_);  // later sections are untouched
}

TEST_F(MalformedFileTest, ATitleIsComparedTrimmedOfBlanksAndUpperCased) {
  // Compared in place: a title line is taken exactly when its key (blanks
  // trimmed, upper case) is the title's.
  const std::string written = std::string(33, ' ') + "Speedo Section";
  // The last literal is split because a hex escape takes in every hex digit that follows: unsplit,
  // the "ed" of "edo" would become part of the escape.
  const std::string variants[] = {
      "Speedo Section", "SPEEDO SECTION", "speedo section   ", "  sPEEDO sECTION  ", written + " ",
      "\tSpeedo Section", "Speedo Section\t", "Speedo  Section", "Speedo Sectio", "Speedo Sections",
      "Speedo_Section", "", " ", "Sp\xE9" "edo Section",
  };
  for (const std::string& title : variants) {
    ResetState();
    Lines lines = GoodLines();
    lines[IndexOf(lines, written)] = title;
    // The expected outcome comes from SettingsFile_TitleKey rather than from a list, so the
    // in-place comparison is held to the key function, also for tabs and inner blanks.
    const bool matches = SettingsFile_TitleKey(title) == SettingsFile_TitleKey("Speedo Section");
    EXPECT_EQ(OpenBytes(JoinCrLf(lines)), matches) << "[" << title << "]";
    if (matches) {
      EXPECT_TRUE(Messages().empty()) << "[" << title << "]";
      EXPECT_EQ(snap::Take(gSpeedoCur), speedoRead_) << "[" << title << "]";
    } else {
      EXPECT_EQ(Messages(), (std::vector<std::string>{kMsgCorruptedData, NotLoadedText("Speedo Section")}))
          << "[" << title << "]";
    }
  }
}

// One way to damage the good file. edit gets the good lines and returns the bytes to open; being a
// plain function pointer, it takes lambdas without captures. A refusal gives two messages:
// message, the cause, and then one naming failedSection.
struct CutCase {
  const char* what;
  std::string (*edit)(const Lines& lines);
  const char* message;
  const char* failedSection;
};

TEST_F(MalformedFileTest, ARefusedFileLeavesNoSectionHalfRead) {
  const CutCase cases[] = {
      {"cut inside the IR/RF list",
       [](const Lines& l) {
         const size_t at = std::find(l.begin(), l.end(), " ********** EO_RFID_PARAM ********** ") - l.begin();
         // Leaves out the marker and the two lines before it, so the file ends while the list is
         // still being read.
         return JoinCrLf(Lines(l.begin(), l.begin() + static_cast<long>(at) - 2));
       },
       kMsgReadFailure, "IR/RF Receiver Section"},
      {"a blank line too many before a title",
       [](const Lines& l) {
         Lines e = l;
         const size_t at = std::find(e.begin(), e.end(), std::string(33, ' ') + "Speedo Section") - e.begin();
         e.insert(e.begin() + static_cast<long>(at), "");
         return JoinCrLf(e);
       },
       kMsgCorruptedData, "Speedo Section"},
      // The Tessarin reader runs on to the next section's end line, and the
      // section after that finds no title where it expects one.
      {"an end-of-section line with a blank missing",
       [](const Lines& l) {
         Lines e = l;
         // The search begins at index 20, past the ten header lines and the Tessarin title at
         // index 10, and stops at the first end line, which closes the Tessarin section.
         const size_t at = std::find(e.begin() + 20, e.end(), " ********** EOS ********** ") - e.begin();
         e[at] = " ********** EOS **********";
         return JoinCrLf(e);
       },
       kMsgCorruptedData, "Ardo1 Section"},
  };
  for (const CutCase& c : cases) {
    ResetState();
    EXPECT_FALSE(OpenBytes(c.edit(GoodLines()))) << c.what;
    EXPECT_EQ(Messages(), (std::vector<std::string>{c.message, NotLoadedText(c.failedSection)})) << c.what;
    // Compared with the state after Settings_ResetAll: a refusal clears sections that had already
    // been read in full, not just the one that failed.
    EXPECT_EQ(snap::Take(gTessCur), tessCleared_) << c.what << ": the Tessarin values read before are undone";
    EXPECT_EQ(gSpeedoCur.WheelDiameterIn, 0) << c.what;
    EXPECT_EQ(RfEcmList_Count, 0) << c.what;
  }
}

TEST_F(MalformedFileTest, AVersionFourFileEndsAtTheReceiverTitleAndKeepsWhatCameBefore) {
  Lines lines = GoodLines();
  const size_t title = IndexOf(lines, std::string(33, ' ') + "IR/RF Receiver Section");
  // The + 1 keeps the receiver title as the last line. Ending exactly there counts as the old
  // format: Open succeeds with a notice and keeps the values, whereas a cut further inside that
  // section is refused.
  ASSERT_TRUE(OpenBytes(JoinCrLf(Lines(lines.begin(), lines.begin() + static_cast<long>(title) + 1))));
  EXPECT_EQ(Messages(), (std::vector<std::string>{kMsgOldFormat}));
  EXPECT_EQ(snap::Take(gTessCur), tessRead_);
}

TEST_F(MalformedFileTest, OtherFilesAndNewerVersionsAreTold) {
  EXPECT_FALSE(OpenBytes("Date,Time,APPS1\r\n1,2,3\r\n"));
  EXPECT_EQ(Messages(), (std::vector<std::string>{"You have selected a Data Log file, or a file of unknown format "}));

  ResetState();
  Lines lines = GoodLines();
  // Index 5 is the version line of the header. The message drops the leading zero of the first
  // part, 07.00.00 becoming 7.00.00, and Open still returns true.
  lines[5] = "Corvan Version: 07.00.00";
  EXPECT_TRUE(OpenBytes(JoinCrLf(lines)));
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{
                "You have Selected a file that is Created by a Newer Software Version - Version 7.00.00"}));
  EXPECT_EQ(snap::Take(gTessCur), tessRead_) << "the newer file is read all the same";

  ResetState();
  EXPECT_FALSE(Open("missing.txt"));
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Failure to Open Specified File:  " + Path("missing.txt")}));
}

}  // namespace
