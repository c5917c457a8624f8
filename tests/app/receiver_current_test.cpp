// The receiver page's Current column against the Current record, through
// the real main window: READ shows the receiver's zone aliases and
// priorities with their defaults (zone k for itself when zones 1 to 6 hold
// 0), while the record keeps what the module holds; an Open after that READ
// keeps the zones no file line carries (7 and 8) as the module holds them,
// and COPY and PROGRAM send them back.
#include "main_window_fixture.h"

#include <cstdlib>
#include <filesystem>

#include "app/main_commands.h"
#include "app/main_window.h"
#include "app/main_window_ids.h"
#include "settings/feature_flags.h"
#include "settings/irrf_settings.h"

namespace {

class ReceiverCurrent : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    char tmpl[] = "/tmp/corvan_receiver_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    MainWindowTest::TearDown();
    std::filesystem::remove_all(dir_);
  }
  std::string dir_;
};

// Frame bytes of the six-zone receiver's block 0: a byte per zone.
constexpr int kAliases = 17, kPriorities = 45;

TEST_F(ReceiverCurrent, ThePageShowsDefaultsAndTheRecordAndAnOpenKeepTheModulesZones) {
  Start("receiver-s1-complete:gen2");
  const std::string path = dir_ + "/receiver.txt";
  std::vector<uint8_t> block;
  // Each READ of a receiver pumps the window's messages once: the step
  // after its click runs there.
  auto pumped = [] {};
  Run({[&] {
         Msg_ResetRecorder();
         UiTest_Click(IDC_BUTTON_Read);
       },
       pumped,
       [&] {
         ASSERT_TRUE(Msg_Recorded().empty()) << AllTexts();
         ASSERT_EQ(gPfIrRf_IRRFReceiver6SpeedCapable, 1);
         // A file of the receiver as its profile holds it: zones 1 to 6
         // with aliases and priorities of their own.
         UiTest_Click(IDC_BUTTON_Copy);
         UiTest_QueueFile(path);
         UiTest_Menu(IDM_SaveAs);
         // The module now holds 0 for zones 1 to 6 and values of its own
         // for zones 7 and 8.
         block = Sim_Block(0xA1, 0x00, 0);
         for (int z = 0; z < 6; ++z) block[kAliases - 5 + z] = block[kPriorities - 5 + z] = 0;
         block[kAliases - 5 + 6] = 37;
         block[kAliases - 5 + 7] = 38;
         block[kPriorities - 5 + 6] = 39;
         block[kPriorities - 5 + 7] = 40;
         Sim_SetBlock(0xA1, 0x00, 0, block);
         Msg_ResetRecorder();
         UiTest_Click(IDC_BUTTON_Read);
       },
       pumped,
       [&] {
         ASSERT_TRUE(Msg_Recorded().empty()) << AllTexts();
         // The Current column shows zone k for itself ...
         EXPECT_EQ(Ui_GetText(Main_Page(6), 0x941), "1");
         EXPECT_EQ(Ui_GetText(Main_Page(6), 0x96D), "6");
         // ... and the record holds what the module holds.
         const IrRfReceiverSettings& c = gIrRfCur;
         EXPECT_EQ(c.IRZone1Alias, 0);
         EXPECT_EQ(c.Zone6Priority, 0);
         EXPECT_EQ(c.IRZone7Alias, 37);
         EXPECT_EQ(c.IRZone8Alias, 38);
         EXPECT_EQ(c.Zone7Priority, 39);
         EXPECT_EQ(c.Zone8Priority, 40);
         // The file gives zones 1 to 6; zones 7 and 8, which it has no line
         // for, stay as the READ gave them.
         UiTest_QueueFile(path);
         UiTest_Menu(IDM_Open);
         EXPECT_TRUE(Msg_Recorded().empty()) << AllTexts();
         UiTest_Click(IDC_BUTTON_Copy);
         Msg_ResetRecorder();
         UiTest_Click(IDC_BUTTON_Program);
         EXPECT_TRUE(Msg_Recorded().empty()) << AllTexts();
         const std::vector<uint8_t> now = Sim_Block(0xA1, 0x00, 0);
         EXPECT_EQ(now[kAliases - 5], 1) << "the file's zone 1";
         EXPECT_EQ(now[kAliases - 5 + 6], 37);
         EXPECT_EQ(now[kAliases - 5 + 7], 38);
         EXPECT_EQ(now[kPriorities - 5 + 6], 39);
         EXPECT_EQ(now[kPriorities - 5 + 7], 40);
         UiTest_Click(IDC_BUTTON_Exit);
       }});
}

}  // namespace
