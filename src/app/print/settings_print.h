// "Print File" (0xCC, Ctrl+P): the settings in memory printed as settings
// sheets, one page per product family present.
//
// Main_Print opens the job through the print dialog ("Corvan Print Job"; a
// cancel prints nothing and says nothing), has Settings_Print draw into it
// and ends it. Settings_Print turns the job to portrait, refuses a printer
// that cannot start a page ("Printing Failed, Check your Printer ") and
// settings never acquired (bit 0 of gProducts: "Invalid Data. Aquire Data
// ..."), cancelling the job; otherwise it prints the sheets of bits 1 to 5
// of gProducts in that order (shift lock, speed control, shut-down, idle
// control, speedometer), each on a page of its own. A job with none of
// those families ends with the one empty page it started. Printing reads
// the settings only.
#pragma once

#include "platform/ui/ui.h"

void Main_Print(UiHandle dlg);
// Prints into the open job, or cancels it after a message.
void Settings_Print();
