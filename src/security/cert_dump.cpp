// Certificate listings and dumps (see cert_dump.h).
#include "security/cert_dump.h"

#include <cstdio>

#include "foundation/text_codecs.h"
#include "security/cert_image.h"
#include "security/cert_trace.h"

// Turns certificate data into text for the caller's line array and the trace. Both listing
// routines write through a Listing, which guards the array's end, and pass keys and signatures to
// HexBlock, which cuts a byte string into lines of 16. The listing of a decoded certificate
// follows key pointers into the decoder's work buffers, so it must run before another certificate
// is decoded. The image listing handles one entry a call and moves the caller's offset on to the
// next, so repeated calls walk the image.
const char* const kCertEntryDamaged = "*    Certificate entry runs past the end of the certificate area";

namespace {

// Writes listing lines from entry 0 up, dropping those past the array's end.
struct Listing {
  std::vector<std::string>& lines;
  // Counts dropped lines too, so it can pass lines.size(); the returned counts and indexes are
  // therefore clamped.
  size_t next = 0;
  void Put(const std::string& s) {
    if (next < lines.size()) lines[next] = s;
    ++next;
  }
};

std::string Raw(const uint8_t* p, size_t n) {
  return p == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(p), n);
}

std::string Hex(const uint8_t* p, size_t n) { return Bytes_To_Hex(Raw(p, n)); }

// Every byte as two hex digits and one blank.
std::string HexBlanks(const uint8_t* p, size_t n) {
  std::string s;
  char b[4];
  for (size_t i = 0; i < n; ++i) {
    std::snprintf(b, sizeof b, "%02X ", p[i]);
    s += b;
  }
  return s;
}

// "MM-DD-YYYY" + gap + "hh:mm:ss".
std::string DateText(const CertTimeRecord& t, const char* gap) {
  // Fields read from an image can hold odd values; at their widest, three digits for a byte and
  // five for the year, the text still fits.
  char b[48];
  std::snprintf(b, sizeof b, "%02u-%02u-%04u%s%02u:%02u:%02u", t.u8Month, t.u8Day, t.u16Year, gap, t.u8Hour,
                t.u8Minute, t.u8Second);
  return b;
}

// Reads a time of an image entry (u16 year little-endian, then bytes).
CertTimeRecord ImageTime(const uint8_t* p) {
  // Reads p[0] to p[7], so the caller must have checked that 8 bytes are there. The bytes E8 07
  // give 0x07E8, the year 2024.
  return CertTimeRecord{static_cast<uint16_t>(p[0] | p[1] << 8), p[2], p[3], p[4], p[5], p[6], p[7]};
}

// A byte string as a hex block under a label: 16 bytes a line, the first
// line the label and the first 48 characters, each further line a TAB and
// the next 48 (1 and 3 TABs in the trace). Returns the text as padded and
// sets the line count.
std::string HexBlock(Listing& out, const char* label, const uint8_t* p, uint32_t n, uint32_t& lineCount) {
  // p must not be null when n is above 0: the text would be empty, and for n = 32 taking the
  // second line from position 48 would throw. Callers set the length to 0 for a null pointer.
  std::string t;
  Asn1_Integers_To_String(p, t, n);
  lineCount = n == 0 ? 1 : (n + 15) / 16;
  // For n = 20 the text has 59 characters and is padded to 96, two full lines. A multiple of 16 is
  // not padded; its last line is one character short, without a closing blank.
  if (n % 16 != 0) t.resize(48 * static_cast<size_t>(lineCount), ' ');
  std::string first = std::string(label) + t.substr(0, 48);
  out.Put(first);
  Cert_Trace(first, 1);
  for (uint32_t k = 2; k <= lineCount; ++k) {
    std::string part = t.substr(48 * static_cast<size_t>(k - 1), 48);
    out.Put("\t" + part);
    Cert_Trace(part, 3);
  }
  return t;
}

const char* SigAlgName(uint8_t type) { return type == 1 ? "RSA" : type == 3 ? "ECDSA" : ""; }

const char* HashName(uint8_t type) {
  static const char* const kNames[] = {"", "MD5", "SHA1", "SHA224", "SHA256", "SHA384", "SHA512"};
  return type < 7 ? kNames[type] : "";
}

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

}  // namespace

void NulTerm_To_String(const uint8_t* s, std::string& out, size_t max) {
  size_t n = 0;
  while (s != nullptr && n < max && s[n] != 0) ++n;
  if (n == 0) {
    out.clear();
    Cert_TraceNum("In - NulTerm_To_String - FOR LOOP:  C_Str_Len = ", static_cast<int64_t>(n));
    return;
  }
  out.assign(reinterpret_cast<const char*>(s), n);
}

void Asn1_Integers_To_String(const uint8_t* p, std::string& out, uint32_t count) {
  out.clear();
  if (count == 0 || p == nullptr) {
    Cert_TraceNum("In - Asn1_Integers_To_String - FOR LOOP:  Length = ", count);
    return;
  }
  out = HexBlanks(p, count);
  out.pop_back();
}

int32_t X509Cert_Dump(const X509Cert& cert, std::vector<std::string>& lines) {
  const std::string rule = [] {
    std::string r;
    for (int i = 0; i < 28; ++i) r += "*=";
    return r;
  }();
  Listing out{lines};
  std::string subject;
  out.Put(rule);
  NulTerm_To_String(cert.Subject.au8CommonName, subject, 64);
  out.Put("*    CERTIFICATE: " + subject);
  out.Put(rule);
  NulTerm_To_String(cert.Subject.au8CommonName, subject, 64);
  Cert_Trace("Hash Name:            " + subject, 2);
  Cert_Trace("SHA Hash Name (TXT): " + Raw(cert.Subject.au8NameSha1, 20), 2);
  Cert_Trace("SHA Hash Name (HEX): " + Hex(cert.Subject.au8NameSha1, 20), 2);
  out.Put("Hash Name : " + Hex(cert.Subject.au8NameSha1, 20));
  // The record counts versions from 0: a u8Version of 2 is listed as "V 3", with the blank that
  // Cert_Str puts first.
  out.Put("VERSION :                  V" + Cert_Str(cert.u8Version + 1));

  // Whatever length the record claims, no more than 64 serial bytes are read.
  const uint8_t serialLen = cert.u8SerialLen <= 64 ? cert.u8SerialLen : 64;
  if (serialLen == 0) Cert_TraceNum("In - X509Cert_Dump - FOR LOOP:  Ser_Num_Len = ", serialLen);
  std::string pairs = HexBlanks(cert.au8Serial, serialLen);
  if (!pairs.empty()) pairs.pop_back();
  Cert_Trace("In - X509Cert_Dump - SERIAL NO: = " + pairs);
  std::string serial;
  Asn1_Integers_To_String(cert.au8Serial, serial, serialLen);
  out.Put("SERIAL NO:               " + serial);
  std::string serialNumbers;
  for (uint8_t i = 0; i < serialLen; ++i) serialNumbers += Cert_Str(cert.au8Serial[i]);
  Cert_Trace("In - X509Cert_Dump - Serial No. Length = " + Cert_Str(serialLen) + "       Serial No. = " +
             serialNumbers);

  out.Put(std::string("SIGNATURE ALGORITHM:     ") + SigAlgName(cert.u8SigKeyType));
  out.Put(std::string("HASH ALGORITHM:          ") + HashName(cert.u8SigHashType));
  std::string issuer = " ";
  // An empty name keeps the single blank; the conversion would clear it and write a trace line.
  if (cert.Issuer.au8CommonName[0] != 0) NulTerm_To_String(cert.Issuer.au8CommonName, issuer, 64);
  out.Put("ISSUER:                  " + issuer);
  std::string subjectText = " ";
  if (cert.Subject.au8CommonName[0] != 0) NulTerm_To_String(cert.Subject.au8CommonName, subjectText, 64);
  out.Put("SUBJECT:                 " + subjectText);
  out.Put("Valid From:              " + DateText(cert.NotBefore, "  "));
  out.Put("Valid to:                " + DateText(cert.NotAfter, "  "));

  uint32_t count = 0;
  const CertPubKey& key = cert.PubKey;
  if (key.u8KeyType == kCertKey_Rsa) {
    const RsaPubKey& rsa = key.Rsa;
    // A null pointer counts as length 0, which HexBlock and the loops below rely on.
    const uint16_t m = rsa.pModulus ? rsa.u16ModulusLen : 0;
    const uint16_t e = rsa.pExponent ? rsa.u16ExponentLen : 0;
    std::string keyLine = "PUBLIC KEY:               RSA (" + Cert_Str(8 * m) + "bits)";
    out.Put(keyLine);
    Cert_Trace(keyLine);
    HexBlock(out, "Modulus:  ", rsa.pModulus, m, count);
    out.Put("");
    Cert_Trace("Again, Modulus = " + (m ? HexBlanks(rsa.pModulus, m) : std::string()));
    std::string more;
    for (size_t i = 0; i < m && i < gCertModulus.size(); ++i) more += Cert_Str(gCertModulus[i]) + " ";
    Cert_Trace("More, Modulus = " + more);
    Cert_TraceNum("u16NEize = ", e);
    HexBlock(out, "Exponent: ", rsa.pExponent, e, count);
    out.Put("");
  } else if (key.u8KeyType == kCertKey_Ec) {
    const EccPubKey& ec = key.Ecc;
    // Caps each half at 33 bytes, so that X followed by Y fits the 66 bytes of point.
    const uint16_t c = ec.u16CoordLen <= 33 ? ec.u16CoordLen : 33;
    out.Put("PUBLIC KEY:");
    Cert_Trace("PUBLIC KEY:");
    uint8_t point[66];
    for (uint16_t i = 0; i < c; ++i) {
      point[i] = ec.au8X[i];
      point[c + i] = ec.au8Y[i];
    }
    HexBlock(out, "ECDSA:    ", point, 2u * c, count);
    out.Put("");
  }
  const uint16_t s = cert.pSignature ? cert.u16SignatureLen : 0;
  Cert_TraceNum("In - X509Cert_Dump - Signature Size = ", s);
  std::string padded = HexBlock(out, "SIGNATURE: ", cert.pSignature, s, count);
  out.Put("");
  out.Put(rule);
  Cert_Trace(rule);
  Cert_Trace("In - X509Cert_Dump - Signature: = " + padded);
  Cert_Trace("In - X509Cert_Dump - Again, Signature: = " + (s ? HexBlanks(cert.pSignature, s) : std::string()));
  return static_cast<int32_t>(out.next < lines.size() ? out.next : lines.size());
}

uint16_t Cert_Text_Dump(std::vector<std::string>& lines, std::span<const uint8_t> image, uint16_t& offset,
                        int32_t certNo) {
  const std::string rule(56, '=');
  Listing out{lines};
  out.Put(rule);
  out.Put("*    \t\t\tCERTIFICATE: " + Cert_Str(certNo));
  out.Put(rule);
  const size_t size = image.size() < kRootImageSize ? image.size() : kRootImageSize;
  // 32 bits wide, so that adding two 16-bit lengths to it cannot wrap; it is narrowed back when
  // offset is set.
  uint32_t off = offset;
  auto fits = [&](uint32_t n) { return off + n <= size; };
  // Closes the listing of an entry that does not fit. Moving offset to the end makes a following
  // call fail its first check instead of reading from inside the broken entry.
  auto damaged = [&]() -> uint16_t {
    out.Put(kCertEntryDamaged);
    Cert_Trace(kCertEntryDamaged);
    out.Put(" ");
    Cert_Trace(" ");
    offset = static_cast<uint16_t>(size);
    size_t last = out.next - 1;
    return static_cast<uint16_t>(last < lines.size() ? last : (lines.empty() ? 0 : lines.size() - 1));
  };
  // 20 hash bytes and two times of 8 bytes each; they are checked together before the first is
  // read.
  if (!fits(36)) return damaged();
  const uint8_t* e = image.data() + off;
  const std::string hex = Hex(e, 20);
  out.Put("Hash Name : " + hex);
  const std::string from = "Valid From: " + DateText(ImageTime(e + 20), "   ");
  const std::string to = "Valid To: " + DateText(ImageTime(e + 28), "   ");
  out.Put(from);
  out.Put(to);
  Cert_Trace("Hex Hash:  " + hex);
  Cert_Trace("ASC Hash:  " + Raw(e, 20));
  Cert_Trace("VALID F:  " + from);
  Cert_Trace("VALID T:  " + to);
  off += 36;
  if (!fits(4)) return damaged();
  const uint8_t keyType = image[off];
  uint32_t count = 0;
  if (keyType == kRootKey_Rsa || keyType == kRootKey_Ec) {
    // The two lengths at bytes 4 to 7 must lie inside the area before they can be used to check
    // the key bytes that follow.
    if (!fits(8)) return damaged();
    const uint16_t len1 = Le16(image.data() + off + 4);
    const uint16_t len2 = Le16(image.data() + off + 6);
    if (keyType == kRootKey_Rsa) {
      if (!fits(8u + len1 + len2)) return damaged();
      out.Put("Public Key:           RSA (" + Cert_Str(8 * len1) + " bits)");
      const uint8_t* k = image.data() + off + 8;
      HexBlock(out, "Modulus:  ", k, len1, count);
      out.Put("");
      Cert_TraceNum("u16Esize = ", len2);
      HexBlock(out, "Exponent: ", k + len1, len2, count);
      // count comes from the exponent block just written: a 3-byte exponent takes one line and
      // gets no blank line after it, one of 17 bytes or more does.
      if (count >= 2) out.Put("");
      off += 8u + len1 + len2;
    } else {
      // The second length is that of one half, so the key takes twice as many bytes: 32 gives 64
      // bytes, listed as 512 bits.
      if (!fits(8u + 2u * len2)) return damaged();
      out.Put("Public Key:           ECDSA (" + Cert_Str(16 * len2) + " bits)");
      HexBlock(out, "ECDSA:    ", image.data() + off + 8, 2u * len2, count);
      if (count >= 2) out.Put("");
      off += 8u + 2u * len2;
    }
  }
  out.Put(" ");
  Cert_Trace(" ");
  // The next entry starts on a multiple of 4. An RSA entry at 0 with a 256-byte modulus and a
  // 3-byte exponent ends at 303, so the next starts at 304. In a short image this may pass the
  // end, which the first check of the next call catches.
  if (off % 4 != 0) {
    Cert_TraceNum("Read, Word Allign 32-bit:    ", off);
    off = (off + 3) / 4 * 4;
  }
  offset = static_cast<uint16_t>(off);
  size_t last = out.next - 1;
  return static_cast<uint16_t>(last < lines.size() ? last : (lines.empty() ? 0 : lines.size() - 1));
}

int32_t Cert_Buffer_HexDump(const uint8_t* buffer, uint32_t count) {
  std::string rule57, rule113;
  for (int i = 0; i < 28; ++i) rule57 += "*=";
  rule57 += "*";
  for (int i = 0; i < 56; ++i) rule113 += "*=";
  rule113 += "*";
  Cert_Trace(" ");
  Cert_Trace(rule57, 4);
  // The heading is chosen by address: the read-back buffer gets the READ title, another pointer
  // the WRITE title.
  Cert_Trace(buffer == gCertReadBackBuf.data() ? "*          CERTIFICATE READ BUFFER HEX DUMP             *"
                                                : "*         CERTIFICATE WRITE BUFFER HEX DUMP             *",
             4);
  Cert_Trace(rule57, 4);
  Cert_Trace(" ");
  if (Cert_TraceOn()) {
    char b[4];
    // Counts whole rows: 4,096 bytes make 128, while bytes after the last full 32 are not shown.
    for (uint32_t row = 0; row < count / 32; ++row) {
      std::string line;
      for (uint32_t i = 0; i < 32; ++i) {
        std::snprintf(b, sizeof b, "%02X", buffer[32 * row + i]);
        line += b;
        line += i == 15 ? "      \t" : " ";
      }
      Cert_Trace(line, 2);
    }
  }
  Cert_Trace(" ");
  Cert_Trace(rule113);
  Cert_Trace(" ");
  return 0;
}
