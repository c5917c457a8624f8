// The impact dialog: typed values with their clips and the edit date, the
// display rules, the calibration, the speed-control mode, the axis read
// against the simulator with its faults, "Set ECM Time", and PROGRAM then
// READ giving the edits back.
#include "app/main_commands.h"
#include "app/startup.h"
#include "commands/module_roads.h"
#include "link/link_state.h"
#include "link/module_identity.h"
#include "platform/sys/time_zone.h"
#include "screens/access/access_dialogs.h"
#include "screens/telematics/impact_dialog.h"
#include "settings/access_settings.h"
#include "telem_fixture.h"

namespace {

// Scripts the modal impact dialog and checks both what it shows and what it leaves in the global
// New and Current telematics records. The queued steps run while the dialog is open, so checks
// inside them see the screen, while checks after the call see the stored result. This adapter
// gives the dialog call an int32_t result for OnDialog. Tests that talk to a module start the
// simulator first, then reset the link state, and later read the received requests back. The
// derived fixture near the end adds the start values and module table that PROGRAM and READ work
// with.
int32_t OpenImpactDlg(UiHandle owner) {
  Impact_Dialog(owner);
  return 0;
}

class ImpactDialog : public TelemDialogTest {
 protected:
  void SetUp() override {
    TelemDialogTest::SetUp();
    // This value is kept outside gTelemNew, so it is zeroed separately.
    // DisplayRulesFollowTheSwitches counts on it: with nothing typed, the log interval box must
    // show "0" once it becomes available.
    gTelem_Xds2ImpactMaxSoftImpactEventsPerMin = 0;
  }
  static void Impact(std::vector<std::function<void()>> steps) { OnDialog(OpenImpactDlg, std::move(steps)); }
  // With a switch off, its boxes show "N/A" and may be greyed, as DisplayRulesFollowTheSwitches
  // checks. Tests that type into the threshold, log interval or horn boxes therefore turn on all
  // five switches first.
  static void AllOn(TelematicsSettings& t) {
    t.Xds2ImpactXYOn = t.Xds2ImpactZOn = t.Xds2ImpactSoftXYOn = t.Xds2ImpactSoftZOn = t.Xds2ImpactHornOn = 1;
  }
  // The link state is reset after the new simulator is up, so nothing learned from an earlier one
  // carries over. The received list is cleared last, so LiveReads sees just the requests the test
  // itself causes.
  void StartSim(const char* profile) {
    ASSERT_TRUE(Sim_Start(std::string(profile) + ":gen2")) << profile;
    Link_ResetState();
    gCorvanHighSpeed = 1;
    Sim_ClearReceived();
  }
  // The live-sample requests the simulator received, by address.
  static std::vector<int> LiveReads() {
    // Byte 0 of a request is the module address, and 0x41 0x01 in bytes 2 and 3 mark a live-sample
    // request. A frame BF 00 41 01 01 00 is thus returned as 0xBF. The order of arrival is kept,
    // and repeats stay in the list, so a test can check for exactly one request.
    std::vector<int> v;
    for (const auto& f : Sim_Received())
      if (f[2] == 0x41 && f[3] == 0x01) v.push_back(f[0]);
    return v;
  }
};

TEST_F(ImpactDialog, TypedValuesClipAndOnlyRealChangesStampTheEditDate) {
  AllOn(gTelemNew);
  // Current and New start at the same 1.5, which binary floating point holds exactly. Typing "1.5"
  // is then no change at all, and its row expects no date stamp.
  gTelemCur.Xds2ImpactSoftXYThreshold = gTelemNew.Xds2ImpactSoftXYThreshold = 1.5L;
  // The stamps field says whether the row must put the test clock's date, 01-01-2024, into the
  // edit date.
  struct Typed {
    int id;
    const char* text;
    const char* shown;
    bool stamps;
  };
  // Rows run in order in one open dialog, so each starts from the value the row before left.
  // "1,000" is read as 1000 and clipped to 12; "abc" reads as zero and is raised to the smallest
  // threshold. Halves round to the even number: 7.5 gives 8, 6.5 gives 6, and orientation 2.5
  // gives 2. A false stamp does not mean the value stayed the same: log interval -3 moves the box
  // from 6 to 0 and the date is still expected to stand.
  static const Typed kTyped[] = {
      {IDC_IMP_XYThreshold, "1,000", "12.0000", true},   {IDC_IMP_ZThreshold, "abc", "0.0029", true},
      {IDC_IMP_SoftXYThreshold, "1.5", "1.5000", false}, {IDC_IMP_LogInterval, "20", "15", true},
      {IDC_IMP_LogInterval, "7.5", "8", true},           {IDC_IMP_LogInterval, "6.5", "6", true},
      {IDC_IMP_LogInterval, "-3", "0", false},           {IDC_IMP_HornOnMs, "5", "10", false},
      {IDC_IMP_HornOffMs, "45,000", "30,000", false},    {IDC_IMP_AxisX, "15", "12.0000", false},
      {IDC_IMP_AxisY, "-20", "-12.0000", false},         {IDC_IMP_Vertical, "2.5", "2", false},
      {IDC_IMP_Vertical, "7", "3", false},
  };
  Impact({[] {
    for (const Typed& t : kTyped) {
      // The marker is put back before each row. Without that, a stamp from an earlier row would
      // still be there and would look like one from this row.
      gTelemNew.Xds2ImpactDateOfFileEdit = "unchanged";
      UiTest_Type(t.id, t.text);
      EXPECT_EQ(UiTest_Text(t.id), t.shown) << t.text;
      EXPECT_EQ(gTelemNew.Xds2ImpactDateOfFileEdit, t.stamps ? "01-01-2024" : "unchanged") << t.text;
    }
  }});
  EXPECT_EQ(gTelemNew.Xds2ImpactXYThreshold, 12);
  // The lowest threshold is one count of the 0.002929687 g scale. The box rounds it to 0.0029, but
  // the record must hold the full value.
  EXPECT_EQ(gTelemNew.Xds2ImpactZThreshold, 0.002929687L);
  EXPECT_EQ(gTelem_Xds2ImpactMaxSoftImpactEventsPerMin, 0);
  EXPECT_EQ(gTelemNew.Xds2ImpactHornOffTime10MSIncrements, 30000);
  EXPECT_EQ(gTelemNew.Xds2ImpactXYPlaneOrientation, 3);
  EXPECT_EQ(gTelemNew.Xds2ImpactZCompensation, 0) << "the axis boxes store into the working values only";
}

// A threshold the module holds with more decimals than the box shows (a
// count of its own scale), its shown text typed back: no edit, no date.
TEST_F(ImpactDialog, AThresholdTypedBackAsShownKeepsItsValueAndTheEditDate) {
  AllOn(gTelemNew);
  // The box shows four decimals, so 1.2345678 appears as 1.2346. Parsing that text gives a
  // different number from the stored one, so a plain comparison of numbers would take the retyped
  // text for an edit and lose the extra digits.
  gTelemCur.Xds2ImpactXYThreshold = gTelemNew.Xds2ImpactXYThreshold = 1.2345678L;
  Impact({[] {
    gTelemNew.Xds2ImpactDateOfFileEdit = "unchanged";
    const std::string shown = UiTest_Text(IDC_IMP_XYThreshold);
    UiTest_Type(IDC_IMP_XYThreshold, shown);
    EXPECT_EQ(UiTest_Text(IDC_IMP_XYThreshold), shown);
    EXPECT_EQ(gTelemNew.Xds2ImpactDateOfFileEdit, "unchanged");
  }});
  EXPECT_EQ(gTelemNew.Xds2ImpactXYThreshold, 1.2345678L);
}

TEST_F(ImpactDialog, DisplayRulesFollowTheSwitches) {
  // New and Current get opposite sensors, so a single opening checks that each column follows its
  // own record: X-Y with soft threshold and horn in New, Z alone in Current.
  gTelemNew.Xds2ImpactXYOn = gTelemNew.Xds2ImpactSoftXYOn = gTelemNew.Xds2ImpactHornOn = 1;
  gTelemNew.Xds2ImpactXYThreshold = 2;
  gTelemCur.Xds2ImpactZOn = 1;
  gTelemCur.Xds2ImpactZThreshold = 3;
  Impact({[] {
    // New: X-Y with its soft threshold on, Z off.
    EXPECT_EQ(UiTest_Text(IDC_IMP_XYThreshold), "2.0000");
    EXPECT_EQ(UiTest_Text(IDC_IMP_ZThreshold), "N/A");
    EXPECT_FALSE(UiTest_Enabled(IDC_IMP_ZThreshold));
    EXPECT_FALSE(UiTest_Enabled(IDC_IMP_SoftZOn));
    EXPECT_TRUE(UiTest_Enabled(IDC_IMP_LogInterval));
    EXPECT_TRUE(UiTest_Enabled(IDC_IMP_HornOnMs));
    // Current: Z on without soft Z or horn.
    EXPECT_EQ(UiTest_Text(ImpactDlg_Cur(IDC_IMP_ZThreshold)), "3.0000");
    EXPECT_EQ(UiTest_Text(ImpactDlg_Cur(IDC_IMP_XYThreshold)), "N/A");
    EXPECT_EQ(UiTest_Text(ImpactDlg_Cur(IDC_IMP_LogInterval)), "N/A");
    EXPECT_EQ(UiTest_Text(ImpactDlg_Cur(IDC_IMP_HornOffMs)), "N/A");
    // Priority4 needs a sensor but no soft threshold: Z alone enables it here, and in New it is
    // greyed below once both sensors are off.
    EXPECT_TRUE(UiTest_Enabled(ImpactDlg_Cur(IDC_IMP_Priority4)));

    UiTest_Click(IDC_IMP_XYOn);  // neither sensor on now
    for (int id : {IDC_IMP_XYThreshold, IDC_IMP_SoftXYThreshold, IDC_IMP_LogInterval, IDC_IMP_HornOnMs,
                   IDC_IMP_HornOffMs})
      EXPECT_EQ(UiTest_Text(id), "N/A") << id;
    for (int id : {IDC_IMP_SoftXYOn, IDC_IMP_HornOn, IDC_IMP_Priority4}) EXPECT_FALSE(UiTest_Enabled(id)) << id;

    UiTest_Click(IDC_IMP_ZOn);
    EXPECT_TRUE(UiTest_Enabled(IDC_IMP_HornOn));
    EXPECT_TRUE(UiTest_Enabled(IDC_IMP_SoftZOn));
    // The horn was not clicked again, yet its time is back. Turning the last sensor off hides the
    // horn boxes but keeps the horn switch in the record, so turning on a sensor brings them back.
    EXPECT_EQ(UiTest_Text(IDC_IMP_HornOnMs), "0");
    // The log interval needs the soft threshold of a sensor that is on. Z is on but its soft
    // threshold is not, so the box stays "N/A" until the next click.
    EXPECT_EQ(UiTest_Text(IDC_IMP_LogInterval), "N/A");
    UiTest_Click(IDC_IMP_SoftZOn);
    EXPECT_EQ(UiTest_Text(IDC_IMP_LogInterval), "0");
    UiTest_Click(ImpactDlg_Cur(IDC_IMP_HornOn));  // a Current check box stores nothing
    EXPECT_FALSE(UiTest_Checked(ImpactDlg_Cur(IDC_IMP_HornOn)));
  }});
  EXPECT_EQ(gTelemNew.Xds2ImpactXYOn, 0);
  EXPECT_EQ(gTelemNew.Xds2ImpactSoftZOn, 1);
  EXPECT_EQ(gTelemCur.Xds2ImpactHornOn, 0);
}

// Tabbing through the boxes types nothing: a threshold the module gave in
// counts keeps its value (the box shows it rounded) and the edit date is
// not stamped.
TEST_F(ImpactDialog, FocusPassingThroughTheBoxesTakesNothing) {
  AllOn(gTelemNew);
  AllOn(gTelemCur);
  for (TelematicsSettings* t : {&gTelemCur, &gTelemNew}) {
    t->Xds2ImpactXYThreshold = 1024 * 0.002929687L;  // 2.999999488 g, shown 3.0000
    t->Xds2ImpactZThreshold = 512 * 0.002929687L;
  }
  gTelemNew.Xds2ImpactDateOfFileEdit = "unchanged";
  Impact({[] {
    UiTest_Focus(IDC_IMP_XYThreshold);
    // Each Tab makes a box lose the focus without any typing. If leaving a box stored its text,
    // the X-Y threshold would go from 2.999999488 to 3 and the Z threshold from 1.499999744 to
    // 1.5.
    for (int i = 0; i < 12; ++i) UiTest_Tab();
    UiTest_Key(UiKey_Escape);
  }});
  EXPECT_EQ(gTelemNew.Xds2ImpactXYThreshold, 1024 * 0.002929687L);
  EXPECT_EQ(gTelemNew.Xds2ImpactZThreshold, 512 * 0.002929687L);
  EXPECT_EQ(gTelemNew.Xds2ImpactDateOfFileEdit, "unchanged");
}

TEST_F(ImpactDialog, CalibrationPicksTheFirstAxisNearOneG) {
  // Opening: an out-of-range Current orientation shows as 1 and the Current
  // record keeps it; the New one is shown as it is; both compensations stand
  // on Z.
  gTelemCur.Xds2ImpactZCompensation = 0.98L;
  gTelemNew.Xds2ImpactZCompensation = -0.5L;
  struct Case {
    const char *x, *y, *z;
    int32_t orientation;
    Real compensation;
  };
  // The axes are tried in the order Z, Y, X, giving orientations 1, 2 and 3, and the sign does not
  // matter. In the first row X at 0.9 is also near 1 g, but Z at -1.02 is tried first and wins. In
  // the second, Y at 0.85 beats the larger X at 0.95. In the last row no axis is near enough, so
  // the result falls back to orientation 1 with Z's 0.3.
  static const Case kCases[] = {
      {"0.9", "0.1", "-1.02", 1, -1.02L},
      {"0.95", "0.85", "0.2", 2, 0.85L},
      {"-0.81", "0.5", "0.2", 3, -0.81L},
      {"0.5", "0.4", "0.3", 1, 0.3L},
  };
  Impact({[] {
    EXPECT_EQ(UiTest_Text(ImpactDlg_Cur(IDC_IMP_Vertical)), "1");
    EXPECT_EQ(UiTest_Text(ImpactDlg_Cur(IDC_IMP_AxisZ)), "0.9800");
    EXPECT_EQ(UiTest_Text(ImpactDlg_Cur(IDC_IMP_AxisX)), "");
    EXPECT_EQ(UiTest_Text(IDC_IMP_Vertical), "0");
    EXPECT_EQ(UiTest_Text(IDC_IMP_AxisZ), "-0.5000");
    for (const Case& c : kCases) {
      UiTest_Type(IDC_IMP_AxisX, c.x);
      UiTest_Type(IDC_IMP_AxisY, c.y);
      UiTest_Type(IDC_IMP_AxisZ, c.z);
      UiTest_Click(IDC_IMP_Calibrate);
      EXPECT_EQ(gTelemNew.Xds2ImpactXYPlaneOrientation, c.orientation) << c.x;
      // The casts are there because EXPECT_NEAR works on doubles while the record holds Real.
      EXPECT_NEAR(static_cast<double>(gTelemNew.Xds2ImpactZCompensation), static_cast<double>(c.compensation), 1e-9);
      EXPECT_EQ(UiTest_Text(IDC_IMP_Vertical), std::to_string(c.orientation));
    }
  }});
  EXPECT_EQ(gTelemCur.Xds2ImpactXYPlaneOrientation, 0);
}

TEST_F(ImpactDialog, SpeedControlModeHidesTheTelematicsControls) {
  // Flag 2 is the speed-control mode and 0 serves as the comparison: the same controls must be
  // visible there, so a control that was never shown cannot pass as hidden. The edit date belongs
  // to both modes.
  for (int32_t flag : {0, 2}) {
    gPfArdo_ExtendedDataStructureFlag = flag;
    Impact({[flag] {
      for (int id : {IDC_IMP_Export, IDC_IMP_SetEcmTime, IDC_IMP_EcmDate, IDC_IMP_EcmTime, IDC_IMP_EventCount})
        EXPECT_EQ(UiTest_Shown(id), flag != 2) << id;
      EXPECT_TRUE(UiTest_Shown(IDC_IMP_EditDate));
    }});
  }
}

TEST_F(ImpactDialog, GetReadsTheAxesFromTheModuleTheFlagNames) {
  struct Case {
    const char* profile;
    int32_t flag, pwm;
    uint8_t address;
    int first;
  };
  // Flag 0 sends the request to 0xBF and flag 2 to 0x65. For 0x65, the PWM flag moves the first
  // axis from frame byte 17 to 21.
  static const Case kCases[] = {
      {"bigquill-events", 0, 0, 0xBF, 17},
      {"ardo-gen2", 2, 0, 0x65, 17},
      {"ardo-gen2", 2, 1, 0x65, 21},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.address) + "/" + std::to_string(c.first));
    StartSim(c.profile);
    // The place the dialog must not read gets 1, 0, 0, so a wrong layout shows up as wrong values.
    // The two layouts share frame bytes 21 and 22, so this one has to be written before the real
    // sample, which must win there.
    Sim_SetImpactAxes(c.address, 1, 0, 0, c.first == 17 ? 21 : 17);  // the other layout's place
    Sim_SetImpactAxes(c.address, -300, 307, 348, c.first);
    gPfArdo_ExtendedDataStructureFlag = c.flag;
    gPfArdo_PWMApps = c.pwm;
    Impact({[] {
      UiTest_Click(IDC_IMP_GetXyz);
      // Counts become g by the factor 0.002929687: -300 gives -0.8789, 307 gives 0.8994 and 348
      // gives 1.0195. All three are near 1 g, so the calibration below also shows that Z is taken
      // first.
      EXPECT_EQ(UiTest_Text(IDC_IMP_AxisX), "-0.8789");
      EXPECT_EQ(UiTest_Text(IDC_IMP_AxisY), "0.8994");
      EXPECT_EQ(UiTest_Text(IDC_IMP_AxisZ), "1.0195");
      UiTest_Click(IDC_IMP_Calibrate);
    }});
    EXPECT_EQ(LiveReads(), std::vector<int>{c.address});
    EXPECT_EQ(gTelemNew.Xds2ImpactXYPlaneOrientation, 1);
    EXPECT_NEAR(static_cast<double>(gTelemNew.Xds2ImpactZCompensation), 348 * 0.002929687, 1e-9);
    Sim_Stop();
  }
}

TEST_F(ImpactDialog, AFailedOrShortGetChangesNothing) {
  for (int fault : {0, 1, 2}) {  // silence (the link's box), short data, a reply cut short
    SCOPED_TRACE(fault);
    StartSim("bigquill-events");
    // Faults 0 and 2 start at the first request. Fault 1 is a complete reply that is too short: 17
    // data bytes end at frame byte 21, while Z takes bytes 21 and 22.
    if (fault != 1)
      Sim_InjectFault(fault == 0 ? SimFault_Silence : SimFault_ShortReply, 1, kSimFaultAlways);
    else
      Sim_SetBlock(0xBF, 0x41, 0x01, std::vector<uint8_t>(17, 0x11));  // frame bytes 5-21: Z missing
    // Orientation 2 puts the 0.9 in the Y box when the dialog opens. If the failed read leaves the
    // boxes alone, Calibrate finds Y near 1 g and stores the same pair again; any axis taken from
    // the bad reply could change it.
    gTelemNew.Xds2ImpactXYPlaneOrientation = 2;
    gTelemNew.Xds2ImpactZCompensation = 0.9L;
    Msg_ResetRecorder();
    // The steps are queued before the dialog is opened, because Impact_Dialog does not return
    // until Escape closes it.
    UiTest_Then([] {
      UiTest_Click(IDC_IMP_GetXyz);
      EXPECT_EQ(UiTest_Text(IDC_IMP_AxisY), "0.9000");
      EXPECT_EQ(UiTest_Text(IDC_IMP_AxisX), "");
      UiTest_Click(IDC_IMP_Calibrate);
      UiTest_Key(UiKey_Escape);
    });
    Impact_Dialog(0);
    EXPECT_TRUE(UiTest_Failures().empty());
    ASSERT_EQ(Msg_Recorded().size(), 1u);
    // One box per fault is the rule. For silence and a cut reply it comes from the link and the
    // dialog adds none; the dialog's own text is expected just for the complete but short reply.
    if (fault == 1) {
      EXPECT_EQ(Msg_Recorded()[0].text, "X, Y, Z data could not be read from the ECM");
    }
    EXPECT_EQ(gTelemNew.Xds2ImpactXYPlaneOrientation, 2);
    EXPECT_EQ(gTelemNew.Xds2ImpactZCompensation, 0.9L);
    Sim_ClearFaults();
    Sim_Stop();
  }
}

TEST_F(ImpactDialog, SetEcmTimeEditsTheTelematicsClockThroughTheAccessScreen) {
  // "Now" gives a local time, so the zone is fixed to UTC to make the test clock read 12:00:00 on
  // any machine.
  ASSERT_TRUE(Sys_TimeZone_SetTest("UTC"));
  gTelem_ProgramEcmClock = 0;
  gTelemNew.EcmDate = "03-04-2025";
  gTelemNew.EcmTime = "05:06:07";
  // The access screen edits gAccNew. This marker shows that the telematics values are put there
  // before it opens: the date box must show 03-04-2025, not "access".
  gAccNew.EcmDate = "access";
  Impact({[] { UiTest_Click(IDC_IMP_SetEcmTime); },
          [] {
            EXPECT_EQ(UiTest_Caption(), "Set ECM Date and Time");
            EXPECT_EQ(UiTest_Text(IDC_EDT_Date), "03-04-2025");
            UiTest_Click(IDC_EDT_Program);
            UiTest_Click(IDC_EDT_Now);
            UiTest_Key(UiKey_Escape);
          }});
  EXPECT_EQ(gTelem_ProgramEcmClock, 1);
  EXPECT_EQ(gTelemNew.EcmDate, "01-01-2024");
  EXPECT_EQ(gTelemNew.EcmTime, "12:00:00");
  EXPECT_EQ(gAccNew.EcmDate, "01-01-2024") << "the access-control fields keep the values";
  // The program flag is a global of its own, so it is cleared here to keep later tests from
  // starting with it set.
  gTelem_ProgramEcmClock = 0;
  Sys_TimeZone_SetTest("");
}

// ---- PROGRAM and READ ----

class ImpactRoads : public ImpactDialog {
 protected:
  // The start values go in before the simulator and the module table are set up, so Read_Module
  // begins from a known state. TearDown puts them back after the base has finished, so values read
  // here do not reach the next test.
  void SetUp() override {
    ImpactDialog::SetUp();
    StartUp_SetStartValues();
    ASSERT_TRUE(Sim_Start("bigquill-complete:gen2"));
    Link_ResetState();
    EcmIdTable_Init();
    gCorvanHighSpeed = 1;
  }
  void TearDown() override {
    ImpactDialog::TearDown();
    StartUp_SetStartValues();
  }
};

TEST_F(ImpactRoads, ProgramThenReadGivesTheEditsBack) {
  // The module is read and copied before the edits, so PROGRAM works from the module's own
  // settings with the edits on top.
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done);
  Main_Copy(0);
  Impact({[] {
    // A click toggles, and the starting state comes from the module, so a box is clicked just when
    // it is not yet checked.
    for (int id : {IDC_IMP_XYOn, IDC_IMP_ZOn, IDC_IMP_HornOn})
      if (!UiTest_Checked(id)) UiTest_Click(id);
    UiTest_Type(IDC_IMP_XYThreshold, "2.5");
    UiTest_Type(IDC_IMP_ZThreshold, "1.25");
    UiTest_Type(IDC_IMP_HornOnMs, "1,230");
    UiTest_Type(IDC_IMP_HornOffMs, "450");
    // -0.99 on Y should give orientation 2. That holds while the Z box is not near 1 g, since Z is
    // tried before Y.
    UiTest_Type(IDC_IMP_AxisY, "-0.99");
    UiTest_Click(IDC_IMP_Calibrate);
  }});
  // A copy, not a reference: it keeps the edited values apart from anything PROGRAM and READ do to
  // the global records.
  const TelematicsSettings edited = gTelemNew;
  ASSERT_TRUE(Program_Module(RoadScreens{}));
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done);
  // The BigQuill's telematics block carries the values; its impact
  // switches travel with the speed-control settings.
  const TelematicsSettings& c = gTelemCur;
  // The module holds thresholds in whole counts of 0.002929687 g, so 2.5 (853.33 counts) may come
  // back as 853 counts, about 2.4990. The tolerance of 0.003 is just over one count.
  EXPECT_NEAR(static_cast<double>(c.Xds2ImpactXYThreshold), 2.5, 0.003);
  EXPECT_NEAR(static_cast<double>(c.Xds2ImpactZThreshold), 1.25, 0.003);
  // The field holds the number as typed, 1230, and not a count of tens, whatever its name
  // suggests.
  EXPECT_EQ(c.Xds2ImpactHornOnTime10MSIncrements, 1230);
  EXPECT_EQ(c.Xds2ImpactHornOffTime10MSIncrements, 450);
  EXPECT_EQ(c.Xds2ImpactXYPlaneOrientation, 2);
  EXPECT_NEAR(static_cast<double>(c.Xds2ImpactZCompensation), -0.99, 0.003);
  EXPECT_EQ(c.Xds2ImpactDateOfFileEdit, edited.Xds2ImpactDateOfFileEdit);
}

}  // namespace
