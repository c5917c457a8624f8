// Byte helpers, the certificate read buffer and the DER element reader
// (see cert_der.h).
#include "security/cert_der.h"

#include <cstring>

#include "security/cert_trace.h"

// Supplies the memory and string helpers and the bounded reader on which certificate decoding
// rests. Reads go through TLS_BufferRead, which cuts a count down to the bytes left and advances
// the position; ASN1_GetNextElement builds on it to take one element header and leaves the value
// for the caller to read or skip. gTlsDataPtr is shared state: each TLS_BufferGetPtr call with a
// buffer replaces it, so it must be used before the next call.
const uint8_t* gTlsDataPtr = nullptr;

void CpyMem(void* dst, const void* src, int32_t length) {
  // A negative length must stop here, as the cast to size_t would make it huge.
  if (length < 1) {
    Cert_TraceNum("In - CpyMem - DIM Array:  Length = ", length);
    return;
  }
  std::memcpy(dst, src, static_cast<size_t>(length));
}

int32_t CmpMem(const void* a, const void* b, uint32_t size) {
  if (size == 0) {
    Cert_TraceNum("In - CmpMem - FOR LOOP:  u32Size = ", size);
    return 0;
  }
  // Reports only equal (0) or different (1), not which side is greater.
  return std::memcmp(a, b, size) == 0 ? 0 : 1;
}

void SetMem(void* dst, uint8_t value, int32_t length) {
  if (length < 1) {
    Cert_TraceNum("In - SetMem - FOR LOOP:  Length = ", length);
    return;
  }
  std::memset(dst, value, static_cast<size_t>(length));
}

uint16_t LenStr(const void* s) {
  const auto* p = static_cast<const uint8_t*>(s);
  uint16_t n = 0;
  while (n < 0xFFFF && p[n] != 0) ++n;
  return n;
}

// Compares unsigned bytes up to count or a shared terminator. "AB" against "ABC" gives -1 with
// count 3, but 0 with count 2.
int32_t CmpStr(const void* a, const void* b, uint16_t count) {
  const auto* p = static_cast<const uint8_t*>(a);
  const auto* q = static_cast<const uint8_t*>(b);
  for (uint16_t i = 0; i < count; ++i) {
    if (p[i] < q[i]) return -1;
    if (p[i] > q[i]) return 1;
    if (p[i] == 0) return 0;
  }
  return 0;
}

// ---- The read buffer ----

namespace {

uint16_t BytesLeft(const TLS_Buffer& buf) {
  // Without the test, a position past the size would wrap to a large count.
  return buf.u16Pos < buf.u16Size ? static_cast<uint16_t>(buf.u16Size - buf.u16Pos) : 0;
}

}  // namespace

// Returns the bytes actually taken, which may be fewer than asked, so a caller needing all of them
// must compare. A null dst skips the bytes, moving the position just the same.
uint16_t TLS_BufferRead(TLS_Buffer& buf, uint16_t count, void* dst) {
  if (buf.pData == nullptr) return 0;
  uint16_t n = count < BytesLeft(buf) ? count : BytesLeft(buf);
  if (n == 0) return 0;
  if (dst != nullptr) std::memcpy(dst, buf.pData + buf.u16Pos, n);
  buf.u16Pos = static_cast<uint16_t>(buf.u16Pos + n);
  return n;
}

uint16_t TLS_BufferReadBytes(TLS_Buffer& buf, uint32_t count, void* dst) {
  if (count == 0) return 0;
  // The count must fit 16 bits. Lengths from ASN1_GetNextElement do, since it refuses a length
  // beyond the bytes left.
  return TLS_BufferRead(buf, static_cast<uint16_t>(count), dst);
}

uint16_t TLS_BufferGetPtr(TLS_Buffer* buf, uint16_t count, int32_t advance) {
  if (buf == nullptr) return 0;
  gTlsDataPtr = buf->pData == nullptr ? nullptr : buf->pData + buf->u16Pos;
  uint16_t n = count < BytesLeft(*buf) ? count : BytesLeft(*buf);
  if (advance == 1) buf->u16Pos = static_cast<uint16_t>(buf->u16Pos + n);
  return n;
}

void TLS_BufferGetPos(const TLS_Buffer& buf, uint16_t& pos) { pos = buf.u16Pos; }

void TLS_BufferSetPos(TLS_Buffer& buf, const uint16_t& pos) {
  // A position equal to the size is allowed and means the end of the buffer.
  buf.u16Pos = pos <= buf.u16Size ? pos : buf.u16Size;
}

// ---- The element reader ----

namespace {

// Refuses the header that starts at `start`: the position goes back there,
// the record becomes tag 0, length 0, and the reason goes to the trace.
uint16_t Refuse(TLS_Buffer& buf, ASN1_Element& el, uint16_t start, const char* why) {
  Cert_TraceNum(std::string("In - ASN1_GetNextElement - ERROR ") + why + ", u16Pos = ", start);
  buf.u16Pos = start;
  el.u8Tag = 0;
  el.u32Length = 0;
  // No accepted element can return 0, since its header alone counts 2 bytes.
  return 0;
}

}  // namespace

// Returns header plus value size, with the position at the first value byte. For 30 82 01 0A the
// low bits of 82 announce 2 length bytes, the length is 266 and the result 270.
uint16_t ASN1_GetNextElement(TLS_Buffer& buf, ASN1_Element& el) {
  const uint16_t start = buf.u16Pos;
  uint32_t total = 0;
  for (;;) {
    uint8_t tag = 0, first = 0;
    if (buf.pData == nullptr || TLS_BufferRead(buf, 1, &tag) != 1 || TLS_BufferRead(buf, 1, &first) != 1)
      return Refuse(buf, el, start, "Element Header past the End of the Buffer");
    uint32_t length = first;
    uint32_t lengthBytes = 0;
    if (first & 0x80) {
      lengthBytes = first & 0x7F;
      if (lengthBytes == 0) return Refuse(buf, el, start, "Indefinite Length");
      // More bytes would overrun the array and the 32-bit length.
      if (lengthBytes > 4) return Refuse(buf, el, start, "Length of more than 4 Bytes");
      uint8_t bytes[4] = {0, 0, 0, 0};
      if (TLS_BufferRead(buf, static_cast<uint16_t>(lengthBytes), bytes) != lengthBytes)
        return Refuse(buf, el, start, "Element Header past the End of the Buffer");
      length = 0;
      for (uint32_t i = 0; i < lengthBytes; ++i) length = length << 8 | bytes[i];
    }
    if (length > BytesLeft(buf)) return Refuse(buf, el, start, "Element Length past the End of the Buffer");
    total += lengthBytes + 2 + length;
    // NULLs whose value bytes are read as the next header count twice.
    if (total > 0xFFFF) return Refuse(buf, el, start, "Element Size past 16 Bits");
    el.u8Tag = tag;
    el.u32Length = length;
    // A NULL is passed over and its size added to the element after it: 05 00 before 30 0D returns
    // 2 + 15 = 17, with the record showing only the sequence.
    if (tag != 0x05) break;
  }
  return static_cast<uint16_t>(total);
}
