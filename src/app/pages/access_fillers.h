// The two fillers of the access-control page (tab 7): the operator lists
// with their dates and counts, "Inspection and Seat Switch", the RFID card
// format, Current beside New, and the middle column's indicators of the
// lists loaded for PROGRAM.
//
//   CurSet_Show_OptionFlags  the Current column (READ, Open, vehicle sets)
//   NewSet_Show_OptionFlags  the New column and the three list indicators:
//                            "YES" while the list is pending (COPY, list
//                            loads, the pedal calculator)
//
// Without an impact sensor both show the three impact switches cleared;
// the New filler clears them in New, while the Current record keeps what
// READ or Open left. A card type outside the six formats checks no button
// and stays as it is.
#pragma once

#include "app/pages/page_decl.h"
#include "platform/ui/ui.h"

void CurSet_Show_OptionFlags(UiHandle page);
void NewSet_Show_OptionFlags(UiHandle page);
// The New card-type options alone (the card file reader, which sets the
// card type from the file's format line).
void NewSet_Show_CardType(UiHandle page);

// The field column of the access-control page (its controls are the page's,
// app/pages/access_page.h).
extern const PageDecl kAccessPage;

// The controls of the access/impact page (screens/access/access_impact_page.h)
// that the fillers fill; the page shares the others with the access page.
enum AccessImpactFieldId : int {
  IDC_AIP_EcmDateCur = 0xAC0, IDC_AIP_EcmTimeCur,
  IDC_AIP_ImpactXYCur, IDC_AIP_ImpactXYNew, IDC_AIP_ThresholdXYCur, IDC_AIP_ThresholdXYNew,
  IDC_AIP_ImpactZCur, IDC_AIP_ImpactZNew, IDC_AIP_ThresholdZCur, IDC_AIP_ThresholdZNew,
  IDC_AIP_HornCur, IDC_AIP_HornNew, IDC_AIP_HornOnMsCur, IDC_AIP_HornOnMsNew, IDC_AIP_HornOffMsCur,
  IDC_AIP_HornOffMsNew, IDC_AIP_ImpactsCur, IDC_AIP_EditDateCur, IDC_AIP_CalibrateCur, IDC_AIP_CalibrateNew,
};

enum AccessId : int {
  IDC_ACC_CardsLoaded = 0x9C6,      // "YES" / "NO"
  IDC_ACC_PasswordsLoaded = 0x9F8,
  IDC_ACC_ChecklistLoaded = 0xA11,
  IDC_ACC_AccessCodes = 0x9E0,      // button
};
