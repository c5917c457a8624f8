// The operator lists at the end of PROGRAM: access cards, passwords and
// checklist items to the access-control function at 0xAB (Cmd 0xF0, ID
// sub-byte 0), each list only while its pending flag is set.
//
// Block frames (frame byte k = gTxBuf[k]; bytes 0-4 the header):
//
//   form        list        CmdSub  Len  bytes 5, 6      byte 7        records from byte 8   offset step
//   first gen.  cards       0x7F    99   offset hi, lo   3             16 x 6 or 12 x 8      96
//   telematics  cards       0x7F    123  offset lo, hi   120 / partial 12 x 10               120
//   telematics  passwords   0x7E    123  offset lo, hi   120 / partial 3 x 40                120
//   telematics  checklist   0x7D    123  offset lo, hi   120           2 x 60                128
//
// The offset starts at 0 for each list. A telematics block that the list
// does not fill has byte 7 = the byte count of its records, and every byte
// past the last record is 0, so a block never carries a record of the block
// before, nor a checklist item past the list's end.
//
// Card, first-generation form (bytes of a field numbered from its least
// significant byte 0):
//   ProgrammableAccessCodes and ..2 set: user code; block flags; facility
//     2, 1, 0; card ID 2, 1, 0; an empty slot is 00 00 FF FF FF FF FF FF
//   only ProgrammableAccessCodes:        block flags; facility 1, 0;
//     card ID 2, 1, 0; empty slot 00 FF FF FF FF FF
//   ProgrammableAccessCodes clear:       block flags x 16; 00; 00;
//     facility 0; card ID 1, 0; empty slot 00 00 00 FF FF FF
// Cards per block: 12 with ProgrammableAccessCodes2, else 16.
// Card, telematics form (10 bytes): expiry hi, lo; user code; block flags;
//   facility 2, 1, 0; card ID 2, 1, 0.
// Password (40 bytes): the 30 bytes of the password; expiry lo, hi; user
//   code (with bit 15 set) lo, hi; facility 0, 1, 2; card ID 0, 1, 2.
// Checklist item: the first 60 bytes of its 66-byte record.
//
// At most 2048 cards, 520 passwords and 128 checklist items are sent. Every
// block is judged by its reply: a list stops at its first block the module
// does not accept, and is noted as not written; once the programmer is gone
// nothing more is sent.
#include <algorithm>
#include <cstring>

#include "commands/module_roads.h"
#include "commands/program_writers.h"
#include "foundation/real.h"
#include "link/link_state.h"
#include "settings/access_settings.h"
#include "settings/feature_flags.h"
#include "settings/operator_lists.h"
#include "settings/validate.h"

int32_t gListProgressMinBlocks = 28;
int32_t gListProgressBlocks = 0;

namespace {

constexpr uint8_t kAccessAddress = 0xAB;
constexpr int kMaxCards = 2048;
constexpr int kMaxPasswords = 520;
constexpr int kMaxChecklist = 128;

uint8_t B(uint32_t v, int n) { return static_cast<uint8_t>(v >> (8 * n)); }

void ClearRecords() {
  for (size_t k = 8; k < gTxBuf.size(); ++k) gTxBuf[k] = 0;
}

void PutOffset(int32_t offset, bool highFirst) {
  gTxBuf[5] = highFirst ? B(static_cast<uint32_t>(offset), 1) : B(static_cast<uint32_t>(offset), 0);
  gTxBuf[6] = highFirst ? B(static_cast<uint32_t>(offset), 0) : B(static_cast<uint32_t>(offset), 1);
}

// Writes one list block; false when the list must stop there.
bool SendBlock(uint8_t cmdSub, uint8_t len, const char* list) {
  return Program_WriteBlock(kAccessAddress, cmdSub, len, list);
}

// ---- First-generation cards ----

int Gen1CardSlot(uint8_t* out, const AccessCardRec* card) {
  const bool codes = gPfAcc_ProgrammableAccessCodes != 0;
  const bool codes2 = gPfAcc_ProgrammableAccessCodes2 != 0;
  if (codes && codes2) {
    const uint8_t pad[8] = {0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    if (card == nullptr) {
      std::memcpy(out, pad, 8);
    } else {
      const uint8_t rec[8] = {B(card->UserCodeFlags, 1), B(card->UserCodeFlags, 0), B(card->FacilityCode, 2),
                              B(card->FacilityCode, 1), B(card->FacilityCode, 0), B(card->CardId, 2),
                              B(card->CardId, 1),       B(card->CardId, 0)};
      std::memcpy(out, rec, 8);
    }
    return 8;
  }
  if (codes) {
    const uint8_t pad[6] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    if (card == nullptr) {
      std::memcpy(out, pad, 6);
    } else {
      const uint8_t rec[6] = {B(card->UserCodeFlags, 0), B(card->FacilityCode, 1), B(card->FacilityCode, 0),
                              B(card->CardId, 2),       B(card->CardId, 1),       B(card->CardId, 0)};
      std::memcpy(out, rec, 6);
    }
    return 6;
  }
  const uint8_t pad[6] = {0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF};
  if (card == nullptr) {
    std::memcpy(out, pad, 6);
  } else {
    const uint8_t rec[6] = {static_cast<uint8_t>(card->UserCodeFlags * 16u), 0x00, 0x00, B(card->FacilityCode, 0),
                            B(card->CardId, 1), B(card->CardId, 0)};
    std::memcpy(out, rec, 6);
  }
  return 6;
}

// ---- Telematics form ----

void CardRecord(uint8_t* out, const AccessCardRec& c) {
  const uint8_t rec[10] = {B(c.ExpiryDate, 1), B(c.ExpiryDate, 0),   B(c.UserCodeFlags, 1), B(c.UserCodeFlags, 0),
                           B(c.FacilityCode, 2), B(c.FacilityCode, 1), B(c.FacilityCode, 0), B(c.CardId, 2),
                           B(c.CardId, 1),     B(c.CardId, 0)};
  std::memcpy(out, rec, 10);
}

void PasswordRecord(uint8_t* out, const PasswordRec& p) {
  std::memcpy(out, p.Password.data(), 30);
  const uint8_t tail[10] = {B(p.ExpiryDate, 0),   B(p.ExpiryDate, 1),   B(p.UserCode, 0),     B(p.UserCode, 1),
                            B(p.FacilityCode, 0), B(p.FacilityCode, 1), B(p.FacilityCode, 2), B(p.CardId, 0),
                            B(p.CardId, 1),       B(p.CardId, 2)};
  std::memcpy(out + 30, tail, 10);
}

void ChecklistRecord(uint8_t* out, const ChecklistItemRec& c) { std::memcpy(out, &c, kChecklistModuleItemBytes); }

// One list in 123-byte blocks of perBlock records of size bytes; fill(out,
// i) writes record i. step: the offset step; partial: a last partial block
// carries the byte count of its records in byte 7 (else 120 always).
template <class Fill>
bool SendTelemList(int count, int perBlock, int size, uint8_t cmdSub, int step, bool partial, const char* name,
                   Fill fill, const RoadScreens& s, bool stepBar) {
  int32_t offset = 0;
  for (int i = 1; i <= count; i += perBlock) {
    ClearRecords();
    PutOffset(offset, false);
    const int n = std::min(perBlock, count - i + 1);
    gTxBuf[7] = static_cast<uint8_t>(partial && n < perBlock ? n * size : 120);
    for (int r = 0; r < n; ++r) fill(&gTxBuf[static_cast<size_t>(8 + r * size)], i + r);
    if (!SendBlock(cmdSub, 0x7B, name)) return false;
    offset += step;
    if (stepBar && s.ProgressStep != nullptr) s.ProgressStep();
  }
  return true;
}

int32_t Blocks(int count, int perBlock) {
  return static_cast<int32_t>(Real_RoundEven(static_cast<Real>(count) / static_cast<Real>(perBlock)));
}

}  // namespace

void AccessCards_SendGen1() {
  const int n = std::min<int>(gAccessCardCount, kMaxCards);
  const int perBlock = gPfAcc_ProgrammableAccessCodes2 != 0 ? 12 : 16;
  int32_t offset = 0;
  for (int i = 1; i <= n;) {
    ClearRecords();
    PutOffset(offset, true);
    gTxBuf[7] = 3;
    size_t at = 8;
    for (int slot = 0; slot < perBlock; ++slot) {
      const AccessCardRec* card = i <= n && i < static_cast<int>(AccessCardList.size()) ? &AccessCardList[i] : nullptr;
      at += static_cast<size_t>(Gen1CardSlot(&gTxBuf[at], card));
      if (i <= n) ++i;
    }
    if (!SendBlock(0x7F, 0x63, "Access Card List")) return;
    offset += 96;
  }
}

void OperatorLists_SendTelematics(const RoadScreens& s) {
  const int cards = std::clamp<int>(gAccessCardCount, 0, std::min<int>(kMaxCards, kAccessCardListSize));
  const int passwords = std::clamp<int>(gPasswordCount, 0, std::min<int>(kMaxPasswords, kPasswordListSize));
  const int items = std::clamp<int>(gChecklistCount, 0, kMaxChecklist);
  bool bar = false;
  if (gPfTelem_BigQuill != 0) {
    int32_t n = 0;
    if (gAccessCardListPending != 0) n = Blocks(cards, 12);
    if (gPasswordListPending != 0) n = n + Blocks(passwords, 3);
    if (gChecklistListPending != 0) n = n + Blocks(items, 2);
    gListProgressBlocks = n;
    bar = n >= gListProgressMinBlocks;
    if (bar && s.ProgressBegin != nullptr) {
      s.ProgressBegin(n + 2);
      if (s.ProgressStep != nullptr) s.ProgressStep();
    }
  }
  const bool lists = AccessCardList.size() > static_cast<size_t>(cards) &&
                     PasswordList.size() > static_cast<size_t>(passwords) &&
                     ChecklistList.size() > static_cast<size_t>(items);
  // Once the programmer is gone (a block failed and it could not be
  // opened again), no further list goes out.
  bool failed = false;
  auto gone = [&failed] { return failed && gLinkOpen == 0; };
  if (lists && gAccessCardListPending != 0)
    failed = !SendTelemList(cards, 12, 10, 0x7F, 120, true, "Access Card List",
                  [](uint8_t* out, int i) { CardRecord(out, AccessCardList[static_cast<size_t>(i)]); }, s, bar);
  if (lists && gPasswordListPending != 0 && !gone())
    failed = !SendTelemList(passwords, 3, 40, 0x7E, 120, true, "Password List",
                  [](uint8_t* out, int i) { PasswordRecord(out, PasswordList[static_cast<size_t>(i)]); }, s, bar);
  if (lists && gChecklistListPending != 0 && !gone())
    SendTelemList(items, 2, 60, 0x7D, 128, false, "Checklist",
                  [](uint8_t* out, int i) { ChecklistRecord(out, ChecklistList[static_cast<size_t>(i)]); }, s, bar);
  if (s.ProgressEnd != nullptr) s.ProgressEnd(gListProgressBlocks + 2);
}
