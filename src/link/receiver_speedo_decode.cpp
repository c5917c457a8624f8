// Zone-receiver settings decoding (Rx_Decode_Rfid, structure generation 1)
// into gIrRfCur, and speedometer settings decoding (Rx_Decode_Speedo; for
// generation 1 Rx_Decode_Speedo2, which decodes nothing) into gSpeedoCur.
// All words are high byte first.
//
// Receiver, structure generation 1:
//   OFFSET  SIZE  MEANING
//   5       3     capability word
//   8       3     option bits
//   11      2     CAN faults
//   13      2     start-up zone (low byte = zone)
//   15      2     kept word
//   17-24   2x4 / 8x1  IR zone aliases (4-zone: words of zones 1-4; 6-speed: bytes of zones 1-8)
//   25      4     IR tamper time (10 ms)
//   29, 31  2, 2  IR tamper zone, IR hold time (10 ms)
//   33, 34  1, 1  master and subordinate ID numbers
//   35      2     total number of subordinates
//   37, 39  2, 2  RF ped-alert global zone, ped-alert hold time (10 ms)
//   41      2     RF receiver gain; byte 41 also the transmit power code,
//                 byte 42 the transmitter zone number
//   43      2     RF zone hold time (10 ms)
//   45-52   2x4 / 8x1  zone priorities (4-zone: words of zones 4, 3, 2, 1)
//   53-60   2x4   warning A on/off, warning B on/off times (10 ms)
//   61, 62  1, 1  warning A and B pulse counts
//   63      2     acknowledge transmit power code
//   65      2     warning A PWM
//   67      1     number of speeds (4, otherwise 6), also the fault zone
//
// Speedometer:
//   5       4     speed calibration factor
//   9       2     wheel diameter (0.01 in)
//   11, 13  2, 2  teeth on large and small axle gear
//   15      2     maximum speed (x 100 / 65536)
//   17      2     teeth on transmission speed-sensor gear
//   19      1     option byte: bit 1 sensor in axle, bit 7 in transmission
//   21, 25  2, 2  teeth on large and small transmission gear
//   39      1     vehicle speed sensor signal
#include "link/settings_decode.h"

using namespace sdec;

namespace {

IrRfReceiverSettings& R = gIrRfCur;

// Module power code to the level 1 to 4 the screens show.
int32_t PowerLevel(uint32_t code) {
  switch (code) {
    case 3: return 1;
    case 2: return 2;
    case 1: return 3;
    case 0: return 4;
    default: return 1;
  }
}

// Sets flag to 1 when bit n of the option bits is set (bits never clear).
void SetBit(int32_t& flag, const std::optional<uint32_t>& o, int n) {
  if (o && Bit(*o, n)) flag = 1;
}

}  // namespace

void Rx_Decode_Rfid(LinkBuf& rx) {
  const Frame f(rx);
  const auto o = f.W24(8);
  Put(R.OptionBits, o);
  Rx_Decode_IrRfCaps(rx, gReqId, gReqIdSub, gProducts);
  Put(R.RFZoneReceiverCANFaults, f.W(11));

  for (int32_t* flag :
       {&R.ONOFFSettingsEnableIRReceive, &R.ONOFFSettingsEnableIRTamperP, &R.ONOFFSettingsEnableRFReceive,
        &R.ONOFFSettingsEnablePedAlert, &R.ONOFFSettingsEnablePedAlertG, &R.ONOFFSettingsConvertRecVrToR,
        &R.ONOFFSettingsConvertRecVrToR_2, &R.ONOFFSettingsTransmitConfirm, &R.RFZoneTransmitterZoneLatchON,
        &R.RFZoneTransmitterWarningAON, &R.RFZoneTransmitterWarningBON, &R.RFZoneTransmitterWarningAPWM,
        &R.RFZoneReceiverCANMasterSlave, &R.RFZoneReceiverMasterON, &R.RFZoneReceiverSlaveON,
        &R.ConvertToZoneTransmitterDlg})
    *flag = 0;

  SetBit(R.ONOFFSettingsEnableIRReceive, o, 0);
  SetBit(R.ONOFFSettingsEnableIRTamperP, o, 1);
  SetBit(R.ONOFFSettingsEnableRFReceive, o, 2);
  SetBit(R.ONOFFSettingsEnablePedAlert, o, 3);
  SetBit(R.ONOFFSettingsEnablePedAlertG, o, 4);
  if (gPfIrRf_IRRFReceiverVehicleToVehicleComON != 0)
    PutBit(R.RFZoneReceiverVehicleToVehic, o, 14);
  else
    R.RFZoneReceiverVehicleToVehic = 0;

  if (gPfIrRf_IRRFReceiverConvertedToZoneTransmitter != 0) {
    SetBit(R.ONOFFSettingsConvertRecVrToR, o, 8);
    SetBit(R.ONOFFSettingsConvertRecVrToR_2, o, 8);
    // The zone-transmitter dialog's Current side shows the same choice.
    SetBit(R.ConvertToZoneTransmitterDlg, o, 8);
    SetBit(R.ONOFFSettingsTransmitConfirm, o, 7);
    if (gPfIrRf_IRRFTransmitterZoneLatchCapable != 0) {
      SetBit(R.RFZoneTransmitterWarningAPWM, o, 10);
      SetBit(R.RFZoneTransmitterZoneLatchON, o, 9);
      SetBit(R.RFZoneTransmitterWarningAON, o, 5);
      SetBit(R.RFZoneTransmitterWarningBON, o, 6);
    }
    if (gPfIrRf_IRRFReceiverCANAndMasterSlaveCapable != 0 && o) {
      SetBit(R.RFZoneReceiverCANMasterSlave, o, 11);
      if (Bit(*o, 12))
        R.RFZoneReceiverMasterON = 1;
      else
        R.RFZoneReceiverSlaveON = 1;
    }
  }

  // Start-up zone: a zone above the receiver's zone count starts at zone 1.
  if (auto w = f.W(13)) {
    const uint16_t z = *w & 0xFF;
    R.StartUpZone = static_cast<int32_t>(z) > gIrRfZoneCount ? 1 : z;
    gIrRf_StartUpZone = R.StartUpZone;
  }
  if (auto w = f.W(15)) {
    R.Word15 = *w;
    gIrRf_Word15 = *w;
    // The same word is what PROGRAM sends back at bytes 15-16; keep it in
    // both instances so a READ then PROGRAM returns it unchanged.
    gIrRfCur.DefaultZoneWord = *w;
    gIrRfNew.DefaultZoneWord = *w;
  }

  int16_t* const alias[8] = {&R.IRZone1Alias, &R.IRZone2Alias, &R.IRZone3Alias, &R.IRZone4Alias,
                             &R.IRZone5Alias, &R.IRZone6Alias, &R.IRZone7Alias, &R.IRZone8Alias};
  int16_t* const prio[8] = {&R.Zone1Priority, &R.Zone2Priority, &R.Zone3Priority, &R.Zone4Priority,
                            &R.Zone5Priority, &R.Zone6Priority, &R.Zone7Priority, &R.Zone8Priority};
  const bool sixSpeed = gPfIrRf_IRRFReceiver6SpeedCapable != 0;
  if (!sixSpeed) {
    for (int i = 0; i < 4; ++i) Put(*alias[i], f.W(17 + 2 * i));
    for (int i = 4; i < 8; ++i) *alias[i] = static_cast<int16_t>(i + 1);
  } else {
    for (int i = 0; i < 8; ++i) Put(*alias[i], f.B(17 + i));
  }

  if (auto n = f.W32(25))
    R.IRTamperTimeMin = Count_Value(scale::kMinutesInCentiseconds, *n);
  Put(R.IRTamperZone, f.W(29));
  Put(R.IRHoldTimeS, f.W(31), Centiseconds);
  Put(R.RFPedAlertGlobalZone, f.W(37));
  Put(R.RFPedALertHoldTimeS, f.W(39), Centiseconds);
  Put(R.RFReceiverGain, f.W(41));
  Put(R.RFZoneHoldTimeS, f.W(43), Centiseconds);

  if (!sixSpeed) {
    // The words run from the highest zone down.
    for (int i = 0; i < 4; ++i) Put(*prio[3 - i], f.W(45 + 2 * i));
    for (int i = 4; i < 8; ++i) *prio[i] = static_cast<int16_t>(i + 1);
  } else {
    for (int i = 0; i < 8; ++i) Put(*prio[i], f.B(45 + i));
  }

  if (auto b = f.B(41)) R.RFTransmitPowerCode = PowerLevel(*b);
  Put(R.RFZoneTransmitterZoneNo, f.B(42));
  Put(R.RFZoneTransmitterWarningAONT, f.W(53), Centiseconds);
  Put(R.RFZoneTransmitterWarningAOFF, f.W(55), Centiseconds);
  Put(R.RFZoneTransmitterWarningBONT, f.W(57), Centiseconds);
  Put(R.RFZoneTransmitterWarningBOFF, f.W(59), Centiseconds);
  Put(R.RFZoneTransmitterWarningANoO, f.B(61));
  Put(R.RFZoneTransmitterWarningBNoO, f.B(62));
  if (auto w = f.W(63)) R.RFZoneTransmitterAckTransmit = PowerLevel(*w);
  Put(R.RFZoneTransmitterWarningAPWM_2, f.W(65));
  Put(R.RFZoneReceiverMasterIDNumber, f.B(33));
  Put(R.RFZoneReceiverSlaveIDNumber, f.B(34));
  Put(R.RFZoneReceiverTotalNumberOfS, f.W(35));

  std::optional<int32_t> speeds;
  if (!sixSpeed)
    speeds = 4;
  else if (auto b = f.B(67))
    speeds = *b == 4 ? 4 : 6;
  // The same count is the receiver's speed setting that COPY and PROGRAM
  // send back at byte 67, and the zone it falls to on a fault.
  if (speeds) R.NoOfSpeeds = R.ReceiverSpeeds = R.FaultZoneNo = *speeds;
}

void Rx_Decode_Speedo(LinkBuf& rx) {
  const Frame f(rx);
  const auto flags = f.B(19);
  Put(gSpeedo_FlagsByte, flags);
  PutBit(gSpeedoCur.SpeedSensorInAxle, flags, 1);
  PutBit(gSpeedoCur.SpeedSensorInTransmission, flags, 7);
  Put(gSpeedoCur.SpeedCalibrationFactor, f.W32(5));
  Put(gSpeedoCur.WheelDiameterIn, f.W(9), By(scale::kHundredths));
  Put(gSpeedoCur.NoOfTeethOnLargeAxleGear, f.W(11));
  Put(gSpeedoCur.NoOfTeethOnSmallAxleGear, f.W(13));
  Put(gSpeedoCur.NoOfTeethOnLargeTransmissionGear, f.W(21));
  Put(gSpeedoCur.NoOfTeethOnSmallTransmissionGear, f.W(25));
  Put(gSpeedoCur.NoOfTeethOnTransmissionSpeedSensorGear, f.W(17));
  Put(gSpeedoCur.MaxSpeed, f.W(15), By(scale::kSpeedoMaxSpeed));
  Put(gVehicleSpeedSensorSignalHex, f.B(39));
}

void Rx_Decode_Speedo2(LinkBuf& /*rx*/) {}
