// The access-control section: the module's feature flags, its standard
// settings with the operator actions, and the reset and vehicle access codes.
//
//   BLOCK              LINES  CONTENT
//   EOPF               5      gGen2Product and the access-control feature flags
//   EOSTD              26     inspection timer, impact sensing, horn, vehicle
//                             category, seat switch, card type, access faults,
//                             the eight operator-action bytes
//   EO_ACC_CTRL_PARAM  28     four reset codes, 24 vehicle access codes
//
// The operator actions travel through their file copy (the eight single
// bytes gAcc_AccessOperatorActionsNewDri ... Servic2): the writer fills it
// from gAcc_OperatorActions_New, the reader fills it line by line and takes
// it into gAcc_OperatorActions_Cur only once all eight lines were read. Rows
// 4 and 5 of EOPF carry the same label and two flags, told apart by
// position. Values of this section are the text right after the last ':'.
#include "settings/files/settings_file.h"
#include "settings/module_state.h"
#include "settings/settings_records.h"

namespace {

// The file copy of the operator actions, bytes 0 to 7.
uint8_t* const kActionCopy[8] = {
    &gAcc_AccessOperatorActionsNewDri, &gAcc_AccessOperatorActionsNewDri2, &gAcc_AccessOperatorActionsLicExp,
    &gAcc_AccessOperatorActionsLicExp2, &gAcc_AccessOperatorActionsCritic, &gAcc_AccessOperatorActionsCritic2,
    &gAcc_AccessOperatorActionsServic, &gAcc_AccessOperatorActionsServic2,
};

void FillActionCopy() {
  for (size_t i = 0; i < 8; ++i) *kActionCopy[i] = gAccNew.OperatorActions[i];
}

// The Current operator actions under all three of their names, once the
// block carried all eight bytes; the impact-data edit date becomes the day
// of reading (the form the module decoder stores).
void TakeActionCopy() {
  for (size_t i = 0; i < 8; ++i) gAccCur.OperatorActions[i] = *kActionCopy[i];
  gAccCur.ActionConfig = gAccCur.AccessOperatorActions = gAccCur.OperatorActions;
  gAccCur.ImpactDataEditDate = SettingsFile_TodayText();
}

// Group 1 code 1 has a second copy (the access codes' group 2, row 1).
void MirrorGroup1Code1() { gAcc_Group1Code1Mirror = gAcc_VehicleAccessAuthorizationG; }

#define PF(name) ONCE(gProductFeatureFlags.name)
#define PF_LABEL(text) "Product Feature for Access Control - " text
#define ACC(text) "Access Control - " text
#define ACTIONS(text) "Access Control - Access Operator Actions - " text
#define CODE(text) "Access Control - " text " : "

const FileLine kAccessFeatureLines[] = {
    {PF_LABEL("Gen 2 Product: "), "###0", W_Dword, ONCE(gGen2Product)},
    {PF_LABEL("Gen 2 Extended Data Structure No: "), "###0", W_Dword, PF(gPfAcc_Gen2ExtendedDataStructureNo)},
    {PF_LABEL("Impact Sensor Enabled: "), "###0", W_Dword, PF(gPfAcc_ImpactSensorEnabled)},
    {PF_LABEL("Programmable Access Codes: "), "###0", W_Dword, PF(gPfAcc_ProgrammableAccessCodes)},
    // The same label again: the neighbouring feature bit.
    {PF_LABEL("Programmable Access Codes: "), "###0", W_Dword, PF(gPfAcc_ProgrammableAccessCodes2)},
};

const FileLine kStandardLines[] = {
    {ACC("Vehicle Inspection/Timer Turned ON: "), "###0", W_Dword, NEW_CUR(gAcc, VehicleInspectionTimerTurne)},
    {ACC("Vehicle Impact (X-Y/Horizontal Plane) Sensor Turned ON: "), "###0", W_Dword,
     NEW_CUR(gAcc, VehicleImpactXYHorizontalPl)},
    {ACC("Vehicle Impact (z/Vertical Plane) Turned ON: "), "###0", W_Dword,
     NEW_CUR(gAcc, VehicleImpactZVerticalPlane)},
    {ACC("Horn at Impact Turned ON: "), "###0", W_Dword, NEW_CUR(gAcc, HornAtImpactTurnedON)},
    {ACC("Vehicle Inspection Timer [Hrs]: "), "#####0.000", W_Real, NEW_CUR(gAcc, VehicleInspectionTimerHrs)},
    {ACC("Vehicle Inspection Delay [Min]: "), "#####0.000", W_Real, NEW_CUR(gAcc, VehicleInspectionDelayMin)},
    {ACC("Vertical Accelerometer Orientation - X,Y,Z 3,2,1 Resp. : "), "#####0.000", W_Dword,
     NEW_CUR(gAcc, VerticalAccelerometerOrient)},
    {ACC("Accelerometer Threshold (X-Y/Horizontal Plane) [g]: "), "#####0.000", W_Real,
     NEW_CUR(gAcc, AccelerometerThresholdXYHor)},
    {ACC("Accelerometer Threshold (Z/Vertical Plane) [g]: "), "#####0.000", W_Real,
     NEW_CUR(gAcc, AccelerometerThresholdZVert)},
    {ACC("Horn (After Impact) ON Time [mS]: "), "#####0.000", W_Dword, NEW_CUR(gAcc, HornAfterImpactONTimeMS)},
    {ACC("Horn (After Impact) OFF Time [mS]: "), "#####0.000", W_Dword, NEW_CUR(gAcc, HornAfterImpactOFFTimeMS)},
    {ACC("Vehicle Category, Tugger=4, ForkLift=5: "), "####0", W_Dword, NEW_CUR(gAcc, VehicleCategoryTugger4ForkL)},
    {ACC("Impact Z Pane Compensation (for Gravity): "), "####0", W_Real, NEW_CUR(gAcc, ImpactZPaneCompensationForG)},
    {ACC("Seat Switch Turn Off Delay [Secs]: "), "#####0.000", W_Real, NEW_CUR(gAcc, SeatSwitchTurnOffDelaySecs)},
    {ACC("Operator In-Seat -> GND ON: "), "###0", W_Dword, NEW_CUR(gAcc, OperatorInSeatGNDON)},
    {ACC("RFID Card Type: "), "####0", W_Word, gAcc_RFIDCardType, gAccCur.RFIDCardType},
    {ACC("Seat Switch Logout Delay [Secs]: "), "#####0.000", W_Real, NEW_CUR(gAcc, SeatSwitchLogoutDelaySecs)},
    {ACC("Access Faults: "), "###0", W_Word, NEW_CUR(gAcc, AccessFaults)},
    {ACTIONS("New Driver Spd Priority: "), "###0", W_Byte, ONCE(gAcc_AccessOperatorActionsNewDri)},
    {ACTIONS("New Driver Flags: "), "###0", W_Byte, ONCE(gAcc_AccessOperatorActionsNewDri2)},
    {ACTIONS("Lic. Expired Spd Priority: "), "###0", W_Byte, ONCE(gAcc_AccessOperatorActionsLicExp)},
    {ACTIONS("Lic. Expired Flags: "), "###0", W_Byte, ONCE(gAcc_AccessOperatorActionsLicExp2)},
    {ACTIONS("Critical Params Spd Priority: "), "###0", W_Byte, ONCE(gAcc_AccessOperatorActionsCritic)},
    {ACTIONS("Critical Params Flags: "), "###0", W_Byte, ONCE(gAcc_AccessOperatorActionsCritic2)},
    {ACTIONS("Service Params Spd Priority: "), "###0", W_Byte, ONCE(gAcc_AccessOperatorActionsServic)},
    {ACTIONS("Service Params Flags: "), "###0", W_Byte, ONCE(gAcc_AccessOperatorActionsServic2), nullptr,
     TakeActionCopy},
};

const FileLine kCodeLines[] = {
    {CODE("Reset (Authorization) Code 1"), "####0", W_Word, ONCE(gAcc_ResetAuthorizationCode1)},
    {CODE("Reset (Authorization) Code 2"), "####0", W_Word, ONCE(gAcc_ResetAuthorizationCode2)},
    {CODE("Reset (Authorization) Code 3"), "####0", W_Word, ONCE(gAcc_ResetAuthorizationCode3)},
    {CODE("Reset (Authorization) Code 4"), "####0", W_Word, ONCE(gAcc_ResetAuthorizationCode4)},
    {CODE("Vehicle Access Authorization Group1 Code 1"), "####0", W_Word, ONCE(gAcc_VehicleAccessAuthorizationG),
     nullptr, MirrorGroup1Code1},
    {CODE("Vehicle Access Authorization Group1 Code 2"), "####0", W_Word, ONCE(gAcc_VehicleAccessAuthorizationG2)},
    {CODE("Vehicle Access Authorization Group1 Code 3"), "####0", W_Word, ONCE(gAcc_VehicleAccessAuthorizationG3)},
    {CODE("Vehicle Access Authorization Group1 Code 4"), "####0", W_Word, ONCE(gAcc_VehicleAccessAuthorizationG4)},
    {CODE("Vehicle Access Authorization Group1 Code 5"), "####0", W_Word, ONCE(gAcc_VehicleAccessAuthorizationG5)},
    {CODE("Vehicle Access Authorization Group1 Code 6"), "####0", W_Word, ONCE(gAcc_VehicleAccessAuthorizationG6)},
    {CODE("Vehicle Access Authorization Group1 Code 7"), "####0", W_Word, ONCE(gAcc_VehicleAccessAuthorizationG7)},
    {CODE("Vehicle Access Authorization Group1 Code 8"), "####0", W_Word, ONCE(gAcc_VehicleAccessAuthorizationG8)},
    {CODE("Vehicle Access Authorization Group1 Code 9"), "####0", W_Word, ONCE(gAcc_VehicleAccessAuthorizationG9)},
    {CODE("Vehicle Access Authorization Group1 Code 10"), "####0", W_Word, ONCE(gAcc_VehicleAccessAuthorizationG10)},
    {CODE("Vehicle Access Authorization Group1 Code 11"), "####0", W_Word, ONCE(gAcc_VehicleAccessAuthorizationG11)},
    {CODE("Vehicle Access Authorization Group1 Code 12"), "####0", W_Word, ONCE(gAcc_VehicleAccessAuthorizationG12)},
    {CODE("Vehicle Access Authorization Group1 Code 13"), "####0", W_Word, ONCE(gAcc_VehicleAccessAuthorizationG13)},
    {CODE("Vehicle Access Authorization Group1 Code 14"), "####0", W_Word, ONCE(gAcc_VehicleAccessAuthorizationG14)},
    {CODE("Vehicle Access Authorization Group1 Code 15"), "####0", W_Word, ONCE(gAcc_VehicleAccessAuthorizationG15)},
    {CODE("Vehicle Access Authorization Group1 Code 16"), "####0", W_Word, ONCE(gAcc_VehicleAccessAuthorizationG16)},
    {CODE("Vehicle Access Authorization Group2 Code 1"), "####0", W_Word, ONCE(gAcc_VehicleAccessAuthorizationG17)},
    {CODE("Vehicle Access Authorization Group2 Code 2"), "####0", W_Word, ONCE(gAcc_VehicleAccessAuthorizationG18)},
    {CODE("Vehicle Access Authorization Group2 Code 3"), "####0", W_Word, ONCE(gAcc_VehicleAccessAuthorizationG19)},
    {CODE("Vehicle Access Authorization Group2 Code 4"), "####0", W_Word, ONCE(gAcc_VehicleAccessAuthorizationG20)},
    {CODE("Vehicle Access Authorization Group2 Code 5"), "####0", W_Word, ONCE(gAcc_VehicleAccessAuthorizationG21)},
    {CODE("Vehicle Access Authorization Group2 Code 6"), "####0", W_Word, ONCE(gAcc_VehicleAccessAuthorizationG22)},
    {CODE("Vehicle Access Authorization Group2 Code 7"), "####0", W_Word, ONCE(gAcc_VehicleAccessAuthorizationG23)},
    {CODE("Vehicle Access Authorization Group3 Code ALL"), "####0", W_Word, ONCE(gAcc_VehicleAccessAuthorizationG24)},
};

const FileBlock kAccessBlocks[] = {
    {BlockMarker_EOPF, kAccessFeatureLines},
    {BlockMarker_EOSTD, kStandardLines, nullptr, FillActionCopy},
    {BlockMarker_EO_ACC_CTRL_PARAM, kCodeLines},
};

}  // namespace

const SettingsSection kAccessCtrlSection = {
    "Access Control Section", 33, 2, kProductBitAccessCtrl, ValueRule_AfterColon, TitleAtEnd_OldFormat, kAccessBlocks,
};

void SettingsFile_WriteAccessCtrl(int fileNo) { SettingsSection_Write(fileNo, kAccessCtrlSection); }

bool SettingsFile_ReadAccessCtrl(int& fileNo) { return SettingsSection_Read(fileNo, kAccessCtrlSection); }

// The macros stay in this file (the libraries compile as unity files).
#undef PF
#undef PF_LABEL
#undef ACC
#undef ACTIONS
#undef CODE
