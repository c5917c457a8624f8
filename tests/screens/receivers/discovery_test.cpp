// The two discovery screens against the simulator on the test clock, fed
// reply sequences: the display's holds, highlights and hold-time field, the
// discover list's recording of IR zones and RF transmitters, its edit row,
// Update, Merge and Delete, and the end of polling on a failed or short
// poll.
#include <gtest/gtest.h>

#include "app/pages/page_fixture.h"
#include "app/screen_size.h"
#include "live_steps.h"
#include "rf_list_fixture.h"
#include "screens/receivers/discover_list.h"
#include "screens/receivers/discovery.h"
#include "sim/sim.h"

namespace {

// Tile backgrounds: silver marks a transmitter whose byte carries the latched bit in the pass just
// polled, white a tile without that highlight.
constexpr UiColor kSilver = Ui_Rgb(192, 192, 192);
constexpr UiColor kWhite = Ui_Rgb(255, 255, 255);

// Scripts the block both discovery screens poll, so reply k of the vector answers pass k. Call it
// before the screen starts polling.
void Replies(const std::vector<std::vector<uint8_t>>& r) { Sim_SetBlockSequence(0xA1, 0x41, 0x01, r); }
// Builds a display reply with at most one transmitter heard. The fields of SimZoneState not set
// here keep their defaults.
std::vector<uint8_t> Zones(uint8_t rf1, uint8_t ir = 0, uint8_t speed = 0) {
  SimZoneState s;
  s.rf[0] = rf1;
  s.ir = ir;
  s.speed = speed;
  return Sim_ZoneStateBlock(s);
}
// Builds a discover-list reply. Leaving out the last two arguments gives a second transmitter with
// zone byte 0 and ID 0, which the list treats as not heard.
std::vector<uint8_t> Ids(uint8_t ir, uint8_t rf1, uint32_t id1, uint8_t rf2 = 0, uint32_t id2 = 0) {
  return Sim_TwoIdBlock(SimTwoIds{ir, {rf1, id1}, {rf2, id2}});
}

// Fixture for both screens. Polling runs inside the screen call, so a test cannot act between
// passes itself: it queues steps that the screen's pump runs, and they follow the progress through
// the globals gRfDiscoveryPasses, gRfDiscoveryLoops and gRfDiscoveryRunning.
class Discovery : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    UiTest_SetShotName(::testing::UnitTest::GetInstance()->current_test_info()->name());
    int32_t base = 8;  // the fonts of the default screen size
    Font_Sizes_By_ScreenSize(base);
    Start("receiver-s1-complete");
    EcmIdTable_Init();
    PageTest::Open();
    Msg_ResetRecorder();
    // The discover lists are globals that outlive a closed screen, so they are reset both before
    // and after each test. Otherwise entries found by one test would show up in the next.
    RfLists_Reset();
  }
  void TearDown() override {
    Sim_ClearFaults();
    RfLists_Reset();
    PageTest::TearDown();
  }
  // Tests with >= and not ==, so a step whose pass has already gone by still runs instead of
  // waiting for good. k is captured by value because the condition is evaluated long after this
  // call returns.
  static std::function<bool()> AtPass(int k) {
    return [k] { return gRfDiscoveryPasses >= k; };
  }
  static std::function<bool()> Now() {
    return [] { return true; };
  }
  // Holds when no polling loop is active. That differs from the run flag: after a failed poll the
  // loop count is 0 while gRfDiscoveryRunning is still 1.
  static std::function<bool()> Idle() {
    return [] { return gRfDiscoveryLoops == 0; };
  }
  static UiHandle D() { return UiTest_ActiveDialog(); }
  // The steps must be queued before screen(0), which returns only once the window is closed. One
  // of the steps therefore has to close it, or the call would not come back. The two globals are
  // checked afterwards so that each run also proves the loop has ended.
  static void Run(void (*screen)(UiHandle), std::vector<LiveWait> waits) {
    LiveDrive(std::move(waits));
    screen(0);
    EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
    EXPECT_EQ(gRfDiscoveryRunning, 0) << "closing clears the run flag";
    EXPECT_EQ(gRfDiscoveryLoops, 0);
  }
};

// ---- The display ----

TEST_F(Discovery, DisplayHoldsAReportedZoneForTheHoldTimeInPasses) {
  // The hold in passes is the field's seconds divided by 0.25, rounded to the nearest whole
  // number: 1.30 gives 5.2 and so 5, 1.375 gives 5.5 and so 6. The field itself is limited to .25
  // (one pass) and 655.00 (2620 passes).
  const struct {
    const char* typed;
    const char* shown;
    int passes;
  } cases[] = {{"", "1.50", 6}, {"1.375", "1.38", 6}, {"1.3", "1.30", 5}, {"0.1", ".25", 1}, {"700", "655.00", 2620}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    if (c.passes > 100) {  // only the field's limit
      Run(RfDiscovery_Screen, {{Now(), [&c] {
                                  UiTest_Type(IDC_DISC_HoldTime, c.typed);
                                  EXPECT_EQ(UiTest_Text(IDC_DISC_HoldTime), c.shown);
                                  UiTest_Key(UiKey_Escape);
                                }}});
      continue;
    }
    // One report, then silence from the transmitter. 0x13 is digit 3 with the latched bit 0x10,
    // and the speed changes from 5 to 3 so that a wrongly held speed would be seen.
    std::vector<std::vector<uint8_t>> replies = {Zones(0x13, 0x85, 0x25)};
    // Keeps the first reply and fills up with silent ones. The last pass checked is passes + 1, so
    // passes + 2 replies cover it with one to spare.
    replies.resize(static_cast<size_t>(c.passes) + 2, Zones(0, 0, 0x03));
    Replies(replies);
    std::vector<LiveWait> steps = {{Now(), [&c] {
                                      for (int id : {IDC_DISC_Speed, IDC_DISC_Ir, IDC_DISC_Ped, IDC_DISC_Rf1})
                                        EXPECT_EQ(UiTest_Text(id), "8") << "before the first pass";
                                      EXPECT_EQ(UiTest_Text(IDC_DISC_Status), "OFF");
                                      // An empty entry means the field is left alone, so that row
                                      // checks the default hold of 1.50 seconds.
                                      if (*c.typed) UiTest_Type(IDC_DISC_HoldTime, c.typed);
                                      EXPECT_EQ(UiTest_Text(IDC_DISC_HoldTime), c.shown);
                                      UiTest_Click(IDC_DISC_On);
                                    }},
                                   {AtPass(1), [] {
                                      EXPECT_EQ(UiTest_Text(IDC_DISC_Status), "ON");
                                      EXPECT_EQ(UiTest_Text(IDC_DISC_Rf1), "3");
                                      EXPECT_EQ(Ui_GetBackground(D(), IDC_DISC_Rf1), kSilver) << "latched";
                                      EXPECT_EQ(UiTest_Text(IDC_DISC_Ir), "5") << "IR 0x85: the low nibble";
                                      EXPECT_EQ(UiTest_Text(IDC_DISC_Speed), "5");
                                      EXPECT_EQ(UiTest_Text(IDC_DISC_Ped), "0");
                                    }}};
    // The report counts as the first held pass. With a hold of 6 the digit 3 shows in passes 1 to
    // 6 and falls to 0 in pass 7. The silver background is not held with the digit: it is gone
    // from pass 2 on.
    for (int p = 2; p <= c.passes + 1; ++p)
      steps.push_back({AtPass(p), [p, &c] {
                         // p is captured by value because the loop changes it before the step
                         // runs. c may be captured by reference, since Run finishes inside the
                         // same turn of the outer loop.
                         EXPECT_EQ(UiTest_Text(IDC_DISC_Rf1), p <= c.passes ? "3" : "0") << p;
                         EXPECT_EQ(Ui_GetBackground(D(), IDC_DISC_Rf1), kWhite) << p;
                         EXPECT_EQ(UiTest_Text(IDC_DISC_Speed), "3") << "the speed has no hold";
                       }});
    steps.push_back({Now(), [] { UiTest_Click(IDC_DISC_Off); }});
    steps.push_back({Idle(), [] {
                       EXPECT_EQ(UiTest_Text(IDC_DISC_Status), "OFF");
                       UiTest_Key(UiKey_Escape);
                     }});
    const uint64_t start = Sys_MonotonicMs();
    Run(RfDiscovery_Screen, std::move(steps));
    // passes + 1 polls have passes gaps between them, so a hold of 6 must take at least 1500 ms.
    // Only a lower bound is tested, as opening and closing may add time.
    EXPECT_GE(Sys_MonotonicMs() - start, 250u * static_cast<uint64_t>(c.passes)) << "passes 250 ms apart";
  }
}

// The speed is a nibble: up to two digits, each shown whole in its tile
// (the caption check sees every value the steps meet).
TEST_F(Discovery, DisplayShowsATwoDigitSpeedWhole) {
  const struct {
    uint8_t speed;
    const char* shown;
  } cases[] = {{0x0A, "10"}, {0x0C, "12"}, {0x0F, "15"}};
  std::vector<std::vector<uint8_t>> replies;
  for (const auto& c : cases) replies.push_back(Zones(0, 0, c.speed));
  // Repeats the last speed, so a further pass before the Off click still finds 15.
  replies.push_back(Zones(0, 0, 0x0F));
  Replies(replies);
  std::vector<LiveWait> steps = {{Now(), [] { UiTest_Click(IDC_DISC_On); }}};
  for (int k = 0; k < 3; ++k)
    steps.push_back({AtPass(k + 1), [k, &cases] { EXPECT_EQ(UiTest_Text(IDC_DISC_Speed), cases[k].shown); }});
  steps.push_back({Now(), [] { UiTest_Click(IDC_DISC_Off); }});
  steps.push_back({Idle(), [] { UiTest_Key(UiKey_Escape); }});
  Run(RfDiscovery_Screen, std::move(steps));
  // Indexing the first cut caption is allowed here because gtest evaluates the streamed message
  // only when the expectation fails, that is when the list is not empty.
  EXPECT_TRUE(UiTest_CutCaptions().empty()) << UiTest_CutCaptions()[0].Describe();
}

// The byte 0x10 has the latched bit but zone number 0. In pass 3 the digit would be 0 anyway,
// because the hold of the 3 from pass 1 covers only passes 1 and 2. The silver background is what
// proves that the byte was taken as a report.
TEST_F(Discovery, DisplayCountsALatchedByteWithoutZoneAsHeard) {
  Replies({Zones(0x03), Zones(0), Zones(0x10), Zones(0)});
  Run(RfDiscovery_Screen, {{Now(), [] {
                              UiTest_Type(IDC_DISC_HoldTime, "0.5");  // two passes
                              UiTest_Click(IDC_DISC_On);
                            }},
                           {AtPass(3), [] {
                              EXPECT_EQ(UiTest_Text(IDC_DISC_Rf1), "0");
                              EXPECT_EQ(Ui_GetBackground(D(), IDC_DISC_Rf1), kSilver);
                              UiTest_Shot("display");
                            }},
                           {AtPass(4), [] { UiTest_Key(UiKey_Escape); }}});
}

// Each row lets one pass succeed and then breaks the poll. The loop must end by itself without
// counting the failed pass, while the status and the run flag stay on until the user clicks Off.
// The list flag selects the screen, because the two need replies of different kinds and lengths.
TEST_F(Discovery, AFailedOrShortPollEndsPollingWithOnShowingUntilDiscoverOff) {
  const struct {
    const char* name;
    void (*fault)();
    bool list;
  } cases[] = {
      {"silence", [] { Sim_InjectFault(SimFault_Silence, 1, 3); }, false},
      {"cut short", [] { Sim_InjectFault(SimFault_ShortReply, 1, 3); }, false},
      {"wrong echo", [] { Sim_InjectFault(SimFault_WrongEcho, 1, 3); }, true},
      {"13 data bytes", [] { Sim_SetBlock(0xA1, 0x41, 1, std::vector<uint8_t>(13, 0x33)); }, false},
      {"10 data bytes", [] { Sim_SetBlock(0xA1, 0x41, 1, std::vector<uint8_t>(10, 0x33)); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Replies({c.list ? Ids(0, 0x81, 7) : Zones(0x02)});
    Run(c.list ? RfDiscoverList_Screen : RfDiscovery_Screen,
        {{Now(), [] { UiTest_Click(IDC_DISC_On); }},
         {AtPass(1), [&c] { c.fault(); }},
         {Idle(), [&c] {
            EXPECT_EQ(gRfDiscoveryPasses, 1);
            EXPECT_EQ(UiTest_Text(IDC_DISC_Status), "ON");
            // The loop is gone, yet the run flag is still set. Only the Off click below brings the
            // status back to OFF, and it must not start another pass.
            EXPECT_EQ(gRfDiscoveryRunning, 1);
            if (c.list)
              EXPECT_EQ(RfRfDiscoverList_Count, 1) << "the list keeps what it holds";
            else
              EXPECT_EQ(UiTest_Text(IDC_DISC_Rf1), "2") << "the digits keep their values";
            UiTest_Click(IDC_DISC_Off);
          }},
         {Idle(), [] {
            EXPECT_EQ(UiTest_Text(IDC_DISC_Status), "OFF");
            EXPECT_EQ(gRfDiscoveryPasses, 1);
            UiTest_Key(UiKey_Escape);
          }}});
    // Cleared after each row so that one row's fault cannot reach the first pass of the next.
    Sim_ClearFaults();
  }
}

// The close step runs inside the loop's own pump, so the window goes away while the loop is still
// on the stack. The count staying at 2 shows that no further poll follows.
TEST_F(Discovery, ClosingInsideThePumpEndsTheLoop) {
  Replies({Zones(0x01)});
  Run(RfDiscovery_Screen, {{Now(), [] { UiTest_Click(IDC_DISC_On); }},
                           {AtPass(2), [] { UiTest_CloseBox(); }}});
  EXPECT_EQ(gRfDiscoveryPasses, 2);
}

// ---- The discover list ----

// Each step seeds the reply of the passes after it: a reply heard again
// changes nothing, so the checks hold however many passes the step takes.
int gSeededAt = 0;
void Next(const std::vector<uint8_t>& reply) {
  Sim_SetBlock(0xA1, 0x41, 0x01, reply);
  gSeededAt = gRfDiscoveryPasses;
}
// The comparison is strict: a reply seeded at pass 4 is taken as heard from pass 5 on.
std::function<bool()> Heard() {
  return [] { return gRfDiscoveryPasses > gSeededAt; };
}

TEST_F(Discovery, ListRecordsEachZoneAndIdOnceAndOnlyWhenTheFirstTransmitterIsHeard) {
  RfRfDiscoverList_Count = 3;  // from an earlier discovery: emptied by "Discover ON"
  RfIrDiscoverList_Count = 2;
  Run(RfDiscoverList_Screen,
      {{Now(), [] {
          EXPECT_EQ(Ui_LvRowCount(D(), IDC_DLIST_RfView), 0) << "the views open empty";
          EXPECT_EQ(UiTest_Text(IDC_DLIST_IrDigit), "8");
          EXPECT_FALSE(UiTest_Enabled(IDC_DLIST_Update)) << "edit mode off";
          // In an RF zone byte the bit 0x80 marks a zone transmitter and the low digit its number:
          // 0x83 goes to the zone digit as 3, while 0x05 below goes to the pedestrian digit as 5.
          Next(Ids(0x81, 0x83, 100));  // IR 1 transition; a zone transmitter in zone 3 alone
          UiTest_Click(IDC_DISC_On);
        }},
       {Heard(), [] {
          EXPECT_EQ(RfRfDiscoverList_Count, 1);
          // The list counts from 1, so entry 1 is the first one found, shown in view row 0. The
          // unary plus passes a copy of the value, so that the gtest macro does not bind a
          // reference to the record's field.
          EXPECT_EQ(+RfRfDiscoverList[1].RfId, 100u);
          EXPECT_EQ(+RfRfDiscoverList[1].ZonePed, 1);
          EXPECT_EQ(UiTest_Text(IDC_DLIST_RfZoneDigit), "3");
          EXPECT_EQ(UiTest_Text(IDC_DLIST_RfPedDigit), " ");
          EXPECT_EQ(UiTest_Text(IDC_DLIST_IrDigit), "1");
          EXPECT_EQ(Ui_LvCell(D(), IDC_DLIST_IrView, 0, 2), "Transition");
          Next(Ids(0x02, 0x00, 0, 0x05, 200));  // IR 2; the second transmitter alone
        }},
       {Heard(), [] {
          EXPECT_EQ(RfRfDiscoverList_Count, 1) << "a second transmitter alone is not recorded";
          EXPECT_EQ(UiTest_Text(IDC_DLIST_RfPedDigit), "5");
          EXPECT_EQ(UiTest_Text(IDC_DLIST_RfZoneDigit), " ");
          Next(Ids(0x01, 0x92, 300, 0x94, 300));  // IR 1 again (flood); equal IDs
        }},
       {Heard(), [] {
          EXPECT_EQ(RfRfDiscoverList_Count, 2) << "equal IDs: one entry";
          EXPECT_EQ(+RfRfDiscoverList[2].RfId, 300u);
          EXPECT_EQ(+RfRfDiscoverList[2].TransFlood, 1);
          EXPECT_EQ(UiTest_Text(IDC_DLIST_RfZoneDigit), "4") << "the second zone byte's number";
          EXPECT_EQ(RfIrDiscoverList_Count, 2) << "zone 1 is not added again, whatever its flag";
          // Adds 400 and then 500, taking the count from 2 to 4. The second transmitter is
          // recorded here because the first is heard in the same reply.
          Next(Ids(0x03, 0x01, 400, 0x82, 500));  // both heard
        }},
       {Heard(), [] {
          // An ASSERT leaves only this step, not the whole test. It keeps the lines below from
          // reading an entry that was not recorded.
          ASSERT_EQ(RfRfDiscoverList_Count, 4);
          EXPECT_EQ(+RfRfDiscoverList[4].RfId, 500u);
          EXPECT_EQ(UiTest_Text(IDC_DLIST_RfZoneDigit), "2") << "the digits show the second";
          EXPECT_EQ(Ui_LvRowCount(D(), IDC_DLIST_RfView), 4);
          EXPECT_EQ(Ui_LvCell(D(), IDC_DLIST_RfView, 3, 5), "") << "a new entry has empty texts";
          Next(Ids(0x04, 0x01, 100));  // a known ID
        }},
       {Heard(), [] { Next(Ids(0x05, 0x00, 0)); }},  // a fifth IR zone
       {Heard(), [] {
          EXPECT_EQ(RfRfDiscoverList_Count, 4);
          EXPECT_EQ(RfIrDiscoverList_Count, 4) << "a fifth IR zone is ignored";
          EXPECT_EQ(Ui_LvRowCount(D(), IDC_DLIST_IrView), 4);
          UiTest_Shot("discover-list");
          UiTest_Key(UiKey_Escape);
        }}});
  EXPECT_EQ(RfRfDiscoverList_Count, 4) << "closing keeps the lists";
}

// The list is one short of full when a reply brings two new IDs: 5000 takes place 1000 and 5001 is
// dropped.
TEST_F(Discovery, ListStopsAtAThousandIds) {
  Run(RfDiscoverList_Screen, {{Now(), [] {
                                 Next(Ids(0, 0x81, 1));
                                 UiTest_Click(IDC_DISC_On);
                               }},
                              {Heard(), [] {
                                 // The list can be filled only once polling runs, because
                                 // "Discover ON" empties it. The first reply with ID 1 serves just
                                 // to reach that point.
                                 RfFill(RfRfDiscoverList, 999, [](int i) { return static_cast<uint32_t>(i); });
                                 RfRfDiscoverList_Count = 999;
                                 Next(Ids(0, 0x81, 5000, 0x82, 5001));
                               }},
                              {Heard(), [] {
                                 EXPECT_EQ(RfRfDiscoverList_Count, 1000);
                                 EXPECT_EQ(+RfRfDiscoverList[1000].RfId, 5000u);
                                 UiTest_Key(UiKey_Escape);
                               }}});
}

// Opens the list on entries already found (as after an earlier discovery)
// and shows them by a click on the "RF ID" header.
class DiscoverListEdit : public Discovery {
 protected:
  // Entry i gets the ID 1000 * i, and site codes that run backwards from Y, so that sorting by
  // site code reverses the ID order. n must stay below 26 for the codes to remain letters.
  static void Found(int n) {
    for (int i = 1; i <= n; ++i) {
      RfRfDiscoverList[static_cast<size_t>(i)] = RfEntry(static_cast<uint32_t>(1000 * i), 2, i % 2, 0);
      RfIdRec_SetSiteCode(RfRfDiscoverList[static_cast<size_t>(i)], std::string(1, static_cast<char>('Z' - i)));
    }
    RfRfDiscoverList_Count = n;
  }
  // The views open empty, hence the header click before "Edit" is switched on. Polling is not
  // started, so the steps need no condition and run one per turn of the pump.
  static void Edit(std::vector<std::function<void()>> steps) {
    std::vector<LiveWait> waits = {{Now(), [] {
                                      UiTest_ClickColumn(IDC_DLIST_RfView, 1);
                                      UiTest_Click(IDC_DLIST_Edit);
                                    }}};
    for (auto& s : steps) waits.push_back({Now(), std::move(s)});
    waits.push_back({Now(), [] { UiTest_Key(UiKey_Escape); }});
    Run(RfDiscoverList_Screen, std::move(waits));
  }
};

TEST_F(DiscoverListEdit, ZoneAndTransitionFieldsNormaliseWhatIsTyped) {
  Edit({[] {
    const struct {
      const char* typed;
      const char* shown;
    } zones[] = {{"7", "4"}, {"0", "1"}, {"-3", "4"}, {"256", "1"}, {"2.5", "2"}, {"x", "1"}};
    // The results fit a number rounded, reduced to a byte and then limited to 1 to 4: -3 becomes
    // 253 and so 4, 256 becomes 0 and so 1. Text that is no number counts as 0 and gives 1.
    for (const auto& z : zones) {
      UiTest_Type(IDC_DLIST_Zone, z.typed);
      EXPECT_EQ(UiTest_Text(IDC_DLIST_Zone), z.shown) << z.typed;
    }
    // Text beginning with t in either case becomes "Transition", and the other entries tried, the
    // empty one included, become "Flood". The first element is spelled std::pair to give the list
    // its element type; the bare braces convert to it.
    for (auto [typed, shown] : {std::pair{"t", "Transition"}, {"Tr", "Transition"}, {"", "Flood"}, {"x", "Flood"}}) {
      UiTest_Type(IDC_DLIST_Transition, typed);
      EXPECT_EQ(UiTest_Text(IDC_DLIST_Transition), shown) << typed;
    }
  }});
}

TEST_F(DiscoverListEdit, UpdateWritesTheEditRowIntoTheClickedEntry) {
  Found(3);
  Edit({[] {
    // View rows count from 0, so row 1 is list entry 2 with the ID 2000.
    UiTest_ClickRow(IDC_DLIST_RfView, 1, 1);
    EXPECT_EQ(UiTest_Text(IDC_DLIST_Id), "2,000");
    EXPECT_EQ(UiTest_Text(IDC_DLIST_ZonePed), "Ped.");
    UiTest_Type(IDC_DLIST_Zone, "3");
    UiTest_Type(IDC_DLIST_Transition, "trans");
    UiTest_Type(IDC_DLIST_SiteCode, "DOCK A");
    UiTest_Type(IDC_DLIST_Location, "North gate");
    UiTest_Click(IDC_DLIST_Update);
    const RfIdRec& r = RfRfDiscoverList[2];
    EXPECT_EQ(+r.RfId, 2000u);
    EXPECT_EQ(r.ZoneNo, 3);
    EXPECT_EQ(r.TransFlood, 1);
    EXPECT_EQ(r.ZonePed, 0) << "never changed";
    // The text is stored padded with blanks to its full width of 20, so the string is built with
    // an explicit length and does not rely on a terminator. The location is padded to 30 in the
    // same way.
    EXPECT_EQ(std::string(r.SiteCode, 20), "DOCK A" + std::string(14, ' '));
    EXPECT_EQ(Ui_LvCell(D(), IDC_DLIST_RfView, 1, 6), "North gate" + std::string(20, ' '));
    EXPECT_FALSE(UiTest_Checked(IDC_DLIST_Edit)) << "edit mode ends";
    EXPECT_FALSE(UiTest_Enabled(IDC_DLIST_Update));
  }});
}

// The main list has 5 free places for 10 candidates. Entries 1, 2, 4, 5 and 6 fill them, since
// entry 3 is a known ID and takes no place. So 2000006 is the last one merged and the limit
// message follows.
TEST_F(DiscoverListEdit, MergeFillsTheMainListToAThousand) {
  Found(10);
  for (int i = 1; i <= 10; ++i) RfRfDiscoverList[static_cast<size_t>(i)].RfId = static_cast<uint32_t>(2000000 + i);
  RfRfDiscoverList[3].RfId = 5;  // already in the main list: skipped
  // Filled in descending order, 995 down to 1, so that finding ID 1 in the first place proves the
  // sort.
  RfFill(RfMainList, 995, [](int i) { return static_cast<uint32_t>(996 - i); });
  RfMainList_Count = 995;
  Edit({[] {
          // The queued answer serves the first question only. The second click on Merge goes ahead
          // without one.
          Msg_QueueAnswer(MsgBox_IdNo);
          UiTest_Click(IDC_DLIST_Merge);
          EXPECT_EQ(RfMainList_Count, 995) << "No: nothing merged";
          EXPECT_TRUE(UiTest_Checked(IDC_DLIST_Edit)) << "and edit mode stays";
          UiTest_Click(IDC_DLIST_Merge);
        },
        [] {
          EXPECT_EQ(RfMainList_Count, 1000);
          EXPECT_EQ(+RfMainList[1].RfId, 1u) << "the earlier entries sorted";
          EXPECT_EQ(+RfMainList[996].RfId, 2000001u);
          EXPECT_EQ(+RfMainList[1000].RfId, 2000006u) << "5 merged, the known ID skipped";
          const auto& rec = Msg_Recorded();
          // Two questions, one for each click, and then the error about the full list. The ASSERT
          // protects the indexing below.
          ASSERT_EQ(rec.size(), 3u);
          EXPECT_EQ(rec[1].title, "Proceed w/ Merge ?");
          EXPECT_EQ(rec[2].text, "The Main List has reached it's maximum Size 1,000");
          EXPECT_EQ(rec[2].flags & MsgBox_IconMask, MsgBox_IconError);
          EXPECT_FALSE(UiTest_Checked(IDC_DLIST_Edit));
        }});
}

// Rows 0 and 2 of the sorted view are IDs 5000 and 3000, but entries 1 and 3 of the unsorted list
// are 1000 and 3000. Deleting by row number would leave 2000, 4000 and 5000. The expected 1000,
// 2000 and 4000 show that a row is matched to its own entry.
TEST_F(DiscoverListEdit, DeleteRemovesTheRowsSelectedAfterSortingTheViewBySiteCode) {
  Found(5);  // site codes Y, X, W, V, U for IDs 1000 to 5000
  Edit({[] {
    UiTest_ClickColumn(IDC_DLIST_RfView, 5);
    EXPECT_EQ(Ui_LvCell(D(), IDC_DLIST_RfView, 0, 1), "5,000") << "only the view is sorted";
    EXPECT_EQ(+RfRfDiscoverList[1].RfId, 1000u);
    Ui_LvSelect(D(), IDC_DLIST_RfView, 0, true);  // 5,000
    Ui_LvSelect(D(), IDC_DLIST_RfView, 2, true);  // 3,000
    UiTest_Click(IDC_DLIST_Delete);
    ASSERT_EQ(RfRfDiscoverList_Count, 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(+RfRfDiscoverList[static_cast<size_t>(i + 1)].RfId, (i == 2 ? 4000u : 1000u * (i + 1)));
    EXPECT_EQ(Ui_LvRowCount(D(), IDC_DLIST_RfView), 3);
    EXPECT_EQ(Msg_Recorded().back().text, "Do you want to proceed with Deleting data from the Discover List? ");
  }});
}

}  // namespace
