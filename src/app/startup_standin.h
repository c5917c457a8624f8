// STAND-IN for the program's start-up and main-window loop: the shell's
// start values, the splash, and the loop that builds and runs the main
// window again after every screen-size change. The full start-up (folders,
// PC identity, firmware files, vehicle lists, state files, exit sequence)
// replaces it.
#pragma once

// The start values of the shell and of the product feature flags.
void StartUp_SetStartValues();

// Builds the main window and runs it modally with the stand-in handler,
// again each time it asks for a rebuild; returns when it has closed.
void StartUp_MainWindowLoop();
