// Settings_ResetForRead: the reset at the start of READ (settings_reset.h).
#include <type_traits>

#include "settings/feature_flags.h"
#include "settings/field_side.h"
#include "settings/new_hold.h"
#include "settings/settings_records.h"
#include "settings/settings_reset.h"
#include "settings/shared_inputs.h"

namespace {

// Clears the single fields of the module's side; the New side and the
// program's own state stay as they are (field_side.h).
struct ReadResetClear {
  template <class T>
  void operator()(const char*, T& field, FieldSide side) const {
    if (side == FieldSide::Module) field = T{};
  }
};

}  // namespace

void Settings_ResetForRead() {
  NewHold_BeforeRead();
  gTessCur = TessarinSettings{};
  gArdoCur = ArdoSettings{};
  gSdCur = ShutdownSettings{};
  gIdleCur = IdleCtrlSettings{};
  gSpeedoCur = SpeedoSettings{};
  gIrRfCur = IrRfReceiverSettings{};
  gAccCur = AccessCtrlSettings{};
  gTelemCur = TelematicsSettings{};

  Settings_VisitSingleFieldSides(ReadResetClear{});
  SharedInput_ClearAllState();

  // Every flag, the anti-tamper mirror included: the identification sets
  // those of the module in hand.
  gProductFeatureFlags = ProductFeatureFlags{};

  Settings_ResetAll();
}
