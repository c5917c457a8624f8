// The receiver page's fillers, on the page of tab 6: READ of a zone receiver converted to a zone
// transmitter, COPY, and the normalisations and gates of both columns.
#include <gtest/gtest.h>

#include "app/pages/receiver_fillers.h"
#include "page_fixture.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/irrf_settings.h"
#include "settings/rfid_lists.h"
#include "settings/settings_copy.h"

namespace {

class ReceiverFillers : public PageTest {
 protected:
  static UiHandle P() { return Page(6, 1); }
  static std::string T(int id) { return Ui_GetText(P(), id); }
  static bool On(int id) { return Ui_IsEnabled(P(), id); }
  static bool Checked(int id) { return Ui_GetCheck(P(), id); }

  // The window with the receiver page shown.
  static void WithPage(std::function<void()> step) {
    Host({[step] {
      SelectTab(6);
      step();
    }});
  }

  static void AddListEntry(RfIdList& list, int i, uint8_t zonePed) { list[static_cast<size_t>(i)].ZonePed = zonePed; }
};

// Ids of the IR, anti-tamper, RF-zone and pedestrian rows of each column.
const int kRowsCur[] = {0x920, 0x941, 0x917, 0x919, 0x91B, 0x96C, 0x96D, 0x93B, 0x921,
                        0x923, 0x927, 0x92B, 0x93D, 0x92E, 0x943, 0x930, 0x934};
const int kRowsNew[] = {0x914, 0x92C, 0x911, 0x912, 0x913, 0x972, 0x973, 0x93C, 0x922,
                        0x924, 0x928, 0x92D, 0x93F, 0x92F, 0x944, 0x931, 0x935};

TEST_F(ReceiverFillers, ReadOfAZoneTransmitterShowsItsCurrentColumnAndCopyItsNewOne) {
  ReadModule("receiver-s1-settings", 0xA1, Rx_Decode_Rfid);
  ASSERT_EQ(gPfIrRf_IRRFReceiverConvertedToZoneTransmitter, 1);
  ASSERT_EQ(gPfIrRf_IRRFReceiverVehicleToVehicleComON, 1);
  WithPage([] {
    CurSet_Show_VersionRf(P());
    EXPECT_EQ(T(IDC_RCVR_FirmwareLine), "FirmWare Version: nnn.nnn.nnn");
    // A six-zone receiver sends one byte per alias: 0, 11, 0, 12, 0, 13
    // (a 0 writes nothing under "####" on this page).
    EXPECT_EQ(T(0x941), "");
    EXPECT_EQ(T(0x917), "11");
    EXPECT_EQ(T(0x923), "16");     // anti-tamper time [min]
    EXPECT_EQ(T(0x950), "3");      // default zone
    EXPECT_EQ(T(IDC_RCVR_AckPowerCur), " -18 dBm");
    EXPECT_EQ(T(0x976), "6");      // fault zone of a six-zone receiver
    EXPECT_TRUE(On(0x976));
    EXPECT_TRUE(Checked(0x945));   // converted: the receiver rows are greyed
    for (int id : kRowsCur) EXPECT_FALSE(On(id)) << id;
    EXPECT_FALSE(On(IDC_RCVR_AckPowerCur));
    EXPECT_FALSE(On(0x94D));
    EXPECT_TRUE(On(0x966));
    EXPECT_TRUE(Checked(0x966));

    Copy_IrRfReceiverBlock();
    NewSet_Show_VersionGroup(P());
    EXPECT_EQ(T(0x911), T(0x917));
    EXPECT_EQ(T(0x924), T(0x923));
    EXPECT_EQ(T(0x977), T(0x976));
    EXPECT_EQ(T(IDC_RCVR_VersionLine), "Group ID: xxxxx,  Settings Version: nnn.nnn.nnn.nnn");
    EXPECT_TRUE(Ui_IsShown(P(), IDC_RCVR_VersionLine));
    EXPECT_EQ(Ui_ListSelected(P(), IDC_RCVR_AckPowerNew), 3);
    // Vehicle-to-vehicle communication on: the conversion box is greyed;
    // the conversion the module holds stays, as nobody changed it.
    EXPECT_EQ(gIrRfNew.ONOFFSettingsConvertRecVrToR, 1);
    EXPECT_TRUE(Checked(0x946));
    EXPECT_FALSE(On(0x946));
    for (int id : kRowsNew) EXPECT_FALSE(On(id)) << "converted when copied: " << id;
    EXPECT_EQ(gIrRfCur.ONOFFSettingsConvertRecVrToR, 1) << "the New fill leaves Current alone";
  });
}

TEST_F(ReceiverFillers, DefaultAliasesAndPrioritiesOnlyWhenZonesOneToSixAreAllZero) {
  gPfIrRf_IRRFReceiver6SpeedCapable = 1;
  gIrRfCur.ONOFFSettingsEnableIRReceive = 1;
  gIrRfNew.ONOFFSettingsEnableIRReceive = 1;
  gIrRfNew.IRZone6Alias = 3;
  gIrRfNew.Zone2Priority = 9;
  WithPage([] {
    CurSet_Show_VersionRf(P());
    NewSet_Show_VersionGroup(P());
    const IrRfReceiverSettings& c = gIrRfCur;
    const int16_t cur[8] = {c.IRZone1Alias, c.IRZone2Alias, c.IRZone3Alias, c.IRZone4Alias,
                            c.IRZone5Alias, c.IRZone6Alias, c.IRZone7Alias, c.IRZone8Alias};
    const int16_t prio[8] = {c.Zone1Priority, c.Zone2Priority, c.Zone3Priority, c.Zone4Priority,
                             c.Zone5Priority, c.Zone6Priority, c.Zone7Priority, c.Zone8Priority};
    // The Current column shows zone k for itself; the record keeps what
    // the module sent.
    for (int z = 0; z < 8; ++z) {
      EXPECT_EQ(cur[z], 0) << z;
      EXPECT_EQ(prio[z], 0) << z;
    }
    EXPECT_EQ(T(0x941), "1");
    EXPECT_EQ(T(0x96D), "6");
    EXPECT_EQ(gIrRfNew.IRZone1Alias, 0);
    EXPECT_EQ(gIrRfNew.IRZone6Alias, 3);
    EXPECT_EQ(gIrRfNew.Zone1Priority, 0);
    EXPECT_EQ(T(0x92C), "");  // alias 0 writes nothing under "####" on this page
  });
}

TEST_F(ReceiverFillers, FourZoneReceiverShowsNAForZonesFiveAndSixAndFaultsToZoneFour) {
  struct Case {
    int32_t sixSpeed, fault;
    const char* shown;
    bool enabled;
  };
  for (const Case k : {Case{0, 6, "4", false}, Case{1, 5, "6", true}, Case{1, 4, "4", true}}) {
    SCOPED_TRACE(k.fault);
    gPfIrRf_IRRFReceiver6SpeedCapable = k.sixSpeed;
    gIrRfCur = IrRfReceiverSettings{};
    gIrRfCur.ONOFFSettingsEnableIRReceive = 1;
    gIrRfCur.IRZone1Alias = 4;
    gIrRfCur.IRZone5Alias = 40;
    gIrRfCur.FaultZoneNo = k.fault;
    WithPage([k] {
      CurSet_Show_VersionRf(P());
      EXPECT_EQ(T(0x976), k.shown);
      EXPECT_EQ(On(0x976), k.enabled);
      EXPECT_EQ(T(0x96C), k.sixSpeed ? "40" : "N/A");
      EXPECT_EQ(On(0x96C), k.sixSpeed != 0);
      // The record keeps what the module sent.
      EXPECT_EQ(gIrRfCur.IRZone5Alias, 40);
      EXPECT_EQ(gIrRfCur.IRZone8Alias, 0);
      EXPECT_EQ(gIrRfCur.FaultZoneNo, k.fault);
    });
  }
}

TEST_F(ReceiverFillers, TransmitterCountsComeFromTheMatchingList) {
  for (int i : {1, 2, 3}) AddListEntry(RfMainList, i, 1);
  for (int i : {4, 5}) AddListEntry(RfMainList, i, 0);
  RfMainList_Count = 5;
  AddListEntry(RfEcmList, 1, 1);
  RfEcmList_Count = 1;
  gIrRfCur.RFNumberOfRFZoneTransmitters = gIrRfNew.RFNumberOfRFZoneTransmitters = 7;
  gIrRfCur.RFNumberOfPedAlertTransmitte = gIrRfNew.RFNumberOfPedAlertTransmitte = 7;
  WithPage([] {
    CurSet_Show_VersionRf(P());
    NewSet_Show_VersionGroup(P());
    EXPECT_EQ(gIrRfNew.RFNumberOfRFZoneTransmitters, 3);
    EXPECT_EQ(gIrRfNew.RFNumberOfPedAlertTransmitte, 2);
    // The Current record keeps the counts READ or Open gave it.
    EXPECT_EQ(gIrRfCur.RFNumberOfRFZoneTransmitters, 7);
    EXPECT_EQ(gIrRfCur.RFNumberOfPedAlertTransmitte, 7);
    // An empty list counts 0 and 0.
    RfMainList_Count = 0;
    NewSet_Show_VersionGroup(P());
    EXPECT_EQ(gIrRfNew.RFNumberOfRFZoneTransmitters, 0);
    EXPECT_EQ(gIrRfNew.RFNumberOfPedAlertTransmitte, 0);
  });
}

TEST_F(ReceiverFillers, WithoutTheRfPortionZoneReceptionAndPedestrianAlertAreClearedAndGreyed) {
  gIrRfCur.ONOFFSettingsEnableRFReceive = gIrRfCur.ONOFFSettingsEnablePedAlert = 1;
  gIrRfNew.ONOFFSettingsEnableRFReceive = gIrRfNew.ONOFFSettingsEnablePedAlert = 1;
  WithPage([] {
    CurSet_Show_VersionRf(P());
    NewSet_Show_VersionGroup(P());
    for (int id : {0x92B, 0x92E, 0x92D, 0x92F}) {
      EXPECT_FALSE(Checked(id)) << id;
      EXPECT_FALSE(On(id)) << id;
    }
    EXPECT_EQ(gIrRfCur.ONOFFSettingsEnableRFReceive, 1) << "the record keeps what the module sent";
    EXPECT_EQ(gIrRfNew.ONOFFSettingsEnablePedAlert, 0);
    EXPECT_EQ(T(0x93D), "N/A");
    EXPECT_EQ(T(0x935), "N/A");
    // With it the hold times show (".25": no digit before the point).
    gPfIrRf_RFPortionOfIRRFReceiverEnabled = 1;
    gIrRfCur.ONOFFSettingsEnableRFReceive = 1;
    gIrRfCur.RFZoneHoldTimeS = 0.25L;
    CurSet_Show_VersionRf(P());
    EXPECT_TRUE(On(0x93D));
    EXPECT_EQ(T(0x93D), ".25");
  });
}

TEST_F(ReceiverFillers, VersionLinesAndTheVehicleToVehicleGate) {
  gPfIrRf_IRRFReceiverVehicleToVehicleComON = 1;
  gFirmwareVersion = {12, 1, 6};      // g, f, e: version 6.1.12
  gSettingsVersion = {255, 2, 0, 1};  // d, c, b, a: version 1.0.2.255
  WithPage([] {
    CurSet_Show_VersionRf(P());
    NewSet_Show_VersionGroup(P());
    EXPECT_EQ(T(IDC_RCVR_FirmwareLine), "FirmWare Version: 6.1.12");
    EXPECT_EQ(T(IDC_RCVR_VersionLine), "Group ID: xxxxx,  Settings Version: 1.0.2.255");
    EXPECT_TRUE(On(IDC_RCVR_V2VButton));
    gPfIrRf_IRRFReceiverVehicleToVehicleComON = 0;
    CurSet_Show_VersionRf(P());
    NewSet_Show_VersionGroup(P());
    EXPECT_EQ(T(IDC_RCVR_FirmwareLine), " ");
    EXPECT_FALSE(Ui_IsShown(P(), IDC_RCVR_VersionLine));
    EXPECT_FALSE(On(IDC_RCVR_V2VButton));
    EXPECT_FALSE(On(0x966));
    EXPECT_FALSE(On(0x965));
  });
}

TEST_F(ReceiverFillers, ConvertBoxFollowsTheNewFlagWhileVehicleToVehicleIsOff) {
  // No conversion feature: greyed by the conversion step, then enabled and
  // showing the New flag because vehicle-to-vehicle communication is off.
  gIrRfNew.ONOFFSettingsConvertRecVrToR = 1;
  WithPage([] {
    NewSet_Show_VersionGroup(P());
    EXPECT_TRUE(On(0x946));
    EXPECT_TRUE(Checked(0x946));
    EXPECT_EQ(Ui_ListSelected(P(), IDC_RCVR_AckPowerNew), -1);
    EXPECT_FALSE(On(IDC_RCVR_AckPowerNew));
    EXPECT_EQ(gIrRfNew.ONOFFSettingsConvertRecVrToR, 1);
  });
}

TEST_F(ReceiverFillers, UnknownPowerCodeShowsItselfAndSelectsNoEntry) {
  gPfIrRf_IRRFReceiverConvertedToZoneTransmitter = gPfIrRf_IRRFTransmitterZoneLatchCapable = 1;
  gIrRfCur.RFZoneTransmitterAckTransmit = gIrRfNew.RFZoneTransmitterAckTransmit = 7;
  WithPage([] {
    CurSet_Show_VersionRf(P());
    NewSet_Show_VersionGroup(P());
    EXPECT_EQ(T(IDC_RCVR_AckPowerCur), "7");
    EXPECT_EQ(Ui_ListSelected(P(), IDC_RCVR_AckPowerNew), -1);
    EXPECT_TRUE(On(IDC_RCVR_AckPowerNew));
    // Without the zone latch the code is not looked at.
    gPfIrRf_IRRFTransmitterZoneLatchCapable = 0;
    CurSet_Show_VersionRf(P());
    NewSet_Show_VersionGroup(P());
    EXPECT_EQ(T(IDC_RCVR_AckPowerCur), "   0 dBm");
    EXPECT_EQ(Ui_ListSelected(P(), IDC_RCVR_AckPowerNew), 0);
  });
}

TEST_F(ReceiverFillers, IrOffGreysTheIrBlockAndPedestrianOffItsZone) {
  gIrRfCur.ONOFFSettingsEnableIRTamperP = 1;
  gIrRfCur.ONOFFSettingsEnablePedAlertG = 1;
  WithPage([] {
    CurSet_Show_VersionRf(P());
    for (int id : {0x941, 0x917, 0x919, 0x91B, 0x96C, 0x96D, 0x93B, 0x923, 0x927, 0x930, 0x934}) {
      EXPECT_EQ(T(id), "N/A") << id;
      EXPECT_FALSE(On(id)) << id;
    }
    for (int id : {0x921, 0x943}) {
      EXPECT_FALSE(Checked(id)) << id;
      EXPECT_FALSE(On(id)) << id;
    }
    // The fields keep what the module said.
    EXPECT_EQ(gIrRfCur.ONOFFSettingsEnableIRTamperP, 1);
    EXPECT_EQ(gIrRfCur.ONOFFSettingsEnablePedAlertG, 1);
  });
}

}  // namespace
