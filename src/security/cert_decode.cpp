// The certificate decoder (see cert_decode.h).
#include "security/cert_decode.h"

#include <cstring>
#include <string>

#include "platform/crypto/crypto.h"
#include "security/cert_fields.h"
#include "security/cert_trace.h"

namespace {

// Turns one DER certificate into a decoded record and, once the whole decode has succeeded, a root
// record. CryptoX509CertDecode hands a buffer to X509Cert_Decode, which walks the signed part, the
// algorithm after it and the signature, then hashes the signed part. That order is needed: the
// walk of the signed part sets u8SigKeyType and u8SigHashType, which select how the signature is
// read and which hash runs. The signature and hash bytes live in the shared buffers gCertSignature
// and gCertTbsHash, so a later decode replaces them.
constexpr uint8_t kTagSequence = 0x30;
constexpr uint8_t kTagInteger = 0x02;
constexpr uint8_t kTagBitString = 0x03;
constexpr uint8_t kTagVersion = 0xA0;

// Indexed by CertTbsState, so the lines must keep the order of that enum, one for each state.
const char* const kStateTrace[] = {
    "In - Cert_DecodeTBSCertificate - sCERT_VERSION_PENDING - trElement.u8Tag = ",
    "In - Cert_DecodeTBSCertificate - SCERT_SERIAL_PENDING -strElement.u8Tag = ",
    "In - Cert_DecodeTBSCertificate - SCERT_SIGNATURE_PENDING -strElement.u8Tag = ",
    "In - Cert_DecodeTBSCertificate - CERT_ISSUER_PENDING -strElement.u8Tag = ",
    "In - Cert_DecodeTBSCertificate - CERT_VALIDITY_PENDING -strElement.u8Tag = ",
    "In - Cert_DecodeTBSCertificate - CERT_SUBJECT_PENDING -strElement.u8Tag = ",
    "In - Cert_DecodeTBSCertificate - CERT_SUBECTKEYINFO_PENDING -strElement.u8Tag = ",
    "In - Cert_DecodeTBSCertificate - CERT_EXTENSIONS_PENDING -strElement.u8Tag = ",
};

// Keeps at most the first 64 bytes and skips the rest, so the buffer ends at the next element
// whatever the length. A 70-byte serial stores 64 bytes and skips 6; with 64 or fewer the second
// read has a count of 0 and does nothing.
void ReadSerial(TLS_Buffer& buf, const ASN1_Element& el, X509Cert& cert) {
  uint32_t n = el.u32Length < 64 ? el.u32Length : 64;
  cert.u8SerialLen = static_cast<uint8_t>(n);
  TLS_BufferReadBytes(buf, n, cert.au8Serial);
  TLS_BufferReadBytes(buf, el.u32Length - n, nullptr);
}

void FillRoot(const X509Cert& cert, RootCertRecord& root) {
  root.u8SerialLen = cert.u8SerialLen;
  std::memcpy(root.au8Serial, cert.au8Serial, sizeof root.au8Serial);
  root.Issuer = cert.Issuer;
  root.NotAfter = cert.NotAfter;
  root.NotBefore = cert.NotBefore;
  root.Subject = cert.Subject;
  // Reset first, so that members the branch below does not set keep nothing of an earlier
  // certificate.
  root.KeyData = RootKeyData{};
  if (cert.PubKey.u8KeyType == kCertKey_Rsa) {
    root.u8KeyType = kRootKey_Rsa;
    root.u16KeyLen1 = cert.PubKey.Rsa.u16ModulusLen;
    root.u16KeyLen2 = cert.PubKey.Rsa.u16ExponentLen;
    root.KeyData.pModulus = cert.PubKey.Rsa.pModulus;
    root.KeyData.pExponent = cert.PubKey.Rsa.pExponent;
  } else {
    const EccPubKey& k = cert.PubKey.Ecc;
    root.u8KeyType = kRootKey_Ec;
    // For an EC key the two length fields change meaning: the first carries the curve code, 0
    // without a curve, and the second the length of one coordinate.
    root.u16KeyLen1 = k.pCurve ? k.pCurve->u8CurveCode : 0;
    root.u16KeyLen2 = k.u16CoordLen;
    // X and Y are stored back to back: with 32-byte coordinates X takes bytes 0 to 31 and Y bytes
    // 32 to 63.
    std::memcpy(root.KeyData.au8Point, k.au8X, k.u16CoordLen);
    std::memcpy(root.KeyData.au8Point + k.u16CoordLen, k.au8Y, k.u16CoordLen);
  }
}

}  // namespace

int16_t CryptoX509CertDecode(const uint8_t* der, uint16_t count, RootCertRecord& root, X509Cert& cert) {
  int16_t status = -12;
  // Nothing of the previous certificate may survive into this one.
  cert = X509Cert{};
  TLS_Buffer buf{der, count, 0};
  Cert_Trace("In - CryptoX509CertDecode -");
  if (X509Cert_Decode(buf, count, cert) == 0) {
    FillRoot(cert, root);
    status = 0;
  }
  if (status != 0) Cert_Trace("In - X509Cert_Decode Fail - Returning from CryptoX509CertDecode = ");
  return status;
}

int16_t X509Cert_Decode(TLS_Buffer& buf, uint32_t count, X509Cert& cert) {
  Cert_Trace("In - X509Cert_Decode -");
  // The copy does the walking, while buf keeps the start position and is used again only for the
  // hash.
  TLS_Buffer copy = buf;
  ASN1_Element el;
  uint16_t size = ASN1_GetNextElement(copy, el);
  Cert_TraceNum("In - X509Cert_Decode - After 1st ASN1_GetNextElement = ", size);
  // A header takes at least 2 bytes, so a value as long as the whole count cannot fit.
  if (size == 0 || el.u8Tag != kTagSequence || el.u32Length >= count) return -1;
  // The reader returns header plus value but stops at the first value byte, so the difference is
  // the header. For a 772-byte certificate with a value of 768 it is 4, and the signed part starts
  // 4 bytes after buf's position.
  const uint16_t h = static_cast<uint16_t>(size - el.u32Length);
  Cert_TraceNum("In - X509Cert_Decode - After 1st TLS_BufferGetPos = ", h);
  const uint16_t tbsStart = static_cast<uint16_t>(buf.u16Pos + h);
  const uint16_t tbsSize = ASN1_GetNextElement(copy, el);
  Cert_TraceNum("In - X509Cert_Decode - After 2nd ASN1_GetNextElement, u16TBSCertSize = ", tbsSize);
  if (tbsSize == 0 || el.u8Tag != kTagSequence || el.u32Length >= count) return -1;
  Cert_TraceNum("In - X509Cert_Decode - Before 1st Cert_DecodeTBSCertificate = ", h + tbsSize);
  if (Cert_DecodeTBSCertificate(copy, static_cast<uint16_t>(el.u32Length), cert) != 0) return -1;
  Cert_TraceNum("In - X509Cert_Decode - After 1st Cert_DecodeTBSCertificate = ", h + tbsSize);
  size = ASN1_GetNextElement(copy, el);
  // Counts everything up to the signature element. With a 4-byte outer header, a 492-byte signed
  // part and a 15-byte algorithm it is 511, which leaves 261 of 772 bytes for the signature.
  const uint32_t consumed = static_cast<uint32_t>(h) + tbsSize + size;
  if (size == 0 || el.u8Tag != kTagSequence || consumed >= count) return -1;
  int16_t index = Cert_DecodeAlgorithmId(copy, el.u32Length, nullptr);
  if (index < 0) return -1;
  const CertAlgEntry& alg = gCertAlgTable[static_cast<size_t>(index)];
  // This second algorithm lies outside the hashed bytes, so it must match the one read from the
  // signed part.
  if (alg.u8Type != cert.u8SigKeyType || alg.u8HashType != cert.u8SigHashType) return -1;
  int16_t status = Cert_DecodeSignature(copy, static_cast<uint16_t>(count - consumed), cert);
  if (status != 0) return status;
  return Cert_ComputeTBSCertHash(buf, tbsStart, tbsSize, cert);
}

// Waits in each state for one field, in the order X.509 gives them. A pass reads one header, adds
// the full element size to consumed and lets the case take the value from the buffer; the state
// moves on only at the tag it waits for.
int16_t Cert_DecodeTBSCertificate(TLS_Buffer& buf, uint16_t u16CertSize, X509Cert& cert) {
  Cert_TraceNum("In - Cert_DecodeTBSCertificate - u16CertSize = ", u16CertSize);
  int16_t status = 0;
  uint32_t consumed = 0;
  CertTbsState state = sCERT_VERSION_PENDING;
  while (consumed < u16CertSize && status == 0) {
    ASN1_Element el;
    uint16_t size = ASN1_GetNextElement(buf, el);
    if (size == 0) return -1;
    consumed += size;
    Cert_TraceNum(kStateTrace[state], el.u8Tag);
    switch (state) {
      case sCERT_VERSION_PENDING:
        if (el.u8Tag == kTagVersion) {
          // The value is an INTEGER of its own, such as 02 01 02: its tag and length are skipped
          // and the third byte is stored, 2 standing for version 3.
          if (el.u32Length < 3) {
            status = -1;
            break;
          }
          TLS_BufferRead(buf, 2, nullptr);
          TLS_BufferRead(buf, 1, &cert.u8Version);
          state = SCERT_SERIAL_PENDING;
        } else if (el.u8Tag == kTagInteger) {
          // DER leaves out the default version, so a certificate starting with an INTEGER is
          // version 1, stored as 0. That INTEGER is already the serial, hence the jump past the
          // serial state.
          cert.u8Version = 0;
          ReadSerial(buf, el, cert);
          state = SCERT_SIGNATURE_PENDING;
        }
        break;
      case SCERT_SERIAL_PENDING:
        if (el.u8Tag == kTagInteger) {
          ReadSerial(buf, el, cert);
          state = SCERT_SIGNATURE_PENDING;
        }
        break;
      case SCERT_SIGNATURE_PENDING:
        if (el.u8Tag == kTagSequence) {
          int16_t index = Cert_DecodeAlgorithmId(buf, el.u32Length, nullptr);
          if (index < 0) {
            status = -1;
            break;
          }
          cert.u8SigKeyType = gCertAlgTable[static_cast<size_t>(index)].u8Type;
          cert.u8SigHashType = gCertAlgTable[static_cast<size_t>(index)].u8HashType;
          state = CERT_ISSUER_PENDING;
        }
        break;
      case CERT_ISSUER_PENDING:
        if (el.u8Tag == kTagSequence) {
          status = Cert_DecodeX520Name(buf, el.u32Length, cert.Issuer);
          // The state advances even if the name failed; the loop condition then stops on status
          // before the new state is used.
          state = CERT_VALIDITY_PENDING;
        }
        break;
      case CERT_VALIDITY_PENDING:
        if (el.u8Tag == kTagSequence) {
          status = Cert_DecodeValidity(buf, el.u32Length, cert);
          state = CERT_SUBJECT_PENDING;
        }
        break;
      case CERT_SUBJECT_PENDING:
        if (el.u8Tag == kTagSequence) {
          status = Cert_DecodeX520Name(buf, el.u32Length, cert.Subject);
          state = CERT_SUBECTKEYINFO_PENDING;
        }
        break;
      case CERT_SUBECTKEYINFO_PENDING:
        if (el.u8Tag == kTagSequence) {
          status = Cert_DecodeSubjectPubKey(buf, el.u32Length, cert.PubKey);
          state = CERT_EXTENSIONS_PENDING;
        }
        break;
      case CERT_EXTENSIONS_PENDING:
        // Whatever follows the key is skipped by its length without a look at its tag, and the
        // state stays here until the signed part is used up.
        TLS_BufferReadBytes(buf, el.u32Length, nullptr);
        break;
    }
  }
  // A signed part that ends before its subject public key was read is no
  // certificate: what the record holds of the key is not the key.
  if (status == 0 && state != CERT_EXTENSIONS_PENDING) {
    Cert_TraceNum("In - Cert_DecodeTBSCertificate - ERROR Fields Missing, State = ", state);
    status = -1;
  }
  return status;
}

int16_t Cert_DecodeValidity(TLS_Buffer& buf, uint32_t length, X509Cert& cert) {
  Cert_Trace("In - Cert_DecodeValidity -  ");
  // Stays 4 when a time's header cannot be read, and when NotAfter has the year 9999, the X.509
  // convention for no expiry date.
  cert.u8ValidityStatus = 4;
  CertTimeRecord* times[2] = {&cert.NotBefore, &cert.NotAfter};
  for (CertTimeRecord* t : times) {
    ASN1_Element el;
    if (ASN1_GetNextElement(buf, el) == 0) return -1;
    char text[21] = {};
    // Up to 19 bytes fit with their terminator; the usual forms have 13 (YYMMDDHHMMSSZ) or 15
    // characters. A longer value is still read past, so the next time starts at the right place.
    if (el.u32Length < 20) {
      TLS_BufferReadBytes(buf, el.u32Length, text);
      text[el.u32Length] = 0;
    } else {
      TLS_BufferReadBytes(buf, el.u32Length, nullptr);
    }
    Cert_DecodeTime(text, *t);
  }
  if (cert.NotAfter.u16Year != 9999) {
    CertTimeRecord now{};
    if (Cert_GetCurrentTime(now) != 0) {
      cert.u8ValidityStatus = 0;
    } else {
      // The bounds differ: a comparison of 0 with NotBefore is still inside, while 0 with NotAfter
      // already gives 1.
      bool outside = Cert_CompareTime(cert.NotBefore, now) > 0 || Cert_CompareTime(cert.NotAfter, now) <= 0;
      cert.u8ValidityStatus = outside ? 1 : 0;
    }
  }
  return 0;
}

int16_t Cert_DecodeSignature(TLS_Buffer& buf, uint16_t left, X509Cert& cert) {
  Cert_Trace("In - Cert_DecodeSignature -  ");
  ASN1_Element el;
  if (ASN1_GetNextElement(buf, el) == 0 || el.u8Tag != kTagBitString || el.u32Length >= left) return -1;
  // A BIT STRING holds at least its unused-bits count.
  if (el.u32Length == 0) return -1;
  TLS_BufferRead(buf, 1, nullptr);
  const uint32_t l = el.u32Length - 1;
  // The extra byte keeps the buffer from being empty when l is 0. The pointer is taken after the
  // resize, which may move the storage.
  Cert_ResizeBuffer(gCertSignature, l + 1);
  cert.pSignature = gCertSignature.data();
  if (cert.u8SigKeyType == kCertKey_Ec) {
    cert.u16SignatureLen = static_cast<uint16_t>(l);
    // The length goes in as the room in the buffer and comes back as the bytes of r and s stored.
    return X509_DecodeEcdsaSignature(buf, gCertSignature.data(), cert.u16SignatureLen);
  }
  if (cert.u8SigKeyType == kCertKey_Rsa) {
    cert.u16SignatureLen = static_cast<uint16_t>(l);
    TLS_BufferReadBytes(buf, l, gCertSignature.data());
    return 0;
  }
  return -1;
}

// For a 71-byte value 30 45 02 21 00 r 02 20 s with 32-byte r and s, the zero before r is dropped
// and length goes from 71 to 64.
int16_t X509_DecodeEcdsaSignature(TLS_Buffer& buf, uint8_t* dst, uint16_t& length) {
  Cert_Trace("In - X509_DecodeEcdsaSignature -  ");
  if (dst == nullptr) return -1;
  ASN1_Element seq;
  if (ASN1_GetNextElement(buf, seq) == 0 || seq.u8Tag != kTagSequence || seq.u32Length > length) return -1;
  uint32_t stored = 0;
  int16_t status = 0;
  for (int i = 0; i < 2; ++i) {
    ASN1_Element el;
    uint32_t room = length - stored;
    if (ASN1_GetNextElement(buf, el) == 0 || el.u8Tag != kTagInteger || el.u32Length >= seq.u32Length ||
        el.u32Length == 0 || el.u32Length > room) {
      status = -1;
      break;
    }
    TLS_BufferRead(buf, 1, dst + stored);
    // A leading zero is not counted, so the next read overwrites it. DER adds that byte to keep a
    // number with its top bit set positive.
    if (dst[stored] != 0) ++stored;
    TLS_BufferReadBytes(buf, el.u32Length - 1, dst + stored);
    stored += el.u32Length - 1;
  }
  length = static_cast<uint16_t>(stored);
  return status;
}

int16_t Cert_ComputeTBSCertHash(TLS_Buffer& buf, uint16_t start, uint16_t u16TBSCertSize, X509Cert& cert) {
  Cert_Trace("In - Cert_ComputeTBSCertHash -  ");
  // Keeps the index within the digest size table; the switch below then refuses the types that
  // have no hash name here.
  if (cert.u8SigHashType >= 7) return -1;
  cert.u16TbsHashLen = gCertDigestSizes[cert.u8SigHashType];
  const char* name = nullptr;
  switch (cert.u8SigHashType) {
    case 2: name = "SHA1"; break;
    case 4: name = "SHA256"; break;
    case 5: name = "SHA384"; break;
    case 6: name = "SHA512"; break;
    default: return -1;
  }
  Cert_ResizeBuffer(gCertTbsHash, cert.u16TbsHashLen + 1u);
  cert.pTbsHash = gCertTbsHash.data();
  uint16_t kept = 0;
  // buf is moved to the signed part for hashing, so both exits after this point put the old
  // position back.
  TLS_BufferGetPos(buf, kept);
  TLS_BufferSetPos(buf, start);
  std::string digest;
  bool ok = Hash_Digest_Buf(name, std::string(), CryptPhase_First, digest);
  uint32_t remaining = u16TBSCertSize;
  while (ok && remaining > 0) {
    // Yields a pointer into the certificate through gTlsDataPtr instead of a copy. A count of 0
    // means the buffer has ended, and the break keeps the loop from running forever.
    uint16_t n = TLS_BufferGetPtr(&buf, static_cast<uint16_t>(remaining), 1);
    if (n == 0) break;
    ok = Hash_Digest_Buf(name, std::string(reinterpret_cast<const char*>(gTlsDataPtr), n), CryptPhase_Next, digest);
    remaining -= n;
  }
  ok = ok && Hash_Digest_Buf(name, std::string(), CryptPhase_Last, digest);
  if (!ok) {
    // A digest the library could not make is no digest: the certificate
    // is refused rather than carried with a hash of zeros.
    TLS_BufferSetPos(buf, kept);
    return -1;
  }
  size_t n = digest.size() < cert.u16TbsHashLen ? digest.size() : cert.u16TbsHashLen;
  std::memcpy(gCertTbsHash.data(), digest.data(), n);
  TLS_BufferSetPos(buf, kept);
  return 0;
}
