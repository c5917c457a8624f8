// The receiver page on tab 6, read from a complete zone receiver and
// copied: its clip table, the acknowledge power, the default zone, the
// buttons and check boxes that open dialogs with what each does after the
// dialog, and the zone priority check.
#include <gtest/gtest.h>

#include "app/pages/receiver_page.h"
#include "app/vehicle/vehicle_screens.h"
#include "page_fixture.h"
#include "screens/receivers/receiver_layout.h"
#include "screens/receivers/receiver_screens.h"
#include "settings/feature_flags.h"
#include "settings/irrf_settings.h"
#include "settings/module_state.h"
#include "settings/settings_copy.h"
#include "screens/receivers/discover_list.h"
#include "screens/receivers/discovery.h"

namespace {

// Each test starts from a decoded module: Current holds what the simulator's receiver sent and New
// holds a copy of it. Edits go through the real window, so a test passes its work to OnPage as
// steps and checks the New record and the page's text side by side.
class ReceiverPage : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    // Needs the simulator and reset state from PageTest::SetUp, and must come before the copy,
    // which takes its values from the Current record decoded here. It also empties the message
    // recorder, so a test counts only its own messages.
    ReadModule("receiver-s1-complete", 0xA1, Rx_Decode_Rfid);
    Copy_IrRfReceiverBlock();
    // Not converted, so the receiver rows of the New column take edits.
    gIrRfNew.ONOFFSettingsConvertRecVrToR = gIrRfCur.ONOFFSettingsConvertRecVrToR = 0;
    // Starts at 0 so that one click on the dialog's box gives 1, and so that the conversion box is
    // not greyed from the outset.
    gIrRfNew.RFZoneReceiverVehicleToVehic = 0;
  }
  static UiHandle P() { return Page(6, 1); }
  static std::string T(int id) { return Ui_GetText(P(), id); }

  // The window on tab 6 with both columns filled; then the steps.
  static void OnPage(std::vector<std::function<void()>> steps) {
    // Put in front so that the caller's steps find tab 6 shown and both columns filled. The
    // fillers are called here because HostCallback only shows and hides pages.
    steps.insert(steps.begin(), [] {
      SelectTab(6);
      CurSet_Show_VersionRf(P());
      NewSet_Show_VersionGroup(P());
      Shot(P(), "receiver-page");
    });
    Host(std::move(steps));
  }
};

TEST_F(ReceiverPage, NewBoxesClipWhatIsTyped) {
  // The alias, pedestrian zone and fault zone cases below expect 6 as their upper result, which
  // holds only for a six-zone receiver.
  ASSERT_EQ(gIrRfZoneCount, 6);
  struct Case {
    int id;
    const char* typed;
    const char* shown;
    // A function rather than a value, so that the record is read after the typing and not when the
    // table is built.
    std::function<Real()> field;
    Real value;
  };
  // Halves round to the even neighbour: 2.5 gives alias 2 and 3.5 gives alias 4. Text without a
  // number ends at 1, as 0 does. The hold times are held between 0.25 and 655, and a fault zone of
  // 5 or an empty box becomes 6 while 4 stays.
  const Case cases[] = {
      {0x92C, "-1", "6", [] { return gIrRfNew.IRZone1Alias; }, 6},  // wraps to 65535, then the zone count
      {0x92C, "0", "1", [] { return gIrRfNew.IRZone1Alias; }, 1},
      {0x911, "abc", "1", [] { return gIrRfNew.IRZone2Alias; }, 1},
      {0x912, "2.5", "2", [] { return gIrRfNew.IRZone3Alias; }, 2},
      {0x913, "3.5", "4", [] { return gIrRfNew.IRZone4Alias; }, 4},
      {0x924, "0", "1", [] { return gIrRfNew.IRTamperTimeMin; }, 1},
      {0x924, "123456", "99,999", [] { return gIrRfNew.IRTamperTimeMin; }, 99999},
      {0x924, "2.5", "2", [] { return gIrRfNew.IRTamperTimeMin; }, 2.5},  // kept, only shown through the mask
      {0x93C, "1000", "655.00", [] { return gIrRfNew.IRHoldTimeS; }, 655},
      {0x93F, "0", ".25", [] { return gIrRfNew.RFZoneHoldTimeS; }, 0.25},
      {0x931, "8", "6", [] { return gIrRfNew.RFPedAlertGlobalZone; }, 6},
      {0x977, "5", "6", [] { return gIrRfNew.FaultZoneNo; }, 6},
      {0x977, "", "6", [] { return gIrRfNew.FaultZoneNo; }, 6},
      {0x977, "4", "4", [] { return gIrRfNew.FaultZoneNo; }, 4},
  };
  // Capturing the table by reference works because Host returns only after the modal window has
  // closed, while cases is still in scope.
  OnPage({[&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.typed) + " into " + std::to_string(c.id));
      UiTest_Type(c.id, c.typed);
      EXPECT_EQ(T(c.id), c.shown);
      EXPECT_EQ(c.field(), c.value);
    }
  }});
}

TEST_F(ReceiverPage, DefaultZoneBoxFollowsItsCheckAndTakesZeroToTheZoneCount) {
  OnPage({[] {
    EXPECT_EQ(T(IDC_RCVR_DefaultZoneBox), "N/A");
    UiTest_Click(IDC_RCVR_DefaultZoneNew);
    EXPECT_EQ(gIrRf_DefaultZoneSet, 1);
    EXPECT_TRUE(Ui_IsEnabled(P(), IDC_RCVR_DefaultZoneBox));
    // Unlike the zone aliases, which turn 0 into 1, the start-up zone accepts 0; only the upper
    // end is clipped, 9 becoming 6.
    UiTest_Type(IDC_RCVR_DefaultZoneBox, "0");
    EXPECT_EQ(gIrRf_StartUpZone, 0);
    UiTest_Type(IDC_RCVR_DefaultZoneBox, "9");
    EXPECT_EQ(gIrRf_StartUpZone, 6);
    // The second click takes the check off again, and the box must go back to N/A and grey
    // although a zone was typed.
    UiTest_Click(IDC_RCVR_DefaultZoneNew);
    EXPECT_EQ(gIrRf_DefaultZoneSet, 0);
    EXPECT_EQ(T(IDC_RCVR_DefaultZoneBox), "N/A");
    EXPECT_FALSE(Ui_IsEnabled(P(), IDC_RCVR_DefaultZoneBox));
  }});
}

TEST_F(ReceiverPage, AckPowerTakesTheListEntryAndOneWithoutASelection) {
  OnPage({[] {
    UiTest_ChooseCombo(IDC_RCVR_AckPowerNew, 2);
    // The stored code is the list index plus one, so entry 2 gives 3.
    EXPECT_EQ(gIrRfNew.RFZoneTransmitterAckTransmit, 3);
    // The list opening and closing, or the focus passing through it, with
    // nothing selected chooses nothing.
    Ui_ListSelect(P(), IDC_RCVR_AckPowerNew, -1);
    // The notifications go straight to the page's callback. The 3 stored above must survive all of
    // them, and the list must stay without a selection.
    for (int code : {UiCode_DropDown, UiCode_CloseUp, UiCode_ComboKillFocus})
      Ardo_Rcvr_ScreenCB(P(), UiEvent{UiMsg_Command, IDC_RCVR_AckPowerNew, code});
    EXPECT_EQ(gIrRfNew.RFZoneTransmitterAckTransmit, 3);
    EXPECT_EQ(Ui_ListSelected(P(), IDC_RCVR_AckPowerNew), -1);
    // Text typed into the box while nothing is selected.
    Ardo_Rcvr_ScreenCB(P(), UiEvent{UiMsg_Command, IDC_RCVR_AckPowerNew, UiCode_ComboEditChange});
    // With no selection the edit falls back to the first entry: code 1 is stored and index 0
    // selected, the same index plus one as above.
    EXPECT_EQ(gIrRfNew.RFZoneTransmitterAckTransmit, 1);
    EXPECT_EQ(Ui_ListSelected(P(), IDC_RCVR_AckPowerNew), 0);
  }});
}

TEST_F(ReceiverPage, ACheckBoxOfABlockStoresAndRefreshesTheColumn) {
  OnPage({[] {
    UiTest_Click(0x914);  // "Enable IR Receiver" off
    EXPECT_EQ(gIrRfNew.ONOFFSettingsEnableIRReceive, 0);
    // The alias box turns to N/A only through a refill of the New column, so this shows that the
    // click did more than store the flag.
    EXPECT_EQ(T(0x92C), "N/A");
    UiTest_Click(0x920);  // a Current check box changes nothing
    EXPECT_EQ(gIrRfCur.ONOFFSettingsEnableIRReceive, 1);
    EXPECT_TRUE(Ui_GetCheck(P(), 0x920));
  }});
}

// Each opener, the dialog it opens (closed with Exit after an edit), and
// what the page shows afterwards.
TEST_F(ReceiverPage, OpenersRunTheirDialogsAndTheirFollowUps) {
  struct Case {
    const char* name;
    int opener;
    const char* caption;
    // 0 means that the case edits nothing in the dialog and checks only what follows its closing.
    int toggle;  // a New check box of the dialog
    std::function<void()> after;
  };
  const Case cases[] = {
      {"veh to veh button", IDC_RCVR_V2VButton, "Ardo1 Receiver (IR/RF Receiver) - Vehicle to Vehicle Com", 0x760,
       [] {
         EXPECT_EQ(gIrRfNew.RFZoneReceiverVehicleToVehic, 1);
         EXPECT_TRUE(Ui_GetCheck(P(), IDC_RCVR_V2VNew));
         EXPECT_FALSE(Ui_IsEnabled(P(), IDC_RCVR_ConvertNew)) << "the New column was refreshed";
       }},
      {"veh to veh box", IDC_RCVR_V2VNew, "Ardo1 Receiver (IR/RF Receiver) - Vehicle to Vehicle Com", 0,
       [] {
         // Nothing here resets the New record between cases, so the value set by the first case
         // may still be there. Comparing the mark with the field holds for either value.
         EXPECT_EQ(Ui_GetCheck(P(), IDC_RCVR_V2VNew), gIrRfNew.RFZoneReceiverVehicleToVehic != 0)
             << "the mark follows the field, not the click";
       }},
      {"CAN settings", IDC_RCVR_CanSettings, "Ardo1 Receiver (IR/RF Receiver) - CAN & Master/Subordinate Parameters",
       0x710, [] { EXPECT_EQ(Ui_GetCheck(P(), IDC_RCVR_CanNew), gIrRfNew.RFZoneReceiverCANMasterSlave != 0); }},
      {"CAN box", IDC_RCVR_CanNew, "Ardo1 Receiver (IR/RF Receiver) - CAN & Master/Subordinate Parameters", 0,
       [] { EXPECT_EQ(Ui_GetCheck(P(), IDC_RCVR_CanNew), gIrRfNew.RFZoneReceiverCANMasterSlave != 0); }},
      {"zone transmitter", IDC_RCVR_ZoneTransm, "Ardo1 Receiver (IR/RF Receiver) - Transmitter Parameters", 0x620,
       [] {
         // The dialog edits its own field, and the page carries it over to the conversion flag
         // afterwards.
         EXPECT_EQ(gIrRfNew.ONOFFSettingsConvertRecVrToR, gIrRfNew.ConvertToZoneTransmitterDlg);
         EXPECT_EQ(Ui_GetCheck(P(), IDC_RCVR_ConvertNew), gIrRfNew.ONOFFSettingsConvertRecVrToR != 0);
       }},
      {"settings version", IDC_RCVR_VersionLine, "Settings Info", 0,
       [] {
         EXPECT_FALSE(Ui_GetCheck(P(), IDC_RCVR_VersionLine));
         EXPECT_TRUE(Ui_IsShown(P(), IDC_RCVR_VersionLine));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t convertBefore = gIrRfNew.ConvertToZoneTransmitterDlg;
    // The click opens a modal dialog, so the caption is checked in the next step, while the dialog
    // is up, and the follow-up in a third, once it has closed.
    OnPage({[&] { UiTest_Click(c.opener); },
            [&] {
              EXPECT_EQ(UiTest_Caption(), c.caption);
              if (c.toggle) UiTest_Click(c.toggle);
              // Escape keeps the edit: the first case finds the vehicle-to-vehicle field at 1
              // afterwards, having started from 0.
              UiTest_Key(UiKey_Escape);
            },
            [&] { c.after(); }});
    if (c.opener == IDC_RCVR_ZoneTransm) {
      // The equality checked in the follow-up would also hold if the toggle had done nothing, so
      // the dialog's field must differ from its value before the click.
      EXPECT_NE(gIrRfNew.ConvertToZoneTransmitterDlg, convertBefore);
    }
  }
}

TEST_F(ReceiverPage, DiscoverOpensTheDiscoveryOfACanReceiverElseTheListAndRefreshes) {
  for (int32_t can : {1, 0}) {
    SCOPED_TRACE(can);
    gPfIrRf_IRRFReceiverCANAndMasterSlaveCapable = can;
    OnPage({[] {
              gIrRfNew.IRZone2Alias = 3;  // only a refresh shows it
              UiTest_Click(IDC_RCVR_Discover);
            },
            [can] {
              EXPECT_EQ(UiTest_Caption(), "IR/RF Discovery");
              // Only the display has an Exit button; only the list an RF list view.
              EXPECT_EQ(Ui_GetText(UiTest_ActiveDialog(), IDC_DISC_Exit) == "Exit", can != 0);
              // Comparing two conditions covers both passes: with can at 1 the Exit button must be
              // there and the seven columns must not, and with 0 the reverse.
              EXPECT_EQ(Ui_LvColumnCount(UiTest_ActiveDialog(), IDC_DLIST_RfView) == 7, can == 0);
              UiTest_Key(UiKey_Escape);
            },
            [can] { EXPECT_EQ(T(0x911) == "3", can == 0); }});
  }
}

TEST_F(ReceiverPage, EqualPrioritiesWarnOnceAfterTheDialogAndStay) {
  OnPage({[] { UiTest_Click(IDC_RCVR_ZonePriority); },
          [] {
            EXPECT_EQ(UiTest_Caption(), "Zone Priorities");
            UiTest_Type(0x7E1, "2");
            UiTest_Type(0x7E2, "2");
            UiTest_Click(IDC_RCVR_DlgExit);
          },
          [] {
            // Exactly one message in total: typing the second 2 must not warn by itself, nor may
            // closing the dialog warn twice.
            ASSERT_EQ(Msg_Recorded().size(), 1u);
            EXPECT_EQ(Msg_Recorded()[0].text, "Error: Zones cannot have the same priority.");
            EXPECT_EQ(Msg_Recorded()[0].title, "Zone Priority Error");
            EXPECT_EQ(Msg_Recorded()[0].flags, unsigned{MsgBox_IconError});
            // The warning does not undo the entry; both zones keep priority 2.
            EXPECT_EQ(gIrRfNew.Zone1Priority, 2);
            EXPECT_EQ(gIrRfNew.Zone2Priority, 2);
          }});
}

}  // namespace
