// A settings file opened with no module read before it, and PROGRAM.
//
// Open keeps what the file does not carry from the module read last
// (file_uncarried.h) and gives a value the file prints with fewer digits
// back as the module held it (file_printed.h). Opened in a program that has
// read no module yet, there is none: those values would be the program's
// start values, and COPY and PROGRAM would write them into the truck. So
// Open notes such a file (its path and mode, and the settings as it left
// them), and PROGRAM, before it writes anything, reads the module it is to
// program and opens the file again over it, as a READ before the Open
// would have had it. The New column keeps every value the user (or COPY)
// changed since the Open; the others take what COPY would have taken from
// the settings opened over the module. When the module cannot be read (a
// READ that failed at any group counts as not read) or the file opened
// again, PROGRAM writes nothing and says to READ the module; the settings,
// the New ones included, are as they were, and the file stays noted.
#pragma once

#include <functional>
#include <string>

#include "platform/sys/folders.h"

// Open (modes 0 and 1) loaded the file at path over the Current settings.
void SettingsFile_NoteOpened(const std::string& path, int mode, SysPathKind kind);
// READ's end, when it reached the module: done when every group was read
// (the Current settings then hold the module's values).
void SettingsFile_NoteModuleRead(bool done);
// The last Open found no module's values in hand, and PROGRAM has not yet
// opened it again over one.
bool SettingsFile_OpenedWithoutModule();
// readModule (a READ of the module about to be programmed, showing nothing)
// runs with the New column and its hold set aside, then the file is opened
// again over what it read and the New column takes the values nobody
// changed. When the READ did not finish or the file did not open, the
// settings are as they were before the call.
enum class ReopenResult { Done, NotRead, NotOpened };
ReopenResult SettingsFile_OpenAgainOverModule(const std::function<bool()>& readModule);
// COPY filled the New column: after a READ since the Open, from a
// module's values, so nothing is left to take from the module.
void SettingsFile_NoteCopied();
// No file noted, no module read (start values).
void SettingsFile_ForgetOpened();
