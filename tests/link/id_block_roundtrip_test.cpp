// Round trips of the identification block through the simulator, for both
// structure generations: READ decodes the block into Current, COPY makes
// New, New is edited, PROGRAM's identification step reads the block again,
// validates, encodes and writes it (Cmd 0xF0, CmdSub 0x80, the Len of the
// reply just read), and a second READ gives back the edited values.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "commands/program_writers.h"
#include "ident_fixture.h"
#include "platform/sys/message_box.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/id_block_encode.h"
#include "settings/rfid_lists.h"
#include "settings/settings_copy.h"
#include "settings/shared_inputs.h"
#include "settings/telematics_settings.h"
#include "settings/validate.h"
#include "sim/sim.h"

namespace {

// Adds to the identification fixture the state that PROGRAM touches: the message recorder, the
// validator, the block encoder, the RF list length and the settings identity.
class IdBlockRoundTripTest : public IdentTest {
 protected:
  // Runs once from the framework and again at the head of each trip in the loop below, so it must
  // be repeatable without a TearDown in between.
  void SetUp() override {
    IdentTest::SetUp();
    // The recorder has to start empty, because a failed write prints its first message as the
    // reason.
    Msg_ResetRecorder();
    Validate_ResetState();
    IdBlock_ResetState();
    RfMainList_Count = 0;
    SettingsIdentity = SettingsIdentityRec{};
  }
  void TearDown() override {
    Msg_ResetRecorder();
    IdentTest::TearDown();
  }
};

// One value the block carries: how New is edited, and the value read back.
struct Field {
  // Goes into the failure trace, since the comparison below is one shared line for the whole
  // table.
  const char* name;
  // Runs after COPY. It may be empty, as for the event count, where the module's own 17 has to
  // come back.
  std::function<void()> edit;
  // A function and not a value, because the table is built before anything has been read.
  std::function<long double()> value;  // after the second READ
  long double expected;
  // Largest difference allowed. 0 asks for the exact number; a voltage gets a little over one
  // count, for example 11.56 / 1024 = 0.0113 V against 0.012.
  long double tolerance;
};

// One module profile with its edits. The address is used both to look into the simulator and to
// check the first byte of the written frame.
struct Trip {
  const char* profile;
  uint8_t address;
  int32_t structNo;
  std::vector<Field> fields;
};

TEST_F(IdBlockRoundTripTest, EditedValuesComeBackFromTheModule) {
  ArdoSettings& a = gArdoNew;
  TelematicsSettings& t = gTelemNew;
  // Shared inputs such as gTurnOFFDelayS have no New and Current pair, so edit and value use the
  // same variable. Fields of gArdoNew and gTelemNew are read back from gArdoCur and gTelemCur. The
  // lambdas that capture by reference use a and t, which outlive the table.
  const std::vector<Trip> trips = {
      {"ardo-s1-maint", 0x65, 1,
       {
           {"turn-off delay", [] { gTurnOFFDelayS = 2.5L; }, [] { return gTurnOFFDelayS; }, 2.5L, 1e-9L},
           {"lift truck ID", [] { gLiftTruckID = 77; }, [] { return gLiftTruckID; }, 77, 0},
           {"WOT APPS1", [] { gWOTApps1V = 4.5L; }, [] { return gWOTApps1V; }, 4.5L, 0.012L},  // one count of the 11.56 V scale
           {"idle APPS2", [] { gIdleApps2V = 0.75L; }, [] { return gIdleApps2V; }, 0.75L, 0.012L},
           {"differential before traction", [] { gMaxSpeedDifferentialBeforeTraction = 9; },
            [] { return gMaxSpeedDifferentialBeforeTraction; }, 9, 0},
           {"Kp", [] { gKp = 55; }, [] { return gKp; }, 55, 0},
           {"maintenance service interval", [&] { a.MaintServiceIntervalHrs = 250; },
            [] { return gArdoCur.MaintServiceIntervalHrs; }, 250, 1e-9L},
           {"maintenance timer", [&] { a.MaintTimerHrs = 12.5L; }, [] { return gArdoCur.MaintTimerHrs; }, 12.5L,
            1e-9L},
           {"maintenance horn at start-up", [&] { a.MaintHornNotificationAtStartUp = 1; },
            [] { return gArdoCur.MaintHornNotificationAtStartUp; }, 1, 0},
           {"horn pulses at the end", [&] { a.MaintHornPulsesEndOfService = 4; },
            [] { return gArdoCur.MaintHornPulsesEndOfService; }, 4, 0},
           {"traction switch", [] { gTractionEnabled = 0; }, [] { return gTractionEnabled; }, 0, 0},
       }},
      {"ardo-gen2-noext", 0x65, 2,
       {
           {"turn-off delay", [] { gTurnOFFDelayS = 3.0L; }, [] { return gTurnOFFDelayS; }, 3.0L, 1e-9L},
           {"lift truck ID", [] { gLiftTruckID = 1234; }, [] { return gLiftTruckID; }, 1234, 0},
           {"output WOT APPS2", [] { gOutputWOTApps2V = 3.5L; }, [] { return gOutputWOTApps2V; }, 3.5L, 0.005L},
           {"impact XY threshold", [&] { t.Xds2ImpactXYThreshold = 1.5L; },
            [] { return gTelemCur.Xds2ImpactXYThreshold; }, 1.5L, 0.003L},
           {"impact horn", [&] { t.Xds2ImpactHornOn = 1; }, [] { return gTelemCur.Xds2ImpactHornOn; }, 1, 0},
           {"impact Z on", [&] { t.Xds2ImpactZOn = 0; }, [] { return gTelemCur.Xds2ImpactZOn; }, 0, 0},
           {"impact horn on time", [&] { t.Xds2ImpactHornOnTime10MSIncrements = 300; },
            [] { return gTelemCur.Xds2ImpactHornOnTime10MSIncrements; }, 300, 0},
       }},
      {"bigquill", 0xBF, 2,
       {
           {"turn-off delay (whole seconds)", [] { gTurnOFFDelayS = 45; }, [] { return gTurnOFFDelayS; }, 45, 0},
           {"hour meter", [&] { t.HourMeter = 2500.25L; }, [] { return gTelemCur.HourMeter; }, 2500.25L, 1e-9L},
           {"hour-meter flag 13 off", [&] { t.HourMeterFlagBit13 = 0; }, [] { return gTelemCur.HourMeterFlagBit13; },
            0, 0},
           {"hour-meter flag 7 on", [&] { t.HourMeterFlagBit7 = 1; }, [] { return gTelemCur.HourMeterFlagBit7; }, 1,
            0},
           {"events stored (the module's own count)", [] {}, [] { return gTelemCur.EventCount; }, 17, 0},
           {"CAN 1 fault switch off", [&] { t.CAN1FaultON = 0; }, [] { return gTelemCur.CAN1FaultON; }, 0, 0},
           {"settings identity: vehicle", [] { gVehicleIdNo = 0x4321; }, [] { return gVehicleIdNo; }, 0x4321, 0},
       }},
      {"receiver-s2", 0xA1, 2,
       {
           {"turn-off delay", [] { gTurnOFFDelayS = 4.2L; }, [] { return gTurnOFFDelayS; }, 4.2L, 1e-9L},
           {"RF list length", [] { RfMainList_Count = 5; }, [] { return RfEcmList_Count; }, 5, 0},
       }},
  };
  for (const Trip& trip : trips) {
    SCOPED_TRACE(trip.profile);
    // The framework prepares the fixture once for the test, but the loop runs four modules.
    // Without this call the settings and messages of one trip would reach the next.
    SetUp();
    ASSERT_EQ(Read(trip.profile), IdentResult::Identified);
    // The offsets and scales differ between the generations, so the expected values mean something
    // only if the module was recognised as the generation in the table.
    ASSERT_EQ(gExtDataStructNo, trip.structNo);
    Copy_ArdoBlock();
    Copy_TelematicsBlock();
    // The list length is copied here by hand. The receiver's edit then replaces it with 5, so this
    // line has to stay ahead of the edits.
    RfMainList_Count = RfEcmList_Count;
    // Edits come after the copies, which would otherwise overwrite them with the module's values.
    for (const Field& f : trip.fields) f.edit();
    // Taken before the write, as the reference for both the Len byte and the size of the block
    // afterwards.
    const size_t storedLen = Sim_Block(trip.address, 0x80, 0).size();

    // PROGRAM: identification read, classification, validator, write.
    ASSERT_EQ(Ecm_ReadIdentity(false), IdentResult::Identified);
    // Drops the frames of the identification read, so that the single frame expected below is the
    // write itself.
    Sim_ClearReceived();
    // The first recorded message is added to the failure text; the empty check keeps the index
    // valid when nothing was reported.
    ASSERT_EQ(IdBlock_ValidateAndWrite(), 1) << (Msg_Recorded().empty() ? "" : Msg_Recorded()[0].text);
    // An ASSERT, because the next line indexes the first frame.
    ASSERT_EQ(Sim_Received().size(), 1u);
    const std::vector<uint8_t>& frame = Sim_Received()[0];
    EXPECT_EQ(frame[0], trip.address);
    EXPECT_EQ(frame[2], 0xF0);
    EXPECT_EQ(frame[3], 0x80);
    EXPECT_EQ(frame[4], storedLen);  // the Len of the reply just read
    // The write must replace the block in place, neither growing nor shrinking it.
    EXPECT_EQ(Sim_Block(trip.address, 0x80, 0).size(), storedLen);

    // READ again from the same simulated module.
    ASSERT_EQ(Ecm_ReadIdentity(true), IdentResult::Identified);
    for (const Field& f : trip.fields) {
      SCOPED_TRACE(f.name);
      // EXPECT_NEAR works on double, hence the casts from long double. A wrong field does not stop
      // the loop, so one run lists each mismatch of the profile.
      EXPECT_NEAR(static_cast<double>(f.value()), static_cast<double>(f.expected), static_cast<double>(f.tolerance));
    }
  }
}

}  // namespace
