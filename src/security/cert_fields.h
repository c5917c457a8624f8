// The field decoders of the signed part of a certificate: algorithm
// identifiers, names with their common name and digest, time values, and
// the subject public key (RSA, or EC on secp256r1).
//
// Each reads at the buffer's position and advances it; statuses are 0
// success, -1 failure (a failure fails the whole certificate). Names and
// keys write lines to the certificate trace.
#pragma once

#include <cstdint>

#include "security/cert_der.h"
#include "security/cert_records.h"

// Reads an AlgorithmIdentifier's OBJECT IDENTIFIER (the buffer stands at
// it; length is the AlgorithmIdentifier's value length) and returns the
// index of its gCertAlgTable entry, -1 when it is not there. Parameters that
// follow are skipped, or, when param is given, their header is copied into
// it and their value left unread. A NULL parameter is left for the next read
// to pass over.
int16_t Cert_DecodeAlgorithmId(TLS_Buffer& buf, uint32_t length, ASN1_Element* param);

// Decodes a Name (the buffer at its first RelativeDistinguishedName; length
// its value length): the last common name of fewer than 64 bytes and the
// SHA-1 digest of every attribute value read, in order, joined. Only the
// first attribute of each SET is read; an element that is not a SET ends
// the name, and the position moves to the end of the name.
int16_t Cert_DecodeX520Name(TLS_Buffer& buf, uint32_t length, X520Name& name);

// Decodes one AttributeTypeAndValue (length its value length): whether it is
// the common name, and its value bytes to attr.pValue (at most length of
// them; u8ValueLen tells how many were stored, at most 255).
int16_t Cert_DecodeDistinguishedName(TLS_Buffer& buf, uint32_t length, DnAttribute& attr);

// Reads a zero-terminated UTCTime (13 characters) or GeneralizedTime (14 or
// 15) ending in "Z"; -1 and the record unchanged otherwise. UTCTime years
// below 50 are 20YY, the others 19YY.
int16_t Cert_DecodeTime(const char* text, CertTimeRecord& t);

// The PC's clock in UTC (certificate times are UTC); -12 when a field is out
// of range (the record filled all the same), else 0.
int16_t Cert_GetCurrentTime(CertTimeRecord& t);

// Negative, 0 or positive as a is earlier, equal or later than b (the
// difference of the first field that differs, year to second).
int16_t Cert_CompareTime(const CertTimeRecord& a, const CertTimeRecord& b);

// Decodes a SubjectPublicKeyInfo (the buffer at its AlgorithmIdentifier,
// length its value length) into an RSA or an EC key.
int16_t Cert_DecodeSubjectPubKey(TLS_Buffer& buf, uint32_t length, CertPubKey& key);
int16_t Cert_DecodeRSAPubKey(TLS_Buffer& buf, const ASN1_Element& param, RsaPubKey& key);
int16_t Cert_DecodeECCPubKey(TLS_Buffer& buf, const ASN1_Element& param, EccPubKey& key);

// Index of the gEccCurveTable entry with the curve code, -1 when none.
int16_t ECC_GetCurveInfo(uint16_t curveCode);

// Index of the gCertAlgTable entry whose identifier is exactly these
// content bytes, -1 when none.
int16_t Cert_FindAlgorithm(const uint8_t* oid, uint32_t length);
