// STAND-IN start-up and main-window loop (see startup_standin.h).
#include "app/startup_standin.h"

#include "app/app_state.h"
#include "app/main_window.h"
#include "app/main_window_standin.h"
#include "app/screen_size.h"
#include "settings/feature_flags.h"

// Resets the shell's state and runs the main window until it closes without asking for a rebuild.
void StartUp_SetStartValues() {
  AppState_Reset();
  Pf_SetStartUpDefaults();
}

void StartUp_MainWindowLoop() {
  do {
    // Cleared before each build, so an old request cannot repeat the loop.
    gRebuildMainWindow = 0;
    ScreenSize_ApplyCap();
    UiHandle dlg = MainWindow_Build();
    Ui_SetHandler(dlg, MainWindow_StandInCallback);
    Ui_DialogModal(dlg);
  } while (gRebuildMainWindow != 0);
}
