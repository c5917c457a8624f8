// The rows of the RF ID list (rf_list_row.h): the writer's row and its two
// readers.
#include "settings/files/rf_list_row.h"

#include <cstdint>
#include <cstring>

#include "foundation/number_reader.h"
#include "foundation/text_scan.h"

namespace {

constexpr size_t kRfRowIdWidth = 13;
constexpr size_t kRfRowSiteWidth = sizeof(RfIdRec::SiteCode);
constexpr size_t kRfRowLocationWidth = sizeof(RfIdRec::DevLocation);

// The text of a column less its leading blanks. Its trailing blanks need no
// trimming: a field is filled up with blanks to its width anyway, so the
// text with or without them stores the same bytes.
std::string_view RfRowLessLeadingBlanks(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return s.substr(i);
}

// True when none of the N bytes at p (N >= 16) is a TAB or ends a line (a
// CR, a LF or Ctrl-Z).
template <size_t N>
bool RfRowHoldsNoTabNorEnd(const char* p) {
  static_assert(N >= 16, "whole steps of sixteen");
  constexpr size_t n = N;
#if defined(__SSE2__)
  const auto breaks = [](const char* at) {
    const __m128i v = TextScan_Load16(at);
    const __m128i tab = _mm_cmpeq_epi8(v, _mm_set1_epi8('\t')), cut = _mm_cmpeq_epi8(v, _mm_set1_epi8('\x1A'));
    const __m128i cr = _mm_cmpeq_epi8(v, _mm_set1_epi8('\r')), lf = _mm_cmpeq_epi8(v, _mm_set1_epi8('\n'));
    return TextScan_Mask(_mm_or_si128(_mm_or_si128(tab, cut), _mm_or_si128(cr, lf)));
  };
  size_t i = 0;
  for (; i + 16 <= n; i += 16)
    if (breaks(p + i) != 0) return false;
  return i == n || breaks(p + n - 16) == 0;
#else
  for (size_t i = 0; i < n; ++i)
    if (p[i] == '\t' || p[i] == '\r' || p[i] == '\n' || p[i] == '\x1A') return false;
  return true;
#endif
}

// A text column of exactly its field's width, stored as the reading rules
// store it: less its leading blanks, filled up with blanks (most texts
// begin with no blank and are copied whole).
template <size_t W>
void RfRowStoreColumn(char (&field)[W], const char* text) {
  if (text[0] != ' ') {
    std::memcpy(field, text, W);
    return;
  }
  size_t blanks = 1;
  while (blanks < W && text[blanks] == ' ') ++blanks;
  std::memcpy(field, text + blanks, W - blanks);
  std::memset(field + W - blanks, ' ', blanks);
}

// The RF ID of column 1 (its 13 bytes at p, more bytes readable after
// them): blanks, then digits and ',' (their value in id); false for any
// other text.
bool RfRowId(const char* p, uint64_t& id) {
#if defined(__SSE2__)
  // Sixteen bytes at once, taken as the writer prints the column: blanks,
  // then digits with ',' at the places of the group separators (a column
  // of any other form goes the general way).
  constexpr unsigned kColumn = (1u << kRfRowIdWidth) - 1, kSeparators = 0x222;  // bytes 1, 5 and 9
  const __m128i v = TextScan_Load16(p);
  const __m128i d = _mm_sub_epi8(v, _mm_set1_epi8('0'));
  const __m128i isDigit = _mm_cmpeq_epi8(_mm_min_epu8(d, _mm_set1_epi8(9)), d);
  const unsigned blank = TextScan_Mask(_mm_cmpeq_epi8(v, _mm_set1_epi8(' '))) & kColumn;
  const unsigned comma = TextScan_Mask(_mm_cmpeq_epi8(v, _mm_set1_epi8(','))) & kColumn;
  const unsigned digit = TextScan_Mask(isDigit) & kColumn;
  if ((blank & (blank + 1)) != 0 || comma != (kSeparators & ~blank) || digit != (kColumn & ~blank & ~kSeparators))
    return false;
  // The digit values (a blank or ',' counts 0) summed in three steps of
  // pairs, each pair a digit group of its place: the bytes' 16-bit lanes
  // give n0, n2n3, n4, n6n7, n8, n10n11 and n12 (n2n3 for n2*10+n3); packed
  // to 16 bits again, n0n2n3, n4n6n7, n8n10n11 and n12; then n0n2n3n4n6n7
  // and n8n10n11n12, the RF ID being the first times 10^4 plus the second.
  const __m128i n = _mm_and_si128(d, isDigit);
  const __m128i zero = _mm_setzero_si128();
  const __m128i pairs =
      _mm_packs_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(n, zero), _mm_setr_epi16(1, 0, 10, 1, 1, 0, 10, 1)),
                      _mm_madd_epi16(_mm_unpackhi_epi8(n, zero), _mm_setr_epi16(1, 0, 10, 1, 1, 0, 0, 0)));
  const __m128i threes = _mm_madd_epi16(pairs, _mm_setr_epi16(100, 1, 100, 1, 100, 1, 1, 0));
  const __m128i halves = _mm_madd_epi16(_mm_packs_epi32(threes, threes), _mm_setr_epi16(1000, 1, 10, 1, 0, 0, 0, 0));
  const uint64_t high = static_cast<uint32_t>(_mm_cvtsi128_si32(halves));
  const uint64_t low = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(halves, 4)));
  id = high * 10000 + low;
  return true;
#else
  size_t i = 0;
  while (i < kRfRowIdWidth && p[i] == ' ') ++i;
  id = 0;  // at most 13 digits
  for (; i < kRfRowIdWidth; ++i) {
    const char c = p[i];
    if (c >= '0' && c <= '9') {
      id = id * 10 + static_cast<uint64_t>(c - '0');
    } else if (c != ',') {
      return false;
    }
  }
  return true;
#endif
}

// The fixed parts of a printed row, from the TAB after column 1.
constexpr std::string_view kRfRowBeforeZone = "\t     ";
constexpr std::string_view kRfRowAfterZone = "    \t   ";
constexpr std::string_view kRfRowAfterZonePed = "   \t ";
constexpr std::string_view kRfRowTransition = "Transition ";
constexpr std::string_view kRfRowFlood = "  Flood   ";
// From the TAB before column 5 to the row's end.
constexpr size_t kRfRowTextColumns = 1 + kRfRowSiteWidth + 1 + kRfRowLocationWidth;
// The shortest printed row: a zone of one digit, a flood row.
constexpr size_t kRfRowShortest = kRfRowIdWidth + kRfRowBeforeZone.size() + 1 + kRfRowAfterZone.size() + 4 +
                                  kRfRowAfterZonePed.size() + kRfRowFlood.size() + kRfRowTextColumns;

bool RfRowHas(const char* p, std::string_view text) { return std::memcmp(p, text.data(), text.size()) == 0; }

// True when the two text columns of a row, the kRfRowTextColumns bytes at
// p (the TAB before column 5, its 20 bytes, the TAB, the 30 of column 6),
// hold no TAB, CR, LF or Ctrl-Z but the two TABs that lead the columns (at
// 0 and 21, which the caller tests). The four are control bytes, which a
// text seldom holds otherwise: the bytes below 0x20 are found in four steps
// of sixteen, and only a text that holds another of them is looked at
// column by column.
bool RfRowTextColumnsHoldNoBreak(const char* p) {
  static_assert(kRfRowTextColumns == 52, "four steps of sixteen, the last from byte 36");
#if defined(__SSE2__)
  constexpr uint64_t kLeadingTabs = (uint64_t{1} << 0) | (uint64_t{1} << (1 + kRfRowSiteWidth));
  const auto controls = [](const char* at) -> uint64_t {
    const __m128i v = TextScan_Load16(at);
    return TextScan_Mask(_mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(0x1F)), v));
  };
  const uint64_t below20 = controls(p) | controls(p + 16) << 16 | controls(p + 32) << 32 | controls(p + 36) << 36;
  if (below20 == kLeadingTabs) return true;
#endif
  return RfRowHoldsNoTabNorEnd<kRfRowSiteWidth>(p + 1) &&
         RfRowHoldsNoTabNorEnd<kRfRowLocationWidth>(p + 2 + kRfRowSiteWidth);
}

}  // namespace

namespace {

// A row is put together in a buffer of its greatest length and handed over
// at once: a list has a thousand rows.
constexpr size_t kRfRowLongest = kRfRowShortest + 3;

char* RfRowPut(char* to, std::string_view text) {
  std::memcpy(to, text.data(), text.size());
  return to + text.size();
}

// A fixed-width text column as stored, with what would break the row (a
// TAB, a line end, Ctrl-Z) turned into blanks.
template <size_t W>
char* RfRowPutText(char* to, const char (&text)[W]) {
#if defined(__SSE2__)
  // Sixteen bytes at the start and sixteen at the end of the column (they
  // overlap: the columns are 20 and 30 wide).
  static_assert(W >= 16 && W <= 32, "two steps cover the column");
  for (const size_t at : {size_t{0}, W - 16}) {
    const __m128i v = TextScan_Load16(text + at);
    const __m128i breaks =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\t')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\r'))),
                     _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\x1A'))));
    const __m128i out = _mm_or_si128(_mm_andnot_si128(breaks, v), _mm_and_si128(breaks, _mm_set1_epi8(' ')));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + at), out);
  }
#else
  for (size_t i = 0; i < W; ++i) {
    const char c = text[i];
    to[i] = c == '\t' || c == '\r' || c == '\n' || c == '\x1A' ? ' ' : c;
  }
#endif
  return to + W;
}

// An unsigned whole number as the mask "#,###,###,###" prints it,
// right-aligned in the column: its digits, "," between groups of three (at
// most 13 characters). Done here rather than through the mask printer,
// which works on 80-bit reals.
char* RfRowPutGroupedDigits(char* to, uint32_t v) {
  std::memset(to, ' ', kRfRowIdWidth);
  char* at = to + kRfRowIdWidth;
  int digits = 0;
  do {
    if (digits > 0 && digits % 3 == 0) *--at = ',';
    *--at = static_cast<char>('0' + v % 10);
    v /= 10;
    ++digits;
  } while (v != 0);
  return to + kRfRowIdWidth;
}

}  // namespace

void RfListRow_Print(std::string& row, const RfIdRec& e) {
  char text[kRfRowLongest];
  char* at = RfRowPutGroupedDigits(text, e.RfId);
  at = RfRowPut(at, kRfRowBeforeZone);
  const unsigned zone = e.ZoneNo;  // the mask "#"
  if (zone >= 100) *at++ = static_cast<char>('0' + zone / 100);
  if (zone >= 10) *at++ = static_cast<char>('0' + zone / 10 % 10);
  *at++ = static_cast<char>('0' + zone % 10);
  at = RfRowPut(at, kRfRowAfterZone);
  at = RfRowPut(at, e.ZonePed != 0 ? std::string_view("Zone") : std::string_view("Ped."));
  at = RfRowPut(at, kRfRowAfterZonePed);
  at = RfRowPut(at, e.TransFlood != 0 ? kRfRowTransition : kRfRowFlood);
  *at++ = '\t';
  at = RfRowPutText(at, e.SiteCode);
  *at++ = '\t';
  at = RfRowPutText(at, e.DevLocation);
  row.assign(text, static_cast<size_t>(at - text));
}

namespace {

// The row in the writer's layout at the start of the n bytes at p: its
// length (its columns tell it), or 0 for any other text. With wholeLine the
// row must be all n bytes, else it may be followed by a CR, a LF or Ctrl-Z.
// e is written only for a row.
size_t RfRowPrintedAt(const char* const p, size_t n, bool wholeLine, RfIdRec& e) {
  if (n < kRfRowShortest) return 0;
  // Column 1 (a quote, a blank inside or anything else is for the general
  // reader).
  // An RF ID is kept as its low 32 bits, as the number reader keeps them,
  // and a row whose ID keeps as 0 is no row (4,294,967,296 too).
  uint64_t id = 0;
  if (!RfRowId(p, id) || static_cast<uint32_t>(id) == 0 || !RfRowHas(p + kRfRowIdWidth, kRfRowBeforeZone))
    return 0;
  // Column 2: one to three digits. The text is long enough for every fixed
  // part up to column 4.
  const char* q = p + kRfRowIdWidth + kRfRowBeforeZone.size();
  const char* const zoneStart = q;
  unsigned zone = 0;
  while (q < zoneStart + 3 && *q >= '0' && *q <= '9') zone = zone * 10 + static_cast<unsigned>(*q++ - '0');
  if (q == zoneStart || !RfRowHas(q, kRfRowAfterZone)) return 0;
  q += kRfRowAfterZone.size();
  // Column 3.
  bool isZone;
  if (RfRowHas(q, "Zone")) {
    isZone = true;
  } else if (RfRowHas(q, "Ped.")) {
    isZone = false;
  } else {
    return 0;
  }
  q += 4;
  if (!RfRowHas(q, kRfRowAfterZonePed)) return 0;
  q += kRfRowAfterZonePed.size();
  // Column 4, which tells how long the row is.
  bool transition;
  if (RfRowHas(q, kRfRowTransition)) {
    transition = true;
    q += kRfRowTransition.size();
  } else if (RfRowHas(q, kRfRowFlood)) {
    transition = false;
    q += kRfRowFlood.size();
  } else {
    return 0;
  }
  const size_t length = static_cast<size_t>(q - p) + kRfRowTextColumns;
  if (wholeLine ? length != n : length > n) return 0;
  if (length < n && p[length] != '\r' && p[length] != '\n' && p[length] != '\x1A') return 0;
  // Columns 5 and 6: each exactly its width, without a TAB or a line end of
  // its own.
  const char* const site = q + 1;
  const char* const location = site + kRfRowSiteWidth + 1;
  if (q[0] != '\t' || site[kRfRowSiteWidth] != '\t' || !RfRowTextColumnsHoldNoBreak(q)) return 0;
  e.RfId = static_cast<uint32_t>(id);
  e.ZoneNo = static_cast<uint8_t>(zone);
  e.ZonePed = isZone ? 1 : 0;
  e.TransFlood = transition ? 1 : 0;
  RfRowStoreColumn(e.SiteCode, site);
  RfRowStoreColumn(e.DevLocation, location);
  return length;
}

}  // namespace

bool RfListRow_ReadAsPrinted(std::string_view line, RfIdRec& e) {
  if (line.size() > kRfRowShortest + 3) return false;
  return RfRowPrintedAt(line.data(), line.size(), true, e) != 0;
}

size_t RfListRow_TakePrinted(std::string_view text, RfIdRec& e) {
  return RfRowPrintedAt(text.data(), text.size(), false, e);
}

bool RfListRow_ReadAnyLayout(std::string_view line, RfIdRec& e) {
  const char* p = line.data();
  const char* const end = p + line.size();
  auto word = [&]() {
    const char* const start = TextScan_SkipBlanks(p, end);
    p = TextScan_WordEnd(start, end);
    return std::string_view(start, static_cast<size_t>(p - start));
  };
  // The RF ID without its group separators (and the quotes a spreadsheet
  // may put around it), kept on the stack unless it is unusually long.
  const std::string_view idWord = word();
  char idShort[32];
  std::string idLong;
  char* id = idShort;
  if (idWord.size() > sizeof idShort) {
    idLong.resize(idWord.size());
    id = idLong.data();
  }
  size_t idSize = 0;
  for (char c : idWord) {
    id[idSize] = c;
    idSize += c != '"' && c != ',';
  }
  e = RfIdRec{};
  e.RfId = Number_ReadLow32(std::string_view(id, idSize));
  if (e.RfId == 0) return false;
  e.ZoneNo = Number_Read8(word());
  const std::string_view zonePed = word();
  e.ZonePed = !zonePed.empty() && (zonePed[0] == 'Z' || zonePed[0] == 'z') ? 1 : 0;
  const std::string_view transFlood = word();
  e.TransFlood = !transFlood.empty() && (transFlood[0] == 'T' || transFlood[0] == 't') ? 1 : 0;
  // Columns 5 and 6 follow the TAB after the fourth word.
  std::string_view site, location;
  if (const char* tab = TextScan_Find(p, end, '\t'); tab < end) {
    const char* const siteEnd = TextScan_Find(tab + 1, end, '\t');
    site = std::string_view(tab + 1, static_cast<size_t>(siteEnd - tab - 1));
    if (siteEnd < end) {
      const char* const locationEnd = TextScan_Find(siteEnd + 1, end, '\t');
      location = std::string_view(siteEnd + 1, static_cast<size_t>(locationEnd - siteEnd - 1));
    }
  }
  RfIdRec_SetSiteCode(e, RfRowLessLeadingBlanks(site));
  RfIdRec_SetDevLocation(e, RfRowLessLeadingBlanks(location));
  return true;
}

bool RfListRow_Read(std::string_view line, RfIdRec& e) {
  return RfListRow_ReadAsPrinted(line, e) || RfListRow_ReadAnyLayout(line, e);
}
