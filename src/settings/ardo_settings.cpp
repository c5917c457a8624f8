// The speed-control settings instances, single-instance fields and their
// second names, defined once; the 74-byte form of the speed-set record.
#include "settings/ardo_settings.h"

#include "foundation/extended_real.h"
#include "settings/telematics_settings.h"

// Holds the storage behind the speed-control settings and maps the many names used elsewhere onto
// it. The two records keep the twin fields and a macro list produces the single ones; the names
// that follow are mostly references into those objects, so a write through one name shows under
// its other names at once. Clearing and copying assign into the existing objects, which keeps the
// references bound. The pack and unpack routines convert one speed set to and from its byte form
// and must list the reals in the same order.
ArdoSettings gArdoCur, gArdoNew;

// The side argument is dropped here; only Ardo_VisitSingleFieldSides uses it. The braces give each
// field a zero or empty start value.
#define ARDO_DEFINE(type, name, side) type name{};
ARDO_SINGLE_FIELDS(ARDO_DEFINE)
#undef ARDO_DEFINE

Real& gArdo_VoltScale = gArdo_AppsScaleFactor;
uint16_t& gArdo_DuneValeRefYear = gArdo_FuelRefYear;
uint8_t& gArdo_DuneValeRefMonth = gArdo_FuelRefMonth;
uint8_t& gArdo_DuneValeRefDay = gArdo_FuelRefDay;
uint16_t& gArdo_DuneValeRefDistanceHi = gArdo_FuelRefMilageHi;
uint16_t& gArdo_DuneValeRefDistanceLo = gArdo_FuelRefMilageLo;
uint16_t& gArdo_DuneValeRefFuelUsedHi = gArdo_FuelRefFuelUsedHi;
uint16_t& gArdo_DuneValeRefFuelUsedLo = gArdo_FuelRefFuelUsedLo;
uint16_t& gArdo_DuneValeRefIdleHoursHi = gArdo_FuelRefIdleTimeHi;
uint16_t& gArdo_DuneValeRefIdleHoursLo = gArdo_FuelRefIdleTimeLo;
// The 32-bit figures have storage of their own, so writing one leaves the matching Hi and Lo words
// unchanged, and the reverse.
int32_t& gArdo_DuneValeRefDistance = gArdo_FuelRefMilage;
int32_t& gArdo_DuneValeRefFuelUsed = gArdo_FuelRefFuelUsed;
int32_t& gArdo_DuneValeRefIdleHours = gArdo_FuelRefIdleTime;
// A variable of its own, outside ARDO_SINGLE_FIELDS: the field visitors do not reach it and
// Ardo_ClearAllState has to clear it separately.
int32_t gArdo_DuneValeRefResetPending = 0;
int32_t& gDuneValeStoreChecked = gArdo_G25DuneValeStoreMilageInSettings;
int32_t& gDuneValeStorePending = gArdo_G25DuneValeStoredFiguresPending;

int32_t& gArdo_HVIdleSwitchOnPin3 = gArdo_Xds2HVIdleSwitchOnPin3;
int32_t& gArdo_HVIdleSwitchOnPin4 = gArdo_Xds2HVIdleSwitchOnPin4;
int32_t& gArdo_HVIdleSwitchOnPin5 = gArdo_Xds2HVIdleSwitchOnPin5;
int32_t& gArdo_HVIdleSwitchPin3Sel = gArdo_Xds2HVIdleSwitchOnPin3;
int32_t& gArdo_HVIdleSwitchPin4Sel = gArdo_Xds2HVIdleSwitchOnPin4;
int32_t& gArdo_HVIdleSwitchPin5Sel = gArdo_Xds2HVIdleSwitchOnPin5;
int32_t& gArdo_IdleSwitchOnPin3 = gArdo_Xds2HVIdleSwitchOnPin3;
int32_t& gArdo_IdleSwitchOnPin4 = gArdo_Xds2HVIdleSwitchOnPin4;
int32_t& gArdo_IdleSwitchOnPin5 = gArdo_Xds2HVIdleSwitchOnPin5;

int32_t& gArdo_Xds2CanFlagA = gArdo_TurnOffNetworkEngine;
// Bound to New, so Settings_ResetArdo leaves both counts alone and Copy_ArdoBlock overwrites them
// with the Current ones.
int32_t& gArdo_Xds2ZoneSpeedCountA = gArdoNew.Xds2ZonePriorityCountA;
int32_t& gArdo_Xds2ZoneSpeedCountB = gArdoNew.Xds2ZonePriorityCountB;

#define ARDO_VELO_RAW_NAMES(N, STORE, I)                         \
  uint16_t& gArdo_VeloRawSpeed##N##OffHz = STORE[I][0];          \
  uint16_t& gArdo_VeloRawSpeed##N##OnDelay = STORE[I][1];        \
  uint16_t& gArdo_VeloRawSpeed##N##OffDelay = STORE[I][2];
ARDO_VELO_RAW_NAMES(1, gArdo_VeloRawSpeed1To4, 0)
ARDO_VELO_RAW_NAMES(2, gArdo_VeloRawSpeed1To4, 1)
ARDO_VELO_RAW_NAMES(3, gArdo_VeloRawSpeed1To4, 2)
ARDO_VELO_RAW_NAMES(4, gArdo_VeloRawSpeed1To4, 3)
ARDO_VELO_RAW_NAMES(5, gArdo_Xds2VelomanceGainWords, 0)
ARDO_VELO_RAW_NAMES(6, gArdo_Xds2VelomanceGainWords, 1)
ARDO_VELO_RAW_NAMES(7, gArdo_Xds2VelomanceGainWords, 2)
ARDO_VELO_RAW_NAMES(8, gArdo_Xds2VelomanceGainWords, 3)
#undef ARDO_VELO_RAW_NAMES
#define ARDO_SPEED_WORD_NAMES(N, I)                                   \
  uint16_t& gArdo_Speed##N##OffHzWord = gArdo_VeloRawSpeed1To4[I][0];  \
  uint16_t& gArdo_Speed##N##OnDelayWord = gArdo_VeloRawSpeed1To4[I][1]; \
  uint16_t& gArdo_Speed##N##OffDelayWord = gArdo_VeloRawSpeed1To4[I][2];
ARDO_SPEED_WORD_NAMES(1, 0)
ARDO_SPEED_WORD_NAMES(2, 1)
ARDO_SPEED_WORD_NAMES(3, 2)
ARDO_SPEED_WORD_NAMES(4, 3)
#undef ARDO_SPEED_WORD_NAMES

SpeedSyncCodes& gArdo_AppsSync = gArdo_SpeedAppsSync;
SpeedSyncCodes& gArdo_SpeedLimitAppsSync = gArdo_SpeedAppsSync;
int32_t& gArdo_SpeedLimit1AppsSync = gArdo_SpeedAppsSync[0];
int32_t& gArdo_SpeedLimit2AppsSync = gArdo_SpeedAppsSync[1];
int32_t& gArdo_SpeedLimit3AppsSync = gArdo_SpeedAppsSync[2];
int32_t& gArdo_SpeedLimit4AppsSync = gArdo_SpeedAppsSync[3];
int32_t& gArdo_SpeedLimit5AppsSync = gArdo_SpeedAppsSync[4];
int32_t& gArdo_SpeedLimit6AppsSync = gArdo_SpeedAppsSync[5];
int32_t& gArdo_SpeedLimit7AppsSync = gArdo_SpeedAppsSync[6];
int32_t& gArdo_SpeedLimit8AppsSync = gArdo_SpeedAppsSync[7];
int32_t& gArdo_AppsSyncSpeed5 = gArdo_SpeedAppsSync[4];
int32_t& gArdo_AppsSyncSpeed6 = gArdo_SpeedAppsSync[5];
int32_t& gArdo_AppsSyncSpeed7 = gArdo_SpeedAppsSync[6];
int32_t& gArdo_AppsSyncSpeed8 = gArdo_SpeedAppsSync[7];
int32_t& gArdo_SpeedLimit3AppsSide = gArdo_SpeedAppsSync[2];
int32_t& gArdo_SpeedLimit4AppsSide = gArdo_SpeedAppsSync[3];
int32_t& gArdo_SpeedLimit5AppsSide = gArdo_SpeedAppsSync[4];
int32_t& gArdo_SpeedLimit6AppsSide = gArdo_SpeedAppsSync[5];

int32_t& gArdoExtBlockNo = gArdo_Xds2BlockNo;

SpeedSyncCodes& gArdo_RevAppsSync = gArdo_Xds2SeparateSpeedAppsSync;
SpeedSyncCodes& gArdo_RevSpeedLimitAppsSide = gArdo_Xds2SeparateSpeedAppsSync;
SpeedSyncCodes& gSpeedSetAppsSync = gArdo_Xds2SeparateSpeedAppsSync;

SeparateForwRevPreserves& gArdo_RevSpeedPreserve = gArdo_Xds2SeparateForwRevPreserves;
// The header's extern declaration gives these const objects external linkage. Their constructor is
// not constexpr, so initializers in other source files must not count on the views being ready.
const PreserveView gArdo_Xds2SeparateForwRevVloMancePreserves{gArdo_Xds2SeparateForwRevPreserves,
                                                              &SeparateForwRevPreserve::VloMance};
// Selects the other half of the same elements. When Copy_ArdoBlock stores speed 3 with its
// algorithm flag off, it writes element 2's SpdLim and leaves that element's VloMance as it was.
const PreserveView gArdo_Xds2SeparateForwRevSpdLimPreserves{gArdo_Xds2SeparateForwRevPreserves,
                                                            &SeparateForwRevPreserve::SpdLim};
const PreserveView gArdo_RevVelomancePreserve{gArdo_Xds2SeparateForwRevPreserves,
                                              &SeparateForwRevPreserve::VloMance};
const PreserveView gArdo_RevSpdLimPreserve{gArdo_Xds2SeparateForwRevPreserves,
                                           &SeparateForwRevPreserve::SpdLim};

IoLogicRec& gIoLogicStruct = IoLogicBlock;
IoLogicRec& gIoLogicStructNew = gIoLogicBlockNew;
// Names the New structure despite having no suffix, whereas gInputDevice and gIoLogicFlags below
// look into the Current one.
IoLogicRec& gArdo_Xds2IOLogicStructureString = gIoLogicBlockNew;
int32_t& gInputDevice = IoLogicBlock.InputDevice;
uint16_t& gIoLogicFlags = IoLogicBlock.LogicFlags;

uint16_t& gVehicleIdNo = SettingsIdentity.VehicleIdNo;
uint16_t& gGroupId = SettingsIdentity.GroupId;
ByteBlock<4>& gSettingsVersion = SettingsIdentity.SettingsVersion;
ByteBlock<3>& gFirmwareVersion = SettingsIdentity.FirmwareVersion;
// Part of SettingsIdentity, so the reset that assigns a fresh identity record also returns this
// mark to 0.
uint8_t& gProgramIdsMark = SettingsIdentity.Last;

// These words are not in ARDO_SINGLE_FIELDS, so Ardo_ClearAllState does not touch them.
uint16_t& gEcmFaultReportBits_Cur = gFaultReportBits_Cur;
uint16_t& gEcmFaultReportBits_New = gFaultReportBits_New;

SpeedSetEntriesBlock& gArdo_Xds2SpeedSetEntries = gArdoNew.Xds2SpeedSetEntries;
SpeedSetEntriesBlock& gSpeedSetAppsCounts = gArdoNew.Xds2SpeedSetEntries;
int32_t& gArdo_Xds2CustomerECMCANCustomerECMCANType = gArdoNew.Xds2CustomerECMCANCustomerECMCANType;
CanBusRec& gArdo_Xds2CANAppsData = gArdoNew.ArdoCanAppsRec;
CanBusRec& gArdo_Xds2CANAppsLandSpeedData = gArdoNew.ArdoChassisCanRec;
ByteBlock<10>& gArdo_Xds2SpdChangeFastToSlowIdlePluggingSettings = gArdo_Xds2SpdChangeIdlePluggingSettings;

// The caller provides room for all 74 bytes: 4 for the flag and 7 reals of 10.
void SeparateSpeedLimitRec_Pack(const SeparateSpeedLimitRec& rec, uint8_t* out) {
  // Going through unsigned keeps the bit pattern of a negative flag; On = 1 is stored as 1, 0, 0,
  // 0.
  const uint32_t on = static_cast<uint32_t>(rec.On);
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(on >> (8 * i));
  const Real reals[7] = {rec.Apps1V,    rec.Apps2V,     rec.OnHz,
                         rec.OffHz,     rec.OnDelayMs,  rec.OffDelayMs,
                         rec.ActivationDelayMs};
  // Real i starts at 4 + 10 * i, so OnHz (i = 2) lands at offset 24.
  for (int i = 0; i < 7; ++i) ExtendedReal_Encode(reals[i], out + 4 + kExtendedRealSize * i);
}

void SeparateSpeedLimitRec_Unpack(const uint8_t* in, SeparateSpeedLimitRec& rec) {
  uint32_t on = 0;
  // Each byte is widened before the shift, because a top byte of 0x80 or more would not fit a
  // signed int when shifted by 24.
  for (int i = 0; i < 4; ++i) on |= static_cast<uint32_t>(in[i]) << (8 * i);
  rec.On = static_cast<int32_t>(on);
  Real* reals[7] = {&rec.Apps1V, &rec.Apps2V,     &rec.OnHz,
                    &rec.OffHz,  &rec.OnDelayMs,  &rec.OffDelayMs,
                    &rec.ActivationDelayMs};
  for (int i = 0; i < 7; ++i) *reals[i] = ExtendedReal_Decode(in + 4 + kExtendedRealSize * i);
}

// Unlike Settings_ResetArdo this also clears New and the fields that reset keeps, and it leaves
// gArdo_VoltScale at its empty value, not 1.0.
void Ardo_ClearAllState() {
  gArdoCur = ArdoSettings{};
  gArdoNew = ArdoSettings{};
#define ARDO_CLEAR(type, name, side) name = type{};
  ARDO_SINGLE_FIELDS(ARDO_CLEAR)
#undef ARDO_CLEAR
  gArdo_DuneValeRefResetPending = 0;
}
