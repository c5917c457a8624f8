// A value the settings file printed reads back as the value it was printed
// from (file_printed.h).
#include "settings/files/file_printed.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "settings/files/section_frame.h"
#include "settings/files/settings_file.h"

namespace {

using HeldList = std::vector<std::pair<const void*, Real>>;

const HeldList* sInForce = nullptr;

// A line stored as a number of its field, read back through its own mask.
bool PrintedPlain(const FileLine& line) {
  return line.width == W_Real && line.in.store == FieldRef::R80 && line.take == nullptr && line.print == nullptr;
}

}  // namespace

FilePrintedValues::FilePrintedValues() : outer_(sInForce) {
  // The sections are the eight of the product bits 1 to 8.
  for (int bit = 1; bit <= 8; ++bit) {
    const SettingsSection* section = SettingsFile_SectionOfBit(int32_t{1} << bit);
    if (section == nullptr) continue;
    for (const FileBlock& block : section->blocks)
      for (const FileLine& line : block.lines)
        if (PrintedPlain(line)) held_.emplace_back(line.in.at, line.in.Get());
  }
  std::sort(held_.begin(), held_.end(),
            [](const auto& a, const auto& b) { return std::less<const void*>()(a.first, b.first); });
  held_.erase(std::unique(held_.begin(), held_.end(),
                          [](const auto& a, const auto& b) { return a.first == b.first; }),
              held_.end());
  sInForce = &held_;
}

FilePrintedValues::~FilePrintedValues() { sInForce = outer_; }

void SettingsFile_KeepPrinted(const FileLine& line) {
  if (sInForce == nullptr || !PrintedPlain(line)) return;
  const auto it = std::lower_bound(
      sInForce->begin(), sInForce->end(), line.in.at,
      [](const std::pair<const void*, Real>& h, const void* at) { return std::less<const void*>()(h.first, at); });
  if (it == sInForce->end() || it->first != line.in.at) return;
  Real held = it->second;
  const Real read = line.in.Get();
  if (held == read || !std::isfinite(held)) return;
  if (SettingsFile_FormatValue(FieldRef(held), W_Real, line.mask) !=
      SettingsFile_FormatValue(line.in, W_Real, line.mask))
    return;
  line.in.Set(held);
}
