// The receiver's modal dialogs on their own: zone priorities (4 and 6
// zones, the speed-control module's data structure 2), the zone
// transmitter parameters, the CAN master/subordinate roles and
// vehicle-to-vehicle communication.
#include <gtest/gtest.h>

#include "app/pages/page_fixture.h"
#include "app/screen_size.h"
#include "screens/receivers/receiver_layout.h"
#include "screens/receivers/receiver_screens.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/irrf_settings.h"

namespace {

// Fixture for dialogs that edit global records. A test sets up the New and Current records, queues
// steps, and runs the modal screen, which returns after Esc. Checks inside a step see the open
// window; checks after the call see what closing left in the records.
class ReceiverDialogs : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    UiTest_SetShotName(::testing::UnitTest::GetInstance()->current_test_info()->name());
    int32_t base = 8;  // the fonts of the default screen size
    Font_Sizes_By_ScreenSize(base);
  }
  // Runs a screen with the steps; the last one closes it with Esc.
  static void Run(void (*screen)(UiHandle), std::vector<std::function<void()>> steps) {
    // The steps are queued first because screen(0) blocks until the window closes. The added Esc
    // step must come last, since steps queued after it would find no dialog.
    for (auto& s : steps) UiTest_Then(std::move(s));
    UiTest_Then([] { UiTest_Key(UiKey_Escape); });
    screen(0);
    EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
  }
  // Does the same as Run for the one screen that also takes the number of zones.
  static void Priorities(int zones, std::vector<std::function<void()>> steps) {
    for (auto& s : steps) UiTest_Then(std::move(s));
    UiTest_Then([] { UiTest_Key(UiKey_Escape); });
    ZonePriorities_Screen(0, zones);
    EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
  }
  // Fills the New priorities from zone 1 upwards. A shorter list leaves the remaining zones as
  // they are; more than six values would run past the table.
  static void SetNew(std::initializer_list<int16_t> p) {
    int16_t* f[6] = {&gIrRfNew.Zone1Priority, &gIrRfNew.Zone2Priority, &gIrRfNew.Zone3Priority,
                     &gIrRfNew.Zone4Priority, &gIrRfNew.Zone5Priority, &gIrRfNew.Zone6Priority};
    int i = 0;
    for (int16_t v : p) *f[i++] = v;
  }
};

// Boxes of zone z: New 0x7E0 + z, Current 0x7F0 + z.
constexpr int NewBox(int z) { return 0x7E0 + z; }
constexpr int CurBox(int z) { return 0x7F0 + z; }

// Opening with 4 zones replaces the New priorities 0 and 9 of the unused zones by their own
// numbers 5 and 6. The Current record is left alone even though its boxes show "N/A" as well.
TEST_F(ReceiverDialogs, FourZonePrioritiesLimitToFourAndMarkZonesFiveAndSix) {
  SetNew({4, 3, 2, 1, 0, 9});
  Priorities(4, {[] {
    EXPECT_EQ(UiTest_Caption(), "Zone Priorities");
    for (int z : {5, 6}) {
      EXPECT_EQ(UiTest_Text(NewBox(z)), "N/A");
      EXPECT_FALSE(UiTest_Enabled(CurBox(z)));
    }
    EXPECT_EQ(gIrRfNew.Zone5Priority, 5);
    EXPECT_EQ(gIrRfNew.Zone6Priority, 6);
    EXPECT_EQ(UiTest_Text(CurBox(6)), "N/A");
    EXPECT_EQ(gIrRfCur.Zone6Priority, 0) << "the Current record keeps what the module sent";
    UiTest_Type(NewBox(1), "7");
    EXPECT_EQ(UiTest_Text(NewBox(1)), "4");
    UiTest_Type(NewBox(2), "-1");  // 65535, then the zone count
    EXPECT_EQ(gIrRfNew.Zone2Priority, 4);
    // An emptied box counts as 0 and is raised to the lowest priority, 1.
    UiTest_Type(NewBox(3), "");
    EXPECT_EQ(gIrRfNew.Zone3Priority, 1);
  }});
  // The typing left 4, 4, 1 and 1, so the priorities are no longer distinct.
  EXPECT_EQ(ZonePriorities_AreDistinct(4), 0);
  SetNew({4, 3, 2, 1, 5, 6});
  EXPECT_EQ(ZonePriorities_AreDistinct(4), 1);
  // The values 4, 3, 2, 1 and 5 contain no duplicate, so this 0 comes from the count 5 and not
  // from the priorities.
  EXPECT_EQ(ZonePriorities_AreDistinct(5), 0);
}

TEST_F(ReceiverDialogs, SixZonePrioritiesTakeUpToSixAndEscKeepsWhatWasTyped) {
  SetNew({1, 2, 3, 4, 5, 6});
  Priorities(6, {[] {
    EXPECT_TRUE(UiTest_Enabled(NewBox(6)));
    UiTest_Type(NewBox(5), "7");
    EXPECT_EQ(UiTest_Text(NewBox(5)), "6");
    // Sets the text without leaving the box, so the value has not been taken when Esc closes the
    // dialog. Closing takes it, and 2.5 becomes 2.
    UiTest_SetEditText(NewBox(4), "2.5");  // left with Esc: still taken
  }});
  EXPECT_EQ(gIrRfNew.Zone5Priority, 6);
  EXPECT_EQ(gIrRfNew.Zone4Priority, 2);
  // The priorities are now 1, 2, 3, 2, 6 and 6, with both 2 and 6 used twice.
  EXPECT_EQ(ZonePriorities_AreDistinct(6), 0);
  EXPECT_EQ(gZonePrioDlg_ZoneCount, 6);
}

// With the flag at 2 the dialog works on the speed-control module's priorities. Its New values
// pass through the receiver's New fields while the dialog is open and are written back on closing,
// so an edit of box 2 ends up in gArdoNew.
TEST_F(ReceiverDialogs, StructureTwoEditsTheSpeedControlPrioritiesThroughTheReceiverFields) {
  gPfArdo_ExtendedDataStructureFlag = 2;
  // Current all 0: shown as the module reported them. New 6 down to 1.
  gArdoNew.Xds2ZonePriorityZoneWPriority1Lowest = 6;
  gArdoNew.Xds2ZonePriorityZoneWPriority2 = 5;
  gArdoNew.Xds2ZonePriorityZoneWPriority3 = 4;
  gArdoNew.Xds2ZonePriorityZoneWPriority4 = 3;
  gArdoNew.Xds2ZonePriorityZoneWPriority5 = 2;
  gArdoNew.Xds2ZonePriorityZoneWPriority6 = 1;
  // A marker value: if the Current column took the receiver's record, box 1 would show 9 and not a
  // blank, and if the dialog wrote to that record, the 9 would be gone afterwards.
  gIrRfCur.Zone1Priority = 9;
  Priorities(6, {[] {
    EXPECT_EQ(UiTest_Caption(), "Ardo 1 - Zone Priorities");
    EXPECT_EQ(UiTest_Text(CurBox(1)), "");  // "#####" shows 0 blank
    EXPECT_EQ(UiTest_Text(CurBox(6)), "");
    EXPECT_EQ(UiTest_Text(NewBox(1)), "6");
    EXPECT_EQ(gIrRfNew.Zone6Priority, 1);
    UiTest_Type(NewBox(2), "3");
  }});
  EXPECT_EQ(gIrRfCur.Zone1Priority, 9) << "the receiver's Current priorities stay as read";
  EXPECT_EQ(gArdoCur.Xds2ZonePriorityZoneWPriority4, 0) << "the Current column is only shown";
  EXPECT_EQ(gArdoNew.Xds2ZonePriorityZoneWPriority2, 3);
  EXPECT_EQ(gArdoNew.Xds2ZonePriorityZoneWPriority1Lowest, 6);

  // With the flag 1 the speed-control New priorities stay apart.
  gPfArdo_ExtendedDataStructureFlag = 1;
  Priorities(6, {[] { UiTest_Type(NewBox(2), "5"); }});
  EXPECT_EQ(gArdoNew.Xds2ZonePriorityZoneWPriority2, 3);
}

// Zone transmitter parameters: New ids 0x620 (convert) .. 0x62E, power list 0x623.
TEST_F(ReceiverDialogs, TransmitterClipsItsValuesAndFollowsItsEnableRules) {
  gPfIrRf_IRRFTransmitterZoneLatchCapable = 1;
  gIrRfNew.ConvertToZoneTransmitterDlg = 1;
  gIrRfNew.RFZoneTransmitterWarningAON = 1;
  gIrRfNew.RFZoneTransmitterWarningAPWM = 0;
  gIrRfNew.RFTransmitPowerCode = 0;
  gIrRfCur.RFTransmitPowerCode = 0;
  gIrRfNew.RFZoneTransmitterZoneNo = 0;  // after a reset, or read as 0 and copied
  Run(Ardo_Rcvr_Transmitter_Screen, {[] {
        // Opening raises a New power code of 0 to 1, and list index 0 stands for code 1. The
        // Current box keeps showing the 0 that was read.
        EXPECT_EQ(gIrRfNew.RFTransmitPowerCode, 1);
        // The zone number 0 the box shows, typed again: taken, and so 1.
        EXPECT_EQ(UiTest_Text(0x624), "0");
        UiTest_Type(0x624, "0");
        EXPECT_EQ(UiTest_Text(0x624), "1");
        EXPECT_EQ(gIrRfNew.RFZoneTransmitterZoneNo, 1);
        EXPECT_EQ(Ui_ListSelected(UiTest_ActiveDialog(), 0x623), 0);
        EXPECT_EQ(UiTest_Text(0x603), "0");
        EXPECT_FALSE(UiTest_Enabled(0x62A)) << "PWM off: no frequency";
        struct Case {
          int id;
          const char* typed;
          const char* shown;
        };
        // Zone numbers wrap at 16 bits before they are limited to 1 to 4: 65538 becomes 2, and -1
        // becomes 65535 and so 4. The times are limited to 0 to 250 without wrapping, so -2 gives
        // 0.00.
        for (const Case& c : {Case{0x624, "65538", "2"}, Case{0x624, "-1", "4"}, Case{0x624, "0", "1"},
                              Case{0x626, "300", "250.00"}, Case{0x626, "7.5", "7.50"}, Case{0x627, "-2", "0.00"},
                              Case{0x628, "2.5", "2"}, Case{0x628, "251", "250"}}) {
          SCOPED_TRACE(c.typed);
          UiTest_Type(c.id, c.typed);
          EXPECT_EQ(UiTest_Text(c.id), c.shown);
        }
        UiTest_Click(0x629);  // PWM on
        EXPECT_TRUE(UiTest_Enabled(0x62A));
        UiTest_Type(0x62A, "50");
        // The frequency is limited to 100 to 3000, tried from below and from above.
        EXPECT_EQ(gIrRfNew.RFZoneTransmitterWarningAPWM_2, 100);
        UiTest_Type(0x62A, "5000");
        EXPECT_EQ(gIrRfNew.RFZoneTransmitterWarningAPWM_2, 3000);
        // PWM is still on at this point, so the greyed frequency box shows that the warning switch
        // overrules the PWM switch.
        UiTest_Click(0x625);  // warning (A) off greys its values, PWM and frequency
        for (int id : {0x626, 0x627, 0x628, 0x629, 0x62A}) EXPECT_FALSE(UiTest_Enabled(id)) << id;
        UiTest_Click(0x620);  // conversion off: all but the box greyed
        for (int id : {0x621, 0x623, 0x624, 0x62B}) EXPECT_FALSE(UiTest_Enabled(id)) << id;
        EXPECT_TRUE(UiTest_Enabled(0x620));
        EXPECT_EQ(UiTest_Text(0x624), "1") << "values stay visible";
      }});
  EXPECT_EQ(gIrRfNew.ConvertToZoneTransmitterDlg, 0);
  // The 7.5 typed last survives although its box was greyed twice, so disabling does not erase a
  // value. It is exact in binary, which allows a plain comparison.
  EXPECT_EQ(gIrRfNew.RFZoneTransmitterWarningAONT, 7.5);
}

// Without the capability the warning box appears unchecked although the record holds 1. The checks
// after closing make sure that this display state and the "N/A" texts are not written back over
// the stored fields.
TEST_F(ReceiverDialogs, TransmitterWithoutZoneLatchShowsNAAndKeepsTheWarningFields) {
  gPfIrRf_IRRFTransmitterZoneLatchCapable = 0;
  gIrRfNew.ConvertToZoneTransmitterDlg = 1;
  gIrRfNew.RFZoneTransmitterWarningAON = 1;
  gIrRfNew.RFZoneTransmitterWarningBONT = 1.5;
  gIrRfNew.RFTransmitPowerCode = 7;
  Run(Ardo_Rcvr_Transmitter_Screen, {[] {
        for (int id : {0x626, 0x627, 0x628, 0x62A, 0x62C, 0x62D, 0x62E, 0x606, 0x60E}) {
          EXPECT_EQ(UiTest_Text(id), "N/A") << id;
          EXPECT_FALSE(UiTest_Enabled(id)) << id;
        }
        EXPECT_FALSE(UiTest_Checked(0x625));
        EXPECT_EQ(Ui_ListSelected(UiTest_ActiveDialog(), 0x623), -1) << "code 7 selects no entry";
        // The list index is the power code less one, so index 3 is stored as code 4.
        UiTest_ChooseCombo(0x623, 3);
      }});
  EXPECT_EQ(gIrRfNew.RFZoneTransmitterWarningAON, 1);
  EXPECT_EQ(gIrRfNew.RFZoneTransmitterWarningBONT, 1.5);
  EXPECT_EQ(gIrRfNew.RFTransmitPowerCode, 4);
}

// CAN master/subordinate: New 0x710 CAN, 0x711 master, 0x712 master ID,
// 0x713 subordinates, 0x714 subordinate, 0x715 subordinate ID.
TEST_F(ReceiverDialogs, MasterSubordinateRolesExcludeEachOtherAndNumbersClip) {
  // Both records start as master and subordinate at once, a state the dialog itself does not
  // allow. Opening settles it in favour of the master, but only in the New record.
  for (IrRfReceiverSettings* s : {&gIrRfCur, &gIrRfNew}) {
    s->RFZoneReceiverCANMasterSlave = 1;
    s->RFZoneReceiverMasterON = 1;
    s->RFZoneReceiverSlaveON = 1;
  }
  Run(Ardo_Rcvr_MasterSub_Screen, {[] {
        EXPECT_FALSE(UiTest_Checked(0x704)) << "opening clears the subordinate flag of a master";
        EXPECT_EQ(gIrRfCur.RFZoneReceiverSlaveON, 1) << "the Current record keeps what READ or Open left";
        EXPECT_EQ(gIrRfNew.RFZoneReceiverSlaveON, 0);
        EXPECT_FALSE(UiTest_Enabled(0x715));
        for (const char* typed : {"0", "5", "abc"}) {
          UiTest_Type(0x712, typed);
          EXPECT_EQ(UiTest_Text(0x712), "1") << typed;
        }
        // The number of subordinates is limited to 0 to 7. A negative entry gives 0 here, where
        // the zone number fields wrap it to their maximum.
        UiTest_Type(0x713, "9");
        EXPECT_EQ(gIrRfNew.RFZoneReceiverTotalNumberOfS, 7);
        UiTest_Type(0x713, "-3");
        EXPECT_EQ(gIrRfNew.RFZoneReceiverTotalNumberOfS, 0);
        UiTest_Click(0x714);  // subordinate on: master off
        EXPECT_EQ(gIrRfNew.RFZoneReceiverMasterON, 0);
        EXPECT_FALSE(UiTest_Checked(0x711));
        EXPECT_FALSE(UiTest_Enabled(0x712));
        EXPECT_FALSE(UiTest_Enabled(0x713));
        // Subordinate IDs run from 2 to 8. Halves round to the even number, so 2.5 gives 2 and 3.5
        // gives 4, while 2.6 gives 3, which rules out plain truncation.
        for (auto [typed, value] : {std::pair{"1", 2}, {"12", 8}, {"2.5", 2}, {"3.5", 4}, {"2.6", 3}, {"x", 2}}) {
          UiTest_Type(0x715, typed);
          EXPECT_EQ(gIrRfNew.RFZoneReceiverSlaveIDNumber, value) << typed;
        }
        UiTest_Click(0x711);  // master on: subordinate off
        EXPECT_EQ(gIrRfNew.RFZoneReceiverSlaveON, 0);
        EXPECT_FALSE(UiTest_Enabled(0x715));
        UiTest_Click(0x710);  // CAN off greys the five below it
        for (int id = 0x711; id <= 0x715; ++id) EXPECT_FALSE(UiTest_Enabled(id)) << id;
        // Switching CAN back on restores the boxes by role: the master flag was kept while they
        // were greyed, so the master ID opens again and the subordinate ID does not.
        UiTest_Click(0x710);
        EXPECT_TRUE(UiTest_Enabled(0x712));
        EXPECT_FALSE(UiTest_Enabled(0x715));
      }});
}

// Vehicle to vehicle: New 0x760 on, 0x761 zone, 0x762 power list.
TEST_F(ReceiverDialogs, VehicleToVehicleTakesZoneAndPower) {
  // A New code of 0 is raised to 1 on opening, while the Current code 7 is shown as it stands
  // although the power list has no entry for it.
  gIrRfNew.RFTransmitPowerCode = 0;
  gIrRfCur.RFTransmitPowerCode = 7;
  gIrRfNew.RFZoneReceiverVehicleToVehic = 0;
  Run(Ardo_Rcvr_V2V_Screen, {[] {
        EXPECT_EQ(gIrRfNew.RFTransmitPowerCode, 1);
        EXPECT_EQ(UiTest_Text(0x752), "7");
        EXPECT_FALSE(UiTest_Enabled(0x761));
        EXPECT_FALSE(UiTest_Enabled(0x762));
        UiTest_Click(0x760);
        EXPECT_TRUE(UiTest_Enabled(0x761));
        for (auto [typed, value] : {std::pair{"9", 4}, {"0", 1}, {"2.5", 2}, {"3.5", 4}, {"zz", 1}, {"-1", 4}}) {
          UiTest_Type(0x761, typed);
          // The zone goes into the same field that the zone transmitter dialog edits, with the
          // same limits: -1 gives 4, and text that is no number gives 1.
          EXPECT_EQ(gIrRfNew.RFZoneTransmitterZoneNo, value) << typed;
        }
        UiTest_ChooseCombo(0x762, 2);
      }});
  EXPECT_EQ(gIrRfNew.RFZoneReceiverVehicleToVehic, 1);
  EXPECT_EQ(gIrRfNew.RFTransmitPowerCode, 3);
}

}  // namespace
