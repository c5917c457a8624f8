// The main window's READ, COPY and PROGRAM commands: the module roads of
// the commands layer run with the main window's pages, variants,
// description line, progress bar and success box.
#pragma once

#include "commands/module_roads.h"
#include "platform/ui/ui.h"

// READ: the module into the Current settings, shown on the pages.
ReadResult Main_Read(UiHandle dlg);
// COPY: every group's Current settings into New, each page's New side
// refreshed, whatever gProducts holds.
void Main_Copy(UiHandle dlg);
// The New side of every page, as COPY leaves it, without copying.
void Main_RefreshNewPages();
// PROGRAM: the New settings into the module; true when everything was
// written.
bool Main_Program(UiHandle dlg);

// The page of tab n in its current variant (0 when it has none).
UiHandle Main_Page(int tab);

// What the roads show on the main window gMainDlg.
const RoadScreens& Main_RoadScreens();

// The progress bar's timer (id 350) and how long it runs after a transfer.
constexpr int kProgressTimerId = 350;
constexpr uint32_t kProgressTimerMs = 2000;
