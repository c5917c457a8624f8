// STAND-INS for the page fillers and variant selectors (page_standins.h).
#include "app/pages/page_standins.h"

#include "app/app_state.h"
#include "app/main_window_ids.h"
#include "settings/feature_flags.h"

// STAND-IN: the variant of tab 2 stays as it is.
void TabPage_Switch(UiHandle, int32_t&, int32_t&) {}
// STAND-IN: the variant of tab 3 stays as it is.
void MainTab3_Select_Variant(UiHandle, int32_t&, int32_t&) {}
// STAND-IN: the variant of tab 4 stays as it is.
void MainTab4_Select_Variant(UiHandle, int32_t&, int32_t&) {}

// STAND-IN: the first tab whose product is present (tab 5 also for
// telematics), else tab 1, selected and its page shown.
void MainTabs_ShowPresent(UiHandle mainDlg, int32_t& products, int32_t& tabIndex) {
  auto page = [](int tab) { return MainPageDlg[tab][MainPageVariant[tab]]; };
  if (tabIndex >= 1 && tabIndex <= kMainTabs) Ui_ShowDialog(page(tabIndex), false);
  int found = 1;
  for (int t = 1; t <= kMainTabs; ++t) {
    if ((products & (1 << t)) != 0 || (t == 5 && (products & kProductBitTelematics) != 0)) {
      found = t;
      break;
    }
  }
  tabIndex = found;
  Ui_TabSelect(mainDlg, IDC_TAB_Main, found - 1);
  Ui_ShowDialog(page(found), true);
}

// STAND-INS: the page keeps what it shows.
void MainPage1_Show(UiHandle) {}
void MainPage_Layout_MastLimit(UiHandle) {}
void CurSet_Show_SpeedCtrl(UiHandle) {}
void NewSet_Show_SpeedCtrl(UiHandle) {}
void ShutDown_FormatValues(UiHandle) {}
void ShutDown_FormatValues2(UiHandle) {}
void CurSet_Show_IdleCtrl(UiHandle) {}
void NewSet_Show_IdleCtrl(UiHandle) {}
void CurSet_Show_Speedometer(UiHandle) {}
void NewSet_Show_Speedometer(UiHandle) {}
void EcmTitle_Firmware(UiHandle) {}
void EcmTitle_Ids(UiHandle) {}
void CurSet_Show_VersionRf(UiHandle) {}
void NewSet_Show_VersionGroup(UiHandle) {}
void CurSet_Show_OptionFlags(UiHandle) {}
void NewSet_Show_OptionFlags(UiHandle) {}
