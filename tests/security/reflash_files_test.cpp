// Re-flash files: the search along the folder lists, the loads and their
// messages, the checks on the plain lines and the version line.
#include <filesystem>

#include "foundation/crc.h"
#include "support/fw_fixture.h"
#include "link/reflash_stream.h"
#include "platform/sys/install_settings.h"
#include "platform/sys/message_box.h"
#include "security/reflash_files.h"
#include "security/sealed_file.h"

namespace {

// Exercises the way from a sealed re-flash file on disk to lines the programmer may be sent. Most
// tests seal made-up firmware into the temporary folders, call a loader, and then compare the
// global line arrays, counts and seal results together with the recorded message boxes. The others
// hand lines straight to the parser and the line check, using an array built as an opened file
// would look. The recorder gathers messages across calls, so it is reset before a load whose
// messages are compared afresh.
class ReflashFilesTest : public FwFilesTest {
 protected:
  // An opened G3-style file as the screens see it (element 0 unused).
  std::vector<std::string> Opened(const PlainFirmware& p) {
    // Element 0 stays empty, the data lines start at 1, and five trailer lines follow. The version
    // line is always third from the end, and the damage cases below reach it as l.size() - 3.
    std::vector<std::string> l(1);
    for (const std::string& d : p.data) l.push_back(d);
    l.push_back("seal header");
    l.push_back(";");
    l.push_back(p.lines.back());
    l.push_back(";");
    l.push_back("filler");
    return l;
  }
  // Element 0 is not counted: four blocks give 5 data lines with the end block, plus 5 trailer
  // lines, so the count is 10 for an array of 11.
  static int32_t Count(const std::vector<std::string>& l) { return static_cast<int32_t>(l.size()) - 1; }
};

TEST_F(ReflashFilesTest, CrcIsOpenSafetyB) {
  // Crc16_Calc is given no polynomial, so the CRC has to be selected before it is used.
  ReflashFile_SetCrc();
  EXPECT_EQ(Crc16_Calc("123456789", 9), 0x20FE);
  // The last four characters are the CRC with the low byte first: A1 is the low byte and B2 the
  // high one, which gives 0xB2A1.
  EXPECT_EQ(Hex4_Tail_Value("xxA1B2"), 0xB2A1);
}

TEST_F(ReflashFilesTest, VersionLineParse) {
  const struct {
    const char* line;
    // Whether a letter counts as a number: with it A reads as 10 and B as 11, without it both read
    // as 0.
    bool letters;
    uint16_t v[3];
    const char* date;
  } cases[] = {
      {";Firmware Version 6.1.12 - G3 - 12-22-2019, followed by anything", false, {6, 1, 12}, "12-22-2019"},
      {";Firmware Version 6.1.12 without a dash", false, {6, 1, 12}, ""},
      {";Firmware Version A.1.B - G3 - 01-02-2020,", true, {10, 1, 11}, "01-02-2020"},
      {";Firmware Version A.1.B - G3 - 01-02-2020,", false, {0, 1, 0}, "01-02-2020"},
      {";Firmware Version  7. 2.3 - x - d", false, {7, 2, 3}, "d"},
  };
  for (const auto& c : cases) {
    // Start values that no case expects, so a field the parser leaves untouched shows up. A line
    // without a date must clear the old one.
    uint16_t v[3] = {99, 99, 99};
    std::string date = "old";
    ReflashFile_ParseVersionLine(c.line, c.letters, v, date);
    EXPECT_EQ(std::vector<uint16_t>(v, v + 3), std::vector<uint16_t>(c.v, c.v + 3)) << c.line;
    EXPECT_EQ(date, c.date) << c.line;
  }
}

TEST_F(ReflashFilesTest, FileCheckOfThePlainLines) {
  PlainFirmware p = Fw_PlainBlockFile(4, {3, 2, 10});
  std::vector<std::string> good = Opened(p);
  int32_t n = Count(good);
  ReflashFile_SetCrc();
  struct Case {
    const char* what;
    void (*change)(std::vector<std::string>&);
    // Unsigned addition wraps, so a delta of -1 on a count of 10 gives 9. The check accepts a
    // difference of one either way (9 to 11) and refuses 12.
    uint32_t recordedDelta;  // the seal's count is n + this (as unsigned)
    int32_t intact;
  };
  // Offsets into a block count from the kind byte and three address bytes, so [2][9] is the sixth
  // data byte and back() is the last CRC byte. In the version line, index 19 is the dot after the
  // major number; changing it leaves the old CRC standing behind a different text.
  const Case cases[] = {
      {"as sealed", [](auto&) {}, 0, 1},
      {"seal records one more", [](auto&) {}, 1, 1},
      {"seal records one less", [](auto&) {}, static_cast<uint32_t>(-1), 1},
      {"seal records two more", [](auto&) {}, 2, 0},
      {"a data byte changed", [](auto& l) { l[2][9] ^= 1; }, 0, 0},
      {"a CRC byte changed", [](auto& l) { l[1].back() ^= 1; }, 0, 0},
      {"a comment line, whatever it holds", [](auto& l) { l[2] = ";\x01\x02 not a frame"; }, 0, 1},
      {"the version line's CRC", [](auto& l) { l[l.size() - 3].back() = 'Z'; }, 0, 0},
      {"the version line changed", [](auto& l) { l[l.size() - 3][19] = '9'; }, 0, 0},
      {"a line too short for its CRC", [](auto& l) { l[1] = "\x60\x01"; }, 0, 0},
      {"a line longer than the frame buffer", [](auto& l) { l[1] = std::string(130, '\x61'); }, 0, 0},
  };
  for (const Case& c : cases) {
    // Each case damages its own copy, so changes do not add up.
    std::vector<std::string> l = good;
    c.change(l);
    EXPECT_EQ(ReflashFile_CheckLines(l, n, static_cast<uint32_t>(n) + c.recordedDelta), c.intact) << c.what;
  }
  // Fewer than five lines: no seal to check against, nothing read past the array.
  std::vector<std::string> four = {"", "a", "b", "c", "d"};
  EXPECT_EQ(ReflashFile_CheckLines(four, 4, 4), 0);
}

TEST_F(ReflashFilesTest, AFailingLineStillShowsTheVersionAndAFailedSealFailsTheCheck) {
  PlainFirmware p = Fw_PlainBlockFile(4, {3, 2, 10, "QZ", "03-04-2024"});
  std::vector<std::string> l = Opened(p);
  // Damages the first data line, far ahead of the version line. The check must therefore not stop
  // at the first bad line, or the version and date would stay unset.
  l[1][8] ^= 1;
  uint16_t v[3] = {0, 0, 0};
  std::string date;
  EXPECT_EQ(ReflashFile_Check(l, Count(l), static_cast<uint32_t>(Count(l)), FwFile_Opened, false, v, date), 0);
  EXPECT_EQ(std::vector<uint16_t>(v, v + 3), (std::vector<uint16_t>{3, 2, 10}));
  EXPECT_EQ(date, "03-04-2024");
  // Lines that pass but come from a file whose seal failed are not intact.
  std::vector<std::string> ok = Opened(p);
  for (int32_t seal : {FwFile_SizeError, FwFile_AuthError, FwFile_DecryptError})
    EXPECT_EQ(ReflashFile_Check(ok, Count(ok), static_cast<uint32_t>(Count(ok)), seal, false, v, date), 0) << seal;
  // The same lines with an opened seal pass, so the zeros above come from the seal result alone.
  EXPECT_EQ(ReflashFile_Check(ok, Count(ok), static_cast<uint32_t>(Count(ok)), FwFile_Opened, false, v, date), 1);
}

TEST_F(ReflashFilesTest, SearchTakesTheDataFolderFirstThenTheOlderOne) {
  // Only the older folder holds a file at first, so version 1 proves the search goes on to it.
  // Version 2 is then added to the data folder and must win while the older file is still there.
  PutSealedOld("\\CorvanG3_ReFlash", "Corvan_G3_Code_6xx.txt", Fw_PlainBlockFile(3, {1, 0, 0}));
  ASSERT_TRUE(ReflashFiles_LoadG3());
  EXPECT_EQ(ReflashFile_ParseVersion(), 1);
  EXPECT_EQ(gProgFwFileVersion[0], 1);
  PutSealed("\\CorvanG3_ReFlash", "Corvan_G3_Code_6xx.txt", Fw_PlainBlockFile(3, {2, 0, 0}));
  ASSERT_TRUE(ReflashFiles_LoadG3());
  EXPECT_EQ(ReflashFile_ParseVersion(), 1);
  EXPECT_EQ(gProgFwFileVersion[0], 2);
  // Three blocks and the end block make 4 data lines; the G3 load also keeps the 5 trailer lines,
  // because the later check and version parse need them.
  EXPECT_EQ(gProgFwLineCount, 4 + 5);
  EXPECT_EQ(gProgFwSealLineCount, 9u);
  EXPECT_TRUE(Msg_Recorded().empty());
}

// What each file's load shows when the file is missing or refused.
TEST_F(ReflashFilesTest, LoadMessagesByFileAndResult) {
  const std::string installNote =
      "CorVan is NOT installed in the proper location on your computer. Un-install and then re-install at the "
      "recommended location. Error = ";
  ReflashFiles_LoadProgrammerFiles();
  EXPECT_EQ(Texts(), (std::vector<std::string>{installNote + "Corvan Re-Flash File Not Found",
                                               "No Corvan_G3 Re-Flash File is Installed. Error = File Not Found"}));
  EXPECT_EQ(Msg_Recorded()[0].title, " ");
  Msg_ResetRecorder();
  // These two loads use a shorter text than the start-up load above, which names the Corvan
  // Re-Flash file.
  ReflashFiles_LoadGen2(Gen2File_Reload);
  ReflashFiles_LoadGen2(Gen2File_Downgrade506);
  EXPECT_EQ(Texts(), (std::vector<std::string>{installNote + "File Not Found", installNote + "File Not Found"}));

  // Damaged files: the size error (a line added), the authentication error
  // (a character changed) and the decryption error (another key).
  std::string gen2 = PutSealed("", "CorvanCode_6xx_Encr.txt", Fw_PlainGen2File(6, 6, 1));
  std::string g3 = PutSealed("\\CorvanG3_ReFlash", "Corvan_G3_Code_6xx.txt", Fw_PlainBlockFile(3, {6, 1, 12}));
  std::vector<std::string> gen2Lines = ReadLines(gen2), g3Lines = ReadLines(g3);
  const struct {
    const char* what;
    int kind;  // 0 size, 1 authentication, 2 decryption
    const char* gen2Text;
    const char* g3Text;
  } cases[] = {
      {"line added", 0, "Corvan_6xx: File Size Error - Corvan Re-Flash File Error", "Corvan_G3: File Size Error"},
      {"byte changed", 1, "Corvan_6xx: File Authentication Error, HMacs are Different - Corvan Re-Flash File Error",
       "Corvan_G3: File Authentication Error, HMacs are Different"},
      {"other key", 2, "Corvan_6xx: File Decryption Error - Corvan Re-Flash File Error", "Corvan_G3: File Decryption Error"},
  };
  for (const auto& c : cases) {
    // The binding copies path and lines, so every case starts from the lines as sealed, and
    // writing them back undoes the damage of the case before.
    for (auto [path, lines] : {std::pair{gen2, gen2Lines}, std::pair{g3, g3Lines}}) {
      if (c.kind == 0) lines.insert(lines.begin(), lines[0]);
      if (c.kind == 1) lines[1][5] = lines[1][5] == 'A' ? 'B' : 'A';
      WriteLines(path, lines);
    }
    // The setting is changed after the files were sealed and is not put back, so this case has to
    // stay last.
    if (c.kind == 2) {
      ASSERT_TRUE(Sys_Install_Set("FwSealKey001", std::string(64, '0')));
    }
    Msg_ResetRecorder();
    ReflashFiles_LoadProgrammerFiles();
    // A file that does not decrypt also has the cipher's own message first.
    std::vector<std::string> expected = {c.gen2Text, c.g3Text};
    if (c.kind == 2)
      expected = {"Decrypt password different than encrypt password", c.gen2Text,
                  "Decrypt password different than encrypt password", c.g3Text};
    EXPECT_EQ(Texts(), expected) << c.what;
    EXPECT_EQ(Msg_Recorded().back().title, "") << c.what;
    // A refused Gen 2 file is not kept: nothing of it can be streamed.
    EXPECT_EQ(gReflashLineCount, 0) << c.what;
    EXPECT_NE(gReflashFileResult, FwFile_Opened) << c.what;
    // A refused G3 file stays loaded for its screen, but fails the check.
    EXPECT_GT(gProgFwLineCount, 0) << c.what;
    EXPECT_EQ(ReflashFile_ParseVersion(), 0) << c.what;
  }
}

TEST_F(ReflashFilesTest, Gen2FileLoadsItsRecordsOnlyAndAMissingReloadKeepsNoEarlierLines) {
  PlainFirmware p = Fw_PlainGen2File(5, 5, 6);
  PutSealed("", "CorvanCode_6xx_56_Encr.txt", p);
  ASSERT_TRUE(ReflashFiles_LoadGen2(Gen2File_Downgrade506));
  // Five records and the end record. Unlike the G3 load, the trailer lines are dropped, so the
  // array holds just element 0 and these 6.
  ASSERT_EQ(gReflashLineCount, 6);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(gReflashLines[static_cast<size_t>(i)], p.data[static_cast<size_t>(i - 1)]);
  EXPECT_EQ(gReflashLines.size(), 7u);
  // After the downgrade the normal file is loaded again; when it is missing
  // the 5.06 lines must not stay behind for the next automatic update.
  EXPECT_FALSE(ReflashFiles_LoadGen2(Gen2File_Reload));
  EXPECT_EQ(gReflashLineCount, 0);
}

TEST_F(ReflashFilesTest, ModuleFilesLoadSlotBySlot) {
  ReflashFiles_LoadModules();
  // One message covers all four slots when none has a file.
  EXPECT_EQ(Texts(), std::vector<std::string>{"No Re-Flash Files are Installed. Error = File Not Found"});
  for (int f = 1; f <= 4; ++f) EXPECT_EQ(gEcmReflashFiles[f].LineCount, 0);

  PutSealed("\\ECM_ReFlash", "QuillMini_ECMCode_6xx.txt", Fw_PlainBlockFile(5, {3, 2, 10}));
  std::string max = PutSealed("\\ECM_ReFlash", "QuillMax_ECMCode_6xx.txt", Fw_PlainBlockFile(2, {1, 0, 0}));
  PutSealed("\\ECM_ReFlash", "Rd1CANIO_ECMCode_6xx.txt", Fw_PlainBlockFile(2, {1, 0, 0}));
  std::vector<std::string> lines = ReadLines(max);
  // Dropping the last line makes the file shorter than it was sealed, which gives the size error
  // expected for slot 3.
  lines.pop_back();
  WriteLines(max, lines);
  Msg_ResetRecorder();
  ReflashFiles_LoadModules();
  // Slot 1 has no file either, but that goes unmentioned as long as other module files are found.
  EXPECT_EQ(Texts(), std::vector<std::string>{"QuillMax: File Size Error"});
  EXPECT_EQ(gEcmReflashFiles[1].LineCount, 0);
  EXPECT_TRUE(gEcmReflashFiles[1].Path.empty());
  // Five blocks and the end block, plus the 5 trailer lines. The other two files have 2 blocks, so
  // 11 also shows that the right file reached this slot.
  EXPECT_EQ(gEcmReflashFiles[2].LineCount, 6 + 5);
  EXPECT_EQ(gEcmReflashFiles[2].SealResult, FwFile_Opened);
  EXPECT_EQ(gEcmReflashFiles[2].SealLineCount, 11u);
  EXPECT_EQ(gEcmReflashFiles[3].SealResult, FwFile_SizeError);
  EXPECT_EQ(gEcmReflashFiles[4].SealResult, FwFile_Opened);
}

TEST_F(ReflashFilesTest, ParseVersionWithoutAFileLeavesTheVersionAlone) {
  gProgFwLineCount = 0;
  // Marker values: with no lines loaded the parse must return 0 before it writes either of them.
  gProgFwFileVersion[0] = 7;
  gProgFwFileDate = "kept";
  EXPECT_EQ(ReflashFile_ParseVersion(), 0);
  EXPECT_EQ(gProgFwFileVersion[0], 7);
  EXPECT_EQ(gProgFwFileDate, "kept");
}

TEST_F(ReflashFilesTest, LineToFrame) {
  LinkBuf buf{};
  std::string line = Fw_Block(0x60, 0x123456);
  // One kind byte, three address bytes, 64 data bytes and two CRC bytes make 70.
  EXPECT_EQ(Str_ToByteBuf(buf, line, 0), 70);
  // Compared by length, not as a C string, because the padding data begins with a zero byte.
  EXPECT_EQ(std::string(buf.begin(), buf.begin() + 70), line);
  EXPECT_EQ(buf[70], 0);
}

}  // namespace
