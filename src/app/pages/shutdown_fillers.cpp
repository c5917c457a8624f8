// The shut-down page's fillers (shutdown_fillers.h): one procedure for both
// columns and both layouts. The rows of the page's field column give each
// value's Current and New control; the captions and indicators beside them
// come in twins as well (Twin below).
#include "app/pages/shutdown_fillers.h"

#include <initializer_list>

#include "app/pages/shutdown_page.h"
#include "settings/ardo_settings.h"
#include "settings/count_scale.h"
#include "settings/feature_flags.h"
#include "settings/shutdown_settings.h"

namespace {

bool ShutdownFillersOn(int32_t flag) { return flag != 0; }
bool ShutdownFillersT6() { return ShutdownFillersOn(gPfArdo_T6Truck); }

// A caption or indicator beside the rows: its Current and New id.
struct Twin {
  int Cur, New;
};
constexpr Twin kShutdownFillersCan{IDC_SD_CanCur, IDC_SD_CanNew};
constexpr Twin kCoolantCaption{IDC_SD_CoolantCaptionCur, IDC_SD_CoolantCaptionNew};
constexpr Twin kXmissionCaption{IDC_SD_XmissionCaptionCur, IDC_SD_XmissionCaptionNew};
constexpr Twin kCanCaption{IDC_SD_CanCaptionCur, IDC_SD_CanCaptionNew};
constexpr Twin kOilCaption{IDC_SD_OilCaptionCur, IDC_SD_OilCaptionNew};
constexpr Twin kOilTempCaption{IDC_SD_OilTempCaptionCur, IDC_SD_OilTempCaptionNew};
constexpr Twin kOilPressCaption{IDC_SD_OilPressCaptionCur, IDC_SD_OilPressCaptionNew};
constexpr Twin kOptions{IDC_SD_OptionsCur, IDC_SD_OptionsNew};
constexpr Twin kCounters{IDC_SD_CountersCur, IDC_SD_CountersNew};

// Row groups the steps name.
constexpr std::initializer_list<size_t> kValueRows = {
    kSdRow_Coolant,  kSdRow_Xmission,        kSdRow_Fuel,          kSdRow_TripCoolant,   kSdRow_TripXmission,
    kSdRow_TripFuel, kSdRow_GndOilPressure,  kSdRow_GndAux2,       kSdRow_GndAux3,       kSdRow_WarningTime,
    kSdRow_LimpTime, kSdRow_Apps1,           kSdRow_Apps2,         kSdRow_FaultCoolant,  kSdRow_FaultXmission,
    kSdRow_FaultFuel, kSdRow_FaultOilPressure, kSdRow_FaultAux3,
};
constexpr std::initializer_list<size_t> kChecks = {
    kSdRow_TripCoolant, kSdRow_TripXmission, kSdRow_TripFuel,  kSdRow_GndOilPressure, kSdRow_GndAux2,
    kSdRow_GndAux3,     kSdRow_FaultCoolant, kSdRow_FaultXmission, kSdRow_FaultFuel, kSdRow_FaultOilPressure,
    kSdRow_FaultAux2,   kSdRow_FaultAux3,
};

// One column of the page with its record.
class ShutdownFillersColumn {
 public:
  ShutdownFillersColumn(UiHandle page, PageSide side)
      : col_{page, ShutdownFillersT6() ? kShutDownPage2 : kShutDownPage, side}, s_(side == PageSide_Cur ? gSdCur : gSdNew) {}

  void Fill() {
    EnableAll();
    Ui_Enable(page(), Id(kCounters), !ShutdownFillersT6());
    Ui_SetCheck(page(), Id(kCounters), !ShutdownFillersT6());
    Units();
    for (size_t r : kValueRows) col_.Show(r);
    if (ShutdownFillersT6())
      T6Rules();
    else
      StandardRules();
    OptionsCount();
    if (s_.EnableShutDown == 0) Disabled();
    if (!ShutdownFillersOn(gPfSd_FaultCounterFlag)) Off(Id(kCounters));
  }

 private:
  bool New() const { return col_.Side == PageSide_New; }
  UiHandle page() const { return col_.Page; }
  int Id(const Twin& t) const { return New() ? t.New : t.Cur; }
  // A check box unchecked and disabled.
  void Off(int id) const {
    Ui_SetCheck(page(), id, false);
    Ui_Enable(page(), id, false);
  }
  void OffRow(size_t r) const { Off(col_.Id(r)); }

  // Step 1: every value control, the enable and CAN boxes, the oil-pressure
  // caption and the options indicator.
  void EnableAll() const {
    for (size_t r = 0; r < kSdRows; ++r)
      if (r != kSdRow_Metric) col_.Enable(r, true);
    for (const Twin& t : {kShutdownFillersCan, kOilCaption, kOptions}) Ui_Enable(page(), Id(t), true);
  }

  // Step 3: the unit system, the captions and their colours. The T6 New
  // column is converted when "Metric Units" changed since it was last
  // filled.
  void Units() {
    if (ShutdownFillersT6()) {
      col_.Show(kSdRow_Metric);
      if (New()) ConvertNew();
      const bool metric = s_.MetricUnits != 0;
      Ui_SetCheck(page(), Id(kShutdownFillersCan), true);
      Colours(UiColor_Default);
      Ui_SetText(page(), Id(kCoolantCaption), metric ? "Engine Coolant Temp  [C]" : "Engine Coolant Temp  [F]");
      Ui_SetText(page(), Id(kXmissionCaption), metric ? "Transmission Temp  [C]" : "Transmission Temp  [F]");
      Ui_SetText(page(), Id(kOilTempCaption), metric ? "Engine Oil Temp  [C]" : "Engine Oil Temp  [F]");
      Ui_SetText(page(), Id(kOilPressCaption), metric ? "Engine Oil Pressure  [kPa]" : "Engine Oil Pressure  [psi]");
    } else if (ShutdownFillersOn(gPfSd_CANCapabilityFlag)) {
      Ui_SetCheck(page(), Id(kShutdownFillersCan), true);
      Colours(kPageBlue);
      Captions("Engine Coolant Temp  [C]", "Transmission Temp  [C]", "CAN Enabled");
    } else {
      Ui_SetCheck(page(), Id(kShutdownFillersCan), false);
      Colours(UiColor_Default);
      Captions("Engine Coolant Temp  [V]", "Transmission Temp  [V]", "Enable CAN");
      // Without CAN every sensor may shut the engine down.
      s_.Xds1EngineCoolantTempSdOn = s_.Xds1TransmissionFluidTempSdOn = s_.Xds1FuelLevelSdOn = 1;
      s_.Xds1EngineOilPressureSdOn = s_.Xds1Aux2SdOn = s_.Xds1Aux3SdOn = 1;
    }
    Ui_Enable(page(), Id(kShutdownFillersCan), false);  // an indicator
  }
  void Colours(UiColor text) const {
    for (const Twin& t : {kCoolantCaption, kXmissionCaption, kCanCaption, kOilCaption})
      Ui_SetColors(page(), Id(t), kPageGrey, text);
  }
  void Captions(const char* coolant, const char* xmission, const char* can) const {
    Ui_SetText(page(), Id(kCoolantCaption), coolant);
    Ui_SetText(page(), Id(kXmissionCaption), xmission);
    Ui_SetText(page(), Id(kCanCaption), can);
    Ui_SetText(page(), Id(kOilCaption), "GNDTrips Eng. Oil Press");
  }

  // Fahrenheit and psi <-> Celsius and kPa, on 80-bit reals with the
  // pressure factor as the module's 32-bit float.
  void ConvertNew() const {
    if (gSd_MetricUnitsShown == s_.MetricUnits) return;
    const Real kPaPerPsi = static_cast<Real>(6.895f);
    Real* temps[] = {&s_.CoolantTempVoltDegC, &s_.EngineOilTempDegC, &s_.XmissionTempVoltDegC};
    if (s_.MetricUnits != 0) {
      for (Real* t : temps) *t = 5 * (*t - 32) / 9;
      s_.EngineOilPressureKPa = s_.EngineOilPressureKPa * kPaPerPsi;
    } else {
      for (Real* t : temps) *t = 9 * *t / 5 + 32;
      s_.EngineOilPressureKPa = s_.EngineOilPressureKPa / kPaPerPsi;
    }
    gSd_MetricUnitsShown = s_.MetricUnits;
  }

  // Step 5: the T6 values, and "N/A" for the sensors switched off.
  void T6Rules() const {
    col_.Show(kSdRow_OilTemp);
    col_.Show(kSdRow_OilPressure);
    col_.Check(kSdRow_FaultAux2, s_.FaultEngOilTempFault != 0);
    const struct {
      int32_t on;
      size_t value, fault;
    } sensors[] = {
        {s_.Xds1EngineCoolantTempSdOn, kSdRow_Coolant, kSdRow_FaultCoolant},
        {s_.Xds1TransmissionFluidTempSdOn, kSdRow_Xmission, kSdRow_FaultXmission},
        {s_.Xds1FuelLevelSdOn, kSdRow_Fuel, kSdRow_FaultFuel},
        {s_.Xds1EngineOilTempSdOn, kSdRow_OilTemp, kSdRow_FaultAux2},
        {s_.Xds1EngineOilPressureSdOn, kSdRow_OilPressure, kSdRow_FaultOilPressure},
    };
    for (const auto& x : sensors) {
      if (x.on != 0) continue;
      col_.NA(x.value);
      OffRow(x.fault);
    }
    // The module carries the oil pressure and the fuel level only in the
    // chassis CAN dialects it knows; with any other, neither box has a byte.
    CountScale pressure, fuel;
    if (!scale::ChassisCanOilAndFuel(gArdoCur.ChassisCanType, pressure, fuel)) {
      col_.NA(kSdRow_OilPressure);
      col_.NA(kSdRow_Fuel);
    }
    col_.Enable(kSdRow_Enable, true);
    col_.Show(kSdRow_Enable);
  }

  // Step 6: the standard layout's sensors by product feature and switch,
  // and the enable box of a module that cannot switch shut-down off.
  void StandardRules() {
    col_.Show(kSdRow_FaultAux2);
    const struct {
      int32_t feature;
      int32_t& on;
      int value;  // kSdRows: no value box
      size_t a, b;
      bool keptInCurrent;
    } sensors[] = {
        {gPfSd_EngineCoolantTempEnabled, s_.Xds1EngineCoolantTempSdOn, kSdRow_Coolant, kSdRow_TripCoolant,
         kSdRow_FaultCoolant, true},
        {gPfSd_TransmissionFluidTempEnabled, s_.Xds1TransmissionFluidTempSdOn, kSdRow_Xmission, kSdRow_TripXmission,
         kSdRow_FaultXmission, true},
        {gPfSd_FuelLevelEnabled, s_.Xds1FuelLevelSdOn, kSdRow_Fuel, kSdRow_TripFuel, kSdRow_FaultFuel, true},
        {gPfSd_EngineOilPressureEnabled, s_.Xds1EngineOilPressureSdOn, kSdRows, kSdRow_GndOilPressure,
         kSdRow_FaultOilPressure, false},
        {gPfSd_Aux2Enabled, s_.Xds1Aux2SdOn, kSdRows, kSdRow_GndAux2, kSdRow_FaultAux2, false},
        {gPfSd_Aux3Enabled, s_.Xds1Aux3SdOn, kSdRows, kSdRow_GndAux3, kSdRow_FaultAux3, false},
    };
    for (const auto& x : sensors) {
      if (x.feature != 0 && x.on != 0) continue;
      if (x.value != kSdRows) col_.NA(static_cast<size_t>(x.value));
      if (&x.on == &s_.Xds1EngineOilPressureSdOn) Ui_Enable(page(), Id(kOilCaption), false);
      OffRow(x.a);
      OffRow(x.b);
      if (New() || !x.keptInCurrent) x.on = 0;
    }
    if (!ShutdownFillersOn(gPfSd_ShutDownONOFFEnabled)) {
      s_.EnableShutDown = 1;
      col_.Check(kSdRow_Enable, true);
      col_.Enable(kSdRow_Enable, false);
    } else {
      col_.Enable(kSdRow_Enable, true);
      col_.Show(kSdRow_Enable);
    }
  }

  // Step 7: the options indicator shows whether any option is on.
  void OptionsCount() {
    int32_t n = 0;
    if (ShutdownFillersT6()) {
      n = s_.Xds1EngineOilTempSdOn + s_.Xds1EngineCoolantTempSdOn + s_.Xds1TransmissionFluidTempSdOn +
          s_.Xds1FuelLevelSdOn + s_.Xds1EngineOilPressureSdOn + s_.Xds1LimpModeSpeedX + s_.Xds1SDTurnsOFFAt0SpeedOn +
          s_.EngineTurnsOFFWhenShutDownTimerExpires;
    } else {
      const bool can = ShutdownFillersOn(gPfSd_CANCapabilityFlag);
      if (!ShutdownFillersOn(gPfSd_ShutDownForForkLiftIdleCtrlAndShutDown) && !ShutdownFillersOn(gPfSd_ShutDownForSchoolBusIdleCtrlAndShutDown) &&
          !can)
        s_.EngineTurnsOFFWhenShutDownTimerExpires = 1;
      n = s_.EngineTurnsOFFWhenShutDownTimerExpires;
      if (can)
        n += s_.Xds1EngineCoolantTempSdOn + s_.Xds1TransmissionFluidTempSdOn + s_.Xds1FuelLevelSdOn +
             s_.Xds1EngineOilPressureSdOn + s_.Xds1Aux2SdOn + s_.Xds1Aux3SdOn + s_.Xds1LimpModeArdo1Speed4On +
             s_.Xds1SDTurnsOFFAt0SpeedOn;
    }
    s_.OptionsCount = n;
    Ui_SetCheck(page(), Id(kOptions), n != 0);
  }

  // Step 8: shut-down switched off blanks every value; the stored values
  // stay for when it is switched on again.
  void Disabled() const {
    if (ShutdownFillersT6()) {
      col_.NA(kSdRow_OilTemp);
      col_.NA(kSdRow_OilPressure);
    }
    for (size_t r : {kSdRow_Coolant, kSdRow_Xmission, kSdRow_Fuel, kSdRow_WarningTime, kSdRow_LimpTime,
                     kSdRow_Apps1, kSdRow_Apps2})
      col_.NA(r);
    for (size_t r : kChecks) OffRow(r);
    Off(Id(kOptions));
    Off(Id(kCounters));
  }

  PageColumn col_;
  ShutdownSettings& s_;
};

}  // namespace

void ShutDown_FormatValues(UiHandle page) { ShutdownFillersColumn(page, PageSide_Cur).Fill(); }
void ShutDown_FormatValues2(UiHandle page) { ShutdownFillersColumn(page, PageSide_New).Fill(); }
