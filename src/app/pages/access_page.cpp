// The access-control page: its control table, its handler and the list
// imports (access_page.h).
#include "app/pages/access_page.h"

#include <string>

#include "app/pages/access_fillers.h"
#include "foundation/text_file_dialogs.h"
#include "platform/sys/message_box.h"
#include "screens/access/access_dialogs.h"
#include "screens/access/checklist_editor.h"
#include "screens/access/operator_list_files.h"
#include "screens/access/operator_listings.h"
#include "settings/access_settings.h"
#include "settings/operator_lists.h"
#include "settings/validate.h"

namespace {

constexpr PageColors kGrey = PageColors_Page;
constexpr PageColors kWhite = PageColors_White;
constexpr uint32_t kLabel = UiS_Right;
constexpr uint32_t kHead = UiS_Center;
constexpr uint32_t kCurBox = kPageS_CurBox;
constexpr uint32_t kNewBox = kPageS_NewBox;
constexpr uint32_t kListBox = kPageS_CurBox;  // list dates and counts: read-only in both columns
constexpr uint32_t kCurCheck = kPageS_CurCheck;
constexpr uint32_t kNewCheck = kPageS_NewCheck;
constexpr UiColor kSalmon = Ui_Rgb(255, 187, 165);

// Labels, frames and group titles (no field of their own).
enum : int {
  IDC_ACC_HeadCur = 0xA50, IDC_ACC_HeadNew, IDC_ACC_Title, IDC_ACC_Strip,
  IDC_ACC_Group1Cur, IDC_ACC_Group1CurTitle, IDC_ACC_Group1New, IDC_ACC_Group1NewTitle,
  IDC_ACC_Group2Cur, IDC_ACC_Group2CurTitle, IDC_ACC_Group2New, IDC_ACC_Group2NewTitle,
  IDC_ACC_CardsLoadedLabel, IDC_ACC_PasswordsLoadedLabel, IDC_ACC_ChecklistLoadedLabel,
  IDC_ACC_RowLabel1 = 0xA70,  // + 2 (row - 1) on the Current side, + 1 on the New side
  IDC_ACC_CardTypeCur = 0xA90, IDC_ACC_CardTypeNew,
};
// Each row takes two ids from IDC_ACC_RowLabel1 on, Current then New: row 7 gives 0xA7C and 0xA7D.
// Rows count from 1, and row 16 (0xA8E and 0xA8F) is the last that fits below IDC_ACC_CardTypeCur
// at 0xA90.
constexpr int RowLabel(int row, int side) { return IDC_ACC_RowLabel1 + 2 * (row - 1) + side; }

}  // namespace

// clang-format off
#define ROW(row, text, y, curId, newId, curStyle, newStyle) \
  {RowLabel(row, 0), UiKind_Label, kLabel, text,   8, y + 2, 142, 10, 1, kGrey}, \
  {curId,            UiKind_Edit,  curStyle, "",   154, y,    72, 12, 1}, \
  {RowLabel(row, 1), UiKind_Label, kLabel, text, 326, y + 2, 142, 10, 1, kGrey}, \
  {newId,            UiKind_Edit,  newStyle, "",   472, y,    72, 12, 1}
// The New check box repeats the Current one 318 units further right (40 to 358), the same shift
// ROW gives its labels and boxes (154 to 472). The caption belongs to the box, so a pair needs no
// label id; the ROW numbers in the table skip 8 and 11 where the pairs stand.
#define CHECK(curId, newId, text, y) \
  {curId, UiKind_CheckBox, kCurCheck, text, 40, y, 150, 10, 1, kGrey}, \
  {newId, UiKind_CheckBox, kNewCheck, text, 358, y, 150, 10, 1, kGrey}
// The six card-type options of one column, one group (each column's radios
// must follow one another for the group to hold).
#define RADIOS(x, style, first) \
  {first,     UiKind_Radio, (style) | UiS_Group, "HID H10301  26-bit",              x, 246, 160, 10, 1, kGrey}, \
  {first + 1, UiKind_Radio, style, "HID  32-bit",                     x, 256, 160, 10, 1, kGrey}, \
  {first + 2, UiKind_Radio, style, "HID N1002  34-bit",               x, 266, 160, 10, 1, kGrey}, \
  {first + 3, UiKind_Radio, style, "HID H10304  37-bit",              x, 276, 160, 10, 1, kGrey}, \
  {first + 4, UiKind_Radio, style, "HID H5XXXX  Corp-1000  35-bit",   x, 286, 160, 10, 1, kGrey}, \
  {first + 5, UiKind_Radio, style, "HID H2XXXXXX  Corp-1000  48-bit", x, 296, 160, 10, 1, kGrey}

// The first id given to RADIOS also takes the five after it: 0x9E3 runs to 0x9E8 and 0x9EB to
// 0x9F0. The next id, 0x9F1, is the Current seat delay box, so a seventh option cannot simply be
// appended to the New group.
const PageControl kAccessPageControls[] = {
  ROW(1, "RFID Card File Date",     29, 0x9CC, 0x9CF, kListBox, kListBox),
  ROW(2, "No of Compressed RFIDs",  43, 0x9CD, 0x9C9, kListBox, kListBox),
  ROW(3, "Password File Date",      57, 0x9FE, 0xA00, kListBox, kListBox),
  ROW(4, "No of Passwords",         71, 0x9FF, 0xA01, kListBox, kListBox),
  ROW(5, "Checklist File Date",     85, 0xA13, 0xA14, kListBox, kListBox),
  ROW(6, "No of Checklist Items",   99, 0xA12, 0xA15, kListBox, kListBox),
  ROW(7, "Vehicle Category",       113, 0x9DB, 0x9DA, kCurBox, kNewBox),
  CHECK(0x9D1, 0x9D0, "Inspection Enabled", 148),
  ROW(9, "Inspection Timer [Hrs]", 161, 0x9D5, 0x9D4, kCurBox, kNewBox),
  ROW(10, "Inspection Delay [Min]", 175, 0x9D8, 0x9D9, kCurBox, kNewBox),
  CHECK(0x9E1, 0x9E2, "Operator InSeat is GND", 191),
  ROW(12, "Seat Delay [S]",         204, 0x9F1, 0x9F2, kCurBox, kNewBox),
  ROW(13, "Seat Turn Off Delay [S]", 218, 0x9DE, 0x9DF, kCurBox, kNewBox),
  {IDC_ACC_CardTypeCur, UiKind_Label, 0, "RFID Card Type:",  30, 235, 100, 10, 1, kGrey},
  {IDC_ACC_CardTypeNew, UiKind_Label, 0, "RFID Card Type:", 348, 235, 100, 10, 1, kGrey},
  RADIOS(40, kCurCheck, 0x9E3),
  RADIOS(358, kNewCheck, 0x9EB),

  // The middle strip: indicators and buttons, the buttons 76 wide from 239
  // like the indicators (not 70 from 242): at screen sizes 1 and 5 the
  // button font outgrows 70 units ("Load RFID Cards").
  {IDC_ACC_CardsLoadedLabel,     UiKind_Label, kHead, "RFID Cards Loaded:", 239,  40, 76, 10, 1, kWhite},
  {IDC_ACC_CardsLoaded,          UiKind_Label, kHead, "NO",                 239,  51, 76, 12, 5, kWhite},
  {IDC_ACC_PasswordsLoadedLabel, UiKind_Label, kHead, "Passwords Loaded:",  239,  68, 76, 10, 1, kWhite},
  {IDC_ACC_PasswordsLoaded,      UiKind_Label, kHead, "NO",                 239,  79, 76, 12, 5, kWhite},
  {IDC_ACC_ChecklistLoadedLabel, UiKind_Label, kHead, "Checklist Loaded:",  239,  96, 76, 10, 1, kWhite},
  {IDC_ACC_ChecklistLoaded,      UiKind_Label, kHead, "NO",                 239, 107, 76, 12, 5, kWhite},
  {IDC_ACC_AccessCodes,    UiKind_Button, kPageS_Button, "Access Codes",    239, 130, 76, 18, 2},
  {IDC_ACC_LoadCards,      UiKind_Button, kPageS_Button, "Load RFID Cards", 239, 156, 76, 18, 2},
  {IDC_ACC_LoadPasswords,  UiKind_Button, kPageS_Button, "Load Passwords",  239, 178, 76, 18, 2},
  {IDC_ACC_LoadChecklist,  UiKind_Button, kPageS_Button, "Load Checklist",  239, 200, 76, 18, 2},
  {IDC_ACC_EditChecklist,  UiKind_Button, kPageS_Button, "Edit Checklist",  239, 226, 76, 18, 2},
  {IDC_ACC_Config,         UiKind_Button, kPageS_Button, "Config",          239, 252, 76, 18, 2},

  // Headings, frames with their titles, the strip and the title.
  {IDC_ACC_HeadCur, UiKind_Label, kHead, "Current Settings",  10, 0, 216, 12, 4, kGrey},
  {IDC_ACC_HeadNew, UiKind_Label, kHead, "New Settings",     330, 0, 216, 12, 4, kGrey},
  {IDC_ACC_Group1Cur,      UiKind_Frame, 0,     "",                               5,  16, 226, 113},
  {IDC_ACC_Group1CurTitle, UiKind_Label, kHead, "RFID Card and PassWord Files",   5,  16, 226,  10, 5},
  {IDC_ACC_Group1New,      UiKind_Frame, 0,     "",                             323,  16, 227, 113},
  {IDC_ACC_Group1NewTitle, UiKind_Label, kHead, "RFID Card and PassWord Files", 323,  16, 227,  10, 5},
  {IDC_ACC_Group2Cur,      UiKind_Frame, 0,     "",                               5, 134, 226, 174},
  {IDC_ACC_Group2CurTitle, UiKind_Label, kHead, "Inspection and Seat Switch",     5, 134, 226,  10, 5},
  {IDC_ACC_Group2New,      UiKind_Frame, 0,     "",                             323, 134, 227, 174},
  {IDC_ACC_Group2NewTitle, UiKind_Label, kHead, "Inspection and Seat Switch",   323, 134, 227,  10, 5},
  {IDC_ACC_Strip, UiKind_Rect,  0,     "",               237, 0, 80, 316, 0, kWhite},
  {IDC_ACC_Title, UiKind_Label, kHead, "Access Control", 239, 6, 76, 30, 6, PageColors_RedOnWhite},
};
// clang-format on
#undef ROW
#undef CHECK
#undef RADIOS
// The count has to be taken here, where the array's size is known: the header declares the array
// without a bound, so sizeof would not compile in a file that sees the header alone.
const size_t kAccessPageControlCount = sizeof kAccessPageControls / sizeof kAccessPageControls[0];

namespace {

// The New list rows (dates and counts): read-only, their commands ignored.
constexpr int kListBoxes[] = {0x9CF, 0x9C9, 0xA00, 0xA01, 0xA14, 0xA15};

// One list's import: what the three buttons do differently.
struct ListImport {
  // The key ButtonClicked searches by; a clicked id found here starts the import of its entry.
  int Button;
  const char* Opening;       // the opening question
  std::string* Path;         // the list file chosen last
  // Gets the page, the chosen path and a string for the title that the listing is later written
  // with.
  int32_t (*Read)(UiHandle, const std::string&, std::string*);
  std::string* ListingPath;  // the listing written last
  // Called with the file number that ListFile_SaveLoop supplies and the title from Read.
  void (*Write)(int, const std::string&);
  // Points at the list's global flag; 1 means a list is waiting for the user's Yes or No. Import
  // looks at it after ReadAndList has returned.
  int32_t* Pending;
  const char* Import;        // the import question
  // Tells Import whether the checklist counts must be carried over, and OperatorList_RestoreKept
  // which list to bring back.
  OperatorList Which;
};

// The entries hold the addresses of the globals, not their values, so the table itself can be
// const while each import reads and changes the current paths and flags. A further list needs an
// entry here and its button in kAccessPageControls; ButtonClicked finds it without a change.
const ListImport kImports[] = {
    {IDC_ACC_LoadCards, "Opening this File will Change all RFID Card IDs when programming ECMs", &gCardListPath,
     ListFile_ReadAccessCards, &gSaveFilePath, OperatorListing_WriteCards, &gAccessCardListPending,
     "Proceed w/ Importing New RFID Card IDs ?", OperatorList::Cards},
    {IDC_ACC_LoadPasswords, "Opening this File will Change all Passwords when programming ECMs", &gPasswordListPath,
     ListFile_ReadPasswords, &gPasswordListingPath, OperatorListing_WritePasswords, &gPasswordListPending,
     "Proceed w/ Importing New Passwords ?", OperatorList::Passwords},
    {IDC_ACC_LoadChecklist, "Opening this File will Change the Checklist when programming ECMs", &gChecklistPath,
     ListFile_ReadChecklist, &gChecklistListingPath, OperatorListing_WriteChecklist, &gChecklistListPending,
     "Proceed w/ Importing New Checklist ?", OperatorList::Checklist},
};

// The length test must come first: for a path of two characters size() - 3 would wrap round to a
// huge unsigned position, and compare would throw std::out_of_range.
bool EndsInTxt(const std::string& path) { return path.size() >= 3 && path.compare(path.size() - 3, 3, "txt") == 0; }

// Steps 2 to 6: the file, its reader and its listing.
void ReadAndList(UiHandle page, const ListImport& l) {
  // The dialog works on the stored path itself, which is read back on the next line. A return here
  // leaves only this function; Import goes on to look at the pending flag.
  if (TextFile_OpenDialog(page, *l.Path, "Open File") == 0) return;
  const std::string path = *l.Path;
  if (!EndsInTxt(path)) {
    // The path has already been stored in *l.Path at this point and is not put back, so a refused
    // name is also what the next dialog proposes. No reader has run yet, so the list data is
    // unchanged by this attempt.
    Msg_Box("Selected File MUST have .txt extension - " + path, " ", MsgBox_Ok | MsgBox_IconError);
    return;
  }
  std::string title;
  // Reading comes before the listing because the lambda below uses the title by reference and must
  // find it filled in.
  l.Read(page, path, &title);
  std::string name = OperatorListing_Name(path);
  // The listing's name is remembered only when the save loop reports success; otherwise
  // *l.ListingPath keeps the listing written before.
  if (ListFile_SaveLoop(page, name, [&](int f) { l.Write(f, title); })) *l.ListingPath = name;
}

void Import(UiHandle page, const ListImport& l) {
  // Any answer but Yes leaves before a file is opened and before the refill, as nothing has
  // changed by then.
  if (Msg_Box(l.Opening, "Proceed w/ Opening File ?", MsgBox_YesNo | MsgBox_IconExclamation) != MsgBox_IdYes) return;
  ReadAndList(page, l);
  // ReadAndList returns nothing, so the flag alone decides whether there is something to ask
  // about.
  if (*l.Pending == 1) {
    if (Msg_Box(l.Import, " ", MsgBox_YesNo | MsgBox_IconExclamation) == MsgBox_IdYes) {
      // The reader's checklist counts stand in variables of their own until the user agrees. Yes
      // copies them into the counts in use and forms the total anew: 12 engine-off and 8 engine-on
      // items give gChecklistCount 20. Cards and passwords need no such step here.
      if (l.Which == OperatorList::Checklist) {
        gChecklistEngOffCount = gChecklistEngOffRead;
        gChecklistEngOnCount = gChecklistEngOnRead;
        gChecklistCount = gChecklistEngOffRead + gChecklistEngOnRead;
      }
    } else {
      OperatorList_RestoreKept(l.Which);
    }
  }
  // Reached after Yes, after No and when no list is pending, so the New column's rows are brought
  // up to date with whichever list now stands.
  NewSet_Show_OptionFlags(page);
}

// The three list buttons are looked up in kImports first and leave through Import; the switch
// handles the other buttons. An id that neither knows has no effect.
void ButtonClicked(UiHandle page, int id) {
  for (const ListImport& l : kImports)
    if (l.Button == id) return Import(page, l);
  switch (id) {
    case IDC_ACC_AccessCodes: UserAccessAuthority_Screen(page); break;
    case IDC_ACC_EditChecklist:
      Checklist_Edit_Screen(page);
      // The flag is tested after the editor has returned, so that changes it made to it count.
      // Without a pending checklist the New column is left as it is.
      if (gChecklistListPending == 1) NewSet_Show_OptionFlags(page);
      break;
    case IDC_ACC_Config: AccessCtrl_Config_Screen(page); break;
    default: break;
  }
}

// Lets the handler drop commands of the New list rows before Page_TakeCommand sees them, so that
// leaving a date or count box is not handled as an edit.
bool IsListBox(int id) {
  for (int b : kListBoxes)
    if (b == id) return true;
  return false;
}

}  // namespace

// Commands pass three stages: those of the list rows are dropped, those Page_TakeCommand accepts
// as belonging to a field end there, and the rest can reach ButtonClicked. Messages other than
// commands, UiMsg_Init among them, return 0 at once.
intptr_t AccessCtrl_ScreenCB(UiHandle page, const UiEvent& ev) {
  if (ev.msg != UiMsg_Command || IsListBox(ev.id)) return 0;
  if (Page_TakeCommand(page, kAccessPage, ev)) {
    // The two New check boxes refill the column (the timer rows follow
    // "Inspection Enabled").
    if ((ev.id == 0x9D0 || ev.id == 0x9E2) && ev.code == UiCode_Clicked) NewSet_Show_OptionFlags(page);
    return 0;
  }
  // Buttons also send other codes, such as a loss of focus; without this test those would start an
  // import or open a screen too.
  if (ev.code == UiCode_Clicked || ev.code == UiCode_Accel) ButtonClicked(page, ev.id);
  return 0;
}

// The order matters: the controls must exist before the group titles can be coloured, and the
// handler is in place before the page is shown and can send commands.
void AccessCtrl_Screen(UiHandle page) {
  Page_AddControls(page, kAccessPage);
  for (int id : {IDC_ACC_Group1CurTitle, IDC_ACC_Group1NewTitle, IDC_ACC_Group2CurTitle, IDC_ACC_Group2NewTitle})
    Ui_SetColors(page, id, kSalmon, UiColor_Default);
  Ui_SetHandler(page, AccessCtrl_ScreenCB);
  // The page fills a dialog that already exists, so the initial message is passed to the handler
  // directly.
  AccessCtrl_ScreenCB(page, UiEvent{UiMsg_Init});
  Ui_ShowDialog(page, true);
}
