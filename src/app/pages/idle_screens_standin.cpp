// STAND-IN definitions of the idle-control page's feature screens (see
// idle_screens_standin.h).
#include "app/pages/idle_screens_standin.h"

#include "settings/idle_settings.h"

// Three screens do nothing; the fourth snapshots New idle-up 1 and 2 into these globals, which
// hold zeros until its first call.
int32_t gIdleUpScr_IdleUp1On = 0, gIdleUpScr_IdleUp2On = 0;
Real gIdleUpScr_IdleUp1Apps1V = 0, gIdleUpScr_IdleUp1Apps2V = 0, gIdleUpScr_IdleUp2Apps1V = 0,
     gIdleUpScr_IdleUp2Apps2V = 0;

void WarmUp_Screen(UiHandle) {}
void WarmUp_Screen2(UiHandle) {}
void StartInterlock_Screen(UiHandle) {}

void IdleUp_Screen(UiHandle) {
  // All six results are reloaded on each call, so values edited since the last opening are not
  // overwritten by a stale copy.
  gIdleUpScr_IdleUp1On = gIdleCtrlNew.EnableIdleUp1;
  gIdleUpScr_IdleUp2On = gIdleCtrlNew.EnableIdleUp2;
  gIdleUpScr_IdleUp1Apps1V = gIdleCtrlNew.IdleUp1Apps1V;
  gIdleUpScr_IdleUp1Apps2V = gIdleCtrlNew.IdleUp1Apps2V;
  gIdleUpScr_IdleUp2Apps1V = gIdleCtrlNew.IdleUp2Apps1V;
  gIdleUpScr_IdleUp2Apps2V = gIdleCtrlNew.IdleUp2Apps2V;
}
