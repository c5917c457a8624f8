// "Live Vehicle/Chassis CAN Parameters": which signals the CAN parameter
// screen's work copies switch on, and, with the extended data structure 2,
// the speed-control module's live values four times a second. Indicators
// start red and latch green the first time their signal is seen active.
//
// The live sample as read here (frame bytes of the reply; two-byte values
// unsigned, low byte first):
//
//   BYTES  READ WHEN                                   MEANING
//   29-30  every pass                                  APPS 1 A/D count
//   31-32  every pass                                  APPS 2 A/D count
//   45-46  gPfArdo_MoreFlgsAuxIGNEN                    tachometer count
//   49     every pass                                  effective gear code
//   50, 51 gPfArdo_MoreFlgsAuxIGNEN                    park brake, foot brake bytes
//   63, 64 gPfArdo_0SpeedCapableAppsIdle               selected / vehicle travel direction
//   67-70  gPfArdo_DualCANChassisCANBusDataStruct      land speed 1 and 2 periods (16 us)
//   71     steering angle on                           steering angle [deg], signed
//   72     operator present on                         operator switches
//   77-78  gPfArdo_MoreFlgsAuxIGNEN                    aux ignition count
//   83     gPfArdo_MoreFlgsAuxIGNEN                    alt foot brake byte
//
// A reply too short for the bytes a pass reads is a failed poll.
#include <algorithm>
#include <array>
#include <cmath>

#include "app/pages/page_decl.h"
#include "foundation/format_mask.h"
#include "foundation/real.h"
#include "link/corvan_commands.h"
#include "platform/sys/clock.h"
#include "screens/can/can_spec_screen.h"
#include "settings/feature_flags.h"
#include "settings/image_frame.h"
#include "settings/scaling_state.h"

namespace {

constexpr UiColor kCanSpecLiveRed = Ui_Rgb(255, 0, 0);
constexpr UiColor kGreen = Ui_Rgb(0, 255, 0);
// Posted once by CanSpecLiveOpen, so polling starts after the Init handler has returned. Poll then
// stays inside this message until the dialog goes or a poll fails.
constexpr unsigned kCanSpecLivePollMsg = Ui_User(998);
constexpr uint64_t kCanSpecLivePollMs = 250;
// The pump's turns while a pass waits on the test clock, the cadence the
// harness runs its steps in; the program waits for its input instead
// (Ui_WaitMessages).
constexpr uint32_t kCanSpecLivePumpMs = 10;

constexpr uint32_t kValue = UiS_ReadOnly | UiS_Right | UiS_Border;
constexpr uint32_t kLampStyle = UiS_ReadOnly;
constexpr uint32_t kShowCheck = UiS_VCenter;

// The title is 10 high and starts 5 above y, so it sits across the frame's top edge. Its width is
// 316 whatever w is.
#define LV_GROUP(title, frame, caption, x, y, w, h) \
  {frame, UiKind_Frame, 0, "", x, y, w, h},         \
  {title, UiKind_Label, UiS_Center, caption, x, (y) - 5, 316, 10, 5, PageColors_Section}
#define LV_LABEL(id, caption, x, y, w) {id, UiKind_Label, UiS_Right, caption, x, y, w, 10, 1, PageColors_Page}
#define LV_NOTE(id, caption, x, y, w) {id, UiKind_Label, 0, caption, x, y, w, 10, 1, PageColors_Page}
// A value box is 13 high and a label 10, so a row puts its label 2 below the box's y, as with
// label y 87 beside value y 85.
#define LV_VALUE(id, x, y) {id, UiKind_Edit, kValue, "", x, y, 40, 13, 1}
#define LV_LAMP(id, x, y) {id, UiKind_Edit, kLampStyle, "", x, y, 10, 10, 1}
#define LV_LAMP11(id, x, y) {id, UiKind_Edit, kLampStyle, "", x, y, 10, 11, 1}
#define LV_CHECK(id, caption, x, y, w) {id, UiKind_CheckBox, kShowCheck, caption, x, y, w, 10, 1, PageColors_Page}

// The ids are plain numbers repeated in kLamps, ShowPass, CanSpecLiveOpen and CanSpec_LiveCB. A
// control renumbered here must be renumbered there as well.
const PageControl kCanSpecLiveControls[] = {
    {3606, UiKind_Label, UiS_Right, "Forklift Brand, Model", 5, 24, 127, 10, 1, PageColors_Page},
    {3607, UiKind_Combo, UiS_TabStop, "", 135, 22, 160, 320, 1},
    {3608, UiKind_Combo, UiS_TabStop, "", 300, 22, 160, 320, 1},
    {3609, UiKind_Label, UiS_Right, "Description", 460, 24, 62, 10, 1, PageColors_Page},
    {3610, UiKind_Edit, UiS_ReadOnly | UiS_Border, "", 525, 22, 140, 13, 1},
    // Speed.
    LV_CHECK(3619, "CAN Spd On", 25, 70, 100),
    LV_LABEL(3620, "Land Speed 1  [Hz]", 20, 87, 92), LV_VALUE(3621, 115, 85), LV_LAMP(3622, 160, 87),
    LV_LABEL(3623, "Land Speed 2  [Hz]", 170, 87, 97), LV_VALUE(3624, 270, 85), LV_LAMP(3625, 315, 87),
    LV_LABEL(3626, "Land Speed 1  [mph]", 20, 102, 92), LV_VALUE(3627, 115, 100), LV_LAMP(3628, 160, 102),
    LV_LABEL(3629, "Land Speed 2  [mph]", 170, 102, 97), LV_VALUE(3630, 270, 100), LV_LAMP(3631, 315, 102),
    LV_LABEL(3632, "Vehicle Max Spd  [Hz]", 20, 122, 92), LV_VALUE(3633, 115, 120),
    LV_LABEL(3634, "Vehicle Max Speed  [mph]", 155, 122, 112), LV_VALUE(3635, 270, 120),
    // Steering.
    LV_CHECK(3636, "Steering Angle On", 25, 172, 100),
    LV_LABEL(3637, "Steering Angle  [deg]", 175, 172, 92), LV_VALUE(3638, 270, 170), LV_LAMP(3639, 315, 172),
    // Operator.
    LV_CHECK(3640, "Operator Present On", 25, 225, 120),
    LV_CHECK(3643, "Stand-up Vehicle", 205, 225, 109),
    LV_LABEL(3644, "Left Pedal", 35, 242, 77), LV_VALUE(3645, 115, 240), LV_LAMP11(3646, 160, 242),
    LV_LABEL(3647, "Right Pedal", 40, 257, 72), LV_VALUE(3648, 115, 255), LV_LAMP11(3649, 160, 257),
    LV_LABEL(3650, "Operator Present", 35, 272, 77), LV_VALUE(3651, 115, 270), LV_LAMP11(3652, 160, 272),
    LV_LABEL(3653, "Seat Belt", 210, 242, 57), LV_VALUE(3654, 270, 240), LV_LAMP11(3655, 315, 242),
    LV_LABEL(3656, "Seat Switch", 210, 257, 57), LV_VALUE(3657, 270, 255), LV_LAMP11(3658, 315, 257),
    // Tachometer.
    LV_CHECK(3687, "Tachometer On", 25, 322, 100),
    LV_LABEL(3689, "Tachometer  [rpm]", 175, 322, 92), LV_VALUE(3688, 270, 320), LV_LAMP(3690, 315, 322),
    // APPS.
    LV_CHECK(3659, "Signed", 360, 70, 60),
    LV_LABEL(3660, "Apps 1  [digital]", 355, 87, 92), LV_VALUE(3661, 450, 85), LV_LAMP(3662, 495, 87),
    LV_LABEL(3663, "Apps 2  [digital]", 515, 87, 87), LV_VALUE(3664, 605, 85), LV_LAMP(3665, 650, 87),
    LV_LABEL(3666, "Apps 1  [V]", 355, 102, 92), LV_VALUE(3667, 450, 100), LV_LAMP(3668, 495, 102),
    LV_LABEL(3669, "Apps 2  [V]", 505, 102, 97), LV_VALUE(3670, 605, 100), LV_LAMP(3671, 650, 102),
    // FNR.
    LV_CHECK(3672, "FNR On    (See: Config -> I/O Logic -> Use CAN Based Forw && Rev)", 355, 155, 300),
    LV_LABEL(3673, "FNR ", 355, 172, 92), LV_VALUE(3674, 450, 170), LV_LAMP(3675, 495, 172),
    LV_NOTE(3676, "(Selected Travel Direction)", 515, 172, 130),
    LV_LABEL(3677, "FNR ", 355, 187, 92), LV_VALUE(3678, 450, 185), LV_LAMP(3679, 495, 187),
    LV_NOTE(3680, "(VehicleTravel Direction)", 515, 187, 130),
    LV_LABEL(3681, "Effective Gear", 355, 202, 92), LV_VALUE(3682, 450, 200), LV_LAMP(3684, 495, 202),
    LV_NOTE(3683, "(Vehicle Gear)", 515, 202, 130),
    // Aux ignition.
    LV_CHECK(3696, "Aux IGN On", 360, 252, 100),
    LV_LABEL(3695, "Aux IGN  [V]", 510, 252, 92), LV_VALUE(3694, 605, 250), LV_LAMP(3693, 650, 252),
    // Brakes.
    LV_CHECK(3699, "Park Brake/Foot Brake On", 360, 300, 130),
    LV_CHECK(3700, "Alt Foot Brake On", 360, 330, 100),
    LV_LABEL(3701, "Park Brake", 510, 300, 92), LV_VALUE(3702, 605, 298), LV_LAMP(3703, 650, 300),
    LV_LABEL(3704, "Foot Brake", 510, 315, 92), LV_VALUE(3705, 605, 313), LV_LAMP(3706, 650, 315),
    LV_LABEL(3708, "Alt Foot Brake", 510, 330, 92), LV_VALUE(3707, 605, 328), LV_LAMP(3709, 650, 330),
    {3605, UiKind_Button, kPageS_Button, "Exit", 600, 355, 70, 20, 2},
    // Frames, titles and decoration.
    LV_GROUP(3611, 3612, "CAN Based Speed Parameters", 15, 50, 316, 91),
    LV_GROUP(3613, 3614, "CAN Based Steering Angle", 15, 150, 316, 46),
    LV_GROUP(3641, 3642, "CAN Based Operator Present Parameters", 15, 205, 316, 86),
    LV_GROUP(3685, 3686, "CAN Based Tachometer", 15, 300, 316, 46),
    LV_GROUP(3615, 3616, "CAN Based Apps Parameters", 349, 50, 316, 76),
    LV_GROUP(3617, 3618, "CAN Based Forward, Neutral && Reverse (FNR)", 350, 135, 316, 86),
    LV_GROUP(3691, 3692, "Aux Ignition", 350, 230, 316, 41),
    LV_GROUP(3697, 3698, "Park Brake / Foot Brake Parameters", 350, 280, 316, 66),
    {3601, UiKind_Label, UiS_Center, "Live Vehicle/Chassis CAN Parameters", 0, 0, 680, 14, 6, PageColors_RedOnWhite},
    {3602, UiKind_Rect, 0, "", 0, 0, 3, 380},
    {3603, UiKind_Rect, 0, "", 677, 0, 3, 380},
    {3604, UiKind_Rect, 0, "", 0, 350, 680, 30},
};

const UiDialogDef kCanSpecLiveDialog = {"Live Vehicle/Chassis CAN Parameters", 0, 0, 680, 380,
                             UiD_Caption | UiD_SysMenu | UiD_MinimizeBox | UiD_Center, nullptr, 0};

// Each lamp of the control table is listed here, because CanSpecLiveOpen paints red what this
// array names. A lamp added to the table alone would not start red.
constexpr std::array<int, 22> kLamps = {3622, 3625, 3628, 3631, 3639, 3646, 3649, 3652, 3655, 3658, 3662,
                                        3665, 3668, 3671, 3675, 3679, 3684, 3690, 3693, 3703, 3706, 3709};

// The live values of one opening; a signal not read in a pass keeps its
// last value.
struct LiveValues {
  uint16_t apps[2] = {0, 0};
  uint16_t tach = 0, aux = 0;
  uint8_t gear = 0, park = 0, foot = 0, altFoot = 0, oper = 0;
  int8_t steer = 0;
  // 1 is forward, 0 neutral and -1 reverse. Other positive values can occur and are shown as
  // blanks.
  int dirSelected = 0, dirVehicle = 0;
  // Raw counts, where 0 also stands for "nothing read yet"; ShowPass replaces it before dividing.
  uint16_t period[2] = {0, 0};
};
// Written by Decode, read by ShowPass and reset at each opening, so values of an earlier opening
// do not reappear.
LiveValues sLive;

// The bytes 0x34, 0x12 at k and k + 1 give 0x1234 = 4660. There is no length check here;
// CanSpec_TakeLiveSample makes it before Decode runs.
uint16_t Le16(int k) { return static_cast<uint16_t>(gRxBuf[k] | (gRxBuf[k + 1] << 8)); }
// A set top bit means reverse whatever the other bits are, so 0x80 and 0xFF both give -1.
// Otherwise the byte passes through: 0, 1, or for example 2.
int Direction(uint8_t b) { return (b & 0x80) != 0 ? -1 : b; }
uint16_t ParamWord(int e, int offset) { return static_cast<uint16_t>(CanBytes_Get(gCanParamWork[e].data(), offset, 2)); }
bool ParamOn(int e) { return CanParam_On(gCanParamWork[e]); }
// Bit 5 of the record's flags chooses how a brake byte is read: set for one switch bit, clear for
// a scaled value.
bool BrakeBits(int e) { return (ParamWord(e, kPar_Flags) & (1u << 5)) != 0; }

// An inactive signal returns without painting, and that is what latches the lamp: green stays
// until the next opening paints red again.
void Lamp(UiHandle dlg, int id, bool active) {
  if (!active) return;
  Ui_SetColors(dlg, id, kGreen, UiColor_Default);
  Ui_SetText(dlg, id, " ");
}

// The last frame byte the pass reads.
int LastByteRead() {
  // Byte 49, the gear code, is the highest byte read on every pass. The tests below run from the
  // highest byte down because several conditions can hold at once: with steering and operator both
  // on, the answer must be 72, not 71. A new read in Decode needs its byte considered here too.
  int last = 49;
  if (gPfArdo_MoreFlgsAuxIGNEN != 0) last = 83;
  else if (ParamOn(kCanParamOperator)) last = 72;
  else if (ParamOn(kCanParamSteer)) last = 71;
  else if (gPfArdo_DualCANChassisCANBusDataStruct != 0) last = 70;
  else if (gPfArdo_0SpeedCapableAppsIdle != 0) last = 64;
  return last;
}

// Copies the reply into sLive under the same conditions that LastByteRead tests. The two must stay
// in step, or bytes beyond the reply would be taken as values.
void Decode() {
  sLive.apps[0] = Le16(29);
  sLive.apps[1] = Le16(31);
  sLive.gear = gRxBuf[49];
  if (gPfArdo_MoreFlgsAuxIGNEN != 0) {
    sLive.tach = Le16(45);
    sLive.park = gRxBuf[50];
    sLive.foot = gRxBuf[51];
    sLive.aux = Le16(77);
    sLive.altFoot = gRxBuf[83];
  }
  if (gPfArdo_0SpeedCapableAppsIdle != 0) {
    sLive.dirSelected = Direction(gRxBuf[63]);
    sLive.dirVehicle = Direction(gRxBuf[64]);
  }
  if (gPfArdo_DualCANChassisCANBusDataStruct != 0) {
    sLive.period[0] = Le16(67);
    sLive.period[1] = Le16(69);
  }
  // The cast makes the byte signed: 0xF6 becomes -10 degrees.
  if (ParamOn(kCanParamSteer)) sLive.steer = static_cast<int8_t>(gRxBuf[71]);
  if (ParamOn(kCanParamOperator)) sLive.oper = gRxBuf[72];
}

// A brake's value: its switch bit in bit mode (a bit number beyond 7 reads
// as released), else the byte scaled.
int64_t Brake(uint8_t byte, bool bits, uint16_t selector, uint16_t scale) {
  // With byte 0x20, selector 5 gives 1 and selector 4 gives 0. The range test also keeps a large
  // 16-bit selector from becoming an undefined shift count.
  if (bits) return selector <= 7 ? (byte >> selector) & 1 : 0;
  // A scale of 8192 stands for a factor of 1. With scale 4096 a byte of 100 gives 50, and a byte
  // of 5 gives 2.5, which rounds to the even 2.
  return Real_RoundEven(static_cast<Real>(scale) * byte / 8192);
}

std::string BrakeText(int64_t v, bool bits) {
  if (bits) return v != 0 ? "Applied" : "Released";
  return Format_Mask(static_cast<Real>(v), "###,##0");
}

void ShowPass(UiHandle dlg) {
  // APPS.
  gAdcFullCount = static_cast<uint16_t>(gPfArdo_PctThrottleEnabled != 0 ? 4096 : 1024);
  // Voltages at the two ends of pedal travel, per channel. They may rise or fall towards full
  // travel, since the percentage below works with either sign of the span.
  const Real idle[2] = {gIdleApps1V, gIdleApps2V}, wot[2] = {gWOTApps1V, gWOTApps2V};
  for (int n = 0; n < 2; ++n) {
    // Counts to volts: with a full scale of 5 V and 4096 counts, a count of 2048 gives 2.5 V.
    const Real v = gInputFullScale * sLive.apps[n] / gAdcFullCount;
    const Real span = wot[n] - idle[n];
    // With idle 1 V and full travel 4 V, 2.5 V gives 50 percent. A zero span would divide by zero.
    // A 0 V input is set to 0 percent, where the formula would give about -33.
    Real pct = v == 0 || span == 0 ? 0 : 100 * (v - idle[n]) / span;
    if (!Real_IsFinite(pct)) pct = 0;
    Ui_SetText(dlg, n == 0 ? 3667 : 3670, Format_Mask(Real_IsFinite(v) ? v : 0, "####0.000"));
    Lamp(dlg, n == 0 ? 3668 : 3671, v > 0);
    Ui_SetText(dlg, n == 0 ? 3661 : 3664, Format_Mask(pct, "####0.000"));
    Lamp(dlg, n == 0 ? 3662 : 3665, pct > 0);
  }
  // Land speeds: a period of 0 counts is read as 65535.
  const bool wide = gXds1WideBandSpeedSensorONEnabled != 0;
  // The longest count, 65535, comes out at about 0.954 Hz, just under 0.96, so a missing signal
  // leaves the lamp red. The wide-band factor scales threshold and frequency alike.
  const Real threshold = (wide ? 4 : 1) * static_cast<Real>(0.96f);
  for (int n = 0; n < 2; ++n) {
    const uint16_t count = sLive.period[n] == 0 ? 65535 : sLive.period[n];
    // One count is 16 us, so 625 counts are 10 ms and give 100 Hz, or 400 Hz with the wide-band
    // factor.
    const Real hz = (wide ? 4 : 1) / (count * 0.000002L * 8);
    // Without a top-speed frequency there is no speed per hertz: 0.
    const Real mph = gSpeedConvDivWork == 0 ? 0 : hz * (gSpeedConvMulWork / 256.0L) / gSpeedConvDivWork;
    Ui_SetText(dlg, n == 0 ? 3621 : 3624, Format_Mask(hz, "#####0.00"));
    Lamp(dlg, n == 0 ? 3622 : 3625, hz > threshold);
    // The speed is the frequency's share of the top frequency times the top speed, which is stored
    // x 256. With 200 Hz and 2560 (10 mph), 100 Hz shows 5.00.
    Ui_SetText(dlg, n == 0 ? 3627 : 3630, Format_Mask(mph, "#####0.00"));
    Lamp(dlg, n == 0 ? 3628 : 3631, mph > 0.25L);
  }
  // Steering angle.
  Ui_SetText(dlg, 3638, Format_Mask(sLive.steer, "#####0.00"));
  // The angle is a whole number, so any value but 0 lights the lamp.
  Lamp(dlg, 3639, sLive.steer < -0.5 || sLive.steer > 0.5);
  // Operator switches: box, bit, text when set.
  struct OperRow { int box, lamp, bit; const char* on; };
  // An operator byte of 0x28 has bits 3 and 5 set: the seat belt shows "On", the left pedal
  // "Active" and the rest "Off". While the operator record is off the byte stays 0 and all five
  // show "Off".
  static constexpr OperRow kOper[] = {{3645, 3646, 5, "Active"}, {3648, 3649, 6, "Active"}, {3651, 3652, 7, "Active"},
                                      {3654, 3655, 3, "On"},     {3657, 3658, 4, "Active"}};
  for (const OperRow& r : kOper) {
    const bool set = ((sLive.oper >> r.bit) & 1) != 0;
    Ui_SetText(dlg, r.box, set ? r.on : "Off");
    Lamp(dlg, r.lamp, set);
  }
  // Directions and gear.
  if (gPfArdo_0SpeedCapableAppsIdle != 0) {
    const auto dirText = [](int d) -> std::string {
      return d == 1 ? "Forward" : d == 0 ? "Neutral" : d == -1 ? "Reverse" : "       ";
    };
    Lamp(dlg, 3675, sLive.dirSelected != 0);
    Lamp(dlg, 3679, sLive.dirVehicle != 0);
    // Codes 0 and 3 count as no active gear. Code 1 lights the lamp although its text below is
    // "N/A".
    Lamp(dlg, 3684, sLive.gear != 0 && sLive.gear != 3);
    Ui_SetText(dlg, 3674, dirText(sLive.dirSelected));
    Ui_SetText(dlg, 3678, dirText(sLive.dirVehicle));
    std::string gear = "N/A";
    // Codes 4 to 9 are forward gears 1 to 6. Codes 252 to 255 count back from 256, so 255 is "Rev
    // 1" and 252 is "Rev 4". What matches no branch stays "N/A".
    if (sLive.gear == 2) gear = "Rev";
    else if (sLive.gear == 3) gear = "Neutral";
    else if (sLive.gear >= 4 && sLive.gear <= 9) gear = "Forw " + std::to_string(sLive.gear - 3);
    else if (sLive.gear >= 252) gear = "Rev " + std::to_string(256 - sLive.gear);
    Ui_SetText(dlg, 3682, gear);
  }
  // Aux ignition, brakes, tachometer.
  if (gPfArdo_MoreFlgsAuxIGNEN != 0) {
    // The two divisors make 8192 together, the same fixed point as the other scales: scale 512 and
    // count 200 give 12.50 V.
    const Real auxV = static_cast<Real>(ParamWord(kCanParamAuxIgn, kPar_Scale)) * sLive.aux / 256 / 32;
    Ui_SetText(dlg, 3694, Format_Mask(auxV, "####0.00"));
    Lamp(dlg, 3693, auxV > 0);
    const bool bits = BrakeBits(kCanParamParkFoot);
    // This word has two roles. In bit mode it is the park brake's bit number, while the foot
    // brake's is in kPar_Offset; in value mode it is the scale for both bytes.
    const uint16_t scale = ParamWord(kCanParamParkFoot, kPar_Scale);
    const int64_t park = Brake(sLive.park, bits, scale, scale);
    const int64_t foot = Brake(sLive.foot, bits, ParamWord(kCanParamParkFoot, kPar_Offset), scale);
    Lamp(dlg, 3703, park > 0);
    Lamp(dlg, 3706, foot > 0);
    Ui_SetText(dlg, 3702, BrakeText(park, bits));
    Ui_SetText(dlg, 3705, BrakeText(foot, bits));
    const bool altBits = BrakeBits(kCanParamAltFoot);
    // The same double role for a single byte: bit number in bit mode, scale otherwise.
    const uint16_t altScale = ParamWord(kCanParamAltFoot, kPar_Scale);
    const int64_t alt = Brake(sLive.altFoot, altBits, altScale, altScale);
    Lamp(dlg, 3709, alt > 0);
    Ui_SetText(dlg, 3707, BrakeText(alt, altBits));
    // Scale 2048 with a count of 6000 gives 1500 rpm.
    const Real tach = static_cast<Real>(ParamWord(kCanParamTach, kPar_Scale)) * sLive.tach / 8192;
    Lamp(dlg, 3690, tach > 0);
    Ui_SetText(dlg, 3688, Format_Mask(tach, "###,##0"));
  }
}

// Fills the boxes from the parameter screen's work copies, so what is shown includes edits not yet
// loaded. These boxes are set once here; the passes of ShowPass update the live values only.
void CanSpecLiveOpen(UiHandle dlg) {
  sLive = {};
  for (int id : {3607, 3608}) Ui_ListClear(dlg, id);
  Ui_ListAdd(dlg, 3607, gCanVehBrand);
  Ui_ListSelect(dlg, 3607, 0);
  Ui_ListAdd(dlg, 3608, gCanVehModel);
  Ui_ListSelect(dlg, 3608, 0);
  Ui_SetText(dlg, 3610, gCanVehDescr);
  Ui_SetCheck(dlg, 3672, (CanBytes_Get(gCanFnrBlock.data(), kFnr_Flags, 2) & kFnrFlag_On) != 0);
  Ui_SetCheck(dlg, 3636, ParamOn(kCanParamSteer));
  const bool oper = ParamOn(kCanParamOperator);
  Ui_SetCheck(dlg, 3640, oper);
  // The stand-up flag counts only while the operator record itself is on.
  Ui_SetCheck(dlg, 3643, oper && (ParamWord(kCanParamOperator, kPar_Flags) & (1u << 8)) != 0);
  Ui_SetCheck(dlg, 3619, gCanSpdOn != 0);
  Ui_SetCheck(dlg, 3659, CanBytes_Get(gCanAppsSpecWork.data(), kSig_Signed, 4) != 0);
  Ui_SetText(dlg, 3633, Format_Mask(gSpeedConvDivWork, "##,###,##0"));
  Ui_SetText(dlg, 3635, Format_Mask(gSpeedConvMulWork / 256.0L, "##,###,##0.00"));
  if (gPfArdo_MoreFlgsAuxIGNEN != 0) {
    // Aux ignition is ticked only if it is on and also comes from CAN.
    Ui_SetCheck(dlg, 3696, gAuxIgnOn != 0 && gAuxIgnFromCan != 0);
    Ui_SetCheck(dlg, 3699, ParamOn(kCanParamParkFoot));
    Ui_SetCheck(dlg, 3700, ParamOn(kCanParamAltFoot));
    Ui_SetCheck(dlg, 3687, ParamOn(kCanParamTach));
  }
  for (int id : kLamps) Ui_SetColors(dlg, id, kCanSpecLiveRed, UiColor_Default);
  if (gPfArdo_ExtendedDataStructureFlag == 2) {
    // Set before the message is posted, because Poll leaves at once unless this is 1.
    gCanLiveRun = 1;
    Ui_PostMessage(dlg, kCanSpecLivePollMsg);
  }
}

// Waits until kPollMs have passed since t0, handling the dialog's messages;
// false when the dialog went meanwhile.
bool Wait(UiHandle dlg, uint64_t t0) {
  // The time already used by the request counts: if it took 100 ms, about 150 ms are left to wait.
  // After a longer one the loop is skipped.
  while (Sys_MonotonicMs() - t0 < kCanSpecLivePollMs) {
    // Handling messages can destroy the dialog, whose Destroy event clears gCanLiveRun. After a
    // false result the caller must not touch dlg again.
    if (!Ui_PumpMessages(dlg) || gCanLiveRun == 0) return false;
    if (!Ui_WaitMessages(dlg, t0 + kCanSpecLivePollMs, kCanSpecLivePumpMs) || gCanLiveRun == 0) return false;
  }
  return true;
}

// Runs as a loop inside one message, and the dialog stays usable because Wait handles its
// messages. The first request goes out one period after the start.
void Poll(UiHandle dlg) {
  uint64_t t0 = Sys_MonotonicMs();
  while (gCanLiveRun == 1) {
    if (!Wait(dlg, t0)) return;
    // Taken before the request, so that the period runs from request to request rather than from
    // reply to request.
    t0 = Sys_MonotonicMs();
    // The order matters: the sample is decoded from gRxBuf, which holds this reply only after the
    // request succeeded.
    if (!Corvan_Request(0x65, Cmd_LiveSample, 1) || !CanSpec_TakeLiveSample()) {
      // One failed poll ends the live view until it is opened again; the last values stay on the
      // screen.
      gCanLiveRun = 0;
      return;
    }
    ShowPass(dlg);
  }
}

}  // namespace

// Byte 4 holds the number of bytes after it, so 4 plus that number is the index of the last byte
// received. With the fixed bytes alone it must be at least 45, and with gPfArdo_MoreFlgsAuxIGNEN
// at least 79. On false sLive is left unchanged.
bool CanSpec_TakeLiveSample() {
  if (4 + gRxBuf[4] < LastByteRead()) return false;
  Decode();
  return true;
}

intptr_t CanSpec_LiveCB(UiHandle dlg, const UiEvent& ev) {
  switch (ev.msg) {
    case UiMsg_Init: CanSpecLiveOpen(dlg); break;
    // This is the signal that makes Wait return false and Poll stop.
    case UiMsg_Destroy: gCanLiveRun = 0; break;
    case kCanSpecLivePollMsg: Poll(dlg); break;
    // A clicked check box has already changed its own tick, so inverting it once more puts the old
    // state back.
    case UiMsg_Command:
      // The check boxes only show the configuration.
      if (ev.id == 2 || (ev.id == 3605 && (ev.code == UiCode_Clicked || ev.code == UiCode_Accel)))
        Ui_EndDialog(dlg, 0);
      else if (ev.code == UiCode_Clicked && Ui_HasControl(dlg, ev.id))
        for (int id : {3619, 3636, 3640, 3643, 3659, 3672, 3687, 3696, 3699, 3700})
          if (id == ev.id) Ui_SetCheck(dlg, id, !Ui_GetCheck(dlg, id));
      break;
    default: break;
  }
  return 0;
}

int CanSpec_Live_Screen(UiHandle owner) {
  const UiHandle dlg = Ui_DialogCreate(owner, kCanSpecLiveDialog, CanSpec_LiveCB);
  Ui_SetDialogColors(dlg, kPageGrey, UiColor_Default);
  Page_AddControls(dlg, kCanSpecLiveControls);
  const int r = Ui_DialogModal(dlg);
  // Cleared again after the modal loop, so the flag is 0 on return however the dialog ended.
  gCanLiveRun = 0;
  return r;
}

// The macros stay in this file (the libraries compile as unity files).
#undef LV_GROUP
#undef LV_LABEL
#undef LV_NOTE
#undef LV_VALUE
#undef LV_LAMP
#undef LV_LAMP11
#undef LV_CHECK
