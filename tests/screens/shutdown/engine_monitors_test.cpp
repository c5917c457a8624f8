// The two engine-data monitors against simulated modules: the pacing of
// their live samples on the test clock, the values and lamps a sample
// gives, a failed identification, a failed or short sample that freezes
// the values, closing during the wait; the engine data monitor's gear,
// since-reference and particulate-filter rows, its reference reset (which
// only PROGRAM takes to the module) and its store of the mileage for Save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/app_state.h"
#include "app/screen_size.h"
#include "commands/module_roads.h"
#include "link/link_state.h"
#include "link/module_identity.h"
#include "platform/sys/clock.h"
#include "platform/sys/message_box.h"
#include "platform/ui/ui_test_harness.h"
#include "screens/shutdown/engine_monitors.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/files/settings_file.h"
#include "settings/settings_copy.h"
#include "settings/settings_reset.h"
#include "sim/sim.h"

namespace {

// The tests put a sample into the simulated module, move the test clock on by a quarter second and
// then read what the monitor shows. Since the clock step only makes the next sample due, a value
// is set in one queued step and checked in a later one. The received requests give a second view
// of the same run: they show how often the module was asked, which is how pacing, retries and the
// end of polling are checked. The engine data tests go on into the stored reference, PROGRAM and
// the settings file.
constexpr UiColor kMonRed = Ui_Rgb(255, 0, 0);
constexpr UiColor kMonGreen = Ui_Rgb(0, 255, 0);

// Counts the frames the simulator has received since StartSim cleared them. The address is byte 0,
// command and subcommand are bytes 2 and 3, so a frame of three bytes or fewer is passed over
// before byte 3 is read.
int MonRequests(uint8_t cmd, uint8_t cmdSub) {
  int n = 0;
  for (const auto& f : Sim_Received())
    if (f.size() > 3 && f[0] == 0x65 && f[2] == cmd && f[3] == cmdSub) ++n;
  return n;
}
int MonSamples() { return MonRequests(0x41, 0x01); }
// Reads the active dialog, so it has a meaning only inside a step, while a monitor is open.
UiColor Lamp(int id) { return Ui_GetBackground(Ui_ActiveDialog(), id); }
// Replaces the block the module answers with. It stays until the next change, and the screen
// learns of it only with its next sample.
void SeedSample(const SimJ1939Sample& s) { Sim_SetBlock(0x65, 0x41, 0x01, Sim_J1939LiveSampleBlock(s)); }
// The DPF CAN monitor's reading: soot at 19, fuel rate at 21.
SimJ1939Sample DpfSample() {
  SimJ1939Sample s;
  // In the monitor these raw counts read 50, 1000.000 (8000 / 8), 40.000 (100 * 0.4), 60.000 and
  // 5.291, and flag 0x02 reads as at idle. The readings are within their limits, so the lamps are
  // green.
  s.load = 50, s.speed = 8000, s.w17 = 100, s.w19 = 60, s.w21 = 400, s.flags = 0x02;
  return s;
}

// SetUp brings the program to a known state without a module, StartSim then connects a simulated
// one, and OnMonitor runs a monitor against it. A test that goes through several monitors or cases
// stops the simulator itself at the end of each pass, so that the next one starts with a fresh
// module.
class EngineMonitors : public ::testing::Test {
 protected:
  void SetUp() override {
    UiTest_Begin();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    UiTest_SetShotName(std::string(info->test_suite_name()) + "." + info->name());
    Msg_ResetRecorder();
    // The product flags and settings are global and would carry over from an earlier test; a test
    // that needs a flag sets it after this.
    Pf_VisitAllFlags(gProductFeatureFlags, [](const char*, int32_t& f) { f = 0; });
    Settings_ResetAll();
    Ardo_ClearAllState();
    // The boxes are measured against the dialog font, so the tests fix it to the one for screen
    // size 3.
    const DialogFontChoice font = ScreenSize_DialogFont(3);
    Ui_SetDialogFont(font.Face, font.Points);
    int32_t base = font.Points;
    Font_Sizes_By_ScreenSize(base);
  }
  void TearDown() override {
    // Stops the simulator also when a test has returned early from a failed ASSERT.
    Sim_Stop();
    UiTest_End();
  }
  static void StartSim(const char* profile) {
    // A failed ASSERT in here leaves only this function; the test itself runs on.
    ASSERT_TRUE(Sim_Start(std::string(profile) + ":gen2"));
    Link_ResetState();
    EcmIdTable_Init();
    gCorvanHighSpeed = 1;
    // Cleared last, so the request counts start with the monitor's own traffic.
    Sim_ClearReceived();
  }
  // Opens a monitor and runs the steps in it; Esc closes it after the last.
  static void OnMonitor(void (*open)(UiHandle), std::vector<std::function<void()>> steps) {
    // Queued before the call of open, which returns only when the monitor is closed. References
    // captured by the steps are valid for the same reason: the caller's locals outlive the run.
    for (auto& s : steps) UiTest_Then(std::move(s));
    UiTest_Then([] { UiTest_Key(UiKey_Escape); });
    open(0);
    EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
  }
  // One sample period. The values it brings are on the screen by the following step, not yet in
  // the one that calls this.
  static void NextPass() { UiTest_AdvanceMs(250); }
};

// ---- Both monitors ----

// The first sample 0.25 s after the opening, then one every 0.25 s: at
// every step (the harness runs one about every 0.5 s inside the loop) the
// samples sent are the whole quarter seconds passed.
TEST_F(EngineMonitors, SamplesComeEveryQuarterSecondFromTheOpening) {
  for (void (*open)(UiHandle) : {Dpf_CanMonitor_Screen, J1939_EngineData_Screen}) {
    StartSim("idle-s1-dpf-complete");
    // Static, so that the steps can use it without a capture. An initial value would be set only
    // once, so the time is assigned separately for each monitor.
    static uint64_t opened = 0;
    opened = Sys_MonotonicMs();
    std::vector<std::function<void()>> steps = {[] {
      EXPECT_EQ(MonRequests(0x0F, 0x80), 1) << "the identification at opening";
    }};
    for (int k = 0; k < 12; ++k)
      steps.push_back([] {
        const uint64_t passed = Sys_MonotonicMs() - opened;
        const uint64_t sent = static_cast<uint64_t>(MonSamples());
        // Together the two checks say sent = passed / 250, rounded down. After 1100 ms that is 4:
        // 4 * 250 = 1000 is not above 1100, and 1250 is.
        EXPECT_LE(sent * 250, passed) << "none early";
        EXPECT_GT(sent * 250 + 250, passed) << "none late";
      });
    OnMonitor(open, steps);
    // Twelve steps of about half a second make some 24 samples; the lower bound leaves room for
    // the harness's pace.
    EXPECT_GE(MonSamples(), 20);
    Sim_Stop();
  }
}

// The Nth sample failing in any way freezes what the screen shows and ends
// the polling; the screen still closes.
TEST_F(EngineMonitors, AFailedOrShortSampleFreezesTheValues) {
  struct Case {
    const char* what;
    std::function<void()> fail;
    int requests;  // the failing pass's requests
  };
  // Silence and a short reply are tried three times within the failing pass. An error code, a
  // wrong echo and a well-formed reply with too little data are answers in themselves and are not
  // asked for again.
  const Case cases[] = {
      {"silence", [] { Sim_InjectFault(SimFault_Silence, 1, kSimFaultAlways); }, 3},
      {"reply code", [] { Sim_InjectFault(SimFault_ReplyCode, 1, kSimFaultAlways, 0x82); }, 1},
      {"wrong echo", [] { Sim_InjectFault(SimFault_WrongEcho, 1, kSimFaultAlways); }, 1},
      {"short reply", [] { Sim_InjectFault(SimFault_ShortReply, 1, kSimFaultAlways); }, 3},
      {"31 data bytes", [] { Sim_SetBlock(0x65, 0x41, 0x01, std::vector<uint8_t>(31, 0xFF)); }, 1},
  };
  for (const Case& c : cases) {
    for (void (*open)(UiHandle) : {Dpf_CanMonitor_Screen, J1939_EngineData_Screen}) {
      const bool dpf = open == Dpf_CanMonitor_Screen;
      StartSim("idle-s1-dpf-complete");
      SeedSample(DpfSample());
      // Set in one step and read in a later one, and static so that both reach it without a
      // capture.
      static int n = 0;
      const int box = dpf ? IDC_DPFMON_Load : IDC_J1939_Load;
      const int lamp = dpf ? IDC_DPFMON_LoadLamp : IDC_J1939_LoadLamp;
      UiTest_Then([] { NextPass(); });
      UiTest_Then([] { NextPass(); });
      UiTest_Then([&c] {
        n = MonSamples();
        EXPECT_GE(n, 2);
        SimJ1939Sample s = DpfSample();
        // 126 is one above the limit. If the failing sample were taken after all, the box would
        // change from 50 and the lamp would turn red.
        s.load = 126;
        SeedSample(s);
        // This has to follow SeedSample: the case with 31 bytes replaces the same block, and
        // seeding afterwards would undo it.
        c.fail();
        NextPass();
      });
      // Eight periods go by. A monitor that still polled would raise the count checked next.
      UiTest_Then([] { UiTest_AdvanceMs(2000); });
      UiTest_Then([&c, box, lamp] {
        EXPECT_EQ(MonSamples(), n + c.requests) << c.what;
        EXPECT_EQ(UiTest_Text(box), "50") << c.what << ": the values freeze";
        EXPECT_EQ(Lamp(lamp), kMonGreen) << c.what;
      });
      // The monitor without an Exit button closes by its box.
      UiTest_Then([dpf] { dpf ? UiTest_Click(IDC_DPFMON_Exit) : UiTest_CloseBox(); });
      open(0);
      EXPECT_TRUE(UiTest_Failures().empty()) << c.what;
      Sim_Stop();
    }
  }
}

TEST_F(EngineMonitors, ClosingDuringTheWaitSendsNothingMore) {
  for (void (*open)(UiHandle) : {Dpf_CanMonitor_Screen, J1939_EngineData_Screen}) {
    for (bool closeBox : {false, true}) {
      StartSim("idle-s1-dpf-complete");
      static int sent = 0;
      UiTest_Then([] { NextPass(); });
      // 100 ms into the next wait of 250 ms, so the monitor is closed with a sample not yet due.
      UiTest_Then([] { UiTest_AdvanceMs(100); });
      UiTest_Then([closeBox] {
        sent = MonSamples();
        if (closeBox)
          UiTest_CloseBox();
        else
          UiTest_Key(UiKey_Escape);
      });
      open(0);
      // Four more periods after the closing; a sample still pending would be sent in this time.
      UiTest_AdvanceMs(1000);
      EXPECT_GE(sent, 1);
      EXPECT_EQ(MonSamples(), sent);
      // Both run flags are checked for either monitor, so neither may be left standing.
      EXPECT_EQ(gDpfCanMonitorRun, 0);
      EXPECT_EQ(gJ1939MonitorRun, 0);
      EXPECT_TRUE(UiTest_Failures().empty());
      Sim_Stop();
    }
  }
}

// ---- The particulate-filter CAN monitor ----

TEST_F(EngineMonitors, DpfMonitorShowsEachValueWithItsLamp) {
  StartSim("idle-s1-dpf-complete");
  struct Case {
    void (*set)(SimJ1939Sample&);
    int box, lamp;
    const char* shown;
    bool green;
  };
  // The limits are tested in pairs, the last good count and the one above it: speed 64248 / 8 =
  // 8031.000 is green and 64249 gives 8031.125 in red. Pedal 250 * 0.4 = 100.000 is green, 251
  // gives 100.400 in red. The highest count, 65535, is still shown as a number, only with a red
  // lamp. Of the three flag values just 0x02 means at idle. A lamp of 0 marks a row without one.
  static const Case cases[] = {
      {[](SimJ1939Sample& s) { s.load = 125; }, IDC_DPFMON_Load, IDC_DPFMON_LoadLamp, "125", true},
      {[](SimJ1939Sample& s) { s.load = 126; }, IDC_DPFMON_Load, IDC_DPFMON_LoadLamp, "126", false},
      {[](SimJ1939Sample& s) { s.speed = 64248; }, IDC_DPFMON_Speed, IDC_DPFMON_SpeedLamp, "8031.000", true},
      {[](SimJ1939Sample& s) { s.speed = 64249; }, IDC_DPFMON_Speed, IDC_DPFMON_SpeedLamp, "8031.125", false},
      {[](SimJ1939Sample& s) { s.w17 = 250; }, IDC_DPFMON_Pedal, IDC_DPFMON_PedalLamp, "100.000", true},
      {[](SimJ1939Sample& s) { s.w17 = 251; }, IDC_DPFMON_Pedal, IDC_DPFMON_PedalLamp, "100.400", false},
      {[](SimJ1939Sample& s) { s.w19 = 250; }, IDC_DPFMON_Soot, IDC_DPFMON_SootLamp, "250.000", true},
      {[](SimJ1939Sample& s) { s.w19 = 251; }, IDC_DPFMON_Soot, IDC_DPFMON_SootLamp, "251.000", false},
      {[](SimJ1939Sample& s) { s.w21 = 64240; }, IDC_DPFMON_FuelRate, IDC_DPFMON_FuelRateLamp, "849.735", true},
      {[](SimJ1939Sample& s) { s.w21 = 64241; }, IDC_DPFMON_FuelRate, IDC_DPFMON_FuelRateLamp, "849.749", false},
      {[](SimJ1939Sample& s) { s.load = 65535; }, IDC_DPFMON_Load, IDC_DPFMON_LoadLamp, "65535", false},
      {[](SimJ1939Sample& s) { s.speed = 65535; }, IDC_DPFMON_Speed, IDC_DPFMON_SpeedLamp, "8191.875", false},
      {[](SimJ1939Sample& s) { s.w17 = 65535; }, IDC_DPFMON_Pedal, IDC_DPFMON_PedalLamp, "26214.000", false},
      {[](SimJ1939Sample& s) { s.w19 = 65535; }, IDC_DPFMON_Soot, IDC_DPFMON_SootLamp, "65535.000", false},
      {[](SimJ1939Sample& s) { s.w21 = 65535; }, IDC_DPFMON_FuelRate, IDC_DPFMON_FuelRateLamp, "866.865", false},
      {[](SimJ1939Sample& s) { s.flags = 0x02; }, IDC_DPFMON_AtIdle, 0, "YES", true},
      {[](SimJ1939Sample& s) { s.flags = 0x80; }, IDC_DPFMON_AtIdle, 0, "NO", true},
      {[](SimJ1939Sample& s) { s.flags = 0x01; }, IDC_DPFMON_AtIdle, 0, "NO", true},
  };
  std::vector<std::function<void()>> steps;
  for (const Case& c : cases) {
    steps.push_back([&c] {
      // Every case starts from the same good sample and changes one field, so no value is left
      // over from the case before.
      SimJ1939Sample s = DpfSample();
      c.set(s);
      SeedSample(s);
      NextPass();
    });
    steps.push_back([&c] {
      EXPECT_EQ(UiTest_Text(c.box), c.shown) << c.box;
      if (c.lamp != 0) {
        EXPECT_EQ(Lamp(c.lamp), c.green ? kMonGreen : kMonRed) << c.shown;
        // The lamp shows its state by the background colour alone; its text stays a single blank.
        EXPECT_EQ(UiTest_Text(c.lamp), " ");
      }
    });
  }
  OnMonitor(Dpf_CanMonitor_Screen, steps);
  EXPECT_EQ(gDpfCanMonitorOpenFailed, 0);
  EXPECT_TRUE(Msg_Recorded().empty());
}

// A module that does not answer the identification: every lamp red from
// the opening on, also while values arrive.
TEST_F(EngineMonitors, DpfMonitorKeepsEveryLampRedAfterAFailedIdentification) {
  StartSim("idle-s1-dpf-complete");
  SeedSample(DpfSample());
  // Three silent replies use up the tries of one request, as the silence case above counts them.
  // The identification fails, and the samples after it are answered again.
  Sim_InjectFault(SimFault_Silence, 1, 3);
  const int lamps[] = {IDC_DPFMON_LoadLamp, IDC_DPFMON_SpeedLamp, IDC_DPFMON_PedalLamp, IDC_DPFMON_SootLamp,
                       IDC_DPFMON_FuelRateLamp};
  OnMonitor(Dpf_CanMonitor_Screen, {[&lamps] {
                                      EXPECT_EQ(gDpfCanMonitorOpenFailed, 1);
                                      for (int id : lamps) EXPECT_EQ(Lamp(id), kMonRed) << id;
                                      NextPass();
                                    },
                                    [&lamps] {
                                      // The values come in as usual and lie within their limits,
                                      // so a red lamp can only come from the failed opening.
                                      EXPECT_EQ(UiTest_Text(IDC_DPFMON_Load), "50");
                                      EXPECT_EQ(UiTest_Text(IDC_DPFMON_FuelRate), "5.291");
                                      EXPECT_EQ(UiTest_Text(IDC_DPFMON_AtIdle), "YES");
                                      for (int id : lamps) EXPECT_EQ(Lamp(id), kMonRed) << id;
                                      NextPass();
                                    },
                                    [&lamps] {
                                      for (int id : lamps) EXPECT_EQ(Lamp(id), kMonRed) << id;
                                    }});
  EXPECT_FALSE(Msg_Recorded().empty()) << "the link reports the silence";
}

// ---- The J1939 engine data monitor ----

TEST_F(EngineMonitors, EngineDataShowsGearsAndTheLimitsOfTheTotals) {
  StartSim("ardo-s1-dunevale");
  struct Case {
    void (*set)(SimJ1939Sample&);
    int box, lamp;
    const char* shown;
    bool green;
  };
  // The gear byte counts forward gears up from 1, with 126 for Park, and from 131 on it reads as
  // 256 minus the byte in reverse: 131 is R 125 and 255 is R 1. The distance lamp changes between
  // 0xFAFFFFFF and the next count. The since-reference rows depend on a reference of 20000 counts
  // for both fuel and idle time: equal fuel leaves nothing to divide by, and an idle count of
  // 19999 would give a negative time.
  static const Case cases[] = {
      {[](SimJ1939Sample& s) { s.gear = 0; }, IDC_J1939_Gear, 0, "Neutral", true},
      {[](SimJ1939Sample& s) { s.gear = 1; }, IDC_J1939_Gear, 0, "F 1", true},
      {[](SimJ1939Sample& s) { s.gear = 125; }, IDC_J1939_Gear, 0, "F 125", true},
      {[](SimJ1939Sample& s) { s.gear = 130; }, IDC_J1939_Gear, 0, "F 130", true},
      {[](SimJ1939Sample& s) { s.gear = 126; }, IDC_J1939_Gear, 0, "Park", true},
      {[](SimJ1939Sample& s) { s.gear = 131; }, IDC_J1939_Gear, 0, "R 125", true},
      {[](SimJ1939Sample& s) { s.gear = 255; }, IDC_J1939_Gear, 0, "R 1", true},
      {[](SimJ1939Sample& s) { s.speed = 64248; }, IDC_J1939_Speed, IDC_J1939_SpeedLamp, "8031.000", true},
      {[](SimJ1939Sample& s) { s.speed = 64249; }, IDC_J1939_Speed, IDC_J1939_SpeedLamp, "8031.125", false},
      {[](SimJ1939Sample& s) { s.distance = 0xFAFFFFFF; }, IDC_J1939_Distance, IDC_J1939_DistanceLamp,
       "13083222.776", true},
      {[](SimJ1939Sample& s) { s.distance = 0xFB000000; }, IDC_J1939_Distance, IDC_J1939_DistanceLamp,
       "13083222.779", false},
      // Fuel used equal to the reference's: no mileage.
      {[](SimJ1939Sample& s) { s.fuel = 20000; }, IDC_J1939_MpgSinceRef, 0, "Undefined", true},
      // 500000 counts (1553.4 miles) on 20 counts (2.6 gal): above 75 mpg.
      {[](SimJ1939Sample& s) { s.fuel = 20020; }, IDC_J1939_MpgSinceRef, 0, "Invalid", true},
      {[](SimJ1939Sample& s) { s.idle = 19999; }, IDC_J1939_IdleSinceRef, 0, "Invalid", true},
      {[](SimJ1939Sample& s) { s.flags = 0x81; }, IDC_J1939_Park, 0, "YES", true},
      {[](SimJ1939Sample& s) { s.flags = 0x00; }, IDC_J1939_Brake, 0, "NO", true},
  };
  std::vector<std::function<void()>> steps = {[] {
    // These values come from the identification at opening and are checked before the first sample
    // is asked for.
    EXPECT_EQ(UiTest_Caption(), "Rd1-Dune Vale-CAN");
    EXPECT_EQ(UiTest_Text(IDC_J1939_RefDate), "03-15-2025");
    EXPECT_EQ(UiTest_Text(IDC_J1939_RefDistance), "3106.856");
    EXPECT_EQ(UiTest_Text(IDC_J1939_RefFuel), "2641.721");
    EXPECT_EQ(UiTest_Text(IDC_J1939_RefIdle), "1000.000");
    EXPECT_EQ(UiTest_Text(IDC_J1939_StoredMpg), "N/A");
    NextPass();
  },
                                               [] {
                                                 // 10 % on: 310.686 miles on 264.172 gal, 20 h.
                                                 EXPECT_EQ(UiTest_Text(IDC_J1939_MpgSinceRef), "1.176");
                                                 EXPECT_EQ(UiTest_Text(IDC_J1939_IdleSinceRef), "20.000");
                                                 EXPECT_EQ(UiTest_Text(IDC_J1939_Gear), "F 3");
                                                 EXPECT_EQ(UiTest_Text(IDC_J1939_Brake), "YES");
                                               }};
  for (const Case& c : cases) {
    steps.push_back([&c] {
      // Here the base is the default sample, whose totals lie above the module's reference.
      SimJ1939Sample s;
      c.set(s);
      SeedSample(s);
      NextPass();
    });
    steps.push_back([&c] {
      EXPECT_EQ(UiTest_Text(c.box), c.shown) << c.box;
      if (c.lamp != 0) {
        EXPECT_EQ(Lamp(c.lamp), c.green ? kMonGreen : kMonRed) << c.shown;
      }
    });
  }
  OnMonitor(J1939_EngineData_Screen, steps);
  EXPECT_TRUE(Msg_Recorded().empty());
}

// Every value box holds the widest value its 32-bit field gives: the
// reference at its largest (idle hours "214748364.750"), then the totals of
// a sample, the values since a reference of 0 and the stored idle time (the
// harness's caption check measures each box at the default screen size).
TEST_F(EngineMonitors, EngineDataBoxesHoldTheWidestValuesOfTheirFields) {
  StartSim("ardo-s1-dunevale");
  std::vector<uint8_t> id = Sim_Block(0x65, 0x80, 0);
  // The numbers are byte positions in the frame, and the block starts at frame byte 5, so position
  // 85 is index 80. Bytes 89 to 92 are left out because they hold the reference date.
  for (int k : {85, 86, 87, 88, 93, 94, 95, 96, 97, 98, 99, 100}) id[static_cast<size_t>(k - 5)] = 0xFF;
  Sim_SetBlock(0x65, 0x80, 0, id);
  // The widest idle time: 0xFFFFFFFF counts of 0.05 hours.
  gArdo_G25DuneValeCurrentIdleTime = 214748364.75L;
  OnMonitor(J1939_EngineData_Screen,
            {[] {
               EXPECT_EQ(UiTest_Text(IDC_J1939_RefIdle), "214748364.750");
               EXPECT_EQ(UiTest_Text(IDC_J1939_StoredIdle), "214748364.750");
               EXPECT_EQ(UiTest_CheckCaptions(0), 0);
               SimJ1939Sample s;
               s.distance = s.fuel = s.idle = 0xFFFFFFFF;
               SeedSample(s);
               NextPass();
             },
             [] {
               EXPECT_EQ(UiTest_CheckCaptions(0), 0);
               // With the reference at its largest the time since it would be 0. Set to 0 while
               // the monitor is open, it makes the next sample show the whole total as the
               // difference.
               gArdo_DuneValeRefIdleHoursHi = gArdo_DuneValeRefIdleHoursLo = 0;
               NextPass();
             },
             [] {
               EXPECT_EQ(UiTest_Text(IDC_J1939_IdleSinceRef), "214748364.750");
               EXPECT_EQ(UiTest_CheckCaptions(0), 0);
             }});
  // Looks once more at the whole run, beyond the three moments checked in the steps.
  EXPECT_TRUE(UiTest_CutCaptions().empty()) << UiTest_CutCaptions()[0].Describe();
}

// The simulated particulate-filter modules report what a truck's bus does:
// a pedal pressed is not at idle. Each monitor on its profile's own sample.
TEST_F(EngineMonitors, TheSimulatedPedalIsAtIdleOnlyWhenItIsNotPressed) {
  struct Row {
    const char* profile;
    void (*open)(UiHandle);
    int pedal, atIdle;
    const char* pedalShown;
  };
  const Row rows[] = {
      {"idle-s1-dpf-complete", Dpf_CanMonitor_Screen, IDC_DPFMON_Pedal, IDC_DPFMON_AtIdle, "40.000"},
      {"ardo-s1-dpf", J1939_EngineData_Screen, IDC_J1939_Wheel, IDC_J1939_Park, "50.000"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.profile);
    StartSim(r.profile);
    // The engine data monitor shows the pedal only with this flag on; it is set back to 0 for the
    // other row and has to be set before the monitor opens.
    gPfArdo_MCFADPFSAEJ1939CAN = r.open == J1939_EngineData_Screen ? 1 : 0;
    OnMonitor(r.open, {[] { NextPass(); },
                       [&r] {
                         EXPECT_EQ(UiTest_Text(r.pedal), r.pedalShown);
                         EXPECT_EQ(UiTest_Text(r.atIdle), "NO");
                         UiTest_Shot(std::string(r.profile) + "-pedal");
                       }});
    Sim_Stop();
  }
}

TEST_F(EngineMonitors, EngineDataInDpfModeShowsThePedalFuelRateAndSootLoad) {
  StartSim("ardo-s1-dpf");
  // Switches the engine data screen to its particulate-filter layout, which uses the same boxes
  // under other captions.
  gPfArdo_MCFADPFSAEJ1939CAN = 1;
  gArdo_DuneValeRefYear = 2020;  // left from another module: cleared at opening
  OnMonitor(J1939_EngineData_Screen,
            {[] {
               EXPECT_EQ(UiTest_Text(IDC_J1939_Title), "    PERKINS DPF   ");
               EXPECT_EQ(UiTest_Text(2207), "Acc Pedal Pos  [%]");
               EXPECT_EQ(UiTest_Text(2238), "Acc Pedal at Idle ");
               EXPECT_EQ(UiTest_Text(IDC_J1939_RefDate), "00-00-0000");
               NextPass();
             },
             [] {
               // The boxes change their meaning in this mode: the wheel speed box shows the pedal,
               // the instant box the fuel rate and the average box the soot load.
               EXPECT_EQ(UiTest_Text(IDC_J1939_Wheel), "50.000");
               EXPECT_EQ(UiTest_Text(IDC_J1939_Instant), "5.291");
               EXPECT_EQ(UiTest_Text(IDC_J1939_Average), "60.000");
               // This mode brings no totals and no gear, so these boxes say so instead of showing
               // a 0 that could pass for a reading. The lamps of the totals stay red to match.
               for (int id : {IDC_J1939_Distance, IDC_J1939_Fuel, IDC_J1939_Idle, IDC_J1939_Gear,
                              IDC_J1939_MpgSinceRef, IDC_J1939_IdleSinceRef})
                 EXPECT_EQ(UiTest_Text(id), "Undefined") << id;
               EXPECT_EQ(UiTest_Text(IDC_J1939_Brake), "N/A");
               EXPECT_EQ(UiTest_Text(IDC_J1939_Park), "NO");  // the pedal at 50 %
               for (int id : {IDC_J1939_DistanceLamp, IDC_J1939_FuelLamp, IDC_J1939_IdleLamp})
                 EXPECT_EQ(Lamp(id), kMonRed) << id;
               EXPECT_EQ(Lamp(IDC_J1939_WheelLamp), kMonGreen);
             }});
  // Checked after the closing: the opening has cleared the global itself, not only the text on the
  // screen.
  EXPECT_EQ(gArdo_DuneValeRefYear, 0);
}

// A reset before a sample with totals is ignored; after one, the totals
// and today's date are the reference, and only PROGRAM writes them into
// the module (bytes 85-100 of its identification block).
TEST_F(EngineMonitors, ResetReachesTheModuleOnlyWithProgram) {
  StartSim("ardo-s1-dunevale");
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done);
  Copy_AllBlocks();
  // Taken after the module was read, so that the comparison below shows what the screen alone has
  // done.
  const std::vector<uint8_t> before = Sim_Block(0x65, 0x80, 0);
  SimJ1939Sample noTotals;
  // A total distance of 0 counts as having no totals.
  noTotals.distance = 0;
  SeedSample(noTotals);
  OnMonitor(J1939_EngineData_Screen, {[] {
                                        // This click must change nothing: the reference date stays
                                        // as the module gave it.
                                        UiTest_Click(IDC_J1939_Reset);
                                        EXPECT_EQ(UiTest_Text(IDC_J1939_RefDate), "03-15-2025") << "no totals yet";
                                        SeedSample(SimJ1939Sample{});
                                        NextPass();
                                      },
                                      [] {
                                        UiTest_Click(IDC_J1939_Reset);
                                        // The date comes from the test clock. The distance is the
                                        // sample's 1100000 counts, 1.1 times the 3106.856 miles
                                        // that the old reference of 1000000 counts showed.
                                        EXPECT_EQ(UiTest_Text(IDC_J1939_RefDate), "01-01-2024");
                                        EXPECT_EQ(UiTest_Text(IDC_J1939_RefDistance), "3417.542");
                                        NextPass();
                                      },
                                      [] {
                                        // The same sample arrives again, so nothing has been used
                                        // since the new reference: the mileage has no divisor,
                                        // while the idle time is simply 0.
                                        EXPECT_EQ(UiTest_Text(IDC_J1939_MpgSinceRef), "Undefined");
                                        EXPECT_EQ(UiTest_Text(IDC_J1939_IdleSinceRef), "0.000");
                                      }});
  EXPECT_EQ(Sim_Block(0x65, 0x80, 0), before) << "the screen writes nothing";
  Program_Module(RoadScreens{});
  const std::vector<uint8_t> after = Sim_Block(0x65, 0x80, 0);
  // Takes a position in the frame, turns it into an index of the block, which starts at byte 5,
  // and joins four bytes with the highest first.
  auto be32 = [&after](int frame) {
    const size_t i = static_cast<size_t>(frame - 5);
    return static_cast<uint32_t>(after[i] << 24 | after[i + 1] << 16 | after[i + 2] << 8 | after[i + 3]);
  };
  // 20400 counts of 0.05 hours are 1020 hours, the old reference of 1000 and the 20 since then.
  EXPECT_EQ(be32(85), 20400u);
  EXPECT_EQ(after[89 - 5] << 8 | after[90 - 5], 2024);
  EXPECT_EQ(after[91 - 5], 1);
  EXPECT_EQ(after[92 - 5], 1);
  EXPECT_EQ(be32(93), 1100000u);
  EXPECT_EQ(be32(97), 22000u);
  // PROGRAM takes the reset off the list, so the second one below no longer has a reference of its
  // own to write.
  EXPECT_EQ(gArdo_DuneValeRefResetPending, 0);
  // Without a reset, PROGRAM writes back what the module holds.
  std::vector<uint8_t> moved = after;
  // Changes the low byte of the fuel reference from 0xF0 (22000 is 0x55F0) to 0x11 in the module
  // alone. The program still remembers the old value, and PROGRAM must not put that back.
  moved[97 - 5 + 3] = 0x11;
  Sim_SetBlock(0x65, 0x80, 0, moved);
  Program_Module(RoadScreens{});
  EXPECT_EQ(Sim_Block(0x65, 0x80, 0)[97 - 5 + 3], 0x11);
}

// The store box and Save: tick then untick saves the values of the
// opening; a store made and the screen opened again still saves the store.
TEST_F(EngineMonitors, StoredMileageReachesTheNextSave) {
  StartSim("ardo-s1-dunevale");
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done);
  Copy_AllBlocks();
  // The process number in the name keeps test runs at the same time from writing to one file.
  const std::string file = (std::filesystem::temp_directory_path() /
                            ("corvan_dunevale_" + std::to_string(::getpid()) + ".txt")).string();
  // Saves the settings and returns the text behind the mileage's key, or "none" if the key is
  // missing. It is more than a look: a save uses up the pending store, so calling it twice can
  // give two different answers.
  auto saved = [&file] {
    EXPECT_TRUE(SettingsFile_Save(file));
    std::ifstream in(file);
    std::stringstream all;
    all << in.rdbuf();
    const std::string text = all.str();
    // The key has to match the settings file letter for letter, its spelling included.
    const std::string key = "Rd1 G2.5 Dune Vale - Fuel Milage [mpg]: ";
    const size_t at = text.find(key);
    if (at == std::string::npos) return std::string("none");
    std::string value = text.substr(at + key.size(), text.find('\n', at) - at - key.size());
    if (!value.empty() && value.back() == '\r') value.pop_back();
    return value;
  };
  gArdo_G25DuneValeFuelMilage = 12.5L;  // as a settings file left it
  OnMonitor(J1939_EngineData_Screen, {[] {
                                        EXPECT_EQ(UiTest_Text(IDC_J1939_StoredMpg), "12.500");
                                        NextPass();
                                      },
                                      [] {
                                        // The tick stores the values since the reference that are
                                        // on the screen now; the second click takes them back and
                                        // restores those of the opening.
                                        UiTest_Click(IDC_J1939_Store);
                                        EXPECT_EQ(UiTest_Text(IDC_J1939_StoredMpg), "1.176");
                                        EXPECT_EQ(UiTest_Text(IDC_J1939_StoredIdle), "20.000");
                                        UiTest_Click(IDC_J1939_Store);
                                        EXPECT_EQ(UiTest_Text(IDC_J1939_StoredMpg), "12.500");
                                      }});
  // Unticking does not withdraw the store. It stays pending, only with the values of the opening,
  // and so the next save writes 12.500.
  EXPECT_EQ(gDuneValeStorePending, 1);
  EXPECT_EQ(saved(), "12.500") << "the values of the opening";
  EXPECT_EQ(gDuneValeStorePending, 0);
  EXPECT_EQ(saved(), "0.000") << "nothing pending: 0";

  // A new store, this time left ticked. The monitor is then closed and opened again without a save
  // in between.
  OnMonitor(J1939_EngineData_Screen, {[] { NextPass(); }, [] { UiTest_Click(IDC_J1939_Store); }});
  OnMonitor(J1939_EngineData_Screen, {[] {
                                        EXPECT_TRUE(UiTest_Checked(IDC_J1939_Store)) << "the store still pending";
                                        EXPECT_EQ(UiTest_Text(IDC_J1939_StoredMpg), "1.176");
                                      }});
  // Opening the monitor again has neither used up the pending store nor replaced its value.
  EXPECT_EQ(gDuneValeStorePending, 1);
  EXPECT_EQ(saved(), "1.176");
  std::filesystem::remove(file);
}

}  // namespace
