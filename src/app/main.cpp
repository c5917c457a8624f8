// corvan-programmer: the program. Reads its options (--simulate[=PROFILE],
// --help), starts the toolkit and, with --simulate, the device simulator in
// the programmer's place over the demo installation (app/demo_installation.h),
// then runs the start-up, the main window and the shut-down (app/startup.h).
//
// With CORVAN_STARTUP_TIMING set the program ends once the main window's
// first frame, its controls drawn, has reached the window system, after one
// line on stderr: "startup-timing: painted MS splash MS rss_kb KB anon_kb KB
// heap_kb KB", that moment on the monotonic clock and the splash's wait,
// both in milliseconds, then the process's resident set, its anonymous part
// and malloc's heap in use at that moment (the start-up benchmark starts
// the program so and takes its time from exec to that frame, the splash's
// wait aside, and the main window's memory). With CORVAN_STARTUP_DATALOG
// set to a data-log file as well, the main window's first frame opens that
// file as Open File of the data-logging dialog does, and the line is
// written at the first frame of the graph window it shows (the memory
// benchmark of a full log on screen).
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <system_error>
#include <thread>
#include <vector>

#include "app/app_state.h"
#include "app/command_line.h"
#include "app/demo_installation.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "platform/sys/process_memory.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_file_dialog.h"
#include "platform/usb/port_sim.h"
#include "screens/datalog/datalog_file.h"

namespace {

// The data-log file to show before the report (CORVAN_STARTUP_DATALOG), or
// nullptr; opened once.
const char* gReportDataLog = nullptr;
bool gReportDataLogOpened = false;

void ReportFirstPaintAndEnd(UiHandle dlg) {
  if (gReportDataLog != nullptr) {
    // The main window's frame opens the log (the graph window runs modal
    // inside); the next window's frame is the graph's.
    if (!gReportDataLogOpened) {
      if (dlg != gMainDlg) return;
      gReportDataLogOpened = true;
      DataLogFile_OpenPath(gMainDlg, gReportDataLog);
      return;
    }
    if (dlg == gMainDlg) return;
  } else if (dlg != gMainDlg) {
    return;
  }
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const double ms = static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
  std::fprintf(stderr, "startup-timing: painted %.3f splash %.3f", ms, gSplashWaitedMs);
  Sys_PrintProcessMemory(stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
  _exit(0);
}

// Grows the heap once by tens of MiB (address space; pages come as they
// are written) and asks the system to back that part with large pages
// where it offers them on request (transparent huge pages set to
// "madvise"). The start-up writes some ten thousand fresh pages (the
// programmer files' text, the main window's build); with large pages each
// fault brings 2 MiB instead of 4 KiB, and on a virtual machine a fault
// costs tens of microseconds. Where the system offers no large pages the
// advice is ignored and nothing else changes.
void PrepareHeap() {
  constexpr uintptr_t kLarge = uintptr_t{2} << 20;
  char* const before = static_cast<char*>(sbrk(0));
  mallopt(M_TOP_PAD, 24 << 20);
  void* volatile grow = malloc(8 << 20);  // volatile: the pair is not optimised away
  free(grow);
  mallopt(M_TOP_PAD, 1 << 20);
  char* const top = static_cast<char*>(sbrk(0));
  if (before == reinterpret_cast<char*>(-1) || top == reinterpret_cast<char*>(-1)) return;
  const uintptr_t from = (reinterpret_cast<uintptr_t>(before) + kLarge - 1) & ~(kLarge - 1);
  const uintptr_t to = reinterpret_cast<uintptr_t>(top) & ~(kLarge - 1);
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

// The heap's next pages, written while the splash waits. What follows the
// splash, the programmer files (megabytes of text and lines) and the main
// window's build, takes some ten MiB of fresh heap, and on a virtual machine
// the system's first write to each page costs tens of microseconds. A block
// of that size is taken from the heap as the wait begins, a thread of its
// own writes a byte of every page, and the block goes back to the heap (which
// keeps it: M_TRIM_THRESHOLD) as the wait ends: the start-up that follows
// finds the pages in place. The splash's thread takes the block (a thread's
// own allocations would come from an arena of its own) and waits for the
// writer before it frees the block; the wait itself is unchanged.
constexpr size_t kWarmHeapBytes = size_t{12} << 20;
char* gWarmBlock = nullptr;
std::thread gWarmWriter;

void WarmHeapDuringSplash(bool waitBegins) {
  if (waitBegins) {
    gWarmBlock = static_cast<char*>(malloc(kWarmHeapBytes));
    if (gWarmBlock == nullptr) return;
    const long page = sysconf(_SC_PAGESIZE);
    const size_t step = page > 0 ? static_cast<size_t>(page) : 4096;
    try {
      gWarmWriter = std::thread([block = gWarmBlock, step] {
        volatile char* const p = block;
        for (size_t at = 0; at < kWarmHeapBytes; at += step) p[at] = 0;
      });
    } catch (const std::system_error&) {
      // No thread to be had: the start-up writes its pages itself.
    }
    return;
  }
  if (gWarmWriter.joinable()) gWarmWriter.join();
  free(gWarmBlock);
  gWarmBlock = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  // Memory the program gives back stays with its heap for the next
  // allocation instead of going back to the system: the start-up's large
  // passing buffers (the programmer files' text, megabytes) then hold the
  // main window's build, and the system is asked for fresh pages once, not
  // twice (on a virtual machine a fresh page costs tens of microseconds).
  // Blocks up to 32 MiB come from the heap too, and it grows 1 MiB at a time.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  mallopt(M_TOP_PAD, 1 << 20);
  PrepareHeap();
  const CommandLine cl = CommandLine_Parse(argc, argv);
  if (!cl.Error.empty()) {
    std::fprintf(stderr, "corvan-programmer: %s\n%s", cl.Error.c_str(), CommandLine_Usage().c_str());
    return 2;
  }
  if (cl.Help) {
    std::fputs(CommandLine_Usage().c_str(), stdout);
    std::fputs("\nSimulator profiles (--simulate=MODULE[:PROGRAMMER]):\n", stdout);
    std::fputs(Port_SimulatorProfileList().c_str(), stdout);
    return 0;
  }
  // --simulate: the device simulator takes the programmer's place before
  // anything looks for a programmer, and the run uses the demo
  // installation, made first when it is not there yet (before the toolkit
  // starts: it is made in a child process).
  if (cl.Simulate && !Port_UseSimulator(cl.Profile)) {
    std::fprintf(stderr, "corvan-programmer: unknown simulator profile \"%s\"; the profiles are:\n",
                 cl.Profile.c_str());
    std::fputs(Port_SimulatorProfileList().c_str(), stderr);
    return 2;
  }
  if (cl.Simulate) DemoInstall_Prepare();
  gSimulate = cl.Simulate ? 1 : 0;
  gSimulateProfile = cl.Profile;

  std::vector<char*> toolkitArgs;
  for (const std::string& a : cl.Rest) toolkitArgs.push_back(const_cast<char*>(a.c_str()));
  toolkitArgs.push_back(nullptr);
  int toolkitArgCount = static_cast<int>(cl.Rest.size());
  Ui_Start(toolkitArgCount, toolkitArgs.data());
  Ui_InstallMessageBoxes();
  Splash_SetWaitHook(WarmHeapDuringSplash);
  if (std::getenv("CORVAN_STARTUP_TIMING") != nullptr) {
    const char* log = std::getenv("CORVAN_STARTUP_DATALOG");
    gReportDataLog = log != nullptr && *log != '\0' ? log : nullptr;
    Ui_SetFirstPaintHook(ReportFirstPaintAndEnd);
  }
  return WinMain();
}
