// The decoders PROGRAM runs on a group's pre-read, just before the group's
// validator: each derives the group's capability flags from the block in
// gRxBuf (through the capability decoders of module_identity.h) and keeps
// the block's feature word where the group's encoder sends it back from.
// Arguments as the capability decoders take them: the reply's module
// address, ID sub-byte and gProducts, by reference.
#pragma once

#include <cstdint>

void Rx_Decode_174(uint8_t& id, uint8_t& idSub, int32_t& products);  // access control, generation 1
void Rx_Decode_175(uint8_t& id, uint8_t& idSub, int32_t& products);  // access control, generation 2
void Rx_Decode_176(uint8_t& id, uint8_t& idSub, int32_t& products);  // shift lock, generation 1
void Rx_Decode_177(uint8_t& id, uint8_t& idSub, int32_t& products);  // idle control, generation 1
void Rx_Decode_178(uint8_t& id, uint8_t& idSub, int32_t& products);  // idle control, generation 2
void Rx_Decode_179(uint8_t& id, uint8_t& idSub, int32_t& products);  // IR/RF receiver, generation 1
// Speed control, before the main block and before each extension block:
// generation 1 or 2 from structNo (gExtDataStructNo).
void Rx_Decode_180(uint8_t& id, uint8_t& idSub, int32_t& products, int32_t& structNo);
void Rx_Decode_181(uint8_t& id, uint8_t& idSub, int32_t& products);  // shut-down, generation 1
void Rx_Decode_182(uint8_t& id, uint8_t& idSub, int32_t& products);  // shut-down, generation 2
void Rx_Decode_184(uint8_t& id, uint8_t& idSub, int32_t& products);  // telematics, generation 1
void Rx_Decode_185(uint8_t& id, uint8_t& idSub, int32_t& products);  // telematics, generation 2
