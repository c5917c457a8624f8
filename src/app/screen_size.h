// Screen size and fonts: the desktop's size class, the cap of the screen
// size, the dialog font each size chooses, the font table and the three
// fonts of the main window.
//
// Everything here is pure table work; the main window's builder applies the
// results (main_window.cpp).
#pragma once

#include <cstdint>

#include "platform/ui/ui.h"

// The size class 1 to 8 of a desktop of the given height in pixels; each
// threshold belongs to the higher class (1013 and more: 8, below 679: 1).
int32_t ScreenSize_ClassFromHeight(int32_t heightPx);

// The largest screen size a desktop of class sizeMax allows: sizeMax + 1,
// never above 8.
int32_t ScreenSize_Limit(int32_t sizeMax);

// Caps gScreenSize at gScreenSizeMax + 1 (a class-8 desktop never caps).
void ScreenSize_ApplyCap();

// The default font of the dialogs built from now on, chosen by screen size.
struct DialogFontChoice {
  const char* Face;
  int32_t Points;  // the base size the font table follows from
};
// The choice for screen size 1..8; any other size is treated as 3.
DialogFontChoice ScreenSize_DialogFont(int32_t screenSize);

// Fills the nine FontTable entries from the row of the base point size
// (7; 8 or 9; 10 or 11; 12). A base size below 7 takes the row of 7, one
// above 12 the row of 12.
void Font_Sizes_By_ScreenSize(int32_t& basePoints);

// The point sizes of the main window's tab, label and button fonts for a
// base size.
struct MainWindowFonts {
  int32_t TabPoints;
  int32_t LabelPoints;
  int32_t ButtonPoints;
};
MainWindowFonts ScreenSize_MainWindowFonts(int32_t basePoints);

// The character height a font of that many points gets on a screen of
// dpiY pixels per inch: -(points x dpiY) / 72, truncated toward zero.
int32_t Font_HeightForPoints(int32_t points, int32_t dpiY);

// An "Arial" font of that many points, normal weight: the main window's
// tab, label and button fonts. Its pixel height on the screen is
// Font_HeightForPoints(points, Ui_ScreenDpiY()).
UiFont ArialFont_Create(int32_t points);
