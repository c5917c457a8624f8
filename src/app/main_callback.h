// The main window's handler: the spine through which every command of the
// main window passes.
//
//   message            what it does
//   UiMsg_Init         shows tab 1's page, hides the progress bar, gives the
//                      tabs their tool tips, registers F1, posts WM_USER + 998;
//                      a window built again after a screen-size change shows
//                      the settings again and selects the tab selected before
//   UiMsg_Destroy      releases the hot key and the version label
//   UiMsg_HotKey       F1: the vehicle management screen (nothing until it
//                      exists); ignored while another hot-key screen is open
//   WM_USER + 998      the window painted, then the programmer check
//                      (programmer_check.h)
//   UiMsg_Notify       tab changes, passing over tabs whose product is absent
//   UiMsg_Command      hides the progress bar, then the command table
//   UiMsg_Timer 350    hides the progress bar
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/ui.h"

intptr_t Main_Callback(UiHandle dlg, const UiEvent& ev);

constexpr unsigned WM_PROGRAMMER_CHECK = UiMsg_User + 998;  // 0x7E6

// The hot-key slots of the main window (1 to 4; slot 1 the F1 key's id, the
// others 0), filled when the window opens.
extern int32_t gHotKeyAtoms[5];

// The tab tool-tip text of tab n (1 to 7; any other number: empty), and
// the text the tab shows with one blank each side.
std::string Main_TabTipText(int tab);

// The tab a selection of tab chosen (1 to 7) ends on: the chosen one when
// its product is present, else the next present one to the right
// (wrapping), tab 4 passed over while idle control is disabled without
// idle-up, tab 1 when none is present. Sets the variant of tabs 4 and 5.
int32_t Main_TabForSelection(int32_t chosen);
