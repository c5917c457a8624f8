// The values a settings text file does not carry (file_uncarried.h).
#include "settings/files/file_uncarried.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <type_traits>
#include <string_view>
#include <utility>

#include "settings/feature_flags.h"
#include "settings/files/field_bytes.h"
#include "settings/settings_records.h"
#include "settings/shared_inputs.h"

namespace {

constexpr int32_t kTessBit = 1 << 1, kArdoBit = 1 << 2, kShutdownBit = 1 << 3, kIdleBit = 1 << 4,
                  kSpeedoBit = 1 << 5, kTelemBit = 1 << 8;

// The values kept, found once (the fields are globals): each field of plain
// bytes by its condition, address and size (its place in the buffer follows
// from the sizes before it), each text by its condition and address.
struct UncarriedLayout {
  struct Plain {
    bool (*when)(int32_t);
    void* at;
    size_t size;
  };
  struct Text {
    bool (*when)(int32_t);
    std::string* at;
  };
  std::vector<Plain> plain;
  std::vector<Text> texts;
  size_t bytes = 0;
};

template <class T>
void Keep(UncarriedLayout& layout, T& field, bool (*when)(int32_t)) {
  if constexpr (std::is_trivially_copyable_v<T>) {
    layout.plain.push_back({when, &field, sizeof(T)});
    layout.bytes += sizeof(T);
  } else {
    static_assert(std::is_same_v<T, std::string>, "a kept value is plain bytes or a text");
    layout.texts.push_back({when, &field});
  }
}

bool Always(int32_t) { return true; }

// Whether no speed-control section writes its traction block
// (ArdoTraction_Written).
bool NoSpeedControlTractionBlock(int32_t held) {
  return (held & kArdoBit) == 0 || (gPfArdo_Traction == 0 && gPfArdo_Gen2TractionSignalSmoothingAnd3Spd == 0);
}

// The members of a record whose names pass a test.
template <class Visit, class Rec, class Pass>
void KeepMatching(UncarriedLayout& layout, Visit visit, Rec& record, Pass pass, bool (*when)(int32_t)) {
  visit(record, [&](const char* name, auto& field) {
    if (pass(std::string_view(name))) Keep(layout, field, when);
  });
}

// The members of a record that no line of its section holds.
template <class Visit, class Rec>
void KeepMembers(UncarriedLayout& v, Visit visit, Rec& record, const std::vector<std::string_view>& names) {
  KeepMatching(
      v, visit, record,
      [&](std::string_view member) { return std::find(names.begin(), names.end(), member) != names.end(); },
      Always);
}

const std::vector<std::string_view>& Names(std::string_view group) {
  static const std::vector<std::string_view> none;
  for (const UncarriedMembers& m : SettingsFile_UncarriedMembers())
    if (m.group == group) return m.names;
  return none;
}

}  // namespace

const std::vector<UncarriedMembers>& SettingsFile_UncarriedMembers() {
  static const std::vector<UncarriedMembers> members = {
      {"Tess",
       {"FlagsA", "FlagsB", "Gen1OptionByte", "Gen1OptionByte2", "OptionBits1", "OptionBits2",
        "OptionWord", "OptionWord2", "OutputFaultDetected", "SoftStopBit14", "StatusWord",
        "TiltLimitOverrideCounter"}},
      {"Ardo",
       {"MaintHornContinuousAtEndOfService", "MaintHornNotificationAtStartUp", "MaintHornOffTimeS",
        "MaintHornOnTimeS", "MaintHornPulsesEndOfService", "MaintHornPulsesWarning", "MaintLowOilPressureIsGND",
        "MaintServiceIntervalHrs", "MaintSpeedLimit4AtEndOfService", "MaintTimerEnabled", "MaintTimerFlags",
        "MaintTimerHrs", "MaintWarningIntervalHrs", "Xds2ZonePriorityCountA", "Xds2ZonePriorityCountB"}},
      {"Sd", {"AlarmCanParamsOn", "CriticalCanParamsOn", "OptionsCount"}},
      {"Idle",
       {"ExtraWord", "FlagsByte", "Gen1OptionByte", "OptionWord", "OptionWord2", "OptionWord3",
        "ShortIdleInterlockWord", "ShortIdleStartInterlockBits", "StartInterlockAnyOn", "StatusWord"}},
      // The "Recorder Max Speed" line always holds 0.
      {"Speedo", {"MaxSpeed"}},
      {"IrRf",
       {"ConvertToZoneTransmitter", "DefaultZoneEnable", "DefaultZoneWord", "FaultZoneNo", "IRZone7Alias",
        "IRZone8Alias", "Zone7Priority", "Zone8Priority", "NoOfSpeeds", "OptionBits", "StartUpZoneAux", "Word15"}},
      {"Acc",
       {"AccelCalDate", "EcmDate", "EcmTime", "ImpactEventCount", "ImpactResetCount", "NoOfImpactsResets",
        "OptionBits", "OptionWord"}},
      // The hour meter is the module's counter; its line is printed, not read.
      {"Telem",
       {"HourMeter", "ClockDate", "ClockTime", "DstBiasMin", "EcmDate", "EcmDateText", "EcmDstBias", "EcmTime",
        "EcmTimeText", "EcmTimeZoneBias", "UtcBiasMin", "AppsFaultSummary", "AssignedVehicleGroupNo",
        "CANAlarmsWord1", "CANAlarmsWord2", "EventCount", "FaultBit8", "FaultBits",
        "ImpactXYFaultExtra", "ImpactXYFaultFlag2", "ImpactZFaultExtra",
        "ImpactZFaultFlag2", "LoggedEventCount", "MaintenanceTripFlags", "Option15On", "OptionBits",
        "Xds2ImpactFlags",
        // The last reset of each maintenance interval, from which PROGRAM
        // counts the due date on, and the days from today to that date.
        "MaintenanceMonthlyResetDate", "MaintenanceQuarterlyResetDate", "MaintenanceSemiAnnuallyResetDate",
        "MaintenanceAnnuallyResetDate", "MaintenanceBienniallyResetDate", "MaintenanceCustom1ResetDate",
        "MaintenanceCustom2ResetDate", "MaintenanceMonthlyCalendarDaysFromToday",
        "MaintenanceQuarterlyCalendarDaysFromToday", "MaintenanceSemiAnnuallyCalendarDaysFromToday",
        "MaintenanceAnnuallyCalendarDaysFromToday", "MaintenanceBienniallyCalendarDaysFromToday",
        "MaintenanceCustom1CalendarDaysFromToday", "MaintenanceCustom2CalendarDaysFromToday"}},
  };
  return members;
}

namespace {

UncarriedLayout UncarriedLayoutMade(bool vehicleId) {
  UncarriedLayout v;
  // Module words, options, counters and clocks: no line of the format.
  KeepMembers(v, [](auto& r, auto&& f) { Tess_VisitFields(r, f); }, gTessCur, Names("Tess"));
  KeepMembers(v, [](auto& r, auto&& f) { Ardo_VisitFields(r, f); }, gArdoCur, Names("Ardo"));
  KeepMembers(v, [](auto& r, auto&& f) { Sd_VisitFields(r, f); }, gSdCur, Names("Sd"));
  KeepMembers(v, [](auto& r, auto&& f) { Idle_VisitFields(r, f); }, gIdleCur, Names("Idle"));
  KeepMembers(v, [](auto& r, auto&& f) { Speedo_VisitFields(r, f); }, gSpeedoCur, Names("Speedo"));
  KeepMembers(v, [](auto& r, auto&& f) { IrRf_VisitFields(r, f); }, gIrRfCur, Names("IrRf"));
  KeepMembers(v, [](auto& r, auto&& f) { Acc_VisitFields(r, f); }, gAccCur, Names("Acc"));
  KeepMembers(v, [](auto& r, auto&& f) { Telem_VisitFields(r, f); }, gTelemCur, Names("Telem"));
  for (uint16_t* w : {&gArdo_FuelRefIdleTimeHi, &gArdo_FuelRefIdleTimeLo, &gArdo_FuelRefMilageHi,
                      &gArdo_FuelRefMilageLo, &gArdo_FuelRefFuelUsedHi, &gArdo_FuelRefFuelUsedLo, &gArdo_FuelRefYear,
                      &gSpeedConvDiv, &gSpeedConvMul})
    Keep(v, *w, Always);
  Keep(v, gArdo_FuelRefMonth, Always);
  Keep(v, gArdo_FuelRefDay, Always);
  Keep(v, gArdo_FuelRefIdleTime, Always);
  if (vehicleId) Keep(v, SettingsIdentity.VehicleIdNo, Always);

  // The pedal calibration: only the shift-lock, speed-control and shut-down
  // sections carry it.
  auto noPedalMap = [](int32_t held) { return (held & (kTessBit | kArdoBit | kShutdownBit)) == 0; };
  for (Real* p : {&gWOTApps1V, &gWOTApps2V, &gIdleApps1V, &gIdleApps2V, &gOutputWOTApps1V, &gOutputWOTApps2V,
                  &gOutputIdleApps1V, &gOutputIdleApps2V})
    Keep(v, *p, noPedalMap);
  // The turn-off delay: those three and the idle-control section.
  Keep(v, gTurnOFFDelayS, [](int32_t held) { return (held & (kTessBit | kArdoBit | kShutdownBit | kIdleBit)) == 0; });
  // The speed-sensor signal of the identification block: only the
  // speedometer, speed-control and shift-lock sections carry its line.
  Keep(v, gVehicleSpeedSensorSignalHex,
       [](int32_t held) { return (held & (kSpeedoBit | kArdoBit | kTessBit)) == 0; });
  // The WOT speed, which an identification block of structure generation 2
  // carries for every shift lock and speed control: only the traction
  // block and the speed-sensor filtering lines hold it.
  Keep(v, gWOTSpeedPerHz, [](int32_t held) {
    const bool lines = gPfTess_Traction != 0 || gPfArdo_Traction != 0 || gPfTess_SpeedSensorFilteringCapable != 0 ||
                       gPfArdo_SpeedSensorFilteringCapable != 0;
    return (held & (kTessBit | kArdoBit)) == 0 || !lines;
  });
  // The impact-sensor configuration a structure-2 identification block
  // carries (a shift lock's too): only the speed-control and telematics
  // sections hold its lines.
  KeepMatching(
      v, [](auto& r, auto&& f) { Telem_VisitFields(r, f); }, gTelemCur,
      [](std::string_view member) { return member.rfind("Xds2Impact", 0) == 0 && member != "Xds2ImpactFlags"; },
      [](int32_t held) { return (held & (kArdoBit | kTelemBit)) == 0; });
  // What of the speed-control record other modules' blocks carry too: the
  // fault code, and the throttle-tuning sets of a generation-1 or -2
  // identification block (a shift-lock module's too).
  auto noArdo = [](int32_t held) { return (held & kArdoBit) == 0; };
  Keep(v, gArdo_Faults, noArdo);
  // The idle-switch transition of the identification block (a shift lock's
  // too): only the speed-control section's line 64 holds it.
  Keep(v, gArdo_IdleSwitchTransitionV, noArdo);
  Keep(v, gArdo_IdleSwitchTransitionDig, noArdo);
  // The idle-switch bits of the same block (enabled, idle to ground, on the
  // output only), which only the speed-control section holds too.
  Keep(v, gArdo_EtcAcceleratorPedalIdleSwitchEnabled, noArdo);
  Keep(v, gArdo_EtcIdleGND, noArdo);
  Keep(v, gArdo_IdleSwitchOnOutputONLY, noArdo);
  KeepMatching(
      v, [](auto& r, auto&& f) { Ardo_VisitFields(r, f); }, gArdoCur,
      [](std::string_view member) { return member.rfind("ThrottleTuning", 0) == 0; }, noArdo);
  // The traction switches of speeds 1-3, which a Gen 2 shift lock with
  // 3-speed smoothing holds whatever its traction features: only the
  // speed-control section's traction block holds their lines.
  Keep(v, gTractionForSpeed1, NoSpeedControlTractionBlock);
  Keep(v, gTractionForSpeed2, NoSpeedControlTractionBlock);
  Keep(v, gTractionForSpeed3, NoSpeedControlTractionBlock);
  // The speed tuning of speed 4, which READ takes from the main block of a
  // module without the speed tuning feature too: the section writes its
  // switch and words only with the feature.
  auto noSpeedTuning = [](int32_t held) { return (held & kArdoBit) != 0 && gPfArdo_Velomance == 0; };
  Keep(v, gArdoCur.Velomance4AlgorithmTurnedON, noSpeedTuning);
  Keep(v, gArdo_VeloRawSpeed1To4[3], noSpeedTuning);
  // The module's operator-list descriptors: the file carries no list.
  for (int32_t* count : {&gAccessCardCount_Cur, &gPasswordCount_Cur, &gChecklistCount_Cur}) Keep(v, *count, Always);
  for (std::string* date : {&gAccessCardListDate_Cur, &gPasswordListDate_Cur, &gChecklistListDate_Cur})
    Keep(v, *date, Always);
  // The particulate filter's regeneration counters: printed, never read
  // back. Kept while the file's idle control has the filter (without it the
  // reader sets them to 0).
  auto filterGroup = [](int32_t held) { return (held & kIdleBit) != 0 && gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF != 0; };
  Keep(v, gIdleCur.IdleCTRLMCFADPFPerkinsDPFRegenCounter, filterGroup);
  Keep(v, gIdleCur.IdleCTRLMCFADPFPerkinsDPFResetableRegenC, filterGroup);
  // Line 236 (the land-speed definition) is taken only with CAN-based APPS;
  // without it the file carries no land-speed offset.
  Keep(v, gArdoCur.ArdoChassisCanRec.OffsetRaw,
       [](int32_t held) { return (held & kArdoBit) != 0 && gPfArdo_CANBasedApps == 0; });
  // Lines 261 to 263 only with the enhanced low-forks CAN reverse.
  auto noLowForks = [](int32_t held) { return (held & kArdoBit) != 0 && gPfArdo_EnhancedLowForksCANReverse == 0; };
  Keep(v, gArdoCur.CanSteerAngleParams, noLowForks);
  Keep(v, gArdoCur.CanSpareParams, noLowForks);
  Keep(v, gArdoCur.CanSteerData, noLowForks);
  // Lines 266 to 270 (the aux-ignition record and the CAN parameters of
  // the aux ignition, the park and foot brakes and the tach) only with the
  // aux-ignition feature; READ takes them and PROGRAM writes them without
  // it too.
  auto noAuxIgn = [](int32_t held) { return (held & kArdoBit) != 0 && gPfArdo_MoreFlgsAuxIGNEN == 0; };
  Keep(v, gArdo_Xds2AuxIGNSettings, noAuxIgn);
  Keep(v, gArdoCur.CanAuxIgnParams, noAuxIgn);
  Keep(v, gArdoCur.CanParkFootBrakeParams, noAuxIgn);
  Keep(v, gArdoCur.CanAltFootBrakeParams, noAuxIgn);
  Keep(v, gArdoCur.CanTachParams, noAuxIgn);
  // Line 254 (the forward/reverse gear record) only on a plugging module:
  // READ takes the record's maximum speed (block 1) and CAN specification
  // word (main block) without it too. The record's identifier and direction
  // bits come from the CAN lines the file carries.
  auto noPlugging = [](int32_t held) { return (held & kArdoBit) != 0 && gPfArdo_PluggingCapable == 0; };
  Keep(v, gArdoCur.GearCanRec.MaxSpeedMph, noPlugging);
  Keep(v, gArdoCur.GearCanRec.SpecWord, noPlugging);
  // Line 273 (the fast-to-slow speed change) only with the speed-change
  // feature; READ takes the record (block 3, a plugging module's) without
  // it.
  Keep(v, gArdo_Xds2SpdChangeIdlePluggingSettings,
       [](int32_t held) { return (held & kArdoBit) != 0 && gPfArdo_SpeedChangeIdlePlugging == 0; });
  return v;
}

const UncarriedLayout& UncarriedLayoutOf(bool vehicleId) {
  static const UncarriedLayout withId = UncarriedLayoutMade(true), withoutId = UncarriedLayoutMade(false);
  return vehicleId ? withId : withoutId;
}

}  // namespace

void SettingsFile_TakeUncarried(UncarriedValues& v, bool vehicleId) {
  const UncarriedLayout& layout = UncarriedLayoutOf(vehicleId);
  v.vehicleId = vehicleId;
  v.bytes = FieldBytes_Take(layout.plain, layout.bytes);
  v.texts.clear();
  v.texts.reserve(layout.texts.size());
  for (const UncarriedLayout::Text& t : layout.texts) v.texts.push_back({t.when, t.at, *t.at});
}

void SettingsFile_RestoreUncarried(const UncarriedValues& v, int32_t heldBits) {
  if (v.bytes == nullptr) return;
  FieldBytes_Restore(UncarriedLayoutOf(v.vehicleId).plain, v.bytes.get(),
                     [heldBits](const UncarriedLayout::Plain& p) { return p.when(heldBits); });
  for (const UncarriedValues::Text& t : v.texts)
    if (t.when(heldBits)) *t.at = t.was;
}
