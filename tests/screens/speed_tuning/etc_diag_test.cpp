// The throttle diagnostics dialogs: the Gen 2 dialog's fault boxes per
// module variant and what a click writes, its calibration and speed fields,
// the first-generation dialog, and the faults log read against the
// simulator with its failures.
#include <string>
#include <vector>

#include "screens/datalog/log_channels.h"
#include "screens/datalog/log_store.h"
#include "screens/speed_tuning/etc_diag.h"
#include "screens/speed_tuning/etc_faults.h"
#include "screens/speed_tuning/tuning_fixture.h"
#include "settings/access_settings.h"
#include "settings/module_state.h"
#include "settings/telematics_settings.h"

namespace {

// Gives Run an opener with an int result. The 0 carries no meaning; the tests judge the dialog by
// its controls and by the globals it writes.
int OpenGen2(UiHandle owner) {
  Gen2Etc_Diag_Dlg(owner);
  return 0;
}
int OpenGen1(UiHandle owner) {
  Etc_Diag_Dlg(owner);
  return 0;
}

class EtcDiag : public TuningTest {
 protected:
  // The tests with loops also call this between cases, since the framework runs it just once per
  // test. Those loops clear the feature flags themselves right afterwards.
  void SetUp() override {
    TuningTest::SetUp();
    gEtcFaultFlags = {};
    gTelemNew = TelematicsSettings{};
    gAccNew = AccessCtrlSettings{};
    gArdo_Faults = 0;
    gGen2Product = 1;
    gIdleApps1V = 0.5L;
    gWOTApps1V = 4.5L;
  }
};

// The state of one box after the dialog opened.
struct BoxState {
  int id;
  bool enabled, checked;
  const char* caption;  // nullptr: not checked
};

struct Variant {
  const char* name;
  // A plain function pointer, so a setup lambda can't capture anything and works through the
  // globals alone. It runs after the reset and names only what its variant needs.
  void (*setup)();
  std::vector<BoxState> boxes;
};

// One box id stands for different faults from variant to variant: 0x5E5 is battery voltage, impact
// Z or ozCAN. Caption and tick are therefore checked together, and a new variant needs its own
// list of boxes.
TEST_F(EtcDiag, Gen2FaultBoxesFollowTheModuleVariant) {
  const Variant variants[] = {
      {"Gen 2 ETC",
       [] {
         gPfArdo_Gen2ETC = 1;
         gPfArdo_ExtendedDataStructureFlag = 1;
         // Bits 0, 5, 10, 11 and 12 are set. Bit 0 ticks 0x5E2, bit 5 ticks 0x5E6 and bit 12 ticks
         // 0x5EB, while 0x5E5 stays empty because its bit is not among them.
         gArdo_Faults = 0x1C21;  // APPS2, bit 5 (DC/DC without CAN), the three encoder bits
       },
       {{0x5E2, true, true, "APPS2 Fault"}, {0x5E6, true, true, "DC/DC Converter Voltage Lo/Hi"},
        {0x610, false, false, nullptr}, {0x5EB, true, true, "Encoder Index Position Fault"},
        {0x5E5, true, false, "Battery Voltage Low/High"}}},
      {"Gen 2 ETC with CAN: bit 5 is the CAN fault",
       [] {
         gPfArdo_Gen2ETC = 1;
         gPfSd_CANCapabilityFlag = 1;
         gArdo_Faults = 0x0020;
       },
       {{0x610, true, true, "CAN Fault"}, {0x5E6, true, false, nullptr}}},
      {"impact sensor",
       [] {
         gPfAcc_ImpactSensorEnabled = 1;
         // Bit 0 of the access word ticks 0x5E6. Its neighbour 0x5E5 belongs to bit 1 and must
         // stay empty.
         gAccNew.AccessFaults = 0x0001;
       },
       {{0x5E6, true, true, "Impact Sensor X-Y Fault"}, {0x5E5, true, false, "Impact Sensor Z Fault"},
        {0x5E7, false, false, nullptr}, {0x5E2, true, false, "APPS2 Fault"}}},
      {"telematics, first structure",
       [] {
         gPfArdo_ExtendedDataStructureFlag = 1;
         // The first structure shows this fault in box 0x5E3, the second in 0x5E2, so a box id
         // can't be carried over from one structure to the other.
         gTelemNew.Apps1FaultON = 1;
       },
       {{0x5E3, true, true, "Apps 1 Fault"}, {0x5E2, true, false, "Apps 2 Fault"},
        {0x5E1, true, false, "Apps 1 and 2 Fault"}, {0x5E4, true, false, "APPS Accuracy Fault"},
        {0x5E5, false, false, nullptr}, {0x5EA, false, false, nullptr}, {0x5EB, false, false, nullptr}}},
      {"telematics, second structure",
       [] {
         gPfArdo_ExtendedDataStructureFlag = 2;
         gTelemNew.CAN1FaultON = gTelemNew.SoftImpactZFaultON = 1;
       },
       {{0x5E5, true, true, "ozCAN Fault"}, {0x5E6, true, false, "CAN Fault"},
        {0x5EA, true, true, "Soft Impact Z Fault"}, {0x5E3, true, false, "Apps 1 and 2 Fault"},
        {0x5E1, true, false, "Apps 2 Fault"}, {0x5EB, false, false, nullptr}}},
      {"particulate filter: the APPS boxes are off",
       [] {
         gPfArdo_Gen2ETC = 1;
         gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF = 1;
         // The low four bits are on, among them bit 3, which belongs to box 0x5E4. An empty box
         // here is thus the work of the filter variant and not of a clear fault word.
         gArdo_Faults = 0x000F;
       },
       {{0x5E1, false, false, nullptr}, {0x5E4, false, false, nullptr}, {0x610, true, false, nullptr}}},
      {"gate closed",
       [] {
         gGen2Product = 0;
         // Every fault bit is on, so the empty boxes can only come from the closed gate.
         gArdo_Faults = 0xFFFF;
       },
       {{0x5E2, false, false, nullptr}, {0x5EB, false, false, nullptr}, {0x5EC, false, false, nullptr}}},
  };
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.name);
    SetUp();
    // Without this the features of the previous variant would stay on and mix with those the next
    // setup turns on.
    gProductFeatureFlags = ProductFeatureFlags{};
    v.setup();
    Run(OpenGen2, {[&] {
      for (const BoxState& b : v.boxes) {
        SCOPED_TRACE(b.id);
        EXPECT_EQ(UiTest_Enabled(b.id), b.enabled);
        EXPECT_EQ(UiTest_Checked(b.id), b.checked);
        if (b.caption) {
          EXPECT_EQ(UiTest_Text(b.id), b.caption);
        }
      }
      UiTest_Click(IDC_G2E_Exit);
    }});
  }
}

TEST_F(EtcDiag, Gen2ClickWritesTheFieldOfTheVariant) {
  struct Case {
    const char* what;
    int32_t xds, gen2Etc, impact;
    int box;
    // Reads the one bit or field the click should change, as 0 or 1. In the bit 3 row the box
    // shows a telematics copy, yet the write has to land in the fault word.
    std::function<int32_t()> field;
  } const cases[] = {
      {"fault word bit 12", 1, 1, 0, 0x5EB, [] { return (gArdo_Faults >> 12) & 1; }},
      {"fault word bit 0", 1, 1, 0, 0x5E2, [] { return gArdo_Faults & 1; }},
      {"fault word bit 3 (first structure, telematics copies shown)", 1, 0, 0, 0x5E4,
       [] { return (gArdo_Faults >> 3) & 1; }},
      {"access bit 1", 0, 0, 1, 0x5E5, [] { return (gAccNew.AccessFaults >> 1) & 1; }},
      {"telematics APPS 1 fault", 2, 0, 0, 0x5E2, [] { return gTelemNew.Apps1FaultON; }},
      {"telematics impact Z fault", 2, 0, 0, 0x5E8, [] { return gTelemNew.ImpactZFaultON; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    gProductFeatureFlags = ProductFeatureFlags{};
    gPfArdo_ExtendedDataStructureFlag = c.xds;
    gPfArdo_Gen2ETC = c.gen2Etc;
    gPfAcc_ImpactSensorEnabled = c.impact;
    Run(OpenGen2, {[&] {
      UiTest_Click(c.box);
      EXPECT_EQ(c.field(), 1);
      UiTest_Click(c.box);
      EXPECT_EQ(c.field(), 0);
      // The third click leaves the fault on, so that the count after the exit has exactly one to
      // find. A click that also set a neighbouring fault would make it more.
      UiTest_Click(c.box);
      UiTest_Click(IDC_G2E_Exit);
    }});
    EXPECT_EQ(EtcFault_CountOn(EtcFaultSet::Gen2), 1);
  }
  // Turning the CAN 1 fault off clears the CAN 1 module faults as well.
  SetUp();
  gProductFeatureFlags = ProductFeatureFlags{};
  gPfArdo_ExtendedDataStructureFlag = 2;
  gTelemNew.CAN1FaultON = 1;
  // All three start at 1, so the zero sum at the end shows that each of them was cleared.
  gArdoNew.Xds2CAN1BigQuillFault = gArdoNew.Xds2CAN1QuillZoneFault = gArdoNew.Xds2CAN1QuillZoneSlaveNoWFault = 1;
  Run(OpenGen2, {[] {
    // The box opens ticked from the stored flag, so this single click turns the fault off. Escape
    // afterwards does not bring it back.
    UiTest_Click(0x5E5);
    UiTest_Key(UiKey_Escape);
  }});
  EXPECT_EQ(gTelemNew.CAN1FaultON, 0);
  EXPECT_EQ(gArdoNew.Xds2CAN1BigQuillFault + gArdoNew.Xds2CAN1QuillZoneFault +
                gArdoNew.Xds2CAN1QuillZoneSlaveNoWFault,
            0);
}

TEST_F(EtcDiag, Gen2CalibrationAndSpeedFieldsStoreTheirLimits) {
  gPfArdo_Gen2ETC = 1;
  gArdo_PulleyDiameter = 2;
  // The dialog replaces 0 by 50 steps. At 200 steps a turn that is a quarter turn, hence the 25.00
  // expected below.
  gArdo_WOTSteps = 0;
  gArdo_StepperMotorIndexSpeed = 200;
  gArdo_StepperMotorStartSpeed = 100;
  gArdo_StepperMotorMaxSpeed = 800;
  gArdo_NumberOfStepperMotorAcceleratonSteps = 8;
  gArdo_MicroStepping0FullStep112Step214StepAnd3 = 2;
  Run(OpenGen2, {[] {
    EXPECT_EQ(UiTest_Text(0x5F2), "25.00");  // 0 steps open as 50
    EXPECT_EQ(UiTest_Text(0x5EF), "2.0000");
    EXPECT_TRUE(UiTest_Checked(0x5FB));       // 1/4 step
    EXPECT_EQ(UiTest_Text(0x607), "200.00");  // (200 / 200) / (1 / 200)
    UiTest_Type(0x5EF, "20");
    EXPECT_EQ(UiTest_Text(0x5EF), "15.0000");
    // Read while the dialog is still open: the limit of 15 is stored as soon as the entry is
    // corrected, not on exit.
    EXPECT_EQ(gArdo_PulleyDiameter, 15);
    // An entry in 0x608 rewrites two other boxes. The acceleration steps in 0x60D go from the
    // stored 8 to 16, and the start speed in 0x60A goes from 100 to 400.
    UiTest_Type(0x608, "25");
    EXPECT_EQ(UiTest_Text(0x60D), "16");
    EXPECT_EQ(UiTest_Text(0x60A), "400");
    // The lower limit for the acceleration steps is 1. The start speed set by the previous entry
    // stays at 400, as the checks after the run confirm.
    UiTest_Type(0x60D, "0");
    EXPECT_EQ(UiTest_Text(0x60D), "1");
    EXPECT_FALSE(UiTest_Enabled(0x613));  // no idle switch
    // Selects full step, which takes the stored value from 2 to 0.
    UiTest_Click(0x5FD);
    UiTest_Click(IDC_G2E_Exit);
  }});
  EXPECT_EQ(gArdo_NumberOfStepperMotorAcceleratonSteps, 1);
  EXPECT_EQ(gArdo_StepperMotorStartSpeed, 400);
  EXPECT_EQ(gArdo_MicroStepping0FullStep112Step214StepAnd3, 0);
}

// Besides the pictures this checks the idle switch fields. Looks 0 and 1 both have the feature,
// but only look 1 has the setting turned on, and only there does 0x613 show a voltage.
TEST_F(EtcDiag, Gen2ShotsOfItsThreeLooks) {
  for (int look = 0; look < 3; ++look) {
    SetUp();
    gProductFeatureFlags = ProductFeatureFlags{};
    if (look == 0) {
      gPfArdo_Gen2ETC = gPfArdo_IdleSwitch = 1;
      gPfArdo_ExtendedDataStructureFlag = 1;
      gArdo_PulleyDiameter = 2;
      gArdo_WOTSteps = 60;
      gArdo_Faults = 0x0402;
    } else if (look == 1) {
      gPfArdo_ExtendedDataStructureFlag = 2;
      gPfArdo_IdleSwitch = 1;
      gArdo_EtcAcceleratorPedalIdleSwitchEnabled = 1;
      gArdo_IdleSwitchTransitionV = 1.25L;
      gTelemNew.ImpactXYFaultON = 1;
    } else {
      gGen2Product = 0;
    }
    UiTest_SetShotName(std::string("EtcDiag.Gen2-") + (look == 0 ? "Gen2Etc" : look == 1 ? "Telematics" : "Closed"));
    Run(OpenGen2, {[=] {
      EXPECT_EQ(UiTest_Text(0x613), look == 1 ? "1.250" : "N/A");
      EXPECT_EQ(UiTest_Enabled(0x611), look == 1);
      // The log button depends on the Gen 2 gate alone here: it is on in both open looks and off
      // in the closed one.
      EXPECT_EQ(UiTest_Enabled(IDC_G2E_FaultsLog), look != 2);
      UiTest_Click(IDC_G2E_Exit);
    }});
  }
}

TEST_F(EtcDiag, FirstGenerationFaultsAndCalibration) {
  gPfArdo_Velomance = gPfArdo_ETC = 1;
  gArdo_Faults = 0x00A1;  // APPS2, bit 5 (motor index), bit 7 (encoder)
  gArdo_PulleyDiameter = 3;
  gArdo_WOTSteps = 120;
  Run(OpenGen1, {[] {
    EXPECT_EQ(UiTest_Caption(), "Electronic Throttle Control Diagnostics and Initial Calibration");
    EXPECT_TRUE(UiTest_Checked(0x690));
    EXPECT_TRUE(UiTest_Checked(0x68B));
    // Without the encoder-fault feature its box is off, bit 7 cleared and
    // its flag no longer counted.
    EXPECT_FALSE(UiTest_Enabled(0x6A3));
    // The opening itself changes the stored word: 0x00A1 loses bit 7 and becomes 0x0021 before
    // anything is clicked.
    EXPECT_EQ(gArdo_Faults, 0x0021);
    EXPECT_EQ(gEtcFault_Encoder, 0);
    EXPECT_EQ(UiTest_Text(0x698), "60.00");  // 120 double steps at 400 a turn
    UiTest_Click(0x68D);                     // Motor Fault, bit 6
    EXPECT_EQ(gEtcFault_Motor, 1);
    UiTest_Type(0x695, "0");  // an arm travel of 0: a fifteenth of the pulley
    EXPECT_EQ(UiTest_Text(0x698), "7.00");
    UiTest_Key(UiKey_Escape);
  }});
  EXPECT_EQ(gArdo_Faults, 0x0061);
  // Bits 0 and 5 from the start plus bit 6 from the click make three. The cleared encoder bit is
  // not counted.
  EXPECT_EQ(EtcFault_CountOn(EtcFaultSet::FirstGen), 3);
  EXPECT_EQ(gArdo_EtcIncreasedPedalRange, 1);
}

// ---- The faults log against the simulator ----

class EtcFaultsLog : public EtcDiag {
 protected:
  void SetUp() override {
    EtcDiag::SetUp();
    Start("ardo-gen2");
    gGen2Product = 1;
    gProductFeatureFlags = ProductFeatureFlags{};
    gPfArdo_ExtendedDataStructureFlag = 2;
    // Product bit 2 alone, so a successful read opens one graph.
    gProducts = 1 << 2;
    // Comes after Start, so that the list of requests holds only what the test itself causes.
    Sim_ClearReceived();
  }
  // The faults-log requests the simulator received.
  static std::vector<std::vector<uint8_t>> LogRequests() {
    std::vector<std::vector<uint8_t>> out;
    for (const auto& f : Sim_Received())
      if (f.size() >= 8 && f[2] == 0x0F && f[3] == 0x81) out.push_back(f);
    return out;
  }
};

// 1800 bytes are 100 samples of 9 channels with 2 bytes each.
TEST_F(EtcFaultsLog, A1800ByteLogIsReadInFirstTripleAndSingleBlocks) {
  std::vector<uint8_t> log(1800, 0);
  const auto put = [&](int sample, int channel, uint16_t v) {  // 1-based
    // Sample 10, channel 5 gives (9 * 9 + 4) * 2 = 170. The value goes in high byte first, and the
    // 1-based numbers match those LogSamples takes.
    const size_t at = static_cast<size_t>(((sample - 1) * 9 + channel - 1) * 2);
    log[at] = static_cast<uint8_t>(v >> 8);
    log[at + 1] = static_cast<uint8_t>(v);
  };
  // Fills channel 5 with an ordinary value, so that only the samples overwritten below call for a
  // correction.
  for (int s = 1; s <= 100; ++s) put(s, 5, 500);
  put(1, 5, 321);  // the first sample's channel 5
  put(10, 5, 3);   // early: becomes 10
  put(97, 5, 0);   // last 5 %: becomes 0xFFFF
  put(98, 5, 3);   // last 5 %: becomes the first sample's value
  put(100, 9, 0xBEEF);
  Sim_SetFaultLog(log);
  int graphs = 0;
  // Queued before the call because the graph opens inside it, and the step has to close that
  // window before the call can return.
  UiTest_Then([&] {
    ++graphs;
    EXPECT_EQ(UiTest_Caption().empty(), false);
    UiTest_Key(UiKey_Escape);
  });
  EXPECT_TRUE(EtcFaultsLog_Retrieve(0));
  EXPECT_EQ(graphs, 1);
  const auto req = LogRequests();
  // The first block brings 32 bytes and 18 triples bring 18 * 96 = 1728, which makes 1760. The
  // remaining 40 bytes need two singles, a full block and one with 8 bytes of data.
  ASSERT_EQ(req.size(), 21u);  // 1 + 18 triples + 2 singles
  EXPECT_EQ(req[0], (std::vector<uint8_t>{0x65, 0, 0x0F, 0x81, 3, 0, 0, 1}));
  EXPECT_EQ(req[1], (std::vector<uint8_t>{0x65, 0, 0x0F, 0x81, 3, 0, 32, 3}));
  EXPECT_EQ(req[19], (std::vector<uint8_t>{0x65, 0, 0x0F, 0x81, 3, 0x06, 0xE0, 1}));  // 1760
  EXPECT_EQ(LogSampleCount, 100);
  // The last channel of the last sample sits at bytes 1798 and 1799, so this fails if the short
  // final block is lost.
  EXPECT_EQ(LogSamples(100, 9), 0xBEEF);
  EXPECT_EQ(LogSamples(10, 5), 10);
  EXPECT_EQ(LogSamples(97, 5), 0xFFFF);
  EXPECT_EQ(LogSamples(98, 5), 321);
  EXPECT_EQ(gLogSelArdo_Apps1In, 1);
  EXPECT_EQ(gLogSelArdo_SpeedHz, 1);
  EXPECT_EQ(gLogSampleCountReal, 1);
}

TEST_F(EtcFaultsLog, OneGraphPerProductPresentOrTheReadMessage) {
  struct Case {
    int32_t products;
    int graphs;
    const char* message;
  } const cases[] = {
      {(1 << 1) | (1 << 2), 2, nullptr},
      {1 << 1, 1, nullptr},
      {0, 0,
       "Please load Settings from ECM by Clicking the 'Read' Button on the Main Screen. Then Retreive Faults Log "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.products);
    gProducts = c.products;
    Msg_ResetRecorder();
    int graphs = 0;
    // Queues one closing step for each graph expected, since every graph needs its own Escape. The
    // counter then shows how many of them really ran.
    for (int k = 0; k < c.graphs; ++k) UiTest_Then([&] {
        ++graphs;
        UiTest_Key(UiKey_Escape);
      });
    EtcFaultsLog_Retrieve(0);
    EXPECT_EQ(graphs, c.graphs);
    ASSERT_EQ(Msg_Recorded().size(), c.message ? 1u : 0u);
    if (c.message) {
      EXPECT_EQ(Msg_Recorded()[0].text, c.message);
    }
  }
}

TEST_F(EtcFaultsLog, EachFailureGivesItsMessage) {
  struct Case {
    const char* what;
    std::function<void()> setup;
    // In the short-reply row the simulator holds 20 bytes but is given the number 1234, and the
    // message must quote that 1,234.
    const char* message;
    // Log requests sent before giving up. 1 means the first reply was enough to stop; silence
    // strikes after reading has begun, so that row expects 7.
    size_t requests;
  } const cases[] = {
      {"structure generation 0",
       [] {
         Start("ardo-gen2-s0");
         gGen2Product = 1;
       },
       "The Connected ECM/Contol Module Does Not Support Faults Logs", 1},
      {"total 0", [] { Sim_SetFaultLog({}); }, "The Connected ECM/Contol Module Does Not Support Faults Logs", 1},
      {"first reply under 32 bytes", [] { Sim_SetFaultLog(std::vector<uint8_t>(20, 1), 1234); },
       "No Valid Data is Availble/No Data has been Stored.   1,234", 1},
      {"silence on a middle block", [] { Sim_InjectFault(SimFault_Silence, 5, kSimFaultAlways); },
       "The Requested Data was not Received - Check all Corvan Cables & Retry", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    // Runs after SetUp, which starts the simulator again and would undo it, and before the two
    // clears, so that neither list holds anything from the setup.
    c.setup();
    Sim_ClearReceived();
    Msg_ResetRecorder();
    EXPECT_FALSE(EtcFaultsLog_Retrieve(0));
    ASSERT_FALSE(Msg_Recorded().empty());
    // Only the last message is compared, so others may come before it.
    EXPECT_EQ(Msg_Recorded().back().text, c.message);
    EXPECT_EQ(Msg_Recorded().back().flags & MsgBox_IconInformation, unsigned{MsgBox_IconInformation});
    EXPECT_EQ(LogRequests().size(), c.requests);
  }
}

}  // namespace
