// "Idle Control - RPM Based Idle Up": New edits with their limits, the
// slips, the rules of the RPM switch, the ramps and the extended data
// structure, the captures against the simulator and their faults, and the
// road from the idle-control page through PROGRAM and READ.
#include <gtest/gtest.h>

#include "idle_screens_fixture.h"
#include "screens/features/idle_up_screen.h"
#include "settings/input_range.h"
#include "settings/module_state.h"
#include "settings/shared_inputs.h"

namespace {

// Runs the RPM idle-up screen with scripted steps and checks what each step leaves in gIdleNew and
// gIdleCur, the two records the screen shows side by side. SetUp clears both, turns on the
// module's features and fixes the pedal calibration; a test then fills a record with AllOn and
// hands its steps to Open. Edits reach gIdleNew as soon as a box or button is used, so the steps
// can check the fields while the screen is still up. The capture tests add a simulated module, and
// the last test goes through the main window instead of Open.
class IdleUpScreen : public IdleScreenTest {
 protected:
  // The base class runs first because it sets up the harness and the start values; the settings
  // here go on top of them. The calibration spans are 4 V for APPS 1 (0.5 to 4.5) and 2 V for APPS
  // 2 (0.25 to 2.25), binary-exact numbers that let the tests compare converted voltages with
  // plain equality.
  void SetUp() override {
    IdleScreenTest::SetUp();
    gIdleCur = gIdleNew = IdleCtrlSettings{};
    Features(true, true);
    gIdleApps1V = 0.5L, gWOTApps1V = 4.5L;  // the pedal's calibration
    gIdleApps2V = 0.25L, gWOTApps2V = 2.25L;
  }
  static void Features(bool ramps, bool ext) {
    gPfIdle_IdleCtrlHasRPMCapableIdleUp = 1;
    gPfIdle_IdleCtrlHasRPMRampCapableIdleUp = ramps ? 1 : 0;
    gPfIdle_IdleCtrlExtendedDataStructureFlag = ext ? 1 : 0;
  }
  // Both columns with RPM idle-up, both ramps, the filter and the boost on.
  static void AllOn(IdleCtrlSettings& s) {
    // Sets only the fields named here. The APPS 2 voltages and the EnableIdleUp2 switch keep what
    // they held before, which is zero after SetUp.
    s.RPMBasedIdleUpTurnedON = s.ThrottleBoostTurnedON = s.RPMSignalFilterTurnedON = 1;
    s.RPMBasedIdleUpRamp1TurnedON = s.RPMBasedIdleUpRamp2TurnedON = 1;
    s.IdleUp1Apps1V = s.IdleUp2Apps1V = 1.0L;
    s.IdleUp1RPMHz = s.IdleUp2RPMHz = 50.0L;
    s.IdleUp1RPMKp1 = s.IdleUp2RPMKp2 = 100;
    s.IdleUp1RPMKi1 = s.IdleUp2RPMKi2 = 10;
    s.RPMRampTime1S = s.RPMRampTime2S = 2.0L;
    s.EngineMaxRPMHz = 60.0L;
    s.EngineIdleRPMHz = 12.5L;
  }
  // The closing Escape is added here, so a test's steps must not close the screen themselves. The
  // steps are queued before IdleUp_Screen is called, and the screen works through them until
  // Escape ends it.
  static void Open(std::vector<std::function<void()>> steps) {
    steps.push_back([] { UiTest_Key(UiKey_Escape); });
    Screen([] { IdleUp_Screen(0); }, std::move(steps));
  }
};

TEST_F(IdleUpScreen, NewEditsAreClippedRoundedAndWrittenBack) {
  AllOn(gIdleNew);
  Open({[] {
    struct Edit {
      int id;
      const char* typed;
      Real IdleCtrlSettings::*real;
      int32_t IdleCtrlSettings::*whole;
      Real kept;
      const char* shown;
    };
    using S = IdleCtrlSettings;
    // Each row sets exactly one of the two member pointers, real or whole, and leaves the other
    // null; the loop picks the field by that. Whole-number gains round halves to the even
    // neighbour, so 2.5 becomes 2 and 3.5 becomes 4, and are held to 1 to 65535. Text that is no
    // number ends at the lower limit, as "abc" gives 1. Rows run in order on the same screen, so a
    // later row starts from what earlier ones left.
    const Edit edits[] = {
        {IDC_IDLEUP_Up1RpmNew, "2000", &S::IdleUp1RPMHz, nullptr, 1800, "1800.00"},
        {IDC_IDLEUP_Up1RpmNew, "0", &S::IdleUp1RPMHz, nullptr, 1, "1.00"},
        {IDC_IDLEUP_Up2RpmNew, "abc", &S::IdleUp2RPMHz, nullptr, 1, "1.00"},
        {IDC_IDLEUP_IdleRpmNew, "2000", &S::EngineIdleRPMHz, nullptr, 1800, "1800.00"},
        {IDC_IDLEUP_MaxRpmNew, "0", &S::EngineMaxRPMHz, nullptr, 1, "1.00"},
        {IDC_IDLEUP_Kp1New, "2.5", nullptr, &S::IdleUp1RPMKp1, 2, "2"},
        {IDC_IDLEUP_Kp1New, "3.5", nullptr, &S::IdleUp1RPMKp1, 4, "4"},
        {IDC_IDLEUP_Kp1New, "70000", nullptr, &S::IdleUp1RPMKp1, 65535, "65535"},
        {IDC_IDLEUP_Kp2New, "-5", nullptr, &S::IdleUp2RPMKp2, 1, "1"},
        {IDC_IDLEUP_Ki2New, "3.5", nullptr, &S::IdleUp2RPMKi2, 4, "4"},
        {IDC_IDLEUP_Ramp1TimeNew, "12", &S::RPMRampTime1S, nullptr, 10, "10.00"},
        {IDC_IDLEUP_Ramp2TimeNew, "0.5", &S::RPMRampTime2S, nullptr, 1, "1.00"},
        {IDC_IDLEUP_Up2Apps1New, "0.2", &S::IdleUp2Apps1V, nullptr, 0.2L, "0.200"},
        {IDC_IDLEUP_Up2Apps2New, "0", &S::IdleUp2Apps2V, nullptr, 0.1L, "0.100"},
    };
    for (const Edit& e : edits) {
      UiTest_Type(e.id, e.typed);
      const Real got = e.real ? gIdleNew.*e.real : static_cast<Real>(gIdleNew.*e.whole);
      EXPECT_EQ(got, e.kept) << std::hex << e.id << " " << e.typed;
      EXPECT_EQ(T(e.id), e.shown) << std::hex << e.id << " " << e.typed;
    }
    // An APPS 1 voltage brings its APPS 2 voltage; an APPS 2 voltage stays
    // alone. (Typing moves on with Tab, so each box checked here is the one
    // typed into last.)
    UiTest_Type(IDC_IDLEUP_Up1Apps1New, "4");
    // The typed 4 is cut to the 3 V limit before the APPS 2 voltage is worked out. The 4 and the 2
    // in the formula below are the calibration spans from SetUp, which gives 2.5 / 4 x 2 + 0.25 =
    // 1.5.
    EXPECT_EQ(gIdleNew.IdleUp1Apps1V, 3.0L);
    EXPECT_EQ(T(IDC_IDLEUP_Up1Apps1New), "3.000");
    EXPECT_EQ(gIdleNew.IdleUp1Apps2V, 1.5L) << "(3.0 - 0.5) / 4 x 2 + 0.25";
    EXPECT_EQ(T(IDC_IDLEUP_Up1Apps2New), "1.500");
    UiTest_Type(IDC_IDLEUP_Up1Apps2New, "9");
    EXPECT_EQ(gIdleNew.IdleUp1Apps1V, 3.0L);
    EXPECT_EQ(T(IDC_IDLEUP_Up1Apps2New), "3.000");
    EXPECT_EQ(gIdleCur.IdleUp1RPMHz, 0) << "Current untouched";
  }});
}

// The four slip boxes of a column are consecutive ids: +0 and +1 are the Kp and Ki slips of
// idle-up 1, +2 and +3 those of idle-up 2. A zero gives N/A only where it divides: Kp in the Kp
// slip, the APPS 1 voltage in the Ki slip. Where it multiplies, the slip is a plain 0.000, as in c
// + 1 and n + 2.
TEST_F(IdleUpScreen, SlipsFollowTheGainsAndAreNAWhenNotFinite) {
  EXPECT_NEAR(static_cast<double>(IdleUp_KpSlip(1.0L, 100, 50)), 0.08192, 1e-12);
  EXPECT_NEAR(static_cast<double>(IdleUp_KiSlip(10, 100, 1.0L)), 0.4768299, 1e-6);
  AllOn(gIdleNew);
  AllOn(gIdleCur);
  gIdleCur.IdleUp1RPMKp1 = 0;     // only the Current copy can hold a Kp of 0
  gIdleCur.IdleUp2Apps1V = 0;
  gIdleNew.IdleUp2Apps1V = 0;
  Open({[] {
    const int n = IDC_IDLEUP_SlipNew, c = IDC_IDLEUP_SlipCur;
    EXPECT_EQ(T(n + 0), "0.082");
    EXPECT_EQ(T(n + 1), "0.477");
    EXPECT_EQ(T(c + 0), "N/A") << "Kp 0";
    EXPECT_EQ(T(c + 1), "0.000");
    EXPECT_EQ(T(c + 3), "N/A") << "APPS 1 at 0 V";
    EXPECT_EQ(T(n + 2), "0.000");
    EXPECT_EQ(T(n + 3), "N/A");
    // A gain entry recomputes its own slip; a voltage entry leaves the slips.
    UiTest_Type(IDC_IDLEUP_Kp1New, "200");
    // Doubling Kp from 100 to 200 halves the Kp slip from 0.082 to 0.041. The Ki slip depends on
    // Kp as well, yet keeps 0.477, because only the slip of the typed gain is refreshed.
    EXPECT_EQ(T(n + 0), "0.041");
    EXPECT_EQ(T(n + 1), "0.477");
    UiTest_Type(IDC_IDLEUP_Up2Apps1New, "1");
    EXPECT_EQ(T(n + 3), "N/A");
    // The 1 V typed before is already stored but shows in no slip until a gain is entered. With 1
    // V and Ki raised from 10 to 20, the slip is twice the 0.477 of idle-up 1.
    UiTest_Type(IDC_IDLEUP_Ki2New, "20");
    EXPECT_EQ(T(n + 3), "0.954");
  }});
}

TEST_F(IdleUpScreen, ClearingRpmIdleUpClearsBothRampsAndGreysItsRows) {
  AllOn(gIdleNew);
  AllOn(gIdleCur);
  gIdleCur.RPMBasedIdleUpTurnedON = 0;
  Open({[] {
    // The Current ramps show off while the Current switch is off; the field
    // keeps what the module holds.
    EXPECT_FALSE(UiTest_Checked(IDC_IDLEUP_Ramp1OnCur));
    EXPECT_EQ(gIdleCur.RPMBasedIdleUpRamp1TurnedON, 1);
    EXPECT_EQ(T(IDC_IDLEUP_Up1RpmCur), "N/A");
    EXPECT_EQ(T(IDC_IDLEUP_Ramp1TimeNew), "2.00");
    // AllOn left the switch on, so this click turns it off. Unlike the Current column, which only
    // hides its ramps, the New column really clears both ramp flags.
    UiTest_Click(IDC_IDLEUP_RpmOnNew);
    EXPECT_EQ(gIdleNew.RPMBasedIdleUpTurnedON, 0);
    EXPECT_EQ(gIdleNew.RPMBasedIdleUpRamp1TurnedON, 0);
    EXPECT_EQ(gIdleNew.RPMBasedIdleUpRamp2TurnedON, 0);
    for (int id : {IDC_IDLEUP_Up1RpmNew, IDC_IDLEUP_Kp2New, IDC_IDLEUP_Ki1New, IDC_IDLEUP_IdleRpmNew,
                   IDC_IDLEUP_MaxRpmNew, IDC_IDLEUP_Ramp2TimeNew}) {
      EXPECT_EQ(T(id), "N/A") << std::hex << id;
      EXPECT_FALSE(UiTest_Enabled(id)) << std::hex << id;
    }
    EXPECT_FALSE(UiTest_Enabled(IDC_IDLEUP_CaptureIdle));
    EXPECT_FALSE(UiTest_Enabled(IDC_IDLEUP_CaptureMax));
    EXPECT_TRUE(UiTest_Enabled(IDC_IDLEUP_Capture1));
    EXPECT_TRUE(UiTest_Enabled(IDC_IDLEUP_Up1Apps1New)) << "the voltages always apply";
    EXPECT_EQ(gIdleNew.RPMSignalFilterTurnedON, 1) << "the filter keeps its value";
    UiTest_Click(IDC_IDLEUP_RpmOnNew);
    EXPECT_EQ(gIdleNew.RPMBasedIdleUpRamp1TurnedON, 0) << "turning it on again leaves the ramps off";
    EXPECT_FALSE(UiTest_Checked(IDC_IDLEUP_Ramp1OnNew));
    EXPECT_EQ(T(IDC_IDLEUP_Ramp1TimeNew), "N/A");
    // The speeds were only hidden behind N/A while the switch was off, so 50 and 60 return
    // unchanged. The ramp flags were cleared and have to be set again by hand.
    EXPECT_EQ(T(IDC_IDLEUP_Up1RpmNew), "50.00");
    EXPECT_EQ(T(IDC_IDLEUP_MaxRpmNew), "60.00");
    // The max RPM belongs to the signal filter: with the filter off its box and its capture button
    // go dead although RPM idle-up is on.
    UiTest_Click(IDC_IDLEUP_FilterNew);
    EXPECT_EQ(T(IDC_IDLEUP_MaxRpmNew), "N/A");
    EXPECT_FALSE(UiTest_Enabled(IDC_IDLEUP_CaptureMax));
  }});
}

TEST_F(IdleUpScreen, WhatTheModuleLacksIsNAOrGreyed) {
  // Without the extended data structure: no Ki rows, no filter, no boost.
  Features(true, false);
  AllOn(gIdleNew);
  AllOn(gIdleCur);
  Open({[] {
    EXPECT_FALSE(UiTest_Checked(IDC_IDLEUP_BoostCur));
    EXPECT_EQ(gIdleCur.ThrottleBoostTurnedON, 1) << "shown off, kept";
    // Opening the screen clears the New boost flag when the module lacks the extended structure,
    // while the Current flag is only shown as off.
    EXPECT_EQ(gIdleNew.ThrottleBoostTurnedON, 0);
    // Both columns lay out their ids in the same order, so the offset from the column's first id,
    // added to base, finds the matching control. With the Current base this gives back the id
    // itself.
    for (int base : {IDC_IDLEUP_RpmOnCur, IDC_IDLEUP_RpmOnNew}) {
      for (int id : {IDC_IDLEUP_Ki1Cur, IDC_IDLEUP_Ki2Cur, IDC_IDLEUP_MaxRpmCur})
        EXPECT_EQ(T(id - IDC_IDLEUP_RpmOnCur + base), "N/A") << std::hex << id - IDC_IDLEUP_RpmOnCur + base;
      EXPECT_FALSE(UiTest_Enabled(IDC_IDLEUP_FilterCur - IDC_IDLEUP_RpmOnCur + base));
      EXPECT_FALSE(UiTest_Enabled(IDC_IDLEUP_BoostCur - IDC_IDLEUP_RpmOnCur + base));
    }
    for (int k : {1, 3}) EXPECT_EQ(T(IDC_IDLEUP_SlipNew + k), "N/A");
    EXPECT_FALSE(UiTest_Enabled(IDC_IDLEUP_CaptureMax));
    EXPECT_EQ(T(IDC_IDLEUP_Ramp1TimeNew), "2.00");
  }});
  // With it but without ramps: the filter and the max RPM show, greyed.
  Features(false, true);
  // New is filled again because the first run cleared its boost flag. This time the ramp flag of
  // the missing feature survives in New, unlike the boost flag above.
  AllOn(gIdleNew);
  Open({[] {
    EXPECT_TRUE(UiTest_Checked(IDC_IDLEUP_FilterNew));
    EXPECT_FALSE(UiTest_Enabled(IDC_IDLEUP_FilterNew));
    EXPECT_EQ(T(IDC_IDLEUP_MaxRpmNew), "60.00");
    EXPECT_FALSE(UiTest_Enabled(IDC_IDLEUP_MaxRpmNew));
    EXPECT_FALSE(UiTest_Checked(IDC_IDLEUP_Ramp1OnNew));
    EXPECT_EQ(gIdleNew.RPMBasedIdleUpRamp1TurnedON, 1) << "the ramp flag keeps its value";
    EXPECT_EQ(T(IDC_IDLEUP_Ramp2TimeNew), "N/A");
    EXPECT_EQ(T(IDC_IDLEUP_Ki1New), "10");
  }});
}

// ---- Captures ----

class IdleUpCapture : public IdleUpScreen {
 protected:
  // The New values a capture may write.
  static std::vector<Real> Captured() {
    // Lists every field that any of the four capture buttons could write, so comparing the whole
    // vector also catches a capture that wrote only part of its values before it failed.
    const IdleCtrlSettings& n = gIdleNew;
    return {n.IdleUp1Apps1V, n.IdleUp1Apps2V, n.IdleUp1RPMHz, n.IdleUp2Apps1V, n.IdleUp2Apps2V,
            n.IdleUp2RPMHz, n.EngineIdleRPMHz, n.EngineMaxRPMHz};
  }
};

TEST_F(IdleUpCapture, CapturesTakeVoltsAndEngineSpeedFromTheLiveSample) {
  StartOpen("idle-s1-complete");
  gPfIdle_IdleCtrlHasAppsCapture = 1;  // as READ's capability decoding leaves it
  AllOn(gIdleNew);
  Open({[] {
    Msg_ResetRecorder();
    UiTest_Click(IDC_IDLEUP_Capture2);
    EXPECT_TRUE(Msg_Recorded().empty()) << AllTexts();
    // 512 / 1024 x 5 V gives 2.5 V, and APPS 2 reads half as many counts. For the speed, 1250 x 16
    // us is a period of 20 ms, which is 50 Hz.
    EXPECT_EQ(gIdleNew.IdleUp2Apps1V, 2.5L) << "0x0200 of 1024 counts at 5 V";
    EXPECT_EQ(gIdleNew.IdleUp2Apps2V, 1.25L);
    EXPECT_NEAR(static_cast<double>(gIdleNew.IdleUp2RPMHz), 50.0, 1e-9) << "period 1250 x 16 us";
    EXPECT_EQ(T(IDC_IDLEUP_Up2Apps1New), "2.500");
    EXPECT_EQ(T(IDC_IDLEUP_Up2RpmNew), "50.00");
    EXPECT_EQ(gIdleNew.IdleUp1RPMHz, 50.0L) << "idle-up 1 untouched";
    // The new sample would read 1.25 V and 0.625 V, so a voltage written by mistake would show
    // against the 2.5 V captured before. Its period of 625 x 16 us = 10 ms gives 100 Hz.
    Sim_SetIdleLiveSample(0x82, SimIdleLiveSample{0x0100, 0x0080, 625});
    UiTest_Click(IDC_IDLEUP_CaptureIdle);
    EXPECT_NEAR(static_cast<double>(gIdleNew.EngineIdleRPMHz), 100.0, 1e-9);
    EXPECT_EQ(T(IDC_IDLEUP_IdleRpmNew), "100.00");
    EXPECT_EQ(gIdleNew.IdleUp2Apps1V, 2.5L) << "Capture Idle takes the speed only";
    UiTest_Click(IDC_IDLEUP_CaptureMax);
    EXPECT_NEAR(static_cast<double>(gIdleNew.EngineMaxRPMHz), 100.0, 1e-9);
  }});
}

TEST_F(IdleUpCapture, AFailedOrUselessSampleChangesNoField) {
  StartOpen("idle-s1-complete");
  gPfIdle_IdleCtrlHasAppsCapture = 1;  // as READ's capability decoding leaves it
  AllOn(gIdleNew);
  Open({[] {
    // The live sample is the fourth exchange (module ID, identification).
    struct Case {
      const char* name;
      SimFaultKind fault;
    };
    for (const Case& c : {Case{"silence", SimFault_Silence}, Case{"wrong echo", SimFault_WrongEcho},
                          Case{"short reply", SimFault_ShortReply}}) {
      const std::vector<Real> before = Captured();
      // The 3 lets the module ID and identification exchanges pass, so the fault strikes the
      // sample itself. If the capture's exchange sequence changes, this number must change with
      // it.
      Sim_InjectFault(c.fault, 3, kSimFaultAlways);
      UiTest_Click(IDC_IDLEUP_Capture1);
      Sim_ClearFaults();
      EXPECT_EQ(Captured(), before) << c.name;
      EXPECT_EQ(T(IDC_IDLEUP_Up1Apps1New), "1.000") << c.name;
    }
    // A sample without the speed bytes, and an engine without speed signal.
    const std::vector<Real> before = Captured();
    // Ten bytes still arrive as a good reply but end before the speed, so this tests the length
    // check and not the link errors above.
    std::vector<uint8_t> cut = Sim_IdleLiveSampleBlock();
    cut.resize(10);
    Sim_SetBlock(0x82, 0x41, 1, cut);
    Msg_ResetRecorder();
    UiTest_Click(IDC_IDLEUP_Capture1);
    ASSERT_EQ(Msg_Recorded().size(), 1u);
    EXPECT_EQ(Msg_Recorded()[0].text, "APPS Capture Failed - Incomplete Data from Module ");
    // A whole sample again, but with a period of 0, which has no frequency. Its 2.5 V would be
    // usable, yet Capture 1 must not store it without a speed.
    Sim_SetIdleLiveSample(0x82, SimIdleLiveSample{0x0200, 0x0100, 0});
    Msg_ResetRecorder();
    UiTest_Click(IDC_IDLEUP_Capture1);
    UiTest_Click(IDC_IDLEUP_CaptureIdle);
    ASSERT_EQ(Msg_Recorded().size(), 2u);
    EXPECT_EQ(Msg_Recorded()[0].text, "APPS Capture Failed - No Speed Sensor Signal ");
    EXPECT_EQ(Msg_Recorded()[0].flags & MsgBox_IconError, MsgBox_IconError);
    EXPECT_EQ(Captured(), before);
    EXPECT_EQ(T(IDC_IDLEUP_IdleRpmNew), "12.50");
  }});
}

TEST_F(IdleUpCapture, ModulesWithoutApsCaptureAreToldSoAShutDownModuleMayCapture) {
  // gProducts as the module's READ left it (the start value names every product).
  StartOpen("access-s1-complete");
  gProducts = 0;
  AllOn(gIdleNew);
  Open({[] {
    Msg_ResetRecorder();
    UiTest_Click(IDC_IDLEUP_Capture1);
    ASSERT_EQ(Msg_Recorded().size(), 1u) << AllTexts();
    EXPECT_EQ(Msg_Recorded()[0].text, "APPS Capture is not available in this Module ");
    EXPECT_EQ(Msg_Recorded()[0].title, " ");
    EXPECT_EQ(gIdleNew.IdleUp1Apps1V, 1.0L);
  }});
  StartOpen("shutdown-s1-complete");
  // 0x08 is bit 3 of gProducts. The three capture flags are checked to be 0 below, so this bit
  // alone is what lets the capture through.
  gProducts = 0x08;
  AllOn(gIdleNew);
  Open({[] {
    Msg_ResetRecorder();
    UiTest_Click(IDC_IDLEUP_Capture1);
    EXPECT_TRUE(Msg_Recorded().empty()) << AllTexts();
    EXPECT_EQ(gPfIdle_IdleCtrlHasAppsCapture | gPfTess_APPSCapture | gPfArdo_APPSCapture, 0);
    EXPECT_EQ((gProducts >> 3) & 1, 1);
    EXPECT_EQ(gIdleNew.IdleUp1Apps1V, 2.5L);
  }});
}

// ---- From the page, through PROGRAM and READ ----

TEST_F(IdleUpScreen, OpensFromThePageEditsNewAndTheModuleKeepsIt) {
  // Each step runs in whatever window is up: the first on the page, the second in the screen it
  // opened, the third on the page after Exit. The last sees the values that READ brought back into
  // gIdleCur.
  ReadCopyThen("idle-s1-complete",
               {[] {
                  ASSERT_TRUE(UiTest_Enabled(IDC_IDLE_IdleUp1New));
                  UiTest_Click(IDC_IDLE_IdleUp1New);  // opens the screen
                },
                [] {
                  EXPECT_EQ(UiTest_Caption(), "Idle Control - RPM Based Idle Up");
                  // The module's own setting decides whether the switch is on after COPY, so it is
                  // clicked only when off; the Kp and RPM boxes are disabled without it. The next
                  // click simply flips idle-up 2, and the later checks therefore compare with
                  // gIdleNew and not with a fixed state.
                  if (!UiTest_Checked(IDC_IDLEUP_RpmOnNew)) UiTest_Click(IDC_IDLEUP_RpmOnNew);
                  UiTest_Click(IDC_IDLEUP_Up2OnNew);
                  UiTest_Type(IDC_IDLEUP_Up1Apps1New, "1.5");
                  UiTest_Type(IDC_IDLEUP_Kp1New, "321");
                  UiTest_Type(IDC_IDLEUP_Up2RpmNew, "40");
                  UiTest_SetEditText(IDC_IDLEUP_Kp2New, "77");  // taken as "Exit" takes the focus
                  UiTest_Click(IDC_IDLEUP_Exit);
                },
                [] {
                  EXPECT_EQ(Ui_GetCheck(Page(), IDC_IDLE_IdleUp2New), gIdleNew.EnableIdleUp2 != 0);
                  EXPECT_EQ(Ui_GetText(Page(), 0x54C), "1.500") << "the page shows the voltage again";
                  EXPECT_EQ(gIdleNew.IdleUp2RPMKp2, 77);
                  ProgramThenRead();
                },
                [] {
                  // Voltage and speed get a tolerance because they went through the module's
                  // stored form and back; the gains are whole numbers and must return exactly.
                  EXPECT_NEAR(static_cast<double>(gIdleCur.IdleUp1Apps1V), 1.5, 0.01);
                  EXPECT_EQ(gIdleCur.IdleUp1RPMKp1, 321);
                  EXPECT_NEAR(static_cast<double>(gIdleCur.IdleUp2RPMHz), 40.0, 0.05);
                  EXPECT_EQ(gIdleCur.EnableIdleUp2, gIdleNew.EnableIdleUp2);
                  EXPECT_EQ(gIdleCur.IdleUp2RPMKp2, 77);
                }});
}

}  // namespace
