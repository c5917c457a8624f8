// Telematics settings reading: area 0 of the configuration memory (the
// reply READ hands in) and the reading of up to eleven further areas, one
// transaction each, every accepted reply decoded as it arrives. The first
// read that fails ends the reading; the fields of that area and of all later
// areas keep their values. Values are low byte first.
//
// Area 0:
//   OFFSET  SIZE  MEANING
//   5       4     capability word (Rx_Decode_TelemCaps)
//   9       4     option bits: 0-3 data-port module selection (not the
//                 BigQuill), 8-11 CAN dialect, 12 e-mail TLS, 13 MQTT TLS
//   13      2     fault-enable bits (meaning by module form)
//   15      2     impact flags (other modules: 0 XY on, 1 Z on, 2 horn on);
//                 on the BigQuill also the assigned vehicle ID
//   BigQuill:      17 group ID, 19 e-mail port, 21-24 server IP (byte 24
//                  first), 25 server port, 27/29 Wi-Fi security, 37 XY plane
//                  orientation, 39/41 XY and Z thresholds, 43 Z compensation
//                  (signed), 45/47 horn on/off (10 ms), 49-52 edit date,
//                  53/55 soft XY and Z thresholds, 69 data-port word
//   other modules: 19 XY plane orientation, 21/23 XY and Z thresholds,
//                  25/27 horn on/off (10 ms), 29-32 edit date, 33 Z
//                  compensation (signed)
//   Thresholds and compensation count 0.002929687 g.
//
// Area requests: address 0xBF, ID sub-byte 0, command 0x0F, sub-command
// 0x00, length 3, frame bytes 5/6 the area address low/high, frame byte 7 as
// kTelemAreas gives. A text area holds three 32-byte slots at 5, 37 and 69.
#include "link/corvan_commands.h"
#include "link/settings_decode.h"

using namespace sdec;

const TelemAreaStep kTelemAreas[kTelemAreaSteps] = {
    {0x0060, 0x0060, 3, false}, {0x00C0, 0x00C0, 3, false}, {0x00C8, 0x00C8, 1, false},
    {0x00E0, 0x0100, 3, false}, {0x0140, 0x0160, 3, false}, {0x01A0, 0x01C0, 3, false},
    {0x0200, 0x0220, 3, false}, {0x0260, 0x0280, 3, false}, {0x02C0, 0x02E0, 3, false},
    {0x0340, 0x0340, 3, true},  {0x03A0, 0x03A0, 3, true},
};

namespace {

TelematicsSettings& TelematicsReadC = gTelemCur;
using Flag = int32_t TelematicsSettings::*;

Real Impact(uint16_t v) { return Count_Value(scale::kImpactG, v); }
Real ImpactSigned(uint16_t v) { return Count_Value(scale::kImpactGSigned, v); }

// The text areas, steps 4 to 11, three fields each in slot order.
using Text = std::string TelematicsSettings::*;
const Text kTextAreas[8][3] = {
    {&TelematicsSettings::VINNo, &TelematicsSettings::WiFiSSID, &TelematicsSettings::WiFiPassword},
    {&TelematicsSettings::EMailServer, &TelematicsSettings::EMailPassword, &TelematicsSettings::ServerURL},
    {&TelematicsSettings::ServerPassWord, &TelematicsSettings::WiFiUsername, &TelematicsSettings::EMailUsername},
    {&TelematicsSettings::EMailFrom, &TelematicsSettings::EMailAddress1, &TelematicsSettings::EMailAddress2},
    {&TelematicsSettings::EMailAddress3, &TelematicsSettings::EMailAddress4, &TelematicsSettings::EMailAddress5},
    {&TelematicsSettings::ServerUsername, &TelematicsSettings::EMailSubject, &TelematicsSettings::EMailBody},
    {&TelematicsSettings::WiFiSSID2, &TelematicsSettings::WiFiUsername2, &TelematicsSettings::WiFiPassword2},
    {&TelematicsSettings::Company, &TelematicsSettings::FacilityName, &TelematicsSettings::VehicleModel},
};

// The text of a 32-byte slot: its bytes up to the first 0 (at most 32, and
// none past the reply), blanks trimmed at both ends.
std::string SlotText(const Frame& f, int at) {
  std::string t;
  for (int i = 0; i < 32; ++i) {
    auto b = f.B(at + i);
    if (!b || *b == 0) break;
    t.push_back(static_cast<char>(*b));
  }
  const size_t first = t.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return t.substr(first, t.find_last_not_of(' ') - first + 1);
}

void DecodeTextArea(const Frame& f, const Text (&fields)[3]) {
  for (int s = 0; s < 3; ++s) {
    const int at = 5 + 32 * s;
    if (!f.Has(at, 1)) continue;
    TelematicsReadC.*fields[s] = SlotText(f, at);
  }
}

void DecodeArea0(const Frame& f) {
  const auto opt = f.L32(9);
  Put(TelematicsReadC.OptionBits, opt);
  Rx_Decode_TelemCaps(f.rx, gReqId, gReqIdSub, gProducts);
  const auto faultW = f.L(13);
  std::optional<uint32_t> fault;
  if (faultW.has_value()) fault.emplace(faultW.value());
  Put(TelematicsReadC.FaultBits, faultW);
  const bool big = gPfTelem_BigQuill != 0;

  if (opt) {
    for (Flag x : {&TelematicsSettings::DataPortAccessControlECMSelect, &TelematicsSettings::DataPortArdo1ECMSelected,
                   &TelematicsSettings::DataPortTessarinECMSelected, &TelematicsSettings::DataPortTessarinECMSelected_2,
                   &TelematicsSettings::CANGenericSelected, &TelematicsSettings::CANSAEJ1939Selected,
                   &TelematicsSettings::CANHSGMLANSelected, &TelematicsSettings::CANFordSelected,
                   &TelematicsSettings::EMailTLSSecureTurnedON, &TelematicsSettings::MQTTTLSSecureTurnedON})
      TelematicsReadC.*x = 0;
    if (!big) {
      PutBit(TelematicsReadC.DataPortAccessControlECMSelect, opt, 0);
      PutBit(TelematicsReadC.DataPortArdo1ECMSelected, opt, 1);
      PutBit(TelematicsReadC.DataPortTessarinECMSelected, opt, 2);
      PutBit(TelematicsReadC.DataPortTessarinECMSelected_2, opt, 3);
    }
    PutBit(TelematicsReadC.CANGenericSelected, opt, 8);
    PutBit(TelematicsReadC.CANSAEJ1939Selected, opt, 9);
    PutBit(TelematicsReadC.CANHSGMLANSelected, opt, 10);
    PutBit(TelematicsReadC.CANFordSelected, opt, 11);
    PutBit(TelematicsReadC.EMailTLSSecureTurnedON, opt, 12);
    PutBit(TelematicsReadC.MQTTTLSSecureTurnedON, opt, 13);
  }

  if (big) {
    PutBit(TelematicsReadC.ImpactZFaultFlag2, fault, 15);
    PutBit(TelematicsReadC.ImpactXYFaultFlag2, fault, 14);
    PutBit(TelematicsReadC.TeleMFaultON, fault, 8);
    PutBit(TelematicsReadC.WDTFaultON, fault, 7);
    PutBit(TelematicsReadC.MQTTFaultON, fault, 6);
    PutBit(TelematicsReadC.EMailFaultON, fault, 5);
    PutBit(TelematicsReadC.WiFiFaultON, fault, 4);
    PutBit(TelematicsReadC.SoftImpactZFaultON, fault, 3);
    PutBit(TelematicsReadC.SoftImpactXYFaultON, fault, 2);
    PutBit(TelematicsReadC.ImpactZFaultON, fault, 1);
    PutBit(TelematicsReadC.ImpactXYFaultON, fault, 0);
  } else {
    PutBit(TelematicsReadC.ImpactZFaultON, fault, 7);
    PutBit(TelematicsReadC.ImpactXYFaultON, fault, 6);
    PutBit(TelematicsReadC.WDTFaultON, fault, 2);
    PutBit(TelematicsReadC.CANFaultON, fault, 1);
    PutBit(TelematicsReadC.TeleMFaultON, fault, 0);
  }

  // Bytes 15-16 carry the impact flags on every module. On the BigQuill the
  // same two bytes hold the assigned vehicle ID, so its impact switches are
  // not taken from them: they keep their values.
  const auto impact = f.L(15);
  Put(TelematicsReadC.Xds2ImpactFlags, impact);
  if (!big) {
    PutBit(TelematicsReadC.Xds2ImpactXYOn, impact, 0);
    PutBit(TelematicsReadC.Xds2ImpactZOn, impact, 1);
    PutBit(TelematicsReadC.Xds2ImpactHornOn, impact, 2);
  }

  if (big) {
    Put(TelematicsReadC.AssignedVehicleID, impact);
    Put(TelematicsReadC.AssignedGroupID, f.L(17));
    Put(TelematicsReadC.EMailPortNo, f.L(19));
    if (f.Has(21, 4))
      TelematicsReadC.ServerIPXxxXxxXxxXxx = std::to_string(*f.B(24)) + "." + std::to_string(*f.B(23)) + "." +
                               std::to_string(*f.B(22)) + "." + std::to_string(*f.B(21));
    Put(TelematicsReadC.ServerPortNo, f.L(25));
    Put(TelematicsReadC.WiFiSecurity, f.L(27));
    Put(TelematicsReadC.WiFiSecurity2, f.L(29));
    Put(TelematicsReadC.Xds2ImpactXYPlaneOrientation, f.L(37));
    Put(TelematicsReadC.Xds2ImpactXYThreshold, f.L(39), Impact);
    Put(TelematicsReadC.Xds2ImpactZThreshold, f.L(41), Impact);
    Put(TelematicsReadC.Xds2ImpactZCompensation, f.L(43), ImpactSigned);
    Put(TelematicsReadC.Xds2ImpactHornOnTime10MSIncrements, f.L(45), TimeX10);
    Put(TelematicsReadC.Xds2ImpactHornOffTime10MSIncrements, f.L(47), TimeX10);
    if (auto m = f.B(49), d = f.B(50); m && d && f.L(51)) TelematicsReadC.Xds2ImpactDateOfFileEdit = DateText(*m, *d, *f.L(51));
    Put(TelematicsReadC.Xds2ImpactSoftXYThreshold, f.L(53), Impact);
    Put(TelematicsReadC.Xds2ImpactSoftZThreshold, f.L(55), Impact);
  } else {
    Put(TelematicsReadC.Xds2ImpactXYPlaneOrientation, f.L(19));
    Put(TelematicsReadC.Xds2ImpactXYThreshold, f.L(21), Impact);
    Put(TelematicsReadC.Xds2ImpactZThreshold, f.L(23), Impact);
    Put(TelematicsReadC.Xds2ImpactHornOnTime10MSIncrements, f.L(25), TimeX10);
    Put(TelematicsReadC.Xds2ImpactHornOffTime10MSIncrements, f.L(27), TimeX10);
    if (auto m = f.B(29), d = f.B(30); m && d && f.L(31)) TelematicsReadC.Xds2ImpactDateOfFileEdit = DateText(*m, *d, *f.L(31));
    Put(TelematicsReadC.Xds2ImpactZCompensation, f.L(33), ImpactSigned);
  }
  // The data-port include word stands at the same place in both layouts,
  // where PROGRAM writes it for every telematics module.
  const auto port = f.L32(69);
  const Flag include[8] = {
      &TelematicsSettings::DataPortIncludeVehcileTypeSele, &TelematicsSettings::DataPortIncludeCurrentSpeedLim,
      &TelematicsSettings::DataPortIncludeSeatSwitchSelec, &TelematicsSettings::DataPortIncludeZImpactsSelecte,
      &TelematicsSettings::DataPortIncludeXYImpactsSelect, &TelematicsSettings::DataPortIncludeLandSpeedHzSele,
      &TelematicsSettings::DataPortIncludePercentThrottle, &TelematicsSettings::DataPortIncludeHourMeterSelect};
  for (int n = 0; n < 8; ++n) PutBit(TelematicsReadC.*include[n], port, n);
}

// The structured areas' data bytes as READ received them, by step 0-2.
std::vector<uint8_t> gStructuredAreaAsRead[3];

void KeepStructuredArea(int step) {
  const int len = gRxBuf[4];
  std::vector<uint8_t>& kept = gStructuredAreaAsRead[step];
  kept.clear();
  for (int d = 0; d < len && 5 + d < kLinkBufSize; ++d) kept.push_back(gRxBuf[static_cast<size_t>(5 + d)]);
}

// Reads one area; true when the reply came back complete with the echo.
bool ReadArea(uint16_t address, uint8_t byte7) {
  gReqId = kAddrTelematics;
  gReqIdSub = 0;
  gReqCmd = Cmd_ReadBlock.cmd;
  gReqCmdSub = Cmd_ReadBlock.cmdSub;
  gReqLen = 3;
  gReqDat1 = static_cast<uint8_t>(address & 0xFF);
  gReqDat2 = static_cast<uint8_t>(address >> 8);
  gTxBuf[7] = byte7;
  Corvan_Transact(gFtHandle, gReqId, gReqIdSub, gReqCmd, gReqCmdSub, gReqLen, gReqDat1, gReqDat2, gReqOk);
  return gReqOk != 0 && gReqCmd == Cmd_ReadBlock.cmd;
}

}  // namespace

void Rx_Decode_Telem(LinkBuf& rx) { Rx_Decode_Telem2(rx); }

const std::vector<uint8_t>& Telem_StructuredAreaAsRead(int32_t address) {
  static const std::vector<uint8_t> kNone;
  for (int step = 0; step < 3; ++step)
    if (kTelemAreas[step].address == address) return gStructuredAreaAsRead[step];
  return kNone;
}

void Rx_Decode_Telem2(LinkBuf& rx) {
  for (std::vector<uint8_t>& kept : gStructuredAreaAsRead) kept.clear();
  DecodeArea0(Frame(rx));
  // Each further reply arrives in gRxBuf (the buffer READ hands in).
  const bool big = gPfTelem_BigQuill != 0;
  for (int step = 0; step < kTelemAreaSteps; ++step) {
    const TelemAreaStep& a = kTelemAreas[step];
    if (a.bigQuillOnly && !big) break;
    if (!ReadArea(big ? a.addressBig : a.address, a.byte7)) return;
    if (step < 3) KeepStructuredArea(step);
    switch (step) {
      case 0: Telem_DecodeReportArea(gRxBuf); break;
      case 1: Telem_DecodeClockArea(gRxBuf); break;
      case 2: Telem_DecodeMaintenanceArea(gRxBuf); break;
      default: DecodeTextArea(Frame(gRxBuf), kTextAreas[step - 3]); break;
    }
  }
}
