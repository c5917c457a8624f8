// The configuration screen's handler (ardo_config.h).
//
// Edits (taken when the box loses the focus; the leading number, rounded to
// a whole number for zone codes; clipped, stored into New, written back):
//   zone stop zone, trigger from, reset to   Format_SpeedValue with the zero-speed
//                                            zone (shown by Format_SpeedLabel), else 1..6
//   reset delay                              10..65535
//   zero speed, APPS1 at idle                ardo_config_apps.cpp
//   zones of inputs A, B                     as the zone stop's with the zero-speed
//                                            zone, else 1..6 (1..4 without six speeds)
//   zones of inputs C, D                     as the zone stop's
//
// Boxes store their state, then: the zone-stop boxes enable their group;
// seat, belt and park brake enable their ground box; the mode pair, the
// speed-input enables and the CAN boxes refresh the speed-input section
// (choosing the classic mode while an I/O logic function is active keeps
// the independent mode).
//
// Buttons open their dialogs with the screen as owner and refresh what they
// changed when they return: the speed 3/4 and 5/6 screens their indicators,
// "Sensors" the turn-off delay and the sensor indicators, "Apps" the APPS
// summary (after the two-sensor calculator) and the main window's New
// pages, "Throttle Ramp" its indicator, "Faults" the fault flag (recounted
// from the switches), "Impact" the impact indicators, "I/O Logic" (and the
// box "Use Cond. I/O Logic") the I/O logic texts, the identity line the
// vehicle IDs.
#include "screens/speed_config/ardo_config.h"

#include <initializer_list>
#include <string>

#include "app/app_state.h"
#include "app/main_commands.h"
#include "app/pages/access_fillers.h"
#include "app/pages/idle_page.h"
#include "app/pages/receiver_fillers.h"
#include "app/pages/shift_lock_page.h"
#include "app/pages/shutdown_fillers.h"
#include "app/pages/speed_page.h"
#include "app/vehicle/vehicle_screens.h"
#include "foundation/format_mask.h"
#include "foundation/number_reader.h"
#include "foundation/real.h"
#include "screens/can/chassis_can_config.h"
#include "screens/features/speed_limit_screens.h"
#include "screens/speed_config/current_hold.h"
#include "screens/speed_config/io_logic_codes.h"
#include "screens/speed_config/io_logic.h"
#include "screens/speed_config/throttle_ramp_dialogs.h"
#include "screens/speed_tuning/apps_calc.h"
#include "screens/speed_tuning/etc_faults.h"
#include "screens/speed_tuning/speed_sensor_dlg.h"
#include "screens/speed_tuning/tuning_frame.h"
#include "screens/telematics/faults_dialog.h"
#include "screens/telematics/impact_dialog.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/limit_table.h"
#include "settings/shared_inputs.h"
#include "settings/speed_labels.h"
#include "settings/telematics_settings.h"
#include "settings/tess_settings.h"

UiHandle gArdoCfgSavedFocus = 0;

namespace {

bool On(int32_t v) { return v != 0; }

void NA(UiHandle dlg, std::initializer_list<int> ids) {
  for (int id : ids) Ui_SetText(dlg, id, "N/A");
}

// ---- Zone codes and the reset delay ----

enum class ZoneRange { Any, AB };

bool ZeroSpeedZone() { return On(gPfArdo_0SpeedCapableAppsIdle); }

void ShowZone(UiHandle dlg, int id, int32_t z) {
  Ui_SetText(dlg, id, ZeroSpeedZone() ? Format_SpeedLabel(z) : Format_Mask(z, "###0"));
}

int32_t Clip(int64_t v, int32_t lo, int32_t hi) {
  return static_cast<int32_t>(v < lo ? lo : (v > hi ? hi : v));
}

// The zone code a typed text gives.
int32_t TypedZone(const std::string& text, ZoneRange range) {
  if (ZeroSpeedZone()) return Format_SpeedValue(text);
  const int32_t hi = range == ZoneRange::AB && !On(gPfArdo_6SpeedSupportZoneStop) ? 4 : 6;
  const Real v = Number_Read(text);
  return Clip(Real_RoundEven(v < 1 ? 1 : (v > hi ? hi : v)), 1, hi);
}

struct ZoneBox {
  int id;
  int32_t ArdoSettings::*field;
  ZoneRange range;
};
const ZoneBox kZoneBoxes[] = {
    {IDC_CFG_ZoneStopZone, &ArdoSettings::Xds2ZoneStopZoneStopZoneNumber, ZoneRange::Any},
    {IDC_CFG_FromZone, &ArdoSettings::Xds2ZoneStopZoneStopTransitionFromZone, ZoneRange::Any},
    {IDC_CFG_ResetToZone, &ArdoSettings::Xds2ZoneStopZoneStopResetToZone, ZoneRange::Any},
    {IDC_CFG_ZoneA, &ArdoSettings::Xds2ECMIOPinsZoneSpeedForInputA, ZoneRange::AB},
    {IDC_CFG_ZoneB, &ArdoSettings::Xds2ECMIOPinsZoneSpeedForInputB, ZoneRange::AB},
    {IDC_CFG_ZoneC, &ArdoSettings::Xds2ECMIOPinsZoneSpeedForInputC, ZoneRange::Any},
    {IDC_CFG_ZoneD, &ArdoSettings::Xds2ECMIOPinsZoneSpeedForInputD, ZoneRange::Any},
};

// The three zone-stop codes as the opening shows them: without the
// zero-speed zone clipped to 1..6 and stored back.
void OpeningZone(UiHandle dlg, const ZoneBox& b) {
  int32_t& z = gArdoNew.*b.field;
  if (!ZeroSpeedZone()) z = Clip(z, 1, 6);
  ShowZone(dlg, b.id, z);
}

void ShowResetDelay(UiHandle dlg) {
  int32_t& d = gArdoNew.Xds2ZoneStopZoneStopResetDelayMs;
  d = Clip(d, 10, 65535);
  Ui_SetText(dlg, IDC_CFG_ResetDelay, Format_Mask(d, "###0"));
}

bool TakeEdit(UiHandle dlg, int id) {
  for (const ZoneBox& b : kZoneBoxes) {
    if (b.id != id) continue;
    int32_t& z = gArdoNew.*b.field;
    z = TypedZone(Ui_GetText(dlg, id), b.range);
    ShowZone(dlg, id, z);
    return true;
  }
  switch (id) {
    case IDC_CFG_ResetDelay: {
      const Real v = Number_Read(Ui_GetText(dlg, id));
      gArdoNew.Xds2ZoneStopZoneStopResetDelayMs = Clip(Real_RoundEven(v < 10 ? 10 : (v > 65535 ? 65535 : v)), 10, 65535);
      ShowResetDelay(dlg);
      return true;
    }
    case IDC_CFG_ZeroSpeed: ArdoCfg_TakeZeroSpeed(dlg); return true;
    case IDC_CFG_IdleApps1Zs: ArdoCfg_TakeIdleApps1(dlg); return true;
    default: return false;
  }
}

// ---- The identity line ----

std::string IdentityText() {
  const ByteBlock<4>& sv = gSettingsVersion;
  const ByteBlock<3>& fw = gFirmwareVersion;
  std::string s = "Group ID: " + Format_Mask(gGroupId, "####0") + ",  Settings Version: ";
  for (int i = 3; i >= 0; --i) s += Format_Mask(sv[static_cast<size_t>(i)], "##0") + (i > 0 ? "." : "");
  if (fw[0] == 0 && fw[1] == 0 && fw[2] == 0) return s + ",  FirmWare Version: nnn.nnn.nnn";
  return s + ",  FirmWare Version: " + Format_Mask(fw[2], "##0.") + Format_Mask(fw[1], "##0.") +
         Format_Mask(fw[0], "##0");
}

// ---- Indicators ----

struct Indicator {
  int id;
  bool (*shown)();
};
bool Impact(int32_t v) { return On(gPfArdo_ImpactSensorEnabled) && On(v); }
bool SixSpeed(int32_t v) { return On(gPfArdo_6SpeedSupportZoneStop) && On(v); }

const Indicator kSensorIndicators[] = {
    {0x13DB, [] { return On(gArdo_Xds1TurnOffOnApps1); }},
    {0x13C8, [] { return On(gArdo_StartUpSpeedLimitTurnedOFF); }},
    {0x13C7, [] { return On(gXds1WideBandSpeedSensorONEnabled); }},
    {0x13C9, [] {
       return On(gXds1MultiPulseSpeedSensorFilterONEnabled) || On(gArdo_FilterSpeedSensorPulsesThatExceedMaxSpee) ||
              On(gTess_FilterSpeedSensorPulsesThatExceedMaxSpee) ||
              On(gArdo_FilterIncrementalSpeedSensorPulsesThatEx) || On(gTess_FilterIncrementalSpeedSensorPulsesThatEx);
     }},
};
const Indicator kSpeed34Indicators[] = {
    {0x13B1, [] { return On(gArdoNew.EnableSpeed3Limit); }},
    {0x13B5, [] { return On(gArdoNew.Velomance3AlgorithmTurnedON); }},
    {0x13B2, [] { return On(gArdoNew.EnableSpeed4Limit); }},
    {0x13B6, [] { return On(gArdoNew.Velomance4AlgorithmTurnedON); }},
};
// After the speed 5/6 screen the second flag alone: the button exists only
// with six speeds.
const Indicator kSpeed56Again[] = {
    {0x13EA, [] { return On(gArdoNew.Xds2EnableSpeed5); }},
    {0x13EC, [] { return On(gArdoNew.Xds2Velomance5AlgorithmTurnedON); }},
    {0x13EB, [] { return On(gArdoNew.Xds2EnableSpeed6); }},
    {0x13ED, [] { return On(gArdoNew.Xds2Velomance6AlgorithmTurnedON); }},
};
const Indicator kSpeedIndicators[] = {
    {0x13AF, [] { return true; }},
    {0x13B3, [] { return On(gArdoNew.Velomance1AlgorithmTurnedON); }},
    {0x13B0, [] { return On(gArdoNew.EnableSpeed2Limit); }},
    {0x13B4, [] { return On(gArdoNew.Velomance2AlgorithmTurnedON); }},
    {0x13EA, [] { return SixSpeed(gArdoNew.Xds2EnableSpeed5); }},
    {0x13EC, [] { return SixSpeed(gArdoNew.Xds2Velomance5AlgorithmTurnedON); }},
    {0x13EB, [] { return SixSpeed(gArdoNew.Xds2EnableSpeed6); }},
    {0x13ED, [] { return SixSpeed(gArdoNew.Xds2Velomance6AlgorithmTurnedON); }},
    {IDC_CFG_ThrottleRampOn, [] { return On(gArdoNew.ThrottleRampLimitEnabled); }},
    {IDC_CFG_FaultsSet, [] { return On(gArdoNew.FaultFlag); }},
    {IDC_CFG_TractionOn, [] { return On(gTractionEnabled); }},
};
const Indicator kImpactIndicators[] = {
    {0x13BB, [] { return Impact(gTelemNew.Xds2ImpactXYOn); }},
    {0x13BC, [] { return Impact(gTelemNew.Xds2ImpactZOn); }},
    {0x13BD, [] { return Impact(gTelemNew.Xds2ImpactSoftXYOn); }},
    {0x13BE, [] { return Impact(gTelemNew.Xds2ImpactSoftZOn); }},
    {0x13C0, [] { return Impact(gTelemNew.Xds2ImpactHornOn); }},
    {0x13BF, [] { return Impact(gTelemNew.Xds2ImpactLimpSpeedPriority4On); }},
};

template <size_t N>
void ShowIndicators(UiHandle dlg, const Indicator (&list)[N]) {
  for (const Indicator& i : list) Ui_Show(dlg, i.id, i.shown());
}

void ShowSensors(UiHandle dlg) {
  Ui_SetText(dlg, IDC_CFG_TurnOffDelay, Format_Mask(gTurnOFFDelayS, "#####.00"));
  ShowIndicators(dlg, kSensorIndicators);
}

// ---- Opening ----

constexpr std::initializer_list<int> kIoControls = {
    IDC_CFG_SeatSwitch, IDC_CFG_InSeatGnd, IDC_CFG_SeatBelt,  IDC_CFG_SeatBeltGnd, IDC_CFG_ParkBrake,
    IDC_CFG_ParkBrakeGnd, IDC_CFG_Classic, IDC_CFG_Indep,     IDC_CFG_EnableA,     IDC_CFG_EnableB,
    IDC_CFG_EnableC,    IDC_CFG_EnableD,   IDC_CFG_ZoneA,     IDC_CFG_ZoneB,       IDC_CFG_ZoneC,
    IDC_CFG_ZoneD,      IDC_CFG_ZoneLabelA, IDC_CFG_ZoneLabelB, IDC_CFG_ZoneLabelC, IDC_CFG_ZoneLabelD};
constexpr std::initializer_list<int> kTriggers = {0x13F0, 0x13F1, 0x13F2, 0x13F3};

int32_t* const kTriggerFlags[] = {&gArdoNew.Xds2ZoneStopZoneStopUseIR, &gArdoNew.Xds2ZoneStopZoneStopUseStridewall,
                                  &gArdoNew.Xds2ZoneStopZoneStopUseLumbrel,
                                  &gArdoNew.Xds2ZoneStopZoneStopUseDiscreteII};

// Opening step 3.10: a module without six speeds has no reset delay,
// transition or calibration to show.
void NoSixSpeedZoneStop(UiHandle dlg) {
  if (On(gPfArdo_6SpeedSupportZoneStop)) return;
  NA(dlg, {IDC_CFG_ResetDelay, IDC_CFG_FromZone, IDC_CFG_ResetToZone, IDC_CFG_ZeroSpeed, IDC_CFG_IdleApps1Zs});
  Ui_SetCheck(dlg, IDC_CFG_TransitionOn, false);
  Page_EnableControls(dlg,
                      {IDC_CFG_ResetDelay, IDC_CFG_TransitionOn, IDC_CFG_FromZone, IDC_CFG_ResetToZone,
                       IDC_CFG_ZeroSpeed, IDC_CFG_IdleApps1Zs},
                      false);
}

void ZoneStopOpening(UiHandle dlg) {
  const ArdoSettings& n = gArdoNew;
  Ui_SetCheck(dlg, IDC_CFG_ZoneStopOn, On(n.Xds2ZoneStopZoneStopTurnedOn));
  OpeningZone(dlg, kZoneBoxes[0]);
  ShowResetDelay(dlg);
  Ui_SetCheck(dlg, IDC_CFG_TransitionOn, On(n.Xds2ZoneStopZoneStopTransitionTurnedOn));
  OpeningZone(dlg, kZoneBoxes[1]);
  OpeningZone(dlg, kZoneBoxes[2]);
  ArdoCfg_ZoneStopCalibration(dlg);
  if (!On(gPfArdo_ZoneStopProgrammable0SpdAndAppsIdleEnabl)) {
    NA(dlg, {IDC_CFG_ZeroSpeed, IDC_CFG_IdleApps1Zs});
    Page_EnableControls(dlg, {IDC_CFG_ZeroSpeed, IDC_CFG_IdleApps1Zs}, false);
  }
  int k = 0;
  for (int id : kTriggers) Ui_SetCheck(dlg, id, On(*kTriggerFlags[k++]));
  if (!On(n.Xds2ZoneStopZoneStopTransitionTurnedOn))
    Page_EnableControls(dlg, {IDC_CFG_FromZone, IDC_CFG_ResetToZone}, false);
  const std::initializer_list<int> group = {IDC_CFG_ZoneStopZone, IDC_CFG_ResetDelay, IDC_CFG_TransitionOn,
                                            IDC_CFG_FromZone,     IDC_CFG_ResetToZone, IDC_CFG_ZeroSpeed,
                                            IDC_CFG_IdleApps1Zs};
  if (!On(n.Xds2ZoneStopZoneStopTurnedOn)) {
    Page_EnableControls(dlg, group, false);
    Page_EnableControls(dlg, kTriggers, false);
  }
  NoSixSpeedZoneStop(dlg);
  if (!On(gPfArdo_Ardo1ZoneStopEnabled)) {
    Ui_SetCheck(dlg, IDC_CFG_ZoneStopOn, false);
    NA(dlg, {IDC_CFG_ZoneStopZone});
    Ui_Enable(dlg, IDC_CFG_ZoneStopOn, false);
    Page_EnableControls(dlg, group, false);
    Page_EnableControls(dlg, kTriggers, false);
  }
}

void Refresh(UiHandle dlg) {
  ArdoCfg_SpeedModeText(dlg);
  ArdoCfg_IoSummaryText(dlg);
}

void Opening(UiHandle dlg) {
  ArdoSettings& n = gArdoNew;
  Ui_Show(dlg, IDC_CFG_IoLogicOn, false);
  Ui_SetText(dlg, IDC_CFG_Identity, IdentityText());
  ZoneStopOpening(dlg);
  Ui_SetCheck(dlg, IDC_CFG_CondIoLogic, IoLogicBlock.Flag(0));
  if (!On(gPfArdo_IOLogicEnabled)) Ui_Enable(dlg, IDC_CFG_CondIoLogic, false);
  ArdoCfg_CanOpening(dlg);
  if (On(gPfArdo_EnhancedLowForksCANReverse)) {
    Ui_SetCheck(dlg, IDC_CFG_MaxSpeedDefault, On(n.Xds2MaxSpeedIsDafaultSpeedOn));
  } else {
    Ui_SetCheck(dlg, IDC_CFG_MaxSpeedDefault, false);
    Ui_Enable(dlg, IDC_CFG_MaxSpeedDefault, false);
  }
  if (On(gPfArdo_Ardo1IOEnabled)) {
    Refresh(dlg);
    Ui_SetCheck(dlg, IDC_CFG_InvA, On(n.Xds2IOLogicInvInputA));
    Ui_SetCheck(dlg, IDC_CFG_InvB, On(n.Xds2IOLogicInvInputB));
    Ui_SetCheck(dlg, IDC_CFG_InvC, On(n.Xds2IOLogicInvInputC));
    Ui_SetCheck(dlg, IDC_CFG_InvD, On(n.Xds2IOLogicInvInputD));
    ArdoCfg_InvertCaptions(dlg);
  } else {
    Page_EnableControls(dlg, kIoControls, false);
    Ui_Show(dlg, IDC_CFG_IoLogicOn, false);
    Ui_Show(dlg, IDC_CFG_RevSummary, false);
  }
  ShowSensors(dlg);
  ArdoCfg_AppsSummary(dlg);
  ShowIndicators(dlg, kSpeedIndicators);
  ShowIndicators(dlg, kSpeed34Indicators);
  ShowIndicators(dlg, kImpactIndicators);
  Ui_Enable(dlg, IDC_CFG_Speed56, On(gPfArdo_6SpeedSupportZoneStop));
  Ui_Enable(dlg, IDC_CFG_Impact, On(gPfArdo_ImpactSensorEnabled));
}

// ---- Boxes ----

struct FlagBox {
  int id;
  int32_t ArdoSettings::*field;
  void (*then)(UiHandle dlg);
};

void ZoneStopSwitched(UiHandle dlg) {
  const bool on = On(gArdoNew.Xds2ZoneStopZoneStopTurnedOn);
  const bool transition = On(gArdoNew.Xds2ZoneStopZoneStopTransitionTurnedOn);
  const bool calibration = On(gPfArdo_ZoneStopProgrammable0SpdAndAppsIdleEnabl);
  Page_EnableControls(dlg, {IDC_CFG_ZoneStopZone, IDC_CFG_ResetDelay, IDC_CFG_TransitionOn}, on);
  Page_EnableControls(dlg, {IDC_CFG_FromZone, IDC_CFG_ResetToZone}, on && transition);
  Page_EnableControls(dlg, {IDC_CFG_ZeroSpeed, IDC_CFG_IdleApps1Zs}, on && calibration);
  Page_EnableControls(dlg, kTriggers, on);
  NoSixSpeedZoneStop(dlg);
}
void TransitionSwitched(UiHandle dlg) {
  Page_EnableControls(dlg, {IDC_CFG_FromZone, IDC_CFG_ResetToZone},
                      On(gArdoNew.Xds2ZoneStopZoneStopTransitionTurnedOn));
}
template <int GroundId, int32_t ArdoSettings::*Field>
void PinSwitched(UiHandle dlg) {
  Ui_Enable(dlg, GroundId, On(gArdoNew.*Field));
  Refresh(dlg);
}
void IndepChosen(UiHandle dlg) {
  gArdoNew.Xds2ECMIOPinsSpeedABInputsLegacyModeOn = 0;
  Refresh(dlg);
}
void ClassicChosen(UiHandle dlg) {
  ArdoSettings& n = gArdoNew;
  if (On(IoLogic_AnyActive())) {
    n.Xds2ECMIOPinsSpeedABCDInputsIndepModeOn = 1;
    n.Xds2ECMIOPinsSpeedABInputsLegacyModeOn = 0;
  } else {
    n.Xds2ECMIOPinsSpeedABCDInputsIndepModeOn = 0;
  }
  Refresh(dlg);
}

// clang-format off
const FlagBox kFlagBoxes[] = {
    {IDC_CFG_ZoneStopOn, &ArdoSettings::Xds2ZoneStopZoneStopTurnedOn, ZoneStopSwitched},
    {IDC_CFG_TransitionOn, &ArdoSettings::Xds2ZoneStopZoneStopTransitionTurnedOn, TransitionSwitched},
    {0x13F0, &ArdoSettings::Xds2ZoneStopZoneStopUseIR, nullptr},
    {0x13F1, &ArdoSettings::Xds2ZoneStopZoneStopUseStridewall, nullptr},
    {0x13F2, &ArdoSettings::Xds2ZoneStopZoneStopUseLumbrel, nullptr},
    {0x13F3, &ArdoSettings::Xds2ZoneStopZoneStopUseDiscreteII, nullptr},
    {IDC_CFG_SeatSwitch, &ArdoSettings::Xds2ECMIOPinsSeatSwitchInputOn,
     PinSwitched<IDC_CFG_InSeatGnd, &ArdoSettings::Xds2ECMIOPinsSeatSwitchInputOn>},
    {IDC_CFG_SeatBelt, &ArdoSettings::Xds2ECMIOPinsSeatBeltInputOn,
     PinSwitched<IDC_CFG_SeatBeltGnd, &ArdoSettings::Xds2ECMIOPinsSeatBeltInputOn>},
    {IDC_CFG_ParkBrake, &ArdoSettings::Xds2ECMIOPinsParkBrakeInputOn,
     PinSwitched<IDC_CFG_ParkBrakeGnd, &ArdoSettings::Xds2ECMIOPinsParkBrakeInputOn>},
    {IDC_CFG_InSeatGnd, &ArdoSettings::Xds2ECMIOPinsOperatorInSeatIsGND, nullptr},
    {IDC_CFG_SeatBeltGnd, &ArdoSettings::Xds2ECMIOPinsSeatBeltOnIsGND, nullptr},
    {IDC_CFG_ParkBrakeGnd, &ArdoSettings::Xds2ECMIOPinsParkBrakeAppliedIsGND, nullptr},
    {IDC_CFG_Indep, &ArdoSettings::Xds2ECMIOPinsSpeedABCDInputsIndepModeOn, IndepChosen},
    {IDC_CFG_Classic, &ArdoSettings::Xds2ECMIOPinsSpeedABInputsLegacyModeOn, ClassicChosen},
    {IDC_CFG_MaxSpeedDefault, &ArdoSettings::Xds2MaxSpeedIsDafaultSpeedOn, nullptr},
    {IDC_CFG_EnableA, &ArdoSettings::Xds2ECMIOPinsSpeedAInputOn, Refresh},
    {IDC_CFG_EnableB, &ArdoSettings::Xds2ECMIOPinsSpeedBInputOn, Refresh},
    {IDC_CFG_EnableC, &ArdoSettings::Xds2ECMIOPinsSpeedCInputOn, Refresh},
    {IDC_CFG_EnableD, &ArdoSettings::Xds2ECMIOPinsSpeedDInputOn, Refresh},
    {IDC_CFG_InvA, &ArdoSettings::Xds2IOLogicInvInputA, nullptr},
    {IDC_CFG_InvB, &ArdoSettings::Xds2IOLogicInvInputB, nullptr},
    {IDC_CFG_InvC, &ArdoSettings::Xds2IOLogicInvInputC, nullptr},
    {IDC_CFG_InvD, &ArdoSettings::Xds2IOLogicInvInputD, nullptr},
};
// clang-format on

bool FlagClicked(UiHandle dlg, int id) {
  for (const FlagBox& b : kFlagBoxes) {
    if (b.id != id) continue;
    gArdoNew.*b.field = Ui_GetCheck(dlg, id) ? 1 : 0;
    if (b.then) b.then(dlg);
    return true;
  }
  return false;
}

// ---- Buttons ----

// The fault flag from the switches the faults dialog left (the telematics
// switches on modules of structure generation 2, else the Gen 2 throttle
// flags), shown on the screen and on the page tab 2 shows.
void FaultsRecount(UiHandle dlg) {
  EtcFault_Update(gPfArdo_ExtendedDataStructureFlag >= 2 ? EtcFaultSet::Telematics : EtcFaultSet::Gen2,
                  Main_Page(2));
  Ui_Show(dlg, IDC_CFG_FaultsSet, On(gArdoNew.FaultFlag));
}

// The New side of the main window's pages after an APPS calculator; pages
// whose New column COPY has not filled yet stay empty.
void MainWindowRefresh() {
  if ((gPagesShowing & kPagesShowNew) == 0) return;
  MainPage_Layout_MastLimit(Main_Page(1));
  Limits_Init(0);
  NewSet_Show_SpeedCtrl(Main_Page(2));
  ShutDown_FormatValues2(Main_Page(3));
  NewSet_Show_IdleCtrl(Main_Page(4));
  NewSet_Show_VersionGroup(Main_Page(6));
  NewSet_Show_OptionFlags(Main_Page(7));
}

void AfterIoLogic(UiHandle dlg) {
  Ui_SetCheck(dlg, IDC_CFG_CondIoLogic, IoLogicBlock.Flag(0));
  ArdoCfg_InvertCaptions(dlg);
  Refresh(dlg);
}

bool ButtonClicked(UiHandle dlg, int id) {
  const bool fwdRev = On(gPfArdo_ForwAndRevSpeedsForSpeeds18);
  switch (id) {
    case IDC_CFG_Speed34:
      (On(gPfArdo_4thSpeed) && fwdRev) ? ArdoSpd34_Screen(dlg) : ArdoSpd34_Screen2(dlg);
      ShowIndicators(dlg, kSpeed34Indicators);
      return true;
    case IDC_CFG_Speed56:
      fwdRev ? ArdoSpd56_Screen(dlg) : ArdoSpd56_Screen2(dlg);
      ShowIndicators(dlg, kSpeed56Again);
      return true;
    case IDC_CFG_Sensors:
      if (On(gPfArdo_MaxSpdHzAndMphCapture) || On(gPfArdo_ExtraWideBandCapable))
        SpeedSensor_Dlg(dlg);
      else
        SpeedSensor_Dlg_MinSignal(dlg);
      ShowSensors(dlg);
      return true;
    case IDC_CFG_Apps:
      if (On(gPfArdo_3APPS)) {
        AppsCalc3_Screen(dlg);
      } else {
        AppsCalc_Dlg(dlg);
        ArdoCfg_AppsSummaryAgain(dlg);
      }
      MainWindowRefresh();
      return true;
    case IDC_CFG_ThrottleRamp:
      On(gPfArdo_6SpeedThrottleRamp) ? ArdoThrottleRamp6_Dialog(dlg) : ArdoThrottleRamp_Dialog(dlg);
      Ui_Show(dlg, IDC_CFG_ThrottleRampOn, On(gArdoNew.ThrottleRampLimitEnabled));
      return true;
    case IDC_CFG_Faults:
      Faults_Dialog(dlg);
      FaultsRecount(dlg);
      return true;
    case IDC_CFG_Impact:
      Impact_Dialog(dlg);
      ShowIndicators(dlg, kImpactIndicators);
      return true;
    case IDC_CFG_IoLogic:
      On(gPfArdo_EnhancedLowForksCANReverse) ? IoLogic_Dialog2(dlg) : IoLogic_Dialog(dlg);
      AfterIoLogic(dlg);
      return true;
    default: return false;
  }
}

const PageDecl kPage{kArdoCfgControls, kArdoCfgControlCount, nullptr, 0, kMaskUnits_Common};
const TuningDialog kDialog{"Rd1_G25_Config", 660, 379, kPage, nullptr, Opening, nullptr, IDC_CFG_Exit,
                           &gArdoCfgSavedFocus};

}  // namespace

intptr_t ArdoCfg_Callback(UiHandle dlg, const UiEvent& ev) {
  if (ev.msg == UiMsg_Command) {
    const int id = ev.id;
    // A box that shows "N/A" or is greyed holds no value of its field (the
    // focus may pass through it as the screen closes): nothing to take.
    if (Page_LeftTyped(dlg, ev) && Ui_IsEnabled(dlg, id) && Ui_GetText(dlg, id) != "N/A") TakeEdit(dlg, id);
    if (ev.code == UiCode_KillFocus) return 0;
    if (id == IDC_CFG_CondIoLogic) {
      // The box only shows the flag; a click opens the I/O logic screen.
      On(gPfArdo_EnhancedLowForksCANReverse) ? IoLogic_Dialog2(dlg) : IoLogic_Dialog(dlg);
      AfterIoLogic(dlg);
      return 0;
    }
    if (id == IDC_CFG_Identity) {
      Ui_SetCheck(dlg, id, false);
      VehIds_Program_Screen(dlg);
      Ui_SetText(dlg, id, IdentityText());
      return 0;
    }
    if (FlagClicked(dlg, id) || ArdoCfg_CanClicked(dlg, id)) return 0;
    if (TuningFrame_Clicked(ev) && ButtonClicked(dlg, id)) return 0;
  }
  return TuningFrame_Handle(dlg, kDialog, ev);
}

int ArdoCfg_Dialog(UiHandle owner) {
  // The I/O logic screen, the speed threshold and the ECM CAN dialog work
  // on the Current I/O logic structure, I/O options and ECM CAN switch and
  // type, and this screen shows their edits from there: held for the
  // screen's run, they go back to what READ or Open gave when it closes.
  const CurrentHold hold(IoLogicBlock, gIoOptions, gArdoCur.Xds2CustomerECMCANCustomerECMCANOn,
                         gArdoCur.Xds2CustomerECMCANCustomerECMCANType);
  const int r = TuningFrame_Show(owner, kDialog, ArdoCfg_Callback);
  ArdoCfg_AppsHold().Restore();
  return r;
}
