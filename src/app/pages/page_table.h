// The page table of the main window's tabs: which page variant represents
// each tab, the three variant selectors that READ and Open run after a
// module's groups were decoded, and the re-layout that selects the first tab
// whose product is present.
//
// The table itself (MainPageDlg[tab][variant], gMainTabIndex) lives with the
// shell's state (app/app_state.h) and MainPageVariant with the module state
// (settings/module_state.h); the main window's build fills it.
//
// Variants:
//   tab 1  1 shift lock
//   tab 2  1 speed control, one direction; 2 forward/reverse
//          (gPfArdo_ForwAndRevSpeedsForSpeeds18)
//   tab 3  1 shut-down; 2 its second layout (gPfArdo_T6Truck)
//   tab 4  1 idle control A; 2 particulate-filter warning
//          (gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF); 3 idle control B
//          (gPfArdo_T6Truck, tested first)
//   tab 5  1 speedometer; 2 telematics (gPfTelem_Gen2ExtendedDataStructureNo)
//   tab 6  1 receiver      tab 7  1 access control
//
// Exactly one page is visible: [gMainTabIndex, MainPageVariant[gMainTabIndex]].
// Every routine here keeps it so: a selector that changes the variant of
// the selected tab swaps its pages, one that changes another tab's variant
// only records it, and the re-layout hides every page of the tab it leaves.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/ui.h"

// Tab 2's variant: 2 with forward/reverse speeds, else 1. Does nothing
// unless bit 2 of products is set; swaps the pages when tab 2 is selected.
void TabPage_Switch(UiHandle hMainDlg, int32_t& products, int32_t& selectedTab);
// Tab 3's variant: 2 on a T6 truck, else 1, when bit 3 is set; swaps the
// pages when tab 3 is selected.
void MainTab3_Select_Variant(UiHandle hMainDlg, int32_t& products, int32_t& selectedTab);
// Tab 4's variant when bit 4 is set: 3 on a T6 truck, else 2 with the
// particulate filter, else 1. A change first re-lays the tabs (hiding the
// page on screen), then records the variant.
void MainTab4_Select_Variant(UiHandle hMainDlg, int32_t& products, int32_t& selectedTab);
// Hides the selected tab's pages, selects the first tab whose product is
// present (Tessarin, telematics, speed control with access control, speed
// control, shut-down, idle control, speedometer, receiver, access control;
// else tab 1), setting the variants on the way, shows its page and names
// tab 5 "  TeleMatics". Writes selectedTab; raises no tab-change notice.
void MainTabs_ShowPresent(UiHandle hMainDlg, int32_t& products, int32_t& selectedTab);

// The end of READ, Open and a vehicle's settings set: with the selected
// tab's product bit clear, MainTabs_ShowPresent; else the selected tab
// stays, takes its variant by the module in hand (the rules above; tab 5:
// 2 with the extended structure, else 1 for a speedometer alone and as it
// stands with telematics) and shows that page alone.
void MainTabs_ShowSelectedOrPresent(UiHandle hMainDlg, int32_t& products, int32_t& selectedTab);

// The caption of tab 5 that the main window applies after every tab
// change, and the tab-item record that carries it.
extern std::string gTelemTabCaption;
struct MainTabItemRec {
  uint32_t Mask;              // kTabItemText: the record carries a text
  const std::string* Text;
};
constexpr uint32_t kTabItemText = 0x0001;
extern MainTabItemRec gMainTabItem;
// Applies gMainTabItem to item 4 (tab 5) of the main window's tab control.
void MainTabs_ApplyTelemCaption(UiHandle hMainDlg);

// Shows page [tab, MainPageVariant[tab]] and hides every other page of
// that tab.
void MainTabs_ShowTabPage(int32_t tab);
// Hides every page of a tab.
void MainTabs_HideTab(int32_t tab);
