// The section frame of the settings text file and the rules every section
// reader follows, as one engine driven by tables.
//
// A section is described once, as a SettingsSection: its title, the empty
// lines before it, its product bit, its value rule and its blocks in file
// order. A block is its marker line and a table of value lines (FileLine:
// label, mask, width, the field printed and the field stored into, an
// optional presence test); a block whose lines are not one value each (the
// RF ID list) brings its own row writer and reader. SettingsSection_Write
// prints a section from the New settings, SettingsSection_Read reads one into
// the Current settings; both go by the same table, so writer and reader can
// never disagree on the order of the lines.
//
// Layout of a section (written always):
//
//   LINE                    TEXT
//   1 (or 1..2)             empty lines: one before the Tessarin section,
//                           two before every other
//   next                    blanks (titleIndent of them), then the title
//   next 2                  empty lines
//   blocks                  only while the section's product bit is set: per
//                           block its value lines, its marker line, one
//                           empty line
//   last                    " ********** EOS ********** "
//
// Reading (every section reader):
//   - the lines before the title are passed over unread; the title line is
//     compared trimmed of blanks (spaces only) and upper-cased; a wrong title
//     shows "Selected File has Corrupted Data ", the rest of the file is read
//     and dropped, and the reader fails;
//   - per block: a first line " ********** EOS ********** " ends the section
//     (older files, or the product bit clear); the block's marker as its
//     first line means an empty block; otherwise the lines are taken by
//     position, each later line compared with the marker first (an early
//     marker ends the block: an older file), then lines are skipped up to the
//     marker (a newer file's extra lines) and the empty line after it is
//     dropped;
//   - after the last block lines are skipped up to the end-of-section line
//     (a newer file's extra blocks);
//   - meeting the end of the file while skipping shows "Read Failure, Data
//     File may be Corrupt/Damaged:  " and the reader fails; the end-of-file
//     test comes right after each read, before the comparison.
// Labels are never compared. Values are taken by the section's value rule
// and stored by the line's width (SettingsFile_StoreValue).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "foundation/real.h"
#include "foundation/text_file_input.h"

// ---- Marker lines (BlockMarker): compared whole, blanks and case included ----

inline constexpr std::string_view BlockMarker_EOPF = " ********** EOPF ********** ";
inline constexpr std::string_view BlockMarker_EOSTD = " ********** EOSTD ********** ";
inline constexpr std::string_view BlockMarker_EOTRAC = " ********** EOTRAC ********** ";
inline constexpr std::string_view BlockMarker_EOETC = " ********** EOETC ********** ";
inline constexpr std::string_view BlockMarker_EOVLOMANCE = " ********** EOVLOMANCE ********** ";
inline constexpr std::string_view BlockMarker_EOTHLERAMP = " ********** EOTHLERAMP ********** ";
inline constexpr std::string_view BlockMarker_EOTHLETUNE = " ********** EOTHLETUNE ********** ";
inline constexpr std::string_view BlockMarker_EOACCNTBLTY = " ********** EOACCNTBLTY ********** ";
inline constexpr std::string_view BlockMarker_EOFLTFLGSLOG = " ********** EOFLTFLGSLOG ********** ";
inline constexpr std::string_view BlockMarker_EO_RFID_PARAM = " ********** EO_RFID_PARAM ********** ";
inline constexpr std::string_view BlockMarker_EO_ACC_CTRL_PARAM = " ********** EO_ACC_CTRL_PARAM ********** ";
inline constexpr std::string_view BlockMarker_EO_TELEM_ASCII_PARAM = " ********** EO_TELEM_ASCII_PARAM ********** ";
inline constexpr std::string_view BlockMarker_EOS = " ********** EOS ********** ";
inline constexpr std::string_view BlockMarker_EOF = " ********** EOF ********** ";

// The two failures a section reader reports (title " ").
inline constexpr const char* kMsgCorruptedData = "Selected File has Corrupted Data ";
inline constexpr const char* kMsgReadFailure = "Read Failure, Data File may be Corrupt/Damaged:  ";
// A file of program version 4.xx ends at the IR/RF receiver or access-control title.
inline constexpr const char* kMsgOldFormat = "File has old format (Version 4.xx). Save file to update. ";

// ---- Fields ----

// How a line's number is printed and stored: a 32-bit signed or unsigned
// value, a 16-bit or 8-bit unsigned value, or an 80-bit real. Integer widths
// print the field's value reduced to the width (a word prints unsigned) and
// store the number rounded to the nearest whole, halves to even, keeping the
// low bits of the width; a real prints and stores as it is.
// W_Text: a text line; the text is printed as held (made safe for one line,
// SettingsFile_LineText) and read back whole by the section's text rule.
enum LineWidth : uint8_t { W_Dword, W_DwordU, W_Word, W_Byte, W_Real, W_Text };

// One field of the settings records, by address and storage type. The
// storage type is the record's; the line's width says how the file sees it.
// An empty FieldRef prints the constant 0 and stores nowhere.
struct FieldRef {
  enum Store : uint8_t { None, I32, U32, I16, U16, U8, R80, Text };
  Store store = None;
  void* at = nullptr;

  constexpr FieldRef() = default;
  constexpr FieldRef(int32_t& f) : store(I32), at(&f) {}
  constexpr FieldRef(uint32_t& f) : store(U32), at(&f) {}
  constexpr FieldRef(int16_t& f) : store(I16), at(&f) {}
  constexpr FieldRef(uint16_t& f) : store(U16), at(&f) {}
  constexpr FieldRef(uint8_t& f) : store(U8), at(&f) {}
  constexpr FieldRef(Real& f) : store(R80), at(&f) {}
  FieldRef(std::string& f) : store(Text), at(&f) {}

  bool Empty() const { return store == None; }
  // The stored value as a real (0 for an empty reference).
  Real Get() const;
  // Stores v: an integer storage keeps the low bits of the rounded value
  // (a text field is left as it is).
  void Set(Real v) const;
  // Stores a whole number as Set stores it, without going through the real.
  void SetWhole(int64_t n) const;
  // The text of a text field ("" for any other).
  const std::string& GetText() const;
  // Stores a text into a text field (nothing for any other).
  void SetText(std::string_view v) const;
  // Copies the value of another field of the same storage type.
  void CopyFrom(const FieldRef& other) const;
};

// A twin field: the New instance printed, the Current instance read into.
#define NEW_CUR(prefix, member) prefix##New.member, prefix##Cur.member
// A field that exists once: printed and read into itself.
#define ONCE(field) field, field
// The eight lines of the shared pedal maps (settings/shared_inputs.h), the
// same in the shift-lock and shut-down sections' standard blocks.
#define PEDAL_MAP_LINES                                                      \
  {"WOT APPS1 [V]: ", "#0.000", W_Real, ONCE(gWOTApps1V)},                   \
      {"WOT APPS2 [V]: ", "#0.000", W_Real, ONCE(gWOTApps2V)},               \
      {"Idle APPS1 [V]: ", "#0.000", W_Real, ONCE(gIdleApps1V)},             \
      {"Idle APPS2 [V]: ", "#0.000", W_Real, ONCE(gIdleApps2V)},             \
      {"Output WOT APPS1 [V]: ", "#0.000", W_Real, ONCE(gOutputWOTApps1V)},  \
      {"Output WOT APPS2 [V]: ", "#0.000", W_Real, ONCE(gOutputWOTApps2V)},  \
      {"Output Idle APPS1 [V]: ", "#0.000", W_Real, ONCE(gOutputIdleApps1V)}, \
      {"Output Idle APPS2 [V]: ", "#0.000", W_Real, ONCE(gOutputIdleApps2V)}

// ---- Tables ----

// One value line: label (ending in ": " as the file has it), mask, width,
// the field printed (out) and the field stored into (in). present, when
// given, makes the line optional: writer and reader both take it only while
// present() is true (a feature flag read earlier in the same section).
// stored, when given, runs right after the reader stored the value.
// A line whose value is not one number of a field (a record as Base64 text,
// a word built at print time, a text) brings print, which returns the value
// text the writer puts after the label, and take, which the reader calls
// with the line's value text instead of storing a number (stored still runs
// after it). written, when given, is tested by the writer only: a line that
// is written under a condition but read whenever a file holds it.
struct FileLine {
  const char* label;
  const char* mask;
  LineWidth width;
  FieldRef out;
  FieldRef in;
  bool (*present)() = nullptr;
  void (*stored)() = nullptr;
  std::string (*print)(const FileLine& line) = nullptr;
  void (*take)(std::string_view value) = nullptr;
  bool (*written)() = nullptr;
};

class SectionReader;

// One block. rowsWritten, when given, is tested by the writer only: while it
// is false the block is written as its marker and empty line alone, and the
// reader takes whatever rows the block holds. beforeWrite runs before the
// block's rows are printed, beforeRead before the reader takes the block's
// first line. A block with writeRows and readRows replaces the
// line table by its own rows: writeRows prints the rows (not the marker);
// readRows starts with the block's first line as the current line (neither
// the marker nor the end-of-section line) and returns with the current line
// at the marker or at the last line it took. absent runs, on reading, for a
// block that the file does not hold at all (the section ended before it: an
// older file); an empty block (its marker alone) is not absent, nor are the
// blocks of a section that holds none of them (its bare frame). afterMarker
// runs once the reader has passed the block's marker and the empty line
// after it, whether the block was complete, ended early or was empty (not
// when the section ended where the block would begin).
struct FileBlock {
  std::string_view marker;
  std::span<const FileLine> lines = {};
  bool (*rowsWritten)() = nullptr;
  void (*beforeWrite)() = nullptr;
  void (*beforeRead)() = nullptr;
  void (*writeRows)(int fileNo) = nullptr;
  void (*readRows)(SectionReader& reader) = nullptr;
  void (*absent)() = nullptr;
  void (*afterMarker)() = nullptr;
};

// Where a line's value starts.
enum ValueRule : uint8_t {
  // Two characters after the line's last ':' (the ':' and the blank that
  // ends every label): a line "Label:5" gives an empty value. A line without
  // ':' gives its text from the second character on. The speedometer,
  // Tessarin, speed-control and shut-down sections.
  ValueRule_SkipColonAndBlank,
  // Right after the line's last ':' ("Label:5" gives 5); a line without ':'
  // gives its whole text. The IR/RF receiver and access-control sections.
  ValueRule_AfterColon,
  // Numbers as ValueRule_AfterColon; texts (W_Text lines) are everything
  // after the line's first ':' less the one blank that follows it, so a
  // text may hold ':' and begin with a blank of its own; a line without ':'
  // gives its whole text. The telematics section.
  ValueRule_WholeText,
};

// What a reader does when the file ends with the title line.
enum TitleAtEnd : uint8_t {
  TitleAtEnd_Read,       // nothing special: the reading rules go on
  TitleAtEnd_OldFormat,  // before the comparison: kMsgOldFormat, and the section is done
  TitleAtEnd_Quiet,      // before the comparison: return at once, no message
};

// SettingsSection: one of the eight sections of the file.
struct SettingsSection {
  const char* title;     // as written, e.g. "Speedo Section"
  int titleIndent;       // blanks before the title
  int emptyLinesBefore;  // 1 for the Tessarin section, else 2
  int32_t productBit;    // the section's bit of gProducts
  ValueRule valueRule;
  TitleAtEnd titleAtEnd;
  std::span<const FileBlock> blocks;
};

// ---- Writing ----

// Appends the section to the open output file: the frame, and the blocks
// from the New settings while the section's bit of gProducts is set.
void SettingsSection_Write(int fileNo, const SettingsSection& section);

// A value line as printed: label and the out field through the mask.
std::string SettingsFile_ValueLine(const FileLine& line);

// The number as the file prints it for a field of the given width.
std::string SettingsFile_FormatValue(const FieldRef& field, LineWidth width, const char* mask);

// A text value made safe for one line: CR, LF and Ctrl-Z (which the line
// reader takes as the end of the file) become blanks, so a written file
// always reads back line for line.
std::string SettingsFile_LineText(std::string_view text);

// ---- Reading ----

// The current line of a section reader and the reads that replace it. The
// reader reads the file's text in place (text_file_input.h), the lines one
// after another without a call into the file table for each; it is made for
// one section read and lives no longer than the file stays open.
class SectionReader {
 public:
  SectionReader(int& fileNo, ValueRule rule);
  SectionReader(const SectionReader&) = delete;
  SectionReader& operator=(const SectionReader&) = delete;
  // Reads the next line (an empty line at the end of the file).
  void Next() { line_ = in_->ReadLine(); }
  // The text from the next line on, for a reader that tells a line's end
  // from its content (TextFile_Unread), and the read of a line of that
  // length found there, which becomes the current line (TextFile_PassLine);
  // it returns the text from the line after it on.
  std::string_view Unread() const { return in_->Unread(); }
  std::string_view NextOfLength(size_t length) { return in_->PassLine(length, line_); }
  bool AtEof() const { return in_->AtEnd(); }
  // The current line, valid until the file is closed.
  std::string_view Line() const { return line_; }
  bool Is(std::string_view marker) const { return line_ == marker; }
  // The current line's value text by the section's value rule, for a line
  // of the given width.
  std::string_view Value(LineWidth width = W_Real) const;
  // The same, and whether it holds a ','.
  std::string_view ValueAndComma(LineWidth width, bool& comma) const;
  // Reads lines until the current one is marker; false (after the Read
  // Failure message) when the end of the file comes first.
  bool SkipTo(std::string_view marker);
  // Shows the Corrupted Data message and reads to the end of the file.
  void RefuseRest();

 private:
  TextFileInput* in_;
  TextFileInput none_;  // read from when the number is not open for input: no lines
  ValueRule rule_;
  std::string_view line_;
};

// The value text of a line by a value rule (texts of W_Text lines may follow
// a rule of their own).
std::string_view SettingsFile_ValueText(std::string_view line, ValueRule rule, LineWidth width = W_Real);

// The same, and whether the value holds a ',' (a grouped number).
std::string_view SettingsFile_ValueAndComma(std::string_view line, ValueRule rule, LineWidth width, bool& comma);

// Stores the number at the start of text into field by width (the number
// rule: leading blanks skipped, "1,500" reads 1, "&H1F" reads 31, no number
// reads 0); a W_Text line stores the text as it is.
void SettingsFile_StoreValue(const FieldRef& field, LineWidth width, std::string_view text);

// The title line as readers compare it: blanks (spaces only) trimmed at both
// ends, upper-cased.
std::string SettingsFile_TitleKey(std::string_view line);

// Reads one section into the Current settings by the rules above, the file
// standing at the section's first line. False when a failure was reported
// (the fields stored so far keep their new values; Open undoes them).
bool SettingsSection_Read(int& fileNo, const SettingsSection& section);

// How the last SettingsSection_Read ended.
enum SectionEnd : uint8_t {
  SectionEnd_Read,     // its end-of-section line was read (a section without blocks too)
  SectionEnd_AtTitle,  // the file ended with its title: an older file without the section
  SectionEnd_Failed,   // a failure was reported
};
SectionEnd SettingsSection_LastEnd();

// Passes over one section without storing anything: the lines before the
// title, the title check, two lines, then lines up to the end-of-section
// line. The first line after the title's two is compared without an
// end-of-file test (a bare section may end the file); every later read is
// tested. False after the Corrupted Data or Read Failure message.
bool SettingsSection_Skip(int& fileNo, const SettingsSection& section);
