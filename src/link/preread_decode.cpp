// Pre-read decoders of the shift-lock, receiver, access-control,
// speed-control, shut-down and telematics groups (see preread_decode.h): capability flags, then the feature word that the
// encoder sends back unchanged (bytes 5-7 high byte first, or 5-8 low byte
// first for generation 2).
#include "link/preread_decode.h"

#include "link/link_state.h"
#include "link/module_identity.h"
#include "settings/settings_records.h"

void Rx_Decode_174(uint8_t& id, uint8_t& idSub, int32_t& products) {
  Rx_Decode_AccCtrlCaps(gRxBuf, id, idSub, products);
  gAcc_FeatureWord = static_cast<int32_t>(gAcc_CapabilityBits);
}

void Rx_Decode_175(uint8_t& id, uint8_t& idSub, int32_t& products) {
  Rx_Decode_AccCtrlCaps2(gRxBuf, id, idSub, products);
  gAcc_FeatureWord = static_cast<int32_t>(gAcc_CapabilityBits);
}

void Rx_Decode_176(uint8_t& id, uint8_t& idSub, int32_t& products) {
  Rx_Decode_TessCaps(gRxBuf, id, idSub, products);
  gTess_FeatureWord = static_cast<int32_t>(gTess_CapabilityWord);
}

void Rx_Decode_179(uint8_t& id, uint8_t& idSub, int32_t& products) {
  Rx_Decode_IrRfCaps(gRxBuf, id, idSub, products);
  gIrRf_FeatureWord = static_cast<int32_t>(gIrRf_CapabilityWord);
}

void Rx_Decode_180(uint8_t& id, uint8_t& idSub, int32_t& products, int32_t& structNo) {
  Rx_Decode_ArdoCaps(gRxBuf, id, idSub, products, structNo);
  gArdo_FeatureWord = static_cast<int32_t>(gArdo_CapabilityWord);
}

void Rx_Decode_181(uint8_t& id, uint8_t& idSub, int32_t& products) {
  Rx_Decode_SdCaps(gRxBuf, id, idSub, products);
  gSd_FeatureWord = static_cast<int32_t>(gSd_CapabilityWord);
}

// Generation 2 derives its flags as READ does (the generation-2 capability
// decoder), so a PROGRAM right after a READ checks against the same flags.
void Rx_Decode_182(uint8_t& id, uint8_t& idSub, int32_t& products) {
  Rx_Decode_SdCaps2(gRxBuf, id, idSub, products);
  gSd_FeatureWord = static_cast<int32_t>(gSd_CapabilityWord);
}

void Rx_Decode_185(uint8_t& id, uint8_t& idSub, int32_t& products) {
  Rx_Decode_TelemCaps(gRxBuf, id, idSub, products);
  gTelem_FeatureWord = static_cast<int32_t>(gTelem_CapabilityBits);
}

void Rx_Decode_184(uint8_t& id, uint8_t& idSub, int32_t& products) { Rx_Decode_185(id, idSub, products); }
