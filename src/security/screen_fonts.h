// The fonts of the re-flash screens: entries of the shell's font table
// (FontTable, nine entries of points and bold chosen by the screen size).
//
// That table lives in the shell, above this layer, so the shell hands it
// down: it installs a function that makes the font of an entry
// (Security_SetFontSource; the re-flash menu commands do so before they
// open their screens). Without a source (a screen opened on its own, as the
// tests do) the entries of the default screen size (3: Arial 8 as the
// dialog font) are used.
#pragma once

#include "platform/ui/ui.h"

using SecurityFontSource = UiFont (*)(int entry);

void Security_SetFontSource(SecurityFontSource source);
// The Arial font of font-table entry 1 to 9.
UiFont Security_Font(int entry);
