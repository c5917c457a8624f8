// CRC-16 engine and the re-flash line checks.
#include <gtest/gtest.h>

#include <string>

#include "foundation/crc.h"

namespace {
class Crc16Test : public ::testing::Test {
 protected:
  void SetUp() override {
    Crc16_SetParams(0x755B, 0x0000, 0x0000, 0, 0);
    Crc16_BuildTable();
  }
  void TearDown() override {
    gCrcParams = CrcParams{};
    gCrc16Table.fill(0);
  }
  static uint16_t Of(const std::string& s) { return Crc16_Calc(s.data(), static_cast<uint32_t>(s.size())); }
};
}  // namespace

TEST_F(Crc16Test, CheckValues) {
  EXPECT_EQ(Of("123456789"), 0x20FE);
  EXPECT_EQ(Of(""), 0x0000);
  EXPECT_EQ(Of("abc"), 0xEDA2);
}

TEST_F(Crc16Test, ReflectedParameterSet) {
  // CRC-16/ARC: polynomial 0x8005, reflected in and out, check 0xBB3D.
  Crc16_SetParams(0x8005, 0, 0, 7, -1);
  EXPECT_EQ(gCrcParams.Crc_RefIn, 1);
  EXPECT_EQ(gCrcParams.Crc_RefOut, 1);
  Crc16_BuildTable();
  EXPECT_EQ(Of("123456789"), 0xBB3D);
  // CRC-16/GENIBUS: 0x1021, init 0xFFFF, final XOR 0xFFFF, check 0xD64E.
  Crc16_SetParams(0x1021, 0xFFFF, 0xFFFF, 0, 0);
  Crc16_BuildTable();
  EXPECT_EQ(Of("123456789"), 0xD64E);
}

TEST_F(Crc16Test, TableIsRebuiltOnlyOnRequest) {
  Crc16_SetParams(0x1021, 0, 0, 0, 0);
  EXPECT_EQ(Of("123456789"), 0x20FE);
  Crc16_BuildTable();
  EXPECT_EQ(Of("123456789"), 0x31C3);  // CRC-16/XMODEM
}

// Long inputs go eight bytes a step: every length and start around the
// steps gives what the polynomial gives bit by bit, for several parameter
// sets, and a table written by hand after the build is still the one used.
TEST_F(Crc16Test, LongInputsAsBitByBit) {
  std::string bytes;
  for (int i = 0; i < 80; ++i) bytes += static_cast<char>(i * 37 + 11);
  struct Set { uint16_t poly, init, xorOut; };
  for (const Set set : {Set{0x755B, 0, 0}, Set{0x1021, 0xFFFF, 0xFFFF}, Set{0x8005, 0x1234, 0}}) {
    Crc16_SetParams(set.poly, set.init, set.xorOut, 0, 0);
    Crc16_BuildTable();
    for (size_t from = 0; from < 9; ++from)
      for (size_t n = 0; from + n <= bytes.size(); ++n) {
        uint16_t r = set.init;
        for (size_t i = from; i < from + n; ++i) {
          r = static_cast<uint16_t>(r ^ (static_cast<uint8_t>(bytes[i]) << 8));
          for (int b = 0; b < 8; ++b) r = static_cast<uint16_t>(r & 0x8000 ? (r << 1) ^ set.poly : r << 1);
        }
        ASSERT_EQ(Crc16_Calc(bytes.data() + from, static_cast<uint32_t>(n)), r ^ set.xorOut)
            << std::hex << set.poly << " from " << from << " n " << n;
      }
  }
  gCrc16Table.fill(0);
  EXPECT_EQ(Crc16_Calc(bytes.data(), static_cast<uint32_t>(bytes.size())), 0);  // every step shifts in zeros
}

TEST_F(Crc16Test, Reflect) {
  EXPECT_EQ(Crc_Reflect8(0x01), 0x80);
  EXPECT_EQ(Crc_Reflect8(0xC4), 0x23);
  EXPECT_EQ(Crc_Reflect16(0x0001), 0x8000);
  EXPECT_EQ(Crc_Reflect16(0x1234), 0x2C48);
  EXPECT_EQ(Crc_Reflect32(0x00000001u), 0x80000000u);
  EXPECT_EQ(Crc_Reflect32(0x12345678u), 0x1E6A2C48u);
}

TEST_F(Crc16Test, LineChecks) {
  const std::string data = "123456789";
  const std::string good = data + "\xFE\x20";
  const std::string swapped = data + "\x20\xFE";
  EXPECT_EQ(Rec_Word_Value(good), Crc16_Of_Record(good));
  EXPECT_NE(Rec_Word_Value(swapped), Crc16_Of_Record(swapped));

  struct Case { std::string line; bool sound; };
  const Case text[] = {{data + "FE20", true}, {data + "fe20", true}, {data + "20FE", false}};
  for (const auto& c : text)
    EXPECT_EQ(Hex4_Tail_Value(c.line) == Crc16_Of_Text(c.line), c.sound) << c.line;
  EXPECT_EQ(Hex4_Tail_Value("xx3412"), 0x1234);
  EXPECT_EQ(Hex4_Tail_Value("Z412"), 0x1200);  // a pair that starts with a non-digit reads 0
  EXPECT_EQ(Crc16_Of_Text("ABCD"), 0x0000);
  // Lines shorter than the check field read as 0 and cover nothing.
  EXPECT_EQ(Rec_Word_Value("A"), 0);
  EXPECT_EQ(Crc16_Of_Record("A"), 0);
  EXPECT_EQ(Hex4_Tail_Value("FE2"), 0);
  EXPECT_EQ(Crc16_Of_Text("FE2"), 0);
}
