// Helpers of the shut-down, idle-control and telematics section tests: lines
// found by their label, and a round trip of one section alone in the layout
// the flags select.
#pragma once

#include <string>

#include "settings/files/settings_file_fixture.h"

// The index of the n-th line (from 1) that begins with text; lines.size()
// when there is none.
inline size_t LineOf(const Lines& lines, const std::string& text, int n = 1) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].rfind(text, 0) == 0 && --n == 0) return i;
  return lines.size();
}

// The value of the first line that begins with label ("<none>" without one).
inline std::string ValueOf(const Lines& lines, const std::string& label) {
  const size_t i = LineOf(lines, label);
  return i < lines.size() ? lines[i].substr(label.size()) : "<none>";
}

class SectionRoundTripTest : public SettingsFileTest {
 protected:
  // Fills every line of the section (the flags then set by setFlags), writes
  // it, reads it back with a fresh Current copy, takes the Current values
  // into New and writes again: returns the first writing; the second must
  // equal it. Lines listed in converted (the unit conversions) are not
  // compared value by value.
  Lines RoundTrip(const SettingsSection& s, void (*writer)(int), bool (*reader)(int&), void (*setFlags)(),
                  const std::set<std::string>& converted = {}) {
    gProducts = s.productBit;
    int k = 0;
    std::set<void*> filled;
    RoundTrip_FillLines(s, k, filled);
    setFlags();
    const Lines w1 = WriteSection(writer);
    const std::vector<std::string> printed = RoundTrip_Expect(s);
    Lines file = w1;
    file.push_back("next section");
    EXPECT_TRUE(ReadSection(reader, file)) << s.title;
    EXPECT_TRUE(Messages().empty()) << s.title;
    size_t i = 0;
    RoundTrip_EachPresentLine(s, [&](const FileLine& l) {
      if (!l.in.Empty() && !converted.count(l.label)) {
        EXPECT_EQ(SettingsFile_FormatValue(l.in, l.width, l.mask), printed[i]) << s.title << ": " << l.label;
      }
      ++i;
    });
    RoundTrip_EachPresentLine(s, [](const FileLine& l) {
      if (!l.out.Empty() && !l.in.Empty()) l.out.CopyFrom(l.in);
    });
    EXPECT_EQ(WriteSection(writer), w1) << s.title << ": the second writing differs";
    return w1;
  }
};
