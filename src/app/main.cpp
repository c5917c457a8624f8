// corvan-programmer: the program.
//
// STAND-IN start-up (startup_standin.h): the full start-up (data folders, PC
// identity, firmware files, vehicle lists, state files, the exit sequence)
// is still to come. This one sets the start values, shows the splash, then
// runs the main window - built anew after every screen-size change - until
// it closes.
#include <cstdio>
#include <vector>

#include "app/app_state.h"
#include "app/command_line.h"
#include "app/main_window.h"
#include "app/screen_size.h"
#include "app/startup_standin.h"
#include "events/sql_access.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_file_dialog.h"
#include "platform/usb/port_sim.h"

int main(int argc, char** argv) {
  const CommandLine cl = CommandLine_Parse(argc, argv);
  if (!cl.Error.empty()) {
    std::fprintf(stderr, "corvan-programmer: %s\n", cl.Error.c_str());
    return 2;
  }

  // The toolkit gets every argument but ours.
  std::vector<char*> rest;
  for (const std::string& a : cl.Rest) rest.push_back(const_cast<char*>(a.c_str()));
  rest.push_back(nullptr);
  int restCount = static_cast<int>(cl.Rest.size());
  Ui_Start(restCount, rest.data());
  Ui_InstallMessageBoxes();

  StartUp_SetStartValues();
  gSimulate = cl.Simulate ? 1 : 0;
  gSimulateProfile = cl.Profile;
  // --simulate: the device simulator takes the programmer's place before
  // anything looks for a programmer.
  if (gSimulate != 0 && !Port_UseSimulator(gSimulateProfile)) {
    std::fprintf(stderr, "corvan-programmer: unknown simulator profile \"%s\"; the profiles are:\n",
                 gSimulateProfile.c_str());
    std::fputs(Port_SimulatorProfileList().c_str(), stderr);
    return 2;
  }

  Splash_Screen(0);

  gScreenSizeMax = ScreenSize_ClassFromHeight(Ui_ScreenHeight());
  StartUp_MainWindowLoop();
  // The event database's connection stays open until the program ends.
  if (gDbConnected != 0) Sql_Disconnect(gDbHandles);
  return 0;
}
