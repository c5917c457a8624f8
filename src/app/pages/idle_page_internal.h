// What the idle-control page's files share (idle_page.h):
//   idle_layouts.cpp   the T6 layout's controls, the two field tables, the builders
//   idle_page.cpp      the handler: edits, check boxes, screens, captures
//   idle_fillers.cpp   the Current and New fillers
//   idle_sentence.cpp  the start-idle-timer sentence
#pragma once

#include <cstddef>

#include "app/pages/idle_page.h"
#include "app/pages/page_decl.h"

// Rows of the truck table (truck and T6 layouts).
enum IdleTruckRow : size_t {
  kIdleT_WarmUp, kIdleT_IdleTime, kIdleT_AlarmTime, kIdleT_HornOn, kIdleT_HornOff,
  kIdleT_ThrApps1, kIdleT_ThrApps2, kIdleT_Check1, kIdleT_Check2, kIdleT_T6Throttle, kIdleT_T6Speed,
  kIdleT_Up1On, kIdleT_Up2On, kIdleT_Up3On,
  kIdleT_Up1Apps1, kIdleT_Up1Apps2, kIdleT_Up2Apps1, kIdleT_Up2Apps2, kIdleT_Up3Apps1, kIdleT_Up3Apps2,
  kIdleT_Override1, kIdleT_Override2,
  kIdleTruckRows
};

// Rows of the input-parameter table.
enum IdleInputRow : size_t {
  kIdleI_WarmUp, kIdleI_IdleTime, kIdleI_AlarmTime, kIdleI_HornOn, kIdleI_HornOff,
  kIdleI_ThrApps1, kIdleI_ThrApps2, kIdleI_ThrOn, kIdleI_Trigger, kIdleI_ThrOr,
  kIdleI_InputA, kIdleI_AOr, kIdleI_ALevel, kIdleI_AInv,
  kIdleI_InputB, kIdleI_BLevel, kIdleI_BInv, kIdleI_EngineOff, kIdleI_Iso,
  kIdleInputRows
};

// The truck table carries the T6 layout's controls (for its builder); the
// truck and input-parameter layouts are laid by app/idle_ctrl_panel.
extern const PageDecl kIdleTruckPage;
extern const PageDecl kIdleInputPage;

// The particulate-filter page's field column (no controls), which its
// fillers write and its handler edits (dpf_page.cpp).
const PageDecl& IdleCtrl_DpfFields();

// The edits of the time and APPS boxes (idle_page.cpp).
void IdlePage_EditTime(UiHandle page, const PageField& f, Real typed);
void IdlePage_EditApps(UiHandle page, const PageField& f, Real typed);
