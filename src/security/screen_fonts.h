// The fonts of the re-flash screens: entries of the shell's font table
// (FontTable, nine entries of points and bold chosen by the screen size).
//
// That table lives in the shell, above this layer, so the shell hands it
// down: it installs a function that makes the font of an entry
// (Security_SetFontSource) once it has filled its table, and again after a
// screen-size change. STAND-IN until the shell does so: without a source
// the entries of the default screen size (3: Arial 8 as the dialog font)
// are used.
#pragma once

#include "platform/ui/ui.h"

using SecurityFontSource = UiFont (*)(int entry);

void Security_SetFontSource(SecurityFontSource source);
// The Arial font of font-table entry 1 to 9.
UiFont Security_Font(int entry);
