// The data port dialogs: the module choice's defaults in both copies, the
// Tessarin choice that can only be left, the enable switch that greys the
// choices, and the parameters dialog's caption and eight switches.
#include "telem_fixture.h"

#include "screens/telematics/data_port_dialogs.h"

namespace {

// Runs the module choice and the parameters dialog on the same two records. The choice dialog
// writes the module flags of gTelemNew, some of them merely by being opened, and the parameters
// dialog takes its caption from those flags, so opening one after the other shows what the first
// has stored. Checks inside the steps see the widgets, checks after OnDialog see the records.
class DataPortDialogs : public TelemDialogTest {};

// A column without a module checks "ECM - Access Control"; New takes its
// flag, the Current record keeps what the module sent; the shut-down flag,
// which no dialog offers, stays.
TEST_F(DataPortDialogs, AColumnWithoutAModuleDefaultsToAccessControl) {
  gTelemNew.DataPortShutDownECMSelected = 1;
  // The flag is written under one name and read back under another, so both give the same value.
  // The Tessarin choice in the dialog goes by the field ending in _2.
  EXPECT_EQ(gTelemNew.DataPortTessarinECMSelected, 1) << "the shut-down flag's file name";
  OnDialog(TeleM_DataPort_Dialog, {[] { EXPECT_EQ(UiTest_Caption(), "Data Port - ShutDown ECM"); }});
  OnDialog(TeleM_DataPortSel_Dialog, {[] {
             EXPECT_EQ(UiTest_Caption(), "Data Port - ECM Selection");
             EXPECT_TRUE(UiTest_Checked(IDC_DPS_CurAccess));
             EXPECT_TRUE(UiTest_Checked(IDC_DPS_NewAccess));
             for (int id : {IDC_DPS_CurAccess, IDC_DPS_CurArdo1, IDC_DPS_NewAccess, IDC_DPS_NewArdo1})
               EXPECT_FALSE(UiTest_Enabled(id)) << "the data port type is off: " << id;
             EXPECT_FALSE(UiTest_Enabled(IDC_DPS_NewTessarin));
           }});
  EXPECT_EQ(gTelemCur.DataPortAccessControlECMSelect, 0);
  // Opening the dialog was enough to store this; no button was clicked.
  EXPECT_EQ(gTelemNew.DataPortAccessControlECMSelect, 1);
  EXPECT_EQ(gTelemNew.DataPortShutDownECMSelected, 1);
  // The shut-down flag is still 1 beside the new one, so Access Control comes first when the
  // caption is picked.
  OnDialog(TeleM_DataPort_Dialog, {[] { EXPECT_EQ(UiTest_Caption(), "Data Port - Access Ctrl ECM"); }});
}

TEST_F(DataPortDialogs, EnableSwitchGreysTheChoicesAndTessarinCanOnlyBeLeft) {
  gTelemCur.DataPortTypeTurnedON = 1;
  gTelemCur.DataPortArdo1ECMSelected = 1;
  // New begins with two module flags set and its type off, so that a later choice can be seen to
  // clear both.
  gTelemNew.DataPortTessarinECMSelected_2 = 1;
  gTelemNew.DataPortShutDownECMSelected = 1;
  OnDialog(TeleM_DataPortSel_Dialog, {[] {
             EXPECT_TRUE(UiTest_Checked(IDC_DPS_CurEnable));
             EXPECT_TRUE(UiTest_Checked(IDC_DPS_CurArdo1));
             EXPECT_TRUE(UiTest_Enabled(IDC_DPS_CurArdo1));
             EXPECT_FALSE(UiTest_Enabled(IDC_DPS_CurTessarin));
             EXPECT_TRUE(UiTest_Checked(IDC_DPS_NewTessarin));
             EXPECT_FALSE(UiTest_Enabled(IDC_DPS_NewTessarin));
             // Turning the type on frees two of the three choices. Tessarin stays greyed although
             // it is the checked one.
             UiTest_Click(IDC_DPS_NewEnable);
             EXPECT_EQ(gTelemNew.DataPortTypeTurnedON, 1);
             EXPECT_TRUE(UiTest_Enabled(IDC_DPS_NewAccess));
             EXPECT_TRUE(UiTest_Enabled(IDC_DPS_NewArdo1));
             EXPECT_FALSE(UiTest_Enabled(IDC_DPS_NewTessarin));
             EXPECT_EQ(gTelemNew.DataPortTessarinECMSelected_2, 1) << "the switch leaves the module flags";
             // Leaving Tessarin is final within the dialog: its button is greyed with the switch
             // on or off, so it cannot be picked again.
             UiTest_Click(IDC_DPS_NewArdo1);
             EXPECT_FALSE(UiTest_Checked(IDC_DPS_NewTessarin));
             // The Current column only shows.
             UiTest_Click(IDC_DPS_CurAccess);
             EXPECT_TRUE(UiTest_Checked(IDC_DPS_CurArdo1));
             UiTest_Click(IDC_DPS_CurEnable);
             EXPECT_TRUE(UiTest_Checked(IDC_DPS_CurEnable));
             // A second click puts the type back to off, hence the 0 expected after closing, while
             // the Ardo 1 choice made in between is kept.
             UiTest_Click(IDC_DPS_NewEnable);
             EXPECT_FALSE(UiTest_Enabled(IDC_DPS_NewAccess));
             EXPECT_FALSE(UiTest_Enabled(IDC_DPS_NewArdo1));
           }});
  const TelematicsSettings& n = gTelemNew;
  EXPECT_EQ(n.DataPortTypeTurnedON, 0);
  EXPECT_EQ(n.DataPortArdo1ECMSelected, 1);
  EXPECT_EQ(n.DataPortAccessControlECMSelect, 0);
  // An actual choice clears the shut-down flag, unlike the default taken at opening, which leaves
  // it at 1.
  EXPECT_EQ(n.DataPortShutDownECMSelected, 0);
  EXPECT_EQ(n.DataPortTessarinECMSelected_2, 0);
  EXPECT_EQ(gTelemCur.DataPortAccessControlECMSelect, 0);
  EXPECT_EQ(gTelemCur.DataPortTypeTurnedON, 1);
  // The caption names the chosen module even though the data port type is off.
  OnDialog(TeleM_DataPort_Dialog, {[] { EXPECT_EQ(UiTest_Caption(), "Data Port - Ardo 1 ECM"); }});
}

// The eight switches stay editable with the data port type off; Current
// clicks store nothing.
TEST_F(DataPortDialogs, ParametersStoreEachNewSwitch) {
  // The seat switch is number 5 of the eight and the hour meter number 0, which fixes the offsets
  // used below.
  gTelemCur.DataPortIncludeSeatSwitchSelec = 1;
  gTelemNew.DataPortIncludeHourMeterSelect = 1;
  OnDialog(TeleM_DataPort_Dialog, {[] {
             EXPECT_TRUE(UiTest_Checked(IDC_DP_CurFirst + 5));
             EXPECT_TRUE(UiTest_Checked(IDC_DP_NewFirst));
             // One click each inverts the switches: the hour meter goes from 1 to 0 and the other
             // seven from 0 to 1. That is why it is checked apart from them afterwards.
             for (int k = 0; k < 8; ++k) UiTest_Click(IDC_DP_NewFirst + k);
             UiTest_Click(IDC_DP_CurFirst + 5);
             EXPECT_TRUE(UiTest_Checked(IDC_DP_CurFirst + 5));
           }});
  const TelematicsSettings& n = gTelemNew;
  EXPECT_EQ(n.DataPortIncludeHourMeterSelect, 0);
  for (int32_t v : {n.DataPortIncludePercentThrottle, n.DataPortIncludeLandSpeedHzSele,
                    n.DataPortIncludeXYImpactsSelect, n.DataPortIncludeZImpactsSelecte,
                    n.DataPortIncludeSeatSwitchSelec, n.DataPortIncludeCurrentSpeedLim,
                    n.DataPortIncludeVehcileTypeSele})
    EXPECT_EQ(v, 1);
  // Neither the click on the Current seat switch nor those on the New column may reach this
  // record.
  EXPECT_EQ(gTelemCur.DataPortIncludeSeatSwitchSelec, 1);
  EXPECT_EQ(gTelemCur.DataPortIncludePercentThrottle, 0);
}

}  // namespace
