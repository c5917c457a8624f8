// Every file dialog of the program takes the name the user chose as it
// stands: a name that differs only in case from an existing file is a file
// of its own (a save writes it without asking to replace, an open does not
// open the other file), a name with a backslash is that one name (never a
// folder and a file), a name with a double quote is the whole name (never
// the quoted part of it), a name with letters beyond ASCII is that name,
// and nothing else in the folder is replaced.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "main_window_fixture.h"

#include "app/main_window_ids.h"
#include "app/pages/access_page.h"
#include "app/pages/page_table.h"
#include "app/menu_commands.h"
#include "events/event_log_file.h"
#include "foundation/text_file.h"
#include "platform/sys/shell.h"
#include "screens/access/checklist_editor.h"
#include "screens/access/operator_listings.h"
#include "screens/datalog/datalog_file.h"
#include "screens/datalog/log_store.h"
#include "screens/receivers/rf_list_files.h"
#include "security/cert_pem.h"
#include "settings/feature_flags.h"
#include "settings/operator_lists.h"

namespace {

std::vector<std::string> gDialogsShellPaths;
int DialogsShellOpen(const std::string& nativePath) {
  gDialogsShellPaths.push_back(nativePath);
  return 33;
}

// The folder's regular files (names below it) and their contents.
std::map<std::string, std::string> DialogsSnapshot(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    files[std::filesystem::relative(e.path(), dir).string()] = s.str();
  }
  return files;
}

class FileDialogs : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    char tmpl[] = "/tmp/corvan_dialogs_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    Sys_ShellOpen_SetHandler(DialogsShellOpen);
  }
  void TearDown() override {
    Sys_ShellOpen_SetHandler(nullptr);
    gPfTelem_BigQuill = 0;
    MainWindowTest::TearDown();
    std::filesystem::remove_all(dir_);
  }
  std::string dir_;
};

// How a row shows that the name reached the file system as typed.
enum class DialogUse {
  Save,   // writes the file
  Open,   // reads it; a file that is not there is said with "Failure to Open Specified File:  " + name
  Shell,  // hands it to the viewer when it is there
};

struct DialogRow {
  const char* what;
  DialogUse use;
  const char* ext;  // what the dialog's caller accepts
  bool existingOnly = false;  // the dialog itself takes only existing files
  std::function<void()> run;  // shows the dialog (its answer queued) and does its work
  int thenCancelled = 0;      // further dialogs it shows, cancelled (the listing of an import)
};

// An import button of the access-control page (tab 7 of the main window).
std::function<void()> DialogsAccessImport(int button) {
  return [button] {
    UiTest_SelectTab(IDC_TAB_Main, 6);
    Ui_SendCommand(MainPageDlg[7][1], button);
  };
}

}  // namespace

TEST_F(FileDialogs, EveryDialogUsesTheChosenNameAsItStands) {
  std::vector<ChecklistItemRec> checklist(static_cast<size_t>(kChecklistListSize) + 2);
  std::array<CertFileEntry, 6> certs{};
  const std::vector<DialogRow> rows = {
      {"File > Save As", DialogUse::Save, ".txt", false, [] { UiTest_Menu(IDM_SaveAs); }},
      {"the listings' save loop (checklist editor, operator listings, impact export and log, trace console)",
       DialogUse::Save, ".txt", false,
       [] {
         std::string name;
         ListFile_SaveLoop(0, name, [](int f) { TextFile_WriteLine(f, "listing"); });
       }},
      {"data log Save As", DialogUse::Save, ".txt", false, [] { DataLogFile_Save(0, kLogArdo); }},
      {"event log save", DialogUse::Save, ".txt", false,
       [] {
         gPfTelem_BigQuill = 1;
         EvtLog_SaveTextFile(0);
       }},
      {"RF-ID master list save", DialogUse::Save, ".txt", false, [] { RfListFile_Save(0, true); }},
      {"RF-ID main list save", DialogUse::Save, ".txt", false, [] { RfListFile_Save(0, false); }},
      {"File > Open", DialogUse::Open, ".txt", false, [] { UiTest_Menu(IDM_Open); }},
      {"File > Open Speed 1 File", DialogUse::Open, ".txt", false, [] { UiTest_Menu(IDM_OpenSpeed1File); }},
      {"event log open", DialogUse::Open, ".txt", false, [] { EvtLog_OpenTextFile(0); }},
      {"RF-ID master list open", DialogUse::Open, ".txt", false, [] { RfListFile_Open(0, true); }},
      {"data log open", DialogUse::Open, ".txt", false, [] { DataLogFile_Open(0); }},
      {"checklist editor open (the operator list reader)", DialogUse::Open, ".txt", false,
       [&checklist] { Checklist_ReadListFile(0, checklist.data()); }},
      {"certificate files", DialogUse::Open, ".der", true,
       [&certs] { X509_ReadCertFile(0, gCertFileData, certs); }},
      {"Help > pin-out diagrams", DialogUse::Shell, ".pdf", false, [] { Main_OpenDocument(0, IDM_PinoutDiagrams); }},
      {"access page: RFID cards", DialogUse::Open, ".txt", false, DialogsAccessImport(IDC_ACC_LoadCards), 1},
      {"access page: passwords", DialogUse::Open, ".txt", false, DialogsAccessImport(IDC_ACC_LoadPasswords), 1},
      {"access page: checklist", DialogUse::Open, ".txt", false, DialogsAccessImport(IDC_ACC_LoadChecklist), 1},
  };
  struct NameCase {
    const char* what;
    const char* existing;  // the file already there
    const char* answer;    // the name the user chooses
    bool answerExists;     // the chosen file itself is there (to be opened)
  };
  const NameCase names[] = {
      {"differs only in case", "report", "Report", false},
      {"holds a backslash", "a/b", "a\\b", true},
      // Read as a list of quoted names, it would be "d" alone.
      {"holds a double quote", "d", "log \"d\" copy", true},
      {"holds a double quote and is not there", "d", "log \"d\" copy", false},
      {"has letters beyond ASCII", "journal", "journ\xC3\xA9" "e \xE2\x80\x94 \xD0\xB6", true},
  };

  std::vector<std::function<void()>> steps;
  // Settings to save: the module read and copied into New.
  steps.push_back([] {
    UiTest_Click(IDC_BUTTON_Read);
    UiTest_Click(IDC_BUTTON_Copy);
  });
  int n = 0;
  for (const DialogRow& row : rows) {
    for (const NameCase& c : names) {
      if (row.existingOnly && !c.answerExists) continue;
      const std::string folder = dir_ + "/" + std::to_string(++n);
      const std::string existing = folder + "/" + c.existing + row.ext, answer = folder + "/" + c.answer + row.ext;
      auto before = std::make_shared<std::map<std::string, std::string>>();
      auto dialogs = std::make_shared<size_t>();
      steps.push_back([=, &row] {
        std::filesystem::create_directories(std::filesystem::path(existing).parent_path());
        // An open of a chosen file that is there: the file the name would
        // become if converted is left out, so that taking it fails.
        if (c.answerExists && row.use != DialogUse::Save)
          std::ofstream(answer, std::ios::binary) << "chosen\r\n";
        else
          std::ofstream(existing, std::ios::binary) << "old\r\n";
        *before = DialogsSnapshot(folder);
        *dialogs = UiTest_FileDialogs().size();
        Msg_ResetRecorder();
        gDialogsShellPaths.clear();
        if (row.use == DialogUse::Open && std::string(row.ext) == ".der")
          UiTest_QueueFiles({answer});
        else
          UiTest_QueueFile(answer);
        for (int k = 0; k < row.thenCancelled; ++k) UiTest_QueueFileCancel();
        row.run();
      });
      steps.push_back([=, &row] {
        SCOPED_TRACE(std::string(row.what) + ", a name that " + c.what + ": " + AllTexts());
        EXPECT_EQ(UiTest_FileDialogs().size(), *dialogs + 1 + static_cast<size_t>(row.thenCancelled))
            << "one dialog, answered once";
        const auto after = DialogsSnapshot(folder);
        const std::string chosen = std::filesystem::relative(answer, folder).string();
        auto expected = *before;
        for (const auto& r : Msg_Recorded()) EXPECT_NE(r.text, "Replace Existing File ?");
        const auto failed = std::find_if(Msg_Recorded().begin(), Msg_Recorded().end(), [&](const MsgBoxRecord& r) {
          return r.text.rfind("Failure to Open Specified File:  " + answer, 0) == 0;
        });
        switch (row.use) {
          case DialogUse::Save:
            ASSERT_EQ(after.count(chosen), 1u) << "the chosen name is written";
            expected[chosen] = after.at(chosen);
            break;
          case DialogUse::Open:
            EXPECT_EQ(failed != Msg_Recorded().end(), !c.answerExists)
                << "the chosen file is opened, never the other one";
            for (const auto& r : Msg_Recorded())
              if (r.text.rfind("Failure to Open Specified File:  ", 0) == 0)
                EXPECT_EQ(r.text.rfind("Failure to Open Specified File:  " + answer, 0), 0u)
                    << "no other file is tried: " << r.text;
            break;
          case DialogUse::Shell:
            EXPECT_EQ(gDialogsShellPaths, c.answerExists ? std::vector<std::string>{answer} : std::vector<std::string>{})
                << "the viewer gets the chosen file, never the other one";
            break;
        }
        EXPECT_EQ(after, expected) << "nothing else in the folder changed";
      });
    }
  }
  steps.push_back([] { UiTest_Click(IDC_BUTTON_Exit); });
  Run(steps);
}
