// The single-product settings files of the first module generation: the
// transmission-lock file (LegacyTessarinFile, first line "TESSARIN"; the
// speedometer, idle-control and shut-down modules of that generation wrote
// the same layout) and the speed-control file (LegacyArdoFile, first line
// "ARDO1"). They are read only; what they hold is saved in the current format.
//
// Both are value lines taken by position, labels never looked at. A value is
// the text from two characters after the last ':' (a line without ':' from
// its second character); a flag is set only by the value "YES" exactly. The
// module ID recorded in the file picks the lines that follow it, and the
// reader then classifies the module as its identification would: the flags
// of the file go into the module's option bytes of the identification reply
// (gRxBuf), the module ID into gReqId, and Ecm_Identify sets the product bits
// and feature flags.
//
// LegacyTessarinFile (B = 31 with a module ID on line 29, 30 without):
//
//   LINE       MEANING                                         OPTION BIT (byte 19)
//   7 .. 10    speed limit high / low [Hz], their delays [ms]
//   12         shift above threshold limit (high), flag        6
//   14         throttle delay, flag                            1
//   16 .. 18   throttle set / release [V], idle delay [ms]
//   20         engine brake, flag                              7
//   22, 23     engine brake / enable gear max APPS1 [V]
//   25, 26     engine brake / enable gear max APPS2 [V]
//   28         output side ("Low Side" or "High Side")
//   29         module ID (0 in older files: 0x74 low side, else 0x75)
//   30         only with a module ID: not used
//   B+1 .. +4  WOT APPS1, APPS2, idle APPS1, APPS2 [V]
//   B+6, B+7   speed-sensor signal, turn-off delay [s]
//   B+9 .. 11  aux input delay, aux input (flag), aux inactive -> GND  5
//   B+13       lift truck ID
//   traction modules 0x7C-0x80, 0x83: B+15 traction (flag, bit 0),
//              B+16 .. B+22 the traction set
//   idle-control module 0x82: B+15 bus (flag, bit 4)
//   bit 3 of byte 19 (APPS capture) is always set
//
// The idle-control module (0x82) takes its timers, horn cadence, out-of-seat
// input and APPS idle threshold from the transmission-lock lines; the
// speedometer module (0x81) its sensor place, wheel and gears. The
// lift-deployed input has no line: it reads as 0, never as what a module
// read before left in the transmission-lock status.
//
// LegacyArdoFile (B = 36 with a module ID on line 34, 35 without):
//
//   LINE       MEANING                                         OPTION BIT
//   7          inching speed limit, flag                       byte 13 bit 2
//   9, 10      speed limit 1 APPS1, APPS2 [V]
//   12 .. 15   speed limit 1 on / off [Hz], their delays [ms]
//   18         speed 2 limit, flag                             byte 13 bit 1
//   20, 21     speed limit 2 APPS1, APPS2 [V]
//   23 .. 26   speed limit 2 on / off [Hz], their delays [ms]
//   28         speed 2 activation delay [ms]
//   30, 31     reference volts 1, 2
//   34         module ID (0 in older files: 0x6B)
//   35         only with a module ID: not used
//   B+1 .. +4  WOT APPS1, APPS2, idle APPS1, APPS2 [V]
//   B+6, B+7   speed-sensor signal, turn-off delay [s]
//   B+9        lift truck ID
//   traction modules 0x61-0x64: B+11 traction (flag, byte 13 bit 0),
//              B+12 .. B+18 the traction set
//   electronic throttle 0x61: B+20 pedal idle switch (byte 13 bit 7),
//              B+21 idle -> GND (bit 6), B+22 pulley diameter, B+23 WOT steps
//   then, each only while the file has lines: speed-tuning assistant
//   present (byte 47 bit 1), switched on (byte 13 bit 3)
//   bit 5 of byte 13 (APPS capture) is always set
#include <span>
#include <string>
#include <string_view>

#include "foundation/number_reader.h"
#include "foundation/real.h"
#include "foundation/text_file.h"
#include "settings/files/settings_file.h"
#include "settings/image_frame.h"
#include "settings/module_classify.h"
#include "settings/module_state.h"
#include "settings/settings_records.h"
#include "settings/shared_inputs.h"

namespace {

enum LegacyForm : uint8_t { L_Unused, L_Real, L_Byte, L_Word, L_Flag };

// One line of a layout: how its value is taken, where it goes, and the bit
// of the option byte a set flag sets (-1: none).
struct LegacyLine {
  LegacyForm form;
  FieldRef field = {};
  int optionBit = -1;
};

constexpr LegacyLine kUnused = {L_Unused};

// The lines of a legacy file, read one after the other from line 2.
class LegacyFile {
 public:
  explicit LegacyFile(int& fileNo) : fileNo_(fileNo) {}
  void Next() { TextFile_ReadLine(fileNo_, line_); }
  bool AtEof() const { return File_Eof(fileNo_); }
  std::string_view Value() const { return SettingsFile_ValueText(line_, ValueRule_SkipColonAndBlank); }
  bool Yes() const { return Value() == "YES"; }

  // Reads one line per entry of the layout and stores it; a set flag sets
  // its bit of the option byte.
  void Read(std::span<const LegacyLine> layout, uint8_t& optionByte) {
    for (const LegacyLine& l : layout) {
      Next();
      switch (l.form) {
        case L_Unused: break;
        case L_Real: l.field.Set(Number_Read(Value())); break;
        case L_Byte: l.field.Set(Number_Read8(Value())); break;
        case L_Word: l.field.Set(Number_Read16(Value())); break;
        case L_Flag:
          l.field.Set(Yes() ? 1 : 0);
          if (Yes() && l.optionBit >= 0) optionByte = static_cast<uint8_t>(optionByte | (1u << l.optionBit));
          break;
      }
    }
  }

 private:
  int& fileNo_;
  std::string line_;
};

// The module's option bytes in the identification reply, where Ecm_Identify
// reads them.
constexpr size_t kTessOption1 = 19, kTessOption2 = 20;
constexpr size_t kArdoOption1 = 13, kArdoOption2 = 47;

// The module ID line and the line that follows it only when it holds an ID.
uint8_t ReadModuleId(LegacyFile& file) {
  file.Next();
  const uint8_t id = Number_Read8(file.Value());
  if (id != 0) file.Next();
  return id;
}

// The identification reply stands in for the module: only the option bytes
// the file gives are set, every other byte is 0, so a module ID classifies
// from the file alone, never from the reply of the last READ (a Gen 2 ID,
// whose classifier reads the product set from the reply, then finds none,
// and the file is refused).
void ClearReply() { gRxBuf.fill(0); }

// Classifies the module as its identification would, from gReqId and the
// option bytes just built; false for a module ID of the second generation.
bool Identify() {
  gReqIdSub = 0;
  Ecm_Identify(gReqId, gReqIdSub, gProducts);
  return gGen2Product == 0;
}

// ---- The transmission-lock file ----

#define TESS(member) gTessCur.member

const LegacyLine kTessPart1[] = {
    kUnused, kUnused, kUnused, kUnused, kUnused,              // 2 .. 6
    {L_Real, TESS(SpeedLimitHighHz)},                         // 7
    {L_Real, TESS(SpeedLimitLowHz)},                          // 8
    {L_Real, TESS(SpeedLimitHighDelayMs)},                    // 9
    {L_Real, TESS(SpeedLimitLowDelayMs)},                     // 10
    kUnused,                                                  // 11
    {L_Flag, TESS(EnableShiftAboveThrehsoldLimitHigh), 6},    // 12
    kUnused,                                                  // 13
    {L_Flag, TESS(EnableThrottleDelay), 1},                   // 14
    kUnused,                                                  // 15
    {L_Real, TESS(ThrottleV2)},                               // 16
    {L_Real, TESS(ThrottleV)},                                // 17
    {L_Real, TESS(IdleDelayMs)},                              // 18
    kUnused,                                                  // 19
    {L_Flag, TESS(EnableEngineBrake), 7},                     // 20
    kUnused,                                                  // 21
    {L_Real, TESS(EngineBrakeMaxThrottleApps1V)},             // 22
    {L_Real, TESS(EnableGearMaxThrottleApps1V)},              // 23
    kUnused,                                                  // 24
    {L_Real, TESS(EngineBrakeMaxThrottleApps2V)},             // 25
    {L_Real, TESS(EnableGearMaxThrottleApps2V)},              // 26
    kUnused,                                                  // 27
};

// Lines B to B+9, the same in both files.
#define APPS_AND_SENSOR_LINES                                                                          \
  kUnused, {L_Real, gWOTApps1V}, {L_Real, gWOTApps2V}, {L_Real, gIdleApps1V}, {L_Real, gIdleApps2V}, \
      kUnused, {L_Byte, gVehicleSpeedSensorSignalHex}, {L_Real, gTurnOFFDelayS}, kUnused

const LegacyLine kTessPart2[] = {
    APPS_AND_SENSOR_LINES,                  // B .. B+8
    {L_Real, gTess_AuxInputDelay},          // B+9
    {L_Flag, gTess_EnableAuxInput},         // B+10
    {L_Flag, gTess_AuxInputInActiveGND, 5}, // B+11
    kUnused,                                // B+12
    {L_Word, gLiftTruckID},                 // B+13
};

// The traction lines of both files: a heading, the traction flag (option
// bit 0 of the first option byte) and the traction set.
const LegacyLine kLegacyFilesTractionLines[] = {
    kUnused,
    {L_Flag, gTractionEnabled, 0},
    {L_Word, gMaxSpeedDifferentialBeforeTraction},
    {L_Word, gMaxSpeedDifferentialDuringTraction},
    {L_Word, gIdleMultiplier},
    {L_Word, gNoiseMargin},
    {L_Real, gWOTSpeedPerHz},
    {L_Word, gMaxSpeedDifferential2BeforeTraction},
    {L_Word, gMaxSpeedDifferential2OnSet},
};

const LegacyLine kTessIdleLines[] = {
    kUnused,
    {L_Flag, gProductFeatureFlags.gPfIdle_IdleCtrlIsForBus, 4},
};

bool IsTessTractionModule(uint8_t id) { return (id >= 0x7C && id <= 0x80) || id == 0x83; }
constexpr uint8_t kTessIdleModule = 0x82;
constexpr uint8_t kTessSpeedoModule = 0x81;

// The idle-control module kept its settings in the transmission-lock lines.
void CopyIdleValues() {
  gIdleCur.OutofSeatIsGND = gTessCur.EnableEngineBrake;
  gIdleCur.LiftDeployedIsGND = 0;  // no line of the file holds it
  gIdleCur.AppsIdleThresholdApps1V = gTessCur.ThrottleV2;
  gIdleCur.IdleTimeMinutes = gTessCur.SpeedLimitHighHz;
  gIdleCur.AlarmTimeMinutes = gTessCur.SpeedLimitLowHz;
  gIdleCur.HornOnTimeS = gTessCur.SpeedLimitHighDelayMs;
  gIdleCur.HornOffTimeS = gTessCur.SpeedLimitLowDelayMs;
}

int16_t Whole16(Real v) { return static_cast<int16_t>(Low16(Real_RoundEven(v))); }

// So did the speedometer module.
void CopySpeedoValues() {
  gSpeedoCur.SpeedSensorInAxle = gTessCur.EnableThrottleDelay;
  gSpeedoCur.SpeedSensorInTransmission = gTessCur.EnableEngineBrake;
  gSpeedoCur.WheelDiameterIn = gTessCur.SpeedLimitHighHz;
  gSpeedoCur.NoOfTeethOnLargeAxleGear = Whole16(gTessCur.ThrottleV2);
  gSpeedoCur.NoOfTeethOnSmallAxleGear = Whole16(gTessCur.ThrottleV);
  gSpeedoCur.NoOfTeethOnLargeTransmissionGear = Whole16(gTessCur.EngineBrakeMaxThrottleApps1V);
  gSpeedoCur.NoOfTeethOnSmallTransmissionGear = Whole16(gTessCur.EngineBrakeMaxThrottleApps2V);
  gSpeedoCur.NoOfTeethOnTransmissionSpeedSensorGear = Whole16(gTessCur.EnableGearMaxThrottleApps1V);
  gSpeedoCur.MaxSpeed = gTessCur.EnableGearMaxThrottleApps2V;
  gSpeedoCur.SpeedCalibrationFactor = 1;
}

// ---- The speed-control file ----

#define ARDO(member) gArdoCur.member

const LegacyLine kArdoPart1[] = {
    kUnused, kUnused, kUnused, kUnused, kUnused,  // 2 .. 6
    {L_Flag, ARDO(EnableInchingSpeedLimit), 2},   // 7
    kUnused,                                      // 8
    {L_Real, ARDO(SpeedLimit1Apps1V)},            // 9
    {L_Real, ARDO(SpeedLimit1Apps2V)},            // 10
    kUnused,                                      // 11
    {L_Real, ARDO(SpeedLimit1OnHz)},              // 12
    {L_Real, ARDO(SpeedLimit1OffHz)},             // 13
    {L_Real, ARDO(SpeedLimit1OnDelayMs)},         // 14
    {L_Real, ARDO(SpeedLimit1OffDelayMs)},        // 15
    kUnused, kUnused,                             // 16, 17
    {L_Flag, ARDO(EnableSpeed2Limit), 1},         // 18
    kUnused,                                      // 19
    {L_Real, ARDO(SpeedLimit2Apps1V)},            // 20
    {L_Real, ARDO(SpeedLimit2Apps2V)},            // 21
    kUnused,                                      // 22
    {L_Real, ARDO(SpeedLimit2OnHz)},              // 23
    {L_Real, ARDO(SpeedLimit2OffHz)},             // 24
    {L_Real, ARDO(SpeedLimit2OnDelayMs)},         // 25
    {L_Real, ARDO(SpeedLimit2OffDelayMs)},        // 26
    kUnused,                                      // 27
    {L_Real, ARDO(Speed2ActivationDelayMs)},      // 28
    kUnused,                                      // 29
    {L_Real, ARDO(RefVolts1)},                    // 30
    {L_Real, ARDO(RefVolts2)},                    // 31
    kUnused, kUnused,                             // 32, 33
};

const LegacyLine kArdoPart2[] = {
    APPS_AND_SENSOR_LINES,    // B .. B+8
    {L_Word, gLiftTruckID},   // B+9
};

const LegacyLine kLegacyArdoEtcLines[] = {
    kUnused,
    {L_Flag, gArdo_EtcAcceleratorPedalIdleSwitchEnabled, 7},
    {L_Flag, gArdo_EtcIdleGND, 6},
    {L_Real, gArdo_PulleyDiameter},
    {L_Byte, gArdo_WOTSteps},
};

bool IsArdoTractionModule(uint8_t id) { return id >= 0x61 && id <= 0x64; }
constexpr uint8_t kArdoEtcModule = 0x61;

// The two lines of the speed-tuning assistant, each read only while the file
// has lines left: present (second option byte, bit 1), switched on (first
// option byte, bit 3; the first two algorithms on, the third off).
void ReadAssistantLines(LegacyFile& file, uint8_t& option1, uint8_t& option2) {
  if (file.AtEof()) return;
  file.Next();
  gPfArdo_Velomance = file.Yes() ? 1 : 0;
  if (file.Yes()) option2 = static_cast<uint8_t>(option2 | 0x02);
  if (file.AtEof()) return;
  file.Next();
  const int32_t on = file.Yes() ? 1 : 0;
  gArdoCur.VelomanceOn = on;
  gArdoCur.Velomance1AlgorithmTurnedON = on;
  gArdoCur.Velomance2AlgorithmTurnedON = on;
  gArdoCur.Velomance3AlgorithmTurnedON = 0;
  if (on) option1 = static_cast<uint8_t>(option1 | 0x08);
}

}  // namespace

bool SettingsFile_ReadLegacyTessarin(int& fileNo) {
  LegacyFile file(fileNo);
  ClearReply();
  uint8_t& option1 = gRxBuf[kTessOption1];
  uint8_t& option2 = gRxBuf[kTessOption2];
  file.Read(kTessPart1, option1);
  file.Next();  // line 28: the output side
  const bool lowSide = file.Value().find("Low Side") != std::string_view::npos;
  const uint8_t id = ReadModuleId(file);
  gReqId = id != 0 ? id : lowSide ? 0x74 : 0x75;
  file.Read(kTessPart2, option1);
  if (IsTessTractionModule(gReqId)) {
    file.Read(kLegacyFilesTractionLines, option1);
  } else if (gReqId == kTessIdleModule) {
    file.Read(kTessIdleLines, option1);
    CopyIdleValues();
  } else if (gReqId == kTessSpeedoModule) {
    CopySpeedoValues();
  }
  option1 = static_cast<uint8_t>(option1 | 0x08);  // APPS capture
  const bool firstGeneration = Identify();
  gTessCur.OptionBits1 = option1;
  gTessCur.OptionBits2 = option2;
  return firstGeneration;
}

bool SettingsFile_ReadLegacyArdo(int& fileNo) {
  LegacyFile file(fileNo);
  ClearReply();
  uint8_t& option1 = gRxBuf[kArdoOption1];
  uint8_t& option2 = gRxBuf[kArdoOption2];
  file.Read(kArdoPart1, option1);
  const uint8_t id = ReadModuleId(file);
  gReqId = id != 0 ? id : 0x6B;
  file.Read(kArdoPart2, option1);
  if (IsArdoTractionModule(gReqId)) file.Read(kLegacyFilesTractionLines, option1);
  if (gReqId == kArdoEtcModule) file.Read(kLegacyArdoEtcLines, option1);
  ReadAssistantLines(file, option1, option2);
  option1 = static_cast<uint8_t>(option1 | 0x20);  // APPS capture
  const bool firstGeneration = Identify();
  gArdoCur.OptionBits1 = option1;
  gArdoCur.OptionBits2 = option2;
  gArdoCur.Calibration = 1.0L;
  return firstGeneration;
}

// The macros stay in this file (the libraries compile as unity files).
#undef TESS
#undef APPS_AND_SENSOR_LINES
#undef ARDO
