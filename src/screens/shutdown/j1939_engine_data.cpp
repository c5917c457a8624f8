// The J1939 engine data monitor, "Rd1-Dune Vale-CAN" (engine_monitors.h).
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "app/pages/page_decl.h"
#include "foundation/format_mask.h"
#include "platform/sys/clock.h"
#include "screens/shutdown/engine_monitors.h"
#include "screens/shutdown/j1939_live.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/image_frame.h"

// Shows live engine values from the speed-control module next to a stored reference, and works out
// fuel mileage and idle time since that reference. Opening reads the reference, clears the sample
// and posts a poll message; its handler runs J1939_PollLoop, which hands accepted replies to
// J1939Pass until the run flag drops. A pass copies the reply from gRxBuf into sSample, derives
// the since-reference figures and fills the boxes. The mode chosen at opening decides whether the
// same sample fields are read as vehicle data or as particulate-filter data. The Reset and Store
// commands work on the last sample and the last derived figures, so both depend on a pass having
// run.
Real gDuneValeMpgSinceRef = 0;
Real gDuneValeIdleSinceRef = 0;
Real gDuneValeStoredMpgAtOpen = 0;
Real gDuneValeStoredIdleAtOpen = 0;
int32_t gJ1939MonitorRun = 0;

namespace {

constexpr unsigned kJ1939Poll = Ui_User(998);
constexpr const char* kJ1939Mask = "####0.000";
constexpr Real kMilesPerMetre = 0.000621371192237L;
constexpr Real kGallonsPerLitre = 0.264172052L;
// The identification reply carries the reference through frame byte 100.
constexpr uint8_t kRefDataBytes = 100 - 4;

// The live sample of the last pass (cleared at every opening).
struct J1939LiveSample {
  // The order of these fields is part of the contract: J1939EngineData_TakeSample fills them by
  // position. The W fields keep plain names because their meaning changes with the mode.
  uint16_t Load = 0, Speed = 0, W17 = 0, W19 = 0, W21 = 0;
  uint32_t Distance = 0, Fuel = 0, Idle = 0;
  uint8_t Gear = 0, Flags = 0;
};
J1939LiveSample sSample;
// Set once in J1939Open and read by the passes, so captions, reference and scaling agree for as
// long as the screen is open.
bool sDpfMode = false;

// A labelled value: the label, its box and, for the eight measured values,
// the lamp 4 right of the box and 2 down. A box holds the widest value its
// 32-bit field can give, such as the idle hours of the reference
// ("214748364.750") or the fuel used ("567306411.254").
constexpr int kJ1939BoxW = 56;
struct J1939Row {
  int LabelId;
  const char* Caption;
  const char* DpfCaption;  // nullptr: the same in both modes
  int LabelX, LabelY, LabelW;
  int BoxId, BoxX, BoxY;
  int LampId;  // 0: none
};
const J1939Row kJ1939Rows[] = {
    {2202, "Engine % Load  [%]", nullptr, 40, 36, 70, IDC_J1939_Load, 110, 35, IDC_J1939_LoadLamp},
    {2203, "Engine RPM  [RPM]", nullptr, 40, 51, 70, IDC_J1939_Speed, 110, 50, IDC_J1939_SpeedLamp},
    {2207, "Wheel Speed  [mph]", "Acc Pedal Pos  [%]", 40, 66, 70, IDC_J1939_Wheel, 110, 65, IDC_J1939_WheelLamp},
    {2208, "Instant Fuel Milage  [mpg]", "   Eng Fuel Rate  [gal/hr]", 230, 36, 90, IDC_J1939_Instant, 320, 35,
     IDC_J1939_InstantLamp},
    // Reaching 10 units further left (right-aligned, the text stays): at
    // screen size 5 the caption needs more than 90.
    {2209, "Average Fuel Milage  [mpg]", "        DPF Soot Load  [%]", 220, 51, 100, IDC_J1939_Average, 320, 50,
     IDC_J1939_AverageLamp},
    {2212, "Total Milage  [miles]", nullptr, 245, 76, 75, IDC_J1939_Distance, 320, 75, IDC_J1939_DistanceLamp},
    {2214, "Total Fuel Used  [gal]", nullptr, 245, 91, 75, IDC_J1939_Fuel, 320, 90, IDC_J1939_FuelLamp},
    {2245, "Total Idle Time  [Hrs]", nullptr, 245, 107, 75, IDC_J1939_Idle, 320, 105, IDC_J1939_IdleLamp},
    {2216, "Current Gear Selected", nullptr, 30, 105, 80, IDC_J1939_Gear, 110, 104, 0},
    {2217, "Break Pedal Applied", nullptr, 30, 120, 80, IDC_J1939_Brake, 110, 119, 0},
    {2238, "Park Brake Applied", "Acc Pedal at Idle ", 30, 136, 80, IDC_J1939_Park, 110, 135, 0},
    {2229, "Ref Milage  [miles]", nullptr, 30, 175, 75, IDC_J1939_RefDistance, 110, 172, 0},
    {2230, "Ref Fuel Used  [gal]", nullptr, 30, 190, 75, IDC_J1939_RefFuel, 110, 187, 0},
    {2247, "Ref Idle Time  [Hrs]", nullptr, 30, 205, 75, IDC_J1939_RefIdle, 110, 202, 0},
    {2231, "Reference Date", nullptr, 30, 220, 75, IDC_J1939_RefDate, 110, 217, 0},
    {2233, "Fuel Milage  [mpg]", nullptr, 255, 188, 64, IDC_J1939_MpgSinceRef, 320, 185, 0},
    {2249, "Idle Time  [Hrs]", nullptr, 255, 203, 64, IDC_J1939_IdleSinceRef, 320, 200, 0},
    {2241, "Stored Milage  [mpg]", nullptr, 250, 241, 70, IDC_J1939_StoredMpg, 320, 239, 0},
    {2251, "Stored Idle Time  Hrs]", nullptr, 242, 257, 76, IDC_J1939_StoredIdle, 320, 255, 0},
};
// The order must match the green[] lists in DuneValePass and J1939EngineDataDpfPass, which are
// paired with these lamps by index.
constexpr int kJ1939Lamps[] = {IDC_J1939_LoadLamp,    IDC_J1939_SpeedLamp,    IDC_J1939_WheelLamp,
                               IDC_J1939_InstantLamp, IDC_J1939_AverageLamp,  IDC_J1939_DistanceLamp,
                               IDC_J1939_FuelLamp,    IDC_J1939_IdleLamp};

std::vector<PageControl> J1939Controls() {
  std::vector<PageControl> c;
  c.push_back({IDC_J1939_Title, UiKind_Label, UiS_Center, "Ardo1 Dune Vale CAN", 123, 5, 170, 15, 0, PageColors_RedOnPage});
  for (const J1939Row& r : kJ1939Rows) {
    c.push_back({r.LabelId, UiKind_Label, UiS_Right, r.Caption, r.LabelX, r.LabelY, r.LabelW, 10, 0, PageColors_Page});
    c.push_back({r.BoxId, UiKind_Edit, UiS_ReadOnly | UiS_Right | UiS_Border, "", r.BoxX, r.BoxY, kJ1939BoxW, 13});
    // The lamp position follows from the box: a box at 110, 35 puts its lamp at 110 + 56 + 4 = 170
    // and 35 + 2 = 37.
    if (r.LampId != 0)
      c.push_back({r.LampId, UiKind_Edit, UiS_ReadOnly, "", r.BoxX + kJ1939BoxW + 4, r.BoxY + 2, 10, 10});
  }
  c.push_back({IDC_J1939_Reset, UiKind_Button, kPageS_Button, "Reset Fuel Milage", 170, 191, 72, 18});
  c.push_back({IDC_J1939_Store, UiKind_CheckBox, kPageS_NewCheck, "Store Milage in Settings", 250, 226, 100, 10, 0,
               PageColors_Page});
  c.push_back({2220, UiKind_Label, 0, "NOTE:  The above parameters are read from the vehicle CAN bus (SAE J1939).", 5,
               280, 400, 10, 0, PageColors_Page});
  return c;
}

const UiDialogDef kJ1939Dialog = {
    "Rd1-Dune Vale-CAN", 0, 0, 408, 293, UiD_Caption | UiD_SysMenu | UiD_MinimizeBox | UiD_Center, nullptr, 0};

void Show(UiHandle dlg, int id, Real v) { Ui_SetText(dlg, id, Format_Mask(v, kJ1939Mask)); }
// Widening before the shift keeps a high half of 0x8000 or more from overflowing a signed int.
// Halves 1 and 4464 join to 70000.
uint32_t Joined(uint16_t hi, uint16_t lo) { return static_cast<uint32_t>(hi) << 16 | lo; }
uint32_t RefDistance() { return Joined(gArdo_DuneValeRefDistanceHi, gArdo_DuneValeRefDistanceLo); }
uint32_t RefFuel() { return Joined(gArdo_DuneValeRefFuelUsedHi, gArdo_DuneValeRefFuelUsedLo); }
uint32_t RefIdle() { return Joined(gArdo_DuneValeRefIdleHoursHi, gArdo_DuneValeRefIdleHoursLo); }

// One distance count is 5 metres: 1000 counts are 5000 m, about 3.107 miles.
Real Miles(Real counts) { return counts * 5 * kMilesPerMetre; }
// One fuel count is half a litre: 200 counts are 100 litres, about 26.417 gallons.
Real Gallons(Real counts) { return counts / 2 * kGallonsPerLitre; }

std::string DateText(int month, int day, int year) {
  return Format_Mask(month, "00") + "-" + Format_Mask(day, "00") + "-" + Format_Mask(year, "0000");
}

void ShowReference(UiHandle dlg) {
  Show(dlg, IDC_J1939_RefDistance, Miles(RefDistance()));
  Show(dlg, IDC_J1939_RefFuel, Gallons(RefFuel()));
  // One idle count is 0.05 hour, so 20 counts show as 1.000.
  Show(dlg, IDC_J1939_RefIdle, RefIdle() * 0.05L);
  Ui_SetText(dlg, IDC_J1939_RefDate, DateText(gArdo_DuneValeRefMonth, gArdo_DuneValeRefDay, gArdo_DuneValeRefYear));
}

// Sets the reference (both halves of each value and its joined total).
void SetReference(uint32_t distance, uint32_t fuel, uint32_t idle) {
  // Halves and totals are written together so that they cannot disagree; this screen reads back
  // the halves. A distance of 70000 is kept as 1 and 4464.
  gArdo_DuneValeRefDistanceHi = static_cast<uint16_t>(distance >> 16);
  gArdo_DuneValeRefDistanceLo = static_cast<uint16_t>(distance);
  gArdo_DuneValeRefFuelUsedHi = static_cast<uint16_t>(fuel >> 16);
  gArdo_DuneValeRefFuelUsedLo = static_cast<uint16_t>(fuel);
  gArdo_DuneValeRefIdleHoursHi = static_cast<uint16_t>(idle >> 16);
  gArdo_DuneValeRefIdleHoursLo = static_cast<uint16_t>(idle);
  // The totals are signed, so a count above 2147483647 does not fit as a positive number;
  // RefDistance, RefFuel and RefIdle avoid this by joining the unsigned halves.
  gArdo_DuneValeRefDistance = static_cast<int32_t>(distance);
  gArdo_DuneValeRefFuelUsed = static_cast<int32_t>(fuel);
  gArdo_DuneValeRefIdleHours = static_cast<int32_t>(idle);
}

void ShowStored(UiHandle dlg) {
  // A stored value of exactly 0 counts as nothing stored and shows "N/A".
  for (auto [id, v] : {std::pair{IDC_J1939_StoredMpg, gArdo_G25DuneValeFuelMilage},
                       std::pair{IDC_J1939_StoredIdle, gArdo_G25DuneValeCurrentIdleTime}})
    Ui_SetText(dlg, id, v == 0 ? std::string("N/A") : Format_Mask(v, kJ1939Mask));
}

void J1939Open(UiHandle dlg) {
  // The mode has to be known before the captions are chosen and before the reply is read, because
  // the filter mode takes no reference from it.
  sDpfMode = gPfArdo_MCFADPFSAEJ1939CAN != 0;
  if (sDpfMode)
    for (const J1939Row& r : kJ1939Rows)
      if (r.DpfCaption != nullptr) Ui_SetText(dlg, r.LabelId, r.DpfCaption);
  if (sDpfMode) Ui_SetText(dlg, IDC_J1939_Title, "    PERKINS DPF   ");
  for (int id : kJ1939Lamps) Ui_SetColors(dlg, id, kJ1939Green, UiColor_Default);

  // The reference: the module's (DuneVale), none (particulate filter); a
  // reply too short to hold it is taken as no answer.
  if (!J1939_ReadIdBlock() || (!sDpfMode && !J1939EngineData_TakeReference())) {
    // Without a usable reply ShowReference is skipped and the reference settings keep their
    // earlier values. Polling is still started below.
    gDuneValeMpgSinceRef = 0;
    Show(dlg, IDC_J1939_MpgSinceRef, 0);
  } else {
    if (sDpfMode) {
      // In filter mode a zero reference replaces whatever an earlier vehicle-mode session left in
      // the settings.
      SetReference(0, 0, 0);
      gArdo_DuneValeRefYear = 0;
      gArdo_DuneValeRefMonth = gArdo_DuneValeRefDay = 0;
      gArdo_DuneValeRefResetPending = 0;
    }
    ShowReference(dlg);
  }

  // Zero totals also make ResetReference do nothing until a first pass has delivered real ones.
  sSample = J1939LiveSample{};
  // A store still waiting for its Save stays: the box shows it ticked.
  if (gDuneValeStorePending != 0) {
    gDuneValeStoreChecked = 1;
    Ui_SetCheck(dlg, IDC_J1939_Store, true);
  } else {
    gDuneValeStoreChecked = 0;
  }
  // These copies are what unticking the Store box puts back, so they must be taken before the user
  // can tick it.
  gDuneValeStoredMpgAtOpen = gArdo_G25DuneValeFuelMilage;
  gDuneValeStoredIdleAtOpen = gArdo_G25DuneValeCurrentIdleTime;
  ShowStored(dlg);
  // The flag must be 1 before the poll message is handled, or the loop would end at once. Posting
  // the message lets the opening handler return first; a direct call would hold it for as long as
  // the polling lasts.
  gJ1939MonitorRun = 1;
  Ui_PostMessage(dlg, kJ1939Poll);
}

std::string GearText(uint8_t code) {
  // Turns the byte into a signed gear: 0 to 130 stay as they are and 131 to 255 become -125 to -1.
  // So 3 gives "F 3", 255 gives "R 1", 0 gives "Neutral" and 126 gives "Park".
  const int g = (code + 125) % 256 - 125;
  if (g == 126) return "Park";
  if (g > 0) return "F " + Format_Mask(g, "#");
  if (g < 0) return "R " + Format_Mask(-g, "#");
  return "Neutral";
}

// The subtraction is done in Real because two unsigned counts would wrap when the sample lies
// below the reference. The result is 0 only when both counts are equal, which the callers use as
// their guard against dividing by zero.
Real FuelSinceReference(const J1939LiveSample& s) { return std::fabs(static_cast<Real>(s.Fuel) - RefFuel()); }

void DuneValePass(UiHandle dlg, const J1939LiveSample& s) {
  // One speed count is 1/8 rpm: 8000 counts are 1000 rpm.
  const Real rpm = s.Speed / 8.0L;
  // A lamp is green while its value, before conversion to display units, is within its limit. The
  // wheel word, for example, passes up to 64000 counts (64000 / 256 = 250). A red lamp does not
  // stop the value from being shown.
  const bool green[] = {
      s.Load <= 125,
      rpm <= 8031,
      s.W17 / 256.0L <= 250,
      s.W19 / 512.0L <= 125,
      s.W21 / 512.0L <= 125,
      s.Distance * 5.0L <= 21055406075.0L,
      s.Fuel / 2.0L <= 2105540607.0L,
      s.Idle * static_cast<Real>(0.05f) <= 210554060.0L,
  };
  for (size_t i = 0; i < std::size(kJ1939Lamps); ++i) J1939_Lamp(dlg, kJ1939Lamps[i], green[i]);
  Ui_SetText(dlg, IDC_J1939_Load, Format_Mask(s.Load, "####0"));
  Show(dlg, IDC_J1939_Speed, rpm);
  // The word holds km/h in 1/256 steps and is shown in mph: 25600 is 100 km/h, about 62.137 mph.
  Show(dlg, IDC_J1939_Wheel, s.W17 / 256.0L * 0.621371192L);
  // The word holds km per litre in 1/512 steps, and 2.35214583 converts that to miles per gallon:
  // 5120 is 10 km per litre, about 23.521 mpg.
  Show(dlg, IDC_J1939_Instant, s.W19 / 512.0L * 2.35214583L);
  Show(dlg, IDC_J1939_Average, s.W21 / 512.0L * 2.35214583L);
  Show(dlg, IDC_J1939_Distance, Miles(s.Distance));
  Show(dlg, IDC_J1939_Fuel, Gallons(s.Fuel));
  Show(dlg, IDC_J1939_Idle, s.Idle * 0.05L);
  Ui_SetText(dlg, IDC_J1939_Gear, GearText(s.Gear));
  // Bit 0 of the flags is the brake pedal and bit 7 the park brake; a value of 0x81 shows "YES" in
  // both boxes.
  Ui_SetText(dlg, IDC_J1939_Brake, (s.Flags & 0x01) != 0 ? "YES" : "NO");
  Ui_SetText(dlg, IDC_J1939_Park, (s.Flags & 0x80) != 0 ? "YES" : "NO");

  // Since the reference (J1939EngineData_TakeSinceReference); no fuel used
  // since gives no mileage.
  if (FuelSinceReference(s) == 0)
    Ui_SetText(dlg, IDC_J1939_MpgSinceRef, "Undefined");
  else if (gDuneValeMpgSinceRef > 75)
    Ui_SetText(dlg, IDC_J1939_MpgSinceRef, "Invalid");
  else
    Show(dlg, IDC_J1939_MpgSinceRef, gDuneValeMpgSinceRef);
  // The derived idle time is an absolute difference, so a total below the reference would look
  // like a normal result. With a reference of 400 counts and a total of 380 it would read 1 hour;
  // the comparison shows "Invalid" instead.
  if (RefIdle() > s.Idle)
    Ui_SetText(dlg, IDC_J1939_IdleSinceRef, "Invalid");
  else
    Show(dlg, IDC_J1939_IdleSinceRef, gDuneValeIdleSinceRef);
}

void J1939EngineDataDpfPass(UiHandle dlg, const J1939LiveSample& s) {
  const Real rpm = s.Speed / 8.0L;
  // The last three lamps belong to the distance, fuel and idle totals, which this mode does not
  // show, so they are held red. The list still needs eight entries to match kJ1939Lamps.
  const bool green[] = {s.Load <= 125, rpm <= 8031, s.W17 <= 250, s.W19 / 20.0L <= 3212, s.W21 <= 250,
                        false, false, false};
  for (size_t i = 0; i < std::size(kJ1939Lamps); ++i) J1939_Lamp(dlg, kJ1939Lamps[i], green[i]);
  Ui_SetText(dlg, IDC_J1939_Load, Format_Mask(s.Load, "####0"));
  Show(dlg, IDC_J1939_Speed, rpm);
  // One pedal count is 0.4 %, so the lamp limit of 250 corresponds to 100 %.
  Show(dlg, IDC_J1939_Wheel, s.W17 * 0.4L);
  // The word holds litres per hour in 1/20 steps, and dividing by 3.78 gives gallons: 200 is 10
  // litres per hour, about 2.646 gal/hr.
  Show(dlg, IDC_J1939_Instant, s.W19 / 20.0L / 3.78L);
  Show(dlg, IDC_J1939_Average, s.W21);
  for (int id : {IDC_J1939_Distance, IDC_J1939_Fuel, IDC_J1939_Idle, IDC_J1939_Gear, IDC_J1939_MpgSinceRef,
                 IDC_J1939_IdleSinceRef})
    Ui_SetText(dlg, id, "Undefined");
  Ui_SetText(dlg, IDC_J1939_Brake, "N/A");
  // The bit that means park brake in vehicle mode is read here as the pedal at idle, matching the
  // caption set in J1939Open.
  Ui_SetText(dlg, IDC_J1939_Park, (s.Flags & 0x80) != 0 ? "YES" : "NO");
}

void J1939Pass(UiHandle dlg, const J1939Frame&) {
  // The sample is taken first because everything after it reads sSample. The frame argument is not
  // needed, since J1939EngineData_TakeSample reads the same receive buffer itself.
  J1939EngineData_TakeSample();
  if (sDpfMode) {
    J1939EngineDataDpfPass(dlg, sSample);
  } else {
    // Must run before DuneValePass, which shows the two figures computed here.
    J1939EngineData_TakeSinceReference();
    DuneValePass(dlg, sSample);
  }
}

// "Reset Fuel Milage": the current totals and today become the reference.
void ResetReference(UiHandle dlg) {
  // A zero total means no pass has run yet or there is nothing to measure from, so the click is
  // ignored and the old reference stays.
  if (sSample.Distance == 0 || sSample.Fuel == 0) return;
  SysTime now;
  Sys_LocalTime(now);
  SetReference(sSample.Distance, sSample.Fuel, sSample.Idle);
  gArdo_DuneValeRefMonth = static_cast<uint8_t>(now.wMonth);
  gArdo_DuneValeRefDay = static_cast<uint8_t>(now.wDay);
  gArdo_DuneValeRefYear = now.wYear;
  // Marks the reference as changed here rather than read from the module;
  // J1939EngineData_TakeReference clears the mark again.
  gArdo_DuneValeRefResetPending = 1;
  // Only the reference boxes are redrawn; the since-reference boxes follow with the next pass.
  ShowReference(dlg);
}

void StoreBox(UiHandle dlg) {
  gDuneValeStoreChecked = Ui_GetCheck(dlg, IDC_J1939_Store) ? 1 : 0;
  if (gDuneValeStoreChecked != 0) {
    // Ticking copies the figures as they are at this moment. Later passes do not update the stored
    // values.
    gArdo_G25DuneValeFuelMilage = gDuneValeMpgSinceRef;
    gArdo_G25DuneValeCurrentIdleTime = gDuneValeIdleSinceRef;
    gDuneValeStorePending = 1;
  } else {
    gArdo_G25DuneValeFuelMilage = gDuneValeStoredMpgAtOpen;
    gArdo_G25DuneValeCurrentIdleTime = gDuneValeStoredIdleAtOpen;
  }
  ShowStored(dlg);
}

}  // namespace

bool J1939EngineData_TakeReference() {
  // gRxBuf[4] is the data length. The highest byte read below is 100, the last of the four
  // starting at 97, so 96 data bytes are required. Checking first leaves the reference untouched
  // when the reply is short.
  if (gRxBuf[4] < kRefDataBytes) return false;
  const J1939Frame f;
  // The arguments are distance, fuel and idle, but the idle count comes earliest in the frame.
  SetReference(f.Long(93), f.Long(97), f.Long(85));
  gArdo_DuneValeRefYear = f.Word(89);
  gArdo_DuneValeRefMonth = f.Byte(91);
  gArdo_DuneValeRefDay = f.Byte(92);
  gArdo_DuneValeRefResetPending = 0;
  return true;
}

// Valid only right after an accepted live-sample exchange, while its reply is still in gRxBuf.
void J1939EngineData_TakeSample() {
  const J1939Frame f;
  sSample = J1939LiveSample{f.Word(13), f.Word(15), f.Word(17), f.Word(19), f.Word(21),
                            f.Long(23), f.Long(27), f.Long(31), f.Byte(35), f.Byte(36)};
}

void J1939EngineData_TakeSinceReference() {
  const J1939LiveSample& s = sSample;
  // With 32000 distance counts and 40 fuel counts since the reference, this is about 99.419 miles
  // over 5.283 gallons, or 18.817 mpg. No fuel used gives 0 instead of a division by zero.
  const Real fuel = FuelSinceReference(s);
  gDuneValeMpgSinceRef =
      fuel == 0 ? 0 : Miles(std::fabs(static_cast<Real>(s.Distance) - RefDistance())) / Gallons(fuel);
  gDuneValeIdleSinceRef = std::fabs(static_cast<Real>(s.Idle) - RefIdle()) * 0.05L;
}

intptr_t J1939_EngineData_ScreenCB(UiHandle dlg, const UiEvent& ev) {
  switch (ev.msg) {
    case UiMsg_Init: J1939Open(dlg); break;
    // The loop keeps this handler busy and handles the dialog's other messages from inside, so
    // Destroy and Command arrive while it is still running. After a failed poll nothing posts the
    // message again, and polling stays off until the screen is reopened.
    case kJ1939Poll: J1939_PollLoop(dlg, gJ1939MonitorRun, J1939Pass); break;
    // Clearing the flag is what makes J1939_PollLoop return once the dialog is gone.
    case UiMsg_Destroy: gJ1939MonitorRun = 0; break;
    case UiMsg_Command:
      if (ev.id == 2)
        Ui_EndDialog(dlg, 0);
      else if (ev.id == IDC_J1939_Reset && (ev.code == UiCode_Clicked || ev.code == UiCode_Accel))
        ResetReference(dlg);
      else if (ev.id == IDC_J1939_Store)
        StoreBox(dlg);
      break;
    default: break;
  }
  return 0;
}

void J1939_EngineData_Screen(UiHandle owner) {
  const UiHandle dlg = Ui_DialogCreate(owner, kJ1939Dialog, J1939_EngineData_ScreenCB);
  Ui_SetDialogColors(dlg, kPageGrey, UiColor_Default);
  const std::vector<PageControl> c = J1939Controls();
  Page_AddControls(dlg, c.data(), c.size());
  Ui_SetFont(dlg, IDC_J1939_Title, UiFont{"MS Sans Serif", 12, true});
  Ui_DialogModal(dlg);
  gJ1939MonitorRun = 0;
}
