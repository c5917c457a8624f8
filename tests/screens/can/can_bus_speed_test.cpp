// The bit-rate analyser: list entries and their ties, the ranking with its
// exclusions, the rates from the shortest interval and their idle reset,
// the trace and its shifts, and the end of the loop on a failed sample.
#include "can_decode_fixture.h"

namespace {

// Steps that let the analyser's loop run for about n passes.
void BsPasses(int n) {
  for (int i = 0; i < n * 5; ++i) UiTest_Then([] { UiTest_AdvanceMs(50); });
}
SimCanTiming BsSample(uint16_t activity, std::initializer_list<uint16_t> first, uint16_t rest) {
  SimCanTiming t;
  t.activity = activity;
  t.intervals.fill(rest);
  size_t i = 0;
  for (uint16_t v : first) t.intervals[i++] = v;
  return t;
}
void BsUse(const std::vector<SimCanTiming>& timings, uint8_t length = 38) {
  SimCanBus b = Sim_DefaultCanBus();
  b.timings = timings;
  b.timingLength = length;
  Sim_SetCanBus(b);
}

int sBsBefore = 0;

class CanBusSpeedTest : public CanDecodeTest {
 protected:
  // Opens the analyser from the decode window, runs body's steps inside
  // it, and closes both.
  static void Analyser(const std::function<void()>& queueSteps) {
    UiTest_Then([] { UiTest_Click(IDC_BUTTON_CanDec_BusSpeed); });
    queueSteps();
    UiTest_Then([] { UiTest_Click(IDC_CANSPD_Exit); });
    Run();
    EXPECT_TRUE(gCanSpeedBitTimes.empty()) << "the lists go with the window";
  }
  static int Samples() { return Requests(0x1C); }
};

TEST_F(CanBusSpeedTest, EntriesRoundHalfToEven) {
  struct Case {
    uint16_t count, entry;
  };
  for (const Case c : {Case{45, 8}, Case{46, 8}, Case{47, 8}, Case{51, 8}, Case{57, 10}, Case{96, 16}, Case{0, 0}})
    EXPECT_EQ(CanBusSpeed_Entry(c.count), c.entry) << c.count;
}

// The harness runs a step about every other pass: the checks count the
// samples taken instead of the steps.
TEST_F(CanBusSpeedTest, RatesAndRankingFromTheShortestIntervals) {
  // Samples 1 and 2 (the statistics start at pass 4) hold a 57; then one qualifying interval
  // of 96 counts (2 us, 500 kbit/s), the others too short.
  BsUse({BsSample(1, {57}, 20), BsSample(1, {57}, 20), BsSample(1, {96}, 20)});
  Analyser([] {
    BsPasses(2);
    UiTest_Then([] {
      ASSERT_GE(Samples(), 4);
      EXPECT_EQ(UiTest_Text(IDC_CANSPD_Interval0), "2.0");
      EXPECT_EQ(UiTest_Text(IDC_CANSPD_Interval0 + 1), "0.4");
      EXPECT_EQ(UiTest_Text(IDC_CANSPD_MaxRate), "500");
      EXPECT_EQ(UiTest_Text(IDC_CANSPD_SeqRate), "500");
      EXPECT_EQ(gCanSpeedBitTimes[0], 16) << "the first two samples are not counted";
      // Counted from the fourth pass: 2 there, then one more a pass.
      EXPECT_EQ(gCanSpeedBitStats[0].Hits, Samples() - 2);
      EXPECT_EQ(UiTest_Text(IDC_CANSPD_Rank0), "2.00[uS];  Count:" + std::to_string(Samples() - 2));
      EXPECT_EQ(UiTest_Text(IDC_CANSPD_Rank0 + 1), "8,191.88[uS];  Count:1");
      EXPECT_EQ(UiTest_Text(IDC_CANSPD_Exclude0), "Exclude:  2.00 [uS]");
      UiTest_Shot("bus-speed");
      // Excluding position 0 moves the texts up; the box keeps its place.
      UiTest_Click(IDC_CANSPD_Exclude0);
    });
    BsPasses(1);
    UiTest_Then([] {
      EXPECT_EQ(UiTest_Text(IDC_CANSPD_Rank0), "8,191.88[uS];  Count:1");
      EXPECT_EQ(UiTest_Text(IDC_CANSPD_Exclude0), "Exclude:  2.00 [uS]");
      // A trace is on the graph.
      int w = 0, h = 0;
      const std::vector<UiColor> px = UiTest_CanvasPixels(Ui_ActiveDialog(), IDC_CANSPD_Graph, w, h);
      EXPECT_GT(std::count(px.begin(), px.end(), Ui_Rgb(255, 0, 0)), 100);
    });
  });
}

TEST_F(CanBusSpeedTest, AShorterValueInsertsAheadAndCountsRestart) {
  std::vector<SimCanTiming> t(8, BsSample(1, {96}, 20));
  t.push_back(BsSample(1, {57, 96}, 20));  // sample 9, then it stays
  BsUse(t);
  Analyser([] {
    BsPasses(6);
    UiTest_Then([] {
      ASSERT_GE(Samples(), 9);
      EXPECT_EQ(gCanSpeedBitTimes[0], 10);
      EXPECT_EQ(gCanSpeedBitTimes[1], 16);
      // Counts restart at 1 when the 57 comes in; each pass from sample 9
      // adds one to both.
      EXPECT_EQ(gCanSpeedBitStats[0].Hits, Samples() - 7);
      EXPECT_EQ(gCanSpeedBitStats[1].Hits, Samples() - 7);
      EXPECT_EQ(UiTest_Text(IDC_CANSPD_MaxRate), "842");  // 48000 / 57
    });
  });
}

TEST_F(CanBusSpeedTest, TenIdlePassesResetTheRates) {
  // Four active samples, then the bus goes quiet with the same intervals.
  std::vector<SimCanTiming> t(4, BsSample(1, {96}, 20));
  t.push_back(BsSample(0, {96}, 20));
  BsUse(t);
  static bool sawBefore, sawAfter;
  sawBefore = sawAfter = false;
  Analyser([] {
    for (int i = 0; i < 12; ++i)
      UiTest_Then([] {
        // The tenth quiet pass is sample 14.
        const bool reset = Samples() >= 14;
        if (Samples() >= 4) {
          EXPECT_EQ(UiTest_Text(IDC_CANSPD_MaxRate), reset ? "0" : "500") << Samples();
        }
        (reset ? sawAfter : sawBefore) = true;
      });
  });
  EXPECT_TRUE(sawBefore);
  EXPECT_TRUE(sawAfter);
}

TEST_F(CanBusSpeedTest, FrozenTraceShiftsWithinItsLimits) {
  BsUse({BsSample(1, {96, 96}, 48)});
  Analyser([] {
    BsPasses(3);
    UiTest_Then([] {
      UiTest_Click(IDC_CANSPD_RunFreeze);
      sBsBefore = Samples();
      for (int i = 0; i < 60; ++i) UiTest_Click(IDC_CANSPD_Right);
      EXPECT_EQ(gCanBusSpeed.TraceOffset, 96) << "two divisions at zoom 1";
      for (int i = 0; i < 60; ++i) UiTest_Click(IDC_CANSPD_Left);
      EXPECT_EQ(gCanBusSpeed.TraceOffset, 2);
      UiTest_Click(IDC_CANSPD_ScaleDown);
      EXPECT_EQ(gCanBusSpeed.Zoom, 1);
      for (int i = 0; i < 12; ++i) UiTest_Click(IDC_CANSPD_ScaleUp);
      EXPECT_EQ(gCanBusSpeed.Zoom, 10);
    });
    BsPasses(2);
    UiTest_Then([] {
      EXPECT_EQ(gCanBusSpeed.SpanTicks, 9600);
      EXPECT_EQ(gCanBusSpeed.TicksPerDivision, 480);
      EXPECT_GT(gCanSpeedBitStats[0].Hits, 2) << "the frozen sample is counted again";
      EXPECT_EQ(Samples(), sBsBefore) << "frozen: no requests";
      UiTest_Click(IDC_CANSPD_RunFreeze);
    });
    BsPasses(1);
    UiTest_Then([] { EXPECT_EQ(gCanBusSpeed.TraceOffset, 0) << "a new sample starts at the left"; });
  });
}

TEST_F(CanBusSpeedTest, AFailedOrShortSampleStopsTheLoop) {
  for (uint8_t length : {uint8_t{38}, uint8_t{37}}) {
    SCOPED_TRACE(length);
    BsUse({BsSample(1, {96}, 20)}, length);
    Sim_ClearReceived();
    Analyser([length] {
      BsPasses(3);
      UiTest_Then([length] {
        if (length == 38) Sim_InjectFault(SimFault_Silence, 1, kSimFaultAlways);
      });
      BsPasses(3);
      UiTest_Then([] {
        EXPECT_EQ(gCanBusSpeed.Running, 0);
        const int n = Samples();
        UiTest_AdvanceMs(1000);
        EXPECT_EQ(Samples(), n);
        Sim_ClearFaults();
      });
    });
  }
}

}  // namespace
