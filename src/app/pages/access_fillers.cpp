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
//                             (none checked for another type, which is kept)
// and the rows of the access/impact page alone (access_fillers.h):
//   ECM date, time            Current only, text as stored
//   X-Y, Z sensor, horn on    check
//   X-Y, Z threshold [g]      "#####.0000" (edits 0.002929687 .. 12; a value
//                             other than Current sets the impact data edit date)
//   horn on, off time [ms]    "###,##0" (edits whole 10 .. 30000)
//   impacts/resets, edit date Current only: "##,###", text
//   calibrate orientation     check: the vertical axis is set (1 to 3); New
//                             keeps it in gAcc_CalibrateOrientationChecked
#include "app/pages/access_fillers.h"

#include <algorithm>

#include "app/pages/access_page.h"
#include "foundation/number_reader.h"
#include "settings/access_settings.h"
#include "settings/files/settings_file.h"
#include "settings/feature_flags.h"
#include "settings/validate.h"

namespace {

enum Row : size_t {
  kCardDate, kCards, kPasswordDate, kPasswords, kChecklistDate, kChecklist, kInspectOn, kInspectHrs,
  kInspectDelay, kCategory, kSeatGnd, kSeatDelay, kSeatOffDelay, kType26, kType32, kType34, kType37, kType35,
  kType48, kEcmDate, kEcmTime, kImpactXY, kThresholdXY, kImpactZ, kThresholdZ, kHornOn, kHornOnMs, kHornOffMs,
  kImpacts, kImpactEditDate, kRows
};
// The rows of the access/impact page alone (no control on the access page).
constexpr size_t kImpactRows[] = {kEcmDate, kEcmTime, kImpactXY, kThresholdXY, kImpactZ, kThresholdZ,
                                  kHornOn, kHornOnMs, kHornOffMs, kImpacts, kImpactEditDate};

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
// An impact threshold: a value other than the module's dates the change.
void EditThreshold(UiHandle page, const PageField& f, Real) {
  EditNumber(page, f, "#####.0000");
  if (f.New.Get() != f.Cur.Get()) gAcc_ImpactDataEditDate = SettingsFile_TodayText();
}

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
  {PageF_Text,   IDC_AIP_EcmDateCur, 0, PageRef(&gAccCur.EcmDate), PageRef()},
  {PageF_Text,   IDC_AIP_EcmTimeCur, 0, PageRef(&gAccCur.EcmTime), PageRef()},
  {PageF_Flag,   IDC_AIP_ImpactXYCur, IDC_AIP_ImpactXYNew, ACC(VehicleImpactXYHorizontalPl)},
  {PageF_Number, IDC_AIP_ThresholdXYCur, IDC_AIP_ThresholdXYNew, ACC(AccelerometerThresholdXYHor), "#####.0000",
   0.002929687, 12, nullptr, EditThreshold},
  {PageF_Flag,   IDC_AIP_ImpactZCur, IDC_AIP_ImpactZNew, ACC(VehicleImpactZVerticalPlane)},
  {PageF_Number, IDC_AIP_ThresholdZCur, IDC_AIP_ThresholdZNew, ACC(AccelerometerThresholdZVert), "#####.0000",
   0.002929687, 12, nullptr, EditThreshold},
  {PageF_Flag,   IDC_AIP_HornCur, IDC_AIP_HornNew, ACC(HornAtImpactTurnedON)},
  {PageF_Number, IDC_AIP_HornOnMsCur, IDC_AIP_HornOnMsNew, ACC(HornAfterImpactONTimeMS), "###,##0", 10, 30000,
   nullptr, EditWhole},
  {PageF_Number, IDC_AIP_HornOffMsCur, IDC_AIP_HornOffMsNew, ACC(HornAfterImpactOFFTimeMS), "###,##0", 10, 30000,
   nullptr, EditWhole},
  {PageF_Number, IDC_AIP_ImpactsCur, 0, PageRef(&gAccCur.ImpactEventCount), PageRef(), "##,###"},
  {PageF_Text,   IDC_AIP_EditDateCur, 0, PageRef(&gAccCur.ImpactDataEditDate), PageRef()},
};
// clang-format on
#undef ACC
static_assert(sizeof(kFields) / sizeof(kFields[0]) == kRows, "one field per row");

// The card type as one of the six formats. A type outside them (a module's
// own, or 0 where none was set) checks no button and stays as it is in
// both columns: PROGRAM gives the module back what it holds until the
// user chooses a format.
void ShowCardType(const PageColumn& c, uint16_t type) {
  for (size_t r = kType26; r <= kType48; ++r) c.Check(r, type == c.Row(r).Option);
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
  // Without an impact sensor the switches show cleared; the Current record
  // keeps what READ or Open left (the New filler clears them in New).
  const AccessCtrlSettings held = gAccCur;
  ClearImpactSwitches(gAccCur);
  for (size_t r : kImpactRows)
    if (c.Id(r) != 0) c.Show(r);
  gAccCur = held;
  const int32_t axis = gAccCur.VerticalAccelerometerOrient;
  Ui_SetCheck(page, IDC_AIP_CalibrateCur, axis >= 1 && axis <= 3);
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
  for (size_t r : kImpactRows)
    if (c.Id(r) != 0) c.Show(r);
  const int32_t axis = gAccNew.VerticalAccelerometerOrient;
  gAcc_CalibrateOrientationChecked = axis >= 1 && axis <= 3 ? 1 : 0;
  Ui_SetCheck(page, IDC_AIP_CalibrateNew, gAcc_CalibrateOrientationChecked != 0);
  ShowLoaded(page, IDC_ACC_CardsLoaded, gAccessCardListPending);
  ShowLoaded(page, IDC_ACC_PasswordsLoaded, gPasswordListPending);
  ShowLoaded(page, IDC_ACC_ChecklistLoaded, gChecklistListPending);
}

void NewSet_Show_CardType(UiHandle page) { ShowCardType(PageColumn{page, kAccessPage, PageSide_New}, gAcc_RFIDCardType); }
