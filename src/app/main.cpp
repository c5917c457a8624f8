// corvan-programmer: the program. Reads its options (--simulate[=PROFILE],
// --help), starts the toolkit and, with --simulate, the device simulator in
// the programmer's place over the demo installation (app/demo_installation.h),
// then runs the start-up, the main window and the shut-down (app/startup.h).
//
// With CORVAN_STARTUP_TIMING set the program times its start-up and ends
// (app/startup_timing.h).
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/app_state.h"
#include "app/command_line.h"
#include "app/demo_installation.h"
#include "app/heap_setup.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "app/startup_timing.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_file_dialog.h"
#include "platform/usb/port_sim.h"

int main(int argc, char** argv) {
  Heap_SetUp();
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
  StartupTiming_Install();
  return WinMain();
}
