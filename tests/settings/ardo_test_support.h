// Helpers of the speed-control settings tests: a fixture that puts every
// piece of state the speed-control reset and copy touch back to start-up
// zero, a filler that gives every field a distinct non-zero value, and a
// field comparison that looks at values, not at padding bytes.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <type_traits>

#include "settings/scaling_state.h"
#include "settings/settings_records.h"

namespace ardo_test {

// ---- Comparison by value ----

template <class T>
bool Same(const T& a, const T& b);

// The SameRec overloads compare member by member, so padding bytes never count. A member added to
// one of these records has to be added to its overload too; otherwise Same reports two records as
// equal although that member differs.
inline bool SameRec(const SeparateSpeedLimitRec& a, const SeparateSpeedLimitRec& b) {
  return a.On == b.On && a.Apps1V == b.Apps1V && a.Apps2V == b.Apps2V && a.OnHz == b.OnHz &&
         a.OffHz == b.OffHz && a.OnDelayMs == b.OnDelayMs && a.OffDelayMs == b.OffDelayMs &&
         a.ActivationDelayMs == b.ActivationDelayMs;
}
// The whole record is compared here, while Fill sets only four of these members; the others take
// part with their cleared values.
inline bool SameRec(const CanBusRec& a, const CanBusRec& b) {
  return a.CanId == b.CanId && a.CanIdExtended == b.CanIdExtended && a.BitRate == b.BitRate &&
         a.SamplePointPct == b.SamplePointPct && a.BigEndian == b.BigEndian &&
         a.ScaleRaw == b.ScaleRaw && a.SpeedScale == b.SpeedScale && a.OffsetRaw == b.OffsetRaw &&
         a.OffsetNegative == b.OffsetNegative && a.SignedValues == b.SignedValues &&
         a.A1StartByte == b.A1StartByte && a.A2StartByte == b.A2StartByte &&
         a.A1ByteLength == b.A1ByteLength && a.A2ByteLength == b.A2ByteLength &&
         a.AppsMax == b.AppsMax && a.AppsMin == b.AppsMin && a.DualControls == b.DualControls &&
         a.UseIdleSwitch == b.UseIdleSwitch && a.IdleSwitchByte == b.IdleSwitchByte &&
         a.Apps1ForwardBit == b.Apps1ForwardBit && a.Apps1ReverseBit == b.Apps1ReverseBit &&
         a.Apps2ForwardBit == b.Apps2ForwardBit && a.Apps2ReverseBit == b.Apps2ReverseBit &&
         a.ScaleFactor == b.ScaleFactor && a.Offset == b.Offset && a.Span == b.Span &&
         a.SpanOffset == b.SpanOffset && a.NeutralBit == b.NeutralBit &&
         a.UseNeutralBit == b.UseNeutralBit && a.OverlapAppsData == b.OverlapAppsData &&
         a.SecondChassisBus == b.SecondChassisBus && a.MaxSpeedZero == b.MaxSpeedZero &&
         a.ChassisCanOn == b.ChassisCanOn;
}
inline bool SameRec(const CanParamRec& a, const CanParamRec& b) {
  return a.CanId == b.CanId && a.Data == b.Data;
}
inline bool SameRec(const XdsBlockHeader& a, const XdsBlockHeader& b) {
  return a.Header == b.Header && a.OptionBitsCur == b.OptionBitsCur &&
         a.OptionWordCur == b.OptionWordCur && a.OptionBitsNew == b.OptionBitsNew &&
         a.OptionWordNew == b.OptionWordNew;
}
inline bool SameRec(const SeparateForwRevPreserve& a, const SeparateForwRevPreserve& b) {
  return a.VloMance == b.VloMance && a.SpdLim == b.SpdLim;
}

template <class T>
struct IsStdArray : std::false_type {};
// Lets Same and Fill recognise an array of any element type and length and walk through it element
// by element.
template <class T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

template <class T>
bool Same(const T& a, const T& b) {
  // Numbers and strings use their own ==, so a floating-point zero equals a negative zero and a
  // NaN is unequal even to itself.
  if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
    return a == b;
  } else if constexpr (IsStdArray<T>::value) {
    // Each element goes through Same again, so an array of padded records is still compared by
    // value and not as one block of bytes.
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!Same(a[i], b[i])) return false;
    return true;
  } else if constexpr (std::is_same_v<T, SeparateSpeedLimitRec> || std::is_same_v<T, CanBusRec> ||
                       std::is_same_v<T, CanParamRec> || std::is_same_v<T, XdsBlockHeader> ||
                       std::is_same_v<T, SeparateForwRevPreserve>) {
    return SameRec(a, b);
  } else {
    // Records without padding: GearCanRec, IoLogicRec, AccntbltyRec,
    // SettingsIdentityRec, SpeedSetEntriesBlock.
    static_assert(std::has_unique_object_representations_v<T>, "record with padding");
    // Comparing bytes is right only because the assertion above holds: each byte then belongs to
    // the value. A record with padding or a floating-point member stops the build here and needs a
    // SameRec overload and an entry in the list above.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
  }
}

// True when a field holds its program-start value.
template <class T>
bool IsClear(const T& v) {
  // A value-initialised T is the yardstick: zero for numbers, an empty string for text, and the
  // same rule element by element for arrays.
  return Same(v, T{});
}

// ---- Filling with distinct non-zero values ----

template <class T>
void Fill(T& v, int seed) {
  // Seeds are expected to be zero or positive: the remainders below are then never negative, which
  // keeps numbers away from zero.
  if constexpr (std::is_same_v<T, Real>) {
    // The quarter keeps the value non-zero when the remainder is 0: seed 997 gives 0.25. This
    // branch stands before the general arithmetic one so that a Real gets its fraction.
    v = static_cast<Real>(seed % 997) + 0.25L;
  } else if constexpr (std::is_arithmetic_v<T>) {
    // Gives 1 to 97, which fits even a signed byte. Values repeat after 97 seeds (0 and 97 both
    // give 1), and a bool always becomes true.
    v = static_cast<T>(seed % 97 + 1);
  } else if constexpr (std::is_same_v<T, std::string>) {
    v = "v" + std::to_string(seed);
  } else if constexpr (IsStdArray<T>::value) {
    // Element i gets seed + i + 1, so an int array filled with seed 10 holds 12, 13, 14 and so on.
    for (std::size_t i = 0; i < v.size(); ++i) Fill(v[i], seed + static_cast<int>(i) + 1);
  } else if constexpr (std::is_same_v<T, SeparateSpeedLimitRec>) {
    Fill(v.On, seed);
    Fill(v.Apps1V, seed + 1);
    Fill(v.Apps2V, seed + 2);
    Fill(v.OnHz, seed + 3);
    Fill(v.OffHz, seed + 4);
    Fill(v.OnDelayMs, seed + 5);
    Fill(v.OffDelayMs, seed + 6);
    Fill(v.ActivationDelayMs, seed + 7);
  } else if constexpr (std::is_same_v<T, CanBusRec>) {
    // Cleared first because only four members are filled below; whatever the record held before
    // must not survive in the others.
    v = CanBusRec{};
    Fill(v.CanId, seed);
    Fill(v.AppsMax, seed + 1);
    Fill(v.ScaleFactor, seed + 2);
    Fill(v.ChassisCanOn, seed + 3);
  } else if constexpr (std::is_same_v<T, CanParamRec>) {
    Fill(v.CanId, seed);
    Fill(v.Data, seed + 1);
  } else if constexpr (std::is_same_v<T, XdsBlockHeader>) {
    Fill(v.Header, seed);
    Fill(v.OptionBitsCur, seed + 1);
    Fill(v.OptionWordCur, seed + 2);
    Fill(v.OptionBitsNew, seed + 3);
    Fill(v.OptionWordNew, seed + 4);
  } else if constexpr (std::is_same_v<T, SeparateForwRevPreserve>) {
    Fill(v.VloMance, seed);
    // The step of ten keeps the two members' seeds apart as long as VloMance uses no more than ten
    // seeds in a row.
    Fill(v.SpdLim, seed + 10);
  } else {
    unsigned char* p = reinterpret_cast<unsigned char*>(&v);
    // Bytes run from 1 to 251 and are never 0: with seed 250 the first byte is 251 and the next is
    // 1. Raw bytes may be written only to plain records, which the assertion in Same demands as
    // well.
    for (std::size_t i = 0; i < sizeof(T); ++i) p[i] = static_cast<unsigned char>((seed + i) % 251 + 1);
  }
}

inline void FillArdo(ArdoSettings& s, int seed) {
  int k = seed;
  // The seed is raised before use, so with seed 0 the first field gets 3 and the second 6. The
  // values depend on the visiting order alone, so the same seed fills two records alike.
  Ardo_VisitFields(s, [&](const char*, auto& field) { Fill(field, k += 3); });
}

inline void FillArdoSingles(int seed) {
  int k = seed;
  Ardo_VisitSingleFields([&](const char*, auto& field) { Fill(field, k += 5); });
  // The counter runs on from the single fields, so the shared input does not start again with the
  // same seeds.
  SharedInput_VisitFields([&](const char*, auto& field) { Fill(field, k += 5); });
}

// ---- Fixture ----

class ArdoSettingsTest : public ::testing::Test {
 protected:
  // The state is global and outlives a test. Clearing it on both sides protects a test from what
  // ran before it and leaves nothing for tests that do not use this fixture.
  void SetUp() override { ResetEverything(); }
  void TearDown() override { ResetEverything(); }

  // New global state that the reset or copy touches belongs in this list too, or its value leaks
  // from one test into the next.
  static void ResetEverything() {
    Ardo_ClearAllState();
    SharedInput_ClearAllState();
    gProductFeatureFlags = ProductFeatureFlags{};
    gGroup1Caps = 0;
    gProducts = 0;
    gTelemCur = TelematicsSettings{};
    gTelemNew = TelematicsSettings{};
    gFaultReportBits_Cur = 0;
    gFaultReportBits_New = 0;
    ScalingState_Reset();
  }
};

}  // namespace ardo_test
