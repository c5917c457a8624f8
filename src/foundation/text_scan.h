// Byte scans of the text readers: the first line end (with or without a
// Ctrl-Z), the end of a run of blanks and of a word, and the first and the
// last of one byte, sixteen bytes at a time where the processor has SSE2
// (never reading outside the range), a byte at a time elsewhere and for the
// last few bytes. A blank is a space or a TAB.
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

inline bool TextScan_IsBlank(char c) { return c == ' ' || c == '\t'; }

#if defined(__SSE2__)
inline __m128i TextScan_Load16(const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

inline unsigned TextScan_Mask(__m128i match) { return static_cast<unsigned>(_mm_movemask_epi8(match)); }

// The bytes among the 16 at p that equal a or b (bit i for byte i).
inline unsigned TextScan_Either16(const char* p, char a, char b) {
  const __m128i v = TextScan_Load16(p);
  return TextScan_Mask(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(a)), _mm_cmpeq_epi8(v, _mm_set1_epi8(b))));
}
#endif

// The first CR or LF in [p, end), or end.
inline const char* TextScan_LineEnd(const char* p, const char* end) {
#if defined(__SSE2__)
  for (; end - p >= 16; p += 16)
    if (const unsigned ends = TextScan_Either16(p, '\r', '\n')) return p + __builtin_ctz(ends);
#endif
  while (p < end && *p != '\r' && *p != '\n') ++p;
  return p;
}

// The first CR, LF or Ctrl-Z (0x1A) in [p, end), or end.
inline const char* TextScan_LineEndOrCut(const char* p, const char* end) {
#if defined(__SSE2__)
  if (end - p >= 16) {
    // The three are control bytes (below 0x20), which a line of text seldom
    // holds otherwise: a step without one is passed at the cost of a test.
    const __m128i top = _mm_set1_epi8(0x1F);
    for (const char* const last = end - 16; p <= last; p += 16) {
      const __m128i v = TextScan_Load16(p);
      if (TextScan_Mask(_mm_cmpeq_epi8(_mm_max_epu8(v, top), top)) == 0) continue;
      const __m128i cr = _mm_cmpeq_epi8(v, _mm_set1_epi8('\r')), lf = _mm_cmpeq_epi8(v, _mm_set1_epi8('\n'));
      const __m128i ends = _mm_or_si128(_mm_or_si128(cr, lf), _mm_cmpeq_epi8(v, _mm_set1_epi8('\x1A')));
      if (const unsigned at = TextScan_Mask(ends)) return p + __builtin_ctz(at);
    }
  }
#endif
  while (p < end && *p != '\r' && *p != '\n' && *p != '\x1A') ++p;
  return p;
}

// The first byte in [p, end) that is no blank, or end.
inline const char* TextScan_SkipBlanks(const char* p, const char* end) {
#if defined(__SSE2__)
  for (; end - p >= 16; p += 16)
    if (const unsigned other = ~TextScan_Either16(p, ' ', '\t') & 0xFFFFu) return p + __builtin_ctz(other);
#endif
  while (p < end && TextScan_IsBlank(*p)) ++p;
  return p;
}

// The first blank in [p, end), or end.
inline const char* TextScan_WordEnd(const char* p, const char* end) {
#if defined(__SSE2__)
  for (; end - p >= 16; p += 16)
    if (const unsigned blank = TextScan_Either16(p, ' ', '\t')) return p + __builtin_ctz(blank);
#endif
  while (p < end && !TextScan_IsBlank(*p)) ++p;
  return p;
}

// The last c in [p, end), or nullptr when there is none.
inline const char* TextScan_FindLast(const char* p, const char* end, char c) {
#if defined(__SSE2__)
  for (; end - p >= 16; end -= 16)
    if (const unsigned at = TextScan_Either16(end - 16, c, c)) return end - 16 + (31 - __builtin_clz(at));
#endif
  while (end > p)
    if (*--end == c) return end;
  return nullptr;
}

// The first c in [p, end), or end.
inline const char* TextScan_Find(const char* p, const char* end, char c) {
#if defined(__SSE2__)
  for (; end - p >= 16; p += 16)
    if (const unsigned at = TextScan_Either16(p, c, c)) return p + __builtin_ctz(at);
#endif
  while (p < end && *p != c) ++p;
  return p;
}
