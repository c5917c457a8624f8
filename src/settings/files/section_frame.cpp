// The section frame and the reading rules (section_frame.h): fields by
// reference, value lines, the section writer, the section reader and the
// section skip.
#include "settings/files/section_frame.h"

#include <cstring>
#include <unordered_map>

#include "foundation/format_mask.h"
#include "foundation/number_reader.h"
#include "foundation/text_file.h"
#include "foundation/text_scan.h"
#include "platform/sys/message_box.h"
#include "settings/feature_flags.h"
#include "settings/files/file_printed.h"

// ---- Fields ----

Real FieldRef::Get() const {
  switch (store) {
    case I32: return *static_cast<int32_t*>(at);
    case U32: return *static_cast<uint32_t*>(at);
    case I16: return *static_cast<int16_t*>(at);
    case U16: return *static_cast<uint16_t*>(at);
    case U8: return *static_cast<uint8_t*>(at);
    case R80: return *static_cast<Real*>(at);
    case Text:
    case None: break;
  }
  return 0.0L;
}

const std::string& FieldRef::GetText() const {
  static const std::string kNone;
  return store == Text ? *static_cast<std::string*>(at) : kNone;
}

void FieldRef::SetText(std::string_view v) const {
  if (store == Text) static_cast<std::string*>(at)->assign(v);
}

void FieldRef::Set(Real v) const {
  if (store == R80) {
    *static_cast<Real*>(at) = v;
    return;
  }
  if (store == None || store == Text) return;
  SetWhole(Real_RoundEven(v));
}

void FieldRef::SetWhole(int64_t n) const {
  switch (store) {
    case I32: *static_cast<int32_t*>(at) = static_cast<int32_t>(Low32(n)); break;
    case U32: *static_cast<uint32_t*>(at) = Low32(n); break;
    case I16: *static_cast<int16_t*>(at) = static_cast<int16_t>(Low16(n)); break;
    case U16: *static_cast<uint16_t*>(at) = Low16(n); break;
    case U8: *static_cast<uint8_t*>(at) = Low8(n); break;
    case R80: *static_cast<Real*>(at) = static_cast<Real>(n); break;
    case Text:
    case None: break;
  }
}

void FieldRef::CopyFrom(const FieldRef& other) const {
  if (store == None || other.store != store || at == other.at) return;
  if (store == Text) {
    SetText(other.GetText());
    return;
  }
  static constexpr size_t kSize[] = {0, 4, 4, 2, 2, 1, sizeof(Real)};
  std::memcpy(at, other.at, kSize[store]);
}

namespace {

// The value a field shows in the file's width: integer widths reduce the
// field to the width (a real field to its nearest whole number first).
Real WidthValue(const FieldRef& f, LineWidth width) {
  const Real v = f.Get();
  if (width == W_Real) return v;
  const int64_t n = f.store == FieldRef::R80 ? Real_RoundEven(v) : static_cast<int64_t>(v);
  switch (width) {
    case W_Dword: return static_cast<int32_t>(Low32(n));
    case W_DwordU: return Low32(n);
    case W_Word: return Low16(n);
    case W_Byte: return Low8(n);
    default: return v;
  }
}

void WriteTitle(int fileNo, const SettingsSection& s) {
  for (int i = 0; i < s.emptyLinesBefore; ++i) TextFile_WriteLine(fileNo);
  TextFile_WriteLine(fileNo, std::string(static_cast<size_t>(s.titleIndent), ' ') + s.title);
  TextFile_WriteLine(fileNo);
  TextFile_WriteLine(fileNo);
}

// The settings file writes a few dozen masks over and over: each is
// compiled once (CompiledMask prints what Format_Mask prints). Looked up by
// address and checked by text, so a mask text at a reused address is never
// taken for another.
const CompiledMask& FileMask(const char* mask) {
  struct Compiled {
    std::string text;
    CompiledMask mask;
  };
  constexpr size_t kMasksKept = 1024;
  thread_local std::unordered_map<const char*, Compiled> compiled;
  auto it = compiled.find(mask);
  if (it == compiled.end() || it->second.text != mask) {
    if (compiled.size() >= kMasksKept) compiled.clear();
    it = compiled.insert_or_assign(mask, Compiled{mask, CompiledMask(mask, kMaskUnits_Common)}).first;
  }
  return it->second.mask;
}

void AppendValue(std::string& out, const FieldRef& field, LineWidth width, const char* mask) {
  if (width == W_Text) {
    out += SettingsFile_LineText(field.GetText());
  } else {
    FileMask(mask).AppendTo(out, WidthValue(field, width));
  }
}

bool Present(const FileLine& line) { return !line.present || line.present(); }
bool Written(const FileLine& line) { return Present(line) && (!line.written || line.written()); }

}  // namespace

// ---- Writing ----

std::string SettingsFile_FormatValue(const FieldRef& field, LineWidth width, const char* mask) {
  std::string out;
  AppendValue(out, field, width, mask);
  return out;
}

namespace {
// The value line in place of what out held (one buffer serves a section's lines).
void ValueLineInto(std::string& out, const FileLine& line) {
  out.assign(line.label);
  if (line.print) {
    out += line.print(line);
  } else {
    AppendValue(out, line.out, line.width, line.mask);
  }
}
}  // namespace

std::string SettingsFile_ValueLine(const FileLine& line) {
  std::string out;
  ValueLineInto(out, line);
  return out;
}

std::string SettingsFile_LineText(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c == '\r' || c == '\n' || c == '\x1A') c = ' ';
  return s;
}

void SettingsSection_Write(int fileNo, const SettingsSection& s) {
  WriteTitle(fileNo, s);
  if ((gProducts & s.productBit) != 0) {
    std::string text;
    for (const FileBlock& b : s.blocks) {
      if (!b.rowsWritten || b.rowsWritten()) {
        if (b.beforeWrite) b.beforeWrite();
        if (b.writeRows) {
          b.writeRows(fileNo);
        } else {
          for (const FileLine& line : b.lines) {
            if (!Written(line)) continue;
            ValueLineInto(text, line);
            TextFile_WriteLine(fileNo, text);
          }
        }
      }
      TextFile_WriteLine(fileNo, b.marker);
      TextFile_WriteLine(fileNo);
    }
  }
  TextFile_WriteLine(fileNo, BlockMarker_EOS);
}

// ---- Reading ----

namespace {

// The value text of a line by a rule (SettingsFile_ValueText), inline in
// the section reader's loop.
inline std::string_view SectionValueText(std::string_view line, ValueRule rule, LineWidth width) {
  if (rule == ValueRule_WholeText && width == W_Text) {
    const size_t first = line.find(':');
    if (first == std::string_view::npos) return line;
    size_t start = first + 1;
    if (start < line.size() && line[start] == ' ') ++start;
    return line.substr(start);
  }
  // The last ':' is near the line's end: searched from there, sixteen
  // bytes at a time.
  const char* const last = TextScan_FindLast(line.data(), line.data() + line.size(), ':');
  const size_t colon = last ? static_cast<size_t>(last - line.data()) : std::string_view::npos;
  size_t start;
  if (rule != ValueRule_SkipColonAndBlank) {
    start = colon == std::string_view::npos ? 0 : colon + 1;
  } else {
    start = colon == std::string_view::npos ? 1 : colon + 2;
  }
  return start >= line.size() ? std::string_view() : line.substr(start);
}

// A value of one to nine digits and nothing else but the blanks before
// them (most integer lines) as its number; false for any other text. The
// number reader reads such a text as exactly that number at every width.
inline bool SectionPlainDigits(std::string_view text, int64_t& n) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i == text.size() || text.size() - i > 9) return false;
  uint32_t v = 0;
  for (const char c : text.substr(i)) {
    const unsigned d = static_cast<unsigned char>(c) - unsigned{'0'};
    if (d > 9) return false;
    v = v * 10 + d;
  }
  n = v;
  return true;
}

// SettingsFile_StoreValue, inline in the section reader's loop: a value of
// plain digits is stored without the number reader's calls, as they store
// it (the width's low bits of the number).
inline void SectionStoreValue(const FieldRef& field, LineWidth width, std::string_view text) {
  int64_t n;
  if (width != W_Real && width != W_Text && SectionPlainDigits(text, n)) {
    switch (width) {
      case W_Dword: field.SetWhole(n); return;
      case W_DwordU: field.SetWhole(Low32(n)); return;
      case W_Word: field.SetWhole(Low16(n)); return;
      case W_Byte: field.SetWhole(Low8(n)); return;
      case W_Real:
      case W_Text: break;
    }
  }
  switch (width) {
    case W_Real: {
      Real v;
      if (!Number_ReadPlainDecimal(text, v)) v = Number_Read(text);
      field.Set(v);
      break;
    }
    case W_Dword: field.SetWhole(Number_Read32(text)); break;
    case W_DwordU: field.SetWhole(Number_ReadLow32(text)); break;
    case W_Word: field.SetWhole(Number_Read16(text)); break;
    case W_Byte: field.SetWhole(Number_Read8(text)); break;
    case W_Text: field.SetText(text); break;
  }
}

}  // namespace

std::string_view SettingsFile_ValueText(std::string_view line, ValueRule rule, LineWidth width) {
  return SectionValueText(line, rule, width);
}

void SettingsFile_StoreValue(const FieldRef& field, LineWidth width, std::string_view text) {
  SectionStoreValue(field, width, text);
}

std::string SettingsFile_TitleKey(std::string_view line) {
  size_t b = 0, e = line.size();
  while (b < e && line[b] == ' ') ++b;
  while (e > b && line[e - 1] == ' ') --e;
  std::string key(line.substr(b, e - b));
  for (char& c : key)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return key;
}

SectionReader::SectionReader(int& fileNo, ValueRule rule) : in_(TextFile_Input(fileNo)), rule_(rule) {
  if (in_ == nullptr) in_ = &none_;
}

std::string_view SectionReader::Value(LineWidth width) const { return SectionValueText(line_, rule_, width); }

bool SectionReader::SkipTo(std::string_view marker) {
  while (line_ != marker) {
    Next();
    if (AtEof()) {
      Msg_Box(kMsgReadFailure, " ", MsgBox_Ok | MsgBox_IconError);
      return false;
    }
  }
  return true;
}

void SectionReader::RefuseRest() {
  Msg_Box(kMsgCorruptedData, " ", MsgBox_Ok | MsgBox_IconExclamation);
  while (!AtEof()) Next();
}

namespace {

enum class TitleCheck { Matched, Refused, EndedQuietly, OldFormat };

// SettingsFile_TitleKey(line) == SettingsFile_TitleKey(title), without
// making the two keys.
bool SectionTitleMatches(std::string_view line, std::string_view title) {
  const auto trimmed = [](std::string_view t) {
    size_t b = 0, e = t.size();
    while (b < e && t[b] == ' ') ++b;
    while (e > b && t[e - 1] == ' ') --e;
    return t.substr(b, e - b);
  };
  const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  line = trimmed(line);
  title = trimmed(title);
  if (line.size() != title.size()) return false;
  for (size_t i = 0; i < line.size(); ++i)
    if (upper(line[i]) != upper(title[i])) return false;
  return true;
}

TitleCheck ReadTitle(SectionReader& r, const SettingsSection& s) {
  for (int i = 0; i < s.emptyLinesBefore; ++i) r.Next();
  r.Next();
  if (s.titleAtEnd == TitleAtEnd_Quiet && r.AtEof()) return TitleCheck::EndedQuietly;
  if (s.titleAtEnd == TitleAtEnd_OldFormat && r.AtEof()) {
    Msg_Box(kMsgOldFormat, " ", MsgBox_Ok | MsgBox_IconExclamation);
    return TitleCheck::OldFormat;
  }
  if (!SectionTitleMatches(r.Line(), s.title)) {
    r.RefuseRest();
    return TitleCheck::Refused;
  }
  r.Next();
  r.Next();
  return TitleCheck::Matched;
}

// True when the value text, which ends the line, holds a ','. A value of up
// to 16 bytes in a line of at least 16 is tested in one step over the
// line's last 16 bytes (values are a few characters; a library search costs
// more in its call than in its work).
bool SectionValueHoldsComma(std::string_view line, std::string_view value) {
  if (value.empty()) return false;
#if defined(__SSE2__)
  if (line.size() >= 16 && value.size() <= 16) {
    const unsigned commas = TextScan_Either16(line.data() + line.size() - 16, ',', ',');
    return (commas >> (16 - value.size())) != 0;
  }
#endif
  return TextScan_Find(value.data(), value.data() + value.size(), ',') != value.data() + value.size();
}

// Stores a value line's text into its field, and gives a real the value
// held before it when that is what the file printed (file_printed.h). A
// real is compared with the held value as the number read, not read back
// from its field.
inline void SectionStoreLine(const FileLine& line, std::string_view text, const FileBlockHeld& held,
                             std::size_t place) {
  // The blank after the ':' of a section whose values start right after it
  // is passed over here (the number reader skips it as well).
  if (line.width != W_Text && !text.empty() && text[0] == ' ') text.remove_prefix(1);
  if (line.width == W_Real) {
    if (line.in.store == FieldRef::R80) {
      Real v;
      if (!Number_ReadPlainDecimal(text, v)) v = Number_Read(text);
      *static_cast<Real*>(line.in.at) = v;
      SettingsFile_KeepPrinted(line, held, place, v);
      return;
    }
  } else if (line.width != W_Text) {
    // Most integer lines: a few digits and nothing else.
    if (!text.empty() && text.size() <= 9) {
      uint32_t v = 0;
      bool digits = true;
      for (const char c : text) {
        const unsigned d = static_cast<unsigned char>(c) - unsigned{'0'};
        digits = digits && d <= 9;
        v = v * 10 + d;
      }
      if (digits) {
        const uint32_t w = line.width == W_Word ? v & 0xFFFFu : line.width == W_Byte ? v & 0xFFu : v;
        void* const at = line.in.at;
        switch (line.in.store) {  // FieldRef::SetWhole of a number below 2^30
          case FieldRef::I32:
          case FieldRef::U32: *static_cast<uint32_t*>(at) = w; return;
          case FieldRef::I16:
          case FieldRef::U16: *static_cast<uint16_t*>(at) = static_cast<uint16_t>(w); return;
          case FieldRef::U8: *static_cast<uint8_t*>(at) = static_cast<uint8_t>(w); return;
          case FieldRef::R80: *static_cast<Real*>(at) = static_cast<Real>(w); return;
          case FieldRef::Text:
          case FieldRef::None: return;
        }
        return;
      }
    }
  }
  SectionStoreValue(line.in, line.width, text);
}

// SettingsFile_ValueAndComma, inline in the section reader's loop.
inline std::string_view SectionValueAndComma(std::string_view line, ValueRule rule, LineWidth width, bool& comma) {
#if defined(__SSE2__)
  // A line of at least 16 bytes whose last ':' stands in its last 16 (a
  // value line as the writer prints it): the ':' and the ',' after it are
  // found in one step over those bytes.
  if (line.size() >= 16 && !(rule == ValueRule_WholeText && width == W_Text)) {
    const __m128i last16 = TextScan_Load16(line.data() + line.size() - 16);
    if (const unsigned colons = TextScan_Mask(_mm_cmpeq_epi8(last16, _mm_set1_epi8(':')))) {
      const size_t colon = line.size() - 16 + static_cast<size_t>(31 - __builtin_clz(colons));
      const size_t start = colon + (rule == ValueRule_SkipColonAndBlank ? 2 : 1);
      if (start >= line.size()) {
        comma = false;
        return {};
      }
      const unsigned commas = TextScan_Mask(_mm_cmpeq_epi8(last16, _mm_set1_epi8(',')));
      comma = (commas >> (16 - (line.size() - start))) != 0;
      return line.substr(start);
    }
  }
#endif
  const std::string_view value = SectionValueText(line, rule, width);
  comma = SectionValueHoldsComma(line, value);
  return value;
}

}  // namespace

std::string_view SettingsFile_ValueAndComma(std::string_view line, ValueRule rule, LineWidth width, bool& comma) {
  return SectionValueAndComma(line, rule, width, comma);
}

std::string_view SectionReader::ValueAndComma(LineWidth width, bool& comma) const {
  return SectionValueAndComma(line_, rule_, width, comma);
}

namespace {

// The rows of a table block, the block's first line being the current line
// (neither the marker nor the end-of-section line).
void ReadLines(SectionReader& r, const FileBlock& b) {
  bool first = true;
  const FileBlockHeld held = SettingsFile_HeldOfBlock(b);
  const std::size_t count = b.lines.size();
  for (std::size_t place = 0; place < count; ++place) {
    const FileLine& line = b.lines[place];
    if (!Present(line)) continue;
    if (!first) {
      r.Next();
      if (r.Is(b.marker)) return;  // an older file: the block ends early
    }
    first = false;
    if (line.take) {
      line.take(r.Value());
    } else {
      bool comma = false;
      const std::string_view value = r.ValueAndComma(line.width, comma);
      if (comma && std::strchr(line.mask, ',')) {
        // A grouping mask prints 1,000 for a thousand: the number is read
        // whole, without its separators (a value without ',' reads as it
        // stands, whatever the mask).
        std::string whole(value);
        std::erase(whole, ',');
        SectionStoreLine(line, whole, held, place);
      } else {
        SectionStoreLine(line, value, held, place);
      }
    }
    if (line.stored) line.stored();
  }
}

SectionEnd sLastEnd = SectionEnd_Read;

SectionEnd ReadSection(SectionReader& r, const SettingsSection& s) {
  switch (ReadTitle(r, s)) {
    case TitleCheck::Refused: return SectionEnd_Failed;
    case TitleCheck::EndedQuietly:
    case TitleCheck::OldFormat: return SectionEnd_AtTitle;
    case TitleCheck::Matched: break;
  }
  for (auto b = s.blocks.begin(); b != s.blocks.end(); ++b) {
    if (b->beforeRead) b->beforeRead();
    r.Next();
    if (r.Is(BlockMarker_EOS)) {
      // An older file: this block and the later ones are not in it. (A
      // section without any block is the bare frame of a product the file
      // does not hold, which the caller's reset covers.)
      if (b != s.blocks.begin())
        for (; b != s.blocks.end(); ++b)
          if (b->absent) b->absent();
      return SectionEnd_Read;
    }
    if (!r.Is(b->marker)) {
      if (b->readRows) {
        b->readRows(r);
      } else {
        ReadLines(r, *b);
      }
      if (!r.SkipTo(b->marker)) return SectionEnd_Failed;
    }
    r.Next();  // the block's empty line
    if (b->afterMarker) b->afterMarker();
  }
  return r.SkipTo(BlockMarker_EOS) ? SectionEnd_Read : SectionEnd_Failed;
}

}  // namespace

bool SettingsSection_Read(int& fileNo, const SettingsSection& s) {
  SectionReader r(fileNo, s.valueRule);
  sLastEnd = ReadSection(r, s);
  return sLastEnd != SectionEnd_Failed;
}

SectionEnd SettingsSection_LastEnd() { return sLastEnd; }

bool SettingsSection_Skip(int& fileNo, const SettingsSection& s) {
  SectionReader r(fileNo, s.valueRule);
  switch (ReadTitle(r, s)) {
    case TitleCheck::Refused: return false;
    case TitleCheck::EndedQuietly:
    case TitleCheck::OldFormat: return true;
    case TitleCheck::Matched: break;
  }
  r.Next();
  return r.SkipTo(BlockMarker_EOS);
}
