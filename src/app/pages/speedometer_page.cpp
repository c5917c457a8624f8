// The speedometer page: its control table, its field column, its handler
// and its two fillers.
//
// Layout (dialog units of the page): the group box "Current Settings" x 20
// to 235 and "New Settings" x 316 to 533, both y 20 to 300; the title
// between them at the top; in each, the diameter row, the frame "Axle
// Parameters" (y 84 to 153: sensor check box, Large and Small Gear), the
// frame "Transmission Parameters" (y 170 to 266: sensor check box, Large and
// Small Gear, sensor gear) and the maximum speed.
//
// New edits, taken when the box loses the focus: the typed number is
// clipped to its range first (above the maximum: the maximum; then below
// the minimum: the minimum) and only then stored, a tooth count rounded
// half to even, so no typed value can wrap the 16-bit field:
//   0x564 wheel diameter [in]        5.0 .. 120.0
//   0x568 large axle gear [teeth]    10 .. 1000
//   0x56A small axle gear            5 .. 300
//   0x56E large transmission gear    10 .. 2000
//   0x570 small transmission gear    5 .. 500
//   0x572 transmission sensor gear   10 .. 2000
//   0x574 recorded maximum speed     0.0 .. 99.9
// Every value is written back with "####0.00"; the page shows no message
// (PROGRAM's validation checks the same ranges).
#include "app/pages/speedometer_page.h"

#include "settings/setting_limits.h"
#include "settings/speedo_settings.h"

namespace {

constexpr PageColors kSpeedometerGrey = PageColors_Page;
constexpr uint32_t kSpeedometerLabel = UiS_Right;
constexpr uint32_t kSpeedometerHead = UiS_Center;
constexpr uint32_t kSpeedometerCurBox = kPageS_CurBox;
constexpr uint32_t kSpeedometerNewBox = kPageS_NewBox;

enum SpeedoId : int {
  IDC_SPEEDO_Title = 0x549,
  IDC_SPEEDO_CurFrame = 0x547,
  IDC_SPEEDO_NewFrame = 0x548,
  IDC_SPEEDO_AxleCur = 0x550,
  IDC_SPEEDO_AxleNew = 0x575,
  IDC_SPEEDO_TransCur = 0x552,
  IDC_SPEEDO_TransNew = 0x553,
  IDC_SPEEDO_AxleColonCur = 0x559,
  IDC_SPEEDO_AxleColonNew = 0x55A,
  IDC_SPEEDO_TransColonCur = 0x55F,
  IDC_SPEEDO_TransColonNew = 0x560,
};

// clang-format off
const PageControl kSpeedometerControls[] = {
  // The New controls that take the focus, in tab order (the maximum speed
  // comes last of all).
  {0x564, UiKind_Edit,     kSpeedometerNewBox,         "", 474,  47, 47, 13},
  {0x567, UiKind_CheckBox, kPageS_NewCheck, "Speed Sensor in Axle", 327, 97, 120, 10, 0, kSpeedometerGrey},
  {0x568, UiKind_Edit,     kSpeedometerNewBox,         "", 404, 127, 47, 13},
  {0x56A, UiKind_Edit,     kSpeedometerNewBox,         "", 474, 127, 47, 13},
  {0x56C, UiKind_CheckBox, kPageS_NewCheck, "Speed Sensor in Transmission", 327, 188, 140, 10, 0, kSpeedometerGrey},
  {0x56E, UiKind_Edit,     kSpeedometerNewBox,         "", 419, 219, 47, 13},
  {0x570, UiKind_Edit,     kSpeedometerNewBox,         "", 475, 219, 47, 13},
  {0x572, UiKind_Edit,     kSpeedometerNewBox,         "", 419, 241, 47, 13},

  // Title and frames.
  {IDC_SPEEDO_Title,    UiKind_Label,    kSpeedometerHead, "Speedometer",             232,   5,  90,  15, 0, PageColors_RedOnPage},
  // Frames lie behind the other controls, each one created later behind
  // the ones before: the parameter frames first, then the side frames.
  {IDC_SPEEDO_AxleCur,  UiKind_GroupBox, 0,     "Axle Parameters",          25,  84, 205,  69, 0, kSpeedometerGrey},
  {IDC_SPEEDO_AxleNew,  UiKind_GroupBox, 0,     "Axle Parameters",         321,  84, 207,  69, 0, kSpeedometerGrey},
  {IDC_SPEEDO_TransCur, UiKind_GroupBox, 0,     "Transmission Parameters",  25, 170, 205,  96, 0, kSpeedometerGrey},
  {IDC_SPEEDO_TransNew, UiKind_GroupBox, 0,     "Transmission Parameters", 321, 170, 207,  96, 0, kSpeedometerGrey},
  {IDC_SPEEDO_CurFrame, UiKind_GroupBox, kSpeedometerHead, "Current Settings",         20,  20, 215, 280, 0, kSpeedometerGrey},
  {IDC_SPEEDO_NewFrame, UiKind_GroupBox, kSpeedometerHead, "New Settings",            316,  20, 217, 280, 0, kSpeedometerGrey},

  // Row labels, Current then New.
  {0x54A, UiKind_Label, kSpeedometerLabel, "Drive Wheel Diameter  [in]",       60,  49, 111, 10, 0, kSpeedometerGrey},
  {0x54D, UiKind_Label, kSpeedometerLabel, "Drive Wheel Diameter  [in]",      359,  49, 111, 10, 0, kSpeedometerGrey},
  {0x54B, UiKind_Label, kSpeedometerLabel, "Axle Ratio  [Teeth]",              28, 129,  74, 10, 0, kSpeedometerGrey},
  {0x54F, UiKind_Label, kSpeedometerLabel, "Axle Ratio  [Teeth]",             327, 129,  74, 10, 0, kSpeedometerGrey},
  {0x551, UiKind_Label, kSpeedometerLabel, "Transmission Ratio  " "[Teeth]",   27, 221,  90, 10, 0, kSpeedometerGrey},
  {0x554, UiKind_Label, kSpeedometerLabel, "Transmission Ratio  " "[Teeth]",  326, 221,  90, 10, 0, kSpeedometerGrey},
  {0x54C, UiKind_Label, kSpeedometerLabel, "Transmission Gear  [Teeth]",       27, 243,  90, 10, 0, kSpeedometerGrey},
  {0x54E, UiKind_Label, kSpeedometerLabel, "Transmission Gear  [Teeth]",      326, 243,  90, 10, 0, kSpeedometerGrey},
  {0x561, UiKind_Label, kSpeedometerLabel, "Recorded Max Speed",               90, 274,  84, 10, 0, kSpeedometerGrey},
  {0x562, UiKind_Label, kSpeedometerLabel, "Recorded Max Speed",              388, 274,  84, 10, 0, kSpeedometerGrey},

  // Column heads and ratio colons.
  {0x55B, UiKind_Label, kSpeedometerHead, "Large Gear", 105, 115, 47, 10, 0, kSpeedometerGrey},
  {0x55C, UiKind_Label, kSpeedometerHead, "Small Gear", 175, 115, 47, 10, 0, kSpeedometerGrey},
  {0x55E, UiKind_Label, kSpeedometerHead, "Large Gear", 404, 115, 47, 10, 0, kSpeedometerGrey},
  {0x55D, UiKind_Label, kSpeedometerHead, "Small Gear", 474, 115, 47, 10, 0, kSpeedometerGrey},
  {0x557, UiKind_Label, kSpeedometerHead, "Large Gear", 123, 208, 41, 10, 0, kSpeedometerGrey},
  {0x555, UiKind_Label, kSpeedometerHead, "Small Gear", 180, 208, 41, 10, 0, kSpeedometerGrey},
  {0x558, UiKind_Label, kSpeedometerHead, "Large Gear", 422, 208, 41, 10, 0, kSpeedometerGrey},
  {0x556, UiKind_Label, kSpeedometerHead, "Small Gear", 479, 208, 41, 10, 0, kSpeedometerGrey},
  {IDC_SPEEDO_AxleColonCur,  UiKind_Label, 0, "   :", 153, 129, 20, 10, 0, kSpeedometerGrey},
  {IDC_SPEEDO_AxleColonNew,  UiKind_Label, 0, "   :", 452, 129, 20, 10, 0, kSpeedometerGrey},
  {IDC_SPEEDO_TransColonCur, UiKind_Label, 0, " :",   167, 221, 10, 10, 0, kSpeedometerGrey},
  {IDC_SPEEDO_TransColonNew, UiKind_Label, 0, " :",   466, 221,  9, 10, 0, kSpeedometerGrey},

  // The Current column.
  {0x563, UiKind_Edit,     kSpeedometerCurBox,         "", 175,  47, 47, 13},
  {0x566, UiKind_CheckBox, kPageS_CurCheck, "Speed Sensor in Axle", 31, 97, 120, 10, 0, kSpeedometerGrey},
  {0x565, UiKind_Edit,     kSpeedometerCurBox,         "", 105, 127, 47, 13},
  {0x569, UiKind_Edit,     kSpeedometerCurBox,         "", 175, 127, 47, 13},
  {0x56B, UiKind_CheckBox, kPageS_CurCheck, "Speed Sensor in Transmission", 31, 188, 140, 10, 0, kSpeedometerGrey},
  {0x56D, UiKind_Edit,     kSpeedometerCurBox,         "", 120, 219, 47, 13},
  {0x56F, UiKind_Edit,     kSpeedometerCurBox,         "", 177, 219, 47, 13},
  {0x571, UiKind_Edit,     kSpeedometerCurBox,         "", 120, 241, 47, 13},
  {0x573, UiKind_Edit,     kSpeedometerCurBox,         "", 177, 272, 47, 13},

  {0x574, UiKind_Edit,     kSpeedometerNewBox,         "", 475, 272, 47, 13},
};

#define SPEEDO(m) PAGE_TWIN(gSpeedoCur, gSpeedoNew, m)
const PageField kSpeedometerFields[] = {
  // kind        Current New    field                                          mask        New range
  {PageF_Number, 0x563, 0x564, SPEEDO(WheelDiameterIn),                        "####0.00", kSpeedoWheelDiameterMinIn, kSpeedoWheelDiameterMaxIn},
  {PageF_Flag,   0x566, 0x567, SPEEDO(SpeedSensorInAxle)},
  {PageF_Number, 0x565, 0x568, SPEEDO(NoOfTeethOnLargeAxleGear),               "####0.00", kSpeedoLargeAxleTeethMin, kSpeedoLargeAxleTeethMax},
  {PageF_Number, 0x569, 0x56A, SPEEDO(NoOfTeethOnSmallAxleGear),               "####0.00", kSpeedoSmallAxleTeethMin, kSpeedoSmallAxleTeethMax},
  {PageF_Flag,   0x56B, 0x56C, SPEEDO(SpeedSensorInTransmission)},
  {PageF_Number, 0x56D, 0x56E, SPEEDO(NoOfTeethOnLargeTransmissionGear),       "####0.00", kSpeedoLargeTransmissionTeethMin, kSpeedoLargeTransmissionTeethMax},
  {PageF_Number, 0x56F, 0x570, SPEEDO(NoOfTeethOnSmallTransmissionGear),       "####0.00", kSpeedoSmallTransmissionTeethMin, kSpeedoSmallTransmissionTeethMax},
  {PageF_Number, 0x571, 0x572, SPEEDO(NoOfTeethOnTransmissionSpeedSensorGear), "####0.00", kSpeedoSensorTeethMin, kSpeedoSensorTeethMax},
  {PageF_Number, 0x573, 0x574, SPEEDO(MaxSpeed),                               "####0.00", kSpeedoMaxSpeedMin, kSpeedoMaxSpeedMax},
};
#undef SPEEDO
// clang-format on

}  // namespace

const PageDecl kSpeedoPage = Page_Decl(kSpeedometerControls, kSpeedometerFields);

intptr_t Page_Speedo_Callback(UiHandle page, const UiEvent& ev) {
  Page_TakeCommand(page, kSpeedoPage, ev);
  return 0;
}

void Page_Speedo_Build(UiHandle page) {
  Page_AddControls(page, kSpeedoPage);
  // The page's own fonts, not the font table's.
  const UiFont big{"MS Sans Serif", 12, true};
  const UiFont small{"MS Sans Serif", 8, true};
  for (int id : {IDC_SPEEDO_Title, IDC_SPEEDO_CurFrame, IDC_SPEEDO_NewFrame}) Ui_SetFont(page, id, big);
  for (int id : {IDC_SPEEDO_AxleCur, IDC_SPEEDO_TransCur, IDC_SPEEDO_TransNew, IDC_SPEEDO_AxleNew,
                 IDC_SPEEDO_AxleColonCur, IDC_SPEEDO_AxleColonNew, IDC_SPEEDO_TransColonCur, IDC_SPEEDO_TransColonNew})
    Ui_SetFont(page, id, small);
  Ui_SetHandler(page, Page_Speedo_Callback);
  Page_Speedo_Callback(page, UiEvent{UiMsg_Init});
  Ui_ShowDialog(page, true);
}

void CurSet_Show_Speedometer(UiHandle page) { Page_ShowColumn(page, kSpeedoPage, PageSide_Cur); }

void NewSet_Show_Speedometer(UiHandle page) { Page_ShowColumn(page, kSpeedoPage, PageSide_New); }
