// Start-up and shut-down (startup.h).
#include "app/startup.h"

#include <algorithm>
#include <vector>

#include "app/app_state.h"
#include "app/heap_setup.h"
#include "app/main_callback.h"
#include "app/main_window.h"
#include "app/screen_size.h"
#include "app/vehicle/settings_tree.h"
#include "app/vehicle/settings_version.h"
#include "app/vehicle/vehicle_lists.h"
#include "app/vehicle/vehicle_load.h"
#include "commands/module_roads.h"
#include "events/sql_access.h"
#include "foundation/number_reader.h"
#include "foundation/packed_date.h"
#include "foundation/program_folders.h"
#include "foundation/text_file.h"
#include "link/corvan_commands.h"
#include "link/module_identity.h"
#include "link/reflash_stream.h"
#include "platform/sys/clock.h"
#include "platform/sys/folders.h"
#include "platform/sys/identity.h"
#include "platform/sys/message_box.h"
#include "security/cert_pem.h"
#include "security/reflash_files.h"
#include "settings/files/file_reopen.h"
#include "settings/access_settings.h"
#include "settings/feature_flags.h"
#include "settings/limit_table.h"
#include "settings/new_hold.h"
#include "settings/operator_lists.h"
#include "settings/option_flags.h"
#include "settings/pc_identity.h"
#include "settings/scaling_state.h"
#include "settings/tess_settings.h"
#include "settings/throttle_thresholds.h"
#include "settings/validate.h"
#include "screens/can/can_decode.h"
#include "screens/shutdown/engine_monitors.h"
#include "screens/shutdown/id_table.h"
#include "settings/ardo_settings.h"

std::string gScrnSizePath;
std::string gRecentFileListPath;
std::string gProgFwFilePath;
std::string gCorvanG3FwFile;

namespace {

// Every line of a text file, element 0 unused; empty when it cannot be read.
std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines(1);
  const int f = File_FreeNumber();
  if (!File_Open(f, path, FileMode_Input)) {
    File_Close(f);
    File_ClearError();
    return lines;
  }
  std::string line;
  while (!File_Eof(f) && TextFile_ReadLine(f, line)) lines.push_back(line);
  File_Close(f);
  return lines;
}

std::string FirstLine(const std::string& path) {
  const std::vector<std::string> lines = ReadLines(path);
  return lines.size() > 1 ? lines[1] : "";
}

// Writes one line to path (created or replaced); a failure is silent. A
// file not found at start-up goes into the data folder, made if missing.
void WriteStateLine(std::string& path, const char* fileName, const std::string& line) {
  if (path.empty()) {
    Sys_MakeFolders(Sys_NativePath(gDataFolder));
    path = gDataFolder + "\\" + fileName;
  }
  const int f = File_FreeNumber();
  if (File_Open(f, path, FileMode_Output)) TextFile_WriteLine(f, line);
  File_Close(f);
  File_ClearError();
}

// The files read while the splash waits (StartUp_SplashAndReadFiles), on
// the window's thread as the wait begins: each box the reading tells is
// kept and shown once the splash has gone. Every box of that reading only
// tells (its one button is OK), so keeping it changes no answer.
std::vector<MsgBoxRecord> gStartUpKeptBoxes;
bool gStartUpFilesRead = false;
// The main window built in the splash's wait, after the files, hidden and
// without its handler (0 when not built there): the main-window loop's
// first pass shows it instead of building one.
UiHandle gStartUpBuiltMainDlg = 0;

int StartUp_KeepBox(const std::string& text, const std::string& title, unsigned flags) {
  gStartUpKeptBoxes.push_back({text, title, flags});
  return MsgBox_IdOk;
}

void StartUp_ReadFiles(int32_t desktopHeightPx) {
  // The certificate code's buffers and tables, before anything of it runs.
  X509_Init();
  StartUp_LoadFirmwareFiles();
  StartUp_ReadStateFiles(desktopHeightPx);
  StartUp_LoadVehicleLists();
}

void StartUp_SplashWait(bool waitBegins) {
  if (!waitBegins || gStartUpFilesRead) return;
  gStartUpFilesRead = true;
  gStartUpKeptBoxes.clear();
  const MsgBoxHandler shower = Msg_Handler();
  Msg_SetHandler(StartUp_KeepBox);
  StartUp_ReadFiles(Ui_ScreenHeight());
  Msg_SetHandler(shower);
  // The main window's build only makes its controls, menu and fonts, and
  // its pages set up their own controls: nothing of it reaches the screen,
  // the programmer or a box until it is shown. Its handler, which starts
  // the window's work at its first message, is set at the show.
  ScreenSize_ApplyCap();
  gStartUpBuiltMainDlg = MainWindow_Build();
  // Painted once off the screen, with the first tab's page its start shows:
  // what a first paint costs (fonts, glyphs, the style's pictures, layouts)
  // is paid here, inside the wait, not after the splash.
  Ui_PaintOffScreen(gStartUpBuiltMainDlg);
  Ui_PaintOffScreen(MainPageDlg[1][1]);
}

}  // namespace

void StartUp_SetStartValues() {
  gStartUpBuiltMainDlg = 0;
  gCorvanHighSpeed = 0;
  gCorvanG3 = 0;
  gStartFolder = Sys_CurrentFolder();
  AppState_Reset();
  gEatTruncateShiftPoints = 1;
  gGen2Product = 1;
  gPi = 3.14159265359L;
  gIdlePanelLayout = 1;
  gInputFullScale = 5.0L;
  OperatorLists_Size();
  EcmIdTable_Init();
  IdTable_Init(gIdNames, gIdCount);
  gJ1939MonitorRun = 0;
  gDuneValeStoreChecked = gDuneValeStorePending = 0;
  gArdo_G25DuneValeFuelMilage = gArdo_G25DuneValeCurrentIdleTime = 0;
  gMainTabIndex = 1;
  gMainTabCount = kMainTabs;
  gProducts = kProductsAtStartUp;
  gExtDataStructNo = 0;
  NewHold_Clear();
  Input_Curve_Forget();
  SettingsFile_ForgetOpened();
  CanDecode_ForgetWorkingCopies();
  Pf_SetStartUpDefaults();
  IoOptions_SetDefaults();
  gIrRfZoneCount = gPfIrRf_IRRFReceiver6SpeedCapable != 0 ? 6 : 4;
  gAccNew.AccelCalDate = " ";
  gAccessCardListPending = 0;
  gPasswordListPending = 0;
  gChecklistListPending = 0;
  Speed_Scale_Init();
  Limits_Init(0);
  ProgramFolders_Set();
  gLastSettingsPath.clear();
  VehLists_Reset();
  gVehMgmtSel = VehMgmtSelection{};
  SetngsVers_Reset();
  gListProgressMinBlocks = 28;
  gReflashLines.assign(1, "");
  gReflashLineCount = 0;
  gProgFwLines.assign(1, "");
  gProgFwLineCount = 0;
}

void StartUp_RecordPcIdentity() {
  SysMacAddress mac{};
  const bool hasMac = Sys_MacAddress(mac);
  SysTime today;
  Sys_LocalTime(today);
  PcIdentity_Record(Sys_UserName(), Sys_ComputerName(), mac, hasMac, Date_Pack16_FromRec(today));
}

void StartUp_LoadFirmwareFiles() {
  // Both programmer files are opened and their seals checked as they are
  // loaded: the Gen 2 file keeps its data lines only, and only when it
  // opened; the G3 file keeps every line with its opening result, so the
  // update and the re-flash screen can refuse it and say why.
  gProgFwFilePath = Sys_SearchPath(gDataSearch, "CorvanCode_6xx_Encr.txt");
  gCorvanG3FwFile = Sys_SearchPath(gCorvanG3ReflashSearch, "Corvan_G3_Code_6xx.txt");
  ReflashFiles_LoadProgrammerFiles();
}

int32_t StartUp_ScreenSizeFromLine(const std::string& line) {
  const int32_t n = Number_Read32(line);
  return n < 1 || n > 8 ? 3 : n;
}

void StartUp_ReadStateFiles(int32_t desktopHeightPx) {
  gRecentFileListPath = Sys_SearchPath(gDataSearch, RecentFileFile);
  if (!gRecentFileListPath.empty()) gLastSettingsPath = FirstLine(gRecentFileListPath);
  gScrnSizePath = Sys_SearchPath(gDataSearch, ScreenSizeFile);
  gScreenSize = StartUp_ScreenSizeFromLine(gScrnSizePath.empty() ? "" : FirstLine(gScrnSizePath));
  gScreenSizeMax = ScreenSize_ClassFromHeight(desktopHeightPx);
}

void StartUp_LoadVehicleLists() {
  ImportAll_RecoverSwap();
  gVersFilePath = VehLists_Load(gVersFilePath, gVehiclesFolder, gEcmsFolder);
  SetngsFiles_BuildNames(gGroupCount, gEcmsFolder);
}

void StartUp_MainWindowLoop() {
  gMainWindowRebuilt = 0;
  do {
    gMainWindowRebuilt = gRebuildMainWindow;
    gRebuildMainWindow = 0;
    UiHandle dlg = gStartUpBuiltMainDlg;
    gStartUpBuiltMainDlg = 0;
    if (dlg == 0 || !Ui_DialogAlive(dlg)) {
      ScreenSize_ApplyCap();
      dlg = MainWindow_Build();
    }
    Ui_SetHandler(dlg, Main_Callback);
    Ui_DialogModal(dlg);
  } while (gRebuildMainWindow != 0);
}

void StartUp_Exit() {
  WriteStateLine(gScrnSizePath, ScreenSizeFile, (gScreenSize >= 0 ? " " : "") + std::to_string(gScreenSize));
  if (gFtHandle != 0) FT_Close(gFtHandle);
  gFtHandle = 0;
  WriteStateLine(gRecentFileListPath, RecentFileFile, gLastSettingsPath);
  VersFile_Write();
  // The event database's connection, opened by its login, stays open until
  // the program ends.
  if (gDbConnected != 0) Sql_Disconnect(gDbHandles);
  gDbConnected = 0;
}

void StartUp_SplashAndReadFiles() {
  gStartUpFilesRead = false;
  gStartUpBuiltMainDlg = 0;
  Splash_SetWaitHook(StartUp_SplashWait);
  Splash_Screen(0);
  Splash_SetWaitHook(nullptr);
  if (!gStartUpFilesRead) {
    // The splash did not wait (it could not be shown): the files are read now.
    StartUp_ReadFiles(Ui_ScreenHeight());
    return;
  }
  std::vector<MsgBoxRecord> kept;
  kept.swap(gStartUpKeptBoxes);
  for (const MsgBoxRecord& box : kept) Msg_Box(box.text, box.title, box.flags);
}

namespace {

// The heap keeps what the start-up frees (app/heap_setup.h) until the main
// window's first frame, which that memory builds, is on the screen; then
// it gives back as by default. Asked every 20 ms, for at most 10 s.
void StartUp_HeapDoneAfterFirstFrame(intptr_t tries) {
  if (tries < 500 && !Ui_DialogPainted(gMainDlg)) {
    Ui_CallLater(20, StartUp_HeapDoneAfterFirstFrame, tries + 1);
    return;
  }
  Heap_StartUpDone();
}

}  // namespace

int WinMain() {
  StartUp_SetStartValues();
  StartUp_RecordPcIdentity();
  StartUp_SplashAndReadFiles();
  Ui_CallLater(0, StartUp_HeapDoneAfterFirstFrame, 0);
  StartUp_MainWindowLoop();
  StartUp_Exit();
  return 0;
}
