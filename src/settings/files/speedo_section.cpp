// The speedometer section: sensor position, gear teeth, wheel diameter,
// calibration factor, recorded maximum speed and the speed-sensor signal.
//
//   BLOCK   LINES  CONTENT
//   EOPF    2      gGen2Product, gExtDataStructNo
//   EOSTD   11     the speedometer record and gVehicleSpeedSensorSignalHex
//
// "Recorder Max Speed: " always prints 0.000 (the New maximum speed is not
// carried); its reader stores the number into the Current maximum speed.
#include "settings/files/settings_file.h"
#include "settings/settings_records.h"
#include "settings/module_state.h"
#include "settings/shared_inputs.h"

namespace {

const FileLine kSpeedoFeatureLines[] = {
    {"Product Feature for Speedo - Gen 2 Product: ", "###0", W_Dword, ONCE(gGen2Product)},
    {"Product Feature for Speedo - Gen 2 Extended Data Structure No: ", "###0", W_Dword, ONCE(gExtDataStructNo)},
};

const FileLine kSpeedoStandardLines[] = {
    {"Speed Sensor in Axle: ", "###0", W_Dword, NEW_CUR(gSpeedo, SpeedSensorInAxle)},
    {"Speed Sensor in Transmission: ", "###0", W_Dword, NEW_CUR(gSpeedo, SpeedSensorInTransmission)},
    {"Speed Calibration Factor: ", "#####0.000", W_DwordU, NEW_CUR(gSpeedo, SpeedCalibrationFactor)},
    {"Wheel Diameter [in]: ", "#####0.000", W_Real, NEW_CUR(gSpeedo, WheelDiameterIn)},
    {"No of Teeth on Large Axle Gear: ", "#####0.000", W_Word, NEW_CUR(gSpeedo, NoOfTeethOnLargeAxleGear)},
    {"No of Teeth on Small Axle Gear: ", "#####0.000", W_Word, NEW_CUR(gSpeedo, NoOfTeethOnSmallAxleGear)},
    {"No of Teeth on Large Transmission Gear: ", "#####0.000", W_Word,
     NEW_CUR(gSpeedo, NoOfTeethOnLargeTransmissionGear)},
    {"No of Teeth on Small Transmission Gear: ", "#####0.000", W_Word,
     NEW_CUR(gSpeedo, NoOfTeethOnSmallTransmissionGear)},
    {"No of Teeth on Transmission Speed Sensor Gear: ", "#####0.000", W_Word,
     NEW_CUR(gSpeedo, NoOfTeethOnTransmissionSpeedSensorGear)},
    {"Recorder Max Speed: ", "#####0.000", W_Real, FieldRef(), gSpeedoCur.MaxSpeed},
    {"Vehicle Speed Sensor Signal (Hex): ", "##0", W_Byte, ONCE(gVehicleSpeedSensorSignalHex)},
};

const FileBlock kSpeedoBlocks[] = {
    {BlockMarker_EOPF, kSpeedoFeatureLines},
    {BlockMarker_EOSTD, kSpeedoStandardLines},
};

}  // namespace

const SettingsSection kSpeedoSection = {
    "Speedo Section", 33, 2, kProductBitSpeedo, ValueRule_SkipColonAndBlank, TitleAtEnd_Read, kSpeedoBlocks,
};

void SettingsFile_WriteSpeedo(int fileNo) { SettingsSection_Write(fileNo, kSpeedoSection); }

bool SettingsFile_ReadSpeedo(int& fileNo) { return SettingsSection_Read(fileNo, kSpeedoSection); }
