// STAND-IN for the main window's handler: enough to show the window, switch
// tabs, rebuild it for another screen size and close it. The real handler
// (READ, COPY, PROGRAM, files, print, documents, re-flash) replaces it.
#pragma once

#include "platform/ui/ui.h"

intptr_t MainWindow_StandInCallback(UiHandle dlg, const UiEvent& ev);

// Shows the page of tab gMainTabIndex (its current variant) and hides the
// pages of every other tab.
void MainWindow_ShowSelectedPage(UiHandle dlg);
