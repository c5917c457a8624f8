// The "Faults" dialog: the rows and labels of each module kind, the New
// rules of the CAN and APPS rows, the write-back into a first-generation
// fault word, and the faults-log read into the data-log graph.
#include "link/link_state.h"
#include "screens/datalog/log_channels.h"
#include "screens/datalog/log_store.h"
#include "screens/speed_tuning/etc_faults.h"
#include "screens/telematics/faults_dialog.h"
#include "screens/telematics/telem_fixture.h"
#include "settings/access_settings.h"
#include "settings/ardo_settings.h"
#include "settings/irrf_settings.h"
#include "settings/module_state.h"

namespace {

class FaultsDialog : public TelemDialogTest {
 protected:
  void SetUp() override {
    TelemDialogTest::SetUp();
    gEtcFaultFlags = EtcFaultFlags{};
    gTelem_InitiateReFlashMode = 0;
    DataLog_ResetState();
  }
  static void Run(std::vector<std::function<void()>> steps) {
    for (auto& s : steps) UiTest_Then(std::move(s));
    UiTest_Then([] { UiTest_Click(IDC_FLT_Exit); });
    Faults_Dialog(0);
    EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
  }
  static void StartArdo() {
    ASSERT_TRUE(Sim_Start("ardo-gen2:gen2-115k"));
    Link_ResetState();
    gGen2Product = 1;  // as the READ of a Gen 2 module leaves it
  }
  static int LogRequests() {
    int n = 0;
    for (const auto& f : Sim_Received()) n += f.size() == 8 && f[0] == 0x65 && f[2] == 0x0F && f[3] == 0x81;
    return n;
  }
};

// The CAN 1 label of each module kind, and which rows it leaves enabled.
TEST_F(FaultsDialog, EachModuleKindShowsItsRows) {
  struct Case {
    const char* name;
    std::function<void()> set;
    std::string curLabel, newLabel;
    bool mqttEnabled, can1Enabled, apps1Enabled;
  };
  const std::vector<Case> cases = {
      {"receiver", [] {
         gPfIrRf_Gen2ExtendedDataStructureNo = 1;
         gPfIrRf_IRRFReceiverCANAndMasterSlaveCapable = 1;
         gIrRfCur.RFZoneReceiverCANFaults = 0x0024;
         gIrRfNew.RFZoneReceiverCANFaults = 0x0001;
       }, "(ID = 2, 5)", "(ID = )", false, true, false},
      {"receiver without CAN", [] { gPfIrRf_Gen2ExtendedDataStructureNo = 1; }, "(ID = 2, 3, 4, 5, 6, 7, 8)",
       "(ID = 2, 3, 4, 5, 6, 7, 8)", false, false, false},
      {"second structure", [] {
         gPfArdo_ExtendedDataStructureFlag = 2;
         gArdoCur.Xds2CAN1BigQuillFault = gArdoCur.Xds2CAN1QuillZoneFault = 1;
         gArdoCur.Xds2CAN1QuillZoneSlaveNoWFault = 3;
         gArdoNew.Xds2CAN1QuillZoneFault = 1;
         gArdoNew.Xds2CAN1QuillZoneSlaveNoWFault = 9;
       }, " - BigQuill, QuillZone Slave 3", " - QuillZone", false, true, true},
      {"first-generation word", [] { gPfTess_ElectricDeClutch = 1; }, " ", " ", false, false, true},
      {"other", [] {}, "(ID = 2, 3, 4, 5, 6, 7, 8)", "(ID = 2, 3, 4, 5, 6, 7, 8)", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pf_VisitAllFlags(gProductFeatureFlags, [](const char*, int32_t& f) { f = 0; });
    c.set();
    Run({[&c] {
      EXPECT_EQ(UiTest_Text(IDC_FLT_CurCan1Source), c.curLabel);
      EXPECT_EQ(UiTest_Text(IDC_FLT_NewCan1Source), c.newLabel);
      EXPECT_EQ(UiTest_Enabled(IDC_FLT_NewMqtt), c.mqttEnabled);
      EXPECT_EQ(UiTest_Enabled(IDC_FLT_NewCan1), c.can1Enabled);
      EXPECT_EQ(UiTest_Enabled(IDC_FLT_CurCan1), c.can1Enabled);
      EXPECT_EQ(UiTest_Enabled(IDC_FLT_NewApps1), c.apps1Enabled);
    }});
  }
}

// The New rules: un-checking an APPS row clears the summary; CAN 1 of the
// second structure names its source; CAN 2 of a CAN-pedal module loses its
// pedal faults; ReFlash is one flag.
TEST_F(FaultsDialog, NewBoxesKeepTheirRules) {
  gPfArdo_ExtendedDataStructureFlag = 2;
  gPfArdo_CANBasedApps = 1;
  gTelemNew.AppsFaultSummary = 1;
  gTelemNew.Apps2FaultON = gTelemNew.CAN1FaultON = gTelemNew.CAN2FaultON = 1;
  gArdoNew.Xds2CAN1BigQuillFault = gArdoNew.Xds2CAN1QuillZoneFault = 1;
  gArdoNew.Xds2CAN1QuillZoneSlaveNoWFault = 3;
  gArdoNew.Xds2CANAppsCANAppsFault = gArdoNew.Xds2CANAppsCANAppsInitFault = 1;
  Run({[] {
    EXPECT_EQ(UiTest_Text(IDC_FLT_NewCan2), "CAN 2 Fault - CAN Apps Init Fault, CAN Apps Fault");
    EXPECT_TRUE(UiTest_Enabled(IDC_FLT_NewCan2));
    UiTest_Click(IDC_FLT_NewApps1);  // checked: the summary stays
    EXPECT_EQ(gTelemNew.AppsFaultSummary, 1);
    UiTest_Click(IDC_FLT_NewApps2);
    EXPECT_EQ(gTelemNew.Apps2FaultON, 0);
    EXPECT_EQ(gTelemNew.AppsFaultSummary, 0);
    UiTest_Click(IDC_FLT_NewCan1);
    EXPECT_EQ(UiTest_Text(IDC_FLT_NewCan1Source), " ");
    EXPECT_EQ(gArdoNew.Xds2CAN1BigQuillFault + gArdoNew.Xds2CAN1QuillZoneFault +
                  gArdoNew.Xds2CAN1QuillZoneSlaveNoWFault, 0);
    UiTest_Click(IDC_FLT_NewCan1);
    EXPECT_EQ(UiTest_Text(IDC_FLT_NewCan1Source), " - BigQuill");
    EXPECT_EQ(gArdoNew.Xds2CAN1BigQuillFault, 1);
    UiTest_Click(IDC_FLT_NewCan2);
    EXPECT_EQ(UiTest_Text(IDC_FLT_NewCan2), "CAN 2 Fault");
    EXPECT_EQ(gArdoNew.Xds2CANAppsCANAppsFault + gArdoNew.Xds2CANAppsCANAppsInitFault, 0);
    UiTest_Click(IDC_FLT_ReFlash);
  }});
  EXPECT_EQ(gTelem_InitiateReFlashMode, 1);
  EXPECT_EQ(gTelemNew.CAN1FaultON, 1);

  // An IR/RF receiver: un-checking clears its word; checking stores nothing.
  Pf_VisitAllFlags(gProductFeatureFlags, [](const char*, int32_t& f) { f = 0; });
  gPfIrRf_Gen2ExtendedDataStructureNo = gPfIrRf_IRRFReceiverCANAndMasterSlaveCapable = 1;
  gIrRfNew.RFZoneReceiverCANFaults = 0x0014;
  Run({[] {
    UiTest_Click(IDC_FLT_NewCan1);
    UiTest_Click(IDC_FLT_NewCan1);
  }});
  EXPECT_EQ(gIrRfNew.RFZoneReceiverCANFaults, 0);
  EXPECT_EQ(gTelemNew.CAN1FaultON, 0);
}

// A first-generation word opens with its APPS bits in both columns and
// takes the New flags back at closing, with bit 8 and the diagnostics' flags.
TEST_F(FaultsDialog, FirstGenerationWordIsWrittenBack) {
  gPfArdo_ExtendedDataStructureFlag = 1;
  gPfSd_CANCapabilityFlag = 1;
  gPfAcc_ImpactSensorEnabled = 1;
  gArdo_Faults = 0x002E;  // APPS accuracy, 1 and 2, APPS 1, CAN 2
  gAccNew.AccessFaults = 0x0002;
  Run({[] {
    EXPECT_TRUE(UiTest_Checked(IDC_FLT_CurAppsAccuracy));
    EXPECT_TRUE(UiTest_Checked(IDC_FLT_NewApps1));
    EXPECT_FALSE(UiTest_Checked(IDC_FLT_NewApps2));
    EXPECT_TRUE(UiTest_Checked(IDC_FLT_NewCan2));
    EXPECT_TRUE(UiTest_Checked(IDC_FLT_NewImpactZ));
    EXPECT_TRUE(UiTest_Enabled(IDC_FLT_NewImpactXY));
    EXPECT_FALSE(UiTest_Enabled(IDC_FLT_NewMqtt));
    for (int id : {IDC_FLT_NewAppsAccuracy, IDC_FLT_NewApps1, IDC_FLT_NewApps1And2, IDC_FLT_NewApps2,
                   IDC_FLT_NewCan2, IDC_FLT_NewImpactZ, IDC_FLT_NewImpactXY})
      UiTest_Click(id);
  }});
  EXPECT_EQ(gArdo_Faults, 0x0101) << "APPS 2 and the summary bit; the rest cleared";
  EXPECT_EQ(gAccNew.AccessFaults, 0x0001);
  EXPECT_EQ(gEtcFaultFlags.Apps2, 1);
  EXPECT_EQ(gEtcFaultFlags.Apps1 + gEtcFaultFlags.AppsAccuracy + gEtcFaultFlags.Apps1And2 + gEtcFaultFlags.Can, 0);
  EXPECT_EQ(gEtcFaultFlags.ImpactXY, 1);
  EXPECT_EQ(gEtcFaultFlags.ImpactZ, 0);
}

// The faults log of 1,800 bytes comes in 21 requests and opens the
// speed-control graph on 100 samples, the speed period corrected.
TEST_F(FaultsDialog, FaultsLogOpensTheGraph) {
  StartArdo();
  gProducts = 0x04;
  std::vector<uint8_t> log(1800, 0);
  for (int s = 0; s < 100; ++s) {
    const uint16_t v = s == 0 ? 3 : s == 10 ? 0 : s == 20 ? 15 : s == 97 ? 0 : s == 98 ? 7 : 500;
    log[static_cast<size_t>(s * 18 + 8)] = static_cast<uint8_t>(v >> 8);  // channel 5
    log[static_cast<size_t>(s * 18 + 9)] = static_cast<uint8_t>(v);
    log[static_cast<size_t>(s * 18)] = static_cast<uint8_t>(s);  // channel 1 low byte 0
  }
  Sim_SetFaultLog(log);
  std::string graph;
  Run({[] { UiTest_Click(IDC_FLT_GetLog); }, [&graph] {
         graph = UiTest_Caption();
         UiTest_Key(UiKey_Escape);
       }});
  EXPECT_EQ(graph.rfind("Data Log Graph", 0), 0u) << graph;
  EXPECT_EQ(LogRequests(), 21);
  EXPECT_EQ(LogSampleCount, 100);
  EXPECT_EQ(LogSamples(2, 1), 0x0100);
  EXPECT_EQ(LogSamples(1, 5), 10);
  EXPECT_EQ(LogSamples(11, 5), 10);
  EXPECT_EQ(LogSamples(21, 5), 15);
  EXPECT_EQ(LogSamples(98, 5), 0xFFFF);
  EXPECT_EQ(LogSamples(99, 5), 0xFFFF) << "a low value in the last 4 % keeps the sample before";
  EXPECT_EQ(gLogSelArdo_Apps1In, 1);
  EXPECT_EQ(gLogKindOpt[kLogArdo], 0);
  EXPECT_TRUE(Msg_Recorded().empty());
}

// What ends a faults-log read: no log, a short first reply, a later block
// that does not come; surplus words are dropped.
TEST_F(FaultsDialog, FaultsLogFailuresOpenNoGraph) {
  struct Case {
    const char* name;
    std::function<void()> set;
    int requests;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"n = 0", [] { Sim_SetFaultLog({}); }, 1, kFaultLogUnsupported},
      {"short first reply", [] { Sim_SetFaultLog(std::vector<uint8_t>(18, 1), 1234); }, 1,
       "No Valid Data is Availble/No Data has been Stored.   1,234"},
      {"block 4 silent", [] { Sim_InjectFault(SimFault_Silence, 4, 3); }, 6, kFaultLogNotReceived},
      {"block 20 short", [] { Sim_SetFaultLog(std::vector<uint8_t>(1790, 1), 1800); }, 20, kFaultLogNotReceived},
      {"no product", [] { gProducts = 0; }, 21,
       "Please load Settings from ECM by Clicking the 'Read' Button on the Main Screen. Then Retreive Faults Log "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartArdo();
    gProducts = 0x04;
    Msg_ResetRecorder();
    c.set();
    Run({[] { UiTest_Click(IDC_FLT_GetLog); }});
    EXPECT_EQ(LogRequests(), c.requests);
    ASSERT_FALSE(Msg_Recorded().empty());
    EXPECT_EQ(Msg_Recorded().back().text, c.message);
  }

  // More bytes than the log holds: the words beyond n / 2 are dropped.
  StartArdo();
  gProducts = 0;
  Msg_ResetRecorder();
  Sim_SetFaultLog(std::vector<uint8_t>(64, 2), 33);
  Run({[] { UiTest_Click(IDC_FLT_GetLog); }});
  EXPECT_EQ(FaultLogWords.size(), 17u) << "n / 2 = 16.5 rounds to 16 words (entry 0 unused)";
  EXPECT_EQ(LogSampleCount, 1);
}

}  // namespace
