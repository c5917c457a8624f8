// The settings version screen (settings_version.h).
#include "app/vehicle/settings_version.h"

#include <vector>

#include "app/vehicle/vehicle_lists.h"
#include "app/vehicle/vehicle_screens.h"
#include "app/vehicle/vehicle_text.h"
#include "foundation/number_reader.h"
#include "foundation/program_folders.h"
#include "foundation/real.h"
#include "foundation/text_file.h"
#include "platform/sys/file_ops.h"
#include "platform/sys/folders.h"
#include "platform/sys/message_box.h"

uint32_t gSetngsVersionNew = 0;
int32_t gSetngsLogRows = 0;
std::string gSetngsLogLastDate(10, ' ');
std::string gSetngsLogLastComment(60, ' ');

namespace {

// True while the log list covers the version controls; SwitchView flips it and opening the screen
// resets it.
bool gLogView = false;
// Set once a part was entered or incremented since the screen opened. gSetngsVersionNew outlives
// the dialog, so without this flag Apply could accept a number left from an earlier visit.
bool gNewEdited = false;
// The comment as it stood when its box last lost focus; Apply reads this and not the control.
std::string gNewComment;

// The boxes for the four parts of the new version.
constexpr uint32_t kBox = UiS_TabStop | UiS_Right | UiS_Border | UiS_AutoHScroll;
// Without UiS_TabStop, unlike the editable boxes.
constexpr uint32_t kReadOnly = UiS_ReadOnly | UiS_Border | UiS_AutoHScroll;

// The four part boxes need consecutive ids from IDC_SV_NewMajor on, most significant part first:
// ShowNewVersion and TakeNewPart work out the part from the id's offset.
const PageControl kSettingsVersionControls[] = {
    {IDC_SV_Title, UiKind_Label, UiS_Center, "Settings Version", 0, 0, 495, 14, 6, PageColors_RedOnWhite},
    {0x802, UiKind_Rect, 0, "", 0, 0, 3, 280},
    {0x803, UiKind_Rect, 0, "", 492, 0, 3, 280},
    {0x804, UiKind_Rect, 0, "", 0, 250, 495, 30},
    {IDC_SV_FrameTitle, UiKind_Label, UiS_Center, "Current Settings Version", 20, 35, 455, 10, 5},
    {IDC_SV_Frame, UiKind_Frame, 0, "", 20, 35, 455, 75},
    {IDC_SV_CurrentLabel, UiKind_Label, UiS_Right, "Current Version", 25, 67, 70, 10, 1, PageColors_Page},
    {IDC_SV_Current, UiKind_Edit, kReadOnly | UiS_Right, "", 100, 65, 90, 13, 1},
    {IDC_SV_CommentLabel, UiKind_Label, UiS_Right, "Comments", 200, 67, 45, 10, 1, PageColors_Page},
    {IDC_SV_Comment, UiKind_Edit, kReadOnly, "", 250, 65, 215, 13, 1},
    {IDC_SV_DateLabel, UiKind_Label, UiS_Right, "Date", 200, 82, 45, 10, 1, PageColors_Page},
    {IDC_SV_Date, UiKind_Edit, kReadOnly, "", 250, 80, 60, 13, 1},
    {IDC_SV_NewLabel, UiKind_Label, UiS_Right, "New Settings Ver.", 20, 137, 75, 10, 1, PageColors_Page},
    {IDC_SV_NewMajor + 0, UiKind_Edit, kBox, "", 100, 135, 40, 13, 1},
    {IDC_SV_NewMajor + 1, UiKind_Edit, kBox, "", 145, 135, 40, 13, 1},
    {IDC_SV_NewMajor + 2, UiKind_Edit, kBox, "", 190, 135, 40, 13, 1},
    {IDC_SV_NewMajor + 3, UiKind_Edit, kBox, "", 235, 135, 40, 13, 1},
    {IDC_SV_NewCommentLabel, UiKind_Label, UiS_Right, "Comments", 20, 152, 75, 10, 1, PageColors_Page},
    {IDC_SV_NewComment, UiKind_Edit, UiS_TabStop | UiS_Border | UiS_AutoHScroll, "", 100, 150, 215, 13, 1},
    {IDC_SV_Archive, UiKind_CheckBox, UiS_TabStop | UiS_Hidden, "Archive Settings Files", 20, 230, 130, 10, 1,
     PageColors_Page},
    {IDC_SV_Log, UiKind_ListView, UiS_Border | UiS_GridLines | UiS_FullRow | UiS_Hidden, "", 20, 25, 455, 215, 1},
    {IDC_SV_Incr, UiKind_Button, kPageS_Button, "Incr Version", 10, 255, 70, 20, 2},
    {IDC_SV_IncrArm, UiKind_CheckBox, UiS_TabStop, "Increment Settings Version", 90, 260, 130, 10, 1,
     PageColors_White},
    {IDC_SV_Apply, UiKind_Button, kPageS_Button, "Apply Version", 220, 255, 70, 20, 2},
    {IDC_SV_LogButton, UiKind_Button, kPageS_Button, "Version Log", 330, 255, 70, 20, 2},
    {IDC_SV_Exit, UiKind_Button, kPageS_Button, "Exit", 415, 255, 70, 20, 2},
};

const UiDialogDef kSettingsVersionDlg = {"Settings Version", 0, 0, 495, 280, UiD_Caption | UiD_SysMenu | UiD_Center | UiD_ModalFrame,
                          nullptr, 0};

// The controls of the version view that the log view hides.
const int kVersionView[] = {IDC_SV_Frame,         IDC_SV_FrameTitle,      IDC_SV_CurrentLabel,    IDC_SV_Current,
                            IDC_SV_CommentLabel,  IDC_SV_Comment,         IDC_SV_DateLabel,       IDC_SV_Date,
                            IDC_SV_NewLabel,      IDC_SV_NewMajor,        IDC_SV_NewMajor + 1,    IDC_SV_NewMajor + 2,
                            IDC_SV_NewMajor + 3,  IDC_SV_NewCommentLabel, IDC_SV_NewComment,      IDC_SV_IncrArm,
                            IDC_SV_Archive};

std::string LogPath() { return gVehiclesFolder + "\\Setngs_Versions.txt"; }

// Column 0 gets only a blank; the data starts in column 1. The arguments come as version, date,
// comment, while a log line holds version, comment, date.
void AddLogRow(UiHandle dlg, int list, int index, const std::string& version, const std::string& date,
               const std::string& comment) {
  const int row = Ui_LvInsertRow(dlg, list, index, " ");
  Ui_LvSetCell(dlg, list, row, 1, version);
  Ui_LvSetCell(dlg, list, row, 2, date);
  Ui_LvSetCell(dlg, list, row, 3, comment);
}

// Copies the log into the backup folder before it is written anew; false
// (with a message) when that failed and the log must stay.
bool BackUpLog(const std::string& path) {
  const std::string folder = kVehBackupFolder;
  const std::string backup = folder + "\\Setngs_Versions_" + VehText_Stamp() + ".txt";
  // The folder has to exist before the copy, and a failure of either one ends in the message.
  if (Sys_MakeFolders(folder) && Sys_CopyFile(path, backup)) return true;
  Msg_Box("The version log " + Sys_NativePath(path) + " could not be backed up to " + Sys_NativePath(backup) +
              ". It is left as it is.",
          "Settings Version Log", MsgBox_IconError);
  return false;
}

// Writes exactly 11 heading lines and then the first version row. SetngsVers_Log depends on this
// layout: it looks for the company in line index 2 and for rows from index 11 on, so a heading
// line added or removed here must be matched there.
void WriteFreshLog(const std::string& path) {
  const std::string today = VehText_Today();
  const int f = File_FreeNumber();
  if (f != 0 && File_Open(f, path, FileMode_Output)) {
    for (const std::string& line : {std::string("Settings Versions"), std::string(" "), gCompany, std::string(" "),
                                    today, std::string(" "), std::string(" "),
                                    std::string("Note:  major.minor.vers.rev"), std::string(" "), std::string(" "),
                                    std::string("ECM Version\tComment")})
      TextFile_WriteLine(f, line);
    // The fields are version, comment and date, each ended by a tab, as in the lines that Apply
    // appends.
    TextFile_WriteLine(f, " 1.0.0.0\tOriginal Settings.\t" + today + "\t");
  }
  File_Close(f);
  File_ClearError();
}

// Part i sits 24 - 8 * i bits up: for 0x01020304 the boxes show 1, 2, 3 and 4.
void ShowNewVersion(UiHandle dlg) {
  for (int i = 0; i < 4; ++i)
    Ui_SetText(dlg, IDC_SV_NewMajor + i, std::to_string((gSetngsVersionNew >> (24 - 8 * i)) & 0xFF));
}

void ShowCurrent(UiHandle dlg) {
  Ui_SetText(dlg, IDC_SV_Current, SetngsVersion_Dotted(gSetngsVersion));
  Ui_SetText(dlg, IDC_SV_Date, gSetngsLogLastDate);
  Ui_SetText(dlg, IDC_SV_Comment, gSetngsLogLastComment);
}

// Reads one box, forces it into range and writes the result back, so the box shows what was
// stored. The major part runs from 1 to 255, the others from 0 to 255.
void TakeNewPart(UiHandle dlg, int part) {
  Real v = Number_Read(Ui_GetText(dlg, IDC_SV_NewMajor + part));
  const Real low = part == 0 ? 1 : 0;
  if (!(v >= low)) v = low;
  if (v > 255) v = 255;
  // The limits are applied before the conversion, so b fits in one byte and cannot spill into the
  // part above it.
  const uint32_t b = static_cast<uint32_t>(Real_RoundEven(v));
  const int shift = 24 - 8 * part;
  // Replaces only this part's byte. With 0x01000000, part 1 and the value 3, the shift is 16 and
  // the result 0x01030000, version 1.3.0.0.
  gSetngsVersionNew = (gSetngsVersionNew & ~(0xFFu << shift)) | (b << shift);
  Ui_SetText(dlg, IDC_SV_NewMajor + part, std::to_string(b));
  gNewEdited = true;
}

void Increment(UiHandle dlg) {
  if (Ui_GetCheck(dlg, IDC_SV_IncrArm)) {
    gSetngsVersionNew = gSetngsVersion + 1;
    ShowNewVersion(dlg);
    gNewEdited = true;
  } else {
    Msg_Box("'Increment Settings Version' has to be checked to enable this function", "Increment Version Warning",
            MsgBox_Ok | MsgBox_IconExclamation);
  }
  // The check is dropped after every press, so each increment has to be armed anew.
  Ui_SetCheck(dlg, IDC_SV_IncrArm, false);
}

void Apply(UiHandle dlg) {
  if (!gNewEdited || gSetngsVersionNew <= gSetngsVersion) {
    Msg_Box("The New Version has to be larger than the Current Version", "Apply Settings Version Error",
            MsgBox_Ok | MsgBox_IconError);
    return;
  }
  if (Msg_Box("Are you sure you want to change the settings version?", "Apply Settings Version Warning",
              MsgBox_YesNo | MsgBox_IconExclamation) != MsgBox_IdYes)
    return;
  // Has to come first, as the next line overwrites the old version.
  gSetngsVersionPrev = gSetngsVersion;
  gSetngsVersion = gSetngsVersionNew;
  gSetngsLogLastDate = gSetngsVersionDate = VehText_Today();
  gSetngsLogLastComment = VehText_Fit(gNewComment, 60);
  ShowCurrent(dlg);
  // Counted before the row is added, so the new row's index is the count less one.
  ++gSetngsLogRows;
  const std::string version = " " + SetngsVersion_Dotted(gSetngsVersion);
  AddLogRow(dlg, IDC_SV_Log, gSetngsLogRows - 1, version, gSetngsLogLastDate, gSetngsLogLastComment);
  const int f = File_FreeNumber();
  // Appending keeps the earlier rows, and the next SetngsVers_Log takes this last line for the
  // current date and comment.
  if (f != 0 && File_Open(f, LogPath(), FileMode_Append))
    TextFile_WriteLine(f, version + "\t" + gSetngsLogLastComment + "\t" + gSetngsLogLastDate + "\t");
  File_Close(f);
  File_ClearError();
  // Creates the new version's folder with its family folders; no settings files are copied into it
  // here.
  const std::string folder = SetngsVersion_Folder(gEcmsFolder, gSetngsVersion);
  for (const char* family : kFamilyFolders) Sys_MakeFolders(folder + "\\" + family);
  gSetngsVersionChanged = 1;
}

// Incr is disabled while the log is shown, because the check box that arms it is hidden then.
void SwitchView(UiHandle dlg) {
  gLogView = !gLogView;
  Ui_Show(dlg, IDC_SV_Log, gLogView);
  for (int id : kVersionView) Ui_Show(dlg, id, !gLogView);
  Ui_Enable(dlg, IDC_SV_Incr, !gLogView);
  Ui_SetText(dlg, IDC_SV_LogButton, gLogView ? "Settings Info" : "Settings Log");
}

intptr_t SetngsVers_ScreenCB(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Init) {
    gLogView = false;
    gNewEdited = false;
    // Comes before ShowCurrent, which displays the date and comment this call reads from the log.
    SetngsVers_Log(dlg, IDC_SV_Log);
    Ui_Show(dlg, IDC_SV_Log, false);
    ShowCurrent(dlg);
    Ui_SetCheck(dlg, IDC_SV_IncrArm, false);
    // The major part may not be 0, the same lower limit TakeNewPart applies: a fresh 0 becomes
    // 1.0.0.0.
    if ((gSetngsVersionNew >> 24) == 0) gSetngsVersionNew |= 1u << 24;
    ShowNewVersion(dlg);
    Ui_SetText(dlg, IDC_SV_NewComment, "");
    return 0;
  }
  if (ev.msg != UiMsg_Command) return 0;
  // Leaving a box is handled first and returns, so it never reaches the button commands below.
  if (ev.code == UiCode_KillFocus) {
    if (ev.id >= IDC_SV_NewMajor && ev.id <= IDC_SV_NewMajor + 3) TakeNewPart(dlg, ev.id - IDC_SV_NewMajor);
    if (ev.id == IDC_SV_NewComment) gNewComment = Ui_GetText(dlg, IDC_SV_NewComment);
    return 0;
  }
  // Tested ahead of the click check, so id 2 closes the dialog whatever its code, apart from a
  // lost focus.
  if (ev.id == 2) {
    Ui_EndDialog(dlg, 0);
    return 0;
  }
  if (ev.code != UiCode_Clicked) return 0;
  switch (ev.id) {
    case IDC_SV_Incr: Increment(dlg); break;
    case IDC_SV_Apply: Apply(dlg); break;
    case IDC_SV_LogButton: SwitchView(dlg); break;
    case IDC_SV_Exit: Ui_EndDialog(dlg, 0); break;
    default: break;
  }
  return 0;
}

}  // namespace

// Fills the list from the log, then decides whether the log may stay. A log without the present
// company in its third line or without any version row is backed up and written anew.
void SetngsVers_Log(UiHandle dlg, int listId) {
  Ui_LvAddStyle(dlg, listId, UiS_GridLines | UiS_FullRow);
  std::vector<std::string> lines;
  const std::string path = LogPath();
  const bool there = Sys_FileExists(path) && TextFile_ReadAllLines(path, lines);
  Ui_LvAddColumn(dlg, listId, " ", 0, UiAlign_Center);
  Ui_LvAddColumn(dlg, listId, "      Version      ", 0, UiAlign_Right);
  Ui_LvAddColumn(dlg, listId, "      Date      ", 0, UiAlign_Center);
  Ui_LvAddColumn(dlg, listId, "Comment", 0, UiAlign_Left);
  gSetngsLogRows = 0;
  std::string lastDate, lastComment;
  for (size_t i = 11; i < lines.size(); ++i) {
    std::vector<std::string> f = VehText_SplitTabs(lines[i]);
    f.resize(3);
    // The first line with a blank version ends the table; anything after it is not read.
    if (VehText_TrimBlanks(f[0]).empty()) break;
    AddLogRow(dlg, listId, gSetngsLogRows, f[0], f[2], f[1]);
    ++gSetngsLogRows;
    lastDate = f[2];
    lastComment = f[1];
  }
  // Without rows the earlier date and comment are kept.
  if (gSetngsLogRows > 0) {
    gSetngsLogLastDate = VehText_Fit(lastDate, 10);
    gSetngsLogLastComment = VehText_Fit(lastComment, 60);
  }
  for (int c = 0; c < 4; ++c) Ui_LvAutoSizeColumn(dlg, listId, c, true);
  // The size check covers an absent or short log, where there is no line index 2.
  if (VehText_NoQuotes(lines.size() > 2 ? lines[2] : "") == gCompany && gSetngsLogRows > 0) return;
  // If the backup fails, the existing log is left untouched.
  if (there && !BackUpLog(path)) return;
  WriteFreshLog(path);
}

// Puts back the start values. The blanks match the widths used elsewhere, 10 for the date and 60
// for the comment.
void SetngsVers_Reset() {
  gSetngsVersionNew = 0;
  gSetngsLogRows = 0;
  gSetngsLogLastDate.assign(10, ' ');
  gSetngsLogLastComment.assign(60, ' ');
  gNewComment.clear();
}

void SetngsVers_Screen(UiHandle owner) {
  UiHandle dlg =
      VehScreen_Build(owner, kSettingsVersionDlg, SetngsVers_ScreenCB, kSettingsVersionControls, std::size(kSettingsVersionControls), {IDC_SV_FrameTitle});
  // Colours the two side bars and the button strip before the dialog is run.
  for (int id : {0x802, 0x803, 0x804}) Ui_SetColors(dlg, id, kPageWhite, UiColor_Default);
  Ui_DialogModal(dlg);
}
