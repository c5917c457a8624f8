// "Rd1 Chassis CAN Bus Config": the dialog, its opening, the driver rules,
// the control handlers, "View Vehicle" and "Load Changes"
// (screens/can/chassis_can_config.h).
#include "screens/can/chassis_can_config.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/pages/confirm_boxes.h"
#include "app/pages/page_decl.h"
#include "app/vehicle/vehicle_text.h"
#include "foundation/format_mask.h"
#include "foundation/number_reader.h"
#include "screens/can/can_spec_screen.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/files/ardo_section.h"
#include "settings/settings_copy.h"
#include "settings/shared_inputs.h"
#include "settings/truck_catalogue.h"

// Runs the chassis CAN configuration dialog as a modal screen. ChassisCan_Config_Screen creates
// the window, adds the control table, fills the dialect list and enters the modal loop;
// ChassisCanCfg_Callback then routes the opening, the commands and the poll message. The output
// drivers are edited through ChassisCan_SetOptionBits, which keeps item word, flag copies and
// check boxes in step and is also called with bit 99 as a pure refresh. LoadChanges copies the
// working values to the stored settings and, for a changed dialect code, decodes the vehicle's CAN
// records anew. Polling goes on only while gChassisCanLiveRun is set, so closing the dialog clears
// it.
std::array<ChassisCanDriverView, 4> gChassisCanDriverViews{};
int32_t gChassisCanTypeLoaded = 0;
int32_t gChassisCanShowBothLandSpeeds = 0;
std::vector<VehicleNameRec> gChassisCanVehTexts;
std::vector<VehicleNameRec> gCanSpecListNames;
std::vector<CanSignalSpecBytes> gCanSpecListSignals;
std::vector<CanFnrSpecBytes> gCanSpecListFnrs;
int32_t gCanSpecListCount = 0;

namespace {

// ---- Controls ----

// The driver check boxes: [driver - 1][bit].
constexpr int kDriverBoxes[4][6] = {
    {3059, 3058, 3061, 3069, 3079, 0},
    {3046, 3060, 3062, 3070, 3080, 3102},
    {3047, 3048, 3063, 3071, 3081, 0},
    {3086, 3049, 3050, 3068, 3072, 3103},
};

constexpr uint32_t kChassisCanConfigCheck = UiS_TabStop;
constexpr uint32_t kChassisCanConfigValue = UiS_ReadOnly | UiS_Right | UiS_Border;

// Expands to two table entries, the frame and its title. The title is 10 high and starts 5 above
// the frame, so it straddles the top edge, inset by 1 on each side.
#define CC_FRAME(frame, title, caption, x, y, w, h) \
  {frame, UiKind_Frame, 0, "", x, y, w, h},          \
  {title, UiKind_Label, UiS_Center, caption, (x) + 1, (y) - 5, (w) - 2, 10, 5, PageColors_Section}
#define CC_CHECK(id, caption, x, y, w) {id, UiKind_CheckBox, kChassisCanConfigCheck, caption, x, y, w, 11, 1, PageColors_Page}
// col is the driver number less one and row is the item bit. Driver 4, bit 5 lands at x = 225 +
// 270 = 495, y = 230 + 70 = 300; the last column is 88 wide, so it ends at 583, inside the frame
// edge at 586.
#define CC_DRV(id, caption, col, row) \
  {id, UiKind_CheckBox, kChassisCanConfigCheck, caption, 225 + 90 * (col), 230 + 14 * (row), (col) == 3 ? 88 : 90, 11, 1, PageColors_Page}
#define CC_LABEL(id, caption, x, y, w) {id, UiKind_Label, 0, caption, x, y, w, 10, 1, PageColors_Page}
// Expands to two entries, the 40 wide value box and its 10 by 10 lamp, which stands 2 to the right
// of the box and 2 lower.
#define CC_VALUE(box, lamp, x, y) {box, UiKind_Edit, kChassisCanConfigValue, "", x, y, 40, 13, 1}, \
                                  {lamp, UiKind_Edit, UiS_ReadOnly, "", (x) + 42, (y) + 2, 10, 10, 1}
// A wider value box, for a text ("Not Seated") rather than a number.
#define CC_VALUE_WIDE(box, lamp, x, y) {box, UiKind_Edit, kChassisCanConfigValue, "", x, y, 46, 13, 1}, \
                                       {lamp, UiKind_Edit, UiS_ReadOnly, "", (x) + 48, (y) + 2, 10, 10, 1}
// All buttons share y 356, which puts them inside the bottom strip (control 3006) that starts at
// 351.
#define CC_BUTTON(id, caption, x) {id, UiKind_Button, UiS_TabStop, caption, x, 356, 70, 20, 2}

// The ids here must agree with kDriverBoxes, kInputIds and the IDC_CHCAN_ values, since the
// handlers find a control by id alone. UiS_Group on 3107 opens the radio group that 3108 to 3110
// belong to.
const PageControl kChassisCanConfigControls[] = {
    CC_CHECK(IDC_CHCAN_Enable, "Enable Chassis CAN Bus", 20, 30, 140),
    {IDC_CHCAN_Dialect, UiKind_Combo, UiS_TabStop | UiS_DropDown | UiS_VScroll, "", 160, 30, 266, 320, 1},
    CC_CHECK(IDC_CHCAN_ShowBoth, "Show Primary && Secndry Land Speed", 430, 30, 170),
    {3052, UiKind_Label, UiS_Center, "CAN Bus Type", 160, 20, 266, 10, 1, PageColors_Page},
    // The chassis values (live, chassis_can_live.cpp).
    CC_LABEL(3120, "Land Speed/ Aux  [mph]", 15, 77, 103), CC_VALUE(3001, 3009, 120, 75), CC_VALUE(3089, 3090, 180, 75),
    CC_LABEL(3121, "Tachometer  [RPM]", 15, 94, 103), CC_VALUE(3011, 3012, 120, 92),
    CC_LABEL(3122, "Throttle  [%]", 20, 111, 98), CC_VALUE(3014, 3015, 120, 109),
    CC_LABEL(3123, "Current/Selected Gear", 15, 132, 103), CC_VALUE(3032, 3037, 120, 130), CC_VALUE(3091, 3092, 180, 130),
    CC_LABEL(3124, "Park Brake Applied", 20, 149, 98), CC_VALUE(3034, 3038, 120, 147),
    CC_LABEL(3125, "Foot Break/Alt Applied", 15, 164, 103), CC_VALUE(3036, 3039, 120, 162), CC_VALUE(3099, 3100, 180, 162),
    CC_CHECK(IDC_CHCAN_UseLandSpeed, "Use Param. for Speed Control", 240, 77, 146),
    CC_LABEL(3126, "Ignition Switch  [V]", 240, 111, 93), CC_VALUE(3096, 3098, 335, 109),
    CC_LABEL(3127, "Steering Angle [Deg]", 240, 132, 93), CC_VALUE(3093, 3095, 335, 130),
    CC_LABEL(3128, "Operator in Seat", 240, 149, 93), CC_VALUE_WIDE(3075, 3073, 335, 147),
    CC_LABEL(3129, "Seat Belt On", 240, 164, 93), CC_VALUE_WIDE(3076, 3074, 335, 162),
    CC_LABEL(3130, "Eng Coolant Temp  [Deg F]", 400, 77, 123), CC_VALUE(3017, 3018, 525, 75),
    CC_LABEL(3131, "Oil Pressure  [PSI]", 400, 94, 123), CC_VALUE(3020, 3021, 525, 92),
    CC_LABEL(3132, "Oil Temp  [Deg F]", 400, 109, 123), CC_VALUE(3023, 3024, 525, 107),
    CC_LABEL(3133, "Transmission Temp  [Deg F]", 400, 127, 123), CC_VALUE(3026, 3027, 525, 125),
    CC_LABEL(3134, "Fuel Level  [%]", 400, 144, 123), CC_VALUE(3029, 3030, 525, 142),
    CC_CHECK(IDC_CHCAN_AltOilPres, "Use Alternate (On/Off) Oil Pressure", 420, 165, 170),
    // Input assignments.
    CC_CHECK(IDC_CHCAN_KeyOut, "IGN Key-Out Enabled", 20, 215, 90),
    {3107, UiKind_Radio, UiS_TabStop | UiS_Group, "Engine Off on Input A", 35, 230, 100, 10, 1, PageColors_Page},
    {3108, UiKind_Radio, 0, "Engine Off on Input B", 35, 240, 100, 10, 1, PageColors_Page},
    {3109, UiKind_Radio, 0, "Engine Off on Input C", 35, 250, 100, 10, 1, PageColors_Page},
    {3110, UiKind_Radio, 0, "Engine Off on Input D", 35, 260, 100, 10, 1, PageColors_Page},
    CC_LABEL(3111, "NOTE:  Requires Different Wiring Harness", 20, 320, 174),
    // Output driver assignments.
    {3055, UiKind_Label, 0, "Driver 1 (Pin 3)", 225, 215, 90, 10, 5, PageColors_Page},
    {3043, UiKind_Label, 0, "Driver 2 (Pin 4)", 315, 215, 90, 10, 5, PageColors_Page},
    {3044, UiKind_Label, 0, "Driver 3 (Pin 5)", 405, 215, 90, 10, 5, PageColors_Page},
    {3045, UiKind_Label, 0, "Driver 4 (Pin 6)", 495, 215, 90, 10, 5, PageColors_Page},
    CC_DRV(3059, "IGN Feed Output", 0, 0), CC_DRV(3058, "Park Brake", 0, 1), CC_DRV(3061, "Trans in Park", 0, 2),
    CC_DRV(3069, "Throttle at Idle", 0, 3), CC_DRV(3079, "at Coolant Temp", 0, 4),
    CC_DRV(3046, "Idle Switch", 1, 0), CC_DRV(3060, "Park Brake", 1, 1), CC_DRV(3062, "Trans in Park", 1, 2),
    CC_DRV(3070, "Throttle at Idle", 1, 3), CC_DRV(3080, "at Coolant Temp", 1, 4), CC_DRV(3102, "Land Speed", 1, 5),
    CC_DRV(3047, "Shut Down Alert", 2, 0), CC_DRV(3048, "Park Brake", 2, 1), CC_DRV(3063, "Trans in Park", 2, 2),
    CC_DRV(3071, "Throttle at Idle", 2, 3), CC_DRV(3081, "at Coolant Temp", 2, 4),
    CC_DRV(3086, "Idle Up", 3, 0), CC_DRV(3049, "Park Brake", 3, 1), CC_DRV(3050, "Trans in Park", 3, 2),
    CC_DRV(3068, "Throttle at Idle", 3, 3), CC_DRV(3072, "at Coolant Temp", 3, 4), CC_DRV(3103, "Land Speed", 3, 5),
    {IDC_CHCAN_Delay2Label, UiKind_Label, UiS_Right, "Delay [mS]", 300, 318, 52, 10, 1, PageColors_Page},
    {IDC_CHCAN_Delay2, UiKind_Edit, UiS_TabStop | UiS_Right | UiS_Border, "", 355, 316, 40, 13, 1},
    {IDC_CHCAN_Delay4Label, UiKind_Label, UiS_Right, "Delay [mS]", 480, 318, 52, 10, 1, PageColors_Page},
    {IDC_CHCAN_Delay4, UiKind_Edit, UiS_TabStop | UiS_Right | UiS_Border, "", 535, 316, 40, 13, 1},
    CC_LABEL(3005, "NOTE:  The above parameters are read from the vehicle/Chassis CAN bus.", 205, 340, 390),
    CC_BUTTON(IDC_CHCAN_LoadChanges, "Load Changes", 10),
    CC_BUTTON(IDC_CHCAN_ViewVehicle, "View Vehicle", 305),
    CC_BUTTON(IDC_CHCAN_Exit, "Exit", 524),
    // Frames, titles and decoration.
    CC_FRAME(3054, 3053, "Chassis/Vehicle CAN Bus Parameters", 10, 55, 586, 131),
    CC_FRAME(3105, 3104, "Rd18-10-60-T6 (Truck) Input Assignments", 10, 195, 186, 141),
    CC_FRAME(3056, 3057, "Rd18-10-60-T6 (Truck) Output Driver Assignments", 205, 195, 381, 141),
    {IDC_CHCAN_Title, UiKind_Label, UiS_Center, "Chassis CAN Bus Config", 0, 0, 604, 14, 6, PageColors_RedOnWhite},
    {3003, UiKind_Rect, 0, "", 0, 0, 3, 380},
    {3004, UiKind_Rect, 0, "", 601, 0, 3, 380},
    {3006, UiKind_Rect, 0, "", 0, 351, 604, 30},
};

const UiDialogDef kChassisCanConfigDialog = {"Rd1 Chassis CAN Bus Config", 0, 0, 604, 380,
                             UiD_Caption | UiD_SysMenu | UiD_MinimizeBox | UiD_Center | UiD_ModalFrame, nullptr, 0};

// Milliseconds. Both ends are multiples of 100, so cutting a clamped value down to whole hundreds
// cannot take it out of the range.
constexpr int32_t kDelayMin = 100, kDelayMax = 25500;
// Entry k belongs to kInputFlags[k]; the two arrays must keep the same order, A to D.
constexpr int kInputIds[4] = {3107, 3108, 3109, 3110};
int32_t* const kInputFlags[4] = {&gArdo_Xds2InpAENGOff, &gArdo_Xds2InpBENGOff, &gArdo_Xds2InpCENGOff,
                                 &gArdo_Xds2InpDENGOff};

// driver counts from 1 and is not checked here, so callers must pass 1 to 4. The reference is the
// working record itself: a write through it is the edit.
ChassisCanDrvrEntry& Work(int driver) { return gChassisCanDriversEdit[static_cast<size_t>(driver - 1)]; }
ChassisCanDriverView& View(int driver) { return gChassisCanDriverViews[static_cast<size_t>(driver - 1)]; }
// Must match the drivers with a non-zero sixth entry in kDriverBoxes.
bool HasLandSpeed(int driver) { return driver == 2 || driver == 4; }
// Any driver other than 2 yields driver 4's box, so ask only for the two drivers that have a
// delay.
int DelayBox(int driver) { return driver == 2 ? IDC_CHCAN_Delay2 : IDC_CHCAN_Delay4; }
int DelayLabel(int driver) { return driver == 2 ? IDC_CHCAN_Delay2Label : IDC_CHCAN_Delay4Label; }

// The driver's flags from its item: a land-speed driver shows bits 0-4
// only while it does not carry the land speed.
void SetFlags(int driver) {
  ChassisCanDriverView& v = View(driver);
  const int32_t item = Work(driver).Item;
  v.Flags.fill(0);
  // Item 35 (bits 0, 1 and 5) on driver 2 shows only the land-speed flag. Bits 0 and 1 stay in the
  // item word, and their boxes come back ticked once bit 5 is cleared.
  const bool land = HasLandSpeed(driver) && (item & (1 << 5)) != 0;
  if (HasLandSpeed(driver)) v.Flags[5] = land ? 1 : 0;
  if (!land)
    for (int b = 0; b < 5; ++b) v.Flags[static_cast<size_t>(b)] = (item >> b) & 1;
}

// Id 0 marks a box the driver does not have, such as bit 5 of drivers 1 and 3, and is passed over.
void CheckBoxes(UiHandle dlg, int driver) {
  for (int b = 0; b < 6; ++b)
    if (const int id = ChassisCan_DriverBox(driver, b)) Ui_SetCheck(dlg, id, View(driver).Flags[static_cast<size_t>(b)] != 0);
}

// A delay as the screen keeps it: 100 .. 25500 ms in whole hundreds.
int32_t DelayOf(Real v) {
  // The clamp comes first, then the integer division drops the odd part: 1250 becomes 1200, 40
  // becomes 100 and 30000 becomes 25500. The caller sorts out values that are not finite.
  const int64_t ms = Real_RoundClamped(v, kDelayMin, kDelayMax);
  return static_cast<int32_t>(ms / 100 * 100);
}

// The text "N/A" is the mark of a locked delay. LockDelay sets it, and a box that carries it is
// never overwritten with a number.
void ShowDelay(UiHandle dlg, int driver) {
  if (Ui_GetText(dlg, DelayBox(driver)) == "N/A") return;
  Ui_SetText(dlg, DelayBox(driver), Format_Mask(static_cast<Real>(Work(driver).Delay), "####0"));
}

// Text from which no number is read, or a number that is not finite, counts as the smallest delay.
// The box is then rewritten, so the user sees the value that was really taken: 1250 typed turns
// into 1200.
void TakeDelay(UiHandle dlg, int driver) {
  const std::string text = Ui_GetText(dlg, DelayBox(driver));
  size_t used = 0;
  const Real v = Number_Read(text, &used);
  Work(driver).Delay = used == 0 || !Real_IsFinite(v) ? kDelayMin : DelayOf(v);
  ShowDelay(dlg, driver);
}

// Call this before ShowDelay: the text put in here is what makes ShowDelay leave the box alone.
void LockDelay(UiHandle dlg, int driver) {
  Ui_SetText(dlg, DelayBox(driver), "N/A");
  Ui_Enable(dlg, DelayBox(driver), false);
  Ui_Enable(dlg, DelayLabel(driver), false);
}

void EnableInputs(UiHandle dlg, bool on) {
  for (int id : kInputIds) Ui_Enable(dlg, id, on);
}

// The key-out input: the first input set, else (with the feature) D.
void ShowKeyOut(UiHandle dlg) {
  const bool feature = gPfArdo_IGNKeyOut != 0;
  // Without the feature the setting itself is cleared, not just the box, so a value loaded from
  // elsewhere cannot stay on unseen.
  if (!feature) gArdo_Xds2IGNKeyOutEN = 0;
  Ui_SetCheck(dlg, IDC_CHCAN_KeyOut, gArdo_Xds2IGNKeyOutEN != 0);
  Ui_Enable(dlg, IDC_CHCAN_KeyOut, feature);
  // -1 means no input found yet, and the loop ends at the first flag set. With B and D both set, B
  // is shown; the flags themselves change only when a radio button is clicked.
  int chosen = -1;
  for (int k = 0; k < 4 && chosen < 0; ++k)
    if (*kInputFlags[k] != 0) chosen = k;
  // The default is written to the setting as well as shown, so that the ticked button and the
  // stored flag agree even if the user touches nothing.
  if (chosen < 0 && feature) {
    chosen = 3;
    gArdo_Xds2InpDENGOff = 1;
  }
  for (int k = 0; k < 4; ++k) Ui_SetCheck(dlg, kInputIds[k], k == chosen);
  // The four inputs can be chosen only while the key-out switch is on; the command handler repeats
  // this when the switch is clicked.
  EnableInputs(dlg, feature && gArdo_Xds2IGNKeyOutEN != 0);
}

// ---- Opening ----

void ChassisCanConfigOpen(UiHandle dlg) {
  // 1-3.
  gChassisCanVehTexts.assign(kVehNameRecCount, VehicleNameRec{});
  ChassisCan_LampsRed(dlg);
  Ui_SetCheck(dlg, IDC_CHCAN_ShowBoth, gChassisCanShowBothLandSpeeds != 0);
  const bool t6 = gPfArdo_T6Truck != 0;
  const bool plugging = gPfArdo_PluggingCapable != 0;
  // 4.
  if (t6) {
    // The alternate oil pressure box is shown for T6 modules only. Without the plugging capability
    // it is visible but disabled, and its tick is not set from the working copy.
    Ui_Show(dlg, IDC_CHCAN_AltOilPres, true);
    if (!plugging)
      Ui_Enable(dlg, IDC_CHCAN_AltOilPres, false);
    else
      Ui_SetCheck(dlg, IDC_CHCAN_AltOilPres, gCanAltOilPresOn != 0);
  } else {
    // On the other modules the same missing capability closes off "View Vehicle" instead.
    Ui_Show(dlg, IDC_CHCAN_AltOilPres, false);
    if (!plugging) Ui_Enable(dlg, IDC_CHCAN_ViewVehicle, false);
  }
  // 5-6.
  Ui_SetCheck(dlg, IDC_CHCAN_Enable, gArdoNew.Xds2ChassisCANChassisCANOn != 0);
  // With the chassis bus on the CAN2 peripheral, the CAN land speed is compulsory. Both the
  // working copy and the stored setting are set, so it holds without a Load Changes, and this must
  // come before the box is ticked from gCanSpdOn below.
  if (gPfArdo_ChassisCANOnCAN2Periph != 0) {
    Ui_Enable(dlg, IDC_CHCAN_UseLandSpeed, false);
    gCanSpdOn = 1;
    gArdo_Xds2ChassisCANUseCANLandSpeed = 1;
  }
  Ui_SetCheck(dlg, IDC_CHCAN_UseLandSpeed, gCanSpdOn != 0);
  // 7-8.
  gChassisCanTypeLoaded = gChassisCanTypeEdit;
  // Brings the working code into 0x101 to 0xF7FF: code 0 becomes 0x101, and 0xF801, whose high
  // byte is 248, becomes 0xF701. Only the working copy is corrected; when that makes it differ
  // from the stored code, Load Changes decodes the records anew.
  if (gChassisCanTypeEdit < 0x101) gChassisCanTypeEdit = 0x101;
  if (gChassisCanTypeEdit / 256 > 247) gChassisCanTypeEdit = 0xF701;
  // Positions count from 1 and the list index from 0. A code the list does not hold gives position
  // 0, hence index -1 and no selection.
  Ui_ListSelect(dlg, IDC_CHCAN_Dialect, ChassisCan_CodeToPosition(gChassisCanTypeEdit) - 1);
  // 9.
  if (plugging && !t6 && gPfArdo_Truck == 0) {
    // 31 records give the indexes 0 to 30, matching the limit of 30 passed to the loader.
    gCanSpecListNames.assign(31, VehicleNameRec{});
    gCanSpecListSignals.assign(31, CanSignalSpecBytes{});
    gCanSpecListFnrs.assign(31, CanFnrSpecBytes{});
    gCanSpecListCount = Veh_CAN_Spec_Load(30, gCanSpecListNames, gCanSpecListSignals, gCanSpecListFnrs);
  }
  // 10.
  for (ChassisCanDriverView& v : gChassisCanDriverViews) v.Locked = 0;
  // On T6 modules drivers 1 and 3 are fixed to bit 0, "IGN Feed Output" and "Shut Down Alert".
  // Driver 4 stays free, and driver 2 depends on the pedal's idle switch.
  if (t6) {
    Work(1).Item = 1;
    View(1).Locked = 1;
    Work(3).Item = 1;
    View(3).Locked = 1;
    // With the pedal's idle switch in use, driver 2 is given over to it: item 1, locked, and no
    // delay to enter.
    if (gArdo_EtcAcceleratorPedalIdleSwitchEnabled != 0) {
      Work(2).Item = 1;
      View(2).Locked = 1;
      LockDelay(dlg, 2);
    } else {
      // The idle switch box is kept disabled in this case, so the user could not clear the bit; it
      // is removed here and the other conditions stay. Item 3 becomes 2.
      Work(2).Item &= ~1;
    }
  } else {
    // Other modules have a fixed assignment: bit 0 on drivers 1 and 2, nothing on 3 and 4. The
    // locks must be set before the refresh in step 11, which enables the boxes by them.
    Work(1).Item = 1;
    Work(2).Item = 1;
    Work(3).Item = 0;
    Work(4).Item = 0;
    for (ChassisCanDriverView& v : gChassisCanDriverViews) v.Locked = 1;
    LockDelay(dlg, 2);
    LockDelay(dlg, 4);
  }
  // 11.
  for (int k = 1; k <= 4; ++k)
    if (Work(k).Item >= 0 && Work(k).Item <= 63) ChassisCan_SetOptionBits(dlg, k, Work(k).Item, 99, 0);
  // 12.
  for (int k : {2, 4}) {
    // A locked driver's delay is brought into range too, though its box goes on showing "N/A".
    Work(k).Delay = std::clamp(Work(k).Delay, kDelayMin, kDelayMax);
    ShowDelay(dlg, k);
  }
  // 13.
  if (t6 && gArdo_EtcAcceleratorPedalIdleSwitchEnabled == 0) {
    // The refresh in step 11 passes over this box whenever it would otherwise be enabled, so it
    // has to be disabled explicitly here.
    Ui_SetCheck(dlg, IDC_CHCAN_IdleSwitch, false);
    Ui_Enable(dlg, IDC_CHCAN_IdleSwitch, false);
  }
  // 14-16.
  ChassisCan_ChooseScales(gChassisCanTypeEdit);
  ShowKeyOut(dlg);
  // Comes last, once the scales for the dialect are chosen and the controls are set up.
  if (gArdoNew.Xds2ChassisCANChassisCANOn != 0) ChassisCan_StartLive(dlg);
}

// ---- View Vehicle ----

std::string UpTo(const std::string& s, char c) { return s.substr(0, s.find(c)); }
// Cuts at the first c only: "A - B - C" with '-' gives " B - C", hence the trimming by the caller.
// Without c the result is empty, whereas UpTo then returns the whole string.
std::string After(const std::string& s, char c) {
  const size_t at = s.find(c);
  return at == std::string::npos ? std::string() : s.substr(at + 1);
}

// Takes the selected entry's text apart into brand, model and description for the CAN parameter
// screen. The globals have to be filled before that screen is opened.
void ChassisCanConfigViewVehicle(UiHandle dlg) {
  const int index = Ui_ListSelected(dlg, IDC_CHCAN_Dialect);
  const int p = index + 1;
  // Without a selection the text is empty, which leads through the dialect branch to an empty
  // brand and description and a blank model.
  const std::string text = index >= 0 ? VehText_TrimBlanks(Ui_ListText(dlg, IDC_CHCAN_Dialect, index)) : std::string();
  // Catalogue entries ("Brand - Model - Description") stand from position
  // 7 of the maker list on; every other entry is a dialect ("CAN, MAKER -
  // description").
  const bool catalogue = p >= 7 && index >= 0 &&
                         static_cast<size_t>(index) < ChassisCan_ListCodes().size() &&
                         ChassisCan_ListCodes()[static_cast<size_t>(index)] >= kTruckCatalogueFirst;
  if (catalogue) {
    // "Ace - M1 - Van" gives brand "Ace", then rest "M1 - Van", model "M1" and description "Van".
    // Brand and model each end at their first blank.
    gCanVehBrand = UpTo(text, ' ');
    const std::string rest = VehText_TrimBlanks(After(text, '-'));
    gCanVehModel = UpTo(rest, ' ');
    gCanVehDescr = VehText_TrimBlanks(After(rest, '-'));
  } else {
    // The first blank follows "CAN,", so what remains is "MAKER - description". The brand ends at
    // the next blank, and rest is the text after the dash.
    const std::string named = After(text, ' ');
    gCanVehBrand = UpTo(named, ' ');
    const std::string rest = VehText_TrimBlanks(After(named, '-'));
    if (p == 4) {
      // At position 4 the text after the dash is itself split at its first comma: "M1, Van" gives
      // model "M1" and description "Van".
      gCanVehModel = UpTo(rest, ',');
      gCanVehDescr = VehText_TrimBlanks(After(rest, ','));
    } else {
      // The model is a single blank here, not an empty string.
      gCanVehModel = std::string(1, ' ');
      gCanVehDescr = rest;
    }
  }
  CanSpec_View_Screen(dlg);
}

// ---- Load Changes ----

// The decoder's records ("Current" in the dialect's terms): the settings'
// own Current records stay as the module or the file gave them.
CanSignalSpecBytes sSpeedSpec{};
CanFnrSpecBytes sFnrSpec{};

// Stores v low byte first: 0x1234 at offset 2 puts 0x34 in byte 2 and 0x12 in byte 3. The offset
// may be 18 at most, as two bytes of the 20 are written.
void ChassisCanConfigSetWord(ByteBlock<20>& rec, int offset, uint16_t v) {
  rec[static_cast<size_t>(offset)] = static_cast<uint8_t>(v);
  rec[static_cast<size_t>(offset) + 1] = static_cast<uint8_t>(v >> 8);
}

void LoadChanges(UiHandle dlg) {
  // Must be worked out before the stored code is overwritten just below; afterwards the two are
  // equal and the records would never be decoded again.
  const bool newCode = gChassisCanTypeEdit != gChassisCanType;
  // 1.
  gChassisCanType = gChassisCanTypeEdit;
  gChassisCanTypeLoaded = gChassisCanTypeEdit;
  gArdo_Xds2ChassisCANUseCANLandSpeed = gCanSpdOn;
  gArdo_Xds2ChassisCANUseAltCANOilPres = gCanAltOilPresOn;
  // 3.
  int32_t* const items[] = {&gArdo_Xds2ChassisCANDrvr1Item, &gArdo_Xds2ChassisCANDrvr2Item,
                            &gArdo_Xds2ChassisCANDrvr3Item, &gArdo_Xds2ChassisCANDrvr4Item};
  int32_t* const delays[] = {&gArdo_Xds2ChassisCANDrvr1Delay, &gArdo_Xds2ChassisCANDrvr2Delay,
                             &gArdo_Xds2ChassisCANDrvr3Delay, &gArdo_Xds2ChassisCANDrvr4Delay};
  // Drivers count from 1, the pointer arrays from 0. All four delays are stored, including those
  // of drivers 1 and 3, which have no box on the screen.
  for (int k = 1; k <= 4; ++k) {
    *items[k - 1] = Work(k).Item;
    *delays[k - 1] = Work(k).Delay;
  }
  if (newCode) {
    // 2 and 4: the wide-band flag goes with the vehicle's speed set.
    gXds1WideBandSpeedSensorONEnabled = 0;
    Veh_Type_Decode(gChassisCanType, sSpeedSpec, sFnrSpec, gChassisCanVehTexts);
    // 5-6.
    CanBusRec_FromBytes(std::string(sSpeedSpec.begin(), sSpeedSpec.end()), gArdoNew.ArdoChassisCanRec);
    // Read after the decode, because the period count below has to belong to the newly chosen
    // vehicle.
    gSpeedConvDiv = gCanSpeedConvDiv;
    gSpeedConvMul = gCanSpeedConvMul;
    // 7. The speed sensor's period count at top speed (ticks of 1/62500 s);
    // without a top-speed frequency it is 0 and the speed per hertz keeps
    // its value.
    int64_t d = 0;
    // A divisor of 1000 gives 62.5 ticks, rounded to the even 62, or 250 with the wide-band flag.
    // The cap fits the result to the 16-bit word: wide-band with a divisor of 3 would be 83333 and
    // is stored as 65535. The test for 0 also guards the division.
    if (gSpeedConvDiv != 0) {
      const Real ticks = (gXds1WideBandSpeedSensorONEnabled != 0 ? 4 : 1) * 62500.0L / gSpeedConvDiv;
      d = std::min<int64_t>(Real_RoundEven(ticks), 0xFFFF);
    }
    // Both option blocks get the same two words, the period count at byte 2 and the multiplier at
    // byte 4. A count of 0 is written as well.
    for (ByteBlock<20>* rec : {&gIoOptionsNew, &gIoOptions}) {
      ChassisCanConfigSetWord(*rec, 2, static_cast<uint16_t>(d));
      ChassisCanConfigSetWord(*rec, 4, gSpeedConvMul);
    }
    // The speed of the period, at most what the next COPY keeps.
    if (d != 0) gWOTSpeedPerHz = Copy_WotSpeedOfPeriod(static_cast<uint16_t>(d));
    // 8.
    std::memcpy(static_cast<void*>(&gArdoNew.GearCanRec), sFnrSpec.data(), kCanFnrSpecBytes);
    // 9. Plugging modules read the direction from the pedal record.
    if (gPfArdo_PluggingCapable != 0 && gPfArdo_T6Truck == 0 && gPfArdo_Truck == 0) {
      // The pedal record has fields of its own, so the direction data are picked out of the raw
      // bytes one by one, unlike the gear record above, which takes the same bytes whole.
      CanBusRec& a = gArdoNew.ArdoCanAppsRec;
      const uint8_t* f = sFnrSpec.data();
      const uint32_t flags = CanBytes_Get(f, kFnr_Flags, 2);
      a.CanId = CanBytes_Get(f, kFnr_CanId, 4);
      a.IdleSwitchByte = CanBytes_Get(f, kFnr_Byte, 2);
      a.Apps1ForwardBit = f[kFnr_Fwd1Bit];
      a.Apps1ReverseBit = f[kFnr_Rev1Bit];
      a.Apps2ForwardBit = f[kFnr_Fwd2Bit];
      a.Apps2ReverseBit = f[kFnr_Rev2Bit];
      a.NeutralBit = f[kFnr_NeutralBit];
      // The three settings below are single bits of the flag word, turned into plain 1 or 0.
      a.UseNeutralBit = (flags & kFnrFlag_Neutral) != 0 ? 1 : 0;
      a.OverlapAppsData = (flags & kFnrFlag_Overlap) != 0 ? 1 : 0;
      a.MaxSpeedZero = (flags & kFnrFlag_Bits) != 0 ? 1 : 0;
    }
    // 10.
    for (int e = 0; e < kCanParamEntries; ++e)
      std::memcpy(static_cast<void*>(&CanParamSlot_New(e)), gVehCanParamRecs[static_cast<size_t>(e)].data(),
                  kCanParamSpecBytes);
  }
  // 11.
  Show_Load_Changes_Complete(dlg);
}

// ---- Commands ----

bool DriverBoxOf(int id, int& driver, int& bit) {
  // The test id != 0 keeps an event with id 0 from matching the empty places in the table. driver
  // comes back counted from 1, bit from 0; both are left as they were when nothing matches.
  for (int k = 0; k < 4; ++k)
    for (int b = 0; b < 6; ++b)
      if (kDriverBoxes[k][b] == id && id != 0) {
        driver = k + 1;
        bit = b;
        return true;
      }
  return false;
}

void ChassisCanConfigCommand(UiHandle dlg, const UiEvent& ev) {
  const bool click = ev.code == UiCode_Clicked || ev.code == UiCode_Accel;
  // The choice is taken when the list closes, not while the user moves through it. With nothing
  // selected the index is -1, so position 0 is asked for and the working code stays as it was.
  if (ev.id == IDC_CHCAN_Dialect) {
    if (ev.code == UiCode_CloseUp)
      gChassisCanTypeEdit = ChassisCan_PositionToCode(Ui_ListSelected(dlg, IDC_CHCAN_Dialect) + 1, gChassisCanTypeEdit);
    return;
  }
  if (ev.id == IDC_CHCAN_Delay2 || ev.id == IDC_CHCAN_Delay4) {
    // Must stand before the click test, since leaving an edit box is not a click and would be
    // dropped there.
    if (Page_LeftTyped(dlg, ev)) TakeDelay(dlg, ev.id == IDC_CHCAN_Delay2 ? 2 : 4);
    return;
  }
  if (!click) return;
  int driver = 0, bit = 0;
  if (DriverBoxOf(ev.id, driver, bit)) {
    // The item is passed by reference from the working record, so the call changes the record
    // directly and redraws the driver's boxes from it.
    ChassisCan_SetOptionBits(dlg, driver, Work(driver).Item, bit, Ui_GetCheck(dlg, ev.id) ? 1 : 0);
    return;
  }
  for (int k = 0; k < 4; ++k)
    if (ev.id == kInputIds[k]) {
      // Rewrites all four flags in one pass, so at most one input stays set whatever was loaded
      // before.
      for (int j = 0; j < 4; ++j) *kInputFlags[j] = j == k && Ui_GetCheck(dlg, ev.id) ? 1 : 0;
      return;
    }
  switch (ev.id) {
    case IDC_CHCAN_KeyOut:
      gArdo_Xds2IGNKeyOutEN = Ui_GetCheck(dlg, IDC_CHCAN_KeyOut) ? 1 : 0;
      EnableInputs(dlg, gArdo_Xds2IGNKeyOutEN != 0);
      break;
    case IDC_CHCAN_Enable:
      gArdoNew.Xds2ChassisCANChassisCANOn = Ui_GetCheck(dlg, IDC_CHCAN_Enable) ? 1 : 0;
      // Bit 99 changes no item. The call is needed because the boxes of bits 0 to 4 are enabled by
      // the switch, which therefore has to be stored first.
      for (int k = 1; k <= 4; ++k) ChassisCan_SetOptionBits(dlg, k, Work(k).Item, 99, 0);
      // The live values come from the chassis bus: they go with it (ticked
      // again, the box starts no poll; the next opening does).
      if (gArdoNew.Xds2ChassisCANChassisCANOn == 0) gChassisCanLiveRun = 0;
      break;
    case IDC_CHCAN_ShowBoth: gChassisCanShowBothLandSpeeds = Ui_GetCheck(dlg, IDC_CHCAN_ShowBoth) ? 1 : 0; break;
    case IDC_CHCAN_UseLandSpeed: gCanSpdOn = Ui_GetCheck(dlg, IDC_CHCAN_UseLandSpeed) ? 1 : 0; break;
    case IDC_CHCAN_AltOilPres: gCanAltOilPresOn = Ui_GetCheck(dlg, IDC_CHCAN_AltOilPres) ? 1 : 0; break;
    case IDC_CHCAN_ViewVehicle:
      ChassisCanConfigViewVehicle(dlg);
      ChassisCan_ResumeLive(dlg);
      break;
    case IDC_CHCAN_LoadChanges:
      LoadChanges(dlg);
      ChassisCan_ResumeLive(dlg);
      break;
    // Commits nothing: edits not loaded remain in the working copies only.
    case IDC_CHCAN_Exit: Ui_EndDialog(dlg, 0); break;
    default: break;
  }
}

}  // namespace

// Bad arguments and a missing box both give 0: driver 3, bit 5 returns 0, while driver 2, bit 5
// returns 3102.
int ChassisCan_DriverBox(int driver, int bit) {
  if (driver < 1 || driver > 4 || bit < 0 || bit > 5) return 0;
  return kDriverBoxes[driver - 1][bit];
}

void ChassisCan_SetOptionBits(UiHandle dlg, int driver, int32_t& item, int bit, int32_t value) {
  if (driver < 1 || driver > 4) return;
  // 1.
  if (bit != 99) {
    if (bit < 0 || bit > 5) return;
    // Changes the one bit and leaves the others: item 1 with bit 5 set becomes 33, and clearing
    // bit 5 brings back 1.
    item = value != 0 ? (item | (1 << bit)) : (item & ~(1 << bit));
  }
  // 2-3.
  Work(driver).Item = item;
  SetFlags(driver);
  CheckBoxes(dlg, driver);
  // 4. One land-speed driver at most: the other one loses the output and
  // shows its own conditions again.
  if (HasLandSpeed(driver) && View(driver).Flags[5] != 0) {
    // If driver 2 holds 35 when driver 4 takes the land speed, driver 2 drops to 3 and its boxes
    // for bits 0 and 1 appear ticked again.
    const int other = driver == 2 ? 4 : 2;
    Work(other).Item &= ~(1 << 5);
    SetFlags(other);
    CheckBoxes(dlg, other);
  }
  // 5-6.
  const bool locked = View(driver).Locked != 0;
  const bool canOn = gArdoNew.Xds2ChassisCANChassisCANOn != 0;
  // The conditions in bits 0 to 4 need the chassis bus switched on as well as an unlocked driver.
  for (int b = 0; b < 5; ++b) {
    const int id = ChassisCan_DriverBox(driver, b);
    const bool on = !locked && canOn;
    // Passed over only when it would be enabled; a locked driver or a bus switched off still
    // disables it.
    if (id == IDC_CHCAN_IdleSwitch && on) continue;  // never enabled here
    Ui_Enable(dlg, id, on);
  }
  // The land-speed output does not depend on the chassis bus switch, only on the lock.
  if (HasLandSpeed(driver)) Ui_Enable(dlg, ChassisCan_DriverBox(driver, 5), !locked);
  // 7.
  if (gPfArdo_SpdSnsOutPins46 == 0)
    for (int id : {IDC_CHCAN_LandSpeed2, IDC_CHCAN_LandSpeed4}) {
      // Done last so that it overrides the enabling above. Both boxes are treated on each call,
      // whichever driver was passed.
      Ui_SetCheck(dlg, id, false);
      Ui_Enable(dlg, id, false);
    }
}

intptr_t ChassisCanCfg_Callback(UiHandle dlg, const UiEvent& ev) {
  switch (ev.msg) {
    case UiMsg_Init: ChassisCanConfigOpen(dlg); break;
    case UiMsg_Destroy: gChassisCanLiveRun = 0; break;
    case UiMsg_Command:
      // Id 2 is not in the control table; it ends the dialog the same way as the Exit button.
      if (ev.id == 2) {
        Ui_EndDialog(dlg, 0);
        break;
      }
      ChassisCanConfigCommand(dlg, ev);
      break;
    default:
      // The message number comes from a function call, so it cannot be a case label and is
      // compared here.
      if (ev.msg == ChassisCan_PollMessage()) ChassisCan_PollLive(dlg);
      break;
  }
  return 0;
}

int ChassisCan_Config_Screen(UiHandle parent) {
  const UiHandle dlg = Ui_DialogCreate(parent, kChassisCanConfigDialog, ChassisCanCfg_Callback);
  Ui_SetDialogColors(dlg, kPageGrey, UiColor_Default);
  Page_AddControls(dlg, kChassisCanConfigControls);
  // The opening finds the entry to select through the codes recorded while this list is filled.
  ChassisCan_FillLists(dlg, IDC_CHCAN_Dialect, 4);
  Ui_DialogModal(dlg);
  // Cleared once more after the modal loop, so the poll flag is off when the caller goes on.
  gChassisCanLiveRun = 0;
  return 0;
}

// The macros stay in this file (the libraries compile as unity files).
#undef CC_FRAME
#undef CC_CHECK
#undef CC_DRV
#undef CC_LABEL
#undef CC_VALUE
#undef CC_BUTTON
