/*
 * Carries a print job from the dialog to its end, checking the printer and the settings before
 * drawing the sheets. A refusal cancels the job inside Settings_Print, which returns nothing, so
 * Main_Print learns of it by asking whether a job is still active.
 */
#include "app/print/settings_print.h"

#include "app/print/settings_sheets.h"
#include "platform/sys/message_box.h"
#include "platform/ui/ui_print.h"
#include "settings/feature_flags.h"

namespace {

const char* const kDocName = "Corvan Print Job";

void Refuse(const char* text, unsigned icon) {
  Msg_Box(text, " ", icon);
  Ui_PrintAbort();
}

}  // namespace

void Settings_Print() {
  // Sheets are laid out for portrait paper, whatever the dialog chose.
  bool ok = Ui_PrintActive() && Ui_PrintSetLandscape(false);
  const UiPrintCaps caps = Ui_PrintGetCaps();
  ok = ok && caps.dpiX > 0 && caps.dpiY > 0 && caps.printableW > 0 && caps.printableH > 0;
  // The checks above guarantee a positive resolution before this division: 4800 pixels at 600 per
  // inch give 8 inches.
  float pageWidth = ok ? static_cast<float>(caps.printableW) / caps.dpiX : 0.0f;
  float pageHeight = ok ? static_cast<float>(caps.printableH) / caps.dpiY : 0.0f;
  ok = ok && Ui_PrintStartPage();
  if (!ok) {
    Refuse("Printing Failed, Check your Printer ", MsgBox_IconError);
    return;
  }
  if ((gProducts & 1) != 0) {
    Refuse("Invalid Data. Aquire Data by opening a file, or by reading Data from a control module ",
           MsgBox_IconExclamation);
    return;
  }
  // Bit n picks entry n - 1, so the order here must follow the bits. With gProducts 0x14, bits 2
  // and 4 print the Ardo and the idle-control sheets.
  static void (*const kSheets[])(float&, float&) = {Print_TessarinPage, Print_ArdoPage, Print_ShutdownPage,
                                                     Print_IdleCtrlPage, Print_SpeedometerPage};
  bool printed = false;
  for (int bit = 1; bit <= 5; ++bit) {
    if ((gProducts & (1 << bit)) == 0) continue;
    // The first page is already started above; only later sheets need a new one.
    if (printed) Ui_PrintNewPage();
    kSheets[bit - 1](pageWidth, pageHeight);
    printed = true;
  }
}

void Main_Print(UiHandle dlg) {
  std::string printer;
  if (!Ui_PrintBeginDialog(dlg, kDocName, printer) || printer.empty()) {
    if (Ui_PrintActive()) Ui_PrintAbort();
    return;
  }
  Settings_Print();
  // After a refusal the job is gone and there is nothing left to end.
  if (Ui_PrintActive()) Ui_PrintEnd();
}
