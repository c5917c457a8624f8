// A tour of the screens the main window opens, for the memory checks (the
// test of the screens' openings and the memory benchmark): for a simulated
// module, the main window is built and run under the harness; READ and COPY
// from its buttons, then every push button of every page a user can click
// (the window's own READ, COPY, PROGRAM, Help and Exit aside; a button that
// several pages show once) and every menu entry that opens a screen, each
// once, in turn. A window that opens
// is closed with Esc; one that stays is ended by the harness (its script has
// run out), so that no screen keeps the tour waiting. Each opening is
// measured: the heap in use and the live widget, dialog and control counts
// before the click and after the window has gone. Call it with the harness
// on (UiTest_Begin); the harness's records (failures, file dialogs) grow
// with each tour: begin it again between tours that are measured.
//
// Message boxes go to the recorder, file and print dialogs cancel (each a
// recorded harness failure, which the tour does not count), documents the
// Help entries would hand to the desktop are dropped.
//
// A watch, when given, looks at the settings round each opening: its
// `before` runs before the click (outside the heap measurement), its `after`
// once the window has gone, given the opening's name, and what `after`
// returns is kept with the opening (say, the settings the opening changed).
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/main_callback.h"
#include "app/main_window.h"
#include "app/main_window_ids.h"
#include "app/startup.h"
#include "link/link_state.h"
#include "platform/sys/message_box.h"
#include "platform/sys/process_memory.h"
#include "platform/sys/shell.h"
#include "platform/ui/ui_test_harness.h"
#include "sim/sim.h"
#include "support/state_reset.h"

inline long Tour_HeapBytes() { return Sys_HeapInUseBytes(); }
inline long Tour_ResidentBytes() { return Sys_ProcessMemory().residentKb * 1024; }

struct TourOpening {
  std::string name;        // "profile / page 3 / caption" or "profile / menu NNN"
  bool opened = false;     // a window opened over the main window
  long heapGrowth = 0;     // heap after the window went less before the click
  UiTestLiveCounts before, after;
  std::string watched;     // what the watch's `after` returned
};

struct TourWatch {
  std::function<void()> before;
  std::function<std::string(const std::string& opening)> after;
  // Runs in the window an opening opened, before Esc closes it, given the
  // opening's name.
  std::function<void(const std::string& opening)> inside = {};
};

// The menu entries that open a screen (the file, print, re-flash downgrade
// and document entries aside).
inline constexpr int kTourMenuScreens[] = {IDM_ReflashCorvan, IDM_ReflashEcm,     IDM_AppsCalculator, IDM_Sensors,
                                           IDM_AuxInput,      IDM_TractionControl, IDM_Etc,            IDM_ThrottleRamp,
                                           IDM_DataLogging,   IDM_Faults,          IDM_HelpScreen};

namespace tour_detail {
inline int DropDocument(const std::string&) { return kSysShell_Ok; }

inline bool MainButton(int id) {
  return id == IDC_BUTTON_Read || id == IDC_BUTTON_Copy || id == IDC_BUTTON_Program || id == IDC_BUTTON_Help ||
         id == IDC_BUTTON_Exit;
}

// Clicks (or chooses the menu entry) with a step that closes what opens.
inline TourOpening Open(const std::string& name, bool menu, int id, const TourWatch* watch) {
  TourOpening o;
  o.name = name;
  if (watch != nullptr) watch->before();
  const UiHandle main = UiTest_ActiveDialog();
  static bool opened;
  opened = false;
  UiTest_Then([main, watch, name] {
    opened = UiTest_ActiveDialog() != main;
    if (opened && watch != nullptr && watch->inside) watch->inside(name);
    if (opened) UiTest_Key(UiKey_Escape);
  });
  o.before = UiTest_LiveCounts();
  const long heap = Tour_HeapBytes();
  if (menu)
    UiTest_Menu(id);
  else
    UiTest_Click(id);
  // A click that opened no window leaves its step; a box or a window that
  // did open may have left more.
  UiTest_DropSteps();
  Msg_ResetRecorder();
  UiTest_Pump();
  o.heapGrowth = Tour_HeapBytes() - heap;
  o.after = UiTest_LiveCounts();
  o.opened = opened;
  if (watch != nullptr) o.watched = watch->after(o.name);
  return o;
}
}  // namespace tour_detail

// The openings of one tour, from a step of the main window run under the
// harness with the module read: every page button, then every screen menu
// entry, each opened repeats times in a row; name is the openings' prefix.
inline void ScreenTour_OpenAll(const std::string& name, std::vector<TourOpening>& out, int repeats = 1,
                               const TourWatch* watch = nullptr) {
  using namespace tour_detail;
  const int pages = Ui_TabCount(UiTest_ActiveDialog(), IDC_TAB_Main);
  std::set<int> clicked;  // a button several pages show is clicked once
  for (int page = 0; page < pages; ++page) {
    UiTest_SelectTab(IDC_TAB_Main, page);
    const std::vector<int> ids = UiTest_ClickableButtons();
    for (int id : ids) {
      if (MainButton(id) || !UiTest_Shown(id) || !UiTest_Enabled(id) || !clicked.insert(id).second) continue;
      // An earlier opening may have changed the page.
      if (Ui_TabSelected(UiTest_ActiveDialog(), IDC_TAB_Main) != page) UiTest_SelectTab(IDC_TAB_Main, page);
      const std::string what = name + " / page " + std::to_string(page + 1) + " / " + UiTest_Text(id);
      for (int k = 0; k < repeats; ++k) out.push_back(Open(what, false, id, watch));
    }
  }
  for (int id : kTourMenuScreens)
    for (int k = 0; k < repeats; ++k) out.push_back(Open(name + " / menu " + std::to_string(id), true, id, watch));
}

// The simulated module of profile ("name:gen2") behind a fresh program (its
// start values, nothing read) and the main window built with its handler,
// the documents the Help entries would open dropped; 0 when the simulator
// did not start. Run the window with Ui_DialogModal.
inline UiHandle ScreenTour_Start(const std::string& profile) {
  Sim_Stop();
  if (!Sim_Start(profile)) return 0;
  TestState_ResetIdentification();
  TestState_ResetSettings();
  Link_ResetState();
  StartUp_SetStartValues();
  Msg_ResetRecorder();
  Sys_ShellOpen_SetHandler(tour_detail::DropDocument);
  const UiHandle dlg = MainWindow_Build();
  Ui_SetHandler(dlg, Main_Callback);
  return dlg;
}

// One tour of the main window over the module of profile ("name:gen2"),
// the program's start values first, each screen opened repeats times in a
// row; the openings in the order made. False when the simulator did not
// start.
inline bool ScreenTour_Run(const std::string& profile, std::vector<TourOpening>& openings, int repeats = 1,
                           const TourWatch* watch = nullptr) {
  using namespace tour_detail;
  const UiHandle dlg = ScreenTour_Start(profile);
  if (dlg == 0) return false;
  static std::vector<TourOpening>* out;
  static std::string name;
  static int times;
  static const TourWatch* watching;
  out = &openings;
  name = profile;
  times = repeats;
  watching = watch;
  UiTest_Then([] {
    UiTest_Click(IDC_BUTTON_Read);
    UiTest_Click(IDC_BUTTON_Copy);
    Msg_ResetRecorder();
    ScreenTour_OpenAll(name, *out, times, watching);
    UiTest_Click(IDC_BUTTON_Exit);
  });
  Ui_DialogModal(dlg);
  UiTest_DropSteps();
  Msg_ResetRecorder();
  Sys_ShellOpen_SetHandler(nullptr);
  Sim_Stop();
  return true;
}
