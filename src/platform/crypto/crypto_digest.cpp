// Random bytes, the digest streams (Hash_Digest, Hash_Digest_Buf) and the
// test faults of the crypto layer (crypto.h).
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/params.h>
#include <openssl/rand.h>

#include "platform/crypto/crypto_internal.h"

namespace {

// Produces random bytes and computes SHA digests and HMACs, in one call or piece by piece.
// Streamed calls go through DigestCall, which opens a stream when needed, feeds it, and finishes
// and closes it on the last phase. The two global streams keep their state between calls, so a
// caller sends its pieces in order and ends with CryptPhase_Last. Counters per fault kind make
// library steps report failure on demand, and a failure leaves the output empty.
int gFailCalls[3] = {0, 0, 0};
int gPassCalls[3] = {0, 0, 0};  // calls to let through before the failures

// One digest stream: a plain digest context or an HMAC context, open while
// one of them is set.
struct DigestStream {
  size_t length = 0;
  EVP_MD_CTX* md = nullptr;
  EVP_MAC_CTX* mac = nullptr;
  bool Open() const { return md || mac; }
};

DigestStream gHashDigest;     // Hash_Digest (HMAC)
DigestStream gHashDigestBuf;  // Hash_Digest_Buf (plain)

// The OpenSSL free functions accept null, so this works on a plain, HMAC, half-started or closed
// stream. The reset clears the freed pointers, which makes a second close harmless.
void CryptoDigestClose(DigestStream& s) {
  Crypt_Lib().EVP_MD_CTX_free(s.md);
  Crypt_Lib().EVP_MAC_CTX_free(s.mac);
  s = DigestStream{};
}

// The length table decides which names are accepted: a digest OpenSSL knows but the table lacks
// gives null here.
const EVP_MD* DigestByName(const std::string& algorithm) {
  if (Hash_DigestLength(algorithm) == 0) return nullptr;
  return Crypt_Lib().EVP_get_digestbyname(algorithm.c_str());
}

// On failure s may already own a context, so the caller closes it whatever the result.
bool StartPlain(DigestStream& s, const std::string& algorithm) {
  const EVP_MD* md = DigestByName(algorithm);
  if (!md || Crypt_FaultFires(CryptFault_Digest)) return false;
  s.md = Crypt_Lib().EVP_MD_CTX_new();
  s.length = Hash_DigestLength(algorithm);
  return s.md && Crypt_Lib().EVP_DigestInit_ex(s.md, md, nullptr) == 1;
}

bool StartHmac(DigestStream& s, const std::string& algorithm, const std::string& secret) {
  if (!DigestByName(algorithm) || Crypt_FaultFires(CryptFault_Digest)) return false;
  EVP_MAC* mac = Crypt_Lib().EVP_MAC_fetch(nullptr, "HMAC", nullptr);
  if (!mac) return false;
  s.mac = Crypt_Lib().EVP_MAC_CTX_new(mac);
  // The MAC context holds its own reference to the algorithm, so the fetched one can go now.
  Crypt_Lib().EVP_MAC_free(mac);
  if (!s.mac) return false;
  s.length = Hash_DigestLength(algorithm);
  // The parameter takes a non-const pointer, hence the copy; it must live until EVP_MAC_init has
  // read it.
  std::string name = algorithm;
  OSSL_PARAM params[] = {Crypt_Lib().OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, name.data(), 0),
                         Crypt_Lib().OSSL_PARAM_construct_end()};
  static const unsigned char kNoKey = 0;  // an empty secret is a valid HMAC key
  const auto* key = secret.empty() ? &kNoKey : reinterpret_cast<const unsigned char*>(secret.data());
  return Crypt_Lib().EVP_MAC_init(s.mac, key, secret.size(), params) == 1;
}

bool Update(DigestStream& s, const std::string& data) {
  // Empty data succeeds without a library call and without using up a test fault.
  if (data.empty()) return true;
  if (Crypt_FaultFires(CryptFault_Digest)) return false;
  const auto* p = reinterpret_cast<const unsigned char*>(data.data());
  return s.md ? Crypt_Lib().EVP_DigestUpdate(s.md, p, data.size()) == 1 : Crypt_Lib().EVP_MAC_update(s.mac, p, data.size()) == 1;
}

bool Finish(DigestStream& s, std::string& out) {
  if (Crypt_FaultFires(CryptFault_Digest)) return false;
  out.assign(s.length, '\0');
  auto* p = reinterpret_cast<unsigned char*>(out.data());
  if (s.md) {
    unsigned int n = 0;
    return Crypt_Lib().EVP_DigestFinal_ex(s.md, p, &n) == 1 && n == s.length;
  }
  size_t n = 0;
  return Crypt_Lib().EVP_MAC_final(s.mac, p, &n, s.length) == 1 && n == s.length;
}

// One call of a digest stream; secret is null for the plain digest.
bool DigestCall(DigestStream& s, const std::string& algorithm, const std::string& data, const std::string* secret,
                int32_t phase, std::string& out) {
  out.clear();
  // A closed stream starts at any phase, so a single CryptPhase_Last call digests its data whole.
  // While a stream is open, algorithm and secret are ignored.
  if (phase == CryptPhase_First || !s.Open()) {
    CryptoDigestClose(s);
    bool started = secret ? StartHmac(s, algorithm, *secret) : StartPlain(s, algorithm);
    if (!started) {
      CryptoDigestClose(s);
      return false;
    }
  }
  bool ok = Update(s, data);
  if (ok && phase == CryptPhase_Last) ok = Finish(s, out);
  // A failed piece also closes the stream, so the next call starts afresh instead of continuing a
  // broken digest.
  if (!ok || phase == CryptPhase_Last) CryptoDigestClose(s);
  if (!ok) out.clear();
  return ok;
}

}  // namespace

bool Crypt_FaultFires(CryptTestFault kind) {
  int& n = gFailCalls[kind];
  if (n <= 0) return false;
  // With failCalls 2 and afterCalls 1, the first call passes, the next two fail and the fourth
  // passes again.
  if (gPassCalls[kind] > 0) {
    --gPassCalls[kind];
    return false;
  }
  --n;
  return true;
}

void Crypt_TestFail(CryptTestFault kind, int failCalls, int afterCalls) {
  gFailCalls[kind] = failCalls > 0 ? failCalls : 0;
  gPassCalls[kind] = afterCalls > 0 ? afterCalls : 0;
}

bool Rng_Bytes(int32_t count, std::string& out) {
  out.clear();
  if (count < 0) return false;
  if (count == 0) return true;
  if (Crypt_FaultFires(CryptFault_Random)) return false;
  out.assign(static_cast<size_t>(count), '\0');
  if (Crypt_Lib().RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), count) != 1) {
    out.clear();
    return false;
  }
  return true;
}

size_t Hash_DigestLength(const std::string& algorithm) {
  if (algorithm == "SHA1") return 20;
  if (algorithm == "SHA256") return 32;
  if (algorithm == "SHA384") return 48;
  if (algorithm == "SHA512") return 64;
  return 0;
}

bool Hash_Digest(const std::string& algorithm, const std::string& data, const std::string& secret, int32_t phase,
                 std::string& out) {
  return DigestCall(gHashDigest, algorithm, data, &secret, phase, out);
}

bool Hash_Digest_Buf(const std::string& algorithm, const std::string& data, int32_t phase, std::string& out) {
  return DigestCall(gHashDigestBuf, algorithm, data, nullptr, phase, out);
}

bool Crypt_Sha256(const std::string& data, std::string& out) {
  // A local stream leaves a digest under way in the global ones undisturbed.
  DigestStream s;
  bool ok = StartPlain(s, "SHA256") && Update(s, data) && Finish(s, out);
  CryptoDigestClose(s);
  if (!ok) out.clear();
  return ok;
}

void Crypt_ResetDigests() {
  CryptoDigestClose(gHashDigest);
  CryptoDigestClose(gHashDigestBuf);
}
