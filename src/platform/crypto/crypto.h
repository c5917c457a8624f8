// The system's cryptography: random bytes, plain and keyed digests (SHA-1,
// SHA-256, SHA-384, SHA-512, HMAC), and two AES-256 ciphers whose key is
// derived from a pass text. OpenSSL's libcrypto does the work; nothing
// outside this folder sees it.
//
// Byte strings are std::string: bytes of any value, with their length.
//
// Streams
//   Digests and ciphers work in phases (CryptPhase): a caller feeds a
//   sequence of pieces, one call per piece, and the pieces form one stream
//   under one key, one salt and one IV or counter. Phase 1 starts a stream
//   (abandoning an open one), phase 3 ends it after its piece; any other
//   value acts as 2, and a call while no stream of that operation is open
//   starts one first, so a lone phase-3 call handles one piece from start to
//   end. Each operation keeps one stream (module state): Hash_Digest,
//   Hash_Digest_Buf and each of the four ciphers apart.
//
//     closed --phase 1, or any phase while closed--> open
//     open   --phase 2--> open      open --phase 3--> closed
//     open   --phase 1--> open (a new stream: new salt, IV or counter)
//     a decryption that fails --> failed: every call fails again with the
//                                 decryption message until a phase-1 call
//
// Framed piece: every non-empty piece is enciphered as a 4-byte count of
// its bytes (little-endian), the piece, and blanks up to 128 bytes when
// that is shorter; an empty piece enciphers to nothing.
//
// Key: SHA-256 of the stream's salt (35 bytes) followed by the pass text.
//
// Counter block (16 bytes): bytes 10 to 15 (from 0) a 48-bit counter, least
// significant byte first; bytes 0 to 9 never change within a stream. The
// first keystream block of a stream is the starting block advanced once by
// the increment (1 to 9); every 16 bytes of a piece, a short last block
// included, take one counter value.
//
// Stream tail, appended to the cipher text of a phase-3 encryption:
//
//   operation        OFFSET  SIZE  MEANING
//   Aes_Cfb_Encrypt  0       16    starting IV
//                    16      35    salt                       (51 bytes)
//   Aes_Ecb_Encrypt  0       16    starting counter block
//                    16      35    salt
//                    51      2     counter increment, low byte first (53 bytes)
//
// Failures
//   Every operation returns false when the library fails, and never hands
//   back a zero salt, key or digest instead. The ciphers also show their
//   message box: "EnCryption failed" (title "EnCrypt Error") or "Decrypt
//   password different than encrypt password" (title "Decryption failed").
//   A decryption whose plain text is not a framed piece (wrong pass text,
//   salt, IV, counter or increment: the count and the blank fill do not
//   fit) fails the same way, so a wrong key never yields bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum CryptPhase : int32_t {
  CryptPhase_First = 1,
  CryptPhase_Next = 2,
  CryptPhase_Last = 3,
};

constexpr size_t kCryptSaltSize = 35;
constexpr size_t kCryptBlockSize = 16;
constexpr size_t kCryptFramedMin = 128;
constexpr size_t kCryptCfbTailSize = kCryptBlockSize + kCryptSaltSize;
constexpr size_t kCryptCounterTailSize = kCryptBlockSize + kCryptSaltSize + 2;

// count random bytes from a cryptographically strong generator.
bool Rng_Bytes(int32_t count, std::string& out);

// The length of a digest by algorithm name: "SHA1" 20, "SHA256" 32,
// "SHA384" 48, "SHA512" 64; 0 for any other name.
size_t Hash_DigestLength(const std::string& algorithm);

// HMAC stream keyed with the secret given when the stream starts (later
// calls ignore it). At phase 3 out = the HMAC of every piece of the stream;
// at other phases out is empty.
bool Hash_Digest(const std::string& algorithm, const std::string& data, const std::string& secret,
                 int32_t phase, std::string& out);
// Plain digest stream: at phase 3 out = the digest of every piece.
bool Hash_Digest_Buf(const std::string& algorithm, const std::string& data, int32_t phase,
                     std::string& out);

// AES-256 CFB-8 over framed pieces. The encrypting side draws the salt and
// IV when its stream starts; the decrypting side is given them (salt 35
// bytes, IV 16) at its first call. Pass text, salt and IV are used only
// when a stream starts.
bool Aes_Cfb_Encrypt(const std::string& text, const std::string& passText, int32_t phase, std::string& out);
bool Aes_Cfb_Decrypt(const std::string& cipherText, const std::string& passText, const std::string& salt,
                     const std::string& iv, int32_t phase, std::string& out);

// AES-256 in counter mode, built on single ECB blocks (the counter block
// encrypted is the keystream). The encrypting side draws the salt, starting
// block and increment; the decrypting side is given them.
bool Aes_Ecb_Encrypt(const std::string& text, const std::string& passText, int32_t phase, std::string& out);
bool Aes_Ecb_Decrypt(const std::string& cipherText, const std::string& passText, const std::string& salt,
                     const std::string& startBlock, uint16_t increment, int32_t phase, std::string& out);

// Counter-mode decryption of a run of pieces of one stream in one call: each
// piece gives what Aes_Ecb_Decrypt gives it when called with the pieces in
// turn, the stream started before the first piece when first is set (salt,
// starting block and increment used then) and ended after the last when
// last is set. text holds the cipher pieces one after another, piece k
// ending at ends[k]; each is decrypted where it stands, and its piece, out
// of the frame, is text[pieces[k].at, pieces[k].at + pieces[k].size). False,
// with Aes_Ecb_Decrypt's message and the stream failed, at the first piece
// that does not decrypt to a frame.
struct CryptPiece {
  size_t at = 0, size = 0;
};
bool Aes_Ecb_DecryptRun(std::string& text, const std::vector<size_t>& ends, const std::string& passText,
                        const std::string& salt, const std::string& startBlock, uint16_t increment, bool first,
                        bool last, std::vector<CryptPiece>& pieces);

// Adds increment to the 48-bit counter of a 16-byte counter block (modulo
// 2^48); bytes 0 to 9 stay as they are.
void Crypt_AdvanceCounter(uint8_t block[16], uint16_t increment);

// ---- Single primitives (what the streams are made of; tests check them
// against published vectors) ----

// AES-256 of one 16-byte block with a 32-byte key.
bool Aes256_EncryptBlock(const std::string& key, const std::string& block, std::string& out);
// AES-256 CFB-8 of data under a 32-byte key and 16-byte IV, in one go.
bool Aes256_Cfb8(const std::string& key, const std::string& iv, const std::string& data, bool encrypt,
                 std::string& out);

// Ends every stream (closed, not failed); tests call it in their fixtures.
void Crypt_ResetStreams();

// Tests: after afterCalls more calls into the library of the given kind
// succeed, the next failCalls fail as the library would (0 ends it).
enum CryptTestFault {
  CryptFault_Random,  // the random generator
  CryptFault_Cipher,  // cipher set-up and encryption calls
  CryptFault_Digest,  // digest and HMAC calls
};
void Crypt_TestFail(CryptTestFault kind, int failCalls, int afterCalls = 0);
