// The settings resets of the transmission-lock, shut-down, idle-control,
// speedometer, IR/RF receiver, access-control and telematics groups and
// Settings_ResetPartial (Settings_ResetAll is in settings_reset_all.cpp).
//
// Shape of a group reset, in this order:
//   1. clear the group's bit n of gProducts (the other bits keep theirs);
//   2. clear the group's block of feature flags, and gGroup1Caps (groups 1-5);
//   3. clear the Current instance, keeping the fields listed for the group;
//   4. clear the group's single-instance fields and the shared fields listed
//      for it, and write the values other than zero.
// A Current instance is cleared by assigning a fresh record and putting the
// kept fields back, so a field added to a group's list is cleared without
// an edit here. Numbers become 0, texts the empty text, except:
//   gIrRf_RFTransmitPowerCode_Cur, gIrRf_RFZoneTransmitterZoneNo_Cur,
//   gIrRf_RFZoneTransmitterAckTransmit_Cur       1     (group 6)
//   gTelem_PasswordHiddenTurnedON_Cur            1     (group 8)
//   the module clock texts of gAccCur, gTelemCur " "   (groups 7, 8)
//   gTelem_Xds2ImpactDateOfFileEdit_Cur          " "   (speed-control reset)
//   gSd_Xds1DateModified                         ten blanks (group 3)
#include "settings/settings_reset.h"

#include <utility>

#include "settings/scaling_state.h"
#include "settings/settings_records.h"
#include "settings/shared_inputs.h"

namespace {

// Clears bit n (1..8) of gProducts.
void ClearProductBit(int n) { gProducts &= ~(int32_t{1} << n); }

// Clears a record but for the listed members, which keep their values: the
// cleared record is made apart, given those members from the record and
// moved into it (the whole record, texts and all, is never copied).
template <class Rec, class Keep>
void ClearKeeping(Rec& rec, Keep&& keep) {
  Rec cleared{};
  keep(cleared, std::as_const(rec));
  rec = std::move(cleared);
}

// The fault-report switches of the telematics Current record.
void ClearTelemFaultReportCur() {
#define CLEAR_FAULT_SWITCH(type, name) gTelemCur.name = type{};
  TELEM_FAULT_REPORT_FIELDS(CLEAR_FAULT_SWITCH)
#undef CLEAR_FAULT_SWITCH
}

}  // namespace

void Settings_ResetTessarin() {
  ClearProductBit(1);
  Pf_ClearBlock(1);
  gGroup1Caps = 0;

  // The transmission-brake fields of Ext Data Struct No 1 and the flag the
  // transmission-brake dialog reads beside them (under both the page's and
  // the dialog's name) survive a READ that does not fill them; so do the
  // packed flag words of the module block.
  ClearKeeping(gTessCur, [](TessarinSettings& r, const TessarinSettings& k) {
    r.Xds1TransBrakeTurnedON = k.Xds1TransBrakeTurnedON;
    r.Xds1TransBrakeSlowDownTurnedON = k.Xds1TransBrakeSlowDownTurnedON;
    r.Xds1TransBrakePWMFrequency = k.Xds1TransBrakePWMFrequency;
    r.Xds1TransBrakePWMPeriodPR3 = k.Xds1TransBrakePWMPeriodPR3;
    r.Xds1TransBrakeDutyCycle = k.Xds1TransBrakeDutyCycle;
    r.Xds1TransBrakeDutyCycle2 = k.Xds1TransBrakeDutyCycle2;
    r.Xds1TransBrakeSetSpeedHz = k.Xds1TransBrakeSetSpeedHz;
    r.Xds1TransBrakeResetSpeedHz = k.Xds1TransBrakeResetSpeedHz;
    r.Xds1TransBrakeStartUpTimer = k.Xds1TransBrakeStartUpTimer;
    r.Xds1TransBrakePWMFrequency2 = k.Xds1TransBrakePWMFrequency2;
    r.Xds1TransBrakePWMPeriodPR32 = k.Xds1TransBrakePWMPeriodPR32;
    r.TransBrakeEngineBrake = k.TransBrakeEngineBrake;
    r.TransBrakeDlgEngineBrake = k.TransBrakeDlgEngineBrake;
    r.OptionWord = k.OptionWord;
    r.StatusWord = k.StatusWord;
    r.FlagsA = k.FlagsA;
    r.FlagsB = k.FlagsB;
  });

  gTess_EnableAuxInput = 0;
  gTess_AuxInputInActiveGND = 0;
  gTess_AuxInputDelay = 0;
  gTess_Xds1ElectricDeClutchTurnedONEnabled = 0;
  gTess_Xds1ElectricDeClutchResumeTurnedONEnable = 0;
  gTess_Xds1ElectricDeClutchTurnedActiveOnIronON = 0;
  gTess_Xds1ElectricDeClutchHighSpeedDelayS = 0;
  gTess_Xds1ElectricDeClutchLowSpeedDelayS = 0;
  gTess_Xds1PedalDanceONEnabled = 0;
  gTess_Xds1BreakPedalDeClutchONEnabled = 0;
  gTess_FilterSpeedSensorPulsesThatExceedMaxSpee = 0;
  gTess_FilterIncrementalSpeedSensorPulsesThatEx = 0;

  SharedInput_ResetSpeedSensorAppsTraction();
}

void Settings_ResetGroup3() {
  ClearProductBit(3);
  Pf_ClearBlock(3);
  gGroup1Caps = 0;

  // The limp-mode speed survives; the unit flag is COPY's to clear.
  ClearKeeping(gSdCur, [](ShutdownSettings& r, const ShutdownSettings& k) {
    r.Xds1LimpModeSpeedX = k.Xds1LimpModeSpeedX;
    r.MetricUnits = k.MetricUnits;
  });

  gSd_PropPullupTo5V = gSd_PropRefAt5V = gSd_PropRefAt12or24V = 0;
  // The trip counters keep the last module that reported them.
  gSd_CoolantTripsBelowSetPoint = 0;
  gSd_MetricUnitsShown = 0;
  gSd_Xds1DateModified = std::string(10, ' ');

  SharedInput_ResetApps();
}

void Settings_ResetGroup4() {
  ClearProductBit(4);
  Pf_ClearBlock(4);
  gGroup1Caps = 0;

  // The packed flag words of the module blocks, the warm-up unit flag (COPY
  // clears it) and the digital APPS thresholds (no reset writes them) stay.
  ClearKeeping(gIdleCur, [](IdleCtrlSettings& r, const IdleCtrlSettings& k) {
    r.OptionWord = k.OptionWord;
    r.StatusWord = k.StatusWord;
    r.FlagsByte = k.FlagsByte;
    r.ShortIdleStartInterlockBits = k.ShortIdleStartInterlockBits;
    r.ExtraWord = k.ExtraWord;
    r.WarmUpTempInCelsius = k.WarmUpTempInCelsius;
    r.AppsIdleThresholdApps1Dig = k.AppsIdleThresholdApps1Dig;
    r.IdleUp1Apps1Dig = k.IdleUp1Apps1Dig;
    r.IdleUp1Apps2Dig = k.IdleUp1Apps2Dig;
    r.IdleUp2Apps1Dig = k.IdleUp2Apps1Dig;
    r.IdleUp2Apps2Dig = k.IdleUp2Apps2Dig;
  });

  gTurnOFFDelayS = 0;
}

void Settings_ResetGroup5() {
  ClearProductBit(5);
  gGroup1Caps = 0;
  gSpeedoCur = SpeedoSettings{};  // the packed byte gSpeedo_FlagsByte keeps its value
}

void Settings_ResetGroup6() {
  ClearProductBit(6);
  Pf_ClearBlock(6);

  ClearKeeping(gIrRfCur, [](IrRfReceiverSettings& r, const IrRfReceiverSettings& k) {
    r.StartUpZone = k.StartUpZone;
    r.OptionBits = k.OptionBits;
  });
  gIrRfCur.RFTransmitPowerCode = 1;
  gIrRfCur.RFZoneTransmitterZoneNo = 1;
  gIrRfCur.RFZoneTransmitterAckTransmit = 1;

  // The entries stay; readers go by the count.
  RfEcmList_Count = 0;
}

void Settings_ResetGroup7() {
  ClearProductBit(7);
  Pf_ClearBlock(7);

  // The accelerometer orientation and the password and checklist counts read
  // from the module survive (COPY moves the counts into the lists' counts).
  ClearKeeping(gAccCur, [](AccessCtrlSettings& r, const AccessCtrlSettings& k) {
    r.VerticalAccelerometerOrient = k.VerticalAccelerometerOrient;
    r.NoOfPasswords = k.NoOfPasswords;
    r.NoOfChecklistItems = k.NoOfChecklistItems;
  });
  gAccCur.EcmDate = " ";
  gAccCur.ImpactDataEditDate = " ";
  gAccCur.EcmTime = " ";
  gAccessCardCount_Cur = 0;

  gAccNew.ImpactResetCount = 0;  // the one New field a reset writes

  for (uint16_t* code : gAccAuthorizationCodes) *code = 0;
}

void Settings_ResetGroup8() {
  ClearProductBit(8);
  Pf_ClearBlock(8);

  // The packed words of the module block and the impact fields that only the
  // speed-control reset clears stay.
  ClearKeeping(gTelemCur, [](TelematicsSettings& r, const TelematicsSettings& k) {
    r.OptionBits = k.OptionBits;
    r.FaultBits = k.FaultBits;
    r.Xds2ImpactSoftXYOn = k.Xds2ImpactSoftXYOn;
    r.Xds2ImpactSoftZOn = k.Xds2ImpactSoftZOn;
    r.Xds2ImpactDateOfFileEdit = k.Xds2ImpactDateOfFileEdit;
  });
  gTelemCur.PasswordHiddenTurnedON = 1;
  gTelemCur.EcmTimeText = " ";
  gTelemCur.EcmDateText = " ";
  gTelemCur.EcmTime = " ";
  gTelemCur.EcmDate = " ";
  ClearTelemFaultReportCur();
}

void Settings_ResetPartial() {
  gGroup1Caps = 0;
  for (int group = 1; group <= 8; ++group) {
    ClearProductBit(group);
    Pf_ClearBlock(group);  // the speedometer (5) has no block
  }
  gInputFullScale = 5.0L;
}
