// One inspection check-list question as the access-control lists, the
// module and the event log keep it.
//
//   OFFSET  SIZE  MEANING
//   0       1     ItemClass: 1 critical parameter, 2 service parameter
//   1       1     EngineState: 1 asked with the engine off, 2 running
//   2       64    ItemText: the question, zero-terminated; the bytes after
//                 the NUL carry no meaning (the module holds only the
//                 first 58 bytes)
//
// Only the first 60 bytes (the two codes and 58 bytes of text) travel to
// and from the module; the rest of a record stays as it was.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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
// Sets the text, cut to 63 characters, the rest of the field NUL bytes (the
// event log's checklists).
void Checklist_SetItemText(ChecklistItemRec& item, const std::string& text);

// The operator checklist's form, as the list files and the checklist
// editor store a question: the text cut to kChecklistListTextMax characters (at
// its first NUL, if any, before that), a NUL after it, blanks up to the end
// of the field, and byte 58 of the field always NUL. So the whole text
// reaches the module, whose items hold the first 58 bytes, with its NUL.
constexpr size_t kChecklistListTextMax = 57;
void Checklist_SetListText(ChecklistItemRec& item, std::string_view text);
