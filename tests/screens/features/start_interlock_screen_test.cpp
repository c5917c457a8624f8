// "Start Interlock & Short Idle": the condition sentences of both blocks,
// the box and flag rules (OR flags without a following term, the ISO
// start interlock, the CAN capability), the time edits, the page's "Warm
// Up" box after the screen, and PROGRAM then READ.
#include <gtest/gtest.h>

#include "idle_screens_fixture.h"
#include "screens/features/start_interlock_screen.h"

namespace {

// ---- Sentences ----

struct SentenceCase {
  const char* name;
  // ad, a and b switch the three terms on. adOr and aOr are the OR flags as stored, before
  // Normalised drops those with no term after them, so a row such as AdOrAlone (1, 1, 0, 0, 0) is
  // a legal input.
  int ad, adOr, a, aOr, b;
  // An empty list stands for every term off, where the block's "Turned OFF" sentence is expected.
  // Otherwise entry 0 is the text after the prefix and the next entries are the following lines.
  std::vector<const char*> lines;  // without the prefix and the trailing blanks
};

// Strips blanks only, and turns a line of nothing but padding into an empty string, which is how
// the tests recognise an unused line.
std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

class InterlockSentence : public ::testing::TestWithParam<SentenceCase> {};

// The terms after the screen's normalisation: an OR flag without a term
// after it is cleared first.
InterlockTerms Normalised(const SentenceCase& c) {
  InterlockTerms t{};
  t.adOn = c.ad != 0;
  // Either later term keeps the A/D flag: AdOrB has input A off but input B on, so its OR stays.
  // The flag is not tied to ad itself, so StaleAdOrFlag passes an OR with its A/D term off, and
  // the sentence has to ignore it.
  t.adOr = c.adOr != 0 && (c.a != 0 || c.b != 0);
  // Set for the whole table, so each A/D row reads "Below"; the "Above" wording is checked in
  // LevelsTriggerAndIsoLines.
  t.adBelow = true;
  t.aOn = c.a != 0;
  // Input B is the only term after input A, so this OR needs B alone.
  t.aOr = c.aOr != 0 && c.b != 0;
  t.bOn = c.b != 0;
  return t;
}

TEST_P(InterlockSentence, ReadsAsTheConditionInBothBlocks) {
  const SentenceCase& c = GetParam();
  for (InterlockBlock block : {Interlock_ShortIdle, Interlock_StartInterlock}) {
    // The prefixes differ in length, 25 characters for short idle and 27 for the interlock, so the
    // checks below measure from prefix.size() and not from a fixed column.
    const std::string prefix = block == Interlock_ShortIdle ? "Start Short Idle Timer = " : "Start Interlock Enabled  = ";
    const std::array<std::string, 4> got = StartInterlock_Sentence(Normalised(c), block);
    if (c.lines.empty()) {
      // Compared whole, because the OFF sentence ends in a single blank and is not padded to the
      // width of a condition.
      EXPECT_EQ(got[0], block == Interlock_ShortIdle ? "Start Short Idle Timer = Short Idle Control is Turned OFF "
                                                     : "Start Interlock Enabled  = Start Interlock is Turned OFF ");
    } else {
      // The condition field is 27 characters wide whatever it holds: "(A/D Below Threshold" has
      // 20, so 7 blanks follow. The first line is thus 52 characters for short idle and 54 for the
      // interlock.
      EXPECT_EQ(got[0].size(), prefix.size() + 27) << c.name;
      EXPECT_EQ(got[0].substr(0, prefix.size()), prefix);
      EXPECT_EQ(TrimRight(got[0].substr(prefix.size())), c.lines[0]) << c.name;
    }
    // Runs for the OFF rows too: unused lines must be 46 blanks, not empty strings. No row has
    // more than three entries, so the fourth line is expected blank throughout.
    for (size_t k = 1; k < 4; ++k) {
      EXPECT_EQ(got[k].size(), 46u) << c.name << " line " << k + 1;
      EXPECT_EQ(TrimRight(got[k]), k < c.lines.size() ? c.lines[k] : "") << c.name << " line " << k + 1;
    }
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, InterlockSentence, ::testing::Values(
    SentenceCase{"AllOff",        0, 0, 0, 0, 0, {}},
    SentenceCase{"Ad",            1, 0, 0, 0, 0, {"A/D Below Threshold"}},
    SentenceCase{"AdOrAlone",     1, 1, 0, 0, 0, {"A/D Below Threshold"}},
    SentenceCase{"AdA",           1, 0, 1, 0, 0, {"A/D Below Threshold", "AND Input A is GND"}},
    SentenceCase{"AdOrA",         1, 1, 1, 0, 0, {"(A/D Below Threshold", " OR Input A is GND)"}},
    SentenceCase{"AdB",           1, 0, 0, 0, 1, {"A/D Below Threshold", "AND Input B is GND"}},
    SentenceCase{"AdOrB",         1, 1, 0, 0, 1, {"(A/D Below Threshold", " OR Input B is GND)"}},
    SentenceCase{"AdAB",          1, 0, 1, 0, 1, {"A/D Below Threshold", "AND Input A is GND", "AND Input B is GND"}},
    SentenceCase{"AdOrAB",        1, 1, 1, 0, 1, {"(A/D Below Threshold", " OR Input A is GND)", "AND Input B is GND"}},
    SentenceCase{"AdAOrB",        1, 0, 1, 1, 1, {"A/D Below Threshold", "AND (Input A is GND", " OR Input B is GND)"}},
    SentenceCase{"AdOrAOrB",      1, 1, 1, 1, 1, {"A/D Below Threshold", " OR Input A is GND", " OR Input B is GND"}},
    SentenceCase{"A",             0, 0, 1, 0, 0, {"Input A is GND"}},
    SentenceCase{"AB",            0, 0, 1, 0, 1, {"Input A is GND", "AND Input B is GND"}},
    SentenceCase{"AOrB",          0, 0, 1, 1, 1, {"Input A is GND", " OR Input B is GND"}},
    SentenceCase{"B",             0, 0, 0, 0, 1, {"Input B is GND"}},
    SentenceCase{"StaleAdOrFlag", 0, 1, 1, 0, 1, {"Input A is GND", "AND Input B is GND"}}),
  [](const ::testing::TestParamInfo<SentenceCase>& i) { return std::string(i.param.name); });
// clang-format on

TEST(InterlockSentenceWords, LevelsTriggerAndIsoLines) {
  // These terms go to the sentence directly, without Normalised. adBelow stays false, which gives
  // the "Above" wording.
  InterlockTerms t{};
  t.adOn = t.adOr = t.aOn = true;
  t.aHigh = true;  // input A active at +12 V
  std::array<std::string, 4> l = StartInterlock_Sentence(t, Interlock_StartInterlock);
  EXPECT_EQ(l[0], "Start Interlock Enabled  = (A/D Above Threshold       ");
  EXPECT_EQ(l[1], " OR Input A is 12V)                           ");
  // Level and inversion cancel out: high alone reads 12V, high with inversion reads GND, and
  // inversion alone, checked next, reads 12V again.
  t.aInv = true;
  EXPECT_EQ(StartInterlock_Sentence(t, Interlock_StartInterlock)[1], " OR Input A is GND)                           ");
  t.aHigh = false;
  EXPECT_EQ(StartInterlock_Sentence(t, Interlock_ShortIdle)[1], " OR Input A is 12V)                           ");
  // Starts afresh so that input B stands alone and must move up to the first line, without a
  // bracket or a joining word.
  t = InterlockTerms{};
  t.bOn = t.bHigh = true;
  EXPECT_EQ(StartInterlock_Sentence(t, Interlock_ShortIdle)[0], "Start Short Idle Timer = Input B is 12V             ");
  // Input B is still on here. The interlock sentence must drop it in favour of the ISO text, while
  // the short idle sentence from the same terms still names it.
  t.iso = true;
  l = StartInterlock_Sentence(t, Interlock_StartInterlock);
  EXPECT_EQ(l[0], "Start Interlock Enabled  = ISO/TS 3691-8:2012            ");
  // The ISO line has its own width: the 27-character prefix, 18 characters of text and 12 blanks,
  // so 57 instead of the 54 of an ordinary condition.
  EXPECT_EQ(l[0].size(), 57u);
  EXPECT_EQ(l[1], std::string(46, ' '));
  EXPECT_EQ(StartInterlock_Sentence(t, Interlock_ShortIdle)[0].substr(25, 14), "Input B is 12V")
      << "the short idle sentence knows no ISO";
}

// ---- The screen ----

class StartInterlockScreen : public IdleScreenTest {
 protected:
  void SetUp() override {
    IdleScreenTest::SetUp();
    // Both copies start with all flags clear, and the capabilities below leave the interlock block
    // usable. A test that needs another state sets it after this and before Open, since the screen
    // applies its capability rules on opening.
    gIdleCur = gIdleNew = IdleCtrlSettings{};
    gPfIdle_IdleCtrlGen15Flag = 1;
    gPfIdle_IdleCtrlGen15HasISO369182012StartInterLo = 1;
    gPfSd_CANCapabilityFlag = 0;
  }
  // Adds Escape as the last step, so each step list ends by leaving the screen and the checks
  // after Open see the settings as the screen left them.
  static void Open(std::vector<std::function<void()>> steps) {
    steps.push_back([] { UiTest_Key(UiKey_Escape); });
    Screen([] { StartInterlock_Screen(0); }, std::move(steps));
  }
  // New box k of a block.
  static int SiNew(int k) { return IDC_SI_InterlockBoxesNew + k; }
  // The ids of a block's eight boxes are consecutive. As the tests use them, 0 is A/D, 1 its OR, 2
  // its trigger, 3 input A, 4 its OR, 5 its inversion and 6 input B; reordering the ids would
  // silently click other boxes.
  static int SiCur(int k) { return IDC_SI_InterlockBoxesCur + k; }
  static int ShNew(int k) { return IDC_SI_ShortIdleBoxesNew + k; }
  static std::string Line(int id) { return TrimRight(T(id)); }
};

TEST_F(StartInterlockScreen, TimesAreClippedToOneSecondAndTheirMask) {
  Open({[] {
    struct Edit {
      const char* typed;
      Real kept;
      const char* shown;
    };
    // The limits are 1092 minutes and one second, 1/60 = 0.016666666 minutes. Negative and
    // non-numeric text end at the lower limit, as zero does. Within the limits the typed value is
    // kept in full and only the display is rounded, so 1.23456 shows as 1.235.
    for (const Edit& e : {Edit{"2000", 1092.0L, "1092.000"}, Edit{"0", 0.016666666L, "0.017"},
                          Edit{"-3", 0.016666666L, "0.017"}, Edit{"abc", 0.016666666L, "0.017"},
                          Edit{"1.23456", 1.23456L, "1.235"}}) {
      UiTest_Type(IDC_SI_ShortIdleTimeNew, e.typed);
      // An exact comparison: the setting must hold the limit itself, not the rounded 0.017 that
      // the box shows.
      EXPECT_EQ(gIdleNew.ShortIdleTimeMinutes, e.kept) << e.typed;
      EXPECT_EQ(T(IDC_SI_ShortIdleTimeNew), e.shown) << e.typed;
    }
    // The alarm time has the same upper limit, although the value goes to a different setting.
    UiTest_Type(IDC_SI_ShortAlarmTimeNew, "5000");
    EXPECT_EQ(gIdleNew.ShortAlarmTimeMinutes, 1092.0L);
  }});
}

TEST_F(StartInterlockScreen, TermBoxesKeepTheirChoicesAndOrFlagsNeedAFollowingTerm) {
  Open({[] {
    // The sentence lines are addressed by raw control id: 0x6DB and 0x6E1 are the first two New
    // lines of the short idle block, and 0x6D9 is its first Current line.
    EXPECT_EQ(Line(0x6DB), "Start Short Idle Timer = Short Idle Control is Turned OFF");
    UiTest_Click(ShNew(0));  // A/D on
    UiTest_Click(ShNew(1));  // A/D OR, nothing after it: cleared at once
    EXPECT_EQ(gIdleNew.ShortIdleProportionalAppsORedNextParamet, 0);
    EXPECT_FALSE(UiTest_Checked(ShNew(1)));
    // A cleared OR flag is gone, not remembered: switching input A on does not bring it back, so
    // the box must be clicked again below.
    UiTest_Click(ShNew(3));  // input A: the OR stays clear
    EXPECT_EQ(gIdleNew.ShortIdleProportionalAppsORedNextParamet, 0);
    UiTest_Click(ShNew(1));
    UiTest_Click(ShNew(2));  // trigger below
    EXPECT_EQ(Line(0x6DB), "Start Short Idle Timer = (A/D Below Threshold");
    EXPECT_EQ(Line(0x6E1), " OR Input A is GND)");
    // Unticking A/D greys its OR and trigger boxes, keeping their flags.
    UiTest_Click(ShNew(0));
    EXPECT_FALSE(UiTest_Enabled(ShNew(1)));
    EXPECT_FALSE(UiTest_Checked(ShNew(2)));
    // The greyed box shows unticked while its flag is still 1, so the flag and not the box has to
    // be read for the stored choice.
    EXPECT_EQ(gIdleNew.ShortIdleTriggerProportionalAppsParamete, 1);
    // With A/D off its stored OR no longer counts: input A moves to the first line, loses the
    // bracket, and the second line goes blank.
    EXPECT_EQ(Line(0x6DB), "Start Short Idle Timer = Input A is GND");
    EXPECT_EQ(Line(0x6E1), "");
    // Input A is still on, so the OR flag has a following term and survives, and both boxes return
    // from their flags.
    UiTest_Click(ShNew(0));
    EXPECT_TRUE(UiTest_Checked(ShNew(1)));
    EXPECT_TRUE(UiTest_Checked(ShNew(2)));
    // Input A's OR is cleared while input B is off.
    UiTest_Click(ShNew(4));
    EXPECT_EQ(gIdleNew.ShortIdleSeatSwitchInputAORedNextParamet, 0);
    EXPECT_EQ(Line(0x6D9), "Start Short Idle Timer = Short Idle Control is Turned OFF") << "Current unchanged";
    // A Current box changes nothing.
    UiTest_Click(IDC_SI_ShortIdleBoxesCur);
    EXPECT_FALSE(UiTest_Checked(IDC_SI_ShortIdleBoxesCur));
    EXPECT_EQ(gIdleCur.ShortIdleProportionalAppsOn, 0);
  }});
}

TEST_F(StartInterlockScreen, IsoTicksTheThreeTermsAndGreysTheOrs) {
  // Both OR flags and the terms for inputs A and B are on, but A/D is off and its trigger flag is
  // 0. This shows later what ISO adds and what it only hides.
  gIdleNew.StartInterlockProportionalAppsORedNextPa = 1;
  gIdleNew.StartInterlockSeatSwitchInputAORedNextPa = 1;
  gIdleNew.StartInterlockParkBrakeInputBOn = 1;
  gIdleNew.StartInterlockSeatSwitchInputAOn = 1;
  Open({[] {
    UiTest_Click(IDC_SI_IsoNew);
    for (int k : {0, 3, 6}) EXPECT_TRUE(UiTest_Checked(SiNew(k))) << k;
    for (int k : {1, 4}) {
      EXPECT_FALSE(UiTest_Checked(SiNew(k)));
      EXPECT_FALSE(UiTest_Enabled(SiNew(k)));
    }
    EXPECT_EQ(Line(0x6DA), "Start Interlock Enabled  = ISO/TS 3691-8:2012");
    EXPECT_EQ(Line(0x6E0), "");
    UiTest_Click(SiNew(3));  // unticking a term while ISO is on ticks it again
    EXPECT_TRUE(UiTest_Checked(SiNew(3)));
    EXPECT_EQ(gIdleNew.StartInterlockSeatSwitchInputAOn, 1);
    UiTest_Click(IDC_SI_IsoNew);
    // A/D was off before ISO was ticked, so the term that ISO switched on remains on afterwards.
    // With both stored ORs back, the sentence lists three terms without brackets, and the trigger
    // flag of 0 reads "Above".
    EXPECT_TRUE(UiTest_Checked(SiNew(0)));
    EXPECT_TRUE(UiTest_Checked(SiNew(1))) << "the OR boxes come back with their stored values";
    EXPECT_TRUE(UiTest_Checked(SiNew(4)));
    EXPECT_EQ(Line(0x6DA), "Start Interlock Enabled  = A/D Above Threshold");
    EXPECT_EQ(Line(0x6E0), " OR Input A is GND");
    EXPECT_EQ(Line(0x6DE), " OR Input B is GND");
  }});
}

TEST_F(StartInterlockScreen, CanCapabilityAndMissingIsoTurnTheBlockOffInBothCopies) {
  // Both copies get the same flags, because the rule must clear Current as well as New. The short
  // idle term is there to show that the other block is left alone.
  for (IdleCtrlSettings* s : {&gIdleCur, &gIdleNew}) {
    s->StartInterlockISO369182012StartInterLock = 1;
    s->StartInterlockProportionalAppsOn = s->StartInterlockSeatSwitchInputAOn = 1;
    s->ShortIdleParkBrakeInputBOn = 1;
  }
  gPfSd_CANCapabilityFlag = 1;
  Open({[] {
    for (int k = 0; k < 8; ++k) {
      EXPECT_FALSE(UiTest_Enabled(SiNew(k))) << k;
      EXPECT_FALSE(UiTest_Enabled(SiCur(k))) << k;
    }
    EXPECT_FALSE(UiTest_Enabled(IDC_SI_IsoNew));
    EXPECT_EQ(Line(0x6DA), "Start Interlock Enabled  = Start Interlock is Turned OFF");
    EXPECT_EQ(Line(0x6D8), "Start Interlock Enabled  = Start Interlock is Turned OFF");
    EXPECT_EQ(Line(0x6DB), "Start Short Idle Timer = Input B is GND") << "the short idle block stays";
  }});
  // Checked on the settings after the screen has closed: the flags themselves must be 0, not just
  // the boxes greyed.
  for (IdleCtrlSettings* s : {&gIdleCur, &gIdleNew}) {
    EXPECT_EQ(s->StartInterlockISO369182012StartInterLock, 0);
    EXPECT_EQ(s->StartInterlockProportionalAppsOn | s->StartInterlockSeatSwitchInputAOn, 0);
  }
  // Without the ISO start interlock only the ISO flag goes.
  gPfSd_CANCapabilityFlag = 0;
  gPfIdle_IdleCtrlGen15HasISO369182012StartInterLo = 0;
  // The first opening cleared these flags, so they are set again for the second case. Input A is
  // set as well, to show that an ordinary term outlives the ISO flag.
  gIdleCur.StartInterlockISO369182012StartInterLock = gIdleNew.StartInterlockISO369182012StartInterLock = 1;
  gIdleNew.StartInterlockSeatSwitchInputAOn = 1;
  Open({[] {
    EXPECT_FALSE(UiTest_Enabled(IDC_SI_IsoCur));
    EXPECT_FALSE(UiTest_Enabled(IDC_SI_IsoNew));
    EXPECT_EQ(Line(0x6DA), "Start Interlock Enabled  = Input A is GND");
  }});
  EXPECT_EQ(gIdleCur.StartInterlockISO369182012StartInterLock, 0);
  EXPECT_EQ(gIdleNew.StartInterlockISO369182012StartInterLock, 0);
}

// The page's "Warm Up" box becomes the OR of the six term flags, and what
// the screen set reaches the module.
class StartInterlockRoad : public StartInterlockScreen, public ::testing::WithParamInterface<const char*> {};

TEST_P(StartInterlockRoad, OpensFromThePageAndTheModuleKeepsTheConditions) {
  // The steps alternate between page and screen: a click on the page's box opens the screen, the
  // next step runs inside it, and its Escape leads back to the page for the step after.
  ReadCopyThen(GetParam(), {[] { UiTest_Click(IDC_IDLE_WarmUpNew); },
                            [] {
                              EXPECT_EQ(UiTest_Caption(), "Start Interlock & Short Idle");
                              // The profiles may come with terms already on, so everything is
                              // unticked first and the later checks do not depend on the profile.
                              for (int k = 0; k < 8; ++k)
                                if (UiTest_Checked(ShNew(k))) UiTest_Click(ShNew(k));
                              for (int k = 0; k < 8; ++k)
                                if (UiTest_Enabled(SiNew(k)) && UiTest_Checked(SiNew(k))) UiTest_Click(SiNew(k));
                              // While ISO is on an unticked term is ticked again and the OR boxes
                              // are greyed, so the loop above cannot clear them. Once ISO is off,
                              // the loop is repeated and does.
                              if (UiTest_Checked(IDC_SI_IsoNew)) UiTest_Click(IDC_SI_IsoNew);
                              for (int k = 0; k < 8; ++k)
                                if (UiTest_Enabled(SiNew(k)) && UiTest_Checked(SiNew(k))) UiTest_Click(SiNew(k));
                              UiTest_Key(UiKey_Escape);
                            },
                            [] {
                              EXPECT_FALSE(Ui_GetCheck(Page(), IDC_IDLE_WarmUpNew)) << "every term off";
                              UiTest_Click(IDC_IDLE_WarmUpNew);
                            },
                            [] {
                              UiTest_Click(ShNew(3));  // input A
                              UiTest_Click(ShNew(5));  // inverted
                              UiTest_Click(ShNew(6));  // input B
                              UiTest_Type(IDC_SI_ShortIdleTimeNew, "12");
                              UiTest_Key(UiKey_Escape);
                            },
                            [] {
                              EXPECT_TRUE(Ui_GetCheck(Page(), IDC_IDLE_WarmUpNew)) << "input A and B are on";
                              ProgramThenRead();
                            },
                            [] {
                              // These are the Current settings after READ, so a value seen here
                              // has been through the module. The flags left off are checked too,
                              // to catch a term stored in the wrong place or in the other block.
                              EXPECT_EQ(gIdleCur.ShortIdleSeatSwitchInputAOn, 1);
                              EXPECT_EQ(gIdleCur.ShortIdleSeatSwitchInputAINVerted, 1);
                              EXPECT_EQ(gIdleCur.ShortIdleParkBrakeInputBOn, 1);
                              EXPECT_EQ(gIdleCur.ShortIdleProportionalAppsOn, 0);
                              EXPECT_EQ(gIdleCur.StartInterlockSeatSwitchInputAOn, 0);
                              // The tolerance of 0.02 minutes is a little over one second
                              // (0.0167), since the time need not come back from the module
                              // exactly as typed.
                              EXPECT_NEAR(static_cast<double>(gIdleCur.ShortIdleTimeMinutes), 12.0, 0.02);
                            }});
}

INSTANTIATE_TEST_SUITE_P(Modules, StartInterlockRoad, ::testing::Values("idle-s1-iso-complete", "idle-gen15-complete"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return i.index == 0 ? "Iso" : "Gen15"; });

}  // namespace
