// The certificate decoder: one X.509 certificate as DER bytes into the
// decoded record X509Cert, and from it the root record from which the
// root-certificate image entry is built.
//
// Accepted: versions 1 to 3; RSA keys, and EC keys on secp256r1; RSA and
// ECDSA signatures with SHA-1, SHA-256, SHA-384 or SHA-512. Checked: the
// structure, and that the signature algorithm inside the signed part and
// the one after it agree. Kept: serial number, issuer and subject common
// names with the digest of each name, validity with a status against the
// clock, public key, signature value and the digest of the signed part. Not
// done: signature verification, extensions, refusing an expired
// certificate.
//
// Statuses: 0 success, -1 failure; the entry point returns -12 for a
// failure. Every routine writes lines to the certificate trace.
#pragma once

#include <cstdint>

#include "security/cert_der.h"
#include "security/cert_records.h"

// The states of the signed part's walk.
enum CertTbsState {
  sCERT_VERSION_PENDING,
  SCERT_SERIAL_PENDING,
  SCERT_SIGNATURE_PENDING,
  CERT_ISSUER_PENDING,
  CERT_VALIDITY_PENDING,
  CERT_SUBJECT_PENDING,
  CERT_SUBECTKEYINFO_PENDING,
  CERT_EXTENSIONS_PENDING,
};

// The entry point. Clears the decoded record, decodes count bytes at der
// into it and, on success, fills the root record (which a failure leaves
// as it was). 0, or -12 when the decoding failed.
int16_t CryptoX509CertDecode(const uint8_t* der, uint16_t count, RootCertRecord& root, X509Cert& cert);

// The certificate at the buffer's position (count bytes); the buffer's
// own position is left where it was.
int16_t X509Cert_Decode(TLS_Buffer& buf, uint32_t count, X509Cert& cert);
// The elements of the tbsCertificate (u16CertSize its value length).
int16_t Cert_DecodeTBSCertificate(TLS_Buffer& buf, uint16_t u16CertSize, X509Cert& cert);
// The two times of the validity and the validity status.
int16_t Cert_DecodeValidity(TLS_Buffer& buf, uint32_t length, X509Cert& cert);
// The signature BIT STRING (left: the bytes left in the certificate).
int16_t Cert_DecodeSignature(TLS_Buffer& buf, uint16_t left, X509Cert& cert);
// An ECDSA signature value: r then s, each without one leading zero byte,
// to dst; length: the room in, the bytes stored out.
int16_t X509_DecodeEcdsaSignature(TLS_Buffer& buf, uint8_t* dst, uint16_t& length);
// The digest of the u16TBSCertSize bytes of the tbsCertificate at start
// (its own header included) with the hash of the signature algorithm.
int16_t Cert_ComputeTBSCertHash(TLS_Buffer& buf, uint16_t start, uint16_t u16TBSCertSize, X509Cert& cert);
