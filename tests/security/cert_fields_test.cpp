// The certificate field decoders over DER built in the test: algorithm
// identifiers, names, times and public keys; and the decoder's tables
// against what openssl knows of the same identifiers and curve.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "security/cert_fields.h"
#include "security/cert_test_support.h"

namespace {

// Checks the decoders of certificate fields one at a time. Apart from the time texts, which are
// plain strings, the input is DER assembled from byte vectors: small builders nest elements into
// one another, Inside steps over the outermost header, and the decoder under test gets the buffer
// and the length of the content. Besides status and decoded values, the tests look at where
// reading stopped, often by placing an INTEGER behind the field, and at the lines traced. The
// identifier and curve tables are compared with the output of the openssl command, so that test
// requires it to be installed.
class CertFields : public CertTest {};

using Bytes = std::vector<uint8_t>;

// A DER element of any length.
Bytes Tlv(uint8_t tag, const Bytes& value) {
  Bytes out = {tag};
  size_t n = value.size();
  // DER wants the shortest form of a length: 127 is the single byte 7F, 200 becomes 81 C8 and 257
  // becomes 82 01 01. Two length bytes are the limit here, so a value must stay below 65,536
  // bytes; beyond that the casts would drop the high bits.
  if (n < 128) {
    out.push_back(static_cast<uint8_t>(n));
  } else if (n < 256) {
    out.insert(out.end(), {0x81, static_cast<uint8_t>(n)});
  } else {
    out.insert(out.end(), {0x82, static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n)});
  }
  out.insert(out.end(), value.begin(), value.end());
  return out;
}
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
Bytes Str(const std::string& s) { return Bytes(s.begin(), s.end()); }

// The identifiers are bare contents; Tlv(0x06, ...) adds the header. The first byte packs two
// numbers as 40 * first + second, so 0x55 = 85 stands for 2.5 and 0x2A = 42 for 1.2.
const Bytes kOidCn = {0x55, 0x04, 0x03}, kOidC = {0x55, 0x04, 0x06}, kOidO = {0x55, 0x04, 0x0A};
const Bytes kOidEcKey = {0x2A, 0x86, 0x48, 0xCE, 0x3D, 0x02, 0x01};
const Bytes kOidP256 = {0x2A, 0x86, 0x48, 0xCE, 0x3D, 0x03, 0x01, 0x07};
// A number above 127 is spread over bytes of seven bits, with the top bit set on all but the last:
// 0x81, 0x04 is 1 * 128 + 4 = 132, which makes this 1.3.132.0.34.
const Bytes kOidP384 = {0x2B, 0x81, 0x04, 0x00, 0x22};
const Bytes kOidRsa = {0x2A, 0x86, 0x48, 0x86, 0xF7, 0x0D, 0x01, 0x01, 0x01};

// One attribute: a SEQUENCE of identifier and string. The string is a UTF8String unless the caller
// gives another tag, such as 0x13 for a PrintableString.
Bytes Attr(const Bytes& oid, const std::string& value, uint8_t tag = 0x0C) {
  return Tlv(0x30, Cat({Tlv(0x06, oid), Tlv(tag, Str(value))}));
}
// A SET of one attribute. The case with two attributes in a SET builds its 0x31 element by hand
// instead.
Bytes Rdn(const Bytes& attr) { return Tlv(0x31, attr); }

// A buffer standing at the first byte inside the outer element of der.
struct Inside {
  // Must stay declared before buf: members are initialised in this order, and buf takes its
  // pointer and size from der. A copied Inside would still point into the first one's bytes, so
  // the tests build it in place.
  Bytes der;
  TLS_Buffer buf;
  uint32_t length = 0;
  explicit Inside(Bytes d) : der(std::move(d)), buf{der.data(), static_cast<uint16_t>(der.size()), 0} {
    ASN1_Element el;
    // Reading the header moves buf to the content; the length is kept because the decoders take it
    // as an argument.
    ASN1_GetNextElement(buf, el);
    length = el.u32Length;
  }
};

std::string CommonName(const X520Name& n) { return reinterpret_cast<const char*>(n.au8CommonName); }

// The reference digest is taken from a file, so the text goes through a temporary folder that
// lives only for this call.
std::string Sha1Hex(const std::string& text) {
  TempFolder d;
  WriteText(d.path + "/t", text);
  return Reference_Sha1(d.path + "/t");
}

// A public key field: the algorithm with its parameters, then a BIT STRING. The 0x00 before the
// point is the BIT STRING's count of unused bits, not part of the key.
Bytes EcKeyInfo(const Bytes& params, const Bytes& point) {
  return Tlv(0x30, Cat({Tlv(0x30, Cat({Tlv(0x06, kOidEcKey), params})), Tlv(0x03, Cat({{0x00}, point}))}));
}

// The coordinate bytes count up from 1, so a misplaced split shows. With coord 32, X is 1 to 32
// and Y is 33 to 64. Format 2 with coord 16 gives 33 bytes in all, the size of a compressed P-256
// point.
Bytes Point(uint8_t format, size_t coord) {
  Bytes p = {format};
  for (size_t i = 0; i < 2 * coord; ++i) p.push_back(static_cast<uint8_t>(i + 1));
  return p;
}

bool TraceHas(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& l : lines)
    if (l == text) return true;
  return false;
}

}  // namespace

TEST_F(CertFields, TimeTexts) {
  // Two-digit years turn at 50: 49 is 2049 and 50 is 1950. A four-digit year is taken as it
  // stands, which is how 1949 can be reached. The text that ends in "Z0" has the 15 characters of
  // the long form, so its length alone would not give it away.
  struct Case {
    const char* text;
    int16_t status;
    CertTimeRecord want;
  } cases[] = {
      {"491231235959Z", 0, {2049, 12, 31, 23, 59, 59, 0}},
      {"500101000000Z", 0, {1950, 1, 1, 0, 0, 0, 0}},
      {"240315080000Z", 0, {2024, 3, 15, 8, 0, 0, 0}},
      {"99991231235959Z", 0, {9999, 12, 31, 23, 59, 59, 0}},
      {"19491231235959Z", 0, {1949, 12, 31, 23, 59, 59, 0}},
      {"2406150800Z", -1, {}},       // too short
      {"240315080000", -1, {}},      // no Z
      {"2403150800000Z0", -1, {}},   // does not end in Z
      {"20240315080000.5Z", -1, {}}, // fractions: too long
      {"", -1, {}},
  };
  for (const Case& c : cases) {
    // The record starts with recognisable values, so a field that was not written can be told from
    // one decoded as zero.
    CertTimeRecord t{1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(Cert_DecodeTime(c.text, t), c.status) << c.text;
    if (c.status == 0) {
      // The decoded record still has 7 in its spare byte and the wanted one has 0, so equality
      // here also shows that the comparison leaves that byte out.
      EXPECT_EQ(Cert_CompareTime(t, c.want), 0) << c.text << " " << t.u16Year;
      EXPECT_EQ(t.u8Spare, 7) << "the spare byte is never written";
    } else {
      EXPECT_EQ(t.u16Year, 1) << "a refused text leaves the record as it was";
    }
  }
  CertTimeRecord a{2024, 3, 15, 8, 0, 0, 0}, b = a;
  EXPECT_EQ(Cert_CompareTime(a, b), 0);
  // The sign follows the order in time: negative when the first record is earlier. Both ends of
  // the record are tried, the seconds and then the year.
  b.u8Second = 5;
  EXPECT_LT(Cert_CompareTime(a, b), 0);
  b = a;
  b.u16Year = 2023;
  EXPECT_GT(Cert_CompareTime(a, b), 0);
}

TEST_F(CertFields, AlgorithmIdentifiers) {
  // The index is the entry's place in gCertAlgTable, in the order spelled out by
  // TablesAgreeWithOpenssl. The 16-byte identifier is as wide as an entry's whole identifier
  // field.
  struct Case {
    const char* what;
    Bytes oid;
    Bytes params;
    int16_t index;
  } cases[] = {
      {"sha256WithRSAEncryption, NULL", {0x2A, 0x86, 0x48, 0x86, 0xF7, 0x0D, 0x01, 0x01, 0x0B}, {0x05, 0x00}, 4},
      {"ecdsa-with-SHA384, absent", {0x2A, 0x86, 0x48, 0xCE, 0x3D, 0x04, 0x03, 0x03}, {}, 14},
      {"id-ecPublicKey with a curve", kOidEcKey, Tlv(0x06, kOidP256), 7},
      {"unknown", {0x2A, 0x03, 0x04}, {}, -1},
      // Only the whole identifier matches: not a prefix of an entry, and not
      // an entry followed by more bytes.
      {"prefix of rsaEncryption", {0x2A, 0x86, 0x48, 0x86, 0xF7, 0x0D, 0x01, 0x01}, {0x05, 0x00}, -1},
      {"rsaEncryption and a zero", {0x2A, 0x86, 0x48, 0x86, 0xF7, 0x0D, 0x01, 0x01, 0x01, 0x00}, {}, -1},
      {"16 bytes", Bytes(16, 0x2A), {}, -1},
  };
  for (const Case& c : cases) {
    Inside in(Tlv(0x30, Cat({Tlv(0x06, c.oid), c.params})));
    ASN1_Element param{0, 0};
    EXPECT_EQ(Cert_DecodeAlgorithmId(in.buf, in.length, &param), c.index) << c.what;
  }
  // Parameters: handed back unread, or skipped without a parameter element;
  // a NULL is left for the next read to pass over.
  Inside curve(Cat({Tlv(0x30, Cat({Tlv(0x06, kOidEcKey), Tlv(0x06, kOidP256)})), Tlv(0x02, {0x07})}));
  ASN1_Element param{0, 0};
  EXPECT_EQ(Cert_DecodeAlgorithmId(curve.buf, curve.length, &param), 7);
  EXPECT_EQ(param.u8Tag, 0x06);
  EXPECT_EQ(param.u32Length, 8u);
  EXPECT_EQ(curve.buf.u16Pos, 2 + 9 + 2);  // at the curve's first byte
  Inside skipped(Cat({Tlv(0x30, Cat({Tlv(0x06, kOidEcKey), Tlv(0x06, kOidP256)})), Tlv(0x02, {0x07})}));
  EXPECT_EQ(Cert_DecodeAlgorithmId(skipped.buf, skipped.length, nullptr), 7);
  ASN1_Element next;
  // Without a parameter element the decoder must step over the curve itself; otherwise this read
  // would return its contents as a new element.
  ASN1_GetNextElement(skipped.buf, next);
  EXPECT_EQ(next.u8Tag, 0x02);
  Inside null(Cat({Tlv(0x30, Cat({Tlv(0x06, kOidRsa), {0x05, 0x00}})), Tlv(0x02, {0x07})}));
  EXPECT_EQ(Cert_DecodeAlgorithmId(null.buf, null.length, nullptr), 0);
  EXPECT_EQ(null.buf.u16Pos, 2 + 11);  // the NULL not read
  // The position stands at the NULL, yet the tag returned is that of the INTEGER:
  // ASN1_GetNextElement passes over a NULL by itself.
  ASN1_GetNextElement(null.buf, next);
  EXPECT_EQ(next.u8Tag, 0x02);
}

TEST_F(CertFields, TablesAgreeWithOpenssl) {
  REQUIRE_OPENSSL();
  // Listed in the order of gCertAlgTable, since entry i is compared with text i. A new or moved
  // table entry has to be followed here, and in the indexes expected by AlgorithmIdentifiers.
  const char* dotted[16] = {"1.2.840.113549.1.1.1", "1.2.840.113549.1.1.4", "1.2.840.113549.1.1.5",
                            "1.2.840.113549.1.1.14", "1.2.840.113549.1.1.11", "1.2.840.113549.1.1.12",
                            "1.2.840.113549.1.1.13", "1.2.840.10045.2.1", "1.2.840.10045.3.1.7",
                            "1.3.132.0.34", "1.3.132.0.35", "1.2.840.10045.4.1", "1.2.840.10045.4.3.1",
                            "1.2.840.10045.4.3.2", "1.2.840.10045.4.3.3", "1.2.840.10045.4.3.4"};
  TempFolder d;
  for (size_t i = 0; i < 16; ++i) {
    std::string f = d.path + "/oid" + std::to_string(i);
    Cmd_Output(std::string("openssl asn1parse -noout -genstr OID:") + dotted[i] + " -out " + f);
    Bytes der = ReadBytes(f);
    ASSERT_GE(der.size(), 2u) << dotted[i];
    const CertAlgEntry& e = gCertAlgTable[i];
    // The two bytes skipped are tag and length; these identifiers are short enough for a one-byte
    // length. The rest of the entry's field must be zero.
    EXPECT_EQ(Bytes(der.begin() + 2, der.end()), Bytes(e.au8Oid, e.au8Oid + e.u8OidLen)) << dotted[i];
    for (size_t k = e.u8OidLen; k < 16; ++k) EXPECT_EQ(e.au8Oid[k], 0) << dotted[i];
  }
  // secp256r1 as openssl spells its domain parameters.
  std::istringstream text(Cmd_Output("openssl ecparam -name prime256v1 -param_enc explicit -text -noout"));
  std::map<std::string, std::string> hex;
  std::string key, line;
  // A line that starts in the first column opens a section named by the text before its colon;
  // indented lines are its hex digits and are joined under that name.
  while (std::getline(text, line)) {
    if (!line.empty() && line[0] != ' ') {
      key = line.substr(0, line.find(':'));
    } else {
      hex[key] += line;
    }
  }
  // The table keeps its numbers with the least significant word first, while openssl prints the
  // most significant byte first. Starting at word 7 and shifting by 24, 16, 8 and 0 gives the
  // printed order.
  auto words = [](const uint32_t* w) {
    Bytes b;
    for (int i = 7; i >= 0; --i)
      for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(w[i] >> s));
    return b;
  };
  // openssl puts a zero byte before a number whose top bit is set, as it is for the prime. Taking
  // the last 32 bytes drops it; the input must hold at least that many.
  auto last32 = [](Bytes b) { return Bytes(b.end() - 32, b.end()); };
  const ECC_CurveInfo& c = gEccCurveTable[0];
  EXPECT_EQ(c.u8CurveCode, 23);
  EXPECT_EQ(c.u16CoordSize, 32);
  EXPECT_EQ(words(c.au32P), last32(HexBytes(hex["Prime"])));
  EXPECT_EQ(words(c.au32A), last32(HexBytes(hex["A"])));
  EXPECT_EQ(words(c.au32B), last32(HexBytes(hex["B"])));
  // The generator is the format byte followed by X and Y, 1 + 32 + 32 = 65 bytes. Unlike the words
  // above, the table holds both coordinates in printed byte order.
  Bytes g = HexBytes(hex["Generator (uncompressed)"]);
  ASSERT_EQ(g.size(), 65u);
  EXPECT_EQ(Bytes(c.au8Gx, c.au8Gx + 32), Bytes(g.begin() + 1, g.begin() + 33));
  EXPECT_EQ(Bytes(c.au8Gy, c.au8Gy + 32), Bytes(g.begin() + 33, g.end()));
  EXPECT_EQ(c.au32P[8], 0u);
  EXPECT_EQ(gCertDigestSizes, (std::array<uint16_t, 8>{0, 16, 20, 28, 32, 48, 64, 64}));
}

TEST_F(CertFields, NamesKeepTheLastCommonNameAndDigestEveryValue) {
  REQUIRE_OPENSSL();
  std::string cn64(64, 'x'), cn63(63, 'y');
  struct Case {
    const char* what;
    Bytes name;
    int16_t status;
    std::string cn;
    std::string digested;  // the values that go into the digest
  } cases[] = {
      {"C, O, CN", Cat({Rdn(Attr(kOidC, "US", 0x13)), Rdn(Attr(kOidO, "Corvan")), Rdn(Attr(kOidCn, "Root CA"))}), 0,
       "Root CA", "USCorvanRoot CA"},
      {"no common name", Cat({Rdn(Attr(kOidC, "US")), Rdn(Attr(kOidO, "Corvan"))}), 0, "", "USCorvan"},
      {"two common names", Cat({Rdn(Attr(kOidCn, "one")), Rdn(Attr(kOidCn, "two"))}), 0, "two", "onetwo"},
      {"63 bytes", Rdn(Attr(kOidCn, cn63)), 0, cn63, cn63},
      {"64 bytes: kept out of the text, not out of the digest",
       Cat({Rdn(Attr(kOidCn, "short")), Rdn(Attr(kOidCn, cn64))}), 0, "short", "short" + cn64},
      {"a SET of two attributes: the second ends the name",
       Cat({Tlv(0x31, Cat({Attr(kOidCn, "first"), Attr(kOidO, "second")})), Rdn(Attr(kOidO, "after"))}), 0, "first",
       "first"},
      {"no SEQUENCE inside the SET", Tlv(0x31, Tlv(0x04, Str("x"))), -1, "", ""},
      {"an attribute without an identifier", Rdn(Tlv(0x30, Cat({Tlv(0x02, {1}), Tlv(0x0C, Str("v"))}))), -1, "", ""},
  };
  for (const Case& c : cases) {
    Bytes der = Cat({Tlv(0x30, c.name), Tlv(0x02, {0x42})});
    Inside in(der);
    X520Name name;
    // With the record full of 0xAA, an empty common name can only come from the decoder ending the
    // text itself. That is expected of the refused names too.
    std::memset(&name, 0xAA, sizeof name);
    EXPECT_EQ(Cert_DecodeX520Name(in.buf, in.length, name), c.status) << c.what;
    EXPECT_EQ(CommonName(name), c.cn) << c.what;
    if (c.status == 0) {
      EXPECT_EQ(ToHex(name.au8NameSha1, 20), Sha1Hex(c.digested)) << c.what;
      // The next read takes the field after the name.
      ASN1_Element next;
      ASN1_GetNextElement(in.buf, next);
      EXPECT_EQ(next.u8Tag, 0x02) << c.what;
    }
  }
}

TEST_F(CertFields, NameTraceClosesWithTheDigestLines) {
  Inside in(Tlv(0x30, Rdn(Attr(kOidCn, "Root CA"))));
  // The capture has to exist before the decoder runs. The closing lines are then counted from the
  // end, so the number of lines traced inside the loop does not matter.
  X520Name name{};
  TraceCapture trace;
  ASSERT_EQ(Cert_DecodeX520Name(in.buf, in.length, name), 0);
  std::vector<std::string> lines = trace.Lines();
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(lines[0], "\tIn - Cert_DecodeX520Name -  ");
  EXPECT_EQ(lines[1], "\tIn - Cert_DecodeX520Name - After:  SHA1_INIT, u8DigestSize =   20");
  EXPECT_EQ(lines[2], "\tIn - Cert_DecodeX520Name - in  while Loop, u16Offset =  0");
  const size_t n = lines.size();
  EXPECT_EQ(lines[n - 7], "\tIn - Cert_DecodeX520Name - After  SHA1_FINISH  ");
  // The seven characters are followed by 13 NUL characters, 20 in all. They are appended as a
  // counted string because a literal would stop at the first NUL.
  EXPECT_EQ(lines[n - 6], "\t\tName =              " + std::string("Root CA") + std::string(13, '\0'));
  EXPECT_EQ(lines[n - 3], "\t\tBCrypt SHA1 (HEX) =  " + lines[n - 4].substr(22));
  EXPECT_EQ(lines[n - 2], "\t\tSHA1 Input (TXT) =   Root CA");
  EXPECT_EQ(lines[n - 1], "\t\tSHA1 Input (HEX) =   526F6F74204341");
}

// A value whose length runs past its attribute is stored up to the end of
// the attribute; the digest and the text take only the bytes stored.
TEST_F(CertFields, AValueLongerThanItsAttributeIsCutAtTheAttribute) {
  Bytes atv = {0x30, 0x0A, 0x06, 0x03, 0x55, 0x04, 0x03, 0x0C, 0x20, 'a', 'b', 'c'};
  Bytes der = Cat({Tlv(0x30, Tlv(0x31, atv)), Bytes(40, 'z')});
  // The outer length grows from 14 to 54, so the z bytes lie inside the element. The decoder is
  // still told that the name is 14 bytes long: the SET header and the 12 bytes of atv.
  der[1] = static_cast<uint8_t>(der.size() - 2);
  Inside in(der);
  X520Name name{};
  EXPECT_EQ(Cert_DecodeX520Name(in.buf, static_cast<uint32_t>(2 + atv.size()), name), 0);
  // The attribute's length (10) bounds the value: the 3 bytes of the value
  // and the 7 that follow inside the attribute's length, not 32.
  EXPECT_EQ(CommonName(name), "abczzzzzzz");
}

TEST_F(CertFields, EcKeys) {
  // P-384 and secp256k1 fail at different steps: the first has an entry in the identifier table
  // but no curve data, the second is not found among the identifiers.
  struct Case {
    const char* what;
    Bytes info;
    int16_t status;
    const char* trace;  // a line that must be traced, or ""
  } cases[] = {
      {"P-256 uncompressed", EcKeyInfo(Tlv(0x06, kOidP256), Point(4, 32)), 0, ""},
      {"compressed point", EcKeyInfo(Tlv(0x06, kOidP256), Point(2, 16)), -1,
       "\tIn - Cert_DecodeECCPubKey - ERROR Ecc Point Fmt  2"},
      {"P-384: not in the curve table", EcKeyInfo(Tlv(0x06, kOidP384), Point(4, 48)), -1, ""},
      {"secp256k1: not in the identifier table", EcKeyInfo(Tlv(0x06, {0x2B, 0x81, 0x04, 0x00, 0x0A}), Point(4, 32)),
       -1, "\tIn - Cert_DecodeECCPubKey - ERROR EC SECP256 IS the ONLY supported Algorithm, for now "},
      {"explicit parameters", EcKeyInfo(Tlv(0x30, Tlv(0x02, {1})), Point(4, 32)), -1, ""},
      {"NULL parameters", EcKeyInfo({0x05, 0x00}, Point(4, 32)), -1, ""},
      {"coordinates of 34 bytes", EcKeyInfo(Tlv(0x06, kOidP256), Point(4, 34)), -1, ""},
      {"no BIT STRING", Tlv(0x30, Cat({Tlv(0x30, Cat({Tlv(0x06, kOidEcKey), Tlv(0x06, kOidP256)})),
                                       Tlv(0x04, Point(4, 32))})),
       -1, ""},
  };
  for (const Case& c : cases) {
    Inside in(c.info);
    CertPubKey key{};
    TraceCapture trace;
    EXPECT_EQ(Cert_DecodeSubjectPubKey(in.buf, in.length, key), c.status) << c.what;
    if (*c.trace) {
      EXPECT_TRUE(TraceHas(trace.Lines(), c.trace)) << c.what;
    }
    if (c.status == 0) {
      EXPECT_EQ(key.u8KeyType, 3);
      EXPECT_EQ(key.Ecc.u16CoordLen, 32);
      // The first byte of X and the last of Y in the counting pattern show that the format byte
      // was skipped and the point split in the middle.
      EXPECT_EQ(key.Ecc.au8X[0], 1);
      EXPECT_EQ(key.Ecc.au8Y[31], 64);
    }
  }
}

TEST_F(CertFields, RsaKeys) {
  // The top bit of 0xC5 is set, so DER needs the leading zero to keep the INTEGER positive. The
  // decoder leaves it out of the count: 257 bytes give a length of 256.
  Bytes modulus(257, 0xC5);
  modulus[0] = 0x00;
  auto info = [](const Bytes& inner) {
    return Tlv(0x30, Cat({Tlv(0x30, Cat({Tlv(0x06, kOidRsa), {0x05, 0x00}})), Tlv(0x03, Cat({{0x00}, inner}))}));
  };
  {
    Inside in(info(Tlv(0x30, Cat({Tlv(0x02, modulus), Tlv(0x02, {0x01, 0x00, 0x01})}))));
    CertPubKey key{};
    ASSERT_EQ(Cert_DecodeSubjectPubKey(in.buf, in.length, key), 0);
    EXPECT_EQ(key.u8KeyType, 1);
    EXPECT_EQ(key.Rsa.u16ModulusLen, 256);
    // The key does not own its modulus: it points into the shared gCertModulus, just past the
    // zero, and holds good only as long as that buffer is unchanged.
    EXPECT_EQ(key.Rsa.pModulus, gCertModulus.data() + 1);
    EXPECT_EQ(key.Rsa.u16ExponentLen, 3);
  }
  {
    Inside in(info(Tlv(0x30, Cat({Tlv(0x02, {0, 0, 0}), Tlv(0x02, {3})}))));
    CertPubKey key{};
    ASSERT_EQ(Cert_DecodeSubjectPubKey(in.buf, in.length, key), 0);
    EXPECT_EQ(key.Rsa.u16ModulusLen, 0);  // all zero bytes dropped
  }
  // Each case replaces one expected element by another with a different tag, so it is the tag
  // check at that step that must refuse it.
  struct Bad {
    const char* what;
    Bytes inner;
  } bad[] = {
      {"no SEQUENCE", Tlv(0x02, modulus)},
      {"no modulus", Tlv(0x30, Tlv(0x04, {1}))},
      {"no exponent", Tlv(0x30, Cat({Tlv(0x02, modulus), Tlv(0x04, {1})}))},
  };
  for (const Bad& b : bad) {
    Inside in(info(b.inner));
    CertPubKey key{};
    EXPECT_EQ(Cert_DecodeSubjectPubKey(in.buf, in.length, key), -1) << b.what;
  }
  // A key algorithm outside the table.
  Inside in(Tlv(0x30, Cat({Tlv(0x30, Tlv(0x06, {0x2A, 0x03})), Tlv(0x03, {0x00, 0x30, 0x00})})));
  CertPubKey key{};
  EXPECT_EQ(Cert_DecodeSubjectPubKey(in.buf, in.length, key), -1);
  EXPECT_EQ(ECC_GetCurveInfo(23), 0);
  EXPECT_EQ(ECC_GetCurveInfo(24), -1);
}
