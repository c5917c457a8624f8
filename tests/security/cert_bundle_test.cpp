// The decoded fields of every certificate of the system's CA bundle, and of
// every certificate of the corpus, against what `openssl x509 -text` prints
// for the same file: serial, issuer and subject names, validity, public
// key, signature algorithm (and the RSA signature value, and the digest of
// the signed part against `openssl dgst`).
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "security/cert_dump.h"
#include "security/cert_test_support.h"

namespace fs = std::filesystem;

namespace {

class CertBundle : public CertTest {};

// The certificate files the machine's ca-certificates package installed,
// one certificate a file.
std::vector<std::string> BundleFiles() {
  std::vector<std::string> files;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator("/etc/ssl/certs", ec)) {
    std::string p = e.path().string();
    if (p.size() > 4 && p.substr(p.size() - 4) == ".pem" && fs::is_regular_file(e.path(), ec)) files.push_back(p);
  }
  if (files.empty()) {
    for (const auto& e : fs::recursive_directory_iterator("/usr/share/ca-certificates", ec)) {
      std::string p = e.path().string();
      if (p.size() > 4 && p.substr(p.size() - 4) == ".crt") files.push_back(p);
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

struct AlgTypes {
  uint8_t key, hash;
};
const std::map<std::string, AlgTypes>& SignatureAlgorithms() {
  static const std::map<std::string, AlgTypes> m = {
      {"md5WithRSAEncryption", {1, 1}},    {"sha1WithRSAEncryption", {1, 2}},   {"sha224WithRSAEncryption", {1, 3}},
      {"sha256WithRSAEncryption", {1, 4}}, {"sha384WithRSAEncryption", {1, 5}}, {"sha512WithRSAEncryption", {1, 6}},
      {"ecdsa-with-SHA1", {3, 2}},         {"ecdsa-with-SHA224", {3, 3}},       {"ecdsa-with-SHA256", {3, 4}},
      {"ecdsa-with-SHA384", {3, 5}},       {"ecdsa-with-SHA512", {3, 6}},
  };
  return m;
}

// What the decoder accepts: RSA keys or EC keys on secp256r1, signed with
// SHA-1 or SHA-2 of 256 to 512 bits.
bool Accepted(const OpensslCert& o) {
  bool key = o.keyAlg == "rsaEncryption" || (o.keyAlg == "id-ecPublicKey" && o.curve == "prime256v1");
  auto s = SignatureAlgorithms().find(o.sigAlg);
  bool sig = s != SignatureAlgorithms().end() && s->second.hash != 1 && s->second.hash != 3;
  return key && sig;
}

// The name text the decoder keeps: the last common name shorter than 64
// bytes.
std::string ExpectedCommonName(const std::vector<std::string>& cns) {
  std::string kept;
  for (const std::string& cn : cns)
    if (cn.size() < 64) kept = cn;
  return kept;
}

std::string Text(const uint8_t* cn) {
  std::string s;
  NulTerm_To_String(cn, s, 64);
  return s;
}

std::vector<uint8_t> CopyOut(const uint8_t* p, size_t n) { return p ? std::vector<uint8_t>(p, p + n) : std::vector<uint8_t>(); }

bool SameTime(const CertTimeRecord& a, const CertTimeRecord& b) {
  return a.u16Year == b.u16Year && a.u8Month == b.u8Month && a.u8Day == b.u8Day && a.u8Hour == b.u8Hour &&
         a.u8Minute == b.u8Minute && a.u8Second == b.u8Second;
}

// The tbsCertificate bytes of a DER certificate (header included).
std::vector<uint8_t> TbsBytes(const std::vector<uint8_t>& der) {
  auto headerSize = [&](size_t at) -> std::pair<size_t, size_t> {
    uint8_t f = der[at + 1];
    if (!(f & 0x80)) return {2, f};
    size_t n = f & 0x7F, len = 0;
    for (size_t i = 0; i < n; ++i) len = len << 8 | der[at + 2 + i];
    return {2 + n, len};
  };
  size_t outer = headerSize(0).first;
  auto [h, len] = headerSize(outer);
  return std::vector<uint8_t>(der.begin() + static_cast<std::ptrdiff_t>(outer),
                              der.begin() + static_cast<std::ptrdiff_t>(outer + h + len));
}

// Decodes each file and compares its fields with openssl's; returns the
// number of certificates that decoded. TBS digests are checked in one
// openssl run per digest.
// files: the file to decode and the file openssl reads (the same file, or
// its plain PEM form when openssl cannot read the other).
size_t CompareAll(const std::vector<std::pair<std::string, std::string>>& files, std::vector<std::string>* refused) {
  TempFolder tmp;
  std::map<std::string, std::vector<std::pair<std::string, std::vector<uint8_t>>>> tbsByAlg;
  size_t decoded = 0;
  std::vector<std::string> readable;
  for (const auto& f : files) readable.push_back(f.second);
  const std::vector<OpensslCert> fields = Openssl_Fields(readable);
  for (size_t i = 0; i < files.size(); ++i) {
    const std::string& f = files[i].first;
    SCOPED_TRACE(f);
    const OpensslCert& o = fields[i];
    EXPECT_FALSE(o.sigAlg.empty()) << "openssl printed no signature algorithm";
    X509Cert cert;
    RootCertRecord root{};
    int16_t status = Decode_File(f, cert, root);
    if (!Accepted(o)) {
      EXPECT_EQ(status, -12) << o.keyAlg << " " << o.curve << " " << o.sigAlg;
      if (refused) refused->push_back(f);
      continue;
    }
    EXPECT_EQ(status, 0);
    if (status != 0) continue;
    ++decoded;
    EXPECT_EQ(cert.u8Version + 1, o.version);
    std::vector<uint8_t> serial = CopyOut(cert.au8Serial, cert.u8SerialLen);
    if (!serial.empty() && serial[0] == 0) serial.erase(serial.begin());
    EXPECT_EQ(serial, o.serial);
    const AlgTypes& alg = SignatureAlgorithms().at(o.sigAlg);
    EXPECT_EQ(cert.u8SigKeyType, alg.key) << o.sigAlg;
    EXPECT_EQ(cert.u8SigHashType, alg.hash) << o.sigAlg;
    EXPECT_EQ(Text(cert.Issuer.au8CommonName), ExpectedCommonName(o.issuerCN));
    EXPECT_EQ(Text(cert.Subject.au8CommonName), ExpectedCommonName(o.subjectCN));
    EXPECT_TRUE(SameTime(cert.NotBefore, o.notBefore)) << cert.NotBefore.u16Year << " " << o.notBefore.u16Year;
    EXPECT_TRUE(SameTime(cert.NotAfter, o.notAfter)) << cert.NotAfter.u16Year << " " << o.notAfter.u16Year;
    if (o.keyAlg == "rsaEncryption") {
      EXPECT_EQ(cert.PubKey.u8KeyType, 1);
      EXPECT_EQ(CopyOut(cert.PubKey.Rsa.pModulus, cert.PubKey.Rsa.u16ModulusLen), o.modulus);
      EXPECT_EQ(CopyOut(cert.PubKey.Rsa.pExponent, cert.PubKey.Rsa.u16ExponentLen), o.exponent);
      EXPECT_EQ(root.u8KeyType, 1);
      EXPECT_EQ(root.u16KeyLen1, o.modulus.size());
    } else {
      EXPECT_EQ(cert.PubKey.u8KeyType, 3);
      EXPECT_EQ(cert.PubKey.Ecc.u16CoordLen, 32);
      std::vector<uint8_t> point = {4};
      point.insert(point.end(), cert.PubKey.Ecc.au8X, cert.PubKey.Ecc.au8X + 32);
      point.insert(point.end(), cert.PubKey.Ecc.au8Y, cert.PubKey.Ecc.au8Y + 32);
      EXPECT_EQ(point, o.ecPoint);
      EXPECT_EQ(root.u8KeyType, 2);
      EXPECT_EQ(root.u16KeyLen1, 23);
    }
    if (alg.key == 1) {
      EXPECT_EQ(CopyOut(cert.pSignature, cert.u16SignatureLen), o.signature);
    }
    static const std::map<int, std::string> kDgst = {{2, "sha1"}, {4, "sha256"}, {5, "sha384"}, {6, "sha512"}};
    std::string tbs = tmp.path + "/tbs" + std::to_string(i);
    WriteBytes(tbs, TbsBytes(Pem_To_Der(ReadBytes(files[i].second))));
    tbsByAlg[kDgst.at(alg.hash)].push_back({tbs, CopyOut(cert.pTbsHash, cert.u16TbsHashLen)});
  }
  for (const auto& [name, items] : tbsByAlg) {
    std::string command = "openssl dgst -" + name + " -r";
    for (const auto& it : items) command += " " + it.first;
    std::istringstream out(Cmd_Output(command));
    for (const auto& it : items) {
      std::string line;
      std::getline(out, line);
      EXPECT_EQ(ToHex(it.second.data(), it.second.size()), line.substr(0, line.find(' '))) << name << " " << it.first;
    }
  }
  return decoded;
}

}  // namespace

TEST_F(CertBundle, EveryCertificateOfTheCaBundleMatchesOpenssl) {
  REQUIRE_OPENSSL();
  std::vector<std::string> files = BundleFiles();
  ASSERT_FALSE(files.empty()) << "no CA certificates on this machine: install the Debian package ca-certificates "
                                 "(scripts/setup does)";
  std::vector<std::pair<std::string, std::string>> pairs;
  for (const std::string& f : files) pairs.push_back({f, f});
  std::vector<std::string> refused;
  size_t decoded = CompareAll(pairs, &refused);
  // Keys on secp384r1 are outside what the modules take; everything else
  // decodes.
  EXPECT_GT(decoded, files.size() / 2);
  std::cout << decoded << " of " << files.size() << " CA certificates decoded, " << refused.size()
            << " refused (key or signature outside the accepted set)\n";
}

TEST_F(CertBundle, EveryCertificateOfTheCorpusMatchesOpensslInEachForm) {
  REQUIRE_OPENSSL();
  const auto& corpus = Cert_Corpus();
  ASSERT_FALSE(corpus.empty());
  std::vector<std::pair<std::string, std::string>> pem, crlf;
  for (const CorpusCert& c : corpus) {
    pem.push_back({c.pem, c.pem});
    crlf.push_back({c.crlf, c.pem});
  }
  std::vector<std::string> refused;
  size_t decoded = CompareAll(pem, &refused);
  EXPECT_EQ(decoded + refused.size(), corpus.size());
  EXPECT_EQ(refused.size(), 3u);  // P-384, MD5, SHA-224
  EXPECT_EQ(CompareAll(crlf, nullptr), decoded);
  // The DER form decodes to the same record as the PEM form.
  for (const CorpusCert& c : corpus) {
    X509Cert a, b;
    RootCertRecord ra{}, rb{};
    int16_t sa = Decode_File(c.pem, a, ra);
    std::vector<uint8_t> serial(a.au8Serial, a.au8Serial + a.u8SerialLen);
    std::vector<uint8_t> sig = CopyOut(a.pSignature, a.u16SignatureLen);
    EXPECT_EQ(Decode_File(c.der, b, rb), sa) << c.name;
    EXPECT_EQ(std::vector<uint8_t>(b.au8Serial, b.au8Serial + b.u8SerialLen), serial) << c.name;
    EXPECT_EQ(CopyOut(b.pSignature, b.u16SignatureLen), sig) << c.name;
    EXPECT_EQ(Text(a.Subject.au8CommonName), Text(b.Subject.au8CommonName)) << c.name;
  }
}
