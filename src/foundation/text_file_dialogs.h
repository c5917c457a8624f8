// The open and save dialogs for the text files the user picks (settings
// files, speed files, logs, operator, card, checklist and RF-ID lists).
//
// They only show the dialog and hand back the path: the callers check the
// extension ("txt"), ask before replacing a file and open it. Filter
// "Text Files (*.txt)" preselected, then "All Files (*.*)"; a name typed
// without extension gets ".txt"; the dialog starts in the current folder
// with the given name proposed; no overwrite prompt, no must-exist test.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/ui.h"

// Open dialog with the given title (empty: the platform's default). Returns
// non-zero when a file was confirmed, the chosen path then in path; 0 when
// cancelled or failed, path unchanged.
int32_t TextFile_OpenDialog(UiHandle owner, std::string& path, const std::string& title);

// Save dialog titled "Save File As...". As above.
int32_t TextFile_SaveDialog(UiHandle owner, std::string& path);

// The path chosen in the last save dialog of a listing or log (the operator
// listings, the impact log and the event log hand it to TextFile_SaveDialog,
// which starts from it and writes the choice back).
extern std::string gSaveFilePath;

// The filter text both dialogs use.
extern const char* const kTextFileFilter;
