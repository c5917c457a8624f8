// The productivity and hour meter dialogs: switches that grey their values,
// values clipped only once their box has had the focus, the hour meter's
// default trigger in both copies, tick sources kept under other triggers,
// and the reading's clip.
#include "telem_fixture.h"

#include "screens/telematics/productivity_hour_meter.h"

namespace {

class ProductivityDialog : public TelemDialogTest {};

TEST_F(ProductivityDialog, SwitchesGreyTheirValuesAndOutOfRangeValuesClipOnceLeft) {
  gTelemCur.ProductivityFlagBit8 = 1;  // engine off time, row 0
  gTelemCur.ProductivityEngineOffTimeMin = 95;
  gTelemNew.ProductivityEngineOffTimeMin = 70000;  // a settings file's value
  gTelemNew.ProductivityMastOpsCounter = -4;
  gTelemNew.ProductivityEngineOnTimeMin = 65535;
  gTelemNew.ProductivityFlagBit0 = 1;  // mast operations, row 8
  const ProductivityRowIds* r = kProductivityRowIds;
  OnDialog(TeleM_Productivity_Dialog, {[r] {
             EXPECT_EQ(UiTest_Caption(), "Productivity");
             EXPECT_TRUE(UiTest_Checked(r[0].CurCheck));
             EXPECT_EQ(UiTest_Text(r[0].CurValue), "95");
             EXPECT_TRUE(UiTest_Enabled(r[0].CurValue));
             EXPECT_EQ(UiTest_Text(r[0].NewValue), "70000") << "shown unclipped";
             EXPECT_FALSE(UiTest_Enabled(r[0].NewValue));
             EXPECT_EQ(UiTest_Text(r[1].NewValue), "65535");
             EXPECT_EQ(UiTest_Text(r[5].NewValue), "0");
             EXPECT_TRUE(UiTest_Enabled(r[8].NewValue));
             UiTest_Click(r[0].NewCheck);
             EXPECT_TRUE(UiTest_Enabled(r[0].NewValue));
             EXPECT_EQ(UiTest_Text(r[0].NewValue), "70000") << "the switch keeps the value";
             UiTest_Focus(r[0].NewValue);
             UiTest_Tab();
             EXPECT_EQ(UiTest_Text(r[0].NewValue), "65535");
             UiTest_Focus(r[8].NewValue);
             UiTest_Tab();
             EXPECT_EQ(UiTest_Text(r[8].NewValue), "0");
             UiTest_Click(r[8].NewCheck);
             EXPECT_FALSE(UiTest_Enabled(r[8].NewValue));
             UiTest_Click(r[0].CurCheck);
             EXPECT_TRUE(UiTest_Checked(r[0].CurCheck));
           }});
  const TelematicsSettings& n = gTelemNew;
  EXPECT_EQ(n.ProductivityFlagBit8, 1);
  EXPECT_EQ(n.ProductivityEngineOffTimeMin, 65535);
  EXPECT_EQ(n.ProductivityFlagBit0, 0);
  EXPECT_EQ(n.ProductivityMastOpsCounter, 0);
  EXPECT_EQ(gTelemCur.ProductivityFlagBit8, 1);
  // The encoder's and the settings file's names are the same switches.
  EXPECT_EQ(n.ProductivityEngineOffTimeOn, 1);
  EXPECT_EQ(n.ProductivityEngineOffTimeEnabled, 1);
}

TEST_F(ProductivityDialog, OpeningAndClosingChangesNothing) {
  gTelemNew.ProductivityThrottleOpsCounter = 99999;
  gTelemNew.ProductivityFlagBit3 = 1;
  OnDialog(TeleM_Productivity_Dialog, {});
  EXPECT_EQ(gTelemNew.ProductivityThrottleOpsCounter, 99999);
  EXPECT_EQ(gTelemNew.ProductivityFlagBit3, 1);
}

// The BigQuill holds the hour meter in its identification block.
class HourMeterDialog : public TelemDialogTest {
 protected:
  void SetUp() override {
    TelemDialogTest::SetUp();
    gPfTelem_BigQuill = 1;
  }
};

// Another telematics module has no bytes for the hour meter: the New column
// is greyed and the reading shows "N/A", so no tick or reading is taken
// that PROGRAM would drop.
TEST_F(HourMeterDialog, WithoutTheBigQuillTheNewColumnTakesNothing) {
  gPfTelem_BigQuill = 0;
  OnDialog(HourMeter_Dialog, {[] {
             for (int id : {IDC_HM_NewTrigger1, IDC_HM_NewTrigger3, IDC_HM_NewSeat, IDC_HM_NewTach, IDC_HM_NewHours})
               EXPECT_FALSE(UiTest_Enabled(id)) << id;
             EXPECT_EQ(UiTest_Text(IDC_HM_NewHours), "N/A");
             EXPECT_TRUE(UiTest_Enabled(IDC_HM_CurTrigger3) || UiTest_Shown(IDC_HM_CurTrigger3));
           }});
  EXPECT_EQ(gTelemNew.HourMeterFlagBit8, 0);
}

// No trigger: trigger 3 (Electric), set in the record of that copy; several:
// the lowest shown, the flags kept until a New trigger is clicked.
TEST_F(HourMeterDialog, DefaultTriggerInBothCopiesAndTheLowestOfSeveral) {
  gTelemCur.HourMeter = 800000;
  gTelemNew.HourMeterFlagBit1 = gTelemNew.HourMeterFlagBit3 = 1;
  gTelemNew.HourMeterFlagBit8 = 1;  // a tick source of trigger 3
  gTelemNew.HourMeter = -2;
  OnDialog(HourMeter_Dialog, {[] {
             EXPECT_EQ(UiTest_Caption(), "Hour Meter");
             EXPECT_TRUE(UiTest_Checked(IDC_HM_CurTrigger3));
             EXPECT_TRUE(UiTest_Enabled(IDC_HM_CurSeat));
             EXPECT_FALSE(UiTest_Enabled(IDC_HM_CurTach));
             EXPECT_EQ(UiTest_Text(IDC_HM_CurHours), "715827.000");
             EXPECT_TRUE(UiTest_Checked(IDC_HM_NewTrigger2));
             EXPECT_FALSE(UiTest_Checked(IDC_HM_NewTrigger4));
             EXPECT_TRUE(UiTest_Enabled(IDC_HM_NewTach));
             EXPECT_TRUE(UiTest_Enabled(IDC_HM_NewOil));
             EXPECT_FALSE(UiTest_Enabled(IDC_HM_NewSeat));
             EXPECT_TRUE(UiTest_Checked(IDC_HM_NewSeat)) << "kept, greyed";
             EXPECT_EQ(UiTest_Text(IDC_HM_NewHours), "0.000");
           }});
  // The Current column shows the default trigger and the clipped hours; the
  // Current record keeps what the module sent.
  EXPECT_EQ(gTelemCur.HourMeterFlagBit2, 0);
  EXPECT_EQ(gTelemCur.HourMeter, 800000);
  EXPECT_EQ(gTelemNew.HourMeter, 0);
  EXPECT_EQ(gTelemNew.HourMeterFlagBit2, 0);
  EXPECT_EQ(gTelemNew.HourMeterFlagBit3, 1);

  OnDialog(HourMeter_Dialog, {[] {
             UiTest_Click(IDC_HM_NewTrigger4);
             EXPECT_TRUE(UiTest_Enabled(IDC_HM_NewSpeedCan));
             EXPECT_FALSE(UiTest_Enabled(IDC_HM_NewTach));
             UiTest_Click(IDC_HM_NewSpeedInt);
             UiTest_Click(IDC_HM_NewTrigger1);
             EXPECT_TRUE(UiTest_Checked(IDC_HM_NewSpeedInt));
             EXPECT_FALSE(UiTest_Enabled(IDC_HM_NewSpeedInt));
             UiTest_Click(IDC_HM_NewCanBased);
             EXPECT_TRUE(UiTest_Checked(IDC_HM_CurTrigger3)) << "the Current column keeps its trigger";
             UiTest_Click(IDC_HM_CurTrigger1);
             EXPECT_TRUE(UiTest_Checked(IDC_HM_CurTrigger3));
           }});
  const TelematicsSettings& n = gTelemNew;
  EXPECT_EQ(n.HourMeterFlagBit0 + n.HourMeterFlagBit1 + n.HourMeterFlagBit2 + n.HourMeterFlagBit3, 1);
  EXPECT_EQ(n.HourMeterFlagBit0, 1);
  EXPECT_EQ(n.HourMeterFlagBit5, 1);
  EXPECT_EQ(n.HourMeterFlagBit13, 1);
  EXPECT_EQ(n.HourMeterFlagBit8, 1);
  EXPECT_EQ(gTelemCur.HourMeterFlagBit0, 0);
}

TEST_F(HourMeterDialog, ReadingIsTakenUnroundedAndClipped) {
  struct Edit {
    const char* typed;
    const char* shown;
    Real stored;
  };
  const Edit edits[] = {
      {"1000000", "715827.000", 715827}, {"-5", "0.000", 0}, {"12.3456", "12.346", 12.3456L}, {"hours", "0.000", 0},
      {"715827", "715827.000", 715827},
  };
  OnDialog(HourMeter_Dialog, {[&] {
             for (const Edit& e : edits) {
               UiTest_Type(IDC_HM_NewHours, e.typed);
               EXPECT_EQ(UiTest_Text(IDC_HM_NewHours), e.shown) << e.typed;
               EXPECT_EQ(gTelemNew.HourMeter, e.stored) << e.typed;
             }
             UiTest_Type(IDC_HM_NewHours, "12.3456");
           }});
  EXPECT_EQ(gTelemNew.HourMeter, 12.3456L);
}

}  // namespace
