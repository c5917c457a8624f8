// The "x509 Certificates" dialog (x509_dialog.h).
#include "screens/telematics/x509_dialog.h"

#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "app/pages/page_decl.h"
#include "foundation/program_folders.h"
#include "foundation/text_codecs.h"
#include "foundation/text_file.h"
#include "link/corvan_commands.h"
#include "link/module_identity.h"
#include "platform/sys/message_box.h"
#include "security/cert_der.h"
#include "security/cert_dump.h"
#include "security/cert_image.h"
#include "security/cert_trace.h"
#include "settings/feature_flags.h"
#include "settings/module_state.h"

// Runs a modal dialog that imports certificates into an image in memory, writes that image to the
// telematics module, and reads the module's certificate area back for listing. X509_Callback
// receives the events and X509OnCommand hands each button to its function. Download and ReadCerts
// both identify the module, enter its transfer mode and move 4096 bytes in 35 blocks. They share
// gTxBuf, gRxBuf and gReqLen, so a reply has to be used before the next request is sent. A
// download needs an import made since the dialog was opened.
uint32_t gX509ImportCount = 0;
// Put together from two reply bytes, low byte first. Download gets them from two successive
// replies, ReadCerts from a single one; the value is used here only in messages.
uint16_t gX509ChipId = 0;
int32_t gX509ShortCerts = 0;
// Set by "Clear Screen" and consumed by the next "Show Trace", which is when the trace list is
// really emptied.
int32_t gX509TraceClear = 0;

namespace {

constexpr int kTimerId = 350;
constexpr uint32_t kBarHideMs = 2000;
// 34 blocks of 120 bytes cover offsets 0 to 4079, and the last one of 16 bytes starts at 4080,
// which makes 4096 in all. These four constants have to be changed together.
constexpr int kBlocks = 35;
constexpr int kBlockBytes = 120;
constexpr int kLastBlockOffset = 4080;
constexpr int kLastBlockBytes = 16;
constexpr int kListLines = 51;  // lines 0 to 50 of one entry's listing
constexpr uint32_t kMaxListed = 10;

constexpr uint32_t kListStyle = UiS_TabStop | UiS_Border | UiS_VScroll | UiS_HScroll | UiS_TabStops | UiS_MultiSel;

// clang-format off
const PageControl kX509Controls[] = {
  {3018, UiKind_Label, UiS_Center, "Current Settings", 10, 3, 220, 10, 4, PageColors_Page},
  {3019, UiKind_Label, UiS_Center, "New Settings", 330, 3, 220, 10, 4, PageColors_Page},
  {3020, UiKind_Label, UiS_Center, "x509 Certificates in ECM", 10, 20, 220, 10, 5, PageColors_Section},
  {3021, UiKind_Label, UiS_Center, "x509 Certificates Imported", 330, 20, 220, 10, 5, PageColors_Section},
  {IDC_X509_ModuleList, UiKind_List, kListStyle, "", 15, 32, 210, 320, 3},
  {IDC_X509_ImportedList, UiKind_List, kListStyle, "", 335, 32, 210, 320, 3},
  {3014, UiKind_Label, UiS_Right, "No of x509 Certificates:", 30, 354, 120, 11, 1, PageColors_Page},
  {IDC_X509_ModuleCount, UiKind_Label, 0, "0", 155, 354, 60, 11, 1, PageColors_Page},
  {3015, UiKind_Label, UiS_Right, "No of x509 Certificates:", 350, 354, 120, 11, 1, PageColors_Page},
  {IDC_X509_ImportCount, UiKind_Label, 0, "0", 475, 354, 60, 11, 1, PageColors_Page},
  {3003, UiKind_Label, UiS_Center, "x509 Certificates", 245, 5, 70, 28, 6, PageColors_RedOnWhite},
  {IDC_X509_Copy, UiKind_Button, kPageS_Button, "Copy --->", 245, 155, 70, 20, 2},
  {IDC_X509_ShowTrace, UiKind_Button, kPageS_Button, "Show Trace", 245, 185, 70, 20, 2},
  {IDC_X509_ReadCerts, UiKind_Button, kPageS_Button, "Read Certs", 245, 215, 70, 20, 2},
  {IDC_X509_Import, UiKind_Button, kPageS_Button, "Import Certs", 245, 240, 70, 20, 2},
  {IDC_X509_Download, UiKind_Button, kPageS_Button, "Download Certs", 245, 265, 70, 20, 2},
  {IDC_X509_Clear, UiKind_Button, kPageS_Button, "Clear Screen", 245, 290, 70, 20, 2},
  {IDC_X509_ShortCerts, UiKind_CheckBox, UiS_TabStop, "Short Certs", 245, 315, 74, 10, 1, PageColors_White},
  {IDC_X509_Exit, UiKind_Button, kPageS_Button, "Exit", 245, 345, 70, 20, 2},
  // The trace view, over the two lists and the check box.
  {IDC_X509_TraceList, UiKind_List, kListStyle | UiS_Hidden, "", 30, 20, 490, 320, 3},
  {IDC_X509_TraceTitle, UiKind_Label, UiS_Center | UiS_Hidden, "x509 Trace", 245, 5, 70, 15, 6, PageColors_RedOnWhite},
  {IDC_X509_Hide, UiKind_Button, kPageS_Button | UiS_Hidden, "Hide", 450, 340, 70, 20, 2},
  {IDC_X509_Progress, UiKind_Progress, UiS_Smooth | UiS_Hidden, "", 0, 373, 560, 6},
  {3028, UiKind_Frame, 0, "", 10, 20, 220, 347},
  {3029, UiKind_Frame, 0, "", 330, 20, 220, 347},
  {3027, UiKind_Rect, 0, "", 240, 0, 80, 373, 0, PageColors_White},
  {3023, UiKind_Rect, 0, "", 0, 0, 560, 3, 0, PageColors_White},
  {3024, UiKind_Rect, 0, "", 0, 0, 3, 373, 0, PageColors_White},
  {3025, UiKind_Rect, 0, "", 557, 0, 3, 373, 0, PageColors_White},
  {3026, UiKind_Rect, 0, "", 0, 370, 560, 3, 0, PageColors_White},
};
// clang-format on

// What the trace view hides and shows again.
constexpr int kNormalButtons[] = {IDC_X509_Copy,   IDC_X509_ReadCerts, IDC_X509_Import,
                                  IDC_X509_Download, IDC_X509_ShowTrace, IDC_X509_Clear};
// ShowTraceView gives this group and the one above opposite visibility. A button added to the
// dialog belongs in one of them if the trace view is to hide or show it.
constexpr int kTraceView[] = {IDC_X509_Hide, IDC_X509_TraceTitle, IDC_X509_TraceList};

void Error(const std::string& text, const char* title = " ") { Msg_Box(text, title, MsgBox_Ok | MsgBox_IconError); }
void Info(const std::string& text) { Msg_Box(text, " ", MsgBox_Ok | MsgBox_IconInformation); }

std::string Hex4(uint16_t v) {
  char b[8];
  std::snprintf(b, sizeof b, "%04X", v);
  return b;
}

// True when the module named by the identification holds certificates (a
// Gen 2 BigQuill). An identification that failed has shown its message.
enum class Support { LinkFailed, None, Certificates };
Support IdentifyModule() {
  // Identification runs first because the two product flags are looked at only after it has
  // succeeded. Callers return silently on LinkFailed and show their own message on None.
  if (Ecm_IdentifyAgain(0) != IdentResult::Identified) return Support::LinkFailed;
  return gGen2Product != 0 && gPfTelem_BigQuill != 0 ? Support::Certificates : Support::None;
}

// A certificate frame taken by the module: the exchange succeeded for its
// command and the reply's length is not the refusal's 3.
bool Taken(uint8_t cmd) { return Corvan_ReplyAccepted(cmd) && gReqLen != 3; }

// Bytes 5 to 7 carry either a mode request or a block's position: offset low byte, offset high
// byte, byte count. The first block sends 0, 0, 120, so its third byte alone sets it apart from
// the mode requests that also start with two zeros.
void SetFrameBytes(uint8_t b5, uint8_t b6, uint8_t b7) {
  gTxBuf[5] = b5;
  gTxBuf[6] = b6;
  gTxBuf[7] = b7;
}
// The length counts the three bytes set here plus any payload, which the caller must already have
// placed from gTxBuf[8] on. The default of 3 suits a mode request without payload.
bool SendWrite(uint8_t b5, uint8_t b6, uint8_t b7, uint8_t len = 3) {
  SetFrameBytes(b5, b6, b7);
  Corvan_RequestFixed(kAddrTelematics, Cmd_WriteCertImage, len);
  return Taken(Cmd_WriteCertImage.cmd);
}
bool SendRead(uint8_t b5, uint8_t b6, uint8_t b7) {
  SetFrameBytes(b5, b6, b7);
  Corvan_Request(kAddrTelematics, Cmd_ReadCertArea, 3, b5, b6);
  return Taken(Cmd_ReadCertArea.cmd);
}

// Blocks are numbered from 1. Block 2 starts at 120 and block 34 at 3960; block 35 takes the
// constant, which equals 34 * 120.
int BlockOffset(int k) { return k == kBlocks ? kLastBlockOffset : (k - 1) * kBlockBytes; }
int BlockBytes(int k) { return k == kBlocks ? kLastBlockBytes : kBlockBytes; }

void StartBar(UiHandle dlg) {
  Ui_Show(dlg, IDC_X509_Progress, true);
  // The bar starts at 1 and each of the 35 blocks steps it by one, so a complete transfer ends
  // exactly at 36. Changing the number of blocks means changing this range and EndBar.
  Ui_ProgressSetRange(dlg, IDC_X509_Progress, 1, 36);
  Ui_ProgressSetStep(dlg, IDC_X509_Progress, 1);
  Ui_ProgressSetPos(dlg, IDC_X509_Progress, 1);
}
void EndBar(UiHandle dlg) {
  Ui_ProgressSetPos(dlg, IDC_X509_Progress, 36);
  // The full bar stays visible for two seconds; the timer branch of X509_Callback then hides it.
  Ui_SetTimer(dlg, kTimerId, kBarHideMs);
}

void Import(UiHandle dlg) {
  // The returned count is what later permits Download, and it replaces the earlier one even when
  // it is zero.
  gX509ImportCount = X509_Import(dlg);
  Ui_SetText(dlg, IDC_X509_ImportCount, std::to_string(gX509ImportCount));
  Cert_Buffer_HexDump(gRootCertImage.data(), kRootImageSize);
}

// The blocks of the image; false at the first one the module did not take.
bool SendImage(UiHandle dlg) {
  for (int k = 1; k <= kBlocks; ++k) {
    const int offset = BlockOffset(k), bytes = BlockBytes(k);
    Ui_ProgressStep(dlg, IDC_X509_Progress);
    // The payload goes in before SendWrite, which fills only bytes 5 to 7 in front of it.
    CpyMem(gTxBuf.data() + 8, gRootCertImage.data() + offset, bytes);
    // The offset is split into two bytes: 4080 is 0x0FF0 and goes out as 0xF0, 0x0F. The length is
    // 3 + 120 = 123 for a full block and 3 + 16 = 19 for the last.
    if (!SendWrite(static_cast<uint8_t>(offset), static_cast<uint8_t>(offset >> 8), static_cast<uint8_t>(bytes),
                   static_cast<uint8_t>(3 + bytes)))
      return false;
  }
  return true;
}

void Download(UiHandle dlg) {
  // Checked before the confirmation and before any exchange with the module, so without an import
  // nothing is sent.
  if (gX509ImportCount == 0) {
    Error("1 or more x509 certificates have to be imported before download", "Download Error");
    return;
  }
  if (Msg_Box("Are you Sure you want to download new X509 Certificates", "Download Warning",
              MsgBox_YesNo | MsgBox_IconExclamation) != MsgBox_IdYes)
    return;
  switch (IdentifyModule()) {
    case Support::LinkFailed: return;
    case Support::None: Error("This ECM does not support x509 Security Certificates "); return;
    case Support::Certificates: break;
  }
  const bool asked = SendWrite(0x00, 0x00, 0x01);
  // The low byte is saved at once, because the next request's reply overwrites gRxBuf. With 0x34
  // here and 0x12 in the second reply the ID becomes 0x1234.
  gX509ChipId = gRxBuf[5];
  const bool entered = asked && SendWrite(0x00, 0x00, 0x02);
  gX509ChipId = static_cast<uint16_t>(gRxBuf[5] * 256 + gX509ChipId);
  if (!entered) {
    // The module may have gone into the mode all the same: it is asked to
    // leave it, and nothing is sent into it.
    SendWrite(0xFF, 0xFF, 0x00);
    Error("BigQuill was not able to enter x509 Download mode" + Hex4(gX509ChipId));
    return;
  }
  Info("BigQuill Entered x509 Download mode, Chip ID = " + Hex4(gX509ChipId));
  StartBar(dlg);
  const bool sent = SendImage(dlg);
  // Sent whether or not all blocks were taken, so that the module is asked to leave download mode
  // after a failed transfer too.
  const bool left = SendWrite(0xFF, 0xFF, 0x00);
  // After a failure the bar stays where it stopped until the timer hides it, instead of jumping to
  // the end.
  if (sent) EndBar(dlg);
  else Ui_SetTimer(dlg, kTimerId, kBarHideMs);
  // Success is reported only if every block was taken and the request to leave the mode was
  // accepted as well.
  if (sent && left) Info(kX509DownloadDone);
  else Error(kX509DownloadFailed);
}

// The read-back's listing: headings, the trace lines of the first entry,
// then up to ten entries and the buffer's hex dump.
void ListReadBack(UiHandle dlg) {
  const uint8_t* area = gCertReadBackBuf.data();
  uint32_t n = 0;
  // The count is stored low byte first in bytes 16 to 19, so the loop starts at byte 19: 02 00 00
  // 00 gives 2.
  for (int i = 3; i >= 0; --i) n = n << 8 | area[16 + i];
  Ui_SetText(dlg, IDC_X509_ModuleCount, std::to_string(n));
  // The cap comes after the label is set. With 12 stored certificates the label shows 12 and the
  // list holds the first 10.
  if (n > kMaxListed) n = kMaxListed;
  const std::string header = Bytes_To_Hex(std::string(area, area + 16));
  for (const std::string& line : {std::string("\t Stored x509 Certificates"), std::string("\t ========================"),
                                  std::string(" "), "Flash Header: " + header, std::string(" ")})
    Ui_ListAdd(dlg, IDC_X509_ModuleList, line);
  std::string start = "\tStart Date: ";
  // Seven bytes, each written as a decimal number with a blank on both sides.
  for (int i = 40; i <= 46; ++i) start += " " + std::to_string(area[i]) + " ";
  for (const std::string& line :
       {std::string("\t\t Stored x509 Certificates"), std::string("\t\t ========================"),
        "\tFlash Header: " + header, std::string("\t "),
        "\tHash Name: " + Bytes_To_Hex(std::string(area + 20, area + 40)), start})
    Cert_TraceRaw(line);
  // With no certificates only the headings and trace lines above are produced; the hex dump is
  // left out too.
  if (n == 0) return;
  std::vector<std::string> lines(kListLines);
  // Declared outside the loop so that the position carries over from one entry to the next; the
  // first entry starts right behind the image header.
  uint16_t position = kRootImageHeader;
  const std::span<const uint8_t> image(area, kRootImageSize);
  for (uint32_t i = 1; i <= n; ++i) {
    const uint16_t m = Cert_Text_Dump(lines, image, position, static_cast<int32_t>(i));
    for (uint16_t j = 1; j <= m && j < lines.size(); ++j) Ui_ListAdd(dlg, IDC_X509_ModuleList, lines[j]);
  }
  Cert_Buffer_HexDump(area, kRootImageSize);
}

void ReadCerts(UiHandle dlg) {
  switch (IdentifyModule()) {
    case Support::LinkFailed: return;
    case Support::None: Error("This ECM does not support x509 Security Certificates "); return;
    case Support::Certificates: break;
  }
  const bool entered = SendRead(0x00, 0x00, 0x00);
  // Both bytes come from this one reply and must be read before the next request. The ID is formed
  // before the check because the error message shows it as well.
  gX509ChipId = static_cast<uint16_t>(gRxBuf[6] * 256 + gRxBuf[5]);
  if (!entered) {
    Error("BigQuill was not able to enter x509 Upload mode" + Hex4(gX509ChipId));
    return;
  }
  Info("BigQuill Entered x509 Upload mode, Chip ID = " + Hex4(gX509ChipId));
  // Reading takes two accepted requests: the first gives the chip ID, and only after this second
  // one are blocks asked for.
  if (!SendRead(0x00, 0x00, 0x01)) {
    Error("BigQuill was not able to enter x509 Upload mode");
    return;
  }
  StartBar(dlg);
  // Clears what an earlier read left, so the listing cannot mix old bytes with new ones.
  SetMem(gCertReadBackBuf.data(), 0, 8192);
  for (int k = 1; k <= kBlocks; ++k) {
    const int offset = BlockOffset(k), bytes = BlockBytes(k);
    const bool taken = SendRead(static_cast<uint8_t>(offset), static_cast<uint8_t>(offset >> 8),
                                static_cast<uint8_t>(bytes));
    Ui_ProgressStep(dlg, IDC_X509_Progress);
    // A block is only taken whole: a shorter reply would leave a hole that
    // the listing reads as certificate bytes.
    if (!taken || gReqLen < bytes) {
      Ui_SetTimer(dlg, kTimerId, kBarHideMs);
      Error("BigQuill was not able to enter x509 Upload mode");
      return;
    }
    // The data starts at byte 5 of the reply and goes to the same offset that was requested. The
    // listing starts only after all 35 blocks have arrived.
    CpyMem(gCertReadBackBuf.data() + offset, gRxBuf.data() + 5, bytes);
  }
  ListReadBack(dlg);
  EndBar(dlg);
}

void ShowTraceView(UiHandle dlg, bool trace) {
  // The lists and the check box are only disabled, not hidden, since the trace list lies over
  // them; the buttons are really hidden.
  Ui_Enable(dlg, IDC_X509_ModuleList, !trace);
  Ui_Enable(dlg, IDC_X509_ImportedList, !trace);
  Ui_Enable(dlg, IDC_X509_ShortCerts, !trace);
  for (int id : kNormalButtons) Ui_Show(dlg, id, !trace);
  for (int id : kTraceView) Ui_Show(dlg, id, trace);
}

// Writes the trace list to folder + "\x509_TraceDump.txt"; false when the
// file cannot be written.
bool WriteDump(UiHandle dlg, const std::string& path) {
  const int f = File_FreeNumber();
  // A file number of 0 means that none is free, and there is nothing to close.
  if (f == 0) return false;
  if (!File_Open(f, path, FileMode_Output)) {
    File_Close(f);
    File_ClearError();
    return false;
  }
  const std::string tabs(8, '\t');
  TextFile_WriteLine(f, tabs + "x509 Trace Output");
  TextFile_WriteLine(f, tabs + std::string(17, '='));
  TextFile_WriteLine(f, " ");
  const int count = Ui_ListCount(dlg, IDC_X509_TraceList);
  for (int i = 0; i < count; ++i) TextFile_WriteLine(f, "    " + Ui_ListText(dlg, IDC_X509_TraceList, i));
  // The single lines are written without a check, so the result of closing decides whether the
  // dump counts as saved. On failure the file error is cleared before returning.
  if (File_Close(f)) return true;
  File_ClearError();
  return false;
}

void Hide(UiHandle dlg) {
  const std::string name = "\\x509_TraceDump.txt";
  // The data folder is tried only when the start folder cannot be written, and the message appears
  // only when both fail. The normal view comes back in either case.
  if (!WriteDump(dlg, gStartFolder + name) && !WriteDump(dlg, gDataFolder + name))
    Error("Failure to Save Specified File:  " + gDataFolder + name);
  ShowTraceView(dlg, false);
}

void X509OnCommand(UiHandle dlg, const UiEvent& ev) {
  // Id 2 closes the dialog whatever the notification code, so this stands before the test for
  // clicks.
  if (ev.id == 2) {
    Ui_EndDialog(dlg, 0);
    return;
  }
  if (ev.id == IDC_X509_ShortCerts) {
    // Follows the box on every notification it sends, as the click test comes later.
    gX509ShortCerts = Ui_GetCheck(dlg, IDC_X509_ShortCerts) ? 1 : 0;
    return;
  }
  if (ev.code != UiCode_Clicked && ev.code != UiCode_Accel) return;
  switch (ev.id) {
    case IDC_X509_Import: Import(dlg); break;
    case IDC_X509_Download: Download(dlg); break;
    case IDC_X509_ReadCerts: ReadCerts(dlg); break;
    case IDC_X509_ShowTrace:
      ShowTraceView(dlg, true);
      if (gX509TraceClear != 0) Ui_ListClear(dlg, IDC_X509_TraceList);
      gX509TraceClear = 0;
      break;
    case IDC_X509_Hide: Hide(dlg); break;
    case IDC_X509_Clear:
      // Only the lists are emptied. The counts, the imported image and gX509ImportCount stay, so a
      // download is still possible afterwards.
      Ui_ListClear(dlg, IDC_X509_ModuleList);
      Ui_ListClear(dlg, IDC_X509_ImportedList);
      gX509TraceClear = 1;
      break;
    case IDC_X509_Exit: Ui_EndDialog(dlg, 0); break;
    default: break;  // "Copy --->" has no action
  }
}

intptr_t X509_Callback(UiHandle dlg, const UiEvent& ev) {
  switch (ev.msg) {
    case UiMsg_Init:
      // Each opening starts without an import, so Download refuses until certificates have been
      // imported in this dialog.
      gX509ImportCount = 0;
      gX509TraceDlg = dlg;
      break;
    case UiMsg_Command: X509OnCommand(dlg, ev); break;
    case UiMsg_Timer:
      if (ev.id == kTimerId) {
        Ui_Show(dlg, IDC_X509_Progress, false);
        // Stops the timer after its first tick; it is set anew by the next transfer.
        Ui_KillTimer(dlg, kTimerId);
      }
      break;
    default: break;
  }
  return 0;
}

}  // namespace

int32_t X509_Dialog(UiHandle owner) {
  const UiDialogDef def{"x509 Certificates", 0, 0, 560, 379, UiD_Caption | UiD_SysMenu | UiD_MinimizeBox | UiD_Center,
                        nullptr, 0};
  UiHandle dlg = Ui_DialogCreate(owner, def, X509_Callback);
  Ui_SetDialogColors(dlg, kPageGrey, UiColor_Default);
  Page_AddControls(dlg, kX509Controls);
  // The controls are added before the modal loop starts. The result is always 0, so a caller
  // learns nothing about what was done.
  Ui_DialogModal(dlg);
  return 0;
}
