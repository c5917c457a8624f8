// What the two re-flash screens ("Corvan_G3 Re-Flash" and "ECM Re-Flash")
// share: their look (grey background, the red-on-white title band, the
// salmon section headings), the file status row, the counters, the
// transfer run on their controls and the timer that hides the progress bar.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/ui.h"

// The controls of a screen that the shared parts touch.
struct ReflashScreenIds {
  int title, fileHeading, statusHeading;
  int progress, blocks, bytes, resent, status;
};

// Creates the screen from its table, with the shared colours; 0 on failure.
UiHandle ReflashScreen_Create(UiHandle parent, const UiDialogDef& def, UiHandler handler, const UiControl* table,
                              size_t count, const ReflashScreenIds& ids);
template <size_t N>
UiHandle ReflashScreen_Create(UiHandle parent, const UiDialogDef& def, UiHandler handler, const UiControl (&table)[N],
                              const ReflashScreenIds& ids) {
  return ReflashScreen_Create(parent, def, handler, table, N, ids);
}

// A file's row: "Vers.   x.x.x", "xx-xx-xx" and "File Missing" without a
// file; else "Vers.   " + major.minor.build, the date text and "OK" in
// green or "File Corrupted" in red.
void ReflashScreen_ShowFileRow(UiHandle dlg, int versionId, int dateId, int statusId, bool present, int32_t intact,
                               const uint16_t version[3], const std::string& date);
// The counters at "0" and the re-flash status "N/A".
void ReflashScreen_ResetCounters(UiHandle dlg, const ReflashScreenIds& ids);
// The block transfer over the screen's progress bar, counters and status.
int32_t ReflashScreen_Transfer(UiHandle dlg, const ReflashScreenIds& ids, uint8_t ackCmd,
                               const std::vector<std::string>& lines, int32_t count);
// Timer 350: hides the progress bar and kills the timer. True when ev was it.
bool ReflashScreen_Timer(UiHandle dlg, const UiEvent& ev, const ReflashScreenIds& ids);
