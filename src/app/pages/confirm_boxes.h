// The two self-closing confirmation boxes: "Programming Successful" at the
// end of a successful PROGRAM (about 2 s, input not taken meanwhile) and
// "Load Changes Complete" after a screen copied its edits into the New
// settings (1 s on timer 350). Both return 0.
#pragma once

#include <cstdint>

#include "platform/ui/ui.h"

int Show_Programming_Successful(UiHandle hOwner);
int Show_Load_Changes_Complete(UiHandle hOwner);

// Their handlers, and the numbers they run on.
intptr_t ProgrammingSuccessful_Callback(UiHandle dlg, const UiEvent& ev);
intptr_t LoadChangesComplete_Callback(UiHandle dlg, const UiEvent& ev);
constexpr unsigned WM_PROGRAMMING_SUCCESSFUL_END = UiMsg_User + 1001;  // 0x7E9
constexpr uint32_t kProgrammingSuccessfulMs = 2000;
constexpr int kLoadChangesTimerId = 350;
constexpr uint32_t kLoadChangesMs = 1000;
