// The main window's handler (main_callback.h).
//
// Commands (id: low word; code: notification code). The buttons and screen
// sizes act on codes 0 (click, menu) and 1 (accelerator) only; every other
// id acts on any code. Ids not listed do nothing, Esc (id 2, code 0)
// included; the close box (id 2, code UiCode_CloseBox) closes the window
// as EXIT does.
//
//   id            source                          action
//   0xDD          READ                            Main_Read
//   0xDE          COPY                            Main_Copy
//   0xDF          PROGRAM                         Main_Program
//   0xE0          HELP                            nothing
//   0xE1          EXIT                            closes the main window
//   0xCD          "Exit", Ctrl+E                  closes the main window
//   0xD7          "Corvan Help Screen"            nothing
//   0xC9, 0xCE    "Open", the last settings file  Main_FileOpen, Main_FileReopenLast
//   0xE8          "Open_Speed1_File"              Main_FileOpenSpeed1
//   0xCA, 0xCB    "Save File", "Save File As"     Main_FileSave, Main_FileSaveAs
//   0xCC          "Print File", Ctrl+P            Main_Print
//   0xEE, 0xED,   "ECM Pinout Diagrams", "Quick   Main_OpenDocument
//   0xFA, 0xEF    Start Guides", "Version Info",
//                 "Vehicle Mgmt" (the vehicle list)
//   0xCF          "Downgrade Corvan to 5.06"      Main_DowngradeCorvan
//   0xEB          "Re-Flash ECM"                  Main_ReflashEcm
//   0xEC          "Re-Flash Corvan"               Main_ReflashCorvan
//   0xE5          "Data Logging"                  DataLog_Screen
//   0xF0 .. 0xF7  screen size 1 to 8              check mark, rebuild
//   0xDB          "Throttle Ramp"                 ArdoThrottleRamp6_Dialog with
//                                                 gPfArdo_6SpeedThrottleRamp, else
//                                                 ArdoThrottleRamp_Dialog
//   0xD0          "APPS Calculator"               AppsCalc3_Screen with gPfArdo_3APPS,
//                                                 else AppsCalc_Dlg and the pedal copy;
//                                                 then the New side of the pages
//   0xD1          "Sensors"                       SpeedSensor_Open; after the full
//                                                 variant both columns of page 2
//   0xD2          "Aux Input"                     AuxInput_Dlg
//   0xD5          "Traction Control"              Gen2Traction_Dlg with a Gen 2
//                                                 traction flag or no traction flag,
//                                                 else Traction_Dlg
//   0xD6          "Electronic Throttle Control"   EtcFault_MenuCommand: a throttle
//                                                 diagnostics dialog, then the fault flag
//   0xDA          (nothing sends it)              MaintTimer_Screen
//   0xDC          "Faults"                        Faults_Dialog, then the fault flag
#include "app/main_callback.h"

#include "app/app_state.h"
#include "app/file_commands.h"
#include "app/main_commands.h"
#include "app/main_window_ids.h"
#include "app/menu_commands.h"
#include "app/pages/idle_page.h"
#include "app/pages/shutdown_fillers.h"
#include "app/pages/page_table.h"
#include "app/pages/speed_page.h"
#include "app/print/settings_print.h"
#include "app/programmer_check.h"
#include "app/vehicle/vehicle_screens.h"
#include "commands/module_roads.h"
#include "foundation/program_folders.h"
#include "link/corvan_commands.h"
#include "screens/datalog/datalog_dialog.h"
#include "screens/shutdown/maint_timer.h"
#include "screens/speed_tuning/etc_faults.h"
#include "screens/telematics/faults_dialog.h"
#include "screens/speed_config/throttle_ramp_dialogs.h"
#include "screens/speed_tuning/apps_calc.h"
#include "settings/ardo_settings.h"
#include "screens/speed_tuning/aux_input_dlg.h"
#include "screens/speed_tuning/speed_sensor_dlg.h"
#include "screens/speed_tuning/traction_dlg.h"
#include "settings/feature_flags.h"
#include "settings/input_range.h"
#include "settings/limit_table.h"
#include "settings/shared_inputs.h"

int32_t gHotKeyAtoms[5] = {};

namespace {

constexpr int kHotKeyF1Id = 1;

// The APPS calculator of the module's kind; after the two-sensor one, a
// joystick calibration goes into the speed-control copies (percent-throttle
// modules keep their own). Then the New side of the pages, once COPY or
// Open has filled it.
void Main_AppsCalculator(UiHandle dlg) {
  if (gPfArdo_3APPS != 0) {
    AppsCalc3_Screen(dlg);
  } else {
    AppsCalc_Dlg(dlg);
    if (gPfArdo_PctThrottleEnabled == 0 && gArdo_Xds1JoyStickAPPSTurnedONEnabled != 0) {
      gArdo_WOTApps1V = gWOTApps1V;
      gArdo_WOTApps2V = gWOTApps2V;
      gArdo_IdleApps1V = gIdleApps1V;
      gArdo_IdleApps2V = gIdleApps2V;
      Input_Range_Copy();
    }
  }
  Limits_Init(0);
  if ((gPagesShowing & kPagesShowNew) != 0) Main_RefreshNewPages();
}

const char* const kTabTips[kMainTabs + 1] = {
    "",
    "Transmission Shift Control",
    "Vehicle Land Speed Limit - Ardo1 and Waymark",
    "Protection Against Critical Engine Parameters",
    "Idle Time Limit",
    "TeleMatics - WiFi",
    "IR/RF Zoned Speed Control",
    "RF Card Based Access Control and Impact Detection",
};
const char* const kTab5Caption = "  TeleMatics";

void HideProgress(UiHandle dlg) { Ui_Show(dlg, IDC_PROGRESSBAR_Main, false); }

void ShowTabPage(int tab, bool show) { Ui_ShowDialog(Main_Page(tab), show); }

void SetVersionLabel(const std::string& text) { Ui_SetText(gMainDlg, IDC_LABEL_Version, text); }

bool IdleCtrlDisabled() {
  return gPfIdle_IdleCtrlIsDisabled != 0 && gPfIdle_IdleCtrlHasIdleUp1 == 0 && gPfIdle_IdleCtrlHasIdleUp2 == 0 &&
         gPfIdle_IdleCtrlHasIdleUp3 == 0;
}

void MainCallbackCall(void (*f)()) {
  if (f != nullptr) f();
}

// A window built again after a screen-size change: the pages show what the
// window before showed (the settings stayed in memory), and the tab that
// was selected is selected again.
void ShowSettingsAgain(UiHandle dlg, int32_t tabBefore) {
  if ((gPagesShowing & kPagesShowCurrent) != 0) {
    const RoadScreens& s = Main_RoadScreens();
    MainCallbackCall(s.MainPage1_Show);
    MainCallbackCall(s.TabPage_Switch);
    MainCallbackCall(s.CurSet_Show_SpeedCtrl);
    MainCallbackCall(s.MainTab3_Select_Variant);
    MainCallbackCall(s.ShutDown_FormatValues);
    MainCallbackCall(s.MainTab4_Select_Variant);
    // The build has laid tab 4's layout again; a retired idle control shows
    // nothing (READ and Open said so when they met it).
    if (!IdleCtrl_IsRetired()) MainCallbackCall(s.CurSet_Show_IdleCtrl);
    MainCallbackCall(s.CurSet_Show_Speedometer);
    MainCallbackCall(s.CurSet_Show_VersionRf);
    MainCallbackCall(s.CurSet_Show_OptionFlags);
    MainCallbackCall(s.EcmTitle_Firmware);
  }
  if ((gPagesShowing & kPagesShowNew) != 0) Main_RefreshNewPages();
  const int32_t t = Main_TabForSelection(tabBefore);
  if (t == 1 && MainPageVariant[1] == 1) return;
  MainTabs_HideTab(1);
  Ui_TabSelect(dlg, IDC_TAB_Main, t - 1);
  gMainTabIndex = t;
  MainTabs_ShowTabPage(t);
  Ui_TabSetText(dlg, IDC_TAB_Main, 4, kTab5Caption);
  if (t == 3) ShutDown_FormatValues(Main_Page(3));
}

void OnInit(UiHandle dlg) {
  const int32_t tabBefore = gMainTabIndex;
  gMainTabIndex = 1;
  Ui_ShowDialog(MainPageDlg[1][1], true);
  HideProgress(dlg);
  for (int t = 1; t <= kMainTabs; ++t) Ui_TabSetTip(dlg, IDC_TAB_Main, t - 1, " " + Main_TabTipText(t) + " ");
  for (int32_t& a : gHotKeyAtoms) a = 0;
  gHotKeyAtoms[1] = kHotKeyF1Id;
  Ui_HotKeyRegister(dlg, gHotKeyAtoms[1], 0, UiKey_F1);
  Link_SetVersionLabelSink(SetVersionLabel);
  if (gMainWindowRebuilt != 0) ShowSettingsAgain(dlg, tabBefore);
  Ui_PostMessage(dlg, WM_PROGRAMMER_CHECK);
}

void OnDestroy(UiHandle dlg) {
  for (int i = 1; i <= 4; ++i) Ui_HotKeyUnregister(dlg, gHotKeyAtoms[i]);
  Link_SetVersionLabelSink(nullptr);
}

void OnHotKey(int id) {
  if (gHotKeyScreenOpen1 != 0 || gHotKeyScreenOpen2 != 0) return;
  if (id != gHotKeyAtoms[1]) return;
  VehMgmt_Screen(gMainDlg);
}

void OnTabChanging(UiHandle dlg) {
  HideProgress(dlg);
  ShowTabPage(Ui_TabSelected(dlg, IDC_TAB_Main) + 1, false);
}

void OnTabChange(UiHandle dlg) {
  HideProgress(dlg);
  const int32_t chosen = Ui_TabSelected(dlg, IDC_TAB_Main) + 1;
  const int32_t t = Main_TabForSelection(chosen);
  // The tab strip always shows the tab whose page is shown.
  if (t != chosen) Ui_TabSelect(dlg, IDC_TAB_Main, t - 1);
  gMainTabIndex = t;
  ShowTabPage(t, true);
  Ui_TabSetText(dlg, IDC_TAB_Main, 4, kTab5Caption);
  if (t == 3) ShutDown_FormatValues(Main_Page(3));
}

void EndWindow(UiHandle dlg) { Ui_EndDialog(dlg, 0); }

void ChooseScreenSize(UiHandle dlg, int32_t size) {
  Ui_MenuCheckAt(gScreenSizeMenu, gScreenSize - 1, false);
  Ui_MenuCheckAt(gScreenSizeMenu, size - 1, true);
  gScreenSize = size;
  gRebuildMainWindow = 1;
  EndWindow(dlg);
}

void OnCommand(UiHandle dlg, int id, int code) {
  HideProgress(dlg);
  const bool button = code == UiCode_Clicked || code == UiCode_Accel;
  if (id == 2) {
    if (code == UiCode_CloseBox) EndWindow(dlg);
    return;
  }
  if (id >= IDM_ScreenSize1 && id <= IDM_ScreenSize8) {
    if (button) ChooseScreenSize(dlg, id - IDM_ScreenSize1 + 1);
    return;
  }
  switch (id) {
    case IDC_BUTTON_Read:
      if (button) Main_Read(dlg);
      break;
    case IDC_BUTTON_Copy:
      if (button) Main_Copy(dlg);
      break;
    case IDC_BUTTON_Program:
      if (button) Main_Program(dlg);
      break;
    case IDC_BUTTON_Exit:
      if (button) EndWindow(dlg);
      break;
    case IDM_Exit:
      EndWindow(dlg);
      break;
    case IDM_Open:
      Main_FileOpen(dlg);
      break;
    case IDM_LastFile:
      Main_FileReopenLast(dlg);
      break;
    case IDM_OpenSpeed1File:
      Main_FileOpenSpeed1(dlg);
      break;
    case IDM_Save:
      Main_FileSave(dlg);
      break;
    case IDM_SaveAs:
      Main_FileSaveAs(dlg);
      break;
    case IDM_Print:
      Main_Print(dlg);
      break;
    case IDM_PinoutDiagrams:
    case IDM_QuickStartGuides:
    case IDM_VersionInfo:
    case IDM_VehicleMgmt:
      Main_OpenDocument(dlg, id);
      break;
    case IDM_DowngradeCorvan:
      Main_DowngradeCorvan(dlg);
      break;
    case IDM_ReflashEcm:
      Main_ReflashEcm(dlg);
      break;
    case IDM_ReflashCorvan:
      Main_ReflashCorvan(dlg);
      break;
    case IDM_DataLogging:
      DataLog_Screen(dlg);
      break;
    case IDM_AppsCalculator:
      Main_AppsCalculator(dlg);
      break;
    case IDM_MaintTimer:
      MaintTimer_Screen(dlg);
      break;
    case IDM_ThrottleRamp:
      if (gPfArdo_6SpeedThrottleRamp != 0)
        ArdoThrottleRamp6_Dialog(dlg);
      else
        ArdoThrottleRamp_Dialog(dlg);
      break;
    case IDM_Sensors:
      if (SpeedSensor_Open(dlg)) SpeedPage_ShowAgain(Main_Page(2));
      break;
    case IDM_AuxInput:
      AuxInput_Dlg(dlg);
      break;
    case IDM_TractionControl:
      Traction_Open(dlg);
      break;
    case IDM_Etc:
      EtcFault_MenuCommand(dlg, Main_Page(2));
      break;
    case IDM_Faults:
      Faults_Dialog(dlg);
      EtcFault_Update(EtcFault_Gen2FamilySet(), Main_Page(2));
      break;
    default:
      break;
  }
}

}  // namespace

std::string Main_TabTipText(int tab) { return tab >= 1 && tab <= kMainTabs ? kTabTips[tab] : ""; }

int32_t Main_TabForSelection(int32_t chosen) {
  int32_t t = chosen;
  auto present = [](int32_t tab, bool telematicsForTab5) {
    if ((gProducts & (1 << tab)) != 0) return true;
    return telematicsForTab5 && tab == 5 && (gProducts & kProductBitTelematics) != 0;
  };
  if (t == 4) {
    if (gPfArdo_T6Truck != 0) {
      MainPageVariant[4] = 3;
    } else if (gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF != 0) {
      MainPageVariant[4] = 2;
    } else {
      if (IdleCtrlDisabled()) t = t % gMainTabCount + 1;
      MainPageVariant[t] = 1;
    }
  }
  if (t == 5) MainPageVariant[5] = static_cast<uint16_t>(gPfTelem_Gen2ExtendedDataStructureNo != 0 ? 2 : 1);
  if (present(t, true)) return t;
  for (int32_t n = gMainTabCount; n > 0; --n) {
    t = t % gMainTabCount + 1;
    if (t == 4 && IdleCtrlDisabled()) continue;
    if (present(t, false)) return t;
  }
  return 1;
}

intptr_t Main_Callback(UiHandle dlg, const UiEvent& ev) {
  switch (ev.msg) {
    case UiMsg_Init:
      OnInit(dlg);
      break;
    case UiMsg_Destroy:
      OnDestroy(dlg);
      break;
    case UiMsg_HotKey:
      OnHotKey(ev.id);
      break;
    case WM_PROGRAMMER_CHECK:
      // The window is shown and painted first: the check can take its
      // time (a silent programmer costs its time-outs), and the window is
      // not to stay blank meanwhile. A window whose first frame is up
      // already shows what its start set: it is not painted over again.
      if (!Ui_DialogPainted(dlg)) Ui_Redraw(dlg);
      if (Ui_DialogAlive(dlg)) Main_ProgrammerCheck(dlg);
      break;
    case UiMsg_Notify:
      if (ev.id == IDC_TAB_Main && ev.code == UiNotify_TabSelChanging) OnTabChanging(dlg);
      if (ev.id == IDC_TAB_Main && ev.code == UiNotify_TabSelChange) OnTabChange(dlg);
      break;
    case UiMsg_Command: {
      // One command at a time: READ, PROGRAM and their transfers pump the
      // window's messages, and no other command of the window starts inside
      // them. EXIT, the close box and the screen sizes wait for the end of
      // the command that runs.
      const UiWorkHold hold(dlg, {IDC_BUTTON_Exit, IDM_Exit, 2, IDM_ScreenSize1, IDM_ScreenSize1 + 1,
                                  IDM_ScreenSize1 + 2, IDM_ScreenSize1 + 3, IDM_ScreenSize1 + 4,
                                  IDM_ScreenSize1 + 5, IDM_ScreenSize1 + 6, IDM_ScreenSize8});
      OnCommand(dlg, ev.id, ev.code);
      break;
    }
    case UiMsg_Timer:
      if (ev.id == kProgressTimerId) {
        HideProgress(dlg);
        Ui_KillTimer(dlg, kProgressTimerId);
      }
      break;
    default:
      break;
  }
  return 0;
}
