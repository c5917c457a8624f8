// "View Vehicle/Chassis CAN Parameters": the CAN parameter view and edit
// screen of the speed-control module, its live view ("Live Vehicle/Chassis
// CAN Parameters", can_spec_live.cpp) and its commands (live view, top-speed
// capture, Load Changes, add to the CAN specification file).
//
// The screen edits work copies, kept here as byte images in the layouts of
// settings/can_spec_file.h (docs/settings-names.md maps the offsets onto the
// built records):
//
//   work copy            settings record it is loaded from / into
//   gCanAppsSpecWork     gArdoNew.ArdoCanAppsRec     (pedal signal, primary bus)
//   gCanSpecBlock        gArdoNew.ArdoChassisCanRec  (speed signal, secondary bus)
//   gCanFnrBlock         gArdoNew.GearCanRec, 18 bytes (FNR and top speed [mph])
//   gCanParamWork[e]     gArdoNew's CanParamRec of entry e (CanParamSlot_New)
//   gSpeedConvDivWork    gSpeedConvDiv (top speed [Hz])
//   gSpeedConvMulWork    gSpeedConvMul (top speed [mph] x 256)
//
// The screen that opens it sets the name texts gCanVehBrand, gCanVehModel
// and gCanVehDescr (the chassis CAN screen, the CAN decode window). The work
// copies keep their edits after the screen closes; only Load Changes moves
// them into the settings (New copies).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/ui/ui.h"
#include "settings/ardo_settings.h"
#include "settings/can_spec_file.h"

// ---- Screen state ----

extern CanSignalSpecBytes gCanAppsSpecWork;
extern CanSignalSpecBytes gCanSpecBlock;
extern CanFnrSpecBytes gCanFnrBlock;
constexpr int kCanParamEntries = 6;
// Work slots of the six CAN parameter entries, in this order.
enum CanParamEntry : int {
  kCanParamSteer = 0,      // steering angle
  kCanParamOperator = 1,   // spare / extra, shown as operator present
  kCanParamAuxIgn = 2,     // aux ignition
  kCanParamParkFoot = 3,   // park brake / foot brake
  kCanParamAltFoot = 4,    // alternative foot brake
  kCanParamTach = 5,       // tachometer
};
extern std::array<CanParamSpecBytes, kCanParamEntries> gCanParamWork;
extern uint16_t gSpeedConvDivWork;
extern uint16_t gSpeedConvMulWork;
// The bus the option buttons chose: 1 primary, 0 secondary.
extern int32_t gCanScreenBus;
extern std::string gCanVehBrand, gCanVehModel, gCanVehDescr;
// The maker name of the chassis CAN screen: the brand list's text when it
// closes.
extern std::string gChassisCanMakerName;
// 1 while the live view polls.
extern int32_t gCanLiveRun;
// CAN-based vehicle speed on (the chassis CAN screen's land-speed choice).
inline int32_t& gCanSpdOn = gChassisCanLandSpeedSel;

// The Current and New records of entry e (CanSteerAngleParams ... CanTachParams).
CanParamRec& CanParamSlot_Cur(int e);
CanParamRec& CanParamSlot_New(int e);

// ---- Record fields by offset ----

uint32_t CanBytes_Get(const uint8_t* rec, int offset, int width);
void CanBytes_Set(uint8_t* rec, int offset, int width, uint32_t v);

// CanSignalSpec offsets.
enum CanSignalOffset : int {
  kSig_CanId = 0, kSig_ExtId = 4, kSig_BaudKbd = 8, kSig_SamplePt = 10, kSig_BigEndian = 12,
  kSig_Scale = 20, kSig_Offset = 24, kSig_Signed = 32, kSig_StartByte1 = 36, kSig_StartByte2 = 40,
  kSig_ByteLen = 44, kSig_BitLen = 48, kSig_MinRaw = 52, kSig_MaxRaw = 56, kSig_DualControls = 60,
  kSig_IdleSwitch = 64, kSig_ScaleReal = 88, kSig_HasSecondaryBus = 140, kSig_SecondaryBusOn = 148,
};
// CanFnrSpec offsets.
enum CanFnrOffset : int {
  kFnr_Fwd1Value = 0, kFnr_Rev1Value = 1, kFnr_MaxSpeedMph = 2, kFnr_CanId = 4, kFnr_Byte = 8,
  kFnr_Fwd1Bit = 10, kFnr_Rev1Bit = 11, kFnr_Fwd2Bit = 12, kFnr_Rev2Bit = 13, kFnr_NeutralBit = 14,
  kFnr_Flags = 16,
};
// FnrFlags bits.
constexpr uint32_t kFnrFlag_On = 1u << 0, kFnrFlag_Bits = 1u << 1, kFnrFlag_Neutral = 1u << 2,
                   kFnrFlag_Overlap = 1u << 3;
// CanParamSpec offsets.
enum CanParamOffset : int {
  kPar_CanId = 0, kPar_Start1 = 4, kPar_Start2 = 5, kPar_Start3 = 6, kPar_ByteLen = 7, kPar_Scale = 8,
  kPar_Offset = 10, kPar_Min = 12, kPar_Max = 14, kPar_Flags = 16,
};
// A parameter is on when bit 0 of its flags is set and its identifier is not 0.
bool CanParam_On(const CanParamSpecBytes& p);

// ---- Control ids ----

enum CanSpecId : int {
  IDC_CANSPEC_Exit = 0xC85, IDC_CANSPEC_LiveParams = 0xC86, IDC_CANSPEC_LoadChanges = 0xCBD,
  IDC_CANSPEC_CaptureHz = 0xD07, IDC_CANSPEC_AddVehicle = 0xD19,  // no control: a command only
  IDC_CANSPEC_Brand = 0xC90, IDC_CANSPEC_Model = 0xC8A, IDC_CANSPEC_Descr = 0xC8E,
  IDC_CANSPEC_Primary = 0xD04, IDC_CANSPEC_Secondary = 0xD05,
  IDC_CANSPEC_SecondaryOn = 0xD0D, IDC_CANSPEC_HasSecondary = 0xD14,
  IDC_CANSPEC_SecExtId = 0xC9E, IDC_CANSPEC_SecBigEndian = 0xCDE,
  IDC_CANSPEC_PriExtId = 0xD0E, IDC_CANSPEC_PriBigEndian = 0xD0F,
  IDC_CANSPEC_SecBaud = 0xC92, IDC_CANSPEC_SecSamplePt = 0xC96,
  IDC_CANSPEC_PriBaud = 0xD11, IDC_CANSPEC_PriSamplePt = 0xD13,
  IDC_CANSPEC_MaxSpdHz = 0xD08, IDC_CANSPEC_MaxSpdMph = 0xD0A,
  IDC_CANSPEC_SpdOn = 0xCD6, IDC_CANSPEC_SpdCanId = 0xC93, IDC_CANSPEC_SpdStart1 = 0xC9A,
  IDC_CANSPEC_SpdStart2 = 0xC9C, IDC_CANSPEC_SpdByteLen = 0xCA5, IDC_CANSPEC_SpdScale = 0xCA3,
  IDC_CANSPEC_SpdMaxRaw = 0xCA1, IDC_CANSPEC_SpdMinRaw = 0xCBB, IDC_CANSPEC_SpdMaxMph = 0xC9F,
  IDC_CANSPEC_AppsSigned = 0xCEF, IDC_CANSPEC_AppsCanId = 0xCDF, IDC_CANSPEC_AppsStart1 = 0xCE1,
  IDC_CANSPEC_AppsStart2 = 0xCE3, IDC_CANSPEC_AppsByteLen = 0xCE5, IDC_CANSPEC_AppsScale = 0xCE7,
  IDC_CANSPEC_AppsOffset = 0xCE9, IDC_CANSPEC_AppsMaxRaw = 0xCEB, IDC_CANSPEC_AppsMinRaw = 0xCED,
  IDC_CANSPEC_AppsDual = 0xCF0, IDC_CANSPEC_AppsIdleSw = 0xCF1,
  IDC_CANSPEC_FnrOn = 0xCA7, IDC_CANSPEC_FnrCanId = 0xCAB, IDC_CANSPEC_FnrByte = 0xCAD,
  IDC_CANSPEC_FnrBits = 0xCAA, IDC_CANSPEC_FnrOverlap = 0xCDA, IDC_CANSPEC_FnrNeutralOn = 0xCDB,
  IDC_CANSPEC_FnrNeutral = 0xCD9, IDC_CANSPEC_Fwd1 = 0xCB3, IDC_CANSPEC_Rev1 = 0xCB7,
  IDC_CANSPEC_Fwd2 = 0xCB5, IDC_CANSPEC_Rev2 = 0xCB9,
  IDC_CANSPEC_Fwd1Label = 0xCB4, IDC_CANSPEC_Rev1Label = 0xCB8, IDC_CANSPEC_Fwd2Label = 0xCB6,
  IDC_CANSPEC_Rev2Label = 0xCBA,
  IDC_CANSPEC_SteerOn = 0xCD7, IDC_CANSPEC_SteerCanId = 0xCC2, IDC_CANSPEC_SteerStart = 0xCC4,
  IDC_CANSPEC_SteerByteLen = 0xCC8, IDC_CANSPEC_SteerScale = 0xCCA, IDC_CANSPEC_SteerScaleLabel = 0xCCB,
  IDC_CANSPEC_SteerOffset = 0xCCC, IDC_CANSPEC_SteerMax = 0xCCE, IDC_CANSPEC_SteerMin = 0xCD0,
  IDC_CANSPEC_OperOn = 0xCD8, IDC_CANSPEC_OperCanId = 0xCD4, IDC_CANSPEC_StandUp = 0xD06,
  IDC_CANSPEC_Use1 = 0xCF4, IDC_CANSPEC_Use2 = 0xCF8, IDC_CANSPEC_Use3 = 0xCF9,
  IDC_CANSPEC_Byte1 = 0xCF2, IDC_CANSPEC_Byte2 = 0xCFA, IDC_CANSPEC_Byte3 = 0xCFF,
  IDC_CANSPEC_Byte1Label = 0xCF3, IDC_CANSPEC_Byte2Label = 0xCFB, IDC_CANSPEC_Byte3Label = 0xD00,
  IDC_CANSPEC_IsBit1 = 0xCF5, IDC_CANSPEC_IsBit2 = 0xCFC, IDC_CANSPEC_IsBit3 = 0xD01,
  IDC_CANSPEC_BitVal1 = 0xCF6, IDC_CANSPEC_BitVal2 = 0xCFD, IDC_CANSPEC_BitVal3 = 0xD02,
  IDC_CANSPEC_BitVal1Label = 0xCF7, IDC_CANSPEC_BitVal2Label = 0xCFE, IDC_CANSPEC_BitVal3Label = 0xD03,
};

// ---- The screen ----

// Builds the dialog over parent, shows it modally and returns when it closes.
int CanSpec_View_Screen(UiHandle parent);
intptr_t CanSpec_ScreenCB(UiHandle dlg, const UiEvent& ev);
// Refreshes every field, box, label and enabled state from the work copies.
void CanSpec_EditFields(UiHandle dlg);
// Applies the group rule for the chosen bus.
void CanSpec_SetControlStates(UiHandle dlg, int32_t bus);
void CanSpec_EnablePrimaryGroup(UiHandle dlg);
void CanSpec_EnableSecondaryGroup(UiHandle dlg);
void CanSpec_EnableAllGroups(UiHandle dlg);
void CanSpec_DisablePrimaryGroup(UiHandle dlg);
void CanSpec_DisableSecondaryGroup(UiHandle dlg);
void CanSpec_DisableAllGroups(UiHandle dlg);
void CanSpec_DisableAppsGroup(UiHandle dlg);

// The commands (buttons of the screen, and command 0xD19).
void CanSpec_CaptureHz(UiHandle dlg);
// "Capture Hz"'s reading of the accepted live sample in gRxBuf: the period
// count at frame bytes 9-10 (0 read as 65535, at least 30) gives the top
// speed's frequency in gSpeedConvDivWork (x 4 with the wide-band sensor).
// False, taking nothing, when the reply ends before byte 10.
bool CanSpec_TakeCaptureHz();
void CanSpec_LoadChanges(UiHandle dlg);
void CanSpec_AddVehicle(UiHandle dlg);

// ---- The live view (can_spec_live.cpp) ----

int CanSpec_Live_Screen(UiHandle owner);
intptr_t CanSpec_LiveCB(UiHandle dlg, const UiEvent& ev);
// Takes the live sample in gRxBuf into the view's values (the bytes the
// feature flags and the CAN parameter work copies switch on; the table at
// the top of can_spec_live.cpp). False, taking nothing, when the reply is
// too short for them. The view's values start from zero at each opening.
bool CanSpec_TakeLiveSample();
