// Every settings record of the system, one header per product group.
//
// Each group header declares its fields once, in an X-macro list
// (GROUP_FIELDS(X) with X(type, name)), from which the record struct is
// made; reset, COPY, the settings file, the printed sheets and the round-trip
// tests walk the same list. A field that the pages and files call
// gArdo_IdleApps1V_Cur is the member IdleApps1V of gArdoCur; fields that
// exist once keep their full names as globals, in GROUP_SINGLE_FIELDS(X)
// with X(type, name, side) (field_side.h).
#pragma once

#include "settings/feature_flags.h"
#include "settings/ardo_settings.h"
#include "settings/tess_settings.h"
#include "settings/shutdown_settings.h"
#include "settings/idle_settings.h"
#include "settings/speedo_settings.h"
#include "settings/irrf_settings.h"
#include "settings/access_settings.h"
#include "settings/telematics_settings.h"
#include "settings/rfid_lists.h"

// Calls v(name, global, side) for every single-instance field of every
// group, in group order, with the side its list declares (field_side.h).
template <class V>
void Settings_VisitSingleFieldSides(V&& v) {
  Tess_VisitSingleFieldSides(v);
  Ardo_VisitSingleFieldSides(v);
  Sd_VisitSingleFieldSides(v);
  Idle_VisitSingleFieldSides(v);
  Speedo_VisitSingleFieldSides(v);
  IrRf_VisitSingleFieldSides(v);
  Acc_VisitSingleFieldSides(v);
  Telem_VisitSingleFieldSides(v);
}

// A copy of the eight group records of one side (Current or New), as the
// holds and notes that put a side's records back keep them.
struct SettingsSideRecords {
  TessarinSettings tess;
  ArdoSettings ardo;
  ShutdownSettings sd;
  IdleCtrlSettings idle;
  SpeedoSettings speedo;
  IrRfReceiverSettings irrf;
  AccessCtrlSettings acc;
  TelematicsSettings telem;

  // The records of one side (the New one, or the Current one) into this
  // copy, and back.
  void Take(bool newSide) {
    Each(newSide, [](auto& copy, auto& live) { copy = live; });
  }
  void PutBack(bool newSide) {
    Each(newSide, [](auto& copy, auto& live) { live = copy; });
  }

 private:
  // f(copy, live record) for each of the eight groups.
  template <class F>
  void Each(bool newSide, F f) {
    f(tess, newSide ? gTessNew : gTessCur);
    f(ardo, newSide ? gArdoNew : gArdoCur);
    f(sd, newSide ? gSdNew : gSdCur);
    f(idle, newSide ? gIdleNew : gIdleCur);
    f(speedo, newSide ? gSpeedoNew : gSpeedoCur);
    f(irrf, newSide ? gIrRfNew : gIrRfCur);
    f(acc, newSide ? gAccNew : gAccCur);
    f(telem, newSide ? gTelemNew : gTelemCur);
  }
};
