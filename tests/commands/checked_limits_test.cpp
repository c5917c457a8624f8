// A value typed at a checked limit that lies between two counts of its
// field: PROGRAM sends a count whose value lies within the limits, so READ
// gives back a value the next PROGRAM's check takes. The count on the
// other side of the limit would leave a module the program itself wrote
// refused at the next PROGRAM of its unchanged settings.
#include <algorithm>

#include "roads_fixture.h"

#include "app/main_commands.h"
#include "settings/settings_records.h"

namespace {

struct CheckedLimit {
  const char* name;
  const char* profile;
  void (*set)();    // the New value at the limit, after COPY
  Real (*read)();   // the value READ gives back
  Real lo, hi;      // the check's limits
};

void PrintTo(const CheckedLimit& c, std::ostream* os) { *os << c.name; }

// The idle-to-full-throttle ramp alone (speeds 2 and 3 off), at a time of
// hundredths of a second, turning off at 100 Hz.
template <int hundredths>
void RampTimeAt() {
  gArdoNew.EnableSpeed2Limit = gArdoNew.EnableSpeed3Limit = 0;
  gArdoNew.ThrottleRampLimitEnabled = 1;
  gArdoNew.ThrottleRampTimeS = hundredths / 100.0L;
  gArdoNew.ThrottleRampTurnOFFSpeedHz = 100.0L;
}
Real RampTimeRead() { return gArdoCur.ThrottleRampTimeS; }

const std::vector<CheckedLimit>& CheckedLimits() {
  static const std::vector<CheckedLimit> all = {
      // 0.0171 minutes is 1.026 s; 1 s reads back as 0.01667 minutes.
      {"idle time at 0.0171 minutes", "idle-s1-complete", [] { gIdleNew.IdleTimeMinutes = 0.0171L; },
       [] { return gIdleCur.IdleTimeMinutes; }, 0.0171L, 1092.0L},
      {"idle time of a Gen 2 idle control at 0.0171 minutes", "idle-gen2-complete",
       [] { gIdleNew.IdleTimeMinutes = 0.0171L; }, [] { return gIdleCur.IdleTimeMinutes; }, 0.0171L, 1092.0L},
      // 0.1 V is 20.48 counts of the 5 V input; 20 reads back as 0.0977 V.
      {"idle APPS1 threshold at 0.1 V", "idle-s1-complete", [] { gIdleNew.AppsIdleThresholdApps1V = 0.1L; },
       [] { return gIdleCur.AppsIdleThresholdApps1V; }, 0.1L, 5.0L},
      {"idle-up 1 APPS1 at 0.1 V", "idle-s1-complete", [] { gIdleNew.IdleUp1Apps1V = 0.1L; },
       [] { return gIdleCur.IdleUp1Apps1V; }, 0.1L, 3.0L},
      // 3.51 V is 718.85 counts; 719 reads back as 3.5107 V.
      {"idle-up 3 APPS1 at 3.51 V", "idle-s1-complete", [] { gIdleNew.IdleUp3Apps1V = 3.51L; },
       [] { return gIdleCur.IdleUp3Apps1V; }, 0.1L, 3.51L},
      // The T6 horn times are milliseconds, held in tens: 6555 ms is 655.5
      // tens; 656 reads back as 6560 ms.
      {"T6 idle horn-on time at 6555 ms", "ardo-t6-complete", [] { gIdleNew.HornOnTimeS = 6555.0L; },
       [] { return gIdleCur.HornOnTimeS; }, 0.05L, 6555.0L},
      // Below 5 ms the nearest ten is 0 ms, below the 0.05 ms limit.
      {"T6 idle horn-off time at 0.05 ms", "ardo-t6-complete", [] { gIdleNew.HornOffTimeS = 0.05L; },
       [] { return gIdleCur.HornOffTimeS; }, 0.05L, 6555.0L},
      {"shut-down APPS2 limp-mode voltage at 0.1 V", "shutdown-s1-complete", [] { gSdNew.APPS2LimpModeV = 0.1L; },
       [] { return gSdCur.APPS2LimpModeV; }, 0.1L, 5.0L},
      // 0.5 V is 102.4 counts; 102 reads back as 0.498 V.
      {"shift-lock release throttle at 0.5 V", "tessarin-gen2-complete", [] { gTessNew.ThrottleV = 0.5L; },
       [] { return gTessCur.ThrottleV; }, 0.5L, 5.0L},
      {"shift-lock engine-brake APPS1 at 0.5 V", "tessarin-gen2-complete",
       [] { gTessNew.EngineBrakeMaxThrottleApps1V = 0.5L; }, [] { return gTessCur.EngineBrakeMaxThrottleApps1V; },
       0.5L, 5.0L},
      // 7.8 Hz is 8012.8 ticks of 16 us; 8013 reads back as 7.7998 Hz.
      {"shift-lock low speed limit at 7.8 Hz", "tessarin-gen2-complete", [] { gTessNew.SpeedLimitLowHz = 7.8L; },
       [] { return gTessCur.SpeedLimitLowHz; }, 7.8L, 1800.0L},
      // The speed-control speeds go out as periods of 16 us: 1950 Hz is
      // 32.05 ticks; 32 reads back as 1953.125 Hz, above the 1950 Hz limit.
      {"speed limit 5 On and Off at 1950 Hz", "ardo-s2-speeds",
       [] {
         gArdoNew.Xds2EnableSpeed5 = 1;
         gArdoNew.Xds2SpeedLimit5OnHz = gArdoNew.Xds2SpeedLimit5OffHz = 1950.0L;
       },
       [] { return std::max(gArdoCur.Xds2SpeedLimit5OnHz, gArdoCur.Xds2SpeedLimit5OffHz); }, 1.0L, 1950.0L},
      {"speed limit 6 On at 1950 Hz", "ardo-s2-speeds",
       [] {
         gArdoNew.Xds2EnableSpeed6 = 1;
         gArdoNew.Xds2SpeedLimit6OnHz = 1950.0L;
       },
       [] { return gArdoCur.Xds2SpeedLimit6OnHz; }, 1.0L, 1950.0L},
      // A ramp's rate word is 2096.64 / t: 65 s is 32.26, and 32 reads back
      // as 65.52 s, above the 65 s limit.
      {"speed 1 throttle ramp at 65 s", "ardo-s2-settings",
       [] {
         gArdoNew.ThrottleRampLimitEnabled = 1;
         gArdoNew.Xds2ThrottleRampRampSpeed1On = 1;
         gArdoNew.Xds2ThrottleRampRampTimeToSlowSpeed1 = gArdoNew.Xds2ThrottleRampRampTimeToFastSpeed1 = 65.0L;
       },
       [] {
         return std::max(gArdoCur.Xds2ThrottleRampRampTimeToSlowSpeed1, gArdoCur.Xds2ThrottleRampRampTimeToFastSpeed1);
       },
       0.26L, 65.0L},
      // The ramp time from idle to full throttle: 65 s lies between two
      // words of the pedal span's rate scale, and the nearer reads back as
      // 65.52 s.
      {"throttle ramp time at 65 s of a T6 module", "ardo-t6-complete",
       RampTimeAt<6500>, RampTimeRead, 0.26L, 65.0L},
      {"throttle ramp time at 65 s", "ardo-s2-settings",
       RampTimeAt<6500>, RampTimeRead, 0.26L, 65.0L},
      // The joystick APPS on 10-bit counts: READ takes the rate as a slope
      // over the module's own pedal calibration (0.5 to 4.5 V); a rate
      // sent over the shared 1.0 to 4.0 V read back 4/3 as long, 83.97 s.
      {"throttle ramp time at 65 s of a module with 10-bit pedal counts", "ardo-s2-speeds",
       RampTimeAt<6500>, RampTimeRead, 0.26L, 65.0L},
      // The smoothing's shortest ramp, 0.05 s, on the same module.
      {"throttle ramp time at 0.05 s of a module with 10-bit pedal counts", "ardo-s2-speeds",
       RampTimeAt<5>, RampTimeRead, 0.05L, 65.0L},
  };
  return all;
}

class CheckedLimitRound : public RoadsTest, public ::testing::WithParamInterface<CheckedLimit> {};

TEST_P(CheckedLimitRound, AValueAtTheLimitReadsBackWithinItAndProgramsAgain) {
  const CheckedLimit& c = GetParam();
  FreshProgram();
  Start(c.profile);
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
  Main_Copy(0);
  c.set();
  Msg_ResetRecorder();
  ASSERT_TRUE(Program_Module(RoadScreens{})) << c.name << ": " << FirstText();
  ASSERT_TRUE(Msg_Recorded().empty()) << FirstText();
  ASSERT_EQ(Read_Module(RoadScreens{}), ReadResult::Done) << FirstText();
  const Real back = c.read();
  EXPECT_GE(back, c.lo) << c.name;
  EXPECT_LE(back, c.hi) << c.name;
  Main_Copy(0);
  Msg_ResetRecorder();
  EXPECT_TRUE(Program_Module(RoadScreens{})) << c.name << ": " << FirstText();
  EXPECT_TRUE(Msg_Recorded().empty()) << FirstText();
}

INSTANTIATE_TEST_SUITE_P(Limits, CheckedLimitRound, ::testing::ValuesIn(CheckedLimits()),
                         [](const ::testing::TestParamInfo<CheckedLimit>& i) {
                           std::string n;
                           for (const char* c = i.param.name; *c; ++c)
                             n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return n;
                         });

}  // namespace
