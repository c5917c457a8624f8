// Shut-down validators and encoders (Chk_Shutdown_Std, _ExtDs1, _ExtDs2).
//
// All arithmetic is in extended precision, evaluated left to right as the
// layouts write it, truncated toward zero, low 16 bits stored. Bytes a layout
// does not list go back as the module sent them in the block just read.
#include "settings/shutdown_encode.h"

#include "settings/input_range.h"
#include "platform/sys/clock.h"
#include "settings/ardo_settings.h"
#include "settings/encode_bytes.h"
#include "settings/feature_flags.h"
#include "settings/shared_inputs.h"
#include "settings/shutdown_settings.h"

namespace {

struct RangeCheck {
  Real value;
  Real lo;
  Real hi;
  bool active;
  const char* message;
};

// Runs the checks in order; the first failure shows its message.
bool RunChecks(const RangeCheck* checks, int n) {
  for (int i = 0; i < n; ++i) {
    const RangeCheck& c = checks[i];
    if (c.active && (c.value < c.lo || c.value > c.hi)) {
      Chk_Reject(c.message);
      return false;
    }
  }
  return true;
}

constexpr const char* kCoolantMsg = "Invalid Coolant Temp Voltage (valid Range is 0.1 - 32 Volts)";
constexpr const char* kXmissionMsg = "Invalid Transmission Temp Voltage (Valid Range is 0.4 - 32 Volts)";
constexpr const char* kFuelMsg = "Invalid Fuel Level Voltage (Valid Range is 0.1 - 32 Volts)";
constexpr const char* kApps1Msg = "Invalid APPS1 Limp Mode Voltage (Valid Range is 0.2 - 5 Volts)";
constexpr const char* kApps2Msg = "Invalid APPS2 Limp Mode Voltage (Valid Range is 0.1 - 5 Volts)";
constexpr const char* kBuzzerMsg = "Invalid Buzzer Warning Time (Valid Range is 1 - 655 Seconds)";
constexpr const char* kLimpMsg = "Invalid Limp Mode Duration (Valid Range is 1 - 655 Seconds)";

// The sender voltages' limits, as the checks below take them.
constexpr Real kCoolantLoV = 0.1L, kXmissionLoV = 0.4L, kFuelLoV = 0.1L, kSenderHiV = 16.4L;
constexpr Real kLimpApps1LoV = 0.2L, kLimpApps2LoV = 0.1L, kLimpAppsHiV = 5.0L;

// A sender voltage's count, kept on a count the checks take: 0.4 V lies
// between two counts of every sender scale, and the nearest one below
// would come back from READ as a value the next PROGRAM refuses.
uint16_t CoolantCount(const CountScale& s, Real v) { return Count_Of16Within(s, v, kCoolantLoV, kSenderHiV); }
uint16_t XmissionCount(const CountScale& s, Real v) { return Count_Of16Within(s, v, kXmissionLoV, kSenderHiV); }
uint16_t FuelCount(const CountScale& s, Real v) { return Count_Of16Within(s, v, kFuelLoV, kSenderHiV); }

// The seven checks shared by the standard structure and Ext Data Struct No 1;
// only the conditions of the first three differ.
bool SevenChecks(bool coolantOn, bool xmissionOn, bool fuelOn) {
  const ShutdownSettings& n = gSdNew;
  const bool on = n.EnableShutDown != 0;
  const RangeCheck checks[] = {
      {n.CoolantTempVoltDegC, kCoolantLoV, kSenderHiV, on && coolantOn, kCoolantMsg},
      {n.XmissionTempVoltDegC, kXmissionLoV, kSenderHiV, on && xmissionOn, kXmissionMsg},
      {n.FuelLevelPct, kFuelLoV, kSenderHiV, on && fuelOn, kFuelMsg},
      {on ? Input_Map(n.APPS1LimpModeV) : 0, kLimpApps1LoV, kLimpAppsHiV, on, kApps1Msg},
      {on ? Input_Map_Inv(n.APPS2LimpModeV) : 0, kLimpApps2LoV, kLimpAppsHiV, on, kApps2Msg},
      {n.BuzzerWarningTimeS, 1.0L, 655.0L, on, kBuzzerMsg},
      {n.LimpModeDurationS, 1.0L, 655.0L, on, kLimpMsg},
  };
  return RunChecks(checks, 7);
}

uint16_t Volts5(Real v) { return Enc_Counts(v); }

// First-generation fault byte / bits 0-5 of the later fault words.
uint32_t FaultBits() {
  const ShutdownSettings& n = gSdNew;
  return Img_Bit(n.FaultCoolantTempFault, 0) | Img_Bit(n.FaultXmissionTempFault, 1) |
         Img_Bit(n.FaultFuelLevelFault, 2) | Img_Bit(n.FaultEngOilPressureFault, 3) |
         Img_Bit(n.FaultAux2Fault, 4) | Img_Bit(n.FaultAux3Fault, 5);
}

bool ForkLiftOrBus() {
  return gPfSd_ShutDownForForkLiftIdleCtrlAndShutDown != 0 || gPfSd_ShutDownForSchoolBusIdleCtrlAndShutDown != 0;
}

// Limp-mode voltages of the Gen 2 and Ext Data Struct No 1 layouts: flipped
// onto the module's scale when the track runs backwards.
// Each on a count whose value the limp-mode check takes (0.1 V is 20.48
// counts: 20 reads back as 0.0977 V, which the next PROGRAM refuses).
uint16_t LimpCounts1(Real v) { return Count_Of16Within(scale::kInput5V, v, kLimpApps1LoV, kLimpAppsHiV); }
uint16_t LimpCounts2(Real v) { return Count_Of16Within(scale::kInput5V, v, kLimpApps2LoV, kLimpAppsHiV); }
uint16_t LimpApps1() {
  const Real v = gSdNew.APPS1LimpModeV;
  return LimpCounts1(Input_Is_Inverted() == 1 ? Input_Flip(v) : v);
}
uint16_t LimpApps2() {
  const Real v = gSdNew.APPS2LimpModeV;
  return LimpCounts2(Input_Is_Inverted2() == 1 ? Input_Flip2(v) : v);
}

void ShutdownStdFirstGeneration(LinkBuf& img) {
  const ShutdownSettings& n = gSdNew;
  // OFFSET SIZE MEANING
  //  9     2   coolant, sensor volts on the 4.5162 divider, 3.3 V A/D
  // 11     2   transmission, same scale
  // 13     2   fuel, same scale
  // 15     2   APPS1 limp mode, volts as entered
  // 17     2   APPS2 limp mode, volts as entered
  // 21     2   buzzer time, 0.01 s
  // 23     2   limp-mode duration, 0.01 s
  // 25     1   proportional-input byte
  // 26     1   on/off-input byte
  // 27     1   fault byte
  // 29     2   turn-off delay, 0.01 s
  // 31..38 2x4 WOT1, WOT2, idle1, idle2 counts
  // 41     2   lift truck ID
  Image_Be16(img, 9, CoolantCount(scale::kSdSender3v3Gen1, n.CoolantTempVoltDegC));
  Image_Be16(img, 11, XmissionCount(scale::kSdSender3v3Gen1, n.XmissionTempVoltDegC));
  Image_Be16(img, 13, FuelCount(scale::kSdSender3v3Gen1, n.FuelLevelPct));
  Image_Be16(img, 15, LimpCounts1(n.APPS1LimpModeV));
  Image_Be16(img, 17, LimpCounts2(n.APPS2LimpModeV));
  Image_Be16(img, 21, Count_Of16(scale::kCentiseconds, n.BuzzerWarningTimeS));
  Image_Be16(img, 23, Count_Of16(scale::kCentiseconds, n.LimpModeDurationS));
  // The two input bytes: the switches, and the bits no switch holds as the
  // module holds them (the image holds its block).
  img[25] = static_cast<uint8_t>(Img_Bit(n.PropTripCoolantTempBelow, 0) | Img_Bit(n.PropTripXmissionTempBelow, 1) |
                                 Img_Bit(n.PropTripFuelLevelBelow, 2) | Img_Bit(gSd_PropPullupTo5V, 4) |
                                 Img_Bit(gSd_PropRefAt5V, 5) | Img_Bit(gSd_PropRefAt12or24V, 6) | (img[25] & 0x88u));
  img[26] = static_cast<uint8_t>(Img_Bit(n.OnOffGNDTripsEngineOilPressure, 0) | Img_Bit(n.OnOffGNDTripsAux2, 1) |
                                 Img_Bit(n.OnOffGNDTripsAux3, 2) | (img[26] & 0xF8u));
  // The fault byte: the six fault switches; bits 6-7, which no switch
  // holds, as the module holds them.
  img[27] = static_cast<uint8_t>(FaultBits() | (img[27] & 0xC0u));
  Image_Be16(img, 29, Enc_Cs(gTurnOFFDelayS));
  Image_Be16(img, 31, Volts5(gWOTApps1V));
  Image_Be16(img, 33, Volts5(gWOTApps2V));
  Image_Be16(img, 35, Volts5(gIdleApps1V));
  Image_Be16(img, 37, Volts5(gIdleApps2V));
  Image_Be16(img, 41, gLiftTruckID);
}

void ShutdownStdGen2(LinkBuf& img) {
  const ShutdownSettings& n = gSdNew;
  // OFFSET SIZE MEANING
  //  9     2   turn-off delay, 0.01 s
  // 11..18 2x4 WOT1, WOT2, idle1, idle2 counts
  // 39     2   option word
  // 41     2   fault word
  // 43     2   coolant, by module kind
  // 45     2   transmission, by module kind
  // 47     2   fuel, by module kind
  // 49     2   APPS1 limp mode (flipped when backwards)
  // 51     2   APPS2 limp mode (flipped when backwards)
  // 53     2   buzzer time, 0.01 s
  // 55     2   limp-mode duration, 0.01 s
  // 67     2   speed-control fault word
  Image_Be16(img, 9, Count_Of16(scale::kCentiseconds, gTurnOFFDelayS));
  Image_Be16(img, 11, Volts5(gWOTApps1V));
  Image_Be16(img, 13, Volts5(gWOTApps2V));
  Image_Be16(img, 15, Volts5(gIdleApps1V));
  Image_Be16(img, 17, Volts5(gIdleApps2V));
  // The option word: the switches, and the bits no switch holds as the
  // module holds them (READ takes nothing from them).
  constexpr uint32_t kOptionSwitches = 0x0787;
  const uint32_t option = Img_Bit(n.OnOffGNDTripsEngineOilPressure, 0) | Img_Bit(n.OnOffGNDTripsAux2, 1) |
                          Img_Bit(n.OnOffGNDTripsAux3, 2) | (n.EnableShutDown == 0 ? 0x80u : 0u) |
                          Img_Bit(n.PropTripCoolantTempBelow, 8) | Img_Bit(n.PropTripXmissionTempBelow, 9) |
                          Img_Bit(n.PropTripFuelLevelBelow, 10) |
                          ((static_cast<uint32_t>(img[39]) << 8 | img[40]) & ~kOptionSwitches & 0xFFFFu);
  Image_Be16(img, 39, static_cast<uint16_t>(option));
  // The fault word: the six fault switches, and for the fork lift and the
  // school bus bit 6 (the engine keeps running when the timer expires); the
  // bits READ takes nothing from go back as the module holds them (the
  // image is prefilled from its block).
  const uint32_t faultFields = ForkLiftOrBus() ? 0x7Fu : 0x3Fu;
  uint32_t fault = FaultBits() | ((static_cast<uint32_t>(img[41]) << 8 | img[42]) & ~faultFields & 0xFFFFu);
  if (ForkLiftOrBus() && n.EngineTurnsOFFWhenShutDownTimerExpires == 0) fault |= 0x40;
  Image_Be16(img, 41, static_cast<uint16_t>(fault));
  if (gPfSd_ShutDownForTruck != 0) {
    Image_Be16(img, 43, CoolantCount(scale::kInput5V, n.CoolantTempVoltDegC));
    Image_Be16(img, 45, XmissionCount(scale::kSdSender14v608, n.XmissionTempVoltDegC));
    Image_Be16(img, 47, FuelCount(scale::kSdSender14v608, n.FuelLevelPct));
  } else if (ForkLiftOrBus()) {
    // The decoder's own scale (3.3 V behind the 4.47368 divider), nearest
    // count: the rounded 14.7631579 and truncation lost a count a PROGRAM.
    Image_Be16(img, 43, CoolantCount(scale::kSdSender3v3, n.CoolantTempVoltDegC));
    Image_Be16(img, 45, XmissionCount(scale::kSdSender3v3, n.XmissionTempVoltDegC));
    Image_Be16(img, 47, FuelCount(scale::kSdSender3v3, n.FuelLevelPct));
    if (gPfSd_ShutDownForForkLiftIdleCtrlAndShutDown != 0 && gPfSd_Aux3Enabled == 0) {
      Image_Be16(img, 43, CoolantCount(scale::kSdSender16v55, n.CoolantTempVoltDegC));
      Image_Be16(img, 45, XmissionCount(scale::kSdSender16v55, n.XmissionTempVoltDegC));
    }
  }
  Image_Be16(img, 49, LimpApps1());
  Image_Be16(img, 51, LimpApps2());
  Image_Be16(img, 53, Count_Of16(scale::kCentiseconds, n.BuzzerWarningTimeS));
  Image_Be16(img, 55, Count_Of16(scale::kCentiseconds, n.LimpModeDurationS));
  Image_Be16(img, 67, gArdo_Faults);
}

// Degrees F to C, in the order the module's firmware expects.
Real FToC(Real t) { return (t - 32) * 5 / 9; }

// The module's single-precision psi/kPa factor.
const Real kPsiToKPa = static_cast<Real>(6.895f);

}  // namespace

bool Shutdown_SenderScale(ShutdownSender sender, CountScale& s) {
  const bool coolant = sender == ShutdownSender::Coolant, fuel = sender == ShutdownSender::Fuel;
  if (gPfArdo_T6Truck != 0) return false;
  if (gExtDataStructNo == 1) {
    if (gPfSd_CANCapabilityFlag != 0) {
      if (!fuel) return false;
      s = scale::kFuel4v95;
    } else if (gPfArdo_Gen2ETC != 0) {
      s = scale::kSdSender14v256;
    } else if (gPfSd_ShutDownForTruck != 0) {
      s = coolant ? scale::kInput5V : scale::kSdSender14v608;
    } else if (ForkLiftOrBus()) {
      s = scale::kSdSender16v4;
    } else {
      return false;
    }
    return true;
  }
  // The standard layouts' CAN modules count degrees where the page shows them.
  if (gExtDataStructNo != 0 || gPfSd_CANCapabilityFlag != 0) return false;
  if (gGen2Product == 0) {
    s = scale::kSdSender3v3Gen1;
  } else if (gPfSd_ShutDownForTruck != 0) {
    s = coolant ? scale::kInput5V : scale::kSdSender14v608;
  } else if (ForkLiftOrBus()) {
    s = !fuel && gPfSd_ShutDownForForkLiftIdleCtrlAndShutDown != 0 && gPfSd_Aux3Enabled == 0 ? scale::kSdSender16v55
                                                                                           : scale::kSdSender3v3;
  } else {
    return false;
  }
  return true;
}

int32_t Chk_Shutdown_Std(LinkBuf& img) {
  if (!SevenChecks(gPfSd_EngineCoolantTempEnabled != 0, gPfSd_TransmissionFluidTempEnabled != 0,
                   gPfSd_FuelLevelEnabled != 0))
    return 0;
  if (gTurnOFFDelayS < 1.0L) gTurnOFFDelayS = 1.0L;
  Image_Prefill(img);
  if (gGen2Product != 0)
    ShutdownStdGen2(img);
  else
    ShutdownStdFirstGeneration(img);
  return 1;
}

// The option and fault words below keep, as the module holds them, the bits
// no switch holds (READ takes nothing from them): the image holds its block.
int32_t Chk_Shutdown_ExtDs1(LinkBuf& img) {
  ShutdownSettings& n = gSdNew;
  if (gPfArdo_Gen2ETC != 0) n.XmissionTempVoltDegC = 0.4L;
  const bool analog = gPfSd_CANCapabilityFlag == 0;
  if (!SevenChecks(analog, analog, true)) return 0;
  Image_Prefill(img);

  // OFFSET SIZE MEANING
  //  5     3   shut-down feature word as read (24-bit, high first)
  //  8     3   option word (24-bit, high first)
  // 11     2   fault word
  // 13     2   coolant       (analog count or CAN degrees C + 50)
  // 15     2   transmission  (analog count or CAN degrees C + 50)
  // 17     2   fuel
  // 19     2   APPS1 limp mode
  // 21     2   APPS2 limp mode
  // 23     2   buzzer time, 0.01 s
  // 25     2   limp-mode duration, 0.01 s
  // 27     2   fuel-level warning, x 1024 / 4.95
  // 29     2   vehicle/truck ID
  // 31     1   month, 32 day, 33-34 four-digit year (today)
  Image_Be24(img, 5, static_cast<uint32_t>(gSd_FeatureWord) & 0xFFFFFFu);
  const uint32_t option =
      Img_Bit(n.OnOffGNDTripsEngineOilPressure, 0) | Img_Bit(n.OnOffGNDTripsAux2, 1) |
      Img_Bit(n.OnOffGNDTripsAux3, 2) | Img_Bit(n.Xds1SDTurnsOFFAt0SpeedOn, 5) |
      (n.EngineTurnsOFFWhenShutDownTimerExpires == 0 ? 0x40u : 0u) | (n.EnableShutDown == 0 ? 0x80u : 0u) |
      Img_Bit(n.PropTripCoolantTempBelow, 8) | Img_Bit(n.PropTripXmissionTempBelow, 9) |
      Img_Bit(n.PropTripFuelLevelBelow, 10) | Img_Bit(n.Xds1EngineOilPressureSdOn, 16) |
      Img_Bit(n.Xds1Aux2SdOn, 17) | Img_Bit(n.Xds1Aux3SdOn, 18) | Img_Bit(n.Xds1EngineCoolantTempSdOn, 19) |
      Img_Bit(n.Xds1TransmissionFluidTempSdOn, 20) | Img_Bit(n.Xds1FuelLevelSdOn, 21) |
      Img_Bit(n.Xds1LimpModeArdo1Speed4On, 22) | (Image_GetBe24(img, 8) & ~0x7F07E7u);
  Image_Be24(img, 8, option);
  Image_Be16(img, 11, static_cast<uint16_t>(FaultBits() | (Image_GetBe16(img, 11) & ~0x3Fu)));

  auto analogTriple = [&](const CountScale& sc, const CountScale& sx, const CountScale& sf) {
    Image_Be16(img, 13, CoolantCount(sc, n.CoolantTempVoltDegC));
    Image_Be16(img, 15, XmissionCount(sx, n.XmissionTempVoltDegC));
    Image_Be16(img, 17, FuelCount(sf, n.FuelLevelPct));
  };
  if (gPfArdo_Gen2ETC != 0)
    analogTriple(scale::kSdSender14v256, scale::kSdSender14v256, scale::kSdSender14v256);
  else if (gPfSd_ShutDownForTruck != 0)
    analogTriple(scale::kInput5V, scale::kSdSender14v608, scale::kSdSender14v608);
  else if (ForkLiftOrBus())
    analogTriple(scale::kSdSender16v4, scale::kSdSender16v4, scale::kSdSender16v4);
  if (gPfSd_CANCapabilityFlag != 0) {
    // The CAN temperatures are whole degrees, not sender volts.
    Image_Be16(img, 13, Count_Of16(scale::kCelsiusPlus50Signed, n.CoolantTempVoltDegC));
    Image_Be16(img, 15, Count_Of16(scale::kCelsiusPlus50Signed, n.XmissionTempVoltDegC));
    Image_Be16(img, 17, FuelCount(scale::kFuel4v95, n.FuelLevelPct));
  }
  Image_Be16(img, 19, LimpApps1());
  Image_Be16(img, 21, LimpApps2());
  Image_Be16(img, 23, Count_Of16(scale::kCentiseconds, n.BuzzerWarningTimeS));
  Image_Be16(img, 25, Count_Of16(scale::kCentiseconds, n.LimpModeDurationS));
  Image_Be16(img, 27, Count_Of16(scale::kFuel4v95, n.Xds1SDFuelLevelWarning));
  Image_Be16(img, 29, n.Xds1VehicleTruckID);
  SysTime now;
  Sys_LocalTime(now);
  img[31] = static_cast<uint8_t>(now.wMonth);
  img[32] = static_cast<uint8_t>(now.wDay);
  Image_Be16(img, 33, now.wYear);
  return 1;
}

int32_t Chk_Shutdown_ExtDs2(LinkBuf& img) {
  const ShutdownSettings& n = gSdNew;
  if (n.EnableShutDown != 0) {
    const RangeCheck checks[] = {
        {n.CoolantTempVoltDegC, -50.0L, 400.0L, true,
         "Invalid Coolant Temp Voltage (valid Range is -50 through 400 [Deg F])"},
        {n.XmissionTempVoltDegC, -50.0L, 400.0L, true,
         "Invalid Trans Temp Voltage (valid Range is -50 through 400 [Deg F])"},
    };
    if (!RunChecks(checks, 2)) return 0;
  }
  Image_Prefill(img);

  // OFFSET SIZE MEANING (all little-endian)
  //  5     4   shut-down feature word as read
  //  9     4   option word (0 without the T6 flag)
  // 13     2   fault word  (0 without the T6 flag)
  // 25     2   fuel-level warning, x 1024 / 4.95 (every module: the block
  //            carries it whatever the T6 flag, and READ shows it)
  // -- with the T6 flag only --
  // 15     2   coolant, degrees C + 40
  // 17     2   engine oil temperature, degrees C + 40
  // 19     2   transmission, degrees C + 40
  // 21     2   oil pressure count, by chassis CAN dialect
  // 23     2   fuel count, by chassis CAN dialect
  // 35     2   limp-mode speed
  // 37     2   buzzer time, 0.01 s
  // 39     2   limp-mode duration, 0.01 s
  // 43     1   month, 44 day, 45-46 four-digit year (today)
  Image_Le32(img, 5, static_cast<uint32_t>(gSd_FeatureWord));
  // Left unwritten, an edited warning would be dropped while PROGRAM
  // reports success; the module answers with this value at 25-26.
  Image_Le16(img, 25, Count_Of16(scale::kFuel4v95, n.Xds1SDFuelLevelWarning));
  if (gPfArdo_T6Truck == 0) {
    Image_Le32(img, 9, 0);
    Image_Le16(img, 13, 0);
    return 1;
  }
  const uint32_t option = Img_Bit(n.EnableShutDown, 0) | Img_Bit(n.EngineTurnsOFFWhenShutDownTimerExpires, 1) |
                          Img_Bit(n.Xds1SDTurnsOFFAt0SpeedOn, 2) | Img_Bit(n.Xds1EngineCoolantTempSdOn, 8) |
                          Img_Bit(n.Xds1EngineOilTempSdOn, 9) | Img_Bit(n.Xds1TransmissionFluidTempSdOn, 10) |
                          Img_Bit(n.Xds1EngineOilPressureSdOn, 11) | Img_Bit(n.Xds1FuelLevelSdOn, 12);
  // The bits of the option and fault words no switch holds go back as the
  // module holds them (the image holds its block; READ takes nothing from
  // them).
  constexpr uint32_t kOptionSwitches = 0x1F07u, kFaultSwitches = 0x1Fu;
  Image_Le32(img, 9, option | (Image_GetLe32(img, 9) & ~kOptionSwitches));
  const uint32_t fault = Img_Bit(n.FaultCoolantTempFault, 0) | Img_Bit(n.FaultEngOilTempFault, 1) |
                         Img_Bit(n.FaultXmissionTempFault, 2) | Img_Bit(n.FaultEngOilPressureFault, 3) |
                         Img_Bit(n.FaultFuelLevelFault, 4);
  const uint32_t heldFault = Image_GetLe16(img, 13);
  Image_Le16(img, 13, static_cast<uint16_t>(fault | (heldFault & ~kFaultSwitches)));

  const bool metric = n.MetricUnits != 0;
  const Real coolantC = metric ? n.CoolantTempVoltDegC : FToC(n.CoolantTempVoltDegC);
  const Real oilC = metric ? n.EngineOilTempDegC : FToC(n.EngineOilTempDegC);
  const Real xmissionC = metric ? n.XmissionTempVoltDegC : FToC(n.XmissionTempVoltDegC);
  const Real pressureKPa = metric ? n.EngineOilPressureKPa : n.EngineOilPressureKPa * kPsiToKPa;
  // The checked temperatures stay on a count inside -50 to 400 as stored.
  const Real lowC = metric ? -50.0L : FToC(-50.0L), highC = metric ? 400.0L : FToC(400.0L);
  Image_Le16(img, 15, Count_Of16Within(scale::kCelsiusPlus40Signed, coolantC, lowC, highC));
  Image_Le16(img, 17, Count_Of16(scale::kCelsiusPlus40Signed, oilC));
  Image_Le16(img, 19, Count_Of16Within(scale::kCelsiusPlus40Signed, xmissionC, lowC, highC));

  CountScale pressure, fuel;
  if (scale::ChassisCanOilAndFuel(gArdoCur.ChassisCanType, pressure, fuel)) {
    Image_Le16(img, 21, Count_Of16(pressure, pressureKPa));
    Image_Le16(img, 23, Count_Of16(fuel, n.FuelLevelPct));
  }
  Image_Le16(img, 35, Low16(n.Xds1LimpModeSpeedX));
  Image_Le16(img, 37, Count_Of16(scale::kCentiseconds, n.BuzzerWarningTimeS));
  Image_Le16(img, 39, Count_Of16(scale::kCentiseconds, n.LimpModeDurationS));
  SysTime now;
  Sys_LocalTime(now);
  img[43] = static_cast<uint8_t>(now.wMonth);
  img[44] = static_cast<uint8_t>(now.wDay);
  Image_Le16(img, 45, now.wYear);
  return 1;
}
