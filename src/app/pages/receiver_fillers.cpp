// The receiver page's fillers (receiver_fillers.h).
//
// Rows (Current / New control, field, mask; masks follow the receiver
// screens' rule that a "#" units place writes nothing below 1):
//   IR receiver on            0x920 / 0x914  check
//   zone 1..6 aliases         0x941 0x917 0x919 0x91B 0x96C 0x96D /
//                             0x92C 0x911 0x912 0x913 0x972 0x973  "####"
//   IR hold time [s]          0x93B / 0x93C  "###.00"
//   anti-tamper on            0x921 / 0x922  check
//   anti-tamper time [min]    0x923 / 0x924  "##,###"
//   anti-tamper zone          0x927 / 0x928  "####"
//   RF zones on               0x92B / 0x92D  check
//   RF zone hold time [s]     0x93D / 0x93F  "###.00"
//   pedestrian alert on       0x92E / 0x92F  check
//   one zone for all tags     0x943 / 0x944  check
//   that zone                 0x930 / 0x931  "####"
//   pedestrian hold time [s]  0x934 / 0x935  "###.00"
//   default zone              0x950 / 0x947 (check) and 0x948  "####"
//   vehicle to vehicle        0x966 / 0x965  check
//   fault zone                0x976 / 0x977  "##,###"
//   CAN master/subordinate    0x94D / 0x94E  check
//   convert to transmitter    0x945 / 0x946  check
//   acknowledge power         0x94B text / 0x94C list entry (code 1..4:
//                             0, -6, -12, -18 dBm)
#include "app/pages/receiver_fillers.h"

#include "settings/ardo_settings.h"
#include "settings/feature_flags.h"
#include "settings/irrf_settings.h"
#include "settings/module_state.h"
#include "settings/rfid_lists.h"

namespace {

enum ReceiverFillersRow : size_t {
  kIrOn, kAlias1, kAlias2, kAlias3, kAlias4, kAlias5, kAlias6, kIrHold, kTamperOn, kTamperTime, kTamperZone,
  kRfOn, kRfHold, kPedOn, kPedSame, kPedZone, kPedHold,  // the rows "IR receiver on" to "pedestrian hold time"
  kDefaultZone, kDefaultZoneOn, kV2V, kFaultZone, kCan, kConvert, kReceiverFillersRows
};

// The page's own edits (taken when a New box loses the focus): a zone
// number is the typed number rounded half to even, of which the low 16 bits
// count as unsigned ("-1" is 65535), then limited to the row's lower limit
// .. the receiver's zone count; the fault zone is 4 or 6.
void EditZone(UiHandle page, const PageField& f, Real typed) {
  Real v = Low16(Real_RoundEven(typed));
  if (v > gIrRfZoneCount) v = gIrRfZoneCount;
  if (v < f.Lo.Get()) v = f.Lo.Get();
  Page_StoreNew(page, kReceiverPage, f, v);
}
void EditFaultZone(UiHandle page, const PageField& f, Real typed) {
  Page_StoreNew(page, kReceiverPage, f, Real_RoundEven(typed) == 4 ? 4 : 6);
}

#define IRRF(m) PAGE_TWIN(gIrRfCur, gIrRfNew, m)
// clang-format off
const PageField kReceiverFillersFields[] = {
  {PageF_Flag,   0x920, 0x914, IRRF(ONOFFSettingsEnableIRReceive)},
  {PageF_Number, 0x941, 0x92C, IRRF(IRZone1Alias), "####", 1, {}, nullptr, EditZone},
  {PageF_Number, 0x917, 0x911, IRRF(IRZone2Alias), "####", 1, {}, nullptr, EditZone},
  {PageF_Number, 0x919, 0x912, IRRF(IRZone3Alias), "####", 1, {}, nullptr, EditZone},
  {PageF_Number, 0x91B, 0x913, IRRF(IRZone4Alias), "####", 1, {}, nullptr, EditZone},
  {PageF_Number, 0x96C, 0x972, IRRF(IRZone5Alias), "####", 1, {}, nullptr, EditZone},
  {PageF_Number, 0x96D, 0x973, IRRF(IRZone6Alias), "####", 1, {}, nullptr, EditZone},
  {PageF_Number, 0x93B, 0x93C, IRRF(IRHoldTimeS), "###.00", 0.25, 655},
  {PageF_Flag,   0x921, 0x922, IRRF(ONOFFSettingsEnableIRTamperP)},
  {PageF_Number, 0x923, 0x924, IRRF(IRTamperTimeMin), "##,###", 1, 99999},
  {PageF_Number, 0x927, 0x928, IRRF(IRTamperZone), "####", 1, {}, nullptr, EditZone},
  {PageF_Flag,   0x92B, 0x92D, IRRF(ONOFFSettingsEnableRFReceive)},
  {PageF_Number, 0x93D, 0x93F, IRRF(RFZoneHoldTimeS), "###.00", 0.25, 655},
  {PageF_Flag,   0x92E, 0x92F, IRRF(ONOFFSettingsEnablePedAlert)},
  {PageF_Flag,   0x943, 0x944, IRRF(ONOFFSettingsEnablePedAlertG)},
  {PageF_Number, 0x930, 0x931, IRRF(RFPedAlertGlobalZone), "####", 1, {}, nullptr, EditZone},
  {PageF_Number, 0x934, 0x935, IRRF(RFPedALertHoldTimeS), "###.00", 0.25, 655},
  {PageF_Number, 0x950, 0x948, PageRef(&gIrRfCur.StartUpZone), PageRef(&gIrRf_StartUpZone), "####", 0, {}, nullptr,
   EditZone},
  // The request to set the start-up zone with the next PROGRAM (the
  // receiver encoder consumes and clears it).
  {PageF_Flag,   0,     0x947, PageRef(), PageRef(&gIrRf_DefaultZoneSet)},
  {PageF_Flag,   0x966, 0x965, IRRF(RFZoneReceiverVehicleToVehic)},
  {PageF_Number, 0x976, 0x977, IRRF(FaultZoneNo), "##,###", {}, {}, nullptr, EditFaultZone},
  {PageF_Flag,   0x94D, 0x94E, IRRF(RFZoneReceiverCANMasterSlave)},
  {PageF_Flag,   0x945, 0x946, IRRF(ONOFFSettingsConvertRecVrToR)},
};
// clang-format on
#undef IRRF
static_assert(sizeof(kReceiverFillersFields) / sizeof(kReceiverFillersFields[0]) == kReceiverFillersRows, "one field per row");

// Current text of an acknowledge power code, and its entry in the New list.
const char* const kAckPowerText[4] = {"   0 dBm", "  -6 dBm", " -12 dBm", " -18 dBm"};

std::string AckPowerText(int32_t code) {
  if (gPfIrRf_IRRFTransmitterZoneLatchCapable == 0) return kAckPowerText[0];
  if (code >= 1 && code <= 4) return kAckPowerText[code - 1];
  return Format_Mask(code, "#####", kReceiverPage.Units);
}
int AckPowerEntry(int32_t code) {
  if (gPfIrRf_IRRFTransmitterZoneLatchCapable == 0) return 0;
  return code >= 1 && code <= 4 ? code - 1 : -1;
}

// One column: its record, its RF-ID list, and the controls only one side has.
struct Column : PageColumn {
  IrRfReceiverSettings& Rec;
  const RfIdList& List;
  int32_t ListCount;
  int AckPower;   // the Current text box or the New list
};

void EnableRows(const Column& c, bool on) {
  for (size_t r = kIrOn; r <= kPedHold; ++r) c.Enable(r, on);
}

// Steps 2 to 6 of both fillers: defaults, enabled states, the RF gate and
// the transmitter counts.
void Normalise(const Column& c) {
  IrRfReceiverSettings& r = c.Rec;
  int16_t* const alias[8] = {&r.IRZone1Alias, &r.IRZone2Alias, &r.IRZone3Alias, &r.IRZone4Alias,
                             &r.IRZone5Alias, &r.IRZone6Alias, &r.IRZone7Alias, &r.IRZone8Alias};
  int16_t* const prio[8] = {&r.Zone1Priority, &r.Zone2Priority, &r.Zone3Priority, &r.Zone4Priority,
                            &r.Zone5Priority, &r.Zone6Priority, &r.Zone7Priority, &r.Zone8Priority};
  for (int16_t* const* set : {alias, prio}) {
    bool allZero = true;
    for (int z = 0; z < 6; ++z) allZero = allZero && *set[z] == 0;
    if (allZero)
      for (int z = 0; z < 8; ++z) *set[z] = static_cast<int16_t>(z + 1);
  }

  EnableRows(c, true);
  for (int id : {c.AckPower, c.Id(kCan), c.Id(kFaultZone), int{IDC_RCVR_CanActivity}}) Ui_Enable(c.Page, id, true);
  if (c.Side == PageSide_New) {
    c.Enable(kDefaultZoneOn, true);
    c.Enable(kDefaultZone, true);
  }

  if (gPfIrRf_RFPortionOfIRRFReceiverEnabled == 0) {
    r.ONOFFSettingsEnableRFReceive = 0;
    r.ONOFFSettingsEnablePedAlert = 0;
    for (size_t row : {kRfOn, kPedOn}) {
      c.Check(row, false);
      c.Enable(row, false);
    }
  }

  int32_t zones = 0, tags = 0;
  const int32_t n = c.ListCount < RfList_Capacity ? c.ListCount : RfList_Capacity;
  for (int32_t i = 1; i <= n; ++i) (c.List[static_cast<size_t>(i)].ZonePed != 0 ? zones : tags) += 1;
  r.RFNumberOfRFZoneTransmitters = static_cast<int16_t>(zones);
  r.RFNumberOfPedAlertTransmitte = static_cast<int16_t>(tags);
}

// Steps 8 to 14: the IR, anti-tamper, RF, pedestrian and six-zone blocks.
void ShowZoneBlocks(const Column& c) {
  IrRfReceiverSettings& r = c.Rec;
  if (r.ONOFFSettingsEnableIRReceive != 0) {
    for (size_t row = kAlias1; row <= kIrHold; ++row) c.Show(row);
    if (c.Side == PageSide_New) c.Show(kTamperOn);
    if (r.ONOFFSettingsEnableIRTamperP != 0) {
      c.Show(kTamperTime);
      c.Show(kTamperZone);
    } else {
      c.NA(kTamperTime);
      c.NA(kTamperZone);
    }
  } else {
    for (size_t row : {kAlias1, kAlias2, kAlias3, kAlias4, kAlias5, kAlias6, kIrHold, kTamperTime, kTamperZone})
      c.NA(row);
    c.Check(kTamperOn, false);
    c.Enable(kTamperOn, false);
  }

  if (r.ONOFFSettingsEnableRFReceive != 0)
    c.Show(kRfHold);
  else
    c.NA(kRfHold);

  if (r.ONOFFSettingsEnablePedAlert != 0) {
    c.Show(kPedHold);
    if (r.ONOFFSettingsEnablePedAlertG != 0)
      c.Show(kPedZone);
    else
      c.NA(kPedZone);
  } else {
    c.NA(kPedZone);
    c.NA(kPedHold);
    c.Check(kPedSame, false);
    c.Enable(kPedSame, false);
  }

  if (gPfIrRf_IRRFReceiver6SpeedCapable == 0) {
    c.NA(kAlias5);
    c.NA(kAlias6);
    r.IRZone5Alias = 5;
    r.IRZone6Alias = 6;
    r.IRZone7Alias = 7;
    r.IRZone8Alias = 8;
    r.FaultZoneNo = 4;
    c.Enable(kFaultZone, false);
  } else if (r.FaultZoneNo != 4) {
    r.FaultZoneNo = 6;
  }
  c.Show(kFaultZone);
}

// The CAN check box as the module's CAN feature allows it.
void ShowCan(const Column& c, bool disableWithout) {
  if (gPfIrRf_IRRFReceiverCANAndMasterSlaveCapable != 0) {
    c.Show(kCan);
  } else {
    c.Check(kCan, false);
    if (disableWithout) c.Enable(kCan, false);
  }
}

void ShowAckPowerCur(const Column& c) { Ui_SetText(c.Page, c.AckPower, AckPowerText(c.Rec.RFZoneTransmitterAckTransmit)); }
void ShowAckPowerNew(const Column& c) { Ui_ListSelect(c.Page, c.AckPower, AckPowerEntry(c.Rec.RFZoneTransmitterAckTransmit)); }

std::string ByteText(uint8_t b) { return Format_Mask(b, "##0", kReceiverPage.Units); }

}  // namespace

const PageDecl kReceiverPage{nullptr, 0, kReceiverFillersFields, kReceiverFillersRows, kMaskUnits_ReceiverAccess};

void CurSet_Show_VersionRf(UiHandle page) {
  // The column shows the record normalised as the New filler normalises
  // New; the record itself keeps what READ or Open left (what Open keeps
  // of the last READ, for the zones no file line carries, comes from it).
  const IrRfReceiverSettings held = gIrRfCur;
  struct PutBack {
    const IrRfReceiverSettings& held;
    ~PutBack() { gIrRfCur = held; }
  } putBack{held};
  const Column c{{page, kReceiverPage, PageSide_Cur}, gIrRfCur, RfEcmList, RfEcmList_Count, IDC_RCVR_AckPowerCur};
  IrRfReceiverSettings& r = gIrRfCur;

  // 1. The firmware line (e.f.g, e the most significant byte).
  std::string line = " ";
  if (gPfIrRf_IRRFReceiverVehicleToVehicleComON != 0) {
    const ByteBlock<3>& fw = gFirmwareVersion;
    if (fw[0] == 0 && fw[1] == 0 && fw[2] == 0)
      line = "FirmWare Version: nnn.nnn.nnn";
    else
      line = "FirmWare Version: " + Format_Mask(fw[2], "##0.", kReceiverPage.Units) +
             Format_Mask(fw[1], "##0.", kReceiverPage.Units) + Format_Mask(fw[0], "##0", kReceiverPage.Units);
  }
  Ui_SetText(page, IDC_RCVR_FirmwareLine, line);

  // 2 to 7.
  Normalise(c);
  for (size_t row : {kIrOn, kTamperOn, kRfOn, kPedOn, kPedSame}) c.Show(row);
  c.Show(kDefaultZone);

  // 8 to 14.
  ShowZoneBlocks(c);

  // 15. Conversion into a zone transmitter.
  if (gPfIrRf_IRRFReceiverConvertedToZoneTransmitter == 0) {
    c.Check(kConvert, false);
    c.Check(kCan, false);
    Page_ShowNA(page, c.AckPower);
    c.Enable(kConvert, false);
    c.Enable(kCan, false);
  } else {
    c.Enable(kConvert, true);
    c.Show(kConvert);
    if (r.ONOFFSettingsConvertRecVrToR != 0) {
      EnableRows(c, false);
      ShowAckPowerCur(c);
      Ui_Enable(page, c.AckPower, false);
      ShowCan(c, false);
      c.Enable(kCan, false);
    } else {
      ShowAckPowerCur(c);
      if (gPfIrRf_IRRFTransmitterZoneLatchCapable == 0) {
        Ui_Enable(page, c.AckPower, false);
        c.Check(kCan, false);
        c.Enable(kCan, false);
      }
      ShowCan(c, true);
    }
  }

  // 16, 17.
  if (gPfIrRf_IRRFReceiverCANAndMasterSlaveCapable == 0) Ui_Enable(page, IDC_RCVR_CanActivity, false);
  if (gPfIrRf_IRRFReceiverVehicleToVehicleComON != 0) {
    c.Enable(kV2V, true);
    c.Show(kV2V);
  } else {
    c.Check(kV2V, false);
    c.Enable(kV2V, false);
  }
}

void NewSet_Show_VersionLine(UiHandle page) {
  // a.b.c.d, a the most significant byte; the group number itself is never
  // shown.
  if (gPfIrRf_IRRFReceiverVehicleToVehicleComON == 0) {
    Ui_Show(page, IDC_RCVR_VersionLine, false);
    return;
  }
  Ui_Show(page, IDC_RCVR_VersionLine, true);
  const ByteBlock<4>& sv = gSettingsVersion;
  std::string line = "Group ID: xxxxx";
  if (sv[0] == 0 && sv[1] == 0 && sv[2] == 0 && sv[3] == 0)
    line += ",  Settings Version: nnn.nnn.nnn.nnn";
  else
    line += ",  Settings Version: " + ByteText(sv[3]) + "." + ByteText(sv[2]) + "." + ByteText(sv[1]) + "." +
            ByteText(sv[0]);
  Ui_SetText(page, IDC_RCVR_VersionLine, line);
}

void NewSet_Show_VersionGroup(UiHandle page) {
  const Column c{{page, kReceiverPage, PageSide_New}, gIrRfNew, RfMainList, RfMainList_Count, IDC_RCVR_AckPowerNew};
  IrRfReceiverSettings& r = gIrRfNew;

  // 1. The group and settings-version line.
  NewSet_Show_VersionLine(page);

  // 2 to 7.
  Normalise(c);
  for (size_t row : {kIrOn, kTamperOn, kRfOn, kPedOn, kPedSame, kDefaultZoneOn}) c.Show(row);
  if (gIrRf_DefaultZoneSet != 0) {
    c.Enable(kDefaultZone, true);
    c.Show(kDefaultZone);
  } else {
    c.NA(kDefaultZone);
  }

  // 8 to 14.
  ShowZoneBlocks(c);

  // 15. Conversion into a zone transmitter.
  if (gPfIrRf_IRRFReceiverConvertedToZoneTransmitter == 0) {
    c.Check(kConvert, false);
    Ui_ListSelect(page, c.AckPower, -1);
    c.Check(kCan, false);
    for (int id : {c.Id(kConvert), c.AckPower, c.Id(kCan)}) Ui_Enable(page, id, false);
  } else {
    c.Enable(kConvert, true);
    if (r.ONOFFSettingsConvertRecVrToR != 0) {
      EnableRows(c, false);
      c.Enable(kDefaultZoneOn, false);
      c.Enable(kDefaultZone, false);
      ShowAckPowerNew(c);
      Ui_Enable(page, c.AckPower, false);
      ShowCan(c, false);
      c.Enable(kCan, false);
    } else {
      ShowAckPowerNew(c);
      ShowCan(c, true);
    }
    c.Show(kConvert);
  }

  // 16, 17.
  if (gPfIrRf_IRRFReceiverCANAndMasterSlaveCapable == 0) Ui_Enable(page, IDC_RCVR_CanActivity, false);
  if (gPfIrRf_IRRFReceiverVehicleToVehicleComON != 0) {
    Ui_Enable(page, IDC_RCVR_V2VButton, true);
    c.Enable(kV2V, true);
    c.Show(kV2V);
  } else {
    c.Check(kV2V, false);
    c.Enable(kV2V, false);
    Ui_Enable(page, IDC_RCVR_V2VButton, false);
  }

  // 18. Vehicle-to-vehicle communication and the conversion exclude each
  // other: while it is on the conversion box is greyed. The refresh shows
  // the conversion as it stands and clears nothing: a module read with both
  // on keeps both through COPY and PROGRAM unless the user changes one (the
  // page clears the conversion when the user turns vehicle-to-vehicle
  // communication on).
  if (r.RFZoneReceiverVehicleToVehic != 0) {
    c.Show(kConvert);
    c.Enable(kConvert, false);
  } else {
    c.Show(kConvert);
    c.Enable(kConvert, true);
  }
}
