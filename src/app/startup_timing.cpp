// The start-up timing (startup_timing.h).
#include "app/startup_timing.h"

#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "app/main_window.h"
#include "app/main_window_ids.h"
#include "platform/sys/process_memory.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_file_dialog.h"
#include "screens/datalog/datalog_dialog.h"
#include "screens/datalog/graph_window.h"

namespace {

bool gTimingRoad = false;  // CORVAN_STARTUP_DATALOG: the road to a data log
int gTimingOpenings = 1;
int gTimingOpened = 0;
bool gTimingMenuChosen = false;
UiHandle gTimingLogDialog = 0;
UiHandle gTimingGraph = 0;

void StartupTiming_Line(const std::string& what) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const double ms = static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
  std::fprintf(stderr, "startup-timing: %spainted %.3f splash %.3f", what.c_str(), ms, gSplashWaitedMs);
  Sys_PrintProcessMemory(stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

// Open File of the Data Logging dialog, once the graph window before has
// gone (its modal loop has returned), as the user clicks it then.
void StartupTiming_OpenFile(intptr_t) {
  if (gTimingGraph != 0 && Ui_HasControl(gTimingGraph, IDC_DLG_Exit)) {
    Ui_CallLater(10, StartupTiming_OpenFile, 0);
    return;
  }
  gTimingGraph = 0;
  Ui_SendCommand(gTimingLogDialog, IDC_DL_OpenFile);
}

void StartupTiming_ExitGraph(intptr_t graph) {
  Ui_SendCommand(static_cast<UiHandle>(graph), IDC_DLG_Exit);
  Ui_CallLater(10, StartupTiming_OpenFile, 0);
}

void StartupTiming_ChooseDataLogging(intptr_t) { Ui_SendCommand(gMainDlg, IDM_DataLogging); }

void StartupTiming_FirstPaint(UiHandle dlg) {
  if (!gTimingRoad) {
    if (dlg != gMainDlg) return;
    StartupTiming_Line("");
    raise(SIGSTOP);  // the benchmark reads the memory from outside, then lets the program end
    _exit(0);
  }
  if (dlg == gMainDlg) {
    if (!gTimingMenuChosen) Ui_CallLater(0, StartupTiming_ChooseDataLogging, 0);
    gTimingMenuChosen = true;
    return;
  }
  const std::string caption = Ui_Caption(dlg);
  if (caption == "Data Logging" && gTimingLogDialog == 0) {
    gTimingLogDialog = dlg;
    Ui_CallLater(0, StartupTiming_OpenFile, 0);
  } else if (caption.rfind("Data Log Graph", 0) == 0 && gTimingLogDialog != 0) {
    ++gTimingOpened;
    StartupTiming_Line("opening " + std::to_string(gTimingOpened) + " ");
    raise(SIGSTOP);  // the benchmark reads the memory from outside, then lets the program go on
    if (gTimingOpened >= gTimingOpenings) _exit(0);
    gTimingGraph = dlg;
    Ui_CallLater(0, StartupTiming_ExitGraph, static_cast<intptr_t>(dlg));
  }
}

}  // namespace

void StartupTiming_Install() {
  if (std::getenv("CORVAN_STARTUP_TIMING") == nullptr) return;
  const char* log = std::getenv("CORVAN_STARTUP_DATALOG");
  if (log != nullptr && *log != '\0') {
    gTimingRoad = true;
    Ui_SetFileDialogTyping(log);
    const char* n = std::getenv("CORVAN_STARTUP_OPENINGS");
    const long openings = n != nullptr ? std::strtol(n, nullptr, 10) : 1;
    gTimingOpenings = openings > 0 ? static_cast<int>(openings) : 1;
  }
  Ui_SetFirstPaintHook(StartupTiming_FirstPaint);
}
