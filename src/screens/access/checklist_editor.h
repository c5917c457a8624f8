// "Create/Edit Checklist": the operator inspection checklist, three items a
// screen, on a working copy (ChecklistEditList) of ChecklistList. "Open
// File" fills the working copy from a checklist file, "Read ECM" from the
// module, "Save" commits it to ChecklistList, marks it for programming and
// writes it to a checklist file. The number of items is not edited: it comes
// with the file or the module. The font code and the randomize flag are
// module settings edited here directly.
//
// Layout (dialog units):
//   title "Checklist"                      red on white, FontTable 6
//   font combo "Font - Arial 12" / "Font - Arial 10"   (Down opens its list)
//   frame "Checklist" (header FontTable 5), rows 1 to 3: marker (red cross:
//     critical, warning triangle: service), multi-line text box in the
//     preview font (FontTable 6 for Arial 12, 4 for Arial 10), check box
//     "Critical Parameter"
//   "<  Screen s >", "Engine Running", "Randomize Checklist in ECM",
//   "Total Screens: < n >", the note, and the buttons "Open File",
//   "Read ECM", "Previous", "Next", "Save", "Exit"
//
// Screen s shows items 3(s-1)+1 .. 3(s-1)+3; every edit goes to item
// offset + row. Screens = ceil(engine-off count / 3) + ceil(engine-on count
// / 3) (4 engine-off and 2 engine-on items give 3; the third shows items 7
// to 9). A typed text keeps its first 57 characters, as a checklist file
// does (the module holds 58 bytes with the NUL). "Read ECM" takes the
// module's list only when the read came back whole (the settings block and
// every pair asked, at least one); otherwise the screen, Save, the working
// copy and the checklist settings stay as they were. Save asks "Save Changes
// and Enable Programming?", commits, marks the checklist pending (an import
// the access control page can decline, OperatorList_Keep) and offers the
// file name: the last checklist file's path up to the last "." of its name,
// followed by "ECM_CheckList_DownLoad.txt".
#pragma once

#include <cstdint>

#include "platform/ui/ui.h"
#include "settings/checklist_item.h"

enum ChecklistEditId : int {
  IDC_CHK_Title = 0xB01,
  IDC_CHK_FontCombo = 0xB02,
  IDC_CHK_FrameHeader = 0xB03,
  IDC_CHK_Frame = 0xB04,
  IDC_CHK_Cross1 = 0xB10,     // + row - 1
  IDC_CHK_Triangle1 = 0xB14,  // + row - 1
  IDC_CHK_Text1 = 0xB18,      // + row - 1
  IDC_CHK_Critical1 = 0xB1C,  // + row - 1
  IDC_CHK_ScreenLabel = 0xB20,
  IDC_CHK_EngineRunning = 0xB21,
  IDC_CHK_Randomize = 0xB22,
  IDC_CHK_TotalLabel = 0xB23,
  IDC_CHK_Note = 0xB24,
  IDC_CHK_OpenFile = 0xB30,
  IDC_CHK_ReadEcm = 0xB31,
  IDC_CHK_Previous = 0xB32,
  IDC_CHK_Next = 0xB33,
  IDC_CHK_Save = 0xB34,
  IDC_CHK_Exit = 0xB35,
};

// The screen in view (from 1), its item offset 3(s-1), the number of
// screens, and where the working copy came from.
extern int32_t gChecklistEditScreen, gChecklistEditOffset, gChecklistEditScreens;
extern int32_t gChecklistEditFromEcm, gChecklistEditFromFile;

// Builds the dialog owned by owner, runs it modally; returns 0.
int32_t Checklist_Edit_Screen(UiHandle owner);
intptr_t Checklist_EditCB(UiHandle dlg, const UiEvent& ev);
// The combo's extended keyboard interface and its two entries.
void Checklist_FillFontCombo(UiHandle dlg, int id);
// Open File: the open dialog ("Open File"), the ".txt" test and the checklist
// file into list[1..]; 1 when read (the counts set from the file: engine-off,
// engine-on and their sum, gChecklistCount), else 0. At most 128 items: a
// longer file keeps its first 128 and says "Selected File is Too Large to
// Load into the ECM  ". The result is also stored in gChecklistEditFromFile.
int32_t Checklist_ReadListFile(UiHandle dlg, ChecklistItemRec* list);
