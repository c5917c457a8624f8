// The operator lists of an access-control function: access cards,
// passwords and inspection checklist items. Their editors and list files
// fill them (with the counts gAccessCardCount, gPasswordCount and
// gChecklistCount of settings/access_settings.h); PROGRAM sends each list
// while its pending flag (settings/validate.h) is set.
//
// Every list is indexed from 1 (element 0 unused), sized at start-up.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#pragma pack(push, 1)
// One access card (16 bytes).
//   OFFSET  SIZE  MEANING
//   0       2     licence-expiry date, packed
//   2       2     user-code word: the user code in the high byte; in the
//                 low byte bit 2 marks the first card of a block of cards,
//                 bit 1 the last
//   4       4     card ID
//   8       4     a further field (not sent to the module)
//   12      4     facility code
struct AccessCardRec {
  uint16_t ExpiryDate{};
  uint16_t UserCodeWord{};
  uint32_t CardId{};
  uint32_t Spare{};
  uint32_t FacilityCode{};
};
static_assert(sizeof(AccessCardRec) == 16, "access card record");

// One password (42 bytes).
//   0       30    password characters
//   30      2     user code
//   32      2     expiry date, packed
//   34      4     first number
//   38      4     second number
struct PasswordRec {
  std::array<uint8_t, 30> Password{};
  uint16_t UserCode{};
  uint16_t ExpiryDate{};
  uint32_t Number1{};
  uint32_t Number2{};
};
static_assert(sizeof(PasswordRec) == 42, "password record");

// One checklist item (66 bytes).
//   0       1     criticality: 1 critical, 2 service
//   1       1     engine: 2 engine on, 1 engine off
//   2       64    question text
struct ChecklistRec {
  uint8_t Criticality{};
  uint8_t Engine{};
  std::array<uint8_t, 64> Text{};
};
static_assert(sizeof(ChecklistRec) == 66, "checklist record");
#pragma pack(pop)

// Sizes: 1 to 10003 cards, 1 to 1000 passwords, 1 to 128 checklist items.
constexpr int kAccessCardListSize = 10003;
constexpr int kPasswordListSize = 1000;
constexpr int kChecklistListSize = 128;

extern std::vector<AccessCardRec> AccessCardList;
extern std::vector<PasswordRec> PasswordList;
extern std::vector<ChecklistRec> ChecklistList;

// Sizes the three lists afresh, every record zero (start-up).
void OperatorLists_Size();
