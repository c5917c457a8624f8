// The classifier of structure-generation-0 modules (Ecm_Identify): from the
// reported module ID, the ID sub-byte and the identification reply in gRxBuf
// it sets the product bits and the feature flags of the module's groups and
// the reply positions of the first-generation speed-control layout. It needs
// no I/O, so the identification road of the link and the reader of the
// single-product settings files share it.
//
// Generation-0 identification reply (gRxBuf), as far as the classifier reads
// it (frame offsets):
//
//   OFFSET  SIZE  MEANING
//   0       1     reported module ID
//   1       1     ID sub-byte (variant: 1 truck, 2 fork lift with idle control
//                 and shut-down, 3 electric fork lift, 5 school bus)
//   5       1     Gen 2: the module's product set (gEcmIdByte5)
//                 idle control 1.5: high byte of gIdle_Gen15OptionWord
//   6       1     Gen 2: option bits (gEcmOptionBits)
//                 idle control 1.5: low byte of gIdle_Gen15OptionWord
//   0x0D    1     first-generation speed control: bit 5 = APPS capture
//   0x13    1     first-generation idle control: bit 4 bus, bits 2+4 gen 1.5;
//                 first-generation Tessarin: bit 3 = APPS capture
//   0x25    1     Gen 2: capability word, high byte
//   0x26    1     Gen 2: capability word, low byte
//   0x2F    1     first-generation speed control: bit 1 Velomance, bit 2
//                 encoder fault
#pragma once

#include <cstdint>

// gProducts: a module that cannot be classified (every product page is
// shown and no product block is read); bit 0 alone: read no product block.
constexpr int32_t kProductsUnclassified = 0x1FF;
constexpr int32_t kProductNoBlocks = 1 << 0;

// Classifies a structure-generation-0 module from its identification reply
// in gRxBuf: product bits, feature flags, capability words.
void Ecm_Identify(uint8_t& id, uint8_t& idSub, int32_t& products);
