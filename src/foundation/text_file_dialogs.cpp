// Text-file open and save dialogs over the toolkit's file dialogs.
#include "foundation/text_file_dialogs.h"

#include "platform/ui/ui_file_dialog.h"

const char* const kTextFileFilter = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||";
std::string gSaveFilePath;

namespace {

UiFileDialogSpec TextFileSpec(const std::string& title) {
  UiFileDialogSpec spec;
  spec.title = title;
  spec.filter = kTextFileFilter;
  spec.filterIndex = 1;
  spec.defaultExt = "txt";
  spec.initialDir.clear();  // the process's current folder
  return spec;
}

// The path the platform hands back ends at its first NUL character.
void CutAtNul(std::string& path) {
  std::string::size_type nul = path.find('\0');
  if (nul != std::string::npos) path.resize(nul);
}

}  // namespace

int32_t TextFile_OpenDialog(UiHandle owner, std::string& path, const std::string& title) {
  std::string chosen = path;
  if (!Ui_FileOpenDialog(owner, chosen, TextFileSpec(title))) return 0;
  CutAtNul(chosen);
  path = chosen;
  return 1;
}

int32_t TextFile_SaveDialog(UiHandle owner, std::string& path) {
  std::string chosen = path;
  if (!Ui_FileSaveDialog(owner, chosen, TextFileSpec("Save File As..."))) return 0;
  CutAtNul(chosen);
  path = chosen;
  return 1;
}
