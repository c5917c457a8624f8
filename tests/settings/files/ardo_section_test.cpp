// The speed-control section: round trips per structure level and module
// variant, the product-feature block's derived flags, the calibration lines
// 27 to 30, the scrambled CAN Apps data line and its key, the record lines,
// older files, grouped numbers, and an Open that leaves the New settings
// alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/format_mask.h"
#include "foundation/text_codecs.h"
#include "settings/can_apps_scaling.h"
#include "settings/files/ardo_section.h"
#include "settings/files/settings_file_fixture.h"
#include "settings/io_logic.h"
#include "settings/sensor_scaling.h"
#include "settings/settings_copy.h"
#include "settings/shared_inputs.h"

namespace {

// The lines a round trip may change, each with its reason.
const FileLoss kArdoLosses[] = {
    {"Ardo", "Speed Limit1 APPS2 [V]: ", "recomputed on read: the APPS2 volts follow from the APPS1 volts"},
    {"Ardo", "Speed Limit2 APPS2 [V]: ", "recomputed on read, as speed limit 1"},
    {"Ardo", "Speed Limit3 APPS2 [V]: ", "recomputed on read, as speed limit 1"},
    {"Ardo", "Speed Limit4 APPS2 [V]: ", "recomputed on read, as speed limit 1"},
    {"Ardo", "Ext Data Struct No 2 - Rd1_10_60, Speed Limit5 APPS2 [V]: ", "recomputed on read, as speed limit 1"},
    {"Ardo", "Ext Data Struct No 2 - Rd1_10_60, Speed Limit6 APPS2 [V]: ", "recomputed on read, as speed limit 1"},
    {"Ardo", "Ext Data Struct No 2 - Rd1_10_60, Speed Limit7 APPS2 [V]: ", "recomputed on read, as speed limit 1"},
    {"Ardo", "Ext Data Struct No 2 - Rd1_10_60, Speed Limit8 APPS2 [V]: ", "recomputed on read, as speed limit 1"},
    {"Ardo", "WOT APPS1 [V]: ", "joystick: the lines carry the joystick calibration, the normal one reads as 4 V / 1 V"},
    {"Ardo", "WOT APPS2 [V]: ", "joystick, as WOT APPS1"},
    {"Ardo", "Idle APPS1 [V]: ", "joystick, as WOT APPS1"},
    {"Ardo", "Idle APPS2 [V]: ", "joystick, as WOT APPS1"},
    {"Ardo", "Fault Flag: ", "structure level 2: replaced on read by the number of fault switches set"},
    {"Ardo", "Ext Data Struct No 2 - Rd1_10_60, ECM I/O Pins, Speed B Input On: ",
     "recomputed on read: off when the Speed B input is the park-brake input"},
    {"Ardo", "Ext Data Struct No 2 - Rd1_10_60, ECM I/O Pins, ParkBrake Input On: ",
     "recomputed on read: off when the Speed B input is not the park-brake input"},
    {"Ardo", "Ext Data Struct No 2 - Rd1_10_60, ECM I/O Pins, Speed A,B Inputs legacy Mode On: ",
     "duplicate: the field of line 105 again in line 157, the later line wins"},
    {"Ardo", "Ext Data Struct No 2 - Rd1_10_60, ECM I/O Pins, Speed A,B,C,D Inputs legacy Mode On: ",
     "duplicate: the field of line 105, printed again"},
    {"Ardo", "Ext Data Struct No 2 - Rd1_10_60, CAN Apps, Offset: ", "precision under the mask: a whole number"},
    {"Ardo", "WOT Speed [1/Hz] (Traction) : ", "precision under the mask: a whole number; printed in the standard "
                                                "and the traction block, the last line read wins"},
    {"Ardo", "Kp (Gen 2 Traction Only): ", "precision under the mask: a whole number"},
    {"Ardo", "Ext Data Struct No 2 - Rd1_10_60, CAN Apps, Scale Factor: ",
     "without CAN-based APPS the scale reaches the chassis CAN definition, while the line prints the CAN-APPS one"},
    {"Ardo", "Ext Data Struct No 2 - Rd18_T6, LandSpd on Pin4: ",
     "cleared on read (Current) without the speed-sensor output feature; the printed field keeps the file's value"},
    {"Ardo", "Ext Data Struct No 2 - Rd18_T6, LandSpd on Pin6: ", "as LandSpd on Pin4"},
    {"Ardo", "Ext Data Struct No 2 - Rd18_T6, IGNKey Out EN: ", "cleared on read without the IGN key-out feature"},
    {"Ardo", "Ext Data Struct No 2 - Rd18_T6, InpA ENG Off: ", "cleared on read while IGN key out is off"},
    {"Ardo", "Ext Data Struct No 2 - Rd18_T6, InpB ENG Off: ", "as InpA"},
    {"Ardo", "Ext Data Struct No 2 - Rd18_T6, InpC ENG Off: ", "as InpA"},
    {"Ardo", "Ext Data Struct No 2 - Rd18_T6, InpD ENG Off: ", "as InpA"},
    {"Ardo", "Ext Data Struct No 2 - Rd1_10_60, CAN Apps Land Speed, Data: ",
     "taken only with CAN-based APPS; otherwise the chassis definition is the one the CAN Apps lines and the CAN "
     "speed scale carry, its other members derived or 0"},
    {"Ardo", "Ext Data Struct No 2 - Rd1_10_60, I/O Logic - Structure String: ", "not taken while its feature flag is clear: the Current record reads as 0"},
    {"Ardo", "Ext Data Struct No 2 - Rd1_10_60, Customer ECM CAN Spec, Data: ", "not taken while its feature flag is clear: the Current record reads as 0"},
    {"Ardo", "Ext Data Struct No 2 - Rd1_10_60, Forw & Rev Gear CAN No, Max Spd [mph]: ",
     "not taken while its feature flag is clear: Open keeps the maximum speed and CAN specification word the last READ "
     "gave, the identifier and direction bits come from the CAN lines"},
    {"Ardo", "Ext Data Struct No 2 - Rd1_10_60, Vehicle Max Speed [Hz] & [mph]: ", "not taken while its feature flag is clear: the Current record reads as 0"},
    {"Ardo", "Ext Data Struct No 2 - Rd1_10_60, CAN Based Steering Angle, CAN Parameters: ", "not taken while its feature flag is clear: the Current record reads as 0"},
    {"Ardo", "Ext Data Struct No 2 - Rd1_10_60, CAN Based Spare/Extra, CAN Parameters: ", "not taken while its feature flag is clear: the Current record reads as 0"},
    {"Ardo", "Ext Data Struct No 2 - Rd1_10_60, CAN Based Steering Angle, Steering Data: ", "not taken while its feature flag is clear: the Current record reads as 0"},
    {"Ardo", "Ext Data Struct No 2 - Rd1_10_60, Aux IGN Settings: ", "not taken while its feature flag is clear: Open keeps the Current record the last READ gave"},
    {"Ardo", "Ext Data Struct No 2 - Rd1_10_60, CAN Based Aux IGN, CAN Parameters: ", "not taken while its feature flag is clear: Open keeps the Current record the last READ gave"},
    {"Ardo", "Ext Data Struct No 2 - Rd1_10_60, CAN Based Park_Brake/Foot_Brake, CAN Parameters: ", "not taken while its feature flag is clear: Open keeps the Current record the last READ gave"},
    {"Ardo", "Ext Data Struct No 2 - Rd1_10_60, CAN Based AltFoot_Brake, CAN Parameters: ", "not taken while its feature flag is clear: Open keeps the Current record the last READ gave"},
    {"Ardo", "Ext Data Struct No 2 - Rd1_10_60, CAN Based Tach, CAN Parameters: ", "not taken while its feature flag is clear: Open keeps the Current record the last READ gave"},
    {"Ardo", "Ext Data Struct No 2 - Rd1_10_60, Spd Change Fast to Slow Idle/Plugging Settings: ", "not taken while its feature flag is clear: Open keeps the Current record the last READ gave"},
    {"Ardo", "Ext Data Struct No 2 - Rd1_10_60, Separate Forw/Rev Speed Limits: ",
     "not taken while its feature flag is clear: the sets are the common speed limits, printed from the New ones"},
};

// Only the label column goes into the set, since the reasons are for the reader of the table. A
// label that several lines share is excused for all of them, because the set cannot tell positions
// apart.
std::set<std::string> ArdoLossyLabels() {
  std::set<std::string> s;
  for (const FileLoss& l : kArdoLosses) s.insert(l.name);
  return s;
}

// A module variant: the flags of the product-feature block and the
// settings that choose lines.
struct Variant {
  // Goes into SCOPED_TRACE, so a failure inside the shared round-trip code names the variant that
  // caused it.
  const char* name;
  int32_t level;  // gPfArdo_ExtendedDataStructureFlag
  // A plain function pointer, so the lambdas of the table must stay without captures. Fill calls
  // it after clearing the feature block, so an entry only has to set what differs from a cleared
  // block.
  void (*flags)();
};

// Only switches flags on and clears none, so a caller that needs a known start has to reset or
// clear the block first. The flags that change the kind of pedal signal (joystick, CAN, PWM) and
// the percent-throttle flag are left out, because the variants add them one at a time.
void AllOptionalGroups() {
  gPfArdo_Speed3PriorityVsSpeed1And2 = 1;
  gPfArdo_SpeedSensorFilteringCapable = 1;
  gPfArdo_StartUpSpeedLimitONOFFCapable = 1;
  gPfArdo_Speed12TransitionsCapable = 1;
  gPfArdo_SpdSnsOutPins46 = 1;
  gPfArdo_IGNKeyOut = 1;
  gPfArdo_IOLogicEnabled = 1;
  gPfArdo_PluggingCapable = 1;
  gPfArdo_EnhancedLowForksCANReverse = 1;
  gPfArdo_MoreFlgsAuxIGNEN = 1;
  gPfArdo_SpeedChangeIdlePlugging = 1;
  gPfArdo_ForwAndRevSpeedsForSpeeds18 = 1;
  gPfArdo_IdleSwitchOnPins345 = 1;
  // The blocks after the standard block.
  gPfArdo_Traction = 1;
  gPfArdo_Gen2ETC = 1;
  gPfArdo_Velomance = 1;
  gPfArdo_ThrottleRampLimit = 1;
  gPfArdo_ThrottleTuningEnabled = 1;
  gPfArdo_AccntbltyEnabled = 1;
}

// Each entry starts from the cleared block that Fill prepares. Together they cover structure
// levels 0, 1 and 2 and the different pedal sources. A new module feature that chooses lines needs
// either a place in AllOptionalGroups or an entry of its own here, otherwise its lines are not
// round-tripped with the flag on.
const Variant kVariants[] = {
    {"level 0, no optional groups", 0, [] {}},
    {"level 1, volt thresholds", 1, [] { AllOptionalGroups(); }},
    {"level 2, digital thresholds", 2,
     [] {
       AllOptionalGroups();
       // Chooses the digital form of the threshold lines: the same speed limits are then printed
       // under labels with "[Digital %ozThrottle]" instead of "[V]".
       gPfArdo_PctThrottleEnabled = 1;
       gPfArdo_Ardo1IOEnabled = 1;
       gPfArdo_Ardo1ZoneStopEnabled = 1;
     }},
    {"joystick", 1,
     [] {
       AllOptionalGroups();
       gPfArdo_JoyStickApps = 1;
       // This is a setting, not a module flag. Fill switches it off before it calls the variant's
       // function, so it has to be switched on again here for the joystick calibration to be in
       // use.
       gArdo_Xds1JoyStickAPPSTurnedONEnabled = 1;
     }},
    {"CAN APPS", 2,
     [] {
       AllOptionalGroups();
       gPfArdo_CANBasedApps = 1;
       // Has to follow AllOptionalGroups, which sets this flag to 1; in the other order the
       // clearing would be lost.
       gPfArdo_EnhancedLowForksCANReverse = 0;
     }},
    {"PWM APPS", 1,
     [] {
       AllOptionalGroups();
       gPfArdo_PWMApps = 1;
       gPfArdo_PctThrottleEnabled = 1;
     }},
    {"T6 truck", 2,
     [] {
       AllOptionalGroups();
       gPfArdo_T6Truck = 1;
       gPfArdo_Truck = 1;
     }},
};

// The records the Base64 lines carry, with values of their own.
void FillRecords() {
  // Values differ between records and mostly between fields, so that a member stored in the wrong
  // place or a record read into its neighbour shows up. Several tests compare against these
  // numbers directly (the 0x0E of byte 10, the divisor 300, the option byte 0x11), so a change
  // here has to be carried into them.
  ArdoSettings& n = gArdoNew;
  for (CanBusRec* r : {&n.ArdoCanAppsRec, &n.ArdoChassisCanRec}) {
    // Tells the two definitions apart: k is 1 for the CAN-APPS record and 2 for the chassis
    // record, which gives the identifiers 0x18FEF101 and 0x18FEF102 and the bit rates 250 and 500.
    const uint32_t k = r == &n.ArdoCanAppsRec ? 1 : 2;
    r->CanId = 0x18FEF100u + k;
    r->CanIdExtended = 1;
    r->BitRate = static_cast<uint16_t>(250 * k);
    r->SamplePointPct = 87;
    r->BigEndian = k;
    r->SignedValues = 1;
    r->A1StartByte = 2, r->A2StartByte = 3, r->A1ByteLength = 1, r->A2ByteLength = 2;
    // One limit is negative and the other lies above 65535 (-301 and 70001 for k = 1), so a field
    // cut to 16 bits or read without its sign does not come back equal.
    r->AppsMax = -300 - static_cast<int32_t>(k);
    r->AppsMin = 70000 + static_cast<int32_t>(k);
    r->DualControls = 1, r->UseIdleSwitch = 1, r->IdleSwitchByte = 5;
    r->Apps1ForwardBit = 1, r->Apps1ReverseBit = 2, r->Apps2ForwardBit = 3, r->Apps2ReverseBit = 4;
    r->NeutralBit = 6, r->UseNeutralBit = 1, r->OverlapAppsData = 0;
    r->SpeedScale = 45;
    r->ChassisCanOn = k;
  }
  n.Xds2CanAppsVehicleConfig = 0x1234;
  // The identifier differs from those of both CAN definitions. The record-line test depends on
  // that when it checks that a plugging module without CAN APPS ends up with the gear identifier
  // in its CAN-APPS record.
  n.GearCanRec = GearCanRec{55, 7, 0x0CF00400u, 5, 1, 2, 3, 4, 6, 0, 0x4};
  gIoLogicStructNew.InputDevice = 0x01020304;
  gIoLogicStructNew.LogicFlags = 0x0007;  // the settings of flag bits 0 to 2 kept
  gIoLogicStructNew.Bytes[0] = 3;         // byte 6
  // Bits 1, 2 and 3 are set. OpenFillsBothIoLogicCopies expects the binary-selection memory to
  // follow from the highest of them, which has the value 8.
  gIoLogicStructNew.Bytes[4] = 0x0E;      // byte 10
  gIoLogicStructNew.Bytes[12] = 9;        // byte 18
  // Gives every option byte its own value, 0x10, 0x11, 0x12 and so on, so a shifted block does not
  // compare equal. Byte 0 is replaced on the next line because its bit 0 has a meaning of its own.
  for (size_t i = 0; i < gIoOptionsNew.size(); ++i) gIoOptionsNew[i] = static_cast<uint8_t>(0x10 + i);
  gIoOptionsNew[0] = 0x11;  // bit 0: the customer ECM CAN on
  // Kept in step with bit 0 of option byte 0, since both say that the customer ECM CAN is on.
  n.Xds2CustomerECMCANCustomerECMCANOn = 1;
  for (CanParamRec* p : {&n.CanSteerAngleParams, &n.CanSpareParams, &n.CanAuxIgnParams, &n.CanParkFootBrakeParams,
                         &n.CanAltFootBrakeParams, &n.CanTachParams}) {
    p->CanId = 0x100u + static_cast<uint32_t>(p - &n.CanSteerAngleParams);
    p->Data.fill(0x5A);
  }
  n.CanSteerData.fill(0x33);
  gSpeedConvDiv = 300;
  gSpeedConvMul = 15;
  gArdo_Xds2AuxIGNSettings.fill(0);
  gArdo_Xds2AuxIGNSettings[0] = 0x80;
  // 8 is the highest choice of the source list; a larger one makes the encoder clear the source
  // mask in byte 0, and the 0x80 set above would not survive the round trip.
  gArdo_Xds2AuxIGNSettings[1] = 8;
  for (size_t i = 0; i < 10; ++i) gArdo_Xds2SpdChangeIdlePluggingSettings[i] = static_cast<uint8_t>(i * 3);
  gTelemNew.Xds2ImpactDateOfFileEdit = "03-02-2024";
  for (size_t k = 0; k < 8; ++k)
    for (size_t j = 0; j < 4; ++j) {
      // Halves and quarters are exact in binary, so printing and reading add no rounding of their
      // own. For k = 1 and j = 2 the two values are 12.5 and -3.25.
      gArdo_Xds2SeparateForwRevPreserves[k].VloMance[j] = 10.0L * k + j + 0.5L;
      gArdo_Xds2SeparateForwRevPreserves[k].SpdLim[j] = -1.0L * k - j - 0.25L;
    }
  // Emptied first, so that members not named below do not keep what the generic line filling or an
  // earlier variant left in them.
  gArdoAccntbltyNew = AccntbltyRec{};
  gArdoAccntbltyNew.MacAddress = {0x5E, 0x4D, 0x3C, 0x2B, 0x1A, 0x00};
  gArdoAccntbltyNew.SaveCount = 3;
  // Repeats the index in all four bytes, so entry 2 holds 0x02020202. The product is formed
  // unsigned and converted afterwards, which keeps signed overflow out of it.
  for (size_t i = 0; i < gArdo_Xds2FaultFlagsLog.size(); ++i)
    gArdo_Xds2FaultFlagsLog[i] = static_cast<int32_t>(i * 0x01010101u);
  // Settings the reader derives from other lines, held consistent.
  n.Xds2ECMIOPinsSpeedBInputIsNowParkBrakeIn = 1;
  // Has to be 0 while the Speed B input serves as the park-brake input: the reader recomputes this
  // switch and would turn a 1 off, which would then look like a changed line.
  n.Xds2ECMIOPinsSpeedBInputOn = 0;
  gArdo_Xds2HVIdleSwitchOnPin3 = 1;
  // With the key output off, the reader clears the four "ENG Off" inputs. Switching it on here
  // lets those lines keep their values in the variants that have the key-out feature.
  gArdo_Xds2IGNKeyOutEN = 1;
  n.Xds2CAN1BigQuillFault = n.Xds2CAN1QuillZoneFault = 0;
  n.Xds2CANAppsCANAppsFault = n.Xds2CANAppsCANAppsInitFault = 0;
  // At structure level 2 the reader replaces this value by the number of fault switches set. With
  // the four switches above at 0 that number is 0 as well, so file and settings agree.
  n.FaultFlag = 0;
}

// The Current values into what the writer prints: the lines, and the
// records the Base64 lines carry.
void PromoteArdo() {
  // Save prints the New side and Open fills the Current side, so without this step a second Save
  // would print the old New values again and prove nothing about what was read. Lines that lack
  // either side have nothing to copy. The four joystick calibration fields are passed over,
  // because Open itself restores them when the module has joystick APPS, as the calibration test
  // shows.
  for (const FileLine& l : kArdoStandardLines)
    if (!l.out.Empty() && !l.in.Empty() && l.out.at != &gArdo_WOTApps1V && l.out.at != &gArdo_WOTApps2V &&
        l.out.at != &gArdo_IdleApps1V && l.out.at != &gArdo_IdleApps2V)
      l.out.CopyFrom(l.in);
  ArdoSettings &c = gArdoCur, &n = gArdoNew;
  // From here on come the records that travel as one encoded line each, plus the vehicle
  // configuration word. The loop above does not replace this list: a new record line needs its own
  // copy here, otherwise the next file repeats the first one's record whatever Open read.
  n.ArdoCanAppsRec = c.ArdoCanAppsRec;
  n.ArdoChassisCanRec = c.ArdoChassisCanRec;
  n.Xds2CanAppsVehicleConfig = c.Xds2CanAppsVehicleConfig;
  n.GearCanRec = c.GearCanRec;
  gIoLogicStructNew = gIoLogicStruct;
  gIoOptionsNew = gIoOptions;
  n.CanSteerAngleParams = c.CanSteerAngleParams, n.CanSpareParams = c.CanSpareParams;
  n.CanSteerData = c.CanSteerData;
  n.CanAuxIgnParams = c.CanAuxIgnParams, n.CanParkFootBrakeParams = c.CanParkFootBrakeParams;
  n.CanAltFootBrakeParams = c.CanAltFootBrakeParams, n.CanTachParams = c.CanTachParams;
  n.Xds2SeparateForwRevSpeedLimits = c.Xds2SeparateForwRevSpeedLimits;
  gTelemNew = gTelemCur;
}

// Two files differ only on the lines of the loss table (and the header's
// path and date).
void ExpectOnlyLossesDiffer(const Lines& a, const Lines& b, const std::set<std::string>& lossy) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    // The label runs up to and including the blank after the last colon: "WOT APPS1 [V]: 4.000"
    // gives "WOT APPS1 [V]: ", the form the loss table uses. The file name line is matched by its
    // beginning instead, as a path may hold a colon itself. In a line without a colon, npos + 2
    // wraps to 1, so the label is one character and the change is reported.
    const std::string label = a[i].substr(0, a[i].rfind(':') + 2);
    EXPECT_TRUE(lossy.count(label) || label == "Date: " || label.rfind("File Name", 0) == 0)
        << "line " << i << " changed: " << a[i] << " -> " << b[i];
  }
}

class ArdoSectionTest : public SettingsFileTest {
 protected:
  // Without the Ardo bit the section is written as its bare frame, so the tests here would have no
  // lines to look at. The same assignment follows each ResetState call in the tests below; keep
  // the pair together in new ones.
  void SetUp() override {
    SettingsFileTest::SetUp();
    gProducts = kProductBitArdo;
  }
  // The New settings of a variant: every line a value of its own, the
  // records filled, then the variant's flags.
  static void Fill(const Variant& v) {
    // The order matters. The generic filling gives values to the lines, the feature block among
    // them, so that block has to be cleared before the variant sets its flags. FillRecords comes
    // last because it replaces generic values by ones the reader will not correct, such as the
    // Speed B switch and the fault flags.
    ResetState();
    gProducts = kProductBitArdo;
    int k = 0;
    std::set<void*> filled;
    RoundTrip_FillLines(kArdoSection, k, filled);
    Pf_ClearBlock(2);
    gGen2Product = 1;
    gExtDataStructNo = 2;
    gArdo_Xds1JoyStickAPPSTurnedONEnabled = 0;
    gArdo_Xds2JoyStickCtrlJoyStickDualAppsOn = 0;
    // While this is set, a Save prints the stored fuel figures and then drops the request, so the
    // first and second file would differ for a reason that has nothing to do with reading.
    gArdo_G25DuneValeStoredFiguresPending = 0;
    gPfArdo_ExtendedDataStructureFlag = v.level;
    v.flags();
    FillRecords();
  }
  // Returns the rows of one block: everything behind the line equal to `after`, without the empty
  // lines that follow it, up to but not including the marker. A missing start gives an empty
  // result and so a count of 0; a missing marker gives everything to the end of the file, which a
  // row count then exposes.
  static Lines Rows(const Lines& l, std::string_view after, std::string_view marker) {
    auto from = std::find(l.begin(), l.end(), after);
    if (from == l.end()) return {};
    ++from;
    while (from != l.end() && from->empty()) ++from;
    return Lines(from, std::find(from, l.end(), marker));
  }
  // Returns the first line that begins with the label, so of two lines with the same label only
  // the earlier one can be found. The pointer leads into the caller's vector and must not outlive
  // it.
  static const std::string* Find(const Lines& l, const std::string& label) {
    for (const std::string& s : l)
      if (s.rfind(label, 0) == 0) return &s;
    return nullptr;
  }
  // Returns a copy, which allows a temporary list as argument. "<missing>" separates a line that
  // is not there from one whose value is empty.
  static std::string Value(const Lines& l, const std::string& label) {
    const std::string* s = Find(l, label);
    return s ? s->substr(label.size()) : "<missing>";
  }
};

TEST_F(ArdoSectionTest, EveryVariantRoundTripsAndTheSecondFileIsAFixedPoint) {
  const std::set<std::string> lossy = ArdoLossyLabels();
  for (const Variant& v : kVariants) {
    SCOPED_TRACE(v.name);
    Fill(v);
    const Lines w1 = SplitCrLf(Save());
    // Has to be taken before Open: the expected texts must come from the settings that were just
    // saved, not from anything the reader may touch.
    const std::vector<std::string> printed = RoundTrip_Expect(kArdoSection);
    const Lines std1 = Rows(w1, std::string(BlockMarker_EOPF), BlockMarker_EOSTD);
    ASSERT_TRUE(Open());
    // Open reports success even when it rejects a part of the file, as it does for a data line
    // under another key, so the empty message list is checked in addition to the return value.
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(gPfArdo_ExtendedDataStructureFlag, v.level);
    RoundTrip_CheckLines(kArdoSection, printed, lossy);

    PromoteArdo();
    // Printed from what was read. Comparing whole files also catches a change that the per-line
    // check passes over, for instance in a record line or in a value that appears on two lines.
    const Lines w2 = SplitCrLf(Save());
    ExpectOnlyLossesDiffer(w1, w2, lossy);
    // A loss can reach a second line through a reading step (the chassis CAN
    // definition of line 236 takes the scale of line 127, which the first
    // opening changed): the next file may differ once more on lossy lines,
    // and the one after it is a fixed point.
    ASSERT_TRUE(Open());
    PromoteArdo();
    const Lines w3 = SplitCrLf(Save());
    ExpectOnlyLossesDiffer(w2, w3, lossy);
    ASSERT_TRUE(Open());
    PromoteArdo();
    const Lines w4 = SplitCrLf(Save());
    ASSERT_EQ(w3.size(), w4.size());
    for (size_t i = 0; i < w3.size(); ++i) EXPECT_EQ(w3[i], w4[i]) << "line " << i;
  }
}

// The row counts 275 and 284 pin the choice of lines: adding a line to the standard block changes
// one or both, depending on the flag it hangs on. The first case has no flag set and the second
// has all optional groups plus percent throttle.
TEST_F(ArdoSectionTest, TheFlagsChooseTheStandardBlockLines) {
  struct Case {
    const char* name;
    void (*flags)();
    size_t rows;
    const char* apps1Label;
    bool laterBlocksEmpty;
  };
  const Case cases[] = {
      {"no optional group, volts", [] {}, 275, "Speed Limit1 APPS1 [V]: ", true},
      {"every optional group, counts",
       [] {
         AllOptionalGroups();
         gPfArdo_PctThrottleEnabled = 1;
       },
       284, "Speed Limit1 APPS1 [Digital %ozThrottle]: ", false},
  };
  for (const Case& c : cases) {
    ResetState();
    gProducts = kProductBitArdo;
    c.flags();
    const Lines l = SplitCrLf(Save());
    EXPECT_EQ(Rows(l, std::string(BlockMarker_EOPF), BlockMarker_EOSTD).size(), c.rows) << c.name;
    EXPECT_NE(Find(l, c.apps1Label), nullptr) << c.name;
    // The feature block does not depend on its own flags: 93 rows are expected in both cases.
    EXPECT_EQ(Rows(l, std::string(33, ' ') + "Ardo1 Section", BlockMarker_EOPF).size(), 93u);
    // The blocks whose feature flags are clear: marker and empty line alone.
    for (std::string_view m : {BlockMarker_EOTRAC, BlockMarker_EOETC, BlockMarker_EOFLTFLGSLOG}) {
      auto at = std::find(l.begin(), l.end(), m);
      ASSERT_NE(at, l.end());
      // A block without rows leaves an empty line directly before its marker, while a block with
      // rows has its last row there. Looking at that single line is therefore enough to tell the
      // two apart.
      EXPECT_EQ((at - 1)->empty(), c.laterBlocksEmpty) << m;
    }
  }
}

// The frame is two empty lines, the title, two more empty lines and the end marker. Reading it has
// to succeed as well, so that a file holding other sections still opens.
TEST_F(ArdoSectionTest, WithoutTheProductBitTheSectionIsItsFrameAlone) {
  gProducts = kProductBitTessarin;
  const Lines l = WriteSection(SettingsFile_WriteArdo);
  EXPECT_EQ(l, (Lines{"", "", std::string(33, ' ') + "Ardo1 Section", "", "", std::string(BlockMarker_EOS)}));
  // Set to 1 before reading, so that a reader which reset the feature flags on an empty section
  // would be noticed.
  gPfArdo_Traction = 1;
  std::string next;
  EXPECT_TRUE(ReadSection(SettingsFile_ReadArdo, {l.begin(), l.end()}, &next));
  EXPECT_EQ(gPfArdo_Traction, 1);
}

TEST_F(ArdoSectionTest, TheFeatureBlockDerivesItsCompanionAndLevelFlags) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, std::string>> rows;  // row number, value
    int32_t level, fineTuningCopy, group1Caps;
  };
  // In the first case level 1 is raised to 2 because the I/O and zone-stop rows are set too; the
  // second leaves some of them out and the level stays. In the third, 1.5 rounds to 2 and 0.5 to
  // 0, where rounding halves up would give 1 for the latter. The last shows that the copy takes
  // the value of row 80 although row 81 itself was not edited.
  const Case cases[] = {
      {"level 1 with I/O and zone stop reads as 2", {{27, "1"}, {44, "1"}, {45, "1"}, {25, "1"}}, 2, 0, 1},
      {"level 1 alone stays", {{27, "1"}, {44, "1"}}, 1, 0, 0},
      {"halves to even: 0.5 and 1.5", {{27, "1.5"}, {80, "0.5"}}, 2, 0, 0},
      {"row 80 copied when row 81 is read", {{80, "1"}}, 0, 1, 0},
  };
  for (const Case& c : cases) {
    ResetState();
    gProducts = kProductBitArdo;
    Lines l = SplitCrLf(Save());
    // Three lines on from the title: the title itself and the two empty lines below it. Row n of
    // the block is then pf[n - 1], which keeps the row numbers of the table counted from 1.
    auto pf = std::find(l.begin(), l.end(), std::string(33, ' ') + "Ardo1 Section") + 3;
    for (const auto& [row, value] : c.rows) {
      std::string& line = pf[row - 1];
      // Keeps the label with its colon and blank and replaces only the value, so the reader still
      // recognises the row.
      line = line.substr(0, line.rfind(':') + 2) + value;
    }
    ASSERT_TRUE(OpenBytes(JoinCrLf(l))) << c.name;
    EXPECT_EQ(gPfArdo_ExtendedDataStructureFlag, c.level) << c.name;
    EXPECT_EQ(gPfArdo_CaptureAppsSpdFineTuningCopy, c.fineTuningCopy) << c.name;
    EXPECT_EQ(gGroup1Caps, c.group1Caps) << c.name;
  }
}

// Both rows carry the same label, so only their order tells the reader which flag is meant. The
// file is written with 1 in the first row and 0 in the second; after swapping the two lines the
// flags must come back the other way round.
TEST_F(ArdoSectionTest, RowsSixtyEightAndSixtyNineAreToldApartByPosition) {
  gPfArdo_ForwRevAsymetricComp = 1;
  Lines l = SplitCrLf(Save());
  const std::string label = "Product Feature for Ardo1 - Rd1-10-60 w/ Forw/Rev Asymetric Comp: ";
  auto first = std::find(l.begin(), l.end(), label + "1");
  ASSERT_NE(first, l.end());
  ASSERT_EQ(*(first + 1), label + "0");
  std::swap(*first, *(first + 1));
  ASSERT_TRUE(OpenBytes(JoinCrLf(l)));
  EXPECT_EQ(gPfArdo_ForwRevAsymetricComp, 0);
  EXPECT_EQ(gPfArdo_ForwRevAsymetricComp2, 1);
}

// Lines 27 to 30: the joystick calibration travels only where the reader
// takes it back as one.
TEST_F(ArdoSectionTest, TheCalibrationLinesAreWrittenAndReadUnderTheSameTest) {
  struct Case {
    const char* name;
    int32_t joystickModule;
    Real expectWot1;         // what line 27 carries
    Real normalWot1AfterOpen, joystickWot1AfterOpen;
  };
  const Case cases[] = {
      {"module with joystick APPS", 1, 3.5L, 4.0L, 3.5L},
      {"module without joystick APPS, joystick switch on", 0, 4.25L, 4.25L, 0.0L},
  };
  for (const Case& c : cases) {
    ResetState();
    gProducts = kProductBitArdo;
    gPfArdo_JoyStickApps = c.joystickModule;
    gArdo_Xds1JoyStickAPPSTurnedONEnabled = 1;
    gWOTApps1V = 4.25L;
    gArdo_WOTApps1V = 3.5L;
    const Lines l = SplitCrLf(Save());
    EXPECT_EQ(Value(l, "WOT APPS1 [V]: "), Format_Mask(c.expectWot1, "#0.000")) << c.name;
    // Both fields are emptied between Save and Open, so a value found afterwards cannot be a
    // leftover of the setup.
    gWOTApps1V = 0;
    gArdo_WOTApps1V = 0;
    ASSERT_TRUE(Open()) << c.name;
    EXPECT_EQ(gWOTApps1V, c.normalWot1AfterOpen) << c.name;
    EXPECT_EQ(gArdo_WOTApps1V, c.joystickWot1AfterOpen) << c.name;
  }
}

TEST_F(ArdoSectionTest, TheCanAppsDataLineIsScrambledAndReadsBackWithTheKey) {
  gPfArdo_CANBasedApps = 1;
  FillRecords();
  const Lines l = SplitCrLf(Save());
  const std::string label = "Ext Data Struct No 2 - Rd1_10_60, CAN Apps, Data: ";
  const std::string data = Value(l, label);
  // 32 bytes make 44 Base64 characters, the last of them a padding sign.
  ASSERT_EQ(data.size(), 44u);
  EXPECT_EQ(data.back(), '=');
  // Not the plain record: the key changes every byte position it covers.
  const std::string plain = Base64_Decode_Str(data);
  EXPECT_NE(static_cast<uint8_t>(plain[8]), 1u);

  struct Case {
    const char* name;
    const char* key;  // nullptr: the installation's default
    bool loads;
  };
  const Case cases[] = {
      {"the default key", nullptr, true},
      {"another key", "FFEEDDCCBBAA99887766554433221100FFEEDDCCBBAA99887766554433221100", false},
  };
  // Kept because the loop overwrites the global text; an entry without a key of its own goes back
  // to it.
  const std::string defaultKey = gIntegrityKeyText;
  for (const Case& c : cases) {
    Msg_ResetRecorder();
    gIntegrityKeyText = c.key ? c.key : defaultKey;
    // A wrong key does not make Open fail. It leaves one message, and the definition and the
    // vehicle configuration read as 0, so no half-decoded values reach the settings.
    ASSERT_TRUE(Open()) << c.name;
    // Open decodes the line into this load record, which the checks compare with the New record
    // that was printed.
    CanBusRec& d = gArdo_Xds2CanDefLoad;
    const CanBusRec& n = gArdoNew.ArdoCanAppsRec;
    if (c.loads) {
      EXPECT_TRUE(Messages().empty()) << c.name;
      EXPECT_EQ(d.CanId, n.CanId);
      EXPECT_EQ(d.CanIdExtended, 1u);
      EXPECT_EQ(d.BitRate, n.BitRate);
      EXPECT_EQ(d.SamplePointPct, 87);
      EXPECT_EQ(d.BigEndian, n.BigEndian);
      EXPECT_EQ(d.AppsMax, n.AppsMax);
      EXPECT_EQ(d.AppsMin, n.AppsMin);
      EXPECT_EQ(d.Apps2ReverseBit, 4u);
      EXPECT_EQ(gArdoCur.Xds2CanAppsVehicleConfig, 0x1234);
      // The span is derived from the two pedal limits after loading, so it has to match a fresh
      // calculation from the limits just read.
      EXPECT_EQ(d.Span, Rx_Field_A(d.AppsMin, d.AppsMax));
    } else {
      ASSERT_EQ(Messages().size(), 1u) << c.name;
      EXPECT_NE(Messages()[0].find("another integrity key"), std::string::npos);
      EXPECT_EQ(d.CanId, 0u);
      EXPECT_EQ(d.A1StartByte, 0u);
      EXPECT_EQ(d.AppsMax, 0);
      EXPECT_EQ(gArdoCur.Xds2CanAppsVehicleConfig, 0);
    }
  }
}

// Whatever the definition holds, the data line this program writes loads
// back without the other-key message: a module's signed-values nibble (the
// decoder gives 0 to 15) comes back as it was, an identifier with bits 29
// and 30 set too; what the line cannot carry comes back in its meaning.
TEST_F(ArdoSectionTest, TheCanAppsDataLineOfAnySettingsLoadsBackWhole) {
  struct Case {
    const char* name;
    uint32_t canId, extended, signedValues;
    uint32_t canIdBack, extendedBack, signedBack;
  };
  // A signed-values word above 15 comes back as 15. The entry 0x100 shows that it is limited and
  // not masked, since its low four bits alone would give 0. Of the identifier, bit 31 is dropped
  // and the lower 31 bits stay. An extended flag of 2 comes back as 1, as it only means yes or no.
  const Case cases[] = {
      {"signed values as a module's nibble", 0x18FEF101u, 1, 15, 0x18FEF101u, 1, 15},
      {"signed values above the nibble", 0x18FEF101u, 1, 0x100, 0x18FEF101u, 1, 15},
      {"an identifier of 31 bits", 0x7FFFFFFFu, 1, 1, 0x7FFFFFFFu, 1, 1},
      {"an identifier with bit 31", 0xFFFFFFFFu, 0, 0, 0x7FFFFFFFu, 0, 0},
      {"an extended flag of 2", 0x123u, 2, 0, 0x123u, 1, 0},
  };
  for (bool canApps : {true, false}) {
    for (const Case& c : cases) {
      gPfArdo_CANBasedApps = canApps ? 1 : 0;
      FillRecords();
      // The data line prints the CAN-APPS definition when the module has CAN-based APPS and the
      // chassis definition otherwise, so the case has to be planted in the record that will be
      // printed.
      CanBusRec& r = canApps ? gArdoNew.ArdoCanAppsRec : gArdoNew.ArdoChassisCanRec;
      r.CanId = c.canId, r.CanIdExtended = c.extended, r.SignedValues = c.signedValues;
      // A copy taken before Save, so the later comparisons do not depend on the New record staying
      // as it is.
      const CanBusRec printed = r;
      Save();
      Msg_ResetRecorder();
      ASSERT_TRUE(Open()) << c.name;
      EXPECT_TRUE(Messages().empty()) << c.name << (canApps ? ", CAN APPS" : ", chassis CAN");
      const CanBusRec& d = gArdo_Xds2CanDefLoad;
      EXPECT_EQ(d.CanId, c.canIdBack) << c.name;
      EXPECT_EQ(d.CanIdExtended, c.extendedBack) << c.name;
      EXPECT_EQ(d.SignedValues, c.signedBack) << c.name;
      EXPECT_EQ(d.BitRate, printed.BitRate) << c.name;
      EXPECT_EQ(d.AppsMin, printed.AppsMin) << c.name;
      // The New definition is printed, not changed.
      EXPECT_EQ(r.CanId, c.canId) << c.name;
      EXPECT_EQ(r.SignedValues, c.signedValues) << c.name;
    }
  }
}

TEST_F(ArdoSectionTest, TheIntegrityKeyIsAnInstallationSetting) {
  // Starts from an empty text, so the 64 characters checked below must come from the loading step.
  // Two hexadecimal digits make one byte, hence 32 bytes of key.
  gIntegrityKeyText.clear();
  SettingsFile_LoadIntegrityKey();
  EXPECT_EQ(gIntegrityKeyText.size(), 64u);
  EXPECT_EQ(SettingsFile_IntegrityKey().size(), 32u);
  // The default is written into the installation's file, where it can be changed.
  EXPECT_NE(Get("config/installation.conf").find("SettingsFileIntegrityKey"), std::string::npos);
  // Consists of hexadecimal digits and has the right length, so it is a well-formed key that
  // differs from the default. It must take effect through the installation's file and a new load,
  // without touching the global text directly.
  const std::string other(64, 'A');
  ASSERT_TRUE(Sys_Install_Set("SettingsFileIntegrityKey", other));
  SettingsFile_LoadIntegrityKey();
  EXPECT_EQ(gIntegrityKeyText, other);
}

TEST_F(ArdoSectionTest, AFileThatEndsTheBlockBeforeTheDataLineLoadsTheOlderForm) {
  gPfArdo_CANBasedApps = 1;
  Lines l = SplitCrLf(Save());
  auto data = std::find_if(l.begin(), l.end(),
                           [](const std::string& s) { return s.rfind("Ext Data Struct No 2 - Rd1_10_60, CAN Apps, Data: ", 0) == 0; });
  ASSERT_NE(data, l.end());
  auto marker = std::find(data, l.end(), std::string(BlockMarker_EOSTD));
  // The marker stays in place, so the block ends early but properly; the search for it starts at
  // the data line to find the end of this very block.
  l.erase(data, marker);
  // The older version carried its values in lines 129 to 146.
  for (std::string& s : l)
    if (s.rfind("Ext Data Struct No 2 - Rd1_10_60, CAN Apps, Apps CAN Id: ", 0) == 0) s = s.substr(0, s.size() - 1) + "419";
  ASSERT_TRUE(OpenBytes(JoinCrLf(l)));
  EXPECT_TRUE(Messages().empty());
  const CanBusRec& c = gArdoCur.ArdoCanAppsRec;
  EXPECT_EQ(c.CanId, 419u);
  EXPECT_EQ(c.A1StartByte, 1u);
  EXPECT_EQ(c.SpeedScale, 64u);
  EXPECT_EQ(c.BigEndian, 0u);
  // The raw form of a scale of 1 is 256, as the next line checks, so the two members have to
  // change together.
  EXPECT_EQ(c.ScaleFactor, 1);  // a scale of 0 loads as 1
  EXPECT_EQ(c.ScaleRaw, 256u);
}

TEST_F(ArdoSectionTest, RecordLinesNeedTheirFeatureAndAValue) {
  AllOptionalGroups();
  FillRecords();
  Lines l = SplitCrLf(Save());
  // Base64 turns each three bytes into four characters, so these lengths fix the record sizes to
  // within the padding: 24 characters hold at most 18 bytes and 204 at most 153. A member added to
  // one of these records may change them, and files already saved would then no longer match.
  EXPECT_EQ(Value(l, "Ext Data Struct No 2 - Rd1_10_60, CAN Apps Land Speed, Data: ").size(), 204u);
  EXPECT_EQ(Value(l, "Ext Data Struct No 2 - Rd1_10_60, Vehicle Max Speed [Hz] & [mph]: ").size(), 8u);
  EXPECT_EQ(Value(l, "Ext Data Struct No 2 - Rd1_10_60, CAN Based Tach, CAN Parameters: ").size(), 24u);

  ASSERT_TRUE(Open());
  EXPECT_EQ(std::memcmp(&gIoLogicStruct, &gIoLogicStructNew, sizeof(IoLogicRec)), 0);
  EXPECT_EQ(gArdoCur.GearCanRec.CanId, gArdoNew.GearCanRec.CanId);
  EXPECT_EQ(gArdoCur.ArdoCanAppsRec.CanId, gArdoNew.GearCanRec.CanId);  // a plugging module without CAN APPS
  EXPECT_EQ(gIoOptions[0], 0x11);
  EXPECT_EQ(gSpeedConvDiv, 300);
  EXPECT_EQ(gArdoCur.CanTachParams.CanId, gArdoNew.CanTachParams.CanId);
  EXPECT_EQ(gArdoCur.Xds2SeparateForwRevSpeedLimits[7].OnHz, gArdoNew.Xds2SeparateForwRevSpeedLimits[7].OnHz);

  // The same file read by a module family without the features: cleared.
  const std::string bytes = JoinCrLf(l);
  ResetState();
  gProducts = kProductBitArdo;
  // Turns the features off in the file and not in the globals, because Open takes the flags from
  // the file's own feature block. The record lines stay in the file with their values, so the
  // zeros checked below show that they were passed over.
  for (std::string& s : l)
    for (const char* row : {"I/O Enabled: ", "Rd1-10-60 Plugging Capable : ", "More_Flgs Aux IGN EN: ",
                            "Enhanced LowForks/CAN Reverse: "})
      if (s.rfind("Product Feature for Ardo1 - ", 0) == 0 && s.find(row) != std::string::npos)
        s = s.substr(0, s.size() - 1) + "0";
  for (std::string& s : l)
    if (s == "Product Feature for Ardo1 - Rd1Config w/ I/O Logic Enabled: 1")
      s = "Product Feature for Ardo1 - Rd1Config w/ I/O Logic Enabled: 0";
  ASSERT_TRUE(OpenBytes(JoinCrLf(l)));
  EXPECT_EQ(gIoLogicStruct.InputDevice, 0);
  EXPECT_EQ(gIoOptions[0], 0);
  EXPECT_EQ(gSpeedConvDiv, 0);
  // Zero here means that Open left the record as ResetState had made it, not that Open emptied it;
  // OpenKeepsTheRecordsWhoseLinesItsFeaturesLeaveUntaken checks that a filled one is kept.
  EXPECT_EQ(gArdoCur.CanTachParams.CanId, 0u);
  EXPECT_EQ(gArdo_Xds2AuxIGNSettings[1], 0);
}

// A module without separate forward/reverse speeds whose speed 3 holds an
// Off frequency above the range, which its tuning assistant's switch lifts
// (the switch's block is written only with the speed tuning feature, which
// the module lacks, so the first Open drops it): the second COPY brings the
// frequency into the range. Open builds the speed sets from the Current
// limits; the set lines must carry the limits the file prints, or the next
// file, opened and saved, differs from this one.
TEST_F(ArdoSectionTest, WithoutSeparateSpeedsTheSecondFileIsAFixedPoint) {
  gGen2Product = 1;
  gExtDataStructNo = 2;
  gPfArdo_ExtendedDataStructureFlag = 2;
  gArdoCur.Velomance3AlgorithmTurnedON = 1;
  // The common limit and set 2, which belongs to speed 3, start with the same frequency, so the
  // two agree before the first COPY.
  gArdoCur.SpeedLimit3OffHz = 11501;
  gArdoCur.Xds2SeparateForwRevSpeedLimits[2].OffHz = 11501;
  std::string files[3];
  // COPY moves Current to New, Save prints New, and Open fills Current again, so each pass starts
  // from what the previous file gave. The first file still belongs to the state with the switch
  // on; the comparison therefore begins with the second.
  for (std::string& file : files) {
    Copy_AllBlocks();
    file = Save();
    ASSERT_TRUE(Open());
  }
  EXPECT_EQ(Value(SplitCrLf(files[1]), "Speed Limit3 (Off) [Hz]: "), "1950.000");
  const Lines second = SplitCrLf(files[1]), third = SplitCrLf(files[2]);
  ASSERT_EQ(second.size(), third.size());
  for (size_t i = 0; i < second.size(); ++i) EXPECT_EQ(second[i], third[i]) << "line " << i;
}

// The records a READ takes whatever the module's features, whose lines the
// reader takes only with their feature: a file of a module without it
// keeps what the last READ gave, so that COPY and PROGRAM write them back.
TEST_F(ArdoSectionTest, OpenKeepsTheRecordsWhoseLinesItsFeaturesLeaveUntaken) {
  ArdoSettings& c = gArdoCur;
  // A stretch of a Current record, given as address and size so that whole records, byte arrays
  // and single members can share one comparison. The addresses are taken once, before the loop,
  // and refer to globals.
  struct Held {
    void* at;
    size_t size;
  };
  // Each case pairs a feature flag with the records whose lines depend on it. For plugging only
  // the maximum speed and the specification word are listed, because the identifier and the
  // direction bits of that record are rebuilt from the CAN lines.
  struct Case {
    const char* name;
    int32_t* feature;
    std::vector<Held> held;
  };
  const Case cases[] = {
      {"aux ignition", &gPfArdo_MoreFlgsAuxIGNEN,
       {{gArdo_Xds2AuxIGNSettings.data(), gArdo_Xds2AuxIGNSettings.size()},
        {&c.CanAuxIgnParams, sizeof(CanParamRec)},
        {&c.CanParkFootBrakeParams, sizeof(CanParamRec)},
        {&c.CanAltFootBrakeParams, sizeof(CanParamRec)},
        {&c.CanTachParams, sizeof(CanParamRec)}}},
      {"plugging", &gPfArdo_PluggingCapable,
       {{&c.GearCanRec.MaxSpeedMph, sizeof(uint16_t)},
        {&c.GearCanRec.SpecWord, sizeof(uint16_t)}}},
      {"speed change", &gPfArdo_SpeedChangeIdlePlugging,
       {{gArdo_Xds2SpdChangeIdlePluggingSettings.data(), gArdo_Xds2SpdChangeIdlePluggingSettings.size()}}},
      {"enhanced low forks", &gPfArdo_EnhancedLowForksCANReverse,
       {{&c.CanSteerAngleParams, sizeof(CanParamRec)},
        {&c.CanSpareParams, sizeof(CanParamRec)},
        {c.CanSteerData.data(), c.CanSteerData.size()}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ResetState();
    gProducts = kProductBitArdo;
    gGen2Product = 1;
    gExtDataStructNo = 2;
    gPfArdo_ExtendedDataStructureFlag = 2;
    // Every group is switched on and then the case's own flag is cleared, so the records can only
    // be left untaken because of that one flag.
    AllOptionalGroups();
    FillRecords();
    *k.feature = 0;
    Save();
    // What the READ before the Open took.
    std::vector<std::vector<uint8_t>> read;
    for (const Held& h : k.held) {
      auto* b = static_cast<uint8_t*>(h.at);
      // Gives each byte a value depending on its position and on the record's number, which is
      // read.size() because the record is appended afterwards. Byte 2 of record 1 becomes 0x31 +
      // 14 + 1 = 0x40. The pattern is laid down after Save, so the file does not carry it and only
      // an untouched record can show it.
      for (size_t i = 0; i < h.size; ++i) b[i] = static_cast<uint8_t>(0x31 + 7 * i + read.size());
      read.emplace_back(b, b + h.size);
    }
    ASSERT_TRUE(Open());
    for (size_t j = 0; j < k.held.size(); ++j) {
      const auto* b = static_cast<const uint8_t*>(k.held[j].at);
      EXPECT_EQ(std::vector<uint8_t>(b, b + k.held[j].size), read[j]) << "record " << j;
    }
  }
}

// A speed set's voltage that is the voltage of a count, as READ gives it,
// reads back as that count, over the whole pedal range and for both
// tracks: the truncating conversion gives some of them one count less.
TEST_F(ArdoSectionTest, ASpeedSetVoltageOfACountReadsBackAsThatCount) {
  // Turned on so that the set lines are taken. The joystick switch is off, so the conversions work
  // with the normal calibration set below.
  gPfArdo_ForwAndRevSpeedsForSpeeds18 = 1;
  gArdo_Xds1JoyStickAPPSTurnedONEnabled = 0;
  gIdleApps1V = 0.605L;
  gWOTApps1V = 4.395L;
  gIdleApps2V = 0.715L;
  gWOTApps2V = 3.145L;
  // Two lines share this label, and both are needed to carry all the sets; they are collected in
  // table order and the check below fails if the second is not there.
  const FileLine* lines[2] = {};
  for (const FileLine& l : kArdoStandardLines)
    if (std::string_view(l.label) == "Ext Data Struct No 2 - Rd1_10_60, Separate Forw/Rev Speed Limits: ")
      (lines[0] == nullptr ? lines[0] : lines[1]) = &l;
  ASSERT_NE(lines[1], nullptr);
  int shortOf = 0;
  std::string moved;
  // Eight counts at a time, one for each speed set. The first pass covers 102 to 109 and the last
  // 910 to 917, since a start of 918 would run past 922.
  for (uint16_t first = 102; first + 8 <= 922; first += 8) {
    for (uint16_t k = 0; k < 8; ++k) {
      SeparateSpeedLimitRec& r = gArdoNew.Xds2SeparateForwRevSpeedLimits[k];
      r.Apps1V = Sensor_CountsToValue_A(static_cast<uint16_t>(first + k));
      r.Apps2V = Sensor_CountsToValue_B(static_cast<uint16_t>(first + k));
      // Counts the voltages for which the truncating conversion misses the count they were made
      // from. The last check of the test needs at least one, otherwise a reader that used that
      // conversion would pass too.
      shortOf += Sensor_ValueToCounts_A(r.Apps1V) != first + k;
    }
    // Passes the printed text straight to the line's reader without a file, which keeps the many
    // passes quick and leaves the remaining lines out of it.
    for (const FileLine* l : lines) l->take(l->print(*l));
    for (uint16_t k = 0; k < 8; ++k) {
      const SpeedSetEntry& e = gArdoCur.Xds2SpeedSetEntries.Entries[k];
      if (e.Apps1Dig != first + k || e.Apps2Dig != first + k)
        moved += " " + std::to_string(first + k) + " -> " + std::to_string(e.Apps1Dig) + "/" +
                 std::to_string(e.Apps2Dig);
    }
  }
  EXPECT_TRUE(moved.empty()) << "counts read back otherwise:" << moved;
  EXPECT_GT(shortOf, 0) << "no count the truncating conversion falls short of: the case shows nothing";
}

// A file may carry the tach flag in bit 7 of the aux-ignition choice; the
// flag has its own field, and a choice above 8 would open as the CAN bus.
TEST_F(ArdoSectionTest, OpenClearsTheTachBitOfTheAuxIgnitionChoice) {
  AllOptionalGroups();
  FillRecords();
  // 0x83 is bit 7 plus choice 3. After Open the choice must be 3 alone, while the flag arrives
  // through its own field.
  gArdo_Xds2AuxIGNSettings[1] = 0x83;  // input B with the tach bit
  gAuxTachEngOff = 1;
  Save();
  // Save prints from this same array, so it is emptied to make sure that what is found after Open
  // came from the file.
  gArdo_Xds2AuxIGNSettings = {};
  ASSERT_TRUE(Open());
  EXPECT_EQ(gArdo_Xds2AuxIGNSettings[1], 3);
  EXPECT_EQ(int32_t{gAuxTachEngOff}, 1);
}

// The last accepted aux-ignition choice, which the dialog falls back to for
// an entry it cannot offer, reads as an entry of the source list: a larger
// one would reach the encoder as a choice above 8, which clears the source
// mask.
TEST_F(ArdoSectionTest, OpenBringsTheLastAuxIgnitionChoiceIntoTheSourceList) {
  struct Case {
    int32_t inFile, afterOpen;
  };
  // Values from 0 to 8 pass unchanged and anything above becomes 8, tried just past the limit with
  // 9 and at the largest 32-bit value.
  const Case cases[] = {{2, 2}, {8, 8}, {9, 8}, {200, 8}, {0x7FFFFFFF, 8}, {1, 1}, {0, 0}};
  for (const Case& c : cases) {
    AllOptionalGroups();
    FillRecords();
    // Mask 0x02 belongs with input B, so this pair is consistent. It has to come through unchanged
    // whatever the saved choice is, which shows that limiting the one leaves the other alone.
    gArdo_Xds2AuxIGNSettings[0] = 0x02;
    gArdo_Xds2AuxIGNSettings[1] = 3;  // input B
    gAuxIgnSourceSaved = c.inFile;
    Save();
    gArdo_Xds2AuxIGNSettings = {};
    ASSERT_TRUE(Open()) << c.inFile;
    EXPECT_EQ(int32_t{gAuxIgnSourceSaved}, c.afterOpen) << c.inFile;
    EXPECT_EQ(gArdo_Xds2AuxIGNSettings[0], 0x02) << c.inFile;
    EXPECT_EQ(gArdo_Xds2AuxIGNSettings[1], 3) << c.inFile;
  }
}

// Save corrects the settings themselves before printing, so the checks look at the globals as well
// as at the file. The logic flags and their bytes go to 0, and a source mask that does not go with
// choice 1 is cleared.
TEST_F(ArdoSectionTest, SaveNormalisesTheIoLogicStructureAndTheHvIdlePin) {
  gIoLogicStructNew.LogicFlags = (1u << 3) | (1u << 15);  // mast height (bit 2) off
  // The bytes are stored from byte 6 of the structure on, so the index is the byte number less 6:
  // byte 18 is entry 12.
  gIoLogicStructNew.Bytes[18 - 6] = 7;
  gIoLogicStructNew.Bytes[33 - 6] = 7;
  gArdo_Xds2AuxIGNSettings[0] = 0x04;
  gArdo_Xds2AuxIGNSettings[1] = 1;
  // Without this feature pin 5 cannot be chosen. Save moves the drive to pin 4, in the printed
  // line and in the two pin switches alike.
  gPfArdo_IdleSwitchOnPins345 = 0;
  gArdo_Xds2HVIdleSwitchOnPin5 = 1;
  const Lines l = SplitCrLf(Save());
  EXPECT_EQ(gIoLogicStructNew.LogicFlags, 0);
  EXPECT_EQ(gIoLogicStructNew.Bytes[18 - 6], 0);
  EXPECT_EQ(gIoLogicStructNew.Bytes[33 - 6], 0);
  EXPECT_EQ(gArdo_Xds2AuxIGNSettings[0], 0);
  EXPECT_EQ(Value(l, "Ext Data Struct No 2 - Rd1_10_60, HV Idle Switch Drive on Pin: "), "4");
  EXPECT_EQ(gArdo_Xds2HVIdleSwitchOnPin4, 1);
  EXPECT_EQ(gArdo_Xds2HVIdleSwitchOnPin5, 0);
}

// The first Save prints the stored 12.5 mpg and clears both request switches, so the second one
// prints 0.000. Saving is therefore not repeatable while figures are pending.
TEST_F(ArdoSectionTest, SavingCarriesTheFuelFiguresOnce) {
  gArdo_G25DuneValeStoredFiguresPending = 1;
  gArdo_G25DuneValeStoreMilageInSettings = 1;
  gArdo_G25DuneValeFuelMilage = 12.5L;
  gArdo_G25DuneValeCurrentIdleTime = 3.25L;
  EXPECT_EQ(Value(SplitCrLf(Save()), "Rd1 G2.5 Dune Vale - Fuel Milage [mpg]: "), "12.500");
  EXPECT_EQ(gArdo_G25DuneValeStoredFiguresPending, 0);
  EXPECT_EQ(gArdo_G25DuneValeStoreMilageInSettings, 0);
  EXPECT_EQ(Value(SplitCrLf(Save()), "Rd1 G2.5 Dune Vale - Fuel Milage [mpg]: "), "0.000");
}

TEST_F(ArdoSectionTest, OpenLeavesTheNewSettingsAlone) {
  AllOptionalGroups();
  gPfArdo_CANBasedApps = 1;
  FillRecords();
  Save();
  // The copies are taken after Save, because Save may normalise the New settings and would
  // otherwise be blamed on Open.
  const ArdoSettings before = gArdoNew;
  const IoLogicRec ioBefore = gIoLogicStructNew;
  const ByteBlock<20> optionsBefore = gIoOptionsNew;
  // Two New values are made different from the file, so an Open that wrote into New would put the
  // saved ones back and be noticed.
  gArdoNew.ArdoChassisCanRec.CanId = 77;
  gArdoNew.Xds2CanAppsVehicleConfig = 9;
  ASSERT_TRUE(Open());
  EXPECT_EQ(gArdoNew.ArdoChassisCanRec.CanId, 77u);
  EXPECT_EQ(gArdoNew.Xds2CanAppsVehicleConfig, 9);
  EXPECT_EQ(gArdoNew.GearCanRec.CanId, before.GearCanRec.CanId);
  EXPECT_EQ(std::memcmp(&gIoLogicStructNew, &ioBefore, sizeof(IoLogicRec)), 0);
  EXPECT_EQ(gIoOptionsNew, optionsBefore);
  // Shows that Open did read the definition, into Current; without this check an Open that did
  // nothing would pass.
  EXPECT_EQ(gArdoCur.ArdoChassisCanRec.CanId, before.ArdoChassisCanRec.CanId);
}

// The I/O logic structure is the exception: Open puts it into both copies,
// since COPY does not carry it, and derives the binary-selection memory.
TEST_F(ArdoSectionTest, OpenFillsBothIoLogicCopies) {
  AllOptionalGroups();
  FillRecords();
  Save();
  const IoLogicRec saved = gIoLogicStructNew;
  gIoLogicStructNew = IoLogicRec{};
  // The two copies are made different from the saved structure and from each other, so both
  // comparisons below can only hold if Open wrote both.
  gIoLogicStructNew.InputDevice = 0x0D0D0D0D;
  gIoLogicStruct = IoLogicRec{};
  gIoBinaryLastSel = gIoBinaryLastArg = 0;
  ASSERT_TRUE(Open());
  EXPECT_EQ(std::memcmp(&gIoLogicStruct, &saved, sizeof(IoLogicRec)), 0);
  EXPECT_EQ(std::memcmp(&gIoLogicStructNew, &saved, sizeof(IoLogicRec)), 0);
  EXPECT_EQ(gIoBinaryLastSel, 8);  // byte 10 0x0E: input D the highest
  EXPECT_EQ(gIoBinaryLastArg, 8);
}

// A number printed under a grouping mask ("##,##0") reads back whole.
TEST_F(ArdoSectionTest, GroupedNumbersReadBackWhole) {
  // Separate variables for writing and reading, so the value checked at the end cannot be the one
  // that was printed. They are static, as are the tables, because the lines refer to them and the
  // lambdas below use them without a capture.
  static uint16_t out = 0, in = 0;
  static const FileLine lines[] = {{"Stepper Motor Max Speed  [Steps/Sec] : ", "##,##0", W_Word, out, in}};
  static const FileBlock blocks[] = {{BlockMarker_EOSTD, lines}};
  static const SettingsSection section = {
      "Grouped Section", 2, 2, kProductBitArdo, ValueRule_SkipColonAndBlank, TitleAtEnd_Read, blocks};
  struct Case {
    uint16_t value;
    const char* printed;
  };
  // 999 stays below the first separator, 1000 is the smallest value that gets one, and 12345 has
  // two digits in front of it. A reader that stopped at the comma would return 1 and 12 for the
  // last two.
  for (const Case& c : {Case{999, "999"}, Case{1000, "1,000"}, Case{12345, "12,345"}}) {
    out = c.value;
    in = 0;
    Lines l = WriteSection([](int f) { SettingsSection_Write(f, section); });
    // The first five lines are the section's frame, so the first row has index 5.
    EXPECT_EQ(l[5], std::string(lines[0].label) + c.printed);
    // Gives the reader a line behind the section to go on to, as in a file where another section
    // follows.
    l.push_back("next");
    EXPECT_TRUE(ReadSection([](int& f) { return SettingsSection_Read(f, section); }, l));
    EXPECT_EQ(in, c.value) << c.printed;
  }
}

// Guards against a label that was changed in the line tables but not in the loss table: such an
// entry would excuse nothing, and the reason written beside it would be lost to whoever looks for
// it.
TEST_F(ArdoSectionTest, TheLossTableNamesRealLines) {
  std::set<std::string> labels;
  RoundTrip_EachLine(kArdoSection, [&](const FileLine& l) { labels.insert(l.label); });
  for (const FileLoss& loss : kArdoLosses) EXPECT_TRUE(labels.count(loss.name)) << loss.name;
}

}  // namespace
