// The single-product files of the first module generation, built here from
// their line layouts: every layout and module ID reads as its table says
// (each value line holds its own line number plus 0.25, so a field tells the
// line it came from), the option bytes and the module classification follow
// the flags and the ID, and what was read saves as a current settings file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <type_traits>

#include "foundation/number_reader.h"
#include "settings/files/settings_file_fixture.h"
#include "settings/image_frame.h"
#include "settings/shared_inputs.h"

namespace {

using Values = std::map<int, std::string>;

// Line 1 the product word; lines 2 to last "Line n: " and the value the map
// gives, else n + 0.25.
std::string LegacyFile(const char* word, int last, const Values& values) {
  Lines l = {std::string("   ") + word};
  for (int n = 2; n <= last; ++n) {
    const auto v = values.find(n);
    l.push_back("Line " + std::to_string(n) + ": " + (v != values.end() ? v->second : std::to_string(n) + ".25"));
  }
  return JoinCrLf(l);
}

Real At(int line) { return line + 0.25L; }

class LegacyFileTest : public SettingsFileTest {
 protected:
  // Each call writes the same file name again, so a test can open many variants in a loop. The
  // result is that of SettingsFile_Open, and mode is passed on unchanged.
  bool OpenLegacy(const std::string& bytes, int mode = 0) {
    Put("legacy.txt", bytes);
    return SettingsFile_Open(Path("legacy.txt"), mode);
  }
};

// ---- The transmission-lock file ----

struct TessCase {
  const char* what;
  std::string idLine, side;
  uint8_t id;
  int base;
  // Compared with gProducts as a whole, so a stray extra bit fails the case as much as a missing
  // one.
  int32_t products;
  // Which extra groups of fields the module ID makes the reader fill; where one is false, the test
  // expects its fields to stay 0.
  bool traction, idle, speedo;
};

TEST_F(LegacyFileTest, EveryTransmissionLockLayoutAndModuleIdReadsAsItsTableSays) {
  const TessCase cases[] = {
      {"older file, low side", "0", "Output: Low Side", 0x74, 30, kProductBitTessarin, false, false, false},
      {"older file, high side", "0", "Output: High Side", 0x75, 30, kProductBitTessarin, false, false, false},
      {"older file, side not named", "0", "Output: ?", 0x75, 30, kProductBitTessarin, false, false, false},
      {"module 0x74", "116", "", 0x74, 31, kProductBitTessarin, false, false, false},
      {"traction combination 0x7C", "124", "", 0x7C, 31, kProductBitTessarin | kProductBitArdo, true, false, false},
      {"traction 0x7E", "126", "", 0x7E, 31, kProductBitTessarin, true, false, false},
      {"traction and throttle 0x83", "131", "", 0x83, 31, kProductBitTessarin | kProductBitArdo, true, false, false},
      {"idle control 0x82", "130", "", 0x82, 31, kProductBitIdleCtrl, false, true, false},
      {"speedometer 0x81", "129", "", 0x81, 31, kProductBitSpeedo, false, false, true},
      {"shut-down 0x84", "132", "", 0x84, 31, kProductBitShutdown, false, false, false},
      {"no module family 0x20", "32", "", 0x20, 31, kProductsAtStartUp, false, false, false},
  };
  for (const TessCase& c : cases) {
    // Without a reset for each case, the traction, idle and speedometer values of one row would
    // still be there when a later row expects 0.
    ResetState();
    const int b = c.base;
    Values v = {{12, "YES"}, {14, "YES"}, {20, "YES"}, {28, c.side}, {29, c.idLine},
                {b + 10, "YES"}, {b + 11, "YES"}, {b + 15, "YES"}};
    // The file runs to base + 25, beyond the last traction line checked (base + 22), so every
    // layout finds its lines present. The product word is in lower case here and in capitals in
    // other tests; both must be recognised.
    ASSERT_TRUE(OpenLegacy(LegacyFile("tessarin", b + 25, v))) << c.what;
    EXPECT_TRUE(Messages().empty()) << c.what;
    EXPECT_EQ(gReqId, c.id) << c.what;
    EXPECT_EQ(gReqIdSub, 0) << c.what;
    EXPECT_EQ(gProducts, c.products) << c.what;
    EXPECT_EQ(gGen2Product, 0) << c.what;
    // Lines 2 to 29
    EXPECT_EQ(gTessCur.SpeedLimitHighHz, At(7)) << c.what;
    EXPECT_EQ(gTessCur.SpeedLimitLowDelayMs, At(10)) << c.what;
    EXPECT_EQ(gTessCur.EnableShiftAboveThrehsoldLimitHigh, 1) << c.what;
    EXPECT_EQ(gTessCur.EnableThrottleDelay, 1) << c.what;
    EXPECT_EQ(gTessCur.ThrottleV2, At(16)) << c.what;
    EXPECT_EQ(gTessCur.IdleDelayMs, At(18)) << c.what;
    EXPECT_EQ(gTessCur.EnableEngineBrake, 1) << c.what;
    EXPECT_EQ(gTessCur.EngineBrakeMaxThrottleApps1V, At(22)) << c.what;
    EXPECT_EQ(gTessCur.EnableGearMaxThrottleApps2V, At(26)) << c.what;
    // Lines B to B+13, counted from the base line
    EXPECT_EQ(gWOTApps1V, At(b + 1)) << c.what;
    EXPECT_EQ(gIdleApps2V, At(b + 4)) << c.what;
    // A whole-number field: with base 31 the line holds 37.25 and 37 is expected.
    EXPECT_EQ(gVehicleSpeedSensorSignalHex, b + 6) << c.what;
    EXPECT_EQ(gTurnOFFDelayS, At(b + 7)) << c.what;
    EXPECT_EQ(gTess_AuxInputDelay, At(b + 9)) << c.what;
    EXPECT_EQ(gTess_EnableAuxInput, 1) << c.what;
    EXPECT_EQ(gTess_AuxInputInActiveGND, 1) << c.what;
    EXPECT_EQ(gLiftTruckID, b + 13) << c.what;
    // The lines of the module ID; nothing after the last of them is read
    EXPECT_EQ(gTractionEnabled, c.traction ? 1 : 0) << c.what;
    // The file carries a number on this line for every module ID, so the 0 expected without
    // traction shows that the line was not taken, not that it was missing.
    EXPECT_EQ(gMaxSpeedDifferentialBeforeTraction, c.traction ? b + 16 : 0) << c.what;
    EXPECT_EQ(gWOTSpeedPerHz, c.traction ? At(b + 20) : 0) << c.what;
    EXPECT_EQ(gMaxSpeedDifferential2OnSet, c.traction ? b + 22 : 0) << c.what;
    if (c.idle) {
      EXPECT_EQ(gPfIdle_IdleCtrlIsForBus, 1) << c.what;
      EXPECT_EQ(gIdleCur.IdleTimeMinutes, At(7)) << c.what;
      EXPECT_EQ(gIdleCur.AlarmTimeMinutes, At(8)) << c.what;
      EXPECT_EQ(gIdleCur.HornOnTimeS, At(9)) << c.what;
      EXPECT_EQ(gIdleCur.HornOffTimeS, At(10)) << c.what;
      EXPECT_EQ(gIdleCur.AppsIdleThresholdApps1V, At(16)) << c.what;
      EXPECT_EQ(gIdleCur.OutofSeatIsGND, 1) << c.what;
    } else {
      EXPECT_EQ(gIdleCur.IdleTimeMinutes, 0) << c.what;
    }
    if (c.speedo) {
      EXPECT_EQ(gSpeedoCur.WheelDiameterIn, At(7)) << c.what;
      EXPECT_EQ(gSpeedoCur.NoOfTeethOnLargeAxleGear, 16) << c.what;
      EXPECT_EQ(gSpeedoCur.NoOfTeethOnSmallAxleGear, 17) << c.what;
      EXPECT_EQ(gSpeedoCur.NoOfTeethOnLargeTransmissionGear, 22) << c.what;
      EXPECT_EQ(gSpeedoCur.NoOfTeethOnSmallTransmissionGear, 25) << c.what;
      EXPECT_EQ(gSpeedoCur.NoOfTeethOnTransmissionSpeedSensorGear, 23) << c.what;
      EXPECT_EQ(gSpeedoCur.MaxSpeed, At(26)) << c.what;
      EXPECT_EQ(gSpeedoCur.SpeedSensorInAxle, 1) << c.what;
      EXPECT_EQ(gSpeedoCur.SpeedSensorInTransmission, 1) << c.what;
      EXPECT_EQ(gSpeedoCur.SpeedCalibrationFactor, 1) << c.what;
    } else {
      EXPECT_EQ(gSpeedoCur.WheelDiameterIn, 0) << c.what;
    }
    // Option bytes: lines 12, 14, 20, B+11 and B+15 (traction or bus), APPS capture always.
    const int32_t bits = 0x40 | 0x02 | 0x80 | 0x20 | 0x08 | (c.traction ? 0x01 : 0) | (c.idle ? 0x10 : 0);
    // The flags common to all rows add up to 0xEA; traction makes it 0xEB and idle control 0xFA.
    EXPECT_EQ(gTessCur.OptionBits1, bits) << c.what;
    EXPECT_EQ(gTessCur.OptionBits2, 0) << c.what;
    // The start-up value is ruled out by comparison first, so the check does not depend on which
    // bits that value happens to contain.
    if (c.products != kProductsAtStartUp && (c.products & kProductBitTessarin)) {
      EXPECT_EQ(gPfTess_APPSCapture, 1) << c.what;
    }
  }
}

TEST_F(LegacyFileTest, OnlyAnExactYesSetsAFlagAndItsOptionBit) {
  // The value starts two characters after the colon. The character in between is skipped whatever
  // it is, so ":xYES" sets the flag, while a second space becomes part of the value and fails.
  // Without a colon the first character of the line is skipped, so "xYES" counts as well. Case and
  // trailing spaces matter.
  const std::pair<std::string, int32_t> cases[] = {
      {"Line 12: YES", 1}, {"Line 12: Yes", 0}, {"Line 12: yes", 0}, {"Line 12: YES ", 0},
      {"Line 12:  YES", 0}, {"Line 12:xYES", 1}, {"xYES", 1}, {"Line 12: NO", 0},
  };
  for (const auto& [line, set] : cases) {
    ResetState();
    Lines l = SplitCrLf(LegacyFile("TESSARIN", 45, {{29, "116"}}));
    l[11] = line;
    ASSERT_TRUE(OpenLegacy(JoinCrLf(l))) << line;
    EXPECT_EQ(gTessCur.EnableShiftAboveThrehsoldLimitHigh, set) << line;
    EXPECT_EQ(gTessCur.OptionBits1 & 0x40, set ? 0x40 : 0) << line;
    EXPECT_EQ(gTessCur.OptionBits1 & 0x08, 0x08) << line << ": the APPS capture bit is always set";
  }
}

TEST_F(LegacyFileTest, TheSpeedometerGearsAreWholeNumbersWithHalvesToEven) {
  // 36.5 and 37.5 are exact ties and go to the even neighbour, 36 and 38; 36.49 is no tie and
  // simply rounds down.
  for (const auto& [text, teeth] : {std::pair<const char*, int>{"36.5", 36}, {"37.5", 38}, {"36.49", 36}}) {
    ResetState();
    ASSERT_TRUE(OpenLegacy(LegacyFile("TESSARIN", 45, {{16, text}, {29, "129"}})));
    EXPECT_EQ(gSpeedoCur.NoOfTeethOnLargeAxleGear, teeth) << text;
    // The expected value goes through Number_Read because 36.49 has no exact binary form, and a
    // literal could differ from the parsed value in its last bits.
    EXPECT_EQ(gTessCur.ThrottleV2, Number_Read(text)) << "the transmission-lock field keeps the value read";
  }
}

TEST_F(LegacyFileTest, TheLiftDeployedInputOfAnIdleModuleIsNeverAStaleModuleStatus) {
  // A shift-lock module read before left its output-fault status behind.
  gProducts = kProductBitTessarin;
  // gProducts was first set to a loaded product: with the start-up value Open begins with a full
  // reset, which would remove these marks by itself and hide whether the reader clears them.
  gTessCur.OutputFaultDetected = 1;
  gIdleCur.LiftDeployedIsGND = 1;
  ASSERT_TRUE(OpenLegacy(LegacyFile("TESSARIN", 50, {{29, "130"}})));
  EXPECT_EQ(gIdleCur.LiftDeployedIsGND, 0);
  EXPECT_EQ(gTessCur.OutputFaultDetected, 0);
  EXPECT_EQ(gProducts, kProductBitIdleCtrl);
}

// The Current speed-control record, field by field.
std::string LegacyArdoFingerprint() {
  // Each field adds its name and then its value, so two fingerprints are equal only when every
  // visited field is. The test takes one before a refused Open and one after it.
  std::string s;
  Ardo_VisitFields(gArdoCur, [&s](const char* name, const auto& f) {
    s += name;
    using T = std::decay_t<decltype(f)>;
    // The visitor receives const references; decay strips them so that the type comparisons can
    // match.
    if constexpr (std::is_same_v<T, std::string>) {
      s += f;
    } else if constexpr (std::is_same_v<T, Real>) {
      // Hexadecimal floating-point output keeps every bit of the value. Copying the raw bytes of a
      // long double would also take in its padding, whose content is not defined, and equal values
      // could then look different.
      char b[48];
      std::snprintf(b, sizeof b, "%La", f);
      s += b;
    } else {
      // Everything else is compared by its raw bytes, which is sound only for types without
      // padding or pointers. A new field of another kind needs a branch of its own.
      s.append(reinterpret_cast<const char*>(&f), sizeof f);
    }
  });
  return s;
}

// No module of the second generation wrote these files: one whose module
// ID names such a module is refused as a file of unknown format, and the
// settings loaded before (a file read whole here, with the reply frame of
// the module read last) stay as they were, so Save cannot write a file with
// no product in it.
TEST_F(LegacyFileTest, AGen2ModuleIdIsRefusedAndChangesNothing) {
  RoundTrip_FillEverySection();
  Save("full.txt");
  for (int id : {0x87, 0x5F, 0xB4, 0x96}) {
    SCOPED_TRACE(id);
    // The same ID is tried in both file kinds, which keep it on different lines: 29 in the
    // transmission-lock file and 34 in the speed-control file. 0x87, for example, is written as
    // 135.
    for (const std::string& file : {LegacyFile("TESSARIN", 50, {{29, std::to_string(id)}}),
                                    LegacyFile("Ardo1", 60, {{34, std::to_string(id)}})}) {
      // The settings are loaded afresh for each file, so damage done by one refusal cannot pass as
      // the starting state of the next.
      ResetState();
      ASSERT_TRUE(Open("full.txt"));
      gRxBuf.fill(0xA5);  // the identification reply of the module read last
      gReqId = 0x5F;
      gArdo_CapabilityWord = 0x1234;
      const int32_t products = gProducts, gen2 = gGen2Product;
      const ProductFeatureFlags flags = gProductFeatureFlags;
      const snap::Snapshot tess = snap::Take(gTessCur), idle = snap::Take(gIdleCur), speedo = snap::Take(gSpeedoCur),
                           telem = snap::Take(gTelemCur);
      const std::string ardo = LegacyArdoFingerprint();
      const Real wot = gWOTApps1V;
      const LinkBuf reply = gRxBuf;
      // Clears whatever was recorded while loading full.txt, so that the count below covers the
      // refused file alone.
      Msg_ResetRecorder();
      EXPECT_FALSE(OpenLegacy(file));
      // A fatal check, because the next line indexes the first message and must not run on an
      // empty list.
      ASSERT_EQ(Messages().size(), 1u);
      EXPECT_EQ(Messages()[0], "You have selected a Data Log file, or a file of unknown format ");
      EXPECT_EQ(gProducts, products);
      EXPECT_EQ(gGen2Product, gen2);
      EXPECT_EQ(std::memcmp(&gProductFeatureFlags, &flags, sizeof flags), 0);
      EXPECT_EQ(snap::Take(gTessCur), tess);
      EXPECT_EQ(LegacyArdoFingerprint(), ardo);
      EXPECT_EQ(snap::Take(gIdleCur), idle);
      EXPECT_EQ(snap::Take(gSpeedoCur), speedo);
      EXPECT_EQ(snap::Take(gTelemCur), telem);
      EXPECT_EQ(gWOTApps1V, wot);
      EXPECT_EQ(gRxBuf, reply);
      EXPECT_EQ(gReqId, 0x5F);
      EXPECT_EQ(gArdo_CapabilityWord, 0x1234u);
    }
  }
}

TEST_F(LegacyFileTest, AShortFileReadsEmptyLinesAsZeroAndALongOneOnlyAsFarAsItsLayout) {
  ASSERT_TRUE(OpenLegacy(LegacyFile("TESSARIN", 20, {})));
  EXPECT_EQ(gReqId, 0x75) << "no line 28 and no module ID: the high-side module";
  EXPECT_EQ(gTessCur.IdleDelayMs, At(18));
  EXPECT_EQ(gTessCur.EnableGearMaxThrottleApps2V, 0);
  EXPECT_EQ(gWOTApps1V, 0);
  EXPECT_EQ(gProducts, kProductBitTessarin);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(LegacyFileTest, ATransmissionLockFileOverLoadedSettingsKeepsTheOtherGroupsRecords) {
  RoundTrip_FillEverySection();
  Save("full.txt");
  ResetState();
  ASSERT_TRUE(Open("full.txt"));
  // These are taken after the Open, so they hold the values as the file gave them back, which may
  // be rounded compared with those that were filled in.
  const snap::Snapshot acc = snap::Take(gAccCur), telem = snap::Take(gTelemCur), irrf = snap::Take(gIrRfCur);
  const Real ardoSpeed = gArdoCur.SpeedLimit1OnHz;
  const uint16_t listCount = RfEcmList_Count;
  ASSERT_TRUE(OpenLegacy(LegacyFile("TESSARIN", 50, {{29, "116"}})));
  EXPECT_EQ(gProducts, kProductBitTessarin) << "the other groups' bits are cleared";
  EXPECT_EQ(snap::Take(gAccCur), acc);
  EXPECT_EQ(snap::Take(gTelemCur), telem);
  EXPECT_EQ(snap::Take(gIrRfCur), irrf);
  EXPECT_EQ(gArdoCur.SpeedLimit1OnHz, ardoSpeed);
  EXPECT_EQ(RfEcmList_Count, listCount);

  // With nothing loaded (start-up) the file starts from a full reset.
  ASSERT_TRUE(Open("full.txt"));
  // Only the product word changes; the records still hold everything from full.txt. The different
  // outcome below therefore comes from this value alone.
  gProducts = kProductsAtStartUp;
  ASSERT_TRUE(OpenLegacy(LegacyFile("TESSARIN", 50, {{29, "116"}})));
  EXPECT_NE(snap::Take(gAccCur), acc);
  EXPECT_EQ(gArdoCur.SpeedLimit1OnHz, 0);
  EXPECT_EQ(RfEcmList_Count, 0);
  EXPECT_EQ(gProducts, kProductBitTessarin);
}

// ---- The speed-control file ----

struct ArdoCase {
  const char* what;
  std::string idLine;
  uint8_t id;
  int base;
  bool traction, throttle;
  int last;       // the last line of the file
  bool assistant;  // both optional lines present, "YES"
};

TEST_F(LegacyFileTest, EverySpeedControlLayoutAndModuleIdReadsAsItsTableSays) {
  const ArdoCase cases[] = {
      {"older file", "0", 0x6B, 35, false, false, 35 + 11, true},
      {"module 0x6B", "107", 0x6B, 36, false, false, 36 + 11, true},
      {"module 0x6B, file ends after the lift truck ID", "107", 0x6B, 36, false, false, 36 + 9, false},
      {"traction 0x63", "99", 0x63, 36, true, false, 36 + 20, true},
      {"traction and electronic throttle 0x61", "97", 0x61, 36, true, true, 36 + 25, true},
  };
  for (const ArdoCase& c : cases) {
    ResetState();
    const int b = c.base;
    const int layoutEnd = c.throttle ? b + 23 : c.traction ? b + 18 : b + 9;
    Values v = {{7, "YES"}, {18, "YES"}, {34, c.idLine}, {b + 11, "YES"}, {b + 20, "YES"}, {b + 21, "YES"}};
    // In the short layouts the second of these lines is also base + 11, which holds the traction
    // flag in the longer ones. The YES there must then switch on the assistant and not traction.
    if (c.assistant) v[layoutEnd + 1] = v[layoutEnd + 2] = "YES";
    ASSERT_TRUE(OpenLegacy(LegacyFile("Ardo1", c.last, v))) << c.what;
    EXPECT_TRUE(Messages().empty()) << c.what;
    EXPECT_EQ(gReqId, c.id) << c.what;
    EXPECT_EQ(gProducts, kProductBitArdo) << c.what;
    EXPECT_EQ(gGen2Product, 0) << c.what;
    EXPECT_EQ(gArdoCur.EnableInchingSpeedLimit, 1) << c.what;
    EXPECT_EQ(gArdoCur.SpeedLimit1Apps1V, At(9)) << c.what;
    EXPECT_EQ(gArdoCur.SpeedLimit1OffDelayMs, At(15)) << c.what;
    EXPECT_EQ(gArdoCur.EnableSpeed2Limit, 1) << c.what;
    EXPECT_EQ(gArdoCur.SpeedLimit2Apps2V, At(21)) << c.what;
    EXPECT_EQ(gArdoCur.SpeedLimit2OffDelayMs, At(26)) << c.what;
    EXPECT_EQ(gArdoCur.Speed2ActivationDelayMs, At(28)) << c.what;
    EXPECT_EQ(gArdoCur.RefVolts1, At(30)) << c.what;
    EXPECT_EQ(gArdoCur.RefVolts2, At(31)) << c.what;
    EXPECT_EQ(gWOTApps1V, At(b + 1)) << c.what;
    EXPECT_EQ(gVehicleSpeedSensorSignalHex, b + 6) << c.what;
    EXPECT_EQ(gLiftTruckID, b + 9) << c.what;
    EXPECT_EQ(gTractionEnabled, c.traction ? 1 : 0) << c.what;
    EXPECT_EQ(gMaxSpeedDifferentialBeforeTraction, c.traction ? b + 12 : 0) << c.what;
    EXPECT_EQ(gWOTSpeedPerHz, c.traction ? At(b + 16) : 0) << c.what;
    EXPECT_EQ(gMaxSpeedDifferential2OnSet, c.traction ? b + 18 : 0) << c.what;
    EXPECT_EQ(gArdo_EtcAcceleratorPedalIdleSwitchEnabled, c.throttle ? 1 : 0) << c.what;
    EXPECT_EQ(gArdo_EtcIdleGND, c.throttle ? 1 : 0) << c.what;
    EXPECT_EQ(gArdo_PulleyDiameter, c.throttle ? At(b + 22) : 0) << c.what;
    EXPECT_EQ(gArdo_WOTSteps, c.throttle ? b + 23 : 0) << c.what;
    EXPECT_EQ(gArdoCur.VelomanceOn, c.assistant ? 1 : 0) << c.what;
    EXPECT_EQ(gArdoCur.Velomance1AlgorithmTurnedON, c.assistant ? 1 : 0) << c.what;
    EXPECT_EQ(gArdoCur.Velomance2AlgorithmTurnedON, c.assistant ? 1 : 0) << c.what;
    EXPECT_EQ(gArdoCur.Velomance3AlgorithmTurnedON, 0) << c.what;
    // The || binds tighter than the ?:, so this reads as 1 when either the assistant lines are
    // present or the ID is 0x61.
    EXPECT_EQ(gPfArdo_Velomance, c.assistant || c.id == 0x61 ? 1 : 0) << c.what;
    // Option bytes: lines 7 and 18, traction, the throttle's two flags, the
    // assistant switched on; APPS capture always; the assistant's presence
    // in the second byte.
    const int32_t bits = 0x20 | 0x04 | 0x02 | (c.traction ? 0x01 : 0) | (c.throttle ? 0xC0 : 0) |
                         (c.assistant ? 0x08 : 0);
    EXPECT_EQ(gArdoCur.OptionBits1, bits) << c.what;
    EXPECT_EQ(gArdoCur.OptionBits2, c.assistant ? 0x02 : 0) << c.what;
    EXPECT_EQ(gPfArdo_APPSCapture, 1) << c.what;
    EXPECT_EQ(gArdoCur.Calibration, 1.0L) << c.what;
  }
}

TEST_F(LegacyFileTest, AModuleIdOfNoFamilyLeavesSettingsThatCannotBeSaved) {
  // 32 is 0x20, an ID outside the known families. Unlike a second-generation ID it does not make
  // Open fail; the product word stays at its start-up value, and it is Save that refuses.
  ASSERT_TRUE(OpenLegacy(LegacyFile("ARDO1", 60, {{34, "32"}})));
  EXPECT_EQ(gProducts, kProductsAtStartUp);
  EXPECT_FALSE(SettingsFile_Save(Path("out.txt")));
}

TEST_F(LegacyFileTest, ALegacyFileIsLoadedInFullInEveryMode) {
  // For a current file, mode 1 keeps the caller's identity and mode 2 changes no setting; a legacy
  // file must ignore both distinctions.
  for (int mode : {0, 1, 2}) {
    ResetState();
    // A value other than 0, so that the reset is visible in the check below.
    gGroupId = 9;
    ASSERT_TRUE(OpenLegacy(LegacyFile("ARDO1", 50, {{34, "99"}}), mode)) << mode;
    EXPECT_EQ(gProducts, kProductBitArdo) << mode;
    EXPECT_EQ(gArdoCur.SpeedLimit1OnHz, At(12)) << mode;
    EXPECT_EQ(gGroupId, 0) << mode << ": the full reset clears the identity";
  }
}

TEST_F(LegacyFileTest, WhatALegacyFileHeldSavesAsACurrentFile) {
  // The speed-control section carries the traction set in its own traction
  // block, which this build writes as its marker alone; the shift-lock file
  // of a combination module carries it in the Tessarin section.
  const std::pair<std::string, bool> legacy[] = {
      {LegacyFile("TESSARIN", 60, {{12, "YES"}, {29, "124"}, {46, "YES"}}), true},
      {LegacyFile("ARDO1", 60, {{7, "YES"}, {34, "99"}, {47, "YES"}}), false},
  };
  for (const auto& [bytes, traction] : legacy) {
    ResetState();
    ASSERT_TRUE(OpenLegacy(bytes));
    const int32_t products = gProducts;
    const snap::Snapshot tess = snap::Take(gTessCur);
    const Real speed = gArdoCur.SpeedLimit1OnHz, wot = gWOTApps1V, wotSpeed = gWOTSpeedPerHz;
    const uint16_t lift = gLiftTruckID, diff = gMaxSpeedDifferentialBeforeTraction;
    // COPY: the Current settings become the New ones that Save writes.
    gTessNew = gTessCur;
    gArdoNew = gArdoCur;
    const std::string saved = Save("converted.txt");
    // Searching backwards from position 0 can only match at the start, so this checks that the
    // saved text begins with the title line.
    EXPECT_EQ(saved.rfind(std::string(38, ' ') + "Corvan\r\n", 0), 0u);
    // Clearing the state makes the values below come from the file. Open can also give back a held
    // value that prints the same as the file's shortened number, so leftovers could hide the
    // rounding tested at the end.
    ResetState();
    ASSERT_TRUE(Open("converted.txt"));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(gProducts, products);
    for (const char* field : {"SpeedLimitHighHz", "ThrottleV2", "EnableShiftAboveThrehsoldLimitHigh",
                              "EnableGearMaxThrottleApps2V"})
      EXPECT_EQ(snap::Take(gTessCur).at(field), tess.at(field)) << field;
    EXPECT_EQ(gArdoCur.SpeedLimit1OnHz, speed);
    EXPECT_EQ(gWOTApps1V, wot);
    EXPECT_EQ(gLiftTruckID, lift);
    if (!traction) continue;
    EXPECT_EQ(gMaxSpeedDifferentialBeforeTraction, diff);
    EXPECT_EQ(gWOTSpeedPerHz, Real_RoundEven(wotSpeed)) << "the file prints it as a whole number";
  }
}

}  // namespace
