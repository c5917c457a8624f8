// The crypto layer: digests and HMAC against published vectors (FIPS 180,
// RFC 4231), AES-256 against NIST SP 800-38A and FIPS-197, and the phase
// streams, framing, tails and counter arithmetic that the sealed files rely
// on, checked against the single primitives.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/crypto/crypto.h"
#include "platform/sys/message_box.h"

namespace {

// Turns bytes into lowercase hex so they compare directly with the published vectors. The loop
// variable must be unsigned: as a signed char, a byte such as 0xba would shift to a negative
// index. Here it gives d[11] and d[10], "ba".
std::string Hex(const std::string& bytes) {
  static const char* d = "0123456789abcdef";
  std::string t;
  for (unsigned char c : bytes) {
    t += d[c >> 4];
    t += d[c & 15];
  }
  return t;
}

std::string Bytes(const std::string& hex) {
  std::string b;
  // Each step takes two digits, so "00ff" gives the bytes 0x00 and 0xff. The bound i + 1 drops an
  // odd last digit and leaves an empty input empty.
  for (size_t i = 0; i + 1 < hex.size(); i += 2) b += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return b;
}

// The phase streams and the message recorder keep their state between calls, outside the fixture
// object. Each test therefore starts from reset streams and an empty recorder, and puts back what
// it changed.
class CryptoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Crypt_ResetStreams();
    Msg_ResetRecorder();
  }
  void TearDown() override {
    // A failed ASSERT leaves the test body early, but TearDown still runs, so an armed fault can't
    // reach into the next test.
    Crypt_TestFail(CryptFault_Random, 0);
    Crypt_TestFail(CryptFault_Cipher, 0);
    Crypt_TestFail(CryptFault_Digest, 0);
    Crypt_ResetStreams();
  }
  // Digests a whole message with one last-phase call, which opens and closes the stream by itself.
  // It checks with EXPECT because ASSERT can't be used in a function that returns a value.
  static std::string Digest(const std::string& alg, const std::string& data) {
    std::string out;
    EXPECT_TRUE(Hash_Digest_Buf(alg, data, CryptPhase_Last, out));
    return out;
  }
  // The key comes before the data here, but Hash_Digest takes the data first. Both are strings, so
  // a swap would compile and only show as a wrong MAC.
  static std::string Hmac(const std::string& alg, const std::string& key, const std::string& data) {
    std::string out;
    EXPECT_TRUE(Hash_Digest(alg, data, key, CryptPhase_Last, out));
    return out;
  }
  // The framed form of a piece, as the encrypting side builds it.
  static std::string Framed(const std::string& piece) {
    std::string f(4, '\0');
    // The length goes in low byte first: 300 is 0x012C, so the four bytes are 2C 01 00 00. It
    // counts the piece alone, without itself or the padding.
    for (int i = 0; i < 4; ++i) f[static_cast<size_t>(i)] = static_cast<char>(piece.size() >> (8 * i));
    f += piece;
    // Blanks fill up only frames shorter than 128 bytes. A piece of 124 lands on 128 exactly, and
    // one of 125 stays at 129 without padding.
    if (f.size() < 128) f.append(128 - f.size(), ' ');
    return f;
  }
  // Returns the texts in recorded order, so that one vector comparison checks their number as well
  // as their wording.
  static std::vector<std::string> Texts() {
    std::vector<std::string> t;
    for (const auto& r : Msg_Recorded()) t.push_back(r.text);
    return t;
  }
};

// 56 characters, 448 bits: with the padding byte and the 8-byte length this no longer fits one
// 64-byte block, so SHA-1 and SHA-256 must run a second one.
const std::string k448 = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";

struct DigestCase {
  const char* alg;
  std::string message;
  const char* hex;
};

TEST_F(CryptoTest, DigestsMatchThePublishedVectors) {
  const DigestCase cases[] = {
      {"SHA1", "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {"SHA1", "", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
      {"SHA1", k448, "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
      {"SHA256", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"SHA256", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"SHA256", k448, "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {"SHA384", "abc",
       "cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed8086072ba1e7cc2358baeca134c825a7"},
      {"SHA384", "",
       "38b060a751ac96384cd9327eb1b1e36a21fdb71114be07434c0cc7bf63f6e1da274edebfe76f65fbd51ad2f14898b95b"},
      {"SHA512", "abc",
       "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd454d44236"
       "43ce80e2a9ac94fa54ca49f"},
      {"SHA512", k448,
       "204a8fc6dda82f0a0ced7beb8e08a41657c16ef468b228a8279be331a703c33596fd15c13b1b07f9aa1d3bea57789ca031ad85c7a"
       "71dd70354ec631238ca3445"},
  };
  for (const DigestCase& c : cases) {
    EXPECT_EQ(Hex(Digest(c.alg, c.message)), c.hex) << c.alg << " of \"" << c.message << "\"";
    // Two hex digits stand for one byte, so the 64 digits of a SHA-256 value expect a length of
    // 32.
    EXPECT_EQ(Hash_DigestLength(c.alg), std::strlen(c.hex) / 2);
  }
}

TEST_F(CryptoTest, HmacMatchesRfc4231) {
  // The 131-byte key is longer than SHA-256's 64-byte block, which makes HMAC hash the key before
  // using it.
  const std::string k1(20, '\x0b'), k6(131, '\xaa');
  const struct {
    const char* alg;
    std::string key, data;
    const char* hex;
  } cases[] = {
      {"SHA256", k1, "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
      {"SHA384", k1, "Hi There",
       "afd03944d84895626b0825f4ab46907f15f9dadbe4101ec682aa034c7cebc59cfaea9ea9076ede7f4af152e8b2fa9cb6"},
      {"SHA512", k1, "Hi There",
       "87aa7cdea5ef619d4ff0b4241a1d6cb02379f4e2ce4ec2787ad0b30545e17cdedaa833b7d6b8a702038b274eaea3f4e4be9d914eeb"
       "61f1702e696c203a126854"},
      {"SHA256", "Jefe", "what do ya want for nothing?",
       "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
      {"SHA256", k6, "Test Using Larger Than Block-Size Key - Hash Key First",
       "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
  };
  for (const auto& c : cases) EXPECT_EQ(Hex(Hmac(c.alg, c.key, c.data)), c.hex) << c.alg << " " << c.data;
}

TEST_F(CryptoTest, DigestStreamIsTheDigestOfItsPiecesJoined) {
  // Empty first piece, A and B as following pieces, C last; a secret given
  // after the start is ignored, and phases 0 and 4 act as 2.
  std::string out;
  ASSERT_TRUE(Hash_Digest("SHA256", "", "key", 1, out));
  EXPECT_TRUE(out.empty());
  ASSERT_TRUE(Hash_Digest("SHA256", "AAA", "other", 2, out));
  ASSERT_TRUE(Hash_Digest("SHA256", "BBB", "other", 0, out));
  ASSERT_TRUE(Hash_Digest("SHA256", "", "", 4, out));
  EXPECT_TRUE(out.empty());
  ASSERT_TRUE(Hash_Digest("SHA256", "CCC", "other", 3, out));
  // The last call above closed the stream, so this single call starts afresh with its own key.
  EXPECT_EQ(out, Hmac("SHA256", "key", "AAABBBCCC"));

  // The plain digest stream, and a phase-1 call abandoning an open stream.
  ASSERT_TRUE(Hash_Digest_Buf("SHA1", "left over", 1, out));
  ASSERT_TRUE(Hash_Digest_Buf("SHA1", "ab", 1, out));
  ASSERT_TRUE(Hash_Digest_Buf("SHA1", "c", 3, out));
  EXPECT_EQ(Hex(out), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST_F(CryptoTest, UnknownAlgorithmAndLibraryFailuresAreReported) {
  // Text put in beforehand shows that a failing call clears the output instead of leaving it
  // untouched.
  std::string out = "stale";
  EXPECT_FALSE(Hash_Digest_Buf("MD5", "abc", 3, out));
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(Hash_DigestLength("sha256"), 0u);  // names are written exactly

  Crypt_TestFail(CryptFault_Digest, 1);
  EXPECT_FALSE(Hash_Digest("SHA256", "abc", "k", 3, out));
  EXPECT_TRUE(out.empty());
  // The armed failure is used up by the one call above. A correct MAC here also shows that the
  // failed call left no open stream keyed with "k" for this last-phase call to continue.
  EXPECT_EQ(Hmac("SHA256", "Jefe", "what do ya want for nothing?"),
            Bytes("5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"));

  Crypt_TestFail(CryptFault_Random, 1);
  EXPECT_FALSE(Rng_Bytes(35, out));
  EXPECT_TRUE(out.empty());
  ASSERT_TRUE(Rng_Bytes(35, out));
  EXPECT_EQ(out.size(), 35u);
}

TEST_F(CryptoTest, AesPrimitivesMatchNistVectors) {
  std::string out;
  ASSERT_TRUE(Aes256_EncryptBlock(Bytes("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f"),
                                  Bytes("00112233445566778899aabbccddeeff"), out));
  EXPECT_EQ(Hex(out), "8ea2b7ca516745bfeafc49904b496089");  // FIPS-197 C.3

  const std::string key = Bytes("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
  ASSERT_TRUE(Aes256_EncryptBlock(key, Bytes("6bc1bee22e409f96e93d7e117393172a"), out));
  EXPECT_EQ(Hex(out), "f3eed1bdb5d2a03c064b5a7e3db181f8");  // SP 800-38A F.1.5

  const std::string iv = Bytes("000102030405060708090a0b0c0d0e0f");
  // 18 bytes, two more than an AES block: CFB8 works byte by byte, so the cipher text has the same
  // length and no padding.
  const std::string plain = Bytes("6bc1bee22e409f96e93d7e117393172aae2d");
  ASSERT_TRUE(Aes256_Cfb8(key, iv, plain, true, out));
  EXPECT_EQ(Hex(out), "dc1f1a8520a64db55fcc8ac554844e889700");  // SP 800-38A F.3.9
  std::string back;
  ASSERT_TRUE(Aes256_Cfb8(key, iv, out, false, back));
  EXPECT_EQ(back, plain);

  // A 16-byte key is refused, not stretched to the 32 bytes AES-256 needs.
  EXPECT_FALSE(Aes256_EncryptBlock(key.substr(0, 16), Bytes("6bc1bee22e409f96e93d7e117393172a"), out));
}

TEST_F(CryptoTest, FramingGivesTheLengthsOfTheFormat) {
  const struct {
    size_t text, cipher;
  } cases[] = {{1, 128}, {124, 128}, {125, 129}, {300, 304}};
  for (const auto& c : cases) {
    std::string out;
    // Phase 1 opens a new stream on each pass, and without a last call no tail is added, so the
    // size is that of the frame alone: 300 + 4 = 304.
    ASSERT_TRUE(Aes_Ecb_Encrypt(std::string(c.text, 'x'), "pass", 1, out));
    EXPECT_EQ(out.size(), c.cipher) << c.text;
    ASSERT_TRUE(Aes_Cfb_Encrypt(std::string(c.text, 'x'), "pass", 1, out));
    EXPECT_EQ(out.size(), c.cipher) << c.text;
  }
  // An empty text enciphers to nothing: a lone last call gives only the tail.
  std::string out;
  ASSERT_TRUE(Aes_Cfb_Encrypt("", "pass", 3, out));
  // An empty piece isn't framed at all; a framed one would add 128 bytes before the tail.
  EXPECT_EQ(out.size(), kCryptCfbTailSize);
  ASSERT_TRUE(Aes_Ecb_Encrypt("", "pass", 3, out));
  EXPECT_EQ(out.size(), kCryptCounterTailSize);
  // The tail holds 16 bytes of start value, 35 of salt and then the increment, low byte first, at
  // 16 + 35 = 51. The uint8_t casts keep a byte above 0x7F from being sign-extended into the other
  // half.
  uint16_t inc = static_cast<uint16_t>(static_cast<uint8_t>(out[51]) | (static_cast<uint8_t>(out[52]) << 8));
  EXPECT_GE(inc, 1);
  EXPECT_LE(inc, 9);
}

// The cipher text of a counter-mode stream, recomputed from its tail with
// the single primitives: key = SHA-256(salt + pass), keystream block k =
// AES(key, start advanced (k + 1) times).
TEST_F(CryptoTest, CounterStreamIsTheEncryptedCounterXorTheFramedPieces) {
  // The frames are 129, 128 and 204 bytes long. The first and last don't end on a 16-byte border,
  // so the test covers the step from a partial block to the next piece.
  const std::string pieces[] = {std::string(125, 'a'), "b", std::string(200, 'c')};
  std::string c1, c2, c3;
  ASSERT_TRUE(Aes_Ecb_Encrypt(pieces[0], "secret", 1, c1));
  ASSERT_TRUE(Aes_Ecb_Encrypt(pieces[1], "secret", 2, c2));
  ASSERT_TRUE(Aes_Ecb_Encrypt(pieces[2], "secret", 3, c3));
  ASSERT_EQ(c3.size(), 204 + kCryptCounterTailSize);
  std::string tail = c3.substr(204);
  std::string start = tail.substr(0, 16), salt = tail.substr(16, 35);
  uint16_t inc = static_cast<uint16_t>(static_cast<uint8_t>(tail[51]) | (static_cast<uint8_t>(tail[52]) << 8));

  std::string key;
  ASSERT_TRUE(Hash_Digest_Buf("SHA256", salt + "secret", 3, key));
  uint8_t counter[16];
  // The counter is set once, outside the loop over the pieces, because it runs on through the
  // whole stream.
  std::memcpy(counter, start.data(), 16);
  std::string expected;
  for (const std::string& p : pieces) {
    std::string f = Framed(p);
    for (size_t b = 0; b < f.size(); b += 16) {  // a short last block takes a whole counter value
      // The counter moves before it is encrypted, so the start value itself yields no keystream.
      // The three frames take 9 + 8 + 13 = 30 steps.
      Crypt_AdvanceCounter(counter, inc);
      std::string ks;
      ASSERT_TRUE(Aes256_EncryptBlock(key, std::string(reinterpret_cast<char*>(counter), 16), ks));
      for (size_t i = b; i < f.size() && i < b + 16; ++i) expected += static_cast<char>(f[i] ^ ks[i - b]);
    }
  }
  EXPECT_EQ(c1 + c2 + c3.substr(0, 204), expected);
}

TEST_F(CryptoTest, CfbStreamIsOneCfb8ChainOverTheFramedPieces) {
  std::string c1, c2;
  ASSERT_TRUE(Aes_Cfb_Encrypt("first line", "secret", 1, c1));
  ASSERT_TRUE(Aes_Cfb_Encrypt(std::string(130, 'z'), "secret", 3, c2));
  // The second frame is 130 + 4 = 134 bytes; what follows is the 16-byte IV and then the salt.
  std::string tail = c2.substr(134);
  ASSERT_EQ(tail.size(), kCryptCfbTailSize);
  std::string key, expected;
  ASSERT_TRUE(Hash_Digest_Buf("SHA256", tail.substr(16) + "secret", 3, key));
  // Both frames go through in a single call, so the second continues from the cipher text of the
  // first. A stream that went back to the IV for each piece would differ in its second part.
  ASSERT_TRUE(Aes256_Cfb8(key, tail.substr(0, 16), Framed("first line") + Framed(std::string(130, 'z')), true,
                          expected));
  EXPECT_EQ(c1 + c2.substr(0, 134), expected);
}

TEST_F(CryptoTest, CounterAdvanceWrapsThe48BitFieldOnly) {
  uint8_t block[16];
  for (int i = 0; i < 10; ++i) block[i] = static_cast<uint8_t>(0xA0 + i);
  for (int i = 10; i < 16; ++i) block[i] = 0xFF;
  Crypt_AdvanceCounter(block, 3);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(block[i], 0xA0 + i);
  // The field is bytes 10 to 15 with the lowest byte first. All ones plus 3 is 2 modulo 2^48: byte
  // 10 becomes 2, the others 0, and the final carry is dropped instead of reaching bytes 0 to 9.
  EXPECT_EQ(block[10], 2);
  for (int i = 11; i < 16; ++i) EXPECT_EQ(block[i], 0);
}

// Encrypts the pieces as one stream and hands back the cipher texts and
// the parts of the tail the reader needs.
struct Sealed {
  // One entry per piece, with the tail already cut off the last one.
  std::vector<std::string> cipher;
  std::string salt, start;
  // Stays 0 for CFB, whose tail carries no increment.
  uint16_t inc = 0;
};
// The list must hold at least one piece, since the tail is taken from the last cipher text. Four
// pieces run as phases 1, 2, 2, 3.
Sealed EncryptStream(bool counter, const std::vector<std::string>& pieces, const std::string& pass) {
  Sealed s;
  for (size_t i = 0; i < pieces.size(); ++i) {
    int phase = i + 1 == pieces.size() ? 3 : (i == 0 ? 1 : 2);  // a lone piece is a lone last call
    std::string c;
    EXPECT_TRUE(counter ? Aes_Ecb_Encrypt(pieces[i], pass, phase, c) : Aes_Cfb_Encrypt(pieces[i], pass, phase, c));
    s.cipher.push_back(c);
  }
  std::string& last = s.cipher.back();
  size_t tail = counter ? kCryptCounterTailSize : kCryptCfbTailSize;
  // The tail is copied before the resize below cuts it from the stored cipher text, which last
  // refers to.
  std::string t = last.substr(last.size() - tail);
  last.resize(last.size() - tail);
  s.start = t.substr(0, 16);
  s.salt = t.substr(16, 35);
  if (counter) s.inc = static_cast<uint16_t>(static_cast<uint8_t>(t[51]) | (static_cast<uint8_t>(t[52]) << 8));
  return s;
}

// The piece index and the phase are separate, so a test can offer pieces out of order. A null salt
// means the stream's own, and incDelta shifts the increment; CFB ignores it.
bool Decrypt(bool counter, const Sealed& s, size_t i, int phase, const std::string& pass, std::string& out,
             const std::string* salt = nullptr, uint16_t incDelta = 0) {
  const std::string& sa = salt ? *salt : s.salt;
  return counter ? Aes_Ecb_Decrypt(s.cipher[i], pass, sa, s.start, static_cast<uint16_t>(s.inc + incDelta), phase, out)
                 : Aes_Cfb_Decrypt(s.cipher[i], pass, sa, s.start, phase, out);
}

TEST_F(CryptoTest, StreamsDecryptPieceByPieceInTheirOrder) {
  // The pieces test the frame's length field: trailing blanks must survive although the padding is
  // blanks too, and the explicit length 3 keeps the leading zero byte from ending the string.
  const std::vector<std::string> pieces = {"one", std::string("two ends in blanks   "), std::string(500, '\x01'),
                                           std::string("\0\xff\x7f", 3)};
  for (bool counter : {false, true}) {
    Sealed s = EncryptStream(counter, pieces, "pass");
    for (size_t i = 0; i < pieces.size(); ++i) {
      std::string out;
      int phase = i == 0 ? 1 : (i + 1 == pieces.size() ? 3 : 2);
      ASSERT_TRUE(Decrypt(counter, s, i, phase, "pass", out)) << counter << " " << i;
      EXPECT_EQ(out, pieces[i]) << counter << " " << i;
    }
    EXPECT_TRUE(Msg_Recorded().empty());
  }
  // A lone last call on each side handles one piece from start to end.
  for (bool counter : {false, true}) {
    Sealed s = EncryptStream(counter, {"alone"}, "pass");
    std::string out;
    ASSERT_TRUE(Decrypt(counter, s, 0, 3, "pass", out));
    EXPECT_EQ(out, "alone");
  }
}

// A wrong pass text, salt or increment, or a piece out of its order, gives
// no bytes: the plain text is not a framed piece. The stream then stays
// failed, with its message, until a new one starts.
TEST_F(CryptoTest, WrongKeyMaterialIsRefusedNotReturnedAsText) {
  const std::vector<std::string> pieces = {"first piece", "second piece", "third piece"};
  // As long as a real salt, so that only its content is wrong.
  const std::string otherSalt(35, 'S');
  struct Case {
    const char* what;
    bool counter;
    // A piece read too early meets the wrong state. In counter mode the first frame used 8 counter
    // values, so the second piece needs the 9th, not the 1st. In CFB its first 16 bytes, length
    // field included, decrypt against the IV instead of the preceding cipher text.
    size_t firstPiece;
    const char* pass;
    const std::string* salt;
    uint16_t incDelta;
  } cases[] = {
      {"wrong pass, counter", true, 0, "wrong", nullptr, 0},
      {"wrong pass, CFB", false, 0, "wrong", nullptr, 0},
      {"wrong salt, counter", true, 0, "pass", &otherSalt, 0},
      {"wrong salt, CFB", false, 0, "pass", &otherSalt, 0},
      {"wrong increment", true, 0, "pass", nullptr, 1},
      {"second piece first, counter", true, 1, "pass", nullptr, 0},
      {"second piece first, CFB", false, 1, "pass", nullptr, 0},
  };
  for (const Case& c : cases) {
    // Clears the stream and messages of the previous case, because the count below expects exactly
    // two.
    Crypt_ResetStreams();
    Msg_ResetRecorder();
    Sealed s = EncryptStream(c.counter, pieces, "pass");
    std::string out = "stale";
    EXPECT_FALSE(Decrypt(c.counter, s, c.firstPiece, 1, c.pass, out, c.salt, c.incDelta)) << c.what;
    EXPECT_TRUE(out.empty()) << c.what;
    // The pass text, salt and increment are right this time, so only the earlier failure can cause
    // the refusal. It records a message of its own, the second one.
    EXPECT_FALSE(Decrypt(c.counter, s, 2, 3, "pass", out)) << c.what << ": the stream stays failed";
    ASSERT_EQ(Msg_Recorded().size(), 2u) << c.what;
    EXPECT_EQ(Msg_Recorded()[0].text, "Decrypt password different than encrypt password");
    EXPECT_EQ(Msg_Recorded()[0].title, "Decryption failed");
    EXPECT_EQ(Msg_Recorded()[0].flags, unsigned{MsgBox_IconError});
    // A new stream with the right material works again.
    ASSERT_TRUE(Decrypt(c.counter, s, 0, 1, "pass", out)) << c.what;
    EXPECT_EQ(out, pieces[0]);
  }
}

TEST_F(CryptoTest, RandomOrCipherFailureMakesNoCipherText) {
  for (CryptTestFault fault : {CryptFault_Random, CryptFault_Cipher}) {
    for (bool counter : {false, true}) {
      Msg_ResetRecorder();
      // Armed anew on every pass, because one failing call uses it up.
      Crypt_TestFail(fault, 1);
      std::string out = "stale";
      bool ok = counter ? Aes_Ecb_Encrypt("text", "pass", 1, out) : Aes_Cfb_Encrypt("text", "pass", 1, out);
      EXPECT_FALSE(ok);
      EXPECT_TRUE(out.empty());
      // Comparing the whole list shows that one failure reports exactly once.
      EXPECT_EQ(Texts(), std::vector<std::string>{"EnCryption failed"});
      ASSERT_FALSE(Msg_Recorded().empty());
      EXPECT_EQ(Msg_Recorded()[0].title, "EnCrypt Error");
    }
  }
}

}  // namespace
