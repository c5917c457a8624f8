// The shell's globals and their start values.
#include "app/app_state.h"

#include <cstdio>

// Gives the shell's shared state its storage and one routine that restores it. The initialisers
// here cover only part of the start state: version text, banner and caption name stay empty until
// AppState_Reset has run, so it must come before any code that shows them.
std::string gProgVersionText;
std::string gProductBanner;
std::string gCaptionFileName;
std::string gLastSettingsPath;
int32_t gScreenSize = 3;
int32_t gScreenSizeMax = 8;
FontEntry FontTable[10];
UiHandle gMainDlg = 0;
UiMenu gMainMenu = 0;
UiMenu gScreenSizeMenu = 0;
UiHandle MainPageDlg[kMainTabs + 1][kMainPageVariants + 1];
int32_t gMainTabIndex = 1;
int32_t gMainTabCount = kMainTabs;
int32_t gIdlePanelLayout = 1;
int32_t gRebuildMainWindow = 0;
int32_t gMainWindowRebuilt = 0;
int32_t gPagesShowing = 0;
int32_t gSimulate = 0;
std::string gSimulateProfile;

void AppState_Reset() {
  gProgramVersion = {6, 1, 12};
  // One byte each for minor and build, so both must stay below 256 for numbers to sort by version:
  // 6, 1, 12 gives 0x06010C, or 393484.
  gProgramVersionNo = (static_cast<uint32_t>(gProgramVersion.Major) * 256 + gProgramVersion.Minor) * 256 +
                      gProgramVersion.Build;
  char text[16];
  // Two-digit padding gives "06_01_12".
  std::snprintf(text, sizeof text, "%02u_%02u_%02u", gProgramVersion.Major, gProgramVersion.Minor,
                gProgramVersion.Build);
  gProgVersionText = text;
  gProgFwVersion = 0;
  gProgFwVersionMinor = 0;
  gProgFwVersionBuild = 0;
  gProductBanner = "Corvan Programmer";
  gCaptionFileName = "Unsaved File";
  gSettingsFilePath = "Unsaved File";
  SettingsFile_LoadIntegrityKey();
  gLastSettingsPath.clear();
  gScreenSize = 3;
  gScreenSizeMax = 8;
  // Cleared in place, so the gFont references into the table see the zeros too.
  for (FontEntry& f : FontTable) f = {};
  // Handles are only forgotten here, not destroyed.
  gMainDlg = 0;
  gMainMenu = 0;
  gScreenSizeMenu = 0;
  for (auto& tab : MainPageDlg)
    for (UiHandle& h : tab) h = 0;
  gMainTabIndex = 1;
  gMainTabCount = kMainTabs;
  for (uint16_t& v : MainPageVariant) v = 0;
  gIdlePanelLayout = 1;
  gRebuildMainWindow = 0;
  gMainWindowRebuilt = 0;
  gPagesShowing = 0;
}
