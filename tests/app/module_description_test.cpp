// The module description line: the product set and the flags give one line
// of family words, model codes and option words.
#include <gtest/gtest.h>

#include <functional>

#include "app/module_description.h"
#include "app/startup.h"
#include "settings/feature_flags.h"
#include "settings/module_state.h"

namespace {

// Checks Module_DescriptionText by exact comparison of the whole line, so word order, separators
// and doubled spaces count. The text depends on the product bits passed in and on global flags, so
// each row must clear the flags, set its own and only then ask for the line.
class ModuleDescription : public ::testing::Test {
 protected:
  void SetUp() override {
    // gGen2Product needs its own reset: left at 1 by a Gen2 row, it would reach the next row,
    // which expects no Gen2 words.
    gProductFeatureFlags = ProductFeatureFlags{};
    gGen2Product = 0;
  }
  // The flags are globals that outlive the fixture, so the last row's values would otherwise reach
  // later tests in the same process.
  void TearDown() override { StartUp_SetStartValues(); }
};

// Every flag not named is clear and the extended-structure flag is 0.
TEST_F(ModuleDescription, LinesOfTheProductSetAndFlags) {
  struct Case {
    const char* name;
    // A bit set: 0x06 is 0x02 (Tessarin) plus 0x04 (Ardo1), so both families appear in the line.
    int32_t products;
    std::function<void()> flags;
    const char* text;
  };
  const Case cases[] = {
      {"start-up", 0x1FF, [] {}, "Tessarin KRVx01 - Ardo1 LQNx01 - ShutDown - IdleCtrl - TeleMatics"},
      {"nothing", 0, [] {}, ""},
      {"Gen2TR stands without the Gen2 prefix", 0x02,
       [] {
         gGen2Product = 1;
         gPfTess_Traction = gPfTess_Gen2TractionSignalSmoothing3Spd = gPfTess_GNDSwitched = gPfTess_AuxInput = 1;
       },
       "Tessarin Gen2TR201"},
      {"first-generation shift lock", 0x02, [] {}, "Tessarin KRV301"},
      {"2nd low gear and the park brake", 0x02,
       [] {
         gGen2Product = 1;
         gPfTess_GNDSwitched = gPfTess_WetBrakeController = 1;
       },
       "Gen2 Tessarin KRV201  - 2nd Low Gear - Electric Park Brake Ctrl"},
      {"shift lock with speed control", 0x06, [] { gPfArdo_2ndSpeedGNDSwitched = 1; },
       "Tessarin KRV301 - Ardo1 MP201"},
      {"electric fork lift", 0x04,
       [] {
         // Unlike the Tessarin traction row, this one keeps the Gen2 prefix in front of TR.
         gGen2Product = 1;
         gPfArdo_Traction = gPfArdo_ElectricForkLift = gPfArdo_FloorMagnets = 1;
       },
       "Gen2 Ardo1 TR Electric Floor Magnets"},
      {"extended structure replaces the words before", 0x06,
       [] {
         gPfArdo_ExtendedDataStructureFlag = 2;
         gPfArdo_CANBasedApps = gPfArdo_DualSpeedSensorInputs = gPfArdo_12VSensorDCSupply = 1;
       },
       "Ardo1 10-60 CanApps 2Sns   (12V Out)"},
      {"T6 truck", 0x04,
       [] {
         // The 12V supply flag stays clear here, hence 5V Out at the end.
         gPfArdo_ExtendedDataStructureFlag = 2;
         gPfArdo_T6Truck = gPfArdo_ChassisCANOnCAN2Periph = 1;
       },
       "Rd18 10-60 T6 Truck CanSpeed   (5V Out)"},
      {"shut-down with CAN", 0x1C, [] { gPfSd_CANCapabilityFlag = 1; }, "ShutDown - Ardo1 G2ESS - IdleCtrl - CAN"},
      {"idle control 1.5", 0x10, [] { gPfIdle_IdleCtrlGen15Flag = 1; }, "IdleCtrl Gen1.5"},
      {"MCFA DPF", 0x10,
       [] {
         gPfIdle_IdleCtrlGen15Flag = 1;
         gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF = 1;
       },
       "IdleCtrl MCFA DPF"},
      {"access control goes in front", 0x88, [] {}, "Access Ctrl - ShutDown"},
      {"receiver after speed control", 0x44, [] {}, "Ardo1 MP301 - Ardo1 Receiver (IR/RF)"},
      {"telematics replaces everything", 0x1C4, [] {}, "TeleMatics"},
      {"idle-up of a disabled idle control", 0x14,
       [] {
         gPfIdle_IdleCtrlIsDisabled = 1;
         gPfIdle_IdleCtrlHasIdleUp2 = 1;
       },
       "Ardo1 MP301 - IdleUp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework runs SetUp once per test, not per row, so it is called again here before the
    // row's flags are set.
    SetUp();
    c.flags();
    EXPECT_EQ(Module_DescriptionText(c.products), c.text);
  }
}

}  // namespace
