// The Help documents and Re-Flash entries of the main window
// (menu_commands.h).
//
// Documents, by entry:
//
//   id     DIALOG CAPTION                   FOLDER              ENDINGS
//   0xEE   "Open ECM Pinout Diagram File"   gPinOutFolder       pdf, doc
//   0xED   "Open Quick Start Guide File"    gQuickStartFolder   pdf, doc
//   0xFA   "Open Version Info File"         gVersionInfoFolder  pdf, doc
//   0xEF   "Open Vehicle_List File"         gVehiclesFolder     xls, xlsx
//
// The name starts empty; the ending is tested without regard to case.
// Sys_ShellOpen's result of 32 or less is a failure, shown with its number.
// The vehicle list's filter lists only ".xlsx" files under its Excel label;
// older ".xls" files are reached through "All Files".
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

enum class DocKind { PdfOrDoc, Excel };
struct DocumentEntry {
  int id;
  const char* caption;
  const std::string* folder;
  DocKind kind;
};
const DocumentEntry kDocuments[] = {
    {IDM_PinoutDiagrams, "Open ECM Pinout Diagram File", &gPinOutFolder, DocKind::PdfOrDoc},
    {IDM_QuickStartGuides, "Open Quick Start Guide File", &gQuickStartFolder, DocKind::PdfOrDoc},
    {IDM_VersionInfo, "Open Version Info File", &gVersionInfoFolder, DocKind::PdfOrDoc},
    {IDM_VehicleMgmt, "Open Vehicle_List File", &gVehiclesFolder, DocKind::Excel},
};
const char* const kDocumentFilter = "pdf Files (*.pdf)|*.pdf|Word Files (*.doc)|*.doc|All Files (*.*)|*.*||";
const char* const kExcelFilter = "Excel Files (*.xls)|*.xlsx|All Files (*.*)|*.*||";

// The last n characters of name, in lower case.
std::string LowerEnd(const std::string& name, size_t n) {
  std::string end = name.size() < n ? name : name.substr(name.size() - n);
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
  const bool excel = doc->kind == DocKind::Excel;
  UiFileDialogSpec spec;
  spec.title = doc->caption;
  spec.filter = excel ? kExcelFilter : kDocumentFilter;
  spec.filterIndex = 1;
  spec.defaultExt = excel ? "xls" : "pdf";
  spec.initialDir = Sys_NativePath(*doc->folder);
  std::string name;
  if (!Ui_FileOpenDialog(dlg, name, spec)) return;
  const std::string::size_type nul = name.find('\0');
  if (nul != std::string::npos) name.resize(nul);
  const std::string end = LowerEnd(name, 3);
  if (excel ? end != "xls" && LowerEnd(name, 4) != "xlsx" : end != "pdf" && end != "doc") {
    Error((excel ? "The selected file MUST have .xls, or  .xlsx extension - "
                 : "The selected file MUST have .pdf or .doc extension - ") +
          name);
    return;
  }
  const int result = Sys_ShellOpen(name);
  if (result > 32) return;
  const char* what = excel           ? "The selected file failed to open Excel - "
                     : end == "pdf" ? "The selected file failed to open pdf viewer - "
                                    : "The selected file failed to open MS Word - ";
  Error(std::string(what) + " " + std::to_string(result));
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
