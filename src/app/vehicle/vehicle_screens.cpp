// What the vehicle screens share (vehicle_screens.h).
#include "app/vehicle/vehicle_screens.h"

// Holds the two change flags the vehicle screens share and builds their dialogs: the controls are
// added first, because the heading colours are then set by control id.
int32_t gVehListsReloaded = 0;
int32_t gSetngsVersionChanged = 0;

UiHandle VehScreen_Build(UiHandle owner, const UiDialogDef& def, UiHandler handler, const PageControl* controls,
                         size_t count, std::initializer_list<int> headings) {
  UiHandle dlg = Ui_DialogCreate(owner, def, handler);
  Ui_SetDialogColors(dlg, kPageGrey, UiColor_Default);
  Page_AddControls(dlg, controls, count);
  for (int id : headings) Ui_SetColors(dlg, id, kVehHeading, UiColor_Default);
  return dlg;
}
