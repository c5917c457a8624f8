// The general open-file dialog over the toolkit's file dialogs (see
// open_file_dialog.h).
#include "foundation/open_file_dialog.h"

#include <vector>

#include "platform/ui/ui_file_dialog.h"

namespace {

// Splits a full path at its last folder separator ("\" or "/"): the folder
// without the separator (the separator itself for a root) and the name.
void SplitPath(const std::string& path, std::string& folder, std::string& name) {
  std::string::size_type cut = path.find_last_of("\\/");
  if (cut == std::string::npos) {
    folder.clear();
    name = path;
    return;
  }
  folder = path.substr(0, cut == 0 ? 1 : cut);
  name = path.substr(cut + 1);
}

}  // namespace

int32_t OpenFileDialog(UiHandle owner, const std::string& caption, std::string& fileName,
                       const std::string& initialFolder, const std::string& filter,
                       const std::string& defaultExt, uint32_t& flags) {
  UiFileDialogSpec spec;
  spec.title = caption;
  // The toolkit's filter text ends in "||"; ours in a single "|".
  spec.filter = filter.empty() ? std::string() : filter + "|";
  spec.filterIndex = 1;
  spec.defaultExt = defaultExt.substr(0, 3);
  spec.initialDir = initialFolder;
  if (flags & kOfn_AllowMultiSelect) {
    std::vector<std::string> paths;
    if (!Ui_FileOpenMultiDialog(owner, paths, spec) || paths.empty()) return 0;
    if (paths.size() == 1) {
      fileName = paths.front().substr(0, kOpenFileDialogMaxAnswer);
      return 1;
    }
    std::string folder, name;
    SplitPath(paths.front(), folder, name);
    std::string answer = folder;
    for (const std::string& p : paths) {
      std::string f, n;
      SplitPath(p, f, n);
      if (answer.size() + 1 + n.size() > kOpenFileDialogMaxAnswer) break;
      answer += '\0';
      answer += n;
    }
    fileName = answer;
    return 1;
  }
  std::string chosen = fileName;
  if (!Ui_FileOpenDialog(owner, chosen, spec)) return 0;
  std::string::size_type nul = chosen.find('\0');
  if (nul != std::string::npos) chosen.resize(nul);
  fileName = chosen;
  return 1;
}
