// The CAN bus rate and sample-point rounding, and the vehicle CAN
// specification file: title, groups, names, short groups, appending.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "foundation/program_folders.h"
#include "foundation/text_codecs.h"
#include "foundation/text_file.h"
#include "platform/sys/folders.h"
#include "settings/can_spec_file.h"

namespace {

TEST(CanRateRound, ListedRatesAndBitPerSecond) {
  struct Case {
    int32_t in, out, rewritten;
  };
  // A rate goes up to the next listed one (51 to 100) and stops at 1000. Large values are taken as
  // bit/s and rewritten in kbit/s: 125500 becomes 126, which then rounds up to 133. 49999 is still
  // taken as kbit/s, so it gives 1000 and stays as it was.
  const Case cases[] = {{0, 50, 0},         {-5, 50, -5},     {50, 50, 50},       {51, 100, 51},
                        {126, 133, 126},    {137, 150, 137},  {188, 250, 188},    {668, 750, 668},
                        {1001, 1000, 1001}, {250000, 250, 250}, {49999, 1000, 49999}, {1000000, 1000, 1000},
                        {125500, 133, 126}};
  for (const Case& c : cases) {
    // A fresh variable for each row, because the function may rewrite its argument.
    int32_t rate = c.in;
    EXPECT_EQ(Can_Rate_Round(rate), c.out) << c.in;
    EXPECT_EQ(rate, c.rewritten) << c.in;
  }
}

TEST(CanRateRound, SamplePoints) {
  // The steps are 75, 81 and 87. A value between two steps goes up, and one above 87 comes down to
  // 87.
  const std::pair<int32_t, int32_t> cases[] = {{0, 75}, {75, 75}, {76, 81}, {81, 81}, {82, 87}, {100, 87}};
  for (const auto& [in, out] : cases) {
    const int32_t pct = in;
    EXPECT_EQ(Can_SamplePt_Round(pct), out) << in;
  }
}

// Runs each test on its own folder tree below the temporary directory, with one data folder under
// docs and an older one under share. The process id in the root's name keeps test programs running
// at the same time apart.
class CanSpecFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() / ("corvan_canspec_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_ / "docs" / "Corvan_6xx");
    std::filesystem::create_directories(root_ / "share" / "Corvan_6xx");
    // The roots are set before ProgramFolders_Set, so that the program folders are worked out from
    // the temporary tree. TearDown keeps the same order.
    Sys_Folders_SetRoots((root_ / "docs").string(), (root_ / "share").string());
    ProgramFolders_Set();
    // The version is part of both the file name and the title line, so FilePath and the titles in
    // the tests must agree with this text.
    gProgVersionText = "06_01_12";
  }
  void TearDown() override {
    // Files are closed before their folder is removed, so nothing still refers to the tree when it
    // goes.
    File_CloseAll();
    Sys_Folders_SetRoots("", "");
    ProgramFolders_Set();
    std::filesystem::remove_all(root_);
  }

  std::filesystem::path FilePath() const { return root_ / "docs" / "Corvan_6xx" / "Veh_CAN_Spec_06_01_12.txt"; }
  // Replaces the file's whole content. Binary mode keeps each CR LF as written, and the temporary
  // stream is closed at the end of the statement, so a following Load sees the complete text.
  void Write(const std::string& text, const std::filesystem::path& at = {}) const {
    std::ofstream(at.empty() ? FilePath() : at, std::ios::binary) << text;
  }
  // Also binary, so that the tests can compare the line ends that were really written.
  std::string Read() const {
    std::ifstream in(FilePath(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Byte i is seed + i, wrapping at 256. Neighbouring seeds give different blocks, so a group
  // stored at the wrong index is noticed.
  static CanSignalSpecBytes Spec(uint8_t seed) {
    CanSignalSpecBytes s{};
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<uint8_t>(seed + i);
    return s;
  }
  // Three times the seed gives another start than Spec has: for seed 7 the bytes begin at 21
  // instead of 7, so swapped blocks do not pass as equal.
  static CanFnrSpecBytes Fnr(uint8_t seed) {
    CanFnrSpecBytes f{};
    for (size_t i = 0; i < f.size(); ++i) f[i] = static_cast<uint8_t>(seed * 3 + i);
    return f;
  }
  // Builds one group as the file holds it: an empty line, the names, then the two blocks as
  // Base64, each on its own line.
  static std::string Group(const std::string& names, uint8_t seed) {
    const CanSignalSpecBytes s = Spec(seed);
    const CanFnrSpecBytes f = Fnr(seed);
    return "\r\n" + names + "\r\n" + Base64_Encode(std::string(s.begin(), s.end())) + "\r\n" +
           Base64_Encode(std::string(f.begin(), f.end())) + "\r\n";
  }

  // Clears all 31 slots first, so entries of an earlier Load in the same test cannot be mistaken
  // for new ones. The argument is the highest index to fill, not a count, and the result is the
  // number of groups read.
  int32_t Load(int32_t maxIndex = 30) {
    names_.assign(31, {});
    specs_.assign(31, {});
    fnrs_.assign(31, {});
    return Veh_CAN_Spec_Load(maxIndex, names_, specs_, fnrs_);
  }

  std::filesystem::path root_;
  std::vector<VehicleNameRec> names_;
  std::vector<CanSignalSpecBytes> specs_;
  std::vector<CanFnrSpecBytes> fnrs_;
};

// Already padded to the full widths of 20, 15 and 45 characters, so reading it back must change
// nothing.
const std::string kNames = "Hyster              ; E30HSD3        ; Electric three-wheel truck                   ";

TEST_F(CanSpecFileTest, TitleDecidesWhetherTheFileIsRead) {
  EXPECT_EQ(Load(), 0) << "no file";
  Write("  CAN Spec File 06_01_12   \r\n" + Group(kNames, 1));
  EXPECT_EQ(Load(), 1) << "blanks around the title";
  EXPECT_EQ(names_[0].Brand, "Hyster              ");
  EXPECT_EQ(names_[0].Model, "E30HSD3        ");
  EXPECT_EQ(names_[0].Description, "Electric three-wheel truck                   ");
  EXPECT_EQ(specs_[0], Spec(1));
  EXPECT_EQ(fnrs_[0], Fnr(1));
  // Here the layout is right and only the version differs, so the 0 below comes from the version
  // alone.
  Write(std::string(33, ' ') + "CAN Spec File 06_01_11\r\n" + Group(kNames, 1));
  EXPECT_EQ(Load(), 0) << "another version's title";
}

TEST_F(CanSpecFileTest, ReadsAtMostMaxIndexPlusOneGroups) {
  std::string text = std::string(33, ' ') + "CAN Spec File 06_01_12\r\n";
  // Group i is built from seed i, so the check of index 30 also proves that no group was skipped
  // or read twice.
  for (int i = 0; i < 40; ++i) text += Group(kNames, static_cast<uint8_t>(i));
  Write(text);
  EXPECT_EQ(Load(30), 31);
  EXPECT_EQ(specs_[30], Spec(30));
  // The lower limit ends reading early although the file holds 40 groups: indexes 0 to 4 make 5.
  EXPECT_EQ(Load(4), 5);
}

TEST_F(CanSpecFileTest, ShortGroupsAreSkippedNotFilledFromBeyond) {
  // Well-formed Base64 lines, but they decode to only 100 and 18 bytes.
  const std::string shortSpec = "\r\n" + kNames + "\r\n" + Base64_Encode(std::string(100, 'x')) + "\r\n" +
                                Base64_Encode(std::string(18, 'y')) + "\r\n";
  Write(std::string(33, ' ') + "CAN Spec File 06_01_12\r\n" + Group(kNames, 1) + shortSpec + Group(kNames, 2) +
        "\r\n" + kNames + "\r\n");  // the file ends inside a group
  EXPECT_EQ(Load(), 2);
  EXPECT_EQ(specs_[0], Spec(1));
  // The short group takes no index: the second complete group follows directly at 1, and slot 2
  // stays cleared although the file ends with a names line.
  EXPECT_EQ(specs_[1], Spec(2));
  EXPECT_EQ(specs_[2], CanSignalSpecBytes{});
}

TEST_F(CanSpecFileTest, NamesAreCutAndPaddedToTheirWidths) {
  // The first group is too long in model and description: 15 characters of the model remain,
  // ending in "long mod", and 45 of the 50 d's. The second has no separator at all, so the whole
  // line is the brand and the model reads as blanks.
  Write(std::string(33, ' ') + "CAN Spec File 06_01_12\r\n" +
        Group("Crown; RC5500 long model name; " + std::string(50, 'd'), 1) + Group("Yale", 2));
  EXPECT_EQ(Load(), 2);
  EXPECT_EQ(names_[0].Brand, "Crown" + std::string(15, ' '));
  EXPECT_EQ(names_[0].Model, "RC5500 long mod");
  EXPECT_EQ(names_[0].Description, std::string(45, 'd'));
  EXPECT_EQ(names_[1].Brand, "Yale" + std::string(16, ' '));
  EXPECT_EQ(names_[1].Model, std::string(15, ' '));
}

TEST_F(CanSpecFileTest, AppendCreatesTheTitleOnceAndRoundTrips) {
  const VehicleNameRec a = VehicleName_Make("Linde", "H25", "Diesel truck");
  // Model and description fill their widths exactly, the case in which neither cutting nor padding
  // may happen.
  const VehicleNameRec b = VehicleName_Make("Toyota", std::string(15, 'M'), std::string(45, 'D'));
  ASSERT_TRUE(Veh_CAN_Spec_Append(a, Spec(7), Fnr(7)));
  ASSERT_TRUE(Veh_CAN_Spec_Append(b, Spec(8), Fnr(8)));
  const std::string text = Read();
  EXPECT_EQ(text.find(std::string(33, ' ') + "CAN Spec File 06_01_12\r\n\r\nLinde"), 0u);
  // The only title text starts at position 33, so a search from 40 can find nothing but a second
  // one.
  EXPECT_EQ(text.find("CAN Spec File", 40), std::string::npos) << "one title";
  // The 12 characters of "Diesel truck" and 33 blanks make up the full 45.
  EXPECT_NE(text.find("\r\nLinde               ; H25            ; Diesel truck" + std::string(33, ' ') + "\r\n"),
            std::string::npos);
  ASSERT_EQ(Load(), 2);
  EXPECT_EQ(names_[1].Model, b.Model);
  EXPECT_EQ(names_[1].Description, b.Description);
  EXPECT_EQ(specs_[1], Spec(8));
  EXPECT_EQ(fnrs_[1], Fnr(8));
}

TEST_F(CanSpecFileTest, AppendFindsTheFileInTheOlderDataFolderAndFailsQuietly) {
  const std::filesystem::path old = root_ / "share" / "Corvan_6xx" / "Veh_CAN_Spec_06_01_12.txt";
  // Only the share folder has the file at this point; the docs folder exists but is empty.
  Write(std::string(33, ' ') + "CAN Spec File 06_01_12\r\n", old);
  ASSERT_TRUE(Veh_CAN_Spec_Append(VehicleName_Make("A", "B", "C"), Spec(1), Fnr(1)));
  EXPECT_FALSE(std::filesystem::exists(FilePath())) << "the found file takes the group";
  EXPECT_EQ(Load(), 1);
  std::filesystem::remove(old);
  // With the old file gone and the docs folder removed as well, no place is left for a new file.
  // Append has to report this with false, even though the share folder still exists.
  std::filesystem::remove_all(root_ / "docs");
  EXPECT_FALSE(Veh_CAN_Spec_Append(VehicleName_Make("A", "B", "C"), Spec(1), Fnr(1)));
}

// A ";" in a brand or model would read back shifted into the next field:
// such names are not written. The description, the rest of the line, reads
// back with its ";".
TEST_F(CanSpecFileTest, NamesWithTheSeparatorAreNotWrittenOrReadBackWhole) {
  struct Case {
    const char* brand;
    const char* model;
    const char* descr;
    bool written;
  };
  // The second row has no blank after the ";", which shows that the character alone is enough to
  // refuse a name.
  const Case cases[] = {{"Brand; X", "M", "D", false},
                        {"Brand;X", "M", "D", false},
                        {"B", "Model; X", "D", false},
                        {"B", "M", "Diesel; three wheels;", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.brand) + " / " + c.model + " / " + c.descr);
    // Each row starts without a file, so the count from Load belongs to this row alone. Removing a
    // file that does not exist is no error.
    std::filesystem::remove(FilePath());
    const VehicleNameRec name = VehicleName_Make(c.brand, c.model, c.descr);
    // The predicate and Append must agree: a name that is not separable is refused, and then no
    // group is found in the file.
    EXPECT_EQ(VehicleName_Separable(name), c.written);
    EXPECT_EQ(Veh_CAN_Spec_Append(name, Spec(1), Fnr(1)), c.written);
    ASSERT_EQ(Load(), c.written ? 1 : 0);
    if (!c.written) continue;
    EXPECT_EQ(names_[0].Brand, name.Brand);
    EXPECT_EQ(names_[0].Model, name.Model);
    EXPECT_EQ(names_[0].Description, name.Description);
  }
}

}  // namespace
