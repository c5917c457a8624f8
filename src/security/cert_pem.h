// Certificate files: the start-up initialiser of the certificate code, the
// choice of up to five certificate files, their reading into one shared
// buffer, the recognition of PEM and DER content and the Base64 decoding
// of a PEM body into DER bytes.
//
// Statuses: 0 success; DecodeBase64File -12 for a PEM file it cannot
// decode; Base64_Decode -1.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/ui/ui.h"

// The files of one import, back to back, the first at byte 0.
constexpr size_t kCertFileDataSize = 10001;
extern std::array<uint8_t, kCertFileDataSize> gCertFileData;

// One file read: its length and the address of its first byte in
// gCertFileData.
struct CertFileEntry {
  uint32_t u32Length;
  const uint8_t* pData;
};
constexpr size_t kCertFilesMax = 5;
extern std::array<CertFileEntry, 6> gCertFileTable;
// The full path of each file read, by the same index (for messages).
extern std::array<std::string, 6> gCertFilePaths;

// Where the DER bytes of the certificate being decoded begin: in
// gCertFileData for a DER file, in gCertDerBuf for a PEM file.
extern const uint8_t* gCertDerPtr;

// The PEM boundaries tried, in this order: kind 1 "CERTIFICATE", 2 "PRIVATE
// KEY", 3 "RSA PRIVATE KEY".
struct PemMarker {
  uint16_t u16Kind;
  const char* pBegin;
  const char* pEnd;
};
extern const std::array<PemMarker, 3> gPemMarkers;

// The 6-bit value of each 7-bit character of the standard Base64 alphabet;
// 0xFF for every other code ("=" included).
extern const std::array<uint8_t, 128> gBase64DecodeTable;

// Sizes the buffers of the certificate code; returns 1. Called once at
// start-up, before anything else of the certificate code.
int32_t X509_Init();

// Shows "Open x509 Certificate File" (several files, filters der, pem,
// crt, cer, all). Non-zero when at least one file was chosen: folder (ending
// in a separator), count (1 to 5; more chosen files are dropped) and names
// (without folder) are filled. On cancel the count is 0.
int32_t X509_ChooseCertFiles(UiHandle owner, std::string& folder, uint16_t& count,
                             std::array<std::string, kCertFilesMax>& names);

// Lets the user choose certificate files and reads each whole into data,
// one after the other, describing them in table (entry 0 first). A name
// whose last three characters are not der, pem, crt or cer (any case), a
// file that cannot be read and a file that does not fit behind those read
// before are refused with a message and skipped. Returns the number read.
uint16_t X509_ReadCertFile(UiHandle owner, std::array<uint8_t, kCertFileDataSize>& data,
                           std::array<CertFileEntry, 6>& table);

// The DER bytes of one file's content: points gCertDerPtr at them and sets
// derLength. 0, or the status of DecodeBase64File.
int16_t DecodeCertFile(const uint8_t* content, uint32_t length, uint32_t& derLength);

// A content that begins with a begin boundary of gPemMarkers is PEM: it must
// end with the same kind's end boundary (CR, LF and blanks around them are
// passed over) and its body must decode; kind receives the marker kind, the
// status is 0, else -12. A content without a begin boundary is DER, taken
// whole: kind 0, status 0.
int16_t DecodeBase64File(const uint8_t* content, uint32_t length, uint32_t& derLength, uint16_t& kind);

// Decodes a Base64 body into gCertDerBuf and points gCertDerPtr at it. CR,
// LF and blanks are left out; one or two "=" at the end shorten the result.
// -1 when there is no text or no place for the length, or a character is
// above 0x7F (outside every alphabet); other characters outside the
// alphabet are not detected. 0 otherwise.
int16_t Base64_Decode(const uint8_t* body, uint32_t length, uint32_t* derLength);

// Four characters into three bytes (RFC 4648); no character is tested.
void Base64_DecodeBlock(const uint8_t* in, uint8_t* out);
