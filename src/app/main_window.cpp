// The main window's build and the splash.
//
// Build order (every position and size in dialog units of the dialog font
// the screen size chooses):
//   1. dialog font, main dialog, its colours      -> gMainDlg
//   2. FontTable for the base size
//   3. tab control 50, its font, the seven tabs; first tab selected; its
//      header rectangle gives the place of the pages
//   4. the page variants of each tab, each built and hidden -> MainPageDlg
//   5. buttons, labels (colours right after each), progress bar
//   6. label font and button font
//   7. menu bar and accelerators                  -> gMainMenu
//   8. check mark on the screen size, grey sizes above the desktop's limit
#include "app/main_window.h"

#include <algorithm>
#include <chrono>

#include "app/app_state.h"
#include "app/idle_ctrl_panel.h"
#include "app/pages/access_page.h"
#include "app/pages/dpf_page.h"
#include "app/pages/idle_page.h"
#include "app/pages/receiver_page.h"
#include "app/pages/shift_lock_page.h"
#include "app/pages/shutdown_page.h"
#include "app/pages/speed_page.h"
#include "app/pages/speedometer_page.h"
#include "app/pages/telematics_page.h"
#include "app/screen_size.h"
#include "foundation/format_mask.h"
#include "platform/sys/clock.h"
#include "settings/feature_flags.h"
#include "settings/idle_page_kind.h"

namespace {

constexpr UiColor kMainBack = Ui_Rgb(192, 192, 192);
constexpr UiColor kPageBack = Ui_Rgb(219, 219, 219);

constexpr int kMainW = 566;
constexpr int kMainH = 381;

const char* const kTabTexts[kMainTabs] = {
    "Tessarin", "Ardo1", "Shut Down", "Idle Ctrl", " TeleMatics ", "Ardo1 Receiver", "Access Control",
};

// The page variants of each tab, in build order (the variant rules are in
// app/pages/page_table.h):
//   tab 1: Page_Tessarin_Build
//   tab 2: Page_ArdoSpeed_Build_B, Page_ArdoSpeed_Build_A
//   tab 3: ShutDown_Screen, ShutDown_Screen2
//   tab 4: Page_IdleCtrl_Build_A (re-laid by IdleCtrl_Panel), Dpf_RegenWarning_Screen,
//          Page_IdleCtrl_Build_B
//   tab 5: Page_Speedo_Build, Page_Telematics_Build
//   tab 6: Ardo_Rcvr_Screen
//   tab 7: AccessCtrl_Screen
struct TabPages {
  int Count;
  MainPageBuilder Builder[3];
};
const TabPages kTabPages[kMainTabs] = {
    {1, {Page_Tessarin_Build}},
    {2, {Page_ArdoSpeed_Build_B, Page_ArdoSpeed_Build_A}},
    {2, {ShutDown_Screen, ShutDown_Screen2}},
    {3, {Page_IdleCtrl_Build_A, Dpf_RegenWarning_Screen, Page_IdleCtrl_Build_B}},
    {2, {Page_Speedo_Build, Page_Telematics_Build}},
    {1, {Ardo_Rcvr_Screen}},
    {1, {AccessCtrl_Screen}},
};

// The feature flags that choose variants.
bool TelematicsVariantFlag() { return gPfTelem_Gen2ExtendedDataStructureNo != 0; }
bool IdleForkLiftFlags() { return IdleCtrl_PageKind() == IdlePage_InputParam; }

// Controls of the main dialog after the tab control, in creation order.
const UiControl kButtons[] = {
    {IDC_BUTTON_Read, UiKind_Button, UiS_TabStop | UiS_Default, "READ", 196, 338, 50, 14},
    {IDC_BUTTON_Copy, UiKind_Button, UiS_TabStop, "COPY", 251, 338, 50, 14},
    {IDC_BUTTON_Program, UiKind_Button, UiS_TabStop, "PROGRAM", 306, 338, 65, 14},
    {IDC_BUTTON_Help, UiKind_Button, UiS_TabStop, "HELP", 456, 338, 50, 14},
    {IDC_BUTTON_Exit, UiKind_Button, UiS_TabStop, "EXIT", 511, 338, 50, 14},
};

// The banner label is centred in the dialog: 566 / 2 - 335 / 2 = 115.5,
// rounded half to even.
constexpr int kBannerW = 335;
constexpr int kBannerX = 116;

void AddLabel(UiHandle dlg, int id, uint32_t align, const std::string& text, int x, int w) {
  UiControl c{id, UiKind_Label, align, text.c_str(), x, 356, w, 10};
  Ui_AddControl(dlg, c);
  Ui_SetColors(dlg, id, kMainBack, UiColor_Default);
}

void BuildPages(UiHandle dlg, int headerBottomDu) {
  const int y = headerBottomDu + 3;
  const int h = 331 - 3 - headerBottomDu;
  for (int tab = 1; tab <= kMainTabs; ++tab) {
    const TabPages& pages = kTabPages[tab - 1];
    for (int v = 1; v <= pages.Count; ++v) {
      const std::string caption = "Page" + std::to_string(tab);
      UiDialogDef def{caption.c_str(), 6, y, 556 - 3, h, UiD_Child, nullptr, 0};
      UiHandle page = Ui_DialogCreate(dlg, def, nullptr);
      Ui_SetDialogColors(page, kPageBack, UiColor_Default);
      if (pages.Builder[v - 1]) pages.Builder[v - 1](page);
      MainPageDlg[tab][v] = page;
      if (tab == 4 && v == 1) {
        gIdlePanelLayout = 1;  // the page just built holds the truck layout
        if (IdleForkLiftFlags()) IdleCtrl_Panel(page, 1);  // the fork-lift layout
      }
    }
    MainPageVariant[tab] = static_cast<uint16_t>((tab == 5 && TelematicsVariantFlag()) ? 2 : 1);
    for (int v = 1; v <= pages.Count; ++v) Ui_ShowDialog(MainPageDlg[tab][v], false);
  }
}

}  // namespace

std::string MainWindow_Caption() { return "Corvan Device Programmer - [" + gSettingsFilePath + "]"; }

std::string MainWindow_VersionText() {
  return "Version " + Format_Mask(gProgFwVersion, "##") + "." + Format_Mask(gProgFwVersionMinor, "00");
}

UiHandle MainWindow_Build() {
  // 1. The dialog font of the (capped) screen size, then the main dialog.
  ScreenSize_ApplyCap();
  const DialogFontChoice font = ScreenSize_DialogFont(gScreenSize);
  Ui_SetDialogFont(font.Face, font.Points);
  const std::string caption = MainWindow_Caption();
  UiDialogDef def{caption.c_str(), 0, 0, kMainW, kMainH, UiD_Caption | UiD_SysMenu | UiD_MinimizeBox | UiD_Center,
                  nullptr, 0};
  UiHandle dlg = Ui_DialogCreate(0, def, nullptr);
  Ui_SetDialogColors(dlg, kMainBack, UiColor_Default);
  gMainDlg = dlg;

  // 2. The font table of the base size.
  int32_t base = font.Points;
  Font_Sizes_By_ScreenSize(base);
  const MainWindowFonts fonts = ScreenSize_MainWindowFonts(base);

  // 3. The tab control and its tabs.
  const UiControl tabCtl{IDC_TAB_Main, UiKind_Tab, UiS_TabStop | UiS_ToolTips | UiS_FixedTabs, "", 5, 2, 556, 331};
  Ui_AddControl(dlg, tabCtl);
  const UiFont tabFont = ArialFont_Create(fonts.TabPoints);
  for (const char* text : kTabTexts) {
    Ui_TabAdd(dlg, IDC_TAB_Main, text);
    Ui_SetFont(dlg, IDC_TAB_Main, tabFont);
  }
  Ui_TabSetPadding(dlg, IDC_TAB_Main, 4, 4);
  Ui_TabSelect(dlg, IDC_TAB_Main, 0);
  const UiRect header = Ui_TabHeaderRect(dlg, IDC_TAB_Main, 0);
  const int headerBottomDu = Ui_PxToDuY(dlg, header.bottom);

  // 4. The page stack.
  BuildPages(dlg, headerBottomDu);

  // 5. Buttons, labels and the progress bar.
  Ui_AddControls(dlg, kButtons);
  AddLabel(dlg, IDC_LABEL_Company, 0, "Brenmoor, Inc.", 5, 130);
  AddLabel(dlg, IDC_LABEL_Version, UiS_Right, MainWindow_VersionText(), 471, 90);
  AddLabel(dlg, IDC_LABEL_Banner, UiS_Center, gProductBanner, kBannerX, kBannerW);
  const UiControl progress{IDC_PROGRESSBAR_Main, UiKind_Progress, UiS_Smooth, "ProgressBar_Main", 0, 366, kMainW, 6};
  Ui_AddControl(dlg, progress);

  // 6. Label and button fonts.
  const UiFont labelFont = ArialFont_Create(fonts.LabelPoints);
  for (int id : {IDC_LABEL_Company, IDC_LABEL_Version, IDC_LABEL_Banner}) Ui_SetFont(dlg, id, labelFont);
  const UiFont buttonFont = ArialFont_Create(fonts.ButtonPoints);
  for (int id = IDC_BUTTON_Read; id <= IDC_BUTTON_Exit; ++id) Ui_SetFont(dlg, id, buttonFont);

  // 7. Menu and accelerators.
  gMainMenu = Menu_Build(dlg);
  Accel_Build(dlg);

  // 8. The screen-size submenu: the size in use checked, sizes above the
  // desktop's limit greyed (items 1 and 2 never are), by position.
  Ui_MenuCheckAt(gScreenSizeMenu, gScreenSize - 1, true);
  for (int item = 3; item <= 8; ++item)
    if (item > gScreenSizeMax + 1) Ui_MenuEnableAt(gScreenSizeMenu, item - 1, false);
  return dlg;
}

UiMenu Menu_Build(UiHandle mainDlg) {
  UiMenu bar = Ui_MenuCreateBar();
  for (int p = 0; p < kMainMenuPopupCount; ++p) {
    const MenuPopup& popup = kMainMenuPopups[p];
    UiMenu menu = Ui_MenuAddPopup(bar, popup.Title);
    for (int i = 0; i < popup.Count; ++i) {
      const MenuEntry& e = popup.Entries[i];
      switch (e.Kind) {
        case kMenuCommand: Ui_MenuAddItem(menu, e.Id, e.Text); break;
        case kMenuSeparator: Ui_MenuAddItem(menu, 0, "-"); break;
        case kMenuLastFile: Ui_MenuAddItem(menu, e.Id, Menu_LastFileText(gLastSettingsPath)); break;
        case kMenuScreenSize: {
          gScreenSizeMenu = Ui_MenuAddPopup(menu, e.Text);
          for (const MenuEntry& s : kScreenSizeMenuItems) Ui_MenuAddItem(gScreenSizeMenu, s.Id, s.Text);
          break;
        }
      }
    }
  }
  Ui_MenuAttach(mainDlg, bar);
  return bar;
}

void Accel_Build(UiHandle mainDlg) {
  AccelRecord table[kMainAccelCount];
  Accel_MainTable(table);
  UiAccel accel[kMainAccelCount];
  for (int i = 0; i < kMainAccelCount; ++i) accel[i] = {table[i].fVirt, table[i].key, table[i].cmd};
  Ui_AccelAttach(mainDlg, accel, kMainAccelCount);
}

// ---- Splash ----

double gSplashWaitedMs = 0;

namespace {
SplashWaitHook gSplashWaitHook = nullptr;
}  // namespace

void Splash_SetWaitHook(SplashWaitHook hook) { gSplashWaitHook = hook; }

intptr_t About_Callback(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Init) {
    // Posted, so that the splash is on the screen before the wait.
    Ui_PostMessage(dlg, WM_SPLASH_END);
  } else if (ev.msg == WM_SPLASH_END) {
    Ui_Redraw(dlg);
    // The splash stays up its 2.5 seconds in all: what the hook does at the
    // start of the wait takes its time from the sleep (a hook that takes
    // longer keeps the splash up until it is done).
    const auto waitFrom = std::chrono::steady_clock::now();
    const uint64_t from = Sys_MonotonicMs();
    if (gSplashWaitHook) gSplashWaitHook(true);
    const uint64_t worked = Sys_MonotonicMs() - from;
    if (worked < kSplashShowMs) Sys_SleepMs(static_cast<uint32_t>(kSplashShowMs - worked));
    const auto ms = [](std::chrono::steady_clock::duration d) {
      return std::chrono::duration<double, std::milli>(d).count();
    };
    // The splash's own time: the wait, less what the hook's work took
    // beyond the 2.5 seconds.
    const double waited = ms(std::chrono::steady_clock::now() - waitFrom);
    gSplashWaitedMs = waited - std::max(0.0, static_cast<double>(worked) - kSplashShowMs);
    if (gSplashWaitHook) gSplashWaitHook(false);
    // Off the screen now; its window is deleted once the next window's first
    // frame is up.
    Ui_EndDialogDeleteLater(dlg, 0);
  }
  return 0;
}

void Splash_Screen(UiHandle owner) {
  // 700 x 396 pixels, borderless, black, one picture control with the logo.
  UiDialogDef def{"Orvel, Inc.", 0, 0, 700, 396, UiD_Borderless | UiD_Center | UiD_Pixels, nullptr, 0};
  UiHandle dlg = Ui_DialogCreate(owner, def, About_Callback);
  Ui_SetDialogColors(dlg, Ui_Rgb(0, 0, 0), UiColor_Default);
  // The logo bitmap is not shipped yet: the picture stays black.
  const UiControl logo{103, UiKind_Bitmap, UiS_Center, "", 0, 0, Ui_PxToDuX(dlg, 700), Ui_PxToDuY(dlg, 396)};
  Ui_AddControl(dlg, logo);
  Ui_DialogModal(dlg);
}
