// Globals of the application shell: the program's version, the names shown
// in the main window, the screen size and the font table, the main window's
// handles and its page stack.
//
// Every value of the shell is declared here and defined once, in
// app_state.cpp, with its start value. AppState_Reset puts them all back to
// those start values (start-up and the test fixtures call it).
#pragma once

#include <cstdint>
#include <string>

#include "link/link_state.h"
#include "settings/files/settings_file_state.h"
#include "settings/module_state.h"
#include "platform/ui/ui.h"


// This program's version (gProgramVersion, 6.01.12, with its parts
// gProgramVersionMajor to gProgramVersionBuild) and the settings file path
// (gSettingsFilePath) are declared with the settings file, which prints them;
// AppState_Reset sets them.
// gProgramVersionNo and the programmer firmware's version (gProgFwVersion,
// gProgFwVersionMinor, gProgFwVersionBuild: 0.0.0 until a programmer has been
// found) are kept with the link state, which the version query writes.
extern std::string gProgVersionText;

// "Corvan Programmer" until a module description replaces it; shown in the
// banner label and the footer of the printed sheets.
extern std::string gProductBanner;

// The settings file in hand ("Unsaved File" until one is opened or saved),
// shown between the brackets of the main window's caption, and the last
// settings file of the previous run, shown as the File menu's last item.
extern std::string gCaptionFileName;
extern std::string gLastSettingsPath;

// Screen size 1 to 8 (it chooses the dialog font) and the size class of the
// desktop, computed once at start-up from its height.
extern int32_t gScreenSize;
extern int32_t gScreenSizeMax;

// The nine font sizes every screen builder makes its fonts from (entries 1
// to 9; entry 0 is unused). Filled by Font_Sizes_By_ScreenSize at every
// build of the main window.
struct FontEntry {
  uint8_t Points = 0;
  uint8_t Bold = 0;  // 0 normal, 1 bold
};
extern FontEntry FontTable[10];
inline uint8_t& gFont1Points = FontTable[1].Points;
inline uint8_t& gFont1Bold = FontTable[1].Bold;
inline uint8_t& gFont2Points = FontTable[2].Points;
inline uint8_t& gFont2Bold = FontTable[2].Bold;
inline uint8_t& gFont3Points = FontTable[3].Points;
inline uint8_t& gFont3Bold = FontTable[3].Bold;
inline uint8_t& gFont4Points = FontTable[4].Points;
inline uint8_t& gFont4Bold = FontTable[4].Bold;
inline uint8_t& gFont5Points = FontTable[5].Points;
inline uint8_t& gFont5Bold = FontTable[5].Bold;
inline uint8_t& gFont6Points = FontTable[6].Points;
inline uint8_t& gFont6Bold = FontTable[6].Bold;
inline uint8_t& gFont7Points = FontTable[7].Points;
inline uint8_t& gFont7Bold = FontTable[7].Bold;
inline uint8_t& gFont8Points = FontTable[8].Points;
inline uint8_t& gFont8Bold = FontTable[8].Bold;
inline uint8_t& gFont9Points = FontTable[9].Points;
inline uint8_t& gFont9Bold = FontTable[9].Bold;

// The main window, its menu bar and its screen-size submenu.
extern UiHandle gMainDlg;
extern UiMenu gMainMenu;
extern UiMenu gScreenSizeMenu;

// The main window's tabs and their page dialogs: MainPageDlg[tab][variant]
// for tab 1..7 and variant 1..10 (index 0 unused), 0 where no page exists.
constexpr int kMainPageVariants = 10;
extern UiHandle MainPageDlg[kMainTabs + 1][kMainPageVariants + 1];
extern int32_t gMainTabIndex;   // the selected tab, 1 to 7
extern int32_t gMainTabCount;   // 7
// The current variant of each tab (MainPageVariant) is module state
// (settings/module_state.h): the identification chooses some of them.
// The layout tab 4's first page holds: 1 the truck layout, else the fork-lift one.
extern int32_t gIdlePanelLayout;
// Set by the main window when a screen size is chosen; the main-window loop
// then builds the window again.
extern int32_t gRebuildMainWindow;
// 1 while the main window in hand was built again after a screen-size
// change: its opening shows the settings and the tab the window before it
// showed (the main-window loop sets it).
extern int32_t gMainWindowRebuilt;
// Which columns the pages show, so that a rebuilt window shows them again:
// the Current column once READ or Open has filled it, the New column once
// COPY has.
constexpr int32_t kPagesShowCurrent = 1;
constexpr int32_t kPagesShowNew = 2;
extern int32_t gPagesShowing;

// Started with --simulate[=PROFILE]: the device simulator stands in for the
// programmer (the profile name empty for the default profile). Set once by
// the program's entry; AppState_Reset leaves them.
extern int32_t gSimulate;
extern std::string gSimulateProfile;

// Puts every value above but gSimulate and gSimulateProfile back to its
// start value.
void AppState_Reset();
