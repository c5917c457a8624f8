// Which page of the "Idle Ctrl" tab, and which layout of it, the loaded
// idle-control module gets. One decision for the page builders, the
// re-layout after READ and Open, the page handler's edit table and both
// fillers, so that they always agree on the control ids in use.
#pragma once

enum IdlePageKind {
  IdlePage_Truck,       // truck layout on variant 1
  IdlePage_InputParam,  // input-parameter layout on variant 1
  IdlePage_T6,          // T6 layout, variant 3
  IdlePage_Dpf,         // particulate-filter page, variant 2
};

// From the feature flags and gGen2Product, first match:
//   T6 truck                                                   T6
//     (the T6 page wins over the particulate-filter page, as the
//     tab's variant choice has it)
//   particulate-filter idle control                            Dpf
//   generation-1.5 flag or ISO 3691-8 start interlock, or a
//   Gen 2 fork-lift or school-bus shut-down idle control       InputParam
//   otherwise                                                  Truck
IdlePageKind IdleCtrl_PageKind();

// A generation-1.5 module: the generation-1.5 flag or the ISO 3691-8
// start interlock.
bool IdleCtrl_IsGen15();
