// The I/O logic structure's accessors and the decode-only form of the
// binary selection.
#include <gtest/gtest.h>

#include <cstring>

#include "settings/ardo_settings.h"
#include "settings/io_logic.h"

namespace {

// The table's result is the value of the highest set bit among the low four: 0x05 has bits 4 and
// 1, giving 4, and 0x81 gives 1 because its 0x80 bit does not count. With only higher bits set, as
// in 0x30, the expected answer is 1, and only 0x00 gives 0.
TEST(IoLogicModel, DecodeOnlyTakesTheHighestSelectedInput) {
  const struct {
    uint8_t select;
    int32_t sel;
  } cases[] = {{0x05, 4}, {0x30, 1}, {0x00, 0}, {0x0F, 8}, {0x02, 2}, {0x81, 1}};
  for (const auto& c : cases) {
    IoLogicBlock = IoLogicRec{};
    IoLogicBlock.BinarySelect() = c.select;
    // 77 and -5 are outside the possible answers, so the 0x00 case passes only if the call really
    // writes 0 to both.
    gIoBinaryLastSel = 77;
    gIoBinaryLastArg = -5;
    const IoLogicRec before = IoLogicBlock;
    IoLogic_DecodeOnly();
    EXPECT_EQ(gIoBinaryLastSel, c.sel) << int{c.select};
    EXPECT_EQ(gIoBinaryLastArg, c.sel) << int{c.select};
    EXPECT_EQ(std::memcmp(&before, &IoLogicBlock, sizeof before), 0) << "the structure is not changed";
  }
}

TEST(IoLogicModel, AccessorsNameTheStructureOffsets) {
  IoLogicRec r{};
  // Byte i holds 6 + i, so an accessor's expected value tells which byte it reads: BinarySelect
  // gives 10, the pattern's Bytes[4].
  for (size_t i = 0; i < r.Bytes.size(); ++i) r.Bytes[i] = static_cast<uint8_t>(6 + i);
  r.InputDevice = 0x04030201;
  EXPECT_EQ(r.BinarySelect(), 10);
  EXPECT_EQ(r.BinaryZoneNo(3), 17);
  EXPECT_EQ(r.ReverseInput(), 22);
  EXPECT_EQ(r.LowForksZoneNo(), 27);
  EXPECT_EQ(r.SpeedThresholdOutput(), 32);
  EXPECT_EQ(r.MastHtBottomInput(), 33);
  // Devices 0 to 3 are the bytes of InputDevice, lowest first, so SetDevice(2, 9) below turns
  // 0x04030201 into 0x04090201. Devices 4 to 6 are single bytes outside that word.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(r.Device(i), i + 1);
  EXPECT_EQ(r.Device(4), 40);
  EXPECT_EQ(r.Device(6), 42);
  r.SetDevice(2, 9);
  r.SetDevice(5, 13);
  EXPECT_EQ(static_cast<uint32_t>(r.InputDevice), 0x04090201u);
  EXPECT_EQ(r.InputDeviceF(), 13);
  EXPECT_EQ(r.At(43), 43);  // reserved bytes untouched
}

}  // namespace
