// The data-log text file: the layout, the column kinds both ways, round
// trips under each column set, and files a person may have edited.
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include "datalog_fixture.h"
#include "foundation/text_file.h"
#include "platform/sys/file_ops.h"

namespace {

using File = DataLogTest;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteAll(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// A log of n samples whose words run through the whole 16-bit range.
void FillStore(int32_t n) {
  LogSamples.Dim(n);
  LogSampleCount = n;
  for (int32_t s = 1; s <= n; ++s)
    for (int c = 1; c <= 9; ++c) LogSamples(s, c) = static_cast<uint16_t>((s * 7919 + c * 104729) & 0xFFFF);
}

// A column set: the product and the feature flags that choose it.
struct ColumnSet {
  const char* name;
  int product;
  std::function<void()> flags;
};

// The column sets the reader's rules tell apart, one for each column kind
// with the flags that change a kind's rule (the full count, the CAN range).
const std::vector<ColumnSet>& KindSets() {
  static const std::vector<ColumnSet> sets = {
      {"plain", kLogArdo, [] {}},
      {"12 bits", kLogArdo, [] { gPfArdo_PctThrottleEnabled = 1; }},
      {"Gen2ETC", kLogArdo, [] { gPfArdo_Gen2ETC = 1; }},
      {"accelerometer", kLogArdo, [] { gPfAcc_ImpactSensorEnabled = gPfArdo_ImpactSensorEnabled = 1; }},
      {"engine data", kLogArdo, [] { gPfArdo_DuneValeSAEJ1939CAN = 1; }},
      {"shut-down CAN", kLogShutDown, [] { gPfSd_CANCapabilityFlag = 1; }},
      {"CAN throttle, bounded", kLogArdo, [] {
         gPfAcc_ImpactSensorEnabled = gPfArdo_CANBasedApps = gPfArdo_6SpeedSupportZoneStop = 1;
         CanApps_SetRawRange(10, 250);
       }},
  };
  return sets;
}

// Texts a person may type into a field of any column.
const char* const kTyped[] = {"1,234", "+5", ".5", "5.", "-0.000", "-.25", "007.125", "2.4999999999999999",
                             "4.99950000000000000001", "1,2,3.4", "123456789012345678", "1234567890123456789",
                             "2.5", "3.5", "-2.5", "0.5", "-7", "0", "62500", "0.953689", "5.000001",
                             // Quotients that are whole numbers, halves, and digits either side of 2^40.
                             "1.25", "0.625", "3.75", "6.25", "12.5", "-12.5", "0.000005", "1099511.627775",
                             "1099511.627776", "-1099511.627775", "0.953674", "62500.000000", "65535.5",
                             "2.50001", "2.49999", "-2.50001", "0.002441", "0.0024415", "65535.49999"};

// Texts in every form a field may have: as written, as typed, and past what
// the written form allows.
const char* const kRowTexts[] = {
    "0", "1.0", "2.5", "-2.5", "1,234.5", "+5", "-0.000", ".5", "5.", "5.001", "319.995", "62500.000", "65535",
    "0.953689", "1.5.2", "+-5", "7x", "-", ".", "123456789012345678", "1234567890123456789", "1e3", "0.0000001",
    // Eight digits and nine, with and without a sign or a point.
    "12345678", "123456789", "1234.5678", "12345.6789", "1.2345678", ".12345678", "12345678.", "-12345678",
    "+1234567.8", "-1234567.89",
    // Fields of 15, 16 and 17 characters.
    "123456789012345", "1234567890123456", "12345678901234567", "0000000000000.5", "1.23456789012345",
    "-1.2345678901234",
    // Commas, points and signs where a number does not have them.
    "5,000.000", "1,2", ",5", "5,", "-,5", "1..2", "1.2.", "..", "+", "-.", "1-2", "1+", "00", "-0",
    // The characters either side of the digits, and one above 127.
    "1/2", "1:2", "/", ":", ("1\xB9" "2"),
    // Digits either side of 2^40 and quotients that are whole or halves.
    "1099511.627775", "1099511.627776", "1.25", "0.625", "12.5", "-12.5"};

const std::string kHead = std::string(74, ' ') + "DATA LOGGING\r\n \r\n" + std::string(77, ' ');

TEST_F(File, LinesAndColumnsAsWritten) {
  FillStore(2);
  LogSamples(1, 1) = 512;   // 2.500 V
  LogSamples(1, 5) = 625;   // 100.000 Hz
  LogSamples(1, 9) = 1234;  // raw
  ASSERT_TRUE(DataLogFile_Write(Path("a.txt"), kLogArdo));
  const std::string text = ReadAll(Path("a.txt"));
  ASSERT_EQ(text.rfind(kHead + "Ardo1 (OFF)\r\n \r\n  Sample       Apps1 [V]", 0), 0u) << text.substr(0, 300);
  std::vector<std::string> lines;
  ASSERT_TRUE(TextFile_ReadAllLines(Path("a.txt"), lines));
  ASSERT_EQ(lines.size(), 7u);
  const std::string& row = lines[5];
  EXPECT_EQ(row.substr(0, 5), "    1");
  EXPECT_EQ(row.substr(19, 5), "2.500");      // channel 1 from column 20
  EXPECT_EQ(row.substr(79, 7), "100.000");    // channel 5 from column 80
  EXPECT_EQ(row.substr(139), "1234");         // channel 9 from column 140, nothing after it
}

TEST_F(File, ColumnKindsBothWays) {
  struct Case {
    const char* name;
    std::function<void()> flags;
    int product, column;
    uint16_t word;
    const char* text;
    uint16_t back;
  };
  const Case cases[] = {
      {"volts", [] {}, kLogArdo, 1, 512, "2.500", 512},
      {"volts at 12 bits", [] { gPfArdo_PctThrottleEnabled = 1; }, kLogArdo, 1, 2048, "2.500", 2048},
      {"capped volts at 12 bits", [] { gPfArdo_PctThrottleEnabled = 1; }, kLogArdo, 6, 4095, "4.999", 4095},
      {"frequency of a long period loses precision", [] {}, kLogArdo, 5, 60000, "1.042", 59981},
      {"frequency of period 0", [] {}, kLogArdo, 5, 0, "0.000", 65535},
      {"signed with grouping", [] { gPfArdo_Gen2ETC = 1; }, kLogArdo, 6, 0xFB2E, "-1,234", 0xFB2E},
      {"acceleration", [] { gPfAcc_ImpactSensorEnabled = gPfArdo_ImpactSensorEnabled = 1; }, kLogArdo, 3, 0xFF00,
       "-0.750", 0xFF00},
      {"tachometer", [] { gPfArdo_DuneValeSAEJ1939CAN = 1; }, kLogArdo, 8, 16000, "2000.000", 16000},
      {"fuel mileage", [] { gPfArdo_DuneValeSAEJ1939CAN = 1; }, kLogArdo, 4, 512, "2.352", 512},
      {"temperature", [] { gPfSd_CANCapabilityFlag = 1; }, kLogShutDown, 3, 140, "90.00", 140},
      {"digital, bounded by the CAN range", [] {
         gPfAcc_ImpactSensorEnabled = gPfArdo_CANBasedApps = gPfArdo_6SpeedSupportZoneStop = 1;
         CanApps_SetRawRange(0, 250);
       }, kLogArdo, 6, 300, "300", 250},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pf_VisitAllFlags(gProductFeatureFlags, [](const char*, int32_t& f) { f = 0; });
    CanAppsScaling_Reset();
    c.flags();
    EXPECT_EQ(DataLogFile_FieldText(c.product, c.column, c.word), c.text);
    EXPECT_EQ(DataLogFile_FieldValue(c.product, c.column, c.text), c.back);
  }
  // Capped volts: a field above 5.0 reads 1024 whatever the full count.
  Pf_VisitAllFlags(gProductFeatureFlags, [](const char*, int32_t& f) { f = 0; });
  gPfArdo_PctThrottleEnabled = 1;
  EXPECT_EQ(DataLogFile_FieldValue(kLogArdo, 7, "5.001"), 1024);
}

// A field reads the same whether the reader takes it whole (the written
// texts) or as the leading number of a longer text (the number reader), for
// the written texts of every column kind and for texts a person may type.
TEST_F(File, FieldsReadAsTheNumberReaderReadsThem) {
  for (const ColumnSet& set : KindSets()) {
    SCOPED_TRACE(set.name);
    Pf_VisitAllFlags(gProductFeatureFlags, [](const char*, int32_t& f) { f = 0; });
    set.flags();
    for (int column = 1; column <= 9; ++column) {
      SCOPED_TRACE(column);
      for (uint32_t w = 0; w <= 0xFFFF; w += 7) {
        const std::string text = DataLogFile_FieldText(set.product, column, static_cast<uint16_t>(w));
        ASSERT_EQ(DataLogFile_FieldValue(set.product, column, text),
                  DataLogFile_FieldValue(set.product, column, text + "#"))
            << text;
      }
      for (const char* t : kTyped)
        EXPECT_EQ(DataLogFile_FieldValue(set.product, column, t),
                  DataLogFile_FieldValue(set.product, column, std::string(t) + "#"))
            << t;
    }
  }
}

// The writer formats each column through its mask parsed once; every row
// must be what the field texts of the general routine give, byte for byte,
// for words at the edges of every column kind.
TEST_F(File, RowsAreTheFieldTextsOfEveryColumnKind) {
  const uint16_t words[] = {0,     1,     2,     3,     17,    49,    50,    51,    171,   511,   512,
                            625,   1023,  1024,  1025,  2047,  2048,  4095,  4096,  4097,  4999,  6250,
                            9999,  10000, 32767, 32768, 32769, 59981, 60000, 62500, 65534, 65535};
  constexpr int kWords = static_cast<int>(std::size(words));
  const ColumnSet cases[] = {
      {"volts, capped volts, frequency, raw", kLogArdo, [] {}},
      {"at 12 bits", kLogArdo, [] { gPfArdo_PctThrottleEnabled = 1; }},
      {"signed with grouping", kLogArdo, [] { gPfArdo_Gen2ETC = 1; }},
      {"digital and bounded digital, acceleration", kLogArdo, [] {
         gPfAcc_ImpactSensorEnabled = gPfArdo_CANBasedApps = gPfArdo_6SpeedSupportZoneStop = 1;
         gPfArdo_ImpactSensorEnabled = 1;
         CanApps_SetRawRange(0, 250);
       }},
      {"signed counts", kLogArdo, [] { gPfAcc_ImpactSensorEnabled = 1; }},
      {"engine load, fuel mileage, tachometer", kLogArdo, [] { gPfArdo_DuneValeSAEJ1939CAN = 1; }},
      {"temperatures", kLogShutDown, [] { gPfSd_CANCapabilityFlag = 1; }},
  };
  // Text at column (from 1): blanks up to it, or one blank past a long field.
  auto place = [](std::string& line, size_t column, const std::string& text) {
    line += line.size() < column - 1 ? std::string(column - 1 - line.size(), ' ') : line.size() > column - 1 ? " " : "";
    line += text;
  };
  for (const ColumnSet& c : cases) {
    SCOPED_TRACE(c.name);
    Pf_VisitAllFlags(gProductFeatureFlags, [](const char*, int32_t& f) { f = 0; });
    CanAppsScaling_Reset();
    c.flags();
    FillStore(kWords);
    for (int32_t s = 1; s <= kWords; ++s)
      for (int ch = 1; ch <= 9; ++ch) LogSamples(s, ch) = words[(s + ch) % kWords];
    ASSERT_TRUE(DataLogFile_Write(Path("kinds.txt"), c.product));
    std::vector<std::string> lines;
    ASSERT_TRUE(TextFile_ReadAllLines(Path("kinds.txt"), lines));
    ASSERT_EQ(lines.size(), static_cast<size_t>(5 + kWords));
    for (int32_t s = 1; s <= kWords; ++s) {
      std::string want;
      place(want, 5, std::to_string(s));
      for (int ch = 1; ch <= 9; ++ch)
        place(want, static_cast<size_t>(15 * ch + 5), DataLogFile_FieldText(c.product, ch, LogSamples(s, ch)));
      EXPECT_EQ(lines[static_cast<size_t>(4 + s)], want) << "sample " << s;
    }
  }
}

TEST_F(File, SavedLogsReadBackUnderEachColumnSet) {
  const ColumnSet cases[] = {
      {"Tessarin standard", kLogTessarin, [] {}},
      {"Tessarin Gen2ETC", kLogTessarin, [] { gPfArdo_Gen2ETC = 1; }},
      {"Tessarin mast limit", kLogTessarin, [] { gPfTess_MastLimitController = 1; }},
      {"Ardo standard", kLogArdo, [] {}},
      {"Ardo second frequency", kLogArdo, [] { gPfArdo_ElectricForkLift = 1; }},
      {"Ardo impact", kLogArdo, [] { gPfAcc_ImpactSensorEnabled = gPfArdo_ImpactSensorEnabled = 1; }},
      {"Ardo engine data", kLogArdo, [] { gPfArdo_DuneValeSAEJ1939CAN = 1; }},
      {"Ardo Gen2ETC at 12 bits", kLogArdo, [] { gPfArdo_Gen2ETC = gPfArdo_PctThrottleEnabled = 1; }},
      {"ShutDown", kLogShutDown, [] {}},
      {"ShutDown CAN", kLogShutDown, [] { gPfSd_CANCapabilityFlag = 1; }},
  };
  for (const ColumnSet& c : cases) {
    SCOPED_TRACE(c.name);
    Pf_VisitAllFlags(gProductFeatureFlags, [](const char*, int32_t& f) { f = 0; });
    c.flags();
    const int32_t gen2 = gPfArdo_Gen2ETC;
    gLogKindOpt.fill(0);
    gLogKindOpt[static_cast<size_t>(c.product)] = 1;
    FillStore(300);
    // Words the file can carry exactly in this set (volts within the full
    // count, capped volts within 5 V, no long periods): write, read, compare
    // with a second write.
    for (int32_t s = 1; s <= 300; ++s)
      for (int ch = 1; ch <= 9; ++ch) {
        const uint16_t w = LogSamples(s, ch);
        LogSamples(s, ch) = DataLogFile_FieldValue(c.product, ch, DataLogFile_FieldText(c.product, ch, w));
      }
    std::vector<uint16_t> before;
    for (int32_t s = 1; s <= 300; ++s)
      for (int ch = 1; ch <= 9; ++ch) before.push_back(LogSamples(s, ch));
    ASSERT_TRUE(DataLogFile_Write(Path("rt.txt"), c.product));
    const std::string first = ReadAll(Path("rt.txt"));
    gLogKindOpt.fill(0);
    gPfArdo_Gen2ETC = 1 - gen2;  // the file says which
    const DataLogFileRead r = DataLogFile_Read(Path("rt.txt"));
    ASSERT_EQ(r.product, c.product);
    EXPECT_EQ(gPfArdo_Gen2ETC, c.product == kLogShutDown ? 1 - gen2 : gen2);
    gPfArdo_Gen2ETC = gen2;
    EXPECT_EQ(gLogKindOpt[static_cast<size_t>(c.product)], 1);
    EXPECT_EQ(r.shortRows + r.badFields, 0);
    ASSERT_EQ(LogSampleCount, 300);
    EXPECT_EQ(LogDuration[static_cast<size_t>(c.product)], 3);
    size_t k = 0;
    for (int32_t s = 1; s <= 300; ++s)
      for (int ch = 1; ch <= 9; ++ch) ASSERT_EQ(LogSamples(s, ch), before[k++]) << s << " " << ch;
    gLogPartial = 0;
    ASSERT_TRUE(DataLogFile_Write(Path("rt2.txt"), c.product));
    EXPECT_EQ(ReadAll(Path("rt2.txt")), first);
    EXPECT_TRUE(Msg_Recorded().empty());
  }
}

TEST_F(File, ProductLinesAsPeopleAndOlderVersionsWriteThem) {
  struct Case {
    const char* line1;
    const char* line3;
    int product;  // -1: refused
    int32_t on;
    int32_t gen2;  // -1: left alone
  };
  const Case cases[] = {
      {"DATA LOGGING", "Tessarin - SoftStop (ON)", kLogTessarin, 1, 0},
      {"DATA LOGGING", "Ardo1 - SoftStop (ON)", kLogArdo, 1, 0},
      {"DATA LOGGING", "Ardo1 Gen2ETC (ON)", kLogArdo, 1, 1},
      {"DATA LOGGING", "ardo1 gen2etc (on)", kLogArdo, 1, 0},  // the marker only as written
      {"DATA LOGGING", "tessarin (on)", kLogTessarin, 1, 0},
      {"DATA LOGGING", "ShutDown (OFF)", kLogShutDown, 0, -1},
      {"\t data logging  ", "Ardo1 (OFF)", kLogArdo, 0, 0},
      {"", "Ardo1 (ON)", -1, 0, -1},
      {"DATA LOGGING", "Speedo (ON)", -1, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line3);
    Msg_ResetRecorder();
    gPfArdo_Gen2ETC = 7;
    LogSamples.Dim(3);
    LogSampleCount = 3;
    WriteAll(Path("p.txt"), std::string(c.line1) + "\r\n \r\n   " + c.line3 + "\r\n \r\n  Sample\r\n    1  1\r\n");
    const DataLogFileRead r = DataLogFile_Read(Path("p.txt"));
    EXPECT_EQ(r.product, c.product);
    if (c.product < 0) {
      ASSERT_EQ(Msg_Recorded().size(), 1u);
      EXPECT_EQ(LogSampleCount, 3);  // the store as it was
      EXPECT_EQ(gLogFileKind[0] + gLogFileKind[1] + gLogFileKind[2], 0);
      continue;
    }
    EXPECT_EQ(gLogKindOpt[static_cast<size_t>(c.product)], c.on);
    EXPECT_EQ(gPfArdo_Gen2ETC, c.gen2 < 0 ? 7 : c.gen2);
  }
}

TEST_F(File, EditedFilesReadWhatFitsAndSaySo) {
  const std::string head = kHead + "ShutDown (OFF)\r\n \r\n  Sample\r\n";
  // No rows at all: a log of one sample of zero fields.
  WriteAll(Path("empty.txt"), head);
  DataLogFileRead r = DataLogFile_Read(Path("empty.txt"));
  EXPECT_EQ(LogSampleCount, 1);
  EXPECT_EQ(LogSamples(1, 8), 65535);  // a frequency field of 0
  EXPECT_EQ(r.shortRows, 0);
  // A short row, an extra column, a non-number, an LF line end.
  WriteAll(Path("edited.txt"), head + "    1  1.0  2.0\r\n    2  1 2 3 4 5 6 7 100 9 99\n    3  x 1 1 1 1 1 1 1 1\r\n");
  r = DataLogFile_Read(Path("edited.txt"));
  EXPECT_EQ(LogSampleCount, 3);
  EXPECT_EQ(r.shortRows, 1);
  EXPECT_EQ(r.badFields, 1);
  EXPECT_EQ(LogSamples(1, 2), 410);  // 2.0 V
  EXPECT_EQ(LogSamples(1, 3), 0);    // missing: 0
  EXPECT_EQ(LogSamples(2, 9), 9);    // the extra column ignored
  EXPECT_EQ(LogSamples(3, 1), 0);    // not a number: 0
  // More rows than the store holds: the first 65535.
  std::string big = head;
  big.reserve(big.size() + 70000 * 16);
  for (int s = 1; s <= 65600; ++s) big += "  " + std::to_string(s) + " 1 1 1 1 1 1 1 1 " + std::to_string(s % 65536) + "\r\n";
  WriteAll(Path("big.txt"), big);
  r = DataLogFile_Read(Path("big.txt"));
  EXPECT_TRUE(r.truncated);
  EXPECT_EQ(LogSampleCount, kLogMaxSamples);
  EXPECT_EQ(LogDuration[kLogShutDown], 655.35L);
  EXPECT_EQ(LogSamples(65535, 9), 65535);
}

// The rows of a file give every field the word its text gives alone, for
// texts as written, as typed and past what the written form allows, between
// blanks or tabs, in the writer's columns (rows alike one after another, and
// rows whose fields stand elsewhere between them), one blank apart, and far
// out in long rows; the last row ends the file.
TEST_F(File, RowFieldsReadAsTheirTextsAlone) {
  // The row of text t in shape k: blanks or a tab between fields, the
  // writer's columns, the same with the last field one column further (past
  // the row's first 128 bytes), one blank apart after 200 blanks.
  auto row = [](int k, int32_t sample, const std::string& t) {
    std::string line = k == 3 ? std::string(200, ' ') : "";
    line += k == 3 ? std::to_string(sample) : "    " + std::to_string(sample);
    for (int c = 1; c <= 9; ++c) {
      const size_t column = static_cast<size_t>(15 * c + 4 + (k == 2 && c == 9 ? 1 : 0));
      if (k == 0) line += c % 2 ? "  " : "\t";
      else if (k == 3) line += " ";
      else line += line.size() < column ? std::string(column - line.size(), ' ') : " ";
      line += t;
    }
    return line;
  };
  // Every shape's rows together, then the shapes in turn for each text.
  std::vector<std::pair<int, std::string>> rows;
  for (int k = 0; k < 4; ++k)
    for (const char* t : kRowTexts) rows.emplace_back(k, t);
  for (const char* t : kRowTexts)
    for (int k = 0; k < 4; ++k) rows.emplace_back(k, t);
  std::string file = kHead + "ShutDown (OFF)\r\n \r\n  Sample\r\n";
  for (size_t i = 0; i < rows.size(); ++i)
    file += row(rows[i].first, static_cast<int32_t>(i + 1), rows[i].second) + (i + 1 < rows.size() ? "\r\n" : "");
  WriteAll(Path("typed.txt"), file);
  DataLogFile_Read(Path("typed.txt"));
  ASSERT_EQ(LogSampleCount, static_cast<int32_t>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i + 1) + " shape " + std::to_string(rows[i].first) + ": " + rows[i].second);
    for (int c = 1; c <= 9; ++c)
      EXPECT_EQ(LogSamples(static_cast<int32_t>(i + 1), c), DataLogFile_FieldValue(kLogShutDown, c, rows[i].second)) << c;
  }
}

// Written files give every field the word the number reader gives its
// text, under every column set: rows whose words step through the whole
// range, so that neighbouring rows mostly have fields of the same shapes
// and read a batch at a time, and the shapes change now and then.
TEST_F(File, WrittenRowsReadAsTheNumberReaderReadsTheirFields) {
  constexpr int32_t kRows = 5042;
  for (const ColumnSet& set : KindSets()) {
    SCOPED_TRACE(set.name);
    Pf_VisitAllFlags(gProductFeatureFlags, [](const char*, int32_t& f) { f = 0; });
    set.flags();
    FillStore(kRows);
    std::vector<uint16_t> words;
    for (int32_t s = 1; s <= kRows; ++s)
      for (int c = 1; c <= 9; ++c) words.push_back(LogSamples(s, c) = static_cast<uint16_t>(s * 13 + c * 7919));
    ASSERT_TRUE(DataLogFile_Write(Path("written.txt"), set.product));
    const DataLogFileRead r = DataLogFile_Read(Path("written.txt"));
    ASSERT_EQ(r.rows, kRows);
    EXPECT_EQ(r.shortRows + r.badFields, 0);
    int wrong = 0;
    for (int32_t s = 1; s <= kRows && wrong < 10; ++s)
      for (int c = 1; c <= 9; ++c) {
        const std::string text =
            DataLogFile_FieldText(set.product, c, words[static_cast<size_t>(9 * (s - 1) + c - 1)]);
        const uint16_t want = DataLogFile_FieldValue(set.product, c, text + "#");
        if (LogSamples(s, c) != want) {
          ADD_FAILURE() << "sample " << s << " column " << c << " \"" << text << "\": " << LogSamples(s, c)
                        << ", the number reader " << want;
          ++wrong;
        }
      }
  }
}

// Typed texts in the writer's columns read as the number reader reads
// them, under every column set, each text in rows of its shape whose
// digits differ (read a batch at a time after the first), so that halves,
// the edges of the quick roundings and every digit count are met there.
TEST_F(File, LaidOutRowsOfTypedTextsReadAsTheNumberReaderReadsThem) {
  std::vector<std::string> texts(std::begin(kTyped), std::end(kTyped));
  texts.insert(texts.end(), std::begin(kRowTexts), std::end(kRowTexts));
  // Text t with each digit moved up by 3 j.
  const auto variant = [](std::string t, int j) {
    for (char& ch : t)
      if (ch >= '0' && ch <= '9') ch = static_cast<char>('0' + (ch - '0' + 3 * j) % 10);
    return t;
  };
  for (const ColumnSet& set : KindSets()) {
    SCOPED_TRACE(set.name);
    Pf_VisitAllFlags(gProductFeatureFlags, [](const char*, int32_t& f) { f = 0; });
    set.flags();
    LogSamples.Dim(0);
    LogSampleCount = 0;
    ASSERT_TRUE(DataLogFile_Write(Path("typed.txt"), set.product));  // the header alone
    std::string file = ReadAll(Path("typed.txt"));
    std::vector<std::string> fields;
    for (const std::string& t : texts)
      for (const int j : {0, 1, 2, 3, 4, 0, 5}) {
        fields.push_back(variant(t, j));
        std::string line = "    " + std::to_string(fields.size());
        for (int c = 1; c <= 9; ++c) {
          const size_t column = static_cast<size_t>(15 * c + 4);
          line += line.size() < column ? std::string(column - line.size(), ' ') : " ";
          line += fields.back();
        }
        file += line + "\r\n";
      }
    WriteAll(Path("typed.txt"), file);
    const DataLogFileRead r = DataLogFile_Read(Path("typed.txt"));
    ASSERT_EQ(r.rows, static_cast<int32_t>(fields.size()));
    for (size_t i = 0; i < fields.size(); ++i)
      for (int c = 1; c <= 9; ++c)
        EXPECT_EQ(LogSamples(static_cast<int32_t>(i + 1), c), DataLogFile_FieldValue(set.product, c, fields[i] + "#"))
            << "row " << i + 1 << " column " << c << " \"" << fields[i] << "\"";
  }
}

// A file that cannot be read to its end is refused with the message of one
// that cannot be opened: read in pieces, its rows stop at the failed read,
// and none of them is kept.
TEST_F(File, AFileThatCannotBeReadToItsEndIsRefused) {
  FillStore(20000);
  ASSERT_TRUE(DataLogFile_Write(Path("log.txt"), kLogArdo));
  const int32_t products = gProducts = kProductBitTessarin;
  for (const long long budget : {10LL, static_cast<long long>(TextFilePieces::kRoom) + 5000}) {
    SCOPED_TRACE(budget);
    FillStore(7);
    Msg_ResetRecorder();
    Sys_Read_TestFailAfter(budget);
    const DataLogFileRead r = DataLogFile_Read(Path("log.txt"));
    Sys_Read_TestFailAfter(-1);
    EXPECT_EQ(r.product, -1);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0], "Failure to Open Specified File:  " + Path("log.txt"));
    EXPECT_EQ(gProducts, products);
    EXPECT_EQ(gLogFileKind[0] + gLogFileKind[1] + gLogFileKind[2], 0);
    // Failing in the first lines leaves the store as it was; failing in
    // the rows leaves it empty.
    EXPECT_EQ(LogSampleCount, budget == 10 ? 7 : 0);
  }
  EXPECT_EQ(DataLogFile_Read(Path("log.txt")).rows, 20000);
}

TEST_F(File, SavingAsksExtensionsAndNeverWritesOverTheFileOnShow) {
  FillStore(4);
  // An existing file with the wrong extension: the question, then the
  // extension message, then a good name.
  WriteAll(Path("old.dat"), "x");
  UiTest_QueueFile(Path("old.dat"));
  UiTest_QueueFile(Path("new.txt"));
  DataLogFile_Save(0, kLogArdo);
  ASSERT_EQ(Texts().size(), 2u);
  EXPECT_EQ(Texts()[0], "Replace Existing File ?");
  EXPECT_EQ(Texts()[1], "Selected File MUST have .txt extension - " + Path("old.dat"));
  EXPECT_TRUE(std::filesystem::exists(Path("new.txt")));
  EXPECT_EQ(LogFilePath, Path("new.txt"));
  // The file on show stays unshared.
  Msg_ResetRecorder();
  gLogFromFile = 1;
  gLogFromFileName = Path("new.txt");
  UiTest_QueueFile(Path("new.txt"));
  Msg_QueueAnswer(MsgBox_IdYes);
  UiTest_QueueFileCancel();
  DataLogFile_Save(0, kLogArdo);
  ASSERT_EQ(Texts().size(), 2u);
  EXPECT_EQ(Texts()[1], "Failure to Save Specified File:  " + Path("new.txt"));
  // A log that ended early is saved as far as it came; an empty one is the
  // header alone.
  gLogFromFile = 0;
  gLogPartial = 1;
  gLogReceivedCount = 2;
  ASSERT_TRUE(DataLogFile_Write(Path("partial.txt"), kLogArdo));
  std::vector<std::string> lines;
  TextFile_ReadAllLines(Path("partial.txt"), lines);
  EXPECT_EQ(lines.size(), 7u);
  gLogPartial = 0;
  LogSampleCount = 0;
  ASSERT_TRUE(DataLogFile_Write(Path("none.txt"), kLogArdo));
  TextFile_ReadAllLines(Path("none.txt"), lines);
  EXPECT_EQ(lines.size(), 5u);
}

TEST_F(File, OpenFileShowsTheLogAndPutsTheModuleBack) {
  gPfArdo_DataLoggingEnabled = 1;
  FillStore(150);
  ASSERT_TRUE(DataLogFile_Write(Path("log.txt"), kLogArdo));
  gProducts = kProductBitTessarin;
  LogSamples.Dim(0);
  UiTest_QueueFile(Path("log.txt"));
  UiTest_Then([] { UiTest_Click(IDC_DL_OpenFile); });
  CloseGraph();
  RunDialog({[] {
               EXPECT_EQ(UiTest_Text(IDC_DL_Status), "Opened Data File");
               UiTest_Click(IDC_DL_Exit);
             }});
  EXPECT_EQ(LogSampleCount, 150);
  EXPECT_EQ(gGraphsSeen[kLogArdo], 1);
  EXPECT_EQ(gProducts, kProductBitTessarin);
  EXPECT_EQ(gLogSelArdo_Apps1In + gLogSelArdo_Apps2In + gLogSelArdo_SpeedHz, 3);
  EXPECT_EQ(gLogFromFile, 0);
  EXPECT_EQ(gLogFromFileName, " ");
  EXPECT_EQ(gLogFileKind[kLogArdo], 0);
  // A name that does not end in "txt" is refused before anything is read.
  UiTest_QueueFile(Path("log.TXT"));
  RunDialog({[] { UiTest_Click(IDC_DL_OpenFile); }, [] { UiTest_Click(IDC_DL_Exit); }});
  ASSERT_FALSE(Msg_Recorded().empty());
  EXPECT_EQ(Msg_Recorded().back().text, "Selected File MUST have .txt extension - " + Path("log.TXT"));
}

}  // namespace
