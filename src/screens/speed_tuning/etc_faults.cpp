// The fault-flag count shared by the fault screens' callers (etc_faults.h).
#include "screens/speed_tuning/etc_faults.h"

#include <vector>

#include "app/pages/speed_page.h"
#include "screens/speed_tuning/etc_diag.h"
#include "settings/feature_flags.h"
#include "settings/ardo_settings.h"
#include "settings/telematics_settings.h"

// Holds the live fault switches beside a marked copy of them, and derives the module's fault flag
// from the difference. EtcFaultSwitches turns a named set into a row of 0s and 1s, which is either
// summed for the count or compared entry by entry with the marked row. The order is EtcFault_Mark,
// then the user's changes, then EtcFault_Update, which uses up the mark.
EtcFaultFlags gEtcFaultFlags;
int32_t gEtcFault_Count = 0;

namespace {

// The switches a set counts, as 0/1, from the working flags and the New
// telematics switches given.
std::vector<int32_t> EtcFaultSwitches(EtcFaultSet set, const EtcFaultFlags& f, const TelematicsSettings& t) {
  std::vector<int32_t> on;
  switch (set) {
    case EtcFaultSet::Telematics:
      on = {t.Apps1FaultON, t.Apps2FaultON, t.Apps1And2FaultON, t.AppsAccuracyFaultON, t.CAN1FaultON,
            t.CAN2FaultON, t.ImpactXYFaultON, t.ImpactZFaultON, t.SoftImpactXYFaultON, t.SoftImpactZFaultON};
      break;
    case EtcFaultSet::Gen2:
      on = {f.Apps1, f.AppsAccuracy, f.Apps2, f.Apps1And2, f.BatteryVoltage, f.DcDcConverter, f.MotorIndex,
            f.MotorCurrent, f.EncoderPulse, f.EncoderCounter, f.EncoderIndexPosition, f.Can};
      break;
    case EtcFaultSet::FirstGen:
      on = {f.Apps2, f.Apps1, f.Apps1And2, f.AppsAccuracy, f.DcVoltage, f.MotorIndex, f.Motor, f.Encoder};
      break;
  }
  // Any nonzero value becomes 1, so the sum is a true count and a switch going from 2 to 1 is no
  // change.
  for (int32_t& s : on) s = s != 0 ? 1 : 0;
  return on;
}

std::vector<int32_t> EtcFaultAppsSwitches(const TelematicsSettings& t) {
  return {t.Apps1FaultON != 0, t.Apps2FaultON != 0, t.Apps1And2FaultON != 0, t.AppsAccuracyFaultON != 0};
}

// The switches as the last fault screen showed them when it opened.
struct EtcFaultMarked {
  // False until the first mark and again after each EtcFault_Update; the copies below mean nothing
  // while it is false.
  bool taken = false;
  EtcFaultFlags flags;
  TelematicsSettings telem;
};
EtcFaultMarked gEtcFaultMarked;

}  // namespace

int32_t EtcFault_CountOn(EtcFaultSet set) {
  int32_t n = 0;
  for (int32_t s : EtcFaultSwitches(set, gEtcFaultFlags, gTelemNew)) n += s;
  return n;
}

void EtcFault_Mark() { gEtcFaultMarked = {true, gEtcFaultFlags, gTelemNew}; }

bool EtcFault_Moved() {
  const EtcFaultMarked& m = gEtcFaultMarked;
  if (!m.taken) return false;
  for (EtcFaultSet set : {EtcFaultSet::Telematics, EtcFaultSet::Gen2, EtcFaultSet::FirstGen})
    if (EtcFaultSwitches(set, m.flags, m.telem) != EtcFaultSwitches(set, gEtcFaultFlags, gTelemNew)) return true;
  return false;
}

void EtcFault_Update(EtcFaultSet set, UiHandle speedPage) {
  const EtcFaultMarked& m = gEtcFaultMarked;
  TelematicsSettings& t = gTelemNew;
  // The count is refreshed even with no mark; only the flag below waits for a changed switch.
  gEtcFault_Count = EtcFault_CountOn(set);
  if (m.taken && EtcFaultSwitches(set, m.flags, m.telem) != EtcFaultSwitches(set, gEtcFaultFlags, t))
    gArdoNew.FaultFlag = gEtcFault_Count != 0 ? 1 : 0;
  if (speedPage) Ui_SetCheck(speedPage, IDC_ARDO_FaultNew, gArdoNew.FaultFlag != 0);
  // The group switch is only cleared here: turning all four APPS switches on again does not set
  // it.
  if (m.taken && EtcFaultAppsSwitches(m.telem) != EtcFaultAppsSwitches(t) &&
      (t.Apps1FaultON == 0 || t.Apps2FaultON == 0 || t.Apps1And2FaultON == 0 || t.AppsAccuracyFaultON == 0))
    gTelem_AppsFaultGroupON_New = 0;
  // Without a new mark, a second call refreshes the count and the box but leaves the flag and the
  // group switch alone.
  gEtcFaultMarked.taken = false;
}

void EtcFault_PresetApps() {
  if (gPfArdo_ExtendedDataStructureFlag != 1) return;
  TelematicsSettings& t = gTelemNew;
  // With gArdo_Faults at 10 (binary 1010), the accuracy and APPS1 switches come on and the other
  // two go off.
  t.AppsAccuracyFaultON = (gArdo_Faults >> 3) & 1;
  t.Apps1And2FaultON = (gArdo_Faults >> 2) & 1;
  t.Apps1FaultON = (gArdo_Faults >> 1) & 1;
  t.Apps2FaultON = gArdo_Faults & 1;
}

EtcFaultSet EtcFault_Gen2FamilySet() {
  return gPfArdo_ExtendedDataStructureFlag >= 2 && gPfArdo_Gen2ETC == 0 ? EtcFaultSet::Telematics : EtcFaultSet::Gen2;
}

void EtcFault_MenuCommand(UiHandle mainWindow, UiHandle speedPage) {
  const bool gen2Family = gPfArdo_Gen2ETC != 0 || gPfTess_ExtendedDataStructureFlag != 0 ||
                          gPfTess_ElectricDeClutch != 0 || gPfSd_ShutDownForForkLiftIdleCtrlAndShutDown != 0 ||
                          gPfArdo_ExtendedDataStructureFlag != 0 || gPfIrRf_Gen2ExtendedDataStructureNo != 0 ||
                          gPfAcc_Gen2ExtendedDataStructureNo != 0 || gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF != 0;
  if (gen2Family) {
    // The preset must come before the dialog, which shows these switches; run afterwards, it would
    // overwrite the user's choices.
    EtcFault_PresetApps();
    Gen2Etc_Diag_Dlg(mainWindow);
    EtcFault_Update(EtcFault_Gen2FamilySet(), speedPage);
  } else if (gPfIdle_IdleCtrlGen15Flag != 0) {
    Gen2Etc_Diag_Dlg(mainWindow);
  } else {
    Etc_Diag_Dlg(mainWindow);
  }
}
