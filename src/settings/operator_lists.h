// The operator lists of an access-control function: access cards,
// passwords and inspection checklist items. The list files (screens/access/
// operator_list_files.h) and the checklist editor fill them (with the
// counts gAccessCardCount, gPasswordCount and gChecklistCount of
// settings/access_settings.h); PROGRAM sends each list while its pending
// flag (settings/validate.h) is set. They are New settings only: the
// module's Current side keeps each list's count and date.
//
// Every list is indexed from 1 (element 0 unused), sized at start-up and
// never resized; records above a list's count carry no meaning.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "settings/checklist_item.h"

#pragma pack(push, 1)
// One access card (16 bytes).
//   OFFSET  SIZE  MEANING
//   0       2     ExpiryDate: licence expiry, packed ((year - 2000) x 512 +
//                 month x 32 + day); 0 = none
//   2       2     UserCodeFlags: the user code (0 to 255) in the high byte;
//                 the block flags in the low byte (kCardBlockStart,
//                 kCardBlockEnd; the other bits 0)
//   4       4     CardId: the card number
//   8       4     BlockEndId: the last card number of a range row (the file
//                 reader's working field, never sent)
//   12      4     FacilityCode: the card's facility (site) code
// A block is two consecutive records, the first flagged start and the
// second flagged end, with one user code and facility: every card number
// from the first's CardId to the second's.
struct AccessCardRec {
  uint16_t ExpiryDate{};
  uint16_t UserCodeFlags{};
  uint32_t CardId{};
  uint32_t BlockEndId{};
  uint32_t FacilityCode{};
};
static_assert(sizeof(AccessCardRec) == 16, "access card record");

constexpr uint16_t kCardBlockStart = 0x04;
constexpr uint16_t kCardBlockEnd = 0x02;

// One operator password (42 bytes).
//   0       30    Password: the text from the first byte, then NUL bytes
//                 (at most 29 characters: byte 30 is always NUL)
//   30      2     ExpiryDate: packed, 0 = none
//   32      2     UserCode: the user code (0 to 32767) with bit 15 set
//   34      4     CardId: the ID number that goes with the password
//   38      4     FacilityCode
struct PasswordRec {
  std::array<uint8_t, 30> Password{};
  uint16_t ExpiryDate{};
  uint16_t UserCode{};
  uint32_t CardId{};
  uint32_t FacilityCode{};
};
static_assert(sizeof(PasswordRec) == 42, "password record");
#pragma pack(pop)

constexpr uint16_t kPasswordUserCodeBit = 0x8000;

// Sizes: 1 to 10003 cards (a file read may hold up to 10001 before its runs
// are merged; PROGRAM sends at most 2048), 1 to 1000 passwords (the reader
// and PROGRAM take at most 520), 1 to 128 checklist items.
constexpr int kAccessCardListSize = 10003;
constexpr int kPasswordListSize = 1000;
constexpr int kChecklistListSize = 128;
constexpr int kAccessCardsProgrammed = 2048;
constexpr int kPasswordsTaken = 520;

extern std::vector<AccessCardRec> AccessCardList;
extern std::vector<PasswordRec> PasswordList;
extern std::vector<ChecklistItemRec> ChecklistList;
// The checklist editor's working copy (same size as ChecklistList).
extern std::vector<ChecklistItemRec> ChecklistEditList;

// The count each list had before its last file was read (a declined import
// without a kept state goes back to it).
extern int32_t gAccessCardCountPrev, gPasswordCountPrev, gChecklistCountPrev;
// How many items of the checklist file read last are ENG_OFF and ENG_ON
// items (the reader counts them; an accepted import makes them the
// checklist's engine counts, gChecklistEngOffCount and gChecklistEngOnCount).
extern int32_t gChecklistEngOffRead, gChecklistEngOnRead;

// Sizes the lists afresh (every record zero) and clears their previous
// counts, read counts and kept states (start-up).
void OperatorLists_Size();

// ---- Declined imports ----
//
// An import (a list file read, or a checklist saved by the editor) first
// keeps the state of its list: the records, the count and previous count,
// the date text, the pending flag and the list's companions (cards: the
// card type gAcc_RFIDCardType; checklist: the font code and the two read
// counts). A declined import brings the kept state back whole, so an
// earlier import that was still pending is pending again, with its own
// records and date. States are kept one per import (up to
// kOperatorListKeptMax per list, the oldest dropped first): declining again
// undoes the import before. Without a kept state a decline does what it can
// from the list itself: the pending flag becomes 0 and the count goes back
// to the previous count.
enum class OperatorList { Cards, Passwords, Checklist };
constexpr int kOperatorListKeptMax = 8;

void OperatorList_Keep(OperatorList which);
// Declines the list's last import; true when a kept state came back.
bool OperatorList_RestoreKept(OperatorList which);
// How many states are kept for the list (tests).
int OperatorList_KeptCount(OperatorList which);
