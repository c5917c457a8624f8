// The root-certificate image and the certificate import.
//
// A telematics module keeps its root certificates in a 4,096-byte flash
// area. The certificate screen's Import command calls X509_Import, which
// reads up to five certificate files, decodes each, builds the image in
// gRootCertImage and lists the certificates on the screen; its Download
// command sends the image when the import returned a count above 0.
//
// Image layout (multi-byte numbers little-endian; bytes no field covers
// hold 0xFF):
//   OFFSET  SIZE  MEANING
//   0       16    signature 11 F1 12 F2 13 F3 14 F4 15 F5 16 F6 17 F7 18 F8
//   16      4     u32 number of certificates
//   20      ...   one RootCertEntry per certificate, in the order chosen,
//                 each starting at a multiple of 4
//   ...     ...   0xFF up to 4,096
// RootCertEntry (offsets from the entry's start):
//   0       20    SHA-1 digest of the subject name
//   20      8     start of validity: u16 year, month, day, hour, minute,
//                 second, one byte 0
//   28      8     end of validity, the same form
//   36      4     u32 key type: 1 RSA, 2 EC
//   40      2     u16 RSA modulus length; EC named-curve code (23)
//   42      2     u16 RSA exponent length; EC coordinate size (32)
//   44      ...   RSA modulus then exponent, big-endian without leading zero
//                 bytes; EC X then Y of the uncompressed point
//   then    0..3  0xFF up to the next multiple of 4 of the image offset
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/ui/ui.h"
#include "security/cert_records.h"

constexpr size_t kRootImageSize = 4096;
constexpr size_t kRootImageHeader = 20;
// The image built for download (the first 4,096 bytes are the image), and
// the buffer the certificate screen reads a module's certificates into.
extern std::array<uint8_t, 8193> gRootCertImage;
extern std::array<uint8_t, 8193> gCertReadBackBuf;
extern const std::array<uint8_t, 16> gRootImageSignature;

// The certificate screen's list of imported certificates.
constexpr int IDC_X509_ImportedList = 3007;

// The import, with the screen as owner: reads the files, creates
// "x509_Trace.txt" in gStartFolder for its trace, builds the image, and
// lists the certificates. Returns the number of certificates in the image:
// 0 when no file was read (the previous image stays), and 0 when a
// certificate failed to decode or did not fit (the message names its file,
// and the image is cleared so that nothing half-built can be downloaded).
uint16_t X509_Import(UiHandle dlg);

// 0 when the file's content was recognised and decoded into the records,
// -1 otherwise.
int16_t WriteRootCertificate(const uint8_t* content, uint32_t length, RootCertRecord& root, X509Cert& cert);
// The file's content to DER ("Invalid certificate!" when it is not), the DER
// decoded ("Found Certificate: " and the subject when it is). 0, or the
// status of the step that failed.
int16_t GetRootCertificate(const uint8_t* content, uint32_t length, RootCertRecord& root, X509Cert& cert);

// Appends one RootCertEntry at offset and moves offset past it and its
// padding; 0. An entry that would end beyond byte 4,096 of the image is not
// written: -1.
int16_t Cert_Write_Words(uint8_t* image, uint32_t& offset, const RootCertRecord& root);

// Bytes the entry of a root record takes, without its padding.
uint32_t Cert_EntrySize(const RootCertRecord& root);
