// The CAN bus analysis screen against a simulated BigQuill: the caption and
// table of the CAN type, the VIN read at opening, a live sample every
// 0.25 s, and how the loop ends: a failed or short sample, no module, a
// silent VIN request, and the screen closed during the wait.
#include "screens/telematics/can_analysis.h"

#include "link/link_state.h"
#include "link/module_identity.h"
#include "platform/sys/clock.h"
#include "telem_fixture.h"

namespace {

constexpr UiColor kRed = Ui_Rgb(255, 0, 0);
constexpr UiColor kGreen = Ui_Rgb(0, 255, 0);

int Requests(uint8_t cmdSub) {
  int n = 0;
  for (const auto& f : Sim_Received())
    if (f.size() > 3 && f[0] == 0xBF && f[2] == (cmdSub == 0x80 ? 0x0F : 0x41) && f[3] == cmdSub) ++n;
  return n;
}
int Samples() { return Requests(0x01); }
UiColor SquareOf(int id) { return Ui_GetBackground(Ui_ActiveDialog(), id); }
std::string Value(CanValueRow r) { return UiTest_Text(IDC_CANA_Value + r); }
std::string State(CanStatusRow r) { return UiTest_Text(IDC_CANA_Status + r); }
void NextPass() { UiTest_AdvanceMs(250); }

// A live sample (54 data bytes): engine speed raw 1000, coolant raw 90,
// seat belt buckled, gear 3, and the given format byte.
std::vector<uint8_t> Sample(uint16_t engine = 1000, uint8_t formatByte = 0) {
  std::vector<uint8_t> d(54, 0);
  d[11 - 5] = static_cast<uint8_t>(engine);
  d[12 - 5] = static_cast<uint8_t>(engine >> 8);
  d[5 - 5] = 90;
  d[23 - 5] = formatByte;
  d[49 - 5] = 1;
  d[52 - 5] = 3;
  return d;
}
// The CAN-analysis reply: format byte at frame 23, the VIN from 59.
std::vector<uint8_t> VinReply(const std::string& vin, uint8_t formatByte = 0) {
  std::vector<uint8_t> d(86, 0);
  d[23 - 5] = formatByte;
  for (size_t k = 0; k < vin.size(); ++k) d[59 - 5 + k] = static_cast<uint8_t>(vin[k]);
  return d;
}

class CanAnalysisScreen : public TelemDialogTest {
 protected:
  void SetUp() override {
    TelemDialogTest::SetUp();
    ASSERT_TRUE(Sim_Start("bigquill-complete:gen2"));
    Link_ResetState();
    EcmIdTable_Init();
    gCorvanHighSpeed = 1;
    gCanAnalysisFormatByte = 0;
    Seed(Sample(), VinReply("1ABCD-EFGH/JKLMNPRS"));
    Sim_ClearReceived();
  }
  static void Seed(const std::vector<uint8_t>& sample, const std::vector<uint8_t>& vin) {
    Sim_SetBlock(0xBF, 0x41, 0x01, sample);
    Sim_SetBlock(0xBF, 0x41, 0x20, vin);
  }
  static void Run(std::vector<std::function<void()>> steps) {
    for (auto& s : steps) UiTest_Then(std::move(s));
    UiTest_Then([] { UiTest_Click(IDC_CANA_Exit); });
    CanAnalysis_Dialog(0);
    EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
  }
};

TEST_F(CanAnalysisScreen, CaptionAndTableFollowTheNewCanType) {
  struct Case {
    int32_t generic, j1939, gmlan, ford;
    const char* caption;
    const char* engine;  // raw 1000
    const char* vin;
  };
  const Case cases[] = {
      {0, 0, 0, 0, "CAN Bus Analysis - Generic CAN", "3125.000", "1-ABCD-EFGH-JKLM-NPRS"},
      {1, 1, 0, 0, "CAN Bus Analysis - Generic CAN", "3125.000", "1-ABCD-EFGH-JKLM-NPRS"},
      {0, 1, 0, 1, "CAN Bus Analysis - SAE J1939  ", "125.000", "1-ABCD-EFGH-JKLM-NPRS"},
      {0, 0, 1, 1, "CAN Bus Analysis - HS GMLAN   ", "250.000", "11-ABCD-EFGH-JKLM-NPRS"},
      {0, 0, 0, 1, "CAN Bus Analysis - Ford CAN   ", "0.000", "1-ABCD-EFGH-JKLM-NPRS"},
  };
  for (const Case& c : cases) {
    gTelemNew = TelematicsSettings{};
    gTelemNew.CANGenericSelected = c.generic;
    gTelemNew.CANSAEJ1939Selected = c.j1939;
    gTelemNew.CANHSGMLANSelected = c.gmlan;
    gTelemNew.CANFordSelected = c.ford;
    Run({[&c] {
           EXPECT_EQ(UiTest_Caption(), c.caption);
           EXPECT_EQ(std::string(c.caption).size(), 30u);
           EXPECT_EQ(UiTest_Text(IDC_CANA_Vin), c.vin);
           EXPECT_EQ(SquareOf(IDC_CANA_VinSquare), kGreen);
           NextPass();
         },
         [&c] {
           EXPECT_EQ(Value(CanV_EngineSpeed), c.engine) << c.caption;
           EXPECT_EQ(State(CanS_FuelLine), "N/A");
         }});
    EXPECT_EQ(gTelemNew.CANGenericSelected, c.generic | (c.j1939 | c.gmlan | c.ford ? 0 : 1))
        << "Generic is chosen when no type is";
  }
}

// The rows of a sample; the VIN reply's format byte 1 chooses the Generic
// engine-speed scale, a later sample's byte does not reload it.
TEST_F(CanAnalysisScreen, ASampleFillsTheRowsEveryQuarterSecond) {
  Seed(Sample(1000, 0), VinReply("1ABCD-EFGH/JKLMNPRS", 1));
  static int n = 0;
  static uint64_t t0 = 0;
  Run({[] {
         EXPECT_EQ(Requests(0x80), 1);
         EXPECT_EQ(Requests(0x20), 1);
         NextPass();
       },
       [] {
         n = Samples();
         EXPECT_GE(n, 1);
         EXPECT_EQ(Value(CanV_EngineSpeed), "125.000");
         EXPECT_EQ(SquareOf(IDC_CANA_Square + CanV_EngineSpeed), kGreen);
         EXPECT_EQ(Value(CanV_CoolantTemp), "40.000");
         EXPECT_EQ(Value(CanV_SteeringAngle), "0.000");
         EXPECT_EQ(SquareOf(IDC_CANA_Square + CanV_SteeringAngle), kRed);
         EXPECT_EQ(State(CanS_SeatBelt), "Buckled");
         EXPECT_EQ(State(CanS_Gear), "F 03");
         EXPECT_EQ(State(CanS_SeatSwitch), "OFF");
         Sim_SetBlock(0xBF, 0x41, 0x01, Sample(2000, 0));
         t0 = Sys_MonotonicMs();
       },
       [] {}, [] {}, [] {}, [] {},
       [] {
         EXPECT_EQ(Value(CanV_EngineSpeed), "250.000");
         // One sample per 0.25 s of the clock, whatever the steps between.
         const double expected = static_cast<double>(Sys_MonotonicMs() - t0) / 250;
         EXPECT_NEAR(Samples() - n, expected, 1.0);
         EXPECT_GE(Samples() - n, 4);
       }});
  EXPECT_EQ(gCanAnalysisFormatByte, 0) << "the last sample's byte is remembered";
}

TEST_F(CanAnalysisScreen, NoModulePaintsEverySquareRedAndSendsNoVinRequest) {
  Sim_InjectFault(SimFault_Silence, 1, kSimFaultAlways);
  Run({[] {
         EXPECT_EQ(Requests(0x80), 3) << "the link's three attempts";
         EXPECT_EQ(Requests(0x20), 0);
         for (int r = 0; r < kCanValueRows; ++r) {
           EXPECT_EQ(SquareOf(IDC_CANA_Square + r), kRed) << r;
           EXPECT_EQ(UiTest_Text(IDC_CANA_Square + r), " ");
         }
         EXPECT_EQ(SquareOf(IDC_CANA_VinSquare), kRed);
         NextPass();
       },
       [] {
         EXPECT_EQ(Samples(), 3) << "the first sample failed";
         UiTest_AdvanceMs(2000);
       },
       [] {
         EXPECT_EQ(Samples(), 3) << "nothing more is sent";
         EXPECT_EQ(Value(CanV_EngineSpeed), "");
       }});
  EXPECT_FALSE(Msg_Recorded().empty()) << "the link reports the silence";
}

// A presence check that fails while the module then answers: values arrive
// and every square stays red.
TEST_F(CanAnalysisScreen, AfterAFailedPresenceCheckSamplesShowOnRed) {
  Sim_InjectFault(SimFault_Silence, 1, 3);
  Run({[] {
         EXPECT_EQ(Requests(0x20), 0);
         NextPass();
       },
       [] {
         EXPECT_GE(Samples(), 1);
         EXPECT_EQ(Value(CanV_CoolantTemp), "40.000");
         EXPECT_EQ(State(CanS_SeatBelt), "Buckled");
         for (int r = 0; r < kCanValueRows; ++r) EXPECT_EQ(SquareOf(IDC_CANA_Square + r), kRed) << r;
       }});
}

TEST_F(CanAnalysisScreen, ASilentVinRequestLeavesAnEmptyBoxOnRed) {
  Sim_InjectFault(SimFault_Silence, 2, 3);
  Run({[] {
         EXPECT_EQ(Requests(0x20), 3);
         EXPECT_EQ(UiTest_Text(IDC_CANA_Vin), "");
         EXPECT_EQ(SquareOf(IDC_CANA_VinSquare), kRed);
         NextPass();
       },
       [] {
         EXPECT_GE(Samples(), 1) << "the loop runs";
         EXPECT_EQ(SquareOf(IDC_CANA_Square + CanV_CoolantTemp), kGreen);
       }});
}

// A failed sample after good ones keeps the last rows and ends the loop; so
// does a reply too short for the rows (53 data bytes), and a short reply on
// the wire. Each is said once: a failed exchange by the link, a sample too
// short for the rows by the screen.
TEST_F(CanAnalysisScreen, AFailedOrShortSampleEndsTheLoopWithTheLastRows) {
  struct Case {
    const char* what;
    std::function<void()> fail;
    int samplesAfter;  // requests the failing pass sends
    const char* said;  // the message of the screen's own, or nullptr
  };
  const Case cases[] = {
      {"silence", [] { Sim_InjectFault(SimFault_Silence, 1, kSimFaultAlways); }, 3, nullptr},
      {"short reply", [] { Sim_InjectFault(SimFault_ShortReply, 1, kSimFaultAlways); }, 3, nullptr},
      {"53 data bytes", [] { Sim_SetBlock(0xBF, 0x41, 0x01, std::vector<uint8_t>(53, 0)); }, 1,
       "CAN Bus data could not be read from the ECM"},
  };
  for (const Case& c : cases) {
    Sim_ClearFaults();
    Seed(Sample(), VinReply("1ABCDEFGHJKLMNPRS"));
    Sim_ClearReceived();
    Msg_ResetRecorder();
    static int n = 0;
    Run({[] { NextPass(); }, [] { NextPass(); },
         [&c] {
           n = Samples();
           EXPECT_GE(n, 2);
           c.fail();
           NextPass();
         },
         [] { UiTest_AdvanceMs(2000); },
         [&c] {
           EXPECT_EQ(Samples(), n + c.samplesAfter) << c.what;
           EXPECT_EQ(Value(CanV_CoolantTemp), "40.000") << c.what << ": the last rows stay";
           EXPECT_EQ(SquareOf(IDC_CANA_Square + CanV_CoolantTemp), kGreen) << c.what;
         }});
    ASSERT_EQ(Msg_Recorded().size(), 1u) << c.what << ": said once";
    if (c.said != nullptr) EXPECT_EQ(Msg_Recorded()[0].text, c.said);
  }
}

// The demo telematics modules answer the live sample the screen reads: it
// polls on, every row the CAN type provides on green, the state rows read.
TEST_F(CanAnalysisScreen, TheDemoModulesAnswerEveryPoll) {
  for (const char* profile : {"quillmini-complete", "bigquill-complete"}) {
    SCOPED_TRACE(profile);
    Sim_Stop();
    ASSERT_TRUE(Sim_Start(std::string(profile) + ":gen2"));
    Link_ResetState();
    EcmIdTable_Init();
    gCorvanHighSpeed = 1;
    gTelemNew = TelematicsSettings{};
    gTelemNew.CANGenericSelected = 1;
    Sim_ClearReceived();
    Msg_ResetRecorder();
    Run({[] { NextPass(); }, [] { NextPass(); },
         [] {
           EXPECT_GE(Samples(), 2) << "the polling goes on";
           EXPECT_EQ(Value(CanV_EngineSpeed), "1500.000");
           EXPECT_EQ(Value(CanV_CoolantTemp), "85.000");
           EXPECT_EQ(Value(CanV_HourMeter), "1000.000");
           for (CanValueRow r : {CanV_LandSpeed, CanV_Throttle, CanV_EngineSpeed, CanV_HourMeter, CanV_CoolantTemp,
                                 CanV_BatteryVoltage})
             EXPECT_EQ(SquareOf(IDC_CANA_Square + r), kGreen) << r;
           EXPECT_EQ(State(CanS_SeatSwitch), "Seated");
           EXPECT_EQ(State(CanS_Gear), "F 02");
         }});
    EXPECT_TRUE(Msg_Recorded().empty()) << (Msg_Recorded().empty() ? "" : Msg_Recorded()[0].text);
    Sim_Stop();
  }
}

TEST_F(CanAnalysisScreen, ClosingDuringTheWaitSendsNothingMore) {
  for (bool closeBox : {false, true}) {
    Sim_ClearReceived();
    static int sent = 0;
    UiTest_Then([] { NextPass(); });
    UiTest_Then([] { UiTest_AdvanceMs(100); });
    UiTest_Then([closeBox] {
      sent = Samples();
      if (closeBox)
        UiTest_CloseBox();
      else
        UiTest_Key(UiKey_Escape);
    });
    CanAnalysis_Dialog(0);
    UiTest_AdvanceMs(1000);
    EXPECT_GE(sent, 1);
    EXPECT_EQ(Samples(), sent);
    EXPECT_TRUE(UiTest_Failures().empty());
  }
}

}  // namespace
