// The shut-down counters screen (shutdown_screens.h).
#include "app/pages/page_decl.h"
#include "foundation/format_mask.h"
#include "screens/features/feature_dialog.h"
#include "screens/shutdown/shutdown_screens.h"
#include "settings/shutdown_settings.h"

namespace {

// Runs a read-only modal screen with six trip counters. The dialog is built from kControls, and
// its init event calls Open, which walks kCounters and writes each global into its box. The page
// declares no fields, so the handler takes nothing typed and only closes the screen. Opening also
// writes: it sets the two aux globals to 0.
constexpr PageColors kGrey = PageColors_Page;
constexpr int kW = 352, kH = 192;

// IDC_Band is the first of three ids: the side bands use IDC_Band + 1 and + 2, so 0x6B9 and 0x6BA
// must stay unused.
enum : int { IDC_Title = 0x6A5, IDC_Head = 0x6B3, IDC_Frame = 0x6B4, IDC_Band = 0x6B8 };

// clang-format off
#define SDC_ROW(labelId, boxId, text, y) \
  {labelId, UiKind_Label, UiS_Right, text, 88, y, 120, 10, 1, kGrey}, \
  {boxId,   UiKind_Edit,  kPageS_CurBox, "", 211, y - 2, 40, 13, 1}
const PageControl kControls[] = {
  {IDC_SDC_Exit, UiKind_Button, kPageS_Button, "Exit", 272, 167, 70, 20, 2},
  SDC_ROW(0x6AA, 0x6AB, "Coolant Temp Trip Counter",       52),
  SDC_ROW(0x6A9, 0x6AC, "Transmission Temp Trip Counter",  67),
  SDC_ROW(0x6A6, 0x6A7, "Fuel Level Trip Counter",         82),
  SDC_ROW(0x6A8, 0x6AD, "Oil Pressure Trip Counter",       97),
  SDC_ROW(0x6AE, 0x6B0, "Aux2 Trip Counter",              112),
  SDC_ROW(0x6AF, 0x6B1, "Aux3 Trip Counter",              127),
  {IDC_Title, UiKind_Label, UiS_Center, "Shut Down Counters", 0, 0, kW, 14, 6, PageColors_RedOnWhite},
  {IDC_Head,  UiKind_Label, UiS_Center, "Counter Values", 86, 30, 180, 10, 5, PageColors_Section},
  {IDC_Frame, UiKind_Frame, 0, "", 86, 30, 180, 116},
  {IDC_Band,     UiKind_Rect, 0, "", 0, 162, kW, 30, 0, PageColors_White},
  {IDC_Band + 1, UiKind_Rect, 0, "", 0, 0, 3, 170, 0, PageColors_White},
  {IDC_Band + 2, UiKind_Rect, 0, "", kW - 3, 0, 3, 170, 0, PageColors_White},
};
#undef SDC_ROW
// clang-format on

// The counters in the order of the rows, with their box and label.
struct Counter {
  // A pointer, so each opening reads the global afresh and can also zero it.
  int32_t* value;
  int box, label;
};
const Counter kCounters[] = {
    {&gSd_CoolantTempTripCounter, 0x6AB, 0x6AA}, {&gSd_TransmissionTempTripCounter, 0x6AC, 0x6A9},
    {&gSd_FuelLevelTripCounter, 0x6A7, 0x6A6},   {&gSd_OilPressureTripCounter, 0x6AD, 0x6A8},
    {&gSd_Aux2TripCounter, 0x6B0, 0x6AE},        {&gSd_Aux3TripCounter, 0x6B1, 0x6AF},
};
// Index of the first aux row in kCounters. A row inserted above Aux2 must raise it, or the counter
// that moves to index 4 is zeroed and greyed.
constexpr size_t kFirstAux = 4;

// Controls only: the counters are no settings.
const PageDecl kCountersScreen{kControls, sizeof(kControls) / sizeof(kControls[0]), nullptr, 0, kMaskUnits_Common};

void Open(UiHandle dlg) {
  for (size_t i = 0; i < sizeof(kCounters) / sizeof(kCounters[0]); ++i) {
    const Counter& c = kCounters[i];
    if (i >= kFirstAux) {
      // The module's aux counters are not shown: always 0, greyed.
      *c.value = 0;
      Ui_Enable(dlg, c.box, false);
      Ui_Enable(dlg, c.label, false);
    }
    Ui_SetText(dlg, c.box, Format_Mask(*c.value, "###,###"));
  }
}

}  // namespace

intptr_t ShutDown_Counters_ScreenCB(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Init) {
    Open(dlg);
  } else if (ev.msg == UiMsg_Command) {
    // Id 2 closes the screen whatever its notification code; the button needs a click or its
    // accelerator.
    if ((ev.id == IDC_SDC_Exit && (ev.code == UiCode_Clicked || ev.code == UiCode_Accel)) || ev.id == 2)
      Ui_EndDialog(dlg, 0);
  }
  return 0;
}

int ShutDown_Counters_Screen(UiHandle owner) {
  Feature_RunDialog(owner, "Shut Down - Counters Screen", kW, kH, ShutDown_Counters_ScreenCB, kCountersScreen);
  return 0;
}
