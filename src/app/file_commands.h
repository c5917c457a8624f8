// The main window's File menu: Open, reopen the last file, "Open_Speed1_File",
// Save and Save As, with the caption and the File menu's last item.
//
//   id     entry                      command
//   0xC9   "Open", Ctrl+O             Main_FileOpen
//   0xCE   the last settings file     Main_FileReopenLast
//   0xE8   "Open_Speed1_File"         Main_FileOpenSpeed1
//   0xCA   "Save File", Ctrl+S        Main_FileSave
//   0xCB   "Save File As......."      Main_FileSaveAs
//
// Open and reopen read a settings file into the Current settings and show
// them on the pages; Save writes the New settings. After a file has been
// opened or saved the caption reads "Corvan Device Programmer - [" + the
// file's path + "]" and the File menu's last item the file's name; that
// path (gLastSettingsPath) is what start-up reads back from
// "MostResentFile.txt" and the shut-down writes there.
//
// A file that cannot be read or written changes neither the caption nor the
// last path: the reader or writer has said why, and Save never touches the
// old file before the new one is complete.
#pragma once

#include <string>

#include "platform/ui/ui.h"

// The file last chosen with "Open_Speed1_File" (empty until then).
extern std::string gSpeedFilePath;

void Main_FileOpen(UiHandle dlg);
void Main_FileReopenLast(UiHandle dlg);
void Main_FileOpenSpeed1(UiHandle dlg);
void Main_FileSave(UiHandle dlg);
void Main_FileSaveAs(UiHandle dlg);

// The caption from gSettingsFilePath and the last item's text from
// gLastSettingsPath.
void Main_ShowFileName(UiHandle dlg);
// The Current side of every page after a file was read, the description
// line and a tab whose product is present; clears the pending operator
// lists.
void Main_RefreshCurrentPages(UiHandle dlg);
