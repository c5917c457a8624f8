// The "WiFi" dialog (VIN, vehicle ID, company, WiFi network, e-mail server,
// MQTT server, hidden passwords) and the "WiFi - E-Mail Addresses" dialog
// it opens (sender, five recipients, subject, body, second WiFi network),
// Current beside New. Both edit the New telematics settings only, each box
// when it loses the focus, each check box and option when it is clicked.
//
// Rules of the WiFi dialog's New boxes:
//   VIN          the double quote and "-+*/:;,.?" removed, blanks and TABs
//                trimmed, cut to 32 characters (the label says 25: the
//                module's field holds 32); shown in groups of four from the
//                end (1-HGBH-41JX-MN10-9186). The Current VIN loses the same
//                set without the quote when the dialog opens.
//   vehicle ID,  the leading number, clipped to 0..65535, rounded half to
//   ports        even, shown "#####". (The vehicle identity dialog keeps
//                the vehicle ID in 1..65535 and the VIN at 31 characters:
//                each dialog keeps its own rule, vehicle_ids_dialog.h.)
//   company      18 characters (the Current one is cut as well at opening)
//   passwords    32 characters; the placeholder "**********" is never
//                stored, so leaving a hidden box untouched keeps the
//                password; the box masks what is typed while passwords are
//                hidden
//   server IP    the first three of "-+*/:;,.?" become "." and the rest is
//                kept (10-0-0-1-5 gives 10.0.0.1-5); a text with fewer
//                than three separators is kept as typed, empty stays empty
//   others       32 characters
// The "E-Mail Addresses" box and the "E-Mail" button open the e-mail dialog;
// afterwards the box shows whether the first address holds an "@" after its
// first character (gTelem_1OrMoreEMailsConfigured_New). The e-mail dialog
// cuts every text to 32 characters. A security code outside 1..4 shows
// "WPA" and stays until an option is clicked.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/ui.h"

int32_t TeleM_WiFi_Dialog(UiHandle owner);
int32_t TeleM_Email_Dialog(UiHandle owner);

// The rules, for the dialogs and their tests.
inline constexpr const char* kTelemPasswordPlaceholder = "**********";
std::string Telem_VinDisplay(const std::string& vin);        // groups of four from the end
std::string Telem_IpRejoin(const std::string& text);         // the IP rule
int32_t Telem_EmailConfigured(const std::string& address1);  // 1: an "@" after the first character

enum WiFiDialogId : int {
  IDC_WIFI_CurVin = 3006, IDC_WIFI_NewVin = 3007,
  IDC_WIFI_CurVehicleId = 3010, IDC_WIFI_NewVehicleId = 3011,
  IDC_WIFI_CurCompany = 3076, IDC_WIFI_NewCompany = 3077,
  IDC_WIFI_CurSsid = 3014, IDC_WIFI_NewSsid = 3015,
  IDC_WIFI_CurUser = 3052, IDC_WIFI_NewUser = 3053,
  IDC_WIFI_CurPassword = 3050, IDC_WIFI_NewPassword = 3051,
  IDC_WIFI_CurOpen = 3066, IDC_WIFI_NewOpen = 3070,  // then WPA, WEP, WPA Enterprise
  IDC_WIFI_CurMailServer = 3018, IDC_WIFI_NewMailServer = 3019,
  IDC_WIFI_CurMailUser = 3056, IDC_WIFI_NewMailUser = 3057,
  IDC_WIFI_CurMailPassword = 3022, IDC_WIFI_NewMailPassword = 3023,
  IDC_WIFI_CurTls = 3028, IDC_WIFI_NewTls = 3029,
  IDC_WIFI_CurMailPort = 3026, IDC_WIFI_NewMailPort = 3027,
  IDC_WIFI_CurAddresses = 3030, IDC_WIFI_NewAddresses = 3031,
  IDC_WIFI_CurUrl = 3034, IDC_WIFI_NewUrl = 3035,
  IDC_WIFI_CurIp = 3038, IDC_WIFI_NewIp = 3039,
  IDC_WIFI_CurServerUser = 3062, IDC_WIFI_NewServerUser = 3064,
  IDC_WIFI_CurServerPassword = 3063, IDC_WIFI_NewServerPassword = 3065,
  IDC_WIFI_CurHide = 3044, IDC_WIFI_NewHide = 3045,
  IDC_WIFI_CurServerPort = 3042, IDC_WIFI_NewServerPort = 3043,
  IDC_WIFI_EMail = 3090,
  IDC_WIFI_Exit = 3089,
};

enum EmailDialogId : int {
  IDC_EMAIL_CurFrom = 3531, IDC_EMAIL_NewFrom = 3507,
  IDC_EMAIL_CurTo1 = 3504, IDC_EMAIL_NewTo1 = 3514,
  IDC_EMAIL_CurTo2 = 3510, IDC_EMAIL_NewTo2 = 3515,
  IDC_EMAIL_CurTo3 = 3511, IDC_EMAIL_NewTo3 = 3516,
  IDC_EMAIL_CurTo4 = 3512, IDC_EMAIL_NewTo4 = 3517,
  IDC_EMAIL_CurTo5 = 3513, IDC_EMAIL_NewTo5 = 3518,
  IDC_EMAIL_CurSubject = 3519, IDC_EMAIL_NewSubject = 3520,
  IDC_EMAIL_CurBody = 3521, IDC_EMAIL_NewBody = 3522,
  IDC_EMAIL_CurSsid2 = 3538, IDC_EMAIL_NewSsid2 = 3539,
  IDC_EMAIL_CurUser2 = 3540, IDC_EMAIL_NewUser2 = 3541,
  IDC_EMAIL_CurPassword2 = 3542, IDC_EMAIL_NewPassword2 = 3543,
  IDC_EMAIL_CurOpen = 3544, IDC_EMAIL_NewOpen = 3548,  // then WPA, WEP, WPA Enterprise
  IDC_EMAIL_Exit = 3563,
};
