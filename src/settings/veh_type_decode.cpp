// The built-in chassis CAN dialects and Veh_Type_Decode: a dialect or
// catalogue vehicle code into the CAN records the speed-control module is
// programmed with (settings/truck_catalogue.h).
#include <algorithm>
#include <string_view>

#include "settings/feature_flags.h"
#include "settings/shared_inputs.h"
#include "settings/truck_catalogue.h"

// Turns a vehicle code into packed CAN records in two stages. The code first selects number sets,
// from the dialect table here or from the truck catalogue, and these land in the gVeh... globals.
// The pack functions then write them as little-endian fields at fixed offsets: speed and FNR into
// the caller's records, the parameter sets into gVehCanParamRecs. The speed conversion pair
// bypasses the records and is published in globals of its own.
uint16_t gCanSpeedConvDiv = 0;
uint16_t gCanSpeedConvMul = 0;
std::array<CanParamSpecBytes, kVehParamSets> gVehCanParamRecs{};

namespace {

struct Dialect {
  ChassisCanDialectName name;
  VehSpeedParams speed;
  int32_t maxSpeedMph;  // FNR value 3
  bool generic;         // also carries the generic FNR and parameter sets
};

// Fills in what the J1939 entries share: extended identifier, sample point 87, raw range 0 to
// 0xFFFF, scale 32 and a two-byte value. The position in the list is the index PackSpeed reads, so
// the order must stay.
constexpr VehSpeedParams J1939(int32_t id, int32_t kbd, int32_t start1, int32_t start2, int32_t hz, int32_t mul) {
  return {id, 1, kbd, 87, 0, 0xFFFF, 0, 32, start1, start2, 2, 0, hz, mul};
}

const Dialect kDialects[] = {
    {{0x101, "CAN, SAE-J1939", "CAN+, SAE-J1939"}, J1939(0xFE6E00, 250, 4, 6, 1228, 25600), 159, false},
    {{0x102, nullptr, "CAN+, SAE-J1939_Alt"}, J1939(0xFEF100, 250, 1, 1, 1228, 25600), 159, false},
    {{0x201, "CAN, SAE-J1939-500k", "CAN+, SAE-J1939-500k"}, J1939(0xFE6E00, 500, 4, 6, 1228, 25600), 159, false},
    {{0x202, nullptr, "CAN+, SAE-J1939-500k_Alt"}, J1939(0xFEF100, 500, 1, 1, 1228, 25600), 159, false},
    {{0x301, "CAN, GM/Isuzu Gas J1939-500k", "CAN+, GM/Isuzu Gas J1939-500k"},
     J1939(0xFE6E00, 500, 4, 6, 1228, 25600), 159, false},
    {{0x401, "CAN, GM LAN (Hi-Spd)", nullptr}, {0x3E9, 0, 500, 81, 1, 0xFFFF, 0, 32, 0, 0, 2, 0, 298, 25600}, 655,
     false},
    {{0x501, "CAN, FORD", nullptr}, {0x201, 0, 500, 87, 1, 0xFFFF, 0, 32, 4, 4, 2, 0, 298, 25600}, 655, false},
    {{0x601, "CAN, DODGE", nullptr}, {0, 0, 500, 87, 1, 0xFFFF, 0, 32, 0, 0, 2, 0, 0, 0}, 0, false},
    {{0x6501, "CAN, CAT - IC", nullptr}, {0x201, 0, 500, 75, 0, 0xFFFF, 0, 32, 0, 0, 2, 0, 7, 3840}, 0, false},
    {{0x6601, "CAN, CROWN - Man up, JS", nullptr}, {0x188, 0, 500, 87, 0, 0x7FFF, 0, 64, 2, 2, 2, 1, 405, 2304}, 87,
     false},
    {{0x6701, "CAN, RAYMOND - Man up, JS", nullptr}, {0x1A7, 0, 250, 87, 0, 0x7FFF, 0, 64, 4, 4, 2, 1, 421, 2304},
     83, false},
    {{0x6801, "CAN, LINDE - H45T, HydroStatic - IC", nullptr},
     {0x181, 0, 500, 87, 0, 0xFFFF, 0, 32, 4, 4, 2, 0, 521, 3072}, 45, false},
    {{0x6901, "CAN, Generic - SAE-J1939, Generic", "CAN+, Generic - SAE-J1939, Generic"},
     J1939(0xFEF100, 250, 1, 1, 184, 3840), 159, true},
    {{0x6A01, "CAN, Generic - SAE-J1939-500k, Generic", "CAN+, Generic - SAE-J1939-500k, Generic"},
     J1939(0xFEF100, 500, 1, 1, 184, 3840), 159, true},
};

// This set replaces the whole FNR array, including the maximum speed just stored in entry 3, so it
// has to carry the 159 of the generic dialects itself.
constexpr VehFnrParams kGenericFnr = {0xF00500, 126, 124, 159, 3, 0, 0, 0, 0, 125};
constexpr VehCanParamSets kGenericParams = {{
    {0xF00B00, 0, 0, 0, 2, 1, -125, -32000, 32000, 0x8D},
    {0xFD1600, 0, 0, 0, 1, 0, 1, 2, 0, 0x2481},
    {0xFEF700, 6, 4, 0, 2, 410, 0, 0, 0, 0x80},
    {0xFEF100, 0, 3, 0, 1, 2, 4, 0, 0, 0x80},
    {0xF00100, 1, 0, 0, 1, 3277, 0, 0, 0, 0x80},
    {0xF00400, 3, 0, 0, 2, 1024, 0, 0, 0, 0x80},
}};

// The result points into the static table and stays valid; a code without an entry gives null.
const Dialect* FindDialect(int32_t code) {
  for (const Dialect& d : kDialects)
    if (d.name.code == code) return &d;
  return nullptr;
}

// Little-endian fields of the byte records.
void Set(uint8_t* rec, int offset, int width, int32_t v) {
  // Unsigned shifts give the two's complement bytes of a negative value: -125 in two bytes is
  // stored as 0x83, 0xFF. Bytes beyond width are cut off.
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < width; ++i) rec[offset + i] = static_cast<uint8_t>(u >> (8 * i));
}
uint32_t Get(const uint8_t* rec, int offset, int width) {
  uint32_t v = 0;
  for (int i = width - 1; i >= 0; --i) v = (v << 8) | rec[offset + i];
  return v;
}

bool EndsNineBit(const std::string& descr) {
  constexpr std::string_view kNineBit = ", 9-bit";
  const size_t last = descr.find_last_not_of(' ');
  // Trailing blanks do not count, and an empty or blank text ends here. The length test keeps the
  // subtraction below from wrapping: in "Truck, 9-bit  " last is 11, so the comparison starts at
  // 12 - 7 = 5.
  if (last == std::string::npos || last + 1 < kNineBit.size()) return false;
  return descr.compare(last + 1 - kNineBit.size(), kNineBit.size(), kNineBit) == 0;
}

// The speed-signal record from the speed set (CanSignalSpec offsets).
void PackSpeed(const VehSpeedParams& v, CanSignalSpecBytes& rec) {
  // Clears the offsets no field below covers, such as 16 to 19 and 24 to 35, so nothing of the
  // record's earlier contents survives.
  rec.fill(0);
  uint8_t* p = rec.data();
  Set(p, 0, 4, v[0]);    // CanId
  Set(p, 4, 4, v[1]);    // ExtId
  Set(p, 8, 2, v[2]);    // BaudKbd
  Set(p, 10, 2, v[3]);   // SamplePtPct
  Set(p, 12, 4, v[4]);   // BigEndian
  Set(p, 20, 4, v[7]);   // Scale
  Set(p, 36, 4, v[8]);   // StartByte1
  Set(p, 40, 4, v[9]);   // StartByte2
  // Entry 10 packs two lengths: the low four bits are whole bytes, the next four extra bits. The
  // tables' 2 means two bytes and no bits.
  Set(p, 44, 4, v[10] & 0x0F);         // ByteLen
  Set(p, 48, 4, (v[10] >> 4) & 0x0F);  // BitLen
  // The set holds the maximum (entry 5) before the minimum (entry 6), the reverse of the record.
  Set(p, 52, 4, v[6]);   // MinRaw
  Set(p, 56, 4, v[5]);   // MaxRaw
}

// A module that cannot take a 9-bit speed value gets a record that reads
// nothing the vehicle sends.
void NineBitFallback(CanSignalSpecBytes& rec) {
  uint8_t* p = rec.data();
  for (int offset : {0, 4, 12}) Set(p, offset, 4, 0);  // CanId, ExtId, BigEndian
  Set(p, 8, 2, 0);                                     // BaudKbd; SamplePtPct stays
  // A classic CAN frame has at most eight data bytes, so start byte 9 lies past them.
  Set(p, 36, 4, 9);
  Set(p, 40, 4, 9);
  Set(p, 44, 4, 1);
  Set(p, 48, 4, 0);
  Set(p, 56, 4, 0x7FFF);
  Set(p, 52, 4, 0);
  Set(p, 20, 4, 1);
}

// The FNR record (CanFnrSpec offsets); the reserved byte and the flag bits
// above 2 keep their contents.
void PackFnr(const VehFnrParams& v, CanFnrSpecBytes& rec) {
  uint8_t* p = rec.data();
  Set(p, 0, 1, v[1]);   // Fwd1Value
  Set(p, 1, 1, v[2]);   // Rev1Value
  Set(p, 2, 2, v[3]);   // MaxSpeedMph
  Set(p, 4, 4, v[0]);   // FnrCanId
  Set(p, 8, 2, v[4]);   // FnrByte
  for (int k = 0; k < 4; ++k) Set(p, 10 + k, 1, v[static_cast<size_t>(5 + k)]);  // Fwd1 .. Rev2 bits
  Set(p, 14, 1, v[9]);  // NeutralBit
  // The record is not cleared first, so the caller's flag bits from 3 up pass through; bits 0 to 2
  // are worked out anew. An all-zero set gives 6, the generic set gives 1, as its neutral value
  // 125 is not below 8.
  uint32_t flags = Get(p, 16, 2) & ~0x7u;
  if (v[0] != 0) flags |= 1u;
  // Only the low bytes are tested because only they are stored above.
  if ((v[1] & 0xFF) == 0 && (v[2] & 0xFF) == 0) flags |= 2u;
  if (v[9] < 8) flags |= 4u;
  Set(p, 16, 2, static_cast<int32_t>(flags));
}

// One CAN parameter record (CanParamSpec offsets); bit 3 of the flags
// tells a negative offset.
void PackParam(const VehParamSet& v, CanParamSpecBytes& rec) {
  uint8_t* p = rec.data();
  Set(p, 0, 4, v[0]);
  for (int k = 0; k < 4; ++k) Set(p, 4 + k, 1, v[static_cast<size_t>(1 + k)]);
  Set(p, 8, 2, v[5]);
  Set(p, 10, 2, v[6]);
  Set(p, 12, 2, v[7]);
  Set(p, 14, 2, v[8]);
  // The sign of the offset decides bit 3, whatever the table says: -125 with 0x8D keeps 0x8D,
  // while an offset of 0 would turn it into 0x85.
  const int32_t flags = v[6] < 0 ? (v[9] | 0x8) : (v[9] & ~0x8);
  Set(p, 16, 2, flags);
}

}  // namespace

const ChassisCanDialectName* ChassisCan_DialectName(int32_t code) {
  const Dialect* d = FindDialect(code);
  return d != nullptr ? &d->name : nullptr;
}

// The order of the steps matters: the sets are filled before they are packed, and the 9-bit check
// follows PackSpeed because it overwrites that record.
int32_t Veh_Type_Decode(int32_t code, CanSignalSpecBytes& speed, CanFnrSpecBytes& fnr,
                        std::span<VehicleNameRec> records) {
  // 1.
  gVehSpeedParams = {};
  // Starting from zeros keeps the previous vehicle's values out: a dialect that is not generic
  // ends with zero parameter sets.
  gVehFnrParams = {};
  gVehCanParamSets = {};
  // 2.
  if (code < kTruckCatalogueFirst && !records.empty()) records[0] = VehicleNameRec{};
  // 3.
  const int32_t n = code & 0xFF;
  if (const Dialect* d = FindDialect(code)) {
    gVehSpeedParams = d->speed;
    gVehFnrParams[3] = d->maxSpeedMph;
    if (d->generic) {
      gVehFnrParams = kGenericFnr;
      gVehCanParamSets = kGenericParams;
    }
  } else if (code >= kTruckCatalogueFirst) {
    // The low byte n counts from 1: a code ending in 0x03 has its description in records[2], which
    // step 5 looks at. With n of 0 or past the span, that check is skipped.
    Truck_Model_Tables(code, gVehSpeedParams, gVehFnrParams, records, 1);
  }
  // 4.
  PackSpeed(gVehSpeedParams, speed);
  // 5.
  if (code >= kTruckCatalogueFirst && gPfArdo_CANSpeedIs9Bit == 0 && n >= 1 &&
      static_cast<size_t>(n) <= records.size() && EndsNineBit(records[static_cast<size_t>(n - 1)].Description))
    NineBitFallback(speed);
  // 6.
  gXds1WideBandSpeedSensorONEnabled = gVehSpeedParams[11];
  // Taken from the speed set, not the packed record, so the 9-bit fallback leaves the conversion
  // pair unchanged.
  gCanSpeedConvDiv = static_cast<uint16_t>(gVehSpeedParams[12]);
  gCanSpeedConvMul = static_cast<uint16_t>(gVehSpeedParams[13]);
  // 7.
  PackFnr(gVehFnrParams, fnr);
  // 8.
  for (size_t e = 0; e < gVehCanParamRecs.size(); ++e) PackParam(gVehCanParamSets[e], gVehCanParamRecs[e]);
  // An unknown code gives 1 too, with records packed from zero sets.
  return 1;
}
