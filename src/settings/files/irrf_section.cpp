// The IR/RF receiver section: the receiver's feature flags, its standard
// settings and the embedded RF ID list (EmbeddedRfList), a TAB-separated
// table that a person can also edit by hand.
//
//   BLOCK          LINES   CONTENT
//   EOPF           8       gGen2Product and the receiver's feature flags
//   EOSTD          53      turn-off delay, the list count, IR and RF switches,
//                          zone aliases and priorities, tamper and hold times,
//                          zone-transmitter warnings, master and subordinate
//                          receivers, start-up zone
//   EO_RFID_PARAM  6 + n   the list: title, note, column heads, dashes, then
//                          one row per entry of RfMainList, sorted
//
// The list rows, as written and as read, are in rf_list_row.h. Values of
// this section are the text right after the last ':' (no blank needed).
#include <algorithm>
#include <string>

#include "foundation/text_file.h"
#include "platform/sys/message_box.h"
#include "settings/files/rf_list_row.h"
#include "settings/files/settings_file.h"
#include "settings/module_state.h"
#include "settings/settings_records.h"
#include "settings/shared_inputs.h"

namespace {

// The list count as the file carries it: written from RfMainList_Count
// (never above the list's capacity), read before the list rows it counts.
uint16_t gRfFileListCount = 0;

void ForgetListCount() { gRfFileListCount = 0; }

void TakeListCount() {
  gRfFileListCount = static_cast<uint16_t>(std::min<int32_t>(RfMainList_Count, RfList_Capacity));
}

// After the last line of the block: a start-up zone beyond the receiver's
// zones is zone 1 and goes into the single start-up zone too; the word that
// follows the start-up zone in the module's block is 0xFFFF; the zone
// transmitter's Convert check box follows the convert switch (row 25).
// The New side is COPY's: the reader writes no New field.
void TakeStartUpZone() {
  if (static_cast<int32_t>(gIrRfCur.StartUpZone) > gIrRfZoneCount) gIrRfCur.StartUpZone = 1;
  gIrRf_StartUpZone = gIrRfCur.StartUpZone;
  gIrRfCur.StartUpZoneAux = static_cast<int16_t>(0xFFFF);
  gIrRfCur.ConvertToZoneTransmitter = gIrRfCur.ONOFFSettingsConvertRecVrToR;
}

#define PF(name) ONCE(gProductFeatureFlags.name)
#define PF_LABEL(text) "Product Feature for IR/RF Receiver - " text
#define IRRF(text) "IR/RF Receiver - " text

const FileLine kIrrfFeatureLines[] = {
    {PF_LABEL("Gen 2 Product: "), "###0", W_Dword, ONCE(gGen2Product)},
    {PF_LABEL("Gen 2 Extended Data Structure No: "), "###0", W_Dword, PF(gPfIrRf_Gen2ExtendedDataStructureNo)},
    {PF_LABEL("RF Portion of IR/RF Receiver Enabled: "), "###0", W_Dword,
     PF(gPfIrRf_RFPortionOfIRRFReceiverEnabled)},
    {PF_LABEL("IRRF Receiver Converted to Zone Transmitter: "), "###0", W_Dword,
     PF(gPfIrRf_IRRFReceiverConvertedToZoneTransmitter)},
    {PF_LABEL("IRRF Transmitter, Zone Latch Capable: "), "###0", W_Dword,
     PF(gPfIrRf_IRRFTransmitterZoneLatchCapable)},
    {PF_LABEL("IRRF Receiver, CAN & Master/Slave Capable: "), "###0", W_Dword,
     PF(gPfIrRf_IRRFReceiverCANAndMasterSlaveCapable)},
    {PF_LABEL("IRRF Receiver, Vehicle to Vehicle Com ON: "), "###0", W_Dword,
     PF(gPfIrRf_IRRFReceiverVehicleToVehicleComON)},
    {PF_LABEL("IRRF Receiver, 6 Speed Capable: "), "###0", W_Dword, PF(gPfIrRf_IRRFReceiver6SpeedCapable)},
};

const FileLine kIrrfStandardLines[] = {
    {IRRF("Turn OFF Delay [S]: "), "######.000", W_Real, ONCE(gTurnOFFDelayS)},
    {IRRF("Total No. of RF Zones: "), "######", W_Word, ONCE(gRfFileListCount)},
    {IRRF("ON/OFF Settings, Enable IR Receiver: "), "###0", W_Dword, NEW_CUR(gIrRf, ONOFFSettingsEnableIRReceive)},
    {IRRF("ON/OFF Settings, Enable RF Receiver: "), "###0", W_Dword, NEW_CUR(gIrRf, ONOFFSettingsEnableRFReceive)},
    {IRRF("ON/OFF Settings, Enable Ped Alert: "), "###0", W_Dword, NEW_CUR(gIrRf, ONOFFSettingsEnablePedAlert)},
    {IRRF("ON/OFF Settings, Enable IR Tamper Protection: "), "###0", W_Dword,
     NEW_CUR(gIrRf, ONOFFSettingsEnableIRTamperP)},
    {IRRF("ON/OFF Settings, Enable Ped Alert Global Zone Selection: "), "###0", W_Dword,
     NEW_CUR(gIrRf, ONOFFSettingsEnablePedAlertG)},
    {IRRF("IR Zone1 Alias: "), "###0", W_Word, NEW_CUR(gIrRf, IRZone1Alias)},
    {IRRF("IR Zone2 Alias: "), "###0", W_Word, NEW_CUR(gIrRf, IRZone2Alias)},
    {IRRF("IR Zone3 Alias: "), "###0", W_Word, NEW_CUR(gIrRf, IRZone3Alias)},
    {IRRF("IR Zone4 Alias: "), "###0", W_Word, NEW_CUR(gIrRf, IRZone4Alias)},
    {IRRF("IR Tamper Time [min]: "), "######.000", W_Real, NEW_CUR(gIrRf, IRTamperTimeMin)},
    {IRRF("IR Tamper Zone: "), "###0", W_Word, NEW_CUR(gIrRf, IRTamperZone)},
    {IRRF("IR Hold Time [S]: "), "######.000", W_Real, NEW_CUR(gIrRf, IRHoldTimeS)},
    {IRRF("RF Number of RF Zone Transmitters: "), "###0", W_Word, NEW_CUR(gIrRf, RFNumberOfRFZoneTransmitters)},
    {IRRF("RF Receiver Gain: "), "###0", W_Word, NEW_CUR(gIrRf, RFReceiverGain)},
    {IRRF("RF Zone Hold Time [S]: "), "######.000", W_Real, NEW_CUR(gIrRf, RFZoneHoldTimeS)},
    {IRRF("RF Number of Ped Alert Transmitters: "), "###0", W_Word, NEW_CUR(gIrRf, RFNumberOfPedAlertTransmitte)},
    {IRRF("RF Ped Alert Global Zone: "), "###0", W_Word, NEW_CUR(gIrRf, RFPedAlertGlobalZone)},
    {IRRF("RF Ped ALert Hold Time [S]: "), "######.000", W_Real, NEW_CUR(gIrRf, RFPedALertHoldTimeS)},
    {IRRF("IR/RF Zone1 Priority: "), "###0", W_Word, NEW_CUR(gIrRf, Zone1Priority)},
    {IRRF("IR/RF Zone2 Priority: "), "###0", W_Word, NEW_CUR(gIrRf, Zone2Priority)},
    {IRRF("IR/RF Zone3 Priority: "), "###0", W_Word, NEW_CUR(gIrRf, Zone3Priority)},
    {IRRF("IR/RF Zone4 Priority: "), "###0", W_Word, NEW_CUR(gIrRf, Zone4Priority)},
    {IRRF("ON/OFF Settings, Convert Rec'vr to RF Transmitter: "), "###0", W_Dword,
     NEW_CUR(gIrRf, ONOFFSettingsConvertRecVrToR)},
    {IRRF("ON/OFF Settings, Transmit Confirmation ON: "), "###0", W_Dword,
     NEW_CUR(gIrRf, ONOFFSettingsTransmitConfirm)},
    {IRRF("RF Transmit Power Code: "), "###0", W_Dword, NEW_CUR(gIrRf, RFTransmitPowerCode)},
    {IRRF("RF Zone Transmitter Zone No.: "), "###0", W_Word, NEW_CUR(gIrRf, RFZoneTransmitterZoneNo)},
    {IRRF("RF Zone Transmitter Zone Latch ON: "), "###0", W_Dword, NEW_CUR(gIrRf, RFZoneTransmitterZoneLatchON)},
    {IRRF("RF Zone Transmitter Warning (A) ON: "), "###0", W_Dword, NEW_CUR(gIrRf, RFZoneTransmitterWarningAON)},
    {IRRF("RF Zone Transmitter Warning (B) ON: "), "###0", W_Dword, NEW_CUR(gIrRf, RFZoneTransmitterWarningBON)},
    {IRRF("RF Zone Transmitter Warning (A) ON Time [S]: "), "###0.00", W_Real,
     NEW_CUR(gIrRf, RFZoneTransmitterWarningAONT)},
    {IRRF("RF Zone Transmitter Warning (A) OFF Time [S]: "), "###0.00", W_Real,
     NEW_CUR(gIrRf, RFZoneTransmitterWarningAOFF)},
    {IRRF("RF Zone Transmitter Warning (A) No. of Pulses: "), "###0", W_Dword,
     NEW_CUR(gIrRf, RFZoneTransmitterWarningANoO)},
    {IRRF("RF Zone Transmitter Warning (B) ON Time [S]: "), "###0.00", W_Real,
     NEW_CUR(gIrRf, RFZoneTransmitterWarningBONT)},
    {IRRF("RF Zone Transmitter Warning (B) OFF Time [S]: "), "###0.00", W_Real,
     NEW_CUR(gIrRf, RFZoneTransmitterWarningBOFF)},
    {IRRF("RF Zone Transmitter Warning (B) No. of Pulses: "), "###0", W_Dword,
     NEW_CUR(gIrRf, RFZoneTransmitterWarningBNoO)},
    {IRRF("RF Zone Transmitter Warning (A) PWM ON: "), "###0", W_Dword, NEW_CUR(gIrRf, RFZoneTransmitterWarningAPWM)},
    {IRRF("RF Zone Transmitter Ack Transmit Power 1 - 4 : "), "###0", W_Dword,
     NEW_CUR(gIrRf, RFZoneTransmitterAckTransmit)},
    {IRRF("RF Zone Transmitter Warning (A) PWM Frequency (Time Period) : "), "######0", W_Dword,
     NEW_CUR(gIrRf, RFZoneTransmitterWarningAPWM_2)},
    {IRRF("RF Zone Receiver, CAN (Master/Slave) ON: "), "###0", W_Dword,
     NEW_CUR(gIrRf, RFZoneReceiverCANMasterSlave)},
    {IRRF("RF Zone Receiver, Master ON: "), "###0", W_Dword, NEW_CUR(gIrRf, RFZoneReceiverMasterON)},
    {IRRF("RF Zone Receiver, Master ID Number: "), "###0", W_Dword, NEW_CUR(gIrRf, RFZoneReceiverMasterIDNumber)},
    {IRRF("RF Zone Receiver, Total Number of Slaves: "), "###0", W_Dword,
     NEW_CUR(gIrRf, RFZoneReceiverTotalNumberOfS)},
    {IRRF("RF Zone Receiver, Slave ON: "), "###0", W_Dword, NEW_CUR(gIrRf, RFZoneReceiverSlaveON)},
    {IRRF("RF Zone Receiver, Slave ID Number: "), "###0", W_Dword, NEW_CUR(gIrRf, RFZoneReceiverSlaveIDNumber)},
    {IRRF("RF Zone Receiver, CAN Faults: "), "###0", W_Word, NEW_CUR(gIrRf, RFZoneReceiverCANFaults)},
    {IRRF("RF Zone Receiver, Vehicle to Vehicle Com ON: "), "###0", W_Dword,
     NEW_CUR(gIrRf, RFZoneReceiverVehicleToVehic)},
    {IRRF("IR Zone5 Alias: "), "###0", W_Word, NEW_CUR(gIrRf, IRZone5Alias)},
    {IRRF("IR Zone6 Alias: "), "###0", W_Word, NEW_CUR(gIrRf, IRZone6Alias)},
    {IRRF("IR/RF Zone5 Priority: "), "###0", W_Word, NEW_CUR(gIrRf, Zone5Priority)},
    {IRRF("IR/RF Zone6 Priority: "), "###0", W_Word, NEW_CUR(gIrRf, Zone6Priority)},
    {IRRF("IR/RF StartUp Zone: "), "###0", W_Word, gIrRf_StartUpZone, gIrRfCur.StartUpZone, nullptr,
     TakeStartUpZone},
};

// ---- The embedded RF ID list ----

constexpr int kListTitleIndent = 50;
constexpr const char* kListTitle = "RF RECEIVER ID MAIN LIST";
constexpr const char* kListNote = "NOTE for manual entry: There HAS TO BE A 'TAB' between each column";
constexpr const char* kListHeads[] = {"  RFID No.   ", " ZONE NO. ", " ZONE/PED ", " TRANSITION ",
                                      "     SITE CODE      ", " DEVICE LOCATION DESCRIPTION  "};
constexpr size_t kListDashes[] = {13, 10, 10, 12, 20, 30};

void SortList() { RfIdList_Sort(RfMainList, gRfFileListCount); }

void WriteList(int fileNo) {
  TextFile_WriteLine(fileNo, std::string(kListTitleIndent, ' ') + kListTitle);
  TextFile_WriteLine(fileNo, " ");
  TextFile_WriteLine(fileNo, kListNote);
  TextFile_WriteLine(fileNo, " ");
  std::string heads, dashes;
  for (size_t c = 0; c < 6; ++c) {
    if (c > 0) {
      heads += '\t';
      dashes += '\t';
    }
    heads += kListHeads[c];
    dashes += std::string(kListDashes[c], '-');
  }
  TextFile_WriteLine(fileNo, heads);
  TextFile_WriteLine(fileNo, dashes);
  std::string row;
  for (int i = 1; i <= gRfFileListCount; ++i) {
    RfListRow_Print(row, RfMainList[static_cast<size_t>(i)]);
    TextFile_WriteLine(fileNo, row);
  }
}

void ReadList(SectionReader& r) {
  // The current line is the list's title; four more head lines follow.
  for (int head = 2; head <= 6; ++head) {
    r.Next();
    if (r.Is(BlockMarker_EO_RFID_PARAM)) return;
  }
  const int32_t want = std::min<int32_t>(gRfFileListCount, RfList_Capacity);
  if (gRfFileListCount > RfList_Capacity) {
    Msg_Box("The RF ID list of this file holds " + std::to_string(gRfFileListCount) + " entries; only the first " +
                std::to_string(RfList_Capacity) + " were read ",
            " ", MsgBox_Ok | MsgBox_IconExclamation);
  }
  int32_t got = 0;
  // A row as the writer printed it tells its length by its columns: it is
  // taken from the text ahead without a search for its line's end.
  for (std::string_view ahead = r.Unread(); got < want;) {
    if (const size_t length = RfListRow_TakePrinted(ahead, RfEcmList[static_cast<size_t>(got + 1)])) {
      ahead = r.NextOfLength(length);
      ++got;
      if (ahead.empty()) break;  // the end of the file
      continue;
    }
    r.Next();
    ahead = r.Unread();
    // A list whose marker is lost never takes rows from a later section.
    if (r.Is(BlockMarker_EO_RFID_PARAM) || r.Is(BlockMarker_EOS)) break;
    RfIdRec e;
    if (RfListRow_Read(r.Line(), e)) RfEcmList[static_cast<size_t>(++got)] = e;
    if (r.AtEof()) break;
  }
  // The count says how many entries the list holds now, not what the file claimed.
  RfEcmList_Count = static_cast<uint16_t>(got);
}

const FileBlock kIrrfBlocks[] = {
    {BlockMarker_EOPF, kIrrfFeatureLines},
    {BlockMarker_EOSTD, kIrrfStandardLines, nullptr, TakeListCount, ForgetListCount},
    {BlockMarker_EO_RFID_PARAM, {}, nullptr, SortList, nullptr, WriteList, ReadList},
};

}  // namespace

const SettingsSection kIrRfReceiverSection = {
    "IR/RF Receiver Section", 33, 2, kProductBitIrRf, ValueRule_AfterColon, TitleAtEnd_OldFormat, kIrrfBlocks,
};

void SettingsFile_WriteIrRfReceiver(int fileNo) { SettingsSection_Write(fileNo, kIrRfReceiverSection); }

bool SettingsFile_ReadIrRfReceiver(int& fileNo) { return SettingsSection_Read(fileNo, kIrRfReceiverSection); }

// The macros stay in this file (the libraries compile as unity files).
#undef PF
#undef PF_LABEL
#undef IRRF
