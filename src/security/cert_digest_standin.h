// STAND-IN for the platform digest stream Hash_Digest_Buf, which the
// cryptography layer of the firmware work provides; until it lands the
// certificate decoder takes its digests from here. Same contract: phase 1
// opens a stream for an algorithm name ("SHA1", "SHA256", "SHA384",
// "SHA512"), phase 2 feeds a piece, phase 3 returns the digest of every
// piece of the stream and closes it; an empty piece is allowed. Every phase
// but 3 returns an empty text; so does phase 3 for an unknown name.
//
// SHA-1 is the certificate code's own (cert_sha1.h, with its trace muted);
// SHA-256, SHA-384 and SHA-512 are FIPS 180-4 in software.
#pragma once

#include <cstdint>
#include <string>

std::string Cert_Digest_Buf(const std::string& algorithm, const std::string& data, int32_t phase);
