// The main window's programmer check, run once the window is up (the
// private message WM_USER + 998): find the Corvan programmer, read its
// firmware version, switch a Gen 2 programmer to 2,000,000 baud, update
// the programmer's firmware when its version differs from the program's
// (only from a programmer file that passed its seal and every file check),
// and write the version label.
#pragma once

#include <string>

#include "platform/ui/ui.h"
#include "security/prog_reflash.h"

// Runs the check for the main window dlg; returns what the update did.
ProgUpdateOutcome Main_ProgrammerCheck(UiHandle dlg);

// The version label's text for the firmware version in hand: "Version " +
// major.minor for a Gen 2 programmer with the maker's own product ID,
// "WHQL - Version " + major.minor + "." + the program's build for one with
// the chip's standard ID, "WHQL - Version " + major.minor.build for a G3
// (the programmer's after an update in this run, else the program's).
std::string ProgrammerCheck_LabelText();
