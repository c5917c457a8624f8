// The "Productivity" and "Hour Meter" dialogs of the telematics page,
// Current beside New.
//
// Productivity: nine switches (engine off, on, idle and above-idle time,
// gear-engaged time; throttle, gear-change, service-brake and mast
// operation counts), each with its value. The values are shown "#####0",
// never typed (their boxes are read-only); a value box is greyed while its
// switch is off. A New value box that loses the focus clips its value to
// 0..65535 (rounded half to even): so a value a settings file brought in
// out of range is shown as it is until its box has had the focus.
//
// Hour meter: the trigger (option 1 CAN, 2 IC, 3 Electric, 4 Misc.) and
// the tick sources that belong to each; those of the other triggers keep
// their flags and are shown greyed. A column without a trigger opens with
// trigger 3 and that copy's flag set; both readings are clipped to
// 0..715827 hours when the dialog opens (the module counts thousandths in
// 32 bits). A reading typed into the New box is taken unrounded, clipped
// to the same range and shown "#######0.000".
#pragma once

#include <cstdint>

#include "platform/ui/ui.h"

int32_t TeleM_Productivity_Dialog(UiHandle owner);
int32_t HourMeter_Dialog(UiHandle owner);

// Productivity row k (0 = engine off time .. 8 = mast operations): the
// Current and New check boxes and value boxes.
struct ProductivityRowIds {
  int CurCheck, CurValue, NewCheck, NewValue;
};
extern const ProductivityRowIds kProductivityRowIds[9];
inline constexpr int IDC_PROD_Exit = 0xBEB;

enum HourMeterDialogId : int {
  IDC_HM_CurTrigger1 = 0xBBE, IDC_HM_NewTrigger1 = 0xBBF,
  IDC_HM_CurTrigger2 = 0xBC0, IDC_HM_NewTrigger2 = 0xBC1,
  IDC_HM_CurTrigger3 = 0xBC2, IDC_HM_NewTrigger3 = 0xBC3,
  IDC_HM_CurTrigger4 = 0xBC4, IDC_HM_NewTrigger4 = 0xBC5,
  IDC_HM_CurCanBased = 0xBB9, IDC_HM_NewCanBased = 0xBBA,  // bit 5
  IDC_HM_CurTach = 0xBC6, IDC_HM_NewTach = 0xBC8,          // bit 6
  IDC_HM_CurOil = 0xBC7, IDC_HM_NewOil = 0xBC9,            // bit 7
  IDC_HM_CurSeat = 0xBCA, IDC_HM_NewSeat = 0xBCB,          // bit 8
  IDC_HM_CurLoggedIn = 0xBCC, IDC_HM_NewLoggedIn = 0xBCD,  // bit 9
  IDC_HM_CurBoth = 0xBCE, IDC_HM_NewBoth = 0xBCF,          // bit 10
  IDC_HM_CurIgnition = 0xBD0, IDC_HM_NewIgnition = 0xBD1,  // bit 11
  IDC_HM_CurSpeedCan = 0xBD2, IDC_HM_NewSpeedCan = 0xBD3,  // bit 12
  IDC_HM_CurSpeedInt = 0xBD4, IDC_HM_NewSpeedInt = 0xBD5,  // bit 13
  IDC_HM_CurHours = 0xBD8, IDC_HM_NewHours = 0xBD9,
  IDC_HM_Exit = 0xBE5,
};
