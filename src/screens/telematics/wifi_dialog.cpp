// The "WiFi" dialog (wifi_dialogs.h): its controls, its box rules and its
// handler.
#include <cstring>

#include "app/pages/page_decl.h"
#include "screens/telematics/telem_dialog.h"
#include "screens/telematics/wifi_dialogs.h"
#include "foundation/number_reader.h"
#include "settings/telematics_settings.h"

namespace {

using WifiT = TelematicsSettings;

// Lets the user edit the New WiFi, e-mail and server settings beside read-only Current ones.
// TeleM_WiFi_Dialog builds the window from the tables below, and TeleM_WiFi_Callback fills both
// columns at opening, then passes on the commands that do not close the dialog. Numbers and
// switches go through the page table kWifiFields; texts go through kWifiTexts, whose rule picks
// how a value is tidied, shown and taken. Accepted edits land directly in gTelemNew, while
// gTelemCur is changed only for the moment in which its column is drawn.
constexpr int kWifiDx = 330;  // the Current column stands 330 units left of the New one
constexpr size_t kWifiText = 32;
constexpr size_t kCompany = 18;
// Serves two rules: the Current VIN loses these characters, and Telem_IpRejoin looks for them
// between the groups of an address. NewVin spells out its own set with the double quote added, so
// a change here does not reach the New VIN.
constexpr const char* kSeparators = "-+*/:;,.?";

const TelemFrame kWifiFrame = {"WiFi", 580, 379, 250, 3088, {3085, 3078, 3086, 3087}, 3001, "WiFi", 24,
                           {3079, 3080}, {10, 340}, 230, IDC_WIFI_Exit, 349};

// The four ids must stay consecutive and in the order Open, WPA, WEP, WPA Enterprise:
// WifiOnCommand recognises a Current option by testing whether its id lies between the first and
// the last.
const int kWifiCurSecurity[4] = {IDC_WIFI_CurOpen, IDC_WIFI_CurOpen + 1, IDC_WIFI_CurOpen + 2, IDC_WIFI_CurOpen + 3};
const int kWifiNewSecurity[4] = {IDC_WIFI_NewOpen, IDC_WIFI_NewOpen + 1, IDC_WIFI_NewOpen + 2, IDC_WIFI_NewOpen + 3};

// A box whose label stands above it, and one whose label stands left of it
// (right-aligned from the frame's edge, ending two units before the box).
#define ABOVE(lc, ln, text, bc, bn, kind, x, y, w) \
  {lc, ln, Twin_Label, text, x, (y) - 10, w, 10}, {bc, bn, kind, "", x, y, w, 13}
// The label starts at 342 and is x - 344 wide: for x = 511 that is 167, so it ends at 509. Its y
// is two units lower than the box's.
#define LEFT(lc, ln, text, bc, bn, kind, x, y, w) \
  {lc, ln, Twin_LabelRight, text, 342, (y) + 2, (x) - 344, 10}, {bc, bn, kind, "", x, y, w, 13}

// clang-format off
const TwinControl kWifiTwins[] = {
  ABOVE(3004, 3005, "VIN Number  [25 Char Max]", IDC_WIFI_CurVin, IDC_WIFI_NewVin, Twin_Text, 356, 59, 200),
  LEFT(3008, 3009, "Assigned Vehicle ID Number", IDC_WIFI_CurVehicleId, IDC_WIFI_NewVehicleId, Twin_Number, 511, 74, 45),
  LEFT(3074, 3075, "Company", IDC_WIFI_CurCompany, IDC_WIFI_NewCompany, Twin_Text, 416, 89, 140),
  ABOVE(3012, 3013, "WiFi Network (SSID)", IDC_WIFI_CurSsid, IDC_WIFI_NewSsid, Twin_Text, 357, 118, 200),
  LEFT(3048, 3049, "WiFi Username", IDC_WIFI_CurUser, IDC_WIFI_NewUser, Twin_Text, 412, 133, 145),
  LEFT(3046, 3047, "WiFi Password", IDC_WIFI_CurPassword, IDC_WIFI_NewPassword, Twin_Password, 412, 148, 145),
  {kWifiCurSecurity[0], kWifiNewSecurity[0], Twin_RadioFirst, "Open", 356, 162, 44, 10},
  {kWifiCurSecurity[1], kWifiNewSecurity[1], Twin_Radio, "WPA", 406, 162, 40, 10},
  {kWifiCurSecurity[2], kWifiNewSecurity[2], Twin_Radio, "WEP", 450, 162, 40, 10},
  {kWifiCurSecurity[3], kWifiNewSecurity[3], Twin_Radio, "WPA Enterprise", 491, 162, 75, 10},
  ABOVE(3016, 3017, "E-Mail Server", IDC_WIFI_CurMailServer, IDC_WIFI_NewMailServer, Twin_Text, 357, 189, 200),
  LEFT(3054, 3055, "E-Mail Username", IDC_WIFI_CurMailUser, IDC_WIFI_NewMailUser, Twin_Text, 412, 204, 145),
  LEFT(3020, 3021, "E-Mail Password", IDC_WIFI_CurMailPassword, IDC_WIFI_NewMailPassword, Twin_Password, 412, 219, 145),
  {IDC_WIFI_CurTls, IDC_WIFI_NewTls, Twin_Check, "Enable TLS", 355, 235, 74, 10},
  {3024, 3025, Twin_LabelRight, "E-Mail Server Port (SMTP)", 430, 236, 95, 10},
  {IDC_WIFI_CurMailPort, IDC_WIFI_NewMailPort, Twin_Number, "", 527, 234, 30, 13},
  {IDC_WIFI_CurAddresses, IDC_WIFI_NewAddresses, Twin_Check, "E-Mail Addresses", 355, 246, 90, 10},
  ABOVE(3032, 3033, "Server URL (MQTT)", IDC_WIFI_CurUrl, IDC_WIFI_NewUrl, Twin_Text, 357, 274, 200),
  LEFT(3036, 3037, "Server IP", IDC_WIFI_CurIp, IDC_WIFI_NewIp, Twin_Text, 417, 289, 140),
  LEFT(3058, 3060, "Server Username", IDC_WIFI_CurServerUser, IDC_WIFI_NewServerUser, Twin_Text, 412, 304, 145),
  LEFT(3059, 3061, "Server Password", IDC_WIFI_CurServerPassword, IDC_WIFI_NewServerPassword, Twin_Password, 412, 319, 145),
  {IDC_WIFI_CurHide, IDC_WIFI_NewHide, Twin_Check, "Hide PassWords", 355, 336, 90, 10},
  {3040, 3041, Twin_LabelRight, "Server Port", 450, 336, 74, 10},
  {IDC_WIFI_CurServerPort, IDC_WIFI_NewServerPort, Twin_Number, "", 526, 334, 30, 13},
  {3082, 3084, Twin_Heading, "WiFi Parameters", 340, 30, 230, 10},
  {3081, 3083, Twin_Frame, "", 340, 30, 230, 326},
};
// clang-format on
#undef ABOVE
#undef LEFT

// The Current frame ends at 10 + 230 = 240 and the New one starts at 340, so this button, from 255
// to 325, stands between them.
const PageControl kBand[] = {
    {IDC_WIFI_EMail, UiKind_Button, kPageS_Button, "E-Mail", 255, 235, 70, 20, 2},
};

// The numbers and switches that the page table's standard take serves.
#define TELEM(m) PAGE_TWIN(gTelemCur, gTelemNew, m)
// WifiOpenColumn walks this table twice, first to clip the numbers and then to show all rows. The
// security options and the addresses box are absent because they have their own handling in
// WifiOnCommand.
const PageField kWifiFields[] = {
    {PageF_Number, IDC_WIFI_CurVehicleId, IDC_WIFI_NewVehicleId, TELEM(AssignedVehicleID), "#####", 0, 65535},
    {PageF_Number, IDC_WIFI_CurMailPort, IDC_WIFI_NewMailPort, TELEM(EMailPortNo), "#####", 0, 65535},
    {PageF_Number, IDC_WIFI_CurServerPort, IDC_WIFI_NewServerPort, TELEM(ServerPortNo), "#####", 0, 65535},
    {PageF_Flag, IDC_WIFI_CurTls, IDC_WIFI_NewTls, TELEM(EMailTLSSecureTurnedON)},
    {PageF_Flag, IDC_WIFI_CurHide, IDC_WIFI_NewHide, TELEM(PasswordHiddenTurnedON)},
};
#undef TELEM
const PageDecl kWifiDecl = {nullptr, 0, kWifiFields, std::size(kWifiFields), kMaskUnits_Common};

// ShowText, TidyText and WifiTakeText each switch on the rule. The first two have a default, but
// WifiTakeText has none: a new rule without a case there would drop what was typed and show the
// old value again.
enum TextRule : uint8_t { Rule_Vin, Rule_Company, Rule_Text, Rule_Password, Rule_Ip };

struct WifiTextRow {
  int CurId, NewId;
  // A pointer to member, so that one row serves both records: the same row reads gTelemCur.*Field
  // or gTelemNew.*Field.
  std::string WifiT::*Field;
  TextRule Rule;
};

const WifiTextRow kWifiTexts[] = {
    {IDC_WIFI_CurVin, IDC_WIFI_NewVin, &WifiT::VINNo, Rule_Vin},
    {IDC_WIFI_CurCompany, IDC_WIFI_NewCompany, &WifiT::Company, Rule_Company},
    {IDC_WIFI_CurSsid, IDC_WIFI_NewSsid, &WifiT::WiFiSSID, Rule_Text},
    {IDC_WIFI_CurUser, IDC_WIFI_NewUser, &WifiT::WiFiUsername, Rule_Text},
    {IDC_WIFI_CurPassword, IDC_WIFI_NewPassword, &WifiT::WiFiPassword, Rule_Password},
    {IDC_WIFI_CurMailServer, IDC_WIFI_NewMailServer, &WifiT::EMailServer, Rule_Text},
    {IDC_WIFI_CurMailUser, IDC_WIFI_NewMailUser, &WifiT::EMailUsername, Rule_Text},
    {IDC_WIFI_CurMailPassword, IDC_WIFI_NewMailPassword, &WifiT::EMailPassword, Rule_Password},
    {IDC_WIFI_CurUrl, IDC_WIFI_NewUrl, &WifiT::ServerURL, Rule_Text},
    {IDC_WIFI_CurIp, IDC_WIFI_NewIp, &WifiT::ServerIPXxxXxxXxxXxx, Rule_Ip},
    {IDC_WIFI_CurServerUser, IDC_WIFI_NewServerUser, &WifiT::ServerUsername, Rule_Text},
    {IDC_WIFI_CurServerPassword, IDC_WIFI_NewServerPassword, &WifiT::ServerPassWord, Rule_Password},
};

// The test for '\0' is needed because strchr also finds the terminator of the set; without it an
// embedded null character would be removed too.
std::string Without(const std::string& s, const char* set) {
  std::string out;
  for (char c : s)
    if (c == '\0' || !std::strchr(set, c)) out += c;
  return out;
}

std::string TrimBlanks(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t");
  // A text of nothing but blanks has no first character to keep, and substr would throw if it were
  // given npos as its start.
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// The New VIN as the dialog keeps it (not cut: opening leaves its length).
std::string NewVin(const std::string& typed) { return TrimBlanks(Without(typed, "\"-+*/:;,.?")); }

bool Hidden() { return gTelemNew.PasswordHiddenTurnedON != 0; }

// A text row's box from its field; the New passwords show the placeholder
// and mask what is typed while passwords are hidden, the Current ones
// always.
void ShowText(UiHandle dlg, const WifiTextRow& r, bool current) {
  const WifiT& t = current ? gTelemCur : gTelemNew;
  const int id = current ? r.CurId : r.NewId;
  const std::string& v = t.*r.Field;
  switch (r.Rule) {
    // The dashes exist in the box only. NewVin removes them again when the box is taken, so they
    // do not pile up in the field.
    case Rule_Vin: Ui_SetText(dlg, id, Telem_VinDisplay(v)); break;
    case Rule_Password:
      Ui_EditSetPassword(dlg, id, current || Hidden());
      // While hidden, the box holds the placeholder instead of the password, which is why
      // WifiTakeText has to recognise the placeholder when the box is left.
      Ui_SetText(dlg, id, current || Hidden() ? kTelemPasswordPlaceholder : v);
      break;
    default: Ui_SetText(dlg, id, v); break;
  }
}

// What opening does to a text of one copy before it is shown.
void TidyText(WifiT& t, const WifiTextRow& r, bool current) {
  std::string& v = t.*r.Field;
  switch (r.Rule) {
    // NewVin removes the separators before it trims, so a blank that stood behind one goes as
    // well: "- 1HG" becomes " 1HG" and then "1HG".
    case Rule_Vin: v = current ? Without(v, kSeparators) : NewVin(v); break;
    case Rule_Company: v = Telem_Cut(v, kCompany); break;
    case Rule_Ip: v = Telem_IpRejoin(v); break;
    // Plain texts and passwords are left alone at opening; an overlong one is cut only when its
    // New box is taken.
    default: break;
  }
}

// Reads the box, applies the row's rule to the New field and then redraws the box from the field,
// so the user sees what was really kept. A VIN typed as "1HG.BH" is stored as "1HGBH" and shown as
// "1H-GBH" only if its length calls for it; here six characters give "1H-GBH".
void WifiTakeText(UiHandle dlg, const WifiTextRow& r) {
  std::string& v = gTelemNew.*r.Field;
  const std::string typed = Ui_GetText(dlg, r.NewId);
  switch (r.Rule) {
    case Rule_Vin: v = Telem_Cut(NewVin(typed), kWifiText); break;
    case Rule_Company: v = Telem_Cut(typed, kCompany); break;
    case Rule_Text: v = Telem_Cut(typed, kWifiText); break;
    case Rule_Ip: v = Telem_IpRejoin(typed); break;
    case Rule_Password: {
      const std::string cut = Telem_Cut(typed, kWifiText);
      // Only the exact placeholder means "unchanged". An emptied box differs from it and therefore
      // clears the password.
      if (cut != kTelemPasswordPlaceholder) v = cut;
      break;
    }
  }
  ShowText(dlg, r, false);
}

void ShowPasswords(UiHandle dlg, bool current) {
  for (const WifiTextRow& r : kWifiTexts)
    if (r.Rule == Rule_Password) ShowText(dlg, r, current);
}

void WifiOpenColumn(UiHandle dlg, bool current) {
  // The Current column shows its values tidied as New is; the Current
  // record itself keeps what the module sent (it is put back below).
  const WifiT kept = gTelemCur;
  // A reference to the global record, not a copy, because ShowText and the page functions find
  // their values through the globals.
  WifiT& t = current ? gTelemCur : gTelemNew;
  const PageSide side = current ? PageSide_Cur : PageSide_New;
  for (const PageField& f : kWifiFields) {
    // Clipping comes before the display and is written to the record: 70000 becomes 65535. For the
    // New column this stays, so opening the dialog alone can change gTelemNew.
    if (f.Kind == PageF_Number) Page_FieldRef(f, side).Set(Telem_WholeIn(Page_FieldRef(f, side).Get(), 0, 65535));
  }
  // Worked out afresh from the first address, so the box does not depend on the stored flag.
  t._1OrMoreEMailsConfigured = Telem_EmailConfigured(t.EMailAddress1);
  // The Current passwords are always masked, so the Current "Hide PassWords" box is made to show a
  // tick. This must precede the loop that shows the fields.
  if (current) t.PasswordHiddenTurnedON = 1;
  for (const WifiTextRow& r : kWifiTexts) {
    TidyText(t, r, current);
    ShowText(dlg, r, current);
  }
  for (const PageField& f : kWifiFields) Page_ShowField(dlg, kWifiDecl, f, side);
  Telem_ShowSecurity(dlg, current ? kWifiCurSecurity : kWifiNewSecurity, t.WiFiSecurity);
  Ui_SetCheck(dlg, current ? IDC_WIFI_CurAddresses : IDC_WIFI_NewAddresses, t._1OrMoreEMailsConfigured != 0);
  // Has to come last, since every display step above reads the tidied values from gTelemCur.
  if (current) gTelemCur = kept;
}

void OpenAddresses(UiHandle dlg) {
  TeleM_Email_Dialog(dlg);
  // The e-mail dialog may have changed the first address. Setting the box from it also undoes any
  // tick the click itself made or removed.
  gTelemNew._1OrMoreEMailsConfigured = Telem_EmailConfigured(gTelemNew.EMailAddress1);
  Ui_SetCheck(dlg, IDC_WIFI_NewAddresses, gTelemNew._1OrMoreEMailsConfigured != 0);
}

void WifiOnCommand(UiHandle dlg, const UiEvent& ev) {
  if (Page_TakeCommand(dlg, kWifiDecl, ev)) {
    // The page table has already stored the new switch here, so the New passwords can be redrawn
    // as masked or plain.
    if (ev.id == IDC_WIFI_NewHide) ShowPasswords(dlg, false);
    return;
  }
  for (const WifiTextRow& r : kWifiTexts)
    if (ev.id == r.NewId && Page_LeftTyped(dlg, ev)) return WifiTakeText(dlg, r);
  const bool click = ev.code == UiCode_Clicked || ev.code == UiCode_Accel;
  if (ev.id == IDC_WIFI_NewAddresses || (ev.id == IDC_WIFI_EMail && click)) return OpenAddresses(dlg);
  if (ev.id == IDC_WIFI_CurAddresses) {
    // The Current column cannot be edited: a click on this box or on a Current security option is
    // answered by showing the recorded value again.
    Ui_SetCheck(dlg, ev.id, Telem_EmailConfigured(gTelemCur.EMailAddress1) != 0);
  } else if (ev.id >= kWifiCurSecurity[0] && ev.id <= kWifiCurSecurity[3]) {
    Telem_ShowSecurity(dlg, kWifiCurSecurity, gTelemCur.WiFiSecurity);
  } else if (uint16_t code = Telem_ClickedSecurity(dlg, kWifiNewSecurity, ev.id)) {
    // Reached only for a nonzero code; zero means the id was none of the New options, and nothing
    // is stored.
    gTelemNew.WiFiSecurity = code;
  }
}

intptr_t TeleM_WiFi_Callback(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Init) {
    WifiOpenColumn(dlg, true);
    WifiOpenColumn(dlg, false);
  } else if (ev.msg == UiMsg_Command && !TelemDialog_Closing(dlg, kWifiFrame, ev)) {
    WifiOnCommand(dlg, ev);
  }
  return 0;
}

}  // namespace

std::string Telem_VinDisplay(const std::string& vin) {
  size_t r = vin.size() % 4;
  // A length divisible by four takes a full first group, otherwise the result would begin with a
  // dash. Ten characters give a first group of two, "AB-CDEF-GHIJ"; an empty VIN stays empty.
  if (r == 0) r = 4;
  std::string out = vin.substr(0, r);
  for (size_t i = r; i < vin.size(); i += 4) out += "-" + vin.substr(i, 4);
  return out;
}

std::string Telem_IpRejoin(const std::string& text) {
  size_t cut[3];
  size_t n = 0;
  for (size_t i = 0; i < text.size() && n < 3; ++i)
    if (text[i] != '\0' && std::strchr(kSeparators, text[i])) cut[n++] = i;
  if (n < 3) return text;  // not four groups: kept as typed
  std::string out = text;
  for (size_t k = 0; k < 3; ++k) out[cut[k]] = '.';
  return out;
}

int32_t Telem_EmailConfigured(const std::string& address1) {
  const size_t at = address1.find('@');
  // Only the first "@" counts: "a@" gives 1, while "@a@b" gives 0 because its first one stands at
  // position 0.
  return at != std::string::npos && at > 0 ? 1 : 0;
}

int32_t TeleM_WiFi_Dialog(UiHandle owner) {
  return TelemDialog_Run(TelemDialog_Create(owner, kWifiFrame, TeleM_WiFi_Callback, kWifiTwins, kWifiDx, kBand));
}
