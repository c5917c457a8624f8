// What the certificate code shows of a certificate: the listing of a decoded
// certificate, the listing of an entry of a root-certificate image, a hex
// dump of an image buffer, and the text conversions they use.
//
// Listing lines go into the caller's line array, from entry 0 up, never past
// its end; trace lines go to the certificate trace. Numbers in both take the
// form " 3" (cert_trace.h). Nothing here fails or shows a message.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "security/cert_records.h"

// The bytes before the first zero byte (looking at no more than max) as text.
void NulTerm_To_String(const uint8_t* s, std::string& out, size_t max = 0xFFFF);
// count bytes as upper-case hex pairs joined by one blank ("0A 1B FF").
void Asn1_Integers_To_String(const uint8_t* p, std::string& out, uint32_t count);

// The listing of a decoded certificate; returns the entries used (the index
// of the closing rule plus 1, at most the array's size).
int32_t X509Cert_Dump(const X509Cert& cert, std::vector<std::string>& lines);

// The listing of the image entry at offset (the entry's first byte; on
// return the next entry's). Every read stays inside the first 4,096 bytes of
// the image: an entry whose fields run past them is listed up to there,
// marked damaged, and the offset moves to the end of the image. Returns the
// index of the last line written.
uint16_t Cert_Text_Dump(std::vector<std::string>& lines, std::span<const uint8_t> image, uint16_t& offset,
                        int32_t certNo);

// Hex dump of count bytes, 32 a row, to the trace; always 0.
int32_t Cert_Buffer_HexDump(const uint8_t* buffer, uint32_t count);

// The listing line of a damaged image entry.
extern const char* const kCertEntryDamaged;
