// Byte helpers, the certificate read buffer and the DER element reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "security/cert_der.h"
#include "security/cert_test_support.h"

namespace {

class CertDer : public CertTest {};

// The buffer points into the vector instead of holding a copy, so the vector must outlive it and
// must not be resized while it is in use. The size field has 16 bits, so inputs must stay below
// 65,536 bytes.
TLS_Buffer Over(const std::vector<uint8_t>& b) { return TLS_Buffer{b.data(), static_cast<uint16_t>(b.size()), 0}; }

}  // namespace

TEST_F(CertDer, ByteHelpersAndTheirTraceLinesForEmptyRanges) {
  TraceCapture trace;
  const uint8_t a[4] = {1, 2, 3, 4}, b[4] = {1, 2, 3, 5};
  EXPECT_EQ(CmpMem(a, a, 4), 0);
  EXPECT_EQ(CmpMem(a, b, 4), 1);
  // The arrays differ only in their fourth byte, so a count of 3 has to report them equal.
  EXPECT_EQ(CmpMem(a, b, 3), 0);
  EXPECT_EQ(CmpMem(a, b, 0), 0);
  uint8_t d[4] = {9, 9, 9, 9};
  // Lengths of zero and below must leave the target alone, yet each such call writes one trace
  // line.
  CpyMem(d, a, 0);
  CpyMem(d, a, -1);
  SetMem(d, 7, 0);
  EXPECT_EQ(std::vector<uint8_t>(d, d + 4), (std::vector<uint8_t>{9, 9, 9, 9}));
  CpyMem(d, a, 3);
  SetMem(d + 3, 0xFF, 1);
  EXPECT_EQ(std::vector<uint8_t>(d, d + 4), (std::vector<uint8_t>{1, 2, 3, 0xFF}));
  // The whole trace is compared, so this also proves that calls with a positive length write
  // nothing.
  EXPECT_EQ(trace.Lines(), (std::vector<std::string>{
                               "\tIn - CmpMem - FOR LOOP:  u32Size =  0",
                               "\tIn - CpyMem - DIM Array:  Length =  0",
                               "\tIn - CpyMem - DIM Array:  Length = -1",
                               "\tIn - SetMem - FOR LOOP:  Length =  0",
                           }));
}

TEST_F(CertDer, StringLengthAndComparison) {
  EXPECT_EQ(LenStr(""), 0);
  EXPECT_EQ(LenStr("Root CA"), 7);
  struct Case {
    const char *a, *b;
    // Upper limit on the characters compared. With 1, "AB" and "AC" match on their "A"; with 5,
    // the comparison has to stop at the terminating zero because the strings are shorter.
    uint16_t count;
    int32_t want;
  } cases[] = {
      {"AB", "AC", 5, -1}, {"AC", "AB", 5, 1}, {"AB", "AB", 5, 0},  // equal up to the terminating zero
      {"AB", "AC", 1, 0},  {"AB", "AC", 0, 0}, {"A", "AB", 5, -1},  // the shorter is lower
  };
  for (const Case& c : cases) EXPECT_EQ(CmpStr(c.a, c.b, c.count), c.want) << c.a << " " << c.b << " " << c.count;
}

TEST_F(CertDer, BufferReadsStopAtTheEnd) {
  std::vector<uint8_t> bytes = {1, 2, 3, 4, 5, 6};
  TLS_Buffer buf = Over(bytes);
  uint8_t out[10] = {};
  EXPECT_EQ(TLS_BufferRead(buf, 2, out), 2);
  EXPECT_EQ(TLS_BufferRead(buf, 10, out), 4);  // 4 left
  EXPECT_EQ(buf.u16Pos, 6);
  // Each read fills the target from its start, so the second read put the third buffer byte here.
  EXPECT_EQ(out[0], 3);
  EXPECT_EQ(TLS_BufferRead(buf, 1, out), 0);
  EXPECT_EQ(TLS_BufferReadBytes(buf, 0, out), 0);

  uint16_t pos = 1;
  TLS_BufferSetPos(buf, pos);
  // A null target moves the position without copying, here from 1 to 3.
  EXPECT_EQ(TLS_BufferReadBytes(buf, 2, nullptr), 2);  // skipped
  EXPECT_EQ(buf.u16Pos, 3);
  // The count is cut to the 3 bytes left, and the address is handed back through gTlsDataPtr. The
  // last argument decides whether the position moves: 0 keeps it at 3, 1 takes it to 5 in the call
  // below.
  EXPECT_EQ(TLS_BufferGetPtr(&buf, 10, 0), 3);
  EXPECT_EQ(gTlsDataPtr, bytes.data() + 3);
  EXPECT_EQ(buf.u16Pos, 3);  // not advanced
  EXPECT_EQ(TLS_BufferGetPtr(&buf, 2, 1), 2);
  EXPECT_EQ(buf.u16Pos, 5);
  EXPECT_EQ(TLS_BufferGetPtr(nullptr, 2, 1), 0);
  pos = 40;
  TLS_BufferSetPos(buf, pos);  // past the end: the end
  TLS_BufferGetPos(buf, pos);
  EXPECT_EQ(pos, 6);

  // A null data pointer reads as empty even though the size field says 10.
  TLS_Buffer none{nullptr, 10, 0};
  EXPECT_EQ(TLS_BufferRead(none, 3, out), 0);
  EXPECT_EQ(none.u16Pos, 0);
}

TEST_F(CertDer, ElementHeaders) {
  struct Case {
    const char* what;
    std::vector<uint8_t> header;  // the value bytes follow, as many as the length says
    uint32_t valueBytes;          // value bytes appended after the header
    uint8_t tag;
    uint32_t length;
    // Returned size: header plus value, plus any NULLs passed over on the way. One NULL before a
    // one-byte INTEGER gives 2 + 2 + 1 = 5.
    uint16_t size;
    uint16_t pos;  // read position after the header
  } cases[] = {
      {"short form", {0x02, 0x05}, 5, 0x02, 5, 7, 2},
      {"one length byte", {0x04, 0x81, 0x80}, 128, 0x04, 128, 131, 3},
      {"two length bytes", {0x04, 0x82, 0x01, 0x00}, 256, 0x04, 256, 260, 4},
      {"three length bytes", {0x04, 0x83, 0x00, 0x01, 0x00}, 256, 0x04, 256, 261, 5},
      {"four length bytes", {0x04, 0x84, 0x00, 0x00, 0x01, 0x00}, 256, 0x04, 256, 262, 6},
      {"a NULL passed over", {0x05, 0x00, 0x02, 0x01}, 1, 0x02, 1, 5, 4},
      {"two NULLs passed over", {0x05, 0x00, 0x05, 0x00, 0x30, 0x00}, 0, 0x30, 0, 6, 6},
      {"context tag kept whole", {0xA0, 0x03}, 3, 0xA0, 3, 5, 2},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = c.header;
    // The reader refuses a length that runs past the buffer, so the value bytes have to be present
    // even though only the header is examined.
    bytes.resize(bytes.size() + c.valueBytes, 0x07);
    TLS_Buffer buf = Over(bytes);
    ASN1_Element el;
    EXPECT_EQ(ASN1_GetNextElement(buf, el), c.size) << c.what;
    EXPECT_EQ(el.u8Tag, c.tag) << c.what;
    EXPECT_EQ(el.u32Length, c.length) << c.what;
    EXPECT_EQ(buf.u16Pos, c.pos) << c.what;
  }
}

// Headers that the element reader used to read as something (a long form
// masked to two bits, the indefinite form, lengths that wrap or run past the
// buffer) are refused: nothing is read and the reason is traced.
TEST_F(CertDer, HeadersThatDoNotDescribeAnElementInsideTheBufferAreRefused) {
  // Each pair is a NULL tag claiming 127 value bytes. The reader moves on by 2 bytes but counts
  // 129, so the size passes 65,535 at the 509th pair, while the position is still well inside the
  // 1,200 bytes.
  std::vector<uint8_t> nulls;
  for (int i = 0; i < 600; ++i) nulls.insert(nulls.end(), {0x05, 0x7F});
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  } cases[] = {
      {"empty buffer", {}, "past the End of the Buffer"},
      {"tag alone", {0x30}, "past the End of the Buffer"},
      {"indefinite length", {0x30, 0x80, 0x02, 0x01, 0x00, 0x00, 0x00}, "Indefinite Length"},
      {"five length bytes", {0x30, 0x85, 0x00, 0x00, 0x00, 0x00, 0x02, 0x02, 0x01, 0x00}, "more than 4 Bytes"},
      {"0x84 with its four length bytes cut", {0x30, 0x84, 0x00, 0x00}, "past the End of the Buffer"},
      {"long form cut short", {0x04, 0x82, 0x01}, "past the End of the Buffer"},
      {"value past the end", {0x04, 0x05, 0x01, 0x02}, "Length past the End"},
      {"length beyond 16 bits", {0x04, 0x83, 0x01, 0x00, 0x05, 0x00}, "Length past the End"},
      {"four-byte length of 4 GB", {0x04, 0x84, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}, "Length past the End"},
      {"NULLs whose values are counted past 16 bits", nulls, "Size past 16 Bits"},
  };
  for (const Case& c : cases) {
    TraceCapture trace;
    TLS_Buffer buf = Over(c.bytes);
    // Starts with a nonzero tag and length, so the zeros checked below prove that a refusal clears
    // the element.
    ASN1_Element el{77, 0x30};
    EXPECT_EQ(ASN1_GetNextElement(buf, el), 0) << c.what;
    // The position stays at the start even when the refusal came after several header bytes or
    // NULLs.
    EXPECT_EQ(buf.u16Pos, 0) << c.what;
    EXPECT_EQ(el.u8Tag, 0) << c.what;
    EXPECT_EQ(el.u32Length, 0u) << c.what;
    std::vector<std::string> lines = trace.Lines();
    // Must be an ASSERT: lines[0] is read next and would not exist in an empty trace.
    ASSERT_EQ(lines.size(), 1u) << c.what;
    EXPECT_EQ(lines[0].rfind("\tIn - ASN1_GetNextElement - ERROR ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
  }
}

TEST_F(CertDer, ReaderWalksNestedElements) {
  // SEQUENCE { INTEGER 5, SEQUENCE { OID 2.5.4.3, NULL }, OCTET STRING 2 bytes }
  std::vector<uint8_t> der = {0x30, 0x0F, 0x02, 0x01, 0x05, 0x30, 0x07, 0x06, 0x03,
                              0x55, 0x04, 0x03, 0x05, 0x00, 0x04, 0x02, 0xAA, 0xBB};
  // The outer length is taken from the array: 18 bytes less the 2 of the header gives 16, which is
  // 3 for the INTEGER, 9 for the inner SEQUENCE and 4 for the OCTET STRING.
  der[1] = static_cast<uint8_t>(der.size() - 2);
  TLS_Buffer buf = Over(der);
  ASN1_Element el;
  // Only the header is consumed, so the next call returns the first child and not the element
  // after the SEQUENCE.
  EXPECT_EQ(ASN1_GetNextElement(buf, el), der.size());
  EXPECT_EQ(ASN1_GetNextElement(buf, el), 3);  // the INTEGER, entered
  uint8_t v = 0;
  // The value has to be consumed before the next header is read. Left in place, the byte 0x05
  // would be taken for a NULL tag.
  TLS_BufferReadBytes(buf, el.u32Length, &v);
  EXPECT_EQ(v, 5);
  EXPECT_EQ(ASN1_GetNextElement(buf, el), 9);
  EXPECT_EQ(el.u8Tag, 0x30);
  EXPECT_EQ(ASN1_GetNextElement(buf, el), 5);
  // Skips the 3 OID bytes, which leaves the position at the NULL.
  TLS_BufferReadBytes(buf, el.u32Length, nullptr);
  // The NULL is passed over by the next read.
  EXPECT_EQ(ASN1_GetNextElement(buf, el), 6);
  // The size of 6 was 2 for the NULL plus 4 for this element, while tag and length describe the
  // OCTET STRING alone.
  EXPECT_EQ(el.u8Tag, 0x04);
  EXPECT_EQ(el.u32Length, 2u);
}
