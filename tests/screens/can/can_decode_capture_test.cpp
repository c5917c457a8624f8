// The decode window against the simulated bus: the identifier list in two
// presses, the rate scan, the live capture's pace and decoding, and the
// failures of each request.
#include "can_decode_fixture.h"
#include "platform/sys/clock.h"

#include <memory>

namespace {

constexpr UiColor kCdRed = Ui_Rgb(255, 0, 0);
constexpr UiColor kCdGreen = Ui_Rgb(0, 255, 0);

UiColor CdLamp(int id) { return Ui_GetBackground(Ui_ActiveDialog(), id); }
int Rows() { return Ui_LvRowCount(Ui_ActiveDialog(), IDC_LISTVIEW_CanDec_Ids); }
std::string Cell(int row, int col) { return Ui_LvCell(Ui_ActiveDialog(), IDC_LISTVIEW_CanDec_Ids, row, col); }
bool Recorded(const std::string& text) {
  for (const auto& r : Msg_Recorded())
    if (r.text == text) return true;
  return false;
}

// A bus at 250 kbit/s with n identifiers: the even ones 29-bit.
SimCanBus Bus(int n) {
  SimCanBus b;
  b.kbps = 250;
  for (int i = 0; i < n; ++i)
    b.frames.push_back({i % 2 == 0 ? 0x98FF0000u + static_cast<uint32_t>(i) : 0x100u + static_cast<uint32_t>(i), {}, 18750});
  return b;
}

// Steps that let the window's poll loop run for at least ms on the test
// clock, then run then. While the loop runs, the harness takes a step about
// every 500 ms of the loop's own waits; the steps move the clock no further.
void WaitStep(const std::shared_ptr<uint64_t>& until, uint64_t ms, const std::function<void()>& then) {
  UiTest_Then([until, ms, then] {
    if (*until == 0) *until = Sys_MonotonicMs() + ms;  // from the step before it
    if (Sys_MonotonicMs() >= *until)
      then();
    else
      WaitStep(until, ms, then);
  });
}
void WaitFor(uint64_t ms, const std::function<void()>& then) { WaitStep(std::make_shared<uint64_t>(0), ms, then); }

class CanDecodeCapture : public CanDecodeTest {
 protected:
  void SetUp() override {
    CanDecodeTest::SetUp();
    AppsDefinition();
  }
};

TEST_F(CanDecodeCapture, GetCanIdsStartsTheCaptureThenListsTheIdentifiers) {
  Sim_SetCanBus(Bus(30));
  UiTest_Then([] {
    EXPECT_EQ(Rows(), 30);
    EXPECT_EQ(Cell(9, 1), "CAN ID: 10");
    UiTest_Click(IDC_BUTTON_CanDec_GetIds);
    EXPECT_EQ(Requests(0x18), 1);
    EXPECT_EQ(Requests(0x14), 0);
    EXPECT_EQ(Rows(), 0);
    const std::vector<uint8_t> f = LastRequest(0x18);
    ASSERT_EQ(f.size(), 12u);
    EXPECT_EQ(std::vector<uint8_t>(f.begin() + 5, f.end()), (std::vector<uint8_t>{0, 0, 0, 0x80, 250, 0, 87}));
    gTxBuf[7] = 0x57;  // what an earlier request left there
    UiTest_Click(IDC_BUTTON_CanDec_GetIds);
    EXPECT_EQ(Requests(0x14), 2) << "29 and 1";
    EXPECT_EQ(LastRequest(0x14)[7], 0);
    EXPECT_EQ(Text(IDC_LABEL_CanDec_IdCount), "30 CAN IDs");
    ASSERT_EQ(Rows(), 30);
    EXPECT_EQ(Cell(0, 0), " * ");
    EXPECT_EQ(Cell(0, 1), "0x18FF0000");
    EXPECT_EQ(Cell(1, 0), "   ");
    EXPECT_EQ(Cell(1, 1), "0x0101");
    EXPECT_EQ(Cell(29, 1), "0x011D");
    EXPECT_EQ(CdLamp(IDC_EDIT_CanDec_RxErrWarnLamp), kCdGreen);
    UiTest_Shot("decode-ids");
    // A row click takes the identifier.
    UiTest_ClickRow(IDC_LISTVIEW_CanDec_Ids, 0);
    EXPECT_EQ(Text(IDC_EDIT_CanDec_CanId), "0x18FF0000");
    EXPECT_TRUE(UiTest_Checked(IDC_CHECKBOX_CanDec_ExtId));
    // The next press starts over; so does a press after Get CAN Data.
    UiTest_Click(IDC_BUTTON_CanDec_GetIds);
    EXPECT_EQ(Requests(0x18), 2);
    UiTest_Click(IDC_BUTTON_CanDec_GetData);
    UiTest_Click(IDC_BUTTON_CanDec_GetData);
    const int starts = Requests(0x18);
    UiTest_Click(IDC_BUTTON_CanDec_GetIds);
    EXPECT_EQ(Requests(0x18), starts + 1);
  });
  Run();
}

TEST_F(CanDecodeCapture, IdentifierCountsAtTheEdges) {
  struct Case {
    int frames, announced, rows, blocks;
    const char* label;
  };
  const Case cases[] = {
      {0, -1, 0, 1, "0 CAN IDs"},
      {255, -1, 255, 9, "255 CAN IDs"},
      {30, 40, 30, 2, "30 CAN IDs"},  // the module announces more than it sends: the rows listed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SimCanBus b = Bus(c.frames);
    b.announced = c.announced;
    if (c.frames == 0) b.frames.clear();
    Sim_SetCanBus(b);
    Sim_ClearReceived();
    UiTest_Then([c] {
      UiTest_Click(IDC_BUTTON_CanDec_GetIds);
      UiTest_Click(IDC_BUTTON_CanDec_GetIds);
      EXPECT_EQ(Requests(0x14), c.blocks);
      EXPECT_EQ(Rows(), c.rows);
      EXPECT_EQ(Text(IDC_LABEL_CanDec_IdCount), c.label);
      const bool empty = c.frames == 0;
      EXPECT_EQ(CdLamp(IDC_EDIT_CanDec_RxErrWarnLamp), empty ? kCdRed : kCdGreen);
      EXPECT_EQ(CdLamp(IDC_EDIT_CanDec_RxBusPassiveLamp), empty ? kCdRed : kCdGreen);
      EXPECT_EQ(Text(IDC_EDIT_CanDec_RxErrCount), empty ? "220" : "0");
      if (c.rows == 255) {
        EXPECT_EQ(Cell(254, 0), " * ");
      }
    });
    Run();
    EXPECT_EQ(gCanIdsStored, c.rows);
  }
}

TEST_F(CanDecodeCapture, ScanFindsTheRateOnItsSecondPass) {
  SimCanBus b = Bus(3);
  b.kbps = 150;
  Sim_SetCanBus(b);
  gCanAppsMsg.SamplePointPct = 75;
  Sync();
  UiTest_Then([] {
    UiTest_Click(IDC_BUTTON_CanDec_ScanIds);
    // 50, 100, 125 once each, then 150 twice.
    EXPECT_EQ(Requests(0x18), 5);
    EXPECT_EQ(Sim_CanModuleState().captureKbps, 150);
    EXPECT_EQ(Sim_CanModuleState().captureSample, 87);
    EXPECT_EQ(Rows(), 3);
    EXPECT_EQ(Text(IDC_LABEL_CanDec_IdCount), "3 CAN IDs");
    const UiHandle d = Ui_ActiveDialog();
    EXPECT_EQ(Ui_ListText(d, IDC_COMBOBOX_CanDec_BusSpeed, Ui_ListSelected(d, IDC_COMBOBOX_CanDec_BusSpeed)),
              "150kbps");
    EXPECT_EQ(Ui_ListSelected(d, IDC_COMBOBOX_CanDec_SamplePoint), 2);
    EXPECT_TRUE(UiTest_Enabled(IDC_BUTTON_CanDec_ScanIds));
  });
  Run();
  EXPECT_EQ(gCanAppsMsg.BitRate, 150);
}

TEST_F(CanDecodeCapture, AScanWithoutABusTriesEveryRate) {
  // Only the 1xx rates: all sixteen are tried though the list has eleven.
  gPfArdo_CANSpeed800KbpsSupported = 0;
  gPfArdo_CANSpeeds1xxKbpsSupported = 1;
  SimCanBus b;
  Sim_SetCanBus(b);
  UiTest_Then([] {
    UiTest_Click(IDC_BUTTON_CanDec_ScanIds);
    EXPECT_EQ(Requests(0x18), 16);
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(Ui_ListCount(Ui_ActiveDialog(), IDC_COMBOBOX_CanDec_BusSpeed), 11);
    EXPECT_EQ(Ui_ListSelected(Ui_ActiveDialog(), IDC_COMBOBOX_CanDec_BusSpeed), -1) << "1000 kbit/s has no row";
  });
  Run();
  EXPECT_EQ(gCanAppsMsg.BitRate, 1000);
}

TEST_F(CanDecodeCapture, PollsEveryQuarterSecondAndDecodes) {
  SimCanBus b = Bus(0);
  b.frames.push_back({0x98FDD600u, {0xFF, 0x00, 0x12, 0x34, 0x10, 0x02, 0x00, 0xAB}, 9375});
  Sim_SetCanBus(b);
  gCanAppsMsg.CanId = 0x18FDD600;
  gCanAppsMsg.ScaleRaw = 256;
  gCanAppsMsg.A1StartByte = 4;
  gCanAppsMsg.A1ByteLength = 2;
  gCanAppsMsg.A2StartByte = 7;
  gCanAppsMsg.A2ByteLength = 1;
  CanMsg_MinRaw(gCanAppsMsg) = -100;
  CanMsg_MaxRaw(gCanAppsMsg) = 100;
  Sync();
  // The poll loop runs inside the click, and the later steps inside it.
  static uint64_t t0;
  static int polls0;
  UiTest_Then([] {
    UiTest_Click(CanDec_UseCheck(2));
    UiTest_Click(CanDec_UseCheck(3));
    UiTest_Click(IDC_BUTTON_CanDec_GetData);
  });
  UiTest_Then([] {
    EXPECT_EQ(Text(IDC_BUTTON_CanDec_GetData), "End CAN Data");
    const std::vector<uint8_t> f = LastRequest(0x18);
    EXPECT_EQ(std::vector<uint8_t>(f.begin() + 5, f.begin() + 9), (std::vector<uint8_t>{0x00, 0xD6, 0xFD, 0x98}));
    t0 = Sys_MonotonicMs();
    polls0 = Requests(0x1A);
  });
  WaitFor(2000, [] {
    // One poll every 0.25 s of the test clock, however the steps fall.
    const auto expected = static_cast<int>((Sys_MonotonicMs() - t0) / 250);
    EXPECT_NEAR(Requests(0x1A) - polls0, expected, 1);
    EXPECT_GE(expected, 8);
    EXPECT_EQ(Text(CanDec_ByteEdit(3)), "0x34");
    EXPECT_EQ(Text(CanDec_ByteEdit(7)), "0xAB");
    EXPECT_EQ(Text(IDC_EDIT_CanDec_Period), "50");
    EXPECT_EQ(Text(IDC_EDIT_CanDec_CombinedHex), "0x00003412");
    // Apps 1: bytes 4-5; Apps 2 from byte 7 with the Apps 1 length (byte 8 reads 0).
    EXPECT_EQ(Text(IDC_EDIT_CanDec_Apps1Dec), "528");
    EXPECT_EQ(Text(IDC_EDIT_CanDec_Apps2Dec), "171");
    EXPECT_EQ(Text(IDC_EDIT_CanDec_Bit1), "1") << "byte 2, 0x12";
    EXPECT_EQ(Text(IDC_EDIT_CanDec_Bit0), "0");
    UiTest_Shot("decode-live");
    UiTest_Click(IDC_CHECKBOX_CanDec_BigEndian);
  });
  WaitFor(600, [] {
    EXPECT_EQ(Text(IDC_EDIT_CanDec_CombinedHex), "0x00001234");
    // One signed byte 0xFF: -1, 49.50 % of -100 .. 100.
    UiTest_Click(CanDec_UseCheck(2));
    UiTest_Click(CanDec_UseCheck(3));
    UiTest_Click(CanDec_UseCheck(0));
    UiTest_Click(IDC_CHECKBOX_CanDec_Signed);
  });
  WaitFor(300, [] {
    EXPECT_EQ(Text(IDC_EDIT_CanDec_CombinedDec), "-1");
    EXPECT_EQ(Text(IDC_EDIT_CanDec_Percent), "49.50");
    UiTest_Click(IDC_BUTTON_CanDec_GetData);
    EXPECT_EQ(Text(IDC_BUTTON_CanDec_GetData), "Get CAN Data");
  });
  Run();
  EXPECT_EQ(gCanPolling, 0);
}

TEST_F(CanDecodeCapture, ZeroDivisorsShowNotAvailable) {
  SimCanBus b = Bus(0);
  b.frames.push_back({0x98FDD600u, {0, 0, 0, 0, 0, 0, 0, 0}, 100});
  Sim_SetCanBus(b);
  gCanAppsMsg.CanId = 0x18FDD600;
  CanMsg_MaxRaw(gCanAppsMsg) = CanMsg_MinRaw(gCanAppsMsg) = 7;
  gCanAppsMsg.ScaleFactor = 0;
  gCanAppsMsg.SpeedScale = 64;
  gCanSpeedMsg = gCanAppsMsg;
  Sync();
  for (int speed : {0, 1}) {
    SCOPED_TRACE(speed);
    gCanDecodeSpeed = speed;  // the speed definition scales by integers
    UiTest_Then([] { UiTest_Click(IDC_BUTTON_CanDec_GetData); });
    WaitFor(600, [speed] {
      EXPECT_EQ(Text(IDC_EDIT_CanDec_Percent), "N/A");
      if (speed == 1) {
        EXPECT_EQ(Text(IDC_EDIT_CanDec_Scaled), "N/A");
        EXPECT_EQ(Text(IDC_EDIT_CanDec_Apps1Dec), "N/A");
      } else {
        EXPECT_EQ(Text(IDC_EDIT_CanDec_Output), "N/A");
      }
      UiTest_Click(IDC_BUTTON_CanDec_GetData);
    });
    Run();
    EXPECT_EQ(gCanPercent, 0);
    EXPECT_EQ(gCanScaled, 0);
  }
}

TEST_F(CanDecodeCapture, EachFailureHasItsMessage) {
  Sim_SetCanBus(Bus(40));
  UiTest_Then([] {
    // A later block of the list goes silent.
    UiTest_Click(IDC_BUTTON_CanDec_GetIds);
    Sim_InjectFault(SimFault_Silence, 2, 3);
    UiTest_Click(IDC_BUTTON_CanDec_GetIds);
    EXPECT_TRUE(Recorded("Error: Get All CAN IDs"));
    EXPECT_TRUE(UiTest_Enabled(IDC_BUTTON_CanDec_GetIds));
    // The module refuses the capture start and the second interface's rate.
    Msg_ResetRecorder();
    Sim_InjectFault(SimFault_ReplyCode, 1, 3, 0x96);
    UiTest_Click(IDC_BUTTON_CanDec_GetData);
    EXPECT_TRUE(Recorded("Error: Get CAN Data"));
    EXPECT_EQ(Text(IDC_BUTTON_CanDec_GetData), "Get CAN Data");
    Msg_ResetRecorder();
    Sim_InjectFault(SimFault_ReplyCode, 1, 3, 0x96);
    UiTest_ChooseCombo(IDC_COMBOBOX_CanDec_BusSpeed, 4);
    EXPECT_TRUE(Recorded("Error Changing CAN2 Baud Rate"));
    EXPECT_EQ(gCanDecodeMsg.BitRate, 250);
    // An identifier of 0 sends nothing.
    Msg_ResetRecorder();
    UiTest_Type(IDC_EDIT_CanDec_CanId, "0");
    const int starts = Requests(0x18);
    UiTest_Click(IDC_BUTTON_CanDec_GetData);
    EXPECT_TRUE(Recorded("Error: Invalid CAN Baud Rate/CAN Id -  250 /  0"));
    EXPECT_EQ(Requests(0x18), starts);
  });
  Run();
}

TEST_F(CanDecodeCapture, AFailedPollEndsTheCaptureAndRestoresTheButton) {
  Sim_SetCanBus(Bus(2));
  gCanAppsMsg.CanId = 0x101;
  gCanAppsMsg.CanIdExtended = 0;
  Sync();
  UiTest_Then([] {
    // The capture starts; the polls go unanswered.
    Sim_InjectFault(SimFault_Silence, 2, kSimFaultAlways);
    UiTest_Click(IDC_BUTTON_CanDec_GetData);
  });
  WaitFor(1000, [] {
    EXPECT_EQ(gCanPolling, 0);
    EXPECT_EQ(Text(IDC_BUTTON_CanDec_GetData), "Get CAN Data");
    Sim_ClearFaults();
  });
  Run();
}

TEST_F(CanDecodeCapture, ClosingInsideThePollEndsIt) {
  Sim_SetCanBus(Bus(2));
  UiTest_Then([] { UiTest_Click(IDC_BUTTON_CanDec_GetData); });
  WaitFor(600, [] { UiTest_CloseBox(); });
  EXPECT_EQ(CanDecode_Screen(0), 0);
  EXPECT_TRUE(UiTest_Failures().empty());
  EXPECT_EQ(gCanPolling, 0);
  EXPECT_EQ(gHotKeyScreenOpen1, 0);
}



// The count line and the list agree after every press: blank while the
// rows wait for the list (a press that started the capture, a block that
// failed), the rows listed once it is read.
TEST_F(CanDecodeCapture, TheCountLineAgreesWithTheList) {
  struct Case {
    const char* name;
    int presses;
    bool failBlock;
    int rows;
    const char* label;
  };
  const Case cases[] = {
      {"first press", 1, false, 0, ""},
      {"second press", 2, false, 30, "30 CAN IDs"},
      {"a later block fails", 2, true, 0, ""},
      {"third press", 3, false, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sim_SetCanBus(Bus(30));
    UiTest_Then([c] {
      EXPECT_EQ(Text(IDC_LABEL_CanDec_IdCount), "5 of 5") << "the opening's placeholder line";
      for (int i = 1; i <= c.presses; ++i) {
        if (c.failBlock && i == 2) Sim_InjectFault(SimFault_Silence, 2, 3);
        UiTest_Click(IDC_BUTTON_CanDec_GetIds);
      }
      EXPECT_EQ(Rows(), c.rows);
      EXPECT_EQ(Text(IDC_LABEL_CanDec_IdCount), c.label);
      Sim_ClearFaults();
    });
    Run();
  }
}

// The simulated truck: its bus runs at the rate of the module's CAN
// definition, so "Get CAN IDs" at the definition's rate lists the bus and
// "Get CAN Data" reads the definition's identifier.
TEST_F(CanDecodeCapture, GetAnswersWithWhatTheSimulatedBusCarries) {
  const SimCanBus bus = Sim_DefaultCanBus();
  Read("ardo-s2-settings");
  UiTest_Then([bus] {
    EXPECT_EQ(gCanDecodeMsg.BitRate, bus.kbps);
    UiTest_Click(IDC_BUTTON_CanDec_GetIds);
    UiTest_Click(IDC_BUTTON_CanDec_GetIds);
    EXPECT_EQ(Rows(), static_cast<int>(bus.frames.size()));
    EXPECT_EQ(Text(IDC_LABEL_CanDec_IdCount), std::to_string(bus.frames.size()) + " CAN IDs");
    EXPECT_EQ(CdLamp(IDC_EDIT_CanDec_RxErrWarnLamp), kCdGreen);
    UiTest_Click(IDC_BUTTON_CanDec_GetData);
  });
  WaitFor(600, [bus] {
    EXPECT_TRUE(Msg_Recorded().empty()) << Texts();
    const uint32_t id = gCanDecodeMsg.CanId | (gCanDecodeMsg.CanIdExtended != 0 ? 0x80000000u : 0);
    const SimCanFrame* f = nullptr;
    for (const SimCanFrame& x : bus.frames)
      if (x.id == id) f = &x;
    ASSERT_NE(f, nullptr) << "the definition's identifier is on the bus";
    char b[8];
    std::snprintf(b, sizeof b, "0x%02X", f->data[3]);
    EXPECT_EQ(Text(CanDec_ByteEdit(3)), b);
    UiTest_Click(IDC_BUTTON_CanDec_GetData);
  });
  Run();
}

// A module without a definition: after a scan "Get CAN Data" reads the row
// the list shows chosen.
class CanDecodeUnset : public CanDecodeTest {};
TEST_F(CanDecodeUnset, AfterAScanGetCanDataReadsTheChosenRow) {
  const SimCanBus bus = Sim_DefaultCanBus();
  Read("ardo-t6-complete");
  UiTest_Then([bus] {
    EXPECT_EQ(gCanDecodeMsg.CanId, 0u) << "the module has no definition";
    UiTest_Click(IDC_BUTTON_CanDec_ScanIds);
    EXPECT_EQ(gCanDecodeMsg.BitRate, bus.kbps);
    ASSERT_EQ(Rows(), static_cast<int>(bus.frames.size()));
    UiTest_Click(IDC_BUTTON_CanDec_GetData);
    EXPECT_TRUE(Msg_Recorded().empty()) << Texts();
    EXPECT_EQ(Text(IDC_EDIT_CanDec_CanId), Cell(0, 1));
    EXPECT_EQ(Text(IDC_BUTTON_CanDec_GetData), "End CAN Data");
  });
  WaitFor(600, [bus] {
    char b[8];
    std::snprintf(b, sizeof b, "0x%02X", bus.frames[0].data[2]);
    EXPECT_EQ(Text(CanDec_ByteEdit(2)), b);
    UiTest_Shot("decode-after-scan");
    UiTest_Click(IDC_BUTTON_CanDec_GetData);
    // The module's empty raw range: "Scale Data" says why it does nothing.
    UiTest_Click(IDC_BUTTON_CanDec_ScaleData);
    EXPECT_TRUE(Recorded("Error: Max and Min are equal - nothing to Scale")) << Texts();
  });
  Run();
}

}  // namespace
