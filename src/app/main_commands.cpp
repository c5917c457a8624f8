// READ, COPY and PROGRAM of the main window (main_commands.h).
#include "app/main_commands.h"

#include "app/app_state.h"
#include "app/idle_ctrl_panel.h"
#include "app/main_window_ids.h"
#include "app/module_description.h"
#include "app/pages/access_fillers.h"
#include "app/pages/confirm_boxes.h"
#include "app/pages/idle_page.h"
#include "app/pages/shutdown_fillers.h"
#include "app/pages/page_table.h"
#include "app/pages/receiver_fillers.h"
#include "app/pages/shift_lock_page.h"
#include "app/pages/speed_page.h"
#include "app/pages/speedometer_page.h"
#include "app/pages/telematics_page.h"
#include "platform/sys/clock.h"
#include "platform/sys/shell.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/files/file_reopen.h"
#include "settings/irrf_settings.h"
#include "settings/limit_table.h"
#include "settings/new_hold.h"
#include "settings/rfid_lists.h"
#include "settings/settings_copy.h"

namespace {

constexpr int kReceiverDefaultZoneCheck = 0x947;
constexpr int kReceiverDefaultZoneField = 0x948;

// Tab 5 holds two pages of different products: the speedometer's fillers
// write the speedometer page and the telematics fillers the telematics
// page, whichever variant the tab shows at the moment. (The start values
// set the telematics flag, so before the first READ tab 5 shows its
// telematics variant; a speedometer filled through the current variant
// would fill the wrong page and leave its own empty.)
UiHandle SpeedoPage() { return MainPageDlg[5][1]; }
UiHandle TelematicsPage() { return MainPageDlg[5][2]; }

const RoadScreens kScreens = [] {
  RoadScreens s;
  s.MainPage1_Show = [] { MainPage1_Show(Main_Page(1)); };
  s.CurSet_Show_SpeedCtrl = [] { CurSet_Show_SpeedCtrl(Main_Page(2)); };
  s.ShutDown_FormatValues = [] { ShutDown_FormatValues(Main_Page(3)); };
  s.CurSet_Show_IdleCtrl = [] { CurSet_Show_IdleCtrl(Main_Page(4)); };
  s.CurSet_Show_Speedometer = [] { CurSet_Show_Speedometer(SpeedoPage()); };
  s.EcmTitle_Firmware = [] { EcmTitle_Firmware(TelematicsPage()); };
  s.CurSet_Show_VersionRf = [] { CurSet_Show_VersionRf(Main_Page(6)); };
  s.CurSet_Show_OptionFlags = [] { CurSet_Show_OptionFlags(Main_Page(7)); };
  s.TabPage_Switch = [] { TabPage_Switch(gMainDlg, gProducts, gMainTabIndex); };
  s.MainTab3_Select_Variant = [] { MainTab3_Select_Variant(gMainDlg, gProducts, gMainTabIndex); };
  s.MainTab4_Select_Variant = [] { MainTab4_Select_Variant(gMainDlg, gProducts, gMainTabIndex); };
  s.IdleCtrl_Panel = [](int32_t selector) { IdleCtrl_Panel(Main_Page(4), selector); };
  s.ShowPresentTab = [] { MainTabs_ShowSelectedOrPresent(gMainDlg, gProducts, gMainTabIndex); };
  s.Module_Description = [] { Module_Description(gMainDlg, gProductBanner, gProducts); };
  s.PumpOnce = [] {
    if (!Ui_PumpMessages(gMainDlg)) return;
    Sys_SleepMs(1);
  };
  s.ReceiverPageRefresh = [] {
    const UiHandle page = Main_Page(6);
    Ui_SetCheck(page, kReceiverDefaultZoneCheck, gIrRf_DefaultZoneSet != 0);
    Ui_SetText(page, kReceiverDefaultZoneField, "N/A");
    Ui_Enable(page, kReceiverDefaultZoneField, false);
  };
  s.ProgrammingSuccessful = [] {
    Sys_Beep();
    Sys_SleepMs(200);
    Sys_Beep();
    Ui_Redraw(gMainDlg);
    Show_Programming_Successful(gMainDlg);
  };
  s.ProgressBegin = [](int32_t high) {
    Ui_Show(gMainDlg, IDC_PROGRESSBAR_Main, true);
    Ui_ProgressSetRange(gMainDlg, IDC_PROGRESSBAR_Main, 1, high);
    Ui_ProgressSetStep(gMainDlg, IDC_PROGRESSBAR_Main, 1);
    Ui_ProgressSetPos(gMainDlg, IDC_PROGRESSBAR_Main, 1);
  };
  s.ProgressStep = [] {
    Ui_ProgressStep(gMainDlg, IDC_PROGRESSBAR_Main);
    Ui_PumpMessages(gMainDlg);
  };
  s.ProgressEnd = [](int32_t position) {
    Ui_ProgressSetPos(gMainDlg, IDC_PROGRESSBAR_Main, position);
    Ui_SetTimer(gMainDlg, kProgressTimerId, kProgressTimerMs);
  };
  return s;
}();

// COPY, group by group: the copy of Current into New, then the New side of
// its page.
struct NewSide {
  void (*copy)();
  void (*fill)();
};
const NewSide kNewSides[] = {
    {Copy_TessarinBlock, [] { MainPage_Layout_MastLimit(Main_Page(1)); }},
    {[] {
       Copy_ArdoBlock();
       Limits_Init(0);
     },
     [] { NewSet_Show_SpeedCtrl(Main_Page(2)); }},
    {Copy_ShutdownBlock, [] { ShutDown_FormatValues2(Main_Page(3)); }},
    {Copy_IdleCtrlBlock, [] { NewSet_Show_IdleCtrl(Main_Page(4)); }},
    {Copy_SpeedoBlock, [] { NewSet_Show_Speedometer(SpeedoPage()); }},
    // The New RF-ID list view is filled by the receivers' own list code.
    {Copy_IrRfReceiverBlock, [] { NewSet_Show_VersionGroup(Main_Page(6)); }},
    {Copy_AccessCtrlBlock, [] { NewSet_Show_OptionFlags(Main_Page(7)); }},
    {Copy_TelematicsBlock, [] { EcmTitle_Ids(TelematicsPage()); }},
};

}  // namespace

UiHandle Main_Page(int tab) {
  if (tab < 1 || tab > kMainTabs) return 0;
  const int v = MainPageVariant[tab];
  return v >= 1 && v <= kMainPageVariants ? MainPageDlg[tab][v] : 0;
}

const RoadScreens& Main_RoadScreens() { return kScreens; }

ReadResult Main_Read(UiHandle) {
  const ReadResult r = Read_Module(kScreens);
  // Past the identification READ has filled the Current column.
  if (r != ReadResult::NoModule && r != ReadResult::NoIdBlock) gPagesShowing |= kPagesShowCurrent;
  return r;
}

bool Main_Program(UiHandle) { return Program_Module(kScreens); }

void Main_Copy(UiHandle) {
  for (const NewSide& side : kNewSides) {
    side.copy();
    side.fill();
  }
  gPagesShowing |= kPagesShowNew;
  NewHold_NewFilled();
  SettingsFile_NoteCopied();
}

void Main_RefreshNewPages() {
  for (const NewSide& side : kNewSides) side.fill();
}
