// Which sections a settings text file holds, told from its bytes alone: the
// product bits of the sections whose title line and, after it, an
// end-of-section line stand in the file in section order. A section that
// Open read to its end-of-section line always passes this test, so a product
// bit left by Open outside these bits is a section it did not read.
// Lines end at CR, CR LF or LF; a Ctrl-Z ends the file (the reader's rules).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "settings/files/settings_file.h"

inline std::vector<std::string> SettingsFileText_Lines(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\x1A'));
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

inline int32_t SettingsFileText_SectionBits(std::string_view bytes) {
  const SettingsSection* const sections[] = {&kTessarinSection,     &kArdoSection,       &kShutdownSection,
                                             &kIdleCtrlSection,     &kSpeedoSection,     &kIrRfReceiverSection,
                                             &kAccessCtrlSection,   &kTelematicsSection};
  const std::vector<std::string> lines = SettingsFileText_Lines(bytes);
  int32_t bits = 0;
  size_t at = 0;
  for (const SettingsSection* s : sections) {
    const std::string title = SettingsFile_TitleKey(s->title);
    while (at < lines.size() && SettingsFile_TitleKey(lines[at]) != title) ++at;
    while (at < lines.size() && lines[at] != BlockMarker_EOS) ++at;
    if (at >= lines.size()) break;
    bits |= s->productBit;
    ++at;
  }
  return bits;
}
