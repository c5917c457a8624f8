// The CAN bus analysis screen and the decoding of what it shows.
//
// The BigQuill (address 0xBF) reads values off the truck's CAN bus and
// answers the live sample (0x41/0x01) with them as raw counts in one fixed
// layout; the CAN type chosen in the telematics settings only chooses the
// scale, offset and validity limit of each value and the limit above which
// a state byte reads "N/C". The CAN-analysis reply (0x41/0x20) carries the
// VIN. All multi-byte fields are unsigned, low byte first; "frame byte k"
// is gRxBuf index k (the data begin at byte 5).
//
//   FRAME   WIDTH  ROW                          FRAME  ROW (state)
//   5-6     u16    coolant temperature          48     seat switch   1 "Seated"
//   7-8     u16    transmission temperature     49     seat belt     1
//   "Buckled" 9-10    u16    fuel level                   50     air cleaner 0
//   "OK" 11-12   u16    engine speed                 52     gear          0
//   "Neutral", n "F nn" 13-14   u16    land speed                   53 check
//   engine  1 "ON" 15-18   u32    hour meter                   54     LPG
//   pressure  0 "OK" 19-20   u16    throttle                     55     brake
//   oil low 0 "OK" 21-22   u16    battery voltage              56     inching
//   pedal 1 "Pressed" 23      u8     engine-speed format byte     57     brake
//   pedal   1 "Pressed" 25-26   u16    steering angle               A switch
//   reads "OFF" for any 27-28   u16    soot load                    other byte,
//   an alarm "Fault"; 29-30   u16    ash load                     a byte above
//   the row's limit 31-34   u32    odometer                     reads "N/C".
//   35-38   u32    fuel used
//   39-42   u32    idle time                    VIN (CAN-analysis reply):
//   43      u8     oil pressure                 frame 59-90, up to the
//   44      u8     coolant level                first 0 byte.
//   45      u8     engine oil level
//   46      u8     transmission fluid level
//
// A value is raw x scale (+ offset for the temperatures); its square is red
// above the row's limit. A cell the CAN type does not provide is scale 0,
// limit -1: 0.000 on red. Every load starts from all cells unprovided, so a
// type never shows another type's scales. The fuel line alarm has no byte
// in the reply and always reads "N/A".
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/real.h"
#include "platform/ui/ui.h"

enum CanType : uint8_t { CanType_Generic, CanType_SaeJ1939, CanType_HsGmlan, CanType_Ford };

// The numeric rows, in the order of the tables below.
enum CanValueRow : uint8_t {
  CanV_LandSpeed,
  CanV_Throttle,
  CanV_EngineSpeed,
  CanV_SteeringAngle,
  CanV_HourMeter,
  CanV_CoolantTemp,
  CanV_TransTemp,
  CanV_FuelLevel,
  CanV_BatteryVoltage,
  CanV_SootLoad,
  CanV_AshLoad,
  CanV_Odometer,
  CanV_FuelUsed,
  CanV_IdleTime,
  CanV_OilPressure,
  CanV_CoolantLevel,
  CanV_EngineOilLevel,
  CanV_TransFluidLevel,
  kCanValueRows
};
// The state rows.
enum CanStatusRow : uint8_t {
  CanS_SeatBelt,
  CanS_SeatSwitch,
  CanS_Gear,
  CanS_BrakePedal,
  CanS_CheckEngine,
  CanS_InchingPedal,
  CanS_AirCleaner,
  CanS_FuelLine,
  CanS_BrakeOilLow,
  CanS_LpgPressure,
  kCanStatusRows
};

struct CanScaleCell {
  Real Scale = 0, Offset = 0, Limit = -1;
};
struct CanScaleTable {
  std::array<CanScaleCell, kCanValueRows> Value;
  std::array<int, kCanStatusRows> NcLimit;  // -1: every byte reads "N/C"
};

// The table in force and the engine-speed format byte last received (frame
// byte 23): both kept for the program run, across openings of the screen.
extern CanScaleTable CanAnalysisScales;
extern uint8_t gCanAnalysisFormatByte;

// The CAN type of a copy's flags: the first set of Generic, SAE J1939, HS
// GMLAN, Ford; Generic when none is.
struct TelematicsSettings;
CanType Can_TypeOf(const TelematicsSettings& t);
// The type as the CAN captions end: "Generic CAN", "SAE J1939  ", "HS GMLAN ",
// "Ford CAN   " (padded to one length).
const char* Can_TypeName(CanType t);

// Loads the table for a CAN type. Under Generic CAN the engine-speed cell
// follows the remembered format byte (CanAnalysis_SetGenericEngineSpeed).
void CanAnalysis_LoadScales(CanType type);
void CanAnalysis_SetGenericEngineSpeed();

// The live sample's data bytes the decoder reads: frame bytes 5 to 58.
constexpr int kCanSampleLastByte = 58;

struct CanSampleRows {
  std::array<std::string, kCanValueRows> ValueText;
  std::array<bool, kCanValueRows> ValueOk{};  // green square
  std::array<std::string, kCanStatusRows> StatusText;
};
// Decodes a live-sample frame (at least kCanSampleLastByte + 1 bytes) with
// the table in force and remembers its format byte.
CanSampleRows CanAnalysis_DecodeSample(const uint8_t* frame);

struct CanVin {
  std::string Text;  // grouped for the box: 1-ABCD-EFGH-JKLM-NPRS
  bool Ok = false;   // green square
};
// The VIN of a CAN-analysis frame of frameLen bytes: only bytes the frame
// carries are taken. HS GMLAN reports the VIN without its leading "1".
CanVin CanAnalysis_FormatVin(const uint8_t* frame, size_t frameLen, CanType type);

// "CAN Analyser" of the telematics page: the live analysis screen, modal
// over owner. Polls the module every 0.25 s until it is closed or a sample
// fails; sets the Generic flag in New when no CAN type is set.
void CanAnalysis_Dialog(UiHandle owner);
intptr_t CanAnalysis_Callback(UiHandle dlg, const UiEvent& ev);

// Control ids. Value boxes 0xD10 + row, their squares 0xD30 + row, labels 0xD50
// + row; state boxes 0xD70 + row, labels 0xD80 + row.
constexpr int IDC_CANA_Value = 0xD10, IDC_CANA_Square = 0xD30, IDC_CANA_ValueLabel = 0xD50;
constexpr int IDC_CANA_Status = 0xD70, IDC_CANA_StatusLabel = 0xD80;
constexpr int IDC_CANA_Vin = 0xD90, IDC_CANA_VinSquare = 0xD91, IDC_CANA_VinLabel = 0xD92;
constexpr int IDC_CANA_Exit = 0xD9F;
