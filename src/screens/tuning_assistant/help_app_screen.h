// "Velomance Help App": the speed-tuning assistant's help application,
// opened from the speed-control page ("VloMance ? App", "Velo Mance").
//
// Three framed sections, one under the other, for speeds 1 to 6 of the
// direction shown (the forward speeds, or with separate forward and reverse
// speeds the reverse ones through "Reverse Speeds"):
//   "Copy One Speed to Another Speed"     clone one speed's frequency, APPS
//                                         values and gains onto a target
//   "Boiler Plate Performance Selections" per speed "Hot", "Medium", "Soft"
//                                         or "N/C"
//   "Performance Tuning"                  Kp, Ki, Kd and their percentages,
//                                         taken when a field loses the focus
// Each section's "Copy to Screen" writes its gains into the New settings of
// the speeds whose tuning algorithm is on (a section refuses while another
// section has a choice pending), then Limits_Init(0) and the speed-control
// page's New column are refreshed; "Cancel" writes back the values of the
// last opening or change of direction; "Exit", Esc and the close box end
// the window. Only the work area (help_app_model.h) changes until a copy.
// Speeds whose algorithm is off have all 28 of their controls disabled.
#pragma once

#include <cstdint>

#include "platform/ui/ui.h"

// Builds the window owned by parent, runs it modally and returns 0.
int32_t Velomance_HelpApp_Screen(UiHandle parent);
intptr_t Velomance_HelpApp_ScreenCB(UiHandle dlg, const UiEvent& ev);
// Radio groups, cells, enabling, colours and title of the direction
// (forward non-zero) from the work area.
void Velomance_FillSpeedTables(UiHandle dlg, int32_t forward);

// Control ids.
enum : int {
  IDC_HELP_Title = 1867,
  IDC_HELP_Reverse = 1928,
  IDC_HELP_CopyToNC = 1744,
  IDC_HELP_CloneCopy = 1732,
  IDC_HELP_CloneCancel = 1733,
  IDC_HELP_CloneExit = 1736,
  IDC_HELP_BpCopy = 1739,
  IDC_HELP_BpCancel = 1734,
  IDC_HELP_BpExit = 1737,
  IDC_HELP_TuneCopy = 1740,
  IDC_HELP_TuneCancel = 1735,
  IDC_HELP_TuneExit = 1738,
};

// The controls of one speed: copy source and target radios with their
// cells (Hz, V, Kp, Ki, Kd), the boiler-plate radios (N/C, Hot, Medium,
// Soft) and cells (Kp, Ki, Kd, Kp %, Ki %, Kd %), the tuning fields (Kp,
// Kp %, Ki, Ki %, Kd, Kd %) and the row labels.
struct HelpRowIds {
  int src, srcCells[5];
  int dst, dstCells[5];
  int bpLabel, bp[4], bpCells[6];
  int tuneLabel, tune[6];
};
extern const HelpRowIds kHelpRows[6];
