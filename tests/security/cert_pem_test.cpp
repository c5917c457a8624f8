// Certificate files: Base64 bodies, PEM and DER recognition, and choosing
// and reading up to five files through the open dialog.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/sys/message_box.h"
#include "platform/ui/ui_test_harness.h"
#include "security/cert_pem.h"
#include "security/cert_records.h"
#include "security/cert_test_support.h"

namespace {

class CertPem : public CertTest {};

std::vector<uint8_t> TextBytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Base64_Decode of a text: status, and the bytes at gCertDerPtr.
int16_t Decode64(const std::string& body, std::vector<uint8_t>& out) {
  uint32_t n = 0;
  int16_t s = Base64_Decode(reinterpret_cast<const uint8_t*>(body.data()), static_cast<uint32_t>(body.size()), &n);
  out.assign(gCertDerPtr, gCertDerPtr + (s == 0 ? n : 0));
  return s;
}

struct FileResult {
  int16_t status;
  uint16_t kind;
  std::vector<uint8_t> der;
};
FileResult DecodeText(const std::vector<uint8_t>& content) {
  FileResult r{};
  uint32_t n = 0;
  r.status = DecodeBase64File(content.data(), static_cast<uint32_t>(content.size()), n, r.kind);
  if (r.status == 0) r.der.assign(gCertDerPtr, gCertDerPtr + n);
  return r;
}

}  // namespace

TEST_F(CertPem, Base64Bodies) {
  struct Case {
    const char* what;
    std::string body;
    std::string bytes;
  } cases[] = {
      {"whole groups", "TWFu", "Man"},
      {"one pad", "TWE=", "Ma"},
      {"two pads", "TQ==", "M"},
      {"line ends and blanks left out", "TW\r\nFu IE1h\nbg==", "Man Man"},
      {"empty", "", ""},
      {"a last group without its pads", "TWFuTQ", "ManM"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> out;
    EXPECT_EQ(Decode64(c.body, out), 0) << c.what;
    EXPECT_EQ(std::string(out.begin(), out.end()), c.bytes) << c.what;
  }
  // A TAB is kept and decoded like any character outside the alphabet.
  std::vector<uint8_t> out;
  EXPECT_EQ(Decode64("TW\tu", out), 0);
  EXPECT_EQ(out.size(), 3u);
  EXPECT_NE(std::string(out.begin(), out.end()), "Man");
  uint32_t n = 0;
  EXPECT_EQ(Base64_Decode(nullptr, 4, &n), -1);
  EXPECT_EQ(Base64_Decode(reinterpret_cast<const uint8_t*>("TWFu"), 4, nullptr), -1);
}

// Bytes of 0x80 and above lie outside the decoding table: the body is
// refused instead of read past the table.
TEST_F(CertPem, Base64BytesAboveSevenBitsAreRefused) {
  TraceCapture trace;
  std::vector<uint8_t> out;
  EXPECT_EQ(Decode64("TWFu\xC3\xA9TWFu", out), -1);
  std::vector<std::string> lines = trace.Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "\tIn - Base64_Decode - ERROR Character above 0x7F at u32Index =  4");
  // The group decoder itself takes such a byte as outside the alphabet.
  const uint8_t group[4] = {'T', 0xFF, 'F', 'u'};
  uint8_t three[3];
  Base64_DecodeBlock(group, three);
  EXPECT_EQ(three[0], static_cast<uint8_t>((19 << 2) + (0xFF >> 4)));

  std::vector<uint8_t> pem = TextBytes("-----BEGIN CERTIFICATE-----\nTWFu\xFFTWFu\n-----END CERTIFICATE-----\n");
  EXPECT_EQ(DecodeText(pem).status, -12);
}

TEST_F(CertPem, TheTablesOfTheFileCode) {
  EXPECT_EQ(gBase64DecodeTable['A'], 0);
  EXPECT_EQ(gBase64DecodeTable['z'], 51);
  EXPECT_EQ(gBase64DecodeTable['9'], 61);
  EXPECT_EQ(gBase64DecodeTable['/'], 63);
  EXPECT_EQ(gBase64DecodeTable['='], 0xFF);
  EXPECT_EQ(gBase64DecodeTable['\t'], 0xFF);
  EXPECT_STREQ(gPemMarkers[0].pBegin, "-----BEGIN CERTIFICATE-----");
  EXPECT_STREQ(gPemMarkers[2].pEnd, "-----END RSA PRIVATE KEY-----");
  EXPECT_EQ(gPemMarkers[1].u16Kind, 2);
}

TEST_F(CertPem, EveryFormOfTheCorpusGivesTheDerBytes) {
  REQUIRE_OPENSSL();
  ASSERT_FALSE(Cert_Corpus().empty());
  for (const CorpusCert& c : Cert_Corpus()) {
    const std::vector<uint8_t> der = ReadBytes(c.der);
    FileResult pem = DecodeText(ReadBytes(c.pem));
    EXPECT_EQ(pem.status, 0) << c.name;
    EXPECT_EQ(pem.kind, 1) << c.name;
    EXPECT_EQ(pem.der, der) << c.name;
    FileResult crlf = DecodeText(ReadBytes(c.crlf));
    EXPECT_EQ(crlf.kind, 1) << c.name;
    EXPECT_EQ(crlf.der, der) << c.name;
    std::vector<uint8_t> body;
    std::vector<uint8_t> b64 = ReadBytes(c.b64);
    EXPECT_EQ(Decode64(std::string(b64.begin(), b64.end()), body), 0);
    EXPECT_EQ(body, der) << c.name;
    FileResult plain = DecodeText(der);  // no begin boundary: DER, whole
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(plain.kind, 0);
    EXPECT_EQ(plain.der, der);
  }
}

TEST_F(CertPem, PemBoundaries) {
  const std::string body = "TWFu\n";
  struct Case {
    const char* what;
    std::string text;
    int16_t status;
    uint16_t kind;
    std::string der;  // the bytes handed on when decoded
  } cases[] = {
      {"certificate", "-----BEGIN CERTIFICATE-----\n" + body + "-----END CERTIFICATE-----", 0, 1, "Man"},
      {"private key", "-----BEGIN PRIVATE KEY-----\r\n" + body + "-----END PRIVATE KEY-----\r\n\r\n", 0, 2, "Man"},
      {"RSA private key", "-----BEGIN RSA PRIVATE KEY-----\n" + body + "-----END RSA PRIVATE KEY-----\n", 0, 3, "Man"},
      {"no end boundary", "-----BEGIN CERTIFICATE-----\n" + body, -12, 0, ""},
      {"the end of another kind", "-----BEGIN CERTIFICATE-----\n" + body + "-----END PRIVATE KEY-----\n", -12, 0, ""},
      {"only the begin boundary", "-----BEGIN CERTIFICATE-----", -12, 0, ""},
      {"a byte-order mark first: DER",
       "\xEF\xBB\xBF-----BEGIN CERTIFICATE-----\n" + body + "-----END CERTIFICATE-----\n", 0, 0,
       "\xEF\xBB\xBF-----BEGIN CERTIFICATE-----\n" + body + "-----END CERTIFICATE-----\n"},
      {"a leading blank: DER", " -----BEGIN CERTIFICATE-----\n" + body + "-----END CERTIFICATE-----", 0, 0,
       " -----BEGIN CERTIFICATE-----\n" + body + "-----END CERTIFICATE-----"},
      {"empty body", "-----BEGIN CERTIFICATE-----\n-----END CERTIFICATE-----\n", 0, 1, ""},
  };
  for (const Case& c : cases) {
    FileResult r = DecodeText(TextBytes(c.text));
    EXPECT_EQ(r.status, c.status) << c.what;
    EXPECT_EQ(r.kind, c.kind) << c.what;
    EXPECT_EQ(r.der, TextBytes(c.der)) << c.what;
  }
}

// The boundary is looked for inside the file only, never in the bytes that
// follow it in the shared buffer.
TEST_F(CertPem, BoundariesAreComparedOnlyInsideTheFile) {
  const std::string text = "-----BEGIN CERTIFICATE-----\nTWFu\n-----END CERTIFICATE-----\n";
  std::copy(text.begin(), text.end(), gCertFileData.begin());
  uint32_t n = 0;
  uint16_t kind = 9;
  EXPECT_EQ(DecodeBase64File(gCertFileData.data(), 15, n, kind), 0);  // "-----BEGIN CERT"
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(n, 15u);
  EXPECT_EQ(gCertDerPtr, gCertFileData.data());
  // A file that ends inside its end boundary.
  EXPECT_EQ(DecodeBase64File(gCertFileData.data(), static_cast<uint32_t>(text.size() - 4), n, kind), -12);
}

// ---- Choosing and reading files ----

namespace {

class CertFiles : public CertTest {
 protected:
  void SetUp() override {
    CertTest::SetUp();
    UiTest_Begin();
  }
  void TearDown() override {
    UiTest_End();
    CertTest::TearDown();
  }
  std::string Make(const std::string& name, size_t size, char fill = 'x') {
    std::string p = dir.path + "/" + name;
    std::filesystem::create_directories(std::filesystem::path(p).parent_path());
    WriteText(p, std::string(size, fill));
    return p;
  }
  TempFolder dir;
};

}  // namespace

TEST_F(CertFiles, TheDialogAndItsAnswer) {
  std::string a = Make("a.der", 10), b = Make("b.pem", 20);
  UiTest_QueueFiles({a, b});
  std::string folder;
  uint16_t count = 0;
  std::array<std::string, kCertFilesMax> names;
  ASSERT_NE(X509_ChooseCertFiles(0, folder, count, names), 0);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(folder, dir.path + "/");
  EXPECT_EQ(names[0], "a.der");
  EXPECT_EQ(names[1], "b.pem");
  ASSERT_EQ(UiTest_FileDialogs().size(), 1u);
  EXPECT_EQ(UiTest_FileDialogs()[0].kind, "multi");
  EXPECT_EQ(UiTest_FileDialogs()[0].title, "Open x509 Certificate File");
  EXPECT_EQ(UiTest_FileDialogs()[0].filter,
            "der Files (*.der)|*.der|pem Files (*.pem)|*.pem|Cert Files (*.crt)|*.crt|Cert Files (*.cer)|*.cer|"
            "All Files (*.*)|*.*||");

  // One file in a folder that is itself named like a certificate.
  std::string inner = Make("root.der/root.der", 5);
  UiTest_QueueFiles({inner});
  ASSERT_NE(X509_ChooseCertFiles(0, folder, count, names), 0);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(folder, dir.path + "/root.der/");
  EXPECT_EQ(names[0], "root.der");

  UiTest_QueueFileCancel();
  EXPECT_EQ(X509_ChooseCertFiles(0, folder, count, names), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(X509_ReadCertFile(0, gCertFileData, gCertFileTable), 0);  // the dialog has no answer: cancelled
}

TEST_F(CertFiles, AtMostFiveFilesAreRead) {
  std::vector<std::string> six;
  for (int i = 1; i <= 6; ++i) six.push_back(Make("c" + std::to_string(i) + ".der", 100 + i, static_cast<char>('0' + i)));
  UiTest_QueueFiles(six);
  ASSERT_EQ(X509_ReadCertFile(0, gCertFileData, gCertFileTable), 5);
  EXPECT_TRUE(Msg_Recorded().empty());
  size_t at = 0;
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(gCertFileTable[i].u32Length, 101u + i);
    EXPECT_EQ(gCertFileTable[i].pData, gCertFileData.data() + at);  // back to back
    EXPECT_EQ(gCertFileTable[i].pData[0], '1' + i);
    EXPECT_EQ(gCertFilePaths[i], six[i]);
    at += 101 + i;
  }
}

// Extensions are compared without regard to case: ROOT.PEM and X.CER are
// certificate files like root.pem.
TEST_F(CertFiles, ExtensionsInAnyCaseAreTakenOthersRefused) {
  // Numbered, so that the dialog lists them in this order.
  std::string txt = Make("1_notes.txt", 5), upper = Make("2_ROOT.PEM", 7), cer = Make("3_X.CER", 8),
              nodot = Make("4_cert.xder", 9);  // ends in der without the dot before it
  UiTest_QueueFiles({txt, upper, cer, nodot});
  ASSERT_EQ(X509_ReadCertFile(0, gCertFileData, gCertFileTable), 3);
  EXPECT_EQ(gCertFileTable[0].u32Length, 7u);  // the first file refused: the next one is entry 0
  EXPECT_EQ(gCertFileTable[1].u32Length, 8u);
  EXPECT_EQ(gCertFileTable[2].u32Length, 9u);
  ASSERT_EQ(Msg_Recorded().size(), 1u);
  EXPECT_EQ(Msg_Recorded()[0].text, "Selected File MUST have a .der, .pem, .crt, or .cer extension - " + txt);
  EXPECT_EQ(Msg_Recorded()[0].title, " ");
  EXPECT_EQ(Msg_Recorded()[0].flags & MsgBox_IconMask, MsgBox_IconError);
}

TEST_F(CertFiles, FilesThatDoNotFitTogetherAreRefused) {
  std::string a = Make("a.der", 6000), b = Make("b.der", 5000), c = Make("c.der", 4001);
  UiTest_QueueFiles({a, b, c});
  ASSERT_EQ(X509_ReadCertFile(0, gCertFileData, gCertFileTable), 2);
  EXPECT_EQ(gCertFileTable[1].u32Length, 4001u);  // 6000 + 4001 = the 10,001 bytes
  ASSERT_EQ(Msg_Recorded().size(), 1u);
  EXPECT_EQ(Msg_Recorded()[0].text, "Selected Certificate Files are Too Large to Import Together - " + b);
}
