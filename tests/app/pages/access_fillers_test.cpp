// The access-control page's fillers, on the page of tab 7: READ of a
// structure-2 module, COPY, the card-type, inspection, access-code and
// impact-sensor rules, the list indicators.
#include <gtest/gtest.h>

#include "app/pages/access_fillers.h"
#include "page_fixture.h"
#include "settings/access_settings.h"
#include "settings/feature_flags.h"
#include "settings/settings_copy.h"
#include "settings/validate.h"

namespace {

// Runs the page's two fillers, CurSet_Show_OptionFlags for the Current column and
// NewSet_Show_OptionFlags for the New one, and checks the texts, greying and check marks they
// leave against gAccCur, gAccNew and the list globals. A test sets those globals first, or reads a
// module into them, then enters the page through WithPage and calls the fillers itself. After a
// COPY or a change to a New value, the New filler runs again before its column is checked.
class AccessFillers : public PageTest {
 protected:
  static UiHandle P() { return Page(7, 1); }
  static std::string T(int id) { return Ui_GetText(P(), id); }
  static bool On(int id) { return Ui_IsEnabled(P(), id); }
  static bool Checked(int id) { return Ui_GetCheck(P(), id); }

  static void WithPage(std::function<void()> step) {
    Host({[step] {
      SelectTab(7);
      step();
    }});
  }
  // The checked option of a radio column (ids first..first+5), -1 when none.
  static int CheckedOption(int first) {
    // The six ids have to be consecutive: the Current column runs from 0x9E3 to 0x9E8, the New one
    // from 0x9EB to 0x9F0. The result is a position in the column, not a card type.
    for (int i = 0; i < 6; ++i)
      if (Ui_GetCheck(P(), first + i)) return i;
    return -1;
  }
};

TEST_F(AccessFillers, ReadShowsTheModulesListsAndSettingsAndCopyMakesNewEqual) {
  ReadModule("access-s2-settings", 0xAB, Rx_Decode_AccCtrl2);
  WithPage([] {
    CurSet_Show_OptionFlags(P());
    EXPECT_EQ(T(0x9CC), "12-01-2024");
    EXPECT_EQ(T(0x9CD), "33");
    EXPECT_EQ(T(0xA13), "07-04-2026");
    EXPECT_EQ(T(0xA12), "55");
    EXPECT_TRUE(Ui_GetCheck(P(), 0x9E1));  // operator in seat is GND
    // Inspection timer off: its boxes show "N/A", greyed.
    for (int id : {0x9D5, 0x9D8}) {
      EXPECT_EQ(T(id), "N/A");
      EXPECT_FALSE(On(id));
    }
    // The module's card type 3 is none of the six formats: no button
    // checked, and the Current field keeps what the module sent.
    EXPECT_EQ(gAccCur.RFIDCardType, 3);
    EXPECT_EQ(CheckedOption(0x9E3), -1);

    Copy_AccessCtrlBlock();
    NewSet_Show_OptionFlags(P());
    for (auto [cur, neu] : {std::pair{0x9CC, 0x9CF}, {0x9CD, 0x9C9}, {0xA13, 0xA14}, {0xA12, 0xA15}, {0x9F1, 0x9F2},
                            {0x9DB, 0x9DA}, {0x9D5, 0x9D4}})
      EXPECT_EQ(T(neu), T(cur)) << neu;
    EXPECT_EQ(CheckedOption(0x9EB), -1);
    // COPY brings over the card list's date and count, yet the list does not show as loaded: that
    // takes the pending flag.
    EXPECT_EQ(T(IDC_ACC_CardsLoaded), "NO");
  });
}

TEST_F(AccessFillers, CardTypeOptionsFollowTheOrderOfTheirFormats) {
  struct Case {
    uint16_t type;
    int option;
    uint16_t stored;
  };
  // 37 comes before 35 in the column, so option 3 is 37 and option 4 is 35. 30 and 0 match no
  // button.
  for (const Case c : {Case{26, 0, 26}, Case{32, 1, 32}, Case{34, 2, 34}, Case{37, 3, 37}, Case{35, 4, 35},
                       Case{48, 5, 48}, Case{30, -1, 30}, Case{0, -1, 0}}) {
    SCOPED_TRACE(c.type);
    // The New card type is a global of its own, not a field of gAccNew, so each column needs its
    // source set.
    gAccCur.RFIDCardType = gAcc_RFIDCardType = c.type;
    WithPage([c] {
      CurSet_Show_OptionFlags(P());
      NewSet_Show_OptionFlags(P());
      EXPECT_EQ(CheckedOption(0x9E3), c.option);
      EXPECT_EQ(CheckedOption(0x9EB), c.option);
      EXPECT_EQ(gAccCur.RFIDCardType, c.type) << "the Current field keeps what the module sent";
      EXPECT_EQ(gAcc_RFIDCardType, c.stored);
    });
  }
}

TEST_F(AccessFillers, InspectionBoxesComeBackWhenTheTimerIsOnAgain) {
  // Set while the timer is off: the filler shows "N/A" but must not overwrite them, or they could
  // not come back below.
  gAccNew.VehicleInspectionTimerHrs = 1234.5L;
  gAccNew.VehicleInspectionDelayMin = 0.5L;
  WithPage([] {
    NewSet_Show_OptionFlags(P());
    EXPECT_EQ(T(0x9D4), "N/A");
    EXPECT_FALSE(On(0x9D4));
    gAccNew.VehicleInspectionTimerTurne = 1;
    NewSet_Show_OptionFlags(P());
    EXPECT_TRUE(On(0x9D4));
    EXPECT_TRUE(On(0x9D9));
    // Three decimals, a comma between thousands and no zero before the point: 1234.5 becomes
    // 1,234.500 and 0.5 becomes .500.
    EXPECT_EQ(T(0x9D4), "1,234.500");
    EXPECT_EQ(T(0x9D9), ".500");
  });
}

TEST_F(AccessFillers, WithoutProgrammableAccessCodesTheTurnOffDelayAndButtonAreGreyed) {
  gAccCur.SeatSwitchTurnOffDelaySecs = gAccNew.SeatSwitchTurnOffDelaySecs = 12;
  for (int32_t codes : {0, 1}) {
    SCOPED_TRACE(codes);
    gPfAcc_ProgrammableAccessCodes = codes;
    WithPage([codes] {
      CurSet_Show_OptionFlags(P());
      NewSet_Show_OptionFlags(P());
      for (int id : {0x9DE, 0x9DF}) {
        EXPECT_EQ(T(id), codes ? "12.000" : "N/A") << id;
        EXPECT_EQ(On(id), codes != 0) << id;
      }
      EXPECT_EQ(On(IDC_ACC_AccessCodes), codes != 0);
    });
  }
}

TEST_F(AccessFillers, WithoutAnImpactSensorTheImpactSwitchesAreCleared) {
  gAccCur.VehicleImpactXYHorizontalPl = gAccCur.VehicleImpactZVerticalPlane = gAccCur.HornAtImpactTurnedON = 1;
  WithPage([] {
    // The Current column shows them cleared; the record keeps what the
    // module sent.
    CurSet_Show_OptionFlags(P());
    for (int id : {IDC_AIP_ImpactXYCur, IDC_AIP_ImpactZCur, IDC_AIP_HornCur}) EXPECT_FALSE(Checked(id)) << id;
    EXPECT_EQ(gAccCur.VehicleImpactXYHorizontalPl + gAccCur.VehicleImpactZVerticalPlane + gAccCur.HornAtImpactTurnedON,
              3);
    // The module's three switches are still 1 here. After the copy and the fill the New record
    // itself must hold 0, while the Current record kept its values.
    Copy_AccessCtrlBlock();
    NewSet_Show_OptionFlags(P());
    EXPECT_EQ(gAccNew.VehicleImpactXYHorizontalPl + gAccNew.VehicleImpactZVerticalPlane + gAccNew.HornAtImpactTurnedON,
              0);
    for (int id : {IDC_AIP_ImpactXYNew, IDC_AIP_ImpactZNew, IDC_AIP_HornNew}) EXPECT_FALSE(Checked(id)) << id;
  });
  gPfAcc_ImpactSensorEnabled = 1;
  // Set again because the step above left it at 0; with the sensor enabled the filler has to leave
  // it at 1.
  gAccNew.HornAtImpactTurnedON = 1;
  WithPage([] {
    NewSet_Show_OptionFlags(P());
    EXPECT_EQ(gAccNew.HornAtImpactTurnedON, 1);
  });
}

TEST_F(AccessFillers, ListIndicatorsSayWhetherAListWasLoadedForProgramming) {
  gAccessCardListPending = 1;
  gAccessCardFileDate = "05-06-2025";  // as a list-file reader sets it
  gAccessCardCount = 1500;
  WithPage([] {
    NewSet_Show_OptionFlags(P());
    EXPECT_EQ(T(IDC_ACC_CardsLoaded), "YES");
    EXPECT_EQ(T(IDC_ACC_PasswordsLoaded), "NO");
    EXPECT_EQ(T(0x9CF), "05-06-2025");
    EXPECT_EQ(T(0x9C9), "1,500");
    EXPECT_EQ(gAccessCardListDate, "05-06-2025") << "the date PROGRAM sends";
    // Only the flag is cleared. Count and date stay, so the "NO" comes from the flag alone.
    gAccessCardListPending = 0;
    NewSet_Show_OptionFlags(P());
    EXPECT_EQ(T(IDC_ACC_CardsLoaded), "NO");
  });
}

TEST_F(AccessFillers, CurrentRadiosAndCheckBoxesIgnoreClicksAndNewOnesStore) {
  gAccCur.RFIDCardType = gAcc_RFIDCardType = 34;
  WithPage([] {
    CurSet_Show_OptionFlags(P());
    NewSet_Show_OptionFlags(P());
    // 0x9E8 is the last Current option, 48; the check has to stay on option 2, which is 34.
    UiTest_Click(0x9E8);
    EXPECT_EQ(CheckedOption(0x9E3), 2);
    EXPECT_EQ(gAccCur.RFIDCardType, 34);
    UiTest_Click(0x9E1);
    EXPECT_FALSE(Ui_GetCheck(P(), 0x9E1));
    UiTest_Click(0x9F0);
    EXPECT_EQ(gAcc_RFIDCardType, 48);
    UiTest_Click(0x9E2);
    EXPECT_EQ(gAccNew.OperatorInSeatGNDON, 1);
  });
}

}  // namespace
