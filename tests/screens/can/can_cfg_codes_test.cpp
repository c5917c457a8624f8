// Vehicle configuration rows and codes: every row round-trips through its
// code, the prefix search finds the first of names that begin alike, odd
// codes find no row, and the presets a row stages.
#include "can_decode_fixture.h"

namespace {

// Reads two data bytes, low byte first; data counts from 0 and data + 1 must still lie within
// Data. Bytes 0x6F, 0xFF give 0xFF6F, which a cast to int16_t turns into -145.
uint16_t Le16At(const CanParamRec& r, int data) { return static_cast<uint16_t>(r.Data[data] | r.Data[data + 1] << 8); }

class CanCfgCodes : public CanDecodeTest {};

TEST_F(CanCfgCodes, EveryRowRoundTripsThroughItsCode) {
  // The rows exist only in the open window, so the checks wait in a step until Run() below.
  UiTest_Then([] {
    const UiHandle d = Ui_ActiveDialog();
    ASSERT_EQ(Ui_ListCount(d, IDC_COMBOBOX_CanDec_VehicleConfig), 27);
    EXPECT_EQ(gCanCfgItemSep, "  ");
    // The high byte stands for the maker, the low byte numbers its models from 1: 0x34 fills rows
    // 2 to 13, 0x3B rows 14 to 18, 0x3C rows 19 to 22, 0x47 rows 23 to 25 and 0x7C the last two.
    // Rows count from 1 here, hence the row - 1.
    const uint16_t kCodes[27] = {0,      0x3401, 0x3402, 0x3403, 0x3404, 0x3405, 0x3406, 0x3407, 0x3408,
                                 0x3409, 0x340A, 0x340B, 0x340C, 0x3B01, 0x3B02, 0x3B03, 0x3B04, 0x3B05,
                                 0x3C01, 0x3C02, 0x3C03, 0x3C04, 0x4701, 0x4702, 0x4703, 0x7C01, 0x7C02};
    for (int row = 1; row <= 27; ++row) {
      SCOPED_TRACE(row);
      EXPECT_EQ(CanCfg_ItemToCode(d, row), kCodes[row - 1]);
      // Row 1 has code 0, which does not lead back to it: the search answers 0 for that code, as
      // checked below.
      if (row > 1) {
        EXPECT_EQ(CanCfg_CodeToItem(d, kCodes[row - 1]), row);
      }
    }
    // Shorter names come first: their codes find their own rows.
    EXPECT_EQ(CanCfg_CodeToItem(d, 0x3401), 2);
    EXPECT_EQ(CanCfg_CodeToItem(d, 0x3C03), 21);
    EXPECT_EQ(CanCfg_CodeToItem(d, 0x7C02), 27);
    // Codes of no row, and a model index past the table.
    for (uint16_t code : {uint16_t{0}, uint16_t{0x1200}, uint16_t{0xB401}, uint16_t{0xFF00}})
      EXPECT_EQ(CanCfg_CodeToItem(d, code), 0) << code;
    // A known maker with a model index that names no model still finds a row, the same one as
    // 0x3B01.
    EXPECT_EQ(CanCfg_CodeToItem(d, 0x3B00), 14);
    EXPECT_EQ(CanCfg_CodeToItem(d, 0x3B80), 14);
    // Row 0 reads the selected row; a row past the list reads as empty.
    Ui_ListSelect(d, IDC_COMBOBOX_CanDec_VehicleConfig, -1);
    EXPECT_EQ(CanCfg_ItemToCode(d, 0), 0);
    EXPECT_EQ(CanCfg_ItemToCode(d, 28), 0);
  });
  Run();
}

// A known maker with an unknown model keeps its high byte and gets a low byte of 0, so "CAT 793"
// gives 0x1200; the lower-case spelling gives 0.
TEST_F(CanCfgCodes, MakerWordsMatchExactlyAndReservedNamesCount) {
  struct Case {
    const char* text;
    uint16_t code;
  };
  const Case cases[] = {{"CAT 793", 0x1200}, {"cat 793", 0},       {"A_zzz1 x", 0x0300}, {"Generic_CAN", 0x3400},
                        {"Z_zzz5", 0xB300},  {"Hyster  Nope", 0x3B00}, {"", 0},          {"No Config", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Set anew for each case, so that the "kept" checks below can tell an untouched value from a
    // reset one.
    gCanCfgMaxSpeedMph = 77;
    gCanSpeedOn = 1;
    EXPECT_EQ(CanCfg_TextToCode(c.text), c.code);
    // The shift binds before the comparison. Cases of these two makers check the code alone.
    if (c.code >> 8 != 0x3B && c.code >> 8 != 0x34) {
      // Nothing beyond the reset: module flag 1, the two presets, the voltages.
      EXPECT_EQ(gCanCfgAppsMsg.MaxSpeedZero, 1u);
      EXPECT_EQ(gCanCfgAppsMsg.CanId, 0u);
      EXPECT_EQ(gCanCfgSpeedMsg.CanId, 0u);
      EXPECT_EQ(gCanCfgApssFaultDelayOn, 1);
      EXPECT_EQ(gCanCfgWideBandSpeedOn, 1);
      EXPECT_EQ(gCanCfgJoyIdleV, 2.5L);
      EXPECT_EQ(gCanCfgMaxSpeedMph, 77) << "kept";
      EXPECT_EQ(gCanSpeedOn, 1) << "kept";
    }
  }
  gCanCfgItemSep = "  ";  // as the vehicle list's filler leaves it
  // The closing separator matters: without it the text would also be a prefix of "Hyundai
  // 1*-BRP-9", the name behind 0x3C01.
  EXPECT_EQ(CanCfg_CodeSearchText(0x3C03), "Hyundai  1*-BRP  ");
}

// Each call stages its preset in the same globals, so the checks after a call hold only until the
// next one.
TEST_F(CanCfgCodes, PresetsOfTheMakers) {
  EXPECT_EQ(CanCfg_TextToCode("Hyster  E30HSD3    (StandUp)"), 0x3B01);
  EXPECT_EQ(gCanCfgAppsMsg.CanId, 0x1A2u);
  EXPECT_EQ(gCanCfgAppsMsg.BitRate, 125);
  EXPECT_EQ(gCanCfgAppsMsg.SamplePointPct, 87);
  EXPECT_EQ(CanMsg_MinRaw(gCanCfgAppsMsg), -100);
  EXPECT_EQ(CanMsg_MaxRaw(gCanCfgAppsMsg), 100);
  EXPECT_EQ(gCanCfgSpeedMsg.CanId, 0x190u);
  EXPECT_EQ(gCanCfgSpeedMsg.A1StartByte, 2u);
  EXPECT_EQ(gCanCfgSpeedMsg.A2StartByte, 4u);
  EXPECT_EQ(gCanCfgMaxSpeedMph, 20);
  // Load ECM makes the speed sensor words from this pair: 250000 / 800 = 312.5 goes out as 312,
  // the multiplier as it is.
  EXPECT_EQ(gCanCfgSpeedDiv, 800);
  EXPECT_EQ(gCanCfgSpeedMul, 1024);
  EXPECT_EQ(gCanCfgInputs[0].CanId, 0x4ACu);
  EXPECT_EQ(static_cast<int16_t>(Le16At(gCanCfgInputs[0], 6)), -145);
  EXPECT_EQ(Le16At(gCanCfgInputs[1], 12), 0x7901);

  EXPECT_EQ(CanCfg_TextToCode("Generic_CAN  Ext-Joystick-2_500k    (SAE J1939-500k)"), 0x340B);
  EXPECT_EQ(gCanCfgAppsMsg.CanId, 0xFDD900u);
  EXPECT_EQ(gCanCfgAppsMsg.BitRate, 500);
  EXPECT_EQ(gCanCfgSpeedMsg.BitRate, 500);

  EXPECT_EQ(CanCfg_TextToCode("Hyundai  1*-BRP-9  (StandUp)"), 0x3C01);
  EXPECT_EQ(gCanCfgAppsMsg.SecondChassisBus, 1u);
  EXPECT_EQ(gCanCfgSpeedMsg.SecondChassisBus, 1u);
  EXPECT_EQ(gCanCfgAppsMsg.CanIdExtended, 1u);
  EXPECT_EQ(gCanCfgAppsMsg.BitRate, 500);
  EXPECT_EQ(CanCfg_TextToCode("Hyundai  1*-BRP    (StandUp, Legacy)"), 0x3C03);
  EXPECT_EQ(gCanCfgAppsMsg.CanId, 0x2B3u);
  // The preset staged just before left a 1 here, so the 0 shows that the flag is rewritten.
  EXPECT_EQ(gCanCfgAppsMsg.CanIdExtended, 0u);
  EXPECT_EQ(gCanCfgAppsMsg.SignedValues, 1u);
  EXPECT_EQ(CanMsg_MinRaw(gCanCfgAppsMsg), -1000);
  EXPECT_EQ(gCanCfgSpeedMsg.BigEndian, 1u);

  EXPECT_EQ(CanCfg_TextToCode("Raymond  86*0_Alt  (Tugger 8610, 8630)"), 0x7C02);
  EXPECT_EQ(gCanCfgSpeedMsg.A1StartByte, 6u);
  // The scale counts in 1/256 steps: 13 / 256 is about 0.051.
  EXPECT_EQ(gCanCfgAppsMsg.ScaleRaw, 13u);
  EXPECT_EQ(CanMsg_MinRaw(gCanCfgAppsMsg), -32767);
  EXPECT_EQ(gCanCfgMaxSpeedMph, 64);

  EXPECT_EQ(CanCfg_TextToCode("Jungheinrich  EZS  (Tugger)"), 0x4703);
  EXPECT_EQ(gCanCfgAppsMsg.DualControls, 1u);
  EXPECT_EQ(gCanCfgAppsMsg.Apps2ReverseBit, 1u);
  EXPECT_EQ(gCanCfgSpeedMsg.CanId, 0x1E9u);
  // The first preset put 0x4AC here; a maker without such inputs must not inherit it.
  EXPECT_EQ(gCanCfgInputs[0].CanId, 0u);
}

}  // namespace
