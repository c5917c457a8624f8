// The check-list item's text field (see checklist_item.h).
#include "settings/checklist_item.h"

#include <algorithm>
#include <cstring>

// Reads and writes the fixed 64-byte question field, which may arrive without a NUL, so the read
// stops at the field's end.
std::string Checklist_ItemText(const ChecklistItemRec& item) {
  const char* end = static_cast<const char*>(std::memchr(item.ItemText, 0, sizeof item.ItemText));
  return std::string(item.ItemText, end ? end : item.ItemText + sizeof item.ItemText);
}

void Checklist_SetItemText(ChecklistItemRec& item, const std::string& text) {
  std::memset(item.ItemText, 0, sizeof item.ItemText);
  // Copying at most 63 bytes leaves the last zeroed byte as terminator.
  std::memcpy(item.ItemText, text.data(), std::min(text.size(), sizeof item.ItemText - 1));
}

void Checklist_SetListText(ChecklistItemRec& item, std::string_view text) {
  // Without a NUL, find gives npos and the 57-character limit wins.
  text = text.substr(0, std::min(text.find('\0'), kChecklistListTextMax));
  std::memset(item.ItemText, ' ', sizeof item.ItemText);
  if (!text.empty()) std::memcpy(item.ItemText, text.data(), text.size());
  item.ItemText[text.size()] = 0;
  item.ItemText[kChecklistListTextMax] = 0;
}
