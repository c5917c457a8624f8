// The certificate field decoders (see cert_fields.h).
#include "security/cert_fields.h"

#include <cstring>
#include <string>

#include "foundation/text_codecs.h"
#include "platform/crypto/crypto.h"
#include "platform/sys/clock.h"
#include "security/cert_trace.h"

namespace {

// Decodes the fields of a certificate from a shared TLS_Buffer, whose read position links the
// steps. A decoder reads an element header, checks the tag, and then reads or skips the value, so
// a call must start where the one before it stopped. Algorithm and curve identifiers are looked up
// in gCertAlgTable, and the type found there picks the RSA or the EC key decoder. Name values, the
// modulus and the exponent go to global work buffers that later decodes overwrite, and an RSA key
// record points into them. Decoders report failure as -1.
constexpr uint8_t kTagOid = 0x06;
constexpr uint8_t kCertFieldsTagSequence = 0x30;
constexpr uint8_t kTagSet = 0x31;
constexpr uint8_t kCertFieldsTagInteger = 0x02;
constexpr uint8_t kCertFieldsTagBitString = 0x03;
constexpr uint8_t kTagNull = 0x05;

std::string CertFieldsRaw(const uint8_t* p, size_t n) { return std::string(reinterpret_cast<const char*>(p), n); }

// Reads an INTEGER's value into a work buffer and points at it without its
// leading zero bytes.
void ReadUnsigned(TLS_Buffer& buf, const ASN1_Element& el, std::vector<uint8_t>& store, const uint8_t*& p,
                  uint16_t& len) {
  // Sized before the address is taken, because a resize may move the bytes; p then stays valid
  // until store is resized again.
  Cert_ResizeBuffer(store, el.u32Length + 1);
  uint16_t n = TLS_BufferReadBytes(buf, el.u32Length, store.data());
  uint16_t skip = 0;
  while (skip < n && store[skip] == 0) ++skip;
  p = store.data() + skip;
  // A 257-byte value with one leading zero gives 256 bytes. A value made up of zero bytes gives
  // length 0, with p just behind it.
  len = static_cast<uint16_t>(n - skip);
}

}  // namespace

int16_t Cert_FindAlgorithm(const uint8_t* oid, uint32_t length) {
  for (size_t i = 0; i < gCertAlgTable.size(); ++i) {
    const CertAlgEntry& e = gCertAlgTable[i];
    if (e.u8OidLen == length && std::memcmp(e.au8Oid, oid, length) == 0) return static_cast<int16_t>(i);
  }
  return -1;
}

int16_t Cert_DecodeAlgorithmId(TLS_Buffer& buf, uint32_t length, ASN1_Element* param) {
  ASN1_Element el;
  uint16_t size = ASN1_GetNextElement(buf, el);
  if (size == 0 || el.u8Tag != kTagOid) return -1;
  if (el.u32Length > 15) return -1;
  uint8_t oid[16] = {};
  TLS_BufferReadBytes(buf, el.u32Length, oid);
  int16_t index = Cert_FindAlgorithm(oid, el.u32Length);
  // A parameter is read if more than 2 bytes follow the identifier. A bare NULL takes exactly 2:
  // with an 11-byte identifier element in a length of 13 it stays unread, and the next header read
  // passes over it. An EC curve (9 + 10 = 19) is read here.
  if (static_cast<uint32_t>(size) + 2 < length) {
    ASN1_Element p;
    if (ASN1_GetNextElement(buf, p) == 0) return -1;
    // Without param the value is skipped. With it the caller gets just the header, and the
    // position is left on the parameter's first value byte for the caller to read or skip.
    if (param == nullptr) {
      TLS_BufferReadBytes(buf, p.u32Length, nullptr);
    } else {
      *param = p;
    }
  }
  return index;
}

int16_t Cert_DecodeDistinguishedName(TLS_Buffer& buf, uint32_t length, DnAttribute& attr) {
  Cert_Trace("In - Cert_DecodeDistinguishedName -  ");
  ASN1_Element el;
  if (ASN1_GetNextElement(buf, el) == 0 || el.u8Tag != kTagOid) return -1;
  attr.u8IsCommonName = 0;
  // Too long for the local buffer, so it cannot be the 3-byte common name identifier; it is
  // skipped to reach the value.
  if (el.u32Length > 16) {
    TLS_BufferReadBytes(buf, el.u32Length, nullptr);
  } else {
    uint8_t oid[16];
    uint16_t n = TLS_BufferReadBytes(buf, el.u32Length, oid);
    static const uint8_t kCommonName[3] = {0x55, 0x04, 0x03};
    if (n == 3 && std::memcmp(oid, kCommonName, 3) == 0) attr.u8IsCommonName = 1;
  }
  ASN1_Element value;
  if (ASN1_GetNextElement(buf, value) == 0) return -1;
  // The value is stored up to the attribute's own length; what lies beyond
  // is skipped, and only the bytes stored are handed on.
  uint32_t take = value.u32Length < length ? value.u32Length : length;
  uint16_t n = TLS_BufferReadBytes(buf, take, attr.pValue);
  TLS_BufferReadBytes(buf, value.u32Length - take, nullptr);
  attr.u8ValueLen = static_cast<uint8_t>(value.u32Length % 256 < n ? value.u32Length % 256 : n);
  return 0;
}

// Runs one SHA-1 over the attribute values in the order they are read and keeps the common name on
// the way. The hash covers value bytes without their headers.
int16_t Cert_DecodeX520Name(TLS_Buffer& buf, uint32_t length, X520Name& name) {
  Cert_Trace("In - Cert_DecodeX520Name -  ");
  uint16_t start = 0;
  TLS_BufferGetPos(buf, start);
  std::string digest;
  bool digestOk = Hash_Digest_Buf("SHA1", std::string(), CryptPhase_First, digest);
  Cert_TraceNum("In - Cert_DecodeX520Name - After:  SHA1_INIT, u8DigestSize =  ", 20);
  int16_t status = 0;
  name.au8CommonName[0] = 0;
  uint32_t consumed = 0;
  DnAttribute attr{0, nullptr, 0};
  while (consumed < length) {
    Cert_TraceNum("In - Cert_DecodeX520Name - in  while Loop, u16Offset = ", consumed);
    ASN1_Element set;
    uint16_t size = ASN1_GetNextElement(buf, set);
    if (size == 0) {
      status = -1;
      break;
    }
    consumed += size;
    if (set.u8Tag != kTagSet) {
      // The name ends here; the rest of it is passed over, so that the next
      // field of the certificate is read where it begins.
      uint32_t end = static_cast<uint32_t>(start) + length;
      uint16_t to = static_cast<uint16_t>(end < buf.u16Size ? end : buf.u16Size);
      if (to > buf.u16Pos) TLS_BufferSetPos(buf, to);
      break;
    }
    ASN1_Element atv;
    if (ASN1_GetNextElement(buf, atv) == 0 || atv.u8Tag != kCertFieldsTagSequence) {
      status = -1;
      break;
    }
    Cert_ResizeBuffer(gCertNameValue, atv.u32Length + 1);
    attr.pValue = gCertNameValue.data();
    if (Cert_DecodeDistinguishedName(buf, atv.u32Length, attr) != 0) {
      status = -1;
      break;
    }
    // 63 characters plus the terminating zero are the most that is stored; a value whose length is
    // 64 or more is hashed but not copied.
    if (attr.u8ValueLen < 64 && attr.u8IsCommonName == 1) {
      std::memcpy(name.au8CommonName, attr.pValue, attr.u8ValueLen);
      name.au8CommonName[attr.u8ValueLen] = 0;
    }
    // The digest call stands left of &&, so that it still runs after an earlier failure.
    digestOk = Hash_Digest_Buf("SHA1", CertFieldsRaw(attr.pValue, attr.u8ValueLen), CryptPhase_Next, digest) && digestOk;
  }
  // Reached after a broken element as well, because this phase closes the stream.
  digestOk = Hash_Digest_Buf("SHA1", std::string(), CryptPhase_Last, digest) && digestOk;
  if (digestOk && digest.size() >= 20) std::memcpy(name.au8NameSha1, digest.data(), 20);
  Cert_Trace("In - Cert_DecodeX520Name - After  SHA1_FINISH  ");
  Cert_Trace("Name =              " + CertFieldsRaw(name.au8CommonName, 20), 2);
  Cert_Trace("Name SHA1 (TXT) =   " + CertFieldsRaw(name.au8NameSha1, 20), 2);
  Cert_Trace("Name SHA1 (HEX) =   " + Bytes_To_Hex(CertFieldsRaw(name.au8NameSha1, 20)), 2);
  Cert_Trace("BCrypt SHA1 (HEX) =  " + Bytes_To_Hex(digest), 2);
  std::string input = attr.pValue ? CertFieldsRaw(attr.pValue, attr.u8ValueLen) : std::string();
  Cert_Trace("SHA1 Input (TXT) =   " + input, 2);
  Cert_Trace("SHA1 Input (HEX) =   " + Bytes_To_Hex(input), 2);
  return status;
}

int16_t Cert_DecodeTime(const char* text, CertTimeRecord& t) {
  size_t n = 0;
  while (n < 20 && text[n] != 0) ++n;
  if ((n != 13 && n != 14 && n != 15) || text[n - 1] != 'Z') return -1;
  auto d = [&](size_t i) { return static_cast<int>(text[i]) - '0'; };
  auto two = [&](size_t i) { return static_cast<uint8_t>(10 * d(i) + d(i + 1)); };
  size_t at = 0;
  // 13 characters mean a two-digit year: 49 becomes 2049 and 50 becomes 1950. From the month on,
  // the fields are read at the same distances, so at is just the index where the month starts.
  if (n == 13) {
    int yy = 10 * d(0) + d(1);
    t.u16Year = static_cast<uint16_t>(yy < 50 ? 2000 + yy : 1900 + yy);
    at = 2;
  } else {
    t.u16Year = static_cast<uint16_t>(1000 * d(0) + 100 * d(1) + 10 * d(2) + d(3));
    at = 4;
  }
  t.u8Month = two(at);
  t.u8Day = two(at + 2);
  t.u8Hour = two(at + 4);
  t.u8Minute = two(at + 6);
  t.u8Second = two(at + 8);
  return 0;
}

int16_t Cert_GetCurrentTime(CertTimeRecord& t) {
  SysTime now;
  // UTC, like the certificate times ending in Z, so the two can be compared without a zone shift.
  Sys_UtcTime(now);
  t.u16Year = now.wYear;
  t.u8Month = static_cast<uint8_t>(now.wMonth);
  t.u8Day = static_cast<uint8_t>(now.wDay);
  t.u8Hour = static_cast<uint8_t>(now.wHour);
  t.u8Minute = static_cast<uint8_t>(now.wMinute);
  t.u8Second = static_cast<uint8_t>(now.wSecond);
  // t is filled in either case; the result tells whether it may be used. A clock standing at 2016
  // or earlier gives -12.
  bool ok = now.wYear > 2016 && now.wMonth >= 1 && now.wMonth <= 12 && now.wDay >= 1 && now.wDay <= 31 &&
            now.wHour <= 24 && now.wMinute <= 59 && now.wSecond <= 59;
  return ok ? 0 : -12;
}

int16_t Cert_CompareTime(const CertTimeRecord& a, const CertTimeRecord& b) {
  // The first field that differs, from year down to second, decides: 2024-12-31 against 2025-01-01
  // gives -1 from the year alone.
  if (a.u16Year != b.u16Year) return static_cast<int16_t>(a.u16Year - b.u16Year);
  const uint8_t fa[5] = {a.u8Month, a.u8Day, a.u8Hour, a.u8Minute, a.u8Second};
  const uint8_t fb[5] = {b.u8Month, b.u8Day, b.u8Hour, b.u8Minute, b.u8Second};
  for (int i = 0; i < 5; ++i)
    if (fa[i] != fb[i]) return static_cast<int16_t>(fa[i] - fb[i]);
  return 0;
}

int16_t Cert_DecodeSubjectPubKey(TLS_Buffer& buf, uint32_t length, CertPubKey& key) {
  Cert_Trace("In - Cert_DecodeSubjectPubKey -  ");
  ASN1_Element alg;
  uint16_t size = ASN1_GetNextElement(buf, alg);
  // The key's bit string has to follow the algorithm, so an algorithm element that fills the whole
  // length is refused.
  if (size == 0 || alg.u8Tag != kCertFieldsTagSequence || size >= length) return -1;
  // Tag 0 and length 0 stay when no parameter is read; the RSA decoder then skips nothing and the
  // EC decoder refuses the key.
  ASN1_Element param{0, 0};
  int16_t index = Cert_DecodeAlgorithmId(buf, alg.u32Length, &param);
  if (index < 0) return -1;
  key.u8KeyType = gCertAlgTable[static_cast<size_t>(index)].u8Type;
  if (key.u8KeyType == kCertKey_Rsa) return Cert_DecodeRSAPubKey(buf, param, key.Rsa);
  if (key.u8KeyType == kCertKey_Ec) return Cert_DecodeECCPubKey(buf, param, key.Ecc);
  return -1;
}

int16_t Cert_DecodeRSAPubKey(TLS_Buffer& buf, const ASN1_Element& param, RsaPubKey& key) {
  Cert_Trace("In - Cert_DecodeRSAPubKey -  ");
  if (param.u8Tag != kTagNull) TLS_BufferReadBytes(buf, param.u32Length, nullptr);
  ASN1_Element el;
  if (ASN1_GetNextElement(buf, el) == 0) return -1;
  // A bit string starts with its count of unused bits; stepping over that byte puts the position
  // on the SEQUENCE inside.
  if (el.u8Tag == kCertFieldsTagBitString) TLS_BufferReadBytes(buf, 1, nullptr);
  if (ASN1_GetNextElement(buf, el) == 0 || el.u8Tag != kCertFieldsTagSequence) return -1;
  if (ASN1_GetNextElement(buf, el) == 0 || el.u8Tag != kCertFieldsTagInteger) return -1;
  ReadUnsigned(buf, el, gCertModulus, key.pModulus, key.u16ModulusLen);
  if (ASN1_GetNextElement(buf, el) == 0 || el.u8Tag != kCertFieldsTagInteger) return -1;
  ReadUnsigned(buf, el, gCertExponent, key.pExponent, key.u16ExponentLen);
  return 0;
}

int16_t Cert_DecodeECCPubKey(TLS_Buffer& buf, const ASN1_Element& param, EccPubKey& key) {
  Cert_Trace("In - Cert_DecodeECCPubKey -  ");
  if (param.u8Tag != kTagOid) return -1;
  int16_t index = -1;
  if (param.u32Length > 16) {
    TLS_BufferReadBytes(buf, param.u32Length, nullptr);
  } else {
    uint8_t oid[16];
    uint16_t n = TLS_BufferReadBytes(buf, param.u32Length, oid);
    index = Cert_FindAlgorithm(oid, n);
  }
  if (index < 0) {
    Cert_Trace("In - Cert_DecodeECCPubKey - ERROR EC SECP256 IS the ONLY supported Algorithm, for now ");
    return -1;
  }
  int16_t curve = ECC_GetCurveInfo(gCertAlgTable[static_cast<size_t>(index)].u8Type);
  if (curve < 0) return -1;
  key.pCurve = &gEccCurveTable[static_cast<size_t>(curve)];
  ASN1_Element el;
  // Two bytes are needed for the unused-bits count and the point format; without this check the
  // subtraction below could wrap.
  if (ASN1_GetNextElement(buf, el) == 0 || el.u8Tag != kCertFieldsTagBitString || el.u32Length < 2) return -1;
  TLS_BufferReadBytes(buf, 1, nullptr);
  uint8_t format = 0;
  TLS_BufferReadBytes(buf, 1, &format);
  // 4 marks an uncompressed point, with X and Y in full; other forms are refused.
  if (format != 4) {
    Cert_TraceNum("In - Cert_DecodeECCPubKey - ERROR Ecc Point Fmt ", format);
    return -1;
  }
  // For 66 bytes this gives 32 a coordinate. The limit of 33 is checked before the reads into au8X
  // and au8Y.
  uint32_t coord = (el.u32Length - 2) / 2;
  if (coord > 33) return -1;
  key.u16CoordLen = static_cast<uint16_t>(coord);
  TLS_BufferReadBytes(buf, coord, key.au8X);
  TLS_BufferReadBytes(buf, coord, key.au8Y);
  return 0;
}

// Returns the position in gEccCurveTable, which the caller uses as an index, or -1 for an unknown
// code.
int16_t ECC_GetCurveInfo(uint16_t curveCode) {
  Cert_Trace("In - ECC_GetCurveInfo -  ");
  for (size_t i = 0; i < gEccCurveTable.size(); ++i)
    if (gEccCurveTable[i].u8CurveCode == curveCode) return static_cast<int16_t>(i);
  return -1;
}
