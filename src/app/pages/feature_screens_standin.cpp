// STAND-IN definitions of the shift-lock page's feature screen that
// is still missing (see feature_screens_standin.h): it has no effect yet.
#include "app/pages/feature_screens_standin.h"

void TransBrake_Dialog(UiHandle) {}
