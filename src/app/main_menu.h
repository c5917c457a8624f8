// The main window's menu bar and accelerator table as data: popups, items,
// command ids, shortcut texts and key bindings.
//
// The builder (main_window.cpp) walks these tables; the handler of the main
// window and the tests read the same ids.
#pragma once

#include <cstdint>
#include <string>

#include "app/main_window_ids.h"

// One menu entry. Text "-" is a separator. kMenuLastFile and kMenuScreenSize
// mark the two entries whose content is made when the menu is built.
enum MenuEntryKind : uint8_t {
  kMenuCommand,
  kMenuSeparator,
  kMenuLastFile,    // text from gLastSettingsPath, id IDM_LastFile
  kMenuScreenSize,  // the "Screen Size (Vertical)/Font Size" submenu
};
struct MenuEntry {
  MenuEntryKind Kind;
  const char* Text;  // name, then TAB and the shortcut where there is one
  uint16_t Id;
};
struct MenuPopup {
  const char* Title;
  const MenuEntry* Entries;
  int Count;
};

// The eleven popups of the menu bar, left to right.
extern const MenuPopup kMainMenuPopups[];
extern const int kMainMenuPopupCount;

// The submenu title and its eight items, item n for screen size n (ids 0xF0
// to 0xF7).
extern const char* const kScreenSizeMenuTitle;
extern const MenuEntry kScreenSizeMenuItems[8];

// The text of the File menu's last item: the part of the path after its
// last "\" or "/" (the whole text when there is none; empty for an empty
// path).
std::string Menu_LastFileText(const std::string& lastSettingsPath);

// Accelerator records of the platform's form: a flags byte, the key as a
// 16-bit virtual-key code (the letter's code) and the command id.
enum AccelFlags : uint8_t {
  FVIRTKEY = 0x01,
  FNOINVERT = 0x02,
  FSHIFT = 0x04,
  FCONTROL = 0x08,
};
struct AccelRecord {
  uint8_t fVirt = 0;
  uint16_t key = 0;
  uint16_t cmd = 0;
};
void Accel_SetEntry(AccelRecord& rec, uint16_t key, uint16_t cmd, uint8_t flags);

// The five accelerators of the main window (Ctrl+O, Ctrl+Shift+O, Ctrl+S,
// Ctrl+P, Ctrl+E), filled with Accel_SetEntry.
constexpr int kMainAccelCount = 5;
void Accel_MainTable(AccelRecord (&table)[kMainAccelCount]);

// The command an accelerator table binds to a key with the given modifiers,
// 0 when none does.
uint16_t Accel_Lookup(const AccelRecord* table, int count, uint16_t key, bool ctrl, bool shift);
