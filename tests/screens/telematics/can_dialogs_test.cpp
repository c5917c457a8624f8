// The CAN type, CAN parameters and CAN alarms dialogs: what each column
// shows for the flags it opens with, the New edits with their clips, the
// alarm count the parameters dialog keeps, and the rows the alarms dialog
// offers per CAN bus.
#include "screens/telematics/can_dialogs.h"

#include "telem_fixture.h"

namespace {

using T = TelematicsSettings;

// Fills gTelemCur and gTelemNew by hand, opens one modal dialog on them, and checks the widgets
// from steps that run while it is open and the records after it has closed. Current is the column
// that only shows; New is the one the clicks and typed values change. The dialogs are linked
// through these records: the type flags in gTelemNew decide the captions and the alarm rows, and
// the alarm flags feed the count in the parameters dialog. Loops reuse the records, so a case
// first writes the fields it depends on.
class CanDialogs : public TelemDialogTest {};

// Writes all four flags, so nothing of an earlier case's type survives. More than one may be 1,
// which is how the tests probe the priority between types. CANTypeTurnedON is separate and is not
// touched.
void SetType(T& t, int32_t generic, int32_t j1939, int32_t gmlan, int32_t ford) {
  t.CANGenericSelected = generic;
  t.CANSAEJ1939Selected = j1939;
  t.CANHSGMLANSelected = gmlan;
  t.CANFordSelected = ford;
}

// ---- CAN type ----

TEST_F(CanDialogs, CanTypeOpensWithTheFirstSetTypeOrGeneric) {
  struct Case {
    int32_t generic, j1939, gmlan, ford, on;
    // Also the index into the cur and neu id arrays below. Ford has no index because the dialog
    // has no button for it.
    int checked;  // 0 Generic, 1 SAE J1939, 2 HS GMLAN
  };
  // With several flags set the order is Generic, SAE J1939, HS GMLAN: {0, 1, 1, 0} checks button 1
  // and {1, 0, 1, 1} checks button 0. Ford alone, {0, 0, 0, 1}, shows as Generic.
  const Case cases[] = {
      {0, 0, 0, 0, 1, 0}, {0, 0, 0, 1, 1, 0}, {0, 1, 1, 0, 1, 1}, {0, 0, 1, 0, 0, 2}, {1, 0, 1, 1, 0, 0},
  };
  for (const Case& c : cases) {
    // Both columns get the same flags, so one expected index serves both; they differ only in what
    // is stored after opening.
    SetType(gTelemCur, c.generic, c.j1939, c.gmlan, c.ford);
    SetType(gTelemNew, c.generic, c.j1939, c.gmlan, c.ford);
    gTelemCur.CANTypeTurnedON = gTelemNew.CANTypeTurnedON = c.on;
    OnDialog(TeleM_CanType_Dialog, {[&c] {
               EXPECT_EQ(UiTest_Caption(), "CAN");
               const int cur[] = {IDC_CANT_CurGeneric, IDC_CANT_CurJ1939, IDC_CANT_CurGmlan};
               const int neu[] = {IDC_CANT_NewGeneric, IDC_CANT_NewJ1939, IDC_CANT_NewGmlan};
               // Exactly one button per column may be checked. Enabling depends on the switch
               // alone, so with on = 0 the type's mark is still there on a greyed button.
               for (int k = 0; k < 3; ++k) {
                 EXPECT_EQ(UiTest_Checked(cur[k]), k == c.checked) << k;
                 EXPECT_EQ(UiTest_Checked(neu[k]), k == c.checked) << k;
                 EXPECT_EQ(UiTest_Enabled(cur[k]), c.on != 0);
                 EXPECT_EQ(UiTest_Enabled(neu[k]), c.on != 0);
               }
               EXPECT_EQ(UiTest_Checked(IDC_CANT_NewEnable), c.on != 0);
             }});
    // Ford is left out of the test on purpose: for {0, 0, 0, 1} none is true, and New ends with
    // both Generic and Ford at 1. For {0, 0, 1, 0} it is false and Generic stays 0.
    const bool none = (c.generic | c.j1939 | c.gmlan) == 0;
    EXPECT_EQ(gTelemNew.CANGenericSelected, none ? 1 : c.generic) << "New takes Generic when none is set";
    EXPECT_EQ(gTelemCur.CANGenericSelected, c.generic) << "the Current column only shows Generic";
    for (const T* t : {&gTelemCur, &gTelemNew})
      EXPECT_EQ(t->CANFordSelected, c.ford) << "the Ford flag stays until a New choice";
  }
}

TEST_F(CanDialogs, CanTypeChoicesAreOneHotAndTheSwitchKeepsTheType) {
  SetType(gTelemCur, 0, 1, 0, 0);
  gTelemCur.CANTypeTurnedON = 1;
  // New starts with Ford alone and relies on CANTypeTurnedON being 0 in the fresh record, which is
  // why its buttons are greyed at first. Opening adds Generic beside Ford, and the later steps
  // build on that pair.
  SetType(gTelemNew, 0, 0, 0, 1);
  OnDialog(TeleM_CanType_Dialog, {[] {
             EXPECT_FALSE(UiTest_Enabled(IDC_CANT_NewJ1939));
             UiTest_Click(IDC_CANT_NewEnable);
             EXPECT_EQ(gTelemNew.CANTypeTurnedON, 1);
             EXPECT_TRUE(UiTest_Enabled(IDC_CANT_NewJ1939));
             EXPECT_TRUE(UiTest_Checked(IDC_CANT_NewGeneric)) << "the type shown when the switch went on";
             EXPECT_EQ(gTelemNew.CANFordSelected, 1);
             UiTest_Click(IDC_CANT_NewGeneric);  // the checked one: clears Ford
             EXPECT_EQ(gTelemNew.CANFordSelected, 0);
             EXPECT_EQ(gTelemNew.CANGenericSelected, 1);
             // The click has to clear the Generic flag set a moment ago as well as set its own,
             // leaving a single flag at 1.
             UiTest_Click(IDC_CANT_NewGmlan);
             EXPECT_EQ(gTelemNew.CANGenericSelected, 0);
             EXPECT_EQ(gTelemNew.CANSAEJ1939Selected, 0);
             EXPECT_EQ(gTelemNew.CANHSGMLANSelected, 1);
             EXPECT_TRUE(UiTest_Checked(IDC_CANT_CurJ1939)) << "the other column is left alone";
             UiTest_Click(IDC_CANT_NewEnable);
             EXPECT_EQ(gTelemNew.CANTypeTurnedON, 0);
             EXPECT_FALSE(UiTest_Enabled(IDC_CANT_NewGmlan));
             EXPECT_EQ(gTelemNew.CANHSGMLANSelected, 1) << "switching off keeps the type";
             UiTest_Click(IDC_CANT_CurGeneric);  // moves the Current mark only
             UiTest_Click(IDC_CANT_CurEnable);
           }});
  // The clicks on the Current column were the last before closing, so these also show that leaving
  // the dialog writes nothing back to the Current record.
  EXPECT_EQ(gTelemCur.CANSAEJ1939Selected, 1);
  EXPECT_EQ(gTelemCur.CANGenericSelected, 0);
  EXPECT_EQ(gTelemCur.CANTypeTurnedON, 1);
}

// ---- CAN parameters ----

TEST_F(CanDialogs, CanParamsCaptionNamesTheFirstSetNewType) {
  struct Case {
    int32_t generic, j1939, gmlan, ford;
    const char* caption;
  };
  // Ford is named only when it stands alone; it loses to J1939 in {0, 1, 0, 1} and to GMLAN in {0,
  // 0, 1, 1}. No flag at all gives the Generic caption.
  const Case cases[] = {
      {0, 1, 0, 1, "CAN Parameters - SAE J1939  "}, {1, 0, 1, 1, "CAN Parameters - Generic CAN"},
      {0, 0, 0, 0, "CAN Parameters - Generic CAN"}, {0, 0, 1, 1, "CAN Parameters - HS GMLAN   "},
      {0, 0, 0, 1, "CAN Parameters - Ford CAN   "},
  };
  for (const Case& c : cases) {
    SetType(gTelemNew, c.generic, c.j1939, c.gmlan, c.ford);
    OnDialog(TeleM_CanParams_Dialog, {[&c] { EXPECT_EQ(UiTest_Caption(), c.caption); }});
    // Type names are padded with blanks to 11 characters, which after the 17 of the prefix makes
    // 28 for each type. A trimmed name in the table would fail here.
    EXPECT_EQ(std::string(c.caption).size(), 28u);
  }
  // The last case left only Ford set. The CAN type dialog would have turned Generic on at this
  // point.
  EXPECT_EQ(gTelemNew.CANGenericSelected, 0) << "the parameters dialog sets no type";
}

TEST_F(CanDialogs, CanParamsThresholdsAreClippedToTheirRanges) {
  struct Case {
    // Added to IDC_CANP_NewThreshold. A threshold box carries the number of its critical row, so
    // the offsets used here have gaps.
    int row;  // critical row
    const char* typed;
    // A pointer to member lets one loop seed and check a different setting for each case.
    Real T::*field;
    Real stored;
    // nullptr means the text is not checked; the cases that store 0 use it.
    const char* shown;
  };
  // Both temperatures run from -50 to 205, oil pressure from 0 to 205, and fuel level, battery
  // voltage and soot load stop at 100, 60 and 150. A value inside the range, 12.5, is stored as
  // typed, and text that is no number gives 0.
  const Case cases[] = {
      {0, "300", &T::CANCriticalEngineCoolantTempTh, 205, "205.00"},
      {0, "-80", &T::CANCriticalEngineCoolantTempTh, -50, "-50.00"},
      {4, "300", &T::CANCriticalTransmissionFluidTe_2, 205, "205.00"},
      {4, "-80", &T::CANCriticalTransmissionFluidTe_2, -50, "-50.00"},
      {2, "-5", &T::CANCriticalEngineOilPressureTh, 0, nullptr},
      {2, "250", &T::CANCriticalEngineOilPressureTh, 205, "205.00"},
      {6, "101", &T::CANCriticalFuelLevelThresholdP, 100, "100.00"},
      {8, "75", &T::CANCriticalBatteryVoltageThres, 60, "60.00"},
      {8, "12.5", &T::CANCriticalBatteryVoltageThres, 12.5L, "12.50"},
      {10, "151", &T::CANCriticalDPFSootLoadThreshol, 150, "150.00"},
      {10, "abc", &T::CANCriticalDPFSootLoadThreshol, 0, nullptr},
  };
  for (const Case& c : cases) {
    // 7 lies inside the ranges and equals no expected result, so a value that was never stored
    // shows up. For "abc" it proves that the old value is replaced by 0 and not kept.
    gTelemNew.*c.field = 7;
    OnDialog(TeleM_CanParams_Dialog, {[&c] {
               UiTest_Type(IDC_CANP_NewThreshold + c.row, c.typed);
               if (c.shown) {
                 EXPECT_EQ(UiTest_Text(IDC_CANP_NewThreshold + c.row), c.shown) << c.typed;
               }
             }});
    EXPECT_EQ(gTelemNew.*c.field, c.stored) << c.row << " " << c.typed;
  }
}

TEST_F(CanDialogs, CanParamsSelectionsAndAValueLeftByExit) {
  gTelemCur.CANCriticalHourMeterSelected = 1;
  gTelemCur.CANCriticalEngineCoolantTempTh = 95;
  // Queued by hand, not through OnDialog, because the step itself must click Exit while an edit is
  // still pending.
  UiTest_Then([] {
    EXPECT_TRUE(UiTest_Checked(IDC_CANP_CurCritical + 1));
    EXPECT_EQ(UiTest_Text(IDC_CANP_CurThreshold + 0), "95.00");
    EXPECT_EQ(UiTest_Text(IDC_CANP_NewLogInterval), "") << "the interval is bound to nothing";
    UiTest_Click(IDC_CANP_NewImpact + 3);     // seat belt, a real-valued field
    UiTest_Click(IDC_CANP_NewCritical + 13);  // idle time
    UiTest_Click(IDC_CANP_CurCritical + 1);   // changes no setting
    // Nothing between this and the Exit click confirms the 48, so the stored value depends on the
    // box losing the focus.
    UiTest_SetEditText(IDC_CANP_NewThreshold + 8, "48");
    UiTest_Click(IDC_CANP_Exit);
  });
  // The dialog is modal: the step has to be queued before this call, and the records are read
  // after it returns.
  EXPECT_EQ(TeleM_CanParams_Dialog(0), 0);
  EXPECT_TRUE(UiTest_Failures().empty());
  EXPECT_EQ(gTelemNew.CANSendOnImpactSeatBeltStatusS, 1);
  EXPECT_EQ(gTelemNew.CANCriticalTotalIdleTimeSelect, 1);
  EXPECT_EQ(gTelemCur.CANCriticalHourMeterSelected, 1);
  EXPECT_EQ(gTelemNew.CANCriticalBatteryVoltageThres, 48) << "taken when Exit took the focus";
}

// The New "CAN Alarm Parameters" box and "CAN Alarms" open the alarms
// dialog; afterwards the box shows whether any of the eleven counted
// selections is on, and the stored value is their count.
TEST_F(CanDialogs, CanParamsCountTheAlarmSelections) {
  struct Case {
    int opener;
    std::vector<int> rows;
    int32_t count;
  };
  // Three counted rows give 3 and a checked box. The vehicle id row is not among the counted ones,
  // so clicking it leaves the count at 0.
  const Case cases[] = {
      {IDC_CANP_NewAlarmSet, {CanAlarm_CoolantLow, CanAlarm_AirCleaner, CanAlarm_SendOilPressure}, 3},
      {IDC_CANP_Alarms, {CanAlarm_SendVehicleId}, 0},
      {IDC_CANP_NewAlarmSet, {}, 0},
  };
  for (const Case& c : cases) {
    gTelemNew = T{};
    // A stale count that no case expects. It must be worked out afresh: with no row selected it
    // goes from 5 to 0, and the box ends up unchecked whatever the click on it did.
    gTelemNew.CANCriticalAlarmParametersSet = 5;
    // The first step opens the alarms dialog on top, the second runs inside it until Escape closes
    // it, and the third is back in the parameters dialog.
    OnDialog(TeleM_CanParams_Dialog, {[&c] { UiTest_Click(c.opener); },
                                      [&c] {
                                        EXPECT_EQ(UiTest_Caption(), "CAN Parameter Alarms - Generic CAN");
                                        for (int r : c.rows) UiTest_Click(IDC_CANAL_NewRow + r);
                                        // Escape does not discard the edits; the rows clicked just
                                        // before are counted afterwards.
                                        UiTest_Key(UiKey_Escape);
                                      },
                                      [&c] { EXPECT_EQ(UiTest_Checked(IDC_CANP_NewAlarmSet), c.count != 0); }});
    EXPECT_EQ(gTelemNew.CANCriticalAlarmParametersSet, c.count);
  }
}

// ---- CAN alarms ----

TEST_F(CanDialogs, CanAlarmsRowsFollowTheNewGenericFlag) {
  struct Case {
    int32_t generic, j1939, gmlan, ford;
    const char* caption;
    bool genericRows;
  };
  // Caption and rows part ways in the last case: with no flag set the caption falls back to
  // Generic CAN, but the rows look at the flag itself, which is 0, and so behave as for the other
  // buses.
  const Case cases[] = {
      {1, 0, 0, 1, "CAN Parameter Alarms - Generic CAN", true},
      {0, 1, 0, 0, "CAN Parameter Alarms - SAE J1939  ", false},
      {0, 0, 1, 0, "CAN Parameter Alarms - HS GMLAN   ", false},
      {0, 0, 0, 1, "CAN Parameter Alarms - Ford CAN   ", false},
      {0, 0, 0, 0, "CAN Parameter Alarms - Generic CAN", false},
  };
  for (const Case& c : cases) {
    for (T* t : {&gTelemCur, &gTelemNew}) {
      *t = T{};
      // Two flags for rows that apply without Generic, two for rows that apply only with it, and
      // the air cleaner, which applies to both.
      t->CANAlarmsEngineOilLevelLow = t->CANAlarmsIncludeFuelLevelSelec = 1;
      t->CANAlarmsFuelLine = t->CANAlarmsLPGPressureSensor = 1;
      t->CANAlarmsAirCleaner = 1;
      t->CANAlarmsCoolantLevelLowThre = 5;
      t->CANAlarmsEngineOilLevelLowThre = 120;  // shown unclipped
    }
    // Has to follow the loop above, which resets the whole record and with it the type flags.
    SetType(gTelemNew, c.generic, c.j1939, c.gmlan, c.ford);
    OnDialog(TeleM_CanAlarms_Dialog, {[&c] {
               EXPECT_EQ(UiTest_Caption(), c.caption);
               EXPECT_EQ(std::string(c.caption).size(), 34u);
               // The Current rows follow New's type as well: gTelemCur has no type flag set here,
               // yet its fuel line row is on when New is Generic.
               for (int base : {IDC_CANAL_CurRow, IDC_CANAL_NewRow}) {
                 for (int r : {CanAlarm_FuelLine, CanAlarm_LpgPressure}) {
                   EXPECT_EQ(UiTest_Checked(base + r), c.genericRows) << c.caption << " " << r;
                   EXPECT_EQ(UiTest_Enabled(base + r), c.genericRows);
                 }
                 for (int r : {CanAlarm_EngineOilLow, CanAlarm_SendFuelLevel}) {
                   EXPECT_EQ(UiTest_Checked(base + r), !c.genericRows) << c.caption << " " << r;
                   EXPECT_EQ(UiTest_Enabled(base + r), !c.genericRows);
                 }
                 EXPECT_TRUE(UiTest_Checked(base + CanAlarm_AirCleaner));
               }
               for (int base : {IDC_CANAL_CurThreshold, IDC_CANAL_NewThreshold}) {
                 // Offsets 0, 1 and 2 are the coolant, engine oil and transmission fluid
                 // thresholds.
                 EXPECT_EQ(UiTest_Text(base + 0), c.genericRows ? "N/A" : "5.00");
                 EXPECT_EQ(UiTest_Text(base + 1), c.genericRows ? "N/A" : "120.00");
                 EXPECT_EQ(UiTest_Enabled(base + 2), !c.genericRows);
               }
               EXPECT_EQ(UiTest_Text(IDC_CANAL_NewLogInterval), "");
               UiTest_Click(IDC_CANAL_CurRow + CanAlarm_AirCleaner);  // changes no Current field
             }});
    // A row may be shown unchecked while its flag is 1. With Generic, engine oil low is displayed
    // as off, and the record must still hold 1 after closing.
    for (const T* t : {&gTelemCur, &gTelemNew}) {
      EXPECT_EQ(t->CANAlarmsEngineOilLevelLow, 1) << "a row that does not apply keeps its flag";
      EXPECT_EQ(t->CANAlarmsIncludeFuelLevelSelec, 1);
      EXPECT_EQ(t->CANAlarmsFuelLine, 1);
      EXPECT_EQ(t->CANAlarmsLPGPressureSensor, 1);
      EXPECT_EQ(t->CANAlarmsAirCleaner, 1);
    }
  }
}

TEST_F(CanDialogs, CanAlarmsThresholdsAndFlags) {
  struct Case {
    const char* typed;
    Real stored;
    const char* shown;
  };
  // The range is 0 to 100 and text that is no number counts as 0. For 33.333 the box is rounded to
  // two decimals while the setting keeps the third.
  const Case cases[] = {{"150", 100, "100.00"}, {"-5", 0, "0.00"}, {"none", 0, "0.00"}, {"33.333", 33.333L, "33.33"}};
  // A type other than Generic is needed, since with Generic the threshold boxes are greyed and
  // read N/A.
  SetType(gTelemNew, 0, 1, 0, 0);
  for (const Case& c : cases) {
    OnDialog(TeleM_CanAlarms_Dialog, {[&c] {
               for (int t = 0; t < 3; ++t) {
                 UiTest_Type(IDC_CANAL_NewThreshold + t, c.typed);
                 EXPECT_EQ(UiTest_Text(IDC_CANAL_NewThreshold + t), c.shown) << c.typed;
               }
             }});
    for (Real v : {gTelemNew.CANAlarmsCoolantLevelLowThre, gTelemNew.CANAlarmsEngineOilLevelLowThre,
                   gTelemNew.CANAlarmsTransmissionFluidLeve})
      EXPECT_EQ(v, c.stored) << c.typed;
  }
  // Both flags start at 0, so one click each turns them on.
  OnDialog(TeleM_CanAlarms_Dialog, {[] {
             UiTest_Click(IDC_CANAL_NewRow + CanAlarm_BrakeFluidLow);
             UiTest_Click(IDC_CANAL_NewRow + CanAlarm_SendTransTemp);
           }});
  EXPECT_EQ(gTelemNew.CANAlarmsBrakeFluidLow, 1);
  EXPECT_EQ(gTelemNew.CANAlarmsIncludeTransmissionFl, 1);
  EXPECT_EQ(gTelemCur.CANAlarmsBrakeFluidLow, 0);
}

}  // namespace
