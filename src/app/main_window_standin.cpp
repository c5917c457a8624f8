// STAND-IN for the main window's handler (see main_window_standin.h).
#include "app/main_window_standin.h"

#include "app/app_state.h"
#include "app/main_window_ids.h"

// Both indexes start at 1 and slots without a page are skipped. A page is visible only when its
// tab and its variant both match, so the unchosen variants of the selected tab are hidden too.
void MainWindow_ShowSelectedPage(UiHandle dlg) {
  for (int tab = 1; tab <= kMainTabs; ++tab)
    for (int v = 1; v <= kMainPageVariants; ++v)
      if (MainPageDlg[tab][v]) Ui_ShowDialog(MainPageDlg[tab][v], tab == gMainTabIndex && v == MainPageVariant[tab]);
}

intptr_t MainWindow_StandInCallback(UiHandle dlg, const UiEvent& ev) {
  switch (ev.msg) {
    case UiMsg_Init:
      Ui_Show(dlg, IDC_PROGRESSBAR_Main, false);
      MainWindow_ShowSelectedPage(dlg);
      break;
    case UiMsg_Notify:
      if (ev.id == IDC_TAB_Main && ev.code == UiNotify_TabSelChange) {
        // The notification counts tabs from 0, gMainTabIndex from 1; it must be set before the
        // pages are refreshed.
        gMainTabIndex = static_cast<int32_t>(ev.wParam) + 1;
        MainWindow_ShowSelectedPage(dlg);
      }
      break;
    case UiMsg_Command: {
      const bool buttonCode = ev.code == UiCode_Clicked || ev.code == UiCode_Accel;
      if (ev.id == 2 || ev.id == IDM_Exit || (ev.id == IDC_BUTTON_Exit && buttonCode)) {
        Ui_EndDialog(dlg, 0);
      } else if (ev.id >= IDM_ScreenSize1 && ev.id <= IDM_ScreenSize8 && buttonCode) {
        // Maps 0xF0 to 0xF7 onto 1 to 8, so 0xF2 gives 3. The rebuild flag tells this close from
        // an exit, as both end with 0.
        gScreenSize = ev.id - IDM_ScreenSize1 + 1;
        gRebuildMainWindow = 1;
        Ui_EndDialog(dlg, 0);
      }
      break;
    }
    default:
      break;
  }
  return 0;
}
