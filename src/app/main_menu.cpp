// The main window's menu and accelerator tables.
#include "app/main_menu.h"

namespace {

// A macro rather than a constant, because only adjacent literals join at compile time: "Open" TAB
// "Ctrl+O" becomes one string.
#define TAB "\t"

// The shortcut after the tab is display text only; the keys themselves are bound in
// Accel_MainTable, so a changed shortcut has to be edited in both places. The last entry's text is
// empty because Menu_Build puts in Menu_LastFileText(gLastSettingsPath).
constexpr MenuEntry kFile[] = {
    {kMenuCommand, "Open" TAB "Ctrl+O", IDM_Open},
    {kMenuCommand, "Open_Speed1_File" TAB "Ctrl+Shft+O", IDM_OpenSpeed1File},
    {kMenuSeparator, "-", 0},
    {kMenuCommand, "Save File" TAB "Ctrl+S", IDM_Save},
    {kMenuCommand, "Save File As.......", IDM_SaveAs},
    {kMenuSeparator, "-", 0},
    {kMenuCommand, "Print File" TAB "Ctrl+P", IDM_Print},
    {kMenuSeparator, "-", 0},
    {kMenuCommand, "Exit" TAB "Ctrl+E", IDM_Exit},
    {kMenuSeparator, "-", 0},
    {kMenuLastFile, "", IDM_LastFile},
};
constexpr MenuEntry kReflash[] = {
    {kMenuCommand, "Re-Flash Corvan", IDM_ReflashCorvan},
    {kMenuCommand, "Downgrade Corvan to 5.06", IDM_DowngradeCorvan},
    {kMenuCommand, "Re-Flash ECM", IDM_ReflashEcm},
};
constexpr MenuEntry kApps[] = {{kMenuCommand, "APPS Calculator", IDM_AppsCalculator}};
constexpr MenuEntry kSensors[] = {{kMenuCommand, "Sensors", IDM_Sensors}};
constexpr MenuEntry kAux[] = {{kMenuCommand, "Aux Input", IDM_AuxInput}};
constexpr MenuEntry kTraction[] = {{kMenuCommand, "Traction Control", IDM_TractionControl}};
constexpr MenuEntry kEtc[] = {{kMenuCommand, "Electronic Throttle Control", IDM_Etc}};
constexpr MenuEntry kRamp[] = {{kMenuCommand, "Throttle Ramp", IDM_ThrottleRamp}};
constexpr MenuEntry kLog[] = {{kMenuCommand, "Data Logging", IDM_DataLogging}};
constexpr MenuEntry kFaults[] = {{kMenuCommand, "Faults", IDM_Faults}};
constexpr MenuEntry kHelp[] = {
    {kMenuCommand, "Corvan Help Screen", IDM_HelpScreen},
    {kMenuSeparator, "-", 0},
    {kMenuCommand, "ECM Pinout Diagrams", IDM_PinoutDiagrams},
    {kMenuSeparator, "-", 0},
    {kMenuCommand, "Quick Start Guides", IDM_QuickStartGuides},
    {kMenuSeparator, "-", 0},
    {kMenuCommand, "Vehicle Mgmt", IDM_VehicleMgmt},
    {kMenuSeparator, "-", 0},
    {kMenuCommand, "Version Info", IDM_VersionInfo},
    {kMenuSeparator, "-", 0},
    {kMenuScreenSize, "Screen Size (Vertical)/Font Size", 0},
};

// Pass the entry array itself, not a pointer to it: the count comes from sizeof, which gives 3 for
// kReflash.
#define POPUP(title, entries) {title, entries, static_cast<int>(sizeof(entries) / sizeof(entries[0]))}

}  // namespace

const MenuPopup kMainMenuPopups[] = {
    POPUP("File", kFile),         POPUP("Re-Flash", kReflash),  POPUP("APPS_Calculator", kApps),
    POPUP("Sensors", kSensors),   POPUP("Aux_Input", kAux),     POPUP("Traction", kTraction),
    POPUP("ETC", kEtc),           POPUP("Throt_Ramp", kRamp),   POPUP("Data_Log", kLog),
    POPUP("Faults", kFaults),     POPUP("Help", kHelp),
};
// Counted here because the header declares the array without a size, so sizeof can't be applied to
// it in other files.
const int kMainMenuPopupCount = static_cast<int>(sizeof(kMainMenuPopups) / sizeof(kMainMenuPopups[0]));

// Menu_Build titles the submenu from the kHelp entry's text, so keep the two strings the same.
const char* const kScreenSizeMenuTitle = "Screen Size (Vertical)/Font Size";
// Order matters: MainWindow_Build checks and greys these items by position, not by id. Size 3 sits
// at position 2 with id 0xF2.
const MenuEntry kScreenSizeMenuItems[8] = {
    {kMenuCommand, " < 680 dpi / Size 1", 0xF0},  {kMenuCommand, " > 680 dpi / Size 2", 0xF1},
    {kMenuCommand, " > 730 dpi / Size 3", 0xF2},  {kMenuCommand, " > 775 dpi / Size 4", 0xF3},
    {kMenuCommand, " > 825 dpi / Size 5", 0xF4},  {kMenuCommand, " > 870 dpi / Size 6", 0xF5},
    {kMenuCommand, " > 920 dpi / Size 7", 0xF6},  {kMenuCommand, " > 1015 dpi / Size 8", 0xF7},
};

std::string Menu_LastFileText(const std::string& lastSettingsPath) {
  // Paths on this system may use "/" as well as "\\" between folders.
  std::string::size_type slash = lastSettingsPath.find_last_of("\\/");
  if (slash == std::string::npos) return lastSettingsPath;
  // A path that ends in a separator gives an empty text, since substr may start exactly at the
  // end.
  return lastSettingsPath.substr(slash + 1);
}

void Accel_SetEntry(AccelRecord& rec, uint16_t key, uint16_t cmd, uint8_t flags) {
  rec.fVirt = flags;
  rec.key = key;
  rec.cmd = cmd;
}

void Accel_MainTable(AccelRecord (&table)[kMainAccelCount]) {
  // With FVIRTKEY the key is a virtual-key code, which for a letter equals its uppercase
  // character, hence 'O' and not 'o'. The flags add up to 0x0B, and to 0x0F with FSHIFT.
  constexpr uint8_t kCtrl = FVIRTKEY | FNOINVERT | FCONTROL;
  Accel_SetEntry(table[0], 'O', IDM_Open, kCtrl);
  Accel_SetEntry(table[1], 'O', IDM_OpenSpeed1File, kCtrl | FSHIFT);
  Accel_SetEntry(table[2], 'S', IDM_Save, kCtrl);
  Accel_SetEntry(table[3], 'P', IDM_Print, kCtrl);
  Accel_SetEntry(table[4], 'E', IDM_Exit, kCtrl);
}

// Scans in table order, so the first of two identical bindings wins.
uint16_t Accel_Lookup(const AccelRecord* table, int count, uint16_t key, bool ctrl, bool shift) {
  // A virtual-key entry matches only its exact modifier set: Ctrl+Shift+O
  // is not Ctrl+O.
  for (int i = 0; i < count; ++i) {
    const AccelRecord& a = table[i];
    if (a.key != key) continue;
    // The masked bit is 0x08, not 1, so it is reduced to a bool before it is compared with ctrl.
    if (((a.fVirt & FCONTROL) != 0) != ctrl) continue;
    if (((a.fVirt & FSHIFT) != 0) != shift) continue;
    return a.cmd;
  }
  // Since 0 means no binding, no entry can usefully carry command id 0.
  return 0;
}

// The macros stay in this file (the libraries compile as unity files).
#undef TAB
#undef POPUP
