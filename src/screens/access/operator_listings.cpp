// The operator list listings and the save loop (operator_listings.h).
#include "screens/access/operator_listings.h"

#include <algorithm>

#include "foundation/format_mask.h"
#include "foundation/text_file.h"
#include "foundation/text_file_dialogs.h"
#include "platform/sys/folders.h"
#include "platform/sys/message_box.h"
#include "settings/access_settings.h"
#include "settings/operator_lists.h"

namespace {

std::string OperatorListingsN(Real v, const char* mask) { return Format_Mask(v, mask, kMaskUnits_ReceiverAccess); }

void At(int f, int column, const std::string& text) { TextFile_WriteAt(f, column, text); }

void BlankLine(int f) { TextFile_WriteLine(f, " "); }

// Lines 1 to 4 of every listing.
void Head(int f, const std::string& title, const std::string& date) {
  TextFile_WriteLine(f, std::string(25, ' ') + title);
  BlankLine(f);
  TextFile_WriteLine(f, std::string(25, ' ') + date);
  BlankLine(f);
}

// A packed date at columns 19 to 26: month-day-year.
void PackedDate(int f, uint16_t d) {
  // The day is in bits 0-4, the month in bits 5-8 and the year from bit 9 up. 14046 gives month 6,
  // day 30 and year 27, printed as 06-30-27.
  At(f, 19, OperatorListingsN((d >> 5) & 15, "00\\-"));
  At(f, 22, OperatorListingsN(d & 31, "00\\-"));
  At(f, 25, OperatorListingsN(d >> 9, "00"));
}

// An ID or facility number whose last digit stays in the column of a
// number below 1,000 placed at column.
void Id(int f, int column, uint32_t v) {
  // The field starts one column further left for each thousands separator: with column 36, 999
  // starts at 36, 1,000 at 35 and 1,000,000 at 34. Callers must therefore keep the two columns
  // before an ID field free.
  const int shift = (v >= 1000 ? 1 : 0) + (v >= 1000000 ? 1 : 0);
  At(f, column - shift, OperatorListingsN(v, "* ##,###,##0"));
}

// Takes the cells from left to right; the closing call without text ends the line.
void Columns(int f, std::initializer_list<std::pair<int, const char*>> cells) {
  for (const auto& [column, text] : cells) At(f, column, text);
  TextFile_WriteLine(f);
}

}  // namespace

void OperatorListing_WriteCards(int f, const std::string& title) {
  Head(f, title, gAccessCardFileDate);
  Columns(f, {{1, "  User Code"}, {12, "  License Expiration"}, {36, "    ID    "}, {49, "Block Start/End"},
              {68, " Facility "}});
  Columns(f, {{1, "  ---------"}, {12, "  ------------------"}, {36, "----------"}, {49, "---------------"},
              {68, "----------"}});
  // Records count from 1, so the last usable index is the size less one. The list must hold at
  // least element 0, as clamp needs an upper bound not below 0.
  const int32_t n = std::clamp<int32_t>(gAccessCardCount, 0, static_cast<int32_t>(AccessCardList.size()) - 1);
  for (int32_t i = 1; i <= n; ++i) {
    const AccessCardRec& c = AccessCardList[static_cast<size_t>(i)];
    At(f, 4, OperatorListingsN(c.UserCodeFlags >> 8, "* #,##0"));
    PackedDate(f, c.ExpiryDate);
    Id(f, 36, c.CardId);
    // A merged range takes two rows, its first and its last card, and the numbers between are not
    // listed. A single card leaves this column blank.
    if ((c.UserCodeFlags & kCardBlockStart) != 0)
      At(f, 51, "Start Block");
    else if ((c.UserCodeFlags & kCardBlockEnd) != 0)
      At(f, 51, "End Block");
    Id(f, 68, c.FacilityCode);
    TextFile_WriteLine(f);
  }
}

void OperatorListing_WritePasswords(int f, const std::string& title) {
  Head(f, title, gPasswordFileDate);
  Columns(f, {{1, "  User Code"}, {12, "  License Expiration"}, {36, "             Password             "},
              {70, "    ID    "}, {82, " Facility "}});
  Columns(f, {{1, "  ---------"}, {12, "  ------------------"}, {36, "  ------------------------------  "},
              {70, "----------"}, {82, "----------"}});
  const int32_t n = std::clamp<int32_t>(gPasswordCount, 0, static_cast<int32_t>(PasswordList.size()) - 1);
  for (int32_t i = 1; i <= n; ++i) {
    const PasswordRec& p = PasswordList[static_cast<size_t>(i)];
    // Stored user codes have bit 15 set; taking off 32768 gives the code as read, so 32773 prints
    // as 5.
    At(f, 4, OperatorListingsN(p.UserCode - 32768, "* #,##0"));
    PackedDate(f, p.ExpiryDate);
    // The password itself is never printed. The fixed 30 asterisks also hide its length, and they
    // end at column 67, just before the furthest left an ID of a million or more can start (68).
    At(f, 38, std::string(30, '*'));
    Id(f, 70, p.CardId);
    Id(f, 82, p.FacilityCode);
    TextFile_WriteLine(f);
  }
}

void OperatorListing_WriteChecklist(int f, const std::string& title) {
  Head(f, title, gChecklistFileDate);
  TextFile_WriteLine(f, std::string(25, ' ') + (gChecklistFontCode == 2 ? "Font: Arial 10" : "Font: Arial 12"));
  BlankLine(f);
  // The two engine totals are the counts kept from reading the list; they are not recounted from
  // the rows below.
  TextFile_WriteLine(f, "   Total ENG_OFF Questions: " + OperatorListingsN(gChecklistEngOffRead, "#0"));
  TextFile_WriteLine(f, "   Total ENG_ON Questions: " + OperatorListingsN(gChecklistEngOnRead, "#0"));
  TextFile_WriteLine(f, "   Total Questions: " + OperatorListingsN(gChecklistCount, "#0"));
  BlankLine(f);
  Columns(f, {{1, "  Count"}, {10, "Crit/Servc "}, {25, "Engine On/Off"}, {45, "Checklist Text"}});
  Columns(f, {{1, "  -----"}, {10, "-----------"}, {25, "-------------"}, {45, "--------------"}});
  const int32_t n = std::clamp<int32_t>(gChecklistCount, 0, static_cast<int32_t>(ChecklistList.size()) - 1);
  for (int32_t i = 1; i <= n; ++i) {
    const ChecklistItemRec& c = ChecklistList[static_cast<size_t>(i)];
    At(f, 1, OperatorListingsN(i, "* #0"));
    // Any class but 2 prints as CRIT_PARAM and any engine state but 2 as ENG_OFF, the same
    // defaults the reader applies.
    At(f, 10, c.ItemClass == 2 ? "SERVC_PARAM" : "CRIT_PARAM");
    At(f, 28, c.EngineState == 2 ? "ENG_ON" : "ENG_OFF");
    // The explicit length copies the whole text field without stopping at a NUL. As the last
    // column, its padding shifts nothing else.
    At(f, 45, std::string(c.ItemText, sizeof c.ItemText));
    TextFile_WriteLine(f);
  }
}

// Cuts the extension but keeps the folder. A dot inside a folder name does not count:
// "lists.v2/cards" comes back whole, "lists/cards.txt" as "lists/cards".
std::string ListFile_Stem(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
  return path.substr(0, dot);
}

std::string OperatorListing_Name(const std::string& listPath) { return ListFile_Stem(listPath) + "_output.txt"; }

// Asks until a file is written and closed, or the user cancels, the only way to false. name is
// both the proposal and the answer, so a retry proposes the last choice. write may run once per
// attempt and must produce the full text each time.
bool ListFile_SaveLoop(UiHandle owner, std::string& name, const std::function<void(int file)>& write) {
  for (;;) {
    if (TextFile_SaveDialog(owner, name) == 0) return false;
    if (Sys_FileExists(name, SysPath_AsTyped) &&
        Msg_Box("Replace Existing File ?", " ", MsgBox_YesNo | MsgBox_IconExclamation) != MsgBox_IdYes)
      continue;
    // The length is tested first because size() - 3 would wrap round for a shorter name and make
    // compare throw.
    if (name.size() < 3 || name.compare(name.size() - 3, 3, "txt") != 0) {
      Msg_Box("Selected File MUST have .txt extension - " + name, " ", MsgBox_Ok | MsgBox_IconError);
      continue;
    }
    const int f = File_FreeNumber();
    if (f != 0 && File_Open(f, name, FileMode_Output, SysPath_AsTyped)) {
      write(f);
      // write returns nothing, so success is judged by the close alone.
      if (File_Close(f)) return true;
    } else if (f != 0) {
      File_Close(f);
    }
    // Reached when no file number was free, or the open or the close failed; the error is cleared
    // before the dialog comes up again.
    File_ClearError();
    Msg_Box("Failure to Save Specified File:  " + name, " ", MsgBox_Ok | MsgBox_IconError);
  }
}
