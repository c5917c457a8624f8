// Pre-read decoders of the shift-lock, receiver and access-control groups
// (see preread_decode.h): capability flags, then the feature word that the
// encoder sends back unchanged (bytes 5-7 high byte first, or 5-8 low byte
// first for generation 2).
#include "link/preread_decode.h"

#include "link/link_state.h"
#include "link/module_identity.h"
#include "settings/settings_records.h"

void Rx_Decode_174(uint8_t& id, uint8_t& idSub, int32_t& products) {
  Rx_Decode_AccCtrlCaps(id, idSub, products);
  gAcc_FeatureWord = static_cast<int32_t>(gAcc_CapabilityBits);
}

void Rx_Decode_175(uint8_t& id, uint8_t& idSub, int32_t& products) {
  Rx_Decode_AccCtrlCaps2(id, idSub, products);
  gAcc_FeatureWord = static_cast<int32_t>(gAcc_CapabilityBits);
}

void Rx_Decode_176(uint8_t& id, uint8_t& idSub, int32_t& products) {
  Rx_Decode_TessCaps(id, idSub, products);
  gTess_FeatureWord = static_cast<int32_t>(gTess_CapabilityWord);
}

void Rx_Decode_179(uint8_t& id, uint8_t& idSub, int32_t& products) {
  Rx_Decode_IrRfCaps(id, idSub, products);
  gIrRf_FeatureWord = static_cast<int32_t>(gIrRf_CapabilityWord);
}
