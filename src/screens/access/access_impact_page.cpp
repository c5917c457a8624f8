// The access/impact page (access_impact_page.h).
#include "screens/access/access_impact_page.h"

#include <algorithm>

#include "app/pages/access_fillers.h"
#include "app/pages/access_page.h"
#include "foundation/format_mask.h"
#include "foundation/text_file.h"
#include "foundation/text_file_dialogs.h"
#include "link/corvan_commands.h"
#include "platform/sys/message_box.h"
#include "screens/access/access_dialogs.h"
#include "screens/access/impact_export.h"
#include "screens/access/operator_list_files.h"
#include "screens/access/operator_listings.h"
#include "settings/access_settings.h"
#include "settings/feature_flags.h"
#include "settings/operator_lists.h"
#include "settings/validate.h"

namespace {

// Builds the access and impact settings page, with the module's values beside the new ones, and
// writes the listing of an imported card data set. AccessImpact_Screen adds the controls, installs
// the callback and has it fill both columns. Commands then pass through the callback in a fixed
// order: ignored boxes, the two calibration boxes, the fields that Page_TakeCommand stores, and
// last the buttons. The import works on the shared card list, and its pending flag decides whether
// the user is asked to keep the new cards. After an import or a calibration the New column is
// filled again from the settings.
constexpr PageColors kAccessImpactGrey = PageColors_Page;
constexpr uint32_t kLabel = UiS_Right;
constexpr uint32_t kCurBox = kPageS_CurBox;
constexpr uint32_t kNewBox = kPageS_NewBox;

enum : int {
  IDC_AIP_Heading = 0xAE0, IDC_AIP_CurFrame, IDC_AIP_NewFrame, IDC_AIP_CurAccess, IDC_AIP_NewAccess,
  IDC_AIP_CurImpact, IDC_AIP_NewImpact, IDC_AIP_LoadedLabel, IDC_AIP_Note1, IDC_AIP_Note2,
  IDC_AIP_EcmDateLabel, IDC_AIP_EcmTimeLabel, IDC_AIP_ImpactsLabel, IDC_AIP_EditDateLabel,
  IDC_AIP_RowLabel = 0xB40,  // + 2 row + side
};
// Each row owns two ids, Current then New: row 12 on the New side is 0xB40 + 25 = 0xB59. The row
// numbers serve only to keep these ids apart, so gaps do no harm but a repeated number would
// clash.
constexpr int RowLabel(int row, int side) { return IDC_AIP_RowLabel + 2 * row + side; }

// clang-format off
// A labelled box in both columns (the Current column at x 5, New at 280).
#define ROW(row, text, y, curId, newId, newStyle) \
  {RowLabel(row, 0), UiKind_Label, kLabel, text, 12, y + 2, 180, 10, 1, kAccessImpactGrey}, \
  {curId, UiKind_Edit, kCurBox, "", 200, y, 52, 12, 1}, \
  {RowLabel(row, 1), UiKind_Label, kLabel, text, 287, y + 2, 180, 10, 1, kAccessImpactGrey}, \
  {newId, UiKind_Edit, newStyle, "", 475, y, 52, 12, 1}
// The Current id comes first in all the row macros. The numeric ids give no hint of the column:
// 0x9D4 is a New box while 0x9D8 is a Current one, so check the order when adding a row.
#define CHECK(curId, newId, text, y) \
  {curId, UiKind_CheckBox, kPageS_CurCheck, text, 14, y, 150, 10, 1, kAccessImpactGrey}, \
  {newId, UiKind_CheckBox, kPageS_NewCheck, text, 289, y, 150, 10, 1, kAccessImpactGrey}
#define SENSOR(row, curCheck, newCheck, check, text, y, curId, newId) \
  {curCheck, UiKind_CheckBox, kPageS_CurCheck, check, 14, y + 1, 108, 10, 1, kAccessImpactGrey}, \
  {RowLabel(row, 0), UiKind_Label, kLabel, text, 122, y + 2, 76, 10, 1, kAccessImpactGrey}, \
  {curId, UiKind_Edit, kCurBox, "", 200, y, 52, 12, 1}, \
  {newCheck, UiKind_CheckBox, kPageS_NewCheck, check, 289, y + 1, 108, 10, 1, kAccessImpactGrey}, \
  {RowLabel(row, 1), UiKind_Label, kLabel, text, 397, y + 2, 76, 10, 1, kAccessImpactGrey}, \
  {newId, UiKind_Edit, kNewBox, "", 475, y, 52, 12, 1}

// The data set date and count rows pass kCurBox for the New side as well, because those values
// come from the imported file and not from typing. The other ROW lines pass kNewBox.
const PageControl kAccessImpactControls[] = {
  {IDC_AIP_SetEcmTime,    UiKind_Button, kPageS_Button, "Set ECM Time",    288, 20, 70, 16, 2},
  {IDC_ACC_AccessCodes,   UiKind_Button, kPageS_Button, "Access Codes",    362, 20, 70, 16, 2},
  {IDC_AIP_ImportDataSet, UiKind_Button, kPageS_Button, "Import Data Set", 436, 20, 70, 16, 2},
  {IDC_AIP_LoadedLabel,   UiKind_Label,  kLabel,        "Data Loaded:",    288, 42, 70, 10, 1, kAccessImpactGrey},
  {IDC_ACC_CardsLoaded,   UiKind_Label,  UiS_Center,    "NO",              362, 41, 40, 12, 0, PageColors_White},
  ROW(3, "Data Set Date",                  82, 0x9CC, 0x9CF, kCurBox),
  ROW(4, "No of Access Codes in Data Set", 96, 0x9CD, 0x9C9, kCurBox),
  CHECK(0x9D1, 0x9D0, "Inspection Enabled", 112),
  ROW(6, "Inspection Timer [Hrs]",        124, 0x9D5, 0x9D4, kNewBox),
  ROW(7, "Inspection Delay [Min]",        138, 0x9D8, 0x9D9, kNewBox),
  {IDC_AIP_EcmDateLabel, UiKind_Label, kLabel, "ECM Date", 12, 154, 40, 10, 1, kAccessImpactGrey},
  {IDC_AIP_EcmDateCur,   UiKind_Edit,  kCurBox, "",        56, 152, 64, 12, 1},
  {IDC_AIP_EcmTimeLabel, UiKind_Label, kLabel, "ECM Time", 124, 154, 40, 10, 1, kAccessImpactGrey},
  {IDC_AIP_EcmTimeCur,   UiKind_Edit,  kCurBox, "",        168, 152, 64, 12, 1},
  ROW(9, "Seat Sw Delay [S]",             168, 0x9DE, 0x9DF, kNewBox),
  ROW(10, "Vehicle Category",             182, 0x9DB, 0x9DA, kNewBox),
  {IDC_AIP_Note1, UiKind_Label, 0,
   "Note:  Access CTRL Data is Programmed only when a valid data set is loaded (Imported).", 290, 149, 250, 18, 1,
   kAccessImpactGrey},
  SENSOR(12, IDC_AIP_ImpactXYCur, IDC_AIP_ImpactXYNew, "X-Y Impact Sensor ON", "X-Y Threshold  [g]", 212,
         IDC_AIP_ThresholdXYCur, IDC_AIP_ThresholdXYNew),
  SENSOR(13, IDC_AIP_ImpactZCur, IDC_AIP_ImpactZNew, "Z Impact Sensor ON", "Z Threshold  [g]", 226,
         IDC_AIP_ThresholdZCur, IDC_AIP_ThresholdZNew),
  SENSOR(14, IDC_AIP_HornCur, IDC_AIP_HornNew, "Horn Beeps on Impact ON", "Horn ON Time  [mS]", 240,
         IDC_AIP_HornOnMsCur, IDC_AIP_HornOnMsNew),
  {RowLabel(15, 0), UiKind_Label, kLabel, "Horn OFF Time  [mS]", 94, 256, 100, 10, 1, kAccessImpactGrey},
  {IDC_AIP_HornOffMsCur, UiKind_Edit, kCurBox, "", 200, 254, 52, 12, 1},
  {RowLabel(15, 1), UiKind_Label, kLabel, "Horn OFF Time  [mS]", 369, 256, 100, 10, 1, kAccessImpactGrey},
  {IDC_AIP_HornOffMsNew, UiKind_Edit, kNewBox, "", 475, 254, 52, 12, 1},
  CHECK(IDC_AIP_CalibrateCur, IDC_AIP_CalibrateNew, "Calibrate Impact Sensor Orientation", 270),
  {IDC_AIP_ExportLog, UiKind_Button, kPageS_Button, "Export Impact Log", 451, 282, 76, 16, 2},
  {IDC_AIP_ImpactsLabel,  UiKind_Label, kLabel, "No of Impacts/Resets", 12, 286, 180, 10, 1, kAccessImpactGrey},
  {IDC_AIP_ImpactsCur,    UiKind_Edit,  kCurBox, "", 200, 284, 52, 12, 1},
  {IDC_AIP_EditDateLabel, UiKind_Label, kLabel, "Impact Data Edit Date", 12, 302, 180, 10, 1, kAccessImpactGrey},
  {IDC_AIP_EditDateCur,   UiKind_Edit,  kCurBox, "", 200, 300, 52, 12, 1},
  {IDC_AIP_Note2, UiKind_Label, 0,
   "Note:  X-Y or Z Impacts greater than respective Thresholds Results in Speed 4 (Lowest Speed) && Beeping Horn "
   "&& Logged Event. Supervisor Card Swipe Restores Normal Operation.", 287, 301, 258, 26, 1, kAccessImpactGrey},
  {IDC_AIP_Heading,   UiKind_Label, UiS_Center, "Access/Impact CTRL", 5, 20, 160, 16, 0, PageColors_RedOnWhite},
  {IDC_AIP_CurAccess, UiKind_GroupBox, 0, "Access CTRL",       8, 70, 262, 128},
  {IDC_AIP_NewAccess, UiKind_GroupBox, 0, "Access CTRL",     283, 70, 262, 128},
  {IDC_AIP_CurImpact, UiKind_GroupBox, 0, "Impact Sensor",     8, 202, 262, 116},
  {IDC_AIP_NewImpact, UiKind_GroupBox, 0, "Impact Sensor",   283, 202, 262, 98},
  {IDC_AIP_CurFrame,  UiKind_GroupBox, 0, "Current Settings",  4, 58, 270, 270},
  {IDC_AIP_NewFrame,  UiKind_GroupBox, 0, "New Settings",    279, 58, 270, 270},
};
// clang-format on
#undef ROW
#undef CHECK
#undef SENSOR

// The controls are this page's own, but the field table is the access page's. A New box added
// above is stored by Page_TakeCommand only if that table covers its id.
const PageDecl kPage{kAccessImpactControls, sizeof kAccessImpactControls / sizeof kAccessImpactControls[0], kAccessPage.Fields, kAccessPage.FieldCount,
                     kMaskUnits_ReceiverAccess};

// The New boxes for the data set's date and count. The callback drops their commands before the
// field table can see them.
constexpr int kListBoxes[] = {0x9CF, 0x9C9};
// The New check boxes whose click refills the column after Page_TakeCommand has stored it. The
// calibration box is left out because the callback handles it earlier.
constexpr int kNewChecks[] = {0x9D0, IDC_AIP_ImpactXYNew, IDC_AIP_ImpactZNew, IDC_AIP_HornNew};

bool OneOf(int id, std::initializer_list<int> ids) {
  for (int i : ids)
    if (i == id) return true;
  return false;
}

// The size test has to come first: for a path under three characters, size() - 3 would wrap round
// and compare would throw.
bool EndsInTxt(const std::string& path) { return path.size() >= 3 && path.compare(path.size() - 3, 3, "txt") == 0; }

void ImportDataSet(UiHandle page) {
  if (Msg_Box("Opening this File will Change all Access Card IDs when programming ECMs", "Proceed w/ Opening File ?",
              MsgBox_YesNo | MsgBox_IconExclamation) != MsgBox_IdYes)
    return;
  // A result of 0 means no file was chosen. The code after this block still runs then, as it does
  // after a refused extension.
  if (TextFile_OpenDialog(page, gCardListPath, "Open File") != 0) {
    const std::string path = gCardListPath;
    if (!EndsInTxt(path)) {
      Msg_Box("Selected File MUST have .txt extension - " + path, " ", MsgBox_Ok | MsgBox_IconError);
    } else {
      std::string title;
      ListFile_ReadDataSet(page, path, &title);
      // The reader has filled title by now. The lambda holds a reference to that local, so it may
      // run only during this call and must not be kept for later.
      ListFile_SaveLoop(page, gSaveFilePath, [&title](int f) { AccessImpact_WriteListing(f, title); });
    }
  }
  // Asked whenever the list is pending at this point, and only after the listing was offered.
  // Answering No brings back the kept cards but does not remove a listing already written.
  if (gAccessCardListPending == 1 &&
      Msg_Box("Proceed w/ Importing New Access Card IDs ?", " ", MsgBox_YesNo | MsgBox_IconExclamation) !=
          MsgBox_IdYes)
    OperatorList_RestoreKept(OperatorList::Cards);
  // Reached on each path past the first question, so the column shows the list as it now stands,
  // whether imported, restored or unchanged.
  NewSet_Show_OptionFlags(page);
}

void AccessImpactCalibrate(UiHandle page) {
  gAcc_CalibrateOrientationChecked = Ui_GetCheck(page, IDC_AIP_CalibrateNew) ? 1 : 0;
  // Cleared before the dialog opens so that a 1 afterwards means this opening read the axes. A 1
  // left from an earlier opening would send the stop request without a read to end.
  gAccelCalDataRead = 0;
  AccelCalib_Screen(page);
  NewSet_Show_OptionFlags(page);
  // The module stops the live axis read.
  if (gAccelCalDataRead == 1) Corvan_Request(kAddrArdo, Cmd_LiveSample, 3, 0xFF, 0xFF);
}

// An id without a case does nothing, so clicks that Page_TakeCommand declined can be passed here
// unfiltered.
void Button(UiHandle page, int id) {
  switch (id) {
    case IDC_AIP_SetEcmTime: EcmDateTime_Screen(page); break;
    case IDC_ACC_AccessCodes: UserAccessAuthority_Screen(page); break;
    case IDC_AIP_ImportDataSet: ImportDataSet(page); break;
    case IDC_AIP_ExportLog: ImpactLog_Export(page); break;
    default: break;
  }
}

// ---- The listing ----

std::string N(Real v, const char* mask) { return Format_Mask(v, mask, kMaskUnits_ReceiverAccess); }

// Writes the cells in the order given and then ends the line once. The rows below list their
// columns from left to right, and a new cell should keep that order.
void Line(int f, std::initializer_list<std::pair<int, std::string>> cells) {
  for (const auto& [column, text] : cells) TextFile_WriteAt(f, column, text);
  TextFile_WriteLine(f);
}

// The start flag is tested first, so a record with both flags set is listed as "Start Block".
const char* Block(const AccessCardRec& c) {
  if ((c.UserCodeFlags & kCardBlockStart) != 0) return "Start Block";
  if ((c.UserCodeFlags & kCardBlockEnd) != 0) return "End Block";
  return "";
}

}  // namespace

void AccessImpact_WriteListing(int f, const std::string& title) {
  // Plain is the layout without block marks, used when neither feature flag is 1. It also indents
  // the title and the date much further than the other two layouts do.
  const bool plain = gPfTelem_BigQuill != 1 && gPfAcc_ProgrammableAccessCodes != 1;
  TextFile_WriteLine(f, std::string(plain ? 74 : 25, ' ') + title);
  TextFile_WriteLine(f, " ");
  TextFile_WriteLine(f, std::string(plain ? 77 : 25, ' ') + gAccessCardFileDate);
  TextFile_WriteLine(f, " ");
  // Cards are numbered from 1 and entry 0 is not listed, so the last usable index is size - 1: a
  // count of 300 with 257 entries lists 256 cards. The list must hold at least one entry, since
  // std::clamp needs its upper bound not to lie below 0.
  const int32_t n = std::clamp<int32_t>(gAccessCardCount, 0, static_cast<int32_t>(AccessCardList.size()) - 1);
  // This flag is tested first, so with both features on the layout with expiry dates is used.
  if (gPfTelem_BigQuill == 1) {
    Line(f, {{1, "  License Expiration"}, {20, "  User Code"}, {40, "ID"}, {49, "Block Start/End"}, {70, "Facility"}});
    Line(f, {{1, "  ------------------"}, {20, "  ---------"}, {40, "--"}, {49, "---------------"}, {70, "--------"}});
    for (int32_t i = 1; i <= n; ++i) {
      const AccessCardRec& c = AccessCardList[static_cast<size_t>(i)];
      // The date is packed with the day in bits 0 to 4, the month in bits 5 to 8 and the years
      // since 2000 above them. 0x326F gives day 15, month 3 and year 25 + 2000 = 2025. Month and
      // day are three characters wide with their dash, so the cells at columns 6, 9 and 12 join
      // into one date.
      const uint16_t d = c.ExpiryDate;
      Line(f, {{6, N((d >> 5) & 15, "00\\-")}, {9, N(d & 31, "00\\-")}, {12, N((d >> 9) + 2000, "0000")},
               {25, N(c.UserCodeFlags >> 8, "* #,##0")}, {36, N(c.CardId, "* ##,###,##0")}, {51, Block(c)},
               {69, N(c.FacilityCode, "* ##,###,##0")}});
    }
  } else if (!plain) {
    Line(f, {{1, "  User Code"}, {20, "ID"}, {29, "Block Start/End"}, {50, "Facility"}});
    Line(f, {{1, "  ---------"}, {20, "--"}, {29, "---------------"}, {50, "--------"}});
    // The user code sits above the low bits of UserCodeFlags, and the division drops those: 8
    // drops three bits and 256 drops eight. A field of 0x0508 is listed as 161 with 8 and as 5
    // with 256.
    const int divisor = gPfAcc_ProgrammableAccessCodes2 == 1 ? 256 : 8;
    for (int32_t i = 1; i <= n; ++i) {
      const AccessCardRec& c = AccessCardList[static_cast<size_t>(i)];
      Line(f, {{5, N(c.UserCodeFlags / divisor, "* #,##0")}, {16, N(c.CardId, "* ##,###,##0")}, {31, Block(c)},
               {49, N(c.FacilityCode, "* ##,###,##0")}});
    }
  } else {
    Line(f, {{1, "  User Code  "}, {17, "ID"}, {26, " Facility"}});
    Line(f, {{1, "  ---------  "}, {17, "--"}, {26, " --------"}});
    for (int32_t i = 1; i <= n; ++i) {
      const AccessCardRec& c = AccessCardList[static_cast<size_t>(i)];
      // Here the whole UserCodeFlags field is printed as the user code, undivided.
      Line(f, {{5, N(c.UserCodeFlags, "###0")}, {15, N(c.CardId, "###,##0")}, {28, N(c.FacilityCode, "##0")}});
    }
  }
}

intptr_t AccessImpact_ScreenCB(UiHandle page, const UiEvent& ev) {
  if (ev.msg == UiMsg_Init) {
    CurSet_Show_OptionFlags(page);
    NewSet_Show_OptionFlags(page);
    return 0;
  }
  if (ev.msg != UiMsg_Command || OneOf(ev.id, {kListBoxes[0], kListBoxes[1]})) return 0;
  if (ev.id == IDC_AIP_CalibrateCur) {
    CurSet_Show_OptionFlags(page);  // the Current column shows, it takes nothing
    return 0;
  }
  // Handled before Page_TakeCommand, so the field table never sees this box. Clearing the tick
  // opens the calibration dialog just as setting it does.
  if (ev.id == IDC_AIP_CalibrateNew) {
    if (ev.code == UiCode_Clicked) AccessImpactCalibrate(page);
    return 0;
  }
  // A command the field table takes ends here and never reaches Button. Typed boxes need no refill
  // of the column, only the four check boxes do.
  if (Page_TakeCommand(page, kPage, ev)) {
    if (ev.code == UiCode_Clicked &&
        OneOf(ev.id, {kNewChecks[0], kNewChecks[1], kNewChecks[2], kNewChecks[3]}))
      NewSet_Show_OptionFlags(page);
    return 0;
  }
  if (ev.code == UiCode_Clicked || ev.code == UiCode_Accel) Button(page, ev.id);
  return 0;
}

int32_t AccessImpact_Screen(UiHandle page) {
  Page_AddControls(page, kPage);
  const UiFont bold{"MS Sans Serif", 8, true};
  for (int id : std::initializer_list<int>{IDC_AIP_CurFrame, IDC_AIP_NewFrame, IDC_AIP_CurAccess, IDC_AIP_NewAccess,
                                           IDC_AIP_CurImpact, IDC_AIP_NewImpact, IDC_AIP_Heading, IDC_ACC_CardsLoaded})
    Ui_SetFont(page, id, bold);
  // The page is a child dialog that the caller made, so Init is sent by hand. It has to follow
  // Page_AddControls, because the fillers write into those controls, and it comes before
  // Ui_ShowDialog so that the page appears already filled.
  Ui_SetHandler(page, AccessImpact_ScreenCB);
  AccessImpact_ScreenCB(page, UiEvent{UiMsg_Init});
  Ui_ShowDialog(page, true);
  return 0;
}
