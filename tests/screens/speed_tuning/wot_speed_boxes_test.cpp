// Every box that sets the vehicle's maximum (WOT) speed, and the APPS
// calculator's compensation speeds it clips on opening: what each stores is
// a speed the module holds (the speed of the period PROGRAM sends, so READ
// gives it back) and one the next COPY keeps.
#include <string>

#include "screens/speed_tuning/apps_calc.h"
#include "screens/speed_tuning/speed_sensor_dlg.h"
#include "screens/speed_tuning/traction_dlg.h"
#include "settings/count_scale.h"
#include "settings/module_state.h"
#include "settings/settings_copy.h"
#include "tuning_fixture.h"

namespace {

constexpr int kSensorsHz = 0x607, kSensorsNoiseMax = 0x5EF, kGen2MaxSpeed = 0x5E1, kTractionMaxSpeed = 0x694;

int SensorsFull(UiHandle o) { return SpeedSensor_Dlg(o); }

// A Gen 2 speed control with the maximum-speed capture and the noise filter.
void SensorsModule() {
  gProducts = 1 << 2;
  gGen2Product = 1;
  gPfArdo_MaxSpdHzAndMphCapture = 1;
  gPfArdo_ExtendedDataStructureFlag = 1;
  gPfArdo_SpeedSensorFilteringCapable = 1;
  IoOptions_SetMaxSpeed(gIoOptionsNew, 625, 25 * 256);
  IoOptions_SetMaxSpeed(gIoOptions, 625, 25 * 256);
  gWOTSpeedPerHz = 100;
}

// A speed control with Gen 2 traction on (COPY keeps up to 1,950 Hz).
void Gen2TractionModule() {
  gProducts = 1 << 2;
  gGen2Product = 1;
  gPfArdo_Traction = gPfArdo_Gen2TractionEnabled = 1;
  gTractionEnabled = 1;
  gIdleApps1V = 1.0L;
  gWOTApps1V = 4.5L;
  gWOTSpeedPerHz = 300;
  gKp = 460;
  gThrottleIncrements = 20;
}

// First-generation traction (COPY keeps up to 1,800 Hz).
void TractionModule(int32_t gen2) {
  gProducts = 1 << 2;
  gGen2Product = gen2;
  gPfArdo_Traction = 1;
  gIdleApps1V = 1.0L;
  gWOTApps1V = 4.0L;
  gWOTSpeedPerHz = 320;
}

// The APPS calculator of a module with the forward/reverse compensation.
void CompensationModule(int32_t wideBand, Real speed) {
  gPfArdo_AbsoluteAppsAccError = gPfArdo_ForwRevAsymetricComp = 1;
  gXds1WideBandSpeedSensorONEnabled = wideBand;
  gArdo_Xds2JoyStickAppsForwRevAsymetricAppsComp2 = speed;
  gArdo_Xds2JoyStickAppsForwRevAsymetricAppsComp4 = 500;
}

class WotSpeedBoxes : public TuningTest {};

TEST_F(WotSpeedBoxes, EachStoresASpeedTheModuleHoldsAndTheNextCopyKeeps) {
  struct Case {
    const char* what;
    int (*open)(UiHandle);
    std::function<void()> module;
    int box;            // 0: the opening alone
    const char* typed;  // into box
    const char* shown;  // box afterwards
    Real* stored;
    Real expected;
    Real quarter;  // 4: the module holds a period of a quarter of the speed
  };
  Real* const wot = &gWOTSpeedPerHz;
  Real* const comp = &gArdo_Xds2JoyStickAppsForwRevAsymetricAppsComp2;
  const Case cases[] = {
      // The period of 70,000 Hz is at most 30 ticks (2,083.33 Hz), which COPY
      // lowers to 1,800 Hz: 35 ticks hold 1,785.71.
      {"Sensors Hz, past COPY's ceiling", SensorsFull, SensorsModule, kSensorsHz, "70000", "2,083.33", wot,
       62500.0L / 35, 1},
      {"Sensors Hz, Gen 2 traction", SensorsFull, [] { SensorsModule(); gPfArdo_Gen2TractionEnabled = 1; }, kSensorsHz,
       "70000", "2,083.33", wot, 62500.0L / 33, 1},
      {"Sensors Hz within the ceiling", SensorsFull, SensorsModule, kSensorsHz, "1000", "1,008.06", wot, 62500.0L / 62,
       1},
      {"Sensors noise filter", SensorsFull, SensorsModule, kSensorsNoiseMax, "1950", "1,785.71", wot, 62500.0L / 35, 1},
      // 1,950 Hz is 32.05 ticks: 32 hold 1,953.13, above the limit; 33 hold
      // 1,893.94.
      {"Gen 2 traction", Gen2Traction_Dlg, Gen2TractionModule, kGen2MaxSpeed, "2000", "1,893.94", wot, 62500.0L / 33,
       1},
      {"Gen 2 traction, display factor 4", Gen2Traction_Dlg, [] { Gen2TractionModule(); gPfArdo_ElectricForkLift = 1; },
       kGen2MaxSpeed, "9000", "7,575.76", wot, 62500.0L / 33, 1},
      {"Gen 2 traction within the limits", Gen2Traction_Dlg, Gen2TractionModule, kGen2MaxSpeed, "1000", "1,008.06", wot,
       62500.0L / 62, 1},
      {"Gen 2 traction opening above the limit", Gen2Traction_Dlg,
       [] { Gen2TractionModule(); gWOTSpeedPerHz = 62500.0L / 32; }, 0, nullptr, nullptr, wot, 62500.0L / 33, 1},
      // First generation: 2 us ticks, 1,800 Hz is 277.8, 278 hold 1,798.56.
      {"traction, first generation", Traction_Dlg, [] { TractionModule(0); }, kTractionMaxSpeed, "2000", "1798.56", wot,
       500000.0L / 278, 1},
      {"traction, Gen 2 module", Traction_Dlg, [] { TractionModule(1); }, kTractionMaxSpeed, "1800", "1785.71", wot,
       62500.0L / 35, 1},
      {"APPS calculator opening", AppsCalc_Dlg, [] { CompensationModule(0, 62500.0L / 32); }, 0, nullptr, nullptr, comp,
       62500.0L / 33, 1},
      {"APPS calculator opening, wide band", AppsCalc_Dlg, [] { CompensationModule(1, 9000); }, 0, nullptr, nullptr,
       comp, 4 * 62500.0L / 33, 4},
      // 0.5 Hz is 125,000 ticks, which 16 bits do not carry (it went out as
      // 59,464, 1.05 Hz): the longest period, 65,535 ticks, is the nearest.
      {"APPS calculator opening, below the longest period", AppsCalc_Dlg, [] { CompensationModule(0, 0.5L); }, 0,
       nullptr, nullptr, comp, 62500.0L / 65535, 1},
      {"APPS calculator opening, wide band, below the longest period", AppsCalc_Dlg,
       [] { CompensationModule(1, 2); }, 0, nullptr, nullptr, comp, 4 * 62500.0L / 65535, 4},
      // Below 0 it is clipped to 0, which goes out as period 0 and comes back 0.
      {"APPS calculator opening, negative", AppsCalc_Dlg, [] { CompensationModule(0, -20); }, 0, nullptr, nullptr, comp,
       0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestState_ResetIdentification();
    TestState_ResetSettings();
    c.module();
    if (c.box == 0) {
      Run(c.open, {[] { UiTest_Key(UiKey_Escape); }});
    } else {
      Run(c.open, {[&] { UiTest_Type(c.box, c.typed); },
                   [&] {
                     EXPECT_EQ(UiTest_Text(c.box), c.shown);
                     UiTest_Key(UiKey_Escape);
                   }});
    }
    const Real v = *c.stored;
    EXPECT_NEAR(static_cast<double>(v), static_cast<double>(c.expected), 1e-9);
    // The module holds it: the period PROGRAM sends gives it back.
    const CountScale& ticks =
        gGen2Product == 0 && gExtDataStructNo != 1 && c.stored == wot ? scale::kPeriod2us : scale::kPeriod16us;
    const Real back = c.quarter * Count_Value(ticks, Count_Of16(ticks, v / c.quarter));
    EXPECT_NEAR(static_cast<double>(back), static_cast<double>(v), 1e-9) << "READ gives another speed";
    Copy_AllBlocks();
    EXPECT_EQ(*c.stored, v) << "COPY changed it";
    Sim_Stop();
  }
}

}  // namespace
