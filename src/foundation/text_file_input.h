// The text of a file open for input (text_file.h) as its line reader goes
// through it, open to a reader that takes many lines in a row (the settings
// file's sections): the same reads as TextFile_ReadLineView,
// TextFile_Unread and TextFile_PassLine, inline, without finding the file's
// slot again for every line.
//
// data holds the file's bytes. The text ends at the first Ctrl-Z, which the
// reads find as they go instead of a search of the whole file at the open:
// size is the file's size until one is met, and the byte at pos is never a
// Ctrl-Z while pos < size (each read looks at the byte after its line), so
// AtEnd is exact. pos is where the next line starts.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "foundation/text_scan.h"

struct TextFileInput {
  const char* data = nullptr;
  size_t size = 0;
  size_t pos = 0;

  // True when no line is left (File_Eof).
  bool AtEnd() const { return pos >= size; }

  // The next line, without its line end; "" at the end of the text.
  std::string_view ReadLine() {
    if (AtEnd()) return {};
    const char* const p = data + pos;
    return Pass(p, TextScan_LineEndOrCut(p, data + size));
  }

  // The text from the next line on ("" at the end): only its first line
  // counts, since the view may run on past a Ctrl-Z that ends the text.
  std::string_view Unread() const { return AtEnd() ? std::string_view() : std::string_view(data + pos, size - pos); }

  // Reads the next line into line, for a caller that found its length in
  // Unread: the first length bytes, which hold no CR, LF or Ctrl-Z and are
  // followed by one (or by the text's end). Returns Unread after it.
  std::string_view PassLine(size_t length, std::string_view& line) {
    line = {};
    if (AtEnd()) return {};
    const char* const p = data + pos;
    line = Pass(p, p + std::min(length, size - pos));
    return Unread();
  }

 private:
  // Passes over the line from p (the read position) to e (a CR, LF, CR LF
  // or Ctrl-Z there, or the text's end); returns the line.
  std::string_view Pass(const char* p, const char* e) {
    const char* const end = data + size;
    const std::string_view line(p, static_cast<size_t>(e - p));
    if (e < end) {
      if (*e == '\x1A') {
        size = static_cast<size_t>(e - data);  // the text ends in this line
      } else {
        e += *e == '\r' && e + 1 < end && e[1] == '\n' ? 2 : 1;
        if (e < end && *e == '\x1A') size = static_cast<size_t>(e - data);
      }
    }
    pos = static_cast<size_t>(e - data);
    return line;
  }
};
