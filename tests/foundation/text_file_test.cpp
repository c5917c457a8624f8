#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/text_file.h"
#include "foundation/text_file_input.h"
#include "platform/sys/file_ops.h"
#include "platform/sys/folders.h"
#include "support/heap_bytes.h"

namespace {
class TextFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/corvan_textfile_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    File_CloseAll();
    Sys_Folders_SetRoots(dir_ + "/docs", dir_ + "/share");
  }
  void TearDown() override {
    File_CloseAll();
    Sys_Folders_SetRoots("", "");
    std::filesystem::remove_all(dir_);
  }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  void Put(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  std::string Get(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // The lines of a file; the reader of line views must find the same,
  // after the lines it is handed, and so must the file number's reader.
  std::vector<std::string> ReadLines(const std::string& name) {
    std::vector<std::string> lines;
    EXPECT_TRUE(TextFile_ReadAllLines(Path(name), lines));
    SysFileBytes bytes;
    std::vector<std::string_view> views{"held"};
    EXPECT_TRUE(TextFile_ReadLineViews(Path(name), bytes, views));
    EXPECT_EQ(std::vector<std::string>(views.begin() + 1, views.end()), lines) << name;
    EXPECT_EQ(views[0], "held");
    std::vector<std::string> byNumber;
    const int f = File_FreeNumber();
    EXPECT_TRUE(File_Open(f, Path(name), FileMode_Input));
    for (std::string line; !File_Eof(f);) {
      EXPECT_TRUE(TextFile_ReadLine(f, line));
      byNumber.push_back(line);
    }
    File_Close(f);
    EXPECT_EQ(byNumber, lines) << name;
    // And so must its text read in place, a line by the number and the
    // next in place in turn: both move the one read position.
    std::vector<std::string> inTurn;
    EXPECT_TRUE(File_Open(f, Path(name), FileMode_Input));
    TextFileInput* const in = TextFile_Input(f);
    EXPECT_NE(in, nullptr) << name;
    for (bool number = true; in != nullptr && !File_Eof(f); number = !number) {
      EXPECT_FALSE(in->AtEnd());
      std::string_view line;
      if (number) {
        EXPECT_TRUE(TextFile_ReadLineView(f, line));
      } else {
        line = in->ReadLine();
      }
      inTurn.emplace_back(line);
    }
    if (in != nullptr) {
      EXPECT_TRUE(in->AtEnd());
      EXPECT_EQ(in->ReadLine(), "");
    }
    File_Close(f);
    EXPECT_EQ(inTurn, lines) << name;
    return lines;
  }
  std::string dir_;
};
using Lines = std::vector<std::string>;
}  // namespace

TEST_F(TextFileTest, LineEndsCtrlZAndMissingLastLineEnd) {
  struct Case { const char* bytes; size_t size; Lines lines; };
  const Case cases[] = {
      {"a\rb\r", 4, {"a", "b"}},
      {"a\r\nb\r\n", 6, {"a", "b"}},
      {"a\r\nb", 4, {"a", "b"}},
      {"a\nb\n", 4, {"a", "b"}},
      {"a\r\rb", 4, {"a", "", "b"}},
      {"a\r\n\r\n", 5, {"a", ""}},
      {"a\r\n\x1A" "b\r\n", 6, {"a"}},
      {"a\x1A", 2, {"a"}},
      {"\x1A" "abc", 4, {}},
      {"a\r\x1A\nb", 5, {"a"}},
      {"a\n\x1A\n", 4, {"a"}},
      {"a\r\n\x1A", 4, {"a"}},
      {"0123456789abcdefghij\x1A" "klm\r\nn", 27, {"0123456789abcdefghij"}},
      {"0123456789abcdefghij\r\n\x1A" "klm\r\n", 28, {"0123456789abcdefghij"}},
      {"", 0, {}},
      {" 3", 2, {" 3"}},
      {"x\0y\r\n", 5, {std::string("x\0y", 3)}},
      {"\xB0" "C\r\n", 4, {"\xB0" "C"}},
      {"a\n\rb", 4, {"a", "", "b"}},
  };
  for (const auto& c : cases) {
    Put("in.txt", std::string(c.bytes, c.size));
    EXPECT_EQ(ReadLines("in.txt"), c.lines) << testing::PrintToString(std::string(c.bytes, c.size));
  }
  // Lines of every length to 140 with each line end, one kind alone or the
  // kinds in turn, in files that hold either kind only: their ends fall on
  // every byte of the blocks the readers search at once.
  const char* const ends[] = {"\r\n", "\n", "\r"};
  for (int kinds = 0; kinds < 4; ++kinds) {
    std::string bytes;
    Lines want;
    for (size_t n = 0; n <= 140; ++n) {
      want.push_back(std::string(n, static_cast<char>('a' + n % 26)));
      bytes += want.back() + ends[kinds < 3 ? kinds : n % 3];
    }
    Put("in.txt", bytes);
    EXPECT_EQ(ReadLines("in.txt"), want) << kinds;
  }
  // Bytes that differ from CR and LF only in their top bit, in lines long
  // enough to be searched many bytes at a time.
  const Lines high = {std::string(35, '\x8D'), std::string(20, '\x8A'), "\x8D\x8A" + std::string(30, '\xFF')};
  Put("in.txt", high[0] + "\r\n" + high[1] + "\n" + high[2] + "\r");
  EXPECT_EQ(ReadLines("in.txt"), high);
  // Other control bytes (a TAB, 0x01, 0x1F, 0x1B) inside long lines, in the
  // same sixteen bytes as the line's end and apart from it.
  const Lines controls = {"column 1\tcolumn 2\tcolumn 3\t\x01" + std::string(20, 'x') + "\x1F",
                          std::string(31, 'y') + "\t", "\x1B" + std::string(40, 'z') + "\t\t\x01"};
  Put("in.txt", controls[0] + "\r\n" + controls[1] + "\n" + controls[2] + "\r\n");
  EXPECT_EQ(ReadLines("in.txt"), controls);
}

// The reader of line views refuses what File_Open refuses, with the same
// error.
TEST_F(TextFileTest, LineViewsOfAFileThatCannotBeReadAreRefused) {
  std::filesystem::create_directories(Path("folder.txt"));
  Put("in.txt", "one\r\ntwo\r\n");
  struct Case {
    std::string path;
    long long readBudget;
    int err;
  };
  const Case cases[] = {{Path("none.txt"), -1, ENOENT}, {Path("folder.txt"), -1, EISDIR}, {Path("in.txt"), 4, EIO}};
  for (const Case& c : cases) {
    Sys_Read_TestFailAfter(c.readBudget);
    SysFileBytes bytes;
    std::vector<std::string_view> views;
    File_ClearError();
    EXPECT_FALSE(TextFile_ReadLineViews(c.path, bytes, views)) << c.path;
    Sys_Read_TestFailAfter(-1);
    EXPECT_EQ(File_Error(), c.err) << c.path;
    EXPECT_TRUE(views.empty()) << c.path;
  }
}

TEST_F(TextFileTest, OnlyAFileOpenForInputIsReadInPlace) {
  Put("in.txt", "one\r\n");
  const int in = File_FreeNumber();
  ASSERT_TRUE(File_Open(in, Path("in.txt"), FileMode_Input));
  const int out = File_FreeNumber();
  ASSERT_TRUE(File_Open(out, Path("out.txt"), FileMode_Output));
  EXPECT_NE(TextFile_Input(in), nullptr);
  EXPECT_EQ(TextFile_Input(out), nullptr);
  EXPECT_EQ(TextFile_Input(File_FreeNumber()), nullptr);
  EXPECT_EQ(TextFile_Input(0), nullptr);
  EXPECT_EQ(TextFile_Input(kFileNumberMax + 1), nullptr);
  EXPECT_TRUE(File_Close(out));
  EXPECT_TRUE(File_Close(in));
  EXPECT_EQ(TextFile_Input(in), nullptr);
}

TEST_F(TextFileTest, ReadingPastTheEndGivesEmptyLines) {
  Put("in.txt", "one\r\ntwo");
  int f = File_FreeNumber();
  ASSERT_TRUE(File_Open(f, Path("in.txt"), FileMode_Input));
  EXPECT_EQ(File_Error(), 0);
  std::string line;
  EXPECT_FALSE(File_Eof(f));
  EXPECT_TRUE(TextFile_ReadLine(f, line));
  EXPECT_EQ(line, "one");
  EXPECT_TRUE(TextFile_ReadLine(f, line));
  EXPECT_EQ(line, "two");
  EXPECT_TRUE(File_Eof(f));
  line = "stale";
  EXPECT_FALSE(TextFile_ReadLine(f, line));
  EXPECT_EQ(line, "");
  EXPECT_TRUE(File_Close(f));
}

TEST_F(TextFileTest, OpenFailureSetsTheErrorStateAndNumbersAreReused) {
  int f = File_FreeNumber();
  EXPECT_EQ(f, 1);
  EXPECT_FALSE(File_Open(f, Path("missing.txt"), FileMode_Input));
  EXPECT_EQ(File_Error(), ENOENT);
  EXPECT_EQ(File_FreeNumber(), 1);
  EXPECT_FALSE(File_Open(f, Path("no_such_folder/out.txt"), FileMode_Output));
  EXPECT_NE(File_Error(), 0);
  EXPECT_FALSE(File_Open(f, dir_, FileMode_Output));
  EXPECT_EQ(File_Error(), EISDIR);
  EXPECT_TRUE(File_Close(f));  // closing after a failed open is harmless

  Put("a.txt", "x");
  ASSERT_TRUE(File_Open(f, Path("a.txt"), FileMode_Input));
  EXPECT_EQ(File_Error(), 0);
  EXPECT_EQ(File_FreeNumber(), 2);
  File_Close(f);
  EXPECT_EQ(File_FreeNumber(), 1);
}

TEST_F(TextFileTest, WriterEndsLinesWithCrLfAndReplacesOnlyAtClose) {
  Put("out.txt", "old contents\r\n");
  int f = File_FreeNumber();
  ASSERT_TRUE(File_Open(f, Path("out.txt"), FileMode_Output));
  TextFile_WriteLine(f, "Products: 6");
  TextFile_Write(f, " 3");
  TextFile_WriteLine(f);
  EXPECT_EQ(Get("out.txt"), "old contents\r\n");  // the old file stays until the close
  ASSERT_TRUE(File_Close(f));
  EXPECT_EQ(Get("out.txt"), "Products: 6\r\n 3\r\n");
  // No temporary file is left behind.
  int count = 0;
  for (auto& e : std::filesystem::directory_iterator(dir_)) (void)e, ++count;
  EXPECT_EQ(count, 1);
}

TEST_F(TextFileTest, AppendKeepsTheOldLinesAndThePermissions) {
  Put("log.txt", "first\r\n");
  chmod(Path("log.txt").c_str(), 0640);
  int f = File_FreeNumber();
  ASSERT_TRUE(File_Open(f, Path("log.txt"), FileMode_Append));
  TextFile_WriteLine(f, "second");
  ASSERT_TRUE(File_Close(f));
  EXPECT_EQ(Get("log.txt"), "first\r\nsecond\r\n");
  struct stat st;
  ASSERT_EQ(stat(Path("log.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  ASSERT_TRUE(File_Open(f, Path("new.txt"), FileMode_Append));
  TextFile_WriteLine(f, "only");
  ASSERT_TRUE(File_Close(f));
  EXPECT_EQ(Get("new.txt"), "only\r\n");
}

TEST_F(TextFileTest, ColumnRule) {
  int f = File_FreeNumber();
  ASSERT_TRUE(File_Open(f, Path("list.txt"), FileMode_Output));
  TextFile_WriteAt(f, 1, "ab");
  TextFile_WriteAt(f, 5, "cd");    // pads to column 5
  TextFile_WriteAt(f, 7, "ef");    // exactly at column 7: nothing added
  TextFile_WriteAt(f, 3, "gh");    // already past column 3: new line with 2 blanks
  TextFile_WriteLine(f);
  TextFile_WriteAt(f, 4, "ij");
  TextFile_WriteLine(f);
  ASSERT_TRUE(File_Close(f));
  EXPECT_EQ(Get("list.txt"), "ab  cdef\r\n  gh\r\n   ij\r\n");
}

TEST_F(TextFileTest, WindowsStylePathsReachTheFile) {
  ASSERT_TRUE(Sys_MakeFolders(dir_ + "/docs/Corvan_6xx/Vehicles"));
  int f = File_FreeNumber();
  ASSERT_TRUE(File_Open(f, "c:\\users\\public\\documents\\Corvan_6xx\\Vehicles\\Vers.txt", FileMode_Output));
  TextFile_WriteLine(f, " 7");
  ASSERT_TRUE(File_Close(f));
  EXPECT_EQ(Get("docs/Corvan_6xx/Vehicles/Vers.txt"), " 7\r\n");
  std::vector<std::string> lines;
  EXPECT_TRUE(TextFile_ReadAllLines(dir_ + "\\docs\\corvan_6XX\\vehicles\\VERS.TXT", lines));
  EXPECT_EQ(lines, Lines{" 7"});
  SysFileBytes bytes;
  std::vector<std::string_view> views;
  EXPECT_TRUE(TextFile_ReadLineViews("c:\\users\\public\\documents\\corvan_6XX\\vehicles\\VERS.TXT", bytes, views));
  EXPECT_EQ(views, std::vector<std::string_view>{" 7"});
}

TEST_F(TextFileTest, BinaryBytesAreUnchanged) {
  Put("b.bin", std::string("\x00\x1A\r\n\xFF", 5));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(File_ReadAllBytes(Path("b.bin"), bytes));
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0x00, 0x1A, 0x0D, 0x0A, 0xFF}));
  EXPECT_FALSE(File_ReadAllBytes(Path("none.bin"), bytes));
}

// A file read whole stays in memory only while it is open: the slot used to
// keep the text's storage after File_Close until the slot was opened again
// (the programmer's 4 MiB G3 file for the whole run).
TEST_F(TextFileTest, AClosedFileKeepsNoneOfItsText) {
  const std::string line(99, 'x');
  std::string text;
  for (int i = 0; i < 10'000; ++i) text += line + "\r\n";  // about 1 MB
  Put("big.txt", text);
  const long before = HeapBytesInUse();
  int f = File_FreeNumber();
  ASSERT_TRUE(File_Open(f, Path("big.txt"), FileMode_Input));
  EXPECT_GT(HeapBytesInUse() - before, 1'000'000L) << "the text is held while the file is open";
  ASSERT_TRUE(File_Close(f));
  EXPECT_LT(HeapBytesInUse() - before, 10'000L);
  {
    std::vector<std::string> lines;
    ASSERT_TRUE(TextFile_ReadAllLines(Path("big.txt"), lines));
    EXPECT_EQ(lines.size(), 10'000u);
  }
  EXPECT_LT(HeapBytesInUse() - before, 10'000L);
}

// A file read a piece at a time gives the text File_Open gives, in pieces
// of whole lines, for line ends about the edges of the pieces (a CR LF pair
// across one, a CR or an LF alone as a piece's last byte), a line longer
// than a piece, a Ctrl-Z, and texts that end at an edge or without a line
// end; the bytes before a piece are blanks, and so are those after the
// text's end.
TEST_F(TextFileTest, PiecesAreWholeLinesOfTheText) {
  const size_t room = TextFilePieces::kRoom;
  // Lines of `length` bytes and the line end `end` up to `size` bytes.
  const auto lines = [](size_t size, size_t length, const std::string& end) {
    std::string text;
    for (size_t i = 0; text.size() < size; ++i) text += std::string(length, static_cast<char>('a' + i % 26)) + end;
    text.resize(size);
    return text;
  };
  struct Case {
    const char* name;
    std::string bytes;
  };
  const std::string rows = lines(3 * room + 777, 145, "\r\n");
  const Case cases[] = {
      {"rows of a data log, more than three pieces", rows},
      {"rows with LF alone", lines(3 * room + 5, 144, "\n")},
      {"rows with CR alone", lines(2 * room + 5, 144, "\r")},
      {"a CR LF pair across the edge", std::string(room - 1, 'x') + "\r\n" + lines(room, 99, "\r\n")},
      {"a CR alone as the edge's last byte", std::string(room - 1, 'x') + "\r" + lines(room, 99, "\r")},
      {"an LF as the edge's last byte", std::string(room - 1, 'x') + "\n" + lines(room, 99, "\n")},
      {"a CR and an LF either side of the edge", std::string(room - 1, 'x') + "\r\n\n" + lines(100, 9, "\r\n")},
      {"a line of two and a half pieces", lines(1000, 9, "\r\n") + std::string(5 * room / 2, 'y') + "\r\n" + rows},
      {"a Ctrl-Z in the second piece", rows.substr(0, room + 1000) + "\x1A" + rows},
      {"a Ctrl-Z at the edge", rows.substr(0, room) + "\x1A" + rows},
      {"the text ends at the edge", rows.substr(0, room)},
      {"the last line without its line end", rows.substr(0, room + 70)},
      {"line ends only", std::string(room + 3, '\n')},
      {"one short line", "abc"},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put("p.txt", c.bytes);
    TextFilePieces pieces;
    ASSERT_TRUE(pieces.Open(Path("p.txt")));
    std::string text;
    std::string_view piece;
    bool afterCr = false;
    while (pieces.Next(piece)) {
      ASSERT_FALSE(piece.empty());
      if (!pieces.AtEnd()) {
        EXPECT_TRUE(piece.back() == '\r' || piece.back() == '\n') << text.size();
      }
      if (afterCr) {
        EXPECT_NE(piece.front(), '\n') << text.size();
      }
      afterCr = piece.back() == '\r';
      EXPECT_EQ(std::string_view(piece.data() - TextFilePieces::kLead, TextFilePieces::kLead),
                std::string(TextFilePieces::kLead, ' '));
      if (pieces.AtEnd()) {
        EXPECT_EQ(std::string_view(piece.data() + piece.size(), TextFilePieces::kSlack),
                  std::string(TextFilePieces::kSlack, ' '));
      }
      text += piece;
    }
    EXPECT_EQ(pieces.Error(), 0);
    EXPECT_TRUE(pieces.AtEnd());
    EXPECT_EQ(text, c.bytes.substr(0, c.bytes.find('\x1A')));
  }
}

// A file that cannot be read in pieces is refused as File_Open refuses it,
// and a read that fails on the way ends the pieces with its error.
TEST_F(TextFileTest, PiecesOfAFileThatCannotBeReadEndWithTheError) {
  TextFilePieces missing;
  EXPECT_FALSE(missing.Open(Path("none.txt")));
  EXPECT_EQ(missing.Error(), ENOENT);
  std::filesystem::create_directories(Path("folder.txt"));
  TextFilePieces folder;
  EXPECT_FALSE(folder.Open(Path("folder.txt")));
  EXPECT_EQ(folder.Error(), EISDIR);
  std::string text;
  while (text.size() < 3 * TextFilePieces::kRoom) text += std::string(60, 'z') + "\r\n";
  Put("big.txt", text);
  TextFilePieces pieces;
  ASSERT_TRUE(pieces.Open(Path("big.txt")));
  Sys_Read_TestFailAfter(static_cast<long long>(TextFilePieces::kRoom) + 1000);
  size_t read = 0;
  std::string_view piece;
  while (pieces.Next(piece)) read += piece.size();
  Sys_Read_TestFailAfter(-1);
  EXPECT_EQ(pieces.Error(), EIO);
  EXPECT_FALSE(pieces.AtEnd());
  EXPECT_LT(read, text.size());
}
