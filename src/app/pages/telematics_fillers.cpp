// The telematics page's two column refreshes and the summary flags they
// derive (telematics_page.h).
//
// Row rules, the same in both columns:
//   enable box    ticked while the function is switched on; the hour
//                 meter's only while gPfTelem_DisplayEnabled is set (else
//                 cleared and greyed)
//   settings box  while the function is switched on (the hour meter: while
//                 gPfTelem_DisplayEnabled AND its switch, bitwise, is not
//                 0): enabled and ticked while it is configured (a count
//                 above 1 ticks it too); otherwise cleared and greyed
// The CAN type label names the first set of Generic, SAE J1939, HS GMLAN,
// Ford ("CAN - Generic" with none), whether CAN is on or not; the ozCAN
// side label is always blank.
#include <cstdint>
#include <initializer_list>

#include "app/pages/telematics_page.h"
#include "foundation/format_mask.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"

namespace {

using T = TelematicsSettings;

int32_t Sum(std::initializer_list<int64_t> values) {
  int64_t s = 0;
  for (int64_t v : values) s += v;
  return s > INT32_MAX ? INT32_MAX : s < INT32_MIN ? INT32_MIN : static_cast<int32_t>(s);
}

// The hour meter is configured when the first set trigger (bits 0 to 3)
// has one of its own tick sources set.
int32_t HourMeterConfigured(const T& t) {
  if (t.HourMeterFlagBit0 != 0) return t.HourMeterFlagBit5 != 0 ? 1 : 0;
  if (t.HourMeterFlagBit1 != 0) return (t.HourMeterFlagBit6 | t.HourMeterFlagBit7) != 0 ? 1 : 0;
  if (t.HourMeterFlagBit2 != 0)
    return (t.HourMeterFlagBit8 | t.HourMeterFlagBit9 | t.HourMeterFlagBit10 | t.HourMeterFlagBit11) != 0 ? 1 : 0;
  if (t.HourMeterFlagBit3 != 0) return (t.HourMeterFlagBit12 | t.HourMeterFlagBit13) != 0 ? 1 : 0;
  return 0;
}

struct RowFlags {
  int64_t On, Configured;
  const int32_t* Feature;  // the product feature that governs the row; nullptr: none
};

RowFlags Flags(const T& t, int row) {
  switch (row) {
    case TelemRow_WiFi: return {t.WiFiTurnedON, t.WiFiConfigured, nullptr};
    case TelemRow_Can: return {t.CANTurnedON, t.CANConfigured, nullptr};
    case TelemRow_OzCan: return {t.DataPortTurnedON, t.DataPortConfigured, nullptr};
    default: return {t.DisplayTurnedON, t.DisplayConfigured, &gPfTelem_DisplayEnabled};
  }
}

const char* CanTypeLabel(const T& t) {
  if (t.CANGenericSelected != 0) return "CAN - Generic";
  if (t.CANSAEJ1939Selected != 0) return "CAN - SAE J1939";
  if (t.CANHSGMLANSelected != 0) return "CAN - HS GMLAN";
  if (t.CANFordSelected != 0) return "CAN - Ford";
  return "CAN - Generic";
}

void ShowRows(UiHandle page, const T& t, bool current) {
  for (int r = 0; r < kTelemRows; ++r) {
    const RowFlags f = Flags(t, r);
    const int on = TelemPage_EnableId(r, current);
    const int set = TelemPage_SettingsId(r, current);
    const bool offered = f.Feature == nullptr || *f.Feature != 0;
    Ui_Enable(page, on, offered);
    Ui_SetCheck(page, on, offered && f.On != 0);
    const bool active = f.Feature == nullptr ? f.On != 0 : (*f.Feature & f.On) != 0;
    Ui_Enable(page, set, active);
    Ui_SetCheck(page, set, active && f.Configured != 0);
  }
  Ui_SetText(page, current ? IDC_TP_CurCanType : IDC_TP_NewCanType, CanTypeLabel(t));
  Ui_SetText(page, current ? IDC_TP_CurOzLabel : IDC_TP_NewOzLabel, std::string(17, ' '));
}

bool AllBytes(const uint8_t* b, size_t n, uint8_t v) {
  for (size_t i = 0; i < n; ++i)
    if (b[i] != v) return false;
  return true;
}

// Bytes most significant first through "##0." and the last through "##0".
std::string Dotted(std::initializer_list<uint8_t> bytes) {
  std::string s;
  size_t k = 0;
  for (uint8_t b : bytes) s += Format_Mask(b, ++k < bytes.size() ? "##0." : "##0");
  return s;
}

}  // namespace

void Telem_DeriveSummary(T& t) {
  t.WiFiConfigured = t.ServerPortNo > 0 && t.EMailPortNo > 0 ? 1 : 0;
  t.CANTurnedON = t.CANTypeTurnedON;
  t.InternalImpactSensorConfigured = Sum({t.Xds2ImpactZOn, t.Xds2ImpactXYOn});
  t.CANConfigured = Sum({
      t.CANSendOnImpactPercentThrottle, t.CANSendOnImpactLandSpeedSelect, t.CANSendOnImpactEngineRPMSelect,
      Real_RoundEven(t.CANSendOnImpactSeatBeltStatusS), t.CANSendOnImpactSeatSwitchStatu,
      t.CANSendOnImpactTransmissionGea, t.CANSendOnImpactBrakePedalStatu, t.CANSendOnImpactSteeringAngleSe,
      t.CANCriticalHourMeterSelected, t.CANCriticalEngineOilPressureSe, t.CANCriticalEngineCoolantTempSe,
      t.CANCriticalTransmissionFluidTe, t.CANCriticalCheckEngineLightSel, t.CANCriticalBatteryVoltageSelec,
      t.CANCriticalInchingSwitchStatus, t.CANCriticalFuelLevelSelected, t.CANCriticalVINNoSelected,
      t.CANCriticalOdometerSelected, t.CANCriticalSootLoadSelected, t.CANCriticalAshLoadSelected,
      t.CANCriticalTotalIdleTimeSelect, t.CANCriticalTotalFuelUsedSelect, t.CANCriticalAlarmParametersSet,
  });
  t.DataPortConfigured = Sum({
      t.DataPortIncludePercentThrottle, t.DataPortIncludeHourMeterSelect, t.DataPortIncludeLandSpeedHzSele,
      t.DataPortIncludeXYImpactsSelect, t.DataPortIncludeZImpactsSelecte, t.DataPortIncludeSeatSwitchSelec,
      t.DataPortIncludeCurrentSpeedLim, t.DataPortIncludeVehcileTypeSele,
  });
  // The page's 16-bit switch: a set switch stays set whatever its width.
  const uint16_t low = Low16(t.DataPortTypeTurnedON);
  t.DataPortTurnedON = t.DataPortTypeTurnedON == 0 ? 0 : low != 0 ? low : 1;
  t.DisplayConfigured = HourMeterConfigured(t);
}

std::string Telem_FirmwareLine() {
  const uint8_t* v = gFirmwareVersion.data();  // build, minor, major
  if (AllBytes(v, 3, 0) || AllBytes(v, 3, 255)) return "FirmWare Version: nnn.nnn.nnn";
  return "FirmWare Version: " + Dotted({v[2], v[1], v[0]});
}

std::string Telem_IdentityLine() {
  auto id = [](uint16_t v, const char* unset) {
    return v == 0 || v == 65535 ? std::string(unset) : Format_Mask(v, "####0");
  };
  const uint8_t* s = gSettingsVersion.data();  // revision, version, minor, major
  const std::string version =
      AllBytes(s, 4, 0) || AllBytes(s, 4, 255) ? "nnn.nnn.nnn.nnn" : Dotted({s[3], s[2], s[1], s[0]});
  return "Veh ID: " + id(gVehicleIdNo, "nnnnn") + ",  Grp ID: " + id(gGroupId, "xxxxx") +
         ",  Settings Vers.: " + version;
}

void EcmTitle_Firmware(UiHandle page) {
  Telem_DeriveSummary(gTelemCur);
  ShowRows(page, gTelemCur, true);
  Ui_SetText(page, IDC_TP_EcmDate, gTelemCur.EcmDate);
  Ui_SetText(page, IDC_TP_EcmTime, gTelemCur.EcmTime);
  Ui_SetText(page, IDC_TP_Firmware, Telem_FirmwareLine());
}

void EcmTitle_Ids(UiHandle page) {
  Telem_DeriveSummary(gTelemNew);
  ShowRows(page, gTelemNew, false);
  Ui_SetText(page, IDC_TP_Identity, Telem_IdentityLine());
}
