// The certificate trace: line form, the trace list and the trace file.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sys/message_box.h"
#include "platform/ui/ui_test_harness.h"
#include "security/cert_test_support.h"
#include "security/cert_trace.h"

namespace {

// Drives the certificate trace against a list control and a trace file, then reads both back to
// check the lines. The trace takes its targets from globals: gX509TraceDlg names the dialog, and
// gStartFolder the folder where X509_TraceFileCreate puts x509_Trace.txt. The UI harness starts
// after the base set-up and ends before the base tear-down. Tests that store a dialog handle set
// it back to 0 at the end, so later traces don't use it.
class CertTrace : public CertTest {
 protected:
  void SetUp() override {
    CertTest::SetUp();
    UiTest_Begin();
  }
  void TearDown() override {
    UiTest_End();
    CertTest::TearDown();
  }
};

}  // namespace

TEST_F(CertTrace, NumbersCarryABlankOrTheirSign) {
  EXPECT_EQ(Cert_Str(0), " 0");
  EXPECT_EQ(Cert_Str(323), " 323");
  EXPECT_EQ(Cert_Str(-12), "-12");
}

TEST_F(CertTrace, LinesReachTheListAndTheFileOnlyWhileTheyExist) {
  static const UiControl kList[] = {{IDC_X509_TraceList, UiKind_List, 0, "", 0, 0, 200, 100}};
  static const UiDialogDef kDlg = {"x509 Certificates", 0, 0, 220, 120, UiD_Popup, nullptr, 0};
  UiHandle dlg = Ui_DialogCreate(0, kDlg, [](UiHandle, const UiEvent&) -> intptr_t { return 0; });
  Ui_AddControls(dlg, kList);

  Cert_Trace("before any sink");  // goes nowhere
  gX509TraceDlg = dlg;
  TempFolder dir;
  gStartFolder = dir.path;
  X509_TraceFileCreate();
  // The text ends in a blank and a non-negative number brings its own, so the file shows two
  // blanks before the 3.
  Cert_TraceNum("In - Sha_HashUpdate - u32DataLength = ", 3);
  Cert_Trace("two tabs", 2);
  // A raw line gets no leading tab, unlike the other two calls.
  Cert_TraceRaw(" ");
  X509_TraceFileClose();
  Cert_Trace("list only");
  // Three lines came while the file was open and one after it closed; the line before any sink is
  // not counted.
  EXPECT_EQ(Ui_ListCount(dlg, IDC_X509_TraceList), 4);
  EXPECT_EQ(Ui_ListText(dlg, IDC_X509_TraceList, 3), "\tlist only");
  Ui_DestroyDialog(dlg);
  Cert_Trace("screen closed");  // the handle is stale: nowhere

  std::vector<uint8_t> file = ReadBytes(dir.path + "/x509_Trace.txt");
  EXPECT_EQ(std::string(file.begin(), file.end()),
            "\tIn - Sha_HashUpdate - u32DataLength =  3\r\n\t\ttwo tabs\r\n \r\n");
  gX509TraceDlg = 0;
}

TEST_F(CertTrace, TheListGetsEveryLineAsAnEntry) {
  static const UiControl kList[] = {{IDC_X509_TraceList, UiKind_List, 0, "", 0, 0, 200, 100}};
  static const UiDialogDef kDlg = {"x509 Certificates", 0, 0, 220, 120, UiD_Popup, nullptr, 0};
  UiHandle dlg = Ui_DialogCreate(0, kDlg, [](UiHandle, const UiEvent&) -> intptr_t { return 0; });
  Ui_AddControls(dlg, kList);
  gX509TraceDlg = dlg;
  Cert_Trace("one");
  // The last argument is the number of leading tabs, and -1 has its sign in place of the blank.
  Cert_TraceNum("two = ", -1, 3);
  ASSERT_EQ(Ui_ListCount(dlg, IDC_X509_TraceList), 2);
  EXPECT_EQ(Ui_ListText(dlg, IDC_X509_TraceList, 0), "\tone");
  EXPECT_EQ(Ui_ListText(dlg, IDC_X509_TraceList, 1), "\t\t\ttwo = -1");
  Cert_TraceMute(true);
  Cert_Trace("muted");
  Cert_TraceMute(false);
  EXPECT_EQ(Ui_ListCount(dlg, IDC_X509_TraceList), 2);
  gX509TraceDlg = 0;
}

TEST_F(CertTrace, ATraceFileThatCannotBeCreatedIsNotReported) {
  gStartFolder = "/nonexistent/folder/for/the/trace";
  X509_TraceFileCreate();
  EXPECT_EQ(gX509TraceFile, 0);
  Cert_Trace("nowhere");
  EXPECT_TRUE(Msg_Recorded().empty());
}
