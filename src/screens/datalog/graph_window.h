// The "Data Log Graph" windows, one per module family (speed control,
// transmission lock, shut-down): the curves of the log in the store over
// time, the time range, the frequency full scale, a guide line, other
// signals, "Save As ..." and, in the speed-control window, the capture of an
// operating point that DataLog_ApplyCaptured makes speed settings of.
#pragma once

#include <cstdint>

#include "platform/ui/ui.h"

enum DataLogGraphId : int {
  IDC_DLG_Band = 0x766, IDC_DLG_MaxY = 0x75c, IDC_DLG_GuideUnit = 0x760, IDC_DLG_GuideValue = 0x75f,
  IDC_DLG_MaxX = 0x75a, IDC_DLG_MinX = 0x75b, IDC_DLG_Update = 0x757, IDC_DLG_AddGraph = 0x75e,
  IDC_DLG_Capture = 0x761, IDC_DLG_SetSpd1 = 0x762, IDC_DLG_SetSpd2 = 0x763, IDC_DLG_SetSpd3 = 0x764,
  IDC_DLG_SetSpd4 = 0x765, IDC_DLG_SaveAs = 0x754, IDC_DLG_Exit = 0x755, IDC_DLG_MaxYLabel = 0x75d,
  IDC_DLG_MaxXLabel = 0x758, IDC_DLG_MinXLabel = 0x759,
};

intptr_t DataLogGraph_ArdoCB(UiHandle dlg, const UiEvent& ev);
intptr_t DataLogGraph_TessarinCB(UiHandle dlg, const UiEvent& ev);
intptr_t DataLogGraph_ShutdownCB(UiHandle dlg, const UiEvent& ev);

// The pass over the log that the window makes as it opens (speed floor,
// the division of wide-band speed counts by 4, the automatic frequency
// maximum gLogAutoMaxY) for samples 1 to n of a family.
void DataLogGraph_Prepare(int family, int32_t n);
