// The shut-down page (tab 3, "Shut Down"): the engine shut-down settings,
// Current (left, display only) beside New (right, edited), in two layouts
// that use the same control ids for the same roles:
//
//   ShutDown_Screen      the standard layout (variant 1): three progressive
//                        sensors with "Trip Below", three ON/OFF sensors with
//                        "GND Trips", warning and limp-mode times, limp-mode
//                        pedal volts and a fault flag per sensor
//   ShutDown_Screen2     the T6-truck layout (variant 2): five thresholds,
//                        "Metric Units", the two times and five faults
//   ShutDown_ScreenCB    the handler of both
//
// New edits (a box that loses the focus; clipped without a message, the upper
// limit first, then written back with the edit mask):
//   box    field              T6          CAN         no CAN      mask
//   0x4B6  coolant            -40..400    -50..205    0.1..16.4   "#####.00"
//   0x4B7  transmission       -40..400    -50..205    0.4..16.4   "#####.00"
//   0x4B8  fuel level         0..100      0.1..5.0    0.1..5.0    "#####.00"
//   0x510  oil temperature    -40..400                            "####0.00"
//   0x511  oil pressure       0..400                              "####0.00"
//   0x4C4  warning time [s]   1..655 everywhere                   "##,##0.000"
//   0x4C5  limp time [s]      1..655 everywhere                   "##,##0.000"
//   0x4C6  limp APPS1 [V]     0.2..5.0 on the rising pedal scale; APPS2 follows
//   0x4C7  limp APPS2 [V]     0.1..5.0 on the rising scale of track 2
// The sender volts (no CAN, not T6) are held as the value of the count the
// module's layout keeps, within the limits (Shutdown_SenderScale). On the T6
// page the oil pressure and fuel level show "N/A", greyed, when the chassis
// CAN dialect carries neither.
// The T6 temperature limits are the same in Fahrenheit and in Celsius.
// "Aux 2 Fault" (0x4CC) is "Eng Oil Temp Fault" on the T6 page and sets both
// flags there. The caption "GNDTrips Eng. Oil Press" toggles its box while
// shut-down is enabled. "ShutDown Options " and "ShutDown Counters" are check
// boxes that open their screens; the New column is refilled afterwards.
//
// The fillers are in app/pages/shutdown_fillers.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "app/pages/page_decl.h"
#include "platform/ui/ui.h"

void ShutDown_Screen(UiHandle page);
void ShutDown_Screen2(UiHandle page);
intptr_t ShutDown_ScreenCB(UiHandle page, const UiEvent& ev);

// The two layouts over one field column.
extern const PageDecl kShutDownPage;    // standard
extern const PageDecl kShutDownPage2;   // T6

// Rows of the field column.
enum ShutDownRow : size_t {
  kSdRow_Enable,
  kSdRow_Metric,
  kSdRow_Coolant,
  kSdRow_Xmission,
  kSdRow_Fuel,
  kSdRow_OilTemp,
  kSdRow_OilPressure,
  kSdRow_TripCoolant,
  kSdRow_TripXmission,
  kSdRow_TripFuel,
  kSdRow_GndOilPressure,
  kSdRow_GndAux2,
  kSdRow_GndAux3,
  kSdRow_WarningTime,
  kSdRow_LimpTime,
  kSdRow_Apps1,
  kSdRow_Apps2,
  kSdRow_FaultCoolant,
  kSdRow_FaultXmission,
  kSdRow_FaultFuel,
  kSdRow_FaultOilPressure,
  kSdRow_FaultAux2,   // "Eng Oil Temp Fault" on the T6 page
  kSdRow_FaultAux3,
  kSdRows
};

// Controls beside the rows, as Current / New twins.
enum ShutDownId : int {
  IDC_SD_CanCur = 0x4CF,
  IDC_SD_CanNew = 0x4B2,
  IDC_SD_CoolantCaptionCur = 0x4D0,
  IDC_SD_CoolantCaptionNew = 0x4B3,
  IDC_SD_XmissionCaptionCur = 0x4D1,
  IDC_SD_XmissionCaptionNew = 0x4B4,
  IDC_SD_CanCaptionCur = 0x4ED,
  IDC_SD_CanCaptionNew = 0x4EC,
  IDC_SD_OilCaptionCur = 0x4EE,
  IDC_SD_OilCaptionNew = 0x4EB,      // clickable on the standard page
  IDC_SD_OilTempCaptionCur = 0x50A,
  IDC_SD_OilTempCaptionNew = 0x50C,
  IDC_SD_OilPressCaptionCur = 0x50B,
  IDC_SD_OilPressCaptionNew = 0x50D,
  IDC_SD_OptionsCur = 0x4D9,
  IDC_SD_OptionsNew = 0x4BC,         // opens the options screen
  IDC_SD_CountersCur = 0x4EF,
  IDC_SD_CountersNew = 0x4F0,        // opens the counters screen
};
