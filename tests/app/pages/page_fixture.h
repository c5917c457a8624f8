// Fixture for the main-window page tests: the decoder fixture's clean
// settings and simulator, the toolkit in test mode, the shell's start
// values, and the main window built with its page table.
//
// ReadModule fills the Current records the way READ does: the module's
// identification through the simulator, then a read of the group's block
// and the group's own decoder. Host runs the main window modally with a
// small handler that shows the selected tab's page, so that the harness can
// act on the pages. Shot saves a PNG of a page into $CORVAN_SHOTS.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/app_state.h"
#include "app/main_window.h"
#include "app/pages/page_decl.h"
#include "app/pages/page_table.h"
#include "link/decode_fixture.h"
#include "platform/ui/ui_test_harness.h"

class PageTest : public DecodeTest {
 protected:
  void SetUp() override {
    UiTest_Begin();
    DecodeTest::SetUp();
    AppState_Reset();
  }
  void TearDown() override {
    UiTest_End();
    DecodeTest::TearDown();
    AppState_Reset();
  }

  // Identification of profile, then block 0 of address, decoded by decode.
  void ReadModule(const std::string& profile, uint8_t address, void (*decode)(LinkBuf&)) {
    Start(profile);
    EcmIdTable_Init();
    Open();
    ASSERT_EQ(Ecm_ReadIdentity(true), IdentResult::Identified) << profile;
    gReqId = address;
    gReqIdSub = 0;
    gReqCmd = Cmd_ReadBlock.cmd;
    gReqCmdSub = Cmd_ReadBlock.cmdSub;
    gReqLen = 1;
    gReqDat1 = gReqDat2 = 0;
    Corvan_Transact(gFtHandle, gReqId, gReqIdSub, gReqCmd, gReqCmdSub, gReqLen, gReqDat1, gReqDat2, gReqOk);
    ASSERT_TRUE(Corvan_ReplyAccepted(Cmd_ReadBlock.cmd)) << profile;
    decode(gRxBuf);
    Msg_ResetRecorder();
  }

  // The main window as start-up builds it (every page hidden, tab 1
  // selected), not yet shown.
  static UiHandle BuildMainWindow() {
    UiHandle dlg = MainWindow_Build();
    EXPECT_NE(dlg, 0);
    return dlg;
  }

  // Runs the main window modally; the last step must close it.
  static void Host(std::vector<std::function<void()>> steps) {
    UiHandle dlg = BuildMainWindow();
    Ui_SetHandler(dlg, HostCallback);
    for (auto& s : steps) UiTest_Then(std::move(s));
    UiTest_Then([] { UiTest_CloseBox(); });
    Ui_DialogModal(dlg);
    EXPECT_TRUE(UiTest_Failures().empty()) << (UiTest_Failures().empty() ? "" : UiTest_Failures()[0]);
  }

  // Selects tab (1..7) as a click on its header does.
  static void SelectTab(int tab) { UiTest_SelectTab(IDC_TAB_Main, tab - 1); }

  static UiHandle Page(int tab, int variant) { return MainPageDlg[tab][variant]; }

  // Saves a PNG of a page when CORVAN_SHOTS names a folder.
  static void Shot(UiHandle page, const std::string& name) {
    const char* dir = std::getenv("CORVAN_SHOTS");
    if (!dir || !*dir) return;
    std::filesystem::create_directories(dir);
    const std::string path = (std::filesystem::path(dir) / (name + ".png")).string();
    EXPECT_TRUE(UiTest_Screenshot(page, path)) << path;
  }

  // Puts a control of the right kind under every id of a field column on
  // a stand-in page (a page whose builder comes later), plus extra
  // controls, laid out on a grid: the fillers can then be seen at work.
  static void AddColumnControls(UiHandle page, const PageDecl& d, const std::vector<UiControl>& extra) {
    int n = 0;
    auto add = [&](int id, UiKind kind, uint32_t style) {
      if (id == 0) return;
      Ui_AddControl(page, UiControl{id, kind, style, "", 5 + (n % 8) * 68, 5 + (n / 8) * 16, 60, 13});
      ++n;
    };
    for (PageSide side : {PageSide_Cur, PageSide_New}) {
      bool firstOption = true;
      for (size_t i = 0; i < d.FieldCount; ++i) {
        const PageField& f = d.Fields[i];
        const int id = Page_FieldId(f, side);
        switch (f.Kind) {
          case PageF_Flag: add(id, UiKind_CheckBox, 0); break;
          case PageF_Option:
            add(id, UiKind_Radio, firstOption ? uint32_t{UiS_Group} : 0u);
            firstOption = false;
            break;
          default: add(id, UiKind_Edit, side == PageSide_Cur ? kPageS_CurBox : kPageS_NewBox); break;
        }
      }
    }
    for (UiControl c : extra) {
      c.x = 5 + (n % 8) * 68;
      c.y = 5 + (n / 8) * 16;
      Ui_AddControl(page, c);
      ++n;
    }
  }

  // The pages that are visible, as (tab, variant) pairs.
  static std::vector<std::pair<int, int>> VisiblePages() {
    std::vector<std::pair<int, int>> v;
    for (int t = 1; t <= kMainTabs; ++t)
      for (int k = 1; k <= kMainPageVariants; ++k)
        if (MainPageDlg[t][k] && Ui_DialogShown(MainPageDlg[t][k])) v.emplace_back(t, k);
    return v;
  }

 private:
  // Shows page 1 when the window opens and the selected tab's page after a
  // tab change; Esc and the close box end the window.
  static intptr_t HostCallback(UiHandle dlg, const UiEvent& ev) {
    if (ev.msg == UiMsg_Init) {
      MainTabs_ShowTabPage(gMainTabIndex);
    } else if (ev.msg == UiMsg_Notify && ev.id == IDC_TAB_Main) {
      if (ev.code == UiNotify_TabSelChanging) MainTabs_HideTab(gMainTabIndex);
      if (ev.code == UiNotify_TabSelChange) {
        gMainTabIndex = static_cast<int32_t>(ev.wParam) + 1;
        MainTabs_ShowTabPage(gMainTabIndex);
      }
    } else if (ev.msg == UiMsg_Command && ev.id == 2) {
      Ui_EndDialog(dlg, 0);
    }
    return 0;
  }
};
