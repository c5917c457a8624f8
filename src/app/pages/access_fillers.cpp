// The access-control page's fillers (access_fillers.h).
//
// Rows (Current / New control, field, mask; masks follow the access
// screens' rule that a "#" units place writes nothing below 1):
//   card file date            0x9CC / 0x9CF  text as stored
//   compressed RFIDs          0x9CD / 0x9C9  "##,###"
//   password file date        0x9FE / 0xA00  text
//   passwords                 0x9FF / 0xA01  "##,###"
//   checklist file date       0xA13 / 0xA14  text
//   checklist items           0xA12 / 0xA15  "##,###"
//   inspection on             0x9D1 / 0x9D0  check
//   inspection timer [h]      0x9D5 / 0x9D4  "##,###.000" or "N/A"
//   inspection delay [min]    0x9D8 / 0x9D9  "##,###.000" or "N/A"
//   vehicle category          0x9DB / 0x9DA  "##,###" (4 tugger, 5 fork lift)
//   operator in seat is GND   0x9E1 / 0x9E2  check
//   seat logout delay [s]     0x9F1 / 0x9F2  "##,###.000"
//   seat turn-off delay [s]   0x9DE / 0x9DF  "##,###.000" or "N/A"
//   card type (radios)        0x9E3..0x9E8 / 0x9EB..0x9F0: 26, 32, 34, 37, 35, 48 bits
#include "app/pages/access_fillers.h"

#include <algorithm>

#include "app/pages/access_page.h"
#include "foundation/number_reader.h"
#include "settings/access_settings.h"
#include "settings/feature_flags.h"
#include "settings/validate.h"

namespace {

enum Row : size_t {
  kCardDate, kCards, kPasswordDate, kPasswords, kChecklistDate, kChecklist, kInspectOn, kInspectHrs,
  kInspectDelay, kCategory, kSeatGnd, kSeatDelay, kSeatOffDelay, kType26, kType32, kType34, kType37, kType35,
  kType48, kRows
};

// A typed New number: its commas removed ("1,000" reads 1000), clipped, stored
// and written back with the edit mask (the filler's mask comes back with the
// next refill).
void EditNumber(UiHandle page, const PageField& f, const char* mask) {
  std::string text = Ui_GetText(page, f.NewId);
  text.erase(std::remove(text.begin(), text.end(), ','), text.end());
  f.New.Set(Page_Clip(f, Number_Read(text)));
  Ui_SetText(page, f.NewId, Format_Mask(f.New.Get(), mask, kMaskUnits_ReceiverAccess));
}
void EditReal(UiHandle page, const PageField& f, Real) { EditNumber(page, f, "#####.000"); }
void EditWhole(UiHandle page, const PageField& f, Real) { EditNumber(page, f, "###,##0"); }

#define ACC(m) PAGE_TWIN(gAccCur, gAccNew, m)
// clang-format off
const PageField kFields[] = {
  {PageF_Text,   0x9CC, 0x9CF, PageRef(&gAccessCardFileDate_Cur), PageRef(&gAccessCardFileDate)},
  {PageF_Number, 0x9CD, 0x9C9, PageRef(&gAccessCardCount_Cur), PageRef(&gAccessCardCount), "##,###"},
  {PageF_Text,   0x9FE, 0xA00, PageRef(&gPasswordFileDate_Cur), PageRef(&gPasswordFileDate)},
  {PageF_Number, 0x9FF, 0xA01, PageRef(&gPasswordCount_Cur), PageRef(&gPasswordCount), "##,###"},
  {PageF_Text,   0xA13, 0xA14, PageRef(&gChecklistFileDate_Cur), PageRef(&gChecklistFileDate)},
  {PageF_Number, 0xA12, 0xA15, PageRef(&gChecklistCount_Cur), PageRef(&gChecklistCount), "##,###"},
  {PageF_Flag,   0x9D1, 0x9D0, ACC(VehicleInspectionTimerTurne)},
  {PageF_Number, 0x9D5, 0x9D4, ACC(VehicleInspectionTimerHrs), "##,###.000", 0.0025, 18.2, nullptr, EditReal},
  {PageF_Number, 0x9D8, 0x9D9, ACC(VehicleInspectionDelayMin), "##,###.000", 0.05, 120, nullptr, EditReal},
  {PageF_Number, 0x9DB, 0x9DA, ACC(VehicleCategoryTugger4ForkL), "##,###", 1, 31, nullptr, EditWhole},
  {PageF_Flag,   0x9E1, 0x9E2, ACC(OperatorInSeatGNDON)},
  {PageF_Number, 0x9F1, 0x9F2, ACC(SeatSwitchLogoutDelaySecs), "##,###.000", 1, 3600, nullptr, EditReal},
  {PageF_Number, 0x9DE, 0x9DF, ACC(SeatSwitchTurnOffDelaySecs), "##,###.000", 1, 3600, nullptr, EditReal},
  Page_Option(0x9E3, 0x9EB, PageRef(&gAccCur.RFIDCardType), PageRef(&gAcc_RFIDCardType), 26),
  Page_Option(0x9E4, 0x9EC, PageRef(&gAccCur.RFIDCardType), PageRef(&gAcc_RFIDCardType), 32),
  Page_Option(0x9E5, 0x9ED, PageRef(&gAccCur.RFIDCardType), PageRef(&gAcc_RFIDCardType), 34),
  Page_Option(0x9E6, 0x9EE, PageRef(&gAccCur.RFIDCardType), PageRef(&gAcc_RFIDCardType), 37),
  Page_Option(0x9E7, 0x9EF, PageRef(&gAccCur.RFIDCardType), PageRef(&gAcc_RFIDCardType), 35),
  Page_Option(0x9E8, 0x9F0, PageRef(&gAccCur.RFIDCardType), PageRef(&gAcc_RFIDCardType), 48),
};
// clang-format on
#undef ACC
static_assert(sizeof(kFields) / sizeof(kFields[0]) == kRows, "one field per row");

// The card type as one of the six formats: any other value becomes 26.
void ShowCardType(const PageColumn& c, uint16_t& type) {
  bool known = false;
  for (size_t r = kType26; r <= kType48; ++r) known = known || type == c.Row(r).Option;
  if (!known) type = 26;
  for (size_t r = kType26; r <= kType48; ++r) c.Show(r);
}

// The inspection boxes: the values while the timer is on, else "N/A".
void ShowInspection(const PageColumn& c, int32_t on) {
  for (size_t r : {kInspectHrs, kInspectDelay}) {
    if (on != 0)
      c.Show(r);
    else
      c.NA(r);
  }
}

void ClearImpactSwitches(AccessCtrlSettings& s) {
  if (gPfAcc_ImpactSensorEnabled != 0) return;
  s.VehicleImpactXYHorizontalPl = 0;
  s.VehicleImpactZVerticalPlane = 0;
  s.HornAtImpactTurnedON = 0;
}

void ShowLoaded(UiHandle page, int id, int32_t loaded) {
  Ui_SetText(page, id, loaded != 0 ? "YES" : "NO");
  Ui_SetColors(page, id, kPageWhite, loaded != 0 ? kPageBlue : kPageRed);
}

}  // namespace

const PageDecl kAccessPage{kAccessPageControls, kAccessPageControlCount, kFields, kRows, kMaskUnits_ReceiverAccess};

void CurSet_Show_OptionFlags(UiHandle page) {
  const PageColumn c{page, kAccessPage, PageSide_Cur};
  for (size_t r : {kCardDate, kCards, kInspectOn, kInspectHrs, kInspectDelay, kCategory, kSeatOffDelay})
    c.Enable(r, true);
  ShowCardType(c, gAccCur.RFIDCardType);
  for (size_t r : {kSeatDelay, kCardDate, kCards, kPasswordDate, kPasswords, kChecklistDate, kChecklist}) c.Show(r);
  c.Show(kInspectOn);
  c.Show(kSeatGnd);
  if (gPfAcc_ProgrammableAccessCodes != 0)
    c.Show(kSeatOffDelay);
  else
    c.NA(kSeatOffDelay);
  ShowInspection(c, gAccCur.VehicleInspectionTimerTurne);
  c.Show(kCategory);
  ClearImpactSwitches(gAccCur);
}

void NewSet_Show_OptionFlags(UiHandle page) {
  const PageColumn c{page, kAccessPage, PageSide_New};
  for (size_t r : {kCardDate, kCards, kInspectOn, kInspectHrs, kInspectDelay, kCategory, kSeatOffDelay})
    c.Enable(r, true);
  Ui_Enable(page, IDC_ACC_AccessCodes, true);
  ShowCardType(c, gAcc_RFIDCardType);
  for (size_t r : {kSeatDelay, kCardDate, kCards, kPasswordDate, kPasswords, kChecklistDate, kChecklist}) c.Show(r);
  c.Show(kInspectOn);
  c.Show(kSeatGnd);
  c.Show(kCategory);
  if (gPfAcc_ProgrammableAccessCodes != 0) {
    c.Show(kSeatOffDelay);
  } else {
    c.NA(kSeatOffDelay);
    Ui_Enable(page, IDC_ACC_AccessCodes, false);
  }
  ShowInspection(c, gAccNew.VehicleInspectionTimerTurne);
  ClearImpactSwitches(gAccNew);
  ShowLoaded(page, IDC_ACC_CardsLoaded, gAccessCardListPending);
  ShowLoaded(page, IDC_ACC_PasswordsLoaded, gPasswordListPending);
  ShowLoaded(page, IDC_ACC_ChecklistLoaded, gChecklistListPending);
}

void NewSet_Show_CardType(UiHandle page) { ShowCardType(PageColumn{page, kAccessPage, PageSide_New}, gAcc_RFIDCardType); }
