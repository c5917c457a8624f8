// The checklist editor (checklist_editor.h).
#include "screens/access/checklist_editor.h"

#include <algorithm>
#include <vector>

#include "app/app_state.h"
#include "app/pages/page_decl.h"
#include "foundation/format_mask.h"
#include "foundation/text_file_dialogs.h"
#include "link/checklist_read.h"
#include "platform/sys/message_box.h"
#include "screens/access/checklist_markers.h"
#include "screens/access/operator_list_files.h"
#include "screens/access/operator_listings.h"
#include "settings/access_settings.h"
#include "settings/operator_lists.h"
#include "settings/validate.h"

// Edits a working copy of the checklist, three items to a screen. Init copies ChecklistList into
// ChecklistEditList, Open File and Read ECM can replace that copy, and only Save puts it back and
// marks it pending for programming. The screen number and the offset move together and map each
// row to its item through Item. The item counts, the font code and the randomize setting are not
// part of the copy: they are shared globals that change at once, with or without Save.
int32_t gChecklistEditScreen = 1, gChecklistEditOffset = 0, gChecklistEditScreens = 0;
int32_t gChecklistEditFromEcm = 0, gChecklistEditFromFile = 0;

namespace {

constexpr PageColors kChecklistEditorGrey = PageColors_Page;
constexpr int kRows = 3;
constexpr int kRowTop = 62, kRowStep = 40;

// clang-format off
const PageControl kChecklistEditorControls[] = {
  {IDC_CHK_Title,      UiKind_Label,    UiS_Center, "Checklist", 10, 5, 310, 16, 6, PageColors_RedOnWhite},
  {IDC_CHK_FontCombo,  UiKind_Combo,    UiS_TabStop | UiS_ExtendedUi, "", 10, 27, 90, 60, 1},
  {IDC_CHK_Text1,      UiKind_Edit,     UiS_TabStop | UiS_MultiLine | UiS_AutoVScroll | UiS_Border, "", 36, 62, 190, 34},
  {IDC_CHK_Critical1,  UiKind_CheckBox, UiS_TabStop, "Critical Parameter", 234, 74, 84, 10, 1, kChecklistEditorGrey},
  {IDC_CHK_Text1 + 1,  UiKind_Edit,     UiS_TabStop | UiS_MultiLine | UiS_AutoVScroll | UiS_Border, "", 36, 102, 190, 34},
  {IDC_CHK_Critical1 + 1, UiKind_CheckBox, UiS_TabStop, "Critical Parameter", 234, 114, 84, 10, 1, kChecklistEditorGrey},
  {IDC_CHK_Text1 + 2,  UiKind_Edit,     UiS_TabStop | UiS_MultiLine | UiS_AutoVScroll | UiS_Border, "", 36, 142, 190, 34},
  {IDC_CHK_Critical1 + 2, UiKind_CheckBox, UiS_TabStop, "Critical Parameter", 234, 154, 84, 10, 1, kChecklistEditorGrey},
  {IDC_CHK_EngineRunning, UiKind_CheckBox, UiS_TabStop, "Engine Running", 96, 188, 80, 10, 1, kChecklistEditorGrey},
  {IDC_CHK_Randomize,  UiKind_CheckBox, UiS_TabStop, "Randomize Checklist in ECM", 186, 188, 132, 10, 1, kChecklistEditorGrey},
  {IDC_CHK_OpenFile,   UiKind_Button,   UiS_TabStop, "Open File", 10, 240, 49, 14, 2},
  {IDC_CHK_ReadEcm,    UiKind_Button,   UiS_TabStop, "Read ECM", 62, 240, 49, 14, 2},
  {IDC_CHK_Previous,   UiKind_Button,   UiS_TabStop, "Previous", 114, 240, 49, 14, 2},
  {IDC_CHK_Next,       UiKind_Button,   UiS_TabStop, "Next", 166, 240, 49, 14, 2},
  {IDC_CHK_Save,       UiKind_Button,   UiS_TabStop, "Save", 218, 240, 49, 14, 2},
  {IDC_CHK_Exit,       UiKind_Button,   UiS_TabStop, "Exit", 270, 240, 49, 14, 2},

  {IDC_CHK_Cross1,     UiKind_Bitmap,   0, "", 14, 71, 16, 16, 1},
  {IDC_CHK_Triangle1,  UiKind_Bitmap,   0, "", 14, 71, 16, 16, 1},
  {IDC_CHK_Cross1 + 1, UiKind_Bitmap,   0, "", 14, 111, 16, 16, 1},
  {IDC_CHK_Triangle1 + 1, UiKind_Bitmap, 0, "", 14, 111, 16, 16, 1},
  {IDC_CHK_Cross1 + 2, UiKind_Bitmap,   0, "", 14, 151, 16, 16, 1},
  {IDC_CHK_Triangle1 + 2, UiKind_Bitmap, 0, "", 14, 151, 16, 16, 1},
  {IDC_CHK_ScreenLabel, UiKind_Label,   0, "<  Screen 1 >", 14, 188, 70, 10, 1, kChecklistEditorGrey},
  {IDC_CHK_TotalLabel, UiKind_Label,    UiS_Right, "Total Screens: < 0 >", 200, 203, 118, 10, 1, kChecklistEditorGrey},
  {IDC_CHK_Note,       UiKind_Label,    0,
   "NOTE:  'Read' retrieves Checklist from ECM. 'Save' stores Checklist to file, AND enables Checklist to be "
   "programmed to ECM.", 10, 216, 310, 20, 1, kChecklistEditorGrey},
  {IDC_CHK_FrameHeader, UiKind_Label,   UiS_Center, "Checklist", 10, 46, 310, 11, 5, PageColors_White},
  {IDC_CHK_Frame,      UiKind_Frame,    0, "", 10, 46, 310, 136},
};
// clang-format on

const UiDialogDef kChecklistEditorDialog = {"Create/Edit Checklist", 0, 0, 330, 262,
                             UiD_Caption | UiD_SysMenu | UiD_CenterOwner, nullptr, 0};

UiFont gPreview[3];  // by font code 1 and 2

constexpr const char* kChecklistNoneInEcm = "No Checklist Items stored in the ECM";
constexpr const char* kChecklistNoneToShow = "No Checklist Items - use Read ECM or Open File";

// Rows count from 1 and the ids of the three rows are consecutive, so row 3 is IDC_CHK_Text1 + 2.
int TextId(int row) { return IDC_CHK_Text1 + row - 1; }
int CriticalId(int row) { return IDC_CHK_Critical1 + row - 1; }

// The item of a row; nullptr past the list's 128 items (the last screens of
// counts that do not end on a whole screen reach beyond them).
ChecklistItemRec* Item(int row) {
  // On screen 2 the offset is 3, so row 1 is item 4. On screen 43 the offset is 126: rows 1 and 2
  // are items 127 and 128, and row 3 would be 129 and gives nullptr. Callers have to test for
  // that.
  const int32_t i = gChecklistEditOffset + row;
  if (i < 1 || i > kChecklistListSize || static_cast<size_t>(i) >= ChecklistEditList.size()) return nullptr;
  return &ChecklistEditList[static_cast<size_t>(i)];
}

// True when there is a list to show: one waiting to be programmed, or one read from the module or
// a file since the dialog opened. It decides whether ShowScreen fills the rows and whether Save
// starts enabled.
bool Present() { return gChecklistListPending != 0 || gChecklistEditFromEcm != 0 || gChecklistEditFromFile != 0; }

// Division by three rounded up: 7 gives 2 + 1 = 3, while 6 gives 2 and 0 gives 0.
int32_t Ceil3(int32_t n) { return n / 3 + (3 * (n / 3) < n ? 1 : 0); }

// The engine-off and engine-on items are rounded up separately, because one Engine Running box
// covers a whole screen. Four off and two on make 2 + 1 = 3 screens, though six items would fit on
// two.
void CountScreens() { gChecklistEditScreens = Ceil3(gChecklistEngOffCount) + Ceil3(gChecklistEngOnCount); }

void ShowLabels(UiHandle dlg) {
  Ui_SetText(dlg, IDC_CHK_ScreenLabel, "<  Screen " + Format_Mask(gChecklistEditScreen, "##0") + " >");
  Ui_SetText(dlg, IDC_CHK_TotalLabel, "Total Screens: < " + Format_Mask(gChecklistEditScreens, "##0") + " >");
}

// The two bitmaps of a row lie at the same place, so exactly one of them may be visible.
void ShowMarker(UiHandle dlg, int row, bool critical) {
  Ui_Show(dlg, IDC_CHK_Cross1 + row - 1, critical);
  Ui_Show(dlg, IDC_CHK_Triangle1 + row - 1, !critical);
}

// The font code held in 1 to 2, its combo entry and the text boxes' font.
void ShowFont(UiHandle dlg) {
  // The code is corrected in the global itself, because it is used as an index next: a code of 5
  // would select a combo entry that does not exist and read past gPreview.
  if (gChecklistFontCode < 1 || gChecklistFontCode > 2) gChecklistFontCode = 1;
  Ui_ListSelect(dlg, IDC_CHK_FontCombo, gChecklistFontCode - 1);
  for (int r = 1; r <= kRows; ++r) Ui_SetFont(dlg, TextId(r), gPreview[gChecklistFontCode]);
}

void BlankRows(UiHandle dlg) {
  for (int r = 1; r <= kRows; ++r) Ui_SetText(dlg, TextId(r), " ");
  Ui_SetCheck(dlg, IDC_CHK_EngineRunning, false);
}

void ShowScreen(UiHandle dlg) {
  if (!Present()) {
    BlankRows(dlg);
    return;
  }
  for (int r = 1; r <= kRows; ++r) {
    const ChecklistItemRec* it = Item(r);
    if (it == nullptr) {
      Ui_SetText(dlg, TextId(r), " ");
      continue;
    }
    // Class 2 is an unticked box with the triangle and class 1 a ticked box with the cross, the
    // same two values that a click on Critical Parameter stores.
    if (it->ItemClass == 2) {
      Ui_SetCheck(dlg, CriticalId(r), false);
      ShowMarker(dlg, r, false);
    } else {
      if (it->ItemClass == 1) Ui_SetCheck(dlg, CriticalId(r), true);
      ShowMarker(dlg, r, true);
    }
    Ui_SetText(dlg, TextId(r), Checklist_ItemText(*it));
  }
  // The first row stands for the whole screen, which holds because a click on this box writes the
  // same state to all its items. State 2 is running.
  Ui_SetCheck(dlg, IDC_CHK_EngineRunning, Item(1) != nullptr && Item(1)->EngineState == 2);
}

// Screen 1 of a working copy just filled (Open File, Read ECM).
void FirstScreen(UiHandle dlg) {
  // The caller must have set the engine-off and engine-on counts already, since CountScreens works
  // from them and ShowLabels prints its result.
  gChecklistEditScreen = 1;
  gChecklistEditOffset = 0;
  CountScreens();
  ShowLabels(dlg);
  ShowFont(dlg);
  ShowScreen(dlg);
  Ui_Enable(dlg, IDC_CHK_Save, true);
}

// The screen number is not checked here. The callers keep it between 1 and gChecklistEditScreens,
// and the offset follows from it: screen 5 starts after item 12.
void GoTo(UiHandle dlg, int32_t screen) {
  gChecklistEditScreen = screen;
  gChecklistEditOffset = 3 * (screen - 1);
  ShowScreen(dlg);
  ShowLabels(dlg);
}

void Init(UiHandle dlg) {
  // The preview fonts have to be set before ShowFont below uses them.
  gPreview[1] = UiFont{"Arial", FontTable[6].Points, FontTable[6].Bold != 0};
  gPreview[2] = UiFont{"Arial", FontTable[4].Points, FontTable[4].Bold != 0};
  ChecklistEditList = ChecklistList;
  // One entry more than the list size, because items count from 1. The file and module readers get
  // only a raw pointer to the data, so the vector must have its full length beforehand.
  ChecklistEditList.resize(static_cast<size_t>(kChecklistListSize) + 1);
  gChecklistEditScreen = 1;
  gChecklistEditOffset = 0;
  CountScreens();
  // Cleared before ShowScreen and the Save button ask Present, so that at opening only a pending
  // list counts and not a read from an earlier session.
  gChecklistEditFromEcm = gChecklistEditFromFile = 0;
  ShowLabels(dlg);
  ShowFont(dlg);
  ShowScreen(dlg);
  Ui_SetCheck(dlg, IDC_CHK_Randomize, gChecklistRandomize != 0);
  Ui_Enable(dlg, IDC_CHK_Save, Present());
}

// Read ECM into a copy of the working list: only a whole read replaces it.
void ReadEcm(UiHandle dlg) {
  std::vector<ChecklistItemRec> read = ChecklistEditList;
  const int32_t offBefore = gChecklistEngOffCount, onBefore = gChecklistEngOnCount;
  const int32_t fontBefore = gChecklistFontCode, randomBefore = gChecklistRandomize;
  // Starting at -1 lets a failed read be told apart: 0 afterwards means the module answered with
  // an empty list, while -1 means no count arrived.
  int32_t off = 0, on = 0, items = -1;
  if (Checklist_ReadFromEcm(read.data(), off, on, &items) != 1) {
    // The settings block may have been decoded before a pair failed: the
    // editor's settings stay those on its screen.
    gChecklistEngOffCount = offBefore;
    gChecklistEngOnCount = onBefore;
    gChecklistFontCode = fontBefore;
    gChecklistRandomize = randomBefore;
    // A module that answered with a count of none holds no list to read:
    // the press says so (a failed exchange the link has reported).
    if (items == 0) Msg_Box(kChecklistNoneInEcm, "Read ECM", MsgBox_Ok | MsgBox_IconInformation);
    return;
  }
  // The copy was made from ChecklistEditList, so the moved vector keeps the length that Item and
  // the readers need.
  ChecklistEditList = std::move(read);
  gChecklistEngOffCount = off;
  gChecklistEngOnCount = on;
  gChecklistCount = items;
  gChecklistEditFromEcm = 1;
  // Comes after the counts are stored, because the number of screens is worked out from them.
  FirstScreen(dlg);
  // FirstScreen does not touch this box, so the setting that came with the read is shown here.
  Ui_SetCheck(dlg, IDC_CHK_Randomize, gChecklistRandomize != 0);
}

void Save(UiHandle dlg) {
  if (Msg_Box("Save Changes and Enable Programming?", "Save Changes", MsgBox_YesNo | MsgBox_IconQuestion) !=
      MsgBox_IdYes)
    return;
  // The old list has to be kept before the next line overwrites it, or there would be nothing to
  // restore.
  OperatorList_Keep(OperatorList::Checklist);
  ChecklistList = ChecklistEditList;
  gChecklistListPending = 1;
  std::string name = ListFile_Stem(gChecklistPath) + "ECM_CheckList_DownLoad.txt";
  // The list is already pending when the file is offered, so declining to save a file does not
  // undo the programming.
  ListFile_SaveLoop(dlg, name, ChecklistFile_Write);
}

void TakeText(UiHandle dlg, int row) {
  // Text typed in a row without an item is dropped.
  if (ChecklistItemRec* it = Item(row)) Checklist_SetListText(*it, Ui_GetText(dlg, TextId(row)));
}

void ChecklistEditorCommand(UiHandle dlg, const UiEvent& ev) {
  const int id = ev.id;
  // The font list and the text boxes are handled before the filter on clicks and the close box
  // below, as their events carry other codes that it would discard.
  if (id == IDC_CHK_FontCombo) {
    const int sel = Ui_ListSelected(dlg, IDC_CHK_FontCombo) + 1;
    // A selection outside the two entries falls back to code 1, so the index into gPreview stays
    // valid.
    gChecklistFontCode = sel >= 1 && sel <= 2 ? sel : 1;
    for (int r = 1; r <= kRows; ++r) Ui_SetFont(dlg, TextId(r), gPreview[gChecklistFontCode]);
    return;
  }
  if (id >= IDC_CHK_Text1 && id < IDC_CHK_Text1 + kRows) {
    if (Page_LeftTyped(dlg, ev)) TakeText(dlg, id - IDC_CHK_Text1 + 1);
    return;
  }
  if (ev.code != UiCode_Clicked && ev.code != UiCode_CloseBox) return;
  if (id >= IDC_CHK_Critical1 && id < IDC_CHK_Critical1 + kRows) {
    const int row = id - IDC_CHK_Critical1 + 1;
    const bool critical = Ui_GetCheck(dlg, id);
    if (ChecklistItemRec* it = Item(row)) it->ItemClass = critical ? 1 : 2;
    ShowMarker(dlg, row, critical);
    return;
  }
  switch (id) {
    case IDC_CHK_EngineRunning: {
      // The one box speaks for the screen, so each item on it gets the same state.
      const uint8_t engine = Ui_GetCheck(dlg, id) ? 2 : 1;
      for (int r = 1; r <= kRows; ++r)
        if (ChecklistItemRec* it = Item(r)) it->EngineState = engine;
      break;
    }
    case IDC_CHK_Randomize: gChecklistRandomize = Ui_GetCheck(dlg, id) ? 1 : 0; break;
    case IDC_CHK_Previous:
    case IDC_CHK_Next:
      // Without a list there is no screen to turn to: the press says how
      // to get one.
      if (gChecklistEditScreens < 1) {
        Msg_Box(kChecklistNoneToShow, "Create/Edit Checklist", MsgBox_Ok | MsgBox_IconInformation);
      } else if (id == IDC_CHK_Previous) {
        // Previous stops at the first screen and Next at the last; neither wraps round.
        if (gChecklistEditScreen > 1) GoTo(dlg, gChecklistEditScreen - 1);
      } else if (gChecklistEditScreens > gChecklistEditScreen) {
        GoTo(dlg, gChecklistEditScreen + 1);
      }
      break;
    case IDC_CHK_OpenFile:
      // Only a return of 1 goes back to screen 1; after a cancelled or refused file the editor
      // stays where it was.
      if (Checklist_ReadListFile(dlg, ChecklistEditList.data()) == 1) FirstScreen(dlg);
      break;
    case IDC_CHK_ReadEcm: ReadEcm(dlg); break;
    case IDC_CHK_Save: Save(dlg); break;
    // Leaving asks nothing. Item edits that were not saved are lost, because Init copies
    // ChecklistList afresh at the next opening.
    case IDC_CHK_Exit:
    case 2: Ui_EndDialog(dlg, 0); break;
    default: break;
  }
}

}  // namespace

void Checklist_FillFontCombo(UiHandle dlg, int id) {
  Ui_ComboSetExtendedUi(dlg, id, true);
  // The order of the entries matters: entry 0 is font code 1 and entry 1 is code 2, and both
  // ShowFont and the combo's command convert by adding or subtracting one.
  Ui_ListAdd(dlg, id, "Font - Arial 12");
  Ui_ListAdd(dlg, id, "Font - Arial 10");
}

int32_t Checklist_ReadListFile(UiHandle dlg, ChecklistItemRec* list) {
  // Cleared first, so each early return below leaves the flag at 0.
  gChecklistEditFromFile = 0;
  std::string path;
  if (TextFile_OpenDialog(dlg, path, "Open File") == 0) return 0;
  if (path.size() < 3 || path.compare(path.size() - 3, 3, "txt") != 0) {
    Msg_Box("Selected File MUST have .txt extension - " + path, " ", MsgBox_Ok | MsgBox_IconError);
    return 0;
  }
  bool more = false;
  if (ChecklistFile_Read(path, list, more) < 0) return 0;
  // A file that is too long is still accepted: after the message the function goes on with what
  // was read and returns 1.
  if (more) Msg_Box("Selected File is Too Large to Load into the ECM  ", " ", MsgBox_Ok | MsgBox_IconError);
  gChecklistEditFromFile = 1;
  // The reader leaves its counts in the two Read globals. They become the editor's counts only
  // here, after the path and the read have passed their tests.
  gChecklistEngOffCount = gChecklistEngOffRead;
  gChecklistEngOnCount = gChecklistEngOnRead;
  gChecklistCount = gChecklistEngOffRead + gChecklistEngOnRead;
  return 1;
}

intptr_t Checklist_EditCB(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Init) Init(dlg);
  if (ev.msg == UiMsg_Command) ChecklistEditorCommand(dlg, ev);
  return 0;
}

int32_t Checklist_Edit_Screen(UiHandle owner) {
  // Makes index kChecklistListSize valid before Init copies the list. It only ever grows the list,
  // so items already present stay.
  if (ChecklistList.size() < static_cast<size_t>(kChecklistListSize) + 1)
    ChecklistList.resize(static_cast<size_t>(kChecklistListSize) + 1);
  UiHandle dlg = Ui_DialogCreate(owner, kChecklistEditorDialog, Checklist_EditCB);
  Ui_SetDialogColors(dlg, kPageGrey, UiColor_Default);
  Page_AddControls(dlg, kChecklistEditorControls);
  // The entries must be there before ShowFont can select one of them.
  Checklist_FillFontCombo(dlg, IDC_CHK_FontCombo);
  for (int r = 0; r < kRows; ++r) {
    Ui_SetBitmapData(dlg, IDC_CHK_Cross1 + r, kChecklistMarkerCritical, kChecklistMarkerCriticalSize);
    Ui_SetBitmapData(dlg, IDC_CHK_Triangle1 + r, kChecklistMarkerService, kChecklistMarkerServiceSize);
    // Both markers of a row start at the same place, so the triangle is hidden until ShowMarker
    // chooses between them.
    Ui_Show(dlg, IDC_CHK_Triangle1 + r, false);
  }
  Ui_DialogModal(dlg);
  return 0;
}
