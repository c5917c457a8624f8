// The RF ID list's rows: a row the writer prints is taken by its fixed
// columns, any other line by the general reading rules, and both give the
// same entry for every line; a printed row taken from the text ahead of the
// line reader gives the entry and the line the reader would give.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "settings/files/rf_list_row.h"

namespace {

RfIdRec Entry(uint32_t id, uint8_t zone, uint8_t zonePed, uint8_t transFlood, const std::string& site,
              const std::string& location) {
  RfIdRec e{};
  e.RfId = id;
  e.ZoneNo = zone;
  e.ZonePed = zonePed;
  e.TransFlood = transFlood;
  // As stored: the bytes given, the rest of the field as it is (NULs).
  std::memcpy(e.SiteCode, site.data(), std::min(site.size(), sizeof e.SiteCode));
  std::memcpy(e.DevLocation, location.data(), std::min(location.size(), sizeof e.DevLocation));
  return e;
}

// An entry as the screens store it: its texts filled up with blanks.
RfIdRec Padded(uint32_t id, uint8_t zone, uint8_t zonePed, uint8_t transFlood, const std::string& site,
               const std::string& location) {
  RfIdRec e = Entry(id, zone, zonePed, transFlood, "", "");
  RfIdRec_SetSiteCode(e, site);
  RfIdRec_SetDevLocation(e, location);
  return e;
}

std::string Printed(const RfIdRec& e) {
  std::string row = "left over from the row before";
  RfListRow_Print(row, e);
  return row;
}

std::string Bytes(const RfIdRec& e) { return std::string(reinterpret_cast<const char*>(&e), sizeof e); }

// What a reader gave: whether the line is a row, and the record's bytes
// (the record starts as a pattern, so bytes left alone show).
struct Taken {
  bool row;
  std::string bytes;
  bool operator==(const Taken&) const = default;
};

template <typename Reader>
Taken Take(Reader read, const std::string& line) {
  RfIdRec e;
  std::memset(&e, 0xA5, sizeof e);
  const bool row = read(line, e);
  return {row, Bytes(e)};
}

// The reader of every line must give what the general rules give.
void ExpectAsTheGeneralRules(const std::string& line, const std::string& what) {
  EXPECT_EQ(Take(RfListRow_Read, line), Take(RfListRow_ReadAnyLayout, line)) << what << "\n[" << line << "]";
}

// Entries whose printed rows cover every column's forms: RF IDs of every
// length, zones of one to three digits, the flag bytes the module sets,
// texts empty, full, blank-led, all blank, with bytes the writer prints as
// blanks, NULs and bytes above 0x7F.
std::vector<RfIdRec> PrintedForms() {
  std::vector<RfIdRec> v = {
      Entry(1, 0, 1, 1, "SITE01", "Dock door 4"),
      Entry(12, 9, 0, 0, "", ""),
      Entry(123, 10, 0x80, 0x10, std::string(20, 'S'), std::string(30, 'L')),
      Entry(1000, 99, 1, 0, "  led by blanks", "   led by blanks too"),
      Entry(99999, 100, 0, 1, std::string(20, ' '), std::string(30, ' ')),
      Entry(100000, 255, 1, 1, "a\tTAB", "\tTAB first"),
      Entry(1000000, 7, 0, 0, "CR\rLF\nZ\x1A", "line\r\nend"),
      Entry(12345678, 15, 1, 0, "caf\xE9 \xA0", "\x80\xFF high bytes"),
      Entry(999999999, 3, 0, 1, std::string(20, '\0'), std::string(30, '\0')),
      Entry(1000000000, 1, 1, 1, " ", " x"),
      Entry(4294967295u, 0, 1, 1, "NORTH", "Gate"),
      Entry(7, 2, 1, 0, "Zone Ped. Transition", "  Flood   \"quoted\", 1,000"),
  };
  std::mt19937 random(85);
  const std::string letters = std::string("  \t\r\n\x1A\"',.:0123456789ZzTtPF") + std::string(1, '\0') + "\xA0\xFF";
  for (int i = 0; i < 3000; ++i) {
    RfIdRec e{};
    e.RfId = static_cast<uint32_t>(random() >> (random() % 32));
    e.ZoneNo = static_cast<uint8_t>(random());
    e.ZonePed = static_cast<uint8_t>(random() % 3 == 0 ? 0 : random());
    e.TransFlood = static_cast<uint8_t>(random() % 2 == 0 ? 0 : random());
    for (char& c : e.SiteCode) c = letters[random() % letters.size()];
    for (char& c : e.DevLocation) c = letters[random() % letters.size()];
    v.push_back(e);
  }
  return v;
}

TEST(RfListRow, EveryPrintedRowIsTakenByItsColumnsAsTheGeneralRulesTakeIt) {
  for (const RfIdRec& e : PrintedForms()) {
    const std::string line = Printed(e);
    const uint32_t id = e.RfId;
    EXPECT_EQ(line.find_first_of("\r\n\x1A"), std::string::npos) << "one line\n[" << line << "]";
    EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 5) << "six columns\n[" << line << "]";
    if (id == 0) {
      EXPECT_FALSE(Take(RfListRow_Read, line).row) << line;
      continue;
    }
    const Taken byColumns = Take(RfListRow_ReadAsPrinted, line);
    EXPECT_TRUE(byColumns.row) << "a printed row goes the short way\n[" << line << "]";
    EXPECT_EQ(byColumns, Take(RfListRow_ReadAnyLayout, line)) << "[" << line << "]";
    ExpectAsTheGeneralRules(line, "printed");
    // What reads back is the entry as the file holds it.
    RfIdRec back;
    ASSERT_TRUE(RfListRow_Read(line, back));
    const uint32_t backId = back.RfId;
    EXPECT_EQ(backId, id);
    EXPECT_EQ(+back.ZoneNo, +e.ZoneNo);
    EXPECT_EQ(back.ZonePed != 0, e.ZonePed != 0);
    EXPECT_EQ(back.TransFlood != 0, e.TransFlood != 0);
  }
}

TEST(RfListRow, LinesNotInThePrintedLayoutGoTheGeneralWay) {
  const std::string row = Printed(Padded(1234567, 2, 1, 1, "SITE01", "Dock door 4"));
  const std::string flood = Printed(Padded(88, 120, 0, 0, "S", "L"));
  const std::string site = "SITE01              ", location = "Dock door 4                   ";
  const std::string tail = "\t     2    \t   Zone   \t Transition \t" + site + "\t" + location;
  ASSERT_EQ(row, "    1,234,567" + tail);
  struct Case {
    const char* what;
    std::string line;
  };
  const Case cases[] = {
      {"an empty line", ""},
      {"a blank line as long as a row", std::string(row.size(), ' ')},
      {"the RF ID 0", "            0" + tail},
      {"the RF ID of separators only", "    ,,,,,,,,," + tail},
      {"an RF ID whose low 32 bits read 0", "4,294,967,296" + tail},
      {"the RF ID in quotes", "\"  1,234,567\"" + tail.substr(1)},
      {"a blank inside the RF ID", "    1,234 567" + tail},
      {"the RF ID one wider", "   111,234,567" + tail},
      {"the RF ID not padded", "1234567" + tail},
      {"the RF ID's padding a TAB", "\t   1,234,567" + tail},
      {"a sign before the RF ID", "   -1,234,567" + tail},
      {"the RF ID with a decimal point", "  1,234,567.6" + tail},
      {"the RF ID in hexadecimal", "     &H12D687" + tail},
      {"a blank before the first TAB", "    1,234,567 " + tail},
      {"words separated by blanks", "1234567 2 Zone Transition\t" + site + "\t" + location},
      {"a TAB for the zone's padding", "    1,234,567\t\t    2    \t   Zone   \t Transition \t" + site + "\t" + location},
      {"a zone of four digits", "    1,234,567\t     1002    \t   Zone   \t Transition\t" + site + "\t" + location},
      {"a zone with a sign", "    1,234,567\t    -2    \t   Zone   \t Transition \t" + site + "\t" + location},
      {"a zone with a decimal point", "    1,234,567\t     2.5  \t   Zone   \t Transition \t" + site + "\t" + location},
      {"no zone", "    1,234,567\t          \t   Zone   \t Transition \t" + site + "\t" + location + "  "},
      {"zone in lower case", "    1,234,567\t     2    \t   zone   \t Transition \t" + site + "\t" + location},
      {"a zone word that only begins with Z", "    1,234,567\t     2    \t   Zoned  \t Transition \t" + site + "\t" + location},
      {"Ped without its point", "    1,234,567\t     2    \t   Ped    \t Transition \t" + site + "\t" + location},
      {"transition in lower case", "    1,234,567\t     2    \t   Zone   \t transition \t" + site + "\t" + location},
      {"a word that only begins with T", "    1,234,567\t     2    \t   Zone   \t Tx         \t" + site + "\t" + location},
      {"Flood where Transition stands", "    1,234,567\t     2    \t   Zone   \t   Flood    \t" + site + "\t" + location},
      {"a flood row one longer", flood.substr(0, flood.size() - 1) + "  "},
      {"a flood row one shorter", flood.substr(0, flood.size() - 1)},
      {"a row one longer", row + " "},
      {"a row one shorter", row.substr(0, row.size() - 1)},
      {"a TAB after the location", row + "\t"},
      {"a seventh column", row.substr(0, row.size() - 8) + "\tseventh"},
      {"a TAB inside the site code", "    1,234,567" + tail.substr(0, tail.size() - 51) + "SITE\t1" +
                                         site.substr(6) + "\t" + location},
      {"a TAB inside the location", row.substr(0, row.size() - 30) + "Dock\tdoor 4" + location.substr(11)},
      {"a TAB at the location's start", row.substr(0, row.size() - 30) + "\t" + location.substr(1)},
      {"a TAB at the location's end", row.substr(0, row.size() - 1) + "\t"},
      {"a TAB at the site code's start", row.substr(0, row.size() - 51) + "\t" + site.substr(1) + "\t" + location},
      {"the site code one short", row.substr(0, row.size() - 51) + site.substr(1) + "\t" + location + " "},
      {"the site code one long", row.substr(0, row.size() - 51) + site + " \t" + location.substr(1)},
      {"no location", row.substr(0, row.size() - 31) + std::string(31, ' ')},
  };
  for (const Case& c : cases) {
    const Taken byColumns = Take(RfListRow_ReadAsPrinted, c.line);
    const Taken untouched = Take([](std::string_view, RfIdRec&) { return false; }, c.line);
    EXPECT_EQ(byColumns, untouched) << c.what << ": declined, the record as it was\n[" << c.line << "]";
    ExpectAsTheGeneralRules(c.line, c.what);
  }
}

TEST(RfListRow, EveryEditOfAPrintedRowReadsAsTheGeneralRulesReadIt) {
  // Each byte of printed rows replaced, dropped or doubled: whatever the
  // short way takes, it takes as the general rules do.
  const std::string rows[] = {
      Printed(Padded(4294967295u, 255, 1, 1, "NORTH GATE", "  led")),
      Printed(Padded(1, 0, 0, 0, std::string(20, ' '), "Ramp")),
      Printed(Padded(1234567, 42, 1, 0, "S", std::string(30, 'L'))),
  };
  const std::string bytes = std::string(" \t0159,\"ZzPTtFx.-&E\r\xA0") + std::string(1, '\0');
  for (const std::string& row : rows) {
    ExpectAsTheGeneralRules(row, "as printed");
    for (size_t at = 0; at < row.size(); ++at) {
      for (char b : bytes) {
        std::string line = row;
        line[at] = b;
        ExpectAsTheGeneralRules(line, "byte " + std::to_string(at) + " replaced");
      }
      ExpectAsTheGeneralRules(row.substr(0, at) + row.substr(at + 1), "byte " + std::to_string(at) + " dropped");
      ExpectAsTheGeneralRules(row.substr(0, at + 1) + row.substr(at), "byte " + std::to_string(at) + " doubled");
    }
  }
}

// What the short way gives for the first line of a text (ended by a CR, a
// LF or Ctrl-Z), taken from the text itself: the line's length and the
// record, or 0 and the record left alone.
struct TakenAhead {
  size_t length;
  std::string bytes;
  bool operator==(const TakenAhead&) const = default;
};

TakenAhead TakeAhead(const std::string& text) {
  RfIdRec e;
  std::memset(&e, 0xA5, sizeof e);
  const size_t length = RfListRow_TakePrinted(text, e);
  return {length, Bytes(e)};
}

// The same from the text's first line as the line reader cuts it.
TakenAhead TakeFirstLine(const std::string& text) {
  const std::string line = text.substr(0, text.find_first_of("\r\n\x1A"));
  const Taken t = Take(RfListRow_ReadAsPrinted, line);
  return {t.row ? line.size() : 0, t.bytes};
}

TEST(RfListRow, APrintedRowAheadInTheTextIsTakenAsItsLineIs) {
  const std::string next = Printed(Padded(77, 1, 1, 0, "NEXT", "Row after"));
  const std::string follows[] = {"", "\r\n" + next, "\n" + next, "\r" + next, "\r", "\x1A" + next, "\r\n\x1A"};
  for (const RfIdRec& e : PrintedForms()) {
    if (e.RfId == 0) continue;
    const std::string row = Printed(e);
    for (const std::string& after : follows) {
      const TakenAhead ahead = TakeAhead(row + after);
      EXPECT_EQ(ahead.length, row.size()) << "[" << row << "]";
      EXPECT_EQ(ahead, TakeFirstLine(row + after)) << "[" << row << "]";
    }
    // Anything but a line end right after the row makes another line.
    const std::string others[] = {" ", "x", "\t", std::string(1, '\0')};
    for (const std::string& after : others) {
      EXPECT_EQ(TakeAhead(row + after + "\r\n").length, 0u) << "[" << row << "]";
      EXPECT_EQ(TakeAhead(row + after + "\r\n"), TakeFirstLine(row + after + "\r\n")) << "[" << row << "]";
    }
  }
  // Each byte of printed rows replaced (by line ends and Ctrl-Z too), dropped
  // or doubled, then more lines: the short way takes the first line as the
  // line reader cuts it, or leaves it.
  const std::string rows[] = {
      Printed(Padded(4294967295u, 255, 1, 1, "NORTH GATE", "  led")),
      Printed(Padded(1, 0, 0, 0, std::string(20, ' '), "Ramp")),
      Printed(Padded(1234567, 42, 1, 0, "S", std::string(30, 'L'))),
  };
  const std::string bytes = std::string(" \t\r\n\x1A" "0159,ZzPTtFx") + std::string(1, '\0');
  for (const std::string& row : rows) {
    for (size_t at = 0; at < row.size(); ++at) {
      std::vector<std::string> edits = {row.substr(0, at) + row.substr(at + 1),
                                        row.substr(0, at + 1) + row.substr(at)};
      for (char b : bytes) {
        edits.push_back(row);
        edits.back()[at] = b;
      }
      for (const std::string& edit : edits)
        EXPECT_EQ(TakeAhead(edit + "\r\n" + next), TakeFirstLine(edit + "\r\n" + next))
            << "byte " << at << "\n[" << edit << "]";
    }
  }
}

}  // namespace
