// One command of the main window at a time. READ of a receiver pumps the
// window's messages after its receiver row, PROGRAM pumps at each block of a
// list transfer with its bar, and the READ that PROGRAM makes of a module
// when a file was opened before any READ pumps there too. A command of the
// window clicked in such a pump is not carried out inside the first: the
// first command sends the frames, leaves the settings and shows the boxes it
// would without the click, and EXIT, the close box and the screen sizes
// wait for its end. A READ inside a READ keeps the outer READ's screens.
#include <algorithm>
#include <filesystem>
#include <random>

#include "main_window_fixture.h"

#include "app/main_commands.h"
#include "app/main_menu.h"
#include "app/main_window_ids.h"
#include "commands/module_roads.h"
#include "settings/access_settings.h"
#include "settings/feature_flags.h"
#include "support/settings_sides.h"

namespace {

using Frames = std::vector<std::vector<uint8_t>>;

// ---- A READ inside a READ ----

// The receiver's READ pumps once (its PumpOnce); a READ run there with a
// table of its own gives the outer READ back its own screens.
int gOuterShown = 0, gInnerShown = 0;

TEST_F(MainWindowTest, AReadInsideAReadLeavesTheOuterReadItsOwnScreens) {
  Start("receiver-s1-complete:gen2-115k");
  RoadScreens outer;
  outer.Module_Description = [] { ++gOuterShown; };
  outer.PumpOnce = [] {
    RoadScreens inner;  // gone when this returns
    inner.Module_Description = [] { ++gInnerShown; };
    EXPECT_EQ(Read_Module(inner), ReadResult::Done);
  };
  gOuterShown = gInnerShown = 0;
  EXPECT_EQ(Read_Module(outer), ReadResult::Done);
  EXPECT_EQ(gInnerShown, 1);
  EXPECT_EQ(gOuterShown, 1) << "the outer READ showed its description through its own table";
}

// ---- The long commands and the commands clicked inside them ----

enum class Then { Refused, Ends, Resizes };

struct Second {
  const char* name;
  void (*act)();   // the user's act, in the active main window
  int menuId;      // a menu item: acted only when the item is enabled
  Then then;
};

void Menu(int id) { UiTest_Menu(id); }
#define MENU(id, then) {#id, nullptr, id, then}
const Second kSeconds[] = {
    {"READ", [] { UiTest_Click(IDC_BUTTON_Read); }, 0, Then::Refused},
    {"COPY", [] { UiTest_Click(IDC_BUTTON_Copy); }, 0, Then::Refused},
    {"PROGRAM", [] { UiTest_Click(IDC_BUTTON_Program); }, 0, Then::Refused},
    {"HELP", [] { UiTest_Click(IDC_BUTTON_Help); }, 0, Then::Refused},
    {"EXIT", [] { UiTest_Click(IDC_BUTTON_Exit); }, 0, Then::Ends},
    {"close box", [] { UiTest_CloseBox(); }, 0, Then::Ends},
    {"Ctrl+O", [] { UiTest_Key('O', UiAccel_Control); }, 0, Then::Refused},
    {"Ctrl+E", [] { UiTest_Key('E', UiAccel_Control); }, 0, Then::Ends},
    {"F1", [] { UiTest_Key(UiKey_F1); }, 0, Then::Refused},
    {"tab 1", [] { UiTest_SelectTab(IDC_TAB_Main, 0); }, 0, Then::Refused},
    MENU(IDM_Open, Then::Refused),
    MENU(IDM_LastFile, Then::Refused),
    MENU(IDM_OpenSpeed1File, Then::Refused),
    MENU(IDM_Save, Then::Refused),
    MENU(IDM_SaveAs, Then::Refused),
    MENU(IDM_Print, Then::Refused),
    MENU(IDM_Exit, Then::Ends),
    MENU(IDM_HelpScreen, Then::Refused),
    MENU(IDM_PinoutDiagrams, Then::Refused),
    MENU(IDM_QuickStartGuides, Then::Refused),
    MENU(IDM_VersionInfo, Then::Refused),
    MENU(IDM_VehicleMgmt, Then::Refused),
    MENU(IDM_DowngradeCorvan, Then::Refused),
    MENU(IDM_ReflashEcm, Then::Refused),
    MENU(IDM_ReflashCorvan, Then::Refused),
    MENU(IDM_DataLogging, Then::Refused),
    {"IDM_ScreenSize3", nullptr, IDM_ScreenSize1 + 2, Then::Resizes},
    MENU(IDM_ThrottleRamp, Then::Refused),
    MENU(IDM_AppsCalculator, Then::Refused),
    MENU(IDM_Sensors, Then::Refused),
    MENU(IDM_AuxInput, Then::Refused),
    MENU(IDM_TractionControl, Then::Refused),
    MENU(IDM_Etc, Then::Refused),
    MENU(IDM_Faults, Then::Refused),
};
#undef MENU

struct LongCommand {
  const char* name;
  const char* profile;
  bool openFirst;  // a fresh program opens a file of the module's settings first (its PROGRAM reads the module)
  void (*prepare)();  // in the window, before the long command
  int button;         // the long command
};

const LongCommand kLongs[] = {
    {"READ of receiver-s1", "receiver-s1-complete", false, [] {}, IDC_BUTTON_Read},
    {"READ of receiver-s2", "receiver-s2-complete", false, [] {}, IDC_BUTTON_Read},
    {"PROGRAM with 340 access cards", "bigquill-complete", false,
     [] {
       UiTest_Click(IDC_BUTTON_Read);
       UiTest_Click(IDC_BUTTON_Copy);
       gAccessCardListPending = 1;
       gAccessCardCount = 340;
     },
     IDC_BUTTON_Program},
    {"PROGRAM of a fresh program over an opened file", "receiver-s1-complete", true,
     [] { UiTest_Click(IDC_BUTTON_Copy); }, IDC_BUTTON_Program},
};

// The main window's handler, counting the commands it is carrying out: a
// step that runs while one is, runs inside it.
int gCommandsRunning = 0;
intptr_t CountingCallback(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg != UiMsg_Command) return Main_Callback(dlg, ev);
  ++gCommandsRunning;
  const intptr_t r = Main_Callback(dlg, ev);
  --gCommandsRunning;
  return r;
}

struct Outcome {
  Frames frames;             // what the long command sent
  std::vector<std::string> boxes;
  sides::Snapshot settings;  // after the long command
  bool inside = false;       // the second act ran while the long command held the window
  bool skipped = false;      // its menu item was greyed: nothing to click
  bool ended = true;         // the window ended by itself after the long command (the last step never ran)
  int held = 0;              // user actions taken off the window
  int32_t screenSize = 0;    // the screen size after the road
};

class OneCommand : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    char tmpl[] = "/tmp/corvan_one_command_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    MainWindowTest::TearDown();
    std::filesystem::remove_all(dir_);
  }

  // The program as it starts, over a fresh module of the profile.
  void Fresh(const std::string& profile) {
    TestState_ResetIdentification();
    TestState_ResetSettings();
    Start(profile + ":gen2");
  }

  // The module's settings read, copied and saved in a file (a program
  // that then ends).
  std::string SavedFile(const std::string& profile) {
    const std::string path = dir_ + "/" + profile + ".txt";
    if (std::filesystem::exists(path)) return path;
    Fresh(profile);
    Run({[&] {
      UiTest_Click(IDC_BUTTON_Read);
      UiTest_Click(IDC_BUTTON_Copy);
      UiTest_QueueFile(path);
      UiTest_Menu(IDM_SaveAs);
      UiTest_Click(IDC_BUTTON_Exit);
    }});
    return path;
  }

  // The long command run from a fresh program, with the second act (or
  // none) at its first pump.
  Outcome Road(const LongCommand& lc, const Second* second) {
    const std::string file = lc.openFirst ? SavedFile(lc.profile) : "";
    Fresh(lc.profile);
    static Outcome o;
    static const Second* s;
    static int afterTurns;
    o = Outcome{};
    s = second;
    afterTurns = 0;
    static std::function<void()> after;
    after = [] {
      // Until the long command has ended (each pump of it runs this step
      // again); a window the second act opened (before the mend) is closed.
      if (gCommandsRunning > 0 || UiTest_ActiveDialog() != gMainDlg) {
        if (++afterTurns > 5000) return;
        if (UiTest_ActiveDialog() != gMainDlg) UiTest_Key(UiKey_Escape);
        UiTest_Then(after);
        return;
      }
      o.ended = false;
      o.frames = Sim_Received();
      o.boxes = Texts();
      UiTest_Click(IDC_BUTTON_Exit);
    };
    gRebuildMainWindow = 0;
    const int32_t screenSize = gScreenSize;
    Run({[&] {
      if (!file.empty()) {
        UiTest_QueueFile(file);
        UiTest_Menu(IDM_Open);
      }
      lc.prepare();
      Msg_ResetRecorder();
      Sim_ClearReceived();
      UiTest_Then([] {
        o.inside = gCommandsRunning > 0;
        if (s == nullptr) return;
        if (s->menuId != 0 && !Ui_MenuIsEnabled(gMainMenu, s->menuId)) {
          o.skipped = true;
          return;
        }
        const int heldBefore = UiTest_HeldActions();
        if (s->act != nullptr)
          s->act();
        else
          Menu(s->menuId);
        EXPECT_GT(UiTest_HeldActions(), heldBefore) << s->name << ": the act was taken off the window";
      });
      UiTest_Then(after);
      UiTest_Click(lc.button);
    }}, CountingCallback);
    o.settings = sides::All();
    o.held = UiTest_HeldActions();
    o.screenSize = gScreenSize;
    gScreenSize = screenSize;
    if (o.ended) {
      o.frames = Sim_Received();
      o.boxes = Texts();
    }
    UiTest_DropSteps();
    return o;
  }

  std::string dir_;
};

void ExpectSame(const Outcome& base, const Outcome& o, const std::string& what) {
  EXPECT_EQ(o.frames.size(), base.frames.size()) << what << ": the frames the long command sent";
  EXPECT_TRUE(o.frames == base.frames) << what;
  EXPECT_EQ(o.boxes, base.boxes) << what;
  EXPECT_EQ(sides::Join(sides::Differences(base.settings, o.settings)), "") << what;
}

void CheckPair(const Outcome& base, const Outcome& o, const LongCommand& lc, const Second& s) {
  const std::string what = std::string(s.name) + " inside the " + lc.name;
  if (o.skipped) return;
  EXPECT_TRUE(o.inside) << what << ": the act ran inside the long command";
  ExpectSame(base, o, what);
  switch (s.then) {
    case Then::Refused:
      EXPECT_FALSE(o.ended) << what;
      EXPECT_EQ(gRebuildMainWindow, 0) << what;
      break;
    case Then::Ends:
      EXPECT_TRUE(o.ended) << what << ": the window ends once the long command has";
      break;
    case Then::Resizes:
      EXPECT_TRUE(o.ended) << what;
      EXPECT_EQ(gRebuildMainWindow, 1) << what << ": the screen size is taken once the long command has ended";
      EXPECT_EQ(o.screenSize, 3) << what;
      break;
  }
}

// The road the crash took: a fresh program opens the file of a receiver,
// COPY, PROGRAM, and PROGRAM clicked again while the first one's READ of
// the module runs.
TEST_F(OneCommand, ProgramClickedWhileTheFirstProgramReadsTheModuleIsNotCarriedOut) {
  const LongCommand& lc = kLongs[3];
  const Outcome base = Road(lc, nullptr);
  ASSERT_FALSE(base.frames.empty());
  EXPECT_TRUE(base.inside) << "the READ of the PROGRAM pumps the window";
  const Outcome o = Road(lc, &kSeconds[2]);
  CheckPair(base, o, lc, kSeconds[2]);
}

// Every long command that pumps, each with a sample of the window's
// commands clicked at its first pump: PROGRAM, EXIT, READ, Open and a screen
// size always, and three more drawn with the fixed seed 104 from the rest. Under the
// sanitizer, where a road costs four times as much: PROGRAM and EXIT, and
// one drawn.
#if defined(__SANITIZE_ADDRESS__)
#define CORVAN_ONE_COMMAND_SAMPLED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CORVAN_ONE_COMMAND_SAMPLED 1
#endif
#endif
#ifdef CORVAN_ONE_COMMAND_SAMPLED
constexpr int kDrawn = 1;
const char* const kAlwaysClicked[] = {"PROGRAM", "EXIT"};
#else
constexpr int kDrawn = 3;
const char* const kAlwaysClicked[] = {"PROGRAM", "EXIT", "READ", "IDM_Open", "IDM_ScreenSize3"};
#endif

TEST_F(OneCommand, NoCommandOfTheWindowIsCarriedOutInsideAnother) {
  std::mt19937 rng(104);
  for (const LongCommand& lc : kLongs) {
    SCOPED_TRACE(lc.name);
    const Outcome base = Road(lc, nullptr);
    ASSERT_TRUE(base.inside) << lc.name << " pumps the window";
    std::vector<const Second*> chosen;
    std::vector<const Second*> rest;
    for (const Second& s : kSeconds) {
      const bool always = std::find_if(std::begin(kAlwaysClicked), std::end(kAlwaysClicked), [&](const char* n) {
                            return std::string(n) == s.name;
                          }) != std::end(kAlwaysClicked);
      (always ? chosen : rest).push_back(&s);
    }
    std::shuffle(rest.begin(), rest.end(), rng);
    for (int i = 0; i < kDrawn; ++i) chosen.push_back(rest[static_cast<size_t>(i)]);
    for (const Second* s : chosen) {
      SCOPED_TRACE(s->name);
      const Outcome o = Road(lc, s);
      CheckPair(base, o, lc, *s);
    }
  }
}

}  // namespace
