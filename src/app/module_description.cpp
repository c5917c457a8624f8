// The module description line (module_description.h).
//
// Steps, each only when its product bit is set; texts join with no
// separator but the ones inside them:
//   1   bit 0: the line naming every family, nothing more
//   3   transmission lock: "Tessarin " + variant code + "201" / "301" and its
//       options
//   4   speed control: " - Ardo1 " + code after a transmission lock, else
//       "Ardo1 " + code with its options; the extended structures replace
//       the whole line with their model line
//   5   shut-down   6 idle control   7 speedometer   8 receiver
//   9   access control goes in front   10 telematics replaces everything
#include "app/module_description.h"

#include "app/main_window_ids.h"
#include "settings/feature_flags.h"
#include "settings/module_state.h"

namespace {

bool On(int32_t flag) { return flag != 0; }
bool Contains(const std::string& r, const char* text) { return r.find(text) != std::string::npos; }

// Expects r empty, since it runs first. speedControl only holds back the "Gen2 " prefix, which
// SpeedControl then adds once its own text is joined on.
void TransmissionLock(std::string& r, bool speedControl) {
  std::string t = "KRV";
  if (On(gPfTess_Traction)) t = On(gPfTess_Gen2TractionSignalSmoothing3Spd) ? "Gen2TR" : "TR";
  if (On(gPfTess_GNDSwitched)) {
    r += "Tessarin " + t + "201";
    if (!On(gPfTess_AuxInput) && On(gGen2Product)) r += "  - 2nd Low Gear";
  } else {
    r += "Tessarin " + t + "301";
  }
  if (On(gPfTess_EATController))
    r += " EAT ";
  else if (On(gPfTess_SsVariant))
    r += " SS ";
  // Gen 2 options form a chain where the first set flag wins, so at most one of these words
  // appears even when several flags are set.
  if (On(gGen2Product)) {
    if (On(gPfTess_WideBandSpeedSensorAMP))
      r += " Wide Band Speed Sensor";
    else if (On(gPfTess_WetBrakeController))
      r += " - Electric Park Brake Ctrl";
    else if (On(gPfTess_MastLimitController))
      r += " Mast Limit Ctrl";
    else if (On(gPfTess_SoftStopController))
      r += " SoftStop Ctrl";
    else if (On(gPfTess_TransBrake))
      r += " Trans Brake";
    else if (On(gPfTess_ElectricDeClutch))
      r += " Electric De-Clutch";
  }
  // The search keeps a "Gen2TR" code from getting a second "Gen2". With KRV, ground switched and
  // no aux input, a Gen 2 lock alone reads "Gen2 Tessarin KRV201  - 2nd Low Gear".
  if (!Contains(r, "Gen2") && !speedControl && On(gGen2Product)) r = "Gen2 " + r;
}

// The model line of the extended speed-control structure (flag 2).
void ExtendedSpeedControl(std::string& r) {
  // Assigning drops all earlier text, including a transmission lock's part and the "Gen2 " prefix.
  // With no option flag set the result is "Ardo1 10-60 1Sns   (5V Out)".
  r = "Ardo1 10-60";
  // The T6 test lets a truck with PWM pedals fall through to its own branch below. CAN pedals are
  // tested before the truck, so with both set the line says CanApps and no truck model.
  if (On(gPfArdo_PWMApps) && !On(gPfArdo_T6Truck)) {
    r += " PwmApps";
  } else if (On(gPfArdo_CANBasedApps)) {
    r += " CanApps";
    if (On(gPfArdo_DualSpeedSensorInputs)) r += " 2Sns";
  } else if (On(gPfArdo_T6Truck)) {
    if (On(gPfArdo_1224VdcECM)) {
      r = "Rd18-10-40 T6 Truck";
      if (On(gPfArdo_PWMApps)) r += " PwmApps";
    } else {
      r = "Rd18 10-60 T6 Truck";
      if (On(gPfArdo_ChassisCANOnCAN2Periph)) r += " CanSpeed";
      if (On(gPfArdo_SpdSnsOutPins46)) r += " SpdOut";
    }
  } else if (On(gPfArdo_MUXAppsYaleCurtisTillerHandle)) {
    r += " MuxApps";
  } else if (On(gPfArdo_ChassisCANOnCAN2Periph)) {
    r += " CanSpeed";
    if (On(gPfArdo_AuxTachSignalENGOff))
      r += " (Tach)";
    else if (On(gPfArdo_CANSpeedIs9Bit))
      r += " (x-bit)";
  } else if (On(gPfArdo_DualSpeedSensorInputs)) {
    r += " 2Sns";
  } else {
    r += " 1Sns";
  }
  // This flag suppresses HiGain, 5V_IGN and AB+ for every model, not just the T6 truck; the other
  // suffixes below ignore it.
  const bool dc1224 = On(gPfArdo_1224VdcECM);
  if (On(gPfArdo_HiGainSpdSensAmp) && !dc1224) r += " HiGain";
  if (On(gPfArdo_IGNFeedIs5VCapable) && !dc1224) r += " 5V_IGN";
  if (On(gPfArdo_10VAPPS)) r += " 12V Apps";
  if (On(gPfArdo_SpeedAAndBActiveHigh) && !dc1224) r += " AB+";
  if (On(gPfArdo_IdleSwitchIs3648VHardWired)) r += "  36/48V IdleSw";
  r += On(gPfArdo_12VSensorDCSupply) ? "   (12V Out)" : "   (5V Out)";
}

// The G2.5 lines of the other speed-control structures (r unchanged when
// none applies).
void G25SpeedControl(std::string& r, bool transmissionLock) {
  // The first matching flag wins, and its text replaces the line built so far, transmission lock
  // included.
  if (On(gPfArdo_JungheinrichElectricCATDirectionalFootFe)) {
    r = "Ardo1 G2.5 Jungheinrich";
  } else if (On(gPfArdo_DuneValeSAEJ1939CAN)) {
    r = "Ardo1 G2.5 Dune Vale ";
  } else if (On(gPfArdo_MCFADPFSAEJ1939CAN)) {
    r = "Ardo1 G2.5 CAT DPF ";
  } else if (On(gPfArdo_UpTo15SecFaultDelayEnabled)) {
    // After a transmission lock the composed line stays unless the soft-stop flag replaces it; the
    // option words below are appended in either case.
    if (!transmissionLock) {
      r = "Ardo1 G2.5 ";
      if (On(gPfArdo_Traction)) r += "Traction ";
      if (On(gPfArdo_10VAPPS)) r += "- 10V Apps ";
    } else if (On(gPfTess_SoftStopController)) {
      r = "Mast SoftStop Ctrl - Ardo1 G2.5 ";
    }
    if (On(gPfArdo_MaintenanceTimer)) r += "Maint Timer ";
    if (On(gPfArdo_PWMApps)) r += "PWM Apps ";
    if (On(gPfArdo_WideBandSpeedSensorAMP)) r += "WideBand ";
  }
}

// Builds the ordinary line first, then lets the extended or G2.5 step replace or extend it, so
// those two must stay last.
void SpeedControl(std::string& r, bool transmissionLock) {
  std::string a = "MP";
  // ETC outranks traction. After a transmission lock traction is ignored here, because the lock's
  // own code already shows it.
  if (On(gPfArdo_ETC) || On(gPfArdo_Gen2ETC))
    a = "ETC";
  else if (On(gPfArdo_Traction) && !transmissionLock)
    a = On(gPfArdo_Gen2TractionSignalSmoothingAnd3Spd) ? "Gen2TR" : "TR";
  const bool gen2 = On(gGen2Product);
  // Text is present here only when a transmission lock was composed just before. Gen 2 then omits
  // the 201/301 suffix.
  if (!r.empty()) {
    if (!gen2)
      r += " - Ardo1 " + a + (On(gPfArdo_2ndSpeedGNDSwitched) ? "201" : "301");
    else
      r += " - Ardo1 " + a;
  } else {
    if (gen2 && On(gPfArdo_SsVariant)) a += " SS ";
    if (!On(gPfArdo_Truck) && !gen2) {
      r = "Ardo1 " + a + (On(gPfArdo_2ndSpeedGNDSwitched) ? "201" : "301");
    } else if (!On(gPfArdo_Truck)) {
      if (On(gPfArdo_ElectricForkLift)) a += " Electric";
      if (On(gPfArdo_WideBandSpeedSensorAMP)) a += " Wide Band Speed Sensor";
      if (On(gPfArdo_PulsingAPPS2Supply)) a += " Pulsing APPS2 Supply";
      if (On(gPfArdo_FloorMagnets)) a += " Floor Magnets";
      r = "Ardo1 " + a;
    } else {
      if (On(gPfArdo_WideBandSpeedSensorAMP)) a += " Wide Band Speed Sensor";
      if (On(gPfArdo_PulsingAPPS2Supply)) a += " Pulsing APPS2 Supply";
      r = "Ardo1 " + a;
    }
  }
  // Adds the prefix that TransmissionLock held back: "Tessarin KRV301 - Ardo1 MP" becomes "Gen2
  // Tessarin KRV301 - Ardo1 MP".
  if (!Contains(r, "Gen2") && gen2) r = "Gen2 " + r;
  // Only the exact value 2 selects the extended line; any other value, zero or not, goes to the
  // G2.5 step.
  if (gPfArdo_ExtendedDataStructureFlag == 2)
    ExtendedSpeedControl(r);
  else
    G25SpeedControl(r, transmissionLock);
}

}  // namespace

// The steps depend on their order, as each one extends or replaces what the earlier ones left, and
// an empty r means no family has written yet. A set with no known bit gives an empty string.
std::string Module_DescriptionText(int32_t products) {
  auto has = [products](int32_t bit) { return (products & bit) != 0; };
  if (has(1)) return "Tessarin KRVx01 - Ardo1 LQNx01 - ShutDown - IdleCtrl - TeleMatics";
  std::string r;
  const bool tess = has(kProductBitTessarin);
  if (tess) TransmissionLock(r, has(kProductBitArdo));
  if (has(kProductBitArdo)) SpeedControl(r, tess);
  if (has(kProductBitShutdown)) {
    // The CAN form replaces any transmission or speed-control text instead of joining it.
    if (On(gPfSd_CANCapabilityFlag)) {
      r = "ShutDown - Ardo1 G2ESS - IdleCtrl - CAN";
    } else if (!r.empty()) {
      r += " - ShutDown";
    } else {
      r = "ShutDown";
      if (!Contains(r, "Gen2") && On(gGen2Product)) r = "Gen2 " + r;
    }
  }
  if (has(kProductBitIdleCtrl)) {
    if (!r.empty()) {
      // A disabled idle control is still mentioned as IdleUp when at least one of its three
      // idle-up flags is set; otherwise it adds nothing.
      if (On(gPfIdle_IdleCtrlIsDisabled)) {
        if (On(gPfIdle_IdleCtrlHasIdleUp1) || On(gPfIdle_IdleCtrlHasIdleUp2) || On(gPfIdle_IdleCtrlHasIdleUp3))
          r += " - IdleUp";
      } else if (!On(gPfSd_CANCapabilityFlag)) {
        // Skipped with the CAN flag, whose shut-down line already contains "IdleCtrl".
        r += " - IdleCtrl";
      }
    } else if (On(gPfIdle_IdleCtrlGen15Flag)) {
      r = "IdleCtrl Gen1.5";
    } else {
      r = On(gGen2Product) ? "IdleCtrl Gen2" : "IdleCtrl";
    }
    // Overrides both branches above and drops the families before it; the speedometer, receiver
    // and access steps can still add to it.
    if (On(gPfIdle_IdleCtrlGen2IsMCFAIdleCTRLDPF)) r = "IdleCtrl MCFA DPF";
  }
  if (has(kProductBitSpeedo)) r = r.empty() ? "Speedometer" : r + " - Speedometer";
  if (has(kProductBitIrRf)) r = r.empty() ? "Ardo1 Receiver (IR/RF)" : r + " - Ardo1 Receiver (IR/RF)";
  // Goes in front even of a "Gen2 " prefix, as in "Access Ctrl - Gen2 ShutDown".
  if (has(kProductBitAccessCtrl)) r = r.empty() ? "Access Ctrl" : "Access Ctrl - " + r;
  // Must stay the last step, since it discards everything composed above.
  if (has(kProductBitTelematics)) r = "TeleMatics";
  return r;
}

// Overwrites the caller's banner even when the new text is empty, so the string and the label stay
// the same.
void Module_Description(UiHandle dlg, std::string& banner, int32_t products) {
  banner = Module_DescriptionText(products);
  Ui_SetText(dlg, IDC_LABEL_Banner, banner);
}
