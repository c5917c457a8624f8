// The certificate import and the root-certificate image: the layout byte by
// byte against an image built here from what openssl prints, the screen's
// list, the trace file, and the failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/sys/folders.h"
#include "platform/sys/message_box.h"
#include "platform/ui/ui_test_harness.h"
#include "security/cert_image.h"
#include "security/cert_pem.h"
#include "security/cert_test_support.h"
#include "security/cert_trace.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Runs the certificate import as a user would, with a dialog, queued file choices and recorded
// message boxes, and then examines what it leaves behind: the image in gRootCertImage, the list on
// the screen and the trace file. The fixture points the program's start folder at a temporary one
// and offers readers for these results. A test queues its files before calling X509_Import, since
// the file dialog is answered from that queue. The expected image is put together independently by
// the small writers below; the last test calls the entry writer directly.
class CertImport : public CertTest {
 protected:
  void SetUp() override {
    CertTest::SetUp();
    UiTest_Begin();
    // The trace file is written to the start folder, so this keeps it inside the test's temporary
    // folder, where TraceFile looks for it.
    gStartFolder = start.path;
    static const UiControl kLists[] = {{IDC_X509_ImportedList, UiKind_List, 0, "", 0, 0, 300, 100}};
    static const UiDialogDef kDlg = {"x509 Certificates", 0, 0, 320, 120, UiD_Popup, nullptr, 0};
    dlg = Ui_DialogCreate(0, kDlg, [](UiHandle, const UiEvent&) -> intptr_t { return 0; });
    Ui_AddControls(dlg, kLists);
  }
  void TearDown() override {
    UiTest_End();
    CertTest::TearDown();
  }
  std::vector<std::string> List() {
    std::vector<std::string> out;
    for (int i = 0; i < Ui_ListCount(dlg, IDC_X509_ImportedList); ++i)
      out.push_back(Ui_ListText(dlg, IDC_X509_ImportedList, i));
    return out;
  }
  std::vector<std::string> TraceFile() {
    std::vector<std::string> lines;
    Bytes b = ReadBytes(start.path + "/x509_Trace.txt");
    std::string text(b.begin(), b.end());
    // Each line ends in CR LF, and end + 2 steps over both. A last line without them is still
    // taken, a final CR LF adds no empty line, and an empty file gives an empty vector.
    for (size_t at = 0, end; at < text.size(); at = end + 2) {
      end = text.find("\r\n", at);
      if (end == std::string::npos) end = text.size();
      lines.push_back(text.substr(at, end - at));
    }
    return lines;
  }
  // Copies the files into a new folder under names that keep their order
  // (the dialog chooses in one folder and lists the names in its own order;
  // a new folder, because the dialog may still see a folder it showed
  // before as it was then).
  std::vector<std::string> InOrder(const std::vector<std::string>& paths) {
    std::vector<std::string> out;
    const std::string folder = files.path + "/" + std::to_string(++folders);
    std::filesystem::create_directories(folder);
    for (size_t i = 0; i < paths.size(); ++i) {
      std::string name = paths[i].substr(paths[i].find_last_of('/') + 1);
      // The number in front decides the order, for example "1_a.der" before "2_b.pem". In a
      // listing sorted as text this holds for up to nine files, since "10_" sorts before "2_".
      out.push_back(folder + "/" + std::to_string(i + 1) + "_" + name);
      WriteBytes(out.back(), ReadBytes(paths[i]));
    }
    return out;
  }
  Bytes Image() { return Bytes(gRootCertImage.begin(), gRootCertImage.begin() + kRootImageSize); }
  std::vector<std::string> Boxes() {
    std::vector<std::string> out;
    for (const MsgBoxRecord& r : Msg_Recorded()) out.push_back(r.text);
    return out;
  }
  // start serves as the program's start folder and receives the trace; files holds certificates
  // prepared for the dialog and scratch input for the digests.
  TempFolder start, files;
  UiHandle dlg = 0;
  int folders = 0;
};

void PutTime(Bytes& img, size_t at, const CertTimeRecord& t) {
  // Eight bytes: the year with its low byte first, so 2024 = 0x07E8 is E8 07, then month to
  // second, then a zero whatever the record's spare byte holds. Unlike Put, this does not move the
  // caller's offset.
  const uint8_t b[8] = {static_cast<uint8_t>(t.u16Year), static_cast<uint8_t>(t.u16Year >> 8), t.u8Month, t.u8Day,
                        t.u8Hour, t.u8Minute, t.u8Second, 0};
  std::copy(b, b + 8, img.begin() + static_cast<std::ptrdiff_t>(at));
}

void Put(Bytes& img, size_t& at, const Bytes& b) {
  // The caller must leave room for b, as the copy does not extend the image.
  std::copy(b.begin(), b.end(), img.begin() + static_cast<std::ptrdiff_t>(at));
  at += b.size();
}

Bytes Le(uint32_t v, int n) {
  Bytes b;
  // Low byte first, as the image stores its numbers: Le(256, 2) is 00 01.
  for (int i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
  return b;
}

size_t CountContaining(const std::vector<std::string>& lines, const std::string& part) {
  size_t n = 0;
  for (const std::string& l : lines) n += l.find(part) != std::string::npos;
  return n;
}

size_t FirstDifference(const Bytes& a, const Bytes& b) {
  // For vectors that agree as far as the shorter one goes, the result is the shorter length; for
  // equal vectors it is their size.
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (a[i] != b[i]) return i;
  return a.size() == b.size() ? a.size() : std::min(a.size(), b.size());
}

}  // namespace

TEST_F(CertImport, FiveCertificatesGiveTheImageByteByByte) {
  REQUIRE_OPENSSL();
  ASSERT_FALSE(Cert_Corpus().empty());
  struct Chosen {
    std::string path;
    std::string subjectValues;  // the name digest is over these
  } chosen[] = {
      {Corpus("rsa2048_sha256").der, "USCorvan TestCorvan Root RSA 2048"},
      {Corpus("ec256_sha256").pem, "CorvanCorvan Root EC"},
      {Corpus("rsa1024_sha1_short").crlf, "A"},
      {Corpus("ec256_sha384").der, "USCorvan EC SHA384"},
      {Corpus("rsa_v1").pem, "USCorvan Version 1"},
  };
  // The image as the layout says, from openssl's view of each certificate.
  Bytes want(kRootImageSize, 0xFF);
  size_t at = 0;
  Put(want, at, Bytes(gRootImageSignature.begin(), gRootImageSignature.end()));
  Put(want, at, Le(5, 4));
  std::vector<std::string> paths;
  for (const Chosen& c : chosen) {
    paths.push_back(c.path);
    // For the file with CR LF line ends, openssl reads the plain PEM of the same certificate. The
    // last argument says whether the file is DER, judged by its extension.
    OpensslCert o = Openssl_Fields(c.path == Corpus("rsa1024_sha1_short").crlf ? Corpus("rsa1024_sha1_short").pem
                                                                                : c.path,
                                   c.path.substr(c.path.size() - 4) == ".der");
    // The digest is over the attribute values run together, without tags or separators, just as
    // the name decoder computes it.
    WriteText(files.path + "/v", c.subjectValues);
    Put(want, at, HexBytes(Reference_Sha1(files.path + "/v")));
    PutTime(want, at, o.notBefore);
    PutTime(want, at + 8, o.notAfter);
    at += 16;
    // The two 16-bit numbers after the key type depend on it: lengths of modulus and exponent for
    // type 1, curve code and coordinate size for type 2. The image uses 2 for an elliptic curve
    // key, where the decoded key has type 3.
    if (o.keyAlg == "rsaEncryption") {
      Put(want, at, Le(1, 4));
      Put(want, at, Le(static_cast<uint32_t>(o.modulus.size()), 2));
      Put(want, at, Le(static_cast<uint32_t>(o.exponent.size()), 2));
      Put(want, at, o.modulus);
      Put(want, at, o.exponent);
    } else {
      Put(want, at, Le(2, 4));
      Put(want, at, Le(23, 2));
      Put(want, at, Le(32, 2));
      // The format byte in front of X is not stored, so 64 bytes remain of the 65.
      Put(want, at, Bytes(o.ecPoint.begin() + 1, o.ecPoint.end()));
    }
    // The next entry starts at a multiple of four: 323 becomes 326 / 4 * 4 = 324, while 324 stays
    // as it is.
    at = (at + 3) / 4 * 4;
  }
  UiTest_QueueFiles(InOrder(paths));
  EXPECT_EQ(X509_Import(dlg), 5);
  Bytes got = Image();
  EXPECT_EQ(got, want) << "first difference at offset " << FirstDifference(got, want);

  // Each certificate showed its box, then the list shows each listing.
  std::vector<std::string> boxes = Boxes();
  EXPECT_EQ(boxes, (std::vector<std::string>{"Found Certificate: Corvan Root RSA 2048",
                                             "Found Certificate: Corvan Root EC", "Found Certificate: A",
                                             "Found Certificate: Corvan EC SHA384",
                                             "Found Certificate: Corvan Version 1"}));
  EXPECT_EQ(Msg_Recorded()[0].flags & MsgBox_IconMask, MsgBox_IconInformation);
  std::vector<std::string> list = List();
  ASSERT_GT(list.size(), 10u);
  EXPECT_EQ(list[0], " ");
  EXPECT_EQ(list[1], "\tImported x509 Certificate");
  EXPECT_EQ(list[2], " ");
  EXPECT_EQ(list[3], " ");
  EXPECT_EQ(list[4], "\tDecoded x509 Certificate  1");
  EXPECT_EQ(list[5], " ");
  EXPECT_EQ(list[7], "*    CERTIFICATE: Corvan Root RSA 2048");
  EXPECT_EQ(CountContaining(list, "\tDecoded x509 Certificate "), 5u);
  // 2,048-bit RSA: 50 lines; P-256: 24; 1,024-bit RSA: 17 + 8 + 1 + 8.
  EXPECT_EQ(list.size(), 3u + 5 * 3 + 50 + 24 + 34 + 24 + 34);

  // The trace file holds the import, and the listings at its end.
  std::vector<std::string> trace = TraceFile();
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(CountContaining(trace, "\tX509Root_Array Address = "), 1u);
  EXPECT_EQ(CountContaining(trace, "\tX509Root_Array Address1 = "), 5u);
  EXPECT_EQ(CountContaining(trace, "\tIn - CryptoX509CertDecode -"), 5u);
  EXPECT_EQ(trace[trace.size() - 1], list.back());
  EXPECT_EQ(CountContaining(trace, "Decoded x509 Certificate  5"), 1u);
  EXPECT_EQ(gX509TraceFile, 0) << "the trace file is closed when the import returns";
}

TEST_F(CertImport, OneP256Certificate) {
  REQUIRE_OPENSSL();
  UiTest_QueueFiles({Corpus("ec256_sha256").der});
  ASSERT_EQ(X509_Import(dlg), 1);
  Bytes img = Image();
  // The signature takes the first 16 bytes and the count the next four. The entry starts at 20,
  // with 20 bytes of digest and 16 of times, which puts the key type at 56 and the key data at 64.
  EXPECT_EQ(Bytes(img.begin() + 16, img.begin() + 20), (Bytes{1, 0, 0, 0}));
  EXPECT_EQ(Bytes(img.begin() + 56, img.begin() + 64), (Bytes{2, 0, 0, 0, 23, 0, 32, 0}));
  // The point's X and Y, then the erased flash: the key is made afresh for
  // each build, so its last byte may be 0xFF as well.
  const OpensslCert fields = Openssl_Fields(Corpus("ec256_sha256").der, true);
  ASSERT_EQ(fields.ecPoint.size(), 65u);
  EXPECT_EQ(Bytes(img.begin() + 64, img.begin() + 128), Bytes(fields.ecPoint.begin() + 1, fields.ecPoint.end()));
  // An assertion that stops at the first wrong byte, so that a misplaced write does not report
  // thousands of failures.
  for (size_t i = 128; i < kRootImageSize; ++i) ASSERT_EQ(img[i], 0xFF) << i;
}

TEST_F(CertImport, EntriesAreAlignedToFourBytes) {
  REQUIRE_OPENSSL();
  UiTest_QueueFiles(InOrder({Corpus("rsa2048_sha256").der, Corpus("ec256_sha256").der}));
  ASSERT_EQ(X509_Import(dlg), 2);
  Bytes img = Image();
  // After the type come 00 01 = 256 and 03 00 = 3, the lengths of modulus and exponent. The
  // modulus fills 64 to 319, and the three exponent bytes end the entry at 323.
  EXPECT_EQ(Bytes(img.begin() + 56, img.begin() + 64), (Bytes{1, 0, 0, 0, 0x00, 0x01, 0x03, 0x00}));
  EXPECT_EQ(Bytes(img.begin() + 320, img.begin() + 323), (Bytes{1, 0, 1}));  // the exponent ends the entry
  EXPECT_EQ(img[323], 0xFF);                                                  // padding
  // Digest and times take 36 bytes, so the second entry's key type stands 36 bytes after its start
  // at 324.
  EXPECT_EQ(Bytes(img.begin() + 324 + 36, img.begin() + 324 + 40), (Bytes{2, 0, 0, 0}));
  EXPECT_EQ(CountContaining(TraceFile(), "\tWrite, Word Allign 32-bit:     323"), 1u);
}

TEST_F(CertImport, CancellingEmptiesTheTraceAndKeepsTheImage) {
  REQUIRE_OPENSSL();
  UiTest_QueueFiles({Corpus("ec256_sha256").der});
  // A successful import comes first so that both the trace and the image have content whose fate
  // can be seen.
  ASSERT_EQ(X509_Import(dlg), 1);
  const Bytes before = Image();
  ASSERT_FALSE(TraceFile().empty());
  UiTest_QueueFileCancel();
  EXPECT_EQ(X509_Import(dlg), 0);
  // An empty result alone does not show that the file is still there, hence the separate check
  // that it exists.
  EXPECT_TRUE(TraceFile().empty());
  EXPECT_TRUE(Sys_FileExists(start.path + "/x509_Trace.txt"));
  EXPECT_EQ(Image(), before);
}

// A certificate that fails ends the import there and leaves no image that
// could be downloaded; the message names the file.
TEST_F(CertImport, AFailedCertificateLeavesNoImageAndNamesItsFile) {
  REQUIRE_OPENSSL();
  struct Case {
    const char* what;
    std::string bad;  // the second of three files
    std::vector<std::string> boxes;
  } cases[] = {
      {"the decoder refuses it", Corpus("ec384").der, {"Found Certificate: Corvan Root EC"}},
      {"PEM without its end boundary", start.path + "/cut.pem",
       {"Found Certificate: Corvan Root EC", "Invalid certificate!"}},
  };
  Bytes pem = ReadBytes(Corpus("rsa_v1").pem);
  // The end boundary has 25 characters and its line end, so cutting 30 bytes removes it whole,
  // with a little of the text before it.
  WriteBytes(start.path + "/cut.pem", Bytes(pem.begin(), pem.end() - 30));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Recorder and list carry over from one case to the next and must be emptied, or the boxes and
    // lines of the first case would be counted again.
    Msg_ResetRecorder();
    Ui_ListClear(dlg, IDC_X509_ImportedList);
    std::vector<std::string> chosen = InOrder({Corpus("ec256_sha256").der, c.bad, Corpus("rsa_v1").der});
    UiTest_QueueFiles(chosen);
    EXPECT_EQ(X509_Import(dlg), 0);
    std::vector<std::string> boxes = c.boxes;
    // The message names the file the dialog returned, which is the numbered copy made by InOrder
    // and not the path in the case.
    boxes.push_back("Certificate Decode Error, Check this X509 Certificate - " + chosen[1]);
    EXPECT_EQ(Boxes(), boxes);  // the third file is not decoded
    EXPECT_EQ(Msg_Recorded().back().flags & MsgBox_IconMask, MsgBox_IconError);
    // The first certificate was good and had already shown its box, yet nothing of it may remain
    // in the image or in the list.
    EXPECT_EQ(Image(), Bytes(kRootImageSize, 0xFF));
    EXPECT_EQ(CountContaining(List(), "Decoded x509 Certificate"), 0u);
    std::vector<std::string> trace = TraceFile();
    EXPECT_EQ(CountContaining(trace, "\tIn -  X509Cert_Decode Fail - Returning from CryptoX509CertDecode = "), 1u);
    EXPECT_EQ(CountContaining(trace, "\tIn -  X509Cert_Decode Fail - Returning from GetRootCertificate = "), 1u);
    EXPECT_EQ(CountContaining(trace, "\tIn - X509Cert_Decode Fail - Returning from WriteRootCertificate "), 1u);
    // The case with one box fails inside the decoder, which has then been entered twice. The cut
    // PEM fails before the decoder is reached, so only the first certificate's line is there.
    EXPECT_EQ(CountContaining(trace, "\tIn - CryptoX509CertDecode -"), c.boxes.size() == 1 ? 2u : 1u);
  }
}

// Entries that do not fit in the 4,096 bytes are not written, and the
// import ends as for a certificate that failed.
TEST_F(CertImport, AFullFlashAreaEndsTheImport) {
  std::vector<std::string> paths;
  for (int i = 0; i < 3; ++i) {
    paths.push_back(files.path + "/big" + std::to_string(i) + ".der");
    // An entry takes 44 bytes before the key, 1,500 of modulus, 3 of exponent and one of padding,
    // 1,548 in all. Three need 20 + 4,644 = 4,664 bytes and two need 3,116, against the 4,096
    // available.
    WriteBytes(paths.back(), Der_RsaCert("Big " + std::to_string(i), 1500));
  }
  UiTest_QueueFiles(paths);
  EXPECT_EQ(X509_Import(dlg), 0);
  // The third certificate decodes well and shows its box; only writing its entry fails, so the
  // error is the fourth message.
  ASSERT_EQ(Msg_Recorded().size(), 4u);
  EXPECT_EQ(Msg_Recorded()[2].text, "Found Certificate: Big 2");
  EXPECT_EQ(Msg_Recorded()[3].text, "Root Certificate Flash is Full  - " + paths[2]);
  EXPECT_EQ(Image(), Bytes(kRootImageSize, 0xFF));

  // Two of them fit.
  Msg_ResetRecorder();
  UiTest_QueueFiles({paths[0], paths[1]});
  EXPECT_EQ(X509_Import(dlg), 2);
  EXPECT_EQ(Image()[20 + 2 * 1548], 0xFF);
  // The low byte of the modulus length lies 40 bytes into an entry: 20 of digest, 16 of times and
  // 4 of key type.
  EXPECT_EQ(Image()[20 + 1548 + 40], 0xDC);  // the second modulus length, 1500 = 0x05DC
}

TEST_F(CertImport, WriteWordsRefusesAnEntryPastTheImage) {
  RootCertRecord root{};
  Bytes modulus(2000, 0x11);
  root.u8KeyType = 1;
  root.u16KeyLen1 = 2000;
  root.u16KeyLen2 = 3;
  root.KeyData.pModulus = modulus.data();
  // The exponent borrows the first three bytes of the modulus buffer, since only the sizes matter
  // here.
  root.KeyData.pExponent = modulus.data();
  std::vector<uint8_t> image(kRootImageSize, 0xFF);
  // The first place for an entry, right after the signature and the count.
  uint32_t offset = 20;
  EXPECT_EQ(Cert_Write_Words(image.data(), offset, root), 0);
  EXPECT_EQ(offset, 20u + 2048u);  // 2,047 bytes and one of padding
  // The second entry would end at 2,068 + 2,048 = 4,116, past the 4,096 bytes. A refusal must
  // change neither the offset nor the image, which the next two checks confirm.
  EXPECT_EQ(Cert_Write_Words(image.data(), offset, root), -1);
  EXPECT_EQ(offset, 2068u);
  EXPECT_EQ(image[2068], 0xFF);
}
