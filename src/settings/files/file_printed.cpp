// A value the settings file printed reads back as the value it was printed
// from (file_printed.h).
#include "settings/files/file_printed.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>

#include "settings/files/section_frame.h"
#include "settings/files/settings_file.h"

namespace {

const FilePrintedValues* sInForce = nullptr;

// A line stored as a number of its field, read back through its own mask.
bool PrintedPlain(const FileLine& line) {
  return line.width == W_Real && line.in.store == FieldRef::R80 && line.take == nullptr && line.print == nullptr;
}

// Where each block's lines start in the list of every line of the eight
// sections (the sections of the product bits 1 to 8), by the address of the
// block's first line. The tables are static, so this is made once.
struct BlockStart {
  const FileLine* first;
  std::size_t at;
};
constexpr uint16_t kNotPlain = FileBlockHeld::kNotPlain;
struct LineIndex {
  std::vector<uint16_t> plainOf;     // by line: its place among the plain real lines, or kNotPlain
  std::vector<const Real*> plain;    // the fields of the plain real lines
  std::vector<BlockStart> blocks;    // sorted by first
};

const LineIndex& Index() {
  static const LineIndex index = [] {
    LineIndex x;
    for (int bit = 1; bit <= 8; ++bit) {
      const SettingsSection* section = SettingsFile_SectionOfBit(int32_t{1} << bit);
      if (section == nullptr) continue;
      for (const FileBlock& block : section->blocks) {
        if (block.lines.empty()) continue;
        x.blocks.push_back({block.lines.data(), x.plainOf.size()});
        for (const FileLine& line : block.lines) {
          const bool plain = PrintedPlain(line) && x.plain.size() < kNotPlain;
          x.plainOf.push_back(plain ? static_cast<uint16_t>(x.plain.size()) : kNotPlain);
          if (plain) x.plain.push_back(static_cast<const Real*>(line.in.at));
        }
      }
    }
    std::sort(x.blocks.begin(), x.blocks.end(), [](const BlockStart& a, const BlockStart& b) {
      return std::less<const FileLine*>()(a.first, b.first);
    });
    return x;
  }();
  return index;
}

// One unit of the mask's last digit: two numbers that print alike through
// the mask lie closer than this. 0 for a mask of anything but digits, a
// point and grouping commas (then the printing alone decides).
Real LastDigitOf(const char* mask) {
  Real unit = 1;
  bool point = false;
  for (const char* c = mask; *c != '\0'; ++c) {
    if (*c == '.') {
      if (point) return 0;
      point = true;
    } else if (*c == '0' || *c == '#') {
      if (point) unit /= 10;
    } else if (*c != ',') {
      return 0;
    }
  }
  return unit;
}

}  // namespace

FilePrintedValues::FilePrintedValues() : outer_(sInForce) {
  const LineIndex& index = Index();
  // Copied as bytes into room that is not filled first (an 80-bit load and
  // store per value cost more).
  held_ = std::make_unique_for_overwrite<Real[]>(index.plain.size());
  Real* to = held_.get();
  for (const Real* field : index.plain) std::memcpy(to++, field, sizeof(Real));
  sInForce = this;
}

FilePrintedValues::~FilePrintedValues() { sInForce = outer_; }

FileBlockHeld SettingsFile_HeldOfBlock(const FileBlock& block) {
  if (sInForce == nullptr || block.lines.empty()) return {};
  const LineIndex& index = Index();
  const auto it = std::lower_bound(index.blocks.begin(), index.blocks.end(), block.lines.data(),
                                   [](const BlockStart& b, const FileLine* first) {
                                     return std::less<const FileLine*>()(b.first, first);
                                   });
  if (it == index.blocks.end() || it->first != block.lines.data()) return {};
  return {index.plainOf.data() + it->at, sInForce->held_.get(), index.plain.data()};
}

void SettingsFile_KeepPrintedValue(const FileLine& line, const FileBlockHeld& held, std::size_t place) {
  if (held.plainOf == nullptr) return;
  const uint16_t plain = held.plainOf[place];
  if (plain == kNotPlain) return;
  Real was = held.held[plain];
  const Real read = *held.fields[plain];
  if (was == read || !std::isfinite(was)) return;
  // Most values of another module or file differ by more than the printing
  // can hide: no need to print them.
  const Real unit = LastDigitOf(line.mask);
  if (unit > 0 && !(std::fabs(was - read) < unit)) return;
  if (SettingsFile_FormatValue(FieldRef(was), W_Real, line.mask) !=
      SettingsFile_FormatValue(line.in, W_Real, line.mask))
    return;
  line.in.Set(was);
}
