// Speedometer settings: the checks of the New settings, the speed
// calibration factor and the image (Chk_Speedo_Std), and the Ext Data
// Struct No 1 variant, whose block this program cannot program.
//
// Image, high byte first:
//   OFFSET  SIZE  MEANING
//   5       4     speed calibration factor
//   9       2     wheel diameter x 100
//   11, 13  2, 2  teeth on the large and small axle gear
//   15      2     maximum speed x 65536 / 100
//   17      2     teeth on the transmission speed-sensor gear
//   19      1     sensor position: bit 1 axle, bit 7 transmission (the
//                 other bits as read)
//   21, 25  2, 2  teeth on the large and small transmission gear
//   39      1     vehicle speed sensor signal
// Bytes 20, 23-24, 27-38 and 40 on keep the block as read.
#include "settings/setting_limits.h"
#include "settings/settings_records.h"
#include "settings/shared_inputs.h"
#include "settings/validate.h"

namespace {

struct SpeedoCheck {
  bool transmissionOnly;  // runs only with the sensor in the transmission
  Real (*value)();
  Real min, max;
  const char* message;
};

const SpeedoCheck kSpeedometerChecks[] = {
    {false, [] { return gSpeedoNew.WheelDiameterIn; }, kSpeedoWheelDiameterMinIn, kSpeedoWheelDiameterMaxIn,
     "Invalid Drive Wheel Diamter (valid Range is 5in - 120in)"},
    {false, [] { return Real(static_cast<uint16_t>(gSpeedoNew.NoOfTeethOnLargeAxleGear)); }, kSpeedoLargeAxleTeethMin,
     kSpeedoLargeAxleTeethMax, "Invalid Axle Gear Ratio"},
    {false, [] { return Real(static_cast<uint16_t>(gSpeedoNew.NoOfTeethOnSmallAxleGear)); }, kSpeedoSmallAxleTeethMin,
     kSpeedoSmallAxleTeethMax, "Invalid Axle Gear Ratio"},
    {false, [] { return gSpeedoNew.MaxSpeed; }, kSpeedoMaxSpeedMin, kSpeedoMaxSpeedMax, "Invalid Max Speed"},
    {true, [] { return Real(static_cast<uint16_t>(gSpeedoNew.NoOfTeethOnLargeTransmissionGear)); },
     kSpeedoLargeTransmissionTeethMin, kSpeedoLargeTransmissionTeethMax, "Invalid Transmission Gear Ratio"},
    {true, [] { return Real(static_cast<uint16_t>(gSpeedoNew.NoOfTeethOnSmallTransmissionGear)); },
     kSpeedoSmallTransmissionTeethMin, kSpeedoSmallTransmissionTeethMax, "Invalid Transmission Gear Ratio"},
    {true, [] { return Real(static_cast<uint16_t>(gSpeedoNew.NoOfTeethOnTransmissionSpeedSensorGear)); },
     kSpeedoSensorTeethMin, kSpeedoSensorTeethMax, "Invalid Transmission Speed Sensor Gear"},
};

Real Teeth(int16_t n) { return static_cast<Real>(static_cast<uint16_t>(n)); }

// The factor: D x pi / (n x 17.64) x 5000 x 256 x 256 for n sensor teeth.
// D is the diameter the module is given in bytes 9-10 (hundredths of an
// inch), so a diameter typed between two hundredths gives the factor that
// the module, read back and programmed again, gets too.
Real Base(Real n) {
  const Real d = Count_Value(scale::kHundredths, Count_Of16(scale::kHundredths, gSpeedoNew.WheelDiameterIn));
  return d * gPi / (n * 17.64L) * 5000.0L * 256.0L * 256.0L;
}

// Whether the New settings the factor is computed from are the module's
// own (Current), as the image carries them: then the module's factor goes
// back as it holds it. Its maker computes it with other rounding, so the
// factor computed here may lie a count or two from it (35,584,213 held,
// 35,584,214 computed), and a factor nobody changed must not move.
bool FactorInputsHeld() {
  const SpeedoSettings &n = gSpeedoNew, &c = gSpeedoCur;
  const bool axle = n.SpeedSensorInAxle != 0, transmission = n.SpeedSensorInTransmission != 0;
  return axle == (c.SpeedSensorInAxle != 0) && transmission == (c.SpeedSensorInTransmission != 0) &&
         Count_Of16(scale::kHundredths, n.WheelDiameterIn) == Count_Of16(scale::kHundredths, c.WheelDiameterIn) &&
         n.NoOfTeethOnLargeAxleGear == c.NoOfTeethOnLargeAxleGear &&
         n.NoOfTeethOnSmallAxleGear == c.NoOfTeethOnSmallAxleGear &&
         n.NoOfTeethOnLargeTransmissionGear == c.NoOfTeethOnLargeTransmissionGear &&
         n.NoOfTeethOnSmallTransmissionGear == c.NoOfTeethOnSmallTransmissionGear &&
         n.NoOfTeethOnTransmissionSpeedSensorGear == c.NoOfTeethOnTransmissionSpeedSensorGear;
}

}  // namespace

int32_t Chk_Speedo_Std(LinkBuf& image) {
  for (const SpeedoCheck& c : kSpeedometerChecks) {
    if (c.transmissionOnly && gSpeedoNew.SpeedSensorInTransmission == 0) continue;
    const Real v = c.value();
    if (!(v >= c.min && v <= c.max)) return Chk_Reject(c.message);
  }

  const SpeedoSettings& s = gSpeedoNew;
  const Real la = Teeth(s.NoOfTeethOnLargeAxleGear), sa = Teeth(s.NoOfTeethOnSmallAxleGear);
  const Real lt = Teeth(s.NoOfTeethOnLargeTransmissionGear), st = Teeth(s.NoOfTeethOnSmallTransmissionGear);
  const Real g = Teeth(s.NoOfTeethOnTransmissionSpeedSensorGear);
  // With the sensor on the axle the ratio is not used, so a small
  // transmission gear of 0 teeth does no harm.
  const Real ratio = (lt / st) * (la / sa);
  Real factor;
  if (s.SpeedSensorInAxle != 0)
    factor = Base(la);
  else if (s.SpeedSensorInTransmission != 0)
    factor = Base(g) / ratio;
  else
    factor = Base(la);
  gSpeedoNew.SpeedCalibrationFactor =
      FactorInputsHeld() ? gSpeedoCur.SpeedCalibrationFactor : static_cast<int32_t>(Fix32(factor));

  Image_Prefill(image);
  Image_Be32(image, 5, static_cast<uint32_t>(gSpeedoNew.SpeedCalibrationFactor));
  Image_Be16(image, 9, Count_Of16(scale::kHundredths, s.WheelDiameterIn));
  Image_Be16(image, 11, static_cast<uint16_t>(s.NoOfTeethOnLargeAxleGear));
  Image_Be16(image, 13, static_cast<uint16_t>(s.NoOfTeethOnSmallAxleGear));
  Image_Be16(image, 15, Count_Of16(scale::kSpeedoMaxSpeed, s.MaxSpeed));
  Image_Be16(image, 17, static_cast<uint16_t>(s.NoOfTeethOnTransmissionSpeedSensorGear));
  // The two sensor switches over the byte as read: its other bits belong to
  // no switch and go back as the module holds them.
  image[19] = static_cast<uint8_t>((image[19] & 0x7D) | (s.SpeedSensorInAxle != 0 ? 0x02 : 0) |
                                   (s.SpeedSensorInTransmission != 0 ? 0x80 : 0));
  Image_Be16(image, 21, static_cast<uint16_t>(s.NoOfTeethOnLargeTransmissionGear));
  Image_Be16(image, 25, static_cast<uint16_t>(s.NoOfTeethOnSmallTransmissionGear));
  image[39] = gVehicleSpeedSensorSignalHex;
  return 1;
}

// No layout of this structure generation's speedometer block is known, so
// nothing is written; the technician is told why PROGRAM stops here instead
// of PROGRAM ending without a word.
int32_t Chk_Speedo_ExtDs1(LinkBuf& /*image*/) {
  return Chk_Reject("Invalid Speedometer Module - this module's speedometer settings cannot be programmed");
}
