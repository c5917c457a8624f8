// The Help documents and Re-Flash entries of the main window
// (menu_commands.h).
//
// Documents, by entry:
//
//   id     DIALOG CAPTION                   FOLDER
//   0xEE   "Open ECM Pinout Diagram File"   gPinOutFolder
//   0xED   "Open Quick Start Guide File"    gQuickStartFolder
//   0xFA   "Open Version Info File"         gVersionInfoFolder
//
// Filter "pdf Files (*.pdf)", "Word Files (*.doc)", "All Files (*.*)"; the
// name starts empty. A chosen name must end in "pdf" or "doc" (any case);
// Sys_ShellOpen's result of 32 or less is a failure, shown with its number.
#include "app/menu_commands.h"

#include <cctype>
#include <string>

#include "app/app_state.h"
#include "app/main_window_ids.h"
#include "foundation/format_mask.h"
#include "foundation/program_folders.h"
#include "link/link_state.h"
#include "link/link_transact.h"
#include "platform/sys/folders.h"
#include "platform/sys/message_box.h"
#include "platform/sys/shell.h"
#include "platform/ui/ui_file_dialog.h"
#include "security/module_reflash.h"
#include "security/prog_downgrade.h"
#include "security/prog_reflash.h"
#include "security/reflash_files.h"
#include "security/screen_fonts.h"

namespace {

struct DocumentEntry {
  int id;
  const char* caption;
  const std::string* folder;
};
const DocumentEntry kDocuments[] = {
    {IDM_PinoutDiagrams, "Open ECM Pinout Diagram File", &gPinOutFolder},
    {IDM_QuickStartGuides, "Open Quick Start Guide File", &gQuickStartFolder},
    {IDM_VersionInfo, "Open Version Info File", &gVersionInfoFolder},
};
const char* const kDocumentFilter = "pdf Files (*.pdf)|*.pdf|Word Files (*.doc)|*.doc|All Files (*.*)|*.*||";

std::string LowerEnd(const std::string& name) {
  std::string end = name.size() < 3 ? name : name.substr(name.size() - 3);
  for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return end;
}

void Error(const std::string& text) { Msg_Box(text, " ", MsgBox_IconError); }

// The re-flash screens make their fonts from the shell's font table of the
// screen size in use.
UiFont ShellFont(int entry) {
  if (entry < 1 || entry > 9) entry = 1;
  return UiFont{"Arial", FontTable[entry].Points, FontTable[entry].Bold != 0};
}

}  // namespace

void Main_OpenDocument(UiHandle dlg, int id) {
  const DocumentEntry* doc = nullptr;
  for (const DocumentEntry& d : kDocuments)
    if (d.id == id) doc = &d;
  if (doc == nullptr) return;
  UiFileDialogSpec spec;
  spec.title = doc->caption;
  spec.filter = kDocumentFilter;
  spec.filterIndex = 1;
  spec.defaultExt = "pdf";
  spec.initialDir = Sys_NativePath(*doc->folder);
  std::string name;
  if (!Ui_FileOpenDialog(dlg, name, spec)) return;
  const std::string::size_type nul = name.find('\0');
  if (nul != std::string::npos) name.resize(nul);
  const std::string end = LowerEnd(name);
  if (end != "pdf" && end != "doc") {
    Error("The selected file MUST have .pdf or .doc extension - " + name);
    return;
  }
  const int result = Sys_ShellOpen(name);
  if (result > 32) return;
  Error(std::string(end == "pdf" ? "The selected file failed to open pdf viewer - "
                                 : "The selected file failed to open MS Word - ") +
        " " + std::to_string(result));
}

void Main_DowngradeCorvan(UiHandle dlg) { Corvan_DowngradeCommand(dlg); }

void Main_ReflashEcm(UiHandle dlg) {
  ReflashFiles_LoadModules();
  Security_SetFontSource(ShellFont);
  ModuleReflash_Dialog(dlg);
}

void Main_ReflashCorvan(UiHandle dlg) {
  Security_SetFontSource(ShellFont);
  ProgReflash_Dialog(dlg);
  if (gProgReflashOk != 1) return;
  gProgFwUpdated = 1;
  Link_ShowVersionLabel("WHQL - Version " + Format_Mask(gProgramVersionMajor, "##") + "." +
                        Format_Mask(gProgramVersionMinor, "00") + "." + Format_Mask(gProgramVersionBuild, "00"));
}
