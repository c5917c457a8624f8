// The module in hand: what the identification found out about the attached
// module (its address, generation, structure generation, capability words,
// the head of its identification block) and which page variant each tab of
// the main window shows for it.
//
// The identification procedures of the link write these values; the limit
// table, the validators and images, the settings files and the pages read
// them. Defined once, in module_state.cpp.
#pragma once

#include <array>
#include <cstdint>

// ---- Module identity ----
//
// State of the module identification (reading the reported module id,
// mapping it to an address, telling the structure generation and the
// capability words). The identification procedures of the link fill it.

// Reported-id ranges and single ids, filled at start-up: five ranges of two
// bytes (low, high) followed by seven single ids.
constexpr int kEcmIdTableSize = 17;
extern std::array<uint8_t, kEcmIdTableSize> gEcmIdTable;

extern int32_t gGen2Product;      // the module is a Gen 2 module
extern uint8_t gEcmTargetId;      // target address, copied after the id mapping
extern int32_t gExtDataStructNo;  // structure generation 0 to 7

// Capability words of the product groups, as read from the module.
extern uint32_t gTess_CapabilityWord;
extern uint32_t gArdo_CapabilityWord;
extern uint32_t gSd_CapabilityWord;
extern uint32_t gIdle_CapabilityWord;
extern uint32_t gAcc_CapabilityBits;
extern uint32_t gIrRf_CapabilityWord;
extern uint32_t gTelem_CapabilityBits;

// ---- Module identification: the identification block and its decoders ----
//
// Written by Ecm_ReadId, Ecm_Identify, Ecm_Decode_Id, the capability
// decoders and the identification-block settings decoders
// (module_identity.h); defined in ident_state.cpp.

extern int32_t gEcmReadIdError;  // error result of Ecm_ReadId, kept by the reading roads

// EcmIdInfo: the head of the identification block. A field that a block does
// not carry is cleared when the block is decoded, so that no value of an
// earlier module survives into the next identification.
extern uint32_t gEcmIdByte5;           // the module's product set (numbering of gProducts)
extern uint32_t gEcmOptionBits;        // capability bits
extern uint32_t gEcmOptionByte_Cur;    // setting bits as read
extern uint32_t gEcmOptionBits2;       // extended capability bits (generation 2, capability bit 9)
extern uint32_t gEcmSettingBits2_Cur;  // extended setting bits (same condition)
extern uint32_t gEcmOptionBits3;       // kept and written back unchanged
extern uint16_t gEcmIdKeptWord;        // kept and written back unchanged
// The New twins that the identification-block encoders send.
extern uint32_t gEcmOptionByte_New;
extern uint32_t gEcmSettingBits2_New;

// gIdle_Gen15OptionWord (option word of a generation-1.5 idle-control
// module) is a single-instance field of the idle-control record.

// Frame positions used by the first-generation speed-control decoder and
// encoder; set by Ecm_Identify for reported IDs 0x61 to 0x6E.
extern int32_t gArdoScaleBytesPos;
extern int32_t gArdoLiftTruckIdPos;
extern int32_t gArdoTractionDiffPos;
extern int32_t gArdoTractionIdleNoisePos;
extern int32_t gArdoTractionWotSpeedPos;
extern int32_t gArdoTractionDiff2Pos;

// gTess_BrakePedalDeClutchShown and gTess_BrakePedalDeClutchAuxShown, the
// display switches that Ecm_Identify sets, are single-instance fields of the
// Tessarin record.

// Zones of the IR/RF receiver, 6 or 4, from its capability (the
// identification sets it; the receiver decoder and image bound the
// start-up zone by it).
extern int32_t gIrRfZoneCount;

// The current page variant of each tab 1..7 of the main window (index 0
// unused): which layout of its page a tab shows for the module in hand. The
// identification sets the idle-control and telematics variants, READ and
// Open set the others.
constexpr int kMainTabs = 7;
extern uint16_t MainPageVariant[kMainTabs + 1];

// Puts the identification-block values (gEcmReadIdError to
// gArdoTractionDiff2Pos) back to their start-up values.
void Ident_ResetState();

// Puts the id table (empty until its start-up fill), the address, the
// generations, the capability words and the zone count back to their
// start-up values. The
// page variants are the shell's to reset (AppState_Reset).
void ModuleState_Reset();
