// Module identification: which module sits behind the programmer, where its
// requests go, its structure generation, the product groups it carries and
// the feature flags of each group; the capability-word decoders of the
// settings replies; the settings carried by the identification block; the
// fault-report word.
//
// Every reading road identifies the module in one order (Ecm_ReadIdentity
// runs it): Ecm_ReadId, Ecm_TargetId (copied into gEcmTargetId),
// Cmd_ReadIdBlock, ExtDataStructNo_FromIdSub, then Ecm_Decode_Id for
// structure generation 1 or more and Ecm_Identify for generation 0. When
// bit 0 of gProducts is clear afterwards, Rx_Decode_Main4 (generation 1) or
// Rx_Decode_Main5 (generation 2) decodes the settings of the same block.
#pragma once

#include <cstdint>

#include "link/corvan_commands.h"
#include "settings/scaling_state.h"
#include "settings/input_range.h"
#include "settings/module_classify.h"
#include "settings/option_flags.h"
#include "settings/sensor_scaling.h"
#include "settings/settings_records.h"
#include "foundation/real.h"
#include "link/link_state.h"

// ---- Addressing and classification ----

// Fills gEcmIdTable with the reported-ID ranges and single IDs (start-up).
void EcmIdTable_Init();
// Asks the programmer for the ID the connected module reports. error is 1
// unless the exchange succeeded with the echo 0x69. Returns the reported ID
// on success, 0x6F otherwise.
uint8_t Ecm_ReadId(int32_t& error);
// The address requests to a module with this reported ID go to; sets
// gGen2Product for the Gen 2 single IDs, clears it otherwise.
uint8_t Ecm_TargetId(uint8_t reportedId);
// Structure generation from the ID sub-byte: its top three bits on a Gen 2
// module, 0 on a first-generation module.
int32_t ExtDataStructNo_FromIdSub(uint8_t& idSub);
// Ecm_Identify, the classifier of structure-generation-0 modules, and
// kProductsUnclassified: settings/module_classify.h.

// ---- Identification block of structure generation 1 or more ----

void Ecm_Decode_Id(uint8_t& address, uint8_t& idSub, int32_t& products, int32_t& structNo);
// Settings carried by the identification block, generation 1 and 2.
void Rx_Decode_Main4(LinkBuf& rx);
void Rx_Decode_Main5(LinkBuf& rx);

// ---- Capability-word decoders (one per product group and generation) ----

// Each reads the word from the settings reply it is handed (frame byte 5 on);
// a reply whose length byte does not cover the word leaves the word and the
// decoder's flags as they were.
void Rx_Decode_ArdoCaps(const LinkBuf& rx, uint8_t& id, uint8_t& idSub, int32_t& products, int32_t& structNo);
void Rx_Decode_AccCtrlCaps(const LinkBuf& rx, uint8_t& id, uint8_t& idSub, int32_t& products);
void Rx_Decode_AccCtrlCaps2(const LinkBuf& rx, uint8_t& id, uint8_t& idSub, int32_t& products);
void Rx_Decode_TessCaps(const LinkBuf& rx, uint8_t& id, uint8_t& idSub, int32_t& products);
void Rx_Decode_IdleCaps(const LinkBuf& rx, uint8_t& id, uint8_t& idSub, int32_t& products);
void Rx_Decode_IdleCaps2(const LinkBuf& rx, uint8_t& id, uint8_t& idSub, int32_t& products);
void Rx_Decode_IrRfCaps(const LinkBuf& rx, uint8_t& id, uint8_t& idSub, int32_t& products);
void Rx_Decode_SdCaps(const LinkBuf& rx, uint8_t& id, uint8_t& idSub, int32_t& products);
void Rx_Decode_SdCaps2(const LinkBuf& rx, uint8_t& id, uint8_t& idSub, int32_t& products);
void Rx_Decode_TelemCaps(const LinkBuf& rx, uint8_t& id, uint8_t& idSub, int32_t& products);
void Rx_Decode_TelemCaps1(const LinkBuf& rx, uint8_t& id, uint8_t& idSub, int32_t& products);

// ---- The identification road ----

// How far Ecm_ReadIdentity got.
enum class IdentResult {
  NoModuleId,   // the module-ID exchange failed (the transaction showed why)
  NoIdBlock,    // the identification block could not be read; gProducts = 0x1FF
  Identified,   // gProducts and the feature flags describe the module
};
// Runs the identification order of every reading road. With decodeSettings
// (READ) everything the module read before left is reset (Settings_ResetForRead)
// first and, when gProducts bit 0 stays clear, the settings carried by the
// identification block are decoded. Without it (PROGRAM) only the product
// bits and feature flags are reset (Settings_ResetPartial) before the
// classification sets them again; the settings stay.
IdentResult Ecm_ReadIdentity(bool decodeSettings);
// The same order before a live command of a screen (a capture, a data log):
// the reported ID, its address into gReqId and gEcmTargetId, the
// identification block read at idAddress (0: at that address), the
// structure generation and the decoding that refreshes the product bits
// and feature flags on top of gProducts. Nothing else changes, also when
// an exchange fails (the transaction has shown what it reports).
IdentResult Ecm_IdentifyAgain(uint8_t idAddress);
