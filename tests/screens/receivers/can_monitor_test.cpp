// The receiver CAN activity monitor against the simulator on the test
// clock: the opening's read, the grid decoded pass by pass from reseeded
// live replies, the hold of a cell, the marks, the CAN-off warning, the
// end of polling on a failed or short poll, and the main window refreshed
// from what the read left.
#include <gtest/gtest.h>

#include <functional>

#include "app/pages/page_fixture.h"
#include "live_steps.h"
#include "app/screen_size.h"
#include "app/pages/receiver_page.h"
#include "screens/receivers/can_monitor.h"
#include "screens/receivers/receiver_screens.h"
#include "settings/irrf_settings.h"
#include "settings/shutdown_settings.h"
#include "settings/rfid_lists.h"

namespace {

constexpr UiColor kGreen = Ui_Rgb(0, 255, 0);
constexpr UiColor kRed = Ui_Rgb(255, 0, 0);

// A live reply: frame bytes 17 on as given (64 data bytes).
std::vector<uint8_t> Live(std::initializer_list<std::pair<int, uint8_t>> bytes) {
  std::vector<uint8_t> d(64, 0);
  // The data starts at frame byte 5, so frame byte 17 goes to index 12. With 64 bytes the frame
  // number must lie between 5 and 68; the index is not checked.
  for (auto [frame, v] : bytes) d[static_cast<size_t>(frame - 5)] = v;
  return d;
}
// Replaces the reply to the live poll. Called from a step, it leaves the pass just shown alone and
// is seen by the next one.
void Seed(const std::vector<uint8_t>& d) { Sim_SetBlock(0xA1, 0x41, 0x01, d); }

class CanMonitor : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    UiTest_SetShotName(::testing::UnitTest::GetInstance()->current_test_info()->name());
    int32_t base = 8;  // the fonts of the default screen size
    Font_Sizes_By_ScreenSize(base);
  }
  void Open(const std::string& profile) {
    Start(profile);
    EcmIdTable_Init();
    PageTest::Open();
    // Drops messages recorded while the page opened, so that a test counts only those of the
    // monitor.
    Msg_ResetRecorder();
  }

  using Wait = LiveWait;
  // Must be called before the screen function, which returns only once a step has closed the
  // monitor. Each entry pairs a condition with the action to run when it holds.
  static void Drive(std::vector<Wait> waits) { LiveDrive(std::move(waits)); }
  // Compares with "at least", so a step still runs if the count has already moved past k.
  static std::function<bool()> AtPass(int k) {
    return [k] { return gRcvrMonitorPasses >= k; };
  }
  static std::function<bool()> Stopped() {
    return [] { return gRcvrMonitorRunning == 0; };
  }
  static std::string Cell(int row, int col) { return UiTest_Text(RcvrMonitor_CellId(row, col)); }
  static UiColor Mark(int id) { return Ui_GetBackground(UiTest_ActiveDialog(), id); }
  static void Close() { UiTest_Key(UiKey_Escape); }
};

TEST_F(CanMonitor, PassesDecodeTheGridAndHoldValuesForTheirHoldTime) {
  Open("receiver-s1-complete");
  // The receiver's hold times (hundredths, high byte first): RF zones 0.5 s
  // (two passes), IR 0.1 s (under one).
  std::vector<uint8_t> block = Sim_Block(0xA1, 0x00, 0);
  // High byte 0 and low byte 50 make 50 hundredths, the 0.5 s checked below. The block must be in
  // place before the screen opens, as the opening's read fetches the hold times.
  block[43 - 5] = 0;
  block[44 - 5] = 50;
  block[31 - 5] = 0;
  block[32 - 5] = 10;
  Sim_SetBlock(0xA1, 0x00, 0, block);
  // The low bits of byte 18 are the speed: 0x25 shows 5 now, and 0x0C shows 12 on the second pass.
  // Byte 44 carries a value for subordinate 4 although byte 17 reports only three, so its cell
  // must stay empty.
  Seed(Live({{17, 3}, {18, 0x25}, {19, 0x25}, {21, 0x13}, {25, 0x05}, {26, 1}, {41, 3}, {44, 4}, {50, 7}}));
  Drive({
      {AtPass(1),
       [] {
         EXPECT_EQ(UiTest_Caption(), "Ardo1 Receiver (IRRF Receiver) - CAN Monitor");
         EXPECT_EQ(RfEcmList_Count, 12);
         EXPECT_EQ(uint32_t{RfEcmList[1].RfId}, 0x00A10001u) << "the opening read the RF-ID list";
         EXPECT_EQ(gIrRfCur.RFZoneHoldTimeS, 0.5);
         EXPECT_EQ(UiTest_Text(IDC_RCVRMON_Subs), "3");
         EXPECT_EQ(UiTest_Text(IDC_RCVRMON_Fault), "2");
         EXPECT_EQ(Mark(IDC_RCVRMON_FaultMark), kRed);
         EXPECT_EQ(Cell(0, kRcvrMon_Speed), "5");
         EXPECT_EQ(Cell(0, kRcvrMon_IR), "5L");
         EXPECT_EQ(Cell(0, kRcvrMon_Zone1), "3L");
         EXPECT_EQ(Cell(0, kRcvrMon_Stridewall), "0");
         EXPECT_EQ(Mark(RcvrMonitor_CellId(0, kRcvrMon_Activity)), kGreen);
         // Byte 25 holds one acknowledge bit per subordinate, lowest bit first: 0x05 has bits 0
         // and 2 set, so 1 and 3 are green. All seven marks are painted, also beyond the reported
         // count. Entry 0 is a filler, as the loop starts at 1.
         const UiColor ack[8] = {0, kGreen, kRed, kGreen, kRed, kRed, kRed, kRed};
         for (int k = 1; k <= 7; ++k) EXPECT_EQ(Mark(RcvrMonitor_CellId(k, kRcvrMon_Ack)), ack[k]) << k;
         EXPECT_EQ(Cell(1, kRcvrMon_IR), "1L");        // byte 26
         EXPECT_EQ(Cell(3, kRcvrMon_Zone1 + 1), "3");   // byte 41: subordinate 3, zone 2
         EXPECT_EQ(Cell(4, kRcvrMon_IR), "") << "beyond the reported count";
         EXPECT_EQ(Mark(RcvrMonitor_CellId(2, kRcvrMon_Activity)), kRed) << "painted red at opening";
         // Zone and IR bytes are now zero, so what the cells show on the next passes comes from
         // the hold alone.
         Seed(Live({{17, 3}, {18, 0x0C}}));
       }},
      {AtPass(2),
       [] {
         EXPECT_EQ(UiTest_Text(IDC_RCVRMON_Fault), "0");
         EXPECT_EQ(Mark(IDC_RCVRMON_FaultMark), kGreen);
         EXPECT_EQ(Cell(0, kRcvrMon_Speed), "12");
         EXPECT_EQ(Cell(0, kRcvrMon_Zone1), "3") << "held, no longer latched";
         EXPECT_EQ(Cell(0, kRcvrMon_IR), "0L") << "a hold under 0.125 s clears at the next zero";
         EXPECT_EQ(Mark(RcvrMonitor_CellId(0, kRcvrMon_Activity)), kGreen) << "stays green";
       }},
      {AtPass(3),
       [] {
         // The zone value was last received on pass 1. Pass 2 comes 250 ms later, inside the 0.5 s
         // hold; by pass 3 the 500 ms are over and the zero shows.
         EXPECT_EQ(Cell(0, kRcvrMon_Zone1), "0");
         UiTest_Shot("grid");
         Close();
       }},
  });
  const uint64_t start = Sys_MonotonicMs();
  Ardo_Rcvr_CanMonitor_Screen(0);
  EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
  // Closing at the third pass means at least 3 x 250 = 750 ms on the test clock. It is a lower
  // bound only.
  EXPECT_GE(Sys_MonotonicMs() - start, 750u) << "passes 250 ms apart";
  EXPECT_EQ(gRcvrMonitorRunning, 0);
  EXPECT_TRUE(Msg_Recorded().empty()) << "CAN is on: no warning";
}

TEST_F(CanMonitor, RowsBeyondTheReportedCountKeepWhatTheyShowed) {
  Open("receiver-s1-complete");
  std::vector<uint8_t> first = Live({{17, 7}});
  // A subordinate's IR byte is at frame byte 20 + 6k: 26 for the first and 62 for the seventh,
  // index 57 of the data.
  for (int k = 1; k <= 7; ++k) first[static_cast<size_t>(20 + 6 * k - 5)] = static_cast<uint8_t>(k);
  Seed(first);
  Drive({{AtPass(1),
          [] {
            for (int k = 1; k <= 7; ++k) EXPECT_EQ(Cell(k, kRcvrMon_IR), std::to_string(k) + "L") << k;
            std::vector<uint8_t> d = Live({{17, 3}});
            // All seven bytes change while the count falls from 7 to 3, so a row still showing its
            // old number proves that its byte was not decoded.
            for (int k = 1; k <= 7; ++k) d[static_cast<size_t>(20 + 6 * k - 5)] = 9;
            Seed(d);
          }},
         {AtPass(2),
          [] {
            for (int k = 1; k <= 3; ++k) EXPECT_EQ(Cell(k, kRcvrMon_IR), "9L") << k;
            for (int k = 4; k <= 7; ++k) EXPECT_EQ(Cell(k, kRcvrMon_IR), std::to_string(k) + "L") << k;
            Close();
          }}});
  Ardo_Rcvr_CanMonitor_Screen(0);
  EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
}

TEST_F(CanMonitor, AFailedOrShortPollEndsPollingAndKeepsTheValues) {
  struct Case {
    const char* name;
    std::function<void()> fault;
  };
  const Case cases[] = {
      {"silence", [] { Sim_InjectFault(SimFault_Silence, 1, 3); }},
      {"refused", [] { Sim_InjectFault(SimFault_ReplyCode, 1, 3, 0x96); }},
      {"cut short", [] { Sim_InjectFault(SimFault_ShortReply, 1, 3); }},
      {"62 data bytes", [] { Seed(std::vector<uint8_t>(62, 0)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open("receiver-s1-complete");
    // The fault is set only at pass 1, so that the opening's read and the first poll succeed and
    // there are values to keep. Capturing c by reference is fine, as the screen closes within the
    // same loop round.
    Drive({{AtPass(1), [&c] { c.fault(); }},
           {Stopped(),
            [] {
              // A failed poll does not count as a pass.
              EXPECT_EQ(gRcvrMonitorPasses, 1);
              EXPECT_EQ(Cell(0, kRcvrMon_Zone1), "3") << "the last values stay";
              Close();
            }}});
    Ardo_Rcvr_CanMonitor_Screen(0);
    EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
    // Without this a fault not yet used up could hit the opening of the next case.
    Sim_ClearFaults();
  }
}

TEST_F(CanMonitor, CanOffWarnsOnceAndPollsAndANonReceiverPaintsItsMarksRed) {
  Open("receiver-s2-complete");
  Seed(Live({{17, 0}}));
  // Waiting for a second pass shows that polling goes on with CAN off, and that the warning is not
  // repeated with each pass.
  Drive({{AtPass(2), [] { Close(); }}});
  Ardo_Rcvr_CanMonitor_Screen(0);
  // An ASSERT, because the lines below read entry 0.
  ASSERT_EQ(Msg_Recorded().size(), 1u);
  EXPECT_EQ(Msg_Recorded()[0].text, "This ECM has CAN Turned Off....");
  EXPECT_EQ(Msg_Recorded()[0].title, "CAN Status");
  EXPECT_EQ(Msg_Recorded()[0].flags, unsigned{MsgBox_IconExclamation | MsgBox_TaskModal});

  Open("ardo-s2-settings");
  gProducts = 0x04;
  // With a module that is no receiver polling never starts, so the step waits for the stopped
  // state; waiting for a pass would not work here.
  Drive({{Stopped(),
          [] {
            EXPECT_EQ(Mark(IDC_RCVRMON_FaultMark), kRed);
            for (int k = 1; k <= 7; ++k) EXPECT_EQ(Mark(RcvrMonitor_CellId(k, kRcvrMon_Ack)), kRed) << k;
            EXPECT_EQ(gRcvrMonitorPasses, 0);
            Close();
          }}});
  Ardo_Rcvr_CanMonitor_Screen(0);
  EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
  // Other messages may be recorded in this case; only the CAN warning is ruled out.
  for (const auto& m : Msg_Recorded()) EXPECT_NE(m.text, "This ECM has CAN Turned Off....");
  EXPECT_EQ(gProducts, 0x04) << "a failed identification resets nothing";
}

TEST_F(CanMonitor, TheMainWindowShowsWhatTheOpeningReadLeft) {
  Open("receiver-s1-complete");
  // A marker value: the opening's read must clear it, which is checked as 0 below.
  gArdoCur.SpeedLimit1OnHz = 42;
  gProducts = 0x04;
  Host({[] {
          SelectTab(6);
          // Planted in pages other than the monitor, so that the text can only change if the main
          // window is refreshed after the read.
          Ui_SetText(Page(6, 1), 0x923, "stale");
          Ui_SetText(Page(2, 1), 0x83B, "stale");
          UiTest_Click(IDC_RCVR_CanActivity);
        },
        [] {
          EXPECT_EQ(UiTest_Caption(), "Ardo1 Receiver (IRRF Receiver) - CAN Monitor");
          EXPECT_EQ(Ui_GetText(Page(6, 1), 0x923), "16") << "the receiver's Current column";
          EXPECT_NE(Ui_GetText(Page(2, 1), 0x83B), "stale") << "the speed-control page shows its cleared values";
          EXPECT_EQ(gArdoCur.SpeedLimit1OnHz, 0);
          // A receiver has no shut-down group: its Current settings stay as
          // the read cleared them, as after READ.
          EXPECT_EQ(gSdCur.EnableShutDown, 0);
          EXPECT_EQ(gSdCur.Xds1FuelLevelSdOn, 0);
          EXPECT_EQ(gSdCur.OptionsCount, 0);
          EXPECT_EQ(Ui_GetText(gMainDlg, IDC_LABEL_Banner), "Ardo1 Receiver (IR/RF)");
          Close();
        }});
}

}  // namespace
