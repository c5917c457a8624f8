// The CAN analysis decoder: values, squares and state texts per CAN type
// from the scale tables, the remembered engine-speed format byte, a load
// that leaves nothing of the type loaded before, and the VIN's grouping.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <utility>

#include "screens/telematics/can_analysis.h"
#include "settings/telematics_settings.h"

namespace {

using Frame = std::array<uint8_t, 129>;

// Builds a reply in which each byte not listed is 0, so a test names just the bytes it is about.
// The indexes are not checked and must stay within 0 to 128; of two pairs with the same index the
// later one wins.
Frame With(std::initializer_list<std::pair<int, uint8_t>> bytes) {
  Frame f{};
  for (auto [k, v] : bytes) f[k] = v;
  return f;
}

class CanDecode : public ::testing::Test {
 protected:
  // The format byte is a global that outlives a test and steers the next Generic load, so each
  // test starts from 0 whatever the one before it left there.
  void SetUp() override { gCanAnalysisFormatByte = 0; }
};

// Each case loads the scales of its type, decodes one frame and compares a single row, both the
// text with three decimals and the square. Many cases come in pairs around a limit, so a limit or
// factor that shifts slightly turns one of the two.
TEST_F(CanDecode, ValuesAndSquaresPerCanType) {
  struct Case {
    CanType type;
    uint8_t formatByte;
    // The lists are not copies: each refers to an array that lives as long as the table below,
    // because the table is brace-initialised in place. A Case copied out of this test would be
    // left with a dangling list.
    std::initializer_list<std::pair<int, uint8_t>> bytes;
    CanValueRow row;
    const char* text;
    bool green;
  };
  // Values of several bytes come low byte first: 0xFF, 0xFA is 0xFAFF = 64,255 counts, and 64,255
  // x 0.125 gives 8031.875; 0xE8, 0x03 is 1,000. The hour meter's text depends on a
  // single-precision 0.05: 4,294,967,295 counts x an exact 0.05 would be 214748364.750, and the
  // rounding of the factor adds the missing 3.2.
  const Case cases[] = {
      // SAE J1939 engine speed at its limit and one count above.
      {CanType_SaeJ1939, 0, {{11, 0xFF}, {12, 0xFA}}, CanV_EngineSpeed, "8031.875", true},
      {CanType_SaeJ1939, 0, {{11, 0x00}, {12, 0xFB}}, CanV_EngineSpeed, "8032.000", false},
      // Coolant: offset -40, limit 210.
      {CanType_SaeJ1939, 0, {}, CanV_CoolantTemp, "-40.000", true},
      {CanType_SaeJ1939, 0, {{5, 250}}, CanV_CoolantTemp, "210.000", true},
      {CanType_SaeJ1939, 0, {{5, 251}}, CanV_CoolantTemp, "211.000", false},
      // The fuel level's single-precision 0.4 lifts 250 counts above 100;
      // the throttle's extended 0.4 does not.
      {CanType_SaeJ1939, 0, {{9, 250}}, CanV_FuelLevel, "100.000", false},
      {CanType_SaeJ1939, 0, {{9, 249}}, CanV_FuelLevel, "99.600", true},
      {CanType_SaeJ1939, 0, {{19, 250}}, CanV_Throttle, "100.000", true},
      {CanType_SaeJ1939, 0, {{15, 0xFF}, {16, 0xFF}, {17, 0xFF}, {18, 0xFF}}, CanV_HourMeter, "214748367.950", false},
      {CanType_SaeJ1939, 0, {{21, 0xE8}, {22, 0x03}}, CanV_BatteryVoltage, "50.000", true},
      // Generic engine speed follows the format byte.
      {CanType_Generic, 1, {{11, 0xE8}, {12, 0x03}}, CanV_EngineSpeed, "125.000", true},
      {CanType_Generic, 0, {{11, 0xE8}, {12, 0x03}}, CanV_EngineSpeed, "3125.000", true},
      {CanType_Generic, 2, {{11, 0xE8}, {12, 0x03}}, CanV_EngineSpeed, "3125.000", true},
      {CanType_Generic, 0, {}, CanV_TransTemp, "0.000", true},
      {CanType_Generic, 0, {{7, 1}}, CanV_TransTemp, "100.000", false},
      {CanType_Generic, 0, {{43, 1}}, CanV_OilPressure, "40.000", false},
      {CanType_Generic, 0, {{44, 1}}, CanV_CoolantLevel, "50.000", false},
      {CanType_Generic, 0, {{5, 0}}, CanV_CoolantTemp, "-50.000", true},
      // Rows a type does not provide: 0.000 on red, whatever the reply holds.
      {CanType_Generic, 0, {{25, 0x10}}, CanV_SteeringAngle, "0.000", false},
      {CanType_Generic, 0, {{9, 100}}, CanV_FuelLevel, "0.000", false},
      {CanType_HsGmlan, 0, {{15, 10}}, CanV_HourMeter, "0.000", false},
      {CanType_HsGmlan, 0, {{13, 0x00}, {14, 0x80}}, CanV_LandSpeed, "327.680", true},
      {CanType_HsGmlan, 0, {{11, 0xFC}, {12, 0xFF}}, CanV_EngineSpeed, "16383.000", true},
  };
  for (const Case& c : cases) {
    // This must come before the load, which picks the Generic engine-speed scale from the global:
    // 1,000 counts read 125.000 with format 1 and 3125.000 with 0 or 2.
    gCanAnalysisFormatByte = c.formatByte;
    CanAnalysis_LoadScales(c.type);
    Frame f = With(c.bytes);
    // A Generic decode copies byte 23 into the global, so the frame carries the same format the
    // scales were loaded with.
    f[23] = c.formatByte;
    const CanSampleRows rows = CanAnalysis_DecodeSample(f.data());
    EXPECT_EQ(rows.ValueText[c.row], c.text) << "type " << int(c.type) << " row " << int(c.row);
    EXPECT_EQ(rows.ValueOk[c.row], c.green) << "type " << int(c.type) << " row " << int(c.row);
  }
}

// The decoder writes the format byte and the load reads it, so a changed format takes effect one
// load later. Here the scale is loaded for format 1 while the sample brings 7.
TEST_F(CanDecode, AGenericSampleRemembersTheFormatByteButKeepsTheScale) {
  gCanAnalysisFormatByte = 1;
  CanAnalysis_LoadScales(CanType_Generic);
  Frame f = With({{11, 0xE8}, {12, 0x03}, {23, 7}});
  EXPECT_EQ(CanAnalysis_DecodeSample(f.data()).ValueText[CanV_EngineSpeed], "125.000");
  EXPECT_EQ(gCanAnalysisFormatByte, 7);
  // The global is already 7 at this point, yet the second decode still uses 0.125 per count; a
  // decoder that looked at the global itself would give 3125.000.
  EXPECT_EQ(CanAnalysis_DecodeSample(f.data()).ValueText[CanV_EngineSpeed], "125.000") << "no reload by a sample";
  // This load sees the remembered 7, which like 0 and 2 selects 3.125 per count: 1,000 x 3.125 =
  // 3125.000.
  CanAnalysis_LoadScales(CanType_Generic);
  EXPECT_EQ(CanAnalysis_DecodeSample(f.data()).ValueText[CanV_EngineSpeed], "3125.000");
}

// A load starts from nothing: Ford after SAE J1939 shows every row 0.000 on
// red, and HS GMLAN's unset rows do not keep J1939's scales.
TEST_F(CanDecode, ALoadLeavesNothingOfTheTypeLoadedBefore) {
  Frame f{};
  // Nonzero bytes in the value and state range make a leftover scale visible, since an all-zero
  // frame could read 0.000 with the wrong scale too. The range ends just before the VIN, which
  // starts at byte 59.
  for (int k = 5; k <= 58; ++k) f[k] = 0x11;
  CanAnalysis_LoadScales(CanType_SaeJ1939);
  const CanSampleRows j1939 = CanAnalysis_DecodeSample(f.data());
  // Shows that this frame does give a reading under J1939, so the zeros expected further down come
  // from the load and not from the data.
  EXPECT_EQ(j1939.ValueText[CanV_Odometer], "889589.650");
  CanAnalysis_LoadScales(CanType_Ford);
  const CanSampleRows ford = CanAnalysis_DecodeSample(f.data());
  for (int r = 0; r < kCanValueRows; ++r) {
    EXPECT_EQ(ford.ValueText[r], "0.000") << r;
    EXPECT_FALSE(ford.ValueOk[r]) << r;
  }
  for (int r = 0; r < kCanStatusRows; ++r)
    EXPECT_EQ(ford.StatusText[r], r == CanS_FuelLine ? "N/A" : "N/C") << "Ford defines no state limit: " << r;
  // J1939 is loaded again because Ford has just cleared the rows; loading HS GMLAN straight after
  // Ford would pass even if a load kept old scales.
  CanAnalysis_LoadScales(CanType_SaeJ1939);
  CanAnalysis_LoadScales(CanType_HsGmlan);
  const CanSampleRows gmlan = CanAnalysis_DecodeSample(f.data());
  for (CanValueRow r : {CanV_TransTemp, CanV_BatteryVoltage, CanV_Odometer, CanV_FuelUsed, CanV_IdleTime,
                        CanV_CoolantLevel, CanV_EngineOilLevel, CanV_TransFluidLevel}) {
    EXPECT_EQ(gmlan.ValueText[r], "0.000") << r;
    EXPECT_FALSE(gmlan.ValueOk[r]) << r;
  }
}

// Each case sets one byte and reads one state row. The highest valid value depends on the type:
// gear 20 is still "F 20" for J1939, while 11 is already "N/C" for Generic and HS GMLAN. A brake
// pedal value of 2 is "N/C" for J1939 but "OFF" for HS GMLAN, where 255 gives "N/C".
TEST_F(CanDecode, StateTexts) {
  struct Case {
    CanType type;
    int byte;
    uint8_t value;
    CanStatusRow row;
    const char* text;
  };
  const Case cases[] = {
      {CanType_SaeJ1939, 52, 0, CanS_Gear, "Neutral"},
      {CanType_SaeJ1939, 52, 3, CanS_Gear, "F 03"},
      {CanType_SaeJ1939, 52, 20, CanS_Gear, "F 20"},
      {CanType_SaeJ1939, 52, 21, CanS_Gear, "N/C"},
      {CanType_Generic, 52, 10, CanS_Gear, "F 10"},
      {CanType_Generic, 52, 11, CanS_Gear, "N/C"},
      {CanType_HsGmlan, 52, 11, CanS_Gear, "N/C"},
      {CanType_Generic, 49, 0, CanS_SeatBelt, "OFF"},
      {CanType_Generic, 49, 1, CanS_SeatBelt, "Buckled"},
      {CanType_Generic, 49, 2, CanS_SeatBelt, "N/C"},
      {CanType_SaeJ1939, 48, 1, CanS_SeatSwitch, "Seated"},
      {CanType_SaeJ1939, 57, 1, CanS_BrakePedal, "Pressed"},
      {CanType_SaeJ1939, 57, 2, CanS_BrakePedal, "N/C"},
      {CanType_HsGmlan, 57, 2, CanS_BrakePedal, "OFF"},
      {CanType_HsGmlan, 57, 254, CanS_BrakePedal, "OFF"},
      {CanType_HsGmlan, 57, 255, CanS_BrakePedal, "N/C"},
      {CanType_HsGmlan, 53, 1, CanS_CheckEngine, "ON"},
      {CanType_HsGmlan, 56, 1, CanS_InchingPedal, "Pressed"},
      {CanType_Generic, 50, 0, CanS_AirCleaner, "OK"},
      {CanType_Generic, 50, 1, CanS_AirCleaner, "Fault"},
      {CanType_Generic, 50, 2, CanS_AirCleaner, "N/C"},
      {CanType_Generic, 55, 1, CanS_BrakeOilLow, "Fault"},
      {CanType_Generic, 54, 0, CanS_LpgPressure, "OK"},
      // The fuel line alarm has no byte in the reply: never a state.
      {CanType_Generic, 47, 1, CanS_FuelLine, "N/A"},
      {CanType_Generic, 51, 0, CanS_FuelLine, "N/A"},
  };
  for (const Case& c : cases) {
    CanAnalysis_LoadScales(c.type);
    const Frame f = With({{c.byte, c.value}});
    EXPECT_EQ(CanAnalysis_DecodeSample(f.data()).StatusText[c.row], c.text)
        << "type " << int(c.type) << " byte " << c.byte << " = " << int(c.value);
  }
}

// Places the text from byte 59 on and leaves zeros behind it. The length is not checked: the frame
// has room for 129 - 59 = 70 characters.
Frame VinFrame(const std::string& vin) {
  Frame f{};
  for (size_t k = 0; k < vin.size(); ++k) f[59 + k] = static_cast<uint8_t>(vin[k]);
  return f;
}

// Separators in the received text are dropped and the rest is grouped in fours, with a leading 1
// standing alone: "1ABCD-EFGH/..." becomes "1-ABCD-EFGH-...". HS GMLAN puts the 1 in front itself,
// so even an empty text shows "1" on green, whereas for Generic an empty or blank text is red.
TEST_F(CanDecode, VinGroupsAndItsSquare) {
  struct Case {
    CanType type;
    const char* received;
    // The reply length bounds what is read, although the frame behind it is always 129 bytes: 91
    // leaves 32 characters, 64 leaves 5 ("1ABCD", shown as "1-ABCD") and 59 leaves none.
    size_t frameLen;
    const char* shown;
    bool green;
  };
  const Case cases[] = {
      {CanType_Generic, "1ABCD-EFGH/JKLMNPRS", 91, "1-ABCD-EFGH-JKLM-NPRS", true},
      {CanType_Generic, "ABCDEFGHJKLMNPRS", 91, "ABCD-EFGH-JKLM-NPRS", true},
      {CanType_Generic, "AB+C*D:E;F,G.H?", 91, "ABCD-EFGH", true},
      {CanType_Generic, "", 91, "", false},
      {CanType_Generic, "   ", 91, "   ", false},
      {CanType_HsGmlan, "", 91, "1", true},
      {CanType_HsGmlan, "ABCDEFGHJKLMNPRS", 91, "1-ABCD-EFGH-JKLM-NPRS", true},
      // At most 32 characters, and only what the reply carries.
      {CanType_Generic, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ", 129, "0123-4567-89AB-CDEF-GHIJ-KLMN-OPQR-STUV", true},
      {CanType_Generic, "1ABCDEFGHJKLMNPRS", 64, "1-ABCD", true},
      {CanType_Generic, "1ABCDEFGHJKLMNPRS", 59, "", false},
  };
  for (const Case& c : cases) {
    const Frame f = VinFrame(c.received);
    const CanVin vin = CanAnalysis_FormatVin(f.data(), c.frameLen, c.type);
    EXPECT_EQ(vin.Text, c.shown) << c.received;
    EXPECT_EQ(vin.Ok, c.green) << c.received;
  }
}

// The flags are added one by one and never cleared, so each step also proves a precedence: Generic
// wins over J1939, J1939 over HS GMLAN and HS GMLAN over Ford. With no flag set the type is
// Generic.
TEST_F(CanDecode, TheTypeOfACopyAndItsName) {
  TelematicsSettings t;
  EXPECT_EQ(Can_TypeOf(t), CanType_Generic);
  t.CANFordSelected = 1;
  EXPECT_EQ(Can_TypeOf(t), CanType_Ford);
  t.CANHSGMLANSelected = 1;
  EXPECT_EQ(Can_TypeOf(t), CanType_HsGmlan);
  t.CANSAEJ1939Selected = 1;
  EXPECT_EQ(Can_TypeOf(t), CanType_SaeJ1939);
  t.CANGenericSelected = 1;
  EXPECT_EQ(Can_TypeOf(t), CanType_Generic);
  // The names share one width of 11 characters, so a new or changed name has to be padded or cut
  // to it.
  for (CanType type : {CanType_Generic, CanType_SaeJ1939, CanType_HsGmlan, CanType_Ford})
    EXPECT_EQ(std::string(Can_TypeName(type)).size(), 11u);
}

}  // namespace
