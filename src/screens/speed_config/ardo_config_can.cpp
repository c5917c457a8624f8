// The configuration screen's CAN group (ardo_config.h): the chassis CAN box
// 0x13F4 with the truck's dialect in its caption, "BigQuill CAN On" 0x13D4
// and the receiver box 0x13D5, which on plugging-capable modules stands for
// the customer ECM CAN as well and opens "ECM CAN Config".
//
// Secondary mode: a module with two chassis buses whose settings describe
// the secondary one; exclusive mode: that, or a PWM pedal. In exclusive mode
// chassis CAN and the receiver CAN exclude each other.
//
// A catalogue code (0x7900 up) names its vehicle by maker and model code; a
// code whose model number is 0 or above 51, or lies beyond its maker's
// models, has no vehicle to name and keeps "Chassis CAN On - ".
#include <string>
#include <vector>

#include "app/vehicle/vehicle_text.h"
#include "screens/can/chassis_can_config.h"
#include "screens/speed_config/ardo_config.h"
#include "screens/speed_config/ecm_can_config.h"
#include "settings/ardo_settings.h"
#include "settings/can_tables.h"
#include "settings/feature_flags.h"
#include "settings/truck_catalogue.h"

namespace {

struct DialectCaption {
  int32_t code;
  const char* plus;   // with the CAN+ feature
  const char* plain;  // without it ("" an empty caption)
};
const DialectCaption kDialects[] = {
    {0x101, "Chassis CAN+ On - SAE-J1939", "Chassis CAN On - SAE-J1939"},
    {0x201, "Chassis CAN+ On - SAE-J1939-500k", "Chassis CAN On - SAE-J1939-500k"},
    {0x102, "Chassis CAN+ On - SAE-J1939_Alt", ""},
    {0x202, "Chassis CAN+ On - SAE-J1939-500k_Alt", ""},
    {0x301, "Chassis CAN+ On - GM/Isuzu Gas-J1939-500k", "Chassis CAN On - GM/Isuzu Gas-J1939-500k"},
    {0x401, "Chassis CAN On - GM LAN", "Chassis CAN On - GM LAN"},
    {0x501, "Chassis CAN On - FORD CAN", "Chassis CAN On - FORD CAN"},
    {0x601, "Chassis CAN On - DODGE CAN", "Chassis CAN On - DODGE CAN"},
    {0x6501, "Chassis CAN On - CAT CAN", "Chassis CAN On - CAT CAN"},
    {0x6601, "Chassis CAN On - CROWN CAN", "Chassis CAN On - CROWN CAN"},
    {0x6701, "Chassis CAN On - RAYMOND CAN", "Chassis CAN On - RAYMOND CAN"},
    {0x6801, "Chassis CAN On - LINDE Hydr. CAN", "Chassis CAN On - LINDE Hydr. CAN"},
    {0x6901, "Chassis CAN+ On - Generic SAE-J1939", "Chassis CAN On - Generic SAE-J1939"},
    {0x6A01, "Chassis CAN+ On - Generic SAE-J1939-500k", "Chassis CAN On - Generic SAE-J1939-500k"},
};

bool CanOn(int32_t v) { return v != 0; }
bool SecondaryMode() { return CanOn(gPfArdo_DualChassisCANBusses) && CanOn(gArdo_SecondaryChassisCanVeh); }
bool ExclusiveMode() { return CanOn(gPfArdo_PWMApps) || SecondaryMode(); }

// The catalogue vehicle's caption, or "Chassis CAN On - " when the code
// names no vehicle.
std::string CatalogueCaption(int32_t code) {
  std::vector<VehicleNameRec> list(kVehNameRecCount);
  const int32_t rows = Truck_Model_Tables(code, gVehSpeedParams, gVehFnrParams, list, 1);
  const int32_t n = code & 0xFF;
  if (n < 1 || n > kVehNameRecCount || n > rows) return "Chassis CAN On - ";
  const VehicleNameRec& r = list[static_cast<size_t>(n - 1)];
  return "Chassis CAN On: " + VehText_TrimBlanks(r.Brand) + " - " + VehText_TrimBlanks(r.Model);
}

// The receiver lock of exclusive mode.
void ReceiverLock(UiHandle dlg) {
  if (CanOn(gArdoNew.Xds2ChassisCANChassisCANOn)) {
    gArdoNew.Xds2ConfigQuillZoneCANOn = 0;
    Ui_SetCheck(dlg, IDC_CFG_ReceiverCan, false);
    Ui_Enable(dlg, IDC_CFG_ReceiverCan, false);
  } else {
    Ui_Enable(dlg, IDC_CFG_ReceiverCan, true);
  }
}

void CanRefresh(UiHandle dlg) {
  ArdoCfg_SpeedModeText(dlg);
  ArdoCfg_IoSummaryText(dlg);
}

}  // namespace

void ArdoCfg_ChassisCaption(UiHandle dlg, bool afterDialog) {
  const int32_t code = gChassisCanType;
  if (code >= kTruckCatalogueFirst) {
    Ui_SetText(dlg, IDC_CFG_ChassisCan, CatalogueCaption(code));
    return;
  }
  if ((code == 0x6901 || code == 0x6A01) && !afterDialog && !CanOn(gPfArdo_MoreFlgsAuxIGNEN)) return;
  for (const DialectCaption& d : kDialects)
    if (d.code == code) Ui_SetText(dlg, IDC_CFG_ChassisCan, CanOn(gPfArdo_ChassisCanPlus) ? d.plus : d.plain);
}

void ArdoCfg_EcmCaption(UiHandle dlg) {
  const ArdoSettings& n = gArdoNew;
  const std::string device = " - " + CanDevice_Name(gArdo_Xds2CustomerECMCANCustomerECMCANType);
  const bool ecm = (gIoOptionsNew[0] & 1u) != 0;
  if (CanOn(n.Xds2ConfigQuillZoneCANOn) && ecm) {
    // The short form: "Rd1 Recv'r CAN On && ECM CAN On - Blx" does not fit
    // the CAN group, which has no room to grow (docs/toolkit.md).
    Ui_SetText(dlg, IDC_CFG_ReceiverCan, "Rd1 Recv'r && ECM CAN On" + device);
    Ui_SetCheck(dlg, IDC_CFG_ReceiverCan, true);
  } else if (ecm) {
    Ui_SetText(dlg, IDC_CFG_ReceiverCan, "ECM CAN On" + device);
    Ui_SetCheck(dlg, IDC_CFG_ReceiverCan, true);
  } else {
    Ui_SetText(dlg, IDC_CFG_ReceiverCan, "Ardo1 (IR/RF) Receiver CAN On");
    Ui_SetCheck(dlg, IDC_CFG_ReceiverCan, CanOn(n.Xds2ConfigQuillZoneCANOn));
  }
}

void ArdoCfg_CanOpening(UiHandle dlg) {
  ArdoSettings& n = gArdoNew;
  ArdoCfg_ChassisCaption(dlg, false);
  if (SecondaryMode()) {
    Ui_SetText(dlg, IDC_CFG_ChassisCan, "Secondary Chassis CAN On: ");
    n.Xds2ChassisCANChassisCANOn = gArdo_SecondaryChassisCanOn;
  }
  if (CanOn(gPfArdo_T6Truck) && !CanOn(gPfArdo_ChassisCANOnCAN2Periph)) {
    n.Xds2ConfigBigQuillCANOn = 0;
    n.Xds2ConfigQuillZoneCANOn = 0;
    Ui_Enable(dlg, IDC_CFG_BigQuillCan, false);
    Ui_Enable(dlg, IDC_CFG_ReceiverCan, false);
  }
  Ui_SetCheck(dlg, IDC_CFG_BigQuillCan, CanOn(n.Xds2ConfigBigQuillCANOn));
  Ui_SetCheck(dlg, IDC_CFG_ChassisCan, CanOn(n.Xds2ChassisCANChassisCANOn));
  if (!CanOn(gPfArdo_PluggingCapable))
    Ui_SetCheck(dlg, IDC_CFG_ReceiverCan, CanOn(n.Xds2ConfigQuillZoneCANOn));
  else
    ArdoCfg_EcmCaption(dlg);
  if (!CanOn(gPfArdo_CANEnabled)) {
    Ui_Enable(dlg, IDC_CFG_BigQuillCan, false);
    Ui_Enable(dlg, IDC_CFG_ReceiverCan, false);
  }
  if (!CanOn(gPfArdo_T6Truck) && !CanOn(gPfArdo_ChassisCANOnCAN2Periph) && !CanOn(gPfArdo_PWMApps)) {
    Ui_Enable(dlg, IDC_CFG_ChassisCan, false);
    if (!SecondaryMode()) Ui_SetCheck(dlg, IDC_CFG_ChassisCan, false);
  }
  if (SecondaryMode()) Ui_Enable(dlg, IDC_CFG_ChassisCan, true);
  if (ExclusiveMode()) ReceiverLock(dlg);
}

bool ArdoCfg_CanClicked(UiHandle dlg, int id) {
  ArdoSettings& n = gArdoNew;
  switch (id) {
    case IDC_CFG_BigQuillCan: n.Xds2ConfigBigQuillCANOn = Ui_GetCheck(dlg, id) ? 1 : 0; return true;
    case IDC_CFG_ReceiverCan:
      if (!CanOn(gPfArdo_PluggingCapable)) {
        n.Xds2ConfigQuillZoneCANOn = Ui_GetCheck(dlg, id) ? 1 : 0;
      } else {
        EcmCan_Config_Screen(dlg);
        ArdoCfg_EcmCaption(dlg);
      }
      if (CanOn(gPfArdo_PWMApps) && CanOn(n.Xds2ConfigQuillZoneCANOn)) {
        n.Xds2ChassisCANChassisCANOn = 0;
        Ui_SetCheck(dlg, IDC_CFG_ChassisCan, false);
      }
      CanRefresh(dlg);
      return true;
    case IDC_CFG_ChassisCan:
      if (SecondaryMode()) {
        const int32_t on = Ui_GetCheck(dlg, id) ? 1 : 0;
        n.Xds2ChassisCANChassisCANOn = on;
        gArdo_SecondaryChassisCanOn = gArdo_CanBlockChassisCanOn = on;
        gArdoCur.Xds2ChassisCANChassisCANOn = on;
      } else {
        ChassisCan_Config_Screen(dlg);
        Ui_SetCheck(dlg, id, CanOn(n.Xds2ChassisCANChassisCANOn));
      }
      if (ExclusiveMode()) ReceiverLock(dlg);
      ArdoCfg_ChassisCaption(dlg, true);
      if (SecondaryMode()) Ui_SetText(dlg, id, "Secondary Chassis CAN On: ");
      CanRefresh(dlg);
      return true;
    default: return false;
  }
}
