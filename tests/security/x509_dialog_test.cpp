// The certificate screen against the simulated BigQuill: the download of an
// imported corpus frame by frame, the read-back listing, the trace view and
// its dump file, and the failures of both transfers.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/screen_size.h"
#include "foundation/program_folders.h"
#include "link/module_identity.h"
#include "platform/sys/message_box.h"
#include "platform/ui/ui_test_harness.h"
#include "screens/telematics/x509_dialog.h"
#include "security/cert_image.h"
#include "security/cert_test_support.h"
#include "security/cert_trace.h"
#include "sim/sim.h"
#include "support/state_reset.h"

namespace {

using Bytes = std::vector<uint8_t>;

class X509Screen : public CertTest {
 protected:
  void SetUp() override {
    CertTest::SetUp();
    UiTest_Begin();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    UiTest_SetShotName(std::string(info->test_suite_name()) + "." + info->name());
    const DialogFontChoice font = ScreenSize_DialogFont(3);
    Ui_SetDialogFont(font.Face, font.Points);
    int32_t base = font.Points;
    Font_Sizes_By_ScreenSize(base);
    keptData_ = gDataFolder;
    gStartFolder = start.path;
    gDataFolder = data.path;
    Start("bigquill");
  }
  void TearDown() override {
    Sim_Stop();
    UiTest_End();
    gDataFolder = keptData_;
    CertTest::TearDown();
  }

  // The simulator with the module of the profile, and the link and the
  // identification as at start-up.
  static void Start(const std::string& profile) {
    ASSERT_TRUE(Sim_Start(profile + ":gen2-115k"));
    Link_ResetState();
    TestState_ResetIdentification();
  }
  // Runs the dialog with the steps; Exit closes it after the last.
  static void Run(std::vector<std::function<void()>> steps) {
    for (auto& s : steps) UiTest_Then(std::move(s));
    UiTest_Then([] { UiTest_Click(IDC_X509_Exit); });
    EXPECT_EQ(X509_Dialog(0), 0);
    EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
  }
  // Queues the corpus files for the import's file dialog, copied into a
  // folder of their own.
  void QueueCorpus(const std::vector<std::string>& names) {
    const std::string folder = files.path + "/" + std::to_string(++folders_);
    std::filesystem::create_directories(folder);
    std::vector<std::string> paths;
    for (size_t i = 0; i < names.size(); ++i) {
      paths.push_back(folder + "/" + std::to_string(i + 1) + "_" + names[i] + ".der");
      WriteBytes(paths.back(), ReadBytes(Corpus(names[i]).der));
    }
    UiTest_QueueFiles(paths);
  }
  // The certificate frames the module received (address 0xBF, CmdSub 0x7E).
  static std::vector<Bytes> CertFrames() {
    std::vector<Bytes> out;
    for (const Bytes& f : Sim_Received())
      if (f.size() > 4 && f[0] == 0xBF && f[3] == 0x7E) out.push_back(f);
    return out;
  }
  static std::vector<std::string> Texts() {
    std::vector<std::string> out;
    for (const auto& m : Msg_Recorded()) out.push_back(m.text);
    return out;
  }
  static std::vector<std::string> ListLines(int id) {
    std::vector<std::string> out;
    for (int i = 0; i < Ui_ListCount(Ui_ActiveDialog(), id); ++i) out.push_back(Ui_ListText(Ui_ActiveDialog(), id, i));
    return out;
  }
  // The exchanges of the identification before a transfer.
  static int IdentificationExchanges() {
    const int before = Sim_ExchangeCount();
    Ecm_IdentifyAgain(0);
    const int n = Sim_ExchangeCount() - before;
    Sim_ClearReceived();
    return n;
  }
  // An area of count entries, each a copy of the one P-256 entry of an
  // import of ec256_sha256 (108 bytes).
  Bytes AreaOf(uint32_t stated, int entries) {
    Run({[this] {
      QueueCorpus({"ec256_sha256"});
      UiTest_Click(IDC_X509_Import);
    }});
    Bytes area(gRootCertImage.begin(), gRootCertImage.begin() + kRootImageHeader);
    for (int i = 0; i < 4; ++i) area[16 + i] = static_cast<uint8_t>(stated >> (8 * i));
    for (int i = 0; i < entries; ++i) area.insert(area.end(), gRootCertImage.begin() + 20, gRootCertImage.begin() + 128);
    Msg_ResetRecorder();
    return area;
  }

  TempFolder start, data, files;

 private:
  std::string keptData_;
  int folders_ = 0;
};

size_t CountPrefix(const std::vector<std::string>& lines, const std::string& prefix) {
  size_t n = 0;
  for (const std::string& l : lines) n += l.rfind(prefix, 0) == 0;
  return n;
}

// Download is refused until an import of this opening; an import of the
// corpus then sends 2 controls, 35 blocks and the leave frame, and the
// module's area is the image; the bar goes 2 s later.
TEST_F(X509Screen, DownloadSendsTheImportedImageWhole) {
  REQUIRE_OPENSSL();
  Run({[this] {
    QueueCorpus({"rsa2048_sha256", "ec256_sha256", "rsa1024_sha1_short", "ec256_sha384", "rsa_v1"});
    UiTest_Click(IDC_X509_Import);
    EXPECT_EQ(UiTest_Text(IDC_X509_ImportCount), "5");
  }});
  ASSERT_EQ(gX509ImportCount, 5u);
  Msg_ResetRecorder();
  Run({[] { UiTest_Click(IDC_X509_Download); }});
  EXPECT_EQ(Texts(), std::vector<std::string>{"1 or more x509 certificates have to be imported before download"});
  EXPECT_EQ(Msg_Recorded()[0].title, "Download Error");
  EXPECT_TRUE(CertFrames().empty());

  Msg_ResetRecorder();
  Sim_ClearReceived();
  Run({[this] {
         QueueCorpus({"rsa2048_sha256", "ec256_sha256", "rsa1024_sha1_short", "ec256_sha384", "rsa_v1"});
         UiTest_Click(IDC_X509_Import);
         Msg_ResetRecorder();
         UiTest_Click(IDC_X509_Download);
         EXPECT_TRUE(UiTest_Shown(IDC_X509_Progress));
         EXPECT_EQ(Ui_ProgressPos(Ui_ActiveDialog(), IDC_X509_Progress), 36);
       },
       [] {
         UiTest_AdvanceMs(1999);
         EXPECT_TRUE(UiTest_Shown(IDC_X509_Progress));
         UiTest_AdvanceMs(1);
         EXPECT_FALSE(UiTest_Shown(IDC_X509_Progress));
       }});
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Are you Sure you want to download new X509 Certificates",
                                               "BigQuill Entered x509 Download mode, Chip ID = 1234",
                                               kX509DownloadDone}));
  const std::vector<Bytes> frames = CertFrames();
  ASSERT_EQ(frames.size(), 38u);
  EXPECT_EQ(frames[0], (Bytes{0xBF, 0, 0xF0, 0x7E, 3, 0, 0, 1}));
  EXPECT_EQ(frames[1], (Bytes{0xBF, 0, 0xF0, 0x7E, 3, 0, 0, 2}));
  for (int k = 1; k <= 35; ++k) {
    const Bytes& f = frames[static_cast<size_t>(k + 1)];
    const int offset = k == 35 ? 4080 : (k - 1) * 120, n = k == 35 ? 16 : 120;
    ASSERT_EQ(f.size(), static_cast<size_t>(8 + n)) << k;
    EXPECT_EQ(Bytes(f.begin(), f.begin() + 8), (Bytes{0xBF, 0, 0xF0, 0x7E, static_cast<uint8_t>(3 + n),
                                                      static_cast<uint8_t>(offset), static_cast<uint8_t>(offset >> 8),
                                                      static_cast<uint8_t>(n)}))
        << k;
  }
  EXPECT_EQ(frames[37], (Bytes{0xBF, 0, 0xF0, 0x7E, 3, 0xFF, 0xFF, 0}));
  EXPECT_EQ(Sim_CertArea(), Bytes(gRootCertImage.begin(), gRootCertImage.begin() + kRootImageSize));
  EXPECT_FALSE(Sim_CertDownloadMode());
}

// The download stops at the first frame the module does not take, leaves
// download mode and says it failed; a module without certificates is told.
TEST_F(X509Screen, DownloadStopsAtTheFirstFailure) {
  REQUIRE_OPENSSL();
  struct Case {
    const char* name;
    std::function<void(int firstBlock)> fault;  // the exchange of block 1, counted from now
    size_t blocksSent;                          // blocks that reached the module
    bool entered, leaves;
  };
  const std::vector<Case> cases = {
      {"mode refused", [](int) { Sim_SetCertRefusal(true); }, 0, false, true},
      {"control 2 silent", [](int b) { Sim_InjectFault(SimFault_Silence, b - 1, 3); }, 0, false, true},
      {"block 5 refused", [](int b) { Sim_InjectFault(SimFault_ReplyCode, b + 4, 1, 0x14); }, 5, true, true},
      {"block 9 silent", [](int b) { Sim_InjectFault(SimFault_Silence, b + 8, 3); }, 9, true, true},
      {"unplugged at block 3", [](int b) { Sim_InjectFault(SimFault_Unplugged, b + 2); }, 3, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start("bigquill");
    Sim_SetCertChipId(0x0E07);
    const int firstBlock = IdentificationExchanges() + 3;
    Msg_ResetRecorder();
    Run({[this, &c, firstBlock] {
      QueueCorpus({"ec256_sha256"});
      UiTest_Click(IDC_X509_Import);
      Msg_ResetRecorder();
      Sim_ClearReceived();
      c.fault(firstBlock);  // the import sent nothing
      UiTest_Click(IDC_X509_Download);
    }});
    const std::vector<Bytes> frames = CertFrames();
    std::set<int> blocks;  // offsets (a block met by silence goes three times)
    for (const Bytes& f : frames)
      if (f[4] != 3) blocks.insert(f[5] | f[6] << 8);
    EXPECT_EQ(blocks.size(), c.blocksSent);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back() == (Bytes{0xBF, 0, 0xF0, 0x7E, 3, 0xFF, 0xFF, 0}), c.leaves) << "leaves download mode";
    ASSERT_FALSE(Msg_Recorded().empty());
    const std::string last = Msg_Recorded().back().text;
    const std::string want = c.entered ? kX509DownloadFailed : "BigQuill was not able to enter x509 Download mode";
    EXPECT_EQ(last.substr(0, want.size()), want);
    if (std::string(c.name) == "mode refused") {
      EXPECT_EQ(last, "BigQuill was not able to enter x509 Download mode0E07");
    }
    EXPECT_EQ(Msg_Recorded().back().flags & MsgBox_IconMask, MsgBox_IconError);
    EXPECT_EQ(CountPrefix(Texts(), "BigQuill Entered"), c.entered ? 1u : 0u);
    EXPECT_EQ(CountPrefix(Texts(), "x509 Certificates Downloaded"), 0u);
  }

  Start("ardo-gen2");
  Msg_ResetRecorder();
  Run({[this] {
    QueueCorpus({"ec256_sha256"});
    UiTest_Click(IDC_X509_Import);
    Msg_ResetRecorder();
    UiTest_Click(IDC_X509_Download);
  }});
  EXPECT_EQ(Msg_Recorded().back().text, "This ECM does not support x509 Security Certificates ");
  EXPECT_TRUE(CertFrames().empty());
}

// Read Certs lists at most ten entries under five heading lines and shows
// the count the module states; the trace gets its lines and the hex dump.
TEST_F(X509Screen, ReadCertsListsTheModulesEntries) {
  REQUIRE_OPENSSL();
  struct Case {
    uint32_t stated;
    int entries;
    size_t listed;
  };
  for (const Case c : {Case{25, 25, 10}, Case{3, 3, 3}, Case{0, 0, 0}}) {
    SCOPED_TRACE(c.stated);
    Start("bigquill");
    Sim_SetCertArea(AreaOf(c.stated, c.entries));
    Sim_ClearReceived();
    Run({[c] {
      UiTest_Click(IDC_X509_ReadCerts);
      EXPECT_EQ(UiTest_Text(IDC_X509_ModuleCount), std::to_string(c.stated));
      const std::vector<std::string> list = ListLines(IDC_X509_ModuleList);
      ASSERT_GE(list.size(), 5u);
      EXPECT_EQ(list[0], "\t Stored x509 Certificates");
      EXPECT_EQ(list[3], "Flash Header: 11F112F213F314F415F516F617F718F8");
      EXPECT_EQ(list[4], " ");
      EXPECT_EQ(CountPrefix(list, "*    \t\t\tCERTIFICATE: "), c.listed);
      if (c.listed == 0) {
        EXPECT_EQ(list.size(), 5u);
      }
      const std::vector<std::string> trace = ListLines(IDC_X509_TraceList);
      EXPECT_EQ(CountPrefix(trace, "\tHash Name: "), 1u);
      EXPECT_EQ(CountPrefix(trace, "\t\t\t\t*          CERTIFICATE READ BUFFER HEX DUMP"), c.listed ? 1u : 0u);
    }});
    EXPECT_EQ(Texts(), std::vector<std::string>{"BigQuill Entered x509 Upload mode, Chip ID = 1234"});
    const std::vector<Bytes> frames = CertFrames();
    ASSERT_EQ(frames.size(), 37u);
    EXPECT_EQ(frames[0], (Bytes{0xBF, 0, 0x0F, 0x7E, 3, 0, 0, 0}));
    EXPECT_EQ(frames[1], (Bytes{0xBF, 0, 0x0F, 0x7E, 3, 0, 0, 1}));
    EXPECT_EQ(frames[2], (Bytes{0xBF, 0, 0x0F, 0x7E, 3, 0, 0, 0x78}));
    EXPECT_EQ(frames[36], (Bytes{0xBF, 0, 0x0F, 0x7E, 3, 0xF0, 0x0F, 0x10}));
  }
}

// A read-back that fails stops with one message and lists nothing.
TEST_F(X509Screen, ReadCertsStopsAtTheFirstFailure) {
  REQUIRE_OPENSSL();
  struct Case {
    const char* name;
    std::function<void(int firstBlock)> fault;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"mode refused", [](int) { Sim_SetCertRefusal(true); }, "BigQuill was not able to enter x509 Upload mode1234"},
      {"block 4 silent", [](int b) { Sim_InjectFault(SimFault_Silence, b + 3, 3); },
       "BigQuill was not able to enter x509 Upload mode"},
      {"block 7 cut short", [](int b) { Sim_InjectFault(SimFault_ShortReply, b + 6, 3); },
       "BigQuill was not able to enter x509 Upload mode"},
      {"block 2 refused", [](int b) { Sim_InjectFault(SimFault_ReplyCode, b + 1, 1, 0x80); },
       "BigQuill was not able to enter x509 Upload mode"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start("bigquill");
    Sim_SetCertArea(AreaOf(3, 3));
    const int firstBlock = IdentificationExchanges() + 3;
    c.fault(firstBlock);
    Run({[] {
      UiTest_Click(IDC_X509_ReadCerts);
      EXPECT_EQ(Ui_ListCount(Ui_ActiveDialog(), IDC_X509_ModuleList), 0);
      EXPECT_EQ(UiTest_Text(IDC_X509_ModuleCount), "0");
    }});
    ASSERT_FALSE(Msg_Recorded().empty());
    EXPECT_EQ(Msg_Recorded().back().text, c.message);
    EXPECT_EQ(CountPrefix(Texts(), "BigQuill was not able"), 1u);
  }
}

// The trace view and its dump file: three heading lines and one line per
// trace line with four blanks; the data folder when the start folder cannot
// take it; Clear Screen empties the trace at the next Show Trace.
TEST_F(X509Screen, HideSavesTheTrace) {
  REQUIRE_OPENSSL();
  auto dumpLines = [](const std::string& folder) {
    Bytes b = ReadBytes(folder + "/x509_TraceDump.txt");
    std::vector<std::string> lines;
    std::string text(b.begin(), b.end());
    for (size_t at = 0, end; at < text.size(); at = end + 2) {
      end = text.find("\r\n", at);
      if (end == std::string::npos) end = text.size();
      lines.push_back(text.substr(at, end - at));
    }
    return lines;
  };
  std::vector<std::string> trace;
  Run({[this] {
         QueueCorpus({"ec256_sha256"});
         UiTest_Click(IDC_X509_Import);
         UiTest_Click(IDC_X509_ShowTrace);
       },
       [this, &trace] {
         EXPECT_TRUE(UiTest_Shown(IDC_X509_TraceList));
         EXPECT_FALSE(UiTest_Shown(IDC_X509_ReadCerts));
         EXPECT_FALSE(UiTest_Enabled(IDC_X509_ModuleList));
         trace = ListLines(IDC_X509_TraceList);
         UiTest_Click(IDC_X509_Hide);
         EXPECT_FALSE(UiTest_Shown(IDC_X509_TraceList));
         EXPECT_TRUE(UiTest_Shown(IDC_X509_ReadCerts));
         UiTest_Click(IDC_X509_Clear);
         EXPECT_EQ(Ui_ListCount(Ui_ActiveDialog(), IDC_X509_ImportedList), 0);
         UiTest_Click(IDC_X509_ShowTrace);
         EXPECT_EQ(Ui_ListCount(Ui_ActiveDialog(), IDC_X509_TraceList), 0);
         gStartFolder = start.path + "/gone";
         UiTest_Click(IDC_X509_Hide);
       }});
  ASSERT_GT(trace.size(), 20u);
  std::vector<std::string> want = {std::string(8, '\t') + "x509 Trace Output",
                                   std::string(8, '\t') + "=================", " "};
  for (const std::string& l : trace) want.push_back("    " + l);
  EXPECT_EQ(dumpLines(start.path), want);
  EXPECT_EQ(dumpLines(data.path), std::vector<std::string>(want.begin(), want.begin() + 3));

  gDataFolder = data.path + "/gone";
  Msg_ResetRecorder();
  Run({[] {
    UiTest_Click(IDC_X509_ShowTrace);
    UiTest_Click(IDC_X509_Hide);
    EXPECT_TRUE(UiTest_Shown(IDC_X509_ReadCerts));
  }});
  EXPECT_EQ(Texts(), std::vector<std::string>{"Failure to Save Specified File:  " + data.path + "/gone\\x509_TraceDump.txt"});
}

}  // namespace
