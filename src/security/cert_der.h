// The lowest layer of the certificate code: byte helpers, the certificate
// read buffer and the DER element reader.
//
// The decoder walks a certificate with nothing but these: it reads an
// element header, then reads the value, skips it, or enters it by reading
// the next header (the first element nested inside). Certificate files come
// from outside, so the reader refuses every header that does not describe
// an element lying wholly inside the buffer (see ASN1_GetNextElement).
#pragma once

#include <cstdint>

// ---- Byte helpers ----

// Copies length bytes, lowest address first (no overlap). A length below 1
// copies nothing and writes the trace line "In - CpyMem - DIM Array:
// Length = " with the length.
void CpyMem(void* dst, const void* src, int32_t length);
// 0 when the size bytes are equal, 1 at the first byte that differs. A size
// of 0 compares nothing, traces "In - CmpMem - FOR LOOP:  u32Size = " and
// gives 0.
int32_t CmpMem(const void* a, const void* b, uint32_t size);
// Writes the value into length bytes; below 1 writes nothing and traces
// "In - SetMem - FOR LOOP:  Length = ".
void SetMem(void* dst, uint8_t value, int32_t length);
// Bytes before the first zero byte (the string must hold one).
uint16_t LenStr(const void* s);
// Compares at most count bytes: -1 where the first is lower, 1 where it is
// higher, 0 at a pair of equal zero bytes or after count equal bytes.
int32_t CmpStr(const void* a, const void* b, uint16_t count);

// ---- The certificate read buffer ----

// A view of one certificate's DER bytes with a read position; it does not
// own the bytes. Invariant: u16Pos lies in 0..u16Size.
struct TLS_Buffer {
  const uint8_t* pData = nullptr;
  uint16_t u16Size = 0;
  uint16_t u16Pos = 0;
};

// One element header as the reader hands it back.
struct ASN1_Element {
  uint32_t u32Length = 0;  // length of the value in bytes
  uint8_t u8Tag = 0;       // the tag byte as it stands in the DER
};

// The address TLS_BufferGetPtr hands back.
extern const uint8_t* gTlsDataPtr;

// Takes n = min(count, bytes left); copies them to dst (skips them when dst
// is null) and advances by n; returns n. A buffer without data gives 0.
uint16_t TLS_BufferRead(TLS_Buffer& buf, uint16_t count, void* dst);
// 0 for a count of 0, else TLS_BufferRead with the count cut to 16 bits.
uint16_t TLS_BufferReadBytes(TLS_Buffer& buf, uint32_t count, void* dst);
// Points gTlsDataPtr at the byte at the read position; n = min(count, bytes
// left); advances by n only when advance is 1; returns n (0 for a null
// buffer).
uint16_t TLS_BufferGetPtr(TLS_Buffer* buf, uint16_t count, int32_t advance);
void TLS_BufferGetPos(const TLS_Buffer& buf, uint16_t& pos);
// Sets the position (a value past the end is taken as the end).
void TLS_BufferSetPos(TLS_Buffer& buf, const uint16_t& pos);

// Reads one element header at the read position and leaves the position at
// the element's first value byte. NULL elements (tag 0x05) before it are
// passed over. Returns the bytes the element occupies, header and value,
// plus those of the NULLs passed over: at least 2.
//
// Returns 0 and leaves the position where it was when the header is
// refused: the buffer ends inside the header, the indefinite length form
// (0x80), a long form of more than four length bytes, or a value that runs
// past the end of the buffer. The reason goes to the trace; the record is
// then tag 0, length 0.
uint16_t ASN1_GetNextElement(TLS_Buffer& buf, ASN1_Element& el);
