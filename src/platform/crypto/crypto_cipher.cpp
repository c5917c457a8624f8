// The four cipher streams (AES-256 CFB-8 and counter mode over single ECB
// blocks), the framing of pieces and the single primitives (crypto.h).
//
// A stream owns one OpenSSL cipher context from its start to its end: CFB-8
// keeps its feedback register in the context, so consecutive pieces continue
// one chain; the counter mode keeps its counter block here and asks the
// context only for the keystream (the counter blocks of one piece encrypted
// in one call).
#include <openssl/evp.h>

#include <cstring>

#include "platform/crypto/crypto_internal.h"
#include "platform/sys/message_box.h"

namespace {

enum CipherKind { kCfb, kCounter };

struct CipherStream {
  EVP_CIPHER_CTX* ctx = nullptr;  // open while set
  bool failed = false;            // decrypting side: a piece failed
  std::string salt;
  uint8_t start[16] = {};    // starting IV or starting counter block (encrypting side)
  uint8_t counter[16] = {};  // counter mode: the next counter value
  uint16_t increment = 1;
};

CipherStream gCfbEncrypt, gCfbDecrypt, gEcbEncrypt, gEcbDecrypt;

const char* kEncryptFailed = "EnCryption failed";
const char* kDecryptFailed = "Decrypt password different than encrypt password";

void Close(CipherStream& s) {
  Crypt_Lib().EVP_CIPHER_CTX_free(s.ctx);
  s.ctx = nullptr;
}

// A cipher context for the 32-byte key: CFB-8 with an IV, or ECB without
// padding for the keystream.
EVP_CIPHER_CTX* NewContext(CipherKind kind, const std::string& key, const uint8_t* iv, bool encrypt) {
  if (key.size() != 32 || Crypt_FaultFires(CryptFault_Cipher)) return nullptr;
  EVP_CIPHER_CTX* ctx = Crypt_Lib().EVP_CIPHER_CTX_new();
  if (!ctx) return nullptr;
  const EVP_CIPHER* cipher = kind == kCfb ? Crypt_Lib().EVP_aes_256_cfb8() : Crypt_Lib().EVP_aes_256_ecb();
  // The counter mode only ever encrypts: its keystream is the encrypted counter.
  int enc = kind == kCfb ? (encrypt ? 1 : 0) : 1;
  if (Crypt_Lib().EVP_CipherInit_ex(ctx, cipher, nullptr, reinterpret_cast<const unsigned char*>(key.data()), iv, enc) != 1 ||
      Crypt_Lib().EVP_CIPHER_CTX_set_padding(ctx, 0) != 1) {
    Crypt_Lib().EVP_CIPHER_CTX_free(ctx);
    return nullptr;
  }
  return ctx;
}

// The library's part of a run (Run without the test fault).
bool RunLibrary(EVP_CIPHER_CTX* ctx, const uint8_t* in, size_t n, uint8_t* out) {
  int got = 0;
  return Crypt_Lib().EVP_CipherUpdate(ctx, out, &got, in, static_cast<int>(n)) == 1 && static_cast<size_t>(got) == n;
}

bool Run(EVP_CIPHER_CTX* ctx, const uint8_t* in, size_t n, uint8_t* out) {
  if (n == 0) return true;
  if (Crypt_FaultFires(CryptFault_Cipher)) return false;
  return RunLibrary(ctx, in, n, out);
}

std::string Frame(const std::string& text) {
  if (text.empty()) return {};
  uint32_t n = static_cast<uint32_t>(text.size());
  std::string f(4, '\0');
  for (int i = 0; i < 4; ++i) f[static_cast<size_t>(i)] = static_cast<char>(n >> (8 * i));
  f += text;
  if (f.size() < kCryptFramedMin) f.append(kCryptFramedMin - f.size(), ' ');
  return f;
}

// The piece inside the framed plain text plain[0, size) as its offset and
// size there; false when the bytes are not one (what a wrong pass text,
// salt, IV or counter gives).
bool UnframeAt(const char* plain, size_t size, CryptPiece& piece) {
  piece = CryptPiece{};
  if (size == 0) return true;
  if (size < kCryptFramedMin) return false;
  uint32_t m = 0;
  for (int i = 0; i < 4; ++i) m |= uint32_t{static_cast<uint8_t>(plain[i])} << (8 * i);
  if (m == 0 || m > size - 4) return false;
  if (size == kCryptFramedMin) {
    for (size_t i = 4 + m; i < size; ++i)
      if (plain[i] != ' ') return false;
  } else if (m != size - 4) {
    return false;
  }
  piece = CryptPiece{4, m};
  return true;
}

bool Unframe(const std::string& plain, std::string& out) {
  CryptPiece piece;
  const bool ok = UnframeAt(plain.data(), plain.size(), piece);
  out.assign(plain, piece.at, piece.size);
  return ok;
}

// Counter mode: keystream = the encrypted counter blocks, the counter
// advanced after every started 16 bytes of a piece; each block is XORed
// byte for byte with the first bytes of its keystream block (what the
// foundation's Bytes_Xor gives, done here below the foundation). The blocks
// of consecutive pieces are consecutive counter values, so the keystream of
// a run of pieces is made in one go.
// The counter blocks and their keystream keep their room from call to call:
// a firmware file is thousands of pieces of one size.
std::string gCipherCounters, gCipherKeystream;

// The keystream of the next blocks of stream s into gCipherKeystream, the
// counter advanced past them; withFault: the library call counts as one
// for the test faults.
bool CounterKeystream(CipherStream& s, size_t blocks, bool withFault) {
  std::string& counters = gCipherCounters;
  counters.resize(blocks * 16);
  // The 48-bit counter is taken out once, advanced in a register and put
  // into each block (what Crypt_AdvanceCounter does block by block).
  uint64_t count = 0;
  for (int i = 0; i < 6; ++i) count |= uint64_t{s.counter[10 + i]} << (8 * i);
  for (size_t b = 0; b < blocks; ++b) {
    char* block = &counters[b * 16];
    std::memcpy(block, s.counter, 10);
    for (int i = 0; i < 6; ++i) block[10 + i] = static_cast<char>(count >> (8 * i));
    count = (count + s.increment) & ((uint64_t{1} << 48) - 1);
  }
  for (int i = 0; i < 6; ++i) s.counter[10 + i] = static_cast<uint8_t>(count >> (8 * i));
  std::string& keystream = gCipherKeystream;
  keystream.resize(counters.size());
  const auto* in = reinterpret_cast<const uint8_t*>(counters.data());
  auto* out = reinterpret_cast<uint8_t*>(keystream.data());
  if (withFault) return Run(s.ctx, in, counters.size(), out);
  return counters.empty() || RunLibrary(s.ctx, in, counters.size(), out);
}

// o = a XOR k over n bytes, eight at a time, the rest byte for byte (o may be a).
void CipherXor(const char* a, const char* k, char* o, size_t n) {
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t x, y;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, k + i, 8);
    x ^= y;
    std::memcpy(o + i, &x, 8);
  }
  for (; i < n; ++i) o[i] = static_cast<char>(a[i] ^ k[i]);
}

bool CounterXor(CipherStream& s, const std::string& in, std::string& out) {
  if (!CounterKeystream(s, (in.size() + 15) / 16, true)) return false;
  out.resize(in.size());
  CipherXor(in.data(), gCipherKeystream.data(), out.data(), in.size());
  return true;
}

bool CfbRun(CipherStream& s, const std::string& in, std::string& out) {
  out.resize(in.size());
  return Run(s.ctx, reinterpret_cast<const uint8_t*>(in.data()), in.size(), reinterpret_cast<uint8_t*>(out.data()));
}

bool DeriveKey(const std::string& salt, const std::string& passText, std::string& key) {
  return Crypt_Sha256(salt + passText, key);
}

bool StartEncrypt(CipherStream& s, CipherKind kind, const std::string& passText) {
  Close(s);
  std::string start, inc, key;
  if (!Rng_Bytes(static_cast<int32_t>(kCryptSaltSize), s.salt) || !Rng_Bytes(16, start)) return false;
  std::memcpy(s.start, start.data(), 16);
  if (kind == kCounter) {
    if (!Rng_Bytes(1, inc)) return false;
    s.increment = static_cast<uint16_t>(1 + static_cast<uint8_t>(inc[0]) % 9);
    std::memcpy(s.counter, s.start, 16);
    Crypt_AdvanceCounter(s.counter, s.increment);
  }
  if (!DeriveKey(s.salt, passText, key)) return false;
  s.ctx = NewContext(kind, key, kind == kCfb ? s.start : nullptr, true);
  return s.ctx != nullptr;
}

bool StartDecrypt(CipherStream& s, CipherKind kind, const std::string& passText, const std::string& salt,
                  const std::string& ivOrStart, uint16_t increment) {
  Close(s);
  if (salt.size() != kCryptSaltSize || ivOrStart.size() != 16) return false;
  s.salt = salt;
  std::string key;
  uint8_t iv[16];
  std::memcpy(iv, ivOrStart.data(), 16);
  if (kind == kCounter) {
    s.increment = increment;
    std::memcpy(s.counter, iv, 16);
    Crypt_AdvanceCounter(s.counter, s.increment);
  }
  if (!DeriveKey(salt, passText, key)) return false;
  s.ctx = NewContext(kind, key, kind == kCfb ? iv : nullptr, false);
  return s.ctx != nullptr;
}

bool EncryptCall(CipherStream& s, CipherKind kind, const std::string& text, const std::string& passText,
                 int32_t phase, std::string& out) {
  out.clear();
  bool ok = true;
  if (phase == CryptPhase_First || !s.ctx) ok = StartEncrypt(s, kind, passText);
  std::string framed = Frame(text);
  if (ok) ok = kind == kCfb ? CfbRun(s, framed, out) : CounterXor(s, framed, out);
  if (ok && phase == CryptPhase_Last) {
    out.append(reinterpret_cast<const char*>(s.start), 16);
    out += s.salt;
    if (kind == kCounter) {
      out += static_cast<char>(s.increment & 0xFF);
      out += static_cast<char>(s.increment >> 8);
    }
  }
  if (!ok || phase == CryptPhase_Last) Close(s);
  if (!ok) {
    out.clear();
    Msg_Box(kEncryptFailed, "EnCrypt Error", MsgBox_IconError);
  }
  return ok;
}

bool DecryptCall(CipherStream& s, CipherKind kind, const std::string& cipherText, const std::string& passText,
                 const std::string& salt, const std::string& ivOrStart, uint16_t increment, int32_t phase,
                 std::string& out) {
  out.clear();
  if (phase == CryptPhase_First) s.failed = false;
  bool ok = !s.failed;
  if (ok && (phase == CryptPhase_First || !s.ctx)) ok = StartDecrypt(s, kind, passText, salt, ivOrStart, increment);
  static std::string plain;  // its room kept from piece to piece
  if (ok) ok = kind == kCfb ? CfbRun(s, cipherText, plain) : CounterXor(s, cipherText, plain);
  if (ok) ok = Unframe(plain, out);
  if (!ok || phase == CryptPhase_Last) Close(s);
  if (!ok) {
    s.failed = true;
    out.clear();
    Msg_Box(kDecryptFailed, "Decryption failed", MsgBox_IconError);
  }
  return ok;
}

// The pieces of a run through the counter-mode stream s: one keystream
// for all of them, then each piece decrypted in place and taken out of its
// frame. The test fault is asked once a piece that is not empty, in the
// order single calls would ask it.
bool CounterRun(CipherStream& s, std::string& text, const std::vector<size_t>& ends,
                std::vector<CryptPiece>& pieces) {
  size_t blocks = 0, from = 0;
  for (size_t end : ends) {
    blocks += (end - from + 15) / 16;
    from = end;
  }
  if (!CounterKeystream(s, blocks, false)) return false;
  pieces.resize(ends.size());
  const char* key = gCipherKeystream.data();
  from = 0;
  for (size_t k = 0; k < ends.size(); ++k) {
    const size_t size = ends[k] - from;
    if (size > 0 && Crypt_FaultFires(CryptFault_Cipher)) return false;
    CipherXor(text.data() + from, key, text.data() + from, size);
    if (!UnframeAt(text.data() + from, size, pieces[k])) return false;
    pieces[k].at += from;
    key += (size + 15) / 16 * 16;
    from = ends[k];
  }
  return true;
}

}  // namespace

void Crypt_AdvanceCounter(uint8_t block[16], uint16_t increment) {
  uint64_t v = 0;
  for (int i = 0; i < 6; ++i) v |= uint64_t{block[10 + i]} << (8 * i);
  v = (v + increment) & ((uint64_t{1} << 48) - 1);
  for (int i = 0; i < 6; ++i) block[10 + i] = static_cast<uint8_t>(v >> (8 * i));
}

bool Aes_Cfb_Encrypt(const std::string& text, const std::string& passText, int32_t phase, std::string& out) {
  return EncryptCall(gCfbEncrypt, kCfb, text, passText, phase, out);
}

bool Aes_Cfb_Decrypt(const std::string& cipherText, const std::string& passText, const std::string& salt,
                     const std::string& iv, int32_t phase, std::string& out) {
  return DecryptCall(gCfbDecrypt, kCfb, cipherText, passText, salt, iv, 0, phase, out);
}

bool Aes_Ecb_Encrypt(const std::string& text, const std::string& passText, int32_t phase, std::string& out) {
  return EncryptCall(gEcbEncrypt, kCounter, text, passText, phase, out);
}

bool Aes_Ecb_Decrypt(const std::string& cipherText, const std::string& passText, const std::string& salt,
                     const std::string& startBlock, uint16_t increment, int32_t phase, std::string& out) {
  return DecryptCall(gEcbDecrypt, kCounter, cipherText, passText, salt, startBlock, increment, phase, out);
}

bool Aes_Ecb_DecryptRun(std::string& text, const std::vector<size_t>& ends, const std::string& passText,
                        const std::string& salt, const std::string& startBlock, uint16_t increment, bool first,
                        bool last, std::vector<CryptPiece>& pieces) {
  CipherStream& s = gEcbDecrypt;
  if (first) s.failed = false;
  bool ok = !s.failed;
  if (ok && (first || !s.ctx)) ok = StartDecrypt(s, kCounter, passText, salt, startBlock, increment);
  if (ok) ok = CounterRun(s, text, ends, pieces);
  if (!ok || last) Close(s);
  if (!ok) {
    s.failed = true;
    pieces.clear();
    Msg_Box(kDecryptFailed, "Decryption failed", MsgBox_IconError);
  }
  return ok;
}

bool Aes256_EncryptBlock(const std::string& key, const std::string& block, std::string& out) {
  out.clear();
  if (block.size() != 16) return false;
  EVP_CIPHER_CTX* ctx = NewContext(kCounter, key, nullptr, true);
  if (!ctx) return false;
  out.resize(16);
  bool ok = Run(ctx, reinterpret_cast<const uint8_t*>(block.data()), 16, reinterpret_cast<uint8_t*>(out.data()));
  Crypt_Lib().EVP_CIPHER_CTX_free(ctx);
  if (!ok) out.clear();
  return ok;
}

bool Aes256_Cfb8(const std::string& key, const std::string& iv, const std::string& data, bool encrypt,
                 std::string& out) {
  out.clear();
  if (iv.size() != 16) return false;
  EVP_CIPHER_CTX* ctx = NewContext(kCfb, key, reinterpret_cast<const uint8_t*>(iv.data()), encrypt);
  if (!ctx) return false;
  out.resize(data.size());
  bool ok = Run(ctx, reinterpret_cast<const uint8_t*>(data.data()), data.size(), reinterpret_cast<uint8_t*>(out.data()));
  Crypt_Lib().EVP_CIPHER_CTX_free(ctx);
  if (!ok) out.clear();
  return ok;
}

void Crypt_ResetStreams() {
  for (CipherStream* s : {&gCfbEncrypt, &gCfbDecrypt, &gEcbEncrypt, &gEcbDecrypt}) {
    Close(*s);
    *s = CipherStream{};
  }
  Crypt_ResetDigests();
}
