// Chk_ArdoThrottleTune_ExtDs1: the throttle-ramp and throttle-tuning checks
// and the identification block of a module of structure generation 1.
// Multi-byte fields high byte first; the settings identity in memory order.
// Rows are written in this order (a later row over the same bytes wins):
//
//   OFFSET  SIZE  CONDITION              MEANING
//   5       3     always                 gEcmIdByte5 (product set, as read)
//   9       3     always                 gEcmOptionBits (capabilities, as read)
//   8       1     always                 gVehicleSpeedSensorSignalHex
//   31      2     speed ctl, filtering   WOT speed, 16 us period
//   12      3     always                 option word gTractionOptionBits_New
//   15      2     speed control          turn-off delay (s expanded, else 0.01 s)
//   17      8     speed control          WOT APPS1, WOT APPS2, idle APPS1, idle APPS2
//   75      2     speed ctl, PWM APPS    16 MHz / PWM frequency
//   93      8     speed control          output WOT/idle APPS1/APPS2
//   39      4     speed ctl, 3 APPS      WOT APPS3, idle APPS3
//   43      2     speed control          idle switch transition
//   25      2     speed control          lift truck ID
//   27      8     traction (gen 1)       differentials, idle multiplier, noise
//                                        margin, WOT period, second differentials
//   27      8     traction (Gen 2)       differentials, noise-margin count, WOT
//                                        period, Kp
//   71      2     traction (Gen 2)       throttle increment count
//   37      2     ramp, no zone ramp     ramp OFF speed, 16 us period
//   35      2     ramp                   ramp rate
//   47      24    tuning                 sets 1-3: speed 1, max 1, speed 2, max 2
//   77      16    fuel-saving module     margins, APSS threshold, idle time,
//                                        date, mileage, fuel used (as read)
//   15      2     MCFA idle control      turn-off delay, 0.01 s
//   77      16    maintenance timer      flags, service/warning intervals,
//                                        timer, horn times and pulses
//   15      4     receiver               turn-off delay, RF list length
//   15      2     access control         turn-off delay
//   15      14    telematics             turn-off, vehicle ID, e-mail port,
//                                        server IP, server port, Wi-Fi security
//   115     12    identity modules       SettingsIdentity (spare byte then 0)
//
// The telematics rows go to every telematics module: a QuillMini reads its
// vehicle ID, ports, server IP and security back from these bytes (a
// BigQuill from its own block 0x000), so writing them only for the BigQuill
// would let PROGRAM drop what was edited for a QuillMini.
//
// Bytes 45-46, 73-74 and 101-114 are never written: they go back as the
// module sent them (the image starts as the block just read).
#include "foundation/bytes.h"
#include "settings/limit_table.h"
#include "settings/scaling_state.h"
#include "settings/input_range.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/id_block_encode.h"
#include "settings/rfid_lists.h"
#include "settings/shared_inputs.h"
#include "settings/telematics_settings.h"
#include "settings/validate.h"

namespace {

bool ThrottleTuneXds1On(int32_t flag) { return flag != 0; }
uint32_t ThrottleTuneXds1Bit(bool set, int n) { return set ? (1u << n) : 0u; }

// The fuel-saving reference values go back as the module holds them: they
// are taken from the identification block just read, not from whatever an
// earlier READ (or another module) left in the settings; only a reference
// reset on the engine data monitor since goes in their place.
void TakeFuelReferences() {
  if (gArdo_DuneValeRefResetPending != 0) return;
  if (gRxBuf[2] != 0x0F || gRxBuf[3] != 0x80) return;
  const auto V = [](int n) { return static_cast<uint16_t>(gRxBuf[n] << 8 | gRxBuf[n + 1]); };
  gRefIdleTimeHi = V(85);
  gRefIdleTimeLo = V(87);
  gRefDateYear = V(89);
  gRefDateMonth = gRxBuf[91];
  gRefDateDay = gRxBuf[92];
  gRefMileageHi = V(93);
  gRefMileageLo = V(95);
  gRefFuelUsedHi = V(97);
  gRefFuelUsedLo = V(99);
}

// The option word, rebuilt from the switches of every product group
// present; a bit no switch of them owns goes back as the module holds it
// (held: bytes 12-14 of the block just read).
uint32_t ThrottleTuneXds1OptionWord(uint32_t held) {
  const TelematicsSettings& t = gTelemNew;
  uint32_t w = 0, owned = 0;
  if ((gProducts & 0x06) != 0) {
    const IdBlockBits s = IdBlock_SpeedControlWord(18);
    w |= s.bits;
    owned |= s.owned;
  }
  if ((gProducts & 0x100) != 0) {
    if (gPfTelem_BigQuill == 0) {
      w |= ThrottleTuneXds1Bit(ThrottleTuneXds1On(gPfTelem_DisplayEnabled) && ThrottleTuneXds1On(t.DisplayTurnedON), 0);
      w |= ThrottleTuneXds1Bit(ThrottleTuneXds1On(gPfTelem_ImpactSensorEnabled) && ThrottleTuneXds1On(t.InternalImpactSensorTurnedON), 1);
      w |= ThrottleTuneXds1Bit(ThrottleTuneXds1On(t.WiFiTurnedON), 2);
      w |= ThrottleTuneXds1Bit(ThrottleTuneXds1On(t.DataPortTurnedON), 3);
      w |= ThrottleTuneXds1Bit(ThrottleTuneXds1On(t.CANTurnedON), 4);
      owned |= ThrottleTuneXds1Bit(ThrottleTuneXds1On(gPfTelem_DisplayEnabled), 0) |
               ThrottleTuneXds1Bit(ThrottleTuneXds1On(gPfTelem_ImpactSensorEnabled), 1) | 0x1Cu;
    } else {
      w |= ThrottleTuneXds1Bit(ThrottleTuneXds1On(t.CANTurnedON), 14);
      w |= ThrottleTuneXds1Bit(ThrottleTuneXds1On(t.Option15On), 15);
      w |= ThrottleTuneXds1Bit(ThrottleTuneXds1On(t.InternalImpactSensorTurnedON), 18);
      w |= ThrottleTuneXds1Bit(ThrottleTuneXds1On(t.DataPortTurnedON), 21);
      // READ takes each of them only where the capability bits have it;
      // option 15 has no page or file line: the module's bit goes back.
      owned |= static_cast<uint32_t>(gEcmOptionBits) & ((1u << 14) | (1u << 18) | (1u << 21));
    }
  }
  return (w | (held & ~owned)) & 0x00FFFFFFu;
}

uint16_t FaultWord() {
  const TelematicsSettings& t = gTelemNew;
  return static_cast<uint16_t>(ThrottleTuneXds1Bit(ThrottleTuneXds1On(gInitiateReflashMode), 15) | ThrottleTuneXds1Bit(ThrottleTuneXds1On(t.CAN2FaultON), 7) |
                               ThrottleTuneXds1Bit(ThrottleTuneXds1On(t.CAN1FaultON), 6) | ThrottleTuneXds1Bit(ThrottleTuneXds1On(t.AppsAccuracyFaultON), 3) |
                               ThrottleTuneXds1Bit(ThrottleTuneXds1On(t.Apps1And2FaultON), 2) | ThrottleTuneXds1Bit(ThrottleTuneXds1On(t.Apps1FaultON), 1) |
                               ThrottleTuneXds1Bit(ThrottleTuneXds1On(t.Apps2FaultON), 0));
}

void SpeedControlRows(LinkBuf& image) {
  const ArdoSettings& n = gArdoNew;
  const bool traction = ThrottleTuneXds1On(gPfTess_Traction) || ThrottleTuneXds1On(gPfArdo_Traction);
  const bool gen2Traction = ThrottleTuneXds1On(gPfTess_Gen2TractionEnabled) || ThrottleTuneXds1On(gPfArdo_Gen2TractionEnabled);
  const bool ramp = ThrottleTuneXds1On(gPfTess_ThrottleRampLimit) || ThrottleTuneXds1On(gPfArdo_ThrottleRampLimit);
  const bool tuning = ThrottleTuneXds1On(gPfTess_ThrottleTune) || ThrottleTuneXds1On(gPfArdo_ThrottleTuningEnabled);

  IdBlock_RaiseTurnOffDelay();
  Image_Be16(image, 15,
             gPfArdo_ExpandedTurnOffDelay != 0 ? Count_Of16(scale::kWhole, gTurnOFFDelayS) : Enc_Cs(gTurnOFFDelayS));
  const bool joystick = ThrottleTuneXds1On(gArdo_Xds1JoyStickAPPSTurnedONEnabled);
  Image_Be16(image, 17, IdBlock_Counts(joystick ? gArdo_WOTApps1V : gWOTApps1V));
  Image_Be16(image, 19, IdBlock_Counts(joystick ? gArdo_WOTApps2V : gWOTApps2V));
  Image_Be16(image, 21, IdBlock_Counts(joystick ? gArdo_IdleApps1V : gIdleApps1V));
  Image_Be16(image, 23, IdBlock_Counts(joystick ? gArdo_IdleApps2V : gIdleApps2V));
  if (ThrottleTuneXds1On(gPfArdo_PWMApps)) Image_Be16(image, 75, Count_Of16(scale::kPwmPeriod16MHz, gArdo_Xds1PWMAPPSPWMFrequency));
  Image_Be16(image, 93, IdBlock_Counts(gOutputWOTApps1V));
  Image_Be16(image, 95, IdBlock_Counts(gOutputWOTApps2V));
  Image_Be16(image, 97, IdBlock_Counts(gOutputIdleApps1V));
  Image_Be16(image, 99, IdBlock_Counts(gOutputIdleApps2V));
  if (ThrottleTuneXds1On(gPfArdo_3APPS)) {
    Image_Be16(image, 39, IdBlock_Counts(gArdo_WOTApps3V));
    Image_Be16(image, 41, IdBlock_Counts(gArdo_IdleApps3V));
  }
  Image_Be16(image, 43, IdBlock_Counts(gArdo_IdleSwitchTransitionV));
  Image_Be16(image, 25, gLiftTruckID);

  if (traction && !gen2Traction) {
    image[27] = Low8(gMaxSpeedDifferentialBeforeTraction);
    image[28] = Low8(gMaxSpeedDifferentialDuringTraction);
    image[29] = Low8(gIdleMultiplier);
    image[30] = Low8(gNoiseMargin);
    Image_Be16(image, 31, Enc_Period16(gWOTSpeedPerHz));
    image[33] = Low8(gMaxSpeedDifferential2BeforeTraction);
    image[34] = Low8(gMaxSpeedDifferential2OnSet);
  }
  if (traction && gen2Traction) {
    image[27] = Low8(gMaxSpeedDifferentialBeforeTraction);
    image[28] = Low8(gMaxSpeedDifferentialDuringTraction);
    IdBlock_TractionCounts();
    Image_Be16(image, 29, Low16(Real_RoundEven(gNoiseMarginCount)));
    Image_Be16(image, 31, Enc_Period16(gWOTSpeedPerHz));
    Image_Be16(image, 33, Count_Of16(scale::kWhole, gKp));
    Image_Be16(image, 71, gThrottleIncrementsCount);
  }

  if (ramp) {
    const Real d = IdBlock_Apps1Span();
    const Real t = n.ThrottleRampTimeS;
    if (gPfArdo_ZoneSpeedRamp == 0 && gPfArdo_DuneValeSAEJ1939CAN == 0)
      Image_Be16(image, 37, IdBlock_OffSpeedTicks(n.ThrottleRampTurnOFFSpeedHz));
    Image_Be16(image, 35, ThrottleRamp_Rate(scale::ThrottleRamp(d, gInputFullScale, IdBlock_SmoothingShadow()), t));
  }

  if (tuning) {
    for (int s = 0; s < 3; ++s) {
      const int at = 47 + 8 * s;
      const auto set = IdBlock_TuningSet(s);
      Image_Be16(image, at, IdBlock_TuningSpeedTicks(set[0]));
      Image_Be16(image, at + 2, IdBlock_Counts(IdBlock_ThrottleVolts(set[1])));
      Image_Be16(image, at + 4, IdBlock_TuningSpeedTicks(set[2]));
      Image_Be16(image, at + 6, IdBlock_Counts(IdBlock_ThrottleVolts(set[3])));
    }
  }
}

void FuelSavingRows(LinkBuf& image) {
  const ArdoSettings& n = gArdoNew;
  TakeFuelReferences();
  image[77] = Count_Of8(scale::kWhole, n.ThrottleRampMarginingForThrottleTuneRang);
  image[78] = Count_Of8(scale::kWhole, n.ThrottleRampMarginingForThrottleTuneRang2);
  image[79] = Count_Of8(scale::kWhole, n.ThrottleRampMarginingForThrottleTuneRang3);
  image[80] = Count_Of8(scale::kWhole, n.ThrottleRampMarginingForThrottleTuneRang4);
  Image_Be16(image, 81, Count_Of16(scale::kWhole, n.ThrottleRampAPSSThresholdForMarginingPct));
  Image_Be16(image, 89, gRefDateYear);
  image[91] = gRefDateMonth;
  image[92] = gRefDateDay;
  Image_Be16(image, 93, gRefMileageHi);
  Image_Be16(image, 95, gRefMileageLo);
  Image_Be16(image, 97, gRefFuelUsedHi);
  Image_Be16(image, 99, gRefFuelUsedLo);
  Image_Be16(image, 85, gRefIdleTimeHi);
  Image_Be16(image, 87, gRefIdleTimeLo);
}

void MaintenanceRows(LinkBuf& image) {
  ArdoSettings& n = gArdoNew;
  // Bits 5-7 belong to no switch: they go back as READ took them (the
  // timer reset clears bits 6 and 7).
  uint8_t f = static_cast<uint8_t>(n.MaintTimerFlags & 0xE0);
  f |= static_cast<uint8_t>(ThrottleTuneXds1Bit(ThrottleTuneXds1On(n.MaintTimerEnabled), 0) | ThrottleTuneXds1Bit(ThrottleTuneXds1On(n.MaintHornContinuousAtEndOfService), 1) |
                            ThrottleTuneXds1Bit(ThrottleTuneXds1On(n.MaintHornNotificationAtStartUp), 2) |
                            ThrottleTuneXds1Bit(ThrottleTuneXds1On(n.MaintSpeedLimit4AtEndOfService), 3) | ThrottleTuneXds1Bit(ThrottleTuneXds1On(n.MaintLowOilPressureIsGND), 4));
  n.MaintTimerFlags = f;
  image[77] = f;
  Image_Be24(image, 78, Count_Of32(scale::kHoursIn240ths, n.MaintServiceIntervalHrs));
  Image_Be16(image, 81, Count_Of16(scale::kHoursIn240ths, n.MaintWarningIntervalHrs));
  Image_Be32(image, 83, Count_Of32(scale::kHoursInCentiseconds, n.MaintTimerHrs));
  Image_Be16(image, 87, Count_Of16(scale::kCentiseconds, n.MaintHornOnTimeS));
  Image_Be16(image, 89, Count_Of16(scale::kCentiseconds, n.MaintHornOffTimeS));
  image[91] = Low8(n.MaintHornPulsesWarning);
  image[92] = Low8(n.MaintHornPulsesEndOfService);
}

void TelematicsRows(LinkBuf& image) {
  const TelematicsSettings& t = gTelemNew;
  Image_Be16(image, 15, Enc_Cs(gTurnOFFDelayS));
  Image_Be16(image, 17, Low16(t.AssignedVehicleID));
  Image_Be16(image, 19, Low16(t.EMailPortNo));
  const std::array<uint8_t, 4> ip = ServerIp_Parts(t.ServerIPXxxXxxXxxXxx);
  for (int k = 0; k < 4; ++k) image[static_cast<size_t>(21 + k)] = ip[static_cast<size_t>(k)];
  Image_Be16(image, 25, Low16(t.ServerPortNo));
  Image_Be16(image, 27, t.WiFiSecurity);
}

}  // namespace

int32_t Chk_ArdoThrottleTune_ExtDs1(LinkBuf& image) {
  const bool speedControl = (gProducts & 0x06) != 0;
  const bool largeTelematics = (gProducts & 0x100) != 0 && gPfTelem_BigQuill != 0;
  if (speedControl && !IdBlock_ThrottleChecks(true)) return 0;
  const int32_t result = 1;

  Image_Prefill(image);
  Image_Be24(image, 5, gEcmIdByte5);
  Image_Be24(image, 9, gEcmOptionBits);
  image[8] = gVehicleSpeedSensorSignalHex;
  const bool filtering = ThrottleTuneXds1On(gPfTess_SpeedSensorFilteringCapable) || ThrottleTuneXds1On(gPfArdo_SpeedSensorFilteringCapable);
  if (speedControl && filtering) Image_Be16(image, 31, Enc_Period16(gWOTSpeedPerHz));

  const bool idReply = gRxBuf[2] == 0x0F && gRxBuf[3] == 0x80;
  const uint32_t heldOptions =
      idReply ? static_cast<uint32_t>(image[12]) << 16 | static_cast<uint32_t>(image[13]) << 8 | image[14] : 0;
  gTractionOptionBits_New = static_cast<int32_t>(ThrottleTuneXds1OptionWord(heldOptions));
  // The fault-report word is rebuilt for the telematics blocks; its place in
  // this block (bytes 123-124) belongs to the settings identity, which a
  // large telematics module always receives, so it is not stored here.
  if (largeTelematics) gFaultReportFlags_New = FaultWord();
  Image_Be24(image, 12, static_cast<uint32_t>(gTractionOptionBits_New));
  gInputFullScale = Input_Full_Scale();

  if (speedControl) SpeedControlRows(image);
  if (ThrottleTuneXds1On(gPfArdo_DuneValeSAEJ1939CAN)) FuelSavingRows(image);
  IdBlock_RaiseTurnOffDelay();
  if (ThrottleTuneXds1On(gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF)) Image_Be16(image, 15, Enc_Cs(gTurnOFFDelayS));
  if (ThrottleTuneXds1On(gPfArdo_MaintenanceTimer)) MaintenanceRows(image);
  if ((gProducts & 0x40) != 0) {
    Image_Be16(image, 15, Enc_Cs(gTurnOFFDelayS));
    Image_Be16(image, 17, RfMainList_Count);
  }
  if ((gProducts & 0x80) != 0) Image_Be16(image, 15, Enc_Cs(gTurnOFFDelayS));
  if ((gProducts & 0x100) != 0) TelematicsRows(image);

  if (ThrottleTuneXds1On(gPfTelem_BigQuill) || ThrottleTuneXds1On(gPfIrRf_Gen2ExtendedDataStructureNo) || gPfArdo_ExtendedDataStructureFlag == 2) {
    Mem_Copy(&image[115], &SettingsIdentity, 12);
    SettingsIdentity.Last = 0;
  }
  return result;
}
