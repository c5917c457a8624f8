// The vehicle CAN specification file and the two rounding rules of the CAN
// bus fields.
//
// "Veh_CAN_Spec_" + gProgVersionText + ".txt" in the data folder (looked up
// through gDataSearch, created in gDataFolder), text with CR LF line ends:
//
//   line 1          33 blanks + "CAN Spec File " + gProgVersionText (written
//                   only when the file is created)
//   per vehicle     an empty line;
//                   Brand (20) + "; " + Model (15) + "; " + Description (45),
//                   each blank-padded to its width (84 characters);
//                   the 152 bytes of its CAN signal record (CanBusRec image)
//                   in standard base64 (204 characters);
//                   the 18 bytes of its FNR record (GearCanRec image) in
//                   base64 (24 characters).
//
// No count, checksum or end marker. A file of another program version has
// another name, and a title naming another version is not read. A group
// whose base64 lines decode to fewer bytes than their record, or a file that
// ends inside a group, is skipped: no record is filled from beyond the
// decoded bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "settings/ardo_settings.h"

// ---- Rounding ----

// The listed bus bit rate in kbit/s not below rate: 50, 100, 125, 133, 136,
// 150, 187, 250, 300, 375, 500, 625, 667, 750, 800, 1000 (above 1000: 1000;
// 50 or less, 0 and negatives included: 50). A rate of 50,000 or more is
// taken as bit/s: rate is rewritten with rate / 1000 rounded half to even
// before the lookup.
int32_t Can_Rate_Round(int32_t& rate);
// The sample point: 75 or less gives 75, up to 81 gives 81, above gives 87.
int32_t Can_SamplePt_Round(const int32_t& pct);

// ---- Records ----

constexpr size_t kCanSignalSpecBytes = 152;  // a CanBusRec image
constexpr size_t kCanFnrSpecBytes = 18;      // the saved part of a GearCanRec
constexpr size_t kCanParamSpecBytes = 18;    // a CanParamRec image
using CanSignalSpecBytes = ByteBlock<kCanSignalSpecBytes>;
using CanFnrSpecBytes = ByteBlock<kCanFnrSpecBytes>;
using CanParamSpecBytes = ByteBlock<kCanParamSpecBytes>;

// VehicleNameRec: the text naming a vehicle, three blank-padded fixed fields
// (80 characters).
constexpr size_t kVehBrandChars = 20, kVehModelChars = 15, kVehDescrChars = 45;
struct VehicleNameRec {
  std::string Brand = std::string(kVehBrandChars, ' ');
  std::string Model = std::string(kVehModelChars, ' ');
  std::string Description = std::string(kVehDescrChars, ' ');
};
// The record of three texts, each cut or blank-padded to its width.
VehicleNameRec VehicleName_Make(const std::string& brand, const std::string& model, const std::string& descr);

// ---- The file ----

// "Veh_CAN_Spec_" + gProgVersionText + ".txt".
std::string VehCanSpec_FileName();
// The title line without its leading blanks: "CAN Spec File " + gProgVersionText.
std::string VehCanSpec_Title();

// Reads the vehicles of the file into names, specs and fnrs from index 0,
// at most maxIndex + 1 of them and never more than the shortest of the three
// vectors holds. Returns the number read; 0 when there is no file of this
// version, it cannot be opened or its title names another version. Reports
// nothing.
int32_t Veh_CAN_Spec_Load(int32_t maxIndex, std::vector<VehicleNameRec>& names,
                          std::vector<CanSignalSpecBytes>& specs, std::vector<CanFnrSpecBytes>& fnrs);
// Whether the names read back as written: the reader takes the brand up to
// the first ";" and the model up to the next "; ", so neither may hold a
// ";" (the description, the rest of the line, may).
bool VehicleName_Separable(const VehicleNameRec& name);
// Appends one vehicle group; creates the file with its title in gDataFolder
// when the search list holds none. False (and the file as it was) when the
// names are not separable, or it cannot be created or written. Reports
// nothing.
bool Veh_CAN_Spec_Append(const VehicleNameRec& name, const CanSignalSpecBytes& spec, const CanFnrSpecBytes& fnr);
