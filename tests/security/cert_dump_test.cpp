// Certificate listings and dumps: the listing of a decoded certificate, the
// listing of an image entry read back from a module (every read inside the
// image), and the hex dump.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "security/cert_dump.h"
#include "security/cert_image.h"
#include "security/cert_test_support.h"

namespace {

class CertDump : public CertTest {};

std::string Rule56() {
  std::string r;
  for (int i = 0; i < 28; ++i) r += "*=";
  return r;
}

std::string Date(const CertTimeRecord& t, const char* gap) {
  char b[40];
  std::snprintf(b, sizeof b, "%02u-%02u-%04u%s%02u:%02u:%02u", t.u8Month, t.u8Day, t.u16Year, gap, t.u8Hour,
                t.u8Minute, t.u8Second);
  return b;
}

// A record with a name, a serial, a key and a signature of given sizes.
X509Cert Record(uint8_t keyType, std::vector<uint8_t>& modulus, std::vector<uint8_t>& signature) {
  X509Cert c{};
  c.u8Version = 2;
  c.u8SigKeyType = 1;
  c.u8SigHashType = 4;
  c.u8SerialLen = 3;
  c.au8Serial[0] = 1;
  c.au8Serial[1] = 35;
  c.au8Serial[2] = 200;
  std::strcpy(reinterpret_cast<char*>(c.Subject.au8CommonName), "Root CA");
  c.NotBefore = {2024, 3, 15, 8, 0, 0, 0};
  c.NotAfter = {2034, 3, 15, 8, 0, 0, 0};
  c.PubKey.u8KeyType = keyType;
  c.PubKey.Rsa = {static_cast<uint16_t>(modulus.size()), 3, modulus.data(), modulus.data()};
  c.pSignature = signature.data();
  c.u16SignatureLen = static_cast<uint16_t>(signature.size());
  return c;
}

}  // namespace

TEST_F(CertDump, ListingOfAnRsaCertificate) {
  REQUIRE_OPENSSL();
  X509Cert cert;
  RootCertRecord root{};
  ASSERT_EQ(Decode_File(Corpus("rsa2048_sha256").der, cert, root), 0);
  std::vector<std::string> lines(101, " ");
  TraceCapture trace;
  ASSERT_EQ(X509Cert_Dump(cert, lines), 50);
  std::string serial;
  Asn1_Integers_To_String(cert.au8Serial, serial, cert.u8SerialLen);
  std::string hash;
  for (int i = 0; i < 20; ++i) {
    char b[3];
    std::snprintf(b, sizeof b, "%02X", cert.Subject.au8NameSha1[i]);
    hash += b;
  }
  EXPECT_EQ(lines[0], Rule56());
  EXPECT_EQ(lines[1], "*    CERTIFICATE: Corvan Root RSA 2048");
  EXPECT_EQ(lines[2], Rule56());
  EXPECT_EQ(lines[3], "Hash Name : " + hash);
  EXPECT_EQ(lines[4], "VERSION :                  V 3");
  EXPECT_EQ(lines[5], "SERIAL NO:               " + serial);
  EXPECT_EQ(lines[6], "SIGNATURE ALGORITHM:     RSA");
  EXPECT_EQ(lines[7], "HASH ALGORITHM:          SHA256");
  EXPECT_EQ(lines[8], "ISSUER:                  Corvan Root RSA 2048");
  EXPECT_EQ(lines[9], "SUBJECT:                 Corvan Root RSA 2048");
  EXPECT_EQ(lines[10], "Valid From:              " + Date(cert.NotBefore, "  "));
  EXPECT_EQ(lines[11], "Valid to:                " + Date(cert.NotAfter, "  "));
  EXPECT_EQ(lines[12], "PUBLIC KEY:               RSA ( 2048bits)");
  std::string modulus;
  Asn1_Integers_To_String(cert.PubKey.Rsa.pModulus, modulus, 256);
  EXPECT_EQ(lines[13], "Modulus:  " + modulus.substr(0, 48));
  EXPECT_EQ(lines[14], "\t" + modulus.substr(48, 48));
  EXPECT_EQ(lines[28], "\t" + modulus.substr(15 * 48));  // 47 characters, nothing padded
  EXPECT_EQ(lines[29], "");
  EXPECT_EQ(lines[30], "Exponent: 01 00 01" + std::string(40, ' '));
  EXPECT_EQ(lines[31], "");
  EXPECT_EQ(lines[32].substr(0, 11), "SIGNATURE: ");
  EXPECT_EQ(lines[48], "");
  EXPECT_EQ(lines[49], Rule56());
  EXPECT_EQ(lines[50], " ");  // not touched

  std::vector<std::string> t = trace.Lines();
  ASSERT_GT(t.size(), 10u);
  EXPECT_EQ(t[0], "\t\tHash Name:            Corvan Root RSA 2048");
  EXPECT_EQ(t[2], "\t\tSHA Hash Name (HEX): " + hash);
  EXPECT_EQ(t[3], "\tIn - X509Cert_Dump - SERIAL NO: = " + serial);
  EXPECT_EQ(t[5], "\tPUBLIC KEY:               RSA ( 2048bits)");
  EXPECT_EQ(t[6], "\tModulus:  " + modulus.substr(0, 48));
  EXPECT_EQ(t[7], "\t\t\t" + modulus.substr(48, 48));
  EXPECT_EQ(t[22], "\tAgain, Modulus = " + modulus + " ");
  EXPECT_EQ(t[23].rfind("\tMore, Modulus =  0  ", 0), 0u);  // as read, its leading zero first
  EXPECT_EQ(t[24], "\tu16NEize =  3");
  EXPECT_EQ(t[26], "\tIn - X509Cert_Dump - Signature Size =  256");
  EXPECT_EQ(t[t.size() - 3], "\t" + Rule56());
}

TEST_F(CertDump, ListingOfAnEcCertificate) {
  REQUIRE_OPENSSL();
  X509Cert cert;
  RootCertRecord root{};
  ASSERT_EQ(Decode_File(Corpus("ec256_sha256").der, cert, root), 0);
  std::vector<std::string> lines(101, " ");
  ASSERT_EQ(X509Cert_Dump(cert, lines), 16 + 4 + static_cast<int>((cert.u16SignatureLen + 15) / 16));
  EXPECT_EQ(lines[6], "SIGNATURE ALGORITHM:     ECDSA");
  EXPECT_EQ(lines[12], "PUBLIC KEY:");
  EXPECT_EQ(lines[13].substr(0, 10), "ECDSA:    ");
  EXPECT_EQ(lines[17], "");
  EXPECT_EQ(lines[18].substr(0, 11), "SIGNATURE: ");
}

TEST_F(CertDump, ListingEdgeCases) {
  std::vector<uint8_t> modulus(16, 0xAB), signature(72, 0x5A);
  X509Cert c = Record(0, modulus, signature);  // key type 0: no key lines
  c.u8Version = 0;
  std::vector<std::string> lines(101, " ");
  TraceCapture trace;
  // Entries 0 to 11, the signature block from entry 12 (5 lines), one
  // skipped entry, the closing rule.
  ASSERT_EQ(X509Cert_Dump(c, lines), 12 + 5 + 2);
  EXPECT_EQ(lines[1], "*    CERTIFICATE: Root CA");
  EXPECT_EQ(lines[4], "VERSION :                  V 1");
  EXPECT_EQ(lines[5], "SERIAL NO:               01 23 C8");
  EXPECT_EQ(lines[8], "ISSUER:                   ");  // empty issuer: the label and one blank
  EXPECT_EQ(lines[9], "SUBJECT:                 Root CA");
  EXPECT_EQ(lines[10], "Valid From:              03-15-2024  08:00:00");
  EXPECT_EQ(lines[12].substr(0, 11), "SIGNATURE: ");
  EXPECT_EQ(lines[16], "\t5A 5A 5A 5A 5A 5A 5A 5A" + std::string(25, ' '));  // 8 bytes, padded to 48
  EXPECT_EQ(lines[17], "");
  EXPECT_EQ(lines[18], Rule56());
  std::vector<std::string> t = trace.Lines();
  EXPECT_EQ(CountLines(t, "\tIn - X509Cert_Dump - Serial No. Length =  3       Serial No. =  1 35 200"), 1u);

  // A serial of length 0 and an empty subject.
  c.u8SerialLen = 0;
  c.Subject.au8CommonName[0] = 0;
  c.PubKey.u8KeyType = 1;
  TraceCapture trace2;
  ASSERT_EQ(X509Cert_Dump(c, lines), 17 + 1 + 1 + 5);
  EXPECT_EQ(lines[1], "*    CERTIFICATE: ");
  EXPECT_EQ(lines[5], "SERIAL NO:               ");
  EXPECT_EQ(lines[9], "SUBJECT:                  ");
  EXPECT_EQ(lines[12], "PUBLIC KEY:               RSA ( 128bits)");
  EXPECT_EQ(lines[13], "Modulus:  AB AB AB AB AB AB AB AB AB AB AB AB AB AB AB AB");  // 16 bytes: one line
  EXPECT_EQ(lines[14], "");
  t = trace2.Lines();
  EXPECT_EQ(CountLines(t, "\tIn - NulTerm_To_String - FOR LOOP:  C_Str_Len =  0"), 2u);
  EXPECT_EQ(CountLines(t, "\tIn - X509Cert_Dump - FOR LOOP:  Ser_Num_Len =  0"), 1u);
  EXPECT_EQ(CountLines(t, "\tIn - Asn1_Integers_To_String - FOR LOOP:  Length =  0"), 1u);

  // An array too short for the listing is filled to its end and no further.
  std::vector<std::string> few(10, " ");
  EXPECT_EQ(X509Cert_Dump(c, few), 10);
  EXPECT_EQ(few.size(), 10u);
}

TEST_F(CertDump, TextConversions) {
  std::string s;
  Asn1_Integers_To_String(reinterpret_cast<const uint8_t*>("\x0A\x1B\xFF"), s, 3);
  EXPECT_EQ(s, "0A 1B FF");
  NulTerm_To_String(reinterpret_cast<const uint8_t*>("abc\0def"), s);
  EXPECT_EQ(s, "abc");
  NulTerm_To_String(reinterpret_cast<const uint8_t*>("abcdef"), s, 4);
  EXPECT_EQ(s, "abcd");
}

// ---- Image entries read back ----

namespace {

class CertTextDump : public CertTest {
 protected:
  // An image with an RSA entry (256-byte modulus, 3-byte exponent) at 20
  // and a P-256 entry after it, built by the import's own writer.
  std::vector<uint8_t> TwoEntries() {
    std::vector<uint8_t> img(kRootImageSize, 0xFF);
    RootCertRecord rsa{};
    rsa.Subject.au8NameSha1[0] = 0xAB;
    rsa.NotBefore = {2024, 3, 15, 8, 0, 0, 0};
    rsa.NotAfter = {2049, 12, 31, 23, 59, 59, 0};
    rsa.u8KeyType = 1;
    rsa.u16KeyLen1 = 256;
    rsa.u16KeyLen2 = 3;
    rsa.KeyData.pModulus = modulus.data();
    rsa.KeyData.pExponent = exponent.data();
    uint32_t off = 20;
    Cert_Write_Words(img.data(), off, rsa);
    RootCertRecord ec{};
    ec.u8KeyType = 2;
    ec.u16KeyLen1 = 23;
    ec.u16KeyLen2 = 32;
    for (int i = 0; i < 64; ++i) ec.KeyData.au8Point[i] = static_cast<uint8_t>(i);
    Cert_Write_Words(img.data(), off, ec);
    return img;
  }
  std::vector<uint8_t> modulus = std::vector<uint8_t>(256, 0xC1), exponent = {1, 0, 1};
};

}  // namespace

TEST_F(CertTextDump, EntriesOfARsaAndAnEcCertificate) {
  std::vector<uint8_t> img = TwoEntries();
  std::vector<std::string> lines(51, "old");
  uint16_t off = 20;
  TraceCapture trace;
  ASSERT_EQ(Cert_Text_Dump(lines, img, off, 1), 25);
  EXPECT_EQ(off, 324);
  EXPECT_EQ(lines[0], std::string(56, '='));
  EXPECT_EQ(lines[1], "*    \t\t\tCERTIFICATE:  1");
  EXPECT_EQ(lines[3], "Hash Name : AB" + std::string(38, '0'));
  EXPECT_EQ(lines[4], "Valid From: 03-15-2024   08:00:00");
  EXPECT_EQ(lines[5], "Valid To: 12-31-2049   23:59:59");
  EXPECT_EQ(lines[6], "Public Key:           RSA ( 2048 bits)");
  EXPECT_EQ(lines[7].substr(0, 10), "Modulus:  ");
  EXPECT_EQ(lines[22][0], '\t');
  EXPECT_EQ(lines[23], "");
  EXPECT_EQ(lines[24], "Exponent: 01 00 01" + std::string(40, ' '));
  EXPECT_EQ(lines[25], " ");  // a one-line exponent: the last line at once
  std::vector<std::string> t = trace.Lines();
  EXPECT_EQ(t[0], "\tHex Hash:  AB" + std::string(38, '0'));
  EXPECT_EQ(t[2], "\tVALID F:  Valid From: 03-15-2024   08:00:00");
  EXPECT_EQ(CountLines(t, "\tu16Esize =  3"), 1u);
  EXPECT_EQ(t.back(), "\tRead, Word Allign 32-bit:     323");

  TraceCapture trace2;
  ASSERT_EQ(Cert_Text_Dump(lines, img, off, 2), 12);
  EXPECT_EQ(off, 432);  // 108 bytes, already aligned
  EXPECT_EQ(lines[1], "*    \t\t\tCERTIFICATE:  2");
  EXPECT_EQ(lines[6], "Public Key:           ECDSA ( 512 bits)");
  EXPECT_EQ(lines[7], "ECDSA:    00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F ");  // 48 characters
  EXPECT_EQ(lines[11], "");  // the skipped entry, although the first listing wrote a line there
  EXPECT_EQ(lines[12], " ");
  EXPECT_EQ(lines[13].substr(0, 1), "\t");  // the first listing's line, not touched
  EXPECT_EQ(CountLines(trace2.Lines(), "\tRead, Word Allign 32-bit:     432"), 0u);
}

// The entries come back from a module: lengths that point past the image
// are not followed. The listing shows what lies inside and marks the entry.
TEST_F(CertTextDump, EveryReadStaysInsideTheImage) {
  struct Case {
    const char* what;
    uint16_t offset;
    uint16_t len1, len2;
    uint8_t keyType;
  } cases[] = {
      {"modulus past the end", 20, 0xFFFF, 0xFFFF, 1},
      {"point past the end", 20, 23, 0x8000, 2},
      {"entry header past the end", 4080, 0, 0, 1},
      {"offset at the end", 4096, 0, 0, 1},
      {"offset beyond the image", 6000, 0, 0, 1},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> img(kRootImageSize, 0xEE);  // exactly the image: a read past it is caught
    if (c.offset == 20) {
      img[56] = c.keyType;
      img[60] = static_cast<uint8_t>(c.len1);
      img[61] = static_cast<uint8_t>(c.len1 >> 8);
      img[62] = static_cast<uint8_t>(c.len2);
      img[63] = static_cast<uint8_t>(c.len2 >> 8);
    }
    std::vector<std::string> lines(51, "old");
    uint16_t off = c.offset;
    uint16_t last = Cert_Text_Dump(lines, img, off, 1);
    EXPECT_EQ(lines[last], " ") << c.what;
    EXPECT_EQ(lines[last - 1], kCertEntryDamaged) << c.what;
    EXPECT_EQ(off, kRootImageSize) << c.what;
  }
  // A key type the listing does not know: no key lines, the offset at the
  // key type.
  std::vector<uint8_t> img(kRootImageSize, 0x00);
  std::vector<std::string> lines(51, "old");
  uint16_t off = 20;
  EXPECT_EQ(Cert_Text_Dump(lines, img, off, 3), 6);
  EXPECT_EQ(lines[6], " ");
  EXPECT_EQ(off, 56);
}

TEST_F(CertTextDump, AListingLongerThanTheArrayStopsAtItsEnd) {
  std::vector<uint8_t> img(kRootImageSize, 0x33);
  img[56] = 1;
  img[60] = 0x00;  // a modulus of 2,048 bytes: 128 lines
  img[61] = 0x08;
  img[62] = 3;
  img[63] = 0;
  std::vector<std::string> lines(51, "old");
  uint16_t off = 20;
  EXPECT_EQ(Cert_Text_Dump(lines, img, off, 1), 50);
  EXPECT_EQ(lines.size(), 51u);
  EXPECT_EQ(off, 20 + 44 + 2048 + 3 + 1);
}

TEST_F(CertTextDump, HexDumpOfTheImages) {
  for (size_t i = 0; i < 64; ++i) gRootCertImage[i] = static_cast<uint8_t>(i);
  TraceCapture trace;
  EXPECT_EQ(Cert_Buffer_HexDump(gRootCertImage.data(), 40), 0);  // one row; the last 8 bytes not shown
  std::vector<std::string> t = trace.Lines();
  ASSERT_EQ(t.size(), 9u);
  std::string rule57;
  for (int i = 0; i < 28; ++i) rule57 += "*=";
  EXPECT_EQ(t[1], "\t\t\t\t" + rule57 + "*");
  EXPECT_EQ(t[2], "\t\t\t\t*         CERTIFICATE WRITE BUFFER HEX DUMP             *");
  std::string row = "00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F      \t"
                    "10 11 12 13 14 15 16 17 18 19 1A 1B 1C 1D 1E 1F ";
  EXPECT_EQ(row.size(), 102u);
  EXPECT_EQ(t[5], "\t\t" + row);
  EXPECT_EQ(t[7].size(), 1u + 113u);
  TraceCapture trace2;
  Cert_Buffer_HexDump(gCertReadBackBuf.data(), 4096);
  t = trace2.Lines();
  EXPECT_EQ(t[2], "\t\t\t\t*          CERTIFICATE READ BUFFER HEX DUMP             *");
  EXPECT_EQ(t.size(), 8u + 128u);
}
