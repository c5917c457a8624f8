// The records the certificate decoder fills, its tables and its work
// buffers.
//
// Addresses in the records point into the work buffers (gCertModulus,
// gCertExponent, gCertSignature, gCertTbsHash), which every decode refills:
// a record's key, signature and digest are valid until the next certificate
// is decoded. The buffers keep their storage for the whole run (they never
// move), so an older record points at the newer bytes, never at freed
// memory.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// A certificate name: the value of its common-name attribute and the SHA-1
// digest of its attribute values (84 bytes).
struct X520Name {
  uint8_t au8CommonName[64];  // zero-terminated, at most 63 bytes of text
  uint8_t au8NameSha1[20];
};

// A point of time (8 bytes in the root-certificate image).
struct CertTimeRecord {
  uint16_t u16Year;  // four digits
  uint8_t u8Month;
  uint8_t u8Day;
  uint8_t u8Hour;
  uint8_t u8Minute;
  uint8_t u8Second;
  uint8_t u8Spare;  // never written by the decoder
};

struct ECC_CurveInfo;

struct RsaPubKey {
  uint16_t u16ModulusLen;
  uint16_t u16ExponentLen;
  const uint8_t* pModulus;  // into gCertModulus, leading zero bytes dropped
  const uint8_t* pExponent;  // into gCertExponent
};

struct EccPubKey {
  const ECC_CurveInfo* pCurve;  // the key's entry of gEccCurveTable
  uint8_t au8X[33];             // big-endian, the first u16CoordLen bytes used
  uint8_t au8Y[33];
  uint16_t u16CoordLen;  // 32 for secp256r1
};

constexpr uint8_t kCertKey_Rsa = 1;
constexpr uint8_t kCertKey_Ec = 3;

// The subject public key: u8KeyType 1 RSA (Rsa used), 3 EC (Ecc used).
struct CertPubKey {
  uint8_t u8KeyType;
  RsaPubKey Rsa;
  EccPubKey Ecc;
};

// One name attribute as Cert_DecodeDistinguishedName hands it back.
struct DnAttribute {
  uint8_t u8IsCommonName;  // 1 for commonName (2.5.4.3)
  uint8_t* pValue;         // where the caller wants the value bytes
  uint8_t u8ValueLen;      // value bytes stored there (at most 255)
};

// The decoded certificate.
struct X509Cert {
  uint8_t u8Version;      // as encoded: 0 = version 1, 2 = version 3
  uint8_t u8SigKeyType;   // signature algorithm inside the signed part: 1 RSA, 3 EC
  uint8_t u8SigHashType;  // its hash type (gCertAlgTable)
  uint8_t u8SerialLen;    // serial bytes stored, at most 64
  uint8_t au8Serial[64];  // as encoded (a leading 0x00 stays)
  X520Name Issuer;
  CertTimeRecord NotBefore;
  CertTimeRecord NotAfter;
  X520Name Subject;
  CertPubKey PubKey;
  const uint8_t* pSignature;  // into gCertSignature
  uint16_t u16SignatureLen;
  const uint8_t* pTbsHash;  // into gCertTbsHash
  uint16_t u16TbsHashLen;
  // 0 valid now (or the clock was unreadable), 1 not yet valid or expired,
  // 4 the end of validity has the year 9999.
  uint8_t u8ValidityStatus;
};

// The key of a root record: RSA the two addresses, EC the coordinates.
struct RootKeyData {
  const uint8_t* pModulus;
  const uint8_t* pExponent;
  uint8_t au8Point[66];  // x then y, u16KeyLen2 bytes each
};

constexpr uint8_t kRootKey_Rsa = 1;
constexpr uint8_t kRootKey_Ec = 2;

// What one image entry is built from, filled after a successful decode.
struct RootCertRecord {
  uint8_t u8SerialLen;
  uint8_t au8Serial[64];
  X520Name Issuer;
  CertTimeRecord NotAfter;  // the end of validity comes first here
  CertTimeRecord NotBefore;
  X520Name Subject;
  uint8_t u8KeyType;    // 1 RSA, 2 EC
  uint16_t u16KeyLen1;  // RSA modulus length; EC curve code (23)
  uint16_t u16KeyLen2;  // RSA exponent length; EC coordinate length
  RootKeyData KeyData;
};

// ---- Tables ----

// One object identifier the decoder knows: its content bytes (DER without
// tag and length) zero-padded to 16, then the key type (1 RSA, 3 EC) or for
// a curve its named-curve code (23, 24, 25), and the hash type (0 none,
// 1 MD5, 2 SHA-1, 3 SHA-224, 4 SHA-256, 5 SHA-384, 6 SHA-512).
struct CertAlgEntry {
  uint8_t au8Oid[16];
  uint8_t u8OidLen;
  uint8_t u8Type;
  uint8_t u8HashType;
};
extern const std::array<CertAlgEntry, 16> gCertAlgTable;

// The named curve the decoder accepts (secp256r1, SEC 2 domain
// parameters): p, a and b as words least significant first, the base point
// big-endian.
struct ECC_CurveInfo {
  uint8_t u8CurveCode;
  uint32_t au32P[9];
  uint32_t au32A[9];
  uint32_t au32B[9];
  uint8_t au8Gx[33];
  uint8_t au8Gy[33];
  uint16_t u16CoordSize;
  uint16_t u16Spare;
};
extern const std::array<ECC_CurveInfo, 1> gEccCurveTable;

// Digest size in bytes by hash type 0..7.
extern const std::array<uint16_t, 8> gCertDigestSizes;

// ---- Work buffers ----

// Each is resized at each use to the bytes it must hold plus one; its
// storage is reserved once for the largest certificate, so it never moves.
extern std::vector<uint8_t> gCertNameValue;
extern std::vector<uint8_t> gCertModulus;
extern std::vector<uint8_t> gCertExponent;
extern std::vector<uint8_t> gCertSignature;
extern std::vector<uint8_t> gCertTbsHash;
extern std::vector<uint8_t> gCertDerBuf;

// Resizes a work buffer to n bytes (at most 65,536) without moving it.
void Cert_ResizeBuffer(std::vector<uint8_t>& buf, uint32_t n);
