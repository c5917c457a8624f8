// The truck makers, their codes and the model tables of the eight makers
// that have them (settings/truck_catalogue.h).
#include "settings/truck_catalogue.h"

#include <algorithm>
#include <string_view>

#include "settings/feature_flags.h"

// Maps truck makers to numbered slots and vehicle codes, and resolves a code to a model row and
// its CAN values. A code's high byte selects the slot, the slot's name selects a model table, and
// the low byte selects a row, whose profile letter points at one shared set of values. The slot
// table is built on first use and then only read; everything else is constant data apart from the
// three working sets. Lookups write speed and FNR values through the caller's references, but put
// the parameter sets straight into gVehCanParamSets, so a later lookup replaces them.
VehSpeedParams gVehSpeedParams{};
VehFnrParams gVehFnrParams{};
VehCanParamSets gVehCanParamSets{};

namespace {

// ---- Maker slots ----

// The makers of each letter A..Z; every letter then has three spare names.
constexpr std::array<std::array<const char*, 8>, 26> kMakersByLetter = {{
    {"Anhui", "Atlet"},
    {"Baoli", "Barrett", "Bendi", "Big_Joe"},
    {"Case", "CAT", "CHL", "Clark", "Combilift", "Crown"},
    {"Doosan", "Drexel"},
    {},
    {"FenWick", "Flexi"},
    {"Godrej"},
    {"Hamech", "Hangcha", "HC", "Heli", "Hoist", "Hubtex", "Hyster", "Hyundai"},
    {},
    {"Jungheinrich"},
    {"Kalmar", "Komatsu", "Konecranes"},
    {"Linde", "Lonking"},
    {"Manitou", "Mitsubishi", "Moffett"},
    {"Nichiyu", "Nissan"},
    {},
    {"Paletrans", "PettiBone"},
    {},
    {"Raymond", "Rocla"},
    {"Sany", "Still", "SveTruck"},
    {"Taylor", "TCM", "Toyota"},
    {"UniCarriers"},
    {"Vallee"},
    {},
    {},
    {"Yale"},
    {},
}};

// Slot 0 stays nameless so that kTruckNoMaker, which works out to slot 0, can never match a maker.
struct Slots {
  std::array<std::string, kTruckMakerSlots + 1> name;  // slot 0 unused
  std::array<bool, kTruckMakerSlots + 1> spare{};
};

const Slots& MakerSlots() {
  // Slot numbers are counted, not stored: adding or removing a maker above shifts each later slot
  // and changes the vehicle codes built from it. The 49 makers and 26 x 3 spares fill exactly 127
  // slots, the size of the arrays.
  static const Slots slots = [] {
    Slots s;
    int slot = 1;
    for (int letter = 0; letter < 26; ++letter) {
      // Each letter's row holds eight pointers and the unfilled ones are null; skipping them
      // without advancing slot keeps the numbering dense.
      for (const char* maker : kMakersByLetter[static_cast<size_t>(letter)])
        if (maker != nullptr) s.name[static_cast<size_t>(slot++)] = maker;
      // Letters without makers still use up three slots. For A, the makers take slots 1 and 2, so
      // A_zzz1 to A_zzz3 take 3 to 5 and B starts at 6.
      for (int k = 1; k <= 3; ++k) {
        s.spare[static_cast<size_t>(slot)] = true;
        s.name[static_cast<size_t>(slot++)] = std::string(1, static_cast<char>('A' + letter)) + "_zzz" +
                                              std::to_string(k);
      }
    }
    return s;
  }();
  return slots;
}

// ---- Signal profiles ----

struct Profile {
  VehSpeedParams speed;
  VehFnrParams fnr;
  VehCanParamSets params;
};

// The parameter sets of a profile that lists none: steering angle and
// spare/extra all zero, the other four zero but a scale of 1.
constexpr VehParamSet kNoParam{};
// Element 5 is the scale, hence the single 1.
constexpr VehParamSet kUnitScale{0, 0, 0, 0, 0, 1, 0, 0, 0, 0};
constexpr VehCanParamSets kDefaultParams{kNoParam, kNoParam, kUnitScale, kUnitScale, kUnitScale, kUnitScale};

// Replaces only the first two sets, steering angle and spare/extra; the other four keep the unit
// scale.
constexpr VehCanParamSets WithParams(VehParamSet steer, VehParamSet spare) {
  return {steer, spare, kUnitScale, kUnitScale, kUnitScale, kUnitScale};
}

// Profiles A to G.
constexpr std::array<Profile, 7> kProfiles = {{
    {{0x526, 0, 500, 87, 0, 0x7FFF, 0, 64, 0, 0, 0x02, 1, 250, 2048}, {0x26E, 0, 0, 128, 7, 4, 5, 4, 5, 9},
     kDefaultParams},
    {{0x188, 0, 500, 87, 0, 0x7FFF, 0, 64, 2, 2, 0x02, 1, 405, 2304}, {0, 0, 0, 87, 0, 0, 0, 0, 0, 0},
     kDefaultParams},
    {{0x182, 0, 250, 87, 1, 0x7FFF, 0, 64, 0, 2, 0x02, 1, 750, 2304}, {0x200, 4, 2, 12, 6, 1, 2, 3, 4, 5},
     WithParams({0x2D5, 2, 4, 0, 2, 7, 0, -3276, 3276, 5}, {0x3E7, 3, 5, 1, 0, 2, 4, 6, 0, 0x7F09})},
    {{0x184, 0, 500, 87, 0, 0x7FFF, 0, 64, 4, 6, 0x02, 1, 750, 2304}, {0, 0, 0, 12, 6, 2, 4, 0, 0, 9},
     kDefaultParams},
    {{0xFEF100, 1, 250, 87, 0, 0xFFFF, 0, 32, 1, 1, 0x02, 0, 151, 3153},
     {0xF00500, 126, 124, 159, 3, 0, 0, 0, 0, 125},
     {{{0xF00B00, 0, 0, 0, 2, 1, -125, -32000, 32000, 0x8D},
       {0xFD1600, 0, 0, 0, 1, 0, 1, 2, 0, 0x2481},
       {0xFEF700, 6, 4, 2, 2, 410, 0, 0, 0, 0x81},
       {0xFEF100, 0, 3, 0, 1, 2, 4, 0, 0, 0xA1},
       {0xF00100, 1, 0, 0, 1, 3277, 0, 0, 0, 0x81},
       {0xF00400, 3, 0, 0, 2, 1024, 0, 0, 0, 0x81}}}},
    {{0x216, 0, 500, 87, 0, 0x7FFF, 0, 4, 0, 0, 0x92, 0, 98, 2048}, {0x317, 0, 0, 159, 4, 0, 4, 0, 4, 9},
     kDefaultParams},
    {{0x1A7, 0, 125, 87, 0, 0x7FFF, 0, 64, 4, 4, 0x02, 1, 285, 1472}, {0, 0, 0, 79, 9, 9, 9, 9, 9, 9},
     WithParams(kNoParam, {0x227, 0, 0, 0, 1, 0, 0, 6, 0, -14079})},
}};

// ---- Model tables ----

struct TruckModelRow {
  const char* model;
  const char* descr;
  // Used as an index into kProfiles by subtracting 'A', so a new letter needs a matching entry
  // there. A row's position is its model number: inserting a row anywhere but at the end renumbers
  // the models after it.
  char profile;  // 'A' .. 'G'
};

constexpr TruckModelRow kCat[] = {
    {"EC15N3", "Cushion, Mercury Kai", 'A'}, {"EC18N3", "Cushion, Mercury Kai", 'A'},
    {"EC18LN3", "Cushion, Mercury Kai", 'A'}, {"EC23*N", "Cushion, Mars Kai", 'A'},
    {"EC25*N", "Cushion, Mars Kai", 'A'},    {"EC30*N", "Cushion, Mars Kai", 'A'},
    {"EC40*N", "Cushion, Mars Kai", 'A'},
};
constexpr TruckModelRow kCrown[] = {
    {"SP4000", "Man_Up*", 'B'}, {"F8K2", "Stand_Up*", 'C'}, {"F12Z2", "Turret*", 'D'},
};
constexpr TruckModelRow kHyster[] = {
    {"H3*A", "Pneumatic, H30A, H35A, H40AS     - IC", 'E'},
    {"H*0A", "Pneumatic, H40A through H70A     - IC", 'E'},
    {"H80, H90", "Pneumatic, H80FT and H90FT       - IC", 'E'},
    {"H1**", "Pneumatic, H100FT through H155FT - IC", 'E'},
    {"S3*A", "Cushion, S30A, S35A, S40AS       - IC", 'E'},
    {"S*0A", "Cushion, S40A through S70A       - IC", 'E'},
    {"S80", "Cushion, S80FT                   - IC", 'E'},
    {"S1**", "Cushion, S100FT through S155FT   - IC", 'E'},
};
constexpr TruckModelRow kJungheinrich[] = {
    {"EFGC15", "Cushion", 'A'},  {"EFGC18", "Cushion", 'A'},  {"EFGC18L", "Cushion", 'A'},
    {"EFGC23*", "Cushion", 'A'}, {"EFGC25*", "Cushion", 'A'}, {"EFGC30*", "Cushion", 'A'},
};
// The first row is the only one whose description ends in ", 9-bit", so it is the only one
// RowRecord can mark. Its profile F packs the length as 0x92: 2 bytes and 9 bits.
constexpr TruckModelRow kLinde[] = {
    {"H40-1204", "IC Hydro Static, 9-bit", 'F'}, {"LIN_2", "4-Wheeler", 'A'},
};
constexpr TruckModelRow kMitsubishi[] = {
    {"FBC15N3", "Cushion, Mercury Kai", 'A'}, {"FBC18N3", "Cushion, Mercury Kai", 'A'},
    {"FBC18LN3", "Cushion, Mercury Kai", 'A'}, {"FBC23*N", "Cushion, Mars Kai", 'A'},
    {"FBC25*N", "Cushion, Mars Kai", 'A'},    {"FBC30*N", "Cushion, Mars Kai", 'A'},
    {"FBC40*N", "Cushion, Mars Kai", 'A'},
};
constexpr TruckModelRow kRaymond[] = {{"7500", "Reach, Stand_Up", 'G'}};
// As with Hyster, each row uses profile E, so these models differ in their texts but not in their
// CAN values.
constexpr TruckModelRow kYale[] = {
    {"GP3*N", "Pneumatic, GP30N, GP35N, GP40NS      - IC", 'E'},
    {"GP*0N", "Pneumatic, GP40N through GP70N       - IC", 'E'},
    {"GP080, GP090", "Pneumatic, GP080VX and GP090VX       - IC", 'E'},
    {"GP1**", "Pneumatic, GP100VX through GP155VX   - IC", 'E'},
    {"GC3*N", "Cushion, GC30N, GC35N, GC40NS        - IC", 'E'},
    {"GC*0N", "Cushion, GC40N through GC70N         - IC", 'E'},
    {"GC080", "Cushion, GC080VX                     - IC", 'E'},
    {"GC1**", "Cushion, GC100VX through GC155VX     - IC", 'E'},
};

// The maker text must match the spelling in kMakersByLetter exactly, because RowsOf compares it
// with the name taken from the slot.
struct MakerTable {
  const char* maker;
  std::span<const TruckModelRow> rows;
};
// The main maker list, in its order.
constexpr MakerTable kMakerTables[] = {
    {"CAT", kCat},     {"Crown", kCrown},           {"Hyster", kHyster},   {"Jungheinrich", kJungheinrich},
    {"Linde", kLinde}, {"Mitsubishi", kMitsubishi}, {"Raymond", kRaymond}, {"Yale", kYale},
};

// An unknown or empty maker gives an empty span, which callers see as a row count of 0. The spans
// view constant tables, so they stay valid.
std::span<const TruckModelRow> RowsOf(const std::string& maker) {
  for (const MakerTable& t : kMakerTables)
    if (maker == t.maker) return t.rows;
  return {};
}

std::string TruckCatalogueTrim(std::string_view s) {
  const size_t b = s.find_first_not_of(' ');
  // An all-blank text has to leave here: substr would throw if given npos as its start.
  if (b == std::string_view::npos) return {};
  return std::string(s.substr(b, s.find_last_not_of(' ') - b + 1));
}

// The record of one row, with the 9-bit mark on a module that cannot take a
// 9-bit CAN speed.
VehicleNameRec RowRecord(const std::string& maker, const TruckModelRow& row) {
  VehicleNameRec r = VehicleName_Make(maker, row.model, row.descr);
  constexpr std::string_view kNineBit = ", 9-bit";
  const std::string d = TruckCatalogueTrim(r.Description);
  // The size test comes first because the subtraction is unsigned and would wrap on a description
  // shorter than the seven-character mark. Only the text changes; the row's CAN values are
  // delivered either way.
  if (gPfArdo_CANSpeedIs9Bit == 0 && d.size() >= kNineBit.size() &&
      d.compare(d.size() - kNineBit.size(), kNineBit.size(), kNineBit) == 0)
    r.Description = VehicleName_Make("", "", "NOT Supported!, " + r.Description).Description;
  return r;
}

// Drops an index outside the span silently, so a caller may pass a short or empty span and still
// get the values and the count.
void Put(std::span<VehicleNameRec> records, int index, const VehicleNameRec& r) {
  if (index >= 0 && static_cast<size_t>(index) < records.size()) records[static_cast<size_t>(index)] = r;
}

}  // namespace

int32_t Truck_Main_Makers(std::vector<std::string>& list) {
  list.assign(9, std::string());
  // Both sizes are fixed: a ninth entry in kMakerTables would not be listed until they grow.
  for (size_t i = 0; i < 8; ++i) list[i] = kMakerTables[i].maker;
  return 8;
}

int32_t Truck_Maker_List(std::vector<std::string>& list) {
  list.clear();
  const Slots& s = MakerSlots();
  // CHL is left out of the list but keeps its slot, so its code still resolves. List positions are
  // therefore not slot numbers.
  for (int slot = 1; slot <= kTruckMakerSlots; ++slot)
    if (!s.spare[static_cast<size_t>(slot)] && s.name[static_cast<size_t>(slot)] != "CHL")
      list.push_back(s.name[static_cast<size_t>(slot)]);
  list.emplace_back();
  return static_cast<int32_t>(list.size()) - 1;
}

uint16_t Truck_Maker_To_Code(const std::string& name) {
  const Slots& s = MakerSlots();
  // Spare names match too: "A_zzz1" in slot 3 gives 123 x 256 = 0x7B00. The largest result, 247 x
  // 256 = 0xF700, fits 16 bits.
  for (int slot = 1; slot <= kTruckMakerSlots; ++slot)
    if (s.name[static_cast<size_t>(slot)] == name) return static_cast<uint16_t>((120 + slot) * 256);
  return kTruckNoMaker;
}

std::string Truck_Code_To_Maker(int32_t code) {
  // The division drops the model number: 0xF103 / 256 is 241, less 120 is slot 121, Yale.
  const int32_t slot = code / 256 - 120;
  if (slot < 1 || slot > kTruckMakerSlots) return {};
  return MakerSlots().name[static_cast<size_t>(slot)];
}

int32_t Truck_Model_Tables(int32_t code, VehSpeedParams& speed, VehFnrParams& fnr, std::span<VehicleNameRec> records,
                           int32_t mode) {
  const std::string maker = Truck_Code_To_Maker(code);
  const std::span<const TruckModelRow> rows = RowsOf(maker);
  const int32_t count = static_cast<int32_t>(rows.size());
  // Listing ignores the low byte of the code, so a bare maker code is enough.
  if (mode != 1) {
    for (int32_t r = 1; r <= count; ++r) Put(records, r - 1, RowRecord(maker, rows[static_cast<size_t>(r - 1)]));
    return count;
  }
  const int32_t n = code & 0xFF;
  // A model number outside the table's capacity names no record.
  if (n < 1 || n > kTruckModelRowsMax) {
    speed = {};
    fnr = {};
    gVehCanParamSets = {};
    return count;
  }
  // For a maker without a table count is 0, so model numbers 1 to 50 all end here. Clearing the
  // record and the sets keeps the previous vehicle's data from lingering.
  if (n > count) {
    Put(records, n - 1, VehicleNameRec{});
    speed = {};
    fnr = {};
    gVehCanParamSets = {};
    return count;
  }
  // n is now between 1 and count, so the index is in range. For 0xF103, n is 3: the "GP080, GP090"
  // row goes to records[2] and its letter E selects kProfiles[4].
  const TruckModelRow& row = rows[static_cast<size_t>(n - 1)];
  Put(records, n - 1, RowRecord(maker, row));
  const Profile& p = kProfiles[static_cast<size_t>(row.profile - 'A')];
  speed = p.speed;
  fnr = p.fnr;
  gVehCanParamSets = p.params;
  return count;
}
