// The vehicle CAN specification file (layout in can_spec_file.h) and the bus
// rate and sample-point rounding.
#include "settings/can_spec_file.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "foundation/program_folders.h"
#include "foundation/real.h"
#include "foundation/text_codecs.h"
#include "foundation/text_file.h"
#include "platform/sys/folders.h"

// Rounds CAN bus rates and sample points to listed values, and keeps vehicle CAN records in a text
// file through a loader and an appender. Appending pads the names and base64-encodes the two byte
// records; loading reverses this, four lines per vehicle, once the title line matches. Both look
// the file up by the same name and search list, so a change to the line order or the "; "
// separators has to be made on both sides.
int32_t Can_Rate_Round(int32_t& rate) {
  if (rate >= 50000) rate = static_cast<int32_t>(Real_RoundEven(static_cast<Real>(rate) / 1000));
  static constexpr std::array<int32_t, 16> kRates = {50,  100, 125, 133, 136, 150, 187, 250,
                                                     300, 375, 500, 625, 667, 750, 800, 1000};
  // The ascending list makes the first hit the nearest rate not below the input: 140 gives 150,
  // and 133333 was already cut to 133.
  for (int32_t r : kRates)
    if (rate <= r) return r;
  return 1000;
}

int32_t Can_SamplePt_Round(const int32_t& pct) {
  if (pct <= 75) return 75;
  if (pct <= 81) return 81;
  return 87;
}

namespace {

std::string Fit(std::string s, size_t width) {
  s.resize(width, ' ');
  return s;
}

std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(' ');
  // An all-blank string has to leave here, since substr would throw on a start of npos.
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The names line: the brand before the first ";", the model between the
// first and the second "; ", the description after the second "; ".
VehicleNameRec ParseNames(const std::string& line) {
  const size_t semi = line.find(';');
  const std::string brand = line.substr(0, semi);
  std::string model, descr;
  if (semi != std::string::npos) {
    const size_t first = line.find("; ");
    if (first != std::string::npos) {
      const size_t second = line.find("; ", first + 2);
      // Both separator characters are skipped, so "A; B; C" yields "B" here and "C" below; without
      // a second separator the model takes the rest.
      model = line.substr(first + 2, second == std::string::npos ? std::string::npos : second - first - 2);
      if (second != std::string::npos) descr = line.substr(second + 2);
    }
  }
  return VehicleName_Make(brand, model, descr);
}

// Decodes one base64 line into a record; false when it holds fewer bytes.
template <size_t N>
bool DecodeRecord(const std::string& line, ByteBlock<N>& out) {
  const std::string bytes = Base64_Decode_Str(line);
  // Only a shortfall fails, which keeps memcpy inside the decoded string; surplus bytes are
  // ignored.
  if (bytes.size() < N) return false;
  std::memcpy(out.data(), bytes.data(), N);
  return true;
}

}  // namespace

VehicleNameRec VehicleName_Make(const std::string& brand, const std::string& model, const std::string& descr) {
  VehicleNameRec r;
  r.Brand = Fit(brand, kVehBrandChars);
  r.Model = Fit(model, kVehModelChars);
  r.Description = Fit(descr, kVehDescrChars);
  return r;
}

std::string VehCanSpec_FileName() { return "Veh_CAN_Spec_" + gProgVersionText + ".txt"; }
std::string VehCanSpec_Title() { return "CAN Spec File " + gProgVersionText; }

int32_t Veh_CAN_Spec_Load(int32_t maxIndex, std::vector<VehicleNameRec>& names,
                          std::vector<CanSignalSpecBytes>& specs, std::vector<CanFnrSpecBytes>& fnrs) {
  const std::string path = Sys_SearchPath(gDataSearch, VehCanSpec_FileName());
  if (path.empty()) return 0;
  const int f = File_FreeNumber();
  if (f == 0) return 0;
  if (!File_Open(f, path, FileMode_Input)) {
    File_Close(f);
    return 0;
  }
  std::string line;
  TextFile_ReadLine(f, line);
  // Trimming drops the 33 blanks written before the title.
  if (Trim(line) != VehCanSpec_Title()) {
    File_Close(f);
    return 0;
  }
  // Widening before the + 1 avoids overflow at the largest maxIndex; a maxIndex of -1 gives room 0
  // and reads nothing.
  const int64_t room = std::min({static_cast<int64_t>(maxIndex) + 1, static_cast<int64_t>(names.size()),
                                 static_cast<int64_t>(specs.size()), static_cast<int64_t>(fnrs.size())});
  int32_t i = 0;
  while (i < room && !File_Eof(f)) {
    std::array<std::string, 4> group;
    bool whole = true;
    // The read stands before && so that it runs for each of the four lines, even after one has
    // failed.
    for (std::string& l : group) whole = TextFile_ReadLine(f, l) && whole;
    if (!whole) break;  // the file ended inside the group
    CanSignalSpecBytes spec{};
    CanFnrSpecBytes fnr{};
    // The group's lines are already consumed, so reading stays aligned; i is unchanged and the
    // next good group takes this slot.
    if (!DecodeRecord(group[2], spec) || !DecodeRecord(group[3], fnr)) continue;  // a short group
    names[i] = ParseNames(group[1]);
    specs[i] = spec;
    fnrs[i] = fnr;
    ++i;
  }
  File_Close(f);
  return i;
}

bool VehicleName_Separable(const VehicleNameRec& name) {
  return name.Brand.find(';') == std::string::npos && name.Model.find(';') == std::string::npos;
}

bool Veh_CAN_Spec_Append(const VehicleNameRec& name, const CanSignalSpecBytes& spec, const CanFnrSpecBytes& fnr) {
  if (!VehicleName_Separable(name)) return false;  // it would read back shifted
  std::string path = Sys_SearchPath(gDataSearch, VehCanSpec_FileName());
  const bool create = path.empty();
  if (create) path = gDataFolder + "\\" + VehCanSpec_FileName();
  const int f = File_FreeNumber();
  if (f == 0) return false;
  if (!File_Open(f, path, create ? FileMode_Output : FileMode_Append)) {
    File_Close(f);
    return false;
  }
  bool ok = true;
  if (create) ok = TextFile_WriteLine(f, std::string(33, ' ') + VehCanSpec_Title());
  // This empty line is group[0] for the loader, which reads it but never checks it.
  ok = TextFile_WriteLine(f) && ok;
  ok = TextFile_WriteLine(f, Fit(name.Brand, kVehBrandChars) + "; " + Fit(name.Model, kVehModelChars) + "; " +
                                 Fit(name.Description, kVehDescrChars)) &&
       ok;
  ok = TextFile_WriteLine(f, Base64_Encode(std::string(spec.begin(), spec.end()))) && ok;
  ok = TextFile_WriteLine(f, Base64_Encode(std::string(fnr.begin(), fnr.end()))) && ok;
  // Closing comes before the results are combined, so the file is closed even after a failed
  // write.
  const bool closed = File_Close(f);
  return ok && closed;
}
