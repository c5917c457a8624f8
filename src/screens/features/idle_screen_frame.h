// What the idle-control feature screens (RPM idle-up, engine warm-up, start
// interlock) share: a modal window on the page grey with white strips along
// its four edges and a white band 80 units wide down its middle (the title
// and the buttons; x 237 to 317 on the 554-unit screens), the Current column on its left and the New column on
// its right, each built from a page declaration (app/pages/page_decl.h).
//
// These screens have no Cancel: every edit goes into the New settings at
// once and stays when the window closes; Esc and the close box end them
// like "Exit" (a value being typed is taken first, as the toolkit takes the
// focus off a closing window's control).
#pragma once

#include "app/pages/page_decl.h"
#include "platform/ui/ui.h"

// Creates the window of def (w x h dialog units) with its edge strips, its
// middle band and the declaration's controls, and runs it modally with cb;
// returns the handler's end code.
int IdleScreen_Run(UiHandle owner, const UiDialogDef& def, UiHandler cb, const PageDecl& decl);

// True for a command that ends the screen: a click (or the keyboard's
// click) on exitId, or the cancel id 2 (Esc, the close box).
bool IdleScreen_IsExit(const UiEvent& ev, int exitId);
