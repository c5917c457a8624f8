// The File menu's commands (file_commands.h).
//
// Open (0xC9): open dialog "Open File" on gSettingsFilePath; a name whose
//   last three characters are not "txt" in any case is refused; the file is
//   read in mode 0; then the last path, the caption and the Current pages.
// Reopen (0xCE): the same for gLastSettingsPath, without a dialog.
// "Open_Speed1_File" (0xE8): only with speed-control data in memory (both
//   wide-open pedal voltages non-zero); open dialog "Open Speed 1 File" on
//   gSpeedFilePath, the file read in mode 2, the speed-set choice, the sets
//   taken, the speed-control page and its limits refreshed.
// Save (0xCA): in place when the settings have a file name already (the
//   last three characters exactly "txt"), else the save dialog loop.
// Save As (0xCB): the save dialog loop: dialog, "Replace Existing File ?"
//   for a file that exists (No asks again), the "txt" test (asks again), the
//   write (a failure asks again), until a file is written or the user
//   cancels.
// Each write sets the save count of the New accountability record first:
// 1 for a name just chosen, one more for a save in place.
//
// Every path here is the user's (a dialog's answer, or the recent file that
// one named): it is used as it stands, so a "\" is part of a name and
// "Truck.txt" is never an existing "truck.txt" (SysPath_AsTyped).
//
// A file that was not read (the reader said why) leaves gSettingsFilePath,
// the last path and the caption as they were, so a later Save never writes
// over a file that failed to open. Writes go through SettingsFile_Save: the
// old file is replaced only by a complete new one.
#include "app/file_commands.h"

#include <cctype>

#include "app/app_state.h"
#include "app/main_commands.h"
#include "app/main_menu.h"
#include "app/main_window.h"
#include "app/pages/speed_page.h"
#include "screens/features/speed_limit_screens.h"
#include "commands/module_roads.h"
#include "foundation/text_file_dialogs.h"
#include "link/module_identity.h"
#include "platform/sys/folders.h"
#include "platform/sys/message_box.h"
#include "screens/speed_config/speed_copy.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/files/settings_file.h"
#include "settings/idle_page_kind.h"
#include "settings/limit_table.h"
#include "settings/shared_inputs.h"
#include "settings/speed_set_import.h"
#include "settings/validate.h"

std::string gSpeedFilePath;

namespace {

const char* const kMustBeTxt = "Selected File MUST have .txt extension - ";

std::string LastThree(const std::string& path) { return path.size() < 3 ? path : path.substr(path.size() - 3); }

bool EndsInTxtAnyCase(const std::string& path) {
  std::string end = LastThree(path);
  for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return end == "txt";
}

void RefuseExtension(const std::string& path) { Msg_Box(kMustBeTxt + path, " ", MsgBox_IconError); }

void Call(void (*f)()) {
  if (f != nullptr) f();
}

// Reads path into the Current settings; on success it becomes the file in
// hand and the last file, and the pages show what was read.
bool OpenSettingsFile(UiHandle dlg, const std::string& path, const std::string& pathBefore) {
  if (!SettingsFile_Open(path, 0, SysPath_AsTyped)) {
    gSettingsFilePath = pathBefore;
    return false;
  }
  gSettingsFilePath = path;
  gLastSettingsPath = path;
  Main_ShowFileName(dlg);
  Main_RefreshCurrentPages(dlg);
  return true;
}

// Writes the New settings to gSettingsFilePath; true when it was written.
// The accountability record counts the saves under the file's name: 1 when
// the user has just chosen the name (nameChosen), one more for each save to
// the same file, at most 65,535 (a 16-bit count that wrapped would say the
// settings were never saved). A write that fails leaves the count as it was.
bool FileWriteSettingsFile(UiHandle dlg, bool nameChosen) {
  const uint16_t countBefore = gArdoAccntbltyNew.SaveCount;
  if (nameChosen) {
    gArdoAccntbltyNew.SaveCount = 1;
  } else if (countBefore < 0xFFFF) {
    gArdoAccntbltyNew.SaveCount = static_cast<uint16_t>(countBefore + 1);
  }
  if (!SettingsFile_Save(gSettingsFilePath, SysPath_AsTyped)) {
    gArdoAccntbltyNew.SaveCount = countBefore;
    return false;
  }
  gLastSettingsPath = gSettingsFilePath;
  Main_ShowFileName(dlg);
  return true;
}

void SaveDialogLoop(UiHandle dlg) {
  for (;;) {
    if (TextFile_SaveDialog(dlg, gSettingsFilePath) == 0) return;
    if (Sys_FileExists(gSettingsFilePath, SysPath_AsTyped) &&
        Msg_Box("Replace Existing File ?", " ", MsgBox_YesNo | MsgBox_IconExclamation) == MsgBox_IdNo)
      continue;
    if (LastThree(gSettingsFilePath) != "txt") {
      RefuseExtension(gSettingsFilePath);
      continue;
    }
    if (FileWriteSettingsFile(dlg, true)) return;
    // Settings never acquired are refused whatever the name: asking for
    // another one would not help (the writer has said so).
    if ((gProducts & kProductNoBlocks) != 0) return;
  }
}

}  // namespace

void Main_ShowFileName(UiHandle dlg) {
  Ui_SetCaption(dlg, MainWindow_Caption());
  Ui_MenuSetText(gMainMenu, IDM_LastFile, Menu_LastFileText(gLastSettingsPath));
}

void Main_RefreshCurrentPages(UiHandle) {
  const RoadScreens& s = Main_RoadScreens();
  gPagesShowing |= kPagesShowCurrent;
  Call(s.MainPage1_Show);
  Call(s.TabPage_Switch);
  Call(s.CurSet_Show_SpeedCtrl);
  Call(s.MainTab3_Select_Variant);
  Call(s.ShutDown_FormatValues);
  Call(s.MainTab4_Select_Variant);
  // The layout of the file's idle control, a retired one's too: the fillers
  // that run later (COPY) fill the layout its flags choose.
  s.IdleCtrl_Panel(IdleCtrl_PageKind() == IdlePage_InputParam ? 1 : 0);
  if (IdleCtrl_IsRetired()) {
    Msg_Box(kRetiredIdleCtrlText, " ", MsgBox_IconExclamation);
    return;
  }
  Call(s.CurSet_Show_IdleCtrl);
  Call(s.CurSet_Show_Speedometer);
  Call(s.CurSet_Show_VersionRf);
  // The Current RF-ID list view is filled by the receivers' own list code.
  Call(s.CurSet_Show_OptionFlags);
  // Lists imported before belong to the settings replaced: PROGRAM sends
  // none of them now.
  gAccessCardListPending = 0;
  gPasswordListPending = 0;
  gChecklistListPending = 0;
  Call(s.EcmTitle_Firmware);
  Call(s.Module_Description);
  Call(s.ShowPresentTab);
}

void Main_FileOpen(UiHandle dlg) {
  const std::string before = gSettingsFilePath;
  if (TextFile_OpenDialog(dlg, gSettingsFilePath, "Open File") == 0) return;
  if (!EndsInTxtAnyCase(gSettingsFilePath)) {
    RefuseExtension(gSettingsFilePath);
    return;
  }
  OpenSettingsFile(dlg, gSettingsFilePath, before);
}

void Main_FileReopenLast(UiHandle dlg) {
  if (gLastSettingsPath.empty()) return;
  OpenSettingsFile(dlg, gLastSettingsPath, gSettingsFilePath);
}

void Main_FileOpenSpeed1(UiHandle dlg) {
  if (gSpeedFilePath.empty()) gSpeedFilePath = gSettingsFilePath;
  gSpeedFileImport.gSpeedFile_DataLoaded = gWOTApps1V != 0 && gWOTApps2V != 0 ? 1 : 0;
  if (gSpeedFileImport.gSpeedFile_DataLoaded == 0) {
    Msg_Box("Data not loaded into Corvan", " ", MsgBox_IconError);
    return;
  }
  if (TextFile_OpenDialog(dlg, gSpeedFilePath, "Open Speed 1 File") == 0) return;
  if (!EndsInTxtAnyCase(gSpeedFilePath)) {
    RefuseExtension(gSpeedFilePath);
    return;
  }
  // A speed file that was not read leaves nothing to take (the reader has
  // said why): its values would be an earlier file's.
  if (!SettingsFile_Open(gSpeedFilePath, 2, SysPath_AsTyped)) return;
  SpeedCopy_Screen(dlg);
  SpeedFile_TakeChosenSets();
  CurSet_Show_SpeedCtrl(Main_Page(2));
  ArdoSpd34_Refresh(dlg);
  ArdoSpd56_Refresh(dlg);
  Limits_Init(0);
  NewSet_Show_SpeedCtrl(Main_Page(2));
}

void Main_FileSave(UiHandle dlg) {
  if (gSettingsFilePath == gCaptionFileName) {
    SaveDialogLoop(dlg);
    return;
  }
  if (LastThree(gSettingsFilePath) != "txt") {
    RefuseExtension(gSettingsFilePath);
    return;
  }
  FileWriteSettingsFile(dlg, false);
}

void Main_FileSaveAs(UiHandle dlg) { SaveDialogLoop(dlg); }
