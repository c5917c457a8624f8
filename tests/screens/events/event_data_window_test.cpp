// The event data window, driven headless with events of a file-read log:
// the header's formats, the page an event chooses, the values, marks and
// red indicators its tags put on pages 1 and 2, the fault word, the check
// list of a check-list event, the CAN codes an event marks, the codes file
// and its missing-file road, and a PNG of every page.
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <set>
#include <utility>

#include "event_window_fixture.h"

namespace {

// The two indicator colours the tests compare with Lamp(): red for a raised condition, green for
// one that is not.
constexpr UiColor kRed = Ui_Rgb(255, 0, 0);
constexpr UiColor kGreen = Ui_Rgb(0, 255, 0);

// A tag of a type with the given bytes (offset, value) of its 16.
EventTag Tag(uint8_t type, std::initializer_list<std::pair<int, uint8_t>> bytes = {}) {
  EventTag t;
  t.MainEvent = type;
  for (const auto& [at, v] : bytes) {
    // Offsets count from the start of the tag and Data begins at 2, so smaller offsets must not be
    // passed. An even offset is the low byte of its word, an odd one the high byte: {4, 0x39} and
    // {5, 0x30} both land in Data[1] and make 0x3039, which is 12345.
    uint16_t& w = t.Data[(at - 2) / 2];
    // The other half of the word is kept, so the two bytes of a word can be given in either order.
    w = (at - 2) % 2 ? static_cast<uint16_t>((w & 0x00FF) | v << 8) : static_cast<uint16_t>((w & 0xFF00) | v);
  }
  return t;
}
EventTag TagWords(uint8_t type, std::initializer_list<std::pair<int, uint16_t>> words) {
  EventTag t;
  t.MainEvent = type;
  // Words are numbered from 1, so k must be at least 1; word 1 is what Tag() reaches with offsets
  // 2 and 3.
  for (const auto& [k, v] : words) t.Data[k - 1] = v;  // Data_k
  return t;
}

// Supplies the test folders, a one-event log and readers for the pages. A test calls Event() to
// build the record, may adjust it, and then calls Open(), whose check reads the controls while the
// window is up.
class EvtDataWindow : public ::testing::Test, public EvtFolderTest {
 protected:
  void SetUp() override {
    UiTest_Begin();
    MakeFolders();
    // The recorder has to start empty, because the missing-files test expects an exact number of
    // messages.
    Msg_ResetRecorder();
    gEventLogHeader.Vin = "1FTXW43F";
  }
  void TearDown() override {
    UiTest_End();
    RemoveFolders();
  }

  // The one event of the log, chosen in row 1.
  EvtRecord& Event(uint8_t main, uint8_t sub, int32_t data, std::initializer_list<EventTag> tags = {}) {
    // The log arrays are used from index 1, so the single record sits in element 1 and the
    // selected row is 1.
    gEventRecordCount = 1;
    EvtRecord& r = gEventRecords[1];
    // Clears what an earlier Event() call in the same test left, such as a vehicle id or hour
    // meter.
    r = EvtRecord{};
    r.UserAuth = 3;
    r.MainEvent = main;
    r.SubEvent = sub;
    r.EventData = data;
    // The year is stored without its century: 24, 3 and 7 appear in the header as 03-07-2024.
    r.Year = 24;
    r.Month = 3;
    r.Day = 7;
    r.Hour = 9;
    r.Minute = 5;
    r.RecordNo = 1;
    r.TagCount = static_cast<uint8_t>(tags.size());
    int s = 1;
    // Tags are also stored from 1. Slots beyond the new TagCount are not cleared here, so the
    // count has to match the list.
    for (const EventTag& t : tags) gEventRecordTexts[1][static_cast<size_t>(s++)] = t;
    gSelectedEvent = r;
    gEventSelectedRow = 1;
    // Returned by reference so that a test can fill further fields of the stored record before
    // opening the window.
    return r;
  }

  // Opens the window for gSelectedEvent and runs check inside it.
  void Open(const std::function<void(UiHandle)>& check) {
    // Copied again because a test may have changed the stored record since Event() made the first
    // copy.
    gSelectedEvent = gEventRecords[1];
    // Queued before the window is opened, so the step runs inside it. Escape comes last, since the
    // check needs the pages alive.
    UiTest_Then([check] {
      check(UiTest_ActiveDialog());
      UiTest_Key(UiKey_Escape);
    });
    EvtData_Window(0);
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(UiTest_Failures().empty()) << UiTest_Failures().front();
  }

  // These readers use the page number directly as the index into gEvtDataPages, and are meant for
  // use inside an Open() check.
  static std::string P(int page, int id) { return Ui_GetText(gEvtDataPages[static_cast<size_t>(page)], id); }
  static UiColor Lamp(int page, int id) { return Ui_GetBackground(gEvtDataPages[static_cast<size_t>(page)], id); }
  static bool Shown(int page) { return Ui_DialogShown(gEvtDataPages[static_cast<size_t>(page)]); }
};

TEST_F(EvtDataWindow, HeaderFormats) {
  EvtRecord& r = Event(1, 0, -3);
  r.FacilityCode = 1234567;
  r.OperatorId = 42;
  // The last three digits are decimals: 1234567 is displayed as 1,234.567.
  r.HourMeter = 1234567;
  r.VehicleId = 0;
  gEventLogHeader.SelCompanyName = "Acme Lifts";
  gEventLogHeader.SelFacilityName = "North Yard";
  gEventLogHeader.SelVehicleModel = "Reach 3000";
  Open([](UiHandle dlg) {
    EXPECT_EQ(Ui_Caption(dlg), "Event Data Window  -  Acme Lifts, North Yard  -  Reach 3000");
    EXPECT_EQ(Ui_GetText(dlg, IDC_EDIT_EvtData_Facility), "1,234,567");
    EXPECT_EQ(Ui_GetText(dlg, IDC_EDIT_EvtData_OperatorId), "42");
    EXPECT_EQ(Ui_GetText(dlg, IDC_EDIT_EvtData_UserAuth), "3");
    EXPECT_EQ(Ui_GetText(dlg, IDC_EDIT_EvtData_Date), "03-07-2024");
    EXPECT_EQ(Ui_GetText(dlg, IDC_EDIT_EvtData_Time), "09:05:00");
    EXPECT_EQ(Ui_GetText(dlg, IDC_EDIT_EvtData_EventData), "-3");
    EXPECT_EQ(Ui_GetText(dlg, IDC_EDIT_EvtData_HrMeter), "1,234.567");
    // A vehicle id of 0 leaves the vehicle and VIN boxes empty.
    EXPECT_EQ(Ui_GetText(dlg, IDC_EDIT_EvtData_VehicleId), "");
    EXPECT_EQ(Ui_GetText(dlg, IDC_EDIT_EvtData_Vin), "");
    EvtTest_Shot("event_data_window.png");
  });
  // r still refers to the stored record, so the second opening shows the new values without
  // another Event() call.
  r.VehicleId = 1234;
  r.HourMeter = 0;
  Open([](UiHandle dlg) {
    EXPECT_EQ(Ui_GetText(dlg, IDC_EDIT_EvtData_VehicleId), "1,234");
    EXPECT_EQ(Ui_GetText(dlg, IDC_EDIT_EvtData_Vin), "1FTXW43F");
    // A meter of 0 leaves the box empty instead of showing 0.000.
    EXPECT_EQ(Ui_GetText(dlg, IDC_EDIT_EvtData_HrMeter), "");
  });
}

TEST_F(EvtDataWindow, ImpactAndRenewalEvents) {
  Event(2, 3, 500);
  Open([](UiHandle dlg) {
    EXPECT_TRUE(Shown(1));
    EXPECT_FALSE(Shown(2));
    EXPECT_EQ(P(1, IDC_LABEL_EvtP1_Impact), "Soft Impact x-y [g]");
    EXPECT_EQ(P(1, IDC_EDIT_EvtP1_Impact), "1.46");
    EXPECT_EQ(Lamp(1, IDC_EDIT_EvtP1_ImpactLamp), kRed);
    // The header shows the same converted value as the page, not the raw 500.
    EXPECT_EQ(Ui_GetText(dlg, IDC_EDIT_EvtData_EventData), "1.46");
    EXPECT_EQ(Ui_GetText(dlg, IDC_EDIT_EvtData_MainEvent), "Impact  ");
  });
  // 12391 is 24 * 512 + 3 * 32 + 7, the year, month and day of the date expected below.
  Event(3, 3, 12391);
  Open([](UiHandle dlg) {
    EXPECT_TRUE(Shown(2));
    EXPECT_EQ(Ui_GetText(dlg, IDC_EDIT_EvtData_EventData), "03-07-2024");
  });
  // The same number under sub event 1 stays a plain number, so the sub event decides whether it is
  // turned into a date.
  Event(3, 1, 12391);
  Open([](UiHandle dlg) { EXPECT_EQ(Ui_GetText(dlg, IDC_EDIT_EvtData_EventData), "12391"); });
}

TEST_F(EvtDataWindow, CriticalAlarmAndAuxValues) {
  // Four tags of different types feed page 1 together. Their order fixes their slots, and the two
  // lines after this call rely on the type 8 tag being the fourth.
  Event(9, 6, 0,
        {Tag(9, {{2, 0x02}, {6, 140}, {7, 0}, {8, 80}, {9, 255}, {10, 150}, {11, 51}}),
         Tag(10, {{2, 0x10}, {4, 0x39}, {5, 0x30}}),  // Check Engine; odometer 12,345
         Tag(11, {{6, 255}, {7, 0}, {8, 51}, {10, 0x21}}),
         TagWords(8, {{2, 0}, {4, 800}, {5, 0xFF9C}})});
  // Written straight into the stored tag: the low byte 0x01 checks the seat belt, the high byte
  // 0x02 is the gear.
  gEventRecordTexts[1][4].Data[0] = 0x0201;  // Misc_Parm: seat belt, gear 2
  gEventRecordTexts[1][4].Data[2] = 0xFF19;  // land speed 25, throttle 255
  Open([](UiHandle) {
    EXPECT_TRUE(Shown(1));
    EXPECT_TRUE(Ui_GetCheck(gEvtDataPages[1], IDC_CHECKBOX_EvtP1_Inching));
    // Worked from the type 9 bytes: temperatures are the byte less 50 (140 gives 90, 80 gives 30),
    // fuel and soot are shares of 255 (51 gives 20 percent), and the battery is 0.08 per count
    // (150 gives 12).
    EXPECT_EQ(P(1, IDC_EDIT_EvtP1_Coolant), "90.00");
    EXPECT_EQ(P(1, IDC_EDIT_EvtP1_OilPres), "OK");
    EXPECT_EQ(P(1, IDC_EDIT_EvtP1_TransTemp), "30.00");
    EXPECT_EQ(P(1, IDC_EDIT_EvtP1_Fuel), "100.00");
    EXPECT_EQ(P(1, IDC_EDIT_EvtP1_Battery), "12.00");
    EXPECT_EQ(P(1, IDC_EDIT_EvtP1_Soot), "20.00");
    EXPECT_EQ(P(1, IDC_EDIT_EvtP1_Odometer), "12,345");
    // Sub event 6 lights only the battery row; Crit_Par2 bit 4 the Check Engine lamp.
    EXPECT_EQ(Lamp(1, IDC_EDIT_EvtP1_Battery + 1), kRed);
    // An indicator's id is that of its value box plus one, so the ids in the resource header must
    // stay in such pairs.
    for (int id : {IDC_EDIT_EvtP1_Coolant, IDC_EDIT_EvtP1_OilPres, IDC_EDIT_EvtP1_TransTemp, IDC_EDIT_EvtP1_Fuel,
                   IDC_EDIT_EvtP1_Soot})
      EXPECT_EQ(Lamp(1, id + 1), kGreen) << id;
    EXPECT_EQ(Lamp(1, IDC_EDIT_EvtP1_CheckEngineLamp), kRed);
    // Levels are shares of 255 as well, but shown without decimals. The flag byte 0x21 has bits 0
    // and 5 set, hence the two red indicators below.
    EXPECT_EQ(P(1, IDC_EDIT_EvtP1_CoolantLevel), "100");
    EXPECT_EQ(P(1, IDC_EDIT_EvtP1_TransFluid), "20");
    EXPECT_EQ(Lamp(1, IDC_EDIT_EvtP1_CoolantLevel + 1), kRed);   // bit 0
    EXPECT_EQ(Lamp(1, IDC_EDIT_EvtP1_AirCleanerLamp), kRed);     // bit 5
    EXPECT_EQ(Lamp(1, IDC_EDIT_EvtP1_OilLevel + 1), kGreen);
    EXPECT_TRUE(Ui_GetCheck(gEvtDataPages[1], IDC_CHECKBOX_EvtP1_SeatBelt));
    EXPECT_FALSE(Ui_GetCheck(gEvtDataPages[1], IDC_CHECKBOX_EvtP1_SeatSwitch));
    EXPECT_EQ(P(1, IDC_EDIT_EvtP1_Gear), "Forw 2");
    // Land speed is half its byte (25 gives 12.50) and the tach 3.125 per count (800 gives 2,500).
    // Steering is a signed word in tenths: 0xFF9C is -100, shown as -10.00.
    EXPECT_EQ(P(1, IDC_EDIT_EvtP1_LandSpeed), "12.50");
    EXPECT_EQ(P(1, IDC_EDIT_EvtP1_Throttle), "100.00");
    EXPECT_EQ(P(1, IDC_EDIT_EvtP1_Tach), "2,500.00");
    EXPECT_EQ(P(1, IDC_EDIT_EvtP1_Steering), "-10.00");
    EvtTest_Shot("event_data_page1.png");
  });
}

// The value boxes of pages 1 and 2: one width on a page, every control of
// a group inside its frame, and the widest value of each box shown whole
// (the harness's caption check at every step): Crit_Par2's three 32-bit
// counters at their most, "4,294,967,295.00" in Total Fuel Used and Total
// Idle Time.
TEST_F(EvtDataWindow, TheValueBoxesOfAPageHaveOneWidthAndShowTheirWidestValuesWhole) {
  for (int page : {1, 2}) {
    const std::vector<UiControl> table = EvtPage_Table(page);
    ASSERT_FALSE(table.empty());
    std::set<int> widths;
    for (const UiControl& c : table) {
      // A value box is recognised by this exact combination of styles; an edit with any other
      // style is left out of the width comparison.
      if (c.kind == UiKind_Edit && c.style == (UiS_Border | UiS_ReadOnly | UiS_Right)) widths.insert(c.w);
      if (c.kind != UiKind_Frame) continue;
      // A control belongs to a frame when its top left corner lies inside it; its right edge must
      // then not pass the frame's.
      for (const UiControl& d : table)
        if (d.kind != UiKind_Frame && d.x > c.x && d.x < c.x + c.w && d.y > c.y && d.y < c.y + c.h)
          EXPECT_LE(d.x + d.w, c.x + c.w) << "page " << page << ": control " << d.id << " in frame " << c.id;
    }
    // A set holds each width once, so one element means that all the boxes agree, and none means
    // that no box was recognised.
    EXPECT_EQ(widths.size(), 1u) << "page " << page << ": " << ::testing::PrintToString(widths);
  }
  // Offsets 4 to 15 are twelve bytes, four for each counter; offsets 2 and 3 are left out because
  // they are not part of a counter.
  std::initializer_list<std::pair<int, uint8_t>> most = {{4, 0xFF},  {5, 0xFF},  {6, 0xFF},  {7, 0xFF},
                                                          {8, 0xFF},  {9, 0xFF},  {10, 0xFF}, {11, 0xFF},
                                                          {12, 0xFF}, {13, 0xFF}, {14, 0xFF}, {15, 0xFF}};
  Event(9, 1, 0, {Tag(9), Tag(10, most)});
  Open([](UiHandle) {
    EXPECT_TRUE(Shown(1));
    EXPECT_EQ(P(1, IDC_EDIT_EvtP1_Odometer), "4,294,967,295");
    EXPECT_EQ(P(1, IDC_EDIT_EvtP1_FuelUsed), "4,294,967,295.00");
    EXPECT_EQ(P(1, IDC_EDIT_EvtP1_IdleTime), "4,294,967,295.00");
    EXPECT_EQ(UiTest_CheckCaptions(gEvtDataPages[1]), 0);
  });
}

TEST_F(EvtDataWindow, GearTexts) {
  // The three kinds of gear value: 0 is neutral, 255 is reverse and 7 stands for a forward gear by
  // its number.
  for (const auto& [gear, text] : {std::pair<uint8_t, const char*>{0, "Neutral"}, {255, "Rev"}, {7, "Forw 7"}}) {
    // Offset 3 is the high byte of the first data word, the same place that the critical alarm
    // test fills with 0x02.
    Event(8, 0, 0, {Tag(8, {{3, gear}})});
    // The text is copied into a std::string of the lambda's own, because a structured binding
    // cannot be captured by name before C++20.
    Open([text = std::string(text)](UiHandle) { EXPECT_EQ(P(1, IDC_EDIT_EvtP1_Gear), text); });
  }
}

TEST_F(EvtDataWindow, PageChoiceOfScheduleEventsAndTheLastPageKept) {
  // The tags decide for this event type: type 8 alone leads to page 2, while adding type 9 leads
  // to page 1.
  Event(13, 0, 0, {Tag(8)});
  Open([](UiHandle) { EXPECT_TRUE(Shown(2)); });
  Event(13, 0, 0, {Tag(8), Tag(9)});
  Open([](UiHandle) { EXPECT_TRUE(Shown(1)); });
  // An event that chooses no page opens on the page chosen last by hand.
  Event(1, 0, 0);
  Open([](UiHandle) { UiTest_Click(IDC_BUTTON_EvtData_CheckEng); });
  // No new event is made, so this opens the same record again; page 3 can come only from the click
  // made in the window before, which means the choice outlives the window.
  Open([](UiHandle) {
    EXPECT_TRUE(Shown(3));
    EXPECT_FALSE(Shown(1));
  });
}

TEST_F(EvtDataWindow, MaintenanceProductivityAndFaults) {
  // The 3 in the type 7 tag sets two maintenance bits, and the event data 0x0030 is the fault
  // word. Word k of the type 6 tag goes to the productivity box at id + 2 * (k - 1), so word 7 is
  // read at + 12.
  Event(15, 0, 0x0030, {TagWords(7, {{1, 3}}), TagWords(6, {{1, 1234}, {2, 2}, {7, 65535}})});
  Open([](UiHandle) {
    EXPECT_TRUE(Shown(2));
    EXPECT_EQ(Lamp(2, IDC_EDIT_EvtP2_RunHoursLamp), kRed);
    EXPECT_EQ(Lamp(2, IDC_EDIT_EvtP2_CalendarLamp), kRed);
    EXPECT_EQ(Lamp(2, IDC_EDIT_EvtP2_RunHoursLamp + 1), kGreen);
    EXPECT_EQ(P(2, IDC_EDIT_EvtP2_Productivity), "1,234");
    EXPECT_EQ(P(2, IDC_EDIT_EvtP2_Productivity + 2), "2");
    EXPECT_EQ(P(2, IDC_EDIT_EvtP2_Productivity + 12), "65,535");
    // Fault labels are two ids apart, hence twice the row. With 0x0030 the caption carries the
    // slave number 3; the event further down, with 0x0008, gets the caption without a number.
    EXPECT_EQ(P(2, IDC_LABEL_EvtP2_Fault + 2 * kFaultSlaveCan), "QuillZone Slave 3 CAN");
    EXPECT_EQ(Lamp(2, EvtP2_FaultLamp(kFaultSlaveCan)), kRed);
    EXPECT_EQ(Lamp(2, EvtP2_FaultLamp(kFaultWifi)), kGreen);
    UiTest_Click(IDC_BUTTON_EvtData_MaintCodes);
    EvtTest_Shot("event_data_page2.png");
  });
  // Bit 3 of the fault word has no indicator.
  Event(15, 0, 0x0008);
  Open([](UiHandle) {
    // Every row is checked, so a bit without an indicator cannot light a neighbour's by mistake.
    for (int row = 0; row < kFaultRowCount; ++row) EXPECT_EQ(Lamp(2, EvtP2_FaultLamp(row)), kGreen) << row;
    EXPECT_EQ(P(2, IDC_LABEL_EvtP2_Fault + 2 * kFaultSlaveCan), "QuillZone Slave CAN");
  });
}

TEST_F(EvtDataWindow, ChecklistEventFlagsItsItems) {
  gEventChecklistCount = 5;
  // Element 0 is a filler that lets kinds[i] line up with the check list, which is used from 1.
  const uint8_t kinds[6] = {0, 1, 2, 2, 1, 3};
  for (int i = 1; i <= 5; ++i) {
    gEventChecklist[static_cast<size_t>(i)].Item.ItemClass = kinds[i];
    Checklist_SetItemText(gEventChecklist[static_cast<size_t>(i)].Item, "Item " + std::to_string(i));
    // Marking all five shows that opening the window clears old marks as well as setting new ones.
    gEventChecklist[static_cast<size_t>(i)].DataWindowFlag = 1;  // an earlier event's marks
  }
  gEventChecklist[1].EventRecNo = 255;  // read with the module's events
  // The mask 5 is binary 101: bits 0 and 2, which are items 1 and 3. The sub event 4 is what the
  // first-item box shows.
  Event(12, 4, 5, {TagWords(12, {{2, 5}})});
  Open([](UiHandle) {
    EXPECT_EQ(P(1, IDC_EDIT_EvtP1_FirstItem), "4");
    EXPECT_EQ(P(2, IDC_EDIT_EvtP2_TotalItems), "5");
    // The line has 64 digits in two groups of 32, highest bit first, so the mask 5 appears as the
    // final 101.
    EXPECT_EQ(P(1, IDC_EDIT_EvtP1_BitLine), std::string(32, '0') + " " + std::string(29, '0') + "101");
    const UiHandle p4 = gEvtDataPages[4];
    EXPECT_EQ(Ui_LvRowCount(p4, IDC_LISTVIEW_EvtP4_Items), 5);
    EXPECT_EQ(Ui_GetText(p4, IDC_EDIT_EvtP4_Total), "2");
    // List rows count from 0 and items from 1, so row 0 is item 1. Image indexes are one less than
    // the stored icon numbers, and -1 means no image.
    EXPECT_EQ(Ui_LvImage(p4, IDC_LISTVIEW_EvtP4_Items, 0), gEvtIconRedX - 1);   // critical, flagged
    EXPECT_EQ(Ui_LvImage(p4, IDC_LISTVIEW_EvtP4_Items, 1), -1);                 // not flagged
    EXPECT_EQ(Ui_LvImage(p4, IDC_LISTVIEW_EvtP4_Items, 2), gEvtIconCaution - 1);  // service, flagged
    EXPECT_EQ(Ui_LvCell(p4, IDC_LISTVIEW_EvtP4_Items, 2, 1), "Item 3");
    UiTest_Click(IDC_BUTTON_EvtData_CheckList);
    EvtTest_Shot("event_data_page4.png");
  });
  // The flags live in the global list and not in the window, so they can be read after it has
  // closed: items 2, 4 and 5 have lost their earlier mark.
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(gEventChecklist[static_cast<size_t>(i)].DataWindowFlag, i == 1 || i == 3);
  // Another event of the same log shows the list unflagged.
  Event(1, 0, 0);
  // The rows remain, since 255 lets the list show with any event of the log; the marks are
  // recomputed at each opening.
  Open([](UiHandle) {
    EXPECT_EQ(Ui_LvRowCount(gEvtDataPages[4], IDC_LISTVIEW_EvtP4_Items), 5);
    EXPECT_EQ(Ui_GetText(gEvtDataPages[4], IDC_EDIT_EvtP4_Total), "0");
    EXPECT_EQ(Ui_LvImage(gEvtDataPages[4], IDC_LISTVIEW_EvtP4_Items, 0), -1);
  });
  // A list that belongs to another check-list event of a file is not shown.
  gEventChecklist[1].EventRecNo = 7;
  // Event() gives the record number 1, which differs from the 7 stored with the list, so no row is
  // filled.
  Open([](UiHandle) { EXPECT_EQ(Ui_LvRowCount(gEvtDataPages[4], IDC_LISTVIEW_EvtP4_Items), 0); });
}

TEST_F(EvtDataWindow, DiagnosticTagsMarkTheirCodes) {
  // One diagnostic tag and the entries it should mark.
  struct Case {
    uint8_t type;
    // Goes into the first data word of the tag; each set bit can mark one entry.
    uint16_t mask;
    // Entry numbers counted from 1, in ascending order, because front() below is taken as the
    // first active one.
    std::vector<int> entries;
  };
  const Case cases[] = {
      {19, 6, {1, 2}},        // ECM_D1 bit b -> entry b
      {21, 6, {103, 104}},    // VCM_D3 bit b -> entry 102 + b
      {21, 1, {102}},         // bit 0 counts only for VCM_D3
      {19, 1, {}},
      {20, 2, {52}},
      {25, 1u << 15, {316}},  // OCM_D1 bit 15 -> 301 + 15
  };
  for (const Case& c : cases) {
    Event(1, 0, 0, {TagWords(c.type, {{1, c.mask}})});
    Open([&c](UiHandle) {
      const UiHandle p3 = gEvtDataPages[3];
      // The list has all its rows whatever the tag marks; marking changes the icons and the total.
      EXPECT_EQ(Ui_LvRowCount(p3, IDC_LISTVIEW_EvtP3_Codes), 351);
      EXPECT_EQ(Ui_GetText(p3, IDC_EDIT_EvtP3_Total), std::to_string(c.entries.size()));
      // Each marked row must be among the expected entries, and the number of marked rows must
      // match; together this proves that the two sets are equal.
      int marked = 0;
      for (int row = 0; row < 351; ++row)
        if (Ui_LvImage(p3, IDC_LISTVIEW_EvtP3_Codes, row) == gEvtIconRedX - 1) {
          ++marked;
          EXPECT_NE(std::find(c.entries.begin(), c.entries.end(), row + 1), c.entries.end()) << row + 1;
        }
      EXPECT_EQ(marked, static_cast<int>(c.entries.size())) << int(c.type);
      // 0 stands for no active code, which works because entries are numbered from 1.
      EXPECT_EQ(gCanCodeFirstActive, c.entries.empty() ? 0 : c.entries.front());
      EXPECT_EQ(Ui_LvCell(p3, IDC_LISTVIEW_EvtP3_Codes, 0, 1), "C1   ");
      // The picture is taken for a single case, after the checks, since the click changes the
      // page.
      if (c.type == 25) {
        UiTest_Click(IDC_BUTTON_EvtData_CheckEng);
        EvtTest_Shot("event_data_page3.png");
      }
    });
  }
}

TEST_F(EvtDataWindow, MissingFilesSayItAndTheWindowOpens) {
  std::filesystem::remove(data_ + "/" + kCanCodesFile);
  std::filesystem::remove(data_ + "/Red_x.bmp");
  // Three elements hold two codes, because element 0 is not used. The final 1 is the mark that the
  // opening has to clear.
  gCanCodes.assign(3, CanCodeEntry{"C1   ", std::string(60, ' '), 1});  // marks of an earlier event
  gCanCodeCount = 2;
  Event(1, 0, 0);
  Open([](UiHandle) {
    // With no file to read, the list already in memory is shown, with its marks removed.
    EXPECT_EQ(Ui_LvRowCount(gEvtDataPages[3], IDC_LISTVIEW_EvtP3_Codes), 2);
    EXPECT_EQ(Ui_LvImage(gEvtDataPages[3], IDC_LISTVIEW_EvtP3_Codes, 0), -1);
    EXPECT_EQ(Ui_GetText(gEvtDataPages[3], IDC_EDIT_EvtP3_Total), "0");
  });
  // An ASSERT, since the lines below index both messages.
  ASSERT_EQ(Msg_Recorded().size(), 2u);
  EXPECT_EQ(Msg_Recorded()[0].text, "CAN Codes File Not Found");
  EXPECT_EQ(Msg_Recorded()[1].text, "An Icon file is missing ");
  EXPECT_EQ(Msg_Recorded()[1].title, "Missing File");
  // Icon number 0 means not loaded; less one it gives -1, the image index for no icon, so the list
  // code needs no special case.
  EXPECT_EQ(gEvtIconRedX, 0);
}

TEST(CanCodesFile, LinesBecomeEntries) {
  // Covers a heading, lower case, tabs, a stray question mark, an empty line, a key that is too
  // long and a leading blank.
  CanCodes_FromLines({"1 Engine codes", "E-24\t Hydraulic oil ?temp", "", "P0100 Mass air flow", "e7\t word",
                      "ABCDEFG word", " 12 word"});
  // The heading makes no entry, but the empty line does, so seven lines give six entries and later
  // codes keep their positions. It is an ASSERT because the loop below reads elements 1 to 6.
  ASSERT_EQ(gCanCodeCount, 6);
  // Keys are upper-cased, then padded or cut to five characters: e7 gets three blanks and ABCDEFG
  // loses two letters. In the last line the leading blank is dropped, and the key runs on into the
  // text, which still starts at its own word.
  const std::pair<const char*, const char*> want[] = {
      {"E-24 ", "Hydraulic oil temp"}, {"     ", ""}, {"P0100", "Mass air flow"},
      {"E7   ", "word"},               {"ABCDE", "word"}, {"12 wo", "word"}};
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(gCanCodes[static_cast<size_t>(k)].CodeKey, want[k - 1].first) << k;
    // Texts have a fixed width of 60; appending 60 blanks and cutting at 60 builds the expected
    // text for any length.
    EXPECT_EQ(gCanCodes[static_cast<size_t>(k)].CodeText, (want[k - 1].second + std::string(60, ' ')).substr(0, 60))
        << k;
  }
}

}  // namespace
