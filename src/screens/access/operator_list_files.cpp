// The operator list file readers (operator_list_files.h).
#include "screens/access/operator_list_files.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "app/pages/access_fillers.h"
#include "foundation/format_mask.h"
#include "foundation/number_reader.h"
#include "foundation/text_file.h"
#include "platform/sys/clock.h"
#include "platform/sys/message_box.h"
#include "settings/access_settings.h"
#include "settings/feature_flags.h"
#include "settings/validate.h"

namespace {

constexpr std::string_view kBlankTab = " \t";

std::string_view TrimLeft(std::string_view s, std::string_view chars = kBlankTab) {
  const size_t n = s.find_first_not_of(chars);
  return n == std::string_view::npos ? std::string_view() : s.substr(n);
}

std::string_view Trim(std::string_view s, std::string_view chars = kBlankTab) {
  s = TrimLeft(s, chars);
  const size_t n = s.find_last_not_of(chars);
  return n == std::string_view::npos ? std::string_view() : s.substr(0, n + 1);
}

std::string Upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

// A keyword or number field without its double quotes and commas.
std::string Clean(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != '"' && c != ',') out += c;
  return out;
}

uint32_t Number32(std::string_view field) { return Number_ReadLow32(Clean(field)); }

// The fields of a row, taken from the left.
struct RowFields {
  std::string_view rest;

  // Up to the first blank or TAB; that separator and the blanks and TABs
  // after it are dropped.
  std::string_view Plain() {
    const size_t n = rest.find_first_of(kBlankTab);
    const std::string_view field = rest.substr(0, n);
    rest = n == std::string_view::npos ? std::string_view() : TrimLeft(rest.substr(n));
    return field;
  }
  // The same, but after the one separator only TABs are dropped.
  std::string_view PlainThenTabs() {
    const size_t n = rest.find_first_of(kBlankTab);
    const std::string_view field = rest.substr(0, n);
    rest = n == std::string_view::npos ? std::string_view() : TrimLeft(rest.substr(n + 1), "\t");
    return field;
  }
  // Up to the first TAB (blanks belong to it).
  std::string_view Text() {
    const size_t n = rest.find('\t');
    const std::string_view field = rest.substr(0, n);
    rest = n == std::string_view::npos ? std::string_view() : TrimLeft(rest.substr(n));
    return field;
  }
};

// The value of the leading digits of part (0 when it starts with none).
int32_t LeadingDigits(std::string_view part) {
  int32_t v = 0;
  for (char c : part) {
    if (c < '0' || c > '9') break;
    v = v * 10 + (c - '0');
  }
  return v;
}

// Characters from..from+n-1 (counted from 1) of s, as far as s reaches.
std::string_view Chars(std::string_view s, size_t from, size_t n) {
  return from - 1 < s.size() ? s.substr(from - 1, n) : std::string_view();
}

struct ListKind {
  const char* mainTitle;
  const char* masterTitle;
  const char* refusal;
  int firstRow;
  const char* empty;  // a file with its header and no row is this empty list; nullptr: refused
};
const ListKind kChecklistFile{"CHECKLIST MAIN LIST", "CHECKLIST MASTER LIST",
                              "Selected File is NOT a Checklist Main/Master List:  ", 12, nullptr};
const ListKind kPasswordFile{"PASSWORD MAIN LIST", "PASSWORD MASTER LIST",
                             "Selected File is NOT a PassWord Main/Master List:  ", 10, nullptr};
const ListKind kCardFile{"ACCESS CARD MAIN LIST", "ACCESS CARD MASTER LIST",
                         "Selected File is NOT an RFID Card Main/Master List:  ", 19,
                         "Selected File holds no RFID Cards: the card list is now empty  "};
// The access/impact page's card data set: no card format line, rows from
// line 10.
const ListKind kDataSetFile{"ACCESS CARD MAIN LIST", "ACCESS CARD MASTER LIST",
                            "Selected File is NOT an Access Card Main/Master List:  ", 10, nullptr};

const char* const kListTooLarge = "Selected File is Too Large to Load into the ECM  ";

void Refuse(const std::string& text) { Msg_Box(text, " ", MsgBox_Ok | MsgBox_IconError); }

// "1 row was" / "n rows were".
std::string RowsWere(int32_t n) { return std::to_string(n) + (n == 1 ? " row was" : " rows were"); }

// What the limit left unread, said after the too-large text.
std::string RowsPastLimit(int32_t past, int32_t limit) {
  return RowsWere(past) + " not taken: the list holds " + std::to_string(limit) + " records at most";
}

struct OperatorListFilesHeader {
  std::string title, date, font, format;  // lines 3, 5, 7, 9
  std::string first;                      // the first row's line ("" when the file ends before it)
};

// Opens a list file and reads its header up to the first row. Returns the
// open file number, or 0 after the reader's message (nothing changed).
int OpenList(const std::string& path, const ListKind& kind, OperatorListFilesHeader& h, std::string* title) {
  if (title != nullptr) title->clear();
  const int f = File_FreeNumber();
  if (f == 0 || !File_Open(f, path, FileMode_Input)) {
    if (f != 0) File_Close(f);
    File_ClearError();
    Refuse("Failure to Open Specified File:  " + path);
    return 0;
  }
  std::string line;
  bool whole = true;  // every header line is there
  for (int n = 1; n < kind.firstRow; ++n) {
    whole = TextFile_ReadLine(f, line) && whole;
    if (n == 3) h.title = std::string(Trim(line));
    if (n == 5) h.date = std::string(Trim(line));
    if (n == 7) h.font = line;
    if (n == 9) h.format = line;
  }
  TextFile_ReadLine(f, h.first);
  if (title != nullptr) *title = h.title;
  const std::string upper = Upper(h.title);
  // A file cut inside its header, or one without a row where an empty list
  // is not a list, is not a list file: taken, it would replace the list with
  // nothing.
  const bool noRow = TrimLeft(h.first).empty();
  if ((upper != kind.mainTitle && upper != kind.masterTitle) || !ListFile_DateValid(h.date) || !whole ||
      (noRow && kind.empty == nullptr)) {
    File_Close(f);
    File_ClearError();
    Refuse(kind.refusal + path);
    return 0;
  }
  return f;
}

void CloseList(int f) {
  File_Close(f);
  File_ClearError();
}

// Reads rows, from the header's first one, until an empty one, the end of
// the file or the limit; take(row) parses one and returns the records it
// added. Returns the rows the limit left unread (up to the first empty one).
template <class Take>
int32_t ReadRows(int f, std::string line, int32_t limit, int32_t& count, Take take) {
  for (;;) {
    const std::string_view row = TrimLeft(line);
    if (row.empty()) return 0;
    count += take(row);
    if (File_Eof(f)) return 0;
    if (count >= limit) break;
    TextFile_ReadLine(f, line);
  }
  int32_t past = 0;
  while (TextFile_ReadLine(f, line) && !TrimLeft(line).empty()) ++past;
  return past;
}

// ---- Checklist ----

int32_t FontCode(std::string_view line) {
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos) return 1;
  return Number_Read(Trim(line.substr(colon + 1), " ")) == 10 ? 2 : 1;
}

// The rows of a checklist file into list[1..]; returns the count, past the
// rows the limit left unread.
int32_t ChecklistRows(int f, const std::string& first, ChecklistItemRec* list, int32_t& past) {
  gChecklistEngOnRead = gChecklistEngOffRead = 0;
  int32_t count = 0;
  past = ReadRows(f, first, kChecklistListSize, count, [&](std::string_view row) {
    RowFields r{row};
    r.Plain();  // the item number
    ChecklistItemRec& item = list[count + 1];
    const std::string cls = Upper(Clean(r.Plain()));
    item.ItemClass = cls.compare(0, 10, "CRIT_PARAM") == 0 ? 1 : cls.compare(0, 11, "SERVC_PARAM") == 0 ? 2 : 1;
    const bool on = Upper(Clean(r.Plain())).compare(0, 6, "ENG_ON") == 0;
    item.EngineState = on ? 2 : 1;
    ++(on ? gChecklistEngOnRead : gChecklistEngOffRead);
    std::string_view text = r.rest.substr(0, r.rest.find('\0'));
    Checklist_SetListText(item, Trim(text, " \t\""));
    return 1;
  });
  return count;
}

// ---- Passwords ----

// One password row; false when it is not taken.
bool PasswordRow(std::string_view row, PasswordRec& p) {
  RowFields r{row};
  const uint16_t code = Low16(Number32(r.Plain()));
  // A TAB right after the TAB that ends the expiry date is the end of an
  // empty password cell: dropping it would take the ID for the password.
  const size_t end = r.rest.find_first_of(kBlankTab);
  if (end != std::string_view::npos && r.rest[end] == '\t' && end + 1 < r.rest.size() && r.rest[end + 1] == '\t')
    return false;
  const uint16_t expiry = ListFile_ExpiryDate(r.PlainThenTabs());
  std::string text = Clean(r.Text());
  while (!text.empty() && text.back() == ' ') text.pop_back();
  const auto first = text.empty() ? 0 : static_cast<unsigned char>(text[0]);
  if (first <= ' ' || first >= 127) return false;
  p = PasswordRec{};
  std::memcpy(p.Password.data(), text.data(), std::min<size_t>(text.size(), p.Password.size() - 1));
  p.ExpiryDate = expiry;
  p.UserCode = static_cast<uint16_t>(code | kPasswordUserCodeBit);
  p.CardId = Number32(r.Plain());
  r.Text();  // name or remark
  p.FacilityCode = Number32(r.Plain());
  return true;
}

// ---- Cards ----

struct CardFormat {
  const char* prefix;
  uint16_t type;
};
const CardFormat kCardFormats[] = {{"HIDH10301", 26}, {"HID32-BIT", 32}, {"HIDN1002", 34},
                                   {"HIDH10304", 37}, {"HIDH5XXXX", 35}, {"HIDH2XXXXXX", 48}};

uint16_t CardType(std::string_view line) {
  const size_t colon = line.rfind(':');
  std::string text = Upper(Trim(colon == std::string_view::npos ? line : line.substr(colon + 1)));
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  for (const CardFormat& c : kCardFormats)
    if (text.compare(0, std::strlen(c.prefix), c.prefix) == 0) return c.type;
  return 26;
}

// One card row into list[at] (and list[at + 1] for a range); the records added.
int32_t CardRow(std::string_view row, std::vector<AccessCardRec>& list, size_t at) {
  RowFields r{row};
  AccessCardRec c;
  c.UserCodeFlags = static_cast<uint16_t>(Low8(Number32(r.Plain())) << 8);
  c.ExpiryDate = ListFile_ExpiryDate(r.Plain());
  c.CardId = Number32(r.Plain());
  c.BlockEndId = Number32(r.Plain());
  r.Text();  // name or remark
  c.FacilityCode = Number32(r.Plain());
  if (c.BlockEndId <= c.CardId) {
    list[at] = c;
    return 1;
  }
  list[at] = c;
  list[at].UserCodeFlags |= kCardBlockStart;
  list[at + 1] = c;
  list[at + 1].CardId = c.BlockEndId;
  list[at + 1].UserCodeFlags |= kCardBlockEnd;
  return 2;
}

template <class Rec>
void EnsureSize(std::vector<Rec>& list, int size) {
  if (list.size() < static_cast<size_t>(size) + 1) list.resize(static_cast<size_t>(size) + 1);
}

// The start of an import into a list: the file opened and its header
// tested (0 after the reader's message), the list's state kept for a
// decline, the date text taken. Returns the open file number.
template <class Rec>
int StartImport(const std::string& path, const ListKind& kind, OperatorListFilesHeader& h, std::string* title,
                std::vector<Rec>& list, int size, OperatorList which, std::string& date) {
  const int f = OpenList(path, kind, h, title);
  if (f == 0) return 0;
  EnsureSize(list, size);
  OperatorList_Keep(which);
  date = h.date;
  return f;
}

// The end of the rows: the file closed, the old count saved, the new one set.
void FinishRows(int f, int32_t& count, int32_t& countPrev, int32_t n) {
  CloseList(f);
  countPrev = count;
  count = n;
}

// A card's expiry date, the year after 2000, clipped and packed.
uint16_t PackExpiry(int32_t month, int32_t day, int32_t year) {
  year = std::clamp(year, 18, 99);
  return static_cast<uint16_t>(year * 512 + std::min(month, 12) * 32 + std::min(day, 31));
}

// The data set's expiry column: month/day/four-digit year, 0 for no date.
uint16_t DataSetExpiry(std::string_view field) {
  if (Number_Read(Clean(field)) == 0) return 0;
  const int32_t month = LeadingDigits(Chars(field, 1, 2)), day = LeadingDigits(Chars(field, 4, 2)),
                year = LeadingDigits(Chars(field, 9, 2));
  if (month == 0 || day == 0 || year == 0) return 0;
  return PackExpiry(month, day, year);
}

// One data-set row: with programmable codes the user code shifted above the
// block flags and a range as a start and an end record, without them the
// code as read and a range as single cards up to the list's limit.
int32_t DataSetRow(std::string_view row, std::vector<AccessCardRec>& list, size_t at, int32_t room) {
  RowFields r{row};
  AccessCardRec c;
  if (gPfTelem_BigQuill == 1) c.ExpiryDate = DataSetExpiry(r.Plain());
  const uint32_t user = Number32(r.Plain());
  c.CardId = Number32(r.Plain());
  c.BlockEndId = Number32(r.Plain());
  r.Text();  // name or remark
  c.FacilityCode = Number32(r.Plain());
  if (gPfAcc_ProgrammableAccessCodes == 1) {
    c.UserCodeFlags = static_cast<uint16_t>(gPfAcc_ProgrammableAccessCodes2 == 1 ? user << 8 : user << 3);
    list[at] = c;
    if (c.BlockEndId <= c.CardId) return 1;
    list[at].UserCodeFlags |= kCardBlockStart;
    list[at + 1] = c;
    list[at + 1].CardId = c.BlockEndId;
    list[at + 1].UserCodeFlags |= kCardBlockEnd;
    return 2;
  }
  c.UserCodeFlags = static_cast<uint16_t>(user);
  const uint32_t last = std::max(c.BlockEndId, c.CardId);
  int32_t n = 0;
  for (uint64_t id = c.CardId; id <= last && n < room; ++id, ++n) {
    list[at + static_cast<size_t>(n)] = c;
    list[at + static_cast<size_t>(n)].CardId = static_cast<uint32_t>(id);
  }
  return n;
}

}  // namespace

int32_t ListFile_ReadDataSet(UiHandle, const std::string& path, std::string* title) {
  OperatorListFilesHeader h;
  const int f = StartImport(path, kDataSetFile, h, title, AccessCardList, kAccessCardListSize, OperatorList::Cards,
                            gAccessCardFileDate);
  if (f == 0) return 0;
  const bool codes = gPfAcc_ProgrammableAccessCodes == 1;
  const int32_t limit = codes ? 10000 : kAccessCardsProgrammed;
  int32_t count = 0;
  const int32_t past = ReadRows(f, h.first, limit, count, [&](std::string_view row) {
    return DataSetRow(row, AccessCardList, static_cast<size_t>(count + 1), kAccessCardsProgrammed - count);
  });
  FinishRows(f, gAccessCardCount, gAccessCardCountPrev, count);
  const auto by = codes ? AccessCardRec_Compare : AccessCardRec_CompareId;
  std::stable_sort(AccessCardList.begin() + 1, AccessCardList.begin() + 1 + count,
                   [by](const AccessCardRec& a, const AccessCardRec& b) { return by(a, b) < 0; });
  gAccessCardListPending = 1;
  if (codes) gAccessCardCount = AccessCards_MergeRuns(AccessCardList, count);
  const bool tooLarge = codes && gAccessCardCount > kAccessCardsProgrammed;
  if (tooLarge || past > 0) Refuse(kListTooLarge + (past > 0 ? "\r" + RowsPastLimit(past, limit) : std::string()));
  return tooLarge ? 0 : 1;
}

std::string gCardListPath, gPasswordListPath, gChecklistPath;
std::string gPasswordListingPath, gChecklistListingPath;

// ---- Dates and comparators ----

bool ListFile_DateValid(std::string_view date) {
  const int32_t month = LeadingDigits(Chars(date, 1, 2)), day = LeadingDigits(Chars(date, 4, 2)),
                year = LeadingDigits(Chars(date, 7, 4));
  return month >= 1 && month <= 12 && day >= 1 && day <= 31 && year >= 1951 && year <= 2199;
}

uint16_t ListFile_ExpiryDate(std::string_view field) {
  const std::string_view head = Chars(field, 1, 8);
  if (head == "00/00/00" || head == "00-00-00" || Chars(field, 1, 2) == "00") return 0;
  const int32_t month = LeadingDigits(Chars(field, 1, 2)), day = LeadingDigits(Chars(field, 4, 2));
  const std::string_view year4 = Chars(field, 7, 4);
  const bool fourDigits =
      year4.size() == 4 && std::all_of(year4.begin(), year4.end(), [](char c) { return c >= '0' && c <= '9'; });
  int32_t year = fourDigits ? LeadingDigits(year4) : LeadingDigits(Chars(field, 7, 2));
  if (month == 0 || day == 0 || year == 0) return 0;
  if (fourDigits) year -= 2000;
  return PackExpiry(month, day, year);
}

int32_t AccessCardRec_Compare(const AccessCardRec& a, const AccessCardRec& b) {
  if (a.FacilityCode != b.FacilityCode) return a.FacilityCode < b.FacilityCode ? -1 : 1;
  return AccessCardRec_CompareId(a, b);
}

int32_t AccessCardRec_CompareId(const AccessCardRec& a, const AccessCardRec& b) {
  if (a.CardId == b.CardId) return 0;
  return a.CardId < b.CardId ? -1 : 1;
}

int32_t PasswordRec_Compare(const PasswordRec& a, const PasswordRec& b) {
  const int c = std::memcmp(a.Password.data(), b.Password.data(), a.Password.size());
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

int32_t AccessCards_MergeRuns(std::vector<AccessCardRec>& list, int32_t count) {
  int32_t r = 0, w = 0;
  bool inBlock = false;
  auto at = [&list](int32_t i) -> AccessCardRec& { return list[static_cast<size_t>(i)]; };
  while (r < count) {
    ++r;
    ++w;
    const AccessCardRec& c = at(r);
    const bool run = r + 2 <= count && at(r + 1).FacilityCode == c.FacilityCode &&
                     at(r + 2).FacilityCode == c.FacilityCode && at(r + 1).UserCodeFlags == c.UserCodeFlags &&
                     at(r + 2).UserCodeFlags == c.UserCodeFlags && at(r + 1).CardId == c.CardId + 1 &&
                     at(r + 2).CardId == c.CardId + 2;
    if (run) {
      if (!inBlock) {
        at(w) = at(r);
        at(w).UserCodeFlags = static_cast<uint16_t>((at(w).UserCodeFlags | kCardBlockStart) & ~kCardBlockEnd);
        inBlock = true;
      }
      --w;
    } else if (inBlock) {
      ++w;
      ++r;
      at(w) = at(r);
      at(w).UserCodeFlags = static_cast<uint16_t>((at(w).UserCodeFlags | kCardBlockEnd) & ~kCardBlockStart);
      inBlock = false;
    } else {
      at(w) = at(r);
    }
  }
  return w;
}

// ---- The readers ----

int32_t ChecklistFile_Read(const std::string& path, ChecklistItemRec* list, bool& moreRows) {
  moreRows = false;
  OperatorListFilesHeader h;
  const int f = OpenList(path, kChecklistFile, h, nullptr);
  if (f == 0) return -1;
  gChecklistFileDate = h.date;
  gChecklistFontCode = FontCode(h.font);
  int32_t past = 0;
  const int32_t n = ChecklistRows(f, h.first, list, past);
  moreRows = past > 0;
  CloseList(f);
  return n;
}

int32_t ListFile_ReadChecklist(UiHandle, const std::string& path, std::string* title) {
  OperatorListFilesHeader h;
  const int f = StartImport(path, kChecklistFile, h, title, ChecklistList, kChecklistListSize, OperatorList::Checklist,
                            gChecklistFileDate);
  if (f == 0) return 0;
  gChecklistFontCode = FontCode(h.font);
  int32_t past = 0;
  FinishRows(f, gChecklistCount, gChecklistCountPrev, ChecklistRows(f, h.first, ChecklistList.data(), past));
  gChecklistListPending = 1;
  if (past > 0) Refuse(kListTooLarge + ("\r" + RowsPastLimit(past, kChecklistListSize)));
  return 1;
}

int32_t ListFile_ReadPasswords(UiHandle, const std::string& path, std::string* title) {
  OperatorListFilesHeader h;
  const int f = StartImport(path, kPasswordFile, h, title, PasswordList, kPasswordListSize, OperatorList::Passwords,
                            gPasswordFileDate);
  if (f == 0) return 0;
  int32_t count = 0, skipped = 0;
  const int32_t past = ReadRows(f, h.first, kPasswordsTaken, count, [&](std::string_view row) {
    if (PasswordRow(row, PasswordList[static_cast<size_t>(count + 1)])) return 1;
    ++skipped;
    return 0;
  });
  FinishRows(f, gPasswordCount, gPasswordCountPrev, count);
  std::stable_sort(PasswordList.begin() + 1, PasswordList.begin() + 1 + count,
                   [](const PasswordRec& a, const PasswordRec& b) { return PasswordRec_Compare(a, b) < 0; });
  gPasswordListPending = 1;
  std::string said;
  if (past > 0) said = kListTooLarge + ("\r" + RowsPastLimit(past, kPasswordsTaken));
  if (skipped > 0)
    said += (said.empty() ? "" : "\r") + RowsWere(skipped) +
            " not taken: the password is empty or starts with a blank, a control character or a character above 126";
  if (!said.empty()) Refuse(said);
  return 1;
}

int32_t ListFile_ReadAccessCards(UiHandle owner, const std::string& path, std::string* title) {
  OperatorListFilesHeader h;
  const int f = StartImport(path, kCardFile, h, title, AccessCardList, kAccessCardListSize, OperatorList::Cards,
                            gAccessCardFileDate);
  if (f == 0) return 0;
  gAcc_RFIDCardType = CardType(h.format);
  NewSet_Show_CardType(owner);
  const int32_t limit = gPfAcc_ProgrammableAccessCodes == 1 ? 10000 : kAccessCardsProgrammed;
  int32_t count = 0;
  const int32_t past = ReadRows(f, h.first, limit, count, [&](std::string_view row) {
    return CardRow(row, AccessCardList, static_cast<size_t>(count + 1));
  });
  FinishRows(f, gAccessCardCount, gAccessCardCountPrev, count);
  std::stable_sort(AccessCardList.begin() + 1, AccessCardList.begin() + 1 + count,
                   [](const AccessCardRec& a, const AccessCardRec& b) { return AccessCardRec_Compare(a, b) < 0; });
  gAccessCardCount = AccessCards_MergeRuns(AccessCardList, count);
  gAccessCardListPending = 1;
  const bool tooLarge = gAccessCardCount > kAccessCardsProgrammed;
  if (tooLarge || past > 0) Refuse(kListTooLarge + (past > 0 ? "\r" + RowsPastLimit(past, limit) : std::string()));
  // A card file with its header and no row is an empty card list: said, as
  // the list is replaced by it.
  if (count == 0) Msg_Box(kCardFile.empty + path, " ", MsgBox_Ok | MsgBox_IconExclamation);
  return tooLarge ? 0 : 1;
}

void ChecklistFile_Write(int f) {
  const auto number = [](int32_t v) { return " " + Format_Mask(v, "0"); };
  SysTime now;
  Sys_LocalTime(now);
  const std::string blank = " ";
  TextFile_WriteLine(f, "Item Count\tEngine On/Off\tChecklist Text");
  TextFile_WriteLine(f, blank);
  TextFile_WriteLine(f, "Checklist Master List");
  TextFile_WriteLine(f, blank);
  TextFile_WriteLine(f, Format_Mask(now.wMonth, "00") + "-" + Format_Mask(now.wDay, "00") + "-" +
                            Format_Mask(now.wYear, "0000"));
  TextFile_WriteLine(f, blank);
  TextFile_WriteLine(f, gChecklistFontCode == 2 ? "Arial Font Size: 10" : "Arial Font Size: 12");
  TextFile_WriteLine(f, blank);
  const int32_t n = std::clamp<int32_t>(gChecklistCount, 0, std::min<int32_t>(
                                                                kChecklistListSize,
                                                                static_cast<int32_t>(ChecklistList.size()) - 1));
  TextFile_WriteLine(f, "No of Records = " + number(n));
  TextFile_WriteLine(f, blank);
  TextFile_WriteLine(f, blank);
  for (int32_t i = 1; i <= n; ++i) {
    const ChecklistItemRec& c = ChecklistList[static_cast<size_t>(i)];
    TextFile_WriteLine(f, number(i) + "\t" + (c.ItemClass == 2 ? "SERVC_PARAM" : "CRIT_PARAM") + "\t" +
                              (c.EngineState == 1 ? "ENG_OFF" : "ENG_ON") + "\t" +
                              std::string(c.ItemText, sizeof c.ItemText) + "\t");
  }
}
