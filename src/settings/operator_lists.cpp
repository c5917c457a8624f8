// The operator lists and their kept states (operator_lists.h).
#include "settings/operator_lists.h"

#include <deque>

#include "settings/access_settings.h"
#include "settings/validate.h"

std::vector<AccessCardRec> AccessCardList;
std::vector<PasswordRec> PasswordList;
std::vector<ChecklistItemRec> ChecklistList;
std::vector<ChecklistItemRec> ChecklistEditList;

// The count a list falls back to in Restore when no kept state is left.
int32_t gAccessCardCountPrev = 0, gPasswordCountPrev = 0, gChecklistCountPrev = 0;
int32_t gChecklistEngOffRead = 0, gChecklistEngOnRead = 0;

namespace {

// What an import replaces of one list.
template <class Rec>
struct Kept {
  // The vector is sized to the list's capacity, so its size does not tell how many records are in
  // use; the count has to be kept beside it.
  std::vector<Rec> records;
  int32_t count = 0, countPrev = 0, pending = 0;
  std::string date;
  // Companions: the card type (cards); the font code and the two read
  // counts (checklist).
  int32_t a = 0, b = 0, c = 0;
};

// The globals of one list, by reference.
template <class Rec>
struct ListRefs {
  // Reference members let the templates below write the globals even through a const ListRefs.
  std::vector<Rec>& records;
  int32_t& count;
  int32_t& countPrev;
  int32_t& pending;
  std::string& date;
  std::deque<Kept<Rec>>& kept;
};

// The newest state is at the back: Keep appends there and drops from the front, Restore takes from
// the back, so imports are undone last first.
std::deque<Kept<AccessCardRec>> gKeptCards;
std::deque<Kept<PasswordRec>> gKeptPasswords;
std::deque<Kept<ChecklistItemRec>> gKeptChecklist;

// The values must follow the member order of ListRefs. Count, previous count and pending are all
// int32_t references, so a swap would compile unnoticed.
ListRefs<AccessCardRec> Cards() {
  return {AccessCardList, gAccessCardCount, gAccessCardCountPrev, gAccessCardListPending, gAccessCardFileDate,
          gKeptCards};
}
ListRefs<PasswordRec> Passwords() {
  return {PasswordList, gPasswordCount, gPasswordCountPrev, gPasswordListPending, gPasswordFileDate, gKeptPasswords};
}
ListRefs<ChecklistItemRec> Checklist() {
  return {ChecklistList, gChecklistCount, gChecklistCountPrev, gChecklistListPending, gChecklistFileDate,
          gKeptChecklist};
}

// Passwords have no companions, so for them a, b and c keep the zeros they came with.
// RestoreCompanions must use the same slots.
void KeepCompanions(OperatorList which, int32_t& a, int32_t& b, int32_t& c) {
  if (which == OperatorList::Cards) a = gAcc_RFIDCardType;
  if (which == OperatorList::Checklist) {
    a = gChecklistFontCode;
    b = gChecklistEngOffRead;
    c = gChecklistEngOnRead;
  }
}

void RestoreCompanions(OperatorList which, int32_t a, int32_t b, int32_t c) {
  if (which == OperatorList::Cards) gAcc_RFIDCardType = static_cast<uint16_t>(a);
  if (which == OperatorList::Checklist) {
    gChecklistFontCode = a;
    gChecklistEngOffRead = b;
    gChecklistEngOnRead = c;
  }
}

template <class Rec>
void Keep(OperatorList which, const ListRefs<Rec>& l) {
  // Copies the list, so the records in use stay as they are. The initialiser ends at the date and
  // leaves a, b and c at zero for KeepCompanions to fill.
  Kept<Rec> k{l.records, l.count, l.countPrev, l.pending, l.date};
  KeepCompanions(which, k.a, k.b, k.c);
  // At the limit the oldest state goes before the new one is added, so the deque never outgrows
  // kOperatorListKeptMax and only that many steps back are possible.
  if (l.kept.size() >= static_cast<size_t>(kOperatorListKeptMax)) l.kept.pop_front();
  l.kept.push_back(std::move(k));
}

template <class Rec>
bool Restore(OperatorList which, const ListRefs<Rec>& l) {
  // With nothing kept, the records, the date and the companions stay as they are; just the pending
  // mark is cleared and the count set back, and false tells the caller that no records were
  // restored.
  if (l.kept.empty()) {
    l.pending = 0;
    l.count = l.countPrev;
    return false;
  }
  // k refers into the deque, so pop_back has to come last, after its records are moved out and the
  // other values copied.
  Kept<Rec>& k = l.kept.back();
  l.records = std::move(k.records);
  l.count = k.count;
  l.countPrev = k.countPrev;
  l.pending = k.pending;
  l.date = k.date;
  RestoreCompanions(which, k.a, k.b, k.c);
  l.kept.pop_back();
  return true;
}

}  // namespace

// Gives each list one element more than its size constant and blanks it. The counts in use, the
// pending marks and the file dates are not touched here. Kept states are dropped, so a later
// restore cannot bring back records from before.
void OperatorLists_Size() {
  AccessCardList.assign(kAccessCardListSize + 1, AccessCardRec{});
  PasswordList.assign(kPasswordListSize + 1, PasswordRec{});
  ChecklistList.assign(kChecklistListSize + 1, ChecklistItemRec{});
  ChecklistEditList.assign(kChecklistListSize + 1, ChecklistItemRec{});
  gAccessCardCountPrev = gPasswordCountPrev = gChecklistCountPrev = 0;
  gChecklistEngOffRead = gChecklistEngOnRead = 0;
  gKeptCards.clear();
  gKeptPasswords.clear();
  gKeptChecklist.clear();
}

void OperatorList_Keep(OperatorList which) {
  switch (which) {
    case OperatorList::Cards: Keep(which, Cards()); break;
    case OperatorList::Passwords: Keep(which, Passwords()); break;
    case OperatorList::Checklist: Keep(which, Checklist()); break;
  }
}

bool OperatorList_RestoreKept(OperatorList which) {
  switch (which) {
    case OperatorList::Cards: return Restore(which, Cards());
    case OperatorList::Passwords: return Restore(which, Passwords());
    case OperatorList::Checklist: return Restore(which, Checklist());
  }
  return false;
}

// Tells how many times OperatorList_RestoreKept can still succeed for this list without another
// OperatorList_Keep.
int OperatorList_KeptCount(OperatorList which) {
  switch (which) {
    case OperatorList::Cards: return static_cast<int>(gKeptCards.size());
    case OperatorList::Passwords: return static_cast<int>(gKeptPasswords.size());
    case OperatorList::Checklist: return static_cast<int>(gKeptChecklist.size());
  }
  return 0;
}
