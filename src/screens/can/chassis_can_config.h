// "Rd1 Chassis CAN Bus Config": the chassis CAN configuration screen of the
// speed-control module (chassis_can_config.cpp), its dialect list
// (chassis_can_lists.cpp) and its live values (chassis_can_live.cpp).
//
// The screen edits working copies and "Load Changes" commits them:
//
//   working copy (edited here)       stored (PROGRAM, Save, other screens)
//   gChassisCanTypeEdit              gChassisCanType
//   gCanSpdOn                        gArdo_Xds2ChassisCANUseCANLandSpeed
//   gCanAltOilPresOn                 gArdo_Xds2ChassisCANUseAltCANOilPres
//   gChassisCanDriversEdit[k].Item/Delay  gArdo_Xds2ChassisCANDrvr<k+1>Item/Delay
//
// READ and Open set both alike. "Enable Chassis CAN Bus"
// (gArdoNew.Xds2ChassisCANChassisCANOn), the key-out switch and input
// (gArdo_Xds2IGNKeyOutEN, gArdo_Xds2InpAENGOff .. DENGOff) and "Show
// Primary && Secndry Land Speed" take effect at once. Load Changes
// re-derives the vehicle's CAN records (Veh_Type_Decode) only when the
// working code differs from the stored one, so that records loaded by the
// CAN parameter screen ("View Vehicle") survive a Load Changes of the same
// dialect; it writes the New records (gArdoNew.ArdoChassisCanRec,
// .GearCanRec, .ArdoCanAppsRec, the New CanParamRec twins), gSpeedConvDiv/
// Mul and the speed-sensor words of gIoOptionsNew and gIoOptions (the
// I/O logic screens and COPY copy gIoOptions into New whole).
//
// While the screen is open and the chassis CAN bus was on when it opened,
// it asks the module for its live sample four times a second and shows the
// chassis values; indicators start red and latch green once a signal was
// seen.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/real.h"
#include "platform/ui/ui.h"
#include "settings/ardo_settings.h"
#include "settings/can_spec_file.h"

// ---- Control ids ----

enum ChassisCanId : int {
  IDC_CHCAN_Title = 3002, IDC_CHCAN_Enable = 3041, IDC_CHCAN_Dialect = 3042, IDC_CHCAN_ShowBoth = 3101,
  IDC_CHCAN_UseLandSpeed = 3040, IDC_CHCAN_AltOilPres = 3087,
  IDC_CHCAN_KeyOut = 3106, IDC_CHCAN_InputA = 3107, IDC_CHCAN_InputD = 3110,
  IDC_CHCAN_Delay2 = 3085, IDC_CHCAN_Delay2Label = 3084, IDC_CHCAN_Delay4 = 3083, IDC_CHCAN_Delay4Label = 3082,
  IDC_CHCAN_LoadChanges = 3051, IDC_CHCAN_ViewVehicle = 3088, IDC_CHCAN_Exit = 3007,
  IDC_CHCAN_IdleSwitch = 3046, IDC_CHCAN_LandSpeed2 = 3102, IDC_CHCAN_LandSpeed4 = 3103,
};
// The check box of item bit (0-5) of driver (1-4); 0 where the driver has none.
int ChassisCan_DriverBox(int driver, int bit);

// ---- Screen state ----

// The working copies under the screen's names (gCanSpdOn: can_spec_screen.h).
inline int32_t& gCanAltOilPresOn = gChassisCanAltOilPresSel;
inline ChassisCanDrvrEntries& gChassisCanDriversEdit = gChassisCanDrvrWork;

// A driver as the screen shows it: the item word and delay live in
// gChassisCanDriversEdit; Locked (the module type fixes the driver) and the
// flag copies of item bits 0-5 (the check boxes) are the screen's.
struct ChassisCanDriverView {
  int32_t Locked = 0;
  std::array<int32_t, 6> Flags{};
};
extern std::array<ChassisCanDriverView, 4> gChassisCanDriverViews;
// The working code when the screen last opened or loaded.
extern int32_t gChassisCanTypeLoaded;
// "Show Primary && Secndry Land Speed": kept while the program runs.
extern int32_t gChassisCanShowBothLandSpeeds;
// The name records of the catalogue lookups, 0..50.
extern std::vector<VehicleNameRec> gChassisCanVehTexts;
// The CAN specification file's vehicles, loaded at opening for the CAN
// parameter screen (0..30).
extern std::vector<VehicleNameRec> gCanSpecListNames;
extern std::vector<CanSignalSpecBytes> gCanSpecListSignals;
extern std::vector<CanFnrSpecBytes> gCanSpecListFnrs;
extern int32_t gCanSpecListCount;

// ---- The screen ----

// Builds the dialog over parent, shows it modally, returns 0 when it closes.
int ChassisCan_Config_Screen(UiHandle parent);
intptr_t ChassisCanCfg_Callback(UiHandle dlg, const UiEvent& ev);
// Sets (value != 0) or clears bit (0-5; 99: no change) of item and makes it
// driver's (1-4) item, then shows the driver's boxes and enables them by its
// lock, the Chassis CAN On switch and the module's land-speed pins; at most
// one of drivers 2 and 4 keeps the land-speed output. Another bit changes
// nothing.
void ChassisCan_SetOptionBits(UiHandle dlg, int driver, int32_t& item, int bit, int32_t value);

// ---- The dialect list (chassis_can_lists.cpp) ----

// Fills the combo box with the module's list: the truck list (built-in
// dialects) for T6 and PWM-APPS modules, else the maker list (the makers'
// dialects, the generic ones and from position 7 the catalogue vehicles).
// mode is not used.
void ChassisCan_FillLists(UiHandle dlg, int comboId, int32_t mode);
// The dialect code of each entry of the list last filled, position 1 first.
const std::vector<int32_t>& ChassisCan_ListCodes();
// The 1-based position of code in that list; 0 when the list holds none.
int ChassisCan_CodeToPosition(int32_t code);
// The code of position (1-based); code unchanged for position 0 or one
// past the list.
int32_t ChassisCan_PositionToCode(int position, int32_t code);
// The list text of a catalogue name record.
std::string ChassisCan_VehicleText(const VehicleNameRec& r);

// ---- Live values (chassis_can_live.cpp) ----

// The latest live sample's chassis values, raw (two-byte values low byte
// first in the reply).
struct ChassisCanLiveValues {
  uint16_t LandSpeed = 0, EngineSpeed = 0, Throttle = 0;
  uint8_t Gear = 0, Park = 0, FootBrake = 0, Coolant = 0;
  uint16_t OilPressure = 0, OilTemp = 0, TransTemp = 0, FuelLevel = 0;
  uint8_t Switches = 0;
  uint16_t LandSpeed2 = 0, AuxSpeed = 0, Ignition = 0, Steering = 0, SelectedGear = 0;
  uint8_t AltBrake = 0;
};
extern ChassisCanLiveValues ChassisCanLive;
struct ChassisCanScaleSet {
  Real LandSpeed = 0, EngineSpeed = 0, Throttle = 0, Brake = 0, Coolant = 0, CoolantOffset = 0, OilPressure = 0,
       OilTemp = 0, OilTempOffset = 0, TransTemp = 0, TransTempOffset = 0, FuelLevel = 0, AuxSpeed = 0, Steering = 0,
       SteeringOffset = 0, Ignition = 0;
};
extern ChassisCanScaleSet ChassisCanScales;
extern int32_t gChassisCanLiveRun;

// Chooses the scale set of code (catalogue vehicles: looked up first); a
// code of no column leaves the scales as they are.
void ChassisCan_ChooseScales(int32_t code);
// Takes the live sample in gRxBuf into ChassisCanLive: the main block, and
// the auxiliary block with gPfArdo_MoreFlgsAuxIGNEN. False, taking nothing,
// when the reply is too short for the blocks read.
bool ChassisCan_TakeSample();
// Paints the indicators red (the opening).
void ChassisCan_LampsRed(UiHandle dlg);
// Starts polling (posts the poll message) and runs it (the message's handler).
// One poll at a time: a start while the loop still runs lets it go on, and
// a poll message that arrives inside it starts no second loop. While it
// polls, "View Vehicle" and "Load Changes" end the poll and act after it has
// returned; ChassisCan_ResumeLive then starts it again.
void ChassisCan_StartLive(UiHandle dlg);
void ChassisCan_PollLive(UiHandle dlg);
void ChassisCan_ResumeLive(UiHandle dlg);
unsigned ChassisCan_PollMessage();
// The text of a gear code: "P", "R", "N", "D1".."D8", "R1".."R4"; else empty.
std::string ChassisCan_GearText(uint32_t code);
