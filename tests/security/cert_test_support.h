// What the certificate tests share: the openssl command, a corpus of
// certificates made with it at test time, the fields `openssl x509 -text`
// prints for a certificate, file helpers, and a capture of the trace.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "security/cert_records.h"

// Runs a shell command line; its standard output (standard error goes to
// the same text when mergeErr). status receives the exit status.
std::string Cmd_Output(const std::string& command, int* status = nullptr, bool mergeErr = false);
bool Openssl_Available();
#define REQUIRE_OPENSSL()                                                                     \
  ASSERT_TRUE(Openssl_Available())                                                            \
      << "the openssl command is missing: these tests make their certificates and reference " \
         "digests with it (Debian package openssl; scripts/setup installs it)"

std::vector<uint8_t> ReadBytes(const std::string& path);
// How many of the lines are exactly line.
size_t CountLines(const std::vector<std::string>& lines, const std::string& line);
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
void WriteText(const std::string& path, const std::string& text);
// A fresh folder for one test, removed by the destructor.
struct TempFolder {
  TempFolder();
  ~TempFolder();
  std::string path;
};
std::vector<uint8_t> HexBytes(const std::string& hex);  // "0a:1B ff" -> bytes
// The DER bytes of a PEM certificate file (the test's own Base64 reader).
std::vector<uint8_t> Pem_To_Der(const std::vector<uint8_t>& pem);

// ---- DER built in the test ----

// An element of any length, and pieces joined.
std::vector<uint8_t> Der_Tlv(uint8_t tag, const std::vector<uint8_t>& value);
std::vector<uint8_t> Der_Cat(std::initializer_list<std::vector<uint8_t>> parts);
// A self-issued version 3 certificate that the decoder takes (it checks no
// signature): sha256WithRSAEncryption, common name cn, an RSA modulus of
// modulusLen bytes (high bit set), exponent 65537, serial 0x01 0x02, valid
// from 2020-01-01 to 2040-12-31, a signature of 256 bytes. Without withKey
// the signed part ends after the subject.
std::vector<uint8_t> Der_RsaCert(const std::string& cn, size_t modulusLen, bool withKey = true);

// ---- The corpus ----

// One certificate of the corpus in its four forms.
struct CorpusCert {
  std::string name;
  std::string der;   // DER, ".der"
  std::string pem;   // PEM with LF line ends, ".pem"
  std::string crlf;  // PEM with CR LF, blank lines after the begin line and
                     // line ends after the end line, ".crt"
  std::string b64;   // the Base64 body alone (no boundaries), ".b64"
};
// The corpus, made once per build of the test program and shared by its
// test processes (a folder under the system's temporary folder). Empty, with
// a test failure, when openssl is missing or a certificate cannot be made.
const std::vector<CorpusCert>& Cert_Corpus();
const CorpusCert& Corpus(const std::string& name);
// Every file of the corpus folder (keys, requests, certificates).
std::vector<std::string> Corpus_AllFiles();

// ---- What openssl prints ----

struct OpensslCert {
  int version = 0;                // 1 to 3
  std::vector<uint8_t> serial;    // magnitude, big-endian, no leading zero
  std::string sigAlg;             // "sha256WithRSAEncryption"
  std::vector<std::string> issuerCN, subjectCN;  // commonName values, in DER order
  CertTimeRecord notBefore{}, notAfter{};
  std::string keyAlg;             // "rsaEncryption", "id-ecPublicKey"
  int keyBits = 0;
  std::vector<uint8_t> modulus;   // without leading zero bytes
  std::vector<uint8_t> exponent;  // big-endian, no leading zero
  std::vector<uint8_t> ecPoint;   // 04 || X || Y
  std::string curve;              // "prime256v1"
  std::vector<uint8_t> signature; // as printed (the BIT STRING's bytes)
};
// `openssl x509 -noout -text` of a certificate file (PEM or DER).
OpensslCert Openssl_Fields(const std::string& path, bool der);
// The same for many PEM files, several openssl processes at a time.
std::vector<OpensslCert> Openssl_Fields(const std::vector<std::string>& pemPaths);

// ---- Decoding through the certificate code ----

// Loads a file into gCertFileData, turns it into DER and decodes it. The
// status is that of DecodeCertFile, or of CryptoX509CertDecode after it.
int16_t Decode_File(const std::string& path, X509Cert& cert, RootCertRecord& root);
int16_t Decode_Bytes(const std::vector<uint8_t>& bytes, X509Cert& cert, RootCertRecord& root);

// ---- A fresh start ----

// X509_Init, the message-box recorder emptied, no trace sink, the clock as
// the machine has it. Tests that change a global of the certificate code
// put it back through this.
class CertTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

 private:
  std::string keptStartFolder_;
};

// ---- The trace ----

// Points the trace file at a temporary file while it lives; Lines() closes
// it and hands back what was written (each line without its CR LF).
class TraceCapture {
 public:
  TraceCapture();
  ~TraceCapture();
  std::vector<std::string> Lines();

 private:
  TempFolder dir_;
  std::string path_;
  std::string keptStart_;
};

// The SHA-1 of a file as `openssl dgst -sha1` (or sha1sum) reports it, as
// 40 lower-case hex digits.
std::string Reference_Sha1(const std::string& path);
// The same for many files in one run of openssl, in the order given.
std::vector<std::string> Reference_Sha1(const std::vector<std::string>& paths);
std::string ToHex(const uint8_t* p, size_t n);  // lower case
