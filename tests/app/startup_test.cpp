// Start-up and shut-down: the start values, the PC identity, the
// programmer firmware files, the state files read at start and written at
// exit, and the screen size they give.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>

#include "app/app_state.h"
#include "app/main_window.h"
#include "app/main_window_ids.h"
#include "app/startup.h"
#include "foundation/program_folders.h"
#include "link/link_state.h"
#include "link/link_transact.h"
#include "link/reflash_stream.h"
#include "platform/sys/clock.h"
#include "platform/sys/folders.h"
#include "platform/sys/identity.h"
#include "platform/sys/message_box.h"
#include "platform/ui/ui_test_harness.h"
#include "settings/feature_flags.h"
#include "settings/module_state.h"
#include "settings/pc_identity.h"
#include "settings/tess_settings.h"
#include "security/cert_pem.h"
#include "security/cert_records.h"
#include "security/reflash_files.h"
#include "sim/sim.h"
#include "support/fw_fixture.h"

namespace {

class StartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/corvan_startup_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    Sys_Folders_SetRoots(dir_ + "/docs", dir_ + "/share", dir_ + "/prog");
    Sys_TestClock_Enable(SysTime{2025, 6, 0, 14, 9, 0, 0, 0});
    Msg_ResetRecorder();
    StartUp_SetStartValues();
  }
  void TearDown() override {
    Sys_Identity_ClearTest();
    Sys_Folders_SetRoots("", "");
    Sys_TestClock_Disable();
    std::filesystem::remove_all(dir_);
    StartUp_SetStartValues();
  }
  // Writes a file under the documents ("docs") or share root, folders made.
  void Write(const std::string& rel, const std::string& text) {
    const std::filesystem::path p(dir_ + "/" + rel);
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  std::string Read(const std::string& rel) {
    std::ifstream in(dir_ + "/" + rel, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  static std::vector<std::string> Texts() {
    std::vector<std::string> t;
    for (const auto& r : Msg_Recorded()) t.push_back(r.text);
    return t;
  }
  std::string dir_;
};

TEST_F(StartUp, StartValues) {
  EXPECT_EQ(gProducts, 0x1FF);
  EXPECT_EQ(gGen2Product, 1);
  EXPECT_EQ(gExtDataStructNo, 0);
  EXPECT_EQ(gMainTabIndex, 1);
  EXPECT_EQ(gMainTabCount, 7);
  EXPECT_EQ(gProgramVersionNo, (6u * 256 + 1) * 256 + 12);
  EXPECT_EQ(gProgVersionText, "06_01_12");
  EXPECT_EQ(gProductBanner, "Corvan Programmer");
  EXPECT_EQ(gSettingsFilePath, "Unsaved File");
  EXPECT_EQ(gPfArdo_ExtendedDataStructureFlag, 2);
  EXPECT_EQ(gPfArdo_T6Truck, 1);
  EXPECT_EQ(gIrRfZoneCount, 6);
  EXPECT_EQ(gEatTruncateShiftPoints, 1);
  EXPECT_EQ(gEcmIdTable[0], 0x6F);
  EXPECT_EQ(gEcmIdTable[16], 0xBE);
  EXPECT_EQ(gEcmReflashSearch,
            "c:\\users\\public\\documents\\Corvan_6xx\\ECM_ReFlash;"
            "c:\\Documents and Settings\\All Users\\Documents\\Corvan_6xx\\ECM_ReFlash");
  EXPECT_EQ(gEcmsFolder, "c:\\users\\public\\documents\\Corvan_6xx\\Vehicles\\ECMs");
  EXPECT_EQ(gStartFolder, Sys_CurrentFolder());
}

TEST_F(StartUp, PcIdentityFromTheSystem) {
  Sys_Identity_SetTest(std::string(40, 'u'), "TRUCKSHOP-PC-0042", SysMacAddress{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E});
  StartUp_RecordPcIdentity();
  const std::array<uint8_t, 6> lsbFirst{0x5E, 0x4D, 0x3C, 0x2B, 0x1A, 0x00};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(gPcIdentity.MacAddress[i], lsbFirst[i]) << i;
    EXPECT_EQ(gArdoAccntbltyNew.MacAddress[i], lsbFirst[i]) << i;
  }
  EXPECT_EQ(gPcMacText, "00-1A-2B-3C-4D-5E");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(gPcIdentity.UserName.data())), std::string(31, 'u'));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(gPcIdentity.ComputerName.data())), "TRUCKSHOP-PC-00");
  EXPECT_EQ(gPcIdentity.RecordDate, (2025 - 2000) * 512 + 6 * 32 + 14);

  // A PC without an address keeps the address all zero.
  Sys_Identity_SetTest("tech", "pc", SysMacAddress{}, false);
  StartUp_RecordPcIdentity();
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(gPcIdentity.MacAddress[i], 0);
  EXPECT_EQ(gPcMacText, "");
}

TEST_F(StartUp, ScreenSizeLines) {
  struct Case {
    const char* line;
    int32_t size;
  };
  const Case cases[] = {{" 3", 3}, {" 7 ", 7}, {"0", 3}, {"9", 3}, {"abc", 3}, {"", 3}, {"2.5", 2}, {"3.5", 4}, {"8", 8}};
  for (const Case& c : cases) EXPECT_EQ(StartUp_ScreenSizeFromLine(c.line), c.size) << c.line;
}

// No state file: size 3, capped by the desktop; at exit the files are made
// in the data folder. A file found in the older folder is written back there.
TEST_F(StartUp, StateFilesAreReadAtStartAndWrittenWhereTheyWereFound) {
  StartUp_ReadStateFiles(700);  // class 2: sizes above 3 are capped
  EXPECT_EQ(gScreenSize, 3);
  EXPECT_EQ(gScreenSizeMax, 2);
  EXPECT_EQ(gLastSettingsPath, "");
  gScreenSize = 5;
  gLastSettingsPath = "/home/tech/truck 12.txt";
  StartUp_Exit();
  EXPECT_EQ(Read("docs/Corvan_6xx/ScrnSize.txt"), " 5\r\n");
  EXPECT_EQ(Read("docs/Corvan_6xx/MostResentFile.txt"), "/home/tech/truck 12.txt\r\n");

  std::filesystem::remove_all(dir_ + "/docs");
  Write("share/Corvan_6xx/ScrnSize.txt", " 7 \r\n");
  Write("share/Corvan_6xx/MostResentFile.txt", "/data/old.txt\r\n");
  StartUp_SetStartValues();
  StartUp_ReadStateFiles(1080);
  EXPECT_EQ(gScreenSize, 7);
  EXPECT_EQ(gScreenSizeMax, 8);
  EXPECT_EQ(gLastSettingsPath, "/data/old.txt");
  gScreenSize = 4;
  StartUp_Exit();
  EXPECT_EQ(Read("share/Corvan_6xx/ScrnSize.txt"), " 4\r\n");
  EXPECT_EQ(Read("share/Corvan_6xx/MostResentFile.txt"), "/data/old.txt\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/docs/Corvan_6xx/ScrnSize.txt"));
}

// The programmer files are loaded through their seals: a sealed file gives
// its plain lines, a file that is not sealed (or was altered) is refused
// with its message and leaves nothing to stream.
TEST_F(StartUp, ProgrammerFirmwareFilesMissingSealedAndRefused) {
  FwFiles fw;
  fw.Begin();  // roots and installation of its own
  StartUp_SetStartValues();
  StartUp_LoadFirmwareFiles();
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         "CorVan is NOT installed in the proper location on your computer. Un-install and then "
                         "re-install at the recommended location. Error = Corvan Re-Flash File Not Found",
                         "No Corvan_G3 Re-Flash File is Installed. Error = File Not Found"}));
  EXPECT_EQ(gReflashLineCount, 0);
  EXPECT_EQ(gProgFwLineCount, 0);

  const PlainFirmware gen2 = Fw_PlainGen2File(6, 6, 1);
  const PlainFirmware g3 = Fw_PlainBlockFile(4, {6, 1, 12});
  fw.PutSealed("", "CorvanCode_6xx_Encr.txt", gen2);
  fw.PutSealedOld("\\CorvanG3_ReFlash", "Corvan_G3_Code_6xx.txt", g3);
  Msg_ResetRecorder();
  StartUp_LoadFirmwareFiles();
  EXPECT_TRUE(Texts().empty());
  EXPECT_NE(gProgFwFilePath, "");
  EXPECT_NE(gCorvanG3FwFile, "");
  EXPECT_EQ(gReflashLineCount, static_cast<int32_t>(gen2.data.size())) << "the records, without the seal lines";
  EXPECT_EQ(gReflashLines[1], gen2.data[0]);
  EXPECT_EQ(gProgFwSealResult, FwFile_Opened);
  EXPECT_EQ(ReflashFile_ParseVersion(), 1) << "the G3 file passes every check";

  // Plain text where a sealed file belongs: refused, nothing kept to stream.
  std::string ten;
  for (int i = 1; i <= 10; ++i) ten += "S1" + std::to_string(i) + "\r\n";
  std::ofstream(gProgFwFilePath, std::ios::binary | std::ios::trunc) << ten;
  Msg_ResetRecorder();
  StartUp_LoadFirmwareFiles();
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0].rfind("Corvan_6xx: File ", 0), 0u) << Texts()[0];
  EXPECT_EQ(gReflashLineCount, 0);
  fw.End();
  Sys_Folders_SetRoots(dir_ + "/docs", dir_ + "/share", dir_ + "/prog");
}

// Work at the start of the splash's wait takes its time from the wait: the
// splash closes 2.5 seconds after it began waiting, or when longer work is
// done.
uint64_t gStartUpSplashWorkMs = 0;

TEST_F(StartUp, SplashStaysUpTwoAndAHalfSecondsWhateverItsWaitsWorkTakes) {
  UiTest_Begin();
  Splash_SetWaitHook([](bool waitBegins) {
    if (waitBegins) Sys_TestClock_AdvanceMs(gStartUpSplashWorkMs);
  });
  // The work's time on the test clock, and the splash's time on the screen.
  const std::pair<uint64_t, uint64_t> cases[] = {{0, 2500}, {800, 2500}, {2500, 2500}, {3100, 3100}};
  for (const auto& [workMs, shownMs] : cases) {
    gStartUpSplashWorkMs = workMs;
    const uint64_t start = Sys_MonotonicMs();
    Splash_Screen(0);
    EXPECT_EQ(Sys_MonotonicMs() - start, shownMs) << "work of " << workMs << " ms";
    EXPECT_EQ(UiTest_ActiveDialog(), 0);
  }
  Splash_SetWaitHook(nullptr);
  UiTest_End();
}

// A box as the start-up showed it: its text, whether a dialog (the
// splash) was still up, and whether it came on the window's thread.
struct StartUpBoxSeen {
  std::string text;
  bool dialogUp;
  bool windowThread;
};
std::vector<StartUpBoxSeen> gStartUpBoxesSeen;
MsgBoxHandler gStartUpHarnessBoxes = nullptr;
std::thread::id gStartUpWindowThread;

int StartUpSeeBox(const std::string& text, const std::string& title, unsigned flags) {
  const bool windowThread = std::this_thread::get_id() == gStartUpWindowThread;
  gStartUpBoxesSeen.push_back({text, windowThread && UiTest_ActiveDialog() != 0, windowThread});
  return windowThread ? gStartUpHarnessBoxes(text, title, flags) : MsgBox_IdOk;
}

// The files are read while the splash waits; what they tell comes once the
// splash has gone, on the window's thread, every box in the order the steps
// tell them one after the other: here a missing Gen 2 file, a G3 file whose
// seal fails and a data folder without the fleet lists.
TEST_F(StartUp, BoxesOfTheFilesReadDuringTheSplashComeAfterItInTheirOrder) {
  FwFiles fw;
  fw.Begin();
  const std::string g3 =
      fw.PutSealedOld("\\CorvanG3_ReFlash", "Corvan_G3_Code_6xx.txt", Fw_PlainBlockFile(4, {6, 1, 12}));
  std::vector<std::string> lines = FwFiles::ReadLines(g3);
  lines[1][4] = lines[1][4] == '0' ? '1' : '0';  // a data line altered: the seal fails
  FwFiles::WriteLines(g3, lines);

  StartUp_SetStartValues();
  StartUp_LoadFirmwareFiles();
  StartUp_ReadStateFiles(1080);
  StartUp_LoadVehicleLists();
  const std::vector<std::string> told = Texts();
  ASSERT_GE(told.size(), 3u);
  EXPECT_EQ(told[0].rfind("CorVan is NOT installed", 0), 0u) << told[0];
  EXPECT_EQ(told[1].rfind("Corvan_G3: File ", 0), 0u) << told[1];

  UiTest_Begin();
  gStartUpHarnessBoxes = Msg_Handler();
  gStartUpWindowThread = std::this_thread::get_id();
  gStartUpBoxesSeen.clear();
  Msg_SetHandler(StartUpSeeBox);
  StartUp_SetStartValues();
  StartUp_SplashAndReadFiles();
  Msg_SetHandler(gStartUpHarnessBoxes);
  UiTest_End();

  std::vector<std::string> seen;
  for (const StartUpBoxSeen& b : gStartUpBoxesSeen) {
    seen.push_back(b.text);
    EXPECT_TRUE(b.windowThread) << b.text;
    EXPECT_FALSE(b.dialogUp) << "shown while the splash was up: " << b.text;
  }
  EXPECT_EQ(seen, told);
  EXPECT_EQ(gReflashLineCount, 0);
  EXPECT_EQ(gProgFwLineCount, static_cast<int32_t>(lines.size())) << "the refused G3 file's lines stay loaded";
  EXPECT_EQ(gScreenSize, 3);
  fw.End();
  Sys_Folders_SetRoots(dir_ + "/docs", dir_ + "/share", dir_ + "/prog");
}

// The certificate code is set up in the splash's wait, before anything
// can import a certificate: its buffers sized, no file of an earlier
// import left in its table.
TEST_F(StartUp, TheCertificateCodeIsSetUpWhileTheSplashWaits) {
  UiTest_Begin();
  StartUp_SetStartValues();
  gCertDerBuf.clear();
  gCertTbsHash.clear();
  gCertFileTable[0] = {7, gCertFileData.data()};
  StartUp_SplashAndReadFiles();
  UiTest_End();
  EXPECT_EQ(gCertDerBuf.size(), 3u);
  EXPECT_EQ(gCertTbsHash.size(), 3u);
  EXPECT_EQ(gCertFileTable[0].u32Length, 0u);
  EXPECT_EQ(gCertFileTable[0].pData, nullptr);
}

// What there was of the main window as each kept box came: the window the
// build made, whether it was on the screen, and the exchanges with the
// programmer so far; and the closed windows kept off the screen (the
// splash's).
struct StartUpMainAtBox {
  UiHandle dlg;
  bool shown, painted;
  int exchanges;
  int windowsKept;
};
std::vector<StartUpMainAtBox> gStartUpMainAtBoxes;

int StartUpNoteMainAtBox(const std::string& text, const std::string& title, unsigned flags) {
  gStartUpMainAtBoxes.push_back(
      {gMainDlg, gMainDlg != 0 && Ui_DialogShown(gMainDlg), gMainDlg != 0 && Ui_DialogPainted(gMainDlg),
       Sim_ExchangeCount(), UiTest_WindowsKeptOffScreen()});
  return gStartUpHarnessBoxes(text, title, flags);
}

// The main window is built while the splash waits, after the files, and
// stays off the screen, silent, until the splash has gone and the boxes of
// the files have been answered: then the main-window loop shows that
// window, not another one, and only then does its handler start talking
// to the programmer. The splash's window, off the screen from the end of
// its wait, is deleted once the main window's first frame is up, so that
// frame does not wait for it.
TEST_F(StartUp, MainWindowIsBuiltInTheSplashsWaitAndShownAfterTheKeptBoxes) {
  // Nothing installed under the fixture's roots: the firmware files'
  // boxes are kept.
  ASSERT_TRUE(Sim_Start("ardo-s2-settings:gen2"));
  Link_ResetState();
  UiTest_Begin();
  StartUp_SetStartValues();
  gStartUpHarnessBoxes = Msg_Handler();
  gStartUpMainAtBoxes.clear();
  Msg_SetHandler(StartUpNoteMainAtBox);
  const uint64_t start = Sys_MonotonicMs();
  StartUp_SplashAndReadFiles();
  EXPECT_EQ(Sys_MonotonicMs() - start, kSplashShowMs) << "the splash's time is unchanged";

  const UiHandle built = gMainDlg;
  ASSERT_NE(built, 0) << "built in the splash's wait";
  EXPECT_FALSE(Ui_DialogShown(built));
  EXPECT_FALSE(Ui_DialogPainted(built));
  EXPECT_EQ(Sim_ExchangeCount(), 0);
  const size_t keptBoxes = gStartUpMainAtBoxes.size();
  ASSERT_GE(keptBoxes, 2u);
  for (const StartUpMainAtBox& b : gStartUpMainAtBoxes) {
    EXPECT_EQ(b.dlg, built);
    EXPECT_FALSE(b.shown);
    EXPECT_FALSE(b.painted);
    EXPECT_EQ(b.exchanges, 0);
    EXPECT_EQ(b.windowsKept, 1) << "the splash off the screen, its window not yet deleted";
  }

  UiTest_Then([built] {
    EXPECT_EQ(UiTest_ActiveDialog(), built) << "the window built in the wait is the one shown";
    EXPECT_TRUE(Ui_DialogPainted(built));
    EXPECT_EQ(UiTest_WindowsKeptOffScreen(), 0) << "the splash's window goes after the main window's first frame";
    EXPECT_GT(Sim_ExchangeCount(), 0) << "the programmer check runs once the window is up";
    UiTest_Click(IDC_BUTTON_Exit);
  });
  StartUp_MainWindowLoop();
  EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
  EXPECT_EQ(UiTest_ActiveDialog(), 0);
  Msg_SetHandler(gStartUpHarnessBoxes);
  UiTest_End();
  Sim_Stop();
  Link_SetVersionLabelSink(nullptr);
}

}  // namespace
