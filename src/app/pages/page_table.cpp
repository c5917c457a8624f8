// The page variants of the main window's tabs and the re-layout to a tab
// whose product is present (page_table.h).
//
// Re-layout order (the first row that applies):
//   products bit  tab  variant set on the way
//   1 Tessarin    1    -
//   8 telematics  5    2 with the extended structure, else unchanged
//   2 and 7       7    -
//   2 speed       2    2 with forward/reverse speeds, else 1
//   3 shut-down   3    2 on a T6 truck, else 1
//   4 idle        4    3 on a T6 truck, else 2 with the filter, else 1
//   5 speedo      5    2 with the extended structure, else 1
//   6 receiver    6    -
//   7 access      7    -
//   none          1    -
#include "app/pages/page_table.h"

#include "app/app_state.h"
#include "app/main_window_ids.h"
#include "settings/feature_flags.h"
#include "settings/module_state.h"

std::string gTelemTabCaption = " TeleMatics ";
MainTabItemRec gMainTabItem{kTabItemText, &gTelemTabCaption};

namespace {

bool Bit(int32_t products, int n) { return ((products >> n) & 1) != 0; }
bool ValidTab(int32_t tab) { return tab >= 1 && tab <= kMainTabs; }

uint16_t Tab2Variant() { return gPfArdo_ForwAndRevSpeedsForSpeeds18 != 0 ? 2 : 1; }
uint16_t Tab3Variant() { return gPfArdo_T6Truck != 0 ? 2 : 1; }
uint16_t Tab4Variant() {
  if (gPfArdo_T6Truck != 0) return 3;
  return gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF != 0 ? 2 : 1;
}

// Tab 5's variant: with telematics 2 with the extended structure, else as
// it stands; a speedometer alone 2 with the extended structure, else 1.
uint16_t Tab5Variant(int32_t products) {
  if (gPfTelem_Gen2ExtendedDataStructureNo != 0) return 2;
  return Bit(products, 8) ? MainPageVariant[5] : 1;
}

// Records a new variant of a tab; the pages change on screen only when
// the tab is the selected one.
void SetVariant(int32_t tab, uint16_t v, int32_t selectedTab) {
  if (MainPageVariant[tab] == v) return;
  MainPageVariant[tab] = v;
  if (tab == selectedTab) MainTabs_ShowTabPage(tab);
}

}  // namespace

void MainTabs_HideTab(int32_t tab) {
  if (!ValidTab(tab)) return;
  for (int v = 1; v <= kMainPageVariants; ++v)
    if (MainPageDlg[tab][v]) Ui_ShowDialog(MainPageDlg[tab][v], false);
}

void MainTabs_ShowTabPage(int32_t tab) {
  if (!ValidTab(tab)) return;
  for (int v = 1; v <= kMainPageVariants; ++v)
    if (MainPageDlg[tab][v] && v != MainPageVariant[tab]) Ui_ShowDialog(MainPageDlg[tab][v], false);
  const int v = MainPageVariant[tab];
  if (v >= 1 && v <= kMainPageVariants && MainPageDlg[tab][v]) Ui_ShowDialog(MainPageDlg[tab][v], true);
}

void MainTabs_ApplyTelemCaption(UiHandle hMainDlg) {
  if ((gMainTabItem.Mask & kTabItemText) != 0 && gMainTabItem.Text)
    Ui_TabSetText(hMainDlg, IDC_TAB_Main, 4, *gMainTabItem.Text);
}

void TabPage_Switch(UiHandle hMainDlg, int32_t& products, int32_t& selectedTab) {
  if (!Bit(products, 2)) return;
  SetVariant(2, Tab2Variant(), selectedTab);
}

void MainTab3_Select_Variant(UiHandle hMainDlg, int32_t& products, int32_t& selectedTab) {
  if (!Bit(products, 3)) return;
  SetVariant(3, Tab3Variant(), selectedTab);
}

void MainTab4_Select_Variant(UiHandle hMainDlg, int32_t& products, int32_t& selectedTab) {
  if (!Bit(products, 4)) return;
  const uint16_t v = Tab4Variant();
  if (v == MainPageVariant[4]) return;
  // The re-layout hides the page on screen while the old variant is still
  // recorded; it may move the selection to another tab.
  MainTabs_ShowPresent(hMainDlg, products, selectedTab);
  MainPageVariant[4] = v;
}

void MainTabs_ShowPresent(UiHandle hMainDlg, int32_t& products, int32_t& selectedTab) {
  MainTabs_HideTab(selectedTab);
  int32_t tab = 1;
  if (Bit(products, 1)) {
    tab = 1;
  } else if (Bit(products, 8)) {
    tab = 5;
    MainPageVariant[5] = Tab5Variant(products);
  } else if (Bit(products, 2) && Bit(products, 7)) {
    tab = 7;
  } else if (Bit(products, 2)) {
    tab = 2;
    MainPageVariant[2] = Tab2Variant();
  } else if (Bit(products, 3)) {
    tab = 3;
    MainPageVariant[3] = Tab3Variant();
  } else if (Bit(products, 4)) {
    tab = 4;
    MainPageVariant[4] = Tab4Variant();
  } else if (Bit(products, 5)) {
    tab = 5;
    MainPageVariant[5] = Tab5Variant(products);
  } else if (Bit(products, 6)) {
    tab = 6;
  } else if (Bit(products, 7)) {
    tab = 7;
  }
  selectedTab = tab;
  Ui_TabSelect(hMainDlg, IDC_TAB_Main, tab - 1);
  MainTabs_ShowTabPage(tab);
  gTelemTabCaption = "  TeleMatics";
  MainTabs_ApplyTelemCaption(hMainDlg);
}

void MainTabs_ShowSelectedOrPresent(UiHandle hMainDlg, int32_t& products, int32_t& selectedTab) {
  if (!ValidTab(selectedTab) || !Bit(products, selectedTab)) {
    MainTabs_ShowPresent(hMainDlg, products, selectedTab);
    return;
  }
  // The identification may have recorded a variant itself (the idle page,
  // the telematics page) or left the one of the module before: the tab
  // takes the variant of the module in hand and shows that page alone.
  switch (selectedTab) {
    case 2: MainPageVariant[2] = Tab2Variant(); break;
    case 3: MainPageVariant[3] = Tab3Variant(); break;
    case 4: MainPageVariant[4] = Tab4Variant(); break;
    case 5: MainPageVariant[5] = Tab5Variant(products); break;
    default: break;
  }
  MainTabs_ShowTabPage(selectedTab);
}
