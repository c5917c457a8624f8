// Decoding of the BigQuill's CAN replies for the analysis screen
// (can_analysis.h).
#include <algorithm>

#include "foundation/format_mask.h"
#include "screens/telematics/can_analysis.h"
#include "settings/telematics_settings.h"

CanScaleTable CanAnalysisScales;
uint8_t gCanAnalysisFormatByte = 0;

namespace {

// Unit conversions: kilometres, metres and litres to miles, miles and US
// gallons; kilopascals to pounds per square inch.
constexpr Real kKmToMiles = 0.621371192L;
constexpr Real kMToMiles = 0.000621371192237L;
constexpr Real kLToGallons = 0.264172052L;
constexpr Real kKpaToPsi = 0.1450377377L;
// The module's single-precision constants enter the product as rounded.
constexpr Real Single(float f) { return static_cast<Real>(f); }

struct TypeCell {
  CanValueRow Row;
  Real Scale, Offset, Limit;
};

// SAE J1939 limits are the largest valid raw value of the parameter times
// its resolution plus its offset, so reserved and not-available raw values
// turn the square red.
const TypeCell kGeneric[] = {
    {CanV_LandSpeed, 0.1L * kKmToMiles, 0, 155.9617L},
    {CanV_Throttle, 0.392156863L, 0, 100},
    {CanV_HourMeter, 0.1L, 0, Single(99999.9f)},
    {CanV_CoolantTemp, 1, -50, 205},
    {CanV_TransTemp, 100, 0, 50},
    {CanV_BatteryVoltage, Single(0.08f), 0, Single(20.4f)},
    {CanV_OilPressure, 40, 0, 10},
    {CanV_CoolantLevel, 50, 0, 10},
};
const TypeCell kSaeJ1939[] = {
    {CanV_LandSpeed, kKmToMiles / 256, 0, 155.9617L},
    {CanV_Throttle, 0.4L, 0, 100},
    {CanV_EngineSpeed, 0.125L, 0, 8031.875L},
    {CanV_HourMeter, Single(0.05f), 0, 210554060.75L},
    {CanV_CoolantTemp, 1, -40, 210},
    {CanV_TransTemp, 0.03125L, -273, 1734.96875L},
    {CanV_FuelLevel, Single(0.4f), 0, 100},
    {CanV_BatteryVoltage, Single(0.05f), 0, 3212.75L},
    {CanV_SootLoad, 1, 0, 250},
    {CanV_AshLoad, 1, 0, 250},
    {CanV_Odometer, 5 * kMToMiles, 0, 21055406075.0L * kMToMiles},
    {CanV_FuelUsed, kLToGallons / 2, 0, 2105540607.0L * kLToGallons},
    {CanV_IdleTime, 0.05L, 0, 210554060},
    {CanV_OilPressure, 4 * kKpaToPsi, 0, 145.0377377L},
    {CanV_CoolantLevel, Single(0.4f), 0, 100},
    {CanV_EngineOilLevel, Single(0.4f), 0, 100},
    {CanV_TransFluidLevel, Single(0.4f), 0, 100},
};
const TypeCell kHsGmlan[] = {
    {CanV_LandSpeed, 0.01L, 0, 327.68L},    {CanV_Throttle, 100.0L / 255, 0, 100},
    {CanV_EngineSpeed, 0.25L, 0, 16383},    {CanV_CoolantTemp, 1, -40, 210},
    {CanV_FuelLevel, 100.0L / 255, 0, 100}, {CanV_OilPressure, Single(0.766f), 0, 195},
};

// "N/C" limits of the state rows: the gear and the brake pedal differ, the
// others are 1 (the fuel line alarm has no byte and is not decoded).
void SetStatusLimits(int gear, int brakePedal) {
  CanAnalysisScales.NcLimit.fill(1);
  CanAnalysisScales.NcLimit[CanS_Gear] = gear;
  CanAnalysisScales.NcLimit[CanS_BrakePedal] = brakePedal;
}

template <size_t N>
void Load(const TypeCell (&cells)[N]) {
  for (const TypeCell& c : cells) CanAnalysisScales.Value[c.Row] = {c.Scale, c.Offset, c.Limit};
}

// Where each numeric row lies in the live sample: first frame byte, width.
struct Field {
  uint8_t First, Width;
  const char* Mask;
};
constexpr Field kValueFields[kCanValueRows] = {
    {13, 2, "####0.000"},      {19, 2, "####0.000"},     {11, 2, "####0.000"}, {25, 2, "####0.000"},
    {15, 4, "########0.000"},  {5, 2, "####0.000"},      {7, 2, "####0.000"},  {9, 2, "####0.000"},
    {21, 2, "####0.000"},      {27, 2, "####0.000"},     {29, 2, "####0.000"}, {31, 4, "########0.000"},
    {35, 4, "#########0.000"}, {39, 4, "########0.000"}, {43, 1, "####0.000"}, {44, 1, "####0.000"},
    {45, 1, "####0.000"},      {46, 1, "####0.000"},
};

// The state rows: frame byte and the text of a set switch (nullptr: an
// alarm row, "OK" for 0 and "Fault" otherwise).
struct StatusField {
  uint8_t Byte;
  const char* On;
};
constexpr StatusField kStatusFields[kCanStatusRows] = {
    {49, "Buckled"}, {48, "Seated"}, {52, nullptr}, {57, "Pressed"}, {53, "ON"},
    {56, "Pressed"}, {50, nullptr},  {0, nullptr},  {55, nullptr},   {54, nullptr},
};

uint32_t Raw(const uint8_t* frame, const Field& f) {
  uint32_t v = 0;
  for (int k = f.Width - 1; k >= 0; --k) v = v << 8 | frame[f.First + k];
  return v;
}

std::string StatusText(CanStatusRow row, uint8_t b) {
  const StatusField& f = kStatusFields[row];
  if (b > CanAnalysisScales.NcLimit[row]) return "N/C";
  if (row == CanS_Gear) return b == 0 ? "Neutral" : "F " + Format_Mask(b, "00");
  if (f.On) return b == 1 ? f.On : "OFF";
  return b == 0 ? "OK" : "Fault";
}

}  // namespace

CanType Can_TypeOf(const TelematicsSettings& t) {
  if (t.CANGenericSelected != 0) return CanType_Generic;
  if (t.CANSAEJ1939Selected != 0) return CanType_SaeJ1939;
  if (t.CANHSGMLANSelected != 0) return CanType_HsGmlan;
  if (t.CANFordSelected != 0) return CanType_Ford;
  return CanType_Generic;
}

const char* Can_TypeName(CanType t) {
  switch (t) {
    case CanType_SaeJ1939: return "SAE J1939  ";
    case CanType_HsGmlan: return "HS GMLAN   ";
    case CanType_Ford: return "Ford CAN   ";
    case CanType_Generic: break;
  }
  return "Generic CAN";
}

void CanAnalysis_SetGenericEngineSpeed() {
  CanScaleCell& c = CanAnalysisScales.Value[CanV_EngineSpeed];
  c = gCanAnalysisFormatByte == 1 ? CanScaleCell{0.125L, 0, 8031.875L} : CanScaleCell{3.125L, 0, 12796.875L};
}

void CanAnalysis_LoadScales(CanType type) {
  CanAnalysisScales.Value.fill(CanScaleCell{});
  CanAnalysisScales.NcLimit.fill(-1);
  switch (type) {
    case CanType_Generic:
      Load(kGeneric);
      CanAnalysis_SetGenericEngineSpeed();
      SetStatusLimits(10, 1);
      break;
    case CanType_SaeJ1939:
      Load(kSaeJ1939);
      SetStatusLimits(20, 1);
      break;
    case CanType_HsGmlan:
      Load(kHsGmlan);
      SetStatusLimits(10, 254);
      break;
    case CanType_Ford: break;  // no cell is defined for Ford CAN
  }
}

CanSampleRows CanAnalysis_DecodeSample(const uint8_t* frame) {
  CanSampleRows rows;
  for (int r = 0; r < kCanValueRows; ++r) {
    const CanScaleCell& c = CanAnalysisScales.Value[r];
    const Real v = Raw(frame, kValueFields[r]) * c.Scale + c.Offset;
    rows.ValueOk[r] = !(v > c.Limit);
    rows.ValueText[r] = Format_Mask(v, kValueFields[r].Mask);
  }
  for (int r = 0; r < kCanStatusRows; ++r)
    rows.StatusText[r] =
        r == CanS_FuelLine ? "N/A" : StatusText(static_cast<CanStatusRow>(r), frame[kStatusFields[r].Byte]);
  gCanAnalysisFormatByte = frame[23];
  return rows;
}

CanVin CanAnalysis_FormatVin(const uint8_t* frame, size_t frameLen, CanType type) {
  std::string raw = type == CanType_HsGmlan ? "1" : "";
  const size_t end = std::min<size_t>(frameLen, 91);
  for (size_t k = 59; k < end && frame[k] != 0; ++k) raw += static_cast<char>(frame[k]);
  std::string text;
  for (char ch : raw)
    if (std::string_view("-+*/:;,.?").find(ch) == std::string_view::npos) text += ch;
  CanVin vin;
  vin.Ok = text.find_first_not_of(' ') != std::string::npos;
  const size_t n = text.size();
  size_t first = n % 4 == 0 ? 4 : n % 4;
  first = std::min(first, n);
  vin.Text = text.substr(0, first);
  for (size_t k = first; k < n; k += 4) vin.Text += "-" + text.substr(k, 4);
  return vin;
}
