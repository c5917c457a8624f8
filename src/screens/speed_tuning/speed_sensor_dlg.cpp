// "Sensors" (speed_sensor_dlg.h): 424 x 365 (full) or 404 x 345 (minimum
// signal), one column, one handler.
//
//   box / control     taken
//   0x5E1 delay       2.0 .. 655.25 s (3,540 with the expanded delay)
//   opening           with the maximum-speed capture the work period shown
//                     brought into 30 .. 65,535 (0 is 65,535), neither period
//                     stored; gWOTSpeedPerHz from P as for 0x607 only for a
//                     work period already in range; an unknown minimum-signal
//                     code shows as 300 mV and stays until a level is picked
//   0x607 Hz          commas dropped; 0 .. 62,500 Hz -> period f x 62,500 / v
//                     (v = 0: the longest period), 30 .. 65,535, into the
//                     work record; gWOTSpeedPerHz := 62,500 / P, at most what
//                     the next COPY keeps (held as below)
//   0x609 mph         commas dropped; 256 x v in 0 .. 65,534 into the work record
//   0x60F kph         the same, / 1.609
//   0x5EF noise max   a text with a comma keeps the value; 10 .. 1,950 Hz
//                     (7,800 with the display factor 4), and no more than the
//                     next COPY keeps (1,800 Hz without Gen 2 traction, x the
//                     factor); a typed value is held as the module's period
//                     (1,800 shows 1,785.71); gWOTSpeedPerHz := v / factor
//   0x60C Load        work words (the period as shown) -> gIoOptionsNew, the
//                     conversion pair (New and
//                     Current), gWOTSpeedPerHz; "Load Changes Complete"
//   0x5EB, 0x60B      the captures (below)
//   0x5FF "Exit", Esc end the dialog
//
// f is the switch factor (4 with the wide-band switch on), the noise box
// uses SpeedDisplayFactor. Capture: the live sample's period (frame bytes
// 9-10, 16 us ticks) and amplitude (bytes 11-12, A/D counts); "Capture"
// shows 62,500 / period x SpeedDisplayFactor Hz ("N/A" for a period of 0)
// and the amplitude in volts, storing nothing; "Capture Hz" takes the
// period (0 -> 65,535, at least 30) into the work record and shows it.
#include "screens/speed_tuning/speed_sensor_dlg.h"

#include <algorithm>
#include <string>

#include "app/pages/confirm_boxes.h"
#include "app/pages/speed_page_state.h"
#include "foundation/number_reader.h"
#include "screens/speed_tuning/sensor_capture.h"
#include "screens/speed_tuning/tuning_frame.h"
#include "settings/feature_flags.h"
#include "settings/shared_input_layout.h"
#include "settings/limit_table.h"
#include "settings/scaling_state.h"
#include "settings/settings_copy.h"
#include "settings/shared_inputs.h"
#include "settings/tess_settings.h"

uint16_t IoOptions_MaxSpeedPeriod(const IoOptionRecord& r) { return static_cast<uint16_t>(r[2] | (r[3] << 8)); }
uint16_t IoOptions_MaxSpeedMph256(const IoOptionRecord& r) { return static_cast<uint16_t>(r[4] | (r[5] << 8)); }
void IoOptions_SetMaxSpeed(IoOptionRecord& r, uint16_t period, uint16_t mph256) {
  r[2] = static_cast<uint8_t>(period);
  r[3] = static_cast<uint8_t>(period >> 8);
  r[4] = static_cast<uint8_t>(mph256);
  r[5] = static_cast<uint8_t>(mph256 >> 8);
}

namespace {

constexpr int kIdDelay = 0x5E1, kIdCaptureHz = 0x60B, kIdHz = 0x607, kIdMph = 0x609, kIdKph = 0x60F,
              kIdLoad = 0x60C, kIdShowMph = 0x611, kIdUseKph = 0x612, kIdCapture = 0x5EB, kIdAmplitude = 0x5E9,
              kIdFrequency = 0x5EA, kIdMultiPulse = 0x5F4, kIdExceed = 0x5F1, kIdExceedHalf = 0x5F0,
              kIdNoiseMax = 0x5EF, kIdIgnIdle = 0x60E, kIdApps1Off = 0x601, kIdCodeProt = 0x5E8,
              kIdExtraWide = 0x60D, kIdWideBand = 0x5F3, kIdStartUp = 0x5F2, kSpeedSensorDlgIdExit = 0x5FF;
constexpr int kIdSignal[] = {0x5E3, 0x5E4, 0x5E5, 0x5E6};
constexpr uint8_t kSignalCode[] = {0xFE, 0xF9, 0xF5, 0xF3};
constexpr float kKphPerMph = 1.609f;  // single precision, as the module's tools use it

void TakeDelay(UiHandle dlg, const PageField& f, Real typed);
void TakeHz(UiHandle dlg, const PageField& f, Real typed);
void TakeMph(UiHandle dlg, const PageField& f, Real typed);
void TakeNoiseMax(UiHandle dlg, const PageField& f, Real typed);

// clang-format off
// The code-protection box is made like a Current check box (no tab stop)
// but is editable.
const PageControl kFull[] = {
    Tf_Band(0x5FE, 344, 0, 80, 365),
    Tf_NewBox(kIdDelay, 185, 24),
    Tf_Button(kIdCaptureHz, "Capture Hz", 350, 85),
    Tf_NewBox(kIdHz, 185, 95), Tf_NewBox(kIdMph, 185, 110), Tf_NewBox(kIdKph, 230, 110),
    Tf_Button(kIdLoad, "Load Changes", 350, 110),
    Tf_NewCheck(kIdShowMph, "Show mph/kph for Speeds 1 - 6", 50, 130, 150),
    Tf_NewCheck(kIdUseKph, "Use kph", 230, 130, 70),
    Tf_Button(kIdCapture, "Capture", 350, 180),
    Tf_NewBox(kIdAmplitude, 185, 175), Tf_NewBox(kIdFrequency, 185, 190),
    Tf_NewCheck(kIdMultiPulse, "Eliminate Multi-Pulse Speed Sensor Noise", 30, 242, 225),
    Tf_NewCheck(kIdExceed, "Eliminate Speed Sensor Signals That Exceed Vehicle Max Speed", 30, 257, 260),
    Tf_NewCheck(kIdExceedHalf, "Eliminate Incremental Speed Sensor Signals That  Exceed 1/2 Max Speed", 30, 268, 280),
    Tf_NewBox(kIdNoiseMax, 185, 285),
    Tf_NewCheck(kIdIgnIdle, "Apps Idle on IGN Off", 10, 323, 135),
    Tf_NewCheck(kIdApps1Off, "Turn Off on Apps1", 10, 335, 135),
    Tf_CurCheck(kIdCodeProt, "Code Protection Activated", 10, 347, 135),
    Tf_NewCheck(kIdExtraWide, "Extra Wide Band Speed Sensor ON", 185, 318, 158),
    Tf_NewCheck(kIdWideBand, "Wide Band Speed Sensor ON", 185, 330, 155),
    Tf_NewCheck(kIdStartUp, "Turn OFF Start-Up Speed Limit ", 185, 347, 155),
    Tf_Button(kSpeedSensorDlgIdExit, "Exit", 350, 335),
    Tf_Label(0x5E0, "Turn Off Delay [S]", 105, 26, 77),
    Tf_Note(0x5E2, "NOTE:  Set the Turn Off Delay slightly larger than the time it takes the vehicle factory ECM "
                   "to power down", 40, 45, 270, 20),
    Tf_Label(0x5EC, "Sensor Amplitude [V]", 65, 177), Tf_Label(0x5ED, "Sensor Frequency [Hz]", 65, 192),
    Tf_Label(0x5EE, "Vehicle Max Speed [Hz]", 65, 287),
    Tf_Frame(0x5F7, 40, 155, 271, 61), Tf_Header(0x5F8, "Vehicle Speed Sensor Data Capture", 40, 155, 271),
    Tf_Frame(0x5F9, 20, 224, 306, 82), Tf_Header(0x5FA, "Vehicle Speed Sensor Noise Filter", 20, 224, 306),
    Tf_Band(0x5FC, 0, 362, 424, 3), Tf_Band(0x5FD, 0, 0, 3, 365),
    Tf_Title(0x600, "Speed Sensor", 0, 0, 344, 14),
    Tf_Frame(0x606, 40, 75, 271, 71),
    Tf_Label(0x60A, "Vehicle Max Speed  [mph]", 65, 112), Tf_Label(0x608, "Vehicle Max Speed  [Hz]", 65, 97),
    Tf_Header(0x605, "Vehicle Max Speed  [Hz/mph/kph]", 40, 75, 271),
    Tf_Note(0x610, "[kph]", 275, 112, 34, 10),
};

const PageControl kMinSignal[] = {
    Tf_Band(0x5FE, 324, 0, 80, 345),
    Tf_NewBox(kIdDelay, 150, 24),
    {kIdSignal[0], UiKind_Radio, UiS_TabStop | UiS_Group, "300 [mV]", 73, 93, 50, 10, 1, PageColors_Page},
    {kIdSignal[1], UiKind_Radio, 0, "200 [mV]", 73, 104, 50, 10, 1, PageColors_Page},
    {kIdSignal[2], UiKind_Radio, 0, "100 [mV]", 73, 115, 50, 10, 1, PageColors_Page},
    {kIdSignal[3], UiKind_Radio, 0, "  75 [mV]", 73, 126, 50, 10, 1, PageColors_Page},
    Tf_Button(kIdCapture, "Capture", 329, 180),
    Tf_NewBox(kIdAmplitude, 150, 175), Tf_NewBox(kIdFrequency, 150, 190),
    Tf_NewCheck(kIdMultiPulse, "Eliminate Multi-Pulse Speed Sensor Noise", 20, 242, 225),
    Tf_NewCheck(kIdExceed, "Eliminate Speed Sensor Signals That Exceed Vehicle Max Speed", 20, 257, 260),
    Tf_NewCheck(kIdExceedHalf, "Eliminate Incremental Speed Sensor Signals That  Exceed 1/2 Max Speed", 20, 268, 280),
    Tf_NewBox(kIdNoiseMax, 150, 284),
    Tf_CurCheck(kIdCodeProt, "Code Protection Activated", 10, 327, 136),  // as wide as its text
    Tf_NewCheck(kIdApps1Off, "Turn Off on Apps1", 10, 315, 136),
    Tf_NewCheck(kIdWideBand, "Wide Band Speed Sensor ON", 180, 315, 136),
    Tf_NewCheck(kIdStartUp, "Turn OFF Start-Up Speed Limit ", 180, 327, 136),
    Tf_Button(kSpeedSensorDlgIdExit, "Exit", 329, 315),
    Tf_Label(0x5E0, "Turn Off Delay [S]", 70, 26, 77),
    Tf_Note(0x5E2, "NOTE:  Set the Turn Off Delay slightly larger than the time it takes the vehicle factory ECM "
                   "to power down", 58, 45, 210, 20),
    Tf_Note(0x5E7, "NOTE:  Minimum Speed Sensor Signal (0 to peak)", 133, 93, 125, 25),
    Tf_Label(0x5EC, "Sensor Amplitude [V]", 50, 177, 97), Tf_Label(0x5ED, "Sensor Frequency [Hz]", 50, 192, 97),
    Tf_Label(0x5EE, "Vehicle Max Speed [Hz]", 50, 286, 97),
    Tf_Frame(0x5F5, 58, 75, 210, 68), Tf_Header(0x5F6, "Vehicle Speed Sensor Signal", 58, 75, 210),
    Tf_Frame(0x5F7, 38, 153, 252, 61), Tf_Header(0x5F8, "Vehicle Speed Sensor Data Capture", 38, 153, 252),
    Tf_Frame(0x5F9, 10, 224, 306, 82), Tf_Header(0x5FA, "Vehicle Speed Sensor Noise Filter", 10, 224, 306),
    Tf_Band(0x5FC, 0, 342, 404, 3), Tf_Band(0x5FD, 0, 0, 3, 345),
    Tf_Title(0x600, "Speed Sensor", 0, 0, 324, 14),
};

enum SpeedSensorDlgRow : size_t { kDelay, kHz, kMph, kKph, kNoiseMax, kUseKph, kStartUp, kWideBand, kMultiPulse, kApps1Off, kIgnIdle,
                    kSignal0 };
const PageField kSpeedSensorDlgFields[] = {
    {PageF_Number, 0, kIdDelay, {}, PageRef(&gTurnOFFDelayS), "#####.00", {}, {}, nullptr, TakeDelay},
    {PageF_Number, 0, kIdHz, {}, {}, "###,###.00", {}, {}, nullptr, TakeHz},
    {PageF_Number, 0, kIdMph, {}, {}, "###,##0.00", {}, {}, nullptr, TakeMph},
    {PageF_Number, 0, kIdKph, {}, {}, "###,##0.00", {}, {}, nullptr, TakeMph},
    {PageF_Number, 0, kIdNoiseMax, {}, {}, "##,###.00", {}, {}, nullptr, TakeNoiseMax},
    {PageF_Flag, 0, kIdUseKph, {}, PageRef(&gSpeedUnitKph)},
    {PageF_Flag, 0, kIdStartUp, {}, PageRef(&gArdo_StartUpSpeedLimitTurnedOFF)},
    {PageF_Flag, 0, kIdWideBand, {}, PageRef(&gXds1WideBandSpeedSensorONEnabled)},
    {PageF_Flag, 0, kIdMultiPulse, {}, PageRef(&gXds1MultiPulseSpeedSensorFilterONEnabled)},
    {PageF_Flag, 0, kIdApps1Off, {}, PageRef(&gArdo_Xds1TurnOffOnApps1)},
    {PageF_Flag, 0, kIdIgnIdle, {}, PageRef(&gArdo_Xds2IGNOrAuxIGNINOffAppsIdleTurnedOn)},
    Page_Option(0, kIdSignal[0], {}, PageRef(&gVehicleSpeedSensorSignalHex), kSignalCode[0]),
    Page_Option(0, kIdSignal[1], {}, PageRef(&gVehicleSpeedSensorSignalHex), kSignalCode[1]),
    Page_Option(0, kIdSignal[2], {}, PageRef(&gVehicleSpeedSensorSignalHex), kSignalCode[2]),
    Page_Option(0, kIdSignal[3], {}, PageRef(&gVehicleSpeedSensorSignalHex), kSignalCode[3]),
};
// clang-format on

const PageDecl kFullPage = Page_Decl(kFull, kSpeedSensorDlgFields);
const PageDecl kMinPage = Page_Decl(kMinSignal, kSpeedSensorDlgFields);

// The variant open now and its work record.
const TuningDialog* gOpen = nullptr;
IoOptionRecord* gWork = nullptr;

bool ProductBit(int n) { return (gProducts & (1 << n)) != 0; }
bool AnyProductBit(std::initializer_list<int> bits) {
  return std::any_of(bits.begin(), bits.end(), ProductBit);
}
bool ExtendedStructure() {
  return gPfTess_ExtendedDataStructureFlag != 0 || gPfArdo_ExtendedDataStructureFlag != 0 ||
         gPfSd_ExtendedDataStructureFlag != 0 || gPfIdle_IdleCtrlExtendedDataStructureFlag != 0;
}
bool Filtering() { return gPfTess_SpeedSensorFilteringCapable != 0 || gPfArdo_SpeedSensorFilteringCapable != 0; }

// A period kept within 30 .. 65,535 ticks (0: no signal, the longest).
uint16_t HeldPeriod(Real p) {
  if (!(p < 65535.0L)) return 65535;  // also an unbounded period
  if (p < 30.0L) p = 30.0L;
  return static_cast<uint16_t>(Real_RoundEven(p));
}

// The period a held one stands for in the boxes: 0 (none held) as the
// longest, others kept within 30 .. 65,535.
uint16_t ShownPeriod(uint16_t held) { return HeldPeriod(held == 0 ? 65535.0L : held); }

std::string Shown(Real v, const char* mask) { return Format_Mask(v, mask); }

// The WOT speed a maximum-speed period sets: 62,500 / P, a speed the module
// holds (the period itself), but no more than the next COPY keeps, there as
// the speed of the period the module holds below that ceiling (P = 30,
// 2,083.33 Hz, gives 1,785.71 Hz without Gen 2 traction). The box 0x607
// still shows the period's own frequency.
Real WotSpeedOfPeriod(uint16_t p) { return Copy_WotSpeedOfPeriod(p); }

void ShowNoiseMax(UiHandle dlg) { Ui_SetText(dlg, kIdNoiseMax, Shown(gWOTSpeedPerHz * SpeedDisplayFactor(), "##,###.00")); }
void ShowHz(UiHandle dlg, uint16_t period) {
  Ui_SetText(dlg, kIdHz, Shown(SpeedSwitchFactor() * 62500.0L / period, "###,###.00"));
}
void ShowMph(UiHandle dlg, uint16_t m) {
  const Real mph = static_cast<Real>(m) / 256;
  Ui_SetText(dlg, kIdMph, Shown(mph, "###,##0.00"));
  Ui_SetText(dlg, kIdKph, Shown(mph * static_cast<Real>(kKphPerMph), "###,##0.00"));
}

// The typed text of a maximum-speed box without its thousands separators.
Real TypedWithoutCommas(UiHandle dlg, int id) {
  std::string t = Ui_GetText(dlg, id);
  t.erase(std::remove(t.begin(), t.end(), ','), t.end());
  return Number_Read(t);
}

void TakeDelay(UiHandle dlg, const PageField&, Real typed) {
  const Real hi = gPfArdo_ExpandedTurnOffDelay != 0 ? 3540.0L : 655.25L;
  gTurnOFFDelayS = std::max(std::min(typed, hi), 2.0L);
  Ui_SetText(dlg, kIdDelay, Shown(gTurnOFFDelayS, "#####.00"));
}

void TakeHz(UiHandle dlg, const PageField&, Real) {
  const Real typed = TypedWithoutCommas(dlg, kIdHz);
  const Real v = std::clamp(typed, 0.0L, 62500.0L);
  const uint16_t rule = HeldPeriod(v == 0 ? 65535.0L : SpeedSwitchFactor() * 62500.0L / v);
  // The frequency shown, typed back, keeps the period it was shown from
  // (0, none held, among them).
  const uint16_t held = IoOptions_MaxSpeedPeriod(*gWork);
  const uint16_t p = static_cast<uint16_t>(
      Page_CountOfShown(typed, "###,###.00", rule, held, 0, 65535, [](int64_t c) {
        return SpeedSwitchFactor() * 62500.0L / ShownPeriod(static_cast<uint16_t>(c));
      }));
  if (p == held) {
    ShowHz(dlg, ShownPeriod(p));
    return;
  }
  IoOptions_SetMaxSpeed(*gWork, p, IoOptions_MaxSpeedMph256(*gWork));
  ShowHz(dlg, p);
  gWOTSpeedPerHz = WotSpeedOfPeriod(p);
  ShowNoiseMax(dlg);
}

void TakeMph(UiHandle dlg, const PageField& f, Real) {
  Real m = std::clamp(256 * TypedWithoutCommas(dlg, f.NewId), 0.0L, 65534.0L);
  if (f.NewId == kIdKph) m /= static_cast<Real>(kKphPerMph);
  const uint16_t mph256 = static_cast<uint16_t>(Real_RoundEven(m));
  IoOptions_SetMaxSpeed(*gWork, IoOptions_MaxSpeedPeriod(*gWork), mph256);
  ShowMph(dlg, mph256);
}

void TakeNoiseMax(UiHandle dlg, const PageField&, Real typed) {
  const Real factor = SpeedDisplayFactor();
  const bool comma = Ui_GetText(dlg, kIdNoiseMax).find(',') != std::string::npos;
  Real v = comma ? gWOTSpeedPerHz * factor : typed;
  // At most 1,950 Hz (7,800 shown with the factor 4), and at most what the
  // next COPY keeps: 1,800 Hz on a module without Gen 2 traction. A typed
  // value is stored as the speed of the period the module holds.
  const Real hi = std::min(factor == 4 ? 7800.0L : 1950.0L, factor * Copy_WotSpeedCeiling());
  v = std::max(std::min(v, hi), 10.0L);
  if (!comma) v = factor * SharedInput_WotSpeedHeld(v / factor, 10.0L / factor, hi / factor);
  Ui_SetText(dlg, kIdNoiseMax, Shown(v, "##,###.00"));
  gWOTSpeedPerHz = v / factor;
}

void LoadChanges(UiHandle dlg) {
  // The period as the box showed it: loading confirms it.
  const uint16_t p = ShownPeriod(IoOptions_MaxSpeedPeriod(*gWork));
  const uint16_t m = IoOptions_MaxSpeedMph256(*gWork);
  IoOptions_SetMaxSpeed(*gWork, p, m);
  IoOptions_SetMaxSpeed(gIoOptionsNew, p, m);
  gSpeedConvDiv = static_cast<uint16_t>(Real_RoundEven(SpeedSwitchFactor() * 62500.0L / p));
  gSpeedConvMul = m;
  gArdoCur.SpeedConvDiv = gSpeedConvDiv;
  gArdoCur.SpeedConvMul = gSpeedConvMul;
  gWOTSpeedPerHz = WotSpeedOfPeriod(p);
  Show_Load_Changes_Complete(dlg);
}

// ---- Opening ----

void SpeedSensorDlgFill(UiHandle dlg) {
  const PageColumn c{dlg, gOpen->Page, PageSide_New};
  // 1. Minimum signal.
  Page_EnableControls(dlg, {kIdSignal[0], kIdSignal[1], kIdSignal[2], kIdSignal[3]}, true);
  if (AnyProductBit({1, 2, 5})) {
    for (size_t i = 0; i < 4; ++i) c.Show(kSignal0 + i);
    // A code other than the four shows as 300 mV; the module keeps its code
    // until the user picks a level.
    if (std::find(std::begin(kSignalCode), std::end(kSignalCode), gVehicleSpeedSensorSignalHex) ==
        std::end(kSignalCode))
      Ui_SetCheck(dlg, kIdSignal[0], true);
  } else {
    for (int id : kIdSignal) {
      Ui_SetCheck(dlg, id, false);
      Ui_Enable(dlg, id, false);
    }
  }
  // 2. Turn-off delay; "N/A" and greyed also where no layout of the module
  // holds it (a shut-down or idle control of the extended structures), so
  // that no value is taken that PROGRAM would drop.
  const bool delay = (AnyProductBit({1, 2, 3, 6, 7, 8}) || gPfIdle_IdleCtrlIsForForkLiftIdleCtrlShutDown != 0 ||
                      gPfIdle_IdleCtrlIsForSchoolBusIdleCtrlShutDown != 0 ||
                      gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF != 0 ||
                      gPfIdle_IdleCtrlGen15HasISO369182012StartInterLo != 0) &&
                     SharedInput_TurnOffDelayHeld();
  TuningFrame_ShowGroup(c, delay, {kDelay});
  // 3. Code protection.
  const bool prot = AnyProductBit({1, 2});
  Ui_Enable(dlg, kIdCodeProt, prot);
  Ui_SetCheck(dlg, kIdCodeProt, prot && (gArdo_CodeProtectionActivated != 0 || gTess_CodeProtectionActivated != 0));
  // 4. Pulse filters.
  if (Filtering()) {
    // The combined filter flags are the module pairs read together.
    Page_EnableControls(dlg, {kIdExceed, kIdExceedHalf, kIdNoiseMax}, true);
    Ui_SetCheck(dlg, kIdExceed, gArdo_FilterSpeedSensorPulsesThatExceedMaxSpee != 0 ||
                                    gTess_FilterSpeedSensorPulsesThatExceedMaxSpee != 0);
    Ui_SetCheck(dlg, kIdExceedHalf, gArdo_FilterIncrementalSpeedSensorPulsesThatEx != 0 ||
                                        gTess_FilterIncrementalSpeedSensorPulsesThatEx != 0);
    ShowNoiseMax(dlg);
  } else {
    Ui_SetCheck(dlg, kIdExceed, false);
    Ui_SetCheck(dlg, kIdExceedHalf, false);
    Page_ShowNA(dlg, kIdNoiseMax);
    Page_EnableControls(dlg, {kIdExceed, kIdExceedHalf}, false);
  }
  // 5. Start-up speed limit.
  Ui_Enable(dlg, kIdStartUp, true);
  if (gPfArdo_StartUpSpeedLimitONOFFCapable != 0) {
    c.Show(kStartUp);
  } else {
    Ui_SetCheck(dlg, kIdStartUp, gPfArdo_Truck != 0);
    Ui_Enable(dlg, kIdStartUp, false);
  }
  // 6. Wide-band switch; 7. multi-pulse filter.
  Page_EnableControls(dlg, {kIdWideBand, kIdMultiPulse}, true);
  if (gPfTess_WideBandSpeedSensorAMP != 0 || gPfArdo_WideBandSpeedSensorAMP != 0 || gPfWideBandSpeedSensorAMP != 0) {
    if (gPfArdo_JoyStickApps == 0) {
      gXds1WideBandSpeedSensorONEnabled = 1;
      Ui_Enable(dlg, kIdWideBand, false);
    }
    c.Show(kWideBand);
  } else {
    TuningFrame_Gate(c, ExtendedStructure(), kWideBand);
  }
  TuningFrame_Gate(c, ExtendedStructure(), kMultiPulse);
  // 8. "Capture".
  Ui_Enable(dlg, kIdCapture, AnyProductBit({1, 2, 3, 4, 5}));
  // 9. Turn-off on APPS1; 10. extra-wide band (nothing behind it); 11. APPS
  // idle on ignition off.
  TuningFrame_Gate(c, gPfArdo_TurnOffOnApps1 != 0, kApps1Off, false);
  Ui_SetCheck(dlg, kIdExtraWide, false);
  Ui_Enable(dlg, kIdExtraWide, gPfArdo_ExtraWideBandCapable != 0);
  TuningFrame_Gate(c, gPfArdo_MoreFlgsAuxIGNEN != 0, kIgnIdle, false);
  // 12. The maximum-speed group.
  if (gPfArdo_MaxSpdHzAndMphCapture != 0) {
    // A period outside 30 .. 65,535 (0: none held) shows brought into
    // range, but the opening stores nothing: neither the New period nor the
    // work period changes until the user types, captures or loads one, so
    // that a module holding no period keeps holding none. The noise
    // filter's maximum speed follows only a period the module holds in
    // range (62,500 / 65,535 would turn 500 Hz into 0.95 Hz); "Load
    // Changes" and a typed frequency set it from the period.
    const uint16_t held = IoOptions_MaxSpeedPeriod(*gWork);
    const uint16_t p = ShownPeriod(held);
    ShowHz(dlg, p);
    if (held == p) gWOTSpeedPerHz = WotSpeedOfPeriod(p);
    ShowMph(dlg, IoOptions_MaxSpeedMph256(*gWork));
    Ui_SetCheck(dlg, kIdShowMph, gSpeedShowHz == 0);
    c.Show(kUseKph);
    ShowNoiseMax(dlg);
  } else {
    for (int id : {kIdHz, kIdMph, kIdKph}) Page_ShowNA(dlg, id);
    Ui_SetCheck(dlg, kIdShowMph, false);
    Ui_SetCheck(dlg, kIdUseKph, false);
    Page_EnableControls(dlg, {kIdShowMph, kIdUseKph, kIdLoad, kIdCaptureHz}, false);
  }
}

// ---- Captures ----

bool HasAppsCapture() {
  return gPfArdo_APPSCapture != 0 || gPfTess_APPSCapture != 0 || gPfIdle_IdleCtrlHasAppsCapture != 0;
}

void CaptureSignal(UiHandle dlg) {
  if (!SensorCapture_LiveSample(HasAppsCapture, "Speed Sensor Amplitude & Hz Capture is not available in this Module ",
                                true, 12))
    return;
  const uint16_t period = SensorCapture_Word(9);
  const uint16_t amplitude = SensorCapture_Word(11);
  Ui_SetText(dlg, kIdFrequency, period == 0 ? "N/A" : Shown(62500.0L / period * SpeedDisplayFactor(), "#0.000"));
  Ui_SetText(dlg, kIdAmplitude, Shown(amplitude * gInputFullScale / gAdcFullCount, "#0.000"));
}

void CaptureMaxSpeed(UiHandle dlg) {
  if (!SensorCapture_LiveSample(HasAppsCapture, nullptr, false, 10)) return;
  const uint16_t raw = SensorCapture_Word(9);
  const uint16_t p = HeldPeriod(raw == 0 ? 65535.0L : raw);
  IoOptions_SetMaxSpeed(*gWork, p, IoOptions_MaxSpeedMph256(*gWork));
  ShowHz(dlg, p);
}

void AfterWideBand(UiHandle dlg) {
  ShowNoiseMax(dlg);
  Limits_Init(0);
}

UiHandle gSpeedSensorDlgSavedFocus = 0;
const TuningDialog kFullDialog{"Sensors", 424, 365, kFullPage, nullptr, SpeedSensorDlgFill, nullptr, kSpeedSensorDlgIdExit, &gSpeedSensorDlgSavedFocus};
const TuningDialog kMinDialog{"Sensors", 404, 345, kMinPage, nullptr, SpeedSensorDlgFill, nullptr, kSpeedSensorDlgIdExit, &gSpeedSensorDlgSavedFocus};

int Open(UiHandle owner, const TuningDialog& d, IoOptionRecord* work) {
  // Without a caller's work record the dialog works on one of its own,
  // seeded from New as the boxes show it: the Current copy keeps what READ
  // or Open gave, and "Load Changes" right after opening leaves New as it is.
  IoOptionRecord own = gIoOptionsNew;
  IoOptionRecord* const before = gWork;
  const TuningDialog* const open = gOpen;
  gOpen = &d;
  gWork = work != nullptr ? work : &own;
  const int r = TuningFrame_Show(owner, d, SpeedSensor_Callback);
  gWork = before;
  gOpen = open;
  return r;
}

}  // namespace

intptr_t SpeedSensor_Callback(UiHandle dlg, const UiEvent& ev) {
  const TuningDialog& d = *gOpen;
  if (ev.msg == UiMsg_Command) {
    const bool checked = Ui_GetCheck(dlg, ev.id);
    switch (ev.id) {
      case kIdCapture:
        if (TuningFrame_Clicked(ev)) CaptureSignal(dlg);
        return 0;
      case kIdCaptureHz:
        if (TuningFrame_Clicked(ev)) CaptureMaxSpeed(dlg);
        return 0;
      case kIdLoad:
        if (TuningFrame_Clicked(ev)) LoadChanges(dlg);
        return 0;
      case kIdShowMph: gSpeedShowHz = checked ? 0 : 1; break;
      case kIdCodeProt:
        gArdo_CodeProtectionActivated = checked;
        gTess_CodeProtectionActivated = checked;
        break;
      case kIdExceed:
        gTess_FilterSpeedSensorPulsesThatExceedMaxSpee = gArdo_FilterSpeedSensorPulsesThatExceedMaxSpee = checked;
        break;
      case kIdExceedHalf:
        gTess_FilterIncrementalSpeedSensorPulsesThatEx = gArdo_FilterIncrementalSpeedSensorPulsesThatEx = checked;
        break;
      default: break;
    }
  }
  TuningFrame_Handle(dlg, d, ev);
  if (ev.msg == UiMsg_Command && ev.id == kIdWideBand) AfterWideBand(dlg);
  return 0;
}

int SpeedSensor_Dlg(UiHandle owner, IoOptionRecord* work) { return Open(owner, kFullDialog, work); }
int SpeedSensor_Dlg_MinSignal(UiHandle owner, IoOptionRecord* work) { return Open(owner, kMinDialog, work); }

bool SpeedSensor_Open(UiHandle owner, IoOptionRecord* work) {
  const bool full = gPfArdo_MaxSpdHzAndMphCapture != 0 || gPfArdo_ExtraWideBandCapable != 0;
  if (full)
    SpeedSensor_Dlg(owner, work);
  else
    SpeedSensor_Dlg_MinSignal(owner, work);
  return full;
}
