// The truck catalogue (maker codes, lists, model tables) and the decoding
// of dialect and vehicle codes into the CAN records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/feature_flags.h"
#include "settings/shared_inputs.h"
#include "settings/truck_catalogue.h"

namespace {

// Reads a little-endian field by starting at its last byte: the bytes 83 FF give 0xFF83. The width
// may be at most 4, and the caller must keep the field inside the record.
uint32_t TcGet(const uint8_t* rec, int offset, int width) {
  uint32_t v = 0;
  for (int i = width - 1; i >= 0; --i) v = (v << 8) | rec[offset + i];
  return v;
}
// Record texts are padded with spaces to a fixed width. An all-blank text has no first character
// to start from, so it is answered separately with an empty string.
std::string TcTrim(const std::string& s) {
  const size_t b = s.find_first_not_of(' ');
  return b == std::string::npos ? "" : s.substr(b, s.find_last_not_of(' ') - b + 1);
}
// Fills records with a text no catalogue row has, so an untouched record can be told from one that
// was written or blanked.
VehicleNameRec TcSentinel() { return VehicleName_Make("keep", "keep", "keep"); }

class TruckCatalogueTest : public ::testing::Test {
 protected:
  // The flag is a global that changes the result for one Linde row, so it is cleared on both sides
  // of a test.
  void SetUp() override { gPfArdo_CANSpeedIs9Bit = 0; }
  void TearDown() override { gPfArdo_CANSpeedIs9Bit = 0; }
  std::vector<VehicleNameRec> recs_ = std::vector<VehicleNameRec>(kVehNameRecCount, TcSentinel());
};

TEST_F(TruckCatalogueTest, MakerNamesAndCodes) {
  // The maker sits in the high byte and the low byte is left for the model. Names must match in
  // case: cat gives 0x7800, the same answer as an empty or unknown name.
  const struct { const char* name; uint16_t code; } cases[] = {
      {"CAT", 0x8600},  {"cat", 0x7800},         {"CHL", 0x8700},    {"D_zzz3", 0x9200},
      {"Anhui", 0x7900}, {"Z_zzz3", 0xF700},     {"Crown", 0x8A00},  {"Hyster", 0xA500},
      {"Jungheinrich", 0xAD00}, {"Linde", 0xB700}, {"Mitsubishi", 0xBD00}, {"Raymond", 0xD200},
      {"Yale", 0xF100}, {"", 0x7800},            {"Big Joe", 0x7800},
  };
  for (const auto& c : cases) EXPECT_EQ(Truck_Maker_To_Code(c.name), c.code) << c.name;
  // The low byte is ignored on the way back, so 0xF103 and 0xF100 name the same maker. Codes
  // outside 0x7900 to 0xF7FF give an empty name.
  const struct { int32_t code; const char* name; } back[] = {
      {0xF103, "Yale"}, {0x86FF, "CAT"}, {0x7800, ""}, {0xF800, ""}, {0x7900, "Anhui"}, {0xF7FF, "Z_zzz3"}, {-1, ""},
  };
  for (const auto& b : back) EXPECT_EQ(Truck_Code_To_Maker(b.code), b.name) << std::hex << b.code;
}

TEST_F(TruckCatalogueTest, ListsAndEveryMakerRoundTrips) {
  // The old entry shows that the list is replaced and not appended to.
  std::vector<std::string> main = {"old"}, all;
  // The returned count leaves out the empty string that closes the list: 8 makers, 9 strings.
  EXPECT_EQ(Truck_Main_Makers(main), 8);
  EXPECT_EQ(main, (std::vector<std::string>{"CAT", "Crown", "Hyster", "Jungheinrich", "Linde", "Mitsubishi",
                                            "Raymond", "Yale", ""}));
  ASSERT_EQ(Truck_Maker_List(all), 48);
  ASSERT_EQ(all.size(), 49u);
  EXPECT_EQ(all.front(), "Anhui");
  EXPECT_EQ(all[47], "Yale");
  EXPECT_EQ(all[48], "");
  for (size_t i = 0; i < 48; ++i) {
    EXPECT_NE(all[i], "CHL");
    EXPECT_EQ(all[i].find(' '), std::string::npos) << all[i];
    EXPECT_EQ(Truck_Code_To_Maker(Truck_Maker_To_Code(all[i])), all[i]);
  }
}

TEST_F(TruckCatalogueTest, ListModeFillsEveryRowOfTheMakerOnly) {
  const struct { const char* maker; int rows; } makers[] = {
      {"CAT", 7}, {"Crown", 3}, {"Hyster", 8}, {"Jungheinrich", 6}, {"Linde", 2},
      {"Mitsubishi", 7}, {"Raymond", 1}, {"Yale", 8}, {"Toyota", 0}, {"CHL", 0},
  };
  int total = 0;
  VehSpeedParams speed{};
  speed[0] = 77;
  for (const auto& m : makers) {
    recs_.assign(kVehNameRecCount, TcSentinel());
    // With -1 as the last argument the model byte does not select a row: the whole table is
    // written from record 0 on. Toyota and CHL have maker codes but no rows, so they return 0.
    EXPECT_EQ(Truck_Model_Tables(Truck_Maker_To_Code(m.maker) + 1, speed, gVehFnrParams, recs_, -1), m.rows);
    for (int r = 0; r < m.rows; ++r) EXPECT_EQ(TcTrim(recs_[static_cast<size_t>(r)].Brand), m.maker);
    EXPECT_EQ(recs_[static_cast<size_t>(m.rows)].Brand, TcSentinel().Brand) << m.maker << ": rows past the table stay";
    total += m.rows;
  }
  EXPECT_EQ(total, 42);
  EXPECT_EQ(speed[0], 77) << "list mode touches no value set";
  Truck_Model_Tables(0x8601, speed, gVehFnrParams, recs_, -1);
  // Compared without trimming, so the padding of the model text is checked too.
  EXPECT_EQ(recs_[3].Model, "EC23*N         ");
  EXPECT_EQ(TcTrim(recs_[3].Description), "Cushion, Mars Kai");
  // A span shorter than the table: nothing is written past it.
  std::vector<VehicleNameRec> two(2, TcSentinel());
  // The count is that of the table, 8, even though only two records were filled. A caller must not
  // use it as the number of valid records in a short span.
  EXPECT_EQ(Truck_Model_Tables(0xF101, speed, gVehFnrParams, two, -1), 8);
  EXPECT_EQ(TcTrim(two[1].Model), "GP*0N");
}

TEST_F(TruckCatalogueTest, OneVehicleAndItsNineBitMark) {
  gVehCanParamSets = {};
  // With 1 as the last argument only the vehicle named by the low byte is delivered, at record
  // model minus one. The return value is still the size of the maker's table, here 2.
  EXPECT_EQ(Truck_Model_Tables(0xB701, gVehSpeedParams, gVehFnrParams, recs_, 1), 2);
  EXPECT_EQ(TcTrim(recs_[0].Brand), "Linde");
  EXPECT_EQ(TcTrim(recs_[0].Model), "H40-1204");
  EXPECT_EQ(TcTrim(recs_[0].Description), "NOT Supported!, IC Hydro Static, 9-bit");
  EXPECT_EQ(recs_[0].Description.size(), 45u);
  // The raw values are delivered even while the nine-bit flag is off; here the flag only affects
  // the description. It is Veh_Type_Decode that drops the id and bit rate.
  EXPECT_EQ(gVehSpeedParams, (VehSpeedParams{0x216, 0, 500, 87, 0, 0x7FFF, 0, 4, 0, 0, 0x92, 0, 98, 2048}));
  EXPECT_EQ(gVehFnrParams, (VehFnrParams{0x317, 0, 0, 159, 4, 0, 4, 0, 4, 9}));
  EXPECT_EQ(gVehCanParamSets[2][5], 1) << "profile F's aux ignition set is the default";
  EXPECT_EQ(recs_[1].Brand, TcSentinel().Brand);
  gPfArdo_CANSpeedIs9Bit = 1;
  Truck_Model_Tables(0xB701, gVehSpeedParams, gVehFnrParams, recs_, 1);
  EXPECT_EQ(TcTrim(recs_[0].Description), "IC Hydro Static, 9-bit");
}

TEST_F(TruckCatalogueTest, CodesOutsideATableDeliverTheEmptyRow) {
  // code, expected count, the record written (-1: none)
  const struct { int32_t code; int32_t count; int record; } cases[] = {
      {0xDF01, 0, 0},   // Toyota: no model table
      {0x8608, 7, 7},   // CAT row 8: past the table
      {0x8632, 7, 49},  // row 50: the last record
      {0x8600, 7, -1},  // model 0 names no record
      {0x8633, 7, -1},  // model 51 lies beyond the records
      {0x86FF, 7, -1},
  };
  for (const auto& c : cases) {
    recs_.assign(kVehNameRecCount, TcSentinel());
    // The fives stand for a previous vehicle's values; a code without a row must clear them so
    // that they are not taken for its own.
    gVehSpeedParams.fill(5);
    gVehFnrParams.fill(5);
    gVehCanParamSets[3].fill(5);
    EXPECT_EQ(Truck_Model_Tables(c.code, gVehSpeedParams, gVehFnrParams, recs_, 1), c.count) << std::hex << c.code;
    EXPECT_EQ(gVehSpeedParams, VehSpeedParams{});
    EXPECT_EQ(gVehFnrParams, VehFnrParams{});
    EXPECT_EQ(gVehCanParamSets, VehCanParamSets{});
    for (int r = 0; r < kVehNameRecCount; ++r)
      EXPECT_EQ(recs_[static_cast<size_t>(r)].Brand, r == c.record ? std::string(20, ' ') : TcSentinel().Brand)
          << std::hex << c.code << " record " << std::dec << r;
  }
}

// ---- Decoding ----

class VehTypeDecodeTest : public TruckCatalogueTest {
 protected:
  // Preloads each output with values a decode should not leave behind, so a field that was skipped
  // shows as 0xEE or 7. The FNR record is zeroed instead, apart from the bytes whose old content
  // has to survive.
  void Decode(int32_t code) {
    speed_.fill(0xEE);
    fnr_.fill(0);
    fnr_[15] = 0xAA;  // reserved byte
    // Decoding owns only bits 0 to 2 of this word; the upper five must come back unchanged.
    fnr_[16] = 0xF8;  // flag bits 3-7
    for (auto& p : gVehCanParamRecs) p.fill(0xEE);
    gXds1WideBandSpeedSensorONEnabled = 7;
    gCanSpeedConvDiv = gCanSpeedConvMul = 7;
    // The result is 1 for unknown codes as well, so it cannot be used to tell whether a code was
    // recognised.
    EXPECT_EQ(Veh_Type_Decode(code, speed_, fnr_, recs_), 1);
  }
  uint32_t Sig(int offset, int width = 4) const { return TcGet(speed_.data(), offset, width); }
  uint32_t Fnr(int offset, int width) const { return TcGet(fnr_.data(), offset, width); }
  uint32_t Par(int e, int offset, int width) const { return TcGet(gVehCanParamRecs[static_cast<size_t>(e)].data(), offset, width); }
  CanSignalSpecBytes speed_{};
  CanFnrSpecBytes fnr_{};
};

TEST_F(VehTypeDecodeTest, BuiltInDialects) {
  // code, CanId, ExtId, kbit/s, sample point, big endian, MaxRaw, Scale, start 1, start 2, wide, Hz, mph x 256, FNR max
  const struct { int32_t code; uint32_t id, ext, kbd, pt, be, max, scale, s1, s2, wide, div, mul, mph; } rows[] = {
      {0x101, 0xFE6E00, 1, 250, 87, 0, 0xFFFF, 32, 4, 6, 0, 1228, 25600, 159},
      {0x102, 0xFEF100, 1, 250, 87, 0, 0xFFFF, 32, 1, 1, 0, 1228, 25600, 159},
      {0x201, 0xFE6E00, 1, 500, 87, 0, 0xFFFF, 32, 4, 6, 0, 1228, 25600, 159},
      {0x202, 0xFEF100, 1, 500, 87, 0, 0xFFFF, 32, 1, 1, 0, 1228, 25600, 159},
      {0x301, 0xFE6E00, 1, 500, 87, 0, 0xFFFF, 32, 4, 6, 0, 1228, 25600, 159},
      {0x401, 0x3E9, 0, 500, 81, 1, 0xFFFF, 32, 0, 0, 0, 298, 25600, 655},
      {0x501, 0x201, 0, 500, 87, 1, 0xFFFF, 32, 4, 4, 0, 298, 25600, 655},
      {0x601, 0, 0, 500, 87, 1, 0xFFFF, 32, 0, 0, 0, 0, 0, 0},
      {0x6501, 0x201, 0, 500, 75, 0, 0xFFFF, 32, 0, 0, 0, 7, 3840, 0},
      {0x6601, 0x188, 0, 500, 87, 0, 0x7FFF, 64, 2, 2, 1, 405, 2304, 87},
      {0x6701, 0x1A7, 0, 250, 87, 0, 0x7FFF, 64, 4, 4, 1, 421, 2304, 83},
      {0x6801, 0x181, 0, 500, 87, 0, 0xFFFF, 32, 4, 4, 0, 521, 3072, 45},
      {0x6901, 0xFEF100, 1, 250, 87, 0, 0xFFFF, 32, 1, 1, 0, 184, 3840, 159},
      {0x6A01, 0xFEF100, 1, 500, 87, 0, 0xFFFF, 32, 1, 1, 0, 184, 3840, 159},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.code);
    Decode(r.code);
    EXPECT_NE(ChassisCan_DialectName(r.code), nullptr);
    EXPECT_EQ(Sig(0), r.id);
    EXPECT_EQ(Sig(4), r.ext);
    EXPECT_EQ(Sig(8, 2), r.kbd);
    EXPECT_EQ(Sig(10, 2), r.pt);
    EXPECT_EQ(Sig(12), r.be);
    EXPECT_EQ(Sig(16), 0u);
    EXPECT_EQ(Sig(20), r.scale);
    EXPECT_EQ(Sig(36), r.s1);
    EXPECT_EQ(Sig(40), r.s2);
    EXPECT_EQ(Sig(44), 2u);
    EXPECT_EQ(Sig(48), 0u);
    EXPECT_EQ(Sig(52), 0u);
    EXPECT_EQ(Sig(56), r.max);
    // A spot check far behind the last used field, which held 0xEE before the call.
    EXPECT_EQ(Sig(148), 0u) << "the rest of the record is cleared";
    // Only 0x6601 and 0x6701 set this global; the other rows must put it back to 0 from the
    // preloaded 7.
    EXPECT_EQ(gXds1WideBandSpeedSensorONEnabled, static_cast<int32_t>(r.wide));
    EXPECT_EQ(gCanSpeedConvDiv, r.div);
    EXPECT_EQ(gCanSpeedConvMul, r.mul);
    EXPECT_EQ(Fnr(2, 2), r.mph);
    EXPECT_EQ(fnr_[15], 0xAA);
    const bool generic = r.code == 0x6901 || r.code == 0x6A01;
    // Bit 0 switches FNR on, bit 1 marks bit positions as opposed to values, and bit 2 marks the
    // neutral entry as used. Generic rows end with 0xF9, and the others, which have no FNR, with
    // 0xFE.
    EXPECT_EQ(Fnr(16, 2), 0xF8u | (generic ? 1u : 2u | 4u)) << "neutral bit 125 of the generic rows is unused";
    EXPECT_EQ(Par(0, 0, 4), generic ? 0xF00B00u : 0u);
    EXPECT_EQ(recs_[0].Brand, std::string(20, ' ')) << "a built-in code blanks record 0";
  }
  EXPECT_EQ(ChassisCan_DialectName(0x103), nullptr);
}

TEST_F(VehTypeDecodeTest, GenericDialectsCarryTheirFnrAndParameterSets) {
  Decode(0x6A01);
  EXPECT_EQ(Fnr(4, 4), 0xF00500u);
  EXPECT_EQ(fnr_[0], 126);
  EXPECT_EQ(fnr_[1], 124);
  EXPECT_EQ(Fnr(8, 2), 3u);
  EXPECT_EQ(fnr_[14], 125);
  // Steering angle: offset -125 as 16 bits, bit 3 of the flags set.
  EXPECT_EQ(Par(0, 10, 2), 0xFF83u);
  EXPECT_EQ(Par(0, 12, 2), static_cast<uint16_t>(-32000));
  // 0x8D includes bit 3 (value 8), set because the offset is negative.
  EXPECT_EQ(Par(0, 16, 2), 0x8Du);
  EXPECT_EQ(Par(2, 0, 4), 0xFEF700u);
  EXPECT_EQ(Par(2, 6, 1), 0u) << "aux ignition value 3 is 0 in the generic rows";
  EXPECT_EQ(Par(3, 16, 2), 0x80u);
  EXPECT_EQ(Par(5, 8, 2), 1024u);
}

TEST_F(VehTypeDecodeTest, CatalogueVehicles) {
  Decode(0xA501);  // Hyster "H3*A": profile E
  EXPECT_EQ(Sig(0), 0xFEF100u);
  EXPECT_EQ(gCanSpeedConvDiv, 151);
  EXPECT_EQ(gCanSpeedConvMul, 3153);
  EXPECT_EQ(TcTrim(recs_[0].Model), "H3*A");
  EXPECT_EQ(Par(2, 4, 1), 6u);
  EXPECT_EQ(Par(2, 7, 1), 2u);
  EXPECT_EQ(Par(2, 8, 2), 410u);
  EXPECT_EQ(Par(3, 16, 2), 0xA1u);
  // Crown "F8K2": profile C. Bit 3 of the flags follows the sign of the
  // offset, not the table's flags.
  Decode(0x8A02);
  EXPECT_EQ(Sig(12), 1u);
  EXPECT_EQ(Par(1, 10, 2), 4u);
  // The offset of 4 is positive, so bit 3 is clear in the low byte 0x01. The upper byte carries
  // data too, so the flags have to be read as 16 bits.
  EXPECT_EQ(Par(1, 16, 2), 0x7F01u);
  EXPECT_EQ(Fnr(16, 2), 0xF8u | 1u | 4u) << "FNR on, values not bits, neutral bit 5 used";
  // Raymond "7500": the spare set's flags as 16 bits.
  Decode(0xD201);
  EXPECT_EQ(Par(1, 16, 2), 0xC901u);
  EXPECT_EQ(Par(2, 8, 2), 1u) << "a default set keeps a scale of 1";
}

TEST_F(VehTypeDecodeTest, LindeNineBitBothWays) {
  // The flag is read at each decode, so the same code gives both results below without any other
  // setup.
  gPfArdo_CANSpeedIs9Bit = 1;
  Decode(0xB701);
  EXPECT_EQ(Sig(0), 0x216u);
  EXPECT_EQ(Sig(8, 2), 500u);
  EXPECT_EQ(Sig(44), 2u);
  EXPECT_EQ(Sig(48), 9u);
  EXPECT_EQ(Sig(20), 4u);
  EXPECT_EQ(TcTrim(recs_[0].Description), "IC Hydro Static, 9-bit");
  gPfArdo_CANSpeedIs9Bit = 0;
  Decode(0xB701);
  // With the flag off the row has no usable signal: id and bit rate become 0, while starts, width
  // and scale fall back to 9, 1 and 1. Maximum and sample point are kept, so a nonzero record does
  // not mean a supported vehicle.
  EXPECT_EQ(Sig(0), 0u);
  EXPECT_EQ(Sig(8, 2), 0u);
  EXPECT_EQ(Sig(10, 2), 87u) << "the sample point stays";
  EXPECT_EQ(Sig(36), 9u);
  EXPECT_EQ(Sig(40), 9u);
  EXPECT_EQ(Sig(44), 1u);
  EXPECT_EQ(Sig(48), 0u);
  EXPECT_EQ(Sig(56), 0x7FFFu);
  EXPECT_EQ(Sig(20), 1u);
  // Searching backwards from position 0 can only match at the very start, which makes this a
  // prefix test.
  EXPECT_EQ(TcTrim(recs_[0].Description).rfind("NOT Supported!, ", 0), 0u);
  // The other Linde row is not 9-bit.
  Decode(0xB702);
  EXPECT_EQ(Sig(0), 0x526u);
}

TEST_F(VehTypeDecodeTest, UnknownCodesGiveZeroRecords) {
  // In order: no code, an unused number of a built-in dialect, the code for no maker, a maker
  // without a table, and a CAT row past its table.
  for (int32_t code : {0, 0x103, 0x7800, 0xDF01, 0x8608}) {
    SCOPED_TRACE(code);
    Decode(code);
    for (uint8_t b : speed_) ASSERT_EQ(b, 0);
    EXPECT_EQ(Fnr(0, 2), 0u);
    EXPECT_EQ(Fnr(4, 4), 0u);
    // The FNR flags are the exception to the zeros: bits 1 and 2 keep their defaults and only bit
    // 0, FNR on, is clear.
    EXPECT_EQ(Fnr(16, 2), 0xF8u | 2u | 4u);
    for (const auto& p : gVehCanParamRecs)
      for (uint8_t b : p) ASSERT_EQ(b, 0);
    EXPECT_EQ(gXds1WideBandSpeedSensorONEnabled, 0);
    // A divisor of 0 is a regular result for unknown codes, and for dialect 0x601 too, so code
    // that converts speeds must test it before dividing.
    EXPECT_EQ(gCanSpeedConvDiv, 0);
    EXPECT_EQ(gCanSpeedConvMul, 0);
  }
}

}  // namespace
