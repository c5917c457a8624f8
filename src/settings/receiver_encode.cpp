// IR/RF zone-receiver image (Chk_IrRfReceiver_ExtDs1, Ext Data Struct No 1):
// the one check is that the zone priorities differ (the zone priority
// screen's rule); then the New settings packed high byte first.
//
//   OFFSET  SIZE  MEANING
//   5       3     feature word as read
//   8       3     option word (the switches; the other bits as read)
//   11      2     CAN faults
//   13      2     start-up zone word: 0x100 + zone
//   15      2     0xFFFF when the default zone is to be set, else the word as read
//   17      8     IR zone aliases: 4 words (zones 1-4) or 8 bytes (6-speed receiver)
//   25      4     IR tamper time in hundredths of a second
//   29, 31  2, 2  IR tamper zone, IR hold time x 100
//   33, 34  1, 1  master and subordinate ID numbers
//   35      2     total number of subordinates
//   37, 39  2, 2  ped-alert global zone, ped-alert hold time x 100
//   41, 42  1, 1  transmit power (4 - level), transmitter zone number
//   43      2     RF zone hold time x 100
//   45      8     zone priorities: 4 words, zone 4 first, or 8 bytes, zone 1 first
//   53-60   2x4   warning A on, off, warning B on, off, x 100
//   61, 62  1, 1  warning A and B pulse counts
//   63      2     acknowledge power (4 - level)
//   65      2     warning A PWM period
//   67      1     number of zones, 4 or 6
#include "settings/settings_records.h"
#include "settings/validate.h"

namespace {

// Power level 1..4 to the module's code 3..0; 3 for any other level.
uint8_t PowerCode(int32_t level) { return level >= 1 && level <= 4 ? static_cast<uint8_t>(4 - level) : 3; }

uint16_t Hundredths(Real s) { return Enc_Cs(s); }

// The option word (bytes 8-10): the switches of the module's features over
// the word as the module holds it (held), so that a bit no switch owns (bit
// 13, bits 15-23, a switch of a feature the module lacks) goes back as held.
// The zone-transmitter switches (bits 5-12) are the module's only while it
// can be converted into a zone transmitter: READ takes them only then.
uint32_t OptionWord(const IrRfReceiverSettings& n, uint32_t held) {
  const bool convert = gPfIrRf_IRRFReceiverConvertedToZoneTransmitter != 0;
  const bool latch = convert && gPfIrRf_IRRFTransmitterZoneLatchCapable != 0;
  const bool can = convert && gPfIrRf_IRRFReceiverCANAndMasterSlaveCapable != 0;
  const bool v2v = gPfIrRf_IRRFReceiverVehicleToVehicleComON != 0;
  const struct {
    int bit;
    bool own, set;
  } bits[] = {
      {0, true, n.ONOFFSettingsEnableIRReceive != 0},
      {1, true, n.ONOFFSettingsEnableIRTamperP != 0},
      {2, true, n.ONOFFSettingsEnableRFReceive != 0},
      {3, true, n.ONOFFSettingsEnablePedAlert != 0},
      {4, true, n.ONOFFSettingsEnablePedAlertG != 0},
      {5, latch, n.RFZoneTransmitterWarningAON != 0},
      {6, latch, n.RFZoneTransmitterWarningBON != 0},
      {7, convert, n.ONOFFSettingsTransmitConfirm != 0},
      {8, convert, n.ONOFFSettingsConvertRecVrToR != 0},
      {9, latch, n.RFZoneTransmitterZoneLatchON != 0},
      {10, latch, n.RFZoneTransmitterWarningAPWM != 0},
      {11, can, n.RFZoneReceiverCANMasterSlave != 0},
      {12, can, n.RFZoneReceiverMasterON != 0},
      {14, v2v, n.RFZoneReceiverVehicleToVehic != 0},
  };
  uint32_t w = held & 0xFFFFFFu;
  for (const auto& b : bits) {
    if (!b.own) continue;
    w &= ~(1u << b.bit);
    if (b.set) w |= 1u << b.bit;
  }
  return w;
}

}  // namespace

int32_t Chk_IrRfReceiver_ExtDs1(LinkBuf& image) {
  IrRfReceiverSettings& n = gIrRfNew;
  const bool sixSpeed = gPfIrRf_IRRFReceiver6SpeedCapable != 0;

  const int32_t priorities[6] = {n.Zone1Priority, n.Zone2Priority, n.Zone3Priority,
                                 n.Zone4Priority, n.Zone5Priority, n.Zone6Priority};
  if (Chk_ZonePrioritiesDistinct(priorities, sixSpeed ? 6 : 4) == 0) return 0;

  Image_Prefill(image);
  Image_Be24(image, 5, static_cast<uint32_t>(gIrRf_FeatureWord));
  Image_Be24(image, 8, OptionWord(n, Image_GetBe24(image, 8)));
  Image_Be16(image, 11, n.RFZoneReceiverCANFaults);

  // The default zone goes out with one PROGRAM only.
  if (gIrRf_DefaultZoneSet != 0) {
    Image_Be16(image, 13, 0x100u + gIrRf_StartUpZone);
    Image_Be16(image, 15, 0xFFFF);
    gIrRf_DefaultZoneSet = 0;
  } else {
    const bool known = static_cast<int32_t>(gIrRf_StartUpZone & 0xFF) <= gIrRfZoneCount;
    Image_Be16(image, 13, known ? 0x100u + gIrRf_StartUpZone : 0x101u);
    Image_Be16(image, 15, n.DefaultZoneWord);
  }

  const int16_t alias[8] = {n.IRZone1Alias, n.IRZone2Alias, n.IRZone3Alias, n.IRZone4Alias,
                            n.IRZone5Alias, n.IRZone6Alias, n.IRZone7Alias, n.IRZone8Alias};
  const int16_t prio[8] = {n.Zone1Priority, n.Zone2Priority, n.Zone3Priority, n.Zone4Priority,
                           n.Zone5Priority, n.Zone6Priority, n.Zone7Priority, n.Zone8Priority};
  if (!sixSpeed) {
    for (int i = 0; i < 4; ++i) Image_Be16(image, 17 + 2 * i, static_cast<uint16_t>(alias[i]));
    for (int i = 0; i < 4; ++i) Image_Be16(image, 45 + 2 * i, static_cast<uint16_t>(prio[3 - i]));
  } else {
    for (int i = 0; i < 8; ++i) image[static_cast<size_t>(17 + i)] = static_cast<uint8_t>(alias[i]);
    for (int i = 0; i < 8; ++i) image[static_cast<size_t>(45 + i)] = static_cast<uint8_t>(prio[i]);
  }

  Image_Be32(image, 25, Count_Of32(scale::kMinutesInCentiseconds, n.IRTamperTimeMin));
  Image_Be16(image, 29, static_cast<uint16_t>(n.IRTamperZone));
  Image_Be16(image, 31, Hundredths(n.IRHoldTimeS));
  image[33] = static_cast<uint8_t>(n.RFZoneReceiverMasterIDNumber);
  image[34] = static_cast<uint8_t>(n.RFZoneReceiverSlaveIDNumber);
  Image_Be16(image, 35, static_cast<uint32_t>(n.RFZoneReceiverTotalNumberOfS));
  Image_Be16(image, 37, static_cast<uint16_t>(n.RFPedAlertGlobalZone));
  Image_Be16(image, 39, Hundredths(n.RFPedALertHoldTimeS));
  image[41] = PowerCode(n.RFTransmitPowerCode);
  image[42] = static_cast<uint8_t>(n.RFZoneTransmitterZoneNo);
  Image_Be16(image, 43, Hundredths(n.RFZoneHoldTimeS));
  Image_Be16(image, 53, Hundredths(n.RFZoneTransmitterWarningAONT));
  Image_Be16(image, 55, Hundredths(n.RFZoneTransmitterWarningAOFF));
  Image_Be16(image, 57, Hundredths(n.RFZoneTransmitterWarningBONT));
  Image_Be16(image, 59, Hundredths(n.RFZoneTransmitterWarningBOFF));
  image[61] = static_cast<uint8_t>(n.RFZoneTransmitterWarningANoO);
  image[62] = static_cast<uint8_t>(n.RFZoneTransmitterWarningBNoO);
  Image_Be16(image, 63, PowerCode(n.RFZoneTransmitterAckTransmit));
  Image_Be16(image, 65, static_cast<uint32_t>(n.RFZoneTransmitterWarningAPWM_2));

  if (!sixSpeed || n.ReceiverSpeeds != 4) n.ReceiverSpeeds = sixSpeed ? 6 : 4;
  image[67] = static_cast<uint8_t>(n.ReceiverSpeeds);
  return 1;
}
