// Pre-read decoders of the idle-control group (see preread_decode.h): the
// capability flags of the block just read, then the feature word that the
// idle-control images send back unchanged (bytes 5-7 high byte first for
// structure generation 1, bytes 5-8 low byte first for generation 2).
#include "link/link_state.h"
#include "link/module_identity.h"
#include "link/preread_decode.h"
#include "settings/settings_records.h"

void Rx_Decode_177(uint8_t& id, uint8_t& idSub, int32_t& products) {
  Rx_Decode_IdleCaps(gRxBuf, id, idSub, products);
  gIdle_FeatureWord = static_cast<int32_t>(gIdle_CapabilityWord);
}

void Rx_Decode_178(uint8_t& id, uint8_t& idSub, int32_t& products) {
  Rx_Decode_IdleCaps2(gRxBuf, id, idSub, products);
  gIdle_FeatureWord = static_cast<int32_t>(gIdle_CapabilityWord);
}
