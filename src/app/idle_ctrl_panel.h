// The idle-control panel: the two layouts of the first page of the "Idle
// Ctrl" tab, laid with the same control ids - the truck layout (79 controls,
// three idle-up inputs, capture buttons) and the fork-lift layout (72
// controls, for generation-1.5 modules and those with the ISO 3691-8 start
// interlock) - and the switch from one to the other.
//
// The page's handler and fillers serve whichever layout is laid; a switch
// leaves every box empty until a filler runs.
#pragma once

#include <cstdint>

#include "platform/ui/ui.h"

// The layout the page holds: 1 truck, 2 fork lift (gIdlePanelLayout,
// app/app_state.h). 1 after every build of the main window.
constexpr int32_t kIdlePanelTruck = 1;
constexpr int32_t kIdlePanelForkLift = 2;

// Lays one layout's controls on page, in creation order (which is the tab
// order), then their fonts (FontTable) and colours. The page builder of the
// truck layout calls it with kIdlePanelTruck.
void IdlePanel_Lay(UiHandle page, int32_t layout);

// Turns the page into the truck layout (selector 0) or the fork-lift
// layout (any other selector) when it holds the other one: the controls of
// the old layout's id range are destroyed and the new ones laid. Each page
// keeps its own layout (gIdlePanelLayout records the one laid last). Nothing
// changes while gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF is set, on a page that
// holds neither layout (the T6 page), or when the wanted layout is in place.
void IdleCtrl_Panel(UiHandle page, int32_t selector);

// The layout page holds: kIdlePanelTruck, kIdlePanelForkLift, or 0.
int32_t IdlePanel_LayoutOf(UiHandle page);

// The number of controls each layout lays.
int IdlePanel_ControlCount(int32_t layout);
