// One inspection check-list question as the access-control lists, the
// module and the event log keep it.
//
//   OFFSET  SIZE  MEANING
//   0       1     ItemClass: 1 critical parameter, 2 service parameter
//   1       1     EngineState: 1 asked with the engine off, 2 running
//   2       64    ItemText: the question, zero-terminated (at most 63
//                 characters; the module holds only the first 58 bytes)
//
// Only the first 60 bytes (the two codes and 58 bytes of text) travel to
// and from the module; the rest of a record stays as it was.
#pragma once

#include <cstdint>
#include <string>

#pragma pack(push, 1)
struct ChecklistItemRec {
  uint8_t ItemClass = 0;
  uint8_t EngineState = 0;
  char ItemText[64] = {};
};
#pragma pack(pop)
static_assert(sizeof(ChecklistItemRec) == 66, "ChecklistItemRec is the 66-byte check-list item");

constexpr int kChecklistModuleItemBytes = 60;

// The text up to its NUL (at most the 64 bytes of the field).
std::string Checklist_ItemText(const ChecklistItemRec& item);
// Sets the text, cut to 63 characters, the rest of the field NUL bytes.
void Checklist_SetItemText(ChecklistItemRec& item, const std::string& text);
