// The chassis CAN screen's live values: the speed-control module's live
// sample four times a second while the screen is open and the chassis CAN
// bus was on when it opened.
//
// The sample's chassis blocks (offsets within each block; two-byte values
// unsigned, low byte first). The main block starts at reply frame byte 43,
// 47 on PWM-APPS modules; the auxiliary block 30 bytes after it, read only
// on modules with gPfArdo_MoreFlgsAuxIGNEN (else its values keep what they
// held):
//
//   MAIN  SIZE  MEANING                    AUX  SIZE  MEANING
//   0     2     land speed                 0    2     secondary land speed
//   2     2     engine speed               2    2     auxiliary speed
//   4     2     throttle                   4    2     ignition voltage
//   6     1     current gear code          6    2     steering angle
//   7     1     park brake (non-zero: set) 8    2     selected gear code
//   8     1     foot brake                 10   1     alternate brake
//   9     1     engine coolant             11   1     not used
//   10    2     oil pressure
//   12    2     oil temperature
//   14    2     transmission temperature
//   16    2     fuel level
//   18    1     switches: bit 2 in seat, bit 3 belt on
//   19    1     not used
//
// A reply too short for the blocks read, like a failed exchange, ends the
// polling for this opening (the link reports its own failures). The scale
// set is chosen from the dialect code when the screen opens.
#include <algorithm>
#include <cmath>

#include "foundation/format_mask.h"
#include "link/corvan_commands.h"
#include "platform/sys/clock.h"
#include "screens/can/chassis_can_config.h"
#include "settings/feature_flags.h"
#include "settings/image_frame.h"
#include "settings/truck_catalogue.h"

ChassisCanLiveValues ChassisCanLive{};
ChassisCanScaleSet ChassisCanScales{};
int32_t gChassisCanLiveRun = 0;

namespace {

bool sInPoll = false;       // the poll loop runs (its frame is on the stack)
bool sResumeAfter = false;  // an action of the window ended the poll: it starts again after it

constexpr UiColor kChassisCanRed = Ui_Rgb(255, 0, 0);
constexpr UiColor kChassisCanGreen = Ui_Rgb(0, 255, 0);
constexpr unsigned kChassisCanPollMsg = Ui_User(998);
constexpr uint64_t kChassisCanPollMs = 250;
constexpr int kMainBytes = 20, kAuxBytes = 12, kAuxAfterMain = 30;
// The pump's turns while a pass waits on the test clock, the cadence the
// harness runs its steps in; the program waits for its input instead
// (Ui_WaitMessages).
constexpr uint32_t kChassisCanPumpMs = 10;

constexpr int kChassisCanLamps[] = {3009, 3090, 3012, 3015, 3037, 3092, 3038, 3039, 3100, 3018,
                          3021, 3024, 3027, 3030, 3073, 3074, 3098, 3095};

// ---- Scale sets ----

constexpr Real kKmToMiles = 0.621372737L;

ChassisCanScaleSet J1939Scales() {
  ChassisCanScaleSet s;
  s.LandSpeed = kKmToMiles / 256;
  s.EngineSpeed = 0.125L;
  s.Throttle = 0.4L;
  s.Brake = 0.3937L;
  s.Coolant = 1;
  s.CoolantOffset = -40;
  s.OilPressure = 0.036258158L;
  s.OilTemp = s.TransTemp = 0.03125L;
  s.OilTempOffset = s.TransTempOffset = -273;
  s.FuelLevel = 0.4L;
  s.AuxSpeed = kKmToMiles / 256;
  s.Steering = 1.0L / 256;
  s.SteeringOffset = -125;
  s.Ignition = 0.05L;
  return s;
}

// GM LAN, Ford and Dodge; their fuel level scales differ.
ChassisCanScaleSet GmLanScales(Real fuel) {
  ChassisCanScaleSet s;
  s.LandSpeed = 0.01L;
  s.EngineSpeed = 0.25L;
  s.Throttle = s.Brake = 0.3937L;
  s.Coolant = s.OilTemp = s.TransTemp = 1;
  s.CoolantOffset = s.OilTempOffset = s.TransTempOffset = -40;
  s.OilPressure = 0.580130528L;
  s.FuelLevel = fuel;
  return s;
}

// Unit scales with the land speed given; the auxiliary values' scales are
// those of start (all zero, or the set kept so far).
ChassisCanScaleSet UnitScales(Real land, const ChassisCanScaleSet& start) {
  ChassisCanScaleSet s = start;
  s.LandSpeed = land;
  s.EngineSpeed = s.Throttle = s.Brake = s.Coolant = s.OilPressure = s.OilTemp = s.TransTemp = s.FuelLevel = 1;
  s.CoolantOffset = s.OilTempOffset = s.TransTempOffset = 0;
  return s;
}

bool IsJ1939Id(int32_t id) { return id == 0xFEF100 || id == 0xFE6E00 || id == 0xFEBF00; }

// ---- Values ----

uint16_t ChassisCanLe16(int k) { return static_cast<uint16_t>(gRxBuf[k] | (gRxBuf[k + 1] << 8)); }

int MainBlock() { return gPfArdo_PWMApps != 0 ? 47 : 43; }

void ChassisCanDecode() {
  ChassisCanLiveValues& v = ChassisCanLive;
  const int m = MainBlock();
  v.LandSpeed = ChassisCanLe16(m);
  v.EngineSpeed = ChassisCanLe16(m + 2);
  v.Throttle = ChassisCanLe16(m + 4);
  v.Gear = gRxBuf[m + 6];
  v.Park = gRxBuf[m + 7];
  v.FootBrake = gRxBuf[m + 8];
  v.Coolant = gRxBuf[m + 9];
  v.OilPressure = ChassisCanLe16(m + 10);
  v.OilTemp = ChassisCanLe16(m + 12);
  v.TransTemp = ChassisCanLe16(m + 14);
  v.FuelLevel = ChassisCanLe16(m + 16);
  v.Switches = gRxBuf[m + 18];
  if (gPfArdo_MoreFlgsAuxIGNEN == 0) return;
  const int a = m + kAuxAfterMain;
  v.LandSpeed2 = ChassisCanLe16(a);
  v.AuxSpeed = ChassisCanLe16(a + 2);
  v.Ignition = ChassisCanLe16(a + 4);
  v.Steering = ChassisCanLe16(a + 6);
  v.SelectedGear = ChassisCanLe16(a + 8);
  v.AltBrake = gRxBuf[a + 10];
}

// The last frame byte the blocks read occupy.
int ChassisCanLastByteRead() {
  const int m = MainBlock();
  return gPfArdo_MoreFlgsAuxIGNEN != 0 ? m + kAuxAfterMain + kAuxBytes - 1 : m + kMainBytes - 1;
}

void ChassisCanLamp(UiHandle dlg, int id, bool seen) {
  if (!seen) return;
  Ui_SetColors(dlg, id, kChassisCanGreen, UiColor_Default);
  Ui_SetText(dlg, id, " ");
}

void ChassisCanShow(UiHandle dlg, int box, int lamp, Real value, const char* mask, bool seen) {
  Ui_SetText(dlg, box, Format_Mask(std::isfinite(static_cast<double>(value)) ? value : 0, mask));
  ChassisCanLamp(dlg, lamp, seen);
}

Real Fahrenheit(Real raw, Real scale, Real offset) { return (raw * scale + offset) * 9 / 5 + 32; }

void ChassisCanShowPass(UiHandle dlg) {
  const ChassisCanLiveValues& v = ChassisCanLive;
  const ChassisCanScaleSet& s = ChassisCanScales;
  const Real land = v.LandSpeed * s.LandSpeed;
  ChassisCanShow(dlg, 3001, 3009, land, "###.00", land > 0.1L);
  ChassisCanShow(dlg, 3089, 3090, v.AuxSpeed * s.AuxSpeed, "###.00", v.AuxSpeed * s.LandSpeed > 0.1L);
  if (gChassisCanShowBothLandSpeeds != 0) {
    const Real land2 = v.LandSpeed2 * s.LandSpeed;
    ChassisCanShow(dlg, 3001, 3009, land2, "###.00", land2 > 0.1L);
  }
  ChassisCanShow(dlg, 3011, 3012, v.EngineSpeed * s.EngineSpeed, "###.00", v.EngineSpeed > 0);
  ChassisCanShow(dlg, 3014, 3015, v.Throttle * s.Throttle, "####.00", v.Throttle > 0);
  Ui_SetText(dlg, 3032, ChassisCan_GearText(v.Gear));
  ChassisCanLamp(dlg, 3037, v.Gear > 0);
  Ui_SetText(dlg, 3091, ChassisCan_GearText(v.SelectedGear));
  ChassisCanLamp(dlg, 3092, v.SelectedGear > 0);
  Ui_SetText(dlg, 3034, v.Park != 0 ? "Set" : "Rel'sd");
  ChassisCanLamp(dlg, 3038, v.Park != 0);
  ChassisCanShow(dlg, 3036, 3039, v.FootBrake * s.Brake, "###.00", v.FootBrake > 0);
  ChassisCanShow(dlg, 3099, 3100, v.AltBrake * s.Brake, "###.00", v.AltBrake > 0);
  ChassisCanShow(dlg, 3017, 3018, Fahrenheit(v.Coolant, s.Coolant, s.CoolantOffset), "####.00", v.Coolant > 0);
  ChassisCanShow(dlg, 3020, 3021, v.OilPressure * s.OilPressure, "###.00", v.OilPressure > 0);
  ChassisCanShow(dlg, 3023, 3024, Fahrenheit(v.OilTemp, s.OilTemp, s.OilTempOffset), "###.00", v.OilTemp > 0);
  ChassisCanShow(dlg, 3026, 3027, Fahrenheit(v.TransTemp, s.TransTemp, s.TransTempOffset), "###.00", v.TransTemp > 0);
  ChassisCanShow(dlg, 3029, 3030, v.FuelLevel * s.FuelLevel, "###.00", v.FuelLevel > 0);
  const bool seat = (v.Switches & 0x04) != 0, belt = (v.Switches & 0x08) != 0;
  Ui_SetText(dlg, 3075, seat ? "In Seat" : "Not Seated");
  ChassisCanLamp(dlg, 3073, seat);
  Ui_SetText(dlg, 3076, belt ? "Belt On" : "Belt Off");
  ChassisCanLamp(dlg, 3074, belt);
  ChassisCanShow(dlg, 3096, 3098, v.Ignition * s.Ignition, "###.00", v.Ignition > 0);
  ChassisCanShow(dlg, 3093, 3095, v.Steering * s.Steering + s.SteeringOffset, "###.00", v.Steering > 0);
}

// Waits until kPollMs have passed since t0, handling the dialog's messages
// every kPumpMs; false when the dialog went or the polling was stopped
// meanwhile.
bool ChassisCanWait(UiHandle dlg, uint64_t t0) {
  while (Sys_MonotonicMs() - t0 < kChassisCanPollMs) {
    if (!Ui_PumpMessages(dlg) || gChassisCanLiveRun == 0) return false;
    if (!Ui_WaitMessages(dlg, t0 + kChassisCanPollMs, kChassisCanPumpMs) || gChassisCanLiveRun == 0) return false;
  }
  return true;
}

}  // namespace

std::string ChassisCan_GearText(uint32_t code) {
  switch (code) {
    case 1: return "P";
    case 2: return "R";
    case 3: return "N";
    case 255: return "R1";
    case 254: return "R2";
    case 253: return "R3";
    case 252: return "R4";
    default: break;
  }
  if (code >= 4 && code <= 11) return "D" + std::to_string(code - 3);
  return {};
}

void ChassisCan_ChooseScales(int32_t code) {
  ChassisCanScaleSet& s = ChassisCanScales;
  switch (code) {
    case 0x101: case 0x102: case 0x201: case 0x202: case 0x6901: case 0x6A01: s = J1939Scales(); return;
    case 0x301:
      s = J1939Scales();
      s.OilPressure = 0.25L;
      return;
    case 0x401: s = GmLanScales(0.3937L); return;
    case 0x501: case 0x601: s = GmLanScales(0.3922L); return;
    case 0x6501: {
      ChassisCanScaleSet c = GmLanScales(1);
      c.LandSpeed = kKmToMiles / 10;
      c.EngineSpeed = 3.125L;
      c.Throttle = 0.3922L;
      c.CoolantOffset = -50;
      c.OilPressure = 40;
      c.OilTempOffset = c.TransTempOffset = 0;
      s = c;
      return;
    }
    case 0x6601: s = UnitScales(0.002647059L, ChassisCanScaleSet{}); return;
    case 0x6701: s = UnitScales(0.002548131L, ChassisCanScaleSet{}); return;
    case 0x6801: s = UnitScales(0.000661941L, ChassisCanScaleSet{}); return;
    default: break;
  }
  if (code < kTruckCatalogueFirst) return;
  Truck_Model_Tables(code, gVehSpeedParams, gVehFnrParams, gChassisCanVehTexts, 1);
  if (IsJ1939Id(gVehSpeedParams[0])) {
    s = J1939Scales();
    return;
  }
  // The vehicle's top speed over the span of its raw speed values; a
  // vehicle without a span has no land speed to show.
  const int32_t span = gVehSpeedParams[5] - gVehSpeedParams[6];
  s = UnitScales(span != 0 ? static_cast<Real>(gVehFnrParams[3]) / span : 0, s);
}

bool ChassisCan_TakeSample() {
  if (4 + gRxBuf[4] < ChassisCanLastByteRead()) return false;
  ChassisCanDecode();
  return true;
}

void ChassisCan_LampsRed(UiHandle dlg) {
  for (int id : kChassisCanLamps) Ui_SetColors(dlg, id, kChassisCanRed, UiColor_Default);
}

unsigned ChassisCan_PollMessage() { return kChassisCanPollMsg; }

void ChassisCan_StartLive(UiHandle dlg) {
  gChassisCanLiveRun = 1;
  if (!sInPoll) Ui_PostMessage(dlg, kChassisCanPollMsg);
}

void ChassisCan_ResumeLive(UiHandle dlg) {
  if (!sResumeAfter) return;
  sResumeAfter = false;
  if (Ui_DialogAlive(dlg) && gArdoNew.Xds2ChassisCANChassisCANOn != 0) ChassisCan_StartLive(dlg);
}

void ChassisCan_PollLive(UiHandle dlg) {
  if (sInPoll) return;
  sInPoll = true;
  struct Left {
    ~Left() { sInPoll = false; }
  } left;
  // "View Vehicle" opens a window that polls by itself and "Load Changes"
  // shows its box: each ends this poll and acts once the loop has returned.
  const UiWorkHold hold(dlg, [](UiHandle) {
    if (gChassisCanLiveRun != 0) sResumeAfter = true;
    gChassisCanLiveRun = 0;
  }, {IDC_CHCAN_ViewVehicle, IDC_CHCAN_LoadChanges});
  uint64_t t0 = Sys_MonotonicMs();
  while (gChassisCanLiveRun != 0) {
    if (!ChassisCanWait(dlg, t0)) return;
    t0 = Sys_MonotonicMs();
    if (!Corvan_Request(0x65, Cmd_LiveSample, 1) || !ChassisCan_TakeSample()) {
      gChassisCanLiveRun = 0;
      return;
    }
    ChassisCanShowPass(dlg);
  }
}
