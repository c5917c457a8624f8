// The telematics page, variant 2 of tab 5 (shown while
// gPfTelem_Gen2ExtendedDataStructureNo is set): per telematics function
// (WiFi/LTE, chassis CAN bus, the I/O controller's ozCAN data port, hour
// meter) whether it is switched on and whether it is configured, Current
// beside New; under the Current column the module clock as the last READ
// gave it and the firmware line, under the New column the identity line.
// The page sends nothing to the module; it opens the telematics screens
// from its New boxes and its buttons.
//
//   Page_Telematics_Build     the page's controls, fonts and handler
//   Page_Telematics_Callback  the New boxes, the identity line, the buttons
//   EcmTitle_Firmware         Current column, clock boxes, firmware line
//                             (READ with telematics, Open, the vehicle
//                             settings loader)
//   EcmTitle_Ids              New column and identity line (COPY, the
//                             loader, every editing command of the page)
//
// Both refreshes derive their copy's summary flags first
// (Telem_DeriveSummary): the settings file stores them and PROGRAM encodes
// the CAN and data-port switches from them, so they are derived whichever
// page tab 5 shows; on the speedometer page the controls they write do not
// exist and only the flags change. The page's ids (0x600 ..) are apart from
// the speedometer page's.
//
// The page's buttons are one table (kTelemPageButtons): a caption and the
// screen it opens.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/ui/ui.h"
#include "settings/telematics_settings.h"

void Page_Telematics_Build(UiHandle page);
intptr_t Page_Telematics_Callback(UiHandle page, const UiEvent& ev);
void EcmTitle_Firmware(UiHandle page);
void EcmTitle_Ids(UiHandle page);

// The summary flags of one copy: WiFi configured (both ports above 0), CAN
// and data port switched on (copies of the type dialogs' switches), the
// impact sensor, CAN and data port counts, the hour meter configured (the
// first set trigger has one of its tick sources set).
void Telem_DeriveSummary(TelematicsSettings& t);
// "FirmWare Version: " and gFirmwareVersion; the placeholder when its three
// bytes are all 0 or all 255.
std::string Telem_FirmwareLine();
// "Veh ID: ..,  Grp ID: ..,  Settings Vers.: .." from gVehicleIdNo, gGroupId
// and gSettingsVersion, with their placeholders.
std::string Telem_IdentityLine();
// After the WiFi dialog: each empty one of the 27 texts it and the e-mail
// dialog stand for (VIN, networks, servers, company, facility, model,
// addresses, the five spare texts) becomes one blank.
void Telem_FillEmptyTexts();

// The rows of both columns: the enable box, the settings box and the side
// label (the CAN type; blank for ozCAN) of each function.
enum TelemRow : int { TelemRow_WiFi, TelemRow_Can, TelemRow_OzCan, TelemRow_HourMeter, kTelemRows };
constexpr int TelemPage_EnableId(int row, bool current) { return (current ? 0x601 : 0x611) + 2 * row; }
constexpr int TelemPage_SettingsId(int row, bool current) { return (current ? 0x602 : 0x612) + 2 * row; }
constexpr int IDC_TP_CurCanType = 0x609, IDC_TP_NewCanType = 0x619;
constexpr int IDC_TP_CurOzLabel = 0x60A, IDC_TP_NewOzLabel = 0x61A;
constexpr int IDC_TP_EcmDate = 0x621, IDC_TP_EcmTime = 0x623;
constexpr int IDC_TP_Firmware = 0x624;
constexpr int IDC_TP_Identity = 0x625;

// The buttons of the band, top to bottom.
struct TelemPageButton {
  int Id;
  const char* Caption;
  void (*Open)(UiHandle page);
};
extern const TelemPageButton kTelemPageButtons[];
extern const size_t kTelemPageButtonCount;
