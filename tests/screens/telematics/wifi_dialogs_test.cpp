// The "WiFi" dialog and the e-mail address dialog it opens: the VIN, number,
// company, server-IP and password rules of the New boxes, what opening
// tidies in both copies, the e-mail flag, the security choice, and the
// 32-character cut of the e-mail texts.
#include "telem_fixture.h"

#include "screens/telematics/wifi_dialogs.h"

namespace {

class WiFiDialog : public TelemDialogTest {};

// Calls the rule functions directly, without a dialog or the fixture, so a failure here points to
// the rule and not to the box that uses it.
TEST(WiFiRules, VinDisplayIpRejoinAndEmailFlag) {
  struct Text {
    const char* in;
    const char* out;
  };
  // Groups of four are counted from the right, so the 17 characters of a full VIN leave a single
  // one in front. Up to three characters get no dash.
  for (const Text& c : {Text{"1HGBH41JXMN109186", "1-HGBH-41JX-MN10-9186"}, Text{"ABCDEFGH", "ABCD-EFGH"},
                        Text{"ABC", "ABC"}, Text{"", ""}})
    EXPECT_EQ(Telem_VinDisplay(c.in), c.out) << c.in;
  // The first three separators of any kind become "."; a text with fewer
  // than three is kept as typed.
  for (const Text& c : {Text{"192,168,1,20", "192.168.1.20"}, Text{"10:0:0:1", "10.0.0.1"},
                        Text{"10-0-0-1-5", "10.0.0.1-5"}, Text{"10.1", "10.1"}, Text{"10;1?2", "10;1?2"},
                        Text{"", ""}, Text{"a+b*c/d", "a.b.c.d"}})
    EXPECT_EQ(Telem_IpRejoin(c.in), c.out) << c.in;
  struct Mail {
    const char* address;
    int32_t flag;
  };
  // The flag needs an "@" with at least one character before it. Nothing has to follow, so "a@"
  // counts while "@example.com" does not.
  for (const Mail& m : {Mail{"fleet@example.com", 1}, Mail{"a@", 1}, Mail{"@example.com", 0}, Mail{"", 0},
                        Mail{"no-at-sign", 0}})
    EXPECT_EQ(Telem_EmailConfigured(m.address), m.flag) << m.address;
}

// Opening tidies both copies: the Current VIN loses its separators (not
// its quotes), the company is cut to 18, numbers are clamped, the IP is
// re-joined, the e-mail flag is derived and the Current passwords hidden.
// Opening tidies New; the Current column shows its values tidied the same
// way while the Current record keeps what the module sent.
TEST_F(WiFiDialog, OpeningTidiesNewAndShowsCurrentTidiedWithoutWritingIt) {
  // Each Current value breaks one rule, so that the shown text must differ from the stored one
  // wherever tidying changes it. Only Current gets an e-mail address, so the two address boxes
  // must also differ.
  gTelemCur.VINNo = "\"1HG-BH4\"";
  gTelemCur.Company = std::string(25, 'C');
  gTelemCur.AssignedVehicleID = 70000;
  gTelemCur.EMailPortNo = -3;
  gTelemCur.ServerIPXxxXxxXxxXxx = "10,1,2,3";
  gTelemCur.EMailAddress1 = "service@example.com";
  gTelemCur.WiFiPassword = "secret";
  gTelemCur.PasswordHiddenTurnedON = 0;
  // Covers what is stripped from a New VIN: the blanks and the tab around it, the quotes and the
  // dash. The 17 characters left are both stored and shown in groups.
  gTelemNew.VINNo = " \t\"1HGBH41JX-MN109186\" ";
  gTelemNew.Company = std::string(25, 'N');
  gTelemNew.ServerPortNo = 1883;
  gTelemNew.ServerIPXxxXxxXxxXxx = "192:168:1:20";
  gTelemNew.WiFiPassword = "open-sesame";
  OnDialog(TeleM_WiFi_Dialog, {[] {
             EXPECT_EQ(UiTest_Caption(), "WiFi");
             // Without its dash this VIN has eight characters, quotes included. Grouping them by
             // four puts a dash back in the same place, so the shown text equals the stored one.
             EXPECT_EQ(UiTest_Text(IDC_WIFI_CurVin), "\"1HG-BH4\"") << "groups of the 9 characters kept";
             EXPECT_EQ(UiTest_Text(IDC_WIFI_NewVin), "1-HGBH-41JX-MN10-9186");
             EXPECT_EQ(UiTest_Text(IDC_WIFI_CurCompany), std::string(18, 'C'));
             EXPECT_EQ(UiTest_Text(IDC_WIFI_CurVehicleId), "65535");
             EXPECT_EQ(UiTest_Text(IDC_WIFI_CurMailPort), "0");
             EXPECT_EQ(UiTest_Text(IDC_WIFI_NewServerPort), "1883");
             EXPECT_EQ(UiTest_Text(IDC_WIFI_CurIp), "10.1.2.3");
             EXPECT_TRUE(UiTest_Checked(IDC_WIFI_CurAddresses));
             EXPECT_FALSE(UiTest_Checked(IDC_WIFI_NewAddresses));
             // The Current password is masked although the record's own hide flag is 0, and the
             // hide box shows as ticked.
             EXPECT_EQ(UiTest_Text(IDC_WIFI_CurPassword), kTelemPasswordPlaceholder);
             EXPECT_TRUE(UiTest_Checked(IDC_WIFI_CurHide));
             EXPECT_EQ(UiTest_Text(IDC_WIFI_NewPassword), "open-sesame") << "New passwords are not hidden";
             EXPECT_FALSE(UiTest_Checked(IDC_WIFI_NewHide));
           }});
  // The raw values must survive the dialog: 70000, -3, the 25-character company and the commas are
  // all still there, and the e-mail flag stays 0 although its box was ticked.
  EXPECT_EQ(gTelemCur.VINNo, "\"1HG-BH4\"");
  EXPECT_EQ(gTelemCur.Company, std::string(25, 'C'));
  EXPECT_EQ(gTelemCur.AssignedVehicleID, 70000);
  EXPECT_EQ(gTelemCur.EMailPortNo, -3);
  EXPECT_EQ(gTelemCur.ServerIPXxxXxxXxxXxx, "10,1,2,3");
  EXPECT_EQ(gTelemCur._1OrMoreEMailsConfigured, 0);
  EXPECT_EQ(gTelemCur.PasswordHiddenTurnedON, 0);
  EXPECT_EQ(gTelemCur.WiFiPassword, "secret");
  // New, in contrast, is rewritten just by opening the dialog; no step edits anything here.
  EXPECT_EQ(gTelemNew.VINNo, "1HGBH41JXMN109186");
  EXPECT_EQ(gTelemNew.Company, std::string(18, 'N'));
  EXPECT_EQ(gTelemNew.ServerIPXxxXxxXxxXxx, "192.168.1.20");
}

TEST_F(WiFiDialog, NewBoxesKeepTheirRules) {
  struct Edit {
    int id;
    std::string typed, shown;
    std::function<std::string()> stored;
  };
  auto text = [](std::string TelematicsSettings::*m) { return [m] { return gTelemNew.*m; }; };
  auto number = [](int32_t TelematicsSettings::*m) { return [m] { return std::to_string(gTelemNew.*m); }; };
  using T = TelematicsSettings;
  // 40 characters, 8 over the limit. The expected text is cut to 32 first and grouped afterwards,
  // so the dashes do not count towards the limit.
  const std::string v40 = "ABCDEFGHJK1234567890LMNPRSTUVW1234567890";
  // The entries run in order in one dialog, and the last one for each box is what the checks after
  // it find stored. 12.5 gives 12 and 13.5 gives 14: halves go to the even neighbour, so cutting
  // off the fraction would fail. The 30-digit port must end at 65535 and not wrap around.
  const Edit edits[] = {
      {IDC_WIFI_NewVin, "1HGBH41JX-MN109186", "1-HGBH-41JX-MN10-9186", text(&T::VINNo)},
      {IDC_WIFI_NewVin, v40, Telem_VinDisplay(v40.substr(0, 32)), text(&T::VINNo)},
      {IDC_WIFI_NewVin, " 12\"34:56 ", "12-3456", text(&T::VINNo)},
      {IDC_WIFI_NewVehicleId, "70000", "65535", number(&T::AssignedVehicleID)},
      {IDC_WIFI_NewVehicleId, "-5", "0", number(&T::AssignedVehicleID)},
      {IDC_WIFI_NewVehicleId, "abc", "0", number(&T::AssignedVehicleID)},
      {IDC_WIFI_NewVehicleId, "12.5", "12", number(&T::AssignedVehicleID)},
      {IDC_WIFI_NewVehicleId, "13.5", "14", number(&T::AssignedVehicleID)},
      {IDC_WIFI_NewMailPort, "587", "587", number(&T::EMailPortNo)},
      {IDC_WIFI_NewServerPort, "123456789012345678901234567890", "65535", number(&T::ServerPortNo)},
      {IDC_WIFI_NewCompany, std::string(25, 'K'), std::string(18, 'K'), text(&T::Company)},
      {IDC_WIFI_NewSsid, std::string(40, 'S'), std::string(32, 'S'), text(&T::WiFiSSID)},
      {IDC_WIFI_NewUrl, "mqtt://broker:1883/a:b", "mqtt://broker:1883/a:b", text(&T::ServerURL)},
      {IDC_WIFI_NewIp, "192,168,1,20", "192.168.1.20", text(&T::ServerIPXxxXxxXxxXxx)},
      {IDC_WIFI_NewIp, "10:0:0:1", "10.0.0.1", text(&T::ServerIPXxxXxxXxxXxx)},
      {IDC_WIFI_NewIp, "10-0-0-1-5", "10.0.0.1-5", text(&T::ServerIPXxxXxxXxxXxx)},
      {IDC_WIFI_NewIp, "10.1", "10.1", text(&T::ServerIPXxxXxxXxxXxx)},
      {IDC_WIFI_NewIp, "", "", text(&T::ServerIPXxxXxxXxxXxx)},
  };
  OnDialog(TeleM_WiFi_Dialog, {[&] {
             for (const Edit& e : edits) {
               UiTest_Type(e.id, e.typed);
               EXPECT_EQ(UiTest_Text(e.id), e.shown) << e.typed;
             }
           }});
  // From the last VIN typed, " 12\"34:56 ": the blanks, the quote and the colon are dropped, and
  // the dash seen in the box is display only.
  EXPECT_EQ(gTelemNew.VINNo, "123456");
  EXPECT_EQ(gTelemNew.AssignedVehicleID, 14);
  EXPECT_EQ(gTelemNew.EMailPortNo, 587);
  EXPECT_EQ(gTelemNew.ServerPortNo, 65535);
  EXPECT_EQ(gTelemNew.Company, std::string(18, 'K'));
  EXPECT_EQ(gTelemNew.WiFiSSID, std::string(32, 'S'));
  EXPECT_EQ(gTelemNew.ServerURL, "mqtt://broker:1883/a:b");
  // The last address typed was empty, and it stays empty instead of gaining dots.
  EXPECT_EQ(gTelemNew.ServerIPXxxXxxXxxXxx, "");
}

// The placeholder is never stored: a hidden box left untouched keeps the
// password, new text replaces it (cut to 32), an empty box empties it.
TEST_F(WiFiDialog, HiddenPasswordsKeepTheirValueBehindThePlaceholder) {
  gTelemCur.ServerPassWord = "current-secret";
  gTelemNew.PasswordHiddenTurnedON = 1;
  gTelemNew.WiFiPassword = "wifi-pass";
  gTelemNew.EMailPassword = "mail-pass";
  gTelemNew.ServerPassWord = "mqtt-pass";
  OnDialog(TeleM_WiFi_Dialog, {[] {
             for (int id : {IDC_WIFI_NewPassword, IDC_WIFI_NewMailPassword, IDC_WIFI_NewServerPassword})
               EXPECT_EQ(UiTest_Text(id), kTelemPasswordPlaceholder) << id;
             // Entering and leaving the box without typing must not store the placeholder it
             // contains, or merely tabbing through the dialog would lose the password.
             UiTest_Focus(IDC_WIFI_NewPassword);
             UiTest_Tab();
             EXPECT_EQ(gTelemNew.WiFiPassword, "wifi-pass");
             // Typing into a hidden box takes effect at once: the first 32 of the 40 characters
             // are stored, and the box goes back to the placeholder.
             UiTest_Type(IDC_WIFI_NewMailPassword, std::string(40, 'p'));
             EXPECT_EQ(gTelemNew.EMailPassword, std::string(32, 'p'));
             EXPECT_EQ(UiTest_Text(IDC_WIFI_NewMailPassword), kTelemPasswordPlaceholder);
             // Empty text is an edit in its own right, unlike the untouched placeholder: it
             // deletes the password.
             UiTest_Type(IDC_WIFI_NewServerPassword, "");
             EXPECT_EQ(gTelemNew.ServerPassWord, "");
             // Shown as stored once unhidden; the Current ones stay masked.
             UiTest_Click(IDC_WIFI_NewHide);
             EXPECT_EQ(gTelemNew.PasswordHiddenTurnedON, 0);
             EXPECT_EQ(UiTest_Text(IDC_WIFI_NewPassword), "wifi-pass");
             EXPECT_EQ(UiTest_Text(IDC_WIFI_NewMailPassword), std::string(32, 'p'));
             EXPECT_EQ(UiTest_Text(IDC_WIFI_CurServerPassword), kTelemPasswordPlaceholder);
             // The boxes are unhidden at this point, so the placeholder text is refused in plain
             // view as well, not only behind the mask.
             UiTest_Type(IDC_WIFI_NewPassword, kTelemPasswordPlaceholder);
             EXPECT_EQ(gTelemNew.WiFiPassword, "wifi-pass") << "the placeholder never becomes a password";
             UiTest_Click(IDC_WIFI_NewHide);
             EXPECT_EQ(UiTest_Text(IDC_WIFI_NewPassword), kTelemPasswordPlaceholder);
             // A click on the Current box changes nothing.
             UiTest_Click(IDC_WIFI_CurHide);
             EXPECT_TRUE(UiTest_Checked(IDC_WIFI_CurHide));
           }});
  // The Current hide box was shown ticked all along, yet the record's flag is still 0: the masking
  // is display only.
  EXPECT_EQ(gTelemCur.PasswordHiddenTurnedON, 0) << "the Current record keeps what the module sent";
  EXPECT_EQ(gTelemCur.ServerPassWord, "current-secret");
}

// A security code outside 1..4 shows "WPA" and stays until an option is
// clicked; the Current options only show.
TEST_F(WiFiDialog, SecurityChoiceAndTls) {
  // The stored code is the option's offset plus one, so 3 ticks the option at offset 2.
  gTelemCur.WiFiSecurity = 3;
  OnDialog(TeleM_WiFi_Dialog, {[] {
             // New still has its reset value 0, which is outside 1..4. Offset 1 is ticked only as
             // a display, and the stored 0 must not turn into 2 just by being shown.
             EXPECT_TRUE(UiTest_Checked(IDC_WIFI_NewOpen + 1));
             EXPECT_EQ(gTelemNew.WiFiSecurity, 0);
             EXPECT_TRUE(UiTest_Checked(IDC_WIFI_CurOpen + 2));
             // A click on a Current option must leave the choice as it was.
             UiTest_Click(IDC_WIFI_CurOpen);
             EXPECT_TRUE(UiTest_Checked(IDC_WIFI_CurOpen + 2));
             UiTest_Click(IDC_WIFI_NewOpen + 3);
             EXPECT_EQ(gTelemNew.WiFiSecurity, 4);
             UiTest_Click(IDC_WIFI_NewTls);
           }});
  EXPECT_EQ(gTelemCur.WiFiSecurity, 3);
  EXPECT_EQ(gTelemNew.EMailTLSSecureTurnedON, 1);
}

// "E-Mail" and the "E-Mail Addresses" box open the e-mail dialog; after it
// the box shows the flag of the first address, whatever the click did.
TEST_F(WiFiDialog, EmailAddressesOpenTheEmailDialogAndSetTheFlag) {
  // These steps are queued before OnDialog adds its own, so they run first. Each runs in whichever
  // dialog is active then: the click opens the e-mail dialog inside the WiFi dialog, and the next
  // step already works in the inner one.
  UiTest_Then([] { UiTest_Click(IDC_WIFI_EMail); });
  UiTest_Then([] {
    EXPECT_EQ(UiTest_Caption(), "WiFi - E-Mail Addresses");
    UiTest_Type(IDC_EMAIL_NewTo1, "fleet@example.com");
    UiTest_Click(IDC_EMAIL_Exit);
  });
  UiTest_Then([] {
    EXPECT_TRUE(UiTest_Checked(IDC_WIFI_NewAddresses));
    EXPECT_EQ(gTelemNew._1OrMoreEMailsConfigured, 1);
    // The click opens the e-mail dialog a second time, which is why the next step is an Esc.
    // Without that step, the check queued by OnDialog would run in the wrong dialog.
    UiTest_Click(IDC_WIFI_NewAddresses);  // would clear the box
  });
  UiTest_Then([] { UiTest_Key(UiKey_Escape); });  // the e-mail dialog again
  // The first address is still set, so the box must be ticked again after the second visit.
  OnDialog(TeleM_WiFi_Dialog, {[] { EXPECT_TRUE(UiTest_Checked(IDC_WIFI_NewAddresses)); }});
}

class EmailDialog : public TelemDialogTest {};

TEST_F(EmailDialog, TextsAreCutTo32AndTheSecurityCodeWaitsForAClick) {
  gTelemCur.EMailFrom = "current@example.com";
  gTelemCur.WiFiSecurity2 = 1;
  gTelemNew.EMailFrom = "sender@example.com";
  // 7 is no valid code. The dialog shows it as offset 1 but must keep the 7 through all the other
  // edits, until a New option is clicked.
  gTelemNew.WiFiSecurity2 = 7;
  gTelemNew.WiFiPassword2 = "second";
  OnDialog(TeleM_Email_Dialog, {[] {
             EXPECT_EQ(UiTest_Text(IDC_EMAIL_CurFrom), "current@example.com");
             EXPECT_EQ(UiTest_Text(IDC_EMAIL_NewFrom), "sender@example.com");
             EXPECT_EQ(UiTest_Text(IDC_EMAIL_NewPassword2), "second");
             EXPECT_TRUE(UiTest_Checked(IDC_EMAIL_CurOpen));
             EXPECT_TRUE(UiTest_Checked(IDC_EMAIL_NewOpen + 1)) << "7 shows WPA";
             UiTest_Type(IDC_EMAIL_NewTo3, std::string(40, 'r'));
             EXPECT_EQ(UiTest_Text(IDC_EMAIL_NewTo3), std::string(32, 'r'));
             // Exactly 32 characters, the longest text that must be kept whole; the 40 typed above
             // cover the cut.
             UiTest_Type(IDC_EMAIL_NewBody, std::string(32, 'b'));
             UiTest_Type(IDC_EMAIL_NewFrom, "");
             // The dash and the colon must stay: a network name is kept as typed, without the
             // separator handling of a VIN or an IP address.
             UiTest_Type(IDC_EMAIL_NewSsid2, "Depot-2:east");
             UiTest_Click(IDC_EMAIL_CurOpen + 3);
             EXPECT_TRUE(UiTest_Checked(IDC_EMAIL_CurOpen));
             EXPECT_EQ(gTelemNew.WiFiSecurity2, 7);
           }});
  EXPECT_EQ(gTelemNew.EMailAddress3, std::string(32, 'r'));
  EXPECT_EQ(gTelemNew.EMailBody, std::string(32, 'b'));
  EXPECT_EQ(gTelemNew.EMailFrom, "");
  EXPECT_EQ(gTelemNew.WiFiSSID2, "Depot-2:east");
  EXPECT_EQ(gTelemNew.WiFiSecurity2, 7);
  EXPECT_EQ(gTelemCur.WiFiSecurity2, 1);

  // This option already shows as ticked because of the invalid 7. Clicking it must still store its
  // code, 2.
  OnDialog(TeleM_Email_Dialog, {[] { UiTest_Click(IDC_EMAIL_NewOpen + 1); }});
  EXPECT_EQ(gTelemNew.WiFiSecurity2, 2);
}

// Unlike the WiFi dialog, which cuts the company just by opening, this one leaves an overlong text
// alone until its box is edited. The empty step list means that only the closing Esc runs.
TEST_F(EmailDialog, EscapeRightAfterOpeningChangesNothing) {
  gTelemNew.EMailAddress1 = std::string(40, 'x');  // longer than the dialog keeps
  gTelemNew.WiFiSecurity2 = 9;
  const TelematicsSettings before = gTelemNew;
  OnDialog(TeleM_Email_Dialog, {});
  EXPECT_EQ(gTelemNew.EMailAddress1, before.EMailAddress1);
  EXPECT_EQ(gTelemNew.WiFiSecurity2, 9);
}

}  // namespace
