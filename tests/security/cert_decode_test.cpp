// The certificate decoder over the corpus: what each kind of certificate
// decodes to, the failures, the validity status against the clock, and the
// records of one certificate after another.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/crypto/crypto.h"
#include "platform/sys/clock.h"
#include "platform/sys/time_zone.h"
#include "security/cert_decode.h"
#include "security/cert_dump.h"
#include "security/cert_fields.h"
#include "security/cert_test_support.h"

namespace {

class CertDecode : public CertTest {
 protected:
  void SetUp() override {
    CertTest::SetUp();
    ASSERT_TRUE(Openssl_Available()) << "the openssl command is missing (Debian package openssl)";
    ASSERT_FALSE(Cert_Corpus().empty());
  }
  void TearDown() override {
    Sys_TestClock_Disable();
    Sys_TimeZone_SetTest("");
    CertTest::TearDown();
  }
  int16_t Decode(const std::string& name, X509Cert& cert, RootCertRecord& root) {
    return Decode_File(Corpus(name).der, cert, root);
  }
};

std::string Cn(const X520Name& n) {
  std::string s;
  NulTerm_To_String(n.au8CommonName, s, 64);
  return s;
}

std::vector<uint8_t> BytesOf(const uint8_t* p, size_t n) { return std::vector<uint8_t>(p, p + n); }

bool Traced(const std::vector<std::string>& lines, const std::string& part) {
  for (const std::string& l : lines)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

// The value of the DER INTEGERs r and s of an ECDSA-Sig-Value, each without
// its leading zero byte.
std::vector<uint8_t> RAndS(const std::vector<uint8_t>& sig) {
  std::vector<uint8_t> out;
  size_t at = 2;
  for (int i = 0; i < 2 && at + 2 <= sig.size(); ++i) {
    size_t len = sig[at + 1];
    size_t from = at + 2 + (sig[at + 2] == 0 ? 1 : 0);
    out.insert(out.end(), sig.begin() + static_cast<std::ptrdiff_t>(from),
               sig.begin() + static_cast<std::ptrdiff_t>(at + 2 + len));
    at += 2 + len;
  }
  return out;
}

SysTime Local(int y, int mo, int d, int h, int mi) {
  SysTime t;
  t.wYear = static_cast<uint16_t>(y);
  t.wMonth = static_cast<uint16_t>(mo);
  t.wDay = static_cast<uint16_t>(d);
  t.wHour = static_cast<uint16_t>(h);
  t.wMinute = static_cast<uint16_t>(mi);
  return t;
}

}  // namespace

TEST_F(CertDecode, Rsa2048Version3) {
  X509Cert cert;
  RootCertRecord root{};
  ASSERT_EQ(Decode("rsa2048_sha256", cert, root), 0);
  EXPECT_EQ(cert.u8Version, 2);
  EXPECT_EQ(cert.u8SigKeyType, 1);
  EXPECT_EQ(cert.u8SigHashType, 4);
  EXPECT_EQ(cert.PubKey.u8KeyType, 1);
  EXPECT_EQ(cert.PubKey.Rsa.u16ModulusLen, 256);
  EXPECT_EQ(gCertModulus[0], 0);  // encoded as 257 bytes with a leading zero
  EXPECT_EQ(cert.PubKey.Rsa.pModulus, gCertModulus.data() + 1);
  EXPECT_EQ(cert.PubKey.Rsa.u16ExponentLen, 3);
  EXPECT_EQ(BytesOf(cert.PubKey.Rsa.pExponent, 3), (std::vector<uint8_t>{1, 0, 1}));
  EXPECT_EQ(cert.u16SignatureLen, 256);
  EXPECT_EQ(cert.u16TbsHashLen, 32);
  EXPECT_EQ(cert.NotAfter.u16Year > 2050, true);  // 12000 days: a GeneralizedTime
  EXPECT_EQ(Cn(cert.Subject), "Corvan Root RSA 2048");
  EXPECT_EQ(Cn(cert.Issuer), "Corvan Root RSA 2048");
  EXPECT_EQ(root.u8KeyType, 1);
  EXPECT_EQ(root.u16KeyLen1, 256);
  EXPECT_EQ(root.u16KeyLen2, 3);
  EXPECT_EQ(root.KeyData.pModulus, cert.PubKey.Rsa.pModulus);
  EXPECT_EQ(root.KeyData.pExponent, cert.PubKey.Rsa.pExponent);
  EXPECT_EQ(std::memcmp(&root.Subject, &cert.Subject, sizeof root.Subject), 0);
  EXPECT_EQ(std::memcmp(&root.NotAfter, &cert.NotAfter, sizeof root.NotAfter), 0);
  EXPECT_EQ(root.u8SerialLen, cert.u8SerialLen);
}

TEST_F(CertDecode, EcP256KeysAndSignatures) {
  for (const char* name : {"ec256_sha256", "ec256_sha384", "ec256_sha512_v1", "ec256_sha1"}) {
    SCOPED_TRACE(name);
    X509Cert cert;
    RootCertRecord root{};
    ASSERT_EQ(Decode(name, cert, root), 0);
    EXPECT_EQ(cert.u8SigKeyType, 3);
    EXPECT_EQ(cert.PubKey.u8KeyType, 3);
    EXPECT_EQ(cert.PubKey.Ecc.u16CoordLen, 32);
    EXPECT_EQ(cert.PubKey.Ecc.pCurve, &gEccCurveTable[0]);
    EXPECT_EQ(root.u8KeyType, 2);
    EXPECT_EQ(root.u16KeyLen1, 23);
    EXPECT_EQ(root.u16KeyLen2, 32);
    EXPECT_EQ(std::memcmp(root.KeyData.au8Point, cert.PubKey.Ecc.au8X, 32), 0);
    EXPECT_EQ(std::memcmp(root.KeyData.au8Point + 32, cert.PubKey.Ecc.au8Y, 32), 0);
    // r then s, each without its leading zero byte.
    OpensslCert o = Openssl_Fields(Corpus(name).pem, false);
    std::vector<uint8_t> want = RAndS(o.signature);
    EXPECT_LE(cert.u16SignatureLen, 64);
    EXPECT_EQ(BytesOf(cert.pSignature, cert.u16SignatureLen), want);
  }
  X509Cert cert;
  RootCertRecord root{};
  ASSERT_EQ(Decode("ec256_sha512_v1", cert, root), 0);
  EXPECT_EQ(cert.u8Version, 0);
  EXPECT_EQ(cert.u8SigHashType, 6);
  EXPECT_EQ(cert.u16TbsHashLen, 64);
}

TEST_F(CertDecode, VersionOneSerialsAndNames) {
  X509Cert cert;
  RootCertRecord root{};
  ASSERT_EQ(Decode("rsa_v1", cert, root), 0);
  EXPECT_EQ(cert.u8Version, 0);  // no [0] field: the serial is read in the first state
  EXPECT_GT(cert.u8SerialLen, 0);

  ASSERT_EQ(Decode("rsa_serial_lead0", cert, root), 0);
  ASSERT_EQ(cert.u8SerialLen, 21);  // 20 bytes with their leading 0x00
  EXPECT_EQ(cert.au8Serial[0], 0x00);
  EXPECT_EQ(cert.au8Serial[1], 0x80);
  EXPECT_EQ(cert.au8Serial[20], 0x33);

  ASSERT_EQ(Decode("rsa_two_cn", cert, root), 0);
  EXPECT_EQ(Cn(cert.Subject), "Second Name");  // a later common name replaces an earlier one
  ASSERT_EQ(Decode("rsa_cn64", cert, root), 0);
  EXPECT_EQ(Cn(cert.Subject), "");  // 64 bytes: not stored
  ASSERT_EQ(Decode("rsa1024_sha1_short", cert, root), 0);
  EXPECT_EQ(Cn(cert.Subject), "A");
  EXPECT_EQ(cert.u8SigHashType, 2);
  EXPECT_EQ(cert.u16TbsHashLen, 20);
  ASSERT_EQ(Decode("rsa4096_sha512_utf8", cert, root), 0);
  EXPECT_EQ(Cn(cert.Subject), "Wurzel Gr\xC3\xB6\xC3\x9F" "e 4096");  // UTF-8 bytes as they stand
  EXPECT_EQ(cert.PubKey.Rsa.u16ModulusLen, 512);
}

// The name digest is SHA-1 over the attribute values alone, in order.
TEST_F(CertDecode, NameDigestIsOverTheAttributeValues) {
  TempFolder dir;
  struct Case {
    const char* cert;
    std::string values;
  } cases[] = {
      {"rsa2048_sha256", "USCorvan TestCorvan Root RSA 2048"},
      {"rsa_two_cn", "First NameMiddle OrgSecond Name"},
      {"rsa4096_sha512_utf8", "DEZ\xC3\xBCrichPr\xC3\xBC" "fstelle \xC3\x84\xC3\xB6\xC3\xBCWurzel Gr\xC3\xB6\xC3\x9F" "e 4096"},
      // Only the first attribute of a SET is read; the second ends the name.
      {"rsa_multivalue_rdn", "USMulti"},
  };
  for (const Case& c : cases) {
    X509Cert cert;
    RootCertRecord root{};
    ASSERT_EQ(Decode(c.cert, cert, root), 0) << c.cert;
    WriteText(dir.path + "/v", c.values);
    EXPECT_EQ(ToHex(cert.Subject.au8NameSha1, 20), Reference_Sha1(dir.path + "/v")) << c.cert;
  }
}

// A digest the cryptography library cannot make refuses the certificate:
// no record carries a hash of zeros.
TEST_F(CertDecode, ADigestTheLibraryCannotMakeRefusesTheCertificate) {
  for (const char* name : {"rsa2048_sha256", "rsa4096_sha512_utf8"}) {
    X509Cert cert;
    RootCertRecord root{};
    Crypt_TestFail(CryptFault_Digest, 1000);
    EXPECT_NE(Decode(name, cert, root), 0) << name;
    Crypt_TestFail(CryptFault_Digest, 0);
    Crypt_ResetStreams();
    EXPECT_EQ(Decode(name, cert, root), 0) << name;  // and the next decode works
  }
}

// A SET with two attributes ends the name after the first; the decoding
// goes on at the field after the name, so the rest of the certificate is
// read where it stands.
TEST_F(CertDecode, ANameEndedEarlyLeavesTheRestOfTheCertificateInStep) {
  X509Cert cert;
  RootCertRecord root{};
  ASSERT_EQ(Decode("rsa_multivalue_rdn", cert, root), 0);
  OpensslCert o = Openssl_Fields(Corpus("rsa_multivalue_rdn").pem, false);
  EXPECT_EQ(Cn(cert.Issuer), "Multi");
  EXPECT_EQ(Cn(cert.Subject), "Multi");
  EXPECT_EQ(cert.NotBefore.u16Year, o.notBefore.u16Year);
  EXPECT_EQ(cert.NotAfter.u8Minute, o.notAfter.u8Minute);
  EXPECT_EQ(BytesOf(cert.PubKey.Rsa.pModulus, cert.PubKey.Rsa.u16ModulusLen), o.modulus);
}

TEST_F(CertDecode, CertificatesOutsideTheAcceptedSetFail) {
  struct Case {
    const char* cert;
    uint16_t tbsHashLen;  // set before the digest step refuses
  } cases[] = {{"rsa_md5", 16}, {"rsa_sha224", 28}};
  for (const Case& c : cases) {
    X509Cert cert;
    RootCertRecord root{};
    root.u8SerialLen = 99;
    TraceCapture trace;
    EXPECT_EQ(Decode(c.cert, cert, root), -12) << c.cert;
    EXPECT_EQ(root.u8SerialLen, 99) << "a failed decode leaves the root record as it was";
    // Every field was decoded before the digest step refused.
    EXPECT_EQ(cert.u16SignatureLen, 128);
    EXPECT_EQ(cert.u16TbsHashLen, c.tbsHashLen);
    EXPECT_FALSE(Cn(cert.Subject).empty());
    EXPECT_TRUE(Traced(trace.Lines(), "In - X509Cert_Decode Fail - Returning from CryptoX509CertDecode = "));
  }
  X509Cert cert;
  RootCertRecord root{};
  EXPECT_EQ(Decode("ec384", cert, root), -12);
  EXPECT_EQ(Cn(cert.Subject), "Corvan EC P-384");  // decoded up to the key
}

TEST_F(CertDecode, SignatureAlgorithmsThatDisagreeFail) {
  // The outer signatureAlgorithm changed from sha256WithRSAEncryption to
  // sha1WithRSAEncryption; the one inside the signed part stays.
  std::vector<uint8_t> der = ReadBytes(Corpus("rsa2048_sha256").der);
  const uint8_t oid[] = {0x2A, 0x86, 0x48, 0x86, 0xF7, 0x0D, 0x01, 0x01, 0x0B};
  size_t last = 0;
  for (size_t i = 0; i + sizeof oid <= der.size(); ++i)
    if (std::memcmp(der.data() + i, oid, sizeof oid) == 0) last = i;
  ASSERT_GT(last, 0u);
  der[last + 8] = 0x05;
  X509Cert cert;
  RootCertRecord root{};
  EXPECT_EQ(Decode_Bytes(der, cert, root), -12);
  der[last + 8] = 0x0B;
  EXPECT_EQ(Decode_Bytes(der, cert, root), 0);
}

// Lengths that do not fit the certificate are refused where they stand: the
// certificate is not decoded and the trace tells why.
TEST_F(CertDecode, LengthsOutsideTheCertificateAreRefused) {
  const std::vector<uint8_t> good = ReadBytes(Corpus("ec256_sha256").der);
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> damage;
  } cases[] = {
      {"cut short", [](std::vector<uint8_t>& d) { d.erase(d.end() - 10, d.end()); }},
      {"outer length indefinite", [](std::vector<uint8_t>& d) {
         d.erase(d.begin() + 1, d.begin() + 1 + (d[1] & 0x7F) + 1);
         d.insert(d.begin() + 1, 0x80);
       }},
      {"tbsCertificate longer than the certificate", [](std::vector<uint8_t>& d) {
         size_t at = 2 + (d[1] & 0x80 ? d[1] & 0x7F : 0);
         d[at + 1] = 0x83;  // a long form whose value runs far past the end
       }},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> der = good;
    c.damage(der);
    X509Cert cert;
    RootCertRecord root{};
    TraceCapture trace;
    EXPECT_EQ(Decode_Bytes(der, cert, root), -12) << c.what;
    EXPECT_TRUE(Traced(trace.Lines(), "In - ASN1_GetNextElement - ERROR ")) << c.what;
  }
}

// A signed part that ends before the subject public key is refused: there
// is no key to put in the image.
TEST_F(CertDecode, ACertificateWithoutItsPublicKeyFails) {
  X509Cert cert;
  RootCertRecord root{};
  EXPECT_EQ(Decode_Bytes(Der_RsaCert("Has Key", 256), cert, root), 0);
  EXPECT_EQ(root.u16KeyLen1, 256);
  TraceCapture trace;
  EXPECT_EQ(Decode_Bytes(Der_RsaCert("No Key", 256, false), cert, root), -12);
  EXPECT_TRUE(Traced(trace.Lines(), "In - Cert_DecodeTBSCertificate - ERROR Fields Missing, State =  6"));
  EXPECT_EQ(Cn(root.Subject), "Has Key");
}

// Nothing of one certificate survives into the next: the record is cleared
// before each decode.
TEST_F(CertDecode, TheRecordIsClearedBetweenCertificates) {
  X509Cert cert;
  RootCertRecord root{};
  ASSERT_EQ(Decode("rsa_serial_lead0", cert, root), 0);
  ASSERT_EQ(Decode("rsa1024_sha1_short", cert, root), 0);
  for (size_t i = cert.u8SerialLen; i < 64; ++i) EXPECT_EQ(cert.au8Serial[i], 0) << i;
  ASSERT_EQ(Decode("rsa2048_sha256", cert, root), 0);
  // P-384 fails at its key: what follows the key in the record is empty,
  // not the RSA certificate's.
  EXPECT_EQ(Decode("ec384", cert, root), -12);
  EXPECT_EQ(cert.u16SignatureLen, 0);
  EXPECT_EQ(cert.pSignature, nullptr);
  EXPECT_EQ(cert.u16TbsHashLen, 0);
  EXPECT_EQ(cert.PubKey.Rsa.u16ModulusLen, 0);
  EXPECT_EQ(cert.PubKey.Rsa.pModulus, nullptr);
  EXPECT_EQ(Cn(cert.Subject), "Corvan EC P-384");
  EXPECT_EQ(Cn(root.Subject), "Corvan Root RSA 2048");  // the root record keeps the last good one
}

TEST_F(CertDecode, OneRecordAfterAnotherPointsAtTheNewerBytes) {
  X509Cert a, b;
  RootCertRecord ra{}, rb{};
  ASSERT_EQ(Decode("rsa2048_sha256", a, ra), 0);
  ASSERT_EQ(Decode("rsa4096_sha512_utf8", b, rb), 0);
  EXPECT_EQ(a.pSignature, b.pSignature);
  EXPECT_EQ(a.pTbsHash, b.pTbsHash);
  EXPECT_EQ(a.pSignature, gCertSignature.data());
  EXPECT_EQ(a.PubKey.Rsa.pExponent, b.PubKey.Rsa.pExponent);
  EXPECT_EQ(a.PubKey.Rsa.pModulus, b.PubKey.Rsa.pModulus);
}

TEST_F(CertDecode, ValidityTimes) {
  struct Case {
    const char* cert;
    CertTimeRecord from, to;
  } cases[] = {
      {"ec_dates_1950_9999", {1950, 1, 1, 0, 0, 0, 0}, {9999, 12, 31, 23, 59, 59, 0}},
      {"ec_dates_1949_2050", {1949, 12, 31, 23, 59, 59, 0}, {2050, 1, 1, 0, 0, 0, 0}},
      {"rsa_dates_2049", {2020, 1, 1, 0, 0, 0, 0}, {2049, 12, 31, 23, 59, 59, 0}},
  };
  for (const Case& c : cases) {
    X509Cert cert;
    RootCertRecord root{};
    ASSERT_EQ(Decode(c.cert, cert, root), 0) << c.cert;
    EXPECT_EQ(Cert_CompareTime(cert.NotBefore, c.from), 0) << c.cert << " " << cert.NotBefore.u16Year;
    EXPECT_EQ(Cert_CompareTime(cert.NotAfter, c.to), 0) << c.cert << " " << cert.NotAfter.u16Year;
  }
  // No end date whatever the clock says.
  X509Cert cert;
  RootCertRecord root{};
  ASSERT_EQ(Decode("ec_dates_1950_9999", cert, root), 0);
  EXPECT_EQ(cert.u8ValidityStatus, 4);
}

// Certificate times are UTC, and so is the clock they are compared with:
// an hour after the end in UTC is expired although it is still the evening
// before in New York, and an hour after the start is valid.
TEST_F(CertDecode, ValidityIsJudgedInUtc) {
  ASSERT_TRUE(Sys_TimeZone_SetTest("US Eastern"));
  struct Case {
    const char* cert;
    SysTime local;
    uint8_t status;
  } cases[] = {
      {"ec_dates_1949_2050", Local(2049, 12, 31, 18, 30), 0},  // 23:30 UTC
      {"ec_dates_1949_2050", Local(2049, 12, 31, 20, 0), 1},   // 01:00 UTC on 1 January 2050: expired
      {"rsa_dates_2049", Local(2019, 12, 31, 20, 0), 0},       // 01:00 UTC on 1 January 2020: valid
      {"rsa_dates_2049", Local(2019, 12, 31, 18, 0), 1},       // 23:00 UTC: not yet valid
      {"rsa_dates_2049", Local(2010, 6, 1, 12, 0), 0},         // a clock before 2017 counts as unreadable
  };
  for (const Case& c : cases) {
    Sys_TestClock_Enable(c.local);
    X509Cert cert;
    RootCertRecord root{};
    ASSERT_EQ(Decode(c.cert, cert, root), 0);
    EXPECT_EQ(cert.u8ValidityStatus, c.status) << c.cert << " " << c.local.wYear << "-" << c.local.wHour;
    Sys_TestClock_Disable();
  }
}
