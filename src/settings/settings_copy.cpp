// COPY of the Current settings into New for the shut-down, idle-control,
// speedometer, IR/RF receiver, access-control and telematics groups, and the
// WOT speed and throttle clamps that the transmission-lock copy
// (tess_copy.cpp) and the speed-control copy apply.
//
// The general rule is a plain assignment of the Current record to the New
// one: every twin keeps its width and value (80-bit reals whole, texts as
// texts, byte blocks byte for byte). The steps below are the exceptions, in
// the order in which they read what an earlier step wrote. Steps that
// normalise a value (default IR aliases and priorities, receiver speeds, the
// throttle clamps) change New only: Current keeps what the module or the
// file gave, so that a second READ shows the same Current column.
#include "settings/settings_copy.h"

#include "settings/scaling_state.h"
#include "foundation/real.h"
#include "settings/settings_provenance.h"
#include "settings/settings_records.h"
#include "settings/shared_input_layout.h"

namespace {

Real AtMost(Real v, Real ceiling) { return v > ceiling ? ceiling : v; }
}  // namespace

Real Copy_WotSpeedCeilingTessarin() {
  if (gPfTess_Gen2TractionEnabled == 0 && gPfArdo_Gen2TractionEnabled == 0) return 1800;
  if (gPfTess_WideBandSpeedSensorAMP != 0 || gXds1WideBandSpeedSensorONEnabled != 0) return 7800;
  return 1950;
}

Real Copy_WotSpeedCeiling() {
  const Real tess = Copy_WotSpeedCeilingTessarin(), ardo = Copy_WotSpeedCeilingArdo();
  return tess < ardo ? tess : ardo;
}

Real Copy_WotSpeedKept(Real hz, Real lo, Real hi) {
  const Real top = AtMost(hi, Copy_WotSpeedCeiling());
  Real v = AtMost(hz, top);
  if (!(v >= lo)) v = lo;  // also a value that is not a number
  return SharedInput_WotSpeedHeld(v, lo, top);
}

Real Copy_WotSpeedOfPeriod(uint16_t period) {
  const Real hz = 62500.0L / (period == 0 ? 1 : period);
  return hz > Copy_WotSpeedCeiling() ? Copy_WotSpeedKept(hz, 10.0L, hz) : hz;
}

void Copy_ClampWotSpeedTessarin() { gWOTSpeedPerHz = AtMost(gWOTSpeedPerHz, Copy_WotSpeedCeilingTessarin()); }

void Copy_ShutdownBlock() {
  Provenance_Copied(kProductBitShutdown);
  // Values are copied as they are held; the unit flags say nothing is
  // converted yet, so the screen shows them in the units they came in.
  // The two CAN-parameter switches of the options screen are the program's
  // own (no module or file carries them): they survive COPY.
  const int32_t critical = gSdNew.CriticalCanParamsOn, alarm = gSdNew.AlarmCanParamsOn;
  gSdNew = gSdCur;
  gSdNew.CriticalCanParamsOn = critical;
  gSdNew.AlarmCanParamsOn = alarm;
  gSdCur.MetricUnits = 0;
  gSdNew.MetricUnits = 0;
  gSd_MetricUnitsShown = 0;
}

void Copy_IdleCtrlBlock() {
  Provenance_Copied(kProductBitIdleCtrl);
  gIdleNew = gIdleCur;
  gTractionOptionBits_New = gTractionOptionBits_Cur;
  gIdleCur.WarmUpTempInCelsius = 0;
  gIdleNew.WarmUpTempInCelsius = 0;
  gIdleNew.WarmTempHeldMetric = 0;
  gClearDpfRegenCounters = 0;
  // The module reports the two RPM-ramp switches as reals; New holds whole
  // numbers, rounded halves to even (0.5 -> 0, 1.5 -> 2).
  gIdleNew.RPMBasedIdleUpRamp1TurnedON =
      static_cast<Real>(Real_RoundEven(gIdleCur.RPMBasedIdleUpRamp1TurnedON));
  gIdleNew.RPMBasedIdleUpRamp2TurnedON =
      static_cast<Real>(Real_RoundEven(gIdleCur.RPMBasedIdleUpRamp2TurnedON));
}

void Copy_SpeedoBlock() {
  Provenance_Copied(kProductBitSpeedo);
  gSpeedoNew = gSpeedoCur;
}

void Copy_IrRfReceiverBlock() {
  Provenance_Copied(kProductBitIrRf);
  gIrRfNew = gIrRfCur;
  IrRfReceiverSettings& c = gIrRfNew;
  // A module that never had aliases or priorities set reports zeros; zone k
  // then stands for itself. Zones 7 and 8 follow even though only 1 to 6 are
  // tested (4- and 6-speed receivers have no zones 7 and 8 of their own).
  if (c.IRZone1Alias == 0 && c.IRZone2Alias == 0 && c.IRZone3Alias == 0 && c.IRZone4Alias == 0 &&
      c.IRZone5Alias == 0 && c.IRZone6Alias == 0) {
    int16_t k = 1;
    for (int16_t* alias : {&c.IRZone1Alias, &c.IRZone2Alias, &c.IRZone3Alias, &c.IRZone4Alias,
                           &c.IRZone5Alias, &c.IRZone6Alias, &c.IRZone7Alias, &c.IRZone8Alias})
      *alias = k++;
  }
  if (c.Zone1Priority == 0 && c.Zone2Priority == 0 && c.Zone3Priority == 0 && c.Zone4Priority == 0 &&
      c.Zone5Priority == 0 && c.Zone6Priority == 0) {
    int16_t k = 1;
    for (int16_t* prio : {&c.Zone1Priority, &c.Zone2Priority, &c.Zone3Priority, &c.Zone4Priority,
                          &c.Zone5Priority, &c.Zone6Priority, &c.Zone7Priority, &c.Zone8Priority})
      *prio = k++;
  }
  if (gPfIrRf_IRRFReceiver6SpeedCapable == 0) {
    c.ReceiverSpeeds = 4;
  } else if (c.ReceiverSpeeds != 4) {
    c.ReceiverSpeeds = 6;
  }

  gIrRf_StartUpZone = c.StartUpZone;

  // The Current count comes from the module or a file; the list holds at
  // most RfList_Capacity entries, so the New count and the copy stop there.
  RfMainList_Count = static_cast<uint16_t>(RfIdList_CopyEntries(RfMainList, RfEcmList, RfEcmList_Count));
}

void Copy_AccessCtrlBlock() {
  Provenance_Copied(kProductBitAccessCtrl);
  // The packed option word is not copied: the access-control encoders
  // rebuild it from the unpacked New fields, so New keeps its own.
  const int32_t optionWordNew = gAccNew.OptionWord;
  gAccNew = gAccCur;
  gAccNew.OptionWord = optionWordNew;
  gAcc_RFIDCardType = gAccCur.RFIDCardType;
  // The module's list descriptors become the lists' own; the list contents
  // (cards, passwords, checklist items) are not copied.
  gAccessCardCount = gAccessCardCount_Cur;
  gPasswordCount = gPasswordCount_Cur;
  gChecklistCount = gChecklistCount_Cur;
  gAccessCardListDate = gAccessCardListDate_Cur;
  gPasswordListDate = gPasswordListDate_Cur;
  gChecklistListDate = gChecklistListDate_Cur;
}

void Copy_TelematicsBlock() {
  Provenance_Copied(kProductBitTelematics);
  // The packed hour-meter word is rebuilt from the flag bits by the encoder
  // and the file writer, so New keeps its own. The vehicle group number goes
  // into New only from the vehicle identity dialog: COPY leaves it too.
  int32_t hourMeterFlagsNew = gTelemNew.HourMeterFlags;
  const int32_t groupNoNew = gTelemNew.AssignedVehicleGroupNo;
  gTelemNew = gTelemCur;
  gTelemNew.HourMeterFlags = hourMeterFlagsNew;
  gTelemNew.AssignedVehicleGroupNo = groupNoNew;
  gTelem_Xds2ImpactMaxSoftImpactEventsPerMin = gTelemCur.Xds2ImpactMaxSoftImpactEventsPerMin;
  gFaultReportBits_New = gFaultReportBits_Cur;

  // An empty text would vanish from the module's configuration area and
  // from the settings file's line; one blank keeps its place. The server IP,
  // the maintenance reference texts and the clock texts are left as they are.
  TelematicsSettings& n = gTelemNew;
  for (std::string* text :
       {&n.VINNo, &n.Company, &n.WiFiSSID, &n.WiFiSSID2, &n.WiFiUsername, &n.WiFiUsername2, &n.WiFiPassword,
        &n.WiFiPassword2, &n.EMailServer, &n.EMailUsername, &n.EMailPassword, &n.ServerURL,
        &n.ServerUsername, &n.ServerPassWord, &n.EMailFrom, &n.EMailAddress1, &n.EMailAddress2,
        &n.EMailAddress3, &n.EMailAddress4, &n.EMailAddress5, &n.EMailSubject, &n.EMailBody,
        &n.EMailExtra1, &n.EMailExtra2, &n.EMailExtra3, &n.EMailExtra4, &n.EMailExtra5, &n.FacilityName,
        &n.VehicleModel})
    if (text->empty()) text->assign(1, ' ');
}
