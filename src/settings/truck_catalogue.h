// The truck catalogue and the chassis CAN dialects of the speed-control
// module.
//
// A truck maker has a slot (1 to 127, makers A to Z each followed by three
// spare names) and a 16-bit maker code (120 + slot) x 256; a name in no slot
// has 0x7800. Eight makers have a table of models; a catalogue vehicle is
// the maker code plus the 1-based model row in the low byte (Yale row 3 is
// 0xF103). That vehicle code is what gChassisCanType keeps: codes below
// 0x7900 are the 14 built-in dialects (SAE J1939 variants, GM LAN, Ford,
// Dodge and four makers' buses), codes from 0x7900 up catalogue vehicles.
//
// Each model row carries a speed-signal value set (14 values), an FNR value
// set (10) and six CAN parameter sets (10 each: steering angle, spare/extra,
// aux ignition, park/foot brake, alternate foot brake, tachometer); the
// lookups deliver them into the working sets below. Veh_Type_Decode turns a
// code into the CAN records the module is programmed with (byte layouts of
// settings/can_spec_file.h; docs/settings-names.md names their offsets).
//
// Speed set:  0 CanId, 1 ExtId, 2 BaudKbd, 3 SamplePtPct, 4 BigEndian,
//             5 MaxRaw, 6 MinRaw, 7 Scale, 8 StartByte1, 9 StartByte2,
//             10 packed length (low nibble ByteLen, high nibble BitLen),
//             11 wide-band speed flag, 12 top speed [Hz], 13 top speed
//             [mph x 256]
// FNR set:    0 FnrCanId, 1 Fwd1Value, 2 Rev1Value, 3 MaxSpeedMph,
//             4 FnrByte, 5 Fwd1Bit, 6 Rev1Bit, 7 Fwd2Bit, 8 Rev2Bit,
//             9 NeutralBit
// Param set:  0 ParamCanId, 1-3 ParamStart1-3, 4 ParamByteLen, 5 ParamScale,
//             6 ParamOffset, 7 ParamMin, 8 ParamMax, 9 ParamFlags
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "settings/can_spec_file.h"

constexpr int kTruckMakerSlots = 127;
// Model rows a maker may have; callers keep records 0..50.
constexpr int kTruckModelRowsMax = 50;
constexpr int kVehNameRecCount = 51;
// The first catalogue vehicle code ("Anhui", model 0).
constexpr int32_t kTruckCatalogueFirst = 0x7900;
constexpr uint16_t kTruckNoMaker = 0x7800;

constexpr int kVehParamSets = 6;
using VehSpeedParams = std::array<int32_t, 14>;
using VehFnrParams = std::array<int32_t, 10>;
using VehParamSet = std::array<int32_t, 10>;
using VehCanParamSets = std::array<VehParamSet, kVehParamSets>;

// The working value sets the lookups fill.
extern VehSpeedParams gVehSpeedParams;
extern VehFnrParams gVehFnrParams;
extern VehCanParamSets gVehCanParamSets;

// ---- Makers and models (truck_catalogue.cpp) ----

// The eight makers with model tables ("CAT", "Crown", "Hyster",
// "Jungheinrich", "Linde", "Mitsubishi", "Raymond", "Yale") in elements 0-7,
// element 8 empty; returns 8.
int32_t Truck_Main_Makers(std::vector<std::string>& list);
// Every maker name of the slots but "CHL" (no spare names) in elements
// 0-47, element 48 empty; returns 48.
int32_t Truck_Maker_List(std::vector<std::string>& list);
// The maker code of the slot whose name equals name exactly (case
// included); kTruckNoMaker when none does.
uint16_t Truck_Maker_To_Code(const std::string& name);
// The name of slot code / 256 - 120; empty when that is not 1 to 127.
std::string Truck_Code_To_Maker(int32_t code);
// Returns the number of model rows of the code's maker (0 for a maker
// without a table). Mode 1: row n = code AND 0xFF into records[n - 1],
// speed and fnr and gVehCanParamSets; a row past the maker's rows is the
// empty row (blank texts, all sets zero), and a model number of 0 or above
// 50 writes no record and delivers the empty row. Other modes: the texts of
// rows 1..count into records[0..count - 1], no set touched. Records past
// the end of the span are not written. On a module without the 9-bit CAN
// speed feature a Description ending in ", 9-bit" reads "NOT Supported!, "
// + the Description.
int32_t Truck_Model_Tables(int32_t code, VehSpeedParams& speed, VehFnrParams& fnr,
                           std::span<VehicleNameRec> records, int32_t mode);

// ---- Built-in dialects and decoding (veh_type_decode.cpp) ----

// A built-in dialect's list texts: plain ("CAN, ...") and "CAN+" form; a
// dialect without one of them has nullptr there.
struct ChassisCanDialectName {
  int32_t code;
  const char* plain;
  const char* plus;
};
// The names of built-in code, or nullptr when code is not one.
const ChassisCanDialectName* ChassisCan_DialectName(int32_t code);

// The decoder's outputs besides its arguments: the top speed [Hz] and
// [mph x 256] of the vehicle, and its six CAN parameter records (entry
// order of the sets).
extern uint16_t gCanSpeedConvDiv;
extern uint16_t gCanSpeedConvMul;
extern std::array<CanParamSpecBytes, kVehParamSets> gVehCanParamRecs;

// Code into the speed-signal record, the FNR record (its reserved byte and
// flag bits above 2 kept), gVehCanParamRecs, gCanSpeedConvDiv/Mul and
// gXds1WideBandSpeedSensorONEnabled; a catalogue code also writes its name
// record (records[0] is blanked for a built-in code). A code that is
// neither built in nor a catalogue vehicle gives all-zero values. Always
// returns 1.
int32_t Veh_Type_Decode(int32_t code, CanSignalSpecBytes& speed, CanFnrSpecBytes& fnr,
                        std::span<VehicleNameRec> records);
