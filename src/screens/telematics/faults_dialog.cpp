// The "Faults" dialog (faults_dialog.h).
#include "screens/telematics/faults_dialog.h"

#include <iterator>
#include <string>

#include "foundation/format_mask.h"
#include "link/corvan_commands.h"
#include "link/module_identity.h"
#include "platform/sys/message_box.h"
#include "screens/datalog/datalog_graph.h"
#include "screens/datalog/log_channels.h"
#include "screens/datalog/log_store.h"
#include "screens/speed_tuning/etc_faults.h"
#include "screens/telematics/telem_dialog.h"
#include "settings/access_settings.h"
#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/irrf_settings.h"
#include "settings/module_state.h"
#include "settings/telematics_settings.h"

// ReadLog sizes this anew once the first reply has passed its checks, with zeros throughout. A
// read that fails later therefore leaves the words received so far, followed by zeros. FillSamples
// takes the graph's samples from it.
std::vector<uint16_t> FaultLogWords;

namespace {

using FaultsT = TelematicsSettings;
// Distance from the New column, whose x values the tables give, to the Current one: 310 - 300 =
// 10, as in the pair {10, 310} of the frame.
constexpr int kFaultsDx = 300;
constexpr const char* kCan2Caption = "CAN 2 Fault";
// Opening text of the CAN 1 source labels. FaultsOpen replaces it for receivers with CAN and for
// both extended-structure kinds; other modules keep it.
constexpr const char* kAllIds = "(ID = 2, 3, 4, 5, 6, 7, 8)";

const TelemFrame kFaultsFrame = {"Faults", 520, 345, 220, 1534, {1541, 1542, 1543, 1544}, 1503, "Faults", 14,
                           {1537, 1538}, {10, 310}, 200, IDC_FLT_Exit, 315};

// clang-format off
const TwinControl kFaultsTwins[] = {
  {IDC_FLT_CurAppsAccuracy, IDC_FLT_NewAppsAccuracy, Twin_Check, "APPS Accuracy Fault", 320, 50, 120, 10},
  {IDC_FLT_CurApps1, IDC_FLT_NewApps1, Twin_Check, "APPS1 Fault", 320, 65, 120, 10},
  {IDC_FLT_CurApps2, IDC_FLT_NewApps2, Twin_Check, "APPS2 Fault", 320, 80, 120, 10},
  {IDC_FLT_CurApps1And2, IDC_FLT_NewApps1And2, Twin_Check, "APPS 1 and 2 Fault", 320, 95, 120, 10},
  {IDC_FLT_CurMqtt, IDC_FLT_NewMqtt, Twin_Check, "MQTT Fault", 320, 120, 120, 10},
  {IDC_FLT_CurEMail, IDC_FLT_NewEMail, Twin_Check, "E-Mail Fault", 320, 135, 120, 10},
  {IDC_FLT_CurWiFi, IDC_FLT_NewWiFi, Twin_Check, "WiFi Fault", 320, 150, 120, 10},
  {IDC_FLT_CurImpactXY, IDC_FLT_NewImpactXY, Twin_Check, "Impact X-Y Fault", 320, 180, 120, 10},
  {IDC_FLT_CurImpactZ, IDC_FLT_NewImpactZ, Twin_Check, "Impact Z Fault", 320, 195, 120, 10},
  {IDC_FLT_CurSoftImpactXY, IDC_FLT_NewSoftImpactXY, Twin_Check, "Soft Impact X-Y Fault", 320, 210, 120, 10},
  {IDC_FLT_CurSoftImpactZ, IDC_FLT_NewSoftImpactZ, Twin_Check, "Soft Impact Z Fault", 320, 225, 120, 10},
  {IDC_FLT_CurCan1, IDC_FLT_NewCan1, Twin_Check, "CAN 1 (ozCAN)  Fault", 320, 265, 94, 10},
  // The CAN 2 caption grows with the pedal faults (its box starts 6 units
  // left of the others, so that "CAN 2 Fault - CAN Apps Init Fault, CAN Apps
  // Fault" ends inside the frame); the CAN 1 source label takes two lines
  // from just above its row.
  {IDC_FLT_CurCan2, IDC_FLT_NewCan2, Twin_Check, kCan2Caption, 314, 280, 195, 10},
  {IDC_FLT_CurCan1Source, IDC_FLT_NewCan1Source, Twin_Label, kAllIds, 415, 254, 95, 24},
  {1536, 1540, Twin_Heading, "Fault Codes", 310, 30, 200, 10},
  {1535, 1539, Twin_Frame, "", 310, 30, 200, 280},
};
const PageControl kFaultsExtra[] = {
  {IDC_FLT_GetLog, UiKind_Button, kPageS_Button, "Get Fault Log", 225, 160, 69, 20, 2},
  {1515, UiKind_Label, 0, "NOTE: Clear Faults by un-checking items under \"New Settings\"", 310, 315, 200, 22, 1,
   PageColors_Page},
  {IDC_FLT_ReFlash, UiKind_CheckBox, UiS_TabStop, "Initiate ReFlash Mode", 10, 325, 90, 10, 1, PageColors_Page},
};
// clang-format on

// The fault rows, in the order of the table above.
struct Row {
  int Cur, New;
  int32_t FaultsT::*Flag;
};
// The order carries meaning for FaultsOnCommand and FaultsOpen: the four APPS rows come first,
// counted by kAppsRows, and the two CAN rows come last, as their clicks need handlers of their
// own. Insert a new plain row between these groups.
const Row kRows[] = {
    {IDC_FLT_CurAppsAccuracy, IDC_FLT_NewAppsAccuracy, &FaultsT::AppsAccuracyFaultON},
    {IDC_FLT_CurApps1, IDC_FLT_NewApps1, &FaultsT::Apps1FaultON},
    {IDC_FLT_CurApps2, IDC_FLT_NewApps2, &FaultsT::Apps2FaultON},
    {IDC_FLT_CurApps1And2, IDC_FLT_NewApps1And2, &FaultsT::Apps1And2FaultON},
    {IDC_FLT_CurMqtt, IDC_FLT_NewMqtt, &FaultsT::MQTTFaultON},
    {IDC_FLT_CurEMail, IDC_FLT_NewEMail, &FaultsT::EMailFaultON},
    {IDC_FLT_CurWiFi, IDC_FLT_NewWiFi, &FaultsT::WiFiFaultON},
    {IDC_FLT_CurImpactXY, IDC_FLT_NewImpactXY, &FaultsT::ImpactXYFaultON},
    {IDC_FLT_CurImpactZ, IDC_FLT_NewImpactZ, &FaultsT::ImpactZFaultON},
    {IDC_FLT_CurSoftImpactXY, IDC_FLT_NewSoftImpactXY, &FaultsT::SoftImpactXYFaultON},
    {IDC_FLT_CurSoftImpactZ, IDC_FLT_NewSoftImpactZ, &FaultsT::SoftImpactZFaultON},
    {IDC_FLT_CurCan1, IDC_FLT_NewCan1, &FaultsT::CAN1FaultON},
    {IDC_FLT_CurCan2, IDC_FLT_NewCan2, &FaultsT::CAN2FaultON},
};
constexpr size_t kAppsRows = 4;

int32_t Bit(uint32_t word, int bit) { return static_cast<int32_t>((word >> bit) & 1u); }
// Brings a flag to 0 or 1, because a settings flag counts as set with any nonzero value.
int32_t On(int32_t v) { return v != 0 ? 1 : 0; }

// ---- The module kind ----

bool ReceiverKind() { return gPfIrRf_Gen2ExtendedDataStructureNo != 0; }
bool SecondStructure() { return gPfArdo_ExtendedDataStructureFlag == 2; }
// A first-generation fault word whose flags come from gArdo_Faults and go
// back into it.
bool FirstGenWord() {
  return gPfArdo_ExtendedDataStructureFlag == 1 || gPfTess_ElectricDeClutch != 0 ||
         gPfSd_ShutDownForForkLiftIdleCtrlAndShutDown != 0;
}
// Decides whether the CAN 2 row applies to a module of the second structure, and whether
// un-checking it also clears the pedal fault flags.
bool Can2Apps() {
  return gPfArdo_CANBasedApps != 0 || gPfArdo_T6Truck != 0 || gPfArdo_ChassisCANOnCAN2Periph != 0 ||
         gPfArdo_PWMApps != 0;
}
// Tells whether bit 5 of the fault word is the CAN 2 fault. FaultsOpen and Close both ask it, so
// the bit is written back under the same condition as it was read.
bool WordHasCan2() {
  return gPfSd_CANCapabilityFlag != 0 || gPfArdo_DuneValeSAEJ1939CAN != 0 || gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF != 0;
}

// ---- Label texts ----

std::string ReceiverList(uint16_t w) {
  // Bits 2 to 8 of the word stand for receiver IDs 2 to 8. For 0x0C, bits 2 and 3 are set and the
  // result is "(ID = 2, 3)"; a word of 0 gives a blank label.
  if (w == 0) return " ";
  std::string s = "(ID = ";
  for (int i = 2; i <= 8; ++i)
    if (Bit(w, i)) s += std::to_string(i) + ", ";
  // The opening "(ID = " has 6 characters, so a longer string ends in ", ", which is cut off.
  // Without the test, a word with none of bits 2 to 8 set would lose part of the opening itself.
  if (s.size() > 6) s.resize(s.size() - 2);
  return s + ")";
}

std::string Can1Source(const ArdoSettings& a) {
  const bool b = a.Xds2CAN1BigQuillFault != 0, z = a.Xds2CAN1QuillZoneFault != 0;
  const int32_t n = a.Xds2CAN1QuillZoneSlaveNoWFault;
  // A number outside 2 to 8 names no slave, and the label then says just "QuillZone".
  const bool slave = n >= 2 && n <= 8;
  if (b && z) return slave ? " - BigQuill, QuillZone Slave " + std::to_string(n) : " - BigQuill, QuillZone";
  if (b) return " - BigQuill";
  if (z) return slave ? " - QuillZone Slave " + std::to_string(n) : " - QuillZone";
  return " ";
}

// The caption follows the pedal type. T6, chassis-CAN and PWM modules add " - Chassis CAN" while
// the CAN 2 flag is set; the others name the init fault, the pedal fault or both from the settings
// in a, whatever the CAN 2 flag says.
std::string Can2Caption(const FaultsT& t, const ArdoSettings& a) {
  std::string c = kCan2Caption;
  if (gPfArdo_T6Truck != 0 || gPfArdo_ChassisCANOnCAN2Periph != 0 || gPfArdo_PWMApps != 0) {
    if (t.CAN2FaultON != 0) c += " - Chassis CAN";
    return c;
  }
  const bool init = a.Xds2CANAppsCANAppsInitFault != 0, apps = a.Xds2CANAppsCANAppsFault != 0;
  if (init || apps) c += " - ";
  if (init) c += "CAN Apps Init Fault";
  if (init && apps) c += ", CAN Apps Fault";
  else if (apps) c += "CAN Apps Fault";
  return c;
}

// ---- Opening and closing ----

void EnableRows(UiHandle dlg, size_t from, size_t to, bool on) {
  for (size_t r = from; r < to; ++r) {
    Ui_Enable(dlg, kRows[r].Cur, on);
    Ui_Enable(dlg, kRows[r].New, on);
  }
}
// Finds the row by its settings member instead of its position, so callers do not depend on the
// table order.
void EnableRow(UiHandle dlg, int32_t FaultsT::*flag, bool on) {
  for (const Row& r : kRows)
    if (r.Flag == flag) {
      Ui_Enable(dlg, r.Cur, on);
      Ui_Enable(dlg, r.New, on);
    }
}

// The first matching kind decides, in the order receiver, second structure, first generation; a
// module matching none keeps its rows enabled and its records untouched. Where the faults live
// outside the telematics record, the branch copies them into gTelemCur and gTelemNew first, since
// the boxes are set from those two at the end.
void FaultsOpen(UiHandle dlg) {
  if (ReceiverKind()) {
    EnableRows(dlg, 0, std::size(kRows), false);
    const bool can = gPfIrRf_IRRFReceiverCANAndMasterSlaveCapable != 0;
    EnableRow(dlg, &FaultsT::CAN1FaultON, can);
    Ui_Enable(dlg, IDC_FLT_CurCan1Source, can);
    Ui_Enable(dlg, IDC_FLT_NewCan1Source, can);
    if (can) {
      // The flag takes the whole receiver word, not 0 or 1. Any nonzero word checks the box, and
      // the label below lists the IDs from the same word.
      gTelemCur.CAN1FaultON = gIrRfCur.RFZoneReceiverCANFaults;
      gTelemNew.CAN1FaultON = gIrRfNew.RFZoneReceiverCANFaults;
      Ui_SetText(dlg, IDC_FLT_CurCan1Source, ReceiverList(gIrRfCur.RFZoneReceiverCANFaults));
      Ui_SetText(dlg, IDC_FLT_NewCan1Source, ReceiverList(gIrRfNew.RFZoneReceiverCANFaults));
    }
  } else if (SecondStructure()) {
    // CAN 2 is greyed along with the link rows here and enabled again below if the module has a
    // pedal type that uses it.
    for (auto flag : {&FaultsT::CAN2FaultON, &FaultsT::MQTTFaultON, &FaultsT::EMailFaultON, &FaultsT::WiFiFaultON}) EnableRow(dlg, flag, false);
    Ui_SetText(dlg, IDC_FLT_CurCan1Source, Can1Source(gArdoCur));
    Ui_SetText(dlg, IDC_FLT_NewCan1Source, Can1Source(gArdoNew));
    if (Can2Apps()) {
      EnableRow(dlg, &FaultsT::CAN2FaultON, true);
      Ui_SetText(dlg, IDC_FLT_CurCan2, Can2Caption(gTelemCur, gArdoCur));
      Ui_SetText(dlg, IDC_FLT_NewCan2, Can2Caption(gTelemNew, gArdoNew));
    }
  } else if (gPfArdo_ExtendedDataStructureFlag >= 1 || FirstGenWord()) {
    // Everything after the APPS rows is greyed first; the options below then bring back CAN 2 and
    // the impact rows one by one.
    EnableRows(dlg, kAppsRows, std::size(kRows), false);
    Ui_SetText(dlg, IDC_FLT_CurCan1Source, " ");
    Ui_SetText(dlg, IDC_FLT_NewCan1Source, " ");
    if (FirstGenWord()) {
      const uint16_t w = gArdo_Faults;
      // There is a single fault word for both columns, so they open alike. A word of 0x09, for
      // example, checks APPS Accuracy (bit 3) and APPS2 (bit 0) in both.
      for (FaultsT* t : {&gTelemNew, &gTelemCur}) {
        t->AppsAccuracyFaultON = Bit(w, 3);
        t->Apps1And2FaultON = Bit(w, 2);
        t->Apps1FaultON = Bit(w, 1);
        t->Apps2FaultON = Bit(w, 0);
      }
      if (WordHasCan2()) {
        // The throttle diagnostics' flag is loaded along with the two columns, so it matches the
        // box before the user touches it.
        gTelemNew.CAN2FaultON = gTelemCur.CAN2FaultON = gEtcFaultFlags.Can = Bit(w, 5);
        EnableRow(dlg, &FaultsT::CAN2FaultON, true);
      }
      if (gPfAcc_ImpactSensorEnabled != 0) {
        // Both columns take the impact bits from the New access record, the one that Close writes
        // back to.
        const uint16_t a = gAccNew.AccessFaults;
        gTelemNew.ImpactXYFaultON = gTelemCur.ImpactXYFaultON = gEtcFaultFlags.ImpactXY = Bit(a, 0);
        gTelemNew.ImpactZFaultON = gTelemCur.ImpactZFaultON = gEtcFaultFlags.ImpactZ = Bit(a, 1);
        EnableRow(dlg, &FaultsT::ImpactXYFaultON, true);
        EnableRow(dlg, &FaultsT::ImpactZFaultON, true);
      }
    }
  }
  // Must stay after the branches above, which may have just loaded the flags shown here.
  for (const Row& r : kRows) {
    Ui_SetCheck(dlg, r.Cur, gTelemCur.*r.Flag != 0);
    Ui_SetCheck(dlg, r.New, gTelemNew.*r.Flag != 0);
  }
  Ui_SetCheck(dlg, IDC_FLT_ReFlash, gTelem_InitiateReFlashMode != 0);
}

// Sets or clears one bit and leaves the others as they are. The shift and the complement work on a
// wider unsigned type, hence the cast back to 16 bits.
void SetBit(uint16_t& w, int bit, int32_t on) {
  w = static_cast<uint16_t>(on != 0 ? w | 1u << bit : w & ~(1u << bit));
}

// A first-generation fault word takes the New flags back, with its summary
// bit and the throttle diagnostics' flags, once the user has changed a
// switch: closed as it opened, the words stay as the module holds them.
void Close() {
  if (!FirstGenWord() || !EtcFault_Moved()) return;
  const FaultsT& t = gTelemNew;
  EtcFaultFlags& e = gEtcFaultFlags;
  // Works on a copy of the word, so bits that have no row in this dialog keep their values, and
  // the global is replaced once at the end.
  uint16_t w = gArdo_Faults;
  e.AppsAccuracy = On(t.AppsAccuracyFaultON);
  e.Apps1And2 = On(t.Apps1And2FaultON);
  e.Apps1 = On(t.Apps1FaultON);
  e.Apps2 = On(t.Apps2FaultON);
  SetBit(w, 3, e.AppsAccuracy);
  SetBit(w, 2, e.Apps1And2);
  SetBit(w, 1, e.Apps1);
  SetBit(w, 0, e.Apps2);
  // Must follow the four calls above, as it sums up their result. If the word was 0x0108 and APPS
  // Accuracy was un-checked, bit 3 is already gone, the low four bits are 0 and bit 8 is cleared
  // too.
  SetBit(w, 8, (w & 0x0F) != 0);
  if (WordHasCan2()) {
    e.Can = On(t.CAN2FaultON);
    SetBit(w, 5, e.Can);
  }
  gArdo_Faults = w;
  if (gPfAcc_ImpactSensorEnabled != 0) {
    e.ImpactXY = On(t.ImpactXYFaultON);
    e.ImpactZ = On(t.ImpactZFaultON);
    SetBit(gAccNew.AccessFaults, 0, e.ImpactXY);
    SetBit(gAccNew.AccessFaults, 1, e.ImpactZ);
  }
}

// ---- The CAN rows ----

void Can1Clicked(UiHandle dlg, int32_t on) {
  ArdoSettings& a = gArdoNew;
  // A module of the second structure keeps the fault's source beside its flag, so the two are
  // changed together and the New label is rebuilt.
  if (SecondStructure()) {
    gTelemNew.CAN1FaultON = on;
    std::string label = " ";
    if (on != 0) {
      const int32_t n = a.Xds2CAN1QuillZoneSlaveNoWFault;
      if (a.Xds2CAN1BigQuillFault != 0) label = " - BigQuill";
      else if (a.Xds2CAN1QuillZoneFault != 0 && n >= 2 && n <= 8) label = " - Rd1 Recvr Subord. " + std::to_string(n);
      else if (a.Xds2CAN1QuillZoneFault != 0) label = " - Rd1 Recvr";
      else {
        // Checked with no source on record: the BigQuill is entered as the source, so that the
        // label and the settings agree.
        label = " - BigQuill";
        a.Xds2CAN1BigQuillFault = 1;
      }
    } else {
      // Un-checking clears the sources as well as the flag; otherwise a source would outlive its
      // fault.
      a.Xds2CAN1BigQuillFault = a.Xds2CAN1QuillZoneFault = a.Xds2CAN1QuillZoneSlaveNoWFault = 0;
    }
    Ui_SetText(dlg, IDC_FLT_NewCan1Source, label);
  } else if (ReceiverKind()) {
    // On a receiver a click counts only when it un-checks the box. It then clears the flag and the
    // whole word, and so the faults of every listed ID at once; checking the box stores nothing,
    // as it could not say which ID is meant.
    if (gPfIrRf_IRRFReceiverCANAndMasterSlaveCapable != 0 && on == 0) {
      Ui_SetText(dlg, IDC_FLT_NewCan1Source, " ");
      gTelemNew.CAN1FaultON = 0;
      gIrRfNew.RFZoneReceiverCANFaults = 0;
    }
  } else {
    gTelemNew.CAN1FaultON = on;
  }
}

void Can2Clicked(UiHandle dlg, int32_t on) {
  gTelemNew.CAN2FaultON = on;
  // The pedal faults are the detail behind the CAN 2 flag and go with it, and the caption shrinks
  // back to its plain form. Checking the box again does not bring them back.
  if (on == 0 && Can2Apps()) {
    gArdoNew.Xds2CANAppsCANAppsFault = gArdoNew.Xds2CANAppsCANAppsInitFault = 0;
    Ui_SetText(dlg, IDC_FLT_NewCan2, kCan2Caption);
  }
}

// ---- The faults log ----

void Tell(const std::string& text) { Msg_Box(text, " ", MsgBox_Ok | MsgBox_IconInformation); }

bool RequestLog(int offset, uint8_t units) {
  // The unit count goes straight into the transmit buffer and has to be there before the request
  // is sent. The offset travels as two bytes: 416 is 0x01A0, sent as 0x01 and 0xA0.
  gTxBuf[7] = units;
  return Corvan_Request(kAddrArdo, Cmd_ReadFaultLog, 3, static_cast<uint8_t>(offset >> 8),
                        static_cast<uint8_t>(offset));
}
// The log bytes of the last reply.
int ReplyLogBytes() { return gReqLen >= 2 ? gReqLen - 2 : 0; }

// Appends the reply's words to the log (at next, never past its end) and
// counts them off r when counting; false when r reached 0 (the log is
// complete).
bool AppendWords(size_t& next, int& r, bool counting) {
  // Log bytes start at gRxBuf[7], after two leading data bytes that are not part of the log; in
  // the first reply these hold its size. Word 1 is thus bytes 7 and 8, high byte first.
  for (int i = 1; i <= ReplyLogBytes() / 2; ++i) {
    const uint16_t w = static_cast<uint16_t>(gRxBuf[5 + 2 * i] << 8 | gRxBuf[6 + 2 * i]);
    if (next < FaultLogWords.size()) FaultLogWords[next++] = w;
    // Each word takes 2 bytes off r. Callers that lower r themselves pass false, or the bytes
    // would be counted twice.
    if (counting && (r -= 2) <= 0) return false;
  }
  return true;
}

// The words of the log into LogSamples: channel c of sample s is entry
// (s - 1) * 9 + c.
void FillSamples() {
  for (int32_t s = 1; s <= LogSampleCount; ++s)
    for (int c = 1; c <= kLogChannels; ++c) {
      // Sample 2, channel 5 is entry (2 - 1) * 9 + 5 = 14. The sum starts at 1, which is why entry
      // 0 of the log stays unused.
      const size_t at = static_cast<size_t>((s - 1) * kLogChannels + c);
      LogSamples(s, c) = at < FaultLogWords.size() ? FaultLogWords[at] : 0;
    }
}
void AtLeast10(int c) {
  for (int32_t s = 1; s <= LogSampleCount; ++s)
    if (LogSamples(s, c) < 10) LogSamples(s, c) = 10;
}
// The speed period of a speed-control log: below 10 counts it is 10, but in
// the last 4 % a 0 means no signal (0xFFFF) and any other low value keeps
// the sample before.
void FixSpeedPeriod() {
  // Starts from the first sample, so the tail has a value to fall back on.
  uint16_t held = LogSamples(1, 5);
  for (int32_t s = 1; s <= LogSampleCount; ++s) {
    uint16_t& v = LogSamples(s, 5);
    // With 200 samples the limit is 192: samples 1 to 191 are raised to 10, and samples 192 to 200
    // follow the tail rule.
    if (s < 0.96 * LogSampleCount) {
      if (v < 10) v = 10;
    } else if (v < 10) {
      v = v == 0 ? 0xFFFF : held;
    }
    // Holds the corrected value, not the one received, so a run of low values in the tail repeats
    // the last good period. After a 0 it holds 0xFFFF, and a following 5 becomes 0xFFFF as well.
    held = v;
  }
}

void ShowGraph(UiHandle dlg, int product, Real maxX, std::initializer_list<int32_t*> channels,
               int32_t (*screen)(UiHandle)) {
  // The kind option is set only while the graph screen runs and is taken back when it returns. The
  // channel selections made here stay set.
  gLogKindOpt[static_cast<size_t>(product)] = 1;
  gLogMaxX = maxX;
  for (int32_t* f : channels) *f = 1;
  screen(dlg);
  gLogKindOpt[static_cast<size_t>(product)] = 0;
}

void ShowLog(UiHandle dlg, int n) {
  // A sample is 9 words, or 18 bytes, and there are 100 a second, so this is the length in
  // seconds. For n = 3600 that is 200 samples and 2.0 seconds. The real division keeps a trailing
  // part of a sample, which the integer count below drops.
  const Real d = static_cast<Real>(n) / 18 / 100;
  LogDuration[kLogTessarin] = LogDuration[kLogArdo] = LogDuration[kLogShutDown] = d;
  gLogSampleCountReal = d;
  LogSampleCount = n / 18;
  // The sample table must have its size before FillSamples and the corrections write to it.
  LogSamples.Dim(LogSampleCount);
  gLogReceivedCount = LogSampleCount;
  gLogPartial = 0;
  gLogFileKind.fill(0);
  const bool speedControl = (gProducts & 0x04) != 0, shiftLock = (gProducts & 0x02) != 0;
  if (speedControl) {
    FillSamples();
    if (gPfSd_CANCapabilityFlag == 0) FixSpeedPeriod();
    if (gPfIdle_IdleCtrlHasRPMCapableIdleUp != 0 || gPfSd_CANCapabilityFlag != 0) AtLeast10(8);
    if (gPfSd_CANCapabilityFlag != 0)
      ShowGraph(dlg, kLogShutDown, LogDuration[kLogShutDown], {&gLogSelSd_Apps1In, &gLogSelSd_SpeedHz},
                DataLogGraph_Shutdown_Screen);
    else
      ShowGraph(dlg, kLogArdo, gLogSampleCountReal, {&gLogSelArdo_Apps1In, &gLogSelArdo_Apps2In, &gLogSelArdo_SpeedHz},
                DataLogGraph_Ardo_Screen);
  }
  if (shiftLock) {
    // Filled again from the log words, because a product with both bits set has just had its
    // samples altered for the speed-control graph.
    FillSamples();
    AtLeast10(5);
    if (gPfIdle_IdleCtrlHasRPMCapableIdleUp != 0) AtLeast10(8);
    ShowGraph(dlg, kLogTessarin, LogDuration[kLogTessarin], {&gLogSelTess_Apps1In, &gLogSelTess_SpeedHz},
              DataLogGraph_Tessarin_Screen);
  }
  if (!speedControl && !shiftLock)
    Tell("Please load Settings from ECM by Clicking the 'Read' Button on the Main Screen. Then Retreive Faults Log ");
}

void ReadLog(UiHandle dlg) {
  if (!RequestLog(0, 1)) return;
  uint8_t idSub = gReqIdSub;
  gExtDataStructNo = ExtDataStructNo_FromIdSub(idSub);
  const int n = gRxBuf[5] << 8 | gRxBuf[6];
  if (gExtDataStructNo < 1 || n == 0) return Tell(kFaultLogUnsupported);
  // A first reply with less than its full 32 log bytes is taken as an empty log, and nothing more
  // is requested.
  if (ReplyLogBytes() < 32)
    return Tell("No Valid Data is Availble/No Data has been Stored.   " + Format_Mask(n, "###,###"));
  const int half = n / 2;
  // For n = 35, half is 17 and odd, so 17.5 becomes 18; for n = 33, half is 16 and 16.5 becomes
  // 16.
  const size_t words = static_cast<size_t>(n % 2 == 0 || half % 2 == 0 ? half : half + 1);  // n / 2, halves to even
  FaultLogWords.assign(words + 1, 0);
  size_t next = 1;
  // The first reply already brought 32 bytes, so both the remainder and the next offset start
  // there.
  int r = n - 32, offset = 32;
  AppendWords(next, r, false);
  // units covers the whole remainder, rounded up, and each block uses 3 of them. For n = 3600, r
  // is 3568: 112 units and 37 blocks. The blocks take 111 units and 3552 bytes, leaving one
  // request of 32 for the last 16 bytes.
  int units = r > 0 ? (r + 31) / 32 : 0, blocks = r > 0 ? r / 96 : 0;
  // A reply that brings fewer bytes than are still due for it fails the read.
  auto fetch = [&](uint8_t asked) {
    // The last request may ask for more than the log still holds, so the reply is measured against
    // the smaller of the two: 16 bytes are enough when r is 16.
    if (RequestLog(offset, asked) && ReplyLogBytes() >= std::min(r, 32 * asked)) return true;
    Tell(kFaultLogNotReceived);
    return false;
  };
  // Offset, units and r advance together after a block is stored, so fetch checks the reply
  // against what was due before it.
  for (; blocks > 0; --blocks, units -= 3, r -= 96, offset += 96) {
    if (!fetch(3)) return;
    AppendWords(next, r, false);
  }
  for (; units > 0; --units, offset += 32) {
    if (!fetch(1)) return;
    // Here AppendWords lowers r itself and ends the loop when the log is complete.
    if (!AppendWords(next, r, true)) break;
  }
  ShowLog(dlg, n);
}

void FaultsOnCommand(UiHandle dlg, const UiEvent& ev) {
  const int32_t on = Ui_GetCheck(dlg, ev.id) ? 1 : 0;
  for (size_t r = 0; r < kAppsRows; ++r)
    if (ev.id == kRows[r].New) {
      gTelemNew.*kRows[r].Flag = on;
      // Clearing one APPS fault also drops their summary, which PROGRAM would otherwise still
      // carry.
      if (on == 0) gTelemNew.AppsFaultSummary = 0;
      return;
    }
  // Stops before the last two rows: the CAN faults have labels and source flags to update and are
  // handled in the switch.
  for (size_t r = kAppsRows; r < std::size(kRows) - 2; ++r)
    if (ev.id == kRows[r].New) {
      gTelemNew.*kRows[r].Flag = on;
      return;
    }
  switch (ev.id) {
    case IDC_FLT_NewCan1: Can1Clicked(dlg, on); break;
    case IDC_FLT_NewCan2: Can2Clicked(dlg, on); break;
    case IDC_FLT_ReFlash: gTelem_InitiateReFlashMode = on; break;
    case IDC_FLT_GetLog:
      // Other notifications from the button must not start a read, which takes many requests.
      if (ev.code == UiCode_Clicked || ev.code == UiCode_Accel) ReadLog(dlg);
      break;
    default: break;
  }
}

intptr_t Faults_Callback(UiHandle dlg, const UiEvent& ev) {
  switch (ev.msg) {
    case UiMsg_Init:
      FaultsOpen(dlg);
      // Taken after FaultsOpen, which itself writes the flags. Marked earlier, the loading could
      // pass for a change by the user when Close asks EtcFault_Moved.
      EtcFault_Mark();
      break;
    // Tied to the window's end instead of the Exit button, so the fault word is written back
    // however the dialog is closed.
    case UiMsg_Destroy: Close(); break;
    case UiMsg_Command:
      if (!TelemDialog_Closing(dlg, kFaultsFrame, ev)) FaultsOnCommand(dlg, ev);
      break;
    default: break;
  }
  return 0;
}

}  // namespace

void Faults_Dialog(UiHandle owner) {
  TelemDialog_Run(TelemDialog_Create(owner, kFaultsFrame, Faults_Callback, kFaultsTwins, kFaultsDx, kFaultsExtra));
}
