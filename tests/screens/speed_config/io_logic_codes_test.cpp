// The I/O logic structure's short names, predicates, binary-selection
// click rule and list fillers.
#include <gtest/gtest.h>

#include <string>

#include "screens/speed_config/io_logic_codes.h"
#include "screens/speed_tuning/tuning_fixture.h"
#include "settings/idle_settings.h"
#include "settings/io_logic.h"

namespace {

// These tests set the global I/O record, idle settings and feature flags by hand, then call the
// lookup, selection and predicate functions with no dialog open. Those functions read the globals
// directly, so SetUp clears the record, the idle settings and the remembered selection before each
// test.
class IoLogicCodes : public TuningTest {
 protected:
  void SetUp() override {
    TuningTest::SetUp();
    IoLogicBlock = IoLogicRec{};
    gIdleNew = IdleCtrlSettings{};
    gIoBinaryLastSel = gIoBinaryLastArg = 0;
  }
};

TEST_F(IoLogicCodes, ShortNamesAndTheT6Overrides) {
  const struct {
    uint8_t code;
    const char* name;
  } names[] = {{1, "Std"}, {9, "Low Forks, Rev"}, {12, "Mast Ht Seq Bot"}, {13, "Aux IGN"},
               {14, "Dev 1"}, {22, "Dev 9"}, {23, "Dev 10"}, {0, " "}, {24, " "}};
  for (const auto& n : names) EXPECT_EQ(InputDevice_ShortName(n.code, "D"), n.name) << int{n.code};
  // The overrides apply only on T6 trucks.
  gIdleNew.EnableIdleUp1 = 1;
  gArdo_Xds2IGNKeyOutEN = gArdo_Xds2InpDENGOff = 1;
  gPfArdo_IGNKeyOut = 1;
  // Every override condition is already set here, so "Std" shows that the truck flag alone holds
  // them back.
  EXPECT_EQ(InputDevice_ShortName(1, "D"), "Std");
  gPfArdo_T6Truck = 1;
  EXPECT_EQ(InputDevice_ShortName(1, "D"), "Eng Off");
  // "Eng Off" won while idle-up 1 was enabled too; clearing it uncovers the idle-up name.
  gArdo_Xds2InpDENGOff = 0;
  EXPECT_EQ(InputDevice_ShortName(1, "D"), "IdleUp 1");
  gIdleNew.IdleUp1OverridesIdleCtrl = 1;
  EXPECT_EQ(InputDevice_ShortName(1, "D"), "Override 1");
  gIdleNew.IdleUp2OverridesIdleCtrl = 1;
  EXPECT_EQ(InputDevice_ShortName(2, "C"), "Override 2");
  EXPECT_EQ(InputDevice_ShortName(2, "E"), "Reverse");  // E to G never change
  gArdo_Xds2InpAENGOff = 1;
  EXPECT_EQ(InputDevice_ShortName(3, "A"), "Eng Off");
  EXPECT_EQ(InputDevice_ShortName(3, "a"), "Mast Ht");  // the letter compared exactly
}

TEST_F(IoLogicCodes, ScreenFormKeepsTheChosenAndTheRememberedInput) {
  const struct {
    int32_t sel;
    uint8_t select;
  } clicks[] = {{1, 0x1}, {2, 0x3}, {4, 0x6}, {0, 0x4}, {0, 0x0}};
  IoLogicBlock.BinarySelect() = 0x30;  // bits 4-7 are kept
  // Each step builds on the last: 1, then 2 gives 0x3; 4 keeps the remembered 2 and drops 1,
  // giving 0x6; the first 0 leaves only 4, the second clears it.
  for (const auto& c : clicks) {
    IoLogic_DecodeSelection(0, c.sel);
    EXPECT_EQ(IoLogicBlock.BinarySelect() & 0x0F, c.select) << c.sel;
  }
  EXPECT_EQ(IoLogicBlock.BinarySelect(), 0x30);
  IoLogicBlock.BinarySelect() = 0x05;
  // 127 leaves the mask alone and only sets the memory: of bits 1 and 4 in 0x05, the higher is
  // remembered.
  IoLogic_DecodeSelection(0, 127);
  EXPECT_EQ(gIoBinaryLastSel, 4);
  EXPECT_EQ(IoLogicBlock.BinarySelect(), 0x05);
}

TEST_F(IoLogicCodes, PredicatesOverTheStructure) {
  const struct {
    uint16_t flags;
    int32_t enhanced, active;
  } cases[] = {{1u << 1, 0, 1}, {1u << 2, 0, 1}, {1u << 4, 0, 1}, {1u << 6, 0, 0}, {1u << 6, 1, 1},
               {(1u << 0) | (1u << 3) | (1u << 5) | 0xFF80u, 1, 0}};
  // Bits 1, 2 and 4 each count alone and bit 6 only with the enhanced feature; the last case sets
  // all the other bits and still gives 0.
  for (const auto& c : cases) {
    IoLogicBlock.LogicFlags = c.flags;
    gPfArdo_EnhancedLowForksCANReverse = c.enhanced;
    EXPECT_EQ(IoLogic_AnyActive(), c.active) << c.flags;
  }
  EXPECT_EQ(IoLogic_HasLowForksRevInput(), 0);
  IoLogicBlock.InputDeviceG() = 9;  // no combo box shows input G
  EXPECT_EQ(IoLogic_HasLowForksRevInput(), 1);
  // Clears the 9 on input G, so that only input B can satisfy the next check.
  IoLogicBlock = IoLogicRec{};
  IoLogicBlock.SetDevice(1, 9);
  EXPECT_EQ(IoLogic_HasLowForksRevInput(), 1);
}

}  // namespace
