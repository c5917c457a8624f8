// What the two files of the crypto layer share (not for use outside
// src/platform/crypto).
#pragma once

#include <string>

#include "platform/crypto/crypto.h"

// True when an injected test fault of this kind takes the next library
// call (and uses one of its count up).
bool Crypt_FaultFires(CryptTestFault kind);

// SHA-256 of data into out (32 bytes).
bool Crypt_Sha256(const std::string& data, std::string& out);

// Closes both digest streams (Crypt_ResetStreams).
void Crypt_ResetDigests();
