// The main window: its build (dialog, tab control and page stack, buttons,
// labels, progress bar, fonts, menu and accelerators) and the splash shown
// once before it.
#pragma once

#include <cstdint>

#include "app/main_menu.h"
#include "app/main_window_ids.h"
#include "platform/ui/ui.h"

// Builds the whole main window from the values in memory (screen size,
// caption file name, banner, programmer version, last settings file, the
// feature flags that choose page variants) and returns its dialog, ready for
// the modal show. Sets gMainDlg, gMainMenu, gScreenSizeMenu, FontTable,
// MainPageDlg and MainPageVariant. Every page is hidden; the first tab is
// selected.
UiHandle MainWindow_Build();

// Creates the menu bar with its popups on the main dialog and returns it;
// stores the screen-size submenu in gScreenSizeMenu.
UiMenu Menu_Build(UiHandle mainDlg);

// Attaches the five accelerators of the main window.
void Accel_Build(UiHandle mainDlg);

// The caption of the main window for the settings file in hand.
std::string MainWindow_Caption();
// The version label's text for the programmer firmware version in hand.
std::string MainWindow_VersionText();

// Shows the splash modally; it closes itself after 2.5 seconds.
void Splash_Screen(UiHandle owner);
// The splash's handler.
intptr_t About_Callback(UiHandle dlg, const UiEvent& ev);
constexpr unsigned WM_SPLASH_END = UiMsg_User + 999;
constexpr uint32_t kSplashShowMs = 2500;
// How long the splash last waited on the screen, in ms, less what work in
// its wait took beyond the 2.5 seconds (the start-up timing reports it
// apart from the start-up's own work).
extern double gSplashWaitedMs;
// Work for the splash's wait: called on the splash's thread with true as
// the wait begins, the splash on the screen, and with false just after the
// wait, before the splash closes. What the call with true does takes its
// time from the wait: the splash stays up 2.5 seconds in all, longer only
// when that work takes longer. None by default; the start-up sets one for
// the reading of its files and the main window's first build
// (StartUp_SplashAndReadFiles, app/startup.h).
using SplashWaitHook = void (*)(bool waitBegins);
void Splash_SetWaitHook(SplashWaitHook hook);

// Page builders: each adds its page's controls, fonts and handler to the
// page dialog it is given.
using MainPageBuilder = void (*)(UiHandle page);
