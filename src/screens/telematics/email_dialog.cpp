// The "WiFi - E-Mail Addresses" dialog (wifi_dialogs.h): the sender, five
// recipients, subject and body of the module's e-mails and its second WiFi
// network. Every New text is cut to 32 characters when its box is left
// (the labels say 31: the module's fields hold 32); the notes under the
// Current column are information only.
#include "app/pages/page_decl.h"
#include "screens/telematics/telem_dialog.h"
#include "screens/telematics/wifi_dialogs.h"
#include "settings/telematics_settings.h"

namespace {

using EmailT = TelematicsSettings;

// The x values in kEmailTwins are those of the New column, and this is the distance to the Current
// one: 340 - 330 = 10, the pair {10, 340} in kEmailFrame. Change the three together.
constexpr int kEmailDx = 330;
constexpr size_t kText = 32;

const TelemFrame kEmailFrame = {"WiFi - E-Mail Addresses", 580, 365, 250, 3562, {3558, 3561, 3559, 3560},
                           3501, "E-Mail Addresses", 24, {3552, 3553}, {10, 340}, 230, IDC_EMAIL_Exit, 335};

// The four ids run consecutively from the Open button. EmailOnCommand tests the Current group as a
// range from the first to the last entry, so ids with gaps would break that test.
const int kCurSecurity[4] = {IDC_EMAIL_CurOpen, IDC_EMAIL_CurOpen + 1, IDC_EMAIL_CurOpen + 2, IDC_EMAIL_CurOpen + 3};
const int kNewSecurity[4] = {IDC_EMAIL_NewOpen, IDC_EMAIL_NewOpen + 1, IDC_EMAIL_NewOpen + 2, IDC_EMAIL_NewOpen + 3};

#define LABEL(lc, ln, text, y) {lc, ln, Twin_Label, text, 355, y, 200, 10}
#define BOX(bc, bn, y) {bc, bn, Twin_Text, "", 355, y, 200, 13}
// Expands to two table entries, a right-aligned label and its box on one row. The label sits 2
// units lower so that its 10-unit text lines up with the 13-unit box: y 255 gives a label at 257
// and a box at 255.
#define SHORT(lc, ln, text, bc, bn, kind, y) \
  {lc, ln, Twin_LabelRight, text, 343, (y) + 2, 60, 10}, {bc, bn, kind, "", 405, y, 150, 13}

// clang-format off
const TwinControl kEmailTwins[] = {
  LABEL(3509, 3508, "From: E-Mail Address  [31 Char Max]", 45),
  BOX(IDC_EMAIL_CurFrom, IDC_EMAIL_NewFrom, 55),
  LABEL(3505, 3506, "E-Mail Addresses 1 - 5  [31 Char Max]", 75),
  BOX(IDC_EMAIL_CurTo1, IDC_EMAIL_NewTo1, 85),
  BOX(IDC_EMAIL_CurTo2, IDC_EMAIL_NewTo2, 100),
  BOX(IDC_EMAIL_CurTo3, IDC_EMAIL_NewTo3, 115),
  BOX(IDC_EMAIL_CurTo4, IDC_EMAIL_NewTo4, 130),
  BOX(IDC_EMAIL_CurTo5, IDC_EMAIL_NewTo5, 145),
  LABEL(3523, 3525, "E-Mail Subject  [31 Char Max]", 165),
  BOX(IDC_EMAIL_CurSubject, IDC_EMAIL_NewSubject, 175),
  LABEL(3524, 3526, "E-Mail Body  [31 Char Max]", 194),
  BOX(IDC_EMAIL_CurBody, IDC_EMAIL_NewBody, 205),
  LABEL(3532, 3533, "WiFi Network 2  (SSID 2)", 229),
  BOX(IDC_EMAIL_CurSsid2, IDC_EMAIL_NewSsid2, 240),
  SHORT(3536, 3537, "User ID 2", IDC_EMAIL_CurUser2, IDC_EMAIL_NewUser2, Twin_Text, 255),
  SHORT(3534, 3535, "Pass word 2", IDC_EMAIL_CurPassword2, IDC_EMAIL_NewPassword2, Twin_Password, 270),
  {kCurSecurity[0], kNewSecurity[0], Twin_RadioFirst, "Open", 355, 290, 46, 10},
  {kCurSecurity[1], kNewSecurity[1], Twin_Radio, "WPA", 405, 290, 44, 10},
  {kCurSecurity[2], kNewSecurity[2], Twin_Radio, "WEP", 450, 290, 44, 10},
  {kCurSecurity[3], kNewSecurity[3], Twin_Radio, "WPA Enterprise", 495, 290, 73, 10},
  {3555, 3557, Twin_Heading, "E-Mail Address Parameters", 340, 25, 230, 10},
  {3554, 3556, Twin_Frame, "", 340, 25, 230, 283},
};
// clang-format on
#undef LABEL
#undef BOX
#undef SHORT

const PageControl kNotes[] = {
    {3527, UiKind_Label, 0, "NOTE:  From: E-Mail Address is Required, i.e. -  fleet.truck@example.com", 10, 315, 238,
     9, 3, PageColors_Page},
    {3528, UiKind_Label, 0, "At least 1 E-Mail Address is required, i.e. -  service.desk@example.com", 10, 325, 238,
     9, 3, PageColors_Page},
    {3529, UiKind_Label, 0, "E-Mail Subject is required, i.e. -  Telematics message", 10, 335, 238, 9, 3,
     PageColors_Page},
    {3530, UiKind_Label, 0, "E-Mail body is required, i.e. -  Telematics message from: ", 10, 345, 238, 9, 3,
     PageColors_Page},
};

// Ties a pair of boxes to one settings member. The member pointer lets the same row read gTelemCur
// for the Current box and gTelemNew for the New one.
struct TextRow {
  int CurId, NewId;
  std::string EmailT::*Field;
};

// Drives both the filling in OnInit and the storing in EmailOnCommand. A box added to kEmailTwins
// without a row here would appear, but would be neither filled nor saved.
const TextRow kTexts[] = {
    {IDC_EMAIL_CurFrom, IDC_EMAIL_NewFrom, &EmailT::EMailFrom},
    {IDC_EMAIL_CurTo1, IDC_EMAIL_NewTo1, &EmailT::EMailAddress1},
    {IDC_EMAIL_CurTo2, IDC_EMAIL_NewTo2, &EmailT::EMailAddress2},
    {IDC_EMAIL_CurTo3, IDC_EMAIL_NewTo3, &EmailT::EMailAddress3},
    {IDC_EMAIL_CurTo4, IDC_EMAIL_NewTo4, &EmailT::EMailAddress4},
    {IDC_EMAIL_CurTo5, IDC_EMAIL_NewTo5, &EmailT::EMailAddress5},
    {IDC_EMAIL_CurSubject, IDC_EMAIL_NewSubject, &EmailT::EMailSubject},
    {IDC_EMAIL_CurBody, IDC_EMAIL_NewBody, &EmailT::EMailBody},
    {IDC_EMAIL_CurSsid2, IDC_EMAIL_NewSsid2, &EmailT::WiFiSSID2},
    {IDC_EMAIL_CurUser2, IDC_EMAIL_NewUser2, &EmailT::WiFiUsername2},
    {IDC_EMAIL_CurPassword2, IDC_EMAIL_NewPassword2, &EmailT::WiFiPassword2},
};

// Shows both records as they stand. Nothing is cut here, so a longer text stays whole in gTelemNew
// until its box is edited and left.
void OnInit(UiHandle dlg) {
  for (const TextRow& r : kTexts) {
    Ui_SetText(dlg, r.CurId, gTelemCur.*r.Field);
    Ui_SetText(dlg, r.NewId, gTelemNew.*r.Field);
  }
  Telem_ShowSecurity(dlg, kCurSecurity, gTelemCur.WiFiSecurity2);
  Telem_ShowSecurity(dlg, kNewSecurity, gTelemNew.WiFiSecurity2);
}

// Looks for a New text box first, then for a security button. A matching text box ends the search
// even when its event stores nothing.
void EmailOnCommand(UiHandle dlg, const UiEvent& ev) {
  for (const TextRow& r : kTexts) {
    if (ev.id != r.NewId) continue;
    // Until Page_LeftTyped reports that the box was left, gTelemNew keeps its former text.
    if (Page_LeftTyped(dlg, ev)) {
      gTelemNew.*r.Field = Telem_Cut(Ui_GetText(dlg, r.NewId), kText);
      // Writes the stored text back so that box and record agree: 40 typed characters leave 32 in
      // both.
      Ui_SetText(dlg, r.NewId, gTelemNew.*r.Field);
    }
    return;
  }
  // A click on a Current button is undone by showing the value of gTelemCur again, since that
  // column reports what the module holds.
  if (ev.id >= kCurSecurity[0] && ev.id <= kCurSecurity[3]) {
    Telem_ShowSecurity(dlg, kCurSecurity, gTelemCur.WiFiSecurity2);
  } else if (uint16_t code = Telem_ClickedSecurity(dlg, kNewSecurity, ev.id)) {
    // A code of 0 means that the event chose no New security button, and the record is left alone.
    gTelemNew.WiFiSecurity2 = code;
  }
}

// TelemDialog_Closing sees each command first, and what it takes does not reach EmailOnCommand.
intptr_t TeleM_Email_Callback(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Init)
    OnInit(dlg);
  else if (ev.msg == UiMsg_Command && !TelemDialog_Closing(dlg, kEmailFrame, ev))
    EmailOnCommand(dlg, ev);
  return 0;
}

}  // namespace

int32_t TeleM_Email_Dialog(UiHandle owner) {
  return TelemDialog_Run(TelemDialog_Create(owner, kEmailFrame, TeleM_Email_Callback, kEmailTwins, kEmailDx, kNotes));
}
