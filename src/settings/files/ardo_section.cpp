// The speed-control (Ardo1) section: its frame, the product-feature block,
// the standard block (ardo_standard_block.cpp) and the seven later blocks
// (ardo_blocks.cpp); ardo_section.h lists them.
//
// Frame, always written:
//
//   LINE    TEXT
//   1, 2    empty
//   3       33 blanks, "Ardo1 Section" (read trimmed and upper-cased)
//   4, 5    empty
//   ...     with bit 2 of gProducts: the nine blocks, each its lines, its
//           marker and an empty line
//   last    " ********** EOS ********** "
//
// Product-feature block: 93 rows "Product Feature for Ardo1 - ...", each a
// flag under the mask "###0", taken by position. Row 1 is gGen2Product and
// row 18 gExtDataStructNo, which other sections carry too (the last section
// read wins). The reader also
//   - after row 17 and row 81 sets the companion flags that copy rows 17,
//     73 and 80;
//   - after row 93 raises gPfArdo_ExtendedDataStructureFlag to 2 when the
//     I/O (row 44) and zone-stop (row 45) flags are both set;
//   - once the block's marker is found sets gGroup1Caps when the structure
//     level and the wide-band amplifier flag are both non-zero.
// A flag whose row an older file lacks keeps the value it had (Open has
// cleared the flags); rows a newer file adds are skipped up to the marker.
#include "settings/feature_flags.h"
#include "settings/files/ardo_section.h"
#include "settings/files/settings_file.h"
#include "settings/module_state.h"

namespace {

// Runs as the after-step of row 17, the row that stores the source flag, so the copy takes the
// value just read and not the one from before this file. The copy has no row of its own in
// kFeatureLines, so the writer prints only the original, and a reader that skipped this step would
// leave the two flags free to differ.
void CopySmoothing() { gPfArdo_Gen2TractionSignalSmoothingAnd3SpdCopy = gPfArdo_Gen2TractionSignalSmoothingAnd3Spd; }

// Hangs on row 81 but does not use that row's flag. Its two sources are rows 80 and 73, which
// kFeatureLines stores earlier, so both are in place by then. Moving the step to a row before 80
// would copy a fine-tuning value this file has not yet given. Neither copy has a row in the table,
// so a row added or moved here must keep both sources ahead of the step.
void CopyFineTuningAndDualCan() {
  // Row 80 is the line directly before the one that carries this step, so row 81 is the earliest
  // row after it. With row 80 holding 1, the flag and its copy are both 1 when row 82 is read.
  gPfArdo_CaptureAppsSpdFineTuningCopy = gPfArdo_CaptureAppsSpdFineTuning;
  // Row 73 was stored eight rows earlier and rows 74 to 81 do not write it again, so the late copy
  // still gets the value of row 73.
  gPfArdo_DualCANChassisCANBusDataStructCopy = gPfArdo_DualCANChassisCANBusDataStruct;
}

// Hangs on the last row because it overrides what row 27 stored and needs rows 44 and 45. Run
// before row 27, its result would be overwritten by the file's own level. It also has to finish
// before the standard block is read: TakeFaultWord there sums the single fault flags into
// FaultFlag only when the level is exactly 2, and BeginStandardBlock tests the level for non-zero.
void RaiseStructureLevel() {
  // Both flags must be set, and any non-zero value counts. With row 27 = 1, row 44 = 1 and row 45
  // = 1 the level becomes 2; with row 45 = 0 it stays 1. This is a plain assignment, not a
  // maximum, so any other level is replaced by 2 as well. There is no else branch: a level of 2
  // that came from row 27 itself stays when one of the two flags is clear.
  if (gPfArdo_Ardo1IOEnabled != 0 && gPfArdo_Ardo1ZoneStopEnabled != 0) gPfArdo_ExtendedDataStructureFlag = 2;
}

// clang-format off
const FileLine kFeatureLines[] = {
    {"Product Feature for Ardo1 - Gen 2 Product: ", "###0", W_Dword, ONCE(gGen2Product)},  // 1
    {"Product Feature for Ardo1 - 2nd Speed GND Switched: ", "###0", W_Dword, ONCE(gPfArdo_2ndSpeedGNDSwitched)},  // 2
    {"Product Feature for Ardo1 - Ardo1 (Tessarin) Combo: ", "###0", W_Dword, ONCE(gPfArdo_Ardo1TessarinCombo)},  // 3
    {"Product Feature for Ardo1 - AutoCal: ", "###0", W_Dword, ONCE(gPfArdo_AutoCal)},  // 4
    {"Product Feature for Ardo1 - Traction: ", "###0", W_Dword, ONCE(gPfArdo_Traction)},  // 5
    {"Product Feature for Ardo1 - ETC: ", "###0", W_Dword, ONCE(gPfArdo_ETC)},  // 6
    {"Product Feature for Ardo1 - APPS Capture: ", "###0", W_Dword, ONCE(gPfArdo_APPSCapture)},  // 7
    {"Product Feature for Ardo1 - Velo Mance: ", "###0", W_Dword, ONCE(gPfArdo_Velomance)},  // 8
    {"Product Feature for Ardo1 - 3rd Speed: ", "###0", W_Dword, ONCE(gPfArdo_3rdSpeed)},  // 9
    {"Product Feature for Ardo1 - Truck: ", "###0", W_Dword, ONCE(gPfArdo_Truck)},  // 10
    {"Product Feature for Ardo1 - Throttle Ramp Limit: ", "###0", W_Dword, ONCE(gPfArdo_ThrottleRampLimit)},  // 11
    {"Product Feature for Ardo1 - Encoder Fault Enabled: ", "###0", W_Dword, ONCE(gPfArdo_EncoderFaultEnabled)},  // 12
    {"Product Feature for Ardo1 - Data Logging Enabled: ", "###0", W_Dword, ONCE(gPfArdo_DataLoggingEnabled)},  // 13
    {"Product Feature for Ardo1 - Throttle Tuning Enabled: ", "###0", W_Dword, ONCE(gPfArdo_ThrottleTuningEnabled)},  // 14
    {"Product Feature for Ardo1 - Gen 2 Traction Enabled: ", "###0", W_Dword, ONCE(gPfArdo_Gen2TractionEnabled)},  // 15
    {"Product Feature for Ardo1 - Electric ForkLift: ", "###0", W_Dword, ONCE(gPfArdo_ElectricForkLift)},  // 16
    {"Product Feature for Ardo1 - Gen 2 Traction Signal Smoothing & 3 Spd: ", "###0", W_Dword, ONCE(gPfArdo_Gen2TractionSignalSmoothingAnd3Spd), nullptr, CopySmoothing},  // 17
    {"Product Feature for Ardo1 - Gen 2 Extended Data Structure No: ", "###0", W_Dword, ONCE(gExtDataStructNo)},  // 18
    {"Product Feature for Ardo1 - Gen 2 ETC: ", "###0", W_Dword, ONCE(gPfArdo_Gen2ETC)},  // 19
    {"Product Feature for Ardo1 - Idle Switch: ", "###0", W_Dword, ONCE(gPfArdo_IdleSwitch)},  // 20
    {"Product Feature for Ardo1 - Speed 3 Priority, vs. Speed1 & 2: ", "###0", W_Dword, ONCE(gPfArdo_Speed3PriorityVsSpeed1And2)},  // 21
    {"Product Feature for Ardo1 - Speed Sensor Filtering Capable: ", "###0", W_Dword, ONCE(gPfArdo_SpeedSensorFilteringCapable)},  // 22
    {"Product Feature for Ardo1 - Speed 12 Transitions Capable: ", "###0", W_Dword, ONCE(gPfArdo_Speed12TransitionsCapable)},  // 23
    {"Product Feature for Ardo1 - Start-Up Speed Limit ON/OFF Capable: ", "###0", W_Dword, ONCE(gPfArdo_StartUpSpeedLimitONOFFCapable)},  // 24
    {"Product Feature for Ardo1 - Wide Band Speed Sensor AMP: ", "###0", W_Dword, ONCE(gPfArdo_WideBandSpeedSensorAMP)},  // 25
    {"Product Feature for Ardo1 - Pulsing APPS2 Supply: ", "###0", W_Dword, ONCE(gPfArdo_PulsingAPPS2Supply)},  // 26
    {"Product Feature for Ardo1 - Extended Data Structure Flag: ", "###0", W_Dword, ONCE(gPfArdo_ExtendedDataStructureFlag)},  // 27
    {"Product Feature for Ardo1 - 4th Speed: ", "###0", W_Dword, ONCE(gPfArdo_4thSpeed)},  // 28
    {"Product Feature for Ardo1 - 3 APPS: ", "###0", W_Dword, ONCE(gPfArdo_3APPS)},  // 29
    {"Product Feature for Ardo1 - Floor Magnets: ", "###0", W_Dword, ONCE(gPfArdo_FloorMagnets)},  // 30
    {"Product Feature for Ardo1 - Up to 15 Sec Fault Delay Enabled: ", "###0", W_Dword, ONCE(gPfArdo_UpTo15SecFaultDelayEnabled)},  // 31
    {"Product Feature for Ardo1 - Jungheinrich Electric w/ CAT Directional FootFeed: ", "###0", W_Dword, ONCE(gPfArdo_JungheinrichElectricCATDirectionalFootFe)},  // 32
    {"Product Feature for Ardo1 - Dune Vale w/ SAE J1939 CAN: ", "###0", W_Dword, ONCE(gPfArdo_DuneValeSAEJ1939CAN)},  // 33
    {"Product Feature for Ardo1 - 10V APPS: ", "###0", W_Dword, ONCE(gPfArdo_10VAPPS)},  // 34
    {"Product Feature for Ardo1 - APPS Output Mapping Enabled: ", "###0", W_Dword, ONCE(gPfArdo_APPSOutputMappingEnabled)},  // 35
    {"Product Feature for Ardo1 - MCFA DPF w/ SAE J1939 CAN: ", "###0", W_Dword, ONCE(gPfArdo_MCFADPFSAEJ1939CAN)},  // 36
    {"Product Feature for Ardo1 - Rd1 G2.5 Maintenance Timer: ", "###0", W_Dword, ONCE(gPfArdo_MaintenanceTimer)},  // 37
    {"Product Feature for Ardo1 - Rd1 G2.5 Zone Speed Ramp: ", "###0", W_Dword, ONCE(gPfArdo_ZoneSpeedRamp)},  // 38
    {"Product Feature for Ardo1 - Rd1 G2.5 w/ JoyStick Apps: ", "###0", W_Dword, ONCE(gPfArdo_JoyStickApps)},  // 39
    {"Product Feature for Ardo1 - Expanded Turn-Off Delay: ", "###0", W_Dword, ONCE(gPfArdo_ExpandedTurnOffDelay)},  // 40
    {"Product Feature for Ardo1 - PWM Apps: ", "###0", W_Dword, ONCE(gPfArdo_PWMApps)},  // 41
    {"Product Feature for Ardo1 - Impact Sensor Enabled: ", "###0", W_Dword, ONCE(gPfArdo_ImpactSensorEnabled)},  // 42
    {"Product Feature for Ardo1 - ozCAN Enabled: ", "###0", W_Dword, ONCE(gPfArdo_CANEnabled)},  // 43
    {"Product Feature for Ardo1 - Ardo1 I/O Enabled: ", "###0", W_Dword, ONCE(gPfArdo_Ardo1IOEnabled)},  // 44
    {"Product Feature for Ardo1 - Ardo1 ZoneStop Enabled: ", "###0", W_Dword, ONCE(gPfArdo_Ardo1ZoneStopEnabled)},  // 45
    {"Product Feature for Ardo1 - Turn-Off on Apps1: ", "###0", W_Dword, ONCE(gPfArdo_TurnOffOnApps1)},  // 46
    {"Product Feature for Ardo1 - Ardo1 Moving Speed Enabled: ", "###0", W_Dword, ONCE(gPfArdo_Ardo1MovingSpeedEnabled)},  // 47
    {"Product Feature for Ardo1 - oz%Throttle Enabled: ", "###0", W_Dword, ONCE(gPfArdo_PctThrottleEnabled)},  // 48
    {"Product Feature for Ardo1 - Dual Speed Sensor Inputs: ", "###0", W_Dword, ONCE(gPfArdo_DualSpeedSensorInputs)},  // 49
    {"Product Feature for Ardo1 - CAN Based Apps: ", "###0", W_Dword, ONCE(gPfArdo_CANBasedApps)},  // 50
    {"Product Feature for Ardo1 - Speed A and B Active High: ", "###0", W_Dword, ONCE(gPfArdo_SpeedAAndBActiveHigh)},  // 51
    {"Product Feature for Ardo1 - CAN Speed 800 [kbps] Supported: ", "###0", W_Dword, ONCE(gPfArdo_CANSpeed800KbpsSupported)},  // 52
    {"Product Feature for Ardo1 - 6 Speed Support, Zone Stop: ", "###0", W_Dword, ONCE(gPfArdo_6SpeedSupportZoneStop)},  // 53
    {"Product Feature for Ardo1 - Hi Gain Spd Sens Amp: ", "###0", W_Dword, ONCE(gPfArdo_HiGainSpdSensAmp)},  // 54
    {"Product Feature for Ardo1 - T6 Truck: ", "###0", W_Dword, ONCE(gPfArdo_T6Truck)},  // 55
    {"Product Feature for Ardo1 - Chassis CAN on CAN 2 Periph: ", "###0", W_Dword, ONCE(gPfArdo_ChassisCANOnCAN2Periph)},  // 56
    {"Product Feature for Ardo1 - 6 Speed Throttle Ramp: ", "###0", W_Dword, ONCE(gPfArdo_6SpeedThrottleRamp)},  // 57
    {"Product Feature for Ardo1 - IGN Feed is 5[V] Capable: ", "###0", W_Dword, ONCE(gPfArdo_IGNFeedIs5VCapable)},  // 58
    {"Product Feature for Ardo1 - CAN Bus Speed Diagnostics Enabled: ", "###0", W_Dword, ONCE(gPfArdo_CANBusSpeedDiagnosticsEnabled)},  // 59
    {"Product Feature for Ardo1 - CAN Based Apps w/ CAN Based Speed Enabled: ", "###0", W_Dword, ONCE(gPfArdo_CANBasedAppsCANBasedSpeedEnabled)},  // 60
    {"Product Feature for Ardo1 - ZoneStop w/ Programmable 0 Spd & Apps Idle Enabled: ", "###0", W_Dword, ONCE(gPfArdo_ZoneStopProgrammable0SpdAndAppsIdleEnabl)},  // 61
    {"Product Feature for Ardo1 - Rd1Config w/ I/O Logic Enabled: ", "###0", W_Dword, ONCE(gPfArdo_IOLogicEnabled)},  // 62
    {"Product Feature for Ardo1 - Rd1-10-60 w/ Absolute Apps Acc Error: ", "###0", W_Dword, ONCE(gPfArdo_AbsoluteAppsAccError)},  // 63
    {"Product Feature for Ardo1 - Rd1-10-60 w/ Combined Reverse & Low Forks Inputs: ", "###0", W_Dword, ONCE(gPfArdo_CombinedReverseAndLowForksInputs)},  // 64
    {"Product Feature for Ardo1 - Rd1-10-60 0 Speed Capable (Apps Idle): ", "###0", W_Dword, ONCE(gPfArdo_0SpeedCapableAppsIdle)},  // 65
    {"Product Feature for Ardo1 - Rd1-10-60 Plugging Capable : ", "###0", W_Dword, ONCE(gPfArdo_PluggingCapable)},  // 66
    {"Product Feature for Ardo1 - Rd1-10-60 w/ MUX Apps (Yale/Curtis Tiller Handle): ", "###0", W_Dword, ONCE(gPfArdo_MUXAppsYaleCurtisTillerHandle)},  // 67
    {"Product Feature for Ardo1 - Rd1-10-60 w/ Forw/Rev Asymetric Comp: ", "###0", W_Dword, ONCE(gPfArdo_ForwRevAsymetricComp)},  // 68
    {"Product Feature for Ardo1 - Rd1-10-60 w/ Forw/Rev Asymetric Comp: ", "###0", W_Dword, ONCE(gPfArdo_ForwRevAsymetricComp2)},  // 69
    {"Product Feature for Ardo1 - Rd1-10-60 w/ Enhanced LowForks/CAN Reverse: ", "###0", W_Dword, ONCE(gPfArdo_EnhancedLowForksCANReverse)},  // 70
    {"Product Feature for Ardo1 - Rd1-10-60 w/ Vehicle Speed Threshold [Hz] Out Drv: ", "###0", W_Dword, ONCE(gPfArdo_VehicleSpeedThresholdHzOutDrv)},  // 71
    {"Product Feature for Ardo1 - Rd1-10-60 w/ 12[V] Sensor DC Supply: ", "###0", W_Dword, ONCE(gPfArdo_12VSensorDCSupply)},  // 72
    {"Product Feature for Ardo1 - Rd1-10-60 w/ Dual CAN Chassis CANBus Data Struct: ", "###0", W_Dword, ONCE(gPfArdo_DualCANChassisCANBusDataStruct)},  // 73
    {"Product Feature for Ardo1 - Rd1-10-60 w/ Max Spd [Hz] & [mph] Capture: ", "###0", W_Dword, ONCE(gPfArdo_MaxSpdHzAndMphCapture)},  // 74
    {"Product Feature for Ardo1 - Rd1-10-60 w/ Dual Chassis CANBusses: ", "###0", W_Dword, ONCE(gPfArdo_DualChassisCANBusses)},  // 75
    {"Product Feature for Ardo1 - Rd1-10-60 w/ Extra WideBand Capable: ", "###0", W_Dword, ONCE(gPfArdo_ExtraWideBandCapable)},  // 76
    {"Product Feature for Ardo1 - Rd1-10-60 More_Flgs JoyStick Dual Apps: ", "###0", W_Dword, ONCE(gPfArdo_MoreFlgsJoyStickDualApps)},  // 77
    {"Product Feature for Ardo1 - Rd1-10-60 More_Flgs Aux IGN EN: ", "###0", W_Dword, ONCE(gPfArdo_MoreFlgsAuxIGNEN)},  // 78
    {"Product Feature for Ardo1 - CAN Speeds 1xx [kbps] Supported: ", "###0", W_Dword, ONCE(gPfArdo_CANSpeeds1xxKbpsSupported)},  // 79
    {"Product Feature for Ardo1 - Capture Apps/Spd Fine Tuning: ", "###0", W_Dword, ONCE(gPfArdo_CaptureAppsSpdFineTuning)},  // 80
    {"Product Feature for Ardo1 - Forw and Rev Speeds for Speeds 1 - 8: ", "###0", W_Dword, ONCE(gPfArdo_ForwAndRevSpeedsForSpeeds18), nullptr, CopyFineTuningAndDualCan},  // 81
    {"Product Feature for Ardo1 - CAN Speed is 9-bit: ", "###0", W_Dword, ONCE(gPfArdo_CANSpeedIs9Bit)},  // 82
    {"Product Feature for Ardo1 - Speed Change Idle/Plugging: ", "###0", W_Dword, ONCE(gPfArdo_SpeedChangeIdlePlugging)},  // 83
    {"Product Feature for Ardo1 - Aux Tach Signal, ENG Off: ", "###0", W_Dword, ONCE(gPfArdo_AuxTachSignalENGOff)},  // 84
    {"Product Feature for Ardo1 - Idle Switch On Pins 3,4,5: ", "###0", W_Dword, ONCE(gPfArdo_IdleSwitchOnPins345)},  // 85
    {"Product Feature for Ardo1 - Idle Switch is 36/48 [V] (Hard-Wired): ", "###0", W_Dword, ONCE(gPfArdo_IdleSwitchIs3648VHardWired)},  // 86
    {"Product Feature for Ardo1 - Rd18-10-60-T6 SpdSns Out Pins46: ", "###0", W_Dword, ONCE(gPfArdo_SpdSnsOutPins46)},  // 87
    {"Product Feature for Ardo1 - Rd1x-10-60 FirmWare Version Readout: ", "###0", W_Dword, ONCE(gPfArdo_FirmWareVersionReadout)},  // 88
    {"Product Feature for Ardo1 - Rd18-10-60 IGN Key Out: ", "###0", W_Dword, ONCE(gPfArdo_IGNKeyOut)},  // 89
    {"Product Feature for Ardo1 - Rd1x-10-60 APPS StartUp ByPass Enabled: ", "###0", W_Dword, ONCE(gPfArdo_APPSStartUpByPassEnabled)},  // 90
    {"Product Feature for Ardo1 - Rd1x-10-60 Accntblty Enabled: ", "###0", W_Dword, ONCE(gPfArdo_AccntbltyEnabled)},  // 91
    {"Product Feature for Ardo1 - Rd18-10-40_T6_Truck (12/24 Vdc ECM): ", "###0", W_Dword, ONCE(gPfArdo_1224VdcECM)},  // 92
    {"Product Feature for Ardo1 - Rd18-10-40_T6_Truck Alt LandSpeed (SAEJ1939): ", "###0", W_Dword, ONCE(gPfArdo_AltLandSpeedSAEJ1939), nullptr, RaiseStructureLevel},  // 93
};
// clang-format on

// Before the standard block: the capability rule of the feature block.
void BeginStandardBlock() {
  // Either source of the level satisfies this test: row 27 of the file or RaiseStructureLevel.
  // With row 27 = 0, rows 44 and 45 = 1 and the amplifier flag (row 25) = 1, the level is already
  // 2 here and the capability is set. It must therefore run after the whole feature block, which
  // is why it sits in the next block's begin step and not on row 25 or 27. The line only sets the
  // value: when the test fails, gGroup1Caps keeps what it held before.
  if (gPfArdo_ExtendedDataStructureFlag != 0 && gPfArdo_WideBandSpeedSensorAMP != 0) gGroup1Caps = 1;
  ArdoStandard_BeginRead();
}

// clang-format off
const FileBlock kBlocks[] = {
    {BlockMarker_EOPF, kFeatureLines},
    {BlockMarker_EOSTD, kArdoStandardLines, nullptr, nullptr, BeginStandardBlock, nullptr, nullptr, ArdoStandard_Absent},
    {BlockMarker_EOTRAC, kArdoTractionLines, ArdoTraction_Written, nullptr, ArdoStandard_AfterBlock, nullptr, nullptr, ArdoTraction_Absent},
    {BlockMarker_EOETC, kArdoEtcLines, ArdoEtc_Written, nullptr, nullptr, nullptr, nullptr, ArdoEtc_Absent, ArdoEtc_AfterBlock},
    {BlockMarker_EOVLOMANCE, kArdoVelomanceLines, ArdoVelomance_Written, nullptr, ArdoVelomance_BeginRead, nullptr, nullptr, ArdoVelomance_Absent},
    {BlockMarker_EOTHLERAMP, kArdoThrottleRampLines, ArdoThrottleRamp_Written, nullptr, nullptr, nullptr, nullptr, ArdoThrottleRamp_Absent},
    {BlockMarker_EOTHLETUNE, kArdoThrottleTuningLines, ArdoThrottleTuning_Written, nullptr, nullptr, nullptr, nullptr, ArdoThrottleTuning_Absent},
    {BlockMarker_EOACCNTBLTY, kArdoAccntbltyLines, ArdoAccntblty_Written, nullptr, nullptr, nullptr, nullptr, ArdoAccntblty_Absent},
    {BlockMarker_EOFLTFLGSLOG, kArdoFaultFlagsLines, ArdoAccntblty_Written, nullptr, nullptr, nullptr, nullptr, ArdoAccntblty_Absent},
};
// clang-format on

}  // namespace

// The order of kBlocks is the file order, and steps depend on it. ArdoStandard_AfterBlock sits in
// the traction entry's begin step, so it runs between those two blocks; ArdoEtc_AfterBlock waits
// for the idle-switch lines before it pairs the thresholds again. The last two blocks share one
// written test and one absent step, so they are printed or left out together. The speed-file
// import walks the same layout by itself, skipping to EOSTD and EOETC and then taking the
// assistant block's first line, so a block moved or inserted here must be matched in
// SettingsFile_ReadArdoSpeedPart.
const SettingsSection kArdoSection = {
    "Ardo1 Section", 33, 2, kProductBitArdo, ValueRule_SkipColonAndBlank, TitleAtEnd_Read, kBlocks,
};

// Saving also changes state, because some lines compute their text as they print.
// PrintIdleTimeOnce clears the pending flags of the fuel figures, PrintIoLogic first clears the
// settings of switched-off functions in the New I/O logic structure, and PrintHvIdlePin sets the
// pin switches along with the pin. PrintCanAppsData rebuilds gArdo_Xds2CanDefOut and, with the
// enhanced low-forks feature, the packed word. Code that compares or sends these values after a
// save sees the adjusted ones.
void SettingsFile_WriteArdo(int fileNo) { SettingsSection_Write(fileNo, kArdoSection); }

bool SettingsFile_ReadArdo(int& fileNo) { return SettingsSection_Read(fileNo, kArdoSection); }
