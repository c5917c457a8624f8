// Settings_ResetAll: the whole reset before READ or Open fill the Current
// settings. Several fields are cleared by more than one group reset, so the
// result is the union of the eight and does not depend on their order.
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/settings_reset.h"

void Settings_ResetAll() {
  gProducts = 0;
  Settings_ResetTessarin();
  Settings_ResetArdo();
  Settings_ResetGroup3();
  Settings_ResetGroup4();
  Settings_ResetGroup5();
  Settings_ResetGroup6();
  Settings_ResetGroup7();
  Settings_ResetGroup8();
}
