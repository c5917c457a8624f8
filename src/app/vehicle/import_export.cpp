// The "Import/Export Settings" screen (import_export.h).
#include "app/vehicle/import_export.h"

#include <cctype>

#include "app/vehicle/settings_tree.h"
#include "app/vehicle/vehicle_lists.h"
#include "app/vehicle/vehicle_screens.h"
#include "foundation/program_folders.h"
#include "foundation/text_file_dialogs.h"
#include "platform/sys/file_ops.h"
#include "platform/sys/folders.h"
#include "platform/sys/message_box.h"
#include "platform/ui/ui_file_dialog.h"

// Runs a modal screen that brings settings files into the current version's folders, one file at a
// time, from an older version's folder or as a whole tree, and copies the tree out. The radio
// buttons set ImpExpKind, which decides the visible group list and the target of Import File. The
// import actions change files first; Refresh then rebuilds the shared names and flags and shows
// them. Groups count from 1 in gGroupList while list view rows count from 0, so row numbers are
// shifted on the way in and out.
int32_t ImpExpKind = 0;

namespace {

constexpr uint32_t kList = UiS_TabStop | UiS_Border | UiS_GridLines | UiS_FullRow | UiS_ShowSelAlways;
constexpr uint32_t kRadio = UiS_TabStop;
// The same heights as radio buttons 3 to 7, so each status row lines up with its kind: row 0 (250)
// with kind 3, row 4 (315) with kind 7.
constexpr int kRowY[5] = {250, 263, 276, 295, 315};

// Each ID is a base plus r, which lets ShowLabels reach the rows in a loop. The version, date and
// status texts are placeholders that it replaces.
#define STATUS_ROW(r, name, file)                                                                        \
  {IDC_IMPEXP_Name0 + (r), UiKind_Label, 0, name, 120, kRowY[r], 100, 10, 1, PageColors_Page},            \
      {IDC_IMPEXP_Version0 + (r), UiKind_Label, 0, "Vers.:  288.288.288.288", 225, kRowY[r], 106, 10, 1, \
       PageColors_Page},                                                                                 \
      {IDC_IMPEXP_Date0 + (r), UiKind_Label, 0, "88-88-8888", 335, kRowY[r], 60, 10, 1, PageColors_Page}, \
      {IDC_IMPEXP_File0 + (r), UiKind_Label, 0, file, 400, kRowY[r], 98, 10, 1, PageColors_Page},         \
      {IDC_IMPEXP_Status0 + (r), UiKind_Label, 0, "File Missing", 500, kRowY[r], 60, 10, 5, PageColors_Page}

// Both group lists take the same rectangle, so only one may be visible at a time. The kind
// buttons' IDs must stay consecutive, as the handler gets the kind by subtracting
// IDC_IMPEXP_Kind0.
const PageControl kControls[] = {
    {IDC_IMPEXP_Title, UiKind_Label, UiS_Center, "Import/Export Settings", 0, 0, 580, 14, 6, PageColors_RedOnWhite},
    {0x702, UiKind_Rect, 0, "", 0, 0, 3, 380},
    {0x703, UiKind_Rect, 0, "", 577, 0, 3, 380},
    {0x704, UiKind_Rect, 0, "", 0, 350, 580, 30},
    {IDC_IMPEXP_Kind0 + 0, UiKind_Radio, kRadio | UiS_Group, "No Selection", 5, 80, 90, 10, 1, PageColors_Page},
    {IDC_IMPEXP_Kind0 + 1, UiKind_Radio, kRadio, "CheckList File", 5, 105, 90, 10, 1, PageColors_Page},
    {IDC_IMPEXP_Kind0 + 2, UiKind_Radio, kRadio, "Ardo1 Settings", 5, 130, 90, 10, 1, PageColors_Page},
    {IDC_IMPEXP_Kind0 + 3, UiKind_Radio, kRadio, "BigQuill Settings", 5, 250, 100, 10, 1, PageColors_Page},
    {IDC_IMPEXP_Kind0 + 4, UiKind_Radio, kRadio, "BigQuill RFID Card File", 5, 263, 100, 10, 1, PageColors_Page},
    {IDC_IMPEXP_Kind0 + 5, UiKind_Radio, kRadio, "BigQuill Password File", 5, 276, 100, 10, 1, PageColors_Page},
    {IDC_IMPEXP_Kind0 + 6, UiKind_Radio, kRadio, "QuillMini Settings", 5, 295, 100, 10, 1, PageColors_Page},
    {IDC_IMPEXP_Kind0 + 7, UiKind_Radio, kRadio, "QuillZone Settings", 5, 315, 100, 10, 1, PageColors_Page},
    {IDC_IMPEXP_ListHeading, UiKind_Label, UiS_Center, "Check List/Ardo1 Settings Files", 95, 25, 475, 10, 5},
    {IDC_IMPEXP_ListFrame, UiKind_Frame, 0, "", 95, 25, 475, 190},
    {IDC_IMPEXP_ChkLstList, UiKind_ListView, kList, "", 105, 45, 455, 160, 1},
    {IDC_IMPEXP_ArdoList, UiKind_ListView, kList, "", 105, 45, 455, 160, 1},
    {IDC_IMPEXP_StatusHeading, UiKind_Label, UiS_Center, "File Status", 110, 225, 455, 10, 5},
    {IDC_IMPEXP_StatusFrame, UiKind_Frame, 0, "", 110, 225, 455, 110},
    STATUS_ROW(0, "BigQuill Settings", "BigQuill_Setngs.txt"),
    STATUS_ROW(1, "BigQuill RFID Cards", "BigQuill_RFID_Cards.txt"),
    STATUS_ROW(2, "BigQuill Passwords", "BigQuill_Passwords.txt"),
    STATUS_ROW(3, "QuillMini Settings", "QuillMini_Setngs.txt"),
    STATUS_ROW(4, "QuillZone Settings", "QuillZone_Setngs.txt"),
    {IDC_IMPEXP_ImportFile, UiKind_Button, kPageS_Button, "Import File", 10, 355, 70, 20, 2},
    {IDC_IMPEXP_CopyFiles, UiKind_Button, kPageS_Button, "Copy Files", 90, 355, 70, 20, 2},
    {IDC_IMPEXP_ImportAll, UiKind_Button, kPageS_Button, "Import All", 225, 355, 70, 20, 2},
    {IDC_IMPEXP_ExportAll, UiKind_Button, kPageS_Button, "Export All", 305, 355, 70, 20, 2},
    {IDC_IMPEXP_Exit, UiKind_Button, kPageS_Button, "Exit", 500, 355, 70, 20, 2},
};
#undef STATUS_ROW

const UiDialogDef kDlg = {"Import/Export Settings", 0, 0, 580, 380,
                          UiD_Caption | UiD_SysMenu | UiD_Center | UiD_ModalFrame, nullptr, 0};

const char* const kDocuments = "c:\\users\\public\\documents\\";
const char* const kImportAllError = "Import All Error";

// The order must match the STATUS_ROW entries, since ShowLabels uses one index for flag and
// labels. Pointers let each call read the flags as they stand then.
int32_t* const kStatusFlags[5] = {&gSetngsOk_BigQuill, &gSetngsOk_BigQuillCards, &gSetngsOk_BigQuillPasswords,
                                  &gSetngsOk_QuillMini, &gSetngsOk_QuillZone};

// Worked out on each call, so the folder follows gSetngsVersion when that changes.
std::string CurrentVersionFolder() { return SetngsVersion_Folder(gEcmsFolder, gSetngsVersion); }

// The 1-based selected row of a list, 0 when none.
int32_t SelectedRow(UiHandle dlg, int list) {
  const std::vector<int> rows = Ui_LvSelectedRows(dlg, list);
  // The shift by one makes the result an index into gGroupList; if several rows are selected, the
  // first one returned counts.
  return rows.empty() ? 0 : rows.front() + 1;
}

// The five rows share one version text and date; only the status differs. A flag with a value
// other than 1 shows as missing.
void ShowLabels(UiHandle dlg) {
  for (int r = 0; r < 5; ++r) {
    Ui_SetText(dlg, IDC_IMPEXP_Version0 + r, gSetngsVersionText);
    Ui_SetText(dlg, IDC_IMPEXP_Date0 + r, gSetngsVersionDate);
    const bool ok = *kStatusFlags[r] == 1;
    Ui_SetText(dlg, IDC_IMPEXP_Status0 + r, ok ? "File OK" : "File Missing");
    Ui_SetColors(dlg, IDC_IMPEXP_Status0 + r, kPageGrey, ok ? Ui_Rgb(60, 179, 113) : Ui_Rgb(255, 0, 0));
  }
}

// ImpExp_ShowStatus only reads shared values and does not look at the disk, so the names must be
// rebuilt before it runs.
void Refresh(UiHandle dlg) {
  SetngsFiles_BuildNames(gGroupCount, gEcmsFolder);
  ImpExp_ShowStatus(dlg);
  Ui_Redraw(dlg);
}

// The destination of Import File, "" when there is none; row gets the
// selected row of kinds 1 and 2.
std::string Destination(UiHandle dlg, int& list, int32_t& row) {
  const std::string v = CurrentVersionFolder();
  // Kinds 3 to 7 get the Ardo list here too, but their row stays 0, which keeps ImportFile from
  // selecting anything in it.
  list = ImpExpKind == 1 ? IDC_IMPEXP_ChkLstList : IDC_IMPEXP_ArdoList;
  row = ImpExpKind == 1 || ImpExpKind == 2 ? SelectedRow(dlg, list) : 0;
  // The count and the vector are separate, so both limit the index: with a count of 5 and a vector
  // of 4 elements, row 4 is refused.
  const bool rowOk = row >= 1 && row <= gGroupCount && static_cast<size_t>(row) < gGroupList.size();
  switch (ImpExpKind) {
    // Check list files share the BigQuill folder with kinds 3 to 5. The file name comes from the
    // group's number, not from its row.
    case 1: return rowOk ? v + "\\BigQuill_Setngs_Files\\" + SetngsFile_ChkLstName(gGroupList[row].GroupNo) : "";
    case 2: return rowOk ? v + "\\Ardo1_Setngs_Files\\" + SetngsFile_ArdoName(gGroupList[row].GroupNo) : "";
    case 3: return v + "\\BigQuill_Setngs_Files\\BigQuill_Setngs.txt";
    case 4: return v + "\\BigQuill_Setngs_Files\\BigQuill_RFID_Cards.txt";
    case 5: return v + "\\BigQuill_Setngs_Files\\BigQuill_Passwords.txt";
    case 6: return v + "\\QuillMini_Setngs_Files\\QuillMini_Setngs.txt";
    case 7: return v + "\\QuillZone_Setngs_Files\\QuillZone_Setngs.txt";
    default: return "";
  }
}

// The destination is settled before the file dialog opens, so a missing kind or row is reported
// before the user looks for a file. Cancelling the dialog leaves everything unchanged.
void ImportFile(UiHandle dlg) {
  int list = 0;
  int32_t row = 0;
  const std::string dest = Destination(dlg, list, row);
  if (dest.empty()) {
    Msg_Box("Please select a destination file", "Destination File Missing", MsgBox_IconExclamation);
    return;
  }
  std::string src;
  if (TextFile_OpenDialog(dlg, src, "Open File") == 0) return;
  // The length test keeps size() - 3 from wrapping round on a shorter path, where substr would
  // throw.
  std::string end = src.size() >= 3 ? src.substr(src.size() - 3) : src;
  // tolower needs a value in the range of unsigned char, and a plain char can be negative for
  // letters outside ASCII.
  for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (end != "txt") {
    Msg_Box("Selected File MUST have .txt extension - " + src, "File Type Error", MsgBox_IconError);
    return;
  }
  if (!Sys_CopyFile(src, dest))
    Msg_Box(TreeFailure{"copy", src, Sys_NativePath(dest)}.Text() + ". The settings files are as they were.",
            "Import File Error", MsgBox_IconError);
  // Runs after a failed copy as well, so the screen is brought up to date either way.
  Refresh(dlg);
  // Refresh cleared and refilled the lists, which drops the selection, so the row is selected
  // again, shifted back to count from 0.
  if (row > 0) {
    Ui_LvSelect(dlg, list, row - 1, true);
    Ui_LvEnsureVisible(dlg, list, row - 1);
    Ui_SetFocus(dlg, list);
  }
}

// "\" for either separator, no separator at the end.
std::string Backslashed(std::string p) {
  // Separators are unified first so that the trim below also catches a trailing "/": "C:/Data/"
  // becomes "C:\Data". A lone "\" is kept.
  for (char& c : p)
    if (c == '/') c = '\\';
  while (p.size() > 1 && p.back() == '\\') p.pop_back();
  return p;
}

// The length test must come first, because the unsigned difference would wrap round when s is the
// shorter one.
bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

void CopyFiles(UiHandle dlg) {
  // S is both the folder the dialog starts from and the one it hands back.
  std::string S = Sys_NativePath(SetngsVersion_Folder(gEcmsFolder, gSetngsVersionPrev));
  if (!Ui_FolderDialog(dlg, S, "Open Previous Settings Folder ...\\ECMs_n_n_n_n")) {
    Msg_Box("No Folder Selected", "Folder Selection", MsgBox_IconExclamation);
    return;
  }
  const std::string s = Backslashed(S);
  // The parent of the chosen folder decides: for "D:\Vehicles\ECMs\ECMs_1_2_3_4" the part before
  // the last backslash ends with "Vehicles\ECMs" and passes. The comparison is case-sensitive, and
  // a path without a backslash is refused.
  const size_t cut = s.rfind('\\');
  if (cut == std::string::npos || !EndsWith(s.substr(0, cut), "Vehicles\\ECMs")) {
    Msg_Box("Invalid Folder Selected", "Wrong Folder", MsgBox_IconError);
    return;
  }
  // The folder goes on as the dialog gave it; the form with unified separators served only the
  // check.
  const TreeFailure fail = SettingsTree_CopyFamilies(S, CurrentVersionFolder());
  if (fail.failed())
    Msg_Box(fail.Text() + ". Copy Files stopped there; the files copied before it are in place.", "Copy Files Error",
            MsgBox_IconError);
  // Needed after a failure too, since files copied before the stop remain in place.
  Refresh(dlg);
}

// The order matters: confirm, choose, check the source, recover, back up, replace, reload. Each
// step returns on refusal or failure, so the replacement is reached only after an accepted source
// and a completed backup.
void ImportAll(UiHandle dlg) {
  if (Msg_Box("This operation will REPLACE ALL existing settings files. Are you sure you want to proceed?",
              "Import All Files Warning", MsgBox_YesNo | MsgBox_IconExclamation) != MsgBox_IdYes)
    return;
  std::string S = Sys_NativePath(kDocuments);
  if (!Ui_FolderDialog(dlg, S, "Open 'Vehicles' Folder to Import from")) return;
  S = Backslashed(S);
  // An empty text means the folder is accepted. The check comes before the backup, so a wrong
  // choice ends here.
  const std::string refusal = ImportAll_Refusal(S);
  if (!refusal.empty()) {
    Msg_Box(refusal, kImportAllError, MsgBox_IconError);
    return;
  }
  // Comes before the backup, so the backup is taken from the tree as the recovery leaves it.
  ImportAll_RecoverSwap();
  std::string backup;
  // The backup's path comes back through the argument and is named in the failure message.
  TreeFailure fail = SettingsBackup_Run(backup);
  if (fail.failed()) {
    Msg_Box("The backup to " + Sys_NativePath(backup) + " failed: " + fail.Text() +
                ". Nothing was imported; the settings files are as they were.",
            kImportAllError, MsgBox_IconError);
    return;
  }
  fail = ImportAll_Replace(S);
  if (fail.failed()) {
    Msg_Box(fail.Text() + ". Nothing was imported; the settings files are as they were.", kImportAllError,
            MsgBox_IconError);
    return;
  }
  // The lists and the version come from the data folder's tree, now a copy
  // of the source: the source is never written.
  gVersFilePath = VehLists_Load(gVersFilePath, gVehiclesFolder, gEcmsFolder);
  gVehListsReloaded = 1;
  // Comes after the load, which can bring in another version, and before Refresh, which puts the
  // version text and date on the status rows.
  SetngsVersion_BuildLabels();
  Refresh(dlg);
  Msg_Box("Import All Settings Files Complete", "Import ALL Complete", MsgBox_IconInformation);
}

void ExportAll(UiHandle dlg) {
  std::string E = Sys_NativePath(kDocuments);
  if (!Ui_FolderDialog(dlg, E, "Open/Create Folder to Export to")) return;
  // A target inside the tree being exported would make the copy part of its own source.
  if (Sys_PathWithin(E, gVehiclesFolder)) {
    Msg_Box("Please choose a folder outside the program's own 'Vehicles' folder: " + E, "Export All Error",
            MsgBox_IconError);
    return;
  }
  // The program's own files are only read here, so no Refresh follows. Success shows no message.
  const TreeFailure fail = SettingsTree_Copy(E);
  if (fail.failed())
    Msg_Box(fail.Text() + ". Export All stopped there.", "Export All Error", MsgBox_IconError);
}

// Kinds 1 and 2 swap the two lists. The other kinds leave the last one showing, so going from 2 to
// 3 keeps the Ardo list on the screen.
void ChooseKind(UiHandle dlg, int32_t kind) {
  ImpExpKind = kind;
  if (kind == 1 || kind == 2) {
    Ui_Show(dlg, IDC_IMPEXP_ChkLstList, kind == 1);
    Ui_Show(dlg, IDC_IMPEXP_ArdoList, kind == 2);
  }
}

intptr_t ImpExp_ScreenCB(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Init) {
    // The check list's list stays visible at the start although kind 0 is set, so Import File asks
    // for a destination until a kind is chosen.
    Ui_Show(dlg, IDC_IMPEXP_ArdoList, false);
    Ui_SetCheck(dlg, IDC_IMPEXP_Kind0, true);
    ImpExpKind = 0;
    ShowLabels(dlg);
  } else if (ev.msg == UiMsg_Command && ev.code == UiCode_Clicked) {
    if (ev.id >= IDC_IMPEXP_Kind0 && ev.id <= IDC_IMPEXP_Kind0 + 7) ChooseKind(dlg, ev.id - IDC_IMPEXP_Kind0);
    switch (ev.id) {
      case IDC_IMPEXP_ImportFile: ImportFile(dlg); break;
      case IDC_IMPEXP_CopyFiles: CopyFiles(dlg); break;
      case IDC_IMPEXP_ImportAll: ImportAll(dlg); break;
      case IDC_IMPEXP_ExportAll: ExportAll(dlg); break;
      case IDC_IMPEXP_Exit:
      case 2: Ui_EndDialog(dlg, 0); break;
      default: break;
    }
  } else if (ev.msg == UiMsg_Command && ev.id == 2) {
    // Reached when command 2 arrives with a code other than a click, so it closes the screen in
    // that case as well.
    Ui_EndDialog(dlg, 0);
  }
  return 0;
}

}  // namespace

void ImpExp_FillGroupList(UiHandle dlg, int list, int32_t count) {
  Ui_LvAddStyle(dlg, list, UiS_FullRow | UiS_GridLines);
  Ui_LvClear(dlg, list);
  // Clearing the rows leaves the columns, so they are added on the first fill only; otherwise each
  // Refresh would add six more.
  if (Ui_LvColumnCount(dlg, list) == 0) {
    Ui_LvAddColumn(dlg, list, " ", 0, UiAlign_Center);
    Ui_LvAddColumn(dlg, list, "Vehicle Group No", 0, UiAlign_Right);
    Ui_LvAddColumn(dlg, list, "Vehicle Model", 0);
    Ui_LvAddColumn(dlg, list, "Description", 0);
    Ui_LvAddColumn(dlg, list, "File", 0);
    Ui_LvAddColumn(dlg, list, "File Status", 0);
  }
  const bool chkLst = list == IDC_IMPEXP_ChkLstList;
  // Element 0 of gGroupList is skipped. The size test guards against a count larger than the
  // vector.
  for (int32_t i = 1; i <= count && static_cast<size_t>(i) < gGroupList.size(); ++i) {
    const GroupRec& g = gGroupList[static_cast<size_t>(i)];
    // The flags vector can be shorter than the group list; a group beyond its end gets default
    // flags instead of a read out of range.
    const GroupFileFlags flags =
        static_cast<size_t>(i) < gGroupFileFlags.size() ? gGroupFileFlags[static_cast<size_t>(i)] : GroupFileFlags{};
    // Group 1 goes to row 0. The cells use the row number the insert returns.
    const int row = Ui_LvInsertRow(dlg, list, i - 1, " ");
    Ui_LvSetCell(dlg, list, row, 1, std::to_string(g.GroupNo));
    Ui_LvSetCell(dlg, list, row, 2, g.VehModel);
    Ui_LvSetCell(dlg, list, row, 3, g.Description);
    Ui_LvSetCell(dlg, list, row, 4, chkLst ? SetngsFile_ChkLstName(g.GroupNo) : SetngsFile_ArdoName(g.GroupNo));
    Ui_LvSetCell(dlg, list, row, 5, (chkLst ? flags.ChkLstOk : flags.ArdoSetngsOk) == 1 ? "OK" : "File Missing");
  }
  // The columns are created with width 0 and sized only now, when the rows are in.
  for (int c = 0; c < 6; ++c) Ui_LvAutoSizeColumn(dlg, list, c, true);
}

void ImpExp_ShowStatus(UiHandle dlg) {
  ShowLabels(dlg);
  ImpExp_FillGroupList(dlg, IDC_IMPEXP_ChkLstList, gGroupCount);
  ImpExp_FillGroupList(dlg, IDC_IMPEXP_ArdoList, gGroupCount);
}

int32_t ImpExp_Screen(UiHandle owner) {
  UiHandle dlg = VehScreen_Build(owner, kDlg, ImpExp_ScreenCB, kControls, std::size(kControls),
                                 {IDC_IMPEXP_ListHeading, IDC_IMPEXP_StatusHeading});
  for (int id : {0x702, 0x703, 0x704}) Ui_SetColors(dlg, id, kPageWhite, UiColor_Default);
  // The lists are filled before the modal run. The file flags are not rebuilt here, so the screen
  // opens with those of the last SetngsFiles_BuildNames.
  ImpExp_FillGroupList(dlg, IDC_IMPEXP_ChkLstList, gGroupCount);
  ImpExp_FillGroupList(dlg, IDC_IMPEXP_ArdoList, gGroupCount);
  Ui_DialogModal(dlg);
  return 0;
}
