// Fuzz target: one certificate file's bytes through the whole certificate
// road (PEM or DER recognition, Base64, the DER reader and the decoder, the
// image entry, both listings), and the same bytes as a module's certificate
// area read back and listed entry by entry.
//
// The DER bytes and the read-back area are copied into buffers of exactly
// their size, so that the sanitizer sees any read past them.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/sys/message_box.h"
#include "security/cert_decode.h"
#include "security/cert_dump.h"
#include "security/cert_image.h"
#include "security/cert_pem.h"

namespace {

[[noreturn]] void CertFuzz_Fail(int line, const char* what) {
  std::fprintf(stderr, "cert_der_fuzz.cpp:%d: %s\n", line, what);
  std::abort();
}
#define CERT_FUZZ_CHECK(cond) \
  do {                        \
    if (!(cond)) CertFuzz_Fail(__LINE__, #cond); \
  } while (0)

bool Inside(const uint8_t* p, size_t n, const std::vector<uint8_t>& buf) {
  return n == 0 || (p >= buf.data() && p + n <= buf.data() + buf.size());
}

void CheckDecoded(const X509Cert& cert, const RootCertRecord& root) {
  CERT_FUZZ_CHECK(cert.u8SerialLen <= 64);
  CERT_FUZZ_CHECK(std::memchr(cert.Subject.au8CommonName, 0, 64) != nullptr);
  CERT_FUZZ_CHECK(std::memchr(cert.Issuer.au8CommonName, 0, 64) != nullptr);
  CERT_FUZZ_CHECK(Inside(cert.pSignature, cert.u16SignatureLen, gCertSignature));
  CERT_FUZZ_CHECK(Inside(cert.pTbsHash, cert.u16TbsHashLen, gCertTbsHash));
  if (cert.PubKey.u8KeyType == kCertKey_Rsa) {
    CERT_FUZZ_CHECK(Inside(cert.PubKey.Rsa.pModulus, cert.PubKey.Rsa.u16ModulusLen, gCertModulus));
    CERT_FUZZ_CHECK(Inside(cert.PubKey.Rsa.pExponent, cert.PubKey.Rsa.u16ExponentLen, gCertExponent));
    CERT_FUZZ_CHECK(root.u8KeyType == kRootKey_Rsa);
  } else {
    CERT_FUZZ_CHECK(cert.PubKey.u8KeyType == kCertKey_Ec);
    CERT_FUZZ_CHECK(cert.PubKey.Ecc.u16CoordLen <= 33);
    CERT_FUZZ_CHECK(root.u8KeyType == kRootKey_Ec && root.u16KeyLen1 == 23);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = X509_Init() == 1;
  CERT_FUZZ_CHECK(ready);
  Msg_ResetRecorder();
  // An import holds at most this many bytes of certificate files.
  const size_t n = size < gCertFileData.size() ? size : gCertFileData.size();
  if (n > 0) std::memcpy(gCertFileData.data(), data, n);

  uint32_t derLength = 0;
  if (DecodeCertFile(gCertFileData.data(), static_cast<uint32_t>(n), derLength) == 0) {
    CERT_FUZZ_CHECK(derLength <= 0xFFFF);
    std::vector<uint8_t> der(gCertDerPtr, gCertDerPtr + derLength);
    X509Cert cert;
    RootCertRecord root{};
    if (CryptoX509CertDecode(der.data(), static_cast<uint16_t>(der.size()), root, cert) == 0) {
      CheckDecoded(cert, root);
      std::vector<uint8_t> image(kRootImageSize, 0xFF);
      uint32_t end = kRootImageHeader;
      if (Cert_Write_Words(image.data(), end, root) == 0) {
        // The entry written lists back over exactly the bytes it took.
        std::vector<std::string> lines(51);
        uint16_t offset = kRootImageHeader;
        Cert_Text_Dump(lines, image, offset, 1);
        CERT_FUZZ_CHECK(offset == end);
      }
    }
    std::vector<std::string> listing(101);
    CERT_FUZZ_CHECK(X509Cert_Dump(cert, listing) <= 101);
  }

  // The bytes as a module's certificate area: up to ten entries from 20 on.
  std::vector<uint8_t> area(data, data + (size < kRootImageSize ? size : kRootImageSize));
  std::vector<std::string> lines(51);
  uint16_t offset = kRootImageHeader;
  for (int k = 1; k <= 10; ++k) {
    uint16_t before = offset;
    CERT_FUZZ_CHECK(Cert_Text_Dump(lines, area, offset, k) < lines.size());
    CERT_FUZZ_CHECK(offset >= before || offset == area.size());
  }
  return 0;
}
