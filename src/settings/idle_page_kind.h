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

// The T6 truck's layout (Ext Data Struct No 2) holds each horn time as tens
// of milliseconds in 16 bits. Its page takes 10 .. 6555 ms, and the check
// before PROGRAM takes up to 6555 there too; the other layouts hold
// hundredths of a second in 16 bits, up to 655.35 s, and take up to 655 s.
constexpr long double kIdleT6HornMinMs = 10.0L, kIdleT6HornMaxMs = 6555.0L;
