// Shut-down settings decoding: Rx_Decode_Shutdown (first-generation and Gen 2
// layouts, structure generations 0 and 3 to 7), Rx_Decode_Shutdown2
// (structure generation 1) and Rx_Decode_Shutdown3 (structure generation 2),
// into gSdCur, the shut-down single-instance fields and the shared input
// fields.
//
// First-generation layout (high byte first):
//   OFFSET  SIZE  MEANING
//   9-14    2x3   coolant, transmission, fuel level (v / 1024 x 3.3 x 4.5162)
//   15, 17  2, 2  APPS1 and APPS2 limp-mode voltages
//   21, 23  2, 2  buzzer warning time, limp-mode duration (10 ms)
//   25      1     proportional inputs: 0-2 trip below, 4 pull-up to 5 V,
//                 5 reference 5 V, 6 reference 12/24 V
//   26      1     on/off inputs: 0 oil pressure, 1 aux 2, 2 aux 3 trip on GND
//   27      1     fault byte
//   29      2     turn-off delay;  31-38 WOT/idle APPS1/APPS2
//   41      2     lift truck ID (0xFFFF = 0)
//
// Gen 2 layout (high byte first): 9 turn-off delay, 11-18 WOT/idle
// APPS1/APPS2, 19 throttle increment, 39 flag word, 41 fault word, 43-48
// coolant, transmission, fuel level (by kind of module), 49/51 limp-mode
// voltages, 53/55 buzzer time, limp-mode duration, 67 speed-control fault word.
//
// Structure generation 1 (high byte first): 8 flag word (24 bits), 11 fault
// word, 13-18 the three sensor values (on a CAN module the temperatures as
// signed degrees C + 50), 19/21 limp-mode voltages, 23/25 buzzer time and
// limp-mode duration, 27 fuel-level warning, 29 truck ID, 31-34 date
// modified, 57-68 six trip counters.
//
// Structure generation 2 (low byte first): 9 flag word (32 bits), 13 fault
// word, 15-24 the CAN truck's temperatures (signed degrees C + 40), oil
// pressure and fuel level, 25 fuel-level warning, 35 limp-mode speed, 37/39
// buzzer time and limp-mode duration, 43-46 date modified. It carries no limp-mode voltages, so it
// has no mirror step: mirroring would turn the cleared voltages into the
// mirror of 0 on a backwards accelerator track.
#include "link/settings_decode.h"

using namespace sdec;

namespace {

ShutdownSettings& ShutdownC = gSdCur;
using Opt16 = std::optional<uint16_t>;
using Opt32 = std::optional<uint32_t>;

// A CAN temperature is stored with an offset: the encoders write
// temperatures below the offset in two's complement, so its scale reads the
// word signed (an unsigned read would turn -60 degrees C into 65476).

void StandardFaultBits(const Opt32& w) {
  PutBit(ShutdownC.FaultCoolantTempFault, w, 0);
  PutBit(ShutdownC.FaultXmissionTempFault, w, 1);
  PutBit(ShutdownC.FaultFuelLevelFault, w, 2);
  PutBit(ShutdownC.FaultEngOilPressureFault, w, 3);
  PutBit(ShutdownC.FaultAux2Fault, w, 4);
  PutBit(ShutdownC.FaultAux3Fault, w, 5);
}

// Bits 8-10 trip below the set point, 0-2 trip on GND; no pull-up or
// reference switches in these layouts.
void InputFlags(const Opt32& flags) {
  PutBit(ShutdownC.PropTripCoolantTempBelow, flags, 8);
  PutBit(ShutdownC.PropTripXmissionTempBelow, flags, 9);
  PutBit(ShutdownC.PropTripFuelLevelBelow, flags, 10);
  gSd_PropPullupTo5V = gSd_PropRefAt5V = gSd_PropRefAt12or24V = 0;
  PutBit(ShutdownC.OnOffGNDTripsEngineOilPressure, flags, 0);
  PutBit(ShutdownC.OnOffGNDTripsAux2, flags, 1);
  PutBit(ShutdownC.OnOffGNDTripsAux3, flags, 2);
}

void MirrorStep(const Frame& f, int apps1At, int apps2At) {
  InputFlip({{&ShutdownC.APPS1LimpModeV, f.Has(apps1At, 2)}}, {{&ShutdownC.APPS2LimpModeV, f.Has(apps2At, 2)}});
}

bool ShutdownForkLiftOrSchoolBus() {
  return gPfSd_ShutDownForForkLiftIdleCtrlAndShutDown != 0 || gPfSd_ShutDownForSchoolBusIdleCtrlAndShutDown != 0;
}

void DateModified(const Frame& f, int monthAt, int dayAt, const Opt16& year) {
  auto m = f.B(monthAt), d = f.B(dayAt);
  if (!(m && d && year)) return;
  std::string t = DateText(*m, *d, *year);
  t.resize(10, ' ');
  gSd_Xds1DateModified = t;
  ShutdownC.Xds1DateModified = t;
}

void ShutdownDecodeGen1(const Frame& f) {
  Put(ShutdownC.CoolantTempVoltDegC, f.W(9), [](uint16_t v) { return Count_Value(scale::kSdSender3v3Gen1, v); });
  Put(ShutdownC.XmissionTempVoltDegC, f.W(11), [](uint16_t v) { return Count_Value(scale::kSdSender3v3Gen1, v); });
  Put(ShutdownC.FuelLevelPct, f.W(13), [](uint16_t v) { return Count_Value(scale::kSdSender3v3Gen1, v); });
  Put(ShutdownC.APPS1LimpModeV, f.W(15), Volts);
  Put(ShutdownC.APPS2LimpModeV, f.W(17), Volts);
  Put(ShutdownC.BuzzerWarningTimeS, f.W(21), Centiseconds);
  Put(ShutdownC.LimpModeDurationS, f.W(23), Centiseconds);
  const auto prop = f.B(25), onOff = f.B(26);
  PutBit(ShutdownC.PropTripCoolantTempBelow, prop, 0);
  PutBit(ShutdownC.PropTripXmissionTempBelow, prop, 1);
  PutBit(ShutdownC.PropTripFuelLevelBelow, prop, 2);
  PutBit(gSd_PropPullupTo5V, prop, 4);
  PutBit(gSd_PropRefAt5V, prop, 5);
  PutBit(gSd_PropRefAt12or24V, prop, 6);
  PutBit(ShutdownC.OnOffGNDTripsEngineOilPressure, onOff, 0);
  PutBit(ShutdownC.OnOffGNDTripsAux2, onOff, 1);
  PutBit(ShutdownC.OnOffGNDTripsAux3, onOff, 2);
  const auto fault = f.B(27);
  StandardFaultBits(fault ? Opt32(*fault) : Opt32());
  Put(gTurnOFFDelayS, f.W(29), TurnOffDelayS);
  Put(gWOTApps1V, f.W(31), Volts);
  Put(gWOTApps2V, f.W(33), Volts);
  Put(gIdleApps1V, f.W(35), Volts);
  Put(gIdleApps2V, f.W(37), Volts);
  if (auto id = f.W(41)) gLiftTruckID = *id == 0xFFFF ? 0 : *id;
  ShutdownC.EnableShutDown = 1;
}

void ShutdownDecodeGen2(const Frame& f) {
  Put(gTurnOFFDelayS, f.W(9), TurnOffDelayS);
  Put(gWOTApps1V, f.W(11), Volts);
  Put(gWOTApps2V, f.W(13), Volts);
  Put(gIdleApps1V, f.W(15), Volts);
  Put(gIdleApps2V, f.W(17), Volts);
  if (auto w = f.W(19)) ThrottleIncrements(*w);
  const auto fw = f.W(39), faultW = f.W(41);
  const Opt32 flags = fw ? Opt32(*fw) : Opt32(), fault = faultW ? Opt32(*faultW) : Opt32();

  const auto v43 = f.W(43), v45 = f.W(45), v47 = f.W(47);
  if (gPfSd_ShutDownForTruck != 0) {
    Put(ShutdownC.CoolantTempVoltDegC, v43, [](uint16_t v) { return Count_Value(scale::kInput5V, v); });
    Put(ShutdownC.XmissionTempVoltDegC, v45, [](uint16_t v) { return Count_Value(scale::kSdSender14v608, v); });
    Put(ShutdownC.FuelLevelPct, v47, [](uint16_t v) { return Count_Value(scale::kSdSender14v608, v); });
  } else if (ShutdownForkLiftOrSchoolBus()) {
    auto conv = [](uint16_t v) { return Count_Value(scale::kSdSender3v3, v); };
    Put(ShutdownC.CoolantTempVoltDegC, v43, conv);
    Put(ShutdownC.XmissionTempVoltDegC, v45, conv);
    Put(ShutdownC.FuelLevelPct, v47, conv);
    if (gPfSd_ShutDownForForkLiftIdleCtrlAndShutDown != 0 && gPfSd_Aux3Enabled == 0) {
      Put(ShutdownC.CoolantTempVoltDegC, v43, [](uint16_t v) { return Count_Value(scale::kSdSender16v55, v); });
      Put(ShutdownC.XmissionTempVoltDegC, v45, [](uint16_t v) { return Count_Value(scale::kSdSender16v55, v); });
    }
  }
  Put(ShutdownC.APPS1LimpModeV, f.W(49), Volts);
  Put(ShutdownC.APPS2LimpModeV, f.W(51), Volts);
  Put(ShutdownC.BuzzerWarningTimeS, f.W(53), Centiseconds);
  Put(ShutdownC.LimpModeDurationS, f.W(55), Centiseconds);
  // The speed-control fault word, whole: the fault screens show its bits
  // (the APPS codes in bits 0-3, the throttle-control faults above them)
  // and PROGRAM sends the word back, so a bit left out here would go back
  // cleared.
  if ((gProducts & (kProductBitTessarin | kProductBitArdo)) == 0)
    if (auto w = f.W(67)) gArdo_Faults = *w;
  gLiftTruckID = 0;

  if (flags) ShutdownC.EnableShutDown = Bit(*flags, 7) ? 0 : 1;
  InputFlags(flags);
  StandardFaultBits(fault);
  if (ShutdownForkLiftOrSchoolBus() && fault) ShutdownC.EngineTurnsOFFWhenShutDownTimerExpires = Bit(*fault, 6) ? 0 : 1;
  MirrorStep(f, 49, 51);
}

}  // namespace

void Rx_Decode_Shutdown(LinkBuf& rx) {
  const Frame f(rx);
  if (gGen2Product == 0)
    ShutdownDecodeGen1(f);
  else
    ShutdownDecodeGen2(f);
}

void Rx_Decode_Shutdown2(LinkBuf& rx) {
  const Frame f(rx);
  const Opt32 flags = f.W24(8);
  Rx_Decode_SdCaps(rx, gReqId, gReqIdSub, gProducts);
  const auto faultW = f.W(11);
  const Opt32 fault = faultW ? Opt32(*faultW) : Opt32();

  const auto v13 = f.W(13), v15 = f.W(15), v17 = f.W(17);
  if (gPfArdo_Gen2ETC != 0) {
    Put(ShutdownC.CoolantTempVoltDegC, v13, By(scale::kSdSender14v256));
    Put(ShutdownC.XmissionTempVoltDegC, v15, By(scale::kSdSender14v256));
    Put(ShutdownC.FuelLevelPct, v17, By(scale::kSdSender14v256));
  } else if (gPfSd_ShutDownForTruck != 0) {
    Put(ShutdownC.CoolantTempVoltDegC, v13, By(scale::kInput5V));
    Put(ShutdownC.XmissionTempVoltDegC, v15, By(scale::kSdSender14v608));
    Put(ShutdownC.FuelLevelPct, v17, By(scale::kSdSender14v608));
  } else if (ShutdownForkLiftOrSchoolBus()) {
    Put(ShutdownC.CoolantTempVoltDegC, v13, By(scale::kSdSender16v4));
    Put(ShutdownC.XmissionTempVoltDegC, v15, By(scale::kSdSender16v4));
    Put(ShutdownC.FuelLevelPct, v17, By(scale::kSdSender16v4));
  }
  if (gPfSd_CANCapabilityFlag != 0) {
    Put(ShutdownC.CoolantTempVoltDegC, v13, By(scale::kCelsiusPlus50Signed));
    Put(ShutdownC.XmissionTempVoltDegC, v15, By(scale::kCelsiusPlus50Signed));
    Put(ShutdownC.FuelLevelPct, v17, By(scale::kFuel4v95));
  }
  Put(ShutdownC.APPS1LimpModeV, f.W(19), Volts);
  Put(ShutdownC.APPS2LimpModeV, f.W(21), Volts);
  Put(ShutdownC.BuzzerWarningTimeS, f.W(23), Centiseconds);
  Put(ShutdownC.LimpModeDurationS, f.W(25), Centiseconds);
  Put(ShutdownC.Xds1SDFuelLevelWarning, f.W(27), By(scale::kFuel4v95));
  Put(ShutdownC.Xds1VehicleTruckID, f.W(29));
  DateModified(f, 31, 32, f.W(33));
  if (gPfSd_FaultCounterFlag != 0) {
    Put(gSd_CoolantTempTripCounter, f.W(57));
    Put(gSd_TransmissionTempTripCounter, f.W(59));
    Put(gSd_FuelLevelTripCounter, f.W(61));
    Put(gSd_OilPressureTripCounter, f.W(63));
    Put(gSd_Aux2TripCounter, f.W(65));
    Put(gSd_Aux3TripCounter, f.W(67));
  }

  if (flags) {
    ShutdownC.EnableShutDown = Bit(*flags, 7) ? 0 : 1;
    ShutdownC.EngineTurnsOFFWhenShutDownTimerExpires = Bit(*flags, 6) ? 0 : 1;
  }
  PutBit(ShutdownC.Xds1SDTurnsOFFAt0SpeedOn, flags, 5);
  if (gPfSd_CANCapabilityFlag != 0) ShutdownC.Xds1CANCapability = 1;
  InputFlags(flags);
  PutBit(ShutdownC.Xds1EngineOilPressureSdOn, flags, 16);
  PutBit(ShutdownC.Xds1Aux2SdOn, flags, 17);
  PutBit(ShutdownC.Xds1Aux3SdOn, flags, 18);
  PutBit(ShutdownC.Xds1EngineCoolantTempSdOn, flags, 19);
  PutBit(ShutdownC.Xds1TransmissionFluidTempSdOn, flags, 20);
  PutBit(ShutdownC.Xds1FuelLevelSdOn, flags, 21);
  PutBit(ShutdownC.Xds1LimpModeArdo1Speed4On, flags, 22);
  StandardFaultBits(fault);
  MirrorStep(f, 19, 21);
}

void Rx_Decode_Shutdown3(LinkBuf& rx) {
  const Frame f(rx);
  const Opt32 flags = f.L32(9);
  Rx_Decode_SdCaps2(rx, gReqId, gReqIdSub, gProducts);
  const auto faultW = f.L(13);
  const Opt32 fault = faultW ? Opt32(*faultW) : Opt32();

  if (gPfArdo_T6Truck != 0) {
    ShutdownC.MetricUnits = 1;
    const auto celsius = By(scale::kCelsiusPlus40Signed);
    Put(ShutdownC.CoolantTempVoltDegC, f.L(15), celsius);
    Put(ShutdownC.EngineOilTempDegC, f.L(17), celsius);
    Put(ShutdownC.XmissionTempVoltDegC, f.L(19), celsius);
    CountScale pressure, fuel;
    if (scale::ChassisCanOilAndFuel(gArdoCur.ChassisCanType, pressure, fuel)) {
      Put(ShutdownC.EngineOilPressureKPa, f.L(21), By(pressure));
      Put(ShutdownC.FuelLevelPct, f.L(23), By(fuel));
    }
    // Held in degrees Fahrenheit and psi.
    if (f.Has(15, 2)) ShutdownC.CoolantTempVoltDegC = ShutdownC.CoolantTempVoltDegC * 9.0L / 5.0L + 32.0L;
    if (f.Has(17, 2)) ShutdownC.EngineOilTempDegC = ShutdownC.EngineOilTempDegC * 9.0L / 5.0L + 32.0L;
    if (f.Has(19, 2)) ShutdownC.XmissionTempVoltDegC = ShutdownC.XmissionTempVoltDegC * 9.0L / 5.0L + 32.0L;
    if (f.Has(21, 2)) ShutdownC.EngineOilPressureKPa = ShutdownC.EngineOilPressureKPa / static_cast<Real>(6.895f);
    ShutdownC.MetricUnits = 0;
    Put(ShutdownC.Xds1LimpModeSpeedX, f.L(35));
    Put(ShutdownC.BuzzerWarningTimeS, f.L(37), Centiseconds);
    Put(ShutdownC.LimpModeDurationS, f.L(39), Centiseconds);
    DateModified(f, 43, 44, f.L(45));
    PutBit(ShutdownC.EnableShutDown, flags, 0);
    PutBit(ShutdownC.EngineTurnsOFFWhenShutDownTimerExpires, flags, 1);
    PutBit(ShutdownC.Xds1SDTurnsOFFAt0SpeedOn, flags, 2);
    PutBit(ShutdownC.Xds1EngineCoolantTempSdOn, flags, 8);
    PutBit(ShutdownC.Xds1EngineOilTempSdOn, flags, 9);
    PutBit(ShutdownC.Xds1TransmissionFluidTempSdOn, flags, 10);
    PutBit(ShutdownC.Xds1EngineOilPressureSdOn, flags, 11);
    PutBit(ShutdownC.Xds1FuelLevelSdOn, flags, 12);
    PutBit(ShutdownC.FaultCoolantTempFault, fault, 0);
    PutBit(ShutdownC.FaultEngOilTempFault, fault, 1);
    PutBit(ShutdownC.FaultXmissionTempFault, fault, 2);
    PutBit(ShutdownC.FaultEngOilPressureFault, fault, 3);
    PutBit(ShutdownC.FaultFuelLevelFault, fault, 4);
  }
  Put(ShutdownC.Xds1SDFuelLevelWarning, f.L(25), By(scale::kFuel4v95));
}
