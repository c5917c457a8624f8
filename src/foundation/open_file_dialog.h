// The general open-file dialog: caption, proposed name, start folder,
// filter, default extension and flags, with the answer in one text.
//
// The answer, for one file, is that file's full path. With
// kOfn_AllowMultiSelect and several files chosen it is the folder, then each
// chosen name preceded by one NUL character, with no NUL at the end
// ("/home/tech/certs" "\0" "a.pem" "\0" "b.der"). Callers take the files
// apart from that form.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/ui.h"

// Flag bits of the dialog (the platform's values).
constexpr uint32_t kOfn_AllowMultiSelect = 0x00000200;
constexpr uint32_t kOfn_Explorer = 0x00080000;

// The longest answer the dialog hands back, in characters.
constexpr size_t kOpenFileDialogMaxAnswer = 8192;

// Shows the dialog. filter: shown-text and pattern pairs, each part followed
// by "|" ("der Files (*.der)|*.der|All Files (*.*)|*.*|"); an empty
// initialFolder starts in the current folder; defaultExt (its first three
// characters) is added to a typed name without one. fileName: in, the name
// proposed; out, the answer above. flags come back as they went in. Returns
// non-zero when the user confirmed a choice, 0 on cancel (fileName is then
// unchanged). An answer longer than kOpenFileDialogMaxAnswer keeps only the
// names that fit.
int32_t OpenFileDialog(UiHandle owner, const std::string& caption, std::string& fileName,
                       const std::string& initialFolder, const std::string& filter,
                       const std::string& defaultExt, uint32_t& flags);
