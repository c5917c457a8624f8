// A value the settings file printed reads back as the value it was printed
// from.
//
// The file prints reals through masks with fewer digits than some fields
// hold: a real printed as a whole number (the access control's gravity
// compensation), three decimals of a voltage whose count step is finer
// than a thousandth, or from which the reader derives other values (an
// APPS2 threshold paired with its APPS1 on the pedal calibration). Read
// back as the file has them, such values would go out one or a few counts
// off the count the module holds, and a file saved from a truck would not
// program that truck back to what it had.
//
// Open therefore takes, before it resets the settings, the value each real
// line's field holds (what the last READ, or the last Open, gave). While
// reading, a real line whose number prints through the line's mask exactly
// as that held value prints stores the held value instead: the file's text
// is the printing of it. Any other number, and every file read with nothing
// held that prints the same, is stored as the file has it. The held value
// lies within the printing's last digit of the number read, so whatever the
// field, the value stored is one the line's text stands for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "foundation/real.h"

struct FileBlock;
struct FileLine;

// The held values of the real lines of the eight sections, in force for
// section reading from construction to destruction (one at a time).
class FilePrintedValues {
 public:
  FilePrintedValues();
  ~FilePrintedValues();
  FilePrintedValues(const FilePrintedValues&) = delete;
  FilePrintedValues& operator=(const FilePrintedValues&) = delete;

 private:
  std::unique_ptr<Real[]> held_;  // by plain real line, in the order of the sections' tables
  const FilePrintedValues* outer_;
  friend struct FileBlockHeld SettingsFile_HeldOfBlock(const FileBlock& block);
};

// The held values of one block's lines: all null while no values are in
// force (or for a block of no section).
struct FileBlockHeld {
  static constexpr uint16_t kNotPlain = 0xFFFF;  // in plainOf: a line that is no plain real line
  const uint16_t* plainOf = nullptr;  // by the line's place in the block
  const Real* held = nullptr;
  const Real* const* fields = nullptr;
};
FileBlockHeld SettingsFile_HeldOfBlock(const FileBlock& block);

// After a line's value was stored: a real line whose field held, when the
// values in force were taken, a value that prints as the stored one does
// gets that value back. held is the line's block's SettingsFile_HeldOfBlock
// and place the line's place in that block; nothing while held is empty.
// stored is the value the line's field was just given. (Most lines are no
// plain real lines, or read what was held: told here, before a call.)
void SettingsFile_KeepPrintedValue(const FileLine& line, const FileBlockHeld& held, std::size_t place);
inline void SettingsFile_KeepPrinted(const FileLine& line, const FileBlockHeld& held, std::size_t place,
                                     Real stored) {
  if (held.plainOf == nullptr) return;
  const uint16_t plain = held.plainOf[place];
  if (plain == FileBlockHeld::kNotPlain || held.held[plain] == stored) return;
  SettingsFile_KeepPrintedValue(line, held, place);
}
