// The operator list files: checklist, password and access-card main and
// master lists, read into the New operator lists (settings/operator_lists.h).
// Card and password files come from spreadsheets (TAB-separated text);
// checklist files are also written by the checklist editor.
//
// Layout (8-bit text, CR LF; lines numbered from 1; header lines not named
// are skipped unread):
//
//   line        checklist                 passwords              cards
//   3           "CHECKLIST MAIN LIST" or  "PASSWORD MAIN LIST" /  "ACCESS CARD MAIN LIST" /
//               "CHECKLIST MASTER LIST"   "... MASTER LIST"       "... MASTER LIST"
//   5           the list date: month in characters 1-2, day in 4-5, four-digit
//               year in 7-10, any separators (03-14-2025)
//   7           font line "...: 10" (Arial 10), else Arial 12
//   9                                                            card format "...: HID H10301" ...
//   first row   12                        10                     19
//
// Titles are compared without regard to case once blanks and TABs are
// trimmed from both ends; the date's parts must lie in 1-12, 1-31 and
// 1951-2199. From the first row on every line is a row; leading blanks and
// TABs are dropped and an empty row ends the list. A plain field ends at the
// first blank or TAB, a text field at the first TAB; the separators after a
// field are dropped. Double quotes and commas are removed from keyword and
// number fields ("1,234" in quotes reads 1234); numbers are rounded to whole
// numbers, a field without one is 0.
//
//   checklist rows  item number (ignored), class (CRIT_PARAM 1, SERVC_PARAM
//                   2, else 1), engine (ENG_ON 2, else 1), the question (the
//                   rest of the row, up to a NUL; blanks, TABs and quotes
//                   trimmed; at most 57 characters)
//   password rows   user code (low 16 bits, bit 15 set), expiry date,
//                   password (text; quotes and commas removed, trailing
//                   blanks dropped, 29 characters at most; after the expiry
//                   only TABs are skipped, so a password after two blanks
//                   starts with one), ID, name (ignored), facility code.
//                   A row whose password is empty or starts with a blank, a
//                   control character or a character of 127 or above is
//                   not taken.
//   card rows       user code (low 8 bits), expiry date, card number, last
//                   card number of a range (a range when above the card
//                   number: two records, flagged start and end), name
//                   (ignored), facility code
//
// Expiry dates, month/day/year: "00/00/00", "00-00-00" or a leading "00",
// or a part that reads 0, is no date; a year written with four digits
// (06/30/2027) is that year, else the two digits of characters 7-8; the year
// is held in 2018-2099, the month in 1-12, the day in 1-31.
//
// Read limits: 128 checklist items, 520 passwords, 2048 cards (10000 when
// the module has programmable access codes; a range row read last can take
// one more); the rows they leave are counted and said. Passwords are sorted by their bytes, cards by facility and
// number, and runs of three or more consecutive card numbers of one user
// code and facility become a start and an end record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/ui.h"
#include "settings/operator_lists.h"

// The readers. Each shows its own messages (error icon, title " "), closes
// the file and returns 1 when the file was read into its list, else 0:
//   the file cannot be opened  "Failure to Open Specified File:  " + path
//   wrong title or bad date    "Selected File is NOT a Checklist Main/Master List:  " + path,
//                              "... NOT a PassWord Main/Master List:  ", "... NOT an RFID Card Main/Master List:  "
//   more than 2048 cards       "Selected File is Too Large to Load into the ECM  " (result 0, but
//                              the list stands and is pending: PROGRAM sends the first 2048)
//   rows past the read limit   the same text, then "\r" and "n rows were not taken: the list holds
//                              <limit> records at most" (the list keeps what the limit took)
//   password rows not taken    "n rows were not taken: the password is empty or starts with ..."
//   a card file without rows   "Selected File holds no RFID Cards: the card list is now empty  " + path
//                              (taken: an empty card list is a list; result 1)
// A file cut inside its header, and a checklist, password or data-set file
// whose first row is empty or missing, is refused with the reader's
// refusal: taken, it would replace the list with nothing. A password cell
// left empty in a TAB row (two TABs after the expiry date) is an empty
// password, never the next cell. A refused file changes nothing. A file read keeps the list's state first
// (OperatorList_Keep), then replaces the records from 1, saves the old count
// in the previous count, sets the count, the date text (and the font code,
// the ENG_OFF/ENG_ON read counts, or the card type with the owner page's
// card-type option) and the pending flag. title receives line 3 with blanks
// and TABs trimmed, as it stands ("" when the file could not be opened):
// the listing of the import prints it.
int32_t ListFile_ReadChecklist(UiHandle owner, const std::string& path, std::string* title = nullptr);
int32_t ListFile_ReadPasswords(UiHandle owner, const std::string& path, std::string* title = nullptr);
int32_t ListFile_ReadAccessCards(UiHandle owner, const std::string& path, std::string* title = nullptr);

// The access/impact page's card data set (an access-card main or master
// list without the card format line: rows from line 10; refused as "NOT an
// Access Card Main/Master List:  "). With gPfTelem_BigQuill an expiry date
// column comes first (month/day/four-digit year; characters 9-10 give the
// year, a field reading 0 no date), else no card has a date. With
// programmable access codes the user code is shifted up 8 bits
// (gPfAcc_ProgrammableAccessCodes2) or 3, a range gives a start and an end
// record, the list is sorted by facility and number and merged as above
// (more than 2048: the too-large message), the read limit 10000. Without
// them the user code is kept as read, a range becomes single cards up to the
// 2048-record limit and the list is sorted by card number alone. The card
// type is left alone.
int32_t ListFile_ReadDataSet(UiHandle owner, const std::string& path, std::string* title = nullptr);

// A checklist file read into another list (the checklist editor's working
// copy): the same tests and rows, items from list[1]; the date text, the
// font code and the two read counts are set as above; neither
// ChecklistList, nor its counts, nor the pending flag change. Returns the
// number of items read, or -1 (after the reader's message) when the file
// was not read; moreRows tells whether rows followed the 128th item.
int32_t ChecklistFile_Read(const std::string& path, ChecklistItemRec* list, bool& moreRows);

// Writes ChecklistList (items 1 to gChecklistCount, at most 128) as a
// checklist file into file (open for output), as the checklist editor saves
// it:
//   1      "Item Count" TAB "Engine On/Off" TAB "Checklist Text"
//   3      "Checklist Master List"
//   5      today, month-day-year (03-14-2025)
//   7      "Arial Font Size: 10" (font code 2), else "Arial Font Size: 12"
//   9      "No of Records = " and the count after a blank
//   2, 4, 6, 8, 10, 11  one blank each
//   12 ..  per item: its number after a blank, CRIT_PARAM (class 1 and any
//          value but 2) or SERVC_PARAM, ENG_OFF (engine 1) or ENG_ON, the 64
//          bytes of its text field as stored, each followed by a TAB
// The readers take such a file back unchanged.
void ChecklistFile_Write(int file);

// The paths of the list files chosen last on the access control page (the
// open dialogs propose them; the checklist editor's Save derives its name
// from gChecklistPath), and of the listings written last (the card
// listing's is gSaveFilePath of foundation/text_file_dialogs.h).
extern std::string gCardListPath, gPasswordListPath, gChecklistPath;
extern std::string gPasswordListingPath, gChecklistListingPath;

// The comparators of the in-place sorts: -1 when a sorts before b, +1 after,
// 0 when neither.
//   AccessCardRec_Compare    facility, then card number (unsigned)
//   AccessCardRec_CompareId  card number
//   PasswordRec_Compare      the 30 bytes of the password, unsigned, the
//                            first differing byte deciding
int32_t AccessCardRec_Compare(const AccessCardRec& a, const AccessCardRec& b);
int32_t AccessCardRec_CompareId(const AccessCardRec& a, const AccessCardRec& b);
int32_t PasswordRec_Compare(const PasswordRec& a, const PasswordRec& b);

// Merges the runs of consecutive cards of the sorted records 1 to count of
// list in place; returns the new count.
int32_t AccessCards_MergeRuns(std::vector<AccessCardRec>& list, int32_t count);

// An expiry date field as a packed date (0: none).
uint16_t ListFile_ExpiryDate(std::string_view field);
// Whether a list date text passes the readers' date test.
bool ListFile_DateValid(std::string_view date);
