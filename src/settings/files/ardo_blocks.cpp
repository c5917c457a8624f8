// The seven blocks of the speed-control (Ardo1) section that follow the
// standard block, in file order, each closed by its marker and one empty
// line (ardo_section.h):
//
//   BLOCK             MARKER        VALUE LINES WRITTEN WHEN
//   traction          EOTRAC        gPfArdo_Traction or gPfArdo_Gen2Traction-
//                                   SignalSmoothingAnd3Spd: 15
//   electronic thr.   EOETC         any of gPfArdo_Gen2ETC, _ETC, _ElectricForkLift,
//                                   _IdleSwitch: 5, and 5 more with gPfArdo_Gen2ETC
//   speed assistant   EOVLOMANCE    gPfArdo_Velomance: 72, then the two preserve
//                                   records as Base64 (320 bytes each)
//   throttle ramp     EOTHLERAMP    gPfArdo_ThrottleRampLimit: 11
//   throttle tuning   EOTHLETUNE    gPfArdo_ThrottleTuningEnabled: 16
//   accountability    EOACCNTBLTY   gPfArdo_AccntbltyEnabled: the 122-byte record
//   fault-flags log   EOFLTFLGSLOG  gPfArdo_AccntbltyEnabled: 4 lines of 60 bytes
//
// The flags choose what the writer prints; the reader takes whatever lines a
// block holds, by position, and tests no flag (but for the decoding of the
// preserve records). Traction, electronic-throttle and assistant-store fields
// exist once: the writer prints them and the reader stores into them. The
// switch fields and the ramp and tuning fields are twins: New printed,
// Current read. The accountability and fault-flags values are never read.
//
// A block the file does not hold (an older file whose section ends before
// it) leaves its fields at their reset values and clears the feature flags
// that only it answers for; the traction fields and the first three ramp
// fields are left as they are, since the Tessarin section's blocks of the
// same file carry them too.
#include <algorithm>
#include <cstring>

#include "foundation/extended_real.h"
#include "foundation/text_codecs.h"
#include "settings/feature_flags.h"
#include "settings/files/ardo_section.h"
#include "settings/shared_inputs.h"

namespace {

// Every field a table reads into, back to its reset value (0, or an empty
// text).
void ResetLines(std::span<const FileLine> lines) {
  for (const FileLine& l : lines) {
    l.in.Set(0);
    l.in.SetText("");
  }
}

// ---- Traction ----

// clang-format off
const FileLine kTractionLines[] = {
    {"Traction Enabled? : ", "###0", W_Dword, ONCE(gTractionEnabled)},
    {"Max Speed Differential before Traction : ", "#####0", W_Word, ONCE(gMaxSpeedDifferentialBeforeTraction)},
    {"Max Speed Differential during Traction : ", "#####0", W_Word, ONCE(gMaxSpeedDifferentialDuringTraction)},
    {"Idle Multiplier (Traction) : ", "#####0", W_Word, ONCE(gIdleMultiplier)},
    {"Noise Margin (in 6.25% Increments) : ", "#####0", W_Word, ONCE(gNoiseMargin)},
    {"WOT Speed [1/Hz] (Traction) : ", "#####0", W_Real, ONCE(gWOTSpeedPerHz)},
    {"Max Speed Differential2 before Traction : ", "#####0", W_Word, ONCE(gMaxSpeedDifferential2BeforeTraction)},
    {"Max Speed Differential2 On Set: ", "#####0", W_Word, ONCE(gMaxSpeedDifferential2OnSet)},
    {"Kp (Gen 2 Traction Only): ", "#####0", W_Real, ONCE(gKp)},
    {"Noise Margin [Hz]: ", "#####0.000", W_Real, ONCE(gNoiseMarginHz)},
    {"Throttle Increments [mV]: ", "#####0.00", W_Real, ONCE(gThrottleIncrements)},
    {"Traction for Speed 1? : ", "###0", W_Dword, ONCE(gTractionForSpeed1)},
    {"Traction for Speed 2? : ", "###0", W_Dword, ONCE(gTractionForSpeed2)},
    {"Traction for Speed 3? : ", "###0", W_Dword, ONCE(gTractionForSpeed3)},
    {"Traction for Speed 4? : ", "###0", W_Dword, ONCE(gTractionForSpeed4)},
};

// ---- Electronic throttle ----

bool Gen2Etc() { return gPfArdo_Gen2ETC != 0; }

const FileLine kEtcLines[] = {
    {"ETC - Accelerator Pedal Idle Switch Enabled? : ", "###0", W_Dword, ONCE(gArdo_EtcAcceleratorPedalIdleSwitchEnabled)},
    {"ETC - Idle -> GND? : ", "###0", W_Dword, ONCE(gArdo_EtcIdleGND)},
    {"ETC - Increased Pedal Range? : ", "###0", W_Dword, ONCE(gArdo_EtcIncreasedPedalRange)},
    {"Pulley Diameter : ", "#0.000", W_Real, ONCE(gArdo_PulleyDiameter)},
    {"WOT Steps : ", "#0.000", W_Byte, ONCE(gArdo_WOTSteps)},
    {"Micro Stepping - 0 = Full Step, 1 = 1/2 Step, 2 = 1/4 Step, & 3 = 1/8 Step : ", "##0", W_Byte, ONCE(gArdo_MicroStepping0FullStep112Step214StepAnd3), nullptr, nullptr, nullptr, nullptr, Gen2Etc},
    {"Stepper Motor Index Speed  [Steps/Sec] : ", "##,##0", W_Word, ONCE(gArdo_StepperMotorIndexSpeed), nullptr, nullptr, nullptr, nullptr, Gen2Etc},
    {"Stepper Motor Start Speed  [Steps/Sec] : ", "##,##0", W_Word, ONCE(gArdo_StepperMotorStartSpeed), nullptr, nullptr, nullptr, nullptr, Gen2Etc},
    {"Stepper Motor Max Speed  [Steps/Sec] : ", "##,##0", W_Word, ONCE(gArdo_StepperMotorMaxSpeed), nullptr, nullptr, nullptr, nullptr, Gen2Etc},
    {"Number of Stepper Motor Acceleraton Steps  [Steps] : ", "##0", W_Word, ONCE(gArdo_NumberOfStepperMotorAcceleratonSteps), nullptr, nullptr, nullptr, nullptr, Gen2Etc},
};
// clang-format on

// ---- Speed-tuning assistant ----

// The preserve records as the file carries them: per speed 1 to 8 one half
// of its entry, four reals of 10 bytes (least significant byte first), 320
// bytes in all.
constexpr size_t kPreserveHalfBytes = 40;
constexpr size_t kPreserveBytes = 8 * kPreserveHalfBytes;
constexpr size_t kRealBytes = kExtendedRealSize;
// The two halves of an entry: the assistant's values (bytes 0-39 of the
// entry) and the plain speed-limit values (bytes 40-79).
constexpr auto VelomancePreserve = &SeparateForwRevPreserve::VloMance;
constexpr auto SpdLimPreserve = &SeparateForwRevPreserve::SpdLim;

std::string PreserveBytes(RevPreserveRec SeparateForwRevPreserve::*half) {
  std::string bytes(kPreserveBytes, '\0');
  for (size_t k = 0; k < 8; ++k)
    for (size_t j = 0; j < 4; ++j)
      ExtendedReal_Encode((gArdo_Xds2SeparateForwRevPreserves[k].*half)[j],
                          reinterpret_cast<uint8_t*>(bytes.data()) + k * kPreserveHalfBytes + j * kRealBytes);
  return bytes;
}

std::string PrintVloMancePreserves(const FileLine&) {
  return Base64_Encode(PreserveBytes(VelomancePreserve));
}
std::string PrintSpdLimPreserves(const FileLine&) {
  return Base64_Encode(PreserveBytes(SpdLimPreserve));
}

// Line 73's value, held until line 74 has been read.
std::string gVloMancePreservesText;
void HoldVloMancePreserves(std::string_view value) { gVloMancePreservesText = std::string(value); }

// One half of every entry from a line's value: decoded while the module has
// separate forward/reverse speeds and the value is present (more than one
// character), else zero. A value that decodes to fewer bytes gives zeros for
// the rest; bytes beyond 320 are not used.
void TakePreserveHalf(std::string_view value, RevPreserveRec SeparateForwRevPreserve::*half) {
  std::string bytes;
  if (gPfArdo_ForwAndRevSpeedsForSpeeds18 != 0 && value.size() > 1) bytes = Base64_Decode_Str(std::string(value));
  bytes.resize(kPreserveBytes, '\0');
  for (size_t k = 0; k < 8; ++k)
    for (size_t j = 0; j < 4; ++j)
      (gArdo_Xds2SeparateForwRevPreserves[k].*half)[j] = ExtendedReal_Decode(
          reinterpret_cast<const uint8_t*>(bytes.data()) + k * kPreserveHalfBytes + j * kRealBytes);
}

void TakePreserves(std::string_view spdLimValue) {
  TakePreserveHalf(gVloMancePreservesText, VelomancePreserve);
  TakePreserveHalf(spdLimValue, SpdLimPreserve);
}

// clang-format off
#define VELO_SWITCH(LABEL, MEMBER) {LABEL "Algorithm - Turned ON? : ", "###0", W_Dword, NEW_CUR(gArdo, MEMBER)}
#define VELO_REAL(LABEL, FIELD) {LABEL, "#####0.000", W_Real, ONCE(FIELD)}
// The four assistant values of one speed.
#define VELO_GAINS(PREFIX, N, P) \
    VELO_REAL(PREFIX "Velo Mance" #N " Hz  [Hz] : ", gArdo_##P##Velomance##N##Hz), \
    VELO_REAL(PREFIX "Velo Mance" #N " Kp       : ", gArdo_##P##Velomance##N##Kp), \
    VELO_REAL(PREFIX "Velo Mance" #N " Ki       : ", gArdo_##P##Velomance##N##Ki), \
    VELO_REAL(PREFIX "Velo Mance" #N " Kd       : ", gArdo_##P##Velomance##N##Kd)
// The four speed-limit values the speed had while the assistant was off.
#define VELO_OLD(PREFIX, N, P) \
    VELO_REAL(PREFIX "Old Speed Limit" #N " ON  Hz     [Hz] : ", gArdo_##P##OldSpeedLimit##N##ONHz), \
    VELO_REAL(PREFIX "Old Speed Limit" #N " OFF Hz     [Hz] : ", gArdo_##P##OldSpeedLimit##N##OFFHz), \
    VELO_REAL(PREFIX "Old Speed Limit" #N " ON  Delay  [mS] : ", gArdo_##P##OldSpeedLimit##N##ONDelayMs), \
    VELO_REAL(PREFIX "Old Speed Limit" #N " OFF Delay  [mS] : ", gArdo_##P##OldSpeedLimit##N##OFFDelayMs)
#define XDS2 "Ext Data Struct No 2 - Rd1_10_60, "

const FileLine kVelomanceLines[] = {
    VELO_SWITCH("Velo Mance1 ", Velomance1AlgorithmTurnedON),  // 1
    VELO_SWITCH("Velo Mance2 ", Velomance2AlgorithmTurnedON),  // 2
    VELO_SWITCH("Velo Mance3 ", Velomance3AlgorithmTurnedON),  // 3
    VELO_GAINS("", 1, ), VELO_GAINS("", 2, ), VELO_GAINS("", 3, ),  // 4-15
    VELO_OLD("", 1, ), VELO_OLD("", 2, ), VELO_OLD("", 3, ),  // 16-27
    VELO_SWITCH("Velo Mance4 ", Velomance4AlgorithmTurnedON),  // 28
    VELO_GAINS("", 4, ), VELO_OLD("", 4, ),  // 29-36
    VELO_SWITCH(XDS2 "Velo Mance5 ", Xds2Velomance5AlgorithmTurnedON),  // 37
    VELO_SWITCH(XDS2 "Velo Mance6 ", Xds2Velomance6AlgorithmTurnedON),  // 38
    VELO_SWITCH(XDS2 "Velo Mance7 ", Xds2Velomance7AlgorithmTurnedON),  // 39
    VELO_SWITCH(XDS2 "Velo Mance8 ", Xds2Velomance8AlgorithmTurnedON),  // 40
    VELO_GAINS(XDS2, 5, Xds2), VELO_GAINS(XDS2, 6, Xds2), VELO_GAINS(XDS2, 7, Xds2), VELO_GAINS(XDS2, 8, Xds2),  // 41-56
    VELO_OLD(XDS2, 5, Xds2), VELO_OLD(XDS2, 6, Xds2), VELO_OLD(XDS2, 7, Xds2), VELO_OLD(XDS2, 8, Xds2),  // 57-72
    {XDS2 "Separate Forw/Rev VloMance Preserves: ", "", W_Dword, {}, {}, nullptr, nullptr, PrintVloMancePreserves, HoldVloMancePreserves},  // 73
    {XDS2 "Separate Forw/Rev SpdLim Preserves: ", "", W_Dword, {}, {}, nullptr, nullptr, PrintSpdLimPreserves, TakePreserves},  // 74
};
#undef VELO_SWITCH
#undef VELO_REAL
#undef VELO_GAINS
#undef VELO_OLD
#undef XDS2

// ---- Throttle ramp and throttle tuning ----

const FileLine kThrottleRampLines[] = {
    {"Throttle Ramp Limit Enabled? : ", "###0", W_Dword, NEW_CUR(gArdo, ThrottleRampLimitEnabled)},
    {"Throttle Ramp time (Idle to WOT)  [Sec] : ", "#0.000", W_Real, NEW_CUR(gArdo, ThrottleRampTimeS)},
    {"Throttle Ramp Turn OFF Speed  [Hz] : ", "#0.000", W_Real, NEW_CUR(gArdo, ThrottleRampTurnOFFSpeedHz)},
    {"Throttle Ramp for Speed1 Disabled? : ", "###0", W_Dword, NEW_CUR(gArdo, ThrottleRampForSpeed1Disabled)},
    {"Throttle Ramp for Speed2 Disabled? : ", "###0", W_Dword, NEW_CUR(gArdo, ThrottleRampForSpeed2Disabled)},
    {"Throttle Ramp for Speed3 Disabled? : ", "###0", W_Dword, NEW_CUR(gArdo, ThrottleRampForSpeed3Disabled)},
    {"Throttle Ramp Margining for Throttle Tune Range 3  [%] : ", "#####0.000", W_Real, NEW_CUR(gArdo, ThrottleRampMarginingForThrottleTuneRang)},
    {"Throttle Ramp Margining for Throttle Tune Range 4  [%] : ", "#####0.000", W_Real, NEW_CUR(gArdo, ThrottleRampMarginingForThrottleTuneRang2)},
    {"Throttle Ramp Margining for Throttle Tune Range 5  [%] : ", "#####0.000", W_Real, NEW_CUR(gArdo, ThrottleRampMarginingForThrottleTuneRang3)},
    {"Throttle Ramp Margining for Throttle Tune Range 6  [%] : ", "#####0.000", W_Real, NEW_CUR(gArdo, ThrottleRampMarginingForThrottleTuneRang4)},
    {"Throttle Ramp APSS Threshold for Margining  [%] : ", "#####0.000", W_Real, NEW_CUR(gArdo, ThrottleRampAPSSThresholdForMarginingPct)},
};
// The lines 1 to 3 that the Tessarin section's ramp block carries too.
constexpr size_t kRampLinesShared = 3;

// One throttle-tuning set: the switch, then speed range 1, its maximum
// throttle, speed range 2, its maximum throttle.
#define TUNING_SET(N) \
    {"Throttle Tuning" #N " Enabled? : ", "###0", W_Dword, NEW_CUR(gArdo, ThrottleTuning##N##Enabled)}, \
    {"Throttle Tuning" #N " Speed Range 1  [Hz] : ", "#0.000", W_Real, NEW_CUR(gArdo, ThrottleTuning##N##SpeedRange1Hz)}, \
    {"Throttle Tuning" #N " Max Throttle (Range 1)  [%] : ", "#0.000", W_Real, NEW_CUR(gArdo, ThrottleTuning##N##MaxThrottlePct)}, \
    {"Throttle Tuning" #N " Speed Range 2  [Hz] : ", "#0.000", W_Real, NEW_CUR(gArdo, ThrottleTuning##N##SpeedRange2Hz)}, \
    {"Throttle Tuning" #N " Max Throttle (Range 2)  [%] : ", "#0.000", W_Real, NEW_CUR(gArdo, ThrottleTuning##N##MaxThrottlePct2)}

const FileLine kThrottleTuningLines[] = {
    TUNING_SET(1), TUNING_SET(2), TUNING_SET(3),
    {"Throttle Tuning is Speed Limit Independent: ", "###0", W_Dword, NEW_CUR(gArdo, ThrottleTuningIsSpeedLimitIndependent)},
};
#undef TUNING_SET
// clang-format on

// ---- Accountability and fault flags ----

// The accountability record's 122 bytes in the file's layout (ardo_settings.h).
std::string AccntbltyBytes(const AccntbltyRec& r) {
  std::string bytes;
  auto put = [&bytes](const auto& block) { bytes.append(reinterpret_cast<const char*>(block.data()), block.size()); };
  put(r.MacAddress);
  put(r.UserName);
  put(r.ComputerName);
  put(r.FreeText);
  for (uint16_t w : {r.Reserved1, r.SaveCount, r.RecordDate, r.Reserved2}) {
    bytes.push_back(static_cast<char>(w & 0xFF));
    bytes.push_back(static_cast<char>(w >> 8));
  }
  return bytes;
}

std::string PrintAccntblty(const FileLine&) { return Base64_Encode(AccntbltyBytes(gArdoAccntbltyNew)); }

// Line k (1 to 4) carries bytes 60(k-1) to 60k-1 of the log, each entry
// least significant byte first; the log's last entry is never written.
constexpr size_t kFaultFlagsLineBytes = 60;
template <size_t K>
std::string PrintFaultFlags(const FileLine&) {
  std::string bytes;
  for (size_t i = (K - 1) * kFaultFlagsLineBytes; i < K * kFaultFlagsLineBytes; ++i)
    bytes.push_back(static_cast<char>((static_cast<uint32_t>(gArdo_Xds2FaultFlagsLog[i / 4]) >> (8 * (i % 4))) & 0xFF));
  return Base64_Encode(bytes);
}

// The values are taken from the file and not used: an empty reference.
const FileLine kAccntbltyLines[] = {
    {"Ext Data Struct No 2 - Rd1x_10_60, Rd1x-10-60 Accntblty: ", "", W_Dword, {}, {}, nullptr, nullptr, PrintAccntblty},
};
const FileLine kFaultFlagsLines[] = {
    {"Ext Data Struct No 2 - Rd1x_10_60, Fault Flags Log: ", "", W_Dword, {}, {}, nullptr, nullptr, PrintFaultFlags<1>},
    {"Ext Data Struct No 2 - Rd1x_10_60, Fault Flags Log: ", "", W_Dword, {}, {}, nullptr, nullptr, PrintFaultFlags<2>},
    {"Ext Data Struct No 2 - Rd1x_10_60, Fault Flags Log: ", "", W_Dword, {}, {}, nullptr, nullptr, PrintFaultFlags<3>},
    {"Ext Data Struct No 2 - Rd1x_10_60, Fault Flags Log: ", "", W_Dword, {}, {}, nullptr, nullptr, PrintFaultFlags<4>},
};

}  // namespace

// ---- The blocks' parts (ardo_section.h) ----

const std::span<const FileLine> kArdoTractionLines = kTractionLines;
const std::span<const FileLine> kArdoEtcLines = kEtcLines;
const std::span<const FileLine> kArdoVelomanceLines = kVelomanceLines;
const std::span<const FileLine> kArdoThrottleRampLines = kThrottleRampLines;
const std::span<const FileLine> kArdoThrottleTuningLines = kThrottleTuningLines;
const std::span<const FileLine> kArdoAccntbltyLines = kAccntbltyLines;
const std::span<const FileLine> kArdoFaultFlagsLines = kFaultFlagsLines;

// With the 3-speed smoothing the module keeps the traction switches of
// speeds 1 to 3 whatever its traction features (READ takes them and
// PROGRAM writes them then): the block carries them too, with the lines
// before them, which the reader takes by position.
bool ArdoTraction_Written() { return gPfArdo_Traction != 0 || gPfArdo_Gen2TractionSignalSmoothingAnd3Spd != 0; }
bool ArdoEtc_Written() {
  return gPfArdo_Gen2ETC != 0 || gPfArdo_ETC != 0 || gPfArdo_ElectricForkLift != 0 || gPfArdo_IdleSwitch != 0;
}
bool ArdoVelomance_Written() { return gPfArdo_Velomance != 0; }
bool ArdoThrottleRamp_Written() { return gPfArdo_ThrottleRampLimit != 0; }
bool ArdoThrottleTuning_Written() { return gPfArdo_ThrottleTuningEnabled != 0; }
bool ArdoAccntblty_Written() { return gPfArdo_AccntbltyEnabled != 0; }

void ArdoVelomance_BeginRead() { gVloMancePreservesText.clear(); }

void ArdoTraction_Absent() { gPfArdo_Traction = 0; }
void ArdoEtc_Absent() {
  // The electric fork-lift and idle-switch flags answer for more than this
  // block and keep their values.
  gPfArdo_ETC = 0;
  gPfArdo_Gen2ETC = 0;
  ResetLines(kEtcLines);
}
void ArdoVelomance_Absent() {
  gPfArdo_Velomance = 0;
  ResetLines(kVelomanceLines);
  gArdo_Xds2SeparateForwRevPreserves = {};
}
void ArdoThrottleRamp_Absent() {
  gPfArdo_ThrottleRampLimit = 0;
  ResetLines(std::span<const FileLine>(kThrottleRampLines).subspan(kRampLinesShared));
}
void ArdoThrottleTuning_Absent() {
  gPfArdo_ThrottleTuningEnabled = 0;
  ResetLines(kThrottleTuningLines);
}
void ArdoAccntblty_Absent() { gPfArdo_AccntbltyEnabled = 0; }
