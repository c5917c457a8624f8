// Message boxes and the common file dialogs.
//
// Message boxes: every box of the system goes through Msg_Box
// (platform/sys/message_box.h). Ui_InstallMessageBoxes makes Msg_Box show the
// toolkit's window: modal over the active dialog (task-modal boxes block
// every window of the program), with the icon and buttons of its flags,
// returning the button chosen. Under the test harness the same window is
// built and shown, then answered from the recorder's script
// (Msg_QueueAnswer), which also records its text (Msg_Recorded).
//
// File dialogs: modal over owner; paths are native file-system strings. Every
// file they hand back is noted as a chosen path (Sys_NoteChosenPath,
// platform/sys/folders.h): whatever the caller opens, saves or tests with it
// uses the name as typed ("Report.txt" is never "report.txt", "a\b.txt" is
// one name).
// A filter is written as the platform's filter text: pairs of
// "Description|pattern" joined by "|", ending in "||", for example
// "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||"; patterns may be joined
// with ";". Under the test harness the dialog is shown and answered from
// the harness's file script (UiTest_QueueFile...).
#pragma once

#include <string>
#include <vector>

#include "platform/ui/ui.h"

// Makes Msg_Box show the toolkit's message box (the program calls it once at start).
void Ui_InstallMessageBoxes();
// The toolkit's message box itself (the handler Ui_InstallMessageBoxes installs).
int Ui_MessageBox(const std::string& text, const std::string& title, unsigned flags);

struct UiFileDialogSpec {
  std::string title;       // empty: the platform's default title
  std::string filter;      // platform filter text, see above; empty: all files
  int filterIndex = 1;     // 1-based entry preselected
  std::string defaultExt;  // appended when the typed name has no extension ("txt")
  std::string initialDir;  // empty: the process's current folder
};

// Open dialog. path: in, the name proposed in the file-name field; out, the
// chosen path when the user confirmed (unchanged on cancel). Returns true
// when a file was confirmed. No must-exist test.
bool Ui_FileOpenDialog(UiHandle owner, std::string& path, const UiFileDialogSpec& spec);
// Save dialog: as above; no overwrite prompt (the callers ask themselves).
bool Ui_FileSaveDialog(UiHandle owner, std::string& path, const UiFileDialogSpec& spec);
// Open dialog choosing several existing files; paths receives them.
bool Ui_FileOpenMultiDialog(UiHandle owner, std::vector<std::string>& paths,
                            const UiFileDialogSpec& spec);
// The file dialogs that follow are answered as a user answers them, by a
// driver that takes the program along a user's road by itself (the
// start-up timing): once a dialog is on the screen, path is typed into its
// file-name field and confirmed. Empty: the user answers.
void Ui_SetFileDialogTyping(const std::string& path);
// Folder browser. folder: in, the folder to start in; out, the chosen folder.
bool Ui_FolderDialog(UiHandle owner, std::string& folder, const std::string& title);
