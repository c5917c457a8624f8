// The idle-control section: the T6 and volt layouts, the start-interlock and
// particulate-filter groups under their flags, the warm-up temperature's way
// through degrees Celsius, and the lines that are not taken back.
#include <gtest/gtest.h>

#include "settings/files/section_test_support.h"

namespace {

// Writes the idle-control section from gIdleNew as text lines, then reads those lines, some of
// them cut or edited first, into gIdleCur and checks what arrives. What the section holds depends
// on gProducts and the gPf flags, so a test sets them before it writes and may change them before
// it reads, to see whether the file or the live flag decides. The line appended behind the section
// must come next after a good read; after a failed one nothing may be left.
class IdleSectionTest : public SectionRoundTripTest {
 protected:
  Lines Section() {
    Lines l = WriteSection(SettingsFile_WriteIdleCtrl);
    l.push_back("next section");
    return l;
  }
  bool Read(const Lines& lines) {
    std::string next;
    const bool ok = ReadSection(SettingsFile_ReadIdleCtrl, lines, &next);
    EXPECT_EQ(next, ok ? "next section" : "<eof>");
    return ok;
  }
};

// The layout is checked by its size: 86 lines with no group, 23 more for the start-interlock group
// and 10 more for the filter group, so 119 with both. The Gen 1.5 and ISO flags open the same 23
// lines, and setting the two together does not add them twice.
TEST_F(IdleSectionTest, TheGroupFlagsDecideWhichLinesTheStandardBlockHolds) {
  struct Case {
    const char* what;
    int32_t gen15, gen15StartInterlock, iso, dpf;
    size_t lines;              // the section's lines
    const char* afterBoost;    // the line after "Throttle Boost Turned ON: "
  };
  const Case cases[] = {
      {"no group", 0, 0, 0, 0, 86, "Ext Data Struct No 1 - WideBand"},
      {"the Gen 1.5 start-interlock line alone brings nothing", 0, 1, 0, 0, 86, "Ext Data Struct No 1 - WideBand"},
      {"Gen 1.5", 1, 0, 0, 0, 109, "Seat Switch is Active High (+12V): "},
      {"ISO 3691-8 start interlock", 0, 0, 1, 0, 109, "Seat Switch is Active High (+12V): "},
      {"particulate filter", 0, 0, 0, 1, 96, "IdleCTRL MCFA DPF (Perkins) - Audivle Regen Warning ON: "},
      {"both groups", 1, 0, 1, 1, 119, "Seat Switch is Active High (+12V): "},
  };
  for (const Case& c : cases) {
    ResetState();
    gProducts = kProductBitIdleCtrl;
    gPfIdle_IdleCtrlGen15Flag = c.gen15;
    gPfIdle_IdleCtrlGen15HasStartInterLockEnabledFla = c.gen15StartInterlock;
    gPfIdle_IdleCtrlGen15HasISO369182012StartInterLo = c.iso;
    gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF = c.dpf;
    const Lines lines = WriteSection(SettingsFile_WriteIdleCtrl);
    EXPECT_EQ(lines.size(), c.lines) << c.what;
    const size_t boost = LineOf(lines, "Throttle Boost Turned ON: ");
    ASSERT_LT(boost + 1, lines.size()) << c.what;
    // rfind with start 0 matches at the very beginning only, so this compares the label and
    // ignores the value behind it.
    EXPECT_EQ(lines[boost + 1].rfind(c.afterBoost, 0), 0u) << c.what << ": " << lines[boost + 1];
  }
}

// For a T6 truck the file carries Celsius whatever unit the field is in: 140 gives (140 - 32) * 5
// / 9 = 60.00, and 60 with the metric flag set is written as it is. Reading turns 60 into 60 * 9 /
// 5 + 32 = 140 and clears the flag. In the volt layout the number is a voltage, so 2.25 passes
// unconverted even with the flag set.
TEST_F(IdleSectionTest, T6LinesCarryDigitalThrottleValuesAndTheWarmUpTemperatureInCelsius) {
  struct Case {
    int32_t t6, metric;
    Real warmUp;
    const char* line3;
    const char* line21;
    Real warmUpRead;
  };
  const Case cases[] = {
      {1, 0, 140, "Apps Idle Threshold Apps1 [Digital %ozThrottle]: 65535", "Engine Warm-Up Temp  [Deg C]: 60.00", 140},
      {1, 1, 60, "Apps Idle Threshold Apps1 [Digital %ozThrottle]: 65535", "Engine Warm-Up Temp  [Deg C]: 60.00", 140},
      {0, 1, 2.25L, "Apps Idle Threshold Apps1 [V]: 1.500", "Engine Warm-Up Temp Volt [V]: 2.250", 2.25L},
  };
  for (const Case& c : cases) {
    ResetState();
    gProducts = kProductBitIdleCtrl;
    gPfArdo_T6Truck = c.t6;
    gIdleNew.WarmUpTempInCelsius = c.metric;
    gIdleNew.EngineWarmUpTempVoltV = c.warmUp;
    gIdleNew.AppsIdleThresholdApps1Dig = 65535;
    gIdleNew.AppsIdleThresholdApps1V = 1.5L;
    gIdleNew.IdleUp2Apps2Dig = 300;
    gIdleNew.IdleUp2Apps2V = 0.75L;
    const Lines lines = Section();
    // The standard block starts two lines after the EOPF marker, so line n of the block is
    // lines[std + n - 1].
    const size_t std = LineOf(lines, " ********** EOPF") + 2;
    EXPECT_EQ(lines[std + 2], c.line3);
    EXPECT_EQ(lines[std + 20], c.line21);
    EXPECT_EQ(lines[std + 16], c.t6 ? "Idle Up 2 Apps2 [Digital %ozThrottle]: 300" : "Idle Up 2 Apps2 [V]: 0.750");
    // Set to 1 so that both outcomes show: a T6 read must clear it, a volt read must leave it.
    gIdleCur.WarmUpTempInCelsius = 1;
    ASSERT_TRUE(Read(lines));
    EXPECT_EQ(gIdleCur.EngineWarmUpTempVoltV, c.warmUpRead);
    EXPECT_EQ(gIdleCur.WarmUpTempInCelsius, c.t6 ? 0 : 1);
    // A field whose unit the file does not carry comes back as 0, not as the value in gIdleNew.
    EXPECT_EQ(gIdleCur.AppsIdleThresholdApps1Dig, c.t6 ? 65535 : 0);
    EXPECT_EQ(gIdleCur.AppsIdleThresholdApps1V, c.t6 ? 0 : 1.5L);
    EXPECT_EQ(gIdleCur.IdleUp2Apps2Dig, c.t6 ? 300 : 0);
  }
}

TEST_F(IdleSectionTest, EveryLayoutSurvivesTheRoundTripAndASecondWritingIsEqual) {
  void (*const flags[])() = {
      [] { gPfArdo_T6Truck = 1, gIdleNew.WarmUpTempInCelsius = 0; },
      [] { gPfArdo_T6Truck = 0; },
      [] {
        gPfArdo_T6Truck = 0;
        gPfIdle_IdleCtrlGen15Flag = gPfIdle_IdleCtrlGen15HasISO369182012StartInterLo = 0;
        gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF = 0;
      },
  };
  for (auto f : flags) {
    ResetState();
    RoundTrip(kIdleCtrlSection, SettingsFile_WriteIdleCtrl, SettingsFile_ReadIdleCtrl, f,
              {"Engine Warm-Up Temp  [Deg C]: "});
  }
}

// An absent group is read as zeros, but the two regen counters of a present filter group are
// skipped, so gIdleCur keeps its own. The values put there beforehand make a field that was zeroed
// differ from one that was left alone.
TEST_F(IdleSectionTest, AbsentGroupsReadAsZeroAndTheFilterCountersAreNotTakenBack) {
  gProducts = kProductBitIdleCtrl;
  gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF = 1;
  gIdleNew.IdleCTRLMCFADPFPerkinsDPFRegenCounter = 12;
  gIdleNew.IdleCTRLMCFADPFPerkinsDPFResetableRegenC = 3;
  gIdleNew.IdleCTRLMCFADPFPerkinsDPFWarningONTimeS = 2.5L;
  const Lines lines = Section();
  EXPECT_EQ(ValueOf(lines, "IdleCTRL MCFA DPF (Perkins) - DPF Regen Counter: "), "12");

  gIdleCur.ShortIdleTimeMinutes = 4;
  gIdleCur.StartInterlockISO369182012StartInterLock = 1;
  gIdleCur.IdleCTRLMCFADPFPerkinsDPFRegenCounter = 77;
  ASSERT_TRUE(Read(lines));
  EXPECT_EQ(gIdleCur.ShortIdleTimeMinutes, 0) << "the start-interlock group is absent from this file";
  EXPECT_EQ(gIdleCur.StartInterlockISO369182012StartInterLock, 0);
  EXPECT_EQ(gIdleCur.IdleCTRLMCFADPFPerkinsDPFWarningONTimeS, 2.5L);
  EXPECT_EQ(gIdleCur.IdleCTRLMCFADPFPerkinsDPFRegenCounter, 77) << "the module's counter is not the file's";
  EXPECT_EQ(gIdleCur.IdleCTRLMCFADPFPerkinsDPFResetableRegenC, 0);

  // Without the filter group all ten of its fields are 0, the counters too.
  gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF = 0;
  const Lines withoutFilter = Section();
  gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF = 1;  // the file's flag decides
  // The counters are set again because they now have to fall to 0: they are kept only when the
  // file has the filter group.
  gIdleCur.IdleCTRLMCFADPFPerkinsDPFRegenCounter = 77;
  gIdleCur.IdleCTRLMCFADPFPerkinsDPFResetableRegenC = 5;
  ASSERT_TRUE(Read(withoutFilter));
  EXPECT_EQ(gIdleCur.IdleCTRLMCFADPFPerkinsDPFWarningONTimeS, 0);
  EXPECT_EQ(gIdleCur.IdleCTRLMCFADPFPerkinsDPFRegenCounter, 0);
  EXPECT_EQ(gIdleCur.IdleCTRLMCFADPFPerkinsDPFResetableRegenC, 0);
}

TEST_F(IdleSectionTest, ASectionSaysWhetherTheModuleIsDisabledOrForAForkLiftAndNothingElseChangesWithoutBlocks) {
  gProducts = 0;
  const Lines bare = Section();
  // Set after the writing, so a flag that turns to 0 was taken from the file; the bus flag stays 1
  // because reading this section does not set it.
  gPfIdle_IdleCtrlIsDisabled = gPfIdle_IdleCtrlIsForForkLift = gPfIdle_IdleCtrlIsForBus = 1;
  gIdleCur.IdleTimeMinutes = 3;
  ASSERT_TRUE(Read(bare));
  EXPECT_EQ(gPfIdle_IdleCtrlIsDisabled, 0);
  EXPECT_EQ(gPfIdle_IdleCtrlIsForForkLift, 0);
  EXPECT_EQ(gPfIdle_IdleCtrlIsForBus, 1);
  EXPECT_EQ(gIdleCur.IdleTimeMinutes, 3);
}

TEST_F(IdleSectionTest, AT6WarmUpTemperatureIsInFahrenheitHoweverEarlyTheStandardBlockEnds) {
  // Older files end the standard block early; wherever after the warm-up
  // line it ends, the temperature is taken into degrees Fahrenheit.
  gProducts = kProductBitIdleCtrl;
  gPfArdo_T6Truck = 1;
  gIdleNew.WarmUpTempInCelsius = 1;
  gIdleNew.EngineWarmUpTempVoltV = 60;
  const Lines full = Section();
  for (const char* lastLine : {"Engine Warm-Up Temp  [Deg C]: ", "Trigger Apps Parameter Below Threshold: ",
                               "Park Brake - INVert Paramter: ", "Throttle Boost Turned ON: "}) {
    Lines l = full;
    const size_t last = LineOf(l, lastLine);
    const size_t marker = LineOf(l, " ********** EOSTD");
    // The range starts one past the last kept line and stops before the EOSTD marker, so the block
    // is short but still closed.
    l.erase(l.begin() + static_cast<long>(last) + 1, l.begin() + static_cast<long>(marker));
    gIdleCur.WarmUpTempInCelsius = 1;
    ASSERT_TRUE(Read(l)) << lastLine;
    EXPECT_EQ(gIdleCur.EngineWarmUpTempVoltV, 140) << lastLine;
    EXPECT_EQ(gIdleCur.WarmUpTempInCelsius, 0) << lastLine;
  }
}

TEST_F(IdleSectionTest, TheSectionSaysItsOwnLayoutAndAnOlderFileKeepsTheSpeedControlFlag) {
  gProducts = kProductBitIdleCtrl;
  gPfArdo_T6Truck = 1;
  gIdleNew.IdleUp1Apps1Dig = 512;
  Lines lines = Section();
  // The live flag is turned against the file: the 1 expected below can then come only from the
  // section's own T6 line.
  gPfArdo_T6Truck = 0;
  ASSERT_TRUE(Read(lines));
  EXPECT_EQ(gPfArdo_T6Truck, 1);
  EXPECT_EQ(gIdleCur.IdleUp1Apps1Dig, 512);

  lines.erase(lines.begin() + static_cast<long>(LineOf(lines, "Product Feature for IdleCtrl - T6 Truck: ")));
  gPfArdo_T6Truck = 0;
  // The first read left 512 here; starting from 0, a digital reading would show as 512 again.
  gIdleCur.IdleUp1Apps1Dig = 0;
  ASSERT_TRUE(Read(lines));
  EXPECT_EQ(gPfArdo_T6Truck, 0) << "an older file does not say";
  EXPECT_EQ(gIdleCur.IdleUp1Apps1Dig, 0) << "read as the volt layout the speed-control flag names";
}

TEST_F(IdleSectionTest, WithItsBitClearTheSectionIsTheFrameAndACutSectionIsReported) {
  gProducts = 0;
  Lines lines = Section();
  EXPECT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[2], std::string(32, ' ') + "IdleCtrl Section");
  gIdleCur.IdleTimeMinutes = 3;
  ASSERT_TRUE(Read(lines));
  EXPECT_EQ(gIdleCur.IdleTimeMinutes, 3);

  gProducts = kProductBitIdleCtrl;
  lines = Section();
  // Cuts the section inside the standard block and drops the appended line with it, so the <eof>
  // that Read expects after a failure holds.
  lines.resize(LineOf(lines, "Idle Up 3 Apps1 [V]: "));
  EXPECT_FALSE(Read(lines));
  EXPECT_EQ(Messages(), (std::vector<std::string>{kMsgReadFailure}));
}

}  // namespace
